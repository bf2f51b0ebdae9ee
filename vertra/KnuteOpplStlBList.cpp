#include "KnuteOpplStlBList.h"

#include "Administrators.h"
#include "CheckResults.h"
#include "CheckTableLayouts.h"
#include "DesignMembers.h"
#include "KnuteOpplKBElem.h"
#include "KombStlBjRec.h"
#include "KsModelIds.h"
#include "KsPrintFile.h"
#include "KsRecordList.h"
#include "KsStringTable.h"
#include "KsText.h"
#include "KsReportTables.h"
#include "KsSpreadInfo.h"
#include "PrintChoiceRecords.h"
#include "StaalBjelkeKsRec.h"
#include "StalBjeBerRec.h"
#include "StalBjelkStavElem.h"
#include "StalGeomKBRec.h"
#include "StalTverrsnitt.h"
#include "StavKsElem.h"

#include <memory>

KS_IMPLEMENT_DYNAMIC(CKnuteOpplStalBjInfo, CKnuteOpplKBInfo)
KS_IMPLEMENT_SERIAL(CKnuteOpplStlBList, CKnuteOpplKBList, 510)

namespace {
// The statics report's texts the support table and the design tables share.
namespace T {
enum : int {
    mainGeometry = 1025, span = 1034, spanLength = 1036, supportType = 1040, supportTypeBase = 1043,
    geometryType = 1072, geometryId = 1080, axisDistance = 1084, columnBelowId = 1096, columnAboveId = 1100,
    geometryTypeBase = 1900, hL = 18001, hMm = 18002, hSupportType = 18006,
    hColumnBelow = 18009, hColumnAbove = 18010, hGeometryType = 18013, hId = 18014, hAxis = 18015,
    inertiaVertical = 18016, hIy = 18017, hMm4 = 18018, area = 18019, hA = 18020, hMm2 = 18021,
};
}
using Kind = KsCheckTables::Kind;

// Texts of the design tables (VertraTexts.inc).
enum Text : int {
    maxUtilisations = 8700, weakAxisTitle, strongAxisTitle, torsionalTitle, lateralTorsionalTitle,
    interactionTitle, plateBucklingTitle, stressesTitle, weakAxisNotChecked, strongAxisNotChecked,
    torsionalNotChecked, lateralTorsionalNotChecked, plateBucklingNotChecked, interactionNotChecked, ltLength, hLlt,
    lcrYLength, hLcrY, lcrZLength, hLcrZ,
};
constexpr int utilisationsTitle = 3120;  // "Utnyttelser"
// "Felt %s har flere profiler: Lcr,y og Lcr,z er knekklengdene til %s under feltets største
// trykkraft."
constexpr int steppedLengths = 3117;
constexpr int statusTextBase = 21400;  // "Ikke aktuelt", "OK", "Ikke OK"
constexpr int notCheckedFont = 7;
constexpr bool unit = true;

// A printed column of a design table: the layout's column and its explanation; the short heading
// is the explanation + 2, the unit (where the column has one) the explanation + 3.
struct Column {
    int layoutColumn;
    int explanation;
    bool hasUnit = false;
    int textBase = 0;
    int Unit() const { return hasUnit ? explanation + 3 : 0; }
};

CStaalBjelkeKsRec* rootOf(CKsRecordList* list)
{
    return AsStaalBjelkeKsRec(list ? list->GetOwnerRecord() : nullptr);
}

// The members the supports' span references reach, left to right.
template <class F>
bool anyMember(CKsRecordList* nodes, F&& test)
{
    for (int i = 0; i < nodes->GetCount(); ++i) {
        auto* member = dynamic_cast<CStalStavKsElem*>(nodes->GetRecord(i)->GetFieldRecord(CKnuteOpplKBElem::fieldRightSpan));
        if (member && test(member))
            return true;
    }
    return false;
}

// Whether the check with the result field was made for the member in the combination; a member
// without a capacity record or a result for it counts as checked.
bool checkMade(CStalStavKsElem* member, CKsRecord* combination, int field)
{
    if (!member->FindCapacityRecord(combination))
        return true;
    CStalKapStavResult* result = member->FindResult(combination);
    return !result || result->GetFieldInt(field) != 0;
}

bool stabilityChecked(CStalStavKsElem* member, CKsRecord* combination)
{
    for (int field : {CStalKapStavResultEuro::fieldFlexuralY, CStalKapStavResultEuro::fieldFlexuralZ,
                      CStalKapStavResultEuro::fieldTorsional, CStalKapStavResultEuro::fieldLateralTorsional})
        if (checkMade(member, combination, field))
            return true;
    return false;
}

unsigned tableFlags(bool first)
{
    return first ? CKnuteOpplStlBList::firstTableFlags : CKnuteOpplStlBList::laterTableFlags;
}

void printTable(CTovPrintFile& file, CKsSpreadInfo& layout, int title, int level, unsigned flags,
                const std::vector<Column>& columns)
{
    const int table = file.AddTable(&layout, title, level, T::span, 0, 0, flags);
    for (const Column& c : columns)
        file.AddTableColumn(table, c.layoutColumn, c.explanation, c.explanation + 2, c.Unit(), 0, 0, c.textBase, 0);
    file.WriteTables();
}

// The heading, a blank line and the not-checked text in the report font of such notes.
void printNotChecked(CTovPrintFile& file, int title, int level, int text)
{
    file.WriteHeadingRes(title, level);
    file.WriteNewLines(1);
    file.SelectReportFont(notCheckedFont);
    file.WriteTextRes(text);
    file.WriteNewLines(1);
}

// The pattern of the check tables: printed when not skipped and made for some member, else the
// heading with the not-checked text.
void printCheckTable(CKnuteOpplStlBList& nodes, CTovPrintFile& file, Kind kind, bool printed, bool first,
                     CKsRecord* combination, int combinationFlag, int title, int notChecked,
                     const std::vector<Column>& columns)
{
    const int level = combinationFlag ? 1 : 0;
    if (!printed) {
        printNotChecked(file, title, level, notChecked);
        return;
    }
    std::unique_ptr<CKsSpreadInfo> layout = KsCheckTables::MakeLayout(kind, rootOf(&nodes), combination);
    printTable(file, *layout, title, level, tableFlags(first), columns);
}

// A span's row names its first profile, while the lengths of a span whose profiles differ are
// those of its profile of least area under the span's largest compression (each profile is
// checked with its own share of that critical force): the line under the table says so.
void printSteppedLengths(CTovPrintFile& file, CKsRecordList* spans)
{
    bool any = false;
    for (int i = 0; spans && i < spans->GetCount(); ++i) {
        auto* member = dynamic_cast<CStalBjelkStavElem*>(spans->GetRecord(i));
        if (!member || KsMemberDesign::SectionGeometries(member).size() < 2)
            continue;
        CStalGeomKsRec* geometry = member->GetGeometry();
        if (!geometry)
            continue;
        file.WriteText(KsFillPlaceholders(KsStringTable::Load(steppedLengths),
                                          {std::to_string(i + 1), geometry->GetFieldString(CTGeomKsRec::fieldName)}));
        file.WriteNewLines(1);
        any = true;
    }
    if (any)
        file.WriteNewLines(1);
}
}  // namespace

// Layout ---------------------------------------------------------------------------------------

void CKnuteOpplStalBjInfo::SetOwner(KsObject* root)
{
    CKnuteOpplKBInfo::SetOwner(root);
    CKsRecordList** spans = nullptr;
    if (auto* record = dynamic_cast<CKsRecord*>(root))
        spans = record->GetListRef(KsList::spans);
    SetColumn(columnLtLength, CKnuteOpplKBElem::fieldRightSpan, CStalStavKsElem::fieldLLT, spans ? *spans : nullptr);
    SetColumn(columnLcrY, CKnuteOpplKBElem::fieldRightSpan, CStalStavKsElem::fieldLcrY, spans ? *spans : nullptr);
    SetColumn(columnLcrZ, CKnuteOpplKBElem::fieldRightSpan, CStalStavKsElem::fieldLcrZ, spans ? *spans : nullptr);
}

CKsRecord* CKnuteOpplStalBjInfo::CreateSubRecord(int column)
{
    if (column == columnLtLength || column == columnLcrY || column == columnLcrZ || column == columnSpanLength) {
        // The member the run record's factory makes for its member list.
        auto* root = dynamic_cast<CKsRecord*>(GetOwnerSource());
        CKsRecordList** spans = root ? root->GetListRef(KsList::spans) : nullptr;
        if (root && spans && *spans)
            if (CKsRecord* member = root->CreateListRecord(*spans, 0, -1))
                return member;
    }
    return CKnuteOpplKBInfo::CreateSubRecord(column);
}

// Tree and views ---------------------------------------------------------------------------------

CKsChangeView* CKnuteOpplStlBList::GetChangeView(int index, bool existingOnly)
{
    CStaalBjelkeKsRec* root = rootOf(this);
    if (index != 0 || !root || !root->IsDesignModel())
        return CKnuteOpplKBList::GetChangeView(index, existingOnly);
    // Set whenever the view may be made, so that a view the beam layer set up takes the steel form.
    CKsChangeView* view = CKsRecordList::GetChangeView(index, existingOnly);
    if (view && !existingOnly)
        KsBeamViews::Setup(view, "CKnuteOpplStlBAlfaView", 2, KsBeamViews::inputFrame, 0x80000 | 63);
    return view;
}

// Support table ----------------------------------------------------------------------------------

void CKnuteOpplStlBList::PrintMainGeometry(KsPrintTables& file, bool supportWidths)
{
    if (auto* paper = dynamic_cast<KsReportTables*>(&file))
        Print(paper->GetPrintFile());
    else
        CKnuteOpplKBList::PrintMainGeometry(file, supportWidths);
}

void CKnuteOpplStlBList::Print(CTovPrintFile& file)
{
    CStaalBjelkeKsRec* root = rootOf(this);
    const bool design = root && root->IsDesignModel();
    struct SupportColumn {
        int layoutColumn, explanation, unit = 0, textBase = 0;
    };
    const SupportColumn columns[] = {
        {CKnuteOpplKBInfo::columnSpanLength, T::spanLength, T::hMm},
        {CKnuteOpplStalBjInfo::columnLtLength, ltLength, T::hMm},
        {CKnuteOpplStalBjInfo::columnLcrY, lcrYLength, T::hMm},
        {CKnuteOpplStalBjInfo::columnLcrZ, lcrZLength, T::hMm},
        {CKnuteOpplKBInfo::columnType, T::supportType, 0, T::supportTypeBase},
        {CKnuteOpplKBInfo::columnBelowName, T::columnBelowId},
        {CKnuteOpplKBInfo::columnAboveName, T::columnAboveId},
        {CKnuteOpplKBInfo::columnGeometryType, T::geometryType, 0, T::geometryTypeBase},
        {CKnuteOpplKBInfo::columnGeometryName, T::geometryId},
        {CKnuteOpplKBInfo::columnAxis, T::axisDistance, T::hMm},
        {CKnuteOpplKBInfo::columnI, T::inertiaVertical, T::hMm4},
        {CKnuteOpplKBInfo::columnArea, T::area, T::hMm2},
    };
    // Short headings where the beam report keeps them.
    auto heading = [](int column) {
        switch (column) {
        case CKnuteOpplKBInfo::columnSpanLength: return static_cast<int>(T::hL);
        case CKnuteOpplStalBjInfo::columnLtLength: return static_cast<int>(hLlt);
        case CKnuteOpplStalBjInfo::columnLcrY: return static_cast<int>(hLcrY);
        case CKnuteOpplStalBjInfo::columnLcrZ: return static_cast<int>(hLcrZ);
        case CKnuteOpplKBInfo::columnType: return static_cast<int>(T::hSupportType);
        case CKnuteOpplKBInfo::columnBelowName: return static_cast<int>(T::hColumnBelow);
        case CKnuteOpplKBInfo::columnAboveName: return static_cast<int>(T::hColumnAbove);
        case CKnuteOpplKBInfo::columnGeometryType: return static_cast<int>(T::hGeometryType);
        case CKnuteOpplKBInfo::columnGeometryName: return static_cast<int>(T::hId);
        case CKnuteOpplKBInfo::columnAxis: return static_cast<int>(T::hAxis);
        case CKnuteOpplKBInfo::columnI: return static_cast<int>(T::hIy);
        default: return static_cast<int>(T::hA);
        }
    };
    CKnuteOpplStalBjInfo layout;
    layout.SetOwner(GetOwnerRecord());
    const int table = file.AddTable(&layout, T::mainGeometry, 1, T::span, 0, 0, firstTableFlags);
    for (const SupportColumn& c : columns) {
        const bool lengths = c.layoutColumn == CKnuteOpplStalBjInfo::columnLtLength ||
                             c.layoutColumn == CKnuteOpplStalBjInfo::columnLcrY ||
                             c.layoutColumn == CKnuteOpplStalBjInfo::columnLcrZ;
        if (lengths && !design)
            continue;
        file.AddTableColumn(table, c.layoutColumn, c.explanation, heading(c.layoutColumn), c.unit, 0, 0, c.textBase,
                            0);
    }
    file.WriteTables();
    if (design)
        printSteppedLengths(file, root->GetList(KsList::spans));
}


// Design tables ----------------------------------------------------------------------------------

void CKnuteOpplStlBList::PrintSummaryTable(CTovPrintFile& file, bool first, CKsRecord* combination,
                                           int combinationFlag)
{
    std::vector<Column> columns = {
        {1, 3276}, {2, 3280}, {3, 3132}, {4, 3324, false, statusTextBase}, {5, 3136}, {6, 3148, unit}, {7, 3152},
        {8, 3140},
    };
    const int type = combination ? combination->GetFieldInt(CKombStlBjRec::fieldType) : -1;
    if (type == KsCalcType::fire) {
        columns.push_back({9, 3156});
        columns.push_back({10, 3160});
    } else if (type == KsCalcType::ultimate) {
        columns.push_back({11, 3512});
        columns.push_back({12, 3516});
    }
    columns.push_back({13, 3272, unit});
    std::unique_ptr<CKsSpreadInfo> layout = KsCheckTables::MakeLayout(Kind::summary, rootOf(this), combination);
    printTable(file, *layout, combinationFlag ? utilisationsTitle : maxUtilisations, combinationFlag ? 1 : 0,
               tableFlags(first), columns);
}

void CKnuteOpplStlBList::PrintWeakAxisBucklingTable(CTovPrintFile& file, bool skip, bool first,
                                                    CKsRecord* combination, int combinationFlag)
{
    const bool made = !skip && anyMember(this, [&](CStalStavKsElem* m) {
        return checkMade(m, combination, CStalKapStavResultEuro::fieldFlexuralZ);
    });
    printCheckTable(*this, file, Kind::weakAxis, made, first, combination, combinationFlag, weakAxisTitle,
                    weakAxisNotChecked,
                    {{1, 3548}, {2, 3552}, {5, 3340}, {6, 3332}, {7, 3672, unit}, {8, 3376, unit}, {9, 3560}});
}

void CKnuteOpplStlBList::PrintStrongAxisBucklingTable(CTovPrintFile& file, bool skip, bool first,
                                                      CKsRecord* combination, int combinationFlag)
{
    const bool made = !skip && anyMember(this, [&](CStalStavKsElem* m) {
        return checkMade(m, combination, CStalKapStavResultEuro::fieldFlexuralY);
    });
    printCheckTable(*this, file, Kind::strongAxis, made, first, combination, combinationFlag, strongAxisTitle,
                    strongAxisNotChecked,
                    {{1, 3532}, {2, 3536}, {5, 3336}, {6, 3328}, {7, 3664, unit}, {8, 3372, unit}, {9, 3544}});
}

void CKnuteOpplStlBList::PrintTorsionalBucklingTable(CTovPrintFile& file, bool skip, bool first,
                                                     CKsRecord* combination, int combinationFlag)
{
    const bool made = !skip && anyMember(this, [&](CStalStavKsElem* m) {
        return checkMade(m, combination, CStalKapStavResultEuro::fieldTorsional);
    });
    printCheckTable(*this, file, Kind::torsional, made, first, combination, combinationFlag, torsionalTitle,
                    torsionalNotChecked,
                    {{2, 3564, unit}, {3, 3568, unit}, {4, 3572}, {5, 3580}, {6, 3576}});
}

void CKnuteOpplStlBList::PrintLateralTorsionalTable(CTovPrintFile& file, bool first, CKsRecord* combination,
                                                    int combinationFlag)
{
    const bool made = anyMember(this, [&](CStalStavKsElem* m) {
        return checkMade(m, combination, CStalKapStavResultEuro::fieldLateralTorsional);
    });
    printCheckTable(*this, file, Kind::lateralTorsional, made, first, combination, combinationFlag,
                    lateralTorsionalTitle, lateralTorsionalNotChecked,
                    {{4, 3248, unit}, {5, 3480}, {1, 3240, unit}, {6, 3484}, {7, 3488}, {2, 3128}, {3, 3124}});
}

void CKnuteOpplStlBList::PrintPlateBucklingTable(CTovPrintFile& file, bool first, CKsRecord* combination,
                                                 int combinationFlag)
{
    const bool made = anyMember(this, [](CStalStavKsElem* m) { return m->HasWebForShearBuckling(); });
    printCheckTable(*this, file, Kind::plateBuckling, made, first, combination, combinationFlag, plateBucklingTitle,
                    plateBucklingNotChecked,
                    {{11, 3304}, {3, 3456}, {1, 3464, unit}, {7, 3316}, {8, 3320}, {12, 3308}, {6, 3460},
                     {4, 3468, unit}, {9, 3472}, {10, 3476}});
}

void CKnuteOpplStlBList::PrintInteractionTable(CTovPrintFile& file, bool first, CKsRecord* combination,
                                               int combinationFlag)
{
    const bool made = anyMember(this, [&](CStalStavKsElem* m) { return stabilityChecked(m, combination); });
    CStaalBjelkeKsRec* root = rootOf(this);
    const bool fire = combination && combination->GetFieldInt(CKombStlBjRec::fieldType) == KsCalcType::fire;
    const bool annexA = root && root->GetInteractionFormula() == CStalBjeBerRec::formulaAnnexA;
    constexpr int ky = 3354, kz = 3358;  // "ky", "kz": the fire headings of columns 7 and 10
    std::vector<Column> columns = {{1, 3276}, {2, 3280}};
    if (fire) {
        columns.insert(columns.end(), {{3, 3132}, {7, 3584}, {10, 3596}, {11, 3236}});
    } else {
        columns.insert(columns.end(), {{7, 3584}, {8, 3588}, {9, 3592}, {10, 3596}});
    }
    if (annexA || fire) {
        columns.insert(columns.end(), {{4, 3344}, {5, 3348}});
        if (fire)
            columns.push_back({6, 3232});
    }
    if (annexA)
        columns.insert(columns.end(), {{12, 3600}, {13, 3604}, {14, 3608}, {15, 3612}});
    const int level = combinationFlag ? 1 : 0;
    if (!made) {
        printNotChecked(file, interactionTitle, level, interactionNotChecked);
        return;
    }
    std::unique_ptr<CKsSpreadInfo> layout = KsCheckTables::MakeLayout(Kind::interaction, root, combination);
    const int table = file.AddTable(layout.get(), interactionTitle, level, T::span, 0, 0, tableFlags(first));
    for (const Column& c : columns) {
        int heading = c.explanation + 2;
        if (fire && c.layoutColumn == 7)
            heading = ky;
        else if (fire && c.layoutColumn == 10)
            heading = kz;
        file.AddTableColumn(table, c.layoutColumn, c.explanation, heading, c.Unit(), 0, 0, 0, 0);
    }
    file.WriteTables();
}

void CKnuteOpplStlBList::PrintSpanStresses(CTovPrintFile& file, CKsRecord* combination, int level,
                                           CKsRecordList* spanChoices, bool first)
{
    CStaalBjelkeKsRec* root = rootOf(this);
    CKsRecordList* members = root ? root->GetList(KsList::spans) : nullptr;
    if (!members || !spanChoices)
        return;
    bool headed = false;
    for (int n = 0; n < members->GetCount(); ++n) {
        CKsRecord* choice = n < spanChoices->GetCount() ? spanChoices->GetRecord(n) : nullptr;
        if (!choice || choice->GetFieldInt(1) == 0)
            continue;
        if (!headed) {
            if (level == -1)
                file.WriteHeadingRes(stressesTitle, 1);
            file.WriteNewLines(1);
            headed = true;
        }
        auto* member = dynamic_cast<CStalStavKsElem*>(members->GetRecord(n));
        auto* geometry = member ? dynamic_cast<CStalGeomKBRec*>(member->GetGeometry()) : nullptr;
        const bool principal = geometry && geometry->UsesPrincipalAxesChoice();
        // The moment and shear utilisations about the principal axes read u and v (explanation + 3).
        const int axes = principal ? 3 : 2;
        const Column columns[] = {
            {0, 1488, unit}, {26, 3152}, {14, 3216}, {7, 3180}, {8, 3184}, {9, 3188}, {10, 3192}, {11, 3196},
            {25, 3148, unit}, {1, 3520, unit}, {2, 3632, unit}, {3, 3640, unit}, {4, 3648, unit}, {5, 3656, unit},
        };
        KsReportTables tables(file);
        KsPrintSpanHeading(tables, n, -1);
        std::unique_ptr<CKsSpreadInfo> layout = KsCheckTables::MakeLayout(Kind::spanStresses, root, combination, n);
        const int table = file.AddTable(layout.get(), 0, 0, 0, 0, 0, first ? 0u : 4u);
        for (const Column& c : columns) {
            const bool uv = c.layoutColumn >= 8 && c.layoutColumn <= 11;
            file.AddTableColumn(table, c.layoutColumn, c.explanation, c.explanation + (uv ? axes : 2), c.Unit(), 0, 0,
                                0, 0);
        }
        file.WriteTables();
        first = false;
    }
}
