// The steel design of the beam program on the plane beam's combination envelopes, through the
// document's calculation command: O1 (spans 6000 + 6000, q = 10 kN/m, three simple supports)
// gives over the middle support M = qL²/8 = 45.0 kNm and V = 5qL/8 = 37.5 kN; IPE 300 S355:
// W_pl = 628.4 cm³, W_el = 557.1 cm³ (M_pl,Rd = 223.1 kNm, M_el,Rd = 197.8 kNm with γM0 = 1.0).

#include "HandLateralTorsional.h"
#include "BeamFixture.h"
#include "CapacityRecords.h"
#include "CheckResults.h"
#include "DesignMembers.h"
#include "EgenLastKBRec.h"
#include "EnkLastKsRec.h"
#include "ColumnLayouts.h"
#include "FakeTreeHost.h"
#include "KombStlBjRec.h"
#include "LastraDesignViews.h"
#include "KsBeamApp.h"
#include "KsGlobals.h"
#include "KsProgressHook.h"
#include "KsRecordList.h"
#include "KsStringTable.h"
#include "KsTime.h"
#include "KsDataObject.h"
#include "KsExceptions.h"
#include "KsFiles.h"
#include "KsMessages.h"
#include "KsUndo.h"
#include "LasterKBList.h"
#include "NormalLastKBRec.h"
#include "KsUserInterface.h"
#include "LastraAnalysis.h"
#include "LastraProgram.h"
#include "ProfileLibraryRoot.h"
#include "ProfileRow.h"
#include "ProfileTextFile.h"
#include "StaalMatKsRec.h"
#include "StalBjUtsRec.h"
#include "StalBjelkStavElem.h"
#include "StalGeomKBRec.h"
#include "StlIProfil.h"
#include "StalTverrsnitt.h"
#include "StavAvsPrismKBRec.h"
#include "StavKBList.h"
#include "VertraModel.h"

#include <gtest/gtest.h>

#include "KsColInfo.h"
#include "KsPrintFile.h"
#include "KsPrintFormat.h"
#include "KsCountrySettings.h"
#include "PrintedTextRuns.h"
#include "StaBjeUtsReport.h"
#include "KsRecordInfo.h"
#include "KsReportTables.h"
#include "StaalMatKBRec.h"

#include <sstream>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <set>
#include <cstdlib>
#include <filesystem>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace lastra::test {
namespace {

constexpr unsigned userEdit = KsChange::checkBefore | KsChange::checkAfter | KsChange::fromView;
constexpr int gradeS355 = 3;
constexpr int tableI = 4;
constexpr double mplRd = 628.4e3 * 355 / 1e6;  // kNm
constexpr double melRd = 557.1e3 * 355 / 1e6;

class CancelProgress : public KsCalcProgress {
public:
    void ProcessOneEvent() override
    {
        if (cancelInFire && material && material->IsFireActive())
            g_bCalcCancelled = true;
    }
    void SetProgressText(const std::string&) override {}
    bool cancelInFire = false;
    CStaalMatKsRec* material = nullptr;
};

class DesignHost : public KsCalcHost {
public:
    int GetCancelSetting() override { return 1; }
    KsCalcProgress* CreateCalcDialog(bool) override { return &progress; }
    CancelProgress progress;
};

class LastraDesignTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = KsProgramInfo::Running();
        KsProgramInfo::Running().moduleId = programId;
        KsProgramInfo::Running().version = programVersion;
        Install();
        KsBeamApp::SetCurrent(&app);
        app.SetCurrentModel(KsVertra::modelDesign);
        KsSetCalcHost(&host);
        libraryDoc = std::make_unique<CTovDocument>();
        library = new CStalProfilKjoringRec;
        libraryDoc->SetRootRecord(library);
        library->CreateSubLists();
        ASSERT_EQ(KsProfileTextFile::Read(*library, KS_SHIPPED_TABLE).refused, 0);
        KsOpenProfileLibraries::Add(library);
        NewDocument();
    }
    void TearDown() override
    {
        doc.reset();
        g_DeletedRecords.DeleteAll();
        KsOpenProfileLibraries::Remove(library);
        libraryDoc.reset();
        KsSetCalcHost(nullptr);
        g_bCalcCancelled = false;
        Uninstall();
        KsProgramInfo::Running() = saved;
    }
    void NewDocument()
    {
        doc = std::make_unique<CKsStalbjelkDoc>();
        ASSERT_TRUE(doc->OnNewDocument());
        root = dynamic_cast<CStaalBjelkeKsRec*>(doc->GetStaalRoot());
        ASSERT_NE(root, nullptr);
        beam.root = root;
    }
    // O1 with IPE 300 S355 from the shipped table, annex 0, one case q on both spans, "Stål" on
    // and "Plastisk"; an ultimate combination at factor 1.0 when asked.
    void Build(float q, int rotation = 0, bool ultimate = true)
    {
        const int count = static_cast<int>(lengths.size());
        for (float length : lengths)
            beam.AppendSpan(length);
        for (int j = 0; j <= count; ++j)
            beam.SetSupport(j, CKnuteOpplKBElem::pinned);
        root->SetNationalAnnex(0, 0);
        material()->ChangeFieldInt(gradeS355, userEdit, nullptr, CStaalMatKsRec::fieldGrade);
        geometry = new CStalGeom_I_KBRec;
        root->GetList(KsList::geometries)->AddTail(geometry);
        ASSERT_TRUE(geometry->SetProfile(Row("IPE300")));
        if (rotation)
            geometry->ChangeFieldInt(rotation, userEdit, nullptr, CProLibGeomKsRec::fieldOrientation);
        auto* members = dynamic_cast<CStavKBList*>(root->GetList(KsList::spans));
        ASSERT_NE(members, nullptr);
        for (int i = 0; i < count; ++i) {
            members->AssignGeometry(beam.Span(i), geometry);
            beam.Span(i)->ChangeFieldFloat(0, userEdit, nullptr, CStalStavKsElem::fieldLLT);
        }
        load = beam.AddLoadCase("Nyttelast");
        for (int i = 0; i < count; ++i)
            beam.AddLoad(load, CEnkLastKsRec::kindUniform, i, q);
        if (ultimate)
            uls = Add(KsCalcType::ultimate);
        Set(CStalBjeBerRec::fieldDisplacements, 0);
        Set(CStalBjeBerRec::fieldDesign, 1);
        Set(CStalBjeBerRec::fieldMethod, CStalBjeBerRec::methodPlastic);
    }
    CKombKBRec* Add(int type, float factor = 1.0f)
    {
        return beam.AddCombination(type, {{load, CEnkKombKsRec::kindPermanent, factor, factor, 1.0f}});
    }
    void Set(int field, int value) { settings()->ChangeFieldInt(value, userEdit, nullptr, field); }
    CStalBjeBerRec* settings()
    {
        return dynamic_cast<CStalBjeBerRec*>(root->GetList(KsList::calcSettings)->GetRecord(0));
    }
    CStaalMatKsRec* material() { return root->GetMaterialRecord(); }
    CProLibProfil* Row(const std::string& name)
    {
        CProLibProfilTabell* table = library->FindTable(tableI);
        return table ? table->FindRowByName(name) : nullptr;
    }
    CStalBjelkStavElem* Member(int i) { return dynamic_cast<CStalBjelkStavElem*>(beam.Span(i)); }
    CStalTverrsnitt* SectionAt(int i, float x)
    {
        CStalTverrsnitt* best = nullptr;
        for (CStalTverrsnitt* s : Member(i)->GetSteelSections())
            if (!best || std::fabs(s->GetPosition() - x) < std::fabs(best->GetPosition() - x))
                best = s;
        return best;
    }
    CStaalKapSnittRec* Forces(int i, float x, CKsRecord* combination)
    {
        CStalTverrsnitt* section = SectionAt(i, x);
        return section ? section->FindCapacityRecord(combination) : nullptr;
    }
    CStalKapTverrResult* SectionResult(int i, float x, CKsRecord* combination)
    {
        CStaalKapSnittRec* forces = Forces(i, x, combination);
        return forces ? forces->GetResult() : nullptr;
    }
    int Calculate() { return doc->OnCalculate(); }
    bool Shown(int id)
    {
        const std::string text = KsStringTable::Load(id);
        return std::any_of(messages.messages.begin(), messages.messages.end(),
                           [&](const auto& m) { return m.text == text; });
    }

    KsProgramInfo saved;
    KsBeamApp app;
    DesignHost host;
    KsRecordingMessageSink messages;
    KsScopedMessageSink scope{&messages};
    std::unique_ptr<CTovDocument> libraryDoc;
    CStalProfilKjoringRec* library = nullptr;
    std::unique_ptr<CKsStalbjelkDoc> doc;
    CStaalBjelkeKsRec* root = nullptr;
    BeamModel beam;
    CStalGeom_I_KBRec* geometry = nullptr;
    CLastKBRec* load = nullptr;
    CKombKBRec* uls = nullptr;
    std::vector<float> lengths{6000, 6000};   // the spans Build makes, mm
};
}  // namespace

// The larger in magnitude of each pair (the first on a tie) goes where the rotation of the
// member's geometry puts it: 0 My = −M, Vz = V; 1 Mz = M, Vy = −V; 2 My = M, Vz = −V; 3 Mz = −M,
// Vy = V.
TEST(LastraDesignForces, RotationsAndSignsPlaceTheGoverningPair)
{
    struct Row {
        int rotation;
        float f2, f5, f8, f11;
        float my, mz, vz, vy;
    };
    const Row rows[] = {
        {0, 45, -20, 30, -37.5f, -45, 0, -37.5f, 0},
        {0, -10, 25, -5, 2, -25, 0, -5, 0},
        {1, 45, -20, 30, -37.5f, 0, 45, 0, 37.5f},
        {1, -10, 25, -5, 2, 0, 25, 0, 5},
        {2, 45, -20, 30, -37.5f, 45, 0, 37.5f, 0},
        {2, -10, 25, -5, 2, 25, 0, 5, 0},
        {3, 45, -20, 30, -37.5f, 0, -45, 0, -37.5f},
        {3, -10, 25, -5, 2, 0, -25, 0, -5},
        // |f2| = |f5| and |f8| = |f11|: the largest values win.
        {0, 45, -45, 37.5f, -37.5f, -45, 0, 37.5f, 0},
        {3, -45, 45, -37.5f, 37.5f, 0, 45, 0, -37.5f},
        // Any other code is turned as 0.
        {5, 45, -20, 30, -37.5f, -45, 0, -37.5f, 0},
    };
    for (const Row& r : rows) {
        const DesignForces d = DesignForcesOf(r.rotation, r.f2, r.f5, r.f8, r.f11);
        EXPECT_FLOAT_EQ(d.my, r.my) << r.rotation << " " << r.f2;
        EXPECT_FLOAT_EQ(d.mz, r.mz) << r.rotation << " " << r.f2;
        EXPECT_FLOAT_EQ(d.vz, r.vz) << r.rotation << " " << r.f2;
        EXPECT_FLOAT_EQ(d.vy, r.vy) << r.rotation << " " << r.f2;
        EXPECT_EQ(d.aboutZ, r.rotation == 1 || r.rotation == 3);
    }
}

// O1 with IPE 300: over the middle support the design forces are the closed-form qL²/8 and
// 5qL/8, and the plastic check gives 45/223.1; "Elastisk" in either combination makes the
// member's method elastic.
TEST_F(LastraDesignTest, OneOverTheMiddleSupportAgainstTheClosedForm)
{
    Build(10);
    const int state = Calculate();
    ASSERT_TRUE(state & CStalBjeBerRec::designValid) << state;
    EXPECT_TRUE(state & CStaBjeBerRec::staticsValid);
    CStaalKapSnittRec* forces = Forces(0, 6000, uls);
    ASSERT_NE(forces, nullptr);
    EXPECT_NEAR(std::fabs(forces->GetFieldFloat(CStaalKapSnittRec::fieldMy)), 45.0, 45.0 * 1e-4);
    EXPECT_NEAR(std::fabs(forces->GetFieldFloat(CStaalKapSnittRec::fieldVz)), 37.5, 37.5 * 1e-4);
    EXPECT_FLOAT_EQ(forces->GetFieldFloat(CStaalKapSnittRec::fieldMz), 0.0f);
    EXPECT_FLOAT_EQ(forces->GetFieldFloat(CStaalKapSnittRec::fieldVy), 0.0f);
    // One record per designed combination, the first of each section.
    EXPECT_EQ(SectionAt(0, 6000)->GetList(KsList::sectionCapacity)->GetCount(), 1);
    CStalKapTverrResult* result = SectionResult(0, 6000, uls);
    ASSERT_NE(result, nullptr);
    EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldUMy), 45.0 / mplRd, 0.002);
    auto* statics = dynamic_cast<CStatikkStalStavKB*>(Member(0)->GetStatikkStav());
    ASSERT_NE(statics, nullptr);
    ASSERT_NE(statics->GetDesignResult(), nullptr);
    EXPECT_NEAR(statics->GetDesignResult()->GetFieldFloat(CStalKapStavResult::fieldMaxSectionUtilisation),
                45.0 / mplRd, 0.002);
    EXPECT_EQ(statics->GetDesignResult()->GetFieldString(CStalKapStavResult::fieldMethodText), "Plastisk");

    // A second, elastic run: W_el = 557.1 cm³, and the summary's method reads "Elastisk".
    Set(CStalBjeBerRec::fieldMethod, CStalBjeBerRec::methodElastic);
    ASSERT_TRUE(Calculate() & CStalBjeBerRec::designValid);
    EXPECT_NEAR(SectionResult(0, 6000, uls)->GetFieldFloat(CStalKapTverrResult::fieldUMy), 45.0 / melRd, 0.002);
    EXPECT_EQ(statics->GetDesignResult()->GetFieldString(CStalKapStavResult::fieldMethodText), "Elastisk");
}

// A member turned 90° carries the vertical bending about its z axis; β_M about z is computed and
// the factor about y is marked not applicable.
TEST_F(LastraDesignTest, ATurnedMemberIsCheckedAboutZ)
{
    Build(10, 1);
    ASSERT_TRUE(Calculate() & CStalBjeBerRec::designValid);
    CStaalKapSnittRec* forces = Forces(0, 6000, uls);
    ASSERT_NE(forces, nullptr);
    EXPECT_NEAR(forces->GetFieldFloat(CStaalKapSnittRec::fieldMz), 45.0, 45.0 * 1e-4);
    EXPECT_FLOAT_EQ(forces->GetFieldFloat(CStaalKapSnittRec::fieldMy), 0.0f);
    EXPECT_NEAR(std::fabs(forces->GetFieldFloat(CStaalKapSnittRec::fieldVy)), 37.5, 37.5 * 1e-4);
    CStaalKapStavRec* capacity = Member(0)->FindCapacityRecord(uls);
    ASSERT_NE(capacity, nullptr);
    EXPECT_EQ(capacity->GetFieldFloat(CStaalKapStavRec::fieldBetaMy), ksNotApplicable);
    EXPECT_NE(capacity->GetFieldFloat(CStaalKapStavRec::fieldBetaMz), ksNotApplicable);
}

// The rules of the design state: only serviceability combinations design nothing; steel off
// keeps bit 8 only when the document had it; a failed check drops it with its message.
TEST_F(LastraDesignTest, RulesOfTheDesignState)
{
    Build(10, 0, false);
    CKombKBRec* sls = Add(KsCalcType::characteristic);
    int state = Calculate();
    EXPECT_TRUE(state & CStaBjeBerRec::staticsValid);
    EXPECT_FALSE(state & CStalBjeBerRec::designValid);
    EXPECT_EQ(SectionAt(0, 6000)->GetList(KsList::sectionCapacity)->GetCount(), 0);
    EXPECT_EQ(Forces(0, 6000, sls), nullptr);

    // Steel off after a design: the bit stays; in a document without design results it does not
    // come.
    uls = Add(KsCalcType::ultimate);
    ASSERT_TRUE(Calculate() & CStalBjeBerRec::designValid);
    // "Stål" off as the settings dialog stores it, a checked store.
    Set(CStalBjeBerRec::fieldDesign, 0);
    EXPECT_TRUE(doc->GetCalcState() & CStalBjeBerRec::designValid);
    state = Calculate();
    EXPECT_TRUE(state & CStalBjeBerRec::designValid);
    EXPECT_TRUE(state & CStaBjeBerRec::staticsValid);
    doc->SetCalcState(0);
    EXPECT_FALSE(Calculate() & CStalBjeBerRec::designValid);

    // A check that fails (S355 has no f_y for a plate beyond 80 mm: the flange made 90 mm thick)
    // answers the analysis bits without bit 8 and says why.
    Set(CStalBjeBerRec::fieldDesign, 1);
    ASSERT_TRUE(Calculate() & CStalBjeBerRec::designValid);
    auto* profile = dynamic_cast<CStlProfil_I*>(geometry->GetSteelProfile());
    ASSERT_NE(profile, nullptr);
    profile->SetFieldFloat(0.09f, CStlProfil_I::fieldTf);
    messages.messages.clear();
    state = Calculate();
    EXPECT_FALSE(state & CStalBjeBerRec::designValid) << state;
    EXPECT_TRUE(state & CStaBjeBerRec::staticsValid) << state;
    EXPECT_TRUE(Shown(CStalBjeBerRec::msgChecksFailed));
    // The summaries of the run before refer to no record the failed run removed: the document
    // saves and opens again.
    char pattern[] = "/tmp/ks-lastra-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/failed.ksm";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    CKsStalbjelkDoc read;
    EXPECT_TRUE(read.OnOpenDocument(path));
    std::filesystem::remove_all(pattern);
}

// A cancel while a fire combination is checked leaves the material at 20 °C and out of fire: the
// next run's ultimate check is the room-temperature one.
TEST_F(LastraDesignTest, ACancelInFireLeavesTheMaterialAtRoomTemperature)
{
    Build(10, 0, false);
    CKombKBRec* fire = Add(KsCalcType::fire, 0.5f);
    fire->ChangeFieldFloat(500.0f, userEdit, nullptr, CKombStlBjRec::fieldTemperature);
    uls = Add(KsCalcType::ultimate);
    // Uncancelled, the fire check runs at k_y,500 = 0.78 (EN 1993-1-2 Table 3.1): 22.5/(0.78·223.1).
    ASSERT_TRUE(Calculate() & CStalBjeBerRec::designValid);
    EXPECT_NEAR(SectionResult(0, 6000, fire)->GetFieldFloat(CStalKapTverrResult::fieldUMy), 22.5 / (0.78 * mplRd),
                0.002);
    EXPECT_FALSE(material()->IsFireActive());

    host.progress.material = material();
    host.progress.cancelInFire = true;
    EXPECT_FALSE(Calculate() & CStalBjeBerRec::designValid);
    g_bCalcCancelled = false;
    host.progress.cancelInFire = false;
    EXPECT_FALSE(material()->IsFireActive());
    EXPECT_DOUBLE_EQ(material()->GetTemperature(), 20.0);
    fire->ChangeFieldInt(KsCalcType::notCalculated, userEdit, nullptr, CKombKsRec::fieldType);
    ASSERT_TRUE(Calculate() & CStalBjeBerRec::designValid);
    EXPECT_NEAR(SectionResult(0, 6000, uls)->GetFieldFloat(CStalKapTverrResult::fieldUMy), 45.0 / mplRd, 0.002);
}

// The standard's name by the annex: the Norwegian text reads "NS-EN1993" without a blank.
TEST_F(LastraDesignTest, TheStandardNameByAnnex)
{
    const std::pair<int, const char*> rows[] = {
        {0, "Eurocode EN 1990 og EN 1993 uten nasjonale tillegg"},
        {1, "Norsk Standard NS-EN1993 og NS-EN 1990 med nasjonale tillegg."},
        {2, "Svensk Standard SS-EN 1990 og SS-EN 1993 med svenske nasjonale tillegg NA:2007"},
    };
    for (const auto& [annex, text] : rows) {
        root->SetNationalAnnex(annex, 0);
        std::string name;
        root->GetStandardName(name);
        EXPECT_EQ(name, text) << annex;
    }
}

// The steel records' descriptors in this program's document: the beam-and-column program's,
// except the section result's 17 and 18 (no percent), the member result's curves 1 and 2 (no
// string ids) and its moments 17, 18, 50, 52, 54 (shown with their stored sign).
TEST_F(LastraDesignTest, TheDescriptorsDifferWhereTheProgramSaysSo)
{
    Build(10);
    ASSERT_TRUE(Calculate() & CStalBjeBerRec::designValid);
    CKsRecord* section = SectionResult(0, 6000, uls);
    CKsRecord* member = Member(0)->FindResult(uls);
    CKsRecord* capacity = Member(0)->FindCapacityRecord(uls);
    ASSERT_TRUE(section && member && capacity);
    struct Row {
        CKsRecord* record;
        int id;
        unsigned flag;
        bool set;
        const char* format;  // null: not looked at
    };
    const Row rows[] = {
        {section, 17, KsField::percent, false, nullptr},
        {section, 18, KsField::percent, false, nullptr},
        {section, 9, KsField::percent, true, "%.2f"},
        {member, 1, KsField::stringId, false, nullptr},
        {member, 2, KsField::stringId, false, nullptr},
        {member, 17, KsField::negated, false, "%.1f"},
        {member, 18, KsField::negated, false, "%.1f"},
        {member, 19, KsField::negated, false, "%.1f"},
        {member, 50, KsField::negated, false, "%.1f"},
        {member, 52, KsField::negated, false, "%.1f"},
        {member, 54, KsField::negated, false, "%.1f"},
        {member, 55, KsField::negated, false, "%.1f"},
        {member, 30, KsField::percent, true, "%.2f"},
        {capacity, 18, 0, false, "%.2f"},
        {capacity, 19, 0, false, "%.2f"},
    };
    for (const Row& r : rows) {
        CKsColInfo* col = r.record->GetRecordInfo()->GetColInfo(r.id);
        ASSERT_NE(col, nullptr) << r.id;
        if (r.flag) {
            EXPECT_EQ((col->GetFlags() & r.flag) != 0, r.set) << r.id;
        }
        if (r.format) {
            EXPECT_EQ(col->GetFormat(), r.format) << r.id;
        }
    }
}

// O5 designed, saved and opened again in a new document of the program: its classes, its
// settings, the combination's envelope (195.75 and 45.0 kNm at the middle support) and the
// check of M = 195.75 kNm against M_pl,Rd come back, with the calculation state.
TEST_F(LastraDesignTest, OFiveSavedAndOpenedAgain)
{
    for (int i = 0; i < 2; ++i)
        beam.AppendSpan(6000);
    for (int j = 0; j <= 2; ++j)
        beam.SetSupport(j, CKnuteOpplKBElem::pinned);
    root->SetNationalAnnex(0, 0);
    material()->ChangeFieldInt(gradeS355, userEdit, nullptr, CStaalMatKsRec::fieldGrade);
    geometry = new CStalGeom_I_KBRec;
    root->GetList(KsList::geometries)->AddTail(geometry);
    ASSERT_TRUE(geometry->SetProfile(Row("IPE300")));
    for (int i = 0; i < 2; ++i) {
        dynamic_cast<CStavKBList*>(root->GetList(KsList::spans))->AssignGeometry(beam.Span(i), geometry);
        beam.Span(i)->ChangeFieldFloat(0, userEdit, nullptr, CStalStavKsElem::fieldLLT);
    }
    CLastKBRec* G = beam.AddLoadCase("G");
    CLastKBRec* Q = beam.AddLoadCase("Q");
    for (int span = 0; span < 2; ++span) {
        beam.AddLoad(G, CEnkLastKsRec::kindUniform, span, 10.0f);
        beam.AddLoad(Q, CEnkLastKsRec::kindUniform, span, 20.0f);
    }
    beam.AddCombination(KsCalcType::ultimate, {{G, CEnkKombKsRec::kindPermanent, 1.35f, 1.0f, 1.0f},
                                               {Q, CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 1.0f}});
    beam.AddCombination(KsCalcType::characteristic, {{G, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f},
                                                     {Q, CEnkKombKsRec::kindVariableBySpan, 1.0f, 0.0f, 1.0f}});
    Set(CStalBjeBerRec::fieldDesign, 1);
    Set(CStalBjeBerRec::fieldMethod, CStalBjeBerRec::methodPlastic);
    const int state = Calculate();
    ASSERT_EQ(state, 0x2 | 0x4 | 0x8);

    char pattern[] = "/tmp/ks-lastra-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/bjelke.ksm";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    auto opened = std::make_unique<CKsStalbjelkDoc>();
    const bool ok = opened->OnOpenDocument(path);
    std::filesystem::remove_all(pattern);
    ASSERT_TRUE(ok) << (messages.messages.empty() ? std::string() : messages.messages.back().text);
    doc = std::move(opened);
    root = dynamic_cast<CStaalBjelkeKsRec*>(doc->GetStaalRoot());
    ASSERT_NE(root, nullptr);
    beam.root = root;
    EXPECT_EQ(doc->GetCalcState(), state);
    auto* settings = this->settings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->GetFieldInt(CStalBjeBerRec::fieldDesign), 1);
    EXPECT_EQ(settings->GetFieldInt(CStalBjeBerRec::fieldMethod), CStalBjeBerRec::methodPlastic);
    EXPECT_NE(dynamic_cast<CStatikkStalStavKB*>(Member(0)->GetStatikkStav()), nullptr);
    uls = dynamic_cast<CKombKBRec*>(root->GetList(KsList::combinations)->GetRecord(0));
    ASSERT_NE(uls, nullptr);
    auto* envelope = dynamic_cast<CTKombKBSnittRec*>(
        KsResultList::Find(SectionAt(0, 6000)->GetList(KsList::sectionCombination), uls));
    ASSERT_NE(envelope, nullptr);
    EXPECT_NEAR(envelope->Value(CTKombKBSnittRec::fieldMaxMoment), 195.75, 1e-3);
    EXPECT_NEAR(envelope->Value(CTKombKBSnittRec::fieldMinMoment), 45.0, 1e-3);
    CStalKapTverrResult* result = SectionResult(0, 6000, uls);
    ASSERT_NE(result, nullptr);
    EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldUMy), 195.75 / mplRd, 0.002);
    // And it calculates again to the same.
    ASSERT_EQ(Calculate(), state);
    EXPECT_NEAR(SectionResult(0, 6000, uls)->GetFieldFloat(CStalKapTverrResult::fieldUMy), 195.75 / mplRd, 0.002);
}

// The member summary over two ultimate combinations: the largest values and the combination of
// the largest lateral-torsional expression; one "Elastisk" among the methods makes the summary's
// method "Elastisk", whichever combination has it.
TEST_F(LastraDesignTest, TheSummaryKeepsTheLargestValuesAndElastiskWins)
{
    Build(10);
    CKombKBRec* heavier = Add(KsCalcType::ultimate, 1.5f);
    ASSERT_TRUE(Calculate() & CStalBjeBerRec::designValid);
    auto* statics = dynamic_cast<CStatikkStalStavKB*>(Member(0)->GetStatikkStav());
    ASSERT_NE(statics, nullptr);
    CStalKapStavResultEuro* summary = statics->GetDesignResult();
    ASSERT_NE(summary, nullptr);
    // 1.5 · 45 kNm over the middle support against M_pl,Rd.
    EXPECT_NEAR(summary->GetFieldFloat(CStalKapStavResult::fieldMaxSectionUtilisation), 1.5 * 45.0 / mplRd, 0.002);
    EXPECT_EQ(summary->GetFieldInt(CStalKapStavResult::fieldMaxClass), 1);
    EXPECT_EQ(summary->GetFieldString(CStalKapStavResult::fieldMethodText), "Plastisk");

    CStalKapStavResult* first = Member(0)->FindResult(uls);
    CStalKapStavResult* second = Member(0)->FindResult(heavier);
    ASSERT_TRUE(first && second);
    for (CStalKapStavResult* elastic : {second, first}) {
        first->SetFieldString("Plastisk", CStalKapStavResult::fieldMethodText);
        second->SetFieldString("Plastisk", CStalKapStavResult::fieldMethodText);
        elastic->SetFieldString("Elastisk", CStalKapStavResult::fieldMethodText);
        ASSERT_TRUE(root->DesignCompleted());
        EXPECT_EQ(summary->GetFieldString(CStalKapStavResult::fieldMethodText), "Elastisk");
    }
    // The section summary over the combinations: the larger stress utilisation.
    CStatikkStalTverrKB* section = KsMemberDesign::StaticsOf(SectionAt(0, 6000));
    ASSERT_NE(section, nullptr);
    EXPECT_NEAR(section->GetDesignResult()->GetFieldFloat(9),
                SectionResult(0, 6000, heavier)->GetFieldFloat(9), 1e-6);
    EXPECT_GT(SectionResult(0, 6000, heavier)->GetFieldFloat(9), SectionResult(0, 6000, uls)->GetFieldFloat(9));
}

// A combination's print choice of the plate-buckling table is on by default; a file of version
// 611 has no such field and keeps it on, a file of 612 keeps what was chosen.
TEST_F(LastraDesignTest, ThePlateBucklingChoiceAndItsVersionRule)
{
    Build(10);
    auto* content = dynamic_cast<CStalBjUtsRec*>(root->GetList(KsList::printSelection)->GetRecord(0));
    ASSERT_NE(content, nullptr);
    auto* choice = dynamic_cast<CKombValgStalBjRec*>(content->FindCombinationChoice(uls));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->GetFieldInt(CKombValgStalBjRec::fieldPlateBuckling), 1);
    for (int id : {CKombValgStalBjRec::fieldUtilisation, CKombValgStalBjRec::fieldCurves,
                   CKombValgStalBjRec::fieldLateralTorsional})
        EXPECT_EQ(choice->GetFieldInt(id), 0) << id;
    choice->SetFieldBool(0, CKombValgStalBjRec::fieldPlateBuckling);
    choice->SetFieldBool(1, CKombValgStalBjRec::fieldLateralTorsional);

    char pattern[] = "/tmp/ks-lastra-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    for (const auto& [version, plate] : {std::pair{611, 1}, std::pair{612, 0}}) {
        doc->SetSavedVersion(version);
        const std::string path = std::string(pattern) + "/v" + std::to_string(version) + ".ksm";
        ASSERT_TRUE(doc->OnSaveDocument(path)) << version;
        CKsStalbjelkDoc read;
        ASSERT_TRUE(read.OnOpenDocument(path)) << version << " "
                                               << (messages.messages.empty() ? "" : messages.messages.back().text);
        CKsRecord* back = read.GetStaalRoot()->GetList(KsList::printSelection)->GetRecord(0);
        auto* backChoice = dynamic_cast<CKombValgStalBjRec*>(
            dynamic_cast<CStalBjUtsRec*>(back)->GetCombinationChoice(0));
        ASSERT_NE(backChoice, nullptr) << version;
        EXPECT_EQ(backChoice->GetFieldInt(CKombValgStalBjRec::fieldPlateBuckling), plate) << version;
        EXPECT_EQ(backChoice->GetFieldInt(CKombValgStalBjRec::fieldLateralTorsional), 1) << version;
    }
    std::filesystem::remove_all(pattern);
    doc->SetSavedVersion(programVersion);
}

// The calculation settings keep the sections the last run raised (field 5, schema 511). A file
// whose settings were written before that (schema 510, no field 5) reads its settings and all
// that follows as saved, with no raised sections; saved again, it keeps the note it is given.
TEST_F(LastraDesignTest, SettingsWrittenBeforeTheRaisedSectionsReadAsBefore)
{
    Build(10);
    Set(CStalBjeBerRec::fieldIncrease, 1);
    const std::string note = "IPE300\tIPE330\nIPE240\tIPE270";
    settings()->SetFieldString(note, CStalBjeBerRec::fieldRaised);
    char pattern[] = "/tmp/ks-lastra-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    auto open = [this](const std::string& path) {
        auto read = std::make_unique<CKsStalbjelkDoc>();
        const bool ok = read->OnOpenDocument(path);
        EXPECT_TRUE(ok) << path << " " << (messages.messages.empty() ? "" : messages.messages.back().text);
        return ok ? std::move(read) : nullptr;
    };
    auto settingsOf = [](CKsStalbjelkDoc& read) {
        return read.GetStaalRoot()->GetList(KsList::calcSettings)->GetRecord(0);
    };
    const std::string path = dir + "/hevet.ksm";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    {
        auto opened = open(path);
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(settingsOf(*opened)->GetFieldString(CStalBjeBerRec::fieldRaised), note);
        const auto raised = opened->GetStaalRoot()->GetRaisedSections();
        ASSERT_EQ(raised.size(), 2u);
        EXPECT_EQ(raised[1].from + " " + raised[1].to, "IPE240 IPE270");
    }

    // The older form: the class tag (schema, name length, name) back at 510, the note taken out.
    std::string bytes = KsFiles::ReadAll(path);
    const std::string name = "CStalBjeBerRec";
    const std::string tag = std::string(1, static_cast<char>(name.size())) + '\0' + name;
    const std::size_t at = bytes.find(tag);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(static_cast<unsigned char>(bytes[at - 2]) | static_cast<unsigned char>(bytes[at - 1]) << 8, 511);
    bytes[at - 2] = static_cast<char>(510 & 0xFF);
    const std::string stored = std::string(1, static_cast<char>(note.size())) + note;
    const std::size_t field = bytes.find(stored);
    ASSERT_NE(field, std::string::npos);
    bytes.erase(field, stored.size());
    const std::string older = dir + "/eldre.ksm";
    KsFiles::WriteAllReplacing(older, bytes);

    auto opened = open(older);
    ASSERT_NE(opened, nullptr);
    CKsRecord* read = settingsOf(*opened);
    EXPECT_EQ(read->GetFieldInt(CStalBjeBerRec::fieldStatics), 1);
    EXPECT_EQ(read->GetFieldInt(CStalBjeBerRec::fieldDisplacements), 0);
    EXPECT_EQ(read->GetFieldInt(CStalBjeBerRec::fieldDesign), 1);
    EXPECT_EQ(read->GetFieldInt(CStalBjeBerRec::fieldMethod), CStalBjeBerRec::methodPlastic);
    EXPECT_EQ(read->GetFieldInt(CStalBjeBerRec::fieldIncrease), 1);
    EXPECT_EQ(read->GetFieldString(CStalBjeBerRec::fieldRaised), "");
    EXPECT_TRUE(opened->GetStaalRoot()->GetRaisedSections().empty());
    CKsRecordList* spans = opened->GetStaalRoot()->GetList(KsList::spans);
    ASSERT_EQ(spans->GetCount(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_FLOAT_EQ(spans->GetRecord(i)->GetFieldFloat(CStavKsElem::fieldLength), 6000) << i;
    EXPECT_EQ(opened->GetStaalRoot()->GetList(KsList::combinations)->GetCount(), 1);
    EXPECT_FLOAT_EQ(opened->GetStaalRoot()->GetMaterialRecord()->GetFieldFloat(CStaalMatKsRec::fieldFy), 355);

    read->SetFieldString("IPE330\tIPE360", CStalBjeBerRec::fieldRaised);
    const std::string again = dir + "/igjen.ksm";
    ASSERT_TRUE(opened->OnSaveDocument(again));
    auto reread = open(again);
    std::filesystem::remove_all(dir);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(settingsOf(*reread)->GetFieldString(CStalBjeBerRec::fieldRaised), "IPE330\tIPE360");
}

// The material prints the program's long texts of the grade and the partial factors, in the
// material's order.
TEST_F(LastraDesignTest, TheMaterialPrintsTheProgramsTexts)
{
    auto* steel = dynamic_cast<CStaalMatKBRec*>(material());
    ASSERT_NE(steel, nullptr);
    CKsPrintFile::SetIntermediateFileSetting(0, 0);
    CTovPrintFile file;
    ASSERT_TRUE(file.Open("", CKsPrintFile::flagMemory | CKsPrintFile::flagTemporary));
    {
        KsReportTables tables(file);
        steel->Print(tables);
    }
    file.Finish();
    std::string listing;
    ASSERT_TRUE(KsPrint::Dump(*file.Target(), listing));
    std::size_t previous = 0;
    for (const char* text : {"Stålsort etter EN 1993", "Partialfaktor for spenningskontroll",
                             "Partialfaktor ved stabilitetskontroll", "Partialfaktor ved kontroll for brudd",
                             "Partialfaktor ved brannberegning"}) {
        const std::size_t at = listing.find(std::string("\"") + text + "\"");
        ASSERT_NE(at, std::string::npos) << text << "\n" << listing;
        EXPECT_GT(at, previous) << text;
        previous = at;
    }
    EXPECT_EQ(listing.find("Materialfaktor"), std::string::npos);
    EXPECT_EQ(listing.find("NS3472"), std::string::npos);
}

// An ultimate and a fire combination carry "Vipping" and "Plateknekking", then the two members,
// each opening its check view in the check-result graph frame with the design results' bit as
// status; a serviceability combination has no design item. A combination's support forces stay
// its view 6, and the supports' table offers the main geometry's clipboard format.
TEST_F(LastraDesignTest, TheDesignItemsOfUltimateAndFireCombinationsOnly)
{
    Build(10);
    CKombKBRec* fire = Add(KsCalcType::fire);
    CKombKBRec* sls = Add(KsCalcType::characteristic);
    ASSERT_EQ(Calculate() & CStalBjeBerRec::designValid, CStalBjeBerRec::designValid);
    struct Row {
        CKombKBRec* combination;
        std::vector<std::string> items;
    };
    const Row rows[] = {
        {uls, {"Vipping", "Plateknekking"}},
        {fire, {"Vipping", "Plateknekking"}},
        {sls, {}},
    };
    const char* const forms[] = {"CStalStavVippView", "CStalStavPlakneView"};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.combination->GetFieldInt(CKombKsRec::fieldType));
        ASSERT_NE(dynamic_cast<lastra::CKombStlBjRec*>(row.combination), nullptr);
        CKsChangeView* reactions = row.combination->GetChangeView(6, false);
        ASSERT_NE(reactions, nullptr);
        EXPECT_EQ(reactions->GetFormViewClass().name, "COpplKKreftKBAlfaView");
        CKsChangeView* view = row.combination->GetChangeView(2, false);
        if (row.items.empty()) {
            EXPECT_EQ(view, nullptr);
            EXPECT_TRUE(DesignCheckItems(row.combination).empty());
            for (int kind : {7, 12})
                EXPECT_EQ(row.combination->GetChangeView(kind, false), nullptr);
            continue;
        }
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetFormViewClass().name, "CStalStavResView");
        EXPECT_EQ(row.combination->GetDataStatus(view), CStalBjeBerRec::designValid);
        FakeTreeHost tree;
        const KsTreeItem item = KsInsertTreeItem(&tree, "Brudd", 76, 77, view, 0, 0);
        auto* node = dynamic_cast<lastra::CDimKombItemNode*>(tree.GetItemNode(item));
        ASSERT_NE(node, nullptr);
        if (tree.GetChildItem(item) == 0)
            node->InsertChildren(true);
        std::vector<std::string> texts;
        std::vector<CKsChangeView*> views;
        for (KsTreeItem child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child)) {
            texts.push_back(tree.GetItemText(child));
            views.push_back(tree.GetItemNode(child) ? tree.GetItemNode(child)->GetChangeView() : nullptr);
        }
        ASSERT_EQ(texts.size(), 4u) << "two checks, two members";
        EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 2), row.items);
        for (int i = 0; i < 2; ++i) {
            ASSERT_NE(views[i], nullptr);
            EXPECT_EQ(views[i]->GetFormViewClass().name, forms[i]);
            EXPECT_EQ(views[i]->GetGraphicViewClass().name, "CStalKBResultGrafFrame");
            EXPECT_EQ(views[i]->GetGraphicViewFlags(), 63u);
            EXPECT_EQ(row.combination->GetDataStatus(views[i]), CStalBjeBerRec::designValid);
        }
    }
    // An input change takes the design results' bit from the views' status.
    beam.Span(0)->ChangeFieldFloat(6100, userEdit, nullptr, CStavKsElem::fieldLength);
    EXPECT_EQ(uls->GetDataStatus(uls->GetChangeView(7, false)), 0);

    auto* nodes = dynamic_cast<lastra::CKnuteOpplStlBList*>(root->GetList(KsList::nodes));
    ASSERT_NE(nodes, nullptr);
    CKsChangeView* table = nodes->GetChangeView(0, false);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetFormViewClass().name, "CKnuteOpplStlBAlfaView");
    EXPECT_EQ(table->GetFormViewFlags() & 2u, 0u);
    EXPECT_EQ(table->GetGraphicViewFlags(), 0x8003Fu);
    const auto& formats = table->GetClipboardFormats();
    EXPECT_NE(std::find(formats.begin(), formats.end(), KsBeamClipboard::Format(KsBeamClipboard::mainGeometry)),
              formats.end());

    // The views asked for here outside a document's tree are the test's to free.
    nodes->RemoveChangeView(table, true);
    for (const Row& row : rows) {
        for (int kind : {7, 12, 2, 6})
            if (CKsChangeView* made = row.combination->GetChangeView(kind, true))
                row.combination->RemoveChangeView(made, true);
        for (int i = 0; i < 2; ++i)
            if (auto* member = dynamic_cast<CStalBjelkStavElem*>(beam.Span(i)))
                if (CStalBjelkKapStavRec* capacity = member->GetCapacityRecord(row.combination))
                    if (CKsChangeView* made = capacity->GetChangeView(CStalBjelkKapStavRec::designTree, true))
                        capacity->RemoveChangeView(made, true);
    }
}

// The design part of the report on O1, plastic: the maximum utilisations and the combination's
// utilisations without buckling columns, the stress utilisation UtnS = 45.0/223.1 = 20.17 % over
// the middle support (turned 90°: 45.0/(W_pl,z 125.2 cm³ · 355 MPa = 44.4 kNm) = 101 %, shown as
// "> 100.0 %"); the plate-buckling and span-stress tables print the web and y columns for a member
// at 0°, the flange and z columns for one turned 90°.
TEST_F(LastraDesignTest, TheDesignReportFollowsTheBendingAxis)
{
    struct Row {
        int rotation;
        const char* utilisation;
        std::vector<std::string> present, absent;
    };
    const Row rows[] = {
        {0, "20.17 %", {"IndY", "Steg", "Vz,Ed", "Chiw", "Lambdaw'", "My,Rd", "Vz,Rd", "my'", "vz'", "mvz'"},
         {"IndZ", "Flens", "Mz,Rd", "Vy,Rd", "mz'", "vy'", "mvy'"}},
        {1, "> 100.0 %", {"IndZ", "Flens", "Vy,Ed", "Chiw.y", "Lambdaw'y", "Mz,Rd", "Vy,Rd", "mz'", "vy'", "mvy'"},
         {"IndY", "Steg", "My,Rd", "Vz,Rd", "my'", "vz'", "mvz'"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rotation);
        NewDocument();
        Build(10, row.rotation);
        ASSERT_EQ(Calculate() & CStalBjeBerRec::designValid, CStalBjeBerRec::designValid);
        auto* print = dynamic_cast<CStalBjUtsRec*>(root->GetList(KsList::printSelection)->GetRecord(0));
        ASSERT_NE(print, nullptr);
        print->SetFieldInt(1, CStalBjUtsRec::fieldUtilisations);
        auto* choice = dynamic_cast<CKombValgStalBjRec*>(print->FindCombinationChoice(uls));
        ASSERT_NE(choice, nullptr);
        for (int field : {CKombValgStalBjRec::fieldUtilisation, CKombValgStalBjRec::fieldPlateBuckling})
            choice->SetFieldInt(1, field);
        choice->GetSpanChoices()->GetRecord(0)->SetFieldInt(1, CFeltValgDimensRec::fieldPrintStresses);
        // The design part the report appends to the beam's.
        CKsPrintFile::SetIntermediateFileSetting(0, 0);
        CTovPrintFile file;
        ASSERT_TRUE(file.Open("", CKsPrintFile::flagMemory | CKsPrintFile::flagTemporary));
        print->AppendToReport(file);
        file.Finish();
        std::string listing;
        ASSERT_TRUE(KsPrint::Dump(*file.Target(), listing));
        const std::size_t design = listing.find("\"Maksimale utnyttelser\"");
        ASSERT_NE(design, std::string::npos) << listing;
        const std::string part = listing.substr(design);
        auto has = [&](const std::string& text) { return part.find("\"" + text + "\"") != std::string::npos; };
        for (const char* text : {"Utnyttelser", "UtnLT", "UtnS", "BetaMy", "BetaMz", "Plateknekking", "Feltnummer: 1"})
            EXPECT_TRUE(has(text)) << text;
        for (const char* text : {"Utn.y", "Utn.z", "Cmi.y", "Cmi.z", "Knekking om svak akse", "Interaksjon"})
            EXPECT_FALSE(has(text)) << text;
        for (const std::string& text : row.present)
            EXPECT_TRUE(has(text)) << text;
        for (const std::string& text : row.absent)
            EXPECT_FALSE(has(text)) << text;
        EXPECT_TRUE(has(row.utilisation)) << part.substr(0, 3000);
        // The maximum utilisations read the members' summaries.
        const std::string envelope = part.substr(0, part.find("Dimensjonering for kombinasjon"));
        EXPECT_NE(envelope.find("\"" + std::string(row.utilisation) + "\""), std::string::npos) << envelope;
    }
}

// The design part with "Ikke aktuelt" in many columns, for a member at 0° and one turned 90°: no
// text of a printed table crosses into the next column; before, the plate-buckling table read
// "Nkkdkke aktuelt" where "Ikke aktuelt" ran over "Nei".
TEST_F(LastraDesignTest, NoPrintedTextRunsIntoTheNextColumn)
{
    KsBeamReportGenerator::Install();
    for (int rotation : {0, 1}) {
        SCOPED_TRACE(rotation);
        NewDocument();
        Build(10, rotation);
        ASSERT_EQ(Calculate() & CStalBjeBerRec::designValid, CStalBjeBerRec::designValid);
        auto* print = dynamic_cast<CStalBjUtsRec*>(root->GetList(KsList::printSelection)->GetRecord(0));
        ASSERT_NE(print, nullptr);
        print->SetFieldInt(1, CStalBjUtsRec::fieldUtilisations);
        auto* choice = dynamic_cast<CKombValgStalBjRec*>(print->FindCombinationChoice(uls));
        ASSERT_NE(choice, nullptr);
        for (int field : {CKombValgStalBjRec::fieldUtilisation, CKombValgStalBjRec::fieldPlateBuckling,
                          CKombValgStalBjRec::fieldLateralTorsional})
            choice->SetFieldInt(1, field);
        choice->GetSpanChoices()->GetRecord(0)->SetFieldInt(1, CFeltValgDimensRec::fieldPrintStresses);
        CKsPrintFile::SetIntermediateFileSetting(0, 0);
        std::unique_ptr<CTovPrintFile> file(print->GenerateReport());
        ASSERT_NE(file, nullptr);
        const std::vector<KsPrintedRun> runs = KsReplayTextRuns(*file);
        ASSERT_GT(runs.size(), 100u);
        std::vector<std::string> clashes;
        for (const auto& [a, b] : KsClashingRuns(runs, KsCountry().GetDecimalChar()))
            clashes.push_back("page " + std::to_string(a.page) + ": \"" + a.text + "\" runs into \"" + b.text + "\"");
        EXPECT_EQ(clashes, std::vector<std::string>{});
    }
}

// "Hovedgeometri" on paper: "L", "Llt" (mm), "Oppl.type", "idU", "idO", "Ttype", "id", "S", "I"
// (mm4, "Treghetsmoment"), "A" (mm2), the span length and the axis distance without unit; an
// empty node list prints no table.
TEST_F(LastraDesignTest, TheMainGeometryTableHasTheProgramsColumns)
{
    Build(10);
    auto* nodes = dynamic_cast<lastra::CKnuteOpplStlBList*>(root->GetList(KsList::nodes));
    ASSERT_NE(nodes, nullptr);
    auto listing = [&] {
        CKsPrintFile::SetIntermediateFileSetting(0, 0);
        CTovPrintFile file;
        EXPECT_TRUE(file.Open("", CKsPrintFile::flagMemory | CKsPrintFile::flagTemporary));
        {
            KsReportTables tables(file);
            nodes->PrintMainGeometry(tables);
        }
        file.Finish();
        std::string out;
        EXPECT_TRUE(KsPrint::Dump(*file.Target(), out));
        return out;
    };
    const std::string text = listing();
    std::vector<std::string> headings;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find("TekstVedTab") != std::string::npos && line.find("MålTekst") == std::string::npos)
            headings.push_back(line.substr(line.find('"') + 1, line.find('"', line.find('"') + 1) - line.find('"') - 1));
    const std::vector<std::string> wanted = {"Felt", "L", "Llt", "Oppl.type", "idU", "idO", "Ttype", "id", "S", "I", "A"};
    ASSERT_GE(headings.size(), wanted.size()) << text;
    EXPECT_EQ(std::vector<std::string>(headings.begin(), headings.begin() + static_cast<long>(wanted.size())), wanted);
    // The units under the headings: Llt, I and A only.
    const std::vector<std::string> units = {"mm", "mm4", "mm2"};
    EXPECT_EQ(std::vector<std::string>(headings.begin() + static_cast<long>(wanted.size()),
                                       headings.begin() + static_cast<long>(wanted.size() + units.size())),
              units);
    EXPECT_NE(text.find("\"Treghetsmoment\""), std::string::npos);
    EXPECT_NE(text.find("\"Hovedgeometri\""), std::string::npos);

    while (nodes->GetCount() > 0)
        nodes->RemoveAtIndex(0);
    EXPECT_EQ(listing().find("Hovedgeometri"), std::string::npos);
}

// What the reduced configuration leaves out has no list and no record in a document of the
// program: not in a new one, not after support kinds and a pasted main geometry, not after a
// run, not in one opened from its file. The beam root's lists are 1211, 1212, 114, 112, 111, 115,
// 1235, 117, 119, 1261 and 1262 in this order; the members are the beam layer's plain list of
// steel members. Saved, opened and saved again the file is the same, and O1 calculates as before:
// M = qL²/8 = 45.0 kNm over the middle support, reactions 3qL/8 = 22.5 and 10qL/8 = 75.0 kN.
TEST_F(LastraDesignTest, NoneOfTheLeftOutRecordsExistsInTheProgramsDocuments)
{
    const std::set<std::string> leftOut = {"CKBYtreFriRec",  "CYtreFriRec",     "CNormalLastKBRec",
                                           "CKnuteKopiKBElem", "CStavKopiKBElem", "CKombKopiKBRec",
                                           "CLastKopiKBRec",  "CTverrKopiForskyLastRec", "CTverrsnittKopiKBElem",
                                           "CStavStlBList", "CStavAvsVariabRec", "CStavAvsVariabList"};
    auto check = [&](const std::string& when) {
        SCOPED_TRACE(when);
        std::vector<std::string> found;
        std::vector<CKsRecordList*> pending(root->GetChildLists()->begin(), root->GetChildLists()->end());
        while (!pending.empty()) {
            CKsRecordList* list = pending.back();
            pending.pop_back();
            if (leftOut.count(list->GetRuntimeClass()->className))
                found.push_back(list->GetRuntimeClass()->className);
            for (int i = 0; i < list->GetCount(); ++i) {
                CKsRecord* record = list->GetRecord(i);
                if (leftOut.count(record->GetRuntimeClass()->className))
                    found.push_back(record->GetRuntimeClass()->className);
                if (const std::vector<CKsRecordList*>* children = record->GetChildLists())
                    pending.insert(pending.end(), children->begin(), children->end());
            }
        }
        EXPECT_EQ(found, std::vector<std::string>{});
        const std::set<int> beamLists = {1211, 1212, 114, 112, 111, 115, 1235, 117, 119, 1261, 1262, 1263, 1264};
        std::vector<int> ids;
        for (CKsRecordList* list : *root->GetChildLists())
            if (const int id = root->GetListId(list); beamLists.count(id))
                ids.push_back(id);
        EXPECT_EQ(ids, (std::vector<int>{1211, 1212, 114, 112, 111, 115, 1235, 117, 119, 1261, 1262}));
        EXPECT_EQ(*root->GetListRef(KsList::elementCopies), nullptr);
        EXPECT_EQ(*root->GetListRef(KsList::nodeCopies), nullptr);
        CKsRecordList* members = root->GetList(KsList::spans);
        ASSERT_NE(members, nullptr);
        EXPECT_EQ(members->GetRuntimeClass(), KS_RUNTIME_CLASS(CStavKBList));
        for (int i = 0; i < members->GetCount(); ++i) {
            EXPECT_NE(dynamic_cast<CStalBjelkStavElem*>(members->GetRecord(i)), nullptr) << i;
            // One prismatic segment, with its geometry, over the whole span.
            CKsRecordList* segments = beam.Span(i)->GetList(KsList::segments);
            ASSERT_NE(segments, nullptr) << i;
            ASSERT_EQ(segments->GetCount(), 1) << i;
            auto* segment = dynamic_cast<CStavAvsPrismKBRec*>(segments->GetRecord(0));
            ASSERT_NE(segment, nullptr) << i;
            EXPECT_NE(segment->GetFieldRecord(CStavAvsPrismKBRec::fieldGeometry), nullptr) << i;
            EXPECT_EQ(beam.Span(i)->GetGeometryAt(0.5f * beam.Span(i)->GetFieldFloat(CStavKsElem::fieldLength), false),
                      segment->GetFieldRecord(CStavAvsPrismKBRec::fieldGeometry)) << i;
        }
        for (int j = 0; j < root->GetList(KsList::nodes)->GetCount(); ++j) {
            EXPECT_EQ(beam.Node(j)->GetFreedomRecord(), nullptr) << j;
            EXPECT_EQ(*beam.Node(j)->GetListRef(KsList::list161), nullptr) << j;
        }
    };
    check("new");

    // The kinds a support takes, and the main geometry copied and pasted over itself.
    for (int i = 0; i < 2; ++i)
        beam.AppendSpan(6000);
    for (int type : {CKnuteOpplKBElem::fixed, CKnuteOpplKBElem::cantilever, CKnuteOpplKBElem::columnBelow,
                     CKnuteOpplKBElem::pinned})
        beam.SetSupport(2, type);
    // Each span with a geometry of its own: the paste gives each span its copied geometry.
    auto* members = dynamic_cast<CStavKBList*>(root->GetList(KsList::spans));
    CStalGeom_I_KBRec* geometries[2] = {};
    for (int i = 0; i < 2; ++i) {
        geometries[i] = new CStalGeom_I_KBRec;
        root->GetList(KsList::geometries)->AddTail(geometries[i]);
        ASSERT_TRUE(geometries[i]->SetProfile(Row(i == 0 ? "IPE300" : "IPE240")));
        members->AssignGeometry(beam.Span(i), geometries[i]);
    }
    CKsRecord* first = geometries[0];
    CKsRecord* second = geometries[1];
    ASSERT_EQ(beam.Span(0)->GetGeometryAt(0.0f, false), first);
    std::unique_ptr<KsDataObject> copied{members->CreateClipboardData()};
    ASSERT_NE(copied, nullptr);
    members->AssignGeometry(beam.Span(0), second);
    members->AssignGeometry(beam.Span(1), first);
    members->Paste(copied.get());
    EXPECT_TRUE(messages.messages.empty()) << messages.messages.front().text;
    ASSERT_EQ(members->GetCount(), 2);
    EXPECT_EQ(beam.Span(0)->GetGeometryAt(0.0f, false), first);
    EXPECT_EQ(beam.Span(1)->GetGeometryAt(0.0f, false), second);
    check("pasted");

    NewDocument();
    Build(10);
    ASSERT_TRUE(Calculate() & CStaBjeBerRec::staticsValid);
    check("calculated");

    char pattern[] = "/tmp/ks-lastra-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/o1.ksm";
    const std::string again = std::string(pattern) + "/o1-igjen.ksm";
    auto opened = std::make_unique<CKsStalbjelkDoc>();
    {
        // A file holds the second it was saved in: both saves are made in the same second, so
        // that the bytes compare the documents and not the clock.
        struct SameSecond {
            SameSecond() { KsTime::SetClock([] { return std::int64_t{1700000000}; }); }
            ~SameSecond() { KsTime::SetClock(nullptr); }
        } clock;
        ASSERT_TRUE(doc->OnSaveDocument(path));
        ASSERT_TRUE(opened->OnOpenDocument(path));
        ASSERT_TRUE(opened->OnSaveDocument(again));
    }
    auto bytes = [](const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(bytes(again), bytes(path));
    std::filesystem::remove_all(pattern);
    doc = std::move(opened);
    root = dynamic_cast<CStaalBjelkeKsRec*>(doc->GetStaalRoot());
    ASSERT_NE(root, nullptr);
    beam.root = root;
    check("opened");

    uls = dynamic_cast<CKombKBRec*>(root->GetList(KsList::combinations)->GetRecord(0));
    ASSERT_TRUE(Calculate() & CStaBjeBerRec::staticsValid);
    check("calculated again");
    auto* envelope = dynamic_cast<CTKombKBSnittRec*>(
        KsResultList::Find(SectionAt(0, 6000)->GetList(KsList::sectionCombination), uls));
    ASSERT_NE(envelope, nullptr);
    EXPECT_NEAR(envelope->Value(CTKombKBSnittRec::fieldMinMoment), 45.0, 1e-3);
    const double reactions[] = {22.5, 75.0, 22.5};
    for (int j = 0; j < 3; ++j) {
        CKsRecord* support = KsResultList::Find(beam.Node(j)->GetList(KsList::supportCombination), uls);
        ASSERT_NE(support, nullptr) << j;
        EXPECT_NEAR(support->GetFieldFloat(11), reactions[j], 1e-3) << j;
    }

    // The computed self-weight: IPE 300 weighs 42.2 kg/m (published), uniform over each span.
    auto* loadCases = dynamic_cast<CLasterKBList*>(root->GetList(KsList::loadCases));
    ASSERT_TRUE(loadCases->AddSelfWeightCase());
    CEgenLastKBRec* selfWeight = loadCases->FindSelfWeightCase();
    ASSERT_NE(selfWeight, nullptr);
    ASSERT_EQ(selfWeight->GetLoads()->GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        auto* weight = dynamic_cast<CEnkLastKsRec*>(selfWeight->GetLoads()->GetRecord(i));
        ASSERT_NE(weight, nullptr) << i;
        EXPECT_EQ(weight->GetFieldInt(CEnkLastKsRec::fieldKind), CEnkLastKsRec::kindUniform) << i;
        EXPECT_NEAR(weight->GetFieldFloat(CEnkLastKsRec::fieldValue), 42.2 * CEgenLastKBRec::gravity / 1000.0, 1e-3)
            << i;
    }
    // A span given IPE 240 (30.7 kg/m, published) carries that weight; the other keeps its own.
    auto* lighter = new CStalGeom_I_KBRec;
    root->GetList(KsList::geometries)->AddTail(lighter);
    ASSERT_TRUE(lighter->SetProfile(Row("IPE240")));
    dynamic_cast<CStavKBList*>(root->GetList(KsList::spans))->AssignGeometry(beam.Span(0), lighter);
    ASSERT_EQ(selfWeight->GetLoads()->GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        CKsRecord* weight = selfWeight->GetLoads()->GetRecord(i);
        const double kgPerM = weight->GetFieldRecord(CEnkLastKsRec::fieldSpan) == beam.Span(0) ? 30.7 : 42.2;
        EXPECT_NEAR(weight->GetFieldFloat(CEnkLastKsRec::fieldValue), kgPerM * CEgenLastKBRec::gravity / 1000.0, 1e-3)
            << i;
    }
    check("with self-weight");
}

// The axial force is no load kind of the program: the load list makes none and a typed kind 6 is
// not stored; a pasted load case or list with one shows "Dette gikk til @&* @@£$!" and leaves the
// load cases as they were, with or without an action open around the paste; a file with one is
// refused with the archive's message for a class it does not know.
TEST_F(LastraDesignTest, AnAxialForceIsRefusedWhereverItComesFrom)
{
    Build(10);
    auto* loads = dynamic_cast<CLasterKBList*>(root->GetList(KsList::loadCases));
    ASSERT_NE(loads, nullptr);
    EXPECT_EQ(load->GetLoads()->CreateListRecord(CEnkLastKsRec::kindAxial, CEnkLastKsRec::fieldKind), nullptr);
    CKsRecord* uniform = load->GetLoads()->GetRecord(0);
    EXPECT_EQ(uniform->ChangeFieldInt(CEnkLastKsRec::kindAxial, userEdit, nullptr, CEnkLastKsRec::fieldKind), 0);
    EXPECT_EQ(load->GetLoads()->GetRecord(0), uniform);
    EXPECT_EQ(uniform->GetFieldInt(CEnkLastKsRec::fieldKind), CEnkLastKsRec::kindUniform);

    // A load case with an axial force, as another program's clipboard or file brings it.
    CLastKBRec* axial = beam.AddLoadCase("N");
    auto* force = new CNormalLastKBRec;
    axial->GetLoads()->AddTail(force);
    force->SetFieldRecord(beam.Span(0), CEnkLastKsRec::fieldSpan);
    force->SetFieldFloat(100.0f, CEnkLastKsRec::fieldValue);
    std::unique_ptr<KsDataObject> one{axial->CreateClipboardData()};
    std::unique_ptr<KsDataObject> all{loads->CreateClipboardData()};

    char pattern[] = "/tmp/ks-lastra-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/aksial.ksm";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    loads->RemoveAtIndex(loads->IndexOf(axial));
    const auto input = [&] {
        return beam.DescribeLists({KsList::loadCases, KsList::combinations}, {KsList::singleLoads, KsList::combinationEntries});
    };
    const std::string before = input();
    CKsUndoList* undo = doc->GetUndoList();
    for (KsDataObject* data : {one.get(), all.get()})
        for (bool outerAction : {true, false}) {
            SCOPED_TRACE(std::string(data == one.get() ? "one" : "all") + (outerAction ? " in an action" : ""));
            messages.messages.clear();
            {
                KsUndoActionScope action(outerAction ? undo : nullptr, 27455);
                loads->Paste(data);
            }
            ASSERT_EQ(messages.messages.size(), 1u);
            EXPECT_EQ(messages.messages[0].text, "Dette gikk til @&* @@£$!");
            EXPECT_EQ(input(), before);
        }

    messages.messages.clear();
    ReportException(KsArchiveException(KsArchiveException::badClass));
    ASSERT_EQ(messages.messages.size(), 1u);
    const std::string unknownClass = messages.messages[0].text;
    messages.messages.clear();
    auto opened = std::make_unique<CKsStalbjelkDoc>();
    EXPECT_FALSE(opened->OnOpenDocument(path));
    std::filesystem::remove_all(pattern);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, unknownClass);
    EXPECT_EQ(input(), before);
}

}  // namespace lastra::test

namespace lastra::test {
// O1 at 21 kN/m with the lateral-torsional length 6000 mm given on both spans, C1 = 1.00: the
// check runs (it read "Ikke aktuelt" before) against the hand M_cr of HandLateralTorsional.h
// (90.5 kNm, below M_Ed 94.5 kNm). Tolerance 1 %.
TEST_F(LastraDesignTest, AGivenLateralTorsionalLengthIsChecked)
{
    Build(21);
    for (int i = 0; i < 2; ++i)
        beam.Span(i)->ChangeFieldFloat(6000, userEdit, nullptr, CStalStavKsElem::fieldLLT);
    ASSERT_TRUE(Calculate() & CStalBjeBerRec::designValid);
    const double mcr = handlt::Ipe300Over6mAt21().mcr;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        CKsRecord* result = Member(i)->FindResult(uls);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->GetFieldInt(CStalKapStavResultEuro::fieldLateralTorsional), 1);
        EXPECT_NEAR(result->GetFieldFloat(CStalKapStavResult::fieldMcr), mcr, 0.01 * mcr);
        EXPECT_GT(result->GetFieldFloat(CStalKapStavResult::fieldMaxExpressionLT), 1.0f);
    }
}

namespace {
std::vector<int> Directions(CLastKBRec* loadCase)
{
    std::vector<int> out;
    CKsRecordList* loads = *loadCase->GetListRef(KsList::singleLoads);
    for (int i = 0; i < loads->GetCount(); ++i)
        out.push_back(loads->GetRecord(i)->GetFieldInt(CEnkLastKsRec::fieldDirection));
    return out;
}
}  // namespace

// Every load of the program acts in the vertical plane. A file whose loads carry another
// direction (as the old direction column stored it: "Y" and "X" on uniform loads) opens with
// every load vertical, says so once and is modified; a file of vertical loads, the moment load's
// included, opens without a word.
TEST_F(LastraDesignTest, LoadsOfAnotherDirectionAreReadAsVerticalWithAMessage)
{
    Build(10);
    CKsRecordList* loads = *load->GetListRef(KsList::singleLoads);
    ASSERT_EQ(loads->GetCount(), 2);
    loads->GetRecord(0)->SetFieldInt(CEnkLastKsRec::directionY, CEnkLastKsRec::fieldDirection);
    loads->GetRecord(1)->SetFieldInt(CEnkLastKsRec::directionX, CEnkLastKsRec::fieldDirection);
    beam.AddLoad(load, CEnkLastKsRec::kindMoment, 0, 5.0f, 3000.0f);
    const std::vector<int> vertical = {CEnkLastKsRec::directionZ, CEnkLastKsRec::directionZ, CEnkLastKsRec::directionY};

    char pattern[] = "/tmp/ks-lastra-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string first = std::string(pattern) + "/retning.ksm", second = std::string(pattern) + "/vertikal.ksm";
    ASSERT_TRUE(doc->OnSaveDocument(first));
    messages.messages.clear();
    CKsStalbjelkDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(first));
    auto* read = dynamic_cast<CLastKBRec*>(opened.GetStaalRoot()->GetList(KsList::loadCases)->GetRecord(0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Directions(read), vertical);
    EXPECT_EQ(messages.messages.size(), 1u);
    EXPECT_TRUE(Shown(CKsStalbjelkDoc::msgLoadsMadeVertical));
    EXPECT_TRUE(opened.IsModified());

    ASSERT_TRUE(opened.OnSaveDocument(second));
    messages.messages.clear();
    CKsStalbjelkDoc again;
    ASSERT_TRUE(again.OnOpenDocument(second));
    std::filesystem::remove_all(pattern);
    auto* reread = dynamic_cast<CLastKBRec*>(again.GetStaalRoot()->GetList(KsList::loadCases)->GetRecord(0));
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(Directions(reread), vertical);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_FALSE(again.IsModified());
}

}  // namespace lastra::test

namespace lastra::test {
// A 3 m overhang behind a 3 m span, IPE 300 S355, 10 kN at the tip, the spans' lateral-torsional
// lengths as their lengths left them: the overhang's check takes twice its length (M_cr of
// HandLateralTorsional.h over 6 m, 90.5 kNm, where its own 3 m gave 250.8 kNm, far above the
// elastic value of even a built-in cantilever under a tip load on the top flange, 165.0 kNm), the
// span behind its own 3 m; the overhang's length shows as the check took it. Tolerance 1 %.
TEST_F(LastraDesignTest, AnOverhangTakesTwiceItsLengthByDefault)
{
    for (int i = 0; i < 2; ++i)
        beam.AppendSpan(3000);
    beam.SetSupport(0, CKnuteOpplKBElem::pinned);
    beam.SetSupport(1, CKnuteOpplKBElem::pinned);
    beam.SetSupport(2, CKnuteOpplKBElem::cantilever);
    root->SetNationalAnnex(0, 0);
    material()->ChangeFieldInt(gradeS355, userEdit, nullptr, CStaalMatKsRec::fieldGrade);
    geometry = new CStalGeom_I_KBRec;
    root->GetList(KsList::geometries)->AddTail(geometry);
    ASSERT_TRUE(geometry->SetProfile(Row("IPE300")));
    auto* members = dynamic_cast<CStavKBList*>(root->GetList(KsList::spans));
    ASSERT_NE(members, nullptr);
    for (int i = 0; i < 2; ++i)
        members->AssignGeometry(beam.Span(i), geometry);
    load = beam.AddLoadCase("Nyttelast");
    beam.AddLoad(load, CEnkLastKsRec::kindPoint, 1, 10, 3000);
    uls = Add(KsCalcType::ultimate);
    Set(CStalBjeBerRec::fieldDisplacements, 0);
    Set(CStalBjeBerRec::fieldDesign, 1);
    Set(CStalBjeBerRec::fieldMethod, CStalBjeBerRec::methodPlastic);
    ASSERT_TRUE(Calculate() & CStalBjeBerRec::designValid)
        << (messages.messages.empty() ? std::string() : messages.messages.back().text);

    const handlt::Profile ipe300{603.8e-8, 20.12e-8, 125.9e-9, 628.4e-6, 355e3};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        CKsRecord* result = Member(i)->FindResult(uls);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->GetFieldInt(CStalKapStavResultEuro::fieldLateralTorsional), 1);
        const double mcr = handlt::CriticalMoment(ipe300, i == 0 ? 3.0 : 6.0);
        EXPECT_NEAR(result->GetFieldFloat(CStalKapStavResult::fieldMcr), mcr, 0.01 * mcr);
    }
    EXPECT_LT(Member(1)->FindResult(uls)->GetFieldFloat(CStalKapStavResult::fieldMcr), 165.0f);
    std::string shown;
    Member(1)->FormatField(shown, CStalStavKsElem::fieldLLT, 0, 0);
    EXPECT_EQ(shown, "6000");
    EXPECT_FLOAT_EQ(Member(1)->GetFieldFloat(CStalStavKsElem::fieldLLT), 3000.0f);
}

// 50 kN on the first inner support of three 5 m spans of IPE 300 under q = 10 kN/m, typed at x = 0
// of span 2 or at x = L of span 1: the design reads each span from inside it, so both typings
// check alike and as by hand. Three equal spans: M_B = qL²/10 = 25 kNm, the shear at the end of
// span 1 6qL/10 = 30 kN, at the start of span 2 qL/2 = 25 kN (the 50 kN goes into the support);
// V_pl,Rd = A_v·f_y/√3 with A_v = A − 2b·t_f + (t_w + 2r)·t_f = 2568 mm²: 526.3 kN.
TEST_F(LastraDesignTest, ALoadOnASupportIsReadInsideEachSpanHoweverItWasTyped)
{
    const double vplRd = (5381 - 2 * 150 * 10.7 + (7.1 + 2 * 15) * 10.7) * 355 / std::sqrt(3.0) / 1000;
    struct Read {
        float startShear, startMoment, endShear, uVz, uMember;
    };
    std::vector<std::array<Read, 2>> reads;   // typing, span 1 and 2
    for (int typing = 0; typing < 2; ++typing) {
        SCOPED_TRACE(typing == 0 ? "typed at x = 0 of span 2" : "typed at x = L of span 1");
        NewDocument();
        lengths = {5000, 5000, 5000};
        Build(10);
        beam.AddLoad(load, CEnkLastKsRec::kindPoint, typing == 0 ? 1 : 0, 50, typing == 0 ? 0.0f : 5000.0f);
        const int state = Calculate();
        ASSERT_TRUE(state & CStalBjeBerRec::designValid) << state;
        std::array<Read, 2> read{};
        for (int i = 0; i < 2; ++i) {
            auto* summary = dynamic_cast<CFeltKreftKBRec*>(
                KsResultList::Find(Member(i)->GetList(KsList::spanForces), uls));
            ASSERT_NE(summary, nullptr);
            // The design forces of the span's end next to the node: span 1's last, span 2's first.
            CStaalKapSnittRec* forces = Forces(i, i == 0 ? 5000.0f : 0.0f, uls);
            CStalKapTverrResult* result = SectionResult(i, i == 0 ? 5000.0f : 0.0f, uls);
            auto* statics = dynamic_cast<CStatikkStalStavKB*>(Member(i)->GetStatikkStav());
            ASSERT_TRUE(forces && result && statics && statics->GetDesignResult());
            read[static_cast<std::size_t>(i)] = {
                summary->GetFieldFloat(CFeltKreftKBRec::fieldLeftShear),
                summary->GetFieldFloat(CFeltKreftKBRec::fieldLeftMoment),
                summary->GetFieldFloat(CFeltKreftKBRec::fieldRightShear),
                result->GetFieldFloat(CStalKapTverrResult::fieldUVz),
                statics->GetDesignResult()->GetFieldFloat(CStalKapStavResult::fieldMaxSectionUtilisation)};
            EXPECT_NEAR(std::fabs(forces->GetFieldFloat(CStaalKapSnittRec::fieldVz)), i == 0 ? 30.0 : 25.0, 0.01) << i;
            EXPECT_NEAR(std::fabs(forces->GetFieldFloat(CStaalKapSnittRec::fieldMy)), 25.0, 0.01) << i;
        }
        reads.push_back(read);
        // Span 2 starts under qL/2 and M_B; span 1 ends under 6qL/10.
        EXPECT_NEAR(read[1].startShear, 25.0, 0.01);
        EXPECT_NEAR(read[1].startMoment, 25.0, 0.01);
        EXPECT_NEAR(read[0].endShear, -30.0, 0.01);
        EXPECT_NEAR(read[0].uVz, 30.0 / vplRd, 0.001);
        EXPECT_NEAR(read[1].uVz, 25.0 / vplRd, 0.001);
        // The member's largest: M_B over M_pl,Rd, the shear well under half of V_pl,Rd.
        for (int i = 0; i < 2; ++i)
            EXPECT_NEAR(read[static_cast<std::size_t>(i)].uMember, 25.0 / mplRd, 0.002) << i;
    }
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE("span " + std::to_string(i + 1));
        EXPECT_NEAR(reads[0][i].startShear, reads[1][i].startShear, 0.01);
        EXPECT_NEAR(reads[0][i].startMoment, reads[1][i].startMoment, 0.01);
        EXPECT_NEAR(reads[0][i].endShear, reads[1][i].endShear, 0.01);
        EXPECT_NEAR(reads[0][i].uVz, reads[1][i].uVz, 1e-4);
        EXPECT_NEAR(reads[0][i].uMember, reads[1][i].uMember, 1e-4);
    }
}

}  // namespace lastra::test
