// Element stiffness with axial force and the second-order section iteration, against closed forms
// from outside our code: the first-order beam matrix (4EI/L, 2EI/L, 6EI/L², 12EI/L³), the
// classical stability functions s and c of a prismatic member (Timoshenko & Gere, Theory of
// Elastic Stability, ch. 1; Livesley & Chandler, Stability Functions for Structural Frameworks),
// the released-end stiffness (kL)² sin kL / (sin kL − kL cos kL) and the amplification
// 1 / (1 − P/Pcr) of a sinusoidal bow. Section: IPE 300, Iy = 8356 cm⁴, E = 210000 MPa, L = 6 m.

#include "StavStatikk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

constexpr double kE = 210000.0;       // N/mm²
constexpr double kI = 8356.0e4;       // mm⁴
constexpr double kL = 6000.0;         // mm
constexpr double kEI = kE * kI;
constexpr double kPi = std::numbers::pi;
const double kPcr = kPi * kPi * kEI / (kL * kL);   // N, pin-ended Euler load

// s and s·c of a member with far end fixed, x = kL, k = √(P/EI): compression
// s = x(sin x − x cos x) / (2 − 2cos x − x sin x), sc = x(x − sin x) / (2 − 2cos x − x sin x);
// tension s = x(x cosh x − sinh x) / (2 − 2cosh x + x sinh x), sc = x(sinh x − x) / (same).
struct ClosedForm {
    double s;
    double sc;
};
ClosedForm StabilityClosedForm(double rho)
{
    const double x = kPi * std::sqrt(std::abs(rho));
    // Below x² = 1e-6 the closed forms cancel to noise; their limit 4, 2 is within 1e-7 there.
    if (x * x < 1e-6)
        return {4.0, 2.0};
    if (rho < 0.0) {
        const double d = 2.0 - 2.0 * std::cos(x) - x * std::sin(x);
        return {x * (std::sin(x) - x * std::cos(x)) / d, x * (x - std::sin(x)) / d};
    }
    const double d = 2.0 - 2.0 * std::cosh(x) + x * std::sinh(x);
    return {x * (x * std::cosh(x) - std::sinh(x)) / d, x * (std::sinh(x) - x) / d};
}

void ExpectRelative(double actual, double expected, double tol)
{
    EXPECT_NEAR(actual, expected, tol * std::abs(expected)) << "expected " << expected;
}

TEST(ElementStiffness, FirstOrderIsTheClassicBeamMatrix)
{
    CKsMatrise k;
    ASSERT_TRUE(FillBendingStiffness(kE, kI, kL, 0.0, 2, false, k));
    const double kvv = 12.0 * kEI / (kL * kL * kL);
    const double kvt = 6.0 * kEI / (kL * kL);
    const double ktt = 4.0 * kEI / kL;
    const double ktf = 2.0 * kEI / kL;
    const double expected[4][4] = {{kvv, kvt, -kvv, kvt},
                                   {kvt, ktt, -kvt, ktf},
                                   {-kvv, -kvt, kvv, -kvt},
                                   {kvt, ktf, -kvt, ktt}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            ExpectRelative(k.At(r, c), expected[r][c], 1e-12);

    CKsMatrise h;
    ASSERT_TRUE(FillBendingStiffness(kE, kI, kL, 0.0, 3, false, h));
    ExpectRelative(h.At(0, 1), -kvt, 1e-12);
    ExpectRelative(h.At(1, 1), ktt, 1e-12);

    CKsMatrise a;
    ASSERT_TRUE(FillAxialStiffness(kE, 53.8e2, kL, a));   // A = 53.8 cm²
    ExpectRelative(a.At(0, 0), kE * 53.8e2 / kL, 1e-12);
    ExpectRelative(a.At(0, 1), -kE * 53.8e2 / kL, 1e-12);
    EXPECT_DOUBLE_EQ(CarryOverFactor(0.0), 0.5);
}

// ρ = N / Pcr; every row compared with the closed forms above, relative tolerance stated per row
// (looser where the closed form itself cancels).
TEST(ElementStiffness, AxialForceMatchesStabilityFunctions)
{
    struct Row {
        const char* name;
        double rho;
        double tol;
    };
    const Row rows[] = {
        {"tiny compression, series", -1e-9, 1e-6},
        {"small compression, series", -5e-4, 1e-7},
        {"compression just past series", -2e-3, 1e-8},
        {"compression 0.1 Pcr", -0.1, 1e-9},
        {"compression 0.5 Pcr", -0.5, 1e-9},
        {"compression 0.9 Pcr", -0.9, 1e-9},
        {"compression 0.999 Pcr", -0.999, 1e-7},
        {"tiny tension, series", 1e-9, 1e-6},
        {"tension 0.5 Pcr", 0.5, 1e-9},
        {"tension 5 Pcr", 5.0, 1e-9},
        {"tension 200 Pcr", 200.0, 1e-9},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const double n = row.rho * kPcr;
        ExpectRelative(AxialForceRatio(n, kL, kE, kI), row.rho, 1e-12);
        CKsMatrise k;
        ASSERT_TRUE(FillBendingStiffness(kE, kI, kL, n, 2, false, k));
        const ClosedForm cf = StabilityClosedForm(row.rho);
        ExpectRelative(k.At(1, 1), cf.s * kEI / kL, row.tol);
        ExpectRelative(k.At(1, 3), cf.sc * kEI / kL, row.tol);
        ExpectRelative(k.At(0, 1), (cf.s + cf.sc) * kEI / (kL * kL), row.tol);
        // Sway stiffness: 2(s + sc)EI/L³ + N/L (N < 0 in compression).
        ExpectRelative(k.At(0, 0), 2.0 * (cf.s + cf.sc) * kEI / (kL * kL * kL) + n / kL, row.tol);
        ExpectRelative(CarryOverFactor(row.rho), cf.sc / cf.s, row.tol);
        EXPECT_TRUE(k.IsFinite());
    }
}

// The values the text gives for half the Euler load (u = π/√2), to its four figures.
TEST(ElementStiffness, HalfEulerLoadValuesOfTheText)
{
    EXPECT_NEAR(StabilityFunctionNear(-0.5), 1.6359, 1e-4);
    EXPECT_NEAR(StabilityFunctionFar(-0.5), 2.1786, 1e-4);
    EXPECT_NEAR(CarryOverFactor(-0.5), 0.6659, 1e-4);
    // To full double precision (a float would be off by 1e-8): the end-rotation flexibility
    // factors (3/u)(1/u − cot u) and (6/u)(1/sin u − 1/u) at u = π/√2.
    const double u = kPi / std::sqrt(2.0);
    EXPECT_NEAR(StabilityFunctionNear(-0.5), 3.0 / u * (1.0 / u - std::cos(u) / std::sin(u)), 1e-13);
    EXPECT_NEAR(StabilityFunctionFar(-0.5), 6.0 / u * (1.0 / std::sin(u) - 1.0 / u), 1e-13);
    CKsMatrise k;
    ASSERT_TRUE(FillBendingStiffness(kE, kI, kL, -0.5 * kPcr, 2, false, k));
    EXPECT_NEAR(k.At(1, 1) / (4.0 * kEI / kL), 0.8236, 1e-4);
    EXPECT_NEAR(k.At(1, 3) / (2.0 * kEI / kL), 1.0968, 1e-4);
}

// Released end: θ₁ condensed out; the near-end stiffness is (kL)² sin kL / (sin kL − kL cos kL)
// · EI/L (3EI/L at P = 0), which vanishes at the pin-ended Euler load.
TEST(ElementStiffness, ReleasedEndMatchesPinnedFarEndStiffness)
{
    const double rhos[] = {0.0, -0.3, -0.9, -0.9999};
    for (double rho : rhos) {
        SCOPED_TRACE(rho);
        CKsMatrise k;
        ASSERT_TRUE(FillBendingStiffness(kE, kI, kL, rho * kPcr, 2, true, k));
        const double x = kPi * std::sqrt(-rho);
        const double s = rho == 0.0 ? 3.0 : x * x * std::sin(x) / (std::sin(x) - x * std::cos(x));
        EXPECT_NEAR(k.At(1, 1), s * kEI / kL, 1e-7 * kEI / kL);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(k.At(3, i), 0.0);
            EXPECT_EQ(k.At(i, 3), 0.0);
        }
        EXPECT_DOUBLE_EQ(k.At(2, 2), k.At(0, 0));
        EXPECT_DOUBLE_EQ(k.At(0, 2), -k.At(0, 0));
    }
    CKsMatrise nearEuler;
    ASSERT_TRUE(FillBendingStiffness(kE, kI, kL, -0.9999 * kPcr, 2, true, nearEuler));
    EXPECT_LT(nearEuler.At(1, 1), 1e-3 * 3.0 * kEI / kL);
}

TEST(ElementStiffness, RefusesEulerLoadAndBadInputWithoutTouchingTheMatrix)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        const char* name;
        double e, i, l, n;
    };
    const Row rows[] = {
        {"at the Euler load", kE, kI, kL, -kPcr},
        {"beyond the Euler load", kE, kI, kL, -3.0 * kPcr},
        {"NaN axial force", kE, kI, kL, nan},
        {"infinite axial force", kE, kI, kL, -inf},
        {"zero length", kE, kI, 0.0, 0.0},
        {"NaN inertia", kE, nan, kL, 0.0},
        {"negative modulus", -kE, kI, kL, 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CKsMatrise k(4, 4);
        k.At(0, 0) = 7.0;
        EXPECT_FALSE(FillBendingStiffness(row.e, row.i, row.l, row.n, 2, false, k));
        EXPECT_FALSE(FillBendingStiffness(row.e, row.i, row.l, row.n, 2, true, k));
        EXPECT_EQ(k.At(0, 0), 7.0);
    }
    EXPECT_EQ(StabilityFunctionNear(-1.0), -1.0);
    EXPECT_EQ(StabilityFunctionFar(-1.5), -1.0);
    EXPECT_EQ(StabilityFunctionNear(nan), -1.0);
    EXPECT_EQ(CarryOverFactor(-1.0), -1.0);
    CKsMatrise a;
    EXPECT_FALSE(FillAxialStiffness(kE, nan, kL, a));
    EXPECT_FALSE(FillAxialStiffness(kE, 5380.0, 0.0, a));
}

std::vector<SectionStatics> Sections(int count, double axialForce)
{
    std::vector<SectionStatics> s(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i <= count; ++i) {
        s[i].x = kL * i / count;
        s[i].inertia = kI;
        s[i].axialForce = axialForce;
    }
    return s;
}

// Constant moment M on a simply supported span: w(x) = M x (L − x) / (2EI), exact for the
// linear curvature of the angle loads; end rotations ML/(2EI). One iteration in first order.
TEST(SectionIteration, FirstOrderDeflectionOfConstantMoment)
{
    const double m = 100.0e6;   // N·mm
    for (int plane : {2, 3}) {
        SCOPED_TRACE(plane);
        auto s = Sections(12, 0.0);
        for (auto& sec : s)
            sec.moment = plane == 2 ? m : -m;   // the horizontal moment with reversed sign
        int iterations = 0;
        ASSERT_EQ(IterateSectionStatics(s, kL, kE, plane, false, 0.0, 0.0, iterations),
                  SectionIterationStatus::converged);
        EXPECT_EQ(iterations, 1);
        for (const auto& sec : s)
            EXPECT_NEAR(sec.deflection, m * sec.x * (kL - sec.x) / (2.0 * kEI), 1e-9);
        const double theta = m * kL / (2.0 * kEI) * (plane == 2 ? 1.0 : -1.0);
        EXPECT_NEAR(s.front().rotation, theta, 1e-12);
        EXPECT_NEAR(s.back().rotation, theta, 1e-12);
    }
}

TEST(SectionIteration, EqualEndDisplacementShiftsEverySection)
{
    auto s = Sections(6, -0.3 * kPcr);
    int iterations = 0;
    ASSERT_EQ(IterateSectionStatics(s, kL, kE, 2, true, 4.0, 4.0, iterations),
              SectionIterationStatus::converged);
    for (const auto& sec : s)
        EXPECT_NEAR(sec.deflection, 4.0, 1e-12);
}

// A pin-ended member with a sinusoidal bow e0 sin(πx/L) carries the first-order moment
// P e0 sin(πx/L); the exact mid-span moment is P e0 / (1 − P/Pcr). Tolerance 2.5 %: the iteration
// stops once no section changes by more than 1/50, and 40 sections discretise the sine.
TEST(SectionIteration, SecondOrderAmplifiesTowardsTheEulerFactor)
{
    const double e0 = kL / 300.0;
    struct Row {
        const char* name;
        double alpha;   // P / Pcr
    };
    const Row rows[] = {{"0.1 Pcr", 0.1}, {"0.3 Pcr", 0.3}, {"0.5 Pcr", 0.5}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const double p = row.alpha * kPcr;
        auto s = Sections(40, -p);
        for (auto& sec : s)
            sec.moment = p * e0 * std::sin(kPi * sec.x / kL);
        int iterations = 0;
        ASSERT_EQ(IterateSectionStatics(s, kL, kE, 2, true, 0.0, 0.0, iterations),
                  SectionIterationStatus::converged);
        EXPECT_GE(iterations, 2);
        const double amplification = s[20].moment / (p * e0);
        EXPECT_NEAR(amplification, 1.0 / (1.0 - row.alpha), 0.025 / (1.0 - row.alpha));
    }
}

// Under a fixed axial force the converged result is linear in the moments: the result of two
// moment shapes together is the sum of each one's, to the rounding of doubles, whatever number
// of iterations each needs to settle. Load patterns superpose on it.
TEST(SectionIteration, SecondOrderResultIsLinearInTheMoments)
{
    const double p = 0.3 * kPcr;
    auto first = Sections(40, -p), second = Sections(40, -p), both = Sections(40, -p);
    for (std::size_t i = 0; i < both.size(); ++i) {
        const double t = first[i].x / kL;
        first[i].moment = 8e7 * std::sin(kPi * t);
        second[i].moment = 3e7 * t * (1.0 - t) * (1.0 - 2.0 * t);
        both[i].moment = first[i].moment + second[i].moment;
    }
    int iterations = 0;
    for (auto* s : {&first, &second, &both})
        ASSERT_EQ(IterateSectionStatics(*s, kL, kE, 2, true, 0.0, 0.0, iterations),
                  SectionIterationStatus::converged);
    for (std::size_t i = 0; i < both.size(); ++i) {
        EXPECT_NEAR(both[i].moment, first[i].moment + second[i].moment, 1e-6 * 8e7) << i;
        EXPECT_NEAR(both[i].deflection, first[i].deflection + second[i].deflection, 1e-9) << i;
    }
}

TEST(SectionIteration, FailsAtTheEulerLoadAndOnBadInput)
{
    const double e0 = kL / 300.0;
    auto s = Sections(20, -1.2 * kPcr);
    for (auto& sec : s)
        sec.moment = 1.2 * kPcr * e0 * std::sin(kPi * sec.x / kL);
    int iterations = 0;
    EXPECT_EQ(IterateSectionStatics(s, kL, kE, 2, true, 0.0, 0.0, iterations),
              SectionIterationStatus::notConverging);
    EXPECT_EQ(iterations, maxSectionIterations);

    struct Row {
        const char* name;
        int section;
        double moment, inertia, x;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Row rows[] = {
        {"NaN moment", 3, nan, kI, 900.0},
        {"zero inertia", 3, 0.0, 0.0, 900.0},
        {"section out of order", 3, 0.0, kI, 100.0},
        {"section beyond the element", 6, 0.0, kI, 2.0 * kL},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto bad = Sections(6, -0.3 * kPcr);
        bad[row.section].moment = row.moment;
        bad[row.section].inertia = row.inertia;
        bad[row.section].x = row.x;
        EXPECT_EQ(IterateSectionStatics(bad, kL, kE, 2, true, 0.0, 0.0, iterations),
                  SectionIterationStatus::invalidInput);
    }
}

// Buckling lengths of a single span between supports: clamped-clamped 0.5 L, pinned-pinned
// 1.0 L, clamped-free (cantilever) 2.0 L (Euler's cases).
TEST(ImperfectionLength, SingleSpanSupportCases)
{
    struct Row {
        const char* name;
        ScanNode start, end;
        double factor;
    };
    const Row rows[] = {
        {"clamped both ends", {0.0, true, true, false}, {kL, true, true, false}, 0.5},
        {"pinned both ends", {0.0, true, false, false}, {kL, true, false, false}, 1.0},
        {"cantilever", {0.0, true, true, false}, {kL, false, false, false}, 2.0},
        {"clamped and pinned", {0.0, true, true, false}, {kL, true, false, false}, 0.7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ScanNode nodes[] = {row.start, row.end};
        EXPECT_DOUBLE_EQ(ImperfectionLength(nodes, 0, 1), row.factor * kL);
    }
    const ScanNode line[] = {{0.0, true, false, false}, {3000.0, false, false, false},
                             {kL, true, false, false}};
    EXPECT_DOUBLE_EQ(ImperfectionLength(line, 1, 2), kL);
    EXPECT_EQ(ImperfectionLength(line, 2, 1), 0.0);
}

// A free end is where a scan finds no support before the line ends: a cantilever's tip, an
// overhang beyond the last support, not a node without support between two supports.
TEST(ImperfectionLength, FreeEndsAreWhereTheScansFindNoSupport)
{
    const ScanNode cantilever[] = {{0.0, true, true, false}, {kL, false, false, false}};
    EXPECT_TRUE(HasFreeEnd(cantilever, 0, 1));
    const ScanNode overhang[] = {{0.0, true, false, false}, {kL, true, false, false}, {1.5 * kL, false, false, false}};
    EXPECT_FALSE(HasFreeEnd(overhang, 0, 1));
    EXPECT_TRUE(HasFreeEnd(overhang, 1, 2));
    const ScanNode between[] = {{0.0, true, false, false}, {3000.0, false, false, false}, {kL, true, false, false}};
    EXPECT_FALSE(HasFreeEnd(between, 0, 1));
    EXPECT_FALSE(HasFreeEnd(between, 1, 2));
    EXPECT_FALSE(HasFreeEnd(between, 2, 1));
}

}
