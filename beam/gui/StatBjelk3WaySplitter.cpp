#include "StatBjelk3WaySplitter.h"

#include "BeamReportViews.h"
#include "BeamGraphicFrames.h"
#include "BjelkeDocument.h"
#include "GeometryViews.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsViewRegistry.h"
#include "StatBjelkKsRec.h"
#include "TreeViewEx.h"

namespace {
std::function<void(CBjelkeDocument&)> g_sectionDivision;
const KsViewClass g_emptyView{"CKsEmptyView"};
const KsViewClass g_materialView{"CGenMatKBAlfaView"};

// A class that no layer registered shows the empty view.
const KsViewClass& Shown(const KsViewClass& viewClass)
{
    return viewClass.IsNull() || KsViewRegistry::IsRegistered(viewClass) ? viewClass : g_emptyView;
}
}

CStatBjelk3WaySplitter::CStatBjelk3WaySplitter(CKsWinApp* app, CTovDocument* document)
    : C3WaySplitterFrame(app, document)
{
    setObjectName(QStringLiteral("StatBjelk3WaySplitter"));
    // The input and result forms are made by name: known before the first is asked for.
    KsRegisterBeamInputViews();
}

void CStatBjelk3WaySplitter::SetSectionDivisionHook(std::function<void(CBjelkeDocument&)> hook)
{
    g_sectionDivision = std::move(hook);
}

KsViewClass CStatBjelk3WaySplitter::GetInitialFormViewClass() const
{
    return Shown(g_materialView);
}

void CStatBjelk3WaySplitter::ShowFormView(const KsViewClass& viewClass, unsigned flags, bool force, int sourceIndex)
{
    C3WaySplitterFrame::ShowFormView(Shown(viewClass), flags, force, sourceIndex);
}

int CStatBjelk3WaySplitter::ShowGraphicView(const KsViewClass& viewClass, unsigned flags, bool force)
{
    const int shown = C3WaySplitterFrame::ShowGraphicView(Shown(viewClass), flags, force);
    // A frame that shows the chosen object hears of each choice.
    if (auto* selection = dynamic_cast<KsGraphicSelection*>(GetGraphicFrame())) {
        CTreeViewEx* tree = GetTreeView();
        selection->ShowSelection(GetDocument(), tree ? tree->GetItemChangeView(tree->GetSelectedItem()) : nullptr);
    }
    // The beam frames learn the tree item's object and flags: a load case binds the loads, a span
    // shows its segments, and the item's flags say what may be edited.
    if (auto* frame = dynamic_cast<CBjelkeGraphicsFrame*>(GetGraphicFrame())) {
        CTreeViewEx* tree = GetTreeView();
        CKsChangeView* view = tree ? tree->GetItemChangeView(tree->GetSelectedItem()) : nullptr;
        frame->ShowSource(view ? view->GetDataSource() : nullptr, flags);
    }
    return shown;
}

CBjelkeGraphicsFrame* CStatBjelk3WaySplitter::GetBeamGraphicFrame() const
{
    return dynamic_cast<CBjelkeGraphicsFrame*>(GetGraphicFrame());
}

bool CStatBjelk3WaySplitter::UpdatePalette(int command, bool& enabled, bool& checked)
{
    enabled = checked = false;
    CBjelkeGraphicsFrame* frame = GetBeamGraphicFrame();
    if (frame && frame->UpdateViewCommand(command, enabled))
        return true;
    return frame && frame->UpdatePaletteCommand(command, enabled, checked);
}

bool CStatBjelk3WaySplitter::IsEditorCommand(int command)
{
    return (command >= 2016 && command <= 2036) || (command >= 5136 && command <= 5141);
}

CStatBjelkKsRec* CStatBjelk3WaySplitter::GetBeamRoot() const
{
    auto* document = dynamic_cast<CBjelkeDocument*>(GetDocument());
    return document ? document->GetBeamRoot() : nullptr;
}

bool CStatBjelk3WaySplitter::IsDataGroupCommand(int command)
{
    switch (command) {
    case materialData: case mainGeometry: case sectionGeometry: case columnData: case unusedGroup: case loadCases:
    case combinations: case summary: case displacements: case supportForces: case momentShear: case columnDataAlias:
        return true;
    default:
        return false;
    }
}

CKsDataSource* CStatBjelk3WaySplitter::DataGroupObject(int command, int& treeIndex) const
{
    CStatBjelkKsRec* root = GetBeamRoot();
    treeIndex = 0;
    if (!root)
        return nullptr;
    switch (command) {
    case materialData: return root->GetMaterialRecord();
    case mainGeometry: return root->GetList(KsList::nodes);
    case sectionGeometry: return root->GetList(KsList::geometries);
    case columnData: return root->GetList(KsList::columnGeometries);
    case loadCases: return root->GetList(KsList::loadCases);
    case combinations: return root->GetList(KsList::combinations);
    case summary: treeIndex = 1; return root->GetList(KsList::spans);
    case displacements: treeIndex = 2; return root->GetList(KsList::spans);
    case supportForces: treeIndex = 1; return root->GetList(KsList::nodes);
    case momentShear: {
        CKsRecordList* spans = root->GetList(KsList::spans);
        return spans && spans->GetCount() > 0 ? spans->GetRecord(0) : nullptr;
    }
    default: return nullptr;
    }
}

bool CStatBjelk3WaySplitter::UpdateDataGroup(int command, bool& enabled, bool& checked)
{
    if (!IsDataGroupCommand(command))
        return false;
    CStatBjelkKsRec* root = GetBeamRoot();
    auto count = [root](int listId) {
        CKsRecordList* list = root ? root->GetList(listId) : nullptr;
        return list ? list->GetCount() : 0;
    };
    int treeIndex = 0;
    CKsDataSource* source = DataGroupObject(command, treeIndex);
    CTreeViewEx* tree = GetTreeView();
    CKsChangeView* selected = tree ? tree->GetItemChangeView(tree->GetSelectedItem()) : nullptr;
    checked = source && selected && source->GetChangeView(treeIndex, true) == selected;
    enabled = root != nullptr;
    if (command == loadCases)
        enabled = enabled && count(KsList::spans) > 0;
    else if (command == combinations)
        enabled = enabled && count(KsList::loadCases) > 0;
    else if (command == unusedGroup)
        enabled = false;
    return true;
}

bool CStatBjelk3WaySplitter::RouteCommand(int command)
{
    if (IsDataGroupCommand(command)) {
        int treeIndex = 0;
        CKsDataSource* source = DataGroupObject(command, treeIndex);
        CKsChangeView* view = source ? source->GetChangeView(treeIndex, true) : nullptr;
        CTreeViewEx* tree = GetTreeView();
        if (const KsTreeItem item = tree && view ? tree->FindItemByChangeView(view) : 0)
            tree->SelectItem(item);
        return true;
    }
    if (command == sectionDivision) {
        auto* document = dynamic_cast<CBjelkeDocument*>(GetDocument());
        if (document && g_sectionDivision)
            g_sectionDivision(*document);
        return true;
    }
    if (KsPalette::IsPaletteCommand(command)) {
        CBjelkeGraphicsFrame* frame = GetBeamGraphicFrame();
        return frame && frame->RouteCommand(command);
    }
    if (KsPalette::IsViewCommand(command)) {
        CBjelkeGraphicsFrame* frame = GetBeamGraphicFrame();
        return frame && frame->RunViewCommand(command);
    }
    if (IsEditorCommand(command))
        return GetGraphicFrame() && C3WaySplitterFrame::RouteCommand(command);
    return C3WaySplitterFrame::RouteCommand(command);
}

bool CStatBjelk3WaySplitter::RouteUpdate(int command, bool& enabled)
{
    if (bool checked = false; UpdateDataGroup(command, enabled, checked))
        return true;
    if (command == sectionDivision) {
        auto* document = dynamic_cast<CBjelkeDocument*>(GetDocument());
        CStatBjelkKsRec* root = document ? document->GetBeamRoot() : nullptr;
        CKsRecordList* spans = root ? root->GetList(KsList::spans) : nullptr;
        enabled = g_sectionDivision && spans && spans->GetCount() > 0;
        return true;
    }
    if (KsPalette::IsPaletteCommand(command) || KsPalette::IsViewCommand(command)) {
        bool checked = false;
        UpdatePalette(command, enabled, checked);
        return true;
    }
    if (IsEditorCommand(command)) {
        // The status panes are the graphic frame's own.
        enabled = false;
        if (GetGraphicFrame())
            C3WaySplitterFrame::RouteUpdate(command, enabled);
        return true;
    }
    return C3WaySplitterFrame::RouteUpdate(command, enabled);
}
