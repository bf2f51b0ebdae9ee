// The output views' base: the document's messages that repaint it, the hints it takes as its own
// messages, its table binding of one record, and the root record of its document. A real widget
// on the offscreen platform over the framework's test records.

#include "FrameworkFixture.h"
#include "KsDestinations.h"
#include "KsOutputView.h"
#include "KsSpreadInfo.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {
// Counts its paintings and keeps every message it hears.
class CountingView : public CKsOutputView {
public:
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override
    {
        heard.emplace_back(static_cast<int>(message), wParam, lParam);
        return CKsOutputView::OnViewMessage(message, wParam, lParam);
    }
    int paints = 0;
    std::vector<std::tuple<int, std::uintptr_t, std::intptr_t>> heard;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        CKsOutputView::paintEvent(event);
        ++paints;
    }
};

class OutputViewTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        view.resize(200, 150);
        view.SetDocument(&doc);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        Settle();
    }
    void TearDown() override
    {
        view.SetDocument(nullptr);
        FrameworkTest::TearDown();
    }
    // Paints the view owes, then the count from zero.
    void Settle()
    {
        QApplication::processEvents();
        view.paints = 0;
        view.heard.clear();
    }

    CountingView view;
};
}

// 32772, 32775, 32776 and 32809 from the document repaint the whole view; its other messages do not.
TEST_F(OutputViewTest, TheDocumentsChangesRepaintTheView)
{
    const std::pair<KsViewMsg, bool> cases[] = {
        {KsViewMsg::cellChanged, true},        {KsViewMsg::rowsInserted, true},
        {KsViewMsg::rowsRemoved, true},        {KsViewMsg::dataChangedInBulk, true},
        {KsViewMsg::showDataAgain, false},     {KsViewMsg::setModified, false},
        {KsViewMsg::bulkChangeEnded, false},   {KsViewMsg::rowsSelected, false},
    };
    for (const auto& [message, repaints] : cases) {
        SCOPED_TRACE(static_cast<int>(message));
        Settle();
        doc.SendToAllViews(message, 0, 0);
        QApplication::processEvents();
        EXPECT_EQ(view.paints > 0, repaints);
    }
    // Without its document the view hears nothing more.
    view.SetDocument(nullptr);
    Settle();
    doc.SendToAllViews(KsViewMsg::cellChanged, 0, 0);
    QApplication::processEvents();
    EXPECT_EQ(view.paints, 0);
    EXPECT_TRUE(view.heard.empty());
}

// The hints 32785, 32809, 32810, 32817 and 32818 come to the view as its messages with wParam 1
// and the hint's object; any other hint is not the view's.
TEST_F(OutputViewTest, TheViewsHintsComeAsItsMessages)
{
    int object = 0;
    const auto lParam = reinterpret_cast<std::intptr_t>(&object);
    for (int hint : {32785, 32809, 32810, 32817, 32818}) {
        Settle();
        view.OnUpdate(hint, lParam);
        ASSERT_EQ(view.heard.size(), 1u) << hint;
        EXPECT_EQ(view.heard[0], std::make_tuple(hint, std::uintptr_t(1), lParam));
    }
    Settle();
    view.OnUpdate(32809, lParam);
    QApplication::processEvents();
    EXPECT_GT(view.paints, 0) << "a bulk change relayed repaints";
    for (int hint : {0, 32771, 32772, 32775, 32811, 32823}) {
        Settle();
        view.OnUpdate(hint, lParam);
        EXPECT_TRUE(view.heard.empty()) << hint;
    }
}

// A record bound through the view's binding: a change of its mapped field reaches the view as
// 32772 and repaints it; the binding shows the field. The view's root record is its document's.
TEST_F(OutputViewTest, ABoundRecordsChangeRepaintsTheView)
{
    EXPECT_EQ(view.GetBinding(), nullptr);
    CTestRecord* record = AddRecord();
    CKsSpreadInfo* binding = view.BindRecord(root, record);
    ASSERT_NE(binding, nullptr);
    EXPECT_EQ(binding->GetMainSource(), record);
    view.MapColumn(tfInt, 0);
    binding->ConnectColumn(0, std::make_unique<CKsWndDestination>(&view, 0));
    Settle();
    record->ChangeFieldInt(42, 0, nullptr, tfInt);
    QApplication::processEvents();
    EXPECT_GT(view.paints, 0);
    ASSERT_FALSE(view.heard.empty());
    EXPECT_EQ(std::get<0>(view.heard.front()), static_cast<int>(KsViewMsg::cellChanged));
    std::int32_t value = 0;
    ASSERT_TRUE(binding->GetCellInt(value, 0, 0));
    EXPECT_EQ(value, 42);

    EXPECT_EQ(CKsOutputView::GetViewRootRecord(&view), root);
    view.SetDocument(nullptr);
    EXPECT_EQ(CKsOutputView::GetViewRootRecord(&view), nullptr);
    EXPECT_EQ(CKsOutputView::GetViewRootRecord(nullptr), nullptr);
}
