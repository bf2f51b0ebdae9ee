/*
 * Shows a document's nodes as a tree and turns selection, keys, label edits, clipboard and drops
 * into calls on the change views behind the items. A selection passes the gated selection model,
 * AllowSelection and the navigator; once made, currentChanged opens and closes branches and
 * OnSelectObject fills the frame's views. Edits run in undo scopes and are announced through the
 * document to its views, this tree among them, where OnViewMessage holds image refreshes back
 * until the outermost bulk change ends. CTreeCtrlEx adds check boxes and exchanges its tree with
 * the data source on two messages.
 */
#include "TreeViewEx.h"

#include "KsDesktopClipboard.h"

#include "KsClipboard.h"
#include "KsDataObject.h"
#include "KsDataSource.h"
#include "KsExceptions.h"
#include "KsRecord.h"
#include "KsSpreadInfo.h"
#include "KsUndo.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace {
// Texts of the undo actions of the tree's edits.
constexpr int idWriteData = 27446;   // "Skrive data"
constexpr int idPaste = 27455;       // "Lim inn"
constexpr int idCut = 27458;         // "Klipp ut"
// The hint with which every view is updated after a cut or a paste in the tree.
constexpr std::intptr_t hintTreeEdit = 32818;
// 32812/32811 count when their second parameter is 0 or holds this bit.
constexpr std::intptr_t bulkTreeBit = 8;


// One pointer for all trees of the process, because a drop target compares the source's document
// with its own. startDrag sets it for as long as a drag runs.
CTovDocument*& dragDocument()
{
    static CTovDocument* document = nullptr;
    return document;
}

// Qt numbers letters and digits by their character codes, so the default hands them on unchanged:
// Qt::Key_A is 0x41 before and after the mask.
unsigned virtualKeyOf(int key)
{
    switch (key) {
    case Qt::Key_Backspace: return KsKey::back;
    case Qt::Key_Left: return KsKey::left;
    case Qt::Key_Up: return KsKey::up;
    case Qt::Key_Right: return KsKey::right;
    case Qt::Key_Down: return KsKey::down;
    case Qt::Key_Shift: return KsKey::shift;
    case Qt::Key_Control: return KsKey::control;
    case Qt::Key_Alt: return KsKey::alt;
    default: return static_cast<unsigned>(key) & 0xFFFF;
    }
}

// The way back for a key the navigator wants repeated; whatever is not left, up or right comes out
// as Down.
int qtKeyOf(unsigned key)
{
    switch (key) {
    case KsKey::left: return Qt::Key_Left;
    case KsKey::up: return Qt::Key_Up;
    case KsKey::right: return Qt::Key_Right;
    default: return Qt::Key_Down;
    }
}

// Every selection of the view is asked of the navigator first: a refused one does not happen.
class KsGatedSelectionModel : public QItemSelectionModel {
public:
    // Given only a model, QItemSelectionModel takes it as its parent, so this object is deleted
    // along with the tree's model.
    KsGatedSelectionModel(QAbstractItemModel* model, CTreeViewEx* view) : QItemSelectionModel(model), m_pView(view) {}
    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override
    {
        // Clearing the current item (an invalid index) and setting the one that is current already
        // are not put to the navigator.
        if (index.isValid() && index != currentIndex() && !m_pView->AllowSelection(Item(index)))
            return;
        // The base class calls the virtual select() before it moves currentIndex(). Without the
        // flag that call would look like a selection of some other item and be dropped below.
        m_bSettingCurrent = true;
        QItemSelectionModel::setCurrentIndex(index, command);
        m_bSettingCurrent = false;
    }
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override
    {
        // Only the current item is ever selected: the change of the current item decides.
        const QModelIndexList indexes = selection.indexes();
        // After a refused move from A to B, Qt's mouse press still asks to select B: A is current
        // and the command holds Select, so the request is dropped and A stays highlighted. Empty
        // selections and plain clears go through.
        if (!m_bSettingCurrent && !indexes.isEmpty() && indexes.front() != currentIndex() && (command & Select))
            return;
        QItemSelectionModel::select(selection, command);
    }
    using QItemSelectionModel::select;

private:
    KsTreeItem Item(const QModelIndex& index) const
    {
        // The cast holds because the tree's constructor, which creates this object, passes its
        // KsTreeModel.
        return static_cast<const KsTreeModel*>(model())->ItemAt(index);
    }
    CTreeViewEx* m_pView;
    bool m_bSettingCurrent = false;
};
}

// CTreeViewEx ------------------------------------------------------------------------------------

CTreeViewEx::CTreeViewEx(QWidget* parent) : QTreeView(parent), m_pModel(new KsTreeModel(this)), m_navigator(this)
{
    setModel(m_pModel);
    // setModel has already made a plain selection model, and setSelectionModel does not free the
    // one it replaces. It is deleted only after the swap, when the view no longer uses it.
    QItemSelectionModel* old = selectionModel();
    setSelectionModel(new KsGatedSelectionModel(m_pModel, this));
    delete old;
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setDragEnabled(true);
    setAcceptDrops(true);
    // An indicator would mislead: FindPasteTarget chooses where dropped data goes, not the
    // position of the mouse.
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    // The callbacks capture this, which holds because the model is the view's child and does not
    // outlive it.
    m_pModel->canEditLabel = [this](KsTreeItem item) {
        CKsChangeView* view = GetItemChangeView(item);
        return view && (view->GetTreeFlags() & CKsChangeView::treeLabelEdit);
    };
    m_pModel->labelEdited = [this](KsTreeItem item, const std::string& text) { OnEndLabelEdit(item, text); };
    connect(this, &QTreeView::collapsed, this, &CTreeViewEx::OnCollapsed);
}

CTreeViewEx::~CTreeViewEx()
{
    // Signed off first, so the document sends nothing more to a view being taken down. The items
    // then go while the tree's own members still stand, ahead of Qt's deletion of the child model.
    SetDocument(nullptr);
    // The nodes may ask their tree while they go.
    m_pModel->DeleteAll();
}

// Removes before it adds, so a change of document leaves the tree listed with the new one alone.
// Null only signs it off.
void CTreeViewEx::SetDocument(CTovDocument* document)
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
    m_pDocument = document;
    if (m_pDocument)
        m_pDocument->AddView(this);
}

// Host ---------------------------------------------------------------------------------------------

KsTreeItem CTreeViewEx::InsertItem(const std::string& text, int image, int selectedImage, CTovTreeNode* node,
                                   KsTreeItem parent, KsTreeItem after)
{
    return m_pModel->InsertItem(text, image, selectedImage, node, parent, after, this);
}

void CTreeViewEx::DeleteItem(KsTreeItem item)
{
    m_pModel->DeleteItem(item);
}

// Handle 0 means no item. The getters here answer it with a neutral value (empty text, image 0,
// unchecked), so the result of a failed search can be passed straight in; any other handle must
// belong to a living item, as it is dereferenced.
std::string CTreeViewEx::GetItemText(KsTreeItem item) const
{
    return item ? KsTreeModel::ItemOf(item)->text : std::string();
}

void CTreeViewEx::SetItemText(KsTreeItem item, const std::string& text)
{
    m_pModel->SetText(item, text);
}

void CTreeViewEx::GetItemImage(KsTreeItem item, int& image, int& selectedImage) const
{
    image = item ? KsTreeModel::ItemOf(item)->image : 0;
    selectedImage = item ? KsTreeModel::ItemOf(item)->selected : 0;
}

void CTreeViewEx::SetItemImage(KsTreeItem item, int image, int selectedImage)
{
    m_pModel->SetImage(item, image, selectedImage);
}

bool CTreeViewEx::GetItemCheck(KsTreeItem item) const
{
    return item && KsTreeModel::ItemOf(item)->checked;
}

void CTreeViewEx::SetItemCheck(KsTreeItem item, bool checked)
{
    m_pModel->SetCheck(item, checked);
}

KsTreeItem CTreeViewEx::GetParentItem(KsTreeItem item) const
{
    // A top item has no parent, and its null pointer becomes handle 0, which ends the loops that
    // climb the tree.
    return item ? KsTreeModel::HandleOf(KsTreeModel::ItemOf(item)->parent) : 0;
}

KsTreeItem CTreeViewEx::GetChildItem(KsTreeItem item) const
{
    return item ? m_pModel->GetChild(item) : 0;
}

KsTreeItem CTreeViewEx::GetNextSiblingItem(KsTreeItem item) const { return m_pModel->GetSibling(item, 1); }
KsTreeItem CTreeViewEx::GetPrevSiblingItem(KsTreeItem item) const { return m_pModel->GetSibling(item, -1); }
KsTreeItem CTreeViewEx::GetRootItem() const { return m_pModel->GetRoot(); }

// The item owns its node, so the pointer is good only until the item is deleted.
CTovTreeNode* CTreeViewEx::GetItemNode(KsTreeItem item) const
{
    return item ? KsTreeModel::ItemOf(item)->node.get() : nullptr;
}

KsTreeItem CTreeViewEx::GetSelectedItem() const
{
    // The current index stands for the selection, since the gated selection model lets no other
    // item be selected.
    return m_pModel->ItemAt(currentIndex());
}

// Goes through the gate like a click, so the navigator may refuse: afterwards GetSelectedItem can
// still name the old item.
void CTreeViewEx::SelectItem(KsTreeItem item)
{
    selectionModel()->setCurrentIndex(m_pModel->IndexOf(item), QItemSelectionModel::ClearAndSelect);
}

void CTreeViewEx::RefreshFrameTitle()
{
    if (m_pFrame)
        m_pFrame->RefreshTitle();
}

CKsChangeView* CTreeViewEx::GetItemChangeView(KsTreeItem item) const
{
    CTovTreeNode* node = GetItemNode(item);
    return node ? node->GetChangeView() : nullptr;
}

// Selection ----------------------------------------------------------------------------------------

bool CTreeViewEx::AllowSelection(KsTreeItem newItem)
{
    // OnRedirectSelection has asked the navigator about this item already; asking again from
    // inside the gate could turn down a selection just approved.
    if (m_bApproving)
        return true;
    const KsTreeNavigator::Change change = m_navigator.OnSelChanging(GetSelectedItem(), newItem);
    // A refusal can name a substitute. Selecting it at once would nest a second change in the
    // setCurrentIndex call that is being refused, so it waits for the event loop.
    if (!change.allow && change.redirect) {
        // Posted: the handle is the item's id, which dies with its item.
        const std::uint64_t id = KsTreeModel::ItemOf(change.redirect)->id;
        // The count at the time of the refusal travels along. If it is 7 now and another selection
        // makes it 8 before the posted call runs, the redirect is dropped.
        const std::uint64_t changes = m_nSelectionChanges;
        QMetaObject::invokeMethod(this, [this, id, changes] { OnRedirectSelection(id, changes); }, Qt::QueuedConnection);
    }
    return change.allow;
}

void CTreeViewEx::OnRedirectSelection(std::uint64_t itemId, std::uint64_t selectionChanges)
{
    // An item selected since the refusal (a new record's, a data-group command's) stays selected.
    if (selectionChanges != m_nSelectionChanges)
        return;
    const KsTreeItem item = m_pModel->FindById(itemId);
    if (!item)
        return;
    // Every early return lies above this line, so BeginRedirect and EndRedirect stay paired. Only
    // the allow part of the answer is read: a substitute that is itself refused leads to no
    // further redirect, and the selection stays where it is.
    m_navigator.BeginRedirect();
    if (m_navigator.OnSelChanging(GetSelectedItem(), item).allow) {
        m_bApproving = true;
        SelectItem(item);
        m_bApproving = false;
    }
    m_navigator.EndRedirect();
}

void CTreeViewEx::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    const KsTreeItem newItem = m_pModel->ItemAt(current);
    const KsTreeItem oldItem = m_pModel->ItemAt(previous);
    // Counted before anything else reacts, and also for a change to no item, so that a queued
    // redirect can tell that the selection has moved since.
    if (newItem != oldItem)
        ++m_nSelectionChanges;
    // Passed on even when it is 0, hence ahead of the return, so the item left behind does not
    // keep its selected image.
    m_pModel->SetSelectedItem(newItem);
    if (!newItem)
        return;
    // Single expand, by hand: the new branch opens, the old one closes when it is a sibling's.
    expand(current);
    // Going from A to its child A1, A is an ancestor and stays open; going from A to its sibling
    // B, A may close. Collapsing an ancestor would hide the new item, and OnCollapsed would then
    // pull the selection back up to it.
    bool oldIsAncestor = false;
    for (KsTreeItem p = GetParentItem(newItem); p; p = GetParentItem(p))
        oldIsAncestor = oldIsAncestor || p == oldItem;
    if (oldItem && !oldIsAncestor && ClosesBranchLeft() && !m_navigator.KeepsOldBranchOpen(oldItem, newItem))
        collapse(previous);
    const KsTreeNavigator::Changed changed = m_navigator.OnSelChanged(newItem);
    // The navigator wants the key once more. The press is played from the event loop, after this
    // change has unwound, and the return below skips OnSelectObject, so the item passed on the way
    // is not loaded into the frame.
    if (changed.repostKey) {
        const int key = qtKeyOf(changed.repostKey);
        QPointer<CTreeViewEx> self(this);
        QTimer::singleShot(0, this, [self, key] {
            if (self) {
                QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
                self->keyPressEvent(&press);
            }
        });
        return;
    }
    if (changed.selectObject)
        OnSelectObject(oldItem, newItem);
}

int CTreeViewEx::OnSelectObject(KsTreeItem oldItem, KsTreeItem newItem)
{
    const bool force = m_navigator.TakeFirstSelection();
    CKsChangeView* view = GetItemChangeView(newItem);
    if (view && m_pFrame) {
        // The views are shown before any message goes out, because the messages below are meant
        // for the form view of the new item. For a null class the frame is not called at all.
        if (!view->GetFormViewClass().IsNull())
            m_pFrame->ShowFormView(view->GetFormViewClass(), view->GetFormViewFlags(), force, view->GetIndex());
        if (!view->GetGraphicViewClass().IsNull())
            m_pFrame->ShowGraphicView(view->GetGraphicViewClass(), view->GetGraphicViewFlags(), force);
        if (view->GetTreeFlags() & CKsChangeView::treeShowViews) {
            m_pFrame->ShowObject(view);
            m_pFrame->SendToFormView(KsViewMsg::showDataAgain, 0, 0);
            m_pFrame->SendToFormView(KsViewMsg::objectShown, 0, 0);
            m_pFrame->SendToFormView(KsViewMsg::focusDefaultName, 0, 0);
        }
        m_pFrame->RefreshTitle();
    }
    // wParam 1 marks a refresh to act on, as OnViewMessage drops 0. The old item's handle limits
    // the work to that item and its ancestors, in other trees to the item with the same change
    // view.
    if (oldItem)
        SendToViews(KsViewMsg::refresh, 1, static_cast<std::intptr_t>(oldItem));
    return 1;
}

void CTreeViewEx::OnCollapsed(const QModelIndex& index)
{
    const KsTreeItem item = m_pModel->ItemAt(index);
    m_navigator.OnCollapsing(item);
    // The selection inside the closed branch moves onto it, or past it when it cannot hold it.
    for (KsTreeItem s = GetSelectedItem(); s; s = GetParentItem(s))
        if (s == item) {
            // The loop climbs from the selection. Meeting the closed item higher up means the
            // selection was inside its branch and has to move; meeting it at the first step means
            // the closed item is itself selected and nothing needs doing.
            if (s != GetSelectedItem())
                SelectItem(item);
            break;
        }
}

bool CTreeViewEx::SelectRecord(CKsRecord* record, int treeIndex)
{
    return SelectSource(record, treeIndex);
}

// Looks up the source's change view for this tree index and then the item that shows it. True says
// that such an item exists, not that it is now selected, since the navigator can refuse.
bool CTreeViewEx::SelectSource(CKsDataSource* source, int treeIndex)
{
    CKsChangeView* view = source ? source->GetChangeView(treeIndex, true) : nullptr;
    const KsTreeItem item = view ? FindItemByChangeView(view) : 0;
    if (!item)
        return false;
    SelectItem(item);
    return true;
}

bool CTreeViewEx::GetSelectedItemText(std::string& text) const
{
    CTovTreeNode* node = GetItemNode(GetSelectedItem());
    if (!node)
        return false;
    text = node->GetText();
    return true;
}

// Keys ----------------------------------------------------------------------------------------------

void CTreeViewEx::keyPressEvent(QKeyEvent* event)
{
    // The navigator hears of the key twice: before Qt handles it, so that a selection change
    // caused by the key is judged with the key known, and again once the change is done.
    const unsigned key = virtualKeyOf(event->key());
    m_navigator.OnTreeKeyDown(key);
    // Caught ahead of QTreeView, whose own copy would put just the item's display text on the
    // clipboard.
    if (event->matches(QKeySequence::Copy))
        OnEditCopy();
    else if (event->matches(QKeySequence::Cut))
        OnEditCut();
    else if (event->matches(QKeySequence::Paste))
        OnEditPaste();
    else
        QTreeView::keyPressEvent(event);
    m_navigator.OnKeyDown(key);
}

void CTreeViewEx::keyReleaseEvent(QKeyEvent* event)
{
    // Qt's auto-repeat sends releases between the repeated presses: only a real one ends the key.
    if (!event->isAutoRepeat())
        m_navigator.OnKeyUp(virtualKeyOf(event->key()));
    QTreeView::keyReleaseEvent(event);
}

void CTreeViewEx::focusInEvent(QFocusEvent* event)
{
    // Qt hands the focus over before the press that took it arrives.
    m_bClickFocus = event->reason() == Qt::MouseFocusReason;
    QTreeView::focusInEvent(event);
}

void CTreeViewEx::focusOutEvent(QFocusEvent* event)
{
    // A key still held down will be released in another widget, so no keyReleaseEvent need follow
    // here; the navigator learns of the lost focus instead.
    m_navigator.OnKillFocus();
    QTreeView::focusOutEvent(event);
}

void CTreeViewEx::mousePressEvent(QMouseEvent* event)
{
    // focusInEvent has already run for a press that brought the focus, so hasFocus() alone would
    // be true. The first right click on an unfocused tree finds the flag set and opens nothing;
    // the next one finds it cleared and opens the menu.
    const bool hadFocus = hasFocus() && !m_bClickFocus;
    m_bClickFocus = false;
    if (event->button() == Qt::RightButton) {
        // A click on a tree that had the focus opens the menu; no right click moves the selection.
        if (hadFocus) {
            // Kept in a member because popup() returns while the menu is still open; a local one
            // would be destroyed at once.
            m_pMenu = std::make_unique<QMenu>(this);
            if (LoadContextMenu(m_pMenu.get()))
                m_pMenu->popup(event->globalPosition().toPoint());
            else
                m_pMenu.reset();
        }
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

// False makes mousePressEvent discard the new menu unopened.
bool CTreeViewEx::LoadContextMenu(QMenu*)
{
    return false;
}

// Images ----------------------------------------------------------------------------------------------

void CTreeViewEx::RefreshImage(KsTreeItem item, bool withAncestors)
{
    if (CTovTreeNode* node = GetItemNode(item))
        node->RefreshImage(withAncestors);
}

void CTreeViewEx::RefreshAllImages()
{
    ++m_nImageRefreshes;
    // Siblings are taken in a loop and children by recursion, so the call depth follows the depth
    // of the tree, not its width. Ancestors are not asked for, since the walk visits each of them
    // itself.
    std::function<void(KsTreeItem)> walk = [&](KsTreeItem item) {
        for (; item; item = GetNextSiblingItem(item)) {
            RefreshImage(item, false);
            walk(GetChildItem(item));
        }
    };
    walk(GetRootItem());
}

std::intptr_t CTreeViewEx::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    switch (message) {
    case KsViewMsg::bulkChangeBegins:
        // An lParam of 0, 8 or 12 counts, 4 does not. The end message has to pass the same test,
        // or the depth would no longer return to 0.
        if (lParam == 0 || (lParam & bulkTreeBit))
            ++m_nBulkDepth;
        break;
    case KsViewMsg::calcBegins:
        ++m_nBulkDepth;
        break;
    case KsViewMsg::bulkChangeEnded:
        if (!(lParam == 0 || (lParam & bulkTreeBit)))
            break;
        [[fallthrough]];
    case KsViewMsg::calcEnded:
        // Bulk changes and calculations share one counter: a calculation inside a paste takes it
        // through 1, 2, 1, 0, and the images are refreshed once, at 0. The first test keeps an end
        // without a beginning from driving it negative.
        if (m_nBulkDepth > 0 && --m_nBulkDepth == 0)
            RefreshAllImages();
        break;
    case KsViewMsg::refresh:
        // A refresh dropped during a bulk change is not lost, as the end of the change refreshes
        // every item.
        if (wParam == 0 || m_nBulkDepth > 0)
            break;
        // An item of some tree (still there): its change view's item in this one.
        if (lParam && KsTreeModel::IsLive(static_cast<KsTreeItem>(lParam))) {
            CTovTreeNode* node = KsTreeModel::ItemOf(static_cast<KsTreeItem>(lParam))->node.get();
            // With a change view the work ends here, even when this tree has no item for it. A
            // handle of 0, a deleted item or one without a change view falls through to the full
            // refresh.
            if (CKsChangeView* view = node ? node->GetChangeView() : nullptr) {
                if (const KsTreeItem own = FindItemByChangeView(view))
                    RefreshImage(own, true);
                break;
            }
        }
        RefreshAllImages();
        break;
    default:
        break;
    }
    return 0;
}

// Searches ---------------------------------------------------------------------------------------------

KsTreeItem CTreeViewEx::FindItemByChangeView(CKsChangeView* view) const
{
    // Each item is tested before its children and these before its next sibling, so the topmost
    // match in display order wins.
    std::function<KsTreeItem(KsTreeItem)> walk = [&](KsTreeItem item) -> KsTreeItem {
        for (; item; item = GetNextSiblingItem(item)) {
            if (GetItemChangeView(item) == view)
                return item;
            if (KsTreeItem found = walk(GetChildItem(item)))
                return found;
        }
        return 0;
    };
    // Null is turned away because it would match the first item that has no change view.
    return view ? walk(GetRootItem()) : 0;
}

KsTreeItem CTreeViewEx::FindItemByNode(const CTovTreeNode* node) const
{
    std::function<KsTreeItem(KsTreeItem)> walk = [&](KsTreeItem item) -> KsTreeItem {
        for (; item; item = GetNextSiblingItem(item)) {
            if (GetItemNode(item) == node)
                return item;
            if (KsTreeItem found = walk(GetChildItem(item)))
                return found;
        }
        return 0;
    };
    // As above, null would match an item that has no node.
    return node ? walk(GetRootItem()) : 0;
}

bool CTreeViewEx::Accepts(CKsChangeView* view, int format, const KsDataObject& data) const
{
    return data.HasFormat(format) && view->CanPaste();
}

// For each item: its first format before its subtree, its further formats after it, then the
// following siblings; an item without a change view ends its sibling chain.
KsTreeItem CTreeViewEx::FindPasteTargetFrom(KsTreeItem item, const KsDataObject& data) const
{
    for (; item; item = GetNextSiblingItem(item)) {
        CKsChangeView* view = GetItemChangeView(item);
        if (!view)
            return 0;
        const std::vector<int>& formats = view->GetClipboardFormats();
        // With formats 5 and 7, data in format 5 goes to this item at once. Data in format 7 goes
        // to an accepting item in its subtree first, and to this item only when there is none.
        if (!formats.empty() && Accepts(view, formats.front(), data))
            return item;
        if (KsTreeItem found = FindPasteTargetFrom(GetChildItem(item), data))
            return found;
        for (std::size_t i = 1; i < formats.size(); ++i)
            if (Accepts(view, formats[i], data))
                return item;
    }
    return 0;
}

KsTreeItem CTreeViewEx::FindPasteTarget(const KsDataObject& data) const
{
    return FindPasteTargetFrom(GetRootItem(), data);
}

// Label editing --------------------------------------------------------------------------------------

bool CTreeViewEx::EditLabel(KsTreeItem item)
{
    const QModelIndex index = m_pModel->IndexOf(item);
    if (!(m_pModel->flags(index) & Qt::ItemIsEditable))
        return false;
    // edit() reports nothing back, so the view's state tells whether an editor really opened.
    edit(index);
    return IsEditing();
}

bool CTreeViewEx::IsEditing() const
{
    return state() == QAbstractItemView::EditingState;
}

void CTreeViewEx::OnEndLabelEdit(KsTreeItem item, const std::string& text)
{
    CTovTreeNode* node = GetItemNode(item);
    CKsChangeView* view = GetItemChangeView(item);
    // All refusals come before the undo scope, so a rejected text opens no action. The item's own
    // text is not set here: StoreLabel writes to the node, and the item follows the data.
    if (text.empty() || !node || !view || !view->GetDataSource() || !view->GetDataSource()->IsRecord() ||
        !node->AcceptsLabel(text))
        return;
    KsUndoActionScope action(m_pDocument ? m_pDocument->GetUndoList() : nullptr, idWriteData);
    node->StoreLabel(text);
}

// Clipboard ------------------------------------------------------------------------------------------

void CTreeViewEx::SendToViews(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    // With a document this tree receives the message as one of its views; calling OnViewMessage as
    // well would handle it twice and, for bulk messages, count it twice.
    if (m_pDocument)
        m_pDocument->SendToAllViews(message, wParam, lParam);
    else
        OnViewMessage(message, wParam, lParam);
}

bool CTreeViewEx::CanCopy() const
{
    // While a label is being edited the clipboard commands belong to its editor, so the selected
    // item is not asked.
    if (IsEditing())
        return true;
    CKsChangeView* view = GetItemChangeView(GetSelectedItem());
    return view && view->CanCopy();
}

bool CTreeViewEx::CanCut() const
{
    if (IsEditing())
        return true;
    CKsChangeView* view = GetItemChangeView(GetSelectedItem());
    return view && view->CanCut();
}

bool CTreeViewEx::CanPaste() const
{
    if (IsEditing())
        return true;
    std::unique_ptr<KsDataObject> data = KsClipboardMime::FromMime(QApplication::clipboard()->mimeData());
    if (!data)
        return false;
    return FindPasteTarget(*data) != 0;
}

void CTreeViewEx::OnEditCopy()
{
    if (IsEditing()) {
        if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(currentIndex())))
            editor->copy();
        return;
    }
    CKsChangeView* view = GetItemChangeView(GetSelectedItem());
    std::unique_ptr<KsDataObject> data(view ? view->CreateClipboardData() : nullptr);
    // The clipboard owns the mime object from here on. When the view supplies no data, the
    // previous contents stay.
    if (data)
        QApplication::clipboard()->setMimeData(KsClipboardMime::ToMime(*data));
}

void CTreeViewEx::OnEditCut()
{
    // With a label open the command ends in this block even if the editor is not a QLineEdit, so
    // cutting text never removes the record under it.
    if (IsEditing()) {
        if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(currentIndex())))
            editor->cut();
        return;
    }
    CKsChangeView* view = GetItemChangeView(GetSelectedItem());
    if (!view)
        return;
    // Copied while the record is still in place, since the data comes from its change view.
    OnEditCopy();
    if (CKsChangeView* parent = view->GetParent()) {
        {
            // The inner block closes the undo action before the update goes out, so the views are
            // told after the action has ended.
            KsUndoActionScope action(m_pDocument ? m_pDocument->GetUndoList() : nullptr, idCut);
            if (parent->CanRemoveChildRecord(view))
                parent->RemoveChildRecord(view);
        }
        SendToViews(KsViewMsg::updateAllViews, 0, hintTreeEdit);
    }
}

void CTreeViewEx::OnEditPaste()
{
    if (IsEditing()) {
        if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(currentIndex())))
            editor->paste();
        return;
    }
    std::unique_ptr<KsDataObject> data = KsClipboardMime::FromMime(QApplication::clipboard()->mimeData());
    if (data)
        PasteData(*data);
}

bool CTreeViewEx::PasteData(const KsDataObject& data)
{
    // The matching end is sent after the try block, so an archive that cannot be read does not
    // leave the trees' bulk depth raised and their images frozen.
    SendToViews(KsViewMsg::bulkChangeBegins, 0, 0);
    bool pasted = false;
    bool failed = false;
    try {
        if (const KsTreeItem target = FindPasteTarget(data)) {
            {
                KsUndoActionScope action(m_pDocument ? m_pDocument->GetUndoList() : nullptr, idPaste);
                GetItemChangeView(target)->Paste(const_cast<KsDataObject*>(&data));
            }
            pasted = true;
            // Trees inside the bulk change pass over this message and refresh all their images at
            // its end.
            SendToViews(KsViewMsg::refresh, 1, static_cast<std::intptr_t>(target));
        }
    } catch (const KsArchiveException&) {
        // Data from outside the program that cannot be read: the action was rolled back.
        failed = true;
    }
    SendToViews(KsViewMsg::updateAllViews, 0, hintTreeEdit);
    SendToViews(KsViewMsg::bulkChangeEnded, 0, 0);
    // Left until the bulk change is closed, so the views are up to date before the error is
    // reported.
    if (failed)
        KsShowPasteReadError();
    return pasted;
}

// Drag and drop ----------------------------------------------------------------------------------------

CTovDocument* CTreeViewEx::GetDragDocument()
{
    return dragDocument();
}

void CTreeViewEx::SetDragDocument(CTovDocument* document)
{
    dragDocument() = document;
}

void CTreeViewEx::startDrag(Qt::DropActions)
{
    CKsChangeView* view = GetItemChangeView(GetSelectedItem());
    std::unique_ptr<KsDataObject> data(view ? view->CreateClipboardData() : nullptr);
    if (!data)
        return;
    // There is no delete, because Qt disposes of the QDrag itself after the drag.
    auto* drag = new QDrag(this);
    drag->setMimeData(KsClipboardMime::ToMime(*data));
    SetDragDocument(m_pDocument);
    // exec returns only when the drag has ended, so the drag document is set for just that time. A
    // drag from another program leaves it null.
    drag->exec(Qt::CopyAction);
    SetDragDocument(nullptr);
}

void CTreeViewEx::dragEnterEvent(QDragEnterEvent* event)
{
    // Decided once on entry and reused by dragMoveEvent and dropEvent. The target does not depend
    // on the position, so moving the mouse calls for no new search.
    m_bDropAllowed = false;
    // A drag from this document's own tree would paste the data onto itself.
    if (!(GetDragDocument() && GetDragDocument() == m_pDocument)) {
        // Also reached when both documents are null: without the null test, a drag from outside
        // over a tree with no document would pass for its own.
        std::unique_ptr<KsDataObject> data = KsClipboardMime::FromMime(event->mimeData());
        m_bDropAllowed = data && FindPasteTarget(*data) != 0;
    }
    if (m_bDropAllowed && (event->possibleActions() & Qt::CopyAction)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CTreeViewEx::dragMoveEvent(QDragMoveEvent* event)
{
    if (m_bDropAllowed && (event->possibleActions() & Qt::CopyAction)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CTreeViewEx::dropEvent(QDropEvent* event)
{
    // Read again from the event, because dragEnterEvent keeps only its verdict and not the data.
    std::unique_ptr<KsDataObject> data = KsClipboardMime::FromMime(event->mimeData());
    if (!m_bDropAllowed || !data || !(event->possibleActions() & Qt::CopyAction)) {
        event->ignore();
        return;
    }
    PasteData(*data);
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

// CTreeCtrlEx -------------------------------------------------------------------------------------------

CTreeCtrlEx::CTreeCtrlEx(QWidget* parent) : CTreeViewEx(parent)
{
    GetModel()->SetCheckBoxes(true);
}

std::intptr_t CTreeCtrlEx::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    // Both messages are answered here and do not reach the base class. For checkInput the sender
    // gets the result of storing the tree, where the base would return 0.
    if (message == KsViewMsg::showDataAgain) {
        KsRefreshTreeFromSource(this);
        return 0;
    }
    if (message == KsViewMsg::checkInput)
        return KsStoreTreeToSource(this);
    return CTreeViewEx::OnViewMessage(message, wParam, lParam);
}
