// The EN 1990 combination generator of the continuous beam, its regeneration, and the removal of
// a load case from the combinations.

#include "BeamFixture.h"
#include "KombKBRec.h"
#include "KombinasjonerKBList.h"
#include "KsModelIds.h"
#include "KsUserInterface.h"
#include "LastKBRec.h"
#include "LasterKBList.h"
#include "StatBjelkKsRec.h"
#include "TekNasjonal.h"

#include <string>
#include <vector>

namespace {
// EN 1990 Table A1.2(B): γ_G,sup = 1.35, γ_G,inf = 1.00, γ_Q = 1.50 (favourable 0); ξ = 0.85
// recommended, 0.89 in NS-EN 1990 NA.A1.2(B). Table A1.1: offices (B) ψ0 = 0.7, ψ1 = 0.5, ψ2 = 0.3;
// snow (Finland, Iceland, Norway, Sweden) ψ0 = 0.7, ψ1 = 0.5, ψ2 = 0.2. Serviceability (A1.4.1):
// all γ = 1.0, a favourable variable load 0. Factors are floats: tolerance 1e-6.
constexpr float gammaG = 1.35f, gammaGInf = 1.0f, gammaQ = 1.5f;
constexpr float officePsi0 = 0.7f, officePsi1 = 0.5f, officePsi2 = 0.3f;
constexpr float snowPsi0 = 0.7f, snowPsi1 = 0.5f, snowPsi2 = 0.2f;
constexpr float tolerance = 1e-6f;
// The office load (category B, an imposed floor load) enters span by span, EN 1991-1-1 6.2.1 (1)P;
// snow acts as one. (These tests held "Variabel total" for the office load before.)
constexpr int spanWise = CEnkKombKsRec::kindVariableBySpan;

struct Entry {
    float gammaMax, gammaMin, psi;
    int kind;
};
struct Expected {
    std::string name;
    int type;
    Entry selfWeight, office, snow;
};

class CombinationGeneratorTest : public BeamTest {
protected:
    void SetUp() override
    {
        BeamTest::SetUp();
        loadCases = dynamic_cast<CLasterKBList*>(root->GetList(KsList::loadCases));
        combinations = dynamic_cast<CKombinasjonerKBList*>(root->GetList(KsList::combinations));
        ASSERT_TRUE(loadCases && combinations);
        selfWeight = AddCase("G", TekLoadCategory::selfWeight, false);
        office = AddCase("Q", TekLoadCategory::office, true);
        snow = AddCase("S", TekLoadCategory::snow, true);
        unused = AddCase("Ubrukt", TekLoadCategory::notGenerated, false);
    }
    CLastKBRec* AddCase(const std::string& name, int category, bool dominant)
    {
        CLastKBRec* loadCase = AddLoadCase(name);
        loadCase->SetFieldInt(category, CLastKBRec::fieldCategory);
        loadCase->SetFieldBool(dominant ? 1 : 0, CLastKBRec::fieldDominant);
        return loadCase;
    }
    CKsRecord* EntryOf(CKombKBRec* combination, CLastKBRec* loadCase)
    {
        CKsRecordList* entries = combination->GetEntries();
        for (int i = 0; i < entries->GetCount(); ++i)
            if (entries->GetRecord(i)->GetFieldRecord(CEnkKombKsRec::fieldLoadCase) == loadCase)
                return entries->GetRecord(i);
        return nullptr;
    }
    void ExpectCombinations(const std::vector<Expected>& expected, int first)
    {
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const Expected& row = expected[i];
            SCOPED_TRACE(row.name);
            CKombKBRec* combination = combinations->GetCombination(first + static_cast<int>(i));
            ASSERT_NE(combination, nullptr);
            EXPECT_EQ(combination->GetName(), row.name);
            EXPECT_EQ(combination->GetType(), row.type);
            EXPECT_TRUE(combination->IsGenerated());
            EXPECT_EQ(combination->Validate(), 0);
            EXPECT_EQ(combination->GetEntries()->GetCount(), 3) << "category 0 takes no part";
            EXPECT_EQ(EntryOf(combination, unused), nullptr);
            const std::pair<CLastKBRec*, Entry> entries[] = {
                {selfWeight, row.selfWeight}, {office, row.office}, {snow, row.snow}};
            for (const auto& [loadCase, want] : entries) {
                SCOPED_TRACE(loadCase->GetName());
                CKsRecord* entry = EntryOf(combination, loadCase);
                ASSERT_NE(entry, nullptr);
                EXPECT_NEAR(entry->GetFieldFloat(CEnkKombKsRec::fieldGammaMax), want.gammaMax, tolerance);
                EXPECT_NEAR(entry->GetFieldFloat(CEnkKombKsRec::fieldGammaMin), want.gammaMin, tolerance);
                EXPECT_NEAR(entry->GetFieldFloat(CEnkKombKsRec::fieldPsi), want.psi, tolerance);
                EXPECT_EQ(entry->GetFieldInt(CEnkKombKsRec::fieldKind), want.kind);
            }
        }
    }

    CLasterKBList* loadCases = nullptr;
    CKombinasjonerKBList* combinations = nullptr;
    CLastKBRec *selfWeight = nullptr, *office = nullptr, *snow = nullptr, *unused = nullptr;
};
}

TEST_F(CombinationGeneratorTest, UltimateCombinationsFollowExpressions610aAnd610b)
{
    struct Annex {
        const char* name;
        int code;
        float xi;
    } annexes[] = {{"recommended", TekAnnex::recommended, 0.85f}, {"Norwegian annex", TekAnnex::norwegian, 0.89f}};
    for (const Annex& annex : annexes) {
        SCOPED_TRACE(annex.name);
        root->SetNationalAnnex(annex.code, 0);
        const Entry permanent610a{gammaG, gammaGInf, 1.0f, 0};
        const Entry permanent610b{annex.xi * gammaG, gammaGInf, 1.0f, 0};
        const std::vector<Expected> expected = {
            {"Ingen dominerende", KsCalcType::ultimate, permanent610a, {gammaQ, 0, officePsi0, spanWise},
             {gammaQ, 0, snowPsi0, 1}},
            {"Q er dominerende", KsCalcType::ultimate, permanent610b, {gammaQ, 0, 1.0f, spanWise}, {gammaQ, 0, snowPsi0, 1}},
            {"S er dominerende", KsCalcType::ultimate, permanent610b, {gammaQ, 0, officePsi0, spanWise}, {gammaQ, 0, 1.0f, 1}},
        };
        EXPECT_EQ(combinations->GenerateUlsCombinations(), 3);
        ASSERT_EQ(combinations->GetCount(), 3) << "the previous annex's set is replaced";
        ExpectCombinations(expected, 0);
    }
    // The hand values of 6.10b: 0.85 × 1.35 = 1.1475 and 0.89 × 1.35 = 1.2015.
    EXPECT_NEAR(EntryOf(combinations->GetCombination(1), selfWeight)->GetFieldFloat(CEnkKombKsRec::fieldGammaMax),
                1.2015f, tolerance);
}

TEST_F(CombinationGeneratorTest, ServiceabilityCombinationsTakePsi0Psi1Psi2)
{
    const Entry permanent{1.0f, 1.0f, 1.0f, 0};
    const std::vector<Expected> expected = {
        {"Tilnærmet permanent", KsCalcType::quasiPermanent, permanent, {1.0f, 0, officePsi2, spanWise},
         {1.0f, 0, snowPsi2, 1}},
        {"Q er dominerende. Karakteristisk", KsCalcType::characteristic, permanent, {1.0f, 0, 1.0f, spanWise},
         {1.0f, 0, snowPsi0, 1}},
        {"Q er dominerende. Ofte forekommende.", KsCalcType::frequent, permanent, {1.0f, 0, officePsi1, spanWise},
         {1.0f, 0, snowPsi2, 1}},
        {"S er dominerende. Karakteristisk", KsCalcType::characteristic, permanent, {1.0f, 0, officePsi0, spanWise},
         {1.0f, 0, 1.0f, 1}},
        {"S er dominerende. Ofte forekommende.", KsCalcType::frequent, permanent, {1.0f, 0, officePsi2, spanWise},
         {1.0f, 0, snowPsi1, 1}},
    };
    EXPECT_EQ(combinations->GenerateSlsCombinations(), 5);
    ASSERT_EQ(combinations->GetCount(), 5);
    ExpectCombinations(expected, 0);
}

TEST_F(CombinationGeneratorTest, RegeneratingReplacesOnlyTheGeneratedSetOfThatLimitState)
{
    auto* own = combinations->GetCombination(combinations->IndexOf(CKsRecordList::GetAt(combinations->AddTail(nullptr))));
    own->SetFieldString("Egen", CKombKsRec::fieldName);
    combinations->GenerateUlsCombinations();
    combinations->GenerateSlsCombinations();
    ASSERT_EQ(combinations->GetCount(), 1 + 3 + 5);
    std::vector<CKsRecord*> serviceability;
    for (int i = 4; i < 9; ++i)
        serviceability.push_back(combinations->GetRecord(i));

    // An edited generated combination keeps its flag and goes too.
    combinations->GetCombination(1)->ChangeFieldString("Endret", 0, nullptr, CKombKsRec::fieldName);
    EXPECT_EQ(combinations->GenerateUlsCombinations(), 3);
    ASSERT_EQ(combinations->GetCount(), 9);
    EXPECT_EQ(combinations->GetRecord(0), own);
    EXPECT_FALSE(own->IsGenerated());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(combinations->GetRecord(1 + i), serviceability[static_cast<std::size_t>(i)]);
    EXPECT_EQ(combinations->GetCombination(6)->GetName(), "Ingen dominerende") << "appended at the end";
    int named = 0;
    for (int i = 0; i < combinations->GetCount(); ++i)
        named += combinations->GetCombination(i)->GetName() == "Endret";
    EXPECT_EQ(named, 0);
}

TEST_F(CombinationGeneratorTest, DominantSelfWeightIsReportedAndSkipped)
{
    selfWeight->SetFieldBool(1, CLastKBRec::fieldDominant);
    KsRecordingMessageSink messages;
    KsScopedMessageSink scope(&messages);
    EXPECT_EQ(combinations->GenerateUlsCombinations(), 3);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].text.find("egenvekt og dominerende"), std::string::npos);
}

TEST_F(CombinationGeneratorTest, RemovingALoadCaseAsksOnceForAllCombinations)
{
    struct Row {
        const char* name;
        int answer;
        bool released;
        int officeEntriesLeft;
    } rows[] = {
        {"Yes removes every entry of the case", KsMb::idYes, true, 0},
        {"No keeps them; the combinations become invalid later", KsMb::idNo, true, 3},
        {"Cancel keeps them and refuses", KsMb::idCancel, false, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        combinations->GenerateUlsCombinations();
        KsRecordingMessageSink messages;
        messages.answers = {row.answer};
        KsScopedMessageSink scope(&messages);
        EXPECT_EQ(loadCases->CanRemoveRecord(office), row.released);
        EXPECT_EQ(messages.messages.size(), 1u);
        int left = 0;
        for (int i = 0; i < combinations->GetCount(); ++i)
            left += EntryOf(combinations->GetCombination(i), office) != nullptr;
        EXPECT_EQ(left, row.officeEntriesLeft);
        for (int i = 0; i < combinations->GetCount(); ++i)
            EXPECT_NE(EntryOf(combinations->GetCombination(i), snow), nullptr) << "other cases stay";
        g_DeletedRecords.DeleteAll();
    }
}

TEST_F(CombinationGeneratorTest, IndicesCountByLimitState)
{
    for (int type : {KsCalcType::characteristic, KsCalcType::ultimate, KsCalcType::fire, KsCalcType::notCalculated})
        CKsRecordList::GetAt(combinations->AddTail(nullptr))->SetFieldInt(type, CKombKsRec::fieldType);
    struct Row {
        int index, calculated, uls, sls;
    } rows[] = {{0, 0, -1, 0}, {1, 1, 0, -1}, {2, 2, 1, -1}, {3, -1, -1, -1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        CKsRecord* combination = combinations->GetRecord(row.index);
        EXPECT_EQ(combinations->GetCalculatedIndex(combination), row.calculated);
        EXPECT_EQ(combinations->GetUlsIndex(combination), row.uls);
        EXPECT_EQ(combinations->GetSlsIndex(combination), row.sls);
    }
}
