#include "KsSpreadInfo.h"

#include "KsArchive.h"
#include "KsColInfo.h"
#include "KsDataSource.h"
#include "KsExceptions.h"
#include "KsRecord.h"
#include "KsRecordList.h"
#include "KsUserInterface.h"

#include <algorithm>
#include <memory>

KS_IMPLEMENT_DYNAMIC(CKsSpreadInfo, KsObject)

namespace {
// The column map's groups: (id / 16) mod 17.
int bucketOf(int column)
{
    return static_cast<int>((static_cast<unsigned>(column) >> 4) % 17u);
}

std::vector<CKsSpreadInfo*>& bindings()
{
    static std::vector<CKsSpreadInfo*> all;
    return all;
}
}

void KsShowPasteReadError()
{
    KsMessageBox("Dette gikk til @&* @@£$!", KsMb::ok);
}

void CKsSpreadInfoCol::Notify(const CKsDataCell& cell, CKsDataDestination* skip)
{
    m_pSpreadInfo->OnCellChanged(cell, m_nColumn, skip);
}

CKsSpreadInfo::CKsSpreadInfo()
{
    bindings().push_back(this);
}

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

const std::vector<CKsSpreadInfo*>& CKsSpreadInfo::AllBindings()
{
    return bindings();
}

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
    return m_pMainSource ? m_pMainSource->GetDocument() : nullptr;
}

void CKsSpreadInfo::OnCellChanged(const CKsDataCell& cell, int, CKsDataDestination* skip)
{
    if (m_pDestination && m_pDestination != skip)
        m_pDestination->OnCellChanged(cell);
}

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
}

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

void CKsSpreadInfo::OnListChanged(CKsRecordList*, int) {}

void CKsSpreadInfo::OnMainSourceReplaced(CKsRecord* newRecord, CKsRecordList*)
{
    SetMainSource(newRecord);
}

void NotifyListChanged(CTovDocument* document, CKsRecordList* list, int flag)
{
    std::vector<CKsSpreadInfo*> all = CKsSpreadInfo::AllBindings();
    for (CKsSpreadInfo* binding : all)
        if (binding->GetMainSource() == list && binding->GetDocument() == document)
            binding->OnListChanged(list, flag);
}

void ReplaceMainSource(CTovDocument*, CKsRecord* oldRecord, CKsRecord* newRecord, int)
{
    std::vector<CKsSpreadInfo*> all = CKsSpreadInfo::AllBindings();
    for (CKsSpreadInfo* binding : all) {
        if (binding->GetMainSource() != oldRecord)
            continue;
        if (oldRecord->GetRuntimeClass() == newRecord->GetRuntimeClass())
            binding->SetMainSource(newRecord);
        else
            binding->OnMainSourceReplaced(newRecord, oldRecord->GetOwnerList());
    }
}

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

void CKsSpreadInfo::SetColumn(int column, int rowField, int targetField, CKsDataSource* subSource)
{
    Column* c = Find(column);
    if (!c) {
        m_columns.push_back(Column{column, -1, -1, nullptr, m_nextAdded++});
        c = &m_columns.back();
    }
    CKsDataSource* old = c->subSource;
    c->rowField = rowField;
    c->targetField = targetField;
    c->subSource = subSource;
    Watch(subSource);
    if (old != subSource)
        Unwatch(old);
}

void CKsSpreadInfo::SetDerivedColumn(int column, int fieldId, CKsDataSource* fixedSource)
{
    SetColumn(column, -1, fieldId, fixedSource);
}

void CKsSpreadInfo::RemoveColumn(int column)
{
    auto it = std::find_if(m_columns.begin(), m_columns.end(), [column](const Column& c) { return c.id == column; });
    if (it == m_columns.end())
        return;
    CKsDataSource* old = it->subSource;
    m_columns.erase(it);
    Unwatch(old);
}

void CKsSpreadInfo::RemoveAllColumns()
{
    while (!m_columns.empty())
        RemoveColumn(m_columns.back().id);
}

std::vector<int> CKsSpreadInfo::GetColumnOrder() const
{
    std::vector<const Column*> sorted;
    for (const Column& c : m_columns)
        sorted.push_back(&c);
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
    return c->targetField >= 0 ? c->targetField : c->rowField;
}

CKsRecordList* CKsSpreadInfo::GetColumnList(int column) const
{
    const Column* c = Find(column);
    return c && c->subSource && c->subSource->IsList() ? static_cast<CKsRecordList*>(c->subSource) : nullptr;
}

bool CKsSpreadInfo::IsPositionColumn(int column) const
{
    const Column* c = Find(column);
    return c && c->targetField == positionField;
}

int CKsSpreadInfo::GetRowCount()
{
    return m_pMainSource ? m_pMainSource->GetCount() : 0;
}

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
    if (c->subSource && c->subSource->IsRecord())
        return static_cast<CKsRecord*>(c->subSource);
    if (c->subSource && c->rowField != -1)
        return rowRecord->GetFieldRecord(c->rowField);
    return GetSubRecord(column, rowRecord);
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

CKsRecord* CKsSpreadInfo::GetSubRecord(int, CKsRecord*)
{
    return nullptr;
}

CKsRecord* CKsSpreadInfo::CreateSubRecord(int)
{
    return nullptr;
}

CKsRecord* CKsSpreadInfo::GetArchiveCellRecord(int, int column, int row, int& fieldId)
{
    return GetCellRecord(column, row, fieldId);
}

int CKsSpreadInfo::ProbeType(int column)
{
    const int fieldId = GetColumnFieldId(column);
    if (std::unique_ptr<CKsRecord> scratch{CreateSubRecord(column)}) {
        scratch->SetDocument(GetDocument());
        return scratch->GetFieldType(fieldId);
    }
    int id = -1;
    CKsRecord* first = GetCellRecord(column, 0, id);
    return first ? first->GetFieldType(id) : -1;
}

void CKsSpreadInfo::WriteCell(KsArchive& ar, int column, int row)
{
    int fieldId = -1;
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
        if (CKsRecordList* list = GetColumnList(column))
            target = index >= 0 && index < list->GetCount() ? list->GetRecord(index) : nullptr;
        else if (index >= 0)
            target = record->GetReferencedRecord(fieldId, index);
        record->ChangeFieldRecord(target, flags, nullptr, fieldId);
        break;
    }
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
        const unsigned flags = pasteFlags | (i + 1 < order.size() ? moreFollowBit : 0u);
        ReadCell(ar, order[i], row, drop, flags);
    }
}

int CKsSpreadInfo::ReadRowCount(KsArchive& ar)
{
    const int count = ar.ReadInt32();
    // Every column takes at least one byte: a count the rest cannot hold is a broken block.
    if (count < 0 || (!m_columns.empty() && static_cast<std::size_t>(count) > ar.Remaining()))
        ar.Fail(KsArchiveException::endOfFile);
    return count;
}

void CKsSpreadInfo::ReadRowsReplace(KsArchive& ar)
{
    const int count = ReadRowCount(ar);
    if (!m_pMainSource || !m_pMainSource->IsList()) {
        for (int row = 0; row < count; ++row)
            ReadRow(row, !m_pMainSource || row > 0, ar);
        return;
    }
    auto* list = static_cast<CKsRecordList*>(m_pMainSource);
    if (list->GetCount() > 0)
        list->RemoveAll();
    for (int row = 0; row < count; ++row) {
        const int before = list->GetCount();
        list->Add(true, 0, nullptr);
        // A list that takes no more records still reads the row, so the rows after it stay in step.
        const bool added = list->GetCount() > before;
        ReadRow(added ? before : 0, !added, ar);
    }
}

void CKsSpreadInfo::ReadRowsOverwrite(KsArchive& ar)
{
    const int count = ReadRowCount(ar);
    const int existing = GetRowCount();
    for (int row = 0; row < count; ++row)
        ReadRow(row, row >= existing, ar);
}
