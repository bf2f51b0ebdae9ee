#pragma once

#include "KsDataSource.h"
#include "KsRunSnapshot.h"
#include "KsRecordInfo.h"
#include "KsRecordPtr.h"
#include "KsTime.h"

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

class CKsRecordList;
class CKsUndoList;

// Each record class keeps its own field table in a static of its own class, not of a base.
#define KS_DECLARE_RECORD_INFO()                                                   \
public:                                                                            \
    void SetClassRecordInfo(CKsRecordInfo* info) override { s_pRecordInfo = info; } \
    CKsRecordInfo* GetClassRecordInfo() const override { return s_pRecordInfo; }   \
private:                                                                           \
    static inline CKsRecordInfo* s_pRecordInfo = nullptr;                          \
public:

// A record: numbered, typed fields declared once per class (DescribeFields), read and written by
// field id through getters, raw setters (store, undo item, bookkeeping) and validating setters
// (checks, store, notification). Lives in an owning record list; owns the child lists whose
// owned flag is set and its back-reference entries; does not own its referenced records.
class CKsRecord : public CKsDataSource {
    KS_DECLARE_SERIAL(CKsRecord)
public:
    virtual void SetClassRecordInfo(CKsRecordInfo* info) { s_pRecordInfo = info; }
    virtual CKsRecordInfo* GetClassRecordInfo() const { return s_pRecordInfo; }

    // Format flags of FormatField.
    enum : unsigned {
        formatGroup = 0x01,
        formatLongDate = 0x02,
        formatShortDate = 0x04,
        formatAppendTime = 0x08,
        formatStringId = 0x10,
    };
    // Class flag: stores never reduce the document's calculation state.
    static constexpr unsigned infoKeepsCalcState = 0x2;

    CKsRecord();
    ~CKsRecord() override;
    // Deleting a record tears it down while it is still whole: by the time ~CKsRecord runs, the
    // derived members it has to release (reference fields, child lists held as members) are gone.
    static void operator delete(CKsRecord* record, std::destroying_delete_t);

    virtual void DescribeFields(CKsDataExchange* pDX);
    virtual void AfterDescribeFields(CKsRecordInfo* info);
    virtual void CreateSubLists();
    virtual bool CanRemoveFromList(int index, unsigned flags, CKsDataDestination* destination);
    virtual CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId);
    virtual CKsRecordList** GetListRef(int listId);
    virtual int GetListId(CKsRecordList* list);
    virtual bool CheckFieldState(int id, unsigned mask, int calcState);
    virtual unsigned GetFieldStateMask(int id);
    virtual CKsRecord* GetReferencedRecord(int id, int storedIndex);
    virtual bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id);
    virtual void OnReplaced(CKsRecord* old);
    virtual void FormatField(std::string& out, int id, unsigned formatFlags, int idOffset);

    // Data-source behaviour of a single record.
    bool IsRecord() const override { return true; }
    CKsRecord* GetRecord(int) override { return this; }
    KsPosition GetPosition(int) override;
    CKsRecord* GetNext(KsPosition& position) override;
    int GetCount() const override { return 1; }
    int GetMaxCount() const override { return 1; }
    bool CanAdd(int) override { return false; }
    bool CanRemove(int) override { return false; }
    bool CanRemoveAt(int) override { return true; }
    bool CanRemoveRecord(CKsRecord*) override { return true; }
    int Notify(CKsDataSource* source, unsigned flags, CKsDataDestination* destination, int fieldId,
               int row, bool rejected) override;
    void DetachChildren() override;
    void RemoveChild(CKsDataSource* child) override;
    CKsDataSource* GetParent() override;

    // Field table.
    // Built on the first call for the class; every later call answers the record's cached info
    // without a virtual call, as every field access asks for it.
    CKsRecordInfo* GetRecordInfo() { return m_pRecordInfo ? m_pRecordInfo : MakeRecordInfo(); }
    int GetFieldCount();
    int GetInputFieldCount();
    unsigned GetInfoFlags();
    CKsColInfo* GetColInfo(int id) { return GetRecordInfo()->GetColInfo(id); }
    int GetFieldType(int id)
    {
        CKsColInfo* info = GetColInfo(id);
        return info ? info->GetType() : -1;
    }
    bool IsRecordField(int id) { return GetFieldType(id) == ksTypeRecord; }
    bool IsOwnedReference(int id);
    bool IsPercentField(int id) { return GetFieldFlags(id) & KsField::percent; }
    unsigned GetFieldFlags(int id);
    unsigned GetDeclaredStateMask(int id);
    void GetFieldFormat(std::string& out, int id);
    float GetFieldDefault(int id);
    std::string GetFieldDefaultText(int id);
    // The member of a declared field; an undeclared id raises KsFieldIdException.
    void* GetFieldAddress(int id);

    // Getters.
    std::uint8_t GetFieldByte(int id);
    std::int32_t GetFieldInt(int id) { return FieldRef<std::int32_t>(id); }  // bool, int and long fields
    float GetFieldFloat(int id) { return FieldRef<float>(id); }
    double GetFieldDouble(int id);
    void GetFieldTime(KsTime& out, int id);
    std::string GetFieldString(int id);
    CKsRecord* GetFieldRecord(int id);
    bool IsFieldAvailable(int id);
    bool IsPercentOver100(int id);

    // Raw setters: store, undo item when the value changed, bookkeeping; no checks, no watchers.
    void SetFieldByte(std::uint8_t value, int id);
    void SetFieldBool(std::int32_t value, int id);
    void SetFieldInt(std::int32_t value, int id);
    void SetFieldLong(std::int32_t value, int id);
    void SetFieldFloat(float value, int id);
    void SetFieldDouble(double value, int id);
    void SetFieldString(const char* value, int id);
    void SetFieldString(const std::string& value, int id) { SetFieldString(value.c_str(), id); }
    void SetFieldTime(const KsTime& value, int id);
    void SetFieldRecord(CKsRecord* target, int id);

    // Validating setters for user edits: checks before and after, store, notification. 1 when the
    // value was stored and the check after the store kept it, else 0.
    int ChangeFieldByte(std::uint8_t value, unsigned flags, CKsDataDestination* destination, int id);
    int ChangeFieldInt(std::int32_t value, unsigned flags, CKsDataDestination* destination, int id);
    int ChangeFieldLong(std::int32_t value, unsigned flags, CKsDataDestination* destination, int id);
    int ChangeFieldFloat(float value, unsigned flags, CKsDataDestination* destination, int id);
    int ChangeFieldDouble(double value, unsigned flags, CKsDataDestination* destination, int id);
    int ChangeFieldString(const std::string& value, unsigned flags, CKsDataDestination* destination, int id);
    int ChangeFieldTime(const KsTime& value, unsigned flags, CKsDataDestination* destination, int id);
    int ChangeFieldRecord(CKsRecord* value, unsigned flags, CKsDataDestination* destination, int id);

    void NotifyFieldStored(int id);
    CKsRecord* SetTypeField(std::int32_t value, int id);

    // References and back-references.
    void ResolveReferences();
    void ClearReferences();
    void ClearBackReferences();
    void TakeBackReferences(CKsRecord* old);
    CKsRecord* FindReferrer(CKsDataSource* recordOrList);
    int GetBackReferenceCount() const { return m_pBackRefs ? static_cast<int>(m_pBackRefs->size()) : 0; }
    void AddBackReference(CKsRecord* referrer, int id);
    void RemoveBackReference(CKsRecord* referrer, int id);

    // Child lists.
    void AddChildList(CKsRecordList* list);
    void RemoveChildList(CKsRecordList* list);
    bool SwapList(CKsRecordList* oldList, CKsRecordList* newList, CKsRecordList** ownSlot,
                  CKsRecord* partner, CKsRecordList** partnerSlot);
    const std::vector<CKsRecordList*>* GetChildLists() const { return m_pChildLists.get(); }
    // Drops a child list that is going away by itself; nothing else happens to it.
    void ForgetChildList(CKsRecordList* list);

    void CopyFieldsFrom(CKsRecord* source, int count, bool notify);
    bool IsEqual(CKsRecord* other, int count);

    // File form: fields in field-map order, back-references, child lists.
    void Serialize(KsArchive& ar) override;
    // Cuts the references from and to this record and every record of its child lists, both
    // ways and without a store, while all of them still exist; the records stay in their lists.
    void Sever() override;
    // After a load: back-references agree with the reference fields (file order kept).
    void RepairBackReferences();

    // Lifecycle.
    void AttachToList(CKsRecordList* list);
    void ApplyDefaults();
    // The value of every field, appended to into, and putting them back without a store (a
    // reference only to a record that is still alive), for a run that is taken back.
    void SaveFieldValues(std::vector<CKsRunSnapshot::FieldValue>& into);
    void RestoreFieldValues(std::span<const CKsRunSnapshot::FieldValue> values, const CKsRunSnapshot::RecordSet& alive);
    void OnLoaded();
    void ReleaseChildLists();
    bool IsInitialised() const { return m_nNotInitialised == 0; }

    CKsRecordList* GetOwnerList() const { return m_pOwnerList; }
    void SetOwnerList(CKsRecordList* list) { m_pOwnerList = list; }
    CKsRecord* GetParentRecord() const;
    int GetIndex() const;
    // Whether the record lies in the lists under the root: false for a record that left its
    // list (kept by undo or waiting for deletion) and for everything below such a record.
    bool LiesUnder(const CKsRecord* root) const;

protected:
    // Adders, called in DescribeFields on the record being described.
    void SetInfoFlags(CKsDataExchange* pDX, unsigned flags);
    void AddByteField(CKsDataExchange* pDX, std::uint8_t* member, int id, unsigned flags,
                      unsigned stateMask = 0, const char* format = nullptr, std::uint8_t def = 0,
                      std::uint8_t fixLower = 0, std::uint8_t fixUpper = 0,
                      std::uint8_t userLower = 0, std::uint8_t userUpper = 0);
    void AddBoolField(CKsDataExchange* pDX, std::int32_t* member, int id, unsigned flags,
                      unsigned stateMask = 0, std::int32_t def = 0);
    void AddIntField(CKsDataExchange* pDX, std::int32_t* member, int id, unsigned flags,
                     unsigned stateMask = 0, const char* format = nullptr, std::int32_t def = 0,
                     std::int32_t fixLower = 0, std::int32_t fixUpper = 0,
                     std::int32_t userLower = 0, std::int32_t userUpper = 0);
    void AddLongField(CKsDataExchange* pDX, std::int32_t* member, int id, unsigned flags,
                      unsigned stateMask = 0, const char* format = nullptr, std::int32_t def = 0,
                      std::int32_t fixLower = 0, std::int32_t fixUpper = 0,
                      std::int32_t userLower = 0, std::int32_t userUpper = 0);
    void AddFloatField(CKsDataExchange* pDX, float* member, int id, unsigned flags,
                       unsigned stateMask = 0, const char* format = nullptr, float def = 0,
                       float fixLower = 0, float fixUpper = 0, float userLower = 0, float userUpper = 0);
    void AddStringField(CKsDataExchange* pDX, std::string* member, int id, unsigned flags,
                        unsigned stateMask = 0, const char* defaultText = nullptr);
    void AddRecordField(CKsDataExchange* pDX, CKsRecordPtr* member, int id, unsigned flags);
    void RedefineIntField(CKsDataExchange* pDX, int id, unsigned flags, unsigned stateMask = 0,
                          const char* format = nullptr, std::int32_t def = 0,
                          std::int32_t fixLower = 0, std::int32_t fixUpper = 0,
                          std::int32_t userLower = 0, std::int32_t userUpper = 0);
    void RedefineFloatField(CKsDataExchange* pDX, int id, unsigned flags, unsigned stateMask = 0,
                            const char* format = nullptr, float def = 0, float fixLower = 0,
                            float fixUpper = 0, float userLower = 0, float userUpper = 0);
    void RedefineStringField(CKsDataExchange* pDX, int id, unsigned flags, unsigned stateMask = 0,
                             const char* defaultText = nullptr);

    // The member of a declared field of the type that T holds (std::int32_t: bool, int and long);
    // any other id or type raises KsFieldIdException, so no read or write lands beside a member.
    template <class T>
    T& FieldRef(int id)
    {
        // FieldAddressOfType's checks inline, as every field access passes here; a failing one
        // goes there for its exception.
        CKsColInfo* info = GetColInfo(id);
        const int type = info ? info->GetType() : -1;
        if (type < 0 || type > ksTypeRecord || !((1u << type) & FieldTypesOf<T>()))
            return *static_cast<T*>(FieldAddressOfType(id, FieldTypesOf<T>()));
        return *reinterpret_cast<T*>(reinterpret_cast<char*>(this) + info->GetMemberPos());
    }
    // The type codes (one bit each) whose member is a T.
    template <class T>
    static constexpr unsigned FieldTypesOf()
    {
        if constexpr (std::is_same_v<T, std::uint8_t>)
            return 1u << ksTypeByte;
        else if constexpr (std::is_same_v<T, std::int32_t>)
            return (1u << ksTypeBool) | (1u << ksTypeInt) | (1u << ksTypeLong);
        else if constexpr (std::is_same_v<T, float>)
            return 1u << ksTypeFloat;
        else if constexpr (std::is_same_v<T, double>)
            return 1u << ksTypeDouble;
        else if constexpr (std::is_same_v<T, std::string>)
            return 1u << ksTypeText;
        else if constexpr (std::is_same_v<T, KsTime>)
            return 1u << ksTypeTime;
        else if constexpr (std::is_same_v<T, CKsRecordPtr>)
            return 1u << ksTypeRecord;
        else
            static_assert(sizeof(T) == 0, "no field type holds this member type");
    }
    void* FieldAddressOfType(int id, unsigned types);
    // The declared field's type code; an undeclared id raises KsFieldIdException.
    int RequireFieldType(int id);

private:
    template <class Item, class T>
    void StoreField(int id, T value);
    template <class T, class Store>
    int ChangeField(T value, unsigned flags, CKsDataDestination* destination, int id, Store store);
    // The destruction steps of the record; runs once.
    void TearDown();
    void ReleaseChildListsNow();
    bool IsUndoRecording() const;
    CKsUndoList* GetUndoList() const;
    CKsRecordPtr& RefField(int id) { return FieldRef<CKsRecordPtr>(id); }
    static bool IsOwnedList(CKsRecordList* list);

    static inline CKsRecordInfo* s_pRecordInfo = nullptr;

    int m_nNotInitialised = 1;
    bool m_bTornDown = false;
    // Reference fields with a target: a record torn down by ~CKsRecord alone, whose derived
    // members are gone, reads no reference field when it has none.
    int m_nTargetCount = 0;
    CKsRecordList* m_pOwnerList = nullptr;
    CKsRecordInfo* MakeRecordInfo();
    CKsRecordInfo* m_pRecordInfo = nullptr;
    std::unique_ptr<std::vector<CKsRecordList*>> m_pChildLists;
    // Held by value: a removal scans them in one block of memory, not one allocation each.
    std::unique_ptr<std::vector<CKsRecordRef>> m_pBackRefs;
};

// Base of the model elements (members, nodes, supports, loads, profiles).
class CKsElemData : public CKsRecord {
    KS_DECLARE_SERIAL(CKsElemData)
    KS_DECLARE_RECORD_INFO()
public:
    CKsRecordList** GetListRef(int listId) override;
    // Exchanges the child list in ownSlot with the partner's list of the same id.
    bool SwapListWith(CKsRecord* partner, CKsRecordList** ownSlot);
};

// Records whose deletion waits for idle time, because a caller may still run inside them. Each
// is noted with its document, which deletes what is left of its own before it goes.
class CKsDeletedRecords {
public:
    CKsDeletedRecords() = default;
    ~CKsDeletedRecords() { DeleteAll(); }
    CKsDeletedRecords(const CKsDeletedRecords&) = delete;
    CKsDeletedRecords& operator=(const CKsDeletedRecords&) = delete;
    void Add(CKsRecord* record);
    int GetCount() const { return static_cast<int>(m_Records.size()); }
    // Detaches and deletes every record, in list order, then empties the list.
    void DeleteAll();
    // The same for the records of one document only.
    void DeleteOf(const CTovDocument* document);

private:
    struct Entry {
        CKsRecord* record;
        const CTovDocument* document;
    };
    std::vector<Entry> m_Records;
};
