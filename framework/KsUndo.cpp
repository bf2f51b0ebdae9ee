#include "KsUndo.h"

#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsRecord.h"
#include "KsRecordList.h"
#include "KsUserInterface.h"

#include <exception>
#include <new>

KS_IMPLEMENT_DYNAMIC(CKsUndoItem, KsObject)
KS_IMPLEMENT_DYNAMIC(CKsUndoChangeData, CKsUndoItem)
KS_IMPLEMENT_DYNAMIC(CKsUndoChangeBool, CKsUndoChangeData)
KS_IMPLEMENT_DYNAMIC(CKsUndoChangeByte, CKsUndoChangeData)
KS_IMPLEMENT_DYNAMIC(CKsUndoChangeDouble, CKsUndoChangeData)
KS_IMPLEMENT_DYNAMIC(CKsUndoChangeFloat, CKsUndoChangeData)
KS_IMPLEMENT_DYNAMIC(CKsUndoChangeInt, CKsUndoChangeData)
KS_IMPLEMENT_DYNAMIC(CKsUndoChangeLong, CKsUndoChangeData)
KS_IMPLEMENT_DYNAMIC(CKsUndoChangePtr, CKsUndoChangeData)
KS_IMPLEMENT_DYNAMIC(CKsUndoChangeString, CKsUndoChangeData)
KS_IMPLEMENT_DYNAMIC(CKsUndoChangeTime, CKsUndoChangeData)
KS_IMPLEMENT_DYNAMIC(CKsUndoInsertRecord, CKsUndoItem)
KS_IMPLEMENT_DYNAMIC(CKsUndoRemoveRecord, CKsUndoItem)
KS_IMPLEMENT_DYNAMIC(CKsUndoReplaceRecord, CKsUndoItem)
KS_IMPLEMENT_DYNAMIC(CKsUndoReplaceRecordList, CKsUndoItem)
KS_IMPLEMENT_DYNAMIC(CKsUndoAction, KsObject)
KS_IMPLEMENT_DYNAMIC(CKsUndoList, KsObject)

namespace {
constexpr const char* textCannotUndoPart = "Kan ikke angre denne delhandlingen";
constexpr const char* textCannotUndo = "Kan ikke angre denne handlingen";
}

// Items ------------------------------------------------------------------------------------------

void CKsUndoChangeData::Finish(int kind)
{
    m_pRecord->AfterUndo(this, kind);
    m_pRecord->Notify(m_pRecord, KsChange::undoRedo, nullptr, m_nFieldId, -1, false);
}

void CKsUndoChangeBool::Undo() { m_pRecord->SetFieldBool(m_Old, m_nFieldId); Finish(kindBool); }
void CKsUndoChangeByte::Undo() { m_pRecord->SetFieldByte(m_Old, m_nFieldId); Finish(kindByte); }
void CKsUndoChangeDouble::Undo() { m_pRecord->SetFieldDouble(m_Old, m_nFieldId); Finish(kindDouble); }
void CKsUndoChangeFloat::Undo() { m_pRecord->SetFieldFloat(m_Old, m_nFieldId); Finish(kindFloat); }
void CKsUndoChangeInt::Undo() { m_pRecord->SetFieldInt(m_Old, m_nFieldId); Finish(kindInt); }
void CKsUndoChangeLong::Undo() { m_pRecord->SetFieldLong(m_Old, m_nFieldId); Finish(kindLong); }
void CKsUndoChangePtr::Undo() { m_pRecord->SetFieldRecord(m_Old, m_nFieldId); Finish(kindPtr); }
void CKsUndoChangeString::Undo() { m_pRecord->SetFieldString(m_Old, m_nFieldId); Finish(kindString); }
void CKsUndoChangeTime::Undo() { m_pRecord->SetFieldTime(m_Old, m_nFieldId); Finish(kindTime); }

void CKsUndoInsertRecord::Undo()
{
    m_pList->RemoveAtIndex(m_nIndex, KsChange::undoRedo, nullptr);
    m_pList->AfterUndo(this, kindInsert);
}

CKsUndoRemoveRecord::~CKsUndoRemoveRecord()
{
    delete m_pRecord;
}

void CKsUndoRemoveRecord::Undo()
{
    // The list owns the record again.
    CKsRecord* record = m_pRecord;
    m_pRecord = nullptr;
    m_pList->InsertRecordAt(m_nIndex, record, KsChange::undoRedo, nullptr);
    m_pList->AfterUndo(this, kindRemove);
}

CKsUndoReplaceRecord::~CKsUndoReplaceRecord()
{
    delete m_pReplaced;
}

void CKsUndoReplaceRecord::Undo()
{
    CKsRecord* replaced = m_pReplaced;
    m_pReplaced = nullptr;
    // The replacing record leaves the list; the inverse item owns it, or nobody does.
    bool kept = m_pList->ReplaceRecord(m_pReplacing, replaced, m_nOldTypeValue, m_nTypeValue, m_nFieldId);
    if (!kept)
        g_DeletedRecords.Add(m_pReplacing);
    m_pList->AfterUndo(this, kindReplace);
}

void CKsUndoReplaceRecordList::Undo()
{
    m_pRecord->SwapList(m_pNewList, m_pOldList, m_ppOwnSlot, m_pPartner, m_ppPartnerSlot);
    m_pRecord->AfterUndo(this, kindReplaceList);
    m_pOldList = nullptr;
}

// Action -----------------------------------------------------------------------------------------

CKsUndoAction::CKsUndoAction(CTovDocument* document, int nameId)
    : m_nNameId(nameId),
      m_bModified(document ? document->IsModified() : false),
      m_nCalcState(document ? document->GetCalcState() : 0)
{
}

CKsUndoAction::~CKsUndoAction()
{
    while (!m_Items.IsEmpty())
        delete m_Items.RemoveHead();
}

bool CKsUndoAction::AddItem(CKsUndoItem* item)
{
    try {
        m_Items.AddHead(item);
        return true;
    } catch (const std::bad_alloc&) {
        KsMessageBox(textCannotUndoPart, KsMb::ok);
        return false;
    }
}

void CKsUndoAction::Undo(CTovDocument* document)
{
    for (KsPosition pos = m_Items.GetHeadPosition(); pos;) {
        CKsUndoItem* item = m_Items.GetNext(pos);
        KsOperationModeScope undoing(ksModeUndoing);
        item->Undo();
    }
    if (document) {
        document->SetCalcState(m_nCalcState);
        document->SetModifiedFlag(m_bModified);
    }
}

// List -------------------------------------------------------------------------------------------

CKsUndoList::~CKsUndoList()
{
    ++m_nSuspendCount;
    delete m_pCurrentAction;
    m_pCurrentAction = nullptr;
    DeleteAll(m_UndoStack);
    DeleteAll(m_RedoStack);
    --m_nSuspendCount;
}

void CKsUndoList::DeleteAll(KsPtrList<CKsUndoAction>& stack)
{
    while (!stack.IsEmpty())
        delete stack.RemoveHead();
}

bool CKsUndoList::BeginAction(int nameId)
{
    if (m_nLockCount > 0)
        return false;
    if (m_pCurrentAction) {
        // An unfinished action is rolled back.
        m_nState = recording;
        AbortAction();
    }
    try {
        m_pCurrentAction = new CKsUndoAction(m_pDocument, nameId);
    } catch (const std::bad_alloc&) {
        m_pCurrentAction = nullptr;
        m_nState = idle;
        return false;
    }
    m_nState = recording;
    return true;
}

void CKsUndoList::EndAction()
{
    if (m_nLockCount > 0)
        return;
    if (!m_pCurrentAction) {
        m_nState = idle;
        return;
    }
    if (m_pCurrentAction->GetItemCount() == 0) {
        delete m_pCurrentAction;
        m_pCurrentAction = nullptr;
        m_nState = idle;
        return;
    }
    while (m_UndoStack.GetCount() >= m_nDepth) {
        // Nothing that the dropped action's records do in their teardown is recorded.
        ++m_nSuspendCount;
        CKsUndoAction* oldest = m_UndoStack.RemoveTail();
        delete oldest;
        --m_nSuspendCount;
    }
    try {
        m_UndoStack.AddHead(m_pCurrentAction);
    } catch (const std::bad_alloc&) {
        KsMessageBox(textCannotUndo, KsMb::ok);
        delete m_pCurrentAction;
    }
    m_pCurrentAction = nullptr;
    ++m_nSuspendCount;
    DeleteAll(m_RedoStack);
    --m_nSuspendCount;
    m_nState = idle;
}

void CKsUndoList::AbortAction()
{
    if (m_nState == recordingRedo || m_nState == recordingUndo)
        return;
    if (m_pCurrentAction && m_pCurrentAction->GetItemCount() > 0) {
        CKsUndoAction* first = m_pCurrentAction;
        m_pCurrentAction = new CKsUndoAction(m_pDocument, first->GetNameId());
        m_nState = recordingUndo;
        first->Undo(m_pDocument);
        delete first;
    }
    delete m_pCurrentAction;
    m_pCurrentAction = nullptr;
    m_nState = idle;
}

void CKsUndoList::Replay(KsPtrList<CKsUndoAction>& from, KsPtrList<CKsUndoAction>& to, State state)
{
    if (from.IsEmpty())
        return;
    CKsUndoAction* taken = from.GetHead();
    delete m_pCurrentAction;
    m_pCurrentAction = new CKsUndoAction(m_pDocument, taken->GetNameId());
    m_nState = state;
    taken->Undo(m_pDocument);
    from.RemoveHead();
    delete taken;
    CKsUndoAction* recorded = m_pCurrentAction;
    m_pCurrentAction = nullptr;
    if (recorded->GetItemCount() > 0) {
        try {
            to.AddHead(recorded);
        } catch (const std::bad_alloc&) {
            KsMessageBox(textCannotUndo, KsMb::ok);
            delete recorded;
        }
    } else {
        delete recorded;
    }
    m_nState = idle;
}

void CKsUndoList::Undo()
{
    Replay(m_UndoStack, m_RedoStack, recordingUndo);
}

void CKsUndoList::Redo()
{
    Replay(m_RedoStack, m_UndoStack, recordingRedo);
}

bool CKsUndoList::AddItem(CKsUndoItem* item)
{
    if (m_pCurrentAction && m_nSuspendCount == 0 && m_pCurrentAction->AddItem(item))
        return true;
    item->Discard();
    delete item;
    return false;
}

void CKsUndoList::ClearHistory()
{
    ++m_nSuspendCount;
    DeleteAll(m_UndoStack);
    DeleteAll(m_RedoStack);
    m_nState = idle;
    // The open action, if any, is forgotten with the rest.
    delete m_pCurrentAction;
    m_pCurrentAction = nullptr;
    --m_nSuspendCount;
}

int CKsUndoList::GetUndoNameId() const
{
    return m_UndoStack.IsEmpty() ? 0 : m_UndoStack.GetHead()->GetNameId();
}

int CKsUndoList::GetRedoNameId() const
{
    return m_RedoStack.IsEmpty() ? 0 : m_RedoStack.GetHead()->GetNameId();
}

KsUndoActionScope::KsUndoActionScope(CKsUndoList* list, int nameId)
    : m_pList(list), m_bBegun(list && list->BeginAction(nameId)), m_nExceptions(std::uncaught_exceptions())
{
}

KsUndoActionScope::~KsUndoActionScope()
{
    if (!m_bBegun)
        return;
    if (std::uncaught_exceptions() > m_nExceptions)
        m_pList->AbortAction();
    else
        m_pList->EndAction();
}
