#pragma once

// The parts of the views, trees and table bindings that the record framework calls. The core
// speaks to these plain classes; the table and tree layers derive their real classes from them.
// The table binding itself is in KsSpreadInfo.h, included at the end for the framework's sources.

#include "KsRuntimeClass.h"
#include "KsTime.h"

#include <cstdint>

#include <functional>
#include <string>
#include <vector>

class CKsChangeView;
class CKsDataDestination;
class CKsDataSource;
class CKsRecord;
class CKsRecordList;
class CKsRecordRow;
class CKsRecordRange;
class CKsSelectRange;
class CKsSpreadInfo;
class CTovDocument;
class CTovTreeNode;
class KsDataObject;

// The cell that a notification or a binding speaks of: a record, a field id and the row. A row
// of -1 is computed on first asking (the record's index in its list, 0 without one) and kept, so
// that every receiver of one change shares the one computation.
class CKsDataCell {
public:
    CKsDataCell() = default;
    CKsDataCell(CKsDataSource* source, int fieldId, int row);
    bool IsValid() const { return m_pRecord != nullptr; }
    CKsRecord* GetRecord() const { return m_pRecord; }
    int GetFieldId() const { return m_nFieldId; }
    int GetRow() const;
    // A table destination stamps its own row before passing the cell on (-1: to be computed).
    void SetRow(int row) const { m_nRow = row; }
    int GetType() const;           // the field's type code, -1 without a record
    unsigned GetStateMask() const; // the calculation states the field is valid in
    bool IsOverLimit() const;      // a percent field above 100 per cent
    // mode 0x1: the field's own format; 0x10: a string-id value shown as the text base + value.
    std::string Format(int mode, int textBase) const;

    // Typed reads: 1 when the cell has a record (the value is then set), else 0.
    int GetInt(std::int32_t& value) const;
    int GetFloat(float& value) const;
    int GetDouble(double& value) const;
    int GetText(std::string& value) const;
    int GetRecordValue(CKsRecord*& value) const;
    // Typed validating stores through the record's checked setters: non-zero when stored.
    int SetByte(std::uint8_t value, unsigned flags, CKsDataDestination* origin) const;
    int SetInt(std::int32_t value, unsigned flags, CKsDataDestination* origin) const;
    int SetLong(std::int32_t value, unsigned flags, CKsDataDestination* origin) const;
    int SetFloat(float value, unsigned flags, CKsDataDestination* origin) const;
    int SetDouble(double value, unsigned flags, CKsDataDestination* origin) const;
    int SetText(const std::string& value, unsigned flags, CKsDataDestination* origin) const;
    int SetTime(const KsTime& value, unsigned flags, CKsDataDestination* origin) const;
    int SetReference(CKsRecord* value, unsigned flags, CKsDataDestination* origin) const;
    bool IsSameField(const CKsDataCell& other) const
    {
        return m_pRecord == other.m_pRecord && m_nFieldId == other.m_nFieldId;
    }

private:
    CKsRecord* m_pRecord = nullptr;
    int m_nFieldId = -1;
    mutable int m_nRow = -1;
};

// End point of notifications (a window, a figure, a tree item). Base: nothing. Two destinations
// with the same target are one receiver: a change that came from one is not sent to the other.
class CKsDataDestination : public KsObject {
    KS_DECLARE_DYNAMIC(CKsDataDestination)
public:
    virtual const void* GetTarget() const { return this; }
    virtual void OnCellChanged(const CKsDataCell&) {}
    virtual void OnRowInserted(const CKsRecordRow&) {}
    virtual void OnRangeChanged(const CKsRecordRange&) {}
    virtual void OnSelectRange(const CKsSelectRange&) {}
    virtual void OnOrderChanged(CKsRecordList*) {}
    virtual void OnSourceGone(CKsDataSource*) {}
    // The target is to be laid out or built again.
    virtual void OnRefresh(std::intptr_t) {}
};

// A view or frame class of the user interface, named by the core that cannot see it; the user
// interface maps the name to its own class. An empty name is no class.
struct KsViewClass {
    std::string name;
    bool IsNull() const { return name.empty(); }
    bool operator==(const KsViewClass&) const = default;
};

// The link between a data source and the tree items and views that show it. The source fills a
// new one with the classes of its form and graphic views, their flags, the tree flags, its image
// and the clipboard formats it can be copied under; the tree builder links it under the change
// view of the owning object. A hierarchy whose root owns its change views deletes them with it;
// the document owns that root. Never owns its source or its nodes.
class CKsChangeView : public KsObject {
    KS_DECLARE_DYNAMIC(CKsChangeView)
public:
    enum : unsigned {
        formUnselectable = 0x2,  // form view flag: the tree item cannot be selected
        treeLabelEdit = 0x1,     // tree flag: the item's label may be edited
        treeShowViews = 0x2,     // tree flag: selecting the item shows the object in the frame
    };

    CKsChangeView() = default;
    ~CKsChangeView() override;
    CKsChangeView(const CKsChangeView&) = delete;
    CKsChangeView& operator=(const CKsChangeView&) = delete;

    void SetDataSource(CKsDataSource* source) { m_pSource = source; }
    CKsDataSource* GetDataSource() const { return m_pSource; }
    // Refreshes the images of every tree node that shows the source (and counts the refreshes).
    virtual void Refresh(bool flag);
    int GetRefreshCount() const { return m_nRefreshes; }

    // Clipboard gates: false or null without a source or a clipboard format, else the source's.
    virtual bool CanCopy();
    virtual bool CanCut();
    virtual bool CanPaste();
    virtual KsDataObject* CreateClipboardData();
    virtual int Paste(KsDataObject* data);
    // Non-zero selects the status image of the items.
    virtual int GetDataStatus();

    void SetFormViewClass(const KsViewClass& viewClass, unsigned flags);
    void SetGraphicViewClass(const KsViewClass& viewClass, unsigned flags);
    // The value replaces the flags, or is ORed in when combine is set.
    void SetFormViewFlags(unsigned value, bool combine);
    void SetGraphicViewFlags(unsigned value, bool combine);
    void SetTreeFlags(unsigned value, bool combine);
    void SetLabelEditable(bool editable);
    void AddClipboardFormat(int format) { m_ClipboardFormats.push_back(format); }
    // The selected image index (normal one less, status two less); the nodes' items follow.
    void SetImage(int image);
    int GetImage() const { return m_nImage; }
    void SetOwnsChildren(bool owns) { m_bOwnsChildren = owns; }
    bool OwnsChildren() const { return m_bOwnsChildren; }

    const KsViewClass& GetFormViewClass() const { return m_FormView; }
    const KsViewClass& GetGraphicViewClass() const { return m_GraphicView; }
    unsigned GetFormViewFlags() const { return m_nFormFlags; }
    unsigned GetGraphicViewFlags() const { return m_nGraphicFlags; }
    unsigned GetTreeFlags() const { return m_nTreeFlags; }
    const std::vector<int>& GetClipboardFormats() const { return m_ClipboardFormats; }
    // The position among the source's change views; -1 without a source or when it lets go.
    int GetIndex() const;

    // Hierarchy. InsertChild: sibling this puts the child first, another sibling (a descendant)
    // puts it right after that one, null last; a child linked elsewhere is unlinked first.
    bool InsertChild(CKsChangeView* child, CKsChangeView* sibling);
    // Unlinks a descendant; an owning hierarchy deletes it, otherwise its subtree is taken apart.
    bool RemoveChild(CKsChangeView* child);
    CKsChangeView* GetRoot();
    bool IsDescendantOf(const CKsChangeView* other) const;
    CKsChangeView* GetParent() const { return m_pParent; }
    CKsChangeView* GetFirstChild() const { return m_pFirstChild; }
    CKsChangeView* GetLastChild() const { return m_pLastChild; }
    CKsChangeView* GetNextSibling() const { return m_pNext; }
    CKsChangeView* GetPrevSibling() const { return m_pPrev; }

    // Nodes: made by the source for a new tree item, forgotten by their destructor.
    CTovTreeNode* CreateNode();
    bool RemoveNode(CTovTreeNode* node);
    int GetNodeCount() const { return static_cast<int>(m_Nodes.size()); }
    const std::vector<CTovTreeNode*>& GetNodes() const { return m_Nodes; }
    void RefreshNodeImages(bool withAncestors);

    // For the tree: false without a source or with form flag 2, else the source's answer.
    bool CanSelect();
    bool CanRemoveChildRecord(CKsChangeView* child);
    void RemoveChildRecord(CKsChangeView* child);

private:
    void Unlink();

    CKsDataSource* m_pSource = nullptr;
    int m_nRefreshes = 0;
    KsViewClass m_FormView;
    KsViewClass m_GraphicView;
    unsigned m_nFormFlags = 0;
    unsigned m_nGraphicFlags = 0;
    unsigned m_nTreeFlags = 0;
    CKsChangeView* m_pParent = nullptr;
    CKsChangeView* m_pFirstChild = nullptr;
    CKsChangeView* m_pLastChild = nullptr;
    CKsChangeView* m_pNext = nullptr;
    CKsChangeView* m_pPrev = nullptr;
    bool m_bOwnsChildren = false;
    std::vector<int> m_ClipboardFormats;
    int m_nImage = -1;
    std::vector<CTovTreeNode*> m_Nodes;
};

// A tree item as its tree names it; 0 is no item.
using KsTreeItem = std::uintptr_t;

// What a tree node needs of the tree that holds its item: the item operations, the selection
// and the frame title. The user interface implements it over its tree widget, the tests over a
// fake; the core never sees the widget.
class KsTreeHost {
public:
    virtual ~KsTreeHost() = default;
    // Inserts an item holding the node (the tree takes it) under parent (0: top level) after the
    // sibling; after 0 puts it last, after equal to parent first. The node is told its item and
    // tree.
    virtual KsTreeItem InsertItem(const std::string& text, int image, int selectedImage, CTovTreeNode* node,
                                  KsTreeItem parent, KsTreeItem after) = 0;
    // Deletes the item with its subtree and their nodes.
    virtual void DeleteItem(KsTreeItem item) = 0;
    virtual std::string GetItemText(KsTreeItem item) const = 0;
    virtual void SetItemText(KsTreeItem item, const std::string& text) = 0;
    virtual void GetItemImage(KsTreeItem item, int& image, int& selectedImage) const = 0;
    virtual void SetItemImage(KsTreeItem item, int image, int selectedImage) = 0;
    virtual bool GetItemCheck(KsTreeItem item) const = 0;
    virtual void SetItemCheck(KsTreeItem item, bool checked) = 0;
    virtual KsTreeItem GetParentItem(KsTreeItem item) const = 0;
    virtual KsTreeItem GetChildItem(KsTreeItem item) const = 0;      // the first child
    virtual KsTreeItem GetNextSiblingItem(KsTreeItem item) const = 0;
    virtual KsTreeItem GetPrevSiblingItem(KsTreeItem item) const = 0;
    virtual KsTreeItem GetRootItem() const = 0;                      // the first top-level item
    virtual CTovTreeNode* GetItemNode(KsTreeItem item) const = 0;
    virtual KsTreeItem GetSelectedItem() const = 0;
    virtual void SelectItem(KsTreeItem item) = 0;
    // The frame that shows the selected item's text in its title takes it again.
    virtual void RefreshFrameTitle() = 0;
};

// Inserts an item for the change view (its node made by the change view, a plain node without
// one) with the given images; 0 when the tree refused it.
KsTreeItem KsInsertTreeItem(KsTreeHost* tree, const std::string& text, int image, int selectedImage,
                            CKsChangeView* view, KsTreeItem parent, KsTreeItem after = 0);

// The changed cell and the destination through which it arrives (lParam of message 32772).
struct CKsUpdateData {
    const CKsDataCell* cell;
    CKsDataDestination* destination;
};

// What a tree node does with the events of its binding.
class KsTreeNodeTarget {
public:
    virtual ~KsTreeNodeTarget() = default;
    virtual void Update(const CKsUpdateData& data) = 0;
    virtual void InsertRows(const CKsRecordRow& hint) = 0;
    virtual void RemoveRows(const CKsRecordRange& hint) = 0;
};

// A tree node: selection and refresh are not its concern.
class CKsTreeDestination : public CKsDataDestination {
public:
    CKsTreeDestination(KsTreeNodeTarget* node, int column, int row) : m_pNode(node), m_nColumn(column), m_nRow(row) {}
    const void* GetTarget() const override { return m_pNode; }
    void OnCellChanged(const CKsDataCell& cell) override;
    void OnRowInserted(const CKsRecordRow& hint) override { m_pNode->InsertRows(hint); }
    void OnRangeChanged(const CKsRecordRange& hint) override { m_pNode->RemoveRows(hint); }
    int GetColumn() const { return m_nColumn; }
    int GetRow() const { return m_nRow; }

private:
    KsTreeNodeTarget* m_pNode;
    int m_nColumn;
    int m_nRow;
};

// The data object of one tree item. Ties the item to the change view of the object it shows and,
// for an item that stands for a field, to that field (a check box or a label that follows it
// and writes back to it). The tree owns its nodes; a node owns its bindings.
class CTovTreeNode : public KsObject, public KsTreeNodeTarget {
    KS_DECLARE_DYNAMIC(CTovTreeNode)
public:
    CTovTreeNode() = default;
    ~CTovTreeNode() override;
    CTovTreeNode(const CTovTreeNode&) = delete;
    CTovTreeNode& operator=(const CTovTreeNode&) = delete;

    virtual std::string GetText();
    // A changed cell of a binding: 1 when the node took it.
    virtual int OnFieldChanged(const CKsUpdateData& data);
    // The bound field into the item (check box or label): 1 when read or nothing is bound.
    virtual bool RefreshFromSource();
    // The item into the bound field: true when stored or nothing is bound.
    virtual bool StoreToSource();
    virtual void StoreLabel(const std::string& text) { (void)text; }
    virtual int OnRecordInserted(const CKsRecordRow& hint) { (void)hint; return 0; }
    // Lists the node's own children right after its item was inserted and bound; 1 when it did.
    virtual int InsertChildren(bool create) { (void)create; return 0; }
    virtual int OnRecordsRemoved(const CKsRecordRange& hint) { (void)hint; return 0; }
    virtual bool AcceptsLabel(const std::string& text) { (void)text; return false; }

    // KsTreeNodeTarget.
    void Update(const CKsUpdateData& data) override { OnFieldChanged(data); }
    void InsertRows(const CKsRecordRow& hint) override { OnRecordInserted(hint); }
    void RemoveRows(const CKsRecordRange& hint) override { OnRecordsRemoved(hint); }

    void SetItem(KsTreeItem item, KsTreeHost* tree) { m_hItem = item, m_pTree = tree; }
    KsTreeItem GetItem() const { return m_hItem; }
    KsTreeHost* GetTree() const { return m_pTree; }
    // The item when the node lives in that tree, else 0.
    KsTreeItem GetItemInView(const KsTreeHost* tree) const { return tree == m_pTree ? m_hItem : 0; }
    // Null when detached: the record behind the item is gone.
    CKsChangeView* GetChangeView() const { return m_bDetached ? nullptr : m_pChangeView; }
    // Set by the change view that makes the node, cleared when that view goes.
    void SetChangeView(CKsChangeView* view) { m_pChangeView = view; }
    void SetDetached() { m_bDetached = true; }
    bool IsDetached() const { return m_bDetached; }
    // The item's normal image from its selected image and the object's status, with the
    // ancestors' items when asked.
    void RefreshImage(bool withAncestors);

    // The node's own binding over a record: the owner is the document's root record.
    void CreateSpreadInfo(KsObject* owner, CKsDataSource* record);
    CKsSpreadInfo* GetSpreadInfo() const { return m_pSpreadInfo; }
    // Maps the caption column to the field and remembers the column.
    virtual void SetCaptionColumn(int fieldId, int column);
    // The node follows the cell (check box for a bool field, label for a text field) and
    // writes back to it.
    void BindToField(CKsSpreadInfo* info, int column, int row);
    int GetRow() const { return m_nRow; }
    void SetRow(int row) { m_nRow = row; }
    int GetColumn() const { return m_nColumn; }

protected:
    CKsChangeView* m_pChangeView = nullptr;
    CKsSpreadInfo* m_pSpreadInfo = nullptr;  // owned
    int m_nRow = -1;
    int m_nColumn = -1;
    KsTreeItem m_hItem = 0;
    KsTreeHost* m_pTree = nullptr;
    bool m_bDetached = false;
    // The field the item stands for; the binding is the dialog's, the destination the node's.
    CKsSpreadInfo* m_pFieldInfo = nullptr;
    int m_nFieldColumn = -1;
    int m_nFieldRow = -1;
    std::uint64_t m_nFieldSerial = 0;
};

// One record of a list, labelled by its caption field; a label edit renames the record.
class CTovListItemNode : public CTovTreeNode {
    KS_DECLARE_DYNAMIC(CTovListItemNode)
public:
    std::string GetText() override;
    int OnFieldChanged(const CKsUpdateData& data) override;
    void StoreLabel(const std::string& text) override;
    bool AcceptsLabel(const std::string&) override { return true; }
};

// A record list: one child item per record, kept in step with the list's insertions and
// removals through the list's own binding.
class CTovListNode : public CTovListItemNode {
    KS_DECLARE_DYNAMIC(CTovListNode)
public:
    CTovListNode() = default;
    ~CTovListNode() override;

    int OnFieldChanged(const CKsUpdateData&) override { return 1; }
    int OnRecordInserted(const CKsRecordRow& hint) override;
    int OnRecordsRemoved(const CKsRecordRange& hint) override;
    virtual int GetMode() { return m_nMode; }
    virtual int GetCaptionText(std::string& text, int column, int row);
    virtual CKsChangeView* GetSourceChangeView(CKsDataSource* source, int treeIndex, bool existingOnly);

    // The binding over the list whose records become the children.
    void CreateListSpreadInfo(KsObject* owner, CKsRecordList* list);
    CKsSpreadInfo* GetListSpreadInfo() const { return m_pListInfo; }
    void SetListCaptionColumn(int fieldId, int column);
    // One child item per record that has (or, with create, gets) a change view of the index.
    void InsertChildItems(int defaultImage, bool create, int treeIndex, int mode);
    int GetTreeIndex() const { return m_nTreeIndex; }

protected:
    // The child's binding over its record, its caption column and its row; then its children.
    void SetUpChild(CTovTreeNode* child, CKsRecord* record, int row, bool create);
    int ImageOf(CKsChangeView* view) const;

    CKsSpreadInfo* m_pListInfo = nullptr;  // owned
    CKsTreeDestination* m_pListDestination = nullptr;  // owned
    int m_nDefaultImage = 0;
    int m_nTreeIndex = -1;
    int m_nMode = 3;
    int m_nCaptionField = -1;
    int m_nListColumn = -1;
};

// A new node of the user interface's class of that name when it is registered, creatable and
// derived from base (one of the three node classes above), else a plain node of base: the core
// names node classes that only the user interface has.
CTovTreeNode* KsNewTreeNode(const char* className, const KsRuntimeClass* base);

// The modal limits dialog of a numeric field (its user limits and default): true when the user
// confirmed. The user interface installs it; without one the dialog cannot be shown (false).
using KsLimitsDialog = std::function<bool(CKsRecord* record, int fieldId)>;
void KsSetLimitsDialog(KsLimitsDialog dialog);
bool KsRunLimitsDialog(CKsRecord* record, int fieldId);
bool KsHasLimitsDialog();
