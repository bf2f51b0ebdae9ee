#include "KsDataSource.h"
#include "KsRecord.h"
#include "KsViewInterfaces.h"
#include "KsViewSources.h"

#include <algorithm>

KS_IMPLEMENT_DYNAMIC(CKsChangeView, KsObject)

CKsChangeView::~CKsChangeView()
{
    // The items stay in their trees, detached from the data, until the tree is built again.
    for (CTovTreeNode* node : m_Nodes)
        node->SetChangeView(nullptr);
    m_Nodes.clear();
    if (m_pSource && KsIsLiveViewSource(m_pSource))
        m_pSource->RemoveChangeView(this, false);
    m_pSource = nullptr;
    if (GetRoot()->m_bOwnsChildren || m_bOwnsChildren) {
        while (m_pFirstChild) {
            CKsChangeView* child = m_pFirstChild;
            child->Unlink();
            // A child that is itself no owning root still goes with its owning hierarchy.
            child->m_bOwnsChildren = true;
            delete child;
        }
    } else {
        while (m_pFirstChild)
            m_pFirstChild->Unlink();
    }
    Unlink();
}

void CKsChangeView::Refresh(bool flag)
{
    ++m_nRefreshes;
    RefreshNodeImages(flag);
}

bool CKsChangeView::CanCopy()
{
    return m_pSource && !m_ClipboardFormats.empty() && m_pSource->CanCopy(this);
}

bool CKsChangeView::CanCut()
{
    return m_pSource && !m_ClipboardFormats.empty() && m_pSource->CanCut(this);
}

bool CKsChangeView::CanPaste()
{
    return m_pSource && !m_ClipboardFormats.empty() && m_pSource->CanPaste(this);
}

KsDataObject* CKsChangeView::CreateClipboardData()
{
    return m_pSource ? m_pSource->CreateClipboardData() : nullptr;
}

int CKsChangeView::Paste(KsDataObject* data)
{
    if (!m_pSource)
        return 0;
    m_pSource->Paste(data);
    return 1;
}

int CKsChangeView::GetDataStatus()
{
    return m_pSource ? m_pSource->GetDataStatus(this) : 0;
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

void CKsChangeView::SetLabelEditable(bool editable)
{
    m_nTreeFlags = editable ? m_nTreeFlags | treeLabelEdit : m_nTreeFlags & ~unsigned(treeLabelEdit);
}

void CKsChangeView::SetImage(int image)
{
    if (image == m_nImage)
        return;
    m_nImage = image;
    for (CTovTreeNode* node : m_Nodes)
        if (KsTreeHost* tree = node->GetTree(); tree && node->GetItem())
            tree->SetItemImage(node->GetItem(), image - 1, image);
}

int CKsChangeView::GetIndex() const
{
    return m_pSource ? m_pSource->IndexOfChangeView(const_cast<CKsChangeView*>(this)) : -1;
}

// Hierarchy --------------------------------------------------------------------------------------

void CKsChangeView::Unlink()
{
    if (m_pParent) {
        if (m_pParent->m_pFirstChild == this)
            m_pParent->m_pFirstChild = m_pNext;
        if (m_pParent->m_pLastChild == this)
            m_pParent->m_pLastChild = m_pPrev;
    }
    if (m_pPrev)
        m_pPrev->m_pNext = m_pNext;
    if (m_pNext)
        m_pNext->m_pPrev = m_pPrev;
    m_pParent = m_pPrev = m_pNext = nullptr;
}

bool CKsChangeView::InsertChild(CKsChangeView* child, CKsChangeView* sibling)
{
    if (!child || child == this || IsDescendantOf(child))
        return false;
    CKsChangeView* parent = this;
    if (sibling && sibling != this) {
        if (!sibling->IsDescendantOf(this) || sibling == child)
            return false;
        parent = sibling->m_pParent;
    }
    // Linked twice, the chains would cross.
    child->Unlink();
    child->m_pParent = parent;
    if (sibling == this) {
        child->m_pNext = m_pFirstChild;
        if (m_pFirstChild)
            m_pFirstChild->m_pPrev = child;
        m_pFirstChild = child;
        if (!m_pLastChild)
            m_pLastChild = child;
    } else if (sibling) {
        child->m_pPrev = sibling;
        child->m_pNext = sibling->m_pNext;
        if (sibling->m_pNext)
            sibling->m_pNext->m_pPrev = child;
        else
            parent->m_pLastChild = child;
        sibling->m_pNext = child;
    } else {
        child->m_pPrev = m_pLastChild;
        if (m_pLastChild)
            m_pLastChild->m_pNext = child;
        m_pLastChild = child;
        if (!m_pFirstChild)
            m_pFirstChild = child;
    }
    return true;
}

bool CKsChangeView::RemoveChild(CKsChangeView* child)
{
    if (!child || !child->IsDescendantOf(this))
        return false;
    const bool owned = GetRoot()->m_bOwnsChildren;
    child->Unlink();
    if (owned) {
        child->m_bOwnsChildren = true;  // its descendants go with it
        delete child;
        return true;
    }
    bool all = true;
    while (all && child->m_pFirstChild)
        all = child->RemoveChild(child->m_pFirstChild);
    return all;
}

CKsChangeView* CKsChangeView::GetRoot()
{
    CKsChangeView* view = this;
    while (view->m_pParent)
        view = view->m_pParent;
    return view;
}

bool CKsChangeView::IsDescendantOf(const CKsChangeView* other) const
{
    for (const CKsChangeView* p = m_pParent; p; p = p->m_pParent)
        if (p == other)
            return true;
    return false;
}

// Nodes ------------------------------------------------------------------------------------------

CTovTreeNode* CKsChangeView::CreateNode()
{
    CTovTreeNode* node = m_pSource ? m_pSource->CreateTreeNode(GetIndex()) : nullptr;
    if (!node)
        node = new CTovTreeNode;
    node->SetChangeView(this);
    m_Nodes.push_back(node);
    return node;
}

bool CKsChangeView::RemoveNode(CTovTreeNode* node)
{
    auto it = std::find(m_Nodes.begin(), m_Nodes.end(), node);
    if (it == m_Nodes.end())
        return false;
    m_Nodes.erase(it);
    return true;
}

void CKsChangeView::RefreshNodeImages(bool withAncestors)
{
    // A node may go while its image is refreshed (a tree that rebuilds): walk a copy.
    const std::vector<CTovTreeNode*> nodes = m_Nodes;
    for (CTovTreeNode* node : nodes)
        if (std::find(m_Nodes.begin(), m_Nodes.end(), node) != m_Nodes.end())
            node->RefreshImage(withAncestors);
}

// Record operations ------------------------------------------------------------------------------

bool CKsChangeView::CanSelect()
{
    if (!m_pSource || (m_nFormFlags & formUnselectable))
        return false;
    return m_pSource->ValidateInput(this);
}

bool CKsChangeView::CanRemoveChildRecord(CKsChangeView* child)
{
    if (!child || !child->m_pSource || !m_pSource)
        return false;
    CKsDataSource* source = child->m_pSource;
    return source->IsRecord() && m_pSource->CanRemoveRecord(static_cast<CKsRecord*>(source));
}

void CKsChangeView::RemoveChildRecord(CKsChangeView* child)
{
    if (child && child->m_pSource && m_pSource)
        m_pSource->RemoveChild(child->m_pSource);
}
