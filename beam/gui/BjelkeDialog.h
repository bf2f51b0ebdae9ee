#pragma once

#include "KsDialog.h"
#include "KsDocument.h"

#include <cstdint>
#include <functional>
#include <vector>

class CKsBoundControl;
class CKsSpreadInfo;
class QWidget;

// Base of the beam dialogs: fills its controls once when it is first shown (InitDialogData, then
// every bound control shows its field). With the deferred-store flag its controls store nothing
// while the user clicks; OK stores every control's value, Cancel none.
class CBjelkeDialog : public CKsDialog, public KsViewSink {
    Q_OBJECT
public:
    enum Flag : unsigned { storeOnConfirm = 0x20 };

    CBjelkeDialog(int templateId, unsigned flags, QWidget* parent);
    int GetTemplateId() const { return m_nTemplateId; }
    // The control with the id (its object name), or null.
    template <class W>
    W* Control(int id) const { return findChild<W*>(QString::number(id)); }

    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;
    void accept() override;
    // The OK of an input dialog: every bound control is checked first (the first that fails takes
    // the focus, nothing is stored); then, in one undo action (the name's) with the undo lock
    // raised, every control stores its value and storeByHand runs. A refused store rolls the
    // action back and keeps the dialog open. Answers whether the dialog closed.
    bool RunStoreAllSequence(int actionNameId, const std::function<bool()>& storeByHand = {});

protected:
    // The dialog's controls are filled: bind them here.
    virtual void InitDialogData() {}
    // The controller takes the binding's column; the dialog tells it when to show and store.
    void BindControl(CKsBoundControl* control, CKsSpreadInfo* info, int column);
    void showEvent(QShowEvent* event) override;
    void SetFlags(unsigned flags) { m_nFlags = flags; }
    // The controls let go of their bindings: a derived dialog calls it before its bindings go.
    void UnbindControls();
    const std::vector<CKsBoundControl*>& GetBoundControls() const { return m_Controls; }

private:
    int m_nTemplateId;
    unsigned m_nFlags;
    bool m_bInitialised = false;
    bool m_bConfirming = false;
    std::vector<CKsBoundControl*> m_Controls;
};
