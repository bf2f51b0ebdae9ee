// The cross-section document on the path a user takes: a new document, the profile taken from
// the shipped table, the Calculate command, save and open. The expected values are hand
// calculations to EN 1993-1-1 and EN 1993-1-5 from the table's published constants (IPE 300:
// Wpl,y 628.4 cm³, Wel,y 557.1 cm³; IPE 330: Wpl,y 804.3 cm³).

#include "SnitraFixture.h"

#include "CheckResults.h"
#include "ElasticCriticalMoment.h"
#include "KsRecordList.h"
#include "KsUndo.h"
#include "ProfileLibrary.h"
#include "ProfileLibraryRoot.h"
#include "ProfileRow.h"
#include "StaalMatAnalRec.h"
#include "StalAnalCheckRecords.h"
#include "StalAnalKonsentrertLast.h"
#include "StalAnalStavElem.h"
#include "StalAnalyseKsRec.h"
#include "StalGeomAnalRec.h"
#include "StalTverrsnitt.h"
#include "StlDobbelLProfil.h"
#include "StlGenProfil.h"
#include "StlUsymmIProfil.h"
#include "StressPoints.h"
#include "StanalBerRec.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <unistd.h>

using namespace snitratest;

namespace {
constexpr unsigned userEdit = KsChange::checkBefore | KsChange::checkAfter;

float SectionUtilisationMy(CStalAnalKapSnittRec* set)
{
    CStalKapTverrResult* result = set->GetResult();
    return result ? result->GetFieldFloat(CStalKapTverrResult::fieldUMy) : -1;
}

class CheckRunTest : public SnitraTest {
protected:
    // IPE 300 of the grade, L 6000, the material's γM1 as given.
    void Prepare(int grade, float gammaM1 = 1.05f)
    {
        ASSERT_TRUE(Use("IPE300"));
        SetGrade(grade);
        root->GetMaterialRecord()->ChangeFieldFloat(gammaM1, userEdit, nullptr, CStaalMatEuroRec::fieldGammaM1);
        SetLength(6000);
    }
    CStalAnalKonsentrertLast* Loads() { return root->GetConcentratedLoads(); }
    CStalKonsentrertKraft* AddForce(float ff)
    {
        auto* force = dynamic_cast<CStalKonsentrertKraft*>(
            CKsRecordList::GetAt(Loads()->GetForces()->AddTail(nullptr)));
        force->ChangeFieldFloat(ff, userEdit, nullptr, CStalKonsentrertKraft::fieldForce);
        return force;
    }
    void SetSetting(int field, int value) { root->GetCalcSettings()->ChangeFieldInt(value, userEdit, nullptr, field); }
    int Count(int id)
    {
        int n = 0;
        for (const auto& m : messages.messages)
            n += m.text == Text(id);
        return n;
    }
    std::string TempPath(const char* name)
    {
        char pattern[] = "/tmp/ks-snitradoc-XXXXXX";
        EXPECT_NE(mkdtemp(pattern), nullptr);
        dirs.push_back(pattern);
        return std::string(pattern) + "/" + name;
    }
    void TearDown() override
    {
        for (const std::string& dir : dirs)
            std::filesystem::remove_all(dir);
        SnitraTest::TearDown();
    }
    std::vector<std::string> dirs;
};
}  // namespace

// A new document: one record in each of its lists, a geometry without profile (code 12) that the
// member's section refers to, the partial factors of the Norwegian annex (NA: 1.05, 1.05, 1.25).
// Calculate then says that no profile is chosen. Taking IPE 300 is one undo step; with S355,
// L 6000 and one set of 60 kNm whose Cmi are computed, Calculate gives state 1 and fills lists 782, 783.
TEST_F(CheckRunTest, NewDocumentToItsFirstResults)
{
    for (int id : {1011, 1012, 114, 112, 111}) {
        SCOPED_TRACE(id);
        ASSERT_NE(root->GetListRef(id), nullptr);
        EXPECT_EQ((*root->GetListRef(id))->GetCount(), 1);
    }
    ASSERT_NE(root->GetGeometry(), nullptr);
    EXPECT_EQ(root->GetGeometry()->GetFieldInt(CTGeomKsRec::fieldKind), 12);
    EXPECT_EQ(typeid(*root->GetGeometry()), typeid(CStalGeomAnalRec));
    ASSERT_NE(root->GetSection(), nullptr);
    EXPECT_EQ(root->GetSection()->GetFieldRecord(CKsTverrElem::fieldGeometry), root->GetGeometry());
    ASSERT_NE(root->GetConcentratedLoads(), nullptr);
    CStaalMatKsRec* material = root->GetMaterialRecord();
    EXPECT_FLOAT_EQ(material->GetFieldFloat(CStaalMatKsRec::fieldGammaM0), 1.05f);
    EXPECT_FLOAT_EQ(material->GetFieldFloat(CStaalMatEuroRec::fieldGammaM1), 1.05f);
    EXPECT_FLOAT_EQ(material->GetFieldFloat(CStaalMatEuroRec::fieldGammaM2), 1.25f);
    EXPECT_EQ(root->GetCalcSettings()->GetFieldInt(CStanalBerRec::fieldMethod), 1) << "plastic";

    EXPECT_EQ(doc->OnCalculate(), 0);
    ASSERT_EQ(messages.messages.size(), 1u) << "every reason in one box";
    EXPECT_EQ(messages.messages.front().text.substr(0, Text(1689).size() + 1), Text(1689) + "\n");

    ASSERT_TRUE(Use("IPE300"));
    EXPECT_EQ(root->GetGeometry()->GetFieldInt(CTGeomKsRec::fieldKind), 13);
    EXPECT_EQ(root->GetGeometry()->GetFieldString(CTGeomKsRec::fieldName), "IPE300");
    ASSERT_TRUE(doc->CanUndo());
    doc->OnEditUndo();
    EXPECT_EQ(root->GetGeometry()->GetFieldInt(CTGeomKsRec::fieldKind), 12) << "one step takes it all back";
    EXPECT_EQ(root->GetGeometry()->GetSteelProfile(), nullptr);
    doc->OnEditRedo();
    EXPECT_EQ(root->GetGeometry()->GetFieldInt(CTGeomKsRec::fieldKind), 13);
    ASSERT_NE(root->GetGeometry()->GetSteelProfile(), nullptr);

    SetGrade(3);
    SetLength(6000);
    EXPECT_FLOAT_EQ(member->GetFieldFloat(CStalStavKsElem::fieldLLT), 6000);
    AddSet(60);
    messages.messages.clear();
    EXPECT_EQ(doc->OnCalculate(), 1) << (messages.messages.empty() ? "" : messages.messages[0].text);
    EXPECT_EQ(doc->GetCalcState(), 1);
    ASSERT_EQ(root->GetSectionResultList()->GetCount(), 1);
    ASSERT_EQ(root->GetMemberResultList()->GetCount(), 1);
    auto* memberResult = static_cast<CStalKapStavResult*>(root->GetMemberResultList()->GetRecord(0));
    EXPECT_EQ(memberResult->GetFieldInt(CStalKapStavResult::fieldStatus), 1) << "IPE 300 S355 holds 60 kNm over 6 m (M_b,Rd 84.6 kNm by hand)";
}

// IPE 300 S235 under My,Ed 100 kNm with the Norwegian γM0 1.05: plastically
// u = 100/(628.4·235/1.05·10⁻³) = 71.1 %, elastically 100/(557.1·235/1.05·10⁻³) = 80.2 %.
TEST_F(CheckRunTest, SectionUtilisationPlasticAndElastic)
{
    Prepare(1);
    CStalAnalKapSnittRec* set = AddSet(100);
    ASSERT_EQ(doc->OnCalculate(), 1);
    EXPECT_NEAR(SectionUtilisationMy(set), 0.711, 0.0005);
    SetSetting(CStanalBerRec::fieldMethod, CStanalBerRec::methodElastic);
    EXPECT_EQ(doc->GetCalcState(), 1) << "a setting keeps the results";
    ASSERT_EQ(doc->OnCalculate(), 1);
    EXPECT_NEAR(SectionUtilisationMy(set), 0.802, 0.0005);
}

// Up-sizing: 150 kNm needs Wpl,y ≥ 150·1.05/235 = 670.2 cm³: IPE 300 (628.4) fails, IPE 330
// (804.3) holds. 2000 kNm holds in no IPE: its warning, once.
TEST_F(CheckRunTest, UpSizingTakesTheFirstRowThatHolds)
{
    Prepare(1);
    SetSetting(CStanalBerRec::fieldIncreaseSection, 1);
    for (int field : {CStalStavKsElem::fieldLateralTorsional})
        member->ChangeFieldInt(0, userEdit, nullptr, field);
    CStalAnalKapSnittRec* set = AddSet(150);
    ASSERT_EQ(doc->OnCalculate(), 1);
    EXPECT_EQ(root->GetGeometry()->GetFieldString(CTGeomKsRec::fieldName), "IPE330");
    EXPECT_NEAR(SectionUtilisationMy(set), 150 / (804.3 * 235 / 1.05 / 1000), 0.001);
    EXPECT_EQ(Count(22143), 0);

    set->ChangeFieldFloat(2000, userEdit, nullptr, CStaalKapSnittRec::fieldMy);
    messages.messages.clear();
    doc->OnCalculate();
    EXPECT_EQ(Count(22143), 1) << "no profile holds, said once";
}

// In fire every set is checked at the fire temperature (the sets have no combination): the
// member result carries a critical temperature. The material is at 20 °C and out of fire after
// the run, and after a run cancelled at its first store, which leaves the state 0.
TEST_F(CheckRunTest, FireChecksEverySetAndCancelLeavesNothing)
{
    Prepare(1);
    CStaalMatAnalRec* material = root->GetAnalMaterial();
    material->ChangeFieldInt(1, userEdit, nullptr, CStaalMatAnalRec::fieldFireDesign);
    material->ChangeFieldFloat(500, userEdit, nullptr, CStaalMatAnalRec::fieldFireTemperature);
    AddSet(20);
    AddSet(30);
    ASSERT_EQ(doc->OnCalculate(), 1);
    for (int i = 0; i < 2; ++i) {
        auto* result = static_cast<CStalKapStavResult*>(root->GetMemberResultList()->GetRecord(i));
        EXPECT_NE(result->GetFieldInt(CStalKapStavResult::fieldStatus), 0) << "set " << i << " checked";
        EXPECT_LT(result->GetFieldFloat(CStalKapStavResult::fieldCriticalTemperature), 1200) << "set " << i;
    }
    EXPECT_FALSE(material->IsFireActive());
    EXPECT_EQ(material->GetTemperature(), 20.0);

    host.cancelSetting = 2;
    host.progress.cancelAtFirstEvent = true;
    EXPECT_EQ(doc->OnCalculate(), 0);
    EXPECT_EQ(doc->GetCalcState(), 0);
    EXPECT_FALSE(material->IsFireActive());
    EXPECT_EQ(material->GetTemperature(), 20.0);
}

// The patch-loading check through the run: IPE 300 S235, γM1 1.0, 300 kN at s_s 100 gives
// F_Rd 387.76 kN (hand calculation in PatchLoadingTests); saved and opened again, every field of
// the force is as it was. The run's state does not depend on the patch check.
TEST_F(CheckRunTest, ConcentratedForceThroughTheRunAndTheFile)
{
    Prepare(1, 1.0f);
    AddSet(50);
    SetSetting(CStanalBerRec::fieldConcentratedLoads, 1);
    Loads()->ChangeFieldFloat(100, userEdit, nullptr, CStalKonsentrertLast::fieldWidth);
    CStalKonsentrertKraft* force = AddForce(300);
    ASSERT_EQ(doc->OnCalculate(), 1);
    EXPECT_NEAR(force->GetFieldFloat(CStalKonsentrertKraft::fieldFRd), 387.76, 0.01);
    EXPECT_NEAR(force->GetFieldFloat(CStalKonsentrertKraft::fieldUtilisation), 0.774, 0.0005);

    const std::string path = TempPath("snitt.sta");
    ASSERT_TRUE(doc->OnSaveDocument(path));
    CKsStalanaDoc copy;
    ASSERT_TRUE(copy.OnOpenDocument(path)) << (messages.messages.empty() ? "" : messages.messages[0].text);
    EXPECT_EQ(copy.GetCalcState(), 1);
    CStalAnalKonsentrertLast* read = copy.GetAnalRoot()->GetConcentratedLoads();
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetForces()->GetCount(), 1);
    CKsRecord* readForce = read->GetForces()->GetRecord(0);
    for (int id = CStalKonsentrertKraft::fieldForce; id <= CStalKonsentrertKraft::fieldUtilisation; ++id)
        EXPECT_EQ(readForce->GetFieldFloat(id), force->GetFieldFloat(id)) << "field " << id;
    EXPECT_EQ(read->GetFieldFloat(CStalKonsentrertLast::fieldWidth), 100);
    ASSERT_EQ(copy.GetAnalRoot()->GetSectionForceList()->GetCount(), 1);
    auto* readSet = static_cast<CStalAnalKapSnittRec*>(copy.GetAnalRoot()->GetSectionForceList()->GetRecord(0));
    EXPECT_NE(readSet->GetMomentFactors(), nullptr);
    EXPECT_EQ(readSet->CheckSet(), 0);
    EXPECT_EQ(copy.GetAnalRoot()->GetNationalAnnex(), 1);
}

// Forces that cannot be computed show "not applicable", never an older value: a panel of width 0
// fails (and the force after it is not computed), warning 22155 once; with a hollow section
// nothing is computed.
TEST_F(CheckRunTest, PatchFailuresLeaveNotApplicable)
{
    Prepare(1, 1.0f);
    AddSet(50);
    SetSetting(CStanalBerRec::fieldConcentratedLoads, 1);
    Loads()->ChangeFieldFloat(100, userEdit, nullptr, CStalKonsentrertLast::fieldWidth);
    CStalKonsentrertKraft* first = AddForce(300);
    CStalKonsentrertKraft* second = AddForce(200);
    ASSERT_EQ(doc->OnCalculate(), 1);
    ASSERT_LT(second->GetFieldFloat(CStalKonsentrertKraft::fieldFRd), ksNotApplicable);

    Loads()->ChangeFieldInt(1, userEdit, nullptr, CStalKonsentrertLast::fieldBetweenStiffeners);
    messages.messages.clear();
    EXPECT_EQ(doc->OnCalculate(), 1) << "the run's answer is the member check's";
    for (CStalKonsentrertKraft* force : {first, second})
        for (int id = CStalKonsentrertKraft::fieldKF; id <= CStalKonsentrertKraft::fieldUtilisation; ++id)
            EXPECT_EQ(force->GetFieldFloat(id), ksNotApplicable) << id;
    EXPECT_EQ(Count(22155), 1);

    Loads()->ChangeFieldInt(0, userEdit, nullptr, CStalKonsentrertLast::fieldBetweenStiffeners);
    ASSERT_EQ(doc->OnCalculate(), 1);
    ASSERT_TRUE(Use("SHS100x100x5", 6));
    EXPECT_FALSE(root->GetCalcSettings()->CanComputeConcentratedLoads());
    doc->OnCalculate();
    EXPECT_EQ(first->GetFieldFloat(CStalKonsentrertKraft::fieldFRd), ksNotApplicable);
}

// A job of concentrated forces alone is valid; it runs when the patch check is asked for (in fire
// at 20 °C, said once), and without it nothing is checked: 1690 and state 0.
TEST_F(CheckRunTest, ConcentratedForcesAlone)
{
    Prepare(1, 1.0f);
    Loads()->ChangeFieldFloat(100, userEdit, nullptr, CStalKonsentrertLast::fieldWidth);
    CStalKonsentrertKraft* force = AddForce(300);
    EXPECT_EQ(doc->OnCalculate(), 0);
    EXPECT_EQ(Count(1690), 1);
    EXPECT_EQ(doc->GetCalcState(), 0);

    SetSetting(CStanalBerRec::fieldConcentratedLoads, 1);
    root->GetAnalMaterial()->ChangeFieldInt(1, userEdit, nullptr, CStaalMatAnalRec::fieldFireDesign);
    root->GetAnalMaterial()->ChangeFieldFloat(600, userEdit, nullptr, CStaalMatAnalRec::fieldFireTemperature);
    messages.messages.clear();
    EXPECT_EQ(doc->OnCalculate(), 1);
    EXPECT_NEAR(force->GetFieldFloat(CStalKonsentrertKraft::fieldFRd), 387.76, 0.01) << "20 °C values";
    EXPECT_EQ(Count(CKsStalanaDoc::msgPatchAtRoomTemperature), 1);
}

// C1 of end moments through the member check: IPE 300 S355 on fork supports under My,Ed 100 kNm
// at one end and 100ψ at the other, the end-moment diagram chosen for C1. M_cr against the
// elastic critical moment of the Rayleigh-Ritz solution in ElasticCriticalMoment.h with the
// published constants (I_z 603.8 cm⁴, I_t 20.12 cm⁴, I_w 125.9·10³ cm⁶) and the material's E and
// G: never above it (0.2 % for the table's rounding of the constants) and at most 10 % below;
// χ_LT (curve b, λ̄_LT,0 0.4, β 0.75, W_pl,y 628.4 cm³) never above the elastic M_cr's. The
// solution gives the elastic C1 2.52 (6 m) and 2.43 (12 m) at ψ = −0.5, where C1 = 2.70 before
// lay 7-11 % above it.
TEST_F(CheckRunTest, EndMomentCriticalMomentStaysAtOrBelowTheElasticOne)
{
    Prepare(3);
    CStalAnalKapSnittRec* set = AddSet(100, false);
    auto* factors = dynamic_cast<CStalAnalKapStavRec*>(set->GetMomentFactors());
    ASSERT_NE(factors, nullptr);
    factors->ChangeFieldInt(1, userEdit, nullptr, CStalAnalKapStavRec::fieldCType);
    CStaalMatKsRec* material = root->GetMaterialRecord();
    const double e = 1000.0 * material->GetFieldFloat(CStaalMatKsRec::fieldE);   // kN/m²
    const double g = 1000.0 * material->GetFieldFloat(CStaalMatKsRec::fieldG);
    const double eiz = e * 603.8e-8, git = g * 20.12e-8, eiw = e * 125.9e-9;
    struct Row {
        double length, psi, elasticC1;   // elasticC1 where the values name it, else 0
    };
    const Row rows[] = {{6, -0.5, 2.52}, {12, -0.5, 2.43}, {6, 0, 0}, {12, 0, 0}, {6, -1, 0}, {3, 0.5, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.length << " m, psi " << row.psi);
        SetLength(static_cast<float>(row.length * 1000));
        factors->ChangeFieldFloat(100.0f, userEdit, nullptr, CStaalKapStavEuroRec::fieldMyEnd1);
        factors->ChangeFieldFloat(static_cast<float>(100 * row.psi), userEdit, nullptr,
                                  CStaalKapStavEuroRec::fieldMyEnd2);
        factors->ChangeFieldFloat(static_cast<float>(50 * (1 + row.psi)), userEdit, nullptr,
                                  CStaalKapStavEuroRec::fieldMySpan);
        ASSERT_TRUE(set->ComputeCmi());
        ASSERT_EQ(doc->OnCalculate(), 1) << (messages.messages.empty() ? "" : messages.messages.back().text);
        CKsRecord* result = root->GetMemberResultList()->GetRecord(0);
        ASSERT_NE(result, nullptr);

        const double elastic = elasticlt::CriticalEndMoment(eiz, git, eiw, row.length, row.psi);
        if (row.elasticC1 > 0) {
            EXPECT_NEAR(elastic / elasticlt::UniformMomentCritical(eiz, git, eiw, row.length), row.elasticC1, 0.005);
        }
        const double mcr = result->GetFieldFloat(CStalKapStavResult::fieldMcr);
        EXPECT_LE(mcr, 1.002 * elastic);
        EXPECT_GE(mcr, 0.90 * elastic);
        const double lambda = std::sqrt(628.4e-6 * 355e3 / elastic);
        const double phi = 0.5 * (1 + 0.34 * (lambda - 0.4) + 0.75 * lambda * lambda);
        const double chi = std::min({1 / (phi + std::sqrt(phi * phi - 0.75 * lambda * lambda)), 1.0,
                                     1 / (lambda * lambda)});
        EXPECT_LE(result->GetFieldFloat(CStalKapStavResult::fieldChiLT), chi + 0.001);
    }
}

// C1 below k = 1 through the member check: S355, My,Ed 100 kNm, L_LT = kL typed, the diagram of end
// moments (ψ 1 to −1) or of two point loads at the quarter points chosen for C1. M_cr against the
// elastic critical moment of the Rayleigh-Ritz solution in ElasticCriticalMoment.h for the member
// of length L whose ends are restrained against lateral rotation and warping as k says (both fixed
// at k = 0.5, springs that give L_LT = kL under uniform moment at k = 0.7), with the published
// constants of IPE 300 (I_z 603.8 cm⁴, I_t 20.12 cm⁴, I_w 125.9·10³ cm⁶; 6 m) and of HE 100 B, whose
// I_w is small beside its I_t (I_z 167.3 cm⁴, I_t 9.25 cm⁴, I_w 3.375·10³ cm⁶; 12 m): never above it
// (0.5 % for the rounding of the constants), and χ_LT (curve b, λ̄_LT,0 0.4, β 0.75) never above the
// elastic M_cr's; at most 25 % below it (C1 keeps under the lowest elastic value over all sections,
// that of no warping stiffness). C1(k = 1)·1.14 and 3.15 − 0.12(ψ + 1) and the move towards them
// gave M_cr 6-26 % above it on IPE 300 and up to 36 % on HE 100 B, two point loads' 1.01 4-8 %.
TEST_F(CheckRunTest, FixedEndCriticalMomentStaysAtOrBelowTheElasticOne)
{
    struct Section {
        const char* name;
        int kind;   // the table's
        double length, iz, it, iw, wpl;   // m, m⁴, m⁴, m⁶, m³
    };
    const Section sections[] = {{"IPE300", 4, 6, 603.8e-8, 20.12e-8, 125.9e-9, 628.4e-6},
                                {"HE100B", 1, 12, 167.3e-8, 9.25e-8, 3.375e-9, 104.2e-6}};
    Prepare(3);
    CStalAnalKapSnittRec* set = AddSet(100, false);
    auto* factors = dynamic_cast<CStalAnalKapStavRec*>(set->GetMomentFactors());
    ASSERT_NE(factors, nullptr);
    CStaalMatKsRec* material = root->GetMaterialRecord();
    const double e = 1000.0 * material->GetFieldFloat(CStaalMatKsRec::fieldE);   // kN/m²
    const double g = 1000.0 * material->GetFieldFloat(CStaalMatKsRec::fieldG);
    for (const Section& section : sections) {
        ASSERT_TRUE(Use(section.name, section.kind));
        SetLength(static_cast<float>(section.length * 1000));
        const double eiz = e * section.iz, git = g * section.it, eiw = e * section.iw;
        for (double k : {0.5, 0.7}) {
            member->ChangeFieldFloat(static_cast<float>(k * section.length * 1000), userEdit, nullptr,
                                     CStalStavKsElem::fieldLLT);
            for (int type : {1, 6})
                for (double psi : {1.0, 0.5, 0.0, -0.5, -1.0}) {
                    if (type == 6 && psi != 1.0)
                        continue;
                    SCOPED_TRACE(testing::Message() << section.name << " k " << k << " type " << type << " psi " << psi);
                    factors->ChangeFieldInt(type, userEdit, nullptr, CStalAnalKapStavRec::fieldCType);
                    factors->ChangeFieldFloat(100.0f, userEdit, nullptr, CStaalKapStavEuroRec::fieldMyEnd1);
                    factors->ChangeFieldFloat(static_cast<float>(100 * psi), userEdit, nullptr,
                                              CStaalKapStavEuroRec::fieldMyEnd2);
                    factors->ChangeFieldFloat(static_cast<float>(50 * (1 + psi)), userEdit, nullptr,
                                              CStaalKapStavEuroRec::fieldMySpan);
                    ASSERT_TRUE(set->ComputeCmi());
                    ASSERT_EQ(doc->OnCalculate(), 1) << (messages.messages.empty() ? "" : messages.messages.back().text);
                    CKsRecord* result = root->GetMemberResultList()->GetRecord(0);
                    ASSERT_NE(result, nullptr);
                    const double elastic = elasticlt::CriticalMoment(eiz, git, eiw, section.length,
                                                                     elasticlt::MomentDiagram(type, psi), k);
                    const double mcr = result->GetFieldFloat(CStalKapStavResult::fieldMcr);
                    EXPECT_LE(mcr, 1.005 * elastic);
                    EXPECT_GE(mcr, 0.75 * elastic);
                    const double lambda = std::sqrt(section.wpl * 355e3 / elastic);
                    const double phi = 0.5 * (1 + 0.34 * (lambda - 0.4) + 0.75 * lambda * lambda);
                    const double chi = std::min({1 / (phi + std::sqrt(phi * phi - 0.75 * lambda * lambda)), 1.0,
                                                 1 / (lambda * lambda)});
                    EXPECT_LE(result->GetFieldFloat(CStalKapStavResult::fieldChiLT), chi + 0.001);
                }
        }
    }
}

// A welded I with unequal flanges through the run: h 835, top flange 300 × 25, bottom flange
// 200 × 10, web 6, S355 (f_y 355 up to 40 mm), γM1 1.0, s_s 150. A support reaction on the
// bottom flange takes that flange and the web between the flanges, hw = 800; by hand to
// EN 1993-1-5 section 6 (the steps in PatchLoadingTests): F_Rd 262.94 kN in the span and 119.66 kN
// at the end (c 0), where the top flange's values with hw = h − 2·tf gave 320.31 and 136.94 kN
// (21.8 % and 14.4 % too high). A load on the top flange keeps the top flange: 317.88 kN.
// Tolerance 0.02 kN (the plates are kept in metres as floats).
TEST_F(CheckRunTest, SupportReactionOnTheThinBottomFlangeOfAWeldedI)
{
    // The welded row as the library editor makes it: a row of the mono-symmetric I table.
    ASSERT_TRUE(Library()->ReadTextLine("//STD/NOR/STL/I/USYM;   0;\t'W835';\t\t'';\t'';\t'';\t 0"));
    CProLibProfilTabell* table = Library()->FindTable(17);
    auto* row = dynamic_cast<CStlUsymm_I_Profil*>(table ? table->FindRowByName("W835") : nullptr);
    ASSERT_NE(row, nullptr);
    using P = CStlUsymm_I_Profil;
    const std::pair<int, float> plates[] = {{P::fieldH, 0.835f}, {P::fieldBo, 0.300f}, {P::fieldTfo, 0.025f},
                                            {P::fieldBu, 0.200f}, {P::fieldTfu, 0.010f}, {P::fieldTw, 0.006f}};
    for (auto [id, value] : plates)
        row->SetFieldFloat(value, id);
    row->ComputeDerivedValues();
    ASSERT_TRUE(Use("W835", 17));
    member = root->GetMember();
    SetGrade(3);
    ASSERT_EQ(root->GetMaterialRecord()->GetFieldFloat(CStaalMatKsRec::fieldFy), 355);
    root->GetMaterialRecord()->ChangeFieldFloat(1.0f, userEdit, nullptr, CStaalMatEuroRec::fieldGammaM1);
    SetLength(6000);
    SetSetting(CStanalBerRec::fieldConcentratedLoads, 1);
    Loads()->ChangeFieldFloat(150, userEdit, nullptr, CStalKonsentrertLast::fieldWidth);
    CStalKonsentrertKraft* force = AddForce(100);

    // Field 6 as stored: 1 the bottom flange; anything else, as older files and pastes may hold
    // there, the top flange.
    struct Row {
        const char* name;
        float stored;
        bool atEnd;
        double fRd;
    };
    const Row rows[] = {{"support reaction in the span", 1, false, 262.94},
                        {"support reaction at the end", 1, true, 119.66},
                        {"load on the top flange", 0, false, 317.88},
                        {"an older file's 2 is the top flange", 2, false, 317.88},
                        {"an older file's 0.5 is the top flange", 0.5f, false, 317.88}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Loads()->ChangeFieldFloat(r.stored, userEdit, nullptr, CStalKonsentrertLast::fieldFurther);
        Loads()->ChangeFieldInt(r.atEnd ? 1 : 0, userEdit, nullptr, CStalKonsentrertLast::fieldAtEnd);
        ASSERT_EQ(doc->OnCalculate(), 1);
        EXPECT_NEAR(force->GetFieldFloat(CStalKonsentrertKraft::fieldFRd), r.fRd, 0.02);
        EXPECT_NEAR(force->GetFieldFloat(CStalKonsentrertKraft::fieldUtilisation), 100 / r.fRd, 1e-4)
            << "no section forces: F_Ed / F_Rd alone";
    }
}

// A force on the flange that the moment compresses, EN 1993-1-5 7.2: IPE 300 S235, plastic check,
// γM0 1.05, γM1 1.0. η1 = M_Ed / M_pl,Rd with M_pl,Rd = 628.4 cm³ · 235 / 1.05 = 140.64 kNm:
// 126.6 kNm gives 0.9002; η2 = 349 / 387.76 = 0.9000 (F_Rd by hand in PatchLoadingTests). Each
// passes alone, but η2 + 0.8 η1 = 1.6202 > 1.4: the force's utilisation is 1.6202/1.4 = 1.1573.
// On the flange in tension the force keeps η2 (7.2(2)). Tolerance 0.001.
TEST_F(CheckRunTest, ForceOnTheCompressedFlangeIsCheckedWithTheBending)
{
    Prepare(1, 1.0f);
    SetLength(1000);
    SetSetting(CStanalBerRec::fieldIncreaseSection, 0);
    SetSetting(CStanalBerRec::fieldConcentratedLoads, 1);
    CStalAnalKapSnittRec* set = AddSet(126.6f);
    Loads()->ChangeFieldFloat(100, userEdit, nullptr, CStalKonsentrertLast::fieldWidth);
    CStalKonsentrertKraft* force = AddForce(349);
    const double eta1 = 126.6 / (628.4e-6 * 235e3 / 1.05), eta2 = 349 / 387.76;
    ASSERT_NEAR(eta1, 0.9002, 0.0001);

    // Which flange the moment compresses, read from the section's stresses.
    ASSERT_EQ(doc->OnCalculate(), 1);
    ASSERT_NE(set->GetResult(), nullptr);
    EXPECT_NEAR(set->GetResult()->GetFieldFloat(CStalKapTverrResultEuro::fieldUInteraction), eta1, 0.001);
    CKsRecordList* points = set->GetResult()->GetStressPoints();
    const bool topCompressed = GetStressPointValue(points, 1, CHjorneSpenning::fieldSigmaMy) < 0;
    const float compressed = topCompressed ? 0 : 1, tension = 1 - compressed;

    Loads()->ChangeFieldFloat(compressed, userEdit, nullptr, CStalKonsentrertLast::fieldFurther);
    ASSERT_EQ(doc->OnCalculate(), 1);
    EXPECT_NEAR(force->GetFieldFloat(CStalKonsentrertKraft::fieldFRd), 387.76, 0.01);
    EXPECT_NEAR(force->GetFieldFloat(CStalKonsentrertKraft::fieldUtilisation), (eta2 + 0.8 * eta1) / 1.4, 0.001);
    EXPECT_NEAR(force->GetFieldFloat(CStalKonsentrertKraft::fieldUtilisation), 1.1573, 0.001);

    Loads()->ChangeFieldFloat(tension, userEdit, nullptr, CStalKonsentrertLast::fieldFurther);
    ASSERT_EQ(doc->OnCalculate(), 1);
    EXPECT_NEAR(force->GetFieldFloat(CStalKonsentrertKraft::fieldUtilisation), eta2, 0.001);

    // From both flanges one of them is compressed.
    Loads()->ChangeFieldInt(1, userEdit, nullptr, CStalKonsentrertLast::fieldBothFlanges);
    ASSERT_EQ(doc->OnCalculate(), 1);
    const double eta2Both = 349 / 296.16;   // kF 3.5, by hand in PatchLoadingTests
    EXPECT_NEAR(force->GetFieldFloat(CStalKonsentrertKraft::fieldUtilisation), (eta2Both + 0.8 * eta1) / 1.4, 0.001);
}

// The shipped rolled tee T 140 (its published cz 38.1 mm, I_y 668.4, I_z 328.9, I_T 41.15 cm⁴,
// I_w 282.4 cm⁶, W_el,y 65.61 cm³ at the web tip) in S355 over 6 m between fork supports, one set
// of a uniform +16.5 kNm (flange compressed) and one of −16.5 kNm (web tip compressed), C1 = C3 = 1.
// By hand: z_j = (cz − tf/2) − ∫z(y² + z²) dA/(2 I_y) over the plates 140 × 15 and 125 × 15 about
// the published centroid, 48.2 mm; M_cr = π²EI_z/L² [√(I_w/I_z + L²GI_T/(π²EI_z) + z_j²) ± z_j]
// 89.1 and 70.9 kNm; EN 1993-1-1 6.3.2.2, curve d (α_LT 0.76, λ̄_LT,0 0.2), γM1 1.05: M_Ed/M_b,Rd
// 0.964 and 1.021. Within 1 %.
TEST_F(CheckRunTest, TeeIsCheckedForLateralTorsionalBucklingWithEitherSideCompressed)
{
    ASSERT_TRUE(Use("T140", 15));
    SetGrade(3);
    SetLength(6000);
    EXPECT_EQ(member->GetFieldInt(CStalStavKsElem::fieldLateralTorsional), 1);
    const float moment = 16.5f;
    CStalAnalKapSnittRec* sets[] = {AddSet(moment), AddSet(-moment)};
    for (CStalAnalKapSnittRec* set : sets) {
        ASSERT_NE(set, nullptr);
        ASSERT_FLOAT_EQ(set->GetMomentFactors()->GetFieldFloat(CStaalKapStavRec::fieldC1), 1.0f);
        ASSERT_FLOAT_EQ(set->GetMomentFactors()->GetFieldFloat(CStaalKapStavRec::fieldC3), 1.0f);
    }
    messages.messages.clear();
    ASSERT_EQ(doc->OnCalculate(), 1) << (messages.messages.empty() ? "" : messages.messages.back().text);
    EXPECT_EQ(Count(22147), 0) << "no refusal of lateral-torsional buckling";

    const double pi = 3.14159265358979, e = 210000, g = 81000, l = 6000;   // MPa, mm
    const double b = 140, tf = 15, tw = 15, h = 140, cz = 38.1, iy = 668.4e4, iz = 328.9e4, it = 41.15e4,
                 iw = 282.4e6, w = 65.61e3;
    auto rectangle = [](double width, double z0, double z1) {
        return width * (std::pow(z1, 4) - std::pow(z0, 4)) / 4 + width * width * width / 12 * (z1 * z1 - z0 * z0) / 2;
    };
    const double zj = cz - tf / 2 - (rectangle(b, cz - tf, cz) + rectangle(tw, cz - h, cz - tf)) / (2 * iy);
    ASSERT_EQ(root->GetMemberResultList()->GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "flange compressed" : "web tip compressed");
        const double z = i == 0 ? zj : -zj;
        const double mcr =
            pi * pi * e * iz / (l * l) * (std::sqrt(iw / iz + l * l * g * it / (pi * pi * e * iz) + z * z) + z) / 1e6;
        const double lambda = std::sqrt(w * 355 / 1e6 / mcr);
        const double phi = 0.5 * (1 + 0.76 * (lambda - 0.2) + lambda * lambda);
        const double chi = std::min(1.0, 1 / (phi + std::sqrt(phi * phi - lambda * lambda)));
        const double utilisation = moment / (chi * w * 355 / 1e6 / 1.05);
        CKsRecord* result = root->GetMemberResultList()->GetRecord(i);
        EXPECT_EQ(result->GetFieldInt(CStalKapStavResultEuro::fieldLateralTorsional), 1);
        EXPECT_NEAR(result->GetFieldFloat(CStalKapStavResult::fieldMcr), mcr, mcr * 0.01);
        EXPECT_NEAR(result->GetFieldFloat(CStalKapStavResultEuro::fieldMaxExpressionLT), utilisation, utilisation * 0.01);
    }
}

namespace {
// A set of section forces as the user types them: N, M_y, V_z (kN, kNm); M_y's moment factors
// computed.
CStalAnalKapSnittRec* AddForces(CStalAnalyseKsRec* root, float n, float my, float vz = 0)
{
    CKsRecordList* sets = root->GetSectionForceList();
    auto* set = dynamic_cast<CStalAnalKapSnittRec*>(CKsRecordList::GetAt(sets->AddTail(nullptr)));
    if (!set)
        return nullptr;
    set->ChangeFieldFloat(n, userEdit, nullptr, CStaalKapSnittRec::fieldN);
    set->ChangeFieldFloat(my, userEdit, nullptr, CStaalKapSnittRec::fieldMy);
    set->ChangeFieldFloat(vz, userEdit, nullptr, CStaalKapSnittRec::fieldVz);
    if (CStaalKapStavEuroRec* factors = set->GetMomentFactors())
        for (int id : {CStaalKapStavEuroRec::fieldMyEnd1, CStaalKapStavEuroRec::fieldMySpan,
                       CStaalKapStavEuroRec::fieldMyEnd2})
            factors->ChangeFieldFloat(my, userEdit, nullptr, id);
    EXPECT_TRUE(set->ComputeCmi());
    return set;
}
}  // namespace

// 2 × L 100 × 100 × 10 S355 back to back (γM0 1.05), class 4 by the angle rule, each leg an
// outstand of c/t = 10 (EN 1993-1-5 4.4, Table 4.2): in compression k_σ = 0.43, λ̄_p =
// 10/(28.4ε√k_σ) = 0.660; bent with the leg tips compressed ψ = −ze/(h − ze), k_σ = 0.57 − 0.21ψ +
// 0.07ψ²; with the heels compressed ψ ≤ −1, k_σ = 23.8 (held at ψ = −1). Every λ̄_p ≤ 0.748, so ρ =
// 1 and the effective section is the gross one (EN 10056-1, published for one angle: A 19.15 cm²,
// I_y 176.7 cm⁴, c_z 28.2 mm): W_eff = I_y/(h − c_z) = 49.22 cm³ for the pair, M_y,Rd = W_eff
// f_y/γM0 for either sign; N −200 kN alone reads N/(A f_y/γM0), its centroid unmoved. The plates
// without the root fillet and the rounded toes gave more than the gross section (I 360.0 cm⁴, W
// 50.48 cm³: 2.5 % low under 5 kNm); before that, the tension parts of the legs were left out
// (M_y,Rd 0.34 kNm). Tolerance 0.5 %.
TEST_F(CheckRunTest, DoubleAngleInClassFourKeepsTheTensionPartsOfItsLegs)
{
    // The pair as the library editor makes it from the angle, its constants computed.
    Library()->SetFieldInt(KsProfileKey::originBuiltUp, CProLibProfilKjoringRec::fieldOrigin);
    ASSERT_TRUE(Library()->ReadTextLine("//STD/NOR/STL/L/DOBB;   0;\t'2 * L100x100x10';\t\t'';\t'';\t'';\t 0"));
    CProLibProfilTabell* table = Library()->FindTable(18);
    auto* pair = dynamic_cast<CStlDobbel_L_Profil*>(table ? table->FindRowByName("2 * L100x100x10") : nullptr);
    ASSERT_NE(pair, nullptr);
    ASSERT_TRUE(pair->CreateFromAngle(dynamic_cast<CStlProfil*>(Row(13, "L100x100x10"))));
    ASSERT_NEAR(pair->GetFieldFloat(CStlProfil_L::fieldA) * 1e4, 38.3, 0.05);
    ASSERT_TRUE(Use("2 * L100x100x10", 18));
    SetGrade(3);
    SetLength(2000);
    CStalAnalKapSnittRec* sets[] = {AddForces(root, -200, 0), AddForces(root, 0, -5), AddForces(root, 0, 5)};
    messages.messages.clear();
    ASSERT_EQ(doc->OnCalculate(), 1) << (messages.messages.empty() ? "" : messages.messages.back().text);

    const double h = 100, fy = 355, gamma = 1.05, epsilon = std::sqrt(235 / fy);
    const double area = 2 * 1915, iy = 2 * 176.7e4, cz = 28.2;   // mm², mm⁴, mm
    const double mRd = iy / (h - cz) * fy / gamma / 1e6;        // kNm
    const double psiTip = -cz / (h - cz);
    for (double k : {0.43, 0.57 - 0.21 * psiTip + 0.07 * psiTip * psiTip, 23.8})
        ASSERT_LE(10 / (28.4 * epsilon * std::sqrt(k)), 0.748) << "ρ = 1 for k_σ " << k;
    const double uN = 200 / (area * fy / gamma / 1000);
    for (CStalAnalKapSnittRec* set : sets) {
        CStalKapTverrResult* result = set->GetResult();
        ASSERT_NE(result, nullptr);
        SCOPED_TRACE(set->GetFieldFloat(CStaalKapSnittRec::fieldMy));
        EXPECT_EQ(result->GetFieldInt(CStalKapTverrResult::fieldClass), 4);
        EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResultEuro::fieldMyRd), mRd, 0.005 * mRd);
        EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldArea) * 1e6, area, 0.005 * area);
        EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldShiftZ) * 1e3, 0, 0.01);
    }
    EXPECT_NEAR(sets[0]->GetResult()->GetFieldFloat(CStalKapTverrResult::fieldUtilisation), uN, 0.005 * uN);
    for (int i : {1, 2})
        EXPECT_NEAR(sets[i]->GetResult()->GetFieldFloat(CStalKapTverrResult::fieldUtilisation), 5 / mRd, 0.005 * 5 / mRd);
}

// The general section's largest plate thickness is the row's integer, in mm, typed in its form:
// 50 mm takes S355's f_y for 40 < t ≤ 80 mm, 335 MPa (EN 10025-2), where a row without it keeps
// 355 MPa as before. By hand, W_y 1000 cm³ under M_y 200 kNm (γM0 1.05): 200/(1000·335/1.05·10⁻³)
// = 0.6269 and 200/(1000·355/1.05·10⁻³) = 0.5915. The run says which f_y and class it took. The
// thickness comes back from the file. Tolerance 0.0005.
TEST_F(CheckRunTest, GeneralSectionTakesTheStrengthOfItsTypedThickness)
{
    // Fields 3 to 15: curve c, surface, A, A_v, mass, I_y, I_z, W_y, W_z, W_pl,y, W_pl,z, I_T, I_w.
    ASSERT_TRUE(Library()->ReadTextLine("//STD/NOR/STL/GEN/GEN;   0;\t'GEN 1';\t\t'';\t'';\t'';\t 0;\t3;\t1.5;\t1.0e-2;"
                                        "\t4.0e-3;\t78.5;\t3.0e-4;\t2.0e-5;\t1.0e-3;\t2.0e-4;\t1.1e-3;\t3.0e-4;\t1.0e-6;\t1.0e-6"));
    CProLibProfilTabell* table = Library()->FindTable(20);
    auto* row = dynamic_cast<CStlProfil_GEN*>(table ? table->FindRowByName("GEN 1") : nullptr);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(Use("GEN 1", 20));
    SetGrade(3);
    SetLength(2000);
    member->ChangeFieldInt(0, userEdit, nullptr, CStalStavKsElem::fieldLateralTorsional);
    CStalAnalKapSnittRec* set = AddForces(root, 0, 200);
    messages.messages.clear();
    ASSERT_EQ(doc->OnCalculate(), 1);
    EXPECT_NEAR(SectionUtilisationMy(set), 200 / (1000e-6 * 355e3 / 1.05), 0.0005) << "no thickness: t ≤ 40";
    auto shown = [&](const std::string& needle) {
        return std::count_if(messages.messages.begin(), messages.messages.end(),
                             [&](const auto& m) { return m.text.find(needle) != std::string::npos; });
    };
    EXPECT_EQ(shown("klasse 3 med f_y = 355 MPa for t ≤ 40 mm"), 1);

    // The design document's copy of the row, as the user types into its form's "tmax".
    auto* used = dynamic_cast<CStlProfil_GEN*>(root->GetGeometry()->GetSteelProfile());
    ASSERT_NE(used, nullptr);
    used->ChangeFieldInt(50, userEdit, nullptr, CProLibProfil::fieldInteger);
    messages.messages.clear();
    ASSERT_EQ(doc->OnCalculate(), 1);
    EXPECT_NEAR(SectionUtilisationMy(set), 200 / (1000e-6 * 335e3 / 1.05), 0.0005) << "t = 50 mm";
    EXPECT_EQ(shown("klasse 3 med f_y = 335 MPa for t = 50 mm"), 1);

    const std::string path = TempPath("general.sta");
    ASSERT_TRUE(doc->OnSaveDocument(path));
    CKsStalanaDoc copy;
    ASSERT_TRUE(copy.OnOpenDocument(path)) << (messages.messages.empty() ? "" : messages.messages[0].text);
    auto* back = dynamic_cast<CStlProfil_GEN*>(copy.GetAnalRoot()->GetGeometry()->GetSteelProfile());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetFieldInt(CProLibProfil::fieldInteger), 50);
    EXPECT_FLOAT_EQ(back->GetMaxThickness(), 0.05f);
}

// Lateral-torsional buckling of sections with unequal flanges through the run, either flange
// compressed: welded I 500 (top flange 250 × 16, bottom 180 × 12, web 8) over 10 m and I 700 (top
// 350 × 25, bottom 200 × 15, web 10) over 6, 8 and 10 m, and the shipped tee T 140 (plates 140 × 15
// and 125 × 15) over 2 and 6 m, S355, a set of +M (top flange compressed) and one of −M,
// every diagram type (end moments at ψ 1, 0 and −1), k 1, 0.7 and 0.5 (L_LT = kL typed). M_cr
// against the elastic critical moment of the member with the Wagner term of mono-symmetry
// (CriticalMomentMonosymmetric in ElasticCriticalMoment.h, the set's moment where the diagram is
// largest, both readings of type 5, whose ends and middle are alike), with the program's I_z, I_T,
// I_w and z_j = z_s − ∫z(y² + z²)dA/(2I_y) of the plates: never above it (0.1 % for the float
// fields; χ_LT follows M_cr). The table's C3 of a point load gave
// 428.8 kNm against 298.6 on I 500, and up to 5 times the elastic value on I 700 at k 0.7; C3 = 0
// at ψ = −1 read a tee whose stem is compressed over half its length as if it were not.
TEST_F(CheckRunTest, MonosymmetricCriticalMomentStaysAtOrBelowTheElasticOneWithEitherFlangeCompressed)
{
    struct Welded {
        const char* name;
        double h, bo, tfo, bu, tfu, tw;
    };
    const Welded welded[] = {{"W500", 0.5, 0.25, 0.016, 0.18, 0.012, 0.008},
                             {"W700", 0.7, 0.35, 0.025, 0.2, 0.015, 0.01}};
    for (const Welded& w : welded) {
        ASSERT_TRUE(Library()->ReadTextLine(std::string("//STD/NOR/STL/I/USYM;   0;\t'") + w.name +
                                            "';\t\t'';\t'';\t'';\t 0"));
        CProLibProfilTabell* table = Library()->FindTable(17);
        auto* row = dynamic_cast<CStlUsymm_I_Profil*>(table ? table->FindRowByName(w.name) : nullptr);
        ASSERT_NE(row, nullptr);
        using P = CStlUsymm_I_Profil;
        const std::pair<int, double> plates[] = {{P::fieldH, w.h},   {P::fieldBo, w.bo},   {P::fieldTfo, w.tfo},
                                                 {P::fieldBu, w.bu}, {P::fieldTfu, w.tfu}, {P::fieldTw, w.tw}};
        for (auto [id, value] : plates)
            row->SetFieldFloat(static_cast<float>(value), id);
        // Of the three plates, as a library of built-up sections computes them.
        const int origin = Library()->GetOrigin();
        Library()->SetFieldInt(KsProfileKey::originBuiltUp, CProLibProfilKjoringRec::fieldOrigin);
        row->ComputeSectionConstants();
        Library()->SetFieldInt(origin, CProLibProfilKjoringRec::fieldOrigin);
        row->ComputeDerivedValues();
    }
    struct Case {
        const char* name;
        int kind;
        double zj;   // m, top flange compressed
        std::vector<double> lengths;
        bool tee;
    };
    // The tee's z_j as in TeeIsCheckedForLateralTorsionalBucklingWithEitherSideCompressed: its plates
    // about the published centroid (cz 38.1 mm, I_y 668.4 cm⁴), 48.2 mm.
    auto rectangle = [](double width, double z0, double z1) {
        return width * (std::pow(z1, 4) - std::pow(z0, 4)) / 4 + width * width * width / 12 * (z1 * z1 - z0 * z0) / 2;
    };
    const double zjTee = (0.0381 - 0.0075 - (rectangle(0.14, 0.0231, 0.0381) + rectangle(0.015, 0.0381 - 0.14, 0.0231)) /
                                                (2 * 668.4e-8));
    const Case cases[] = {
        {"W500", 17, elasticlt::WeldedI(0.5, 0.25, 0.016, 0.18, 0.012, 0.008).zj, {10}, false},
        {"W700", 17, elasticlt::WeldedI(0.7, 0.35, 0.025, 0.2, 0.015, 0.01).zj, {6, 8, 10}, false},
        {"T140", 15, zjTee, {4, 6}, true},
    };
    struct Diagram {
        int type;
        double psi;
    };
    const Diagram diagrams[] = {{1, 1}, {1, 0}, {1, -1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}};
    CStaalMatKsRec* material = root->GetMaterialRecord();
    SetSetting(CStanalBerRec::fieldIncreaseSection, 0);
    for (const Case& c : cases) {
        ASSERT_TRUE(Use(c.name, c.kind));
        member = root->GetMember();
        SetGrade(3);
        const float moment = c.tee ? 2.0f : 20.0f;   // M_cr does not follow it
        root->GetSectionForceList()->RemoveAll();
        CStalAnalKapSnittRec* sets[] = {AddSet(moment, false), AddSet(-moment, false)};
        const double e = 1000.0 * material->GetFieldFloat(CStaalMatKsRec::fieldE);   // kN/m²
        const double g = 1000.0 * material->GetFieldFloat(CStaalMatKsRec::fieldG);
        CStalGeomKsRec* geometry = root->GetGeometry();
        ASSERT_NE(geometry, nullptr);
        const double eiz = e * geometry->GetSecondMoment(CStlProfil::axisZ, 3, nullptr);
        const double git = g * geometry->GetTorsionConstant(), eiw = e * geometry->GetWarpingConstant();
        for (double length : c.lengths) {
            SetLength(static_cast<float>(length * 1000));
            for (double k : {1.0, 0.7, 0.5})
                for (const Diagram& d : diagrams) {
                    member->ChangeFieldFloat(static_cast<float>(k * length * 1000), userEdit, nullptr,
                                             CStalStavKsElem::fieldLLT);
                    for (int i = 0; i < 2; ++i) {
                        const double sign = i == 0 ? 1 : -1;
                        auto* factors = dynamic_cast<CStalAnalKapStavRec*>(sets[i]->GetMomentFactors());
                        ASSERT_NE(factors, nullptr);
                        factors->ChangeFieldFloat(static_cast<float>(moment * sign), userEdit, nullptr,
                                                  CStaalKapStavEuroRec::fieldMyEnd1);
                        factors->ChangeFieldFloat(static_cast<float>(moment * sign * d.psi), userEdit, nullptr,
                                                  CStaalKapStavEuroRec::fieldMyEnd2);
                        factors->ChangeFieldFloat(static_cast<float>(moment / 2 * sign * (1 + d.psi)), userEdit,
                                                  nullptr, CStaalKapStavEuroRec::fieldMySpan);
                        factors->ChangeFieldInt(d.type, userEdit, nullptr, CStalAnalKapStavRec::fieldCType);
                        ASSERT_TRUE(sets[i]->ComputeCmi());
                    }
                    const int calculated = doc->OnCalculate();
                    ASSERT_EQ(calculated, 1) << (messages.messages.empty() ? "" : messages.messages.back().text)
                                                     << " " << c.name << " " << length << " m, k " << k << " type "
                                                     << d.type << " psi " << d.psi;
                    ASSERT_EQ(root->GetMemberResultList()->GetCount(), 2);
                    for (int i = 0; i < 2; ++i) {
                        const double sign = i == 0 ? 1 : -1;
                        SCOPED_TRACE(testing::Message() << c.name << " " << length << " m, My " << moment * sign << " k " << k
                                                        << " type " << d.type << " psi " << d.psi);
                        CKsRecord* result = root->GetMemberResultList()->GetRecord(i);
                        ASSERT_NE(result, nullptr);
                        if (result->GetFieldInt(CStalKapStavResultEuro::fieldLateralTorsional) == 0)
                            continue;   // λ̄_LT at or below λ̄_LT,0
                        // The set's moment where the diagram is largest: the ends of types 3 and 5.
                        const auto shape = elasticlt::MomentDiagram(d.type, d.psi);
                        const double turn = d.type == 3 || d.type == 5 ? -1 : 1;
                        const double zj = sign * c.zj;
                        auto elasticOf = [&](double orientation) {
                            return elasticlt::CriticalMomentMonosymmetric(
                                eiz, git, eiw, length, [&](double xi) { return orientation * shape(xi); }, k, zj, -zj);
                        };
                        double elastic = elasticOf(turn);
                        if (d.type == 5)
                            elastic = std::min(elastic, elasticOf(-turn));
                        const double mcr = result->GetFieldFloat(CStalKapStavResult::fieldMcr);
                        EXPECT_LE(mcr, (c.tee ? 1.01 : 1.001) * elastic);
                    }
                }
        }
    }
}

// β_M of the fire check for the interaction shapes of a point load (EN 1993-1-2 Table 4.2: 1.4 for
// a concentrated load, 1.3 for a uniform one, nothing above 1.4 for a lateral load), as "Beregne
// Cmi" computes it for a set of 40 kNm at mid-span and none at the ends: the triangle at mid-span
// (shape 5) and those with their apex towards an end (6, 8 to 10) all 1.4; they read 1.45 to 1.67
// before, and with them k_y, k_z below EN's. The uniform load (shape 3) keeps 1.3.
TEST_F(CheckRunTest, FireMomentFactorOfAPointLoadIsTheConcentratedLoads)
{
    Prepare(3);
    CStaalMatAnalRec* material = root->GetAnalMaterial();
    material->ChangeFieldInt(1, userEdit, nullptr, CStaalMatAnalRec::fieldFireDesign);
    material->ChangeFieldFloat(500, userEdit, nullptr, CStaalMatAnalRec::fieldFireTemperature);
    CStalAnalKapSnittRec* set = AddSet(40, false);
    auto* factors = dynamic_cast<CStalAnalKapStavRec*>(set->GetMomentFactors());
    ASSERT_NE(factors, nullptr);
    for (int id : {CStaalKapStavEuroRec::fieldMyEnd1, CStaalKapStavEuroRec::fieldMyEnd2})
        factors->ChangeFieldFloat(0, userEdit, nullptr, id);
    struct Row {
        int shape;
        double betaM;
    };
    for (const Row& row : {Row{3, 1.3}, Row{5, 1.4}, Row{6, 1.4}, Row{8, 1.4}, Row{9, 1.4}, Row{10, 1.4}}) {
        SCOPED_TRACE(row.shape);
        factors->ChangeFieldInt(row.shape, userEdit, nullptr, CStalAnalKapStavRec::fieldInteractionType);
        ASSERT_TRUE(set->ComputeCmi());
        EXPECT_NEAR(factors->GetFieldFloat(CStaalKapStavRec::fieldBetaMy), row.betaM, 1e-3);
    }
    EXPECT_EQ(doc->OnCalculate(), 1);
}

// A stocky strong axis beside a slender weak one, through the run: IPE 300 S355 (γM1 1.05), the LT
// check off, L_cr,y 1 500 (λ̄_y = 1500/(124.6·93.9ε) = 0.158) and L_cr,z 2 000 (λ̄_z 0.78), N −200 kN
// with M_y 150 kNm uniform (class 1). EN 1993-1-1 6.3.3(4) (6.61) with χ_y = 1 and C_my = 1:
// 200·1.05/(53.81·35.5) + 150·1.05/(628.4·0.355) = 0.1099 + 0.7060 = 0.8160 from the published
// A and W_pl,y; the run read the plastic section check's 0.706 alone. Tolerance 0.5 %.
TEST_F(CheckRunTest, AStockyAxisKeepsItsInteractionBesideASlenderOne)
{
    Prepare(3);
    member->ChangeFieldInt(0, userEdit, nullptr, CStalStavKsElem::fieldLateralTorsional);
    member->ChangeFieldFloat(1500, userEdit, nullptr, CStalStavKsElem::fieldLcrY);
    member->ChangeFieldFloat(2000, userEdit, nullptr, CStalStavKsElem::fieldLcrZ);
    CStalAnalKapSnittRec* set = AddSet(150);
    set->ChangeFieldFloat(-200, userEdit, nullptr, CStaalKapSnittRec::fieldN);
    ASSERT_EQ(doc->OnCalculate(), 1) << (messages.messages.empty() ? "" : messages.messages[0].text);
    ASSERT_EQ(root->GetMemberResultList()->GetCount(), 1);
    auto* result = static_cast<CStalKapStavResultEuro*>(root->GetMemberResultList()->GetRecord(0));
    const double expected = 200 * 1.05 / (53.81 * 35.5) + 150 * 1.05 / (628.4 * 0.355);
    EXPECT_NEAR(result->GetFieldFloat(CStalKapStavResultEuro::fieldMaxExpressionY), expected, expected * 0.005);
    EXPECT_EQ(result->GetFieldInt(CStalKapStavResultEuro::fieldFlexuralY), 0) << "λ̄_y ≤ 0.2: no reduction about y";
}
