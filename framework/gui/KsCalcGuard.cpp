#include "KsCalcGuard.h"

#include "KsCalcDialog.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

KsCalcEventFilter::KsCalcEventFilter(QWidget* dialog) : m_pDialog(dialog)
{
    qApp->installEventFilter(this);
}

KsCalcEventFilter::~KsCalcEventFilter()
{
    qApp->removeEventFilter(this);
    // What was to be deleted during the calculation goes now, outside any field store.
    for (const QPointer<QObject>& object : m_DeferredDeletes)
        if (object)
            object->deleteLater();
}

namespace {
// The widget an object belongs to: itself, the widget whose window handle it is, or the nearest
// widget among its owners (a widget's timers and actions).
QWidget* WidgetOf(QObject* object)
{
    for (QObject* o = object; o; o = o->parent()) {
        if (o->isWidgetType())
            return static_cast<QWidget*>(o);
        if (o->isWindowType())
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->windowHandle() == o)
                    return top;
    }
    return nullptr;
}

// What every window may handle while a calculation runs: painting, layout and the changes of
// state that Qt sends while windows are shown, hidden, moved, activated and restyled. None of
// them starts a command or touches a document.
bool IsDisplayEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::LayoutRequest:
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::Expose:
    case QEvent::PlatformSurface:
    case QEvent::Polish:
    case QEvent::PolishRequest:
    case QEvent::Create:
    case QEvent::Destroy:
    case QEvent::ChildAdded:
    case QEvent::ChildPolished:
    case QEvent::ChildRemoved:
    case QEvent::ParentChange:
    case QEvent::ParentAboutToChange:
    case QEvent::ZOrderChange:
    case QEvent::ContentsRectChange:
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::ApplicationFontChange:
    case QEvent::ApplicationPaletteChange:
    case QEvent::ApplicationLayoutDirectionChange:
    case QEvent::ApplicationWindowIconChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::ThemeChange:
    case QEvent::StyleAnimationUpdate:
    case QEvent::EnabledChange:
    case QEvent::ReadOnlyChange:
    case QEvent::ModifiedChange:
    case QEvent::ActivationChange:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ApplicationActivate:
    case QEvent::ApplicationDeactivate:
    case QEvent::ApplicationStateChange:
    case QEvent::WindowStateChange:
    case QEvent::WindowTitleChange:
    case QEvent::WindowIconChange:
    case QEvent::IconTextChange:
    case QEvent::WindowBlocked:
    case QEvent::WindowUnblocked:
    case QEvent::WindowChangeInternal:
    case QEvent::WinIdChange:
    case QEvent::ScreenChangeInternal:
    case QEvent::OrientationChange:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::FocusAboutToChange:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
    case QEvent::CursorChange:
    case QEvent::ToolTipChange:
    case QEvent::MouseTrackingChange:
    case QEvent::TabletTrackingChange:
    case QEvent::DynamicPropertyChange:
    case QEvent::LanguageChange:
    case QEvent::LocaleChange:
    case QEvent::EmbeddingControl:
        return true;
    default:
        return false;
    }
}
}

bool KsCalcEventFilter::InDialog(QObject* watched) const
{
    if (!m_pDialog || !watched)
        return false;
    // Across windows: a message box raised over the dialog belongs to it.
    for (QWidget* w = WidgetOf(watched); w; w = w->parentWidget())
        if (w == m_pDialog)
            return true;
    return false;
}

namespace {
// Qt's animation clock: its queued start and its ticks move and resize what is shown and nothing
// else. Its queued start is sent once, behind a flag that stays set until it arrives: taken away
// here, no animation of the program would run again after the first calculation (the tool bar's
// "»" would open nothing, a floated bar would never dock).
bool IsAnimationClock(const QObject* watched)
{
    return watched
           && (watched->inherits("QUnifiedTimer") || watched->inherits("QAbstractAnimationTimer")
               || watched->inherits("QAnimationDriver"));
}
}

// Everything that is not display (input, close, drop, open, shortcut, quit, timers, queued calls,
// events of unknown kinds) is for the dialog and its windows only.
bool KsCalcEventFilter::Allows(QObject* watched, const QEvent* event) const
{
    return IsDisplayEvent(event->type()) || InDialog(watched) || IsAnimationClock(watched);
}

bool KsCalcEventFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (Allows(watched, event))
        return false;
    if (event->type() == QEvent::DeferredDelete)
        m_DeferredDeletes.emplace_back(watched);
    else if (event->type() == QEvent::Close)
        event->ignore();
    return true;
}

void KsQtCalcHost::SetWaitCursor(bool on)
{
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void KsQtCalcHost::EnableMainWindow(bool on)
{
    if (m_pMainWindow)
        m_pMainWindow->setEnabled(on);
}

KsCalcProgress* KsQtCalcHost::CreateCalcDialog(bool withCancel)
{
    auto* dialog = new CKsCalcDialog(m_pMainWindow, withCancel);
    // A window made over the disabled main window starts disabled; the dialog is the one
    // window that takes input during the calculation.
    dialog->setEnabled(true);
    dialog->show();
    dialog->activateWindow();
    m_pDialog = dialog;
    m_pFilter = new KsCalcEventFilter(dialog);
    return dialog;
}

QWidget* KsQtCalcHost::GetCalcDialog() const
{
    return m_pDialog.data();
}

bool KsQtCalcHost::DestroyCalcDialog(KsCalcProgress* progress)
{
    auto* dialog = dynamic_cast<CKsCalcDialog*>(progress);
    bool focusInDialog = false;
    if (dialog) {
        QWidget* focus = QApplication::focusWidget();
        focusInDialog = focus && (focus == dialog || dialog->isAncestorOf(focus));
    }
    delete m_pFilter;
    m_pFilter = nullptr;
    m_pDialog = nullptr;
    delete dialog;
    return focusInDialog;
}

void KsQtCalcHost::FocusMainWindow()
{
    if (m_pMainWindow)
        m_pMainWindow->activateWindow();
}

void KsQtCalcHost::Beep()
{
    QApplication::beep();
}
