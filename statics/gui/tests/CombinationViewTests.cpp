// The combination views over a beam document, on real widgets offscreen: the form follows the
// load cases while it is open, a new combination offers its name for typing, the result list
// allows neither new nor delete, and the generation command waits for its dialog. Every table
// model is checked by a fatal QAbstractItemModelTester.

#include "BeamFixture.h"
#include "CombinationViews.h"
#include "KombKBSpreadControl.h"
#include "KsUndo.h"
#include "KsViewRegistry.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {
class CombinationViewTest : public BeamTest {
protected:
    void SetUp() override
    {
        BeamTest::SetUp();
        AddSpans({5000});
        dead = AddLoadCase("Egenvekt");
        combination = AddCombination(KsCalcType::ultimate, {{dead, CEnkKombKsRec::kindPermanent, 1.35f, 1.0f, 1.0f}});
        combination->SetFieldString("ULS", CKombKsRec::fieldName);
        AddCombination(KsCalcType::characteristic, {{dead, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}})
            ->SetFieldString("SLS", CKombKsRec::fieldName);
        document.GetUndoList()->ClearHistory();
    }
    void TearDown() override
    {
        testers.clear();
        KsCombinationGenerator::SetHook(nullptr);
        BeamTest::TearDown();
    }
    // A view of the registered class, opened as the frame opens it (tree index of the change
    // view it shows).
    template <class View>
    std::unique_ptr<View> Open(const char* viewClass, int treeIndex = 0)
    {
        std::unique_ptr<View> view(dynamic_cast<View*>(KsViewRegistry::Create(KsViewClass{viewClass}, nullptr)));
        if (!view)
            return view;
        view->SetDocument(&document);
        view->GetFormData().SetTreeIndex(treeIndex);
        view->resize(560, 380);
        view->show();
        view->OnInitialUpdate();
        return view;
    }
    void Watch(CKsTableWidget* table)
    {
        testers.push_back(std::make_unique<QAbstractItemModelTester>(table->Model(),
                                                                     QAbstractItemModelTester::FailureReportingMode::Fatal));
    }
    // The form of a combination, showing it.
    std::unique_ptr<CKombKBAlfaView> OpenForm(CKombKBRec* shown)
    {
        auto view = Open<CKombKBAlfaView>("CKombKBAlfaView");
        if (!view)
            return view;
        Watch(view->GetEntryTable());
        changeView.SetDataSource(shown);
        view->ShowObject(&changeView);
        return view;
    }
    CKsRecordList* LoadCases() { return root->GetList(KsList::loadCases); }
    CKsRecordList* Combinations() { return root->GetList(KsList::combinations); }

    CLastKBRec* dead = nullptr;
    CKombKBRec* combination = nullptr;
    CKsChangeView changeView;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};
}

// A load case added while the form is open (New in the load-case list, then its name typed) is
// at once among the choices of the entry table's load-case column, after the existing one.
TEST_F(CombinationViewTest, AnAddedLoadCaseBecomesAChoiceAtOnce)
{
    auto view = OpenForm(combination);
    ASSERT_NE(view, nullptr);
    CKombKBSpreadControl* table = view->GetEntryTable();
    EXPECT_EQ(table->GetChoices(1), std::vector<std::string>{"Egenvekt"});
    EXPECT_EQ(table->GetShownText(1, 1), "Egenvekt");

    {
        KsUndoActionScope action(document.GetUndoList(), 27440);
        LoadCases()->Add(true, 0x12000, nullptr);
    }
    CKsRecord* added = LoadCases()->GetRecord(1);
    ASSERT_NE(added, nullptr);
    added->ChangeFieldString("Snø", viewEdit, nullptr, CLastKsRec::fieldName);
    EXPECT_EQ(table->GetChoices(1), (std::vector<std::string>{"Egenvekt", "Snø"}));

    // And the new case can be chosen for a new entry in the spare row.
    const QModelIndex spare = table->Model()->index(1, 0);
    table->setCurrentIndex(spare);
    table->Model()->setData(spare, QStringLiteral("Snø"));
    table->setCurrentIndex(table->Model()->index(1, 2));
    ASSERT_EQ(combination->GetEntries()->GetCount(), 2);
    EXPECT_EQ(combination->GetEntries()->GetRecord(1)->GetFieldRecord(CEnkKombKsRec::fieldLoadCase), added);
    // A picture of the form for a person to look at (not checked).
    std::filesystem::create_directories(KS_SCREENSHOT_DIR);
    view->grab().save(QString(KS_SCREENSHOT_DIR) + "/combination-form.png");

    // Undoing the new case takes it out of the choices again.
    document.OnEditUndo();
    document.OnEditUndo();
    document.OnEditUndo();
    EXPECT_EQ(LoadCases()->GetCount(), 1);
    EXPECT_EQ(table->GetChoices(1), std::vector<std::string>{"Egenvekt"});
}

// The form binds the name and the calculation type; the type choices stand in their order with
// their stored values; the entry table's columns, kinds and factor suggestions.
TEST_F(CombinationViewTest, TheFormOfOneCombination)
{
    auto view = OpenForm(combination);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetNameEdit()->text(), QStringLiteral("ULS"));
    EXPECT_EQ(view->GetHelpContextId(), 0x2000c);
    QComboBox* type = view->GetTypeCombo();
    std::vector<std::string> items;
    for (int i = 0; i < type->count(); ++i)
        items.push_back(type->itemText(i).toStdString());
    EXPECT_EQ(items, (std::vector<std::string>{"Brudd", "Karakteristisk (Bruksgrense)", "Beregnes ikke",
                                               "Ofte forekommende (Bruksgrense)", "Tilnærmet permanent (Bruksgrense)"}));
    EXPECT_EQ(type->currentText(), QStringLiteral("Brudd"));
    type->setCurrentIndex(3);
    QApplication::processEvents();
    EXPECT_EQ(combination->GetFieldInt(CKombKsRec::fieldType), KsCalcType::frequent);

    CKombKBSpreadControl* table = view->GetEntryTable();
    std::vector<std::string> headers;
    for (int col = 1; col <= table->GetColCount(); ++col)
        headers.push_back(table->GetHeaderText(col));
    EXPECT_EQ(headers, (std::vector<std::string>{"LTnavn", "Ltype", "Max gamma", "Min gamma", "Psi"}));
    EXPECT_EQ(table->GetChoices(2), (std::vector<std::string>{"Permanent", "Variabel feltvis", "Variabel total"}));
    EXPECT_EQ(table->GetShownText(2, 1), "Permanent");
    auto number = [](std::string text) {
        for (char& c : text)
            if (c == ',')
                c = '.';
        return std::stod(text);
    };
    ASSERT_EQ(table->GetChoices(3).size(), 6u);
    ASSERT_EQ(table->GetChoices(5).size(), 6u);
    EXPECT_DOUBLE_EQ(number(table->GetChoices(3)[4]), 1.35);
    EXPECT_EQ(table->GetChoices(3)[4].size(), 4u) << "two decimals";
    EXPECT_DOUBLE_EQ(number(table->GetChoices(5)[0]), 0.40);
}

// A new combination shows its default name selected in the focused name edit.
TEST_F(CombinationViewTest, ANewCombinationOffersItsNameForTyping)
{
    {
        KsUndoActionScope action(document.GetUndoList(), 27440);
        Combinations()->Add(true, 0x12000, nullptr);
    }
    auto* fresh = dynamic_cast<CKombKBRec*>(Combinations()->GetRecord(Combinations()->GetCount() - 1));
    ASSERT_NE(fresh, nullptr);
    auto view = OpenForm(fresh);
    ASSERT_NE(view, nullptr);
    view->activateWindow();
    QApplication::setActiveWindow(view.get());
    view->FocusDefaultName();
    QLineEdit* name = view->GetNameEdit();
    EXPECT_EQ(name->text(), QStringLiteral("Navn på lastkombinasjon"));
    EXPECT_TRUE(name->hasFocus());
    EXPECT_EQ(name->selectedText(), name->text());

    // A named combination leaves the name as it is.
    auto other = OpenForm(combination);
    EXPECT_FALSE(other->GetNameEdit()->hasSelectedText());
}

// A name typed into the form and left with Tab is the combination's in one undo step, for the
// first combination the form shows and for the next one it is shown.
TEST_F(CombinationViewTest, ATypedNameIsTheCombinationsInOneStep)
{
    auto view = OpenForm(combination);
    ASSERT_NE(view, nullptr);
    view->activateWindow();
    QApplication::setActiveWindow(view.get());
    auto* other = dynamic_cast<CKombKBRec*>(Combinations()->GetRecord(1));
    ASSERT_NE(other, nullptr);
    for (auto [shown, typed] : {std::pair{combination, "Brudd A"}, std::pair{other, "Bruks B"}}) {
        SCOPED_TRACE(typed);
        CKsChangeView next;
        next.SetDataSource(shown);
        view->ShowObject(&next);
        const int steps = document.GetUndoList()->GetUndoCount();
        QLineEdit* name = view->GetNameEdit();
        name->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(name->hasFocus());
        name->selectAll();
        QTest::keyClicks(name, QString::fromUtf8(typed));
        QTest::keyClick(name, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(shown->GetFieldString(CKombKsRec::fieldName), typed);
        EXPECT_EQ(document.GetUndoList()->GetUndoCount(), steps + 1);
        next.SetDataSource(nullptr);
    }
}

// The overview of a combination's form has its frame select the beam's combination list.
TEST_F(CombinationViewTest, TheOverviewOfACombinationSelectsTheCombinationListInTheTree)
{
    struct Frame : QWidget, KsRecordSelector {
        bool SelectRecordInTree(CKsRecord*, int) override { return false; }
        bool SelectListInTree(CKsRecordList* list, int treeIndex) override
        {
            selected.emplace_back(list, treeIndex);
            return true;
        }
        std::vector<std::pair<CKsRecordList*, int>> selected;
    } frame;
    auto view = OpenForm(combination);
    ASSERT_NE(view, nullptr);
    view->setParent(&frame);
    ASSERT_TRUE(view->OnNavigate(CListOrItemView::overview));
    ASSERT_EQ(frame.selected.size(), 1u);
    EXPECT_EQ(frame.selected[0], std::make_pair(Combinations(), 0));
    view->setParent(nullptr);
}

// In the result list new and delete are disabled; the input list over the same combinations
// allows them. The generation command is disabled until its dialog is installed.
TEST_F(CombinationViewTest, TheResultListAllowsNeitherNewNorDelete)
{
    auto input = Open<CKombinasjonerKBListView>("CKombinasjonerKBListView", 0);
    auto results = Open<CKombinasjonerKBListView>("CKombResultKBListView", 1);
    ASSERT_NE(input, nullptr);
    ASSERT_NE(results, nullptr);
    Watch(input->GetListTable());
    Watch(results->GetListTable());
    EXPECT_EQ(results->GetListTable()->GetShownText(1, 1), "ULS");
    EXPECT_EQ(results->GetListTable()->GetShownText(1, 2), "SLS");
    EXPECT_EQ(results->GetListTable()->GetHeaderText(1), "Navn på lastkombinasjon");
    EXPECT_EQ(input->GetHelpContextId(), 0x20018);

    for (int command : {CListOrItemView::add, CListOrItemView::remove}) {
        EXPECT_TRUE(input->OnUpdateNavigate(command)) << command;
        EXPECT_FALSE(results->OnUpdateNavigate(command)) << command;
        ASSERT_NE(results->GetNavigationAction(command), nullptr);
        EXPECT_FALSE(results->GetNavigationAction(command)->isEnabled()) << command;
        EXPECT_TRUE(input->GetNavigationAction(command)->isEnabled()) << command;
    }
    EXPECT_TRUE(results->OnUpdateNavigate(CListOrItemView::edit));
    EXPECT_TRUE(results->GetListTable()->Control().IsReadOnly());
    EXPECT_FALSE(input->GetListTable()->Control().IsReadOnly());

    EXPECT_FALSE(input->GetGenerateButton()->isEnabled());
    CTovDocument* generatedFor = nullptr;
    KsCombinationGenerator::SetHook([&](CTovDocument* doc, QWidget*) { generatedFor = doc; });
    auto withDialog = Open<CKombinasjonerKBListView>("CKombinasjonerKBListView", 0);
    Watch(withDialog->GetListTable());
    ASSERT_TRUE(withDialog->GetGenerateButton()->isEnabled());
    withDialog->GetGenerateButton()->click();
    EXPECT_EQ(generatedFor, &document);
}
