// The base answers, stresses, resistances, stress-point filling and helpers of the steel section,
// checked on a solid rectangle b = 0.1 m, h = 0.2 m whose constants are worked by hand:
// A = b·h = 0.02 m², Iy = b·h³/12 = 6.6667e-5 m⁴, Iz = h·b³/12 = 1.6667e-5 m⁴,
// Wy = b·h²/6 = 6.6667e-4 m³, Wz = h·b²/6 = 3.3333e-4 m³, Wpl,y = b·h²/4 = 1.0e-3 m³.

#include "SectionFixture.h"
#include "StlDobbelLProfil.h"
#include "StlIProfil.h"
#include "StlTProfil.h"
#include "StlUProfil.h"

#include <cmath>
#include <limits>

using namespace sectiontest;

namespace {
constexpr float largest = std::numeric_limits<float>::max();

// A section whose shear centre and monosymmetry integral are given.
class CSecMono : public CSecRectangle {
public:
    float GetShearCentreDistance(int, bool fromCentroid) override { return fromCentroid ? 0.05f : 0.3f; }
    float GetMonosymmetryIntegral(int) override { return 0.04f; }
};

// A section result that can hold only a few stress points.
class CSecLimitedResult : public CStalKapTverrResultEuro {
public:
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override
    {
        if (list && list == GetStressPoints() && list->GetCount() >= limit)
            return nullptr;
        return CStalKapTverrResultEuro::CreateListRecord(list, typeValue, fieldId);
    }
    int limit = 2;
};

class SectionInterfaceTest : public RectangleSectionTest {
protected:
    void SetUp() override
    {
        RectangleSectionTest::SetUp();
        SetForces(-100, 5, 20, 30, 10, 0);
    }
    // The class-4 section of the result: A = 0.018, Iy = 5.0e-5, Iz = 1.5e-5, under N e_y = 0.005,
    // e_z = 0.01; in bending about z e_y = 0.002, about y e_z = −0.004.
    void SetEffectiveSection()
    {
        result->SetFieldFloat(0.018f, CStalKapTverrResult::fieldArea);
        result->SetFieldFloat(5.0e-5f, CStalKapTverrResult::fieldIy);
        result->SetFieldFloat(1.5e-5f, CStalKapTverrResult::fieldIz);
        result->SetFieldFloat(0.005f, CStalKapTverrResult::fieldShiftY);
        result->SetFieldFloat(0.01f, CStalKapTverrResult::fieldShiftZ);
        result->SetFieldFloat(0.002f, CStalKapTverrResultEuro::fieldShift31);
        result->SetFieldFloat(-0.004f, CStalKapTverrResultEuro::fieldShift32);
    }
    float Point(int point, int field) { return GetStressPointValue(result->GetStressPoints(), point, field); }
};
}

// A shape that overrides nothing answers nothing usable, without dividing by its zero constants.
TEST_F(SectionInterfaceTest, BareSectionAnswersNothingUsable)
{
    CStlProfil bare;
    float a = 1, b = 1, c = 1, t = 1, reduced = 0, utilisation = 0;
    int axis = 99, flag = 0;
    EXPECT_EQ(bare.ClassifySection(nullptr, result, nullptr), 0);
    EXPECT_EQ(bare.GetBucklingCurve(2, 355), -1);
    EXPECT_FALSE(bare.GetWebPartGeometry(nullptr, 0, a, b, c, t, 0));
    EXPECT_FALSE(bare.GetFlangePartGeometry(nullptr, 0, a, b, c, t, 0));
    EXPECT_FALSE(bare.GetWebForShearBuckling(a, b, c, 3));
    EXPECT_FALSE(bare.CanEdit());
    EXPECT_FALSE(bare.CanTakeTorsion());
    EXPECT_TRUE(bare.AllowsPlasticCheck(load));
    EXPECT_TRUE(bare.IsSymmetricAbout(CStlProfil::axisY));
    EXPECT_FALSE(bare.GetStrongAxis(axis));
    EXPECT_EQ(axis, 99);
    EXPECT_EQ(bare.GetArea(3, nullptr), 0);
    EXPECT_EQ(bare.GetSectionModulus(2, 1, nullptr), 0);
    EXPECT_EQ(bare.GetDataStatus(nullptr), 0);
    EXPECT_EQ(bare.GetFieldCount(), 0);
    EXPECT_EQ(bare.GetStressPointCount(), 0);

    EXPECT_EQ(bare.GetAxialStress(load, result, 3, 0), 0);
    EXPECT_EQ(bare.GetBendingStressY(load, result, 3, -1), 0);
    EXPECT_EQ(bare.GetShearStressZ(load, 3, 0), 0);
    EXPECT_EQ(bare.GetAxialResistance(load, result, 355, utilisation, 3), 0);
    EXPECT_EQ(utilisation, largest);
    EXPECT_EQ(bare.GetShearResistanceZ(load, result, 205, utilisation, 3), 0);
    EXPECT_EQ(utilisation, CStlProfil::failedUtilisation) << "a shear force without a shear area fails";
    EXPECT_EQ(bare.GetTorsionalBucklingForce(2.1e8f, 8.1e7f, 3), largest);
    EXPECT_FALSE(bare.CheckSingleResistances(load, result, 355, 3));
    EXPECT_FALSE(bare.CheckAxialBendingInteraction(load, result, 355, 3));
    EXPECT_FALSE(bare.CheckBendingShearInteraction(load, result, 355));
    EXPECT_EQ(bare.GetMomentResistanceNVy(load, 0.2f, 0.1f, 0.5f, reduced), largest);
    EXPECT_EQ(reduced, largest);
    EXPECT_EQ(bare.GetMomentResistanceNy(load, 0.2f, 0.5f), 0.5f);
    EXPECT_EQ(bare.GetShearReducedResistance(load, 0.2f, 0.5f, 0.3f, 0.3f, flag), largest);
    EXPECT_EQ(flag, 1);
    EXPECT_FALSE(bare.IsRolled());
    EXPECT_FALSE(bare.IsHotFinished());
    EXPECT_EQ(bare.GetTreeImage(), 77);
    EXPECT_EQ(bare.GetSectionType(), 12);
    // No points: the fill makes none and succeeds; the shear refresh refuses class 3.
    EXPECT_TRUE(bare.FillStressPoints(load, result, 3));
    EXPECT_EQ(result->GetStressPoints()->GetCount(), 0);
}

// Stresses at the corners for N = −100 kN, Mz = 5 kNm, My = 20 kNm, Vz = 30 kN, Vy = 10 kN:
// σN = N/A = −5 MPa; σMy = −My·z/Iy = ∓30 MPa at z = ±0.1; σMz = Mz·y/Iz = ±15 MPa at y = ±0.05;
// class 3 shear area 2/3·A = 0.013333 m²: τVz = 2.25 MPa, τVy = 0.75 MPa. Tolerance 1e-3 MPa.
TEST_F(SectionInterfaceTest, FilledStressPointsMatchHandValues)
{
    ASSERT_TRUE(profile->FillStressPoints(load, result, 3));
    CKsRecordList* points = result->GetStressPoints();
    ASSERT_EQ(points->GetCount(), 4);
    struct Row {
        const char* name;
        float sigmaMy, sigmaMz, sigma;
    };
    const Row rows[] = {
        {"point 0, top left", -30, -15, -50},
        {"point 1, top right", -30, 15, -20},
        {"point 2, bottom right", 30, 15, 40},
        {"point 3, bottom left", 30, -15, 10},
    };
    for (int i = 0; i < 4; ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.name);
        auto* p = dynamic_cast<CHjorneSpennEuro*>(points->GetRecord(i));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetFieldInt(CHjorneSpenning::fieldPoint), i);
        EXPECT_NEAR(p->GetFieldFloat(CHjorneSpenning::fieldSigmaN), -5, 1e-3);
        EXPECT_NEAR(p->GetFieldFloat(CHjorneSpenning::fieldSigmaMy), row.sigmaMy, 1e-3);
        EXPECT_NEAR(p->GetFieldFloat(CHjorneSpenning::fieldSigmaMz), row.sigmaMz, 1e-3);
        EXPECT_NEAR(p->GetNormalStress(), row.sigma, 1e-3);
        EXPECT_NEAR(p->GetFieldFloat(CHjorneSpenning::fieldTauVz), 2.25, 1e-3);
        EXPECT_NEAR(p->GetFieldFloat(CHjorneSpenning::fieldTauVy), 0.75, 1e-3);
        EXPECT_NEAR(p->GetFieldFloat(CHjorneSpennEuro::fieldExactTauVz), 2.25, 1e-3);
        EXPECT_NEAR(p->GetFieldFloat(CHjorneSpennEuro::fieldExactTauVy), 0.75, 1e-3);
        EXPECT_EQ(p->GetFieldFloat(CHjorneSpenning::fieldTauT), 0);
    }

    // A class 1 section refreshes the mean shear stresses with the plastic shear area A:
    // τVz = 30/0.02/1000 = 1.5 MPa, τVy = 0.5 MPa; the elastic ones stay.
    ASSERT_TRUE(profile->FillShearStressPoints(load, result, 1));
    EXPECT_NEAR(Point(3, CHjorneSpenning::fieldTauVz), 1.5, 1e-3);
    EXPECT_NEAR(Point(3, CHjorneSpenning::fieldTauVy), 0.5, 1e-3);
    EXPECT_NEAR(Point(3, CHjorneSpennEuro::fieldExactTauVz), 2.25, 1e-3);
    // Classes 3 and 4 are refused and store nothing.
    SetForces(-100, 5, 20, 60, 10, 0);
    EXPECT_FALSE(profile->FillShearStressPoints(load, result, 3));
    EXPECT_FALSE(profile->FillShearStressPoints(load, result, 4));
    EXPECT_NEAR(Point(3, CHjorneSpenning::fieldTauVz), 1.5, 1e-3);
}

// Extreme fibre and class 4 (effective section of SetEffectiveSection):
// σN = −100/0.018 = −5.5556 MPa; M_y = My + N·e_N,z = 19 kNm about the centroid of the section
// effective in that bending, σMy(0) = −19·(0.1 + 0.004)/5e-5 = −39.52 MPa; M_z = Mz − N·e_N,y = 5.5
// kNm, σMz(0) = 5.5·(−0.05 − 0.002)/1.5e-5 = −19.0667 MPa;
// without a class-4 computation the extreme fibre |19/Wy| = 28.5 MPa. Tolerance 1e-3 MPa.
TEST_F(SectionInterfaceTest, StressesAtTheExtremeFibreAndOfTheEffectiveSection)
{
    SetEffectiveSection();
    struct Row {
        const char* name;
        int sectionClass;
        bool computesClass4;
        int point;
        float sigmaN, sigmaMy, sigmaMz;
    };
    const Row rows[] = {
        {"class 3, extreme fibre", 3, true, -1, -5, 30, 15},
        {"class 3 ignores the shifts", 3, true, 0, -5, -30, -15},
        {"class 4, effective section at point 0", 4, true, 0, -5.5556f, -39.52f, -19.0667f},
        {"class 4, extreme fibre", 4, true, -1, -5.5556f, 28.5f, 16.5f},
        {"class 4 without class-4 section: extreme fibre", 4, false, 0, -5.5556f, 28.5f, 16.5f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        profile->computesClass4 = row.computesClass4;
        EXPECT_NEAR(profile->GetAxialStress(load, result, row.sectionClass, row.point), row.sigmaN, 1e-3);
        EXPECT_NEAR(profile->GetBendingStressY(load, result, row.sectionClass, row.point), row.sigmaMy, 1e-3);
        EXPECT_NEAR(profile->GetBendingStressZ(load, result, row.sectionClass, row.point), row.sigmaMz, 1e-3);
    }
}

// N_Rd = A·f_d, M_Rd = W·f_d with f_d = 355 MPa: class 3 7100 kN, 236.667 kNm, 118.333 kNm;
// class 1 Wpl,y·f_d = 355 kNm; class 4 M = 19 kNm against Wy·f_d. Utilisation |action|/resistance.
// Tolerance 1e-3 relative.
TEST_F(SectionInterfaceTest, ResistancesAndUtilisations)
{
    SetEffectiveSection();
    struct Row {
        const char* name;
        int sectionClass;
        float nRd, uN, myRd, uMy, mzRd, uMz;
    };
    const Row rows[] = {
        {"class 3", 3, 7100, 0.0140845f, 236.667f, 0.0845070f, 118.333f, 0.0422535f},
        {"class 1 plastic", 1, 7100, 0.0140845f, 355, 0.0563380f, 177.5f, 0.0281690f},
        {"class 4 effective with shifts", 4, 6390, 0.0156495f, 236.667f, 0.0802817f, 118.333f, 0.0464789f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        float u = 0;
        EXPECT_NEAR(profile->GetAxialResistance(load, result, 355, u, row.sectionClass), row.nRd, row.nRd * 1e-3);
        EXPECT_NEAR(u, row.uN, row.uN * 1e-3);
        EXPECT_NEAR(profile->GetMomentResistanceY(load, result, 355, u, row.sectionClass), row.myRd, row.myRd * 1e-3);
        EXPECT_NEAR(u, row.uMy, row.uMy * 1e-3);
        EXPECT_NEAR(profile->GetMomentResistanceZ(load, result, 355, u, row.sectionClass), row.mzRd, row.mzRd * 1e-3);
        EXPECT_NEAR(u, row.uMz, row.uMz * 1e-3);
    }
}

TEST_F(SectionInterfaceTest, FillFollowsTheRunRecordTheTorsionAndTheRecordsItGets)
{
    // Torsion stresses only when |T| exceeds 1e-19; otherwise component 6 stays 0.
    profile->torsionStress = 7;
    ASSERT_TRUE(profile->FillStressPoints(load, result, 3));
    EXPECT_EQ(Point(2, CHjorneSpenning::fieldTauT), 0);
    SetForces(-100, 5, 20, 30, 10, 1e-20f);
    ASSERT_TRUE(profile->FillStressPoints(load, result, 3));
    EXPECT_EQ(Point(2, CHjorneSpenning::fieldTauT), 0);
    SetForces(-100, 5, 20, 30, 10, 2);
    ASSERT_TRUE(profile->FillStressPoints(load, result, 3));
    EXPECT_EQ(Point(2, CHjorneSpenning::fieldTauT), 21);
    EXPECT_EQ(result->GetStressPoints()->GetCount(), 4);

    // A run record that is no Eurocode one: base stress points, no elastic shear components.
    design->eurocode = false;
    ASSERT_TRUE(profile->FillStressPoints(load, result, 3));
    CKsRecord* first = result->GetStressPoints()->GetRecord(0);
    EXPECT_EQ(first->GetRuntimeClass(), KS_RUNTIME_CLASS(CHjorneSpenning));
    EXPECT_NEAR(Point(0, CHjorneSpenning::fieldTauVz), 2.25, 1e-3);

    // Records the result cannot make: false, and the points it has are still filled.
    design->eurocode = true;
    auto* limited = new CSecLimitedResult;
    section->results.AddTail(limited);
    EXPECT_FALSE(profile->FillStressPoints(load, limited, 3));
    CKsRecordList* points = limited->GetStressPoints();
    ASSERT_EQ(points->GetCount(), 2);
    EXPECT_NEAR(static_cast<CHjorneSpenning*>(points->GetRecord(0))->GetNormalStress(), -50, 1e-3);
    EXPECT_NEAR(static_cast<CHjorneSpenning*>(points->GetRecord(1))->GetNormalStress(), -20, 1e-3);
    EXPECT_NEAR(GetStressPointValue(points, 1, CHjorneSpennEuro::fieldExactTauVy), 0.75, 1e-3);

    EXPECT_FALSE(profile->FillStressPoints(load, nullptr, 3));
    EXPECT_FALSE(profile->FillShearStressPoints(load, nullptr, 1));
}

TEST_F(SectionInterfaceTest, StrongAxisDataStatusAndSectionValues)
{
    struct Row {
        const char* name;
        float b, h;
        bool found;
        int axis;
    };
    const Row rows[] = {
        {"tall: Iy > Iz", 0.1f, 0.2f, true, 2},
        {"wide: Iz > Iy", 0.2f, 0.1f, true, 3},
        {"square: no strong axis", 0.1f, 0.1f, false, 99},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        profile->SetSize(row.b, row.h);
        int axis = 99;
        EXPECT_EQ(profile->GetStrongAxis(axis), row.found);
        EXPECT_EQ(axis, row.axis);
    }

    profile->SetSize(0.1f, 0.2f);
    EXPECT_EQ(profile->GetDataStatus(nullptr), 1);
    // Every classification first stores the gross class-3 values and clears the shifts.
    for (int field : {24, 25, 31, 32})
        result->SetFieldFloat(0.5f, field);
    profile->StoreSectionValues(result);
    EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldArea), 0.02, 1e-7);
    EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldIy), 6.6667e-5, 1e-9);
    EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldIz), 1.6667e-5, 1e-9);
    for (int field : {24, 25, 31, 32})
        EXPECT_EQ(result->GetFieldFloat(field), 0) << field;
    profile->StoreSectionValues(nullptr);

    profile->SetSize(0, 0.2f);
    EXPECT_EQ(profile->GetDataStatus(nullptr), 0);
}

TEST_F(SectionInterfaceTest, MemberCheckHelpers)
{
    // N_cr,T = ((π/L)²·E·Iw + G·IT)/(iy² + iz²) with iy² = Iy/A = 3.3333e-3 m², iz² = 8.3333e-4 m²,
    // E = 2.1e8 kN/m², G = 8.1e7 kN/m², IT = 4.58e-5 m⁴, Iw = 1e-7 m⁶, L = 3 m: 895 879 kN;
    // without Iw 890 352 kN. Tolerance 1e-5 relative.
    profile->SetFieldFloat(4.58e-5f, CSecRectangle::fIT);
    profile->warping = 1e-7f;
    EXPECT_NEAR(profile->GetTorsionalBucklingForce(2.1e8f, 8.1e7f, 3), 895879.0, 9.0);
    profile->warping = 0;
    EXPECT_NEAR(profile->GetTorsionalBucklingForce(2.1e8f, 8.1e7f, 3), 890352.0, 9.0);
    EXPECT_EQ(profile->GetTorsionalBucklingForce(2.1e8f, 8.1e7f, 0), largest);
    EXPECT_TRUE(profile->CanTakeTorsion());

    // Shear centre: 0 from the centroid, else the extreme fibre (h/2 about y, b/2 about z).
    EXPECT_EQ(profile->GetShearCentreDistance(2, true), 0);
    EXPECT_FLOAT_EQ(profile->GetShearCentreDistance(2, false), 0.1f);
    EXPECT_FLOAT_EQ(profile->GetShearCentreDistance(3, false), 0.05f);
    // z_j = z_s − integral/2 = 0.05 − 0.04/2 = 0.03 m, negated without the sign flag.
    CSecMono mono;
    EXPECT_FLOAT_EQ(mono.GetMonosymmetryDistance(2, true), 0.03f);
    EXPECT_FLOAT_EQ(mono.GetMonosymmetryDistance(2, false), -0.03f);

    // EN 1993-1-1 6.2.7 (9) with u_T = τ_t/(f_y/√3): u_V/√(1 − 0.8 u_T), u_V + u_T from u_T = 1.
    struct Torsion {
        const char* name;
        float shear, torsion, expected;
    };
    const Torsion torsions[] = {
        {"no torsion", 0.5f, 0, 0.5f},
        {"half torsion: 0.5/√0.6", 0.5f, 0.5f, 0.645497f},
        {"just below 1: 0.4/√0.208", 0.4f, 0.99f, 0.877058f},
        {"torsion 1 adds", 0.3f, 1.0f, 1.3f},
        {"torsion above 1 adds", 0.3f, 1.5f, 1.8f},
    };
    for (const Torsion& row : torsions) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(profile->GetShearTorsionUtilisation(load, row.shear, row.torsion), row.expected, 1e-5);
    }

    // No exponents in the base; the case code tells which moments act.
    struct Biaxial {
        const char* name;
        float ratioY, ratioZ;
        int expectedCase;
    };
    const Biaxial biaxials[] = {
        {"no moment", 0, 0, 1},
        {"only Mz", 0, 0.5f, 3},
        {"only My", 0.5f, 0, 2},
        {"1e-20 counts as none", 1e-20f, 0.5f, 3},
        {"both act: case unchanged", 0.5f, 0.5f, 7},
    };
    for (const Biaxial& row : biaxials) {
        SCOPED_TRACE(row.name);
        float alpha = 0, beta = 0;
        int caseCode = 7;
        EXPECT_FALSE(profile->GetBiaxialExponents(0.2f, row.ratioY, row.ratioZ, alpha, beta, caseCode));
        EXPECT_EQ(caseCode, row.expectedCase);
        EXPECT_EQ(alpha, largest);
        EXPECT_EQ(beta, largest);
    }

    // Largest |τVz| over the points, from −largest float.
    ASSERT_TRUE(CreateStressPointRecords(result->GetStressPoints(), 3));
    const float tauVz[] = {-3, 2, 1};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(SetStressPointValue(result->GetStressPoints(), tauVz[i], i, CHjorneSpenning::fieldTauVz));
    EXPECT_EQ(profile->GetMaxShearStressZ(result->GetStressPoints(), 3), 3);
    EXPECT_EQ(profile->GetMaxShearStressZ(result->GetStressPoints(), 0), -largest);
}

TEST(SectionGeometryHelpers, QuadraticRootsNeutralAxisAndFilletCircle)
{
    struct Quadratic {
        const char* name;
        float a, b, c;
        bool found;
        float x1, x2;
    };
    const Quadratic quadratics[] = {
        {"x² − 3x + 2", 1, -3, 2, true, 1, 2},
        {"−x² + 3x − 2: x1 is the − root", -1, 3, -2, true, 1, 2},
        {"double root of x² − 2x + 1", 1, -2, 1, true, 1, 1},
        {"linear 2x + 4", 0, 2, 4, true, -2, -2},
        {"x² + 1 has no real root", 1, 0, 1, false, 0, 0},
        {"constant 5", 0, 0, 5, false, 0, 0},
    };
    for (const Quadratic& row : quadratics) {
        SCOPED_TRACE(row.name);
        float x1 = 0, x2 = 0;
        EXPECT_EQ(CStlProfil::SolveQuadratic(row.a, row.b, row.c, x1, x2), row.found);
        if (row.found) {
            EXPECT_NEAR(x1, row.x1, 1e-6);
            EXPECT_NEAR(x2, row.x2, 1e-6);
        }
    }

    // x² + 2(3r + p + q)x + r² − (r + p)² − (r + q)² = 0, larger root; p/2 without a real root.
    struct Axis {
        const char* name;
        float p, q, r, expected;
    };
    const Axis axes[] = {
        {"p = q = r = 1: −5 + √32", 1, 1, 1, 0.656854f},
        {"p 0.1, q 0.05, r 0.01: −0.18 + √0.048", 0.1f, 0.05f, 0.01f, 0.0390890f},
        {"no real root: p/2", -1.2f, -1.2f, 1, -0.6f},
    };
    for (const Axis& row : axes) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(CStlProfil::GetPlasticNeutralAxis(row.p, row.q, row.r), row.expected, 1e-6);
    }

    // ((tf + r)² + (r + tw/2)² − r²)/(2(tf + 2r)).
    struct Fillet {
        const char* name;
        float tf, tw, r, expected;
    };
    const Fillet fillets[] = {
        {"tf 10, tw 6, r 15: 724/80", 10, 6, 15, 9.05f},
        {"tf 8.5, tw 5.6, r 12 mm in m", 0.0085f, 0.0056f, 0.012f, 0.00761985f},
        {"no plate: 0, no division by zero", 0, 0, 0, 0},
    };
    for (const Fillet& row : fillets) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(GetFilletCircleRadius(row.tf, row.tw, row.r), row.expected, std::fabs(row.expected) * 1e-5 + 1e-9);
    }
}

TEST_F(SectionInterfaceTest, TableQuestionsOfLibraryRowsAndDesignCopies)
{
    CSecRectangle* row = library->AddRow("HEA 100", 0.1f, 0.2f);
    struct Kind {
        const char* name;
        int kind, group, sectionType;
    };
    const Kind kinds[] = {
        {"HEA", 0, 0, 13}, {"IPE", 4, 0, 13}, {"mono-symmetric I", 17, 0, 13}, {"circular hollow", 5, 1, 14},
        {"rectangular hollow", 8, 2, 15}, {"UPE", 12, 3, 16}, {"double angle", 18, 4, 17}, {"tee", 16, 5, 18},
        {"hat", 19, 6, 19}, {"general", 20, 7, 20}, {"built-up channel", -1, 3, 16}, {"unknown group", -1, -1, 12},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        library->table.kind = k.kind;
        library->table.group = k.group;
        EXPECT_EQ(row->GetTableKind(), k.kind);
        EXPECT_EQ(row->GetGroupType(), k.group);
        EXPECT_EQ(row->GetSectionType(), k.sectionType);
        EXPECT_EQ(row->GetTreeImage(), k.group < 0 ? 77 : 11 + 9 * k.group);
    }
    EXPECT_EQ(row->GetTableKey(), "//STD/NOR/STL/GEN");

    struct Flags {
        const char* name;
        bool rolled, hot;
        bool expectRolled, expectHot;
    };
    const Flags flags[] = {
        {"rolled, hot-finished", true, true, true, true},
        {"rolled, cold-formed", true, false, true, false},
        {"welded: never hot-finished", false, true, false, false},
    };
    CSecRectangle* copy = design->AddCopy(row);
    for (const Flags& f : flags) {
        SCOPED_TRACE(f.name);
        library->table.rolled = f.rolled;
        library->table.hotFinished = f.hot;
        EXPECT_EQ(row->IsRolled(), f.expectRolled);
        EXPECT_EQ(row->IsHotFinished(), f.expectHot);
        // A design document's copy answers through the equal row of the open library.
        EXPECT_EQ(copy->IsRolled(), f.expectRolled);
        EXPECT_EQ(copy->IsHotFinished(), f.expectHot);
    }
    EXPECT_TRUE(messages.messages.empty());
    // Its own list is no profile table.
    EXPECT_EQ(copy->GetTableKind(), -1);
    EXPECT_EQ(FindTableOfProfile(copy, true), &design->copies);

    // A copy whose library row is not open: no table, and warning 16 once per calculation.
    copy->SetFieldString("HEA 100 endret", CProLibProfil::fieldName);
    EXPECT_EQ(FindTableOfProfile(copy, false), nullptr);
    EXPECT_FALSE(copy->IsRolled());
    EXPECT_FALSE(copy->IsHotFinished());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].type & KsMb::iconInformation, unsigned(KsMb::iconInformation));
}

TEST_F(SectionInterfaceTest, ComputedConstantsReplaceTableValuesOnlyInALibraryThatComputesThem)
{
    // Constants of b = 0.1, h = 0.2 by hand: A 0.02, Iy 6.6667e-5, Iz 1.6667e-5, Wy 6.6667e-4,
    // Wz 3.3333e-4. The table values of the line are 1 each. Tolerance 1e-4 relative.
    struct Row {
        const char* name;
        bool computes;
        float a, iy, iz, wy, wz;
    };
    const Row rows[] = {
        {"library computes", true, 0.02f, 6.6667e-5f, 1.6667e-5f, 6.6667e-4f, 3.3333e-4f},
        {"delivered library keeps the table", false, 1, 1, 1, 1, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        library->computesConstants = r.computes;
        CSecRectangle* row = library->AddRow("RHS", 0, 0);
        EXPECT_EQ(row->AreConstantsComputed(), r.computes);
        EXPECT_EQ(row->ParseTextLine("0.1;0.2;1;1;1;1;1"), 1);
        const float expected[] = {r.a, r.iy, r.iz, r.wy, r.wz};
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(row->GetFieldFloat(CSecRectangle::fA + i), expected[i], expected[i] * 1e-4) << i;
    }
    // A design copy has no library behind its document: it never computes.
    EXPECT_FALSE(profile->AreConstantsComputed());
}

// Each shape's planes of symmetry, axis by axis: the I both, the channel y only (its web lies on
// one side of z), the tee z only, the single and the double angle none.
TEST(SectionSymmetry, AnsweredPerAxis)
{
    using P = CStlProfil;
    CStlProfil_I i;
    CStlProfil_U u;
    CStlProfil_T t;
    CStlProfil_L l;
    CStlDobbel_L_Profil pair;
    struct Case {
        const char* name;
        CStlProfil* shape;
        bool aboutY, aboutZ, aboutU, aboutV;
    } const cases[] = {
        {"I", &i, true, true, true, true},          {"U", &u, true, false, true, true},
        {"T", &t, false, true, true, true},         {"L", &l, false, false, false, false},
        {"2L", &pair, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.shape->IsSymmetricAbout(P::axisY), c.aboutY);
        EXPECT_EQ(c.shape->IsSymmetricAbout(P::axisZ), c.aboutZ);
        EXPECT_EQ(c.shape->IsSymmetricAbout(P::axisU), c.aboutU);
        EXPECT_EQ(c.shape->IsSymmetricAbout(P::axisV), c.aboutV);
    }
}
