#include "KsMDIFrameWnd.h"

#include "KsCommandPicture.h"
#include "KsCountrySettings.h"
#include "KsDocument.h"
#include "KsStringTable.h"
#include "KsText.h"
#include "KsUndo.h"
#include "KsWinApp.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QActionEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStyle>
#include <QStatusTipEvent>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

namespace {
// Show commands of a saved placement.
constexpr int swNormal = 1, swMinimized = 2, swMaximized = 3, swMinimize = 6, swMinNoActive = 7;
constexpr unsigned restoreToMaximized = 0x2;

// A window of the work area wholly inside it: no wider or taller than the area (as far as its
// least size allows) and moved in from the right and bottom edges, then from the left and top.
void KeepInside(QMdiSubWindow* window, const QRect& area)
{
    if (!window || window->isMaximized() || window->isMinimized() || area.isEmpty())
        return;
    QRect r = window->geometry();
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    r.setWidth(std::max(std::min(r.width(), area.width()), std::min(least.width(), r.width())));
    r.setHeight(std::max(std::min(r.height(), area.height()), std::min(least.height(), r.height())));
    r.moveLeft(std::max(area.left(), std::min(r.left(), area.right() + 1 - r.width())));
    r.moveTop(std::max(area.top(), std::min(r.top(), area.bottom() + 1 - r.height())));
    if (r != window->geometry())
        window->setGeometry(r);
}
}

// Status bar -----------------------------------------------------------------------------------

QString CKsStatusBar::PromptPart(const QString& text)
{
    int cut = text.lastIndexOf('\n');
    return cut < 0 ? text : text.left(cut);
}

QString CKsStatusBar::WithoutMnemonics(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&'))
                out += text[++i];
            continue;
        }
        out += text[i];
    }
    return out;
}

void CKsStatusBar::SetText(const QString& text, bool immediate)
{
    showMessage(WithoutMnemonics(PromptPart(text)));
    if (immediate)
        repaint();
}

// Child frame ----------------------------------------------------------------------------------

CKsMDIChildWnd::CKsMDIChildWnd(CKsWinApp* app, CTovDocument* document) : m_pApp(app), m_pDocument(document)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromStdString(document->GetTitle()));
}

void CKsMDIChildWnd::ActivateFrame(int showCommand)
{
    m_pApp->AdjustChildFrameShow(this, showCommand);
    if (showCommand == swMaximized)
        showMaximized();
    else if (showCommand == swMinimized)
        showMinimized();
    else
        show();
    setFocus();
    if (auto* app = dynamic_cast<CTovWinApp*>(m_pApp); app && m_pDocument)
        app->UpdateFrameCounts(m_pDocument);
}

void CKsMDIChildWnd::closeEvent(QCloseEvent* event)
{
    auto* app = dynamic_cast<CTovWinApp*>(m_pApp);
    if (app && m_pDocument && !app->CloseDocument(m_pDocument, [this] { DocumentLetGo(); })) {
        event->ignore();
        return;
    }
    m_pDocument = nullptr;
    QMdiSubWindow::closeEvent(event);
}

// Main frame -----------------------------------------------------------------------------------

namespace {
// The live main frames, which hear of every document change.
std::vector<CKsMDIFrameWnd*>& LiveFrames()
{
    static std::vector<CKsMDIFrameWnd*> frames;
    return frames;
}
}

CKsMDIFrameWnd::CKsMDIFrameWnd(CKsWinApp* app) : m_pApp(app)
{
    setObjectName("mainFrame");
    m_pUpdateTimer = new QTimer(this);
    m_pUpdateTimer->setSingleShot(true);
    m_pUpdateTimer->setInterval(0);
    connect(m_pUpdateTimer, &QTimer::timeout, this, &CKsMDIFrameWnd::UpdateCommands);
    qApp->installEventFilter(this);
    LiveFrames().push_back(this);
    KsSetDocumentChangeHook([] {
        for (CKsMDIFrameWnd* frame : LiveFrames())
            frame->RequestCommandUpdate();
    });
    setWindowTitle(QString::fromStdString(KsStringTable::Load(57344)));
    m_pMdiArea = new QMdiArea(this);
    setCentralWidget(m_pMdiArea);
    m_pToolBar = new QToolBar(this);
    m_pToolBar->setObjectName("toolBar");
    addToolBar(m_pToolBar);
    m_pStatusBar = new CKsStatusBar(this);
    setStatusBar(m_pStatusBar);
    m_pHelpWindow = new QDockWidget(this);
    m_pHelpWindow->setObjectName("helpWindow");
    m_pHelpWindow->setWidget(new QLabel(this));
    addDockWidget(Qt::RightDockWidgetArea, m_pHelpWindow);
    m_pHelpWindow->hide();
    setAcceptDrops(true);
    BuildMenus();
    m_pActivateTimer = new QTimer(this);
    m_pActivateTimer->setSingleShot(true);
    m_pActivateTimer->setInterval(0);
    connect(m_pActivateTimer, &QTimer::timeout, this, &CKsMDIFrameWnd::ActivateRemainingWindow);
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, &CKsMDIFrameWnd::OnSubWindowActivated);
    resize(1000, 700);
}

CKsMDIFrameWnd::~CKsMDIFrameWnd()
{
    qApp->removeEventFilter(this);
    std::erase(LiveFrames(), this);
    if (LiveFrames().empty())
        KsSetDocumentChangeHook(nullptr);
    // The child widgets go after this part of the frame: they must not call back into it.
    if (m_pMdiArea)
        disconnect(m_pMdiArea, nullptr, this, nullptr);
    for (QMdiSubWindow* window : m_pMdiArea->subWindowList())
        delete window;
}

void CKsMDIFrameWnd::OnSubWindowActivated(QMdiSubWindow* window)
{
    if (window)
        m_pLastActive = window;
    UpdateCommands();
}

void CKsMDIFrameWnd::OnSubWindowGoing(QMdiSubWindow* window)
{
    // The area lets no other window take over from one that closes or hides, or takes it over
    // restored to the size it had before the maximised one, once the event loop has run.
    if (window != m_pLastActive)
        return;
    m_bWentMaximised = window->isMaximized();
    m_pActivateTimer->start();
}

void CKsMDIFrameWnd::ActivateRemainingWindow()
{
    QMdiSubWindow* active = m_pMdiArea->activeSubWindow();
    if (active && active->isHidden())
        active = nullptr;
    const QList<QMdiSubWindow*> windows = m_pMdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = windows.rbegin(); it != windows.rend() && !active; ++it)
        if (QMdiSubWindow* window = *it; !window->isHidden() && !window->isMinimized() && window->isEnabled()) {
            m_pMdiArea->setActiveSubWindow(window);
            active = window;
            if (QWidget* inside = window->widget())
                inside->setFocus();
        }
    if (active && m_bWentMaximised && !active->isMaximized())
        active->showMaximized();
    m_bWentMaximised = false;
    UpdateCommands();
}

bool CKsMDIFrameWnd::SelectPrintContent(int& choice)
{
    choice = 0;
    return true;
}

bool CKsMDIFrameWnd::WriteReport(CTovDocument*, CKsPrintFile*& printFile)
{
    printFile = nullptr;
    return true;
}

KsMenuCommand CKsMDIFrameWnd::RecentFileCommand(int index)
{
    return static_cast<KsMenuCommand>(static_cast<int>(KsMenuCommand::fileRecentFirst) + index);
}

QAction* CKsMDIFrameWnd::AddCommand(QMenu* menu, KsMenuCommand id, const QString& text, std::function<void()> run)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::number(static_cast<int>(id)));
    action->setData(static_cast<int>(id));
    connect(action, &QAction::triggered, this, [run] { run(); });
    m_Commands[id] = action;
    // A layer that adds its command after the bars were filled: its button takes it now.
    BindToolBarButtons();
    return action;
}

QAction* CKsMDIFrameWnd::AddFileCommand(KsMenuCommand id, const QString& text, std::function<void()> run)
{
    QAction* action = AddCommand(m_pFileMenu, id, text, std::move(run));
    if (m_pRecentSeparator) {
        m_pFileMenu->removeAction(action);
        m_pFileMenu->insertAction(m_pRecentSeparator, action);
    }
    return action;
}

QMenu* CKsMDIFrameWnd::AddLayerMenu(const QString& title)
{
    auto* menu = new QMenu(title, this);
    if (m_pWindowMenu)
        menuBar()->insertMenu(m_pWindowMenu->menuAction(), menu);
    else
        menuBar()->addMenu(menu);
    m_LayerMenus.push_back(menu);
    return menu;
}

QAction* CKsMDIFrameWnd::AddLayerCommand(QMenu* menu, int id, const QString& text, std::function<void()> run)
{
    return AddCommand(menu, static_cast<KsMenuCommand>(id), text, std::move(run));
}

QAction* CKsMDIFrameWnd::GetAction(KsMenuCommand commandId) const
{
    auto it = m_Commands.find(commandId);
    return it == m_Commands.end() ? nullptr : it->second;
}

QAction* CKsMDIFrameWnd::FindCommandAction(int command) const
{
    return GetAction(static_cast<KsMenuCommand>(command));
}

int CKsMDIFrameWnd::MenuTwinOf(int command)
{
    // The tool bar's ids whose command the menus carry under another id.
    switch (command) {
    case 57608: return static_cast<int>(KsMenuCommand::filePrint);      // print
    case 57666: return static_cast<int>(KsMenuCommand::helpContents);   // help index: the program's help
    case 57669: return static_cast<int>(KsMenuCommand::helpSearch);     // context help: a topic of it
    default: return 0;
    }
}

void CKsMDIFrameWnd::BindToolBarButtons()
{
    bool bound = false;
    for (QToolBar* bar : findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
        for (QAction* button : bar->actions()) {
            if (!button->property(KsUnboundCommandProperty).toBool())
                continue;
            bool number = false;
            const int command = button->objectName().toInt(&number);
            QAction* action = number ? FindCommandAction(command) : nullptr;
            if (!action && number && MenuTwinOf(command))
                action = FindCommandAction(MenuTwinOf(command));
            if (!action || action == button)
                continue;
            button->setProperty(KsUnboundCommandProperty, false);
            if (action->objectName() != button->objectName()) {
                // A twin under the bar's own id: the button runs the menu's command and is enabled
                // as it is.
                connect(button, &QAction::triggered, action, [action] { action->trigger(); });
                connect(action, &QAction::changed, button, [button, action] {
                    button->setEnabled(action->isEnabled());
                });
                button->setEnabled(action->isEnabled());
                bound = true;
                continue;
            }
            if (action->icon().isNull())
                action->setIcon(button->icon());
            bar->insertAction(button, action);
            bar->removeAction(button);
            if (button->associatedObjects().isEmpty())
                delete button;
            bound = true;
        }
    }
    if (bound)
        UpdateCommands();
}

void CKsMDIFrameWnd::BuildMenus()
{
    auto* app = dynamic_cast<CTovWinApp*>(m_pApp);
    auto active = [this] { return m_pApp->GetActiveDocument(); };

    m_pFileMenu = menuBar()->addMenu("&Fil");
    if (app) {
        AddCommand(m_pFileMenu, KsMenuCommand::fileNew, "&Ny\tCtrl+N", [app] { app->OnFileNew(); })->setShortcut(QKeySequence::New);
        AddCommand(m_pFileMenu, KsMenuCommand::fileOpen, "&Åpne...\tCtrl+O", [app] { app->OnFileOpen(); })->setShortcut(QKeySequence::Open);
        AddCommand(m_pFileMenu, KsMenuCommand::fileClose, "&Lukk", [app, active] { app->OnFileClose(active()); });
        AddCommand(m_pFileMenu, KsMenuCommand::fileSave, "La&gre\tCtrl+S", [app, active] { app->OnFileSave(active()); })
            ->setShortcut(QKeySequence::Save);
        AddCommand(m_pFileMenu, KsMenuCommand::fileSaveAs, "Lagre &som...", [app, active] { app->OnFileSaveAs(active()); });
        m_pFileMenu->addSeparator();
        AddCommand(m_pFileMenu, KsMenuCommand::documentInfo, "Doku&mentinformasjon...", [app, active] { app->OnDocumentInfo(active()); });
        AddCommand(m_pFileMenu, KsMenuCommand::companyData, "&Firmaopplysninger", [app] { app->OnCompanyData(); });
        m_pRecentSeparator = m_pFileMenu->addSeparator();
        for (int i = 0; i < CKsWinApp::recentFileCount; ++i)
            AddCommand(m_pFileMenu, RecentFileCommand(i), QString(), [app, i] { app->OnFileRecent(i); });
        m_pFileMenu->addSeparator();
        AddCommand(m_pFileMenu, KsMenuCommand::fileExit, "&Avslutt", [this] { close(); });
    }

    QMenu* edit = menuBar()->addMenu("&Rediger");
    AddCommand(edit, KsMenuCommand::editUndo, "&Angre\tCtrl+Z", [this, active] {
        CKsMDIChildWnd* child = GetActiveChildFrame();
        if (child && child->RouteCommand(static_cast<int>(KsMenuCommand::editUndo))) {
            UpdateCommands();
            return;
        }
        if (CTovDocument* d = active())
            d->OnEditUndo();
        UpdateCommands();
    })->setShortcut(QKeySequence::Undo);
    AddCommand(edit, KsMenuCommand::editRedo, "&Gjenopprett\tCtrl +Y", [this, active] {
        CKsMDIChildWnd* child = GetActiveChildFrame();
        if (child && child->RouteCommand(static_cast<int>(KsMenuCommand::editRedo))) {
            UpdateCommands();
            return;
        }
        if (CTovDocument* d = active())
            d->OnEditRedo();
        UpdateCommands();
    })->setShortcuts(RedoKeys());

    QMenu* calc = menuBar()->addMenu("&Beregning");
    AddCommand(calc, KsMenuCommand::calculate, "B&eregning...", [this, active] {
        if (CTovDocument* d = active())
            d->OnCalculate();
        UpdateCommands();
    });

    QMenu* window = menuBar()->addMenu("&Vindu");
    m_pWindowMenu = window;
    for (auto [id, text] : {std::pair{KsMenuCommand::windowCascade, "&Overlappet"},
                            std::pair{KsMenuCommand::windowTile, "&Side ved side"},
                            std::pair{KsMenuCommand::windowTileVertical, "Side ved side &loddrett"},
                            std::pair{KsMenuCommand::windowArrange, "&Ordne ikoner"}})
        AddCommand(window, id, QString::fromUtf8(text), [this, id = id] { RunWindowCommand(id); });
    connect(window, &QMenu::aboutToShow, this, &CKsMDIFrameWnd::UpdateWindowList);

    QMenu* help = menuBar()->addMenu("&Hjelp");
    QAction* helpWindow = AddCommand(help, KsMenuCommand::helpWindow, "&Hjelpevindu", [this] {
        m_pHelpWindow->setVisible(!m_pHelpWindow->isVisible());
        UpdateCommands();
    });
    helpWindow->setCheckable(true);
    AddCommand(help, KsMenuCommand::helpSearch, "&Søk etter hjelp om...", [] {});
    AddCommand(help, KsMenuCommand::helpContents, "&Innhold", [] {});
    AddCommand(help, KsMenuCommand::helpFamily, "&K-LARO", [] {});
    help->addSeparator();
    if (app)
        AddCommand(help, KsMenuCommand::helpAbout, "&Om...", [app] { app->OnAbout(); });

    UpdateCommands();
}

void CKsMDIFrameWnd::UpdateWindowList()
{
    for (QAction* entry : m_WindowEntries) {
        m_pWindowMenu->removeAction(entry);
        entry->deleteLater();
    }
    m_WindowEntries.clear();
    // The current window, not the active one: the area has none while the frame is inactive.
    QMdiSubWindow* current = m_pMdiArea->currentSubWindow();
    int number = 0;
    for (QMdiSubWindow* window : m_pMdiArea->subWindowList(QMdiArea::CreationOrder)) {
        // A frame the program hid (a profile table's) is no window the user works in.
        if (window->isHidden())
            continue;
        if (number == 0)
            m_WindowEntries.push_back(m_pWindowMenu->addSeparator());
        ++number;
        QString title = window->windowTitle();
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* entry = m_pWindowMenu->addAction(QStringLiteral("&%1 %2").arg(number).arg(title));
        entry->setCheckable(true);
        entry->setChecked(window == current);
        connect(entry, &QAction::triggered, this, [this, guarded = QPointer<QMdiSubWindow>(window)] {
            if (!guarded)
                return;
            if (guarded->isMinimized())
                guarded->showNormal();
            m_pMdiArea->setActiveSubWindow(guarded);
            guarded->setFocus();
            UpdateCommands();
        });
        m_WindowEntries.push_back(entry);
    }
}

QList<QKeySequence> CKsMDIFrameWnd::RedoKeys()
{
    // Ctrl+Y is the key the menu shows; the desktop's own redo key (Ctrl+Shift+Z here) works too.
    QList<QKeySequence> keys{QKeySequence(Qt::CTRL | Qt::Key_Y)};
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Redo))
        if (!keys.contains(key))
            keys << key;
    return keys;
}

void CKsMDIFrameWnd::RunWindowCommand(KsMenuCommand command)
{
    m_nWindowCommand = command;
    const QRect area = m_pMdiArea->viewport()->rect();
    std::vector<QMdiSubWindow*> shown, minimised;
    for (QMdiSubWindow* window : m_pMdiArea->subWindowList(QMdiArea::CreationOrder))
        if (!window->isHidden())
            (window->isMinimized() ? minimised : shown).push_back(window);
    switch (command) {
    case KsMenuCommand::windowCascade: {
        // Each window keeps its size and is only moved, one title bar further down and right.
        const int step = std::max(16, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, m_pMdiArea));
        QPoint at(0, 0);
        QMdiSubWindow* active = m_pMdiArea->activeSubWindow();
        for (QMdiSubWindow* window : shown) {
            if (window->isMaximized())
                window->showNormal();
            if (at.x() + step > area.width() / 2 || at.y() + step > area.height() / 2)
                at = QPoint(0, 0);
            window->move(at);
            window->raise();
            at += QPoint(step, step);
        }
        if (active && !active->isMinimized())
            active->raise();
        break;
    }
    case KsMenuCommand::windowTile:
        // A grid as near square as the windows allow, filled row by row. The area's own tiling
        // takes the windows' least sizes as the cells' and widens the main window past the
        // screen: here a window that cannot be as small as its cell overlaps its neighbour
        // inside the area.
        if (!shown.empty()) {
            const int count = static_cast<int>(shown.size());
            int columns = 1;
            while (columns * columns < count)
                ++columns;
            const int rows = (count + columns - 1) / columns;
            for (int i = 0; i < count; ++i) {
                const int row = i / columns, column = i % columns;
                // The last row's windows share its width.
                const int inRow = row == rows - 1 ? count - row * columns : columns;
                const int left = area.width() * column / inRow, right = area.width() * (column + 1) / inRow;
                const int top = area.height() * row / rows, bottom = area.height() * (row + 1) / rows;
                shown[i]->showNormal();
                shown[i]->setGeometry(left, top, right - left, bottom - top);
                KeepInside(shown[i], area);
            }
        }
        break;
    case KsMenuCommand::windowTileVertical:
        // Side by side, each as tall as the area.
        if (!shown.empty()) {
            const int width = area.width() / static_cast<int>(shown.size());
            for (std::size_t i = 0; i < shown.size(); ++i) {
                shown[i]->showNormal();
                shown[i]->setGeometry(static_cast<int>(i) * width, 0, width, area.height());
                KeepInside(shown[i], area);
            }
        }
        break;
    case KsMenuCommand::windowArrange: {
        int x = 0;
        for (QMdiSubWindow* window : minimised) {
            window->move(x, area.height() - window->height());
            x += window->width();
        }
        break;
    }
    default:
        break;
    }
    m_nWindowCommand = {};
}

void CKsMDIFrameWnd::UpdateRecentFileMenu()
{
    std::vector<std::string> texts = m_pApp->RecentFileMenuTexts();
    for (int i = 0; i < CKsWinApp::recentFileCount; ++i) {
        QAction* action = GetAction(RecentFileCommand(i));
        if (!action)
            continue;
        bool present = i < static_cast<int>(texts.size());
        action->setText(present ? QString::fromStdString(texts[i]) : QString());
        action->setVisible(present);
    }
    if (m_pRecentSeparator)
        m_pRecentSeparator->setVisible(!texts.empty());
}

void CKsMDIFrameWnd::RequestCommandUpdate()
{
    if (!m_pUpdateTimer->isActive())
        m_pUpdateTimer->start();
}

bool CKsMDIFrameWnd::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == this)
            UpdateCommands();
        break;
    case QEvent::ActionAdded:
        // A menu joins the menu bar, the higher layers' too: its commands are brought up to date
        // as it opens.
        if (watched == menuWidget())
            if (QMenu* menu = static_cast<QActionEvent*>(event)->action()->menu())
                connect(menu, &QMenu::aboutToShow, this, &CKsMDIFrameWnd::UpdateCommands, Qt::UniqueConnection);
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::FocusIn:
    case QEvent::Drop:
        RequestCommandUpdate();
        break;
    case QEvent::Show:
        // A window opened in the work area opens wholly inside it, at whatever size its
        // program gave it.
        // Once, at its first showing in a shown area.
        if (auto* window = qobject_cast<QMdiSubWindow*>(watched); window && window->mdiArea() == m_pMdiArea &&
                                                                   m_pMdiArea->isVisible() &&
                                                                   !window->property("ksPlaced").toBool()) {
            window->setProperty("ksPlaced", true);
            KeepInside(window, m_pMdiArea->viewport()->rect());
        }
        break;
    case QEvent::Close:
    case QEvent::Hide:
        if (auto* window = qobject_cast<QMdiSubWindow*>(watched);
            window && window->mdiArea() == m_pMdiArea && (event->type() == QEvent::Close || window->isHidden()))
            OnSubWindowGoing(window);
        break;
    case QEvent::WindowActivate:
    case QEvent::UpdateRequest:
        // The frame comes back after a dialog, or shows a change that came without input (a
        // selection a command made, say).
        if (watched == this)
            RequestCommandUpdate();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void CKsMDIFrameWnd::UpdateCommands()
{
    CTovDocument* document = m_pApp->GetActiveDocument();
    // While a calculation runs its model is in flux and its dialog alone takes input; the
    // command that started it brings the states up to date when it ends.
    if (m_bUpdating || (document && document->IsCalculationRunning()))
        return;
    m_bUpdating = true;
    auto enable = [this](KsMenuCommand id, bool on) {
        if (QAction* a = GetAction(id))
            a->setEnabled(on);
    };
    enable(KsMenuCommand::fileClose, document != nullptr);
    enable(KsMenuCommand::fileSave, document && document->IsModified());
    enable(KsMenuCommand::fileSaveAs, document != nullptr);
    // The print commands print the active frame's document.
    CKsMDIChildWnd* child = GetActiveChildFrame();
    const bool printable = child && child->GetDocument();
    enable(KsMenuCommand::filePageSetup, printable);
    enable(KsMenuCommand::filePrint, printable);
    enable(KsMenuCommand::filePrintPreview, printable);
    enable(KsMenuCommand::documentInfo, document != nullptr);
    // Cascading would take a maximised window out of its state.
    QMdiSubWindow* activeWindow = m_pMdiArea->activeSubWindow();
    enable(KsMenuCommand::windowCascade, !(activeWindow && activeWindow->isMaximized()));
    enable(KsMenuCommand::calculate, document && document->IsInputComplete());
    enable(KsMenuCommand::fileSendMail, document && document->OffersSendMail());
    if (QAction* undo = GetAction(KsMenuCommand::editUndo)) {
        undo->setText(QString::fromStdString(document ? document->GetUndoMenuText() : "Kan ikke Angre\tCtrl+Z"));
        bool typing = false;
        CKsMDIChildWnd* child = GetActiveChildFrame();
        if (child && child->RouteUpdate(static_cast<int>(KsMenuCommand::editUndo), typing) && typing)
            undo->setEnabled(true);
        else
            undo->setEnabled(document && document->CanUndo());
    }
    if (QAction* redo = GetAction(KsMenuCommand::editRedo)) {
        redo->setText(QString::fromStdString(document ? document->GetRedoMenuText() : "Kan ikke Gjenopprett\tCtrl+Y"));
        redo->setEnabled(document && document->CanRedo());
    }
    bool programHelp = QFileInfo::exists(QString::fromStdString(m_pApp->GetHelpFile()));
    enable(KsMenuCommand::helpSearch, programHelp);
    enable(KsMenuCommand::helpContents, programHelp);
    enable(KsMenuCommand::helpFamily, QFileInfo::exists(QString::fromStdString(m_pApp->GetFamilyHelpFile())));
    if (QAction* helpWindow = GetAction(KsMenuCommand::helpWindow)) {
        helpWindow->setEnabled(m_pHelpWindow != nullptr);
        helpWindow->setChecked(m_pHelpWindow && m_pHelpWindow->isVisible());
    }
    UpdateRecentFileMenu();
    UpdateLayerCommands();
    // A layer's menu brings its own states up to date as it is about to show.
    for (const QPointer<QMenu>& menu : m_LayerMenus)
        if (menu)
            emit menu->aboutToShow();
    m_bUpdating = false;
}

CKsMDIChildWnd* CKsMDIFrameWnd::AddDocumentFrame(CTovDocument* document, QWidget* view)
{
    auto* frame = new CKsMDIChildWnd(m_pApp, document);
    frame->setWidget(view);
    m_pMdiArea->addSubWindow(frame);
    frame->resize(520, 360);
    frame->ActivateFrame(swNormal);
    UpdateCommands();
    return frame;
}

CKsMDIChildWnd* CKsMDIFrameWnd::GetActiveChildFrame() const
{
    auto* active = dynamic_cast<CKsMDIChildWnd*>(m_pMdiArea->activeSubWindow());
    // A frame the program hid (a profile table's) holds no document the user works in: File's
    // document commands are off, not aimed at it unseen.
    return active && !active->isHidden() ? active : nullptr;
}

const QBrush& CKsMDIFrameWnd::ControlBrush(int index)
{
    std::optional<QBrush>& brush = m_controlBrushes[index];
    if (!brush) {
        const unsigned colour = index == 0   ? m_pApp->GetControlColor1()
                                : index == 1 ? m_pApp->GetControlColor2()
                                             : m_pApp->GetHighlightColor();
        // The colours are 0x00BBGGRR.
        brush = QBrush(QColor(colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF));
    }
    return *brush;
}

void CKsMDIFrameWnd::RefreshColors()
{
    for (std::optional<QBrush>& brush : m_controlBrushes)
        brush.reset();
    for (int i = 0; i < 3; ++i)
        ControlBrush(i);
    if (QDockWidget* help = GetHelpWindow())
        help->repaint();
}

void CKsMDIFrameWnd::ShowStatusMessage(int stringId, bool immediate)
{
    // At most 256 letters, never half of one.
    const std::string text = KsUtf8Prefix(KsStringTable::Load(stringId), 256);
    m_pStatusBar->SetText(QString::fromStdString(text), immediate);
}

void CKsMDIFrameWnd::ShowStatusText(const std::string& text, bool immediate)
{
    m_pStatusBar->SetText(QString::fromStdString(text), immediate);
}

// Placement ------------------------------------------------------------------------------------

int CKsMDIFrameWnd::ShowCommandOf(const KsWindowPlacement& placement, int startShowCommand)
{
    int show = placement.showCmd;
    if (show == swMinimized || show == swMinimize || show == swMinNoActive)
        show = (static_cast<unsigned>(placement.flags) & restoreToMaximized) ? swMaximized : swNormal;
    // A start show command other than the normal one (the program was started minimised, say)
    // wins over the saved one.
    return startShowCommand == swNormal ? show : startShowCommand;
}

KsWindowPlacement CKsMDIFrameWnd::CurrentPlacement() const
{
    KsWindowPlacement p;
    QRect normal = isMaximized() || isMinimized() ? normalGeometry() : geometry();
    p.left = normal.left();
    p.top = normal.top();
    p.right = normal.right() + 1;
    p.bottom = normal.bottom() + 1;
    p.showCmd = isMinimized() ? swMinimized : isMaximized() ? swMaximized : swNormal;
    p.flags = isMaximized() ? int(restoreToMaximized) : 0;
    p.minX = p.minY = p.maxX = p.maxY = -1;
    return p;
}

// A placement from the settings may come from another screen or a damaged file: the size is
// at most the screen's and at least a usable one, and the whole window lies on the screen that
// holds its centre, else on the primary screen. Computed wide, so that no number overflows.
QRect CKsMDIFrameWnd::PlacedOnScreen(const KsWindowPlacement& placement)
{
    constexpr std::int64_t smallest = 100;
    const std::int64_t left = placement.left, top = placement.top;
    std::int64_t width = std::int64_t{placement.right} - left;
    std::int64_t height = std::int64_t{placement.bottom} - top;
    QScreen* screen = nullptr;
    if (width > 0 && height > 0) {
        const std::int64_t cx = left + width / 2, cy = top + height / 2;
        if (cx >= INT_MIN && cx <= INT_MAX && cy >= INT_MIN && cy <= INT_MAX)
            screen = QGuiApplication::screenAt(QPoint(int(cx), int(cy)));
    }
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QRect(0, 0, int(smallest), int(smallest));
    const QRect area = screen->availableGeometry();
    width = std::clamp<std::int64_t>(width, std::min<std::int64_t>(smallest, area.width()), area.width());
    height = std::clamp<std::int64_t>(height, std::min<std::int64_t>(smallest, area.height()), area.height());
    const std::int64_t x = std::clamp<std::int64_t>(left, area.left(), area.left() + area.width() - width);
    const std::int64_t y = std::clamp<std::int64_t>(top, area.top(), area.top() + area.height() - height);
    return QRect(int(x), int(y), int(width), int(height));
}

bool CKsMDIFrameWnd::RestoreWindowPlacement()
{
    std::optional<KsWindowPlacement> saved = m_pApp->GetUserFile().ReadWindowSetting();
    if (!saved)
        return false;
    setGeometry(PlacedOnScreen(*saved));
    switch (ShowCommandOf(*saved, swNormal)) {
    case swMaximized: setWindowState(Qt::WindowMaximized); break;
    default: setWindowState(Qt::WindowNoState); break;
    }
    return true;
}

void CKsMDIFrameWnd::SaveWindowPlacement()
{
    m_pApp->GetUserFile().WriteWindowSetting(CurrentPlacement());
}

// Events ---------------------------------------------------------------------------------------

bool CKsMDIFrameWnd::event(QEvent* event)
{
    // A command's status tip (a menu item or a button under the mouse) shows without its
    // access-key marks.
    if (event->type() == QEvent::StatusTip) {
        m_pStatusBar->SetText(static_cast<QStatusTipEvent*>(event)->tip(), false);
        return true;
    }
    // The desktop's locale settings changed: the country settings are read again and the active
    // document's views show their numbers and dates in the new form.
    if (event->type() == QEvent::LocaleChange && KsCountry().Reload(nullptr))
        if (CTovDocument* document = m_pApp->GetActiveDocument())
            document->SendToAllViews(KsViewMsg::updateAllViews, 0, 0);
    return QMainWindow::event(event);
}

void CKsMDIFrameWnd::closeEvent(QCloseEvent* event)
{
    auto* app = dynamic_cast<CTovWinApp*>(m_pApp);
    if (app && !app->CloseAllDocuments()) {
        event->ignore();
        return;
    }
    SaveWindowPlacement();
    QMainWindow::closeEvent(event);
}

void CKsMDIFrameWnd::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CKsMDIFrameWnd::dropEvent(QDropEvent* event)
{
    auto* app = dynamic_cast<CTovWinApp*>(m_pApp);
    if (!app)
        return;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            app->OpenDocumentFile(url.toLocalFile().toStdString());
    event->acceptProposedAction();
}
