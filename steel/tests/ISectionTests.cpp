#include "Classification.h"
#include "SectionFixture.h"
#include "StaalMatKsRec.h"
#include "StlIProfil.h"

#include <cmath>
#include <memory>
#include <numbers>

using namespace sectiontest;

namespace {

// Dimensions in mm as the section tables give them.
struct Dimensions {
    float h, b, tw, tf, r;
};
constexpr Dimensions ipe300{300, 150, 7.1f, 10.7f, 15};
constexpr Dimensions he200a{190, 200, 6.5f, 10, 18};
constexpr Dimensions he300b{300, 300, 11, 19, 27};

constexpr int grade235 = 1;
constexpr int grade355 = 3;

class ISectionTest : public ISectionRowTest {
protected:
    CStlProfil_I* AddRow(const Dimensions& d) { return ISectionRowTest::AddRow(d.h, d.b, d.tw, d.tf, d.r); }

    // A Eurocode section result whose nine stress points hold σN and σMy (MPa).
    CStalKapTverrResult* Result(CStlProfil_I* row, float sigmaN, float sigmaMyAtTop)
    {
        CSecSection* section = design->AddSection();
        auto* capacity = static_cast<CStaalKapSnittRec*>(CKsRecordList::GetAt(section->capacities.AddTail(nullptr)));
        CStalKapTverrResult* result = capacity->GetResult();
        CKsRecordList* points = result->GetStressPoints();
        EXPECT_TRUE(CreateStressPointRecords(points, row->GetStressPointCount()));
        const float half = row->GetFieldFloat(CStlProfil_I::fieldH) / 2;
        for (int i = 0; i < row->GetStressPointCount(); ++i) {
            SetStressPointValue(points, sigmaN, i, CHjorneSpenning::fieldSigmaN);
            SetStressPointValue(points, sigmaMyAtTop * row->GetStressPointZ(i) / half, i, CHjorneSpenning::fieldSigmaMy);
        }
        return result;
    }

    std::unique_ptr<CStaalMatKsRec> Material(int grade)
    {
        auto material = std::make_unique<CStaalMatKsRec>();
        material->SetFieldInt(grade, CStaalMatKsRec::fieldGrade);
        material->SetFieldFloat(210000, CStaalMatKsRec::fieldE);
        return material;
    }

};

void ExpectNear(float actual, double expected, double tolerance, const char* what)
{
    EXPECT_NEAR(actual, expected, std::fabs(expected) * tolerance) << what;
}

// Published European section tables (ArcelorMittal sales programme, EN 10365 dimensions); units
// cm², cm⁴, cm³, cm⁶·10³. A, I, W, Wpl and Iw within 0.1 %; It within 3 % (the tables' own
// formula for the fillet junction differs slightly).
TEST_F(ISectionTest, ComputedConstantsMatchPublishedTables)
{
    struct Row {
        const char* name;
        Dimensions d;
        double a, iy, wy, wply, iz, wplz, it, iw;
    };
    const Row table[] = {
        {"IPE 300", ipe300, 53.81, 8356, 557.1, 628.4, 603.8, 125.2, 20.12, 125.9},
        {"HE 200 A", he200a, 53.83, 3692, 388.6, 429.5, 1336, 203.8, 20.98, 108.0},
        {"HE 300 B", he300b, 149.1, 25170, 1678, 1869, 8563, 870.1, 185.0, 1688},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        CStlProfil_I* p = AddRow(row.d);
        ExpectNear(p->GetFieldFloat(CStlProfil_I::fieldA) * 1e4, row.a, 1e-3, "A");
        ExpectNear(p->GetFieldFloat(CStlProfil_I::fieldIy) * 1e8, row.iy, 1e-3, "Iy");
        ExpectNear(p->GetFieldFloat(CStlProfil_I::fieldWy) * 1e6, row.wy, 1e-3, "Wy");
        ExpectNear(p->GetFieldFloat(CStlProfil_I::fieldWpy) * 1e6, row.wply, 1e-3, "Wpl,y");
        ExpectNear(p->GetFieldFloat(CStlProfil_I::fieldIz) * 1e8, row.iz, 1e-3, "Iz");
        ExpectNear(p->GetFieldFloat(CStlProfil_I::fieldWpz) * 1e6, row.wplz, 1e-3, "Wpl,z");
        ExpectNear(p->GetFieldFloat(CStlProfil_I::fieldIT) * 1e8, row.it, 3e-2, "It");
        ExpectNear(p->GetFieldFloat(CStlProfil_I::fieldIw) * 1e9, row.iw, 1e-3, "Iw");
        // Mass 7850 kg/m³ × A; web area and painted surface by hand: (h − 2tf)·tw, and
        // 2(h + 2b − tw) − 2(4 − π)r.
        ExpectNear(p->GetFieldFloat(CStlProfil_I::fieldMass), 0.785 * row.a, 1e-3, "G");
        ExpectNear(p->GetFieldFloat(CStlProfil_I::fieldWebArea), (row.d.h - 2 * row.d.tf) * row.d.tw * 1e-6, 1e-4,
                   "web area");
        ExpectNear(p->GetFieldFloat(CStlProfil_I::fieldSurface),
                   (2 * (row.d.h + 2 * row.d.b - row.d.tw) - 2 * (4 - std::numbers::pi) * row.d.r) * 1e-3, 1e-4, "surface");
    }
}

TEST_F(ISectionTest, TableValuesStayOutsideComputeModeAndInpRowsNeverCompute)
{
    rows->computesConstants = false;
    CStlProfil_I* row = AddRow(ipe300);
    row->SetFieldFloat(1.0f, CStlProfil_I::fieldIy);
    row->ComputeSectionConstants();
    EXPECT_EQ(row->GetFieldFloat(CStlProfil_I::fieldIy), 1.0f);
    // A table's row still gets the derived web area when it has none.
    EXPECT_NEAR(row->GetFieldFloat(CStlProfil_I::fieldWebArea), 278.6 * 7.1 * 1e-6, 1e-9);

    rows->computesConstants = true;
    CStlINPProfil inp;
    inp.SetFieldFloat(0.3f, CStlProfil_I::fieldH);
    inp.SetFieldFloat(2.0f, CStlProfil_I::fieldIy);
    inp.ComputeSectionConstants();
    EXPECT_EQ(inp.GetFieldFloat(CStlProfil_I::fieldIy), 2.0f);
}

TEST_F(ISectionTest, StressPointsLieOnTheOutline)
{
    CStlProfil_I* row = AddRow(ipe300);
    struct Point {
        int index;
        float y, z;   // mm
    };
    const Point points[] = {{0, 75, 150}, {1, 0, 150}, {2, -75, 150}, {3, 0, 0}, {4, 75, -150},
                            {5, 0, -150}, {6, -75, -150}, {7, 0, 139.3f}, {8, 0, -139.3f}, {9, 0, 0}};
    for (const Point& p : points) {
        SCOPED_TRACE(p.index);
        EXPECT_NEAR(row->GetStressPointY(p.index) * 1000, p.y, 1e-3);
        EXPECT_NEAR(row->GetStressPointZ(p.index) * 1000, p.z, 1e-3);
    }
}

// EN 1993-1-1 Table 6.2 for rolled I sections (h/b > 1.2 or ≤ 1.2, tf limits 40 and 100 mm) and
// welded ones.
TEST_F(ISectionTest, BucklingCurvesFollowTable62)
{
    struct Row {
        const char* name;
        Dimensions d;
        bool rolled;
        float fy;
        int curveY, curveZ;
    };
    const Row table[] = {
        {"IPE 300 S355: a, b", ipe300, true, 355, 1, 2},
        {"IPE 300 S460: a0, a0", ipe300, true, 460, 0, 0},
        {"IPE 300 S450 (f_y 440 for t ≤ 40 mm): a, b", ipe300, true, 440, 1, 2},
        {"HE 300 B S450: b, c", he300b, true, 440, 2, 3},
        {"HE 300 B S355: b, c", he300b, true, 355, 2, 3},
        {"h/b exactly 1.2 takes the ≤ 1.2 row", {240, 200, 10, 20, 0}, true, 355, 2, 3},
        {"h/b > 1.2, tf 40: a, b", {600, 300, 20, 40, 0}, true, 355, 1, 2},
        {"h/b > 1.2, tf 60: b, c", {600, 300, 20, 60, 0}, true, 355, 2, 3},
        {"h/b > 1.2, tf 100: none", {600, 300, 20, 100, 0}, true, 355, -1, -1},
        {"h/b ≤ 1.2, tf 110: d, d", {400, 400, 60, 110, 0}, true, 355, 4, 4},
        {"h/b ≤ 1.2, tf 110 S460: c, c", {400, 400, 60, 110, 0}, true, 460, 3, 3},
        {"welded tf 40: b, c", {600, 300, 20, 40, 0}, false, 460, 2, 3},
        {"welded tf 50: c, d", {600, 300, 20, 50, 0}, false, 355, 3, 4},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        rows->table.rolled = row.rolled;
        CStlProfil_I* p = AddRow(row.d);
        EXPECT_EQ(p->GetBucklingCurve(CStlProfil::axisY, row.fy), row.curveY);
        EXPECT_EQ(p->GetBucklingCurve(CStlProfil::axisZ, row.fy), row.curveZ);
    }
}

// Hand calculations to EN 1993-1-5 Tables 4.1 and 4.2 and 4.4 (2).
TEST(PlateClassification, BucklingFactorsAndReductionFactorByHand)
{
    float psi = 0, sqrtK = 0;
    // Uniform compression: ψ = 1, k_σ = 8.2/2.05 = 4.0; pure bending: ψ = −1, k_σ = 5.98·4 = 23.92.
    EXPECT_FLOAT_EQ(GetBucklingFactorInternal(-100, -100, 0.3f, 0.02f, psi, sqrtK), 1.0f);
    EXPECT_NEAR(sqrtK * sqrtK, 4.0f, 1e-4);
    EXPECT_FLOAT_EQ(GetBucklingFactorInternal(-100, 100, 0.3f, 0.02f, psi, sqrtK), 0.5f);
    EXPECT_FLOAT_EQ(psi, -1);
    EXPECT_NEAR(sqrtK * sqrtK, 23.92f, 1e-3);
    // Nothing compressed: class 1, k_σ 0, ρ 1, full width.
    EXPECT_EQ(GetBucklingFactorInternal(10, 20, 0.3f, 0.02f, psi, sqrtK), 0.0f);
    EXPECT_EQ(sqrtK, 0.0f);
    EXPECT_EQ(GetInternalPartClass(0.81f, 0, 0, 500), 1);
    EXPECT_EQ(GetPlateReductionFactor(0.81f, 0, 500, 1, false), 1.0f);
    float a = 0, b = 0;
    GetEffectiveWidthsInternal(10, 20, 0.3f, 0.02f, 0.5f, a, b);
    EXPECT_EQ(a, 0.15f);
    EXPECT_EQ(b, 0.15f);

    // IPE 300 web in S355, uniform compression: c/t = 248.6/7.1, ε = √(235/355),
    // λp = (c/t)/(28.4ε·2) = 0.7576, ρ = (λp − 0.22)/λp² = 0.9366.
    const float epsilon = std::sqrt(235.0f / 355.0f);
    EXPECT_NEAR(GetPlateReductionFactor(epsilon, 2, 248.6f / 7.1f, 1, false), 0.9366f, 1e-4);
    // Pure bending web limits: class 3 up to 124ε, uniform compression up to 42ε.
    EXPECT_EQ(GetInternalPartClass(1, 0.5f, -1, 123.9f), 3);
    EXPECT_EQ(GetInternalPartClass(1, 0.5f, -1, 124.1f), 4);
    EXPECT_EQ(GetInternalPartClass(1, 1, 1, 41.9f), 3);
    EXPECT_EQ(GetInternalPartClass(1, 1, 1, 42.1f), 4);
    // Near ψ = −1 the class-3 limit is Table 5.2's 42ε/(0.67 + 0.33ψ): 112.60 at ψ = −0.9 (126/(ψ + 2)
    // gave 114.5), and 62ε(1 − ψ)√(−ψ) from ψ = −1 on: 189.84 at ψ = −1.5.
    EXPECT_EQ(GetInternalPartClass(1, 0.5f, -0.9f, 112.5f), 3);
    EXPECT_EQ(GetInternalPartClass(1, 0.5f, -0.9f, 112.7f), 4);
    EXPECT_EQ(GetInternalPartClass(1, 0.5f, -1.5f, 189.8f), 3);
    EXPECT_EQ(GetInternalPartClass(1, 0.5f, -1.5f, 189.9f), 4);

    // Outstand with its root compressed and its tip in tension: EN 1993-1-5 Table 4.2 ends at
    // ψ = −1, k_σ = 1.70 + 5 + 17.1 = 23.8, which holds for any larger tension (this test held the
    // formula extrapolated to ψ = −3, 170.6, before).
    bool tip = false;
    for (float tension : {20.0f, 40.0f, 100.0f}) {
        GetBucklingFactorOutstand(-10, tension, sqrtK, tip);
        EXPECT_NEAR(sqrtK * sqrtK, 23.8f, 1e-3) << tension;
    }
    // The tip compressed and the root in tension: the table runs to ψ = −3, 0.57 + 0.63 + 0.63.
    GetBucklingFactorOutstand(40, -10, sqrtK, tip);
    EXPECT_NEAR(sqrtK * sqrtK, 1.83f, 1e-3);
}

// IPE 300: web c/t = 248.6/7.1 = 35.0, flange c/t = 56.45/10.7 = 5.3 (EN 1993-1-1 Table 5.2).
TEST_F(ISectionTest, ClassifiesIpe300ForItsStresses)
{
    struct Row {
        const char* name;
        int grade;
        float sigmaN, sigmaMy;
        int sectionClass;
        int flangeBuckling;
    };
    const Row table[] = {
        {"S355 pure bending: web 72ε, flanges 9ε", grade355, 0, -100, 1, 1},
        {"S355 pure compression: web 35.0 > 42ε = 34.2", grade355, -100, 0, 4, 1},
        {"S235 pure compression: web 35.0 ≤ 38ε", grade235, -100, 0, 2, 1},
        {"S355 pure tension", grade355, 100, 0, 1, 1},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        CStlProfil_I* p = AddRow(ipe300);
        auto material = Material(row.grade);
        CStalKapTverrResult* result = Result(p, row.sigmaN, row.sigmaMy);
        EXPECT_EQ(p->ClassifySection(result->GetStressPoints(), result, material.get()), row.sectionClass);
        EXPECT_EQ(result->GetFieldInt(CStalKapTverrResult::fieldFlangeBuckling), row.flangeBuckling);
        EXPECT_FALSE(result->GetFieldInt(CStalKapTverrResultEuro::fieldOwnPlasticModuli));
    }
}

// Class 4 in compression: the web keeps ρ·c = 0.9366 × 248.6 mm, the fillets are left out:
// Aeff = 2·150·10.7 + 7.1·(278.6 − 0.0634·248.6) mm² = 50.76 cm², centroid unmoved.
TEST_F(ISectionTest, Class4EffectiveSectionOfIpe300InCompression)
{
    CStlProfil_I* p = AddRow(ipe300);
    auto material = Material(grade355);
    CStalKapTverrResult* result = Result(p, -100, 0);
    ASSERT_EQ(p->ClassifySection(result->GetStressPoints(), result, material.get()), 4);
    EXPECT_NEAR(p->GetArea(4, result) * 1e4, 50.76, 50.76e-3);
    EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldShiftZ), 0, 1e-7);
    EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldShiftY), 0, 1e-7);
    // No bending stress in the axial load: the y and z passes keep the whole section without
    // fillets. Iy by hand: 8356 − fillets (0.03r⁴ + 0.2146r²(hw − 0.4468r)²) = 8356 − 357.1.
    EXPECT_NEAR(p->GetSecondMoment(CStlProfil::axisY, 4, result) * 1e8, 7998.9, 8.0);
}

// A class-3 web with class-2 flanges is class 2 with an effective web (EN 1993-1-1 5.5.2 (11),
// 6.2.2.4). Welded 400 × 200 × 4.5 × 12.6, no fillets, S355, pure bending, top compressed:
// web c/t = 374.8/4.5 = 83.3 (83ε = 67.5 < 83.3 ≤ 124ε), flanges 97.75/12.6 = 7.76 (9ε = 7.32,
// 10ε = 8.14). Web parts 20ε·tw = 73.23 mm under the top flange and, next to the plastic neutral
// axis of the effective section, 40ε·tw + 20ε·tw = 219.68 mm above the bottom flange (equal
// flanges: the axis lies 40ε·tw = 146.45 mm up the web), a hole of 81.9 mm. By hand: plastic axis
// 159.05 mm above the bottom, Wpl = 1099.8 cm³ (less than the gross 1134.3 cm³). The area for N is
// the effective section's in compression, 20ε·tw at each flange: 2·200·12.6 + 40ε·4.5² = 5699.0 mm²
// (the section of pure bending has 6358.1).
TEST_F(ISectionTest, Class3WebWithClass2FlangesUsesAnEffectiveWeb)
{
    rows->table.rolled = false;
    CStlProfil_I* p = AddRow({400, 200, 4.5f, 12.6f, 0});
    auto material = Material(grade355);
    CStalKapTverrResult* result = Result(p, 0, -100);
    ASSERT_EQ(p->ClassifySection(result->GetStressPoints(), result, material.get()), 2);
    EXPECT_TRUE(result->GetFieldInt(CStalKapTverrResultEuro::fieldOwnPlasticModuli));
    EXPECT_NEAR(p->GetArea(2, result) * 1e6, 5699.0, 5.7);
    EXPECT_NEAR(p->GetSectionModulus(CStlProfil::axisY, 2, result) * 1e6, 1099.8, 1.1);
    EXPECT_NEAR(p->GetSectionModulus(CStlProfil::axisY, 1, result) * 1e6, 1134.3, 1.1);

    // With class-1 flanges (tf 14: 6.98 ≤ 9ε) the same web stays class 3.
    CStlProfil_I* thicker = AddRow({400, 200, 4.5f, 14, 0});
    CStalKapTverrResult* second = Result(thicker, 0, -100);
    EXPECT_EQ(thicker->ClassifySection(second->GetStressPoints(), second, material.get()), 3);
    EXPECT_FALSE(second->GetFieldInt(CStalKapTverrResultEuro::fieldOwnPlasticModuli));
}

TEST_F(ISectionTest, DivisionsByZeroGiveNoNaN)
{
    CStlProfil_I* p = AddRow({0, 0, 0, 0, 0});
    auto material = Material(grade355);
    CStalKapTverrResult* result = Result(p, -100, -50);
    const int sectionClass = p->ClassifySection(result->GetStressPoints(), result, material.get());
    EXPECT_GE(sectionClass, 1);
    EXPECT_LE(sectionClass, 4);
    const float values[] = {
        p->GetRadiusOfGyration(CStlProfil::axisY), p->GetSectionModulus(CStlProfil::axisY, 4, result),
        p->GetSectionModulus(CStlProfil::axisZ, 4, result), p->GetArea(4, result), p->GetHeightToWidthRatio(),
        result->GetFieldFloat(CStalKapTverrResult::fieldShiftZ), result->GetFieldFloat(CStalKapTverrResult::fieldIy),
        result->GetFieldFloat(CStalKapTverrResultEuro::fieldWplY)};
    for (float v : values)
        EXPECT_TRUE(std::isfinite(v));
    float area = 0, slenderness = 0, height = 0;
    EXPECT_TRUE(p->GetWebForShearBuckling(area, slenderness, height, CStlProfil::axisZ));
    EXPECT_TRUE(std::isfinite(slenderness));
}

}  // namespace

namespace {
// A welded I 500 high, flanges 200×20, web 5 (r = 0; c/t = 460/5 = 92.0) in S355 under bending
// with a little compression, so that the web's clear ends carry ψ = −0.895, through the member's
// cross-section check: EN 1993-1-1 Table 5.2 gives class 3 up to 42ε/(0.67 + 0.33ψ) = 91.3, so
// the web is class 4; 126ε/(ψ + 2) = 92.8 had it class 3. Stresses by hand: σ_c = 300 MPa of
// bending at the web's ends (M = σ_c·I_y/(c/2)), σ_N = −σ_c·0.105/1.895.
TEST(IMemberCheck, InternalPartNearPsiMinusOneTakesTheTablesLimit)
{
    const double h = 500, b = 200, tf = 20, tw = 5, c = h - 2 * tf;   // mm
    const double eps = std::sqrt(235.0 / 355), psi = -0.895;
    ASSERT_GT(c / tw, 42 * eps / (0.67 + 0.33 * psi));
    ASSERT_LT(c / tw, 126 * eps / (psi + 2));
    const double area = 2 * b * tf + c * tw;
    const double iy = tw * c * c * c / 12 + 2 * b * tf * tf * tf / 12 + 2 * b * tf * std::pow((h - tf) / 2, 2);
    const double sigmaC = 300, sigmaN = -sigmaC * (1 - (-psi)) / (1 + (-psi));   // MPa
    const float n = static_cast<float>(sigmaN * area / 1000);                    // kN
    const float my = static_cast<float>(sigmaC * iy / (c / 2) / 1e6);            // kNm
    CheckedMember member(
        [] { return new CStlProfil_I; }, [](CSecTable& table) { table.rolled = false; },
        [&](CStlProfil* row) {
            const float dims[] = {float(h), float(b), float(tf), 0, float(tw)};
            for (int i = 0; i < 5; ++i)
                row->SetFieldFloat(dims[i] / 1000, CStlProfil_I::fieldH + i);
            row->ComputeDerivedValues();
        },
        SecForces{n, my});
    for (CStalKapTverrResult* result : member.sections)
        EXPECT_EQ(result->GetFieldInt(CStalKapTverrResult::fieldClass), 4);
}
}  // namespace
