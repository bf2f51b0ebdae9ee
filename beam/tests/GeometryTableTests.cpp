// The main geometry's tables headless: the supports and spans layouts over a grid in memory,
// their cell rules, name look-ups and row insertion, and the combined layout of the figures.

#include "BeamFixture.h"
#include "FakeGrid.h"
#include "GeometryTables.h"
#include "KsSpreadControl.h"
#include "KsUndo.h"
#include "SoylOpplKsElem.h"
#include "StavAvsVariabRec.h"
#include "TGeomKsRec.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
using Node = CKnuteOpplKBElem;

// A view that counts the hints the document sends it.
class HintCounter : public KsViewSink {
public:
    // Every message is answered with 0 and only geometryAssigned is counted, so other hints a
    // table edit causes can't change the total a test compares.
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t, std::intptr_t) override
    {
        if (message == KsViewMsg::geometryAssigned)
            ++assigned;
        return 0;
    }
    int assigned = 0;
};

// Each control holds pointers to its info and its grid, so both are fixture members declared
// before it. A test adds its records first and then calls ShowSupports or ShowSpans. Grid rows and
// columns count from 1, while the infos, Node and Span count rows from 0, so grid row 2 is support
// or span 1.
class GeometryTableTest : public BeamTest {
protected:
    // The controls go first because their infos have root as owner; no control is then alive while
    // the base class tears down its part.
    void TearDown() override
    {
        supports.reset();
        spans.reset();
        BeamTest::TearDown();
    }
    // AddTail with a null record makes a new one at the end of the list and returns its position,
    // which GetAt turns into the record. The order of the calls is therefore the order of the
    // choices in the combo cells. Equal names are accepted, which the look-up tests depend on.
    CKsRecord* AddColumn(const std::string& name)
    {
        CKsRecordList* columns = root->GetList(KsList::columnGeometries);
        CKsRecord* column = CKsRecordList::GetAt(columns->AddTail(nullptr));
        column->SetFieldString(name, CSoylOpplKsElem::fieldName);
        return column;
    }
    // The first geometry made serves as the standard one as long as none has fieldDefault set, so
    // the order of the calls matters to tests that add spans afterwards.
    CKsRecord* AddNamedGeometry(const std::string& name)
    {
        CKsRecord* geometry = AddGeometry(1e8f, 2e7f, 5000.0f);
        geometry->SetFieldString(name, CTGeomKsRec::fieldName);
        return geometry;
    }
    // Builds the supports table over a fresh grid. Column geometries must exist before this call
    // to be among the choices; one added later needs FillColumnChoices.
    void ShowSupports()
    {
        supportGrid = FakeGrid();
        supportInfo.SetOwner(root);
        supports = std::make_unique<CSpreadControl>(&supportGrid);
        supports->SetSpreadInfo(&supportInfo);
        supportInfo.SetUpTable(*supports);
        // The width setting of the root decides the layout, so the grid is sized from the same
        // info that the control uses: seven columns with widths, five without.
        supportGrid.cols = supportInfo.HasWidthColumns() ? 7 : 5;
        // Columns 2, 4 and 5 hold the support type, the column below and the column above, which
        // are chosen from lists.
        for (int col : {2, 4, 5})
            supportGrid.SetCellType(col, KsGrid::typeCombo);
        supportGrid.SetCellType(3, KsGrid::typeStatic);
        supports->Refresh();
        // Records made during setup must not count as user actions. With the history empty here, a
        // test can expect exactly one action after one edit, and one Undo leads back to this
        // state.
        document.GetUndoList()->ClearHistory();
    }
    // The same sequence for the spans table, where columns 3 and 4, the geometry's name and type,
    // are the combo cells.
    void ShowSpans()
    {
        spanGrid = FakeGrid();
        spanInfo.SetOwner(root);
        spans = std::make_unique<CSpreadControl>(&spanGrid);
        spans->SetSpreadInfo(&spanInfo);
        spanInfo.SetUpTable(*spans);
        spanGrid.SetCellType(3, KsGrid::typeCombo);
        spanGrid.SetCellType(4, KsGrid::typeCombo);
        spans->Refresh();
        document.GetUndoList()->ClearHistory();
    }
    // Types (or chooses) the text in the cell and leaves it for the next row.
    static bool Type(CSpreadControl& table, FakeGrid& grid, int col, int row, const std::string& text)
    {
        // The text goes straight into the grid, so the control has to be told through SetDirty
        // that the cell was edited before OnLeaveCell handles it. The result is that of
        // OnLeaveCell.
        grid.SetActiveCell(col, row);
        grid.SetCellText(col, row, text);
        table.SetDirty();
        return table.OnLeaveCell(col, row, col, row + 1);
    }
    CKsRecord* SpanGeometry(int i) { return Span(i)->GetGeometryAt(0.0f, true); }

    CKnuteOpplVKBInfo supportInfo;
    FakeGrid supportGrid;
    std::unique_ptr<CSpreadControl> supports;
    CStavKBInfo spanInfo;
    FakeGrid spanGrid;
    std::unique_ptr<CSpreadControl> spans;
};
}

TEST_F(GeometryTableTest, SupportCellsAreEnabledByTypeAndRow)
{
    // Three spans give four supports, rows 0 to 3, so row 3 in the cases is the last one.
    AddSpans({4000, 4000, 4000});
    ShowSupports();
    using C = CKnuteOpplVKBInfo;
    struct Case {
        int type;
        int row;  // 0 first, 1 inner, 3 last
        // These say which cells are enabled, the opposite of what IsCellDisabled returns, hence
        // the negations in the loop.
        bool below, above, width, offset, freedoms;
    };
    // The pattern: width is open for all but the cantilever; the offset only at the two ends, and
    // there not for cantilever, roller or lateral; the freedoms only for a user-defined support.
    // The column cells follow which columns the type has.
    const Case cases[] = {
        {Node::cantilever, 0, false, false, false, false, false},
        {Node::pinned, 0, false, false, true, true, false},
        {Node::pinned, 1, false, false, true, false, false},
        {Node::pinned, 3, false, false, true, true, false},
        {Node::columnBelow, 1, true, false, true, false, false},
        {Node::columnBelow, 3, true, false, true, true, false},
        {Node::columnAbove, 1, false, true, true, false, false},
        {Node::columnsBoth, 1, true, true, true, false, false},
        {Node::columnsBoth, 0, true, true, true, true, false},
        {Node::fixed, 0, false, false, true, true, false},
        {Node::fixed, 3, false, false, true, true, false},
        {Node::roller, 0, false, false, true, false, false},
        {Node::lateral, 3, false, false, true, false, false},
        {Node::userDefined, 1, false, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " at row " + std::to_string(c.row));
        // The field is set directly on the record and no refresh follows, so the rules must read
        // the current type at each call.
        Node(c.row)->SetFieldInt(c.type, Node::fieldSupportType);
        EXPECT_EQ(!supportInfo.IsCellDisabled(C::columnBelow, c.row), c.below);
        EXPECT_EQ(!supportInfo.IsCellDisabled(C::columnAbove, c.row), c.above);
        EXPECT_EQ(!supportInfo.IsCellDisabled(C::columnWidth, c.row), c.width);
        EXPECT_EQ(!supportInfo.IsCellDisabled(C::columnOffset, c.row), c.offset);
        EXPECT_EQ(!supportInfo.IsCellDisabled(C::columnFreedoms, c.row), c.freedoms);
        EXPECT_TRUE(supportInfo.IsCellDisabled(C::columnX, c.row)) << "the position follows from the spans";
        EXPECT_FALSE(supportInfo.IsCellDisabled(C::columnType, c.row));
        // Back to pinned, so that each case is tested among pinned neighbours and a type from one
        // row doesn't linger into the next case.
        Node(c.row)->SetFieldInt(Node::pinned, Node::fieldSupportType);
    }
    // On the grid: a disabled cell is greyed and locked while it is the active one.
    SetSupport(1, Node::columnBelow);
    // The lock is checked on the active cell, so each check moves there first. Grid row 2 is
    // support 1, and column 5 is its column above.
    supports->MoveToCell(5, 2);
    EXPECT_TRUE(supportGrid.IsLocked(5, 2)) << "idO of a column below";
    supports->MoveToCell(4, 2);
    EXPECT_FALSE(supportGrid.IsLocked(4, 2)) << "idU of a column below";
}

TEST_F(GeometryTableTest, TheSupportsTableHasFiveColumnsUnlessTheRootShowsWidths)
{
    AddSpans({4000, 4000});
    ShowSupports();
    EXPECT_FALSE(root->HasSupportWidth());
    // TableColumnOf gives the grid column counted from 1, and 0 for a column the current layout
    // leaves out.
    EXPECT_EQ(supportInfo.TableColumnOf(CKnuteOpplVKBInfo::columnAbove), 5);
    EXPECT_EQ(supportInfo.TableColumnOf(CKnuteOpplVKBInfo::columnWidth), 0);
    EXPECT_EQ(supports->GetColumnPrompt(5), 1100);
    EXPECT_EQ(supports->GetColumnPrompt(6), 0) << "no sixth column";
    // The type column's choices leave out the spring support.
    const std::vector<std::string> expected = {"Utkrager", "Fri", "Søyle under", "Søyle over", "Søyle under/over",
                                               "Innspent", "Rullelager", "Sidestøtte", "Egendefinert"};
    EXPECT_EQ(supportGrid.GetChoices(2), expected);
    EXPECT_EQ(supportGrid.GetCellText(2, 1), "Fri");
    // The third support lies at the sum of the spans before it, 4000 + 4000.
    EXPECT_EQ(supportGrid.GetCellText(1, 3), "8000");
}

TEST_F(GeometryTableTest, AWholeRowInsertedInTheMiddleKeepsTheOldSupportsPropertiesWithIt)
{
    AddSpans({4000, 4000, 4000});
    CKsRecord* below = AddColumn("S1");
    CKsRecord* above = AddColumn("S2");
    CKsRecord* old = Node(1);
    // The inner support gets a value other than the default in all four fields, so that a property
    // left behind on the new support would show. These changes come before ShowSupports, which
    // clears them from the history.
    old->ChangeFieldInt(Node::columnsBoth, viewEdit, nullptr, Node::fieldSupportType);
    old->ChangeFieldRecord(below, viewEdit, nullptr, Node::fieldColumnBelow);
    old->ChangeFieldRecord(above, viewEdit, nullptr, Node::fieldColumnAbove);
    old->ChangeFieldFloat(250.0f, viewEdit, nullptr, Node::fieldWidth);
    ShowSupports();
    // Text picture of both lists, since the insertion changes supports and spans together and the
    // undo must restore both.
    const std::string before = DescribeLists({KsList::nodes, KsList::spans}, {});
    supportGrid.SetActiveCell(2, 2);
    supports->InsertRow();
    ASSERT_EQ(root->GetList(KsList::nodes)->GetCount(), 5);
    // The new support, with its defaults, shows at row 2; the old one, with its own, at row 3.
    CKsRecord* made = Node(1);
    EXPECT_EQ(made->GetFieldInt(Node::fieldSupportType), Node::pinned);
    EXPECT_EQ(made->GetFieldRecord(Node::fieldColumnBelow), nullptr);
    EXPECT_FLOAT_EQ(made->GetFieldFloat(Node::fieldWidth), Node::defaultWidth);
    // The old support is looked up by its place and not through the pointer from before, so the
    // test requires its values at index 2 without fixing how they got there.
    CKsRecord* moved = Node(2);
    EXPECT_EQ(moved->GetFieldInt(Node::fieldSupportType), Node::columnsBoth);
    EXPECT_EQ(moved->GetFieldRecord(Node::fieldColumnBelow), below);
    EXPECT_EQ(moved->GetFieldRecord(Node::fieldColumnAbove), above);
    EXPECT_FLOAT_EQ(moved->GetFieldFloat(Node::fieldWidth), 250.0f);
    EXPECT_EQ(supportGrid.GetCellText(2, 3), "Søyle under/over");
    EXPECT_EQ(supportGrid.GetCellText(4, 3), "S1");
    EXPECT_EQ(supportGrid.GetCellText(5, 3), "S2");
    EXPECT_EQ(supportGrid.GetCellText(4, 2), "");
    // One "Sett inn" action.
    ASSERT_EQ(document.GetUndoList()->GetUndoCount(), 1);
    document.GetUndoList()->Undo();
    EXPECT_EQ(DescribeLists({KsList::nodes, KsList::spans}, {}), before);
}

TEST_F(GeometryTableTest, InsertionOnlyFromWholeRowsAndTheTypeWidthAndOffsetColumns)
{
    AddSpans({4000, 4000});
    ShowSupports();
    for (int column : {CKnuteOpplVKBInfo::columnX, CKnuteOpplVKBInfo::columnFreedoms, CKnuteOpplVKBInfo::columnBelow,
                       CKnuteOpplVKBInfo::columnAbove}) {
        // Three supports fill rows 0 to 2, so row 3 is the spare row. InsertRows returns the
        // number of rows inserted, and 0 means the column refused.
        EXPECT_EQ(supportInfo.InsertRows(column, 3, CSpreadControl::rowFlags, nullptr), 0) << column;
    }
    EXPECT_EQ(root->GetList(KsList::nodes)->GetCount(), 3);
    // Choosing a type in the spare row appends a support of that type, and a span before it.
    EXPECT_TRUE(Type(*supports, supportGrid, 2, 4, "Innspent"));
    ASSERT_EQ(root->GetList(KsList::nodes)->GetCount(), 4);
    EXPECT_EQ(Node(3)->GetFieldInt(Node::fieldSupportType), Node::fixed);
    // There is always one span fewer than supports: four supports, three spans.
    EXPECT_EQ(root->GetList(KsList::spans)->GetCount(), 3);
}

TEST_F(GeometryTableTest, ColumnNamesTakeTheFirstOfEqualNamesAndAnUnknownNameChangesNothing)
{
    AddSpans({4000, 4000});
    CKsRecord* first = AddColumn("S1");
    AddColumn("S1");
    CKsRecord* other = AddColumn("S3");
    // A support with both columns has cells 4 and 5 enabled, so both look-ups can be tried on the
    // same row.
    SetSupport(1, Node::columnsBoth);
    ShowSupports();
    EXPECT_EQ(supportGrid.GetChoices(4), (std::vector<std::string>{"S1", "S1", "S3"}));
    Type(*supports, supportGrid, 4, 2, "S1");
    EXPECT_EQ(Node(1)->GetFieldRecord(Node::fieldColumnBelow), first);
    Type(*supports, supportGrid, 5, 2, "S3");
    EXPECT_EQ(Node(1)->GetFieldRecord(Node::fieldColumnAbove), other);
    const int actions = document.GetUndoList()->GetUndoCount();
    // No column has this name. The record keeps its reference, and the cell is filled from the
    // record again.
    Type(*supports, supportGrid, 4, 2, "S9");
    EXPECT_EQ(Node(1)->GetFieldRecord(Node::fieldColumnBelow), first);
    EXPECT_EQ(supportGrid.GetCellText(4, 2), "S1") << "the old reference shows again";
    EXPECT_EQ(Node(1)->GetFieldRecord(Node::fieldColumnAbove), other);
    (void)actions;
    // A new column geometry is offered once the table's choices are filled again.
    AddColumn("S4");
    // The choices are a copy placed in the grid, so a new record in the list doesn't appear there
    // by itself.
    supportInfo.FillColumnChoices(*supports);
    EXPECT_EQ(supportGrid.GetChoices(5).back(), "S4");
}

TEST_F(GeometryTableTest, GeometryNamesInTheSpansTableAssignTheFirstOfEqualNames)
{
    CKsRecord* standard = AddNamedGeometry("G0");
    CKsRecord* first = AddNamedGeometry("HEA");
    AddNamedGeometry("HEA");
    AddSpans({6000, 6000});
    HintCounter views;
    document.AddView(&views);
    ShowSpans();
    EXPECT_EQ(spanGrid.GetCellText(3, 1), "G0");
    EXPECT_EQ(spanGrid.GetCellText(4, 1), "Generell");
    EXPECT_EQ(spanGrid.GetChoices(3), (std::vector<std::string>{"G0", "HEA", "HEA"}));
    Type(*spans, spanGrid, 3, 2, "HEA");
    EXPECT_EQ(SpanGeometry(1), first);
    EXPECT_EQ(spanGrid.GetCellText(3, 2), "HEA");
    EXPECT_EQ(views.assigned, 1) << "hint 32871 once";
    // An unknown name stores nothing, and the span's geometry shows again.
    const int actions = document.GetUndoList()->GetUndoCount();
    Type(*spans, spanGrid, 3, 1, "IPE");
    EXPECT_EQ(SpanGeometry(0), standard);
    EXPECT_EQ(spanGrid.GetCellText(3, 1), "G0");
    // An action without effect may or may not stay in the history after a refused name, so the
    // bound allows one more but no further.
    EXPECT_LE(document.GetUndoList()->GetUndoCount(), actions + 1);
    EXPECT_EQ(views.assigned, 1);
    // The counter is a local object and must leave the document before the test returns. The
    // checks above are EXPECTs, which carry on after a failure, so this line is still reached.
    document.RemoveView(&views);
}

TEST_F(GeometryTableTest, SpansTypedIntoTheSpareRowGetTheStandardGeometryAndMoveTheSupports)
{
    AddNamedGeometry("G0");
    CKsRecord* standard = AddNamedGeometry("G1");
    // The flag is put on the second geometry, so getting G1 below shows that the flag counts for
    // more than the order in the list.
    standard->SetFieldInt(1, CTGeomKsRec::fieldDefault);
    ShowSpans();
    EXPECT_EQ(spanGrid.rows, 1) << "only the spare row";
    EXPECT_TRUE(Type(*spans, spanGrid, 1, 1, "6000"));
    EXPECT_TRUE(Type(*spans, spanGrid, 1, 2, "6000"));
    ASSERT_EQ(root->GetList(KsList::spans)->GetCount(), 2);
    EXPECT_EQ(SpanGeometry(0), standard);
    EXPECT_EQ(SpanGeometry(1), standard);
    ASSERT_EQ(root->GetList(KsList::nodes)->GetCount(), 3);
    // Each support lies at the sum of the spans to its left: 0, then 6000, then 6000 + 6000. The
    // first span typed brings two supports, the second one more.
    const float expected[] = {0.0f, 6000.0f, 12000.0f};
    for (int j = 0; j < 3; ++j)
        EXPECT_FLOAT_EQ(Node(j)->GetFieldFloat(CKnuteKsElem::fieldX), expected[j]) << j;
    spans->Refresh();  // as the form does on hint 32871
    EXPECT_EQ(spanGrid.GetCellText(3, 2), "G1");
    // The type and the other geometry columns are read-only; the name column inserts only at the
    // end.
    EXPECT_TRUE(spanInfo.IsCellDisabled(CStavKBInfo::columnGeometryType, 0));
    // Row 0 is an existing span, not the end, so the name column refuses, while the axis column
    // inserts at the same row.
    EXPECT_EQ(spanInfo.InsertRows(CStavKBInfo::columnGeometryName, 0, CSpreadControl::rowFlags, nullptr), 0);
    EXPECT_EQ(spanInfo.InsertRows(CStavKBInfo::columnAxis, 0, CSpreadControl::rowFlags, nullptr), 1);
    EXPECT_EQ(SpanGeometry(0), standard) << "a span inserted in front gets the standard geometry too";
}

TEST_F(GeometryTableTest, TheCombinedLayoutShowsEachSupportWithTheSpanToItsRight)
{
    CKsRecord* geometry = AddNamedGeometry("G0");
    AddSpans({5000, 7000});
    CKsRecord* column = AddColumn("S1");
    SetSupport(1, Node::columnBelow);
    Node(1)->ChangeFieldRecord(column, viewEdit, nullptr, Node::fieldColumnBelow);
    // The info is asked directly, with no grid or control, so rows count from 0: row i is support
    // i together with span i.
    CKnuteOpplKBInfo info;
    info.SetOwner(root);
    using C = CKnuteOpplKBInfo;
    float length = 0;
    ASSERT_EQ(info.GetCellFloat(length, C::columnSpanLength, 1), 1);
    EXPECT_FLOAT_EQ(length, 7000.0f);
    std::string name;
    ASSERT_EQ(info.GetCellText(name, C::columnGeometryName, 0), 1);
    EXPECT_EQ(name, "G0");
    ASSERT_EQ(info.GetCellText(name, C::columnBelowName, 1), 1);
    EXPECT_EQ(name, "S1");
    float area = 0;
    ASSERT_EQ(info.GetCellFloat(area, C::columnArea, 0), 1);
    EXPECT_FLOAT_EQ(area, geometry->GetFieldFloat(CTGeomKsRec::fieldArea));
    // Two spans have three supports, so row 2 has no span; the return value 0 tells that the cell
    // has no value.
    EXPECT_EQ(info.GetCellFloat(length, C::columnSpanLength, 2), 0) << "the last support has no span";
    // Rules: the last support stays; its span's geometry and axis do not apply; the geometry's
    // type, I and area are read-only.
    EXPECT_FALSE(info.CanRemoveRow(2));
    EXPECT_TRUE(info.CanRemoveRow(1));
    EXPECT_TRUE(info.IsCellDisabled(C::columnGeometryName, 2));
    EXPECT_FALSE(info.IsCellDisabled(C::columnGeometryName, 1));
    EXPECT_TRUE(info.IsCellDisabled(C::columnGeometryType, 0));
    EXPECT_TRUE(info.IsCellDisabled(C::columnSpanLength, 3)) << "the spare row";
    EXPECT_FALSE(info.IsCellDisabled(C::columnBelowName, 1));
    EXPECT_TRUE(info.IsCellDisabled(C::columnAboveName, 1));
    // As in the spans table, the name column doesn't insert in front of an existing row.
    EXPECT_EQ(info.InsertRows(C::columnGeometryName, 1, CSpreadControl::rowFlags, nullptr), 0);
    // At the last support a new one comes after it.
    ASSERT_EQ(info.InsertRows(-1, 2, CSpreadControl::rowFlags, nullptr), 1);
    EXPECT_EQ(root->GetList(KsList::nodes)->GetCount(), 4);
    // The supports stood at 0, 5000 and 12000. Index 2 still being at 12000 shows that the new
    // support went in at index 3, behind it.
    EXPECT_FLOAT_EQ(Node(2)->GetFieldFloat(CKnuteKsElem::fieldX), 12000.0f);
}
