#include "KsDocument.h"

#include "KsArchive.h"
#include "KsCountrySettings.h"
#include "KsExceptions.h"
#include "KsFiles.h"
#include "KsProgramStarter.h"
#include "KsRecordList.h"
#include "KsGlobals.h"
#include "KsIniFile.h"
#include "KsMessages.h"
#include "KjoringRecord.h"
#include "KsStringTable.h"
#include "KsUndo.h"
#include "KsUserInterface.h"
#include "KsViewInterfaces.h"

#include <algorithm>
#include <deque>
#include <filesystem>

KS_IMPLEMENT_SERIAL(CKsDocument, KsObject, 510)
KS_IMPLEMENT_SERIAL(CTovDocument, CKsDocument, 510)

const char* const CKsDocument::identification = "<This is a K-LARO document>";

namespace {
// Message 27368: the file that is no document of the family, named as the user knows it (by its
// name without the folders), with what it should have been.
void refuseForeignFile(const std::string& path)
{
    constexpr int msgNotAFamilyFile = 27368;
    KsMessageBox(FormatMessageId(msgNotAFamilyFile, std::filesystem::path(path).filename().string()),
                 KsMb::ok | KsMb::iconError);
}
}

namespace {
KsCalcHost g_defaultHost;
KsCalcHost* g_host = &g_defaultHost;
KsSaveAsHandler g_saveAs;
KsDocumentChangeHook g_changeHook;
}

void KsSetSaveAsHandler(KsSaveAsHandler handler) { g_saveAs = std::move(handler); }

void KsSetDocumentChangeHook(KsDocumentChangeHook hook) { g_changeHook = std::move(hook); }

void KsNotifyDocumentChanged()
{
    if (g_changeHook)
        g_changeHook();
}

KsProgramInfo& KsProgramInfo::Running()
{
    static KsProgramInfo info;
    return info;
}

int KsCalcHost::GetCancelSetting()
{
    CAppUserFile user;
    return user.GetCancelCalculation();
}

void KsSetCalcHost(KsCalcHost* host) { g_host = host ? host : &g_defaultHost; }
KsCalcHost* KsGetCalcHost() { return g_host; }

// Framework document --------------------------------------------------------------------------

bool CKsDocument::GetLoadFlags(int& flags)
{
    // A file without a program version is the short form of the oldest programs.
    flags = m_nFileVersion == 0 ? KsLoad::shortForm : 0;
    return true;
}

int CKsDocument::IsOwnModuleFile()
{
    return m_nModuleId == KsProgramInfo::Running().moduleId ? 1 : 0;
}

CKsDocument::~CKsDocument()
{
    std::vector<KsViewSink*> views;
    views.swap(m_Views);
    for (KsViewSink* view : views)
        view->OnDocumentGone();
}

void CKsDocument::AddView(KsViewSink* view)
{
    if (std::find(m_Views.begin(), m_Views.end(), view) == m_Views.end())
        m_Views.push_back(view);
}

void CKsDocument::RemoveView(KsViewSink* view)
{
    m_Views.erase(std::remove(m_Views.begin(), m_Views.end(), view), m_Views.end());
}

std::intptr_t CKsDocument::SendToAllViews(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam,
                                          KsViewSink* skip)
{
    std::intptr_t result = 0;
    // A view may close itself while it handles the message.
    std::vector<KsViewSink*> views = m_Views;
    for (KsViewSink* view : views)
        if (view != skip && std::find(m_Views.begin(), m_Views.end(), view) != m_Views.end())
            result = view->OnViewMessage(message, wParam, lParam);
    return result;
}

// Framework document: file header -------------------------------------------------------------

void CKsDocument::StampCurrentVersion()
{
    m_nFileVersion = KsProgramInfo::Running().version;
    m_nVersionWord = m_nFileVersion + versionOffset;
}

bool CKsDocument::OnNewDocument()
{
    const KsProgramInfo& program = KsProgramInfo::Running();
    StampCurrentVersion();
    m_strIdentification = identification;
    m_nModuleId = program.moduleId;
    m_nStandard = program.standard;
    m_nLanguage = program.language;
    m_CreatedTime = KsTime::Now();
    m_strCreatedBy = program.userId;
    m_SavedTime = m_CreatedTime;
    m_strSavedBy = m_strCreatedBy;
    m_strComment.clear();
    m_bModified = false;
    return true;
}

void CKsDocument::Serialize(KsArchive& ar)
{
    if (ar.IsStoring()) {
        m_SavedTime = KsTime::Now();
        m_strSavedBy = KsProgramInfo::Running().userId;
        ar.WriteInt32(m_nVersionWord);
        ar.WriteString(m_strIdentification);
        ar.WriteInt32(m_nModuleId);
        ar.WriteInt32(m_nStandard);
        ar.WriteInt32(m_nLanguage);
        ar.WriteTime(m_CreatedTime);
        ar.WriteString(m_strCreatedBy);
        ar.WriteTime(m_SavedTime);
        ar.WriteString(m_strSavedBy);
        ar.WriteString(m_strComment);
        return;
    }
    m_nVersionWord = ar.ReadInt32();
    m_nFileVersion = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_nVersionWord) -
                                               static_cast<std::uint32_t>(versionOffset));
    m_strIdentification = ar.ReadString();
    int flags = 0;
    if (!GetLoadFlags(flags))
        ar.Fail(KsArchiveException::badSchema);
    if (flags & KsLoad::shortForm) {
        m_nModuleId = ar.ReadInt16();
        m_nStandard = ar.ReadInt16();
        m_nLanguage = ar.ReadInt16();
    } else {
        m_nModuleId = ar.ReadInt32();
        m_nStandard = ar.ReadInt32();
        m_nLanguage = ar.ReadInt32();
    }
    m_CreatedTime = ar.ReadTime();
    m_strCreatedBy = ar.ReadString();
    m_SavedTime = ar.ReadTime();
    m_strSavedBy = ar.ReadString();
    m_strComment = ar.ReadString();
    if (m_strIdentification != identification) {
        refuseForeignFile(ar.GetFileName());
        throw KsUserException();
    }
    if (m_bChecks && !(CheckModule() && CheckStandard()))
        throw KsUserException();
}

bool CKsDocument::CheckModule()
{
    const KsProgramInfo& program = KsProgramInfo::Running();
    bool accepted = program.acceptsModule ? program.acceptsModule(m_nModuleId, m_nFileVersion)
                                          : m_nModuleId == program.moduleId;
    if (accepted)
        return true;
    std::string name;
    GetModuleName(name);
    if (KsMessageBox(FormatMessageId(27369, name), KsMb::yesNo | KsMb::iconQuestion) == KsMb::idYes)
        OpenInOtherProgram();
    return false;
}

// Another standard is refused whatever the answer: no program of the family would read it.
bool CKsDocument::CheckStandard()
{
    if (m_nStandard == KsProgramInfo::Running().standard)
        return true;
    std::string code;
    GetStandardName(code);
    KsMessageBox(FormatMessageId(27370, code), KsMb::yesNo | KsMb::iconQuestion);
    return false;
}

// Only the three programs of the family are started, each by its own name with the file as
// its argument; the running program never starts itself again.
void CKsDocument::OpenInOtherProgram()
{
    const char* program = nullptr;
    switch (m_nModuleId) {
    case 21: program = "snitra"; break;
    case 22: program = "lastra"; break;
    case 23: program = "vertra"; break;
    default: return;
    }
    if (m_nModuleId == KsProgramInfo::Running().moduleId || m_strPathName.empty())
        return;
    KsStartProgram(program, m_strPathName);
}

// The module names are strings 27021 to 27099; an id from a file outside that block names none,
// and never reaches the texts after the block.
void CKsDocument::GetModuleName(std::string& out) const
{
    constexpr int firstModuleName = 27020, lastModuleId = 79;
    out = m_nModuleId >= 1 && m_nModuleId <= lastModuleId ? KsStringTable::Load(firstModuleName + m_nModuleId) : "";
    if (out.empty())
        out = FormatMessageId(23156, std::to_string(m_nModuleId));
}

void CKsDocument::GetStandardName(std::string& out) const
{
    static const char* const codes[] = {"NS", "EU", "DIN", "BSI", "DS", "SBN"};
    out = m_nStandard >= 1 && m_nStandard <= 6 ? codes[m_nStandard - 1] : "";
}

void CKsDocument::GetLanguageName(std::string& out) const
{
    out = std::to_string(m_nLanguage);
}

// A file is judged by its start before it is read whole: one that does not begin with the
// family's identification is refused at once as not a document of the family, however short it
// is (a text file given a document's name ends long before a header would).
std::string CKsDocument::ReadDocumentFile(const std::string& path)
{
    constexpr std::size_t startSize = 4096;
    std::string start = KsFiles::ReadStart(path, startSize);
    KsArchive ar(start, path);
    std::string id;
    try {
        ar.ReadInt32();
        id = ar.ReadString();
    } catch (const KsArchiveException&) {
        // The file ends first, or a text longer than the start: no identification.
    }
    if (id != identification) {
        refuseForeignFile(path);
        throw KsUserException();
    }
    return start.size() < startSize ? start : KsFiles::ReadAll(path);
}

bool CKsDocument::ReadHeaderOnly(const std::string& path, bool checks)
{
    m_strPathName = path;
    m_bChecks = checks;
    m_bHeaderOnly = true;
    try {
        KsArchive ar(ReadDocumentFile(path), path);
        ar.m_pDocument = this;
        Serialize(ar);
    } catch (const std::exception& e) {
        ReportSaveLoadException(e, 61697);
        return false;
    }
    m_bChecks = true;
    m_bHeaderOnly = false;
    return true;
}

void FormatDateTime(KsTime time, const std::string& userId, std::string& out)
{
    CKsCountrySettings& country = KsCountry();
    std::string date, clock;
    country.FormatDate(time, date, country.GetShortDateFormat());
    country.FormatTime(time, clock);
    out = date + " " + clock;
    if (!userId.empty())
        out += " " + userId;
}

// Product-line document -----------------------------------------------------------------------

CTovDocument::CTovDocument() : m_pUndoList(std::make_unique<CKsUndoList>())
{
    m_pUndoList->SetDocument(this);
}

CTovDocument::~CTovDocument()
{
    // Records waiting for idle-time deletion go while the document they name still exists.
    g_DeletedRecords.DeleteOf(this);
    // The root record goes first, while the undo list that its teardown consults still exists;
    // nothing of the teardown is recorded.
    m_pUndoList->ClearHistory();
    m_pUndoList->m_nSuspendCount++;
    CKjoringRecord* root = m_pRootRecord;
    m_pRootRecord = nullptr;
    delete root;
    m_pTreeRoot.reset();
    m_pUndoList.reset();
}

void CTovDocument::SetCalcState(int state)
{
    if (state == m_nCalcState)
        return;
    m_nCalcState = state;
    SendToAllViews(KsViewMsg::calcStateChanged, static_cast<std::uintptr_t>(state), 0);
    SendToAllViews(KsViewMsg::refresh, 1, 0);
    KsNotifyDocumentChanged();
}

void CTovDocument::SetRootRecord(CKjoringRecord* root)
{
    if (root == m_pRootRecord)
        return;
    CKjoringRecord* old = m_pRootRecord;
    m_pRootRecord = root;
    delete old;
    if (root)
        root->SetDocument(this);
}

void CTovDocument::ForgetRootRecord(CKjoringRecord* root)
{
    if (m_pRootRecord == root)
        m_pRootRecord = nullptr;
}

void CTovDocument::SetTreeRoot(CKsChangeView* view)
{
    m_pTreeRoot.reset(view);
}

bool IsReadableDocument(const std::string& path)
{
    CTovDocument probe;
    return probe.ReadHeaderOnly(path, true);
}

bool CTovDocument::OnNewDocument()
{
    if (!CKsDocument::OnNewDocument())
        return false;
    if (m_pRootRecord) {
        m_pRootRecord->AfterNew();
        m_pRootRecord->LoadPrintSettings();
    }
    m_bModified = false;
    return true;
}

void CTovDocument::Serialize(KsArchive& ar)
{
    CKsDocument::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteInt32(m_nCalcState);
    } else {
        int flags = 0;
        if (!GetLoadFlags(flags))
            ar.Fail(KsArchiveException::badSchema);
        m_nCalcState = (flags & KsLoad::shortForm) ? ar.ReadInt16() : ar.ReadInt32();
    }
    if (m_bHeaderOnly || !m_pRootRecord)
        return;
    m_pRootRecord->Serialize(ar);
}

namespace {
// Every record of the tree below a record, the record included.
void collectTree(CKsRecord* record, std::vector<CKsRecord*>& out)
{
    out.push_back(record);
    if (const auto* lists = record->GetChildLists())
        for (CKsRecordList* list : *lists)
            for (KsPosition pos = list->GetHeadPosition(); pos; pos = pos->next)
                collectTree(CKsRecordList::GetAt(pos), out);
}
}

bool CTovDocument::OnOpenDocument(const std::string& path)
{
    KsCalcHost* host = KsGetCalcHost();
    host->SetWaitCursor(true);
    m_strPathName = path;
    bool ok = false;
    {
        KsOperationModeScope reading(ksModeReading);
        std::unique_ptr<KsArchive> ar;
        try {
            ar = std::make_unique<KsArchive>(ReadDocumentFile(path), path);
            ar->m_pDocument = this;
            Serialize(*ar);
            // Every record read must have landed in a list: anything else is a broken file.
            for (KsObject* object : ar->GetLoadedObjects())
                if (object->IsKindOf(KS_RUNTIME_CLASS(CKsRecord)) && !ar->IsAdopted(object))
                    ar->Fail(KsArchiveException::badIndex);
            if (m_pRootRecord) {
                std::vector<CKsRecord*> records;
                collectTree(m_pRootRecord, records);
                for (CKsRecord* record : records)
                    record->RepairBackReferences();
                int calcState = m_nCalcState;
                m_pRootRecord->AfterLoad(path);
                m_nCalcState = calcState;
            }
            ok = true;
            // The document is whole; what follows it in the file is not read, and the user hears so.
            if (ar->Remaining() > 0)
                ShowMessageId(27373, KsMb::ok | KsMb::iconWarning);
        } catch (const std::exception& e) {
            // Nothing read survives: the root's links are cut and its lists give back what they
            // read, which the archive drops with everything else it read.
            if (ar) {
                if (m_pRootRecord) {
                    m_pRootRecord->Sever();
                    if (const auto* lists = m_pRootRecord->GetChildLists())
                        for (CKsRecordList* list : *lists)
                            list->ReturnLoadedRecords(*ar);
                }
                ar.reset();
            }
            ReportSaveLoadException(e, 61697);
        }
    }
    if (ok) {
        StampCurrentVersion();
        m_FileTime = KsTime::Now();
        m_bModified = false;
    }
    host->SetWaitCursor(false);
    return ok;
}

bool CTovDocument::OnSaveDocument(const std::string& path)
{
    // What undo holds goes before the file is written: the records it kept out of the lists
    // let go of the records that stay.
    m_pUndoList->ClearHistory();
    KsCalcHost* host = KsGetCalcHost();
    host->SetWaitCursor(true);
    bool ok = false;
    {
        KsOperationModeScope saving(ksModeSaving);
        try {
            KsArchive ar;
            ar.m_pDocument = this;
            Serialize(ar);
            KsFiles::WriteAllReplacing(path, ar.GetBytes());
            m_strPathName = path;
            m_bModified = false;
            if (m_pRootRecord)
                m_pRootRecord->AfterSave(path);
            ok = true;
        } catch (const std::exception& e) {
            ReportSaveLoadException(e, 61698);
        }
    }
    m_FileTime = KsTime::Now();
    host->SetWaitCursor(false);
    return ok;
}

void CTovDocument::OnCloseDocument()
{
    KsOperationModeScope closing(ksModeClosing);
    if (m_pRootRecord)
        m_pRootRecord->BeforeClose();
}

bool CTovDocument::SaveModified()
{
    if (m_bModified) {
        std::string name = m_strPathName.empty() ? m_strTitle : m_strPathName;
        switch (KsMessageBox(FormatMessageId(61699, name), KsMb::yesNoCancel | KsMb::iconWarning)) {
        // The document stays open as it was, its undo steps with it.
        case KsMb::idCancel: return false;
        // A save not made keeps it too.
        case KsMb::idYes:
            if (!DoSave(m_strPathName))
                return false;
            break;
        default: break;
        }
    }
    // The document closes: what undo holds goes first.
    m_pUndoList->ClearHistory();
    return true;
}

bool CTovDocument::DoSave(const std::string& path)
{
    if (path.empty())
        return g_saveAs && g_saveAs(*this);
    return OnSaveDocument(path);
}

// Commands ------------------------------------------------------------------------------------

void CTovDocument::OnEditUndo()
{
    if (!CanUndo())
        return;
    SendToAllViews(KsViewMsg::bulkChangeBegins, 0, 0);
    m_pUndoList->Undo();
    SendToAllViews(KsViewMsg::updateAllViews, 0, 0);
    SendToAllViews(KsViewMsg::refresh, 1, 0);
    SendToAllViews(KsViewMsg::bulkChangeEnded, 0, 0);
}

void CTovDocument::OnEditRedo()
{
    if (!CanRedo())
        return;
    SendToAllViews(KsViewMsg::bulkChangeBegins, 0, 0);
    m_pUndoList->Redo();
    SendToAllViews(KsViewMsg::updateAllViews, 0, 0);
    SendToAllViews(KsViewMsg::refresh, 1, 0);
    SendToAllViews(KsViewMsg::bulkChangeEnded, 0, 0);
}

bool CTovDocument::CanUndo() const { return m_pUndoList->CanUndo(); }
bool CTovDocument::CanRedo() const { return m_pUndoList->CanRedo(); }

std::string CTovDocument::GetUndoMenuText() const
{
    if (!CanUndo())
        return "Kan ikke Angre\tCtrl+Z";
    return "Angre " + KsStringTable::Load(m_pUndoList->GetUndoNameId()) + "\tCtrl+Z";
}

std::string CTovDocument::GetRedoMenuText() const
{
    if (!CanRedo())
        return "Kan ikke Gjenopprett\tCtrl+Y";
    return "Gjenopprett " + KsStringTable::Load(m_pUndoList->GetRedoNameId()) + "\tCtrl+Y";
}

void CTovDocument::WarnOnce(unsigned bit, bool error, int index)
{
    if (!m_bWarningsEnabled || index < 0)
        return;
    int id = GetWarningId(bit, index);
    if (id <= 0)
        return;
    WarnOnce(bit, error, index, KsStringTable::Load(id));
}

void CTovDocument::WarnOnce(unsigned bit, bool error, int index, const std::string& text)
{
    if (!m_bWarningsEnabled || index < 0)
        return;
    auto slot = static_cast<std::size_t>(index);
    if (m_ShownWarnings.size() < slot + 1)
        m_ShownWarnings.resize(slot + 1, 0);
    if (m_ShownWarnings[slot] & bit)
        return;
    KsMessageBox(text, KsMb::ok | (error ? KsMb::iconError : KsMb::iconInformation));
    if (m_ShownWarnings.size() < slot + 1)
        m_ShownWarnings.resize(slot + 1, 0);
    if (m_bWarningsEnabled)
        m_ShownWarnings[slot] |= bit;
}

// Posted messages ---------------------------------------------------------------------------------

namespace {
struct PostedMessage {
    KsViewSink* target;
    KsViewMsg message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
};
std::deque<PostedMessage>& postedMessages()
{
    static std::deque<PostedMessage> queue;
    return queue;
}
std::function<void()>& postWakeup()
{
    static std::function<void()> wakeup;
    return wakeup;
}
}

void KsPostViewMessage(KsViewSink* target, KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (!target)
        return;
    postedMessages().push_back({target, message, wParam, lParam});
    if (postWakeup())
        postWakeup()();
}

void KsForgetPostedMessages(KsViewSink* target)
{
    auto& queue = postedMessages();
    queue.erase(std::remove_if(queue.begin(), queue.end(), [target](const PostedMessage& m) { return m.target == target; }),
                queue.end());
}

int KsDeliverPostedMessages()
{
    auto& queue = postedMessages();
    // Only what was posted before: a receiver that posts again waits for the next round. A
    // receiver may make another window forget its messages, so each one is taken off first.
    std::size_t due = queue.size();
    int delivered = 0;
    while (due > 0 && !queue.empty()) {
        const PostedMessage m = queue.front();
        queue.pop_front();
        --due;
        m.target->OnViewMessage(m.message, m.wParam, m.lParam);
        ++delivered;
    }
    return delivered;
}

void KsSetPostWakeup(std::function<void()> wakeup)
{
    postWakeup() = std::move(wakeup);
}
