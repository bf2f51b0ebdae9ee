// The profile choice tree of the design programs and the graphic pane that draws a profile:
// real widgets on the offscreen platform, the tree's model under a fatal model tester.

#include "GeomValgTreeCtrl.h"
#include "KsRecordList.h"
#include "ProfileGraphicViews.h"
#include "ProfileLibraryRoot.h"
#include "ProfileRow.h"
#include "ProfileTableDocument.h"
#include "StlIProfil.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
class ProfileChoiceTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = doc.GetSteelLibrary();
        std::string key = "//STD/NOR/STL/I/IPE";
        bool created = false;
        CProLibProfilGruppeHolder* group = library->FindOrCreateGroup(key, created);
        ipe = group->FindOrCreateTableHolder(key, created);
        row = dynamic_cast<CStlProfil_I*>(CKsRecordList::GetAt(ipe->GetTable()->AddTail(nullptr)));
        ASSERT_NE(row, nullptr);
        row->ChangeFieldString("IPE 300", 0, nullptr, CProLibProfil::fieldName);
        row->SetFieldFloat(0.300f, CStlProfil_I::fieldH);
        row->SetFieldFloat(0.150f, CStlProfil_I::fieldB);
        row->SetFieldFloat(0.0107f, CStlProfil_I::fieldTf);
        row->SetFieldFloat(0.0071f, CStlProfil_I::fieldTw);
        row->SetFieldFloat(0.015f, CStlProfil_I::fieldR);
    }
    // A view asked for outside a tree joins the document's hierarchy, which frees it.
    CKsChangeView* Held(CKsChangeView* view)
    {
        CKsChangeView* top = library->GetChangeView(0, false);
        top->SetOwnsChildren(true);
        if (!doc.GetTreeRoot())
            doc.SetTreeRoot(top);
        top->InsertChild(view, nullptr);
        return view;
    }
    KsTreeItem Find(CTreeViewEx& tree, const std::string& text)
    {
        std::function<KsTreeItem(KsTreeItem)> walk = [&](KsTreeItem item) -> KsTreeItem {
            for (; item; item = tree.GetNextSiblingItem(item)) {
                if (tree.GetItemText(item) == text)
                    return item;
                if (KsTreeItem found = walk(tree.GetChildItem(item)))
                    return found;
            }
            return 0;
        };
        return walk(tree.GetRootItem());
    }

    CKsStalProfilDoc doc;
    CStalProfilKjoringRec* library = nullptr;
    CProLibProfilTabellHolder* ipe = nullptr;
    CStlProfil_I* row = nullptr;
};
}

TEST_F(ProfileChoiceTreeTest, TheFocusedChoiceTreeOffersProfilvalgAndSendsItsCommands)
{
    CGeomValgTreeCtrl tree;
    QAbstractItemModelTester tester(tree.GetModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    std::vector<int> sent;
    tree.onCommand = [&](int command) { sent.push_back(command); };
    tree.isCommandEnabled = [](int command) { return command != CGeomValgTreeCtrl::cmdRemoveProfile; };
    tree.Build(nullptr, {&doc});
    const KsTreeItem ipeRow = Find(tree, "IPE 300");
    ASSERT_NE(ipeRow, 0u) << "the open table's rows are offered";
    EXPECT_EQ(tree.GetItemText(tree.GetRootItem()), "Tilgjengelige stålprofiler");

    tree.resize(300, 300);
    tree.show();
    tree.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tree));
    tree.expandAll();
    const QPoint onRow = tree.visualRect(tree.GetModel()->IndexOf(ipeRow)).center();
    tree.clearFocus();
    QTest::mouseClick(tree.viewport(), Qt::RightButton, Qt::NoModifier, onRow);
    EXPECT_EQ(tree.GetContextMenu(), nullptr) << "no \"Profilvalg\" without the focus";

    tree.setFocus();
    QTest::mouseClick(tree.viewport(), Qt::RightButton, Qt::NoModifier, onRow);
    QMenu* menu = tree.GetContextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), "Profilvalg");
    std::vector<std::string> texts;
    for (QAction* action : menu->actions())
        texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    EXPECT_EQ(texts, (std::vector<std::string>{"Nytt vilkårlig &Profil", "&Nytt profil i ", "&Endre dette profil",
                                               "Fjern dette profil", "&Åpne eksisterende profiler", "-",
                                               "&Velg dette profil"}));
    EXPECT_FALSE(menu->actions()[3]->isEnabled());
    menu->actions()[6]->trigger();
    EXPECT_EQ(sent, std::vector<int>{CGeomValgTreeCtrl::cmdUseProfile});
    menu->close();

    // A table that closes leaves the tree.
    tree.RemoveTable(&doc);
    EXPECT_EQ(Find(tree, "IPE 300"), 0u);
}

TEST_F(ProfileChoiceTreeTest, TheLibrarysGraphicPaneDrawsTheSelectedRowAndFollowsItUntilItGoes)
{
    CProLibBibGrafView view;
    view.SetDocument(&doc);
    view.resize(300, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    // A table item is no profile: nothing drawn.
    view.ShowChangeViewRecord(Held(ipe->GetChangeView(0, false)));
    EXPECT_EQ(view.GetProfile(), nullptr);
    view.repaint();
    EXPECT_EQ(view.GetDrawCount(), 0);

    view.ShowChangeViewRecord(Held(row->GetChangeView(0, false)));
    EXPECT_EQ(view.GetProfile(), row);
    view.repaint();
    const int drawn = view.GetDrawCount();
    EXPECT_GT(drawn, 0);
    // A changed dimension redraws without a new selection.
    row->ChangeFieldFloat(0.160f, 0, nullptr, CStlProfil_I::fieldB);
    EXPECT_GT(view.GetDrawCount(), drawn);

    // The row goes: the pane lets go of it.
    ipe->GetTable()->RemoveAt(0, 0, nullptr);
    EXPECT_EQ(view.GetProfile(), nullptr);
    view.SetDocument(nullptr);
}
