#pragma once

#include "KsDialog.h"

class QLineEdit;

// The company data of the family ("Bruker": name, first address line, postal place, phone,
// fax): read into the edits when made, written back on OK; Avbryt stores nothing. The second
// address line is not shown.
class CFirmaDataDialog : public CKsDialog {
    Q_OBJECT
public:
    explicit CFirmaDataDialog(QWidget* parent = nullptr);

    void accept() override;

private:
    QLineEdit* m_pName;
    QLineEdit* m_pAddress;
    QLineEdit* m_pPostalPlace;
    QLineEdit* m_pPhone;
    QLineEdit* m_pFax;
};
