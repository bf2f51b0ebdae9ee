#pragma once

#include "KsFormView.h"
#include "ProfileGraphicViews.h"
#include "StanalResultInfos.h"

#include <memory>

class CGeomValgTreeCtrl;
class CProLibProfil;
class CProLibProfilTabellHolder;
class CStalAnalyseKsRec;
class QToolBar;

// The graphic pane of the cross-section program: the section of the document's geometry, drawn
// by its profile (in its principal axes when they are chosen). It follows the geometry's linked
// profile and principal-axes switch; a selected object that is no profile keeps the drawing.
class CProfilGeomGrafView : public CProLibGrafView {
    Q_OBJECT
public:
    explicit CProfilGeomGrafView(QWidget* parent = nullptr);

    // Binds the document's geometry (fields 9 and 11) and takes its profile.
    void OnInitialUpdate(CTovDocument* document);
    // A profile is taken (1); another object keeps the profile (0); none forgets it.
    int ShowObject(CKsChangeView* view);
    void ShowChangeViewRecord(CKsChangeView* view) override { ShowObject(view); }
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;
    // The geometry's profile again.
    void TakeGeometryProfile();

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The section and buckling-length form (dialog 121): the chosen profile, L, the buckling switches
// and lengths, the principal axes of an angle, the rigid end posts and the stiffener spacing; the
// open profile tables in the choice tree, whose double click (or "Bruk objekt") takes a profile
// for the section as one "Skrive data".
class CStalGeometriView : public CTovAlfaFormView {
    Q_OBJECT
public:
    static constexpr int templateId = 121;
    enum Id : int {
        idName = 21100, idLength = 1056, idBucklingY = 1060, idLky = 1064, idBucklingZ = 1048, idLkz = 1072,
        idLT = 1076, idLlt = 1080, idPrincipal = 1084, idTorsional = 1800, idLkt = 1804, idEndPosts = 1808,
        idStiffeners = 1812, idTree = 2052,
    };
    enum Command : int {
        cmdEdit = 26043, cmdUse = 26046, cmdNewProfile = 26216, cmdNewProfileIn = 26222, cmdEditProfile = 26223,
        cmdRemoveProfile = 26224,
    };
    static constexpr int idNewProfileIn = 22165, idEditProfile = 22166, idRemoveProfile = 22167;
    explicit CStalGeometriView(QWidget* parent = nullptr);
    ~CStalGeometriView() override;

    void OnInitialUpdate() override;
    void BindControls() override;
    CKsSpreadInfo* GetMainInfo() override { return &m_Info; }
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;

    CGeomValgTreeCtrl* GetTree() const { return m_pTree; }
    QToolBar* GetToolBar() const { return m_pBar; }
    // Takes the profile for the section; false when it was not linked.
    bool UseProfile(CProLibProfil* profile);
    // The profile of the tree's selected item, or null.
    CProLibProfil* GetSelectedProfile() const;
    // The table of the tree's selected item (a table, or a profile's), or null.
    CProLibProfilTabellHolder* GetSelectedTable() const;
    // The form's and the choice tree's commands, their states and their texts of the moment.
    void OnCommand(int command);
    bool IsCommandEnabled(int command) const;
    std::string CommandText(int command) const;
    void RefreshStates();
    void UpdateCommands();
    // Selects the row's item in the choice tree; the linked profile's row of the open tables
    // without one. False when no item shows it.
    bool SelectProfileInTree(CProLibProfil* row = nullptr);

protected:
    // A double click on a profile in the choice tree takes it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CStalAnalyseKsRec* GetRoot() const;

    CStalGeomKsInfo m_Info;
    CGeomValgTreeCtrl* m_pTree = nullptr;
    // The tree's viewport, whose double clicks are watched; compared without asking the tree,
    // which may be going while its viewport still has events.
    QObject* m_pTreeViewport = nullptr;
    QToolBar* m_pBar = nullptr;
};
