#include "KsBeamApp.h"

#include "BjelkeDocument.h"
#include "KsStringTable.h"
#include "KsUndo.h"
#include "StatBjelkKsRec.h"

namespace {
KsBeamApp* g_pCurrent = nullptr;
}

KsBeamApp& KsBeamApp::Current()
{
    static KsBeamApp headless;
    return g_pCurrent ? *g_pCurrent : headless;
}

void KsBeamApp::SetCurrent(KsBeamApp* app)
{
    g_pCurrent = app;
}

void KsBeamApp::GetModelName(int model, std::string& out)
{
    if (model == modelStatics)
        out = KsStringTable::Load(firstModelNameId + model);
}

void KsBeamApp::ChooseModel(int model)
{
    std::string title;
    GetModelName(model, title);
    m_nCurrentModel = model;
    m_strModelTitle = title;
}

void KsBeamApp::SetAnnex(int annex, CBjelkeDocument* active)
{
    m_nAnnexDefault = annex;
    CStatBjelkKsRec* root = active ? active->GetBeamRoot() : nullptr;
    if (!root)
        return;
    KsUndoActionScope action(active->GetUndoList(), writeDataId);
    root->SetNationalAnnex(annex, annexStoreFlags);
}

bool KsBeamApp::IsAnnexChecked(int annex, CBjelkeDocument* active) const
{
    if (CStatBjelkKsRec* root = active ? active->GetBeamRoot() : nullptr)
        return root->GetNationalAnnex() == annex;
    return m_nAnnexDefault == annex;
}

bool KsBeamApp::IsModelChecked(int model, CBjelkeDocument* active)
{
    CStatBjelkKsRec* root = active ? active->GetBeamRoot() : nullptr;
    return root && root->GetModelId() == model;
}
