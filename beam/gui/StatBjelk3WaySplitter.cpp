#include "StatBjelk3WaySplitter.h"

#include "BjelkeDocument.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsViewRegistry.h"
#include "StatBjelkKsRec.h"

namespace {
std::function<void(CBjelkeDocument&)> g_sectionDivision;
const KsViewClass g_emptyView{"CKsEmptyView"};
const KsViewClass g_materialView{"CGenMatKBAlfaView"};

// A class that is not built yet shows the empty view.
const KsViewClass& Shown(const KsViewClass& viewClass)
{
    return viewClass.IsNull() || KsViewRegistry::IsRegistered(viewClass) ? viewClass : g_emptyView;
}
}

CStatBjelk3WaySplitter::CStatBjelk3WaySplitter(CKsWinApp* app, CTovDocument* document)
    : C3WaySplitterFrame(app, document)
{
    setObjectName(QStringLiteral("StatBjelk3WaySplitter"));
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
    return C3WaySplitterFrame::ShowGraphicView(Shown(viewClass), flags, force);
}

bool CStatBjelk3WaySplitter::IsEditorCommand(int command)
{
    return (command >= 2016 && command <= 2036) || (command >= 5136 && command <= 5141);
}

bool CStatBjelk3WaySplitter::RouteCommand(int command)
{
    if (command == sectionDivision) {
        auto* document = dynamic_cast<CBjelkeDocument*>(GetDocument());
        if (document && g_sectionDivision)
            g_sectionDivision(*document);
        return true;
    }
    if (IsEditorCommand(command))
        return GetGraphicFrame() && C3WaySplitterFrame::RouteCommand(command);
    return C3WaySplitterFrame::RouteCommand(command);
}

bool CStatBjelk3WaySplitter::RouteUpdate(int command, bool& enabled)
{
    if (command == sectionDivision) {
        auto* document = dynamic_cast<CBjelkeDocument*>(GetDocument());
        CStatBjelkKsRec* root = document ? document->GetBeamRoot() : nullptr;
        CKsRecordList* spans = root ? root->GetList(KsList::spans) : nullptr;
        enabled = g_sectionDivision && spans && spans->GetCount() > 0;
        return true;
    }
    if (IsEditorCommand(command)) {
        // No beam graphic frame is built yet: the tools and panes wait for it.
        enabled = false;
        if (GetGraphicFrame())
            C3WaySplitterFrame::RouteUpdate(command, enabled);
        return true;
    }
    return C3WaySplitterFrame::RouteUpdate(command, enabled);
}
