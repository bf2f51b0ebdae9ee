// The combinations of a design document in the program's own window offscreen, over the
// calculated design job (DesignJob.h: "ULS" and "Brann 500"): the list under the design results
// opens a picked combination's results, the input list its form, and what is typed into the
// combination form (and the other forms' names) reaches the record in one undo step with the
// tree's label following.

#include "VertraWindowFixture.h"
#include "MenuClicks.h"
#include "DesignJob.h"

#include "BeamInputForms.h"
#include "CombinationViews.h"
#include "KombDimensKBListView.h"
#include "KombKBSpreadControl.h"
#include "KombStlBjAlfaView.h"
#include "KombStlBjRec.h"
#include "KsFormControls.h"
#include "KsIniFile.h"
#include "KsProgramMain.h"
#include "KsRecordList.h"
#include "KsStaalBjelkeTreeCView.h"
#include "KsStalbjelkApp.h"
#include "KsStalbjelkDoc.h"
#include "KsTableWidget.h"
#include "KsUndo.h"
#include "KsUserInterface.h"
#include "KsViewInterfaces.h"
#include "LastKBRec.h"
#include "MainFrame.h"
#include "ProfileLibraryRoot.h"
#include "ProfileTableDocument.h"
#include "StaalBjelkeKsRec.h"
#include "StalBjeBerRec.h"
#include "StalBjelk3WaySplitter.h"
#include "StalGeomKBRec.h"
#include "StalGeometriKBView.h"
#include "StalResultGraph.h"
#include "StalResultViews.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

namespace {

class CombinationWindowTest : public VertraWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(VertraWindowFixture::SetUp());
        ShowFrame();
        ASSERT_NO_FATAL_FAILURE(NewSteelBeam());
        split = dynamic_cast<CStalBjelk3WaySplitter*>(frame->GetActiveChildFrame());
        ASSERT_NE(split, nullptr);
        split->showMaximized();
        tree = dynamic_cast<CKsStaalBjelkeTreeCView*>(split->GetTreeView());
        ASSERT_NE(tree, nullptr);
        CProLibProfil* ipe300 = Row("IPE300");
        ASSERT_NE(ipe300, nullptr);
        job.Build(document->GetStaalRoot(), ipe300, true);
        CAppUserFile().WriteInt("Oppsett", "AvbrytBeregning", 0);
        app->SetSteelSettingsHook([](QDialog& dialog) { dialog.accept(); });
        ASSERT_TRUE(document->OnCalculate() & CStalBjeBerRec::designValid);
        // Offscreen no window is active: the user's click on the document's window.
        frame->activateWindow();
        frame->GetMdiArea()->setActiveSubWindow(split);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        testers.clear();
        VertraWindowFixture::TearDown();
    }
    // A click on the item as the user gives it: its parents opened, the row scrolled to and clicked.
    void Click(KsTreeItem item)
    {
        for (KsTreeItem p = tree->GetParentItem(item); p; p = tree->GetParentItem(p))
            tree->expand(tree->GetModel()->IndexOf(p));
        QApplication::processEvents();
        const QModelIndex index = tree->GetModel()->IndexOf(item);
        tree->scrollTo(index);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(index).center());
        QApplication::processEvents();
    }
    KsTreeItem Child(KsTreeItem parent, const std::string& text)
    {
        for (KsTreeItem item = tree->GetChildItem(parent); item; item = tree->GetNextSiblingItem(item))
            if (tree->GetItemText(item) == text)
                return item;
        return 0;
    }
    void Watch(CKsTableWidget* table)
    {
        testers.push_back(std::make_unique<QAbstractItemModelTester>(table->Model(),
                                                                     QAbstractItemModelTester::FailureReportingMode::Fatal));
    }
    // The user's double click on the row's name.
    void DoubleClickRow(CKsTableWidget* table, int row) { DoubleClickCell(table, 1, row); }
    KsTreeItem ItemOf(CKsRecord* record, int treeIndex)
    {
        return tree->FindItemByChangeView(record->GetChangeView(treeIndex, true));
    }

    CStalBjelk3WaySplitter* split = nullptr;
    CKsStaalBjelkeTreeCView* tree = nullptr;
    vertratest::DesignJob job;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};
}  // namespace

// "Enkeltkombinasjoner" under the design results lists the combinations with the curves of the
// extremes; a row picked there opens that combination's design results, where the same pick in
// the input list opens its form.
TEST_F(CombinationWindowTest, TheDesignResultsListOpensThePickedCombinationsResults)
{
    QApplication::processEvents();
    ASSERT_TRUE(frame->GetDesignAction()->isEnabled());
    TriggerShown(frame->GetDesignAction());
    QApplication::processEvents();
    const KsTreeItem utilisations = tree->GetSelectedItem();
    ASSERT_EQ(tree->GetItemText(utilisations), "Utnyttelser");
    const KsTreeItem single = Child(utilisations, "Enkeltkombinasjoner");
    ASSERT_NE(single, 0u);
    Click(single);
    auto* list = dynamic_cast<CKombDimensKBListView*>(split->GetFormView());
    ASSERT_NE(list, nullptr) << (split->GetFormView() ? typeid(*split->GetFormView()).name() : "none");
    EXPECT_NE(dynamic_cast<CStalKBResultGrafFrame*>(split->GetGraphicFrame()), nullptr);
    CNodeListControlStatic* table = list->GetListTable();
    Watch(table);
    EXPECT_EQ(KsControlId(table), CObjectListView::tableId);
    ASSERT_EQ(table->GetColCount(), 1);
    EXPECT_EQ(table->GetHeaderText(1), "Navn på lastkombinasjon");
    ASSERT_GE(table->GetRowCount(), 2);
    EXPECT_EQ(table->GetShownText(1, 1), "ULS");
    EXPECT_EQ(table->GetShownText(1, 2), "Brann 500");
    EXPECT_FALSE(list->OnUpdateNavigate(CListOrItemView::add));

    DoubleClickRow(table, 2);
    const KsTreeItem fireResults = ItemOf(job.fire, CKombDimensKBListView::designResultsTree);
    ASSERT_NE(fireResults, 0u);
    EXPECT_EQ(tree->GetSelectedItem(), fireResults);
    auto* results = dynamic_cast<CStalStavResView*>(split->GetFormView());
    ASSERT_NE(results, nullptr) << (split->GetFormView() ? typeid(*split->GetFormView()).name() : "none");
    EXPECT_EQ(results->GetCombination(), job.fire);

    // The input list is the beam's own view; its pick opens the combination's form.
    split->RouteCommand(CStatBjelk3WaySplitter::combinations);
    QApplication::processEvents();
    QWidget* input = split->GetFormView();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(typeid(*input), typeid(CKombinasjonerKBListView));
    CNodeListControlStatic* inputTable = static_cast<CKombinasjonerKBListView*>(input)->GetListTable();
    Watch(inputTable);
    DoubleClickRow(inputTable, 2);
    EXPECT_EQ(tree->GetSelectedItem(), ItemOf(job.fire, 0));
    auto* form = dynamic_cast<CKombStlBjAlfaView*>(split->GetFormView());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetTypeCombo()->currentText(), "Brann");
}

// A name or a temperature typed into form 505 and left as the user leaves it (Tab, or a click
// on another control) is the record's in one undo step; the combination's item in the tree
// takes the new name, and one Undo gives both back.
TEST_F(CombinationWindowTest, WhatIsTypedIntoTheCombinationFormReachesTheRecord)
{
    struct Case {
        const char* what;
        CKombKBRec* combination;
        std::function<QLineEdit*(CKombStlBjAlfaView*)> edit;
        const char* typed;
        bool byTab;
        std::function<std::string(CKsRecord*)> stored;
        bool named;
    };
    auto name = [](CKsRecord* r) { return r->GetFieldString(CKombKsRec::fieldName); };
    auto temperature = [](CKsRecord* r) {
        return std::to_string(static_cast<int>(r->GetFieldFloat(CKombStlBjRec::fieldTemperature)));
    };
    auto nameEdit = [](CKombStlBjAlfaView* f) { return f->GetNameEdit(); };
    auto temperatureEdit = [](CKombStlBjAlfaView* f) { return qobject_cast<QLineEdit*>(f->GetTemperatureEdit()); };
    const Case cases[] = {
        {"name, Tab", job.uls, nameEdit, "Brudd 1", true, name, true},
        {"name, click", job.fire, nameEdit, "Brann 650", false, name, true},
        {"temperature, Tab", job.fire, temperatureEdit, "650", true, temperature, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CKombKBRec* combination = c.combination;
        const KsTreeItem item = ItemOf(combination, 0);
        ASSERT_NE(item, 0u);
        Click(item);
        auto* form = dynamic_cast<CKombStlBjAlfaView*>(split->GetFormView());
        ASSERT_NE(form, nullptr);
        const std::string before = c.stored(combination);
        const std::string label = tree->GetItemText(item);
        const int steps = document->GetUndoList()->GetUndoCount();

        QLineEdit* edit = c.edit(form);
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(edit->isVisible());
        edit->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(edit->hasFocus());
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(c.stored(combination), before) << "nothing stored while typing";
        if (c.byTab) {
            QTest::keyClick(edit, Qt::Key_Tab);
        } else {
            CKsTableWidget* entries = form->GetEntryTable();
            QTest::mouseClick(entries->viewport(), Qt::LeftButton, Qt::NoModifier,
                              entries->visualRect(entries->model()->index(0, 0)).center());
        }
        QApplication::processEvents();
        EXPECT_FALSE(edit->hasFocus());
        EXPECT_EQ(c.stored(combination), c.typed);
        EXPECT_EQ(document->GetUndoList()->GetUndoCount(), steps + 1);
        EXPECT_EQ(tree->GetItemText(item), c.named ? std::string(c.typed) : label);

        document->OnEditUndo();
        QApplication::processEvents();
        EXPECT_EQ(c.stored(combination), before);
        EXPECT_EQ(tree->GetItemText(item), label);
        EXPECT_EQ(edit->text().toStdString(), before);
    }
}

// The same for the other forms' names: the load case's in its form, the section's in form 502.
TEST_F(CombinationWindowTest, NamesTypedIntoTheLoadCaseAndSectionFormsReachTheirRecords)
{
    auto typeInto = [](QLineEdit* edit, const char* text) {
        edit->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromUtf8(text));
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
    };
    Click(ItemOf(job.load, 0));
    auto* loads = dynamic_cast<CLastKBAlfaView*>(split->GetFormView());
    ASSERT_NE(loads, nullptr);
    typeInto(loads->GetNameEdit(), "Snø");
    EXPECT_EQ(job.load->GetFieldString(CLastKsRec::fieldName), "Snø");
    EXPECT_EQ(tree->GetItemText(ItemOf(job.load, 0)), "Snø");

    Click(ItemOf(job.geometry, 0));
    auto* section = dynamic_cast<CStalGeometriKBView*>(split->GetFormView());
    ASSERT_NE(section, nullptr);
    QLineEdit* name = nullptr;
    for (QLineEdit* edit : section->findChildren<QLineEdit*>())
        if (KsControlId(edit) == CStalGeometriKBView::idName)
            name = edit;
    ASSERT_NE(name, nullptr);
    typeInto(name, "Bjelke B1");
    EXPECT_EQ(job.geometry->GetFieldString(CTGeomKsRec::fieldName), "Bjelke B1");
}
