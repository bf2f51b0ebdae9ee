#include "BjelkeDialog.h"

#include "KsControls.h"

#include <QShowEvent>
#include <QWidget>

CBjelkeDialog::CBjelkeDialog(int templateId, unsigned flags, QWidget* parent)
    : CKsDialog(parent), m_nTemplateId(templateId), m_nFlags(flags)
{
    setObjectName(QString::number(templateId));
}

void CBjelkeDialog::BindControl(CKsBoundControl* control, CKsSpreadInfo* info, int column)
{
    if (!control)
        return;
    // Listed first: a binding that throws while it shows its value is still unbound on close.
    m_Controls.push_back(control);
    control->Bind(info, column);
}

void CBjelkeDialog::UnbindControls()
{
    for (CKsBoundControl* control : m_Controls)
        control->Unbind();
    m_Controls.clear();
}

void CBjelkeDialog::showEvent(QShowEvent* event)
{
    if (!m_bInitialised) {
        m_bInitialised = true;
        InitDialogData();
        for (CKsBoundControl* control : m_Controls)
            control->OnViewMessage(KsViewMsg::showDataAgain, 0, 0);
    }
    CKsDialog::showEvent(event);
}

std::intptr_t CBjelkeDialog::OnViewMessage(KsViewMsg message, std::uintptr_t, std::intptr_t)
{
    if (message == KsViewMsg::isFormReadOnly)
        return (m_nFlags & storeOnConfirm) && !m_bConfirming ? 1 : 0;
    return 0;
}

void CBjelkeDialog::accept()
{
    if (m_nFlags & storeOnConfirm) {
        m_bConfirming = true;
        for (CKsBoundControl* control : m_Controls)
            control->OnViewMessage(KsViewMsg::checkInput, 0, 0);
        m_bConfirming = false;
    }
    CKsDialog::accept();
}

bool CBjelkeDialog::RunStoreAllSequence(int actionNameId, const std::function<bool()>& storeByHand)
{
    // Checked before anything is stored: a bad value leaves every record as it was.
    for (CKsBoundControl* control : m_Controls)
        if (control->OnViewMessage(KsViewMsg::checkControl, 1, 0) != 0) {
            if (auto* widget = qobject_cast<QWidget*>(control->parent()))
                widget->setFocus(Qt::OtherFocusReason);
            return false;
        }
    return RunOkSequence(actionNameId, [&] {
        m_bConfirming = true;
        bool stored = true;
        for (CKsBoundControl* control : m_Controls)
            if (control->OnViewMessage(KsViewMsg::checkInput, 0, 0) != 0) {
                stored = false;
                break;
            }
        m_bConfirming = false;
        return stored && (!storeByHand || storeByHand());
    });
}
