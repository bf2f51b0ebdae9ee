// The plain rules of the member design against values worked by hand: EN 1993-1-2 Table 4.2 for
// the equivalent uniform moment factor, the governing rule of the envelopes, the turn of the
// forces with the profile and the placing of sections at a change of geometry.

#include "DesignRules.h"
#include "EuroStavKontroll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {
using namespace KsDesignRules;
constexpr float na = std::numeric_limits<float>::max();

// A simple span of 6000 mm at 21 equally spaced sections, moment M(x).
MomentDiagram SimpleSpan(const std::function<double(double)>& moment, int count = 21)
{
    const double length = 6000;
    std::vector<double> x, m;
    for (int i = 0; i < count; ++i) {
        x.push_back(length * i / (count - 1));
        m.push_back(moment(x.back()));
    }
    return AnalyseMoments(x.data(), m.data(), x.size(), length);
}
}  // namespace

TEST(DesignRuleTest, EquivalentMomentFactorOfTheSimpleSpanFollowsTable4_2)
{
    // Uniform load, M = q x (L − x)/2 with q L²/8 = 180 kNm: A = Σ(M/Mmax)/21 = 13.3/21 = 0.633.
    const MomentDiagram uniform = SimpleSpan([](double x) { return 4 * 180.0 * x / 6000 * (1 - x / 6000); });
    EXPECT_NEAR(std::fabs(uniform.sumDeviation / 21) / uniform.largestDeviation, 0.6333, 5e-4);
    EXPECT_NEAR(EquivalentMomentFactor(uniform), 1.30, 0.005);
    // Central point load: A = 10/21 = 0.476 at the sections, β_M,Q = 1.4 of Table 4.2 (it read
    // 1.8 − 0.8 A = 1.419, above it); an off-centre one likewise.
    const MomentDiagram point = SimpleSpan([](double x) { return 100.0 * (1 - std::fabs(x - 3000) / 3000); });
    EXPECT_NEAR(EquivalentMomentFactor(point), 1.4, 1e-6);
    const MomentDiagram offCentre =
        SimpleSpan([](double x) { return x < 1500 ? 100.0 * x / 1500 : 100.0 * (6000 - x) / 4500; });
    EXPECT_NEAR(EquivalentMomentFactor(offCentre), 1.4, 1e-6);
    // End moments only: 1.8 − 0.7 ψ.
    struct Ends {
        double m1, m2, beta;
    };
    for (const Ends& e : {Ends{50, 50, 1.10}, Ends{50, 0, 1.80}, Ends{50, -50, 2.50}, Ends{25, 50, 1.45}}) {
        const MomentDiagram d = SimpleSpan([&](double x) { return e.m1 + (e.m2 - e.m1) * x / 6000; });
        EXPECT_NEAR(EquivalentMomentFactor(d), e.beta, 1e-9) << e.m1 << " " << e.m2;
    }
}

TEST(DesignRuleTest, MomentDataOfTheEngineDivideByTheIntervals)
{
    // The shape coefficient takes |Σd/(n − 1)|: 13.3/20 = 0.665 for the uniform load, where β_M
    // took 13.3/21.
    const MomentDiagram uniform = SimpleSpan([](double x) { return 4 * 180.0 * x / 6000 * (1 - x / 6000); });
    EXPECT_NEAR(ShapeCoefficient(uniform), 0.125 - 0.12 * std::pow(1 - 0.665, 1.6), 1e-6);
    EXPECT_DOUBLE_EQ(SpanMoment(uniform), 180.0);
    // A straight diagram has no deviation: k from ratio 0; the span moment is the mean of the ends.
    const MomentDiagram straight = SimpleSpan([](double x) { return -180 + 180 * x / 6000; });
    EXPECT_NEAR(ShapeCoefficient(straight), 0.125 - 0.12, 1e-12);
    EXPECT_DOUBLE_EQ(SpanMoment(straight), -90.0);
    // A hogging diagram below both ends gives its smallest moment.
    const MomentDiagram hogging = SimpleSpan([](double x) { return -4 * 80.0 * x / 6000 * (1 - x / 6000); });
    EXPECT_DOUBLE_EQ(SpanMoment(hogging), -80.0);
    // Diagrams of one sign take their own extremes, not 0: a straight one its mean, one that rises
    // inside the span from hogging ends its highest moment (still hogging).
    EXPECT_DOUBLE_EQ(SpanMoment(SimpleSpan([](double x) { return 100 - 50 * x / 6000; })), 75.0);
    EXPECT_DOUBLE_EQ(SpanMoment(SimpleSpan([](double x) { return -100 + 4 * 60.0 * x / 6000 * (1 - x / 6000); })), -40.0);
    // One section: the sum itself.
    const double x = 0, m = 5;
    EXPECT_DOUBLE_EQ(ShapeCoefficient(AnalyseMoments(&x, &m, 1, 6000)), 0.125 - 0.12);
}

// Without an extreme inside the span Table B.3 reads M_s at mid-span: a curved diagram of one sign
// is not taken as straight. Parabolas, each rising or falling all along; C_m by hand: α_s = M_s/M_h,
// C_m = 0.2 + 0.8α_s. One that bows towards 0 would take less than the straight line through its
// ends (0.63 against 0.6 + 0.4ψ = 0.71): there the line's factor stands, read from the mean.
TEST(DesignRuleTest, ACurvedDiagramWithoutAnInnerExtremeTakesItsMidSpanMoment)
{
    struct Case {
        double m1, m2, mid;
        bool atMid;
        double cm;
    };
    for (const Case& c : {Case{100, 10, 75, true, 0.2 + 0.8 * 0.75},            // not 0.6 + 0.4·0.1
                          Case{-42, -12, -22.5, false, 0.6 + 0.4 * 12 / 42}}) {  // not 0.2 + 0.8·22.5/42
        const double sag = c.mid - (c.m1 + c.m2) / 2;
        auto moment = [&](double x) { return c.m1 + (c.m2 - c.m1) * x / 6000 + 4 * sag * x / 6000 * (1 - x / 6000); };
        for (int count : {21, 4}) {  // a section at mid-span, and none: between 2000 and 4000 mm
            const MomentDiagram d = SimpleSpan(moment, count);
            EXPECT_NEAR(d.midMoment, count == 21 ? c.mid : (moment(2000) + moment(4000)) / 2, 1e-9) << c.m1 << " " << count;
        }
        const MomentDiagram d = SimpleSpan(moment);
        EXPECT_NEAR(SpanMoment(d), c.atMid ? c.mid : (c.m1 + c.m2) / 2, 1e-5) << c.m1;
        EXPECT_NEAR(CEuroStavKontroll::GetCm(c.m1, SpanMoment(d), c.m2, c.m2 / c.m1, ShapeCoefficient(d)), c.cm, 1e-6)
            << c.m1;
    }
}

// A concentrated moment near mid-span makes the diagram jump there, as none of Table B.3's
// diagrams does. The jump is (nearly) antisymmetric about mid-span and adds (next to) nothing to
// the half-sine the member buckles in: the diagram stands for the straight one through its ends,
// C_m = 0.6 + 0.4ψ = 0.6 for M_h = 100 kNm and ψ = 0 (50 mm from mid-span its half-sine part is
// about 1% off the straight one's). Read on the jump's low side, M_s would be 30 and C_m 0.44.
TEST(DesignRuleTest, AJumpNearMidSpanIsNotReadOnItsLowSide)
{
    struct Case {
        double at, couple;
    };
    for (const Case& c : {Case{2950, 40}, Case{2950, -40}, Case{3050, 40}, Case{3050, -40}}) {
        // Sections every 300 mm and the pair the program places 0.3 mm either side of the load.
        std::vector<double> x = {c.at - 0.3, c.at + 0.3}, m;
        for (int i = 0; i <= 20; ++i)
            x.push_back(300.0 * i);
        std::sort(x.begin(), x.end());
        // 100 kNm at the start, 0 at the end, and the couple on a simple span: −C·x/L before it,
        // C·(1 − x/L) after.
        for (double at : x)
            m.push_back(100 * (1 - at / 6000) + (at < c.at ? -c.couple * at / 6000 : c.couple * (1 - at / 6000)));
        const MomentDiagram d = AnalyseMoments(x.data(), m.data(), x.size(), 6000);
        EXPECT_GE(CEuroStavKontroll::GetCm(d.m1, SpanMoment(d), d.m2, 0.0, ShapeCoefficient(d)), 0.6 - 0.01)
            << "couple " << c.couple << " at " << c.at;
    }
}

TEST(DesignRuleTest, GoverningRule)
{
    struct Case {
        float candidate, current;
        bool governs;
    };
    for (const Case& c : {Case{0.5f, 0.0f, true},      // nothing yet
                          Case{na, 0.0f, true},        // not applicable replaces "not set"
                          Case{0.0f, 0.0f, true},
                          Case{0.9f, 0.8f, true},
                          Case{0.8f, 0.8f, false},     // a tie keeps the earlier pattern
                          Case{0.7f, 0.8f, false},
                          Case{na, 0.8f, false},       // not applicable never replaces a value
                          Case{0.1f, na, true},        // any value replaces not applicable
                          Case{na, na, false}})
        EXPECT_EQ(Governs(c.candidate, c.current), c.governs) << c.candidate << " over " << c.current;
}

TEST(DesignRuleTest, ForcesTurnWithTheRotationOfTheProfile)
{
    const float ma = 1, mb = 2, va = 3, vb = 4;
    struct Case {
        int r;
        DesignForces expected;
    };
    for (const Case& c : {Case{0, {mb, -ma, va, vb}}, Case{1, {-ma, -mb, vb, -va}}, Case{2, {-mb, ma, -va, -vb}},
                          Case{3, {ma, mb, -vb, va}}, Case{5, {mb, -ma, va, vb}}}) {
        const DesignForces d = MapByRotation(c.r, ma, mb, va, vb);
        EXPECT_EQ(d.mz, c.expected.mz) << c.r;
        EXPECT_EQ(d.my, c.expected.my) << c.r;
        EXPECT_EQ(d.vz, c.expected.vz) << c.r;
        EXPECT_EQ(d.vy, c.expected.vy) << c.r;
    }
}

TEST(DesignRuleTest, SectionsAtAChangeOfGeometry)
{
    // L = 6000: t = 30 mm. The change at b = 3000.
    struct Case {
        double e, f;
        BoundaryPlan plan;
    };
    for (const Case& c : {Case{2999.8, 3000.2, BoundaryPlan::keep},            // both within 0.25 mm
                          Case{2700, 3300, BoundaryPlan::addBoth},             // both beyond t
                          Case{2700, 3020, BoundaryPlan::moveAfterAddBefore},  // the one after within t
                          Case{2980, 3300, BoundaryPlan::moveBeforeAddAfter},  // the one before within t
                          Case{-1000, 3300, BoundaryPlan::addBoth}})           // none before
        EXPECT_EQ(PlanBoundary(3000, c.e, c.f, 6000), c.plan) << c.e << " " << c.f;
}
