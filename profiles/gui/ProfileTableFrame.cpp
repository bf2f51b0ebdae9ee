#include "ProfileTableFrame.h"

#include "GeomValgTreeCtrl.h"
#include "KjoringRecord.h"
#include "KsIniFile.h"
#include "KsMDIFrameWnd.h"
#include "ProLibWinApp.h"
#include "KsStringTable.h"
#include "KsWinApp.h"
#include "ProLibApp.h"
#include "ProfileDialogs.h"
#include "ProfileGraphicViews.h"
#include "ProfileRow.h"
#include "ProfileLibraryRoot.h"
#include "ProfileTableDocument.h"

#include <QAbstractButton>
#include <QAction>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QMdiArea>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

#include <optional>

// Tree ------------------------------------------------------------------------------------------------

CKsStalProfilTreeCView::CKsStalProfilTreeCView(QWidget* parent) : CTreeViewEx(parent)
{
    setObjectName(QStringLiteral("CKsStalProfilTreeCView"));
    SetImageList(CGeomValgTreeCtrl::MakeImages());
    // A label is edited only where the item allows it and while editing is switched on, whatever
    // the library's origin.
    auto allowed = GetModel()->canEditLabel;
    GetModel()->canEditLabel = [this, allowed](KsTreeItem item) {
        CProLibProfilKjoringRec* library = GetLibrary();
        return allowed && allowed(item) && library && library->IsEditingEnabled();
    };
}

CKsStalProfilDoc* CKsStalProfilTreeCView::GetTableDocument() const
{
    return dynamic_cast<CKsStalProfilDoc*>(GetDocument());
}

CProLibProfilKjoringRec* CKsStalProfilTreeCView::GetLibrary() const
{
    CKsStalProfilDoc* document = GetTableDocument();
    return document ? document->GetSteelLibrary() : nullptr;
}

void CKsStalProfilTreeCView::InitialUpdate(CKsStalProfilDoc* document)
{
    SetDocument(document);
    if (!document)
        return;
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    document->BuildTree(this);
    RefreshAllImages();
    if (const QModelIndex root = GetModel()->IndexOf(GetRootItem()); root.isValid())
        expand(root);
}

bool CKsStalProfilTreeCView::LoadContextMenu(QMenu* menu)
{
    menu->setTitle(QStringLiteral("Tremenu"));
    menu->setObjectName(QStringLiteral("menu370"));
    auto add = [&](int id, const char* text, std::function<void()> run, bool enabled) {
        QAction* action = menu->addAction(QString::fromUtf8(text), this, std::move(run));
        action->setObjectName(QString::number(id));
        action->setEnabled(enabled);
    };
    add(57635, "Klipp &ut\tCtrl+X", [this] { OnEditCut(); }, CanCut());
    add(57634, "&Kopier\tCtrl+C", [this] { OnEditCopy(); }, CanCopy());
    add(57637, "&Lim inn\tCtrl+V", [this] { OnEditPaste(); }, CanPaste());
    menu->addSeparator();
    CKsStalProfilDoc* document = GetTableDocument();
    add(cmdNewTable, "Ny profil&liste", [document] { if (document) document->NewTable(false); },
        document && document->IsCommandEnabled(cmdNewTable));
    auto* frame = dynamic_cast<CProLibProfil3WaySplitter*>(C3WaySplitterFrame::Of(this));
    for (auto [id, text] : {std::pair{int(cmdNewProfile), "Nytt &profil"}, std::pair{int(cmdDeleteProfile), "&Slett profil"}}) {
        bool enabled = false;
        if (frame)
            frame->UpdateNavigate(id, enabled);
        add(id, text, [frame, id] { if (frame) frame->RouteCommand(id); }, enabled);
    }
    return true;
}

// Frame -----------------------------------------------------------------------------------------------

namespace {
int profileFramesShown = 0;
}

CProLibProfil3WaySplitter::CProLibProfil3WaySplitter(CKsWinApp* app, CTovDocument* document, CKsProLibAppCore* core)
    : C3WaySplitterFrame(app, document, windowKind), m_pApp(app), m_pCore(core)
{
    setObjectName(QStringLiteral("CProLibProfil3WaySplitter"));
}

void CProLibProfil3WaySplitter::closeEvent(QCloseEvent* event)
{
    // At exit the tables close without asking.
    auto* app = dynamic_cast<CTovWinApp*>(m_pApp);
    auto* table = dynamic_cast<CKsStalProfilDoc*>(GetDocument());
    if (app && table && !KsProfileTableClosing::IsExiting() && !KsProfileTableClosing::Ask(*app, m_pCore, table, this)) {
        event->ignore();
        return;
    }
    C3WaySplitterFrame::closeEvent(event);
}

int CProLibProfil3WaySplitter::GetShownProfileFrames()
{
    return profileFramesShown;
}

void CProLibProfil3WaySplitter::showEvent(QShowEvent* event)
{
    C3WaySplitterFrame::showEvent(event);
    if (m_bShownOnce)
        return;
    m_bShownOnce = true;
    if (profileFramesShown++ != 0 || !m_pApp)
        return;
    if (std::optional<KsWindowPlacement> placement = m_pApp->GetUserFile().ReadWindowPlacementAt(windowKind, windowKind + 1))
        if (placement->showCmd == 3)
            showMaximized();
}

int CProLibProfil3WaySplitter::ShowGraphicView(const KsViewClass& viewClass, unsigned flags, bool force)
{
    const int shown = C3WaySplitterFrame::ShowGraphicView(viewClass, flags, force);
    if (auto* graphic = dynamic_cast<CProLibGrafView*>(GetGraphicView()))
        graphic->SetDocument(GetDocument());
    return shown;
}

void CProLibProfil3WaySplitter::ShowObject(CKsChangeView* view)
{
    C3WaySplitterFrame::ShowObject(view);
    m_pShown = view;
    if (auto* graphic = dynamic_cast<CProLibGrafView*>(GetGraphicView())) {
        graphic->SetDocument(GetDocument());
        graphic->ShowChangeViewRecord(view);
    }
}

bool CProLibProfil3WaySplitter::UpdateNavigate(int command, bool& enabled) const
{
    if (command < CListOrItemView::previous || command > CListOrItemView::use)
        return false;
    auto* form = dynamic_cast<CTovAlfaFormView*>(GetFormView());
    enabled = form && form->OnUpdateNavigate(command);
    return true;
}

bool CProLibProfil3WaySplitter::RouteCommand(int command)
{
    if (command == CListOrItemView::add || command == CListOrItemView::remove) {
        bool enabled = false;
        UpdateNavigate(command, enabled);
        if (auto* form = dynamic_cast<CListOrItemView*>(GetFormView()); form && enabled)
            form->OnNavigate(command);
        return true;
    }
    return C3WaySplitterFrame::RouteCommand(command);
}

bool CProLibProfil3WaySplitter::RouteUpdate(int command, bool& enabled)
{
    if (UpdateNavigate(command, enabled))
        return true;
    return C3WaySplitterFrame::RouteUpdate(command, enabled);
}

// Closing ---------------------------------------------------------------------------------------------

CCloseProLibProfileDlg::CCloseProLibProfileDlg(bool maySave, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dialog351"));
    setWindowTitle(QStringLiteral("Advarsel"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    top->addWidget(icon);
    auto* text = new QLabel(QStringLiteral("Hvis du lukker profiltabellen kan du ikke lenger velge profiler fra den. "
                                           "Hva ønsker du å gjøre?"),
                            this);
    text->setWordWrap(true);
    top->addWidget(text, 1);
    layout->addLayout(top);
    auto button = [&](int id, const char* caption, bool enabled) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::number(id));
        b->setEnabled(enabled);
        layout->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, id] { done(id); });
    };
    button(closeTable, "Lukk tabellen.", true);
    button(saveAndClose, "Lagre og lukk tabellen.", maySave);
    button(hideTables, "Skjul tabellen.", true);
    button(hideAndSave, "Skjul og lagre tabellen.", maySave);
    auto* cancel = new QPushButton(QStringLiteral("Avbryt"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    layout->addWidget(cancel);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QAbstractButton* CCloseProLibProfileDlg::Button(int id) const
{
    return findChild<QAbstractButton*>(QString::number(id));
}

namespace {
std::function<int(bool)>& answerHook()
{
    static std::function<int(bool)> hook;
    return hook;
}
}

void KsProfileTableClosing::SetAnswerHook(std::function<int(bool maySave)> hook)
{
    answerHook() = std::move(hook);
}

namespace {
bool exiting = false;
}

void KsProfileTableClosing::SetExiting(bool on)
{
    exiting = on;
}

bool KsProfileTableClosing::IsExiting()
{
    return exiting;
}

bool KsProfileTableClosing::Ask(CTovWinApp& app, CKsProLibAppCore* core, CKsStalProfilDoc* table, QWidget* parent)
{
    CStalProfilKjoringRec* library = table ? table->GetSteelLibrary() : nullptr;
    const bool maySave = library && library->CanEdit();
    int answer = 0;
    if (answerHook()) {
        answer = answerHook()(maySave);
    } else {
        CCloseProLibProfileDlg dialog(maySave, parent);
        answer = dialog.exec();
    }
    // The warning is the one question of the closing: its answer says whether the table is saved,
    // and a save the user cancels (Lagre som of a new table) keeps the window.
    if ((answer == CCloseProLibProfileDlg::saveAndClose || answer == CCloseProLibProfileDlg::hideAndSave) && maySave &&
        !app.OnFileSave(table))
        return false;
    switch (answer) {
    case CCloseProLibProfileDlg::closeTable:
        table->SetModifiedFlag(false);
        return true;
    case CCloseProLibProfileDlg::saveAndClose: return true;
    case CCloseProLibProfileDlg::hideTables:
    case CCloseProLibProfileDlg::hideAndSave:
        if (core)
            core->HideProfileTables(true);
        return false;
    default: return false;
    }
}

// The application's side ---------------------------------------------------------------------------------

bool KsProLibGui::CreateTableFrame(CTovWinApp& app, CKsStalProfilDoc* table, CKsProLibAppCore& core)
{
    CKsMDIFrameWnd* main = app.GetMainFrame();
    if (!main || !table || !table->GetRootRecord())
        return false;
    auto* frame = new CProLibProfil3WaySplitter(&app, table, &core);
    main->GetMdiArea()->addSubWindow(frame);
    auto* tree = new CKsStalProfilTreeCView;
    frame->CreateClient(tree);
    tree->InitialUpdate(table);
    frame->setWindowTitle(QString::fromStdString(table->GetTitle()));
    // While the tables are hidden a table opens hidden: showing it first would make it the active
    // window, and take the maximised state of the document's window the user works in.
    if (core.AreTablesHidden()) {
        frame->setEnabled(false);
        frame->hide();
    } else
        frame->ActivateFrame(1);
    // Editing a profile: its input dialog while the tables are hidden (the general section, which
    // has none, shows them again); otherwise the row selected in the table's window.
    QPointer<CProLibProfil3WaySplitter> guarded(frame);
    table->editProfile = [&core, table, guarded](CProLibProfil* row) {
        if (!row)
            return false;
        if (core.AreTablesHidden()) {
            std::unique_ptr<CKsDialog> dialog(row->CreateInputDialog());
            if (auto* input = dynamic_cast<CProLibProfilDialog*>(dialog.get())) {
                input->SetRecord(row);
                input->SetDocument(table);
                return input->exec() == QDialog::Accepted;
            }
            core.HideProfileTables(false);
        }
        if (guarded)
            guarded->SelectRecordInTree(row, 0);
        return true;
    };
    return true;
}

void KsProLibGui::SetExiting(bool on)
{
    KsProfileTableClosing::SetExiting(on);
}
