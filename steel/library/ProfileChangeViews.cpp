// How the records of a profile library show in the trees: which views their items open, which
// clipboard formats they carry, which image they take and when they count as having data.

#include "KsDataSource.h"
#include "KsRecordList.h"
#include "KsViewInterfaces.h"
#include "ProfileLibrary.h"
#include "ProfileLibraryRoot.h"
#include "ProfileRow.h"
#include "ProfileShapes.h"

#include <algorithm>
#include <initializer_list>

namespace {
using namespace KsProfileShapes;
// Tree numbers, compared with the treeIndex argument and with the view's own index.
constexpr int ownTree = 0;
constexpr int choiceTree = 1;
constexpr int designStatusTree = 2;

// The flags reach the form view only; the graphic view is set with 0.
void setViews(CKsChangeView* view, const std::string& form, unsigned formFlags, const std::string& graphic)
{
    view->SetFormViewClass(KsViewClass{form}, formFlags);
    view->SetGraphicViewClass(KsViewClass{graphic}, 0);
}

// Adds to what the view already carries. A format of 0 is skipped and one already present is not
// added again, so a second call on the same view makes no duplicates.
void setFormats(CKsChangeView* view, std::initializer_list<int> formats)
{
    for (int format : formats)
        if (format != 0) {
            const auto& present = view->GetClipboardFormats();
            if (std::find(present.begin(), present.end(), format) == present.end())
                view->AddClipboardFormat(format);
        }
}

// A null group, such as a failed cast at the caller, counts as having no tables.
int tableCount(CProLibProfilGruppeHolder* group)
{
    CKsRecordList* holders = group ? group->GetHolders() : nullptr;
    return holders ? holders->GetCount() : 0;
}
}

CKsChangeView* CStalProfilKjoringRec::GetChangeView(int treeIndex, bool existingOnly)
{
    CKsChangeView* view = CProLibProfilKjoringRec::GetChangeView(treeIndex, existingOnly);
    // With existingOnly the view goes back as the base gave it, with nothing set on it.
    if (!view || existingOnly)
        return view;
    if (treeIndex == ownTree) {
        bool anyTable = false;
        // One table in one group is enough, so the search stops at the first hit.
        for (int i = 0; GetGroups() && i < GetGroups()->GetCount() && !anyTable; ++i)
            anyTable = tableCount(dynamic_cast<CProLibProfilGruppeHolder*>(GetGroups()->GetRecord(i))) > 0;
        if (anyTable)
            setViews(view, ListViewOf(shapeI), CKsChangeView::formUnselectable, ListViewOf(shapeI));
        else
            setViews(view, emptyView, 0, emptyView);
        for (int shape = 0; shape < shapeCount; ++shape)
            if (shape != shapeUsymmI)
                setFormats(view, {TableFormat(shape), RowFormat(shape)});
        view->SetImage(rootImage);
    } else if (treeIndex == choiceTree) {
        setViews(view, emptyView, 0, emptyView);
        view->SetImage(rootImage);
    }
    return view;
}

// The library has data when every group has: one empty group gives 0, while a library with no
// groups at all gives 1. The design status tree gets 1 without a look at the groups.
int CStalProfilKjoringRec::GetDataStatus(CKsChangeView* view)
{
    if (view && view->GetIndex() == designStatusTree)
        return 1;
    CKsRecordList* groups = GetGroups();
    for (int i = 0; groups && i < groups->GetCount(); ++i) {
        auto* group = dynamic_cast<CProLibProfilGruppeHolder*>(groups->GetRecord(i));
        // The null view keeps the group from taking its choice tree shortcut, so its tables are
        // really examined.
        if (!group || !group->GetDataStatus(nullptr))
            return 0;
    }
    return 1;
}

CTovTreeNode* CStalProfilKjoringRec::CreateTreeNode(int)
{
    return new CTovListNode;
}

CKsChangeView* CTovProfilGruppeHolder::GetChangeView(int treeIndex, bool existingOnly)
{
    CKsChangeView* view = CProLibProfilGruppeHolder::GetChangeView(treeIndex, existingOnly);
    if (!view || existingOnly || (treeIndex != ownTree && treeIndex != choiceTree))
        return view;
    const int type = GetGroupType();
    if (tableCount(this) == 0)
        setViews(view, emptyView, 0, emptyView);
    else if (type == 0)
        setViews(view, ListViewOf(shapeI), CKsChangeView::formUnselectable, ListViewOf(shapeI));
    else
        setViews(view, emptyView, CKsChangeView::formUnselectable, emptyView);
    view->SetImage(GroupImage(type));
    return view;
}

// Unlike the library, a group with no tables counts as having no data. Otherwise each table holder
// must report data, and the first that doesn't settles the answer as 0.
int CTovProfilGruppeHolder::GetDataStatus(CKsChangeView* view)
{
    if (view && view->GetIndex() == choiceTree)
        return 1;
    CKsRecordList* holders = GetHolders();
    if (!holders || holders->GetCount() == 0)
        return 0;
    for (int i = 0; i < holders->GetCount(); ++i) {
        CKsRecord* holder = holders->GetRecord(i);
        if (!holder || !holder->GetDataStatus(nullptr))
            return 0;
    }
    return 1;
}

CKsChangeView* CStalProfilTabellHolder::GetChangeView(int treeIndex, bool existingOnly)
{
    const int shape = ShapeOfTable(GetTable());
    // Double-angle tables stay out of the choice tree. This is decided before the base is called,
    // so it isn't asked for a view that would then be dropped.
    if (treeIndex == choiceTree && shape == shapeDobbL)
        return nullptr;
    CKsChangeView* view = CProLibProfilTabellHolder::GetChangeView(treeIndex, existingOnly);
    if (!view || existingOnly || (treeIndex != ownTree && treeIndex != choiceTree))
        return view;
    setViews(view, ListViewOf(shape), 0, emptyView);
    view->SetTreeFlags(CKsChangeView::treeShowViews, true);
    // A copied mono-symmetric I or double-angle table is offered as an I or angle table.
    if (shape == shapeUsymmI)
        setFormats(view, {TableFormat(shapeI), TableFormat(shape), RowFormat(shape)});
    else if (shape == shapeDobbL)
        setFormats(view, {TableFormat(shapeL), TableFormat(shape), RowFormat(shape)});
    else
        setFormats(view, {TableFormat(shape), RowFormat(shape)});
    // A holder whose parent isn't a profile group asks for the image of group type -1.
    auto* group = dynamic_cast<CProLibProfilGruppeHolder*>(GetParentRecord());
    view->SetImage(TableImage(group ? group->GetGroupType() : -1));
    return view;
}

// In the choice tree a table counts as having data even when it is empty; elsewhere the table
// itself decides, and a missing table gives 0.
int CStalProfilTabellHolder::GetDataStatus(CKsChangeView* view)
{
    if (view && view->GetIndex() == choiceTree)
        return 1;
    CProLibProfilTabell* table = GetTable();
    return table ? table->GetDataStatus() : 0;
}

CKsChangeView* CProLibProfil::GetChangeView(int treeIndex, bool existingOnly)
{
    CKsChangeView* view = CKsElemData::GetChangeView(treeIndex, existingOnly);
    if (!view || existingOnly || (treeIndex != ownTree && treeIndex != choiceTree))
        return view;
    const int shape = ShapeOfRow(this);
    // Only the library's own tree opens the profile's form, with a graphic beside it unless the
    // shape is unknown. In the choice tree the profile opens empty views, yet it keeps its row
    // format and image.
    if (treeIndex == ownTree)
        setViews(view, FormViewOf(shape), 0, shape == shapeNone ? emptyView : graphicView);
    else
        setViews(view, emptyView, 0, emptyView);
    setFormats(view, {RowFormat(shape)});
    view->SetImage(RowImage(GroupOf(shape)));
    return view;
}
