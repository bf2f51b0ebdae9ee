// Bending with high shear through the member check (S355, f_y 355 MPa, γM0 = γM1 = 1.0), against
// hand values to EN 1993-1-1 6.2.8 (3), (6.30) and 6.2.10 (3), and EN 1993-1-5 7.1: above half the
// shear resistance only the part that carries the shear loses yield strength, ρ = (2V/V_pl,Rd − 1)².

#include "CapacityRecords.h"
#include "CheckResults.h"
#include "SectionFixture.h"
#include "StlHUPProfil.h"
#include "StlIProfil.h"
#include "StlUProfil.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

using namespace sectiontest;

namespace {
constexpr double fy = 355;                                         // MPa = N/mm²
const double fv = fy / std::sqrt(3.0);                              // N/mm²
double Rho(double v, double vpl) { return std::pow(2 * v / vpl - 1, 2); }

// The utilisations of the member's sections, all alike: the section's overall one and the one of
// M_y with the shear along z.
struct Outcome {
    double overall, bendingWithShear;
    int sectionClass;
};
Outcome Check(const CheckedMember& m)
{
    CStalKapTverrResult* result = m.sections.at(1);
    return {result->GetFieldFloat(CStalKapTverrResult::fieldUtilisation),
            result->GetFieldFloat(CStalKapTverrResultEuro::fieldUMyReduced),
            result->GetFieldInt(CStalKapTverrResult::fieldClass)};
}

std::function<void(CSecTable&)> Table(int kind, int group, bool rolled, bool hot = true)
{
    return [=](CSecTable& table) {
        table.kind = kind;
        table.group = group;
        table.rolled = rolled;
        table.hotFinished = hot;
    };
}

// I rows by h, b, tf, r, tw (mm).
std::function<void(CStlProfil*)> IRow(float h, float b, float tf, float r, float tw)
{
    return [=](CStlProfil* row) {
        const float dims[] = {h, b, tf, r, tw};
        for (int i = 0; i < 5; ++i)
            row->SetFieldFloat(dims[i] / 1000, CStlProfil_I::fieldH + i);
        row->ComputeDerivedValues();
    };
}
}  // namespace

// Class 1 sections under M_y with V_z above 0.5 V_pl,Rd; the reduced moment resistance by hand:
// - IPE 300 (ArcelorMittal sales programme: h 300, b 150, tw 7.1, tf 10.7, r 15 mm, A 53.81 cm²,
//   W_pl,y 628.4 cm³, A_vz 25.68 cm²): (6.30) M_y,V,Rd = (W_pl,y − ρ A_w²/(4t_w)) f_y with
//   A_w = h_w t_w, h_w = h − 2t_f; with N the linear sum of 6.2.1 (7) against the resistances of
//   the section whose web has (1 − ρ) f_y (6.2.10 (3)): N/((A − ρ A_w) f_y) + M_y/M_y,V,Rd.
// - RHS 200 × 100 × 6.3 hot-finished (EN 10210-2: r_o = 1.5t, r_i = t; A and W_pl,y with the
//   corner spandrels, centroid (10 − 3π)/(12 − 3π)·r from the faces): A_v = A·h/(b + h)
//   (6.2.6 (3) f), the two side walls between top and bottom, 2·t(h − 2t)²/4, lose ρ f_y.
// - UPE 200 (ArcelorMittal: h 200, b 80, tw 6, tf 11, r 13, W_pl,y 220.1 cm³, A_vz 13.50 cm²):
//   the web t_w(h − 2t_f)²/4 loses ρ f_y; the shear itself governs.
// - A welded I 428 × 300 × 14 flanges, web 400 × 10, no fillets: flanges class 3 (c/t 10.4 > 10ε),
//   web stocky (h_w/t_w 40 ≤ 72ε/1.2, no shear buckling): elastic, the web's reduced strength
//   taken as its thickness (1 − ρ)t_w, M_y,V,Rd = (I_y − ρ t_w h_w³/12)/(h/2)·f_y; the mean shear
//   stress V/(h_w t_w) (the flanges hold more than 0.6 of the web's area). Without a torque the
//   yield criterion of 6.2.1 (5) is no utilisation of its own beside 6.2.8 (it read 1.06 here).
// The whole section reduced by (1 − ρ) gave 1.355, 2.523 and 1.473 for the IPE, RHS and UPE rows.
// Tolerance 0.5 % (the rows' constants are computed from their dimensions).
TEST(HighShear, OnlyThePartCarryingTheShearLosesYieldStrength)
{
    // IPE 300.
    const double ipeWpl = 628.4e3, ipeAvz = 2568, ipeA = 5381;          // mm³, mm², mm²
    const double ipeHw = 300 - 2 * 10.7, ipeWeb = 7.1 * ipeHw * ipeHw / 4, ipeAw = 7.1 * ipeHw;
    const double ipeVpl = ipeAvz * fv / 1000;                           // kN
    auto ipeMv = [&](double v) { return (ipeWpl - Rho(v, ipeVpl) * ipeWeb) * fy * 1e-6; };   // kNm
    auto ipeNv = [&](double v) { return (ipeA - Rho(v, ipeVpl) * ipeAw) * fy / 1000; };        // kN

    // RHS 200 × 100 × 6.3.
    const double h = 200, b = 100, t = 6.3, ro = 1.5 * t, ri = t;
    const double c = (10 - 3 * std::numbers::pi) / (12 - 3 * std::numbers::pi);
    const double ao = (1 - std::numbers::pi / 4) * ro * ro, ai = (1 - std::numbers::pi / 4) * ri * ri;
    const double rhsA = 2 * t * (h + b - 2 * t) - 4 * ao + 4 * ai;
    const double rhsWpl = (b * h * h - (b - 2 * t) * (h - 2 * t) * (h - 2 * t)) / 4 - 4 * ao * (h / 2 - c * ro) +
                          4 * ai * ((h - 2 * t) / 2 - c * ri);
    const double rhsVpl = rhsA * h / (b + h) * fv / 1000;
    const double rhsWebs = 2 * t * (h - 2 * t) * (h - 2 * t) / 4;
    auto rhsMv = [&](double v) { return (rhsWpl - Rho(v, rhsVpl) * rhsWebs) * fy * 1e-6; };

    // UPE 200.
    const double upeVpl = 1350 * fv / 1000, upeHw = 200 - 2 * 11.0;
    auto upeMv = [&](double v) { return (220.1e3 - Rho(v, upeVpl) * 6 * upeHw * upeHw / 4) * fy * 1e-6; };

    // Welded I, class 3.
    const double iy = 2 * (300 * std::pow(14.0, 3) / 12 + 300 * 14 * 207.0 * 207) + 10 * std::pow(400.0, 3) / 12;
    const double weldedVpl = 400 * 10 * fv / 1000;
    auto weldedMv = [&](double v) {
        return (iy - Rho(v, weldedVpl) * 10 * std::pow(400.0, 3) / 12) / 214 * fy * 1e-6;
    };

    struct Row {
        const char* name;
        std::function<CKsRecord*()> newRow;
        std::function<void(CSecTable&)> table;
        std::function<void(CStlProfil*)> fill;
        SecForces forces;
        double bending, shear;   // M/M_V,Rd and V/V_Rd by hand; the larger is the section's
        int sectionClass = 1;
    };
    auto hup = [] { return new CStlProfil_HUP; };
    auto ipe = [] { return new CStlProfil_I; };
    auto upe = [] { return new CStlProfil_U; };
    auto rhsFill = [=](CStlProfil* row) {
        row->SetFieldFloat(h / 1000, CStlProfil_HUP::fieldH);
        row->SetFieldFloat(b / 1000, CStlProfil_HUP::fieldB);
        row->SetFieldFloat(t / 1000, CStlProfil_HUP::fieldT);
        row->ComputeDerivedValues();
    };
    auto upeFill = [](CStlProfil* row) {
        const float dims[] = {200, 80, 6, 11};
        for (int i = 0; i < 4; ++i)
            row->SetFieldFloat(dims[i] / 1000, CStlProfil_U::fieldH + i);
        row->SetFieldFloat(0.013f, CStlProfil_U::fieldR);
        row->ComputeDerivedValues();
    };
    const Row table[] = {
        {"IPE 300, M_y 150, V_z 450: (6.30), the shear governs", ipe, Table(4, 0, true),
         IRow(300, 150, 10.7f, 15, 7.1f), {0, 150, 0, 450, 0}, 150 / ipeMv(450), 450 / ipeVpl},
        {"IPE 300, M_y 180, V_z 450: (6.30)", ipe, Table(4, 0, true), IRow(300, 150, 10.7f, 15, 7.1f),
         {0, 180, 0, 450, 0}, 180 / ipeMv(450), 450 / ipeVpl},
        {"IPE 300, M_y 180, V_z 400", ipe, Table(4, 0, true), IRow(300, 150, 10.7f, 15, 7.1f),
         {0, 180, 0, 400, 0}, 180 / ipeMv(400), 400 / ipeVpl},
        {"IPE 300, N −200, M_y 150, V_z 450: N and M_y against the weakened web", ipe, Table(4, 0, true),
         IRow(300, 150, 10.7f, 15, 7.1f), {-200, 150, 0, 450, 0}, 200 / ipeNv(450) + 150 / ipeMv(450),
         450 / ipeVpl},
        {"RHS 200x100x6.3, M_y 60, V_z 450: the side walls", hup, Table(6, 2, true), rhsFill, {0, 60, 0, 450, 0},
         60 / rhsMv(450), 450 / rhsVpl},
        {"welded I, class 3, M_y 600, V_z 700: elastic", ipe, Table(4, 0, false), IRow(428, 300, 14, 0, 10),
         {0, 600, 0, 700, 0}, 600 / weldedMv(700), 700 / weldedVpl, 3},
        {"UPE 200, M_y 40, V_z 250: the shear governs", upe, Table(12, 3, true), upeFill, {0, 40, 0, 250, 0},
         40 / upeMv(250), 250 / upeVpl},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        CheckedMember member(row.newRow, row.table, row.fill, row.forces);
        const Outcome out = Check(member);
        EXPECT_EQ(out.sectionClass, row.sectionClass);
        const double expected = std::max(row.bending, row.shear);
        EXPECT_NEAR(out.bendingWithShear, expected, expected * 0.005);
        EXPECT_NEAR(out.overall, expected, expected * 0.005);
    }
}

// A welded I whose web buckles in shear (EN 1993-1-5 7.1): flanges 300 × 20, web 1000 × 8, no
// fillets, S355, M_y 2200 kNm. By hand: M_pl,Rd = (2·300·20·510 + 8·1000²/4) f_y = 2882.6 kNm,
// M_f,Rd = 2·300·20·510 f_y = 2172.6 kNm, η̄1 = M_Ed/M_pl,Rd; V_bw,Rd of 5.2 with
// λ̄_w = (h_w/t_w)/(86.4ε) (no stiffeners), χ_w = 0.83/λ̄_w (Table 5.1, non-rigid end post),
// V_bw,Rd = χ_w f_y h_w t_w/√3; η̄3 = V_Ed/V_bw,Rd; (7.1) η̄1 + (1 − M_f,Rd/M_pl,Rd)(2η̄3 − 1)².
// Beside it M_Ed/M_eff (4.14): the web in bending (ψ = −1, k_σ = 23.9, Table 4.1), λ̄_p =
// (h_w/t_w)/(28.4ε√k_σ), ρ = (λ̄_p − 0.055(3 + ψ))/λ̄_p² (4.2), b_eff = ρ·h_w/2, the hole
// h_w/2 − b_eff between b_e1 = 0.4 b_eff from the compression flange and b_e2 = 0.6 b_eff;
// W_eff = I_eff/(largest fibre distance from the effective centroid). M/M_eff took η̄1's place
// in (7.1) before: 0.964 at V_z 600. Tolerance 0.5 %.
TEST(HighShear, ShearBucklingWebTakesTheMomentAgainstThePlasticResistance)
{
    const double eps = std::sqrt(235 / fy), hw = 1000, tw = 8, b = 300, tf = 20, h = hw + 2 * tf;
    const double lambdaW = hw / tw / (86.4 * eps);
    const double vbw = 0.83 / lambdaW * fy * hw * tw / std::sqrt(3.0) / 1000;   // kN
    const double mf = b * tf * (h - tf) * fy * 1e-6, mpl = mf + tw * hw * hw / 4 * fy * 1e-6;
    // The effective web, z from the bottom fibre (mm).
    const double lambdaP = hw / tw / (28.4 * eps * std::sqrt(23.9));
    const double rho = (lambdaP - 0.055 * 2) / (lambdaP * lambdaP);
    const double bEff = rho * hw / 2, hole = hw / 2 - bEff;
    const double holeTop = h - tf - 0.4 * bEff, holeMid = holeTop - hole / 2;
    const double area = 2 * b * tf + hw * tw - hole * tw;
    const double zc = (b * tf * (tf / 2 + h - tf / 2) + hw * tw * h / 2 - hole * tw * holeMid) / area;
    const double iGross = 2 * (b * std::pow(tf, 3) / 12 + b * tf * std::pow(h / 2 - tf / 2, 2)) + tw * std::pow(hw, 3) / 12;
    const double iHalf = iGross - tw * std::pow(hole, 3) / 12 - hole * tw * std::pow(holeMid - h / 2, 2);
    const double iEff = iHalf - area * std::pow(h / 2 - zc, 2);
    const double mEff = iEff / std::max(zc, h - zc) * fy * 1e-6;   // kNm
    struct Row {
        const char* name;
        float vz;
        bool interactionGoverns;
    };
    const Row table[] = {
        {"V_z 600: M/M_eff governs", 600, false},
        {"V_z 700: (7.1) governs", 700, true},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        const double interaction = 2200 / mpl + (1 - mf / mpl) * std::pow(2 * row.vz / vbw - 1, 2);
        const double alone = 2200 / mEff;
        ASSERT_EQ(interaction > alone, row.interactionGoverns);
        const double expected = std::max(interaction, alone);
        CheckedMember member([] { return new CStlProfil_I; }, Table(4, 0, false), IRow(h, b, tf, 0, tw),
                             {0, 2200, 0, row.vz, 0});
        ASSERT_EQ(member.result->GetFieldInt(CStalKapStavResultEuro::fieldShearBucklingZ), 1);
        EXPECT_NEAR(member.result->GetFieldFloat(CStalKapStavResultEuro::fieldVbRdZ), vbw, vbw * 0.005);
        const Outcome out = Check(member);
        EXPECT_EQ(out.sectionClass, 4);
        EXPECT_NEAR(out.bendingWithShear, expected, expected * 0.005);
        EXPECT_NEAR(out.overall, expected, expected * 0.005);
    }
}
