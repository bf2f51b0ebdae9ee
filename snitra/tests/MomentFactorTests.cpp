// C1, C2, C3 and kc of the moment diagrams against the published tables (EN 1993-1-1 Table 6.6
// for kc; the C tables of ENV 1993-1-1 Annex F, F.1.1 and F.1.2, for C1 to C3 of the other
// diagrams) and C1 against the elastic critical moment solved in the test: of end moments on
// forks, and of every diagram below k = 1 with the ends restrained against lateral rotation and
// warping as k describes.

#include "CriticalMomentOfDiagram.h"
#include "ElasticCriticalMoment.h"
#include "MomentFactors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace KsMomentFactors;

// End moments with ratio ψ (type 1) at k = 1: C3 of Table F.1.1, kc = 1/(1.33 − 0.33ψ); C1 the
// elastic value at zero warping stiffness, the published conservative table (1.00 at ψ = 1, 1.77
// at 0, 2.55 at −1).
TEST(MomentFactors, EndMomentsFollowPsi)
{
    struct Row {
        double psi, c1, c3, kc;
    };
    const Row rows[] = {{1, 1.0, 1.0, 1.0}, {0, 1.77, 0.94, 0.752}, {-1, 2.55, 0.0, 0.602}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.psi);
        CFactors c;
        ASSERT_TRUE(ComputeCFactors(1, row.psi, 1.0, c));
        EXPECT_NEAR(c.c1, row.c1, 0.005);
        EXPECT_NEAR(c.c2, 1.0, 1e-12);
        EXPECT_NEAR(c.c3, row.c3, 0.001);
        EXPECT_NEAR(c.kc, row.kc, 0.001);
    }
}

// C1 of end moments never passes the elastic one, for any ψ and any torsion parameter
// κ = π/L·√(EI_w/(GI_t)), and keeps within 3 % of the lowest (κ → 0) at every ψ: the elastic
// C1 = M_cr(ψ)/M_cr(ψ = 1) by the Rayleigh-Ritz solution of ElasticCriticalMoment.h, on a grid of
// ψ four times finer than the table's steps.
TEST(MomentFactors, EndMomentC1StaysAtOrBelowTheElasticValue)
{
    const double kappas[] = {1e-4, 0.334, 0.667, 2.0};  // IPE 300 over 12 m and 6 m between
    for (double kappa : kappas) {
        // L = 1, EI_z = 1, GI_t = 1: κ sets EI_w.
        const double eiw = std::pow(kappa / 3.14159265358979, 2);
        const double uniform = elasticlt::UniformMomentCritical(1, 1, eiw, 1);
        for (int step = 0; step <= 32; ++step) {
            const double psi = 1 - step / 16.0;
            SCOPED_TRACE(testing::Message() << "kappa " << kappa << " psi " << psi);
            const double elastic = elasticlt::CriticalEndMoment(1, 1, eiw, 1, psi) / uniform;
            CFactors c;
            ASSERT_TRUE(ComputeCFactors(1, psi, 1.0, c));
            EXPECT_LE(c.c1, elastic + 1e-9);
            if (kappa < 0.01) {
                EXPECT_GE(c.c1, 0.97 * elastic);
            }
        }
    }
}

// The Rayleigh-Ritz solution with restrained ends against closed forms: under uniform moment M_cr
// is π²EI_z/(kL)²·√(EI_w/EI_z + (kL)²GI_t/(π²EI_z)) for every k (exact with both ends fixed, where
// the basis holds the mode; 5e-5 with springs or forks), from no warping stiffness to much; on forks
// it agrees with the sine series of the end-moment solution (1e-4).
TEST(MomentFactors, ElasticSolutionWithRestrainedEndsMeetsTheClosedForm)
{
    const double pi = 3.14159265358979;
    for (double kappa : {0.0, 0.667, 2.0}) {
        const double eiw = std::pow(kappa / pi, 2);
        for (double k : {0.5, 0.6, 0.7, 0.85, 1.0}) {
            SCOPED_TRACE(testing::Message() << "kappa " << kappa << " k " << k);
            const double closed = elasticlt::UniformMomentCritical(1, 1, eiw, k);
            const double ritz = elasticlt::CriticalMoment(1, 1, eiw, 1, elasticlt::MomentDiagram(1, 1), k);
            EXPECT_NEAR(ritz / closed, 1, k == 0.5 ? 1e-9 : 5e-5);
        }
        for (double psi : {0.5, -1.0}) {
            SCOPED_TRACE(testing::Message() << "kappa " << kappa << " psi " << psi);
            EXPECT_NEAR(elasticlt::CriticalMoment(1, 1, eiw, 1, elasticlt::MomentDiagram(1, psi), 1) /
                            elasticlt::CriticalEndMoment(1, 1, eiw, 1, psi, 40),
                        1, 1e-4);
        }
    }
}

// With the Wagner term of a section with unequal flanges, under uniform moment the solution meets
// the closed form π²EI_z/(kL)²·[√(I_w/I_z + (kL)²GI_t/(π²EI_z) + z_j²) + z_j] (the energy's
// determinant, sine modes: M² − P_z·2z_j·M − P_z(GI_t + π²EI_w/(kL)²) = 0, P_z = π²EI_z/(kL)²,
// C1 = C3 = 1) for either flange compressed (z_j of either sign, larger than the section's own
// radius terms and smaller) at every k: 1e-9 with fixed ends, 2e-5 with springs or forks.
TEST(MomentFactors, MonosymmetricElasticSolutionMeetsTheClosedFormUnderUniformMoment)
{
    const double pi = 3.14159265358979;
    for (double kappa : {0.0, 0.667, 2.0})
        for (double zj : {0.4, 0.1, -0.1, -0.4})
            for (double k : {0.5, 0.7, 1.0}) {
                SCOPED_TRACE(testing::Message() << "kappa " << kappa << " zj " << zj << " k " << k);
                const double eiw = std::pow(kappa / pi, 2);
                const double closed = elasticlt::UniformMomentCritical(1, 1, eiw, k, zj);
                const double ritz = elasticlt::CriticalMomentMonosymmetric(1, 1, eiw, 1, elasticlt::MomentDiagram(1, 1),
                                                                            k, zj, -zj);
                EXPECT_NEAR(ritz / closed, 1, k == 0.5 ? 1e-9 : 2e-5);
            }
}

// The member check's own eigenvalue solution (cubic beam elements, inertia count by LDLᵀ) against
// this one (cosine series, Jacobi rotations): every diagram type, ψ −0.5 of end moments, either
// flange compressed (z_j ±0.3 of a unit member), k 1, 0.7 and 0.5, no warping stiffness and some,
// a uniform load and a midspan point load above (z_g 0.4) and below the shear centre; and the
// closed form under uniform moment. The series (30 terms) converges from above, more slowly with
// the larger flange compressed: the elements lie at most 2e-4 below it and never above (1e-5).
// Without warping stiffness the twist kinks under a point load above or below the shear centre,
// where the series converges slowly from above (1.1 % high with 30 terms; the elements, whose
// twist takes a joint in its slope under the load, give 1.2301 as quadratic twist elements do):
// 1.5 % there.
TEST(MomentFactors, TheMembersOwnSolutionMeetsTheSeriesAndTheClosedForm)
{
    const double pi = 3.14159265358979;
    for (double kappa : {0.0, 0.667})
        for (int type = 1; type <= 6; ++type)
            for (double k : {1.0, 0.7, 0.5})
                for (double zj : {0.3, -0.3})
                    for (double zg : {0.0, 0.4, -0.4}) {
                        if (zg != 0 && type != 2 && type != 4)
                            continue;
                        SCOPED_TRACE(testing::Message() << "kappa " << kappa << " type " << type << " k " << k << " zj "
                                                        << zj << " zg " << zg);
                        const double eiw = std::pow(kappa / pi, 2);
                        const double psi = type == 1 ? -0.5 : 1;
                        const auto m = elasticlt::MomentDiagram(type, psi);
                        elasticlt::Loads loads;
                        loads.zg = zg;
                        if (type == 2)
                            loads.q = [](double) { return 8.0; };
                        if (type == 4)
                            loads.points = {{0.5, 4.0}};
                        const double series = elasticlt::CriticalMomentMonosymmetric(1, 1, eiw, 1, m, k, zj, -zj, 30, loads);
                        KsCriticalMoment::Member member;
                        member.eiz = member.git = member.length = 1;
                        member.eiw = eiw;
                        member.k = k;
                        member.zjPositive = zj;
                        member.zjNegative = -zj;
                        member.zg = zg;
                        const auto slope = [&m](double xi) {
                            const double a = std::max(0.0, xi - 1e-7), b = std::min(1.0, xi + 1e-7);
                            return (m(b) - m(a)) / (b - a);
                        };
                        // Without warping stiffness a member whose smaller flange is compressed twists
                        // locally where GI_t + M·2z_j < 0, in waves no series of the whole length holds:
                        // M_cr is at most GI_t/(2·max(|m|·(−z_j))).
                        double reference = series, softening = 0;
                        for (int i = 0; i <= 960; ++i)
                            softening = std::max(softening, -std::fabs(m(i / 960.0)) * (m(i / 960.0) >= 0 ? zj : -zj));
                        if (kappa == 0 && softening > 0)
                            reference = std::min(series, 1 / (2 * softening));
                        const double own = KsCriticalMoment::CriticalFactor(member, m, slope);
                        EXPECT_LE(own, reference * (1 + 1e-5));
                        EXPECT_GE(own, reference * (1 - (kappa == 0 ? 1.5e-2 : 2e-4)));
                        if (type == 1 && zg == 0) {
                            const auto uniform = [](double) { return 1.0; };
                            const auto flat = [](double) { return 0.0; };
                            EXPECT_NEAR(KsCriticalMoment::CriticalFactor(member, uniform, flat) /
                                            elasticlt::UniformMomentCritical(1, 1, eiw, k, zj),
                                        1, 1e-6);
                        }
                    }
}

// Without warping stiffness the ends cannot restrain warping, so the twist at k = 0.5 keeps its
// end slopes; the series that held them at 0 converged slowly there and read 0.3-2.3 % high (0.951,
// 1.036, 0.925 of a uniform load, a point load and two point loads). Converged, 30 terms lie at most
// 1e-4 above 60 and give 0.9466, 1.0302, 0.9357 (the point load with fixed ends) and 0.9214, the
// values of an independent solution; every tabled C1 at k = 0.5 lies at or below the converged
// elastic value, types 2 to 6 at least 0.5 % below (type 5's published 0.94 lay 0.46 % above it).
TEST(MomentFactors, FixedEndElasticSolutionConvergesWithoutWarpingStiffness)
{
    const double uniform = elasticlt::UniformMomentCritical(1, 1, 0, 0.5);
    struct Row {
        int type;
        double psi, converged;   // 0: only at or below
    };
    const Row rows[] = {{2, 1, 0.9466}, {3, 1, 0}, {4, 1, 1.0302}, {5, 1, 0.9357}, {6, 1, 0.9214},
                        {1, 1, 0},      {1, 0.5, 0}, {1, 0, 0},     {1, -0.5, 0},   {1, -1, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "type " << row.type << " psi " << row.psi);
        const auto m = elasticlt::MomentDiagram(row.type, row.psi);
        const double c30 = elasticlt::CriticalMoment(1, 1, 0, 1, m, 0.5, 30) / uniform;
        const double c60 = elasticlt::CriticalMoment(1, 1, 0, 1, m, 0.5, 60) / uniform;
        EXPECT_GE(c30, c60 * (1 - 1e-9));
        EXPECT_NEAR(c30, c60, 1e-4 * c60);
        if (row.converged > 0) {
            EXPECT_NEAR(c60, row.converged, 1e-4);
        }
        CFactors c;
        ASSERT_TRUE(ComputeCFactors(row.type, row.psi, 0.5, c));
        EXPECT_LE(c.c1, c60 * (row.type == 1 ? 1 + 1e-9 : 0.995));
    }
}

// Below k = 1, C1 of every diagram type, the move from k = 1 towards k = 0.5 included, never passes
// the elastic C1 of the member whose ends are restrained against lateral rotation and warping so
// that its uniform-moment M_cr has the length kL in both terms (fixed ends at k = 0.5, springs
// between): M_cr(diagram)/M_cr(uniform), the check's C1 against the check's M_cr of L_LT = kL. With
// no warping stiffness (κ = 0, where the elastic C1 is lowest) and more (IPE 300 over 6 m: κ 0.67),
// ψ in steps of 1/8, k up to 0.999, where the move starts from the value at k = 1 (the published
// 1.37 of a point load and 1.05 of two loads passed it there). Of end moments the elastic C1 falls
// from k = 1 to a least value near k = 0.7 and rises again towards fixed ends: there C1(k = 1)·1.14
// and 3.15 − 0.12(ψ + 1), as once taken, lay up to 34 % above it; two point loads' 1.01 at k = 0.5
// lay 9 % above it. Yet C1 of end moments keeps within 13 % of it at k = 0.5 and within 3 % at the
// least value.
TEST(MomentFactors, C1BelowFullLengthStaysAtOrBelowTheElasticValueWithRestrainedEnds)
{
    const double pi = 3.14159265358979;
    for (double kappa : {0.0, 0.667}) {
        const double eiw = std::pow(kappa / pi, 2);
        for (int type = 1; type <= 6; ++type)
            for (int step = 0; step <= (type == 1 ? 16 : 0); ++step) {
                const double psi = 1 - step / 8.0;
                double leastElastic = 1e9, atLeast = 0;
                for (double k : {0.5, 0.55, 0.6, 0.65, 0.7, 0.75, 0.8, 0.9, 0.95, 0.999}) {
                    SCOPED_TRACE(testing::Message() << "type " << type << " psi " << psi << " kappa " << kappa
                                                    << " k " << k);
                    const double elastic =
                        elasticlt::CriticalMoment(1, 1, eiw, 1, elasticlt::MomentDiagram(type, psi), k, 24) /
                        elasticlt::UniformMomentCritical(1, 1, eiw, k);
                    CFactors c;
                    ASSERT_TRUE(ComputeCFactors(type, psi, k, c));
                    EXPECT_LE(c.c1, elastic * (1 + 1e-4));
                    if (type == 1 && kappa == 0 && k == 0.5) {
                        EXPECT_GE(c.c1, 0.87 * elastic);
                    }
                    if (elastic < leastElastic) {
                        leastElastic = elastic;
                        atLeast = c.c1;
                    }
                }
                if (type == 1 && kappa == 0) {
                    EXPECT_GE(atLeast, 0.97 * leastElastic) << "psi " << psi;
                }
            }
    }
}

// The tabled values at k = 1 and k = 0.5 and the move between them: C1 = a − √(2(1 − k'))(a − b),
// C2, C3 = a − (2(1 − k'))^1.6 (a − b), k' = max(k, 0.5). C3 of types 2 and 4 as in Table F.1.2; C1
// of types 2, 4 and 6 under the elastic value on forks and with fixed ends, see above.
TEST(MomentFactors, TabledTypesAndTheMoveTowardsHalfLength)
{
    struct Row {
        int type;
        double k, c1, c2, c3;
    };
    const Row rows[] = {
        {2, 1.0, 1.12, 0.46, 0.53},
        {2, 0.5, 0.94, 0.30, 0.98},
        {2, 0.75, 1.12 - std::sqrt(0.5) * 0.18, 0.46 - std::pow(0.5, 1.6) * 0.16, 0.53 - std::pow(0.5, 1.6) * -0.45},
        {2, 0.3, 0.94, 0.30, 0.98},   // k' = 0.5
        {2, 1.4, 1.12, 0.46, 0.53},
        {3, 0.5, 0.71, 0.65, 1.07},
        {4, 1.0, 1.34, 0.55, 1.73},
        {4, 0.5, 1.02, 0.43, 3.05},
        {5, 1.0, 1.57, 1.27, 2.64},
        {6, 0.5, 0.91, 0.41, 1.89},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "type " << row.type << " k " << row.k);
        CFactors c;
        ASSERT_TRUE(ComputeCFactors(row.type, 0.3, row.k, c));
        EXPECT_NEAR(c.c1, row.c1, 1e-9);
        EXPECT_NEAR(c.c2, row.c2, 1e-9);
        EXPECT_NEAR(c.c3, row.c3, 1e-9);
    }
    CFactors c;
    ASSERT_TRUE(ComputeCFactors(2, 0, 0.75, c));
    EXPECT_NEAR(c.c1, 0.993, 0.0005);
    EXPECT_FALSE(ComputeCFactors(0, 1, 1, c));
    EXPECT_FALSE(ComputeCFactors(7, 1, 1, c));
    EXPECT_EQ(MomentCoefficient(1), 0.125);
    EXPECT_EQ(MomentCoefficient(10), 0.029);
    EXPECT_EQ(MomentCoefficient(11), 0.0);
}

namespace {
// The elastic critical moment without warping stiffness solved otherwise than the member check
// solves it: u on cubic Hermite elements, φ on quadratic ones whose slope is free at every node (the
// twist of a point load above the shear centre kinks), `elements` equal elements over the length
// with a node under the point load at ξ = a; K x = λ G x, the least positive λ by halving on the
// inertia of K − λG. Ends as k describes (rotational springs of u, u' held at 0.5). The diagram is
// that of the point load on a simple span, m = ξ/a then (1 − ξ)/(1 − a), largest 1; z_g against
// the load (m).
double TwistWithoutWarping(double eiz, double git, double l, double k, double zjPositive, double zjNegative, double a,
                           double zg, int elements)
{
    const double pi = 3.14159265358979323846;
    const bool fixed = k <= 0.5;
    const double beta = fixed || k >= 1 ? 0.0 : -(pi / k) / std::tan(pi / (2 * k));
    const double h = l / elements, force = 1 / (a * (1 - a) * l);
    // Unknowns by element: u_i, u'_i, φ_i, φ_mid, then the next node's.
    std::vector<int> index(static_cast<std::size_t>(4 * elements + 3), -1);
    int n = 0;
    for (int i = 0; i < 4 * elements + 3; ++i) {
        const int node = i / 4, c = i % 4;
        const bool end = c != 3 && (node == 0 || node == elements);
        if (!(end && (c == 0 || c == 2 || (fixed && c == 1))))
            index[static_cast<std::size_t>(i)] = n++;
    }
    const int band = 7;
    std::vector<double> stiff(static_cast<std::size_t>(n) * n), g(static_cast<std::size_t>(n) * n);
    auto at = [n](std::vector<double>& matrix, int i, int j) -> double& { return matrix[static_cast<std::size_t>(i) * n + j]; };
    const double gx[] = {-0.8611363115940526, -0.3399810435848563, 0.3399810435848563, 0.8611363115940526};
    const double gw[] = {0.3478548451374538, 0.6521451548625461, 0.6521451548625461, 0.3478548451374538};
    for (int e = 0; e < elements; ++e) {
        const int u[4] = {index[4 * e], index[4 * e + 1], index[4 * e + 4], index[4 * e + 5]};
        const int p[3] = {index[4 * e + 2], index[4 * e + 3], index[4 * e + 6]};
        for (int q = 0; q < 4; ++q) {
            const double s = 0.5 + 0.5 * gx[q], w = 0.5 * gw[q] * h;
            const double xi = (e + s) / elements;
            const double m = xi < a ? xi / a : (1 - xi) / (1 - a);
            const double zj = m >= 0 ? zjPositive : -zjNegative;
            const double u2[4] = {(12 * s - 6) / (h * h), (6 * s - 4) / h, (6 - 12 * s) / (h * h), (6 * s - 2) / h};
            const double f[3] = {(1 - s) * (1 - 2 * s), 4 * s * (1 - s), s * (2 * s - 1)};
            const double f1[3] = {(4 * s - 3) / h, (4 - 8 * s) / h, (4 * s - 1) / h};
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j)
                    if (u[i] >= 0 && u[j] >= 0)
                        at(stiff, u[i], u[j]) += w * eiz * u2[i] * u2[j];
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    if (p[i] >= 0 && p[j] >= 0) {
                        at(stiff, p[i], p[j]) += w * git * f1[i] * f1[j];
                        at(g, p[i], p[j]) -= 2 * w * m * zj * f1[i] * f1[j];
                    }
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 3; ++j)
                    if (u[i] >= 0 && p[j] >= 0) {
                        at(g, u[i], p[j]) -= w * m * u2[i] * f[j];
                        at(g, p[j], u[i]) -= w * m * u2[i] * f[j];
                    }
        }
    }
    const int loaded = index[static_cast<std::size_t>(4 * static_cast<int>(std::lround(a * elements)) + 2)];
    at(g, loaded, loaded) += force * zg;
    if (beta > 0)
        for (int node : {0, elements})
            at(stiff, index[static_cast<std::size_t>(4 * node + 1)], index[static_cast<std::size_t>(4 * node + 1)]) +=
                beta * eiz / l;
    auto negatives = [&](double lambda) {
        std::vector<double> lower(static_cast<std::size_t>(n) * n), d(static_cast<std::size_t>(n));
        int count = 0;
        for (int i = 0; i < n; ++i)
            for (int j = std::max(0, i - band); j <= i; ++j) {
                double s = at(stiff, i, j) - lambda * at(g, i, j);
                for (int c = std::max(0, i - band); c < j; ++c)
                    s -= lower[static_cast<std::size_t>(i) * n + c] * d[c] * lower[static_cast<std::size_t>(j) * n + c];
                if (j < i) {
                    lower[static_cast<std::size_t>(i) * n + j] = s / d[j];
                } else {
                    count += s < 0;
                    d[i] = s == 0 ? -1e-300 : s;
                }
            }
        return count;
    };
    double low = 0, high = 1;
    while (negatives(high) == 0) {
        low = high;
        high *= 2;
    }
    while (high - low > 1e-10 * high) {
        const double middle = 0.5 * (low + high);
        (negatives(middle) > 0 ? high : low) = middle;
    }
    return 0.5 * (low + high);
}
}  // namespace

// A point load between the elements' nodes (ξ 23/64 and, near a support, 5/64; the solution takes
// 48 and 96 elements) above and below the shear centre (z_g ±), on a welded I 500 (flanges 250 × 16
// and 180 × 12, web 8) and a tee (flange 200 × 16, stem 284 × 10), 6 m, either flange compressed,
// forks and ends restrained to k 0.7 and 0.5. Against the cosine series (40 terms; the load's kink
// on its panels' ends) for the welded I and, for the tee, which has no warping stiffness, against
// quadratic twist elements with a node under the load (128 of them): never above (1e-6), and within
// 2e-4 of the series, 1e-3 of the elements.
TEST(MomentFactors, TheMembersOwnSolutionConvergesUnderAPointLoadBetweenItsNodes)
{
    const double e = 210e6, g = 80.77e6, l = 6;
    struct Shape {
        const char* name;
        elasticlt::PlateSection plates;
    };
    const Shape shapes[] = {{"welded I", elasticlt::WeldedI(0.5, 0.25, 0.016, 0.18, 0.012, 0.008)},
                            {"tee", elasticlt::WeldedI(0.3, 0.2, 0.016, 0, 0, 0.01)}};
    for (const Shape& shape : shapes)
        for (double a : {23.0 / 64, 5.0 / 64})
            for (double k : {1.0, 0.7, 0.5})
                for (double side : {1.0, -1.0})
                    for (double zg : {0.15, -0.15}) {
                        SCOPED_TRACE(testing::Message() << shape.name << " a " << a << " k " << k << " zj "
                                                        << side * shape.plates.zj << " zg " << zg);
                        const double eiz = e * shape.plates.iz, git = g * shape.plates.it, eiw = e * shape.plates.iw;
                        const double zj = side * shape.plates.zj;
                        const auto m = [a](double xi) { return xi < a ? xi / a : (1 - xi) / (1 - a); };
                        const auto slope = [a](double xi) { return xi < a ? 1 / a : -1 / (1 - a); };
                        KsCriticalMoment::Member member;
                        member.eiz = eiz;
                        member.git = git;
                        member.eiw = eiw;
                        member.length = l;
                        member.k = k;
                        member.zjPositive = zj;
                        member.zjNegative = -zj;
                        member.zg = zg;
                        const double own = KsCriticalMoment::CriticalFactor(member, m, slope, {a});
                        double reference = 0;
                        if (eiw > 0) {
                            elasticlt::Loads loads;
                            loads.zg = zg;
                            loads.points = {{a, 1 / (a * (1 - a) * l)}};
                            reference = elasticlt::CriticalMomentMonosymmetric(eiz, git, eiw, l, m, k, zj, -zj, 40, loads);
                        } else {
                            // Where the stem's tip is compressed the member twists locally once
                            // GI_t + M·2z_j < 0: M_cr is at most GI_t/(2·|z_j|).
                            reference = TwistWithoutWarping(eiz, git, l, k, zj, -zj, a, zg, 128);
                            if (zj < 0)
                                reference = std::min(reference, git / (-2 * zj));
                        }
                        EXPECT_LE(own, reference * (1 + 1e-6));
                        EXPECT_GE(own, reference * (1 - (eiw > 0 ? 2e-4 : 1e-3)));
                    }
}
