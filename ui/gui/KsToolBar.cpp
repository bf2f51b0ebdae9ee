#include "KsToolBar.h"

#include <QApplication>

CKsToolBar::CKsToolBar(QWidget* parent) : QToolBar(parent), m_Window(this) {}

CKsToolBar::~CKsToolBar()
{
    // The wrappers let go of their widgets before the tool bar's children are destroyed.
    m_FormData.ReleaseControls();
}

void CKsToolBar::SubclassControls()
{
    if (!m_FormData.HasFlag(CKsFormData::toSubclass))
        return;
    m_FormData.SubclassChildren(&m_Window, this);
    OnViewMessage(KsViewMsg::connectControl, 0, 0);
    OnViewMessage(KsViewMsg::showDataAgain, 0, 0);
}

void CKsToolBar::showEvent(QShowEvent* event)
{
    QToolBar::showEvent(event);
    SubclassControls();
}

KsFormControl CKsToolBar::Window::OnSubclassControl(int id, KsWindowHandle window)
{
    m_Last = KsFormControl();
    m_pBar->OnViewMessage(subclassControl, static_cast<std::uintptr_t>(id), reinterpret_cast<std::intptr_t>(window));
    return std::move(m_Last);
}

std::intptr_t CKsToolBar::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (message == subclassControl) {
        m_Window.m_Last = m_FormData.SubclassControl(static_cast<int>(wParam), reinterpret_cast<KsWindowHandle>(lParam));
        return m_Window.m_Last.sink != nullptr;
    }
    switch (message) {
    case KsViewMsg::keyRejected: QApplication::beep(); return 1;
    // The tool bar neither stores on commit nor holds its controls' updates back.
    case KsViewMsg::isFormReadOnly:
    case KsViewMsg::areUpdatesSuspended: return 0;
    default: break;
    }
    // 32770, 32771, 32780, 32781, 32784, 32785, 32787, 32790, 32791, 32804 and 32805 as a form.
    bool handled = false;
    const std::intptr_t answer = m_FormData.OnFormMessage(message, wParam, lParam, handled);
    return handled ? answer : 0;
}
