// The dependent states of the force-set and check forms, as tables of cases.
#include "StanalViewRules.h"

#include <gtest/gtest.h>

using namespace KsStanalViews;

TEST(ViewRuleTest, ForceSetForm)
{
    const struct {
        int lt, interaction, axis, formula;
        bool cReadOnly, kyOn, kzOn, kyWrite, kzWrite;
    } rows[] = {
        {0, 0, 0, 2, false, false, false, false, false},  // Annex B: K' off whatever else
        {3, 0, 0, 2, true, false, false, false, false},   // a diagram gives C1-C3 and kc
        {0, 0, 0, 1, false, true, true, true, false},     // Annex A, user values, y ticked
        {0, 0, 1, 1, false, true, true, false, true},     // z ticked
        {0, 4, 0, 1, false, true, true, false, false},    // a diagram gives K'
        {6, 0, 1, 0, true, false, false, false, false},   // fire formula
    };
    for (const auto& r : rows) {
        const ForceSetControls c = ForceSetFormControls(r.lt, r.interaction, r.axis, r.formula);
        SCOPED_TRACE(testing::Message() << r.lt << " " << r.interaction << " " << r.axis << " " << r.formula);
        EXPECT_EQ(c.cFactorsReadOnly, r.cReadOnly);
        EXPECT_EQ(c.kyEnabled, r.kyOn);
        EXPECT_EQ(c.kzEnabled, r.kzOn);
        EXPECT_EQ(c.kyWritable, r.kyWrite);
        EXPECT_EQ(c.kzWritable, r.kzWrite);
    }
}

TEST(ViewRuleTest, MemberFormInFireAndNot)
{
    const struct {
        bool fire;
        int formula;
        bool fireColumns, cross, my, c;
        int ky, kz;
    } rows[] = {
        {false, 2, false, true, false, false, 1970, 1982},
        {false, 1, false, true, true, true, 1970, 1982},
        {false, 0, false, true, true, false, 1970, 1982},
        {true, 2, true, false, true, false, 1306, 1310},
    };
    for (const auto& r : rows) {
        const MemberControls c = MemberFormControls(r.fire, r.formula);
        SCOPED_TRACE(testing::Message() << r.fire << " " << r.formula);
        EXPECT_EQ(c.fireColumns, r.fireColumns);
        EXPECT_EQ(c.crossFactors, r.cross);
        EXPECT_EQ(c.myFactors, r.my);
        EXPECT_EQ(c.cFactors, r.c);
        EXPECT_EQ(c.kyLabel, r.ky);
        EXPECT_EQ(c.kzLabel, r.kz);
    }
}
