#pragma once

// How the document tree moves its selection, without the widget: items that cannot be selected
// pass the selection on in the direction of the arrow key that moved it, a held-down arrow key
// moves it by at most two items, a collapse over an unselectable group moves it upwards, and a
// selection opens its branch while the last one's branch stays open when it is no sibling. The
// tree widget asks it before and after every change and posts the redirects it answers.

#include "KsViewInterfaces.h"

#include <cstdint>

namespace KsKey {
enum : unsigned {
    back = 0x08,
    shift = 0x10,
    control = 0x11,
    alt = 0x12,
    left = 0x25,
    up = 0x26,
    right = 0x27,
    down = 0x28,
};
}

class KsTreeNavigator {
public:
    explicit KsTreeNavigator(KsTreeHost* tree) : m_pTree(tree) {}

    // The tree's own key notice: the arrow keys (Backspace as Left) become the pending move,
    // any other key clears it.
    void OnTreeKeyDown(unsigned key);
    // After the widget has handled a key press: the repeat bookkeeping of a held-down key.
    void OnKeyDown(unsigned key);
    // A real release (not one of the auto-repeat) and the loss of the focus end a held key.
    void OnKeyUp(unsigned key);
    void OnKillFocus();

    struct Change {
        bool allow = false;        // the widget may make the change
        KsTreeItem redirect = 0;   // refused: select this one instead, posted (0: none)
    };
    // Before the selection moves from oldItem to newItem.
    Change OnSelChanging(KsTreeItem oldItem, KsTreeItem newItem);
    struct Changed {
        bool selectObject = false; // show the new item's object in the frame
        unsigned repostKey = 0;    // post this key again to finish the move
    };
    Changed OnSelChanged(KsTreeItem newItem);
    // A branch collapses: an unselectable group that holds the selection passes it upwards.
    void OnCollapsing(KsTreeItem item);
    // The selection moved from oldItem to newItem: whether oldItem's branch stays open.
    bool KeepsOldBranchOpen(KsTreeItem oldItem, KsTreeItem newItem) const;
    // The tree's redirected selection runs between these two.
    void BeginRedirect() { m_bRedirecting = true; }
    void EndRedirect() { m_bRedirecting = false; }
    bool IsRedirecting() const { return m_bRedirecting; }
    // True once, for the first object the tree shows (it always gets new views).
    bool TakeFirstSelection();

    bool IsUnselectable(KsTreeItem item) const;
    // Whether a stands before b in the tree's order (an ancestor before its descendants).
    bool ComesBefore(KsTreeItem a, KsTreeItem b) const;
    unsigned GetNavigationKey() const { return m_nNavKey; }
    int GetRepeatCount() const { return m_nRepeat; }

private:
    // The item that stands for n: n when selectable, else its first descendant that shows the
    // same form view, else its first child.
    KsTreeItem Candidate(KsTreeItem n) const;
    // One replacement of an unselectable item, moving on in the pending key's direction.
    KsTreeItem Replace(KsTreeItem oldItem, KsTreeItem n);
    int CountItems() const;

    KsTreeHost* m_pTree;
    unsigned m_nNavKey = 0;
    unsigned m_nLastKey = 0;
    int m_nRepeat = 0;
    bool m_bFirstSelection = true;
    bool m_bRedirecting = false;
};

// The dialog's check-box tree: every node takes its bound field (32771), or stores it (32773,
// answering 0 when every node stored and non-zero when one failed, as an input check answers).
void KsRefreshTreeFromSource(KsTreeHost* tree);
int KsStoreTreeToSource(KsTreeHost* tree);
