// The cross-section check of a steel member's section: classification with the member's choice
// of plastic or elastic check and its warnings, torsion that the profile cannot take, the
// combinations it checks and the queries of the member check. Profile IPE 300 in S355
// (h 300, b 150, tw 7.1, tf 10.7, r 15 mm), γM0 = 1.0, so f_d = 355 MPa.

#include "AppAdministrator.h"
#include "CheckResults.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsStringTable.h"
#include "SectionFixture.h"
#include "StaalMatKsRec.h"
#include "StalGeomKsRec.h"
#include "StalTverrsnitt.h"
#include "SteelMemberChoice.h"
#include "StavKsElem.h"
#include "StlIProfil.h"
#include "StressPoints.h"

#include <cmath>
#include <memory>
#include <optional>

using namespace sectiontest;

namespace {

// An I row that cannot compute its class-4 section.
class CXsNoClass4Profil : public CStlProfil_I {
    KS_DECLARE_SERIAL(CXsNoClass4Profil)
    KS_DECLARE_RECORD_INFO()
public:
    bool CanComputeClass4() override { return false; }
};
KS_IMPLEMENT_SERIAL(CXsNoClass4Profil, CStlProfil_I, 510)

// A member that answers the plastic-or-elastic question and makes steel sections.
class CXsMember : public CStavKsElem, public KsSteelMemberChoice {
    KS_DECLARE_SERIAL(CXsMember)
    KS_DECLARE_RECORD_INFO()
public:
    bool UsesPlasticCheck() override { return plastic; }
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override
    {
        if (GetListId(list) == KsList::sections)
            return new CStalEuroTverrsnitt;
        return CStavKsElem::CreateListRecord(list, typeValue, fieldId);
    }
    bool plastic = false;
};
KS_IMPLEMENT_SERIAL(CXsMember, CStavKsElem, 510)


constexpr unsigned warningBits[] = {CStalTverrsnitt::warnNoClass4, CStalTverrsnitt::warnElasticOnly,
                                    CStalTverrsnitt::warnElasticTheory, CStalTverrsnitt::warnNoTorsion};
const char* const warningTexts[] = {
    "Programmet beregner ikke dette profil i tverrsnittsklasse 4",
    "Tverrsnittsklasse 3 og 4 kan kun beregnes elastisk",
    "Programmet beregner etter elastisitetsteori for alle torsjonskrefter, for L- og T-profiler, samt "
    "U-profiler med krefter tvers vertikalaksen.",
    "Du har valgt et tverrsnitt som ikke kan ta torsjonskrefter.",
};
constexpr int firstWarningId = 29900;

// Maps the section's warning bits to their texts, as the steel document does.
class CXsDocument : public CTovDocument {
public:
    int GetWarningId(unsigned bit, int) override
    {
        for (int i = 0; i < 4; ++i)
            if (bit == warningBits[i])
                return firstWarningId + i;
        return 0;
    }
};

enum Warning { none = -1, noClass4 = 0, elasticOnly = 1, elasticTheory = 2, noTorsion = 3 };

class CrossSectionCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 4; ++i)
            KsStringTable::SetProgramText(firstWarningId + i, warningTexts[i]);
        scope = std::make_unique<KsScopedMessageSink>(&messages);
        root = new CSecMemberRoot;
        root->newRow = [this]() -> CKsRecord* { return noClass4Rows ? new CXsNoClass4Profil : new CStlProfil_I; };
        root->newMaterial = [] { return new CStaalMatKsRec; };
        root->newMember = [] { return new CXsMember; };
        doc.SetRootRecord(root);
        root->CreateSubLists();
        root->table.kind = 4;
        root->table.group = 0;
    }
    void TearDown() override { KsStringTable::ClearProgramTexts(); }

    template <class T>
    T* Append(CKsRecordList& list)
    {
        return static_cast<T*>(CKsRecordList::GetAt(list.AddTail(nullptr)));
    }

    // A member of IPE 300 in S355 with one section; the row's own options set before.
    void Build(bool plastic)
    {
        profile = Append<CStlProfil_I>(root->table);
        const float dims[] = {0.3f, 0.15f, 0.0107f, 0.015f, 0.0071f};   // h, b, tf, r, tw
        for (int i = 0; i < 5; ++i)
            profile->SetFieldFloat(dims[i], CStlProfil_I::fieldH + i);
        profile->ComputeDerivedValues();
        auto* geometry = Append<CStalGeomKsRec>(root->geometries);
        geometry->SetFieldRecord(profile, CStalGeomKsRec::fieldProfile);
        auto* material = Append<CStaalMatKsRec>(root->materials);
        material->SetFieldInt(3, CStaalMatKsRec::fieldGrade);
        material->SetFieldFloat(1.0f, CStaalMatKsRec::fieldGammaM0);
        member = Append<CXsMember>(root->members);
        member->plastic = plastic;
        member->SetFieldRecord(material, CStavKsElem::fieldMaterial);
        section = Append<CStalTverrsnitt>(*member->GetList(KsList::sections));
        section->SetFieldRecord(geometry, CKsTverrElem::fieldGeometry);
    }
    // A capacity record of a new combination of the type, with its forces (kN, kNm).
    CStaalKapSnittRec* AddLoad(int type, float n, float my, float vz, float t)
    {
        auto* combination = Append<CSecCombination>(root->combinations);
        combination->SetFieldInt(type, 0);
        auto* record = Append<CStaalKapSnittRec>(*section->GetList(KsList::sectionCapacity));
        record->SetFieldRecord(combination, CStaalKapSnittRec::fieldCombination);
        record->SetFieldFloat(n, CStaalKapSnittRec::fieldN);
        record->SetFieldFloat(my, CStaalKapSnittRec::fieldMy);
        record->SetFieldFloat(vz, CStaalKapSnittRec::fieldVz);
        record->SetFieldFloat(t, CStaalKapSnittRec::fieldT);
        return record;
    }
    void ExpectWarnings(std::initializer_list<Warning> expected)
    {
        ASSERT_EQ(messages.messages.size(), expected.size());
        int i = 0;
        for (Warning w : expected) {
            const auto& message = messages.messages[i++];
            EXPECT_EQ(message.text, warningTexts[w]);
            const unsigned icon = w == noClass4 ? KsMb::iconError : KsMb::iconInformation;
            EXPECT_EQ(message.type & icon, icon);
        }
    }

    CXsDocument doc;
    CSecMemberRoot* root = nullptr;
    bool noClass4Rows = false;
    KsRecordingMessageSink messages;
    std::unique_ptr<KsScopedMessageSink> scope;
    CStlProfil_I* profile = nullptr;
    CXsMember* member = nullptr;
    CStalTverrsnitt* section = nullptr;
};
}

// The class the check runs with and the warnings it raises, by the member's choice, the load and
// the profile. IPE 300 S355 in bending is class 1 (flange c/t 5.28 ≤ 9ε = 7.32, web 35.0 ≤ 72ε);
// in compression its web is class 4 (35.0 > 42ε = 34.2).
TEST_F(CrossSectionCheckTest, ClassAndWarningsByMemberChoiceAndLoad)
{
    struct Row {
        const char* name;
        bool plastic, noClass4, noTorsionConstant;
        float n, my, t;
        bool computed;
        int sectionClass;
        Warning warning;
        float torsionAfter;
    };
    const Row table[] = {
        {"plastic member, class 1: kept", true, false, false, 0, 100, 0, true, 1, none, 0},
        {"elastic member, class 1: checked as 3 without warning", false, false, false, 0, 100, 0, true, 3, none, 0},
        {"plastic member with torsion: elastic theory", true, false, false, 0, 100, 1, true, 3, elasticTheory, 1},
        {"plastic member, class 4: elastic only", true, false, false, -1000, 0, 0, true, 4, elasticOnly, 0},
        {"elastic member, class 4: effective section, no warning", false, false, false, -1000, 0, 0, true, 4, none, 0},
        {"class 4 the profile cannot compute: not computed", false, true, false, -1000, 0, 0, false, 4, noClass4, 0},
        {"torsion without torsion constant: dropped", true, false, true, 0, 100, 1, true, 1, noTorsion, 0},
        {"no torsion without torsion constant: no warning", true, false, true, 0, 100, 0, true, 1, none, 0},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        messages.messages.clear();
        doc.ClearShownWarnings();
        noClass4Rows = row.noClass4;
        Build(row.plastic);
        if (row.noTorsionConstant)
            profile->SetFieldFloat(0, CStlProfil_I::fieldIT);
        CStaalKapSnittRec* record = AddLoad(0, row.n, row.my, 10, row.t);
        EXPECT_EQ(section->CheckSection(), row.computed);
        EXPECT_EQ(record->GetResult()->GetFieldInt(CStalKapTverrResult::fieldClass), row.sectionClass);
        EXPECT_EQ(record->GetFieldFloat(CStaalKapSnittRec::fieldT), row.torsionAfter);
        if (row.warning == none)
            ExpectWarnings({});
        else
            ExpectWarnings({row.warning});
    }
}

// A warning is shown once per calculation however many combinations raise it.
TEST_F(CrossSectionCheckTest, WarningShownOncePerCalculation)
{
    Build(true);
    AddLoad(0, 0, 100, 10, 1);
    AddLoad(8, 0, 50, 10, 2);
    EXPECT_TRUE(section->CheckSection());
    ExpectWarnings({elasticTheory});
}

// Elastic member: σ = My/W_el,y = 100/557.1 cm³ (published) = 179.5 MPa, u = 0.5056. Plastic
// member: u = 100/(628.4 · 0.355) = 0.4483. Tolerance 0.3 % (constants computed from the
// dimensions).
TEST_F(CrossSectionCheckTest, UtilisationOfTheSectionByMemberChoice)
{
    struct Row {
        const char* name;
        bool plastic;
        double utilisation;
    };
    const Row table[] = {{"elastic", false, 100 / 557.1 / 0.355}, {"plastic", true, 100 / 628.4 / 0.355}};
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        Build(row.plastic);
        CStaalKapSnittRec* record = AddLoad(0, 0, 100, 0, 0);
        ASSERT_TRUE(section->CheckSection());
        EXPECT_NEAR(record->GetResult()->GetFieldFloat(CStalKapTverrResult::fieldUtilisation), row.utilisation,
                    row.utilisation * 3e-3);
    }
}

// Characteristic, frequent and quasi-permanent combinations leave their section results as they
// were; the section still answers that it was computed.
TEST_F(CrossSectionCheckTest, ServiceabilityCombinationsAreLeftUntouched)
{
    Build(false);
    for (int type : {1, 2, 3}) {
        SCOPED_TRACE(type);
        CStaalKapSnittRec* record = AddLoad(type, -500, 100, 50, 0);
        CStalKapTverrResult* result = record->GetResult();
        result->SetFieldFloat(0.25f, CStalKapTverrResult::fieldUtilisation);
        EXPECT_TRUE(section->CheckSection(record));
        EXPECT_TRUE(section->CheckSection(root->combinations.GetRecord(root->combinations.GetCount() - 1)));
        EXPECT_EQ(result->GetFieldInt(CStalKapTverrResult::fieldClass), 0);
        EXPECT_EQ(result->GetFieldFloat(CStalKapTverrResult::fieldUtilisation), 0.25f);
        EXPECT_EQ(result->GetStressPoints()->GetCount(), 0);
    }
}

// Without a geometry the section classifies nothing, stores nothing and answers false.
TEST_F(CrossSectionCheckTest, SectionWithoutGeometryIsNotComputed)
{
    Build(false);
    section->SetFieldRecord(nullptr, CKsTverrElem::fieldGeometry);
    CStaalKapSnittRec* record = AddLoad(0, 0, 100, 0, 0);
    EXPECT_FALSE(section->CheckSection());
    EXPECT_EQ(section->GetSectionClass(record, true), 0);
    EXPECT_EQ(record->GetResult()->GetFieldFloat(CStalKapTverrResult::fieldUtilisation), 0);
}

// The member check reaches the results through its own capacity record of the combination.
// Plastic member, N = −500 kN, My = 100 kNm. The web's flat part (c = 248.6 mm, t_w = 7.1 mm)
// under the plastic stress distribution of Table 5.2 has α = (1 + 500/(248.6·7.1·0.355))/2 =
// 0.899, so c/t = 35.0 lies above 456ε/(13α − 1) = 34.7 and below 42ε/(0.67 + 0.33ψ) (ψ = −0.231
// from the elastic end stresses −241.7 and +55.8 MPa): class 3. N_Rd = 1910.3 kN and
// M_el,y,Rd = 197.77 kNm from the published A and W_el,y; σN + σMy at the top fibre =
// −500/53.81 cm² − 100/557.1 cm³ = −92.92 − 179.50 = −272.42 MPa, u = 272.42/355 = 0.7674.
// Tolerance 0.3 %.
TEST_F(CrossSectionCheckTest, QueriesOfTheMemberCheck)
{
    Build(true);
    CStaalKapSnittRec* record = AddLoad(0, -500, 100, 0, 0);
    CStaalKapSnittRec* other = AddLoad(0, 0, 10, 0, 0);
    auto* memberCapacity = Append<CStaalKapStavRec>(root->memberCapacities);
    record->SetFieldRecord(memberCapacity, CStaalKapSnittRec::fieldMemberCapacity);

    EXPECT_TRUE(section->CheckSection(record->GetFieldRecord(CStaalKapSnittRec::fieldCombination)));
    EXPECT_EQ(other->GetResult()->GetFieldInt(CStalKapTverrResult::fieldClass), 0) << "only the combination given";

    EXPECT_EQ(section->FindCapacityRecordFor(memberCapacity), record);
    EXPECT_EQ(section->FindResultFor(memberCapacity), record->GetResult());
    EXPECT_EQ(section->GetStoredClass(memberCapacity), 3);
    EXPECT_EQ(section->GetClassForCombination(memberCapacity), 3);
    float nRd = 0, myRd = 0, mzRd = 0;
    ASSERT_TRUE(section->GetResistances(memberCapacity, nRd, myRd, mzRd, CStaalMatKsRec::factorM0));
    EXPECT_NEAR(nRd, 1910.3, 1910.3 * 3e-3);
    EXPECT_NEAR(myRd, 197.77, 197.77 * 3e-3);
    float u = 0;
    ASSERT_TRUE(section->GetNormalStressUtilisation(memberCapacity, CStlProfil::axisY, u));
    EXPECT_NEAR(u, 0.7674, 0.7674 * 3e-3);
    float n = 0, my = 0, mz = 0;
    ASSERT_TRUE(section->GetSectionForces(memberCapacity, n, my, mz));
    EXPECT_EQ(n, -500);
    EXPECT_EQ(my, 100);
    EXPECT_TRUE(section->IsCompressed(memberCapacity));
    EXPECT_TRUE(section->HasMomentY(memberCapacity));
    EXPECT_FALSE(section->HasMomentZ(memberCapacity));
    float uN = 0, uMy = 0, uMz = 0;
    ASSERT_TRUE(section->GetUtilisations(memberCapacity, uN, uMy, uMz, false));
    EXPECT_NEAR(uN, 500 / 1910.3, 500 / 1910.3 * 3e-3);
    EXPECT_EQ(section->FindResultFor(nullptr), nullptr);
}

// A fire combination at 500 °C: f_d = k_y,θ·f_y/γM,fi with k_y,θ = 0.78 (EN 1993-1-2 Table 3.1)
// and γM,fi = 1.0 in place of the cold γM0 = 1.05. My = 100 kNm; plastic member:
// M_fi,Rd = 628.4 cm³ · 0.78 · 355 MPa / 1.0 = 174.01 kNm, u = 0.5747; elastic member:
// 557.1 cm³ · 0.78 · 355 / 1.0 = 154.26 kNm, u = 0.6482. The section stays class 1 (the
// reduced ε only relaxes the limits). Tolerance 0.3 %.
TEST_F(CrossSectionCheckTest, FireCombinationUsesTheReducedYieldStrength)
{
    struct Row {
        const char* name;
        bool plastic;
        double modulus;   // cm³, published
        int sectionClass;
    };
    const Row table[] = {{"plastic", true, 628.4, 1}, {"elastic", false, 557.1, 3}};
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        Build(row.plastic);
        auto* material = static_cast<CStaalMatKsRec*>(member->GetFieldRecord(CStavKsElem::fieldMaterial));
        material->SetFieldFloat(1.05f, CStaalMatKsRec::fieldGammaM0);
        material->SetFireTemperature(500);
        CStaalKapSnittRec* record = AddLoad(KsCalcType::fire, 0, 100, 0, 0);
        ASSERT_TRUE(section->CheckSection());
        material->ResetTemperature();
        const double kyTheta = 0.78, fy = 355, gammaMfi = 1.0;
        const double resistance = row.modulus * 1e-6 * kyTheta * fy * 1000 / gammaMfi;   // kNm
        const double expected = 100 / resistance;
        EXPECT_EQ(record->GetResult()->GetFieldInt(CStalKapTverrResult::fieldClass), row.sectionClass);
        EXPECT_NEAR(record->GetResult()->GetFieldFloat(CStalKapTverrResult::fieldUtilisation), expected,
                    expected * 3e-3);
    }
}

// A second check of the section after its load changed reads the new load's stresses, whether it
// starts the stress points over or, where the list holds another number of points, makes them
// anew; with notification on, and off, where the points take their values straight into the
// records. Elastic member, class 3: σ = ∓My/W_el,y at the top and bottom fibres (points 1 and 5)
// with the published W_el,y = 557.1 cm³: ∓179.5 MPa at My = 100 kNm, then ∓89.75 MPa at 50 kNm,
// the comparison stress 89.75 MPa (no shear) and u = 89.75/355 = 0.2528. Tolerance 0.3 %.
TEST_F(CrossSectionCheckTest, ASecondCheckAfterALoadChangeReadsTheNewStresses)
{
    for (bool notify : {true, false})
        for (int kept : {9, 4}) {
            SCOPED_TRACE(std::string(notify ? "notified" : "quiet") + ", points kept " + std::to_string(kept));
            Build(false);
            CStaalKapSnittRec* record = AddLoad(0, 0, 100, 0, 0);
            std::optional<KsNotifyChangesOff> quiet;
            if (!notify)
                quiet.emplace();
            ASSERT_TRUE(section->CheckSection(record));
            CStalKapTverrResult* result = record->GetResult();
            CKsRecordList* points = result->GetStressPoints();
            ASSERT_EQ(points->GetCount(), 9);
            EXPECT_NEAR(GetStressPointValue(points, 1, CHjorneSpenning::fieldSigmaMy), -179.5, 179.5 * 3e-3);

            points->RemoveRange(kept, 9 - kept, 0, nullptr);
            record->SetFieldFloat(50, CStaalKapSnittRec::fieldMy);
            ASSERT_TRUE(section->CheckSection(record));
            ASSERT_EQ(points->GetCount(), 9);
            EXPECT_EQ(result->GetFieldInt(CStalKapTverrResult::fieldClass), 3);
            EXPECT_NEAR(GetStressPointValue(points, 1, CHjorneSpenning::fieldSigmaMy), -89.75, 89.75 * 3e-3);
            EXPECT_NEAR(GetStressPointValue(points, 5, CHjorneSpenning::fieldSigmaMy), 89.75, 89.75 * 3e-3);
            EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldComparisonStress), 89.75, 89.75 * 3e-3);
            EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldUtilisation), 0.2528, 0.2528 * 3e-3);
        }
}
