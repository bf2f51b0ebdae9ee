// The tee: a built-up tee's constants from its two plates against hand values, the warping
// constant of two plates meeting at the shear centre, the tee rule of EN 1993-1-1 Table 5.2 on the
// full height, a rolled tee typed by its dimensions against a published tee table, and its member
// check: flexural buckling, and lateral-torsional buckling with either side compressed against a
// hand M_cr of the mono-symmetric section; an angle still refuses lateral-torsional buckling.

#include "CheckResults.h"
#include "HandTeeLateralTorsional.h"
#include "KsUserInterface.h"
#include "OpenSectionFixture.h"
#include "KsModelIds.h"
#include "StalStavKsElem.h"
#include "StalTverrsnitt.h"
#include "StlLProfil.h"
#include "StlTProfil.h"

#include <array>
#include <cmath>
#include <memory>
#include <numbers>

using namespace sectiontest;

namespace {

constexpr int grade235 = 1;

class TeeTest : public OpenSectionTest {
protected:
    // Dimensions in m.
    CStlProfil_T* Row(float h, float b, float tf, float tw, bool rolled = false, float r = 0)
    {
        rows->table.rolled = rolled;
        auto* row = NewRow<CStlProfil_T>(15, 5);
        row->SetFieldFloat(r, CStlProfil_T::fieldR);
        row->SetFieldFloat(h, CStlProfil_T::fieldH);
        row->SetFieldFloat(b, CStlProfil_T::fieldB);
        row->SetFieldFloat(tf, CStlProfil_T::fieldTf);
        row->SetFieldFloat(tw, CStlProfil_T::fieldTw);
        row->ComputeDerivedValues();
        return row;
    }
};

}  // namespace

// Tee 200 × 200 × 10 × 10 from its rectangles (mm): A = 190·10 + 200·10 = 3900; cz = (105·1900 +
// 5·2000)/3900 = 53.7 from the flange face; Iy 1547.6 cm⁴, Iz = 200³·10/12 + 10³·190/12 =
// 668.3 cm⁴, IT = ((200 − 0.63·10)·10³ + 10³·190)/3 = 12.79 cm⁴; Iw of two plates meeting at the
// shear centre, b³tf³/144 + tw³(h − tf/2)³/36 = 261.5 cm⁶. Within 0.1 %.
TEST_F(TeeTest, BuiltUpTeeFromItsPlates)
{
    CStlProfil_T* row = Row(0.2f, 0.2f, 0.01f, 0.01f);
    struct Value {
        const char* name;
        int field;
        double scale, expected;
    };
    const Value table[] = {
        {"A", CStlProfil_T::fieldA, 1e4, 39.0},       {"cz", CStlProfil_T::fieldCz, 1e3, 209500.0 / 3900},
        {"Iy", CStlProfil_T::fieldIy, 1e8, 1547.6},   {"Iz", CStlProfil_T::fieldIz, 1e8, 668.25},
        {"IT", CStlProfil_T::fieldIT, 1e8, 12.79},    {"Iw", CStlProfil_T::fieldIw, 1e12, 261.5},
        {"Wy", CStlProfil_T::fieldWy, 1e6, 1547.6 / (20 - 209500.0 / 39000)},
    };
    for (const Value& v : table) {
        SCOPED_TRACE(v.name);
        EXPECT_NEAR(row->GetFieldFloat(v.field) * v.scale, v.expected, v.expected * 1e-3);
    }
    EXPECT_EQ(row->GetFieldFloat(CStlProfil_T::fieldWpy), 0.0f);
    EXPECT_EQ(row->GetFieldFloat(CStlProfil_T::fieldWpz), 0.0f);
    // Thin plates warp hardly at all: with half the thicknesses Iw falls to an eighth.
    CStlProfil_T* thin = Row(0.2f, 0.2f, 0.005f, 0.005f);
    EXPECT_LT(thin->GetFieldFloat(CStlProfil_T::fieldIw), row->GetFieldFloat(CStlProfil_T::fieldIw) / 7.5f);
}

// The tee rule in compression, S235 (ε = 1): h/tw = 15 exactly is class 3, 16 class 4; the flange
// halves (b/2)/tf = 5 are class 1. In tension class 1.
TEST_F(TeeTest, TeeRuleOnTheFullHeight)
{
    auto s235 = Material(grade235);
    const float tw = 0.0078125f;   // h/tw exact in binary
    struct Case {
        const char* name;
        float h, n;
        int sectionClass;
    };
    const Case cases[] = {
        {"h/tw = 15", 15 * tw, -50, 3},
        {"h/tw = 16", 16 * tw, -50, 4},
        {"tension", 16 * tw, 50, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStlProfil_T* row = Row(c.h, 0.1f, 0.01f, tw);
        EXPECT_EQ(Classify(row, Load(c.n, 0, 0), s235.get()), c.sectionClass);
    }
}

// A tee typed by its dimensions into a rolled table gets its constants from the outline of
// EN 10055 (faces sloped 2 %, root radius t, toes t/2), against the published tables of EN 10055 /
// DIN 1024 tees (pkm.edu.pl, "Teowniki – wymiary i dane wytrzymałościowe": G kg/m, e cm, Ix, Iy
// cm⁴; their x and y are our y and z): T 50 × 6 and T 120 × 13, within 1 %.
TEST_F(TeeTest, RolledTeeTypedByItsDimensionsGetsItsConstants)
{
    struct Published {
        const char* name;
        float h, t;                      // mm
        double mass, e, iy, iz;          // kg/m, cm, cm⁴, cm⁴
    };
    const Published table[] = {
        {"T50", 50, 6, 4.44, 1.39, 12.1, 6.06},
        {"T120", 120, 13, 23.2, 3.28, 366, 178},
    };
    for (const Published& p : table) {
        SCOPED_TRACE(p.name);
        CStlProfil_T* typed = Row(p.h / 1000, p.h / 1000, p.t / 1000, p.t / 1000, true, p.t / 1000);
        EXPECT_NEAR(typed->GetFieldFloat(CStlProfil_T::fieldMass), p.mass, p.mass * 0.01);
        EXPECT_NEAR(typed->GetFieldFloat(CStlProfil_T::fieldCz) * 100, p.e, p.e * 0.01);
        EXPECT_NEAR(typed->GetFieldFloat(CStlProfil_T::fieldIy) * 1e8, p.iy, p.iy * 0.01);
        EXPECT_NEAR(typed->GetFieldFloat(CStlProfil_T::fieldIz) * 1e8, p.iz, p.iz * 0.01);
        EXPECT_GT(typed->GetFieldFloat(CStlProfil_T::fieldIT), 0.0f);
        EXPECT_GT(typed->GetFieldFloat(CStlProfil_T::fieldIw), 0.0f);
    }
}

namespace {
// A pinned tee column of 3 m in S355 under N = −50 kN, its row typed into a rolled tee table.
std::unique_ptr<CheckedMember> TeeColumn(float h, float t)
{
    return std::make_unique<CheckedMember>(
        [] { return new CStlProfil_T; },
        [](CSecTable& table) {
            table.kind = 15;
            table.group = 5;
        },
        [=](CStlProfil* row) {
            for (int field : {CStlProfil_T::fieldH, CStlProfil_T::fieldB})
                row->SetFieldFloat(h / 1000, field);
            for (int field : {CStlProfil_T::fieldTf, CStlProfil_T::fieldTw, CStlProfil_T::fieldR})
                row->SetFieldFloat(t / 1000, field);
            row->ComputeDerivedValues();
        },
        SecForces{-50});
}

double CurveCNbRd(double area, double inertia, double fy, double length)
{
    const double lambda = std::sqrt(area * fy / (std::numbers::pi * std::numbers::pi * 210000 * inertia / (length * length)));
    const double phi = 0.5 * (1 + 0.49 * (lambda - 0.2) + lambda * lambda);
    return area * fy / (phi + std::sqrt(phi * phi - lambda * lambda)) / 1000;
}
}  // namespace

// The typed T 120 × 13 is checked: flexural buckling on curve c (EN 1993-1-1 Table 6.2, tees)
// with the published A = G/ρ = 23.2/7850 m² and I_y 366, I_z 178 cm⁴ (the table above),
// f_y 355 MPa, class 3 by the tee rule (h/tw = 9.2 ≤ 15ε): N_b,Rd = χ·A·f_y within 1 %. A row with
// no dimensions has no area, and its member is not reported as checked.
TEST(TeeMemberCheck, TypedRolledTeeIsCheckedAndOneWithoutAreaIsNot)
{
    auto typed = TeeColumn(120, 13);
    EXPECT_TRUE(typed->checked);
    EXPECT_EQ(typed->result->GetFieldInt(CStalKapStavResult::fieldStatus), 1);
    const double area = 23.2 / 7850 * 1e6;   // mm²
    const double nbY = CurveCNbRd(area, 366e4, 355, 3000), nbZ = CurveCNbRd(area, 178e4, 355, 3000);
    EXPECT_NEAR(typed->result->GetFieldFloat(CStalKapStavResultEuro::fieldNbyRd), nbY, nbY * 0.01);
    EXPECT_NEAR(typed->result->GetFieldFloat(CStalKapStavResultEuro::fieldNbzRd), nbZ, nbZ * 0.01);

    auto empty = TeeColumn(0, 0);
    EXPECT_EQ(empty->profile->GetFieldFloat(CStlProfil_T::fieldA), 0.0f);
    EXPECT_FALSE(empty->checked);
    EXPECT_NE(empty->result->GetFieldInt(CStalKapStavResult::fieldStatus), 1);
}

namespace {
// A welded tee (mm) of 6 m in S355 between fork supports (L_LT 6000 mm, C1 = C3 = 1, the load at the
// shear centre) under My (kNm; positive compresses the flange) at its start, middle and end,
// checked for lateral-torsional buckling.
std::unique_ptr<CheckedMember> WeldedTeeBeam(const handtee::Plates& p, std::array<float, 3> my)
{
    auto beam = std::make_unique<CheckedMember>(
        [] { return new CStlProfil_T; },
        [](CSecTable& table) {
            table.kind = 15;
            table.group = 5;
            table.rolled = false;
        },
        [=](CStlProfil* row) {
            row->SetFieldFloat(float(p.h / 1000), CStlProfil_T::fieldH);
            row->SetFieldFloat(float(p.b / 1000), CStlProfil_T::fieldB);
            row->SetFieldFloat(float(p.tf / 1000), CStlProfil_T::fieldTf);
            row->SetFieldFloat(float(p.tw / 1000), CStlProfil_T::fieldTw);
            row->ComputeDerivedValues();
        },
        SecForces{0, my[1]}, 3, 6000);
    const std::vector<CStalTverrsnitt*> sections = beam->member->GetSteelSections();
    for (std::size_t i = 0; i < sections.size() && i < my.size(); ++i)
        if (CKsRecordList* forces = sections[i]->GetList(KsList::sectionCapacity))
            for (int k = 0; k < forces->GetCount(); ++k)
                forces->GetRecord(k)->SetFieldFloat(my[i], CStaalKapSnittRec::fieldMy);
    beam->member->SetFieldInt(1, CStalStavKsElem::fieldLateralTorsional);
    beam->checked = beam->member->CheckMember();
    return beam;
}
}  // namespace

// A welded tee, flange 200 × 16, web 20 thick, 240 high, S355: class 3 by the tee rule (h/tw = 12 ≤
// 15ε = 12.2, flange (b/2)/tf = 6.25 ≤ 9ε), W_el,min at the web tip. 6 m between fork supports
// under a uniform moment of 60 kNm, once with the flange compressed and once with the web tip
// compressed. Against HandTeeLateralTorsional.h (z_j = 86.6 mm from the plates): flange compressed
// M_cr 268.9 kNm, χ_LT 0.703 on curve d, M_Ed/M_b,Rd 0.852; web tip compressed M_cr 161.1 kNm,
// χ_LT 0.587, 1.021: the member does not hold although its sections do (0.60). A moment of 60 kNm
// that compresses the flange at mid-span and the web tip at both ends takes the web tip's M_cr,
// the smaller, whatever the middle says. Within 1 %.
TEST(TeeMemberCheck, WeldedTeeIsCheckedForLateralTorsionalBucklingWithEitherSideCompressed)
{
    using R = CStalKapStavResultEuro;
    const handtee::Plates plates{200, 16, 20, 240};
    const float moment = 60;
    struct Case {
        const char* name;
        std::array<float, 3> my;
        bool flangeCompressed, holds;
    };
    const Case cases[] = {
        {"flange compressed", {moment, moment, moment}, true, true},
        {"web tip compressed", {-moment, -moment, -moment}, false, false},
        {"both signs", {-moment, moment, -moment}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto beam = WeldedTeeBeam(plates, c.my);
        ASSERT_TRUE(beam->checked);
        const handtee::Buckling hand = handtee::LateralTorsional(plates, 355, 6000, c.flangeCompressed);
        const double utilisation = moment / hand.mbRd;
        EXPECT_EQ(beam->result->GetFieldInt(R::fieldMaxClass), 3);
        EXPECT_EQ(beam->result->GetFieldInt(R::fieldLateralTorsional), 1);
        EXPECT_EQ(beam->result->GetFieldInt(R::fieldCurveLT), 21406 + 4) << "curve d";
        EXPECT_NEAR(beam->result->GetFieldFloat(R::fieldMcr), hand.mcr, hand.mcr * 0.01);
        EXPECT_NEAR(beam->result->GetFieldFloat(R::fieldChiLT), hand.chi, hand.chi * 0.01);
        EXPECT_NEAR(beam->result->GetFieldFloat(R::fieldMaxExpressionLT), utilisation, utilisation * 0.01);
        EXPECT_LT(beam->result->GetFieldFloat(R::fieldMaxSectionUtilisation), 0.61f);
        EXPECT_EQ(beam->member->Holds(), c.holds);
        const auto& shown = beam->doc.GetShownWarnings();
        EXPECT_TRUE(shown.empty() || !(shown[0] & CStlProfil_L::warnNoLateralTorsional));
    }
    // The hand values the comment gives.
    EXPECT_NEAR(handtee::Of(plates).zj, 86.6, 0.1);
    EXPECT_NEAR(handtee::LateralTorsional(plates, 355, 6000, false).mcr, 161.1, 0.1);
}

// An angle bent about y with lateral-torsional buckling asked for is still not checked for it: the
// check says so once ("Programmet beregner ikke vipping for L-profiler.") and leaves the
// lateral-torsional results not applicable.
TEST(AngleMemberCheck, AngleBentAboutYStillRefusesLateralTorsionalBuckling)
{
    using R = CStalKapStavResultEuro;
    CheckedMember beam(
        [] { return new CStlProfil_L; },
        [](CSecTable& table) {
            table.kind = 13;
            table.group = 4;
        },
        [](CStlProfil* row) {
            for (int field : {CStlProfil_L::fieldH, CStlProfil_L::fieldB})
                row->SetFieldFloat(0.1f, field);
            row->SetFieldFloat(0.01f, CStlProfil_L::fieldT);
            row->SetFieldFloat(0.012f, CStlProfil_L::fieldR);
            row->ComputeDerivedValues();
        },
        SecForces{0, 3}, 3, 6000);
    KsRecordingMessageSink messages;
    KsScopedMessageSink scope(&messages);
    beam.doc.allSteelWarnings = true;
    beam.doc.ClearShownWarnings();
    beam.member->SetFieldInt(1, CStalStavKsElem::fieldLateralTorsional);
    beam.member->CheckMember();
    int refusals = 0;
    for (const auto& message : messages.messages)
        refusals += message.text == "Programmet beregner ikke vipping for L-profiler." ? 1 : 0;
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(beam.result->GetFieldInt(R::fieldLateralTorsional), 0);
    EXPECT_EQ(beam.result->GetFieldFloat(R::fieldMaxExpressionLT), ksNotApplicable);
}
