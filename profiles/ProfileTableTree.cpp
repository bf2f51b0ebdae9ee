// The profile-table document's items in its own tree and in the choice trees of other views.

#include "KsStringTable.h"
#include "KsViewInterfaces.h"
#include "ProfileLibraryRoot.h"
#include "ProfileShapes.h"
#include "ProfileTableDocument.h"

namespace {
constexpr int ownTree = 0;
constexpr int choiceTree = 1;
// The groups' items show the group's views; in a choice tree nothing is renamed or shown.
constexpr int groupMode = CKsChangeView::treeShowViews;
}

KsTreeItem CKsStalProfilDoc::InsertLibrary(KsTreeHost* tree, int treeIndex)
{
    CStalProfilKjoringRec* library = GetSteelLibrary();
    if (!tree || !library)
        return 0;
    CKsChangeView*& own = treeIndex == ownTree ? m_pTreeView : m_pChoiceView;
    own = library->GetChangeView(treeIndex, false);
    if (!own)
        return 0;
    // The views the items make below the library's view hang in its hierarchy and go with it: the
    // own tree's with the document, the choice tree's when no tree shows it any more.
    own->SetOwnsChildren(true);
    if (treeIndex == ownTree && !GetTreeRoot())
        SetTreeRoot(own);
    const std::string text = KsStringTable::Load(idRootTitle + library->GetOrigin());
    const KsTreeItem top = tree->GetRootItem();
    const KsTreeItem item = KsInsertTreeItem(tree, text, KsProfileShapes::rootImage - 1, KsProfileShapes::rootImage,
                                             own, top, 0);
    auto* node = item ? dynamic_cast<CTovListNode*>(tree->GetItemNode(item)) : nullptr;
    if (!node)
        return item;
    node->CreateListSpreadInfo(library, library->GetGroups());
    node->SetListCaptionColumn(CProLibProfilGruppeHolder::fieldTitle, 0);
    node->InsertChildItems(0, true, treeIndex, treeIndex == ownTree ? groupMode : 0);
    return item;
}

void CKsStalProfilDoc::BuildTree(KsTreeHost* tree)
{
    InsertLibrary(tree, ownTree);
}

KsTreeItem CKsStalProfilDoc::AddToChoiceTree(KsTreeHost* tree)
{
    return InsertLibrary(tree, choiceTree);
}

void CKsStalProfilDoc::DropChoiceView()
{
    if (!m_pChoiceView)
        return;
    CStalProfilKjoringRec* library = GetSteelLibrary();
    if (!library || !library->RemoveChangeView(m_pChoiceView, true))
        delete m_pChoiceView;
    m_pChoiceView = nullptr;
}

void CKsStalProfilDoc::RemoveChoiceTree(KsTreeHost* tree)
{
    if (!tree || !m_pChoiceView)
        return;
    // Copied: deleting the item forgets its node.
    const std::vector<CTovTreeNode*> nodes = m_pChoiceView->GetNodes();
    for (CTovTreeNode* node : nodes)
        if (const KsTreeItem item = node->GetItemInView(tree))
            tree->DeleteItem(item);
    if (m_pChoiceView->GetNodeCount() == 0)
        DropChoiceView();
}

KsTreeItem KsProfileChoiceTree::Build(KsTreeHost* tree, CKsChangeView* rootView,
                                      const std::vector<CKsStalProfilDoc*>& tables)
{
    if (!tree)
        return 0;
    const KsTreeItem root = KsInsertTreeItem(tree, rootTitle, 0, 1, rootView, 0, 0);
    for (CKsStalProfilDoc* table : tables)
        if (table)
            table->AddToChoiceTree(tree);
    return root;
}
