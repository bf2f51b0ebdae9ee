#pragma once

#include "StatBjelkeTreeControlView.h"

#include <QIcon>

#include <vector>

class CKsStalbjelkDoc;

// The tree of a design document: the beam layer's tree with the program's images and its check
// marks (state images); a double click on an item toggles its check mark. Its context menu is
// menu 172 "Tremenu".
class CKsStaalBjelkeTreeCView : public CStatBjelkeTreeControlView {
    Q_OBJECT
public:
    static constexpr int menuId = 172;
    explicit CKsStaalBjelkeTreeCView(QWidget* parent = nullptr);
    ~CKsStaalBjelkeTreeCView() override;

    // The image lists, the tree's styles, the document's tree with its result items, every image
    // from its object's state, the root expanded.
    void OnInitialUpdate(CKsStalbjelkDoc* document);
    bool HasStateImages() const { return !m_StateImages.empty(); }
    bool LoadContextMenu(QMenu* menu) override;
    int OnSelectObject(KsTreeItem oldItem, KsTreeItem newItem) override;

    // The program's images: three a kind of object (status, normal, selected), enough for every
    // image index the program's objects name; the state images: unchecked, checked.
    static std::vector<QIcon> MakeImages();
    static std::vector<QIcon> MakeStateImages();

signals:
    // The selected item changed: the frame's commands follow it.
    void SelectionChanged();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::vector<QIcon> m_StateImages;
};
