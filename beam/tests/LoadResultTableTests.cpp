// The load and result tables headless: the single loads' cell rules and span limits, the result
// choice of the views, the column order of the summaries, and the item of one combination in
// the result tree.

#include "BeamFixture.h"
#include "ColumnLayouts.h"
#include "EnkLastKsRec.h"
#include "FakeGrid.h"
#include "FakeTreeHost.h"
#include "LoadTables.h"
#include "ResultTables.h"
#include "KsSpreadControl.h"
#include "KsStringTable.h"
#include "KsUserInterface.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
class LoadTableTest : public BeamTest {
protected:
    void SetUp() override
    {
        BeamTest::SetUp();
        scope = std::make_unique<KsScopedMessageSink>(&messages);
    }
    void TearDown() override
    {
        table.reset();
        scope.reset();
        BeamTest::TearDown();
    }
    void ShowLoads(CLastKBRec* loadCase)
    {
        info.SetLoadCase(loadCase);
        table = std::make_unique<CSpreadControl>(&grid);
        table->SetSpreadInfo(&info);
        KsSetUpSingleLoadsTable(*table);
        grid.cols = 7;
        grid.SetCellType(1, KsGrid::typeNumber);
        grid.SetCellType(2, KsGrid::typeCombo);
        grid.SetCellType(3, KsGrid::typeCombo);
        table->Refresh();
    }
    bool Type(int col, int row, const std::string& text)
    {
        grid.SetActiveCell(col, row);
        grid.SetCellText(col, row, text);
        table->SetDirty();
        return table->OnLeaveCell(col, row, col, row + 1);
    }

    KsRecordingMessageSink messages;
    std::unique_ptr<KsScopedMessageSink> scope;
    CEnkLastKBInfo info;
    FakeGrid grid;
    std::unique_ptr<CSpreadControl> table;
};
}

TEST_F(LoadTableTest, SingleLoadCellsFollowTheLoadKind)
{
    AddSpans({4000, 4000});
    CLastKBRec* loadCase = AddLoadCase("L1");
    struct Case {
        int kind;
        bool direction, x1, extent, q2;
    };
    const Case cases[] = {
        {CEnkLastKsRec::kindUniform, true, false, false, false},
        {CEnkLastKsRec::kindPoint, true, true, false, false},
        {CEnkLastKsRec::kindMoment, true, true, false, false},
        {CEnkLastKsRec::kindTrapezoid, true, true, true, true},
        {CEnkLastKsRec::kindAxial, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        CKsRecord* load = AddLoad(loadCase, c.kind, 0, 5.0f, 1000.0f);
        info.SetLoadCase(loadCase);
        const int row = info.GetRowCount() - 1;
        ASSERT_EQ(load, info.GetMainSource()->GetRecord(row));
        EXPECT_EQ(!info.IsCellDisabled(2, row), c.direction) << "direction";
        EXPECT_EQ(!info.IsCellDisabled(3, row), c.x1) << "x1";
        EXPECT_EQ(!info.IsCellDisabled(4, row), c.extent) << "x2";
        EXPECT_EQ(!info.IsCellDisabled(6, row), c.q2) << "q2";
        EXPECT_FALSE(info.IsCellDisabled(0, row)) << "kind with a span";
        EXPECT_FALSE(info.IsCellDisabled(5, row)) << "intensity with a span";
        // Without a span, kind and intensity wait; the span itself never does.
        load->SetFieldRecord(nullptr, CEnkLastKsRec::fieldSpan);
        EXPECT_TRUE(info.IsCellDisabled(0, row));
        EXPECT_TRUE(info.IsCellDisabled(5, row));
        EXPECT_FALSE(info.IsCellDisabled(1, row));
    }
    const int spare = info.GetRowCount();
    EXPECT_FALSE(info.IsCellDisabled(1, spare));
    for (int column : {0, 2, 3, 4, 5, 6})
        EXPECT_TRUE(info.IsCellDisabled(column, spare)) << column;
}

TEST_F(LoadTableTest, ASpanBeyondTheBeamIsRefusedWithItsLimitsAndStoresNothing)
{
    AddSpans({4000, 4000, 4000, 4000, 4000});
    CLastKBRec* loadCase = AddLoadCase("L1");
    CKsRecord* load = AddLoad(loadCase, CEnkLastKsRec::kindUniform, 1, 10.0f);
    ShowLoads(loadCase);
    EXPECT_EQ(grid.GetCellText(1, 1), "2");
    EXPECT_EQ(grid.GetCellText(2, 1), "Jevn last");
    const std::string before = DescribeLists({KsList::loadCases}, {KsList::singleLoads});
    EXPECT_FALSE(Type(1, 1, "7"));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Grensene for gyldige verdier er 1 og 5.");
    EXPECT_EQ(DescribeLists({KsList::loadCases}, {KsList::singleLoads}), before);
    EXPECT_EQ(load->GetFieldRecord(CEnkLastKsRec::fieldSpan), Span(1));
    // The last span is taken.
    grid.SetCellText(1, 1, "5");
    EXPECT_TRUE(table->OnLeaveCell(1, 1, 1, 2));
    EXPECT_EQ(load->GetFieldRecord(CEnkLastKsRec::fieldSpan), Span(4));
}

namespace {
class ResultTableTest : public BeamTest {};
}

TEST_F(ResultTableTest, TheViewsChooseTheirResultsByTheCombinationsThatExist)
{
    struct Case {
        const char* name;
        std::vector<int> types;
        int summary;   // envelope index of the summaries
        int index1;    // reactions of view 1
        int index2;    // reactions of view 2
        int caption2;  // caption of view 2
    };
    const Case cases[] = {
        {"ULS only", {KsCalcType::ultimate}, 0, 0, 0, KsResultChoices::ulsCaption},
        {"SLS only", {KsCalcType::characteristic}, 1, 1, 1, KsResultChoices::slsCaption},
        {"both", {KsCalcType::ultimate, KsCalcType::quasiPermanent}, 0, 0, 1, KsResultChoices::slsCaption},
        {"none", {KsCalcType::notCalculated}, 0, 1, 1, KsResultChoices::slsCaption},
    };
    AddSpans({4000});
    CLastKBRec* loadCase = AddLoadCase("L1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKsRecordList* combinations = root->GetList(KsList::combinations);
        while (combinations->GetCount() > 0)
            combinations->RemoveAtIndex(0);
        CKombKBRec* first = nullptr;
        for (int type : c.types) {
            CKombKBRec* made = AddCombination(type, {{loadCase, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
            first = first ? first : made;
        }
        EXPECT_EQ(KsResultChoices::Envelope(root).index, c.summary);
        EXPECT_EQ(KsResultChoices::Envelope(root, true).none, std::string(c.name) == "none");
        const KsResultChoice one = KsResultChoices::Reactions(root, 1, nullptr);
        EXPECT_EQ(one.index, c.index1);
        EXPECT_EQ(one.combination, nullptr);
        const KsResultChoice two = KsResultChoices::Reactions(root, 2, nullptr);
        EXPECT_EQ(two.index, c.index2);
        EXPECT_EQ(two.caption, KsStringTable::Load(c.caption2));
        first->SetFieldString("K1", CKombKsRec::fieldName);
        const KsResultChoice six = KsResultChoices::Reactions(root, 6, first);
        EXPECT_EQ(six.combination, first);
        EXPECT_EQ(six.caption, "K1");
    }
}

TEST_F(ResultTableTest, TheHorizontalSummaryListsNBeforeXAndX0BetweenTheMoments)
{
    std::vector<std::string> titles;
    std::vector<int> columns;
    for (const KsResultColumn& c : KsResultColumns::HorizontalSummary()) {
        titles.push_back(c.title);
        columns.push_back(c.infoColumn);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"N", "x", "Mz+", "x0", "Mz-", "Vy+", "Vy-"}));
    EXPECT_EQ(columns, (std::vector<int>{8, 9, 10, 11, 12, 14, 13}));
    // The sections table's position has no unit.
    EXPECT_STREQ(KsResultColumns::SectionForces().front().unit, "");
}

TEST_F(ResultTableTest, OnlyCalculatedCombinationsGetResultItems)
{
    AddSpans({4000, 4000});
    CLastKBRec* loadCase = AddLoadCase("L1");
    struct Case {
        int type;
        std::vector<std::string> children;
    };
    const std::vector<std::string> forces = {"Snittkrefter vertikalt", "Snittkrefter horisontalt", "Oppleggskrefter"};
    const Case cases[] = {
        {KsCalcType::notCalculated, {}},
        {KsCalcType::ultimate, forces},
        {KsCalcType::characteristic, {"Snittkrefter vertikalt", "Snittkrefter horisontalt", "Forskyvning", "Oppleggskrefter"}},
        {KsCalcType::fire, forces},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        FakeTreeHost tree;
        CKombKBRec* combination = AddCombination(c.type, {{loadCase, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
        auto* node = new CStatKombItemNode;
        const KsTreeItem item = tree.InsertItem("K", 41, 42, node, 0, 0);
        node->CreateSpreadInfo(root, combination);
        node->InsertChildren(true);
        EXPECT_EQ(tree.ChildTexts(item), c.children);
        if (!c.children.empty()) {
            const KsTreeItem vertical = tree.GetChildItem(item);
            EXPECT_EQ(tree.ChildTexts(vertical), (std::vector<std::string>{"Feltnummer: 1", "Feltnummer: 2"}));
        }
        tree.Clear();
        // Outside a document's tree the views made here are the test's to free.
        for (int kind : {3, 4, 5, 6})
            if (CKsChangeView* made = combination->GetChangeView(kind, true))
                combination->RemoveChangeView(made, true);
        for (int i = 0; i < 2; ++i)
            if (CKsRecordList* summaries = Span(i)->GetList(KsList::spanForces))
                for (int r = 0; r < summaries->GetCount(); ++r)
                    if (CKsChangeView* made = summaries->GetRecord(r)->GetChangeView(1, true))
                        summaries->GetRecord(r)->RemoveChangeView(made, true);
    }
}

TEST_F(LoadTableTest, CombinationEntryCellsFollowTheVariableLoadFlag)
{
    AddSpans({4000});
    CLastKBRec* loadCase = AddLoadCase("L1");
    CKombKBRec* combination = AddCombination(KsCalcType::ultimate,
                                             {{loadCase, CEnkKombKsRec::kindPermanent, 1.35f, 1.0f, 1.0f},
                                              {loadCase, CEnkKombKsRec::kindVariable, 1.5f, 0.0f, 0.7f}});
    CEnkKombKBInfo entries;
    entries.SetCombination(combination, false);
    struct Case {
        int row;
        bool loadCase, factors, psi;
    };
    const Case cases[] = {{0, true, true, false}, {1, true, true, true}, {2, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        EXPECT_EQ(!entries.IsCellDisabled(0, c.row), c.loadCase);
        for (int column : {1, 2, 3})
            EXPECT_EQ(!entries.IsCellDisabled(column, c.row), c.factors) << column;
        EXPECT_EQ(!entries.IsCellDisabled(4, c.row), c.psi);
    }
}
