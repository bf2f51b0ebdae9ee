/*
 * Hands out integer handles and keeps each item in a map under its handle, while order lives in
 * separate handle lists: one per item for its children and one for the top level. Handle 0 means
 * no item, or the top level when passed as a parent, and the lookups and edits share that
 * convention. Inserting gives the host ownership of the node and deleting destroys it with its
 * whole subtree. Public counters and the selection log let a test check which calls were made.
 */
#pragma once

// A tree in memory for the nodes' tests: items with text, images, check box and node, in order
// under their parents, the selection and a count of frame-title refreshes.

#include "KsViewInterfaces.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class FakeTreeHost : public KsTreeHost {
public:
    struct Item {
        std::string text;
        int image = 0;
        int selected = 0;
        bool checked = false;
        std::unique_ptr<CTovTreeNode> node;
        KsTreeItem parent = 0;
        std::vector<KsTreeItem> children;
    };

    // Clearing here destroys the nodes while the map and lists still exist, so a node's destructor
    // can still query the host.
    ~FakeTreeHost() override { Clear(); }

    // Counters, the selection log and m_next keep their values, so handles are not reused
    // afterwards.
    void Clear()
    {
        while (!m_top.empty())
            DeleteItem(m_top.front());
    }

    KsTreeItem InsertItem(const std::string& text, int image, int selectedImage, CTovTreeNode* node,
                          KsTreeItem parent, KsTreeItem after) override
    {
        // Pre-increment makes the first handle 1, which keeps 0 free.
        const KsTreeItem item = ++m_next;
        Item& it = m_items[item];
        it.text = text;
        it.image = image;
        it.selected = selectedImage;
        it.node.reset(node);
        it.parent = parent;
        auto& siblings = Children(parent);
        // Zero is tested first, so at the top level, where parent is also 0, the item is appended.
        // Under a real parent, passing the parent itself puts the item first. Otherwise it goes
        // right behind the given sibling: with children 4 and 7, inserting 9 after 4 gives 4, 9,
        // 7.
        if (after == 0)
            siblings.push_back(item);
        else if (after == parent)
            siblings.insert(siblings.begin(), item);
        else
            siblings.insert(std::find(siblings.begin(), siblings.end(), after) + 1, item);
        // Called once the item is linked in, so the node can already use its handle on this host.
        if (node)
            node->SetItem(item, this);
        ++inserts;
        return item;
    }

    void DeleteItem(KsTreeItem item) override
    {
        auto found = m_items.find(item);
        if (found == m_items.end())
            return;
        // Each recursive call removes itself from this list, so the front is read afresh until
        // none is left. Erasing other map entries leaves the iterator valid.
        while (!found->second.children.empty())
            DeleteItem(found->second.children.front());
        auto& siblings = Children(found->second.parent);
        siblings.erase(std::find(siblings.begin(), siblings.end(), item));
        if (m_selected == item)
            m_selected = 0;
        // The node outlives its map entry, so if its destructor asks to delete the same item, the
        // lookup fails and the call returns at once.
        std::unique_ptr<CTovTreeNode> node = std::move(found->second.node);
        m_items.erase(found);
        node.reset();
    }

    std::string GetItemText(KsTreeItem item) const override { return Get(item).text; }
    void SetItemText(KsTreeItem item, const std::string& text) override { m_items.at(item).text = text; }
    void GetItemImage(KsTreeItem item, int& image, int& selectedImage) const override
    {
        image = Get(item).image;
        selectedImage = Get(item).selected;
    }
    void SetItemImage(KsTreeItem item, int image, int selectedImage) override
    {
        m_items.at(item).image = image;
        m_items.at(item).selected = selectedImage;
        // Counts calls, even when the images stay the same.
        ++imageChanges;
    }
    bool GetItemCheck(KsTreeItem item) const override { return Get(item).checked; }
    void SetItemCheck(KsTreeItem item, bool checked) override { m_items.at(item).checked = checked; }
    KsTreeItem GetParentItem(KsTreeItem item) const override { return Has(item) ? Get(item).parent : 0; }
    KsTreeItem GetChildItem(KsTreeItem item) const override
    {
        const auto& c = Children(item);
        return c.empty() ? 0 : c.front();
    }
    KsTreeItem GetNextSiblingItem(KsTreeItem item) const override { return Sibling(item, 1); }
    KsTreeItem GetPrevSiblingItem(KsTreeItem item) const override { return Sibling(item, -1); }
    KsTreeItem GetRootItem() const override { return m_top.empty() ? 0 : m_top.front(); }
    CTovTreeNode* GetItemNode(KsTreeItem item) const override { return Has(item) ? Get(item).node.get() : nullptr; }
    KsTreeItem GetSelectedItem() const override { return m_selected; }
    void SelectItem(KsTreeItem item) override
    {
        m_selected = item;
        // Logs every call, including repeats and 0; the reset in DeleteItem is not logged.
        selections.push_back(item);
    }
    void RefreshFrameTitle() override { ++titleRefreshes; }

    bool Has(KsTreeItem item) const { return m_items.count(item) != 0; }
    const Item& Get(KsTreeItem item) const { return m_items.at(item); }
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    // The texts of the item's children, in order.
    std::vector<std::string> ChildTexts(KsTreeItem item) const
    {
        std::vector<std::string> texts;
        for (KsTreeItem c : Children(item))
            texts.push_back(Get(c).text);
        return texts;
    }
    const std::vector<KsTreeItem>& Children(KsTreeItem item) const
    {
        // An unknown nonzero handle throws std::out_of_range.
        return item ? m_items.at(item).children : m_top;
    }

    int inserts = 0;
    int imageChanges = 0;
    int titleRefreshes = 0;
    std::vector<KsTreeItem> selections;

private:
    std::vector<KsTreeItem>& Children(KsTreeItem item) { return item ? m_items.at(item).children : m_top; }
    KsTreeItem Sibling(KsTreeItem item, int step) const
    {
        if (!Has(item))
            return 0;
        const auto& s = Children(Get(item).parent);
        // The index is signed, so stepping back from the first gives -1 and yields 0. Among 3, 5,
        // 8, stepping forward from 5 gives index 2, item 8; from 8 it gives 3, past the end, so 0.
        auto at = std::find(s.begin(), s.end(), item) - s.begin() + step;
        return at < 0 || at >= static_cast<long>(s.size()) ? 0 : s[at];
    }

    std::map<KsTreeItem, Item> m_items;
    std::vector<KsTreeItem> m_top;
    KsTreeItem m_next = 0;
    KsTreeItem m_selected = 0;
};
