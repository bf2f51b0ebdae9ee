#include "KsRecord.h"

#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsProgressHook.h"
#include "KsRecordList.h"
#include "KsSpreadInfo.h"
#include "KsStringTable.h"
#include "KsExceptions.h"
#include "KsUndo.h"
#include "KsViewInterfaces.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>

KS_IMPLEMENT_SERIAL(CKsRecord, CKsDataSource, 510)
KS_IMPLEMENT_SERIAL(CKsElemData, CKsRecord, 510)

namespace {
// The slot that GetListRef answers for an id a class has no list for; always holds null.
CKsRecordList* g_pNoList = nullptr;

// Two's-complement negation: the most negative value stays as it is.
std::int32_t negate(std::int32_t v) { return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(v)); }
std::uint8_t negate(std::uint8_t v) { return static_cast<std::uint8_t>(256 - v); }
float negate(float v) { return -v; }
double negate(double v) { return -v; }

bool differs(const std::string& a, const std::string& b) { return a != b; }
bool differs(const KsTime& a, const KsTime& b) { return a.seconds != b.seconds; }
template <class T>
bool differs(const T& a, const T& b) { return !(a == b); }
}

CKsRecord::CKsRecord() = default;

CKsRecord::~CKsRecord()
{
    // Done already unless the record was not deleted (a record on the stack or a member).
    TearDown();
}

void CKsRecord::operator delete(CKsRecord* record, std::destroying_delete_t)
{
    void* storage = dynamic_cast<void*>(record);
    record->TearDown();
    record->~CKsRecord();
    ::operator delete(storage);
}

void CKsRecord::TearDown()
{
    if (m_bTornDown)
        return;
    m_bTornDown = true;
    // It runs in a destructor: clearing the references of other records stores fields, and no
    // such store may pump the calculation's window or throw its cancel.
    KsCancelChecksOff noCancel;
    // No undo item may outlive a record it names.
    if (CKsUndoItem::CountRefs(this) > 0)
        if (CKsUndoList* undo = GetUndoList())
            undo->OnNamedObjectDeleted();
    SetSourceFlag(flagReplacing, false);
    SetSourceFlag(flagDying, true);
    DisconnectSpreadInfos();
    RemoveAllFieldWatches();
    // Also during an undo step: a record that goes away takes its children and links with it.
    // Nothing of that can be undone (the record is gone), so none of it is recorded, not even
    // the references of other records that are cleared.
    KsUndoCounterScope quiet(GetUndoList(), &CKsUndoList::m_nSuspendCount);
    ReleaseChildListsNow();
    m_pOwnerList = nullptr;
}

// Virtual hooks with their base behaviour --------------------------------------------------------

void CKsRecord::DescribeFields(CKsDataExchange*) {}
void CKsRecord::AfterDescribeFields(CKsRecordInfo*) {}

void CKsRecord::CreateSubLists()
{
    m_nNotInitialised = 0;
}

bool CKsRecord::CanRemoveFromList(int, unsigned, CKsDataDestination*) { return true; }
CKsRecord* CKsRecord::CreateListRecord(CKsRecordList*, int, int) { return nullptr; }

CKsRecordList** CKsRecord::GetListRef(int)
{
    g_pNoList = nullptr;
    return &g_pNoList;
}

int CKsRecord::GetListId(CKsRecordList*) { return 0; }

bool CKsRecord::CheckFieldState(int, unsigned mask, int calcState)
{
    return (static_cast<unsigned>(calcState) & mask) == mask;
}

unsigned CKsRecord::GetFieldStateMask(int id)
{
    return m_pOwnerList ? m_pOwnerList->GetFieldStateMask(id) : 0;
}

CKsRecord* CKsRecord::GetReferencedRecord(int, int) { return nullptr; }
bool CKsRecord::OnFieldChanged(void*, unsigned, CKsDataDestination*, int) { return true; }
void CKsRecord::OnReplaced(CKsRecord*) {}

// Data source ------------------------------------------------------------------------------------

KsPosition CKsRecord::GetPosition(int)
{
    return reinterpret_cast<KsPosition>(this);
}

CKsRecord* CKsRecord::GetNext(KsPosition& position)
{
    position = nullptr;
    return this;
}

int CKsRecord::Notify(CKsDataSource* source, unsigned flags, CKsDataDestination* destination, int fieldId,
                      int row, bool rejected)
{
    // The list and the record each walk their watches. The origin of a change from a view hears it
    // once and first (here) when either is watched, and a destination watching both hears it once.
    KsDeliveryScope delivery;
    const bool watched = HasFieldWatches() || (m_pOwnerList && m_pOwnerList->HasFieldWatches());
    if ((flags & KsChange::fromView) && destination && watched && !(flags & KsChange::originTold)) {
        destination->OnCellChanged(CKsDataCell(source, fieldId, row));
        flags |= KsChange::originTold;
    }
    if (m_pOwnerList)
        m_pOwnerList->Notify(source, flags, destination, fieldId, row, rejected);
    return CKsDataSource::Notify(source, flags, destination, fieldId, row, rejected);
}

void CKsRecord::DetachChildren()
{
    if (!m_pChildLists)
        return;
    for (CKsRecordList* list : *m_pChildLists)
        list->Detach();
}

void CKsRecord::RemoveChild(CKsDataSource* child)
{
    if (child && child->IsList())
        RemoveChildList(static_cast<CKsRecordList*>(child));
}

CKsDataSource* CKsRecord::GetParent()
{
    return m_pOwnerList;
}

// Field table ------------------------------------------------------------------------------------

CKsRecordInfo* CKsRecord::MakeRecordInfo()
{
    if (!GetClassRecordInfo()) {
        auto* info = new CKsRecordInfo(GetRuntimeClass());
        CKsDataExchange dx(info);
        DescribeFields(&dx);
        info->LoadUserLimits();
        SetClassRecordInfo(info);
        AfterDescribeFields(info);
    }
    if (!m_pRecordInfo)
        m_pRecordInfo = GetClassRecordInfo();
    return m_pRecordInfo;
}

int CKsRecord::GetFieldCount() { return GetRecordInfo()->GetFieldCount(); }

int CKsRecord::GetInputFieldCount()
{
    CKsRecordInfo* info = GetRecordInfo();
    return info->GetFieldCount() - info->GetStateFieldCount();
}

unsigned CKsRecord::GetInfoFlags() { return GetRecordInfo()->GetInfoFlags(); }

bool CKsRecord::IsOwnedReference(int id)
{
    return IsRecordField(id) && (GetFieldFlags(id) & KsField::owningRef);
}

unsigned CKsRecord::GetFieldFlags(int id)
{
    CKsColInfo* info = GetColInfo(id);
    return info ? info->GetFlags() : 0;
}

unsigned CKsRecord::GetDeclaredStateMask(int id)
{
    CKsColInfo* info = GetColInfo(id);
    return info ? info->GetStateMask() : 0;
}

void CKsRecord::GetFieldFormat(std::string& out, int id)
{
    CKsColInfo* info = GetColInfo(id);
    out = info ? info->GetFormat() : std::string();
}

float CKsRecord::GetFieldDefault(int id) { return GetRecordInfo()->GetFloatDefault(id); }
std::string CKsRecord::GetFieldDefaultText(int id) { return GetRecordInfo()->GetTextDefault(id); }

void* CKsRecord::GetFieldAddress(int id)
{
    CKsColInfo* info = GetColInfo(id);
    if (!info)
        throw KsFieldIdException(id, -1, 0);
    return reinterpret_cast<char*>(this) + info->GetMemberPos();
}

void* CKsRecord::FieldAddressOfType(int id, unsigned types)
{
    CKsColInfo* info = GetColInfo(id);
    if (!info)
        throw KsFieldIdException(id, -1, static_cast<int>(types));
    const int type = info->GetType();
    if (type < 0 || type > ksTypeRecord || !((1u << type) & types))
        throw KsFieldIdException(id, type, static_cast<int>(types));
    return reinterpret_cast<char*>(this) + info->GetMemberPos();
}

int CKsRecord::RequireFieldType(int id)
{
    CKsColInfo* info = GetColInfo(id);
    if (!info)
        throw KsFieldIdException(id, -1, 0);
    return info->GetType();
}

// Getters ----------------------------------------------------------------------------------------

std::uint8_t CKsRecord::GetFieldByte(int id) { return FieldRef<std::uint8_t>(id); }
double CKsRecord::GetFieldDouble(int id) { return FieldRef<double>(id); }
void CKsRecord::GetFieldTime(KsTime& out, int id) { out = FieldRef<KsTime>(id); }

std::string CKsRecord::GetFieldString(int id)
{
    switch (RequireFieldType(id)) {
    case ksTypeText: return FieldRef<std::string>(id);
    case ksTypeByte: return KsStringTable::Load(FieldRef<std::uint8_t>(id));
    case ksTypeInt: return KsStringTable::Load(FieldRef<std::int32_t>(id));
    default: return {};
    }
}

CKsRecord* CKsRecord::GetFieldRecord(int id)
{
    CKsRecordPtr& ref = RefField(id);
    if (!ref.m_pRecord) {
        CKsRecord* target = GetReferencedRecord(id, ref.m_nIndex);
        if (target && !(GetFieldFlags(id) & KsField::owningRef))
            SetFieldRecord(target, id);
    }
    return ref.m_pRecord;
}

bool CKsRecord::IsFieldAvailable(int id)
{
    unsigned mask = GetDeclaredStateMask(id);
    if (mask == 0)
        return true;
    return CheckFieldState(id, mask, m_pDocument ? m_pDocument->GetCalcState() : 0);
}

bool CKsRecord::IsPercentOver100(int id)
{
    if (!IsFieldAvailable(id) || !(GetFieldFlags(id) & KsField::percent))
        return false;
    switch (GetFieldType(id)) {
    case ksTypeInt: {
        std::int32_t v = GetFieldInt(id);
        return v > 1 && v != 2147483647;
    }
    case ksTypeFloat: {
        float v = GetFieldFloat(id);
        return v > 1.0f && v != std::numeric_limits<float>::max();
    }
    case ksTypeDouble: {
        double v = GetFieldDouble(id);
        return v > 1.0 && v != std::numeric_limits<double>::max();
    }
    default:
        return false;
    }
}

// Raw store --------------------------------------------------------------------------------------

CKsUndoList* CKsRecord::GetUndoList() const
{
    return m_pDocument ? m_pDocument->GetUndoList() : nullptr;
}

// Only while an action is open: an item made without one would be discarded at once, and a
// calculation stores many fields outside any action.
bool CKsRecord::IsUndoRecording() const
{
    CKsUndoList* undo = GetUndoList();
    return undo && undo->IsRecording() && !IsDying();
}

namespace {
// A running calculation takes one event per store; after Cancel the next store throws.
void PumpCalcEvent()
{
    if (g_pCalcProgressWnd && g_nCancelChecksOff == 0) {
        g_pCalcProgressWnd->ProcessOneEvent();
        if (g_bCalcCancelled)
            throw KsUserException();
    }
}
}

// Every raw store: write, keep the old value for undo when it changed, then the bookkeeping. A
// value equal to the one held is no change: it neither marks the document modified nor makes
// the results stale (an edit that stores what a field holds must not cost the results).
template <class Item, class T>
void CKsRecord::StoreField(int id, T value)
{
    auto& member = FieldRef<typename Item::ValueType>(id);
    typename Item::ValueType old = member;
    member = value;
    const bool changed = differs(old, member);
    if (changed && IsUndoRecording())
        GetUndoList()->AddItem(new Item(this, id, old));
    // NotifyFieldStored's own first tests, without the call where they leave nothing to do: a
    // check stores thousands of fields of records outside a document.
    if (!changed)
        PumpCalcEvent();
    else if (g_pCalcProgressWnd || (g_bNotifyChanges && m_pDocument))
        NotifyFieldStored(id);
}

void CKsRecord::SetFieldByte(std::uint8_t value, int id) { StoreField<CKsUndoChangeByte>(id, value); }
void CKsRecord::SetFieldBool(std::int32_t value, int id) { StoreField<CKsUndoChangeBool>(id, value); }
void CKsRecord::SetFieldInt(std::int32_t value, int id) { StoreField<CKsUndoChangeInt>(id, value); }
void CKsRecord::SetFieldLong(std::int32_t value, int id) { StoreField<CKsUndoChangeLong>(id, value); }
void CKsRecord::SetFieldFloat(float value, int id) { StoreField<CKsUndoChangeFloat>(id, value); }
void CKsRecord::SetFieldDouble(double value, int id) { StoreField<CKsUndoChangeDouble>(id, value); }
void CKsRecord::SetFieldTime(const KsTime& value, int id) { StoreField<CKsUndoChangeTime>(id, value); }

void CKsRecord::SetFieldString(const char* value, int id)
{
    StoreField<CKsUndoChangeString>(id, std::string(value ? value : ""));
}

void CKsRecord::SetFieldRecord(CKsRecord* target, int id)
{
    CKsRecordPtr& ref = RefField(id);
    CKsRecord* old = ref.m_pRecord;
    ref.m_nIndex = -1;
    // The same target keeps its back-reference: removing and adding it again searches the
    // target's whole list, which grows with every record that refers to it.
    if (old != target) {
        if (old) {
            old->RemoveBackReference(this, id);
            --m_nTargetCount;
        }
        ref.m_pRecord = target;
        if (target) {
            target->AddBackReference(this, id);
            ++m_nTargetCount;
        }
    }
    if (old != target && IsUndoRecording())
        GetUndoList()->AddItem(new CKsUndoChangePtr(this, id, old));
    if (old != target)
        NotifyFieldStored(id);
    else
        PumpCalcEvent();
}

void CKsRecord::NotifyFieldStored(int id)
{
    PumpCalcEvent();
    if (!g_bNotifyChanges || !m_pDocument)
        return;
    m_pDocument->SetModifiedFlag(true);
    if (GetDeclaredStateMask(id) != 0)
        return;
    if (GetInfoFlags() & infoKeepsCalcState)
        return;
    m_pDocument->KeepCalcState(static_cast<int>(GetFieldStateMask(id)));
}

// Validating store -------------------------------------------------------------------------------

template <class T, class Store>
int CKsRecord::ChangeField(T value, unsigned flags, CKsDataDestination* destination, int id, Store store)
{
    // An undeclared id, or a field of another type than the value, is refused before any hook
    // sees the value (a hook reads it as the field's type).
    unsigned types = 0;
    if constexpr (std::is_same_v<T, CKsRecord*>)
        types = 1u << ksTypeRecord;
    else
        types = FieldTypesOf<T>();
    int type = RequireFieldType(id);
    if (!((1u << type) & types))
        throw KsFieldIdException(id, type, static_cast<int>(types));
    unsigned typeFlags = flags | (1u << type);
    if constexpr (!std::is_same_v<T, std::string> && !std::is_same_v<T, KsTime> && !std::is_same_v<T, CKsRecord*>) {
        if ((flags & KsChange::fromView) && (GetFieldFlags(id) & KsField::negated))
            value = negate(value);
    }
    // The answer says whether the value was stored and kept, whatever the receivers answered.
    if (flags & KsChange::checkBefore) {
        if (!OnFieldChanged(&value, typeFlags & ~KsChange::checkAfter, destination, id)) {
            Notify(this, flags, destination, id, -1, true);
            return 0;
        }
    }
    CKsRecord* holder = this;
    if constexpr (std::is_same_v<T, std::int32_t>) {
        if (type == ksTypeInt && (GetFieldFlags(id) & KsField::selectsClass))
            holder = SetTypeField(value, id);
        else
            store(this, value);
    } else {
        store(this, value);
    }
    if (flags & KsChange::checkAfter) {
        if (!holder->OnFieldChanged(&value, typeFlags & ~KsChange::checkBefore, destination, id))
            return 0;
    }
    holder->Notify(holder, flags, destination, id, -1, false);
    return 1;
}

int CKsRecord::ChangeFieldByte(std::uint8_t value, unsigned flags, CKsDataDestination* destination, int id)
{
    return ChangeField(value, flags, destination, id, [id](CKsRecord* r, std::uint8_t v) { r->SetFieldByte(v, id); });
}

int CKsRecord::ChangeFieldInt(std::int32_t value, unsigned flags, CKsDataDestination* destination, int id)
{
    bool isBool = RequireFieldType(id) == ksTypeBool;
    return ChangeField(value, flags, destination, id, [id, isBool](CKsRecord* r, std::int32_t v) {
        if (isBool)
            r->SetFieldBool(v, id);
        else
            r->SetFieldInt(v, id);
    });
}

int CKsRecord::ChangeFieldLong(std::int32_t value, unsigned flags, CKsDataDestination* destination, int id)
{
    return ChangeField(value, flags, destination, id, [id](CKsRecord* r, std::int32_t v) { r->SetFieldLong(v, id); });
}

int CKsRecord::ChangeFieldFloat(float value, unsigned flags, CKsDataDestination* destination, int id)
{
    return ChangeField(value, flags, destination, id, [id](CKsRecord* r, float v) { r->SetFieldFloat(v, id); });
}

int CKsRecord::ChangeFieldDouble(double value, unsigned flags, CKsDataDestination* destination, int id)
{
    return ChangeField(value, flags, destination, id, [id](CKsRecord* r, double v) { r->SetFieldDouble(v, id); });
}

int CKsRecord::ChangeFieldString(const std::string& value, unsigned flags, CKsDataDestination* destination, int id)
{
    return ChangeField(value, flags, destination, id,
                       [id](CKsRecord* r, const std::string& v) { r->SetFieldString(v, id); });
}

int CKsRecord::ChangeFieldTime(const KsTime& value, unsigned flags, CKsDataDestination* destination, int id)
{
    return ChangeField(value, flags, destination, id, [id](CKsRecord* r, const KsTime& v) { r->SetFieldTime(v, id); });
}

int CKsRecord::ChangeFieldRecord(CKsRecord* value, unsigned flags, CKsDataDestination* destination, int id)
{
    return ChangeField(value, flags, destination, id, [id](CKsRecord* r, CKsRecord* v) { r->SetFieldRecord(v, id); });
}

// A class-selecting field: a new value may need a record of another class in this one's place.
CKsRecord* CKsRecord::SetTypeField(std::int32_t value, int id)
{
    auto sendBulk = [this](KsViewMsg message) {
        if (m_pDocument)
            m_pDocument->SendToAllViews(message, 8, 0);
    };
    sendBulk(KsViewMsg::bulkChangeBegins);
    std::int32_t oldValue = GetFieldInt(id);
    CKsRecord* holder = this;
    if (value != oldValue) {
        if (CKsRecordList* list = m_pOwnerList) {
            CKsRecord* made = list->CreateListRecord(value, id);
            if (!made || made == this) {
                sendBulk(KsViewMsg::bulkChangeEnded);
                return this;
            }
            bool kept = list->ReplaceRecord(this, made, value, oldValue, id);
            if (kept)
                m_pOwnerList = nullptr;
            else
                g_DeletedRecords.Add(this);  // the caller may still run inside this record
            holder = made;
        }
        holder->SetFieldInt(value, id);
    }
    sendBulk(KsViewMsg::bulkChangeEnded);
    return holder;
}

// References -------------------------------------------------------------------------------------

void CKsRecord::AddBackReference(CKsRecord* referrer, int id)
{
    if (!m_pBackRefs)
        m_pBackRefs = std::make_unique<std::vector<CKsRecordRef>>();
    m_pBackRefs->emplace_back(referrer, id);
}

void CKsRecord::RemoveBackReference(CKsRecord* referrer, int id)
{
    if (!m_pBackRefs)
        return;
    auto& refs = *m_pBackRefs;
    auto it = std::find_if(refs.begin(), refs.end(), [&](const CKsRecordRef& r) { return r.Matches(referrer, id); });
    if (it != refs.end())
        refs.erase(it);
}

void CKsRecord::ResolveReferences()
{
    CKsRecordInfo* info = GetRecordInfo();
    for (std::uint16_t id : info->GetFieldIds())
        if (info->GetColInfo(id)->GetType() == ksTypeRecord)
            GetFieldRecord(id);
    if (m_pChildLists)
        for (CKsRecordList* list : *m_pChildLists)
            for (KsPosition pos = list->GetHeadPosition(); pos; pos = pos->next)
                CKsRecordList::GetAt(pos)->ResolveReferences();
}

void CKsRecord::ClearReferences()
{
    if (m_nTargetCount == 0)
        return;
    CKsRecordInfo* info = GetRecordInfo();
    for (std::uint16_t id : info->GetFieldIds()) {
        if (info->GetColInfo(id)->GetType() != ksTypeRecord)
            continue;
        CKsRecordPtr& ref = RefField(id);
        CKsRecord* old = ref.m_pRecord;
        if (!old)
            continue;
        old->RemoveBackReference(this, id);
        --m_nTargetCount;
        ref.m_pRecord = nullptr;
        ref.m_nIndex = -1;
        if (IsUndoRecording())
            GetUndoList()->AddItem(new CKsUndoChangePtr(this, id, old));
    }
}

void CKsRecord::ClearBackReferences()
{
    // Each SetFieldRecord below removes its own entry; take the list first.
    auto refs = std::move(m_pBackRefs);
    if (!refs)
        return;
    for (auto& ref : *refs)
        if (ref.m_pRecord->RefField(ref.m_nFieldId).m_pRecord == this)
            ref.m_pRecord->SetFieldRecord(nullptr, ref.m_nFieldId);
}

void CKsRecord::TakeBackReferences(CKsRecord* old)
{
    auto refs = std::move(old->m_pBackRefs);
    if (!refs)
        return;
    for (auto& ref : *refs)
        ref.m_pRecord->SetFieldRecord(this, ref.m_nFieldId);
}

CKsRecord* CKsRecord::FindReferrer(CKsDataSource* recordOrList)
{
    if (!m_pBackRefs)
        return nullptr;
    for (const auto& ref : *m_pBackRefs) {
        CKsRecord* referrer = ref.m_pRecord;
        if (referrer == recordOrList || referrer->GetOwnerList() == recordOrList)
            return referrer;
    }
    return nullptr;
}

// Child lists ------------------------------------------------------------------------------------

bool CKsRecord::IsOwnedList(CKsRecordList* list)
{
    return list->IsOwned();
}

void CKsRecord::AddChildList(CKsRecordList* list)
{
    if (!m_pChildLists)
        m_pChildLists = std::make_unique<std::vector<CKsRecordList*>>();
    m_pChildLists->push_back(list);
    if (list->GetOwnerRecord())
        list->SetOwner(this);
    else
        list->SetOwnerRecord(this);
}

void CKsRecord::RemoveChildList(CKsRecordList* list)
{
    if (m_pChildLists) {
        auto& lists = *m_pChildLists;
        lists.erase(std::remove(lists.begin(), lists.end(), list), lists.end());
    }
    if (IsOwnedList(list)) {
        list->Detach();
        delete list;
    } else {
        list->SetOwner(nullptr);
    }
}

void CKsRecord::ForgetChildList(CKsRecordList* list)
{
    if (!m_pChildLists)
        return;
    auto& lists = *m_pChildLists;
    lists.erase(std::remove(lists.begin(), lists.end(), list), lists.end());
}

bool CKsRecord::SwapList(CKsRecordList* oldList, CKsRecordList* newList, CKsRecordList** ownSlot,
                         CKsRecord* partner, CKsRecordList** partnerSlot)
{
    bool kept = false;
    if (IsUndoRecording())
        kept = GetUndoList()->AddItem(
            new CKsUndoReplaceRecordList(this, oldList, newList, ownSlot, partner, partnerSlot));
    if (!kept && oldList) {
        oldList->SetOwner(nullptr);
        if (IsOwnedList(oldList)) {
            oldList->Detach();
            if (m_pChildLists) {
                auto& lists = *m_pChildLists;
                std::replace(lists.begin(), lists.end(), oldList, newList);
            }
            delete oldList;
            oldList = nullptr;
        }
    }
    if (m_pChildLists) {
        auto& lists = *m_pChildLists;
        if (oldList)
            std::replace(lists.begin(), lists.end(), oldList, newList);
        if (std::find(lists.begin(), lists.end(), newList) == lists.end())
            lists.push_back(newList);
    } else {
        m_pChildLists = std::make_unique<std::vector<CKsRecordList*>>(1, newList);
    }
    if (partner) {
        auto* partnerLists = partner->m_pChildLists.get();
        if (kept && oldList) {
            if (partnerLists)
                std::replace(partnerLists->begin(), partnerLists->end(), newList, oldList);
            oldList->SetOwner(partner);
            if (partnerSlot)
                *partnerSlot = oldList;
        } else if (partnerLists) {
            partnerLists->erase(std::remove(partnerLists->begin(), partnerLists->end(), newList),
                                partnerLists->end());
            if (partnerSlot && *partnerSlot == newList)
                *partnerSlot = nullptr;
        }
        newList->SetOwner(this);
        if (ownSlot)
            *ownSlot = newList;
    } else {
        newList->SetOwnerRecord(this);
        if (ownSlot)
            *ownSlot = newList;
        if (kept && oldList)
            oldList->SetOwner(nullptr);
    }
    return kept;
}

CKsRecordList** CKsElemData::GetListRef(int)
{
    return CKsRecord::GetListRef(0);
}

bool CKsElemData::SwapListWith(CKsRecord* partner, CKsRecordList** ownSlot)
{
    if (ownSlot && *ownSlot) {
        int id = GetListId(*ownSlot);
        CKsRecordList** partnerSlot = partner->GetListRef(id);
        if (partnerSlot && *partnerSlot)
            SwapList(*ownSlot, *partnerSlot, ownSlot, partner, partnerSlot);
    }
    return true;
}

// Copy and compare -------------------------------------------------------------------------------

void CKsRecord::CopyFieldsFrom(CKsRecord* source, int count, bool notify)
{
    const auto& mine = GetRecordInfo()->GetFieldIds();
    const auto& theirs = source->GetRecordInfo()->GetFieldIds();
    int n = static_cast<int>(std::min(mine.size(), theirs.size()));
    if (count >= 0 && count < n)
        n = count;
    for (int i = 0; i < n; ++i) {
        int id = mine[i], sid = theirs[i];
        int type = GetFieldType(id);
        if (type != source->GetFieldType(sid))
            break;
        if ((GetFieldFlags(id) & KsField::selectsClass) || (source->GetFieldFlags(sid) & KsField::selectsClass))
            continue;
        switch (type) {
        case ksTypeByte: FieldRef<std::uint8_t>(id) = source->FieldRef<std::uint8_t>(sid); break;
        case ksTypeBool:
        case ksTypeInt:
        case ksTypeLong: FieldRef<std::int32_t>(id) = source->FieldRef<std::int32_t>(sid); break;
        case ksTypeFloat: FieldRef<float>(id) = source->FieldRef<float>(sid); break;
        case ksTypeDouble: FieldRef<double>(id) = source->FieldRef<double>(sid); break;
        case ksTypeText: FieldRef<std::string>(id) = source->FieldRef<std::string>(sid); break;
        case ksTypeTime: FieldRef<KsTime>(id) = source->FieldRef<KsTime>(sid); break;
        case ksTypeRecord: SetFieldRecord(source->RefField(sid).m_pRecord, id); break;
        default: break;
        }
        if (notify)
            Notify(this, 0, nullptr, id, -1, false);
    }
}

bool CKsRecord::IsEqual(CKsRecord* other, int count)
{
    const auto& mine = GetRecordInfo()->GetFieldIds();
    const auto& theirs = other->GetRecordInfo()->GetFieldIds();
    int n;
    if (count < 0) {
        if (mine.size() != theirs.size())
            return false;
        n = static_cast<int>(mine.size());
    } else {
        n = count;
        if (n > static_cast<int>(mine.size()) || n > static_cast<int>(theirs.size()))
            return false;
    }
    for (int i = 0; i < n; ++i) {
        int id = mine[i], oid = theirs[i];
        int type = GetFieldType(id);
        if (type != other->GetFieldType(oid))
            return false;
        if ((GetFieldFlags(id) & KsField::selectsClass) || (other->GetFieldFlags(oid) & KsField::selectsClass))
            continue;
        bool same = true;
        switch (type) {
        case ksTypeByte: same = FieldRef<std::uint8_t>(id) == other->FieldRef<std::uint8_t>(oid); break;
        case ksTypeBool:
        case ksTypeInt:
        case ksTypeLong: same = FieldRef<std::int32_t>(id) == other->FieldRef<std::int32_t>(oid); break;
        case ksTypeFloat: same = FieldRef<float>(id) == other->FieldRef<float>(oid); break;
        case ksTypeDouble: same = FieldRef<double>(id) == other->FieldRef<double>(oid); break;
        case ksTypeText: same = FieldRef<std::string>(id) == other->FieldRef<std::string>(oid); break;
        case ksTypeTime: same = FieldRef<KsTime>(id) == other->FieldRef<KsTime>(oid); break;
        case ksTypeRecord: same = RefField(id).m_pRecord == other->RefField(oid).m_pRecord; break;
        default: break;
        }
        if (!same)
            return false;
    }
    return true;
}

// Lifecycle --------------------------------------------------------------------------------------

void CKsRecord::AttachToList(CKsRecordList* list)
{
    if (list)
        m_pDocument = list->GetDocument();
    if (m_nNotInitialised)
        CreateSubLists();
    m_pOwnerList = list;
    GetRecordInfo();
    if (g_nOperationMode != ksModeUndoing)
        ApplyDefaults();
    OnAttach(g_nOperationMode == ksModeReading || g_nOperationMode == ksModeUndoing);
}

void CKsRecord::ApplyDefaults()
{
    GetRecordInfo()->ApplyDefaults(this);
}

void CKsRecord::SaveFieldValues(std::vector<CKsRunSnapshot::FieldValue>& values)
{
    const auto& ids = GetRecordInfo()->GetFieldIds();
    for (std::uint16_t id : ids) {
        CKsRunSnapshot::FieldValue v;
        v.id = id;
        v.type = GetFieldType(id);
        switch (v.type) {
        case ksTypeByte: v.whole = FieldRef<std::uint8_t>(id); break;
        case ksTypeBool:
        case ksTypeInt:
        case ksTypeLong: v.whole = FieldRef<std::int32_t>(id); break;
        case ksTypeFloat: v.real = FieldRef<float>(id); break;
        case ksTypeDouble: v.real = FieldRef<double>(id); break;
        case ksTypeText: v.text = FieldRef<std::string>(id); break;
        case ksTypeTime: v.time = FieldRef<KsTime>(id); break;
        case ksTypeRecord: v.target = RefField(id).m_pRecord, v.index = RefField(id).m_nIndex; break;
        default: continue;
        }
        values.push_back(std::move(v));
    }
}

void CKsRecord::RestoreFieldValues(std::span<const CKsRunSnapshot::FieldValue> values,
                                   const CKsRunSnapshot::RecordSet& alive)
{
    for (const CKsRunSnapshot::FieldValue& v : values) {
        if (GetFieldType(v.id) != v.type)
            continue;
        switch (v.type) {
        case ksTypeByte: FieldRef<std::uint8_t>(v.id) = static_cast<std::uint8_t>(v.whole); break;
        case ksTypeBool:
        case ksTypeInt:
        case ksTypeLong: FieldRef<std::int32_t>(v.id) = static_cast<std::int32_t>(v.whole); break;
        case ksTypeFloat: FieldRef<float>(v.id) = static_cast<float>(v.real); break;
        case ksTypeDouble: FieldRef<double>(v.id) = v.real; break;
        case ksTypeText: FieldRef<std::string>(v.id) = v.text; break;
        case ksTypeTime: FieldRef<KsTime>(v.id) = v.time; break;
        case ksTypeRecord: {
            CKsRecord* target = CKsRunSnapshot::Holds(alive, v.target) ? v.target : nullptr;
            if (RefField(v.id).m_pRecord != target)
                SetFieldRecord(target, v.id);
            RefField(v.id).m_nIndex = v.index;
            break;
        }
        default: break;
        }
    }
}

void CKsRecord::OnLoaded()
{
    OnAttach(g_nOperationMode == ksModeReading);
    if (!m_pChildLists)
        return;
    int loadFlags = 0;
    CheckVersion(loadFlags);
    for (CKsRecordList* list : *m_pChildLists) {
        list->OnAttach(g_nOperationMode == ksModeReading);
        for (KsPosition pos = list->GetHeadPosition(); pos; pos = pos->next)
            CKsRecordList::GetAt(pos)->OnLoaded();
        if (loadFlags & 0x40)
            ConvertOldChild(list);
    }
}

void CKsRecord::ReleaseChildLists()
{
    // An undo step may still need the children of a record that leaves its list.
    if (m_pDocument && g_nOperationMode == ksModeUndoing)
        return;
    ReleaseChildListsNow();
}

void CKsRecord::ReleaseChildListsNow()
{
    if (m_pChildLists && !IsBeingReplaced()) {
        auto lists = std::move(m_pChildLists);
        for (CKsRecordList* list : *lists) {
            if (list->IsOwned()) {
                list->Detach();
                delete list;
            } else {
                list->SetOwner(nullptr);
            }
        }
    }
    ClearReferences();
    ClearBackReferences();
}

CKsRecord* CKsRecord::GetParentRecord() const
{
    return m_pOwnerList ? m_pOwnerList->GetOwnerRecord() : nullptr;
}

bool CKsRecord::LiesUnder(const CKsRecord* root) const
{
    for (const CKsRecord* record = this; record;) {
        if (record == root)
            return true;
        CKsRecordList* list = record->m_pOwnerList;
        if (!list)
            return false;
        // A list that no record owns cannot be traced further; its records are taken as in.
        if (!list->GetOwnerRecord())
            return true;
        record = list->GetOwnerRecord();
    }
    return false;
}

int CKsRecord::GetIndex() const
{
    return m_pOwnerList ? m_pOwnerList->IndexOf(this) : 0;
}

void CKsDeletedRecords::Add(CKsRecord* record)
{
    m_Records.push_back({record, record->GetDocument()});
}

void CKsDeletedRecords::DeleteAll()
{
    // Deleting one record may queue another.
    while (!m_Records.empty()) {
        std::vector<Entry> records;
        records.swap(m_Records);
        for (const Entry& entry : records) {
            entry.record->Detach();
            delete entry.record;
        }
    }
}

void CKsDeletedRecords::DeleteOf(const CTovDocument* document)
{
    while (true) {
        auto it = std::find_if(m_Records.begin(), m_Records.end(),
                               [document](const Entry& e) { return e.document == document; });
        if (it == m_Records.end())
            return;
        CKsRecord* record = it->record;
        m_Records.erase(it);
        record->Detach();
        delete record;
    }
}
