#pragma once

// The double angle's windows: its form, whose values all come from the single angle it is made
// of, taken from a choice tree of the open profile tables; its section-data dialog; and its
// input dialog, which takes an angle the same way and stores it only on OK.

#include "GeomValgTreeCtrl.h"
#include "ProfileDialogs.h"
#include "ProfileFormViews.h"

#include <functional>

class CStlDobbel_L_Profil;
class CStlProfil;
class QPushButton;

// "Tilgjengelige stålprofiler" with every open profile table under it. Selecting a row remembers
// it, selecting a table forgets it; a double click on a remembered row takes it.
class KsAngleChoiceTree : public CGeomValgTreeCtrl {
    Q_OBJECT
public:
    explicit KsAngleChoiceTree(QWidget* parent = nullptr);
    ~KsAngleChoiceTree() override;

    // The root and the open tables' libraries, expanded.
    void BuildFromOpenTables();
    CStlProfil* GetChosenProfile() const { return m_pProfile; }
    // Selects the row in the tree; false when it is not there.
    bool SelectProfile(CKsRecord* row);
    // No "Profilvalg" here: a row is only taken.
    bool LoadContextMenu(QMenu* menu) override;

    std::function<void(CStlProfil*)> onTake;
    std::function<void()> onChosenChanged;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void OnTreeSelChanged();

    CStlProfil* m_pProfile = nullptr;
};

class CProfil_DobbLView : public KsProfileFormView {
    Q_OBJECT
public:
    explicit CProfil_DobbLView(QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    // Tables opened and closed (32870, 32869) join or leave the tree.
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;
    KsAngleChoiceTree* GetChoiceTree() const { return m_pTree; }
    // Fills the shown row from the angle at once, as one action; false for no angle or a row
    // the library does not let change.
    bool TakeProfile(CStlProfil* profile);

private:
    KsAngleChoiceTree* m_pTree = nullptr;
};

class CStal_DobbL_GeometriDialog : public KsProfileSectionDialog {
    Q_OBJECT
public:
    explicit CStal_DobbL_GeometriDialog(QWidget* parent = nullptr);
};

class CStal_DobbL_InputDialog : public CProLibProfInnDialog {
    Q_OBJECT
public:
    static constexpr int useThisId = 21329;
    explicit CStal_DobbL_InputDialog(QWidget* parent = nullptr);

    KsAngleChoiceTree* GetChoiceTree() const { return m_pTree; }
    QPushButton* GetUseThisButton() const { return m_pUseThis; }
    bool HasTakenProfile() const { return m_bTaken; }
    // The name, dimensions and rolled answer of the angle, kept until OK.
    void OnUseThis();
    void accept() override;

protected:
    void InitDialogData() override;
    void DrawShapePicture(CKsDrawing* drawing) override;

private:
    void TakeProfile(CStlProfil* profile);

    KsAngleChoiceTree* m_pTree = nullptr;
    QPushButton* m_pUseThis = nullptr;
    float m_h = 0, m_b = 0, m_t = 0, m_r = 0;
    bool m_bRolled = false;
    bool m_bTaken = false;
};

void KsRegisterDoubleAngleWindows();
