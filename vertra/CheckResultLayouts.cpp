/*
 * Describes the tables of steel design results as data: each layout lists its columns once, and
 * shared base code turns that list into bound columns, headers and units. Bind stores the run
 * record and the combination, sets up the columns on its first call with a root, and then attaches
 * the rows that RowSource picks. A column other than the row head reads its field from the record
 * GetSubRecord finds for the row, so a new combination changes the values without new columns.
 * CreateSubRecord has to make the same kind of record as GetSubRecord returns, since field numbers
 * only have meaning within one kind.
 */
#include "CheckResultLayouts.h"

#include <algorithm>

#include "CheckResults.h"
#include "DesignMembers.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsStringTable.h"
#include "StalBjelkStavElem.h"
#include "StalGeomKsRec.h"
#include "StalTverrsnitt.h"
#include "CapacityRecords.h"
#include "StatBjelkKsRec.h"

KS_IMPLEMENT_DYNAMIC(CStalCheckResultInfo, CKsSpreadInfo)
KS_IMPLEMENT_DYNAMIC(CStalStavInterInfo, CStalCheckResultInfo)
KS_IMPLEMENT_DYNAMIC(CStalStavStyrtKnekkInfo, CStalCheckResultInfo)
KS_IMPLEMENT_DYNAMIC(CStalStavFriKnekkInfo, CStalCheckResultInfo)
KS_IMPLEMENT_DYNAMIC(CStalStavTorKnekkInfo, CStalCheckResultInfo)
KS_IMPLEMENT_DYNAMIC(CStalStavVippInfo, CStalCheckResultInfo)
KS_IMPLEMENT_DYNAMIC(CStalStavPlakneInfo, CStalCheckResultInfo)
KS_IMPLEMENT_DYNAMIC(CStalStavResInfo, CStalCheckResultInfo)
KS_IMPLEMENT_DYNAMIC(CStalTverrSpennInfo, CStalCheckResultInfo)
KS_IMPLEMENT_DYNAMIC(CStavStlBInfo, CStavKBInfo)

namespace {
constexpr int typeOfCombination = 0;  // int field 0 of a combination

// Both the reference and the list behind it may be null, and so may the record; each case gives
// null, so callers can chain lookups without checks of their own.
CKsRecordList* listOf(CKsRecord* record, int listId)
{
    CKsRecordList** ref = record ? record->GetListRef(listId) : nullptr;
    return ref ? *ref : nullptr;
}
}  // namespace

// Base --------------------------------------------------------------------------------------------

void CStalCheckResultInfo::Bind(CKsRecord* root, CKsRecord* combination)
{
    m_pRoot = root;
    m_pCombination = combination;
    // A null root leaves the flag unset, so the columns are still set up by the first later call
    // that has one.
    if (!m_bColumns && root) {
        SetOwner(root);
        // The section layout lists column 0 itself with its own field, so the default row head is
        // added only where the layout has none.
        if (!FindColumn(rowHeadColumn))
            SetColumn(rowHeadColumn, CStavKsElem::fieldLength, -1, nullptr);
        for (const KsCheckColumn& c : GetColumns()) {
            // The row head is read straight from the row's record; the other columns go through
            // GetSubRecord.
            if (c.column == rowHeadColumn)
                SetColumn(c.column, c.field, -1, nullptr);
            else
                SetDerivedColumn(c.column, c.field, nullptr);
        }
        m_bColumns = true;
    }
    // Done on each bind, as the rows can change while the columns stay.
    SetMainSource(RowSource(root));
}

CKsDataSource* CStalCheckResultInfo::RowSource(CKsRecord* root)
{
    return listOf(root, KsList::spans);
}

// The result points into the layout's static table, so callers must not free it. Column numbers
// may have gaps, which is why this searches instead of indexing.
const KsCheckColumn* CStalCheckResultInfo::FindColumn(int column) const
{
    for (const KsCheckColumn& c : GetColumns())
        if (c.column == column)
            return &c;
    return nullptr;
}

int CStalCheckResultInfo::LayoutColumnOf(int tableColumn) const
{
    // In the table 0 means not shown, so without the test for a positive number table column 0
    // would match the first hidden column. In the lateral-torsional layout, table column 1 gives
    // layout column 4.
    for (const KsCheckColumn& c : GetColumns())
        if (c.tableColumn == tableColumn && tableColumn > 0)
            return c.column;
    // A layout that lists column 0 itself places it by its own entry: in the section layout table
    // column 1 gives 0, and table column 0 gives -1.
    if (tableColumn == 0 && !FindColumn(rowHeadColumn))
        return rowHeadColumn;
    return -1;
}

int CStalCheckResultInfo::GetTableColumnCount() const
{
    int count = 0;
    // The largest number is taken instead of the number of entries because hidden columns are
    // listed too: the strong-axis layout has nine entries but gives 7.
    for (const KsCheckColumn& c : GetColumns())
        count = std::max(count, c.tableColumn);
    return count;
}

int CStalCheckResultInfo::GetTextId(int column) const
{
    const KsCheckColumn* c = FindColumn(column);
    return c ? c->textId : 0;
}

std::string CStalCheckResultInfo::GetHeader(int column) const
{
    const KsCheckColumn* c = FindColumn(column);
    if (!c)
        return column == rowHeadColumn ? KsStringTable::Load(rowHeadText) : std::string();
    // Text id 3276 loads its header from 3278. A column with text id 0 gets an empty header,
    // because adding 2 to 0 would load an unrelated string.
    return c->textId ? KsStringTable::Load(c->textId + 2) : std::string();
}

std::string CStalCheckResultInfo::GetUnit(int column) const
{
    // The flag has to be tested, because the string at id + 3 is not a unit for every column:
    // section columns 8 to 11 keep a second header there.
    const KsCheckColumn* c = FindColumn(column);
    return c && c->textId && c->unit ? KsStringTable::Load(c->textId + 3) : std::string();
}

std::string CStalCheckResultInfo::GetHeaderText(int column) const
{
    const std::string unit = GetUnit(column);
    return unit.empty() ? GetHeader(column) : GetHeader(column) + "\n" + unit;
}

CKsRecord* CStalCheckResultInfo::CreateSubRecord(int column)
{
    if (column == rowHeadColumn || !FindColumn(column))
        return nullptr;
    return new CStalKapStavResultEuro;
}

CKsRecord* CStalCheckResultInfo::MemberResult(CKsRecord* rowRecord) const
{
    // A row of another kind, a null row or no bound combination gives null.
    auto* member = dynamic_cast<CStalStavKsElem*>(rowRecord);
    return member && m_pCombination ? member->FindResult(m_pCombination) : nullptr;
}

// Interaction -------------------------------------------------------------------------------------

const std::vector<KsCheckColumn>& CStalStavInterInfo::GetColumns() const
{
    // The table order differs from the layout order: layout columns 7 to 11 come fourth to eighth,
    // and 4 to 6 follow as ninth to eleventh. Layout columns 12 to 15 stay last, so a view that
    // stops at columnsOther drops exactly those four.
    static const std::vector<KsCheckColumn> columns = {
        {1, 28, 3276, false, 1},  {2, 29, 3280, false, 2},  {3, 30, 3132, false, 3},
        {4, 22, 3344, false, 9},  {5, 23, 3348, false, 10}, {6, 24, 3232, false, 11},
        {7, 65, 3584, false, 4},  {8, 66, 3588, false, 5},  {9, 67, 3592, false, 6},
        {10, 68, 3596, false, 7}, {11, 27, 3236, false, 8}, {12, 69, 3600, false, 12},
        {13, 70, 3604, false, 13}, {14, 71, 3608, false, 14}, {15, 72, 3612, false, 15},
    };
    return columns;
}

bool CStalStavInterInfo::IsFireBound() const
{
    return m_pCombination && m_pCombination->GetFieldInt(typeOfCombination) == KsCalcType::fire;
}

std::string CStalStavInterInfo::GetHeader(int column) const
{
    // These two ids are loaded as they stand, without the offset of 2. The answer follows the
    // current combination, so headers must be read again after a bind that switches to or from
    // fire.
    if (IsFireBound() && column == 7)
        return KsStringTable::Load(textKyFire);
    if (IsFireBound() && column == 10)
        return KsStringTable::Load(textKzFire);
    return CStalCheckResultInfo::GetHeader(column);
}

CKsRecord* CStalStavInterInfo::GetSubRecord(int, CKsRecord* rowRecord)
{
    return MemberResult(rowRecord);
}

// Buckling ----------------------------------------------------------------------------------------

const std::vector<KsCheckColumn>& CStalStavStyrtKnekkInfo::GetColumns() const
{
    // Columns 3 and 4 are bound but have no caption and no table place, so layout column 5 is
    // table column 3.
    static const std::vector<KsCheckColumn> columns = {
        {1, 1, 3532, false, 1}, {2, 4, 3536, false, 2},  {3, 11, 0, false, 0},
        {4, 6, 0, false, 0},    {5, 13, 3336, false, 3}, {6, 8, 3328, false, 4},
        {7, 50, 3664, true, 5}, {8, 17, 3372, true, 6},  {9, 20, 3544, false, 7},
    };
    return columns;
}

CKsRecord* CStalStavStyrtKnekkInfo::GetSubRecord(int, CKsRecord* rowRecord)
{
    return MemberResult(rowRecord);
}

// Columns, units and table places match the strong-axis layout one for one; the fields and text
// ids differ, except that column 4 reads field 6 in both. Keep the two in step when changing
// either.
const std::vector<KsCheckColumn>& CStalStavFriKnekkInfo::GetColumns() const
{
    static const std::vector<KsCheckColumn> columns = {
        {1, 2, 3548, false, 1}, {2, 5, 3552, false, 2},  {3, 12, 0, false, 0},
        {4, 6, 0, false, 0},    {5, 14, 3340, false, 3}, {6, 9, 3332, false, 4},
        {7, 52, 3672, true, 5}, {8, 18, 3376, true, 6},  {9, 21, 3560, false, 7},
    };
    return columns;
}

CKsRecord* CStalStavFriKnekkInfo::GetSubRecord(int, CKsRecord* rowRecord)
{
    return MemberResult(rowRecord);
}

// Since layout column 1 is hidden, the table runs one behind: layout column 2 is table column 1,
// and 6 is 5.
const std::vector<KsCheckColumn>& CStalStavTorKnekkInfo::GetColumns() const
{
    static const std::vector<KsCheckColumn> columns = {
        {1, 53, 0, false, 0},     {2, 54, 3564, true, 1},   {3, 55, 3568, true, 2},
        {4, 56, 3572, false, 3},  {5, 57, 3580, false, 4},  {6, 58, 3576, false, 5},
    };
    return columns;
}

CKsRecord* CStalStavTorKnekkInfo::GetSubRecord(int, CKsRecord* rowRecord)
{
    return MemberResult(rowRecord);
}

// Read from left to right, the table shows layout columns 4, 5, 1, 6, 7, 2 and 3.
const std::vector<KsCheckColumn>& CStalStavVippInfo::GetColumns() const
{
    static const std::vector<KsCheckColumn> columns = {
        {1, 16, 3240, true, 3},  {2, 15, 3128, false, 6}, {3, 10, 3124, false, 7},
        {4, 60, 3248, true, 1},  {5, 61, 3480, false, 2}, {6, 62, 3484, false, 4},
        {7, 63, 3488, false, 5}, {8, 64, 0, false, 0},
    };
    return columns;
}

CKsRecord* CStalStavVippInfo::GetSubRecord(int, CKsRecord* rowRecord)
{
    return MemberResult(rowRecord);
}

// Read from left to right, the table shows layout columns 11, 3, 1, 7, 8, 12, 6, 4, 9 and 10;
// layout columns 2 and 5 are hidden.
const std::vector<KsCheckColumn>& CStalStavPlakneInfo::GetColumns() const
{
    static const std::vector<KsCheckColumn> columns = {
        {1, 40, 3464, true, 3},   {2, 41, 0, false, 0},     {3, 42, 3456, false, 2},
        {4, 43, 3468, true, 8},   {5, 44, 0, false, 0},     {6, 45, 3460, false, 7},
        {7, 36, 3316, false, 4},  {8, 37, 3320, false, 5},  {9, 46, 3472, false, 9},
        {10, 47, 3476, false, 10}, {11, 34, 3304, false, 1}, {12, 48, 3308, false, 6},
    };
    return columns;
}

CKsRecord* CStalStavPlakneInfo::GetSubRecord(int, CKsRecord* rowRecord)
{
    return MemberResult(rowRecord);
}

// Summary -----------------------------------------------------------------------------------------

const std::vector<KsCheckColumn>& CStalStavResInfo::GetColumns() const
{
    // Columns 7 and 9 both name field 3, but of different records: 9 to 12 read the capacity
    // record and the rest the check result. In column 4 a value of 1 stands for string 21401.
    static const std::vector<KsCheckColumn> columns = {
        {1, 28, 3276, false, 1},   {2, 29, 3280, false, 2},   {3, 30, 3132, false, 3},
        {4, 38, 3324, false, 4, statusTextBase},               {5, 31, 3136, false, 5},
        {6, 32, 3148, true, 6},    {7, 3, 3152, false, 7},    {8, 33, 3140, false, 8},
        {9, 3, 3156, false, 9},    {10, 4, 3160, false, 10},  {11, 20, 3512, false, 11},
        {12, 21, 3516, false, 12}, {13, 39, 3272, true, 13},
    };
    return columns;
}

CKsRecord* CStalStavResInfo::GetSubRecord(int column, CKsRecord* rowRecord)
{
    auto* member = dynamic_cast<CStalStavKsElem*>(rowRecord);
    if (!member)
        return nullptr;
    // The cast gives both branches of the conditional one common pointer type.
    if (m_pCombination)
        return IsCapacityColumn(column) ? static_cast<CKsRecord*>(member->FindCapacityRecord(m_pCombination))
                                        : member->FindResult(m_pCombination);
    // The extremes: the member's summary over every designed combination.
    // Through the list id: a program's own member statics may keep the summary too.
    CKsRecordList* summaries = listOf(member->GetStatikkStav(), CStatikkStalStavKB::designListId);
    // Only the first record of the list is used; a missing or empty list leaves the cells without
    // a record.
    CKsRecord* summary = summaries && summaries->GetCount() > 0 ? summaries->GetRecord(0) : nullptr;
    if (summary && IsCapacityColumn(column))
        return summary->GetFieldRecord(CStalKapStavResult::fieldCapacity);
    return summary;
}

CKsRecord* CStalStavResInfo::CreateSubRecord(int column)
{
    // Mirrors the choice in GetSubRecord; with the base's record, columns 9 to 12 would take type
    // and format from the wrong field.
    if (IsCapacityColumn(column))
        return new CStalBjelkKapStavRec;
    return CStalCheckResultInfo::CreateSubRecord(column);
}

// Section stresses --------------------------------------------------------------------------------

const std::vector<KsCheckColumn>& CStalTverrSpennInfo::GetColumns() const
{
    // Column 0 is listed here because the row head is the section's position instead of the
    // member's field. The numbers jump from 21 to 25, and the table starts with layout columns 0,
    // 26 and 14.
    static const std::vector<KsCheckColumn> columns = {
        {0, CKsTverrElem::fieldPosition, positionText, true, 1},
        {1, 38, 3520, true, 10},   {2, 39, 3632, true, 11},   {3, 40, 3640, true, 12},
        {4, 41, 3648, true, 13},   {5, 42, 3656, true, 14},   {6, 44, 0, false, 0},
        {7, 2, 3180, false, 4},    {8, 3, 3184, false, 5},    {9, 4, 3188, false, 6},
        {10, 5, 3192, false, 7},   {11, 6, 3196, false, 8},   {12, 50, 0, false, 0},
        {13, 51, 0, false, 0},     {14, 7, 3216, false, 3},   {15, 10, 0, false, 0},
        {16, 11, 0, false, 0},     {17, 12, 0, false, 0},     {18, 13, 0, false, 0},
        {19, 14, 0, false, 0},     {20, 15, 0, false, 0},     {21, 16, 0, false, 0},
        {25, 20, 3148, true, 9},   {26, 1, 3152, false, 2},
    };
    return columns;
}

void CStalTverrSpennInfo::BindMember(CKsRecord* root, CKsRecord* member, CKsRecord* combination)
{
    // The member must be set before Bind, because Bind calls RowSource, which reads it.
    m_pMember = member;
    Bind(root, combination);
}

CKsDataSource* CStalTverrSpennInfo::RowSource(CKsRecord*)
{
    // The rows hang on the member, so the root is ignored; without a member there are no rows.
    return listOf(m_pMember, KsList::sections);
}

bool CStalTverrSpennInfo::UsesPrincipalAxes() const
{
    // A missing member, or geometry that is not of the steel kind, gives false and so the ordinary
    // headers.
    auto* member = dynamic_cast<CStavKsElem*>(m_pMember);
    auto* geometry = member ? dynamic_cast<CStalGeomKsRec*>(member->GetGeometryAt(0, true)) : nullptr;
    return geometry && geometry->AsksPrincipalAxes();
}

// Column 8 has text id 3184: its usual header is string 3186, and with principal axes it is 3187.
// Column 7 keeps one header in both cases.
std::string CStalTverrSpennInfo::GetHeader(int column) const
{
    // The second form of the header (text id + 3) names the principal axes.
    if (column >= 8 && column <= 11 && UsesPrincipalAxes())
        return KsStringTable::Load(GetTextId(column) + 3);
    return CStalCheckResultInfo::GetHeader(column);
}

CKsRecord* CStalTverrSpennInfo::GetSubRecord(int, CKsRecord* rowRecord)
{
    auto* section = dynamic_cast<CStalTverrsnitt*>(rowRecord);
    // Takes two steps, from the section to its capacity record for the combination and from there
    // to that record's result; a gap at either step gives null.
    CStaalKapSnittRec* forces = section && m_pCombination ? section->FindCapacityRecord(m_pCombination) : nullptr;
    return forces ? forces->GetResult() : nullptr;
}

CKsRecord* CStalTverrSpennInfo::CreateSubRecord(int column)
{
    // Column 0 needs its own test, since FindColumn does find it in this layout.
    if (column == 0 || !FindColumn(column))
        return nullptr;
    return new CStalKapTverrResultEuro;
}

// Member table ------------------------------------------------------------------------------------

void CStavStlBInfo::SetOwner(KsObject* root)
{
    // The base sets up its own columns first, and column 6 is then added to them.
    CStavKBInfo::SetOwner(root);
    SetColumn(columnLLT, CStalStavKsElem::fieldLLT, -1, nullptr);
}
