// The document tree's selection rules over small trees in memory: unselectable items pass the
// selection on in the direction of the key, the end of the tree bounces it back, a held-down key
// moves it at most twice, a collapse moves it upwards past an unselectable group; and the
// dialog tree's answer to the input check.

#include "FakeTreeHost.h"
#include "KsDataSource.h"
#include "KsRecord.h"
#include "KsSpreadInfo.h"
#include "KsTreeItemHandle.h"
#include "KsTreeNavigator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A tree described by lines "name depth [u] [form]": u marks an unselectable item.
class NavTree {
public:
    // Lines come in the order of the tree, and a depth may exceed the one before it by at most
    // one. A skipped level would leave parent 0 and make the item a root.
    struct Line {
        const char* name;
        int depth;
        bool unselectable = false;
        const char* form = "F";
    };
    explicit NavTree(const std::vector<Line>& lines)
    {
        // The path to the last inserted item. After an item of depth 2 it holds three handles; a
        // following line of depth 1 cuts it to the root, which becomes the parent, and then adds
        // itself.
        std::vector<KsTreeItem> parents;
        for (const Line& line : lines) {
            auto source = std::make_unique<CKsDataSource>();
            CKsChangeView* view = source->GetChangeView(0, false);
            // The form's name and the unselectable flag live in the change view, which is handed
            // to the item at insertion.
            view->SetFormViewClass(KsViewClass{line.form}, line.unselectable ? unsigned(CKsChangeView::formUnselectable) : 0u);
            parents.resize(line.depth);
            const KsTreeItem item =
                KsInsertTreeItem(&tree, line.name, 0, 1, view, parents.empty() ? 0 : parents.back());
            parents.push_back(item);
            // Names are the keys of the tests and must be unique in a tree, since a second one
            // would replace the handle of the first.
            items[line.name] = item;
            sources.push_back(std::move(source));
        }
    }
    ~NavTree()
    {
        // The items refer to the views of the sources, so they go before the views are removed.
        tree.Clear();
        for (auto& source : sources)
            source->RemoveAllChangeViews(true);
    }
    // The widget's own move of one arrow key over a fully expanded tree, through the navigator.
    void Press(unsigned key, bool repeat = false)
    {
        // The navigator hears the key before the selection change that it causes, and again after
        // it. No release is sent here: Press called repeatedly without OnKeyUp is a key held down.
        nav.OnTreeKeyDown(key);
        std::vector<KsTreeItem> order;
        Walk(tree.GetRootItem(), order);
        const KsTreeItem current = tree.GetSelectedItem();
        // The position in display order. If nothing in the tree is selected it equals the size, so
        // down finds no target and up takes the last item.
        auto at = std::find(order.begin(), order.end(), current) - order.begin();
        KsTreeItem target = 0;
        if (key == KsKey::down && at + 1 < static_cast<long>(order.size()))
            target = order[at + 1];
        else if (key == KsKey::up && at > 0)
            target = order[at - 1];
        else if (key == KsKey::left)
            target = tree.GetParentItem(current);
        // At either end of the tree, or left from a root, there is no target and the selection is
        // not asked to change.
        if (target)
            Select(target);
        nav.OnKeyDown(key);
        (void)repeat;
    }
    void Select(KsTreeItem target)
    {
        const KsTreeItem current = tree.GetSelectedItem();
        // The answer has three outcomes: the target is taken, another item is taken in its place,
        // or neither and the selection stays.
        const KsTreeNavigator::Change change = nav.OnSelChanging(current, target);
        if (change.allow) {
            tree.SelectItem(target);
            nav.OnSelChanged(target);
        } else if (change.redirect) {
            nav.BeginRedirect();
            // The replacement is put to the navigator like any other change, between BeginRedirect
            // and EndRedirect, and must be accepted at once or the redirect would need another.
            ASSERT_TRUE(nav.OnSelChanging(current, change.redirect).allow);
            tree.SelectItem(change.redirect);
            nav.OnSelChanged(change.redirect);
            nav.EndRedirect();
        }
    }
    std::string Selected() const
    {
        for (const auto& [name, item] : items)
            if (item == tree.GetSelectedItem())
                return name;
        return "";
    }
    void Walk(KsTreeItem item, std::vector<KsTreeItem>& out)
    {
        // An item comes before its children and these before its next sibling, which is the order
        // of the lines on the screen with every branch open.
        for (; item; item = tree.GetNextSiblingItem(item)) {
            out.push_back(item);
            Walk(tree.GetChildItem(item), out);
        }
    }

    FakeTreeHost tree;
    KsTreeNavigator nav{&tree};
    std::map<std::string, KsTreeItem> items;
    std::vector<std::unique_ptr<CKsDataSource>> sources;
};

} // namespace

TEST(TreeNavigatorTest, KeysOverUnselectableItems)
{
    using L = NavTree::Line;
    struct Case {
        const char* name;
        std::vector<L> tree;
        const char* from;
        std::vector<unsigned> keys;
        const char* expected;
    };
    // When an unselectable item ends the tree, the way back starts above the old selection: from
    // b, down meets end, and the move goes on to a instead of staying on b. For a group entered
    // from above, a descendant with the group's form wins over an earlier child: y is taken, not
    // x.
    const std::vector<Case> cases = {
        {"down into a group: its first descendant of the group's form",
         {{"root", 0}, {"a", 1}, {"group", 1, true, "G"}, {"x", 2, false, "X"}, {"y", 2, false, "G"}, {"b", 1}},
         "a", {KsKey::down}, "y"},
        {"down into a group without that form: its first child",
         {{"root", 0}, {"a", 1}, {"group", 1, true, "G"}, {"x", 2, false, "X"}, {"b", 1}},
         "a", {KsKey::down}, "x"},
        {"down into a group whose only child cannot be selected either: the selection stays",
         {{"root", 0}, {"a", 1}, {"group", 1, true, "G"}, {"x", 2, true, "X"}, {"b", 1}},
         "a", {KsKey::down}, "a"},
        {"up onto a group: the item before it",
         {{"root", 0}, {"a", 1}, {"group", 1, true, "G"}, {"b", 1}},
         "b", {KsKey::up}, "a"},
        {"up onto a group from its first child: the item before the group",
         {{"root", 0}, {"a", 1}, {"group", 1, true, "G"}, {"x", 2, false, "X"}},
         "x", {KsKey::up}, "a"},
        {"down onto an unselectable last item bounces the move back upwards",
         {{"root", 0}, {"a", 1}, {"b", 1}, {"end", 1, true}},
         "b", {KsKey::down}, "a"},
        {"the same at the end of a branch",
         {{"root", 0}, {"a", 1}, {"group", 1}, {"end", 2, true}},
         "group", {KsKey::down}, "a"},
        {"left from a child of an unselectable group: past the group upwards",
         {{"root", 0}, {"a", 1}, {"group", 1, true, "G"}, {"x", 2, false, "X"}},
         "x", {KsKey::left}, "a"},
        {"a tree of unselectable items only keeps the selection",
         {{"root", 0, true}, {"a", 1, true}, {"b", 1, true}, {"c", 2, true}},
         "a", {KsKey::down, KsKey::up}, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavTree t(c.tree);
        // Set directly on the tree, so the starting point neither passes the navigator's rules nor
        // counts as a move.
        t.tree.SelectItem(t.items.at(c.from));
        for (unsigned key : c.keys) {
            t.Press(key);
            t.nav.OnKeyUp(key);
        }
        EXPECT_EQ(t.Selected(), c.expected);
        EXPECT_EQ(t.nav.GetNavigationKey(), 0u) << "no move is left pending";
    }
}

TEST(TreeNavigatorTest, AHeldDownKeyMovesAtMostTwoItemsUntilReleased)
{
    NavTree t({{"root", 0}, {"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}, {"e", 1}});
    t.tree.SelectItem(t.items.at("a"));
    // The first two presses go from a to b and c, and the other two are refused.
    for (int i = 0; i < 4; ++i)
        t.Press(KsKey::down, i > 0);  // auto-repeat: presses without releases
    EXPECT_EQ(t.Selected(), "c");
    t.nav.OnKeyUp(KsKey::down);
    t.Press(KsKey::down);
    EXPECT_EQ(t.Selected(), "d");
    // After the release, d was the first move. Shift does not use up the second, so the next press
    // still reaches e.
    t.nav.OnKeyDown(KsKey::shift);  // a modifier is no key of its own
    t.Press(KsKey::down);
    EXPECT_EQ(t.Selected(), "e");
    t.Press(KsKey::up);  // a third press without release, of another key
    EXPECT_EQ(t.Selected(), "e");
    // Losing the focus counts as a release, since the key may come up in another window. The same
    // up key that was just refused now moves to d.
    t.nav.OnKillFocus();
    t.Press(KsKey::up);
    EXPECT_EQ(t.Selected(), "d");
}

TEST(TreeNavigatorTest, CollapsingAnUnselectableGroupOverTheSelectionMovesItUpwards)
{
    NavTree t({{"root", 0}, {"a", 1}, {"group", 1, true, "G"}, {"x", 2, false, "X"}, {"plain", 1}, {"z", 2}});
    t.tree.SelectItem(t.items.at("x"));
    // Has to come before the selection change: no key gives a direction here, so this call is what
    // tells the navigator to look upwards. From the group the next item up is a.
    t.nav.OnCollapsing(t.items.at("group"));
    t.Select(t.items.at("group"));  // the control moves the selection onto the collapsed item
    EXPECT_EQ(t.Selected(), "a");

    t.tree.SelectItem(t.items.at("z"));
    t.nav.OnCollapsing(t.items.at("plain"));
    t.Select(t.items.at("plain"));
    EXPECT_EQ(t.Selected(), "plain") << "a selectable group takes the selection itself";
}

TEST(TreeNavigatorTest, TheOldBranchStaysOpenUnlessItIsASibling)
{
    NavTree t({{"root", 0}, {"g1", 1}, {"a", 2}, {"b", 2}, {"g2", 1}, {"c", 2}});
    // Items a and b share the parent g1, whose branch is needed for the new selection anyway; c
    // lies under g2.
    EXPECT_FALSE(t.nav.KeepsOldBranchOpen(t.items.at("a"), t.items.at("b")));
    EXPECT_TRUE(t.nav.KeepsOldBranchOpen(t.items.at("a"), t.items.at("c")));
    t.nav.BeginRedirect();
    EXPECT_FALSE(t.nav.KeepsOldBranchOpen(t.items.at("a"), t.items.at("c"))) << "cousins under a redirect";
    t.nav.EndRedirect();
}

TEST(TreeNavigatorTest, TheFirstSelectionIsForcedOnce)
{
    NavTree t({{"root", 0}});
    EXPECT_TRUE(t.nav.TakeFirstSelection());
    EXPECT_FALSE(t.nav.TakeFirstSelection());
}

// The dialog's check-box tree ---------------------------------------------------------------------

namespace {
// Two choices of a print content; the second can be refused.
class CChoiceRecord : public CKsRecord {
    KS_DECLARE_SERIAL(CChoiceRecord)
    KS_DECLARE_RECORD_INFO()
public:
    void DescribeFields(CKsDataExchange* pDX) override
    {
        CKsRecord::DescribeFields(pDX);
        // The numbers 1 and 2 are the field ids that OnFieldChanged receives and that the dialog's
        // columns name below.
        AddBoolField(pDX, &m_first, 1, 0, 0, 0);
        AddBoolField(pDX, &m_second, 2, 0, 0, 0);
    }
    bool OnFieldChanged(void*, unsigned flags, CKsDataDestination*, int id) override
    {
        // Refuses only the check made ahead of a change, and only for field 2, so the refused
        // value never reaches m_second.
        return !(refuseSecond && id == 2 && (flags & KsChange::checkBefore));
    }
    std::int32_t m_first = 0;
    // Differs from m_first, so the first refresh must show one box empty and one ticked.
    std::int32_t m_second = 1;
    bool refuseSecond = false;
};
KS_IMPLEMENT_SERIAL(CChoiceRecord, CKsRecord, 510)
}

TEST(DialogTreeTest, CheckBoxesFollowTheirFieldsAndTheInputCheckAnswersZeroWhenAllStored)
{
    CChoiceRecord record;
    CKsSpreadInfo dialog;
    dialog.SetMainSource(&record);
    dialog.SetColumn(1, 1, -1, nullptr);
    dialog.SetColumn(2, 2, -1, nullptr);
    FakeTreeHost tree;
    const KsTreeItem top = KsInsertTreeItem(&tree, "Utskrift", 0, 0, nullptr, 0);
    const KsTreeItem first = KsInsertTreeItem(&tree, "Laster", 0, 0, nullptr, top);
    const KsTreeItem second = KsInsertTreeItem(&tree, "Kombinasjoner", 0, 0, nullptr, top);
    // A node is bound to a column of the dialog, and the column leads to the field of the record:
    // first to field 1, second to field 2.
    tree.GetItemNode(first)->BindToField(&dialog, 1, 0);
    tree.GetItemNode(second)->BindToField(&dialog, 2, 0);

    KsRefreshTreeFromSource(&tree);  // 32771
    EXPECT_FALSE(tree.Get(first).checked);
    EXPECT_TRUE(tree.Get(second).checked);
    // Value 1 into field 1. The box follows without another refresh of the tree.
    record.ChangeFieldInt(1, 0, nullptr, 1);
    EXPECT_TRUE(tree.Get(first).checked) << "a changed field reaches its check box";

    // Both fields are 1 by now, so the zeros below prove that each box was stored.
    tree.SetItemCheck(first, false);
    tree.SetItemCheck(second, false);
    EXPECT_EQ(KsStoreTreeToSource(&tree), 0) << "every node stored: the input is valid";  // 32773
    EXPECT_EQ(record.m_first, 0);
    EXPECT_EQ(record.m_second, 0);

    record.refuseSecond = true;
    tree.SetItemCheck(second, true);
    EXPECT_NE(KsStoreTreeToSource(&tree), 0) << "a refusing record makes the input invalid";
    // The box is ticked but the record refused it, so the field keeps the 0 from the store before.
    EXPECT_EQ(record.m_second, 0);
    tree.Clear();
}

TEST(TreeItemHandleTest, NavigationOrderAndNullHandles)
{
    NavTree t({{"root", 0}, {"a", 1}, {"a1", 2}, {"a2", 2}, {"b", 1, true}, {"b1", 2}});
    auto h = [&](const char* name) { return CTreeItemHandle(t.items.at(name), &t.tree); };
    struct Row {
        const char* first;
        const char* second;
        bool before;
    };
    // The order is that of the lines above: an ancestor comes before its descendants, and an item
    // not before itself. For b1 and a2 the branches decide: a comes before b, so a2 comes first.
    const Row rows[] = {
        {"root", "b1", true}, {"a", "a1", true}, {"a1", "a", false}, {"a2", "b", true},
        {"b1", "a2", false}, {"a1", "a2", true}, {"a", "a", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.first) + " before " + row.second);
        EXPECT_EQ(h(row.first).ComesBefore(h(row.second)), row.before);
        // The handle and the navigator each have a ComesBefore, and the two must agree on every
        // pair.
        EXPECT_EQ(t.nav.ComesBefore(t.items.at(row.first), t.items.at(row.second)), row.before);
    }
    EXPECT_TRUE(h("root").IsAncestorOf(h("a2")));
    EXPECT_FALSE(h("a").IsAncestorOf(h("b1")));
    EXPECT_EQ(h("a1").GetNextSibling(), h("a2"));
    EXPECT_EQ(h("b1").GetParent().GetText(), "b");
    EXPECT_TRUE(h("b").IsUnselectable());
    EXPECT_FALSE(h("a").IsUnselectable());
    // The last child has no next sibling. The search does not go on to b, one level up.
    EXPECT_TRUE(h("a2").GetNextSibling().IsNull());

    // A handle without tree and item can be asked anything here: the answers are a null handle, no
    // node or false.
    CTreeItemHandle none;
    EXPECT_TRUE(none.GetChild().IsNull());
    EXPECT_EQ(none.GetNode(), nullptr);
    EXPECT_FALSE(none.ComesBefore(h("a")));

    CTreeItemHandle doomed = h("a");
    // Removes the children along with the item and empties this handle. Other copies of the handle
    // are not shown to change, so the map entries are erased below.
    doomed.Delete();
    EXPECT_TRUE(doomed.IsNull());
    EXPECT_FALSE(t.tree.Has(t.items.at("a1")));
    t.items.erase("a"), t.items.erase("a1"), t.items.erase("a2");
}
