// The statics run of a continuous beam end to end: validation, every combination through its load
// patterns, first and second order, with the results handed to the model's sections and supports,
// checked against closed-form beam results.

#include "DisplacementResultRecords.h"
#include "EnkLastKsRec.h"
#include "ForceResultRecords.h"
#include "GenMatKsRec.h"
#include "KnuteOpplKBElem.h"
#include "KombKBRec.h"
#include "KsDocument.h"
#include "KsModelIds.h"
#include "KsRecordInfo.h"
#include "KsTverrElem.h"
#include "KsUserInterface.h"
#include "LastKBRec.h"
#include "ModelFixture.h"
#include "StaBjeBerRec.h"
#include "StatBjelkKsRec.h"
#include "StavAvsVariabRec.h"
#include "StavKsElem.h"
#include "TGeomKsRec.h"

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {
constexpr unsigned viewEdit = KsChange::checkBefore | KsChange::checkAfter | KsChange::fromView;
constexpr double E = 210000.0;  // N/mm²
constexpr double I = 1e8;       // mm⁴

class BeamAnalysisTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = new CStatBjelkKsRec;
        document.SetRootRecord(root);
        root->CreateSubLists();
        root->GetRecordInfo();
        root->ApplyDefaults();
        document.OnNewDocument();
        root->SetModelId(1);
        CKsRecordList* materials = root->GetList(KsList::materials);
        if (materials->GetCount() == 0)
            materials->AddTail(nullptr);
        materials->GetRecord(0)->SetFieldFloat(static_cast<float>(E), CGenMatKsRec::fieldModulus);
        CKsRecord* geometry = CKsRecordList::GetAt(root->GetList(KsList::geometries)->AddTail(nullptr));
        geometry->SetFieldFloat(static_cast<float>(I), CTGeomKsRec::fieldI);
        geometry->SetFieldFloat(2e7f, CTGeomKsRec::fieldIz);
        geometry->SetFieldFloat(5000.0f, CTGeomKsRec::fieldArea);
    }
    void TearDown() override
    {
        g_DeletedRecords.DeleteAll();
        g_nOperationMode = ksModeNone;
    }

    void AddSpans(std::initializer_list<float> lengths)
    {
        for (float length : lengths) {
            auto* span = CKsRecordList::GetAt(root->GetList(KsList::spans)->AddTail(nullptr));
            span->ChangeFieldFloat(length, viewEdit, nullptr, CStavKsElem::fieldLength);
        }
    }
    CStavKsElem* Span(int i) { return dynamic_cast<CStavKsElem*>(root->GetList(KsList::spans)->GetRecord(i)); }
    CKnuteOpplKBElem* Node(int j)
    {
        return dynamic_cast<CKnuteOpplKBElem*>(root->GetList(KsList::nodes)->GetRecord(j));
    }
    void SetSupport(int j, int type) { Node(j)->ChangeFieldInt(type, viewEdit, nullptr, CKnuteOpplKBElem::fieldSupportType); }

    CLastKBRec* AddLoadCase()
    {
        return dynamic_cast<CLastKBRec*>(CKsRecordList::GetAt(root->GetList(KsList::loadCases)->AddTail(nullptr)));
    }
    // value in kN/m, kN or kNm; x1 in mm.
    CKsRecord* AddLoad(CLastKBRec* loadCase, int kind, int span, float value, float x1 = 0.0f, int direction = 0)
    {
        CKsRecordList* loads = loadCase->GetLoads();
        CKsRecord* load = CKsRecordList::GetAt(loads->AddTail(loads->CreateListRecord(kind, 0)));
        load->SetFieldRecord(Span(span), CEnkLastKsRec::fieldSpan);
        load->SetFieldFloat(x1, CEnkLastKsRec::fieldX1);
        load->SetFieldFloat(value, CEnkLastKsRec::fieldValue);
        if (direction)
            load->SetFieldInt(direction, CEnkLastKsRec::fieldDirection);
        return load;
    }
    CKombKBRec* AddCombination(int type, const std::vector<std::tuple<CLastKBRec*, int, float, float, float>>& entries)
    {
        auto* combination =
            dynamic_cast<CKombKBRec*>(CKsRecordList::GetAt(root->GetList(KsList::combinations)->AddTail(nullptr)));
        combination->SetFieldInt(type, CKombKsRec::fieldType);
        CKsRecordList* list = combination->GetEntries();
        for (const auto& [loadCase, kind, gammaMax, gammaMin, psi] : entries) {
            CKsRecord* entry = CKsRecordList::GetAt(list->AddTail(list->CreateListRecord(-1, -1)));
            entry->SetFieldRecord(loadCase, CEnkKombKsRec::fieldLoadCase);
            entry->SetFieldInt(kind, CEnkKombKsRec::fieldKind);
            entry->SetFieldFloat(gammaMax, CEnkKombKsRec::fieldGammaMax);
            entry->SetFieldFloat(gammaMin, CEnkKombKsRec::fieldGammaMin);
            entry->SetFieldFloat(psi, CEnkKombKsRec::fieldPsi);
        }
        return combination;
    }
    // One permanent case at factor 1.0 in an ultimate and a characteristic combination.
    void AddUnitCombinations(CLastKBRec* loadCase)
    {
        uls = AddCombination(KsCalcType::ultimate, {{loadCase, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
        sls = AddCombination(KsCalcType::characteristic, {{loadCase, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
    }
    CStaBjeBerRec* Settings()
    {
        return dynamic_cast<CStaBjeBerRec*>(root->GetList(KsList::calcSettings)->GetRecord(0));
    }
    int Run()
    {
        KsScopedMessageSink scope(&sink);
        return Settings()->Run();
    }

    // Support forces of a combination: largest vertical force (kN) and largest and smallest
    // support moment My (kNm), as stored.
    COpplKKreftKBRec* SupportForces(int j, CKsRecord* combination)
    {
        return dynamic_cast<COpplKKreftKBRec*>(Node(j)->FindCombinationSupportForces(combination));
    }
    // The model section of the span nearest x (mm) and its force record of the combination.
    CTKombKBSnittRec* SectionForces(int span, float x, CKsRecord* combination)
    {
        CKsTverrElem* section = Span(span)->FindNearestSection(x);
        float position = 0;
        return section ? dynamic_cast<CTKombKBSnittRec*>(section->FindSectionForces(combination, -1, position)) : nullptr;
    }
    CTverrForskyKBRec* SectionDisplacement(int span, float x, CKsRecord* combination)
    {
        CKsTverrElem* section = Span(span)->FindNearestSection(x);
        return section ? dynamic_cast<CTverrForskyKBRec*>(section->FindCombinationDisplacement(combination)) : nullptr;
    }
    // Every field of the input lists' records and their segments, supports' freedoms.
    std::string Snapshot()
    {
        std::ostringstream out;
        for (int listId : {KsList::spans, KsList::nodes, KsList::loadCases, KsList::combinations, KsList::geometries,
                           KsList::materials}) {
            CKsRecordList* list = root->GetList(listId);
            out << "list " << listId << ':' << list->GetCount() << '\n';
            for (int i = 0; i < list->GetCount(); ++i) {
                DescribeRecord(out, list->GetRecord(i));
                for (int child : {int(KsList::list161), int(KsList::segments), int(KsList::singleLoads),
                                  int(KsList::combinationEntries)}) {
                    CKsRecordList** slot = list->GetRecord(i)->GetListRef(child);
                    for (int j = 0; slot && *slot && j < (*slot)->GetCount(); ++j)
                        DescribeRecord(out, (*slot)->GetRecord(j));
                }
            }
        }
        return out.str();
    }

    CTovDocument document;
    CStatBjelkKsRec* root = nullptr;
    CKombKBRec* uls = nullptr;
    CKombKBRec* sls = nullptr;
    KsRecordingMessageSink sink;
};
}

// Two equal spans L = 6000 mm under q = 10 kN/m (beam tables for the continuous beam on three
// supports): A = C = 3qL/8 = 22.5 kN, B = 10qL/8 = 75.0 kN, M_B = −qL²/8 = −45.0 kNm; the largest
// deflection of each span qL⁴/(185EI) at 0.4215 L, and at midspan qL⁴/(192EI) = 3.214 mm.
TEST_F(BeamAnalysisTest, TwoEqualSpansMatchTheBeamTables)
{
    AddSpans({6000.0f, 6000.0f});
    CLastKBRec* loadCase = AddLoadCase();
    AddLoad(loadCase, CEnkLastKsRec::kindUniform, 0, 10.0f);
    AddLoad(loadCase, CEnkLastKsRec::kindUniform, 1, 10.0f);
    AddUnitCombinations(loadCase);

    const int state = Run();
    ASSERT_TRUE(sink.messages.empty()) << sink.messages.front().text;
    EXPECT_EQ(state, CStaBjeBerRec::staticsValid | CStaBjeBerRec::displacementsValid);

    const double reactions[] = {22.5, 75.0, 22.5};
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        COpplKKreftKBRec* forces = SupportForces(j, uls);
        ASSERT_NE(forces, nullptr);
        EXPECT_NEAR(forces->GetFieldFloat(3), reactions[j], 1e-3);
        EXPECT_NEAR(forces->GetFieldFloat(4), reactions[j], 1e-3);
    }
    // The support moment: both envelope values are the one pattern's.
    CTKombKBSnittRec* overB = SectionForces(0, 6000.0f, uls);
    ASSERT_NE(overB, nullptr);
    EXPECT_NEAR(std::abs(overB->GetFieldFloat(2)), 45.0, 1e-3);
    EXPECT_NEAR(overB->GetFieldFloat(2), overB->GetFieldFloat(3), 1e-6);

    const double q = 10.0, L = 6000.0;
    const double midspan = q * std::pow(L, 4) / (192.0 * E * I);  // 3.214 mm
    CTverrForskyKBRec* middle = SectionDisplacement(0, 3000.0f, sls);
    ASSERT_NE(middle, nullptr);
    EXPECT_NEAR(std::abs(middle->GetFieldFloat(1)), midspan, 0.01 * midspan);
}
