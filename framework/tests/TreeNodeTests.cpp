// Change views (hierarchy, images, nodes, clipboard and selection gates) and the tree nodes of a
// record list against a tree in memory.

#include "FakeTreeHost.h"
#include "FrameworkFixture.h"
#include "KsDataSource.h"
#include "KsSpreadInfo.h"
#include "KsUpdateHints.h"

#include <gtest/gtest.h>

namespace {

// A source that counts what the change view asks of it.
class AskedSource : public CKsDataSource {
public:
    // The comma operator bumps the counter before giving the answer, so a question that reaches
    // the source leaves a trace whatever it returns.
    bool CanCopy(CKsChangeView*) override { return ++asked, true; }
    bool CanCut(CKsChangeView*) override { return ++asked, true; }
    bool CanPaste(CKsChangeView*) override { return ++asked, true; }
    bool ValidateInput(CKsChangeView*) override { return ++asked, selectable; }
    // Not counted in asked: status queries come with image refreshes, not with the gates under
    // test.
    int GetDataStatus(CKsChangeView*) override { return status; }
    int asked = 0;
    bool selectable = true;
    int status = 0;
};

} // namespace

TEST(ChangeViewGateTest, NoClipboardFormatOrUnselectableFlagAnswersWithoutTheSource)
{
    AskedSource source;
    // With false, GetChangeView makes the view when the slot has none; with true it only looks the
    // slot up and may return null.
    CKsChangeView* view = source.GetChangeView(0, false);
    EXPECT_FALSE(view->CanCopy());
    EXPECT_FALSE(view->CanCut());
    EXPECT_FALSE(view->CanPaste());
    view->SetFormViewFlags(CKsChangeView::formUnselectable, true);
    EXPECT_FALSE(view->CanSelect());
    // The source would have said yes to all four questions, so the refusals above came from the
    // view itself, and the zero count confirms it.
    EXPECT_EQ(source.asked, 0);

    // One registered format is enough to open all three clipboard gates.
    view->AddClipboardFormat(0xC001);
    view->SetFormViewFlags(0, false);
    EXPECT_TRUE(view->CanCopy());
    EXPECT_TRUE(view->CanCut());
    EXPECT_TRUE(view->CanPaste());
    source.selectable = false;
    EXPECT_FALSE(view->CanSelect());
    // Three clipboard questions plus one selection question make 4. The refused selection counts
    // too, because here the source did the refusing.
    EXPECT_EQ(source.asked, 4);

    // A view without a source refuses even though it has a format, so a missing source has to be
    // handled apart from the format gate.
    CKsChangeView unbound;
    unbound.AddClipboardFormat(0xC001);
    EXPECT_FALSE(unbound.CanCopy());
    EXPECT_FALSE(unbound.CanSelect());
    EXPECT_EQ(unbound.CreateClipboardData(), nullptr);
    EXPECT_EQ(unbound.Paste(nullptr), 0);
    source.RemoveAllChangeViews(true);
}

TEST(ChangeViewGateTest, DestroyingABoundViewLeavesAnEmptySlotAndTheOthersInPlace)
{
    CKsDataSource source;
    CKsChangeView* a = source.GetChangeView(0, false);
    CKsChangeView* b = source.GetChangeView(1, false);
    CKsChangeView* c = source.GetChangeView(2, false);
    delete b;
    // The count is of slots, not of living views: it stays 3 with slot 1 empty, so the indexes of
    // a and c do not shift.
    EXPECT_EQ(source.GetChangeViewCount(), 3);
    // The lookup must pass true here; false would fill the empty slot with a new view and hide the
    // result.
    EXPECT_EQ(source.GetChangeView(1, true), nullptr);
    EXPECT_EQ(a->GetIndex(), 0);
    EXPECT_EQ(c->GetIndex(), 2);
    source.RemoveAllChangeViews(true);
}

// A view whose slot another took keeps its old source; going, it must not empty the slot of the
// view that stands there now, nor touch a source that has gone.
TEST(ChangeViewGateTest, AViewWhoseSlotWasTakenGoesWithoutTouchingTheNewOne)
{
    // SetChangeView does not delete the view it displaces, so the test keeps both pointers and
    // deletes these two views itself.
    auto* replaced = new CKsChangeView;
    auto* gone = new CKsChangeView;
    {
        CKsDataSource source;
        source.SetChangeView(replaced, 0);
        auto* current = new CKsChangeView;
        source.SetChangeView(current, 0);
        // The view still remembers slot 0 of its old source. Its destructor may clear the slot
        // only if the slot still holds this very view, otherwise current would be lost.
        delete replaced;
        EXPECT_EQ(source.GetChangeView(0, true), current);
        source.SetChangeView(gone, 1);
        auto* later = new CKsChangeView;
        source.SetChangeView(later, 1);
        // By now gone is in no slot, so this call does not reach it and it outlives the source
        // that ends with this block.
        source.RemoveAllChangeViews(true);
    }
    delete gone;  // its old source has gone meanwhile
}

TEST(ChangeViewHierarchyTest, InsertPlacesFirstAfterOrLastAndRefusesOutsiders)
{
    // These views live on the stack, which works only because no hierarchy here is set to own its
    // children.
    CKsChangeView parent, a, b, c, d, outsider, stranger;
    ASSERT_TRUE(parent.InsertChild(&a, nullptr));
    // A null sibling appends, so after this line the order is a, b.
    ASSERT_TRUE(parent.InsertChild(&b, nullptr));
    ASSERT_TRUE(parent.InsertChild(&c, &parent));  // the parent as sibling: first
    ASSERT_TRUE(parent.InsertChild(&d, &c));        // after c
    // The sibling must be a child of the parent or the parent itself; outsider is neither, so
    // nothing is linked.
    EXPECT_FALSE(parent.InsertChild(&stranger, &outsider));

    std::vector<CKsChangeView*> order;
    for (CKsChangeView* v = parent.GetFirstChild(); v; v = v->GetNextSibling())
        order.push_back(v);
    // Step by step: a; a, b; c, a, b; and then d goes in behind c, giving c, d, a, b.
    EXPECT_EQ(order, (std::vector<CKsChangeView*>{&c, &d, &a, &b}));
    // Walking backwards checks the previous links and the last-child pointer, which a forward walk
    // would never touch.
    std::vector<CKsChangeView*> back;
    for (CKsChangeView* v = parent.GetLastChild(); v; v = v->GetPrevSibling())
        back.push_back(v);
    EXPECT_EQ(back, (std::vector<CKsChangeView*>{&b, &a, &d, &c}));
    EXPECT_EQ(stranger.GetParent(), nullptr);
    for (CKsChangeView* v : order)
        EXPECT_EQ(v->GetParent(), &parent);

    // Moving a linked child keeps both chains whole.
    ASSERT_TRUE(parent.InsertChild(&b, &parent));
    order.clear();
    for (CKsChangeView* v = parent.GetFirstChild(); v; v = v->GetNextSibling())
        order.push_back(v);
    EXPECT_EQ(order, (std::vector<CKsChangeView*>{&b, &c, &d, &a}));
    // b was the last child before it moved to the front, so the last-child pointer has to step
    // back to a.
    EXPECT_EQ(parent.GetLastChild(), &a);
    // Accepting this would close the parent chain into a loop, and walks up to the root would not
    // end.
    EXPECT_FALSE(a.InsertChild(&parent, nullptr)) << "an ancestor cannot become a child";
}

TEST(ChangeViewHierarchyTest, RemovingFromAHierarchyThatDoesNotOwnKeepsTheViewsWithClearedLinks)
{
    CKsChangeView root, child, grandchild, other;
    root.InsertChild(&child, nullptr);
    child.InsertChild(&grandchild, nullptr);
    EXPECT_TRUE(grandchild.IsDescendantOf(&root));
    EXPECT_EQ(grandchild.GetRoot(), &root);
    EXPECT_FALSE(root.RemoveChild(&other));

    EXPECT_TRUE(root.RemoveChild(&child));
    EXPECT_EQ(root.GetFirstChild(), nullptr);
    EXPECT_EQ(child.GetParent(), nullptr);
    EXPECT_EQ(child.GetFirstChild(), nullptr);
    // Removal takes the whole branch apart: the grandchild loses its link to child as well, not
    // only child its link to root.
    EXPECT_EQ(grandchild.GetParent(), nullptr);
}

TEST(ChangeViewHierarchyTest, AnOwningRootDeletesWhatItRemovesAndItsWholeHierarchy)
{
    CKsDataSource a, b, c;
    auto* root = new CKsChangeView;
    // Set on the root alone, yet it also governs vb, which hangs one level further down under va.
    root->SetOwnsChildren(true);
    CKsChangeView* va = a.GetChangeView(0, false);
    CKsChangeView* vb = b.GetChangeView(0, false);
    // Asking an empty source for index 2 makes three slots, the first two empty. That is why the
    // count is still 3 after the view is gone.
    CKsChangeView* vc = c.GetChangeView(2, false);
    root->InsertChild(va, nullptr);
    va->InsertChild(vb, nullptr);
    root->InsertChild(vc, nullptr);

    EXPECT_TRUE(root->RemoveChild(va));  // va and vb deleted: their slots empty
    EXPECT_EQ(a.GetChangeView(0, true), nullptr);
    EXPECT_EQ(b.GetChangeView(0, true), nullptr);
    EXPECT_EQ(root->GetFirstChild(), vc);
    delete root;
    EXPECT_EQ(c.GetChangeView(2, true), nullptr);
    EXPECT_EQ(c.GetChangeViewCount(), 3);
}

TEST(ChangeViewImageTest, ImagesReachEveryNodeOnceAndFollowTheStatus)
{
    AskedSource source;
    CKsChangeView* view = source.GetChangeView(0, false);
    FakeTreeHost tree1, tree2;
    const KsTreeItem i1 = KsInsertTreeItem(&tree1, "a", -1, 0, view, 0);
    const KsTreeItem i2 = KsInsertTreeItem(&tree2, "a", -1, 0, view, 0);
    // Both trees show the same view, and the view keeps track of one node in each.
    EXPECT_EQ(view->GetNodeCount(), 2);

    view->SetImage(5);
    // The number given is the selected image; the normal image is one below it, so 5 gives 4 and
    // 5.
    EXPECT_EQ(tree1.Get(i1).image, 4);
    EXPECT_EQ(tree2.Get(i2).selected, 5);
    const int changes = tree1.imageChanges + tree2.imageChanges;
    view->SetImage(5);
    // Setting the image it already has must not touch the trees again.
    EXPECT_EQ(tree1.imageChanges + tree2.imageChanges, changes);

    source.status = 1;
    source.RefreshChangeViews(true);
    EXPECT_EQ(tree1.Get(i1).image, 3) << "status image: two below the selected one";
    source.status = 0;
    view->RefreshNodeImages(false);
    EXPECT_EQ(tree2.Get(i2).image, 4);

    tree2.Clear();
    // Clearing a tree destroys its nodes, and a dying node takes itself off the view's list.
    EXPECT_EQ(view->GetNodeCount(), 1);
    delete view;  // the node stays in its tree without a change view
    EXPECT_EQ(tree1.GetItemNode(i1)->GetChangeView(), nullptr);
}

// The tree of a list of test records, captioned by their text field -------------------------------

namespace {
constexpr int captionColumn = 0;
}

// Fixture for a list item whose child items follow the records of the list. Records may be added
// before or after Build, which lets a test cover both the first filling and later changes.
class ListNodeTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        treeRoot = new CKsChangeView;
        treeRoot->SetOwnsChildren(true);
        doc.SetTreeRoot(treeRoot);
    }
    void TearDown() override
    {
        // The tree goes first, while the views and records its nodes refer to still exist; the
        // base fixture is torn down last.
        tree.Clear();
        doc.SetTreeRoot(nullptr);
        FrameworkTest::TearDown();
    }

    CTestRecord* Named(const std::string& name)
    {
        CTestRecord* record = AddRecord();  // a new record takes its defaults
        // The record is already in the list when its text is set, so with a built tree the caption
        // arrives as a field change that the item has to follow.
        record->ChangeFieldString(name, 0, nullptr, tfText);
        return record;
    }
    // The list's item under a top item, its children built.
    CTovListNode* Build(bool create = true, int treeIndex = 0)
    {
        KsTreeItem top = KsInsertTreeItem(&tree, "Dokument", 0, 1, treeRoot, 0);
        CKsChangeView* listView = list->GetChangeView(treeIndex, false);
        treeRoot->InsertChild(listView, nullptr);
        auto* node = new CTovListNode;
        node->SetChangeView(listView);
        listItem = tree.InsertItem("Poster", 0, 1, node, top, 0);
        // The binding must exist before the caption column can be mapped in it, and both must be
        // in place before child items are made from the captions.
        node->CreateListSpreadInfo(root, list);
        node->SetListCaptionColumn(tfText, captionColumn);
        // 7 is the selected image and 3 the tree flags handed on to the children, also to those
        // added later.
        node->InsertChildItems(7, create, treeIndex, 3);
        return node;
    }
    std::vector<std::string> Labels() const { return tree.ChildTexts(listItem); }
    std::vector<int> Rows() const
    {
        std::vector<int> rows;
        for (KsTreeItem c : tree.Children(listItem))
            rows.push_back(tree.GetItemNode(c)->GetRow());
        return rows;
    }
    // Looks the children up afresh on each call, so after a removal the same index can mean
    // another item.
    KsTreeItem Child(int i) const { return tree.Children(listItem).at(i); }

    FakeTreeHost tree;
    CKsChangeView* treeRoot = nullptr;
    KsTreeItem listItem = 0;
};

TEST_F(ListNodeTest, AnEmptyListGetsItsFirstChildByInsertionAndLaterOnesInListOrder)
{
    Build();
    EXPECT_TRUE(Labels().empty());
    Named("B");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"B"}));
    auto* a = new CTestRecord;
    list->AddHead(a);
    a->ChangeFieldString("A", 0, nullptr, tfText);
    auto* c = new CTestRecord;
    list->InsertAtIndex(1, c);
    c->ChangeFieldString("C", 0, nullptr, tfText);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_EQ(Rows(), (std::vector<int>{0, 1, 2}));
    // The change views stand in the list's order under the list's change view.
    std::vector<CKsDataSource*> sources;
    for (CKsChangeView* v = list->GetChangeView(0, true)->GetFirstChild(); v; v = v->GetNextSibling())
        sources.push_back(v->GetDataSource());
    EXPECT_EQ(sources, (std::vector<CKsDataSource*>{a, c, list->GetRecord(2)}));
    // Children of a new record get the list's mode and the default image.
    EXPECT_EQ(a->GetChangeView(0, true)->GetTreeFlags(), 3u);
    EXPECT_EQ(tree.Get(Child(0)).selected, 7);
    // The node's full text puts the list item's caption in front of its own label.
    EXPECT_EQ(tree.GetItemNode(Child(0))->GetText(), "Poster: A");
}

TEST_F(ListNodeTest, RemovingRowsDeletesTheirItemsAndRenumbersTheRest)
{
    for (const char* name : {"0", "1", "2", "3", "4"})
        Named(name);
    Build();
    CTovTreeNode* gone = tree.GetItemNode(Child(2));
    (void)gone;
    // Starting at 2 and taking two removes "2" and "3"; "4" then moves from row 4 to row 2.
    list->RemoveRangeAt(2, 2);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"0", "1", "4"}));
    EXPECT_EQ(Rows(), (std::vector<int>{0, 1, 2}));
}

TEST_F(ListNodeTest, RemovingTheSelectedChildSelectsTheListFirst)
{
    Named("A");
    Named("B");
    Build();
    tree.SelectItem(Child(1));
    // Forgets the test's own selection, so that only what the removal causes is compared.
    tree.selections.clear();
    list->RemoveAtIndex(1);
    EXPECT_EQ(tree.selections, (std::vector<KsTreeItem>{listItem}));
    EXPECT_EQ(tree.GetSelectedItem(), listItem);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"A"}));
}

TEST_F(ListNodeTest, ACaptionChangeRelabelsTheItemAndTheTitleOfTheSelectedOne)
{
    CTestRecord* a = Named("A");
    Named("B");
    Build();
    a->ChangeFieldString("Aa", 0, nullptr, tfText);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Aa", "B"}));
    // The caption changed but nothing was selected, so the title was left alone.
    EXPECT_EQ(tree.titleRefreshes, 0);
    tree.SelectItem(Child(0));
    a->ChangeFieldString("Ab", 0, nullptr, tfText);
    EXPECT_EQ(tree.titleRefreshes, 1);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Ab", "B"}));
    // Another field of the record is not the caption.
    a->ChangeFieldInt(4, 0, nullptr, tfInt);
    EXPECT_EQ(tree.titleRefreshes, 1);
}

TEST_F(ListNodeTest, AStoredLabelIsOneUndoableStoreOfTheCaption)
{
    CTestRecord* a = Named("A");
    Build();
    CTovTreeNode* node = tree.GetItemNode(Child(0));
    ASSERT_TRUE(node->AcceptsLabel("Ny"));
    {
        // The inner block ends the action before the undo below, so the store stands as one
        // finished step.
        KsUndoActionScope action(Undo(), 27446);
        node->StoreLabel("Ny");
    }
    EXPECT_EQ(a->m_text, "Ny");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Ny"})) << "the label comes back from the data";
    doc.OnEditUndo();
    EXPECT_EQ(a->m_text, "A");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"A"}));
}

TEST_F(ListNodeTest, WithoutCreateOnlyRecordsWithAViewOfTheIndexGetItems)
{
    CTestRecord* a = Named("A");
    Named("B");
    CTestRecord* c = Named("C");
    // Made and owned by the tree builder of that index.
    treeRoot->InsertChild(a->GetChangeView(1, false), nullptr);
    treeRoot->InsertChild(c->GetChangeView(1, false), nullptr);
    Build(false, 1);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"A", "C"}));
    // Rows are positions in the list, not among the items: C keeps row 2 although it is the second
    // item.
    EXPECT_EQ(Rows(), (std::vector<int>{0, 2}));
}

TEST_F(ListNodeTest, ADetachedNodeAnswersNoChangeView)
{
    Named("A");
    Build();
    CTovTreeNode* node = tree.GetItemNode(Child(0));
    ASSERT_NE(node->GetChangeView(), nullptr);
    node->SetDetached();
    EXPECT_EQ(node->GetChangeView(), nullptr);
    const int changes = tree.imageChanges;
    node->RefreshImage(true);
    // Even a forced refresh does nothing once the node is detached, since it no longer answers
    // with a view to take an image from.
    EXPECT_EQ(tree.imageChanges, changes);
}

TEST_F(ListNodeTest, AFieldBoundNodeFollowsItsBoolFieldAndStoresItsCheckBox)
{
    CTestRecord* a = Named("A");
    CKsSpreadInfo dialog;
    dialog.SetMainSource(a);
    dialog.SetColumn(5, tfBool, -1, nullptr);
    dialog.SetColumn(6, tfText, -1, nullptr);
    KsTreeItem check = KsInsertTreeItem(&tree, "Med", 0, 0, nullptr, 0);
    KsTreeItem text = KsInsertTreeItem(&tree, "", 0, 0, nullptr, 0);
    tree.GetItemNode(check)->BindToField(&dialog, 5, 0);
    tree.GetItemNode(text)->BindToField(&dialog, 6, 0);

    // Writing the member directly notifies nobody, so the nodes have to be refreshed by hand
    // below.
    a->m_bool = 1;
    EXPECT_TRUE(tree.GetItemNode(check)->RefreshFromSource());
    EXPECT_TRUE(tree.GetItemNode(text)->RefreshFromSource());
    EXPECT_TRUE(tree.Get(check).checked);
    EXPECT_EQ(tree.Get(text).text, "A");

    // This goes through the change path, so the check box follows without a refresh call.
    a->ChangeFieldInt(0, 0, nullptr, tfBool);
    EXPECT_FALSE(tree.Get(check).checked) << "the check box follows its field";

    // Sets only the box in the tree; the field changes first when StoreToSource is called.
    tree.SetItemCheck(check, true);
    EXPECT_TRUE(tree.GetItemNode(check)->StoreToSource());
    EXPECT_EQ(a->m_bool, 1);
    // The record now refuses changes, so the store must report failure and the field keep its 1,
    // though the box is already unchecked.
    a->refuseBefore = true;
    tree.SetItemCheck(check, false);
    EXPECT_FALSE(tree.GetItemNode(check)->StoreToSource()) << "a refused store is a failure";
    EXPECT_EQ(a->m_bool, 1);
    // The nodes are bound to dialog, a local that ends with this test. Leaving the clearing to
    // TearDown would let them outlive their binding.
    tree.Clear();
}
