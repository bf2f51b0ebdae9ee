// The steel geometry record forwards every section question to its linked profile, maps the axes
// to the principal axes only when both the geometry and the profile work in them, and answers
// neutrally without a profile.

#include "SectionFixture.h"
#include "StalGeomKsRec.h"

#include <cmath>

using namespace sectiontest;

namespace {
// A profile that works in principal axes and reports the axis it was asked about.
class CSecPrincipal : public CSecRectangle {
public:
    bool UsesPrincipalAxes() override { return true; }
    float GetRadiusOfGyration(int axis) override { return float(axis); }
};

class CSecAngleGeometry : public CStalGeomKsRec {
public:
    bool AsksPrincipalAxes() override { return GetFieldInt(fieldPrincipalAxes) != 0; }
};

class SteelGeometryTest : public SectionTest {
protected:
    void SetUp() override
    {
        SectionTest::SetUp();
        section = design->AddSection();
        load = static_cast<CStaalKapSnittRec*>(CKsRecordList::GetAt(section->capacities.AddTail(nullptr)));
        profile = static_cast<CSecRectangle*>(CKsRecordList::GetAt(design->copies.AddTail(nullptr)));
        profile->SetSize(0.1f, 0.2f);
    }
    CSecSection* section = nullptr;
    CStaalKapSnittRec* load = nullptr;
    CSecRectangle* profile = nullptr;
};
}

TEST_F(SteelGeometryTest, NeutralAnswersWithoutProfile)
{
    CStalGeomKsRec geometry;
    int axis = 7;
    EXPECT_EQ(geometry.GetBucklingCurve(2, 355), -1);
    EXPECT_EQ(geometry.ClassifySection(nullptr, load->GetResult(), nullptr), 0);
    EXPECT_FALSE(geometry.AllowsPlasticCheck(load));
    EXPECT_FALSE(geometry.CanTakeTorsion());
    EXPECT_EQ(geometry.GetArea(3, nullptr), 0);
    EXPECT_EQ(geometry.GetSectionModulus(2, 1, nullptr), 0);
    EXPECT_FALSE(geometry.GetStrongAxis(axis));
    EXPECT_FALSE(geometry.FillStressPoints(load, load->GetResult(), 3));
    EXPECT_FALSE(geometry.CheckSingleResistances(load, load->GetResult(), 355, 3));
    EXPECT_EQ(geometry.GetCompressionRatioY(nullptr), 1);
    EXPECT_EQ(geometry.GetMinStressZ(nullptr), 0);
    EXPECT_FALSE(geometry.IsRolled());
    EXPECT_EQ(geometry.GetProfileGroupType(), -1);
    EXPECT_EQ(geometry.GetProfileTableKind(), -1);
    EXPECT_EQ(geometry.GetKindNumber(), 12);
}

// A torsional moment of 2e-19 kNm makes a plastic check impossible whatever the profile says.
TEST_F(SteelGeometryTest, PlasticCheckOnlyWithoutTorsion)
{
    CStalGeomKsRec geometry;
    geometry.SetFieldRecord(profile, CProLibGeomKsRec::fieldProfile);
    struct Row {
        const char* name;
        float t;
        bool allowed;
    };
    const Row rows[] = {{"no torsion", 0, true}, {"1e-19 counts as zero", 1e-19f, true}, {"2e-19", 2e-19f, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        load->SetFieldFloat(row.t, CStaalKapSnittRec::fieldT);
        EXPECT_EQ(geometry.AllowsPlasticCheck(load), row.allowed);
    }
}

TEST_F(SteelGeometryTest, PrincipalAxesOnlyWhenGeometryAndProfileUseThem)
{
    CSecPrincipal angle;
    CSecAngleGeometry geometry;
    geometry.SetFieldRecord(&angle, CProLibGeomKsRec::fieldProfile);
    EXPECT_EQ(geometry.GetRadiusOfGyration(2), 2);
    geometry.SetFieldBool(1, CStalGeomKsRec::fieldPrincipalAxes);
    EXPECT_EQ(geometry.GetRadiusOfGyration(2), 4);
    EXPECT_EQ(geometry.GetRadiusOfGyration(3), 5);
    geometry.SetFieldRecord(profile, CProLibGeomKsRec::fieldProfile);
    EXPECT_EQ(geometry.MapAxis(2), 2);
    // The forwarded constants are the profile's: A = b·h = 0.02 m².
    EXPECT_FLOAT_EQ(geometry.GetArea(3, nullptr), 0.02f);
    geometry.SetFieldRecord(nullptr, CProLibGeomKsRec::fieldProfile);
}
