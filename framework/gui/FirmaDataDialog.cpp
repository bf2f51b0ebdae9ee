#include "FirmaDataDialog.h"

#include "KsIniFile.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
QLineEdit* AddEdit(QFormLayout* form, QWidget* parent, int id, const char* label, const std::string& text)
{
    auto* edit = new QLineEdit(QString::fromStdString(text), parent);
    edit->setObjectName(QString::number(id));
    form->addRow(QString::fromUtf8(label), edit);
    return edit;
}

std::string TextOf(const QLineEdit* edit)
{
    return edit->text().toStdString();
}
}

CFirmaDataDialog::CFirmaDataDialog(QWidget* parent) : CKsDialog(parent)
{
    setWindowTitle(QStringLiteral("Firmaopplysninger"));
    CKlaroIniFile company;
    auto* form = new QFormLayout;
    m_pName = AddEdit(form, this, 23138, "Firmanavn", company.GetName());
    m_pAddress = AddEdit(form, this, 23139, "Adresse", company.GetAddress1());
    m_pPostalPlace = AddEdit(form, this, 23140, "Poststed", company.GetPostalPlace());
    m_pPhone = AddEdit(form, this, 23141, "Telefon", company.GetPhone());
    m_pFax = AddEdit(form, this, 23142, "Telefaks", company.GetFax());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    AddButtonRow(layout, okButton | cancelButton);
}

void CFirmaDataDialog::accept()
{
    CKlaroIniFile company;
    company.WriteName(TextOf(m_pName));
    company.WriteAddress1(TextOf(m_pAddress));
    company.WritePostalPlace(TextOf(m_pPostalPlace));
    company.WritePhone(TextOf(m_pPhone));
    company.WriteFax(TextOf(m_pFax));
    CKsDialog::accept();
}
