#pragma once

#include <QDialog>

class QBoxLayout;
class QPushButton;

// Base of the framework's dialogs: centres itself on its parent's window (else on the screen)
// the first time it is shown, and builds the OK / Avbryt row with the control ids 1 and 2.
class CKsDialog : public QDialog {
    Q_OBJECT
public:
    explicit CKsDialog(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    enum Buttons : unsigned { okButton = 0x1, cancelButton = 0x2 };
    // Appends a right-aligned row of OK (the default button) and "Avbryt", as asked.
    void AddButtonRow(QBoxLayout* layout, unsigned buttons);
    QPushButton* CancelButton() const { return m_pCancel; }

private:
    void CentreOnParent();

    QPushButton* m_pCancel = nullptr;
    bool m_bCentred = false;
};
