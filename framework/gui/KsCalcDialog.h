#pragma once

#include "KsDialog.h"
#include "KsProgressHook.h"

#include <chrono>
#include <cstdint>

class QLabel;

// The modeless window of a running calculation: a progress line and, when asked for, a Cancel
// button. Cancelling sets the calculation's cancel flag and hides the window; the calculation
// owns the object and destroys it when it ends, so Qt never deletes it on close.
class CKsCalcDialog : public CKsDialog, public KsCalcProgress {
    Q_OBJECT
public:
    CKsCalcDialog(QWidget* parent, bool withCancel);

    // How often at most a running calculation lets the events through: often enough for the
    // dialog to answer and paint, seldom enough to cost the calculation nothing noticeable.
    static constexpr std::chrono::milliseconds pumpInterval{20};

    // Called on every field store of the calculation; delivers the pending events only when
    // the last delivery lies a pump interval back.
    void ProcessOneEvent() override;
    void SetProgressText(const std::string& text) override;
    void SetProgressTextId(int stringId);

    // Cancel and Escape. Without the button the user confirms first (the data file is left
    // inconsistent); No leaves the calculation running.
    void reject() override;

private:
    QLabel* m_pText;
    bool m_bWithCancel;
    bool m_bPumped = false;
    std::int64_t m_nLastPumpMs = 0;
};
