/*
 * Carries a document program from start-up to exit: it reads the user's settings, builds the main
 * window, and opens, saves, mails and closes documents. The base class keeps settings, directories
 * and the recent list, while CTovWinApp adds templates, frames and the file commands. An open
 * request goes through CTovWinApp::OpenDocumentFile to the first template, which makes the
 * document, puts it on the recent list and asks the application for a frame. Templates own the
 * documents and frames only show them, so frames must be destroyed first. Startup must run before
 * the file commands, since it sets up the templates and the main window.
 */
#include "KsWinApp.h"

#include "AboutDialog.h"
#include "DocumentInfoDialog.h"
#include "EndreGrenserDialog.h"
#include "FirmaDataDialog.h"
#include "GrafikkFargerDialog.h"
#include "KjoringRecord.h"
#include "KsCalcGuard.h"
#include "KsClipboard.h"
#include "KsDesktopClipboard.h"
#include "KsDesktopRegistration.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsMDIFrameWnd.h"
#include "KsQtMessageSink.h"
#include "KsQtTranslation.h"
#include "KsRecord.h"
#include "KsSettingsFiles.h"
#include "KsStringTable.h"
#include "KsUserInterface.h"
#include "KsText.h"
#include "KsViewInterfaces.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QSplashScreen>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace {
// The latest application object constructed; a destructor clears it only while it still points to
// the object being destroyed.
CKsWinApp* g_pApp = nullptr;
constexpr int idFatal = 61706;
constexpr int idNoStartDirectory = 27104;
constexpr int idNoModuleDirectory = 27105;
constexpr int idNoMailProgram = 27106;
constexpr int idIdlePrompt = 57345;  // "Trykk F1 for hjelp"

// The same file, however the path was written.
bool SameFile(const std::string& a, const std::string& b)
{
    // An untitled document has an empty path and must match nothing, not even another empty path.
    if (a.empty() || b.empty())
        return false;
    // On the path's own bytes: a name that is not UTF-8 must not meet another through the
    // replacement characters of a decoded string.
    namespace fs = std::filesystem;
    std::error_code error;
    // Compares the files themselves, so a symbolic or hard link matches its target. It needs the
    // files on disk; when it finds no match or fails, the written paths are compared below.
    if (fs::equivalent(fs::path(a), fs::path(b), error))
        return true;
    // Works without touching the files: /a/b/../c.ks1 and /a/c.ks1 both become /a/c.ks1. Links are
    // not followed here.
    const fs::path first = fs::absolute(fs::path(a), error).lexically_normal();
    const fs::path second = fs::absolute(fs::path(b), error).lexically_normal();
    return first == second;
}

// Three lines for the plain label view: title, path and module name. UpdateDocumentFrames builds
// the text again when the title or path has changed.
QString DocumentViewText(CTovDocument* document)
{
    std::string module;
    document->GetModuleName(module);
    return QString::fromStdString(document->GetTitle() + "\n" + document->GetPathName() + "\n" + module);
}
}

// The file dialogs of File Open and Save As, in Norwegian like the rest of the program (Qt ships
// no Norwegian bokmål for its own dialogs). Empty when the user cancelled.
namespace {
// One folder shared by Open and Save As, kept for the life of the process. Being a local static,
// it is built at the first call and does not depend on the order in which globals are set up.
QString& LastFolder()
{
    static QString folder;
    return folder;
}
}

// Tries the last folder used, then the documents folder, then the home folder. The first two are
// checked on disk each time, because a folder may have been removed or unmounted since it was
// remembered.
QString KsStartFolder()
{
    if (!LastFolder().isEmpty() && QFileInfo(LastFolder()).isDir())
        return LastFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void KsRememberFolderOf(const QString& file)
{
    // An empty name leaves the remembered folder as it was. The file name is cut off:
    // /home/u/jobs/a.ks1 leaves /home/u/jobs.
    if (!file.isEmpty())
        LastFolder() = QFileInfo(file).absolutePath();
}

// A bare name such as an untitled document's title is placed in the start folder, while an
// absolute path is kept so that the dialog opens beside the existing file. The chosen folder is
// remembered only when the user accepts.
QString KsAskFileName(QWidget* parent, bool save, const QString& suggested, const QString& filter)
{
    // Not the program's working directory: the user's own folders.
    const QString start = suggested.isEmpty() || QFileInfo(suggested).isRelative()
                              ? QDir(KsStartFolder()).filePath(suggested)
                              : suggested;
    QFileDialog dialog(parent, save ? QStringLiteral("Lagre som") : QStringLiteral("Åpne"), start, filter);
    dialog.setObjectName(QStringLiteral("fileDialog"));
    // Qt's own dialog shows the label texts set below; a desktop's native dialog may ignore them.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving may name a file that does not exist yet; opening must pick one that does.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Søk i:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Filnavn:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Filtype:"));
    dialog.setLabelText(QFileDialog::Accept, save ? QStringLiteral("&Lagre") : QStringLiteral("&Åpne"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Avbryt"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    KsRememberFolderOf(dialog.selectedFiles().front());
    return dialog.selectedFiles().front();
}

// The last character of the extension is the module number as one base-36 digit: 3 gives .ks3, 10
// gives .ksa and 35 gives .ksz. Numbers outside 0 to 35 give plain .ks.
std::string ModuleExtensionChar(int moduleId)
{
    if (moduleId >= 0 && moduleId <= 9)
        return ".ks" + std::to_string(moduleId);
    if (moduleId >= 10 && moduleId <= 35)
        return std::string(".ks") + static_cast<char>('a' + (moduleId - 10));
    return ".ks";
}

// Application base -----------------------------------------------------------------------------

CKsWinApp::CKsWinApp(int moduleId, int standard, unsigned flags)
    : m_nModuleId(moduleId), m_nStandard(standard), m_nFlags(flags),
      m_pMessageSink(std::make_unique<KsQtMessageSink>()), m_pCalcHost(std::make_unique<KsQtCalcHost>(nullptr))
{
    g_pApp = this;
    // A posted message is delivered once the event loop has finished what it is doing.
    KsSetPostWakeup([] {
        // The queued call returns to the poster before any message is delivered. It needs a living
        // application object and an event loop that runs.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [] { KsDeliverPostedMessages(); }, Qt::QueuedConnection);
    });
}

CKsWinApp::~CKsWinApp()
{
    // The global hooks are taken back before the members they point to are destroyed. The message
    // sink is removed only if it is this object's own, so one installed by somebody else stays in
    // place.
    KsSetPostWakeup(nullptr);
    if (KsGetMessageSink() == m_pMessageSink.get())
        KsSetMessageSink(nullptr);
    KsSetCalcHost(nullptr);
    // Already empty when a CTovWinApp is destroyed, since the derived destructor has run by then.
    m_pMainFrame.reset();
    if (g_pApp == this)
        g_pApp = nullptr;
}

CKsWinApp* CKsWinApp::Instance()
{
    return g_pApp;
}

// Null when nothing is stored for the view kind. The map keeps ownership, so the pointer is good
// only until SetDrawViewData replaces or erases that entry.
const CKsDrawViewData* CKsWinApp::GetDrawViewData(int viewKind) const
{
    auto it = m_drawViewData.find(viewKind);
    return it == m_drawViewData.end() ? nullptr : it->second.get();
}

// Null data erases the entry instead of storing a null, so an entry in the map has data behind it.
void CKsWinApp::SetDrawViewData(int viewKind, std::unique_ptr<CKsDrawViewData> data)
{
    if (data)
        m_drawViewData[viewKind] = std::move(data);
    else
        m_drawViewData.erase(viewKind);
}

// The base class has no templates, so it answers 0, the same answer CTovWinApp gives when no
// template matches.
int CKsWinApp::FindDocTemplateId(const std::string&, const std::string&) const
{
    return 0;
}

void CKsWinApp::SetProgramVersion(int version)
{
    m_nProgramVersion = version;
    KsProgramInfo::Running().version = version;
}

// The code and the readable text share one string, on separate lines. A first line that does not
// begin with a number gives 0.
int CKsWinApp::GetLanguageCode() const
{
    return std::atoi(KsFirstLine(KsStringTable::Load(27012)).c_str());
}

std::string CKsWinApp::GetLanguageText() const { return KsSecondLine(KsStringTable::Load(27012)); }
std::string CKsWinApp::GetStandardText() const { return KsSecondLine(KsStringTable::Load(27013)); }

// Returns false when the program cannot go on: the string table gives no fatal text, the start or
// program directory cannot be found, or the settings or start-up check fail. Startup then stops
// before it makes a main window.
bool CKsWinApp::InitInstance()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Gives the cursor back on every return below, the early ones included; otherwise the wait
    // cursor would stay for the rest of the run.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    // The limits dialog that a bound control or table opens to widen a field's limits.
    KsSetLimitsDialog([](CKsRecord* record, int fieldId) {
        // The parent is the window active at that moment, so the limits dialog lies above the
        // dialog whose control asked for it. True tells the caller that the user accepted.
        CEndreGrenserDialog dialog(QApplication::activeWindow(), record, fieldId);
        return dialog.exec() == QDialog::Accepted;
    });
    m_nDataGroupFormat = KsClipboard::RegisterFormat("CF_KS_DATAGROUP");
    m_nDrawViewFormat = KsClipboard::RegisterFormat("TOVW DrawView");
    m_strFatalMessage = KsStringTable::Load(idFatal);
    // Ends without a message, because the text that would be shown is the very thing that is
    // missing.
    if (m_strFatalMessage.empty())
        return false;
    std::error_code ec;
    // The error form does not throw; it reports, for instance, a start directory that has been
    // deleted.
    std::filesystem::path current = std::filesystem::current_path(ec);
    if (ec) {
        KsMessageBox(KsStringTable::Load(idNoStartDirectory), KsMb::ok | KsMb::iconError);
        return false;
    }
    m_strStartDirectory = current.string();
    std::string program = QCoreApplication::applicationFilePath().toStdString();
    auto slash = program.find_last_of('/');
    // A program lying directly in the root is turned away too, since its directory would come out
    // as an empty string: /tovw has its slash at 0, while /opt/klaro/tovw gives /opt/klaro.
    if (slash == std::string::npos || slash == 0) {
        KsMessageBox(KsStringTable::Load(idNoModuleDirectory), KsMb::ok | KsMb::iconError);
        return false;
    }
    m_strModuleDirectory = program.substr(0, slash);
    return LoadUserSettings() && StartupCheck();
}

// Settings are written first and the main window is destroyed next, so OnExitHook runs when there
// is no window left.
int CKsWinApp::ExitInstance()
{
    SaveUserSettings();
    m_pMainFrame.reset();
    OnExitHook();
    return 0;
}

bool CKsWinApp::LoadUserSettings()
{
    KsSettingsFiles::ReadOnce once;
    m_n3DLook = m_UserFile.Get3DLook();
    m_nOpenLastFile = m_UserFile.GetOpenLastFile();
    m_nCalcDialog = m_UserFile.GetCancelCalculation();
    // Entries whose file is gone are dropped and the rest move up.
    int next = 0;
    // Cleared first so that the slots after the last one kept stay empty: A, a missing file and C
    // become A, C and blanks. A file on a disk that is not mounted is dropped as well, and the
    // next SaveUserSettings writes the shorter list.
    m_RecentFiles.fill({});
    for (int i = 0; i < recentFileCount; ++i) {
        std::string path = m_UserFile.GetRecentFile(i);
        std::error_code error;
        if (!path.empty() && std::filesystem::is_regular_file(path, error))
            m_RecentFiles[next++] = path;
    }
    // Runs after the application's own settings are in place. A reader must be registered before
    // InitInstance to be called here.
    for (const auto& reader : m_userSettingsReaders)
        reader(m_UserFile);
    return true;
}

void CKsWinApp::SaveUserSettings()
{
    // Empty slots are written too, so that entries dropped from the list do not come back from the
    // settings file.
    for (int i = 0; i < recentFileCount; ++i)
        m_UserFile.WriteRecentFile(i, m_RecentFiles[i]);
}

// Goes by the module number alone and ignores the file version. Startup installs this method as
// the running program's module check.
bool CKsWinApp::AcceptsModule(int moduleId, int)
{
    return moduleId == m_nModuleId;
}

// Null before the main window exists and when no child frame is active; callers must expect both.
CTovDocument* CKsWinApp::GetActiveDocument()
{
    if (!m_pMainFrame)
        return nullptr;
    CKsMDIChildWnd* frame = m_pMainFrame->GetActiveChildFrame();
    return frame ? frame->GetDocument() : nullptr;
}

std::string CKsWinApp::GetDocumentName() const { return KsStringTable::Load(27018); }
std::string CKsWinApp::GetFileNewName() const { return KsStringTable::Load(27017); }

// Builds the form that Qt's file dialog reads, with the pattern in brackets. For module 3 it ends
// in (*.ks3), or in (*.ks?) when the files of other modules are to be listed as well.
std::string CKsWinApp::GetFilterName(bool ownModule) const
{
    return GetDocumentName() + " (*" + GetFileExtension(ownModule) + ")";
}

std::string CKsWinApp::GetFileExtension(bool ownModule) const
{
    return ownModule ? ModuleExtensionChar(m_nModuleId) : ".ks?";
}

std::string CKsWinApp::GetRegFileTypeId() const { return "KlaroModul" + std::to_string(m_nModuleId); }

std::string CKsWinApp::GetRegFileTypeName() const
{
    return KsStringTable::Load(57344) + " " + GetDocumentName();
}

// Needs m_strModuleDirectory, which InitInstance fills in. A program named TOVW in /opt/klaro
// gives /opt/klaro/tovw.hlp; the lower case matters where file names are case-sensitive.
std::string CKsWinApp::GetHelpFile() const
{
    return m_strModuleDirectory + "/" + QString::fromStdString(GetProgramName()).toLower().toStdString() + ".hlp";
}

bool CKsWinApp::InitPaths()
{
    KsSettingsFiles::ReadOnce once;
    CKlaroCfgFile cfg;
    CKlaroIniFile company;
    m_strInstallDirectory = KsResolveInstallDirectory(cfg);
    m_strUserId = KsResolveUserId(cfg, company);
    KsProgramInfo::Running().userId = m_strUserId;
    return true;
}

// Text set before the main window is made is dropped, not kept for later.
void CKsWinApp::SetStatusText(int stringId, bool immediate)
{
    if (m_pMainFrame)
        m_pMainFrame->ShowStatusMessage(stringId, immediate);
}

void CKsWinApp::SetStatusText(const std::string& text, bool immediate)
{
    if (m_pMainFrame)
        m_pMainFrame->ShowStatusText(text, immediate);
}

void CKsWinApp::AddToRecentFileList(const std::string& path)
{
    // The path's own bytes: a name that is not UTF-8 still opens from the list.
    std::error_code error;
    std::string full = std::filesystem::absolute(path, error).lexically_normal().string();
    // The path could not be made absolute, so it is kept as it was given.
    if (full.empty())
        full = path;
    auto it = std::find(m_RecentFiles.begin(), m_RecentFiles.end(), full);
    // Marks the slot to overwrite: the path's old place if it is listed, otherwise the last slot.
    // The entries before it move one step down and slot 0 is free. In a list A B C D, adding C
    // gives C A B D, and adding E gives E A B C.
    auto end = it == m_RecentFiles.end() ? m_RecentFiles.end() - 1 : it;
    std::move_backward(m_RecentFiles.begin(), end, end + 1);
    m_RecentFiles[0] = full;
}

std::vector<std::string> CKsWinApp::RecentFileMenuTexts() const
{
    std::vector<std::string> texts;
    // The list has no gaps, so an empty first slot means an empty list.
    if (m_RecentFiles[0].empty())
        return texts;
    const std::string current = QDir::currentPath().toStdString();
    for (int i = 0; i < recentFileCount; ++i) {
        const std::string& path = m_RecentFiles[i];
        if (path.empty())
            continue;
        QFileInfo info(QString::fromStdString(path));
        // A file in the current directory is shown by name alone, others with their full path.
        std::string shown = info.absolutePath().toStdString() == current ? info.fileName().toStdString() : path;
        // The number shown is the slot plus one, and the ampersand makes it the shortcut key. The
        // first text, &1, therefore belongs to index 0 in OnFileRecent.
        texts.push_back("&" + std::to_string(i + 1) + " " + shown);
    }
    return texts;
}

void CKsWinApp::ShowFatalMessage(bool allowCancel)
{
    int answer = KsMessageBox(m_strFatalMessage, (allowCancel ? KsMb::okCancel : KsMb::ok) | KsMb::iconError);
    // Ends the process at once: no destructors run and no settings are saved. Any other answer
    // returns to the caller.
    if (allowCancel && answer == KsMb::idCancel)
        std::_Exit(1);
}

// The base class ignores the command line; CTovWinApp opens the file named there.
bool CKsWinApp::Startup(const std::vector<std::string>&)
{
    return InitInstance();
}

// Product-line application ---------------------------------------------------------------------

CTovWinApp::CTovWinApp(int moduleId, int standard, unsigned flags) : CKsWinApp(moduleId, standard, flags) {}

CTovWinApp::~CTovWinApp()
{
    // The handler installed by Startup captures this object, so it is removed before anything else
    // is taken down.
    KsSetSaveAsHandler(nullptr);
    m_pSplash.reset();
    // Frames go before the documents they show.
    m_pMainFrame.reset();
    m_Templates.clear();
}

bool CTovWinApp::InitInstance()
{
    if (!CKsWinApp::InitInstance())
        return false;
    LoadColors();
    return true;
}

int CTovWinApp::ExitInstance()
{
    UpdateWindowTitle();
    return CKsWinApp::ExitInstance();
}

void CTovWinApp::UpdateWindowTitle()
{
    if (m_pMainFrame)
        m_pMainFrame->setWindowTitle(QString::fromStdString(KsStringTable::Load(57344)));
}

void CTovWinApp::LoadColors()
{
    // Fills the table once. A second call changes nothing, so colours edited during the run are
    // not replaced by those on file.
    if (m_nColorCount <= 0 || !m_Colors.empty())
        return;
    for (int i = 0; i < m_nColorCount; ++i)
        m_Colors.push_back(static_cast<unsigned>(m_UserFile.GetColor(i, static_cast<int>(GetDefaultColor(i)))));
}

void CTovWinApp::SaveColors()
{
    for (std::size_t i = 0; i < m_Colors.size(); ++i)
        m_UserFile.WriteColor(static_cast<int>(i), static_cast<int>(m_Colors[i]));
}

// Called each time the event dispatcher is about to wait, which also happens in the nested loop of
// an open dialog. Records queued for deletion live until then.
void CTovWinApp::OnIdle()
{
    // Never inside a calculation: a field store may be running in one of the queued records.
    if (!g_pCalcProgressWnd)
        g_DeletedRecords.DeleteAll();
}

std::unique_ptr<CKsMDIFrameWnd> CTovWinApp::CreateMainFrame()
{
    return std::make_unique<CKsMDIFrameWnd>(this);
}

// Shows the document in a plain label. A document without a root record gets no frame, though it
// stays in its template's list.
void CTovWinApp::CreateDocumentFrame(CTovDocument* document)
{
    if (!m_pMainFrame || !document->GetRootRecord())
        return;
    auto* view = new QLabel;
    // UpdateDocumentFrames recognises the label by this name; if the two differ, the text is no
    // longer refreshed.
    view->setObjectName("documentView");
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->setMargin(12);
    view->setText(DocumentViewText(document));
    m_pMainFrame->AddDocumentFrame(document, view);
}

// Subwindows of other kinds are skipped by the cast. The area lists its windows in order of
// creation, so the front element is the document's oldest frame, and UpdateFrameCounts numbers
// them in that order.
std::vector<CKsMDIChildWnd*> CTovWinApp::FramesOf(CTovDocument* document) const
{
    std::vector<CKsMDIChildWnd*> frames;
    if (!m_pMainFrame)
        return frames;
    for (QMdiSubWindow* window : m_pMainFrame->GetMdiArea()->subWindowList())
        if (auto* frame = dynamic_cast<CKsMDIChildWnd*>(window); frame && frame->GetDocument() == document)
            frames.push_back(frame);
    return frames;
}

// Gives all frames of the document the plain title first, draw frames included, and then lets
// UpdateFrameCounts number those that share it.
void CTovWinApp::UpdateDocumentFrames(CTovDocument* document)
{
    for (CKsMDIChildWnd* frame : FramesOf(document)) {
        frame->setWindowTitle(QString::fromStdString(document->GetTitle()));
        if (auto* view = qobject_cast<QLabel*>(frame->widget()); view && view->objectName() == "documentView")
            view->setText(DocumentViewText(document));
    }
    UpdateFrameCounts(document);
}

// Two counted frames of a.ks3 are titled a.ks3:1 and a.ks3:2; when one is closed and this runs
// again, the other becomes a.ks3. Draw frames and hidden frames are neither counted nor retitled.
void CTovWinApp::UpdateFrameCounts(CTovDocument* document)
{
    std::vector<CKsMDIChildWnd*> numbered;
    for (CKsMDIChildWnd* frame : FramesOf(document))
        if (!frame->IsDrawFrame() && !frame->isHidden())
            numbered.push_back(frame);
    const QString title = QString::fromStdString(document->GetTitle());
    for (std::size_t i = 0; i < numbered.size(); ++i)
        numbered[i]->setWindowTitle(numbered.size() == 1 ? title : title + QLatin1Char(':') + QString::number(i + 1));
}

void CTovWinApp::AddDocTemplate(std::unique_ptr<CKsMultiDocTemplate> docTemplate)
{
    m_Templates.push_back(std::move(docTemplate));
}

CKsMultiDocTemplate* CTovWinApp::GetFirstTemplate() const
{
    return m_Templates.empty() ? nullptr : m_Templates.front().get();
}

// Both class names must match, and the first match wins. 0 means none, so a template with the id 0
// cannot be told from a missing one.
int CTovWinApp::FindDocTemplateId(const std::string& frameClass, const std::string& viewClass) const
{
    for (const auto& t : m_Templates)
        if (t->GetFrameClass() == frameClass && t->GetViewClass() == viewClass)
            return t->GetId();
    return 0;
}

void CTovWinApp::OnColours()
{
    {
        CGrafikkFargerDialog dialog(this, m_pMainFrame.get());
        dialog.exec();
    }
    // Also after Avbryt: the controls' brushes and the views follow the table as it now is.
    if (m_pMainFrame)
        m_pMainFrame->RefreshColors();
    if (CKsMultiDocTemplate* first = GetFirstTemplate())
        for (const auto& document : first->GetDocuments())
            document->SendToAllViews(KsViewMsg::colorTableChanged, 0, 0);
}

// The order of the steps matters: the settings key comes before InitInstance reads the settings,
// the main window before the hooks and the calculation host that receive it, and InitPaths before
// the first document is opened. False is returned only when InitInstance fails, before any main
// window exists.
bool CTovWinApp::Startup(const std::vector<std::string>& commandLine)
{
    KsSettingsFiles::Profile::SetApplicationKey("Software\\Orvik\\KLARO\\Lerkan\\" + GetProgramName());
    KsProgramInfo& program = KsProgramInfo::Running();
    program.moduleId = m_nModuleId;
    program.standard = m_nStandard;
    program.language = GetLanguageCode();
    // Zero means that SetProgramVersion was not used, and the version already in the program info
    // stands.
    if (m_nProgramVersion)
        program.version = m_nProgramVersion;
    program.acceptsModule = [this](int moduleId, int fileVersion) { return AcceptsModule(moduleId, fileVersion); };
    // A sink set before start-up (a test's) stays.
    if (!KsGetMessageSink())
        KsSetMessageSink(m_pMessageSink.get());

    KsInstallQtTranslation();
    KsUseDesktopClipboard();

    // Held locally so that a failed InitInstance takes the splash down; it moves to m_pSplash once
    // the main window is shown.
    std::unique_ptr<QSplashScreen> splash;
    if (GetSplashBitmapId() != 0) {
        // The picture is drawn here with the program's name; the bitmap number only decides
        // whether there is a splash at all.
        QPixmap picture(420, 220);
        picture.fill(QColor(255, 255, 147));
        QPainter painter(&picture);
        QFont font = painter.font();
        font.setPointSize(28);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(picture.rect(), Qt::AlignCenter, QString::fromStdString(GetProgramName()));
        // Painting must be finished before the picture is handed to the splash screen.
        painter.end();
        splash = std::make_unique<QSplashScreen>(picture);
        splash->show();
        // The event loop is not running yet, so pending events are handled here to get the splash
        // painted before the slower work begins.
        QCoreApplication::processEvents();
    }

    if (!InitInstance())
        return false;
    // Used only when the program has added no template of its own. Its documents start with a root
    // record, without which CreateDocumentFrame would make no frame.
    if (m_Templates.empty()) {
        AddDocTemplate(std::make_unique<CKsMultiDocTemplate>(this, [] {
            auto document = std::make_unique<CTovDocument>();
            auto* root = new CKjoringRecord;
            document->SetRootRecord(root);
            root->CreateSubLists();
            return document;
        }));
    }
    m_pMainFrame = CreateMainFrame();
    for (const auto& hook : m_mainFrameHooks)
        hook(m_pMainFrame.get());
    // After the print commands that the hooks add.
    m_pMainFrame->AddFileCommand(KsMenuCommand::fileSendMail, QStringLiteral("Send med e-post"), [this] {
        OnFileSendMail(GetActiveDocument());
    });
    // The tool bars were filled as the frame was made, before the hooks' commands existed.
    m_pMainFrame->BindToolBarButtons();
    m_pMainFrame->RestoreWindowPlacement();
    // Asked anew for the parent of a message, because the calculation dialog comes and goes. While
    // it is open it must be the parent, or a message could end up behind it.
    m_pMessageSink->parentProvider = [this]() -> QWidget* {
        if (QWidget* dialog = m_pCalcHost->GetCalcDialog())
            return dialog;
        return m_pMainFrame.get();
    };
    m_pMessageSink->statusHandler = [this](const std::string& text, bool immediate) { SetStatusText(text, immediate); };
    m_pCalcHost->SetMainWindow(m_pMainFrame.get());
    KsSetCalcHost(m_pCalcHost.get());
    KsSetSaveAsHandler([this](CTovDocument& document) { return OnFileSaveAs(&document); });
    InitPaths();
    // Without the program's help file F1 does nothing: the idle prompt does not offer it.
    if (!QFileInfo::exists(QString::fromStdString(GetHelpFile())))
        KsStringTable::SetProgramText(idIdlePrompt, "");
    RegisterDocumentType();
    BeforeStartFile();

    std::string file;
    // The parts are joined with single spaces, so an unquoted path that was split, My and job.ks3,
    // becomes My job.ks3 again. The whole command line therefore names one file, not several.
    for (const std::string& part : commandLine)
        file += (file.empty() ? "" : " ") + part;
    if (!file.empty())
        OpenDocumentFile(file);
    else if (!m_RecentFiles[0].empty())
        OpenDocumentFile(m_RecentFiles[0]);

    // Connected after the first document has been opened; with this object as the context, the
    // connection ends when the object does.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] { OnIdle(); });
    m_pMainFrame->show();
    m_pMainFrame->UpdateCommands();
    if (splash) {
        m_pSplash = std::move(splash);
        QSplashScreen* shown = m_pSplash.get();
        // The splash is the timer's context, so the call is dropped if the splash is destroyed
        // before the 2500 milliseconds have passed.
        QTimer::singleShot(2500, shown, [shown] { shown->close(); });
    }
    return true;
}

// Done at each start with the path of the executable now running, so a program that has been moved
// passes on its new place.
void CTovWinApp::RegisterDocumentType()
{
    KsDesktopType type;
    type.program = QString::fromStdString(GetProgramName());
    type.description = QString::fromStdString(KsStringTable::Load(27010));
    type.extension = QString::fromStdString(ModuleExtensionChar(m_nModuleId));
    type.executable = QCoreApplication::applicationFilePath();
    KsRegisterDocumentType(type);
}

// The path is taken by value for a reason: Startup and OnFileRecent pass an entry of
// m_RecentFiles, and opening the file moves the entries of that list. Returns null when the file
// is not accepted or cannot be opened.
CTovDocument* CTovWinApp::OpenDocumentFile(std::string path)
{
    // A closing quote is removed only after an opening one; a path that merely ends in a quote
    // keeps it.
    if (!path.empty() && path.front() == '"') {
        path.erase(0, 1);
        if (!path.empty() && path.back() == '"')
            path.pop_back();
    }
    // A file that is open already is not read a second time: its window comes to the front.
    for (const auto& docTemplate : m_Templates)
        for (const auto& open : docTemplate->GetDocuments())
            if (SameFile(open->GetPathName(), path)) {
                std::vector<CKsMDIChildWnd*> frames = FramesOf(open.get());
                // FramesOf finds nothing without a main window, so m_pMainFrame is set inside this
                // block.
                if (!frames.empty()) {
                    m_pMainFrame->GetMdiArea()->setActiveSubWindow(frames.front());
                    frames.front()->ActivateFrame(1);
                }
                return open.get();
            }
    // Checked before a document is made, so a refused file reaches neither the template's list nor
    // the recent list.
    if (!IsReadableDocument(path))
        return nullptr;
    CKsMultiDocTemplate* docTemplate = GetFirstTemplate();
    if (!docTemplate)
        return nullptr;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CTovDocument* document = docTemplate->OpenDocumentFile(path.c_str(), true);
    QApplication::restoreOverrideCursor();
    if (m_pMainFrame)
        m_pMainFrame->UpdateCommands();
    return document;
}

void CTovWinApp::OnFileNew()
{
    // A null path asks the template for a new, untitled document.
    if (CKsMultiDocTemplate* docTemplate = GetFirstTemplate())
        docTemplate->OpenDocumentFile(nullptr, true);
}

void CTovWinApp::OnFileSendMail(CTovDocument* document)
{
    if (!document || !document->OffersSendMail())
        return;
    // The mail program attaches the file on disk, so changes are saved first. If the user cancels
    // or the save fails, no mail is started.
    if ((document->IsModified() || document->GetPathName().empty()) && !OnFileSave(document))
        return;
    // An absolute path: the attachment can never be read as an option of the mail program.
    const QString path = QFileInfo(QString::fromStdString(document->GetPathName())).absoluteFilePath();
    const QString mailer = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    // Captures nothing, so the copies held by the two handlers below can outlive this call.
    auto noMailProgram = [] { KsMessageBox(KsStringTable::Load(idNoMailProgram), KsMb::ok | KsMb::iconError); };
    if (mailer.isEmpty()) {
        noMailProgram();
        return;
    }
    // The tool is there on a desktop without a mail program too, and then ends with an error
    // (3: no tool behind it, 4: the action failed): the user hears of it when it ends. The
    // process has no parent: a mail program still open when this program exits goes on.
    auto* process = new QProcess;
    QObject::connect(process, &QProcess::finished, process, [process, noMailProgram](int code, QProcess::ExitStatus status) {
        process->deleteLater();
        if (status != QProcess::NormalExit || code != 0)
            noMailProgram();
    });
    // A process that fails to start never sends finished, so it is reported and deleted here. A
    // crash sends both signals and is left to the handler above, or the user would get the message
    // twice.
    QObject::connect(process, &QProcess::errorOccurred, process, [process, noMailProgram](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        noMailProgram();
    });
    // The tool's output goes straight to this program's own output, so there is no pipe that
    // somebody must read.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(mailer, {QStringLiteral("--attach"), path});
}

void CTovWinApp::OnFileOpen()
{
    // True only while the file dialog is up, and false again before the chosen file is opened.
    m_bOpening = true;
    QString filter = QString::fromStdString(GetFilterName(false));
    QString path = KsAskFileName(m_pMainFrame.get(), false, QString(), filter);
    m_bOpening = false;
    if (!path.isEmpty())
        OpenDocumentFile(path.toStdString());
}

void CTovWinApp::OnFileRecent(int index)
{
    // The index counts from 0. An empty slot or a refusal from CanOpenRecentFile makes the command
    // do nothing.
    if (index < 0 || index >= recentFileCount || m_RecentFiles[index].empty() || !CanOpenRecentFile())
        return;
    OpenDocumentFile(m_RecentFiles[index]);
}

// True only when the document has been written. A document without a path goes through Save As,
// where a cancel also gives false; OnFileSendMail relies on this answer.
bool CTovWinApp::OnFileSave(CTovDocument* document)
{
    if (!document)
        return false;
    if (document->GetPathName().empty())
        return OnFileSaveAs(document);
    // The mode lasts until the function returns, so it covers the whole save.
    KsOperationModeScope saveCommand(ksModeSaveCommand);
    if (!document->OnSaveDocument(document->GetPathName()))
        return false;
    AddToRecentFileList(document->GetPathName());
    return true;
}

// The title, the frames and the recent list change only after the document has been written; a
// cancelled dialog or a failed save leaves them as they were.
bool CTovWinApp::OnFileSaveAs(CTovDocument* document)
{
    if (!document)
        return false;
    QString filter = QString::fromStdString(GetFilterName(true));
    // An untitled document offers its title, which KsAskFileName places in the start folder.
    const std::string suggested = document->GetPathName().empty() ? document->GetTitle() : document->GetPathName();
    QString path = KsAskFileName(m_pMainFrame.get(), true, QString::fromStdString(suggested), filter);
    if (path.isEmpty())
        return false;
    std::string target = path.toStdString();
    if (QFileInfo(path).suffix().isEmpty())
        target += ModuleExtensionChar(m_nModuleId);
    KsOperationModeScope saveCommand(ksModeSaveCommand);
    if (!document->OnSaveDocument(target))
        return false;
    document->SetTitle(QFileInfo(QString::fromStdString(target)).fileName().toStdString());
    // Must come after SetTitle, since the frames take their titles from the document.
    UpdateDocumentFrames(document);
    AddToRecentFileList(target);
    return true;
}

void CTovWinApp::OnFileClose(CTovDocument* document)
{
    if (!document || !m_pMainFrame)
        return;
    for (QMdiSubWindow* window : m_pMainFrame->GetMdiArea()->subWindowList()) {
        auto* frame = dynamic_cast<CKsMDIChildWnd*>(window);
        if (frame && frame->GetDocument() == document) {
            // Closing the window sends it a close event, which it may refuse; the document is not
            // removed directly from here.
            frame->close();
            return;
        }
    }
}

// A false answer from SaveModified leaves everything open. Once closing is settled, agreed runs
// while the document still exists, the caller's last chance to let go of it. The owning template
// then destroys the document, so the pointer must not be used after true is returned.
bool CTovWinApp::CloseDocument(CTovDocument* document, const std::function<void()>& agreed)
{
    if (!document->SaveModified())
        return false;
    if (agreed)
        agreed();
    document->OnCloseDocument();
    for (const auto& docTemplate : m_Templates)
        docTemplate->CloseDocument(document);
    return true;
}

// Stops at the first window that refuses to close and returns false; windows closed before it stay
// closed. Without a main window there is nothing to close.
bool CTovWinApp::CloseAllDocuments()
{
    if (!m_pMainFrame)
        return true;
    for (QMdiSubWindow* window : m_pMainFrame->GetMdiArea()->subWindowList())
        if (!window->close())
            return false;
    return true;
}

void CTovWinApp::OnCompanyData()
{
    CFirmaDataDialog dialog(m_pMainFrame.get());
    dialog.exec();
}

void CTovWinApp::OnDocumentInfo(CTovDocument* document)
{
    if (!document)
        return;
    CDocumentInfoDialog dialog(m_pMainFrame.get(), document);
    dialog.exec();
}

void CTovWinApp::OnAbout()
{
    CAboutDialog dialog(m_pMainFrame.get(), m_nModuleId, (m_nFlags & systemEdition) != 0, [this] { ShowCredits(); });
    dialog.exec();
}

// Document template ----------------------------------------------------------------------------

CKsMultiDocTemplate::CKsMultiDocTemplate(CTovWinApp* app, DocumentFactory makeDocument, int id, std::string frameClass,
                                         std::string viewClass)
    : m_pApp(app), m_MakeDocument(std::move(makeDocument)), m_nId(id), m_strFrameClass(std::move(frameClass)),
      m_strViewClass(std::move(viewClass))
{
}

// A path opens that file; null makes an untitled document. The local pointer owns the document
// until it joins the list, so every failed return destroys it and leaves no entry or frame behind.
CTovDocument* CKsMultiDocTemplate::OpenDocumentFile(const char* path, bool visible)
{
    std::unique_ptr<CTovDocument> document = m_MakeDocument ? m_MakeDocument() : nullptr;
    if (!document) {
        KsMessageBox(KsStringTable::Load(61700), KsMb::ok | KsMb::iconError);
        return nullptr;
    }
    if (path) {
        if (!document->OnOpenDocument(path))
            return nullptr;
        document->SetPathName(path);
        // The title is the file name without its folder: /home/u/a.ks3 gives a.ks3.
        document->SetTitle(QFileInfo(QString::fromUtf8(path)).fileName().toStdString());
        m_pApp->AddToRecentFileList(path);
        document->StampCurrentVersion();
    } else {
        std::string name = m_pApp->GetFileNewName();
        // The number is one more than the count so far: with the name Doc, the first document is
        // Doc1. Without a name, the general text is used and no number is added.
        document->SetTitle(name.empty() ? KsStringTable::Load(61443) : name + std::to_string(m_nUntitledCount + 1));
        if (visible && !document->OnNewDocument())
            return nullptr;
        // Raised only after OnNewDocument has succeeded, so a failed attempt does not use up a
        // number. Closing a document does not lower it.
        ++m_nUntitledCount;
    }
    // Taken before the move, which leaves the local pointer empty. The document joins the list
    // before its frame is made, so it already has its owner when a view first uses it.
    CTovDocument* made = document.get();
    m_Documents.push_back(std::move(document));
    if (visible)
        m_pApp->CreateDocumentFrame(made);
    return made;
}

// Erasing the entry destroys the document. One that is not in the list is ignored, which
// CTovWinApp::CloseDocument needs because it asks each template in turn.
void CKsMultiDocTemplate::CloseDocument(CTovDocument* document)
{
    auto it = std::find_if(m_Documents.begin(), m_Documents.end(),
                           [document](const auto& d) { return d.get() == document; });
    if (it != m_Documents.end())
        m_Documents.erase(it);
}
