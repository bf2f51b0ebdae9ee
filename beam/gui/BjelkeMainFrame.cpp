#include "BjelkeMainFrame.h"

#include "BjelkeApp.h"
#include "BjelkeDocument.h"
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

enum Command : int {
    modelStatics = 32784, annexDefault = 32835, annexNorsk = 32836,
    materialData = 32800, mainGeometry = 32801, sectionGeometry = 32802, columnData = 32803, loadCases = 32805,
    combinations = 32806, summary = 32824, displacements = 32828, supportForces = 32829, momentShear = 32830,
};
}

CBjelkeMainFrame::CBjelkeMainFrame(CBjelkeApp* app) : CKsMDIFrameWnd(app), m_pBeamApp(app)
{
    setObjectName(QStringLiteral("BjelkeMainFrame"));
    if (QToolBar* bar = GetToolBar(0))
        bar->setObjectName(QStringLiteral("MainToolBar"));
    // The help pane in the dock, so that the help-window command shows the focused field's sketch.
    if (QDockWidget* help = GetHelpWindow()) {
        help->setObjectName(QStringLiteral("HelpPane"));
        QWidget* placeholder = help->widget();
        CHelpDockingWnd::InstallIn(help);
        delete placeholder;
    }
    BuildBeamMenus();
    RestoreToolBarState();
    connect(GetMdiArea(), &QMdiArea::subWindowActivated, this, [this] { UpdateBeamCommands(); });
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

QAction* CBjelkeMainFrame::GetBeamAction(int command) const
{
    auto it = m_BeamActions.find(command);
    return it == m_BeamActions.end() ? nullptr : it->second;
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
    auto select = [this](int listId, int treeIndex) {
        return [this, listId, treeIndex] {
            CStatBjelkeTreeControlView* tree = GetActiveTree();
            CBjelkeDocument* document = tree ? tree->GetBeamDocument() : nullptr;
            CStatBjelkKsRec* root = document ? document->GetBeamRoot() : nullptr;
            if (root)
                SelectInTree(listId == 0 ? static_cast<CKsDataSource*>(root->GetMaterialRecord())
                                         : root->GetList(listId),
                             treeIndex);
        };
    };
    AddBeamCommand(data, materialData, select(0, 0), true);
    AddBeamCommand(data, mainGeometry, select(KsList::nodes, 0), true);
    AddBeamCommand(data, sectionGeometry, select(KsList::geometries, 0), true);
    AddBeamCommand(data, columnData, select(KsList::columnGeometries, 0), true);
    AddBeamCommand(data, loadCases, select(KsList::loadCases, 0), true);
    AddBeamCommand(data, combinations, select(KsList::combinations, 0), true);
    AddBeamCommand(data, CStatBjelk3WaySplitter::sectionDivision, [this] {
        if (auto* split = dynamic_cast<CStatBjelk3WaySplitter*>(GetActiveChildFrame()))
            split->RouteCommand(CStatBjelk3WaySplitter::sectionDivision);
    });
    QMenu* results = insertMenu("R&esultater");
    AddBeamCommand(results, summary, select(KsList::spans, 1), true);
    AddBeamCommand(results, displacements, select(KsList::spans, 2), true);
    AddBeamCommand(results, supportForces, select(KsList::nodes, 1), true);
    AddBeamCommand(results, momentShear, [this] {
        CStatBjelkeTreeControlView* tree = GetActiveTree();
        CBjelkeDocument* document = tree ? tree->GetBeamDocument() : nullptr;
        CKsRecordList* spans = document ? document->GetBeamRoot()->GetList(KsList::spans) : nullptr;
        if (spans && spans->GetCount() > 0)
            SelectInTree(spans->GetRecord(0), 0);
    }, true);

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

bool CBjelkeMainFrame::SelectInTree(CKsDataSource* source, int treeIndex)
{
    CStatBjelkeTreeControlView* tree = GetActiveTree();
    CKsChangeView* view = source ? source->GetChangeView(treeIndex, true) : nullptr;
    const KsTreeItem item = tree && view ? tree->FindItemByChangeView(view) : 0;
    if (!item)
        return false;
    tree->SelectItem(item);
    return true;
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
    CStatBjelkKsRec* root = document ? document->GetBeamRoot() : nullptr;
    auto count = [root](int listId) {
        CKsRecordList* list = root ? root->GetList(listId) : nullptr;
        return list ? list->GetCount() : 0;
    };
    CKsChangeView* selected = tree ? tree->GetItemChangeView(tree->GetSelectedItem()) : nullptr;
    auto state = [&](int command, CKsDataSource* source, int treeIndex, bool enabled) {
        QAction* action = GetBeamAction(command);
        if (!action)
            return;
        action->setEnabled(root && enabled);
        action->setChecked(root && source && selected && source->GetChangeView(treeIndex, true) == selected);
    };
    auto list = [root](int id) -> CKsDataSource* { return root ? root->GetList(id) : nullptr; };
    state(materialData, root ? static_cast<CKsDataSource*>(root->GetMaterialRecord()) : nullptr, 0, true);
    state(mainGeometry, list(KsList::nodes), 0, true);
    state(sectionGeometry, list(KsList::geometries), 0, true);
    state(columnData, list(KsList::columnGeometries), 0, true);
    state(loadCases, list(KsList::loadCases), 0, count(KsList::spans) > 0);
    state(combinations, list(KsList::combinations), 0, count(KsList::loadCases) > 0);
    state(summary, list(KsList::spans), 1, true);
    state(displacements, list(KsList::spans), 2, true);
    state(supportForces, list(KsList::nodes), 1, true);
    state(momentShear, count(KsList::spans) > 0 ? root->GetList(KsList::spans)->GetRecord(0) : nullptr, 0, true);

    if (QAction* action = GetBeamAction(CStatBjelk3WaySplitter::sectionDivision)) {
        bool enabled = false;
        if (auto* split = dynamic_cast<CStatBjelk3WaySplitter*>(GetActiveChildFrame()))
            split->RouteUpdate(CStatBjelk3WaySplitter::sectionDivision, enabled);
        action->setEnabled(enabled);
    }
    for (int command : {CStatBjelkeTreeControlView::newSection, CStatBjelkeTreeControlView::newColumn,
                        CStatBjelkeTreeControlView::newLoadCase, CStatBjelkeTreeControlView::newCombination,
                        CStatBjelkeTreeControlView::deleteGroup})
        if (QAction* action = GetBeamAction(command))
            action->setEnabled(tree && tree->IsCommandEnabled(command));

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
