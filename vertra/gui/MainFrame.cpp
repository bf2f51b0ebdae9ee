#include "MainFrame.h"

#include "KsCommandPicture.h"
#include "KsStalbjelkApp.h"
#include "KsStalbjelkDoc.h"
#include "KsStringTable.h"
#include "StaalBjelkeKsRec.h"
#include "StalBjelk3WaySplitter.h"
#include "VertraModel.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace {
// The buttons of "Grafiske inndata", in order; 0 is a separator, -1 an empty slot.
constexpr int graphicButtons[] = {
    2016, 26071, 26072, 26073, 0, 2017, 2018, 2019, 2020, 2021, 2022, 2034, 2035, 2036, 0,
    2023, 2024, 2025, 0, 2028, 2029, 2030, 2031, 2032, -1, -1, -1,
};
}

CMainFrame::CMainFrame(CKsStalbjelkApp* app) : CBjelkeMainFrame(app), m_pApp(app)
{
    setObjectName(QStringLiteral("MainFrame"));
    if (QToolBar* main = CBjelkeMainFrame::GetToolBar(0))
        main->setWindowTitle(QString::fromStdString(KsStringTable::Load(mainToolBarTitleId)));

    // The graphic input's commands are the beam editor's and its view's, enabled as the graphic
    // pane's frame answers them.
    m_pGraphicBar = new QToolBar(QString::fromStdString(KsStringTable::Load(graphicToolBarTitleId)), this);
    m_pGraphicBar->setObjectName(QStringLiteral("GraphicToolBar"));
    // The beam editor's palette lives on this bar here, not after the main bar's buttons.
    QToolBar* mainBar = CBjelkeMainFrame::GetToolBar(0);
    for (int command : graphicButtons) {
        if (command == 0) {
            m_pGraphicBar->addSeparator();
            continue;
        }
        if (QAction* palette = command > 0 ? GetBeamAction(command) : nullptr) {
            if (mainBar)
                mainBar->removeAction(palette);
            m_pGraphicBar->addAction(palette);
            continue;
        }
        if (command > 0) {
            m_pGraphicBar->addAction(KsCommandButton(command, m_pGraphicBar));
            continue;
        }
        // An empty slot keeps its place as a gap: a button there would do nothing.
        m_pGraphicBar->addSeparator();
    }
    addToolBar(Qt::TopToolBarArea, m_pGraphicBar);
    // The separator the palette left at the main bar's end goes with it.
    if (mainBar && !mainBar->actions().isEmpty() && mainBar->actions().last()->isSeparator())
        mainBar->removeAction(mainBar->actions().last());
    statusBar();

    // File New asks for the model.
    if (QAction* fileNew = GetAction(KsMenuCommand::fileNew)) {
        disconnect(fileNew, &QAction::triggered, nullptr, nullptr);
        connect(fileNew, &QAction::triggered, this, [this] {
            m_pApp->NewDocumentWithModelChoice(true);
            UpdateCommands();
        });
    }
    for (QAction* menuAction : menuBar()->actions())
        if (QMenu* menu = menuAction->menu(); menu && menu->title() == QStringLiteral("&Modell")) {
            m_pSteelBeam = menu->addAction(QStringLiteral("St&ålbjelke"));
            m_pSteelBeam->setObjectName(QString::number(CKsStalbjelkApp::cmdSteelBeam));
            m_pSteelBeam->setCheckable(true);
            connect(m_pSteelBeam, &QAction::triggered, this, [this] {
                m_pApp->OnSteelBeamModel();
                UpdateModelCommand();
                UpdateBeamCommands();
            });
            connect(menu, &QMenu::aboutToShow, this, [this] { UpdateModelCommand(); });
        }
    UpdateModelCommand();

    // The tool bar's button becomes the command, in "R&esultater" after the beam's results.
    if (mainBar)
        for (QAction* action : mainBar->actions())
            if (action->objectName() == QString::number(CStalBjelk3WaySplitter::cmdDesign))
                m_pDesign = action;
    if (m_pDesign) {
        m_pDesign->setProperty(KsUnboundCommandProperty, false);
        m_pDesign->setText(QStringLiteral("&Dimensjonering"));
        m_pDesign->setCheckable(true);
        connect(m_pDesign, &QAction::triggered, this, [this] {
            if (auto* split = dynamic_cast<CStalBjelk3WaySplitter*>(GetActiveChildFrame()))
                split->RouteCommand(CStalBjelk3WaySplitter::cmdDesign);
            UpdateBeamCommands();
            UpdateDesignCommand();
        });
        for (QAction* menuAction : menuBar()->actions())
            if (QMenu* menu = menuAction->menu(); menu && menu->title() == QStringLiteral("R&esultater")) {
                menu->addAction(m_pDesign);
                connect(menu, &QMenu::aboutToShow, this, [this] { UpdateDesignCommand(); });
            }
        connect(GetMdiArea(), &QMdiArea::subWindowActivated, this, [this] { UpdateDesignCommand(); });
    }
    UpdateDesignCommand();
}

void CMainFrame::UpdateDesignCommand()
{
    if (!m_pDesign)
        return;
    bool enabled = false, checked = false;
    QString reason;
    CKsMDIChildWnd* child = GetActiveChildFrame();
    if (!child)
        if (auto list = GetMdiArea()->subWindowList(); list.size() == 1)
            child = dynamic_cast<CKsMDIChildWnd*>(list.front());
    if (auto* split = dynamic_cast<CStalBjelk3WaySplitter*>(child))
        split->UpdateDesignCommand(enabled, checked, &reason);
    m_pDesign->setEnabled(enabled);
    m_pDesign->setChecked(checked);
    // The button's tip and the status line say why the command is off.
    const QString tip = reason.isEmpty() ? QStringLiteral("Dimensjonering") : QStringLiteral("Dimensjonering: ") + reason;
    m_pDesign->setToolTip(tip);
    m_pDesign->setStatusTip(reason.isEmpty() ? QStringLiteral("Viser dimensjoneringsresultatene") : reason);
}

QToolBar* CMainFrame::GetToolBar(int index)
{
    return index == 1 ? m_pGraphicBar : CBjelkeMainFrame::GetToolBar(index);
}

void CMainFrame::UpdateModelCommand()
{
    if (!m_pSteelBeam)
        return;
    m_pSteelBeam->setEnabled(m_pApp->IsSteelBeamModelEnabled());
    auto* document = dynamic_cast<CKsStalbjelkDoc*>(m_pApp->GetActiveDocument());
    CStaalBjelkeKsRec* root = document ? document->GetStaalRoot() : nullptr;
    m_pSteelBeam->setChecked(root && root->GetModelId() == KsVertra::modelDesign);
}
