// The plane beam calculated through the document's calculation command, against closed forms:
// simply supported, continuous, fixed, column-restrained and cantilever beams. Stored signs:
// hogging moments and upward displacements positive; kN, kNm in the combination records.

#include "LastraFixture.h"

#include "EnkLastKsRec.h"
#include "KombKsRec.h"
#include "SoylOpplKsElem.h"
#include "LastraAnalysis.h"

#include <cmath>

namespace lastra::test {
namespace {

constexpr double tolerance = 1e-4;  // relative
constexpr int ultimate = KsCalcType::ultimate;
constexpr int characteristic = KsCalcType::characteristic;
constexpr int staticsAndDisplacements = 0x2 | 0x4;

#define EXPECT_REL(actual, expected)                                                                  \
    EXPECT_NEAR((actual), (expected), std::max(1e-6, std::fabs(double(expected)) * tolerance))

using Snitt = CTKombKBSnittRec;

class BeamRunTest : public LastraTest {
protected:
    // One load case with a uniform load of q on every listed span, one combination of the type
    // with factors 1.0.
    CKombKBRec* UniformCase(std::initializer_list<int> spans, float q, int type)
    {
        loadCase = AddLoadCase("G");
        for (int span : spans)
            AddLoad(loadCase, CEnkLastKsRec::kindUniform, span, q);
        return AddCombination(type, {{loadCase, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
    }
    // The support force and moment groups of the combination at the node: R (field 11), M (1).
    float Reaction(int node, CKsRecord* c) { return NodeValue(node, KsList::supportCombination, c, 11); }
    float SupportMoment(int node, CKsRecord* c) { return NodeValue(node, KsList::supportCombination, c, 1); }
    float Moment(int span, float x, CKsRecord* c, int field = Snitt::fieldMaxMoment)
    {
        return SectionValue(span, x, KsList::sectionCombination, c, field);
    }

    CLastKBRec* loadCase = nullptr;
};

// O1: two spans 6000 + 6000 on simple supports, q 10 on both, ultimate with factors 1.0.
TEST_F(BeamRunTest, TwoEqualSpansUnderUniformLoad)
{
    MakeBeam({6000.0f, 6000.0f});
    CKombKBRec* c = UniformCase({0, 1}, 10.0f, ultimate);
    // Displacements are asked for, and no serviceability combination exists to give them.
    ASSERT_EQ(Calculate(), 0x2);
    EXPECT_EQ(ShownIds(), std::vector<int>{1855});
    // qL²/8 hogging at the middle support, from both sides.
    for (auto [span, x] : {std::pair{0, 6000.0f}, std::pair{1, 0.0f}}) {
        EXPECT_REL(Moment(span, x, c, Snitt::fieldMaxMoment), 45.0);
        EXPECT_REL(Moment(span, x, c, Snitt::fieldMinMoment), 45.0);
    }
    // Reactions 3qL/8, 5qL/4, 3qL/8; no moment at a simple support.
    EXPECT_REL(Reaction(0, c), 22.5);
    EXPECT_REL(Reaction(1, c), 75.0);
    EXPECT_REL(Reaction(2, c), 22.5);
    for (int j = 0; j < 3; ++j)
        EXPECT_NEAR(SupportMoment(j, c), 0.0, 1e-3);
    // The largest sagging moment 9qL²/128 = 25.3125 lies at 3L/8 = 2250, where the shear is zero,
    // between the sections at 2100 and 2400, which both carry −25.2.
    EXPECT_REL(Moment(0, 2100.0f, c, Snitt::fieldMinMoment), -25.2);
    for (int span : {0, 1}) {
        CFeltKreftKBRec* summary = SpanSummary(span, c);
        ASSERT_NE(summary, nullptr);
        EXPECT_REL(summary->Value(CFeltKreftKBRec::fieldSpanMoment), -9.0 * 10.0 * 36.0 / 128.0) << span;
        EXPECT_NEAR(summary->Value(CFeltKreftKBRec::fieldX), span == 0 ? 2250.0 : 3750.0, 0.5) << span;
    }
    // θ_A = qL³/(48EI).
    EXPECT_REL(NodeValue(0, KsList::nodeLoadCase, loadCase, 1), 10.0 * 6000.0 * 6000.0 * 6000.0 / (48.0 * EI));
}

// O2: one span 6000, q 10, characteristic: the statics and the displacements (bit 4).
TEST_F(BeamRunTest, SimplySupportedSpanDeflects)
{
    MakeBeam({6000.0f});
    CKombKBRec* c = UniformCase({0}, 10.0f, characteristic);
    ASSERT_EQ(Calculate(), staticsAndDisplacements);
    EXPECT_EQ(doc->GetCalcState(), staticsAndDisplacements);
    EXPECT_EQ(ShownIds(), std::vector<int>{1854});
    EXPECT_REL(Reaction(0, c), 30.0);
    EXPECT_REL(Reaction(1, c), 30.0);
    // θ = qL³/(24EI) at the start, −θ at the end.
    const double theta = 10.0 * 6000.0 * 6000.0 * 6000.0 / (24.0 * EI);
    EXPECT_REL(NodeValue(0, KsList::nodeLoadCase, loadCase, 1), theta);
    EXPECT_REL(NodeValue(1, KsList::nodeLoadCase, loadCase, 1), -theta);
    // 5qL⁴/(384EI) = 9.617 mm down.
    const double exact = 5.0 * 10.0 * std::pow(6000.0, 4) / (384.0 * EI);
    for (int field : {1, 2, 7})
        EXPECT_REL(SectionValue(0, 3000.0f, KsList::sectionDisplacement, c, field), -exact) << field;
    EXPECT_NEAR(SectionValue(0, 0.0f, KsList::sectionDisplacement, c, 1), 0.0, 1e-6);
    EXPECT_NEAR(SectionValue(0, 6000.0f, KsList::sectionDisplacement, c, 1), 0.0, 1e-6);
}

// Two spans of 6000 under 10 kN/m, characteristic: each span deflects as a beam fixed at the
// middle support and pinned at the end, w(x) = q·x·(L³ − 3L·x² + 2x³)/(48EI) from the end
// support (3.9882 mm at 2400), at every section of both spans, and its largest between them.
TEST_F(BeamRunTest, TwoEqualSpansDeflectAsTheClosedForm)
{
    MakeBeam({6000.0f, 6000.0f});
    CKombKBRec* c = UniformCase({0, 1}, 10.0f, characteristic);
    ASSERT_EQ(Calculate(), staticsAndDisplacements);
    const double L = 6000.0;
    auto w = [&](double x) { return 10.0 * x * (L * L * L - 3.0 * L * x * x + 2.0 * x * x * x) / (48.0 * EI); };
    EXPECT_NEAR(w(2400.0), 3.9882, 5e-5);
    for (float x = 300.0f; x < 6000.0f; x += 300.0f) {
        SCOPED_TRACE(x);
        for (int field : {1, 2, 7}) {
            EXPECT_REL(SectionValue(0, x, KsList::sectionDisplacement, c, field), -w(x)) << field;
            EXPECT_REL(SectionValue(1, 6000.0f - x, KsList::sectionDisplacement, c, field), -w(x)) << field;
        }
    }    // The largest, qL⁴/(184.6EI) = 4.000 mm, where w' = 0: L³ − 9L·x² + 8x³ = 0, x = L(1 + √33)/16
    // = 2529 mm, between the sections at 2400 and 2700; the span's summary and the envelope's.
    const double wMax = w(L * (1.0 + std::sqrt(33.0)) / 16.0);
    EXPECT_NEAR(wMax, 4.0001, 5e-4);
    for (int span : {0, 1}) {
        CKsRecordList* summaries = Span(span)->GetList(KsList::spanDisplacement);
        ASSERT_NE(summaries, nullptr);
        for (CKsRecord* record : {KsResultList::Find(summaries, c), summaries->GetRecord(0)}) {
            auto* summary = dynamic_cast<CForskyFeltKBRec*>(record);
            ASSERT_NE(summary, nullptr) << span;
            EXPECT_REL(summary->Value(3), -wMax) << span;
            EXPECT_REL(summary->Value(2), -wMax) << span << ", the permanent part";
        }
    }
}

// O3: fixed at 0, simply supported at 6000: qL²/8 at the fixed end, taken as by a column below.
TEST_F(BeamRunTest, ProppedCantilever)
{
    MakeBeam({6000.0f});
    SetSupport(0, CKnuteOpplKBElem::fixed);
    CKombKBRec* c = UniformCase({0}, 10.0f, ultimate);
    Settings()->SetFieldInt(0, CStaBjeBerRec::fieldDisplacements);
    ASSERT_EQ(Calculate(), 0x2);
    EXPECT_TRUE(ShownIds().empty());
    EXPECT_REL(SupportMoment(0, c), 45.0);
    EXPECT_REL(NodeValue(0, KsList::supportCombination, c, 4), 45.0);
    EXPECT_NEAR(NodeValue(0, KsList::supportCombination, c, 3), 0.0, 1e-4);
    EXPECT_NEAR(NodeValue(0, KsList::supportCombination, c, 5), 0.0, 1e-4);
    EXPECT_REL(Reaction(0, c), 37.5);
    EXPECT_REL(Reaction(1, c), 22.5);
    EXPECT_REL(Moment(0, 0.0f, c), 45.0);
    // 9qL²/128 sagging at 5L/8 from the fixed end, where the shear is zero.
    CFeltKreftKBRec* summary = SpanSummary(0, c);
    ASSERT_NE(summary, nullptr);
    EXPECT_REL(summary->Value(CFeltKreftKBRec::fieldSpanMoment), -9.0 * 10.0 * 36.0 / 128.0);
    EXPECT_NEAR(summary->Value(CFeltKreftKBRec::fieldX), 3750.0, 0.5);
    EXPECT_REL(summary->Value(CFeltKreftKBRec::fieldLeftMoment), 45.0);
    EXPECT_EQ(summary->GetMarker(), "  ");
}

// The propped cantilever of 5400 mm under q = 20 kN/m and P = 32 kN 2750 mm from the fixed end:
// the prop's reaction R = 3qL/8 + P·a²(3L − a)/(2L³) (beam tables), the largest sagging moment
// R²/(2q) = 64.605 kNm where the shear is zero, R/q from the prop, between the section just past
// the load and the next; the sections alone read at least 0.1 % less.
TEST_F(BeamRunTest, TheSpanMomentBesideAPointLoadLiesWhereTheShearIsZero)
{
    constexpr double L = 5.4, q = 20, P = 32, a = 2.75;   // m, kN/m, kN
    const double R = 3 * q * L / 8 + P * a * a * (3 * L - a) / (2 * L * L * L);
    const double peak = R * R / (2 * q), x0 = L - R / q;
    MakeBeam({5400.0f});
    SetSupport(0, CKnuteOpplKBElem::fixed);
    CKombKBRec* c = UniformCase({0}, static_cast<float>(q), ultimate);
    AddLoad(loadCase, CEnkLastKsRec::kindPoint, 0, static_cast<float>(P), static_cast<float>(1000 * a));
    Settings()->SetFieldInt(0, CStaBjeBerRec::fieldDisplacements);
    ASSERT_EQ(Calculate(), 0x2);
    CKsRecordList* sections = Span(0)->GetList(KsList::sections);
    double atSections = 0;
    for (int i = 0; i < sections->GetCount(); ++i) {
        const double e = L - sections->GetRecord(i)->GetFieldFloat(CKsTverrElem::fieldPosition) / 1000;   // from the prop
        atSections = std::max(atSections, R * e - q * e * e / 2 - (e > L - a ? P * (e - (L - a)) : 0.0));
    }
    ASSERT_LT(atSections, peak * (1 - 0.001)) << "the sections alone miss the maximum";
    CFeltKreftKBRec* summary = SpanSummary(0, c);
    ASSERT_NE(summary, nullptr);
    EXPECT_NEAR(-summary->Value(CFeltKreftKBRec::fieldSpanMoment), peak, 1e-4 * peak);
    EXPECT_NEAR(summary->Value(CFeltKreftKBRec::fieldX), 1000 * x0, 2.0);
}

// O4: a column below each end, Ls 3000 and EsIs = EI: the restraint 12/(4 − ks)·EI/Ls takes the
// end moment 24.0 (far end fixed) or 22.5 (far end pinned), all of it in the column below.
TEST_F(BeamRunTest, ColumnsBelowRestrainTheEnds)
{
    struct Row {
        float fixity;
        double endMoment, midspan;
    };
    for (const Row& row : {Row{1.0f, 24.0, -21.0}, Row{0.0f, 22.5, -22.5}}) {
        SCOPED_TRACE(row.fixity);
        Restart();
        MakeBeam({6000.0f});
        CKsRecordList* columns = root->GetList(KsList::columnGeometries);
        CKsRecord* column = CKsRecordList::GetAt(columns->AddTail(nullptr));
        column->SetFieldInt(CSoylOpplKsElem::general, CSoylOpplKsElem::fieldKind);
        column->SetFieldFloat(3000.0f, CSoylOpplKsElem::fieldLength);
        column->SetFieldFloat(secondMoment, CSoylOpplKsElem::fieldI);
        column->SetFieldFloat(modulus, CSoylOpplKsElem::fieldModulus);
        column->SetFieldFloat(row.fixity, CSoylOpplKsElem::fieldFixity);
        for (int j = 0; j < 2; ++j) {
            SetSupport(j, CKnuteOpplKBElem::columnBelow);
            Node(j)->SetFieldRecord(column, CKnuteOpplKBElem::fieldColumnBelow);
        }
        CKombKBRec* c = UniformCase({0}, 10.0f, ultimate);
        Settings()->SetFieldInt(0, CStaBjeBerRec::fieldDisplacements);
        ASSERT_EQ(Calculate(), 0x2) << ::testing::PrintToString(ShownIds());
        EXPECT_REL(Moment(0, 0.0f, c), row.endMoment);
        EXPECT_REL(Moment(0, 6000.0f, c), row.endMoment);
        EXPECT_REL(Moment(0, 3000.0f, c), row.midspan);
        // The restraint moments turn the two ends opposite ways.
        EXPECT_REL(SupportMoment(0, c), row.endMoment);
        EXPECT_REL(NodeValue(1, KsList::supportCombination, c, 6), -row.endMoment);
        for (int j = 0; j < 2; ++j) {
            EXPECT_REL(Reaction(j, c), 30.0);
            EXPECT_NEAR(NodeValue(j, KsList::supportCombination, c, 5), 0.0, 1e-4);
        }
        EXPECT_REL(NodeValue(0, KsList::supportCombination, c, 4), row.endMoment);
    }
}

// O5: O1 with a permanent G 10 (1.35 / 1.0) and an imposed Q 20 span by span (1.5 / 0): each
// span's imposed load enters each group only where it is unfavourable there.
TEST_F(BeamRunTest, SpanwiseImposedLoadTakesTheWorstSpans)
{
    MakeBeam({6000.0f, 6000.0f});
    CLastKBRec* G = AddLoadCase("G");
    CLastKBRec* Q = AddLoadCase("Q");
    for (int span = 0; span < 2; ++span) {
        AddLoad(G, CEnkLastKsRec::kindUniform, span, 10.0f);
        AddLoad(Q, CEnkLastKsRec::kindUniform, span, 20.0f);
    }
    CKombKBRec* c = AddCombination(ultimate, {{G, CEnkKombKsRec::kindPermanent, 1.35f, 1.0f, 1.0f},
                                              {Q, CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 1.0f}});
    Settings()->SetFieldInt(0, CStaBjeBerRec::fieldDisplacements);
    ASSERT_EQ(Calculate(), 0x2);
    EXPECT_REL(Moment(0, 6000.0f, c, Snitt::fieldMaxMoment), 195.75);
    EXPECT_REL(Moment(0, 6000.0f, c, Snitt::fieldMinMoment), 45.0);
    EXPECT_REL(Moment(0, 2400.0f, c, Snitt::fieldMaxMoment), 1.8);
    EXPECT_REL(Moment(0, 2400.0f, c, Snitt::fieldMinMoment), -136.62);
    EXPECT_REL(Reaction(0, c), 109.125);
    EXPECT_REL(NodeValue(0, KsList::supportCombination, c, 16), 11.25);
    EXPECT_REL(Reaction(1, c), 326.25);
    // The working load cases and combination are gone, and nothing refers to them.
    EXPECT_EQ(root->GetList(KsList::loadCopies)->GetCount(), 0);
    EXPECT_EQ(root->GetList(KsList::combinationCopies)->GetCount(), 0);
    EXPECT_EQ(Q->GetFieldRecord(CLastKsRec::fieldCombination), nullptr);
    EXPECT_EQ(SectionAt(0, 0.0f)->GetList(KsList::sectionLoadCase)->GetCount(), 2);
    EXPECT_EQ(SectionAt(0, 0.0f)->GetList(KsList::sectionCombination)->GetCount(), 1);
    EXPECT_EQ(Span(0)->GetList(KsList::endForces)->GetCount(), 2);
    EXPECT_EQ(Node(1)->GetList(KsList::supportCombination)->GetCount(), 1);
    EXPECT_EQ(Node(1)->GetList(KsList::nodeLoadCase)->GetCount(), 2);
}

// O8: fixed at 0, free at 2000, q 10, characteristic: qL, qL²/2 at the support and the tip
// deflection qL⁴/(8EI) = 1.1398 mm.
TEST_F(BeamRunTest, CantileverBesideAFixedSupport)
{
    MakeBeam({2000.0f});
    SetSupport(0, CKnuteOpplKBElem::fixed);
    SetSupport(1, CKnuteOpplKBElem::cantilever);
    CKombKBRec* c = UniformCase({0}, 10.0f, characteristic);
    ASSERT_EQ(Calculate(), staticsAndDisplacements) << ::testing::PrintToString(ShownIds());
    EXPECT_REL(Reaction(0, c), 20.0);
    EXPECT_REL(SupportMoment(0, c), 20.0);
    EXPECT_REL(Moment(0, 0.0f, c), 20.0);
    EXPECT_NEAR(Moment(0, 2000.0f, c), 0.0, 1e-4);
    const double exact = 10.0 * std::pow(2000.0, 4) / (8.0 * EI);
    EXPECT_REL(SectionValue(0, 2000.0f, KsList::sectionDisplacement, c, 2), -exact);
    EXPECT_NEAR(SectionValue(0, 0.0f, KsList::sectionDisplacement, c, 2), 0.0, 1e-6);
}

// One span 6000 on simple supports under one load of each kind: reactions by statics, and the
// moment at sections on either side of the load.
TEST_F(BeamRunTest, PointMomentAndPartialLoadsOnASimpleSpan)
{
    struct Row {
        int kind;
        float value, x1, extent, value2;
        double RA, RB;
        float x;
        double M;  // stored at x
    };
    const Row rows[] = {
        // P 30 at 2000: R = P(L − a)/L, P·a/L; M = R_A·x left of the load, less P(x − a) beyond.
        {CEnkLastKsRec::kindPoint, 30.0f, 2000.0f, 0, 0, 20.0, 10.0, 1800.0f, -36.0},
        {CEnkLastKsRec::kindPoint, 30.0f, 2000.0f, 0, 0, 20.0, 10.0, 2100.0f, -39.0},
        // M0 12 (ccw) at 3000: R_A = M0/L up, R_B down; the moment jumps by M0 at the load.
        {CEnkLastKsRec::kindMoment, 12.0f, 3000.0f, 0, 0, 2.0, -2.0, 2700.0f, -5.4},
        {CEnkLastKsRec::kindMoment, 12.0f, 3000.0f, 0, 0, 2.0, -2.0, 3300.0f, 5.4},
        // 0 to 10 kN/m on 1500..4500: W 15 at 3500.
        {CEnkLastKsRec::kindTrapezoid, 0.0f, 1500.0f, 3000.0f, 10.0f, 6.25, 8.75, 3000.0f, -16.875},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.kind << " at " << row.x);
        Restart();
        MakeBeam({6000.0f});
        loadCase = AddLoadCase("P");
        CKsRecord* load = AddLoad(loadCase, row.kind, 0, row.value, row.x1);
        load->SetFieldFloat(row.extent, CEnkLastKsRec::fieldExtent);
        load->SetFieldFloat(row.value2, CEnkLastKsRec::fieldValue2);
        CKombKBRec* c = AddCombination(ultimate, {{loadCase, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
        Settings()->SetFieldInt(0, CStaBjeBerRec::fieldDisplacements);
        ASSERT_EQ(Calculate(), 0x2) << ::testing::PrintToString(ShownIds());
        EXPECT_REL(NodeValue(0, KsList::supportCombination, c, 11), row.RA);
        EXPECT_REL(NodeValue(1, KsList::supportCombination, c, 11), row.RB);
        EXPECT_REL(Moment(0, row.x, c), row.M);
    }
}

// A left cantilever of 2000 beside a simply supported span of 6000 loaded alone: the cantilever
// turns rigidly with the span's start slope qL³/(24EI), so its tip rises by 2000·θ; the span's own
// deflections do not change.
TEST_F(BeamRunTest, UnloadedCantileverFollowsTheSpanSlope)
{
    MakeBeam({2000.0f, 6000.0f});
    Node(0)->SetFieldInt(CKnuteOpplKBElem::cantilever, CKnuteOpplKBElem::fieldSupportType);
    CKombKBRec* c = UniformCase({1}, 10.0f, characteristic);
    ASSERT_EQ(Calculate(), staticsAndDisplacements) << ::testing::PrintToString(ShownIds());
    const double theta = 10.0 * std::pow(6000.0, 3) / (24.0 * EI);
    EXPECT_REL(NodeValue(1, KsList::nodeLoadCase, loadCase, 1), theta);
    for (int field : {1, 2, 7}) {
        EXPECT_REL(SectionValue(0, 0.0f, KsList::sectionDisplacement, c, field), 2000.0 * theta) << field;
        EXPECT_REL(SectionValue(0, 1000.0f, KsList::sectionDisplacement, c, field), 1000.0 * theta) << field;
        EXPECT_NEAR(SectionValue(0, 2000.0f, KsList::sectionDisplacement, c, field), 0.0, 1e-6) << field;
        EXPECT_REL(SectionValue(1, 3000.0f, KsList::sectionDisplacement, c, field),
                   -5.0 * 10.0 * std::pow(6000.0, 4) / (384.0 * EI))
            << field;
    }
    // The unloaded cantilever carries no moment.
    EXPECT_NEAR(Moment(0, 1000.0f, c), 0.0, 1e-4);
    EXPECT_REL(Reaction(1, c), 30.0);
}

// Point loads at a span's ends: the sections beside them stay inside the span.
TEST_F(BeamRunTest, SectionsBesideLoadsAtTheEndsStayInTheSpan)
{
    MakeBeam({6000.0f});
    loadCase = AddLoadCase("P");
    AddLoad(loadCase, CEnkLastKsRec::kindPoint, 0, 30.0f, 0.0f);
    AddLoad(loadCase, CEnkLastKsRec::kindPoint, 0, 30.0f, 6000.0f);
    AddLoad(loadCase, CEnkLastKsRec::kindPoint, 0, 30.0f, 3000.0f);
    CKombKBRec* c = AddCombination(ultimate, {{loadCase, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
    Settings()->SetFieldInt(0, CStaBjeBerRec::fieldDisplacements);
    ASSERT_EQ(Calculate(), 0x2);
    CKsRecordList* sections = Span(0)->GetList(KsList::sections);
    float previous = -1.0f;
    for (int i = 0; i < sections->GetCount(); ++i) {
        const float x = dynamic_cast<CKsTverrElem*>(sections->GetRecord(i))->GetPosition();
        EXPECT_GE(x, 0.0f);
        EXPECT_LE(x, 6000.0f);
        EXPECT_GT(x, previous);
        previous = x;
    }
    // 21 sections, and the two beside the midspan load.
    EXPECT_EQ(sections->GetCount(), 23);
    // The loads on the supports go straight into them: 45 each, 15 from the midspan load.
    EXPECT_REL(Reaction(0, c), 45.0);
    EXPECT_REL(Reaction(1, c), 45.0);
    EXPECT_REL(Moment(0, 3000.3f, c, Snitt::fieldMinMoment), -(15.0 * 3.0003 - 30.0 * 0.0003));
}

TEST(CombinationTypeText, FireAndServiceabilityReadAsThisProgramsTexts)
{
    Install();
    EXPECT_EQ(CKombKBRec::GetTypeText(KsCalcType::fire), "Brann");
    EXPECT_EQ(CKombKBRec::GetTypeText(KsCalcType::characteristic), "Bruks");
    EXPECT_EQ(CKombKBRec::GetTypeText(KsCalcType::notCalculated), "Beregnes ikke");
    Uninstall();
    EXPECT_EQ(CKombKBRec::GetTypeText(KsCalcType::characteristic), "Karakteristisk (Bruksgrense)");
}

}  // namespace
// The support-code word of a span (start code + 256 × end code): both ends free 0, only the end
// supported 256 × its code, two simple supports 257; a section's displacement record gives its
// span's. The span's stiffness is the first stiffness record's K = (EI/L)·[[4, 2], [2, 4]].
TEST_F(BeamRunTest, SupportCodeWordsAndTheSpanStiffness)
{
    MakeBeam({2000.0f, 6000.0f, 2000.0f, 1000.0f});
    const int supports[] = {CKnuteOpplKBElem::cantilever, CKnuteOpplKBElem::pinned, CKnuteOpplKBElem::pinned,
                            CKnuteOpplKBElem::cantilever, CKnuteOpplKBElem::cantilever};
    for (int j = 0; j < 5; ++j)
        SetSupport(j, supports[j]);
    // A free node between two spans, stored directly (the typed change is refused there).
    Node(3)->SetFieldInt(CKnuteOpplKBElem::cantilever, CKnuteOpplKBElem::fieldSupportType);
    const int words[] = {256, 257, 1, 0};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(SupportCodeWord(Span(i)), words[i]) << i;
    EXPECT_EQ(SupportCodeWord(nullptr), 0);

    Restart();
    MakeBeam({6000.0f, 6000.0f});
    CKombKBRec* c = UniformCase({0, 1}, 10.0f, characteristic);
    ASSERT_EQ(Calculate(), staticsAndDisplacements);
    auto* record = dynamic_cast<CTverrForskyKBRec*>(
        KsResultList::Find(SectionAt(1, 3000.0f)->GetList(KsList::sectionDisplacement), c));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetSupportCodeWord(), 257);
    const CKsMatrise* K = StiffnessOf(Span(0));
    ASSERT_NE(K, nullptr);
    EXPECT_REL(K->At(0, 0), 4.0 * EI / 6000.0);
    EXPECT_REL(K->At(0, 1), 2.0 * EI / 6000.0);
    EXPECT_REL(K->At(1, 1), 4.0 * EI / 6000.0);
}

}  // namespace lastra::test
