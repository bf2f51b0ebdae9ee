// The design run of a two-span IPE 300 beam through the document's calculation command, against
// hand calculations to EN 1993-1-1 6.2.5, 6.2.6 and EN 1993-1-2 4.2.3.3 on the three-moment
// solution: q = 40 kN/m on 6000 + 6000 mm gives M_B = −qL²/8 = −180.0 kNm and V_B = 5qL/8 =
// 150.0 kN; IPE 300 S355: W_pl = 628.4 cm³, W_el = 557.1 cm³, A_v = 25.68 cm².

#include "BeamFixture.h"
#include "DesignMembers.h"
#include "DesignRun.h"
#include "HandLateralTorsional.h"
#include "../../snitra/tests/ElasticCriticalMoment.h"
#include "VertraFixture.h"
#include "VertraModel.h"

#include "CapacityRecords.h"
#include "KsArchive.h"
#include "CheckResults.h"
#include "EgenLastKBRec.h"
#include "ForceResultRecords.h"
#include "EnkLastKsRec.h"
#include "KombStlBjRec.h"
#include "KsProgressHook.h"
#include "KsRecordList.h"
#include "KsStringTable.h"
#include "LasterKBList.h"
#include "ProfileLibraryRoot.h"
#include "ProfileRow.h"
#include "ProfileTextFile.h"
#include "StaalMatEuroRec.h"
#include "StaalMatKsRec.h"
#include "StalBjeBerRec.h"
#include "StalBjelkStavElem.h"
#include "StalGeomKBRec.h"
#include "StalTverrsnitt.h"
#include "StlProfil.h"
#include "StlUsymmIProfil.h"
#include "WeldedIRow.h"
#include "StavAvsVariabRec.h"
#include "StavKBList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {
using vertratest::VertraTest;
using vertratest::userEdit;

constexpr int gradeS355 = 3;
constexpr int tableI = 4;
constexpr int textNone = 21265;
constexpr float axialForce = -7000;  // kN

class CancelProgress : public KsCalcProgress {
public:
    void ProcessOneEvent() override
    {
        ++events;
        if ((cancelInFire && material && material->IsFireActive()) || (cancelAt > 0 && events >= cancelAt))
            g_bCalcCancelled = true;
    }
    long events = 0;
    long cancelAt = 0;  // the event at which Cancel is pressed; 0 never
    void SetProgressText(const std::string& text) override { texts.push_back(text); }
    bool cancelInFire = false;
    CStaalMatKsRec* material = nullptr;
    std::vector<std::string> texts;
};

class DesignHost : public KsCalcHost {
public:
    int GetCancelSetting() override { return cancelSetting; }
    KsCalcProgress* CreateCalcDialog(bool) override { return &progress; }
    int cancelSetting = 1;
    CancelProgress progress;
};

class DesignRunTest : public VertraTest {
protected:
    void SetUp() override
    {
        VertraTest::SetUp();
        KsSetCalcHost(&host);
        libraryDoc = std::make_unique<CTovDocument>();
        library = new CStalProfilKjoringRec;
        libraryDoc->SetRootRecord(library);
        library->CreateSubLists();
        ASSERT_EQ(KsProfileTextFile::Read(*library, KS_SHIPPED_TABLE).refused, 0);
        KsOpenProfileLibraries::Add(library);
        beam.root = root;
    }
    void TearDown() override
    {
        doc.reset();
        KsOpenProfileLibraries::Remove(library);
        libraryDoc.reset();
        KsSetCalcHost(nullptr);
        VertraTest::TearDown();
    }

    // The fixture beam: spans 6000 + 6000 on three pinned supports, IPE 300 S355, one case q
    // uniform on both spans, one ultimate combination at factor 1.0, annex 0, "Stål" and
    // "Plastisk", no lateral-torsional length, no axial force.
    void Build(float q, int spans = 2, bool ultimate = true)
    {
        for (int i = 0; i < spans; ++i)
            beam.AppendSpan(6000);
        for (int j = 0; j <= spans; ++j)
            beam.SetSupport(j, CKnuteOpplKBElem::pinned);
        root->SetNationalAnnex(0, 0);
        material()->ChangeFieldInt(gradeS355, userEdit, nullptr, CStaalMatKsRec::fieldGrade);
        geometry = new CStalGeom_I_KBRec;
        List(KsList::geometries)->AddTail(geometry);
        ASSERT_TRUE(geometry->SetProfile(Row("IPE300")));
        auto* members = dynamic_cast<CStavKBList*>(List(KsList::spans));
        for (int i = 0; i < spans; ++i) {
            members->AssignGeometry(beam.Span(i), geometry);
            beam.Span(i)->ChangeFieldFloat(0, userEdit, nullptr, CStalStavKsElem::fieldLLT);
        }
        load = beam.AddLoadCase("Nyttelast");
        for (int i = 0; i < spans; ++i)
            beam.AddLoad(load, CEnkLastKsRec::kindUniform, i, q);
        if (ultimate)
            uls = AddUls(1.0f);
        Set(CStaBjeBerRec::fieldDisplacements, 0);
        Set(CStalBjeBerRec::fieldDesign, 1);
        Set(CStalBjeBerRec::fieldMethod, CStalBjeBerRec::methodPlastic);
    }
    // Three 6 m spans of the fixture's beam, 20 and 10 kN/m on the outer ones and q on the middle
    // one with its lateral-torsional length, designed under Annex B: the middle member's capacity
    // record of the combination, or null when the design failed.
    CStaalKapStavRec* DesignMiddleSpanUnderTableB3(float q)
    {
        Build(0.0f, 3);
        beam.AddLoad(load, CEnkLastKsRec::kindUniform, 0, 20);
        if (q != 0)
            beam.AddLoad(load, CEnkLastKsRec::kindUniform, 1, q);
        beam.AddLoad(load, CEnkLastKsRec::kindUniform, 2, 10);
        beam.Span(1)->ChangeFieldFloat(6000, userEdit, nullptr, CStalStavKsElem::fieldLLT);
        Set(KsBeamDesign::fieldFormula, KsMemberDesign::formulaAnnexB);
        if (!(Calculate() & KsBeamDesign::designValid)) {
            ADD_FAILURE() << ::testing::PrintToString(Texts());
            return nullptr;
        }
        return Member(1)->FindCapacityRecord(uls);
    }
    CKombKBRec* AddUls(float factor)
    {
        return beam.AddCombination(KsCalcType::ultimate, {{load, CEnkKombKsRec::kindPermanent, factor, factor, 1.0f}});
    }
    CKombKBRec* AddFire(float factor, float temperature)
    {
        CKombKBRec* c =
            beam.AddCombination(KsCalcType::fire, {{load, CEnkKombKsRec::kindPermanent, factor, factor, 1.0f}});
        c->ChangeFieldFloat(temperature, userEdit, nullptr, CKombStlBjRec::fieldTemperature);
        return c;
    }
    void Set(int field, int value)
    {
        settings()->ChangeFieldInt(value, userEdit, nullptr, field);
    }
    CStalBjeBerRec* settings() { return dynamic_cast<CStalBjeBerRec*>(List(KsList::calcSettings)->GetRecord(0)); }
    CStaalMatKsRec* material() { return root->GetMaterialRecord(); }
    CProLibProfil* Row(const std::string& name)
    {
        CProLibProfilTabell* table = library->FindTable(tableI);
        return table ? table->FindRowByName(name) : nullptr;
    }
    CStalBjelkStavElem* Member(int i) { return dynamic_cast<CStalBjelkStavElem*>(beam.Span(i)); }
    // The section of member i nearest x (mm).
    CStalTverrsnitt* SectionAt(int i, float x)
    {
        CStalTverrsnitt* best = nullptr;
        for (CStalTverrsnitt* s : Member(i)->GetSteelSections())
            if (!best || std::fabs(s->GetPosition() - x) < std::fabs(best->GetPosition() - x))
                best = s;
        return best;
    }
    CStalKapTverrResult* SectionResult(int i, float x, CKsRecord* combination)
    {
        CStaalKapSnittRec* forces = SectionAt(i, x)->FindCapacityRecord(combination);
        return forces ? forces->GetResult() : nullptr;
    }
    CStalKapStavResult* Summary(int i)
    {
        CStatikkStalStavKB* statics = KsMemberDesign::StaticsOf(Member(i));
        return statics ? statics->GetDesignResult() : nullptr;
    }
    int Calculate() { return doc->OnCalculate(); }
    // A welded I with unequal flanges (m: depth, top flange, bottom flange, web) of a library of
    // built-up sections, on the first span; null where the row cannot be made.
    CStalGeomKsRec* WeldedI(const std::string& name, float h, float bTop, float tTop, float bBottom, float tBottom,
                            float tw)
    {
        CStlUsymm_I_Profil* row = vertratest::WeldedIRow(library, name, h, bTop, tTop, bBottom, tBottom, tw);
        if (!row)
            return nullptr;
        auto* welded = new CStalGeom_I_KBRec;
        List(KsList::geometries)->AddTail(welded);
        if (!welded->SetProfile(row))
            return nullptr;
        dynamic_cast<CStavKBList*>(List(KsList::spans))->AssignGeometry(beam.Span(0), welded);
        return welded;
    }
    std::vector<std::string> Texts()
    {
        std::vector<std::string> out;
        for (const auto& m : messages.messages)
            out.push_back(m.text);
        return out;
    }
    bool Shown(int id)
    {
        const std::string text = KsStringTable::Load(id);
        for (const auto& m : messages.messages)
            if (m.text == text)
                return true;
        return false;
    }

    BeamModel beam;
    DesignHost host;
    CStalGeom_I_KBRec* geometry = nullptr;
    CLastKBRec* load = nullptr;
    CKombKBRec* uls = nullptr;
    std::unique_ptr<CTovDocument> libraryDoc;
    CStalProfilKjoringRec* library = nullptr;
};
}  // namespace

TEST_F(DesignRunTest, TwoSpanIpe300AtFortyKilonewtonsPerMetre)
{
    Build(40);
    const int state = Calculate();
    ASSERT_TRUE(state & KsBeamDesign::designValid) << state << " " << ::testing::PrintToString(Texts());
    CStalKapTverrResult* atB = SectionResult(0, 6000, uls);
    ASSERT_NE(atB, nullptr);
    EXPECT_EQ(atB->GetFieldInt(CStalKapTverrResult::fieldClass), 1);
    // M_pl,Rd = 628.4 cm³ · 355 = 223.1 kNm: 180/223.1.
    EXPECT_NEAR(atB->GetFieldFloat(CStalKapTverrResult::fieldUMy), 180.0 / 223.08, 0.003);
    EXPECT_NEAR(atB->GetFieldFloat(CStalKapTverrResult::fieldUtilisation), 180.0 / 223.08, 0.003);
    // V_pl,Rd = 25.68 cm² · 355/√3 = 526.3 kN: 150/526.3 < 0.5, no reduction.
    EXPECT_NEAR(atB->GetFieldFloat(CStalKapTverrResult::fieldUVz), 150.0 / 526.3, 0.003);
    for (int i : {0, 1}) {
        CStalKapStavResult* summary = Summary(i);
        ASSERT_NE(summary, nullptr);
        EXPECT_NEAR(summary->GetFieldFloat(CStalKapStavResult::fieldMaxSectionUtilisation), 0.807, 0.003) << i;
        EXPECT_EQ(summary->GetFieldInt(CStalKapStavResult::fieldCurveY), textNone);
        EXPECT_EQ(summary->GetFieldInt(CStalKapStavResult::fieldCurveZ), textNone);
        EXPECT_EQ(summary->GetFieldRecord(CStalKapStavResult::fieldCapacity), Member(i)->FindCapacityRecord(uls));
    }
    // The combination's own member result holds the same.
    EXPECT_NEAR(Member(0)->FindResult(uls)->GetFieldFloat(CStalKapStavResult::fieldMaxSectionUtilisation), 0.807,
                0.003);
}

// Second order with the initial curvature: the bow e0 of EN 1993-1-1 Table 5.1 (5.3.2(3)) by the
// member's buckling curve and the settings' method is added to the loads over the buckling length,
// whatever the loads already give. A pinned member of length L under q and the push N, the bow
// as its equivalent uniform load 8·N·e0/L² (5.3.2(7), Fig. 5.4), has the second-order moment
// (Timoshenko and Gere, Theory of Elastic Stability, 1.11) M(x) = q_t/k²·(cos(k(x − L/2))/cos(kL/2)
// − 1), q_t = q + 8·N·e0/L², k² = N/EI, E = 210000 MPa. Published constants: HE 200 B I_y = 5696
// cm⁴ (EN 10365; S355, h/b ≤ 1.2: curve b about y); cold-formed SHS 150×150×8 I = 1412 cm⁴
// (EN 10219-2; curve c, Table 6.2). Braced HE 200 B of 8 m in one span, or in three of 2667 mm on
// lateral supports at the thirds, whose loads are weighed with the bow of the whole 8 m:
// N 1000 kN + q 5.2 kN/m (its loads' moment 41.6 kNm is above N·L/200 = 40 kNm, and the bow
// counts all the same), elastic, e0 = L/250; N 600 kN + q 10 kN/m, plastic, e0 = L/200; the SHS
// post of 4 m, plastic, e0 = L/150. Read from the member's results at mid-length: within a part
// in 10^5 of the closed form (the results are floats). The bow left out, or taken as a minimum in
// place of the loads, would miss by 44 % (first case) and more.
TEST_F(DesignRunTest, SecondOrderAddsTheBowOfTheMembersCurveAndMethod)
{
    struct Case {
        const char* name;
        const char* profile;
        bool hollow;
        int spans;
        double length, n, q;   // mm, kN, kN/m
        int method;
        double e0OverL, iy;    // Table 5.1, mm⁴
    };
    const Case cases[] = {
        {"HE 200 B, N 1000 + q 5.2, elastic", "HE200B", false, 1, 8000, 1000, 5.2, CStalBjeBerRec::methodElastic,
         1 / 250.0, 5696e4},
        {"HE 200 B, N 1000 + q 5.2, elastic, lateral supports at the thirds", "HE200B", false, 3, 8000, 1000, 5.2,
         CStalBjeBerRec::methodElastic, 1 / 250.0, 5696e4},
        {"HE 200 B, N 600 + q 10, plastic, lateral supports at the thirds", "HE200B", false, 3, 8000, 600, 10,
         CStalBjeBerRec::methodPlastic, 1 / 200.0, 5696e4},
        {"cold-formed SHS 150x150x8, N 300 + q 3, plastic", "CFSHS150x150x8", true, 1, 4000, 300, 3,
         CStalBjeBerRec::methodPlastic, 1 / 150.0, 1412e4},
    };
    constexpr int tableWideFlange = 1, tableColdFormedSquare = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewDocument(KsVertra::modelDesign);
        beam.root = root;
        const double part = c.length / c.spans;
        for (int i = 0; i < c.spans; ++i)
            beam.AppendSpan(static_cast<float>(part));
        beam.SetSupport(0, CKnuteOpplKBElem::pinned);
        for (int j = 1; j < c.spans; ++j)
            beam.SetSupport(j, CKnuteOpplKBElem::lateral);
        beam.SetSupport(c.spans, CKnuteOpplKBElem::roller);
        root->SetNationalAnnex(0, 0);
        material()->ChangeFieldInt(gradeS355, userEdit, nullptr, CStaalMatKsRec::fieldGrade);
        CStalGeomKBRec* section = nullptr;
        if (c.hollow) {
            auto* hollow = new CStalGeom_HUP_KBRec;
            List(KsList::geometries)->AddTail(hollow);
            CProLibProfilTabell* table = library->FindTable(tableColdFormedSquare);
            ASSERT_NE(table, nullptr);
            ASSERT_TRUE(hollow->SetProfile(table->FindRowByName(c.profile)));
            section = hollow;
        } else {
            auto* rolled = new CStalGeom_I_KBRec;
            List(KsList::geometries)->AddTail(rolled);
            CProLibProfilTabell* table = library->FindTable(tableWideFlange);
            ASSERT_NE(table, nullptr);
            ASSERT_TRUE(rolled->SetProfile(table->FindRowByName(c.profile)));
            section = rolled;
        }
        auto* members = dynamic_cast<CStavKBList*>(List(KsList::spans));
        load = beam.AddLoadCase("Nyttelast");
        for (int i = 0; i < c.spans; ++i) {
            members->AssignGeometry(beam.Span(i), section);
            beam.AddLoad(load, CEnkLastKsRec::kindUniform, i, static_cast<float>(c.q));
        }
        beam.AddLoad(load, CEnkLastKsRec::kindAxial, c.spans - 1, static_cast<float>(-c.n), static_cast<float>(part));
        uls = AddUls(1.0f);
        Set(CStaBjeBerRec::fieldDisplacements, 0);
        Set(CStaBjeBerRec::fieldSecondOrder, 1);
        Set(CStaBjeBerRec::fieldInitialCurvature, 1);
        Set(CStalBjeBerRec::fieldDesign, 1);
        Set(CStalBjeBerRec::fieldMethod, c.method);
        const int state = Calculate();
        ASSERT_TRUE(state & CStaBjeBerRec::staticsValid) << state << " " << ::testing::PrintToString(Texts());

        const int middle = c.spans / 2;
        CStalTverrsnitt* mid = SectionAt(middle, static_cast<float>(c.length / 2 - middle * part));
        ASSERT_NE(mid, nullptr);
        float position = 0;
        auto* forces = dynamic_cast<CTKombKBSnittRec*>(mid->FindSectionForces(uls, -1, position));
        ASSERT_NE(forces, nullptr);
        const double x = middle * part + mid->GetPosition();
        const double n = c.n * 1e3, k = std::sqrt(n / (210000.0 * c.iy));
        const double qt = c.q + 8 * n * c.e0OverL / c.length;   // N/mm
        const double expected = qt / (k * k) * (std::cos(k * (x - c.length / 2)) / std::cos(k * c.length / 2) - 1) / 1e6;
        // Sagging is negative.
        EXPECT_NEAR(-forces->GetFieldFloat(CTKombKBSnittRec::fieldMyMin), expected, 1e-5 * expected) << "x " << x;
        if (!c.hollow && c.method == CStalBjeBerRec::methodPlastic) {
            // The section at mid-length by EN 1993-1-1 (6.36): M_N,y,Rd = M_pl,y,Rd·(1 − n)/(1 − 0.5a),
            // a = (A − 2·b·t_f)/A, with the published A 78.1 cm², W_pl,y 642.5 cm³, b 200, t_f 15 mm
            // (γM0 = 1.0): 0.770, the braced member holds. Within 0.5 %.
            const double area = 7810, wpl = 642.5e3, fy = 355;
            const double nRatio = n / (area * fy), a = (area - 2 * 200 * 15) / area;
            const double mNRd = wpl * fy * (1 - nRatio) / (1 - 0.5 * a) / 1e6;
            CStalKapTverrResult* result = SectionResult(middle, mid->GetPosition(), uls);
            ASSERT_NE(result, nullptr);
            EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldUtilisation), expected / mNRd,
                        0.005 * expected / mNRd);
        }
    }
}

// The bow takes the side that gives the larger utilisation, end moments included: both sides are
// choices of the patterns, and the design sees the worse one. A pinned HE 200 B S355 column of
// 8 m (EN 10365: A 78.1 cm², I_y 5696 cm⁴, W_pl,y 642.5 cm³; curve b, plastic: e0 = L/200), no
// transverse load, N and an end moment M0 at its foot, and the mirror image: the moment at its
// head. The closed form of the pinned strut under N (k² = N/EI), its end moment M0 at one end,
// M0·sin(k(L − x))/sin(kL) (Timoshenko and Gere, Theory of Elastic Stability, 1.9), and the bow's
// equivalent uniform load q = 8·N·e0/L² to either side, ±q/k²·(cos(k(x − L/2))/cos(kL/2) − 1)
// (1.11): at every section the envelope's two extremes are |a| + b and ||a| − b|. The section
// check by EN 1993-1-1 (6.36) at the worse: M_N,y,Rd = M_pl,y,Rd·(1 − n)/(1 − 0.5a) (γM0 = 1.0),
// the largest of (|a| + b)/M_N,y,Rd over the sections: 0.847 for N 1000 kN with 40 kNm, 0.440 for
// N 600 kN with 60 kNm, at either end (the moment of the same sense at the other end bends the
// column the other way; a bow that followed the transverse loads alone, here none, took one side
// at both ends, and at one of them the favourable one: 0.251 and 0.297 by the same closed form).
// Moments within a part in 10^4 (float results) and 1 kN·mm, utilisations within 0.5 %.
TEST_F(DesignRunTest, SecondOrderBowTakesTheSideOfTheLargerUtilisation)
{
    struct Case {
        const char* name;
        double n, m0;   // kN, kNm
        bool atHead;
    };
    const Case cases[] = {
        {"N 1000, -40 kNm at the foot", 1000, -40, false},
        {"N 1000, -40 kNm at the head (mirror image)", 1000, -40, true},
        {"N 600, -60 kNm at the foot", 600, -60, false},
        {"N 600, -60 kNm at the head (mirror image)", 600, -60, true},
    };
    constexpr double length = 8000, e = 210000, iy = 5696e4, area = 7810, wpl = 642.5e3, fy = 355;
    constexpr int tableWideFlange = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewDocument(KsVertra::modelDesign);
        beam.root = root;
        beam.AppendSpan(static_cast<float>(length));
        beam.SetSupport(0, CKnuteOpplKBElem::pinned);
        beam.SetSupport(1, CKnuteOpplKBElem::roller);
        root->SetNationalAnnex(0, 0);
        material()->ChangeFieldInt(gradeS355, userEdit, nullptr, CStaalMatKsRec::fieldGrade);
        auto* column = new CStalGeom_I_KBRec;
        List(KsList::geometries)->AddTail(column);
        CProLibProfilTabell* table = library->FindTable(tableWideFlange);
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(column->SetProfile(table->FindRowByName("HE200B")));
        dynamic_cast<CStavKBList*>(List(KsList::spans))->AssignGeometry(beam.Span(0), column);
        beam.Span(0)->ChangeFieldFloat(0, userEdit, nullptr, CStalStavKsElem::fieldLLT);
        load = beam.AddLoadCase("Nyttelast");
        beam.AddLoad(load, CEnkLastKsRec::kindMoment, 0, static_cast<float>(c.m0),
                     static_cast<float>(c.atHead ? length : 0.0));
        beam.AddLoad(load, CEnkLastKsRec::kindAxial, 0, static_cast<float>(-c.n), static_cast<float>(length));
        uls = AddUls(1.0f);
        Set(CStaBjeBerRec::fieldDisplacements, 0);
        Set(CStaBjeBerRec::fieldSecondOrder, 1);
        Set(CStaBjeBerRec::fieldInitialCurvature, 1);
        Set(CStalBjeBerRec::fieldDesign, 1);
        Set(CStalBjeBerRec::fieldMethod, CStalBjeBerRec::methodPlastic);
        const int state = Calculate();
        ASSERT_TRUE(state & CStaBjeBerRec::staticsValid) << state << " " << ::testing::PrintToString(Texts());

        const double n = c.n * 1e3, m0 = std::fabs(c.m0) * 1e6, k = std::sqrt(n / (e * iy));
        const double q = 8 * n * (length / 200) / (length * length);   // N/mm
        auto endMoment = [&](double x) {
            return m0 * std::sin(k * (c.atHead ? x : length - x)) / std::sin(k * length);
        };
        auto bow = [&](double x) {
            return q / (k * k) * (std::cos(k * (x - length / 2)) / std::cos(k * length / 2) - 1);
        };
        double governing = 0;
        for (CStalTverrsnitt* section : Member(0)->GetSteelSections()) {
            const double x = section->GetPosition();
            // The end that takes the moment holds the moment's one side; the other end none.
            if (x <= 0 || x >= length)
                continue;
            float position = 0;
            auto* forces = dynamic_cast<CTKombKBSnittRec*>(section->FindSectionForces(uls, -1, position));
            ASSERT_NE(forces, nullptr);
            const double lo = std::fabs(forces->GetFieldFloat(CTKombKBSnittRec::fieldMyMin)) * 1e6;
            const double hi = std::fabs(forces->GetFieldFloat(CTKombKBSnittRec::fieldMyMax)) * 1e6;
            const double worse = endMoment(x) + bow(x), better = std::fabs(endMoment(x) - bow(x));
            EXPECT_NEAR(std::max(lo, hi), worse, 1e-4 * worse + 1e3) << "x " << x;
            EXPECT_NEAR(std::min(lo, hi), better, 1e-4 * worse + 1e3) << "x " << x;
            governing = std::max(governing, worse);
        }
        const double a = (area - 2 * 200 * 15) / area;
        const double mNRd = wpl * fy * (1 - n / (area * fy)) / (1 - 0.5 * a);
        const double expected = governing / mNRd;
        CStalKapStavResult* result = Member(0)->FindResult(uls);
        ASSERT_NE(result, nullptr);
        EXPECT_NEAR(result->GetFieldFloat(CStalKapStavResult::fieldMaxSectionUtilisation), expected, 0.005 * expected);
    }
}

// A second-order analysis in both planes that holds the members' bow (the initial curvature on)
// covers flexural buckling in those planes, never torsional or torsional-flexural buckling (EN
// 1993-1-1 5.2.2(8)), which is still checked; without the bow the analysis covers no flexural
// buckling either (5.2.2(7)), and the check about z governs. A UPE 200 S355 strut of 3 m, pinned
// at one end, on a roller at the other, pushed by 200 kN. By hand (EN 1993-1-1 6.3.1.4): N_cr,TF
// is the smaller root of (1 − y0²/i0²)N² − (N_cr,y + N_cr,T)N + N_cr,y·N_cr,T = 0, i0² = i_y² +
// i_z² + y0², N_cr,T = (π²EI_w/L² + GI_t)/i0², with the UPE 200 row of the shipped table (A 29.01
// cm², I_y 1909 cm⁴, I_z 187.3 cm⁴, I_t 8.801 cm⁴, I_w 8383 cm⁶, centroid 25.6 mm and shear centre
// 32.6 mm behind the web's back: y0 = 58.2 mm); its A, I_y and I_z are EN 10365's (29.0, 1910,
// 187), its y0 lies 4 mm further out than EN 10365's x_M of 54.1 mm, so the hand value of those
// constants is larger still. χ_T and χ_z on curve c (channel, Table 6.2), u = N/(χ·A·f_y/γM1).
// Tolerance 0.5 %.
TEST_F(DesignRunTest, TorsionalFlexuralBucklingIsCheckedUnderSecondOrderInBothPlanes)
{
    constexpr double length = 3000, push = 200, e = 210000, g = 81000, fy = 355;   // mm, kN, MPa
    beam.AppendSpan(static_cast<float>(length));
    beam.SetSupport(0, CKnuteOpplKBElem::pinned);
    beam.SetSupport(1, CKnuteOpplKBElem::roller);
    root->SetNationalAnnex(0, 0);
    material()->ChangeFieldInt(gradeS355, userEdit, nullptr, CStaalMatKsRec::fieldGrade);
    auto* channel = new CStalGeom_U_KBRec;
    List(KsList::geometries)->AddTail(channel);
    constexpr int tableUPE = 12;
    CProLibProfilTabell* upe = library->FindTable(tableUPE);
    ASSERT_NE(upe, nullptr);
    ASSERT_TRUE(channel->SetProfile(upe->FindRowByName("UPE200")));
    dynamic_cast<CStavKBList*>(List(KsList::spans))->AssignGeometry(beam.Span(0), channel);
    beam.Span(0)->ChangeFieldFloat(0, userEdit, nullptr, CStalStavKsElem::fieldLLT);
    load = beam.AddLoadCase("Nyttelast");
    beam.AddLoad(load, CEnkLastKsRec::kindAxial, 0, static_cast<float>(-push), static_cast<float>(length));
    uls = AddUls(1.0f);
    Set(CStaBjeBerRec::fieldDisplacements, 0);
    Set(CStaBjeBerRec::fieldSecondOrder, 1);
    Set(CStaBjeBerRec::fieldPlanes, 1);
    Set(CStalBjeBerRec::fieldDesign, 1);
    Set(CStalBjeBerRec::fieldMethod, CStalBjeBerRec::methodPlastic);

    const double area = 2901, iy = 1909e4, iz = 187.3e4, it = 8.801e4, iw = 8383e6, y0 = 25.6 + 32.6;
    const double i0 = (iy + iz) / area + y0 * y0;
    const double k = std::pow(std::acos(-1.0) / length, 2);
    const double ncrT = (k * e * iw + g * it) / i0, ncrY = k * e * iy;
    const double a = 1 - y0 * y0 / i0, b = ncrT + ncrY;
    const double ncrTF = (b - std::sqrt(b * b - 4 * a * ncrT * ncrY)) / (2 * a) / 1000;   // kN
    const double npl = area * fy / 1000, lambdaT = std::sqrt(npl / ncrTF);
    const double phi = 0.5 * (1 + 0.49 * (lambdaT - 0.2) + lambdaT * lambdaT);
    const double chiT = 1 / (phi + std::sqrt(phi * phi - lambdaT * lambdaT));
    const double utilisation = push / (chiT * npl);
    const double lambdaZ = std::sqrt(npl / (k * e * iz / 1000));
    const double phiZ = 0.5 * (1 + 0.49 * (lambdaZ - 0.2) + lambdaZ * lambdaZ);
    const double aboutZ = push / (npl / (phiZ + std::sqrt(phiZ * phiZ - lambdaZ * lambdaZ)));
    ASSERT_GT(aboutZ, utilisation);

    for (int curvature : {1, 0}) {
        SCOPED_TRACE(curvature);
        Set(CStaBjeBerRec::fieldInitialCurvature, curvature);
        const int state = Calculate();
        ASSERT_TRUE(state & KsBeamDesign::designValid) << state << " " << ::testing::PrintToString(Texts());
        CStalKapStavResult* result = Member(0)->FindResult(uls);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->GetFieldInt(CStalKapStavResultEuro::fieldFlexuralZ), curvature ? 0 : 1)
            << "flexure left to the analysis only where it holds the bow";
        EXPECT_EQ(result->GetFieldInt(CStalKapStavResultEuro::fieldTorsional), 1);
        EXPECT_NEAR(result->GetFieldFloat(CStalKapStavResultEuro::fieldNcrT), ncrTF, ncrTF * 0.005);
        EXPECT_NEAR(result->GetFieldFloat(56), utilisation, utilisation * 0.005) << "N/N_b,T,Rd";
        // The bow's moments enter the sections' checks.
        if (curvature)
            continue;
        EXPECT_NEAR(result->GetFieldFloat(CStalKapStavResult::fieldMaxSectionUtilisation), push / npl, 0.005);
        // Without moments (6.62) is N/N_b,z,Rd, above the torsional value.
        EXPECT_NEAR(result->GetFieldFloat(21), aboutZ, aboutZ * 0.005);
        EXPECT_NEAR(result->GetFieldFloat(CStalKapStavResult::fieldMaxExpressionZ), aboutZ, aboutZ * 0.005);
    }
    CStalKapStavResult* result = Member(0)->FindResult(uls);
    const double published = [&] {
        const double y0n = 54.1, i0n = (1910e4 + 187e4) / 2900 + y0n * y0n;
        const double t = (k * e * iw + g * it) / i0n, y = k * e * 1910e4, an = 1 - y0n * y0n / i0n;
        return (t + y - std::sqrt((t + y) * (t + y) - 4 * an * t * y)) / (2 * an) / 1000;
    }();
    EXPECT_LT(result->GetFieldFloat(CStalKapStavResultEuro::fieldNcrT), published) << "not above EN 10365's";
}

TEST_F(DesignRunTest, ElasticAndNationalAnnexChecksOfTheSameBeam)
{
    Build(40);
    Set(CStalBjeBerRec::fieldMethod, CStalBjeBerRec::methodElastic);
    ASSERT_TRUE(Calculate() & KsBeamDesign::designValid);
    // W_el = 557.1 cm³: 180/197.8.
    EXPECT_NEAR(SectionResult(0, 6000, uls)->GetFieldFloat(CStalKapTverrResult::fieldUMy), 180.0 / 197.77, 0.003);
    Set(CStalBjeBerRec::fieldMethod, CStalBjeBerRec::methodPlastic);
    root->SetNationalAnnex(1, 0);
    ASSERT_TRUE(Calculate() & KsBeamDesign::designValid);
    // γM0 = 1.05 in the Norwegian annex.
    EXPECT_NEAR(SectionResult(0, 6000, uls)->GetFieldFloat(CStalKapTverrResult::fieldUMy), 0.847, 0.003);
}

// The envelope tables, fed candidates by hand through a real member of the fixture beam.
class DesignEnvelopeTest : public DesignRunTest {
protected:
    void SetUp() override
    {
        DesignRunTest::SetUp();
        Build(40);
        fire = AddFire(0.5f, 500.0f);
        ASSERT_TRUE(Calculate() & KsBeamDesign::designValid);
        member = Member(0);
        statics = KsMemberDesign::StaticsOf(member);
        ASSERT_NE(statics, nullptr);
        work = statics->GetDesignResult();
    }
    CStalKapStavResult* Candidate(CKsRecord* combination) { return member->FindResult(combination); }
    void Merge(CKsRecord* combination, std::initializer_list<std::pair<int, float>> values)
    {
        CStalKapStavResult* cand = Candidate(combination);
        for (const auto& [id, v] : values)
            cand->SetFieldFloat(v, id);
        ASSERT_TRUE(statics->MergePatternResult(member, combination));
    }
    CKombKBRec* fire = nullptr;
    CStalBjelkStavElem* member = nullptr;
    CStatikkStalStavKB* statics = nullptr;
    CStalKapStavResultEuro* work = nullptr;
};

TEST_F(DesignEnvelopeTest, PatternsOfACombinationGovernByTheirValues)
{
    ASSERT_TRUE(statics->BeginCombinationDesign(member));
    EXPECT_EQ(work->GetFieldFloat(CStalKapStavResult::fieldCriticalTemperature), ksNotApplicable);
    // Flexural buckling about y applies in the first two patterns, with equal values: the first
    // pattern's companions stay. It never applies about z: "Ikke".
    Candidate(uls)->SetFieldBool(1, CStalKapStavResultEuro::fieldFlexuralY);
    Candidate(uls)->SetFieldBool(0, CStalKapStavResultEuro::fieldFlexuralZ);
    Merge(uls, {{20, 0.6f}, {CStalKapStavResult::fieldChiY, 0.9f}, {28, 0.5f}, {29, 0.4f}, {31, 0.7f}});
    Merge(uls, {{20, 0.6f}, {CStalKapStavResult::fieldChiY, 0.8f}, {28, 0.5f}, {29, 0.3f}, {31, 0.6f}});
    EXPECT_FLOAT_EQ(work->GetFieldFloat(20), 0.6f);
    EXPECT_FLOAT_EQ(work->GetFieldFloat(CStalKapStavResult::fieldChiY), 0.9f);
    EXPECT_EQ(work->GetFieldInt(CStalKapStavResult::fieldCurveZ), textNone);
    EXPECT_FLOAT_EQ(work->GetFieldFloat(29), 0.4f);
    EXPECT_FLOAT_EQ(work->GetFieldFloat(31), 0.7f);  // plain maximum
    // Not applicable never replaces a value; a larger value does.
    Merge(uls, {{20, ksNotApplicable}, {28, 0.9f}});
    EXPECT_FLOAT_EQ(work->GetFieldFloat(20), 0.6f);
    EXPECT_FLOAT_EQ(work->GetFieldFloat(28), 0.9f);
    // One "Elastisk" pattern makes the combination elastic.
    Candidate(uls)->SetFieldString(KsStringTable::Load(22008), CStalKapStavResult::fieldMethodText);
    Merge(uls, {});
    Candidate(uls)->SetFieldString(KsStringTable::Load(22009), CStalKapStavResult::fieldMethodText);
    Merge(uls, {});
    EXPECT_EQ(work->GetFieldString(CStalKapStavResult::fieldMethodText), KsStringTable::Load(22008));
    // The governing pattern's C_m go with the combination, the fire factors not applicable.
    ASSERT_TRUE(statics->EndCombinationDesign(member, uls));
    EXPECT_EQ(Member(0)->FindCapacityRecord(uls)->GetFieldFloat(CStaalKapStavRec::fieldBetaMy), ksNotApplicable);
    EXPECT_NE(Member(0)->FindCapacityRecord(uls)->GetFieldFloat(CStaalKapStavEuroRec::fieldCmy), ksNotApplicable);
    EXPECT_FLOAT_EQ(Candidate(uls)->GetFieldFloat(28), 0.9f);
    EXPECT_EQ(Candidate(uls)->GetFieldRecord(0), Member(0)->FindCapacityRecord(uls));  // the link stays
}

TEST_F(DesignEnvelopeTest, FireCombinationKeepsItsMomentFactorsAndTheSmallestCriticalTemperature)
{
    ASSERT_TRUE(statics->BeginCombinationDesign(member));
    Merge(fire, {{28, 0.3f}, {29, 0.2f}, {30, 0.5f}, {CStalKapStavResult::fieldCriticalTemperature, 650.0f}});
    Merge(fire, {{28, 0.3f}, {29, 0.2f}, {30, 0.4f}, {CStalKapStavResult::fieldCriticalTemperature, 600.0f}});
    EXPECT_FLOAT_EQ(work->GetFieldFloat(30), 0.5f);
    EXPECT_FLOAT_EQ(work->GetFieldFloat(CStalKapStavResult::fieldCriticalTemperature), 600.0f);
    ASSERT_TRUE(statics->EndCombinationDesign(member, fire));
    CStaalKapStavRec* capacity = Member(0)->FindCapacityRecord(fire);
    EXPECT_NE(capacity->GetFieldFloat(CStaalKapStavRec::fieldBetaMy), ksNotApplicable);
    EXPECT_EQ(capacity->GetFieldFloat(CStaalKapStavEuroRec::fieldCmy), ksNotApplicable);
}

TEST_F(DesignEnvelopeTest, SummaryNamesTheEarlierCombinationOnATie)
{
    Candidate(uls)->SetFieldFloat(0.7f, 28);
    Candidate(fire)->SetFieldFloat(0.7f, 28);
    Candidate(fire)->SetFieldFloat(0.1f, 29);
    Candidate(fire)->SetFieldFloat(0.2f, 30);
    Candidate(uls)->SetFieldFloat(0.1f, 29);
    ASSERT_TRUE(statics->BuildSummary(member));
    EXPECT_EQ(work->GetFieldRecord(0), Member(0)->FindCapacityRecord(uls));
    Candidate(fire)->SetFieldFloat(0.75f, 30);
    ASSERT_TRUE(statics->BuildSummary(member));
    EXPECT_EQ(work->GetFieldRecord(0), Member(0)->FindCapacityRecord(fire));
    EXPECT_FLOAT_EQ(work->GetFieldFloat(30), 0.75f);
}

TEST_F(DesignRunTest, AnOverloadedSpanStepsToTheNextProfileAndItsWeight)
{
    Build(55);
    auto* loads = dynamic_cast<CLasterKBList*>(List(KsList::loadCases));
    ASSERT_TRUE(loads->AddSelfWeightCase());
    // Without the option the span is not OK at 247.5/223.1 = 1.109.
    ASSERT_TRUE(Calculate() & KsBeamDesign::designValid);
    EXPECT_NEAR(SectionResult(0, 6000, uls)->GetFieldFloat(CStalKapTverrResult::fieldUMy), 247.5 / 223.08, 0.004);
    // The section fails, but UtnW is the web's own result: "OK" (it followed the member before).
    EXPECT_EQ(Member(0)->FindResult(uls)->GetFieldInt(CStalKapStavResult::fieldStatus), 1);
    EXPECT_EQ(geometry->GetFieldString(CTGeomKsRec::fieldName), "IPE300");

    Set(CStalBjeBerRec::fieldIncrease, 1);
    std::vector<int> passes;
    ASSERT_TRUE(Calculate() & KsBeamDesign::designValid);
    EXPECT_EQ(geometry->GetFieldString(CTGeomKsRec::fieldName), "IPE330");
    // W_pl 804.3 cm³: 247.5/285.5; A_v 30.81 cm²: 206.3/631.5.
    CStalKapTverrResult* atB = SectionResult(0, 6000, uls);
    EXPECT_NEAR(atB->GetFieldFloat(CStalKapTverrResult::fieldUMy), 247.5 / 285.53, 0.003);
    EXPECT_NEAR(atB->GetFieldFloat(CStalKapTverrResult::fieldUVz), 206.25 / 631.5, 0.003);
    EXPECT_EQ(Member(0)->FindResult(uls)->GetFieldInt(CStalKapStavResult::fieldStatus), 1);
    // The computed self-weight follows the new profile: 6261 mm² · 7850 kg/m³ · 1e-8.
    CEgenLastKBRec* selfWeight = loads->FindSelfWeightCase();
    ASSERT_NE(selfWeight, nullptr);
    CKsRecordList* weights = selfWeight->GetLoads();
    ASSERT_EQ(weights->GetCount(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(weights->GetRecord(i)->GetFieldFloat(CEnkLastKsRec::fieldValue), 6261 * 7850 * 1e-8, 1e-3);
}

TEST_F(DesignRunTest, ALoadNoProfileHoldsStopsAtTheLastRowWithOneWarning)
{
    Build(2000);
    Set(CStalBjeBerRec::fieldIncrease, 1);
    Calculate();
    // The last row of the shipped IPE table.
    EXPECT_EQ(geometry->GetFieldString(CTGeomKsRec::fieldName), "IPE600");
    const std::string warning = KsStringTable::Load(22143);
    const std::vector<std::string> texts = Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), warning), 1) << ::testing::PrintToString(texts);
}

TEST_F(DesignRunTest, FireCombinationRunsAtItsTemperatureAndTheMaterialComesBack)
{
    Build(40, 2, false);
    CKombKBRec* fire = AddFire(0.5f, 500.0f);
    uls = AddUls(1.0f);
    ASSERT_TRUE(Calculate() & KsBeamDesign::designValid);
    // EN 1993-1-2 Table 3.1: k_y,500 = 0.78; 4.2.3.3 with γM,fi = γM0 = 1.0: 90/(0.78·223.1).
    EXPECT_NEAR(SectionResult(0, 6000, fire)->GetFieldFloat(CStalKapTverrResult::fieldUMy), 90.0 / (0.78 * 223.08),
                0.003);
    // (4.22) with μ0 = 90/223.1 = 0.403: θ_cr = 39.19 ln(1/(0.9674 μ0^3.833) − 1) + 482 = 618 °C.
    EXPECT_NEAR(Member(0)->FindResult(fire)->GetFieldFloat(CStalKapStavResult::fieldCriticalTemperature), 618, 2);
    EXPECT_NEAR(SectionResult(0, 6000, uls)->GetFieldFloat(CStalKapTverrResult::fieldUMy), 0.807, 0.003);
    EXPECT_FALSE(material()->IsFireActive());
    EXPECT_DOUBLE_EQ(material()->GetTemperature(), 20.0);
    // β_M of the fire combination comes from its moment diagram (Table 4.2): the hogging end
    // moment and the sagging span of an end span.
    const float beta = Member(0)->FindCapacityRecord(fire)->GetFieldFloat(CStaalKapStavRec::fieldBetaMy);
    EXPECT_GT(beta, 1.1f);
    EXPECT_LT(beta, 2.5f);
}

TEST_F(DesignRunTest, ACancelInAFireCombinationLeavesNoFireForTheNextRun)
{
    Build(40, 2, false);
    CKombKBRec* fire = AddFire(0.5f, 500.0f);
    uls = AddUls(1.0f);
    host.progress.material = material();
    host.progress.cancelInFire = true;
    EXPECT_EQ(Calculate(), 0);
    g_bCalcCancelled = false;
    host.progress.cancelInFire = false;
    EXPECT_FALSE(material()->IsFireActive());
    // Without the fire combination the ultimate one is checked at 20 °C: 0.807, not 0.807/0.78.
    fire->ChangeFieldInt(KsCalcType::notCalculated, userEdit, nullptr, CKombKsRec::fieldType);
    ASSERT_TRUE(Calculate() & KsBeamDesign::designValid);
    EXPECT_NEAR(SectionResult(0, 6000, uls)->GetFieldFloat(CStalKapTverrResult::fieldUMy), 0.807, 0.003);
}

// The design results follow the input alone: a second ultimate combination deleted, or retyped to
// characteristic, after a run leaves, after the next run, every field of every record as the run
// of a document that got the same input before any run. No section keeps the design forces and
// results of a combination that is not designed, nor a member more than its capacity record as
// made.
TEST_F(DesignRunTest, ARunAfterAnEditLeavesTheDesignOfTheSameInput)
{
    for (const bool deleted : {true, false}) {
        SCOPED_TRACE(deleted ? "the second ultimate combination deleted" : "retyped to characteristic");
        NewDocument(KsVertra::modelDesign);
        beam.root = root;
        Build(40);
        CKombKBRec* second = AddUls(1.35f);
        ASSERT_TRUE(Calculate() & KsBeamDesign::designValid);
        ASSERT_NE(SectionAt(0, 3000)->FindCapacityRecord(second), nullptr);
        if (deleted)
            List(KsList::combinations)->RemoveAtIndex(1);
        else
            second->ChangeFieldInt(KsCalcType::characteristic, userEdit, nullptr, CKombKsRec::fieldType);
        const int editedState = Calculate();
        EXPECT_TRUE(editedState & KsBeamDesign::designValid);
        const std::string edited = DescribeDocumentTree(root);
        g_DeletedRecords.DeleteAll();

        NewDocument(KsVertra::modelDesign);
        beam.root = root;
        Build(40);
        if (!deleted) {
            second = AddUls(1.35f);
            second->ChangeFieldInt(KsCalcType::characteristic, userEdit, nullptr, CKombKsRec::fieldType);
        }
        EXPECT_EQ(Calculate(), editedState);
        EXPECT_EQ(FirstDifferentLine(edited, DescribeDocumentTree(root)), "");
        g_DeletedRecords.DeleteAll();
    }
}

// A cancel at every event of a run through the calculation command leaves the document as it was
// before the run: saved again, it gives the same bytes, and the run after it calculates. Two
// spans with their displacements under a characteristic combination: the run's last steps bring
// the spans' displacement summaries up to date.
TEST_F(DesignRunTest, ACancelAtAnyEventLeavesTheSavedDocumentAsBeforeTheRun)
{
    Build(40, 2);
    beam.AddCombination(KsCalcType::characteristic, {{load, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
    Set(CStaBjeBerRec::fieldDisplacements, 1);
    KsTime::SetClock([] { return std::int64_t{1700000000}; });
    auto saved = [&] {
        KsOperationModeScope saving(ksModeSaving);
        KsArchive ar;
        ar.m_pDocument = doc.get();
        doc->Serialize(ar);
        return ar.GetBytes();
    };
    host.cancelSetting = 2;
    const std::string before = saved();
    long k = 1;
    for (; k < 100000; ++k) {
        host.progress.events = 0;
        host.progress.cancelAt = k;
        if (Calculate() != 0)
            break;  // the run ended before its k-th event
        ASSERT_EQ(saved(), before) << "cancelled at event " << k;
    }
    EXPECT_GT(k, 10) << k;
    EXPECT_EQ(host.progress.events, k - 1);
    EXPECT_NE(saved(), before);
    KsTime::SetClock(nullptr);
}

TEST_F(DesignRunTest, EquivalentMomentFactorOfASimpleSpanInFire)
{
    Build(40, 1, false);
    CKombKBRec* fire = AddFire(0.5f, 500.0f);
    ASSERT_TRUE(Calculate() & KsBeamDesign::designValid);
    ASSERT_EQ(Member(0)->GetSteelSections().size(), 21u);
    // Uniform load on a simple span: A = 0.633, β_M = 1.30 (EN 1993-1-2 Table 4.2).
    EXPECT_NEAR(Member(0)->FindCapacityRecord(fire)->GetFieldFloat(CStaalKapStavRec::fieldBetaMy), 1.30, 0.005);
}

TEST_F(DesignRunTest, RunRulesOfTheDesignState)
{
    Build(40);
    // (The settings dialog stores its choices without touching the results.)
    settings()->SetFieldBool(0, CStalBjeBerRec::fieldDesign);
    int state = Calculate();
    EXPECT_TRUE(state & CStaBjeBerRec::staticsValid);
    EXPECT_FALSE(state & KsBeamDesign::designValid);
    // "&Statikk" off designs nothing: the statics kept are not designed over, and no bit 8 comes
    // of it, nor 1858 while the statics are current.
    settings()->SetFieldBool(1, CStalBjeBerRec::fieldDesign);
    settings()->SetFieldBool(0, CStaBjeBerRec::fieldStatics);
    messages.messages.clear();
    state = Calculate();
    EXPECT_TRUE(state & CStaBjeBerRec::staticsValid);
    EXPECT_FALSE(state & KsBeamDesign::designValid);
    EXPECT_TRUE(messages.messages.empty()) << ::testing::PrintToString(Texts());
    // With the statics: designed. "Stål" off afterwards keeps bit 8 while design is possible.
    settings()->SetFieldBool(1, CStaBjeBerRec::fieldStatics);
    EXPECT_TRUE(Calculate() & KsBeamDesign::designValid);
    settings()->SetFieldBool(0, CStalBjeBerRec::fieldDesign);
    EXPECT_TRUE(Calculate() & KsBeamDesign::designValid);
    // Serviceability only: no bit 8, whatever came before.
    settings()->SetFieldBool(1, CStalBjeBerRec::fieldDesign);
    uls->ChangeFieldInt(KsCalcType::characteristic, userEdit, nullptr, CKombKsRec::fieldType);
    EXPECT_FALSE(Calculate() & KsBeamDesign::designValid);
}

TEST_F(DesignRunTest, TheProgressCountsTheDesignedPatternsFromOne)
{
    Build(40);
    uls->SetFieldString("ULS1", CKombKsRec::fieldName);
    ASSERT_TRUE(Calculate() & KsBeamDesign::designValid);
    bool first = false;
    for (const std::string& text : host.progress.texts)
        first = first || text.find("ULS1, 1") != std::string::npos;
    EXPECT_TRUE(first);
}

TEST_F(DesignRunTest, AFailingMomentFactorKeepsItsOwnMessageAndDropsTheDesignState)
{
    Build(40);
    ASSERT_TRUE(Calculate() & KsBeamDesign::designValid);
    // N_cr,y = π² · 210000 · 8356 cm⁴ / 6000² = 4811 kN; the Annex A factors need N_Ed below it.
    Set(CStalBjeBerRec::fieldFormula, CStalBjeBerRec::formulaAnnexA);
    // Only the first support holds the beam lengthwise: the force at the far end compresses both
    // spans.
    beam.SetSupport(1, CKnuteOpplKBElem::roller);
    beam.SetSupport(2, CKnuteOpplKBElem::roller);
    beam.AddLoad(load, CEnkLastKsRec::kindAxial, 1, axialForce, 6000);
    messages.messages.clear();
    EXPECT_FALSE(Calculate() & KsBeamDesign::designValid);
    const std::vector<std::string> texts = Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), KsStringTable::Load(22156)), 1) << ::testing::PrintToString(texts);
    for (int id : {int(CStaBjeBerRec::msgInputChanged), int(CStaBjeBerRec::msgRunFailed), KsBeamDesign::msgSummaryFailed})
        EXPECT_FALSE(Shown(id)) << id;
}

TEST_F(DesignRunTest, EachSectionTurnsItsForcesByItsOwnGeometry)
{
    Build(40, 1);
    // The second half of the span is the same profile turned 90°: its sections carry the vertical
    // bending as M about the profile's z axis.
    auto* turned = new CStalGeom_I_KBRec;
    List(KsList::geometries)->AddTail(turned);
    ASSERT_TRUE(turned->SetProfile(Row("IPE300")));
    turned->ChangeFieldInt(1, userEdit, nullptr, CProLibGeomKsRec::fieldOrientation);
    turned->ChangeFieldString("IPE300 turned", userEdit, nullptr, CTGeomKsRec::fieldName);
    CKsRecordList* segments = beam.Span(0)->GetList(KsList::segments);
    ASSERT_EQ(segments->GetCount(), 1);
    CKsRecord* first = segments->GetRecord(0);
    EXPECT_FLOAT_EQ(first->GetFieldFloat(CStavAvsVariabRec::fieldX1), 0.0f);
    EXPECT_FLOAT_EQ(first->GetFieldFloat(CStavAvsVariabRec::fieldX2), 6000.0f);
    first->SetFieldFloat(3000, CStavAvsVariabRec::fieldX2);
    CKsRecord* second = CKsRecordList::GetAt(segments->AddTail(nullptr));
    second->SetFieldRecord(turned, CStavAvsVariabRec::fieldGeometry);
    second->SetFieldRecord(turned, CStavAvsVariabRec::fieldEndGeometry);
    second->SetFieldFloat(3000, CStavAvsVariabRec::fieldX1);
    second->SetFieldFloat(6000, CStavAvsVariabRec::fieldX2);
    Set(CStalBjeBerRec::fieldMethod, CStalBjeBerRec::methodElastic);
    Calculate();
    auto forces = [&](float x) { return SectionAt(0, x)->FindCapacityRecord(uls); };
    ASSERT_NE(forces(1500), nullptr);
    ASSERT_NE(forces(4500), nullptr);
    // M(1500) = M(4500) = q·x·(L − x)/2 = 135 kNm.
    EXPECT_NEAR(std::fabs(forces(1500)->GetFieldFloat(CStaalKapSnittRec::fieldMy)), 135, 0.5);
    EXPECT_NEAR(forces(1500)->GetFieldFloat(CStaalKapSnittRec::fieldMz), 0, 1e-3);
    EXPECT_NEAR(std::fabs(forces(4500)->GetFieldFloat(CStaalKapSnittRec::fieldMz)), 135, 0.5);
    EXPECT_NEAR(forces(4500)->GetFieldFloat(CStaalKapSnittRec::fieldMy), 0, 1e-3);
    // Check sections stand either side of the change of geometry.
    EXPECT_NEAR(SectionAt(0, 2999)->GetPosition(), 3000 - 0.15, 0.01);
    EXPECT_NEAR(SectionAt(0, 3001)->GetPosition(), 3000 + 0.15, 0.01);
    EXPECT_EQ(SectionAt(0, 3001)->GetFieldRecord(CKsTverrElem::fieldGeometry), turned);
}

TEST_F(DesignRunTest, DesignResultsComeBackFromTheFile)
{
    Build(40);
    ASSERT_TRUE(Calculate() & KsBeamDesign::designValid);
    const std::string path = configDir + "/toFelt.ksn";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    auto opened = std::make_unique<CKsStalbjelkDoc>();
    ASSERT_TRUE(opened->OnOpenDocument(path));
    CKsRecordList* spans = opened->GetStaalRoot()->GetList(KsList::spans);
    auto* member = dynamic_cast<CStalBjelkStavElem*>(spans->GetRecord(0));
    ASSERT_NE(member, nullptr);
    CStatikkStalStavKB* statics = KsMemberDesign::StaticsOf(member);
    ASSERT_NE(statics, nullptr);
    CStalKapStavResult* summary = statics->GetDesignResult();
    EXPECT_NEAR(summary->GetFieldFloat(CStalKapStavResult::fieldMaxSectionUtilisation), 0.807, 0.003);
    // The summary still names the capacity record of the governing combination.
    CKsRecord* combination = opened->GetStaalRoot()->GetList(KsList::combinations)->GetRecord(0);
    EXPECT_EQ(summary->GetFieldRecord(CStalKapStavResult::fieldCapacity), member->FindCapacityRecord(combination));
    for (CStalTverrsnitt* section : member->GetSteelSections()) {
        CStatikkStalTverrKB* sectionStatics = KsMemberDesign::StaticsOf(section);
        ASSERT_NE(sectionStatics, nullptr);
        EXPECT_EQ(sectionStatics->GetDesignResult()->GetFieldRecord(CStalKapTverrResult::fieldCapacity),
                  section->FindCapacityRecord(combination));
    }
}

// Two spans of 6 m, IPE 300 S355, 21 kN/m, the lateral-torsional length 6000 mm given on both
// spans, C1 = 1.00: the check runs (UtnLT read 0,00 % before) and the member fails against the
// hand values of HandLateralTorsional.h (M_cr 90.5 kNm < M_Ed 94.5 kNm). Tolerance 1 % on M_cr
// (the row's constants with its fillets), 2 % on UtnLT.
TEST_F(DesignRunTest, AGivenLateralTorsionalLengthIsChecked)
{
    Build(21);
    for (int i = 0; i < 2; ++i)
        beam.Span(i)->ChangeFieldFloat(6000, userEdit, nullptr, CStalStavKsElem::fieldLLT);
    ASSERT_TRUE(Calculate() & KsBeamDesign::designValid) << ::testing::PrintToString(Texts());
    const handlt::Ipe300Over6m hand = handlt::Ipe300Over6mAt21();
    EXPECT_NEAR(hand.mcr, 90.5, 0.1);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        CKsRecord* result = Member(i)->FindResult(uls);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->GetFieldInt(CStalKapStavResultEuro::fieldLateralTorsional), 1);
        EXPECT_NEAR(result->GetFieldFloat(CStalKapStavResult::fieldMcr), hand.mcr, 0.01 * hand.mcr);
        EXPECT_NEAR(result->GetFieldFloat(CStalKapStavResult::fieldMaxExpressionLT), hand.utilisation,
                    0.02 * hand.utilisation);
    }
    // Where no length is given the check does not apply, and the results say so.
    for (int i = 0; i < 2; ++i)
        beam.Span(i)->ChangeFieldFloat(0, userEdit, nullptr, CStalStavKsElem::fieldLLT);
    ASSERT_TRUE(Calculate() & KsBeamDesign::designValid);
    EXPECT_EQ(Member(0)->FindResult(uls)->GetFieldFloat(CStalKapStavResult::fieldMaxExpressionLT), ksNotApplicable);
}

// Three 6 m spans on pinned supports, the outer ones loaded (20 and 10 kN/m), the middle one not:
// its diagram is straight between two hogging support moments. With its lateral-torsional length
// the check takes Table B.3's C_my = 0.6 + 0.4ψ for it, not the 0.4 of a span moment of 0.
TEST_F(DesignRunTest, AStraightDiagramOfOneSignTakesTableB3sLinearFactor)
{
    CStaalKapStavRec* capacity = DesignMiddleSpanUnderTableB3(0);
    ASSERT_NE(capacity, nullptr);
    // Three-moment equations, equal spans: 4M_B + M_C = −20·36/4, M_B + 4M_C = −10·36/4, so
    // M_B = −42 and M_C = −12 kNm, ψ = 12/42.
    const float m1 = capacity->GetFieldFloat(CStaalKapStavEuroRec::fieldMyEnd1);
    const float m2 = capacity->GetFieldFloat(CStaalKapStavEuroRec::fieldMyEnd2);
    EXPECT_NEAR(std::fabs(m1), 42.0f, 0.05f);
    EXPECT_NEAR(m2 / m1, 12.0f / 42.0f, 1e-3f);
    EXPECT_NEAR(capacity->GetFieldFloat(CStaalKapStavEuroRec::fieldMySpan), (m1 + m2) / 2, 0.05f);
    EXPECT_NEAR(capacity->GetFieldFloat(CStaalKapStavEuroRec::fieldCmy), 0.6f + 0.4f * 12.0f / 42.0f, 1e-3f);
}

// The same beam with a light load on the middle span, down or up: its diagram stays hogging and
// rises from B to C without an extreme inside, but curves. Uplift bows it away from 0: Table B.3
// reads M_s at mid-span, C_my = 0.2 + 0.8·M_s/M_B = 0.791, where the mean of the ends took it as
// straight (0.702). A downward load bows it towards 0, where the reading at mid-span would give
// less (0.644) than the straight line through the ends: that line's 0.6 + 0.4ψ stands.
struct CurvedMiddleSpan {
    float q, mb, mc, mid;
    bool atMid;
};
void PrintTo(const CurvedMiddleSpan& c, std::ostream* os) { *os << "q = " << c.q << " kN/m"; }
class CurvedDiagramTest : public DesignRunTest, public ::testing::WithParamInterface<CurvedMiddleSpan> {};

TEST_P(CurvedDiagramTest, ACurvedDiagramOfOneSignTakesTheLargerFactorOfItsReadings)
{
    const CurvedMiddleSpan c = GetParam();
    CStaalKapStavRec* capacity = DesignMiddleSpanUnderTableB3(c.q);
    ASSERT_NE(capacity, nullptr);
    const float m1 = capacity->GetFieldFloat(CStaalKapStavEuroRec::fieldMyEnd1);
    const float m2 = capacity->GetFieldFloat(CStaalKapStavEuroRec::fieldMyEnd2);
    const float span = capacity->GetFieldFloat(CStaalKapStavEuroRec::fieldMySpan);
    // The stored moments take the check's sign; their ratios do not.
    EXPECT_NEAR(std::fabs(m1), -c.mb, 0.05f);
    EXPECT_NEAR(m2 / m1, c.mc / c.mb, 1e-3f);
    const float reading = c.atMid ? c.mid : (c.mb + c.mc) / 2;
    EXPECT_NEAR(span / m1, reading / c.mb, 1e-3f);
    const float cm = c.atMid ? 0.2f + 0.8f * c.mid / c.mb : 0.6f + 0.4f * c.mc / c.mb;
    EXPECT_NEAR(capacity->GetFieldFloat(CStaalKapStavEuroRec::fieldCmy), cm, 1e-3f);
}

// Three-moment equations: 4M_B + M_C = −9(20 + q), M_B + 4M_C = −9(q + 10); at mid-span the chord
// plus q·36/8.
INSTANTIATE_TEST_SUITE_P(MiddleSpanLoads, CurvedDiagramTest,
                         ::testing::Values(CurvedMiddleSpan{1, -43.8f, -13.8f, -24.3f, false},
                                           CurvedMiddleSpan{-1, -40.2f, -10.2f, -29.7f, true}),
                         [](const auto& info) { return info.param.q > 0 ? "Down" : "Up"; });

// The same middle span under Annex A, without lateral-torsional buckling: a uniform load on it
// makes it a member with lateral loading, whatever way the diagram bows, and Table A.2 gives
// C_my,0 = 1 + (π²EI|δ|/(L²|M|) − 1)·N/N_cr,y for it, 1 at N = 0 and within N/N_cr,y of 1 under a
// small compression. (The straight-line row, 0.79 + 0.21ψ + 0.36(ψ − 0.33)·N/N_cr,y, gives 0.856
// for ψ = 13.8/43.8: about 15% off.) An axial force of 50 kN at the beam's far end, the first
// support alone holding it lengthwise, compresses every span: N/N_cr,y = 50/4811 = 0.0104
// (N_cr,y = π²·210000·8356 cm⁴/6000²).
struct AnnexAMiddleSpan {
    float q, axial;
};
void PrintTo(const AnnexAMiddleSpan& c, std::ostream* os) { *os << "q = " << c.q << " kN/m, N = " << c.axial << " kN"; }
class AnnexACurvedDiagramTest : public DesignRunTest, public ::testing::WithParamInterface<AnnexAMiddleSpan> {};

TEST_P(AnnexACurvedDiagramTest, AMiddleSpanWithLateralLoadTakesTableA2sLateralLoadFactor)
{
    const AnnexAMiddleSpan c = GetParam();
    Build(0.0f, 3);
    beam.AddLoad(load, CEnkLastKsRec::kindUniform, 0, 20);
    beam.AddLoad(load, CEnkLastKsRec::kindUniform, 1, c.q);
    beam.AddLoad(load, CEnkLastKsRec::kindUniform, 2, 10);
    if (c.axial != 0) {
        for (int j = 1; j <= 3; ++j)
            beam.SetSupport(j, CKnuteOpplKBElem::roller);
        beam.AddLoad(load, CEnkLastKsRec::kindAxial, 2, -c.axial, 6000);
    }
    Set(KsBeamDesign::fieldFormula, KsMemberDesign::formulaAnnexA);
    ASSERT_TRUE(Calculate() & KsBeamDesign::designValid) << ::testing::PrintToString(Texts());
    CStaalKapStavRec* capacity = Member(1)->FindCapacityRecord(uls);
    ASSERT_NE(capacity, nullptr);
    const double ratio = c.axial / 4811.0;
    EXPECT_NEAR(capacity->GetFieldFloat(CStaalKapStavEuroRec::fieldCmy), 1.0 - ratio / 2, ratio / 2 + 2e-3);
}

INSTANTIATE_TEST_SUITE_P(MiddleSpanLoads, AnnexACurvedDiagramTest,
                         ::testing::Values(AnnexAMiddleSpan{-1, 0}, AnnexAMiddleSpan{1, 0}, AnnexAMiddleSpan{1, 50}),
                         [](const auto& info) {
                             return std::string(info.param.q > 0 ? "Down" : "Up") + (info.param.axial != 0 ? "Compressed" : "");
                         });

// The middle span of three 6 m HE 300 B spans under Annex A with N/N_cr,y = 0.3 (N_cr,y = π²·210000·
// 25 170 cm⁴/6000² = 14 491 kN, N_cr,z = 4930 kN above the force; the axial force at the far end, the
// first support alone holding the beam lengthwise; first order, so the moments are those of the
// loads alone). The outer spans' loads
// give the middle one its end moments by the three-moment equations, 4M_B + M_C = −9(q1 + q),
// M_B + 4M_C = −9(q + q3) (kNm, kN/m); on it a uniform load q adds qL²/8 = 4.5q at mid-span.
// Table A.2 by hand takes the largest deflection and moment along it, of the simply supported
// member under M_B, M_C and q (sagging positive, per L²/(E·I)): M_B·x(1 − x)(2 − x)/6 + M_C·x(1 −
// x²)/6 + 4.5q·(x − 2x³ + x⁴)/3 and M_B(1 − x) + M_C·x + 18q·x(1 − x) over 20 001 points. Neither
// lies at mid-span: +100/−100 with qL²/8 = 12 gives 0.773 where mid-span's gave 0.737. With qL²/8 =
// 10, below a tenth of the end moments' range, the load still counts: 0.768, not the first row's
// 0.436 for ψ = −1.
struct AnnexAEndMoments {
    float mb, mc, mid;   // end moments and qL²/8, kNm (hogging negative)
};
void PrintTo(const AnnexAEndMoments& c, std::ostream* os) { *os << c.mb << "/" << c.mc << ", qL²/8 = " << c.mid; }
class AnnexAEndMomentsTest : public DesignRunTest, public ::testing::WithParamInterface<AnnexAEndMoments> {};

TEST_P(AnnexAEndMomentsTest, AMemberUnderEndMomentsAndLateralLoadTakesItsLargestDeflection)
{
    const AnnexAEndMoments c = GetParam();
    const double q = c.mid / 4.5;
    const double q1 = -(4 * c.mb + c.mc) / 9 - q, q3 = -(c.mb + 4 * c.mc) / 9 - q;
    const double ncr = std::pow(std::acos(-1.0), 2) * 210000 * 25170e4 / (6000.0 * 6000.0) / 1000;   // kN
    const double ratio = 0.3;
    Build(0.0f, 3);
    CProLibProfilTabell* heb = library->FindTable(1);
    ASSERT_NE(heb, nullptr);
    ASSERT_TRUE(geometry->SetProfile(heb->FindRowByName("HE300B")));
    beam.AddLoad(load, CEnkLastKsRec::kindUniform, 0, static_cast<float>(q1));
    beam.AddLoad(load, CEnkLastKsRec::kindUniform, 1, static_cast<float>(q));
    beam.AddLoad(load, CEnkLastKsRec::kindUniform, 2, static_cast<float>(q3));
    for (int j = 1; j <= 3; ++j)
        beam.SetSupport(j, CKnuteOpplKBElem::roller);
    beam.AddLoad(load, CEnkLastKsRec::kindAxial, 2, static_cast<float>(-ratio * ncr), 6000);
    Set(KsBeamDesign::fieldFormula, KsMemberDesign::formulaAnnexA);
    ASSERT_TRUE(Calculate() & KsBeamDesign::designValid) << ::testing::PrintToString(Texts());
    CStaalKapStavRec* capacity = Member(1)->FindCapacityRecord(uls);
    ASSERT_NE(capacity, nullptr);
    // The run's end moments are those of the equations (in the check's sign).
    const float m1 = capacity->GetFieldFloat(CStaalKapStavEuroRec::fieldMyEnd1);
    EXPECT_NEAR(std::fabs(m1), std::fabs(c.mb), 0.05);
    EXPECT_NEAR(capacity->GetFieldFloat(CStaalKapStavEuroRec::fieldMyEnd2) / m1, c.mc / c.mb, 1e-3);
    double deflection = 0, moment = 0, atMid = 0;
    for (int i = 0; i <= 20000; ++i) {
        const double x = i / 20000.0;
        const double v = c.mb * x * (1 - x) * (2 - x) / 6 + c.mc * x * (1 - x * x) / 6 +
                         c.mid * (x - 2 * x * x * x + x * x * x * x) / 3;
        deflection = std::max(deflection, std::fabs(v));
        moment = std::max(moment, std::fabs(c.mb * (1 - x) + c.mc * x + 4 * c.mid * x * (1 - x)));
        if (i == 10000)
            atMid = std::fabs(v);
    }
    const double pi = std::acos(-1.0);
    const double expected = 1 + (pi * pi * deflection / moment - 1) * ratio;
    EXPECT_GT(deflection, 1.15 * atMid);
    // Tolerance: N/N_cr,y of the table's I_y and the float moments, 1e-3.
    EXPECT_NEAR(capacity->GetFieldFloat(CStaalKapStavEuroRec::fieldCmy), expected, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(EndMoments, AnnexAEndMomentsTest,
                         ::testing::Values(AnnexAEndMoments{-100, 100, 12}, AnnexAEndMoments{-80, 0, 30},
                                           AnnexAEndMoments{-100, 100, 10}),
                         [](const auto& info) {
                             const std::string load = info.param.mid < 12 ? "SmallLoad" : "";
                             return (info.param.mc > 0 ? std::string("Opposite") : std::string("OneEnd")) + load;
                         });

namespace {
// The shipped rolled tee T 140 in S355 over a lateral-torsional length of 6 m, C1 = C3 = 1, by hand
// from its published constants (cz 38.1 mm, I_y 668.4, I_z 328.9, I_T 41.15 cm⁴, I_w 282.4 cm⁶,
// W_el,y 65.61 cm³ at the web tip) and its plates 140 × 15 and 125 × 15: z_j = (cz − tf/2) −
// ∫z(y² + z²) dA/(2 I_y) = 48.2 mm; M_cr = π²EI_z/L² [√(I_w/I_z + L²GI_T/(π²EI_z) + z_j²) ± z_j]
// 89.1 kNm with the flange compressed, 70.9 with the web tip; EN 1993-1-1 6.3.2.2 on curve d
// (α_LT 0.76, λ̄_LT,0 0.2): M_b,Rd = χ_LT W_el,y f_y/γM1 (kNm).
struct TeeBuckling {
    double mcr, mbRd;
};
// z_j (m) with the flange compressed.
double TeeT140Zj()
{
    const double b = 140, tf = 15, tw = 15, h = 140, cz = 38.1, iy = 668.4e4;   // mm
    auto rectangle = [](double width, double z0, double z1) {
        return width * (std::pow(z1, 4) - std::pow(z0, 4)) / 4 + width * width * width / 12 * (z1 * z1 - z0 * z0) / 2;
    };
    return (cz - tf / 2 - (rectangle(b, cz - tf, cz) + rectangle(tw, cz - h, cz - tf)) / (2 * iy)) / 1000;
}
// M_b,Rd of the tee for an M_cr (kNm).
TeeBuckling TeeT140Buckling(double mcr, double gammaM1)
{
    const double w = 65.61e3;   // mm³
    const double lambda = std::sqrt(w * 355 / 1e6 / mcr);
    const double phi = 0.5 * (1 + 0.76 * (lambda - 0.2) + lambda * lambda);
    const double chi = std::min(1.0, 1 / (phi + std::sqrt(phi * phi - lambda * lambda)));
    return {mcr, chi * w * 355 / 1e6 / gammaM1};
}
TeeBuckling TeeT140Over6m(bool flangeCompressed, double gammaM1)
{
    const double pi = 3.14159265358979, e = 210000, g = 81000, l = 6000;   // MPa, mm
    const double iz = 328.9e4, it = 41.15e4, iw = 282.4e6;
    const double z = (flangeCompressed ? 1 : -1) * TeeT140Zj() * 1000;
    const double mcr =
        pi * pi * e * iz / (l * l) * (std::sqrt(iw / iz + l * l * g * it / (pi * pi * e * iz) + z * z) + z) / 1e6;
    return TeeT140Buckling(mcr, gammaM1);
}
}  // namespace

// One span of 6 m on pinned supports in T 140 (above), its lateral-torsional length 6000 mm, C1 =
// C3 = 1 as the combination gives them, under 3 kN/m down (the flange compressed) and 3 kN/m up
// (the web tip compressed): M_Ed = qL²/8 = 13.5 kNm. The check used to refuse the tee and read 0
// for UtnLT. With the web tip compressed M_cr is the closed form above; with the flange compressed
// the elastic value of the parabola with the Wagner term over the parabola's elastic C1
// (CriticalMomentMonosymmetric in snitra/tests/ElasticCriticalMoment.h, the published constants),
// the share of it that C1 = 1 takes. Within 1 %.
TEST_F(DesignRunTest, ATeeSpanIsCheckedForLateralTorsionalBucklingEitherWayUp)
{
    Build(3, 1);
    CLastKBRec* uplift = beam.AddLoadCase("Vind");
    beam.AddLoad(uplift, CEnkLastKsRec::kindUniform, 0, -3);
    CKombKBRec* upward =
        beam.AddCombination(KsCalcType::ultimate, {{uplift, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
    auto* tee = new CStalGeom_T_KBRec;
    List(KsList::geometries)->AddTail(tee);
    CProLibProfilTabell* table = library->FindTable(15);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(tee->SetProfile(table->FindRowByName("T140")));
    dynamic_cast<CStavKBList*>(List(KsList::spans))->AssignGeometry(beam.Span(0), tee);
    beam.Span(0)->ChangeFieldFloat(6000, userEdit, nullptr, CStalStavKsElem::fieldLLT);
    messages.messages.clear();
    ASSERT_TRUE(Calculate() & KsBeamDesign::designValid) << ::testing::PrintToString(Texts());
    EXPECT_FALSE(Shown(22147)) << "no refusal of lateral-torsional buckling";
    EXPECT_EQ(tee->GetFieldString(CTGeomKsRec::fieldName), "T140");
    const double gammaM1 = material()->GetFieldFloat(CStaalMatEuroRec::fieldGammaM1);
    EXPECT_NEAR(TeeT140Over6m(true, 1).mcr, 89.1, 0.1);
    EXPECT_NEAR(TeeT140Over6m(false, 1).mcr, 70.9, 0.1);
    for (CKombKBRec* combination : {uls, upward}) {
        const bool down = combination == uls;
        SCOPED_TRACE(down ? "flange compressed" : "web tip compressed");
        CStaalKapStavRec* capacity = Member(0)->FindCapacityRecord(combination);
        ASSERT_NE(capacity, nullptr);
        EXPECT_EQ(capacity->GetFieldFloat(CStaalKapStavRec::fieldC1), 1.0f);
        EXPECT_EQ(capacity->GetFieldFloat(CStaalKapStavRec::fieldC3), 1.0f);
        TeeBuckling hand = TeeT140Over6m(down, gammaM1);
        if (down) {
            // The parabola's own elastic value with the Wagner term, over its elastic C1 (C1 = 1).
            const double zj = TeeT140Zj(), eiz = 210e6 * 328.9e-8, git = 81e6 * 41.15e-8, eiw = 210e6 * 282.4e-12;
            const auto parabola = [](double xi) { return 4 * xi * (1 - xi); };
            const double elastic = elasticlt::CriticalMomentMonosymmetric(eiz, git, eiw, 6, parabola, 1, zj, -zj);
            const double c1 = elasticlt::CriticalMoment(eiz, git, eiw, 6, parabola, 1) /
                              elasticlt::UniformMomentCritical(eiz, git, eiw, 6);
            hand = TeeT140Buckling(elastic / c1, gammaM1);
        }
        const double utilisation = 3.0 * 36 / 8 / hand.mbRd;
        CKsRecord* result = Member(0)->FindResult(combination);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->GetFieldInt(CStalKapStavResultEuro::fieldLateralTorsional), 1);
        EXPECT_NEAR(result->GetFieldFloat(CStalKapStavResult::fieldMcr), hand.mcr, 0.01 * hand.mcr);
        EXPECT_NEAR(result->GetFieldFloat(CStalKapStavResult::fieldMaxExpressionLT), utilisation, 0.01 * utilisation);
    }
}

// Two spans of 6 m in T 140 at 3 kN/m down, each span's lateral-torsional length 6000 mm: each span
// sags in its middle (the flange compressed) and hogs over the middle support, M_B = −qL²/8 =
// −13.5 kNm, where the web tip is compressed. The check takes the web tip's M_cr (70.9 kNm, not
// the 89.1 kNm that the sagging middle would give) and UtnLT = 13.5/M_b,Rd at the support. Within
// 1 %.
TEST_F(DesignRunTest, ATeeOverASupportTakesTheCriticalMomentOfItsCompressedWebTip)
{
    Build(3, 2);
    auto* tee = new CStalGeom_T_KBRec;
    List(KsList::geometries)->AddTail(tee);
    CProLibProfilTabell* table = library->FindTable(15);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(tee->SetProfile(table->FindRowByName("T140")));
    for (int i = 0; i < 2; ++i) {
        dynamic_cast<CStavKBList*>(List(KsList::spans))->AssignGeometry(beam.Span(i), tee);
        beam.Span(i)->ChangeFieldFloat(6000, userEdit, nullptr, CStalStavKsElem::fieldLLT);
    }
    ASSERT_TRUE(Calculate() & KsBeamDesign::designValid) << ::testing::PrintToString(Texts());
    EXPECT_EQ(tee->GetFieldString(CTGeomKsRec::fieldName), "T140");
    const TeeBuckling hand = TeeT140Over6m(false, material()->GetFieldFloat(CStaalMatEuroRec::fieldGammaM1));
    const double utilisation = 3.0 * 36 / 8 / hand.mbRd;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        CKsRecord* result = Member(i)->FindResult(uls);
        ASSERT_NE(result, nullptr);
        EXPECT_NEAR(result->GetFieldFloat(CStalKapStavResult::fieldMcr), hand.mcr, 0.01 * hand.mcr);
        EXPECT_NEAR(result->GetFieldFloat(CStalKapStavResult::fieldMaxExpressionLT), utilisation, 0.01 * utilisation);
    }
}

// The default C1 = C2 = C3 = 1 of a span in a welded I with unequal flanges (top 350 × 25, bottom
// 200 × 15, web 10, h 700), S355, one span of 6 m on pinned supports, its lateral-torsional length
// 6000 mm, under 20 kN/m down (the larger top flange compressed) and 20 kN/m up (the smaller bottom
// flange compressed). M_cr against the elastic critical moment of the span's parabola with the
// Wagner term of mono-symmetry (CriticalMomentMonosymmetric in snitra/tests/ElasticCriticalMoment.h,
// forks), the program's I_z, I_T, I_w and z_j = z_s − ∫z(y² + z²)dA/(2I_y) of the plates: never
// above it (0.1 % for the float fields); with the top flange compressed near C1 = 1's share of it,
// the elastic value over the parabola's elastic C1 (6 %: the program's z_j of a welded I,
// 0.4·h_s·(2ψ_f − 1), lies below that of the plates, on the safe side). C3 = 1 read the Wagner
// term of a uniform moment: with the top flange compressed M_cr = π²EI_z/L²·[√(I_w/I_z +
// L²GI_T/(π²EI_z) + z_j²) + z_j] lies above the elastic value of the parabola. With the smaller
// flange compressed it lies far below it and stands.
TEST_F(DesignRunTest, AnIWithUnequalFlangesTakesTheElasticCriticalMomentOfItsOwnDiagram)
{
    Build(20, 1);
    CLastKBRec* uplift = beam.AddLoadCase("Vind");
    beam.AddLoad(uplift, CEnkLastKsRec::kindUniform, 0, -20);
    CKombKBRec* upward =
        beam.AddCombination(KsCalcType::ultimate, {{uplift, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
    CStalGeomKsRec* welded = WeldedI("W700", 0.7f, 0.35f, 0.025f, 0.2f, 0.015f, 0.01f);
    ASSERT_NE(welded, nullptr);
    beam.Span(0)->ChangeFieldFloat(6000, userEdit, nullptr, CStalStavKsElem::fieldLLT);
    ASSERT_TRUE(Calculate() & KsBeamDesign::designValid) << ::testing::PrintToString(Texts());
    EXPECT_EQ(welded->GetFieldString(CTGeomKsRec::fieldName), "W700");

    const double e = 1000.0 * material()->GetFieldFloat(CStaalMatKsRec::fieldE);   // kN/m²
    const double g = 1000.0 * material()->GetFieldFloat(CStaalMatKsRec::fieldG);
    const double eiz = e * welded->GetSecondMoment(CStlProfil::axisZ, 3, nullptr);
    const double git = g * welded->GetTorsionConstant(), eiw = e * welded->GetWarpingConstant();
    const double zjTop = elasticlt::WeldedI(0.7, 0.35, 0.025, 0.2, 0.015, 0.01).zj;
    ASSERT_GT(zjTop, 0.1);
    for (CKombKBRec* combination : {uls, upward}) {
        const bool down = combination == uls;
        SCOPED_TRACE(down ? "top flange compressed" : "bottom flange compressed");
        CStaalKapStavRec* capacity = Member(0)->FindCapacityRecord(combination);
        ASSERT_NE(capacity, nullptr);
        EXPECT_EQ(capacity->GetFieldFloat(CStaalKapStavRec::fieldC1), 1.0f);
        EXPECT_EQ(capacity->GetFieldFloat(CStaalKapStavRec::fieldC3), 1.0f);
        const double zj = down ? zjTop : -zjTop;
        const auto parabola = [](double xi) { return 4 * xi * (1 - xi); };
        const double elastic = elasticlt::CriticalMomentMonosymmetric(eiz, git, eiw, 6, parabola, 1, zj, -zj);
        const double c1 = elasticlt::CriticalMoment(eiz, git, eiw, 6, parabola, 1) /
                          elasticlt::UniformMomentCritical(eiz, git, eiw, 6);
        ASSERT_GT(c1, 1.1);
        if (down) {
            EXPECT_GT(elasticlt::UniformMomentCritical(eiz, git, eiw, 6, zj), 1.05 * elastic) << "C3 = 1";
        }
        CKsRecord* result = Member(0)->FindResult(combination);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->GetFieldInt(CStalKapStavResultEuro::fieldLateralTorsional), 1);
        const double mcr = result->GetFieldFloat(CStalKapStavResult::fieldMcr);
        EXPECT_LE(mcr, 1.001 * elastic);
        if (down) {
            EXPECT_GE(mcr, 0.94 * elastic / c1) << "C1 = 1 of the parabola's elastic C1";
        }
    }
}

// A point load of 40 kN at 468.75 mm of a 6 m span (ξ = 5/64, near the support and between the
// nodes of 48 and 96 equal elements), down and up in two combinations, on the welded I 500 with unequal
// flanges (250 × 16 top, 180 × 12 bottom, web 8), z_g +150 mm and −150 mm, C1 = 5 so that the
// elastic value of the span's own diagram is M_cr. Against the cosine series of the point load's
// diagram with the Wagner term and the load height (40 terms, the kink on its panels' ends), of
// the program's I_z, I_T, I_w and z_j: never above (1e-6), within 2e-4 below (the elements over the
// load's kink read 0.33 % low under the load below the shear centre).
TEST_F(DesignRunTest, AnIWithUnequalFlangesTakesTheConvergedCriticalMomentOfAPointLoadAtAHeight)
{
    Build(0, 1);
    const float at = 468.75f;
    beam.AddLoad(load, CEnkLastKsRec::kindPoint, 0, 40, at);
    CLastKBRec* uplift = beam.AddLoadCase("Vind");
    beam.AddLoad(uplift, CEnkLastKsRec::kindPoint, 0, -40, at);
    CKombKBRec* upward =
        beam.AddCombination(KsCalcType::ultimate, {{uplift, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
    CStalGeomKsRec* welded = WeldedI("W500", 0.5f, 0.25f, 0.016f, 0.18f, 0.012f, 0.008f);
    ASSERT_NE(welded, nullptr);
    beam.Span(0)->ChangeFieldFloat(6000, userEdit, nullptr, CStalStavKsElem::fieldLLT);
    const double e = 1000.0 * material()->GetFieldFloat(CStaalMatKsRec::fieldE);   // kN/m²
    const double g = 1000.0 * material()->GetFieldFloat(CStaalMatKsRec::fieldG);
    const double eiz = e * welded->GetSecondMoment(CStlProfil::axisZ, 3, nullptr);
    const double git = g * welded->GetTorsionConstant(), eiw = e * welded->GetWarpingConstant();
    const double a = at / 6000.0;
    const auto m = [a](double xi) { return xi < a ? xi / a : (1 - xi) / (1 - a); };
    for (float zg : {150.0f, -150.0f}) {
        for (CKombKBRec* combination : {uls, upward}) {
            CStalBjelkKapStavRec* capacity = Member(0)->GetCapacityRecord(combination);
            ASSERT_NE(capacity, nullptr);
            capacity->ChangeFieldFloat(5.0f, userEdit, nullptr, CStaalKapStavRec::fieldC1);
            capacity->ChangeFieldFloat(zg, userEdit, nullptr, CStaalKapStavRec::fieldZg);
        }
        ASSERT_TRUE(Calculate() & KsBeamDesign::designValid) << ::testing::PrintToString(Texts());
        for (CKombKBRec* combination : {uls, upward}) {
            const bool down = combination == uls;
            SCOPED_TRACE(testing::Message() << (down ? "down" : "up") << " zg " << zg);
            const double zj = welded->GetMonosymmetryDistance(CStlProfil::axisY, down);
            elasticlt::Loads loads;
            loads.zg = zg / 1000.0;
            loads.points = {{a, 1 / (a * (1 - a) * 6)}};
            const double elastic = elasticlt::CriticalMomentMonosymmetric(eiz, git, eiw, 6, m, 1, zj,
                                                                          welded->GetMonosymmetryDistance(CStlProfil::axisY, !down),
                                                                          40, loads);
            CKsRecord* result = Member(0)->FindResult(combination);
            ASSERT_NE(result, nullptr);
            const double mcr = result->GetFieldFloat(CStalKapStavResult::fieldMcr);
            EXPECT_LE(mcr, elastic * (1 + 1e-6));
            EXPECT_GE(mcr, elastic * (1 - 2e-4));
        }
    }
}
