#include "KsDialog.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

CKsDialog::CKsDialog(QWidget* parent) : QDialog(parent) {}

void CKsDialog::showEvent(QShowEvent* event)
{
    if (!m_bCentred) {
        m_bCentred = true;
        CentreOnParent();
    }
    QDialog::showEvent(event);
}

void CKsDialog::CentreOnParent()
{
    adjustSize();
    QRect area;
    if (QWidget* parent = parentWidget())
        area = parent->window()->frameGeometry();
    else if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        move(area.center() - rect().center());
}

void CKsDialog::AddButtonRow(QBoxLayout* layout, unsigned buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    if (buttons & okButton) {
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("1"));
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        row->addWidget(ok);
    }
    if (buttons & cancelButton) {
        m_pCancel = new QPushButton(QStringLiteral("Avbryt"), this);
        m_pCancel->setObjectName(QStringLiteral("2"));
        connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
        row->addWidget(m_pCancel);
    }
    layout->addLayout(row);
}
