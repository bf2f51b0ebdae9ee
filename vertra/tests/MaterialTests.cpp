// The document's steel material as the user edits it: a grade brings its strengths of EN 1993-1-1
// Table 3.1, "Ukjent" keeps what is there, E and ν give G.

#include "VertraFixture.h"

#include "StaalMatKBRec.h"

#include <cmath>

namespace vertratest {
namespace {

// S355 (EN 1993-1-1 Table 3.1): t ≤ 40 mm f_y 355, f_u 510; 40 < t ≤ 80 mm f_y 335, f_u 470.
TEST_F(VertraTest, GradeBringsItsStrengthsUnknownKeepsThem)
{
    CStaalMatKsRec* material = root->GetMaterialRecord();
    ASSERT_NE(material, nullptr);
    material->ChangeFieldInt(3, userEdit, nullptr, CStaalMatKsRec::fieldGrade);
    const float s355[] = {355, 510, 335, 470};
    const int fields[] = {CStaalMatKsRec::fieldFy, CStaalMatKsRec::fieldFu, CStaalMatEuroRec::fieldFyThick,
                          CStaalMatEuroRec::fieldFuThick};
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(material->GetFieldFloat(fields[i]), s355[i]) << fields[i];
    material->ChangeFieldInt(0, userEdit, nullptr, CStaalMatKsRec::fieldGrade);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(material->GetFieldFloat(fields[i]), s355[i]) << fields[i];
}

// G = E / (2 (1 + ν)): 200000 / 2.6 = 76923 MPa.
TEST_F(VertraTest, ModulusAndPoissonGiveTheShearModulus)
{
    CStaalMatKsRec* material = root->GetMaterialRecord();
    material->ChangeFieldFloat(0.3f, userEdit, nullptr, CStaalMatEuroRec::fieldPoisson);
    material->ChangeFieldFloat(200000, userEdit, nullptr, CStaalMatKsRec::fieldE);
    EXPECT_EQ(std::lround(material->GetFieldFloat(CStaalMatKsRec::fieldG)), 76923);
}

}  // namespace
}  // namespace vertratest
