/*
 * Keeps tree items in step with the records and fields they show. A node is tied either to a field
 * of a dialog's binding, which it redraws and stores back on request, or to a record through a
 * binding of its own that supplies its caption. List nodes build one child per record that has a
 * change view, then insert, renumber and drop children as the list changes. Changes arrive through
 * destinations that point back to their node, so node and destination must be taken apart
 * together. A list node needs its list binding and caption column before its children are
 * inserted.
 */
#include "KsColInfo.h"
#include "KsDataSource.h"
#include "KsRecord.h"
#include "KsRecordList.h"
#include "KsSpreadInfo.h"
#include "KsUpdateHints.h"
#include "KsViewInterfaces.h"

#include <vector>

KS_IMPLEMENT_DYNAMIC(CTovTreeNode, KsObject)
KS_IMPLEMENT_DYNAMIC(CTovListItemNode, CTovTreeNode)
KS_IMPLEMENT_DYNAMIC(CTovListNode, CTovListItemNode)

namespace {
// Write flags of a check box or label that follows its field (checked before and after, from a
// view, of a check box) and of a renamed record (the same, from an edit).
constexpr unsigned fieldStoreFlags = 0x7800;
constexpr unsigned labelStoreFlags = 0x13800;
}

void CKsTreeDestination::OnCellChanged(const CKsDataCell& cell)
{
    // The update data holds the address of the cell, so it is good only for the length of this
    // call.
    m_pNode->Update(CKsUpdateData{&cell, this});
}

// Picks the node class by its runtime name and falls back to the plain class of the wanted kind
// when the name is null, unknown or of another kind. The new node belongs to the caller.
CTovTreeNode* KsNewTreeNode(const char* className, const KsRuntimeClass* base)
{
    const KsRuntimeClass* cls = className ? KsRuntimeClass::FromName(className) : nullptr;
    // A list node derives from the list-item node, but is a kind of its own.
    const bool otherKind = cls && base == KS_RUNTIME_CLASS(CTovListItemNode) &&
                           cls->IsDerivedFrom(KS_RUNTIME_CLASS(CTovListNode));
    // The last test makes the cast below valid, since CreateObject answers a bare KsObject. A null
    // base skips the named class and ends in a plain CTovTreeNode.
    if (cls && base && !otherKind && cls->IsDerivedFrom(base) && cls->IsDerivedFrom(KS_RUNTIME_CLASS(CTovTreeNode)))
        if (KsObject* node = cls->CreateObject())
            return static_cast<CTovTreeNode*>(node);
    if (base == KS_RUNTIME_CLASS(CTovListNode))
        return new CTovListNode;
    if (base == KS_RUNTIME_CLASS(CTovListItemNode))
        return new CTovListItemNode;
    return new CTovTreeNode;
}

KsTreeItem KsInsertTreeItem(KsTreeHost* tree, const std::string& text, int image, int selectedImage,
                            CKsChangeView* view, KsTreeItem parent, KsTreeItem after)
{
    // Tested before the node is made, so that no node is left without an owner when there is no
    // tree.
    if (!tree)
        return 0;
    CTovTreeNode* node = view ? view->CreateNode() : new CTovTreeNode;
    return tree->InsertItem(text, image, selectedImage, node, parent, after);
}

// CTovTreeNode -----------------------------------------------------------------------------------

CTovTreeNode::~CTovTreeNode()
{
    // The destination that SetUpChild connected belongs to a column of this binding and goes with
    // it, so no later change can reach the dying node.
    delete m_pSpreadInfo;
    // The dialog's binding may have gone before its tree.
    if (m_pFieldInfo && CKsSpreadInfo::IsAlive(m_pFieldInfo, m_nFieldSerial))
        m_pFieldInfo->ConnectColumn(m_nFieldColumn, nullptr);
    // The change view outlives the node here and must forget it.
    if (m_pChangeView)
        m_pChangeView->RemoveNode(this);
}

std::string CTovTreeNode::GetText()
{
    return m_pTree && m_hItem ? m_pTree->GetItemText(m_hItem) : std::string();
}

// Works out the normal image from the selected one, which stays fixed: one below it, or two below
// when the view reports a data status. With selected image 7 that is 6, or 5 with a status. Since
// the result never depends on the old normal image, repeated calls do not drift.
void CTovTreeNode::RefreshImage(bool withAncestors)
{
    if (m_bDetached || !m_pTree)
        return;
    // Without ancestors the step yields 0 and the loop ends after the node's own item.
    for (KsTreeItem item = m_hItem; item; item = withAncestors ? m_pTree->GetParentItem(item) : 0) {
        CTovTreeNode* node = m_pTree->GetItemNode(item);
        CKsChangeView* view = node ? node->GetChangeView() : nullptr;
        int image = 0, selected = 0;
        m_pTree->GetItemImage(item, image, selected);
        const int normal = view && view->GetDataStatus() ? selected - 2 : selected - 1;
        if (normal != image)
            m_pTree->SetItemImage(item, normal, selected);
    }
}

// The old binding takes its columns and their destinations with it, so the caption column must be
// set and connected again afterwards.
void CTovTreeNode::CreateSpreadInfo(KsObject* owner, CKsDataSource* record)
{
    delete m_pSpreadInfo;
    m_pSpreadInfo = new CKsSpreadInfo;
    m_pSpreadInfo->SetOwner(owner);
    m_pSpreadInfo->SetMainSource(record);
}

void CTovTreeNode::SetCaptionColumn(int fieldId, int column)
{
    if (m_pSpreadInfo)
        m_pSpreadInfo->SetColumn(column, fieldId, -1, nullptr);
    m_nColumn = column;
}

// Moves the node to another field; a null binding just releases the old one.
void CTovTreeNode::BindToField(CKsSpreadInfo* info, int column, int row)
{
    // The old column is released before the new one is connected. In the other order, binding
    // again to the same column would throw away the destination just made.
    if (m_pFieldInfo && CKsSpreadInfo::IsAlive(m_pFieldInfo, m_nFieldSerial))
        m_pFieldInfo->ConnectColumn(m_nFieldColumn, nullptr);
    m_pFieldInfo = info;
    // The serial tells this binding from a later one that happens to get the same address.
    m_nFieldSerial = info ? info->GetSerial() : 0;
    m_nFieldColumn = m_nColumn = column;
    m_nFieldRow = m_nRow = row;
    if (info)
        info->ConnectColumn(column, std::make_unique<CKsTreeDestination>(this, column, row));
}

int CTovTreeNode::OnFieldChanged(const CKsUpdateData& data)
{
    if (!m_pFieldInfo || !data.cell || !m_pTree || !m_hItem)
        return 0;
    // The destination is connected to a whole column, and a binding over a list also reports
    // changes in its other rows. Only the node's own field may redraw the item.
    const CKsDataCell bound = m_pFieldInfo->GetCell(m_nFieldColumn, m_nFieldRow);
    if (!bound.IsSameField(*data.cell))
        return 0;
    if (bound.GetType() == ksTypeBool) {
        std::int32_t value = 0;
        if (m_pFieldInfo->GetCellBool(value, m_nFieldColumn, m_nFieldRow))
            m_pTree->SetItemCheck(m_hItem, value != 0);
    } else if (bound.GetType() == ksTypeText) {
        std::string text;
        if (m_pFieldInfo->GetCellText(text, m_nFieldColumn, m_nFieldRow))
            m_pTree->SetItemText(m_hItem, text);
    }
    // A field that is neither bool nor text is claimed too, though nothing is drawn for it.
    return 1;
}

// Copies the field into the item. An unbound node has nothing to copy and counts as success; a
// missing item, a cell without a record or another field type answers false.
bool CTovTreeNode::RefreshFromSource()
{
    if (!m_pFieldInfo)
        return true;
    if (!m_pTree || !m_hItem)
        return false;
    const int type = m_pFieldInfo->GetCell(m_nFieldColumn, m_nFieldRow).GetType();
    if (type == ksTypeBool) {
        std::int32_t value = 0;
        if (!m_pFieldInfo->GetCellBool(value, m_nFieldColumn, m_nFieldRow))
            return false;
        m_pTree->SetItemCheck(m_hItem, value != 0);
        return true;
    }
    if (type == ksTypeText) {
        std::string text;
        if (!m_pFieldInfo->GetCellText(text, m_nFieldColumn, m_nFieldRow))
            return false;
        m_pTree->SetItemText(m_hItem, text);
        return true;
    }
    return false;
}

// Writes the item's check or text to the field and answers true only when the field then holds it.
// An unbound node answers true.
bool CTovTreeNode::StoreToSource()
{
    if (!m_pFieldInfo)
        return true;
    if (!m_pTree || !m_hItem)
        return false;
    // The node is the sender: the echo of its own store does not come back to it as news.
    CKsTreeDestination sender(this, m_nFieldColumn, m_nFieldRow);
    const int type = m_pFieldInfo->GetCell(m_nFieldColumn, m_nFieldRow).GetType();
    // The binding counts a write to an existing cell as done, a refused one too: whether the
    // record took the value is read back.
    if (type == ksTypeBool) {
        // Both sides are compared as zero or non-zero, so a stored -1 matches a wanted 1. If the
        // user clears the box and the record refuses, wanted is 0, stored stays 1 and the answer
        // is false.
        const std::int32_t wanted = m_pTree->GetItemCheck(m_hItem) ? 1 : 0;
        std::int32_t stored = 0;
        return m_pFieldInfo->SetCellBool(wanted, fieldStoreFlags, &sender, m_nFieldColumn, m_nFieldRow) &&
               m_pFieldInfo->GetCellBool(stored, m_nFieldColumn, m_nFieldRow) && (stored != 0) == (wanted != 0);
    }
    if (type == ksTypeText) {
        const std::string wanted = m_pTree->GetItemText(m_hItem);
        std::string stored;
        // The texts must match exactly, so a record that keeps an altered form of the text also
        // gives false.
        return m_pFieldInfo->SetCellText(wanted, fieldStoreFlags, &sender, m_nFieldColumn, m_nFieldRow) &&
               m_pFieldInfo->GetCellText(stored, m_nFieldColumn, m_nFieldRow) && stored == wanted;
    }
    return false;
}

// CTovListItemNode -------------------------------------------------------------------------------

std::string CTovListItemNode::GetText()
{
    if (!m_pTree || !m_hItem)
        return {};
    const KsTreeItem parent = m_pTree->GetParentItem(m_hItem);
    const std::string own = m_pTree->GetItemText(m_hItem);
    // An item "Oslo" under "Places" reads "Places: Oslo"; a top-level item gives its own text
    // alone.
    return parent ? m_pTree->GetItemText(parent) + ": " + own : own;
}

// Takes the text straight from the cell that changed, without a comparison with a bound field as
// in the base class.
int CTovListItemNode::OnFieldChanged(const CKsUpdateData& data)
{
    if (!data.cell || data.cell->GetType() != ksTypeText)
        return 0;
    std::string text;
    data.cell->GetText(text);
    if (m_pTree && m_hItem) {
        m_pTree->SetItemText(m_hItem, text);
        // The frame title is refreshed only when the renamed item is the selected one.
        if (m_pTree->GetSelectedItem() == m_hItem)
            m_pTree->RefreshFrameTitle();
    }
    return 1;
}

void CTovListItemNode::StoreLabel(const std::string& text)
{
    // A negative column means that no caption column has been set.
    if (!m_pSpreadInfo || m_nColumn < 0)
        return;
    CKsTreeDestination sender(this, m_nColumn, m_nRow);
    // The binding is over the one record: its row is 0.
    m_pSpreadInfo->SetCellText(text, labelStoreFlags, &sender, m_nColumn, 0);
}

// CTovListNode -----------------------------------------------------------------------------------

CTovListNode::~CTovListNode()
{
    // The binding goes first because it holds a plain pointer to the destination and does not own
    // it.
    delete m_pListInfo;
    delete m_pListDestination;
}

int CTovListNode::GetCaptionText(std::string& text, int column, int row)
{
    return m_pListInfo ? m_pListInfo->GetCellText(text, column, row) : 0;
}

CKsChangeView* CTovListNode::GetSourceChangeView(CKsDataSource* source, int treeIndex, bool existingOnly)
{
    return source ? source->GetChangeView(treeIndex, existingOnly) : nullptr;
}

// Must come before SetListCaptionColumn and InsertChildItems, as a new binding has neither columns
// nor a destination.
void CTovListNode::CreateListSpreadInfo(KsObject* owner, CKsRecordList* list)
{
    delete m_pListInfo;
    m_pListInfo = new CKsSpreadInfo;
    m_pListInfo->SetOwner(owner);
    m_pListInfo->SetMainSource(list);
}

void CTovListNode::SetListCaptionColumn(int fieldId, int column)
{
    if (m_pListInfo)
        m_pListInfo->SetColumn(column, fieldId, -1, nullptr);
    // The field is kept as well as the column, because SetUpChild maps it again in each child's
    // own binding.
    m_nCaptionField = fieldId;
    m_nListColumn = column;
}

int CTovListNode::ImageOf(CKsChangeView* view) const
{
    // An image of -1 means that the view has none of its own. The result is used as the selected
    // image, and the normal one is one less.
    return view && view->GetImage() != -1 ? view->GetImage() : m_nDefaultImage;
}

// Gives the child a binding over its single record. That binding knows only row 0, while the
// child's row number keeps its place in the list. The list binding must exist, which both callers
// check.
void CTovListNode::SetUpChild(CTovTreeNode* child, CKsRecord* record, int row, bool create)
{
    if (!child)
        return;
    child->CreateSpreadInfo(m_pListInfo->GetOwnerSource(), record);
    child->SetCaptionColumn(m_nCaptionField, m_nListColumn);
    child->SetRow(row);
    child->GetSpreadInfo()->ConnectColumn(m_nListColumn,
                                          std::make_unique<CKsTreeDestination>(child, m_nListColumn, row));
    // Comes last, so that the child is fully bound before it builds its own children.
    child->InsertChildren(create);
}

void CTovListNode::InsertChildItems(int defaultImage, bool create, int treeIndex, int mode)
{
    // A negative mode keeps the earlier one. Mode, image and tree index are stored because
    // OnRecordInserted uses them for later records.
    if (mode >= 0)
        m_nMode = mode;
    m_nDefaultImage = defaultImage;
    m_nTreeIndex = treeIndex;
    if (!m_pListInfo || !m_pTree)
        return;
    delete m_pListDestination;
    // Row -1 marks a destination for the list as a whole and not for one record.
    m_pListDestination = new CKsTreeDestination(this, m_nListColumn, -1);
    m_pListInfo->SetDestination(m_pListDestination);

    CKsDataSource* list = m_pListInfo->GetMainSource();
    const int count = list ? list->GetCount() : 0;
    for (int row = 0; row < count; ++row) {
        CKsRecord* record = list->GetRecord(row);
        CKsChangeView* view = GetSourceChangeView(record, treeIndex, !create);
        // Without create, only records that already have a view get an item. If record 1 of three
        // has none, the children carry rows 0 and 2, so a child's row is not its position among
        // its siblings.
        if (!view)
            continue;
        if (create)
            view->SetTreeFlags(unsigned(m_nMode), false);
        std::string text;
        GetCaptionText(text, m_nListColumn, row);
        const int image = ImageOf(view);
        const KsTreeItem item = KsInsertTreeItem(m_pTree, text, image - 1, image, view, m_hItem, 0);
        if (create && m_pChangeView)
            m_pChangeView->InsertChild(view, nullptr);
        SetUpChild(m_pTree->GetItemNode(item), record, row, create);
    }
}

// Adds the item for one new list record and answers 1, or 0 when there is no record or view to
// show.
int CTovListNode::OnRecordInserted(const CKsRecordRow& hint)
{
    if (!m_pListInfo || !m_pTree || !hint.m_pList)
        return 0;
    const int row = hint.m_nIndex;
    CKsRecord* record = hint.m_pList->GetRecord(row);
    if (!record)
        return 0;
    CKsChangeView* view = GetSourceChangeView(record, m_nTreeIndex, true);
    // A view that existed already keeps its flags and its place in the hierarchy; only one made
    // here is set up and linked in.
    const bool made = view == nullptr;
    if (made) {
        view = GetSourceChangeView(record, m_nTreeIndex, false);
        if (!view)
            return 0;
        view->SetTreeFlags(unsigned(m_nMode), false);
    }
    // The new record stands where the child of its row stood: the item and the change view go
    // before that child, so that tree and hierarchy keep the list's order.
    KsTreeItem before = 0, after = 0;
    // With children at rows 0, 2 and 3 and a new record at row 2, this stops at the child of row 2
    // and leaves the child of row 0 as the one to insert after. The later two then become rows 3
    // and 4.
    for (KsTreeItem child = m_pTree->GetChildItem(m_hItem); child; child = m_pTree->GetNextSiblingItem(child)) {
        CTovTreeNode* node = m_pTree->GetItemNode(child);
        if (node && node->GetRow() >= row) {
            before = child;
            break;
        }
        after = child;
    }
    if (made && m_pChangeView) {
        CTovTreeNode* beforeNode = before ? m_pTree->GetItemNode(before) : nullptr;
        CKsChangeView* next = beforeNode ? beforeNode->GetChangeView() : nullptr;
        // The new view goes after the previous sibling of the next one. When there is no such
        // sibling, the parent itself is passed to mean first place.
        if (next && next->GetParent() == m_pChangeView)
            m_pChangeView->InsertChild(view, next->GetPrevSibling() ? next->GetPrevSibling() : m_pChangeView);
        else if (!before)
            m_pChangeView->InsertChild(view, nullptr);
        else
            m_pChangeView->InsertChild(view, m_pChangeView);
    }
    // Every later child moves one row down.
    for (KsTreeItem child = before; child; child = m_pTree->GetNextSiblingItem(child))
        if (CTovTreeNode* node = m_pTree->GetItemNode(child))
            node->SetRow(node->GetRow() + 1);

    std::string text;
    GetCaptionText(text, m_nListColumn, row);
    const int image = ImageOf(view);
    // No sibling before it: first, which the host is told by the parent itself.
    const KsTreeItem item = KsInsertTreeItem(m_pTree, text, image - 1, image, view, m_hItem,
                                             after ? after : (before ? m_hItem : 0));
    SetUpChild(m_pTree->GetItemNode(item), record, row, made);
    return 1;
}

int CTovListNode::OnRecordsRemoved(const CKsRecordRange& hint)
{
    if (!m_pTree)
        return 0;
    const int first = hint.m_nFirst, count = hint.m_nCount;
    // Items are gathered first and deleted later, because the walk still needs a child to find its
    // next sibling.
    std::vector<KsTreeItem> doomed;
    for (KsTreeItem child = m_pTree->GetChildItem(m_hItem); child; child = m_pTree->GetNextSiblingItem(child)) {
        CTovTreeNode* node = m_pTree->GetItemNode(child);
        if (!node)
            continue;
        // Removing 3 records from row 2 dooms rows 2 to 4, and a child at row 6 moves to row 3.
        const int r = node->GetRow();
        if (r >= first + count)
            node->SetRow(r - count);
        else if (r >= first) {
            // A detached node no longer refreshes images, its own or its ancestors', while it
            // waits for deletion.
            node->SetDetached();
            doomed.push_back(child);
        }
    }
    for (KsTreeItem child : doomed) {
        const KsTreeItem selected = m_pTree->GetSelectedItem();
        // Climbs from the selected item, so a selection deep inside the doomed branch is found too
        // and moves to the list's own item before the branch goes.
        for (KsTreeItem s = selected; s; s = m_pTree->GetParentItem(s))
            if (s == child) {
                m_pTree->SelectItem(m_hItem);
                break;
            }
        m_pTree->DeleteItem(child);
    }
    return 1;
}
