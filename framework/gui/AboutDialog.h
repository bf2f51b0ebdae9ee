#pragma once

#include "KsDialog.h"

#include <functional>
#include <utility>
#include <vector>

class QLabel;

// The About dialog: product line, program name and version, description, module number (and
// system edition), language, standard and copyright. A Ctrl + left double-click arms it; a
// Ctrl + right double-click while armed calls the credits callback; every right double-click
// disarms.
class CAboutDialog : public CKsDialog {
    Q_OBJECT
public:
    CAboutDialog(QWidget* parent, int moduleId, bool systemEdition, std::function<void()> showCredits);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // The texts filled in here stand over what the dialog's part gives a label by its id (the
    // string table's pattern, "Modul nummer %i").
    void showEvent(QShowEvent* event) override;

private:
    std::vector<std::pair<QLabel*, QString>> m_filled;
    std::function<void()> m_showCredits;
    bool m_bArmed = false;
};
