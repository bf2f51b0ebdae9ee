// Bounds of the critical factor over a family of diagrams against the factor solved diagram by
// diagram. The family is a span's of a continuous beam, straight between 21 sections (kinks at
// ξ = k/20): a diagram solved, plus any multiples within a reach of its left and right end moments'
// lines and of its load's parabola. Members without and with unequal flanges (z_j 0.2 where the
// larger flange is compressed, −0.25 where the smaller one is, and upside down), forked and with
// end springs (k 0.7).

#include "CriticalMomentOfDiagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

namespace {
constexpr double pi = 3.14159265358979323846;
constexpr int sections = 20;

std::vector<double> Points()
{
    std::vector<double> at;
    for (int k = 0; k <= sections; ++k)
        at.push_back(static_cast<double>(k) / sections);
    return at;
}

// The span's values at the sections: its load's parabola of middle ordinate `load` and its end
// moments.
std::vector<double> Span(double load, double left, double right)
{
    std::vector<double> values;
    for (double xi : Points())
        values.push_back(4 * load * xi * (1 - xi) + left * (1 - xi) + right * xi);
    return values;
}

// The factor of the diagram straight between the sections, solved on its own.
double Solved(const KsCriticalMoment::Member& member, const std::vector<double>& values)
{
    const std::vector<double> at = Points();
    auto segment = [](double xi) { return std::clamp(static_cast<int>(xi * sections), 0, sections - 1); };
    auto m = [values, segment](double xi) {
        const int k = segment(xi);
        const double t = xi * sections - k;
        return values[static_cast<std::size_t>(k)] * (1 - t) + values[static_cast<std::size_t>(k) + 1] * t;
    };
    auto slope = [values, segment](double xi) {
        const int k = segment(xi);
        return (values[static_cast<std::size_t>(k) + 1] - values[static_cast<std::size_t>(k)]) * sections;
    };
    return KsCriticalMoment::CriticalFactor(member, m, slope, std::vector<double>(at.begin() + 1, at.end() - 1));
}

struct Case {
    const char* name;
    double zjPositive, zjNegative, k;
};
}  // namespace

// Every diagram of the family within the reach, its corners and points drawn inside, has its
// factor at or above the least bound and at or below the most; as the reach shrinks the bounds
// close on the factor of the diagram solved.
TEST(CriticalMomentBounds, EveryDiagramWithinReachHasItsFactorBetweenTheBounds)
{
    const Case cases[] = {{"doubly symmetric", 0, 0, 1},
                          {"larger flange compressed in the span", 0.2, -0.25, 1},
                          {"smaller flange compressed in the span", -0.25, 0.2, 1},
                          {"unequal flanges, end springs", 0.2, -0.25, 0.7}};
    const std::vector<std::vector<double>> directions = {Span(0, 1, 0), Span(0, 0, 1), Span(1, 0, 0)};
    const std::vector<double> anchor = Span(1, -0.6, -0.3);
    std::mt19937 random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KsCriticalMoment::Member member;
        member.eiz = member.git = member.length = 1;
        member.eiw = std::pow(0.667 / pi, 2);
        member.zjPositive = c.zjPositive;
        member.zjNegative = c.zjNegative;
        member.k = c.k;
        const KsCriticalMoment::FactorBounds bounds(member, Points(), directions);
        ASSERT_TRUE(bounds.Valid());
        const KsCriticalMoment::FactorBounds::Parts parts = bounds.Solve(anchor);
        const double own = Solved(member, anchor);
        ASSERT_GT(own, 0);
        EXPECT_NEAR(KsCriticalMoment::FactorBounds::Factor(parts), own, 1e-8 * own);
        for (double reach : {1e-5, 0.02, 0.3}) {
            const std::vector<double> reaches(directions.size(), reach);
            const double least = bounds.Least(parts, reaches), most = bounds.Most(parts, reaches);
            if (reach < 1e-3) {
                EXPECT_GT(least, (1 - 1e-3) * own);
                EXPECT_LT(most, (1 + 1e-3) * own);
            }
            std::uniform_real_distribution<double> within(-reach, reach);
            for (int sample = 0; sample < 16; ++sample) {
                std::vector<double> values = anchor;
                for (std::size_t d = 0; d < directions.size(); ++d) {
                    // The first eight the corners of the reach.
                    const double t = sample < 8 ? ((sample >> d) & 1 ? reach : -reach) : within(random);
                    for (std::size_t i = 0; i < values.size(); ++i)
                        values[i] += t * directions[d][i];
                }
                const double factor = Solved(member, values);
                SCOPED_TRACE(testing::Message() << "reach " << reach << " sample " << sample);
                ASSERT_GT(factor, 0);
                EXPECT_LE(least, factor);
                EXPECT_GE(most, factor);
            }
        }
    }
}

// No bound where the load's height enters (its term takes the sign of the diagram's load as a
// whole) or the sections are out of order; none where the diagram solved has no factor.
TEST(CriticalMomentBounds, NoBoundIsClaimedWhereTheFamilyIsNotOneItCanBound)
{
    KsCriticalMoment::Member member;
    member.eiz = member.git = member.length = 1;
    member.eiw = 0.05;
    KsCriticalMoment::Member high = member;
    high.zg = 0.1;
    EXPECT_FALSE(KsCriticalMoment::FactorBounds(high, Points(), {Span(1, 0, 0)}).Valid());
    std::vector<double> disordered = Points();
    std::swap(disordered[3], disordered[4]);
    EXPECT_FALSE(KsCriticalMoment::FactorBounds(member, disordered, {Span(1, 0, 0)}).Valid());
    const KsCriticalMoment::FactorBounds bounds(member, Points(), {Span(1, 0, 0)});
    ASSERT_TRUE(bounds.Valid());
    EXPECT_EQ(bounds.Least({}, {0.1}), 0.0);
    EXPECT_EQ(bounds.Most({}, {0.1}), std::numeric_limits<double>::infinity());
}
