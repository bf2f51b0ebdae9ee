/*
 * Ties the beam model to the document framework: it creates the root record, loads and saves it,
 * checks the input, runs the calculation and builds the tree. The lists are reached through the
 * root record, which may be missing, so the methods test for null. RunCalculation stores its
 * result bits as the calculation state, and AddResultTreeItems reads that state to decide which
 * result branches to show. A model can be shown in several trees at once: the views are linked to
 * each other only the first time, while tree items are inserted for each tree.
 */
#include "BjelkeDocument.h"

#include "KsArchive.h"
#include "KsBeamApp.h"
#include "KsMessages.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsUndo.h"
#include "KsUserInterface.h"
#include "StaBjeBerRec.h"
#include "StatBjelkKsRec.h"
#include "ResultTables.h"
#include "TovFeltNode.h"

KS_IMPLEMENT_SERIAL(CBjelkeDocument, CTovDocument, 510)

// The span node is made by name from the spans list; a reference to its class from here keeps
// it (and its registration) in every program that links the document.
extern const KsRuntimeClass* const ksBeamSpanNodeClass;
// A const at namespace scope is local to its source file by default. The extern declaration before
// it gives it external linkage, so the compiler cannot drop it as unused.
const KsRuntimeClass* const ksBeamSpanNodeClass = KS_RUNTIME_CLASS(CTovFeltNode);
extern const KsRuntimeClass* const ksBeamCombinationNodeClass;
const KsRuntimeClass* const ksBeamCombinationNodeClass = KS_RUNTIME_CLASS(CStatKombItemNode);

namespace {

// Captions of the children of a list item, and the span list's own.
constexpr int spanCaptionField = 4;
// Index of the field that gives each listed child its caption. It differs from list to list; the
// section and column geometries share this one.
constexpr int nameField = 0;
constexpr int loadCaseNameField = 2;
constexpr int combinationNameField = 1;
// Tree flags of the listed children: 2 shows the views, 3 also edits the label.
constexpr int modeShow = 2;
// Used for the lists in the input branches except the spans; the result branches use the show mode
// throughout.
constexpr int modeEdit = 3;
}

CBjelkeDocument::CBjelkeDocument() = default;
CBjelkeDocument::~CBjelkeDocument() = default;

CStatBjelkKsRec* CBjelkeDocument::CreateRoot(CStatBjelkKsRec* root)
{
    // A caller may pass a root of its own, otherwise a plain one is made. It becomes the
    // document's root before its lists are created, and the defaults come last, when the lists are
    // in place.
    if (!root)
        root = new CStatBjelkKsRec;
    SetRootRecord(root);
    root->CreateSubLists();
    root->GetRecordInfo();
    root->ApplyDefaults();
    return root;
}

CStatBjelkKsRec* CBjelkeDocument::GetBeamRoot() const
{
    return AsStatBjelkKsRec(GetRootRecord());
}

CKsRecordList* CBjelkeDocument::RootList(int listId) const
{
    // Null means either that there is no root or that the root has no such list. Callers treat
    // both alike.
    CStatBjelkKsRec* root = GetBeamRoot();
    return root ? root->GetList(listId) : nullptr;
}

bool CBjelkeDocument::IsDesignModel()
{
    CStatBjelkKsRec* root = GetBeamRoot();
    return root && root->IsDesignModel();
}

// Files ----------------------------------------------------------------------------------------

void CBjelkeDocument::Serialize(KsArchive& ar)
{
    // The base goes first: the header flag, the root and the module id tested below are used as it
    // leaves them.
    CTovDocument::Serialize(ar);
    if (m_bHeaderOnly)
        return;
    // Done when saving as well as when loading, so the application's current model follows the
    // document handled last.
    if (CStatBjelkKsRec* root = GetBeamRoot())
        KsBeamApp::Current().SetCurrentModel(root->GetModelId());
    // Results of another program of the family are not this program's: all stale.
    if (ar.IsLoading() && m_nModuleId != KsProgramInfo::Running().moduleId)
        m_nCalcState = 0;
}

bool CBjelkeDocument::OnNewDocument()
{
    if (!CTovDocument::OnNewDocument())
        return false;
    KsBeamApp& app = KsBeamApp::Current();
    const int model = app.GetCurrentModel();
    if (CStatBjelkKsRec* root = GetBeamRoot()) {
        // A new document takes its model type from the application, the opposite direction of
        // Serialize, where the document sets the application's current model.
        root->SetModelId(model);
        root->SetNationalAnnex(app.GetAnnexDefault(), 0);
    }
    std::string title;
    app.GetModelName(model, title);
    app.SetModelTitle(title);
    m_strModelTitle = title;
    SetTitle(title);
    // Cleared last, so that the model, annex and title set above do not make an untouched document
    // count as changed.
    m_bModified = false;
    return true;
}

// Calculation ----------------------------------------------------------------------------------

bool CBjelkeDocument::IsInputComplete()
{
    // An empty text is the sign of complete input, so the check and the message cannot disagree.
    return GetMissingInput().empty();
}

std::string CBjelkeDocument::GetMissingInput()
{
    // The first list of the tree's order that is empty names what to make, and where.
    static const std::pair<int, const char*> needed[] = {
        {KsList::nodes, "Bjelken har ingen felt: skriv feltlengdene under «Hovedgeometri»."},
        {KsList::spans, "Bjelken har ingen felt: skriv feltlengdene under «Hovedgeometri»."},
        {KsList::geometries, "Det finnes ikke noe tverrsnitt: lag ett under «Tverrsnittsgeometrier»."},
        {KsList::loadCases, "Det finnes ikke noe lasttilfelle: lag ett under «Lasttilfelle»."},
        {KsList::combinations, "Det finnes ingen lastkombinasjon: lag eller generer dem under «Lastkombinasjon»."},
    };
    for (const auto& [id, text] : needed) {
        // A list that does not exist counts as empty. A model with spans but neither sections nor
        // load cases gets the section text first; the load case text comes once a section is made.
        CKsRecordList* list = RootList(id);
        if (!list || list->GetCount() < 1)
            return text;
    }
    return {};
}

bool CBjelkeDocument::ShowCalcSettings()
{
    // Nothing the dialog changes becomes an undo action.
    KsUndoCounterScope suspend(GetUndoList(), &CKsUndoList::m_nSuspendCount);
    // Both guards last until the function returns, so they cover the dialog from start to end.
    KsUndoCounterScope lock(GetUndoList(), &CKsUndoList::m_nLockCount);
    return KsBeamApp::Current().RunCalcSettingsDialog(*this);
}

int CBjelkeDocument::RunCalculation()
{
    if (!IsInputComplete())
        return 0;
    // Comes after the input check, so an incomplete model keeps its undo history.
    GetUndoList()->ClearHistory();
    CKsRecordList* settingsList = RootList(KsList::calcSettings);
    // The first record of the settings list performs the calculation. Without it the answer is 0,
    // the same value that AfterCalculation reports as a failed run.
    auto* settings = settingsList ? dynamic_cast<CStaBjeBerRec*>(settingsList->GetRecord(0)) : nullptr;
    if (!settings)
        return 0;
    // The run's answer is the whole state: a bit of an earlier run that this one did not
    // confirm (second order after a first-order run) must not survive.
    const int result = settings->Run();
    SetCalcState(result);
    return result;
}

// The working copies go first: they refer to the model's records that the base puts back.
void CBjelkeDocument::DiscardCalculation()
{
    if (CStatBjelkKsRec* root = GetBeamRoot())
        root->EmptyWorkingLists();
    CTovDocument::DiscardCalculation();
}

void CBjelkeDocument::AfterCalculation(int result)
{
    // The result is the set of bits RunCalculation returned; any of them set is enough to go on to
    // the summary.
    if (result == 0)
        ShowMessageId(calcFailedId, KsMb::ok);
    else
        KsBeamApp::Current().SendMainCommand(summaryCommand);
}

// Tree -------------------------------------------------------------------------------------------

KsTreeItem CBjelkeDocument::Insert(KsTreeHost* tree, const char* text, int image, CKsChangeView* view,
                                   KsTreeItem parent, CKsChangeView* parentView, bool link)
{
    // Views are linked on the first build only. A further tree showing the same model gets its own
    // items, but linking again would enter the same child twice.
    if (link && view && parentView)
        parentView->InsertChild(view, nullptr);
    return KsInsertTreeItem(tree, text, image, image + 1, view, parent);
}

void CBjelkeDocument::FillList(KsTreeHost* tree, KsTreeItem item, CKsRecordList* list, int captionField, int image,
                               bool create, int treeIndex, int mode)
{
    // Works only where the item's node is a list node. An item of 0 or another kind of node is
    // left without children.
    auto* node = item ? dynamic_cast<CTovListNode*>(tree->GetItemNode(item)) : nullptr;
    if (!node || !list)
        return;
    node->CreateListSpreadInfo(GetRootRecord(), list);
    // The caption field is set before the children are inserted, since it tells which field names
    // them.
    node->SetListCaptionColumn(captionField, 0);
    node->InsertChildItems(image, create, treeIndex, mode);
}

void CBjelkeDocument::BuildTree(KsTreeHost* tree)
{
    CStatBjelkKsRec* root = GetBeamRoot();
    if (!tree || !root)
        return;
    // Must be read before SetTreeRoot below, which makes the answer false. It then controls both
    // the linking of views and the creation of the children's views throughout this method.
    const bool first = GetTreeRoot() == nullptr;
    CKsChangeView* top = root->GetChangeView(0, false);
    if (!top)
        return;
    if (first) {
        top->SetOwnsChildren(true);
        SetTreeRoot(top);
    }
    std::string title;
    KsBeamApp::Current().GetModelName(root->GetModelId(), title);
    if (title.empty())
        title = m_strModelTitle;
    // The top item has no parent, hence the 0. Its caption is the application's name for the
    // model, or the document's own title if that is empty.
    const KsTreeItem model = KsInsertTreeItem(tree, title, 1, 2, top, 0);

    CKsRecord* material = root->GetMaterialRecord();
    Insert(tree, "Materialdata", 10, material ? material->GetChangeView(0, false) : nullptr, model, top, first);

    CKsRecordList* nodes = root->GetList(KsList::nodes);
    // The view of the node list serves as the geometry branch itself; the spans, sections and
    // column geometries are all hung under it.
    CKsChangeView* geometryView = nodes ? nodes->GetChangeView(0, false) : nullptr;
    const KsTreeItem geometry = Insert(tree, "Geometri", 4, geometryView, model, top, first);

    CKsRecordList* spans = root->GetList(KsList::spans);
    CKsChangeView* spanView = spans ? spans->GetChangeView(0, false) : nullptr;
    FillList(tree, Insert(tree, "Hovedgeometri", 13, spanView, geometry, geometryView, first), spans, spanCaptionField,
             17, first, 0, modeShow);

    CKsRecordList* sections = root->GetList(KsList::geometries);
    FillList(tree,
             Insert(tree, "Tverrsnittsgeometrier", 19, sections ? sections->GetChangeView(0, false) : nullptr, geometry,
                    geometryView, first),
             sections, nameField, 23, first, 0, modeEdit);

    CKsRecordList* columns = root->GetList(KsList::columnGeometries);
    FillList(tree,
             Insert(tree, "Søylegeometrier", 25, columns ? columns->GetChangeView(0, false) : nullptr, geometry,
                    geometryView, first),
             columns, nameField, 29, first, 0, modeEdit);

    // The root record has several views by index: 0 is the top item and 1 the load branch here,
    // while AddResultTreeItems uses 2 for the results and 3 for the extremes.
    CKsChangeView* loadsView = root->GetChangeView(1, false);
    const KsTreeItem loads = Insert(tree, "Laster", 4, loadsView, model, top, first);

    CKsRecordList* loadCases = root->GetList(KsList::loadCases);
    FillList(tree,
             Insert(tree, "Lasttilfelle", 31, loadCases ? loadCases->GetChangeView(0, false) : nullptr, loads,
                    loadsView, first),
             loadCases, loadCaseNameField, 35, first, 0, modeEdit);

    CKsRecordList* combinations = root->GetList(KsList::combinations);
    FillList(tree,
             Insert(tree, "Lastkombinasjon", 37, combinations ? combinations->GetChangeView(0, false) : nullptr, loads,
                    loadsView, first),
             combinations, combinationNameField, 41, first, 0, modeEdit);
}

int CBjelkeDocument::AddResultTreeItems(KsTreeHost* tree, int)
{
    const int state = GetCalcState();
    CStatBjelkKsRec* root = GetBeamRoot();
    CKsChangeView* top = GetTreeRoot();
    if (state == 0 || !tree || !root || !top)
        return 0;
    const bool uls = root->HasUlsCombination();
    const bool fire = root->HasFireCombination();
    const bool sls = root->HasSlsCombination();
    // Valid statics are not enough: without a combination of one of the three kinds there would be
    // nothing to list.
    if (!(state & staticsValid) || !(uls || sls || fire))
        return 0;
    CTovTreeNode* topNode = nullptr;
    // The top view has a node in each tree that shows it. The one in this tree gives the parent
    // item; if the tree does not show the model, nothing is inserted.
    for (CTovTreeNode* node : top->GetNodes())
        if (node->GetTree() == tree)
            topNode = node;
    const KsTreeItem model = topNode ? topNode->GetItem() : 0;
    if (!model)
        return 0;

    // The result view serves as the mark that the views are linked. RemoveResultTreeItems clears
    // it with the last branch, so the next call links them anew.
    const bool first = m_pResultView == nullptr;
    CKsChangeView* resultView = root->GetChangeView(2, false);
    const KsTreeItem results = Insert(tree, "Statikkresultater", 4, resultView, model, top, first);
    if (first)
        m_pResultView = resultView;
    CKsChangeView* extremesView = root->GetChangeView(3, false);
    const KsTreeItem extremes = Insert(tree, "Ekstremverdier", 4, extremesView, results, resultView, first);

    CKsRecordList* spans = root->GetList(KsList::spans);
    CKsRecordList* nodes = root->GetList(KsList::nodes);
    auto viewOf = [](CKsRecordList* list, int index) { return list ? list->GetChangeView(index, false) : nullptr; };
    const KsResultTableVariant* variant = KsResultTableVariant::Current();
    // Without a variant both planes are shown. With one plane the caption drops the word for
    // vertical and the horizontal branch is left out.
    const bool onePlane = variant && variant->onePlane;
    FillList(tree,
             Insert(tree, onePlane ? "Snittkrefter" : "Snittkrefter vertikalt", 43, viewOf(spans, 1), extremes,
                    extremesView, first),
             spans, spanCaptionField, 44, first, 1, modeShow);
    if (!onePlane)
        Insert(tree, "Snittkrefter horisontalt", 43, viewOf(spans, 3), extremes, extremesView, first);
    // Needs both the displacement bit and a serviceability combination; the bit alone does not
    // bring up the branch.
    if ((state & displacementsValid) && sls)
        Insert(tree, "Forskyvning", 46, viewOf(spans, 2), extremes, extremesView, first);
    // A fire combination's support forces are among the ultimate extremes.
    if (uls || fire)
        Insert(tree, "Oppleggskrefter Bruddkombinasjoner", 49, viewOf(nodes, 1), extremes, extremesView, first);
    if (sls)
        Insert(tree, "Oppleggskrefter Brukskombinasjoner", 49, viewOf(nodes, 2), extremes, extremesView, first);

    CKsRecordList* combinations = root->GetList(KsList::combinations);
    const KsTreeItem single =
        Insert(tree, "Enkeltkombinasjoner", 37, viewOf(combinations, 1), results, resultView, first);
    // The combinations were already listed among the loads with view 0 and tree index 0. Here they
    // use 1 for both, and their labels cannot be edited.
    FillList(tree, single, combinations, combinationNameField, 41, first, 1, modeShow);
    if (single)
        tree->SetItemCheck(single, true);
    // Non-zero tells the caller that the branches are in the tree; each early exit above returns
    // 0.
    return state;
}

void CBjelkeDocument::RemoveResultTreeItems(KsTreeHost* tree)
{
    if (!m_pResultView)
        return;
    if (tree) {
        KsTreeItem item = 0;
        for (CTovTreeNode* node : m_pResultView->GetNodes())
            if (node->GetTree() == tree)
                item = node->GetItem();
        // Deleted after the loop and not inside it, because the deletion can change the node list
        // being walked.
        if (item)
            tree->DeleteItem(item);
    }
    // Other trees may still show the results. With two trees open, removing the first branch
    // leaves one node and the view stays linked; removing the second unlinks it.
    if (m_pResultView->GetNodeCount() == 0) {
        if (CKsChangeView* top = GetTreeRoot())
            top->RemoveChild(m_pResultView);
        m_pResultView = nullptr;
    }
}

int CBjelkeDocument::UpdateResultTree(KsTreeHost* tree, int handle, int state)
{
    // A handle other than 0 means that the tree has result branches from before, and these go
    // first so that they do not appear twice.
    if (handle != 0)
        RemoveResultTreeItems(tree);
    // The state passed in only decides whether branches are added. Which ones appear depends on
    // the document's own state, so SetCalcState must have been called before this.
    return state != 0 ? AddResultTreeItems(tree, handle) : 0;
}
