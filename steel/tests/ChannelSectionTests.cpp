// The channel: constants from its dimensions against published European tables (UPE, EN 10365
// dimensions) and an integration over the outline made here, its classification and the limit
// to elastic resistance under forces across the web, its class-4 effective area against EN 1993-1-5
// by hand, its shear area.

#include "CheckResults.h"
#include "OpenSectionFixture.h"
#include "StalStavKsElem.h"
#include "StlUProfil.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace sectiontest;

namespace {

constexpr int grade235 = 1;
constexpr int grade355 = 3;

struct Channel {
    float h, b, tw, tf, r;   // mm
};
constexpr Channel upe200{200, 80, 6, 11, 13};
constexpr Channel upe300{300, 100, 9.5f, 15, 15};

class ChannelTest : public OpenSectionTest {
protected:
    CStlProfil_U* Row(const Channel& c, int kind = 12)
    {
        auto* row = NewRow<CStlProfil_U>(kind, 3);
        const float dims[] = {c.h, c.b, c.tw, c.tf};
        for (int i = 0; i < 4; ++i)
            row->SetFieldFloat(dims[i] / 1000, CStlProfil_U::fieldH + i);
        row->SetFieldFloat(c.r / 1000, CStlProfil_U::fieldR);
        row->ComputeDerivedValues();
        return row;
    }
};

// The channel integrated in thin strips across y (mm): the web over the full height, the two
// root fillets (height of the spandrel r − √(r² − (r − s)²) at s from the web face), the flanges.
// Returns the area; A/2 splits it at ypl, and W_pl,z = ∫|y − ypl| dA.
double IntegratedWplz(const Channel& c, double& area)
{
    const int n = 400000;
    const double dy = c.b / double(n);
    auto height = [&](double y) {
        if (y < c.tw)
            return double(c.h);
        const double s = y - c.tw;
        double fillet = 0;
        if (s < c.r)
            fillet = c.r - std::sqrt(c.r * c.r - (c.r - s) * (c.r - s));
        return 2 * (c.tf + fillet);
    };
    area = 0;
    for (int i = 0; i < n; ++i)
        area += height((i + 0.5) * dy) * dy;
    double below = 0, ypl = 0;
    for (int i = 0; i < n && below < area / 2; ++i) {
        below += height((i + 0.5) * dy) * dy;
        ypl = (i + 1) * dy;
    }
    double w = 0;
    for (int i = 0; i < n; ++i) {
        const double y = (i + 0.5) * dy;
        w += std::fabs(y - ypl) * height(y) * dy;
    }
    return w;
}

}  // namespace

// UPE 200 (200 × 80 × 6 × 11, r 13), published: A 29.01 cm², cy (y_s) 2.56 cm, Iy 1909 cm⁴,
// Wel,y 190.9 cm³, Wpl,y 220.1 cm³, Iz 187.3 cm⁴; each within 0.2 %. Av,z by EN 1993-1-1
// 6.2.6 (3)(c): A − 2b·tf + (tw + r)·tf = 13.50 cm² in classes 1 and 2, the web h·tw otherwise.
TEST_F(ChannelTest, Upe200FromItsDimensionsMatchesPublishedTables)
{
    CStlProfil_U* row = Row(upe200);
    struct Value {
        const char* name;
        int field;
        double scale, expected;
    };
    const Value table[] = {
        {"A", CStlProfil_U::fieldA, 1e4, 29.01},     {"cy", CStlProfil_U::fieldCy, 1e2, 2.56},
        {"Iy", CStlProfil_U::fieldIy, 1e8, 1909},    {"Wel,y", CStlProfil_U::fieldWy, 1e6, 190.9},
        {"Wpl,y", CStlProfil_U::fieldWpy, 1e6, 220.1}, {"Iz", CStlProfil_U::fieldIz, 1e8, 187.3},
    };
    for (const Value& v : table) {
        SCOPED_TRACE(v.name);
        EXPECT_NEAR(row->GetFieldFloat(v.field) * v.scale, v.expected, v.expected * 0.002);
    }
    EXPECT_NEAR(row->GetShearArea(CStlProfil::axisZ, 1) * 1e4, 13.50, 0.005);
    EXPECT_NEAR(row->GetShearArea(CStlProfil::axisZ, 3) * 1e4, 20.0 * 0.6, 1e-4);
    EXPECT_NEAR(row->GetShearArea(CStlProfil::axisY, 3) * 1e4, 2 * 8.0 * 1.1, 1e-4);
    EXPECT_NEAR(row->GetRadiusOfGyration(CStlProfil::axisZ), std::sqrt(187.3e-8 / 29.01e-4), 0.002 * 0.0254);
}

// UPE 300: the flanges hold less than half the area, so the plastic axis about z lies in the web
// (y_p = A/2h = 9.44 mm from the back, tw 9.5 mm); Wpl,z 136.7 cm³, within 0.3 % of a strip
// integration over the outline with its fillets. UPE 200 has its axis in the flanges, across the
// fillets, which the table formula lumps at their centroids: within 0.5 %.
TEST_F(ChannelTest, PlasticModulusAboutZWithTheAxisInTheWebOrTheFlanges)
{
    for (const Channel& c : {upe300, upe200}) {
        SCOPED_TRACE(c.h);
        CStlProfil_U* row = Row(c);
        double area = 0;
        const double wplz = IntegratedWplz(c, area);
        EXPECT_NEAR(row->GetFieldFloat(CStlProfil_U::fieldA) * 1e6, area, area * 1e-3);
        const double tolerance = c.h == upe300.h ? 0.003 : 0.005;
        EXPECT_NEAR(row->GetFieldFloat(CStlProfil_U::fieldWpz) * 1e9, wplz, wplz * tolerance);
        EXPECT_NEAR(row->GetSectionModulus(CStlProfil::axisZ, 1, nullptr) * 1e9, wplz, wplz * tolerance);
    }
    EXPECT_NEAR(Row(upe300)->GetFieldFloat(CStlProfil_U::fieldWpz) * 1e6, 136.7, 0.1);
}

// UPE 200 in S355: web c/t = 152/6 = 25.3 ≤ 33ε, flanges 61/11 = 5.5 ≤ 9ε: class 1 in compression,
// in tension with bending about z, and under compression with My. Compression with Mz (or shear
// along y) acts across the web: the channel is held to class 3.
TEST_F(ChannelTest, ClassOneUnlessCompressionMeetsBendingAcrossTheWeb)
{
    CStlProfil_U* row = Row(upe200);
    auto s355 = Material(grade355);
    struct Case {
        const char* name;
        float n, mz, my, vy;
        int sectionClass;
    };
    const Case cases[] = {
        {"N", -300, 0, 0, 0, 1},     {"N + My", -300, 0, 20, 0, 1}, {"tension + Mz", 500, 1, 0, 0, 1},
        {"N + Mz", -300, 2, 0, 0, 3}, {"N + Vy", -300, 0, 0, 10, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStaalKapSnittRec* load = Load(c.n, c.mz, c.my, 0, c.vy);
        EXPECT_EQ(Classify(row, load, s355.get()), c.sectionClass);
        EXPECT_EQ(row->AllowsPlasticCheck(load), c.sectionClass == 1);
    }
}

// A built-up channel 400 × 100 × 5 × 8 (r 0) in S355 under pure compression: web c/t = 384/5 =
// 76.8 > 42ε, flanges 95/8 = 11.9 > 21ε·√0.43: class 4. EN 1993-1-5 4.4 by hand: web
// λ̄p = (c/t)/(28.4ε·2), ρ = (λ̄p − 0.22)/λ̄p²; flanges λ̄p = (c/t)/(28.4ε·√k_σ), k_σ = 0.43 (ψ = 1),
// ρ = (λ̄p − 0.188)/λ̄p²; A_eff = A − (1 − ρ_w)·c_w·tw − 2(1 − ρ_f)·c_f·tf, the centroid not
// shifted along z. Within 0.1 %.
TEST_F(ChannelTest, ClassFourEffectiveAreaInCompressionByHand)
{
    const Channel c{400, 100, 5, 8, 0};
    CStlProfil_U* row = Row(c, -1);
    auto s355 = Material(grade355);
    CStaalKapSnittRec* load = Load(-200, 0, 0);
    ASSERT_EQ(Classify(row, load, s355.get()), 4);

    const double eps = std::sqrt(235.0 / 355.0);
    const double cw = c.h - 2 * c.tf, cf = c.b - c.tw;
    const double lw = cw / c.tw / (28.4 * eps * 2);
    const double rhoW = (lw - 0.22) / (lw * lw);
    const double lf = cf / c.tf / (28.4 * eps * std::sqrt(0.43));
    const double rhoF = (lf - 0.188) / (lf * lf);
    const double a = cw * c.tw + 2 * c.b * c.tf;
    const double aeff = a - (1 - rhoW) * cw * c.tw - 2 * (1 - rhoF) * cf * c.tf;
    CStalKapTverrResult* result = load->GetResult();
    EXPECT_NEAR(row->GetArea(4, result) * 1e6, aeff, aeff * 1e-3);
    EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldShiftZ), 0, 1e-7);
    // The web loses most: the centroid moves towards the tips. From the back of the web: gross
    // cy = Σ A·y / A, effective with the web's remaining area at tw/2 and each flange's root
    // length tw + ρ_f·c_f at half its length; the shift is Y = cy − y, positive towards the back.
    const double rootLength = c.tw + rhoF * cf;
    const double webEff = aeff - 2 * c.tf * rootLength;
    const double yEff = (webEff * c.tw / 2 + 2 * c.tf * rootLength * rootLength / 2) / aeff;
    const double cy = (cw * c.tw * c.tw / 2 + 2 * c.b * c.tf * c.b / 2) / a;
    EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldShiftY) * 1e3, cy - yEff, std::fabs(cy - yEff) * 0.005);
}

// Where the plastic axis about z passes from the flanges into the web the two forms of Wpl,z
// agree.
TEST_F(ChannelTest, PlasticModulusAboutZIsContinuousAtTheBackOfTheFlanges)
{
    const float h = 0.3f, b = 0.1f, tf = 0.015f, r = 0;
    // A/2 = h·tw with A = (h − 2tf)·tw + 2·tf·b: tw = 2·tf·b/(h + 2tf).
    const float boundary = 2 * tf * b / (h + 2 * tf);
    const float inWeb = CStlProfil_U::PlasticModulusZ(h, b, boundary * 1.0001f, tf, r);
    const float inFlanges = CStlProfil_U::PlasticModulusZ(h, b, boundary * 0.9999f, tf, r);
    EXPECT_NEAR(inWeb, inFlanges, inFlanges * 1e-3);
}

namespace {
// UPE 200 in S355 under tension N = 0.7 N_pl with Mz = ±0.38 M_pl,z,Rd, through the member check:
// the moment combines with N, never the larger of the two ratios (0.70 before for both senses).
// Plastic (class 1): |Mz| over the exact plastic M_N about the centroid by strips across the
// outline with its fillets, 1.108 for the sense that compresses the back of the web, above the
// 1.08 of EN 1993-1-1 6.2.1 (7); the other sense stays at N alone, 0.70. Tolerance 1 % (the
// production code leaves the fillets out of the reduction).
TEST(ChannelMemberCheck, TensionWithBendingAcrossTheWebCombines)
{
    const Channel c = upe200;
    auto width = [&](double y) {   // y from the back of the web
        if (y < c.tw)
            return double(c.h);
        const double s = y - c.tw;
        return 2 * (c.tf + (s < c.r ? c.r - std::sqrt(c.r * c.r - (c.r - s) * (c.r - s)) : 0.0));
    };
    const double fy = 355e3;
    for (double sense : {1.0, -1.0}) {
        SCOPED_TRACE(sense > 0 ? "tips compressed" : "back compressed");
        CheckedMember member(
            [] { return new CStlProfil_U; },
            [](CSecTable& table) {
                table.kind = 12;
                table.group = 3;
            },
            [&](CStlProfil* row) {
                const float dims[] = {c.h, c.b, c.tw, c.tf};
                for (int i = 0; i < 4; ++i)
                    row->SetFieldFloat(dims[i] / 1000, CStlProfil_U::fieldH + i);
                row->SetFieldFloat(c.r / 1000, CStlProfil_U::fieldR);
                row->ComputeDerivedValues();
            },
            SecForces{});
        const double area = member.profile->GetFieldFloat(CStlProfil_U::fieldA);
        const double wpz = member.profile->GetFieldFloat(CStlProfil_U::fieldWpz);
        for (CStalKapTverrResult* result : member.sections) {
            auto* load = static_cast<CStaalKapSnittRec*>(result->GetFieldRecord(0));
            load->SetFieldFloat(static_cast<float>(0.7 * area * fy), CStaalKapSnittRec::fieldN);
            load->SetFieldFloat(static_cast<float>(sense * 0.38 * wpz * fy), CStaalKapSnittRec::fieldMz);
        }
        member.member->CheckMember();
        const double mn = StripPlasticMoment(width, c.b, -0.7, sense > 0);
        const double exact = 0.38 * StripPlasticMoment(width, c.b, 0, true) / mn;
        for (CStalKapTverrResult* result : member.sections) {
            const float u = result->GetFieldFloat(CStalKapTverrResult::fieldUtilisation);
            EXPECT_EQ(result->GetFieldInt(CStalKapTverrResult::fieldClass), 1);
            EXPECT_NEAR(u, std::max(0.7, exact), 0.01 * exact);
            if (sense < 0) {
                EXPECT_GE(u, 0.7f + 0.38f);
            }
        }
    }
}
}  // namespace
