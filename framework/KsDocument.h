#pragma once

#include "KsRunSnapshot.h"
#include "KsRuntimeClass.h"
#include "KsTime.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CKjoringRecord;
class CKsRecord;
class CKsUndoList;
class KsArchive;
class KsCalcProgress;
class CKsChangeView;
class KsTreeHost;

// Messages a document, a binding, a destination or a control sends synchronously to a view, a
// form or a bound control (the receiver's KsViewSink). A type of its own: the menu commands below
// share some of these numbers, and neither may pass for the other.
enum class KsViewMsg : unsigned {
    bindControl = 32768,         // wParam column id, lParam the spread info
    unbindControl = 32769,
    connectControl = 32770,
    showDataAgain = 32771,
    cellChanged = 32772,         // lParam: CKsUpdateData
    checkInput = 32773,
    rowsInserted = 32775,        // lParam: the list's hint
    rowsRemoved = 32776,
    rowsSelected = 32777,
    resizeTable = 32778,         // lParam: low word width, high word height (0 keeps)
    checkControl = 32780,        // lParam the control; non-zero = invalid, do not store
    isFormChecking = 32781,
    isFormReadOnly = 32782,      // non-zero = do not store
    areUpdatesSuspended = 32783, // non-zero = ignore the change
    isFormModified = 32784,
    setModified = 32785,         // wParam 1 set, 0 clear; lParam the control
    keyRejected = 32786,         // result 1: the form beeped
    showPrompt = 32787,          // wParam the prompt's string id, lParam 1
    colorTableChanged = 32789,
    calcStateChanged = 32790,    // wParam: the new state
    fieldStateMask = 32791,      // wParam: the bound field's calculation-state mask
    canUndoTyping = 32792,
    canCut = 32793,
    canCopy = 32794,
    canPaste = 32795,
    canInsertRow = 32796,
    canDeleteRows = 32797,
    canChangeLimits = 32798,
    listRowEvent = 32800,        // a list table's row events: wParam the argument, lParam the table
    listRowLeft = 32801,
    calcBegins = 32802,
    calcEnded = 32803,
    replaceMainSource = 32804,   // lParam: CKsReplaceMainSourceData; non-zero = handled
    sourceDisconnected = 32805,  // lParam: CKsDisconnectSourceData
    layOutAgain = 32806,
    controlStored = 32807,       // hint after a bound control stored its value
    dataChangedInBulk = 32809,   // hint after a paste, or several fields changed at once
    bulkChangeEnded = 32811,     // lParam: 8 cell edit, 12 rows inserted or deleted, 0 paste
    bulkChangeBegins = 32812,
    refresh = 32813,             // wParam 1
    focusDefaultName = 32814,    // the tree showed a fresh object in the form view
    selectTreeNode = 32816,      // queued by the tree to itself
    updateAllViews = 32817,      // the update of every view after undo and redo
    undoTyping = 32820,
    objectShown = 32819,         // the tree showed a new object in the form view
    redoTyping = 32821,
    listRowChanged = 32822,      // a list table's row event: wParam the argument, lParam the table
    showActiveRecord = 32823,    // lParam: the record of the new active row
    profileLinked = 32871,       // wParam: the profile a steel geometry now links
    geometryAssigned = 32871,    // a span's or support's geometry assignment changed
};

// The menu commands of the programs' frames and the table's right-click menu.
enum class KsMenuCommand : int {
    editCut = 57635,
    editCopy = 57634,
    editPaste = 57637,
    editUndo = 57643,
    editRedo = 57644,
    fileNew = 57600,
    fileOpen = 57601,
    fileClose = 57602,
    fileSave = 57603,
    fileSaveAs = 57604,
    filePageSetup = 57605,       // "U&tskriftsformat..."
    filePrint = 57607,
    filePrintPreview = 57609,
    fileSendMail = 57612,        // "Send med e-post"
    fileRecentFirst = 57616,     // the recent files follow it
    fileExit = 57665,
    windowArrange = 57649,       // the minimised windows in a row at the bottom
    windowCascade = 57650,
    windowTile = 57651,
    windowTileVertical = 57652,
    helpAbout = 57664,
    documentInfo = 26000,
    companyData = 26005,
    deleteRows = 26016,          // "Slett"
    insertRow = 26017,           // "Sett inn"
    changeLimits = 26018,        // "Endre grenser..."
    helpWindow = 26020,
    helpSearch = 26048,
    helpContents = 26050,
    helpFamily = 26051,
    calculate = 26080,
    modelStatics = 32784,        // "&Statikk"
    sectionDivision = 32811,     // "Snittinn&deling..."
};

// Who the running program is: what its documents are stamped with and checked against. The
// application sets it at start-up.
struct KsProgramInfo {
    int moduleId = 0;        // 21, 22 or 23
    int standard = 2;        // "EU"
    int language = 1043;
    int version = 623;       // the program version
    std::string userId;
    // Whether a file of that module and program version is the program's to open; by default
    // only its own module's files are.
    std::function<bool(int moduleId, int fileVersion)> acceptsModule;
    static KsProgramInfo& Running();
};

// A view of a document as the core sees it: something that receives the document's messages.
class KsViewSink {
public:
    virtual ~KsViewSink() = default;
    virtual std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) = 0;
    // The document goes while the view is still registered (its frame closes the document before
    // its child windows are destroyed): the view forgets it and never calls it again.
    virtual void OnDocumentGone() {}
};

// A message a window posts to itself or another (the tree's 32816): a call queued for later on
// the user-interface thread, never made inside the poster. The program's event loop delivers the
// queue when woken; headless, KsDeliverPostedMessages does. A window that goes forgets its
// messages first, so none reaches it afterwards.
void KsPostViewMessage(KsViewSink* target, KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam);
void KsForgetPostedMessages(KsViewSink* target);
// Delivers the messages posted before the call, in order; those posted meanwhile wait for the
// next delivery. Answers how many were delivered.
int KsDeliverPostedMessages();
// Asked once per post: the program arranges a later KsDeliverPostedMessages.
void KsSetPostWakeup(std::function<void()> wakeup);

// What the calculation command needs of the program's windows. Headless, nothing is shown and
// no calculation dialog exists.
class KsCalcHost {
public:
    virtual ~KsCalcHost() = default;
    virtual void SetWaitCursor(bool) {}
    virtual void EnableMainWindow(bool) {}
    // A modeless calculation dialog, shown; null when there is none.
    virtual KsCalcProgress* CreateCalcDialog(bool withCancel) { (void)withCancel; return nullptr; }
    // Destroys the dialog; answers whether the keyboard focus was in it.
    virtual bool DestroyCalcDialog(KsCalcProgress*) { return false; }
    virtual void FocusMainWindow() {}
    virtual void Beep() {}
    // The user setting "AvbrytBeregning": 0 no dialog, 1 without Cancel, 2 or more with it.
    virtual int GetCancelSetting();
};
void KsSetCalcHost(KsCalcHost* host);
KsCalcHost* KsGetCalcHost();

class CTovDocument;
// How a document without a file gets one: the program asks the user for a name and saves there
// (Save As); false when the user cancelled or the save failed. Headless there is none, and such
// a document cannot be saved.
using KsSaveAsHandler = std::function<bool(CTovDocument&)>;
void KsSetSaveAsHandler(KsSaveAsHandler handler);

// The shell hears that a document changed (its data, its modified flag or its calculation state),
// so that the commands' states follow the document when the program is next idle. Headless
// there is none.
using KsDocumentChangeHook = std::function<void()>;
void KsSetDocumentChangeHook(KsDocumentChangeHook hook);
void KsNotifyDocumentChanged();

// The framework's document: the common file header of every document of the family, the
// modified flag, the views, and the calculation operations that the product-line document
// drives.
class CKsDocument : public KsObject {
    KS_DECLARE_SERIAL(CKsDocument)
public:
    static const char* const identification;   // "<This is a K-LARO document>"
    static constexpr std::int32_t versionOffset = 0x4B530000;

    CKsDocument() = default;
    ~CKsDocument() override;
    CKsDocument(const CKsDocument&) = delete;
    CKsDocument& operator=(const CKsDocument&) = delete;

    virtual bool ShowCalcSettings() { return true; }
    virtual int RunCalculation() { return 0; }
    virtual void AfterCalculation(int) {}
    // Asked before the variable part of the header is read and by every data source loading.
    virtual bool GetLoadFlags(int& flags);
    // 1 when the file's module is the running program's, 0 when not; program layers answer
    // other values for files of a sibling program they read (the root record reads them).
    virtual int IsOwnModuleFile();

    virtual bool OnNewDocument();
    // Writes or reads the header.
    void Serialize(KsArchive& ar) override;
    void StampCurrentVersion();
    // Reads the header of a file without loading it; false after the reason was shown.
    bool ReadHeaderOnly(const std::string& path, bool checks);
    bool CheckModule();
    bool CheckStandard();
    // Hands the remembered file to the program of the family that wrote it.
    void OpenInOtherProgram();
    void GetModuleName(std::string& out) const;
    void GetStandardName(std::string& out) const;
    void GetLanguageName(std::string& out) const;
    void SetComment(const char* text) { m_strComment = text ? text : ""; }

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true)
    {
        m_bModified = modified;
        KsNotifyDocumentChanged();
    }
    const std::string& GetPathName() const { return m_strPathName; }
    void SetPathName(const std::string& path) { m_strPathName = path; }
    const std::string& GetTitle() const { return m_strTitle; }
    void SetTitle(const std::string& title) { m_strTitle = title; }

    void AddView(KsViewSink* view);
    void RemoveView(KsViewSink* view);
    // Sends the message to every view in view-list order, passing over skip; returns the
    // answer of the last view sent to.
    std::intptr_t SendToAllViews(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam,
                                 KsViewSink* skip = nullptr);

    int GetFileVersion() const { return m_nFileVersion; }
    void SetFileVersion(int version) { m_nFileVersion = version; }
    // The next save writes the file an earlier program version wrote: its version in the header,
    // and each record without the fields and lists its class reads only from later files. Opening
    // a file or a new document stamps the running version again.
    void SetSavedVersion(int version)
    {
        m_nFileVersion = version;
        m_nVersionWord = version + versionOffset;
    }
    int GetModuleId() const { return m_nModuleId; }
    int GetStandard() const { return m_nStandard; }
    int GetLanguage() const { return m_nLanguage; }
    KsTime GetCreatedTime() const { return m_CreatedTime; }
    const std::string& GetCreatedBy() const { return m_strCreatedBy; }
    KsTime GetSavedTime() const { return m_SavedTime; }
    const std::string& GetSavedBy() const { return m_strSavedBy; }
    const std::string& GetComment() const { return m_strComment; }
    bool IsHeaderOnly() const { return m_bHeaderOnly; }
    bool IsCalculationRunning() const { return m_bCalcRunning; }

protected:
    // The bytes of a document file, refused from its start when it is no document of the family.
    static std::string ReadDocumentFile(const std::string& path);
    bool m_bModified = false;
    std::vector<KsViewSink*> m_Views;
    std::string m_strPathName;
    std::string m_strTitle;

    std::int32_t m_nVersionWord = 0;
    std::string m_strIdentification;
    std::int32_t m_nModuleId = 0;
    std::int32_t m_nStandard = 0;
    std::int32_t m_nLanguage = 0;
    KsTime m_CreatedTime;
    std::string m_strCreatedBy;
    KsTime m_SavedTime;
    std::string m_strSavedBy;
    std::string m_strComment;
    bool m_bHeaderOnly = false;
    bool m_bChecks = true;
    std::int32_t m_nFileVersion = 0;
    bool m_bCalcRunning = false;
};

// The product-line document: the calculation state, the root record, the undo list and the
// commands every document answers, with the calculation driver. Owns the root record and the
// undo list.
class CTovDocument : public CKsDocument {
    KS_DECLARE_SERIAL(CTovDocument)
public:
    CTovDocument();
    ~CTovDocument() override;

    // Builds the document's tree into the tree view. Base: nothing.
    virtual void BuildTree(KsTreeHost* tree) { (void)tree; }
    virtual bool IsInputComplete() { return true; }
    // Whether the document offers to be sent by e-mail (the program layers' design documents do).
    virtual bool OffersSendMail() const { return false; }
    // Asked by the root record before it reads itself from a file; false refuses the file.
    virtual bool CanOpenModuleFile() { return true; }
    // The text of a warning bit, or 0 or less for none.
    virtual int GetWarningId(unsigned bit, int index) { (void)bit, (void)index; return 0; }
    // A calculation that was cancelled or threw: the record tree is taken back to what it held
    // before the run (the records the run added go, the values it stored are put back); the
    // program layers also empty the run's working lists.
    virtual void DiscardCalculation();

    bool OnNewDocument() override;
    // Header, calculation state, then the root record (not while only the header is read).
    void Serialize(KsArchive& ar) override;
    // Reads the file; on failure reports why, frees everything it read and answers false.
    virtual bool OnOpenDocument(const std::string& path);
    // Writes the file beside the target and replaces it only when the write succeeded.
    virtual bool OnSaveDocument(const std::string& path);
    virtual void OnCloseDocument();
    // Asks to save a modified document: false when cancelled or not saved, the undo history
    // kept; otherwise the history is cleared for the close.
    bool SaveModified();
    // Saves to the path; without one, Save As asks for it first. False when nothing was saved.
    bool DoSave(const std::string& path);

    int GetCalcState() const { return m_nCalcState; }
    // Stores a changed state and tells the views (32790 with the state, then 32813).
    void SetCalcState(int state);
    void KeepCalcState(int mask) { SetCalcState(m_nCalcState & mask); }

    CKsUndoList* GetUndoList() const { return m_pUndoList.get(); }
    CKjoringRecord* GetRootRecord() const { return m_pRootRecord; }
    // Takes ownership of the root record.
    void SetRootRecord(CKjoringRecord* root);
    // The root record lets go of the document (its destruction while it is still the root).
    void ForgetRootRecord(CKjoringRecord* root);
    // The change view at the root of the document's tree; the document owns it.
    void SetTreeRoot(CKsChangeView* view);
    CKsChangeView* GetTreeRoot() const { return m_pTreeRoot.get(); }

    // Commands.
    void OnEditUndo();
    void OnEditRedo();
    bool CanUndo() const;
    bool CanRedo() const;
    std::string GetUndoMenuText() const;
    std::string GetRedoMenuText() const;
    // The calculation command; answers the result of the calculation (0 failed or cancelled).
    int OnCalculate();
    void WarnOnce(unsigned bit, bool error, int index);
    // The same once-per-calculation rule for a warning whose text names its case (already
    // filled in); the bit still says whether it has been shown.
    void WarnOnce(unsigned bit, bool error, int index, const std::string& text);
    void ClearShownWarnings() { m_ShownWarnings.clear(); }
    // The once-per-calculation warnings shown so far, a word of bits per index; and some of them
    // taken back, to be shown again where the step that showed them is done again.
    const std::vector<unsigned>& GetShownWarnings() const { return m_ShownWarnings; }
    void ForgetShownWarnings(const std::vector<unsigned>& bits)
    {
        for (std::size_t i = 0; i < bits.size() && i < m_ShownWarnings.size(); ++i)
            m_ShownWarnings[i] &= ~bits[i];
    }
    void EnableWarnings(bool on) { m_bWarningsEnabled = on; }
    bool AreWarningsEnabled() const { return m_bWarningsEnabled; }

protected:
    int m_nCalcState = 0;
    CKjoringRecord* m_pRootRecord = nullptr;
    std::unique_ptr<CKsChangeView> m_pTreeRoot;
    std::unique_ptr<CKsUndoList> m_pUndoList;
    // The record tree as it was when the running calculation began.
    std::unique_ptr<CKsRunSnapshot> m_pRunSnapshot;
    KsTime m_FileTime;
    std::vector<unsigned> m_ShownWarnings;
    bool m_bWarningsEnabled = true;
};

// Whether the file is a document that this program reads: its header is read with the checks on,
// and a refusal has been shown.
bool IsReadableDocument(const std::string& path);

// The texts of a time for the document information: short date, blank, time, and the user id.
void FormatDateTime(KsTime time, const std::string& userId, std::string& out);
