// The serviceability combinations generated for the beam program: stored as a user's edits, with
// the factors of EN 1990 (Table A1.1, offices: ψ1 = 0.5, ψ2 = 0.3) and the program's names.
#include "FigureFixture.h"

#include "KombinasjonerKBList.h"
#include "LastKBRec.h"
#include "TekNasjonal.h"

namespace lastra::test {

TEST_F(FigureTest, TheServiceabilityCombinationsCarryTheFactorsOfTheStandard)
{
    MakeBeam({6000.0f});
    CLastKBRec* g = AddLoadCase("G");
    g->SetFieldInt(TekLoadCategory::selfWeight, CLastKBRec::fieldCategory);
    CLastKBRec* q = AddLoadCase("Q");
    q->SetFieldInt(TekLoadCategory::office, CLastKBRec::fieldCategory);
    q->SetFieldInt(1, CLastKBRec::fieldDominant);
    auto* list = dynamic_cast<CKombinasjonerKBList*>(root->GetList(KsList::combinations));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GenerateSlsCombinations(), 3);
    struct Row {
        const char* name;
        int type;
        float gPsi, qPsi;
    } rows[] = {
        {"Tilnærmet permanent", KsCalcType::quasiPermanent, 1.0f, 0.3f},
        {"Q er dominerende. Karakteristisk", KsCalcType::characteristic, 1.0f, 1.0f},
        {"Q er dominerende. Ofte forekommende", KsCalcType::frequent, 1.0f, 0.5f},
    };
    ASSERT_EQ(list->GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(rows[i].name);
        CKombKBRec* c = list->GetCombination(i);
        EXPECT_EQ(c->GetName(), rows[i].name);
        EXPECT_EQ(c->GetFieldInt(CKombKsRec::fieldType), rows[i].type);
        CKsRecordList* entries = c->GetEntries();
        ASSERT_EQ(entries->GetCount(), 2);
        for (int e = 0; e < 2; ++e) {
            CKsRecord* entry = entries->GetRecord(e);
            const bool permanent = entry->GetFieldRecord(CEnkKombKsRec::fieldLoadCase) == g;
            EXPECT_FLOAT_EQ(entry->GetFieldFloat(CEnkKombKsRec::fieldGammaMax), 1.0f) << e;
            EXPECT_FLOAT_EQ(entry->GetFieldFloat(CEnkKombKsRec::fieldPsi), permanent ? rows[i].gPsi : rows[i].qPsi)
                << e;
            EXPECT_FLOAT_EQ(entry->GetFieldFloat(CEnkKombKsRec::fieldGammaMin), permanent ? 1.0f : 0.0f) << e;
        }
    }

    // Self-weight marked dominant is skipped with the program's message.
    g->SetFieldInt(1, CLastKBRec::fieldDominant);
    sink.messages.clear();
    EXPECT_EQ(list->GenerateSlsCombinations(), 3);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text,
              "Du har angitt egenvekt og dominerende på samme lasttilfelle. Bruk EN1990 som kveldslektyre i kveld.");
}

}  // namespace lastra::test
