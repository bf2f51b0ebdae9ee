/*
 * Wraps the base document's steps for opening, checking, calculating, saving and showing results,
 * adding what the beam-and-column program needs. Opening a file of another module gives the
 * document a new path and module id, and may leave a path in m_strAskBeforeReplacing that a later
 * save asks about. Around a calculation the root record is called before the run, after it and
 * once more in AfterCalculation, so that order must be kept. The trees share one design view, held
 * in m_pDesignView until no tree shows it.
 */
#include "KsStalbjelkDoc.h"

#include <filesystem>
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsStringTable.h"
#include "KsViewInterfaces.h"
#include "KsUndo.h"
#include "KsUserInterface.h"
#include "StaalBjelkeKsRec.h"
#include "StalBjeBerRec.h"
#include "StalGeomKBRec.h"
#include "VertraModel.h"

KS_IMPLEMENT_SERIAL(CKsStalbjelkDoc, CBjelkeDocument, 510)

CKsStalbjelkDoc::CKsStalbjelkDoc() : CKsStalbjelkDoc(new CStaalBjelkeKsRec) {}

CKsStalbjelkDoc::CKsStalbjelkDoc(CStaalBjelkeKsRec* root) { CreateRoot(root); }

CKsStalbjelkDoc::~CKsStalbjelkDoc() = default;

CStaalBjelkeKsRec* CKsStalbjelkDoc::GetStaalRoot() const { return AsStaalBjelkeKsRec(GetRootRecord()); }

int CKsStalbjelkDoc::IsOwnModuleFile()
{
    // Tested first, so a file of the beam program gives 2 whatever program is running.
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
    // Version 615 opens and 616 does not; the program's own files have already returned above,
    // without this limit.
    return m_nModuleId == KsVertra::beamProgramModule && GetFileVersion() < firstRefusedBeamProgramVersion;
}

bool CKsStalbjelkDoc::CheckUsedProfiles()
{
    CStaalBjelkeKsRec* root = GetStaalRoot();
    if (!root || root->GetModelId() == KsVertra::modelStatics)
        return true;
    auto* copies = root->GetProfileCopies();
    // The lookup stands left of && so that a false result does not skip it. A null list leaves the
    // answer true.
    bool all = true;
    // Every profile is looked up, also after one is missing.
    for (int i = 0; copies && i < copies->GetCount(); ++i)
        all = IsProfileInOpenTables(dynamic_cast<CProLibProfil*>(copies->GetRecord(i))) && all;
    return all;
}

std::string CKsStalbjelkDoc::MissingProfileMessage()
{
    CStaalBjelkeKsRec* root = GetStaalRoot();
    CKsRecordList* geometries = root ? root->GetList(KsList::geometries) : nullptr;
    for (int i = 0; geometries && i < geometries->GetCount(); ++i) {
        auto* geometry = dynamic_cast<CStalGeomKBRec*>(geometries->GetRecord(i));
        // Records of another type are skipped like those without an input error, but they still
        // count in i.
        if (!geometry || geometry->GetInputError() == 0)
            continue;
        const std::string name = geometry->GetFieldString(CTGeomKsRec::fieldName);
        // The number is the place in the list: a nameless section at i = 2 reads "nr. 3".
        const std::string which = name.empty() ? "nr. " + std::to_string(i + 1) : "\"" + name + "\"";
        return KsStringTable::Load(CStalGeomKBRec::msgNoProfile) + " " + which + ".";
    }
    return {};
}

bool CKsStalbjelkDoc::ShowCalcSettings()
{
    if (const std::string missing = MissingProfileMessage(); !missing.empty()) {
        KsMessageBox(missing, KsMb::ok | KsMb::iconError);
        return false;
    }
    return CKsStalBjelkBasisDoc::ShowCalcSettings();
}

int CKsStalbjelkDoc::RunCalculation()
{
    CStaalBjelkeKsRec* root = GetStaalRoot();
    if (root)
        root->NoteProfilesAtRunStart();
    // The starting profiles must be noted before this call, since the run itself may raise them.
    const int result = CKsStalBjelkBasisDoc::RunCalculation();
    if (root)
        root->NoteRaisedSections(result != 0);
    return result;
}

void CKsStalbjelkDoc::AfterCalculation(int result)
{
    // A result of 0 leaves root null below, so a failed run tells of no raised section.
    CKsStalBjelkBasisDoc::AfterCalculation(result);
    // A section the search raised is a change of the user's input: it is named, from what to what.
    if (CStaalBjelkeKsRec* root = result != 0 ? GetStaalRoot() : nullptr)
        root->TellRaisedSections();
}

std::string CKsStalbjelkDoc::ConvertedPath(const std::string& path)
{
    std::string converted = path;
    // Only the last character changes, and its case is kept: x.abm gives x.abn and X.ABM gives
    // X.ABN. Other endings and an empty path come back unchanged.
    if (!converted.empty() && (converted.back() == 'm' || converted.back() == 'M'))
        converted.back() = converted.back() == 'm' ? 'n' : 'N';
    return converted;
}

bool CKsStalbjelkDoc::OnOpenDocument(const std::string& path)
{
    // Cleared before the base opens anything, so a question left by an earlier document cannot
    // outlive it, even when opening fails.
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
    // Saving under any other name, or after the file has gone, asks nothing here.
    if (!m_strAskBeforeReplacing.empty() && path == m_strAskBeforeReplacing && std::filesystem::exists(path)) {
        std::string text = KsStringTable::Load(msgReplaceFile);
        if (const auto at = text.find("%s"); at != std::string::npos)
            text.replace(at, 2, path);
        if (KsMessageBox(text, KsMb::yesNo | KsMb::iconQuestion) != KsMb::idYes)
            return false;
    }
    if (!CKsStalBjelkBasisDoc::OnSaveDocument(path))
        return false;
    // Cleared only once the base has saved: after a declined or failed save, the next one to this
    // path asks again.
    m_strAskBeforeReplacing.clear();
    return true;
}

// Result tree ------------------------------------------------------------------------------------

namespace {
constexpr int idDesignResults = 3120;    // "Utnyttelser"
constexpr int idSingleCombinations = 1242;  // "Enkeltkombinasjoner"
constexpr int designImage = 76;
constexpr int combinationImage = 37;
constexpr int combinationItemImage = 77;
constexpr int combinationCaptionField = 1;
constexpr int showMode = 2;

// A view can have a node in several trees; this finds its item in the given one. 0 means no view
// or no node there, and callers test for it.
KsTreeItem itemIn(KsTreeHost* tree, CKsChangeView* view)
{
    for (CTovTreeNode* node : view ? view->GetNodes() : std::vector<CTovTreeNode*>{})
        if (node->GetTree() == tree)
            return node->GetItem();
    return 0;
}
}

int CKsStalbjelkDoc::AddResultTreeItems(KsTreeHost* tree, int previousState)
{
    const int state = CKsStalBjelkBasisDoc::AddResultTreeItems(tree, previousState);
    CStaalBjelkeKsRec* root = GetStaalRoot();
    CKsChangeView* top = GetTreeRoot();
    // Without current design results the base's items stand alone.
    if (state == 0 || !(GetCalcState() & CStalBjeBerRec::designValid) || !root || !top)
        return state;
    const KsTreeItem model = itemIn(tree, top);
    if (!model)
        return state;
    // Must be read before m_pDesignView is set below. Later trees get their own items, but the
    // views are linked into the hierarchy only once.
    const bool first = m_pDesignView == nullptr;
    CKsChangeView* design = root->GetChangeView(CStaalBjelkeKsRec::designResultsTree, false);
    const KsTreeItem results =
        KsInsertTreeItem(tree, KsStringTable::Load(idDesignResults), designImage, designImage + 1, design, model);
    if (first && design) {
        top->InsertChild(design, nullptr);
        m_pDesignView = design;
    }
    CKsRecordList* combinations = root->GetList(KsList::combinations);
    CKsChangeView* single = combinations ? combinations->GetChangeView(2, false) : nullptr;
    const KsTreeItem item = KsInsertTreeItem(tree, KsStringTable::Load(idSingleCombinations), combinationImage,
                                             combinationImage + 1, single, results);
    if (first && single && design)
        design->InsertChild(single, nullptr);
    // Without the results' view (a statics model) the document's hierarchy keeps and frees it.
    else if (single && !design && !single->GetParent() && single != top)
        top->InsertChild(single, nullptr);
    if (!item)
        return state;
    tree->SetItemCheck(item, true);
    if (auto* node = dynamic_cast<CTovListNode*>(tree->GetItemNode(item)); node && combinations) {
        node->CreateListSpreadInfo(root, combinations);
        node->SetListCaptionColumn(combinationCaptionField, 0);
        node->InsertChildItems(combinationItemImage, first, 2, showMode);
    }
    return state;
}

void CKsStalbjelkDoc::RemoveResultTreeItems(KsTreeHost* tree)
{
    if (m_pDesignView) {
        if (const KsTreeItem item = tree ? itemIn(tree, m_pDesignView) : 0)
            tree->DeleteItem(item);
        // Counted after this tree's item is deleted: while a second tree still shows the view, it
        // stays linked. Resetting the pointer makes the next tree count as the first again.
        if (m_pDesignView->GetNodeCount() == 0) {
            if (CKsChangeView* top = GetTreeRoot())
                top->RemoveChild(m_pDesignView);
            m_pDesignView = nullptr;
        }
    }
    CKsStalBjelkBasisDoc::RemoveResultTreeItems(tree);
}
