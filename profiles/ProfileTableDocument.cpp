#include "ProfileTableDocument.h"

#include "KsExceptions.h"
#include "KsGlobals.h"
#include "KsMessages.h"
#include "KsStringTable.h"
#include "KsUndo.h"
#include "KsUserInterface.h"
#include "ProLibApp.h"
#include "ProfileLibraryRoot.h"
#include "ProfileRecentList.h"
#include "ProfileTextFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

KsTableTypeChoice KsTableTypeChoice::OfRadio(int radio)
{
    static constexpr KsTableTypeChoice choices[radioCount] = {
        {0, 21}, {0, 17}, {1, 21}, {2, 21}, {3, 21}, {4, 21}, {4, 18}, {5, 21}, {6, 21}, {7, 21},
    };
    return radio >= 0 && radio < radioCount ? choices[radio] : KsTableTypeChoice{};
}

// Document ---------------------------------------------------------------------------------------

CKsStalProfilDoc::CKsStalProfilDoc()
{
    auto* root = new CStalProfilKjoringRec;
    SetRootRecord(root);
    root->CreateSubLists();
    KsOpenProfileLibraries::Add(root);
    chooseNewTable = [this](bool forNewProfile) { return NewTable(forNewProfile); };
}

CKsStalProfilDoc::~CKsStalProfilDoc()
{
    DropChoiceView();
}

CStalProfilKjoringRec* CKsStalProfilDoc::GetSteelLibrary() const
{
    return dynamic_cast<CStalProfilKjoringRec*>(GetRootRecord());
}

bool CKsStalProfilDoc::OnNewDocument()
{
    if (!CTovDocument::OnNewDocument())
        return false;
    m_nModuleId = moduleId;
    return true;
}

bool CKsStalProfilDoc::OnOpenDocument(const std::string& path)
{
    if (!m_bTextMode)
        return CKsProLibProfilDoc::OnOpenDocument(path);
    // A text file has no header: it is the program's table from the start.
    CTovDocument::OnNewDocument();
    m_nModuleId = moduleId;
    CStalProfilKjoringRec* library = GetSteelLibrary();
    if (!library)
        return false;
    // The text carries its origin in its keys; an unprefixed text is a delivered table.
    library->SetFieldInt(KsProfileKey::originStandard, CProLibProfilKjoringRec::fieldOrigin);
    try {
        KsProfileTextFile::Read(*library, path);
    } catch (const std::exception& e) {
        ReportSaveLoadException(e, 61697);
        return false;
    }
    GetUndoList()->ClearHistory();
    // Nothing of it is in a table file yet.
    SetModifiedFlag(true);
    return true;
}

bool CKsStalProfilDoc::OnSaveDocument(const std::string& path)
{
    if (m_bAskBeforeReplacing && std::filesystem::exists(path)) {
        const std::string format = KsStringTable::Load(idReplaceQuestion);
        char question[1024];
        std::snprintf(question, sizeof question, format.c_str(), path.c_str());
        if (KsMessageBox(question, KsMb::yesNo | KsMb::iconQuestion) != KsMb::idYes)
            return false;
    }
    if (!CKsProLibProfilDoc::OnSaveDocument(path))
        return false;
    m_bAskBeforeReplacing = false;
    return true;
}

void CKsStalProfilDoc::OnCloseDocument()
{
    if (CKsProLibAppCore* app = CKsProLibAppCore::Current())
        app->OnProfileTableClosed(this);
    CKsProLibProfilDoc::OnCloseDocument();
}

void CKsStalProfilDoc::SetPathName(const std::string& path, bool addToRecent)
{
    CKsDocument::SetPathName(path);
    SetTitle(std::filesystem::path(path).filename().string());
    CProLibProfilKjoringRec* library = GetLibrary();
    if (addToRecent)
        if (CKsProLibAppCore* app = CKsProLibAppCore::Current())
            app->AddToProfileRecentList(path, library && library->IsBuiltUpLibrary());
}

CProLibProfilTabell* CKsStalProfilDoc::NewTable(bool forNewProfile)
{
    CStalProfilKjoringRec* library = GetSteelLibrary();
    if (!library || !library->CanEdit())
        return nullptr;
    const int radio = chooseTableType ? chooseTableType() : 0;
    if (radio < 0)
        return nullptr;
    const KsTableTypeChoice choice = KsTableTypeChoice::OfRadio(radio);
    CKsUndoList* undo = GetUndoList();
    const bool action = undo && undo->BeginAction(idInsert);
    CProLibProfilTabell* table = library->FindOrCreateTable(choice.group, choice.kind, forNewProfile);
    if (action)
        undo->EndAction();
    return table;
}

bool KsConvertProfileTextFile(const std::string& textPath, const std::string& tablePath)
{
    const unsigned flags = KsProfileSystem::GetApplicationFlags();
    KsProfileSystem::SetApplicationFlags(2);
    CKsStalProfilDoc document;
    document.SetTextMode(true);
    bool ok = document.OnOpenDocument(textPath);
    document.SetTextMode(false);
    if (ok) {
        document.StampCurrentVersion();
        ok = document.OnSaveDocument(tablePath);
    }
    KsProfileSystem::SetApplicationFlags(flags);
    return ok;
}

// Template ---------------------------------------------------------------------------------------

CKsProfilMDTemplate::CKsProfilMDTemplate(CKsProLibAppCore* app) : m_pApp(app) {}

CKsProfilMDTemplate::~CKsProfilMDTemplate()
{
    // The documents go before the application that they tell of their closing.
    while (!m_Documents.empty())
        m_Documents.pop_back();
}

CKsStalProfilDoc* CKsProfilMDTemplate::OpenDocumentFile(const char* path, bool visible)
{
    auto document = std::make_unique<CKsStalProfilDoc>();
    document->SetTextMode(m_bTextMode);
    if (path) {
        if (m_pApp)
            m_pApp->GetHost().SetWaitCursor(true);
        const bool read = document->OnOpenDocument(path);
        if (m_pApp)
            m_pApp->GetHost().SetWaitCursor(false);
        if (!read)
            return nullptr;
        std::string name = path;
        if (m_bTextMode) {
            // Saving writes a binary table beside the text file, never over it; an existing
            // table of that name is not replaced unasked.
            name = KsWithExtension(name, m_pApp ? m_pApp->GetFileExtension() : ".spr");
            document->SetAskBeforeReplacing(std::filesystem::exists(name));
        }
        document->SetPathName(name, !m_bTextMode);
        document->StampCurrentVersion();
    } else {
        const std::string name = GetDocString(docName);
        document->SetTitle(name.empty() ? KsStringTable::Load(61443) : name + std::to_string(m_nUntitledCount + 1));
        if (visible && !document->OnNewDocument())
            return nullptr;
        ++m_nUntitledCount;
    }
    document->SetTextMode(false);
    CKsStalProfilDoc* made = Adopt(std::move(document));
    if (visible && m_pApp)
        m_pApp->GetHost().CreateFrame(made);
    return made;
}

CKsStalProfilDoc* CKsProfilMDTemplate::Adopt(std::unique_ptr<CKsStalProfilDoc> document)
{
    m_Documents.push_back(std::move(document));
    return m_Documents.back().get();
}

void CKsProfilMDTemplate::CloseAllDocuments(bool endingSession)
{
    (void)endingSession;
    RecordOpenTables();
    while (!m_Documents.empty())
        CloseDocument(m_Documents.front().get());
}

void CKsProfilMDTemplate::RecordOpenTables()
{
    bool ordinaryDone = false;
    for (const auto& document : m_Documents) {
        CProLibProfilKjoringRec* library = document->GetLibrary();
        const std::string& path = document->GetPathName();
        if (library && library->IsBuiltUpLibrary()) {
            if (!path.empty() && m_pApp)
                m_pApp->AddToProfileRecentList(path, true);
        } else if (!ordinaryDone) {
            ordinaryDone = true;
            if (!path.empty() && m_pApp)
                m_pApp->AddToProfileRecentList(path, false);
        }
    }
}

void CKsProfilMDTemplate::CloseDocument(CKsStalProfilDoc* document, bool destroyFrames)
{
    auto it = std::find_if(m_Documents.begin(), m_Documents.end(), [&](const auto& d) { return d.get() == document; });
    if (it == m_Documents.end())
        return;
    std::unique_ptr<CKsStalProfilDoc> closing = std::move(*it);
    m_Documents.erase(it);
    if (m_pApp && destroyFrames)
        m_pApp->GetHost().DestroyFrames(closing.get());
    closing->OnCloseDocument();
}

std::string CKsProfilMDTemplate::GetDocString(DocString which) const
{
    if (!m_pApp)
        return {};
    switch (which) {
    case docName: return m_pApp->GetDocTypeName();
    case filterName: return m_bTextMode ? m_pApp->GetTextFileFilter() : m_pApp->GetFileFilter();
    case filterExtension: return m_bTextMode ? m_pApp->GetTextFileExtension() : m_pApp->GetFileExtension();
    case fileTypeId: return m_pApp->GetRegFileTypeId();
    case fileTypeName: return m_pApp->GetRegFileTypeName();
    }
    return {};
}
