/*
 * Holds a one-column tree of items and serves it to Qt's views as an item model. Each item is
 * owned by its parent's child list, or by the top list, and owns its node in turn. Callers name
 * items by handle and views by index; IndexOf and ItemAt convert between the two through the item
 * pointer stored in the index. Inserting and deleting keep the child lists, the id map and the set
 * of live handles in step, inside Qt's begin and end calls. Edits and check clicks in a view are
 * passed to callbacks.
 */
#include "KsTreeModel.h"

#include <QString>

#include <algorithm>
#include <functional>
#include <set>

namespace {
// One set shared by all models: InsertItem adds a handle and Forget takes it out.
std::set<KsTreeItem>& liveItems()
{
    static std::set<KsTreeItem> items;
    return items;
}
}

// Looks the handle up by value without following it, so the handle of a deleted item can be asked
// about.
bool KsTreeModel::IsLive(KsTreeItem item)
{
    return liveItems().count(item) != 0;
}

KsTreeModel::KsTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

KsTreeModel::~KsTreeModel()
{
    // The nodes go before the items they point into.
    DeleteAll();
}

// Items do not store their row, so it is searched for among the siblings, and each IndexOf costs
// such a scan. Gives -1 when the item is not in its parent's list.
int KsTreeModel::RowOf(const Item* item) const
{
    const auto& siblings = ChildrenOf(item->parent);
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == item)
            return static_cast<int>(i);
    return -1;
}

// Takes ownership of the node. The new item goes right behind the sibling "after": behind B in A,
// B, C it gets row 2. With no "after", or one that is not a child of this parent, it goes last.
KsTreeItem KsTreeModel::InsertItem(const std::string& text, int image, int selectedImage, CTovTreeNode* node,
                                   KsTreeItem parentItem, KsTreeItem after, KsTreeHost* host)
{
    Item* parent = ItemOf(parentItem);
    auto& siblings = ChildrenOf(parent);
    int row = static_cast<int>(siblings.size());
    // The parent given as "after" means first place. The test for non-zero keeps a top item with
    // no place given (0 and 0) at the end.
    if (after && after == parentItem)
        row = 0;
    else if (after)
        for (std::size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i].get() == ItemOf(after))
                row = static_cast<int>(i) + 1;
    auto item = std::make_unique<Item>();
    item->text = text;
    item->image = image;
    item->selected = selectedImage;
    item->node.reset(node);
    item->parent = parent;
    // Ids only count up, so a deleted item's id is not given to a later item, whereas its address
    // may be.
    item->id = ++m_nextId;
    Item* raw = item.get();
    beginInsertRows(parent ? IndexOf(parentItem) : QModelIndex(), row, row);
    siblings.insert(siblings.begin() + row, std::move(item));
    m_ids[raw->id] = raw;
    liveItems().insert(HandleOf(raw));
    endInsertRows();
    // The node is told last, when the item is in the lists and the views know of it, so the handle
    // it gets already works.
    if (node)
        node->SetItem(HandleOf(raw), host);
    return HandleOf(raw);
}

// Clears the lookups for the item and all below it but frees nothing. A selection inside the
// subtree falls back to none, so m_selected does not outlive its item.
void KsTreeModel::Forget(Item* item)
{
    for (auto& child : item->children)
        Forget(child.get());
    m_ids.erase(item->id);
    liveItems().erase(HandleOf(item));
    if (HandleOf(item) == m_selected)
        m_selected = 0;
}

void KsTreeModel::DeleteItem(KsTreeItem handle)
{
    Item* item = ItemOf(handle);
    if (!item)
        return;
    // The row is taken before the nodes are destroyed and used after, so a node's destructor must
    // not add or remove siblings of this item.
    const int row = RowOf(item);
    if (row < 0)
        return;
    // The nodes go first, deepest first, while their items still stand: a node's destructor
    // may ask its tree.
    std::function<void(Item*)> dropNodes = [&](Item* it) {
        for (auto& child : it->children)
            dropNodes(child.get());
        it->node.reset();
    };
    dropNodes(item);
    beginRemoveRows(item->parent ? IndexOf(HandleOf(item->parent)) : QModelIndex(), row, row);
    Forget(item);
    auto& siblings = ChildrenOf(item->parent);
    // Moved out of the list first, so the subtree's memory lasts until the function returns, after
    // the views have handled endRemoveRows.
    std::unique_ptr<Item> doomed = std::move(siblings[row]);
    siblings.erase(siblings.begin() + row);
    endRemoveRows();
}

void KsTreeModel::DeleteAll()
{
    while (!m_top.empty())
        DeleteItem(HandleOf(m_top.back().get()));
}

void KsTreeModel::Changed(Item* item, const QList<int>& roles)
{
    const QModelIndex index = IndexOf(HandleOf(item));
    emit dataChanged(index, index, roles);
}

void KsTreeModel::SetText(KsTreeItem handle, const std::string& text)
{
    if (Item* item = ItemOf(handle); item && item->text != text) {
        item->text = text;
        Changed(item, {Qt::DisplayRole, Qt::EditRole});
    }
}

void KsTreeModel::SetImage(KsTreeItem handle, int image, int selectedImage)
{
    if (Item* item = ItemOf(handle); item && (item->image != image || item->selected != selectedImage)) {
        item->image = image;
        item->selected = selectedImage;
        Changed(item, {Qt::DecorationRole});
    }
}

void KsTreeModel::SetCheck(KsTreeItem handle, bool checked)
{
    if (Item* item = ItemOf(handle); item && item->checked != checked) {
        item->checked = checked;
        Changed(item, {Qt::CheckStateRole});
    }
}

// m_selected is set before the signals because data() compares against it to choose the image: the
// old item then repaints with its plain image, the new one with its selected image. Handle 0
// clears the selection.
void KsTreeModel::SetSelectedItem(KsTreeItem handle)
{
    const KsTreeItem old = m_selected;
    m_selected = handle;
    if (old && old != handle)
        Changed(ItemOf(old), {Qt::DecorationRole});
    if (handle && old != handle)
        Changed(ItemOf(handle), {Qt::DecorationRole});
}

KsTreeItem KsTreeModel::GetChild(KsTreeItem handle) const
{
    const auto& children = ChildrenOf(ItemOf(handle));
    return children.empty() ? 0 : HandleOf(children.front().get());
}

// The step is signed: with three siblings, +1 from row 2 and -1 from row 0 both fall outside and
// give 0.
KsTreeItem KsTreeModel::GetSibling(KsTreeItem handle, int step) const
{
    Item* item = ItemOf(handle);
    if (!item)
        return 0;
    const auto& siblings = ChildrenOf(item->parent);
    const int row = RowOf(item) + step;
    return row < 0 || row >= static_cast<int>(siblings.size()) ? 0 : HandleOf(siblings[row].get());
}

KsTreeItem KsTreeModel::GetRoot() const
{
    return m_top.empty() ? 0 : HandleOf(m_top.front().get());
}

KsTreeItem KsTreeModel::FindById(std::uint64_t id) const
{
    auto it = m_ids.find(id);
    return it == m_ids.end() ? 0 : HandleOf(it->second);
}

QModelIndex KsTreeModel::IndexOf(KsTreeItem handle) const
{
    Item* item = ItemOf(handle);
    if (!item)
        return {};
    const int row = RowOf(item);
    return row < 0 ? QModelIndex() : createIndex(row, 0, item);
}

// An index of another model gives 0, since its internal pointer need not be an item of this tree.
KsTreeItem KsTreeModel::ItemAt(const QModelIndex& index) const
{
    return index.isValid() && index.model() == this ? reinterpret_cast<KsTreeItem>(index.internalPointer()) : 0;
}

QModelIndex KsTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    const Item* owner = parent.isValid() ? ItemOf(ItemAt(parent)) : nullptr;
    // Without this check a valid parent that maps to no item would be taken for the root and get
    // the top items as children.
    if (parent.isValid() && !owner)
        return {};
    const auto& children = ChildrenOf(owner);
    if (row >= static_cast<int>(children.size()))
        return {};
    return createIndex(row, 0, children[row].get());
}

QModelIndex KsTreeModel::parent(const QModelIndex& child) const
{
    Item* item = ItemOf(ItemAt(child));
    return item && item->parent ? IndexOf(HandleOf(item->parent)) : QModelIndex();
}

int KsTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    const Item* owner = parent.isValid() ? ItemOf(ItemAt(parent)) : nullptr;
    return static_cast<int>(ChildrenOf(owner).size());
}

int KsTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant KsTreeModel::data(const QModelIndex& index, int role) const
{
    const Item* item = ItemOf(ItemAt(index));
    if (!item)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return QString::fromStdString(item->text);
    case Qt::DecorationRole: {
        const int image = HandleOf(item) == m_selected ? item->selected : item->image;
        // An image number outside the list, such as -1, shows no icon.
        if (image >= 0 && image < static_cast<int>(m_images.size()))
            return m_images[image];
        return {};
    }
    case Qt::CheckStateRole:
        if (m_bCheckBoxes)
            return item->checked ? Qt::Checked : Qt::Unchecked;
        return {};
    default:
        return {};
    }
}

// A label edit returns false even when labelEdited has been called; the shown text changes only
// through SetText.
bool KsTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const KsTreeItem item = ItemAt(index);
    if (!item)
        return false;
    // The model takes nothing from an editor: the view stores it, and the item follows the data.
    if (role == Qt::EditRole && labelEdited)
        labelEdited(item, value.toString().toStdString());
    if (role == Qt::CheckStateRole && m_bCheckBoxes) {
        const bool checked = value.toInt() == Qt::Checked;
        // With a callback set, the item's check stays as it was until SetCheck is called; without
        // one the click is stored here.
        if (checkClicked)
            checkClicked(item, checked);
        else
            SetCheck(item, checked);
        return true;
    }
    return false;
}

// A label can be edited only if canEditLabel is set and agrees. An invalid index gets no flags, so
// the empty area accepts no drop.
Qt::ItemFlags KsTreeModel::flags(const QModelIndex& index) const
{
    const KsTreeItem item = ItemAt(index);
    if (!item)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    if (canEditLabel && canEditLabel(item))
        f |= Qt::ItemIsEditable;
    if (m_bCheckBoxes)
        f |= Qt::ItemIsUserCheckable;
    return f;
}
