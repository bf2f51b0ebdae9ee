// Rectangular and circular hollow sections: constants against the published tables of EN 10219-2
// and EN 10210-2 and closed forms, the default corner radius, buckling curves, classification and
// the class-4 effective box, shear, torsion and reduced resistances, and a cold-formed column
// checked end to end against a hand calculation to EN 1993-1-1 6.3.1.

#include "Classification.h"
#include "EuroStavKontroll.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "SectionFixture.h"
#include "StaalMatEuroRec.h"
#include "StaalMatKsRec.h"
#include "StalEuroStavKsElem.h"
#include "StalGeomKsRec.h"
#include "StalTverrsnitt.h"
#include "StlHUPProfil.h"
#include "StlRorProfil.h"

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

using namespace sectiontest;

namespace {
constexpr double pi = std::numbers::pi;

// A profile library (or, when told, a design document) whose rows compute their constants.
class CHsLibrary : public CTekKjoringRec, public KsProfileLibraryRoot {
    KS_DECLARE_SERIAL(CHsLibrary)
    KS_DECLARE_RECORD_INFO()
public:
    void CreateSubLists() override
    {
        AddChildList(&table);
        CTekKjoringRec::CreateSubLists();
    }
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override
    {
        if (list == &table)
            return newRow();
        return CTekKjoringRec::CreateListRecord(list, typeValue, fieldId);
    }
    bool IsEditableByOrigin() override { return true; }
    bool UsesEurocodes() override { return eurocode; }

    CSecTable table;
    std::function<CKsRecord*()> newRow = [] { return new CStlProfil_HUP; };
    bool eurocode = true;
};
KS_IMPLEMENT_SERIAL(CHsLibrary, CTekKjoringRec, 510)

class HollowSectionTest : public SectionTest {
protected:
    void SetUp() override
    {
        SectionTest::SetUp();
        rows = new CHsLibrary;
        rowDoc.SetRootRecord(rows);
        rows->CreateSubLists();
        rows->table.group = 2;
        rows->table.kind = 7;
    }

    // A rectangular hollow row (mm) of a rolled table, hot-finished or cold-formed, r left 0.
    CStlProfil_HUP* Box(float h, float b, float t, bool hot, float r = 0)
    {
        rows->table.hotFinished = hot;
        rows->table.kind = hot ? 6 : 7;
        auto* row = static_cast<CStlProfil_HUP*>(CKsRecordList::GetAt(rows->table.AddTail(nullptr)));
        row->SetFieldFloat(h / 1000, CStlProfil_HUP::fieldH);
        row->SetFieldFloat(b / 1000, CStlProfil_HUP::fieldB);
        row->SetFieldFloat(t / 1000, CStlProfil_HUP::fieldT);
        row->SetFieldFloat(r / 1000, CStlProfil_HUP::fieldR);
        row->ComputeDerivedValues();
        return row;
    }

    CStlProfil_Ror* Tube(float d, float t, bool hot)
    {
        rows->newRow = [] { return new CStlProfil_Ror; };
        rows->table.hotFinished = hot;
        rows->table.kind = 5;
        rows->table.group = 1;
        auto* row = static_cast<CStlProfil_Ror*>(CKsRecordList::GetAt(rows->table.AddTail(nullptr)));
        row->SetFieldFloat(d / 1000, CStlProfil_Ror::fieldD);
        row->SetFieldFloat(t / 1000, CStlProfil_Ror::fieldT);
        row->ComputeDerivedValues();
        return row;
    }

    // A Eurocode section result whose stress points hold σN and the linear σMy and σMz (MPa) with
    // the given values at the top and at the right-hand extreme fibre.
    CStalKapTverrResult* Result(CStlProfil* row, float sigmaN, float sigmaMyTop = 0, float sigmaMzRight = 0)
    {
        CSecSection* section = design->AddSection();
        auto* capacity = static_cast<CStaalKapSnittRec*>(CKsRecordList::GetAt(section->capacities.AddTail(nullptr)));
        load = capacity;
        CStalKapTverrResult* result = capacity->GetResult();
        CKsRecordList* points = result->GetStressPoints();
        EXPECT_TRUE(CreateStressPointRecords(points, row->GetStressPointCount()));
        const float zMax = row->GetExtremeFibreDistance(CStlProfil::axisY);
        const float yMax = row->GetExtremeFibreDistance(CStlProfil::axisZ);
        for (int i = 0; i < row->GetStressPointCount(); ++i) {
            SetStressPointValue(points, sigmaN, i, CHjorneSpenning::fieldSigmaN);
            SetStressPointValue(points, sigmaMyTop * row->GetStressPointZ(i) / zMax, i, CHjorneSpenning::fieldSigmaMy);
            SetStressPointValue(points, sigmaMzRight * row->GetStressPointY(i) / yMax, i, CHjorneSpenning::fieldSigmaMz);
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

    CSecDocument rowDoc;
    CHsLibrary* rows = nullptr;
    CStaalKapSnittRec* load = nullptr;
};

constexpr int grade355 = 3;

void ExpectWithin(float actual, double expected, double tolerance, const char* what)
{
    EXPECT_NEAR(actual, expected, std::fabs(expected) * tolerance) << what;
}

// EN 10219-2 (cold-formed) and EN 10210-2 (hot-finished) tables, three figures: within 0.5 %.
// The rows leave r at 0, so the table's default radius applies. Units cm², cm⁴, cm³.
TEST_F(HollowSectionTest, RectangularConstantsMatchThePublishedTables)
{
    struct Row {
        const char* name;
        float h, b, t;
        bool hot;
        double r, a, iy, iz, wy, wpy, wpz, it;   // r in mm; 0 where the table is not cited
    };
    const Row table[] = {
        {"SHS 100×100×5 cold-formed", 100, 100, 5, false, 10, 18.36, 271.1, 271.1, 54.2, 64.6, 64.6, 441},
        {"SHS 100×100×5 hot-finished", 100, 100, 5, true, 7.5, 18.7, 279, 279, 55.9, 66.4, 66.4, 0},
        {"RHS 200×100×8 hot-finished", 200, 100, 8, true, 12, 44.8, 2234, 739, 0, 282, 172, 0},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        CStlProfil_HUP* p = Box(row.h, row.b, row.t, row.hot);
        EXPECT_NEAR(p->GetFieldFloat(CStlProfil_HUP::fieldR) * 1000, row.r, 1e-3) << "default corner radius";
        ExpectWithin(p->GetFieldFloat(CStlProfil_HUP::fieldA) * 1e4, row.a, 5e-3, "A");
        ExpectWithin(p->GetFieldFloat(CStlProfil_HUP::fieldIy) * 1e8, row.iy, 5e-3, "Iy");
        ExpectWithin(p->GetFieldFloat(CStlProfil_HUP::fieldIz) * 1e8, row.iz, 5e-3, "Iz");
        if (row.wy > 0)
            ExpectWithin(p->GetFieldFloat(CStlProfil_HUP::fieldWy) * 1e6, row.wy, 5e-3, "Wel");
        ExpectWithin(p->GetFieldFloat(CStlProfil_HUP::fieldWpy) * 1e6, row.wpy, 5e-3, "Wpl,y");
        ExpectWithin(p->GetFieldFloat(CStlProfil_HUP::fieldWpz) * 1e6, row.wpz, 5e-3, "Wpl,z");
        if (row.it > 0)
            ExpectWithin(p->GetFieldFloat(CStlProfil_HUP::fieldIT) * 1e8, row.it, 5e-3, "IT");
        // Derived: mass 7850 kg/m³·A, shear area A·h/(h + b) (EN 1993-1-1 6.2.6 (3) f).
        ExpectWithin(p->GetFieldFloat(CStlProfil_HUP::fieldMass), 7850 * p->GetFieldFloat(CStlProfil_HUP::fieldA),
                     1e-5, "G");
        ExpectWithin(p->GetShearArea(CStlProfil::axisZ, 1), row.a * 1e-4 * row.h / (row.h + row.b), 5e-3, "Av,z");
        ExpectWithin(p->GetShearArea(CStlProfil::axisY, 1), row.a * 1e-4 * row.b / (row.h + row.b), 5e-3, "Av,y");
    }
    // Warping of the closed cell, t(h − b)²b²h²/(24(h + b)): 0 for a square.
    EXPECT_EQ(Box(100, 100, 5, false)->GetWarpingConstant(), 0.0f);
    ExpectWithin(Box(200, 100, 8, true)->GetWarpingConstant(), 0.008 * 0.01 * 0.01 * 0.04 / (24 * 0.3), 1e-5, "Iw");
}

// EN 10219-2: cold-formed 2t up to 6 mm, 2.5t up to 10 mm, 3t above; EN 10210-2: 1.5t. An edit of
// r itself keeps the 0 the user typed.
TEST_F(HollowSectionTest, DefaultCornerRadiusByThickness)
{
    struct Row {
        float t;
        bool hot;
        double r;
    };
    for (const Row& row : {Row{6, false, 12}, Row{8, false, 20}, Row{10, false, 25}, Row{12, false, 36},
                           Row{8, true, 12}}) {
        SCOPED_TRACE(row.t);
        EXPECT_NEAR(Box(200, 200, row.t, row.hot)->GetFieldFloat(CStlProfil_HUP::fieldR) * 1000, row.r, 1e-3);
    }
    CStlProfil_HUP* p = Box(200, 200, 8, false);
    p->ChangeFieldFloat(0, KsChange::checkBefore | KsChange::checkAfter, nullptr, CStlProfil_HUP::fieldR);
    EXPECT_EQ(p->GetFieldFloat(CStlProfil_HUP::fieldR), 0.0f);
    rows->table.rolled = false;
    EXPECT_EQ(Box(200, 200, 8, false)->GetFieldFloat(CStlProfil_HUP::fieldR), 0.0f) << "welded: no default";
}

// EN 1993-1-1 Table 6.2: hot-finished a (a0 at f_y 460), cold-formed c; the library, with no
// material, shows a and b; welded boxes b from slenderness 30, else c.
TEST_F(HollowSectionTest, RectangularBucklingCurves)
{
    // The flags are the table's: the row follows the table it is in.
    CStlProfil_HUP* row = Box(100, 100, 5, false);
    EXPECT_EQ(row->GetBucklingCurve(CStlProfil::axisY, 355), 3);
    rows->table.hotFinished = true;
    EXPECT_EQ(row->GetBucklingCurve(CStlProfil::axisY, 355), 1);
    EXPECT_EQ(row->GetBucklingCurve(CStlProfil::axisZ, 460), 0);
    rows->eurocode = false;
    EXPECT_EQ(row->GetBucklingCurve(CStlProfil::axisY, 460), 1);
    rows->table.hotFinished = false;
    EXPECT_EQ(row->GetBucklingCurve(CStlProfil::axisY, 355), 2);
    rows->table.rolled = false;
    EXPECT_EQ(Box(300, 150, 10, false)->GetBucklingCurve(CStlProfil::axisY, 355), 2) << "h/t = 30";
    EXPECT_EQ(Box(290, 150, 10, false)->GetBucklingCurve(CStlProfil::axisY, 355), 3) << "h/t = 29";
}

// Table 5.2 with c = h − 3t: SHS 100×5 (c/t 17) is class 1 in S355. SHS 200×200×5 cold-formed
// (c/t 37 > 42ε = 34.2) is class 4; under compression each wall loses (1 − ρ)·c·t of its flat
// width, ρ of EN 1993-1-5 (4.2) with ψ = 1, k_σ = 4 (Table 4.1), b_eff = ρc (4.4): Aeff = A − 4(1 − ρ)ct,
// no shift. A part that is not compressed keeps its whole width: the axial pass of a box in pure
// bending gives the gross A, never the square-cornered 4t(h − t).
TEST_F(HollowSectionTest, RectangularClassAndEffectiveBox)
{
    auto s355 = Material(grade355);
    const double eps = std::sqrt(235.0 / 355);
    CStlProfil_HUP* small = Box(100, 100, 5, false);
    EXPECT_EQ(small->ClassifySection(Result(small, -100)->GetStressPoints(), Result(small, -100), s355.get()), 1);

    struct Row {
        float h, t;
        double a;   // published EN 10219-2 area, cm²
    };
    for (const Row& row : {Row{200, 5, 38.4}, Row{400, 5, 0}}) {
        SCOPED_TRACE(row.h);
        CStlProfil_HUP* slender = Box(row.h, row.h, row.t, false);
        const double a = slender->GetFieldFloat(CStlProfil_HUP::fieldA) * 1e6;
        if (row.a > 0)
            ExpectWithin(a / 100, row.a, 5e-3, "A");
        CStalKapTverrResult* result = Result(slender, -100);
        EXPECT_EQ(slender->ClassifySection(result->GetStressPoints(), result, s355.get()), 4);
        const double t = row.t, c = row.h - 3 * t;
        const double lambda = (c / t) / (28.4 * eps * 2);
        const double rho = (lambda - 0.055 * 4) / (lambda * lambda);
        ASSERT_LT(rho, 1);
        const double aeff = a - 4 * (1 - rho) * c * t;
        ExpectWithin(slender->GetArea(4, result) * 1e6, aeff, 1e-4, "Aeff");
        EXPECT_LT(slender->GetArea(4, result), slender->GetArea(3, result));
        EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldShiftZ), 0, 1e-7);
        EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldShiftY), 0, 1e-7);
        EXPECT_EQ(result->GetFieldInt(CStalKapTverrResult::fieldFlangeBuckling), 1) << "no flange compressed more";
    }

    // Bending about y: the compressed top wall loses its middle, (1 − ρ)c·t at h/2 − t/2 (ψ = 1
    // across the wall, so ρ as above), so the centroid moves down by that part's moment over
    // Aeff and Iy,eff follows by the parallel axes. No axial part: the gross area.
    CStlProfil_HUP* slender = Box(200, 200, 5, false);
    CStalKapTverrResult* bent = Result(slender, 0, -200);
    EXPECT_EQ(slender->ClassifySection(bent->GetStressPoints(), bent, s355.get()), 4);
    const double t = 0.005, h = 0.2, c = h - 3 * t;
    const double lambda = (c / t) / (28.4 * eps * 2);
    const double gap = (1 - (lambda - 0.22) / (lambda * lambda)) * c * t;
    const double a = slender->GetFieldFloat(CStlProfil_HUP::fieldA), zGap = h / 2 - t / 2;
    const double ez = -gap * zGap / (a - gap);
    const double iy = slender->GetFieldFloat(CStlProfil_HUP::fieldIy) - gap * (t * t / 12 + zGap * zGap) -
                      (a - gap) * ez * ez;
    EXPECT_NEAR(bent->GetFieldFloat(CStalKapTverrResultEuro::fieldShift32), ez, 1e-7);
    ExpectWithin(bent->GetFieldFloat(CStalKapTverrResult::fieldIy), iy, 1e-4, "Iy,eff");
    ExpectWithin(bent->GetFieldFloat(CStalKapTverrResult::fieldArea), a, 1e-6, "A of the axial pass");
    EXPECT_LT(slender->GetSectionModulus(CStlProfil::axisY, 4, bent), slender->GetSectionModulus(CStlProfil::axisY, 3, nullptr));
}

// (6.41) for hollow sections: 1.66/(1 − 1.13n²), at most 6, also where the denominator is not
// positive (n above 0.94). The tube takes 2.
TEST_F(HollowSectionTest, BiaxialExponents)
{
    CStlProfil_HUP* box = Box(100, 100, 5, false);
    struct Row {
        float n;
        double exponent;
    };
    for (const Row& row : {Row{0.5f, 2.314}, Row{0.80f, 5.997}, Row{0.85f, 6}, Row{0.95f, 6}, Row{1.2f, 6}}) {
        SCOPED_TRACE(row.n);
        float alpha = 0, beta = 0;
        int caseCode = 0;
        EXPECT_TRUE(box->GetBiaxialExponents(row.n, 0.3f, 0.3f, alpha, beta, caseCode));
        EXPECT_NEAR(alpha, row.exponent, 1e-3);
        EXPECT_EQ(alpha, beta);
        EXPECT_EQ(caseCode, 4);
    }
    float alpha = 0, beta = 0;
    int caseCode = 0;
    EXPECT_TRUE(Tube(168.3f, 8, false)->GetBiaxialExponents(0.5f, 0.3f, 0.3f, alpha, beta, caseCode));
    EXPECT_EQ(alpha, 2.0f);
    EXPECT_FALSE(box->GetBiaxialExponents(0.5f, 0.3f, 0, alpha, beta, caseCode));
    EXPECT_EQ(caseCode, 2);
}

// Closed sections: u_V/(1 − u_T) below u_T = 1, the base's u_V + u_T from there on: always finite;
// the section check passes u_T = 0.5 and fails u_T = 1.2.
TEST_F(HollowSectionTest, ShearWithTorsionStaysFiniteAndFailsThroughTorsion)
{
    struct Row {
        float uV, uT;
        double expected;
    };
    const Row table[] = {{0, 0.5f, 0}, {0.3f, 0.5f, 0.6}, {0, 1, 1}, {0.3f, 1, 1.3}, {0, 1.2f, 1.2}, {0.3f, 1.2f, 1.5}};
    CStlProfil_HUP* box = Box(100, 100, 5, false);
    CStlProfil_Ror* tube = Tube(168.3f, 8, false);
    for (CStlProfil* p : {static_cast<CStlProfil*>(box), static_cast<CStlProfil*>(tube)}) {
        for (const Row& row : table) {
            SCOPED_TRACE(testing::Message() << p->GetRuntimeClass()->className << " uV " << row.uV << " uT " << row.uT);
            const float u = p->GetShearTorsionUtilisation(nullptr, row.uV, row.uT);
            EXPECT_TRUE(std::isfinite(u));
            EXPECT_NEAR(u, row.expected, 1e-5);

            CStalKapTverrResult* result = Result(p, 0);
            result->SetFieldFloat(row.uV, CStalKapTverrResult::fieldUVz);
            result->SetFieldFloat(row.uT, CStalKapTverrResult::fieldUT);
            ASSERT_TRUE(p->CheckBendingShearInteraction(load, result, 355));
            const float overall = result->GetFieldFloat(CStalKapTverrResult::fieldUtilisation);
            EXPECT_TRUE(std::isfinite(overall));
            if (row.uT != 1) {
                EXPECT_EQ(overall > 1, row.uT > 1);
            }
        }
    }
}

// EN 1993-1-1 6.2.9.1 (6.39), (6.40) with a_w = (A − 2bt)/A, a_f = (A − 2ht)/A; the tube (1 − n^1.7).
TEST_F(HollowSectionTest, AxiallyReducedMoments)
{
    CStlProfil_HUP* box = Box(200, 100, 8, true);
    const double a = box->GetFieldFloat(CStlProfil_HUP::fieldA);
    const double aw = std::min((a - 2 * 0.1 * 0.008) / a, 0.5), af = std::min((a - 2 * 0.2 * 0.008) / a, 0.5);
    EXPECT_NEAR(box->GetMomentResistanceNy(nullptr, 0.4f, 0.5f), 0.5 / std::min(0.6 / (1 - 0.5 * aw), 1.0), 1e-5);
    EXPECT_NEAR(box->GetMomentResistanceNz(nullptr, 0.4f, 0.5f), 0.5 / std::min(0.6 / (1 - 0.5 * af), 1.0), 1e-5);
    EXPECT_EQ(box->GetMomentResistanceNy(nullptr, 0, 0.5f), 0.5f);
    CStlProfil_Ror* tube = Tube(168.3f, 8, false);
    EXPECT_NEAR(tube->GetMomentResistanceNy(nullptr, 0.4f, 0.5f), 0.5 / (1 - std::pow(0.4, 1.7)), 1e-5);
    float reduced = 0;
    EXPECT_EQ(tube->GetMomentResistanceNVy(nullptr, 0.4f, 1.0f, 0.5f, reduced), CStlProfil::failedUtilisation);
    EXPECT_EQ(tube->GetMomentResistanceNVz(nullptr, 0.4f, 0, 0.5f, reduced), ksNotApplicable);
}

// CHS 168.3 × 8 in closed form: A = π(R² − Ri²), I = π(R⁴ − Ri⁴)/4, Wpl = 4(R³ − Ri³)/3,
// IT = 2I; Av = 2A/π (6.2.6 (3) g). Class 1 in S355: d/t 21.0 ≤ 50ε² = 33.1.
TEST_F(HollowSectionTest, CircularConstantsClassAndCurves)
{
    CStlProfil_Ror* cold = Tube(168.3f, 8, false);
    ExpectWithin(cold->GetArea(3, nullptr) * 1e4, 40.29, 5e-3, "A");
    ExpectWithin(cold->GetSecondMoment(CStlProfil::axisZ, 3, nullptr) * 1e8, 1297, 5e-3, "I");
    ExpectWithin(cold->GetSectionModulus(CStlProfil::axisY, 3, nullptr) * 1e6, 154.2, 5e-3, "Wel");
    ExpectWithin(cold->GetSectionModulus(CStlProfil::axisZ, 1, nullptr) * 1e6, 205.7, 5e-3, "Wpl");
    ExpectWithin(cold->GetTorsionConstant() * 1e8, 2595, 5e-3, "IT");
    ExpectWithin(cold->GetFieldFloat(CStlProfil_Ror::fieldMass), 31.6, 5e-3, "G");
    ExpectWithin(cold->GetShearArea(CStlProfil::axisZ, 1) * 1e4, 25.65, 5e-3, "Av");
    EXPECT_EQ(cold->GetWarpingConstant(), 0.0f);
    EXPECT_EQ(cold->GetTorsionalBucklingForce(210e6f, 81e6f, 3), ksNotApplicable);
    int axis = 0;
    EXPECT_FALSE(cold->GetStrongAxis(axis)) << "no lateral-torsional buckling";

    auto s355 = Material(grade355);
    CStalKapTverrResult* result = Result(cold, -100, 50);
    EXPECT_EQ(cold->ClassifySection(result->GetStressPoints(), result, s355.get()), 1);
    CStlProfil_Ror* thin = Tube(500, 5, false);   // d/t 100 > 90ε² = 59.6
    EXPECT_EQ(thin->ClassifySection(Result(thin, -100)->GetStressPoints(), nullptr, s355.get()), 4);
    EXPECT_EQ(thin->ClassifySection(Result(thin, 100)->GetStressPoints(), nullptr, s355.get()), 1) << "tension";

    EXPECT_EQ(cold->GetBucklingCurve(CStlProfil::axisY, 355), 3) << "cold-formed: c";
    CStlProfil_Ror* hot = Tube(168.3f, 8, true);
    EXPECT_EQ(hot->GetBucklingCurve(CStlProfil::axisY, 355), 1);
    EXPECT_EQ(hot->GetBucklingCurve(CStlProfil::axisY, 420), 1);
    EXPECT_EQ(hot->GetBucklingCurve(CStlProfil::axisY, 460), 0);
}

// Mean and exact shear of the tube under Vz = 100 kN: τ = V/Av at the sides, 0 at top and bottom;
// exact, the ring's tangential flow V·S(φ)/(I·t) with S(φ) = (R³ − Ri³)/3·sin φ of the wall from
// the axis of V (the top) to the cut: at the sides (φ = 90°) and on the diagonals (45°), where the
// mean over a horizontal cut would give half as much. The torsion stress at the outer surface,
// T·r_o/I_T with I_T = π(r_o⁴ − r_i⁴)/2 (T/C_t of EN 10210-2 Annex B, C_t = 2W_el), not Bredt's
// mean T/(2t·π(d − t)²/4), which lies 5 % below it here.
TEST_F(HollowSectionTest, CircularStresses)
{
    CStlProfil_Ror* tube = Tube(168.3f, 8, false);
    Result(tube, 0);
    load->SetFieldFloat(100, CStaalKapSnittRec::fieldVz);
    load->SetFieldFloat(10, CStaalKapSnittRec::fieldT);
    const double av = 2 * tube->GetArea(3, nullptr) / pi;
    EXPECT_NEAR(tube->GetShearStressZ(load, 1, 2), 100 / av / 1000, 1e-3);
    EXPECT_EQ(tube->GetShearStressZ(load, 1, 0), 0.0f);
    const double r = 0.08415, ri = r - 0.008;
    const double iy = pi / 4 * (std::pow(r, 4) - std::pow(ri, 4));
    const double side = 100 * (r * r * r - ri * ri * ri) / 3 / (iy * 0.008) / 1000;   // MPa
    EXPECT_NEAR(tube->GetExactShearStressZ(load, 3, 6), side, side * 1e-3);
    EXPECT_NEAR(tube->GetExactShearStressZ(load, 3, 1), side * std::sqrt(0.5), side * 1e-3);
    const double it = pi / 2 * (std::pow(r, 4) - std::pow(ri, 4));
    EXPECT_NEAR(tube->GetTorsionStress(load, 1, 3), 10 * r / it / 1000, 1e-3);
}

// A pinned cold-formed square column of 3 m in S355 (γM0 = γM1 = 1.0) under N, checked by the member
// check at three sections.
std::unique_ptr<CheckedMember> ColdFormedColumn(float h, float t, float n)
{
    return std::make_unique<CheckedMember>(
        [] { return new CStlProfil_HUP; },
        [](CSecTable& table) {
            table.kind = 7;
            table.group = 2;
            table.hotFinished = false;
        },
        [&](CStlProfil* row) {
            row->SetFieldFloat(h, CStlProfil_HUP::fieldH);
            row->SetFieldFloat(h, CStlProfil_HUP::fieldB);
            row->SetFieldFloat(t, CStlProfil_HUP::fieldT);
            row->ComputeDerivedValues();
        },
        SecForces{n});
}

// EN 1993-1-1 6.3.1.2 (6.49) with α of curve c: χ from λ̄.
double CurveCChi(double lambda)
{
    const double phi = 0.5 * (1 + 0.49 * (lambda - 0.2) + lambda * lambda);
    return std::min(1 / (phi + std::sqrt(phi * phi - lambda * lambda)), 1.0);
}

// SHS 100×100×5 cold-formed under N = −300 kN. By hand: class 1, curve c, λ̄ = L/(i·93.9ε), χ by
// (6.49), N/N_b,Rd = 300/(χ·A·f_y). Tolerance 0.5 %.
TEST(HollowMemberCheck, ColdFormedSquareColumnAgainstHandCalculation)
{
    auto column = ColdFormedColumn(0.1f, 0.005f, -300);
    EXPECT_TRUE(column->checked);
    CStlProfil* profile = column->profile;
    const double a = profile->GetFieldFloat(CStlProfil_HUP::fieldA), i = profile->GetFieldFloat(CStlProfil_HUP::fieldIy);
    ExpectWithin(a * 1e4, 18.36, 5e-3, "A of the table");
    const double eps = std::sqrt(235.0 / 355);
    const double lambda = 3.0 / (std::sqrt(i / a) * 93.9 * eps);
    const double chi = CurveCChi(lambda);
    const double u = 300 / (chi * a * 1000 * 355);
    using R = CStalKapStavResultEuro;
    CStalKapStavResultEuro* result = column->result;
    EXPECT_EQ(result->GetFieldInt(R::fieldCurveY), CEuroStavKontroll::curveNameId + CEuroStavKontroll::curveC);
    EXPECT_EQ(result->GetFieldInt(R::fieldCurveZ), CEuroStavKontroll::curveNameId + CEuroStavKontroll::curveC);
    ExpectWithin(result->GetFieldFloat(R::fieldLambdaY), lambda, 5e-3, "λ̄");
    ExpectWithin(result->GetFieldFloat(R::fieldChiY), chi, 5e-3, "χ");
    ExpectWithin(result->GetFieldFloat(R::fieldMaxExpressionY), u, 5e-3, "N/Nb,Rd");
    for (CStalKapTverrResult* section : column->sections)
        EXPECT_EQ(section->GetFieldInt(CStalKapTverrResult::fieldClass), 1);
}

// SHS 200×200×5 cold-formed under N = −300 kN: class 4 (c/t 37 > 42ε). By hand with EN 1993-1-5
// (4.2), k_σ = 4: Aeff = A − 4(1 − ρ)ct, below A; λ̄ = L/(i·93.9ε)·√(Aeff/A) (6.51), curve c,
// N/N_b,Rd = 300/(χ·Aeff·f_y) (6.48). Tolerance 0.5 %.
TEST(HollowMemberCheck, ClassFourSquareColumnTakesTheEffectiveArea)
{
    auto column = ColdFormedColumn(0.2f, 0.005f, -300);
    EXPECT_TRUE(column->checked);
    CStlProfil* profile = column->profile;
    const double a = profile->GetFieldFloat(CStlProfil_HUP::fieldA), i = profile->GetFieldFloat(CStlProfil_HUP::fieldIy);
    ExpectWithin(a * 1e4, 38.4, 5e-3, "A of the table");
    const double eps = std::sqrt(235.0 / 355), t = 0.005, c = 0.2 - 3 * t;
    const double lambdaP = (c / t) / (28.4 * eps * 2);
    const double rho = (lambdaP - 0.055 * 4) / (lambdaP * lambdaP);
    const double aeff = a - 4 * (1 - rho) * c * t;
    EXPECT_LT(aeff, a);
    const double lambda = 3.0 / (std::sqrt(i / a) * 93.9 * eps) * std::sqrt(aeff / a);
    const double chi = CurveCChi(lambda);
    const double u = 300 / (chi * aeff * 1000 * 355);
    for (CStalKapTverrResult* section : column->sections) {
        EXPECT_EQ(section->GetFieldInt(CStalKapTverrResult::fieldClass), 4);
        ExpectWithin(section->GetFieldFloat(CStalKapTverrResult::fieldArea), aeff, 5e-3, "Aeff");
    }
    using R = CStalKapStavResultEuro;
    ExpectWithin(column->result->GetFieldFloat(R::fieldLambdaY), lambda, 5e-3, "λ̄");
    ExpectWithin(column->result->GetFieldFloat(R::fieldChiY), chi, 5e-3, "χ");
    ExpectWithin(column->result->GetFieldFloat(R::fieldMaxExpressionY), u, 5e-3, "N/Nb,Rd");
}
}  // namespace

namespace {
// CHS 273×5 in S355 (d/t = 54.6: class 3) under a resultant moment of 1.05 W_el·f_y at 22.5° from
// the y axis, with and without N = −200 kN, through the member check: the extreme fibre lies in the
// plane of the resultant, between the stress points 45° apart (0.970 before):
// u = (|N|/A + M/W_el)/f_y with W_el = π(d⁴ − d_i⁴)/(32d) by hand. Tolerance 0.3 %.
TEST(HollowMemberCheck, CircularElasticBiaxialBendingTakesTheResultantMoment)
{
    const double d = 0.273, di = 0.263, fy = 355e3;
    const double wel = std::numbers::pi * (std::pow(d, 4) - std::pow(di, 4)) / (32 * d);
    const double area = std::numbers::pi * (d * d - di * di) / 4;
    const double m = 1.05 * wel * fy, angle = std::numbers::pi / 8;
    for (float n : {0.0f, -200.0f}) {
        SCOPED_TRACE(n);
        CheckedMember tube(
            [] { return new CStlProfil_Ror; },
            [](CSecTable& table) {
                table.kind = 5;
                table.group = 1;
            },
            [](CStlProfil* row) {
                row->SetFieldFloat(0.273f, CStlProfil_Ror::fieldD);
                row->SetFieldFloat(0.005f, CStlProfil_Ror::fieldT);
                row->ComputeDerivedValues();
            },
            SecForces{n, static_cast<float>(m * std::cos(angle)), static_cast<float>(m * std::sin(angle))});
        const double expected = (-n / area + m / wel) / fy;
        for (CStalKapTverrResult* result : tube.sections) {
            EXPECT_EQ(result->GetFieldInt(CStalKapTverrResult::fieldClass), 3);
            EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldUtilisation), expected, 3e-3 * expected);
        }
    }
}
}  // namespace

namespace {
// CHS 508 × 10 in S355 (d/t 50.8: class 3) under N, M_y, M_z, V and a torque, through the member
// check (γM0 = 1.0): with a torque the section holds the yield criterion of EN 1993-1-1 6.2.1 (5)
// round the wall, found here by hand every 0.01°: at the outer surface at ψ (y = r cos ψ,
// z = r sin ψ) σ = N/A − M_y z/I + M_z y/I, and τ = τ_V + τ_T with the ring's tangential shear
// flow τ_V = (r³ − r_i³)/(3 I t)·|V_z cos ψ − V_y sin ψ| (V·S/(I·t)) and the torque's T·r/I_T,
// I_T = 2I, on the same side; A = π(r² − r_i²), I = π(r⁴ − r_i⁴)/4. Within 0.5 % and never below.
TEST(HollowMemberCheck, CircularComparisonStressRoundTheWall)
{
    const double r = 0.254, ri = 0.244, t = 0.010, fy = 355e3;   // m, kN/m²
    const double area = pi * (r * r - ri * ri), inertia = pi / 4 * (std::pow(r, 4) - std::pow(ri, 4));
    struct Row {
        const char* name;
        SecForces forces;
    };
    const Row table[] = {
        {"N −1500, M_y 250, M_z −250, V_z 800, T 50", {-1500, 250, -250, 800, 0, 50}},
        {"N −2000, M_y 300, M_z 200, V_z 300, T 150", {-2000, 300, 200, 300, 0, 150}},
        {"N −1000, M_y 200, V_y 600, V_z −400, T 80", {-1000, 200, 0, -400, 600, 80}},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        const SecForces& f = row.forces;
        double most = 0;
        for (int k = 0; k < 36000; ++k) {
            const double psi = 2 * pi * k / 36000, y = r * std::cos(psi), z = r * std::sin(psi);
            const double sigma = f.n / area - f.my * z / inertia + f.mz * y / inertia;
            const double tauV = (r * r * r - ri * ri * ri) / (3 * inertia * t) * std::fabs(f.vz * std::cos(psi) - f.vy * std::sin(psi));
            const double tau = tauV + std::fabs(f.t) * r / (2 * inertia);
            most = std::max(most, std::sqrt(sigma * sigma + 3 * tau * tau));
        }
        const double expected = most / fy;
        CheckedMember tube(
            [] { return new CStlProfil_Ror; },
            [](CSecTable& table) {
                table.kind = 5;
                table.group = 1;
            },
            [](CStlProfil* row) {
                row->SetFieldFloat(0.508f, CStlProfil_Ror::fieldD);
                row->SetFieldFloat(0.010f, CStlProfil_Ror::fieldT);
                row->ComputeDerivedValues();
            },
            f);
        for (CStalKapTverrResult* result : tube.sections) {
            EXPECT_EQ(result->GetFieldInt(CStalKapTverrResult::fieldClass), 3);
            const float u = result->GetFieldFloat(CStalKapTverrResult::fieldUtilisation);
            EXPECT_NEAR(u, expected, 5e-3 * expected);
            EXPECT_GE(u, expected * (1 - 1e-4));
            EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldComparisonStress), most / 1000, most / 1000 * 5e-3);
        }
    }
}
}  // namespace
