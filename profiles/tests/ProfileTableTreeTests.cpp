// The profile-table document's tree and the choice trees of other views: the library's item by
// origin, its groups, tables and rows, the views each item opens, and the library's items taken
// in and out of a choice tree.

#include "FakeTreeHost.h"
#include "KsRecordList.h"
#include "ProfileLibraryRoot.h"
#include "ProfileRow.h"
#include "ProfileTableDocument.h"
#include "StlIProfil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
class ProfileTableTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = doc.GetSteelLibrary();
        ASSERT_NE(library, nullptr);
        ipe = AddTable("//STD/NOR/STL/I/IPE");
        unp = AddTable("//STD/NOR/STL/U/UNP");
        leq = AddTable("//STD/NOR/STL/L/LEQ");
        dobbl = AddTable("//STD/NOR/STL/L/DOBB");
        AddRow(ipe, "IPE 300");
        AddRow(ipe, "IPE 330");
        AddRow(unp, "UNP 200");
        AddRow(leq, "L 100x10");
    }
    CProLibProfilTabellHolder* AddTable(std::string key)
    {
        bool created = false;
        CProLibProfilGruppeHolder* group = library->FindOrCreateGroup(key, created);
        return group ? group->FindOrCreateTableHolder(key, created) : nullptr;
    }
    CProLibProfil* AddRow(CProLibProfilTabellHolder* holder, const std::string& name)
    {
        auto* row = static_cast<CProLibProfil*>(CKsRecordList::GetAt(holder->GetTable()->AddTail(nullptr)));
        row->ChangeFieldString(name, 0, nullptr, CProLibProfil::fieldName);
        return row;
    }
    CKsChangeView* ViewOf(KsTreeItem item) { return tree.GetItemNode(item)->GetChangeView(); }
    KsTreeItem Child(KsTreeItem item, int n)
    {
        KsTreeItem child = tree.GetChildItem(item);
        while (child && n-- > 0)
            child = tree.GetNextSiblingItem(child);
        return child;
    }

    CKsStalProfilDoc doc;
    CStalProfilKjoringRec* library = nullptr;
    CProLibProfilTabellHolder *ipe = nullptr, *unp = nullptr, *leq = nullptr, *dobbl = nullptr;
    FakeTreeHost tree;
};
}

TEST_F(ProfileTableTreeTest, TheLibraryShowsItsGroupsTablesAndRowsEachWithItsViews)
{
    doc.BuildTree(&tree);
    const KsTreeItem root = tree.GetRootItem();
    ASSERT_NE(root, 0u);
    EXPECT_EQ(tree.GetItemText(root), "Standard Stålprofiler");
    EXPECT_EQ(tree.ChildTexts(root),
              (std::vector<std::string>{"Profiler med I-tverrsnitt", "Profiler med U-tverrsnitt", "Profiler med L-tverrsnitt"}));
    const KsTreeItem iGroup = Child(root, 0), uGroup = Child(root, 1), lGroup = Child(root, 2);
    EXPECT_EQ(tree.ChildTexts(iGroup), (std::vector<std::string>{"IPE-profiler"}));
    EXPECT_EQ(tree.ChildTexts(Child(iGroup, 0)), (std::vector<std::string>{"IPE 300", "IPE 330"}));
    EXPECT_EQ(tree.ChildTexts(Child(uGroup, 0)), (std::vector<std::string>{"UNP 200"}));
    EXPECT_EQ(tree.ChildTexts(lGroup).size(), 2u) << "single and double angles";

    // What each item opens: (item, form view, form flags, graphic view).
    struct Case {
        KsTreeItem item;
        const char* form;
        unsigned formFlags;
        const char* graphic;
    };
    const Case cases[] = {
        {root, "CProfil_I_ListView", CKsChangeView::formUnselectable, "CProfil_I_ListView"},
        {iGroup, "CProfil_I_ListView", CKsChangeView::formUnselectable, "CProfil_I_ListView"},
        {uGroup, "CEmptyView", CKsChangeView::formUnselectable, "CEmptyView"},
        {Child(iGroup, 0), "CProfil_I_ListView", 0, "CEmptyView"},
        {Child(lGroup, 1), "CProfil_DobbL_ListView", 0, "CEmptyView"},
        {Child(Child(iGroup, 0), 0), "CProfil_IView", 0, "CProLibBibGrafView"},
        {Child(Child(uGroup, 0), 0), "CProfil_UView", 0, "CProLibBibGrafView"},
        {Child(Child(lGroup, 0), 0), "CProfil_LView", 0, "CProLibBibGrafView"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tree.GetItemText(c.item));
        CKsChangeView* view = ViewOf(c.item);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetFormViewClass().name, c.form);
        EXPECT_EQ(view->GetFormViewFlags(), c.formFlags);
        EXPECT_EQ(view->GetGraphicViewClass().name, c.graphic);
    }
    EXPECT_TRUE(ViewOf(Child(iGroup, 0))->GetTreeFlags() & CKsChangeView::treeShowViews);
    EXPECT_TRUE(ViewOf(Child(Child(iGroup, 0), 0))->GetTreeFlags() & CKsChangeView::treeLabelEdit);
}

TEST_F(ProfileTableTreeTest, AGroupFindsItsTableByKeyAndAnEmptyKeyGivesItsFirst)
{
    auto* group = dynamic_cast<CProLibProfilGruppeHolder*>(leq->GetParentRecord());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetTableByKey("//STD/NOR/STL/L/DOBB"), dobbl->GetTable());
    EXPECT_EQ(group->GetTableByKey(""), leq->GetTable());
    EXPECT_EQ(group->GetTableByKey("//STD/NOR/STL/L/LNEQ"), nullptr);
}

TEST_F(ProfileTableTreeTest, TheRootItemNamesTheLibrarysOrigin)
{
    const char* titles[] = {"Standard Stålprofiler", "Oppsveiste stålprofiler", "Stålprofiler som brukeren har editert"};
    for (int origin = 0; origin < 3; ++origin) {
        library->SetFieldInt(origin, CProLibProfilKjoringRec::fieldOrigin);
        FakeTreeHost own;
        doc.BuildTree(&own);
        EXPECT_EQ(own.GetItemText(own.GetRootItem()), titles[origin]);
    }
}

TEST_F(ProfileTableTreeTest, AChoiceTreeTakesTheLibraryUnderItsTopAndLetsItGo)
{
    FakeTreeHost choice;
    const KsTreeItem top = KsProfileChoiceTree::Build(&choice, nullptr, {&doc});
    EXPECT_EQ(choice.GetItemText(top), "Tilgjengelige stålprofiler");
    ASSERT_EQ(choice.ChildTexts(top), (std::vector<std::string>{"Standard Stålprofiler"}));
    const KsTreeItem library_item = choice.GetChildItem(top);
    const KsTreeItem lGroup = choice.GetNextSiblingItem(choice.GetNextSiblingItem(choice.GetChildItem(library_item)));
    EXPECT_EQ(choice.ChildTexts(lGroup), (std::vector<std::string>{"Liksidige L-profiler"}))
        << "a double angle is composed, not chosen";
    const KsTreeItem ipeItem = choice.GetChildItem(choice.GetChildItem(library_item));
    EXPECT_EQ(choice.ChildTexts(ipeItem), (std::vector<std::string>{"IPE 300", "IPE 330"}));
    CKsChangeView* rowView = choice.GetItemNode(choice.GetChildItem(ipeItem))->GetChangeView();
    EXPECT_EQ(rowView->GetIndex(), 1);
    EXPECT_EQ(rowView->GetTreeFlags() & CKsChangeView::treeLabelEdit, 0u) << "no renaming from a choice tree";

    // The own tree and the choice tree live side by side; taking the library out of the choice
    // tree leaves the own tree and drops the choice view.
    doc.BuildTree(&tree);
    const int ownItems = tree.GetItemCount();
    doc.RemoveChoiceTree(&choice);
    EXPECT_EQ(choice.ChildTexts(top), std::vector<std::string>{});
    EXPECT_EQ(library->GetChangeView(1, true), nullptr);
    EXPECT_EQ(doc.GetChoiceChangeView(), nullptr);
    EXPECT_EQ(ipe->GetChangeView(1, true), nullptr) << "the tables' and rows' choice views go with it";
    EXPECT_EQ(ipe->GetTable()->GetRecord(0)->GetChangeView(1, true), nullptr);
    EXPECT_EQ(tree.GetItemCount(), ownItems);
    // A renamed row still reaches the own tree.
    ipe->GetTable()->GetRecord(0)->ChangeFieldString("IPE 300 A", 0, nullptr, CProLibProfil::fieldName);
    EXPECT_EQ(tree.ChildTexts(Child(Child(tree.GetRootItem(), 0), 0)), (std::vector<std::string>{"IPE 300 A", "IPE 330"}));
}

TEST_F(ProfileTableTreeTest, TheLibraryHoldsDataWhenEveryTableDoes)
{
    EXPECT_EQ(library->GetDataStatus(nullptr), 0) << "rows without their area";
    CKsChangeView* designView = library->GetChangeView(2, false);
    EXPECT_EQ(library->GetDataStatus(designView), 1) << "always in the design results";
    library->RemoveChangeView(designView, true);

    CKsStalProfilDoc other;
    CStalProfilKjoringRec* own = other.GetSteelLibrary();
    std::string key = "//STD/NOR/STL/I/IPE";
    bool created = false;
    CProLibProfilTabellHolder* holder = own->FindOrCreateGroup(key, created)->FindOrCreateTableHolder(key, created);
    EXPECT_EQ(own->GetDataStatus(nullptr), 0) << "an empty table";
    CKsRecord* row = CKsRecordList::GetAt(holder->GetTable()->AddTail(nullptr));
    row->SetFieldFloat(5.381e-3f, CStlProfil_I::fieldA);
    EXPECT_NE(own->GetDataStatus(nullptr), 0);
}
