// What a cross-section document of an earlier program version holds: no fire fields before 613,
// no concentrated-load switch and no concentrated loads before 616. The current version keeps
// everything through save and open.

#include "SnitraFixture.h"

#include "KsRecordList.h"
#include "StaalMatAnalRec.h"
#include "StalAnalKonsentrertLast.h"
#include "StalAnalStavElem.h"
#include "StalAnalyseKsRec.h"
#include "StanalBerRec.h"

#include <filesystem>
#include <unistd.h>

using namespace snitratest;

TEST_F(SnitraTest, FieldsStoredByEarlierVersions)
{
    struct Row {
        int version;
        bool fire, concentrated;
    };
    const Row rows[] = {{612, false, false}, {615, true, false}, {623, true, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.version);
        doc->SetFileVersion(row.version);
        EXPECT_EQ(root->GetAnalMaterial()->IsFieldStored(CStaalMatAnalRec::fieldFireDesign), row.fire);
        EXPECT_EQ(root->GetAnalMaterial()->IsFieldStored(CStaalMatAnalRec::fieldFireTemperature), row.fire);
        EXPECT_EQ(root->GetCalcSettings()->IsFieldStored(CStanalBerRec::fieldConcentratedLoads), row.concentrated);
        EXPECT_EQ(member->IsChildStored(member->GetList(CStalStavKsElem::loadListId)), row.concentrated);
    }
    doc->SetFileVersion(623);
}

TEST_F(SnitraTest, CurrentVersionKeepsTheInputThroughTheFile)
{
    constexpr unsigned userEdit = KsChange::checkBefore | KsChange::checkAfter;
    root->GetAnalMaterial()->ChangeFieldInt(1, userEdit, nullptr, CStaalMatAnalRec::fieldFireDesign);
    root->GetAnalMaterial()->ChangeFieldFloat(450, userEdit, nullptr, CStaalMatAnalRec::fieldFireTemperature);
    root->GetCalcSettings()->ChangeFieldInt(1, userEdit, nullptr, CStanalBerRec::fieldConcentratedLoads);
    root->GetCalcSettings()->ChangeFieldInt(0, userEdit, nullptr, CStanalBerRec::fieldMethod);
    root->SetNationalAnnex(0, userEdit);
    SetLength(3000);
    char pattern[] = "/tmp/ks-snitraver-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/snitt.sta";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    CKsStalanaDoc read;
    const bool opened = read.OnOpenDocument(path);
    std::filesystem::remove_all(pattern);
    ASSERT_TRUE(opened) << (messages.messages.empty() ? "" : messages.messages[0].text);
    CStalAnalyseKsRec* back = read.GetAnalRoot();
    EXPECT_EQ(back->GetMember()->GetFieldFloat(CStavKsElem::fieldLength), 3000);
    EXPECT_EQ(back->GetMember()->GetFieldFloat(CStalEuroStavKsElem::fieldLT), 3000);
    EXPECT_TRUE(back->IsFireDesign());
    EXPECT_EQ(back->GetAnalMaterial()->GetFieldFloat(CStaalMatAnalRec::fieldFireTemperature), 450);
    EXPECT_EQ(back->GetCalcSettings()->GetFieldInt(CStanalBerRec::fieldConcentratedLoads), 1);
    EXPECT_EQ(back->GetCalcSettings()->GetFieldInt(CStanalBerRec::fieldMethod), 0);
    EXPECT_EQ(back->GetNationalAnnex(), 0);
    EXPECT_FLOAT_EQ(back->GetMaterialRecord()->GetFieldFloat(CStaalMatKsRec::fieldGammaM0), 1.0f)
        << "the recommended annex's factors came along";
    EXPECT_NE(back->GetConcentratedLoads(), nullptr);
    EXPECT_EQ(back->GetPrintSelection()->GetFieldInt(CStanalUtsRec::fieldConcentratedLoads), 0);
    EXPECT_EQ(back->GetPrintSelection()->GetFieldInt(0), 1);
}
