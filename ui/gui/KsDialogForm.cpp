/*
 * Gives a dialog its input layer: it wraps the dialog's children through the form data, answers
 * their messages and keeps prompt and sketch in step with the focus. Install registers the maker
 * that creates this part, and Initialise then wraps the children, fills empty tips and shows the
 * sketch. After that a focus change reported by the application is traced to the child that holds
 * it and becomes a showPrompt message to OnViewMessage. Messages without a case there go on to the
 * form data. KsExchangeFloatEdit reaches a bound edit through the same form data.
 */
#include "KsDialogForm.h"

#include "KsControls.h"
#include "KsFormView.h"
#include "KsStringTable.h"
#include "KsWinApp.h"

#include <QApplication>
#include <QLineEdit>

CKsDialogForm::CKsDialogForm(CKsDialog& dialog, int templateId, bool option)
    : m_Dialog(dialog), m_Window(&dialog, true, &m_FormData), m_nTemplateId(templateId)
{
    m_FormData.SetFlag(CKsFormData::option, option);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
}

CKsDialogForm::~CKsDialogForm()
{
    // The focus signal is cut before the controls go, so a focus change during their release
    // cannot call into a form that is being torn down.
    disconnect(qApp, nullptr, this, nullptr);
    m_FormData.ReleaseControls();
}

void CKsDialogForm::Initialise()
{
    // OnFocusChanged ignores the focus while this same flag is set, so no prompt is asked for
    // before the children are wrapped.
    if (!m_FormData.HasFlag(CKsFormData::toSubclass))
        return;
    m_FormData.SubclassChildren(&m_Window, this);
    for (const auto& [window, id] : m_Window.GetChildWindows()) {
        QWidget* widget = KsQtFormWindow::WidgetOf(window);
        // A tip already set wins. The part after the last newline is taken: "Prompt\nTip" gives
        // "Tip", and a text without a newline is used whole.
        if (widget->toolTip().isEmpty() && KsStringTable::Has(id))
            widget->setToolTip(QString::fromStdString(KsStringTable::Load(id)).section('\n', -1));
    }
    if (!m_pSketch)
        KsSketches::TakeRegistered(m_nTemplateId, m_pSketch);
    if (m_pSketch) {
        KsSketchPanes::Show(m_pSketch.get(), m_nTemplateId, m_nSketchTitleId, FocusedControlId(0), -1);
        m_pSketch->SetDocument(m_Dialog.GetDocument());
    }
}

void CKsDialogForm::WithoutUpdates(const std::function<void()>& f)
{
    // The earlier state is put back, not simply cleared, both on return and on an exception, so an
    // inner call does not end the effect of an outer one.
    const bool was = m_FormData.HasFlag(CKsFormData::strictStore);
    m_FormData.SetFlag(CKsFormData::strictStore, true);
    try {
        f();
    } catch (...) {
        m_FormData.SetFlag(CKsFormData::strictStore, was);
        throw;
    }
    m_FormData.SetFlag(CKsFormData::strictStore, was);
}

void CKsDialogForm::Release()
{
    m_FormData.ReleaseControls();
}

void CKsDialogForm::SetSketchInfo(std::unique_ptr<CTegneInfo> sketch, int titleId)
{
    KsSketches::TakeRegistered(m_nTemplateId, sketch);
    m_pSketch = std::move(sketch);
    m_nSketchTitleId = titleId;
}

int CKsDialogForm::FocusedControlId(int none) const
{
    QWidget* focus = QApplication::focusWidget();
    // A focus in another top-level window counts as no focus here.
    if (!focus || focus->window() != &m_Dialog)
        return none;
    QWidget* control = m_Window.ChildHolding(focus);
    return control ? KsControlId(control) : none;
}

void CKsDialogForm::OnFocusChanged(QWidget* now)
{
    if (!now || m_FormData.HasFlag(CKsFormData::toSubclass) || now->window() != &m_Dialog)
        return;
    QWidget* control = m_Window.ChildHolding(now);
    if (!control || qobject_cast<CKsTableWidget*>(control))
        return;
    OnViewMessage(KsViewMsg::showPrompt, static_cast<std::uintptr_t>(KsControlId(control)), 1);
}

std::intptr_t CKsDialogForm::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    switch (message) {
    case KsViewMsg::keyRejected: QApplication::beep(); return 1;
    case KsViewMsg::showPrompt:
        if (m_pSketch)
            KsSketchPanes::Show(m_pSketch.get(), m_nTemplateId, m_nSketchTitleId, FocusedControlId(-1),
                                static_cast<int>(wParam));
        m_FormData.ShowPrompt(static_cast<int>(wParam), lParam == 1);
        return 1;
    default: break;
    }
    bool handled = false;
    const std::intptr_t answer = m_FormData.OnFormMessage(message, wParam, lParam, handled);
    return handled ? answer : 0;
}

CKsDialogForm* KsDialogFormOf(CKsDialog& dialog)
{
    // The cast gives null both for a dialog without a part and for a part of another class, so
    // callers must test the result.
    return dynamic_cast<CKsDialogForm*>(dialog.GetFormPart());
}

void CKsDialogForm::Install()
{
    KsSetDialogPartMaker([](CKsDialog& dialog, int templateId, bool option) -> std::unique_ptr<KsDialogPart> {
        return std::make_unique<CKsDialogForm>(dialog, templateId, option);
    });
    CKsFormData::SetControlFactory(&KsMakeFormControl);
    // Prompts are let through when there is no application object; with one, its fieldPrompts flag
    // decides.
    CKsFormData::SetPromptGate([] {
        CKsWinApp* app = CKsWinApp::Instance();
        return !app || (app->GetFlags() & CKsWinApp::fieldPrompts) != 0;
    });
}

bool KsExchangeFloatEdit(CKsDialog& dialog, bool saving, int controlId, float& value)
{
    CKsDialogForm* form = KsDialogFormOf(dialog);
    auto* edit = form ? dynamic_cast<CKsEdit*>(form->GetFormData().FindControl(controlId)) : nullptr;
    if (!edit)
        return true;
    // An edit without a number type takes floats in the shown form.
    const int type = edit->EditData().GetValueType();
    if (type < CKsEditData::typeInt || type > CKsEditData::typeDouble)
        edit->EditData().SetFormat("%.2f");
    if (!saving) {
        edit->SetValue(value);
        return true;
    }
    double parsed = 0;
    // The caller's value is written only after a successful parse, so a refused text leaves the
    // old number in place.
    if (!edit->GetValue(parsed)) {
        edit->GetWidget()->setFocus(Qt::OtherFocusReason);
        return false;
    }
    value = static_cast<float>(parsed);
    return true;
}
