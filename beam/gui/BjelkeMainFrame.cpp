#include "BjelkeMainFrame.h"

#include "BeamReportViews.h"
#include "BeamGraphicFrames.h"

#include "BjelkeApp.h"
#include "BjelkeDocument.h"
#include "BjelkeToolBar.h"
#include "KsCommandPicture.h"
#include "KsHelpPane.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsStringTable.h"
#include "StatBjelkKsRec.h"
#include "StatBjelk3WaySplitter.h"
#include "StatBjelkeTreeControlView.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

namespace {
CBjelkeMainFrame::ReportWriter g_reportWriter;

// Why "Beregning" is off where no beam of the window is calculated.
const char* const profileTableNotCalculatedText =
    "En profiltabell beregnes ikke: velg vinduet til bjelken som skal beregnes.";
const char* const calculateFromTreeWindowText =
    "Dette vinduet viser bare tegningen: beregn fra dokumentets vindu med treet.";

enum Command : int {
    modelStatics = 32784, annexDefault = 32835, annexNorsk = 32836,
    materialData = 32800, mainGeometry = 32801, sectionGeometry = 32802, columnData = 32803, loadCases = 32805,
    combinations = 32806, summary = 32824, displacements = 32828, supportForces = 32829, momentShear = 32830,
    printContents = 26001,
};
}

CBjelkeMainFrame::CBjelkeMainFrame(CBjelkeApp* app) : CKsMDIFrameWnd(app), m_pBeamApp(app)
{
    setObjectName(QStringLiteral("BjelkeMainFrame"));
    // The help pane in the dock, where the focused field's sketch shows from the start.
    if (QDockWidget* help = GetHelpWindow())
        CHelpDockingWnd::DockAtBottom(this, help);
    BuildBeamMenus();
    if (QToolBar* bar = GetToolBar(0)) {
        bar->setObjectName(QStringLiteral("MainToolBar"));
        KsFillBeamToolBar(bar, [this](int command) { return FindCommandAction(command); });
    }
    AddPalette();
    RestoreToolBarState();
    connect(GetMdiArea(), &QMdiArea::subWindowActivated, this, [this] { UpdateBeamCommands(); });
}

void CBjelkeMainFrame::AddPalette()
{
    QToolBar* bar = GetToolBar(0);
    if (!bar)
        return;
    bar->addSeparator();
    m_pPalette = new QActionGroup(this);
    m_pPalette->setExclusive(true);
    auto add = [this, bar](QAction* action, int command) {
        action->setObjectName(QString::number(command));
        action->setEnabled(false);
        bar->addAction(action);
        m_BeamActions[command] = action;
        connect(action, &QAction::triggered, this, [this, command] {
            if (CBjelkeGraphicsFrame* frame = GetActiveGraphicsFrame()) {
                if (KsPalette::IsViewCommand(command))
                    frame->RunViewCommand(command);
                else
                    frame->RouteCommand(command);
            }
            UpdateBeamCommands();
        });
    };
    // The graphic view's zoom and options, as its own keys and context menu run them: the
    // button's picture and tip made as for any command, the view answering it.
    for (int command : KsPalette::viewCommands) {
        QAction* action = KsCommandButton(command, this);
        action->setProperty(KsUnboundCommandProperty, false);
        add(action, command);
    }
    for (int command : KsPalette::barCommands) {
        const QString text = QString::fromStdString(KsStringTable::Load(command));
        const int cut = text.indexOf(QLatin1Char('\n'));
        auto* action = new QAction(cut >= 0 ? text.mid(cut + 1) : text, this);
        action->setStatusTip(cut >= 0 ? text.left(cut) : text);
        action->setCheckable(true);
        action->setIcon(KsPaletteIcon(command));
        m_pPalette->addAction(action);
        add(action, command);
    }
}

void CBjelkeMainFrame::SetReportWriter(ReportWriter writer)
{
    g_reportWriter = std::move(writer);
}

bool CBjelkeMainFrame::WriteReport(CTovDocument* document, CKsPrintFile*& printFile)
{
    auto* beam = dynamic_cast<CBjelkeDocument*>(document);
    if (!beam)
        return CKsMDIFrameWnd::WriteReport(document, printFile);
    return WriteProgramReport(*beam, printFile);
}

bool CBjelkeMainFrame::WriteProgramReport(CBjelkeDocument& document, CKsPrintFile*& printFile)
{
    printFile = nullptr;
    return g_reportWriter ? g_reportWriter(document, printFile) : false;
}

QAction* CBjelkeMainFrame::AddBeamCommand(QMenu* menu, int command, std::function<void()> run, bool checkable)
{
    auto* action = menu->addAction(QString::fromStdString(KsStringTable::Load(command)));
    action->setObjectName(QString::number(command));
    action->setCheckable(checkable);
    connect(action, &QAction::triggered, this, [this, run = std::move(run)] {
        run();
        UpdateBeamCommands();
        UpdateCommands();
    });
    m_BeamActions[command] = action;
    return action;
}

void CBjelkeMainFrame::RemoveBeamCommand(int command)
{
    auto it = m_BeamActions.find(command);
    if (it == m_BeamActions.end())
        return;
    // Deleting the action takes it off every widget and out of its group.
    delete it->second;
    m_BeamActions.erase(it);
}

QAction* CBjelkeMainFrame::GetBeamAction(int command) const
{
    auto it = m_BeamActions.find(command);
    return it == m_BeamActions.end() ? nullptr : it->second;
}

QAction* CBjelkeMainFrame::FindCommandAction(int command) const
{
    QAction* action = GetBeamAction(command);
    return action ? action : CKsMDIFrameWnd::FindCommandAction(command);
}

void CBjelkeMainFrame::BuildBeamMenus()
{
    CBjelkeApp* app = m_pBeamApp;
    // The tree's commands join the edit menu of the framework.
    for (QAction* menuAction : menuBar()->actions())
        if (QMenu* menu = menuAction->menu(); menu && menu->title() == QStringLiteral("&Rediger")) {
            menu->addSeparator();
            for (int command : {CStatBjelkeTreeControlView::newSection, CStatBjelkeTreeControlView::newColumn,
                                CStatBjelkeTreeControlView::newLoadCase, CStatBjelkeTreeControlView::newCombination,
                                CStatBjelkeTreeControlView::deleteGroup})
                AddBeamCommand(menu, command, [this, command] {
                    if (CStatBjelkeTreeControlView* tree = GetActiveTree())
                        tree->OnCommand(command);
                });
            connect(menu, &QMenu::aboutToShow, this, [this] { UpdateBeamCommands(); });
        }

    QAction* before = menuBar()->actions().size() > 3 ? menuBar()->actions().at(3) : nullptr;
    auto insertMenu = [this, before](const char* title) {
        auto* menu = new QMenu(QString::fromUtf8(title), this);
        menuBar()->insertMenu(before, menu);
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateBeamCommands(); });
        return menu;
    };
    QMenu* data = insertMenu("&Data");
    // The data groups belong to the document frame; the menu forwards to the active one.
    auto forward = [this](int command) {
        return [this, command] {
            if (CStatBjelk3WaySplitter* split = GetActiveSplitter())
                split->RouteCommand(command);
        };
    };
    for (int command : {materialData, mainGeometry, sectionGeometry, columnData, loadCases, combinations})
        AddBeamCommand(data, command, forward(command), true);
    AddBeamCommand(data, CStatBjelk3WaySplitter::sectionDivision, forward(CStatBjelk3WaySplitter::sectionDivision));
    QMenu* results = insertMenu("R&esultater");
    for (int command : {summary, displacements, supportForces, momentShear})
        AddBeamCommand(results, command, forward(command), true);

    // The report's content, in the file menu with the print commands.
    m_BeamActions[printContents] = AddFileCommand(static_cast<KsMenuCommand>(printContents),
                                                  QString::fromStdString(KsStringTable::Load(printContents)), [this] {
        auto* document = dynamic_cast<CBjelkeDocument*>(m_pBeamApp->GetActiveDocument());
        if (!document)
            if (CStatBjelkeTreeControlView* tree = GetActiveTree())
                document = tree->GetBeamDocument();
        if (document)
            KsRunPrintContentDialog(*document, this);
    });

    // The window menu of the framework takes the geometry figure's own window.
    for (QAction* menuAction : menuBar()->actions())
        if (QMenu* menu = menuAction->menu(); menu && menu->title() == QStringLiteral("&Vindu")) {
            auto* action = new QAction(QStringLiteral("&Nytt vindu"), menu);
            action->setObjectName(QString::number(newWindow));
            menu->insertAction(menu->actions().value(0), action);
            connect(action, &QAction::triggered, this, [this] {
                CStatBjelk3WaySplitter* split = GetActiveSplitter();
                CStatBjelkeTreeControlView* tree = GetActiveTree();
                if (const int id = GetActiveGraphicTemplate(); id && split)
                    m_pBeamApp->OpenGraphicWindow(split->GetDocument(), id,
                                                  tree ? tree->GetItemChangeView(tree->GetSelectedItem()) : nullptr);
                UpdateBeamCommands();
            });
            m_BeamActions[newWindow] = action;
            connect(menu, &QMenu::aboutToShow, this, [this] { UpdateBeamCommands(); });
        }

    QMenu* model = insertMenu("&Modell");
    AddBeamCommand(model, modelStatics, [app] { app->NewDocumentOfModel(KsBeamApp::modelStatics); }, true);
    QMenu* eurocode = insertMenu("Eurocode");
    auto* group = new QActionGroup(this);
    group->addAction(AddBeamCommand(eurocode, annexDefault, [app] { app->OnAnnex(KsBeamApp::annexRecommended); }, true));
    group->addAction(AddBeamCommand(eurocode, annexNorsk, [app] { app->OnAnnex(KsBeamApp::annexNorwegian); }, true));
    UpdateBeamCommands();
}

CStatBjelkeTreeControlView* CBjelkeMainFrame::GetActiveTree() const
{
    CKsMDIChildWnd* frame = GetActiveChildFrame();
    if (!frame)
        if (auto list = GetMdiArea()->subWindowList(); list.size() == 1)
            frame = dynamic_cast<CKsMDIChildWnd*>(list.front());
    return frame ? frame->findChild<CStatBjelkeTreeControlView*>() : nullptr;
}

CStatBjelk3WaySplitter* CBjelkeMainFrame::GetActiveSplitter() const
{
    CKsMDIChildWnd* frame = GetActiveChildFrame();
    if (!frame)
        if (auto list = GetMdiArea()->subWindowList(); list.size() == 1)
            frame = dynamic_cast<CKsMDIChildWnd*>(list.front());
    return dynamic_cast<CStatBjelk3WaySplitter*>(frame);
}

CBjelkeGraphicsFrame* CBjelkeMainFrame::GetActiveGraphicsFrame() const
{
    if (auto* own = dynamic_cast<CBjelkeGrafWnd*>(GetMdiArea()->activeSubWindow()); own && !own->isHidden())
        return own->GetFrame();
    CStatBjelk3WaySplitter* split = GetActiveSplitter();
    return split ? split->GetBeamGraphicFrame() : nullptr;
}

int CBjelkeMainFrame::GetActiveGraphicTemplate() const
{
    CStatBjelk3WaySplitter* split = GetActiveSplitter();
    CBjelkeGraphicsFrame* frame = split ? split->GetBeamGraphicFrame() : nullptr;
    if (!frame)
        return 0;
    for (const CBjelkeApp::GraphicTemplate& t : CBjelkeApp::GetGraphicTemplates())
        if (frame->objectName() == QLatin1String(t.frameClass) && t.id != CTKombKBSnittGrafWnd::templateId
            && m_pBeamApp->FindDocTemplateId(t.frameClass, t.viewClass) == t.id)
            return t.id;
    return 0;
}

void CBjelkeMainFrame::OnCommand(int command)
{
    if (QAction* action = GetBeamAction(command); action && action->isEnabled())
        action->trigger();
}

void CBjelkeMainFrame::UpdateBeamCommands()
{
    CStatBjelkeTreeControlView* tree = GetActiveTree();
    auto* document = dynamic_cast<CBjelkeDocument*>(m_pBeamApp->GetActiveDocument());
    if (!document && tree)
        document = tree->GetBeamDocument();
    CStatBjelk3WaySplitter* split = GetActiveSplitter();
    if (QAction* calculate = GetAction(KsMenuCommand::calculate)) {
        // Off while the input lacks something, or where no beam is calculated (a profile table,
        // a window of drawings alone): the tip and the status line say why. (Set once an update:
        // an action switched back and forth in each would update the commands without end.)
        CTovDocument* any = m_pBeamApp->GetActiveDocument();
        auto* active = dynamic_cast<CBjelkeDocument*>(any);
        QString missing = active ? QString::fromStdString(active->GetMissingInput()) : QString();
        if (any && !active) {
            missing = QString::fromUtf8(profileTableNotCalculatedText);
        } else if (!any && GetMdiArea()->activeSubWindow() && !GetMdiArea()->activeSubWindow()->isHidden()) {
            missing = QString::fromUtf8(calculateFromTreeWindowText);
        }
        calculate->setToolTip(missing.isEmpty() ? QStringLiteral("Beregning") : QStringLiteral("Beregning: ") + missing);
        calculate->setStatusTip(missing);
    }
    for (int command : {materialData, mainGeometry, sectionGeometry, columnData, loadCases, combinations, summary,
                        displacements, supportForces, momentShear})
        if (QAction* action = GetBeamAction(command)) {
            bool enabled = false;
            bool checked = false;
            if (split)
                split->UpdateDataGroup(command, enabled, checked);
            action->setEnabled(enabled);
            action->setChecked(checked);
        }
    if (QAction* action = GetBeamAction(CStatBjelk3WaySplitter::sectionDivision)) {
        bool enabled = false;
        if (split)
            split->RouteUpdate(CStatBjelk3WaySplitter::sectionDivision, enabled);
        action->setEnabled(enabled);
    }
    for (int command : {CStatBjelkeTreeControlView::newSection, CStatBjelkeTreeControlView::newColumn,
                        CStatBjelkeTreeControlView::newLoadCase, CStatBjelkeTreeControlView::newCombination,
                        CStatBjelkeTreeControlView::deleteGroup})
        if (QAction* action = GetBeamAction(command))
            action->setEnabled(tree && tree->IsCommandEnabled(command));
    // The palette follows the graphic frame it works on, in a window of its own as in the pane.
    CBjelkeGraphicsFrame* graphics = GetActiveGraphicsFrame();
    auto palette = [graphics](int command, bool& enabled, bool& checked) {
        enabled = checked = false;
        if (graphics && !graphics->UpdateViewCommand(command, enabled))
            graphics->UpdatePaletteCommand(command, enabled, checked);
    };
    for (int command : KsPalette::viewCommands)
        if (QAction* action = GetBeamAction(command)) {
            bool enabled = false, checked = false;
            palette(command, enabled, checked);
            action->setEnabled(enabled);
        }
    for (int command : KsPalette::barCommands)
        if (QAction* action = GetBeamAction(command)) {
            bool enabled = false, checked = false;
            palette(command, enabled, checked);
            action->setEnabled(enabled);
            action->setChecked(checked);
        }

    if (QAction* action = GetBeamAction(printContents))
        action->setEnabled(document != nullptr);
    if (QAction* action = GetBeamAction(newWindow))
        action->setEnabled(GetActiveGraphicTemplate() != 0);
    if (QAction* action = GetBeamAction(modelStatics)) {
        action->setEnabled(true);
        action->setChecked(KsBeamApp::IsModelChecked(KsBeamApp::modelStatics, document));
    }
    for (auto [command, annex] : {std::pair{annexDefault, 0}, std::pair{annexNorsk, 1}})
        if (QAction* action = GetBeamAction(command)) {
            action->setEnabled(true);
            action->setChecked(m_pBeamApp->IsAnnexChecked(annex, document));
        }
}

// Layout -------------------------------------------------------------------------------------------

void CBjelkeMainFrame::SaveToolBarState()
{
    const std::string name = KsStringTable::Load(toolBarStateNameId);
    m_pBeamApp->GetUserFile().WriteString("Oppsett", name, saveState().toBase64().toStdString());
}

void CBjelkeMainFrame::RestoreToolBarState()
{
    const std::string name = KsStringTable::Load(toolBarStateNameId);
    const std::string saved = m_pBeamApp->GetUserFile().GetString("Oppsett", name, 4096);
    if (!saved.empty())
        restoreState(QByteArray::fromBase64(QByteArray::fromStdString(saved)));
}

void CBjelkeMainFrame::closeEvent(QCloseEvent* event)
{
    SaveToolBarState();
    CKsMDIFrameWnd::closeEvent(event);
}
