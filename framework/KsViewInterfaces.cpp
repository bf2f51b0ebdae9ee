#include "KsViewInterfaces.h"

#include "KsDataSource.h"
#include "KsRecord.h"

KS_IMPLEMENT_DYNAMIC(CKsDataDestination, KsObject)
KS_IMPLEMENT_DYNAMIC(CTovTreeNode, KsObject)
KS_IMPLEMENT_DYNAMIC(CTovListNode, CTovTreeNode)
KS_IMPLEMENT_DYNAMIC(CTovListItemNode, CTovTreeNode)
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

CTovTreeNode* KsNewTreeNode(const char* className, const KsRuntimeClass* base)
{
    const KsRuntimeClass* cls = className ? KsRuntimeClass::FromName(className) : nullptr;
    if (cls && base && cls->IsDerivedFrom(base) && cls->IsDerivedFrom(KS_RUNTIME_CLASS(CTovTreeNode)))
        if (KsObject* node = cls->CreateObject())
            return static_cast<CTovTreeNode*>(node);
    if (base == KS_RUNTIME_CLASS(CTovListNode))
        return new CTovListNode;
    if (base == KS_RUNTIME_CLASS(CTovListItemNode))
        return new CTovListItemNode;
    return new CTovTreeNode;
}

void CKsChangeView::Refresh(bool)
{
    ++m_nRefreshes;
}

namespace {
void setFlags(unsigned& flags, unsigned value, bool combine)
{
    flags = combine ? flags | value : value;
}
}

void CKsChangeView::SetFormViewClass(const KsViewClass& viewClass, unsigned flags)
{
    m_FormView = viewClass;
    m_nFormFlags = flags;
}

void CKsChangeView::SetGraphicViewClass(const KsViewClass& viewClass, unsigned flags)
{
    m_GraphicView = viewClass;
    m_nGraphicFlags = flags;
}

void CKsChangeView::SetFormViewFlags(unsigned value, bool combine) { setFlags(m_nFormFlags, value, combine); }
void CKsChangeView::SetGraphicViewFlags(unsigned value, bool combine) { setFlags(m_nGraphicFlags, value, combine); }
void CKsChangeView::SetTreeFlags(unsigned value, bool combine) { setFlags(m_nTreeFlags, value, combine); }

int CKsChangeView::GetIndex() const
{
    return m_pSource ? m_pSource->IndexOfChangeView(const_cast<CKsChangeView*>(this)) : -1;
}
