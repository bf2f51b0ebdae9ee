/*
 * Connects numbered columns to fields of records, with a main source supplying the rows and
 * optional sub sources supplying the records that columns point into. Cell reads, writes,
 * formatting and archiving turn a column and a row into a record and a field number, mostly
 * through GetCellRecord, and leave the value itself to the record. Changes run the other way: a
 * changed cell comes in through Notify and OnCellChanged, which picks the destination to tell.
 * Sources are held as plain pointers, so a change of source or column has to keep the watches and
 * the process-wide list of bindings in step. Block transfer depends on writer and reader walking
 * the columns in the same order and settling on the same type for a cell.
 */
#include "KsSpreadInfo.h"

#include "KsArchive.h"
#include "KsColInfo.h"
#include "KsDataSource.h"
#include "KsDocument.h"
#include "KsExceptions.h"
#include "KsRecord.h"
#include "KsRecordList.h"
#include "KsStringTable.h"
#include "KsUserInterface.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <memory>

KS_IMPLEMENT_DYNAMIC(CKsSpreadInfo, KsObject)

namespace {
// The column map's groups: (id / 16) mod 17.
int bucketOf(int column)
{
    // The cast to unsigned keeps the group between 0 and 16 for a negative id too. Id 40 gives 40
    // >> 4 = 2, group 2; id 272 gives 17, which wraps to group 0 beside ids 0 to 15.
    return static_cast<int>((static_cast<unsigned>(column) >> 4) % 17u);
}

// Built on first use, so a binding constructed during static initialisation finds the list ready.
// The pointers are not owned: the constructor adds an entry and the destructor takes it out.
std::vector<CKsSpreadInfo*>& bindings()
{
    static std::vector<CKsSpreadInfo*> all;
    return all;
}

// Numbers start at 1 and are not reused, unlike addresses. The counter is advanced without a lock,
// so bindings have to be created by one thread at a time.
std::uint64_t nextSerial()
{
    static std::uint64_t serial = 0;
    return ++serial;
}

// A copy of the process-wide list with each binding's serial, so that a walk can tell a binding
// deleted by an earlier callee (or a new one at its address) from the one it copied.
std::vector<std::pair<CKsSpreadInfo*, std::uint64_t>> snapshot()
{
    std::vector<std::pair<CKsSpreadInfo*, std::uint64_t>> copy;
    // A callee may create or delete bindings, which would invalidate iterators over the live
    // vector; the copy stays walkable.
    for (CKsSpreadInfo* b : bindings())
        copy.emplace_back(b, b->GetSerial());
    return copy;
}
}

void KsShowPasteReadError()
{
    KsMessageBox("Dette gikk til @&* @@£$!", KsMb::ok);
}

namespace {
// The innermost open scope, or null while none is open.
KsDeliveryScope* g_pDelivery = nullptr;
}

// Scopes form a stack through m_pOuter. They must end in the reverse order of their creation, as
// local variables do, or the destructor would restore the wrong scope.
KsDeliveryScope::KsDeliveryScope() : m_pOuter(g_pDelivery)
{
    g_pDelivery = this;
}

KsDeliveryScope::~KsDeliveryScope()
{
    g_pDelivery = m_pOuter;
}

// Asking also records the destination as told, so a second call in the same scope answers false.
// Only the innermost scope's list is searched: a nested scope tells a destination again. With no
// scope open the answer is true each time.
bool KsDeliveryScope::FirstTime(const CKsDataDestination* destination)
{
    if (!g_pDelivery)
        return true;
    auto& told = g_pDelivery->m_told;
    if (std::find(told.begin(), told.end(), destination) != told.end())
        return false;
    told.push_back(destination);
    return true;
}

// Adds the column number to the change, so that one binding can serve many columns and still know
// which one was hit.
void CKsSpreadInfoCol::Notify(const CKsDataCell& cell, CKsDataDestination* skip)
{
    m_pSpreadInfo->OnCellChanged(cell, m_nColumn, skip);
}

CKsSpreadInfo::CKsSpreadInfo() : m_nSerial(nextSerial())
{
    bindings().push_back(this);
}

// Leaves the process-wide list before calling the sources, so IsAlive already answers false for
// this binding in whatever those calls set off.
CKsSpreadInfo::~CKsSpreadInfo()
{
    auto& all = bindings();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    if (m_pMainSource)
        m_pMainSource->RemoveSpreadInfoWatches(this);
    for (const Column& c : m_columns)
        if (c.subSource && c.subSource != m_pMainSource)
            c.subSource->RemoveSpreadInfoWatches(this);
}

// The pointer is compared and not followed until it is found in the list, so a pointer to a
// deleted binding may be passed. If the binding with serial 7 was deleted and one with serial 9
// now sits at its address, asking for 7 answers false.
bool CKsSpreadInfo::IsAlive(const CKsSpreadInfo* binding, std::uint64_t serial)
{
    for (CKsSpreadInfo* b : bindings())
        if (b == binding)
            return b->m_nSerial == serial;
    return false;
}

// This is the live list, not a copy: a caller walking it must not create or delete bindings on the
// way.
const std::vector<CKsSpreadInfo*>& CKsSpreadInfo::AllBindings()
{
    return bindings();
}

// Null matches a column that has no sub source, so callers rule out null before they ask about a
// real source.
bool CKsSpreadInfo::ShowsInColumn(CKsDataSource* source) const
{
    for (const Column& c : m_columns)
        if (c.subSource == source)
            return true;
    return false;
}

void CKsSpreadInfo::Watch(CKsDataSource* source)
{
    if (source)
        source->AddSpreadInfo(this);
}

// Looks at the present state of the binding, so call it after the pointer to the source has been
// replaced or its column erased. Called earlier, it would find the source still in use and leave
// the watches on.
void CKsSpreadInfo::Unwatch(CKsDataSource* source)
{
    if (!source || source == m_pMainSource || ShowsInColumn(source))
        return;
    source->RemoveSpreadInfoWatches(this);
}

void CKsSpreadInfo::SetMainSource(CKsDataSource* source)
{
    if (source == m_pMainSource)
        return;
    CKsDataSource* old = m_pMainSource;
    // Moving the watches also takes the binding off the old source's list and onto the new one's.
    if (old)
        old->MoveSpreadInfoWatches(this, source);
    m_pMainSource = source;
    // Without an old source nothing was moved: the new one must still know the binding, or its
    // going away would leave the binding pointing at it.
    Watch(source);
    // A column may still show the old source.
    if (old && ShowsInColumn(old))
        Watch(old);
}

CTovDocument* CKsSpreadInfo::GetDocument() const
{
    // The owner's document wins. An owner that is not a data source, or has no document, falls
    // through to the main source.
    if (auto* owner = dynamic_cast<CKsDataSource*>(m_pOwner))
        if (CTovDocument* document = owner->GetDocument())
            return document;
    return m_pMainSource ? m_pMainSource->GetDocument() : nullptr;
}

void CKsSpreadInfo::OnCellChanged(const CKsDataCell& cell, int column, CKsDataDestination* skip)
{
    // A single-record binding shows one record per column: another one of the same field is not
    // its concern.
    if (m_pMainSource && m_pMainSource->IsRecord()) {
        // A column that resolves to no record at present lets the change through.
        CKsRecord* shown = GetRecordAt(column, 0);
        if (shown && shown != cell.GetRecord())
            return;
    }
    const Column* c = Find(column);
    // A column's own destination takes the place of the binding's; the two are not both told.
    CKsDataDestination* to = c && c->destination ? c->destination.get() : m_pDestination;
    if (!to)
        return;
    // The change came from that window (or tree item): it has shown it already.
    if (skip && (to == skip || to->GetTarget() == skip->GetTarget()))
        return;
    // Asked last because asking marks the destination as told. Placed before the skip test, it
    // would mark a destination that then heard nothing.
    if (!KsDeliveryScope::FirstTime(to))
        return;
    to->OnCellChanged(cell);
}

// The source must still accept calls here, since its watches are removed through it. The binding's
// own pointers are cleared first, so a destination or window that looks at the binding while being
// told no longer finds the source. A column that showed it stays in place with a null sub source.
void CKsSpreadInfo::OnSourceGone(CKsDataSource* source)
{
    for (Column& c : m_columns)
        if (c.subSource == source)
            c.subSource = nullptr;
    if (source == m_pMainSource)
        m_pMainSource = nullptr;
    source->RemoveSpreadInfoWatches(this);
    if (m_pDestination)
        m_pDestination->OnSourceGone(source);
    OnSourceDisconnected(source);
}

void CKsSpreadInfo::OnSourceDisconnected(CKsDataSource* source)
{
    if (!m_pOwnerWindow)
        return;
    // Lives on the stack for the length of the call, so the window must not keep the pointer it
    // gets in the message.
    CKsDisconnectSourceData data{this, source};
    m_pOwnerWindow->OnViewMessage(KsViewMsg::sourceDisconnected, 0, reinterpret_cast<std::intptr_t>(&data));
}

// This and the three row, range and selection forwards below go to the binding's own destination;
// destinations connected to single columns are not told.
void CKsSpreadInfo::OnOrderChanged(CKsRecordList* list)
{
    if (m_pDestination)
        m_pDestination->OnOrderChanged(list);
}

void CKsSpreadInfo::OnRowInserted(const CKsRecordRow& hint)
{
    if (m_pDestination)
        m_pDestination->OnRowInserted(hint);
}

void CKsSpreadInfo::OnRangeChanged(const CKsRecordRange& hint)
{
    if (m_pDestination)
        m_pDestination->OnRangeChanged(hint);
}

void CKsSpreadInfo::OnSelectRange(const CKsSelectRange& hint)
{
    if (m_pDestination)
        m_pDestination->OnSelectRange(hint);
}

// Nothing to do here. NotifyListChanged calls it for live bindings whose main source is the list
// and whose document matches.
void CKsSpreadInfo::OnListChanged(CKsRecordList*, int) {}

void CKsSpreadInfo::OnMainSourceReplaced(CKsRecord* newRecord, CKsRecordList* list)
{
    if (m_pOwnerWindow) {
        CKsReplaceMainSourceData data{this, newRecord, list};
        // Copied to a local because the member cannot be read once the binding is deleted. IsAlive
        // needs no living object, so it can still be asked after the message.
        const std::uint64_t serial = m_nSerial;
        const std::intptr_t handled =
            m_pOwnerWindow->OnViewMessage(KsViewMsg::replaceMainSource, 0, reinterpret_cast<std::intptr_t>(&data));
        // The window may have deleted this binding while it rebuilt its own.
        if (handled || !IsAlive(this, serial))
            return;
    }
    ReplaceMainSource(newRecord, list);
}

// The fallback when no window handled the replacement: follow the new record and leave the columns
// as they are.
void CKsSpreadInfo::ReplaceMainSource(CKsRecord* newRecord, CKsRecordList*)
{
    SetMainSource(newRecord);
}

bool CKsSpreadInfo::CanAddRow(int row)
{
    return m_pMainSource && m_pMainSource->CanAdd(row);
}

bool CKsSpreadInfo::CanRemoveRow(int row)
{
    return m_pMainSource && m_pMainSource->CanRemove(row);
}

// The record's own index is the only row tried, and the cell there must really show that record. A
// record with index 3 gives 3 if the column shows it in row 3, otherwise -1, even if another row
// shows it.
int CKsSpreadInfo::GetRowOfRecord(CKsRecord* record, int column)
{
    if (!record)
        return -1;
    const int index = record->GetIndex();
    return GetRecordAt(column, index) == record ? index : -1;
}

int CKsSpreadInfo::IsCellDisabled(int, int)
{
    return 0;
}

// With 5 rows, row 2 goes to InsertAt and row 5 or above goes to Add. The first argument is not
// read. The result 1 says that a main source was there, not that it took a record; AppendRows
// compares counts to learn that.
int CKsSpreadInfo::InsertRows(int, int row, unsigned flags, CKsDataDestination* origin)
{
    if (!m_pMainSource)
        return 0;
    if (row < m_pMainSource->GetCount())
        m_pMainSource->InsertAt(row, true, flags, origin);
    else
        m_pMainSource->Add(true, flags, origin);
    return 1;
}

void CKsSpreadInfo::NotifyRefresh(std::intptr_t argument)
{
    if (m_pDestination)
        m_pDestination->OnRefresh(argument);
}

bool CKsSpreadInfo::SelectRows(int first, int count, bool add, bool firstBlock, bool lastBlock)
{
    if (!m_pMainSource)
        return false;
    m_pMainSource->SelectRange(first, count, add, firstBlock, lastBlock, this);
    return true;
}

void NotifyListChanged(CTovDocument* document, CKsRecordList* list, int flag)
{
    // IsAlive has to come first in the condition, as the tests after it follow the pointer. It is
    // asked afresh for each binding because the previous OnListChanged may have deleted some.
    for (auto [binding, serial] : snapshot())
        if (CKsSpreadInfo::IsAlive(binding, serial) && binding->GetMainSource() == list &&
            binding->GetDocument() == document)
            binding->OnListChanged(list, flag);
}

// Both records must stay alive through the whole walk: SetMainSource calls the old one to move the
// watches and the new one to register the binding.
void ReplaceMainSource(CTovDocument* document, CKsRecord* oldRecord, CKsRecord* newRecord, int)
{
    const bool sameClass = oldRecord->GetRuntimeClass() == newRecord->GetRuntimeClass();
    CKsRecordList* list = oldRecord->GetOwnerList();
    for (auto [binding, serial] : snapshot()) {
        // Only a binding that shows fields follows the record. One without columns keeps the
        // old record and its watch on it, so it hears the record go (32805) rather than holding
        // a pointer to it.
        if (!CKsSpreadInfo::IsAlive(binding, serial) || binding->GetMainSource() != oldRecord ||
            binding->GetColumnCount() == 0 || binding->GetDocument() != document)
            continue;
        // With the same class the columns' field numbers still fit, so swapping the pointer is
        // enough. With another class the owner window gets the chance to rebuild its binding.
        if (sameClass)
            binding->SetMainSource(newRecord);
        else
            binding->OnMainSourceReplaced(newRecord, list);
    }
}

// The pointer leads into m_columns, so it is good only until a column is added or removed.
CKsSpreadInfo::Column* CKsSpreadInfo::Find(int column)
{
    for (Column& c : m_columns)
        if (c.id == column)
            return &c;
    return nullptr;
}

const CKsSpreadInfo::Column* CKsSpreadInfo::Find(int column) const
{
    for (const Column& c : m_columns)
        if (c.id == column)
            return &c;
    return nullptr;
}

// Setting an existing id again keeps its destination and its place in the column order. No field
// watches are put on here; that is left to WatchColumn.
void CKsSpreadInfo::SetColumn(int column, int rowField, int targetField, CKsDataSource* subSource)
{
    Column* c = Find(column);
    if (!c) {
        Column added;
        added.id = column;
        // Records the order of adding, which GetColumnOrder needs and which removing columns does
        // not renumber.
        added.added = m_nextAdded++;
        m_columns.push_back(std::move(added));
        c = &m_columns.back();
    }
    CKsDataSource* old = c->subSource;
    c->rowField = rowField;
    c->targetField = targetField;
    c->subSource = subSource;
    // The column already holds the new source at this point, so Unwatch can judge the old one
    // rightly. If two columns show list L and one is moved to M, L stays watched for the other.
    Watch(subSource);
    if (old != subSource)
        Unwatch(old);
}

void CKsSpreadInfo::SetDerivedColumn(int column, int fieldId, CKsDataSource* fixedSource)
{
    // Row field -1 means that no reference in the row is followed. A fixed source that is a record
    // then serves all rows; with null or a list, GetCellRecord asks GetSubRecord.
    SetColumn(column, -1, fieldId, fixedSource);
}

void CKsSpreadInfo::RemoveColumn(int column)
{
    auto it = std::find_if(m_columns.begin(), m_columns.end(), [column](const Column& c) { return c.id == column; });
    if (it == m_columns.end())
        return;
    // The order matters: field watches are dropped while the column still names its sources, then
    // it is erased, and only then can Unwatch see whether another column needs the old source.
    UnwatchColumn(*it);
    CKsDataSource* old = it->subSource;
    // The column's destination goes with it.
    m_columns.erase(it);
    Unwatch(old);
}

void CKsSpreadInfo::RemoveAllColumns()
{
    // Taking the last column moves no others, and its id is sure to be found, so each turn
    // shortens the vector and the loop ends.
    while (!m_columns.empty())
        RemoveColumn(m_columns.back().id);
}

// The column must have been set before. For an unknown id the destination passed in is destroyed
// on return.
void CKsSpreadInfo::ConnectColumn(int column, std::unique_ptr<CKsDataDestination> destination)
{
    Column* c = Find(column);
    if (!c)
        return;
    c->destination = std::move(destination);
    WatchColumn(column);
}

CKsDataDestination* CKsSpreadInfo::GetColumnDestination(int column) const
{
    const Column* c = Find(column);
    return c ? c->destination.get() : nullptr;
}

void CKsSpreadInfo::WatchColumn(int column)
{
    Column* c = Find(column);
    if (!c)
        return;
    // A target field below 0 means a field of the row record itself. Row field 5 with target -1
    // watches field 5 on the main source; row field 5 with target 2 on list L watches 2 on L and,
    // below, 5 on the main source.
    CKsDataSource* own = c->targetField < 0 ? m_pMainSource : c->subSource;
    const int field = c->targetField < 0 ? c->rowField : c->targetField;
    if (own && field >= 0)
        own->AddFieldWatchOnce(field, this, column);
    // A pointer column also changes when the row's reference does.
    if (own != m_pMainSource && m_pMainSource && c->rowField >= 0)
        m_pMainSource->AddFieldWatchOnce(c->rowField, this, column);
    // Set even if there was no source to watch, so the next UnwatchColumn of another column tries
    // this one again.
    c->watching = true;
}

void CKsSpreadInfo::UnwatchColumn(Column& c)
{
    if (!c.watching)
        return;
    // Cleared before anything is dropped, or the loop below would put this column's watches
    // straight back.
    c.watching = false;
    // A source's watches of a field are dropped per binding: the other columns of this binding on
    // the same field keep theirs by watching again.
    auto drop = [this](CKsDataSource* source, int field) {
        if (!source || field < 0)
            return;
        source->RemoveFieldWatch(field, this);
        // Watching columns are renewed whatever field they use, including those that lost nothing.
        // This relies on AddFieldWatchOnce not adding a second watch for the same column.
        for (Column& other : m_columns)
            if (other.watching) {
                const int id = other.id;
                other.watching = false;
                WatchColumn(id);
            }
        // Still a source of the binding: it must keep knowing the binding.
        if (source == m_pMainSource || ShowsInColumn(source))
            Watch(source);
    };
    // Mirrors the choice of sources and fields in WatchColumn; change the two together, or watches
    // are left behind.
    if (c.targetField < 0) {
        drop(m_pMainSource, c.rowField);
    } else {
        drop(c.subSource, c.targetField);
        if (c.subSource != m_pMainSource)
            drop(m_pMainSource, c.rowField);
    }
}

void CKsSpreadInfo::Disconnect()
{
    // Cleared first, so the binding's destination hears nothing while the sources are taken off.
    m_pDestination = nullptr;
    if (m_pMainSource)
        m_pMainSource->RemoveSpreadInfoWatches(this);
    // Null before the columns go, so removing them neither calls this source as the main one nor
    // registers the binding with it again on that account.
    m_pMainSource = nullptr;
    RemoveAllColumns();
}

std::vector<int> CKsSpreadInfo::GetColumnOrder() const
{
    std::vector<const Column*> sorted;
    for (const Column& c : m_columns)
        sorted.push_back(&c);
    // Groups ascend, and within a group the column added last comes first. Ids 1, 2 and 17 added
    // in that order have groups 0, 0 and 1 and come out as 2, 1, 17. Archived rows use this order,
    // so a change here, or in the order columns are added, changes how existing blocks are read.
    std::sort(sorted.begin(), sorted.end(), [](const Column* a, const Column* b) {
        const int ba = bucketOf(a->id), bb = bucketOf(b->id);
        return ba != bb ? ba < bb : a->added > b->added;
    });
    std::vector<int> order;
    for (const Column* c : sorted)
        order.push_back(c->id);
    return order;
}

int CKsSpreadInfo::GetColumnFieldId(int column) const
{
    const Column* c = Find(column);
    if (!c)
        return -1;
    // Same rule as in GetCellRecord: the target field wins if there is one. Without either field
    // the result is -1, as for an unknown column.
    return c->targetField >= 0 ? c->targetField : c->rowField;
}

CKsRecordList* CKsSpreadInfo::GetColumnList(int column) const
{
    const Column* c = Find(column);
    // The cast is allowed only because IsList was asked first. A main source that is a list does
    // not count here.
    return c && c->subSource && c->subSource->IsList() ? static_cast<CKsRecordList*>(c->subSource) : nullptr;
}

bool CKsSpreadInfo::IsPositionColumn(int column) const
{
    const Column* c = Find(column);
    return c && c->targetField == positionField;
}

int CKsSpreadInfo::GetColumnRowField(int column) const
{
    const Column* c = Find(column);
    return c ? c->rowField : -1;
}

int CKsSpreadInfo::GetColumnTargetField(int column) const
{
    const Column* c = Find(column);
    return c ? c->targetField : -1;
}

// Plain row fields answer false. A pointer column asks the row's record whether it owns the
// reference, so a missing row gives false. A column without a row field answers true just when it
// has no fixed source.
bool CKsSpreadInfo::IsRowDependentColumn(int column, int row)
{
    const Column* c = Find(column);
    if (!c || c->targetField < 0)
        return false;
    if (c->rowField >= 0) {
        CKsRecord* rowRecord = m_pMainSource ? m_pMainSource->GetRecord(row) : nullptr;
        return rowRecord && rowRecord->IsOwnedReference(c->rowField);
    }
    return c->subSource == nullptr;
}

int CKsSpreadInfo::GetRowCount()
{
    return m_pMainSource ? m_pMainSource->GetCount() : 0;
}

// Null comes back for an unknown column, a row out of range, or a reference or sub record that is
// not there. The early exits leave fieldId untouched, so callers start it at -1, while a missing
// sub record leaves it set; test the returned record, not the id.
CKsRecord* CKsSpreadInfo::GetCellRecord(int column, int row, int& fieldId)
{
    const Column* c = Find(column);
    if (!m_pMainSource || !c || row < 0 || row >= m_pMainSource->GetCount())
        return nullptr;
    CKsRecord* rowRecord = m_pMainSource->GetRecord(row);
    if (!rowRecord)
        return nullptr;
    fieldId = c->targetField >= 0 ? c->targetField : c->rowField;
    if (c->targetField < 0)
        return rowRecord;
    // A sub source that is itself a record serves every row, and it is preferred even if the
    // column also has a row field.
    if (c->subSource && c->subSource->IsRecord())
        return static_cast<CKsRecord*>(c->subSource);
    // The sub source is a list here, but the row does not index it: the row's own reference
    // decides which record is shown.
    if (c->subSource && c->rowField != -1)
        return rowRecord->GetFieldRecord(c->rowField);
    CKsRecord* sub = GetSubRecord(column, rowRecord);
    // Remembers that GetSubRecord has supplied a record at least once; a later miss does not take
    // it back.
    if (sub)
        m_bSubRecord = true;
    return sub;
}

CKsRecord* CKsSpreadInfo::GetRecordAt(int column, int row)
{
    int fieldId = -1;
    return GetCellRecord(column, row, fieldId);
}

CKsDataCell CKsSpreadInfo::GetCell(int column, int row)
{
    int fieldId = -1;
    CKsRecord* record = GetCellRecord(column, row, fieldId);
    return CKsDataCell(record, fieldId, row);
}

// Gives the cell holding the row's own field, so for a pointer column the reference itself, where
// GetCell gives the field in the record it points to.
CKsDataCell CKsSpreadInfo::GetRowFieldCell(int column, int row)
{
    const Column* c = Find(column);
    if (!c || c->rowField < 0 || !m_pMainSource || row < 0 || row >= m_pMainSource->GetCount())
        return {};
    return CKsDataCell(m_pMainSource->GetRecord(row), c->rowField, row);
}

// Row 0 is preferred, then the first later row with its reference set: if rows 0 and 1 are unset
// and row 2 is set, row becomes 2. Row is written before success is known, so use row and fieldId
// only when a record is returned.
CKsRecord* CKsSpreadInfo::FindPointerTargetRecord(int column, int& row, int& fieldId)
{
    const Column* c = Find(column);
    if (!c || c->rowField == -1 || !m_pMainSource)
        return nullptr;
    CKsRecord* first = m_pMainSource->GetRecord(0);
    // Following the field as a reference makes sense only for a record field, so other types stop
    // here.
    if (!first || first->GetFieldType(c->rowField) != ksTypeRecord)
        return nullptr;
    row = 0;
    if (CKsRecord* record = GetCellRecord(column, 0, fieldId))
        return record;
    // Another row of the row record's list whose reference is set.
    CKsRecordList* rows = first->GetOwnerList();
    const int count = rows ? rows->GetCount() : 0;
    for (int i = 1; i < count; ++i)
        if (rows->GetRecord(i)->GetFieldRecord(c->rowField)) {
            row = i;
            return GetCellRecord(column, i, fieldId);
        }
    return nullptr;
}

CKsDataCell CKsSpreadInfo::GetPointerTargetCell(int column)
{
    int row = -1, fieldId = -1;
    CKsRecord* record = FindPointerTargetRecord(column, row, fieldId);
    return record ? CKsDataCell(record, fieldId, row) : CKsDataCell();
}

// The text is emptied in any case; the result tells a cell without a record (0) from one whose
// value formats to nothing (1).
int CKsSpreadInfo::FormatCell(std::string& text, int column, int row, int, unsigned flags)
{
    text.clear();
    int fieldId = -1;
    CKsRecord* record = GetCellRecord(column, row, fieldId);
    if (!record)
        return 0;
    record->FormatField(text, fieldId, flags, 0);
    return 1;
}

// Typed reads and writes -------------------------------------------------------------------------

namespace {
// Shared frame of the typed readers. On 0 the getter is not run, so the caller's variable keeps
// its former value.
template <class Get>
int readCell(CKsSpreadInfo& info, int column, int row, Get get)
{
    int fieldId = -1;
    CKsRecord* record = info.GetCellRecord(column, row, fieldId);
    if (!record)
        return 0;
    get(record, fieldId);
    return 1;
}
}

int CKsSpreadInfo::GetCellByte(std::uint8_t& value, int column, int row)
{
    return readCell(*this, column, row, [&](CKsRecord* r, int id) { value = r->GetFieldByte(id); });
}

int CKsSpreadInfo::GetCellBool(std::int32_t& value, int column, int row)
{
    return readCell(*this, column, row, [&](CKsRecord* r, int id) { value = r->GetFieldInt(id); });
}

int CKsSpreadInfo::GetCellInt(std::int32_t& value, int column, int row)
{
    return readCell(*this, column, row, [&](CKsRecord* r, int id) { value = r->GetFieldInt(id); });
}

int CKsSpreadInfo::GetCellLong(std::int32_t& value, int column, int row)
{
    return readCell(*this, column, row, [&](CKsRecord* r, int id) { value = r->GetFieldInt(id); });
}

int CKsSpreadInfo::GetCellFloat(float& value, int column, int row)
{
    return readCell(*this, column, row, [&](CKsRecord* r, int id) { value = r->GetFieldFloat(id); });
}

int CKsSpreadInfo::GetCellDouble(double& value, int column, int row)
{
    return readCell(*this, column, row, [&](CKsRecord* r, int id) { value = r->GetFieldDouble(id); });
}

int CKsSpreadInfo::GetCellText(std::string& value, int column, int row)
{
    return readCell(*this, column, row, [&](CKsRecord* r, int id) { value = r->GetFieldString(id); });
}

int CKsSpreadInfo::GetCellTime(KsTime& value, int column, int row)
{
    return readCell(*this, column, row, [&](CKsRecord* r, int id) { r->GetFieldTime(value, id); });
}

int CKsSpreadInfo::GetCellReference(CKsRecord*& value, int column, int row)
{
    return readCell(*this, column, row, [&](CKsRecord* r, int id) { value = r->GetFieldRecord(id); });
}

int CKsSpreadInfo::IsCellPercentOver100(int column, int row)
{
    int fieldId = -1;
    CKsRecord* record = GetCellRecord(column, row, fieldId);
    return record && record->IsPercentOver100(fieldId) ? 1 : 0;
}

// Makes one setter per type: Name completes the method's name, T is the value's type and Change is
// the record's method, whose answer is passed on. Without a record the answer is 0. SetCellInt is
// written out below because a position column turns the number into a reference.
#define KS_SET_CELL(Name, T, Change)                                                                 \
    int CKsSpreadInfo::SetCell##Name(T value, unsigned flags, CKsDataDestination* origin, int column, int row) \
    {                                                                                                \
        int fieldId = -1;                                                                            \
        CKsRecord* record = GetCellRecord(column, row, fieldId);                                     \
        if (!record)                                                                                 \
            return 0;                                                                                \
        return record->Change(value, flags, origin, fieldId);                                        \
    }

KS_SET_CELL(Byte, std::uint8_t, ChangeFieldByte)
KS_SET_CELL(Bool, std::int32_t, ChangeFieldInt)
KS_SET_CELL(Long, std::int32_t, ChangeFieldLong)
KS_SET_CELL(Float, float, ChangeFieldFloat)
KS_SET_CELL(Double, double, ChangeFieldDouble)
KS_SET_CELL(Text, const std::string&, ChangeFieldString)
KS_SET_CELL(Time, const KsTime&, ChangeFieldTime)
KS_SET_CELL(Reference, CKsRecord*, ChangeFieldRecord)
#undef KS_SET_CELL

CKsRecord* CKsSpreadInfo::PositionTarget(int column, std::int32_t position)
{
    // Positions count from 1: in a list of 3, position 1 is record 0 and position 3 is record 2,
    // while 0 and 4 give null. A column without a list gives null as well.
    CKsRecordList* list = GetColumnList(column);
    return list && position >= 1 && position <= list->GetCount() ? list->GetRecord(position - 1) : nullptr;
}

int CKsSpreadInfo::SetCellInt(std::int32_t value, unsigned flags, CKsDataDestination* origin, int column, int row)
{
    int fieldId = -1;
    CKsRecord* record = GetCellRecord(column, row, fieldId);
    if (!record)
        return 0;
    if (IsPositionColumn(column)) {
        // A position beyond the list stores no reference and answers 0.
        CKsRecord* target = PositionTarget(column, value);
        // Called for a null target too, so an invalid position clears the reference that was
        // there. The setter's own answer is not passed on.
        record->ChangeFieldRecord(target, flags, origin, fieldId);
        return target ? 1 : 0;
    }
    // The checked setter answers whether the record stored and kept the value: a refusal reaches
    // the control that stored, which an OK then reports.
    return record->ChangeFieldInt(value, flags, origin, fieldId);
}

// Column extremes ---------------------------------------------------------------------------------

void CKsSpreadInfo::GetColumnExtremeTexts(int column, std::string& first, std::string& second, unsigned flags,
                                          int textBase)
{
    // The first row that has a record decides the type for the whole column. With no such row both
    // texts stay empty.
    first.clear();
    second.clear();
    const int count = GetRowCount();
    int row = 0, fieldId = -1;
    CKsRecord* record = nullptr;
    for (; row < count && !record; ++row)
        record = GetCellRecord(column, row, fieldId);
    if (!record)
        return;
    const int type = record->GetFieldType(fieldId);
    // Only the lowest bit goes on to numeric formatting; 0x10 is used up here to choose string
    // lookup. The time case passes the flags whole.
    const unsigned formatFlags = flags & 1u;
    // Every row's record in turn (rows without a record are passed over).
    auto each = [&](auto visit) {
        // The search above steps row once more after its hit, so the record was found at row - 1.
        // If rows 0 and 1 have none and row 2 has, row ends at 3 and the walk starts at 2.
        for (int r = row - 1; r < count; ++r) {
            int id = -1;
            if (CKsRecord* rec = GetCellRecord(column, r, id))
                visit(rec, id);
        }
    };
    // Length is counted in bytes by size(), and on a tie the earlier text stays. "ab", "abcd",
    // "xy" give "ab" and "abcd".
    auto shortestLongest = [&](const std::string& text, bool& any) {
        if (!any) {
            first = second = text;
            any = true;
        } else {
            if (text.size() < first.size())
                first = text;
            if (text.size() > second.size())
                second = text;
        }
    };
    switch (type) {
    case ksTypeBool:
        // As a bool cell shows its value.
        first = KsStringTable::Load(27401);
        second = KsStringTable::Load(27400);
        return;
    case ksTypeByte:
    case ksTypeInt:
        // With 0x10 the value is an offset from textBase: base 500 and value 3 load string 503. A
        // stringId field without that flag holds the string number itself. Other bytes and ints
        // fall through to the numeric case.
        if ((flags & 0x10) || (record->GetFieldFlags(fieldId) & KsField::stringId)) {
            const int base = (flags & 0x10) ? textBase : 0;
            bool any = false;
            each([&](CKsRecord* rec, int id) {
                const int v = rec->GetFieldType(id) == ksTypeByte ? rec->GetFieldByte(id) : rec->GetFieldInt(id);
                shortestLongest(KsStringTable::Load(v + base), any);
            });
            return;
        }
        [[fallthrough]];
    case ksTypeLong:
    case ksTypeFloat:
    case ksTypeDouble: {
        bool any = false;
        double lo = 0, hi = 0;
        CKsRecord *loRec = nullptr, *hiRec = nullptr;
        int loId = -1, hiId = -1;
        each([&](CKsRecord* rec, int id) {
            double v;
            switch (rec->GetFieldType(id)) {
            case ksTypeByte: v = rec->GetFieldByte(id); break;
            // The limits are tested as float, before widening to double, so that an unset value is
            // recognised by its own type's maximum.
            case ksTypeFloat: {
                const float f = rec->GetFieldFloat(id);
                if (f >= FLT_MAX || f <= -FLT_MAX)
                    return;  // unset
                v = f;
                break;
            }
            case ksTypeDouble:
                v = rec->GetFieldDouble(id);
                if (v >= DBL_MAX || v <= -DBL_MAX)
                    return;
                break;
            default: {
                const std::int32_t i = rec->GetFieldInt(id);
                if (i == INT_MAX)
                    return;
                v = i;
            }
            }
            // The first value sets both ends. Record and field id are kept with the number because
            // the record formats it. Values 7, INT_MAX and -2 give -2 and 7, as INT_MAX is passed
            // over; if all rows are passed over, both texts stay empty.
            if (!any || v < lo)
                lo = v, loRec = rec, loId = id;
            if (!any || v > hi)
                hi = v, hiRec = rec, hiId = id;
            any = true;
        });
        if (any) {
            loRec->FormatField(first, loId, formatFlags, 0);
            hiRec->FormatField(second, hiId, formatFlags, 0);
        }
        return;
    }
    case ksTypeText: {
        bool any = false;
        each([&](CKsRecord* rec, int id) {
            const std::string text = rec->GetFieldString(id);
            // Empty texts are passed over until a non-empty one turns up; from then on they count
            // as the shortest.
            if (!text.empty() || any)
                shortestLongest(text, any);
        });
        return;
    }
    case ksTypeTime: {
        bool any = false;
        KsTime lo{}, hi{};
        CKsRecord *loRec = nullptr, *hiRec = nullptr;
        int loId = -1, hiId = -1;
        each([&](CKsRecord* rec, int id) {
            KsTime t{};
            rec->GetFieldTime(t, id);
            if (!any || t.seconds < lo.seconds)
                lo = t, loRec = rec, loId = id;
            if (!any || hi.seconds < t.seconds)
                hi = t, hiRec = rec, hiId = id;
            any = true;
        });
        if (any) {
            loRec->FormatField(first, loId, flags, 0);
            hiRec->FormatField(second, hiId, flags, 0);
        }
        return;
    }
    case ksTypeRecord: {
        bool any = false;
        int lo = 0, hi = 0;
        each([&](CKsRecord* rec, int id) {
            CKsRecord* target = rec->GetFieldRecord(id);
            if (!target)
                return;
            const int index = target->GetIndex();
            if (!any || index < lo)
                lo = index;
            if (!any || index > hi)
                hi = index;
            any = true;
        });
        if (any) {
            // Shown counting from 1, as PositionTarget reads positions: targets with index 4 and 0
            // give "1" and "5".
            first = std::to_string(lo + 1);
            second = std::to_string(hi + 1);
        }
        return;
    }
    default:
        return;
    }
}

// Called for columns that have a target field but neither a fixed record nor a list reached
// through a row field. Here such a column has no record.
CKsRecord* CKsSpreadInfo::GetSubRecord(int, CKsRecord*)
{
    return nullptr;
}

// ProbeType takes ownership of the result and deletes it, so this must hand out a new heap object
// on each call, or null.
CKsRecord* CKsSpreadInfo::CreateSubRecord(int)
{
    return nullptr;
}

// The first argument is 1 from WriteCell and 0 from ReadCell, which lets the two directions be
// told apart; here both resolve alike.
CKsRecord* CKsSpreadInfo::GetArchiveCellRecord(int, int column, int row, int& fieldId)
{
    return GetCellRecord(column, row, fieldId);
}

// Finds a column's type even without rows: first from a scratch sub record, then from row 0, then
// from a scratch list record. If all fail, -1 makes WriteCell, ReadCell and CheckRows alike use a
// 32-bit integer, so they still agree on the size.
int CKsSpreadInfo::ProbeType(int column)
{
    const int fieldId = GetColumnFieldId(column);
    if (std::unique_ptr<CKsRecord> scratch{CreateSubRecord(column)}) {
        scratch->SetDocument(GetDocument());
        return scratch->GetFieldType(fieldId);
    }
    int id = -1;
    if (CKsRecord* first = GetCellRecord(column, 0, id))
        return first->GetFieldType(id);
    // An empty list: a column of the row record takes the type from a record of the list's kind.
    const Column* c = Find(column);
    if (c && c->targetField < 0 && m_pMainSource && m_pMainSource->IsList())
        if (std::unique_ptr<CKsRecord> row{static_cast<CKsRecordList*>(m_pMainSource)->CreateListRecord(-1, -1)})
            return row->GetFieldType(fieldId);
    return -1;
}

void CKsSpreadInfo::WriteCell(KsArchive& ar, int column, int row)
{
    int fieldId = -1;
    // No type is written with the value, so the reader has to reach the same type by itself. That
    // is why a cell without a record still writes a value of the probed type, such as an empty
    // string for text.
    CKsRecord* record = GetArchiveCellRecord(1, column, row, fieldId);
    // A cell without a record writes the zero value of the column's type, as reading drops it.
    const int type = record ? record->GetFieldType(fieldId) : ProbeType(column);
    switch (type) {
    case ksTypeByte: ar.WriteByte(record ? record->GetFieldByte(fieldId) : 0); break;
    case ksTypeFloat: ar.WriteFloat(record ? record->GetFieldFloat(fieldId) : 0.0f); break;
    case ksTypeDouble: ar.WriteDouble(record ? record->GetFieldDouble(fieldId) : 0.0); break;
    case ksTypeText: ar.WriteString(record ? record->GetFieldString(fieldId) : std::string()); break;
    case ksTypeTime: {
        KsTime t{};
        if (record)
            record->GetFieldTime(t, fieldId);
        ar.WriteTime(t);
        break;
    }
    case ksTypeRecord: {
        // The target by its index in the column's list (or its own list), -1 for none.
        CKsRecord* target = record ? record->GetFieldRecord(fieldId) : nullptr;
        int index = -1;
        if (target) {
            CKsRecordList* list = GetColumnList(column);
            index = list ? list->IndexOf(target) : target->GetIndex();
        }
        ar.WriteInt32(index);
        break;
    }
    default: ar.WriteInt32(record ? record->GetFieldInt(fieldId) : 0); break;  // bool, int, long
    }
}

void CKsSpreadInfo::ReadCell(KsArchive& ar, int column, int row, bool drop, unsigned flags)
{
    int fieldId = -1;
    // Dropping only withholds the record. The value is read all the same, or the next cell would
    // start at the wrong byte.
    CKsRecord* record = drop ? nullptr : GetArchiveCellRecord(0, column, row, fieldId);
    const int type = record ? record->GetFieldType(fieldId) : ProbeType(column);
    switch (type) {
    case ksTypeByte: {
        const std::uint8_t v = ar.ReadByte();
        if (record)
            record->ChangeFieldByte(v, flags, nullptr, fieldId);
        break;
    }
    case ksTypeFloat: {
        const float v = ar.ReadFloat();
        if (record)
            record->ChangeFieldFloat(v, flags, nullptr, fieldId);
        break;
    }
    case ksTypeDouble: {
        const double v = ar.ReadDouble();
        if (record)
            record->ChangeFieldDouble(v, flags, nullptr, fieldId);
        break;
    }
    case ksTypeText: {
        const std::string v = ar.ReadString();
        if (record)
            record->ChangeFieldString(v, flags, nullptr, fieldId);
        break;
    }
    case ksTypeTime: {
        const KsTime v = ar.ReadTime();
        if (record)
            record->ChangeFieldTime(v, flags, nullptr, fieldId);
        break;
    }
    case ksTypeRecord: {
        const int index = ar.ReadInt32();
        if (!record)
            break;
        CKsRecord* target = nullptr;
        // Resolves the index in the same list WriteCell took it from; without a column list the
        // record looks it up. A -1, or an index past the list's end, gives null, and storing that
        // clears the reference.
        if (CKsRecordList* list = GetColumnList(column))
            target = index >= 0 && index < list->GetCount() ? list->GetRecord(index) : nullptr;
        else if (index >= 0)
            target = record->GetReferencedRecord(fieldId, index);
        record->ChangeFieldRecord(target, flags, nullptr, fieldId);
        break;
    }
    // Same four bytes as the default case, which is how WriteCell writes a long; only the setter
    // differs.
    case ksTypeLong: {
        const std::int32_t v = ar.ReadInt32();
        if (record)
            record->ChangeFieldLong(v, flags, nullptr, fieldId);
        break;
    }
    default: {
        const std::int32_t v = ar.ReadInt32();
        if (record)
            record->ChangeFieldInt(v, flags, nullptr, fieldId);
        break;
    }
    }
}

void CKsSpreadInfo::WriteRows(KsArchive& ar)
{
    const int count = GetRowCount();
    // The row count leads, then the cells row by row. Two rows with column order 2, 1 give: 2, row
    // 0 column 2, row 0 column 1, row 1 column 2, row 1 column 1.
    ar.WriteInt32(count);
    const std::vector<int> order = GetColumnOrder();
    for (int row = 0; row < count; ++row)
        for (int column : order)
            WriteCell(ar, column, row);
}

void CKsSpreadInfo::ReadRow(int row, bool drop, KsArchive& ar)
{
    const std::vector<int> order = GetColumnOrder();
    for (std::size_t i = 0; i < order.size(); ++i) {
        // All cells of a row but the last carry moreFollowBit: of three columns, the first two
        // have it and the third closes the row.
        const unsigned flags = pasteFlags | (i + 1 < order.size() ? moreFollowBit : 0u);
        ReadCell(ar, order[i], row, drop, flags);
    }
}

int CKsSpreadInfo::ReadRowCount(KsArchive& ar)
{
    // The sign is tested by itself because the byte test is skipped for a binding without columns.
    // With columns and 10 bytes left, a count of 10 passes and 11 does not.
    const int count = ar.ReadInt32();
    // Every column takes at least one byte: a count the rest cannot hold is a broken block, and
    // a list never held more rows than its maximum.
    if (count < 0 || (!m_columns.empty() && static_cast<std::size_t>(count) > ar.Remaining()) ||
        (m_pMainSource && m_pMainSource->IsList() && count > m_pMainSource->GetMaxCount()))
        ar.Fail(KsArchiveException::endOfFile);
    return count;
}

void CKsSpreadInfo::CheckRows(const KsArchive& ar, int count)
{
    // Reads from a copy of the remaining bytes, so the caller's archive stays where it is and the
    // real read starts at the same place.
    KsArchive probe(ar.GetBytes().substr(ar.GetPosition()), ar.GetFileName());
    const std::vector<int> order = GetColumnOrder();
    // Asked once per column, in archive order, so the check rests on a column having the same type
    // in all rows. The switch must consume as much per type as ReadCell does.
    std::vector<int> types;
    for (int column : order)
        types.push_back(ProbeType(column));
    for (int row = 0; row < count; ++row)
        for (int type : types) {
            switch (type) {
            case ksTypeByte: probe.ReadByte(); break;
            case ksTypeFloat: probe.ReadFloat(); break;
            case ksTypeDouble: probe.ReadDouble(); break;
            case ksTypeText: probe.ReadString(); break;
            case ksTypeTime: probe.ReadTime(); break;
            default: probe.ReadInt32(); break;  // bool, int, long, reference
            }
        }
}

// The main source must be a list, as the cast does not check; both callers test IsList first.
void CKsSpreadInfo::AppendRows(KsArchive& ar, int count)
{
    auto* list = static_cast<CKsRecordList*>(m_pMainSource);
    for (int row = 0; row < count; ++row) {
        // Add's success is seen from the count alone. If the list held 4 and now holds 5, the new
        // record is taken to be row 4.
        const int before = list->GetCount();
        list->Add(true, 0, nullptr);
        // A list that takes no more records still reads the row, so the rows after it stay in step.
        const bool added = list->GetCount() > before;
        // For a refused row the 0 is a mere filler, since a dropped row looks up no record.
        ReadRow(added ? before : 0, !added, ar);
    }
}

void CKsSpreadInfo::ReadRowsReplace(KsArchive& ar)
{
    const int count = ReadRowCount(ar);
    // The whole block is read once without storing: a broken one changes nothing.
    CheckRows(ar, count);
    if (!m_pMainSource || !m_pMainSource->IsList()) {
        // A single record cannot grow: of three rows in the block, row 0 is stored and rows 1 and
        // 2 are read and dropped. Without a main source all are dropped.
        for (int row = 0; row < count; ++row)
            ReadRow(row, !m_pMainSource || row > 0, ar);
        return;
    }
    auto* list = static_cast<CKsRecordList*>(m_pMainSource);
    if (list->GetCount() > 0)
        list->RemoveAll();
    AppendRows(ar, count);
}

// Keeps the records already in a list and adds the new rows behind them. A main source that is a
// single record takes the block's first row over its present values.
void CKsSpreadInfo::ReadRowsAppend(KsArchive& ar)
{
    const int count = ReadRowCount(ar);
    CheckRows(ar, count);
    if (!m_pMainSource || !m_pMainSource->IsList()) {
        for (int row = 0; row < count; ++row)
            ReadRow(row, !m_pMainSource || row > 0, ar);
        return;
    }
    AppendRows(ar, count);
}

void CKsSpreadInfo::ReadRowsOverwrite(KsArchive& ar)
{
    const int count = ReadRowCount(ar);
    // No rows are added: with 5 rows in the block and 3 here, rows 0 to 2 are stored, and 3 and 4
    // are read past. Rows beyond a shorter block keep their values.
    const int existing = GetRowCount();
    for (int row = 0; row < count; ++row)
        ReadRow(row, row >= existing, ar);
}
