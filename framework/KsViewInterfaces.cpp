#include "KsViewInterfaces.h"

#include "KsDataSource.h"
#include "KsRecord.h"

KS_IMPLEMENT_DYNAMIC(CKsDataDestination, KsObject)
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

void CKsChangeView::Refresh(bool)
{
    ++m_nRefreshes;
}
