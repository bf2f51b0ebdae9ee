#include "KsStalbjelkDoc.h"

#include <filesystem>
#include "KsGlobals.h"
#include "KsStringTable.h"
#include "KsUndo.h"
#include "KsUserInterface.h"
#include "StaalBjelkeKsRec.h"
#include "VertraModel.h"

KS_IMPLEMENT_SERIAL(CKsStalbjelkDoc, CBjelkeDocument, 510)

CKsStalbjelkDoc::CKsStalbjelkDoc() : CKsStalbjelkDoc(new CStaalBjelkeKsRec) {}

CKsStalbjelkDoc::CKsStalbjelkDoc(CStaalBjelkeKsRec* root) { CreateRoot(root); }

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

std::string CKsStalbjelkDoc::ConvertedPath(const std::string& path)
{
    std::string converted = path;
    if (!converted.empty() && (converted.back() == 'm' || converted.back() == 'M'))
        converted.back() = converted.back() == 'm' ? 'n' : 'N';
    return converted;
}

bool CKsStalbjelkDoc::OnOpenDocument(const std::string& path)
{
    m_strAskBeforeReplacing.clear();
    if (!CKsStalBjelkBasisDoc::OnOpenDocument(path))
        return false;
    if (m_nModuleId != KsProgramInfo::Running().moduleId) {
        const std::string converted = ConvertedPath(path);
        m_nModuleId = KsProgramInfo::Running().moduleId;
        SetPathName(converted);
        // Save went straight over a document of this program that happened to have the name.
        if (converted != path && std::filesystem::exists(converted))
            m_strAskBeforeReplacing = converted;
    }
    return true;
}

bool CKsStalbjelkDoc::OnSaveDocument(const std::string& path)
{
    GetUndoList()->ClearHistory();
    if (!m_strAskBeforeReplacing.empty() && path == m_strAskBeforeReplacing && std::filesystem::exists(path)) {
        std::string text = KsStringTable::Load(msgReplaceFile);
        if (const auto at = text.find("%s"); at != std::string::npos)
            text.replace(at, 2, path);
        if (KsMessageBox(text, KsMb::yesNo | KsMb::iconQuestion) != KsMb::idYes)
            return false;
    }
    if (!CKsStalBjelkBasisDoc::OnSaveDocument(path))
        return false;
    m_strAskBeforeReplacing.clear();
    return true;
}
