// The entry table of a combination on real widgets, offscreen: the load-case column takes a load
// case by its name and never renames one. The model is checked by a fatal
// QAbstractItemModelTester.

#include "BeamFixture.h"
#include "ColumnLayouts.h"
#include "KombKBSpreadControl.h"
#include "KsModelIds.h"
#include "KsUndo.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {
class EntryTableTest : public BeamTest {
protected:
    void SetUp() override
    {
        BeamTest::SetUp();
        AddSpans({4000});
        dead = AddLoadCase("Egenvekt");
        live = AddLoadCase("Nyttelast");
        combination = AddCombination(KsCalcType::ultimate, {{dead, CEnkKombKsRec::kindPermanent, 1.35f, 1.0f, 1.0f}});
        document.GetUndoList()->ClearHistory();

        info.SetCombination(combination, false);
        table.SetColumns({"LTnavn", "Ltype", "Max gamma", "Min gamma", "Psi"});
        CSpreadControl& c = table.Control();
        c.SetSpreadInfo(&info);
        const int infoColumns[] = {0, 2, 1, 3, 4};
        for (int col = 1; col <= 5; ++col)
            c.SetColumnBinding(col, 0, infoColumns[col - 1]);
        table.SetCellType(1, KsGrid::typeCombo);
        c.AddColumnChoice(1, 1, "Egenvekt");
        c.AddColumnChoice(1, 2, "Nyttelast");
        c.ApplyColumnChoices(1);
        c.Refresh();
        tester = std::make_unique<QAbstractItemModelTester>(table.Model(),
                                                             QAbstractItemModelTester::FailureReportingMode::Fatal);
        table.resize(500, 200);
        table.show();
    }
    CKsRecordList* Entries() { return combination->GetEntries(); }
    CKsRecord* LoadCaseOf(int entry) { return Entries()->GetRecord(entry)->GetFieldRecord(CEnkKombKsRec::fieldLoadCase); }
    std::string Text(int col, int row) { return table.GetShownText(col, row); }
    // Puts the text into the cell as an editor does, then leaves the cell for column 3.
    void Enter(int row, const std::string& text)
    {
        const QModelIndex cell = table.Model()->index(row - 1, 0);
        table.setCurrentIndex(cell);
        table.Model()->setData(cell, QString::fromStdString(text));
        table.setCurrentIndex(table.Model()->index(row - 1, 2));
    }

    CLastKBRec* dead = nullptr;
    CLastKBRec* live = nullptr;
    CKombKBRec* combination = nullptr;
    CEnkKombKBInfo info;
    CKombKBSpreadControl table;
    std::unique_ptr<QAbstractItemModelTester> tester;
};
}

// A name chosen in the drop-down is the entry's new load case, in one undoable action; both load
// cases keep their names.
TEST_F(EntryTableTest, AChosenNameReferencesThatLoadCase)
{
    EXPECT_EQ(Text(1, 1), "Egenvekt");
    const QModelIndex cell = table.Model()->index(0, 0);
    table.setCurrentIndex(cell);
    table.edit(cell);
    auto* combo = table.findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(combo->findText("Nyttelast"));
    QTest::keyClick(combo, Qt::Key_Return);
    QApplication::processEvents();

    EXPECT_EQ(LoadCaseOf(0), live);
    EXPECT_EQ(dead->GetName(), "Egenvekt");
    EXPECT_EQ(live->GetName(), "Nyttelast");
    EXPECT_EQ(Text(1, 1), "Nyttelast");
    EXPECT_EQ(Entries()->GetCount(), 1);
    EXPECT_EQ(document.GetUndoList()->GetUndoCount(), 1);
    EXPECT_EQ(document.GetUndoList()->GetUndoNameId(), CSpreadControl::undoWrite);
    document.OnEditUndo();
    EXPECT_EQ(LoadCaseOf(0), dead);
    EXPECT_EQ(Text(1, 1), "Egenvekt");
}

// An unknown name stores nothing and the cell shows the entry's load case again; a name in the
// spare row appends an entry of that load case; an entry without a load case is filled in place.
TEST_F(EntryTableTest, UnknownNamesSpareRowAndEmptyEntries)
{
    Enter(1, "Vind");
    EXPECT_EQ(LoadCaseOf(0), dead);
    EXPECT_EQ(Text(1, 1), "Egenvekt");
    EXPECT_EQ(document.GetUndoList()->GetUndoCount(), 0);
    EXPECT_EQ(dead->GetName(), "Egenvekt") << "the shown load case is not renamed";

    EXPECT_EQ(table.Model()->rowCount(), 2) << "one entry and the spare row";
    Enter(2, "Nyttelast");
    ASSERT_EQ(Entries()->GetCount(), 2);
    EXPECT_EQ(LoadCaseOf(1), live);
    EXPECT_EQ(Text(1, 2), "Nyttelast");
    EXPECT_EQ(table.Model()->rowCount(), 3);

    AddEntry(combination, {nullptr, CEnkKombKsRec::kindVariable, 1.5f, 0.0f, 0.7f});
    table.Control().Refresh();
    EXPECT_EQ(Text(1, 3), "");
    Enter(3, "Egenvekt");
    EXPECT_EQ(Entries()->GetCount(), 3) << "filled in place, no new entry";
    EXPECT_EQ(LoadCaseOf(2), dead);
    EXPECT_FLOAT_EQ(Entries()->GetRecord(2)->GetFieldFloat(CEnkKombKsRec::fieldGammaMax), 1.5f);
}
