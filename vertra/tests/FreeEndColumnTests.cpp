// Flexural buckling of columns through the program's calculation, against EN 1993-1-1 6.3.1 and
// EN 1993-1-2 4.2.3.2 by hand: a member with a free end buckles as a cantilever (L_cr = 2a on a
// built-in root, more where the root turns with the span behind it), and a second-order analysis
// takes the place of a member's own flexural check only where it holds the member's bow.
//
// Hand values from the published constants, E = 210000 MPa, f_y = 355 MPa, γ_M1 = γ_M,fi = 1.0
// (recommended values): HE 200 B (EN 10365) A = 78.08 cm², I_y = 5696 cm⁴, I_z = 2003 cm⁴, rolled
// with h/b ≤ 1.2 and t_f ≤ 100 mm, curves b (y) and c (z); cold-formed SHS 150×150×8 (EN 10219-2)
// A = 43.24 cm², I = 1412 cm⁴, curve c. The program takes its own table's constants, computed from
// the outline with its fillets: tolerance 0.5 % on forces and utilisations, 2 °C on θ_cr.

#include "BeamFixture.h"
#include "DesignRunFixture.h"
#include "VertraFixture.h"
#include "VertraModel.h"
#include "ColumnHand.h"

#include "CapacityRecords.h"
#include "CheckResults.h"
#include "DesignMembers.h"
#include "DesignRun.h"
#include "EnkLastKsRec.h"
#include "KombStlBjRec.h"
#include "KsProgressHook.h"
#include "KsRecordList.h"
#include "StaalMatKsRec.h"
#include "StalBjUtsRec.h"
#include "StalBjeBerRec.h"
#include "StalBjelkStavElem.h"
#include "StalGeomKBRec.h"
#include "StalTverrsnitt.h"
#include "StavKBList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
using vertratest::hand::Chi;
using vertratest::VertraTest;
using vertratest::userEdit;
using K = CKnuteOpplKBElem;
using R = CStalKapStavResult;
using RE = CStalKapStavResultEuro;

constexpr double pi = 3.14159265358979323846;
constexpr double e = 210000;   // MPa
constexpr double fy = 355;     // MPa
constexpr int gradeS355 = 3;

// Published constants: area mm², second moments mm⁴; the shipped table's kind and row; the
// imperfection factors about y and z (EN 1993-1-1 Table 6.2).
struct Column {
    const char* name;
    int table;
    double area, iy, iz, alphaY, alphaZ;
    bool hollow;
};
const Column heb200{"HE200B", 1, 7808, 5696e4, 2003e4, 0.34, 0.49, false};
const Column shs150{"CFSHS150x150x8", 7, 4324, 1412e4, 1412e4, 0.49, 0.49, true};

double Critical(double i, double length) { return pi * pi * e * i / (length * length) / 1000; }   // kN

// N_b,Rd (kN) of EN 1993-1-1 6.3.1 over the length (mm) about the axis.
double BucklingResistance(const Column& c, bool aboutY, double length)
{
    const double npl = c.area * fy / 1000;
    const double lambda = std::sqrt(npl / Critical(aboutY ? c.iy : c.iz, length));
    return Chi(lambda, aboutY ? c.alphaY : c.alphaZ) * npl;
}

// N_b,fi,t,Rd (kN) of EN 1993-1-2 (4.5): λ̄_θ = λ̄·√(k_y,θ/k_E,θ), α = 0.65·√(235/f_y).
double FireResistance(const Column& c, bool aboutY, double length, double theta)
{
    const double npl = c.area * fy / 1000;
    return vertratest::hand::FireBucklingResistance(npl, std::sqrt(npl / Critical(aboutY ? c.iy : c.iz, length)), fy,
                                                    theta);
}

// θ_cr: the temperature at which N_fi reaches the smaller fire resistance about y (over ly) and z
// (over lz), by bisection to 0.01 °C.
double CriticalTemperature(const Column& c, double nfi, double ly, double lz)
{
    return vertratest::hand::CriticalTemperatureOf(nfi, [&](double theta) {
        return std::min(FireResistance(c, true, ly, theta), FireResistance(c, false, lz, theta));
    });
}

class ColumnDesignTest : public vertratest::DesignRunFixture {
protected:
    // Spans and supports by node, the column's section on every span, S355, annex 0,
    // "Plastisk"; one load case in one ultimate combination at factor 1.0 and, where asked, a
    // fire combination of the same case at the factor and 500 °C.
    void Build(const Column& column, const std::vector<float>& spans, const std::vector<int>& supports,
               float fireFactor = 0)
    {
        NewDocument(KsVertra::modelDesign);
        beam.root = root;
        for (float length : spans)
            beam.AppendSpan(length);
        for (std::size_t j = 0; j < supports.size(); ++j)
            beam.SetSupport(static_cast<int>(j), supports[j]);
        root->SetNationalAnnex(0, 0);
        root->GetMaterialRecord()->ChangeFieldInt(gradeS355, userEdit, nullptr, CStaalMatKsRec::fieldGrade);
        CStalGeomKBRec* geometry = column.hollow ? static_cast<CStalGeomKBRec*>(new CStalGeom_HUP_KBRec)
                                                 : static_cast<CStalGeomKBRec*>(new CStalGeom_I_KBRec);
        List(KsList::geometries)->AddTail(geometry);
        ASSERT_TRUE(geometry->SetProfile(Row(column.table, column.name)));
        auto* members = dynamic_cast<CStavKBList*>(List(KsList::spans));
        for (std::size_t i = 0; i < spans.size(); ++i)
            members->AssignGeometry(beam.Span(static_cast<int>(i)), geometry);
        load = beam.AddLoadCase("Last");
        uls = beam.AddCombination(KsCalcType::ultimate, {{load, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
        fire = nullptr;
        if (fireFactor > 0) {
            fire = beam.AddCombination(KsCalcType::fire,
                                       {{load, CEnkKombKsRec::kindPermanent, fireFactor, fireFactor, 1.0f}});
            fire->ChangeFieldFloat(500.0f, userEdit, nullptr, CKombStlBjRec::fieldTemperature);
        }
        Set(CStaBjeBerRec::fieldDisplacements, 0);
        Set(CStalBjeBerRec::fieldDesign, 1);
        Set(CStalBjeBerRec::fieldMethod, CStalBjeBerRec::methodPlastic);
    }
    // A compression of n kN at the end of span i (mm along it).
    void Push(int span, float n, float x) { beam.AddLoad(load, CEnkLastKsRec::kindAxial, span, -n, x); }
    void Calculate()
    {
        const int state = doc->OnCalculate();
        std::vector<std::string> texts;
        for (const auto& m : messages.messages)
            texts.push_back(m.text);
        ASSERT_TRUE(state & CStalBjUtsRec::designValid) << state << ::testing::PrintToString(texts);
    }
    CStalBjelkStavElem* Member(int i) { return dynamic_cast<CStalBjelkStavElem*>(beam.Span(i)); }
    CKsRecord* Result(int i, CKsRecord* combination) { return Member(i)->FindResult(combination); }
    static double F(CKsRecord* r, int id) { return r->GetFieldFloat(id); }

    CLastKBRec* load = nullptr;
    CKombKBRec* uls = nullptr;
    CKombKBRec* fire = nullptr;
};

}  // namespace

// A built-in post with a free top, in both planes, cold and in fire: L_cr = 2L about y and z, and
// the run's N_cr, N_b,Rd, N/N_b,Rd and θ_cr are EN's over 2L. Over L (the old length) the HE 200 B
// read 0.970 and held, and its θ_cr was 668 °C.
TEST_F(ColumnDesignTest, ABuiltInPostBucklesOverTwiceItsHeightColdAndInFire)
{
    struct Row {
        const char* name;
        const Column& column;
        float height, push, fireFactor;
    };
    const Row rows[] = {
        {"HE 200 B, 4 m, 1400 kN", heb200, 4000, 1400, 0.2f},
        {"cold-formed SHS 150x150x8, 3 m, 600 kN", shs150, 3000, 600, 0.3f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Build(row.column, {row.height}, {K::fixed, K::cantilever}, row.fireFactor);
        Push(0, row.push, row.height);
        Calculate();
        const double lcr = 2.0 * row.height;
        EXPECT_FLOAT_EQ(Member(0)->GetFieldFloat(CStalStavKsElem::fieldLcrY), static_cast<float>(lcr));
        EXPECT_FLOAT_EQ(Member(0)->GetFieldFloat(CStalStavKsElem::fieldLcrZ), static_cast<float>(lcr));

        CKsRecord* cold = Result(0, uls);
        ASSERT_NE(cold, nullptr);
        for (bool aboutY : {true, false}) {
            SCOPED_TRACE(aboutY ? "about y" : "about z");
            const double ncr = Critical(aboutY ? row.column.iy : row.column.iz, lcr);
            const double nb = BucklingResistance(row.column, aboutY, lcr);
            EXPECT_EQ(cold->GetFieldInt(aboutY ? RE::fieldFlexuralY : RE::fieldFlexuralZ), 1);
            EXPECT_NEAR(F(cold, aboutY ? RE::fieldNcrY : RE::fieldNcrZ), ncr, 0.005 * ncr);
            EXPECT_NEAR(F(cold, aboutY ? R::fieldNbyRd : R::fieldNbzRd), nb, 0.005 * nb);
            EXPECT_NEAR(F(cold, aboutY ? 20 : 21), row.push / nb, 0.005 * row.push / nb);
        }
        // The figures: HE 200 B N_b,z,Rd 513.7 kN, 2.73; the SHS 1.089.
        const double governing = row.push / BucklingResistance(row.column, false, lcr);
        EXPECT_NEAR(F(cold, R::fieldMaxExpressionZ), governing, 0.005 * governing);

        CKsRecord* hot = Result(0, fire);
        ASSERT_NE(hot, nullptr);
        const double nfi = row.fireFactor * row.push;
        const double theta = CriticalTemperature(row.column, nfi, lcr, lcr);
        EXPECT_NEAR(F(hot, R::fieldCriticalTemperature), theta, 2.0);
        const double at500 = nfi / std::min(FireResistance(row.column, true, lcr, 500),
                                            FireResistance(row.column, false, lcr, 500));
        const double hotY = F(hot, R::fieldMaxExpressionY), hotZ = F(hot, R::fieldMaxExpressionZ);
        EXPECT_NEAR(std::max(hotY, hotZ), at500, 0.005 * at500) << "the fire utilisation at 500 °C";
    }
}

// An overhang whose root is a support the span behind turns with buckles over the exact length of
// the overhang on the span's rotational stiffness 3EI/b in both planes (ka·tan ka = 3a/b, the span
// carrying no axial force: both supports hold the beam lengthwise; "Fri" holds neither plane's
// rotation), and N_b,Rd is EN's over it; the rule's 2a + b lay above it. The span behind, not
// compressed, keeps the distance between its supports.
TEST_F(ColumnDesignTest, AnOverhangBehindASpanBucklesOverTwiceItsLengthAndTheSpan)
{
    constexpr float span = 3000, a = 1500, push = 300;
    Build(heb200, {span, a}, {K::pinned, K::pinned, K::cantilever});
    Push(1, push, a);
    Calculate();
    const double lcr = 2 * a + span;
    double low = 1e-9, high = pi / 2 / a - 1e-12;   // k, 1/mm
    while (high - low > 1e-15) {
        const double k = 0.5 * (low + high);
        (k * a * std::tan(k * a) < 3 * a / span ? low : high) = k;
    }
    const double exact = pi / low;
    ASSERT_GT(exact, 2 * a);
    EXPECT_GE(lcr, exact);
    CKsRecord* result = Result(1, uls);
    ASSERT_NE(result, nullptr);
    for (bool aboutY : {true, false}) {
        SCOPED_TRACE(aboutY ? "about y" : "about z");
        EXPECT_NEAR(Member(1)->GetFieldFloat(aboutY ? CStalStavKsElem::fieldLcrY : CStalStavKsElem::fieldLcrZ),
                    exact, 0.005 * exact);
        const double nb = BucklingResistance(heb200, aboutY, exact);
        EXPECT_NEAR(F(result, aboutY ? R::fieldNbyRd : R::fieldNbzRd), nb, 0.005 * nb);
    }
    EXPECT_FLOAT_EQ(Member(0)->GetFieldFloat(CStalStavKsElem::fieldLcrY), span);
}

// A buckling length the user typed stands through the run.
TEST_F(ColumnDesignTest, ATypedBucklingLengthStands)
{
    Build(heb200, {4000}, {K::fixed, K::cantilever});
    Push(0, 400, 4000);
    Member(0)->ChangeFieldFloat(10000, userEdit, nullptr, CStalStavKsElem::fieldLcrZ);
    Calculate();
    EXPECT_FLOAT_EQ(Member(0)->GetFieldFloat(CStalStavKsElem::fieldLcrZ), 10000.0f);
    EXPECT_FLOAT_EQ(Member(0)->GetFieldFloat(CStalStavKsElem::fieldLcrY), 8000.0f);
    const double ncr = Critical(heb200.iz, 10000);
    EXPECT_NEAR(F(Result(0, uls), RE::fieldNcrZ), ncr, 0.005 * ncr);
}

// The older program's run stored the distance between supports over a length the user had once
// typed and kept that typing's factor. Such a stored length is the run's, not a typed one: a
// built-in HE 200 B post 4 m under 400 kN, stored with L_cr = 4 m at a factor of 2 in both planes,
// saved and opened again, buckles over 2L about z: N/N_b,z,Rd = 0.779 (0.277 over the stored 4 m).
TEST_F(ColumnDesignTest, AnOlderRunsStoredLengthIsNotTakenForATypedOne)
{
    constexpr float height = 4000, push = 400;
    Build(heb200, {height}, {K::fixed, K::cantilever});
    Push(0, push, height);
    // As the older file holds them: stored without the member's hook.
    for (int id : {CStalStavKsElem::fieldLcrY, CStalStavKsElem::fieldLcrZ})
        Member(0)->SetFieldFloat(height, id);
    for (int id : {CStavKsElem::fieldFactor1, CStavKsElem::fieldFactor2})
        Member(0)->SetFieldFloat(2.0f, id);
    uls = SaveAndOpen("eldre.ksn");
    ASSERT_NE(uls, nullptr);
    ASSERT_FLOAT_EQ(Member(0)->GetFieldFloat(CStalStavKsElem::fieldLcrZ), height);
    Calculate();
    const double expected = push / BucklingResistance(heb200, false, 2 * height);
    EXPECT_NEAR(expected, 0.779, 0.001);
    EXPECT_NEAR(F(Result(0, uls), R::fieldMaxExpressionZ), expected, 0.005 * expected);
    EXPECT_NEAR(Member(0)->GetFieldFloat(CStalStavKsElem::fieldLcrZ), 2 * height, 0.005 * 2 * height);

    // A length typed in that document stands as before.
    Member(0)->ChangeFieldFloat(10000, userEdit, nullptr, CStalStavKsElem::fieldLcrZ);
    Calculate();
    EXPECT_FLOAT_EQ(Member(0)->GetFieldFloat(CStalStavKsElem::fieldLcrZ), 10000.0f);
}

// Annex A's C_my,0 of a built-in post under a tip load H and N (N/N_cr,y = 0.3 over 2L) is not
// below the exact one of the second-order root moment, H·tan(kL)/k = C·HL/(1 − N/N_cr): 0.946,
// where Table A.2's first row on the triangle's end moments gave 0.78; the second row with the
// cantilever's deflection over 2L gives 1 + (π²/12 − 1)·0.3 = 0.947. Annex B takes the sway
// mode's 0.9 (Table B.3).
TEST_F(ColumnDesignTest, APostsMomentFactorIsNotBelowTheExactOne)
{
    constexpr float height = 4000;
    const double ncr = Critical(heb200.iy, 2 * height), push = 0.3 * ncr;
    const double kL = pi / 2 * std::sqrt(0.3);
    const double exact = std::tan(kL) / kL * (1 - 0.3);
    ASSERT_NEAR(exact, 0.946, 5e-4);
    struct Row {
        int formula;
        double expected, tolerance;
    };
    for (const Row& row : {Row{KsMemberDesign::formulaAnnexA, 1 + (pi * pi / 12 - 1) * 0.3, 0.003},
                           Row{KsMemberDesign::formulaAnnexB, 0.9, 1e-6}}) {
        SCOPED_TRACE(row.formula);
        Build(heb200, {height}, {K::fixed, K::cantilever});
        Push(0, static_cast<float>(push), height);
        beam.AddLoad(load, CEnkLastKsRec::kindPoint, 0, 10, height);
        Set(KsBeamDesign::fieldFormula, row.formula);
        Calculate();
        CStaalKapStavRec* capacity = Member(0)->FindCapacityRecord(uls);
        ASSERT_NE(capacity, nullptr);
        const double cmy = capacity->GetFieldFloat(CStaalKapStavEuroRec::fieldCmy);
        EXPECT_NEAR(cmy, row.expected, row.tolerance);
        if (row.formula == KsMemberDesign::formulaAnnexA) {
            EXPECT_GE(cmy, exact - 1e-3);
        }
    }
}

// A braced HE 200 B column 8 m high, held laterally at the thirds, under second order without the
// initial curvature: the analysis holds no bow, so both flexural checks stay, in one plane or both;
// N/N_b,y,Rd = 1.399 over 8 m (it read 0.888, the check about z over 2.667 m, and held). A
// cold-formed SHS 150×150×8 of 400 kN: 1.144 over 8 m. With the curvature the analysis holds
// the bow, and the checks of the planes it covers give way; the torsional check stays.
TEST_F(ColumnDesignTest, SecondOrderWithoutTheBowKeepsTheFlexuralChecks)
{
    constexpr float third = 8000.0f / 3;
    struct Row {
        const char* name;
        const Column& column;
        float push;
    };
    for (const Row& row : {Row{"HE 200 B, 1800 kN", heb200, 1800}, Row{"SHS 150x150x8, 400 kN", shs150, 400}}) {
        SCOPED_TRACE(row.name);
        Build(row.column, {third, third, third}, {K::pinned, K::lateral, K::lateral, K::roller});
        Push(2, row.push, third);
        Set(CStaBjeBerRec::fieldSecondOrder, 1);
        const double y = row.push / BucklingResistance(row.column, true, 8000);
        const double z = row.push / BucklingResistance(row.column, false, third);
        for (int planes : {0, 1}) {
            SCOPED_TRACE(planes);
            Set(CStaBjeBerRec::fieldPlanes, planes);
            Calculate();
            for (int i = 0; i < 3; ++i) {
                CKsRecord* result = Result(i, uls);
                ASSERT_NE(result, nullptr);
                EXPECT_EQ(result->GetFieldInt(RE::fieldFlexuralY), 1);
                EXPECT_EQ(result->GetFieldInt(RE::fieldFlexuralZ), 1);
                EXPECT_NEAR(F(result, 20), y, 0.005 * y);
                EXPECT_NEAR(F(result, 21), z, 0.005 * z);
                // No lateral load and no bow: (6.61) and (6.62) are N/N_b,Rd about each axis.
                EXPECT_NEAR(F(result, R::fieldMaxExpressionY), y, 0.005 * y);
                EXPECT_NEAR(F(result, R::fieldMaxExpressionZ), z, 0.005 * z);
            }
        }
    }
    // The bow held by the analysis (a force well below N_cr,y, so that the iteration settles).
    Build(heb200, {third, third, third}, {K::pinned, K::lateral, K::lateral, K::roller});
    Push(2, 1000, third);
    Set(CStaBjeBerRec::fieldSecondOrder, 1);
    Set(CStaBjeBerRec::fieldInitialCurvature, 1);
    for (int planes : {0, 1}) {
        SCOPED_TRACE(planes);
        Set(CStaBjeBerRec::fieldPlanes, planes);
        Calculate();
        CKsRecord* result = Result(1, uls);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->GetFieldInt(RE::fieldFlexuralY), 0);
        EXPECT_EQ(result->GetFieldInt(RE::fieldFlexuralZ), planes == 0 ? 1 : 0);
        EXPECT_EQ(result->GetFieldInt(RE::fieldTorsional), 1);
    }
}

// In fire the statics runs with the stiffness at 20 °C and holds no bow at the temperature: the
// braced column keeps both flexural checks under second order, and θ_cr is EN 1993-1-2's over
// 8 m and 2.667 m (it read the check about z alone); with the curvature on the checks stay too,
// and the bow's moments can only lower θ_cr.
TEST_F(ColumnDesignTest, AFireCombinationKeepsTheFlexuralChecksUnderSecondOrder)
{
    constexpr float third = 8000.0f / 3, push = 1200, factor = 0.6f;
    const double theta = CriticalTemperature(heb200, factor * push, 8000, third);
    ASSERT_LT(theta, CriticalTemperature(heb200, factor * push, 1e-3, third) - 50) << "buckling about y governs";
    for (int curvature : {0, 1}) {
        SCOPED_TRACE(curvature);
        Build(heb200, {third, third, third}, {K::pinned, K::lateral, K::lateral, K::roller}, factor);
        Push(2, push, third);
        Set(CStaBjeBerRec::fieldSecondOrder, 1);
        Set(CStaBjeBerRec::fieldInitialCurvature, curvature);
        Set(CStaBjeBerRec::fieldPlanes, 1);
        Calculate();
        for (int i = 0; i < 3; ++i) {
            CKsRecord* result = Result(i, fire);
            ASSERT_NE(result, nullptr);
            EXPECT_EQ(result->GetFieldInt(RE::fieldFlexuralY), 1);
            EXPECT_EQ(result->GetFieldInt(RE::fieldFlexuralZ), 1);
            // With the bow's moments beside N the member may fail at 20 °C already, which leaves
            // no θ_cr (EN 1993-1-2 (4.22) with μ0 over 1).
            if (curvature)
                EXPECT_TRUE(F(result, R::fieldCriticalTemperature) <= theta + 2.0 ||
                            F(result, R::fieldCriticalTemperature) == ksNotApplicable);
            else
                EXPECT_NEAR(F(result, R::fieldCriticalTemperature), theta, 2.0);
        }
        // The ultimate combination's checks are left to the analysis where it holds the bow, and
        // the members keep the switches outside fire after the run.
        EXPECT_EQ(Result(1, uls)->GetFieldInt(RE::fieldFlexuralY), curvature ? 0 : 1);
        EXPECT_EQ(Member(1)->GetFieldInt(CStalStavKsElem::fieldBucklingY), curvature ? 0 : 1);
    }
}

// β_M of a built-in post in fire (EN 1993-1-2 Table 4.2) is that of its mirror image, a pinned
// member of twice its height with the root at mid-length: the tip's moment at both ends (ψ = 1,
// β_M,ψ = 1.1) and the root's departure from it as a lateral load, β_M,Q = 1.4 of the concentrated
// load that a tip load mirrors to: β_M = 1.1 + (M_Q/ΔM)(1.4 − 1.1). Read between the post's own
// ends (M at the root, the tip's at the free end: ψ = 0 and β_M 1.8 for a tip load) k_y came
// from μ_y = (2β_M − 5)λ̄_y,θ + 0.44β_M + 0.29 far above EN's: (4.21a) read 9 % low here.
// HE 200 B S355 4 m, LT not checked, fire at 500 °C (k_y,θ 0.78, k_E,θ 0.60), L_cr = 8 m about
// both axes; (4.21a) about z by hand from the published constants (A 78.08 cm², I_y 5696 cm⁴,
// I_z 2003 cm⁴, W_pl,y 642.5 cm³), class 1 in fire (flange c/t 5.2 ≤ 9·0.85ε = 6.2, web 14.9):
// N/(χ_z,fi A k_y f_y) + k_y M_y/(W_pl,y k_y f_y), k_y = 1 − μ_y N/(χ_y,fi A k_y f_y) ≤ 3, λ̄_y,θ in
// μ_y at most 1.1√(k_y,θ/k_E,θ). Tolerance 0.5 %.
TEST_F(ColumnDesignTest, APostInFireTakesTheMomentFactorOfItsMirrorImage)
{
    constexpr float height = 4000, push = 300, fireFactor = 0.6f;
    struct Row {
        const char* name;
        float tipLoad, tipMoment;
    };
    const Row rows[] = {{"tip load", 10, 0}, {"tip moment", 0, 20}, {"tip load and moment", 10, 20}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Build(heb200, {height}, {K::fixed, K::cantilever}, fireFactor);
        Push(0, push, height);
        if (row.tipLoad != 0)
            beam.AddLoad(load, CEnkLastKsRec::kindPoint, 0, row.tipLoad, height);
        if (row.tipMoment != 0)
            beam.AddLoad(load, CEnkLastKsRec::kindMoment, 0, row.tipMoment, height);
        Member(0)->ChangeFieldFloat(0, userEdit, nullptr, CStalStavKsElem::fieldLLT);
        Calculate();

        // The design moments at the root and the tip, checked against the loads.
        const std::vector<CStalTverrsnitt*> sections = Member(0)->GetSteelSections();
        ASSERT_GE(sections.size(), 2u);
        const double root = sections.front()->FindCapacityRecord(fire)->GetFieldFloat(CStaalKapSnittRec::fieldMy);
        const double tip = sections.back()->FindCapacityRecord(fire)->GetFieldFloat(CStaalKapSnittRec::fieldMy);
        ASSERT_NEAR(std::fabs(tip), fireFactor * row.tipMoment, 0.01);
        ASSERT_NEAR(std::fabs(root - tip), fireFactor * row.tipLoad * height / 1000, 0.01);
        const double range = std::max({root, tip, 0.0}) - std::min({root, tip, 0.0});
        const double betaM = 1.1 + std::fabs(root - tip) / range * (1.4 - 1.1);
        CStaalKapStavRec* capacity = Member(0)->FindCapacityRecord(fire);
        EXPECT_NEAR(capacity->GetFieldFloat(CStaalKapStavRec::fieldBetaMy), betaM, 1e-4);

        const double ky = 0.78, ke = 0.60, root2 = std::sqrt(ky / ke), alpha = 0.65 * std::sqrt(235 / fy);
        const double lcr = 2.0 * height, npl = heb200.area * fy / 1000 * ky, mpl = 642.5e3 * fy / 1e6 * ky;
        auto chi = [&](double i) {
            const double l = std::sqrt(heb200.area * fy / 1000 / Critical(i, lcr)) * root2;
            const double phi = 0.5 * (1 + alpha * l + l * l);
            return std::pair{l, 1 / (phi + std::sqrt(phi * phi - l * l))};
        };
        const auto [lambdaY, chiY] = chi(heb200.iy);
        const auto [lambdaZ, chiZ] = chi(heb200.iz);
        const double nfi = fireFactor * push, mfi = std::max(std::fabs(root), std::fabs(tip));
        const double muY = std::min((2 * betaM - 5) * std::min(lambdaY, 1.1 * root2) + 0.44 * betaM + 0.29, 0.8);
        const double kY = std::min(1 - muY * nfi / (chiY * npl), 3.0);
        const double expected = nfi / (chiZ * npl) + kY * mfi / mpl;
        CKsRecord* hot = Result(0, fire);
        ASSERT_NE(hot, nullptr);
        EXPECT_EQ(hot->GetFieldInt(RE::fieldLateralTorsional), 0);
        EXPECT_NEAR(F(hot, R::fieldMaxExpressionZ), expected, 0.005 * expected);
    }
}
