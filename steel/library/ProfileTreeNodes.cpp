#include "ProfileTreeNodes.h"

#include "KsDataSource.h"
#include "ProfileLibrary.h"
#include "ProfileRow.h"

KS_IMPLEMENT_DYNAMIC(CProfilGruppeNode, CTovListNode)
KS_IMPLEMENT_DYNAMIC(CProfilTabellNode, CTovListNode)
KS_IMPLEMENT_SERIAL(CStalProfilGruppeNode, CProfilGruppeNode, 1)
KS_IMPLEMENT_SERIAL(CStalProfilTabellNode, CProfilTabellNode, 1)

namespace {
constexpr int captionColumn = 0;

// The node's list, captioned by the field, its children inserted: in the profile choice tree
// (index 1) only records with a change view of that tree, neither renamed nor shown in a frame;
// elsewhere the main tree's.
int fillChildren(CTovListNode& node, CKsRecordList* list, int captionField, bool create)
{
    if (!list)
        return 0;
    CKsChangeView* own = node.GetChangeView();
    CKsDataSource* source = own ? own->GetDataSource() : nullptr;
    node.CreateListSpreadInfo(source ? source->GetRoot() : nullptr, list);
    node.SetListCaptionColumn(captionField, captionColumn);
    const bool choice = own && own->GetIndex() == 1;
    node.InsertChildItems(0, create, choice ? 1 : 0, choice ? 0 : 3);
    return 1;
}
}

int OwnCaptionChanged(CTovListItemNode& node, const CKsUpdateData& data)
{
    // The own record's binding has a row; the list's binding speaks for no row (-1).
    const auto* from = dynamic_cast<const CKsTreeDestination*>(data.destination);
    return from && from->GetRow() >= 0 ? node.CTovListItemNode::OnFieldChanged(data) : 1;
}

int CProfilGruppeNode::InsertChildren(bool create)
{
    CKsChangeView* view = GetChangeView();
    auto* group = view ? dynamic_cast<CProLibProfilGruppeHolder*>(view->GetDataSource()) : nullptr;
    return group ? fillChildren(*this, group->GetHolders(), CProLibProfilTabellHolder::fieldTitle, create) : 0;
}

int CProfilTabellNode::InsertChildren(bool create)
{
    CKsChangeView* view = GetChangeView();
    auto* holder = view ? dynamic_cast<CProLibProfilTabellHolder*>(view->GetDataSource()) : nullptr;
    return holder ? fillChildren(*this, holder->GetTable(), CProLibProfil::fieldName, create) : 0;
}

// The nodes the library's records make for their items.
CTovTreeNode* CProLibProfilGruppeHolder::CreateTreeNode(int) { return new CProfilGruppeNode; }
CTovTreeNode* CTovProfilGruppeHolder::CreateTreeNode(int) { return new CStalProfilGruppeNode; }
CTovTreeNode* CProLibProfilTabellHolder::CreateTreeNode(int) { return new CProfilTabellNode; }
CTovTreeNode* CStalProfilTabellHolder::CreateTreeNode(int) { return new CStalProfilTabellNode; }
CTovTreeNode* CProLibProfil::CreateTreeNode(int) { return new CTovListItemNode; }
