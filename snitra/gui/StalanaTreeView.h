#pragma once

#include "TreeViewEx.h"

#include <QIcon>

#include <memory>
#include <vector>

class CKsDataDestination;
class CKsSpreadInfo;
class CKsStalanaDoc;

// The tree of a cross-section document: the items the document builds, with images of ours; it
// is built anew when the calculation state changes (the result items follow the result lists)
// and when a set was added or removed (in the table, by a paste, by undo) or the section's shape
// changed.
// Its context menu is "Tremenu" (Klipp ut, Kopier, Lim inn).
class CKsStalanaTreeCView : public CTreeViewEx {
    Q_OBJECT
public:
    explicit CKsStalanaTreeCView(QWidget* parent = nullptr);
    ~CKsStalanaTreeCView() override;

    void InitialUpdate(CKsStalanaDoc* document);
    CKsStalanaDoc* GetStalanaDocument() const;
    // The document's items again, the selected source selected again.
    void Rebuild();
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;
    bool LoadContextMenu(QMenu* menu) override;
    static std::vector<QIcon> MakeImages();

private:
    // The sets and result rows and the geometry's type code the items were built for.
    std::vector<int> CountsNow() const;
    std::vector<int> m_Counts;
    // The sets list watched for rows inserted and removed (the table, a paste, undo).
    std::unique_ptr<CKsDataDestination> m_pSetsEvents;
    std::unique_ptr<CKsSpreadInfo> m_pSetsWatch;
};
