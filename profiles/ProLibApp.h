#pragma once

// The profile-library and steel application layers without their windows: the two recent lists
// of profile tables, the profile template, the commands of the "Profil" menu, and the policy by
// which a program finds a profile table at start-up and checks the profiles of its design
// documents against the open tables. The windows, dialogs and prompts are the host's.

#include "KsDocument.h"
#include "ProfileRecentList.h"

#include <memory>
#include <string>
#include <vector>

class CKsIniFile;
class CKsProfilMDTemplate;
class CKsStalProfilDoc;
class CProLibProfil;

// What the policies ask of the program's windows and templates.
class KsProLibHost {
public:
    virtual ~KsProLibHost() = default;
    // The open design documents (the main template's), in their template's order.
    virtual std::vector<CTovDocument*> GetDesignDocuments() = 0;
    // The file-open dialog (title 61440 "Open", existing files only) with the filter; the chosen
    // path, empty when cancelled.
    virtual std::string PromptForOpenFile(const std::string& filter) = 0;
    // Whether the file's header is that of a document of this system; no message.
    virtual bool IsReadableDocument(const std::string& path) = 0;
    // The frame and view of a table that has been opened or made; and their end.
    virtual void CreateFrame(CTovDocument* document) { (void)document; }
    virtual void DestroyFrames(CTovDocument* document) { (void)document; }
    // Hides and disables, or shows and enables, the frames of a table.
    virtual void HideFrames(CTovDocument* document, bool hide) { (void)document, (void)hide; }
    // Brings an open table's frame forward.
    virtual void ActivateFrames(CTovDocument* document) { (void)document; }
    // The design document's frame comes forward when a hidden table's frame is the active one.
    virtual void BringToFront(CTovDocument* design) { (void)design; }
    virtual void RefreshWindowMenu() {}
    virtual void SetWaitCursor(bool on) { (void)on; }
    // The program's directory and the directory it was started in.
    virtual std::string GetProgramDirectory() = 0;
    virtual std::string GetStartDirectory() = 0;
    // The title of the application (string 0xE000, the program's name).
    virtual std::string GetApplicationTitle() { return {}; }
};

// A design document that knows whether its profiles are all in the open tables. A document
// without this layer holds no profiles to verify.
class KsProfileCheckingDocument {
public:
    virtual ~KsProfileCheckingDocument() = default;
    virtual bool CheckUsedProfiles() = 0;
};

class CKsProLibAppCore {
public:
    enum Command : int {
        cmdNewTable = 26200,
        cmdOpenTable = 26201,
        cmdOpenText = 26203,
        cmdShowTables = 26208,
        cmdNewBuiltUpProfile = 26216,
        cmdRecentBuiltUpFirst = 26217,
        cmdRecentBuiltUpLast = 26220,
        cmdOpenBuiltUpTable = 26221,
    };
    static constexpr KsViewMsg hintTableOpened = static_cast<KsViewMsg>(32870);
    static constexpr KsViewMsg hintTableClosed = static_cast<KsViewMsg>(32869);
    static constexpr int idDefaultTable = 22006;    // "\stalprofiler.spr"
    static constexpr int idBuiltUpTable = 22013;    // "Oppsve1.spr"
    static constexpr int idNoTableQuestion = 22137;
    static constexpr int idNoTable = 22138;
    static constexpr int idMissingQuestion = 22139;
    static constexpr int idStillMissing = 22140;

    // The flags word of the application (4 in the programs; 2 without 1 is profile-system mode).
    CKsProLibAppCore(KsProLibHost& host, unsigned applicationFlags);
    ~CKsProLibAppCore();
    // The application of the running program, or null.
    static CKsProLibAppCore* Current();

    KsProLibHost& GetHost() { return m_Host; }
    CKsProfilMDTemplate& GetProfileTemplate() { return *m_pTemplate; }

    // Names, extensions and filters of profile tables.
    std::string GetDocTypeName() const;
    std::string GetTableTypeName() const;
    std::string GetFileExtension() const { return ".spr"; }
    std::string GetTextFileExtension() const { return ".sd"; }
    std::string GetFileFilter() const;
    std::string GetTextFileFilter() const;
    std::string GetRegFileTypeId() const { return "KlaroModulSPR"; }
    std::string GetRegFileTypeName() const;

    // User settings: the two recent lists.
    void LoadUserSettings(CKsIniFile& settings);
    void SaveUserSettings(CKsIniFile& settings);
    CKsProfileRecentList& GetProfileRecentList() { return m_ProfileRecent; }
    CKsProfileRecentList& GetBuiltUpRecentList() { return m_BuiltUpRecent; }
    void AddToProfileRecentList(const std::string& path, bool builtUp);

    // Profile-table documents.
    bool IsProfileFlagSet() const { return m_bProfileFlag; }
    bool IsOpeningFile() const { return m_bOpeningFile; }
    bool IsProfilePath(const std::string& path) const;
    // Opens the path as a profile table (the profile flag set around it); null when it fails.
    CKsStalProfilDoc* OpenProfileDocument(const std::string& path);
    // A file of this system only (unless in text mode), read through the profile template; an
    // open table of that file is brought forward instead of being opened twice.
    CKsStalProfilDoc* OpenWithProfileTemplate(const std::string& path);
    std::vector<CKsStalProfilDoc*> GetProfileDocuments() const;
    bool IsProfileTableOpen(const std::string& path) const;
    // Chooses a text file to read into the open table ("&Les inn ASCII i denne...").
    std::string PromptForTextFile();

    // Announcements to the design documents' views and the other tables' (32870, 32869).
    void OnProfileTableOpened(CTovDocument* table);
    void OnProfileTableClosed(CTovDocument* table);

    // Start-up and verification.
    bool OpenDefaultProfileTable();
    bool VerifyDocumentProfiles(CTovDocument* design);
    // A new profile in the open built-up table, else in the one opened or made for it; null when
    // the user cancels, and a table opened for it is closed again.
    CProLibProfil* NewBuiltUpProfile();
    // Opens the last ordinary table of the recent list, as the start-up does.
    CKsStalProfilDoc* OpenLastProfileTable();

    // The hide-tables flag: the frames of every table hidden (1) or shown (0).
    void HideProfileTables(bool hide);
    bool AreTablesHidden() const { return m_bHideTables; }
    void OpenLastBuiltUpTable();
    bool CanOpenLastBuiltUpTable() const;

    // The "Profil" menu's commands and their states.
    bool OnCommand(int command);
    bool IsCommandEnabled(int command) const;
    bool IsCommandChecked(int command) const;
    // The text of the recent built-up entry of a menu item (26217 + index), empty when none.
    std::string RecentBuiltUpMenuText(int index) const;

    // At exit: the open tables recorded in the recent lists and closed.
    void CloseAllProfileDocuments(bool endingSession);

private:
    CKsStalProfilDoc* OpenWithPrompt(bool textMode);
    std::string DefaultTablePath() const;
    std::string BuiltUpCandidate() const;

    KsProLibHost& m_Host;
    unsigned m_nFlags;
    CKsProfileRecentList m_ProfileRecent;
    CKsProfileRecentList m_BuiltUpRecent;
    std::unique_ptr<CKsProfilMDTemplate> m_pTemplate;
    bool m_bProfileFlag = false;
    bool m_bOpeningFile = false;
    bool m_bVerifyGuard = false;
    bool m_bHideTables = false;
};
