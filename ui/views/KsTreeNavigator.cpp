/*
 * Decides where a tree selection goes when the item it would land on cannot be selected. The
 * pending arrow key in m_nNavKey gives the direction: OnTreeKeyDown sets it, Replace uses it up
 * while OnSelChanging looks for a substitute, and OnSelChanged clears it or asks for it to be
 * posted again. The press count in m_nRepeat is separate state that makes OnSelChanging refuse
 * moves while a key is held. Questions of order are answered by flattening the tree with preorder,
 * and two free functions use the same walk to refresh or store the nodes.
 */
#include "KsTreeNavigator.h"

#include <vector>

namespace {
bool isModifier(unsigned key)
{
    return key == KsKey::shift || key == KsKey::control || key == KsKey::alt;
}

// Every item in the tree's order: an item, its subtree, then its next sibling.
void preorder(const KsTreeHost* tree, KsTreeItem item, std::vector<KsTreeItem>& out)
{
    // The loop also takes the later siblings of the item passed in, so calling it with a first
    // child yields a whole subtree without its top. A null item adds nothing.
    for (; item; item = tree->GetNextSiblingItem(item)) {
        out.push_back(item);
        preorder(tree, tree->GetChildItem(item), out);
    }
}
}

void KsTreeNavigator::OnTreeKeyDown(unsigned key)
{
    if (key == KsKey::back)
        m_nNavKey = KsKey::left;
    else if (key == KsKey::left || key == KsKey::up || key == KsKey::right || key == KsKey::down)
        m_nNavKey = key;
    else
        m_nNavKey = 0;
}

void KsTreeNavigator::OnKeyDown(unsigned key)
{
    // Modifiers leave the count alone, so pressing Shift while an arrow is held does not restart
    // it.
    if (isModifier(key))
        return;
    if (key != m_nLastKey && m_nRepeat > 1)
        m_nRepeat = 0;
    m_nLastKey = key;
    ++m_nRepeat;
}

void KsTreeNavigator::OnKeyUp(unsigned key)
{
    if (isModifier(key))
        return;
    m_nLastKey = 0;
    m_nRepeat = 0;
}

void KsTreeNavigator::OnKillFocus()
{
    if (m_nRepeat > 0) {
        m_nLastKey = 0;
        m_nRepeat = 0;
    }
}

bool KsTreeNavigator::TakeFirstSelection()
{
    const bool first = m_bFirstSelection;
    m_bFirstSelection = false;
    return first;
}

bool KsTreeNavigator::IsUnselectable(KsTreeItem item) const
{
    // A missing item, node or view counts as selectable, so OnSelChanging allows a change to no
    // item.
    CTovTreeNode* node = item ? m_pTree->GetItemNode(item) : nullptr;
    CKsChangeView* view = node ? node->GetChangeView() : nullptr;
    return view && !view->CanSelect();
}

bool KsTreeNavigator::ComesBefore(KsTreeItem a, KsTreeItem b) const
{
    std::vector<KsTreeItem> order;
    preorder(m_pTree, m_pTree->GetRootItem(), order);
    // -1 marks an item that the walk did not find; a null or foreign item therefore gives false,
    // as does comparing an item with itself.
    int ia = -1, ib = -1;
    for (int i = 0; i < static_cast<int>(order.size()); ++i) {
        if (order[i] == a)
            ia = i;
        if (order[i] == b)
            ib = i;
    }
    return ia >= 0 && ib >= 0 && ia < ib;
}

int KsTreeNavigator::CountItems() const
{
    std::vector<KsTreeItem> order;
    preorder(m_pTree, m_pTree->GetRootItem(), order);
    return static_cast<int>(order.size());
}

KsTreeItem KsTreeNavigator::Candidate(KsTreeItem n) const
{
    if (!n)
        return 0;
    if (!IsUnselectable(n))
        return n;
    CTovTreeNode* node = m_pTree->GetItemNode(n);
    const KsViewClass form = node && node->GetChangeView() ? node->GetChangeView()->GetFormViewClass() : KsViewClass{};
    std::vector<KsTreeItem> below;
    preorder(m_pTree, m_pTree->GetChildItem(n), below);
    // The match is not tested for being selectable itself; OnSelChanging tests the final answer
    // and calls Replace again if it has to.
    for (KsTreeItem item : below) {
        CTovTreeNode* child = m_pTree->GetItemNode(item);
        if (child && child->GetChangeView() && child->GetChangeView()->GetFormViewClass() == form)
            return item;
    }
    // Null for a leaf, which tells Replace to step on to a neighbour.
    return m_pTree->GetChildItem(n);
}

KsTreeItem KsTreeNavigator::Replace(KsTreeItem oldItem, KsTreeItem n)
{
    const KsTreeItem root = m_pTree->GetRootItem();
    KsTreeItem r = Candidate(n);
    if (!r && !m_nNavKey)
        m_nNavKey = KsKey::down;
    else if (n == root)
        m_nNavKey = 0;
    // Each turn moves n on; a tree cannot need more turns than it has items twice over.
    for (int turns = 2 * CountItems() + 2; m_nNavKey && turns > 0; --turns) {
        auto prevOrParent = [&] {
            const KsTreeItem prev = m_pTree->GetPrevSiblingItem(n);
            return prev ? prev : m_pTree->GetParentItem(n);
        };
        switch (m_nNavKey) {
        case KsKey::up:
            if (r && r != oldItem && ComesBefore(r, oldItem)) {
                m_nNavKey = 0;
                return r;
            }
            r = prevOrParent();
            break;
        case KsKey::left:
            // Left takes one step back or out and then goes on as Up.
            if (IsUnselectable(n)) {
                r = prevOrParent();
                m_nNavKey = KsKey::up;
            } else {
                m_nNavKey = 0;
            }
            break;
        default:  // right, down
            if (!r) {
                r = m_pTree->GetChildItem(n);
                if (!r)
                    r = m_pTree->GetNextSiblingItem(n);
                if (!r)
                    m_nNavKey = KsKey::up;  // the end of the tree: the move bounces back
            } else {
                m_nNavKey = 0;
            }
            break;
        }
        // When r is null, n stays put, so after a bounce the Up search starts from the same item.
        if (r) {
            n = r;
            r = Candidate(n);
            if (n == root)
                m_nNavKey = 0;
        }
    }
    if (m_nNavKey)
        m_nNavKey = 0;
    return r;
}

KsTreeNavigator::Change KsTreeNavigator::OnSelChanging(KsTreeItem oldItem, KsTreeItem newItem)
{
    Change change;
    // OnKeyDown counts after the widget has handled the press, so a held key finds 0, 1 and 2
    // here: two moves pass and the third is refused.
    if (m_nRepeat >= 2)
        return change;
    if (!IsUnselectable(newItem)) {
        change.allow = true;
        return change;
    }
    // An unselectable replacement would be refused again in its turn: follow the chain here, as
    // far as the tree has items, and post only a selectable end of it.
    KsTreeItem n = newItem;
    for (int steps = CountItems(); steps >= 0 && n; --steps) {
        n = Replace(oldItem, n);
        if (n && !IsUnselectable(n)) {
            // Ending on oldItem needs no redirect, because the selection has not left it.
            change.redirect = n == oldItem ? 0 : n;
            return change;
        }
    }
    m_nNavKey = 0;
    return change;
}

KsTreeNavigator::Changed KsTreeNavigator::OnSelChanged(KsTreeItem newItem)
{
    Changed changed;
    if (!m_nNavKey) {
        changed.selectObject = true;
        return changed;
    }
    // The root is exempt, so it is shown even when unselectable. For other items the key stays
    // pending, and Down is posted as Right.
    if (IsUnselectable(newItem) && newItem != m_pTree->GetRootItem()) {
        changed.repostKey = m_nNavKey == KsKey::down ? unsigned(KsKey::right) : m_nNavKey;
        return changed;
    }
    m_nNavKey = 0;
    changed.selectObject = true;
    return changed;
}

void KsTreeNavigator::OnCollapsing(KsTreeItem item)
{
    // The walk starts at the selected item itself, so collapsing the selected group counts too.
    for (KsTreeItem s = m_pTree->GetSelectedItem(); s; s = m_pTree->GetParentItem(s))
        if (s == item) {
            if (IsUnselectable(item))
                m_nNavKey = KsKey::left;
            return;
        }
}

bool KsTreeNavigator::KeepsOldBranchOpen(KsTreeItem oldItem, KsTreeItem newItem) const
{
    const KsTreeItem oldParent = m_pTree->GetParentItem(oldItem);
    if (oldParent == m_pTree->GetParentItem(newItem))
        return false;
    if (m_bRedirecting) {
        // During a redirect, cousins and items under a sibling of oldItem count as near enough to
        // let the old branch close.
        const KsTreeItem newGrand = m_pTree->GetParentItem(m_pTree->GetParentItem(newItem));
        const KsTreeItem oldGrand = m_pTree->GetParentItem(oldParent);
        if (newGrand == oldGrand || newGrand == oldParent)
            return false;
    }
    return true;
}

// The dialog tree ---------------------------------------------------------------------------------

namespace {
template <class Visit>
void eachNode(KsTreeHost* tree, Visit visit)
{
    // The list is complete before the first visit, so visiting cannot disturb the walk itself.
    std::vector<KsTreeItem> order;
    preorder(tree, tree->GetRootItem(), order);
    for (KsTreeItem item : order)
        if (CTovTreeNode* node = tree->GetItemNode(item))
            visit(node);
}
}

void KsRefreshTreeFromSource(KsTreeHost* tree)
{
    eachNode(tree, [](CTovTreeNode* node) { node->RefreshFromSource(); });
}

int KsStoreTreeToSource(KsTreeHost* tree)
{
    int failed = 0;
    // A failure does not stop the walk: the remaining nodes are still stored, and the result is
    // the number that failed.
    eachNode(tree, [&](CTovTreeNode* node) {
        if (!node->StoreToSource())
            ++failed;
    });
    return failed;
}
