#pragma once

// The geometry input views of a design document: the form of one steel geometry (502) with the
// choice tree of every open profile table, and the graphic pane that draws the geometry's
// profile turned as the geometry is.

#include "BeamGeometryForms.h"
#include "BeamReportViews.h"
#include "GeomValgTreeCtrl.h"
#include "ProfileGraphicViews.h"
#include "StalGeomKBRec.h"

#include <functional>
#include <memory>

class CKsStalProfilDoc;
class CProLibProfilTabellHolder;
class QCheckBox;
class QComboBox;

// The choice tree of form 502: the menu's table and profile commands carry the remembered
// table's title or profile's name; a selection change is told to the form.
class CStalGeomValgTreeCtrl : public CGeomValgTreeCtrl {
    Q_OBJECT
public:
    using CGeomValgTreeCtrl::CGeomValgTreeCtrl;
    std::function<QString(int)> menuText;
    std::function<void()> selectionChanged;
    bool LoadContextMenu(QMenu* menu) override;
    int OnSelectObject(KsTreeItem oldItem, KsTreeItem newItem) override;
};

class CStalGeometriKBView : public CBasGeomView {
    Q_OBJECT
public:
    static constexpr int formId = 502;
    static constexpr int helpContextId = 131092;
    static constexpr int sketchId = 1878;
    enum Id : int { idTree = 2152, idName = 21100, idStandard = 1772, idRotation = 3087, idPrincipal = 3094 };
    enum Command : int {
        cmdUse = 26046, cmdEdit = 26043, cmdNewAnyProfile = 26216, cmdNewProfileIn = 26222, cmdEditProfile = 26223,
        cmdRemoveProfile = 26224,
    };

    explicit CStalGeometriKBView(QWidget* parent = nullptr);
    ~CStalGeometriKBView() override;

    void OnInitialUpdate() override;
    void BindControls() override;
    int ShowObject(CKsChangeView* view) override;
    void FocusDefaultName() override;
    CKsSpreadInfo* GetMainInfo() override { return &m_Info; }
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;
    int GetNavigationButtonCount() override { return 7; }
    bool OnUpdateNavigate(int command) override;

    // The form's commands and their states (the tree's menu and the navigation bar ask here).
    void OnCommand(int command);
    bool IsCommandEnabled(int command);
    QString CommandText(int command);

    // Takes the profile for the shown geometry as one "Skrive data"; false when nothing linked.
    bool TakeProfile(CProLibProfil* profile);
    // Selects the shown geometry's profile in the tree (left as it was when no table holds it).
    void SelectGeometryProfile();
    // "Bruk U og V" only for a profile with principal axes.
    void UpdatePrincipalAxes();

    CStalGeomKBRec* GetGeometry() const { return m_Info.GetGeometry(); }
    CStalGeomValgTreeCtrl* GetTree() const { return m_pTree; }
    QComboBox* GetRotationCombo() const { return m_pRotation; }
    QCheckBox* GetPrincipalCheck() const { return m_pPrincipal; }
    // The remembered selection follows the tree's: a profile with its table, or a table alone.
    CProLibProfil* GetSelectedProfile() const;
    CProLibProfilTabellHolder* GetSelectedTable() const;

protected:
    // A double click on a profile takes it; on a table the tree opens or closes it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool TablesHidden() const;

    CStalGeomKBInfo m_Info{CStalGeomKBInfo::forEditing};
    CStalGeomValgTreeCtrl* m_pTree = nullptr;
    QComboBox* m_pRotation = nullptr;
    QCheckBox* m_pPrincipal = nullptr;
    bool m_bCalculating = false;
};

// The graphic pane of a steel geometry: its profile (field 9) drawn turned by its rotation
// (field 10), in principal axes by field 11. It follows every geometry of the list: a new profile
// of the shown geometry shows at once, a type change moves it to the record that replaced it.
class CProfilGeomKBGrafView : public CProLibGrafView, public KsGraphicSelection {
    Q_OBJECT
public:
    static constexpr KsViewMsg msgGeometryReplaced = static_cast<KsViewMsg>(32819);
    explicit CProfilGeomKBGrafView(QWidget* parent = nullptr);
    ~CProfilGeomKBGrafView() override;

    // Binds the document's geometry list (fields 9, 10, 11 and 1 watched).
    void OnInitialUpdate(CTovDocument* document);
    // The tree's selection: a geometry is always shown.
    void ShowSelection(CTovDocument* document, CKsChangeView* view) override;
    void ShowChangeViewRecord(CKsChangeView* view) override;
    // Keeps the shown geometry unless forced, none is shown or it left its list.
    void SetGeometry(CStalGeomKBRec* geometry, bool force);
    CStalGeomKBRec* GetGeometry() const { return m_pGeometry; }
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool IsInList(CStalGeomKBRec* geometry) const;

    CKsSpreadInfo m_Info;
    std::unique_ptr<CKsDataDestination> m_pDestinations[4];
    CStalGeomKBRec* m_pGeometry = nullptr;
    bool m_bBound = false;
};

void KsRegisterGeometryViews();
