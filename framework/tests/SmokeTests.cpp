#include "FrameworkFixture.h"

using SmokeTest = FrameworkTest;

TEST_F(SmokeTest, RecordStartsFromDefaultsAndAnEditCanBeUndone)
{
    CTestRecord* r = AddRecord();
    EXPECT_EQ(r->GetFieldInt(tfBool), 1);
    EXPECT_FLOAT_EQ(r->GetFieldFloat(tfFloat), 1.5f);
    EXPECT_EQ(r->GetFieldString(tfText), "Navn");
    EXPECT_EQ(r->GetFieldInt(tfLimited), 5);
    ASSERT_TRUE(Undo()->BeginAction(27446));
    r->ChangeFieldInt(42, 0, nullptr, tfInt);
    Undo()->EndAction();
    EXPECT_EQ(r->GetFieldInt(tfInt), 42);
    Undo()->Undo();
    EXPECT_EQ(r->GetFieldInt(tfInt), 0);
    Undo()->Redo();
    EXPECT_EQ(r->GetFieldInt(tfInt), 42);
}
