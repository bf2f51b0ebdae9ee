#include "KsViewInterfaces.h"

#include "KsDataSource.h"
#include "KsRecord.h"
#include "KsRecordList.h"

#include <algorithm>

KS_IMPLEMENT_DYNAMIC(CKsDataDestination, KsObject)
KS_IMPLEMENT_DYNAMIC(CKsSpreadInfo, KsObject)
KS_IMPLEMENT_DYNAMIC(CTovTreeNode, KsObject)
KS_IMPLEMENT_DYNAMIC(CKsChangeView, KsObject)

CKsDataCell::CKsDataCell(CKsDataSource* source, int fieldId, int row)
    : m_pRecord(source && source->IsRecord() ? static_cast<CKsRecord*>(source) : nullptr),
      m_nFieldId(fieldId), m_nRow(row)
{
}

int CKsDataCell::GetType() const
{
    return m_pRecord ? m_pRecord->GetFieldType(m_nFieldId) : -1;
}

bool CKsDataCell::IsOverLimit() const
{
    return m_pRecord && m_pRecord->IsPercentOver100(m_nFieldId);
}

std::string CKsDataCell::Format(int mode, int textBase) const
{
    if (!m_pRecord)
        return {};
    std::string text;
    unsigned formatFlags = (mode & 0x10) ? unsigned(CKsRecord::formatStringId) : 0u;
    m_pRecord->FormatField(text, m_nFieldId, formatFlags, (mode & 0x10) ? textBase : 0);
    return text;
}

void CKsSpreadInfoCol::Notify(const CKsDataCell& cell, CKsDataDestination* skip)
{
    m_pSpreadInfo->OnCellChanged(cell, m_nColumn, skip);
}

namespace {
std::vector<CKsSpreadInfo*>& bindings()
{
    static std::vector<CKsSpreadInfo*> all;
    return all;
}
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
}

const std::vector<CKsSpreadInfo*>& CKsSpreadInfo::AllBindings()
{
    return bindings();
}

void CKsSpreadInfo::SetMainSource(CKsDataSource* source)
{
    if (source == m_pMainSource)
        return;
    if (m_pMainSource)
        m_pMainSource->MoveSpreadInfoWatches(this, source);
    m_pMainSource = source;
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

void CKsChangeView::Refresh(bool)
{
    ++m_nRefreshes;
}
