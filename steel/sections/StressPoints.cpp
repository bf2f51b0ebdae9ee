#include "StressPoints.h"

#include "CheckResults.h"
#include "KsCast.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsRecordInfo.h"
#include "KsRecordList.h"
#include "KsUndo.h"
#include "ResultRecords.h"
#include "SteelNeighbours.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

KS_IMPLEMENT_SERIAL(CHjorneSpenning, CKsRecord, 510)
KS_IMPLEMENT_SERIAL(CHjorneSpennEuro, CHjorneSpenning, 510)

namespace {
constexpr float largest = std::numeric_limits<float>::max();
constexpr float zero = 1e-19f;

// A record of the list as a stress point. The list holds the two kinds the section results make:
// their runtime class answers without a cast; any other record is cast.
CHjorneSpenning* asPoint(CKsRecord* record)
{
    if (!record)
        return nullptr;
    const KsRuntimeClass* kind = record->GetRuntimeClass();
    if (kind == KS_RUNTIME_CLASS(CHjorneSpennEuro))
        return static_cast<CHjorneSpennEuro*>(record);
    if (kind == KS_RUNTIME_CLASS(CHjorneSpenning))
        return static_cast<CHjorneSpenning*>(record);
    return KsCast<CHjorneSpenning*>(record);
}

KsStressPointScope::Walk* activeWalk = nullptr;

// The kept walk of the list, when it holds the list as it is.
const KsStressPointScope::Walk* keptWalk(CKsRecordList* list)
{
    const KsStressPointScope::Walk* walk = activeWalk;
    return walk && walk->known && walk->list == list && walk->listCount == list->GetCount() ? walk : nullptr;
}

void forgetWalk(CKsRecordList* list)
{
    for (KsStressPointScope::Walk* walk = activeWalk; walk; walk = walk->outer)
        if (walk->list == list)
            walk->known = false;
}

CHjorneSpenning* pointAt(CKsRecordList* list, int point)
{
    if (!list || point < 0)
        return nullptr;
    if (const KsStressPointScope::Walk* walk = keptWalk(list); walk && point < walk->count)
        return walk->points[point];
    return asPoint(list->GetRecord(point));
}

bool hasFloatField(CKsRecord* record, int field)
{
    return record->GetFieldType(field) == ksTypeFloat;
}

bool undoRecords(CKsRecord* record)
{
    CTovDocument* document = record->GetDocument();
    CKsUndoList* undo = document ? document->GetUndoList() : nullptr;
    return undo && undo->IsRecording();
}

// The kind a new point of the list would be (it follows the run record); null when the list's
// owner makes none.
const KsRuntimeClass* newPointKind(CKsRecordList* list)
{
    // The section results (of their own classes, whose factory is theirs) tell it without making
    // a point.
    CKsRecord* owner = list->GetOwnerRecord();
    const KsRuntimeClass* ownerKind = owner ? owner->GetRuntimeClass() : nullptr;
    if (ownerKind == KS_RUNTIME_CLASS(CStalKapTverrResult) || ownerKind == KS_RUNTIME_CLASS(CStalKapTverrResultEuro)) {
        auto* result = static_cast<CStalKapTverrResult*>(owner);
        if (result->GetStressPoints() == list)
            return result->GetStressPointClass();
    }
    std::unique_ptr<CKsRecord> probe(list->CreateListRecord(-1, -1));
    return probe ? probe->GetRuntimeClass() : nullptr;
}

// Whether the list holds count points, each of the kind a new point of the list would be: a fill
// may start them over instead of making them anew.
bool reusablePoints(CKsRecordList* list, int count)
{
    if (!list || list->GetCount() != count || count <= 0)
        return false;
    const KsRuntimeClass* kind = newPointKind(list);
    if (!kind)
        return false;
    KsPosition position = list->GetPosition(0);
    for (int i = 0; i < count; ++i)
        if (list->GetNext(position)->GetRuntimeClass() != kind)
            return false;
    return true;
}

// The same for the points of a set already taken from a list of count records.
bool reusablePoints(CKsRecordList* list, const KsStressPointSet& points, int count)
{
    if (!list || list->GetCount() != count || count <= 0)
        return false;
    const KsRuntimeClass* kind = newPointKind(list);
    if (!kind)
        return false;
    for (CHjorneSpenning* point : points)
        if (!point || point->GetRuntimeClass() != kind)
            return false;
    return true;
}

template <class T>
T& memberAt(CKsRecord* record, int position)
{
    return *reinterpret_cast<T*>(reinterpret_cast<char*>(record) + position);
}

template <class Visit>
void forPoints(CKsRecordList* list, int count, Visit visit)
{
    if (!list)
        return;
    // One walk along the list: a search by index per point costs more than the visit.
    const int n = std::min(count, list->GetCount());
    KsPosition position = n > 0 ? list->GetHeadPosition() : nullptr;
    for (int i = 0; position && i < n; ++i)
        if (CHjorneSpenning* p = asPoint(list->GetNext(position)))
            visit(*p);
}

float stressRatio(CKsRecordList* list, int momentField)
{
    bool found = false;
    float ratio = -largest;
    forPoints(list, list ? list->GetCount() : 0, [&](CHjorneSpenning& p) {
        const float moment = p.GetSigma(momentField);
        const float combined = p.GetSigma(CHjorneSpenning::fieldSigmaN) + moment;
        // Without a moment part the quotient has no value; such a point says nothing.
        if (!(combined < 0) || std::fabs(moment) <= zero)
            return;
        found = true;
        ratio = std::max(ratio, combined / moment);
    });
    return found ? std::min(ratio, 1.0f) : 0.0f;
}

float minCombined(CKsRecordList* list, int momentField)
{
    float least = largest;
    forPoints(list, list ? list->GetCount() : 0, [&](CHjorneSpenning& p) {
        least = std::min(least, p.GetSigma(CHjorneSpenning::fieldSigmaN) + p.GetSigma(momentField));
    });
    return least;
}
}

// Stress point -----------------------------------------------------------------------------------

void CHjorneSpenning::DescribeFields(CKsDataExchange* pDX)
{
    CKsRecord::DescribeFields(pDX);
    AddIntField(pDX, &m_nPoint, fieldPoint, 0);
    for (int i = 0; i < 3; ++i)
        AddFloatField(pDX, &m_fSigma[i], fieldSigmaN + i, 0);
    for (int i = 0; i < 3; ++i)
        AddFloatField(pDX, &m_fTau[i], fieldTauVy + i, 0);
    KsSetupSteelFieldFormats(pDX, this, recordType);
}

bool CHjorneSpenning::CheckVersion(int& loadFlags)
{
    if (!CKsRecord::CheckVersion(loadFlags))
        return false;
    if (GetDocument() && GetFileVersion() < torsionVersion)
        loadFlags |= KsLoad::fieldByField;
    return true;
}

bool CHjorneSpenning::IsFieldStored(int id)
{
    if (id == fieldTauT && GetDocument() && GetFileVersion() < torsionVersion)
        return false;
    return CKsRecord::IsFieldStored(id);
}

float CHjorneSpenning::GetMeanShearStress()
{
    return std::fabs(GetTau(fieldTauT)) + std::hypot(GetTau(fieldTauVy), GetTau(fieldTauVz));
}

float CHjorneSpenning::GetComparisonStress()
{
    const float sigma = GetNormalStress();
    const float tau = GetShearStress();
    return std::sqrt(sigma * sigma + 3.0f * tau * tau);
}

void CHjorneSpennEuro::DescribeFields(CKsDataExchange* pDX)
{
    CHjorneSpenning::DescribeFields(pDX);
    AddFloatField(pDX, &m_fExactTau[0], fieldExactTauVy, 0);
    AddFloatField(pDX, &m_fExactTau[1], fieldExactTauVz, 0);
    KsSetupSteelFieldFormats(pDX, this, recordType);
}

float CHjorneSpennEuro::GetShearStress()
{
    return std::fabs(GetTau(fieldTauT)) + std::hypot(m_fExactTau[0], m_fExactTau[1]);
}

// List helpers -----------------------------------------------------------------------------------

bool CreateStressPointRecords(CKsRecordList* list, int count, std::uint64_t storedAfter)
{
    if (!list)
        return false;
    forgetWalk(list);
    // A check per load pattern fills the same points again: records already there of the list's
    // own kind start over from their defaults instead of being made anew.
    if (reusablePoints(list, count)) {
        // Fields that the caller stores at once keep their values until then, nothing reading
        // them in between; while undo records, every store's old value stays the default.
        const std::uint64_t kept = storedAfter ? storedAfter | std::uint64_t(1) << CHjorneSpenning::fieldPoint : 0;
        KsPosition position = list->GetPosition(0);
        for (int i = 0; i < count; ++i) {
            CKsRecord* point = list->GetNext(position);
            if (kept && !undoRecords(point))
                point->GetRecordInfo()->ApplyDefaults(point, kept);
            else
                point->ApplyDefaults();
            point->SetFieldInt(i, CHjorneSpenning::fieldPoint);
        }
        return true;
    }
    list->RemoveAll();
    for (int i = 0; i < count; ++i) {
        KsPosition pos = list->AddTail(nullptr);
        auto* point = pos ? KsCast<CHjorneSpenning*>(CKsRecordList::GetAt(pos)) : nullptr;
        if (!point)
            return false;
        point->SetFieldInt(i, CHjorneSpenning::fieldPoint);
    }
    return true;
}

bool SetStressPointValue(CKsRecordList* list, float value, int point, int field)
{
    return SetStressPointValue(pointAt(list, point), value, field);
}

bool SetStressPointValue(CHjorneSpenning* point, float value, int field)
{
    if (!point || !hasFloatField(point, field))
        return false;
    point->SetFieldFloat(value, field);
    return true;
}

KsStressPointSet::KsStressPointSet(CKsRecordList* list, int count) : m_count(std::max(count, 0))
{
    if (m_count > inPlace) {
        m_more.assign(static_cast<std::size_t>(m_count), nullptr);
        m_points = m_more.data();
    }
    // A walk kept for at least as many points holds these as its first ones (a classification
    // asks for fewer points than a fill).
    const KsStressPointScope::Walk* kept = list ? keptWalk(list) : nullptr;
    if (kept && kept->count >= m_count) {
        std::copy(kept->points, kept->points + m_count, m_points);
        return;
    }
    KsPosition position = list && m_count > 0 ? list->GetHeadPosition() : nullptr;
    for (int i = 0; position && i < m_count; ++i)
        m_points[i] = asPoint(list->GetNext(position));
    KsStressPointScope::Walk* walk = activeWalk;
    if (walk && list && walk->list == list && m_count <= KsStressPointScope::Walk::most) {
        std::copy(m_points, m_points + m_count, walk->points);
        walk->count = m_count;
        walk->listCount = list->GetCount();
        walk->known = true;
    }
}

KsStressPointScope::KsStressPointScope(CKsRecordList* list)
{
    m_walk.list = list;
    m_walk.outer = activeWalk;
    activeWalk = &m_walk;
}

KsStressPointScope::~KsStressPointScope() { activeWalk = m_walk.outer; }

float GetStressPointValue(CKsRecordList* list, int point, int field)
{
    return GetStressPointValue(pointAt(list, point), field);
}

float GetStressPointValue(CHjorneSpenning* point, int field)
{
    if (!point)
        return 0.0f;
    if (field >= CHjorneSpenning::fieldSigmaN && field <= CHjorneSpenning::fieldSigmaMz)
        return point->GetSigma(field);
    if (field >= CHjorneSpenning::fieldTauVy && field <= CHjorneSpenning::fieldTauT)
        return point->GetTau(field);
    return hasFloatField(point, field) ? point->GetFieldFloat(field) : 0.0f;
}

void KsReadStressPointValues(const KsStressPointSet& points, int field, float* values)
{
    const int n = points.Count();
    if (field >= CHjorneSpenning::fieldSigmaN && field <= CHjorneSpenning::fieldSigmaMz) {
        for (int i = 0; i < n; ++i)
            values[i] = points[i] ? points[i]->GetSigma(field) : 0.0f;
        return;
    }
    if (field >= CHjorneSpenning::fieldTauVy && field <= CHjorneSpenning::fieldTauT) {
        for (int i = 0; i < n; ++i)
            values[i] = points[i] ? points[i]->GetTau(field) : 0.0f;
        return;
    }
    // Any other field is read through the descriptor of each class of point met, found once.
    const CKsRecordInfo* info = nullptr;
    int at = -1;
    for (int i = 0; i < n; ++i) {
        CHjorneSpenning* point = points[i];
        if (!point) {
            values[i] = 0;
            continue;
        }
        if (point->GetRecordInfo() != info) {
            info = point->GetRecordInfo();
            const CKsColInfo* column = info->GetColInfo(field);
            at = column && column->GetType() == ksTypeFloat ? column->GetMemberPos() : -1;
        }
        values[i] = at >= 0 ? memberAt<float>(point, at) : 0.0f;
    }
}

// Formed stress values ------------------------------------------------------------------------

KsStressValues::KsStressValues(int count) : m_count(std::max(count, 0))
{
    if (m_count > inPlace) {
        m_more.assign(static_cast<std::size_t>(rowCount * m_count), 0.0f);
        m_rows = m_more.data();
    }
}

float* KsStressValues::Row(int field)
{
    if (!Formed(field)) {
        m_formed |= std::uint64_t(1) << field;
        m_order[m_orderCount++] = field;
    }
    return m_rows + (field - firstField) * m_count;
}

KsStressValues::FillRows KsStressValues::RowsOfFill(bool eurocode)
{
    FillRows r{};
    r.sigmaN = Row(CHjorneSpenning::fieldSigmaN);
    r.sigmaMy = Row(CHjorneSpenning::fieldSigmaMy);
    r.sigmaMz = Row(CHjorneSpenning::fieldSigmaMz);
    r.exactZ = eurocode ? Row(CHjorneSpennEuro::fieldExactTauVz) : nullptr;
    r.tauZ = Row(CHjorneSpenning::fieldTauVz);
    r.exactY = eurocode ? Row(CHjorneSpennEuro::fieldExactTauVy) : nullptr;
    r.tauY = Row(CHjorneSpenning::fieldTauVy);
    return r;
}

bool KsStressValues::Store(CKsRecordList* list) const
{
    if (!list)
        return false;
    if (KsQuietResultStores::Active()) {
        const KsStressPointSet points(list, m_count);
        if (reusablePoints(list, points, m_count))
            return StoreQuiet(points, true);
    }
    bool ok = CreateStressPointRecords(list, m_count, m_formed);
    return StoreSeen(KsStressPointSet(list, m_count)) && ok;
}

bool KsStressValues::Update(CKsRecordList* list) const
{
    const KsStressPointSet points(list, m_count);
    return KsQuietResultStores::Active() ? StoreQuiet(points, false) : StoreSeen(points);
}

bool KsStressValues::StoreSeen(const KsStressPointSet& points) const
{
    bool ok = true;
    for (int k = 0; k < m_orderCount; ++k) {
        const float* row = RowOf(m_order[k]);
        for (int i = 0; i < m_count; ++i)
            ok = SetStressPointValue(points[i], row[i], m_order[k]) && ok;
    }
    return ok;
}

namespace {
// Where one class of point takes a fill's values: the float member of each formed row, and for a
// reset the int member of the point index and the float members of every other field with their
// defaults ("generic" when another kind of field is reset, which the field table then does).
struct PointPlan {
    struct Column {
        int at;
        const float* row;
    };
    Column columns[KsStressValues::rowCount] = {};
    int columnCount = 0;
    bool lacking = false;
    static constexpr int mostResets = 16;
    int resetAt[mostResets];
    float resetTo[mostResets];
    int resetCount = 0;
    bool resetGeneric = false;
    int indexAt = -1;

    void Reset(CHjorneSpenning* point, const CKsRecordInfo* info, std::uint64_t kept, bool anyFormed, int index) const
    {
        if (!anyFormed)
            point->ApplyDefaults();
        else if (resetGeneric)
            info->ApplyDefaults(point, kept);
        else
            for (int r = 0; r < resetCount; ++r)
                memberAt<float>(point, resetAt[r]) = resetTo[r];
        if (indexAt >= 0)
            memberAt<std::int32_t>(point, indexAt) = index;
        else
            point->SetFieldInt(index, CHjorneSpenning::fieldPoint);
    }
};
}

// The stores of StoreSeen, and with reset those of CreateStressPointRecords on reused points,
// each straight into its member: inside the quiet scope a store does nothing but the write. Where
// a class of point keeps them is read from its field table once; the points of a fill are of one
// class, and are written a row at a time.
bool KsStressValues::StoreQuiet(const KsStressPointSet& points, bool reset) const
{
    const std::uint64_t kept = m_formed | std::uint64_t(1) << CHjorneSpenning::fieldPoint;
    PointPlan plan;
    // Where a class of point keeps the formed rows and the fields a reset starts over is the same
    // for every fill of one kind: read from the field table once and kept for the last few kinds
    // (a field table lives as long as the program). Defaults are read at each use: the user may
    // change them.
    struct Layout {
        const CKsRecordInfo* info = nullptr;
        bool reset = false;
        std::uint64_t formed = 0;
        int orderCount = 0;
        int order[rowCount] = {};
        int columnAt[rowCount] = {};
        int columnField[rowCount] = {};
        int columnCount = 0;
        bool lacking = false;
        int indexAt = -1;
        const CKsColInfo* resetColumn[PointPlan::mostResets] = {};
        int resetCount = 0;
        bool resetGeneric = false;
    };
    constexpr std::size_t keptLayouts = 4;
    thread_local Layout layouts[keptLayouts];
    thread_local std::size_t nextLayout = 0;
    auto layoutFor = [&](const CKsRecordInfo* info) -> const Layout& {
        for (const Layout& known : layouts)
            if (known.info == info && known.reset == reset && known.formed == m_formed &&
                known.orderCount == m_orderCount && std::equal(m_order, m_order + m_orderCount, known.order))
                return known;
        Layout& l = layouts[nextLayout++ % keptLayouts];
        l = Layout();
        l.info = info;
        l.reset = reset;
        l.formed = m_formed;
        l.orderCount = m_orderCount;
        std::copy(m_order, m_order + m_orderCount, l.order);
        for (int k = 0; k < m_orderCount; ++k) {
            const CKsColInfo* column = info->GetColInfo(m_order[k]);
            if (column && column->GetType() == ksTypeFloat) {
                l.columnAt[l.columnCount] = column->GetMemberPos();
                l.columnField[l.columnCount++] = m_order[k];
            } else {
                l.lacking = true;
            }
        }
        if (!reset)
            return l;
        if (const CKsColInfo* column = info->GetColInfo(CHjorneSpenning::fieldPoint)) {
            const int type = column->GetType();
            if (type == ksTypeInt || type == ksTypeBool || type == ksTypeLong)
                l.indexAt = column->GetMemberPos();
        }
        for (std::uint16_t id : info->GetFieldIds()) {
            if (id < 64 && (kept >> id & 1))
                continue;
            const CKsColInfo* column = info->GetColInfo(id);
            if (!column)
                continue;
            if (column->GetType() != ksTypeFloat || l.resetCount == PointPlan::mostResets) {
                l.resetGeneric = true;
                continue;
            }
            l.resetColumn[l.resetCount++] = column;
        }
        return l;
    };
    auto planFor = [&](const CKsRecordInfo* info) {
        const Layout& l = layoutFor(info);
        plan.columnCount = l.columnCount;
        for (int c = 0; c < l.columnCount; ++c)
            plan.columns[c] = {l.columnAt[c], RowOf(l.columnField[c])};
        plan.lacking = l.lacking;
        plan.indexAt = l.indexAt;
        plan.resetGeneric = l.resetGeneric;
        plan.resetCount = l.resetCount;
        for (int r = 0; r < l.resetCount; ++r) {
            plan.resetAt[r] = l.resetColumn[r]->GetMemberPos();
            plan.resetTo[r] = l.resetColumn[r]->GetEffFloatDefault();
        }
    };

    const CKsRecordInfo* info = m_count > 0 && points[0] ? points[0]->GetRecordInfo() : nullptr;
    bool oneClass = info != nullptr;
    for (int i = 1; oneClass && i < m_count; ++i)
        oneClass = points[i] && points[i]->GetRecordInfo() == info;
    if (oneClass) {
        planFor(info);
        if (reset)
            for (int i = 0; i < m_count; ++i)
                plan.Reset(points[i], info, kept, m_formed != 0, i);
        for (int c = 0; c < plan.columnCount; ++c) {
            const PointPlan::Column column = plan.columns[c];
            for (int i = 0; i < m_count; ++i)
                memberAt<float>(points[i], column.at) = column.row[i];
        }
        return !plan.lacking;
    }

    bool ok = true;
    info = nullptr;
    for (int i = 0; i < m_count; ++i) {
        CHjorneSpenning* point = points[i];
        if (!point) {
            ok = false;
            continue;
        }
        if (point->GetRecordInfo() != info) {
            info = point->GetRecordInfo();
            planFor(info);
        }
        if (reset)
            plan.Reset(point, info, kept, m_formed != 0, i);
        ok = !plan.lacking && ok;
        for (int c = 0; c < plan.columnCount; ++c)
            memberAt<float>(point, plan.columns[c].at) = plan.columns[c].row[i];
    }
    return ok;
}

float GetMaxAbsComponent(CKsRecordList* list, int count, int field)
{
    float most = 0;
    forPoints(list, count, [&](CHjorneSpenning& p) {
        if (hasFloatField(&p, field))
            most = std::max(most, std::fabs(p.GetFieldFloat(field)));
    });
    return most;
}

int KsMoreCompressedFibre(float first, float second, int firstAnswer, int secondAnswer)
{
    if (first < std::min(second, 0.0f))
        return firstAnswer;
    if (second < std::min(first, 0.0f))
        return secondAnswer;
    return 0;
}

float KsMaxShearStressZ(CKsRecordList* list, int count, bool withTorsion)
{
    float most = -std::numeric_limits<float>::max();
    const int n = list ? std::min(count, list->GetCount()) : 0;
    for (int i = 0; i < n; ++i) {
        float tau = GetStressPointValue(list, i, CHjorneSpenning::fieldTauVz);
        if (withTorsion)
            tau += GetStressPointValue(list, i, CHjorneSpenning::fieldTauT);
        most = std::max(most, std::fabs(tau));
    }
    return most;
}

float GetNormalStressPart(CKsRecordList* list, int point, int part)
{
    switch (part) {
    case 1: return GetStressPointValue(list, point, CHjorneSpenning::fieldSigmaN);
    case 2: return GetStressPointValue(list, point, CHjorneSpenning::fieldSigmaMy);
    case 3: return GetStressPointValue(list, point, CHjorneSpenning::fieldSigmaMz);
    default: {
        CHjorneSpenning* p = pointAt(list, point);
        return p ? p->GetNormalStress() : 0.0f;
    }
    }
}

float GetMaxStressPointValue(CKsRecordList* list, int count)
{
    float most = -largest;
    forPoints(list, count, [&](CHjorneSpenning& p) { most = std::max(most, p.GetNormalStress()); });
    return most;
}

float GetMinStressPointValue(CKsRecordList* list, int count)
{
    float least = largest;
    forPoints(list, count, [&](CHjorneSpenning& p) { least = std::min(least, p.GetNormalStress()); });
    return least;
}

float GetMinCombinedStressY(CKsRecordList* list) { return minCombined(list, CHjorneSpenning::fieldSigmaMy); }
float GetMinCombinedStressZ(CKsRecordList* list) { return minCombined(list, CHjorneSpenning::fieldSigmaMz); }
float GetStressRatioY(CKsRecordList* list) { return stressRatio(list, CHjorneSpenning::fieldSigmaMy); }
float GetStressRatioZ(CKsRecordList* list) { return stressRatio(list, CHjorneSpenning::fieldSigmaMz); }

float GetMaxShearStress(CKsRecordList* list, int count)
{
    float most = 0;
    forPoints(list, count, [&](CHjorneSpenning& p) { most = std::max(most, p.GetMeanShearStress()); });
    return most;
}

float GetMaxComparisonStress(CKsRecordList* list, int count)
{
    float most = 0;
    forPoints(list, count, [&](CHjorneSpenning& p) { most = std::max(most, p.GetComparisonStress()); });
    return most;
}
