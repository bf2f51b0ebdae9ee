#pragma once

#include "KsDialog.h"

#include <array>

class CKsColInfo;
class CKsRecord;
class QCheckBox;
class QLineEdit;

// Edits the user limits and the default of one numeric field of a record class (int, long,
// float or double). The fixed limits are shown but not editable. OK checks the values, stores
// them in the class's column descriptor and saves them in the user settings; a value that does
// not parse or breaks a limit keeps the dialog open with the focus on the field at fault.
class CEndreGrenserDialog : public CKsDialog {
    Q_OBJECT
public:
    CEndreGrenserDialog(QWidget* parent, CKsRecord* record, int fieldId);

    void accept() override;

    // Rows in control order: fixed lower, fixed upper, user lower, user upper, default.
    enum Row { fixedLowerRow, fixedUpperRow, userLowerRow, userUpperRow, defaultRow, rowCount };

    // The typed access of one field type (defined beside the implementation).
    template <class T>
    struct Family;

private:
    template <class T>
    void ShowValues(const Family<T>& family);
    template <class T>
    bool Store(const Family<T>& family);

    CKsRecord* m_pRecord;
    int m_nFieldId;
    CKsColInfo* m_pInfo;
    std::array<QCheckBox*, rowCount> m_Boxes{};
    std::array<QLineEdit*, rowCount> m_Edits{};
};
