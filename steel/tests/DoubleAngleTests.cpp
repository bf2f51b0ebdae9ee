// The double angle: made from a single angle of a library's table (and refused for any other
// profile), its pair constants and its effective section in compression.

#include "CheckResults.h"
#include "OpenSectionFixture.h"
#include "ProfileLibraryRoot.h"
#include "StlDobbelLProfil.h"
#include "StlIProfil.h"

#include <cmath>

using namespace sectiontest;

namespace {

constexpr int grade355 = 3;

// A library of built-up tables (compute mode) with an angle, an IPE and a double-angle table.
class DoubleAngleTest : public OpenSectionTest {
protected:
    void SetUp() override
    {
        OpenSectionTest::SetUp();
        steel = new CStalProfilKjoringRec;
        steelDoc.SetRootRecord(steel);
        steel->CreateSubLists();
        steel->SetFieldInt(KsProfileKey::originBuiltUp, CProLibProfilKjoringRec::fieldOrigin);
        angle = static_cast<CStlProfil_L*>(Add("//OPS/NOR/STL/L/LEQ"));
        angle->SetFieldString("L100x100x10", CStlProfil::fieldName);
        const float dims[] = {0.1f, 0.1f, 0.01f};
        for (int i = 0; i < 3; ++i)
            angle->SetFieldFloat(dims[i], CStlProfil_L::fieldH + i);
        angle->SetFieldFloat(0.012f, CStlProfil_L::fieldR);
        angle->ComputeDerivedValues();
        ipe = static_cast<CStlProfil_I*>(Add("//OPS/NOR/STL/I/IPE"));
        ipe->SetFieldString("IPE300", CStlProfil::fieldName);
        const float ipeDims[] = {0.3f, 0.15f, 0.0107f, 0.015f, 0.0071f};
        for (int i = 0; i < 5; ++i)
            ipe->SetFieldFloat(ipeDims[i], CStlProfil_I::fieldH + i);
        ipe->ComputeDerivedValues();
        pair = dynamic_cast<CStlDobbel_L_Profil*>(Add("//OPS/NOR/STL/L/DOBB"));
        ASSERT_NE(pair, nullptr);
    }
    CKsRecord* Add(std::string key)
    {
        bool created = false;
        CProLibProfilGruppeHolder* group = steel->FindOrCreateGroup(key, created);
        CProLibProfilTabellHolder* holder = group ? group->FindOrCreateTableHolder(key, created) : nullptr;
        return holder ? CKsRecordList::GetAt(holder->GetTable()->AddTail(nullptr)) : nullptr;
    }

    CSecDocument steelDoc;
    CStalProfilKjoringRec* steel = nullptr;
    CStlProfil_L* angle = nullptr;
    CStlProfil_I* ipe = nullptr;
    CStlDobbel_L_Profil* pair = nullptr;
};

}  // namespace

// From L 100 × 100 × 10 (A 19.15 cm², Iy 176.7 cm⁴): "2 * L100x100x10", A 38.31 cm², Iy 353.4 cm⁴,
// Iz twice the angle's, IT and Iw the angle's, no principal values.
TEST_F(DoubleAngleTest, MadeFromASingleAngle)
{
    ASSERT_TRUE(pair->CreateFromAngle(angle));
    EXPECT_EQ(pair->GetFieldString(CStlProfil::fieldName), "2 * L100x100x10");
    EXPECT_NEAR(pair->GetFieldFloat(CStlProfil_L::fieldA) * 1e4, 38.31, 0.02);
    EXPECT_NEAR(pair->GetFieldFloat(CStlProfil_L::fieldIy) * 1e8, 353.4, 0.2);
    EXPECT_FLOAT_EQ(pair->GetFieldFloat(CStlProfil_L::fieldIz), 2 * angle->GetFieldFloat(CStlProfil_L::fieldIz));
    EXPECT_FLOAT_EQ(pair->GetFieldFloat(CStlProfil_L::fieldIT), angle->GetFieldFloat(CStlProfil_L::fieldIT));
    EXPECT_FLOAT_EQ(pair->GetFieldFloat(CStlProfil_L::fieldCz), angle->GetFieldFloat(CStlProfil_L::fieldCz));
    for (int field : {CStlProfil_L::fieldIu, CStlProfil_L::fieldIv, CStlProfil_L::fieldTanAlpha, CStlProfil_L::fieldWu,
                      CStlProfil_L::fieldWv})
        EXPECT_EQ(pair->GetFieldFloat(field), 0.0f) << field;
    EXPECT_EQ(pair->IsRolled(), angle->IsRolled());
    // Deriving again gives the same pair, not twice it.
    pair->ComputeDerivedValues();
    EXPECT_NEAR(pair->GetFieldFloat(CStlProfil_L::fieldA) * 1e4, 38.31, 0.02);
}

// An IPE row, or a double angle, is no single angle: refused, the row unchanged.
TEST_F(DoubleAngleTest, OtherProfilesAreRefused)
{
    ASSERT_TRUE(pair->CreateFromAngle(angle));
    const float a = pair->GetFieldFloat(CStlProfil_L::fieldA), h = pair->GetFieldFloat(CStlProfil_L::fieldH);
    EXPECT_FALSE(pair->CreateFromAngle(ipe));
    EXPECT_FALSE(pair->CreateFromAngle(pair));
    EXPECT_EQ(pair->GetFieldString(CStlProfil::fieldName), "2 * L100x100x10");
    EXPECT_EQ(pair->GetFieldFloat(CStlProfil_L::fieldA), a);
    EXPECT_EQ(pair->GetFieldFloat(CStlProfil_L::fieldH), h);
}

// 2 × L 100 × 100 × 10 in S355 under compression: class 4 by the angle rule, each leg c/t = 10
// with λ̄p = 10/(28.4ε√k_σ) < 0.748, so ρ = 1: the effective section is the gross one, A_eff the
// pair's A with its fillets and toes (2 × 19.15 cm², EN 10056-1), its centroid unmoved. The plates
// without them (3 800 mm²) made more of the section than there is about y.
TEST_F(DoubleAngleTest, EffectiveSectionInCompressionStaysOnThePlane)
{
    ASSERT_TRUE(pair->CreateFromAngle(angle));
    auto s355 = Material(grade355);
    CStaalKapSnittRec* load = Load(-100, 0, 0);
    ASSERT_EQ(Classify(pair, load, s355.get()), 4);
    CStalKapTverrResult* result = load->GetResult();
    EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldArea) * 1e6, 3830, 3);
    EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldShiftY), 0, 1e-9);
    EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldShiftZ) * 1e3, 0, 0.01);
}
