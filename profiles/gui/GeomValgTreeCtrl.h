#pragma once

// The profile choice tree of the design programs' geometry forms: the open profile tables' rows
// to choose from, and the menu "Profilvalg" on a right click while it has the focus.

#include "TreeViewEx.h"

#include <functional>
#include <string>
#include <vector>

class CKsStalProfilDoc;

class CGeomValgTreeCtrl : public CTreeCtrlEx {
    Q_OBJECT
public:
    // Menu 371's commands, in its order (26046 after a separator).
    enum Command : int {
        cmdNewAnyProfile = 26216,
        cmdNewProfileIn = 26222,
        cmdEditProfile = 26223,
        cmdRemoveProfile = 26224,
        cmdOpenBuiltUp = 26221,
        cmdUseProfile = 26046,
    };
    static constexpr int menuId = 371;

    explicit CGeomValgTreeCtrl(QWidget* parent = nullptr);

    // The images of bitmap 318: one status, normal and selected image per tree image index.
    static std::vector<QIcon> MakeImages();
    // Bitmap 318's images, the root "Tilgjengelige stålprofiler" for the change view (a plain
    // item without one), every table's library under it, images refreshed, root expanded.
    void Build(CKsChangeView* rootView, const std::vector<CKsStalProfilDoc*>& tables);
    // A table opened or closed while the tree shows (hints 32870 and 32869).
    void AddTable(CKsStalProfilDoc* table);
    void RemoveTable(CKsStalProfilDoc* table);
    // A view's message: a table opened or closed (32870, 32869, lParam the document) joins or
    // leaves the tree (true); any other message is not the tree's (false).
    bool OnTableMessage(KsViewMsg message, std::intptr_t lParam);

    // The menu's commands go to this handler, and their states come from the other; without a
    // handler, to the frame around the control (its views and document), every command enabled.
    std::function<void(int)> onCommand;
    std::function<bool(int)> isCommandEnabled;
    // A menu item's text of the moment (empty keeps the menu's own).
    std::function<std::string(int)> commandText;
    void SendCommand(int command);

    bool LoadContextMenu(QMenu* menu) override;
};
