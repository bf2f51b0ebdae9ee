#include "KsQtMessageSink.h"

#include "KsStringTable.h"

#include <QMessageBox>
#include <QPushButton>
#include <QString>

namespace {
constexpr int idTitle = 57344;
}

int KsQtMessageSink::MessageBox(const std::string& text, const std::string& caption, unsigned type)
{
    QWidget* parent = parentProvider ? parentProvider() : nullptr;
    QMessageBox box(parent);
    box.setWindowTitle(QString::fromStdString(caption.empty() ? KsStringTable::Load(idTitle) : caption));
    box.setText(QString::fromStdString(text));
    switch (type & 0xF0) {
    case KsMb::iconError: box.setIcon(QMessageBox::Critical); break;
    case KsMb::iconQuestion: box.setIcon(QMessageBox::Question); break;
    case KsMb::iconWarning: box.setIcon(QMessageBox::Warning); break;
    case KsMb::iconInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    struct Button {
        const char* text;
        int answer;
        QMessageBox::ButtonRole role;
    };
    std::vector<Button> buttons;
    switch (type & KsMb::buttonMask) {
    case KsMb::okCancel: buttons = {{"OK", KsMb::idOk, QMessageBox::AcceptRole}, {"Avbryt", KsMb::idCancel, QMessageBox::RejectRole}}; break;
    case KsMb::abortRetryIgnore:
        buttons = {{"Avbryt", KsMb::idAbort, QMessageBox::RejectRole}, {"Prøv igjen", KsMb::idRetry, QMessageBox::AcceptRole},
                   {"Ignorer", KsMb::idIgnore, QMessageBox::ActionRole}};
        break;
    case KsMb::yesNoCancel:
        buttons = {{"Ja", KsMb::idYes, QMessageBox::YesRole}, {"Nei", KsMb::idNo, QMessageBox::NoRole},
                   {"Avbryt", KsMb::idCancel, QMessageBox::RejectRole}};
        break;
    case KsMb::yesNo: buttons = {{"Ja", KsMb::idYes, QMessageBox::YesRole}, {"Nei", KsMb::idNo, QMessageBox::NoRole}}; break;
    case KsMb::retryCancel:
        buttons = {{"Prøv igjen", KsMb::idRetry, QMessageBox::AcceptRole}, {"Avbryt", KsMb::idCancel, QMessageBox::RejectRole}};
        break;
    default: buttons = {{"OK", KsMb::idOk, QMessageBox::AcceptRole}}; break;
    }
    std::vector<std::pair<QAbstractButton*, int>> made;
    for (const Button& b : buttons)
        made.emplace_back(box.addButton(QString::fromUtf8(b.text), b.role), b.answer);
    box.setDefaultButton(static_cast<QPushButton*>(made.front().first));
    box.exec();
    for (const auto& [button, answer] : made)
        if (box.clickedButton() == button)
            return answer;
    return KsDefaultAnswer(type);
}

void KsQtMessageSink::SetStatusText(const std::string& text, bool immediate)
{
    if (statusHandler)
        statusHandler(text, immediate);
}
