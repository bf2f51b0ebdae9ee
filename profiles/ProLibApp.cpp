#include "ProLibApp.h"

#include "KsIniFile.h"
#include "KsStringTable.h"
#include "KsUserInterface.h"
#include "ProfileLibraryRoot.h"
#include "ProfileTableDocument.h"

#include <filesystem>

namespace {
CKsProLibAppCore* g_pCurrent = nullptr;

// Sets a flag for the length of a scope and clears it on every way out.
struct FlagScope {
    explicit FlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagScope() { m_flag = false; }
    bool& m_flag;
};

// A text id's file name, its leading separator of the other platform dropped.
std::string fileNameOf(int id)
{
    std::string name = KsStringTable::Load(id);
    while (!name.empty() && (name.front() == '\\' || name.front() == '/'))
        name.erase(0, 1);
    return name;
}

bool fileExists(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}
}

CKsProLibAppCore::CKsProLibAppCore(KsProLibHost& host, unsigned applicationFlags)
    : m_Host(host), m_nFlags(applicationFlags), m_ProfileRecent("SisteProfiler", "Profil", 1),
      m_BuiltUpRecent("SisteSveisProfiler", "SveisProfil%d", 4),
      m_pTemplate(std::make_unique<CKsProfilMDTemplate>(this))
{
    KsProfileSystem::SetApplicationFlags(applicationFlags);
    g_pCurrent = this;
}

CKsProLibAppCore::~CKsProLibAppCore()
{
    m_pTemplate.reset();
    if (g_pCurrent == this)
        g_pCurrent = nullptr;
}

CKsProLibAppCore* CKsProLibAppCore::Current() { return g_pCurrent; }

// Names ------------------------------------------------------------------------------------------

std::string CKsProLibAppCore::GetDocTypeName() const
{
    return KsStringTable::Load((m_nFlags & 3u) == 2u ? 27090 : 27092);
}

std::string CKsProLibAppCore::GetTableTypeName() const { return KsStringTable::Load(27091); }

std::string CKsProLibAppCore::GetFileFilter() const
{
    return GetTableTypeName() + " (*" + GetFileExtension() + ")";
}

std::string CKsProLibAppCore::GetTextFileFilter() const
{
    return GetTableTypeName() + " (*" + GetTextFileExtension() + ")";
}

std::string CKsProLibAppCore::GetRegFileTypeName() const
{
    return m_Host.GetApplicationTitle() + " " + GetTableTypeName();
}

// Recent lists -----------------------------------------------------------------------------------

void CKsProLibAppCore::LoadUserSettings(CKsIniFile& settings)
{
    m_ProfileRecent.Read(settings);
    m_BuiltUpRecent.Read(settings);
}

void CKsProLibAppCore::SaveUserSettings(CKsIniFile& settings)
{
    m_ProfileRecent.Write(settings);
    m_BuiltUpRecent.Write(settings);
}

void CKsProLibAppCore::AddToProfileRecentList(const std::string& path, bool builtUp)
{
    (builtUp ? m_BuiltUpRecent : m_ProfileRecent).Add(path);
}

// Documents --------------------------------------------------------------------------------------

bool CKsProLibAppCore::IsProfilePath(const std::string& path) const
{
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == GetFileExtension();
}

CKsStalProfilDoc* CKsProLibAppCore::OpenProfileDocument(const std::string& path)
{
    FlagScope profile(m_bProfileFlag);
    return OpenWithProfileTemplate(path);
}

CKsStalProfilDoc* CKsProLibAppCore::OpenWithProfileTemplate(const std::string& path)
{
    if (path.empty())
        return nullptr;
    for (CKsStalProfilDoc* open : GetProfileDocuments())
        if (KsSameProfileFile(open->GetPathName(), path)) {
            m_Host.ActivateFrames(open);
            return open;
        }
    if (!m_pTemplate->IsTextMode() && !m_Host.IsReadableDocument(path))
        return nullptr;
    m_Host.SetWaitCursor(true);
    CKsStalProfilDoc* document = m_pTemplate->OpenDocumentFile(path.c_str(), true);
    m_Host.SetWaitCursor(false);
    return document;
}

std::vector<CKsStalProfilDoc*> CKsProLibAppCore::GetProfileDocuments() const
{
    std::vector<CKsStalProfilDoc*> documents;
    for (const auto& document : m_pTemplate->GetDocuments())
        documents.push_back(document.get());
    return documents;
}

bool CKsProLibAppCore::IsProfileTableOpen(const std::string& path) const
{
    for (CKsStalProfilDoc* document : GetProfileDocuments())
        if (KsSameProfileFile(document->GetPathName(), path))
            return true;
    return false;
}

std::string CKsProLibAppCore::PromptForTextFile()
{
    FlagScope profile(m_bProfileFlag);
    FlagScope opening(m_bOpeningFile);
    m_pTemplate->SetTextMode(true);
    const std::string filter = m_pTemplate->GetDocString(CKsProfilMDTemplate::filterName);
    std::string path;
    try {
        path = m_Host.PromptForOpenFile(filter);
    } catch (...) {
        m_pTemplate->SetTextMode(false);
        throw;
    }
    m_pTemplate->SetTextMode(false);
    return path;
}

CKsStalProfilDoc* CKsProLibAppCore::OpenWithPrompt(bool textMode)
{
    CKsStalProfilDoc* document = nullptr;
    {
        FlagScope profile(m_bProfileFlag);
        FlagScope opening(m_bOpeningFile);
        m_pTemplate->SetTextMode(textMode);
        try {
            const std::string path = m_Host.PromptForOpenFile(m_pTemplate->GetDocString(CKsProfilMDTemplate::filterName));
            if (!path.empty())
                document = OpenWithProfileTemplate(path);
        } catch (...) {
            m_pTemplate->SetTextMode(false);
            throw;
        }
        m_pTemplate->SetTextMode(false);
    }
    OnProfileTableOpened(document);
    return document;
}

// Announcements ----------------------------------------------------------------------------------

void CKsProLibAppCore::OnProfileTableOpened(CTovDocument* table)
{
    if (!table)
        return;
    const auto object = reinterpret_cast<std::intptr_t>(table);
    std::vector<CTovDocument*> designs = m_Host.GetDesignDocuments();
    for (CTovDocument* design : designs)
        design->SendToAllViews(hintTableOpened, 0, object);
    m_Host.HideFrames(table, m_bHideTables);
    if (!designs.empty())
        m_Host.BringToFront(designs.front());
    m_Host.RefreshWindowMenu();
    for (CKsStalProfilDoc* other : GetProfileDocuments())
        if (other != table)
            other->SendToAllViews(hintTableOpened, 0, object);
}

void CKsProLibAppCore::OnProfileTableClosed(CTovDocument* table)
{
    if (!table)
        return;
    const auto object = reinterpret_cast<std::intptr_t>(table);
    for (CTovDocument* design : m_Host.GetDesignDocuments())
        design->SendToAllViews(hintTableClosed, 0, object);
    for (CKsStalProfilDoc* other : GetProfileDocuments())
        if (other != table)
            other->SendToAllViews(hintTableClosed, 0, object);
}

// Start-up and verification ----------------------------------------------------------------------

std::string CKsProLibAppCore::DefaultTablePath() const
{
    return (std::filesystem::path(m_Host.GetProgramDirectory()) / fileNameOf(idDefaultTable)).string();
}

CKsStalProfilDoc* CKsProLibAppCore::OpenLastProfileTable()
{
    const std::string last = m_ProfileRecent.Get(0);
    return last.empty() ? nullptr : OpenProfileDocument(last);
}

bool CKsProLibAppCore::OpenDefaultProfileTable()
{
    std::vector<CKsStalProfilDoc*> open = GetProfileDocuments();
    CKsStalProfilDoc* taken = open.empty() ? nullptr : open.front();
    if (!taken) {
        FlagScope opening(m_bOpeningFile);
        taken = OpenProfileDocument(DefaultTablePath());
    }
    if (open.empty())
        OnProfileTableOpened(taken);
    if (!taken) {
        if (KsMessageBox(KsStringTable::Load(idNoTableQuestion), KsMb::yesNo | KsMb::iconQuestion) == KsMb::idYes) {
            OnCommand(cmdOpenTable);
            open = GetProfileDocuments();
            taken = open.empty() ? nullptr : open.front();
        }
    }
    if (!taken) {
        KsMessageBox(KsStringTable::Load(idNoTable), KsMb::ok | KsMb::iconWarning);
        return false;
    }
    return true;
}

std::string CKsProLibAppCore::BuiltUpCandidate() const
{
    auto usable = [this](const std::string& path) { return !path.empty() && !IsProfileTableOpen(path) && fileExists(path); };
    const std::string recent = m_BuiltUpRecent.Get(0);
    if (usable(recent))
        return recent;
    const std::string builtUp = (std::filesystem::path(m_Host.GetStartDirectory()) / fileNameOf(idBuiltUpTable)).string();
    return usable(builtUp) ? builtUp : std::string();
}

bool CKsProLibAppCore::VerifyDocumentProfiles(CTovDocument* design)
{
    auto check = [this, design] {
        auto checkOne = [](CTovDocument* document) {
            auto* checking = dynamic_cast<KsProfileCheckingDocument*>(document);
            return !checking || checking->CheckUsedProfiles();
        };
        if (design)
            return checkOne(design);
        for (CTovDocument* document : m_Host.GetDesignDocuments())
            if (!checkOne(document))
                return false;
        return true;
    };
    bool result = check();
    if (m_bVerifyGuard || result)
        return result;
    const std::string candidate = BuiltUpCandidate();
    if (!candidate.empty())
        if (CKsStalProfilDoc* table = OpenProfileDocument(candidate)) {
            OnProfileTableOpened(table);
            FlagScope guard(m_bVerifyGuard);
            result = VerifyDocumentProfiles(design);
        }
    if (!result && KsMessageBox(KsStringTable::Load(idMissingQuestion), KsMb::yesNo | KsMb::iconQuestion) == KsMb::idYes) {
        FlagScope guard(m_bVerifyGuard);
        OnCommand(cmdOpenTable);
        result = VerifyDocumentProfiles(design);
        if (result)
            return true;
    }
    if (!result)
        KsMessageBox(KsStringTable::Load(idStillMissing), KsMb::ok | KsMb::iconWarning);
    return result;
}

CProLibProfil* CKsProLibAppCore::NewBuiltUpProfile()
{
    CKsStalProfilDoc* table = nullptr;
    for (CKsStalProfilDoc* document : GetProfileDocuments())
        if (document->GetLibrary() && document->GetLibrary()->IsBuiltUpLibrary()) {
            table = document;
            break;
        }
    CKsStalProfilDoc* opened = nullptr;
    if (!table) {
        std::string path = m_BuiltUpRecent.Get(0);
        if (path.empty())
            path = (std::filesystem::path(m_Host.GetStartDirectory()) / fileNameOf(idBuiltUpTable)).string();
        // No table of that name yet is no error: a new one is made. A file that is there but
        // cannot be read is told of.
        if (fileExists(path))
            table = OpenProfileDocument(path);
        if (!table) {
            FlagScope profile(m_bProfileFlag);
            table = m_pTemplate->OpenDocumentFile(nullptr, true);
        }
        OnProfileTableOpened(table);
        opened = table;
    }
    CProLibProfil* made = table ? table->NewBuiltUpProfile() : nullptr;
    // Cancelled: the table opened for the new profile closes again, and nothing is left of it.
    if (!made && opened)
        m_pTemplate->CloseDocument(opened);
    return made;
}

// Hiding and the built-up tables -----------------------------------------------------------------

void CKsProLibAppCore::HideProfileTables(bool hide)
{
    m_bHideTables = hide;
    for (CKsStalProfilDoc* document : GetProfileDocuments())
        m_Host.HideFrames(document, hide);
    if (hide) {
        std::vector<CTovDocument*> designs = m_Host.GetDesignDocuments();
        if (!designs.empty())
            m_Host.BringToFront(designs.front());
    }
    m_Host.RefreshWindowMenu();
}

void CKsProLibAppCore::OpenLastBuiltUpTable()
{
    const std::string path = m_BuiltUpRecent.Get(0);
    if (path.empty())
        return;
    OnProfileTableOpened(OpenWithProfileTemplate(path));
}

bool CKsProLibAppCore::CanOpenLastBuiltUpTable() const
{
    if (m_BuiltUpRecent.Get(0).empty())
        return false;
    for (CKsStalProfilDoc* document : GetProfileDocuments())
        if (document->GetLibrary() && document->GetLibrary()->IsBuiltUpLibrary())
            return false;
    return true;
}

// Commands ---------------------------------------------------------------------------------------

bool CKsProLibAppCore::OnCommand(int command)
{
    switch (command) {
    case cmdNewTable: {
        if (m_bHideTables)
            return false;
        CKsStalProfilDoc* document = nullptr;
        {
            FlagScope profile(m_bProfileFlag);
            document = m_pTemplate->OpenDocumentFile(nullptr, true);
        }
        OnProfileTableOpened(document);
        return true;
    }
    case cmdOpenTable: OpenWithPrompt(false); return true;
    case cmdOpenText: OpenWithPrompt(true); return true;
    case cmdShowTables: HideProfileTables(!m_bHideTables); return true;
    case cmdNewBuiltUpProfile: NewBuiltUpProfile(); return true;
    case cmdOpenBuiltUpTable: OpenLastBuiltUpTable(); return true;
    default: break;
    }
    if (command >= cmdRecentBuiltUpFirst && command <= cmdRecentBuiltUpLast) {
        const int index = command - cmdRecentBuiltUpFirst;
        const std::string path = m_BuiltUpRecent.Get(index);
        if (path.empty())
            return false;
        HideProfileTables(false);
        CKsStalProfilDoc* document = OpenWithProfileTemplate(path);
        if (!document)
            m_BuiltUpRecent.Remove(index);
        OnProfileTableOpened(document);
        return true;
    }
    return false;
}

bool CKsProLibAppCore::IsCommandEnabled(int command) const
{
    switch (command) {
    case cmdNewTable: return !m_bHideTables;
    case cmdOpenTable:
    case cmdOpenText:
    case cmdNewBuiltUpProfile: return true;
    case cmdShowTables: return !m_pTemplate->GetDocuments().empty();
    case cmdOpenBuiltUpTable: return CanOpenLastBuiltUpTable();
    default: break;
    }
    if (command >= cmdRecentBuiltUpFirst && command <= cmdRecentBuiltUpLast)
        return !m_BuiltUpRecent.Get(command - cmdRecentBuiltUpFirst).empty();
    return false;
}

bool CKsProLibAppCore::IsCommandChecked(int command) const
{
    return command == cmdShowTables && !m_bHideTables;
}

std::string CKsProLibAppCore::RecentBuiltUpMenuText(int index) const
{
    std::string path = m_BuiltUpRecent.Get(index);
    if (path.empty())
        return {};
    // Display length 30: the end of a long path, which names the file.
    if (path.size() > 30)
        path = "..." + path.substr(path.size() - 27);
    return "&" + std::to_string(index + 1) + " " + path;
}

void CKsProLibAppCore::CloseAllProfileDocuments(bool endingSession)
{
    m_pTemplate->CloseAllDocuments(endingSession);
}
