/*
 * Prints the plane beam's results and section geometries by describing tables to KsPrintTables; it
 * formats no values itself. The result functions bind a list of records to a table, add columns
 * from a static array of field numbers and text ids, and then have the table written. The ids from
 * PrintText get their texts from InstallPrintTexts, which therefore has to run before the tables
 * are written. In the three force functions index 0 and 1 mean the ultimate and serviceability
 * extremes, and a negative index the given combination's own records. The explanations flag passes
 * from table to table by reference.
 */
#include "LastraPrints.h"

#include "KnuteOpplKBList.h"
#include "KsModelIds.h"
#include "KsPrintTables.h"
#include "KsRecordList.h"
#include "KsStringTable.h"
#include "KsTverrElem.h"
#include "StavKBList.h"
#include "StavKsElem.h"
#include "TGeomKsRec.h"
#include "TverrGeomKBList.h"

#include <iterator>

namespace lastra {
namespace {

namespace P = PrintText;

// The continuous beam's texts that these tables share.
namespace Shared {
// Ids only: InstallPrintTexts gives these no text, so the string table has to get them from
// elsewhere. The h names are passed as header symbols and units.
enum : int {
    supportExtremesUls = 1310, supportExtremesSls = 1314, supportRow = 1322, displacementsAllSls = 1364,
    displacementRow = 1370, spanForcesUls = 1400, spanForcesSls = 1401, spanForcesRow = 1422,
    toMaxSpanMoment = 1424, maxSpanMoment = 1428, leftShear = 1432, leftMoment = 1436, rightShear = 1440,
    rightMoment = 1444, notAtSupport = 1448, sectionForcesUls = 1461, sectionForcesSls = 1462,
    sectionPosition = 1488, displacements = 1614, spanForces = 1622, sectionForces = 1626, supportForces = 1634,
    sectionGeometries = 5187, generalSection = 18126,
    hMm = 18002, hKnm = 18003, hKn = 18004, hMm4 = 18018, area = 18019, hA = 18020, hMm2 = 18021, hX = 18041,
    hMf = 18042, hVv = 18043, hMv = 18044, hVh = 18045, hMh = 18046, secondMoment = 18112, hI = 18127,
};
}

// One text for each id of PrintText, in the order of the enum. groupOther stands over the columns
// of a state that follow the one carrying its extreme: "Mmax" over V1, then "---" over M1.
const KsStringTable::Entry g_texts[] = {
    {P::groupMmax, "Mmax"},
    {P::groupMmin, "Mmin"},
    {P::groupVmax, "Vmax"},
    {P::groupVmin, "Vmin"},
    {P::groupNmax, "Nmax"},
    {P::groupNmin, "Nmin"},
    {P::groupOther, "---"},
    {P::hV1, "V1"},
    {P::hM1, "M1"},
    {P::hV2, "V2"},
    {P::hM2, "M2"},
    {P::hV3, "V3"},
    {P::hM3, "M3"},
    {P::hV4, "V4"},
    {P::hM4, "M4"},
    {P::shearAtMaxMoment, "Skjærkraft, basert på maksimalt moment"},
    {P::maxMoment, "Maksimalt moment"},
    {P::shearAtMinMoment, "Skjærkraft, basert på minimalt moment"},
    {P::minMoment, "Minimalt moment"},
    {P::maxShear, "Maksimal skjærkraft"},
    {P::momentAtMaxShear, "Moment basert på maksimal skjærkraft"},
    {P::minShear, "Minimal skjærkraft"},
    {P::momentAtMinShear, "Moment basert på minimal skjærkraft"},
    {P::hN1, "N1"},
    {P::hM1U, "M1U"},
    {P::hM1O, "M1O"},
    {P::hN2, "N2"},
    {P::hM2U, "M2U"},
    {P::hM2O, "M2O"},
    {P::hN3, "N3"},
    {P::hM3U, "M3U"},
    {P::hM3O, "M3O"},
    {P::hN4, "N4"},
    {P::hM4U, "M4U"},
    {P::hM4O, "M4O"},
    {P::maxForce, "Maksimal oppleggskraft"},
    {P::belowAtMaxForce, "Moment fra søyle under, basert på maksimal oppleggskraft"},
    {P::aboveAtMaxForce, "Moment fra søyle over, basert på maksimal oppleggskraft"},
    {P::minForce, "Minimal oppleggskraft"},
    {P::belowAtMinForce, "Moment fra søyle under, basert på minimal oppleggskraft"},
    {P::aboveAtMinForce, "Moment fra søyle over, basert på minimal oppleggskraft"},
    {P::forceAtMaxMoment, "Oppleggskraft basert på maksimalt oppleggsmoment"},
    {P::belowAtMaxMoment, "Moment fra søyle under, basert på maksimalt oppleggsmoment"},
    {P::aboveAtMaxMoment, "Moment fra søyle over, basert på maksimalt oppleggsmoment"},
    {P::forceAtMinMoment, "Oppleggskraft basert på minimalt oppleggsmoment"},
    {P::belowAtMinMoment, "Moment fra søyle under, basert på minimalt oppleggsmoment"},
    {P::aboveAtMinMoment, "Moment fra søyle over, basert på minimalt oppleggsmoment"},
    {P::hFg, "fg"},
    {P::hFmax, "fmax"},
    {P::hFmin, "fmin"},
    {P::permanentDisplacement, "Forskyvning fra permanente laster"},
    {P::maxDisplacement, "Maksimal forskyvning"},
    {P::minDisplacement, "Minimal forskyvning"},
};
// The ids run without gaps from 18750 to 18802, so 53 texts are required. An id added before last
// without a text stops the build. Only the number is compared, so each new entry still has to name
// its own id.
static_assert(std::size(g_texts) == P::last - P::groupMmax + 1, "one text for every id");

// A column: the record's field, its explanation and its header rows.
struct Column {
    // Number of the field in the bound result record, not the position of the column in the table.
    int field;
    int explanation;
    // Text ids from the top row down, 0 for no text. A plain table gives symbol and unit (hFg,
    // hMm, 0), a grouped one gives group, symbol and unit (groupMmax, hV1, hKn).
    int header1, header2, header3;
};

// N is deduced from the array, so the number of columns follows from the initializers alone: 3 for
// the displacements, 12 for the support forces. Columns are added in array order, which is thus
// the order to edit when a table is rearranged.
template <std::size_t N>
void AddColumns(KsPrintTables& file, int table, const Column (&columns)[N])
{
    for (const Column& c : columns)
        file.AddTableColumn(table, c.field, c.explanation, c.header1, c.header2, c.header3);
}

// Header rows of the grouped tables: the group heading, the symbol, the unit; the symbol keys
// the explanations.
constexpr int symbolRow = 1;
}  // namespace

void InstallPrintTexts()
{
    for (const KsStringTable::Entry& text : g_texts)
        KsStringTable::SetProgramText(text.id, text.text);
}

void PrintSpanDisplacements(KsPrintTables& file, CStavKBList& spans, CKsRecord* combination, bool& explanations)
{
    // Fields 2, 3 and 1 of the span's displacement record; the first record holds the extremes.
    static constexpr Column columns[] = {
        {2, P::permanentDisplacement, P::hFg, Shared::hMm, 0},
        {3, P::maxDisplacement, P::hFmax, Shared::hMm, 0},
        {1, P::minDisplacement, P::hFmin, Shared::hMm, 0},
    };
    // Without a combination the binding takes index 0, the extremes, and the title is the one for
    // all serviceability combinations; with one it takes index −1. The binding, the title and the
    // argument after the title all test the same pointer and have to change together.
    const KsTableBinding binding = KsTableBinding::Result(spans.GetOwnerRecord(), KsList::spans, KsList::spanDisplacement,
                                                 combination, combination ? -1 : 0);
    const int table = file.AddTable(binding, combination ? Shared::displacements : Shared::displacementsAllSls,
                                    combination ? 1 : 0, Shared::displacementRow, 0, 0, KsTableFlag::Result(explanations));
    AddColumns(file, table, columns);
    file.WriteTables();
    // The flag is the caller's variable. Clearing it here keeps the next table printed with the
    // same flag from repeating the explanations.
    explanations = false;
}

// One table covers all spans, with a single record of span forces for each. At both ends the shear
// is printed before the moment although the moment has the lower field number: 4 then 3 on the
// left, 6 then 5 on the right.
void PrintSpanForces(KsPrintTables& file, CStavKBList& spans, CKsRecord* combination, int index, bool& explanations)
{
    // Any index other than 0 and 1 is titled as a single combination. The binding below gets the
    // same index, which keeps the title and the rows on the same result.
    const bool extremes = index == 0 || index == 1;
    const int title = index == 0 ? Shared::spanForcesUls : index == 1 ? Shared::spanForcesSls : Shared::spanForces;
    // Field 7 is the "**" marker, which has no header.
    static constexpr Column columns[] = {
        {1, Shared::toMaxSpanMoment, Shared::hX, Shared::hMm, 0},
        {2, Shared::maxSpanMoment, Shared::hMf, Shared::hKnm, 0},
        {4, Shared::leftShear, Shared::hVv, Shared::hKn, 0},
        {3, Shared::leftMoment, Shared::hMv, Shared::hKnm, 0},
        {6, Shared::rightShear, Shared::hVh, Shared::hKn, 0},
        {5, Shared::rightMoment, Shared::hMh, Shared::hKnm, 0},
        {7, Shared::notAtSupport, 0, 0, 0},
    };
    const KsTableBinding binding =
        KsTableBinding::Result(spans.GetOwnerRecord(), KsList::spans, KsList::spanForces, combination, index);
    const int table =
        file.AddTable(binding, title, extremes ? 0 : 1, Shared::spanForcesRow, 0, 0, KsTableFlag::Result(explanations));
    AddColumns(file, table, columns);
    file.WriteTables();
    explanations = false;
}

// Writes one table for each chosen span, since the rows are that span's own sections. Record i of
// the selection belongs to span i, and a nonzero field 0 means print it; with a null selection
// nothing is printed and the flag stays as it was. In the record each extreme comes first and its
// companion value next: maximal moment 5 with shear 6, maximal shear 8 with moment 9. The table
// shows shear first throughout, hence the order 6, 5 but 8, 9.
void PrintSectionForces(KsPrintTables& file, CStavKBList& spans, CKsRecord* combination, int index,
                        CKsRecordList* selection, bool& explanations)
{
    // The four states, each headed by its extreme; the moments are shown negated by their fields.
    static constexpr Column columns[] = {
        {6, P::shearAtMaxMoment, P::groupMmax, P::hV1, Shared::hKn},
        {5, P::maxMoment, P::groupOther, P::hM1, Shared::hKnm},
        {3, P::shearAtMinMoment, P::groupMmin, P::hV2, Shared::hKn},
        {2, P::minMoment, P::groupOther, P::hM2, Shared::hKnm},
        {8, P::maxShear, P::groupVmax, P::hV3, Shared::hKn},
        {9, P::momentAtMaxShear, P::groupOther, P::hM3, Shared::hKnm},
        {11, P::minShear, P::groupVmin, P::hV4, Shared::hKn},
        {12, P::momentAtMinShear, P::groupOther, P::hM4, Shared::hKnm},
    };
    // The common heading waits for the first span that gets a table, so a selection with no span
    // chosen leaves no heading without content.
    bool headed = false;
    for (int i = 0; i < spans.GetCount(); ++i) {
        // Spans beyond a shorter selection (added after the choices were made) are left out.
        CKsRecord* choice = selection && i < selection->GetCount() ? selection->GetRecord(i) : nullptr;
        // With three choices and five spans, i = 3 and i = 4 give a null choice and are skipped
        // just like a choice whose field 0 is 0.
        if (!choice || choice->GetFieldInt(0) == 0)
            continue;
        CStavKsElem* span = spans.GetSpan(i);
        CKsRecordList* sections = span ? span->GetList(KsList::sections) : nullptr;
        // Tested before the heading is written, so a span without a section list cannot cause a
        // heading by itself.
        if (!sections)
            continue;
        if (!headed) {
            headed = true;
            if (index == 0 || index == 1)
                file.WriteHeadingRes(index == 0 ? Shared::sectionForcesUls : Shared::sectionForcesSls, 0);
            else
                file.WriteHeadingRes(Shared::sectionForces, 1);
            file.WriteNewLines(1);
        }
        // Only the sign of index chooses the list. Within the extremes, the binding then uses 0 or
        // 1 to pick the ultimate or the serviceability record.
        const int recordList = index < 0 ? KsList::sectionCombination : KsList::sectionExtremes;
        const KsTableBinding binding = KsTableBinding::Result(span, KsList::sections, recordList, combination, index);
        KsPrintSpanHeading(file, i, -1);
        // The title is 0 because the common heading and the span heading above already say what
        // the table shows.
        const int table =
            file.AddTable(binding, 0, 0, 0, 0, symbolRow, explanations ? 0u : KsTableFlag::noExplanations);
        // The position comes from the section that forms the row, while the columns added after it
        // read the result record bound to that section. It is added first so that x is the
        // leftmost column.
        file.AddTableColumn(table, KsPrintField::OfRow(CKsTverrElem::fieldPosition), Shared::sectionPosition, 0,
                            Shared::hX, Shared::hMm);
        AddColumns(file, table, columns);
        file.WriteTables();
        // Cleared inside the loop, so the explanations go with the first span printed, which need
        // not be span 0.
        explanations = false;
    }
}

// One table for all nodes, in four groups of three columns: force, moment from the column below,
// moment from the column above. The record orders its states differently from the table: their
// forces are fields 11, 16, 7 and 2 in printed order. The same numbers in the same order are
// reactionFields in ResultTables(), so a change here belongs there too, or print and view will
// differ.
void PrintSupportForces(KsPrintTables& file, CKnuteOpplKBList& nodes, CKsRecord* combination, int index,
                        bool& explanations)
{
    const int title = index == 0   ? Shared::supportExtremesUls
                      : index == 1 ? Shared::supportExtremesSls
                                   : Shared::supportForces;
    // The four states of the support, each headed by its extreme: the force and the moments of
    // the columns below and above.
    static constexpr Column columns[] = {
        {11, P::maxForce, P::groupNmax, P::hN1, Shared::hKn},
        {14, P::belowAtMaxForce, P::groupOther, P::hM1U, Shared::hKnm},
        {15, P::aboveAtMaxForce, P::groupOther, P::hM1O, Shared::hKnm},
        {16, P::minForce, P::groupNmin, P::hN2, Shared::hKn},
        {19, P::belowAtMinForce, P::groupOther, P::hM2U, Shared::hKnm},
        {20, P::aboveAtMinForce, P::groupOther, P::hM2O, Shared::hKnm},
        {7, P::forceAtMaxMoment, P::groupMmax, P::hN3, Shared::hKn},
        {9, P::belowAtMaxMoment, P::groupOther, P::hM3U, Shared::hKnm},
        {10, P::aboveAtMaxMoment, P::groupOther, P::hM3O, Shared::hKnm},
        {2, P::forceAtMinMoment, P::groupMmin, P::hN4, Shared::hKn},
        {4, P::belowAtMinMoment, P::groupOther, P::hM4U, Shared::hKnm},
        {5, P::aboveAtMinMoment, P::groupOther, P::hM4O, Shared::hKnm},
    };
    const int recordList = index < 0 ? KsList::supportCombination : KsList::supportExtremes;
    const KsTableBinding binding = KsTableBinding::Result(nodes.GetOwnerRecord(), KsList::nodes, recordList, combination, index);
    const int table =
        file.AddTable(binding, title, 1, Shared::supportRow, symbolRow, symbolRow, KsTableFlag::Result(explanations));
    AddColumns(file, table, columns);
    file.WriteTables();
    explanations = false;
}

void PrintSectionGeometries(KsPrintTables& file, CTverrGeomKBList& geometries)
{
    // Written before the list is looked at, so the heading appears for an empty list as well.
    file.WriteHeadingRes(Shared::sectionGeometries, 1);
    file.WriteNewLines(1);
    for (int i = 0; i < geometries.GetCount(); ++i) {
        CKsRecord* record = geometries.GetRecord(i);
        // A general section is printed here, any other geometry prints itself. A null record, or
        // one of neither type, fails both casts and is left out.
        auto* general = dynamic_cast<CTGeomKBRec*>(record);
        if (!general) {
            if (auto* geometry = dynamic_cast<CTGeomKsRec*>(record))
                geometry->Print(file);
            continue;
        }
        // One second moment: the beam bends in its one plane.
        KsPrintLabelledHeading(file, Shared::generalSection, general->GetFieldString(CTGeomKsRec::fieldName), -1);
        // The group is bound to the single record, not to a list. Writing it inside the loop puts
        // the area and second moment under their own section's name before the next heading comes.
        const int group = file.AddGroup({general, KsGroupSource::record}, 0, 0, 0, 0, 0, 0, 0);
        file.AddGroupColumn(group, CTGeomKsRec::fieldArea, Shared::area, Shared::hA, Shared::hMm2);
        file.AddGroupColumn(group, CTGeomKsRec::fieldI, Shared::secondMoment, Shared::hI, Shared::hMm4);
        file.WriteGroups();
    }
}

}  // namespace lastra
