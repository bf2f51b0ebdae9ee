// Stresses, resistances and the reduced resistances of the rolled I section, on IPE 300 in S355
// (h 300, b 150, tw 7.1, tf 10.7, r 15 mm), f_d = f_y/γM0 = 355 MPa. Published section table
// values (ArcelorMittal sales programme): A 53.81 cm², Iy 8356 cm⁴, Wpl,y 628.4 cm³,
// Wpl,z 125.2 cm³, It 20.12 cm⁴. Hand values to EN 1993-1-1:
// N_pl,Rd = 53.81 cm² · 35.5 kN/cm² = 1910.3 kN; M_pl,y,Rd = 628.4 · 0.355 = 223.08 kNm;
// M_pl,z,Rd = 125.2 · 0.355 = 44.446 kNm; A_v,z (6.2.6 (3) a) = 53.81 − 2·15·1.07 + (0.71 + 3)·1.07
// = 25.68 cm², V_pl,z,Rd = 25.68 · 35.5/√3 = 526.3 kN; a = (53.81 − 32.1)/53.81 = 0.40346.
// The row's constants are computed from its dimensions (within 0.1 % of the table), so the
// tolerance on resistances is 0.3 %.

#include "SectionFixture.h"
#include "StlIProfil.h"

#include <cmath>
#include <limits>

using namespace sectiontest;

namespace {
constexpr float largest = std::numeric_limits<float>::max();
constexpr float fd = 355;
constexpr double nplRd = 1910.3, mplyRd = 223.08, mplzRd = 44.446, vplzRd = 526.3;
constexpr double a = 0.40346;

class ISectionResistanceTest : public ISectionRowTest {
protected:
    void SetUp() override
    {
        ISectionRowTest::SetUp();
        profile = AddRow(300, 150, 7.1f, 10.7f, 15);
        CSecSection* section = design->AddSection();
        load = static_cast<CStaalKapSnittRec*>(CKsRecordList::GetAt(section->capacities.AddTail(nullptr)));
        result = load->GetResult();
    }

    void SetForces(float n, float my, float mz, float vz, float vy, float t)
    {
        load->SetFieldFloat(n, CStaalKapSnittRec::fieldN);
        load->SetFieldFloat(my, CStaalKapSnittRec::fieldMy);
        load->SetFieldFloat(mz, CStaalKapSnittRec::fieldMz);
        load->SetFieldFloat(vz, CStaalKapSnittRec::fieldVz);
        load->SetFieldFloat(vy, CStaalKapSnittRec::fieldVy);
        load->SetFieldFloat(t, CStaalKapSnittRec::fieldT);
    }
    // As the section check runs them, with the class it found in the result.
    void RunChecks(int sectionClass)
    {
        result->SetFieldInt(sectionClass, CStalKapTverrResult::fieldClass);
        ASSERT_TRUE(profile->FillStressPoints(load, result, sectionClass));
        ASSERT_TRUE(profile->CheckSingleResistances(load, result, fd, sectionClass));
        ASSERT_TRUE(profile->CheckAxialBendingInteraction(load, result, fd, sectionClass));
        ASSERT_TRUE(profile->CheckBendingShearInteraction(load, result, fd));
    }
    // The row edited from IPE 300 to IPE 330 (h 330, b 160, tw 7.5, tf 11.5, r 18 mm).
    void EditToIpe330()
    {
        profile->SetFieldFloat(0.330f, CStlProfil_I::fieldH);
        profile->SetFieldFloat(0.160f, CStlProfil_I::fieldB);
        profile->SetFieldFloat(0.0075f, CStlProfil_I::fieldTw);
        profile->SetFieldFloat(0.0115f, CStlProfil_I::fieldTf);
        profile->SetFieldFloat(0.018f, CStlProfil_I::fieldR);
        profile->ComputeDerivedValues();
    }
    float F(int field) { return result->GetFieldFloat(field); }
    float Point(int point, int field) { return GetStressPointValue(result->GetStressPoints(), point, field); }

    CStlProfil_I* profile = nullptr;
    CStaalKapSnittRec* load = nullptr;
    CStalKapTverrResult* result = nullptr;
};

void ExpectRelative(double actual, double expected, double tolerance, const char* what)
{
    EXPECT_NEAR(actual, expected, std::fabs(expected) * tolerance) << what;
}
}

// Class 1: the plastic resistances against the published values, tolerance 0.3 %.
TEST_F(ISectionResistanceTest, PlasticResistancesOfIpe300)
{
    SetForces(-191.03f, 22.308f, 4.4446f, 52.63f, 0, 0);
    RunChecks(1);
    ExpectRelative(F(CStalKapTverrResultEuro::fieldNRd), nplRd, 3e-3, "N_pl,Rd");
    ExpectRelative(F(CStalKapTverrResultEuro::fieldMyRd), mplyRd, 3e-3, "M_pl,y,Rd");
    ExpectRelative(F(CStalKapTverrResultEuro::fieldMzRd), mplzRd, 3e-3, "M_pl,z,Rd");
    ExpectRelative(F(CStalKapTverrResultEuro::fieldVzRd), vplzRd, 3e-3, "V_pl,z,Rd");
    for (int field : {CStalKapTverrResult::fieldUN, CStalKapTverrResult::fieldUMy, CStalKapTverrResult::fieldUMz,
                      CStalKapTverrResult::fieldUVz})
        ExpectRelative(F(field), 0.1, 3e-3, "utilisation 0.1");
}

// EN 1993-1-1 6.2.9.1 by hand for n = N/N_pl,Rd: M_N,y,Rd = M_pl,y,Rd (1 − n)/(1 − 0.5a) ≤ M_pl,y,Rd;
// M_N,z,Rd = M_pl,z,Rd for n ≤ a, else M_pl,z,Rd [1 − ((n − a)/(1 − a))²]; (6.41) with α = 2 and
// β = 5n ≥ 1. My = 40 kNm and Mz = 4 kNm throughout. Tolerance 0.3 %.
TEST_F(ISectionResistanceTest, AxialForceReducesThePlasticMoments)
{
    struct Row {
        const char* name;
        double n;
        double mNy, mNz;   // kNm, by hand
    };
    const Row table[] = {
        {"n = 0.1: both unreduced", 0.1, mplyRd, mplzRd},
        {"n = 0.3: 223.08·0.7/0.79827 = 195.6", 0.3, 195.62, mplzRd},
        {"n = 0.6: Mz reduced, n > a", 0.6, mplyRd * 0.4 / (1 - 0.5 * a),
         mplzRd * (1 - std::pow((0.6 - a) / (1 - a), 2))},
        {"n = 0.9", 0.9, mplyRd * 0.1 / (1 - 0.5 * a), mplzRd * (1 - std::pow((0.9 - a) / (1 - a), 2))},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        SetForces(static_cast<float>(-row.n * nplRd), 40, 4, 0, 0, 0);
        RunChecks(1);
        const double uy = 40 / row.mNy, uz = 4 / row.mNz;
        const double beta = std::max(1.0, 5 * row.n);
        ExpectRelative(F(CStalKapTverrResult::fieldUNy), uy, 3e-3, "My/M_N,y,Rd");
        ExpectRelative(F(CStalKapTverrResult::fieldUNz), uz, 3e-3, "Mz/M_N,z,Rd");
        EXPECT_EQ(result->GetFieldInt(CStalKapTverrResult::fieldCase), 4);
        EXPECT_EQ(F(CStalKapTverrResult::fieldAlpha), 2.0f);
        EXPECT_NEAR(F(CStalKapTverrResult::fieldBeta), beta, 1e-3);
        ExpectRelative(F(CStalKapTverrResultEuro::fieldUInteraction), uy * uy + std::pow(uz, beta), 1e-2,
                       "(6.41)");
    }
}

// The reduction functions at their limits: an axial force at or beyond the plastic resistance
// fails the section with the failing value, never NaN or infinity.
TEST_F(ISectionResistanceTest, ReducedResistancesAtTheirLimits)
{
    struct Row {
        const char* name;
        float n, ratio;
        float expectNy, expectNz;
    };
    const Row table[] = {
        {"no axial force: unchanged", 0, 0.5f, 0.5f, 0.5f},
        {"no moment: unchanged", 0.5f, 0, 0, 0},
        {"n = 1: no resistance left", 1, 0.5f, CStlProfil::failedUtilisation, CStlProfil::failedUtilisation},
        {"n = 2: no resistance left", 2, 0.5f, CStlProfil::failedUtilisation, CStlProfil::failedUtilisation},
        {"n is no number", std::numeric_limits<float>::quiet_NaN(), 0.5f, CStlProfil::failedUtilisation,
         CStlProfil::failedUtilisation},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(profile->GetMomentResistanceNy(load, row.n, row.ratio), row.expectNy);
        EXPECT_EQ(profile->GetMomentResistanceNz(load, row.n, row.ratio), row.expectNz);
    }
    float alpha = 0, beta = 0;
    int caseCode = 0;
    EXPECT_FALSE(profile->GetBiaxialExponents(0.3f, 0.5f, 0, alpha, beta, caseCode));
    EXPECT_EQ(caseCode, 2);
    EXPECT_EQ(alpha, largest);
    EXPECT_FALSE(profile->GetBiaxialExponents(0.3f, 0, 0.5f, alpha, beta, caseCode));
    EXPECT_EQ(caseCode, 3);

    // Shear at the von Mises limit leaves no moment resistance.
    float reduced = 0;
    EXPECT_EQ(profile->GetMomentResistanceNVz(load, 0.2f, 1, 0.5f, reduced), CStlProfil::failedUtilisation);
    EXPECT_EQ(profile->GetMomentResistanceNVz(load, 0.2f, 0, 0, reduced), largest);
    EXPECT_EQ(reduced, largest);
}

// EN 1993-1-1 6.2.8: V_Ed = 0.75 V_pl,z,Rd gives ρ = (2·0.75 − 1)² = 0.25 and by (6.30)
// M_y,V,Rd = (W_pl,y − ρ·t_w·h_w²/4) f_d with h_w = h − 2t_f = 278.6 mm: the web alone loses
// yield strength, (628.4 − 0.25·137.77) · 0.355 = 210.85 kNm; My = 180 kNm: 0.8537, above η. At
// V_Ed = 0.4 V_pl,Rd nothing is reduced.
TEST_F(ISectionResistanceTest, HighShearReducesTheMomentResistance)
{
    struct Row {
        const char* name;
        double shareOfVpl;
        double expected;
        int reducedFlag;
    };
    const Row table[] = {
        {"η = 0.75, ρ = 0.25", 0.75, 180 / ((628.4 - 0.25 * 7.1 * 278.6 * 278.6 / 4 / 1000) * 0.355), 1},
        {"η = 0.4, no reduction", 0.4, 180 / mplyRd, 0},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        SetForces(0, 180, 0, static_cast<float>(row.shareOfVpl * vplzRd), 0, 0);
        RunChecks(1);
        ExpectRelative(F(CStalKapTverrResultEuro::fieldShearTorsionZ), row.shareOfVpl, 3e-3, "η_z");
        ExpectRelative(F(CStalKapTverrResultEuro::fieldUMyReduced), row.expected, 3e-3, "My against M_y,V,Rd");
        EXPECT_EQ(result->GetFieldInt(CStalKapTverrResultEuro::fieldShearReducedZ), row.reducedFlag);
        ExpectRelative(F(CStalKapTverrResult::fieldUtilisation), row.expected, 3e-3, "overall");
    }
}

// Stresses at the nine points by hand, tolerance 0.3 % (It 3 %, the tables' fillet formula).
// Class 1, Vz = 100 kN: mean τ = V/A_v,z = 100/25.68e-4 kN/m² = 38.94 MPa in the web, 0 at the tips;
// τ = V·S/(I·tw) at the centroid with S = b·tf·hf/2 + tw(h/2 − tf)²/2 = 232.16 + 68.89 = 301.05 cm³:
// 100·301.05e-6/(8356e-8·0.0071) = 50.74 MPa; at the web ends S = 232.16 cm³: 39.13 MPa; 0 at the
// flange's web point. Vy = 50 kN: mean τ = 50/(2·15·1.07e-4) = 15.58 MPa, 0 at the centroid.
// T = 1 kNm at a tip: τ = T·tf/It = 1·0.0107/20.12e-8 = 53.18 MPa.
TEST_F(ISectionResistanceTest, StressesAtTheStressPointsByHand)
{
    SetForces(0, 0, 0, 100, 50, 1);
    ASSERT_TRUE(profile->FillStressPoints(load, result, 1));
    struct Row {
        const char* name;
        int point, field;
        double expected, tolerance;
    };
    const Row table[] = {
        {"mean Vz in the web", 3, CHjorneSpenning::fieldTauVz, 38.94, 3e-3},
        {"mean Vz at the web end", 7, CHjorneSpenning::fieldTauVz, 38.94, 3e-3},
        {"no mean Vz at a tip", 0, CHjorneSpenning::fieldTauVz, 0, 0},
        {"elastic Vz at the centroid", 3, CHjorneSpennEuro::fieldExactTauVz, 50.74, 3e-3},
        {"elastic Vz at the web end", 8, CHjorneSpennEuro::fieldExactTauVz, 39.13, 3e-3},
        {"no elastic Vz at the flange's web point", 1, CHjorneSpennEuro::fieldExactTauVz, 0, 0},
        {"mean Vy in a flange", 4, CHjorneSpenning::fieldTauVy, 15.58, 3e-3},
        {"no mean Vy at the centroid", 3, CHjorneSpenning::fieldTauVy, 0, 0},
        {"no elastic Vy at the centroid", 3, CHjorneSpennEuro::fieldExactTauVy, 0, 0},
        {"torsion at a tip", 6, CHjorneSpenning::fieldTauT, 53.18, 3e-2},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(Point(row.point, row.field), row.expected, row.expected * row.tolerance + 1e-6);
    }
}

// The points of a check are reused by the next: a torsion stress (53.18 MPa at a tip above) is gone
// when the next load has no torsion, and the shear stresses are those of the new load (V·S/(I·tw)
// at the centroid 50.74 MPa for Vz = 100 kN, so 25.37 MPa for 50 kN).
TEST_F(ISectionResistanceTest, AReusedPointKeepsNothingOfThePreviousLoad)
{
    SetForces(0, 0, 0, 100, 50, 1);
    ASSERT_TRUE(profile->FillStressPoints(load, result, 1));
    ASSERT_NEAR(Point(6, CHjorneSpenning::fieldTauT), 53.18, 53.18 * 3e-2);
    CKsRecord* first = result->GetStressPoints()->GetRecord(0);
    SetForces(0, 0, 0, 50, 0, 0);
    ASSERT_TRUE(profile->FillStressPoints(load, result, 1));
    ASSERT_EQ(result->GetStressPoints()->GetRecord(0), first);
    for (int i = 0; i < profile->GetStressPointCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Point(i, CHjorneSpenning::fieldTauT), 0);
        EXPECT_EQ(Point(i, CHjorneSpenning::fieldTauVy), 0);
        EXPECT_EQ(result->GetStressPoints()->GetRecord(i)->GetFieldInt(CHjorneSpenning::fieldPoint), i);
    }
    EXPECT_NEAR(Point(3, CHjorneSpennEuro::fieldExactTauVz), 25.37, 25.37 * 3e-3);
}

// Which elastic shear stress the shear resistance along z takes: the I uses V·S/(I·t) only in
// class 3 or 4 with a slender web, b·tf/(hw·tw) < 0.6. IPE 300: 16.05/19.78 = 0.81; a welded girder
// 1000 × 200 × 8 × 10: 20/78.4 = 0.26.
TEST_F(ISectionResistanceTest, ElasticShearStressOnlyForSlenderWebsInClass3And4)
{
    CStlProfil_I* girder = AddRow(1000, 200, 8, 10, 0);
    struct Row {
        const char* name;
        CStlProfil_I* section;
        int sectionClass;
        bool exact;
    };
    const Row table[] = {
        {"IPE 300 class 3", profile, 3, false},
        {"girder class 1", girder, 1, false},
        {"girder class 3", girder, 3, true},
        {"girder class 4", girder, 4, true},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.section->NeedsExactShearStress(row.sectionClass), row.exact);
    }
}

// A member check keeps the shear area and the rolled flag of its profile while it runs; an edit
// between two checks is seen by the next. IPE 300 first (V_pl,z,Rd = 526.3 kN), then the row
// edited to IPE 330 (h 330, b 160, tw 7.5, tf 11.5, r 18 mm; published A_v,z 30.81 cm²):
// V_pl,z,Rd = 30.81 · 35.5/√3 = 631.5 kN; then its table marked welded, so A_v,z = hw·tw =
// (330 − 23)·7.5 = 23.03 cm² (6.2.6 (3) without the rolled web's allowance): 472.0 kN.
TEST_F(ISectionResistanceTest, ShearResistanceFollowsAnEditBetweenTwoChecks)
{
    SetForces(0, 0, 0, 50, 0, 0);
    {
        const KsProfileLookupScope check;
        RunChecks(1);
        ExpectRelative(F(CStalKapTverrResultEuro::fieldVzRd), vplzRd, 3e-3, "IPE 300");
    }
    EditToIpe330();
    {
        const KsProfileLookupScope check;
        RunChecks(1);
        ExpectRelative(F(CStalKapTverrResultEuro::fieldVzRd), 631.5, 3e-3, "IPE 330");
    }
    rows->table.rolled = false;
    {
        const KsProfileLookupScope check;
        RunChecks(1);
        ExpectRelative(F(CStalKapTverrResultEuro::fieldVzRd), 472.0, 3e-3, "IPE 330 welded");
    }
}

// Answers kept over several checks (the load patterns of a combination) serve each of them, and
// once forgotten an edit is seen, also when they are forgotten inside a check that uses them. The
// values as in the test above: IPE 300 526.3 kN, IPE 330 631.5 kN, IPE 330 welded 472.0 kN.
TEST_F(ISectionResistanceTest, KeptProfileAnswersFollowAnEditOnceForgotten)
{
    SetForces(0, 0, 0, 50, 0, 0);
    KsKeptProfileAnswers kept;
    for (int check = 0; check < 2; ++check) {
        const KsProfileLookupScope scope(kept);
        RunChecks(1);
        ExpectRelative(F(CStalKapTverrResultEuro::fieldVzRd), vplzRd, 3e-3, "IPE 300");
    }
    EditToIpe330();
    kept.Forget();
    {
        const KsProfileLookupScope scope(kept);
        RunChecks(1);
        ExpectRelative(F(CStalKapTverrResultEuro::fieldVzRd), 631.5, 3e-3, "IPE 330");
    }
    rows->table.rolled = false;
    {
        const KsProfileLookupScope scope(kept);
        kept.Forget();
        RunChecks(1);
        ExpectRelative(F(CStalKapTverrResultEuro::fieldVzRd), 472.0, 3e-3, "IPE 330 welded");
    }
}
