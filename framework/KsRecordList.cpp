/*
 * Keeps records in a linked list, owns them, and reports changes to the document, the undo list
 * and the bound spread infos. Insertions run through Insert or InsertRecordAt and removals through
 * RemoveRecordAt, which link or unlink the node, offer an undo item and keep a cached position and
 * index in step. Calls that start from an index pass it down in m_nPendingIndex, so the lower
 * levels need not count from the head again. Sorting and replacing leave the nodes in place and
 * exchange the records in them. Teardown sets the dying flag first, and much of the code tests it
 * to stay silent.
 */
#include "KsRecordList.h"

#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsRecord.h"
#include "KsSpreadInfo.h"
#include "KsStringTable.h"
#include "KsUndo.h"
#include "KsUpdateHints.h"
#include "KsUserInterface.h"
#include "KsViewInterfaces.h"

#include <cstring>

KS_IMPLEMENT_SERIAL(CKsRecordList, CKsDataSource, 510)

namespace {
constexpr int idNameInUse = 27459;

// Folds ASCII capitals and the Latin-1 capitals (Æ, Ø, Å and the rest of U+00C0 to U+00DE but
// the sign ×) to small letters. In UTF-8 those capitals are C3 80 to C3 9E, the small forms
// C3 A0 to C3 BE; no other byte of a multi-byte character lies in A to Z.
std::string FoldCase(const std::string& text)
{
    std::string folded = text;
    for (std::size_t i = 0; i < folded.size(); ++i) {
        const auto c = static_cast<unsigned char>(folded[i]);
        if (c >= 'A' && c <= 'Z') {
            folded[i] = static_cast<char>(c + 0x20);
        } else if (c == 0xC3 && i + 1 < folded.size()) {
            // Steps onto the second byte, so the pair is handled as one: Ø is C3 98 and becomes C3
            // B8. A C3 at the very end of the text has no partner and is copied as it is.
            const auto next = static_cast<unsigned char>(folded[++i]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97)
                folded[i] = static_cast<char>(next + 0x20);
        }
    }
    return folded;
}
}

CKsRecordList::~CKsRecordList()
{
    // A destructor: the records' teardown never pumps the calculation's window or throws.
    KsCancelChecksOff noCancel;
    // No undo item may outlive a list it names.
    if (CKsUndoItem::CountRefs(this) > 0)
        if (CKsUndoList* undo = GetUndoList())
            undo->OnNamedObjectDeleted();
    // Set before the records go: RemoveRecordAt then no longer asks them whether they may leave,
    // and IsUndoRecording gives false, so they are deleted instead of kept for undo.
    SetSourceFlag(flagDying, true);
    if (!m_Records.IsEmpty()) {
        // The teardown is no change of the document, and what it does while deleting the records
        // (references to them cleared) can never be undone: nothing is marked, told or recorded.
        KsNotifyChangesOff quiet;
        KsUndoCounterScope suspended(GetUndoList(), &CKsUndoList::m_nSuspendCount);
        RemoveAll(0, nullptr);
    }
    DisconnectSpreadInfos();
    // Bindings and watches are released only after the records are gone.
    RemoveAllFieldWatches();
    // A list held as a member of its record goes before the record's own teardown runs.
    if (m_pOwnerRecord)
        m_pOwnerRecord->ForgetChildList(this);
    m_pOwnerRecord = nullptr;
}

CKsUndoList* CKsRecordList::GetUndoList() const
{
    // Null without a document, so callers must test the result.
    return m_pDocument ? m_pDocument->GetUndoList() : nullptr;
}

// Only while an action is open: an item made without one would be discarded at once, and a
// calculation stores many fields outside any action.
bool CKsRecordList::IsUndoRecording() const
{
    CKsUndoList* undo = GetUndoList();
    return undo && undo->IsRecording() && !IsDying();
}

// Brackets a bulk change for the views. Every true must be followed by a false, since the views
// are told of the end by the second call only.
void CKsRecordList::SendBulkChange(bool begins)
{
    if (m_pDocument)
        m_pDocument->SendToAllViews(begins ? KsViewMsg::bulkChangeBegins : KsViewMsg::bulkChangeEnded, 1, 8);
}

// Gives null for an index outside the list. The search moves the cached position, so reading
// neighbouring indexes one after another is cheap.
CKsRecord* CKsRecordList::GetRecord(int index)
{
    KsPosition pos = FindIndex(index);
    return pos ? GetAt(pos) : nullptr;
}

bool CKsRecordList::CanAdd(int)
{
    // The second test keeps the int count from overflowing even when the list's own maximum is set
    // to the largest int.
    return GetCount() < m_nMaxCount && GetCount() < 2147483647;
}

bool CKsRecordList::CanRemoveRecord(CKsRecord* record)
{
    // A null record, or one not in this list, reaches CanRemove as index -1.
    return CanRemove(record ? IndexOf(record) : -1);
}

bool CKsRecordList::CanRemoveAt(int index)
{
    return CanRemoveRecord(GetRecord(index));
}

// No record is passed, so Insert has the owner record create one; without an owner the result is
// null.
KsPosition CKsRecordList::InsertAt(int index, bool before, unsigned flags, CKsDataDestination* destination)
{
    return before ? InsertAtIndex(index, nullptr, flags, destination)
                  : InsertAfterIndex(index, nullptr, flags, destination);
}

KsPosition CKsRecordList::Add(bool atTail, unsigned flags, CKsDataDestination* destination)
{
    return atTail ? AddTail(nullptr, flags, destination) : AddHead(nullptr, flags, destination);
}

void CKsRecordList::RemoveAt(int index, unsigned flags, CKsDataDestination* destination)
{
    // Both messages are sent even when the index is out of range and RemoveAtIndex does nothing,
    // so the views still get a matching pair.
    SendBulkChange(true);
    RemoveAtIndex(index, flags, destination);
    SendBulkChange(false);
}

void CKsRecordList::RemoveRange(int index, int count, unsigned flags, CKsDataDestination* destination)
{
    SendBulkChange(true);
    RemoveRangeAt(index, count, flags, destination);
    SendBulkChange(false);
}

void CKsRecordList::SelectRange(int first, int count, bool select, bool option1, bool option2, CKsSpreadInfo* skip)
{
    if (!m_pSpreadInfos)
        return;
    unsigned short hintFlags = static_cast<unsigned short>((select ? CKsSelectRange::select : 0) |
                                                           (option1 ? CKsSelectRange::option1 : 0) |
                                                           (option2 ? CKsSelectRange::option2 : 0));
    CKsSelectRange hint(this, first, count, hintFlags);
    // Iterates over a copy, because a handler may connect or disconnect a binding and so change
    // the vector during the loop.
    std::vector<CKsSpreadInfo*> bindings = *m_pSpreadInfos;
    for (CKsSpreadInfo* binding : bindings)
        if (binding != skip)
            binding->OnSelectRange(hint);
}

void CKsRecordList::DetachChildren()
{
    // GetNext moves the position on before Detach runs. The records are detached but stay linked
    // in the list.
    for (KsPosition pos = m_Records.GetHeadPosition(); pos;)
        m_Records.GetNext(pos)->Detach();
}

void CKsRecordList::RemoveChild(CKsDataSource* child)
{
    // The type test must come before the cast to CKsRecord. A child that is no record, or is not
    // in this list, is ignored.
    if (!child || !child->IsRecord())
        return;
    KsPosition pos = m_Records.Find(static_cast<CKsRecord*>(child));
    if (pos)
        RemoveAt(pos, 0, nullptr);
}

CKsDataSource* CKsRecordList::GetParent()
{
    return m_pOwnerRecord;
}

CKsRecord* CKsRecordList::CreateListRecord(int typeValue, int fieldId)
{
    // The list does not know which class its records have; the owner record decides. Without an
    // owner no record can be made, and the insertion that asked for one gives null.
    return m_pOwnerRecord ? m_pOwnerRecord->CreateListRecord(this, typeValue, fieldId) : nullptr;
}

void CKsRecordList::SetOwnerRecord(CKsRecord* record)
{
    m_pOwnerRecord = record;
    // The document is taken over from the owner, so the owner should have its document before it
    // is set here. A null record clears the owner but leaves the document as it was.
    if (record)
        m_pDocument = record->GetDocument();
    OnOwnerSet(g_nOperationMode == ksModeReading);
}

// Insertion ---------------------------------------------------------------------------------------

KsPosition CKsRecordList::Insert(KsPosition position, CKsRecord* record, int how, unsigned flags,
                                 CKsDataDestination* destination)
{
    // Common path for the insertions at head, tail or a position. A null record asks for a new
    // one, with -1 for both type and field. Nothing has been linked yet when creation fails, so
    // returning null leaves the list unchanged.
    if (!record)
        record = CreateListRecord(-1, -1);
    if (!record)
        return nullptr;
    KsPosition pos = nullptr;
    int index = 0;
    switch (how) {
    case CKsRecordRow::atHead:
        pos = m_Records.AddHead(record);
        // Every older record moves up by one, so the cached pair would be off; the new head at
        // index 0 is a pair known to be right.
        m_CachedPosition = pos, m_nCachedIndex = 0;
        break;
    case CKsRecordRow::atTail:
        pos = m_Records.AddTail(record);
        // The count already includes the new record, so its index is one less.
        index = GetCount() - 1;
        m_CachedPosition = pos, m_nCachedIndex = index;
        break;
    default:
        pos = how == CKsRecordRow::beforePosition ? m_Records.InsertBefore(position, record)
                                                  : m_Records.InsertAfter(position, record);
        // The caller knew the index of the neighbour: inserting before index 4 gives the new
        // record 4, inserting after it gives 5. The new node can then be cached at once without a
        // search.
        if (m_nPendingIndex >= 0) {
            index = m_nPendingIndex + (how == CKsRecordRow::afterPosition ? 1 : 0);
            m_CachedPosition = pos, m_nCachedIndex = index;
        } else {
            // The index of the new node is unknown, and the cached node may have shifted, so the
            // cache goes back to the head. The index is then counted, which takes a walk through
            // the list.
            m_CachedPosition = m_Records.GetHeadPosition(), m_nCachedIndex = 0;
            index = IndexOf(record);
        }
        break;
    }
    // Added before the record is attached, so any undo items that attaching causes come after this
    // one.
    if (IsUndoRecording())
        GetUndoList()->AddItem(new CKsUndoInsertRecord(this, index));
    record->AttachToList(this);
    OnInserted(record, pos, how, flags, destination);
    return pos;
}

KsPosition CKsRecordList::AddHead(CKsRecord* record, unsigned flags, CKsDataDestination* destination)
{
    return Insert(nullptr, record, CKsRecordRow::atHead, flags, destination);
}

KsPosition CKsRecordList::AddTail(CKsRecord* record, unsigned flags, CKsDataDestination* destination)
{
    return Insert(nullptr, record, CKsRecordRow::atTail, flags, destination);
}

KsPosition CKsRecordList::InsertBefore(KsPosition position, CKsRecord* record, unsigned flags,
                                       CKsDataDestination* destination)
{
    // Without a position, before means in front of everything. InsertAfter mirrors this and
    // appends.
    if (!position)
        return AddHead(record, flags, destination);
    return Insert(position, record, CKsRecordRow::beforePosition, flags, destination);
}

KsPosition CKsRecordList::InsertAfter(KsPosition position, CKsRecord* record, unsigned flags,
                                      CKsDataDestination* destination)
{
    if (!position)
        return AddTail(record, flags, destination);
    return Insert(position, record, CKsRecordRow::afterPosition, flags, destination);
}

// An index past the end appends; a negative index inserts at the head.
KsPosition CKsRecordList::InsertAtIndex(int index, CKsRecord* record, unsigned flags, CKsDataDestination* destination)
{
    KsPosition pos = FindIndex(index);
    if (!pos)
        return index < 0 ? AddHead(record, flags, destination) : AddTail(record, flags, destination);
    // Lends the known index to Insert, which would otherwise count it. It must return to -1
    // afterwards, or a later call that gives only a position would take this index for its own.
    m_nPendingIndex = index;
    KsPosition made = Insert(pos, record, CKsRecordRow::beforePosition, flags, destination);
    m_nPendingIndex = -1;
    return made;
}

KsPosition CKsRecordList::InsertAfterIndex(int index, CKsRecord* record, unsigned flags,
                                           CKsDataDestination* destination)
{
    KsPosition pos = FindIndex(index);
    // FindIndex gives null at both ends, so the sign of the index decides: -1 goes to the head,
    // and an index equal to the count or above goes to the tail.
    if (!pos)
        return index < 0 ? AddHead(record, flags, destination) : AddTail(record, flags, destination);
    // Holds the index of the neighbour, not of the new record; Insert adds the 1 for an insertion
    // after it.
    m_nPendingIndex = index;
    KsPosition made = Insert(pos, record, CKsRecordRow::afterPosition, flags, destination);
    m_nPendingIndex = -1;
    return made;
}

// A negative index puts the record at the head, one not below the count at the tail.
KsPosition CKsRecordList::InsertRecordAt(int index, CKsRecord* record, unsigned flags, CKsDataDestination* destination)
{
    // Unlike Insert, this never creates a record, so the record must not be null. It also sets the
    // owner list and calls OnAttach itself, so that the record learns whether undo is what puts it
    // in.
    KsPosition before = FindIndex(index);
    KsPosition pos;
    int how;
    // Tested before the search result, because a negative index and one past the end both give
    // null. The index is corrected to the real place, 0 or the last, since the undo item and the
    // cache need that and not the value passed in.
    if (index < 0) {
        pos = m_Records.AddHead(record);
        how = CKsRecordRow::atHead;
        index = 0;
        m_CachedPosition = pos, m_nCachedIndex = 0;
    } else if (before) {
        pos = m_Records.InsertBefore(before, record);
        how = CKsRecordRow::beforePosition;
        m_CachedPosition = pos, m_nCachedIndex = index;
    } else {
        pos = m_Records.AddTail(record);
        how = CKsRecordRow::atTail;
        index = GetCount() - 1;
        m_CachedPosition = pos, m_nCachedIndex = index;
    }
    if (IsUndoRecording())
        GetUndoList()->AddItem(new CKsUndoInsertRecord(this, index));
    record->SetOwnerList(this);
    // True only while an undo operation is running.
    record->OnAttach(g_nOperationMode == ksModeUndoing);
    OnInserted(record, pos, how, flags, destination);
    return pos;
}

void CKsRecordList::OnInserted(CKsRecord* record, KsPosition position, int how, unsigned flags,
                               CKsDataDestination* destination)
{
    // Called before the notification test, as it has its own tests and marks the document
    // modified.
    OnListChanged(record, true, flags, destination);
    if (!g_bNotifyChanges || IsDying())
        return;
    if (m_pSpreadInfos) {
        // OnListChanged or attaching the record may have moved the cache to another node. Only
        // then is the index counted again; normally the pair set by the insertion is reused.
        if (m_CachedPosition != position) {
            m_nCachedIndex = IndexOf(record);
            m_CachedPosition = position;
        }
        CKsRecordRow hint(this, position, m_nCachedIndex, how);
        // A copy, so that a handler may change the set of bindings while the loop runs.
        std::vector<CKsSpreadInfo*> bindings = *m_pSpreadInfos;
        for (CKsSpreadInfo* binding : bindings)
            binding->OnRowInserted(hint);
    }
    NotifyListChanged(m_pDocument, this, 1);
    if (m_pDocument)
        m_pDocument->SendToAllViews(KsViewMsg::refresh, 1, 0);
}

void CKsRecordList::NotifyAllFields(CKsRecord* record, KsPosition, unsigned flags, CKsDataDestination* destination)
{
    // Counted once for all fields, since IndexOf walks the list. Each declared field then gets its
    // own notification, in the order of first declaration.
    int index = IndexOf(record);
    for (std::uint16_t id : record->GetRecordInfo()->GetFieldIds())
        record->Notify(record, flags, destination, id, index, false);
}

void CKsRecordList::OnRangeChanged(int first, int count)
{
    // Silent while notifications are off or the list is going; nothing is queued for later.
    if (!g_bNotifyChanges || IsDying())
        return;
    if (m_pSpreadInfos) {
        CKsRecordRange hint(this, first, count);
        std::vector<CKsSpreadInfo*> bindings = *m_pSpreadInfos;
        for (CKsSpreadInfo* binding : bindings)
            binding->OnRangeChanged(hint);
    }
    NotifyListChanged(m_pDocument, this, 0);
    if (m_pDocument)
        m_pDocument->SendToAllViews(KsViewMsg::refresh, 1, 0);
}

// A removal is reported as a change of the range where the records were. The numbers refer to the
// list before the removal, so the range may reach past the present end.
void CKsRecordList::OnRemoved(int first, int count, unsigned, CKsDataDestination*)
{
    OnRangeChanged(first, count);
}

// A list that is being torn down is not a change of the document.
void CKsRecordList::OnListChanged(CKsRecord* record, bool, unsigned, CKsDataDestination*)
{
    // Without a document there is nothing to mark. The direction of the change is not used: adding
    // and removing a record count alike.
    if (!g_bNotifyChanges || IsDying() || !m_pDocument)
        return;
    m_pDocument->SetModifiedFlag(true);
    // Only a record with input fields can affect a calculation, and a class may opt out with
    // infoKeepsCalcState. The record is read here, so callers must pass one that still exists.
    if (record->GetInputFieldCount() > 0 && !(record->GetInfoFlags() & CKsRecord::infoKeepsCalcState))
        m_pDocument->KeepCalcState(static_cast<int>(record->GetFieldStateMask(-1)));
}

// Removal -----------------------------------------------------------------------------------------

void CKsRecordList::UpdateCacheAfterRemoval(KsPosition removed, int index)
{
    if (m_Records.IsEmpty()) {
        m_CachedPosition = nullptr, m_nCachedIndex = 0;
    } else if (removed == m_CachedPosition) {
        m_CachedPosition = m_Records.GetHeadPosition(), m_nCachedIndex = 0;
    } else if (index < m_nCachedIndex) {
        --m_nCachedIndex;
    }
}

void CKsRecordList::RemoveRecordAt(KsPosition position, int index, unsigned flags, CKsDataDestination* destination)
{
    // The one place where a record leaves the list, for single, range and full removal alike. It
    // does not call OnRemoved; the callers do that once for the whole operation.
    CKsRecord* record = GetAt(position);
    // A negative index means the caller does not know it. It is needed for the question to the
    // record, for the undo item and for the cache.
    if (index < 0)
        index = IndexOf(record);
    // A list that goes takes every record with it, whether it would leave or not.
    if (!IsDying() && !record->CanRemoveFromList(index, flags, destination))
        return;
    // Comes before the record is detached and perhaps deleted, because the record's fields and
    // flags are read.
    OnListChanged(record, false, flags, destination);
    bool kept = false;
    // Decides who holds the record from here on: true means the undo item keeps it for a later
    // undo, false that nobody does and it must be deleted below.
    if (IsUndoRecording())
        kept = GetUndoList()->AddItem(new CKsUndoRemoveRecord(this, record, index));
    record->Detach();
    record->SetOwnerList(nullptr);
    // Unlinked before it is deleted, so nothing its destructor triggers finds it in the list.
    m_Records.RemoveAt(position);
    UpdateCacheAfterRemoval(position, index);
    if (kept) {
        // The record lives on outside the list, so its change views and the references pointing
        // back at it are cleared. Otherwise they would still lead to a record the user has
        // removed.
        record->RemoveAllChangeViews(true);
        record->ClearBackReferences();
    } else {
        delete record;
    }
}

void CKsRecordList::RemoveAt(KsPosition position, unsigned flags, CKsDataDestination* destination)
{
    // Found before the removal, since the position is no longer valid once the node is gone.
    int index = m_nPendingIndex >= 0 ? m_nPendingIndex : IndexOf(GetAt(position));
    RemoveRecordAt(position, index, flags, destination);
    OnRemoved(index, 1, flags, destination);
}

// A record that refuses to leave stays; every other record goes.
void CKsRecordList::RemoveAll(unsigned flags, CKsDataDestination* destination)
{
    int count = GetCount();
    int index = 0;
    for (KsPosition pos = m_Records.GetHeadPosition(); pos;) {
        // Read before the removal, which takes the node away.
        KsPosition next = pos->next;
        int before = GetCount();
        RemoveRecordAt(pos, index, flags, destination);
        // An unchanged count means that the record refused to leave. With three records of which
        // the first refuses, the indexes passed are 0, 1 and 1: the later ones stand behind the
        // one that stayed.
        if (GetCount() == before)
            ++index;
        pos = next;
    }
    OnRemoved(0, count, flags, destination);
}

void CKsRecordList::RemoveRange(KsPosition position, int count, unsigned flags, CKsDataDestination* destination)
{
    // One record takes the simpler path, which does its own notification.
    if (count == 1) {
        RemoveAt(position, flags, destination);
        return;
    }
    if (position == m_Records.GetHeadPosition()) {
        // A count covering the whole list needs no walk by range, and a count that is too large is
        // accepted.
        if (count >= GetCount()) {
            RemoveAll(flags, destination);
            return;
        }
        for (int i = 0; i < count && !m_Records.IsEmpty(); ++i)
            RemoveRecordAt(m_Records.GetHeadPosition(), 0, flags, destination);
        OnRemoved(0, count, flags, destination);
        return;
    }
    // Found once: every record of the range leaves from the same index, and looking each one up
    // would make removing a range quadratic.
    const int first = m_nPendingIndex >= 0 ? m_nPendingIndex : IndexOf(GetAt(position));
    const int index = first;
    for (int i = 0; i < count && position; ++i) {
        // Saved first, since the node is gone after the call. The loop also stops at the end of
        // the list when count reaches beyond it.
        KsPosition next = position->next;
        RemoveRecordAt(position, index, flags, destination);
        position = next;
    }
    if (m_pSpreadInfos)
        OnRemoved(first, count, flags, destination);
}

void CKsRecordList::RemoveAtIndex(int index, unsigned flags, CKsDataDestination* destination)
{
    KsPosition pos = FindIndex(index);
    // An index outside the list removes nothing and notifies nobody.
    if (!pos)
        return;
    // Spares RemoveAt a walk from the head. It has to be reset afterwards, for the same reason as
    // in InsertAtIndex.
    m_nPendingIndex = index;
    RemoveAt(pos, flags, destination);
    m_nPendingIndex = -1;
}

void CKsRecordList::RemoveRangeAt(int index, int count, unsigned flags, CKsDataDestination* destination)
{
    KsPosition pos = FindIndex(index);
    // A count of zero or less is refused here, before RemoveRange, which would otherwise still
    // send a notification.
    if (!pos || count <= 0)
        return;
    m_nPendingIndex = index;
    RemoveRange(pos, count, flags, destination);
    m_nPendingIndex = -1;
}

// Replacement -------------------------------------------------------------------------------------

bool CKsRecordList::ReplaceRecord(CKsRecord* oldRecord, CKsRecord* newRecord, int typeValue, int oldTypeValue,
                                  int fieldId)
{
    // The old record must be in this list and the new one must exist; otherwise nothing is
    // touched. The result tells whether the undo list took the item that names the old record. The
    // old record is not deleted here in either case, and false also covers a replacement that did
    // not take place.
    KsPosition pos = m_Records.Find(oldRecord);
    if (!pos || !newRecord)
        return false;
    // Both records carry the flag for the length of the exchange, and it is cleared again before
    // the fields are notified.
    oldRecord->SetSourceFlag(flagReplacing, true);
    newRecord->SetSourceFlag(flagReplacing, true);
    // The node is reused, so the position, the index and the cached pair all remain right.
    KsPtrList<CKsRecord>::SetAt(pos, newRecord);

    bool kept = false;
    if (IsUndoRecording())
        kept = GetUndoList()->AddItem(
            new CKsUndoReplaceRecord(this, oldRecord, newRecord, typeValue, oldTypeValue, fieldId));
    newRecord->AttachToList(this);
    ReplaceMainSource(m_pDocument, oldRecord, newRecord, typeValue);

    unsigned notifyFlags = 0;
    // An undo with a document only marks its notifications as such; otherwise the new record takes
    // over the references that pointed at the old one and is told whom it replaces.
    if (g_nOperationMode == ksModeUndoing && m_pDocument) {
        notifyFlags = KsChange::undoRedo;
    } else {
        newRecord->TakeBackReferences(oldRecord);
        newRecord->OnReplaced(oldRecord);
    }
    // The views move to the new record before the old one is cut off from its list, bindings,
    // watches and child lists.
    oldRecord->MoveChangeViews(newRecord);
    oldRecord->SetOwnerList(nullptr);
    oldRecord->DisconnectSpreadInfos();
    oldRecord->RemoveAllFieldWatches();
    oldRecord->ReleaseChildLists();
    oldRecord->SetSourceFlag(flagReplacing, false);
    newRecord->SetSourceFlag(flagReplacing, false);
    // Comes last, when the new record is fully in place, so listeners that read its fields see the
    // finished state.
    NotifyAllFields(newRecord, pos, notifyFlags, nullptr);
    return kept;
}

// Index access and search -------------------------------------------------------------------------

int CKsRecordList::IndexOf(const CKsRecord* record) const
{
    // Counts from the head without using the cache, so the cost grows with the list; loops should
    // carry an index along instead.
    int index = 0;
    for (KsPosition pos = m_Records.GetHeadPosition(); pos; pos = pos->next, ++index)
        if (pos->data == record)
            return index;
    return -1;
}

int CKsRecordList::GetIndexOfPosition(KsPosition position) const
{
    // Compares nodes, not records, and gives -1 for a position that is not in this list.
    int index = 0;
    for (KsPosition pos = m_Records.GetHeadPosition(); pos; pos = pos->next, ++index)
        if (pos == position)
            return index;
    return -1;
}

// Walks from the nearest of the cached position, the head and the tail; caches what it found.
// A negative index or one past the end finds nothing.
KsPosition CKsRecordList::FindIndex(int index)
{
    int count = GetCount();
    if (index < 0 || index >= count)
        return nullptr;
    // An empty cache is filled with the head first, so the comparisons below have a valid starting
    // point.
    if (!m_CachedPosition)
        m_CachedPosition = m_Records.GetHeadPosition(), m_nCachedIndex = 0;
    if (index == m_nCachedIndex)
        return m_CachedPosition;
    KsPosition pos;
    if (index > m_nCachedIndex) {
        // With 100 records and index 10 cached, index 95 is 85 steps from the cache but 4 from the
        // tail, so the walk starts at the tail.
        int fromCache = index - m_nCachedIndex, fromTail = count - 1 - index;
        if (fromCache < fromTail) {
            pos = m_CachedPosition;
            for (int i = 0; i < fromCache; ++i)
                pos = pos->next;
        } else {
            pos = m_Records.GetTailPosition();
            for (int i = 0; i < fromTail; ++i)
                pos = pos->prev;
        }
    } else {
        // From the same cache, index 3 is 7 steps back but only 3 from the head, so the head is
        // used; index 8 is 2 steps back and starts from the cache.
        int fromCache = m_nCachedIndex - index;
        if (fromCache < index) {
            pos = m_CachedPosition;
            for (int i = 0; i < fromCache; ++i)
                pos = pos->prev;
        } else {
            pos = m_Records.GetHeadPosition();
            for (int i = 0; i < index; ++i)
                pos = pos->next;
        }
    }
    m_CachedPosition = pos, m_nCachedIndex = index;
    return pos;
}

KsPosition CKsRecordList::FindByInt(int fieldId, int value, KsPosition start)
{
    // The search begins after start, so passing the last hit finds the next one. A null start
    // includes the head.
    for (KsPosition pos = start ? start->next : m_Records.GetHeadPosition(); pos; pos = pos->next)
        if (GetAt(pos)->GetFieldInt(fieldId) == value)
            return pos;
    return nullptr;
}

KsPosition CKsRecordList::FindByText(int fieldId, const std::string& text, KsPosition start, bool caseSensitive)
{
    // The wanted text is folded once, the field texts one by one. The whole text must match, not
    // just a part of it.
    const std::string wanted = caseSensitive ? text : FoldCase(text);
    for (KsPosition pos = start ? start->next : m_Records.GetHeadPosition(); pos; pos = pos->next) {
        std::string value = GetAt(pos)->GetFieldString(fieldId);
        if ((caseSensitive ? value : FoldCase(value)) == wanted)
            return pos;
    }
    return nullptr;
}

KsPosition CKsRecordList::FindByRecordField(int fieldId, CKsRecord* record, KsPosition start)
{
    // Compares pointers; a null record finds the records whose reference is empty.
    for (KsPosition pos = start ? start->next : m_Records.GetHeadPosition(); pos; pos = pos->next)
        if (GetAt(pos)->GetFieldRecord(fieldId) == record)
            return pos;
    return nullptr;
}

CKsRecord* CKsRecordList::FindNextByInt(int fieldId, int value, KsPosition& position)
{
    // Meant for a loop that starts with a null position: each hit moves it on. On a miss the
    // position stays at the last hit, so the loop must end on the null result and not on the
    // position.
    KsPosition hit = FindByInt(fieldId, value, position);
    if (!hit)
        return nullptr;
    position = hit;
    return GetAt(hit);
}

CKsRecord* CKsRecordList::FindNextByText(int fieldId, const std::string& text, KsPosition& position, bool caseSensitive)
{
    KsPosition hit = FindByText(fieldId, text, position, caseSensitive);
    if (!hit)
        return nullptr;
    position = hit;
    return GetAt(hit);
}

CKsRecord* CKsRecordList::FindNextByRecordField(int fieldId, CKsRecord* record, KsPosition& position)
{
    KsPosition hit = FindByRecordField(fieldId, record, position);
    if (!hit)
        return nullptr;
    position = hit;
    return GetAt(hit);
}

// Sorting -----------------------------------------------------------------------------------------

int CKsRecordList::CompareRecords(CKsRecord* a, CKsRecord* b, int fieldId)
{
    // Reduces a difference of any numeric type to -1, 0 or 1. The type is taken from a alone, so
    // both records must declare the field with the same type.
    auto sign = [](auto d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); };
    switch (a->GetFieldType(fieldId)) {
    case ksTypeByte:
        return sign(int(a->GetFieldByte(fieldId)) - int(b->GetFieldByte(fieldId)));
    case ksTypeBool:
    case ksTypeInt:
    case ksTypeLong:
        // Widened to 64 bits, because 2147483647 minus -1 does not fit in 32 and would come out
        // with the wrong sign.
        return sign(std::int64_t(a->GetFieldInt(fieldId)) - std::int64_t(b->GetFieldInt(fieldId)));
    case ksTypeFloat:
        return sign(double(a->GetFieldFloat(fieldId)) - double(b->GetFieldFloat(fieldId)));
    case ksTypeDouble:
        return sign(a->GetFieldDouble(fieldId) - b->GetFieldDouble(fieldId));
    case ksTypeText:
        // Compares bytes, so capitals sort before small letters and letters outside ASCII come
        // after all of ASCII.
        return sign(std::strcmp(a->GetFieldString(fieldId).c_str(), b->GetFieldString(fieldId).c_str()));
    case ksTypeTime: {
        KsTime ta, tb;
        a->GetFieldTime(ta, fieldId);
        b->GetFieldTime(tb, fieldId);
        return sign(ta.seconds - tb.seconds);
    }
    case ksTypeRecord: {
        CKsRecord* ra = a->GetFieldRecord(fieldId);
        CKsRecord* rb = b->GetFieldRecord(fieldId);
        if (ra == rb)
            return 0;
        // An empty reference sorts before every set one. Two set references are ordered by the
        // index of their targets, not by their content.
        if (!ra)
            return -1;
        if (!rb)
            return 1;
        return sign(ra->GetIndex() - rb->GetIndex());
    }
    default:
        // Other types compare as equal, so sorting by such a field leaves the order alone.
        return 0;
    }
}

// Each record goes in front of the first one already taken that sorts after it, else at the
// end: equal records keep their order.
void CKsRecordList::SortRun(int fieldId, bool ascending, KsPosition first, int count)
{
    if (count < 2 || !first)
        return;
    std::vector<CKsRecord*> scratch;
    // The order is built in a separate vector by insertion. Ascending, 3, 1, 2 grows as 3, then 1
    // 3, then 1 2 3. The work grows with the square of the run length when records land late in
    // the run.
    scratch.reserve(count);
    KsPosition pos = first;
    for (int i = 0; i < count && pos; ++i, pos = pos->next) {
        CKsRecord* record = GetAt(pos);
        auto at = scratch.begin();
        for (; at != scratch.end(); ++at) {
            // Only a strict difference stops the search, in both directions, so a record equal to
            // earlier ones lands behind them. SortByFields needs this as well.
            int c = CompareRecords(*at, record, fieldId);
            if (ascending ? c > 0 : c < 0)
                break;
        }
        scratch.insert(at, record);
    }
    // Written back only when the whole run is ordered, so the comparisons see the old order
    // throughout. The nodes stay where they are, and the cached position keeps its index.
    pos = first;
    for (CKsRecord* record : scratch) {
        KsPtrList<CKsRecord>::SetAt(pos, record);
        pos = pos->next;
    }
}

void CKsRecordList::Sort(int fieldId, bool ascending)
{
    SortRun(fieldId, ascending, m_Records.GetHeadPosition(), GetCount());
    NotifySorted();
}

void CKsRecordList::SortByFields(const std::vector<int>& fieldIds, const std::vector<int>& ascending)
{
    // Each key needs its own direction; with too few of them nothing is sorted and nobody is
    // notified.
    if (fieldIds.empty() || ascending.size() < fieldIds.size())
        return;
    // The first key orders the whole list; each later key only reorders inside groups that are
    // equal on all the keys before it.
    SortRun(fieldIds[0], ascending[0] != 0, m_Records.GetHeadPosition(), GetCount());
    for (std::size_t k = 1; k < fieldIds.size(); ++k) {
        // Sort every run of records equal on the keys before k by key k.
        KsPosition runStart = m_Records.GetHeadPosition();
        while (runStart) {
            // With first keys A, A, B the runs have lengths 2 and 1. A run of one record is left
            // alone by SortRun.
            int length = 1;
            KsPosition pos = runStart->next;
            for (; pos; pos = pos->next, ++length) {
                bool equal = true;
                // Comparing with the first record of the run is enough, since the earlier passes
                // have placed equal records side by side.
                for (std::size_t j = 0; j < k && equal; ++j)
                    equal = CompareRecords(GetAt(runStart), GetAt(pos), fieldIds[j]) == 0;
                if (!equal)
                    break;
            }
            SortRun(fieldIds[k], ascending[k] != 0, runStart, length);
            // Sorting moves records and not nodes, so pos still marks the start of the next run.
            runStart = pos;
        }
    }
    NotifySorted();
}

void CKsRecordList::NotifySorted()
{
    if (!m_pSpreadInfos)
        return;
    // Copied for the same reason as in SelectRange: a handler may change the set of bindings.
    std::vector<CKsSpreadInfo*> bindings = *m_pSpreadInfos;
    for (CKsSpreadInfo* binding : bindings)
        binding->OnOrderChanged(this);
}

bool CKsRecordList::IsNameUnique(CKsRecord* record, int fieldId, const std::string& text)
{
    for (KsPosition pos = m_Records.GetHeadPosition(); pos; pos = pos->next) {
        CKsRecord* other = GetAt(pos);
        // The record itself is skipped, so keeping its present name is allowed. The comparison is
        // exact: "Pump" and "pump" count as different names.
        if (other != record && other->GetFieldString(fieldId) == text) {
            // The user is told here, so a caller that gets false need not show a message of its
            // own. The search stops at the first clash, so there is only one message.
            KsMessageBox(KsStringTable::Load(idNameInUse), KsMb::ok);
            return false;
        }
    }
    return true;
}
