#pragma once

#include "KsDrawViewData.h"
#include "KsIniFile.h"

#include <QObject>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CKsMDIChildWnd;
class CKsMDIFrameWnd;
class CKsMultiDocTemplate;
class CTovDocument;
class KsQtCalcHost;
class KsQtMessageSink;
class QSplashScreen;
class QWidget;
class QString;

// The file dialogs of File Open and Save As, with the program's own titles and labels (the rest of
// the dialog comes from the program's translation of Qt's texts). Empty when the user cancelled.
// A name without a folder is suggested in the start folder.
QString KsAskFileName(QWidget* parent, bool save, const QString& suggested, const QString& filter);
// The folder the file dialogs start in: the last one the user chose a file in (a document opened
// or saved, a report printed to a file), else the user's documents folder.
QString KsStartFolder();
void KsRememberFolderOf(const QString& file);

// The application base of the three programs: the program's identity, directories and user
// id, the user settings the framework uses, the recent-file list of four entries, the
// document strings, the colours, the start-up and the exit. Owns the main frame and the
// document templates (which own the open documents).
class CKsWinApp : public QObject {
    Q_OBJECT
public:
    // Edition flags.
    enum : unsigned { systemEdition = 0x2, fieldPrompts = 0x4 };
    static constexpr int recentFileCount = 4;

    CKsWinApp(int moduleId, int standard, unsigned flags);
    ~CKsWinApp() override;
    // The application of the running program (the last one made).
    static CKsWinApp* Instance();

    virtual bool InitInstance();
    virtual int ExitInstance();
    virtual bool LoadUserSettings();
    // A reader of user settings that a layer above the framework keeps (the printer file's
    // intermediate-file setting); every reader runs when the user settings are read at start-up.
    void AddUserSettingsReader(std::function<void(CAppUserFile&)> reader) { m_userSettingsReaders.push_back(std::move(reader)); }
    // A layer above the framework adds its commands to the main frame (printing) when it is made.
    void AddMainFrameHook(std::function<void(CKsMDIFrameWnd*)> hook) { m_mainFrameHooks.push_back(std::move(hook)); }
    virtual void SaveUserSettings();
    virtual bool StartupCheck() { return true; }
    virtual void OnExitHook() {}
    virtual bool AcceptsModule(int moduleId, int fileVersion);
    virtual void ShowCredits() {}
    virtual CTovDocument* GetActiveDocument();
    virtual void AdjustChildFrameShow(CKsMDIChildWnd*, int& showCommand) { (void)showCommand; }
    virtual std::string GetDocumentName() const;
    virtual std::string GetFilterName(bool ownModule) const;
    virtual std::string GetFileNewName() const;
    virtual std::string GetFileExtension(bool ownModule) const;
    virtual std::string GetRegFileTypeId() const;
    virtual std::string GetRegFileTypeName() const;
    virtual unsigned GetBackgroundColor() const { return 0xFFFFFF; }
    virtual unsigned GetGridColor() const { return 0x000000; }
    virtual unsigned GetHighlightColor() const { return Rgb(255, 127, 255); }
    virtual unsigned GetMarkColor() const { return Rgb(255, 0, 0); }
    virtual unsigned GetControlColor1() const { return Rgb(255, 255, 147); }
    virtual unsigned GetControlColor2() const { return Rgb(255, 255, 147); }
    // A splash screen is shown for 2500 ms when this is not 0.
    virtual int GetSplashBitmapId() const { return 0; }
    // The program's name in the registry key and on the splash screen.
    virtual std::string GetProgramName() const { return "Program"; }

    // The whole start-up in its fixed order; the file named on the command line (all of it) is
    // opened, else the most recent one. False when start-up failed.
    virtual bool Startup(const std::vector<std::string>& commandLine);
    bool InitPaths();
    void SetStatusText(int stringId, bool immediate);
    void SetStatusText(const std::string& text, bool immediate);
    void AddToRecentFileList(const std::string& path);
    const std::array<std::string, recentFileCount>& GetRecentFiles() const { return m_RecentFiles; }
    // The texts of the recent-file menu items: "&1 path" (a file of the current directory by
    // its name alone); empty when the list is empty.
    std::vector<std::string> RecentFileMenuTexts() const;
    void ShowFatalMessage(bool allowCancel);
    // The state kept for a kind of draw view while the program runs; null when none was kept.
    const CKsDrawViewData* GetDrawViewData(int viewKind) const;
    void SetDrawViewData(int viewKind, std::unique_ptr<CKsDrawViewData> data);
    // The id of the first document template registered with these frame and view classes (the
    // kind of a draw view); 0 when there is none.
    virtual int FindDocTemplateId(const std::string& frameClass, const std::string& viewClass) const;

    int GetModuleId() const { return m_nModuleId; }
    int GetStandard() const { return m_nStandard; }
    unsigned GetFlags() const { return m_nFlags; }
    int GetProgramVersion() const { return m_nProgramVersion; }
    void SetProgramVersion(int version);
    int GetCalcDialogOption() const { return m_nCalcDialog; }
    int GetDataGroupFormat() const { return m_nDataGroupFormat; }
    int GetDrawViewFormat() const { return m_nDrawViewFormat; }
    const std::string& GetStartDirectory() const { return m_strStartDirectory; }
    const std::string& GetModuleDirectory() const { return m_strModuleDirectory; }
    const std::string& GetInstallDirectory() const { return m_strInstallDirectory; }
    const std::string& GetUserId() const { return m_strUserId; }
    std::string GetHelpFile() const;
    std::string GetFamilyHelpFile() const { return m_strInstallDirectory + "KLARO.HLP"; }
    CKsMDIFrameWnd* GetMainFrame() const { return m_pMainFrame.get(); }
    CAppUserFile& GetUserFile() { return m_UserFile; }
    int GetLanguageCode() const;
    std::string GetLanguageText() const;
    std::string GetStandardText() const;

    static unsigned Rgb(int r, int g, int b) { return unsigned(r) | unsigned(g) << 8 | unsigned(b) << 16; }

protected:
    int m_nModuleId;
    int m_nStandard;
    unsigned m_nFlags;
    int m_n3DLook = 0;
    int m_nOpenLastFile = 0;
    int m_nProgramVersion = 0;
    int m_nCalcDialog = 0;
    int m_nDataGroupFormat = 0;
    int m_nDrawViewFormat = 0;   // registered, never used
    std::string m_strFatalMessage;
    std::string m_strStartDirectory;
    std::string m_strModuleDirectory;
    std::string m_strInstallDirectory;
    std::string m_strUserId;
    std::array<std::string, recentFileCount> m_RecentFiles;
    CAppUserFile m_UserFile;
    std::vector<std::function<void(CAppUserFile&)>> m_userSettingsReaders;
    std::vector<std::function<void(CKsMDIFrameWnd*)>> m_mainFrameHooks;
    std::unique_ptr<CKsMDIFrameWnd> m_pMainFrame;
    std::unique_ptr<KsQtMessageSink> m_pMessageSink;
    std::unique_ptr<KsQtCalcHost> m_pCalcHost;
    std::map<int, std::unique_ptr<CKsDrawViewData>> m_drawViewData;
};

// The product-line application: the colour table, the document templates, opening documents
// after their header was checked, the document commands, and idle-time freeing of records.
class CTovWinApp : public CKsWinApp {
    Q_OBJECT
public:
    CTovWinApp(int moduleId, int standard, unsigned flags);
    ~CTovWinApp() override;

    bool InitInstance() override;
    int ExitInstance() override;
    bool Startup(const std::vector<std::string>& commandLine) override;

    virtual bool CanOpenRecentFile() { return true; }
    virtual void UpdateWindowTitle();
    virtual unsigned GetTableColor(int) const { return m_Colors.empty() ? 0 : m_Colors.front(); }
    virtual unsigned GetDefaultColor(int) const { return 0; }
    // Makes the main frame; program layers make their own.
    virtual std::unique_ptr<CKsMDIFrameWnd> CreateMainFrame();
    // The frame and view of a document that has been opened or made.
    virtual void CreateDocumentFrame(CTovDocument* document);
    // The frames that show the document.
    std::vector<CKsMDIChildWnd*> FramesOf(CTovDocument* document) const;
    // The frames of the document show its title (and path) anew, as after Save As.
    virtual void UpdateDocumentFrames(CTovDocument* document);
    // The document's shown frames, draw frames aside, titled "name:1", "name:2", ... in the order
    // they were made; a single one is titled with the name alone.
    void UpdateFrameCounts(CTovDocument* document);
    // The document templates; the first one opens the documents.
    void AddDocTemplate(std::unique_ptr<CKsMultiDocTemplate> docTemplate);
    CKsMultiDocTemplate* GetFirstTemplate() const;

    // Opens a document after its header was checked; null when it could not be opened. A file
    // that is open already is not opened again: its window is activated. Every way of opening a
    // file (File Open, recent files, command line, drop) comes here, so a layer that opens some
    // files through a template of its own routes them here.
    virtual CTovDocument* OpenDocumentFile(std::string path);
    // The program's documents registered with the desktop for the user (a desktop entry that
    // opens a document given on the command line, and the MIME type of the extension).
    void RegisterDocumentType();
    void LoadColors();
    void SaveColors();
    // The drawing colours: count entries named by the consecutive strings from the first name's
    // id. The program layer sets the count and the names before start-up.
    void SetColorTable(int count, int firstNameId)
    {
        m_nColorCount = count;
        m_nFirstColorName = firstNameId;
    }
    int GetColorCount() const { return m_nColorCount; }
    int GetFirstColorNameId() const { return m_nFirstColorName; }
    const std::vector<unsigned>& GetColors() const { return m_Colors; }
    void SetColors(std::vector<unsigned> colours) { m_Colors = std::move(colours); }
    // 26074: the colours dialog; after it closes, whether by OK or not, every view of the
    // documents of the first template hears that the colour table changed.
    void OnColours();
    int FindDocTemplateId(const std::string& frameClass, const std::string& viewClass) const override;
    // Idle time: the records whose deletion was deferred are deleted.
    void OnIdle();
    bool IsOpening() const { return m_bOpening; }

    // Commands.
    void OnFileNew();
    // "Send med e-post": the document, saved first when it has changes or no file yet, is handed
    // to the desktop's mail program as an attachment; nothing is sent when the save is cancelled.
    void OnFileSendMail(CTovDocument* document);
    void OnFileOpen();
    void OnFileRecent(int index);
    bool OnFileSave(CTovDocument* document);
    bool OnFileSaveAs(CTovDocument* document);
    void OnFileClose(CTovDocument* document);
    void OnCompanyData();
    void OnDocumentInfo(CTovDocument* document);
    void OnAbout();
    // Closes a document when its frame closes: false when the user kept it open. agreed runs once
    // the user has let it go and before it closes (a frame gives up the windows on it there).
    virtual bool CloseDocument(CTovDocument* document, const std::function<void()>& agreed = {});
    virtual bool CloseAllDocuments();
    // Start-up, once the main frame stands and before the file of the command line (or the most
    // recent one) is opened: a layer opens what that file's opening needs. Base: nothing.
    virtual void BeforeStartFile() {}

protected:
    int m_nColorCount = 0;
    int m_nFirstColorName = 0;
    std::vector<unsigned> m_Colors;
    bool m_bOpening = false;
    std::vector<std::unique_ptr<CKsMultiDocTemplate>> m_Templates;
    // Closed by a timer after start-up, freed with the application even when it ends sooner.
    std::unique_ptr<QSplashScreen> m_pSplash;
};

// The document template: makes documents of one kind and opens files into them. Owns the
// documents it made.
class CKsMultiDocTemplate {
public:
    using DocumentFactory = std::function<std::unique_ptr<CTovDocument>()>;
    // id: the template's resource id; the frame and view classes its documents are shown in.
    CKsMultiDocTemplate(CTovWinApp* app, DocumentFactory makeDocument, int id = 0, std::string frameClass = {},
                        std::string viewClass = {});
    int GetId() const { return m_nId; }
    const std::string& GetFrameClass() const { return m_strFrameClass; }
    const std::string& GetViewClass() const { return m_strViewClass; }

    // With a path: reads the file into a new document (null when that fails); without: a new
    // untitled document ("ksdok1", "ksdok2", ...).
    CTovDocument* OpenDocumentFile(const char* path, bool visible);
    void CloseDocument(CTovDocument* document);
    const std::vector<std::unique_ptr<CTovDocument>>& GetDocuments() const { return m_Documents; }

private:
    CTovWinApp* m_pApp;
    DocumentFactory m_MakeDocument;
    int m_nId;
    std::string m_strFrameClass;
    std::string m_strViewClass;
    int m_nUntitledCount = 0;
    std::vector<std::unique_ptr<CTovDocument>> m_Documents;
};

// The extension of a module's documents: ".ks" and a character from the module id.
std::string ModuleExtensionChar(int moduleId);
