#pragma once

// The form of one profile row, one view class per shape, built in code from the shape's field
// table (ProfileForms.h): each edit bears the id of its field's description string, so the help
// pane shows that text and the sketch highlights its dimension. New and delete only where the
// library may be edited; the read-only state of each control follows its rule.

#include "KsFormView.h"

#include <memory>
#include <vector>

class CProLibProfil;
class CProLibProfilInfo;
class CProLibProfilKjoringRec;
class QComboBox;
class QLineEdit;

class CProLibProfilView : public CObjectItemView {
    Q_OBJECT
public:
    static constexpr int helpTextId = 22164;
    CProLibProfilView(int formId, QWidget* parent);

    // Which of the form's controls may be changed now.
    virtual void UpdateEditState() = 0;
    void OnNew() override;
    void OnDelete() override;
    bool OnUpdateNavigate(int command) override;
    // The row's table selected in the tree.
    void OnOverview() override;
    // 26210 (the editing switch turned) sets the edit states again.
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;

protected:
    CProLibProfilKjoringRec* GetLibrary() const;
    bool CanEdit() const;
};

// The form of one shape.
class KsProfileFormView : public CProLibProfilView {
    Q_OBJECT
public:
    KsProfileFormView(int shape, QWidget* parent);
    ~KsProfileFormView() override;

    void BindControls() override;
    // Binds the layout to the selected row, then the edit states.
    int ShowObject(CKsChangeView* view) override;
    void UpdateEditState() override;
    CKsSpreadInfo* GetMainInfo() override;

    int GetShape() const { return m_nShape; }
    CProLibProfil* GetProfile() const;
    // The edit of a control id (null when the form has none).
    QLineEdit* GetEdit(int controlId) const;
    QComboBox* GetCurveList() const { return m_pCurve; }

private:
    int m_nShape;
    std::unique_ptr<CProLibProfilInfo> m_pLayout;
    std::vector<std::pair<int, QLineEdit*>> m_edits;
    QComboBox* m_pCurve = nullptr;
};

#define KS_PROFILE_FORM_VIEW(name)                                                                 \
    class name : public KsProfileFormView {                                                        \
    public:                                                                                        \
        explicit name(QWidget* parent = nullptr);                                                  \
    };
KS_PROFILE_FORM_VIEW(CProfil_IView)
KS_PROFILE_FORM_VIEW(CProfil_Usymm_IView)
KS_PROFILE_FORM_VIEW(CProfil_HATTView)
KS_PROFILE_FORM_VIEW(CProfil_GENView)
KS_PROFILE_FORM_VIEW(CProfil_HUPView)
KS_PROFILE_FORM_VIEW(CProfil_LView)
KS_PROFILE_FORM_VIEW(CProfil_RorView)
KS_PROFILE_FORM_VIEW(CProfil_TView)
KS_PROFILE_FORM_VIEW(CProfil_UView)
#undef KS_PROFILE_FORM_VIEW

void KsRegisterProfileFormViews();
