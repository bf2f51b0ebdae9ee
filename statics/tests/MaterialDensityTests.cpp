// The computed self-weight follows the density of the beam's material whatever class the program
// gives the material (the steel programs use their own, derived from the general material), and
// only that material's density counts.

#include "BeamFixture.h"
#include "EgenLastKBRec.h"
#include "EnkLastKsRec.h"
#include "GenMatKsRec.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "LasterKBList.h"
#include "StatBjelkKsRec.h"
#include "StavKsElem.h"
#include "TGeomKsRec.h"

#include <gtest/gtest.h>

namespace {
class MaterialDensityTest : public BeamTest {
protected:
    void SetUp() override
    {
        BeamTest::SetUp();
        // The general material in place of the continuous beam's own class, and a second one.
        CKsRecordList* materials = root->GetList(KsList::materials);
        materials->RemoveAll();
        material = CKsRecordList::GetAt(materials->AddTail(new CGenMatKsRec));
        other = CKsRecordList::GetAt(materials->AddTail(new CGenMatKsRec));
        ASSERT_EQ(root->GetMaterialRecord(), material);
        material->SetFieldFloat(7850.0f, CGenMatKsRec::fieldDensity);  // kg/m³
        other->SetFieldFloat(7850.0f, CGenMatKsRec::fieldDensity);

        AddGeometry()->SetFieldFloat(5000.0f, CTGeomKsRec::fieldArea);  // mm²
        span = AppendSpan(6000.0f);
        auto* loadCases = dynamic_cast<CLasterKBList*>(root->GetList(KsList::loadCases));
        ASSERT_TRUE(loadCases->AddSelfWeightCase());
        selfWeight = loadCases->FindSelfWeightCase();
        ASSERT_NE(selfWeight, nullptr);
    }
    // The one uniform load of the prismatic span, kN/m.
    double Load() { return SingleLoadOn(selfWeight, span); }

    CKsRecord* material = nullptr;
    CKsRecord* other = nullptr;
    CStavKsElem* span = nullptr;
    CEgenLastKBRec* selfWeight = nullptr;
};
}

// q = A · ρ · g, g = 10 m/s²: 5000 mm² = 5e-3 m²; ρ = 7850 kg/m³ gives 392.5 N/m = 0.3925 kN/m,
// ρ = 2500 kg/m³ gives 125 N/m = 0.125 kN/m. Float storage, tolerance 1e-6 kN/m.
TEST_F(MaterialDensityTest, DensityOfTheBeamsMaterialRebuildsTheSelfWeightWhateverItsClass)
{
    ASSERT_NEAR(Load(), 0.3925, 1e-6);
    other->ChangeFieldFloat(2500.0f, viewEdit, nullptr, CGenMatKsRec::fieldDensity);
    EXPECT_NEAR(Load(), 0.3925, 1e-6) << "a material the beam does not use";
    material->ChangeFieldFloat(2500.0f, viewEdit, nullptr, CGenMatKsRec::fieldDensity);
    EXPECT_NEAR(Load(), 0.125, 1e-6) << "the beam's material";
}
