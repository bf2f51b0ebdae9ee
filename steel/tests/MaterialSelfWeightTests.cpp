// A steel material as the beam's material: a new density rebuilds the computed self-weight, also
// when the Eurocode material's grade change puts the density back to its default.

#include "EgenLastKBRec.h"
#include "EnkLastKsRec.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "LasterKBList.h"
#include "StaalMatEuroRec.h"
#include "StaalMatKsRec.h"
#include "StatBjelkKsRec.h"
#include "StavKsElem.h"
#include "TGeomKsRec.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
constexpr unsigned viewEdit = KsChange::checkBefore | KsChange::checkAfter | KsChange::fromView;

class MaterialSelfWeightTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        g_DeletedRecords.DeleteAll();
        g_nOperationMode = ksModeNone;
    }
    // A beam of one 6 m span, cross-section area 5000 mm², the material as its only material
    // (density 7850 kg/m³, grade S355) and a self-weight load case.
    void Build(CStaalMatKsRec* steel)
    {
        root = new CStatBjelkKsRec;
        document.SetRootRecord(root);
        root->CreateSubLists();
        root->GetRecordInfo();
        root->ApplyDefaults();
        document.OnNewDocument();
        root->SetModelId(1);
        CKsRecordList* materials = root->GetList(KsList::materials);
        materials->RemoveAll();
        material = static_cast<CStaalMatKsRec*>(CKsRecordList::GetAt(materials->AddTail(steel)));
        ASSERT_EQ(root->GetMaterialRecord(), material);
        material->SetFieldFloat(7850.0f, CStaalMatKsRec::fieldDensity);
        material->SetFieldInt(3, CStaalMatKsRec::fieldGrade);

        CKsRecord* geometry = CKsRecordList::GetAt(root->GetList(KsList::geometries)->AddTail(nullptr));
        geometry->SetFieldFloat(5000.0f, CTGeomKsRec::fieldArea);
        span = dynamic_cast<CStavKsElem*>(CKsRecordList::GetAt(root->GetList(KsList::spans)->AddTail(nullptr)));
        ASSERT_NE(span, nullptr);
        span->ChangeFieldFloat(6000.0f, viewEdit, nullptr, CStavKsElem::fieldLength);
        auto* loadCases = dynamic_cast<CLasterKBList*>(root->GetList(KsList::loadCases));
        ASSERT_NE(loadCases, nullptr);
        ASSERT_TRUE(loadCases->AddSelfWeightCase());
        selfWeight = loadCases->FindSelfWeightCase();
        ASSERT_NE(selfWeight, nullptr);
    }
    // The one uniform load of the span, kN/m; -1 when there is not exactly one.
    double Load()
    {
        CKsRecordList* loads = selfWeight->GetLoads();
        if (loads->GetCount() != 1 || loads->GetRecord(0)->GetFieldRecord(CEnkLastKsRec::fieldSpan) != span)
            return -1;
        return loads->GetRecord(0)->GetFieldFloat(CEnkLastKsRec::fieldValue);
    }

    CTovDocument document;
    CStatBjelkKsRec* root = nullptr;
    CStaalMatKsRec* material = nullptr;
    CStavKsElem* span = nullptr;
    CEgenLastKBRec* selfWeight = nullptr;
};
}

// q = A · ρ · g with g = 10 m/s² and A = 5000 mm² = 5e-3 m²: ρ = 7850 kg/m³ gives 0.3925 kN/m,
// ρ = 2500 kg/m³ gives 0.125 kN/m. A grade edit (S355 → S275) puts the Eurocode material's
// density back to 7850; the older steel material keeps it. Float storage, tolerance 1e-6 kN/m.
TEST_F(MaterialSelfWeightTest, SteelMaterialsDensityRebuildsTheSelfWeight)
{
    struct Row {
        const char* name;
        std::function<CStaalMatKsRec*()> make;
        double afterGradeEdit;   // kN/m
    };
    const Row rows[] = {
        {"steel material", [] { return new CStaalMatKsRec; }, 0.125},
        {"Eurocode steel material", [] { return new CStaalMatEuroRec; }, 0.3925},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Build(row.make());
        ASSERT_NEAR(Load(), 0.3925, 1e-6);
        material->ChangeFieldFloat(2500.0f, viewEdit, nullptr, CStaalMatKsRec::fieldDensity);
        EXPECT_NEAR(Load(), 0.125, 1e-6) << "density edit";
        material->ChangeFieldInt(2, viewEdit, nullptr, CStaalMatKsRec::fieldGrade);
        EXPECT_NEAR(Load(), row.afterGradeEdit, 1e-6) << "grade edit";
    }
}
