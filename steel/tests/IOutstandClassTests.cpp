// The class of an I section's flange outstands under axial force and bending about z, through the
// member check (S355, γM0 = 1.0), against hand values to EN 1993-1-1 Table 5.2 and (6.42): the α of
// the class-1 and class-2 limits is that of the plastic stress distribution.

#include "CapacityRecords.h"
#include "CheckResults.h"
#include "SectionFixture.h"
#include "StlIProfil.h"
#include "StlUsymmIProfil.h"

#include <algorithm>
#include <cmath>

using namespace sectiontest;

// A welded I 320 × 300, flanges 12, web 8 (no fillets), S355: A = 2·300·12 + 296·8 = 9568 mm²,
// I_z = 2·12·300³/12 + 296·8³/12, W_el,z = I_z/150; the flange outstands c = (300 − 8)/2 = 146,
// c/t = 12.17 (10ε = 8.14 < c/t ≤ 14ε = 11.39 is passed too: class 3 needs 21ε√k_σ). Under tension N
// and M_z the plastic distribution compresses A_c = (A − N/f_y)/2: with N +600 kN, 3939 mm² > the
// flanges' b·t_f = 3600, so the neutral line lies in the web and the outstands on the compressed
// side are compressed through: α = 1, and c/t > 10ε is not class 2. The elastic ψ over the flat
// outstand (from y = 4 to 150) gives k_σ = 0.57 − 0.21ψ + 0.07ψ² (EN 1993-1-5 Table 4.2) and the
// class-3 limit 21ε√k_σ above c/t: class 3, u = (N/A + M_z/W_el,z)/f_y by (6.42). The elastic α
// (the compressed share of b/2 at the tip, 0.44) made it class 1 and u = M_z/M_pl,z = 0.207, half
// of EN's 0.490; with N +300 the same (EN 0.401). Without N the outstand's root is unstressed and
// its α 1 elastically too (class 3 as before). Tolerance 0.5 %.
TEST(IOutstandClass, TensionAndBendingAboutZTakeAlphaOfThePlasticDistribution)
{
    const double fy = 355, eps = std::sqrt(235 / fy);
    const double b = 300, tf = 12, tw = 8, hw = 296, c = (b - tw) / 2;
    const double area = 2 * b * tf + hw * tw;
    const double iz = 2 * tf * b * b * b / 12 + hw * tw * tw * tw / 12, wz = iz / (b / 2);
    auto stressAt = [&](double n, double mz, double y) { return n * 1e3 / area - mz * 1e6 * y / iz; };   // MPa
    auto elastic = [&](double n, double mz) { return (std::fabs(n) * 1e3 / area + mz * 1e6 / wz) / fy; };
    // Class 3 of the compressed tip's outstand by its elastic ψ over the flat width.
    auto classThree = [&](double n, double mz) {
        const double tip = stressAt(n, mz, b / 2), root = stressAt(n, mz, tw / 2);
        const double psi = root / tip;   // the tip the more compressed, ψ ≥ −3 here
        const double k = 0.57 - 0.21 * psi + 0.07 * psi * psi;
        return c / tf <= 21 * eps * std::sqrt(k);
    };
    struct Row {
        const char* name;
        float n, mz;
    };
    const Row table[] = {
        {"N +600, M_z 40", 600, 40},
        {"N +300, M_z 40", 300, 40},
        {"M_z 40 alone", 0, 40},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        const double compressedArea = (area - row.n * 1e3 / fy) / 2;
        ASSERT_GT(compressedArea, b * tf);   // α = 1 on the compressed side
        ASSERT_GT(c / tf, 10 * eps);
        if (row.n > 0) {
            ASSERT_TRUE(classThree(row.n, row.mz));
        }
        CheckedMember m([] { return new CStlProfil_I; },
                        [](CSecTable& table) {
                            table.kind = 4;
                            table.group = 0;
                            table.rolled = false;
                        },
                        [=](CStlProfil* p) {
                            const float dims[] = {320, 300, 12, 0, 8};
                            for (int i = 0; i < 5; ++i)
                                p->SetFieldFloat(dims[i] / 1000, CStlProfil_I::fieldH + i);
                            p->ComputeDerivedValues();
                        },
                        {row.n, 0, row.mz, 0, 0});
        CStalKapTverrResult* result = m.sections.at(1);
        const double expected = elastic(row.n, row.mz);
        EXPECT_EQ(result->GetFieldInt(CStalKapTverrResult::fieldClass), 3);
        EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldUtilisation), expected, expected * 5e-3);
    }
}

// The same for a welded I with unequal flanges, 300 × 12 on top and 360 × 12 below, web 296 × 8, S355:
// A = 300·12 + 360·12 + 296·8 = 10 288 mm², I_z = 12(300³ + 360³)/12 + 296·8³/12. Under N +600 kN
// with M_z 40 kNm A_c = (A − N/f_y)/2 = 4299 mm² passes the compressed halves of both flanges
// (12·150 + 12·180 = 3960): the line lies in the web and the outstands on the compressed side are
// compressed through, α = 1. The top flange's outstands c = 146, c/t 12.2 > 10ε, are class 3 by the
// elastic ψ (as above), so (6.42): u = (N/A + M_z·180/I_z)/f_y at the wider flange's tip.
// Tolerance 0.5 %.
TEST(IOutstandClass, UnequalFlangesUnderTensionAndBendingAboutZTakeAlphaOfThePlasticDistribution)
{
    const double fy = 355, eps = std::sqrt(235 / fy);
    const double bo = 300, bu = 360, tf = 12, tw = 8, hw = 296, n = 600, mz = 40, c = (bo - tw) / 2;
    const double area = (bo + bu) * tf + hw * tw;
    const double iz = tf * (bo * bo * bo + bu * bu * bu) / 12 + hw * tw * tw * tw / 12;
    ASSERT_GT((area - n * 1e3 / fy) / 2, tf * (bo + bu) / 2);
    ASSERT_GT(c / tf, 10 * eps);
    // The top flange's compressed outstand, flat from y = 4 to 150: ψ = σ(4)/σ(150) and Table 4.2.
    auto stressAt = [&](double y) { return n * 1e3 / area - mz * 1e6 * y / iz; };
    const double psi = stressAt(tw / 2) / stressAt(bo / 2);
    ASSERT_LT(c / tf, 21 * eps * std::sqrt(0.57 - 0.21 * psi + 0.07 * psi * psi));
    const double expected = (n * 1e3 / area + mz * 1e6 * (bu / 2) / iz) / fy;
    CheckedMember m([] { return new CStlUsymm_I_Profil; },
                    [](CSecTable& table) {
                        table.kind = 17;
                        table.group = 0;
                        table.rolled = false;
                    },
                    [](CStlProfil* p) {
                        using P = CStlUsymm_I_Profil;
                        p->SetFieldFloat(0.320f, P::fieldH);
                        p->SetFieldFloat(0.300f, P::fieldBo);
                        p->SetFieldFloat(0.012f, P::fieldTfo);
                        p->SetFieldFloat(0.360f, P::fieldBu);
                        p->SetFieldFloat(0.012f, P::fieldTfu);
                        p->SetFieldFloat(0.008f, P::fieldTw);
                        p->ComputeDerivedValues();
                    },
                    {static_cast<float>(n), 0, static_cast<float>(mz), 0, 0});
    CStalKapTverrResult* result = m.sections.at(1);
    EXPECT_EQ(result->GetFieldInt(CStalKapTverrResult::fieldClass), 3);
    EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldUtilisation), expected, expected * 5e-3);
}
