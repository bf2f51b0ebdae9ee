// The file form of records, lists, references and back-references.

#include "KjoringRecord.h"
#include "KsArchive.h"
#include "KsDocument.h"
#include "KsExceptions.h"
#include "KsGlobals.h"
#include "KsObList.h"
#include "KsRecord.h"
#include "KsRecordList.h"
#include "KsStringTable.h"
#include "KsUserInterface.h"

#include <algorithm>

namespace {
constexpr int idNewerVersion = 27372;

CTovDocument* documentOf(KsArchive& ar)
{
    return dynamic_cast<CTovDocument*>(ar.m_pDocument);
}

// While a document is saved, only what lies in its lists is written: a record that undo holds
// or that waits for deletion would reach the file through a reference and no list would own it
// when the file is read.
bool writtenWith(const CKsRecord* record, KsArchive& ar)
{
    if (g_nOperationMode != ksModeSaving)
        return true;
    CTovDocument* doc = documentOf(ar);
    const CKsRecord* root = doc ? doc->GetRootRecord() : nullptr;
    return !root || record->LiesUnder(root);
}
}

// Data source ----------------------------------------------------------------------------------

void CKsDataSource::Serialize(KsArchive& ar)
{
    if (ar.IsLoading())
        m_nObjectSchema = ar.GetObjectSchema();
}

void CKsDataSource::CheckVersionOrFail(KsArchive& ar, int& loadFlags)
{
    if (CheckVersion(loadFlags))
        return;
    if (KsProgramInfo::Running().version < GetFileVersion())
        KsMessageBox(KsStringTable::Load(idNewerVersion), KsMb::ok | KsMb::iconError);
    ar.Fail(KsArchiveException::badSchema);
}

// Reference and back-reference ----------------------------------------------------------------

void CKsRecordPtr::Serialize(KsArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteObject(m_pRecord);
        ar.WriteInt32(m_nIndex);
        return;
    }
    m_pRecord = static_cast<CKsRecord*>(ar.ReadObject(KS_RUNTIME_CLASS(CKsRecord)));
    int loadFlags = 0;
    auto* doc = dynamic_cast<CKsDocument*>(ar.m_pDocument);
    if (doc && !doc->GetLoadFlags(loadFlags))
        ar.Fail(KsArchiveException::badSchema);
    m_nIndex = (loadFlags & KsLoad::shortForm) ? ar.ReadInt16() : ar.ReadInt32();
}

void CKsRecordRef::Serialize(KsArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteObject(m_pRecord);
        ar.WriteInt16(static_cast<std::int16_t>(m_nFieldId));
        return;
    }
    m_pRecord = static_cast<CKsRecord*>(ar.ReadObject(KS_RUNTIME_CLASS(CKsRecord)));
    m_nFieldId = static_cast<std::uint16_t>(ar.ReadInt16());
    if (!m_pRecord)
        ar.Fail(KsArchiveException::badIndex);
    int loadFlags = 0;
    m_pRecord->CheckVersionOrFail(ar, loadFlags);
    if (loadFlags & KsLoad::remapBackReferences)
        m_nFieldId += m_pRecord->GetOldFieldOffset(m_nFieldId);
}

// Record ---------------------------------------------------------------------------------------

namespace {
// The load flags the record's reader will have for the document's form: none for a current
// document of the running program; a document kept in an older form or another program's
// (its header says so) is written in that form. The short form of the oldest files (no program
// version) is never written.
int storeFlagsOf(CKsRecord* record)
{
    int flags = 0;
    CTovDocument* document = record->GetDocument();
    if (!document || document->GetFileVersion() == 0 || !record->CheckVersion(flags))
        return 0;
    return flags & ~KsLoad::shortForm;
}
}

void CKsRecord::Serialize(KsArchive& ar)
{
    CKsDataSource::Serialize(ar);
    int loadFlags = 0;
    if (ar.IsLoading()) {
        m_pDocument = documentOf(ar);
        if (m_nNotInitialised)
            CreateSubLists();
    }
    CKsRecordInfo* info = GetRecordInfo();
    if (ar.IsLoading())
        CheckVersionOrFail(ar, loadFlags);
    else
        loadFlags = storeFlagsOf(this);

    const std::vector<std::uint16_t>& order = info->GetMapOrder();
    for (std::uint16_t id : order) {
        CKsColInfo* col = info->GetColInfo(id);
        if (ar.IsStoring()) {
            // A document kept in an older form (or another program's) is written in that form.
            if ((loadFlags & KsLoad::fieldByField) && !IsFieldStored(id))
                continue;
            switch (col->GetType()) {
            case ksTypeByte: ar.WriteByte(FieldRef<std::uint8_t>(id)); break;
            case ksTypeBool:
            case ksTypeInt:
            case ksTypeLong: ar.WriteInt32(FieldRef<std::int32_t>(id)); break;
            case ksTypeFloat: ar.WriteFloat(FieldRef<float>(id)); break;
            case ksTypeDouble: ar.WriteDouble(FieldRef<double>(id)); break;
            case ksTypeText: ar.WriteString(FieldRef<std::string>(id)); break;
            case ksTypeTime: ar.WriteTime(FieldRef<KsTime>(id)); break;
            case ksTypeRecord: {
                CKsRecordPtr& ref = RefField(id);
                if (ref.m_pRecord && !writtenWith(ref.m_pRecord, ar)) {
                    CKsRecordPtr none;
                    none.Serialize(ar);
                    break;
                }
                if (ref.m_pRecord)
                    ref.m_nIndex = ref.m_pRecord->GetIndex();
                ref.Serialize(ar);
                break;
            }
            default: break;
            }
            // The hook writes, on a storing archive, what it reads on a loading one.
            if (loadFlags & KsLoad::obsoleteHook)
                ReadObsoleteField(id, ar);
            continue;
        }
        if ((loadFlags & KsLoad::fieldByField) && !IsFieldStored(id)) {
            // Not in this old form: the field starts from its default.
            switch (col->GetType()) {
            case ksTypeByte: FieldRef<std::uint8_t>(id) = col->GetEffByteDefault(); break;
            case ksTypeBool: FieldRef<std::int32_t>(id) = col->GetEffBoolDefault(); break;
            case ksTypeInt: FieldRef<std::int32_t>(id) = col->GetEffIntDefault(); break;
            case ksTypeLong: FieldRef<std::int32_t>(id) = col->GetEffLongDefault(); break;
            case ksTypeFloat: FieldRef<float>(id) = col->GetEffFloatDefault(); break;
            case ksTypeText: FieldRef<std::string>(id) = col->GetEffTextDefault(); break;
            default: break;
            }
        } else {
            const bool shortForm = loadFlags & KsLoad::shortForm;
            switch (col->GetType()) {
            case ksTypeByte: FieldRef<std::uint8_t>(id) = ar.ReadByte(); break;
            case ksTypeBool:
            case ksTypeInt: FieldRef<std::int32_t>(id) = shortForm ? ar.ReadInt16() : ar.ReadInt32(); break;
            case ksTypeLong: FieldRef<std::int32_t>(id) = ar.ReadInt32(); break;
            case ksTypeFloat: FieldRef<float>(id) = ar.ReadFloat(); break;
            case ksTypeDouble: FieldRef<double>(id) = ar.ReadDouble(); break;
            case ksTypeText: FieldRef<std::string>(id) = ar.ReadString(); break;
            case ksTypeTime: FieldRef<KsTime>(id) = ar.ReadTime(); break;
            case ksTypeRecord: {
                CKsRecordPtr& ref = RefField(id);
                if (ref.m_pRecord) {
                    // Read over a linked field: let go of the old target properly first.
                    SetFieldRecord(nullptr, id);
                }
                ref.Serialize(ar);
                if (ref.m_pRecord)
                    ++m_nTargetCount;
                break;
            }
            default: break;
            }
        }
        if (loadFlags & KsLoad::obsoleteHook)
            ReadObsoleteField(id, ar);
    }
    if (order.empty() && (loadFlags & KsLoad::obsoleteHook))
        ReadObsoleteField(0xFFFF, ar);

    // Back-references: one object reference to a list of them, null when there are none.
    if (ar.IsStoring()) {
        auto list = std::make_unique<KsObList>();
        if (m_pBackRefs)
            for (const auto& ref : *m_pBackRefs)
                if (writtenWith(ref.m_pRecord, ar))
                    list->items.push_back(const_cast<CKsRecordRef*>(&ref));
        if (!list->items.empty()) {
            ar.WriteObject(list.get());
            ar.Keep(std::move(list));
        } else {
            ar.WriteObject(nullptr);
        }
    } else {
        const KsRuntimeClass* outer = ar.m_pListElementClass;
        ar.m_pListElementClass = KS_RUNTIME_CLASS(CKsRecordRef);
        auto* list = static_cast<KsObList*>(ar.ReadObject(KS_RUNTIME_CLASS(KsObList)));
        ar.m_pListElementClass = outer;
        m_pBackRefs.reset();
        if (list) {
            // The loaded entries stay the archive's; the record keeps copies of its own.
            for (KsObject* item : list->items) {
                auto* ref = dynamic_cast<CKsRecordRef*>(item);
                if (!ref || !ref->m_pRecord)
                    ar.Fail(KsArchiveException::badClass);
                AddBackReference(ref->m_pRecord, ref->m_nFieldId);
            }
        }
    }

    // Child lists, each in its own form (no class tag).
    if (!m_pChildLists)
        return;
    if (ar.IsStoring()) {
        for (CKsRecordList* list : *m_pChildLists)
            if (loadFlags == 0 || IsChildStored(list))
                list->Serialize(ar);
        return;
    }
    CheckVersionOrFail(ar, loadFlags);
    const std::vector<CKsRecordList*> lists = *m_pChildLists;
    for (CKsRecordList* list : lists)
        if (loadFlags == 0 || IsChildStored(list))
            list->Serialize(ar);
}

void CKsRecord::Sever()
{
    // Incoming first: a back-reference read from a file may name any field of any record.
    if (auto refs = std::move(m_pBackRefs)) {
        for (const CKsRecordRef& entry : *refs) {
            CKsRecord* referrer = entry.m_pRecord;
            if (referrer == this || referrer->GetFieldType(entry.m_nFieldId) != ksTypeRecord)
                continue;
            CKsRecordPtr& ref = referrer->RefField(entry.m_nFieldId);
            if (ref.m_pRecord == this) {
                ref.m_pRecord = nullptr;
                --referrer->m_nTargetCount;
            }
        }
    }
    // Outgoing: each target forgets this record, whatever its own list of referrers said.
    for (std::uint16_t id : GetRecordInfo()->GetReferenceIds()) {
        CKsRecordPtr& ref = RefField(id);
        if (ref.m_pRecord && ref.m_pRecord != this)
            ref.m_pRecord->RemoveBackReference(this, id);
        ref.m_pRecord = nullptr;
    }
    m_nTargetCount = 0;
    m_pBackRefs.reset();
    if (m_pChildLists)
        for (CKsRecordList* list : *m_pChildLists)
            list->Sever();
}

// A file is not trusted to hold back-references that agree with the reference fields: entries
// whose referrer does not point here are dropped, missing ones are added.
void CKsRecord::RepairBackReferences()
{
    if (m_pBackRefs) {
        auto& refs = *m_pBackRefs;
        refs.erase(std::remove_if(refs.begin(), refs.end(),
                                  [this](const CKsRecordRef& r) {
                                      CKsRecord* referrer = r.m_pRecord;
                                      return referrer->GetFieldType(r.m_nFieldId) != ksTypeRecord ||
                                             referrer->RefField(r.m_nFieldId).m_pRecord != this;
                                  }),
                   refs.end());
        // An entry the file holds twice is kept once.
        for (std::size_t i = 0; i < refs.size(); ++i)
            for (std::size_t j = refs.size(); j-- > i + 1;)
                if (refs[j].Matches(refs[i].m_pRecord, refs[i].m_nFieldId))
                    refs.erase(refs.begin() + static_cast<std::ptrdiff_t>(j));
    }
    CKsRecordInfo* info = GetRecordInfo();
    for (std::uint16_t id : info->GetFieldIds()) {
        if (info->GetColInfo(id)->GetType() != ksTypeRecord)
            continue;
        CKsRecord* target = RefField(id).m_pRecord;
        if (!target)
            continue;
        bool present = false;
        if (target->m_pBackRefs)
            for (const auto& r : *target->m_pBackRefs)
                present = present || r.Matches(this, id);
        if (!present)
            target->AddBackReference(this, id);
    }
}

// List -----------------------------------------------------------------------------------------

bool CKsRecordList::HoldsAbove(const CKsRecord* record) const
{
    for (const CKsRecord* owner = m_pOwnerRecord; owner;) {
        if (owner == record)
            return true;
        const CKsRecordList* list = owner->GetOwnerList();
        owner = list ? list->GetOwnerRecord() : nullptr;
    }
    return false;
}

void CKsRecordList::Sever()
{
    for (KsPosition pos = m_Records.GetHeadPosition(); pos; pos = pos->next)
        GetAt(pos)->Sever();
}

void CKsRecordList::Serialize(KsArchive& ar)
{
    CKsDataSource::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteInt32(m_nMaxCount);
        ar.WriteInt32(m_bOwned);
        ar.WriteCount(static_cast<std::uint32_t>(GetCount()));
        for (KsPosition pos = m_Records.GetHeadPosition(); pos; pos = pos->next)
            ar.WriteObject(GetAt(pos));
        return;
    }
    m_pDocument = documentOf(ar);
    int loadFlags = 0;
    CheckVersionOrFail(ar, loadFlags);
    const bool shortForm = loadFlags & KsLoad::shortForm;
    int maxCount = shortForm ? ar.ReadInt16() : ar.ReadInt32();
    // The owned flag says who deletes the list; the record that made the list knows that, and a
    // file must not be able to change it.
    if (shortForm)
        ar.ReadInt16();
    else
        ar.ReadInt32();
    if (maxCount > 0)
        m_nMaxCount = maxCount;
    std::uint32_t count = ar.ReadCount();
    for (std::uint32_t i = 0; i < count; ++i) {
        auto* record = static_cast<CKsRecord*>(ar.ReadObject(
            KS_RUNTIME_CLASS(CKsRecord), [this](const KsRuntimeClass* cls) { return AdmitsRecordClass(cls); }));
        // Each record is in one list only, once, and never in a list below itself: nobody
        // would delete such a ring.
        if (!record || HoldsAbove(record) || !ar.Adopt(record))
            ar.Fail(KsArchiveException::badIndex);
        m_Records.AddTail(record);
        record->SetOwnerList(this);
    }
    m_CachedPosition = nullptr;
    m_nCachedIndex = 0;
}

namespace {
// The type values asked of a class-selecting field: the kinds of the system are small numbers.
constexpr int typeValuesAsked = 64;
}

const std::vector<const KsRuntimeClass*>& CKsRecordList::GetMadeClasses()
{
    if (m_pMadeClasses)
        return *m_pMadeClasses;
    m_pMadeClasses = std::make_unique<std::vector<const KsRuntimeClass*>>();
    auto& made = *m_pMadeClasses;
    std::vector<int> selectingFields;
    // Asks the factory once and keeps the class; a new class brings its class-selecting fields.
    auto ask = [&](int typeValue, int fieldId) {
        CKsRecord* record = CreateListRecord(typeValue, fieldId);
        if (!record)
            return;
        const KsRuntimeClass* cls = record->GetRuntimeClass();
        if (std::find(made.begin(), made.end(), cls) == made.end()) {
            made.push_back(cls);
            // A class's field table may take formats from the document's root (as a record read
            // from the file does): the probe belongs to the document while it is asked.
            if (!record->GetDocument())
                record->SetDocument(m_pDocument);
            CKsRecordInfo* info = record->GetRecordInfo();
            for (std::uint16_t id : info->GetFieldIds()) {
                CKsColInfo* col = info->GetColInfo(id);
                if (col->GetType() == ksTypeInt && (col->GetFlags() & KsField::selectsClass) &&
                    std::find(selectingFields.begin(), selectingFields.end(), id) == selectingFields.end())
                    selectingFields.push_back(id);
            }
        }
        // A factory hands out new records; one that is somewhere already is not ours to delete.
        if (!record->GetOwnerList() && record != m_pOwnerRecord)
            delete record;
    };
    ask(-1, -1);
    for (std::size_t i = 0; i < selectingFields.size(); ++i)
        for (int value = 0; value < typeValuesAsked; ++value)
            ask(value, selectingFields[i]);
    return made;
}

bool CKsRecordList::AdmitsRecordClass(const KsRuntimeClass* cls)
{
    if (!m_pOwnerRecord)
        return true;
    for (const KsRuntimeClass* made : GetMadeClasses())
        if (cls->IsDerivedFrom(made))
            return true;
    return false;
}

void CKsRecordList::ReturnLoadedRecords(KsArchive& ar)
{
    for (KsPosition pos = m_Records.GetHeadPosition(); pos;) {
        KsPosition next = pos->next;
        CKsRecord* record = GetAt(pos);
        if (ar.Unadopt(record)) {
            record->SetOwnerList(nullptr);
            m_Records.RemoveAt(pos);
        }
        pos = next;
    }
    m_CachedPosition = nullptr;
    m_nCachedIndex = 0;
}
