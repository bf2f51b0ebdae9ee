/*
 * Implements the records that hold calculation results per load case or combination, and the list
 * operations that add, order, find and remove them. Field 0 ties a record to its source; a class
 * that overrides GetSourceListId picks the root list in which GetReferencedRecord looks up a
 * stored index. End forces build up by addition, so ResetResult has to come before AddForceTable
 * in a new run. Float stores either go straight to the member or through SetFieldFloat, depending
 * on the shared depth that KsQuietResultStores counts and on StoreIsSeen. KsResultList finds
 * records by that same field 0 and keeps them in their sources' order.
 */
#include "ResultRecords.h"

#include "AppAdministrator.h"
#include "KsArchive.h"
#include "KsDocument.h"
#include "KsExceptions.h"
#include "KsGlobals.h"
#include "KsMatrise.h"
#include "KsModelIds.h"
#include "KsProgressHook.h"
#include "KsRecordInfo.h"
#include "KsRecordList.h"
#include "KsUndo.h"

#include <algorithm>

// Each class is registered with its direct base, so a changed base in the header must be changed
// here too.
KS_IMPLEMENT_SERIAL(CKsResultRefRec, CKsRecord, 510)
KS_IMPLEMENT_SERIAL(CKsEndKreftRec, CKsResultRefRec, 510)
KS_IMPLEMENT_SERIAL(CFeltKreftKsRec, CKsResultRefRec, 510)
KS_IMPLEMENT_SERIAL(CGenForskyFeltRec, CKsResultRefRec, 510)
KS_IMPLEMENT_SERIAL(CKsStivhetRec, CKsRecord, 510)
KS_IMPLEMENT_SERIAL(CTLastSnittRec, CKsResultRefRec, 510)
KS_IMPLEMENT_SERIAL(CTKombSnittRec, CKsResultRefRec, 510)
KS_IMPLEMENT_SERIAL(CTExtrBDSnittRec, CTKombSnittRec, 510)
KS_IMPLEMENT_SERIAL(CKsCheckResultRec, CKsResultRefRec, 510)
KS_IMPLEMENT_SERIAL(CTKapSnittRec, CKsCheckResultRec, 510)
KS_IMPLEMENT_SERIAL(CTRisSnittRec, CKsCheckResultRec, 510)
KS_IMPLEMENT_SERIAL(CTKapStavRec, CKsCheckResultRec, 510)
KS_IMPLEMENT_SERIAL(CGenForskyRec, CKsResultRefRec, 510)
KS_IMPLEMENT_SERIAL(CKnutLForskyRec, CKsResultRefRec, 510)
KS_IMPLEMENT_SERIAL(CKnutKForskyRec, CKsResultRefRec, 510)
KS_IMPLEMENT_SERIAL(CKnutExtForskyRec, CKnutKForskyRec, 510)
KS_IMPLEMENT_SERIAL(COpplLKreftRec, CKsResultRefRec, 510)
KS_IMPLEMENT_SERIAL(COpplKKreftRec, CKsResultRefRec, 510)
KS_IMPLEMENT_SERIAL(COpplExtKreftRec, COpplKKreftRec, 510)

void CKsResultRefRec::DescribeFields(CKsDataExchange* pDX)
{
    CKsRecord::DescribeFields(pDX);
    AddRecordField(pDX, &m_source, fieldSource, 0);
}

namespace {
// Whether a store to the record would do more than the write: SetFieldFloat keeps the old value
// for a recording undo action, pumps the progress window's events (where a cancel is seen), and
// with notification on marks the document modified and its calculation state.
bool StoreIsSeen(CKsRecord* record, CTovDocument* document)
{
    const bool pumps = g_pCalcProgressWnd && g_nCancelChecksOff == 0;
    CKsUndoList* undo = document ? document->GetUndoList() : nullptr;
    // Notification counts only with a document to mark, and a dying record is not recorded for
    // undo, so neither case forces the slow path by itself.
    return pumps || (g_bNotifyChanges && document) || (undo && undo->IsRecording() && !record->IsDying());
}
}

void KsAskCalcDialogForEvents()
{
    if (g_pCalcProgressWnd && g_nCancelChecksOff == 0) {
        g_pCalcProgressWnd->ProcessOneEvent();
        // The flag is read after the event is processed, because that event may be the cancel
        // itself. With no dialog, or with checks off, a flag already set does not throw.
        if (g_bCalcCancelled)
            throw KsUserException();
    }
}

KsQuietResultStores::KsQuietResultStores(CKsRecord* record)
{
    if (!record)
        return;
    CTovDocument* document = record->GetDocument();
    CKsUndoList* undo = document ? document->GetUndoList() : nullptr;
    // The same test as StoreIsSeen without the progress window, which is handled below; a new
    // condition there belongs here too. Returning leaves m_counted at 0, so the destructor takes
    // nothing off and an enclosing quiet scope stays active.
    if ((g_bNotifyChanges && document) || (undo && undo->IsRecording() && !record->IsDying()))
        return;
    // The calculation dialog is asked for its events once for the scope instead of at every
    // store, so a cancel is still seen before the scope's work begins.
    KsAskCalcDialogForEvents();
    // Counted only after the call that may throw: a constructor that throws gets no destructor
    // call, so an earlier increment would leave s_depth raised for good.
    m_counted = 1;
    ++s_depth;
}

// The slow half of StoreOwnFloat, reached outside a quiet scope. The member passed must be the one
// registered under id, or the two branches would write different places.
void CKsResultRefRec::StoreOwnFloatChecked(float& member, float value, int id)
{
    if (StoreIsSeen(this, m_pDocument))
        SetFieldFloat(value, id);
    else
        member = value;
}

CKsRecord* CKsResultRefRec::GetReferencedRecord(int id, int storedIndex)
{
    int listId = GetSourceListId();
    if (id != fieldSource || listId == 0)
        return CKsRecord::GetReferencedRecord(id, storedIndex);
    return KsModel::RootListRecord(this, listId, storedIndex);
}

int CKsEndKreftRec::GetSourceListId() const { return KsList::loadCases; }

// Resizing also restores the 2 × 7 shape, without which GetMatrix returns null.
void CKsEndKreftRec::ResetResult()
{
    m_table.Resize(tableRows, tableColumns);
    m_fStartAxialLoad = 0;
}

// The pointer leads into the record itself, so writing through it changes the stored result
// without SetFieldFloat, undo or notification.
CKsMatrise* CKsEndKreftRec::GetMatrix(int columns)
{
    if (columns != tableColumns || m_table.GetRows() != tableRows || m_table.GetColumns() != tableColumns)
        return nullptr;
    return &m_table;
}

// Adds to what is there, so several loads sum up. The loop limits come from the constants and the
// argument, not from m_table, which must therefore have its full shape.
void CKsEndKreftRec::AddForceTable(int columns, const CKsMatrise& table)
{
    const int rows = std::min(tableRows, table.GetRows());
    // With columns 3 and a 2 × 7 table, used is min(3, 7, 7) = 3 and columns 3 to 6 keep their
    // values.
    const int used = std::min({columns, table.GetColumns(), tableColumns});
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < used; ++c)
            m_table.At(r, c) += table.At(r, c);
}

void CKsEndKreftRec::Serialize(KsArchive& ar)
{
    CKsResultRefRec::Serialize(ar);
    if (!ar.IsLoading()) {
        m_table.Serialize(ar);
        return;
    }
    // Read into a local first, so that a refusal below cannot leave the member half replaced.
    CKsMatrise stored;
    stored.Serialize(ar);
    // Too many columns are refused as well: 2 × 3 and 2 × 7 pass, 2 × 8 and 1 × 7 throw.
    if (stored.GetRows() != tableRows || stored.GetColumns() > tableColumns)
        throw KsArchiveException(KsArchiveException::badSchema);
    CKsMatrise table(tableRows, tableColumns);
    for (int r = 0; r < tableRows; ++r)
        for (int c = 0; c < stored.GetColumns(); ++c)
            table.At(r, c) = stored.At(r, c);
    m_table = std::move(table);
}
// Derived classes inherit these choices: CTExtrBDSnittRec resolves against the combinations
// through CTKombSnittRec, and the check records through CKsCheckResultRec.
int CFeltKreftKsRec::GetSourceListId() const { return KsList::combinations; }
int CTLastSnittRec::GetSourceListId() const { return KsList::loadCases; }
int CTKombSnittRec::GetSourceListId() const { return KsList::combinations; }
int CKsCheckResultRec::GetSourceListId() const { return KsList::combinations; }
int CGenForskyRec::GetSourceListId() const { return KsList::combinations; }
int CKnutLForskyRec::GetSourceListId() const { return KsList::loadCases; }
int CKnutKForskyRec::GetSourceListId() const { return KsList::combinations; }
int COpplLKreftRec::GetSourceListId() const { return KsList::loadCases; }
int COpplKKreftRec::GetSourceListId() const { return KsList::combinations; }

// CheckVersion and IsFieldStored both ask here, so field-by-field loading is requested for exactly
// the files in which field 0 is left out. Version 610 still counts as old, 611 does not.
bool CGenForskyFeltRec::IsFromOldFile() const
{
    // Without a document nothing was read from an old file.
    return GetDocument() && GetFileVersion() <= lastVersionWithoutSource;
}

bool CGenForskyFeltRec::CheckVersion(int& loadFlags)
{
    if (!CKsResultRefRec::CheckVersion(loadFlags))
        return false;
    if (IsFromOldFile())
        loadFlags |= KsLoad::fieldByField;
    return true;
}

bool CGenForskyFeltRec::IsFieldStored(int id)
{
    if (id == fieldSource && IsFromOldFile())
        return false;
    return CKsResultRefRec::IsFieldStored(id);
}

// The base versions add nothing and return true, so the caller carries on; a class that keeps
// values has to override them.
bool CTKombSnittRec::AccumulateCombination(CTKombSnittRec*, float, int) { return true; }
bool CTKombSnittRec::AccumulateLoadCase(CTLastSnittRec*, int, float, int) { return true; }
bool CTKombSnittRec::AccumulateCombinationEntry(CTKombSnittRec*, CEnkKombKsRec*, int) { return true; }
bool CTKombSnittRec::AccumulateLoadCaseEntry(CTLastSnittRec*, CEnkKombKsRec*, int) { return true; }

// Any nonzero flag resets, through the virtual ResetResult of the actual class; the result is true
// either way.
bool CTKombSnittRec::ResetIfFlagged(int flag)
{
    if (flag)
        ResetResult();
    return true;
}

void CTExtrBDSnittRec::DescribeFields(CKsDataExchange* pDX)
{
    CTKombSnittRec::DescribeFields(pDX);
    AddIntField(pDX, &m_nExtremesNumber, fieldExtremesNumber, 0);
}

void CKsCheckResultRec::DescribeFields(CKsDataExchange* pDX)
{
    CKsResultRefRec::DescribeFields(pDX);
    AddIntField(pDX, &m_nValue, fieldValue, 0);
}

// Compare the answer with 1 instead of using it as a truth value, since 2, no combination, is
// nonzero too.
int CTKapSnittRec::IsUlsCombination()
{
    CKsRecord* combination = GetSource();
    if (!combination)
        return 2;
    return KsModel::CombinationType(combination) == KsCalcType::ultimate ? 1 : 0;
}

// Three-valued like IsUlsCombination, so test for 1 here as well.
int CTKapStavRec::IsFireCombination()
{
    CKsRecord* combination = GetSource();
    if (!combination)
        return 2;
    return KsModel::CombinationType(combination) == KsCalcType::fire ? 1 : 0;
}

bool CKnutKForskyRec::AccumulateCombination(CKnutKForskyRec*, float, int) { return true; }
bool CKnutKForskyRec::AccumulateLoadCase(CKnutLForskyRec*, int, float, int) { return true; }
bool CKnutKForskyRec::AccumulateCombinationEntry(CKnutKForskyRec*, CEnkKombKsRec*, int) { return true; }
bool CKnutKForskyRec::AccumulateLoadCaseEntry(CKnutLForskyRec*, CEnkKombKsRec*, int) { return true; }

bool COpplKKreftRec::AccumulateCombination(COpplKKreftRec*, float, int) { return true; }
bool COpplKKreftRec::AccumulateLoadCase(COpplLKreftRec*, int, float, int) { return true; }
bool COpplKKreftRec::AccumulateCombinationEntry(COpplKKreftRec*, CEnkKombKsRec*, int) { return true; }
bool COpplKKreftRec::AccumulateLoadCaseEntry(COpplLKreftRec*, CEnkKombKsRec*, int) { return true; }

// Does not look for an existing record of the source: adding the same one twice gives two records.
CKsRecord* KsResultList::Add(CKsRecordList* list, CKsRecord* source, int index)
{
    if (!list)
        return nullptr;
    CKsRecord* record = list->CreateListRecord(-1, -1);
    if (!record)
        return nullptr;
    if (index < 0)
        index = OrderedIndex(list, source);
    // An index past the end appends too: 9 in a list of 4 goes to the tail.
    if (index < 0 || index >= list->GetCount())
        list->AddTail(record);
    else
        list->InsertAtIndex(index, record);
    record->SetFieldRecord(source, CKsResultRefRec::fieldSource);
    return record;
}

int KsResultList::OrderedIndex(CKsRecordList* list, CKsRecord* source, int fieldId)
{
    CKsRecordList* order = source ? source->GetOwnerList() : nullptr;
    const int count = list ? list->GetCount() : 0;
    if (!order || count == 0)
        return -1;
    const int rank = order->IndexOf(source);
    // Rank is the position in the source's own list; a record with no source, or one from another
    // list, gets -1.
    auto rankOf = [&](int i) {
        CKsRecord* other = list->GetRecord(i)->GetFieldRecord(fieldId);
        return other && other->GetOwnerList() == order ? order->IndexOf(other) : -1;
    };
    if (rank < 0)
        return -1;
    // A run fills the records in the sources' order, so the end is the usual place.
    const int last = rankOf(count - 1);
    // A tail record without a rank proves nothing about the order, so the scan below decides then.
    if (last >= 0 && last < rank)
        return -1;
    // With ranks 0, 2, 2, 5 a new rank 2 goes to index 3, after its equals. Records of rank -1
    // never exceed a valid rank and are passed over.
    for (int i = 0; i < count; ++i)
        if (rankOf(i) > rank)
            return i;
    return -1;
}

// An index of 0 or more wins over the source, and one beyond the end removes nothing.
void KsResultList::Remove(CKsRecordList* list, CKsRecord* source, int index)
{
    if (!list)
        return;
    if (index >= 0) {
        if (index < list->GetCount())
            list->RemoveAtIndex(index);
        return;
    }
    if (!source)
        return;
    if (KsPosition pos = list->FindByRecordField(CKsResultRefRec::fieldSource, source))
        list->RemoveAt(pos, 0, nullptr);
}

void KsResultList::Clear(CKsRecordList* list)
{
    if (list && list->GetCount() > 0)
        list->RemoveAll();
}

CKsRecord* KsResultList::Find(CKsRecordList* list, CKsRecord* source)
{
    if (!list || !source)
        return nullptr;
    KsPosition pos = list->FindByRecordField(CKsResultRefRec::fieldSource, source);
    return pos ? CKsRecordList::GetAt(pos) : nullptr;
}

void KsResultList::FillUpTo(CKsRecordList* list, int count, int numberField)
{
    if (!list)
        return;
    while (list->GetCount() < count) {
        // The count before appending is the record's zero-based position: filling a list of 2 up
        // to 4 numbers the new records 2 and 3.
        int number = list->GetCount();
        CKsRecord* record = list->CreateListRecord(-1, -1);
        if (!record)
            return;
        list->AddTail(record);
        if (numberField >= 0)
            record->SetFieldInt(number, numberField);
    }
}

// The owner must not be null, as the fallback calls it directly.
CKsRecordList* KsResultList::MakeAccompanyingList(CKsRecord* owner)
{
    if (CKsRecordList* list = KsModel::MakeChildList(owner, nullptr, KsList::accompanyingValues, true))
        return list;
    auto* list = new CKsRecordList;
    list->SetOwned(true);
    owner->AddChildList(list);
    return list;
}

// The fields and their types are taken from the target, and values of types other than float,
// bool, int and long are skipped. Each copy is an ordinary field store, so undo and notification
// see it.
void KsResultList::CopyValues(CKsRecord* to, CKsRecord* from)
{
    for (std::uint16_t id : to->GetRecordInfo()->GetFieldIds()) {
        if (id == CKsResultRefRec::fieldSource)
            continue;
        switch (to->GetFieldType(id)) {
        case ksTypeFloat: to->SetFieldFloat(from->GetFieldFloat(id), id); break;
        case ksTypeBool:
        case ksTypeInt:
        case ksTypeLong: to->SetFieldInt(from->GetFieldInt(id), id); break;
        default: break;
        }
    }
}

// The end is not checked against the two rows, so the caller must pass 0 or 1. False means no
// support record or a table of the wrong shape.
bool KsResultList::AddEndForceRow(COpplLKreftRec* supportForces, const CKsMatrise& table, int end)
{
    if (!supportForces || table.GetRows() != CKsEndKreftRec::tableRows ||
        table.GetColumns() != CKsEndKreftRec::tableColumns)
        return false;
    // Built once and kept for the life of the program. Only the first of the three factors is set
    // to 1, which leaves the forces unturned.
    static const CKsMatrise factors = [] {
        CKsMatrise m(1, 3);
        m.At(0, 0) = 1.0;
        return m;
    }();
    // This buffer ends with the call, so an override of AddEndForces must copy the values it wants
    // to keep.
    float row[CKsEndKreftRec::tableColumns];
    for (int c = 0; c < CKsEndKreftRec::tableColumns; ++c)
        row[c] = static_cast<float>(table.At(end, c));
    return supportForces->AddEndForces(CKsEndKreftRec::tableColumns, row, &factors);
}
