#pragma once

#include "KsPtrList.h"
#include "KsRecordPtr.h"
#include "KsRuntimeClass.h"
#include "KsTime.h"

#include <cstdint>
#include <string>
#include <vector>

class CKsRecord;
class CKsRecordList;
class CTovDocument;

// One recorded change. The field change items do not own their record; the remove and replace
// items own their record while they hold it.
class CKsUndoItem : public KsObject {
    KS_DECLARE_DYNAMIC(CKsUndoItem)
public:
    ~CKsUndoItem() override { ReleaseRefs(); }
    enum Kind {
        kindBool = 0, kindByte = 1, kindDouble = 2, kindFloat = 3, kindInt = 4, kindLong = 5,
        kindPtr = 6, kindString = 7, kindTime = 8, kindInsert = 9, kindRemove = 10,
        kindReplace = 11, kindReplaceList = 12,
    };
    virtual void Undo() = 0;
    // The undo list did not keep the item: let go of what it holds, so the caller keeps it.
    virtual void Discard() {}
    virtual int GetFieldId() const { return -1; }
    virtual CKsRecord* GetRecord() const { return nullptr; }

    // How many items of any history name the object (a record or a list) without owning it.
    // Counted by address, so that an item never has to reach the object to let go of it.
    static int CountRefs(const void* object);
    // Lets go of every object the item names; done before an action deletes its items, so that
    // records owned by one item do not look named by the others of the same action.
    void ReleaseRefs();

protected:
    void Refer(const void* object);

private:
    std::vector<const void*> m_Refs;
};

// Common base of the field change items: the record and the field id.
class CKsUndoChangeData : public CKsUndoItem {
    KS_DECLARE_DYNAMIC(CKsUndoChangeData)
public:
    CKsUndoChangeData(CKsRecord* record, int id) : m_pRecord(record), m_nFieldId(id) { Refer(record); }
    int GetFieldId() const override { return m_nFieldId; }
    CKsRecord* GetChangedRecord() const { return m_pRecord; }

protected:
    // After the raw store: AfterUndo, then the views hear of the restored value.
    void Finish(int kind);
    // The former target of a reference is named too; other old values are plain values.
    void ReferOld(CKsRecord* target) { Refer(target); }
    template <class U>
    void ReferOld(const U&) {}
    CKsRecord* m_pRecord;
    int m_nFieldId;
};

#define KS_DECLARE_UNDO_CHANGE(Class, T, Setter)                                   \
    class Class : public CKsUndoChangeData {                                        \
        KS_DECLARE_DYNAMIC(Class)                                                   \
    public:                                                                         \
        using ValueType = T;                                                        \
        Class(CKsRecord* record, int id, T old) : CKsUndoChangeData(record, id), m_Old(old) \
        {                                                                           \
            ReferOld(old);                                                          \
        }                                                                           \
        void Undo() override;                                                       \
        T m_Old;                                                                    \
    };

KS_DECLARE_UNDO_CHANGE(CKsUndoChangeBool, std::int32_t, SetFieldBool)
KS_DECLARE_UNDO_CHANGE(CKsUndoChangeByte, std::uint8_t, SetFieldByte)
KS_DECLARE_UNDO_CHANGE(CKsUndoChangeDouble, double, SetFieldDouble)
KS_DECLARE_UNDO_CHANGE(CKsUndoChangeFloat, float, SetFieldFloat)
KS_DECLARE_UNDO_CHANGE(CKsUndoChangeInt, std::int32_t, SetFieldInt)
KS_DECLARE_UNDO_CHANGE(CKsUndoChangeLong, std::int32_t, SetFieldLong)
KS_DECLARE_UNDO_CHANGE(CKsUndoChangePtr, CKsRecord*, SetFieldRecord)
KS_DECLARE_UNDO_CHANGE(CKsUndoChangeString, std::string, SetFieldString)
KS_DECLARE_UNDO_CHANGE(CKsUndoChangeTime, KsTime, SetFieldTime)

// An insertion; undone by removing the record at the index.
class CKsUndoInsertRecord : public CKsUndoItem {
    KS_DECLARE_DYNAMIC(CKsUndoInsertRecord)
public:
    CKsUndoInsertRecord(CKsRecordList* list, int index) : m_pList(list), m_nIndex(index) { Refer(list); }
    void Undo() override;
    CKsRecordList* m_pList;
    int m_nIndex;
};

// A removal; owns the removed record until the undo puts it back.
class CKsUndoRemoveRecord : public CKsUndoItem {
    KS_DECLARE_DYNAMIC(CKsUndoRemoveRecord)
public:
    CKsUndoRemoveRecord(CKsRecordList* list, CKsRecord* record, int index)
        : m_pList(list), m_pRecord(record), m_nIndex(index)
    {
        Refer(list);
    }
    ~CKsUndoRemoveRecord() override;
    void Undo() override;
    void Discard() override { m_pRecord = nullptr; }
    CKsRecord* GetRecord() const override { return m_pRecord; }
    CKsRecordList* m_pList;
    CKsRecord* m_pRecord;
    int m_nIndex;
};

// A replacement; owns the replaced record until the undo puts it back.
class CKsUndoReplaceRecord : public CKsUndoItem {
    KS_DECLARE_DYNAMIC(CKsUndoReplaceRecord)
public:
    CKsUndoReplaceRecord(CKsRecordList* list, CKsRecord* replaced, CKsRecord* replacing, int typeValue,
                         int oldTypeValue, int fieldId)
        : m_pList(list), m_pReplaced(replaced), m_pReplacing(replacing), m_nTypeValue(typeValue),
          m_nOldTypeValue(oldTypeValue), m_nFieldId(fieldId)
    {
        Refer(list);
        Refer(replacing);
    }
    ~CKsUndoReplaceRecord() override;
    void Undo() override;
    void Discard() override { m_pReplaced = nullptr; }
    CKsRecord* GetRecord() const override { return m_pReplaced; }
    CKsRecordList* m_pList;
    CKsRecord* m_pReplaced;
    CKsRecord* m_pReplacing;
    int m_nTypeValue;
    int m_nOldTypeValue;
    int m_nFieldId;
};

// An exchange of a child list; holds the old list without owning it.
class CKsUndoReplaceRecordList : public CKsUndoItem {
    KS_DECLARE_DYNAMIC(CKsUndoReplaceRecordList)
public:
    CKsUndoReplaceRecordList(CKsRecord* record, CKsRecordList* oldList, CKsRecordList* newList,
                             CKsRecordList** ownSlot, CKsRecord* partner, CKsRecordList** partnerSlot)
        : m_pRecord(record), m_pOldList(oldList), m_pNewList(newList), m_ppOwnSlot(ownSlot),
          m_pPartner(partner), m_ppPartnerSlot(partnerSlot)
    {
        Refer(record);
        Refer(oldList);
        Refer(newList);
        Refer(partner);
    }
    void Undo() override;
    void Discard() override { m_pOldList = nullptr; }
    CKsRecord* m_pRecord;
    CKsRecordList* m_pOldList;
    CKsRecordList* m_pNewList;
    CKsRecordList** m_ppOwnSlot;
    CKsRecord* m_pPartner;
    CKsRecordList** m_ppPartnerSlot;
};

// One user action: its items (newest first), its name and the document's modified flag and
// calculation state when it began. Owns its items.
class CKsUndoAction : public KsObject {
    KS_DECLARE_DYNAMIC(CKsUndoAction)
public:
    CKsUndoAction(CTovDocument* document, int nameId);
    ~CKsUndoAction() override;
    CKsUndoAction(const CKsUndoAction&) = delete;
    void ReleaseRefs();
    CKsUndoAction& operator=(const CKsUndoAction&) = delete;
    bool AddItem(CKsUndoItem* item);
    // Undoes every item, newest first, then gives the document back its former state.
    void Undo(CTovDocument* document);
    int GetItemCount() const { return m_Items.GetCount(); }
    int GetNameId() const { return m_nNameId; }

private:
    KsPtrList<CKsUndoItem> m_Items;
    int m_nNameId;
    bool m_bModified;
    int m_nCalcState;
};

// Undo and redo of a document's changes, 100 actions deep. Owns its actions.
class CKsUndoList : public KsObject {
    KS_DECLARE_DYNAMIC(CKsUndoList)
public:
    enum State { idle = 0, recording = 1, recordingRedo = 2, recordingUndo = 3 };

    CKsUndoList() = default;
    ~CKsUndoList() override;
    CKsUndoList(const CKsUndoList&) = delete;
    CKsUndoList& operator=(const CKsUndoList&) = delete;

    bool BeginAction(int nameId);
    void EndAction();
    void AbortAction();
    // Roll back an action left open first; do nothing while the open action belongs to a
    // running operation.
    void Undo();
    void Redo();
    // Keeps the item in the open action, or discards and deletes it and answers false.
    bool AddItem(CKsUndoItem* item);
    void ClearHistory();
    void SetDocument(CTovDocument* document) { m_pDocument = document; }
    int GetUndoNameId() const;
    int GetRedoNameId() const;
    bool CanUndo() const { return !m_UndoStack.IsEmpty(); }
    bool CanRedo() const { return !m_RedoStack.IsEmpty(); }
    int GetUndoCount() const { return m_UndoStack.GetCount(); }
    int GetRedoCount() const { return m_RedoStack.GetCount(); }
    bool IsSuspended() const { return m_nSuspendCount > 0; }
    bool IsRecording() const { return m_pCurrentAction && m_nSuspendCount == 0; }
    int GetState() const { return m_nState; }
    CKsUndoAction* GetCurrentAction() const { return m_pCurrentAction; }

    // Changed by callers in balanced pairs (KsUndoSuspend, KsUndoLock).
    int m_nSuspendCount = 0;
    int m_nLockCount = 0;

    // A record or list that items of the history name is being deleted at once: the history
    // goes, now or, while actions are being deleted, as soon as that is done.
    void OnNamedObjectDeleted();

private:
    bool RollBackOpenAction();
    void Replay(KsPtrList<CKsUndoAction>& from, KsPtrList<CKsUndoAction>& to, State state);
    void DeleteAction(CKsUndoAction* action);
    void DeleteAll(KsPtrList<CKsUndoAction>& stack);
    void EndBusy();
    void FailReplay();

    int m_nBusy = 0;
    bool m_bClearPending = false;

    int m_nDepth = 100;
    KsPtrList<CKsUndoAction> m_UndoStack;   // newest at the head
    KsPtrList<CKsUndoAction> m_RedoStack;   // newest at the head
    CKsUndoAction* m_pCurrentAction = nullptr;
    int m_nState = idle;
    CTovDocument* m_pDocument = nullptr;
};

// Raises a counter of the undo list for a scope.
class KsUndoCounterScope {
public:
    KsUndoCounterScope(CKsUndoList* list, int CKsUndoList::*counter) : m_pList(list), m_pCounter(counter)
    {
        if (m_pList)
            ++(m_pList->*m_pCounter);
    }
    ~KsUndoCounterScope()
    {
        if (m_pList)
            --(m_pList->*m_pCounter);
    }
    KsUndoCounterScope(const KsUndoCounterScope&) = delete;
    KsUndoCounterScope& operator=(const KsUndoCounterScope&) = delete;

private:
    CKsUndoList* m_pList;
    int CKsUndoList::*m_pCounter;
};

// One named action for the scope of a command: ended when the scope ends normally, rolled back
// when an exception leaves it.
class KsUndoActionScope {
public:
    KsUndoActionScope(CKsUndoList* list, int nameId);
    ~KsUndoActionScope();
    KsUndoActionScope(const KsUndoActionScope&) = delete;
    KsUndoActionScope& operator=(const KsUndoActionScope&) = delete;

private:
    CKsUndoList* m_pList;
    bool m_bBegun;
    int m_nExceptions;
};
