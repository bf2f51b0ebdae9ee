// The section geometries of a design document: a profile chosen for a geometry, the section
// values the statics take from it by the rotation, and the standard flag.

#include "VertraFixture.h"

#include "KsModelIds.h"
#include "KsRecordList.h"
#include "ProfileRow.h"
#include "StalGeomKBRec.h"
#include "StlProfil.h"

namespace vertratest {
namespace {

class GeometryTest : public VertraTest {
protected:
    void SetUp() override
    {
        VertraTest::SetUp();
        OpenShippedTable();
    }
    CStalGeomKBRec* NewGeometry()
    {
        auto* list = dynamic_cast<CStaalGeomKBList*>(List(KsList::geometries));
        return list ? dynamic_cast<CStalGeomKBRec*>(list->InsertNewGeometry()) : nullptr;
    }
    float Field(CKsRecord* geometry, int id) { return geometry->GetFieldFloat(id); }
};

// IPE 300 (EN 10365): A 53.81 cm², I_y 8356 cm⁴, I_z 603.8 cm⁴, W_el,y 557.1 cm³, W_el,z 80.5 cm³.
// Upright, the strong axis's values go to fields 4 and 6; turned 90° or 270° the axes swap.
TEST_F(GeometryTest, AnIpe300TakenByANewGeometryGivesTheTablesValuesByRotation)
{
    CStalGeomKBRec* geometry = NewGeometry();
    ASSERT_NE(geometry, nullptr);
    EXPECT_EQ(geometry->GetKindNumber(), CStalGeomKBRec::code);
    geometry->ChangeFieldInt(1, userEdit, nullptr, CTGeomKsRec::fieldDefault);
    geometry->ChangeFieldInt(2, userEdit, nullptr, CProLibGeomKsRec::fieldOrientation);
    CStalGeomKBRec* ipe = KsChooseGeometryProfile(doc.get(), geometry, Row(4, "IPE300"));
    ASSERT_NE(ipe, nullptr);
    EXPECT_NE(dynamic_cast<CStalGeom_I_KBRec*>(ipe), nullptr);
    EXPECT_EQ(ipe->GetFieldString(CTGeomKsRec::fieldName), "IPE300");
    EXPECT_EQ(ipe->GetFieldInt(CTGeomKsRec::fieldDefault), 1);
    EXPECT_EQ(ipe->GetFieldInt(CProLibGeomKsRec::fieldOrientation), 2);
    EXPECT_EQ(ipe->GetInputError(), 0);

    struct Values {
        float a, f3, f4, f5, f6;
    };
    const Values upright{5381, 6.038e6f, 8.356e7f, 8.05e4f, 5.571e5f};
    const Values turned{5381, 8.356e7f, 6.038e6f, 5.571e5f, 8.05e4f};
    for (auto [rotation, expected] : {std::pair{2, upright}, {1, turned}, {2, upright}, {3, turned}, {0, upright}}) {
        SCOPED_TRACE(rotation);
        ipe->ChangeFieldInt(rotation, userEdit, nullptr, CProLibGeomKsRec::fieldOrientation);
        EXPECT_NEAR(Field(ipe, 2), expected.a, expected.a * 1e-3);
        EXPECT_NEAR(Field(ipe, 3), expected.f3, expected.f3 * 1e-3);
        EXPECT_NEAR(Field(ipe, 4), expected.f4, expected.f4 * 1e-3);
        EXPECT_NEAR(Field(ipe, 5), expected.f5, expected.f5 * 1e-3);
        EXPECT_NEAR(Field(ipe, 6), expected.f6, expected.f6 * 1e-3);
    }

    // A tube afterwards keeps the rotation and the standard flag.
    ipe->ChangeFieldInt(1, userEdit, nullptr, CProLibGeomKsRec::fieldOrientation);
    CStalGeomKBRec* tube = KsChooseGeometryProfile(doc.get(), ipe, Row(5, "CHS168.3x8"));
    ASSERT_NE(tube, nullptr);
    EXPECT_NE(dynamic_cast<CStalGeom_Ror_KBRec*>(tube), nullptr);
    EXPECT_EQ(tube->GetFieldInt(CTGeomKsRec::fieldDefault), 1);
    EXPECT_EQ(tube->GetFieldInt(CProLibGeomKsRec::fieldOrientation), 1);
    EXPECT_EQ(tube->GetFieldString(CTGeomKsRec::fieldName), "CHS168.3x8");
}

// One standard geometry in the list; a geometry without profile fails the input check.
TEST_F(GeometryTest, OneStandardGeometryAndNoProfileIsAnInputError)
{
    CStalGeomKBRec* first = NewGeometry();
    CStalGeomKBRec* second = NewGeometry();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetInputError(), CStalGeomKBRec::msgNoProfile);
    first->ChangeFieldInt(1, userEdit, nullptr, CTGeomKsRec::fieldDefault);
    second->ChangeFieldInt(1, userEdit, nullptr, CTGeomKsRec::fieldDefault);
    EXPECT_EQ(first->GetFieldInt(CTGeomKsRec::fieldDefault), 0);
    EXPECT_EQ(second->GetFieldInt(CTGeomKsRec::fieldDefault), 1);
    second->ChangeFieldInt(0, userEdit, nullptr, CTGeomKsRec::fieldDefault);
    EXPECT_EQ(first->GetFieldInt(CTGeomKsRec::fieldDefault), 0);
}

// The factory makes every type, 19 and 20 included, though the type column offers 12 to 18.
TEST_F(GeometryTest, FactoryMakesEveryTypeTheColumnOffersFewer)
{
    CKsRecordList* list = List(KsList::geometries);
    for (int type = 12; type <= 20; ++type) {
        std::unique_ptr<CKsRecord> made(root->CreateListRecord(list, type, CTGeomKsRec::fieldKind));
        auto* geometry = dynamic_cast<CStalGeomKBRec*>(made.get());
        ASSERT_NE(geometry, nullptr) << type;
        EXPECT_EQ(geometry->GetKindNumber(), type);
    }
    bool offers19 = false;
    for (auto choice : root->GetSectionTypeChoices())
        offers19 = offers19 || choice.value == 19;
    EXPECT_FALSE(offers19);
}

}  // namespace
}  // namespace vertratest
