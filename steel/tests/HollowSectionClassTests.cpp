// Hollow sections under axial force and bending, through the member check (S355, γM0 = 1.0),
// against hand values to EN 1993-1-1 Table 5.2, 6.2.9.1 and (6.42): the α of a wall bent in its
// plane is that of the plastic stress distribution, a tube is compressed wherever its extreme fibre
// is, also between the stress points, and its moment reduced for N stays within its plastic
// interaction.

#include "CapacityRecords.h"
#include "CheckResults.h"
#include "SectionFixture.h"
#include "StlHUPProfil.h"
#include "StlRorProfil.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

using namespace sectiontest;

namespace {
constexpr double pi = std::numbers::pi;
constexpr double fy = 355;   // MPa
const double eps = std::sqrt(235 / fy);

struct Outcome {
    int sectionClass;
    double utilisation;
};
Outcome Check(const CheckedMember& m)
{
    CStalKapTverrResult* result = m.sections.at(1);
    return {result->GetFieldInt(CStalKapTverrResult::fieldClass),
            result->GetFieldFloat(CStalKapTverrResult::fieldUtilisation)};
}

// A hot-finished RHS h × b × t (mm) of a rolled table: EN 10210-2 corners r_o = 1.5t, r_i = t.
CheckedMember Rhs(float h, float b, float t, SecForces forces)
{
    return CheckedMember(
        [] { return new CStlProfil_HUP; },
        [](CSecTable& table) {
            table.kind = 7;
            table.group = 2;
            table.rolled = true;
            table.hotFinished = true;
        },
        [=](CStlProfil* row) {
            row->SetFieldFloat(h / 1000, CStlProfil_HUP::fieldH);
            row->SetFieldFloat(b / 1000, CStlProfil_HUP::fieldB);
            row->SetFieldFloat(t / 1000, CStlProfil_HUP::fieldT);
            row->ComputeDerivedValues();
        },
        forces);
}

// A circular tube d × t (mm) of a hollow-section table.
CheckedMember Chs(double d, double t, SecForces forces)
{
    return CheckedMember(
        [] { return new CStlProfil_Ror; },
        [](CSecTable& table) {
            table.kind = 5;
            table.group = 1;
        },
        [=](CStlProfil* r) {
            r->SetFieldFloat(static_cast<float>(d / 1000), CStlProfil_Ror::fieldD);
            r->SetFieldFloat(static_cast<float>(t / 1000), CStlProfil_Ror::fieldT);
            r->ComputeDerivedValues();
        },
        forces);
}

// Width at z (from the centre) of a rectangle d × w with corners of radius r, mm.
double RoundedWidth(double z, double d, double w, double r)
{
    const double a = std::fabs(z) - (d / 2 - r);
    if (std::fabs(z) > d / 2)
        return 0;
    return a <= 0 ? w : w - 2 * (r - std::sqrt(std::max(r * r - a * a, 0.0)));
}

// A and I about the axis across the depth d of an RHS d × w × t with r_o = 1.5t, r_i = t, by
// 200 000 strips across the depth (mm², mm⁴).
void RhsConstants(double d, double w, double t, double& area, double& second)
{
    const int strips = 200000;
    const double dz = d / strips;
    area = second = 0;
    for (int i = 0; i < strips; ++i) {
        const double z = -d / 2 + (i + 0.5) * dz;
        const double width = RoundedWidth(z, d, w, 1.5 * t) - RoundedWidth(z, d - 2 * t, w - 2 * t, t);
        area += width * dz;
        second += width * z * z * dz;
    }
}
}  // namespace

// RHS 400 × 200 × 8 hot-finished, S355: the side walls c/t = (400 − 3·8)/8 = 47. Under N −900 kN
// with M_y 300 kNm EN 1993-1-1 Table 5.2 takes α of the plastic distribution, in which the top
// and bottom walls yield through and the side walls carry N: α = (1 + N/(2c·t·f_y))/2 = 0.711, so
// the class-2 limit 456ε/(13α − 1) = 45.0 < 47: class 3, and (6.42) gives u = (N/A + M/W_el)/f_y =
// 1.137 (A, I by strips over the rounded outline). The elastic α (0.668) made it class 2, u 0.725 by
// (6.39), while M_y 200 was class 3 at 0.849. The same section on its side under M_z bends the top
// and bottom walls in their plane instead. With N −500 (α 0.617, class-2 limit 52.9) it stays class 2
// and (6.39) with a_w capped at 0.5 leaves M_N,y,Rd = M_pl,y,Rd; tension N +900 gives α 0.289 and
// class 1, M_N,y,Rd = M_pl,y,Rd (1 − n)/(1 − 0.5a_w). A small M_z beside changes nothing (u by (6.42)
// with M_z/W_el,z added). Under M_y 30 with M_z 20 the top wall of an SHS 200 × 200 × 5 (c/t 37) is
// compressed through in the plastic distribution as in the elastic one (ψ 0.2): α = 1, class 3
// (33ε, 38ε < 37 ≤ 42ε/(0.67 + 0.33ψ)), u = (M_y + M_z)/(W_el f_y). Tolerance 0.5 %.
TEST(HollowSectionClass, AWallBentInItsPlaneTakesAlphaOfThePlasticDistribution)
{
    const double h = 400, b = 200, t = 8, c = h - 3 * t;
    double area = 0, second = 0;
    RhsConstants(h, b, t, area, second);
    const double wel = second / (h / 2);
    // W_pl by strips: Σ|z|·dA.
    double wpl = 0;
    {
        const int strips = 200000;
        const double dz = h / strips;
        for (int i = 0; i < strips; ++i) {
            const double z = -h / 2 + (i + 0.5) * dz;
            wpl += (RoundedWidth(z, h, b, 1.5 * t) - RoundedWidth(z, h - 2 * t, b - 2 * t, t)) * std::fabs(z) * dz;
        }
    }
    auto alpha = [&](double n) { return 0.5 * (1 - n * 1e3 / (2 * c * t * fy)); };   // n in kN, tension +
    auto classTwoLimit = [&](double a) { return 456 * eps / (13 * a - 1); };
    auto elastic = [&](double n, double m) { return (std::fabs(n) * 1e3 / area + m * 1e6 / wel) / fy; };
    auto plastic = [&](double n, double m) {
        const double aw = std::min((area - 2 * b * t) / area, 0.5);
        const double factor = std::min((1 - std::fabs(n) * 1e3 / (area * fy)) / (1 - 0.5 * aw), 1.0);
        return m * 1e6 / (wpl * fy * factor);
    };
    ASSERT_LT(classTwoLimit(alpha(-900)), c / t);
    ASSERT_GT(classTwoLimit(alpha(-500)), c / t);
    ASSERT_GT(36 * eps / alpha(900), c / t);

    struct Row {
        const char* name;
        bool onItsSide;   // h and b swapped, the moment about z
        SecForces forces;
        int sectionClass;
        double expected;
    };
    double areaZ = 0, secondZ = 0;
    RhsConstants(b, h, t, areaZ, secondZ);
    const double welZ = secondZ / (b / 2);
    double square = 0, squareSecond = 0;
    RhsConstants(200, 200, 5, square, squareSecond);
    const double squareWel = squareSecond / 100;
    const Row table[] = {
        {"N −900, M_y 300: class 3 by the plastic α", false, {-900, 300, 0, 0, 0}, 3, elastic(-900, 300)},
        {"N −900, M_y 300, M_z 1", false, {-900, 300, 1, 0, 0}, 3, elastic(-900, 300) + 1e6 / welZ / fy},
        {"N −900, M_y 200: class 3", false, {-900, 200, 0, 0, 0}, 3, elastic(-900, 200)},
        {"on its side, N −900, M_z 300: class 3", true, {-900, 0, 300, 0, 0}, 3, elastic(-900, 300)},
        {"N −500, M_y 300: class 2, (6.39)", false, {-500, 300, 0, 0, 0}, 2, plastic(-500, 300)},
        {"N +900, M_y 300: class 1, (6.39)", false, {900, 300, 0, 0, 0}, 1, plastic(900, 300)},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        CheckedMember m = row.onItsSide ? Rhs(b, h, t, row.forces) : Rhs(h, b, t, row.forces);
        const Outcome out = Check(m);
        EXPECT_EQ(out.sectionClass, row.sectionClass);
        EXPECT_NEAR(out.utilisation, row.expected, row.expected * 5e-3);
    }
    {
        SCOPED_TRACE("SHS 200 × 200 × 5, M_y 30, M_z 20: class 3");
        const double psi = (-30 + 20) / (-30.0 - 20);
        ASSERT_LT(38 * eps, 37);
        ASSERT_LE(37, 42 * eps / (0.67 + 0.33 * psi));
        const Outcome out = Check(Rhs(200, 200, 5, {0, 30, 20, 0, 0}));
        const double expected = 50e6 / squareWel / fy;
        EXPECT_EQ(out.sectionClass, 3);
        EXPECT_NEAR(out.utilisation, expected, expected * 5e-3);
    }
}

// CHS 273 × 5 in S355 (d/t 54.6 > 70ε² = 46.3: class 3 wherever compressed) under N +500 kN and a
// resultant moment of 34.64 kNm, at 22.5° from the y axis and about y alone. σ_N = N/A = 118.8 MPa
// and M/W_el = 125 MPa, so the extreme fibre in the plane of the resultant is compressed by 6 MPa
// while every stress point 22.5° away stays in tension: class 3 by Table 5.2 and (6.42)
// u = (N/A + M/W_el)/f_y = 0.687 both ways (before: class 1 at 22.5°, 0.335). Below, M 30 kNm
// compresses no fibre (class 1: u = n). A = π(d² − d_i²)/4, W_el = π(d⁴ − d_i⁴)/(32d). Tolerance
// 0.3 %.
TEST(HollowSectionClass, ATubeIsCompressedWhereItsExtremeFibreIs)
{
    const double d = 273, di = 263, n = 500;
    const double area = pi * (d * d - di * di) / 4, wel = pi * (std::pow(d, 4) - std::pow(di, 4)) / (32 * d);
    const double angle = pi / 8;
    struct Row {
        const char* name;
        double moment, angle;
        int sectionClass;
        double expected;
    };
    const double compressed = (n * 1e3 / area + 34.64e6 / wel) / fy;
    ASSERT_LT(n * 1e3 / area - 34.64e6 / wel, 0);
    ASSERT_GT(n * 1e3 / area - 34.64e6 / wel * std::cos(angle), 0);
    ASSERT_GT(n * 1e3 / area - 30e6 / wel, 0);
    const Row table[] = {
        {"resultant 34.64 at 22.5°", 34.64, angle, 3, compressed},
        {"34.64 about y", 34.64, 0, 3, compressed},
        {"30 at 22.5°, nothing compressed", 30, angle, 1, n * 1e3 / (area * fy)},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        const float my = static_cast<float>(row.moment * std::cos(row.angle));
        const float mz = static_cast<float>(row.moment * std::sin(row.angle));
        CheckedMember tube = Chs(d, 5, SecForces{static_cast<float>(n), my, mz});
        const Outcome out = Check(tube);
        EXPECT_EQ(out.sectionClass, row.sectionClass);
        EXPECT_NEAR(out.utilisation, row.expected, row.expected * 3e-3);
    }
}

// CHS 168.3 × 4 in S355 (d/t 42.1 ≤ 70ε²: class 2) under N = −n·A·f_y and M_y. EN 1993-1-1
// 6.2.9.1 (2) asks for the plastic moment reduced for N: for the ring, that of the straight neutral
// line leaving (1 + n)/2 of the area compressed, here by 200 000 strips across the diameter. The
// tube's 1 − n^1.7 lies below it at n = 0.5 and stays (u = M/(M_pl(1 − n^1.7)), on the safe side),
// but above it from n ≈ 0.7: at n = 0.9 it gave M_N,Rd 4.4 % high (u 0.958 for M_y = M_N,Rd by
// EN). M_pl = W_pl·f_y, W_pl = (d³ − d_i³)/6. Tolerance 0.3 %.
TEST(HollowSectionClass, ATubesMomentReducedForAxialForceNeverPassesItsPlasticInteraction)
{
    const double d = 168.3, t = 4, di = d - 2 * t;
    const double area = pi * (d * d - di * di) / 4, wpl = (d * d * d - di * di * di) / 6;
    auto width = [&](double x) {
        const double z = x - d / 2;
        auto chord = [&](double r) { return std::fabs(z) < r ? 2 * std::sqrt(r * r - z * z) : 0.0; };
        return chord(d / 2) - chord(di / 2);
    };
    struct Row {
        double n, momentShare;   // M_y over EN's M_N,Rd
        bool formulaGoverns;
    };
    const Row table[] = {{0.5, 0.9, true}, {0.8, 1.0, false}, {0.9, 1.0, false}};
    for (const Row& row : table) {
        SCOPED_TRACE(row.n);
        const double exact = StripPlasticMoment(width, d, row.n, true) / wpl;   // M_N,Rd/M_pl,Rd
        const double formula = 1 - std::pow(row.n, 1.7);
        ASSERT_EQ(formula < exact, row.formulaGoverns);
        const double mpl = wpl * fy * 1e-6;                                      // kNm
        const double m = row.momentShare * exact * mpl;
        const double expected = std::max(row.n, m / (std::min(formula, exact) * mpl));
        CheckedMember tube = Chs(d, t, SecForces{static_cast<float>(-row.n * area * fy / 1000), static_cast<float>(m)});
        const Outcome out = Check(tube);
        EXPECT_EQ(out.sectionClass, 2);
        EXPECT_NEAR(out.utilisation, expected, expected * 3e-3);
    }
}

// A welded box 800 × 600 × 8 (flanges 600 × 8, webs 784 × 8 between them, no corner radii), S355,
// under M 1000 kNm about its strong axis, and the same box on its side about z. EN 1993-1-5 4.4 by
// hand: the compression flange c/t = 584/8 = 73 (ψ = 1, k_σ = 4) has ρ = (λ̄_p − 0.22)/λ̄_p², the
// lost (1 − ρ)c in its middle; by 4.4 (3) the web's ψ follows the stresses of the section with that
// flange effective and the webs whole, whose centroid moves down: ψ = (t − z_c)/(h − t − z_c), about
// −0.81 (not −1, where the webs c/t 98 < 124ε would stay whole). Then
// k_σ = 7.81 − 6.29ψ + 9.78ψ² (Table 4.1), ρ of (4.2), b_c = c/(1 − ψ), b_e1 = 0.4ρb_c from the
// compression flange and the hole (1 − ρ)b_c below it; W_eff = I_eff/(largest fibre distance),
// u = M/(W_eff f_y). The webs kept whole gave u 4.4 % lower. Tolerance 0.3 %.
TEST(HollowSectionClass, AWebsStressRatioFollowsTheEffectiveCompressionFlange)
{
    const double h = 800, b = 600, t = 8, cf = b - 2 * t, cw = h - 2 * t, m = 1000;
    // Plates as area, centroid height from the bottom fibre and own second moment.
    const double lambdaF = cf / t / (28.4 * eps * 2), rhoF = (lambdaF - 0.22) / (lambdaF * lambdaF);
    const HandPlate top{rhoF * cf * t + 2 * t * t, h - t / 2, 0}, bottom{b * t, t / 2, 0};
    double area = 0, centroid = 0, second = 0;
    SumPlates({top, bottom, {2 * cw * t, h / 2, 2 * t * cw * cw * cw / 12}}, area, centroid, second);
    const double psi = (t - centroid) / (h - t - centroid);   // bottom over top end of the web
    ASSERT_GT(psi, -0.9);
    const double k = 7.81 - 6.29 * psi + 9.78 * psi * psi;
    const double lambdaW = cw / t / (28.4 * eps * std::sqrt(k));
    ASSERT_GT(lambdaW, 0.5 + std::sqrt(0.085 - 0.055 * psi));
    const double rhoW = (lambdaW - 0.055 * (3 + psi)) / (lambdaW * lambdaW);
    const double bc = cw / (1 - psi), upper = 0.4 * rhoW * bc, hole = (1 - rhoW) * bc, lower = cw - upper - hole;
    SumPlates({top, bottom, {2 * upper * t, h - t - upper / 2, 2 * t * upper * upper * upper / 12},
               {2 * lower * t, t + lower / 2, 2 * t * lower * lower * lower / 12}},
              area, centroid, second);
    const double weff = second / std::max(centroid, h - centroid);
    const double expected = m * 1e6 / (weff * fy);
    auto box = [](float depth, float width, SecForces forces) {
        return CheckedMember(
            [] { return new CStlProfil_HUP; },
            [](CSecTable& table) {
                table.kind = 7;
                table.group = 2;
                table.rolled = false;
            },
            [=](CStlProfil* row) {
                row->SetFieldFloat(depth / 1000, CStlProfil_HUP::fieldH);
                row->SetFieldFloat(width / 1000, CStlProfil_HUP::fieldB);
                row->SetFieldFloat(0.008f, CStlProfil_HUP::fieldT);
                row->ComputeDerivedValues();
            },
            forces);
    };
    for (bool onItsSide : {false, true}) {
        SCOPED_TRACE(onItsSide ? "on its side, M_z" : "M_y");
        const Outcome out = Check(onItsSide ? box(600, 800, {0, 0, 1000, 0, 0}) : box(800, 600, {0, 1000, 0, 0, 0}));
        EXPECT_EQ(out.sectionClass, 4);
        EXPECT_NEAR(out.utilisation, expected, expected * 3e-3);
    }
}
