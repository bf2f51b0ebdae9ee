// The class-4 web of an I section in bending, through the member check (S355, γM0 = 1.0), against
// a hand calculation to EN 1993-1-5 4.4 with the web's ψ of 4.4 (3).

#include "CapacityRecords.h"
#include "CheckResults.h"
#include "HandEffectiveWeb.h"
#include "SectionFixture.h"
#include "StalEuroStavKsElem.h"
#include "StalTverrsnitt.h"
#include "StlIProfil.h"
#include "StlUsymmIProfil.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

using namespace sectiontest;

namespace {
constexpr double fy = 355;
const double eps = std::sqrt(235 / fy);

struct Girder {
    double bo, tfo, bu, tfu, hw, tw;   // mm, no fillets
};

// M/(W_eff f_y) of a welded I whose top flange M compresses (kNm). The compression flange's
// outstands c = (b_o − t_w)/2 by Table 4.2 (ψ = 1, k_σ = 0.43): ρ = (λ̄_p − 0.188)/λ̄_p², b_eff =
// t_w + 2ρc. By 4.4 (3) the web's ψ follows the stresses of the section with that flange and the
// whole web: ψ = (z_bottom end − z_c)/(z_top end − z_c); k_σ = 7.81 − 6.29ψ + 9.78ψ² (Table 4.1),
// ρ of (4.2), b_c = h_w/(1 − ψ), b_e1 = 0.4ρb_c against the compression flange and the hole
// (1 − ρ)b_c below it; W_eff = I_eff/(largest fibre distance).
double HandUtilisation(const Girder& g, double m)
{
    const double h = g.hw + g.tfo + g.tfu, c = (g.bo - g.tw) / 2;
    const double lambdaF = c / g.tfo / (28.4 * eps * std::sqrt(0.43));
    const double rhoF = std::min((lambdaF - 0.188) / (lambdaF * lambdaF), 1.0);
    const HandPlate top{(g.tw + 2 * rhoF * c) * g.tfo, h - g.tfo / 2, 0}, bottom{g.bu * g.tfu, g.tfu / 2, 0};
    double area = 0, centroid = 0, second = 0;
    SumPlates({top, bottom, {g.hw * g.tw, g.tfu + g.hw / 2, g.tw * std::pow(g.hw, 3) / 12}}, area, centroid, second);
    const double psi = (g.tfu - centroid) / (h - g.tfo - centroid);
    const double k = 7.81 - 6.29 * psi + 9.78 * psi * psi;
    const double lambdaW = g.hw / g.tw / (28.4 * eps * std::sqrt(k));
    EXPECT_GT(lambdaW, 0.5 + std::sqrt(0.085 - 0.055 * psi));
    const double rhoW = (lambdaW - 0.055 * (3 + psi)) / (lambdaW * lambdaW);
    const double bc = g.hw / (1 - psi), upper = 0.4 * rhoW * bc, hole = (1 - rhoW) * bc;
    const double lower = g.hw - upper - hole;
    SumPlates({top, bottom, {upper * g.tw, h - g.tfo - upper / 2, g.tw * std::pow(upper, 3) / 12},
               {lower * g.tw, g.tfu + lower / 2, g.tw * std::pow(lower, 3) / 12}},
              area, centroid, second);
    return m * 1e6 / (second / std::max(centroid, h - centroid) * fy);
}

// The member check's flexural buckling of a welded I (curves b about y and c about z, tf ≤ 40)
// that buckles on the area compressed (mm²), under the push n (kN), at f_y 355 and γM1 1.0:
// λ̄ = √(A f_y/N_cr) with N_cr = π²EI/L² of the gross plates, χ of (6.49), N_b,Rd = χ·A·f_y and
// the N term N/(χ N_Rk) of (6.61) and (6.62); in pure compression those are the whole
// expressions.
void ExpectFlexuralBuckling(CStalKapStavResultEuro* result, const handweb::Girder& g, double compressed,
                            double length, double n, bool pure)
{
    using R = CStalKapStavResultEuro;
    constexpr int nTermY = 20, nTermZ = 21;   // the member result's N/(χ·N_Rk/γM1)
    double area = 0, iy = 0, iz = 0;
    handweb::GrossConstants(g, area, iy, iz);
    struct Axis {
        const char* name;
        double i, alpha;
        int lambda, nbRd, nTerm, expression;
    };
    const Axis axes[] = {{"about y", iy, 0.34, R::fieldLambdaY, R::fieldNbyRd, nTermY, R::fieldMaxExpressionY},
                         {"about z", iz, 0.49, R::fieldLambdaZ, R::fieldNbzRd, nTermZ, R::fieldMaxExpressionZ}};
    for (const Axis& a : axes) {
        SCOPED_TRACE(a.name);
        const double ncr = std::numbers::pi * std::numbers::pi * 210000 * a.i / (length * length);   // N
        const double lambda = std::sqrt(compressed * fy / ncr);
        const double nbRd = handweb::BucklingReduction(lambda, a.alpha, false) * compressed * fy / 1000;   // kN
        const double u = -n / nbRd;
        EXPECT_NEAR(result->GetFieldFloat(a.lambda), lambda, lambda * 2e-3);
        EXPECT_NEAR(result->GetFieldFloat(a.nbRd), nbRd, nbRd * 2e-3);
        EXPECT_NEAR(result->GetFieldFloat(a.nTerm), u, u * 2e-3);
        if (pure) {
            EXPECT_NEAR(result->GetFieldFloat(a.expression), u, u * 2e-3);
        }
    }
}
}  // namespace

// A welded I 1000 × 300, flanges 10, web 980 × 6, S355, M_y 1000 kNm: ψ ≈ −0.92 (with ψ = −1 of
// the gross section it read 0.911 against 0.920). A welded I with unequal flanges, 300 × 10 on
// top (compressed), 400 × 20 below, web 1000 × 6, M_y 1000: ψ ≈ −0.49 (0.857 against 0.868; the
// web's flat ends were taken (t_fo + t_fu)/2 in from both fibres). Tolerance 0.2 %.
TEST(IEffectiveWeb, TheWebsStressRatioFollowsTheEffectiveCompressionFlange)
{
    struct Row {
        const char* name;
        Girder girder;
        bool mono;
    };
    const Row table[] = {
        {"doubly symmetric", {300, 10, 300, 10, 980, 6}, false},
        {"unequal flanges, the smaller compressed", {300, 10, 400, 20, 1000, 6}, true},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        const Girder g = row.girder;
        const double expected = HandUtilisation(g, 1000);
        std::function<void(CStlProfil*)> fill;
        if (row.mono)
            fill = [=](CStlProfil* p) {
                using P = CStlUsymm_I_Profil;
                const float h = static_cast<float>(g.hw + g.tfo + g.tfu);
                const float dims[][2] = {{h, P::fieldH}, {300, P::fieldBo}, {10, P::fieldTfo}, {400, P::fieldBu},
                                         {20, P::fieldTfu}, {6, P::fieldTw}};
                for (const auto& d : dims)
                    p->SetFieldFloat(d[0] / 1000, static_cast<int>(d[1]));
                p->ComputeDerivedValues();
            };
        else
            fill = [](CStlProfil* p) {
                const float dims[] = {1000, 300, 10, 0, 6};
                for (int i = 0; i < 5; ++i)
                    p->SetFieldFloat(dims[i] / 1000, CStlProfil_I::fieldH + i);
                p->ComputeDerivedValues();
            };
        CheckedMember girder(
            [mono = row.mono]() -> CKsRecord* {
                if (mono)
                    return new CStlUsymm_I_Profil;
                return new CStlProfil_I;
            },
            [mono = row.mono](CSecTable& table) {
                table.kind = mono ? 17 : 4;
                table.group = 0;
                table.rolled = false;
            },
            fill, {0, 1000, 0, 0, 0});
        CStalKapTverrResult* result = girder.sections.at(1);
        EXPECT_EQ(result->GetFieldInt(CStalKapTverrResult::fieldClass), 4);
        EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldUtilisation), expected, expected * 2e-3);
    }
}

// The class-2 I with a class-3 web (EN 1993-1-1 5.5.2 (11), 6.2.2.4) under N + M through the member
// check, S355, γM0 = γM1 = 1.0, no fillets, 10 m long. About y against the effective section of
// Fig. 6.3 under N by hand (HandEffectiveWeb.h: the plates integrated, the neutral axis under N by
// bisection), never above M_pl,y,Rd of the section in bending: welded I 800 (300 × 18, web
// 764 × 10) of both shapes' tables, either sign of M and of N, and the unequal flanges 300 × 18
// over 250 × 15 either flange compressed. About z the web of I 366 (300 × 18, web 330 × 10, c/t
// 33.0 between 38ε and 42ε) is compressed over its height under N −1 500 kN: flanges and
// 2·20ε·t_w of web carry N with M_z, strips across the width (StripPlasticMoment); (6.38) with the
// gross web share a = 0.5 left M_z unreduced.
// N_Rd and N_Rk are those of the effective section in compression (flanges + 2·20ε·t_w of web,
// integrated by strips): u_N = |N|/(A_c f_y); the member's N/(χ N_Rk) about y (curve b) and z
// (curve c) with χ of (6.49) and λ̄ = √(A_c f_y/N_cr), N_cr = π²EI/L² of the gross plates. I 800 at
// N −600: A_c 14 054 mm² where the section of pure bending has 17 309 (u_N read 0.098 for 0.120).
// In pure compression I 716 (300 × 18, web 680 × 20: c/t 34.0 ≤ 42ε = 34.2, flanges c/t 7.78)
// has A_c 23 818 mm² against the gross 24 400 that N_Rk took. Tolerance 0.2 %.
TEST(IEffectiveWeb, AxialForceWithBendingTakesTheEffectiveSectionOfItsOwnNeutralAxis)
{
    struct Row {
        const char* name;
        Girder girder;   // bo, tfo, bu, tfu, hw, tw
        bool mono;
        float n, my, mz;
    };
    const Girder i800{300, 18, 300, 18, 764, 10}, unequal{300, 18, 250, 15, 764, 10};
    const Row table[] = {
        {"I 800, N −600, M_y +1500", i800, false, -600, 1500, 0},
        {"I 800, N −600, M_y −1500", i800, false, -600, -1500, 0},
        {"I 800, N +200, M_y −1600", i800, false, 200, -1600, 0},
        {"I 800 of the mono-symmetric table, N −600", i800, true, -600, 1500, 0},
        {"unequal flanges, the larger compressed", unequal, true, -600, 1400, 0},
        {"unequal flanges, the smaller compressed", unequal, true, -300, -1300, 0},
        {"I 366, N −1500, M_z 60", {300, 18, 300, 18, 330, 10}, false, -1500, 0, 60},
        {"I 716 in pure compression, N −1000", {300, 18, 300, 18, 680, 20}, false, -1000, 0, 0},
    };
    constexpr float length = 10000;   // mm
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        const Girder g = row.girder;
        const double h = g.hw + g.tfo + g.tfu;
        std::function<void(CStlProfil*)> fill = [=](CStlProfil* p) {
            using P = CStlUsymm_I_Profil;
            const std::pair<int, double> dims[] = {{P::fieldH, h},    {P::fieldBo, g.bo},   {P::fieldTfo, g.tfo},
                                                   {P::fieldTw, g.tw}, {P::fieldBu, g.bu}, {P::fieldTfu, g.tfu}};
            for (int i = 0; i < (row.mono ? 6 : 4); ++i)
                p->SetFieldFloat(static_cast<float>(dims[i].second / 1000), dims[i].first);
            p->ComputeDerivedValues();
        };
        CheckedMember girder(
            [mono = row.mono]() -> CKsRecord* {
                if (mono)
                    return new CStlUsymm_I_Profil;
                return new CStlProfil_I;
            },
            [mono = row.mono](CSecTable& table) {
                table.kind = mono ? 17 : 4;
                table.group = 0;
                table.rolled = false;
            },
            fill, {row.n, row.my, row.mz}, 3, length);
        const handweb::Girder hand{h, g.bo, g.tfo, g.bu, g.tfu, g.tw, 0};
        double expected = 0;
        if (row.my != 0) {
            const double mN = handweb::PlasticMomentWithAxialForce(hand, fy, eps, row.n, row.my > 0);
            const double mPl = handweb::PlasticMomentWithAxialForce(hand, fy, eps, 0, row.my > 0);
            expected = std::fabs(row.my) / std::min(mN, mPl);
        } else if (row.mz != 0) {
            const double web = 2 * 20 * eps * g.tw;
            auto width = [&](double y) {
                return std::fabs(y - g.bo / 2) <= g.tw / 2 ? g.tfo + g.tfu + web : g.tfo + g.tfu;
            };
            const double area = (g.bo * (g.tfo + g.tfu) + web * g.tw) * 1e-6;
            const double mN = StripPlasticMoment(width, g.bo, -row.n / (area * fy * 1000), true) * 1e-9 * fy * 1000;
            expected = row.mz / mN;
        }
        const double compressed = handweb::CompressedArea(hand, eps);   // mm²
        const double uN = std::fabs(row.n) * 1000 / (compressed * fy);
        for (CStalKapTverrResult* result : girder.sections) {
            ASSERT_EQ(result->GetFieldInt(CStalKapTverrResult::fieldClass), 2);
            ASSERT_TRUE(result->GetFieldInt(CStalKapTverrResultEuro::fieldOwnPlasticModuli));
            EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldUN), uN, uN * 2e-3);
            if (expected == 0)
                continue;
            // About z N/N_Rd governs the section beside (6.41): M_z against M_N,z,Rd on its own.
            const int field = row.mz == 0 ? CStalKapTverrResult::fieldUtilisation : CStalKapTverrResult::fieldUNz;
            EXPECT_NEAR(result->GetFieldFloat(field), expected, expected * 2e-3);
        }
        if (!(row.n < 0))
            continue;
        ExpectFlexuralBuckling(girder.result, hand, compressed, length, row.n, row.my == 0 && row.mz == 0);
    }
}

// A member whose M_y leaves one end unbent, I 716 as above, 10 m, N −1 000 kN, M_y 0 at the first
// end and 300 kNm at mid-span and the far end: the unbent section's class 2 rests on the effective
// web, the bent ones' on the whole web (its plastic α 0.60 makes it class 1, the flanges class 2).
// The member buckles on A_c, and its one N_Rk holds the bent sections' N term as well (EN 1993-1-1
// (6.61), (6.62)): N/(χ·A_c f_y) with χ of (6.49), curves b and c, λ̄ = √(A_c f_y/N_cr). The bent
// sections' own area gave 2.4 % less. Tolerance 0.2 %.
TEST(IEffectiveWeb, TheMembersOneAxialResistanceHoldsEverySection)
{
    const Girder g{300, 18, 300, 18, 680, 20};
    const double h = g.hw + 2 * g.tfo;
    constexpr float length = 10000;
    CheckedMember girder([]() -> CKsRecord* { return new CStlProfil_I; },
                         [](CSecTable& table) {
                             table.kind = 4;
                             table.group = 0;
                             table.rolled = false;
                         },
                         [=](CStlProfil* p) {
                             const double dims[] = {h, g.bo, g.tfo, 0, g.tw};
                             for (int i = 0; i < 5; ++i)
                                 p->SetFieldFloat(static_cast<float>(dims[i] / 1000), CStlProfil_I::fieldH + i);
                             p->ComputeDerivedValues();
                         },
                         {-1000, 0, 0}, 3, length);
    auto* member = static_cast<CStalEuroStavKsElem*>(girder.member);
    const std::vector<CStalTverrsnitt*> sections = member->GetSteelSections();
    ASSERT_EQ(sections.size(), 3u);
    for (std::size_t k = 1; k < sections.size(); ++k)
        static_cast<CStaalKapSnittRec*>(sections[k]->GetList(KsList::sectionCapacity)->GetRecord(0))
            ->SetFieldFloat(300, CStaalKapSnittRec::fieldMy);
    auto* capacity = static_cast<CStaalKapStavRec*>(member->GetList(CStalStavKsElem::capacityListId)->GetRecord(0));
    ASSERT_TRUE(member->ComputeMomentFactors(capacity));
    ASSERT_TRUE(member->CheckMember());
    ASSERT_EQ(girder.sections[0]->GetFieldInt(CStalKapTverrResult::fieldClass), 2);
    ASSERT_TRUE(girder.sections[0]->GetFieldInt(CStalKapTverrResultEuro::fieldOwnPlasticModuli));
    for (std::size_t k = 1; k < girder.sections.size(); ++k) {
        ASSERT_EQ(girder.sections[k]->GetFieldInt(CStalKapTverrResult::fieldClass), 2);
        ASSERT_FALSE(girder.sections[k]->GetFieldInt(CStalKapTverrResultEuro::fieldOwnPlasticModuli));
    }
    const handweb::Girder hand{h, g.bo, g.tfo, g.bu, g.tfu, g.tw, 0};
    ExpectFlexuralBuckling(girder.result, hand, handweb::CompressedArea(hand, eps), length, -1000, false);
}
