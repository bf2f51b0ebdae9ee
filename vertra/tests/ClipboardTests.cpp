// Pastes of the design document's data groups: a payload is taken whole in one undo action, and
// one that cannot be read changes nothing and shows its message once.

#include "VertraFixture.h"

#include "CapacityRecords.h"
#include "KombStlBjRec.h"
#include "KsDataObject.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsUndo.h"
#include "StaalMatKBRec.h"
#include "StalBjelkStavElem.h"
#include "VertraModel.h"

#include <memory>
#include <string>
#include <vector>

namespace vertratest {
namespace {

class ClipboardTest : public VertraTest {
protected:
    void SetUp() override
    {
        VertraTest::SetUp();
        for (int i = 0; i < 2; ++i)
            members.push_back(dynamic_cast<CStalBjelkStavElem*>(Append(KsList::spans)));
        ASSERT_NE(members.back(), nullptr);
    }
    CKombStlBjRec* AddCombination(const std::string& name, int type, float c1)
    {
        auto* combination = dynamic_cast<CKombStlBjRec*>(Append(KsList::combinations));
        combination->ChangeFieldInt(type, userEdit, nullptr, CKombKsRec::fieldType);
        combination->ChangeFieldString(name, userEdit, nullptr, CKombKsRec::fieldName);
        for (CStalBjelkStavElem* member : members)
            if (CStalBjelkKapStavRec* capacity = member->GetCapacityRecord(combination))
                capacity->ChangeFieldFloat(c1, userEdit, nullptr, CStaalKapStavRec::fieldC1);
        return combination;
    }
    // Name, type and the first member's C1 of every combination.
    std::vector<std::string> Combinations()
    {
        std::vector<std::string> out;
        CKsRecordList* list = List(KsList::combinations);
        for (int i = 0; i < list->GetCount(); ++i) {
            CKsRecord* c = list->GetRecord(i);
            CStalBjelkKapStavRec* capacity = members[0]->GetCapacityRecord(c);
            out.push_back(c->GetFieldString(CKombKsRec::fieldName) + "/" + std::to_string(c->GetFieldInt(0)) + "/" +
                          std::to_string(capacity ? capacity->GetFieldFloat(CStaalKapStavRec::fieldC1) : -1.0f));
        }
        return out;
    }
    static std::unique_ptr<KsDataObject> Truncated(KsDataObject* data, int format)
    {
        auto cut = std::make_unique<KsDataObject>();
        const std::string& bytes = *data->GetData(format);
        cut->SetData(format, bytes.substr(0, bytes.size() - 3));
        return cut;
    }
    void Edit() { doc->GetUndoList()->ClearHistory(); }

    std::vector<CStalBjelkStavElem*> members;
};

// All steel combinations replace the list's three, factor tables with them, and one Undo brings
// the three back; one steel combination is appended as a fourth, the factors with it.
TEST_F(ClipboardTest, AllCombinationsReplaceOneIsAppendedOneUndoRestores)
{
    AddCombination("Brudd A", 0, 1.5f);
    AddCombination("Brann B", 8, 2.0f);
    AddCombination("Bruks C", 1, 1.0f);
    std::unique_ptr<KsDataObject> all(List(KsList::combinations)->CreateClipboardData());
    ASSERT_NE(all, nullptr);
    ASSERT_TRUE(all->HasFormat(KsVertra::FormatId(KsVertra::allCombinationsFormat)));
    const std::vector<std::string> copied = Combinations();

    CKsRecordList* list = List(KsList::combinations);
    list->GetRecord(0)->ChangeFieldString("X", userEdit, nullptr, CKombKsRec::fieldName);
    members[0]->GetCapacityRecord(list->GetRecord(1))
        ->ChangeFieldFloat(3.0f, userEdit, nullptr, CStaalKapStavRec::fieldC1);
    const std::vector<std::string> before = Combinations();
    Edit();
    list->Paste(all.get());
    EXPECT_EQ(Combinations(), copied);
    EXPECT_EQ(doc->GetUndoList()->GetUndoCount(), 1);
    doc->GetUndoList()->Undo();
    EXPECT_EQ(Combinations(), before);

    std::unique_ptr<KsDataObject> one(list->GetRecord(1)->CreateClipboardData());
    ASSERT_TRUE(one->HasFormat(KsVertra::FormatId(KsVertra::oneCombinationFormat)));
    messages.messages.clear();
    list->GetRecord(0)->Paste(one.get());
    ASSERT_EQ(list->GetCount(), 4);
    // The copy repeats the name: the name rule tells so, and the paste stands.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Dette navnet er allerede i bruk");
    EXPECT_EQ(Combinations().back(), before[1]);
    // A serviceability combination goes in the beam's format only.
    std::unique_ptr<KsDataObject> sls(list->GetRecord(2)->CreateClipboardData());
    EXPECT_FALSE(sls->HasFormat(KsVertra::FormatId(KsVertra::oneCombinationFormat)));
}

// Payloads cut short, of the whole list, of one combination and of the material, change nothing
// and say so once.
TEST_F(ClipboardTest, TruncatedPayloadsChangeNothing)
{
    AddCombination("Brudd A", 0, 1.5f);
    AddCombination("Brann B", 8, 2.0f);
    CKsRecordList* list = List(KsList::combinations);
    std::unique_ptr<KsDataObject> all(list->CreateClipboardData());
    std::unique_ptr<KsDataObject> one(list->GetRecord(0)->CreateClipboardData());
    list->GetRecord(0)->ChangeFieldString("X", userEdit, nullptr, CKombKsRec::fieldName);
    const std::vector<std::string> before = Combinations();
    Edit();
    for (auto [data, format] : {std::pair{all.get(), KsVertra::allCombinationsFormat},
                                {one.get(), KsVertra::oneCombinationFormat}}) {
        messages.messages.clear();
        list->Paste(Truncated(data, KsVertra::FormatId(format)).get());
        EXPECT_EQ(Combinations(), before) << format;
        EXPECT_EQ(messages.messages.size(), 1u) << format;
        EXPECT_EQ(doc->GetUndoList()->GetUndoCount(), 0) << format;
    }

    auto* material = dynamic_cast<CStaalMatKBRec*>(root->GetMaterialRecord());
    material->ChangeFieldInt(3, userEdit, nullptr, CStaalMatKsRec::fieldGrade);  // S355
    std::unique_ptr<KsDataObject> copied(material->CreateClipboardData());
    material->ChangeFieldInt(1, userEdit, nullptr, CStaalMatKsRec::fieldGrade);  // S235
    material->ChangeFieldFloat(200000, userEdit, nullptr, CStaalMatKsRec::fieldE);
    Edit();
    messages.messages.clear();
    material->Paste(Truncated(copied.get(), KsVertra::FormatId(KsVertra::materialFormat)).get());
    EXPECT_FLOAT_EQ(material->GetFieldFloat(CStaalMatKsRec::fieldFy), 235);
    EXPECT_FLOAT_EQ(material->GetFieldFloat(CStaalMatKsRec::fieldE), 200000);
    EXPECT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(doc->GetUndoList()->GetUndoCount(), 0);
    // The whole payload overwrites it in one action.
    material->Paste(copied.get());
    EXPECT_FLOAT_EQ(material->GetFieldFloat(CStaalMatKsRec::fieldFy), 355);
    EXPECT_FLOAT_EQ(material->GetFieldFloat(CStaalMatKsRec::fieldE), 210000);
    EXPECT_EQ(doc->GetUndoList()->GetUndoCount(), 1);
}

}  // namespace
}  // namespace vertratest
