#include "CheckResults.h"

#include "CapacityRecords.h"
#include "KsCast.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "SteelNeighbours.h"
#include "StressPoints.h"

#include <algorithm>
#include <string_view>

KS_IMPLEMENT_SERIAL(CStalKapTverrResult, CKsRecord, 510)
KS_IMPLEMENT_SERIAL(CStalKapTverrResultEuro, CStalKapTverrResult, 510)
KS_IMPLEMENT_SERIAL(CStalKapStavResult, CKsRecord, 510)
KS_IMPLEMENT_SERIAL(CStalKapStavResultEuro, CStalKapStavResult, 510)

const char* const ksNotApplicableText = "Ikke aktuelt";

namespace {
// Field kinds by id from the first id on: r reference, i int, b bool, f float, t text.
constexpr std::string_view sectionLayout = "ri" "ffffff" "i" "fffffffffffffffff" "i" "ffff";
constexpr std::string_view sectionEuroLayout = "ff" "b" "ffffffffffffff" "bb" "ff" "i";
constexpr std::string_view memberLayout = "r" "iii" "fffffffffffffffffffffffffffff" "t" "i" "fff" "i" "f";
constexpr std::string_view memberEuroLayout =
    "ff" "b" "ff" "b" "ff" "i" "b" "f" "b" "f" "b" "fffff" "b" "ff" "i" "ffffffffff";
static_assert(sectionLayout.size() == 31 && sectionEuroLayout.size() == 22);
static_assert(memberLayout.size() == 40 && memberEuroLayout.size() == 33);

template <class Add>
void forLayout(int firstId, std::string_view layout, Add add)
{
    for (std::size_t i = 0; i < layout.size(); ++i)
        add(firstId + static_cast<int>(i), layout[i]);
}

bool isNotApplicable(CKsRecord* record, int id)
{
    if (record->GetFieldType(id) != ksTypeFloat || !record->IsFieldAvailable(id))
        return false;
    const float value = record->GetFieldFloat(id);
    return value == ksNotApplicable || value == -ksNotApplicable;
}

bool isChildList(CKsRecord* record, CKsRecordList* list)
{
    const auto* lists = record->GetChildLists();
    return list && lists && std::find(lists->begin(), lists->end(), list) != lists->end();
}

CKsRecord* recordAt(CKsRecordList* list, int index)
{
    return list && index >= 0 ? list->GetRecord(index) : nullptr;
}
}

// Section result ---------------------------------------------------------------------------------

void CStalKapTverrResult::DescribeFields(CKsDataExchange* pDX)
{
    CKsRecord::DescribeFields(pDX);
    forLayout(0, sectionLayout, [&](int id, char kind) {
        switch (kind) {
        case 'r': AddRecordField(pDX, &m_capacity, id, 0); break;
        case 'i': AddIntField(pDX, &m_n[id], id, 0); break;
        default: AddFloatField(pDX, &m_f[id], id, 0); break;
        }
    });
    KsSetupSteelFieldFormats(pDX, this, recordType);
}

void CStalKapTverrResult::CreateSubLists()
{
    auto* points = new CKsRecordList;
    points->SetOwned(true);
    m_pStressPoints = points;
    AddChildList(points);
    CKsRecord::CreateSubLists();
}

CKsRecord* CStalKapTverrResult::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    if (list && list == GetStressPoints()) {
        if (GetStressPointClass() == KS_RUNTIME_CLASS(CHjorneSpennEuro))
            return new CHjorneSpennEuro;
        return new CHjorneSpenning;
    }
    return CKsRecord::CreateListRecord(list, typeValue, fieldId);
}

CKsRecordList** CStalKapTverrResult::GetListRef(int listId)
{
    return listId == stressPointListId ? &m_pStressPoints : CKsRecord::GetListRef(listId);
}

int CStalKapTverrResult::GetListId(CKsRecordList* list)
{
    return list && list == m_pStressPoints ? stressPointListId : CKsRecord::GetListId(list);
}

bool CStalKapTverrResult::CheckVersion(int& loadFlags)
{
    if (!CKsRecord::CheckVersion(loadFlags))
        return false;
    if (GetDocument() && GetFileVersion() < torsionVersion)
        loadFlags |= KsLoad::fieldByField;
    return true;
}

bool CStalKapTverrResult::IsFieldStored(int id)
{
    if (GetDocument()) {
        const int version = GetFileVersion();
        if (id >= fieldArea && id <= fieldWebShear3 && version < effectiveSectionVersion)
            return false;
        if (id == fieldUT && version < torsionVersion)
            return false;
    }
    return CKsRecord::IsFieldStored(id);
}

CKsRecord* CStalKapTverrResult::GetReferencedRecord(int id, int storedIndex)
{
    if (id == fieldCapacity)
        return recordAt(KsParentList(this, KsList::sectionCapacity), storedIndex);
    return CKsRecord::GetReferencedRecord(id, storedIndex);
}

void CStalKapTverrResult::FormatField(std::string& out, int id, unsigned formatFlags, int idOffset)
{
    if (isNotApplicable(this, id)) {
        out = ksNotApplicableText;
        return;
    }
    CKsRecord::FormatField(out, id, formatFlags, idOffset);
}

const KsRuntimeClass* CStalKapTverrResult::GetStressPointClass()
{
    return KsIsEurocodeRun(this) ? KS_RUNTIME_CLASS(CHjorneSpennEuro) : KS_RUNTIME_CLASS(CHjorneSpenning);
}

CKsRecordList* CStalKapTverrResult::GetStressPoints()
{
    return isChildList(this, m_pStressPoints) ? m_pStressPoints : nullptr;
}

void CStalKapTverrResult::ClearResults()
{
    for (int id = fieldCapacity + 1; id < GetFieldCount(); ++id)
        switch (GetFieldType(id)) {
        case ksTypeFloat: SetFieldFloat(ksNotApplicable, id); break;
        case ksTypeInt: SetFieldInt(0, id); break;
        case ksTypeBool: SetFieldBool(false, id); break;
        default: break;
        }
    if (CKsRecordList* points = GetStressPoints())
        points->RemoveAll();
}

void CStalKapTverrResultEuro::DescribeFields(CKsDataExchange* pDX)
{
    CStalKapTverrResult::DescribeFields(pDX);
    forLayout(fieldShift31, sectionEuroLayout, [&](int id, char kind) {
        switch (kind) {
        case 'b': AddBoolField(pDX, &m_n[id], id, 0); break;
        case 'i': AddIntField(pDX, &m_n[id], id, 0); break;
        default: AddFloatField(pDX, &m_f[id], id, 0); break;
        }
    });
    KsSetupSteelFieldFormats(pDX, this, recordType);
}

// Member result ----------------------------------------------------------------------------------

void CStalKapStavResult::DescribeFields(CKsDataExchange* pDX)
{
    CKsRecord::DescribeFields(pDX);
    forLayout(0, memberLayout, [&](int id, char kind) {
        switch (kind) {
        case 'r': AddRecordField(pDX, &m_capacity, id, 0); break;
        case 'i': AddIntField(pDX, &m_n[id], id, 0); break;
        case 't': AddStringField(pDX, &m_strMethod, id, 0); break;
        default:
            if (id == fieldCriticalTemperature)
                AddFloatField(pDX, &m_f[id], id, KsField::hasDefault, 0, nullptr, ksNotApplicable);
            else
                AddFloatField(pDX, &m_f[id], id, 0);
            break;
        }
    });
    KsSetupSteelFieldFormats(pDX, this, recordType);
}

void CStalKapStavResult::ClearValues()
{
    for (int id = fieldCapacity + 1; id < GetFieldCount(); ++id)
        if (id != fieldCriticalTemperature && GetFieldType(id) == ksTypeFloat)
            SetFieldFloat(ksNotApplicable, id);
}

bool CStalKapStavResult::CheckVersion(int& loadFlags)
{
    if (!CKsRecord::CheckVersion(loadFlags))
        return false;
    if (GetDocument() && GetFileVersion() < temperatureVersion)
        loadFlags |= KsLoad::fieldByField;
    return true;
}

bool CStalKapStavResult::IsFieldStored(int id)
{
    if (GetDocument()) {
        const int version = GetFileVersion();
        if (id >= fieldFlangeBucklingStatus && id <= fieldStatus && version < statusVersion)
            return false;
        if (id == fieldCriticalTemperature && version < temperatureVersion)
            return false;
    }
    return CKsRecord::IsFieldStored(id);
}

CKsRecord* CStalKapStavResult::GetReferencedRecord(int id, int storedIndex)
{
    if (id == fieldCapacity)
        return recordAt(KsParentList(this, CStaalKapStavRec::listId), storedIndex);
    return CKsRecord::GetReferencedRecord(id, storedIndex);
}

void CStalKapStavResult::FormatField(std::string& out, int id, unsigned formatFlags, int idOffset)
{
    if (isNotApplicable(this, id)) {
        out = ksNotApplicableText;
        return;
    }
    CKsRecord::FormatField(out, id, formatFlags, idOffset);
}

CKsRecord* CStalKapStavResult::GetCombination()
{
    auto* capacity = KsCast<CTKapStavRec*>(GetFieldRecord(fieldCapacity));
    return capacity ? capacity->GetSource() : nullptr;
}

void CStalKapStavResultEuro::DescribeFields(CKsDataExchange* pDX)
{
    CStalKapStavResult::DescribeFields(pDX);
    forLayout(fieldVbRdZ, memberEuroLayout, [&](int id, char kind) {
        switch (kind) {
        case 'b': AddBoolField(pDX, &m_n[id], id, 0); break;
        case 'i': AddIntField(pDX, &m_n[id], id, 0); break;
        default: AddFloatField(pDX, &m_f[id], id, 0); break;
        }
    });
    KsSetupSteelFieldFormats(pDX, this, recordType);
}
