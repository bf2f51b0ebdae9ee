/*
 * Builds the steel design part of the beam report and binds its print choices to grid columns.
 * AppendToReport drives the printing: the maximum utilisations come first, then for each
 * combination a heading, which decides whether the combination is printed at all, followed by
 * figures and tables. The printing methods take a position in the combination list and find the
 * matching choice record through it. They share m_firstTable, one flag per kind of table, which is
 * set when a report starts and cleared once a table of that kind has been printed. The rest
 * declares the choice fields and tells the loader which of them a file of another form lacks.
 */
#include "StalBjUtsRec.h"

#include "StaalBjelkeKsRec.h"

#include "BjelkeFigure.h"
#include "KnuteKsElem.h"
#include "KnuteOpplStlBList.h"
#include "KombKsRec.h"
#include "KombinasjonerKBList.h"
#include "KsColInfo.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsPrintFile.h"
#include "KsRecordList.h"
#include "KsStringTable.h"
#include "KsUserInterface.h"
#include "StaBjeBerRec.h"
#include "KsCast.h"
#include "StalGeomKsRec.h"
#include "StalTverrsnitt.h"
#include "StlUProfil.h"

#include <string>

KS_IMPLEMENT_SERIAL(CKombValgStalBjRec, CKombValgRec, 510)
KS_IMPLEMENT_SERIAL(CStalBjUtsRec, CStaBjeUtsRec, 510)

void CKombValgStalBjRec::DescribeFields(CKsDataExchange* pDX)
{
    CKombValgRec::DescribeFields(pDX);
    // Field ids 6 to 13 land in m_b[0] to m_b[7], so field 9 is m_b[3]. The ids must stay
    // consecutive and m_b must hold one entry for each.
    for (int id = fieldUtilisation; id <= fieldPlateBuckling; ++id)
        AddBoolField(pDX, &m_b[id - fieldUtilisation], id, KsField::hasDefault, 0, 0);
}

// Asks for field-by-field loading in the two cases where IsFieldStored answers false for some
// field: a file older than version 612 and a file of the beam program. The two conditions have to
// be kept in step.
bool CKombValgStalBjRec::CheckVersion(int& loadFlags)
{
    if (!CKombValgRec::CheckVersion(loadFlags))
        return false;
    if (GetDocument() && (GetFileVersion() < plateBucklingVersion || KsModel::IsBeamProgramFile(this)))
        loadFlags |= KsLoad::fieldByField;
    return true;
}

bool CKombValgStalBjRec::IsFieldStored(int id)
{
    if (GetDocument()) {
        // The plane-beam program's two tables sit where this program keeps the same choices.
        if (KsModel::IsBeamProgramFile(this) && id >= fieldWeakAxis && id <= fieldInteraction)
            return false;
        // A file of version 611 has no field 13, while one of version 612 has it.
        if (id == fieldPlateBuckling && GetFileVersion() < plateBucklingVersion)
            return false;
    }
    return CKombValgRec::IsFieldStored(id);
}

CKsRecord* CStalBjUtsRec::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    // Without the null test, a null list would equal a null GetCombinationChoices() and be given a
    // choice record.
    if (list && list == GetCombinationChoices())
        return new CKombValgStalBjRec;
    return CStaBjeUtsRec::CreateListRecord(list, typeValue, fieldId);
}

// Span choices ------------------------------------------------------------------------------------

KS_IMPLEMENT_SERIAL(CFeltValgDimensRec, CFeltValgRec, 510)

void CFeltValgDimensRec::DescribeFields(CKsDataExchange* pDX)
{
    CFeltValgRec::DescribeFields(pDX);
    AddBoolField(pDX, &m_bPrintStresses, fieldPrintStresses, KsField::hasDefault, 0, 0);
}

// The span choices must be of this type, because the heading and the stress tables read
// fieldPrintStresses from each of them.
CKsRecord* CKombValgStalBjRec::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    if (list && list == GetSpanChoices())
        return new CFeltValgDimensRec;
    return CKombValgRec::CreateListRecord(list, typeValue, fieldId);
}

// The design part of the report ----------------------------------------------------------------------

namespace {
constexpr int combinationHeading = 3111;  // "Dimensjonering for kombinasjon: %s"
constexpr int figuresHeading = 3112;      // "Grafisk presentasjon av utnyttelser"
constexpr int notCheckedFont = 7;          // the report font of notes
constexpr int statusPrinting = 2251;      // "Skriver ut kapasitetskontrollen"
constexpr int sectionResults = 782;
constexpr int pictureFlags = 116;

// Combinations of other types get no heading, no figures and no tables, even when their choices
// are set.
bool designedType(int type)
{
    return type == KsCalcType::ultimate || type == KsCalcType::fire;
}

void status()
{
    KsSetStatusText(KsStringTable::Load(statusPrinting), false);
}

// One utilisation figure along the beam: the field of the check sections' results of list 782 at
// the combination's position among the ultimate and fire combinations.
struct UtilisationFigure {
    int field;
    bool utilisation;
    int caption;
};
constexpr UtilisationFigure utilisationFigures[] = {
    {18, true, 3280}, {17, true, 3276}, {19, true, 3132}, {9, true, 3136}, {20, false, 3148},
};
}  // namespace

void CStalBjUtsRec::DescribeFields(CKsDataExchange* pDX)
{
    CStaBjeUtsRec::DescribeFields(pDX);
    AddBoolField(pDX, &m_bUtilisations, fieldUtilisations, KsField::hasDefault, 0, 1);
}

// Without a document the state is 0, so each test of designValid fails and nothing of the design
// is printed.
int CStalBjUtsRec::CalcState()
{
    CTovDocument* document = GetDocument();
    return document ? document->GetCalcState() : 0;
}

// Gives null for a position outside the list, including the -1 that stands for all combinations in
// PrintDesignResults.
CKsRecord* CStalBjUtsRec::CombinationAt(int combination)
{
    CKsRecordList* list = KsModel::RootList(this, KsList::combinations);
    return list && combination >= 0 && combination < list->GetCount() ? list->GetRecord(combination) : nullptr;
}

// The choice is looked up by the combination record, not by its position. The result is null when
// the choice found is not a steel one.
CKombValgStalBjRec* CStalBjUtsRec::ChoiceOf(int combination)
{
    return dynamic_cast<CKombValgStalBjRec*>(FindCombinationChoice(CombinationAt(combination)));
}

bool CStalBjUtsRec::IsGraphSelected(int combination)
{
    CKombValgStalBjRec* choice = ChoiceOf(combination);
    return choice && choice->GetFieldInt(CKombValgStalBjRec::fieldCurves) != 0;
}

void CStalBjUtsRec::AppendToReport(CTovPrintFile& file)
{
    // The flags outlive a report, so they are set again here. Otherwise a second report would
    // start with the flags the first one left cleared.
    m_firstTable.fill(1);
    // Without valid design results no part of it, not even a combination's heading.
    if (!(CalcState() & designValid))
        return;
    if (CStaalBjelkeKsRec* root = AsStaalBjelkeKsRec(GetRoot()))
        root->PrintRaisedSections(file);
    // The -1 selects the maximum utilisations over all combinations. They share the summary flag
    // with the tables printed per combination below.
    PrintDesignResults(file, 0, -1);
    // A channel is checked with its load at the shear centre (the plane analysis has no
    // torsion): said once, before the combinations.
    CKsRecordList* geometries = KsModel::RootList(this, KsList::geometries);
    // The loop ends at the first channel, so the note appears once however many geometries use
    // one.
    for (int i = 0; geometries && i < geometries->GetCount(); ++i) {
        auto* geometry = dynamic_cast<CStalGeomKsRec*>(geometries->GetRecord(i));
        if (geometry && KsCast<CStlProfil_U*>(geometry->GetSteelProfile())) {
            file.SelectReportFont(notCheckedFont);
            file.WriteTextRes(CStalTverrsnitt::msgLoadAtShearCentre);
            file.WriteNewLines(2);
            break;
        }
    }
    CKsRecordList* combinations = KsModel::RootList(this, KsList::combinations);
    for (int i = 0; combinations && i < combinations->GetCount(); ++i) {
        // The heading is also the gate: a false answer skips the figures and the tables of this
        // combination.
        if (!PrintCombinationHeading(file, i))
            continue;
        if (IsGraphSelected(i)) {
            file.WriteHeadingRes(figuresHeading, 1);
            file.WriteNewLines(1);
            PrintUtilisationFigures(file, 0, i);
        }
        PrintDesignResults(file, 0, i);
    }
}

bool CStalBjUtsRec::PrintCombinationHeading(CTovPrintFile& file, int i)
{
    CKsRecord* combination = CombinationAt(i);
    CKombValgStalBjRec* choice = ChoiceOf(i);
    if (!combination || !choice || !designedType(KsModel::CombinationType(combination)))
        return false;
    // One chosen field among 6 to 13 is enough, so a combination with only its curves selected
    // still gets a heading.
    bool any = false;
    for (int field = CKombValgStalBjRec::fieldUtilisation; field <= CKombValgStalBjRec::fieldPlateBuckling; ++field)
        any = any || choice->GetFieldInt(field) != 0;
    CKsRecordList* members = KsModel::RootList(this, KsList::spans);
    CKsRecordList* spans = choice->GetSpanChoices();
    // Searched only while nothing has been found. Span choices count only when the document has
    // spans.
    for (int j = 0; !any && spans && members && members->GetCount() > 0 && j < spans->GetCount(); ++j)
        any = spans->GetRecord(j)->GetFieldInt(CFeltValgDimensRec::fieldPrintStresses) != 0;
    if (!any)
        return false;
    // The first "%s" gives way to the combination's name: a name "B1" yields "Dimensjonering for
    // kombinasjon: B1". A text without the mark is written as it stands.
    std::string heading = KsStringTable::Load(combinationHeading);
    if (const std::size_t at = heading.find("%s"); at != std::string::npos)
        heading.replace(at, 2, combination->GetFieldString(CKombKsRec::fieldName));
    file.WriteHeading(heading, 0);
    file.WriteNewLines(1);
    return true;
}

// Repeats the tests AppendToReport has already made, because the method is public and can be
// called on its own.
void CStalBjUtsRec::PrintUtilisationFigures(CTovPrintFile& file, int, int i)
{
    CKsRecord* combination = CombinationAt(i);
    CKombValgStalBjRec* choice = ChoiceOf(i);
    auto* list = dynamic_cast<CKombinasjonerKBList*>(KsModel::RootList(this, KsList::combinations));
    if (!combination || !choice || choice->GetFieldInt(CKombValgStalBjRec::fieldCurves) == 0 ||
        !(CalcState() & designValid) || !designedType(KsModel::CombinationType(combination)) || !list)
        return;
    // The results are addressed by this index and not by i. With a list of one other combination,
    // then an ultimate and a fire one, i = 2 corresponds to index 1. A negative index means there
    // are no results to draw.
    const int index = list->GetUlsIndex(combination);
    if (index < 0)
        return;
    CTovDocument* document = GetDocument();
    // The beam's length: the position of its last node.
    CKsRecordList* nodes = KsModel::RootList(this, KsList::nodes);
    // This relies on the nodes being ordered along the beam from 0. Without nodes the length is 0.
    const float length =
        nodes && nodes->GetCount() > 0 ? nodes->GetRecord(nodes->GetCount() - 1)->GetFieldFloat(CKnuteKsElem::fieldX)
                                       : 0.0f;
    // The curves reach 1000 and their value labels a text's height above it (a world unit is 1/100
    // mm on paper): the title stands at the top of a window that reaches 2000, clear above them.
    constexpr float top = 2000.0f, height = 2700.0f;
    // Each figure is a picture of its own, so every SetWorldWindow needs its EndPicture before the
    // next turn.
    for (const UtilisationFigure& f : utilisationFigures) {
        CMinMaxFigure figure(length, length, 0.0f, sectionResults, index, f.field, -1, false, f.utilisation, false,
                             f.caption);
        figure.AttachDocument(document);
        // Only the vertical offset is replaced, the figure's size and horizontal offset stay. It
        // must equal the top given to the file's window, which runs from 2000 down to 2000 - 2700
        // = -700.
        figure.SetWorld(figure.GetWorldSize(), {figure.GetWorldOffset().x, top});
        file.SetWorldWindow(0, 270, 40, 40, 0.0f, top, length, height, pictureFlags);
        figure.Draw(&file);
        file.EndPicture();
    }
}

void CStalBjUtsRec::PrintDesignResults(CTovPrintFile& file, int, int i)
{
    auto* nodes = dynamic_cast<CKnuteOpplStlBList*>(KsModel::RootList(this, KsList::nodes));
    if (!nodes || !(CalcState() & designValid))
        return;
    // The maximum utilisations depend on this record's own field 18, not on a combination's
    // choice. Clearing tableSummary here means that the first combination's summary table is no
    // longer the first of its kind.
    if (i < 0) {
        if (GetFieldInt(fieldUtilisations) == 0)
            return;
        status();
        nodes->PrintSummaryTable(file, m_firstTable[tableSummary] != 0, nullptr, 0);
        m_firstTable[tableSummary] = 0;
        return;
    }
    CKsRecord* combination = CombinationAt(i);
    CKombValgStalBjRec* choice = ChoiceOf(i);
    if (!combination || !choice || !designedType(KsModel::CombinationType(combination)))
        return;
    CKsRecordList* settingsList = KsModel::RootList(this, KsList::calcSettings);
    CKsRecord* settings = settingsList && settingsList->GetCount() > 0 ? settingsList->GetRecord(0) : nullptr;
    const bool secondOrder = settings && settings->GetFieldInt(CStaBjeBerRec::fieldSecondOrder) != 0;
    // secondOrder is false when there are no settings, so the test also keeps settings from being
    // read through null. With second order off, the planes field has no effect.
    const bool bothPlanes = secondOrder && settings->GetFieldInt(CStaBjeBerRec::fieldPlanes) == 1;
    auto on = [choice](int field) { return choice->GetFieldInt(field) != 0; };
    // The flag is read for the call and cleared afterwards. A table that is not chosen leaves its
    // flag set, so the first combination that does print that kind is told it is the first.
    auto print = [&](int field, TableKind kind, auto&& table) {
        if (!on(field))
            return;
        status();
        table(m_firstTable[kind] != 0);
        m_firstTable[kind] = 0;
    };
    using C = CKombValgStalBjRec;
    // The order of these calls is the order of the tables in the report. It differs from the field
    // numbers: lateral-torsional buckling (12) comes before interaction (11).
    print(C::fieldUtilisation, tableSummary, [&](bool first) { nodes->PrintSummaryTable(file, first, combination, -1); });
    print(C::fieldWeakAxis, tableWeakAxis,
          [&](bool first) { nodes->PrintWeakAxisBucklingTable(file, bothPlanes, first, combination, -1); });
    print(C::fieldStrongAxis, tableStrongAxis,
          [&](bool first) { nodes->PrintStrongAxisBucklingTable(file, secondOrder, first, combination, -1); });
    print(C::fieldTorsional, tableTorsional,
          [&](bool first) { nodes->PrintTorsionalBucklingTable(file, false, first, combination, -1); });
    print(C::fieldLateralTorsional, tableLateralTorsional,
          [&](bool first) { nodes->PrintLateralTorsionalTable(file, first, combination, -1); });
    print(C::fieldInteraction, tableInteraction,
          [&](bool first) { nodes->PrintInteractionTable(file, first, combination, -1); });
    print(C::fieldPlateBuckling, tablePlateBuckling,
          [&](bool first) { nodes->PrintPlateBucklingTable(file, first, combination, -1); });
    // The printer prints only the spans whose choice is set, and clears the flag only then.
    CKsRecordList* spans = choice->GetSpanChoices();
    // The same test is made here so that a combination without a chosen span leaves the flag set
    // for a later one.
    bool anySpan = false;
    for (int j = 0; spans && j < spans->GetCount(); ++j)
        anySpan = anySpan || spans->GetRecord(j)->GetFieldInt(CFeltValgDimensRec::fieldPrintStresses) != 0;
    nodes->PrintSpanStresses(file, combination, -1, spans, m_firstTable[tableSpanStresses] != 0);
    if (anySpan)
        m_firstTable[tableSpanStresses] = 0;
}

// Column bindings ------------------------------------------------------------------------------------

void CStalBjUtsInfo::SetOwner(KsObject* owner)
{
    // The columns are removed even when no record is found, so a new owner never keeps the
    // bindings of the previous one.
    CKsSpreadInfo::SetOwner(owner);
    auto* root = dynamic_cast<CKsRecord*>(owner);
    CKsRecordList* list = root ? KsModel::RootList(root, KsList::printSelection) : nullptr;
    CKsRecord* record = list && list->GetCount() > 0 ? list->GetRecord(0) : nullptr;
    SetMainSource(record);
    RemoveAllColumns();
    if (record)
        SetColumn(0, CStalBjUtsRec::fieldUtilisations, -1, nullptr);
}

void CStalBjKombUtsInfo::SetOwner(KsObject* owner)
{
    CKsSpreadInfo::SetOwner(owner);
    auto* root = dynamic_cast<CKsRecord*>(owner);
    CKsRecordList* print = root ? KsModel::RootList(root, KsList::printSelection) : nullptr;
    auto* record = print && print->GetCount() > 0 ? dynamic_cast<CStaBjeUtsRec*>(print->GetRecord(0)) : nullptr;
    CKsRecordList* choices = record ? record->GetCombinationChoices() : nullptr;
    SetMainSource(choices);
    RemoveAllColumns();
    if (!choices)
        return;
    CKsRecordList* combinations = KsModel::RootList(root, KsList::combinations);
    // Columns 0 and 1 both start from the row's combination reference and show two fields of the
    // combination it points to.
    SetColumn(0, CKombValgRec::fieldCombination, CKombKsRec::fieldName, combinations);
    SetColumn(1, CKombValgRec::fieldCombination, CKombKsRec::fieldType, combinations);
    // Field 6 goes to column 2 and field 13 to column 9, just below firstSpanColumn. Another field
    // in this range would run into the span columns unless that constant moves too.
    for (int field = CKombValgStalBjRec::fieldUtilisation; field <= CKombValgStalBjRec::fieldPlateBuckling; ++field)
        SetColumn(field - CKombValgStalBjRec::fieldUtilisation + 2, field, -1, nullptr);
    // As many span columns as the first choice has span choices.
    auto* first = choices->GetCount() > 0 ? dynamic_cast<CKombValgRec*>(choices->GetRecord(0)) : nullptr;
    CKsRecordList* spans = first ? first->GetSpanChoices() : nullptr;
    // These columns have no field in the row's own record. GetSubRecord supplies the span choice
    // whose field is shown.
    for (int j = 0; spans && j < spans->GetCount(); ++j)
        SetDerivedColumn(firstSpanColumn + j, CFeltValgDimensRec::fieldPrintStresses, nullptr);
}

// Column 12 gives j = 2, the row's third span choice. A column below 10 gives a negative j and
// therefore null, and so does a row with fewer span choices than the first row, which set the
// number of columns.
CKsRecord* CStalBjKombUtsInfo::GetSubRecord(int column, CKsRecord* rowRecord)
{
    auto* choice = dynamic_cast<CKombValgRec*>(rowRecord);
    CKsRecordList* spans = choice ? choice->GetSpanChoices() : nullptr;
    const int j = column - firstSpanColumn;
    return spans && j >= 0 && j < spans->GetCount() ? spans->GetRecord(j) : nullptr;
}
