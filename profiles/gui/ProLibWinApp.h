#pragma once

// The profile-library and steel application layers on Qt: every program hosts profile tables
// (".spr", module 71) beside its design documents. Each layer is a template over the application
// it stands on: the family's product-line application (the cross-section program's chain) or the
// beam application (TStalWinApp<TProLibWinApp<CBeamFamilyApp>>, beam/gui/VertraApp.h).

#include "KsMDIFrameWnd.h"
#include "KsProgramMain.h"
#include "KsStringTable.h"
#include "KsWinApp.h"
#include "ProLibApp.h"
#include "ProfileTableDocument.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QMenu;

// The windows' side of the policies, for any application of the family.
namespace KsProLibGui {
// The file-open dialog ("Åpne", existing files only) with the filter; empty when cancelled.
std::string AskOpenFile(QWidget* parent, const std::string& filter);
// The frames of a document hidden and disabled, or shown and enabled.
void HideFrames(CTovWinApp& app, CTovDocument* document, bool hide);
void ActivateFrames(CTovWinApp& app, CTovDocument* document);
// When the active frame is a hidden one, the design document's first visible frame comes forward.
void BringToFront(CTovWinApp& app, CTovDocument* design);
// Frees the frames of a document that is closed without them (they do not ask again).
void DestroyFrames(CTovWinApp& app, CTovDocument* document);
// The "Profil" menu with the application's and the active profile table's commands, their
// states brought up to date as it is about to show.
QMenu* AddProfileMenu(CKsMDIFrameWnd* frame, CTovWinApp& app, CKsProLibAppCore& core);
// Brings the states of the "Profil" menu up to date (null: nothing).
void UpdateProfileMenu(QMenu* menu);
// Dialog 312 "Velg tabelltype": the chosen radio button, -1 when cancelled.
int ChooseTableType(QWidget* parent);
// The 20 clipboard formats of tables and profiles, registered in their order.
std::array<int, 20> RegisterClipboardFormats();
// The three-pane window of a profile table around its tree; false without a main window.
bool CreateTableFrame(CTovWinApp& app, CKsStalProfilDoc* table, CKsProLibAppCore& core);
// Set while the program closes every document at exit: table windows close without asking.
void SetExiting(bool on);
}

template <class Base>
class TProLibWinApp : public Base, public KsProLibHost {
public:
    template <class... Args>
    explicit TProLibWinApp(Args&&... args) : Base(std::forward<Args>(args)...), m_Core(*this, this->GetFlags())
    {
        this->AddMainFrameHook(
            [this](CKsMDIFrameWnd* frame) { m_pProfileMenu = KsProLibGui::AddProfileMenu(frame, *this, m_Core); });
    }
    ~TProLibWinApp() override
    {
        // The frames go before the tables they show.
        this->m_pMainFrame.reset();
    }

    CKsProLibAppCore& GetProfileApp() { return m_Core; }

    // Opening: a profile table through the profile template (by the profile flag or its
    // extension), a design document through the program's template and then verified.
    CTovDocument* OpenDocumentFile(std::string path) override
    {
        if (m_Core.IsProfileFlagSet() || m_Core.IsProfilePath(path)) {
            CKsStalProfilDoc* table = m_Core.OpenWithProfileTemplate(path);
            m_Core.OnProfileTableOpened(table);
            return table;
        }
        CTovDocument* document = Base::OpenDocumentFile(std::move(path));
        // The start file is checked with the others once start-up has made sure of a table.
        if (document && !m_bStarting)
            m_Core.VerifyDocumentProfiles(document);
        return document;
    }
    bool CloseDocument(CTovDocument* document, const std::function<void()>& agreed = {}) override
    {
        auto* table = dynamic_cast<CKsStalProfilDoc*>(document);
        if (!table)
            return Base::CloseDocument(document, agreed);
        if (!table->SaveModified())
            return false;
        if (agreed)
            agreed();
        m_Core.GetProfileTemplate().CloseDocument(table, false);
        return true;
    }
    // At exit the open tables go into the recent lists before their frames close them one by one.
    bool CloseAllDocuments() override
    {
        m_Core.GetProfileTemplate().RecordOpenTables();
        KsProLibGui::SetExiting(true);
        const bool closed = Base::CloseAllDocuments();
        KsProLibGui::SetExiting(false);
        return closed;
    }
    bool LoadUserSettings() override
    {
        if (!Base::LoadUserSettings())
            return false;
        m_Core.LoadUserSettings(this->GetUserFile());
        return true;
    }
    void SaveUserSettings() override
    {
        m_Core.SaveUserSettings(this->GetUserFile());
        Base::SaveUserSettings();
    }
    bool AcceptsModule(int moduleId, int fileVersion) override
    {
        return moduleId == CKsStalProfilDoc::moduleId || Base::AcceptsModule(moduleId, fileVersion);
    }
    // The last ordinary table comes back before the start file opens; then a table is made sure
    // of and the open design documents are checked against it.
    void BeforeStartFile() override
    {
        Base::BeforeStartFile();
        m_Core.OnProfileTableOpened(m_Core.OpenLastProfileTable());
    }
    bool Startup(const std::vector<std::string>& commandLine) override
    {
        m_bStarting = true;
        const bool started = Base::Startup(commandLine);
        m_bStarting = false;
        if (!started)
            return false;
        if (m_Core.OpenDefaultProfileTable())
            m_Core.VerifyDocumentProfiles(nullptr);
        m_Core.HideProfileTables(m_Core.AreTablesHidden());
        return true;
    }

    // KsProLibHost.
    std::vector<CTovDocument*> GetDesignDocuments() override
    {
        std::vector<CTovDocument*> designs;
        if (CKsMultiDocTemplate* main = this->GetFirstTemplate())
            for (const auto& document : main->GetDocuments())
                designs.push_back(document.get());
        return designs;
    }
    std::string PromptForOpenFile(const std::string& filter) override
    {
        return KsProLibGui::AskOpenFile(this->GetMainFrame(), filter);
    }
    bool IsReadableDocument(const std::string& path) override { return ::IsReadableDocument(path); }
    void CreateFrame(CTovDocument* document) override
    {
        if (auto* table = dynamic_cast<CKsStalProfilDoc*>(document)) {
            table->chooseTableType = [this] { return KsProLibGui::ChooseTableType(this->GetMainFrame()); };
            table->promptForTextFile = [this] { return m_Core.PromptForTextFile(); };
            if (KsProLibGui::CreateTableFrame(*this, table, m_Core))
                return;
        }
        this->CreateDocumentFrame(document);
    }
    void DestroyFrames(CTovDocument* document) override { KsProLibGui::DestroyFrames(*this, document); }
    void HideFrames(CTovDocument* document, bool hide) override { KsProLibGui::HideFrames(*this, document, hide); }
    void ActivateFrames(CTovDocument* document) override { KsProLibGui::ActivateFrames(*this, document); }
    void BringToFront(CTovDocument* design) override { KsProLibGui::BringToFront(*this, design); }
    // The menus follow the tables: the frame's commands and the "Profil" menu's states.
    void RefreshWindowMenu() override
    {
        if (CKsMDIFrameWnd* frame = this->GetMainFrame())
            frame->UpdateCommands();
        KsProLibGui::UpdateProfileMenu(m_pProfileMenu);
    }
    std::string GetProgramDirectory() override { return this->GetModuleDirectory(); }
    std::string GetStartDirectory() override { return Base::GetStartDirectory(); }
    std::string GetApplicationTitle() override { return KsStringTable::Load(57344); }

protected:
    CKsProLibAppCore m_Core;
    QMenu* m_pProfileMenu = nullptr;
    bool m_bStarting = false;
};

// The steel layer: the 20 clipboard formats of tables and profiles and the 29 colours of the two
// beam programs (the cross-section program fills its own, shorter table).
template <class ProLib>
class TStalWinApp : public ProLib {
public:
    static constexpr int colorCount = 29;

    template <class... Args>
    explicit TStalWinApp(Args&&... args) : ProLib(std::forward<Args>(args)...)
    {
        m_ClipboardFormats = KsProLibGui::RegisterClipboardFormats();
        this->m_nColorCount = colorCount;
    }
    unsigned GetDefaultColor(int n) const override { return GetColor(n); }
    // The application's default colour n. On the beam layer this takes the place of the beam's
    // table, whose 26 entries the steel table repeats before its own three.
    virtual unsigned GetColor(int n) const { return DefaultColor(n); }
    // Entry n of the default colour table; 0 beyond it.
    static unsigned DefaultColor(int n)
    {
        static constexpr unsigned char table[colorCount][3] = {
            {192, 192, 192}, {192, 192, 192}, {0, 0, 0},       {0, 0, 0},       {128, 128, 128}, {128, 128, 128},
            {255, 0, 0},     {0, 0, 0},       {0, 0, 0},       {128, 128, 128}, {192, 192, 192}, {128, 0, 128},
            {128, 0, 128},   {128, 0, 128},   {128, 0, 128},   {128, 64, 0},    {128, 64, 0},    {0, 0, 255},
            {255, 0, 0},     {255, 128, 128}, {255, 0, 0},     {0, 0, 255},     {128, 64, 0},    {255, 0, 0},
            {255, 255, 128}, {255, 255, 128}, {255, 128, 0},   {192, 192, 192}, {0, 0, 0},
        };
        return n >= 0 && n < colorCount ? CKsWinApp::Rgb(table[n][0], table[n][1], table[n][2]) : 0;
    }
    const std::array<int, 20>& GetClipboardFormats() const { return m_ClipboardFormats; }

private:
    std::array<int, 20> m_ClipboardFormats{};
};

// The programs' applications on the family's application (the chain of the cross-section
// program); the beam programs put TStalWinApp<TProLibWinApp<CBjelkeApp>> on their beam layer.
using CKsProLibWinApp = TProLibWinApp<CKsFamilyApp>;
using CKsStalWinApp = TStalWinApp<CKsProLibWinApp>;
