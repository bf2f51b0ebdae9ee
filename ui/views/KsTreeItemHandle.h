#pragma once

// A tree item as a small value: the item and its tree, with the navigation and the item
// operations the tree views and their nodes use. A null handle answers null handles and does
// nothing.

#include "KsViewInterfaces.h"

#include <string>

class CTreeItemHandle {
public:
    CTreeItemHandle() = default;
    CTreeItemHandle(KsTreeItem item, KsTreeHost* tree) : m_hItem(item), m_pTree(item ? tree : nullptr) {}

    void Attach(KsTreeItem item, KsTreeHost* tree) { *this = CTreeItemHandle(item, tree); }
    void Clear() { *this = CTreeItemHandle(); }
    KsTreeItem GetHandle() const { return m_hItem; }
    KsTreeHost* GetTree() const { return m_pTree; }
    bool IsNull() const { return m_hItem == 0; }
    bool operator==(const CTreeItemHandle& other) const { return m_hItem == other.m_hItem && m_pTree == other.m_pTree; }

    CTreeItemHandle GetChild() const { return Along(&KsTreeHost::GetChildItem); }
    CTreeItemHandle GetNextSibling() const { return Along(&KsTreeHost::GetNextSiblingItem); }
    CTreeItemHandle GetPrevSibling() const { return Along(&KsTreeHost::GetPrevSiblingItem); }
    CTreeItemHandle GetParent() const { return Along(&KsTreeHost::GetParentItem); }

    std::string GetText() const { return m_pTree ? m_pTree->GetItemText(m_hItem) : std::string(); }
    void SetText(const std::string& text) const { if (m_pTree) m_pTree->SetItemText(m_hItem, text); }
    void GetImage(int& image, int& selectedImage) const;
    bool GetCheck() const { return m_pTree && m_pTree->GetItemCheck(m_hItem); }
    void SetCheck(bool checked) const { if (m_pTree) m_pTree->SetItemCheck(m_hItem, checked); }
    CTovTreeNode* GetNode() const { return m_pTree ? m_pTree->GetItemNode(m_hItem) : nullptr; }
    // Null without a node and for a detached one.
    CKsChangeView* GetChangeView() const;
    // It has a change view that refuses the selection.
    bool IsUnselectable() const;
    bool IsAncestorOf(const CTreeItemHandle& other) const;
    // In the tree's order: an item before its subtree, a subtree before the next sibling.
    bool ComesBefore(const CTreeItemHandle& other) const;
    void Select() const { if (m_pTree) m_pTree->SelectItem(m_hItem); }
    void Delete();
    // The normal image from the selected one and the object's status, with the ancestors' when
    // asked; recursively: the item, its subtree, then its following siblings.
    void RefreshImage(bool withAncestors) const;
    void RefreshImagesRecursive() const;

private:
    CTreeItemHandle Along(KsTreeItem (KsTreeHost::*step)(KsTreeItem) const) const
    {
        return m_pTree ? CTreeItemHandle((m_pTree->*step)(m_hItem), m_pTree) : CTreeItemHandle();
    }

    KsTreeItem m_hItem = 0;
    KsTreeHost* m_pTree = nullptr;
};
