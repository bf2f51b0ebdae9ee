// The critical load factors of a line of elements (KsCriticalLoad) against the closed forms of
// Euler's struts, E = 210000 N/mm², I = 1e8 mm⁴, a push of 1 kN per element: pinned π²EI/L²,
// cantilever π²EI/(2L)², clamped both ends 4π²EI/L² (second factor 8.183π²EI/L², tan(u/2) =
// u/2), clamped-pinned 2.046π²EI/L² (tan u = u); each line as one element and cut in four at
// nodes that hold nothing. Tolerance 1e-6 relative, and never above the closed form by more
// than the bisection's 1e-7.

#include "KsCriticalLoad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

namespace {
constexpr double pi = 3.14159265358979323846;
constexpr double E = 210000.0, I = 1e8, L = 6000.0, push = -1000.0;

// The root of f on (a, b), f changing sign there, by bisection.
template <class F>
double Root(F f, double a, double b)
{
    const bool rising = f(a) < 0;
    for (int i = 0; i < 200; ++i) {
        const double m = 0.5 * (a + b);
        ((f(m) < 0) == rising ? a : b) = m;
    }
    return 0.5 * (a + b);
}

enum class End { pinned, clamped, free };

SystemNode Held(End end)
{
    SystemNode n;
    n.fixedDisplacement[0] = end != End::free;
    n.fixedRotation[0] = end == End::clamped;
    return n;
}

// The line between its two ends in `pieces` elements of equal length.
struct Strut {
    std::vector<SystemNode> nodes;
    std::vector<SystemElement> elements;
    std::vector<double> axial;
    Strut(End start, End end, int pieces)
    {
        nodes.assign(static_cast<std::size_t>(pieces) + 1, SystemNode{});
        nodes.front() = Held(start);
        nodes.back() = Held(end);
        for (int k = 0; k < pieces; ++k) {
            SystemElement e;
            e.length = L / pieces;
            e.modulus = E;
            e.area = 5000;
            e.inertia[0] = e.inertia[1] = I;
            elements.push_back(e);
            axial.push_back(push);
        }
    }
};
}  // namespace

TEST(CriticalLoadTest, EulersStrutsAsOneElementAndAsFour)
{
    const double euler = pi * pi * E * I / (L * L) / -push;   // the pinned strut's factor
    const double clampedPinned = std::pow(Root([](double u) { return std::tan(u) - u; }, 4.0, 4.6) / pi, 2);
    const double clampedSecond = std::pow(Root([](double u) { return std::tan(u / 2) - u / 2; }, 8.0, 9.3) / pi, 2);
    struct Row {
        const char* name;
        End start, end;
        int mode;
        double ratio;   // over the pinned strut's factor
    };
    const Row rows[] = {
        {"pinned", End::pinned, End::pinned, 1, 1.0},
        {"cantilever", End::clamped, End::free, 1, 0.25},
        {"clamped both ends", End::clamped, End::clamped, 1, 4.0},
        {"clamped both ends, second mode", End::clamped, End::clamped, 2, clampedSecond},
        {"clamped and pinned", End::clamped, End::pinned, 1, clampedPinned},
    };
    for (const Row& row : rows)
        for (int pieces : {1, 4}) {
            SCOPED_TRACE(std::string(row.name) + ", " + std::to_string(pieces) + " element(s)");
            const Strut strut(row.start, row.end, pieces);
            KsCriticalLoad line(strut.nodes, strut.elements, strut.axial, 0);
            ASSERT_TRUE(line.IsValid());
            KsCriticalMode mode;
            ASSERT_TRUE(line.Mode(row.mode, mode));
            const double expected = row.ratio * euler;
            EXPECT_NEAR(mode.factor, expected, 1e-6 * expected);
            EXPECT_LE(mode.factor, expected * (1 + 1e-7));
            ASSERT_EQ(mode.workShare.size(), strut.elements.size());
            EXPECT_NEAR(std::accumulate(mode.workShare.begin(), mode.workShare.end(), 0.0), 1.0, 1e-9);
        }
}

// A line that nothing compresses has no critical factor, and one that nothing holds is refused.
TEST(CriticalLoadTest, NoCompressionOrAMechanismGivesNoFactor)
{
    Strut pulled(End::pinned, End::pinned, 2);
    pulled.axial.assign(2, 1000.0);
    KsCriticalLoad tension(pulled.nodes, pulled.elements, pulled.axial, 0);
    EXPECT_FALSE(tension.HasCompression());
    KsCriticalMode mode;
    EXPECT_FALSE(tension.Mode(1, mode));

    const Strut loose(End::pinned, End::free, 2);
    KsCriticalLoad mechanism(loose.nodes, loose.elements, loose.axial, 0);
    EXPECT_FALSE(mechanism.IsValid());
    EXPECT_FALSE(mechanism.Mode(1, mode));
}

// A strut continuous over ten equal spans, pinned at every support: its first factors lie close
// together (the spans' Euler load and just above it), where the search has to tell them apart.
// With each span's rotations θ_i = cos(jπi/10), equilibrium at every support asks
// 1 + c(u)·cos(jπ/10) = 0 of the carry-over factor c(u) = (u − sin u)/(sin u − u·cos u),
// u = ℓ·√(αN/EI): the k-th factor is that of j = 11 − k (j = 10: u = π).
TEST(CriticalLoadTest, AContinuousStrutsCloseFactorsOneByOne)
{
    constexpr int spans = 10;
    Strut line(End::pinned, End::pinned, spans);
    for (SystemNode& node : line.nodes)
        node.fixedDisplacement[0] = true;
    const double span = L / spans;
    KsCriticalLoad critical(line.nodes, line.elements, line.axial, 0);
    ASSERT_TRUE(critical.IsValid());
    const auto carryOver = [](double u) { return (u - std::sin(u)) / (std::sin(u) - u * std::cos(u)); };
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        const double cosine = std::cos((spans + 1 - k) * pi / spans);
        const double u = k == 1 ? pi : Root([&](double v) { return 1 + carryOver(v) * cosine; }, pi, 4.49);
        const double expected = u * u / (span * span) * E * I / -push;
        KsCriticalMode mode;
        ASSERT_TRUE(critical.Mode(k, mode));
        EXPECT_NEAR(mode.factor, expected, 1e-6 * expected);
        EXPECT_LE(mode.factor, expected * (1 + 1e-7));
    }
}
