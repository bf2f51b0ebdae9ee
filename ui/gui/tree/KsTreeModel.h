#pragma once

// The one model of a tree view: items with their text, images, check box and node, changed only
// through the tree's host calls (the nodes') and never by an editor. A label edit and a check
// box click are refused here and handed to the view, which stores them through the node; the
// item then follows the data.

#include "KsViewInterfaces.h"

#include <QAbstractItemModel>
#include <QIcon>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class KsTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    struct Item {
        std::string text;
        int image = 0;
        int selected = 0;
        bool checked = false;
        std::unique_ptr<CTovTreeNode> node;
        Item* parent = nullptr;
        std::vector<std::unique_ptr<Item>> children;
        std::uint64_t id = 0;  // never reused: a posted call names the item by it
    };

    explicit KsTreeModel(QObject* parent = nullptr);
    ~KsTreeModel() override;

    // The host operations (KsTreeHost) on the model's items.
    KsTreeItem InsertItem(const std::string& text, int image, int selectedImage, CTovTreeNode* node,
                          KsTreeItem parent, KsTreeItem after, KsTreeHost* host);
    void DeleteItem(KsTreeItem item);
    void DeleteAll();
    static Item* ItemOf(KsTreeItem item) { return reinterpret_cast<Item*>(item); }
    static KsTreeItem HandleOf(const Item* item) { return reinterpret_cast<KsTreeItem>(item); }
    void SetText(KsTreeItem item, const std::string& text);
    void SetImage(KsTreeItem item, int image, int selectedImage);
    void SetCheck(KsTreeItem item, bool checked);
    KsTreeItem GetChild(KsTreeItem item) const;
    KsTreeItem GetSibling(KsTreeItem item, int step) const;
    KsTreeItem GetRoot() const;
    // The item of a posted id, 0 when it went meanwhile.
    KsTreeItem FindById(std::uint64_t id) const;
    int GetItemCount() const { return static_cast<int>(m_ids.size()); }
    // Whether the handle is an item of some tree model that still stands.
    static bool IsLive(KsTreeItem item);

    QModelIndex IndexOf(KsTreeItem item) const;
    KsTreeItem ItemAt(const QModelIndex& index) const;

    // The image list: three images per kind of object (status, normal, selected).
    void SetImageList(std::vector<QIcon> images) { m_images = std::move(images); }
    void SetCheckBoxes(bool on) { m_bCheckBoxes = on; }
    // The selected item shows its selected image.
    void SetSelectedItem(KsTreeItem item);
    // Asked whether an item's label may be edited; told the text of an ended edit.
    std::function<bool(KsTreeItem)> canEditLabel;
    std::function<void(KsTreeItem, const std::string&)> labelEdited;
    std::function<void(KsTreeItem, bool)> checkClicked;

    // QAbstractItemModel.
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const std::vector<std::unique_ptr<Item>>& ChildrenOf(const Item* item) const
    {
        return item ? item->children : m_top;
    }
    std::vector<std::unique_ptr<Item>>& ChildrenOf(Item* item) { return item ? item->children : m_top; }
    int RowOf(const Item* item) const;
    void Forget(Item* item);
    void Changed(Item* item, const QList<int>& roles);

    std::vector<std::unique_ptr<Item>> m_top;
    std::map<std::uint64_t, Item*> m_ids;
    std::uint64_t m_nextId = 0;
    std::vector<QIcon> m_images;
    bool m_bCheckBoxes = false;
    KsTreeItem m_selected = 0;
};
