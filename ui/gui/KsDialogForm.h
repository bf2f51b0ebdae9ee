#pragma once

#include "KsDialog.h"
#include "KsDocument.h"
#include "KsFormControls.h"
#include "KsFormData.h"
#include "KsTegneInfo.h"

#include <QObject>

#include <memory>

// The part of a dialog that the input layer gives it: the form data over the dialog's children,
// the answers to their questions (the beep of a refused key, the prompt and the sketch of the
// focused control) and its tips from the string table.
class CKsDialogForm : public QObject, public KsDialogPart, public KsViewSink {
    Q_OBJECT
public:
    CKsDialogForm(CKsDialog& dialog, int templateId, bool option);
    ~CKsDialogForm() override;

    void Initialise() override;
    void Release() override;
    bool CheckControls(bool strict) override { return m_FormData.CheckControls(strict); }
    KsViewSink* GetSink() override { return this; }
    void WithoutUpdates(const std::function<void()>& f) override;
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;

    CKsFormData& GetFormData() { return m_FormData; }
    void SetSketchInfo(std::unique_ptr<CTegneInfo> sketch, int titleId);
    CTegneInfo* GetSketchInfo() const { return m_pSketch.get(); }
    // The id of the focused control when it belongs to the dialog, else none.
    int FocusedControlId(int none) const;

    // Installs the makers of the dialogs' parts and of the controls' wrappers.
    static void Install();

private:
    void OnFocusChanged(QWidget* now);

    CKsDialog& m_Dialog;
    CKsFormData m_FormData;
    KsQtFormWindow m_Window;
    int m_nTemplateId;
    int m_nSketchTitleId = 0;
    std::unique_ptr<CTegneInfo> m_pSketch;
};

// The part of a dialog, when it has the input layer's.
CKsDialogForm* KsDialogFormOf(CKsDialog& dialog);

// The dialog-data exchange of a float through the bound edit of the id: loading shows the value
// in the edit's format; saving parses the text and, when it does not parse, fails (false) with
// the focus in the edit. A control of another kind is left alone (true).
bool KsExchangeFloatEdit(CKsDialog& dialog, bool saving, int controlId, float& value);
