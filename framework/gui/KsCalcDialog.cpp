#include "KsCalcDialog.h"

#include "KsGlobals.h"
#include "KsStringTable.h"
#include "KsUserInterface.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CKsCalcDialog::CKsCalcDialog(QWidget* parent, bool withCancel) : CKsDialog(parent), m_bWithCancel(withCancel)
{
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QString::fromStdString(KsStringTable::Load(57344)));
    m_pText = new QLabel(QString::fromStdString(KsStringTable::Load(27456)), this);
    m_pText->setObjectName(QStringLiteral("23248"));
    m_pText->setMinimumWidth(240);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pText);
    AddButtonRow(layout, cancelButton);
    CancelButton()->setVisible(withCancel);
}

void CKsCalcDialog::ProcessOneEvent()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void CKsCalcDialog::SetProgressText(const std::string& text)
{
    m_pText->setText(QString::fromStdString(text));
}

void CKsCalcDialog::SetProgressTextId(int stringId)
{
    SetProgressText(KsStringTable::Load(stringId));
}

void CKsCalcDialog::reject()
{
    if (!m_bWithCancel
        && KsMessageBox(KsStringTable::Load(27460), KsMb::yesNo | KsMb::iconQuestion) != KsMb::idYes)
        return;
    g_bCalcCancelled = true;
    CKsDialog::reject();
}
