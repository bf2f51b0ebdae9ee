// The rules of a table over a fake grid: rows, deletion, paste, typing and the bulk brackets, on
// the single loads of a five-span beam.

#include "BeamFixture.h"
#include "ColumnLayouts.h"
#include "EnkLastKsRec.h"
#include "FakeGrid.h"
#include "KsCountrySettings.h"
#include "KsDataObject.h"
#include "KsExceptions.h"
#include "KsRecordList.h"
#include "KsSpinStep.h"
#include "KsSpreadControl.h"
#include "KsUndo.h"
#include "KsUserInterface.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
// The loads of one case that may refuse removal at some rows or refuse to grow.
class TestLoadInfo : public CEnkLastKBInfo {
public:
    // The flag comes first, so a test can only add a refusal. A row that the base class refuses
    // stays refused.
    bool CanAddRow(int row) override { return canGrow && CEnkLastKBInfo::CanAddRow(row); }
    bool CanRemoveRow(int row) override { return row != refuseRow && CEnkLastKBInfo::CanRemoveRow(row); }
    // Counts in source columns and 0-based rows, unlike the grid. It replaces the base answer, so
    // with the two -1 defaults no real cell is disabled.
    int IsCellDisabled(int column, int row) override { return column == disabledColumn && row == disabledRow; }
    int SetCellFloat(float value, unsigned flags, CKsDataDestination* origin, int column, int row) override
    {
        // Throws before the base class is called, so the record still has its old value when the
        // exception reaches the table.
        if (throwOnStore)
            throw KsMemoryException();
        return CEnkLastKBInfo::SetCellFloat(value, flags, origin, column, row);
    }
    int InsertRows(int column, int row, unsigned flags, CKsDataDestination* origin) override
    {
        if (throwOnStore)
            throw KsMemoryException();
        return CEnkLastKBInfo::InsertRows(column, row, flags, origin);
    }
    bool canGrow = true;
    // A 0-based record index, one less than the grid row. The default -1 matches no record.
    int refuseRow = -1;
    bool throwOnStore = false;
    int disabledColumn = -1;
    int disabledRow = -1;
};

// The decimal comma of the users, for a test.
class NorwegianNumbers {
public:
    NorwegianNumbers()
    {
        // Tests create this object before Build, because filling the grid turns the numbers into
        // texts: 2 must already come out as "2,0" then.
        KsCountry().SetSource(std::make_shared<KsIntlMapSource>(
            std::initializer_list<std::pair<const std::string, std::string>>{{"sDecimal", ","}, {"sThousand", " "}}));
        KsCountry().Reload();
    }
    ~NorwegianNumbers()
    {
        // Takes the map away again and reloads, so a later test in the same process does not
        // inherit the comma.
        KsCountry().SetSource(nullptr);
        KsCountry().Reload();
    }
};

// The table points at grid and info, which are members here and outlive it: grid is declared
// before table, and both Build and TearDown release the table first. Tests call Build for a fresh
// list, act through the table or the grid, then read the records back with Value or Values.
class TableTest : public BeamTest {
protected:
    // Table columns: 1 span (a position), 2 x1, 3 value, 4 second value.
    void SetUp() override
    {
        BeamTest::SetUp();
        scope = std::make_unique<KsScopedMessageSink>(&messages);
        AddSpans({4000, 4000, 4000, 4000, 4000});
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the table lets go of the load case before the base
        // fixture tears down.
        table.reset();
        scope.reset();
        BeamTest::TearDown();
    }
    // n loads, each with its 1-based number as value, then the table over them.
    void Build(int n)
    {
        // The old table must go before its grid is overwritten. The assignment then empties every
        // map, selection and counter while the grid keeps its address.
        table.reset();
        grid = FakeGrid();
        // Each call makes a new case, L1, L2 and so on, so a test that builds in a loop never
        // meets the records of its previous round.
        loadCase = AddLoadCase("L" + std::to_string(++cases));
        // The values double as names of the rows: after a deletion in eight loads, {1, 4, 7, 8}
        // tells which ones are left.
        for (int i = 1; i <= n; ++i)
            AddLoad(loadCase, CEnkLastKsRec::kindUniform, 1, static_cast<float>(i));
        info.SetLoadCase(loadCase);
        table = std::make_unique<CSpreadControl>(&grid);
        table->SetSpreadInfo(&info);
        // The first argument is the table column and the third the source column: table columns 1,
        // 2, 3 and 4 show source columns 1, 3, 5 and 6. Anything asked of info uses the latter
        // numbers.
        table->SetColumnBinding(1, 0, 1);
        table->SetColumnBinding(2, 0, 3);
        table->SetColumnBinding(3, 0, 5);
        table->SetColumnBinding(4, 0, 6);
        table->Refresh();
        // Comes last, so that adding the loads above leaves nothing to undo and a test starts with
        // an empty history.
        document.GetUndoList()->ClearHistory();
    }
    // The cast is unchecked and relies on the main source of a load case being its record list.
    // The list belongs to the latest Build, so fetch it again after each one.
    CKsRecordList* Loads() { return static_cast<CKsRecordList*>(info.GetMainSource()); }
    std::vector<float> Values()
    {
        std::vector<float> v;
        for (int i = 0; i < Loads()->GetCount(); ++i)
            v.push_back(Loads()->GetRecord(i)->GetFieldFloat(CEnkLastKsRec::fieldValue));
        return v;
    }
    float Value(int row, int field = CEnkLastKsRec::fieldValue)
    {
        // Takes the 1-based grid row: row 6 reads record 5. The spare row has no record and must
        // not be asked for.
        return Loads()->GetRecord(row - 1)->GetFieldFloat(field);
    }
    // Types the text into the cell and leaves it for the next row.
    bool Type(int col, int row, const std::string& text)
    {
        grid.SetActiveCell(col, row);
        grid.SetCellText(col, row, text);
        // Writing the text into the grid does not tell the table about it. The dirty mark stands
        // for the user's typing, and leaving the cell then stores the text. The result is false
        // when the move is cancelled.
        table->SetDirty();
        return table->OnLeaveCell(col, row, col, row + 1);
    }

    KsRecordingMessageSink messages;
    std::unique_ptr<KsScopedMessageSink> scope;
    CLastKBRec* loadCase = nullptr;
    int cases = 0;
    // Shared by every Build of a test, which does not reset its switches. A test that sets one
    // puts it back before it builds again.
    TestLoadInfo info;
    FakeGrid grid;
    std::unique_ptr<CSpreadControl> table;
};
}

TEST_F(TableTest, AListThatCanGrowShowsASpareRowAndOneAtItsMaximumDoesNot)
{
    NorwegianNumbers numbers;
    Build(5);
    EXPECT_EQ(grid.rows, 6);
    EXPECT_EQ(grid.GetCellText(3, 2), "2,0") << grid.GetCellText(3, 2);
    EXPECT_EQ(grid.GetCellText(3, 6), "");
    Loads()->SetMaxCount(5);
    table->UpdateRowCount();
    EXPECT_EQ(grid.rows, 5);
    // Gives the list room again. Otherwise its maximum of 5 would hide the spare row by itself and
    // the read-only check below would prove nothing.
    Loads()->SetMaxCount(2147483647);
    table->SetOptions(CSpreadControl::canAppend | CSpreadControl::readOnly);
    table->UpdateRowCount();
    EXPECT_EQ(grid.rows, 5) << "a read-only table appends nothing";
}

TEST_F(TableTest, DeletingBlocksRemovesExactlyTheSelectedRowsEachOnce)
{
    struct Row {
        const char* name;
        std::vector<KsGridBlock> blocks;
        int refusedAt;   // 0-based row the list will not remove from, -1 none
        std::vector<float> left;
    };
    // A block is first column, first row, last column, last row, with 1-based rows; columns 0 to
    // -1 mean whole rows. In the overlapping case rows 4 and 5 lie in both blocks and must go
    // once: 2 to 6 are removed and 1, 7, 8 stay. In the refused case index 1 is grid row 2, and
    // its whole block stays, row 3 included, while 5-6 still goes.
    const Row rows[] = {
        {"2-3 then 5-6", {{0, 2, -1, 3}, {0, 5, -1, 6}}, -1, {1, 4, 7, 8}},
        {"5-6 selected before 2-3", {{0, 5, -1, 6}, {0, 2, -1, 3}}, -1, {1, 4, 7, 8}},
        {"overlapping 2-5 and 4-6", {{0, 2, -1, 5}, {0, 4, -1, 6}}, -1, {1, 7, 8}},
        {"whole rows by columns 1 to 4", {{1, 2, 4, 3}, {1, 5, 4, 6}}, -1, {1, 4, 7, 8}},
        {"the block at 2-3 refused", {{0, 2, -1, 3}, {0, 5, -1, 6}}, 1, {1, 2, 3, 4, 7, 8}},
        {"a partial block is no whole row", {{2, 2, 3, 3}, {0, 5, -1, 6}}, -1, {1, 2, 3, 4, 7, 8}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Build(8);
        grid.blocks = row.blocks;
        grid.SetActiveCell(1, row.blocks.back().firstRow);
        info.refuseRow = row.refusedAt;
        const int undoBefore = document.GetUndoList()->GetUndoCount();
        table->DeleteRows();
        info.refuseRow = -1;
        EXPECT_EQ(Values(), row.left);
        EXPECT_EQ(document.GetUndoList()->GetUndoCount(), undoBefore + 1) << "one action";
        // One more than the records left, for the spare row: four loads give five rows.
        EXPECT_EQ(grid.rows, static_cast<int>(row.left.size()) + 1);
    }
}

namespace {
// A form that vetoes every check and counts what it hears.
class VetoingForm : public KsViewSink {
public:
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t, std::intptr_t) override
    {
        // A nonzero answer to checkControl refuses the input. Other messages get 0, as does the
        // check once veto is off.
        if (message == KsViewMsg::checkControl)
            return veto ? 1 : 0;
        return 0;
    }
    bool veto = true;
};
}

TEST_F(TableTest, PastedFieldsFillTheirCellsAndAnEmptyFieldKeepsItsColumn)
{
    NorwegianNumbers numbers;
    struct Cell {
        int row;
        float x1, value, value2;   // table columns 2, 3 and 4
    };
    struct Row {
        const char* name;
        std::string text;
        std::vector<Cell> cells;
    };
    // Row 3's value is 9 before each paste; the paste starts at column 2 of row 3.
    const Row rows[] = {
        {"two rows of two", "1\t2\r\n3\t4\r\n", {{3, 1, 2, 0}, {4, 3, 4, 0}}},
        {"an empty field keeps its column and its cell", "1\t\t3\r\n", {{3, 1, 9, 3}}},
        {"lines ended by a line feed alone", "5\t6\n7\t8", {{3, 5, 6, 0}, {4, 7, 8, 0}}},
        {"fields beyond the last column skipped", "1\t2\t3\t4", {{3, 1, 2, 3}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Build(5);
        // Build left a 3 here, which a pasted 3 could be mistaken for. No pasted text contains a
        // 9, so a 9 afterwards proves the cell was left alone. The undo count is read after this
        // change, so only the paste is measured.
        Loads()->GetRecord(2)->SetFieldFloat(9.0f, CEnkLastKsRec::fieldValue);
        grid.SetActiveCell(2, 3);
        const int undoBefore = document.GetUndoList()->GetUndoCount();
        // In "1, empty, 3" the 1 goes to column 2, the empty field passes over column 3 and its 9,
        // and the 3 lands in column 4. With four fields, 1, 2 and 3 fill columns 2 to 4 and the
        // last has no column to go to.
        table->PasteText(row.text);
        for (const Cell& c : row.cells) {
            EXPECT_FLOAT_EQ(Value(c.row, CEnkLastKsRec::fieldX1), c.x1) << "row " << c.row;
            EXPECT_FLOAT_EQ(Value(c.row), c.value) << "row " << c.row;
            EXPECT_FLOAT_EQ(Value(c.row, CEnkLastKsRec::fieldValue2), c.value2) << "row " << c.row;
        }
        // The pastes reach row 4 at most, inside the five records, so neither a line end nor an
        // extra field may append one.
        EXPECT_EQ(Loads()->GetCount(), 5);
        EXPECT_EQ(document.GetUndoList()->GetUndoCount(), undoBefore + 1) << "one action";
    }
}

TEST_F(TableTest, APasteStopsWhereTheListCannotGrowAndSkipsAValueOutsideTheLimits)
{
    NorwegianNumbers numbers;
    Build(2);
    info.canGrow = false;
    grid.SetActiveCell(3, 2);
    // The 10 replaces the value of row 2. The 20 would need the spare row to become a record,
    // which is refused, so the paste ends there and the 30 is dropped too.
    table->PasteText("10\r\n20\r\n30\r\n");
    EXPECT_EQ(Values(), (std::vector<float>{1, 10})) << "no third record";
    info.canGrow = true;

    Build(3);
    grid.SetActiveCell(3, 1);
    // Only the bad field is passed over: row 1 keeps its 1, and the next line still goes to row 2.
    table->PasteText("99999\r\n7\r\n");
    EXPECT_EQ(Values(), (std::vector<float>{1, 7, 3})) << "the field outside the limits skipped";
    ASSERT_FALSE(messages.messages.empty());
    // Messages are collected over the whole test, so the first one being about the limits also
    // shows that the paste stopped above had said nothing.
    EXPECT_NE(messages.messages[0].text.find("Grensene for gyldige verdier er"), std::string::npos);
}

TEST_F(TableTest, TypingIntoTheSpareRowMakesOneRecordAndKeepsTheText)
{
    NorwegianNumbers numbers;
    Build(5);
    const int undoBefore = document.GetUndoList()->GetUndoCount();
    // Five loads put the spare row at 6. Leaving it makes a sixth record and stores 12.5 in it,
    // and a new spare row appears as row 7. Both steps form one undo action, named as a write.
    EXPECT_TRUE(Type(3, 6, "12,5"));
    ASSERT_EQ(Loads()->GetCount(), 6);
    EXPECT_FLOAT_EQ(Value(6), 12.5f);
    EXPECT_EQ(grid.GetCellText(3, 6), "12,5");
    EXPECT_EQ(grid.rows, 7);
    EXPECT_EQ(document.GetUndoList()->GetUndoCount(), undoBefore + 1);
    EXPECT_EQ(document.GetUndoList()->GetUndoNameId(), CSpreadControl::undoWrite);
}

TEST_F(TableTest, AVetoKeepsTheCellAndAnEmptyVetoedCellShowsTheStoredValueAgain)
{
    NorwegianNumbers numbers;
    Build(5);
    VetoingForm form;
    table->SetOwner(&form);
    // A refused text stays dirty, so it is checked again at the next attempt to leave. A refused
    // empty text is given up instead: the move is still cancelled, but the stored 2 returns and
    // the cell is clean.
    EXPECT_FALSE(Type(3, 2, "4,5")) << "the move is cancelled";
    EXPECT_FLOAT_EQ(Value(2), 2.0f);
    EXPECT_TRUE(table->IsDirty()) << "a typed text stays to be stored";
    EXPECT_FALSE(Type(3, 2, ""));
    EXPECT_FALSE(table->IsDirty());
    EXPECT_EQ(grid.GetCellText(3, 2), "2,0") << "never a blank over a stored value";
    form.veto = false;
    // The form is local and goes before the table does, so the table must forget it here.
    table->SetOwner(nullptr);
}

TEST_F(TableTest, ABulkChangeRefreshesOnlyWhenItsLastBracketCloses)
{
    Build(3);
    const int layouts = grid.layouts;
    // The suspend count goes to 2 with the first two brackets and to 1 when one closes. The pair
    // with 8 leaves it at 1, and closing the last brings it to 0, which is when the grid is laid
    // out.
    table->OnViewMessage(KsViewMsg::bulkChangeBegins, 0, 0);
    table->OnViewMessage(KsViewMsg::bulkChangeBegins, 0, 1);
    table->OnViewMessage(KsViewMsg::bulkChangeEnded, 0, 0);
    EXPECT_EQ(grid.layouts, layouts) << "still one open";
    table->OnViewMessage(KsViewMsg::bulkChangeBegins, 0, 8);
    table->OnViewMessage(KsViewMsg::bulkChangeEnded, 0, 8);
    EXPECT_EQ(table->GetSuspendCount(), 1) << "a cell edit's bracket does not count";
    table->OnViewMessage(KsViewMsg::bulkChangeEnded, 0, 1);
    EXPECT_GT(grid.layouts, layouts);
    EXPECT_EQ(table->GetSuspendCount(), 0);
}

TEST_F(TableTest, CopyWritesTabsAndCarriageReturnsAndAReadOnlyTableSwallowsKeys)
{
    NorwegianNumbers numbers;
    Build(3);
    grid.blocks = {{0, 1, -1, 2}};
    // Every load lies on the second span.
    EXPECT_EQ(table->CopyText(), "2\t0\t1,0\t0,0\r\n2\t0\t2,0\t0,0\r\n");
    grid.SetActiveCell(3, 1);
    // True lets the key through to the cell. A letter is held back from a number column, and a
    // read-only table holds back the digit as well.
    EXPECT_TRUE(table->OnKey('5', 0, 0));
    EXPECT_FALSE(table->OnKey('x', 0, 0));
    table->SetOptions(CSpreadControl::readOnly);
    const std::size_t shown = messages.messages.size();
    EXPECT_FALSE(table->OnKey('5', 0, 0));
    EXPECT_EQ(messages.messages.size(), shown) << "silently";
}

TEST_F(TableTest, ADisabledCellGreysAndLocksOnlyWhileActive)
{
    Build(3);
    // Source column 6 is table column 4, and source row 1 is grid row 2.
    info.disabledColumn = 6;
    info.disabledRow = 1;
    // Filling the rows does not shade a disabled cell. Entering it greys and locks it, and moving
    // off it restores both.
    table->FillRows(1, 3);
    EXPECT_EQ(grid.GetShade(4, 2), KsCellShade::window);
    table->MoveToCell(4, 2);
    EXPECT_EQ(grid.GetShade(4, 2), KsCellShade::disabled);
    EXPECT_TRUE(grid.IsLocked(4, 2));
    table->MoveToCell(3, 2);
    EXPECT_EQ(grid.GetShade(4, 2), KsCellShade::window);
    EXPECT_FALSE(grid.IsLocked(4, 2));
}

// Connecting the columns over an empty list puts a temporary record into it while undo is
// suspended: nothing of it reaches the history, and the history stays.
TEST_F(TableTest, ShowingATableOverAnEmptyListKeepsUndoAvailable)
{
    Build(1);
    // Puts an action into the history that Build cleared, so there is something to lose when the
    // second table is shown.
    table->InsertRow();
    ASSERT_TRUE(document.GetUndoList()->CanUndo());
    const int undoBefore = document.GetUndoList()->GetUndoCount();
    CLastKBRec* empty = AddLoadCase("tom");
    TestLoadInfo emptyInfo;
    emptyInfo.SetLoadCase(empty);
    FakeGrid other;
    // Declared after its grid and its info, so it is destroyed before both.
    CSpreadControl shown(&other);
    shown.SetSpreadInfo(&emptyInfo);
    shown.SetColumnBinding(1, 0, 1);
    shown.SetColumnBinding(3, 0, 5);
    shown.Refresh();
    EXPECT_EQ(emptyInfo.GetMainSource()->GetCount(), 0);
    EXPECT_EQ(other.rows, 1) << "the spare row only";
    EXPECT_EQ(document.GetUndoList()->GetUndoCount(), undoBefore);
    EXPECT_TRUE(document.GetUndoList()->CanUndo());
    // The column knows its value type although the list holds no record to ask.
    EXPECT_EQ(shown.GetColumnEditData(3)->GetValueType(), CKsEditData::typeFloat);
}

// The spin control's step: snapping, limits with and without wrapping, and a step past the int
// range that is refused rather than overflowing.
TEST(SpinStepTest, StepsSnapAndStopOrWrapAtTheLimits)
{
    // A double holds every 32-bit int exactly, so these limits can be compared and returned
    // without rounding.
    constexpr double intMin = -2147483648.0, intMax = 2147483647.0;
    struct Row {
        const char* name;
        double value, step;
        bool up;
        double minimum, maximum;
        unsigned flags;
        bool stepped;
        double result;
    };
    // The snapped results fit a full step followed by a move to a multiple of the step: 2.3 + 1 =
    // 3.3 gives 3, 2.3 - 1 = 1.3 gives 1 rather than 2, and 1.2 + 0.5 = 1.7 gives 1.5.
    const Row rows[] = {
        {"2.3 up snaps to 3", 2.3, 1, true, -100, 100, 0, true, 3},
        {"2.3 down snaps to 1", 2.3, 1, false, -100, 100, 0, true, 1},
        {"2.3 up without snapping", 2.3, 1, true, -100, 100, KsSpin::noSnap, true, 3.3},
        {"2.3 down without snapping", 2.3, 1, false, -100, 100, KsSpin::noSnap, true, 1.3},
        {"at the maximum: refused", 10, 1, true, 0, 10, KsSpin::noSnap, false, 10},
        {"at the maximum: wraps to the minimum", 10, 1, true, 0, 10, KsSpin::noSnap | KsSpin::wrap, true, 0},
        {"at the minimum: wraps to the maximum", 0, 1, false, 0, 10, KsSpin::wrap, true, 10},
        {"int maximum up: refused, no overflow", intMax, 1, true, intMin, intMax, KsSpin::noSnap, false, intMax},
        {"int maximum up with wrap: the int minimum", intMax, 1, true, intMin, intMax, KsSpin::noSnap | KsSpin::wrap,
         true, intMin},
        {"a step of 0.5", 1.2, 0.5, true, -100, 100, 0, true, 1.5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        double v = row.value;
        // Step changes v in place and returns whether it moved. A refused step must leave v as it
        // was: 10 stays 10.
        EXPECT_EQ(KsSpin::Step(v, row.step, row.up, row.minimum, row.maximum, row.flags), row.stepped);
        EXPECT_DOUBLE_EQ(v, row.result);
    }
}

namespace {
// Keeps the row messages in the order heard, each as message number and row, so one comparison
// checks order, kind and row together.
class RowLog : public KsViewSink {
public:
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t) override
    {
        if (message == KsViewMsg::listRowLeft || message == KsViewMsg::listRowEvent ||
            message == KsViewMsg::listRowChanged)
            heard.push_back(std::to_string(static_cast<unsigned>(message)) + " " + std::to_string(wParam));
        return 0;
    }
    std::vector<std::string> heard;
};
}

TEST_F(TableTest, AListTableTellsItsOwnerTheRowsLeftEnteredAndShownAgain)
{
    Build(3);
    auto list = std::make_unique<CListSpreadControl>(&grid);
    // The fixture's own table goes, so the list table is alone on the grid and on the records.
    table.reset();
    RowLog owner;
    list->SetOwner(&owner);
    list->SetSpreadInfo(&info);
    list->SetColumnBinding(3, 0, 5);
    list->Refresh();
    // Leaving row 1 for row 2 reports the row left, then the row entered. The second move stays in
    // row 2 and reports nothing.
    list->OnLeaveCell(3, 1, 3, 2);
    list->OnLeaveCell(3, 2, 1, 2);
    EXPECT_EQ(owner.heard, (std::vector<std::string>{"32801 1", "32800 2"})) << "a new column is no new row";
    owner.heard.clear();
    // Record 2 is shown in row 3. The change is made on the record, not through the table, which
    // hears of it and tells its owner.
    Loads()->GetRecord(2)->ChangeFieldFloat(6.0f, 0, nullptr, CEnkLastKsRec::fieldValue);
    EXPECT_EQ(owner.heard, (std::vector<std::string>{"32822 3"}));
}

namespace {
// A view of the document that counts the bulk brackets it hears.
class BracketCount : public KsViewSink {
public:
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t, std::intptr_t) override
    {
        // Each comparison counts as 0 or 1, so open is the number of brackets begun and not yet
        // ended.
        open += message == KsViewMsg::bulkChangeBegins;
        open -= message == KsViewMsg::bulkChangeEnded;
        return 0;
    }
    int open = 0;
};
}

// A store that throws leaves no bracket open: the bulk change ends and the undo action is rolled
// back, whichever edit it was.
TEST_F(TableTest, EveryBracketClosesWhenAStoreThrows)
{
    NorwegianNumbers numbers;
    struct Row {
        const char* name;
        // The table and grid are passed in, because each round builds a new table after this list
        // of edits is made.
        std::function<void(CSpreadControl&, FakeGrid&)> edit;
    };
    const Row rows[] = {
        {"typing", [](CSpreadControl& t, FakeGrid& g) {
             g.SetActiveCell(3, 2);
             g.SetCellText(3, 2, "4,5");
             t.SetDirty();
             t.OnLeaveCell(3, 2, 3, 3);
         }},
        {"typing into the spare row", [](CSpreadControl& t, FakeGrid& g) {
             g.SetActiveCell(3, 4);
             g.SetCellText(3, 4, "4,5");
             t.SetDirty();
             t.OnLeaveCell(3, 4, 3, 5);
         }},
        {"a paste", [](CSpreadControl& t, FakeGrid& g) {
             g.SetActiveCell(3, 1);
             t.PasteText("4,5\r\n");
         }},
        {"an insert", [](CSpreadControl& t, FakeGrid& g) {
             g.SetActiveCell(3, 1);
             t.InsertRow();
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Build(3);
        BracketCount view;
        // Added after Build, so it hears only the brackets of the edit. It is local to the round
        // and must be removed before the round ends.
        document.AddView(&view);
        // Set once the table stands, so the exception comes out of the edit and not out of
        // building.
        info.throwOnStore = true;
        EXPECT_THROW(row.edit(*table, grid), KsMemoryException);
        info.throwOnStore = false;
        document.RemoveView(&view);
        EXPECT_EQ(view.open, 0);
        EXPECT_EQ(document.GetUndoList()->GetCurrentAction(), nullptr);
        // The old values in the old number also show that the spare row and the insert left no
        // half-made record behind.
        EXPECT_EQ(Values(), (std::vector<float>{1, 2, 3}));
    }
}
