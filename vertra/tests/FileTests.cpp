// Documents on disk: a design document saved and opened again, older files of this program, and
// files of the plane-beam program taken over under this program's extension.

#include "DesignRunFixture.h"
#include "VertraFixture.h"

#include "CheckResults.h"
#include "EnkLastKsRec.h"
#include "ForceResultRecords.h"
#include "KombStlBjRec.h"
#include "KsFiles.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "SoylOpplSlbjElem.h"
#include "StaalBjelkeKsRec.h"
#include "StaalMatKBRec.h"
#include "StalBjUtsRec.h"
#include "StalBjeBerRec.h"
#include "StalBjelkStavElem.h"
#include "StalGeomKBRec.h"
#include "StalStavKsElem.h"
#include "StalTverrsnitt.h"
#include "StavKBList.h"
#include "VertraModel.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

namespace vertratest {
namespace {

// A document whose header names the module and version a test gives, as an older file has them.
class OldDocument : public CKsStalbjelkDoc {
public:
    void SetHeader(int module, int version)
    {
        m_nModuleId = module;
        m_nFileVersion = version;
        m_nVersionWord = version + versionOffset;
    }
};

class FileTest : public VertraTest {
protected:
    std::string Path(const std::string& name) { return configDir + "/" + name; }
    // A new design document of the header given, with one fire combination at 500 °C.
    std::unique_ptr<OldDocument> NewOld(int module, int version)
    {
        app.SetCurrentModel(KsVertra::modelDesign);
        auto old = std::make_unique<OldDocument>();
        EXPECT_TRUE(old->OnNewDocument());
        // A member with its sections, supports and their result records, as the file holds them.
        CKsRecordList* spans = old->GetStaalRoot()->GetList(KsList::spans);
        CKsRecord* span = CKsRecordList::GetAt(spans->AddTail(nullptr));
        span->ChangeFieldFloat(6000, userEdit, nullptr, CStavKsElem::fieldLength);
        CKsRecordList* combinations = old->GetStaalRoot()->GetList(KsList::combinations);
        CKsRecord* fire = CKsRecordList::GetAt(combinations->AddTail(nullptr));
        fire->ChangeFieldInt(KsCalcType::fire, userEdit, nullptr, CKombKsRec::fieldType);
        fire->ChangeFieldFloat(500, userEdit, nullptr, CKombStlBjRec::fieldTemperature);
        old->SetHeader(module, version);
        return old;
    }
    // The print choices of the document's first combination.
    static CKsRecord* Choice(CKsStalbjelkDoc* document)
    {
        CStaBjeUtsRec* print = document->GetStaalRoot()->GetPrintSelection();
        return print && print->GetCombinationChoices()->GetCount() > 0 ? print->GetCombinationChoices()->GetRecord(0)
                                                                       : nullptr;
    }
    // Every steel print choice of the first combination switched on.
    static void ChooseAll(CKsStalbjelkDoc* document)
    {
        CKsRecord* choice = Choice(document);
        ASSERT_TRUE(dynamic_cast<CKombValgStalBjRec*>(choice));
        for (int id = CKombValgStalBjRec::fieldUtilisation; id <= CKombValgStalBjRec::fieldPlateBuckling; ++id)
            choice->ChangeFieldInt(1, userEdit, nullptr, id);
    }
    // Fields 6 to 13 of the first combination's choices as 0 and 1.
    static std::string Chosen(CKsStalbjelkDoc* document)
    {
        std::string out;
        for (int id = CKombValgStalBjRec::fieldUtilisation; id <= CKombValgStalBjRec::fieldPlateBuckling; ++id)
            out += std::to_string(Choice(document)->GetFieldInt(id));
        return out;
    }
    std::unique_ptr<CKsStalbjelkDoc> Open(const std::string& path)
    {
        auto opened = std::make_unique<CKsStalbjelkDoc>();
        if (!opened->OnOpenDocument(path))
            return nullptr;
        return opened;
    }
};

// A model-4 document with an IPE 300 geometry, a member and a fire combination comes back with
// the same classes and values.
TEST_F(FileTest, ADesignDocumentReopensEqual)
{
    OpenShippedTable();
    auto* geometries = dynamic_cast<CStaalGeomKBList*>(List(KsList::geometries));
    auto* geometry = dynamic_cast<CStalGeomKBRec*>(geometries->InsertNewGeometry());
    ASSERT_NE(KsChooseGeometryProfile(doc.get(), geometry, Row(4, "IPE300")), nullptr);
    auto* member = dynamic_cast<CStalBjelkStavElem*>(Append(KsList::spans));
    member->ChangeFieldFloat(6000, userEdit, nullptr, CStavKsElem::fieldLength);
    CKsRecord* fire = Append(KsList::combinations);
    fire->ChangeFieldInt(KsCalcType::fire, userEdit, nullptr, CKombKsRec::fieldType);
    fire->ChangeFieldFloat(450, userEdit, nullptr, CKombStlBjRec::fieldTemperature);
    member->GetCapacityRecord(fire)->ChangeFieldFloat(1.13f, userEdit, nullptr, CStaalKapStavRec::fieldC1);
    root->GetMaterialRecord()->ChangeFieldInt(3, userEdit, nullptr, CStaalMatKsRec::fieldGrade);
    auto* column = dynamic_cast<CSoylOpplSlbjElem*>(Append(KsList::columnGeometries));
    ASSERT_NE(column, nullptr);
    column->ChangeFieldInt(CSoylOpplSlbjElem::steelProfile, userEdit, nullptr, CSoylOpplKsElem::fieldKind);
    ASSERT_TRUE(KsTakeColumnProfile(doc.get(), column, Row(1, "HE200B")));
    const std::string path = Path("bjelke.ksn");
    ASSERT_TRUE(doc->OnSaveDocument(path));

    auto opened = Open(path);
    ASSERT_NE(opened, nullptr);
    CStaalBjelkeKsRec* back = opened->GetStaalRoot();
    EXPECT_EQ(back->GetModelId(), KsVertra::modelDesign);
    auto* ipe = dynamic_cast<CStalGeom_I_KBRec*>(back->GetList(KsList::geometries)->GetRecord(0));
    ASSERT_NE(ipe, nullptr);
    EXPECT_EQ(ipe->GetFieldString(CTGeomKsRec::fieldName), "IPE300");
    EXPECT_NEAR(ipe->GetFieldFloat(CTGeomKsRec::fieldI), 8.356e7f, 8.356e4f);
    EXPECT_NE(ipe->GetSteelProfile(), nullptr);
    auto* fireBack = dynamic_cast<CKombStlBjRec*>(back->GetList(KsList::combinations)->GetRecord(0));
    ASSERT_NE(fireBack, nullptr);
    EXPECT_FLOAT_EQ(fireBack->GetTemperature(), 450);
    auto* memberBack = dynamic_cast<CStalBjelkStavElem*>(back->GetList(KsList::spans)->GetRecord(0));
    ASSERT_NE(memberBack, nullptr);
    EXPECT_FLOAT_EQ(memberBack->GetFieldFloat(CStavKsElem::fieldLength), 6000);
    ASSERT_NE(memberBack->GetCapacityRecord(fireBack), nullptr);
    EXPECT_FLOAT_EQ(memberBack->GetCapacityRecord(fireBack)->GetFieldFloat(CStaalKapStavRec::fieldC1), 1.13f);
    EXPECT_TRUE(dynamic_cast<CStaalMatKBRec*>(back->GetMaterialRecord()));
    EXPECT_FLOAT_EQ(back->GetMaterialRecord()->GetFieldFloat(CStaalMatKsRec::fieldFy), 355);
    // The steel column keeps its profile's copy, which the save did not drop as unused.
    auto* columnBack = dynamic_cast<CSoylOpplSlbjElem*>(back->GetList(KsList::columnGeometries)->GetRecord(0));
    ASSERT_NE(columnBack, nullptr);
    EXPECT_EQ(columnBack->GetFieldInt(CSoylOpplKsElem::fieldKind), CSoylOpplSlbjElem::steelProfile);
    ASSERT_NE(columnBack->GetProfile(), nullptr);
    EXPECT_TRUE(columnBack->GetProfile()->IsSameProfile(Row(1, "HE200B")));
    EXPECT_NEAR(columnBack->GetFieldFloat(CSoylOpplKsElem::fieldI), 5.696e7, 5.696e4);
}

// Version 612 stored no temperature: its combinations read 20 °C, and the rest of the file with it.
TEST_F(FileTest, AVersion612DocumentReadsItsCombinationsAt20Degrees)
{
    auto old = NewOld(KsVertra::moduleId, 612);
    const std::string path = Path("gammel.ksn");
    ASSERT_TRUE(old->OnSaveDocument(path));
    auto opened = Open(path);
    ASSERT_NE(opened, nullptr);
    auto* fire = dynamic_cast<CKombStlBjRec*>(opened->GetStaalRoot()->GetList(KsList::combinations)->GetRecord(0));
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->GetFieldInt(CKombKsRec::fieldType), KsCalcType::fire);
    EXPECT_FLOAT_EQ(fire->GetTemperature(), 20);
}

// Version 611 stored no plate-buckling choice: it reads off, the other choices as stored.
TEST_F(FileTest, AVersion611DocumentPrintsNoPlateBuckling)
{
    auto old = NewOld(KsVertra::moduleId, 611);
    ChooseAll(old.get());
    const std::string path = Path("gammel611.ksn");
    ASSERT_TRUE(old->OnSaveDocument(path));
    auto opened = Open(path);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(Chosen(opened.get()), "11111110");
}

// The calculation settings keep the sections the last run raised (field 9, schema 511). A file
// whose settings were written before that (schema 510, no field 9) reads its settings and all
// that follows as saved, with no raised sections; saved again, it keeps the note it is given.
TEST_F(FileTest, SettingsWrittenBeforeTheRaisedSectionsReadAsBefore)
{
    CKsRecord* settings = List(KsList::calcSettings)->GetRecord(0);
    settings->ChangeFieldInt(CStalBjeBerRec::methodPlastic, userEdit, nullptr, CStalBjeBerRec::fieldMethod);
    settings->ChangeFieldInt(1, userEdit, nullptr, CStalBjeBerRec::fieldIncrease);
    settings->ChangeFieldInt(CStalBjeBerRec::formulaAnnexA, userEdit, nullptr, CStalBjeBerRec::fieldFormula);
    const std::string note = "HE260B\tHE300B\nHE220B\tHE240B";
    settings->SetFieldString(note, CStalBjeBerRec::fieldRaised);
    auto* member = dynamic_cast<CStalBjelkStavElem*>(Append(KsList::spans));
    member->ChangeFieldFloat(6000, userEdit, nullptr, CStavKsElem::fieldLength);
    root->GetMaterialRecord()->ChangeFieldInt(3, userEdit, nullptr, CStaalMatKsRec::fieldGrade);
    const std::string path = Path("hevet.ksn");
    ASSERT_TRUE(doc->OnSaveDocument(path));
    {
        auto opened = Open(path);
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->GetStaalRoot()->GetList(KsList::calcSettings)->GetRecord(0)->GetFieldString(
                      CStalBjeBerRec::fieldRaised),
                  note);
        const auto raised = opened->GetStaalRoot()->GetRaisedSections();
        ASSERT_EQ(raised.size(), 2u);
        EXPECT_EQ(raised[1].from + " " + raised[1].to, "HE220B HE240B");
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
    const std::string older = Path("eldre.ksn");
    KsFiles::WriteAllReplacing(older, bytes);

    auto opened = Open(older);
    ASSERT_NE(opened, nullptr);
    CKsRecord* read = opened->GetStaalRoot()->GetList(KsList::calcSettings)->GetRecord(0);
    EXPECT_EQ(read->GetFieldInt(CStalBjeBerRec::fieldMethod), CStalBjeBerRec::methodPlastic);
    EXPECT_EQ(read->GetFieldInt(CStalBjeBerRec::fieldIncrease), 1);
    EXPECT_EQ(read->GetFieldInt(CStalBjeBerRec::fieldFormula), CStalBjeBerRec::formulaAnnexA);
    EXPECT_EQ(read->GetFieldString(CStalBjeBerRec::fieldRaised), "");
    EXPECT_TRUE(opened->GetStaalRoot()->GetRaisedSections().empty());
    ASSERT_EQ(opened->GetStaalRoot()->GetList(KsList::spans)->GetCount(), 1);
    EXPECT_FLOAT_EQ(opened->GetStaalRoot()->GetList(KsList::spans)->GetRecord(0)->GetFieldFloat(CStavKsElem::fieldLength),
                    6000);
    EXPECT_FLOAT_EQ(opened->GetStaalRoot()->GetMaterialRecord()->GetFieldFloat(CStaalMatKsRec::fieldFy), 355);

    read->SetFieldString("IPE330\tIPE360", CStalBjeBerRec::fieldRaised);
    const std::string again = Path("igjen.ksn");
    ASSERT_TRUE(opened->OnSaveDocument(again));
    auto reread = Open(again);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->GetStaalRoot()->GetList(KsList::calcSettings)->GetRecord(0)->GetFieldString(
                  CStalBjeBerRec::fieldRaised),
              "IPE330\tIPE360");
}

// A document of the plane-beam program written by its version 615 opens and becomes this
// program's under …n; when a document of that name exists the first Save asks, and No keeps it.
// Version 616 and later are refused.
TEST_F(FileTest, APlaneBeamDocumentOpensAndItsFirstSaveAsksBeforeReplacing)
{
    const std::string lastra = Path("bjelke.ksm");
    const std::string own = Path("bjelke.ksn");
    {
        auto old = NewOld(KsVertra::beamProgramModule, 615);
        ChooseAll(old.get());
        ASSERT_TRUE(old->OnSaveDocument(lastra));
    }
    KsFiles::WriteAllReplacing(own, "en annen bjelke");

    auto opened = Open(lastra);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetPathName(), own);
    EXPECT_EQ(opened->GetModuleId(), KsVertra::moduleId);
    EXPECT_EQ(opened->GetStaalRoot()->GetList(KsList::combinations)->GetCount(), 1);
    ASSERT_EQ(opened->GetStaalRoot()->GetList(KsList::spans)->GetCount(), 1);
    EXPECT_FLOAT_EQ(opened->GetStaalRoot()->GetList(KsList::spans)->GetRecord(0)->GetFieldFloat(CStavKsElem::fieldLength),
                    6000);
    // Its two tables are this program's lateral-torsional and plate buckling; 8 to 11 are not
    // in such a file.
    EXPECT_EQ(Chosen(opened.get()), "11000011");

    messages.messages.clear();
    messages.answers = {KsMb::idNo, KsMb::idYes};
    EXPECT_FALSE(opened->OnSaveDocument(own));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, own + " finnes fra før.\nVil du erstatte den?");
    EXPECT_EQ(KsFiles::ReadAll(own), "en annen bjelke");
    EXPECT_TRUE(opened->OnSaveDocument(own));
    EXPECT_TRUE(opened->OnSaveDocument(own)) << "asks once";
    EXPECT_EQ(messages.messages.size(), 2u);
    auto again = Open(own);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetModuleId(), KsVertra::moduleId);

    const std::string newer = Path("nyere.ksm");
    ASSERT_TRUE(NewOld(KsVertra::beamProgramModule, 616)->OnSaveDocument(newer));
    EXPECT_EQ(Open(newer), nullptr);
}

// The members of this program's documents, of every version it reads, are its own beam members;
// the plain steel member of the check engine is no member class a document of this program holds.
// An older-format file whose member list holds one is refused on open with the archive's message,
// as a list holding any record its program does not make; beside it the same file with the
// program's own member opens.
TEST_F(FileTest, AnOlderDocumentWithAPlainSteelMemberIsRefusedOnOpen)
{
    struct Case {
        const char* name;
        bool plain;
    } rows[] = {{"the program's own member", false}, {"a plain steel member", true}};
    for (const Case& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = Path(row.plain ? "vanlig.ksn" : "egen.ksn");
        {
            auto old = NewOld(KsVertra::moduleId, 615);
            CKsRecordList* spans = old->GetStaalRoot()->GetList(KsList::spans);
            CKsRecord* member = spans->GetRecord(0);
            if (row.plain) {
                member = CKsRecordList::GetAt(spans->AddTail(new CStalStavKsElem));
                member->ChangeFieldFloat(4000, userEdit, nullptr, CStavKsElem::fieldLength);
            }
            ASSERT_EQ(spans->GetCount(), row.plain ? 2 : 1);
            EXPECT_EQ(std::string(member->GetRuntimeClass()->className),
                      row.plain ? "CStalStavKsElem" : "CStalBjelkStavElem");
            ASSERT_TRUE(old->OnSaveDocument(path));
        }
        messages.messages.clear();
        auto opened = Open(path);
        if (!row.plain) {
            ASSERT_NE(opened, nullptr);
            EXPECT_TRUE(messages.messages.empty());
            EXPECT_TRUE(dynamic_cast<CStalBjelkStavElem*>(opened->GetStaalRoot()->GetList(KsList::spans)->GetRecord(0)));
            continue;
        }
        EXPECT_EQ(opened, nullptr);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, "Feil har oppstått ved serialisering.\nUkjent eller uventet objekttype i filen.");
    }
}

// An older document run again: a short column whose section takes N and both moments at once.
class OlderDocumentRunTest : public DesignRunFixture {
protected:
    // A document of the header given, as an older version of this program wrote it, in place of
    // the fixture's.
    OldDocument* NewOldDesign(int version)
    {
        doc.reset();
        app.SetCurrentModel(KsVertra::modelDesign);
        auto old = std::make_unique<OldDocument>();
        EXPECT_TRUE(old->OnNewDocument());
        OldDocument* made = old.get();
        doc = std::move(old);
        root = doc->GetStaalRoot();
        beam.root = root;
        made->SetHeader(KsVertra::moduleId, version);
        return made;
    }
};

// A column in a file of this program's older format (versions 615 and 611; its member is the
// program's own member class, as every document of the program holds it), opened and run, reads
// the section check of EN 1993-1-1 on N and both moments together, and on a single force the
// single term as it always did. HE 300 A S355, 0.5 m pinned at both ends in both planes (λ̄ = L/(i·93.9ε) = 0.09 about z,
// no buckling), first order, N at its head and equal end moments of opposite sense about y and z,
// so that every section carries N, M_y and M_z and no shear. Its flanges are class 3 (c/t = (150 −
// 4.25 − 27)/14 = 8.48 > 10ε = 8.14, EN Table 5.2), its web class 1 under any N here, so the
// section checks elastically: 6.2.1 (7), N/(A·f_y) + M_y/(W_el,y·f_y) + M_z/(W_el,z·f_y), γM0 =
// 1.0. HE 300 A in EN 10365: A = 112.5 cm², W_el,y = 1260 cm³, W_el,z = 420.6 cm³; f_y = 355 MPa
// (EN 10025-2, t ≤ 40 mm). N −2000, M_y 150, M_z 30: 0.5008 + 0.3353 + 0.2009 = 1.037, fails.
// Tolerance 0.5 %.
TEST_F(OlderDocumentRunTest, AnOlderColumnSumsAxialForceAndMomentsInItsSection)
{
    constexpr double length = 500, fy = 355, area = 112.5e2, wely = 1260e3, welz = 420.6e3;   // mm, MPa, mm², mm³
    constexpr int tableHea = 0, gradeS355 = 3;
    struct Case {
        const char* name;
        double n, my, mz;   // kN (compression positive), kNm
        int version;
    } rows[] = {
        {"N -2000, M_y 150, M_z 30: fails", 2000, 150, 30, 615},
        {"N -2000, M_y 150, M_z 30, version 611", 2000, 150, 30, 611},
        {"N -2000 alone", 2000, 0, 0, 615},
        {"M_y 150 alone", 0, 150, 0, 615},
        {"M_z 30 alone", 0, 0, 30, 615},
    };
    for (const Case& row : rows) {
        SCOPED_TRACE(row.name);
        NewOldDesign(row.version);
        beam.AppendSpan(static_cast<float>(length));
        beam.SetSupport(0, CKnuteOpplKBElem::pinned);
        beam.SetSupport(1, CKnuteOpplKBElem::roller);
        root->SetNationalAnnex(0, 0);
        root->GetMaterialRecord()->ChangeFieldInt(gradeS355, userEdit, nullptr, CStaalMatKsRec::fieldGrade);
        auto* geometry = new CStalGeom_I_KBRec;
        List(KsList::geometries)->AddTail(geometry);
        ASSERT_TRUE(geometry->SetProfile(Row(tableHea, "HE300A")));
        dynamic_cast<CStavKBList*>(List(KsList::spans))->AssignGeometry(beam.Span(0), geometry);
        beam.Span(0)->ChangeFieldFloat(0, userEdit, nullptr, CStalStavKsElem::fieldLLT);
        CLastKBRec* load = beam.AddLoadCase("Nyttelast");
        if (row.n != 0)
            beam.AddLoad(load, CEnkLastKsRec::kindAxial, 0, static_cast<float>(-row.n), static_cast<float>(length));
        for (int end = 0; end < 2; ++end) {
            const float sense = end == 0 ? 1.0f : -1.0f, x = end == 0 ? 0.0f : static_cast<float>(length);
            // A moment's direction is the axis of its vector.
            if (row.my != 0)
                beam.AddLoad(load, CEnkLastKsRec::kindMoment, 0, sense * static_cast<float>(row.my), x,
                             CEnkLastKsRec::directionY);
            if (row.mz != 0)
                beam.AddLoad(load, CEnkLastKsRec::kindMoment, 0, sense * static_cast<float>(row.mz), x,
                             CEnkLastKsRec::directionZ);
        }
        beam.AddCombination(KsCalcType::ultimate, {{load, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
        Set(CStaBjeBerRec::fieldDisplacements, 0);
        Set(CStaBjeBerRec::fieldSecondOrder, 0);
        Set(CStaBjeBerRec::fieldPlanes, 1);
        Set(CStalBjeBerRec::fieldDesign, 1);
        Set(CStalBjeBerRec::fieldIncrease, 0);
        Set(CStalBjeBerRec::fieldMethod, CStalBjeBerRec::methodPlastic);
        CKombKBRec* uls = SaveAndOpen("eldre.ksn");
        ASSERT_NE(uls, nullptr);
        const int state = Calculate();
        ASSERT_TRUE(state & CStalBjUtsRec::designValid) << state << " " << ::testing::PrintToString(Texts());

        auto* member = dynamic_cast<CStalStavKsElem*>(root->GetList(KsList::spans)->GetRecord(0));
        ASSERT_NE(member, nullptr);
        const double expected = (row.n * 1e3 / area + row.my * 1e6 / wely + row.mz * 1e6 / welz) / fy;
        // Every section inside the member carries the three forces; the ends take the end
        // moments on one side only.
        for (CStalTverrsnitt* section : member->GetSteelSections()) {
            const double x = section->GetPosition();
            if (x <= 0 || x >= length)
                continue;
            float position = 0;
            CKsRecord* forces = section->FindSectionForces(uls, -1, position);
            ASSERT_NE(forces, nullptr);
            SCOPED_TRACE(x);
            auto larger = [forces](int maxId, int minId) {
                return std::max(std::fabs(forces->GetFieldFloat(maxId)), std::fabs(forces->GetFieldFloat(minId)));
            };
            EXPECT_NEAR(larger(CTKombKBSnittRec::fieldNMax, CTKombKBSnittRec::fieldNMin), row.n, 1e-3 * row.n + 1e-3);
            EXPECT_NEAR(larger(CTKombKBSnittRec::fieldMyMax, CTKombKBSnittRec::fieldMyMin), row.my, 1e-3 * row.my + 1e-3);
            EXPECT_NEAR(larger(CTKombKBSnittRec::fieldMzMax, CTKombKBSnittRec::fieldMzMin), row.mz, 1e-3 * row.mz + 1e-3);
            EXPECT_NEAR(larger(CTKombKBSnittRec::fieldVzMax, CTKombKBSnittRec::fieldVzMin), 0, 1e-2);
        }
        CStalKapStavResult* result = member->FindResult(uls);
        ASSERT_NE(result, nullptr);
        EXPECT_NEAR(result->GetFieldFloat(CStalKapStavResult::fieldMaxSectionUtilisation), expected, 0.005 * expected);
        EXPECT_EQ(result->GetFieldInt(CStalKapStavResult::fieldMaxClass), 3);
        EXPECT_EQ(member->Holds(), expected <= 1);
    }
}

}  // namespace
}  // namespace vertratest
