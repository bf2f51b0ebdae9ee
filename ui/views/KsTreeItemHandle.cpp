/*
 * Implements the item operations that take more than a single tree call: ancestry and order tests,
 * deletion and image refresh. They step along the host's parent, child and sibling links until a
 * null handle ends the walk. Nothing is cached, so each answer reflects the tree as it is at the
 * call.
 */
#include "KsTreeItemHandle.h"

#include <vector>

void CTreeItemHandle::GetImage(int& image, int& selectedImage) const
{
    image = selectedImage = 0;
    if (m_pTree)
        m_pTree->GetItemImage(m_hItem, image, selectedImage);
}

CKsChangeView* CTreeItemHandle::GetChangeView() const
{
    CTovTreeNode* node = GetNode();
    return node ? node->GetChangeView() : nullptr;
}

bool CTreeItemHandle::IsUnselectable() const
{
    CKsChangeView* view = GetChangeView();
    return view && !view->CanSelect();
}

bool CTreeItemHandle::IsAncestorOf(const CTreeItemHandle& other) const
{
    if (IsNull() || other.m_pTree != m_pTree)
        return false;
    // Starting at the parent means an item is not its own ancestor.
    for (CTreeItemHandle p = other.GetParent(); !p.IsNull(); p = p.GetParent())
        if (p.m_hItem == m_hItem)
            return true;
    return false;
}

bool CTreeItemHandle::ComesBefore(const CTreeItemHandle& other) const
{
    if (IsNull() || other.IsNull() || other.m_pTree != m_pTree || *this == other)
        return false;
    if (IsAncestorOf(other))
        return true;
    if (other.IsAncestorOf(*this))
        return false;
    // Decided among the children of the lowest common ancestor.
    std::vector<KsTreeItem> mine;
    // Lists the path from this item up to its top-level item. Say A has children B and C, and B
    // has child D: for D against C the path is D, B, A. The other walk meets A with below at C,
    // and B is not among C's later siblings, so D comes first.
    for (CTreeItemHandle p = *this; !p.IsNull(); p = p.GetParent())
        mine.push_back(p.m_hItem);
    CTreeItemHandle theirs = other;
    CTreeItemHandle below = other;
    for (; !theirs.IsNull(); below = theirs, theirs = theirs.GetParent()) {
        for (std::size_t i = 1; i < mine.size(); ++i)
            if (mine[i] == theirs.m_hItem) {
                // mine[i - 1] and below are siblings under the common ancestor.
                for (CTreeItemHandle s = below.GetNextSibling(); !s.IsNull(); s = s.GetNextSibling())
                    if (s.m_hItem == mine[i - 1])
                        return false;
                return true;
            }
    }
    // Top-level items: the order of the top level.
    CTreeItemHandle top = *this;
    while (!top.GetParent().IsNull())
        top = top.GetParent();
    CTreeItemHandle otherTop = other;
    while (!otherTop.GetParent().IsNull())
        otherTop = otherTop.GetParent();
    for (CTreeItemHandle s = top.GetNextSibling(); !s.IsNull(); s = s.GetNextSibling())
        if (s == otherTop)
            return true;
    return false;
}

void CTreeItemHandle::Delete()
{
    if (m_pTree)
        m_pTree->DeleteItem(m_hItem);
    // Only this handle becomes null; copies of it still hold the deleted item.
    Clear();
}

void CTreeItemHandle::RefreshImage(bool withAncestors) const
{
    if (CTovTreeNode* node = GetNode())
        node->RefreshImage(withAncestors);
}

void CTreeItemHandle::RefreshImagesRecursive() const
{
    // Siblings are looped and just the step to the children recurses, so call depth follows the
    // tree's depth, not the length of a level.
    for (CTreeItemHandle item = *this; !item.IsNull(); item = item.GetNextSibling()) {
        item.RefreshImage(false);
        item.GetChild().RefreshImagesRecursive();
    }
}
