#include "KsStalbjelkDoc.h"

#include "KsGlobals.h"
#include "StaalBjelkeKsRec.h"
#include "VertraModel.h"

KS_IMPLEMENT_SERIAL(CKsStalbjelkDoc, CBjelkeDocument, 510)

CKsStalbjelkDoc::CKsStalbjelkDoc() { CreateRoot(new CStaalBjelkeKsRec); }

CKsStalbjelkDoc::~CKsStalbjelkDoc() = default;

CStaalBjelkeKsRec* CKsStalbjelkDoc::GetStaalRoot() const { return AsStaalBjelkeKsRec(GetRootRecord()); }

int CKsStalbjelkDoc::IsOwnModuleFile()
{
    if (m_nModuleId == KsVertra::beamProgramModule)
        return 2;
    return m_nModuleId == KsProgramInfo::Running().moduleId ? 1 : 0;
}

bool CKsStalbjelkDoc::CanOpenModuleFile()
{
    if (!CKsStalBjelkBasisDoc::CanOpenModuleFile())
        return false;
    if (m_nModuleId == KsProgramInfo::Running().moduleId)
        return true;
    return m_nModuleId == KsVertra::beamProgramModule && GetFileVersion() < firstRefusedBeamProgramVersion;
}

bool CKsStalbjelkDoc::CheckUsedProfiles()
{
    CStaalBjelkeKsRec* root = GetStaalRoot();
    if (!root || root->GetModelId() == KsVertra::modelStatics)
        return true;
    auto* copies = root->GetProfileCopies();
    bool all = true;
    // Every profile is looked up, also after one is missing.
    for (int i = 0; copies && i < copies->GetCount(); ++i)
        all = IsProfileInOpenTables(dynamic_cast<CProLibProfil*>(copies->GetRecord(i))) && all;
    return all;
}
