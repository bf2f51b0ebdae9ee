#include "ForceResultRecords.h"

#include "Administrators.h"
#include "AppAdministrator.h"
#include "KsArchive.h"
#include "KsColInfo.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsViewInterfaces.h"

#include <algorithm>
#include <bit>
#include <cmath>

KS_IMPLEMENT_SERIAL(CKsKEndKreftRec, CKsEndKreftRec, 510)
KS_IMPLEMENT_SERIAL(CTLastKBSnittRec, CTLastSnittRec, 510)
KS_IMPLEMENT_SERIAL(CTilhLastKBSnittRec, CTLastKBSnittRec, 510)
KS_IMPLEMENT_SERIAL(CTKombKBSnittRec, CTKombSnittRec, 510)
KS_IMPLEMENT_SERIAL(CTExtrKBSnittRec, CTExtrBDSnittRec, 510)
KS_IMPLEMENT_SERIAL(CFeltKreftKBRec, CFeltKreftKsRec, 510)

namespace {
using KsForceResults::staticsValid;

const char* const oneDecimal = "%.1f";
const char* const noDecimals = "%.0f";
const char* const markNotAtSupport = "**";
const char* const markAtSupport = "  ";

constexpr double kilo = 1e3;   // N to kN
constexpr double mega = 1e6;   // N·mm to kNm

// Fields 2 to 13 of the combination and extremes records, pairs of maximum and minimum of
// My, Vz, N, Mz, Vy and the eighth component; My and Vy are shown negated.
constexpr bool g_extremeNegated[12] = {true, true, false, false, false, false,
                                       false, false, true, true, false, false};
// Fields 14 to 19: the permanent-only values of the same components.
constexpr bool g_permanentNegated[6] = {true, false, false, false, true, false};

bool IsVerticalOnlyFile(const CKsDataSource* source)
{
    return KsModel::IsBeamProgramFile(source);
}

// The vertical-only program's files are read whatever their program version. The field-by-field
// flag also makes the reader ask IsChildStored, which it skips while the flags are 0.
bool AcceptVerticalOnlyFile(CKsDataSource* source, bool accepted, int& loadFlags)
{
    if (!IsVerticalOnlyFile(source))
        return accepted;
    if (!accepted && !source->GetDocument()->GetLoadFlags(loadFlags))
        return false;
    loadFlags |= KsLoad::fieldByField;
    return true;
}

CTilhLastKBSnittRec* AccompanyingAt(CKsRecordList* list, int field)
{
    const int index = field - 1;
    if (!list || index < 0 || index >= list->GetCount())
        return nullptr;
    // By run-time class, not a dynamic cast: the hand-over and the extremes ask for every
    // section's accompanying records.
    CKsRecord* record = list->GetRecord(index);
    return record && record->IsKindOf(KS_RUNTIME_CLASS(CTilhLastKBSnittRec)) ? static_cast<CTilhLastKBSnittRec*>(record)
                                                                             : nullptr;
}

// Every value field of the source; field 0 none. The fields are read from the members: the
// hand-over and the extremes copy them for every section of every combination.
void CopyAccompanyingValues(CTilhLastKBSnittRec* target, CTilhLastKBSnittRec* source)
{
    target->TakeValues(source->Values(), source->GetExtra9(), source->GetExtra10());
}

float RowValue(const CKsMatrise& row, int column)
{
    return static_cast<float>(row.At(0, column));
}

// The columns a row supplies, at most the record's eight.
int RowColumns(const CKsMatrise& row)
{
    return row.GetRows() < 1 ? 0 : std::min(row.GetColumns(), CTLastKBSnittRec::valueCount);
}
}

// End forces -------------------------------------------------------------------------------------

CKsMatrise* CKsKEndKreftRec::GetMatrix(int)
{
    return CKsEndKreftRec::GetMatrix(tableColumns);
}

void CKsKEndKreftRec::AddForceTable(int columns, const CKsMatrise& table)
{
    // The base adds element by element inside the 2 × 7 table, so a table of another shape can
    // never resize it.
    if (columns == tableColumns)
        CKsEndKreftRec::AddForceTable(columns, table);
}

float CKsKEndKreftRec::GetAxialForce()
{
    const CKsMatrise* table = GetMatrix(tableColumns);
    const float atStart = table ? static_cast<float>(table->At(0, 3)) : 0.0f;
    // N = −(axial load at the start + table N at the start), N.
    return -(GetStartAxialLoad() + atStart);
}

// Section forces of a load case ------------------------------------------------------------------

void CTLastKBSnittRec::DescribeFields(CKsDataExchange* pDX)
{
    CTLastSnittRec::DescribeFields(pDX);
    for (int id = fieldMy; id <= fieldEighth; ++id) {
        const bool negated = id == fieldMy || id == fieldVy || id == fieldVySection;
        AddFloatField(pDX, &m_values[static_cast<std::size_t>(id - 1)], id, negated ? KsField::negated : 0u, 0,
                      oneDecimal);
    }
}

bool CTLastKBSnittRec::CheckVersion(int& loadFlags)
{
    return AcceptVerticalOnlyFile(this, CTLastSnittRec::CheckVersion(loadFlags), loadFlags);
}

bool CTLastKBSnittRec::IsFieldStored(int id)
{
    // The vertical-only program knows neither N nor the horizontal plane.
    if (id >= fieldN && id <= fieldEighth && IsVerticalOnlyFile(this))
        return false;
    return CTLastSnittRec::IsFieldStored(id);
}

void CTLastKBSnittRec::ComputeFromEndForces(CKsEndKreftRec* endForces, float position)
{
    const CKsMatrise* table = endForces ? endForces->GetMatrix(CKsEndKreftRec::tableColumns) : nullptr;
    if (!table)
        return;
    const double x = position;  // mm from the element start
    auto at = [table](int column) { return table->At(0, column); };
    // Fields 1 to 8 are read from their members: every pattern reads them for every section.
    auto field = [this](int id) { return m_values[static_cast<std::size_t>(id - 1)]; };
    // From the start forces: M(x) = M0 − V0·x, N = −N0, Mz(x) = Mz0 + Vy0·x.
    Store(fieldMy, static_cast<float>(field(fieldMy) + at(0) - at(1) * x));
    Store(fieldVz, static_cast<float>(field(fieldVz) + at(1)));
    Store(fieldN, static_cast<float>(field(fieldN) - at(3)));
    Store(fieldMz, static_cast<float>(field(fieldMz) + at(4) + x * at(5)));
    Store(fieldVy, static_cast<float>(field(fieldVy) + at(5)));
}

void CTLastKBSnittRec::ResetResult()
{
    for (int id = fieldMy; id <= fieldEighth; ++id)
        Store(id, 0.0f);
    m_fAdditionalMoment2 = 0;
    m_fAdditionalMoment3 = 0;
}

void CTLastKBSnittRec::AddRow(const CKsMatrise& row)
{
    const int columns = RowColumns(row);
    if (KsQuietResultStores::Active()) {
        // Every part adds to every section of every pattern: the sums go straight to the
        // members while no one sees the stores.
        for (int c = 0; c < columns; ++c)
            m_values[static_cast<std::size_t>(c)] += RowValue(row, c);
        return;
    }
    for (int c = 0; c < columns; ++c) {
        const float kept = m_values[static_cast<std::size_t>(c)];
        const float sum = kept + RowValue(row, c);
        // A sum that leaves the field as it is, bit for bit, is not stored again: most loads add
        // nothing to most columns, and each part is added at every section of every pattern
        // after the reset has stored (and announced) every field.
        if (std::bit_cast<std::uint32_t>(sum) != std::bit_cast<std::uint32_t>(kept))
            Store(c + 1, sum);
    }
}

void CTLastKBSnittRec::AddRowLimited(const CKsMatrise& row)
{
    for (int c = 0; c < RowColumns(row); ++c) {
        const int id = c + 1;
        const float b = m_values[static_cast<std::size_t>(c)];
        const float v = RowValue(row, c);
        if (b == 0)
            Store(id, v);
        else if (b > 0 && v <= 0)
            Store(id, b + std::max(v, -b));
        else if (b < 0 && v >= 0)
            Store(id, b + std::min(v, -b));
    }
}

bool CTLastKBSnittRec::UpdateAdditionalMoment(float w, int plane)
{
    float* stored = plane == planeVertical ? &m_fAdditionalMoment2
                    : plane == planeHorizontal ? &m_fAdditionalMoment3 : nullptr;
    if (!stored)
        return false;
    const float a = m_values[fieldN - 1] * w;  // N·mm
    const float moment = plane == planeVertical ? -a : a;
    // A NaN would compare as converged and then spread through the section forces.
    if (!std::isfinite(moment))
        return true;
    const float old = *stored;
    *stored = moment;
    return 50.0f * std::fabs(moment - old) > std::max(std::fabs(moment), std::fabs(old));
}

void CTLastKBSnittRec::ApplyAdditionalMoment(int plane)
{
    if (plane == planeVertical)
        Store(fieldMy, m_values[fieldMy - 1] + m_fAdditionalMoment2);
    else if (plane == planeHorizontal)
        Store(fieldMz, m_values[fieldMz - 1] + m_fAdditionalMoment3);
}

float CTLastKBSnittRec::GetAdditionalMoment(int plane) const
{
    if (plane == planeVertical)
        return m_fAdditionalMoment2;
    if (plane == planeHorizontal)
        return m_fAdditionalMoment3;
    return 0.0f;
}

void CTilhLastKBSnittRec::DescribeFields(CKsDataExchange* pDX)
{
    CTLastKBSnittRec::DescribeFields(pDX);
    AddFloatField(pDX, &m_fExtra9, fieldExtra9, 0);
    AddFloatField(pDX, &m_fExtra10, fieldExtra10, 0);
}

void CTilhLastKBSnittRec::TakeValues(const std::array<float, valueCount>& values, float extra9, float extra10)
{
    for (int id = fieldMy; id <= fieldEighth; ++id)
        Store(id, values[static_cast<std::size_t>(id - 1)]);
    StoreOwnFloat(m_fExtra9, extra9, fieldExtra9);
    StoreOwnFloat(m_fExtra10, extra10, fieldExtra10);
    ClearSource();
}

// Section forces of a combination ----------------------------------------------------------------

void CTKombKBSnittRec::DescribeFields(CKsDataExchange* pDX)
{
    CTKombSnittRec::DescribeFields(pDX);
    AddIntField(pDX, &m_nUnused, fieldUnused, 0);
    for (int id = fieldMyMax; id <= fieldEighthPermanent; ++id) {
        const bool negated = id <= fieldEighthMin ? g_extremeNegated[id - fieldMyMax]
                                                  : g_permanentNegated[id - fieldMyPermanent];
        AddFloatField(pDX, &m_values[static_cast<std::size_t>(id - fieldMyMax)], id,
                      negated ? KsField::negated : 0u, staticsValid, oneDecimal);
    }
}

void CTKombKBSnittRec::CreateSubLists()
{
    CTKombSnittRec::CreateSubLists();
    m_pAccompanying = KsResultList::MakeAccompanyingList(this);
}

CKsRecord* CTKombKBSnittRec::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    if (list && list == m_pAccompanying)
        return new CTilhLastKBSnittRec;
    return CTKombSnittRec::CreateListRecord(list, typeValue, fieldId);
}

CKsRecordList** CTKombKBSnittRec::GetListRef(int listId)
{
    return listId == KsList::accompanyingValues ? &m_pAccompanying : CTKombSnittRec::GetListRef(listId);
}

int CTKombKBSnittRec::GetListId(CKsRecordList* list)
{
    return list && list == m_pAccompanying ? KsList::accompanyingValues : CTKombSnittRec::GetListId(list);
}

void CTKombKBSnittRec::OnAttach(bool reading)
{
    KsResultList::FillUpTo(m_pAccompanying, KsForceResults::accompanyingCount);
    CTKombSnittRec::OnAttach(reading);
}

bool CTKombKBSnittRec::CheckVersion(int& loadFlags)
{
    return AcceptVerticalOnlyFile(this, CTKombSnittRec::CheckVersion(loadFlags), loadFlags);
}

bool CTKombKBSnittRec::IsChildStored(CKsRecordList* list)
{
    if (list && list == m_pAccompanying && IsVerticalOnlyFile(this))
        return false;
    return CTKombSnittRec::IsChildStored(list);
}

void CTKombKBSnittRec::ResetResult()
{
    for (int id = fieldMyMax; id <= fieldEighthPermanent; ++id)
        StoreOwnFloat(m_values[static_cast<std::size_t>(id - fieldMyMax)], 0.0f, id);
}

bool CTKombKBSnittRec::BeginEnvelope()
{
    for (int j = 0; j < componentCount; ++j) {
        SetFieldFloat(KsResult::maxStart, fieldMyMax + 2 * j);
        SetFieldFloat(KsResult::minStart, fieldMyMin + 2 * j);
        SetFieldFloat(0.0f, fieldMyPermanent + j);
    }
    return true;
}

namespace {
// One pattern's section forces (N, N·mm) into the extremes kept by own(field) and written by
// store(value, field), with the pattern's values in kN and kNm handed to accompany(values, field)
// for each extreme it sets; the record and the plain envelope share it.
template <class Own, class Store, class Accompany>
bool EnvelopeSectionForces(const std::array<float, CTLastKBSnittRec::valueCount>& forces, bool permanentOnly,
                           Own own, Store store, Accompany accompany)
{
    using L = CTLastKBSnittRec;
    using F = CTKombKBSnittRec;
    auto in = [&forces](int id, double unit) { return static_cast<float>(forces[static_cast<std::size_t>(id - 1)] / unit); };
    // kNm, kN: My, Vz, N, Mz, Vy and the eighth component; the accompanying values add the
    // section shears in fields 3 and 7.
    const std::array<float, F::componentCount> v = {in(L::fieldMy, mega), in(L::fieldVz, kilo), in(L::fieldN, kilo),
                                                    in(L::fieldMz, mega), in(L::fieldVy, kilo), in(L::fieldEighth, mega)};
    const std::array<float, L::valueCount> values = {v[0], v[1], in(L::fieldVzSection, kilo), v[2],
                                                     v[3], v[4], in(L::fieldVySection, kilo), v[5]};
    if (permanentOnly)
        for (int j = 0; j < F::componentCount; ++j)
            if (std::fabs(v[static_cast<std::size_t>(j)]) > std::fabs(own(F::fieldMyPermanent + j)))
                store(v[static_cast<std::size_t>(j)], F::fieldMyPermanent + j);
    bool stored = true;
    for (int j = 0; j < F::componentCount; ++j) {
        const float value = v[static_cast<std::size_t>(j)];
        const int a = F::fieldMyMax + 2 * j;
        const int b = F::fieldMyMin + 2 * j;
        // Strict: a pattern that only equals the kept extreme leaves its accompanying values.
        if (value > own(a)) {
            store(value, a);
            stored = accompany(values, a) && stored;
        }
        if (value < own(b)) {
            store(value, b);
            stored = accompany(values, b) && stored;
        }
    }
    return stored;
}
}

bool CTKombKBSnittRec::EnvelopePattern(CTLastKBSnittRec* pattern, bool permanentOnly)
{
    if (!pattern)
        return false;
    // Fields are read from the members: a field look-up on every section of every pattern costs
    // more than the envelope itself. Stores still go through SetFieldFloat.
    return EnvelopeSectionForces(
        pattern->Values(), permanentOnly, [this](int id) { return m_values[static_cast<std::size_t>(id - fieldMyMax)]; },
        [this](float value, int id) { SetFieldFloat(value, id); },
        [this](const std::array<float, CTLastKBSnittRec::valueCount>& values, int field) {
            return StoreAccompanying(values, field);
        });
}

void KsSectionForceEnvelope::Begin()
{
    using F = CTKombKBSnittRec;
    accompanying = {};
    for (int j = 0; j < F::componentCount; ++j) {
        values[static_cast<std::size_t>(2 * j)] = KsResult::maxStart;
        values[static_cast<std::size_t>(2 * j + 1)] = KsResult::minStart;
        values[static_cast<std::size_t>(F::fieldMyPermanent + j - F::fieldMyMax)] = 0.0f;
    }
}

void KsSectionForceEnvelope::Add(const std::array<float, CTLastKBSnittRec::valueCount>& forces, bool permanentOnly)
{
    constexpr int first = CTKombKBSnittRec::fieldMyMax;
    EnvelopeSectionForces(
        forces, permanentOnly, [this](int id) { return values[static_cast<std::size_t>(id - first)]; },
        [this](float value, int id) { values[static_cast<std::size_t>(id - first)] = value; },
        [this](const std::array<float, CTLastKBSnittRec::valueCount>& kept, int field) {
            accompanying[static_cast<std::size_t>(field - first)] = kept;
            return true;
        });
}

bool CTKombKBSnittRec::TakeOverFrom(CKsRecord* combination, CTKombKBSnittRec* source)
{
    if (!source)
        return false;
    SetFieldInt(source->GetFieldInt(fieldUnused), fieldUnused);
    for (int id = fieldMyMax; id <= fieldEighthPermanent; ++id)
        SetFieldFloat(source->m_values[static_cast<std::size_t>(id - fieldMyMax)], id);
    SetSource(combination);
    bool whole = true;
    for (int k = fieldMyMax; k <= fieldEighthMin; ++k) {
        CTilhLastKBSnittRec* to = GetAccompanying(k);
        CTilhLastKBSnittRec* from = source->GetAccompanying(k);
        if (to && from)
            CopyAccompanyingValues(to, from);
        else
            whole = false;
    }
    return whole;
}

bool CTKombKBSnittRec::TakeOverFrom(CKsRecord* combination, const KsSectionForceEnvelope& source)
{
    // A record of its own would hold field 1 and the accompanying records' fields 9 and 10 as
    // made: 0.
    if (!KsQuietResultStores::Active() || m_nUnused != 0)
        SetFieldInt(0, fieldUnused);
    for (int id = fieldMyMax; id <= fieldEighthPermanent; ++id) {
        const auto at = static_cast<std::size_t>(id - fieldMyMax);
        StoreOwnFloat(m_values[at], source.values[at], id);
    }
    SetSource(combination);
    bool whole = true;
    for (int k = fieldMyMax; k <= fieldEighthMin; ++k) {
        CTilhLastKBSnittRec* to = GetAccompanying(k);
        if (!to) {
            whole = false;
            continue;
        }
        to->TakeValues(source.accompanying[static_cast<std::size_t>(k - fieldMyMax)], 0.0f, 0.0f);
    }
    return whole;
}

bool CTKombKBSnittRec::StoreAccompanying(const std::array<float, CTLastKBSnittRec::valueCount>& values, int field)
{
    CTilhLastKBSnittRec* record = GetAccompanying(field);
    if (!record)
        return false;
    for (int c = 0; c < CTLastKBSnittRec::valueCount; ++c)
        record->SetFieldFloat(values[static_cast<std::size_t>(c)], c + 1);
    record->SetSource(nullptr);
    return true;
}

CTilhLastKBSnittRec* CTKombKBSnittRec::GetAccompanying(int field)
{
    return AccompanyingAt(m_pAccompanying, field);
}

// Extremes ---------------------------------------------------------------------------------------

void CTExtrKBSnittRec::DescribeFields(CKsDataExchange* pDX)
{
    CTExtrBDSnittRec::DescribeFields(pDX);
    using F = CTKombKBSnittRec;
    for (int id = F::fieldMyMax; id <= F::fieldEighthMin; ++id)
        AddFloatField(pDX, &m_values[static_cast<std::size_t>(id - F::fieldMyMax)], id,
                      g_extremeNegated[id - F::fieldMyMax] ? KsField::negated : 0u, staticsValid, oneDecimal);
}

void CTExtrKBSnittRec::CreateSubLists()
{
    CTExtrBDSnittRec::CreateSubLists();
    m_pAccompanying = KsResultList::MakeAccompanyingList(this);
}

CKsRecord* CTExtrKBSnittRec::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    if (list && list == m_pAccompanying)
        return new CTilhLastKBSnittRec;
    return CTExtrBDSnittRec::CreateListRecord(list, typeValue, fieldId);
}

CKsRecordList** CTExtrKBSnittRec::GetListRef(int listId)
{
    return listId == KsList::accompanyingValues ? &m_pAccompanying : CTExtrBDSnittRec::GetListRef(listId);
}

int CTExtrKBSnittRec::GetListId(CKsRecordList* list)
{
    return list && list == m_pAccompanying ? KsList::accompanyingValues : CTExtrBDSnittRec::GetListId(list);
}

void CTExtrKBSnittRec::OnAttach(bool reading)
{
    KsResultList::FillUpTo(m_pAccompanying, KsForceResults::accompanyingCount);
    CTExtrBDSnittRec::OnAttach(reading);
}

bool CTExtrKBSnittRec::HasObsoleteWords() const
{
    return IsVerticalOnlyFile(this) && GetFileVersion() > KsForceResults::lastVersionWithoutObsoleteWords;
}

bool CTExtrKBSnittRec::CheckVersion(int& loadFlags)
{
    const bool accepted = AcceptVerticalOnlyFile(this, CTExtrBDSnittRec::CheckVersion(loadFlags), loadFlags);
    if (accepted && HasObsoleteWords())
        loadFlags |= KsLoad::obsoleteHook;
    return accepted;
}

void CTExtrKBSnittRec::ReadObsoleteField(int id, KsArchive& ar)
{
    if (!HasObsoleteWords())
        return;
    // One word follows field 0 and three follow field 13; nothing reads them any more.
    const int words = id == fieldSource ? 1 : id == CTKombKBSnittRec::fieldEighthMin ? 3 : 0;
    // A document kept in that form is written with the words, as zeros.
    for (int i = 0; i < words; ++i) {
        if (ar.IsStoring())
            ar.WriteInt32(0);
        else
            (void)ar.ReadInt32();
    }
}

bool CTExtrKBSnittRec::IsChildStored(CKsRecordList* list)
{
    if (list && list == m_pAccompanying && IsVerticalOnlyFile(this))
        return false;
    return CTExtrBDSnittRec::IsChildStored(list);
}

void CTExtrKBSnittRec::ResetResult()
{
    for (int id = CTKombKBSnittRec::fieldMyMax; id <= CTKombKBSnittRec::fieldEighthMin; id += 2) {
        const auto at = static_cast<std::size_t>(id - CTKombKBSnittRec::fieldMyMax);
        StoreOwnFloat(m_values[at], KsResult::maxStart, id);
        StoreOwnFloat(m_values[at + 1], KsResult::minStart, id + 1);
    }
    // The values that went with the extremes before go too: where no combination is merged they
    // would stay beside extremes that hold nothing.
    for (int i = 0; m_pAccompanying && i < m_pAccompanying->GetCount(); ++i)
        if (CTilhLastKBSnittRec* values = AccompanyingAt(m_pAccompanying, i + 1))
            values->TakeValues({}, 0.0f, 0.0f);
}

bool CTExtrKBSnittRec::MergeCombination(CTKombSnittRec* combination, int)
{
    auto* source = dynamic_cast<CTKombKBSnittRec*>(combination);
    if (!source)
        return true;
    // The kept extremes are read from their members (fields 2 to 13).
    auto own = [this](int id) { return m_values[static_cast<std::size_t>(id - CTKombKBSnittRec::fieldMyMax)]; };
    auto store = [this](int id, float value) {
        StoreOwnFloat(m_values[static_cast<std::size_t>(id - CTKombKBSnittRec::fieldMyMax)], value, id);
    };
    for (int a = CTKombKBSnittRec::fieldMyMax; a <= CTKombKBSnittRec::fieldEighthMin; a += 2) {
        const int b = a + 1;
        if (const float value = source->Value(a); value > own(a)) {
            store(a, value);
            CopyAccompanying(source->GetAccompanying(a), a);
        }
        if (const float value = source->Value(b); value < own(b)) {
            store(b, value);
            CopyAccompanying(source->GetAccompanying(b), b);
        }
    }
    return true;
}

void CTExtrKBSnittRec::CopyAccompanying(CTilhLastKBSnittRec* source, int field)
{
    CTilhLastKBSnittRec* target = GetAccompanying(field);
    if (source && target)
        CopyAccompanyingValues(target, source);
}

CTilhLastKBSnittRec* CTExtrKBSnittRec::GetAccompanying(int field)
{
    return AccompanyingAt(m_pAccompanying, field);
}

// Span summary -----------------------------------------------------------------------------------

void CFeltKreftKBRec::DescribeFields(CKsDataExchange* pDX)
{
    CFeltKreftKsRec::DescribeFields(pDX);
    for (int id = fieldMomentPosition; id <= fieldVyMin; ++id) {
        if (id == fieldMark) {
            AddStringField(pDX, &m_mark, fieldMark, 0, staticsValid);
            continue;
        }
        const bool position = id == fieldMomentPosition || id == fieldMzMaxPosition || id == fieldMzMinPosition;
        const bool negated = id == fieldSpanMoment || id == fieldStartMoment || id == fieldEndMoment ||
                             id == fieldVyMax || id == fieldVyMin;
        AddFloatField(pDX, &m_values[static_cast<std::size_t>(id - 1)], id, negated ? KsField::negated : 0u,
                      staticsValid, position ? noDecimals : oneDecimal);
    }
}

bool CFeltKreftKBRec::CheckVersion(int& loadFlags)
{
    return AcceptVerticalOnlyFile(this, CFeltKreftKsRec::CheckVersion(loadFlags), loadFlags);
}

bool CFeltKreftKBRec::IsFieldStored(int id)
{
    if (id >= fieldAxial && id <= fieldVyMin && IsVerticalOnlyFile(this))
        return false;
    return CFeltKreftKsRec::IsFieldStored(id);
}

int CFeltKreftKsRec::GetDataStatus(CKsChangeView* view)
{
    if (!view || IndexOfChangeView(view) != 1)
        return CKsResultRefRec::GetDataStatus(view);
    switch (KsModel::CombinationType(GetSource())) {
    case KsCalcType::ultimate:
    case KsCalcType::characteristic:
    case KsCalcType::frequent:
    case KsCalcType::quasiPermanent:
    case KsCalcType::fire: return GetCalcState() & static_cast<int>(staticsValid);
    default: return 0;
    }
}

bool CFeltKreftKBRec::ResetResult()
{
    CKsRecord* combination = GetSource();
    if (!combination || KsModel::CombinationType(combination) != KsCalcType::notCalculated) {
        Store(fieldSpanMoment, KsResult::spanMinStart);
        m_fPeak = KsResult::spanMaxStart;
    } else {
        Store(fieldSpanMoment, 0.0f);
    }
    for (int id : {fieldMomentPosition, fieldStartMoment, fieldStartShear, fieldEndMoment, fieldEndShear,
                   fieldMzMaxPosition, fieldMzMinPosition})
        Store(id, 0.0f);
    Store(fieldAxial, KsResult::spanMinStart);
    Store(fieldMzMax, KsResult::spanMaxStart);
    Store(fieldMzMin, KsResult::spanMinStart);
    Store(fieldVyMax, KsResult::spanMaxStart);
    Store(fieldVyMin, KsResult::spanMinStart);
    return true;
}

bool CFeltKreftKBRec::AddSection(CTKombSnittRec* section, int number, int count, float position, int)
{
    auto* combination = dynamic_cast<CTKombKBSnittRec*>(section);
    auto* extremes = combination ? nullptr : dynamic_cast<CTExtrKBSnittRec*>(section);
    if (!combination && !extremes)
        return false;
    // Read from the members: every span reads every section of every combination.
    auto r = [combination, extremes](int id) { return combination ? combination->Value(id) : extremes->Value(id); };
    using R = CTKombKBSnittRec;
    const float m = r(R::fieldMyMax);
    if (number == 0) {
        Store(fieldStartMoment, m);
        Store(fieldStartShear, r(R::fieldVzMax));
        m_bRising = 0;
    } else if (m_bRising && m < m_fPrevious) {
        // The run of R field 2 turned down: the previous section is an interior local maximum.
        m_bRising = 0;
        if (m_fPrevious > m_fPeak)
            m_fPeak = m_fPrevious;
    } else if (!m_bRising && m > m_fPrevious) {
        m_bRising = 1;
    }
    m_fPrevious = m;
    if (r(R::fieldMyMin) < Own(fieldSpanMoment)) {
        Store(fieldSpanMoment, r(R::fieldMyMin));
        Store(fieldMomentPosition, position);
    }
    if (r(R::fieldNMin) < Own(fieldAxial))
        Store(fieldAxial, r(R::fieldNMin));
    if (r(R::fieldMzMax) > Own(fieldMzMax)) {
        Store(fieldMzMax, r(R::fieldMzMax));
        Store(fieldMzMaxPosition, position);
    }
    if (r(R::fieldMzMin) < Own(fieldMzMin)) {
        Store(fieldMzMin, r(R::fieldMzMin));
        Store(fieldMzMinPosition, position);
    }
    if (r(R::fieldVyMax) > Own(fieldVyMax))
        Store(fieldVyMax, r(R::fieldVyMax));
    if (r(R::fieldVyMin) < Own(fieldVyMin))
        Store(fieldVyMin, r(R::fieldVyMin));
    if (number == count - 1) {
        Store(fieldEndMoment, m);
        Store(fieldEndShear, r(R::fieldVzMin));
        const bool atSupport = m >= m_fPeak && Own(fieldStartMoment) >= m_fPeak;
        const char* mark = atSupport ? markAtSupport : markNotAtSupport;
        if (KsQuietResultStores::Active())
            m_mark = mark;
        else
            SetFieldString(mark, fieldMark);
    }
    return true;
}

// Tree and views ---------------------------------------------------------------------------------

CKsChangeView* CFeltKreftKsRec::GetChangeView(int index, bool existingOnly)
{
    const bool made = index == 1 && KsBeamViews::WillMake(this, index, existingOnly);
    CKsChangeView* view = CKsResultRefRec::GetChangeView(index, existingOnly);
    if (made && view)
        KsBeamViews::Setup(view, "CTKombKBSnittAlfaView", 0, KsBeamViews::resultFrame, KsBeamViews::graphicFlags);
    return view;
}

CTovTreeNode* CFeltKreftKsRec::CreateTreeNode(int treeKind)
{
    return treeKind == 1 ? new CTovListItemNode : nullptr;
}
