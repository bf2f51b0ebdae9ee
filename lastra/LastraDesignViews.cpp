#include "LastraDesignViews.h"

#include "Administrators.h"
#include "ColumnLayouts.h"
#include "KombinasjonerKBList.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsViewInterfaces.h"
#include "LastraRecords.h"
#include "StaalBjelkeKsRec.h"
#include "StalBjelkStavElem.h"
#include "VertraModel.h"

// A class of this program over the shared class of the same name.
#define LASTRA_IMPLEMENT_OVER_SHARED(Class, schema)                                                     \
    KsObject* Class::CreateObject() { return new Class; }                                             \
    const KsRuntimeClass Class::class##Class{#Class, schema, true, &Class::CreateObject,              \
                                             &::Class::class##Class};                                 \
    const KsRuntimeClass* Class::GetRuntimeClass() const { return &class##Class; }                    \
    static const KsClassRegistration ksRegister##Class(&Class::class##Class, programId);

namespace lastra {

LASTRA_IMPLEMENT_OVER_SHARED(CKombStlBjRec, 510)
LASTRA_IMPLEMENT_OVER_SHARED(CDimKombItemNode, 510)
LASTRA_IMPLEMENT_OVER_SHARED(CKnuteOpplStlBList, 510)

namespace {
constexpr int designValid = 0x8;
constexpr int checkImage = 76;
constexpr int checkSelectedImage = 77;
constexpr int memberImage = 8;
constexpr int memberMode = 2;
constexpr const char* checkFrame = "CStalKBResultGrafFrame";
}  // namespace

// Graph --------------------------------------------------------------------------------------------

void CStalKBResultGrafView::BuildFigures()
{
    CTovDocument* document = GetDocument();
    auto* root = document ? dynamic_cast<::CStaalBjelkeKsRec*>(document->GetRootRecord()) : nullptr;
    if (!root || root->GetModelId() != KsVertra::modelDesign || !(GetShowFlag() & designValid))
        return;
    int listId = sectionExtremes;
    int index = 0;
    if (CKsRecord* combination = GetCombination()) {
        auto* combinations = dynamic_cast<CKombinasjonerKBList*>(root->GetList(KsList::combinations));
        index = combinations ? combinations->GetUlsIndex(combination) : -1;
        if (!::CKombStlBjRec::IsDesigned(KsModel::CombinationType(combination)) || index < 0)
            return;
        listId = sectionResults;
    } else if (!root->HasUlsCombination() && !root->HasFireCombination()) {
        return;
    }
    for (CMinMaxFigure* figure : {static_cast<CMinMaxFigure*>(new CMaxVippUtnyttFigure(listId, index)),
                                  static_cast<CMinMaxFigure*>(new CMaxSpennUtnyttFigure(listId, index)),
                                  static_cast<CMinMaxFigure*>(new CMaxvonMisesFigure(listId, index))}) {
        AddFigure(figure);
        figure->AttachDocument(document);
    }
}

// Combination --------------------------------------------------------------------------------------

CKsChangeView* CKombStlBjRec::GetChangeView(int treeIndex, bool existingOnly)
{
    if (treeIndex == 0)
        return ::CKombStlBjRec::GetChangeView(treeIndex, existingOnly);
    const char* form = nullptr;
    switch (treeIndex) {
    case summaryTree: form = "CStalStavResView"; break;
    case lateralTorsionalTree: form = "CStalStavVippView"; break;
    case plateBucklingTree: form = "CStalStavPlakneView"; break;
    default: return CKombKBRec::GetChangeView(treeIndex, existingOnly);
    }
    if (!IsDesigned())
        return nullptr;
    const bool made = KsBeamViews::WillMake(this, treeIndex, existingOnly);
    // The beam layer knows none of these: the framework makes them.
    CKsChangeView* view = CKombKsRec::GetChangeView(treeIndex, existingOnly);
    if (view && made)
        KsBeamViews::Setup(view, form, 0, checkFrame, KsBeamViews::graphicFlags, 2);
    return view;
}

CTovTreeNode* CKombStlBjRec::CreateTreeNode(int treeKind)
{
    switch (treeKind) {
    case summaryTree: return new CDimKombItemNode;
    case lateralTorsionalTree:
    case plateBucklingTree: return new CTovListItemNode;
    default: return CKombKBRec::CreateTreeNode(treeKind);
    }
}

int CKombStlBjRec::GetDataStatus(CKsChangeView* view)
{
    switch (view ? IndexOfChangeView(view) : -1) {
    case summaryTree:
    case lateralTorsionalTree:
    case plateBucklingTree: return IsDesigned() ? KsBeamViews::CalcState(this) & designValid : 0;
    default: return ::CKombStlBjRec::GetDataStatus(view);
    }
}

// Tree ---------------------------------------------------------------------------------------------

std::vector<KsDesignCheckItem> DesignCheckItems(CKsRecord* combination)
{
    if (!combination || !::CKombStlBjRec::IsDesigned(KsModel::CombinationType(combination)))
        return {};
    return {{"Vipping", CKombStlBjRec::lateralTorsionalTree}, {"Plateknekking", CKombStlBjRec::plateBucklingTree}};
}

int CDimKombItemNode::InsertChildren(bool create)
{
    CKsChangeView* own = GetChangeView();
    auto* combination = own ? dynamic_cast<CKsRecord*>(own->GetDataSource()) : nullptr;
    CKsRecord* root = combination ? combination->GetRoot() : nullptr;
    const auto items = DesignCheckItems(combination);
    if (!root || !m_pTree || items.empty())
        return 0;
    for (const KsDesignCheckItem& item : items)
        KsInsertTreeItem(m_pTree, item.text, checkImage, checkSelectedImage,
                         combination->GetChangeView(item.treeIndex, !create), m_hItem, 0);
    CreateListSpreadInfo(root, KsModel::RootList(root, KsList::spans));
    SetListCaptionColumn(captionField, 0);
    InsertChildItems(memberImage, create, -1, memberMode);
    return 1;
}

// Supports -----------------------------------------------------------------------------------------

CKsChangeView* CKnuteOpplStlBList::GetChangeView(int index, bool existingOnly)
{
    auto* root = AsStaalBjelkeKsRec(GetOwnerRecord());
    if (index != 0 || !root || !root->IsDesignModel())
        return CKnuteOpplKBList::GetChangeView(index, existingOnly);
    CKsChangeView* view = CKsRecordList::GetChangeView(index, existingOnly);
    if (view && !existingOnly) {
        KsBeamViews::Setup(view, "CKnuteOpplStlBAlfaView", 0, KsBeamViews::inputFrame, viewFlags);
        const int format = KsBeamClipboard::Format(KsBeamClipboard::mainGeometry);
        bool offered = false;
        for (int f : view->GetClipboardFormats())
            offered = offered || f == format;
        if (!offered)
            view->AddClipboardFormat(format);
    }
    return view;
}

}  // namespace lastra
