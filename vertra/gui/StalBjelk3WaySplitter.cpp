#include "StalBjelk3WaySplitter.h"

#include "KsStalbjelkDoc.h"
#include "StaalBjelkeKsRec.h"
#include "TreeViewEx.h"

CStalBjelk3WaySplitter::CStalBjelk3WaySplitter(CKsWinApp* app, CTovDocument* document)
    : CStatBjelk3WaySplitter(app, document)
{
    setObjectName(QStringLiteral("StalBjelk3WaySplitter"));
}

CStaalBjelkeKsRec* CStalBjelk3WaySplitter::GetFrameRootRecord() const
{
    CTreeViewEx* tree = GetTreeView();
    CTovDocument* document = tree && tree->GetDocument() ? tree->GetDocument() : GetDocument();
    return document ? AsStaalBjelkeKsRec(document->GetRootRecord()) : nullptr;
}

void CStalBjelk3WaySplitter::UpdateDesignCommand(bool& enabled, bool& checked, QString* reason) const
{
    enabled = checked = false;
    CStaalBjelkeKsRec* root = GetFrameRootRecord();
    if (!root || !root->IsDesignModel())
        return;
    CKsChangeView* design = root->GetChangeView(CStaalBjelkeKsRec::designResultsTree, true);
    CTreeViewEx* tree = GetTreeView();
    // A run without the steel design leaves nothing for the command to show.
    enabled = design && tree && tree->FindItemByChangeView(design) != 0;
    if (!enabled) {
        if (reason)
            *reason = QStringLiteral("Ingen dimensjoneringsresultater: beregn med «Stål» avkrysset i "
                                     "beregningsinnstillingene.");
        return;
    }
    checked = tree->GetItemChangeView(tree->GetSelectedItem()) == design;
}

bool CStalBjelk3WaySplitter::RouteCommand(int command)
{
    if (command != cmdDesign)
        return CStatBjelk3WaySplitter::RouteCommand(command);
    CStaalBjelkeKsRec* root = GetFrameRootRecord();
    if (!root || !root->IsDesignModel())
        return true;
    CKsChangeView* design = root->GetChangeView(CStaalBjelkeKsRec::designResultsTree, true);
    CTreeViewEx* tree = GetTreeView();
    if (const KsTreeItem item = tree && design ? tree->FindItemByChangeView(design) : 0)
        tree->SelectItem(item);
    return true;
}

bool CStalBjelk3WaySplitter::RouteUpdate(int command, bool& enabled)
{
    if (command != cmdDesign)
        return CStatBjelk3WaySplitter::RouteUpdate(command, enabled);
    bool checked = false;
    UpdateDesignCommand(enabled, checked);
    return true;
}
