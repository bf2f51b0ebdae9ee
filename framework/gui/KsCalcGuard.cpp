#include "KsCalcGuard.h"

#include "KsCalcDialog.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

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

bool KsCalcEventFilter::InDialog(QObject* watched) const
{
    if (!m_pDialog || !watched)
        return false;
    if (watched == m_pDialog)
        return true;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) {
        // The window handle of a widget and the like.
        for (QObject* o = watched->parent(); o; o = o->parent())
            if (o == m_pDialog)
                return true;
        return false;
    }
    return m_pDialog->isAncestorOf(widget);
}

bool KsCalcEventFilter::Allows(QObject* watched, const QEvent* event) const
{
    switch (event->type()) {
    // Painting and layout keep the windows alive.
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::LayoutRequest:
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Expose:
    case QEvent::PolishRequest:
    case QEvent::Polish:
        return true;
    // Everything that could start a command or change a document is for the dialog only.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Close:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::FileOpen:
    case QEvent::Quit:
    case QEvent::DeferredDelete:
    case QEvent::Timer:
    case QEvent::ActionChanged:
    case QEvent::InputMethod:
        return InDialog(watched);
    default:
        return true;
    }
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
    dialog->show();
    m_pFilter = new KsCalcEventFilter(dialog);
    return dialog;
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
