// The profile library's tree: groups list their tables, tables their rows, each level filling in
// its own children; a renamed row relabels its item; the choice tree offers only the tables that
// have a place in it.

#include "FakeTreeHost.h"
#include "KsDocument.h"
#include "ProfileLibraryRoot.h"
#include "ProfileRow.h"
#include "ProfileTreeNodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
class ProfileTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = new CStalProfilKjoringRec;
        doc.SetRootRecord(library);
        library->CreateSubLists();
        std::string key = "//STD/NOR/STL/I/HEA";
        bool created = false;
        group = library->FindOrCreateGroup(key, created);
        ASSERT_NE(group, nullptr);
        hea = group->FindOrCreateTableHolder("//STD/NOR/STL/I/HEA", created);
        ipe = group->FindOrCreateTableHolder("//STD/NOR/STL/I/IPE", created);
        ASSERT_NE(hea, nullptr);
        ASSERT_NE(ipe, nullptr);
        for (const char* name : {"HE200A", "HE300A"})
            AddRow(hea, name);
        AddRow(ipe, "IPE200");
        treeRoot = new CKsChangeView;
        treeRoot->SetOwnsChildren(true);
        doc.SetTreeRoot(treeRoot);
    }
    void TearDown() override
    {
        tree.Clear();
        doc.SetTreeRoot(nullptr);
    }
    CProLibProfil* AddRow(CProLibProfilTabellHolder* holder, const std::string& name)
    {
        CKsRecordList* table = holder->GetTable();
        auto* row = static_cast<CProLibProfil*>(CKsRecordList::GetAt(table->AddTail(nullptr)));
        row->ChangeFieldString(name, 0, nullptr, CProLibProfil::fieldName);
        return row;
    }
    // The group's item at the top of the tree of that index, its subtree built.
    KsTreeItem BuildGroup(int treeIndex, bool create)
    {
        CKsChangeView* view = group->GetChangeView(treeIndex, false);
        treeRoot->InsertChild(view, nullptr);
        const KsTreeItem item = KsInsertTreeItem(&tree, group->GetFieldString(2), -1, 0, view, 0);
        EXPECT_EQ(tree.GetItemNode(item)->InsertChildren(create), 1);
        return item;
    }

    CTovDocument doc;
    CStalProfilKjoringRec* library = nullptr;
    CProLibProfilGruppeHolder* group = nullptr;
    CProLibProfilTabellHolder* hea = nullptr;
    CProLibProfilTabellHolder* ipe = nullptr;
    CKsChangeView* treeRoot = nullptr;
    FakeTreeHost tree;
};
}

TEST_F(ProfileTreeTest, OneGroupTwoTablesThreeRowsMakeOneTwoAndThreeItems)
{
    const KsTreeItem top = BuildGroup(0, true);
    EXPECT_EQ(tree.GetItemCount(), 1 + 2 + 3);
    EXPECT_EQ(tree.GetItemNode(top)->GetRuntimeClass(), KS_RUNTIME_CLASS(CStalProfilGruppeNode));
    EXPECT_EQ(tree.ChildTexts(top), (std::vector<std::string>{"HEA-profiler", "IPE-profiler"}));
    const KsTreeItem heaItem = tree.GetChildItem(top);
    EXPECT_EQ(tree.GetItemNode(heaItem)->GetRuntimeClass(), KS_RUNTIME_CLASS(CStalProfilTabellNode));
    EXPECT_EQ(tree.ChildTexts(heaItem), (std::vector<std::string>{"HE200A", "HE300A"}));
    EXPECT_EQ(tree.ChildTexts(tree.GetNextSiblingItem(heaItem)), (std::vector<std::string>{"IPE200"}));
    // The change views stand in the same hierarchy, the tables' under the group's.
    EXPECT_EQ(hea->GetChangeView(0, true)->GetParent(), group->GetChangeView(0, true));
    EXPECT_EQ(hea->GetTable()->GetRecord(1)->GetChangeView(0, true)->GetParent(), hea->GetChangeView(0, true));
}

TEST_F(ProfileTreeTest, RenamingARowOrAddingOneChangesTheTreeAtOnce)
{
    const KsTreeItem heaItem = tree.GetChildItem(BuildGroup(0, true));
    hea->GetTable()->GetRecord(0)->ChangeFieldString("HE220A", 0, nullptr, CProLibProfil::fieldName);
    EXPECT_EQ(tree.ChildTexts(heaItem), (std::vector<std::string>{"HE220A", "HE300A"}));
    AddRow(hea, "HE400A");
    EXPECT_EQ(tree.ChildTexts(heaItem), (std::vector<std::string>{"HE220A", "HE300A", "HE400A"}));
}

TEST_F(ProfileTreeTest, TheChoiceTreeOffersOnlyTablesWithAViewOfItsIndex)
{
    // HEA has no place in the choice tree; IPE's view there is the tree builder's to own.
    treeRoot->InsertChild(ipe->GetChangeView(1, false), nullptr);
    const KsTreeItem top = BuildGroup(1, false);
    EXPECT_EQ(tree.ChildTexts(top), (std::vector<std::string>{"IPE-profiler"}));
    EXPECT_EQ(tree.ChildTexts(tree.GetChildItem(top)), std::vector<std::string>{}) << "no row has a view there";
    EXPECT_EQ(hea->GetChangeView(1, true), nullptr) << "nothing made for the table left out";
}
