#pragma once

#include "KsFormView.h"
#include "SoylOpplSlbjElem.h"

class CGeomValgTreeCtrl;
class CProLibProfil;
class QComboBox;

// One column geometry of the design model (form 507): id, type, Ls, Is, ks, Es, and the open
// profile tables in the choice tree, from which a steel-profile column takes its profile (a double
// click or "&Velg dette profil") as one "Skrive data". The type enables Is for "Generell" and the
// tree for "Stålprofil".
class CSoylOpplSlbjView : public CObjectItemView {
    Q_OBJECT
public:
    static constexpr int formId = 507;
    static constexpr int helpTextId = 1880;
    enum Id : int { idName = 1870, idType = 1698, idLength = 1706, idIs = 1088, idKs = 1710, idEs = 1714, idTree = 2152 };
    enum Command : int { cmdEdit = 26043, cmdUse = 26046 };
    explicit CSoylOpplSlbjView(QWidget* parent = nullptr);
    ~CSoylOpplSlbjView() override;

    void OnInitialUpdate() override;
    void BindControls() override;
    int ShowObject(CKsChangeView* view) override;
    void FocusDefaultName() override;
    CKsSpreadInfo* GetMainInfo() override { return &m_Info; }
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;
    bool OnUpdateNavigate(int command) override;
    // Seven buttons: the last one takes the tree's selected profile.
    int GetNavigationButtonCount() override { return 7; }
    // "Editere": the linked profile in its geometry dialog, modally.
    void OnEdit() override;

    CGeomValgTreeCtrl* GetTree() const { return m_pTree; }
    QComboBox* GetTypeCombo() const { return m_pType; }
    // The enabling rule: the combo's type (3 when none is chosen) enables Is for 3, the tree for 4.
    void ApplyEnabling();
    // Takes the profile for the shown column; false when it was not linked.
    bool TakeProfile(CProLibProfil* profile);
    // The profile of the tree's selected item, or null.
    CProLibProfil* GetSelectedProfile() const;
    // Selects the row of the open tables equal to the column's profile.
    void SelectColumnProfile();

protected:
    // A double click on a profile in the choice tree takes it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CSoylOpplSlbjElem* GetColumn();
    int ChosenType() const;

    CSoylOpplSlbjInfo m_Info;
    CGeomValgTreeCtrl* m_pTree = nullptr;
    QComboBox* m_pType = nullptr;
};
