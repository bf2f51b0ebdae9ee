// The run's refusals: each fault of the input shows its message and nothing is calculated; the
// inversion's failures; the warning on a run without an ultimate combination.

#include "LastraFixture.h"

#include "Administrators.h"
#include "LastraAnalysis.h"

#include "EnkLastKsRec.h"
#include "KombKsRec.h"
#include "KsMatrise.h"

#include <cmath>
#include <functional>

namespace lastra::test {
namespace {

class ValidationTest : public LastraTest {
public:
    // Two spans 6000 + 6000 with a load case and an ultimate combination: valid.
    void MakeValidBeam()
    {
        MakeBeam({6000.0f, 6000.0f});
        loadCase = AddLoadCase("G");
        load = AddLoad(loadCase, CEnkLastKsRec::kindPoint, 0, 10.0f, 2000.0f);
        combination = AddCombination(KsCalcType::ultimate, {{loadCase, CEnkKombKsRec::kindPermanent, 1.35f, 1.0f, 1.0f}});
        Settings()->SetFieldInt(0, CStaBjeBerRec::fieldDisplacements);
    }
    CLastKBRec* loadCase = nullptr;
    CKsRecord* load = nullptr;
    CKombKBRec* combination = nullptr;
};

TEST_F(ValidationTest, EachFaultShowsItsMessageAndNothingIsCalculated)
{
    struct Row {
        const char* what;
        std::function<void(ValidationTest&)> spoil;
        std::vector<int> messages;
    };
    const Row rows[] = {
        {"valid", [](ValidationTest&) {}, {}},
        // A span refers to the first material whatever it stored: only without one has it none.
        {"no material", [](ValidationTest& t) { t.root->GetList(KsList::materials)->RemoveAll(); }, {1800, 1806}},
        {"span without end node",
         [](ValidationTest& t) { t.Span(1)->SetFieldRecord(nullptr, CStavKsElem::fieldEndNode); }, {1805}},
        // The node check ends at the first fault, and the support count takes only the nodes
        // before it.
        {"node without a span to its right",
         [](ValidationTest& t) { t.Node(1)->SetFieldRecord(nullptr, CKnuteOpplKBElem::fieldRightSpan); }, {1808, 1814}},
        {"column support without its column",
         [](ValidationTest& t) { t.SetSupport(2, CKnuteOpplKBElem::columnBelow); }, {1809}},
        {"inner node fixed",
         [](ValidationTest& t) { t.Node(1)->SetFieldInt(CKnuteOpplKBElem::fixed, CKnuteOpplKBElem::fieldSupportType); },
         {5171, 1814}},
        // Only the middle support: the ends free.
        {"one support",
         [](ValidationTest& t) {
             for (int j : {0, 2})
                 t.Node(j)->SetFieldInt(CKnuteOpplKBElem::cantilever, CKnuteOpplKBElem::fieldSupportType);
         },
         {1814}},
        // A free end as wide as its neighbour, 10 m each 6 m apart: the count stops at the
        // overlap, with one support.
        {"overlap",
         [](ValidationTest& t) {
             t.Node(0)->SetFieldInt(CKnuteOpplKBElem::cantilever, CKnuteOpplKBElem::fieldSupportType);
             for (int j : {0, 1})
                 t.Node(j)->SetFieldFloat(10000.0f, CKnuteOpplKBElem::fieldWidth);
         },
         {1815, 1814}},
        {"span of no length",
         [](ValidationTest& t) { t.Span(1)->SetFieldFloat(0.0f, CStavKsElem::fieldLength); }, {1818}},
        {"load before its span", [](ValidationTest& t) { t.load->SetFieldFloat(-100.0f, CEnkLastKsRec::fieldX1); },
         {1811}},
        {"load of no number", [](ValidationTest& t) { t.load->SetFieldFloat(NAN, CEnkLastKsRec::fieldValue); }, {1853}},
        {"load out of limits", [](ValidationTest& t) { t.load->SetFieldFloat(1e6f, CEnkLastKsRec::fieldValue); },
         {1853}},
        {"contradicting factors",
         [](ValidationTest& t) {
             t.combination->GetEntries()->GetRecord(0)->SetFieldFloat(1.5f, CEnkKombKsRec::fieldGammaMin);
         },
         {1813}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Restart();
        MakeValidBeam();
        row.spoil(*this);
        sink.messages.clear();
        const int state = Calculate();
        EXPECT_EQ(ShownIds(), row.messages);
        EXPECT_EQ(state, row.messages.empty() ? 0x2 : 0);
        EXPECT_EQ(doc->GetCalcState(), state);
    }
}

// The selectors the data-group tree asks with check one group silently: 14 spans and nodes (17
// one span: the same, a node's fault ends the support count), 20 the geometries (23 one), 32 the
// load cases (35 the one at the index), 38 the combinations (41 one).
TEST_F(ValidationTest, SelectorsCheckTheirGroupOnly)
{
    const std::pair<int, int> part[] = {{0, 0},   {2, 2},   {11, 11}, {14, 14}, {17, 14}, {20, 17}, {23, 20},
                                        {26, -1}, {32, 29}, {35, 32}, {38, 35}, {41, 38}};
    for (const auto& [asked, own] : part)
        EXPECT_EQ(PartSelector(asked), own) << asked;

    MakeValidBeam();
    CLastKBRec* second = AddLoadCase("Q");
    AddLoad(second, CEnkLastKsRec::kindPoint, 0, 10.0f, 7000.0f);  // beyond its span
    Node(1)->SetFieldRecord(nullptr, CKnuteOpplKBElem::fieldRightSpan);
    sink.messages.clear();
    EXPECT_FALSE(root->Validate(14, 0));
    EXPECT_FALSE(root->Validate(17, 0));
    EXPECT_TRUE(root->Validate(11, 0));
    EXPECT_TRUE(root->Validate(20, 0));
    EXPECT_TRUE(root->Validate(23, 0));
    EXPECT_TRUE(root->Validate(26, 0));
    EXPECT_FALSE(root->Validate(32, 0));
    EXPECT_TRUE(root->Validate(35, 0));
    EXPECT_FALSE(root->Validate(35, 1));
    EXPECT_TRUE(root->Validate(38, 0));
    EXPECT_TRUE(root->Validate(41, 0));
    // The load cases' list, as the tree asks for its mark, is faulty; the combinations' is not.
    EXPECT_EQ(KsBeamViews::InputStatus(root->GetList(KsList::loadCases), 32), 0);
    EXPECT_EQ(KsBeamViews::InputStatus(root->GetList(KsList::combinations), 38), 1);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_FALSE(root->Validate(0, 0));
    EXPECT_EQ(ShownIds(), (std::vector<int>{1808, 1814, 1811}));
}

// A fixed end counts as two supports: fixed and free passes.
TEST_F(ValidationTest, FixedAndFreePasses)
{
    MakeValidBeam();
    SetSupport(0, CKnuteOpplKBElem::fixed);
    Node(1)->SetFieldInt(CKnuteOpplKBElem::cantilever, CKnuteOpplKBElem::fieldSupportType);
    Node(2)->SetFieldInt(CKnuteOpplKBElem::cantilever, CKnuteOpplKBElem::fieldSupportType);
    // The middle node is not an end: only the beam's ends may be free.
    EXPECT_EQ(Calculate(), 0);
    EXPECT_EQ(ShownIds(), std::vector<int>{5171});
    Restart();
    MakeBeam({3000.0f});
    SetSupport(0, CKnuteOpplKBElem::fixed);
    SetSupport(1, CKnuteOpplKBElem::cantilever);
    CLastKBRec* g = AddLoadCase("G");
    AddLoad(g, CEnkLastKsRec::kindUniform, 0, 5.0f);
    AddCombination(KsCalcType::ultimate, {{g, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
    Settings()->SetFieldInt(0, CStaBjeBerRec::fieldDisplacements);
    sink.messages.clear();
    EXPECT_EQ(Calculate(), 0x2);
    EXPECT_TRUE(ShownIds().empty());
}

// The inversion's codes: a zero pivot shows 1860, every other failure 1861.
TEST_F(ValidationTest, InversionFailuresShowTheirMessages)
{
    for (auto [code, message] : {std::pair{int(CKsMatrise::zeroPivot), 1860}, {int(CKsMatrise::nearlySingular), 1861},
                                 {int(CKsMatrise::badShape), 1861}}) {
        sink.messages.clear();
        root->ShowAnalysisError(code);
        EXPECT_EQ(ShownIds(), std::vector<int>{message}) << code;
    }
}

// A fire combination is an ultimate one: no warning that only serviceability results exist.
TEST_F(ValidationTest, FireCombinationNeedsNoUltimateWarning)
{
    MakeValidBeam();
    combination->SetFieldInt(KsCalcType::fire, CKombKsRec::fieldType);
    EXPECT_EQ(Calculate(), 0x2);
    EXPECT_TRUE(ShownIds().empty());
    combination->SetFieldInt(KsCalcType::characteristic, CKombKsRec::fieldType);
    sink.messages.clear();
    EXPECT_EQ(Calculate(), 0x2);
    EXPECT_EQ(ShownIds(), std::vector<int>{1854});
}

// Displacements asked for with the statics switched off and no valid statics: 1858, state 0.
TEST_F(ValidationTest, DisplacementsNeedCurrentStatics)
{
    MakeValidBeam();
    combination->SetFieldInt(KsCalcType::characteristic, CKombKsRec::fieldType);
    Settings()->SetFieldInt(0, CStaBjeBerRec::fieldStatics);
    Settings()->SetFieldInt(1, CStaBjeBerRec::fieldDisplacements);
    EXPECT_EQ(Calculate(), 0);
    EXPECT_EQ(ShownIds(), std::vector<int>{1858});
}

}  // namespace
}  // namespace lastra::test
