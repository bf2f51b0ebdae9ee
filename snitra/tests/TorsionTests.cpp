// A typed torque through the program's run, against hand values to EN 1993-1-1 6.2.1 (5) and
// 6.2.7 and EN 10210-2 Annex B: the comparison stress of a section checked elastically is a
// utilisation of its own; a hollow section carries the torque with the stress at its wall's
// surface. The document's partial factors are the Norwegian annex's (γM0 = 1.05).

#include "SnitraFixture.h"

#include "CapacityRecords.h"
#include "CheckResults.h"
#include "HandTorsion.h"
#include "KsRecordList.h"
#include "StalAnalCheckRecords.h"
#include "StalAnalStavElem.h"
#include "StalAnalyseKsRec.h"
#include "StalTverrsnitt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using namespace snitratest;

namespace {
constexpr unsigned userEdit = KsChange::checkBefore | KsChange::checkAfter;
constexpr double gammaM0 = 1.05;

class TorsionTest : public SnitraTest {
protected:
    // The profile in S355 over L 3000 with lateral-torsional buckling left out: only the section
    // decides.
    void Prepare(const std::string& name, int kind)
    {
        ASSERT_TRUE(Use(name, kind));
        SetGrade(3);
        SetLength(3000);
        member->ChangeFieldInt(0, userEdit, nullptr, CStalStavKsElem::fieldLateralTorsional);
    }
    CStalAnalKapSnittRec* AddForces(float my, float vz, float t)
    {
        CStalAnalKapSnittRec* set = AddSet(my);
        set->ChangeFieldFloat(vz, userEdit, nullptr, CStaalKapSnittRec::fieldVz);
        set->ChangeFieldFloat(t, userEdit, nullptr, CStaalKapSnittRec::fieldT);
        return set;
    }
    void Calculate()
    {
        messages.messages.clear();
        ASSERT_EQ(doc->OnCalculate(), 1) << (messages.messages.empty() ? "" : messages.messages[0].text);
    }
};

// The largest circle inscribed in the junction of a flange (t_f) and a web (t_w) with root
// fillets r: it touches the flange's outer face on the web's axis and both fillets. Its radius R
// by bisection on the tangency √((t_w/2 + r)² + (t_f + r − R)²) = R + r (mm).
double JunctionDiameter(double tf, double tw, double r)
{
    double low = 0, high = tf + r;
    for (int i = 0; i < 200; ++i) {
        const double mid = (low + high) / 2;
        const double gap = std::hypot(tw / 2 + r, tf + r - mid) - (mid + r);
        (gap > 0 ? low : high) = mid;
    }
    return low + high;
}

}  // namespace

// HE 300 A S355 (h 290, b 300, t_w 8.5, t_f 14, r 27 mm; published: I_y 18 260 cm⁴, W_el,y
// 1 260 cm³, I_t 85.17 cm⁴), flanges of class 3 (c/t = 118.75/14 = 8.48 > 10ε = 8.14: checked
// elastically), M_y 360 kNm, T 5 kNm. The yield criterion (6.2.1 (5)) by hand
// with f_d = 355/1.05 at the points the check takes: a flange tip (σ = M/W_el, τ = T·t_f/I_t);
// the web's end at the flange (σ = M(h/2 − t_f)/I_y, τ = T·D/I_t with D the junction's inscribed
// circle); the flange's outer face on the web's axis, where that circle touches too (σ = M/W_el,
// τ = T·D/I_t). Before, the check read 0.853 (the torsion alone) and the member held beside a
// comparison stress of 406 MPa. Without the torque the comparison stress is the bending stress.
// Tolerance 1 % (the shipped row's constants come from its outline).
TEST_F(TorsionTest, TheComparisonStressOfAnElasticSectionIsAUtilisation)
{
    Prepare("HE300A", 0);
    CStalAnalKapSnittRec* twisted = AddForces(360, 0, 5);
    CStalAnalKapSnittRec* bent = AddForces(360, 0, 0);
    Calculate();

    const double fd = 355 / gammaM0;
    const double iy = 18260e4, wy = 1260e3, it = 85.17e4;                                // mm⁴, mm³
    const double d = JunctionDiameter(14, 8.5, 27);
    const double m = 360e6, t = 5e6;                                                     // Nmm
    auto vonMises = [&](double sigma, double tau) { return std::sqrt(sigma * sigma + 3 * tau * tau) / fd; };
    const double tip = vonMises(m / wy, t * 14 / it);
    const double webEnd = vonMises(m * (145 - 14) / iy, t * d / it);
    const double face = vonMises(m / wy, t * d / it);
    EXPECT_NEAR(tip, 0.944, 0.002);
    EXPECT_NEAR(webEnd, 1.145, 0.002);

    CStalKapTverrResult* result = twisted->GetResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetFieldInt(CStalKapTverrResult::fieldClass), 3);
    const float comparison = result->GetFieldFloat(CStalKapTverrResult::fieldComparisonStress);
    EXPECT_NEAR(comparison / fd, face, face * 0.01);
    const float overall = result->GetFieldFloat(CStalKapTverrResult::fieldUtilisation);
    EXPECT_NEAR(overall, std::max({tip, webEnd, face}), face * 0.01);
    EXPECT_GE(overall, webEnd) << "never below EN at the flange-web junction";
    EXPECT_FLOAT_EQ(result->GetFieldFloat(CStalKapTverrResult::fieldUtilisation9), overall);
    CStalKapStavResult* twistedMember = MemberResult(twisted);
    ASSERT_NE(twistedMember, nullptr);
    // The member's summary: its section utilisation fails beside the comparison stress it shows.
    const float memberSection = twistedMember->GetFieldFloat(CStalKapStavResult::fieldMaxSectionUtilisation);
    EXPECT_GE(memberSection, overall);
    EXPECT_GE(memberSection * (1 + 1e-6), twistedMember->GetFieldFloat(CStalKapStavResult::fieldMaxComparisonStress) / fd);

    CStalKapTverrResult* plain = bent->GetResult();
    ASSERT_NE(plain, nullptr);
    EXPECT_NEAR(plain->GetFieldFloat(CStalKapTverrResult::fieldComparisonStress), m / wy, m / wy * 0.01);
    EXPECT_NEAR(plain->GetFieldFloat(CStalKapTverrResult::fieldUtilisation), m / wy / fd, 0.01);
    EXPECT_LT(MemberResult(bent)->GetFieldFloat(CStalKapStavResult::fieldMaxSectionUtilisation), 1.0f);
}

// The same HE 300 A under M_y 360 kNm and V_z 350 kN without a torque: EN 1993-1-1 6.2.8 with
// 6.2.5, the yield criterion no utilisation of its own (6.2.1 (5): "unless other interaction
// formulae apply"). V_pl,Rd = A_v·f_y/(√3·γM0) with A_v = A − 2b·t_f + (t_w + 2r)t_f = 3 725 mm²
// (6.2.6 (3) a, in every class): 727.1 kN, V/V_pl,Rd = 0.481 < 0.5, so M_c,Rd = W_el·f_y/γM0 stands
// unreduced: 360/426.0 = 0.845. The elastic shear check of 6.2.6 (4) beside it, τ = V/(h_w t_w)
// (A_f/A_w ≥ 0.6), 0.805. Before, 1.016 (the comparison stress) failed the member, and the bending
// with ρ from the elastic shear check read 0.868. The comparison stress is still shown: at the
// web's end σ = M(h/2 − t_f)/I_y with τ = V·S_f/(I_y·t_w), S_f = b·t_f(h − t_f)/2: 343 MPa, 1.016 of
// f_d. Tolerance 0.5 %.
TEST_F(TorsionTest, WithoutATorqueAClassThreeSectionTakesTheBendingShearRules)
{
    Prepare("HE300A", 0);
    CStalAnalKapSnittRec* set = AddForces(360, 350, 0);
    Calculate();

    const double fd = 355 / gammaM0, fv = fd / std::sqrt(3.0);
    const double iy = 18260e4, wy = 1260e3;                                   // mm⁴, mm³ (published)
    const double av = 11250 - 2 * 300 * 14 + (8.5 + 2 * 27) * 14, aw = (290 - 2 * 14) * 8.5;   // mm²
    const double shear = 350e3 / (av * fv);
    ASSERT_LT(shear, 0.5) << "no reduction for shear, 6.2.8 (2)";
    const double bending = 360e6 / (wy * fd), elastic = 350e3 / (aw * fv);
    EXPECT_NEAR(bending, 0.845, 0.001);

    CStalKapTverrResult* result = set->GetResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetFieldInt(CStalKapTverrResult::fieldClass), 3);
    const double expected = std::max(bending, elastic);
    EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldUtilisation), expected, expected * 0.005);
    EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResultEuro::fieldUMyReduced), expected, expected * 0.005);
    const double sigma = 360e6 * (145 - 14) / iy, tau = 350e3 * 300 * 14 * (290 - 14) / 2 / (iy * 8.5);
    const double shown = std::sqrt(sigma * sigma + 3 * tau * tau);
    EXPECT_NEAR(shown / fd, 1.016, 0.001);
    EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldComparisonStress), shown, shown * 0.005);
    CStalKapStavResult* summary = MemberResult(set);
    ASSERT_NE(summary, nullptr);
    EXPECT_NEAR(summary->GetFieldFloat(CStalKapStavResult::fieldMaxSectionUtilisation), expected, expected * 0.005);
}

// RHS 200 × 100 × 6.3 hot-finished and CHS 168.3 × 8 in S355 under M_y 30 kNm, V_z 150 kN and
// T 10 kNm: T_Rd = C_t·f_y/(√3·γM0) with C_t of EN 10210-2 Annex B, I_t/(t + K/t) for the RHS
// (42.7 kNm at γM0 = 1.0 where Bredt's mean stress gave 46.9) and 2W_el = 2I/r_o for the CHS
// (T·r_o/I_T, I_T = 2I); the shear beside the torque as (6.28), u_V/(1 − τ_t/(f_y/√3/γM0)), with
// the check's own u_V; and the yield criterion (6.2.1 (5)) at the extreme fibre of the bending,
// σ = M_y/W_el (RHS: 183 cm³, EN 10210-2) with the torque's τ there, and on the neutral axis, where
// the shear's elastic τ (the check's u_V·f_v) and the torque's add: √3(τ_V + τ_t)/f_d = u_V + u_T;
// in the RHS also at the inner corner of a side wall, σ = M_y(h/2 − t)/I_y (I_y 1 829 cm⁴),
// τ_V = V_z·S/(I_y·2t) with S = b·t(h − t)/2 of the top wall, beside τ_t; in the CHS anywhere
// round the wall (every 0.01°), σ = M_y·r_o sin ψ/I and the ring's shear flow τ_V =
// V_z·(r_o³ − r_i³)|cos ψ|/(3I·t) beside τ_t, which peaks between the fibre and the neutral axis.
// Tolerance 0.5 %.
TEST_F(TorsionTest, HollowSectionsCarryTheTorqueWithTheStressAtTheirWallsSurface)
{
    const double fd = 355 / gammaM0, fv = fd / std::sqrt(3.0);   // MPa
    struct Row {
        const char* name;
        int kind;
        double modulus;   // C_t, mm³
        double wel;       // mm³
        double iy;        // mm⁴, RHS only: its inner corners
    };
    const double ct = RhsTorsionModulus(200, 100, 6.3);
    EXPECT_NEAR(ct * 355 / std::sqrt(3.0) * 1e-6, 42.7, 0.05) << "T_Rd at γM0 = 1.0";
    const double ro = 168.3 / 2, ri = ro - 8, pi = std::numbers::pi;
    const double chsI = pi / 4 * (std::pow(ro, 4) - std::pow(ri, 4));
    const Row rows[] = {
        {"RHS200x100x6.3", 6, ct, 183e3, 1829e4},
        {"CHS168.3x8", 5, 2 * chsI / ro, chsI / ro, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Prepare(row.name, row.kind);
        root->GetSectionForceList()->RemoveAll();
        CStalAnalKapSnittRec* set = AddForces(30, 150, 10);
        Calculate();
        CStalKapTverrResult* result = set->GetResult();
        ASSERT_NE(result, nullptr);
        const double tRd = row.modulus * fv * 1e-6;   // kNm
        EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResultEuro::fieldTRd), tRd, tRd * 0.005);
        const double uT = 10 / tRd;
        EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldUT), uT, uT * 0.005);
        const double eta = result->GetFieldFloat(CStalKapTverrResult::fieldUVz) / (1 - uT);
        EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResultEuro::fieldShearTorsionZ), eta, eta * 0.005);
        const double sigma = 30e6 / row.wel, tau = 10e6 / row.modulus;
        const double fibre = std::sqrt(sigma * sigma + 3 * tau * tau) / fd;
        const double neutral = result->GetFieldFloat(CStalKapTverrResult::fieldUVz) + uT;
        double corner = 0;
        if (row.iy > 0) {
            const double sigmaIn = 30e6 * (100 - 6.3) / row.iy, tauV = 150e3 * 100 * 6.3 * (200 - 6.3) / 2 / (row.iy * 12.6);
            corner = std::sqrt(sigmaIn * sigmaIn + 3 * (tauV + tau) * (tauV + tau)) / fd;
        }
        double wall = 0;
        if (row.kind == 5) {
            for (int k = 0; k < 36000; ++k) {
                const double psi = 2 * pi * k / 36000;
                const double sigmaAt = 30e6 * ro * std::sin(psi) / chsI;
                const double tauV = 150e3 * (ro * ro * ro - ri * ri * ri) * std::fabs(std::cos(psi)) / (3 * chsI * 8);
                wall = std::max(wall, std::sqrt(sigmaAt * sigmaAt + 3 * (tauV + tau) * (tauV + tau)) / fd);
            }
        }
        const double expected = std::max({fibre, neutral, eta, corner, wall});
        EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldUtilisation), expected, expected * 0.005);
    }
}

// CHS 168.3 × 8 S355, N −200 kN, M_y 30 and M_z ±12 kNm, T ±8 kNm: the resultant moment's extreme
// fibre lies 21.8° from the top, between the stress points at 45° steps, and the torque's stress
// is the same all round, so the yield criterion (6.2.1 (5)) by hand is √(σ² + 3τ²)/f_d with
// σ = |N|/A + √(M_y² + M_z²)/W_el and τ = T·r_o/I_T (I_T = 2I); the points alone gave a comparison
// stress 5 % below it. Tolerance 0.5 %, every sign alike.
TEST_F(TorsionTest, ATubeMeetsTheTorqueAtItsResultantsExtremeFibre)
{
    Prepare("CHS168.3x8", 5);
    root->GetSectionForceList()->RemoveAll();
    const double fd = 355 / gammaM0, ro = 168.3 / 2, ri = ro - 8, pi = std::numbers::pi;
    const double area = pi * (ro * ro - ri * ri), inertia = pi / 4 * (std::pow(ro, 4) - std::pow(ri, 4));
    const double sigma = 200e3 / area + std::hypot(30.0, 12.0) * 1e6 * ro / inertia;
    const double tau = 8e6 * ro / (2 * inertia);
    const double expected = std::sqrt(sigma * sigma + 3 * tau * tau) / fd;
    std::vector<CStalAnalKapSnittRec*> sets;
    for (float mz : {12.0f, -12.0f})
        for (float t : {8.0f, -8.0f}) {
            CStalAnalKapSnittRec* set = AddForces(30, 0, t);
            set->ChangeFieldFloat(-200, userEdit, nullptr, CStaalKapSnittRec::fieldN);
            set->ChangeFieldFloat(mz, userEdit, nullptr, CStaalKapSnittRec::fieldMz);
            sets.push_back(set);
        }
    Calculate();
    for (CStalAnalKapSnittRec* set : sets) {
        SCOPED_TRACE(set->GetFieldFloat(CStaalKapSnittRec::fieldMz) * 100 + set->GetFieldFloat(CStaalKapSnittRec::fieldT));
        CStalKapTverrResult* result = set->GetResult();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->GetFieldInt(CStalKapTverrResult::fieldClass), 3);
        EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldComparisonStress) / fd, expected, expected * 0.005);
        EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldUtilisation), expected, expected * 0.005);
    }
}
