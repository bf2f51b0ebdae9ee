// What the continuous beam's reports register with the print file: titles, levels and flags,
// group lines and table columns with their texts in print order, the records, rows and result
// records they bind, and which spans print at all.

#include "BeamFixture.h"
#include "Administrators.h"
#include "ColumnLayouts.h"
#include "EnkLastKsRec.h"
#include "GenMatKBRec.h"
#include "KnuteOpplKBList.h"
#include "KombKBRec.h"
#include "KombinasjonerKBList.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsPrintRecorder.h"
#include "KsStringTable.h"
#include "KsTverrElem.h"
#include "LastKBRec.h"
#include "LasterKBList.h"
#include "PrintChoiceRecords.h"
#include "SoylOpplKsElem.h"
#include "SoyleGeomKBList.h"
#include "StatBjelkKsRec.h"
#include "StavAvsVariabRec.h"
#include "StavKBList.h"
#include "StavKsElem.h"
#include "TGeomKsRec.h"
#include "TverrGeomKBList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using Recorder = KsPrintRecorder;

// One expected column: the record field and the texts of explanation, header rows 1 and 2.
struct Col {
    // Compared with the id inside Column::field. The ids need not rise in print order: in
    // spanForcesVertical field 4 is printed before field 3, so the position in the vector is what
    // fixes the order.
    int field;
    const char* explanation;
    const char* header1;
    const char* header2;
};

// Id 0 stands for no text and gives an empty string. An expected "" therefore matches both id 0
// and an id whose text comes back blank, which is why the callers also ask KsStringTable::Has
// about the ids that are not 0.
std::string Text(int id)
{
    return id ? KsStringTable::Load(id) : std::string();
}

// Compares a written table with the expected columns pairwise, by position, so a column that moved
// fails just as a wrong text does. Texts are compared rather than ids, so an id may be renumbered
// as long as it still loads the same words.
void ExpectColumns(const Recorder::Table& table, const std::vector<Col>& expected)
{
    // The loop indexes both vectors with one counter, so unequal sizes have to stop here.
    // ASSERT_EQ returns from this helper alone: the calling test goes on with its next statement
    // after the failure is recorded.
    ASSERT_EQ(table.columns.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Adds the column's position to each failure message in this round; without it a mismatch
        // in a long table would show two texts and not say where.
        SCOPED_TRACE("column " + std::to_string(i));
        const Recorder::Column& c = table.columns[i];
        EXPECT_EQ(c.field.id, expected[i].field);
        EXPECT_EQ(Text(c.explanation), expected[i].explanation);
        EXPECT_EQ(Text(c.header1), expected[i].header1);
        EXPECT_EQ(Text(c.header2), expected[i].header2);
        // A column given by id must find its text: an id missing from the table prints blank.
        for (int id : {c.explanation, c.header1, c.header2}) {
            // 0 means that the column has no text in this place, and there is nothing to look up.
            if (id) {
                EXPECT_TRUE(KsStringTable::Has(id)) << id;
            }
        }
    }
}

// One expected group line: the layout's column and the texts of label, symbol and unit.
struct Ln {
    // Compared directly with Line::field, a plain int, where a table column wraps its id in a
    // field object.
    int field;
    const char* label;
    const char* symbol;
    const char* unit;
};

// The counterpart of ExpectColumns for groups, with the same rules: equal counts first, then line
// by line in print order. Besides the three compared texts it checks the text base.
void ExpectLines(const Recorder::Group& group, const std::vector<Ln>& expected)
{
    ASSERT_EQ(group.lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        const Recorder::Line& l = group.lines[i];
        EXPECT_EQ(l.field, expected[i].field);
        EXPECT_EQ(Text(l.label), expected[i].label);
        EXPECT_EQ(Text(l.symbol), expected[i].symbol);
        EXPECT_EQ(Text(l.unit), expected[i].unit);
        // The text base is looked up here but has no expected text in Ln. This proves that the
        // first text of a value list exists; the texts at base plus value have to be checked by
        // the test that knows the values, as the column geometry test does for its four kinds.
        for (int id : {l.label, l.symbol, l.unit, l.textBase}) {
            if (id) {
                EXPECT_TRUE(KsStringTable::Has(id)) << id;
            }
        }
    }
}

// The first vector is taken by value and extended, so the shared expectations passed in stay
// unchanged and can be used again in the next round of a loop. Calls can be nested to put several
// parts in print order.
template <class T>
std::vector<T> Concat(std::vector<T> a, const std::vector<T>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Gives the report tests the two lists whose reports they call, taken from the root that the base
// fixture provides, and helpers that add records to the root's lists. The reports read these same
// lists, so what a test appends before printing is what gets printed.
class BeamReportTest : public BeamTest {
protected:
    void SetUp() override
    {
        // Has to come first: the lines below read root, which belongs to the base fixture.
        BeamTest::SetUp();
        // GetList returns the general list type, while the print methods belong to the derived
        // lists. The cast yields null if the root holds another class under this id, and the
        // assertions below catch that.
        spans = dynamic_cast<CStavKBList*>(root->GetList(KsList::spans));
        nodes = dynamic_cast<CKnuteOpplKBList*>(root->GetList(KsList::nodes));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use spans
        // and nodes without checking them again.
        ASSERT_NE(spans, nullptr);
        ASSERT_NE(nodes, nullptr);
    }
    // Appends a combination to the root's list and returns it for use as an argument or as the
    // expected binding. The type is one of the KsCalcType values; the combination list's report
    // turns it into the word in parentheses after the name.
    CKombKBRec* AddCombination(const std::string& name, int type)
    {
        CKsRecordList* list = root->GetList(KsList::combinations);
        // With a null argument the list makes the new record itself. AddTail returns a position,
        // and GetAt turns that into the record, which is then cast to the class the caller needs.
        auto* combination = dynamic_cast<CKombKBRec*>(CKsRecordList::GetAt(list->AddTail(nullptr)));
        combination->SetFieldString(name, CKombKsRec::fieldName);
        combination->SetFieldInt(type, CKombKsRec::fieldType);
        return combination;
    }

    // Works like AddCombination for any list of the root, but sets no fields. Record must match
    // the class that the list creates for a null argument, or the cast gives null.
    template <class Record>
    Record* Append(int listId)
    {
        return dynamic_cast<Record*>(CKsRecordList::GetAt(root->GetList(listId)->AddTail(nullptr)));
    }

    CStavKBList* spans = nullptr;
    CKnuteOpplKBList* nodes = nullptr;
};

// The vertical part of the span force table in print order. It runs from the field moment to the
// left end, the right end and the normal force, with shear before moment at both ends, so fields
// 4, 3 and 6, 5 look swapped but are meant as they stand.
const std::vector<Col> spanForcesVertical = {
    {1, "Avstand fra venstre opplegg til maksimalt feltmoment", "x", "mm"},
    {2, "Maksimalt feltmoment", "Mf", "kNm"},
    {4, "Maksimal skjærkraft i venstre ende av feltet", "Vv", "kN"},
    {3, "Maksimalt moment i venstre ende av feltet", "Mv", "kNm"},
    {6, "Maksimal skjærkraft i høyre ende av feltet", "Vh", "kN"},
    {5, "Maksimalt moment i høyre ende av feltet", "Mh", "kNm"},
    {7, "2 stjerner hvis minste moment ikke er i kant opplegg", "", ""},
    {8, "Maksimal normalkraft i feltet", "N", "kN"},
};
// Follows the vertical columns when both planes are printed, giving 8 + 6 = 14 columns. Like
// fields 4 and 3 above, 14 comes before 13 because the maximum is printed first.
const std::vector<Col> spanForcesHorizontal = {
    {9, "Avstand fra venstre opplegg til maksimalt feltmoment", "x", "mm"},
    {10, "Maksimalt horisontalt moment", "Mz+", "kNm"},
    {11, "Avstand fra venstre opplegg til minste moment", "x0", "mm"},
    {12, "Minimalt horisontalt moment", "Mz-", "kNm"},
    {14, "Maksimal horisontal skjærkraft", "Vy+", "kN"},
    {13, "Minimal horisontal skjærkraft", "Vy-", "kN"},
};
}

// The recorder stands in for the print file: what it keeps is what the report tests read.
TEST(PrintRecorderTest, ColumnsGoToTheirTableAndWrittenTablesAreForgotten)
{
    Recorder file;
    const int a = file.AddTable({}, 0, 0, 0, 0, 0, 0);
    const int b = file.AddTable({}, 0, 0, 0, 0, 0, 0);
    // The later table gets its column first. A recorder that ignored the table number and used the
    // newest or the first table would put at least one of the two columns in the wrong place.
    file.AddTableColumn(b, 5, 0, 0, 0);
    file.AddTableColumn(a, 3, 0, 0, 0);
    file.AddTableColumn(99, 7, 0, 0, 0);  // no such table: nothing
    file.WriteTables();
    // Writing moves the tables out of the pending set; they are read from WrittenTables from here
    // on.
    EXPECT_TRUE(file.Pending().empty());
    const auto tables = file.WrittenTables();
    // The unknown number 99 has not created a third table. The checks below also show that the
    // order is that of AddTable, a before b, although b got its column first.
    ASSERT_EQ(tables.size(), 2u);
    ASSERT_EQ(tables[0].columns.size(), 1u);
    EXPECT_EQ(tables[0].columns[0].field.id, 3);
    ASSERT_EQ(tables[1].columns.size(), 1u);
    EXPECT_EQ(tables[1].columns[0].field.id, 5);
    // With nothing pending, a second write must not repeat the two tables already written.
    file.WriteTables();
    EXPECT_EQ(file.WrittenTables().size(), 2u);
}

TEST(PrintRecorderTest, LinesGoToTheirGroupAndWrittenGroupsAreForgotten)
{
    Recorder file;
    const int a = file.AddGroup({}, 7, 0, 0, 0, 0, 0, 0);
    const int b = file.AddGroup({}, 8, 1, 0, 0, 0, 0, KsGroupFlag::numberedTitle);
    EXPECT_NE(a, b);
    // The additions alternate b, a, b. Group b must end up with fields 2 and 3 in the order they
    // were added, without the line for a that came between them.
    file.AddGroupColumn(b, 2, 0, 0, 0);
    file.AddGroupColumn(a, 1, 0, 0, 0);
    file.AddGroupColumn(b, 3, 0, 0, 0);
    file.AddGroupColumn(99, 4, 0, 0, 0);  // no such group: nothing
    file.WriteGroups();
    EXPECT_TRUE(file.PendingGroups().empty());
    // Both groups go out in one WriteGroups call and make one entry of kind groups, not one entry
    // for each group. The report tests rely on this when they count entries.
    ASSERT_EQ(file.Entries().size(), 1u);
    EXPECT_EQ(file.Entries()[0].kind, Recorder::Kind::groups);
    const auto groups = file.WrittenGroups();
    ASSERT_EQ(groups.size(), 2u);
    ASSERT_EQ(groups[0].lines.size(), 1u);
    EXPECT_EQ(groups[0].lines[0].field, 1);
    ASSERT_EQ(groups[1].lines.size(), 2u);
    EXPECT_EQ(groups[1].lines[0].field, 2);
    EXPECT_EQ(groups[1].lines[1].field, 3);
    // As with tables, an empty second write leaves the written groups at two.
    file.WriteGroups();
    EXPECT_EQ(file.WrittenGroups().size(), 2u);
}

TEST_F(BeamReportTest, SpanForcesTitleLevelAndRecordFollowTheIndex)
{
    // The same combination is passed in all three rows. For index 0 and 1 it must not affect the
    // binding, which is by index; with -1 it is what the binding has to carry.
    CKombKBRec* combination = AddCombination("K1", KsCalcType::ultimate);
    struct Row {
        const char* name;
        // Chooses the report: 0 for the ultimate envelope, 1 for the serviceability envelope and a
        // negative value for the one combination passed along.
        int index;
        int title;
        const char* text;
        // The two envelopes stand at level 0, while the table for one combination sits one level
        // down, at 1.
        int level;
        KsRowRecord selection;
    };
    const Row rows[] = {
        {"ultimate envelope", 0, 1400, "Sammendrag av snittkrefter fra alle bruddkombinasjoner", 0,
         KsRowRecord::byIndex},
        {"serviceability envelope", 1, 1401, "Sammendrag av snittkrefter fra alle brukskombinasjoner", 0,
         KsRowRecord::byIndex},
        {"one combination", -1, 1622, "Sammendrag snittkrefter", 1, KsRowRecord::byCombination},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Recorder file;
        // Passed by reference and cleared by the print call, so it is declared inside the loop and
        // each row starts with a table that explains its columns.
        bool explanations = true;
        spans->PrintSpanForces(file, combination, row.index, false, explanations);
        const auto tables = file.WrittenTables();
        ASSERT_EQ(tables.size(), 1u);
        const auto& t = tables[0];
        EXPECT_EQ(t.title, row.title);
        EXPECT_EQ(Text(t.title), row.text);
        EXPECT_EQ(t.level, row.level);
        EXPECT_EQ(t.rowNumberHeader, 1422);
        EXPECT_EQ(Text(t.rowNumberHeader), "Felt");
        EXPECT_EQ(t.binding.owner, root);
        EXPECT_EQ(t.binding.rowList, KsList::spans);
        EXPECT_EQ(t.binding.recordList, KsList::spanForces);
        EXPECT_EQ(t.binding.selection, row.selection);
        // Just the part of the binding that the selection uses is compared: the combination when
        // selecting by combination, the index otherwise. The other part is left open, so the
        // report is free in what it puts there.
        if (row.selection == KsRowRecord::byCombination) {
            EXPECT_EQ(t.binding.combination, combination);
        } else {
            EXPECT_EQ(t.binding.index, row.index);
        }
    }
}

// Flags 3 (numbered title, row numbers) while the explanations flag is set, 7 after: the first
// table of a report explains its columns and clears the flag for all the others, whichever
// report prints next.
TEST_F(BeamReportTest, OnlyTheFirstResultTableOfAReportExplainsItsColumns)
{
    AppendSpan(4000);
    CKombKBRec* combination = AddCombination("K1", KsCalcType::characteristic);
    Recorder file;
    bool explanations = true;
    // Index 0, then 1, then -1, then displacements: the calls go through two lists and three print
    // methods that share one flag, which shows that the flag carries over from report to report.
    spans->PrintSpanForces(file, combination, 0, false, explanations);
    EXPECT_FALSE(explanations);
    spans->PrintSpanForces(file, combination, 1, false, explanations);
    nodes->PrintSupportForces(file, combination, -1, false, explanations);
    spans->PrintSpanDisplacements(file, false, explanations, combination);
    const auto tables = file.WrittenTables();
    ASSERT_EQ(tables.size(), 4u);
    // 3 is 1 for the numbered title plus 2 for the row numbers. The later tables add 4, which
    // switches the explanations off: 3 + 4 = 7.
    EXPECT_EQ(tables[0].flags, 3u);
    for (std::size_t i = 1; i < tables.size(); ++i)
        EXPECT_EQ(tables[i].flags, 7u) << i;

    Recorder second;
    // A second report starts with its own flag. The lists are the same objects as before, so this
    // shows that they do not remember having explained their columns; the caller's flag decides.
    bool fresh = true;
    nodes->PrintSupportForces(second, combination, 0, false, fresh);
    EXPECT_EQ(second.WrittenTables().at(0).flags, 3u);
    EXPECT_FALSE(fresh);
}

TEST_F(BeamReportTest, SpanForceColumnsInPrintOrderWithAndWithoutTheHorizontalPlane)
{
    for (bool bothPlanes : {false, true}) {
        SCOPED_TRACE(bothPlanes ? "both planes" : "vertical plane");
        Recorder file;
        bool explanations = true;
        // No combination is needed here, since index 0 selects by index.
        spans->PrintSpanForces(file, nullptr, 0, bothPlanes, explanations);
        // A fresh recorder is used in each round, so table 0 is the one just printed. at() throws
        // if nothing was printed, which fails the test instead of reading past the end.
        ExpectColumns(file.WrittenTables().at(0),
                      bothPlanes ? Concat(spanForcesVertical, spanForcesHorizontal) : spanForcesVertical);
    }
}

TEST_F(BeamReportTest, SupportForcesOfACombinationOrOfTheExtremes)
{
    CKombKBRec* combination = AddCombination("K1", KsCalcType::ultimate);
    struct Row {
        const char* name;
        int index;
        const char* title;
        int recordList;
        bool bothPlanes;
        std::vector<Col> columns;
    };
    const std::vector<Col> vertical = {
        {1, "Minimalt vertikalt oppleggsmoment", "Mv-", "kNm"},
        {2, "Maksimalt vertikalt oppleggsmoment", "Mv+", "kNm"},
        {3, "Maksimal vertikal oppleggskraft", "Nv+", "kN"},
        {4, "Minimal vertikal oppleggskraft", "Nv-", "kN"},
    };
    // The forces along the beam are printed with either choice of planes, so they are kept apart
    // from the vertical columns and joined to them in both expectations.
    const std::vector<Col> along = {
        {7, "Maksimal oppleggskraft langs bjelken", "Nx+", "kN"},
        {8, "Minimal oppleggskraft langs bjelken", "Nx-", "kN"},
    };
    // The horizontal columns are not simply appended, as they are for the span forces. The moments
    // 5 and 6 go before the forces along the beam, and the forces 10 and 9 after them: 4 + 2 + 2 +
    // 2 = 10 columns, against 4 + 2 = 6 for the vertical plane.
    const std::vector<Col> both = Concat(
        Concat(Concat(vertical, {{5, "Maksimalt horisontalt oppleggsmoment", "Mh+", "kNm"},
                                 {6, "Minimalt horisontalt oppleggsmoment", "Mh-", "kNm"}}),
               along),
        {{10, "Maksimal horisontal oppleggskraft", "Nh+", "kN"}, {9, "Minimal horisontal oppleggskraft", "Nh-", "kN"}});
    // Both envelopes read the extremes records and differ in their index, while a single
    // combination reads a record list of its own. The rows mix this choice with the choice of
    // planes.
    const Row rows[] = {
        {"ultimate extremes, vertical plane", 0, "Ekstremverdier fra alle bruddkombinasjoner",
         KsList::supportExtremes, false, Concat(vertical, along)},
        {"serviceability extremes, both planes", 1, "Ekstremverdier fra alle brukskombinasjoner",
         KsList::supportExtremes, true, both},
        {"one combination, both planes", -1, "Oppleggskrefter", KsList::supportCombination, true, both},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Recorder file;
        bool explanations = false;
        nodes->PrintSupportForces(file, combination, row.index, row.bothPlanes, explanations);
        // The table is copied, so t stays valid whatever the accessor returns and however long
        // that lives.
        const auto t = file.WrittenTables().at(0);
        EXPECT_EQ(Text(t.title), row.title);
        EXPECT_EQ(t.level, 1);
        EXPECT_EQ(Text(t.rowNumberHeader), "Oppl");
        EXPECT_EQ(t.binding.rowList, KsList::nodes);
        EXPECT_EQ(t.binding.recordList, row.recordList);
        // The sign of the index alone makes the choice: -1 binds by combination, 0 and 1 by index.
        EXPECT_EQ(t.binding.selection, row.index < 0 ? KsRowRecord::byCombination : KsRowRecord::byIndex);
        ExpectColumns(t, row.columns);
    }
}

TEST_F(BeamReportTest, SpanDisplacementsOfACombinationOrOfAllServiceabilityCombinations)
{
    CKombKBRec* combination = AddCombination("K1", KsCalcType::frequent);
    const std::vector<Col> vertical = {
        {2, "Vertikal forskyvning fra permanente laster", "fvg", "mm"},
        {3, "Maksimal vertikal forskyvning", "fvmax", "mm"},
        {1, "Minimal vertikal forskyvning", "fvmin", "mm"},
    };
    const std::vector<Col> horizontal = {
        {5, "Horisontal forskyvning fra permanente laster", "fhg", "mm"},
        {4, "Maksimal horisontal forskyvning", "fhmax", "mm"},
        {6, "Minimal horisontal forskyvning", "fhmin", "mm"},
    };
    {
        SCOPED_TRACE("one combination, vertical plane");
        Recorder file;
        bool explanations = true;
        // This report takes no index. The combination pointer makes the choice: a record gives the
        // table for that combination, null the table for all the serviceability combinations.
        spans->PrintSpanDisplacements(file, false, explanations, combination);
        const auto t = file.WrittenTables().at(0);
        EXPECT_EQ(t.title, 1614);
        EXPECT_EQ(Text(t.title), "Forskyvninger");
        EXPECT_EQ(t.level, 1);
        EXPECT_EQ(t.rowNumberHeader, 1370);
        EXPECT_EQ(t.binding.recordList, KsList::spanDisplacement);
        EXPECT_EQ(t.binding.selection, KsRowRecord::byCombination);
        EXPECT_EQ(t.binding.combination, combination);
        ExpectColumns(t, vertical);
    }
    {
        SCOPED_TRACE("all serviceability combinations, both planes");
        Recorder file;
        bool explanations = true;
        // The null combination selects the summary. Its records are bound at index 0, although
        // index 1 means serviceability in the force reports, so the two numberings must not be
        // mixed.
        spans->PrintSpanDisplacements(file, true, explanations, nullptr);
        const auto t = file.WrittenTables().at(0);
        EXPECT_EQ(t.title, 1364);
        EXPECT_EQ(Text(t.title), "Forskyvninger fra alle bruksgrensekombinasjoner");
        EXPECT_EQ(t.level, 0);
        EXPECT_EQ(t.binding.selection, KsRowRecord::byIndex);
        EXPECT_EQ(t.binding.index, 0);
        ExpectColumns(t, Concat(vertical, horizontal));
    }
}

// Three spans, the second not chosen: the heading comes once, before the first printed span;
// each printed span gets its number and one table; the second prints nothing.
TEST_F(BeamReportTest, SectionForcesPrintOnlyTheChosenSpansAfterOneHeading)
{
    for (float length : {4000.0f, 5000.0f, 3000.0f})
        AppendSpan(length);
    CKombKBRec* combination = AddCombination("K1", KsCalcType::ultimate);
    // Builds one choice record for each span to be covered, in span order. A choice belongs to the
    // span at the same position, so {1, 0, 1} picks the first and third spans. The list is
    // returned in a unique_ptr and handed to the report as a plain pointer, so it stays with the
    // test while printing.
    auto selectionOf = [](std::vector<int> chosen) {
        auto list = std::make_unique<CKsRecordList>();
        list->SetOwned(true);
        for (int c : chosen) {
            auto* choice = new CFeltValgRec;
            list->AddTail(choice);
            choice->SetFieldBool(c, CFeltValgRec::fieldPrintSections);
        }
        return list;
    };

    struct Row {
        const char* name;
        // Has the same meaning as for the span forces: -1 for the one combination, 0 for the
        // ultimate and 1 for the serviceability extremes.
        int index;
        int heading;  // 0: none
        int level;
        int recordList;
    };
    const Row rows[] = {
        {"one combination", -1, 1626, 1, KsList::sectionCombination},
        {"ultimate extremes", 0, 1461, 0, KsList::sectionExtremes},
        {"serviceability extremes", 1, 1462, 0, KsList::sectionExtremes},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The selection, the recorder and the flag are made anew for each row, so no row depends
        // on what an earlier one printed or cleared.
        auto selection = selectionOf({1, 0, 1});
        Recorder file;
        bool explanations = true;
        spans->PrintSectionForces(file, combination, row.index, selection.get(), false, explanations);
        EXPECT_FALSE(explanations);
        const auto& e = file.Entries();
        // The heading and its line feed make 2 entries, and each of the two printed spans adds 3,
        // from its number line to its table: 2 + 2 * 3 = 8. An entry for the span that was not
        // chosen would change the count, so the fixed positions below may be used after this.
        ASSERT_EQ(e.size(), 8u);
        EXPECT_EQ(e[0].kind, Recorder::Kind::heading);
        EXPECT_EQ(e[0].textId, row.heading);
        EXPECT_EQ(e[0].level, row.level);
        EXPECT_EQ(e[1].kind, Recorder::Kind::newLines);
        EXPECT_EQ(e[2].kind, Recorder::Kind::line);
        EXPECT_EQ(e[2].text, "Feltnummer: 1");
        EXPECT_EQ(e[4].kind, Recorder::Kind::tables);
        // The number is the span's place in the beam, counted from 1, not a count of printed
        // spans. The second one printed is therefore number 3.
        EXPECT_EQ(e[5].text, "Feltnummer: 3");
        EXPECT_EQ(e[7].kind, Recorder::Kind::tables);
        const auto tables = file.WrittenTables();
        ASSERT_EQ(tables.size(), 2u);
        // Section tables are owned by the span itself and not by the root, since each span has its
        // own list of sections. GetSpan counts from 0, so number 3 above is GetSpan(2).
        EXPECT_EQ(tables[0].binding.owner, spans->GetSpan(0));
        EXPECT_EQ(tables[1].binding.owner, spans->GetSpan(2));
        for (const auto& t : tables) {
            // The title stays 0 because the shared heading and the number line already name the
            // table.
            EXPECT_EQ(t.title, 0);
            EXPECT_EQ(t.binding.rowList, KsList::sections);
            EXPECT_EQ(t.binding.recordList, row.recordList);
            if (row.index < 0) {
                EXPECT_EQ(t.binding.selection, KsRowRecord::byCombination);
                EXPECT_EQ(t.binding.combination, combination);
            } else {
                EXPECT_EQ(t.binding.selection, KsRowRecord::byIndex);
                EXPECT_EQ(t.binding.index, row.index);
            }
        }
        // The section table has no numbered title and no row numbers: 0 while it explains,
        // 4 after.
        EXPECT_EQ(tables[0].flags, 0u);
        EXPECT_EQ(tables[1].flags, 4u);
    }

    struct Quiet {
        const char* name;
        std::vector<int> chosen;
    };
    // The second case has an empty selection for three spans: a span without a choice record
    // counts as not chosen, and the report must not read beyond the end of the list.
    const Quiet quiet[] = {{"none chosen", {0, 0, 0}}, {"no choices yet", {}}};
    for (const Quiet& row : quiet) {
        SCOPED_TRACE(row.name);
        auto selection = selectionOf(row.chosen);
        Recorder file;
        bool explanations = true;
        spans->PrintSectionForces(file, combination, 0, selection.get(), false, explanations);
        // Not even the heading may appear, so it can be printed only once a chosen span has been
        // found.
        EXPECT_TRUE(file.Entries().empty());
        // The flag must remain set when nothing was printed. If it were cleared here, the next
        // report would take its columns as explained and the reader would find no explanation at
        // all.
        EXPECT_TRUE(explanations);
    }
}

TEST_F(BeamReportTest, SectionForceColumnsWithAndWithoutTheHorizontalPlane)
{
    AppendSpan(4000);
    const std::vector<Col> vertical = {
        {CKsTverrElem::fieldPosition, "Avstand fra venstre opplegg til aktuelt snitt", "x", ""},
        {3, "Maksimalt vertikalt moment", "My+", "kNm"},
        {2, "Minimalt vertikalt moment", "My-", "kNm"},
        {4, "Maksimal vertikal skjærkraft", "Vz+", "kN"},
        {5, "Minimal vertikal skjærkraft", "Vz-", "kN"},
        {6, "Maksimal normalkraft", "N+", "kN"},
        {7, "Minimal normalkraft", "N-", "kN"},
    };
    const std::vector<Col> horizontal = {
        {8, "Maksimalt horisontalt moment", "Mz+", "kNm"},
        {9, "Minimalt horisontalt moment", "Mz-", "kNm"},
        {11, "Maksimal horisontal skjærkraft", "Vy+", "kN"},
        {10, "Minimal horisontal skjærkraft", "Vy-", "kN"},
    };
    // The sections hang under a span, so they are fetched from the span just appended. This calls
    // the table's own print method directly, without the choice of spans and the heading around
    // it.
    auto* sections = dynamic_cast<CTverrKBList*>(spans->GetSpan(0)->GetList(KsList::sections));
    ASSERT_NE(sections, nullptr);
    for (bool bothPlanes : {false, true}) {
        SCOPED_TRACE(bothPlanes ? "both planes: 11 columns" : "vertical plane: 7 columns");
        Recorder file;
        bool first = true;
        sections->PrintSectionForces(file, nullptr, 0, 0, bothPlanes, first);
        const auto t = file.WrittenTables().at(0);
        ExpectColumns(t, bothPlanes ? Concat(vertical, horizontal) : vertical);
        // The position is the section's own; the forces are its extremes record's.
        EXPECT_TRUE(t.columns[0].field.ofRow);
        for (std::size_t i = 1; i < t.columns.size(); ++i)
            EXPECT_FALSE(t.columns[i].field.ofRow) << i;
    }
}

TEST_F(BeamReportTest, MainGeometryTableLeavesTheSupportWidthOutOnTheBeam)
{
    AppendSpan(6000);
    // The field ids run from 0 to 11 without 5 and 6, the two support columns that apply when
    // widths are asked for. The remaining ids keep their values when those two are left out.
    const std::vector<Col> beam = {
        {0, "Spennvidde", "L", "mm"},
        {1, "Oppleggstype", "Oppl.type", ""},
        {2, "Frihetsgrader", "FxFzFyRxRzRy", ""},
        {3, "Identifikasjon på søyletype under", "idU", ""},
        {4, "Identifikasjon på søyletype over", "idO", ""},
        {7, "Tverrsnittstype", "Ttype", ""},
        {8, "Identifikasjon som henviser til tverrsnittsdata", "id", ""},
        {9, "Avstand til akse", "S", "mm"},
        {10, "Treghetsmoment ved bøying i vertikalplanet", "Iy", "mm4"},
        {11, "Tverrsnittsareal", "A", "mm2"},
    };
    std::vector<Col> withWidths = beam;
    // Index 5 is the place of field 7 in the shorter table, so the new pair lands between fields 4
    // and 7 and the ids then run from 0 to 11 without a gap.
    withWidths.insert(withWidths.begin() + 5,
                      {{5, "Oppleggsbredde", "Xb", "mm"}, {6, "Avvik fra senter opplegg", "Avvik", "mm"}});
    for (bool widths : {false, true}) {
        SCOPED_TRACE(widths ? "support widths apply" : "continuous beam");
        Recorder file;
        nodes->PrintMainGeometry(file, widths);
        const auto t = file.WrittenTables().at(0);
        EXPECT_EQ(t.title, 1025);
        EXPECT_EQ(Text(t.title), "Hovedgeometri");
        EXPECT_EQ(t.level, 1);
        EXPECT_EQ(t.flags, 3u);
        EXPECT_EQ(t.rowNumberHeader, 1034);
        EXPECT_EQ(Text(t.rowNumberHeader), "Felt");
        // The rows are the nodes, although the row number's header says "Felt". The main geometry
        // selection serves columns about both the support and the span.
        EXPECT_EQ(t.binding.rowList, KsList::nodes);
        EXPECT_EQ(t.binding.selection, KsRowRecord::mainGeometry);
        ExpectColumns(t, widths ? withWidths : beam);
        // The support type lies before the inserted pair and keeps index 1. The section type lies
        // behind it and moves from 5 to 7, hence the conditional index below.
        EXPECT_EQ(t.columns[1].textBase, 1043);
        EXPECT_EQ(Text(t.columns[1].textBase), "Utkrager");
        EXPECT_EQ(t.columns[widths ? 7 : 5].textBase, 1900);
        EXPECT_EQ(Text(t.columns[widths ? 7 : 5].textBase), "Generell");
    }
}

// Segments only print where the span has more than the main geometry shows: two segments, or a
// hinge at the end of its only one.
TEST_F(BeamReportTest, SegmentTablesForSpansWithSeveralSegmentsOrAHinge)
{
    // Four spans give one for each case: an unchanged one that must not print, one with two
    // segments, one with a hinge and one with a horizontal hinge.
    for (int i = 0; i < 4; ++i)
        AppendSpan(4000);
    auto segmentsOf = [&](int i) { return spans->GetSpan(i)->GetList(KsList::segments); };
    // The cases below depend on a new span starting with exactly one segment. With two from the
    // start, the unchanged span would print as well, and the hinge cases would prove nothing.
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(segmentsOf(i)->GetCount(), 1) << i;
    segmentsOf(1)->AddTail(nullptr);
    segmentsOf(2)->GetRecord(0)->SetFieldBool(1, CStavAvsVariabRec::fieldHinge);
    // The horizontal hinge has a field of its own, and it has to be enough by itself to make the
    // span print.
    segmentsOf(3)->GetRecord(0)->SetFieldBool(1, CStavAvsVariabRec::fieldHorizontalHinge);

    Recorder file;
    spans->PrintSegmentTables(file);
    std::vector<std::string> headings;
    for (const auto& e : file.Entries())
        if (e.kind == Recorder::Kind::line)
            headings.push_back(e.text);
    // The numbers count from 1 and keep the spans' places, so the first heading is number 2;
    // number 1 is missing because its single segment has no hinge.
    EXPECT_EQ(headings, (std::vector<std::string>{"Feltnummer: 2", "Feltnummer: 3", "Feltnummer: 4"}));
    const auto tables = file.WrittenTables();
    ASSERT_EQ(tables.size(), 3u);
    for (std::size_t i = 0; i < tables.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& t = tables[i];
        // The first span has no table, so table i belongs to the span with index i + 1.
        EXPECT_EQ(t.binding.owner, spans->GetSpan(static_cast<int>(i) + 1));
        EXPECT_EQ(t.binding.rowList, KsList::segments);
        EXPECT_EQ(t.title, 0);
        // 2 is the row number flag alone. There is no numbered title to go with it, and the title
        // is 0.
        EXPECT_EQ(t.flags, 2u);
        EXPECT_EQ(t.rowNumberHeader, 1243);
        EXPECT_EQ(Text(t.rowNumberHeader), "Avsnitt");
        ExpectColumns(t, {
                             {CStavAvsVariabRec::fieldX1, "Startpunkt for dette avsnitt", "x1", "mm"},
                             {CStavAvsVariabRec::fieldX2, "Sluttpunkt for dette avsnitt", "x2", "mm"},
                             {CStavAvsVariabRec::fieldGeometry, "Geometri for avsnittet", "id G", ""},
                             {CStavAvsVariabRec::fieldHinge, "Ledd i endepunktet", "Ledd", ""},
                             {CStavAvsVariabRec::fieldHorizontalHinge, "Horisontalledd i endepunktet", "HLedd", ""},
                         });
    }
}

TEST_F(BeamReportTest, LoadCasePrintsItsNameAndItsLoadsSortedBySpanKindAndPosition)
{
    CStavKsElem* first = AppendSpan(4000);
    CStavKsElem* second = AppendSpan(5000);
    CKsRecordList* loadCases = root->GetList(KsList::loadCases);
    auto* loadCase = dynamic_cast<CLastKBRec*>(CKsRecordList::GetAt(loadCases->AddTail(nullptr)));
    loadCase->SetFieldString("Snø", CLastKsRec::fieldName);
    CKsRecordList* loads = *loadCase->GetListRef(KsList::singleLoads);
    struct Placed {
        CKsRecord* span;
        int kind;
        float x1;
    };
    // The loads are added out of order in all three sort keys: the second span comes first, a
    // point load stands before the uniform one, and position 3000 stands before 500. A sort that
    // missed one key would leave a visible error.
    const Placed placed[] = {
        {second, CEnkLastKsRec::kindPoint, 1000}, {first, CEnkLastKsRec::kindPoint, 3000},
        {first, CEnkLastKsRec::kindUniform, 0},   {first, CEnkLastKsRec::kindPoint, 500},
    };
    for (const Placed& p : placed) {
        CKsRecord* load =
            CKsRecordList::GetAt(loads->AddTail(loads->CreateListRecord(p.kind, CEnkLastKsRec::fieldKind)));
        // A load refers to its span by record, not by number. The sort has to follow the spans'
        // order in the beam, while the table shows the reference under "Felt".
        load->SetFieldRecord(p.span, CEnkLastKsRec::fieldSpan);
        load->SetFieldFloat(p.x1, CEnkLastKsRec::fieldX1);
    }

    Recorder file;
    // Printing sorts the case's own list and not a copy: the order is read back from loads below
    // and remains changed after the call.
    loadCase->Print(file);

    // The span decides first, then the kind, then the position. The uniform load leads within the
    // first span because of its kind, not its position 0, and the second span's load at 1000 comes
    // after the first span's load at 3000.
    const Placed sorted[] = {
        {first, CEnkLastKsRec::kindUniform, 0},
        {first, CEnkLastKsRec::kindPoint, 500},
        {first, CEnkLastKsRec::kindPoint, 3000},
        {second, CEnkLastKsRec::kindPoint, 1000},
    };
    ASSERT_EQ(loads->GetCount(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        CKsRecord* load = loads->GetRecord(i);
        EXPECT_EQ(load->GetFieldRecord(CEnkLastKsRec::fieldSpan), sorted[i].span);
        EXPECT_EQ(load->GetFieldInt(CEnkLastKsRec::fieldKind), sorted[i].kind);
        EXPECT_FLOAT_EQ(load->GetFieldFloat(CEnkLastKsRec::fieldX1), sorted[i].x1);
    }

    const auto& e = file.Entries();
    // Heading, line feed and one table. All four loads are rows of the one table, whatever their
    // kinds.
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].kind, Recorder::Kind::heading);
    EXPECT_EQ(e[0].text, "Snø");
    EXPECT_EQ(e[0].level, 2);
    EXPECT_EQ(e[1].kind, Recorder::Kind::newLines);
    const auto& t = e[2].tables.at(0);
    EXPECT_EQ(t.title, 0);
    // 1 is the numbered title flag without row numbers, which agrees with the row number header
    // being 0. The "Felt" column gives the span instead.
    EXPECT_EQ(t.flags, 1u);
    EXPECT_EQ(t.rowNumberHeader, 0);
    EXPECT_EQ(t.binding.owner, loadCase);
    EXPECT_EQ(t.binding.rowList, KsList::singleLoads);
    ExpectColumns(t, {
                         {CEnkLastKsRec::fieldSpan, "Feltnummer for lasten", "Felt", ""},
                         {CEnkLastKsRec::fieldKind, "Type last", "Ltype", ""},
                         {CEnkLastKsRec::fieldDirection, "Retning for lasten", "Retn", ""},
                         {CEnkLastKsRec::fieldX1, "Avstand fra venstre ende i felt", "x1", "mm"},
                         {CEnkLastKsRec::fieldValue, "Intensitet (venstre lastkant)", "q1/P/M", "kN/m, kN, kNm"},
                         {CEnkLastKsRec::fieldExtent, "Lastutbredelse", "x2", "mm"},
                         {CEnkLastKsRec::fieldValue2, "Intensitet høyre lastkant", "q2", "kN/m"},
                     });
    // Kind v shows text base + v; direction 1 is "X".
    EXPECT_EQ(Text(t.columns[1].textBase + CEnkLastKsRec::kindUniform), "Jevn last");
    EXPECT_EQ(Text(t.columns[1].textBase + CEnkLastKsRec::kindAxial), "Normalkraft");
    EXPECT_EQ(Text(t.columns[2].textBase + CEnkLastKsRec::directionX), "X");
    EXPECT_EQ(Text(t.columns[2].textBase + CEnkLastKsRec::directionY), "Y");
}

// Every combination prints its heading and its table with the column heads (each table has its
// own column widths), and leaves the print file's setting as it was.
TEST_F(BeamReportTest, EveryCombinationPrintsItsColumnHeads)
{
    AddCombination("Ingen dominerende", KsCalcType::ultimate);
    AddCombination("Tilnærmet permanent", KsCalcType::quasiPermanent);
    auto* list = dynamic_cast<CKombinasjonerKBList*>(root->GetList(KsList::combinations));
    ASSERT_NE(list, nullptr);

    Recorder file;
    list->Print(file);
    // The call returns the previous setting while it stores the new one, so it serves as a read
    // here. True means that the list has put the setting back after printing.
    EXPECT_TRUE(file.SetColumnHeads(true));

    std::vector<std::pair<std::string, int>> headings;
    for (const auto& e : file.Entries())
        if (e.kind == Recorder::Kind::heading)
            headings.emplace_back(e.text, e.level);
    // The list's own heading stands at level 1 and the combinations at level 2. The word in
    // parentheses comes from the type: ultimate gives "Brudd", and quasi-permanent is one of the
    // serviceability types and gives "Bruksgrense".
    const std::vector<std::pair<std::string, int>> expected = {
        {"Lastkombinasjoner", 1},
        {"Ingen dominerende (Brudd)", 2},
        {"Tilnærmet permanent (Bruksgrense)", 2},
    };
    EXPECT_EQ(headings, expected);

    const auto tables = file.WrittenTables();
    // Checked before the two tables are indexed. The heads must be on for both, not just for the
    // first, since the second has column widths of its own.
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_TRUE(tables[0].columnHeads);
    EXPECT_TRUE(tables[1].columnHeads);
    for (const auto& t : tables) {
        EXPECT_EQ(t.binding.rowList, KsList::combinationEntries);
        ExpectColumns(t, {
                             {CEnkKombKsRec::fieldLoadCase, "Navn på lasttilfelle", "LTnavn", ""},
                             {CEnkKombKsRec::fieldKind, "Kombinasjonskriterium for lasttilfellet", "Ltype", ""},
                             {CEnkKombKsRec::fieldGammaMax, "Største lastfaktor for lasttilfellet", "Max gamma", ""},
                             {CEnkKombKsRec::fieldGammaMin, "Minste lastfaktor", "Min gamma", ""},
                             {CEnkKombKsRec::fieldPsi, "Reduksjonsfaktor ved kombinasjon av flere variable laster",
                              "Psi", ""},
                         });
        EXPECT_EQ(Text(t.columns[1].textBase + CEnkKombKsRec::kindVariable), "Variabel total");
    }
}

// The lines name columns of the material layout bound to the root: read through that layout they
// must reach the root's material and its modulus and density.
TEST_F(BeamReportTest, MaterialPrintsOneNumberedGroupOverTheRootsMaterial)
{
    CKsRecordList* materials = root->GetList(KsList::materials);
    // The root may come with a material or without one. One is added only if the list is empty, so
    // that record 0 exists and is the one that the layout is expected to reach.
    if (materials->GetCount() == 0)
        materials->AddTail(nullptr);
    auto* material = dynamic_cast<CGenMatKBRec*>(materials->GetRecord(0));
    ASSERT_NE(material, nullptr);

    Recorder file;
    material->Print(file);
    ASSERT_EQ(file.Entries().size(), 1u);
    const auto groups = file.WrittenGroups();
    ASSERT_EQ(groups.size(), 1u);
    const auto& g = groups[0];
    EXPECT_EQ(g.title, 1000);
    EXPECT_EQ(Text(g.title), "Materialdata");
    EXPECT_EQ(g.level, 0);
    EXPECT_EQ(g.flags, 1u);
    // The group is bound to the root and not to the material that was printed. The source tells
    // the reader to go through the material layout, which finds the material from the root, so the
    // line fields 0 and 1 are layout columns and not field ids of the record.
    EXPECT_EQ(g.binding.record, root);
    EXPECT_EQ(g.binding.source, KsGroupSource::material);
    ExpectLines(g, {{0, "Bjelkens E-modul", "Ecn", "MPa"}, {1, "Bjelkens massetetthet", "Rho", "kg/m3"}});

    CGenMatKBInfo layout;
    // The layout has to know its root before it is asked for a cell, since that is where it looks
    // for the material.
    layout.SetRoot(root);
    const int fields[] = {CGenMatKsRec::fieldModulus, CGenMatKsRec::fieldDensity};
    for (std::size_t i = 0; i < g.lines.size(); ++i) {
        SCOPED_TRACE(i);
        // Starts at a value that is no field, so a call that leaves the output argument alone
        // fails the comparison below.
        int field = -1;
        // Gives its answer in two parts: the record is returned, and the id of the field in that
        // record is written to the last argument. Both must be right, or the line would show
        // another value than its label says.
        EXPECT_EQ(layout.GetCellRecord(g.lines[i].field, 0, field), material);
        EXPECT_EQ(field, fields[i]);
    }
}

// A column geometry's title names its kind; its group shows the kind, length, second moment,
// fixity and modulus, then the dimensions its kind is computed from.
TEST_F(BeamReportTest, ColumnGeometryPrintsItsKindsTitleAndDimensions)
{
    using C = CSoylOpplKsElem;
    // These five lines open the group for all kinds. The dimensions follow, so a rectangular
    // column has 5 + 2 = 7 lines, a wall 5 + 1 = 6 and a general one just these 5.
    const std::vector<Ln> common = {
        {C::fieldKind, "Søyletype", "Stype", ""},
        {C::fieldLength, "Søylelengde", "Ls", "mm"},
        {C::fieldI, "Treghetsmoment", "Is", "mm4"},
        {C::fieldFixity, "Innspenningsfaktor i bortre ende", "ks", ""},
        {C::fieldModulus, "E-modul", "Es", "MPa"},
    };
    const Ln depth = {C::fieldDepth, "Søylehøyde/veggtykkelse", "h", "mm"};
    struct Row {
        const char* name;
        int kind;
        const char* title;
        std::vector<Ln> dimensions;
    };
    const Row rows[] = {
        {"rectangular", C::rectangular, "Rektangulært søyletverrsnitt: S1",
         {depth, {C::fieldWidth, "Søylebredde", "b", "mm"}}},
        {"circular", C::circular, "Sirkulært søyletverrsnitt: S1",
         {{C::fieldOuterDiameter, "Ytre søylediameter", "dy", "mm"},
          {C::fieldInnerDiameter, "Indre søylediameter", "di", "mm"}}},
        {"wall", C::wall, "Rektangulært veggtverrsnitt: S1", {depth}},
        {"general", C::general, "Generelt søyletverrsnitt: S1", {}},
        {"unknown kind, as general", 7, "Generelt søyletverrsnitt: S1", {}},
    };
    const char* kindTexts[] = {"Rektangulær", "Sirkulær", "Vegg", "Generell"};
    auto* column = Append<CSoylOpplKsElem>(KsList::columnGeometries);
    ASSERT_NE(column, nullptr);
    column->SetFieldString("S1", C::fieldName);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // One record is used for all rows, and just its kind changes. The title and the lines must
        // therefore be worked out from the kind at each print and not kept from the time the
        // record was made.
        column->SetFieldInt(row.kind, C::fieldKind);
        Recorder file;
        column->Print(file);
        const auto& e = file.Entries();
        // Title line, one line feed and the group. The size is asserted because the entries are
        // then read by index.
        ASSERT_EQ(e.size(), 3u);
        EXPECT_EQ(e[0].kind, Recorder::Kind::line);
        EXPECT_EQ(e[0].text, row.title);
        EXPECT_EQ(e[1].kind, Recorder::Kind::newLines);
        EXPECT_EQ(e[1].count, 1);
        ASSERT_EQ(e[2].kind, Recorder::Kind::groups);
        ASSERT_EQ(e[2].groups.size(), 1u);
        const auto& g = e[2].groups[0];
        EXPECT_EQ(g.title, 0);
        EXPECT_EQ(g.flags, 1u);
        EXPECT_EQ(g.binding.record, column);
        EXPECT_EQ(g.binding.source, KsGroupSource::record);
        ExpectLines(g, Concat(common, row.dimensions));
        // The kind is shown as text base plus value, so the four texts must stand in the table one
        // after another in the order of the kinds, 0 to 3.
        for (int kind = 0; kind < 4; ++kind)
            EXPECT_EQ(Text(g.lines[0].textBase + kind), kindTexts[kind]) << kind;
    }
}

// Each list prints its numbered heading, then every record prints its title line and its group.
TEST_F(BeamReportTest, GeometryListsPrintTheirHeadingThenEveryRecord)
{
    // Checks the list's heading and then the title line and group of each record, for both
    // geometry lists. It returns void, as a lambda containing ASSERT_EQ must, and a fatal failure
    // leaves just the lambda.
    auto expectHeadingThenRecords = [](const Recorder& file, int heading, const char* text,
                                       const std::vector<std::string>& titles) {
        const auto& e = file.Entries();
        // Two entries for the heading and its line feed, then three for each record: two records
        // give 2 + 3 * 2 = 8. Record i starts at 2 + 3 * i with its title line and has its group
        // two entries later, at 4 + 3 * i.
        ASSERT_EQ(e.size(), 2 + 3 * titles.size());
        EXPECT_EQ(e[0].kind, Recorder::Kind::heading);
        EXPECT_EQ(e[0].textId, heading);
        EXPECT_EQ(e[0].text, text);
        EXPECT_EQ(e[0].level, 1);
        EXPECT_EQ(e[1].kind, Recorder::Kind::newLines);
        for (std::size_t i = 0; i < titles.size(); ++i) {
            SCOPED_TRACE(titles[i]);
            EXPECT_EQ(e[2 + 3 * i].kind, Recorder::Kind::line);
            EXPECT_EQ(e[2 + 3 * i].text, titles[i]);
            EXPECT_EQ(e[4 + 3 * i].kind, Recorder::Kind::groups);
        }
    };
    {
        SCOPED_TRACE("cross-section geometries");
        auto* list = dynamic_cast<CTverrGeomKBList*>(root->GetList(KsList::geometries));
        ASSERT_NE(list, nullptr);
        // The root may hold cross-section geometries from the start. The count is kept so the test
        // can require two more, and the expected titles are read from the list instead of being
        // written out.
        const int before = list->GetCount();
        for (const char* name : {"G1", "G2"})
            Append<CTGeomKsRec>(KsList::geometries)->SetFieldString(name, CTGeomKsRec::fieldName);
        std::vector<std::string> titles;
        for (int i = 0; i < list->GetCount(); ++i)
            titles.push_back("Generelt tverrsnitt: " + list->GetRecord(i)->GetFieldString(CTGeomKsRec::fieldName));
        ASSERT_EQ(titles.size(), static_cast<std::size_t>(before) + 2);
        Recorder file;
        list->Print(file);
        expectHeadingThenRecords(file, 5187, "Tverrsnittsgeometrier", titles);
        const auto groups = file.WrittenGroups();
        ASSERT_EQ(groups.size(), titles.size());
        // The last group must belong to the last record, which shows that each record binds itself
        // and that the list's order is kept through to the print file.
        EXPECT_EQ(groups.back().binding.record, list->GetRecord(list->GetCount() - 1));
        for (const auto& g : groups) {
            EXPECT_EQ(g.title, 0);
            EXPECT_EQ(g.binding.source, KsGroupSource::record);
            ExpectLines(g, {
                               {CTGeomKsRec::fieldArea, "Tverrsnittsareal", "A", "mm2"},
                               {CTGeomKsRec::fieldI, "Treghetsmoment", "I", "mm4"},
                               {CTGeomKsRec::fieldIz, "Treghetsmoment for bøying horisontalt", "Iz", "mm4"},
                           });
        }
    }
    {
        SCOPED_TRACE("column geometries");
        auto* list = dynamic_cast<CSoyleGeomKBList*>(root->GetList(KsList::columnGeometries));
        ASSERT_NE(list, nullptr);
        auto* wall = Append<CSoylOpplKsElem>(KsList::columnGeometries);
        wall->SetFieldString("V1", CSoylOpplKsElem::fieldName);
        wall->SetFieldInt(CSoylOpplKsElem::wall, CSoylOpplKsElem::fieldKind);
        auto* circular = Append<CSoylOpplKsElem>(KsList::columnGeometries);
        circular->SetFieldString("R1", CSoylOpplKsElem::fieldName);
        circular->SetFieldInt(CSoylOpplKsElem::circular, CSoylOpplKsElem::fieldKind);
        Recorder file;
        list->Print(file);
        expectHeadingThenRecords(file, 5188, "Søylegeometrier",
                                 {"Rektangulært veggtverrsnitt: V1", "Sirkulært søyletverrsnitt: R1"});
    }
}

// The load cases share one table layout: its columns are explained once, under the last case's
// table, and only when the page layout explains at all; the setting is as before afterwards.
TEST_F(BeamReportTest, LoadCasesExplainTheirColumnsOnceUnderTheLastTable)
{
    auto* list = dynamic_cast<CLasterKBList*>(root->GetList(KsList::loadCases));
    ASSERT_NE(list, nullptr);
    // The cases get names but no loads. Each still prints its heading and its table, so an empty
    // case is not skipped, and the root must start without load cases for the three names to
    // match.
    for (const char* name : {"Egenlast", "Nyttelast", "Snø"})
        Append<CLastKBRec>(KsList::loadCases)->SetFieldString(name, CLastKsRec::fieldName);
    for (bool layoutExplains : {true, false}) {
        SCOPED_TRACE(layoutExplains ? "layout explains" : "layout does not explain");
        Recorder file;
        // Sets what the page layout asks for before the list prints. The list may switch
        // explanations off for its earlier tables but must not switch them on when they are off
        // here.
        file.SetExplanations(layoutExplains);
        list->Print(file);
        // Returns the setting that was in force and stores true, so this reads what the list left
        // behind. It must equal the value set above in both rounds, also after the list has held
        // explanations back for the first two tables.
        EXPECT_EQ(file.SetExplanations(true), layoutExplains);

        const auto& e = file.Entries();
        ASSERT_FALSE(e.empty());
        EXPECT_EQ(e[0].textId, 5184);
        EXPECT_EQ(e[0].text, "Lasttilfeller");
        EXPECT_EQ(e[0].level, 1);
        std::vector<std::string> cases;
        // Level 2 picks out the headings of the cases and leaves out the list's own heading at
        // level 1.
        for (const auto& entry : e)
            if (entry.kind == Recorder::Kind::heading && entry.level == 2)
                cases.push_back(entry.text);
        EXPECT_EQ(cases, (std::vector<std::string>{"Egenlast", "Nyttelast", "Snø"}));
        const auto tables = file.WrittenTables();
        ASSERT_EQ(tables.size(), 3u);
        // The first two tables hold back their explanations in both rounds. Table 2, the last,
        // follows the layout: true in the first round and false in the second.
        EXPECT_FALSE(tables[0].explanations);
        EXPECT_FALSE(tables[1].explanations);
        EXPECT_EQ(tables[2].explanations, layoutExplains);
    }
}
