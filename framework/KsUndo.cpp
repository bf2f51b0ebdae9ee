#include "KsUndo.h"

#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsRecord.h"
#include "KsRecordList.h"
#include "KsUserInterface.h"

#include <exception>
#include <new>
#include <unordered_map>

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

namespace {
// Never destroyed: records deleted by static destructors at exit still look themselves up.
std::unordered_map<const void*, int>& namedObjects()
{
    static auto* counts = new std::unordered_map<const void*, int>;
    return *counts;
}
}

int CKsUndoItem::CountRefs(const void* object)
{
    auto it = namedObjects().find(object);
    return it == namedObjects().end() ? 0 : it->second;
}

void CKsUndoItem::Refer(const void* object)
{
    if (!object)
        return;
    ++namedObjects()[object];
    m_Refs.push_back(object);
}

void CKsUndoItem::ReleaseRefs()
{
    auto& counts = namedObjects();
    for (const void* object : m_Refs) {
        auto it = counts.find(object);
        if (it != counts.end() && --it->second <= 0)
            counts.erase(it);
    }
    m_Refs.clear();
}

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
    ReleaseRefs();
    while (!m_Items.IsEmpty())
        delete m_Items.RemoveHead();
}

void CKsUndoAction::ReleaseRefs()
{
    for (KsPosition pos = m_Items.GetHeadPosition(); pos;)
        m_Items.GetNext(pos)->ReleaseRefs();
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
    ClearHistory();
    --m_nSuspendCount;
}

// Records that the deleted actions owned go with them. One of them may still be named by an
// action that stays: then the history goes as soon as the deletion is over.
void CKsUndoList::DeleteAction(CKsUndoAction* action)
{
    ++m_nBusy;
    delete action;
    EndBusy();
}

// The whole stack goes: what its actions name is let go of first, so that a record owned by one
// of them (an insertion undone) never looks named by another (a later change of it, undone too).
void CKsUndoList::DeleteAll(KsPtrList<CKsUndoAction>& stack)
{
    ++m_nBusy;
    for (KsPosition pos = stack.GetHeadPosition(); pos;)
        stack.GetNext(pos)->ReleaseRefs();
    while (!stack.IsEmpty())
        delete stack.RemoveHead();
    EndBusy();
}

void CKsUndoList::EndBusy()
{
    if (--m_nBusy == 0 && m_bClearPending)
        ClearHistory();
}

void CKsUndoList::OnNamedObjectDeleted()
{
    if (m_nBusy > 0)
        m_bClearPending = true;
    else
        ClearHistory();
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
        DeleteAction(m_UndoStack.RemoveTail());
        --m_nSuspendCount;
    }
    try {
        m_UndoStack.AddHead(m_pCurrentAction);
    } catch (const std::bad_alloc&) {
        KsMessageBox(textCannotUndo, KsMb::ok);
        DeleteAction(m_pCurrentAction);
    }
    m_pCurrentAction = nullptr;
    ++m_nSuspendCount;
    DeleteAll(m_RedoStack);
    --m_nSuspendCount;
    m_nState = idle;
}

// Undoing may delete records at once; a history they were named in goes only when the undoing
// is over (the busy count), never under the action that runs.
void CKsUndoList::AbortAction()
{
    if (m_nState == recordingRedo || m_nState == recordingUndo)
        return;
    ++m_nBusy;
    if (m_pCurrentAction && m_pCurrentAction->GetItemCount() > 0) {
        CKsUndoAction* first = m_pCurrentAction;
        m_pCurrentAction = new CKsUndoAction(m_pDocument, first->GetNameId());
        m_nState = recordingUndo;
        try {
            first->Undo(m_pDocument);
        } catch (...) {
            delete first;
            FailReplay();
            throw;
        }
        delete first;
    }
    // No longer the action being recorded while its records go.
    CKsUndoAction* rollback = m_pCurrentAction;
    m_pCurrentAction = nullptr;
    delete rollback;
    m_nState = idle;
    EndBusy();
}

void CKsUndoList::Replay(KsPtrList<CKsUndoAction>& from, KsPtrList<CKsUndoAction>& to, State state)
{
    if (from.IsEmpty())
        return;
    ++m_nBusy;
    CKsUndoAction* taken = from.RemoveHead();
    m_pCurrentAction = new CKsUndoAction(m_pDocument, taken->GetNameId());
    m_nState = state;
    try {
        taken->Undo(m_pDocument);
    } catch (...) {
        delete taken;
        FailReplay();
        throw;
    }
    delete taken;
    CKsUndoAction* recorded = m_pCurrentAction;
    m_pCurrentAction = nullptr;
    m_nState = idle;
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
    EndBusy();
}

// An undo step that threw left the document between two states: no history can be trusted.
void CKsUndoList::FailReplay()
{
    CKsUndoAction* recorded = m_pCurrentAction;
    m_pCurrentAction = nullptr;
    delete recorded;
    m_nState = idle;
    --m_nBusy;
    ClearHistory();
}

// An action left open (a command ended by an exception) is rolled back first, as BeginAction
// would, so that undo never mixes into it. An open action that still belongs to a running
// operation (locked, or a step being replayed) is neither rolled back nor replaced: no undo then.
bool CKsUndoList::RollBackOpenAction()
{
    if (!m_pCurrentAction)
        return true;
    if (m_nLockCount > 0 || m_nState != recording)
        return false;
    AbortAction();
    return true;
}

void CKsUndoList::Undo()
{
    if (RollBackOpenAction())
        Replay(m_UndoStack, m_RedoStack, recordingUndo);
}

void CKsUndoList::Redo()
{
    if (RollBackOpenAction())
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

// Every action goes; what the actions name is let go of first, so that the records that one
// action owns never look named by another.
void CKsUndoList::ClearHistory()
{
    if (m_nBusy > 0) {
        m_bClearPending = true;
        return;
    }
    ++m_nSuspendCount;
    ++m_nBusy;
    for (KsPtrList<CKsUndoAction>* stack : {&m_UndoStack, &m_RedoStack})
        for (KsPosition pos = stack->GetHeadPosition(); pos;)
            stack->GetNext(pos)->ReleaseRefs();
    if (m_pCurrentAction)
        m_pCurrentAction->ReleaseRefs();
    while (!m_UndoStack.IsEmpty())
        delete m_UndoStack.RemoveHead();
    while (!m_RedoStack.IsEmpty())
        delete m_RedoStack.RemoveHead();
    // The open action, if any, is forgotten with the rest.
    CKsUndoAction* open = m_pCurrentAction;
    m_pCurrentAction = nullptr;
    delete open;
    m_nState = idle;
    m_bClearPending = false;
    --m_nBusy;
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
    if (std::uncaught_exceptions() > m_nExceptions) {
        // Unwinding: a store of the rollback that throws as well (memory, a cancelled
        // calculation) must not end the program. The list has then dropped the half-undone
        // action and its history, and the first exception goes on.
        try {
            m_pList->AbortAction();
        } catch (...) {
        }
    } else {
        m_pList->EndAction();
    }
}
