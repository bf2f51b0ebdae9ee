// The enabling rules of the input forms as the user meets them.

#include "FormRules.h"

#include <gtest/gtest.h>

using namespace KsStanalForms;

// The concentrated-load form: (I section, at end, between stiffeners, both flanges) → the seven
// controls; the bottom-flange switch is off only for a force from both flanges away from the end.
TEST(FormRules, ConcentratedLoadControlsFollowTheSwitches)
{
    struct Row {
        bool iSection, atEnd, between, both;
        LoadControls expected;
    };
    const Row rows[] = {
        {false, true, true, false, {false, false, false, false, false, false, false}},
        {true, false, false, false, {true, true, true, true, false, false, true}},
        {true, false, true, false, {true, true, true, true, true, false, true}},
        {true, true, true, false, {true, false, false, true, false, true, true}},
        {true, false, false, true, {true, true, true, true, false, false, false}},
        {true, true, false, true, {true, false, false, true, false, true, true}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.iSection << row.atEnd << row.between << row.both);
        const LoadControls c = ConcentratedLoadControls(row.iSection, row.atEnd, row.between, row.both);
        const LoadControls& e = row.expected;
        EXPECT_EQ(c.atEnd, e.atEnd);
        EXPECT_EQ(c.stiffeners, e.stiffeners);
        EXPECT_EQ(c.bothFlanges, e.bothFlanges);
        EXPECT_EQ(c.width, e.width);
        EXPECT_EQ(c.spacing, e.spacing);
        EXPECT_EQ(c.endDistance, e.endDistance);
        EXPECT_EQ(c.bottomFlange, e.bottomFlange);
    }
}

TEST(FormRules, MaterialGeometryAndCalculationDialog)
{
    EXPECT_TRUE(MaterialFormControls(0, false).gradeValuesWritable);
    EXPECT_FALSE(MaterialFormControls(1, false).gradeValuesWritable) << "S235 gives its own values";
    EXPECT_FALSE(MaterialFormControls(1, false).fireValuesEnabled);
    EXPECT_TRUE(MaterialFormControls(3, true).fireValuesEnabled);
    const GeometryControls g = GeometryFormControls(false, true, true, false, true);
    EXPECT_FALSE(g.lky);
    EXPECT_TRUE(g.lkz);
    EXPECT_TRUE(g.llt);
    EXPECT_FALSE(g.lkt);
    EXPECT_TRUE(g.principalAxesShown);
    EXPECT_FALSE(ConcentratedLoadSwitchEnabled(false));
}
