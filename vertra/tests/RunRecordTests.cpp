// The run record of the beam-and-column program: its factories by model, the descriptors it gives
// the steel records, the standard and the annex, the members' capacity records per combination.

#include "VertraFixture.h"

#include "CapacityRecords.h"
#include "GenMatKBRec.h"
#include "KombStlBjRec.h"
#include "KsColInfo.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsStringTable.h"
#include "StaalMatKBRec.h"
#include "StalBjeBerRec.h"
#include "StalBjelkStavElem.h"
#include "StavAvsVariabRec.h"
#include "TverrGeomKBList.h"
#include "VertraModel.h"

#include <string>
#include <vector>

namespace vertratest {
namespace {

template <class T>
bool is(KsObject* object)
{
    return dynamic_cast<T*>(object) != nullptr;
}

// The model's records; the list classes are the program's whatever the model.
TEST_F(VertraTest, RecordClassesFollowTheModelListClassesDoNot)
{
    for (int model : {KsVertra::modelStatics, KsVertra::modelDesign}) {
        SCOPED_TRACE(model);
        NewDocument(model);
        const bool design = model == KsVertra::modelDesign;
        EXPECT_TRUE(is<CStavStlBList>(List(KsList::spans)));
        EXPECT_TRUE(is<CTverrGeomKBList>(List(KsList::geometries)));
        EXPECT_TRUE(is<CKombinDimensKBList>(List(KsList::combinations)));
        EXPECT_EQ(is<CStalBjelkStavElem>(Append(KsList::spans)), design);
        EXPECT_EQ(is<CKombStlBjRec>(Append(KsList::combinations)), design);
        EXPECT_EQ(is<CStaalMatKBRec>(root->GetList(KsList::materials)->GetRecord(0)), design);
        EXPECT_EQ(is<CGenMatKBRec>(root->GetList(KsList::materials)->GetRecord(0)), !design);
        EXPECT_EQ(is<CStalBjeBerRec>(root->GetList(KsList::calcSettings)->GetRecord(0)), design);
        EXPECT_EQ(root->IsDesignModel(), design);
        // Whatever member type is asked for.
        CKsRecord* member = root->CreateListRecord(List(KsList::spans), 3, CStavKsElem::fieldKind);
        EXPECT_EQ(is<CStalBjelkStavElem>(member), design);
        delete member;
    }
}

// EN 1993-1-1 Table 3.1 and the program's declarations: defaults of a new material, and which
// values the fixed and the user limits take.
TEST_F(VertraTest, MaterialDescriptors)
{
    CKsRecord* material = root->GetMaterialRecord();
    ASSERT_TRUE(is<CStaalMatKBRec>(material));
    struct Default {
        int field;
        float value;
    };
    for (Default d : {Default{1, 210000}, {2, 7850}, {3, 235}, {4, 1.1f}, {5, 80000}, {7, 360}, {9, 1.1f},
                      {10, 1.1f}, {11, 215}, {12, 360}, {13, 0.3f}, {15, 1.0f}})
        EXPECT_FLOAT_EQ(material->GetColInfo(d.field)->GetFloatDefault(), d.value) << d.field;
    EXPECT_EQ(material->GetColInfo(CStaalMatKsRec::fieldGrade)->GetIntDefault(), 1);

    // γM0: 0.05 below the fixed limit 0.1; 0.5 within it but outside the user's 1.0 to 2.0.
    CKsColInfo* gamma = material->GetColInfo(CStaalMatKsRec::fieldGammaM0);
    EXPECT_LT(0.05f, gamma->GetFixFloatLower());
    EXPECT_GE(0.5f, gamma->GetFixFloatLower());
    EXPECT_FALSE(gamma->IsValidFloat(0.5f));
    EXPECT_TRUE(gamma->IsValidFloat(1.0f));
    EXPECT_TRUE(gamma->IsValidFloat(2.0f));
    EXPECT_FALSE(gamma->IsValidFloat(2.01f));
}

struct Limit {
    int field;
    float value;
    bool taken;
};

// C1, z_g, ψ and k_c of a member's capacity record, and a combination's fire temperature.
TEST_F(VertraTest, CapacityAndTemperatureLimits)
{
    auto* member = dynamic_cast<CStalBjelkStavElem*>(Append(KsList::spans));
    ASSERT_NE(member, nullptr);
    CKsRecord* combination = Append(KsList::combinations);
    CStalBjelkKapStavRec* capacity = member->GetCapacityRecord(combination);
    ASSERT_NE(capacity, nullptr);
    using K = CStaalKapStavEuroRec;
    for (Limit l : {Limit{K::fieldC1, 0.01f, true}, {K::fieldC1, 5.0f, true}, {K::fieldC1, 0.0f, false},
                    {K::fieldC1, 5.01f, false}, {K::fieldZg, -1000, true}, {K::fieldZg, 1000, true},
                    {K::fieldZg, 1001, false}, {K::fieldPsiY, -1, true}, {K::fieldPsiY, 1, true},
                    {K::fieldPsiY, 1.01f, false}, {K::fieldKc, 0.5f, false}, {K::fieldKc, 0.6f, true}})
        EXPECT_EQ(capacity->GetColInfo(l.field)->IsValidFloat(l.value), l.taken) << l.field << " " << l.value;
    EXPECT_EQ(capacity->GetColInfo(K::fieldMethod)->GetIntDefault(), 2);
    for (Limit l : {Limit{CKombStlBjRec::fieldTemperature, 20, true}, {CKombStlBjRec::fieldTemperature, 1200, true},
                    {CKombStlBjRec::fieldTemperature, 19, false}, {CKombStlBjRec::fieldTemperature, 1201, false}})
        EXPECT_EQ(combination->GetColInfo(l.field)->IsValidFloat(l.value), l.taken) << l.value;
    EXPECT_FLOAT_EQ(combination->GetFieldFloat(CKombStlBjRec::fieldTemperature), 20);
}

// The recommended partial factors (EN 1993-1-1 6.1 NOTE 2B: γM0 = γM1 = 1.00, γM2 = 1.25; EN
// 1993-1-2: γM,fi = 1.00) and the Norwegian annex's (γM0 = γM1 = 1.05); a typed annex reaches the
// material at once, as does the annex a new document starts with. Annex 2 computes with the
// recommended values under the Swedish name.
TEST_F(VertraTest, AnnexSetsTheMaterialsFactorsAndNamesTheStandard)
{
    auto* material = dynamic_cast<CStaalMatEuroRec*>(root->GetMaterialRecord());
    ASSERT_NE(material, nullptr);
    struct Row {
        int annex;
        float m0, m1, m2, fi;
        const char* standard;
    };
    const Row rows[] = {
        {1, 1.05f, 1.05f, 1.25f, 1.0f, "Norsk Standard NS-EN 1993 og NS-EN 1990 med nasjonale tillegg."},
        {0, 1.0f, 1.0f, 1.25f, 1.0f, "Eurocode EN 1990 og EN 1993 uten nasjonale tillegg"},
        {2, 1.0f, 1.0f, 1.25f, 1.0f, "Svensk Standard SS-EN 1990 og SS-EN 1993 med svenske nasjonale tillegg NA:2007"},
    };
    bool first = true;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.annex);
        if (!first)
            root->ChangeFieldInt(r.annex, userEdit, nullptr, CStatBjelkKsRec::fieldNationalAnnex);
        first = false;  // the new document's annex is the application's default, 1
        EXPECT_EQ(root->GetNationalAnnex(), r.annex);
        EXPECT_FLOAT_EQ(material->GetFieldFloat(CStaalMatKsRec::fieldGammaM0), r.m0);
        EXPECT_FLOAT_EQ(material->GetFieldFloat(CStaalMatEuroRec::fieldGammaM1), r.m1);
        EXPECT_FLOAT_EQ(material->GetFieldFloat(CStaalMatEuroRec::fieldGammaM2), r.m2);
        EXPECT_FLOAT_EQ(material->GetFieldFloat(CStaalMatEuroRec::fieldGammaMfi), r.fi);
        std::string standard;
        root->GetStandardName(standard);
        EXPECT_EQ(standard, r.standard);
    }
}

// Every combination gives every member one capacity record, in the combinations' order, linked
// to it; removing the combination removes it; a member added later gets one per combination.
TEST_F(VertraTest, OneCapacityRecordPerMemberAndCombination)
{
    auto* first = dynamic_cast<CStalBjelkStavElem*>(Append(KsList::spans));
    ASSERT_NE(first, nullptr);
    CKsRecordList* combinations = List(KsList::combinations);
    CKsRecord* a = Append(KsList::combinations);
    CKsRecord* b = Append(KsList::combinations);
    CKsRecord* c = Append(KsList::combinations);
    ASSERT_NE(c, nullptr);
    auto linked = [](CStalBjelkStavElem* member) {
        std::vector<CKsRecord*> out;
        CKsRecordList* capacities = member->GetList(CStalStavKsElem::capacityListId);
        for (int i = 0; i < capacities->GetCount(); ++i) {
            EXPECT_TRUE(is<CStalBjelkKapStavRec>(capacities->GetRecord(i)));
            out.push_back(capacities->GetRecord(i)->GetFieldRecord(0));
        }
        return out;
    };
    EXPECT_EQ(linked(first), (std::vector<CKsRecord*>{a, b, c}));
    auto* second = dynamic_cast<CStalBjelkStavElem*>(Append(KsList::spans));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(linked(second), (std::vector<CKsRecord*>{a, b, c}));
    combinations->RemoveAtIndex(0);
    EXPECT_EQ(linked(first), (std::vector<CKsRecord*>{b, c}));
    EXPECT_EQ(linked(second), (std::vector<CKsRecord*>{b, c}));
    combinations->RemoveAll();
    EXPECT_TRUE(linked(first).empty());
}

// Field 13 as the program declares it; a member without geometry says so once until it is
// next edited; a member with one segment has it from 0 to its length.
TEST_F(VertraTest, MemberFieldGeometryWarningAndSegment)
{
    auto* member = dynamic_cast<CStalBjelkStavElem*>(Append(KsList::spans));
    ASSERT_NE(member, nullptr);
    CKsColInfo* lt = member->GetColInfo(CStalStavKsElem::fieldLLT);
    EXPECT_EQ(std::string(lt->GetFormat()), "%.0f");
    EXPECT_TRUE(lt->IsValidFloat(100000));
    EXPECT_FALSE(lt->IsValidFloat(100001));
    EXPECT_FALSE(lt->IsValidFloat(-1));

    member->ChangeFieldFloat(6000, userEdit, nullptr, CStavKsElem::fieldLength);
    CKsRecordList* segments = member->GetList(KsList::segments);
    ASSERT_EQ(segments->GetCount(), 1);
    auto* segment = dynamic_cast<CStavAvsVariabRec*>(segments->GetRecord(0));
    ASSERT_NE(segment, nullptr);
    EXPECT_FLOAT_EQ(segment->GetX1(), 0);
    EXPECT_FLOAT_EQ(segment->GetX2(), 6000);

    segment->SetFieldRecord(nullptr, CStavAvsVariabRec::fieldGeometry);
    ASSERT_TRUE(member->HasMissingGeometry());
    messages.messages.clear();
    EXPECT_FALSE(member->ValidateInput(nullptr));
    EXPECT_FALSE(member->ValidateInput(nullptr));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Noen staver mangler geometridata. Gjelder felt 1.");
    member->ChangeFieldFloat(5000, userEdit, nullptr, CStavKsElem::fieldLength);
    EXPECT_FALSE(member->ValidateInput(nullptr));
    EXPECT_EQ(messages.messages.size(), 2u);
}

// A new document's settings: statics and displacements on, design off, elastic, no increase,
// Annex B; the formula takes 0 to 2 only.
TEST_F(VertraTest, NewSettings)
{
    auto* settings = dynamic_cast<CStalBjeBerRec*>(List(KsList::calcSettings)->GetRecord(0));
    ASSERT_NE(settings, nullptr);
    const std::vector<int> expected{1, 0, 1, 0, 0, 0, 0, 0, 2};
    for (int field = 0; field <= 8; ++field)
        EXPECT_EQ(settings->GetFieldInt(field), expected[static_cast<std::size_t>(field)]) << field;
    CKsColInfo* formula = settings->GetColInfo(CStalBjeBerRec::fieldFormula);
    EXPECT_TRUE(formula->IsValidInt(0));
    EXPECT_FALSE(formula->IsValidInt(3));
    EXPECT_EQ(root->GetInteractionFormula(), CStalBjeBerRec::formulaAnnexB);
}

// The type column offers the steel shapes 12 to 18 in a design document, "Generell" in a
// statics one; the model dialog's index and the model map both ways.
TEST_F(VertraTest, SectionTypeChoicesAndModelIndex)
{
    std::vector<std::string> texts;
    for (auto choice : root->GetSectionTypeChoices())
        texts.push_back(std::to_string(choice.value) + " " + KsStringTable::Load(choice.stringId));
    EXPECT_EQ(texts, (std::vector<std::string>{"12 Stålprofil", "13 I-profil", "14 Rør-profil", "15 Firkant-profil",
                                               "16 U-profil", "17 L-profil", "18 T-profil"}));
    NewDocument(KsVertra::modelStatics);
    ASSERT_EQ(root->GetSectionTypeChoices().size(), 1u);
    EXPECT_EQ(KsStringTable::Load(root->GetSectionTypeChoices()[0].stringId), "Generell");
    EXPECT_EQ(KsVertra::ModelOfIndex(1), 4);
    EXPECT_EQ(KsVertra::ModelOfIndex(0), 0);
    EXPECT_EQ(KsVertra::IndexOfModel(4), 1);
    EXPECT_EQ(KsVertra::IndexOfModel(0), 0);
}

}  // namespace
}  // namespace vertratest
