/*
 * Shows forms, lists and single records in scrollable views and carries edits, messages and
 * navigation between their widgets, the form data and the document. CKsFormView owns the form
 * widget. Its OnInitialUpdate wraps the children once, and derived views call it first and then
 * bind their data and build a navigation bar. Focus changes and several update hints become
 * messages to the virtual OnViewMessage, so the list and item views refresh their buttons on the
 * same path. Navigation changes a record list inside an undo action or asks an enclosing record
 * selector to select a record. The node-list tables reach that selector by double click.
 */
#include "KsFormView.h"

#include "KsControls.h"
#include "KsDataSource.h"
#include "KsDestinations.h"
#include "KsRecord.h"
#include "KsRecordList.h"
#include "KsSpreadInfo.h"
#include "KsStringTable.h"
#include "KsUndo.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QStyle>
#include <QToolBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

KsHelp::Hook& helpHook()
{
    // A local static is built on first use, so the hook can be set or asked for at any point of
    // the program's start. The sketch hook works alike.
    static KsHelp::Hook hook;
    return hook;
}

KsSketchPanes::ShowHook& sketchHook()
{
    static KsSketchPanes::ShowHook hook;
    return hook;
}

// The flags of a record added or removed from a navigation bar: from a view, a user edit.
constexpr unsigned navigationFlags = 0x12000;
constexpr unsigned tableRowFlags = 0x82000;
constexpr int undoInsert = 27440;  // "Sett inn"
constexpr int undoCut = 27458;     // "Klipp ut"
}

void KsHelp::SetHook(Hook hook)
{
    helpHook() = std::move(hook);
}

bool KsHelp::ShowContext(int contextId)
{
    // Calling an empty std::function throws, so a missing hook is reported as false. The F1
    // handling in event then lets the key go on to the base class.
    if (!helpHook())
        return false;
    helpHook()(contextId);
    return true;
}

void KsSketchPanes::SetShowHook(ShowHook hook)
{
    sketchHook() = std::move(hook);
}

void KsSketchPanes::Show(CTegneInfo* sketch, int templateId, int titleId, int controlId, int detail)
{
    if (sketch && sketchHook())
        sketchHook()(sketch, templateId, titleId, controlId, detail);
}

KsRecordSelector* KsFindRecordSelector(QWidget* widget)
{
    // The search starts at the widget itself and goes up its parents; the nearest selector wins,
    // and null means that the view stands in no such frame.
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* selector = dynamic_cast<KsRecordSelector*>(w))
            return selector;
    return nullptr;
}

// Form view -------------------------------------------------------------------------------------------

CKsFormView::CKsFormView(int templateId, bool option, QWidget* parent)
    : QScrollArea(parent), m_Window(nullptr, false, &m_FormData), m_pForm(new QWidget), m_nTemplateId(templateId)
{
    m_FormData.SetFlag(CKsFormData::option, option);
    m_pForm->setObjectName(QStringLiteral("form"));
    setWidget(m_pForm);
    // The scroll area leaves the form's size alone; FitForm sets it from the stretch flags and the
    // layout's needs.
    setWidgetResizable(false);
    m_pForm->installEventFilter(this);
    // The window was constructed with a null root, and without this call it would list no
    // children.
    m_Window.SetRoot(m_pForm);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
}

CKsFormView::~CKsFormView()
{
    // The view leaves the focus signal and the document before its form is destroyed, so neither
    // can call into it while the controls go.
    disconnect(qApp, nullptr, this, nullptr);
    SetDocument(nullptr);
    DestroyForm();
}

CKsSpreadInfo* CKsFormView::OwnInfo(std::unique_ptr<CKsSpreadInfo> info)
{
    // The view owns the info. The pointer handed out stays good when the container moves its
    // entries, since only the owning pointer moves.
    m_infos.push_back(std::move(info));
    return m_infos.back().get();
}

void CKsFormView::DestroyForm()
{
    // The controls are released while their widgets still exist. The root is cleared before the
    // form is deleted, and takeWidget gives up the scroll area's ownership so that the delete is
    // done just once. The null m_pForm makes a second call skip the deletion and stops FitForm and
    // OnFocusChanged.
    m_FormData.ReleaseControls();
    if (m_pForm) {
        m_Window.SetRoot(nullptr);
        delete takeWidget();
        m_pForm = nullptr;
    }
}

void CKsFormView::SetSketchInfo(std::unique_ptr<CTegneInfo> sketch, int titleId)
{
    // The registry gets the pointer by reference before it is stored, so whatever it leaves there
    // is what the view keeps.
    KsSketches::TakeRegistered(m_nTemplateId, sketch);
    m_pSketch = std::move(sketch);
    m_nSketchTitleId = titleId;
}

void CKsFormView::SetDocument(CTovDocument* document)
{
    // The old document forgets the view before the new one learns of it, so the view is not
    // registered with both. Passing null only detaches.
    if (m_pDocument)
        m_pDocument->RemoveView(this);
    m_pDocument = document;
    if (m_pDocument)
        m_pDocument->AddView(this);
}

void CKsFormView::OnInitialUpdate()
{
    if (m_bInitialised)
        return;
    // Set before the work starts, so a nested call returns at once. Derived views must test the
    // flag before they call the base, since it is set afterwards.
    m_bInitialised = true;
    if (!m_pSketch)
        KsSketches::TakeRegistered(m_nTemplateId, m_pSketch);
    // A form without a layout keeps the size it was given, unless that size is empty.
    if (m_pForm->layout() || m_pForm->size().isEmpty())
        m_pForm->adjustSize();
    m_FormData.SubclassChildren(&m_Window, this);
    // The tips of the controls from the string table: the part after the prompt.
    for (const auto& [window, id] : m_Window.GetChildWindows()) {
        QWidget* widget = KsQtFormWindow::WidgetOf(window);
        if (widget->toolTip().isEmpty() && KsStringTable::Has(id)) {
            const QString text = qs(KsStringTable::Load(id));
            widget->setToolTip(text.section('\n', -1));
        }
    }
    if (m_pSketch) {
        // Without a focused control of the form the sketch gets 0 here, whereas a later showPrompt
        // passes -1 in that case.
        QWidget* focus = m_Window.ChildHolding(QApplication::focusWidget());
        KsSketchPanes::Show(m_pSketch.get(), m_nTemplateId, m_nSketchTitleId, focus ? KsControlId(focus) : 0, -1);
        m_pSketch->SetDocument(m_pDocument);
    }
    // The form is fitted once by hand now that the controls are wrapped; a resize that came
    // earlier could not have reached them.
    QResizeEvent resize(viewport()->size(), viewport()->size());
    resizeEvent(&resize);
}

int CKsFormView::ShowObject(CKsChangeView*)
{
    return 1;
}

void CKsFormView::ReleaseFocus()
{
    QWidget* focus = QApplication::focusWidget();
    // Taking the focus to the view makes the focused control lose it. The item view does this
    // before it adds or removes a record, so the control gets its focus-out event while the record
    // is unchanged.
    if (focus && isAncestorOf(focus))
        setFocus(Qt::OtherFocusReason);
}

void CKsFormView::OnFocusChanged(QWidget* now)
{
    // The focus signal comes from the whole application, so widgets outside this form are sorted
    // out first. The form itself does not count either, as a widget is not its own ancestor.
    if (!now || !m_bInitialised || !m_pForm || !m_pForm->isAncestorOf(now))
        return;
    QWidget* control = m_Window.ChildHolding(now);
    // A table tells its column's prompt itself.
    if (!control || qobject_cast<CKsTableWidget*>(control))
        return;
    int id = KsControlId(control);
    // Goes through the virtual method, so in a list or item view a change of focus also refreshes
    // the navigation buttons.
    OnViewMessage(KsViewMsg::showPrompt, static_cast<std::uintptr_t>(id), 1);
}

std::intptr_t CKsFormView::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    switch (message) {
    case KsViewMsg::keyRejected: QApplication::beep(); return 1;
    case KsViewMsg::showPrompt:
        if (m_pSketch) {
            // ChildHolding gives the innermost listed child. For an edit 1001 in a group box 1200
            // that is the edit, and the step below replaces 1001 with 1200. The prompt itself
            // still uses the id in wParam.
            QWidget* control = m_Window.ChildHolding(QApplication::focusWidget());
            int id = control ? KsControlId(control) : -1;
            // The edit of a composite control carries 1001; the sketch wants the composite's id.
            if (control && id == 1001 && control->parentWidget() && control->parentWidget() != m_pForm)
                id = KsControlId(control->parentWidget());
            KsSketchPanes::Show(m_pSketch.get(), m_nTemplateId, m_nSketchTitleId, id, static_cast<int>(wParam));
        }
        m_FormData.ShowPrompt(static_cast<int>(wParam), lParam == 1);
        return 1;
    case KsViewMsg::focusDefaultName: FocusDefaultName(); return 1;
    case KsViewMsg::colorTableChanged:
        m_FormData.SendToControls(message);
        if (m_pForm)
            m_pForm->repaint();
        return 1;
    case KsViewMsg::bulkChangeBegins:
    case KsViewMsg::bulkChangeEnded: m_FormData.SendToControls(message, wParam, lParam); return 0;
    case KsViewMsg::calcBegins:
    case KsViewMsg::calcEnded: m_FormData.SendToControls(message); return 0;
    default: break;
    }
    bool handled = false;
    const std::intptr_t answer = m_FormData.OnFormMessage(message, wParam, lParam, handled);
    return handled ? answer : 0;
}

void CKsFormView::FocusNameEdit(QLineEdit* edit, CKsRecord* record, int nameField)
{
    // Acts only while the name still equals its default text, so a name the user has changed is
    // not selected. With all of it selected, the first typed character replaces the default.
    if (!edit || !record || record->GetFieldString(nameField) != record->GetFieldDefaultText(nameField))
        return;
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    ensureWidgetVisible(edit);
}

void CKsFormView::OnUpdate(int hint, QObject* hintObject)
{
    switch (hint) {
    case 32771:
        // A hint object that is no widget, or has no id, is ignored. The lookup goes by id, so the
        // widget need not be the one that is wrapped.
        if (auto* window = qobject_cast<QWidget*>(hintObject); window && KsControlId(window) != 0) {
            const int id = KsControlId(window);
            KsViewSink* control = m_FormData.FindControl(id);
            if (!control)
                control = m_FormData.LookupControl(id);
            if (control)
                control->OnViewMessage(KsViewMsg::showDataAgain, 0, 0);
        }
        break;
    case 32785:
    case 32809:
    case 32810:
    case 32817:
    case 32818:
        // These hints have the same numbers as view messages and are passed on as such. The object
        // travels as an address in lParam, so a receiver must turn it back into a QObject pointer.
        OnViewMessage(static_cast<KsViewMsg>(hint), 1, reinterpret_cast<std::intptr_t>(hintObject));
        break;
    default: break;
    }
}

bool CKsFormView::event(QEvent* event)
{
    // Only F1 without modifiers asks for help. With context 0 or no help hook the key goes on to
    // the base class.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        if (m_nHelpContextId != 0 && KsHelp::ShowContext(m_nHelpContextId))
            return true;
    }
    // Accepting the override keeps an F1 shortcut from taking the key, and Qt then delivers it as
    // the ordinary key press handled above.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
        m_nHelpContextId != 0) {
        event->accept();
        return true;
    }
    return QScrollArea::event(event);
}

void CKsFormView::resizeEvent(QResizeEvent* event)
{
    // The base class goes first, because FitForm reads the size of the viewport.
    QScrollArea::resizeEvent(event);
    FitForm();
}

bool CKsFormView::eventFilter(QObject* object, QEvent* event)
{
    if (object == m_pForm && event->type() == QEvent::LayoutRequest && m_pForm->layout()) {
        // Only a layout that has outgrown the form needs a new fit. It is put off until control
        // returns to the event loop, so the form is not resized in the middle of its own layout
        // request. The timer is dropped if the view is destroyed first.
        const QSize needed = m_pForm->layout()->totalMinimumSize();
        if (needed.width() > m_pForm->width() || needed.height() > m_pForm->height())
            QTimer::singleShot(0, this, [this] { FitForm(); });
    }
    return QScrollArea::eventFilter(object, event);
}

void CKsFormView::FitForm()
{
    if (!m_pForm)
        return;
    const bool single = m_FormData.HasFlag(CKsFormData::singleTable);
    const bool stretchX = single || m_FormData.HasFlag(CKsFormData::stretchX);
    const bool stretchY = single || m_FormData.HasFlag(CKsFormData::stretchY);
    // A form cut at its edge hides what is beyond (a table's last columns) without a scroll bar
    // to reach it: it is never smaller than its layout needs.
    const QSize needed = m_pForm->layout() ? m_pForm->layout()->totalMinimumSize() : QSize(0, 0);
    // Without stretching the form only grows. A form of 400 by 300 whose layout needs 450 by 200
    // becomes 450 by 300.
    if (!stretchX && !stretchY) {
        if (needed.width() > m_pForm->width() || needed.height() > m_pForm->height())
            m_pForm->resize(m_pForm->size().expandedTo(needed));
        return;
    }
    const QSize client = viewport()->size();
    // An axis that does not stretch keeps its size: with stretchX alone, a form of 400 by 300 in a
    // viewport of 800 by 600 becomes 800 by 300. The layout's minimum still wins where it is
    // larger, and the form then scrolls.
    QSize size = m_pForm->size();
    if (stretchX)
        size.setWidth(client.width());
    if (stretchY)
        size.setHeight(client.height());
    m_pForm->resize(size.expandedTo(needed));
    // A table that fills the form takes the stretched size.
    if (single) {
        for (const auto& [id, control] : m_FormData.GetSpreadsheets())
            KsQtFormWindow::WidgetOf(control.window)->setGeometry(m_pForm->rect());
    }
    // The width goes in the low 16 bits and the height above them, with 0 for an axis that does
    // not stretch. Both axes at 800 by 600 give 600 * 65536 + 800 = 39322400. The numbers are the
    // viewport's, not those of a form grown beyond it.
    const std::intptr_t packed = (stretchX ? client.width() : 0) | (stretchY ? client.height() : 0) << 16;
    m_FormData.SendToControls(KsViewMsg::resizeTable, 0, packed);
}

bool CKsFormView::OnEditCommand(int command)
{
    // Undo and redo of typing go to the focused control through the form data, whatever its kind.
    // The result tells whether the command was used up here.
    switch (command) {
    case 57643: return m_FormData.ForwardToFocus(KsViewMsg::undoTyping) != 0;
    case 57644: return m_FormData.ForwardToFocus(KsViewMsg::redoTyping) != 0;
    default: break;
    }
    QWidget* focus = QApplication::focusWidget();
    QWidget* control = m_Window.ChildHolding(focus);
    if (!control)
        return false;
    // A cell editor lies inside its table, and Collect does not enter a table, so a focus in the
    // editor resolves to the table. This test must therefore come before the one for a line edit.
    if (auto* table = qobject_cast<CKsTableWidget*>(control)) {
        CSpreadControl& c = table->Control();
        switch (command) {
        case 57635: c.Cut(); return true;
        case 57634: c.Copy(); return true;
        case 57637: c.Paste(); return true;
        case 26016: c.DeleteRows(); return true;
        case 26017: c.InsertRow(); return true;
        case 26018: c.ChangeActiveCellLimits(); return true;
        default: return false;
        }
    }
    auto* line = qobject_cast<QLineEdit*>(focus);
    if (!line)
        return false;
    switch (command) {
    case 57635: line->cut(); return true;
    case 57634: line->copy(); return true;
    case 57637:
        // A wrapped edit has its wrapper as a direct child and gets the clipboard text through it;
        // a plain line edit pastes by itself.
        if (auto* edit = line->findChild<CKsEdit*>(QString(), Qt::FindDirectChildrenOnly))
            edit->Paste(QApplication::clipboard()->text().toStdString());
        else
            line->paste();
        return true;
    default: return false;
    }
}

bool CKsFormView::OnUpdateEditCommand(int command, bool& enabled)
{
    // Each command is turned into a question to the focused control, and any answer but 0 enables
    // it. The return value tells whether the view decided at all.
    KsViewMsg ask;
    switch (command) {
    case 57643: ask = KsViewMsg::canUndoTyping; break;
    case 57635: ask = KsViewMsg::canCut; break;
    case 57634: ask = KsViewMsg::canCopy; break;
    case 57637: ask = KsViewMsg::canPaste; break;
    case 26016: ask = KsViewMsg::canDeleteRows; break;
    case 26017: ask = KsViewMsg::canInsertRow; break;
    case 26018: ask = KsViewMsg::canChangeLimits; break;
    default: return false;
    }
    const std::intptr_t answer = m_FormData.ForwardToFocus(ask);
    // Undo without typing to take back is left undecided: enabled is not touched and the caller
    // may look for another undo.
    if (command == 57643 && answer == 0)
        return false;
    enabled = answer != 0;
    return true;
}

// Product-line form ---------------------------------------------------------------------------------

CTovAlfaFormView::CTovAlfaFormView(int templateId, bool option, QWidget* parent) : CKsFormView(templateId, option, parent)
{
    // The help context follows from the template: template 100 gives 131072 + 100 = 131172. It is
    // not 0 then, so F1 is active in these views.
    m_nHelpContextId = 0x20000 + templateId;
}

void CTovAlfaFormView::OnInitialUpdate()
{
    if (m_bInitialised)
        return;
    CKsFormView::OnInitialUpdate();
    // Binding needs the controls that the base call has just wrapped, and the refresh comes last
    // so that they show the bound data.
    BindControls();
    m_FormData.RefreshControls();
}

// List or item view ------------------------------------------------------------------------------------

namespace {
QIcon NavigationIcon(int command)
{
    QStyle* style = QApplication::style();
    switch (command) {
    case CListOrItemView::previous: return style->standardIcon(QStyle::SP_ArrowUp);
    case CListOrItemView::overview: return style->standardIcon(QStyle::SP_FileDialogListView);
    case CListOrItemView::add: return style->standardIcon(QStyle::SP_FileIcon);
    case CListOrItemView::edit: return style->standardIcon(QStyle::SP_FileDialogDetailedView);
    case CListOrItemView::remove: return style->standardIcon(QStyle::SP_TrashIcon);
    case CListOrItemView::next: return style->standardIcon(QStyle::SP_ArrowDown);
    default: return style->standardIcon(QStyle::SP_DialogApplyButton);
    }
}
}

CListOrItemView::CListOrItemView(int templateId, bool option, QWidget* parent) : CTovAlfaFormView(templateId, option, parent) {}

void CListOrItemView::OnInitialUpdate()
{
    if (m_bInitialised)
        return;
    CTovAlfaFormView::OnInitialUpdate();
    // The group box only marks the place of the bar and is found by its numeric object name.
    // Without it m_pBar stays null, and the methods that use the bar test for that.
    auto* box = m_pForm->findChild<QGroupBox*>(QString::number(navigationBoxId));
    if (!box)
        return;
    QWidget* parent = box->parentWidget();
    m_pBar = new QToolBar(parent);
    KsSetControlId(m_pBar, navigationBarId);
    m_pBar->setOrientation(Qt::Vertical);
    m_pBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The commands are consecutive numbers from previous on, so a count of 3 gives previous,
    // previous + 1 and previous + 2. Derived views choose how many they offer, held to 0 through
    // 7.
    const int count = std::clamp(GetNavigationButtonCount(), 0, 7);
    for (int i = 0; i < count; ++i) {
        const int command = previous + i;
        const QString text = qs(KsStringTable::Load(command));
        // The string has the prompt before the first newline and the tip after the last; the tip
        // becomes the action's text and the prompt its status text.
        QAction* action = m_pBar->addAction(NavigationIcon(command), text.section('\n', -1));
        action->setObjectName(QString::number(command));
        action->setStatusTip(text.section('\n', 0, 0));
        action->setData(command);
        // The buttons are refreshed after the command, since it may have changed the current row
        // or the number of records.
        connect(action, &QAction::triggered, this, [this, command] {
            OnNavigate(command);
            UpdateNavigation();
        });
    }
    // The bar stands where the box stood, its bottom at the box's bottom.
    const QSize wanted = m_pBar->sizeHint();
    // In a form without a layout, a box at y 10 with height 200 and a bar wanting 150 give a
    // height of 156 and y 10 + 200 - 156 = 54, so both end at 210. In a layout the bar takes over
    // the box's item; replaceWidget hands back the old item, which the caller must delete, while
    // the box itself stays and is hidden.
    const QSize size(wanted.width(), wanted.height() + 6);
    if (parent->layout() && parent->layout()->indexOf(box) >= 0)
        delete parent->layout()->replaceWidget(box, m_pBar);
    else
        m_pBar->setGeometry(QRect(QPoint(box->x(), box->y() + box->height() - size.height()), size));
    box->hide();
    m_pBar->show();
    UpdateNavigation();
}

bool CListOrItemView::OnNavigate(int command)
{
    switch (command) {
    case previous: OnPrevious(); return true;
    case overview: OnOverview(); return true;
    case add: OnNew(); return true;
    case edit: OnEdit(); return true;
    case remove: OnDelete(); return true;
    case next: OnNext(); return true;
    default: return false;
    }
}

std::intptr_t CListOrItemView::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    // The base handles the message first, so the buttons are judged by the state it leaves behind.
    const std::intptr_t answer = CTovAlfaFormView::OnViewMessage(message, wParam, lParam);
    UpdateNavigation();
    return answer;
}

QAction* CListOrItemView::GetNavigationAction(int command) const
{
    if (!m_pBar)
        return nullptr;
    for (QAction* action : m_pBar->actions())
        if (action->data().toInt() == command)
            return action;
    return nullptr;
}

void CListOrItemView::UpdateNavigation()
{
    if (!m_pBar)
        return;
    for (QAction* action : m_pBar->actions())
        action->setEnabled(OnUpdateNavigate(action->data().toInt()));
}

// Object list view --------------------------------------------------------------------------------------

void CObjectListView::OnInitialUpdate()
{
    if (m_bInitialised)
        return;
    // The base call builds the bar and binds the table; the signals connected afterwards keep the
    // buttons right when rows change without a message to the view.
    CListOrItemView::OnInitialUpdate();
    // The bar follows the table's current row and its rows.
    if (CKsTableWidget* table = GetTable()) {
        connect(table->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { UpdateNavigation(); });
        connect(table->Model(), &QAbstractItemModel::rowsInserted, this, [this] { UpdateNavigation(); });
        connect(table->Model(), &QAbstractItemModel::rowsRemoved, this, [this] { UpdateNavigation(); });
    }
    UpdateNavigation();
}

CKsTableWidget* CObjectListView::GetTable() const
{
    return m_pForm->findChild<CKsTableWidget*>(QString::number(tableId));
}

int CObjectListView::CurrentRow() const
{
    CKsTableWidget* table = GetTable();
    // The table counts rows from 1 and the record list from 0. Active row 1 is record 0, and both
    // row 0 and a missing table give -1.
    return table ? table->GetActiveRow() - 1 : -1;
}

CKsRecordList* CObjectListView::GetList()
{
    CKsSpreadInfo* info = GetMainInfo();
    return info ? dynamic_cast<CKsRecordList*>(info->GetMainSource()) : nullptr;
}

bool CObjectListView::OnUpdateNavigate(int command)
{
    CKsSpreadInfo* info = GetMainInfo();
    CKsRecordList* list = GetList();
    // A list can only come from an info, so info is not null once list has been tested.
    if (!list || info->GetColumnCount() == 0)
        return false;
    const int n = list->GetCount();
    // No current row is treated as row 0. With 3 records and r = 2, previous is enabled and next
    // is not, as 2 < 2 fails. A row past the last record, r = 3, disables edit and remove as well.
    const int r = std::max(CurrentRow(), 0);
    switch (command) {
    case previous: return r > 0;
    case add: return list->CanAdd(r);
    case edit: return r < n;
    case remove: return r < n && list->QueryRemove(r);
    case next: return r < n - 1;
    default: return false;
    }
}

void CObjectListView::OnPrevious()
{
    if (CKsTableWidget* table = GetTable()) {
        // A sent arrow key lets the table move by its own key handling, as if the user had pressed
        // it. sendEvent returns only after delivery, so the event may live on the stack.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
        QApplication::sendEvent(table, &key);
    }
}

void CObjectListView::OnNext()
{
    if (CKsTableWidget* table = GetTable()) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(table, &key);
    }
}

void CObjectListView::OnNew()
{
    CKsRecordList* list = GetList();
    if (!list)
        return;
    {
        // The inner block ends the undo action before the tree selection below, which may move the
        // user to another view. Without a document the scope gets a null undo list.
        KsUndoActionScope action(m_pDocument ? m_pDocument->GetUndoList() : nullptr, undoInsert);
        CKsWndDestination origin(this, 0);
        list->Add(true, navigationFlags, &origin);
    }
    // The new record is taken to be the last one in the list. An empty list selects nothing.
    if (KsRecordSelector* frame = KsFindRecordSelector(this); frame && list->GetCount() > 0)
        frame->SelectRecordInTree(list->GetRecord(list->GetCount() - 1), GetTreeIndex());
}

void CObjectListView::OnEdit()
{
    CKsRecordList* list = GetList();
    const int r = CurrentRow();
    if (!list || r < 0 || r >= list->GetCount())
        return;
    if (KsRecordSelector* frame = KsFindRecordSelector(this))
        frame->SelectRecordInTree(list->GetRecord(r), GetTreeIndex());
}

void CObjectListView::OnDelete()
{
    CKsRecordList* list = GetList();
    CKsTableWidget* table = GetTable();
    const int r = CurrentRow();
    // All refusals come before the undo action is opened, so a delete that is not allowed does not
    // start one.
    if (!list || !table || r < 0 || r >= list->GetCount() || !list->CanRemoveAt(r))
        return;
    KsUndoActionScope action(m_pDocument ? m_pDocument->GetUndoList() : nullptr, undoCut);
    // The origin is the table's control here, whereas OnNew names the view.
    CKsWndDestination origin(&table->Control(), 0);
    list->RemoveAt(r, tableRowFlags, &origin);
}

// Object item view ----------------------------------------------------------------------------------

CKsRecord* CObjectItemView::GetRecord()
{
    CKsSpreadInfo* info = GetMainInfo();
    // An item view shows one record, the first of its main source; its neighbours come from the
    // list that owns the record.
    return info && info->GetMainSource() ? info->GetMainSource()->GetRecord(0) : nullptr;
}

CKsRecordList* CObjectItemView::GetList()
{
    CKsRecord* record = GetRecord();
    return record ? record->GetOwnerList() : nullptr;
}

bool CObjectItemView::OnUpdateNavigate(int command)
{
    CKsRecord* record = GetRecord();
    if (!record || GetMainInfo()->GetColumnCount() == 0)
        return false;
    CKsRecordList* list = GetList();
    // A record without an owner list counts as the only one, so with n = 1 and i = 0 both previous
    // and next are disabled. The info needs no test here, as the record came from it.
    const int n = list ? list->GetCount() : 1;
    const int i = list ? list->IndexOf(record) : 0;
    switch (command) {
    case previous: return i > 0;
    case overview: return true;
    case add: return list && list->CanAdd(i);
    case remove: return list && i < n && list->QueryRemove(i);
    case next: return i < n - 1;
    default: return false;
    }
}

void CObjectItemView::OnPrevious()
{
    CKsRecordList* list = GetList();
    const int i = list ? list->IndexOf(GetRecord()) : -1;
    // Leaves out the first record as well as -1, which stands for no list.
    if (i > 0)
        if (KsRecordSelector* frame = KsFindRecordSelector(this))
            frame->SelectRecordInTree(list->GetRecord(i - 1), GetTreeIndex());
}

void CObjectItemView::OnNext()
{
    CKsRecordList* list = GetList();
    const int i = list ? list->IndexOf(GetRecord()) : -1;
    if (list && i >= 0 && i < list->GetCount() - 1)
        if (KsRecordSelector* frame = KsFindRecordSelector(this))
            frame->SelectRecordInTree(list->GetRecord(i + 1), GetTreeIndex());
}

void CObjectItemView::OnNew()
{
    CKsRecordList* list = GetList();
    if (!list)
        return;
    // The focus goes before the undo action opens, so whatever the control does on losing it is
    // not part of the insert.
    ReleaseFocus();
    {
        KsUndoActionScope action(m_pDocument ? m_pDocument->GetUndoList() : nullptr, undoInsert);
        CKsWndDestination origin(this, 0);
        list->Add(true, navigationFlags, &origin);
    }
    if (KsRecordSelector* frame = KsFindRecordSelector(this); frame && list->GetCount() > 0)
        frame->SelectRecordInTree(list->GetRecord(list->GetCount() - 1), GetTreeIndex());
}

void CObjectItemView::OnDelete()
{
    CKsRecordList* list = GetList();
    CKsRecord* record = GetRecord();
    // The list was reached through the record, so the record is not null once the list has been
    // tested.
    if (!list || !list->CanRemoveRecord(record))
        return;
    ReleaseFocus();
    KsUndoActionScope action(m_pDocument ? m_pDocument->GetUndoList() : nullptr, undoCut);
    CKsWndDestination origin(this, 0);
    list->RemoveAt(list->IndexOf(record), navigationFlags, &origin);
}

// Empty view ----------------------------------------------------------------------------------------

CKsEmptyView::CKsEmptyView(QWidget* parent) : CTovAlfaFormView(templateId, true, parent)
{
    // The layout is set on the form itself, so the first update sizes the form from it and FitForm
    // keeps the text from being cut.
    auto* layout = new QVBoxLayout(m_pForm);
    auto* text = new QLabel(QStringLiteral("For øyeblikket er det ikke noe å vise i dette vinduet."), m_pForm);
    text->setObjectName(QStringLiteral("emptyText"));
    layout->addWidget(text);
    layout->addStretch(1);
}

// Node-list tables -------------------------------------------------------------------------------------

namespace {
// A set-up list that holds records tells its owner of the row it starts on (32800 with 1).
void TellOwnerOfRecords(CKsTableWidget& table)
{
    CKsSpreadInfo* info = table.Control().GetSpreadInfo();
    CKsDataSource* source = info ? info->GetMainSource() : nullptr;
    // An empty list stays silent, as it has no record to start on. A control of another class is
    // left alone.
    if (source && source->GetCount() > 0)
        if (auto* list = dynamic_cast<CListSpreadControl*>(&table.Control()))
            list->SendToOwner(KsViewMsg::listRowEvent, 1);
}
}

CNodeListControlStatic::CNodeListControlStatic(QWidget* parent, int treeIndex)
    : CKsTableWidget(parent, true), m_nTreeIndex(treeIndex)
{
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { OnDoubleClick(index.column() + 1, index.row() + 1); });
    // Qt counts columns and rows from 0 and the table from 1, so row 0 is the header.
    // OnDoubleClick rejects rows below 1, so a double click on the header selects no record.
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int col) { OnDoubleClick(col + 1, 0); });
}

void CNodeListControlStatic::SetupTable()
{
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    // Columns run from 1 up to and including the count.
    for (int col = 1; col <= GetColCount(); ++col)
        SetColWidth(col, 5);
    TellOwnerOfRecords(*this);
}

void CNodeListControlStatic::OnDoubleClick(int col, int row)
{
    CKsSpreadInfo* info = Control().GetSpreadInfo();
    if (row < 1 || !info)
        return;
    // The info counts from 0: column 3, row 2 asks for cell (2, 1). Column 0 falls back to the
    // first cell of the row.
    CKsRecord* record = info->GetCell(std::max(col - 1, 0), row - 1).GetRecord();
    if (!record)
        return;
    if (KsRecordSelector* frame = KsFindRecordSelector(this))
        frame->SelectRecordInTree(record, m_nTreeIndex);
}

CNodeListControlDynic::CNodeListControlDynic(QWidget* parent) : CKsTableWidget(parent, true)
{
    // A key typed into a cell (the spare row's too) starts its editor and is its first
    // character; the double click is the list's own.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { OnDoubleClick(index.column() + 1, index.row() + 1); });
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { OnClick(index.column() + 1, index.row() + 1); });
}

void CNodeListControlDynic::SetupTable()
{
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    for (int col = 1; col <= GetColCount(); ++col)
        SetColWidth(col, 1);
    if (GetColCount() >= 1)
        SetColWidth(1, 30);
    TellOwnerOfRecords(*this);
}

void CNodeListControlDynic::OnDoubleClick(int col, int row)
{
    // A double click begins with a plain click, which OnClick has counted. Starting over keeps it
    // from pairing with the next click and opening the editor.
    m_nClicks = 0;
    CKsSpreadInfo* info = Control().GetSpreadInfo();
    // The spare row's double click opens its cell (the table's own rule): its row is made by the
    // value typed there.
    if (row < 1 || !info || EditDoubleClickedCell(col, row))
        return;
    CKsRecord* record = info->GetCell(col >= 2 ? col - 1 : 0, row - 1).GetRecord();
    if (!record)
        return;
    if (KsRecordSelector* frame = KsFindRecordSelector(this))
        frame->SelectRecordInTree(record, 0);
}

void CNodeListControlDynic::keyPressEvent(QKeyEvent* event)
{
    // A key press in between breaks the pair, so two clicks with typing or arrow keys between them
    // do not open the editor.
    m_nClicks = 0;
    CKsTableWidget::keyPressEvent(event);
}

void CNodeListControlDynic::OnClick(int col, int row)
{
    // A second click on the same cell opens its editor.
    if (col == m_nLastCol && row == m_nLastRow && ++m_nClicks >= 2) {
        // The first click on a cell sets the count to 1 and the second makes it 2 and opens the
        // editor. With the count back at 0, it takes two more clicks to open it again.
        m_nClicks = 0;
        edit(model()->index(row - 1, col - 1));
        return;
    }
    // A click on another cell, or the first one after a reset, starts a new count at 1.
    m_nLastCol = col;
    m_nLastRow = row;
    m_nClicks = 1;
}
