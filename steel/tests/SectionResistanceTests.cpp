// Resistances and the three section checks to EN 1993-1-1 6.2 on the solid rectangle of the
// fixture, b = 0.1 m, h = 0.2 m, f_d = f_y/γM0 = 355 MPa (S355, γM0 = 1.0). Hand values:
// N_pl,Rd = A·f_d = 0.02 m² · 355 MPa = 7100 kN;
// M_pl,y,Rd = b·h²/4 · f_d = 1.0e-3 m³ · 355 MPa = 355 kNm; M_pl,z,Rd = h·b²/4 · f_d = 177.5 kNm;
// M_el,y,Rd = b·h²/6 · f_d = 236.67 kNm; M_el,z,Rd = h·b²/6 · f_d = 118.33 kNm;
// V_pl,Rd = A_v·f_d/√3 with A_v = A for a solid bar (6.2.6 (3)) = 4098.8 kN;
// V_el,Rd from τ_max = 1.5·V/A (6.2.6 (4)) = 2/3 · 4098.8 = 2732.5 kN.

#include "SectionFixture.h"

#include <cmath>
#include <limits>

using namespace sectiontest;

namespace {
constexpr float largest = std::numeric_limits<float>::max();
constexpr float fd = 355;
const float vpl = 0.02f * 1000 * fd / std::sqrt(3.0f);   // 4098.8 kN

class SectionResistanceTest : public RectangleSectionTest {
protected:
    // The check as the cross-section check runs it for one class.
    void RunChecks(int sectionClass)
    {
        ASSERT_TRUE(profile->FillStressPoints(load, result, sectionClass));
        ASSERT_TRUE(profile->CheckSingleResistances(load, result, fd, sectionClass));
        ASSERT_TRUE(profile->CheckAxialBendingInteraction(load, result, fd, sectionClass));
        ASSERT_TRUE(profile->CheckBendingShearInteraction(load, result, fd));
    }
    // A member result of the load's combination holding V_b,Rd for shear along z.
    void SetShearBucklingZ(float resistance)
    {
        CSecMember* member = design->AddMember();
        auto* capacity = static_cast<CStaalKapStavRec*>(CKsRecordList::GetAt(member->capacities.AddTail(nullptr)));
        CStalKapStavResult* memberResult = capacity->GetResult();
        ASSERT_NE(memberResult, nullptr);
        memberResult->SetFieldInt(1, CStalKapStavResultEuro::fieldShearBucklingZ);
        memberResult->SetFieldFloat(resistance, CStalKapStavResultEuro::fieldVbRdZ);
        load->SetFieldRecord(capacity, CStaalKapSnittRec::fieldMemberCapacity);
    }
    float F(int field) { return result->GetFieldFloat(field); }
    int I(int field) { return result->GetFieldInt(field); }
};
}

// Each component against its own resistance, with the thresholds below which a utilisation is
// stored as 0 and counted as negligible (0.0005 for N, 0.005 for the others). Tolerance 1e-4.
TEST_F(SectionResistanceTest, SingleResistancesAgainstHandValues)
{
    struct Row {
        const char* name;
        int sectionClass;
        float n, mz, my, vz, vy;
        float uN, uMy, uMz, uVz, uVy;
        int caseCode;
    };
    const Row rows[] = {
        {"only N: four negligible, case 1", 1, -710, 0, 0, 0, 0, 0.1f, 0, 0, 0, 0, 1},
        {"N below 0.0005 stored as 0", 1, -3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
        {"N of 0.001 stored", 1, -7.1f, 0, 0, 0, 0, 0.001f, 0, 0, 0, 0, 1},
        {"My of 0.004 stored as 0", 1, -710, 0, 1.42f, 0, 0, 0.1f, 0, 0, 0, 0, 1},
        {"plastic moduli and shear area, class 1", 1, 710, 35.5f, 71, 1000, 500, 0.1f, 0.2f, 0.2f,
         1000 / vpl, 500 / vpl, 0},
        {"elastic moduli and τ = 1.5 V/A, class 3", 3, 710, 23.667f, 47.333f, 1000, 500, 0.1f, 0.2f, 0.2f,
         1.5f * 1000 / vpl, 1.5f * 500 / vpl, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetForces(row.n, row.mz, row.my, row.vz, row.vy, 0);
        RunChecks(row.sectionClass);
        EXPECT_NEAR(F(CStalKapTverrResult::fieldUN), row.uN, 1e-4);
        EXPECT_NEAR(F(CStalKapTverrResult::fieldUMy), row.uMy, 1e-4);
        EXPECT_NEAR(F(CStalKapTverrResult::fieldUMz), row.uMz, 1e-4);
        EXPECT_NEAR(F(CStalKapTverrResult::fieldUVz), row.uVz, 1e-4);
        EXPECT_NEAR(F(CStalKapTverrResult::fieldUVy), row.uVy, 1e-4);
        EXPECT_EQ(F(CStalKapTverrResult::fieldUT), 0);
        EXPECT_EQ(I(CStalKapTverrResult::fieldCase), row.caseCode);
        EXPECT_NEAR(F(CStalKapTverrResultEuro::fieldNRd), 7100, 0.5);
        const bool plastic = row.sectionClass <= 2;
        EXPECT_NEAR(F(CStalKapTverrResultEuro::fieldMyRd), plastic ? 355 : 236.67, 0.05);
        EXPECT_NEAR(F(CStalKapTverrResultEuro::fieldMzRd), plastic ? 177.5 : 118.33, 0.05);
        if (row.vz != 0) {
            EXPECT_NEAR(F(CStalKapTverrResultEuro::fieldVzRd), plastic ? 4098.8 : 2732.5, 0.5);
        }
        if (row.caseCode == 1) {
            EXPECT_NEAR(F(CStalKapTverrResultEuro::fieldUInteraction), row.uN + row.uMy + row.uMz, 1e-4);
        }
    }
}

// V_b,Rd below the stress resistance governs; the torsion utilisation is τ_T,max / f_v.
TEST_F(SectionResistanceTest, ShearBucklingAndTorsionResistances)
{
    SetForces(0, 0, 0, 1000, 0, 2);
    SetShearBucklingZ(500);
    profile->torsionStress = 10;   // 40 MPa at point 3
    RunChecks(1);
    EXPECT_NEAR(F(CStalKapTverrResultEuro::fieldVzRd), 500, 1e-3);
    EXPECT_NEAR(F(CStalKapTverrResult::fieldUVz), 2.0, 1e-5);
    const float fv = fd / std::sqrt(3.0f);
    EXPECT_NEAR(F(CStalKapTverrResult::fieldUT), 40 / fv, 1e-5);
    EXPECT_NEAR(F(CStalKapTverrResultEuro::fieldTRd), 2 / (40 / fv), 1e-3);
    EXPECT_GE(F(CStalKapTverrResult::fieldUtilisation), 2.0f);

    // No torsion: u_T = 0 and no resistance to state.
    SetForces(0, 0, 0, 1000, 0, 0);
    profile->torsionStress = 0;
    RunChecks(1);
    EXPECT_EQ(F(CStalKapTverrResult::fieldUT), 0);
    EXPECT_EQ(F(CStalKapTverrResultEuro::fieldTRd), largest);
}

// A shape without a shear area cannot carry a shear force: it fails (a utilisation that shows
// as exceeded) instead of showing 0 or "Ikke aktuelt".
TEST_F(SectionResistanceTest, ShearWithoutShearAreaFails)
{
    class CNoShearArea : public CSecRectangle {
    public:
        float GetShearArea(int, int) override { return 0; }
    } shape;
    shape.SetSize(0.1f, 0.2f);
    SetForces(0, 0, 0, 100, 0, 0);
    ASSERT_TRUE(shape.FillStressPoints(load, result, 1));
    ASSERT_TRUE(shape.CheckSingleResistances(load, result, fd, 1));
    EXPECT_EQ(F(CStalKapTverrResult::fieldUVz), CStlProfil::failedUtilisation);
    EXPECT_EQ(F(CStalKapTverrResultEuro::fieldVzRd), 0);
    std::string shown;
    result->FormatField(shown, CStalKapTverrResult::fieldUVz, 0, 0);
    EXPECT_NE(shown, ksNotApplicableText);
}

// Class 3: the extreme normal stress against f_d (6.2.9.2). N = 710 kN, My = 50 kNm, Mz = 20 kNm:
// σ = 35.5 + 75 + 60 = 170.5 MPa at a corner, u = 170.5 / 355 = 0.48028.
TEST_F(SectionResistanceTest, ClassThreeInteractionFromTheExtremeStress)
{
    SetForces(710, 20, 50, 0, 0, 0);
    RunChecks(3);
    EXPECT_NEAR(F(CStalKapTverrResultEuro::fieldMaxAbsNormalStress), 170.5, 1e-2);
    EXPECT_NEAR(F(CStalKapTverrResultEuro::fieldUInteraction), 170.5 / 355, 1e-4);
    EXPECT_EQ(I(CStalKapTverrResult::fieldCase), 1);
    EXPECT_EQ(F(CStalKapTverrResult::fieldUNy), largest);
    EXPECT_EQ(F(CStalKapTverrResult::fieldAlpha), largest);
    EXPECT_NEAR(F(CStalKapTverrResult::fieldUtilisation), 170.5 / 355, 1e-4);
}

// A shape without reduced resistances of its own (the rectangle of the base) checked plastically
// adds N and the moments linearly, EN 1993-1-1 6.2.1 (7): N = 0.3·N_pl with My = 0.5·M_pl,y
// gives 0.8, and with Mz = 0.1·M_pl,z too 0.9 (the larger ratio, 0.5, before).
TEST_F(SectionResistanceTest, PlasticInteractionWithoutOwnReductionsIsLinear)
{
    struct Row {
        const char* name;
        float mz, expected;
    } rows[] = {{"N + My", 0, 0.8f}, {"N + My + Mz", 0.1f * 177.5f, 0.9f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetForces(-0.3f * 7100, row.mz, 0.5f * 355, 0, 0, 0);
        RunChecks(1);
        EXPECT_NEAR(F(CStalKapTverrResultEuro::fieldUInteraction), row.expected, 1e-4);
        EXPECT_NEAR(F(CStalKapTverrResult::fieldUtilisation), row.expected, 1e-4);
    }
}

// The bending-shear interaction of 6.2.8 and 6.2.7 (9) from the stored single utilisations:
// ρ = (2η − 1)², u = u_M / (1 − ρ) when η > 0.5, and the section fails (never NaN) at η = 1.
TEST_F(SectionResistanceTest, BendingShearInteraction)
{
    struct Row {
        const char* name;
        float uNM, uMy, uMz, uVz, uVy, uT;
        float u51, u50, overall;
        int reducedZ, reducedY;
    };
    // η_z = 0.5/√(1 − 0.8·0.5) = 0.64550, ρ = 0.08468, 0.6 / 0.91532 = 0.65551.
    const Row rows[] = {
        {"η exactly 0.5: no reduction", 0.8f, 0.8f, 0, 0.5f, 0, 0, 0.8f, 0.8f, 0.8f, 0, 0},
        {"η_z 0.75: ρ = 0.25", 0.6f, 0.6f, 0, 0.75f, 0, 0, 0.8f, 0.6f, 0.8f, 1, 0},
        {"η_y 0.9 reduces Mz: ρ = 0.64", 0.5f, 0, 0.5f, 0, 0.9f, 0, 0.5f, 1.38889f, 1.38889f, 0, 1},
        {"shear with torsion", 0.6f, 0.6f, 0, 0.5f, 0, 0.5f, 0.65551f, 0.6f, 0.65551f, 1, 0},
        {"η_z = 1: fails, not infinite", 0.2f, 0.2f, 0, 1, 0, 0, 1000, 0.2f, 1000, 1, 0},
        {"η_y = 1: fails, not infinite", 0.2f, 0, 0.2f, 0, 1, 0, 0.2f, 1000, 1000, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        result->SetFieldFloat(0, CStalKapTverrResult::fieldUN);
        result->SetFieldFloat(row.uMy, CStalKapTverrResult::fieldUMy);
        result->SetFieldFloat(row.uMz, CStalKapTverrResult::fieldUMz);
        result->SetFieldFloat(row.uVz, CStalKapTverrResult::fieldUVz);
        result->SetFieldFloat(row.uVy, CStalKapTverrResult::fieldUVy);
        result->SetFieldFloat(row.uT, CStalKapTverrResult::fieldUT);
        result->SetFieldFloat(largest, CStalKapTverrResult::fieldUNy);
        result->SetFieldFloat(largest, CStalKapTverrResult::fieldUNz);
        result->SetFieldFloat(row.uNM, CStalKapTverrResultEuro::fieldUInteraction);
        ASSERT_TRUE(profile->CheckBendingShearInteraction(load, result, fd));
        EXPECT_NEAR(F(CStalKapTverrResultEuro::fieldUMyReduced), row.u51, 1e-4);
        EXPECT_NEAR(F(CStalKapTverrResultEuro::fieldUMzReduced), row.u50, 1e-4);
        EXPECT_NEAR(F(CStalKapTverrResult::fieldUtilisation), row.overall, 1e-4);
        EXPECT_EQ(F(CStalKapTverrResult::fieldUtilisation9), F(CStalKapTverrResult::fieldUtilisation));
        EXPECT_EQ(I(CStalKapTverrResultEuro::fieldShearReducedZ), row.reducedZ);
        EXPECT_EQ(I(CStalKapTverrResultEuro::fieldShearReducedY), row.reducedY);
        EXPECT_TRUE(std::isfinite(F(CStalKapTverrResult::fieldUtilisation)));
    }
}

// A NaN among the utilisations must not be passed over by the largest-of and let the section pass.
TEST_F(SectionResistanceTest, NotANumberFailsTheSection)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row {
        const char* name;
        int field;
    };
    const Row rows[] = {
        {"shear along z", CStalKapTverrResult::fieldUVz},
        {"shear along y", CStalKapTverrResult::fieldUVy},
        {"torsion", CStalKapTverrResult::fieldUT},
        {"axial", CStalKapTverrResult::fieldUN},
        {"axial-bending interaction", CStalKapTverrResultEuro::fieldUInteraction},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (int field : {2, 3, 4, 5, 6, 30, 44})
            result->SetFieldFloat(0.1f, field);
        result->SetFieldFloat(largest, CStalKapTverrResult::fieldUNy);
        result->SetFieldFloat(largest, CStalKapTverrResult::fieldUNz);
        result->SetFieldFloat(nan, row.field);
        ASSERT_TRUE(profile->CheckBendingShearInteraction(load, result, fd));
        const float u = F(CStalKapTverrResult::fieldUtilisation);
        EXPECT_TRUE(std::isfinite(u));
        EXPECT_GE(u, 1000);
    }
    // A corrupt force reaches the checks as a failing section too.
    SetForces(nan, 0, 100, 0, 0, 0);
    RunChecks(1);
    EXPECT_GE(F(CStalKapTverrResult::fieldUtilisation), 1000);
}

// The whole chain, class 1, My = 300 kNm with V_z = 0.75 V_pl,Rd (6.2.8): ρ = 0.25,
// M_V,Rd = (1 − ρ) · 355 = 266.25 kNm, u = 300 / 266.25 = 1.12676; the section is computed
// and fails.
TEST_F(SectionResistanceTest, PlasticBendingReducedForHighShear)
{
    SetForces(0, 0, 300, 0.75f * vpl, 0, 0);
    RunChecks(1);
    EXPECT_NEAR(F(CStalKapTverrResultEuro::fieldShearTorsionZ), 0.75, 1e-4);
    EXPECT_NEAR(F(CStalKapTverrResultEuro::fieldUMyReduced), 300 / 266.25, 1e-3);
    EXPECT_NEAR(F(CStalKapTverrResult::fieldUtilisation), 300 / 266.25, 1e-3);
    EXPECT_EQ(F(CStalKapTverrResult::fieldFlangeMomentZ), 0);
}

// Helpers of the shapes' reduced resistances; a reached limit answers 1000.
TEST(SectionReducedResistanceHelpers, LimitsFailAndNeverDivideByZero)
{
    int flag = -1;
    EXPECT_FLOAT_EQ(CStlProfil::GetReducedResistance(0.5f, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(CStlProfil::GetReducedResistance(0.5f, 2.0f), 0.5f);
    EXPECT_EQ(CStlProfil::GetReducedResistance(0.5f, 0), 1000);
    EXPECT_EQ(CStlProfil::ReduceForShear(0.4f, 0), 0.4f);
    EXPECT_NEAR(CStlProfil::ReduceForShear(0.4f, 0.6f), 0.5f, 1e-6);   // √(1 − 0.36) = 0.8
    EXPECT_EQ(CStlProfil::ReduceForShear(0.4f, 1), 1000);
    // Flanges A_f·lever = W/2: r = M_Rd/2, ρ = 0.25 → M_V = 0.5 + 0.75·0.5 = 0.875 of M_Rd.
    EXPECT_NEAR(CStlProfil::GetMomentResistanceNV(0.5f, 0, 0.5f, 0.75f, 1, 0.5f, 1, 10), 0.5f / 0.875f, 1e-5);
    EXPECT_EQ(CStlProfil::GetMomentResistanceNV(0.5f, 0, 0.5f, 0.5f, 1, 0.5f, 1, 10), 0.5f);
    EXPECT_EQ(CStlProfil::GetMomentResistanceNV(0.5f, 0, 0.5f, 0.75f, 0, 0.5f, 1, 10), 1000);
    EXPECT_NEAR(CStlProfil::GetHighShearReducedResistance(0.4f, 0.6f, 0.6f, 0.5f, flag), 0.5f, 1e-6);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(CStlProfil::GetHighShearReducedResistance(0.4f, 1, 0, 0.5f, flag), 1000);
    EXPECT_EQ(CStlProfil::GetHighShearReducedResistance(0.4f, 0, 0, 0.5f, flag), largest);
    EXPECT_EQ(flag, 1);
}
