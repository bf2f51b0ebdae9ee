#pragma once

#include "TreeViewEx.h"

#include <QIcon>

#include <vector>

class CKsStalanaDoc;

// The tree of a cross-section document: the items the document builds, with images of ours; it
// is built anew when the calculation state changes (the result items follow the result lists).
// Its context menu is "Tremenu" (Klipp ut, Kopier, Lim inn).
class CKsStalanaTreeCView : public CTreeViewEx {
    Q_OBJECT
public:
    explicit CKsStalanaTreeCView(QWidget* parent = nullptr);

    void InitialUpdate(CKsStalanaDoc* document);
    CKsStalanaDoc* GetStalanaDocument() const;
    // The document's items again, the selected source selected again.
    void Rebuild();
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;
    bool LoadContextMenu(QMenu* menu) override;
    static std::vector<QIcon> MakeImages();
};
