#pragma once

#include "KsDataSource.h"
#include "KsPtrList.h"

#include <memory>
#include <string>
#include <vector>

class CKsRecord;
class CKsUndoList;

// The owning, ordered container of the records of one kind. Asks its owner record to create its
// records, records insertions and removals for undo, tells the bindings which rows changed and
// keeps the document's modified flag and calculation state current. Owns its records.
class CKsRecordList : public CKsDataSource {
    KS_DECLARE_SERIAL(CKsRecordList)
public:
    CKsRecordList() = default;
    ~CKsRecordList() override;

    // Data-source behaviour.
    bool IsList() const override { return true; }
    // Final, as no list walks or indexes its records otherwise: a call through a list is direct,
    // and a walk along one inline.
    int GetCount() const final { return m_Records.GetCount(); }
    int GetMaxCount() const override { return m_nMaxCount; }
    CKsRecord* GetRecord(int index) final;
    bool CanAdd(int) override;
    bool CanRemove(int) override { return !m_Records.IsEmpty(); }
    bool CanRemoveRecord(CKsRecord* record) override;
    bool CanRemoveAt(int index) override;
    KsPosition GetPosition(int index) final { return FindIndex(index); }
    CKsRecord* GetNext(KsPosition& position) final { return KsPtrList<CKsRecord>::GetNext(position); }
    KsPosition InsertAt(int index, bool before, unsigned flags, CKsDataDestination* destination) override;
    KsPosition Add(bool atTail, unsigned flags, CKsDataDestination* destination) override;
    void RemoveAt(int index, unsigned flags, CKsDataDestination* destination) override;
    void RemoveRange(int index, int count, unsigned flags, CKsDataDestination* destination) override;
    void SelectRange(int first, int count, bool select, bool option1, bool option2, CKsSpreadInfo* skip) override;
    void DetachChildren() override;
    void RemoveChild(CKsDataSource* child) override;
    CKsDataSource* GetParent() override;

    virtual void OnInserted(CKsRecord* record, KsPosition position, int how, unsigned flags,
                            CKsDataDestination* destination);
    virtual void NotifyAllFields(CKsRecord* record, KsPosition position, unsigned flags,
                                 CKsDataDestination* destination);
    virtual void OnRangeChanged(int first, int count);
    virtual void OnRemoved(int first, int count, unsigned flags, CKsDataDestination* destination);
    virtual void OnListChanged(CKsRecord* record, bool inserted, unsigned flags, CKsDataDestination* destination);
    virtual void OnOwnerSet(bool reading) { (void)reading; }
    virtual CKsRecord* CreateListRecord(int typeValue, int fieldId);
    virtual unsigned GetFieldStateMask(int fieldId) { (void)fieldId; return 0; }

    // Insertion; a null record asks CreateListRecord(-1, -1) for a new one.
    KsPosition AddHead(CKsRecord* record, unsigned flags = 0, CKsDataDestination* destination = nullptr);
    KsPosition AddTail(CKsRecord* record, unsigned flags = 0, CKsDataDestination* destination = nullptr);
    KsPosition InsertBefore(KsPosition position, CKsRecord* record, unsigned flags = 0,
                            CKsDataDestination* destination = nullptr);
    KsPosition InsertAfter(KsPosition position, CKsRecord* record, unsigned flags = 0,
                           CKsDataDestination* destination = nullptr);
    KsPosition InsertAtIndex(int index, CKsRecord* record, unsigned flags = 0,
                             CKsDataDestination* destination = nullptr);
    KsPosition InsertAfterIndex(int index, CKsRecord* record, unsigned flags = 0,
                                CKsDataDestination* destination = nullptr);
    // Puts an existing record back at the index (the undo of a removal).
    KsPosition InsertRecordAt(int index, CKsRecord* record, unsigned flags, CKsDataDestination* destination);

    // Removal.
    void RemoveAll(unsigned flags = 0, CKsDataDestination* destination = nullptr);
    void RemoveAt(KsPosition position, unsigned flags, CKsDataDestination* destination);
    void RemoveRange(KsPosition position, int count, unsigned flags, CKsDataDestination* destination);
    void RemoveAtIndex(int index, unsigned flags = 0, CKsDataDestination* destination = nullptr);
    void RemoveRangeAt(int index, int count, unsigned flags = 0, CKsDataDestination* destination = nullptr);
    void RemoveRecordAt(KsPosition position, int index, unsigned flags, CKsDataDestination* destination);

    // Puts newRecord in place of oldRecord; answers whether the undo list kept the item.
    bool ReplaceRecord(CKsRecord* oldRecord, CKsRecord* newRecord, int typeValue, int oldTypeValue, int fieldId);

    // Index access and search.
    int IndexOf(const CKsRecord* record) const;
    int GetIndexOfPosition(KsPosition position) const;
    KsPosition FindIndex(int index);
    // The cached position and its index, read only (diagnostics and tests).
    KsPosition GetCachedPosition() const { return m_CachedPosition; }
    int GetCachedIndex() const { return m_nCachedIndex; }
    KsPosition GetHeadPosition() const { return m_Records.GetHeadPosition(); }
    KsPosition GetTailPosition() const { return m_Records.GetTailPosition(); }
    static CKsRecord* GetAt(KsPosition position) { return KsPtrList<CKsRecord>::GetAt(position); }
    KsPosition FindByInt(int fieldId, int value, KsPosition start = nullptr);
    KsPosition FindByText(int fieldId, const std::string& text, KsPosition start = nullptr, bool caseSensitive = true);
    KsPosition FindByRecordField(int fieldId, CKsRecord* record, KsPosition start = nullptr);
    CKsRecord* FindNextByInt(int fieldId, int value, KsPosition& position);
    CKsRecord* FindNextByText(int fieldId, const std::string& text, KsPosition& position, bool caseSensitive = true);
    CKsRecord* FindNextByRecordField(int fieldId, CKsRecord* record, KsPosition& position);

    // Stable sorts.
    void Sort(int fieldId, bool ascending);
    void SortByFields(const std::vector<int>& fieldIds, const std::vector<int>& ascending);
    void NotifySorted();
    static int CompareRecords(CKsRecord* a, CKsRecord* b, int fieldId);

    // Refuses a name that another record of the list has in the field, with the message.
    bool IsNameUnique(CKsRecord* record, int fieldId, const std::string& text);

    void SetOwner(CKsRecord* record) { m_pOwnerRecord = record; }
    void SetOwnerRecord(CKsRecord* record);
    CKsRecord* GetOwnerRecord() const { return m_pOwnerRecord; }
    bool IsOwned() const { return m_bOwned != 0; }
    void SetOwned(bool owned) { m_bOwned = owned ? 1 : 0; }
    void SetMaxCount(int count) { m_nMaxCount = count; }

    void Serialize(KsArchive& ar) override;
    // Severs every record of the list (CKsRecord::Sever): a list that an archive read as an
    // object on its own and drops deletes its records with it, and the archive never severs
    // those itself, as the list adopted them.
    void Sever() override;
    // Whether a record of the class may be read into the list: a class that the list's factory
    // makes (CreateListRecord for the ordinary record and for every value of the class-selecting
    // fields of what it makes), or one derived from it, so that every field the list's users ask
    // of its records is there. A list without an owner record admits any record.
    bool AdmitsRecordClass(const KsRuntimeClass* cls);
    // The classes the factory makes, asked once per list.
    const std::vector<const KsRuntimeClass*>& GetMadeClasses();
    // Gives every record that the archive read into this list back to it, without deleting it:
    // a failed load lets the archive drop what it read.
    void ReturnLoadedRecords(KsArchive& ar);

protected:
    // Whether the record is this list's owner or one of the owner's owners.
    bool HoldsAbove(const CKsRecord* record) const;
    bool IsUndoRecording() const;
    CKsUndoList* GetUndoList() const;
    void SendBulkChange(bool begins);

private:
    KsPosition Insert(KsPosition position, CKsRecord* record, int how, unsigned flags,
                      CKsDataDestination* destination);
    void SortRun(int fieldId, bool ascending, KsPosition first, int count);
    void UpdateCacheAfterRemoval(KsPosition removed, int index);

    int m_nMaxCount = 2147483647;
    int m_nPendingIndex = -1;
    int m_nCachedIndex = 0;
    KsPosition m_CachedPosition = nullptr;
    CKsRecord* m_pOwnerRecord = nullptr;
    KsPtrList<CKsRecord> m_Records;
    int m_bOwned = 0;
    std::unique_ptr<std::vector<const KsRuntimeClass*>> m_pMadeClasses;
};
