// The member stability formulas against hand calculations to EN 1993-1-1, EN 1993-1-2 and
// EN 1993-1-5 and published tables. Sections: HE 200 B (200×200×9×15, r 18) and IPE 300
// (300×150×7.1×10.7, r 15) as rows computing their constants from the dimensions; published
// constants (ArcelorMittal sales programme) HE 200 B A 78.08 cm², iy 8.54 cm, iz 5.07 cm;
// IPE 300 Iz 603.8 cm⁴, It 20.12 cm⁴, Iw 125.9·10³ cm⁶, Wpl,y 628.4 cm³. S355, E 210000 MPa,
// G 81000 MPa.

#include "EuroStavKontroll.h"
#include "SectionFixture.h"
#include "StalGeomQuery.h"
#include "StalNasjonalDefault.h"
#include "StlIProfil.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using namespace sectiontest;

namespace {
using K = CEuroStavKontroll;
constexpr double pi = std::numbers::pi;
constexpr double fy = 355, e = 210000e3, g = 81000e3;   // MPa, kN/m²

// χ = 1/(Φ + √(Φ² − λ̄²)), Φ = 0.5[1 + α(λ̄ − 0.2) + λ̄²], EN 1993-1-1 (6.49).
double HandChi(double lambda, double alpha)
{
    double phi = 0.5 * (1 + alpha * (lambda - 0.2) + lambda * lambda);
    return 1 / (phi + std::sqrt(phi * phi - lambda * lambda));
}

// The national set's view of a rolled I profile.
struct RolledI : CStalGeomQuery {
    explicit RolledI(CStlProfil_I* p) : profile(p) {}
    double GetMaxThickness() override { return profile->GetMaxThickness(); }
    int GetProfileGroupType() override { return CStalGeomQuery::groupISections; }
    double GetHeightToWidthRatio() override { return profile->GetHeightToWidthRatio(); }
    bool IsRolled() override { return true; }
    CStlProfil_I* profile;
};

using MemberStabilityTest = ISectionRowTest;

// A document that maps the class-4 fire warning to a text.
class CFireDocument : public CTovDocument {
public:
    int GetWarningId(unsigned bit, int) override { return bit == K::warnClass4InFire ? 22156 : 0; }
};
}  // namespace

// HE 200 B, L = 5 m pinned, S355: λ̄ = L/(i·93.9ε) with the published radii, curves b (y) and
// c (z) of Table 6.2 (h/b ≤ 1.2, tf ≤ 100 mm). Tolerance 0.5 % (computed against published
// constants and 93.9 for π√(E/235)).
TEST_F(MemberStabilityTest, FlexuralBucklingOfHe200b)
{
    CStlProfil_I* profile = AddRow(200, 200, 9, 15, 18);
    const double length = 5000, epsilon = std::sqrt(235 / fy);
    struct Row {
        const char* name;
        int axis;
        double radius;   // m, published
        int curve;
        double alpha;
    };
    const Row table[] = {
        {"about y, curve b", CStlProfil::axisY, 0.0854, K::curveB, 0.34},
        {"about z, curve c", CStlProfil::axisZ, 0.0507, K::curveC, 0.49},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        int curve = profile->GetBucklingCurve(row.axis, fy);
        EXPECT_EQ(curve, row.curve);
        double alpha = K::GetImperfectionFactor(curve, fy);
        EXPECT_DOUBLE_EQ(alpha, row.alpha);

        double area = profile->GetArea(3, nullptr);
        EXPECT_NEAR(area, 78.08e-4, 78.08e-4 * 0.005);
        double ncr = K::GetCriticalForce(length, e, profile->GetSecondMoment(row.axis, 3, nullptr));
        double nRd = 1000 * area * fy / 1.0;
        K::Buckling b = K::CheckBuckling(true, ncr, area, fy, nRd, alpha, false);

        double lambda = length / 1000 / (row.radius * 93.9 * epsilon);
        double chi = HandChi(lambda, row.alpha);
        ASSERT_TRUE(b.computed);
        EXPECT_TRUE(b.applies);
        EXPECT_NEAR(b.lambda, lambda, lambda * 0.005);
        EXPECT_NEAR(b.chi, chi, chi * 0.005);
        EXPECT_NEAR(b.nbRd, chi * 1000 * 78.08e-4 * fy, chi * 1000 * 78.08e-4 * fy * 0.01);
    }
}

// Slenderness limits and limit values: no reduction up to 0.2 outside fire, no check without a
// compressed member, no NaN for a length or stiffness of 0.
TEST(MemberStabilityLimits, BucklingLimitsAndGuards)
{
    const double area = 78.08e-4;
    const double squash = 1000 * area * fy;
    struct Row {
        const char* name;
        bool checked;
        double ncr;
        bool fire;
        bool computed, applies;
        double chi;
    };
    const Row table[] = {
        {"λ̄ 0.19 outside fire: off, χ 1", true, squash / (0.19 * 0.19), false, true, false, 1.0},
        {"λ̄ 0.21 outside fire: on", true, squash / (0.21 * 0.21), false, true, true, HandChi(0.21, 0.34)},
        {"not compressed: off", false, squash, false, true, false, 1.0},
        {"no buckling length: N_cr none, λ̄ 0", true, K::GetCriticalForce(0, e, 1e-5), false, true, false, 1.0},
        {"no stiffness: N_cr none", true, K::GetCriticalForce(5000, e, 0), false, true, false, 1.0},
        {"N_cr 0: not computed", true, 0.0, false, false, false, 1.0},
        {"N_cr NaN: not computed", true, std::nan(""), false, false, false, 1.0},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        K::Buckling b = K::CheckBuckling(row.checked, row.ncr, area, fy, squash, 0.34, row.fire);
        EXPECT_EQ(b.computed, row.computed);
        EXPECT_EQ(b.applies, row.applies);
        EXPECT_NEAR(b.chi, row.chi, 1e-12);
        EXPECT_TRUE(std::isfinite(b.lambda));
    }
    EXPECT_EQ(K::GetReductionFactor(1e300, 0.34, false), 0.0);
    EXPECT_EQ(K::GetReductionFactor(std::nan(""), 0.34, true), 0.0);
}

// IPE 300, S355, L = 6 m, uniform moment, load at the shear centre (C1 = 1, z_g = 0): M_cr from
// EN 1993-1-1 (NCCI SN003) with the published constants, about 90.5 kNm; tolerance 0.5 % (the
// row's constants within 0.3 % of the table). χ_LT by 6.3.2.3: rolled, h/b = 2, curve b,
// λ̄_LT,0 = 0.4, β = 0.75, plastic W = W_pl,y; tolerance 0.5 %.
TEST_F(MemberStabilityTest, LateralTorsionalBucklingOfIpe300)
{
    CStlProfil_I* profile = AddRow(300, 150, 7.1f, 10.7f, 15);
    const double length = 6.0;
    const double iz = 603.8e-8, it = 20.12e-8, iw = 125.9e-9, wply = 628.4e-6;
    double handMcr = pi * pi * e * iz / (length * length)
                     * std::sqrt(iw / iz + length * length * g * it / (pi * pi * e * iz));
    EXPECT_NEAR(handMcr, 90.5, 0.5);

    double mcr = K::GetCriticalMoment(1, 0, 0, 0, 0, length * 1000, e, g, profile->GetSecondMoment(3, 3, nullptr),
                                      profile->GetTorsionConstant(), profile->GetWarpingConstant());
    EXPECT_NEAR(mcr, handMcr, handMcr * 0.005);

    RolledI query(profile);
    auto national = CStalNasjonalDefault::Create(CStalNasjonalDefault::annexRecommended);
    int curve = national->GetLTBucklingCurve(&query);
    EXPECT_EQ(curve, CStalNasjonalDefault::curveB);
    double alpha = national->GetLTImperfectionFactor(curve);
    double lambda0 = national->GetLambdaLT0(&query), beta = national->GetBetaLT(&query);

    double lambda = K::GetLTSlenderness(profile->GetFieldFloat(CStlProfil_I::fieldWpy), fy, mcr);
    double handLambda = std::sqrt(1000 * wply * fy / handMcr);
    EXPECT_NEAR(lambda, handLambda, handLambda * 0.005);

    double phi = 0.5 * (1 + 0.34 * (handLambda - 0.4) + 0.75 * handLambda * handLambda);
    double handChi = 1 / (phi + std::sqrt(phi * phi - 0.75 * handLambda * handLambda));
    EXPECT_NEAR(K::GetLTReductionFactor(lambda, alpha, lambda0, beta, false), handChi, handChi * 0.005);

    // Limits: below λ̄_LT,0 no reduction; no length gives no M_cr and λ̄_LT 0; no lateral stiffness
    // gives χ_LT 0, never NaN.
    EXPECT_EQ(K::GetLTReductionFactor(0.39, alpha, lambda0, beta, false), 1.0);
    EXPECT_EQ(K::GetLTSlenderness(wply, fy, K::GetCriticalMoment(1, 0, 0, 0, 0, 0, e, g, iz, it, iw)), 0.0);
    double none = K::GetLTSlenderness(wply, fy, K::GetCriticalMoment(1, 0, 0, 0, 0, 6000, e, g, 0, it, iw));
    EXPECT_EQ(K::GetLTReductionFactor(none, alpha, lambda0, beta, false), 0.0);
}

// EN 1993-1-2 4.2.4: θ_a,cr = 39.19·ln(1/(0.9674·μ0^3.833) − 1) + 482; Table 4.1 gives 585 °C for
// μ0 = 0.50 and 711 °C for 0.22 (tolerance 0.5 °C, the table's rounding).
TEST(MemberStabilityFire, CriticalTemperature)
{
    auto formula = [](double mu) { return 39.19 * std::log(1 / (0.9674 * std::pow(mu, 3.833)) - 1) + 482; };
    struct Row {
        const char* name;
        double mu0;
        bool class4;
        double expected;
        double tolerance;
    };
    const Row table[] = {
        {"Table 4.1, μ0 0.50", 0.50, false, 585, 0.5},
        {"Table 4.1, μ0 0.22", 0.22, false, 711, 0.5},
        {"μ0 1.0: just below 350", 1.0, false, formula(1.0), 1e-9},
        {"μ0 below 0.013 taken as 0.013", 0.001, false, formula(0.013), 1e-9},
        {"μ0 0: taken as 0.013, finite", 0.0, false, formula(0.013), 1e-9},
        {"class 4 limited to 350", 0.3, true, 350, 0},
        {"above 1: does not hold at 20 °C", 1.01, false, K::largest, 0},
        {"NaN: no temperature", std::nan(""), false, K::largest, 0},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(K::GetCriticalTemperature(row.mu0, row.class4), row.expected, row.tolerance);
    }
    EXPECT_LT(formula(1.0), 350.0);
}

// Class 4 is refused in fire above 350 °C, with its warning once; at or below the limit and
// outside fire it is allowed without a message.
TEST(MemberStabilityFire, Class4InFireWarns)
{
    KsRecordingMessageSink messages;
    KsScopedMessageSink scope(&messages);
    CFireDocument doc;
    EXPECT_TRUE(K::IsClass4Allowed(false, 600, 350, &doc));
    EXPECT_TRUE(K::IsClass4Allowed(true, 350, 350, &doc));
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_FALSE(K::IsClass4Allowed(true, 400, 350, &doc));
    EXPECT_FALSE(K::IsClass4Allowed(true, 500, 350, &doc));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_TRUE(messages.messages[0].type & KsMb::iconError);
}

// A stocky column in fire keeps a reduction (EN 1993-1-2 4.2.3.2, no plateau): λ̄_20 = 0.15,
// S355 at 500 °C with k_y,θ 0.78 and k_E,θ 0.60 (EN 1993-1-2 Table 3.1): λ̄_θ = λ̄·√(k_y,θ/k_E,θ),
// α = 0.65·√(235/f_y), φ = 0.5(1 + αλ̄_θ + λ̄_θ²). Tolerance 1e-9 relative.
TEST(MemberStabilityFire, StockyColumnInFireIsReduced)
{
    const double area = 78.08e-4, ky = 0.78, kE = 0.60, lambda20 = 0.15;
    double ncr20 = 1000 * area * fy / (lambda20 * lambda20);
    double alpha = K::GetImperfectionFactor(K::curveFire, fy);
    EXPECT_NEAR(alpha, 0.65 * std::sqrt(235 / fy), 1e-12);

    K::Buckling b = K::CheckBuckling(true, ncr20 * kE, area, fy * ky, 1000 * area * fy * ky, alpha, true);
    double lambda = lambda20 * std::sqrt(ky / kE);
    double phi = 0.5 * (1 + alpha * lambda + lambda * lambda);
    double chi = 1 / (phi + std::sqrt(phi * phi - lambda * lambda));
    EXPECT_TRUE(b.applies);
    EXPECT_NEAR(b.lambda, lambda, lambda * 1e-9);
    EXPECT_NEAR(b.chi, chi, chi * 1e-9);
    EXPECT_LT(b.chi, 0.95);

    K::Buckling cold = K::CheckBuckling(true, ncr20, area, fy, 1000 * area * fy, 0.34, false);
    EXPECT_FALSE(cold.applies);
    EXPECT_EQ(cold.chi, 1.0);
}

// EN 1993-1-5 5.2, 5.3, Table 5.1: web 1200 × 8 mm (h_w/t = 150), S355, η = 1.2, γM1 = 1.0.
// Unstiffened: limit 72ε/η = 48.8, λ̄_w = (h_w/t)/(86.4ε); stiffened at a = 1200 mm:
// k_τ = 5.34 + 4(h_w/a)² = 9.34, limit 31ε√k_τ/η, λ̄_w = (h_w/t)/(37.4ε√k_τ). Tolerance 1e-9.
TEST(MemberStabilityShear, WebShearBuckling)
{
    const double eps = std::sqrt(235 / fy), eta = 1.2, hw = 1.2, t = 0.008;
    const double unstiff = 150 / (86.4 * eps), stiff = 150 / (37.4 * eps * std::sqrt(9.34));
    struct Row {
        const char* name;
        double slenderness, spacing;
        bool rigid, applies;
        double lambda, chi;
    };
    const Row table[] = {
        {"unstiffened, non-rigid end post", 150, 0, false, true, unstiff, 0.83 / unstiff},
        {"unstiffened, rigid end post, λ̄_w ≥ 1.08", 150, 0, true, true, unstiff, 1.37 / (0.7 + unstiff)},
        {"stiffened a = h_w", 150, 1200, false, true, stiff, 0.83 / stiff},
        {"stocky web: not applicable", 40, 0, false, false, K::largest, K::largest},
        {"between 0.83/η and 1.08 with rigid post: 0.83/λ̄_w", 70, 0, true, true, 70 / (86.4 * eps),
         0.83 / (70 / (86.4 * eps))},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        double height = row.slenderness * t;
        K::ShearBuckling s = K::CheckShearBuckling(height * t, row.slenderness, height, row.spacing, 6000, row.rigid,
                                                   eps, eta, fy, 1.0);
        EXPECT_EQ(s.applies, row.applies);
        EXPECT_NEAR(s.lambdaW, row.lambda, row.lambda * 1e-9);
        EXPECT_NEAR(s.chiW, row.chi, row.chi * 1e-9);
        if (row.applies) {
            EXPECT_NEAR(s.vbRd, 1000 * row.chi * fy / std::sqrt(3.0) * height * t, 1e-6);
        }
    }
    EXPECT_FALSE(K::CheckShearBuckling(hw * t, 150, hw, 0, 6000, false, eps, 0, fy, 1.0).applies);
}

// Moment factors: EN 1993-1-2 Table 4.2 (β_M: end moments 1.8 − 0.7ψ, uniform load 1.3,
// concentrated load 1.4, end moments with a uniform load M_Q/ΔM = 1 giving 1.3), EN 1993-1-1 Table B.3 (C_m) and Table A.2 (C_mi,0 with
// π²EIδ/(L²M) = π²·5/48 for a uniform load). d = 5/48 uniform, 1/12 concentrated. Tolerance 0.002.
TEST(MemberStabilityFactors, MomentFactors)
{
    const double uniform = 5.0 / 48, point = 1.0 / 12;
    struct Row {
        const char* name;
        double m1, ms, m2, psi, d;
        double betaM, cm;
    };
    const Row table[] = {
        {"uniform moment", 100, 100, 100, 1, 0, 1.1, 1.0},
        {"end moments ψ = 0", 100, 50, 0, 0, 0, 1.8, 0.6},
        {"end moments ψ = −1: C_m 0.2 raised to 0.4", 100, 0, -100, -1, 0, 2.5, 0.4},
        {"simply supported, uniform load", 0, 100, 0, 1, uniform, 1.3, 0.95},
        {"simply supported, concentrated load", 0, 100, 0, 1, point, 1.4, 0.9},
        {"fixed ends, uniform load: α_s = −0.5", -100, 50, -100, 1, uniform, 1.3, 0.5},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(K::GetCm(row.m1, row.ms, row.m2, row.psi, row.d), row.cm, 0.002);
        EXPECT_NEAR(K::GetEquivalentMomentFactor(row.m1, row.ms, row.m2, row.psi, row.d), row.betaM, 0.002);
    }
    // Table A.2 with N_Ed/N_cr = 0.5 (N_cr passed as −N_cr).
    EXPECT_NEAR(K::GetCmi0(100, 0, -100, -1, 0, -500, -1000), 0.79 - 0.21 + 0.36 * (-1.33) * 0.5, 1e-9);
    EXPECT_NEAR(K::GetCmi0(0, 100, 0, 1, uniform, -500, -1000), 1 + (pi * pi * 5 / 48 - 1) * 0.5, 1e-9);
    EXPECT_EQ(K::GetCmi0(0, 100, 0, 1, uniform, -1500, -1000), -1.0);
    EXPECT_NEAR(K::GetCmi0(100, 100, 100, 1, 0, -500, K::largest), 1.0, 1e-9);
}

// Table A.2's second row, C_mi,0 = 1 + (π²·E·I·|δ_x|/(L²·|M(x)|) − 1)·N/N_cr, takes the largest
// deflection and the largest moment along a simply supported member. By hand, per L²/(E·I), with
// sagging positive: end moments M_A, M_B give M_A·x(1 − x)(2 − x)/6 + M_B·x(1 − x²)/6 (x = ξ/L), a
// uniform load of qL²/8 = m gives m·(x − 2x³ + x⁴)/3, and P at a = αL gives
// P·L·(1 − α)·x(1 − (1 − α)² − x²)/6 for x ≤ α (mirrored beyond); their largest over 20 001
// points. N/N_cr = 0.3.
struct SimpleMember {
    const char* name;
    double ma, mb, uniform;   // kNm: end moments, qL²/8
    double pl, at;            // kNm: P·L of a concentrated load, at αL (0: none)
};

double DeflectionAt(const SimpleMember& c, double x)
{
    double v = c.ma * x * (1 - x) * (2 - x) / 6 + c.mb * x * (1 - x * x) / 6 +
               c.uniform * (x - 2 * x * x * x + x * x * x * x) / 3;
    if (c.pl != 0) {
        const double a = c.at, b = 1 - a;
        v += x <= a ? c.pl * b * x * (1 - b * b - x * x) / 6 : c.pl * a * (1 - x) * (1 - a * a - (1 - x) * (1 - x)) / 6;
    }
    return v;
}

double MomentAt(const SimpleMember& c, double x)
{
    const double load = c.pl != 0 ? c.pl * (x <= c.at ? (1 - c.at) * x : c.at * (1 - x)) : 0.0;
    return c.ma * (1 - x) + c.mb * x + 4 * c.uniform * x * (1 - x) + load;
}

double HandRatio(const SimpleMember& c)
{
    double deflection = 0, moment = 0;
    for (int i = 0; i <= 20000; ++i) {
        deflection = std::max(deflection, std::fabs(DeflectionAt(c, i / 20000.0)));
        moment = std::max(moment, std::fabs(MomentAt(c, i / 20000.0)));
    }
    return deflection / moment;
}

TEST(AnnexAMomentFactor, TakesTheLargestDeflectionAndMomentAlongTheMember)
{
    const SimpleMember cases[] = {
        {"+100/−100 with qL²/8 = 12", 100, -100, 12, 0, 0},
        {"−80/0 with qL²/8 = 30", -80, 0, 30, 0, 0},
        {"+60/−20 with P at L/4, PL/4·3/4 = 45", 60, -20, 0, 240, 0.25},
        // A lateral load far below a tenth of the end moments' range is a lateral load: Table
        // A.2's second row, not the first row's 0.58 − 0.4788·0.3 = 0.436 of ψ = −1.
        {"+100/−100 with qL²/8 = 10", 100, -100, 10, 0, 0},
        {"+100/−100 with qL²/8 = 1", 100, -100, 1, 0, 0},
        {"+100/−100 with qL²/8 = 0.05", 100, -100, 0.05, 0, 0},
    };
    const double ratio = 0.3;
    for (const SimpleMember& c : cases) {
        SCOPED_TRACE(c.name);
        const double d = HandRatio(c);
        const double expected = 1 + (pi * pi * d - 1) * ratio;
        // Under a uniform load the mid-span values gave D too small: C_mi,0 on the unsafe side.
        const double midRatio = std::fabs(DeflectionAt(c, 0.5)) / std::max({std::fabs(c.ma), std::fabs(c.mb),
                                                                            std::fabs(MomentAt(c, 0.5))});
        if (c.pl == 0) {
            EXPECT_GT(d, midRatio * 1.15);
        }
        // The member's own diagram at 21 sections (the load point one of them): the sampled
        // integration within 0.2 % of D.
        std::vector<double> x, m;
        for (int i = 0; i <= 20; ++i) {
            x.push_back(6000.0 * i / 20);
            m.push_back(MomentAt(c, i / 20.0));
        }
        EXPECT_NEAR(K::GetDeflectionRatio(x.data(), m.data(), x.size()), d, 2e-3 * d);
        EXPECT_NEAR(K::GetCmi0(c.ma, MomentAt(c, 0.5), c.mb, K::GetEndMomentRatio(c.ma, c.mb), 0.0, -ratio * 1000,
                               -1000, K::GetDeflectionRatio(x.data(), m.data(), x.size())),
                    expected, 1e-3);
        // From the end moments, span moment and load shape alone (the uniform load's d = 5/48).
        if (c.pl == 0) {
            EXPECT_NEAR(K::GetCmi0(c.ma, MomentAt(c, 0.5), c.mb, K::GetEndMomentRatio(c.ma, c.mb), 5.0 / 48,
                                   -ratio * 1000, -1000),
                        expected, 1e-4);
        }
    }
    // The first case by the numbers: C_my,0 = 0.773 (mid-span's deflection gave 0.737).
    EXPECT_NEAR(1 + (pi * pi * HandRatio(cases[0]) - 1) * ratio, 0.7727, 1e-4);
    // qL²/8 = 10 by the numbers: 0.768 (it read the first row's 0.436).
    EXPECT_NEAR(1 + (pi * pi * HandRatio(cases[3]) - 1) * ratio, 0.7683, 1e-4);
    // No cliff: from qL²/8 = 0.05 up to 12 the factor rises smoothly with the load, each step of
    // 0.05 kNm moving it by less than 1e-3 (by hand 0.748 to 0.773 over the range).
    double before = K::GetCmi0(100, 0.05, -100, -1, 5.0 / 48, -ratio * 1000, -1000);
    for (double u = 0.1; u <= 12.0; u += 0.05) {
        const double now = K::GetCmi0(100, u, -100, -1, 5.0 / 48, -ratio * 1000, -1000);
        EXPECT_GE(now, before - 1e-9) << "qL²/8 = " << u;
        EXPECT_LT(now - before, 1e-3) << "qL²/8 = " << u;
        before = now;
    }
    // End moments alone keep the first row.
    EXPECT_NEAR(K::GetCmi0(100, 0, -100, -1, 5.0 / 48, -ratio * 1000, -1000), 0.58 + 0.36 * (-1.33) * ratio, 1e-9);
}

// Annex B for a class-1 I section, u_N = 0.4, χ_y 0.8, χ_z 0.5 (n_y 0.5, n_z 0.8), λ̄_y 0.7,
// λ̄_z 1.1, C_my 0.6 raised to 0.9 (n_z > n_y), C_mz 0.7. By hand (Tables B.1, B.2):
// k_yy = 0.9(1 + 0.5·0.5) = 1.125; k_zz = 0.7(1 + 0.8·min(1.6, 1.4)) = 1.484; k_yz = 0.6·k_zz;
// k_zy = 0.6·k_yy without LT (also with negligible M_z), with LT about y (C_mLT = 0.9)
// max(1 − 0.1·1.1·0.8/0.65, 1 − 0.1·0.8/0.65) = 0.876923. Class 3: k_yy = 0.9(1 + 0.42·0.5),
// k_zz = 0.7(1 + 0.8·0.6), k_yz = k_zz, k_zy = 0.8·k_yy. Tolerance 1e-9.
TEST(MemberStabilityFactors, AnnexBFactors)
{
    K::InteractionInput in;
    in.method = K::methodAnnexB;
    in.uN = 0.4;
    in.uMy = 0.3;
    in.uMz = 0.2;
    in.bucklingY = in.bucklingZ = true;
    in.lambdaY = 0.7;
    in.lambdaZ = 1.1;
    in.chiY = 0.8;
    in.chiZ = 0.5;
    in.cmy = 0.6;
    in.cmz = 0.7;
    struct Row {
        const char* name;
        int sectionClass;
        bool lt;
        double uMz;
        double kyy, kyz, kzy, kzz;
    };
    const Row table[] = {
        {"class 1, no LT", 1, false, 0.2, 1.125, 0.6 * 1.484, 0.6 * 1.125, 1.484},
        {"class 1, no LT, negligible M_z: k_zy = 0.6 k_yy", 1, false, 0.0, 1.125, 0.6 * 1.484, 0.6 * 1.125, 1.484},
        {"class 1, LT about y", 1, true, 0.2, 1.125, 0.6 * 1.484, 1 - 0.08 / 0.65, 1.484},
        {"class 3, no LT, negligible M_z: k_zy = 0.8 k_yy", 3, false, 0.0, 0.9 * 1.21, 0.7 * 1.48, 0.8 * 0.9 * 1.21,
         0.7 * 1.48},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        in.sectionClass = row.sectionClass;
        in.lt = row.lt;
        in.uMz = row.uMz;
        K::InteractionFactors f = K::GetInteractionFactors(in);
        ASSERT_TRUE(f.ok);
        EXPECT_NEAR(f.kyy, row.kyy, 1e-9);
        EXPECT_NEAR(f.kyz, row.kyz, 1e-9);
        EXPECT_NEAR(f.kzy, row.kzy, 1e-9);
        EXPECT_NEAR(f.kzz, row.kzz, 1e-9);
        EXPECT_EQ(f.muY, K::largest);
        EXPECT_EQ(f.cyy, K::largest);
        EXPECT_EQ(f.cmy, 0.9) << "the C_my the factors took";
        EXPECT_EQ(f.cmz, 0.7);
    }
}

// The fire form (EN 1993-1-2 (4.21)): β_M,y 1.1, λ̄_y,θ 0.5, u_N 0.3 (already against γM,fi),
// χ_y 0.6: μ_y = (2.2 − 5)·0.5 + 0.44·1.1 + 0.29 = −0.626, k_y = 1 + 0.626·0.3/0.6 = 1.313, the
// same with method 0 outside fire (u_N against γM1, not divided by it again). Annex A with
// N_Ed at N_cr,y fails with every value the largest float; with N = 0, μ = 1.
TEST(MemberStabilityFactors, FireFormAndAnnexALimits)
{
    K::InteractionInput in;
    in.uN = 0.3;
    in.bucklingY = true;
    in.lambdaY = 0.5;
    in.chiY = 0.6;
    in.cmy = 1.1;
    in.yieldToModulus = 1.3;
    for (bool fire : {true, false}) {
        SCOPED_TRACE(fire ? "in fire" : "method 0 outside fire");
        in.fire = fire;
        in.method = K::methodFire;
        K::InteractionFactors f = K::GetInteractionFactors(in);
        ASSERT_TRUE(f.ok);
        EXPECT_NEAR(f.muY, -0.626, 1e-9);
        EXPECT_NEAR(f.kyy, 1.313, 1e-9);
        EXPECT_NEAR(f.kzy, 1.313, 1e-9);
        EXPECT_EQ(f.kzz, 1.0);
    }
    in.fire = false;
    in.method = K::methodAnnexA;
    in.sectionClass = 3;
    in.n = -1000;
    in.ncrY = 1000;
    K::InteractionFactors failed = K::GetInteractionFactors(in);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.kyy, K::largest);
    EXPECT_EQ(failed.muY, K::largest);

    in.n = 0;
    in.area = 53.81e-4;
    in.wY = 557e-6;
    K::InteractionFactors zero = K::GetInteractionFactors(in);
    ASSERT_TRUE(zero.ok);
    EXPECT_DOUBLE_EQ(zero.muY, 1.0);
    EXPECT_DOUBLE_EQ(zero.kyy, 1.1);
    EXPECT_EQ(zero.cyy, 0.0);

    in.method = 7;
    EXPECT_FALSE(K::GetInteractionFactors(in).ok);
}

// The member expressions at one section, by hand from EN 1993-1-1 (6.61), (6.62) and
// EN 1993-1-2 (4.21a), (4.22) with k_yy 1.2, k_yz 0.5, k_zy 0.7, k_zz 1.1, u_N 0.3, u_My 0.4,
// u_Mz 0.1, χ_y 0.8, χ_z 0.6, χ_LT 0.5, k_LT 0.9. Tolerance 1e-12.
TEST(MemberStabilityFactors, SectionExpressions)
{
    K::InteractionFactors k;
    k.ok = true;
    k.kyy = 1.2, k.kyz = 0.5, k.kzy = 0.7, k.kzz = 1.1;
    K::SectionInput base;
    base.n = -100;
    base.uN = 0.3, base.uMy = 0.4, base.uMz = 0.1, base.uLT = 0.4;
    base.chiY = 0.8, base.chiZ = 0.6, base.chiLT = 0.5, base.chiLTTension = 0.75, base.kLT = 0.9;
    struct Row {
        const char* name;
        bool fire, buckling, lt;
        double n, uN;
        K::Expressions expected;
    };
    const Row table[] = {
        {"pure bending, LT off: only the section counts", false, false, false, 0, 0, {0, 0, 0}},
        {"buckling and LT outside fire", false, true, true, -100, 0.3,
         {1.2 * 0.4 / 0.5 + 0.5 * 0.1 + 0.3 / 0.8, 0.7 * 0.4 / 0.5 + 1.1 * 0.1 + 0.3 / 0.6, 0.4 / 0.5}},
        {"in fire χ_LT leaves the buckling expressions", true, true, true, -100, 0.3,
         {1.2 * 0.4 + 0.5 * 0.1 + 0.3 / 0.8, 0.7 * 0.4 + 1.1 * 0.1 + 0.3 / 0.6,
          0.9 * 0.4 / 0.5 + 0.3 / 0.6 + 1.1 * 0.1}},
        {"tension with LT: raised χ_LT,t", false, false, true, 100, 0.3,
         {1.2 * 0.4 / 0.75 + 0.5 * 0.1, 0.7 * 0.4 / 0.75 + 1.1 * 0.1, 0.4 / 0.5}},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        K::SectionInput in = base;
        in.fire = row.fire;
        in.bucklingY = in.bucklingZ = row.buckling;
        in.lt = row.lt;
        in.n = row.n;
        in.uN = row.uN;
        K::Expressions x = K::GetSectionExpressions(in, k);
        EXPECT_NEAR(x.y, row.expected.y, 1e-12);
        EXPECT_NEAR(x.z, row.expected.z, 1e-12);
        EXPECT_NEAR(x.lt, row.expected.lt, 1e-12);
    }
    K::SectionInput in = base;
    in.lt = true;
    K::Expressions failed = K::GetSectionExpressions(in, K::InteractionFactors{});
    EXPECT_EQ(failed.y, K::largest);
    EXPECT_EQ(failed.lt, K::largest);
}
