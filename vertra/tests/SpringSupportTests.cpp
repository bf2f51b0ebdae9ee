// A post on a rotational spring through the program's calculation: the spring holds the line in
// the stability count as it holds it in the analysis, so the post with a free top is analysed and
// checked, in one plane and in both; a spring of no stiffness holds nothing, and a line that is a
// mechanism in either plane is still refused with "Konstruksjonen er ikke stabil".
//
// Closed forms of a cantilever of height L, EI, on a rotational spring k at its base (x from the
// base), under a tip load H across it and a compression N (k_N² = N/EI):
// - first order, tip deflection δ = H·L³/(3EI) + H·L²/k (the bending of the post and the turn of
//   the base, H·L/k, over L);
// - second order, base moment M = H·tan(k_N·L)/k_N / (1 − N·tan(k_N·L)/(k_N·k)), from
//   EI·v'' = H(L − x) + N(δ − v), v(0) = 0, v'(0) = M/k; its pole is the post's buckling load,
//   k·L/(EI) = βL·tan(βL), which the test solves for the note on the buckling length.
// Cold-formed SHS 150×150×8 (EN 10219-2): I = 1412 cm⁴; the closed forms take the program's own
// table constant (computed from the outline), which the test holds to the published one within
// 0.5 %; E = 210000 MPa.

#include "BeamFixture.h"
#include "DesignRunFixture.h"
#include "VertraFixture.h"
#include "VertraModel.h"
#include "ColumnHand.h"

#include "BjelkeDocument.h"
#include "CapacityRecords.h"
#include "CheckResults.h"
#include "DisplacementResultRecords.h"
#include "EnkLastKsRec.h"
#include "ForceResultRecords.h"
#include "KsRecordList.h"
#include "KsStringTable.h"
#include "KsTverrElem.h"
#include "StaalMatKsRec.h"
#include "StalBjUtsRec.h"
#include "StalBjeBerRec.h"
#include "StalBjelkStavElem.h"
#include "StalGeomKBRec.h"
#include "SoylOpplKsElem.h"
#include "StavKBList.h"
#include "YtreFriRec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {
using vertratest::userEdit;
using K = CKnuteOpplKBElem;

constexpr double e = 210000;   // MPa
constexpr int gradeS355 = 3;
constexpr int msgUnstable = 1814;
constexpr float height = 3000;  // mm

// How the post's base is entered: a support kind, its freedoms where the kind is "Egendefinert"
// (Fx Fz Fy Rx Rz Ry, locked 1), its spring, and the support at the top.
struct Base {
    const char* name;
    int kind;
    std::vector<int> freedoms;
    float spring;  // N·mm/rad
    int top;
    bool stable;
    bool column = false;  // a column below of 3E_s·I_s/L_s = 2e9 N·mm/rad
};

class SpringSupportTest : public vertratest::DesignRunFixture {
protected:
    // The post on its base, CFSHS 150×150×8 S355, annex 0; one load case of a compression n at
    // the top and a load h across it there (kN), in an ultimate and a characteristic combination
    // at factor 1.0.
    void Build(const Base& base, float n, float h)
    {
        NewDocument(KsVertra::modelDesign);
        beam.root = root;
        beam.AppendSpan(height);
        beam.SetSupport(0, base.kind);
        if (base.kind == K::userDefined) {
            CKBYtreFriRec* freedoms = beam.Node(0)->GetFreedomRecord();
            ASSERT_NE(freedoms, nullptr);
            for (int i = 0; i < CYtreFriRec::freedomCount; ++i)
                freedoms->ChangeFieldInt(base.freedoms[static_cast<std::size_t>(i)], userEdit, nullptr,
                                         CYtreFriRec::fieldFx + i);
        }
        beam.Node(0)->ChangeFieldFloat(base.spring, userEdit, nullptr, K::fieldSpring);
        if (base.column) {
            auto* column = dynamic_cast<CSoylOpplKsElem*>(Append(KsList::columnGeometries));
            ASSERT_NE(column, nullptr);
            column->ChangeFieldInt(CSoylOpplKsElem::general, userEdit, nullptr, CSoylOpplKsElem::fieldKind);
            column->ChangeFieldFloat(210000.0f, userEdit, nullptr, CSoylOpplKsElem::fieldModulus);
            column->ChangeFieldFloat(3000.0f, userEdit, nullptr, CSoylOpplKsElem::fieldLength);
            column->ChangeFieldFloat(0.0f, userEdit, nullptr, CSoylOpplKsElem::fieldFixity);
            column->ChangeFieldFloat(2e9f * 3000.0f / (3 * 210000.0f), userEdit, nullptr, CSoylOpplKsElem::fieldI);
            beam.Node(0)->ChangeFieldRecord(column, userEdit, nullptr, K::fieldColumnBelow);
            EXPECT_NEAR(beam.Node(0)->GetRotationalSpring(), 2e9, 2e9 * 1e-5);
        }
        beam.SetSupport(1, base.top);
        root->SetNationalAnnex(0, 0);
        root->GetMaterialRecord()->ChangeFieldInt(gradeS355, userEdit, nullptr, CStaalMatKsRec::fieldGrade);
        geometry = new CStalGeom_HUP_KBRec;
        List(KsList::geometries)->AddTail(geometry);
        ASSERT_TRUE(geometry->SetProfile(Row(7, "CFSHS150x150x8")));
        dynamic_cast<CStavKBList*>(List(KsList::spans))->AssignGeometry(beam.Span(0), geometry);
        CLastKBRec* load = beam.AddLoadCase("Last");
        beam.AddLoad(load, CEnkLastKsRec::kindAxial, 0, -n, height);
        if (h != 0)
            beam.AddLoad(load, CEnkLastKsRec::kindPoint, 0, h, height);
        uls = beam.AddCombination(KsCalcType::ultimate, {{load, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
        sls = beam.AddCombination(KsCalcType::characteristic,
                                  {{load, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
        Set(CStaBjeBerRec::fieldDisplacements, 1);
        Set(CStalBjeBerRec::fieldDesign, 1);
        Set(CStalBjeBerRec::fieldMethod, CStalBjeBerRec::methodPlastic);
    }
    // The program's EI of the post (N·mm²), its table constant held to the published one.
    double Stiffness()
    {
        const double i = geometry->GetFieldFloat(CTGeomKsRec::fieldI);
        EXPECT_NEAR(i, 1412e4, 0.005 * 1412e4);
        return e * i;
    }
    // The larger magnitude of the combination's moment about y at the section nearest x (kNm).
    double Moment(float x, CKsRecord* combination)
    {
        CKsTverrElem* section = beam.Span(0)->FindNearestSection(x);
        float position = 0;
        auto* forces = section ? dynamic_cast<CTKombKBSnittRec*>(section->FindSectionForces(combination, -1, position))
                               : nullptr;
        if (!forces)
            return NAN;
        return std::max(std::fabs(forces->GetFieldFloat(CTKombKBSnittRec::fieldMyMax)),
                        std::fabs(forces->GetFieldFloat(CTKombKBSnittRec::fieldMyMin)));
    }
    // The characteristic deflection of the section nearest x (mm).
    double Deflection(float x)
    {
        CKsTverrElem* section = beam.Span(0)->FindNearestSection(x);
        auto* record = section ? dynamic_cast<CTverrForskyKBRec*>(section->FindCombinationDisplacement(sls)) : nullptr;
        return record ? std::fabs(record->GetFieldFloat(1)) : NAN;
    }

    CStalGeomKBRec* geometry = nullptr;
    CKombKBRec* uls = nullptr;
    CKombKBRec* sls = nullptr;
};

// "Egendefinert" holding the horizontal plane's rotation (Rz) and leaving Ry to the spring; "Fjær"
// leaves Rz free too, so its post stands only where the top is held sideways ("Sidestøtte").
const std::vector<int> springInVerticalPlane{1, 1, 1, 1, 1, 0};
const Base bases[] = {
    {"Egendefinert, spring 1e10", K::userDefined, springInVerticalPlane, 1e10f, K::cantilever, true},
    {"Egendefinert, spring 2e9", K::userDefined, springInVerticalPlane, 2e9f, K::cantilever, true},
    {"Fjær 2e9, top held sideways", K::spring, {}, 2e9f, K::lateral, true},
    {"Søyle under of 2e9, top held sideways", K::columnBelow, {}, 0.0f, K::lateral, true, true},
    {"Egendefinert, spring 0", K::userDefined, springInVerticalPlane, 0.0f, K::cantilever, false},
    {"Fjær 1e10, free top: the horizontal plane turns on a pin", K::spring, {}, 1e10f, K::cantilever, false},
};
}  // namespace

// The run is accepted where the line stands, in one plane and in both; elsewhere it is refused
// with the stability message alone, and nothing entered is changed.
TEST_F(SpringSupportTest, ASpringHoldsThePostInTheStabilityCount)
{
    for (const Base& base : bases) {
        for (int planes : {0, 1}) {
            SCOPED_TRACE(std::string(base.name) + (planes ? ", both planes" : ", one plane"));
            Build(base, 300, 5);
            Set(CStaBjeBerRec::fieldPlanes, planes);
            const int state = Calculate();
            const std::vector<std::string> texts = Texts();
            if (base.stable) {
                EXPECT_TRUE(state & CStalBjUtsRec::designValid) << state << ::testing::PrintToString(texts);
                EXPECT_NE(dynamic_cast<CStalBjelkStavElem*>(beam.Span(0))->FindResult(uls), nullptr);
            } else {
                EXPECT_EQ(state, 0);
                EXPECT_EQ(texts, (std::vector<std::string>{KsStringTable::Load(msgUnstable),
                                                           KsStringTable::Load(CBjelkeDocument::calcFailedId)}));
                EXPECT_FLOAT_EQ(beam.Node(0)->GetFieldFloat(K::fieldSpring), base.spring);
            }
        }
    }
}

// The statics of the post on its spring against the closed forms: the tip's first-order deflection
// under H = 5 kN and, under second order with N = 300 kN beside H, the base moment; within 0.2 %
// (the elements of a second-order run are exact for a constant axial force; the rest is the
// float storage of the results).
TEST_F(SpringSupportTest, ThePostOnItsSpringBendsAsTheClosedForms)
{
    constexpr double n = 300e3, h = 5e3;  // N
    for (const Base& base : bases) {
        if (!base.stable || base.top != K::cantilever)
            continue;
        for (int planes : {0, 1}) {
            SCOPED_TRACE(std::string(base.name) + (planes ? ", both planes" : ", one plane"));
            Build(base, static_cast<float>(n / 1e3), static_cast<float>(h / 1e3));
            Set(CStaBjeBerRec::fieldPlanes, planes);
            const double ei = Stiffness(), k = base.spring, l = height;
            ASSERT_TRUE(Calculate() & CStalBjUtsRec::designValid) << ::testing::PrintToString(Texts());
            const double tip = h * l * l * l / (3 * ei) + h * l * l / k;
            EXPECT_NEAR(Deflection(height), tip, 0.002 * tip);
            EXPECT_NEAR(Moment(0, uls), h * l / 1e6, 0.002 * h * l / 1e6) << "first order: H·L";

            Set(CStaBjeBerRec::fieldSecondOrder, 1);
            ASSERT_TRUE(Calculate() & CStalBjUtsRec::designValid) << ::testing::PrintToString(Texts());
            const double kn = std::sqrt(n / ei), t = std::tan(kn * l);
            const double base2 = h * t / kn / (1 - n * t / (kn * k)) / 1e6;  // kNm
            ASSERT_GT(base2, 1.5 * h * l / 1e6) << "the axial force matters";
            EXPECT_NEAR(Moment(0, uls), base2, 0.002 * base2);
        }
    }
}

// The post's buckling load on its spring, from k·L/(EI) = βL·tan(βL) solved by bisection: just
// below it the second-order run stands, its base moment amplified as the closed form says (within
// 1 %), and just above it the run is refused with the solver's message that the system buckles.
TEST_F(SpringSupportTest, ThePostBucklesWhereItsCharacteristicEquationSays)
{
    constexpr double h = 5e3;  // N
    for (const Base& base : bases) {
        if (!base.stable || base.top != K::cantilever)
            continue;
        SCOPED_TRACE(base.name);
        Build(base, 1, static_cast<float>(h / 1e3));
        const double ei = Stiffness(), k = base.spring, l = height;
        double low = 1e-9, high = std::acos(-1.0) / 2 - 1e-12;  // βL
        while (high - low > 1e-13) {
            const double bl = 0.5 * (low + high);
            (bl * std::tan(bl) < k * l / ei ? low : high) = bl;
        }
        const double critical = low * low * ei / (l * l);  // N
        for (double share : {0.97, 1.03}) {
            SCOPED_TRACE(share);
            const double n = share * critical;
            Build(base, static_cast<float>(n / 1e3), static_cast<float>(h / 1e3));
            Set(CStaBjeBerRec::fieldSecondOrder, 1);
            const int state = Calculate();
            if (share < 1) {
                ASSERT_TRUE(state & CStalBjUtsRec::designValid) << ::testing::PrintToString(Texts());
                const double kn = std::sqrt(n / ei), t = std::tan(kn * l);
                const double base2 = h * t / kn / (1 - n * t / (kn * k)) / 1e6;  // kNm
                EXPECT_NEAR(Moment(0, uls), base2, 0.01 * base2);
                EXPECT_GT(base2, 20 * h * l / 1e6);
            } else {
                EXPECT_EQ(state, 0);
                const std::vector<std::string> texts = Texts();
                ASSERT_FALSE(texts.empty());
                EXPECT_TRUE(texts.front() == KsStringTable::Load(1862) || texts.front() == KsStringTable::Load(1863))
                    << ::testing::PrintToString(texts);
            }
        }
    }
}

// The post on its spring buckles over the length of its characteristic equation, not the clamped
// post's 2L: under 300 kN alone its N/N_b,y,Rd is EN 1993-1-1 6.3.1's with N_cr = β²EI (βL·tan βL =
// k·L/EI): 674 kN and 0.627 on 1e10 N·mm/rad, 385 kN and 0.994 on 2e9 (over 2L it read 0.544).
// Published A = 43.24 cm², curve c, f_y 355 MPa, γ_M1 1.0; tolerance 0.5 %.
TEST_F(SpringSupportTest, ThePostIsCheckedWithTheBucklingLoadOfItsSpring)
{
    constexpr double n = 300;  // kN
    struct Row {
        const Base& base;
        double issue;
    };
    for (const Row& row : {Row{bases[0], 0.627}, Row{bases[1], 0.994}}) {
        SCOPED_TRACE(row.base.name);
        Build(row.base, static_cast<float>(n), 0);
        ASSERT_TRUE(Calculate() & CStalBjUtsRec::designValid) << ::testing::PrintToString(Texts());
        const double ei = Stiffness(), k = row.base.spring, l = height;
        double low = 1e-9, high = std::acos(-1.0) / 2 - 1e-12;  // βL
        while (high - low > 1e-13) {
            const double bl = 0.5 * (low + high);
            (bl * std::tan(bl) < k * l / ei ? low : high) = bl;
        }
        const double ncr = low * low * ei / (l * l) / 1000;  // kN
        const double npl = 4324 * 355.0 / 1000;
        const double expected = n / (vertratest::hand::Chi(std::sqrt(npl / ncr), 0.49) * npl);
        EXPECT_NEAR(expected, row.issue, 0.002);
        CKsRecord* result = dynamic_cast<CStalBjelkStavElem*>(beam.Span(0))->FindResult(uls);
        ASSERT_NE(result, nullptr);
        EXPECT_NEAR(result->GetFieldFloat(CStalKapStavResultEuro::fieldNcrY), ncr, 0.005 * ncr);
        EXPECT_NEAR(result->GetFieldFloat(20), expected, 0.005 * expected);
    }
}
