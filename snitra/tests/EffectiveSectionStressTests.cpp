// Class 4 sections through the cross-section document: the stresses at the points and the
// comparison stress built on them are those of the effective section about its own centroid
// (EN 1993-1-1 6.2.2.5, (6.44), 6.2.7 (5) → 6.2.1 (5)), and the effective section under N of
// EN 1993-1-5 4.3 with its centroid's shift. The hand values below take the plates (or a published
// gross section less its lost strips) and the effective widths of EN 1993-1-5 4.4 in the test.
// The document's partial factors are the Norwegian annex's (γM0 = 1.05).

#include "SnitraFixture.h"

#include "CapacityRecords.h"
#include "CheckResults.h"
#include "HandEffectiveSection.h"
#include "HandTorsion.h"
#include "KsRecordList.h"
#include "StalAnalCheckRecords.h"
#include "StalAnalStavElem.h"
#include "StalAnalyseKsRec.h"
#include "StalTverrsnitt.h"
#include "StanalEffectiveSection.h"
#include "StlUsymmIProfil.h"
#include "StressPoints.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace snitratest;

namespace {
constexpr unsigned userEdit = KsChange::checkBefore | KsChange::checkAfter;
constexpr double gammaM0 = 1.05, fy = 355, fd = fy / gammaM0;
const double epsilon = std::sqrt(235 / fy);

// The plates and the effective widths of EN 1993-1-5 4.4 at this steel's ε.
double InternalRho(double slenderness, double psi) { return HandEffective::InternalRho(slenderness, psi, epsilon); }
double OutstandRho(double slenderness) { return HandEffective::OutstandRho(slenderness, epsilon); }
using HandEffective::Integrate;
using HandEffective::Section;
Section BentWeldedI(double h, double bo, double tfo, double bu, double tfu, double tw)
{
    return HandEffective::BentWeldedI(h, bo, tfo, bu, tfu, tw, epsilon);
}

class EffectiveSectionStressTest : public SnitraTest {
protected:
    CStalAnalKapSnittRec* AddForces(float n, float my, float mz, float t)
    {
        CStalAnalKapSnittRec* set = AddSet(my);
        set->ChangeFieldFloat(n, userEdit, nullptr, CStaalKapSnittRec::fieldN);
        set->ChangeFieldFloat(mz, userEdit, nullptr, CStaalKapSnittRec::fieldMz);
        set->ChangeFieldFloat(t, userEdit, nullptr, CStaalKapSnittRec::fieldT);
        return set;
    }
    void Calculate()
    {
        messages.messages.clear();
        ASSERT_EQ(doc->OnCalculate(), 1) << (messages.messages.empty() ? "" : messages.messages[0].text);
    }
    // The welded I of the mono-symmetric table as the library editor makes it (mm).
    void AddWelded(const std::string& name, double h, double bo, double tfo, double bu, double tfu, double tw)
    {
        using U = CStlUsymm_I_Profil;
        AddRow("//STD/NOR/STL/I/USYM", 17, name,
               {{U::fieldH, h}, {U::fieldBo, bo}, {U::fieldTfo, tfo}, {U::fieldBu, bu}, {U::fieldTfu, tfu},
                {U::fieldTw, tw}});
    }
    // The section alone decides: S355, L 3000, no lateral-torsional buckling.
    void Prepare(const std::string& name, int kind)
    {
        ASSERT_TRUE(Use(name, kind));
        SetGrade(3);
        SetLength(3000);
        member->ChangeFieldInt(0, userEdit, nullptr, CStalStavKsElem::fieldLateralTorsional);
        root->GetSectionForceList()->RemoveAll();
    }
    static float SigmaAt(CStalKapTverrResult* result, int point, int field)
    {
        CKsRecordList* points = result->GetStressPoints();
        auto* p = points ? dynamic_cast<CHjorneSpenning*>(points->GetRecord(point)) : nullptr;
        return p ? p->GetFieldFloat(field) : 0.0f;
    }
};
}  // namespace

// Welded I 700 (flanges 300 × 12, web 676 × 6) under M_y 905 kNm, T 1.6 kNm and I 1000 (web
// 976 × 6) under M_y 1 280, T 2.0, S355, either sign of M_y: flanges c/t 12.25 (ρ 0.949), webs of
// class 4 (ψ −0.968 and −0.972, ρ 0.876 and 0.632). The effective section of EN 1993-1-5 4.4 from
// its plates: its centroid 10.3 and 32.7 mm below the gross one, W_eff = I_eff/(h − z_c) at the
// compressed flange. There σ = M/W_eff (the point's own σ_My), with the torque's τ = T·t_f/I_t,
// I_t = Σ b·t³/3 of the plates: √(σ² + 3τ²)/f_d = 1.021 and 1.013 by hand. About the gross
// centroid the points read 0.998 and 0.968, and the member held. The tension flange's tip reads
// M(z_c)/I_eff. Utilisation at or above the hand value, within 1 %; σ within 0.5 %.
TEST_F(EffectiveSectionStressTest, AWeldedIOfClassFourTakesItsStressesAboutTheEffectiveCentroid)
{
    struct Row {
        const char* name;
        double h, web;
        float my, t;
        double expected;   // the hand value of this test's derivation, to 0.001
    };
    const Row rows[] = {{"W700", 700, 676, 905, 1.6f, 1.021},  {"W700", 700, 676, -905, -1.6f, 1.021},
                        {"W1000", 1000, 976, 1280, 2.0f, 1.013}, {"W1000", 1000, 976, -1280, 2.0f, 1.013}};
    AddWelded("W700", 700, 300, 12, 300, 12, 6);
    AddWelded("W1000", 1000, 300, 12, 300, 12, 6);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + (row.my > 0 ? " +M" : " −M"));
        Prepare(row.name, 17);
        CStalAnalKapSnittRec* set = AddForces(0, row.my, 0, row.t);
        Calculate();
        const Section eff = BentWeldedI(row.h, 300, 12, 300, 12, 6);
        const double shift = eff.zc - row.h / 2;   // mm, below the gross centroid: negative
        const double wEff = eff.iy / (row.h - eff.zc);
        const double it = (2 * 300 * std::pow(12.0, 3) + row.web * std::pow(6.0, 3)) / 3;
        const double sigma = std::fabs(row.my) * 1e6 / wEff, tau = std::fabs(row.t) * 1e6 * 12 / it;
        const double hand = std::sqrt(sigma * sigma + 3 * tau * tau) / fd;
        EXPECT_NEAR(hand, row.expected, 0.001);

        CStalKapTverrResult* result = set->GetResult();
        ASSERT_NE(result, nullptr);
        ASSERT_EQ(result->GetFieldInt(CStalKapTverrResult::fieldClass), 4);
        // The shift and second moment of the section effective in this bending, top compressed
        // by +M (z up); −M mirrors it.
        const double sign = row.my > 0 ? 1 : -1;
        EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResultEuro::fieldShift32) * 1e3, sign * shift, 0.3);
        EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldIy) * 1e12, eff.iy, eff.iy * 0.003);
        // Point 0: the top flange's tip; point 4: the bottom flange's tip.
        const double top = -row.my * 1e6 * (row.h / 2 - sign * shift) / eff.iy;
        const double bottom = row.my * 1e6 * (row.h / 2 + sign * shift) / eff.iy;
        EXPECT_NEAR(SigmaAt(result, 0, CHjorneSpenning::fieldSigmaMy), top, std::fabs(top) * 0.005);
        EXPECT_NEAR(SigmaAt(result, 4, CHjorneSpenning::fieldSigmaMy), bottom, std::fabs(bottom) * 0.005);
        const float u = result->GetFieldFloat(CStalKapTverrResult::fieldUtilisation);
        EXPECT_GE(u, hand * 0.999);
        EXPECT_NEAR(u, hand, hand * 0.01);
        EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldComparisonStress) / fd, hand, hand * 0.01);
        CStalKapStavResult* summary = MemberResult(set);
        ASSERT_NE(summary, nullptr);
        EXPECT_GE(summary->GetFieldFloat(CStalKapStavResult::fieldMaxSectionUtilisation), hand * 0.999);
    }
}

// The shipped RHS 400 × 200 × 8 hot-finished S355 (published A 92.75 cm², I_z 6 660 cm⁴) under
// M_z 175 kNm and T 90 kNm, either sign of M_z: its compressed side wall, flat width c = h − 3t =
// 376 (c/t 47 > 42ε), ψ = 1, k_σ 4, λ̄_p 1.017, ρ 0.771 (EN 1993-1-5 4.4), loses the middle
// (1 − ρ)c of its width at (b − t)/2 from the axis; the top and bottom walls (c/t 22) stay whole.
// The effective centroid moves e = a(b − t)/2/A_eff = 7.7 mm away from that wall, I_eff = I_z −
// a((b − t)/2)² − a·t²/12 − A_eff e², W_eff = I_eff/(b/2 + e), σ = M_z/W_eff; the torque's τ =
// T/C_t with C_t of EN 10210-2 Annex B. √(σ² + 3τ²)/f_d = 1.018 where the points about the gross
// centroid read 0.957. At or above the hand value, within 1 %.
TEST_F(EffectiveSectionStressTest, AHollowSectionOfClassFourTakesItsStressesAboutTheEffectiveCentroid)
{
    const double h = 400, b = 200, t = 8, area = 9275, iz = 6660e4;
    const double c = h - 3 * t;
    const double rho = InternalRho(c / t, 1);
    const double lost = (1 - rho) * c * t, arm = (b - t) / 2;
    const double aEff = area - lost, e = lost * arm / aEff;
    const double iEff = iz - lost * arm * arm - lost * t * t / 12 - aEff * e * e;
    const double sigma = 175e6 * (b / 2 + e) / iEff, tau = 90e6 / RhsTorsionModulus(h, b, t);
    const double hand = std::sqrt(sigma * sigma + 3 * tau * tau) / fd;
    EXPECT_NEAR(hand, 1.018, 0.001);
    Prepare("RHS400x200x8", 6);
    CStalAnalKapSnittRec* sets[] = {AddForces(0, 0, 175, 90), AddForces(0, 0, -175, 90)};
    Calculate();
    for (CStalAnalKapSnittRec* set : sets) {
        const float mz = set->GetFieldFloat(CStaalKapSnittRec::fieldMz);
        SCOPED_TRACE(mz);
        CStalKapTverrResult* result = set->GetResult();
        ASSERT_NE(result, nullptr);
        ASSERT_EQ(result->GetFieldInt(CStalKapTverrResult::fieldClass), 4);
        EXPECT_NEAR(std::fabs(result->GetFieldFloat(CStalKapTverrResultEuro::fieldShift31)) * 1e3, e, 0.1);
        EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldIz) * 1e12, iEff, iEff * 0.003);
        // Points 2 and 6: the middle of the side walls at y = −b/2 and +b/2; M_z > 0 compresses −y.
        const double compressed = std::fabs(SigmaAt(result, mz > 0 ? 2 : 6, CHjorneSpenning::fieldSigmaMz));
        EXPECT_NEAR(compressed, sigma, sigma * 0.005);
        const float u = result->GetFieldFloat(CStalKapTverrResult::fieldUtilisation);
        EXPECT_GE(u, hand * 0.999);
        EXPECT_NEAR(u, hand, hand * 0.01);
        CStalKapStavResult* summary = MemberResult(set);
        ASSERT_NE(summary, nullptr);
        EXPECT_GE(summary->GetFieldFloat(CStalKapStavResult::fieldMaxSectionUtilisation), hand * 0.999);
    }
}

// A welded I with unequal flanges under N alone (EN 1993-1-5 4.3, 4.4): top flange 300 × 10, bottom
// 300 × 25, web 800 × 6, S355, N −800 kN. In uniform compression the top flange's outstands (c/t
// 14.7, ρ 0.831) and the web (c/t 133, ρ 0.320, b_e = ρ·h_w/2 against each flange) lose area, the
// bottom flange (c/t 5.9) none: A_eff 11 540 mm², its centroid e_N = 57.45 mm below the gross one
// (the web's lengths were measured from the mean flange thickness: e_N 55.18). The moment N·e_N
// compresses the top (EN 1993-1-1 (6.44)), so W_eff is the bent section's at its top fibre (above,
// ψ −0.480): u = |N|/(A_eff f_d) + |N·e_N|/(W_eff f_d) = 0.2575 (0.2452 at γM0 1.0; read 0.2437
// there). Tolerance 0.3 %, the shift 0.05 mm.
TEST_F(EffectiveSectionStressTest, AWeldedIWithUnequalFlangesUnderAxialForceTakesItsEffectiveCentroid)
{
    const double h = 835, bo = 300, tfo = 10, bu = 300, tfu = 25, tw = 6, hw = h - tfo - tfu;
    const double c = (bo - tw) / 2, flange = c * OutstandRho(c / tfo), web = InternalRho(hw / tw, 1) * hw / 2;
    ASSERT_EQ(OutstandRho((bu - tw) / 2 / tfu), 1.0);
    const Section gross = Integrate({{-bo / 2, bo / 2, h - tfo, h}, {-bu / 2, bu / 2, 0, tfu}, {-tw / 2, tw / 2, tfu, h - tfo}});
    const Section effective = Integrate({{-tw / 2 - flange, tw / 2 + flange, h - tfo, h},
                                         {-bu / 2, bu / 2, 0, tfu},
                                         {-tw / 2, tw / 2, tfu, tfu + web},
                                         {-tw / 2, tw / 2, h - tfo - web, h - tfo}});
    const double shift = effective.zc - gross.zc;
    EXPECT_NEAR(shift, -57.45, 0.01);
    const Section bent = BentWeldedI(h, bo, tfo, bu, tfu, tw);
    const double wEff = bent.iy / (h - bent.zc);
    const double n = 800e3;   // N
    const double expected = n / (effective.area * fd) + n * std::fabs(shift) / (wEff * fd);
    EXPECT_NEAR(expected, 0.2575, 0.0001);

    AddWelded("W835U", h, bo, tfo, bu, tfu, tw);
    Prepare("W835U", 17);
    CStalAnalKapSnittRec* set = AddForces(-800, 0, 0, 0);
    Calculate();
    CStalKapTverrResult* result = set->GetResult();
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->GetFieldInt(CStalKapTverrResult::fieldClass), 4);
    EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldArea) * 1e6, effective.area, effective.area * 0.00001);
    EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldShiftZ) * 1e3, shift, 0.05);
    const float u = result->GetFieldFloat(CStalKapTverrResult::fieldUtilisation);
    EXPECT_GE(u, expected * 0.999);
    EXPECT_NEAR(u, expected, expected * 0.003);

    // What the section form and the report show of it (mm): A_eff and e_N of the compression,
    // W_eff,y of the bending N·e_N gives, nothing about z.
    using E = CStanalEffectiveSection;
    auto shown = std::make_unique<E>();
    ASSERT_TRUE(shown->Fill(*root, result));
    EXPECT_NEAR(shown->GetFieldFloat(E::fieldArea), effective.area, effective.area * 0.001);
    EXPECT_NEAR(shown->GetFieldFloat(E::fieldENz), shift, 0.05);
    EXPECT_NEAR(shown->GetFieldFloat(E::fieldENy), 0.0, 0.05);
    EXPECT_NEAR(shown->GetFieldFloat(E::fieldWy), wEff, wEff * 0.003);
    EXPECT_EQ(shown->GetFieldFloat(E::fieldWz), ksNotApplicable);
    std::string text;
    shown->FormatField(text, E::fieldWz, 0, 0);
    EXPECT_EQ(text, "Ikke aktuelt");
}
