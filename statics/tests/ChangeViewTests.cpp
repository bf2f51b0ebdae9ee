// What the beam's records and lists tell the document tree: the view and frame classes, flags and
// clipboard formats of each change view they make, the kind of tree node of each item, and the
// data status that marks an item complete or its results present.

#include "BeamFixture.h"
#include "EgenLastKBRec.h"
#include "EnkLastKsRec.h"
#include "ForceResultRecords.h"
#include "KsClipboard.h"
#include "KsDocument.h"
#include "KsModelIds.h"
#include "KsViewInterfaces.h"
#include "LasterKBList.h"
#include "ResultRecords.h"
#include "SoylOpplKsElem.h"
#include "StatBjelkKsRec.h"
#include "StavKsElem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
// The system's clipboard format names.
const char* const oneCombination = "TOVW RaraVaver En Kombinasjon";
const char* const allCombinations = "TOVW RaraVaver Alle Kombinasjoner";
const char* const mainGeometry = "TOVW RaraVaver Hovedgeometri";
const char* const allGeometries = "TOVW RaraVaver Alle Tverrsnittsgeometrier";
const char* const oneGeometry = "TOVW RaraVaver En Tverrsnittsgeometri";
const char* const allColumns = "TOVW RaraVaver Alle Søylegeometrier";
const char* const oneColumn = "TOVW RaraVaver En Søylegeometri";
const char* const allLoadCases = "TOVW RaraVaver Alle Lasttilfeller Utv";
const char* const oneLoadCase = "TOVW RaraVaver Et Lasttilfelle Utv";
const char* const materialData = "TOVW RaraVaver Materialdata";

// Expected names of the two graphic frame classes that nearly all rows share. The split does not
// follow the item names strictly: the combination list's result item at index 1 still expects the
// input frame, and a span's segments have a frame of their own, which its row spells out.
constexpr const char* input = "CKnuteOpplKBGrafFrame";
constexpr const char* results = "CTKombKBSnittGrafFrame";

// Stands for a source in the test tables. Source() turns it into the object when the row's turn
// comes, so a row for the self-weight case adds that load case no earlier than that. A new
// enumerator needs a case in the switch there, because the pointer starts as null and is recorded
// for TearDown, which calls through it.
enum class Src {
    root, spans, nodes, geometries, columnGeometries, loadCases, combinations,
    span, geometry, columnGeometry, material, loadCase, selfWeight, combination, spanForces,
};

// A beam that passes every input check: one 6000 mm span on the default supports, a geometry,
// the material, one load case with a load on the span and one ultimate combination of it.
class ChangeViewTest : public BeamTest {
protected:
    // The order matters: the load refers to span 0 and the combination to the load case, so the
    // span and the load case have to be there first. The status tests start from this valid model
    // and then spoil one part of it, so a change that makes any input check fail here turns their
    // expected 1 into 0.
    void SetUp() override
    {
        BeamTest::SetUp();
        SetModulus(210000.0f);
        AddGeometry(1e8f, 2e7f, 5000.0f);
        AppendSpan(6000.0f);
        loadCase = AddLoadCase("Nyttelast");
        AddLoad(loadCase, CEnkLastKsRec::kindUniform, 0, 10.0f);
        combination = AddCombination(KsCalcType::ultimate, {{loadCase, CEnkKombKsRec::kindPermanent, 1.35f, 1.0f, 1.0f}});
        // With nullptr the list makes the record itself, which gives the column geometry rows a
        // first record to read.
        root->GetList(KsList::columnGeometries)->AddTail(nullptr);
    }
    // Views are removed before the base class takes its turn, while the sources can still be
    // called. A record obtained through Source() must therefore still exist when the test ends.
    void TearDown() override
    {
        for (CKsDataSource* source : touched)
            source->RemoveAllChangeViews(true);  // the tree would own and delete them
        BeamTest::TearDown();
    }

    // More than a look-up: it notes the source for the clean-up in TearDown, and asking for the
    // self-weight case can add a load case to the model. The same source may be noted several
    // times, as the tables ask for it once per row, so the removal in TearDown also runs on a
    // source whose views are already gone.
    CKsDataSource* Source(Src which)
    {
        CKsDataSource* source = nullptr;
        switch (which) {
        case Src::root: source = root; break;
        case Src::spans: source = root->GetList(KsList::spans); break;
        case Src::nodes: source = root->GetList(KsList::nodes); break;
        case Src::geometries: source = root->GetList(KsList::geometries); break;
        case Src::columnGeometries: source = root->GetList(KsList::columnGeometries); break;
        case Src::loadCases: source = root->GetList(KsList::loadCases); break;
        case Src::combinations: source = root->GetList(KsList::combinations); break;
        case Src::span: source = Span(0); break;
        case Src::geometry: source = root->GetList(KsList::geometries)->GetRecord(0); break;
        case Src::columnGeometry: source = root->GetList(KsList::columnGeometries)->GetRecord(0); break;
        case Src::material: source = root->GetMaterialRecord(); break;
        case Src::loadCase: source = loadCase; break;
        case Src::selfWeight: source = SelfWeight(); break;
        case Src::combination: source = combination; break;
        // The result list that belongs to the fixture's combination under the first span. No test
        // here starts a calculation, so the callers rely on this list being present for a
        // combination that has no results yet.
        case Src::spanForces: source = KsResultList::Find(Span(0)->GetList(KsList::spanForces), combination); break;
        }
        touched.push_back(source);
        return source;
    }
    // Adds the case on the first request and afterwards finds the same one, so repeated rows do
    // not pile up load cases. The check is an EXPECT because the ASSERT macros of GoogleTest
    // return without a value and cannot be used in a function that returns a pointer.
    CEgenLastKBRec* SelfWeight()
    {
        auto* cases = dynamic_cast<CLasterKBList*>(root->GetList(KsList::loadCases));
        if (!cases->HasSelfWeightCase()) {
            EXPECT_TRUE(cases->AddSelfWeightCase());
        }
        return cases->FindSelfWeightCase();
    }

    CLastKBRec* loadCase = nullptr;
    CKombKBRec* combination = nullptr;
    // Plain pointers without ownership, in the order of the requests and with duplicates. A test
    // that makes views on a record it did not get from Source() has to add the record here itself.
    std::vector<CKsDataSource*> touched;
};

// Turns format names into the ids a view holds. The comparison relies on a name giving the same id
// at each registration, and since vectors compare element by element, the order counts too: the
// list format comes before that of the single item.
std::vector<int> Formats(std::initializer_list<const char*> names)
{
    std::vector<int> ids;
    for (const char* name : names)
        ids.push_back(KsClipboard::RegisterFormat(name));
    return ids;
}
}

// Every change view a source makes, and the indexes at which it makes none.
TEST_F(ChangeViewTest, NewViewsNameTheirClassesFlagsAndFormats)
{
    struct Row {
        const char* name;
        Src source;
        int index;
        const char* form;  // null: no change view at this index
        unsigned formFlags;
        const char* graphic;
        unsigned graphicFlags;
        unsigned treeFlags;
        std::vector<int> formats;
    };
    // The graphic flags share the value 63, which is 0x3F, and three sources add one higher bit:
    // 0x8003F is 0x3F with 0x80000 for the spans, 0x4003F adds 0x40000 for an ordinary load case
    // and 0x2003F adds 0x20000 for the self-weight case. The geometry list answers index 3 just as
    // it does index 0, while the root, the span and node lists and the combinations make no view
    // beyond their last index.
    const Row rows[] = {
        {"root, main geometry", Src::root, 0, "CKnuteOpplKBAlfaView", 2, input, 63, 0, {}},
        {"root, load cases", Src::root, 1, "CLasterKBListView", 2, input, 63, 0, {}},
        {"root, results", Src::root, 2, "CFeltKreftKBAlfaView", 2, results, 63, 0, {}},
        {"root, results 4", Src::root, 4, "CFeltKreftKBAlfaView", 2, results, 63, 0, {}},
        {"root, beyond", Src::root, 5, nullptr, 0, nullptr, 0, 0, {}},
        {"spans, main geometry", Src::spans, 0, "CKnuteOpplKBAlfaView", 0, input, 0x8003F, 0, Formats({mainGeometry})},
        {"spans, vertical forces", Src::spans, 1, "CFeltKreftKBAlfaView", 0, results, 63, 2, {}},
        {"spans, displacements", Src::spans, 2, "CForskyFeltKBAlfaView", 0, results, 63, 2, {}},
        {"spans, horizontal forces", Src::spans, 3, "CFeltKreftHorKBAlfaView", 0, results, 63, 2, {}},
        {"spans, beyond", Src::spans, 4, nullptr, 0, nullptr, 0, 0, {}},
        {"nodes, main geometry", Src::nodes, 0, "CKnuteOpplKBAlfaView", 2, input, 63, 0, {}},
        {"nodes, support forces", Src::nodes, 1, "COpplKKreftKBAlfaView", 0, results, 63, 2, {}},
        {"nodes, support forces 2", Src::nodes, 2, "COpplKKreftKBAlfaView", 0, results, 63, 2, {}},
        {"nodes, beyond", Src::nodes, 3, nullptr, 0, nullptr, 0, 0, {}},
        {"geometries", Src::geometries, 0, "CGenGeomListView", 0, input, 63, 0, Formats({allGeometries, oneGeometry})},
        {"geometries, any index", Src::geometries, 3, "CGenGeomListView", 0, input, 63, 0,
         Formats({allGeometries, oneGeometry})},
        {"column geometries", Src::columnGeometries, 0, "CSoylGeomListView", 0, input, 63, 0,
         Formats({allColumns, oneColumn})},
        {"load cases", Src::loadCases, 0, "CLasterKBListView", 0, input, 63, 0, Formats({allLoadCases, oneLoadCase})},
        {"combinations, input", Src::combinations, 0, "CKombinasjonerKBListView", 0, input, 63, 0,
         Formats({allCombinations, oneCombination})},
        {"combinations, results", Src::combinations, 1, "CKombResultKBListView", 0, input, 63, 0, {}},
        {"combinations, beyond", Src::combinations, 2, nullptr, 0, nullptr, 0, 0, {}},
        {"span, segments", Src::span, 0, "CStavAvsVariabView", 0, "CStavAvsVariabFrame", 63, 0, {}},
        {"span, section forces", Src::span, 1, "CTKombKBSnittAlfaView", 0, results, 63, 0, {}},
        {"span, other: bare", Src::span, 2, "", 0, "", 0, 0, {}},
        {"geometry", Src::geometry, 0, "CGenGeomView", 0, input, 63, 0, Formats({oneGeometry})},
        {"column geometry", Src::columnGeometry, 0, "CSoylOpplKsView", 0, input, 63, 0, Formats({oneColumn})},
        {"material", Src::material, 0, "CGenMatKBAlfaView", 0, input, 63, 0, Formats({materialData})},
        {"load case", Src::loadCase, 0, "CLastKBAlfaView", 0, input, 0x4003F, 0, Formats({oneLoadCase})},
        {"self-weight case", Src::selfWeight, 0, "CLastKBAlfaView", 0, input, 0x2003F, 0, Formats({oneLoadCase})},
        {"combination, input", Src::combination, 0, "CKombKBAlfaView", 0, input, 63, 0, Formats({oneCombination})},
        {"combination, vertical forces", Src::combination, 1, "CFeltKreftKBAlfaView", 2, results, 63, 2, {}},
        {"combination, 2 unused", Src::combination, 2, nullptr, 0, nullptr, 0, 0, {}},
        {"combination, vertical per span", Src::combination, 3, "CFeltKreftKBAlfaView", 0, results, 63, 2, {}},
        {"combination, horizontal", Src::combination, 4, "CFeltKreftHorKBAlfaView", 0, results, 63, 2, {}},
        {"combination, displacements", Src::combination, 5, "CForskyFeltKBAlfaView", 0, results, 63, 2, {}},
        {"combination, support forces", Src::combination, 6, "COpplKKreftKBAlfaView", 0, results, 63, 2, {}},
        {"combination, beyond", Src::combination, 7, nullptr, 0, nullptr, 0, 0, {}},
        {"span forces, section forces", Src::spanForces, 1, "CTKombKBSnittAlfaView", 0, results, 63, 0, {}},
        {"span forces, other: bare", Src::spanForces, 0, "", 0, "", 0, 0, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CKsDataSource* source = Source(row.source);
        ASSERT_NE(source, nullptr);
        // The fixture lives through the whole table, so a source still carries the views of
        // earlier rows and the count cannot be compared with zero. When the root is asked for
        // index 5, the rows for 0, 1, 2 and 4 have already made theirs.
        const int before = source->GetChangeViewCount();
        // With false a missing view is made; with true the call would just look for an existing
        // one.
        CKsChangeView* view = source->GetChangeView(row.index, false);
        if (!row.form) {
            EXPECT_EQ(view, nullptr);
            EXPECT_EQ(source->GetChangeViewCount(), before) << "nothing made for an index without a view";
            // Leaves before the comparisons below, which would call through the null view and
            // build a view class from a null name.
            continue;
        }
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetDataSource(), source);
        EXPECT_EQ(view->GetIndex(), row.index);
        EXPECT_EQ(view->GetFormViewClass(), KsViewClass{row.form});
        EXPECT_EQ(view->GetFormViewFlags(), row.formFlags);
        EXPECT_EQ(view->GetGraphicViewClass(), KsViewClass{row.graphic});
        // Flags are compared as whole values, so an extra bit fails the row just as a missing one
        // does.
        EXPECT_EQ(view->GetGraphicViewFlags(), row.graphicFlags);
        EXPECT_EQ(view->GetTreeFlags(), row.treeFlags);
        EXPECT_EQ(view->GetClipboardFormats(), row.formats);
    }
}

// Only a view just made is set up: asking again finds it unchanged (no second set of formats,
// the tree's own flag changes kept), and a look-up of existing views makes none. The span's view
// is set up by its administrator, which is only told whether existing views were asked for.
TEST_F(ChangeViewTest, FoundViewsKeepTheirSettingsAndLookUpsMakeNothing)
{
    // These sources cover different set-ups: clipboard formats on four of them, a higher graphic
    // flag on the span list and both load cases, and the administrator's path for the span. Each
    // is visited once, which is why the count can be expected to be 0 at the start.
    for (Src which : {Src::combination, Src::spans, Src::loadCase, Src::selfWeight, Src::span}) {
        CKsDataSource* source = Source(which);
        SCOPED_TRACE(source->GetRuntimeClass()->className);
        // The look-up has to come first, while the source has no view; after the creating call
        // below it could no longer show that it makes nothing.
        EXPECT_EQ(source->GetChangeView(0, true), nullptr);
        EXPECT_EQ(source->GetChangeViewCount(), 0);

        CKsChangeView* view = source->GetChangeView(0, false);
        ASSERT_NE(view, nullptr);
        const std::vector<int> formats = view->GetClipboardFormats();
        const KsViewClass form = view->GetFormViewClass();
        // Leaves a mark that the set-up does not make. For the combination the flags go from 0x3F
        // to 0x13F; a second set-up that assigned its flags again would bring back 0x3F, and one
        // that registered the formats again would lengthen their list.
        view->SetGraphicViewFlags(0x100, true);
        // Read back instead of written as a constant, since the starting flags differ from source
        // to source.
        const unsigned graphicFlags = view->GetGraphicViewFlags();

        EXPECT_EQ(source->GetChangeView(0, false), view);
        EXPECT_EQ(source->GetChangeView(0, true), view);
        EXPECT_EQ(view->GetClipboardFormats(), formats);
        EXPECT_EQ(view->GetFormViewClass(), form);
        EXPECT_EQ(view->GetGraphicViewFlags(), graphicFlags);
    }
}

// The flag setters replace or OR in; the index follows the view out of its source.
TEST_F(ChangeViewTest, FlagSettersReplaceOrCombineAndIndexFollowsTheSource)
{
    // This view starts with tree and form flags of 0, so the sums below come from the setters
    // alone: 0x4 with 0x1 gives 0x5, and 0x8 with 0x1 gives 0x9.
    CKsChangeView* view = Source(Src::combinations)->GetChangeView(1, false);
    ASSERT_NE(view, nullptr);
    view->SetTreeFlags(0x4, true);
    EXPECT_EQ(view->GetTreeFlags(), 0x4u);
    view->SetTreeFlags(0x1, true);
    EXPECT_EQ(view->GetTreeFlags(), 0x5u);
    view->SetTreeFlags(0x2, false);
    EXPECT_EQ(view->GetTreeFlags(), 0x2u);
    view->SetFormViewFlags(0x8, true);
    view->SetFormViewFlags(0x1, true);
    EXPECT_EQ(view->GetFormViewFlags(), 0x9u);
    // The graphic flags start at 63, which already contains 0x10. Combining would leave 0x3F, so
    // reading 0x10 shows that the old value was replaced.
    view->SetGraphicViewFlags(0x10, false);
    EXPECT_EQ(view->GetGraphicViewFlags(), 0x10u);

    EXPECT_EQ(view->GetIndex(), 1);
    // With false the source lets go of the view without deleting it. The view can then still be
    // asked for its index, and the test has to delete it: TearDown goes through the source, which
    // no longer knows this view.
    root->GetList(KsList::combinations)->RemoveChangeView(view, false);
    EXPECT_EQ(view->GetIndex(), -1);
    delete view;
}

namespace {
// The beam editor's span node, as it registers itself: the core makes it where it names it.
class CTovFeltNode : public CTovListNode {
    KS_DECLARE_SERIAL(CTovFeltNode)
};
// Registration makes the class available under its name, which is how the span items find it.
// Without it the rows that expect this class would get the fallback node, as the combination's
// result item does.
KS_IMPLEMENT_SERIAL(CTovFeltNode, CTovListNode, 1)
}

// The node of each tree item. The span node is taken from the registered class of the beam
// editor; the combination's result node is not registered here and falls back to a list node.
TEST_F(ChangeViewTest, TreeNodesByItem)
{
    struct Row {
        const char* name;
        Src source;
        int treeKind;
        const KsRuntimeClass* node;  // null: none
    };
    // No row makes a view first: these sources choose the node from the number passed in, which
    // counts like the index of the change view. The gaps match as well, so index 2 of a
    // combination has neither a view nor a node.
    const Row rows[] = {
        {"spans, main geometry", Src::spans, 0, KS_RUNTIME_CLASS(CTovFeltNode)},
        {"spans, vertical forces", Src::spans, 1, KS_RUNTIME_CLASS(CTovFeltNode)},
        {"spans, displacements", Src::spans, 2, KS_RUNTIME_CLASS(CTovTreeNode)},
        {"geometries", Src::geometries, 0, KS_RUNTIME_CLASS(CTovListNode)},
        {"column geometries", Src::columnGeometries, 0, KS_RUNTIME_CLASS(CTovListNode)},
        {"load cases", Src::loadCases, 0, KS_RUNTIME_CLASS(CTovListNode)},
        {"combinations, input", Src::combinations, 0, KS_RUNTIME_CLASS(CTovListNode)},
        {"combinations, results", Src::combinations, 1, KS_RUNTIME_CLASS(CTovListNode)},
        {"combinations, beyond", Src::combinations, 2, nullptr},
        {"geometry", Src::geometry, 0, KS_RUNTIME_CLASS(CTovListItemNode)},
        {"column geometry", Src::columnGeometry, 0, KS_RUNTIME_CLASS(CTovListItemNode)},
        {"load case", Src::loadCase, 0, KS_RUNTIME_CLASS(CTovListItemNode)},
        {"self-weight case", Src::selfWeight, 0, KS_RUNTIME_CLASS(CTovListItemNode)},
        {"combination, input", Src::combination, 0, KS_RUNTIME_CLASS(CTovListItemNode)},
        {"combination, results: unregistered", Src::combination, 1, KS_RUNTIME_CLASS(CTovListNode)},
        {"combination, 2 unused", Src::combination, 2, nullptr},
        {"combination, per span", Src::combination, 3, KS_RUNTIME_CLASS(CTovFeltNode)},
        {"combination, horizontal", Src::combination, 4, KS_RUNTIME_CLASS(CTovTreeNode)},
        {"combination, support forces", Src::combination, 6, KS_RUNTIME_CLASS(CTovTreeNode)},
        {"combination, beyond", Src::combination, 7, nullptr},
        {"span forces, section forces", Src::spanForces, 1, KS_RUNTIME_CLASS(CTovListItemNode)},
        {"span forces, other", Src::spanForces, 0, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The caller owns the new node, so it is held in a unique_ptr and deleted at the end of
        // the row.
        std::unique_ptr<CTovTreeNode> node(Source(row.source)->CreateTreeNode(row.treeKind));
        if (!row.node) {
            EXPECT_EQ(node, nullptr);
            continue;
        }
        ASSERT_NE(node, nullptr);
        // Compares the exact class, not the kind. CTovFeltNode derives from CTovListNode, so a
        // test for the kind would accept a span node where a plain list node is expected.
        EXPECT_EQ(node->GetRuntimeClass(), row.node);
    }
}

// The span's node follows the index of the view it stands for, through its administrator.
TEST_F(ChangeViewTest, SpanNodesFollowTheirView)
{
    CKsDataSource* span = Source(Src::span);
    for (int index : {0, 1, 2}) {
        SCOPED_TRACE(index);
        // The view has to exist before the node is asked for, because the span's administrator
        // chooses the node by the view. Views of earlier passes stay on the span, so at index 2 it
        // has three and must go by the right one.
        ASSERT_NE(span->GetChangeView(index, false), nullptr);
        std::unique_ptr<CTovTreeNode> node(span->CreateTreeNode(index));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->GetRuntimeClass(),
                  index == 1 ? KS_RUNTIME_CLASS(CTovListItemNode) : KS_RUNTIME_CLASS(CTovTreeNode));
    }
}

// A registered class of the name that is no node of the kind is not taken for one.
TEST(TreeNodeTest, ClassOfTheNameMustBeANodeOfTheKind)
{
    // The second argument serves as both the required base and the fallback. CKombKBRec is a
    // record class and no tree node, so the name is passed over and a plain list node is made.
    std::unique_ptr<CTovTreeNode> node(KsNewTreeNode("CKombKBRec", KS_RUNTIME_CLASS(CTovListNode)));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetRuntimeClass(), KS_RUNTIME_CLASS(CTovListNode));
    // Here the name does belong to a tree node, but one derived from CTovListNode, while a list
    // item node is asked for. Being some kind of node is not enough, and the fallback is made
    // again.
    std::unique_ptr<CTovTreeNode> item(KsNewTreeNode("CTovFeltNode", KS_RUNTIME_CLASS(CTovListItemNode)));
    EXPECT_EQ(item->GetRuntimeClass(), KS_RUNTIME_CLASS(CTovListItemNode));
}

// A combination's items by its calculation type and the document's calculation state
// (0x2 statics results present, 0x4 displacements present).
TEST_F(ChangeViewTest, CombinationStatusByTypeAndCalculationState)
{
    struct Row {
        const char* name;
        int type;
        int state;
        int index;
        int status;
    };
    // The input item answers 1 when its entries are valid; a result item answers with its own bit
    // of the state. With state 0x6 the forces item gives 0x2, as the displacement bit is masked
    // out, and with 0x4 the item per span gives 0. Displacements also depend on the type: the same
    // 0x6 gives 0x4 for a characteristic combination and 0 for an ultimate one.
    const Row rows[] = {
        {"input, valid entries", KsCalcType::ultimate, 0, 0, 1},
        {"forces, statics present", KsCalcType::ultimate, 0x6, 1, 0x2},
        {"forces, nothing calculated", KsCalcType::ultimate, 0, 1, 0},
        {"per span, displacements only", KsCalcType::characteristic, 0x4, 3, 0},
        {"horizontal", KsCalcType::frequent, 0x2, 4, 0x2},
        {"support forces", KsCalcType::fire, 0x2, 6, 0x2},
        {"displacements, characteristic", KsCalcType::characteristic, 0x6, 5, 0x4},
        {"displacements, frequent", KsCalcType::frequent, 0x4, 5, 0x4},
        {"displacements, quasi-permanent", KsCalcType::quasiPermanent, 0x4, 5, 0x4},
        {"displacements, quasi-permanent, statics only", KsCalcType::quasiPermanent, 0x2, 5, 0},
        {"displacements, ultimate", KsCalcType::ultimate, 0x6, 5, 0},
        {"displacements, not calculated", KsCalcType::notCalculated, 0x6, 5, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Type and state change on the same combination from row to row, and the rows for index 5
        // share one view. The status therefore has to be worked out at each call; a value kept in
        // the view from an earlier row would be wrong.
        combination->SetFieldInt(row.type, CKombKsRec::fieldType);
        document.SetCalcState(row.state);
        CKsChangeView* view = Source(Src::combination)->GetChangeView(row.index, false);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(combination->GetDataStatus(view), row.status);
    }
    EXPECT_EQ(combination->GetDataStatus(nullptr), 0) << "no view";

    // Finds the view that the first row made; without that row the look-up would give null. The
    // local name hides the frame name at the top of the file.
    CKsChangeView* input = combination->GetChangeView(0, true);
    // Clears the entry's reference but keeps the entry, so the check meets an entry without a load
    // case and not an empty list.
    combination->GetEntries()->GetRecord(0)->SetFieldRecord(nullptr, CEnkKombKsRec::fieldLoadCase);
    EXPECT_EQ(combination->GetDataStatus(input), 0) << "an entry without its load case";
}

// The input items are complete while the root's check of their group passes, whatever the
// calculation state; the result items show the state's bits.
TEST_F(ChangeViewTest, InputAndResultStatusOfTheModel)
{
    document.SetCalcState(0x2);
    // Asks through the base class, as the tree would, and makes the view on first use. The second
    // table gets the same views back for the items it repeats, so their status has to follow the
    // changed model.
    auto status = [&](Src which, int index) {
        CKsDataSource* source = Source(which);
        return source->GetDataStatus(source->GetChangeView(index, false));
    };
    struct Row {
        const char* name;
        Src source;
        int index;
        int status;
    };
    // State 0x2 separates the two kinds of result: force items show 0x2 and the displacement item
    // 0. Input items show 1, although the state has no such bit.
    const Row valid[] = {
        {"root, all input", Src::root, 0, 1},
        {"root, loads and combinations", Src::root, 1, 1},
        {"root, results", Src::root, 2, 0x2},
        {"spans, input", Src::spans, 0, 1},
        {"spans, vertical forces", Src::spans, 1, 0x2},
        {"spans, displacements", Src::spans, 2, 0},
        {"spans, horizontal forces", Src::spans, 3, 0x2},
        {"nodes, input", Src::nodes, 0, 1},
        {"nodes, support forces", Src::nodes, 1, 0x2},
        {"geometries", Src::geometries, 0, 1},
        {"column geometries", Src::columnGeometries, 0, 1},
        {"load cases", Src::loadCases, 0, 1},
        {"combinations", Src::combinations, 0, 1},
        {"material", Src::material, 0, 1},
        {"load case", Src::loadCase, 0, 1},
        {"span, input", Src::span, 0, 1},
        {"span, section forces", Src::span, 1, 0x2},
        {"span forces of an ultimate combination", Src::spanForces, 1, 0x2},
    };
    for (const Row& row : valid) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(status(row.source, row.index), row.status);
    }

    // A point load beyond the span's end spoils the load case, its list and the root's items.
    AddLoad(loadCase, CEnkLastKsRec::kindPoint, 0, 5.0f, 7000.0f);
    // Both result bits are set while the loads are invalid, which shows that the result items do
    // not depend on the input checks. The root's result item passes on the whole state, 0x6,
    // whereas the spans' displacement item picks out 0x4.
    document.SetCalcState(0x6);
    const Row broken[] = {
        {"load case", Src::loadCase, 0, 0},
        {"load cases", Src::loadCases, 0, 0},
        {"root, loads and combinations", Src::root, 1, 0},
        {"root, all input", Src::root, 0, 0},
        {"root, results", Src::root, 2, 0x6},
        {"spans, input unaffected", Src::spans, 0, 1},
        {"spans, displacements", Src::spans, 2, 0x4},
    };
    for (const Row& row : broken) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(status(row.source, row.index), row.status);
    }
}

// Empty input lists are incomplete; the column geometries have nothing to check.
TEST_F(ChangeViewTest, EmptyInputListsAreIncomplete)
{
    // The lists are emptied before any source is requested. What Source() then notes are lists,
    // which outlive their records; a span requested earlier would be removed from the model while
    // TearDown still held its pointer.
    root->GetList(KsList::combinations)->RemoveAll();
    root->GetList(KsList::columnGeometries)->RemoveAll();
    EXPECT_EQ(Source(Src::combinations)->GetCalcState(), 0);
    EXPECT_EQ(Source(Src::columnGeometries)->GetCalcState(), 1);
    root->GetList(KsList::spans)->RemoveAll();
    CKsDataSource* spans = Source(Src::spans);
    EXPECT_EQ(spans->GetDataStatus(spans->GetChangeView(0, false)), 0);
}

// A span's own input item reports only that span: the second span loses its segments and so its
// geometry.
TEST_F(ChangeViewTest, SpanInputStatusIsTheSpansOwnCheck)
{
    CStavKsElem* second = AppendSpan(4000.0f);
    // Spoils the second span alone. If the item used the check of the whole span list, the first
    // span would report 0 as well.
    second->GetList(KsList::segments)->RemoveAll();
    CKsDataSource* first = Source(Src::span);
    // AppendSpan returned this span directly, so it is noted by hand to have its view removed in
    // TearDown.
    touched.push_back(second);
    EXPECT_EQ(first->GetDataStatus(first->GetChangeView(0, false)), 1);
    EXPECT_EQ(second->GetDataStatus(second->GetChangeView(0, false)), 0);
}

// Copy and cut from the tree only where the item is the input: a combination's result items and
// the combination list's result item are not copied; the list itself is never cut.
TEST_F(ChangeViewTest, CopyAndCutOnlyFromTheInputItems)
{
    CKsDataSource* list = Source(Src::combinations);
    CKsDataSource* one = Source(Src::combination);
    // Holds the sources as pointers, since both are fetched once before the table is built.
    struct Row {
        const char* name;
        CKsDataSource* source;
        int index;
        bool copy, cut;
    };
    // Copying depends on the view and cutting on the source as well: at index 0 the single
    // combination allows both, the list allows copying but no cutting. At the result indexes both
    // are refused.
    const Row rows[] = {
        {"combination, input", one, 0, true, true},
        {"combination, forces", one, 1, false, false},
        {"combination, support forces", one, 6, false, false},
        {"combinations, input", list, 0, true, false},
        {"combinations, results", list, 1, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CKsChangeView* view = row.source->GetChangeView(row.index, false);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(row.source->CanCopy(view), row.copy);
        // Pasting is expected wherever copying is, so the table has no column of its own for it.
        EXPECT_EQ(row.source->CanPaste(view), row.copy);
        EXPECT_EQ(row.source->CanCut(view), row.cut);
    }
    // Without a view there is no telling input from results, and the answer is no.
    EXPECT_FALSE(one->CanCopy(nullptr));
}
