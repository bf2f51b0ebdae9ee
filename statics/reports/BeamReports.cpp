// The continuous beam's report operations: which groups and tables the lists and records register
// with the print file, over which records, rows and result records, with which lines, columns and
// texts.

#include "Administrators.h"
#include "BeamReportTexts.h"
#include "CombinationHeading.h"
#include "EnkLastKsRec.h"
#include "GenMatKBRec.h"
#include "KnuteOpplKBList.h"
#include "KombKBRec.h"
#include "KombKsRec.h"
#include "KombinasjonerKBList.h"
#include "KsModelIds.h"
#include "KsPrintTables.h"
#include "KsStringTable.h"
#include "KsTverrElem.h"
#include "LastKBRec.h"
#include "LasterKBList.h"
#include "SoylOpplKsElem.h"
#include "StatBjelkKsRec.h"
#include "SoyleGeomKBList.h"
#include "StavAvsVariabRec.h"
#include "StavKBList.h"
#include "StavKsElem.h"
#include "TGeomKsRec.h"
#include "TverrGeomKBList.h"

#include <string>

namespace T = KsReportText;

namespace {
// Binds a table to one of a record's own lists: each record of the list numbered rowList under
// owner gives a row. The other binding members keep their defaults, and a caller may set them
// afterwards, as PrintMainGeometry does with selection.
KsTableBinding RowBinding(CKsRecord* owner, int rowList)
{
    KsTableBinding binding;
    binding.owner = owner;
    binding.rowList = rowList;
    return binding;
}

// One table column: the field to read and the text numbers of its explanation and its two header
// lines, where 0 stands for no header text. bothPlanesOnly marks a column that is left out when
// only the vertical plane is reported, and textBase is set for a value that is shown as a text,
// such as a load kind.
struct ColumnSpec {
    int field;
    int explanation;
    int header1;
    int header2;
    bool bothPlanesOnly = false;
    int textBase = 0;
};

// Registers the columns in array order, so the order of a columns array decides the order in the
// table, not the field numbers. For the span forces, 6 of the 14 entries are marked
// bothPlanesOnly, so 8 columns remain when bothPlanes is false.
template <std::size_t N>
void AddColumns(KsPrintTables& file, int table, const ColumnSpec (&columns)[N], bool bothPlanes)
{
    for (const ColumnSpec& c : columns)
        if (bothPlanes || !c.bothPlanesOnly)
            file.AddTableColumn(table, c.field, c.explanation, c.header1, c.header2, 0, 0, c.textBase);
}

// One line of a print group: the layout's column and the texts of label, symbol and unit.
struct LineSpec {
    int field;
    int label;
    int symbol;
    int unit;
    int textBase = 0;
};

// Adds lines to a group that is already registered, without any plane filter. It can be called
// more than once for the same group, which the column report uses to put shape dimensions after
// the common lines.
template <std::size_t N>
void AddLines(KsPrintTables& file, int group, const LineSpec (&lines)[N])
{
    for (const LineSpec& l : lines)
        file.AddGroupColumn(group, l.field, l.label, l.symbol, l.unit, l.textBase);
}
}

// Writes the loaded label, a colon and the text. A negative level gives an ordinary line instead
// of a heading; from 0 upwards the level is passed on to WriteHeading.
void KsPrintLabelledHeading(KsPrintTables& file, int textId, const std::string& text, int level)
{
    const std::string heading = KsStringTable::Load(textId) + ": " + text;
    if (level < 0)
        file.WriteLine(heading);
    else
        file.WriteHeading(heading, level);
    file.WriteNewLines(1);
}

// Takes the zero-based list index and prints the number the user sees: index 0 becomes span 1.
void KsPrintSpanHeading(KsPrintTables& file, int spanIndex, int level)
{
    KsPrintLabelledHeading(file, T::spanNumber, std::to_string(spanIndex + 1), level);
}

void CStavKBList::PrintSegmentTables(KsPrintTables& file)
{
    // The list index is handed on as the span number, so a span that is skipped, because it is
    // missing or has no segment list, does not shift the numbers of those after it.
    for (int i = 0; i < GetCount(); ++i) {
        CStavKsElem* span = GetSpan(i);
        if (auto* segments = span ? dynamic_cast<CStavAvsVariabList*>(span->GetList(KsList::segments)) : nullptr)
            segments->PrintTable(file, i);
    }
}

void CStavAvsVariabList::PrintTable(KsPrintTables& file, int spanIndex)
{
    // Two or more segments always earn a table. The loop therefore runs only for a list with at
    // most one segment, and that one is worth a table only if HasHinge(2) or HasHinge(3) holds. An
    // empty list prints nothing, not even the span heading.
    bool worthPrinting = GetCount() >= 2;
    for (int i = 0; !worthPrinting && i < GetCount(); ++i) {
        CStavAvsVariabRec* segment = GetSegment(i);
        worthPrinting = segment && (segment->HasHinge(2) || segment->HasHinge(3));
    }
    if (!worthPrinting)
        return;
    KsPrintSpanHeading(file, spanIndex, -1);
    static constexpr ColumnSpec columns[] = {
        {CStavAvsVariabRec::fieldX1, T::segmentStart, T::hX1, T::hMm},
        {CStavAvsVariabRec::fieldX2, T::segmentEnd, T::hX2, T::hMm},
        {CStavAvsVariabRec::fieldGeometry, T::segmentGeometry, T::hIdG, 0},
        {CStavAvsVariabRec::fieldHinge, T::segmentHinge, T::hHinge, 0},
        {CStavAvsVariabRec::fieldHorizontalHinge, T::segmentHorizontalHinge, T::hHorizontalHinge, 0},
    };
    // The rows are the segments of the span that owns this list. The table has no title of its own
    // because the span heading has just been written.
    const int table =
        file.AddTable(RowBinding(GetOwnerRecord(), KsList::segments), 0, 0, T::segment, 0, 0, KsTableFlag::rowNumbers);
    AddColumns(file, table, columns, true);
    // Written span by span, so that each table lands under its own heading before the next span's
    // heading is printed.
    file.WriteTables();
}

void CStavKBList::PrintSpanForces(KsPrintTables& file, CKsRecord* combination, int index, bool bothPlanes,
                                  bool& explanations)
{
    // Index 0 is the ultimate and 1 the serviceability limit state; a different index means the
    // forces of the given combination. The first two get their own title at level 0, a combination
    // the general title at level 1.
    const int title = index == 0 ? T::spanForcesUls : index == 1 ? T::spanForcesSls : T::spanForces;
    const int level = index == 0 || index == 1 ? 0 : 1;
    // Field k of the span summary (list 124); field 7 is the "**" mark, which has no header.
    static constexpr ColumnSpec columns[] = {
        {1, T::toMaxSpanMoment, T::hX, T::hMm},
        {2, T::maxSpanMoment, T::hMf, T::hKnm},
        {4, T::leftShear, T::hVv, T::hKn},
        {3, T::leftMoment, T::hMv, T::hKnm},
        {6, T::rightShear, T::hVh, T::hKn},
        {5, T::rightMoment, T::hMh, T::hKnm},
        {7, T::notAtSupport, 0, 0},
        {8, T::maxSpanAxial, T::hN, T::hKn},
        {9, T::toMaxSpanMoment, T::hX, T::hMm, true},
        {10, T::maxHorizontalMoment, T::hMzPlus, T::hKnm, true},
        {11, T::toMinMoment, T::hX0, T::hMm, true},
        {12, T::minHorizontalMoment, T::hMzMinus, T::hKnm, true},
        {14, T::maxHorizontalShear, T::hVyPlus, T::hKn, true},
        {13, T::minHorizontalShear, T::hVyMinus, T::hKn, true},
    };
    const KsTableBinding binding =
        KsTableBinding::Result(GetOwnerRecord(), KsList::spans, KsList::spanForces, combination, index);
    const int table = file.AddTable(binding, title, level, T::spanForcesRow, 0, 0, KsTableFlag::Result(explanations));
    AddColumns(file, table, columns, bothPlanes);
    file.WriteTables();
    // The flag belongs to the caller and is cleared once a table has used it, so the column
    // explanations are not repeated under the next table that is given the same flag.
    explanations = false;
}

void CStavKBList::PrintSectionForces(KsPrintTables& file, CKsRecord* combination, int index,
                                     CKsRecordList* selection, bool bothPlanes, bool& explanations)
{
    // The heading waits for the first span that really prints, so a report with no span chosen
    // leaves no empty heading behind.
    bool headed = false;
    for (int i = 0; i < GetCount(); ++i) {
        // A selection list shorter than the span list (a span added after the choices were
        // made) leaves the spans beyond it out rather than reading past its end.
        CKsRecord* choice = selection && i < selection->GetCount() ? selection->GetRecord(i) : nullptr;
        // Record i of the selection list belongs to span i, and a nonzero field 0 chooses it.
        // Without a selection list no span is chosen and nothing is printed.
        if (!choice || choice->GetFieldInt(0) == 0)
            continue;
        CStavKsElem* span = GetSpan(i);
        auto* sections = span ? dynamic_cast<CTverrKBList*>(span->GetList(KsList::sections)) : nullptr;
        if (!sections)
            continue;
        if (!headed) {
            headed = true;
            // Here -1 stands for a single combination, with its heading at level 1, while the two
            // limit states have theirs at level 0.
            if (index == -1)
                file.WriteHeadingRes(T::sectionForces, 1);
            else if (index == 1)
                file.WriteHeadingRes(T::sectionForcesSls, 0);
            else if (index == 0)
                file.WriteHeadingRes(T::sectionForcesUls, 0);
            file.WriteNewLines(1);
        }
        // The same flag goes by reference through all the spans: the first span printed clears it,
        // so the later ones come without column explanations.
        sections->PrintSectionForces(file, combination, index, i, bothPlanes, explanations);
    }
}

void CStavKBList::PrintSpanDisplacements(KsPrintTables& file, bool bothPlanes, bool& explanations,
                                         CKsRecord* combination)
{
    // Fields of the span's deflection summary (list 145); record 0 holds all serviceability
    // combinations.
    static constexpr ColumnSpec columns[] = {
        {2, T::permanentVertical, T::hFvg, T::hMm},
        {3, T::maxVertical, T::hFvmax, T::hMm},
        {1, T::minVertical, T::hFvmin, T::hMm},
        {5, T::permanentHorizontal, T::hFhg, T::hMm, true},
        {4, T::maxHorizontal, T::hFhmax, T::hMm, true},
        {6, T::minHorizontal, T::hFhmin, T::hMm, true},
    };
    // With a combination, index -1 leaves the choice of record to the combination; without one,
    // index 0 picks the summary record. Title and heading level below follow the same test, so the
    // three must be kept in step.
    const KsTableBinding binding =
        KsTableBinding::Result(GetOwnerRecord(), KsList::spans, KsList::spanDisplacement, combination, combination ? -1 : 0);
    const int title = combination ? T::displacements : T::displacementsAllSls;
    const int table =
        file.AddTable(binding, title, combination ? 1 : 0, T::displacementRow, 0, 0, KsTableFlag::Result(explanations));
    AddColumns(file, table, columns, bothPlanes);
    file.WriteTables();
    explanations = false;
}

void CKnuteOpplKBList::PrintMainGeometry(KsPrintTables& file, bool supportWidths)
{
    // Columns of the main-geometry layout over the nodes; 5 and 6 only where support widths
    // apply.
    struct Column {
        // The column number within the main-geometry layout, not the position in the array. The
        // support-width filter below compares this number, so entries may be reordered but not
        // renumbered.
        int layoutColumn;
        int explanation;
        int header1;
        int header2;
        int textBase;
    };
    static constexpr Column columns[] = {
        {0, T::spanLength, T::hL, T::hMm, 0},
        {1, T::supportType, T::hSupportType, 0, T::supportTypeBase},
        {2, T::freedoms, T::hFreedoms, 0, 0},
        {3, T::columnBelowId, T::hColumnBelow, 0, 0},
        {4, T::columnAboveId, T::hColumnAbove, 0, 0},
        {5, T::supportWidth, T::hWidth, T::hMm, 0},
        {6, T::supportOffset, T::hOffset, T::hMm, 0},
        {7, T::geometryType, T::hGeometryType, 0, T::geometryTypeBase},
        {8, T::geometryId, T::hId, 0, 0},
        {9, T::axisDistance, T::hAxis, T::hMm, 0},
        {10, T::inertiaVertical, T::hIy, T::hMm4, 0},
        {11, T::area, T::hA, T::hMm2, 0},
    };
    KsTableBinding binding = RowBinding(GetOwnerRecord(), KsList::nodes);
    // Makes each node's row be read through the main-geometry layout instead of the node's own
    // fields, which is why the columns are numbered 0 to 11 here.
    binding.selection = KsRowRecord::mainGeometry;
    const int table = file.AddTable(binding, T::mainGeometry, 1, T::span, 0, 0,
                                    KsTableFlag::numberedTitle | KsTableFlag::rowNumbers);
    // AddColumns filters on planes only, so this table has its own loop. Without support widths,
    // columns 5 and 6 drop out and 10 of the 12 remain.
    for (const Column& c : columns) {
        if (!supportWidths && (c.layoutColumn == 5 || c.layoutColumn == 6))
            continue;
        file.AddTableColumn(table, c.layoutColumn, c.explanation, c.header1, c.header2, 0, 0, c.textBase);
    }
    file.WriteTables();
}

void CKnuteOpplKBList::PrintSupportForces(KsPrintTables& file, CKsRecord* combination, int index, bool bothPlanes,
                                          bool& explanations)
{
    const int title = index == 0 ? T::supportExtremesUls : index == 1 ? T::supportExtremesSls : T::supportForces;
    // Fields of the support's forces of the combination (list 138) or extremes (list 142).
    static constexpr ColumnSpec columns[] = {
        {1, T::minSupportMoment, T::hMvMinus, T::hKnm},
        {2, T::maxSupportMoment, T::hMvPlus, T::hKnm},
        {3, T::maxSupportForce, T::hNvPlus, T::hKn},
        {4, T::minSupportForce, T::hNvMinus, T::hKn},
        {5, T::maxHorizontalSupportMoment, T::hMhPlus, T::hKnm, true},
        {6, T::minHorizontalSupportMoment, T::hMhMinus, T::hKnm, true},
        {7, T::maxAlongForce, T::hNxPlus, T::hKn},
        {8, T::minAlongForce, T::hNxMinus, T::hKn},
        {10, T::maxHorizontalSupportForce, T::hNhPlus, T::hKn, true},
        {9, T::minHorizontalSupportForce, T::hNhMinus, T::hKn, true},
    };
    // A negative index reads the forces of one combination, while 0 and 1 read the extremes of a
    // limit state. Both lists are read with the same field numbers, so one columns array serves
    // for both.
    const int recordList = index < 0 ? KsList::supportCombination : KsList::supportExtremes;
    const KsTableBinding binding = KsTableBinding::Result(GetOwnerRecord(), KsList::nodes, recordList, combination, index);
    const int table = file.AddTable(binding, title, 1, T::supportRow, 0, 0, KsTableFlag::Result(explanations));
    AddColumns(file, table, columns, bothPlanes);
    file.WriteTables();
    explanations = false;
}

void CTverrKBList::PrintSectionForces(KsPrintTables& file, CKsRecord* combination, int index, int spanIndex,
                                      bool bothPlanes, bool& first)
{
    // Field k + 1 of the section's forces of the combination (list 134) or extremes (list 141)
    // for layout column k; the moments and horizontal shears are shown negated, so the stored
    // largest value is the printed smallest.
    static constexpr ColumnSpec columns[] = {
        {3, T::maxVerticalMoment, T::hMyPlus, T::hKnm},
        {2, T::minVerticalMoment, T::hMyMinus, T::hKnm},
        {4, T::maxVerticalShear, T::hVzPlus, T::hKn},
        {5, T::minVerticalShear, T::hVzMinus, T::hKn},
        {6, T::maxAxial, T::hNPlus, T::hKn},
        {7, T::minAxial, T::hNMinus, T::hKn},
        {8, T::maxHorizontalMoment, T::hMzPlus, T::hKnm, true},
        {9, T::minHorizontalMoment, T::hMzMinus, T::hKnm, true},
        {11, T::maxHorizontalShear, T::hVyPlus, T::hKn, true},
        {10, T::minHorizontalShear, T::hVyMinus, T::hKn, true},
    };
    // The same choice as for the supports: a negative index takes the section's forces of the
    // combination, otherwise its extremes record at that index.
    const int recordList = index < 0 ? KsList::sectionCombination : KsList::sectionExtremes;
    const KsTableBinding binding = KsTableBinding::Result(GetOwnerRecord(), KsList::sections, recordList, combination, index);
    KsPrintSpanHeading(file, spanIndex, -1);
    // The title is 0 because the span heading stands above the table. first arrives as the
    // caller's explanations flag: while it is true the columns are explained, and it is cleared
    // below.
    const int table = file.AddTable(binding, 0, 0, 0, 0, 0, first ? 0u : KsTableFlag::noExplanations);
    // The position belongs to the section itself and not to its result record, so it is fetched
    // with OfRow and registered ahead of the force columns. With it the table has 11 columns for
    // both planes and 7 for the vertical plane alone.
    file.AddTableColumn(table, KsPrintField::OfRow(CKsTverrElem::fieldPosition), T::sectionPosition, T::hX, 0);
    AddColumns(file, table, columns, bothPlanes);
    file.WriteTables();
    first = false;
}

void CLastKBRec::Print(KsPrintTables& file)
{
    CKsRecordList** loads = GetListRef(KsList::singleLoads);
    // The table below is bound to this same list, so the sort must come before it is written. Span
    // is the leading key, then kind, then start position, which keeps the loads of one span
    // together. A load case without the list skips the sort.
    if (loads && *loads)
        (*loads)->SortByFields({CEnkLastKsRec::fieldSpan, CEnkLastKsRec::fieldKind, CEnkLastKsRec::fieldX1}, {1, 1, 1});
    file.WriteHeading(GetName(), 2);
    file.WriteNewLines(1);
    // Fields of the single loads; the span is shown by its number, kind and direction by text.
    static constexpr ColumnSpec columns[] = {
        {CEnkLastKsRec::fieldSpan, T::loadSpan, T::span, 0},
        {CEnkLastKsRec::fieldKind, T::loadKind, T::hLoadKind, 0, false, T::loadKindBase},
        {CEnkLastKsRec::fieldDirection, T::loadDirection, T::hDirection, 0, true, T::directionBase},
        {CEnkLastKsRec::fieldX1, T::loadX1, T::hX1, T::hMm},
        {CEnkLastKsRec::fieldValue, T::loadQ1, T::hQ1, T::hQ1Units},
        {CEnkLastKsRec::fieldExtent, T::loadExtent, T::hX2, T::hMm},
        {CEnkLastKsRec::fieldValue2, T::loadQ2, T::hQ2, T::hKnPerM},
    };
    const int table = file.AddTable(RowBinding(this, KsList::singleLoads), 0, 0, 0, 0, 0, KsTableFlag::numberedTitle);
    // The plane switch is driven by the program here: where load directions are omitted, the
    // direction column goes and the other 6 stay.
    AddColumns(file, table, columns, !KsBeamProgram::IsOmitted(KsBeamProgram::Omitted::loadDirections));
    file.WriteTables();
}

void CKombinasjonerKBList::Print(KsPrintTables& file)
{
    // Written before the list is looked at, so the heading appears even when there are no
    // combinations.
    file.WriteHeadingRes(T::combinations, 1);
    file.WriteNewLines(1);
    bool first = true;
    for (int i = 0; i < GetCount(); ++i) {
        if (CKombKBRec* combination = GetCombination(i)) {
            combination->Print(file, first);
            first = false;
        }
    }
}

void CKombKBRec::Print(KsPrintTables& file, bool)
{
    file.WriteHeading(KsCombinationHeading(*this), 2);
    file.WriteNewLines(1);
    // The load case by its name; then the entry's own fields.
    static constexpr ColumnSpec columns[] = {
        {CEnkKombKsRec::fieldKind, T::entryKind, T::hLoadKind, 0, false, T::entryKindBase},
        {CEnkKombKsRec::fieldGammaMax, T::maxFactor, T::hMaxFactor, 0},
        {CEnkKombKsRec::fieldGammaMin, T::minFactor, T::hMinFactor, 0},
        {CEnkKombKsRec::fieldPsi, T::psi, T::hPsi, 0},
    };
    const int table = file.AddTable(RowBinding(this, KsList::combinationEntries), 0, 0, 0, 0, 0, 0);
    // An entry holds only a reference to its load case. Referenced follows it into the load case
    // list and shows the name found there; being registered first, it becomes the leftmost column.
    file.AddTableColumn(table, KsPrintField::Referenced(CEnkKombKsRec::fieldLoadCase, KsList::loadCases, CLastKsRec::fieldName),
                        T::loadCaseName, T::hLoadCaseName, 0);
    AddColumns(file, table, columns, true);
    file.WriteTables();
}

void CLasterKBList::Print(KsPrintTables& file)
{
    file.WriteHeadingRes(T::loadCases, 1);
    file.WriteNewLines(1);
    // The cases share one table layout: its columns are explained under the last case's table
    // only, with the page layout's own setting.
    int last = -1;
    // The last load case must be known before printing starts. Missing entries are passed over:
    // with three entries of which the third is missing, last becomes 1, and the explanations still
    // appear.
    for (int i = 0; i < GetCount(); ++i)
        if (GetLoadCase(i))
            last = i;
    // Switches explanations off and keeps the former setting, which is what the last table and the
    // code after this method get back.
    const bool explanations = file.SetExplanations(false);
    for (int i = 0; i < GetCount(); ++i) {
        CLastKBRec* loadCase = GetLoadCase(i);
        if (!loadCase)
            continue;
        if (i == last)
            file.SetExplanations(explanations);
        loadCase->Print(file);
    }
    // Needed also when the list has no load case: the loop then never restores the setting, and
    // explanations would stay off for the rest of the report.
    file.SetExplanations(explanations);
}

void CGenMatKBRec::Print(KsPrintTables& file)
{
    static constexpr LineSpec lines[] = {
        {0, T::beamModulus, T::hEcn, T::hMpa},
        {1, T::beamDensity, T::hRho, T::hKgPerM3},
    };
    // The group is bound to the root with the material layout, so 0 and 1 in the lines are columns
    // of that layout and not fields of this record.
    const KsGroupBinding binding{GetRoot(), KsGroupSource::material};
    const int group = file.AddGroup(binding, T::materialData, 0, 0, 0, 0, 0, KsGroupFlag::numberedTitle);
    AddLines(file, group, lines);
    file.WriteGroups();
}

void CTverrGeomKBList::Print(KsPrintTables& file)
{
    file.WriteHeadingRes(T::sectionGeometries, 1);
    file.WriteNewLines(1);
    // Print is virtual, so each kind of geometry writes its own block, and the base kind writes
    // nothing. A record that is not a geometry is skipped.
    for (int i = 0; i < GetCount(); ++i)
        if (auto* geometry = dynamic_cast<CTGeomKsRec*>(GetRecord(i)))
            geometry->Print(file);
}

void CTGeomKBRec::Print(KsPrintTables& file)
{
    KsPrintLabelledHeading(file, T::generalSection, GetFieldString(fieldName), -1);
    static constexpr LineSpec lines[] = {
        {fieldArea, T::area, T::hA, T::hMm2},
        {fieldI, T::secondMoment, T::hI, T::hMm4},
        {fieldIz, T::horizontalSecondMoment, T::hIz, T::hMm4},
    };
    // Bound to this record, so the lines use its own field numbers. The order printed is that of
    // the array: fieldI, number 4, comes before fieldIz, number 3.
    const int group = file.AddGroup({this, KsGroupSource::record}, 0, 0, 0, 0, 0, 0, 0);
    AddLines(file, group, lines);
    file.WriteGroups();
}

void CSoyleGeomKBList::Print(KsPrintTables& file)
{
    file.WriteHeadingRes(T::columnGeometries, 1);
    file.WriteNewLines(1);
    // Records that are not column geometries are passed over; the heading above is printed in any
    // case.
    for (int i = 0; i < GetCount(); ++i)
        if (auto* columnGeometry = dynamic_cast<CSoylOpplKsElem*>(GetRecord(i)))
            columnGeometry->Print(file);
}

void CSoylOpplKsElem::Print(KsPrintTables& file)
{
    // The kind field has no limits: a kind this program does not know is titled and printed as
    // "Generell", whose second moment is entered.
    int kind = GetFieldInt(fieldKind);
    if (kind < rectangular || kind > general)
        kind = general;
    // Indexed by kind, so the titles must stand in the order of the kind values from rectangular
    // to general. The check above keeps the index inside the array.
    static constexpr int titles[] = {T::rectangularColumn, T::circularColumn, T::rectangularWall, T::generalColumn};
    KsPrintLabelledHeading(file, titles[kind], GetFieldString(fieldName), -1);

    static constexpr LineSpec common[] = {
        {fieldKind, T::columnKind, T::hColumnKind, 0, T::columnKindBase},
        {fieldLength, T::columnLength, T::hLs, T::hMm},
        {fieldI, T::secondMoment, T::hIs, T::hMm4},
        {fieldFixity, T::fixityFactor, T::hKs, 0},
        {fieldModulus, T::modulus, T::hEs, T::hMpa},
    };
    static constexpr LineSpec rectangle[] = {
        {fieldDepth, T::columnDepth, T::hH, T::hMm},
        {fieldWidth, T::columnWidth, T::hB, T::hMm},
    };
    static constexpr LineSpec circle[] = {
        {fieldOuterDiameter, T::outerDiameter, T::hDy, T::hMm},
        {fieldInnerDiameter, T::innerDiameter, T::hDi, T::hMm},
    };
    static constexpr LineSpec wallThickness[] = {
        {fieldDepth, T::columnDepth, T::hH, T::hMm},
    };
    const int group = file.AddGroup({this, KsGroupSource::record}, 0, 0, 0, 0, 0, 0, KsGroupFlag::numberedTitle);
    AddLines(file, group, common);
    // Adds the dimensions of the shape after the common lines, to the same group. A wall lists
    // only its depth, and a general column adds nothing, since its second moment is already among
    // the common lines. A new kind needs a case here, a title above and a wider range check.
    switch (kind) {
    case rectangular: AddLines(file, group, rectangle); break;
    case circular: AddLines(file, group, circle); break;
    case wall: AddLines(file, group, wallThickness); break;
    default: break;
    }
    // Must follow the switch, since the group has to be complete when it is written.
    file.WriteGroups();
}
