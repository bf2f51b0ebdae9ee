#pragma once

#include "KsDocument.h"
#include "KsFormControls.h"
#include "KsFormData.h"

#include <QToolBar>

// A tool bar that carries framework controls: its children with ids are wrapped as a form's are
// (an edit, a combo box bound to a record field), and it answers their private messages as a form
// does. Owns the wrappers from the first show (or SubclassControls) until it is destroyed.
class CKsToolBar : public QToolBar, public KsViewSink {
    Q_OBJECT
public:
    // The messages only the tool bar names: 32779 wraps the child (wParam its id, lParam its
    // window) and answers non-zero when it became a control.
    static constexpr KsViewMsg subclassControl = static_cast<KsViewMsg>(32779);

    explicit CKsToolBar(QWidget* parent = nullptr);
    ~CKsToolBar() override;

    CKsFormData& GetFormData() { return m_FormData; }
    // Wraps the children with ids once (each through 32779), then connects and shows them.
    void SubclassControls();
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The tool bar's own answer to the form data's request to wrap a child.
    class Window : public KsQtFormWindow {
    public:
        explicit Window(CKsToolBar* bar) : KsQtFormWindow(bar, false, &bar->m_FormData), m_pBar(bar) {}
        KsFormControl OnSubclassControl(int id, KsWindowHandle window) override;
        KsFormControl m_Last;

    private:
        CKsToolBar* m_pBar;
    };

    CKsFormData m_FormData;
    Window m_Window;
};
