// The critical factors of a family of diagrams and their bounds over cells of it, against the
// factor searched diagram by diagram as the member check searches it: its diagram scaled to a
// largest value of +1 (z_j swapped where that value is negative), the factor divided back. The
// member is a welded I 500 with unequal flanges over 6 m (z_j +0.1094 m where the moment
// compresses the larger flange, −0.1367 m where the smaller), that member upside down, and a
// doubly symmetric one; the diagrams a continuous beam's span, straight between 21 sections: the
// load's parabola of 90 kNm at midspan and end moments between the corners of a rectangle.

#include "CriticalMomentOfDiagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace {
using KsCriticalMoment::DiagramFamily;
using KsCriticalMoment::Member;
constexpr int sections = 20;

std::vector<double> Sections()
{
    std::vector<double> at;
    for (int k = 0; k <= sections; ++k)
        at.push_back(static_cast<double>(k) / sections);
    return at;
}

Member WeldedI(double zjPositive, double zjNegative)
{
    Member member;
    member.eiz = 5603.9;
    member.git = 42.57;
    member.eiw = 226.0;
    member.length = 6;
    member.zjPositive = zjPositive;
    member.zjNegative = zjNegative;
    return member;
}

struct MemberCase {
    const char* name;
    Member member;
};
const MemberCase members[] = {{"larger flange compressed by sagging", WeldedI(0.1094, -0.1367)},
                              {"upside down", WeldedI(-0.1367, 0.1094)},
                              {"doubly symmetric", WeldedI(0, 0)}};

// A rectangle of end moments (kNm): c[0] (left0, right0), c[1] (left0, right1), c[2] (left1,
// right0), c[3] (left1, right1).
struct FamilyCase {
    const char* name;
    double left0, left1, right0, right1;
};
const FamilyCase families[] = {{"hogging at both ends", -150, -60, -140, -40},
                               {"left end moment changing sign", -40, 30, -120, -60}};

std::vector<double> Span(double left, double right)
{
    const double midspan = 90;   // q·L²/8, kNm
    std::vector<double> values;
    for (double xi : Sections())
        values.push_back(4 * midspan * xi * (1 - xi) + left * (1 - xi) + right * xi);
    return values;
}

std::vector<double> At(const FamilyCase& f, double a, double b)
{
    return Span(f.left0 + a * (f.left1 - f.left0), f.right0 + b * (f.right1 - f.right0));
}

// The factor α of α·values as the member check searches it.
double Searched(Member member, const std::vector<double>& values)
{
    double largest = 0;
    for (double v : values)
        if (std::fabs(v) > std::fabs(largest))
            largest = v;
    if (largest < 0)
        std::swap(member.zjPositive, member.zjNegative);
    auto xi = std::make_shared<std::vector<double>>(Sections());
    auto m = std::make_shared<std::vector<double>>();
    for (double v : values)
        m->push_back(v / std::fabs(largest) * (largest > 0 ? 1 : -1));
    auto segment = [xi](double at) {
        const auto upper = std::upper_bound(xi->begin(), xi->end(), at);
        const std::size_t i = upper == xi->begin() ? 0 : static_cast<std::size_t>(upper - xi->begin()) - 1;
        return std::min(i, xi->size() - 2);
    };
    auto diagram = [xi, m, segment](double at) {
        const std::size_t i = segment(at);
        const double t = std::clamp((at - (*xi)[i]) / ((*xi)[i + 1] - (*xi)[i]), 0.0, 1.0);
        return (*m)[i] + t * ((*m)[i + 1] - (*m)[i]);
    };
    auto slope = [xi, m, segment](double at) {
        const std::size_t i = segment(at);
        return ((*m)[i + 1] - (*m)[i]) / ((*xi)[i + 1] - (*xi)[i]);
    };
    const std::vector<double> kinks(xi->begin() + 1, xi->end() - 1);
    return KsCriticalMoment::CriticalFactor(member, diagram, slope, kinks) / std::fabs(largest);
}

Member Plain(Member member)
{
    member.zjPositive = member.zjNegative = 0;
    return member;
}

// The four corners of the cell a0..a1 × b0..b1 of a family, solved.
std::array<std::shared_ptr<const DiagramFamily::Solved>, 4> Corners(const DiagramFamily& family, const FamilyCase& f,
                                                                      double a0, double a1, double b0, double b1)
{
    return {family.Solve(At(f, a0, b0)), family.Solve(At(f, a0, b1)), family.Solve(At(f, a1, b0)),
            family.Solve(At(f, a1, b1))};
}

std::array<const DiagramFamily::Solved*, 4> Raw(const std::array<std::shared_ptr<const DiagramFamily::Solved>, 4>& c)
{
    return {c[0].get(), c[1].get(), c[2].get(), c[3].get()};
}
}  // namespace

// Solve answers the check's own factors, with and without the member's z_j, at the corners, inside
// and where the largest value changes sign; both 0 for a diagram all 0.
TEST(CriticalMomentFamily, SolveAnswersTheFactorsTheCheckSearchesForTheSameDiagram)
{
    const double points[][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {0.37, 0.81}, {0.9, 0.2}};
    for (const MemberCase& mc : members)
        for (const FamilyCase& f : families) {
            const DiagramFamily family(mc.member, Sections());
            ASSERT_TRUE(family.Valid());
            for (const auto& point : points) {
                SCOPED_TRACE(testing::Message() << mc.name << ", " << f.name << " at " << point[0] << ", " << point[1]);
                const std::vector<double> values = At(f, point[0], point[1]);
                const auto solved = family.Solve(values);
                const double mono = Searched(mc.member, values), plain = Searched(Plain(mc.member), values);
                ASSERT_GT(mono, 0);
                ASSERT_GT(plain, 0);
                EXPECT_NEAR(DiagramFamily::Mono(*solved), mono, 1e-9 * mono);
                EXPECT_NEAR(DiagramFamily::Plain(*solved), plain, 1e-9 * plain);
            }
        }
    const DiagramFamily family(members[0].member, Sections());
    const auto none = family.Solve(std::vector<double>(sections + 1, 0.0));
    EXPECT_EQ(DiagramFamily::Mono(*none), 0.0);
    EXPECT_EQ(DiagramFamily::Plain(*none), 0.0);
}

// Every diagram drawn in a cell has its mono factor at or above monoLeast and its plain one at or
// below plainMost: cells of any size bounded from the rectangle's corners, and cells of 1/16 to
// 1/4 of its side bounded from their own corners solved, as a search that divides the rectangle
// bounds them. The latter mostly know something (bounds always trivial would pass the rest).
TEST(CriticalMomentFamily, EveryDiagramOfACellHasItsFactorsWithinTheBounds)
{
    std::mt19937 random(20261218);
    std::uniform_real_distribution<double> unit(0, 1);
    for (const MemberCase& mc : members)
        for (const FamilyCase& f : families) {
            SCOPED_TRACE(testing::Message() << mc.name << ", " << f.name);
            const DiagramFamily family(mc.member, Sections());
            ASSERT_TRUE(family.Valid());
            const auto rectangle = Corners(family, f, 0, 1, 0, 1);
            int own = 0, known = 0;
            for (int draw = 0; draw < 64; ++draw) {
                const bool fromOwn = draw % 2 == 1;
                const double side = draw == 0 ? 1.0 : std::pow(2.0, fromOwn ? -2 - 2 * unit(random) : -4 * unit(random));
                const double a0 = (1 - side) * unit(random), b0 = (1 - side) * unit(random);
                const double a1 = a0 + side, b1 = b0 + side;
                // The cell's corners first, then inside.
                const double s = draw % 8 < 2 ? 0.0 : draw % 8 < 4 ? 1.0 : unit(random);
                const double t = draw % 8 < 2 ? 1.0 : draw % 8 < 4 ? 0.0 : unit(random);
                double monoLeast = 0, plainMost = 0;
                if (fromOwn)
                    family.Bound(Raw(Corners(family, f, a0, a1, b0, b1)), 0, 1, 0, 1, monoLeast, plainMost);
                else
                    family.Bound(Raw(rectangle), a0, a1, b0, b1, monoLeast, plainMost);
                const double a = a0 + s * side, b = b0 + t * side;
                SCOPED_TRACE(testing::Message() << "draw " << draw << " cell " << a0 << ".." << a1 << " × " << b0
                                                << ".." << b1 << " at " << a << ", " << b);
                const std::vector<double> values = At(f, a, b);
                const double mono = Searched(mc.member, values), plain = Searched(Plain(mc.member), values);
                ASSERT_GT(mono, 0);
                ASSERT_GT(plain, 0);
                EXPECT_LE(monoLeast, mono);
                EXPECT_GE(plainMost, plain);
                own += fromOwn;
                known += fromOwn && monoLeast > 0 && plainMost < std::numeric_limits<double>::infinity();
            }
            EXPECT_GE(known, 0.9 * own);
        }
}

// A cell of 1/16 of the rectangle's side, bounded from its own corners: monoLeast within 1 % below
// the least mono factor over a grid of the cell, plainMost within 1 % above the largest plain one.
TEST(CriticalMomentFamily, TheBoundsOfASmallCellCloseOnItsFactors)
{
    const double h = 1.0 / 16;
    const double cells[][2] = {{7 * h, 3 * h}, {0, 15 * h}, {15 * h, 0}};
    for (const MemberCase& mc : members)
        for (const FamilyCase& f : families) {
            const DiagramFamily family(mc.member, Sections());
            for (const auto& cell : cells) {
                SCOPED_TRACE(testing::Message() << mc.name << ", " << f.name << ", cell at " << cell[0] << ", "
                                                << cell[1]);
                const double a0 = cell[0], b0 = cell[1];
                const auto corners = Corners(family, f, a0, a0 + h, b0, b0 + h);
                double monoLeast = 0, plainMost = 0;
                family.Bound(Raw(corners), 0, 1, 0, 1, monoLeast, plainMost);
                double mono = std::numeric_limits<double>::infinity(), plain = 0;
                for (int i = 0; i <= 4; ++i)
                    for (int j = 0; j <= 4; ++j) {
                        const auto solved = family.Solve(At(f, a0 + h * i / 4, b0 + h * j / 4));
                        mono = std::min(mono, DiagramFamily::Mono(*solved));
                        plain = std::max(plain, DiagramFamily::Plain(*solved));
                    }
                EXPECT_LE(monoLeast, mono);
                EXPECT_GE(monoLeast, 0.99 * mono);
                EXPECT_GE(plainMost, plain);
                EXPECT_LE(plainMost, 1.01 * plain);
            }
        }
}

// No bounds where they would not hold or the meshes differ by diagram: the Wagner term not convex
// in the moment, a load height, end springs, sections not spanning the member; then Solve answers 0
// and Bound nothing known. A corner not solved leaves nothing known either.
TEST(CriticalMomentFamily, AFamilyItCannotBoundSaysSo)
{
    const Member convex = members[0].member;
    Member concave = WeldedI(0.1367, -0.1);
    Member high = WeldedI(0.1094, -0.1367);
    high.zg = 0.25;
    Member springs = WeldedI(0.1094, -0.1367);
    springs.k = 0.7;
    std::vector<double> short_ = Sections();
    short_.back() = 0.9;
    std::vector<double> disordered = Sections();
    std::swap(disordered[3], disordered[4]);
    EXPECT_TRUE(DiagramFamily(convex, Sections()).Valid());
    struct Row {
        const char* name;
        Member member;
        std::vector<double> at;
    };
    const Row rows[] = {{"z_j sum above 0", concave, Sections()},
                        {"load height", high, Sections()},
                        {"end springs", springs, Sections()},
                        {"sections short of the end", convex, short_},
                        {"sections out of order", convex, disordered},
                        {"one section", convex, {0.0}}};
    const FamilyCase& f = families[0];
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const DiagramFamily family(row.member, row.at);
        EXPECT_FALSE(family.Valid());
        const auto solved = family.Solve(At(f, 0.5, 0.5));
        EXPECT_EQ(DiagramFamily::Mono(*solved), 0.0);
        const std::array<const DiagramFamily::Solved*, 4> c{solved.get(), solved.get(), solved.get(), solved.get()};
        double monoLeast = 1, plainMost = 1;
        family.Bound(c, 0, 1, 0, 1, monoLeast, plainMost);
        EXPECT_EQ(monoLeast, 0.0);
        EXPECT_EQ(plainMost, std::numeric_limits<double>::infinity());
    }
    const DiagramFamily family(members[0].member, Sections());
    auto corners = Corners(family, f, 0, 1, 0, 1);
    corners[2] = family.Solve(std::vector<double>(sections + 1, 0.0));
    double monoLeast = 1, plainMost = 1;
    family.Bound(Raw(corners), 0, 1, 0, 1, monoLeast, plainMost);
    EXPECT_EQ(monoLeast, 0.0);
    EXPECT_EQ(plainMost, std::numeric_limits<double>::infinity());
}
