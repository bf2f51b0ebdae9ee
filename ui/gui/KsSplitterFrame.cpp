/*
 * Splits a document window into a tree on the left and a form pane above a graphic pane on the
 * right, exchanges the two right-hand views by class name, and stores size and split positions in
 * the user settings. CreateClient must run before the window is shown, since it builds the
 * splitters and arms the first show, which applies the saved splits. After that the tree drives
 * the form and graphic panes through the show methods, while messages, keys and commands travel
 * between the panes through this frame. The panes are held in guarded pointers that turn null when
 * a view is deleted, so they are tested before use. Closing and destruction both save, and a flag
 * lets only the first of them write.
 */
#include "KsSplitterFrame.h"

#include "KsIniFile.h"
#include "KsRecord.h"
#include "KsRecordList.h"
#include "KsViewRegistry.h"
#include "KsWinApp.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QMdiArea>

#include <algorithm>
#include <sstream>

namespace {
// MakeView stamps the class name on a view under this dynamic property, and ClassOf reads it back
// to decide whether a pane already shows the wanted class.
const char* const viewClassProperty = "ksViewClass";
constexpr int minimumPane = 10;
constexpr int showMaximised = 3;
// Counts first shows over the whole process and is not lowered when a frame closes, so a frame
// opened later does not become the first one again.
int shownFrames = 0;

// The numbers of a setting separated by "," or ";".
std::vector<int> Numbers(const std::string& text)
{
    std::vector<int> numbers;
    std::string part;
    std::istringstream in(text);
    // For example "300,700;250,250" gives four numbers, an empty text gives none, and nothing
    // between two commas adds nothing.
    while (std::getline(in, part, ',')) {
        std::istringstream sub(part);
        std::string item;
        while (std::getline(sub, item, ';')) {
            try {
                std::size_t used = 0;
                const int value = std::stoi(item, &used);
                numbers.push_back(value);
            } catch (const std::exception&) {
                // Text that is no number, or is too large for an int, holds its place as -1, so
                // the numbers after it keep their positions. LoadSplitPositions later raises it to
                // the minimum.
                numbers.push_back(-1);
            }
        }
    }
    return numbers;
}

KsViewClass ClassOf(const QWidget* widget)
{
    // A plain placeholder widget lacks the property and so yields an empty class name.
    return widget ? KsViewClass{widget->property(viewClassProperty).toString().toStdString()} : KsViewClass{};
}

int KeyOf(int command)
{
    switch (command) {
    case C3WaySplitterFrame::keyPageUp: return Qt::Key_PageUp;
    case C3WaySplitterFrame::keyPageDown: return Qt::Key_PageDown;
    case C3WaySplitterFrame::keyEnd: return Qt::Key_End;
    case C3WaySplitterFrame::keyHome: return Qt::Key_Home;
    case C3WaySplitterFrame::keyLeft: return Qt::Key_Left;
    case C3WaySplitterFrame::keyUp: return Qt::Key_Up;
    case C3WaySplitterFrame::keyRight: return Qt::Key_Right;
    default: return Qt::Key_Down;
    }
}
}

QWidget* CViewExSplitWnd::GetActivePane() const
{
    QWidget* focus = QApplication::focusWidget();
    // The pane itself is compared separately because isAncestorOf is false for a widget and
    // itself.
    for (int i = 0; i < count(); ++i)
        if (focus && (widget(i) == focus || widget(i)->isAncestorOf(focus)))
            return widget(i);
    return nullptr;
}

C3WaySplitterFrame::C3WaySplitterFrame(CKsWinApp* app, CTovDocument* document, int settingsIndex)
    : CKsMDIChildWnd(app, document), m_nSettingsIndex(settingsIndex)
{
    // The loop relies on the eight command values being consecutive, 26032 to 26039; a command put
    // between them would get a shortcut too, with the Down key unless KeyOf knows it.
    for (int command = keyPageUp; command <= keyDown; ++command) {
        auto* action = new QAction(this);
        action->setObjectName(QString::number(command));
        action->setShortcut(QKeySequence(Qt::AltModifier | KeyOf(command)));
        // The shortcut works only while the focus is inside this frame. With a window-wide
        // context, several open documents would claim the same keys and Qt would treat them as
        // ambiguous.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, [this, command] { SendKeyToTree(command); });
        addAction(action);
    }
}

C3WaySplitterFrame::~C3WaySplitterFrame()
{
    // Covers a frame destroyed without an accepted close. The splitters are still alive here,
    // because Qt deletes child widgets in the base destructor, after this body.
    SaveSettings();
    // The tree can outlive this body as a child widget, so its pointer back to the frame is
    // cleared first.
    if (m_pTree)
        m_pTree->SetFrame(nullptr);
}

CAppUserFile& C3WaySplitterFrame::Settings()
{
    if (CKsWinApp* app = CKsWinApp::Instance())
        return app->GetUserFile();
    // Without an application object the frame makes its own settings on first use and keeps them,
    // so the returned reference stays valid as long as the frame does.
    if (!m_pOwnSettings)
        m_pOwnSettings = std::make_unique<CAppUserFile>();
    return *m_pOwnSettings;
}

C3WaySplitterFrame* C3WaySplitterFrame::Of(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* frame = dynamic_cast<C3WaySplitterFrame*>(w))
            return frame;
    return nullptr;
}

int C3WaySplitterFrame::GetShownCount()
{
    return shownFrames;
}

void C3WaySplitterFrame::CreateClient(CTreeViewEx* tree)
{
    m_pMain = new CViewExSplitWnd(Qt::Horizontal);
    m_pMain->setObjectName(QStringLiteral("mainSplitter"));
    m_pMain->setChildrenCollapsible(false);
    m_pTree = tree;
    tree->SetDocument(GetDocument());
    tree->SetFrame(this);
    m_pMain->addWidget(tree);
    m_pNested = new CViewExSplitWnd(Qt::Vertical);
    m_pNested->setObjectName(QStringLiteral("nestedSplitter"));
    m_pNested->setChildrenCollapsible(false);
    m_pNested->setFrameShape(QFrame::Box);
    m_pMain->addWidget(m_pNested);
    setWidget(m_pMain);

    QSize size;
    if (GetInitialSize(size)) {
        resize(size);
        // Qt holds back the resize event of a hidden widget, so the rectangle is set here; a frame
        // that opens maximised then already has a normal size to save.
        m_NormalGeometry = QRect(QPoint(0, 0), size);
    }
    m_CreateSize = size;
    QWidget* form = MakeView(GetInitialFormViewClass(), -1);
    QWidget* graphic = MakeView(GetInitialGraphicViewClass(), -1);
    // Both panes must exist, if only as placeholders: the form is replaced at index 0 and the
    // graphic view at index 1, and saving expects two rows.
    m_pNested->addWidget(form ? form : new QWidget);
    m_pNested->addWidget(graphic ? graphic : new QWidget);
    m_pFormView = m_pNested->widget(0);
    m_pGraphicView = m_pNested->widget(1);
    m_bFirstShow = true;
}

bool C3WaySplitterFrame::GetInitialSize(QSize& size)
{
    if (std::optional<KsWindowPlacement> placement = Settings().ReadWindowPlacementAt(m_nSettingsIndex, m_nSettingsIndex + 1)) {
        // The saved right and bottom edges are exclusive, so plain differences give the size. A
        // saved 390 x 500 fails the 400 x 300 test on width and the default below is used.
        size = QSize(placement->right - placement->left, placement->bottom - placement->top);
        if (size.width() >= UsableSize().width() && size.height() >= UsableSize().height())
            return true;
    }
    QWidget* main = nullptr;
    if (CKsWinApp* app = CKsWinApp::Instance())
        main = app->GetMainFrame();
    if (!main && mdiArea())
        main = mdiArea()->window();
    const QSize mainSize = main ? main->size() : QSize(1088, 625);
    // With the fallback main window of 1088 x 625 this gives 870 x 500; a main window of 800 x 600
    // gives 640 x 480.
    size = QSize(std::min(static_cast<int>(0.8 * mainSize.width()), 870), std::min(static_cast<int>(0.8 * mainSize.height()), 500));
    return true;
}

QWidget* C3WaySplitterFrame::MakeView(const KsViewClass& viewClass, int treeIndex)
{
    QWidget* view = nullptr;
    try {
        // The view is made without a parent; whoever calls MakeView must put it in a splitter,
        // which then owns it.
        view = KsViewRegistry::Create(viewClass, nullptr);
    } catch (...) {
        // A view that cannot be made leaves the pane as it is.
        return nullptr;
    }
    if (!view)
        return nullptr;
    view->setProperty(viewClassProperty, QString::fromStdString(viewClass.name));
    if (auto* form = dynamic_cast<CKsFormView*>(view)) {
        // Document and tree index are set before OnInitialUpdate, so that the form has both when
        // it first fills itself.
        form->SetDocument(GetDocument());
        form->GetFormData().SetTreeIndex(treeIndex);
        form->OnInitialUpdate();
    }
    return view;
}

void C3WaySplitterFrame::Retire(QWidget* old)
{
    // replaceWidget hands back the old view without a parent, so nothing else would delete it. It
    // returns null when nothing was replaced.
    if (!old)
        return;
    // The view may be running the command that exchanged it: it goes once that is done, and
    // hears its document no more from now.
    if (auto* form = dynamic_cast<CKsFormView*>(old))
        form->SetDocument(nullptr);
    old->hide();
    old->setParent(nullptr);
    old->deleteLater();
}

QWidget* C3WaySplitterFrame::ActiveView() const
{
    QWidget* focus = QApplication::focusWidget();
    // In graphic frame mode the graphic view is the frame's inner view, so focus elsewhere in that
    // frame counts as no active view.
    for (QWidget* view : {m_pFormView.data(), m_pGraphicView.data(), static_cast<QWidget*>(m_pTree.data())})
        if (view && focus && (view == focus || view->isAncestorOf(focus)))
            return view;
    return nullptr;
}

int C3WaySplitterFrame::ShowFormView(const KsViewClass& viewClass, bool force)
{
    const bool wasActive = m_pFormView && ActiveView() == m_pFormView;
    // The focused form gives up its focus before anything is decided, so this happens even when
    // the same view stays in the pane.
    if (wasActive)
        if (auto* form = dynamic_cast<CKsFormView*>(m_pFormView.data()))
            form->ReleaseFocus();
    // A view of the wanted class is reused and only the title is renewed; force builds a new one
    // regardless.
    if (m_pFormView && ClassOf(m_pFormView) == viewClass && !force) {
        RefreshTitle();
        return 1;
    }
    QWidget* view = MakeView(viewClass, m_nPendingTreeIndex);
    if (!view)
        return 1;
    QWidget* old = m_pNested->replaceWidget(0, view);
    m_pFormView = view;
    Retire(old);
    view->show();
    // The focus went with the old view, so it is given to the new one only if the form pane had it
    // before.
    if (wasActive)
        view->setFocus(Qt::OtherFocusReason);
    RefreshTitle();
    return 1;
}

int C3WaySplitterFrame::ShowGraphicView(const KsViewClass& viewClass, unsigned flags, bool force)
{
    // The present view gets the new flags first, because it may be kept by the class test below.
    if (auto* pane = dynamic_cast<KsGraphicPane*>(m_pGraphicView.data()))
        pane->SetGraphicFlags(flags);
    const bool frameMode = (flags & graphicFrameFlag) != 0;
    // In frame mode the class name sits on the outer frame and not on its active view, so the
    // outer frame is the one compared.
    QWidget* shown = m_pGraphicFrame ? m_pGraphicFrame.data() : m_pGraphicView.data();
    if (shown && ClassOf(shown) == viewClass && !force)
        return 1;
    const bool wasActive = m_pGraphicView && ActiveView() == m_pGraphicView;
    QWidget* made = MakeView(viewClass, -1);
    // The old view stays in the pane. Only a request with flag 0x20 reports the failure, as 0.
    if (!made)
        return frameMode ? 0 : 1;
    QWidget* old = m_pNested->replaceWidget(1, made);
    if (frameMode) {
        m_pGraphicFrame = made;
        auto* frame = dynamic_cast<KsGraphicFrame*>(made);
        // The made widget stands in as the graphic view when it is no KsGraphicFrame or has no
        // active view yet.
        m_pGraphicView = frame && frame->GetActiveView() ? frame->GetActiveView() : made;
    } else {
        m_pGraphicFrame = nullptr;
        m_pGraphicView = made;
    }
    Retire(old);
    made->show();
    if (auto* pane = dynamic_cast<KsGraphicPane*>(m_pGraphicView.data())) {
        pane->FitToWindow();
        pane->SetGraphicFlags(flags);
    }
    if (wasActive)
        m_pGraphicView->setFocus(Qt::OtherFocusReason);
    return 1;
}

void C3WaySplitterFrame::ShowFormView(const KsViewClass& viewClass, unsigned, bool force, int sourceIndex)
{
    // The index is passed through a member so that MakeView can give it to a new form before its
    // initial update. It goes back to -1 afterwards, so a direct call of the two-argument overload
    // makes a form without a tree index.
    m_nPendingTreeIndex = sourceIndex;
    ShowFormView(viewClass, force);
    // A reused form did not pass through MakeView and still has the index of the previous object,
    // so it is set here as well.
    if (auto* form = dynamic_cast<CKsFormView*>(m_pFormView.data()))
        form->GetFormData().SetTreeIndex(sourceIndex);
    m_nPendingTreeIndex = -1;
}

void C3WaySplitterFrame::ShowObject(CKsChangeView* view)
{
    if (auto* form = dynamic_cast<CKsFormView*>(m_pFormView.data()))
        form->ShowObject(view);
}

std::intptr_t C3WaySplitterFrame::SendToFormView(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    auto* sink = dynamic_cast<KsViewSink*>(m_pFormView.data());
    return sink ? sink->OnViewMessage(message, wParam, lParam) : 0;
}

void C3WaySplitterFrame::changeEvent(QEvent* event)
{
    CKsMDIChildWnd::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange && !m_bTitling)
        RefreshTitle();
}

void C3WaySplitterFrame::RefreshTitle()
{
    if (m_bTitling)
        return;
    // setWindowTitle raises the title change event that calls this method again; the flag stops
    // that recursion.
    m_bTitling = true;
    QString title = windowTitle();
    // The previous selection is cut off before the new one is added: "Plan - A" with B selected
    // becomes "Plan - B", not "Plan - A - B".
    const int cut = title.indexOf(QStringLiteral(" - "));
    if (cut >= 0)
        title.truncate(cut);
    std::string selected;
    if (GetSelectedItemText(selected))
        title += QStringLiteral(" - ") + QString::fromStdString(selected);
    setWindowTitle(title);
    m_bTitling = false;
}

bool C3WaySplitterFrame::GetSelectedItemText(std::string& text) const
{
    return m_pTree && m_pTree->GetSelectedItemText(text);
}

bool C3WaySplitterFrame::SelectRecordInTree(CKsRecord* record, int treeIndex)
{
    return m_pTree && m_pTree->SelectRecord(record, treeIndex);
}

bool C3WaySplitterFrame::SelectListInTree(CKsRecordList* list, int treeIndex)
{
    return m_pTree && m_pTree->SelectSource(list, treeIndex);
}

void C3WaySplitterFrame::UpdateRecordCommand(QAction* command, CKsRecord* record, int treeIndex)
{
    CKsChangeView* view = record ? record->GetChangeView(treeIndex, true) : nullptr;
    command->setEnabled(view != nullptr);
    // QAction ignores setChecked while it is not checkable, so this must come first.
    command->setCheckable(true);
    // The null test keeps a record without a change view from matching a tree item that has none
    // either.
    command->setChecked(view && m_pTree && m_pTree->GetItemChangeView(m_pTree->GetSelectedItem()) == view);
}

std::intptr_t C3WaySplitterFrame::SendToPanes(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam, KsViewSink* sender)
{
    // A frame in the graphic pane hears them as well as its active view.
    QWidget* frame = m_pGraphicFrame.data() != m_pGraphicView.data() ? m_pGraphicFrame.data() : nullptr;
    // The frame entry is null when it is the same widget as the graphic view, so that one does not
    // get the message twice. Panes that are no KsViewSink are passed over.
    for (QWidget* pane : {m_pFormView.data(), m_pGraphicView.data(), frame}) {
        auto* sink = dynamic_cast<KsViewSink*>(pane);
        if (sink && sink != sender)
            sink->OnViewMessage(message, wParam, lParam);
    }
    KsViewSink* tree = m_pTree.data();
    // The tree hears the message last and its answer is returned; 0 when there is no tree or the
    // tree is the sender.
    return tree && tree != sender ? tree->OnViewMessage(message, wParam, lParam) : 0;
}

void C3WaySplitterFrame::NotifySelected(CKsRecord* record, KsViewSink* sender, std::uintptr_t senderId)
{
    SendToPanes(KsViewMsg::showActiveRecord, senderId, reinterpret_cast<std::intptr_t>(record), sender);
}

void C3WaySplitterFrame::SendKeyToTree(int command)
{
    if (!m_pTree)
        return;
    const auto key = static_cast<Qt::Key>(KeyOf(command));
    // The Alt of the shortcut is dropped, so the tree sees a plain navigation key. sendEvent
    // delivers before it returns, which is why the events can live on the stack.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(m_pTree, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(m_pTree, &release);
}

bool C3WaySplitterFrame::RouteCommand(int command)
{
    if (m_pGraphicFrame && ActiveView() == m_pGraphicView)
        if (auto* frame = dynamic_cast<KsGraphicFrame*>(m_pGraphicFrame.data()); frame && frame->RouteCommand(command))
            return true;
    // The form takes edit commands only while it holds the focus, so one given in the tree does
    // not change the form.
    if (auto* form = dynamic_cast<CKsFormView*>(m_pFormView.data()); form && ActiveView() == m_pFormView)
        return form->OnEditCommand(command);
    return false;
}

bool C3WaySplitterFrame::RouteUpdate(int command, bool& enabled)
{
    auto* form = dynamic_cast<CKsFormView*>(m_pFormView.data());
    return form && ActiveView() == m_pFormView && form->OnUpdateEditCommand(command, enabled);
}

void C3WaySplitterFrame::showEvent(QShowEvent* event)
{
    CKsMDIChildWnd::showEvent(event);
    // Later shows leave the splits alone, otherwise hiding and showing the window would undo what
    // the user has dragged.
    if (!m_bFirstShow)
        return;
    m_bFirstShow = false;
    // Only the first frame of the process takes the saved show state.
    if (shownFrames++ == 0)
        if (std::optional<KsWindowPlacement> placement = Settings().ReadWindowPlacementAt(m_nSettingsIndex, m_nSettingsIndex + 1))
            if (placement->showCmd == showMaximised)
                showMaximized();
    // Comes after a possible maximising because the splits are worked out from the client size.
    LoadSplitPositions();
}

void C3WaySplitterFrame::LoadSplitPositions()
{
    if (!m_pMain || !m_pNested)
        return;
    const QSize client = widget() ? widget()->size() : size();
    const int width = client.width();
    const int height = client.height();
    // Without saved numbers a client of 1000 x 600 gets columns of 200 and 800 and rows of 300 and
    // 300.
    int c0 = static_cast<int>(0.2 * width);
    int c1 = width - c0;
    int r0 = height / 2;
    int r1 = height - r0;
    std::string text;
    Settings().GetString(Section(), "Deling", "", text);
    const std::vector<int> numbers = Numbers(text);
    if (numbers.size() >= 4) {
        c0 = numbers[0];
        // The second part is limited to what the first leaves: a saved "250,900,200,500" in 1000 x
        // 600 becomes columns 250 and 750, rows 200 and 400.
        c1 = std::min(numbers[1], width - c0);
        r0 = numbers[2];
        r1 = std::min(numbers[3], height - r0);
    }
    // A bad -1, or a remainder below zero when the saved first part exceeds the client, is raised
    // to 10 so that no pane disappears.
    m_pMain->setSizes({std::max(c0, minimumPane), std::max(c1, minimumPane)});
    m_pNested->setSizes({std::max(r0, minimumPane), std::max(r1, minimumPane)});
}

void C3WaySplitterFrame::SaveSettings()
{
    if (m_bSaved || !m_pMain || !m_pNested)
        return;
    m_bSaved = true;
    KsWindowPlacement placement;
    // A sub-window has no normal geometry of Qt's own: the one it last had is kept by the frame.
    const bool normalNow = !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized));
    const QRect normal = normalNow || !m_NormalGeometry.isValid() ? geometry() : m_NormalGeometry;
    placement.showCmd = isMaximized() ? showMaximised : 1;
    placement.left = normal.left();
    placement.top = normal.top();
    // QRect::right() is one less than left plus width, so the sum is used: left 10 and width 500
    // save 510, and GetInitialSize gets 500 back.
    placement.right = normal.left() + normal.width();
    placement.bottom = normal.top() + normal.height();
    Settings().WriteWindowPlacementAt(m_nSettingsIndex, m_nSettingsIndex + 1, placement);
    const QList<int> columns = m_pMain->sizes();
    const QList<int> rows = m_pNested->sizes();
    if (columns.size() == 2 && rows.size() == 2) {
        // The order, tree width, right width, form height, graphic height, must match the indexes
        // read in LoadSplitPositions.
        const std::string text = std::to_string(columns[0]) + "," + std::to_string(columns[1]) + "," +
                                 std::to_string(rows[0]) + "," + std::to_string(rows[1]);
        Settings().CKsIniFile::WriteString(Section(), "Deling", text);
    }
}

void C3WaySplitterFrame::resizeEvent(QResizeEvent* event)
{
    CKsMDIChildWnd::resizeEvent(event);
    // A maximised or minimised rectangle must not replace the remembered one, or the next frame
    // would open at that size.
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
        m_NormalGeometry = geometry();
}

void C3WaySplitterFrame::moveEvent(QMoveEvent* event)
{
    CKsMDIChildWnd::moveEvent(event);
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
        m_NormalGeometry = geometry();
}

void C3WaySplitterFrame::closeEvent(QCloseEvent* event)
{
    // A value being edited is stored before the document is asked to close.
    if (m_pFormView)
        m_pFormView->setFocus(Qt::OtherFocusReason);
    CKsMDIChildWnd::closeEvent(event);
    // A refused close saves nothing and leaves the saved flag clear, so later moves and drags are
    // still stored by the close that succeeds.
    if (event->isAccepted()) {
        DocumentLetGo();
        SaveSettings();
    }
}

void C3WaySplitterFrame::DocumentLetGo()
{
    // A graphic frame goes before its document; kept whole when the user answers "Avbryt".
    if (m_pGraphicFrame)
        ShowGraphicView(GetInitialGraphicViewClass(), 0, true);
}
