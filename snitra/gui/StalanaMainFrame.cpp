#include "StalanaMainFrame.h"

#include "KsCommandPicture.h"
#include "KsMessages.h"
#include "KsHelpPane.h"
#include "KsPrintFile.h"
#include "KsStalanaDoc.h"
#include "KsStringTable.h"
#include "KsUserInterface.h"
#include "Stalana3WaySplitter.h"
#include "StalanaApp.h"
#include "StalanaTreeView.h"
#include "StalAnalyseKsRec.h"
#include "StanalBerRec.h"
#include "StanalDialogs.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDockWidget>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>

namespace {
QString qs(const char* text) { return QString::fromUtf8(text); }

struct DataCommand {
    int command;
    const char* text;
    bool results;
};
// The data and result commands of the document frame, in their menus' order.
constexpr DataCommand dataCommands[] = {
    {32800, "&Materialdata", false}, {32802, "&Geometri", false}, {32805, "&Krefter", false},
    {32844, "K&onsentrerte Laster", false}, {32824, "&Utnyttelser", true}, {32835, "&Tverrsnittskontroll", true},
    {32836, "&Knekkingskontroll", true},
};
// Tool commands without a menu.
constexpr int toolCommands[] = {32837, 32838, 32839, 32843};
}

CMainFrame::CMainFrame(CKsStalanaApp* app) : CKsMDIFrameWnd(app), m_pApp(app)
{
    setObjectName(QStringLiteral("StalanaMainFrame"));
    if (QDockWidget* help = GetHelpWindow())
        CHelpDockingWnd::DockAtBottom(this, help);
    BuildMenus();
    if (QToolBar* bar = GetToolBar(0)) {
        bar->setObjectName(QStringLiteral("MainToolBar"));
        bar->setWindowTitle(QString());
        bar->clear();
        for (int command : toolBarButtons) {
            if (command == 0) {
                bar->addSeparator();
                continue;
            }
            QAction* action = FindCommandAction(command);
            if (!action)
                action = KsCommandButton(command, bar);   // a layer's command, bound once it is built
            if (action->icon().isNull())
                action->setIcon(KsCommandPicture(command));
            bar->addAction(action);
        }
    }
    RestoreLayout();
    connect(GetMdiArea(), &QMdiArea::subWindowActivated, this, [this] { UpdateStalanaCommands(); });
}

QAction* CMainFrame::AddStalanaCommand(QMenu* menu, int command, const QString& text, std::function<void()> run,
                                       bool checkable)
{
    auto* action = menu ? menu->addAction(text) : new QAction(text, this);
    action->setObjectName(QString::number(command));
    action->setCheckable(checkable);
    connect(action, &QAction::triggered, this, [this, run = std::move(run)] {
        run();
        UpdateStalanaCommands();
        UpdateCommands();
    });
    m_Actions[command] = action;
    return action;
}

QAction* CMainFrame::GetStalanaAction(int command) const
{
    auto it = m_Actions.find(command);
    return it == m_Actions.end() ? nullptr : it->second;
}

QAction* CMainFrame::FindCommandAction(int command) const
{
    QAction* action = GetStalanaAction(command);
    return action ? action : CKsMDIFrameWnd::FindCommandAction(command);
}

void CMainFrame::BuildMenus()
{
    QAction* before = menuBar()->actions().size() > 3 ? menuBar()->actions().at(3) : nullptr;
    auto insertMenu = [this, before](const char* title) {
        auto* menu = new QMenu(qs(title), this);
        menuBar()->insertMenu(before, menu);
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateStalanaCommands(); });
        return menu;
    };
    QMenu* data = insertMenu("&Data");
    QMenu* results = insertMenu("R&esultater");
    auto forward = [this](int command) {
        return [this, command] {
            if (CStalana3WaySplitter* split = GetActiveSplitter())
                split->RouteCommand(command);
        };
    };
    for (const DataCommand& c : dataCommands)
        AddStalanaCommand(c.results ? results : data, c.command, qs(c.text), forward(c.command), true);
    for (int command : toolCommands)
        addAction(AddStalanaCommand(nullptr, command, QString::number(command), forward(command), true));
    data->addSeparator();
    // The framework's calculation command, in this menu too.
    if (QAction* calculate = GetAction(KsMenuCommand::calculate))
        data->addAction(calculate);
    QMenu* eurocode = insertMenu("Eurocode");
    auto* group = new QActionGroup(this);
    group->addAction(AddStalanaCommand(eurocode, CKsStalanaApp::annexDefault, qs("Anbefalte verdier"),
                                       [this] { m_pApp->OnAnnex(0); }, true));
    group->addAction(AddStalanaCommand(eurocode, CKsStalanaApp::annexNorsk, qs("Norsk"),
                                       [this] { m_pApp->OnAnnex(1); }, true));
    // The print selection goes before the print commands in the File menu.
    QMenu* file = menuBar()->actions().isEmpty() ? nullptr : menuBar()->actions().front()->menu();
    if (file) {
        QAction* first = file->actions().isEmpty() ? nullptr : file->actions().front();
        QAction* content = AddStalanaCommand(nullptr, printContent, qs("&Innhold utskrift..."), [this] { OnPrintContent(); });
        file->insertAction(first, content);
        connect(file, &QMenu::aboutToShow, this, [this] { UpdateStalanaCommands(); });
    }
    UpdateStalanaCommands();
}

CStalana3WaySplitter* CMainFrame::GetActiveSplitter() const
{
    if (auto* active = dynamic_cast<CStalana3WaySplitter*>(GetActiveChildFrame()))
        return active;
    // Without an active frame (the profile tables' frames are hidden): the active document's
    // frame, else the only document frame.
    CTovDocument* document = m_pApp->GetActiveDocument();
    CStalana3WaySplitter* only = nullptr;
    int count = 0;
    for (QMdiSubWindow* window : GetMdiArea()->subWindowList())
        if (auto* split = dynamic_cast<CStalana3WaySplitter*>(window)) {
            if (document && split->GetDocument() == document)
                return split;
            only = split;
            ++count;
        }
    return count == 1 ? only : nullptr;
}

CKsStalanaTreeCView* CMainFrame::GetActiveTree() const
{
    CStalana3WaySplitter* split = GetActiveSplitter();
    return split ? dynamic_cast<CKsStalanaTreeCView*>(split->GetTreeView()) : nullptr;
}

void CMainFrame::UpdateStalanaCommands()
{
    CStalana3WaySplitter* split = GetActiveSplitter();
    auto update = [&](int command) {
        if (QAction* action = GetStalanaAction(command)) {
            bool enabled = false, checked = false;
            if (split)
                split->UpdateDataCommand(command, enabled, checked);
            action->setEnabled(enabled);
            action->setChecked(checked);
        }
    };
    for (const DataCommand& c : dataCommands)
        update(c.command);
    for (int command : toolCommands)
        update(command);
    const bool document = split && dynamic_cast<CKsStalanaDoc*>(split->GetDocument());
    for (int command : {int(printContent)})
        if (QAction* action = GetStalanaAction(command))
            action->setEnabled(document);
    for (auto [command, annex] : {std::pair{int(CKsStalanaApp::annexDefault), 0}, std::pair{int(CKsStalanaApp::annexNorsk), 1}})
        if (QAction* action = GetStalanaAction(command)) {
            action->setEnabled(true);
            action->setChecked(m_pApp->IsAnnexChecked(annex));
        }
}

void CMainFrame::OnPrintContent()
{
    auto* document = dynamic_cast<CKsStalanaDoc*>(m_pApp->GetActiveDocument());
    if (!document)
        return;
    CStanalUtsDial dialog(document, this);
    dialog.exec();
}

bool CMainFrame::WriteReport(CTovDocument* document, CKsPrintFile*& printFile)
{
    auto* stalana = dynamic_cast<CKsStalanaDoc*>(document);
    if (!stalana)
        return CKsMDIFrameWnd::WriteReport(document, printFile);
    return WriteProgramReport(*stalana, printFile);
}

bool CMainFrame::WriteProgramReport(CKsStalanaDoc& document, CKsPrintFile*& printFile)
{
    printFile = nullptr;
    CStalAnalyseKsRec* root = document.GetAnalRoot();
    CStanalUtsRec* selection = root ? root->GetPrintSelection() : nullptr;
    if (!selection)
        return false;
    std::unique_ptr<CTovPrintFile> file;
    try {
        file = selection->GenerateReport(*root);
    } catch (const std::exception& e) {
        // Reported as the framework reports it; no file is left.
        ReportException(e);
        return true;
    }
    if (!file || !file->IsOpen())
        return true;
    file->Finish();
    printFile = file.release();
    return true;
}

void CMainFrame::SaveLayout()
{
    // In this program the bar-state name is empty, where earlier runs stored theirs.
    m_pApp->GetUserFile().WriteString("Oppsett", "", saveState().toBase64().toStdString());
}

void CMainFrame::RestoreLayout()
{
    const std::string saved = m_pApp->GetUserFile().GetString("Oppsett", "", 4096);
    if (!saved.empty())
        restoreState(QByteArray::fromBase64(QByteArray::fromStdString(saved)));
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    SaveLayout();
    CKsMDIFrameWnd::closeEvent(event);
}
