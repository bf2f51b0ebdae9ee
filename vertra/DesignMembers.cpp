#include "DesignMembers.h"

#include "AppAdministrator.h"
#include "CapacityRecords.h"
#include "CheckResults.h"
#include "DesignRules.h"
#include "EuroStavKontroll.h"
#include "ForceResultRecords.h"
#include "KnuteOpplKBElem.h"
#include "KsCast.h"
#include "KsColInfo.h"
#include "KsDocument.h"
#include "KsModelIds.h"
#include "KsRecordInfo.h"
#include "KsRecordList.h"
#include "ResultRecords.h"
#include "StalEuroStavKsElem.h"
#include "StalGeomKsRec.h"
#include "StalTverrsnitt.h"
#include "StavStatikk.h"
#include "StlProfil.h"
#include "StavAvsVariabRec.h"
#include "StavKsElem.h"
#include "KsStringTable.h"
#include "TGeomKsRec.h"
#include "TverrsnittKopiKBElem.h"
#include "YtreFriRec.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

KS_IMPLEMENT_SERIAL(CStalStavDesignResult, CStalKapStavResultEuro, 510)
KS_IMPLEMENT_SERIAL(CStalTverrDesignResult, CStalKapTverrResultEuro, 510)
KS_IMPLEMENT_SERIAL(CStatikkStalTverrKB, CStatikkTverr, 510)
KS_IMPLEMENT_SERIAL(CStatikkStalStavKB, CStatikkStavKB, 510)

namespace {
using R = CStalKapStavResult;
using RE = CStalKapStavResultEuro;
using S = CStalKapTverrResult;
using E = CStaalKapStavEuroRec;
using KsDesignRules::Governs;

constexpr float tiny = 1e-19f;
constexpr int textNone = 21265;   // "Ikke": no buckling check applied
constexpr int elasticText = 22008;

bool isDesigned(CKsRecord* combination)
{
    const int type = KsModel::CombinationType(combination);
    return type == KsCalcType::ultimate || type == KsCalcType::fire;
}
bool isFire(CKsRecord* combination) { return KsModel::CombinationType(combination) == KsCalcType::fire; }

float f(CKsRecord* r, int id) { return r->GetFieldFloat(id); }
int n(CKsRecord* r, int id) { return r->GetFieldInt(id); }

void copyField(CKsRecord* to, CKsRecord* from, int id)
{
    switch (to->GetFieldType(id)) {
    case ksTypeByte: to->SetFieldByte(from->GetFieldByte(id), id); break;
    case ksTypeBool: to->SetFieldBool(from->GetFieldInt(id), id); break;
    case ksTypeInt: to->SetFieldInt(from->GetFieldInt(id), id); break;
    case ksTypeLong: to->SetFieldLong(from->GetFieldInt(id), id); break;
    case ksTypeFloat: to->SetFieldFloat(from->GetFieldFloat(id), id); break;
    case ksTypeDouble: to->SetFieldDouble(from->GetFieldDouble(id), id); break;
    case ksTypeText: to->SetFieldString(from->GetFieldString(id), id); break;
    case ksTypeRecord: to->SetFieldRecord(from->GetFieldRecord(id), id); break;
    default: break;
    }
}

void copyFields(CKsRecord* to, CKsRecord* from, std::initializer_list<int> ids)
{
    for (int id : ids)
        copyField(to, from, id);
}

void setInt(CKsRecord* r, int id, int value)
{
    if (r->GetFieldType(id) == ksTypeBool)
        r->SetFieldBool(value, id);
    else
        r->SetFieldInt(value, id);
}

// Every value 0 (text empty, no reference), or the largest float where a field starts "not
// computed".
void emptyRecord(CKsRecord* r, std::initializer_list<int> notApplicable)
{
    for (int id : r->GetRecordInfo()->GetFieldIds()) {
        switch (r->GetFieldType(id)) {
        case ksTypeByte: r->SetFieldByte(0, id); break;
        case ksTypeBool:
        case ksTypeInt:
        case ksTypeLong: setInt(r, id, 0); break;
        case ksTypeFloat: r->SetFieldFloat(0.0f, id); break;
        case ksTypeDouble: r->SetFieldDouble(0.0, id); break;
        case ksTypeText: r->SetFieldString("", id); break;
        case ksTypeRecord: r->SetFieldRecord(nullptr, id); break;
        default: break;
        }
    }
    for (int id : notApplicable)
        r->SetFieldFloat(ksNotApplicable, id);
}

// Every field but the first reference, which links a result to its capacity record.
void copyAllButLink(CKsRecord* to, CKsRecord* from)
{
    for (int id : to->GetRecordInfo()->GetFieldIds())
        if (id != 0)
            copyField(to, from, id);
}

// The larger of the applicable values; "not applicable" only when none applies.
float largestApplicable(std::initializer_list<float> values)
{
    float largest = ksNotApplicable;
    for (float v : values)
        if (v != ksNotApplicable)
            largest = largest == ksNotApplicable ? v : std::max(largest, v);
    return largest;
}

float overallOf(CKsRecord* r, bool fire)
{
    return fire ? largestApplicable({f(r, 28), f(r, 29), f(r, 30)}) : largestApplicable({f(r, 28), f(r, 29)});
}

void governField(CKsRecord* work, CKsRecord* cand, int id)
{
    if (Governs(f(cand, id), f(work, id)))
        work->SetFieldFloat(f(cand, id), id);
}

void maxField(CKsRecord* work, CKsRecord* cand, int id)
{
    if (f(cand, id) > f(work, id))
        work->SetFieldFloat(f(cand, id), id);
}

void maxInt(CKsRecord* work, CKsRecord* cand, int id)
{
    if (n(cand, id) > n(work, id))
        setInt(work, id, n(cand, id));
}

// One "Elastisk" makes the envelope elastic.
void mergeMethodText(CKsRecord* work, CKsRecord* cand)
{
    const std::string text = cand->GetFieldString(R::fieldMethodText);
    if (work->GetFieldString(R::fieldMethodText).empty() || text == KsStringTable::Load(elasticText))
        work->SetFieldString(text, R::fieldMethodText);
}

std::vector<CStalTverrsnitt*> sectionsOf(CStalStavKsElem* member) { return member->GetSteelSections(); }

CKsRecordList* designList(CKsRecord* owner, CKsRecordList*& list, int id)
{
    if (!list) {
        list = KsModel::MakeChildList(owner, nullptr, id, true);
        if (!list) {
            list = new CKsRecordList;
            list->SetOwned(true);
            owner->AddChildList(list);
        }
    }
    return list;
}

template <class Result>
Result* firstRecord(CKsRecordList* list)
{
    if (!list)
        return nullptr;
    if (list->GetCount() == 0)
        list->AddTail(nullptr);
    return list->GetCount() > 0 ? KsCast<Result*>(list->GetRecord(0)) : nullptr;
}
}  // namespace

// Design results -------------------------------------------------------------------------------

namespace {
// The record at the stored index of the list of the element that owns the statics object that
// owns the record.
CKsRecord* atOwnersList(CKsRecord* record, int listId, int storedIndex)
{
    CKsRecord* statics = record->GetParentRecord();
    CKsRecord* element = statics ? statics->GetParentRecord() : nullptr;
    CKsRecordList* list = element ? *element->GetListRef(listId) : nullptr;
    return list && storedIndex >= 0 && storedIndex < list->GetCount() ? list->GetRecord(storedIndex) : nullptr;
}
}  // namespace

CKsRecord* CStalStavDesignResult::GetReferencedRecord(int id, int storedIndex)
{
    if (id == fieldCapacity)
        return atOwnersList(this, CStaalKapStavRec::listId, storedIndex);
    return CStalKapStavResultEuro::GetReferencedRecord(id, storedIndex);
}

CKsRecord* CStalTverrDesignResult::GetReferencedRecord(int id, int storedIndex)
{
    if (id == fieldCapacity)
        return atOwnersList(this, KsList::sectionCapacity, storedIndex);
    return CStalKapTverrResultEuro::GetReferencedRecord(id, storedIndex);
}

// Section statics -------------------------------------------------------------------------------

void CStatikkStalTverrKB::CreateSubLists()
{
    CStatikkTverr::CreateSubLists();
    designList(this, m_pDesign, designListId);
}

CKsRecord* CStatikkStalTverrKB::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    if (list && list == m_pDesign)
        return new CStalTverrDesignResult;
    return CStatikkTverr::CreateListRecord(list, typeValue, fieldId);
}

CKsRecordList** CStatikkStalTverrKB::GetListRef(int listId)
{
    return listId == designListId ? &m_pDesign : CStatikkTverr::GetListRef(listId);
}

int CStatikkStalTverrKB::GetListId(CKsRecordList* list)
{
    return list && list == m_pDesign ? designListId : CStatikkTverr::GetListId(list);
}

void CStatikkStalTverrKB::OnAttach(bool reading)
{
    CStatikkTverr::OnAttach(reading);
    if (!reading && m_pDesign && m_pDesign->GetCount() == 0)
        m_pDesign->AddTail(nullptr);
}

CStalKapTverrResultEuro* CStatikkStalTverrKB::GetDesignResult()
{
    return firstRecord<CStalKapTverrResultEuro>(m_pDesign);
}

bool CStatikkStalTverrKB::BeginCombinationDesign()
{
    CStalKapTverrResultEuro* work = GetDesignResult();
    if (!work)
        return false;
    emptyRecord(work, {});
    return true;
}

bool CStatikkStalTverrKB::MergePatternResult(CStalTverrsnitt* section, CKsRecord* combination)
{
    CStalKapTverrResultEuro* work = GetDesignResult();
    CStaalKapSnittRec* forces = section ? section->FindCapacityRecord(combination) : nullptr;
    CStalKapTverrResult* cand = forces ? forces->GetResult() : nullptr;
    if (!work || !cand)
        return false;
    work->SetFieldRecord(cand->GetFieldRecord(S::fieldCapacity), S::fieldCapacity);
    for (int id : {19, 18, 17})
        governField(work, cand, id);
    if (Governs(f(cand, 9), f(work, 9))) {
        copyFields(work, cand, {9, 2, 3, 4, 5, 6, 30, 7, 8, 10, 11, 12, 13, 14, 15, 16});
        copyFields(work, cand, {38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51});
    }
    maxField(work, cand, 20);
    if (n(cand, 1) > n(work, 1))
        copyFields(work, cand, {1, 21, 22, 23, 24, 25, 31, 32, 33, 34, 35, 36, 37});
    maxInt(work, cand, 26);
    if (Governs(f(cand, 27), f(work, 27)))
        copyFields(work, cand, {27, 28, 29});
    maxInt(work, cand, 52);
    return true;
}

bool CStatikkStalTverrKB::EndCombinationDesign(CStalTverrsnitt* section, CKsRecord* combination)
{
    CStalKapTverrResultEuro* work = GetDesignResult();
    CStaalKapSnittRec* forces = section ? section->FindCapacityRecord(combination) : nullptr;
    CStalKapTverrResult* result = forces ? forces->GetResult() : nullptr;
    if (!work || !result)
        return false;
    copyAllButLink(result, work);
    return true;
}

bool CStatikkStalTverrKB::BuildSummary(CStalTverrsnitt* section)
{
    CStalKapTverrResultEuro* work = GetDesignResult();
    CKsRecordList* list = section ? section->GetList(KsList::sectionCapacity) : nullptr;
    if (!work || !list)
        return false;
    emptyRecord(work, {});
    for (int i = 0; i < list->GetCount(); ++i) {
        auto* forces = KsCast<CStaalKapSnittRec*>(list->GetRecord(i));
        CStalKapTverrResult* cand = forces ? forces->GetResult() : nullptr;
        if (!cand || !isDesigned(forces->GetFieldRecord(CStaalKapSnittRec::fieldCombination)))
            continue;
        // The summary names the combination whose section utilisation governs.
        if (Governs(f(cand, 9), f(work, 9)))
            work->SetFieldRecord(forces, S::fieldCapacity);
        for (int id : {18, 17, 19, 9, 27})
            governField(work, cand, id);
        maxField(work, cand, 20);
        maxInt(work, cand, 26);
        maxInt(work, cand, 52);
    }
    return true;
}

// Member statics --------------------------------------------------------------------------------

void CStatikkStalStavKB::ForgetFactors() { m_factors.fill(ksNotApplicable); }

void CStatikkStalStavKB::CreateSubLists()
{
    CStatikkStavKB::CreateSubLists();
    designList(this, m_pDesign, designListId);
    ForgetFactors();
}

CKsRecord* CStatikkStalStavKB::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    if (list && list == m_pDesign)
        return new CStalStavDesignResult;
    return CStatikkStavKB::CreateListRecord(list, typeValue, fieldId);
}

CKsRecordList** CStatikkStalStavKB::GetListRef(int listId)
{
    return listId == designListId ? &m_pDesign : CStatikkStavKB::GetListRef(listId);
}

int CStatikkStalStavKB::GetListId(CKsRecordList* list)
{
    return list && list == m_pDesign ? designListId : CStatikkStavKB::GetListId(list);
}

void CStatikkStalStavKB::OnAttach(bool reading)
{
    CStatikkStavKB::OnAttach(reading);
    if (!reading && m_pDesign && m_pDesign->GetCount() == 0)
        m_pDesign->AddTail(nullptr);
}

CStalKapStavResultEuro* CStatikkStalStavKB::GetDesignResult() { return firstRecord<CStalKapStavResultEuro>(m_pDesign); }

bool CStatikkStalStavKB::BeginCombinationDesign(CStalStavKsElem* member)
{
    CStalKapStavResultEuro* work = GetDesignResult();
    if (!work || !member)
        return false;
    emptyRecord(work, {R::fieldCriticalTemperature});
    ForgetFactors();
    for (CStalTverrsnitt* section : sectionsOf(member)) {
        CStatikkStalTverrKB* statics = KsMemberDesign::MakeStatics(section);
        if (!statics || !statics->BeginCombinationDesign())
            return false;
    }
    return true;
}

bool CStatikkStalStavKB::MergePatternResult(CStalStavKsElem* member, CKsRecord* combination)
{
    if (!isDesigned(combination))
        return true;
    CStalKapStavResultEuro* work = GetDesignResult();
    CStaalKapStavRec* capacity = member ? member->FindCapacityRecord(combination) : nullptr;
    CStalKapStavResult* cand = capacity ? capacity->GetResult() : nullptr;
    if (!work || !cand)
        return false;
    const bool fire = isFire(combination);
    const float overallBefore = overallOf(work, fire);

    work->SetFieldRecord(combination, R::fieldCapacity);
    struct Group {
        int applies, governs, curve;
        std::initializer_list<int> copied;
    };
    const Group groups[] = {
        {49, 20, 1, {4, 8, 11, 13, 17, 50}},
        {51, 21, 2, {5, 9, 12, 14, 18, 52}},
        {53, 56, 0, {58, 57, 55, 54}},
        {59, 61, 62, {63, 64, 10, 15, 19, 16, 60}},
    };
    for (const Group& g : groups) {
        if (n(cand, g.applies)) {
            if (Governs(f(cand, g.governs), f(work, g.governs))) {
                work->SetFieldFloat(f(cand, g.governs), g.governs);
                setInt(work, g.applies, 1);
                if (g.curve)
                    copyField(work, cand, g.curve);
                copyFields(work, cand, g.copied);
            }
        } else if (g.curve && f(work, g.governs) < tiny) {
            setInt(work, g.curve, textNone);
        }
    }
    if (fire) {
        if (Governs(f(cand, 30), f(work, 30)))
            copyFields(work, cand, {30, 24, 27});
    } else if (n(cand, 59) && Governs(f(cand, 61), f(work, 30))) {
        // Out of fire the lateral-torsional utilisation stands in the fire group's place.
        work->SetFieldFloat(f(cand, 61), 30);
        work->SetFieldFloat(ksNotApplicable, 24);
        work->SetFieldFloat(ksNotApplicable, 27);
    }
    if (Governs(f(cand, 28), f(work, 28)))
        copyFields(work, cand, {28, 65, 66, 69, 70, 22});
    if (Governs(f(cand, 29), f(work, 29)))
        copyFields(work, cand, {29, 67, 68, 71, 72, 23});

    if (Governs(overallOf(cand, fire), overallBefore)) {
        if (fire) {
            m_factors = {f(capacity, E::fieldBetaMy), f(capacity, E::fieldBetaMz), ksNotApplicable, ksNotApplicable};
        } else {
            const bool euro = KsCast<CStaalKapStavEuroRec*>(capacity) != nullptr;
            m_factors = {ksNotApplicable, ksNotApplicable, euro ? f(capacity, E::fieldCmy) : ksNotApplicable,
                         euro ? f(capacity, E::fieldCmz) : ksNotApplicable};
        }
    }
    maxField(work, cand, 31);
    maxField(work, cand, 32);
    if (n(cand, 3) > n(work, 3)) {
        setInt(work, 3, n(cand, 3));
        copyFields(work, cand, {6, 7});
    }
    mergeMethodText(work, cand);
    maxInt(work, cand, 38);
    maxInt(work, cand, 34);
    if (n(cand, 34) > 0 && n(cand, 42)) {
        setInt(work, 42, 1);
        if (f(cand, 41) > f(work, 41))
            copyFields(work, cand, {41, 40, 36, 37});
    }
    maxInt(work, cand, 48);
    if (n(cand, 48) > 0 && n(cand, 45)) {
        setInt(work, 45, 1);
        if (f(cand, 44) > f(work, 44))
            copyFields(work, cand, {44, 43, 46, 47});
    }
    if (fire && f(cand, R::fieldCriticalTemperature) < f(work, R::fieldCriticalTemperature))
        work->SetFieldFloat(f(cand, R::fieldCriticalTemperature), R::fieldCriticalTemperature);

    for (CStalTverrsnitt* section : sectionsOf(member)) {
        CStatikkStalTverrKB* statics = KsMemberDesign::StaticsOf(section);
        if (!statics || !statics->MergePatternResult(section, combination))
            return false;
    }
    return true;
}

bool CStatikkStalStavKB::EndCombinationDesign(CStalStavKsElem* member, CKsRecord* combination)
{
    CStalKapStavResultEuro* work = GetDesignResult();
    CStaalKapStavRec* capacity = member ? member->FindCapacityRecord(combination) : nullptr;
    CStalKapStavResult* result = capacity ? capacity->GetResult() : nullptr;
    if (!work || !result)
        return false;
    // The lateral-torsional group that applied in no pattern is "Ikke aktuelt", not the 0 the
    // merge started from.
    if (!n(work, RE::fieldLateralTorsional))
        for (int id : {30, 61, 19, 16, 10, 15, 60})
            work->SetFieldFloat(ksNotApplicable, id);
    copyAllButLink(result, work);
    capacity->SetFieldFloat(m_factors[0], CStaalKapStavRec::fieldBetaMy);
    capacity->SetFieldFloat(m_factors[1], CStaalKapStavRec::fieldBetaMz);
    if (KsCast<CStaalKapStavEuroRec*>(capacity)) {
        capacity->SetFieldFloat(m_factors[2], E::fieldCmy);
        capacity->SetFieldFloat(m_factors[3], E::fieldCmz);
    }
    for (CStalTverrsnitt* section : sectionsOf(member)) {
        CStatikkStalTverrKB* statics = KsMemberDesign::StaticsOf(section);
        if (!statics || !statics->EndCombinationDesign(section, combination))
            return false;
    }
    return true;
}

bool CStatikkStalStavKB::BuildSummary(CStalStavKsElem* member)
{
    CStalKapStavResultEuro* work = GetDesignResult();
    CKsRecordList* capacities = member ? member->GetList(CStalStavKsElem::capacityListId) : nullptr;
    if (!work || !capacities)
        return false;
    emptyRecord(work, {R::fieldCriticalTemperature});
    float overall = 0.0f;
    // The curve of each buckling group comes with the combination that governs it.
    const std::pair<int, int> curves[] = {{20, 1}, {21, 2}, {61, 62}};
    for (int i = 0; i < capacities->GetCount(); ++i) {
        auto* capacity = KsCast<CStaalKapStavRec*>(capacities->GetRecord(i));
        CKsRecord* combination = capacity ? capacity->GetFieldRecord(CStaalKapStavRec::fieldCombination) : nullptr;
        CStalKapStavResult* cand = capacity ? capacity->GetResult() : nullptr;
        if (!cand || !isDesigned(combination))
            continue;
        const bool fire = isFire(combination);
        for (const auto& [value, curve] : curves)
            if (Governs(f(cand, value), f(work, value)))
                copyField(work, cand, curve);
        for (int id : {20, 21, 56, 61, 28, 29, 30, 31})
            governField(work, cand, id);
        maxField(work, cand, 32);
        maxInt(work, cand, 3);
        maxInt(work, cand, 38);
        mergeMethodText(work, cand);
        if (fire && f(cand, R::fieldCriticalTemperature) < f(work, R::fieldCriticalTemperature))
            work->SetFieldFloat(f(cand, R::fieldCriticalTemperature), R::fieldCriticalTemperature);
        const float candOverall = overallOf(cand, fire);
        if (Governs(candOverall, overall)) {
            overall = candOverall;
            work->SetFieldRecord(capacity, R::fieldCapacity);
        }
    }
    for (const auto& [value, curve] : curves)
        if (f(work, value) < tiny)
            setInt(work, curve, textNone);
    for (CStalTverrsnitt* section : sectionsOf(member)) {
        CStatikkStalTverrKB* statics = KsMemberDesign::StaticsOf(section);
        if (!statics || !statics->BuildSummary(section))
            return false;
    }
    return true;
}

bool CStatikkStalStavKB::RebuildDesignForces(CStalEuroStavKsElem* member, CKsRecord* combination, int formula)
{
    if (!member)
        return false;
    std::vector<CKsRecord*> combinations;
    if (combination) {
        combinations.push_back(combination);
    } else if (CKsRecordList* all = KsModel::RootList(member, KsList::combinations)) {
        for (int i = 0; i < all->GetCount(); ++i)
            if (isDesigned(all->GetRecord(i)))
                combinations.push_back(all->GetRecord(i));
    }
    auto larger = [](CKsRecord* r, int maxField) {
        const float a = r->GetFieldFloat(maxField), b = r->GetFieldFloat(maxField + 1);
        return std::fabs(b) > std::fabs(a) ? b : a;
    };
    using C = CTKombKBSnittRec;
    bool ok = true;
    for (CKsRecord* c : combinations) {
        CStaalKapStavRec* capacity = member->FindCapacityRecord(c);
        for (CStalTverrsnitt* section : sectionsOf(member)) {
            float position = 0;
            CTKombSnittRec* extremes = section->FindSectionForces(c, -1, position);
            CKsRecordList* list = section->GetList(KsList::sectionCapacity);
            if (!extremes || !list) {
                ok = false;
                continue;
            }
            CStaalKapSnittRec* record = KsMemberDesign::AppendDesignForces(list);
            if (!record) {
                ok = false;
                continue;
            }
            const KsDesignRules::DesignForces d = KsDesignRules::MapByRotation(
                KsMemberDesign::RotationOf(section), larger(extremes, C::fieldMyMax), larger(extremes, C::fieldMzMax),
                larger(extremes, C::fieldVzMax), larger(extremes, C::fieldVyMax));
            record->SetFieldRecord(c, CStaalKapSnittRec::fieldCombination);
            record->SetFieldInt(0, 1);
            record->SetFieldFloat(larger(extremes, C::fieldNMax), CStaalKapSnittRec::fieldN);
            record->SetFieldFloat(d.mz, CStaalKapSnittRec::fieldMz);
            record->SetFieldFloat(d.my, CStaalKapSnittRec::fieldMy);
            record->SetFieldFloat(d.vz, CStaalKapSnittRec::fieldVz);
            record->SetFieldFloat(d.vy, CStaalKapSnittRec::fieldVy);
            record->SetFieldRecord(capacity, CStaalKapSnittRec::fieldMemberCapacity);
        }
        ok = KsMemberDesign::PrepareMomentData(member, c, formula) && ok;
    }
    return ok;
}

void CStatikkStalStavKB::AfterSubdivide(CStavKsElem* member)
{
    CStatikkStavKB::AfterSubdivide(member);
    AddSectionsAtSegmentBoundaries(member);
}

bool CStatikkStalStavKB::AddSectionsAtSegmentBoundaries(CStavKsElem* member)
{
    CKsRecordList* segments = member ? member->GetList(KsList::segments) : nullptr;
    CKsRecordList* sections = member ? member->GetList(KsList::sections) : nullptr;
    if (!segments || !sections)
        return false;
    const double length = member->GetFieldFloat(CStavKsElem::fieldLength);
    using V = CStavAvsVariabRec;
    using KsDesignRules::boundaryOffset;
    for (int i = 0; i + 1 < segments->GetCount(); ++i) {
        CKsRecord* first = segments->GetRecord(i);
        CKsRecord* second = segments->GetRecord(i + 1);
        CKsRecord* g1 = first->GetFieldRecord(V::fieldEndGeometry);
        CKsRecord* g2 = second->GetFieldRecord(V::fieldGeometry);
        if (g1 == g2)
            continue;
        const double b = first->GetFieldFloat(V::fieldX2);
        CKsTverrElem* before = nullptr;
        CKsTverrElem* after = nullptr;
        for (int s = 0; s < sections->GetCount(); ++s) {
            auto* section = KsCast<CKsTverrElem*>(sections->GetRecord(s));
            if (!section)
                continue;
            if (section->GetPosition() <= b)
                before = section;
            else if (!after)
                after = section;
        }
        if (!after && sections->GetCount() > 0)
            after = KsCast<CKsTverrElem*>(sections->GetRecord(sections->GetCount() - 1));
        const double e = before ? before->GetPosition() : -1000.0;
        const double f = after ? after->GetPosition() : b;
        auto place = [](CKsTverrElem* section, double x, CKsRecord* geometry) {
            section->SetFieldFloat(static_cast<float>(x), CKsTverrElem::fieldPosition);
            section->SetFieldRecord(geometry, CKsTverrElem::fieldGeometry);
        };
        switch (KsDesignRules::PlanBoundary(b, e, f, length)) {
        case KsDesignRules::BoundaryPlan::keep: break;
        case KsDesignRules::BoundaryPlan::addBoth:
            member->InsertSection(static_cast<float>(b - boundaryOffset), g1);
            member->InsertSection(static_cast<float>(b + boundaryOffset), g2);
            break;
        case KsDesignRules::BoundaryPlan::moveAfterAddBefore:
            if (after)
                place(after, b + boundaryOffset, g2);
            member->InsertSection(static_cast<float>(b - boundaryOffset), g1);
            break;
        case KsDesignRules::BoundaryPlan::moveBeforeAddAfter:
            if (before)
                place(before, b - boundaryOffset, g1);
            member->InsertSection(static_cast<float>(b + boundaryOffset), g2);
            break;
        }
    }
    return true;
}

// Member operations -----------------------------------------------------------------------------

namespace KsMemberDesign {

CStatikkStalStavKB* StaticsOf(CStavKsElem* member)
{
    return member ? KsCast<CStatikkStalStavKB*>(member->GetStatikkStav()) : nullptr;
}

CStatikkStalTverrKB* StaticsOf(CKsTverrElem* section)
{
    return section ? KsCast<CStatikkStalTverrKB*>(section->GetStatikkTverr()) : nullptr;
}

CStaalKapSnittRec* AppendDesignForces(CKsRecordList* list)
{
    // The section's own factory makes the beam's plain capacity record.
    auto* record = new CStaalKapSnittRec;
    list->AddTail(record);
    return record;
}

CStatikkStalTverrKB* MakeStatics(CKsTverrElem* section)
{
    if (CStatikkStalTverrKB* statics = StaticsOf(section))
        return statics;
    // A section made by a subdivision has the beam's plain statics object, which holds nothing:
    // the design's takes its place when the design first asks.
    CKsRecordList* list = section ? section->GetList(KsList::statics) : nullptr;
    if (!list)
        return nullptr;
    while (list->GetCount() > 0)
        list->RemoveAtIndex(0);
    list->AddTail(new CStatikkStalTverrKB);
    return StaticsOf(section);
}

int RotationOf(CKsTverrElem* section)
{
    CKsRecord* geometry = section ? section->GetFieldRecord(CKsTverrElem::fieldGeometry) : nullptr;
    if (!geometry || geometry->GetFieldType(CProLibGeomKsRec::fieldOrientation) != ksTypeInt)
        return 0;
    return geometry->GetFieldInt(CProLibGeomKsRec::fieldOrientation);
}

namespace {
bool holdsPlane(CKsRecord* node, int plane)
{
    auto* support = KsCast<CKnuteOpplKBElem*>(node);
    return support && support->GetFreedom(plane == 2 ? CYtreFriRec::fieldFz : CYtreFriRec::fieldFy) != 0;
}
}  // namespace

float DistanceBetweenSupports(CStavKsElem* member, int plane)
{
    CKsRecordList* spans = KsModel::RootList(member, KsList::spans);
    float distance = member->GetFieldFloat(CStavKsElem::fieldLength);
    const int index = spans ? spans->IndexOf(member) : -1;
    if (index < 0)
        return distance;
    for (int i = index; i > 0 && !holdsPlane(spans->GetRecord(i)->GetFieldRecord(CStavKsElem::fieldStartNode), plane); --i)
        distance += spans->GetRecord(i - 1)->GetFieldFloat(CStavKsElem::fieldLength);
    for (int i = index; i + 1 < spans->GetCount() &&
                        !holdsPlane(spans->GetRecord(i)->GetFieldRecord(CStavKsElem::fieldEndNode), plane);
         ++i)
        distance += spans->GetRecord(i + 1)->GetFieldFloat(CStavKsElem::fieldLength);
    return distance;
}

namespace {
// The spans' end nodes in order along the beam in one plane (2 vertical, 3 horizontal): the start
// of the first span, then each span's end; the member's index in the span list, -1 without one.
std::vector<ScanNode> lineOf(CStavKsElem* member, int plane, int& index)
{
    CKsRecordList* spans = KsModel::RootList(member, KsList::spans);
    index = spans ? spans->IndexOf(member) : -1;
    if (index < 0)
        return {};
    const int count = spans->GetCount();
    std::vector<ScanNode> line(static_cast<std::size_t>(count) + 1);
    auto fill = [plane](ScanNode& node, CKsRecord* record) {
        auto* support = KsCast<CKnuteOpplKBElem*>(record);
        if (!support)
            return;
        node.translationFixed = support->GetFreedom(plane == 2 ? CYtreFriRec::fieldFz : CYtreFriRec::fieldFy) != 0;
        node.rotationFixed = support->GetFreedom(plane == 2 ? CYtreFriRec::fieldRy : CYtreFriRec::fieldRz) != 0;
    };
    fill(line[0], spans->GetRecord(0)->GetFieldRecord(CStavKsElem::fieldStartNode));
    for (int i = 0; i < count; ++i) {
        CKsRecord* span = spans->GetRecord(i);
        ScanNode& end = line[static_cast<std::size_t>(i) + 1];
        end.x = line[static_cast<std::size_t>(i)].x + span->GetFieldFloat(CStavKsElem::fieldLength);
        fill(end, span->GetFieldRecord(CStavKsElem::fieldEndNode));
    }
    return line;
}

// Whether the node of the line clamps its plane against rotation as a built-in end does: only a
// fixed support, or one whose freedoms the user set. A column's top or a spring locks the
// horizontal plane's rotation in the model, yet barely holds a beam there.
bool clampsRotation(CStavKsElem* member, int index, int plane)
{
    CKsRecordList* spans = KsModel::RootList(member, KsList::spans);
    if (!spans || index < 0 || index > spans->GetCount())
        return false;
    CKsRecord* node = index < spans->GetCount() ? spans->GetRecord(index)->GetFieldRecord(CStavKsElem::fieldStartNode)
                                                : spans->GetRecord(index - 1)->GetFieldRecord(CStavKsElem::fieldEndNode);
    auto* support = KsCast<CKnuteOpplKBElem*>(node);
    if (!support)
        return false;
    const int type = support->GetSupportType();
    return (type == CKnuteOpplKBElem::fixed || type == CKnuteOpplKBElem::userDefined) &&
           support->GetFreedom(plane == 2 ? CYtreFriRec::fieldRy : CYtreFriRec::fieldRz) != 0;
}
}  // namespace

bool HasFreeEnd(CStavKsElem* member, int plane)
{
    int index = -1;
    const std::vector<ScanNode> line = lineOf(member, plane, index);
    return index >= 0 && ::HasFreeEnd(line, index, index + 1);
}

FreeEnd FreeEndOf(CStavKsElem* member, int plane)
{
    FreeEnd end;
    int index = -1;
    const std::vector<ScanNode> line = lineOf(member, plane, index);
    if (index < 0)
        return end;
    const int last = static_cast<int>(line.size()) - 1;
    // The nearest node each way that holds the plane against sway; a node held only against
    // rotation holds no sway and is passed, as a free end beyond it sways all the same.
    int before = -1, after = -1;
    for (int j = index; j >= 0 && before < 0; --j)
        if (line[static_cast<std::size_t>(j)].translationFixed)
            before = j;
    for (int j = index + 1; j <= last && after < 0; ++j)
        if (line[static_cast<std::size_t>(j)].translationFixed)
            after = j;
    if (!(::HasFreeEnd(line, index, index + 1) || before < 0 || after < 0))
        return end;
    end.free = true;
    end.rootAtStart = after < 0;
    if (before < 0 && after < 0) {
        // Nothing holds the line in the plane: a mechanism, which the statics refuses; the whole
        // line as a cantilever stands for it.
        end.distance = static_cast<float>(line[static_cast<std::size_t>(last)].x);
        end.length = 2 * end.distance;
        return end;
    }
    const int root = end.rootAtStart ? before : after;
    const double tip = end.rootAtStart ? line[static_cast<std::size_t>(last)].x : line[0].x;
    const double rootX = line[static_cast<std::size_t>(root)].x;
    end.distance = static_cast<float>(std::fabs(tip - rootX));
    end.clamped = line[static_cast<std::size_t>(root)].rotationFixed && clampsRotation(member, root, plane);
    double behind = 0;
    if (!end.clamped) {
        // The root turns with the line behind it, up to the next node that holds the plane (the
        // line's far end where none does).
        int next = -1;
        if (end.rootAtStart) {
            for (int j = root - 1; j >= 0 && next < 0; --j)
                if (line[static_cast<std::size_t>(j)].translationFixed)
                    next = j;
            behind = rootX - line[static_cast<std::size_t>(next < 0 ? 0 : next)].x;
        } else {
            for (int j = root + 1; j <= last && next < 0; ++j)
                if (line[static_cast<std::size_t>(j)].translationFixed)
                    next = j;
            behind = line[static_cast<std::size_t>(next < 0 ? last : next)].x - rootX;
        }
    }
    // 2a on a clamped root (the cantilever's K = 2). A root that turns with a span b behind it
    // takes 2a + b: the symmetric mode of a span between two equal overhangs, one sine over
    // 2a + b, is exactly that, and a single overhang behind a span pinned at its far end buckles
    // over less, with the span unloaded (ka·tan ka = 3a/b) or carrying the overhang's force:
    // 2.64a and 2.70a at b = a, 4.46a and 6.22a at b = 5a.
    end.length = static_cast<float>(2 * end.distance + behind);
    return end;
}

float CheckedLTLength(CStalStavKsElem* member)
{
    if (!member)
        return 0.0f;
    const float given = member->GetFieldFloat(CStalStavKsElem::fieldLLT);
    const float length = member->GetFieldFloat(CStavKsElem::fieldLength);
    // A length the user typed stands; the default is what an edit of the member length leaves
    // (files hold no mark of a typed value, so a typed length equal to the member's own reads as
    // the default, the safe side).
    const bool byDefault = length > 0 && given == length && member->GetFieldFloat(CStavKsElem::fieldFactor3) == 1.0f;
    // As the initial curvature's buckling length of a cantilever: a free end laterally doubles
    // the length, which keeps M_cr with C1 = 1 at or below the elastic value of a cantilever
    // built in at the member's other end under a tip moment or a tip load on its top flange.
    return byDefault && HasFreeEnd(member, 3) ? 2 * length : given;
}

bool PresetForRun(CStalStavKsElem* member, bool secondOrder, int planes, bool curvature)
{
    if (!member)
        return false;
    // A store makes the member's results stale: only what changed is stored, so a run without
    // statics keeps the results it carries over.
    auto setFloat = [member](float value, int id) {
        if (member->GetFieldFloat(id) != value)
            member->SetFieldFloat(value, id);
    };
    // A length the user typed stands: the member's own hook then set its factor to the length
    // over the member's, which the run's stores leave at 1. Only a length that still equals the
    // member's times that factor is the typing's: older runs stored their own length over a
    // typed one and kept its factor, and such a length is the run's to replace.
    auto preset = [&](float value, int id, int factorId) {
        if (LengthIsTyped(member, id, factorId))
            return;
        setFloat(value, id);
    };
    // A member with a free end in a plane buckles as a cantilever there (FreeEndOf); elsewhere
    // over the distance between its supports.
    auto lengthIn = [member](int plane) {
        const FreeEnd end = FreeEndOf(member, plane);
        return end.free ? end.length : DistanceBetweenSupports(member, plane);
    };
    const float vertical = lengthIn(2);
    const float horizontal = lengthIn(3);
    preset(vertical, CStalStavKsElem::fieldLcrY, CStavKsElem::fieldFactor1);
    preset(horizontal, CStalStavKsElem::fieldLcrZ, CStavKsElem::fieldFactor2);
    const bool euro = KsCast<CStalEuroStavKsElem*>(member) != nullptr;
    // The twist of a free end is held only at the root, as its sway in the horizontal plane: the
    // warping term takes the same length (with GI_t added alike, N_cr,T over it is exact where the
    // flexural length is).
    if (euro)
        preset(horizontal, CStalEuroStavKsElem::fieldLT, CStalEuroStavKsElem::fieldLTFactor);
    SetBucklingSwitches(member, AnalysisHoldsBow(secondOrder, curvature, false), planes);
    if (euro && member->GetFieldInt(CStalEuroStavKsElem::fieldTorsional) != 1)
        member->SetFieldBool(1, CStalEuroStavKsElem::fieldTorsional);
    PresetLateralTorsional(member);
    return true;
}

bool LengthIsTyped(CStalStavKsElem* member, int lengthId, int factorId)
{
    const float factor = member->GetFieldFloat(factorId);
    const float given = member->GetFieldFloat(lengthId);
    const float typed = member->GetFieldFloat(CStavKsElem::fieldLength) * factor;
    // The hook's factor is the typed length over the member's, rounded: a few units in the last
    // place apart (a length typed equal to the member's own keeps the float just above 1).
    return factor != 1.0f && given > 0 && std::fabs(given - typed) <= 1e-6f * given;
}

int InsideSectionIndex(CKsRecordList* sections, int index)
{
    if (index != 0 || !sections || sections->GetCount() < 2)
        return index;
    auto* first = KsCast<CTverrsnittKopiKBElem*>(sections->GetRecord(0));
    auto* next = KsCast<CTverrsnittKopiKBElem*>(sections->GetRecord(1));
    return first && next && CStavKsElem::IsPastLoadOn(first->GetSource(), next->GetSource()) ? 1 : index;
}

void TakeCriticalForces(CStalEuroStavKsElem* member, const std::array<double, 2>& ncr, double modulus,
                        float torsionalRule, const std::array<float, 2>& floor, std::array<float, 2>& lengths,
                        std::array<double, 2>* forces)
{
    lengths = {0.0f, 0.0f};
    if (forces)
        *forces = {0.0, 0.0};
    CStalGeomKsRec* geometry = member ? member->GetGeometry() : nullptr;
    const double length = member ? member->GetFieldFloat(CStavKsElem::fieldLength) : 0.0;
    if (!geometry || !(length > 0) || !(modulus > 0))
        return;
    auto store = [member](float value, int id, int factorId) {
        if (member->GetFieldFloat(id) != value)
            member->SetFieldFloat(value, id);
        if (member->GetFieldFloat(factorId) != 1.0f)
            member->SetFieldFloat(1.0f, factorId);
    };
    // A profile turned a quarter round bends about its z axis in the vertical plane.
    const std::vector<CStalTverrsnitt*> sections = sectionsOf(member);
    const int rotation = sections.empty() ? 0 : RotationOf(sections.front());
    const bool turned = rotation == 1 || rotation == 3;
    for (int plane = 0; plane < 2; ++plane) {
        const bool aboutY = (plane == 0) != turned;
        const int id = aboutY ? CStalStavKsElem::fieldLcrY : CStalStavKsElem::fieldLcrZ;
        const int factorId = aboutY ? CStavKsElem::fieldFactor1 : CStavKsElem::fieldFactor2;
        const double force = ncr[static_cast<std::size_t>(plane)] / 1000.0;   // kN
        if (!(force > 0) || LengthIsTyped(member, id, factorId))
            continue;
        // L_cr = L·√(N_cr(L)/N_cr), N_cr(L) of the member length (kN) with the E·I the line was
        // analysed with in that plane: a length of the line's own, which the check then takes
        // with its own I (an angle's principal one among them). A pinned strut's is its length.
        const double lineInertia = 1e-12 * geometry->GetFieldFloat(plane == 0 ? CTGeomKsRec::fieldI
                                                                               : CTGeomKsRec::fieldIz);   // m⁴
        const double over = CEuroStavKontroll::GetCriticalForce(length, 1000.0 * modulus, lineInertia);
        if (!(over > 0) || !(over < CEuroStavKontroll::largest))
            continue;
        const float lcr = std::max(static_cast<float>(length * std::sqrt(over / force)), floor[aboutY ? 0 : 1]);
        if (!std::isfinite(lcr))
            continue;
        store(lcr, id, factorId);
        lengths[aboutY ? 0 : 1] = lcr;
        if (forces)
            (*forces)[aboutY ? 0 : 1] = ncr[static_cast<std::size_t>(plane)];
    }
    // Torsional buckling: the larger of its rule's length and the flexural one about z, both on
    // the safe side of a length between the line's lateral restraints.
    const float lz = member->GetFieldFloat(CStalStavKsElem::fieldLcrZ);
    if (!LengthIsTyped(member, CStalEuroStavKsElem::fieldLT, CStalEuroStavKsElem::fieldLTFactor))
        store(std::max(torsionalRule, lz), CStalEuroStavKsElem::fieldLT, CStalEuroStavKsElem::fieldLTFactor);
}

bool AnalysisHoldsBow(bool secondOrder, bool curvature, bool fire)
{
    return secondOrder && curvature && !fire;
}

void SetBucklingSwitches(CStalStavKsElem* member, bool analysisHoldsBow, int planes)
{
    if (!member)
        return;
    // EN 1993-1-1 5.2.2(7): the member's own flexural check gives way only where the second-order
    // analysis holds its imperfection (5.3.2), in the planes the analysis covers; an analysis
    // without the bow, and a fire combination (its statics runs with the stiffness at 20 °C),
    // hold none. Torsional and torsional-flexural buckling no plane analysis holds.
    const int y = analysisHoldsBow ? 0 : 1;
    const int z = analysisHoldsBow && planes != 0 ? 0 : 1;
    if (member->GetFieldInt(CStalStavKsElem::fieldBucklingY) != y)
        member->SetFieldBool(y, CStalStavKsElem::fieldBucklingY);
    if (member->GetFieldInt(CStalStavKsElem::fieldBucklingZ) != z)
        member->SetFieldBool(z, CStalStavKsElem::fieldBucklingZ);
}

void PresetLateralTorsional(CStalStavKsElem* member)
{
    const int given = member && member->GetFieldFloat(CStalStavKsElem::fieldLLT) > 0 ? 1 : 0;
    if (member && member->GetFieldInt(CStalStavKsElem::fieldLateralTorsional) != given)
        member->SetFieldBool(given, CStalStavKsElem::fieldLateralTorsional);
}

namespace {
// PrepareMomentData of a member (not null) over its sections, with their records of the
// combination where the caller has them at hand (null: each section's is found).
bool prepareMomentData(CStalEuroStavKsElem* member, CKsRecord* combination, int formula,
                       const std::vector<CStalTverrsnitt*>& sections, const std::vector<CStaalKapSnittRec*>* records);
}  // namespace

bool StoreDesignForces(CStalEuroStavKsElem* member, CKsRecord* combination, int formula)
{
    if (!isDesigned(combination))
        return true;
    if (!member)
        return false;
    CStaalKapStavRec* capacity = member->FindCapacityRecord(combination);
    const std::vector<CStalTverrsnitt*> sections = sectionsOf(member);
    std::vector<CStaalKapSnittRec*> records;
    records.reserve(sections.size());
    for (CStalTverrsnitt* section : sections) {
        CStatikkStalTverrKB* statics = StaticsOf(section);
        CKsRecordList* list = section->GetList(KsList::sectionCapacity);
        if (!statics || !list || !statics->Pattern().set)
            return false;
        CStaalKapSnittRec* record = section->FindCapacityRecord(combination);
        if (!record)
            record = AppendDesignForces(list);
        if (!record)
            return false;
        const CStatikkStalTverrKB::PatternForces& p = statics->Pattern();
        // Each section turns its forces by its own geometry: a segment may be rotated.
        const KsDesignRules::DesignForces d =
            KsDesignRules::MapByRotation(RotationOf(section), p.ma / 1e6f, p.mb / 1e6f, p.va / 1000.0f, p.vb / 1000.0f);
        if (record->GetFieldRecord(CStaalKapSnittRec::fieldCombination) != combination)
            record->SetFieldRecord(combination, CStaalKapSnittRec::fieldCombination);
        record->SetFieldInt(0, 1);
        record->SetFieldFloat(p.n / 1000.0f, CStaalKapSnittRec::fieldN);
        record->SetFieldFloat(d.mz, CStaalKapSnittRec::fieldMz);
        record->SetFieldFloat(d.my, CStaalKapSnittRec::fieldMy);
        record->SetFieldFloat(d.vz, CStaalKapSnittRec::fieldVz);
        record->SetFieldFloat(d.vy, CStaalKapSnittRec::fieldVy);
        if (record->GetFieldRecord(CStaalKapSnittRec::fieldMemberCapacity) != capacity)
            record->SetFieldRecord(capacity, CStaalKapSnittRec::fieldMemberCapacity);
        records.push_back(record);
    }
    // Every section now holds the combination's record just stored: the moment diagrams read
    // these, not a search of each section's records.
    return prepareMomentData(member, combination, formula, sections, &records);
}

namespace {
// The diagrams of the combination's design moments about y (axis 2) and z (axis 3), each where
// asked (not null), from one walk along the sections.
// The sections' records of the combination are those given (one per section, in order) or, without
// them, found.
void diagramsOf(CStalStavKsElem* member, CKsRecord* combination, KsDesignRules::MomentDiagram* aboutY,
                KsDesignRules::MomentDiagram* aboutZ, const std::vector<CStalTverrsnitt*>& sections,
                const std::vector<CStaalKapSnittRec*>* records, double* deflectionRatios = nullptr,
                double* freeEndRatios = nullptr)
{
    std::vector<double> x, my, mz;
    x.reserve(sections.size());
    my.reserve(aboutY ? sections.size() : 0);
    mz.reserve(aboutZ ? sections.size() : 0);
    for (std::size_t i = 0; i < sections.size(); ++i) {
        CStalTverrsnitt* section = sections[i];
        CStaalKapSnittRec* record = records ? (*records)[i] : section->FindCapacityRecord(combination);
        if (!record)
            continue;
        x.push_back(section->GetPosition());
        if (aboutY)
            my.push_back(record->GetFieldFloat(CStaalKapSnittRec::fieldMy));
        if (aboutZ)
            mz.push_back(record->GetFieldFloat(CStaalKapSnittRec::fieldMz));
    }
    const double length = member->GetFieldFloat(CStavKsElem::fieldLength);
    if (aboutY)
        *aboutY = KsDesignRules::AnalyseMoments(x.data(), my.data(), x.size(), length);
    if (aboutZ)
        *aboutZ = KsDesignRules::AnalyseMoments(x.data(), mz.data(), x.size(), length);
    // Annex A's deflection of the member's own diagram, each axis's.
    if (deflectionRatios && aboutY && aboutZ) {
        deflectionRatios[0] = CEuroStavKontroll::GetDeflectionRatio(x.data(), my.data(), x.size());
        deflectionRatios[1] = CEuroStavKontroll::GetDeflectionRatio(x.data(), mz.data(), x.size());
    }
    // A free end's, as a cantilever from its root, in each plane where the member has one
    // (bending about y in the vertical plane); -1 elsewhere.
    if (freeEndRatios && aboutY && aboutZ) {
        const KsMemberDesign::FreeEnd vertical = KsMemberDesign::FreeEndOf(member, 2);
        const KsMemberDesign::FreeEnd horizontal = KsMemberDesign::FreeEndOf(member, 3);
        freeEndRatios[0] = vertical.free ? KsDesignRules::CantileverDeflectionRatio(x.data(), my.data(), x.size(),
                                                                                    vertical.rootAtStart)
                                         : -1.0;
        freeEndRatios[1] = horizontal.free ? KsDesignRules::CantileverDeflectionRatio(x.data(), mz.data(), x.size(),
                                                                                      horizontal.rootAtStart)
                                           : -1.0;
    }
}

void diagramsOf(CStalStavKsElem* member, CKsRecord* combination, KsDesignRules::MomentDiagram* aboutY,
                KsDesignRules::MomentDiagram* aboutZ)
{
    diagramsOf(member, combination, aboutY, aboutZ, sectionsOf(member), nullptr);
}

// β_M of the diagram about y (axis 2) or z (axis 3) into the capacity record; a member with a free
// end in the plane of that bending (vertical for y) takes it as a cantilever.
float storeBetaM(CStalStavKsElem* member, CStaalKapStavRec* capacity, const KsDesignRules::MomentDiagram& diagram,
                 int axis)
{
    const KsMemberDesign::FreeEnd end = KsMemberDesign::FreeEndOf(member, axis);
    const float beta = static_cast<float>(end.free ? KsDesignRules::CantileverMomentFactor(diagram, end.rootAtStart)
                                                   : KsDesignRules::EquivalentMomentFactor(diagram));
    if (capacity)
        capacity->SetFieldFloat(beta, axis == 2 ? CStaalKapStavRec::fieldBetaMy : CStaalKapStavRec::fieldBetaMz);
    return beta;
}
}  // namespace

bool PrepareMomentData(CStalEuroStavKsElem* member, CKsRecord* combination, int formula)
{
    return member ? prepareMomentData(member, combination, formula, sectionsOf(member), nullptr) : true;
}

namespace {
bool prepareMomentData(CStalEuroStavKsElem* member, CKsRecord* combination, int formula,
                       const std::vector<CStalTverrsnitt*>& sections, const std::vector<CStaalKapSnittRec*>* records)
{
    if (member->GetFieldFloat(CStavKsElem::fieldLength) < tiny)
        return true;
    auto* capacity = KsCast<CStaalKapStavEuroRec*>(member->FindCapacityRecord(combination));
    if (!capacity)
        return false;
    capacity->SetFieldInt(formula, E::fieldMethod);
    struct Axis {
        int axis, end1, span, end2, shape;
    };
    // Each diagram is formed once: the engine's factors between its two uses change no design force.
    KsDesignRules::MomentDiagram diagrams[2];
    double deflectionRatios[2] = {-1.0, -1.0};
    double freeEndRatios[2] = {-1.0, -1.0};
    diagramsOf(member, combination, &diagrams[0], &diagrams[1], sections, records,
               formula == formulaAnnexA ? deflectionRatios : nullptr, freeEndRatios);
    for (const Axis& a : {Axis{2, E::fieldMyEnd1, E::fieldMySpan, E::fieldMyEnd2, E::fieldShapeY},
                          Axis{3, E::fieldMzEnd1, E::fieldMzSpan, E::fieldMzEnd2, E::fieldShapeZ}}) {
        const KsDesignRules::MomentDiagram& d = diagrams[a.axis - 2];
        capacity->SetFieldFloat(static_cast<float>(d.m1), a.end1);
        capacity->SetFieldFloat(static_cast<float>(d.m2), a.end2);
        const auto reading = formula == formulaAnnexA ? KsDesignRules::SpanReading::tableA2
                                                      : KsDesignRules::SpanReading::tableB3;
        capacity->SetFieldFloat(static_cast<float>(KsDesignRules::SpanMoment(d, reading)), a.span);
        capacity->SetFieldFloat(static_cast<float>(KsDesignRules::ShapeCoefficient(d)), a.shape);
    }
    // The engine forms no C_m for the fire formula: its β_M serve, and those of the diagram
    // replace them below.
    const bool factors = member->ComputeMomentFactorsOfDiagram(capacity, deflectionRatios[0], deflectionRatios[1],
                                                               freeEndRatios[0], freeEndRatios[1]) ||
                         formula == formulaFire;
    storeBetaM(member, capacity, diagrams[0], 2);
    storeBetaM(member, capacity, diagrams[1], 3);
    return factors;
}
}  // namespace

float ComputeBetaM(CStalStavKsElem* member, CKsRecord* combination, int axis)
{
    if (!member || member->GetFieldFloat(CStavKsElem::fieldLength) < tiny)
        return 0.0f;
    KsDesignRules::MomentDiagram diagram;
    diagramsOf(member, combination, axis == 2 ? &diagram : nullptr, axis == 2 ? nullptr : &diagram);
    return storeBetaM(member, member->FindCapacityRecord(combination), diagram, axis);
}

float GetC(CStalStavKsElem* member, CKsRecord* combination, int which)
{
    CStaalKapStavRec* capacity = member ? member->FindCapacityRecord(combination) : nullptr;
    if (!capacity || which < 1 || which > 3)
        return -1.0f;
    return capacity->GetFieldFloat(CStaalKapStavRec::fieldC1 + which - 1);
}

CStalGeomKsRec* GetGeometry(CStavKsElem* member)
{
    CKsRecordList* segments = member ? member->GetList(KsList::segments) : nullptr;
    CStalGeomKsRec* found = nullptr;
    float least = 1e19f;
    for (int i = 0; segments && i < segments->GetCount(); ++i) {
        // Each segment's geometry at its start, whatever kind of segment the program makes.
        auto* segment = KsCast<CStavAvsnittRec*>(segments->GetRecord(i));
        auto* geometry = segment ? KsCast<CStalGeomKsRec*>(segment->GetStartGeometry()) : nullptr;
        const float area = geometry ? geometry->GetFieldFloat(CTGeomKsRec::fieldArea) : 1e19f;
        // The member's stability checks take one profile: of a stepped member the one of least
        // area, whose resistance under the line's critical force bounds every section's from the
        // safe side (N_b,Rd = χ·N_pl grows with N_pl at a given N_cr), where the last segment's
        // read a column with its weak part first as strong as its strong end.
        if (area < 1e19f && area <= least) {
            least = area;
            found = geometry;
        }
    }
    return found;
}

CStalGeomKsRec* OneGeometryOf(CStavKsElem* member)
{
    CKsRecordList* segments = member ? member->GetList(KsList::segments) : nullptr;
    CStalGeomKsRec* one = nullptr;
    for (int i = 0; segments && i < segments->GetCount(); ++i) {
        auto* segment = KsCast<CStavAvsnittRec*>(segments->GetRecord(i));
        auto* geometry = segment ? KsCast<CStalGeomKsRec*>(segment->GetStartGeometry()) : nullptr;
        if (!geometry || !segment->IsUniform() || (one && geometry != one))
            return nullptr;
        one = geometry;
    }
    return one;
}

bool SelectNextProfile(CStalStavKsElem* member)
{
    if (!member)
        return false;
    const float failure = member->GetFirstFailure();
    CStalGeomKsRec* geometry = nullptr;
    if (failure <= member->GetFieldFloat(CStavKsElem::fieldLength) + 1.0f) {
        geometry = KsCast<CStalGeomKsRec*>(member->GetGeometryAt(failure, false));
        member->ResetFirstFailure();
    }
    if (!geometry)
        geometry = KsCast<CStalGeomKsRec*>(member->GetGeometryAt(0.0f, false));
    return geometry && geometry->SelectNextProfile();
}

std::vector<CStalGeomKsRec*> SectionGeometries(CStalStavKsElem* member)
{
    std::vector<CStalGeomKsRec*> geometries;
    for (CStalTverrsnitt* section : member->GetSteelSections())
        if (CStalGeomKsRec* geometry = section ? section->GetGeometry() : nullptr)
            if (std::find(geometries.begin(), geometries.end(), geometry) == geometries.end())
                geometries.push_back(geometry);
    return geometries;
}

std::vector<CStalGeomKsRec*> SegmentGeometries(CStavKsElem* member)
{
    std::vector<CStalGeomKsRec*> geometries;
    CKsRecordList* segments = member ? member->GetList(KsList::segments) : nullptr;
    for (int i = 0; segments && i < segments->GetCount(); ++i) {
        auto* segment = KsCast<CStavAvsnittRec*>(segments->GetRecord(i));
        auto* geometry = segment ? KsCast<CStalGeomKsRec*>(segment->GetStartGeometry()) : nullptr;
        if (geometry && std::find(geometries.begin(), geometries.end(), geometry) == geometries.end())
            geometries.push_back(geometry);
    }
    return geometries;
}

void NoteLargestUtilisations(CStalStavKsElem* member, CKsRecord* combination,
                             std::vector<std::pair<CStalGeomKsRec*, float>>& largest)
{
    CKsRecord* capacity = member ? member->FindCapacityRecord(combination) : nullptr;
    if (!capacity)
        return;
    for (CStalTverrsnitt* section : member->GetSteelSections()) {
        CStalKapTverrResult* result = section ? section->FindResultFor(capacity) : nullptr;
        CStalGeomKsRec* geometry = section ? section->GetGeometry() : nullptr;
        if (!result || !geometry)
            continue;
        auto entry = std::find_if(largest.begin(), largest.end(), [&](const auto& e) { return e.first == geometry; });
        if (entry == largest.end()) {
            largest.emplace_back(geometry, -1.0f);
            entry = largest.end() - 1;
        }
        // Its own expressions of (6.61) and (6.62), lateral-torsional buckling and its
        // cross-section check, each with the share of its own profile.
        for (int id : {CStalKapTverrResult::fieldMemberY, CStalKapTverrResult::fieldMemberZ,
                       CStalKapTverrResult::fieldMemberLT, CStalKapTverrResult::fieldUtilisation9}) {
            const float value = result->GetFieldFloat(id);
            if (value < ksNotApplicable && value > entry->second)
                entry->second = value;
        }
    }
}

bool CheckForCombination(CStalStavKsElem* member, CKsRecord* combination, bool increase, bool& increased)
{
    increased = false;
    if (!member)
        return false;
    const KsMemberSelection selection = KsMemberSelection::Of(combination);
    // A member whose sections differ in profile is raised by the run, a step at a time over the
    // whole line (KsBeamDesign): every profile is checked under the line's critical forces, which
    // change with any of them.
    if (increase && SectionGeometries(member).size() < 2) {
        const bool done = member->DesignMember(selection);
        increased = member->HasProfileChanged();
        return done;
    }
    member->SetDesignMode(false);
    member->ClearProfileChanged();
    return member->CheckMember(selection);
}

bool CheckWhileRaising(CStalStavKsElem* member, CKsRecord* combination)
{
    if (!member)
        return false;
    // What fails is the run's to raise: no word of an exceeded capacity for a set it moves on from.
    member->SetDesignMode(true);
    member->ClearProfileChanged();
    return member->CheckMember(KsMemberSelection::Of(combination));
}

bool ProbeForCombination(CStalStavKsElem* member, CKsRecord* combination)
{
    return member && member->ProbeMember(KsMemberSelection::Of(combination));
}

}  // namespace KsMemberDesign
