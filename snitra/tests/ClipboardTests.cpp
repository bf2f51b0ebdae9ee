// The clipboard payloads of the material and the concentrated loads: copied from one document
// and pasted into another they carry every input; a truncated payload shows the paste message
// and changes nothing.

#include "SnitraFixture.h"

#include "KsDataObject.h"
#include "KsRecordList.h"
#include "KsStringTable.h"
#include "StaalMatAnalRec.h"
#include "StalAnalCheckRecords.h"
#include "StalAnalKonsentrertLast.h"
#include "StalAnalStavElem.h"
#include "StalAnalyseKsRec.h"
#include "StalGeomAnalRec.h"
#include "StanalClipboard.h"
#include "StlUProfil.h"
#include "KsUndo.h"

#include <memory>

using namespace snitratest;

namespace {
// Both check flags together, so each field edit made directly in these tests requests the check
// before the change and the one after it.
constexpr unsigned userEdit = KsChange::checkBefore | KsChange::checkAfter;
using L = CStalKonsentrertLast;

// Copies the bytes stored under one format, drops the last three and stores the rest under the
// same format in a new object; the source stays whole, so a test can paste it afterwards. The data
// must hold that format, since the result of GetData is dereferenced unchecked, and at least three
// bytes: with fewer, size() - 3 wraps round to a huge size and resize throws.
std::unique_ptr<KsDataObject> Truncated(const KsDataObject& data, int format)
{
    auto cut = std::make_unique<KsDataObject>();
    std::string bytes = *data.GetData(format);
    bytes.resize(bytes.size() - 3);
    cut->SetData(format, bytes);
    return cut;
}
}  // namespace

// The refused paste and the good one go to the same target in turn, so the first must leave it
// both unchanged and still able to take the full payload.
TEST_F(SnitraTest, MaterialTravelsWithItsFireSettings)
{
    CStaalMatAnalRec* material = root->GetAnalMaterial();
    // Grade 0 differs from the 1 that a new document holds, so the target's grade tells whether a
    // payload was applied.
    material->ChangeFieldInt(0, userEdit, nullptr, CStaalMatKsRec::fieldGrade);
    material->ChangeFieldFloat(300, userEdit, nullptr, CStaalMatKsRec::fieldFy);
    material->ChangeFieldInt(1, userEdit, nullptr, CStaalMatAnalRec::fieldFireDesign);
    material->ChangeFieldFloat(550, userEdit, nullptr, CStaalMatAnalRec::fieldFireTemperature);
    std::unique_ptr<KsDataObject> data(material->CreateClipboardData());
    ASSERT_NE(data, nullptr);
    const int format = KsStanalClipboard::Format(KsStanalClipboard::material);
    ASSERT_TRUE(data->HasFormat(format));

    CKsStalanaDoc other;
    ASSERT_TRUE(other.OnNewDocument());
    CStaalMatAnalRec* target = other.GetAnalRoot()->GetAnalMaterial();
    // Emptied just before the paste, so that the count of one below belongs to the paste and not
    // to the setting up of either document.
    messages.messages.clear();
    // The temporary from Truncated lives until the end of this statement, which covers the whole
    // Paste call.
    target->Paste(Truncated(*data, format).get());
    // Must stop the test on failure, because the next line indexes the first message.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Dette gikk til @&* @@£$!");
    EXPECT_EQ(target->GetFieldInt(CStaalMatKsRec::fieldGrade), 1) << "nothing changed";
    EXPECT_FALSE(target->IsFireDesign());

    target->Paste(data.get());
    EXPECT_EQ(target->GetFieldInt(CStaalMatKsRec::fieldGrade), 0);
    EXPECT_EQ(target->GetFieldFloat(CStaalMatKsRec::fieldFy), 300);
    EXPECT_TRUE(target->IsFireDesign());
    EXPECT_EQ(target->GetFieldFloat(CStaalMatAnalRec::fieldFireTemperature), 550);
}

// Covers both the record's own fields and its child list of forces, which has to arrive with the
// same count and order.
TEST_F(SnitraTest, ConcentratedLoadsTravelWithTheirLengthsInPlace)
{
    CStalAnalKonsentrertLast* loads = root->GetConcentratedLoads();
    loads->ChangeFieldInt(1, userEdit, nullptr, L::fieldBetweenStiffeners);
    loads->ChangeFieldFloat(120, userEdit, nullptr, L::fieldWidth);
    loads->ChangeFieldFloat(900, userEdit, nullptr, L::fieldStiffenerDistance);
    loads->ChangeFieldFloat(40, userEdit, nullptr, L::fieldEndDistance);
    loads->ChangeFieldFloat(1, userEdit, nullptr, L::fieldFurther);   // on the bottom flange
    for (float ff : {250.0f, 80.0f}) {
        // AddTail is given no record of its own; the one to fill is fetched from the position it
        // returns.
        CKsRecord* force = CKsRecordList::GetAt(loads->GetForces()->AddTail(nullptr));
        force->ChangeFieldFloat(ff, userEdit, nullptr, CStalKonsentrertKraft::fieldForce);
    }
    std::unique_ptr<KsDataObject> data(loads->CreateClipboardData());
    ASSERT_NE(data, nullptr);
    const int format = KsStanalClipboard::Format(KsStanalClipboard::concentratedLoads);

    CKsStalanaDoc other;
    ASSERT_TRUE(other.OnNewDocument());
    CStalAnalKonsentrertLast* target = other.GetAnalRoot()->GetConcentratedLoads();
    messages.messages.clear();
    target->Paste(Truncated(*data, format).get());
    EXPECT_EQ(messages.messages.size(), 1u);
    // A new document has no forces and a width of 0, so a partly applied payload would show here
    // as a force or a width of 120.
    EXPECT_EQ(target->GetForces()->GetCount(), 0) << "nothing changed";
    EXPECT_EQ(target->GetFieldFloat(L::fieldWidth), 0);

    target->Paste(data.get());
    EXPECT_EQ(target->GetFieldInt(L::fieldBetweenStiffeners), 1);
    EXPECT_EQ(target->GetFieldFloat(L::fieldWidth), 120);
    EXPECT_EQ(target->GetFieldFloat(L::fieldStiffenerDistance), 900);
    EXPECT_EQ(target->GetFieldFloat(L::fieldEndDistance), 40);
    // Read through the load data rather than the field: the 1 put in fieldFurther must come out as
    // the bottom flange.
    EXPECT_TRUE(target->GetLoadData().bottomFlange);
    ASSERT_EQ(target->GetForces()->GetCount(), 2);
    // The forces were added as 250 and then 80, so finding 80 at index 1 shows that the order
    // survived too.
    EXPECT_EQ(target->GetForces()->GetRecord(1)->GetFieldFloat(CStalKonsentrertKraft::fieldForce), 80);
}

// Sets copied with their moment factors, one or all, append to another document's sets, each with
// a moment-factor record of its own; a truncated payload appends nothing.
TEST_F(SnitraTest, SetsTravelWithTheirMomentFactors)
{
    ASSERT_TRUE(Use("IPE300"));
    SetLength(6000);
    CStalAnalKapSnittRec* first = AddSet(40);
    AddSet(-25, false);
    // Marks the first set's factor record, so that the last check can tell a copied record from
    // one newly made for the pasted set.
    first->GetMomentFactors()->ChangeFieldInt(1, userEdit, nullptr, CStaalKapStavEuroRec::fieldMethod);
    std::unique_ptr<KsDataObject> all(KsStanalClipboard::CopySets(root->GetSectionForceList()));
    std::unique_ptr<KsDataObject> one(first->CreateClipboardData());
    ASSERT_NE(all, nullptr);
    ASSERT_NE(one, nullptr);

    CKsStalanaDoc other;
    ASSERT_TRUE(other.OnNewDocument());
    CKsRecordList* sets = other.GetAnalRoot()->GetSectionForceList();
    messages.messages.clear();
    const int format = KsStanalClipboard::Format(KsStanalClipboard::sectionForces);
    EXPECT_FALSE(KsStanalClipboard::PasteSets(sets, Truncated(*all, format).get()));
    EXPECT_EQ(messages.messages.size(), 1u);
    // The cut removes only the end of a payload of two sets, so a reader that appended sets as it
    // went could leave the first one behind.
    EXPECT_EQ(sets->GetCount(), 0);

    // The two pastes append 2 + 1 sets. The first set arrives twice and is not merged, which gives
    // moments 40, -25, 40.
    ASSERT_TRUE(KsStanalClipboard::PasteSets(sets, all.get()));
    ASSERT_TRUE(KsStanalClipboard::PasteSets(sets, one.get()));
    ASSERT_EQ(sets->GetCount(), 3);
    CKsRecordList* factors = other.GetAnalRoot()->GetCapacityList();
    ASSERT_EQ(factors->GetCount(), 3);
    const float expectedMy[] = {40, -25, 40};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto* set = dynamic_cast<CStalAnalKapSnittRec*>(sets->GetRecord(i));
        ASSERT_NE(set, nullptr);
        // Compares pointers: set i must use the very record at index i of the target's capacity
        // list, not merely one with equal values.
        EXPECT_EQ(set->GetMomentFactors(), factors->GetRecord(i));
        EXPECT_EQ(set->GetFieldFloat(CStaalKapSnittRec::fieldMy), expectedMy[i]);
        // The end moment in the factor record must match its own set, so at index 1 it is -25;
        // factors paired with the wrong set would fail here.
        EXPECT_EQ(set->GetMomentFactors()->GetFieldFloat(CStaalKapStavEuroRec::fieldMyEnd1), expectedMy[i]);
    }
    auto* pasted = dynamic_cast<CStalAnalKapSnittRec*>(sets->GetRecord(0));
    EXPECT_EQ(pasted->GetMomentFactors()->GetFieldInt(CStaalKapStavEuroRec::fieldMethod), 1);
}

// The geometry travels with the section form's lengths and switches and the profile made again
// in its table kind's class; a paste is one undo action, and a truncated one is rolled back
// (record class included) with one message.
TEST_F(SnitraTest, GeometryTravelsWithItsProfileAndLengths)
{
    // The kind picks the table row for Use and Row, while the code is what the geometry reports
    // after the paste; the two number differently, as kind 4 gives code 13.
    struct Case {
        int kind;
        const char* name;
        int code;
        bool unpClass;  // the pasted profile is the UNP class
    };
    // UNP200 and UPE200 both give code 16, so only the class check tells them apart.
    const Case cases[] = {{4, "IPE300", 13, false}, {9, "UNP200", 16, true}, {12, "UPE200", 16, false},
                          {13, "L100x100x10", 17, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Use(c.name, c.kind));
        SetLength(6000);
        member->ChangeFieldInt(0, userEdit, nullptr, CStalStavKsElem::fieldBucklingY);
        // Unlike the length of 6000, so a buckling length taken from the member length instead of
        // the payload would be noticed.
        member->ChangeFieldFloat(2500, userEdit, nullptr, CStalStavKsElem::fieldLcrZ);
        std::unique_ptr<KsDataObject> data(root->GetGeometryList()->CreateClipboardData());
        ASSERT_NE(data, nullptr);
        const int format = KsStanalClipboard::Format(KsStanalClipboard::geometry);

        CKsStalanaDoc other;
        ASSERT_TRUE(other.OnNewDocument());
        CStalAnalyseKsRec* target = other.GetAnalRoot();
        CKsRecordList* view = target->GetGeometryList();
        ASSERT_TRUE(view->CanPaste(nullptr));
        messages.messages.clear();
        view->Paste(Truncated(*data, format).get());
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, "Dette gikk til @&* @@£$!");
        // A new document reports 12, and none of the expected codes 13, 16 and 17 equals it, so a
        // record class left over from the failed paste would show.
        EXPECT_EQ(target->GetGeometry()->GetKindNumber(), 12) << "rolled back";
        EXPECT_EQ(target->GetGeometry()->GetProfile(), nullptr);
        EXPECT_EQ(target->GetMember()->GetFieldFloat(CStavKsElem::fieldLength), 0);
        // The refused paste leaves no undo action, so the single action counted further down comes
        // from the full paste alone.
        EXPECT_EQ(other.GetUndoList()->GetUndoCount(), 0);

        view->Paste(data.get());
        // The list was not cleared after the truncated paste, so a count still at one means that
        // the full paste added no message.
        EXPECT_TRUE(messages.messages.size() == 1u);
        // Fetched after the paste, which can replace the geometry record with one of another
        // class; a pointer taken earlier might refer to the replaced record.
        CStalGeomAnalRec* geometry = target->GetGeometry();
        EXPECT_EQ(geometry->GetKindNumber(), c.code);
        CStlProfil* profile = geometry->GetSteelProfile();
        ASSERT_NE(profile, nullptr);
        EXPECT_EQ(profile->GetFieldString(0), c.name);
        EXPECT_EQ(geometry->GetFieldString(0), c.name);
        EXPECT_EQ(dynamic_cast<CStlUNPProfil*>(profile) != nullptr, c.unpClass);
        EXPECT_TRUE(profile->IsSameProfile(Row(c.kind, c.name))) << "every value of the row";
        EXPECT_EQ(target->GetMember()->GetFieldFloat(CStavKsElem::fieldLength), 6000);
        EXPECT_EQ(target->GetMember()->GetFieldInt(CStalStavKsElem::fieldBucklingY), 0);
        EXPECT_EQ(target->GetMember()->GetFieldFloat(CStalStavKsElem::fieldLcrZ), 2500);

        ASSERT_EQ(other.GetUndoList()->GetUndoCount(), 1) << "one action";
        // One step must take back the record class, the profile and the member length together.
        other.GetUndoList()->Undo();
        EXPECT_EQ(target->GetGeometry()->GetKindNumber(), 12);
        EXPECT_EQ(target->GetGeometry()->GetProfile(), nullptr);
        EXPECT_EQ(target->GetMember()->GetFieldFloat(CStavKsElem::fieldLength), 0);
    }
}
