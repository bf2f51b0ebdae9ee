#include "Stalana3WaySplitter.h"

#include "KsDataSource.h"
#include "KsRecordList.h"
#include "KsStalanaDoc.h"
#include "KsViewRegistry.h"
#include "StalanaTreeView.h"
#include "StanalGeometryView.h"
#include "StanalLoadGraphicView.h"
#include "StalAnalKonsentrertLast.h"
#include "StalAnalyseKsRec.h"
#include "StaalMatAnalRec.h"
#include "TreeViewEx.h"

namespace {
const KsViewClass g_emptyView{"CKsEmptyView"};

// A view class that no view registers under shows the empty view (an item without a form).
const KsViewClass& Shown(const KsViewClass& viewClass)
{
    return viewClass.IsNull() || KsViewRegistry::IsRegistered(viewClass) ? viewClass : g_emptyView;
}
}

CStalana3WaySplitter::CStalana3WaySplitter(CKsWinApp* app, CTovDocument* document) : C3WaySplitterFrame(app, document)
{
    setObjectName(QStringLiteral("Stalana3WaySplitter"));
}

KsViewClass CStalana3WaySplitter::GetInitialFormViewClass() const { return g_emptyView; }

void CStalana3WaySplitter::ShowFormView(const KsViewClass& viewClass, unsigned flags, bool force, int sourceIndex)
{
    C3WaySplitterFrame::ShowFormView(Shown(viewClass), flags, force, sourceIndex);
}

int CStalana3WaySplitter::ShowGraphicView(const KsViewClass& viewClass, unsigned flags, bool force)
{
    QWidget* before = GetGraphicView();
    const int shown = C3WaySplitterFrame::ShowGraphicView(Shown(viewClass), flags, force);
    if (auto* graphic = dynamic_cast<CProfilGeomGrafView*>(GetGraphicView()); graphic && graphic != before)
        graphic->OnInitialUpdate(GetDocument());
    if (auto* loads = dynamic_cast<CKonsentrertGrafView*>(GetGraphicView()); loads && loads != before)
        loads->OnInitialUpdate(GetDocument());
    return shown;
}

void CStalana3WaySplitter::ShowObject(CKsChangeView* view)
{
    C3WaySplitterFrame::ShowObject(view);
    if (auto* graphic = dynamic_cast<CProfilGeomGrafView*>(GetGraphicView()))
        graphic->ShowObject(view);
}

CStalAnalyseKsRec* CStalana3WaySplitter::GetRoot() const
{
    auto* document = dynamic_cast<CKsStalanaDoc*>(GetDocument());
    return document ? document->GetAnalRoot() : nullptr;
}

bool CStalana3WaySplitter::IsDataCommand(int command)
{
    switch (command) {
    case 32800: case 32802: case 32805: case 32844: case 32824: case 32835: case 32836: case 32837: case 32838:
    case 32839: case 32843:
        return true;
    default:
        return false;
    }
}

CKsDataSource* CStalana3WaySplitter::DataCommandSource(int command, int& treeIndex) const
{
    CStalAnalyseKsRec* root = GetRoot();
    treeIndex = 0;
    if (!root)
        return nullptr;
    switch (command) {
    case 32800: return root->GetAnalMaterial();
    case 32802: return root->GetGeometryList();
    case 32805: return root->GetSectionForceList();
    case 32844: return root->GetConcentratedLoads();
    case 32824: return root->GetMemberResultList();
    case 32835: return root->GetSectionResultList();
    case 32836: treeIndex = 1; return root->GetMemberResultList();
    case 32837: treeIndex = 2; return root->GetMemberResultList();
    case 32838: treeIndex = 3; return root->GetMemberResultList();
    case 32839: treeIndex = 4; return root->GetMemberResultList();
    case 32843: treeIndex = 5; return root->GetMemberResultList();
    default: return nullptr;
    }
}

bool CStalana3WaySplitter::UpdateDataCommand(int command, bool& enabled, bool& checked)
{
    if (!IsDataCommand(command))
        return false;
    int treeIndex = 0;
    CKsDataSource* source = DataCommandSource(command, treeIndex);
    CTreeViewEx* tree = GetTreeView();
    CKsChangeView* selected = tree ? tree->GetItemChangeView(tree->GetSelectedItem()) : nullptr;
    enabled = source != nullptr;
    checked = source && selected && source->GetChangeView(treeIndex, true) == selected;
    if (command == 32844) {
        auto* loads = dynamic_cast<CStalAnalKonsentrertLast*>(source);
        enabled = enabled && loads && loads->CanCompute();
    }
    return true;
}

bool CStalana3WaySplitter::RouteCommand(int command)
{
    if (IsDataCommand(command)) {
        int treeIndex = 0;
        CKsDataSource* source = DataCommandSource(command, treeIndex);
        CKsChangeView* view = source ? source->GetChangeView(treeIndex, false) : nullptr;
        CTreeViewEx* tree = GetTreeView();
        KsTreeItem item = tree && view ? tree->FindItemByChangeView(view) : 0;
        // A record made since the tree was built (the member's concentrated loads, results)
        // gets its item when the tree is built anew.
        if (!item && view)
            if (auto* own = dynamic_cast<CKsStalanaTreeCView*>(tree)) {
                own->Rebuild();
                item = own->FindItemByChangeView(view);
            }
        if (item)
            tree->SelectItem(item);
        return true;
    }
    if (command >= 26040 && command <= 26046)
        return true;
    return C3WaySplitterFrame::RouteCommand(command);
}

bool CStalana3WaySplitter::RouteUpdate(int command, bool& enabled)
{
    if (bool checked = false; UpdateDataCommand(command, enabled, checked))
        return true;
    if (command >= 26040 && command <= 26046) {
        enabled = false;
        return true;
    }
    return C3WaySplitterFrame::RouteUpdate(command, enabled);
}
