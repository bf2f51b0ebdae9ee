#pragma once

// The navigation tree of a document frame and the check-box tree of a dialog, on a QTreeView
// over one KsTreeModel. Each item shows one object through its change view and carries its node;
// the view selects objects (passing unselectable items on through the navigator), renames them
// by label edits, cuts, copies, pastes and drags them as the clipboard formats of their change
// views, and keeps their images current while the data change.

#include "KsDocument.h"
#include "KsTreeModel.h"
#include "KsTreeNavigator.h"
#include "KsViewInterfaces.h"

#include <QTreeView>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CKsDataSource;
class KsDataObject;
class QMenu;
class QMimeData;

// The frame around a tree: shows a selected object's views and takes the tree's title.
class KsTreeFrame {
public:
    virtual ~KsTreeFrame() = default;
    virtual void ShowFormView(const KsViewClass& viewClass, unsigned flags, bool force, int sourceIndex) = 0;
    // 1, or 0 when a graphic frame could not be made.
    virtual int ShowGraphicView(const KsViewClass& viewClass, unsigned flags, bool force) = 0;
    // The form and graphic views take the object to show (an item whose tree flags ask for it).
    virtual void ShowObject(CKsChangeView* view) { (void)view; }
    // A message to the view of the form pane; 0 without one.
    virtual std::intptr_t SendToFormView(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
    {
        (void)message, (void)wParam, (void)lParam;
        return 0;
    }
    virtual void RefreshTitle() = 0;
};

class CTreeViewEx : public QTreeView, public KsTreeHost, public KsViewSink {
    Q_OBJECT
public:
    explicit CTreeViewEx(QWidget* parent = nullptr);
    ~CTreeViewEx() override;

    // The document whose messages the view hears and whose undo list its edits use.
    void SetDocument(CTovDocument* document);
    CTovDocument* GetDocument() const { return m_pDocument; }
    void OnDocumentGone() override { m_pDocument = nullptr; }
    void SetFrame(KsTreeFrame* frame) { m_pFrame = frame; }
    KsTreeModel* GetModel() const { return m_pModel; }
    KsTreeNavigator& GetNavigator() { return m_navigator; }
    void SetImageList(std::vector<QIcon> images) { m_pModel->SetImageList(std::move(images)); }

    // KsTreeHost.
    KsTreeItem InsertItem(const std::string& text, int image, int selectedImage, CTovTreeNode* node,
                          KsTreeItem parent, KsTreeItem after) override;
    void DeleteItem(KsTreeItem item) override;
    std::string GetItemText(KsTreeItem item) const override;
    void SetItemText(KsTreeItem item, const std::string& text) override;
    void GetItemImage(KsTreeItem item, int& image, int& selectedImage) const override;
    void SetItemImage(KsTreeItem item, int image, int selectedImage) override;
    bool GetItemCheck(KsTreeItem item) const override;
    void SetItemCheck(KsTreeItem item, bool checked) override;
    KsTreeItem GetParentItem(KsTreeItem item) const override;
    KsTreeItem GetChildItem(KsTreeItem item) const override;
    KsTreeItem GetNextSiblingItem(KsTreeItem item) const override;
    KsTreeItem GetPrevSiblingItem(KsTreeItem item) const override;
    KsTreeItem GetRootItem() const override;
    CTovTreeNode* GetItemNode(KsTreeItem item) const override;
    KsTreeItem GetSelectedItem() const override;
    void SelectItem(KsTreeItem item) override;
    void RefreshFrameTitle() override;

    // KsViewSink: the bulk-change brackets, the calculation and the data-changed notices.
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;

    // Searches, depth first from the root.
    KsTreeItem FindItemByChangeView(CKsChangeView* view) const;
    KsTreeItem FindItemByNode(const CTovTreeNode* node) const;
    // The first item that takes the data (see the .cpp for the order).
    KsTreeItem FindPasteTarget(const KsDataObject& data) const;
    CKsChangeView* GetItemChangeView(KsTreeItem item) const;
    bool SelectRecord(CKsRecord* record, int treeIndex);
    // The item of a record or a list: false when the tree shows none.
    bool SelectSource(CKsDataSource* source, int treeIndex);
    bool GetSelectedItemText(std::string& text) const;
    void RefreshImage(KsTreeItem item, bool withAncestors);
    void RefreshAllImages();
    int GetImageRefreshCount() const { return m_nImageRefreshes; }
    int GetBulkDepth() const { return m_nBulkDepth; }

    // Commands.
    bool CanCopy() const;
    bool CanCut() const;
    bool CanPaste() const;
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    // Starts editing the item's label when its change view allows it.
    bool EditLabel(KsTreeItem item);
    // The text of an ended label edit, stored through the item's node.
    void OnEndLabelEdit(KsTreeItem item, const std::string& text);
    // Pastes the data on the item that takes it, as one undo action; true when a target took it.
    bool PasteData(const KsDataObject& data);

    // Drag and drop between documents: the document whose tree started the drag in progress.
    static CTovDocument* GetDragDocument();
    static void SetDragDocument(CTovDocument* document);

    // The context menu of the tree; base: none.
    virtual bool LoadContextMenu(QMenu* menu);
    // The menu of the last right click, while it is up.
    QMenu* GetContextMenu() const { return m_pMenu.get(); }
    // The frame shows the new item's object. Answers 1.
    virtual int OnSelectObject(KsTreeItem oldItem, KsTreeItem newItem);
    // Whether a new selection closes the branch of the item left (single expansion); base: yes.
    virtual bool ClosesBranchLeft() const { return true; }

    // Through the navigator: whether the selection may move to the item (else a redirect may
    // have been posted).
    bool AllowSelection(KsTreeItem newItem);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void OnRedirectSelection(std::uint64_t itemId, std::uint64_t selectionChanges);
    void OnCollapsed(const QModelIndex& index);
    bool IsEditing() const;
    void SendToViews(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam);
    KsTreeItem FindPasteTargetFrom(KsTreeItem item, const KsDataObject& data) const;
    bool Accepts(CKsChangeView* view, int format, const KsDataObject& data) const;

    KsTreeModel* m_pModel;
    KsTreeNavigator m_navigator;
    CTovDocument* m_pDocument = nullptr;
    KsTreeFrame* m_pFrame = nullptr;
    int m_nBulkDepth = 0;
    int m_nImageRefreshes = 0;
    bool m_bDropAllowed = false;
    bool m_bApproving = false;
    // Counts the changes of the selected item, so that a posted redirect knows it is stale.
    std::uint64_t m_nSelectionChanges = 0;
    bool m_bClickFocus = false;  // the focus came with the mouse press being handled   // the view itself selects: the navigator was asked already
    std::unique_ptr<QMenu> m_pMenu;
};

// The tree control of a dialog: check boxes that follow their bound fields. 32771 makes every
// node take its field, 32773 every node store it, answering 0 when all stored (valid input)
// and the number of failures otherwise.
class CTreeCtrlEx : public CTreeViewEx {
    Q_OBJECT
public:
    explicit CTreeCtrlEx(QWidget* parent = nullptr);
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;
};
