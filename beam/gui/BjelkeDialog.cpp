#include "BjelkeDialog.h"

#include "KsControls.h"

#include <QShowEvent>

CBjelkeDialog::CBjelkeDialog(int templateId, unsigned flags, QWidget* parent)
    : CKsDialog(parent), m_nTemplateId(templateId), m_nFlags(flags)
{
    setObjectName(QString::number(templateId));
}

void CBjelkeDialog::BindControl(CKsBoundControl* control, CKsSpreadInfo* info, int column)
{
    if (!control)
        return;
    control->Bind(info, column);
    m_Controls.push_back(control);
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
