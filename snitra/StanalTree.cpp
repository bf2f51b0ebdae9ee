#include "StanalTree.h"

#include "KsDataSource.h"
#include "KsRecordList.h"
#include "KsStalanaDoc.h"
#include "KsStringTable.h"
#include "KsViewInterfaces.h"
#include "StaalMatAnalRec.h"
#include "StalAnalKonsentrertLast.h"
#include "StalAnalyseKsRec.h"
#include "StalGeomAnalRec.h"
#include "StanalClipboard.h"
#include "StanalTexts.h"

#include <cstdio>

std::string CTovSnittNode::GetLabel(int position)
{
    char text[64];
    std::snprintf(text, sizeof text, KsStringTable::Load(1226).c_str(), position);
    return text;
}

namespace {
const KsViewClass graphicView{"CProfilGeomGrafView"};

void views(CKsDataSource* source, int index, const char* form, const KsViewClass& graphic,
           int clipboard = -1, bool record = false)
{
    CKsChangeView* view = source ? source->GetChangeView(index, false) : nullptr;
    if (!view)
        return;
    // The form of one record is told which record the tree selected.
    if (record)
        view->SetTreeFlags(CKsChangeView::treeShowViews, true);
    view->SetFormViewClass(KsViewClass{form}, 0);
    view->SetGraphicViewClass(graphic, 0);
    if (clipboard >= 0 && view->GetClipboardFormats().empty())
        view->AddClipboardFormat(KsStanalClipboard::Format(static_cast<KsStanalClipboard::Kind>(clipboard)));
}

// The view joins the document's hierarchy under the parent (once), which deletes it with the
// document.
void adopt(CKsChangeView* parent, CKsChangeView* view)
{
    if (parent && view && view != parent && !view->GetParent() && view != parent->GetRoot()
        && !parent->IsDescendantOf(view))
        parent->InsertChild(view, nullptr);
}

// The list's records under the item, each with its change view of the index.
void children(KsTreeHost* tree, KsTreeItem parent, CKsRecordList* list, int index, int image, CKsChangeView* parentView)
{
    for (int row = 0; list && row < list->GetCount(); ++row) {
        CKsRecord* record = list->GetRecord(row);
        CKsChangeView* view = record ? record->GetChangeView(index, false) : nullptr;
        adopt(parentView, view);
        KsInsertTreeItem(tree, CTovSnittNode::GetLabel(row + 1), image, image, view, parent);
    }
}
}

void KsStanalTree::SetUpViews(CKsStalanaDoc& document)
{
    CStalAnalyseKsRec* root = document.GetAnalRoot();
    if (!root)
        return;
    using K = KsStanalClipboard::Kind;
    views(root, 0, "CKsEmptyView", graphicView);
    views(root->GetAnalMaterial(), 0, "CMatAnalAlfaView", graphicView, K::material);
    views(root->GetGeometryList(), 0, "CStalGeometriView", graphicView, K::geometry);
    views(root->GetSectionForceList(), 0, "CTKapStalAnalSnittView", graphicView, K::sectionForces);
    // The list takes one set pasted onto it as well.
    if (CKsChangeView* view = root->GetSectionForceList() ? root->GetSectionForceList()->GetChangeView(0, false) : nullptr;
        view && view->GetClipboardFormats().size() == 1)
        view->AddClipboardFormat(KsStanalClipboard::Format(K::oneSectionForce));
    if (CKsRecordList* sets = root->GetSectionForceList())
        for (int i = 0; i < sets->GetCount(); ++i)
            views(sets->GetRecord(i), 0, "CTKapStalAnalEnkKreftView", graphicView, K::oneSectionForce, true);
    views(root->GetConcentratedLoads(), 0, "CStalKonsLastView", KsViewClass{"CKonsentrertGrafView"},
          K::concentratedLoads);
    views(root->GetSectionResultList(), 0, "CTSpeStalAnalSnittView", graphicView);
    if (CKsRecordList* results = root->GetSectionResultList())
        for (int i = 0; i < results->GetCount(); ++i)
            views(results->GetRecord(i), 0, "CTKapStalAnalEnkSnittView", graphicView, -1, true);
    const char* memberViews[] = {"CTResStalAnalSnittView", "CTKpsStalAnalSnittView", "CTKnekkYStalAnalSnittView",
                                 "CTKnekkZStalAnalSnittView", "CTVippStalAnalSnittView", "CTPlakneStalAnalSnittView"};
    for (int index = 0; index < 6; ++index)
        views(root->GetMemberResultList(), index, memberViews[index], graphicView);
    if (CKsRecordList* results = root->GetMemberResultList())
        for (int i = 0; i < results->GetCount(); ++i)
            views(results->GetRecord(i), 1, "CTKapStalAnalEnkStavView", graphicView, -1, true);
}

void CKsStalanaDoc::BuildTree(KsTreeHost* tree)
{
    CStalAnalyseKsRec* root = GetAnalRoot();
    if (!tree || !root)
        return;
    KsStanalTexts::Install();
    using namespace KsStanalTree;
    SetUpViews(*this);
    CKsChangeView* top = root->GetChangeView(0, false);
    if (!top)
        return;
    const bool first = GetTreeRoot() == nullptr;
    if (first) {
        top->SetOwnsChildren(true);
        SetTreeRoot(top);
    }
    // A tree that shows the document already is built anew.
    for (KsTreeItem item = tree->GetRootItem(); item; item = tree->GetNextSiblingItem(item))
        if (CTovTreeNode* node = tree->GetItemNode(item); node && node->GetChangeView() == top) {
            tree->DeleteItem(item);
            break;
        }
    auto text = [](int id) { return KsStringTable::Load(id); };
    auto insert = [&](int label, int image, int selected, CKsDataSource* source, int index, KsTreeItem parent,
                      CKsChangeView* parentView) {
        CKsChangeView* view = source ? source->GetChangeView(index, false) : nullptr;
        adopt(parentView, view);
        return KsInsertTreeItem(tree, text(label), image, selected, view, parent);
    };
    const KsTreeItem item1 = KsInsertTreeItem(tree, text(1050), rootImage, rootImage + 1, top, 0);
    insert(1000, materialImage, materialImage + 1, root->GetAnalMaterial(), 0, item1, top);
    // The geometry's picture is its shape's: 3 × type code − 22, the normal one before it.
    const int shape = root->GetGeometry() ? 3 * root->GetGeometry()->GetKindNumber() - 22 : geometryImage + 1;
    insert(1052, shape - 1, shape, root->GetGeometryList(), 0, item1, top);
    CKsRecordList* sets = root->GetSectionForceList();
    const KsTreeItem forces = insert(1104, forcesImage, forcesImage + 1, sets, 0, item1, top);
    children(tree, forces, sets, 0, setImage, sets ? sets->GetChangeView(0, false) : nullptr);
    insert(1225, loadsImage, setImage, root->GetConcentratedLoads(), 0, item1, top);
    CKsRecordList* members = root->GetMemberResultList();
    CKsChangeView* resultsView = members ? members->GetChangeView(0, false) : nullptr;
    const KsTreeItem results = insert(2551, resultsImage, resultImage, members, 0, item1, top);
    CKsRecordList* sections = root->GetSectionResultList();
    children(tree, insert(1220, resultsImage, resultImage, sections, 0, results, resultsView), sections, 0, resultImage,
             sections ? sections->GetChangeView(0, false) : nullptr);
    children(tree, insert(1221, resultsImage, resultImage, members, 1, results, resultsView), members, 1, resultImage,
             members ? members->GetChangeView(1, false) : nullptr);
    // The member results' other views (the stability tables) have no item of their own.
    for (int index = 2; members && index < 6; ++index)
        adopt(resultsView, members->GetChangeView(index, true));
    // So has the root's view of the section form's choice tree.
    adopt(top, root->GetChangeView(7, true));
}
