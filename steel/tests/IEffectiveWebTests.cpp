// The class-4 web of an I section in bending, through the member check (S355, γM0 = 1.0), against
// a hand calculation to EN 1993-1-5 4.4 with the web's ψ of 4.4 (3).

#include "CapacityRecords.h"
#include "CheckResults.h"
#include "SectionFixture.h"
#include "StlIProfil.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace sectiontest;

// A welded I 1000 × 300, flanges 10, web 980 × 6 (no fillets), S355, under M_y 1000 kNm. By hand:
// the compression flange's outstands c = (300 − 6)/2 = 147, c/t 14.7 (ψ = 1, k_σ = 0.43, Table
// 4.2): ρ = (λ̄_p − 0.188)/λ̄_p², b_eff = 6 + 2ρc. By 4.4 (3) the web's ψ follows the stresses of
// the section with that flange and the whole web, whose centroid lies lower: ψ =
// (t_f − z_c)/(h − t_f − z_c) ≈ −0.92, k_σ = 7.81 − 6.29ψ + 9.78ψ² (Table 4.1), ρ of (4.2),
// b_c = c/(1 − ψ), b_e1 = 0.4ρb_c against the compression flange, the hole (1 − ρ)b_c below it;
// W_eff = I_eff/(largest fibre distance), u = M/(W_eff f_y). With ψ = −1 of the gross section
// it read 1 % lower (0.911 against 0.920). Tolerance 0.2 %.
TEST(IEffectiveWeb, TheWebsStressRatioFollowsTheEffectiveCompressionFlange)
{
    const double fy = 355, eps = std::sqrt(235 / fy);
    const double h = 1000, b = 300, tf = 10, tw = 6, hw = h - 2 * tf, c = (b - tw) / 2, m = 1000;
    struct Plate {
        double a, z, i;
    };
    auto sum = [](const std::vector<Plate>& plates, double& area, double& centroid, double& second) {
        area = centroid = second = 0;
        for (const Plate& p : plates)
            area += p.a, centroid += p.a * p.z;
        centroid /= area;
        for (const Plate& p : plates)
            second += p.i + p.a * (p.z - centroid) * (p.z - centroid);
    };
    const double lambdaF = c / tf / (28.4 * eps * std::sqrt(0.43));
    const double rhoF = (lambdaF - 0.188) / (lambdaF * lambdaF);
    ASSERT_LT(rhoF, 1);
    const Plate top{(tw + 2 * rhoF * c) * tf, h - tf / 2, 0}, bottom{b * tf, tf / 2, 0};
    double area = 0, centroid = 0, second = 0;
    sum({top, bottom, {hw * tw, h / 2, tw * hw * hw * hw / 12}}, area, centroid, second);
    const double psi = (tf - centroid) / (h - tf - centroid);
    ASSERT_GT(psi, -0.95);
    const double k = 7.81 - 6.29 * psi + 9.78 * psi * psi;
    const double lambdaW = hw / tw / (28.4 * eps * std::sqrt(k));
    ASSERT_GT(lambdaW, 0.5 + std::sqrt(0.085 - 0.055 * psi));
    const double rhoW = (lambdaW - 0.055 * (3 + psi)) / (lambdaW * lambdaW);
    const double bc = hw / (1 - psi), upper = 0.4 * rhoW * bc, hole = (1 - rhoW) * bc, lower = hw - upper - hole;
    sum({top, bottom, {upper * tw, h - tf - upper / 2, tw * upper * upper * upper / 12},
         {lower * tw, tf + lower / 2, tw * lower * lower * lower / 12}},
        area, centroid, second);
    const double expected = m * 1e6 / (second / std::max(centroid, h - centroid) * fy);
    CheckedMember girder([] { return new CStlProfil_I; },
                         [](CSecTable& table) {
                             table.kind = 4;
                             table.group = 0;
                             table.rolled = false;
                         },
                         [=](CStlProfil* p) {
                             const float dims[] = {1000, 300, 10, 0, 6};
                             for (int i = 0; i < 5; ++i)
                                 p->SetFieldFloat(dims[i] / 1000, CStlProfil_I::fieldH + i);
                             p->ComputeDerivedValues();
                         },
                         {0, static_cast<float>(m), 0, 0, 0});
    CStalKapTverrResult* result = girder.sections.at(1);
    EXPECT_EQ(result->GetFieldInt(CStalKapTverrResult::fieldClass), 4);
    EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldUtilisation), expected, expected * 2e-3);
}
