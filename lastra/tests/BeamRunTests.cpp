// The plane beam calculated through the document's calculation command, against closed forms:
// simply supported, continuous, fixed, column-restrained and cantilever beams. Stored signs:
// hogging moments and upward displacements positive; kN, kNm in the combination records.

#include "LastraFixture.h"

#include "EnkLastKsRec.h"
#include "KombKsRec.h"
#include "SoylOpplKsElem.h"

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
    // The largest sagging moment 9qL²/128 = 25.3 lies at 3L/8 = 2250, between the sections at
    // 2100 and 2400, which both carry −25.2.
    CFeltKreftKBRec* summary = SpanSummary(0, c);
    ASSERT_NE(summary, nullptr);
    EXPECT_REL(summary->Value(CFeltKreftKBRec::fieldSpanMoment), -25.2);
    const float x = summary->Value(CFeltKreftKBRec::fieldX);
    EXPECT_TRUE(x == 2100.0f || x == 2400.0f) << x;
    // θ_A = qL³/(48EI).
    EXPECT_REL(NodeValue(0, KsList::nodeLoadCase, loadCase, 1), 10.0 * 6000.0 * 6000.0 * 6000.0 / (48.0 * EI));
}

}  // namespace
}  // namespace lastra::test
