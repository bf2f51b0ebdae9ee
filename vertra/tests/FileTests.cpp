// Documents on disk: a design document saved and opened again, older files of this program, and
// files of the plane-beam program taken over under this program's extension.

#include "VertraFixture.h"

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
#include "VertraModel.h"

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

}  // namespace
}  // namespace vertratest
