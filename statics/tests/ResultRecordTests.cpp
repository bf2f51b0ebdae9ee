/*
 * Checks the small rules that calculation result records rest on: which extremes slot a
 * calculation type feeds, how a running minimum and maximum start and grow, and how a record finds
 * the load case or combination it belongs to. Most tests walk a table of rows, each traced by its
 * name, so a new case is a new row. Those that need a model take the document, load cases and
 * combinations from the shared fixture, and the position of a load case or combination in its list
 * is what a stored index refers to.
 */
#include "KsModelIds.h"
#include "ModelFixture.h"
#include "ResultRecords.h"

#include <cmath>
#include <limits>
#include <memory>

namespace {

TEST(ExtremesRouting, EachCalculationTypeFeedsItsLimitState)
{
    // Slot 0 takes ultimate and fire, slot 1 the three serviceability types, and -1 means the type
    // feeds neither. Types 5 and 6 give -1 despite being called ultimate here, as does the unknown
    // 4.
    struct Row {
        const char* name;
        int type;
        int index;
    } rows[] = {
        {"not calculated", -2, -1},   {"ultimate", 0, 0},      {"characteristic", 1, 1},
        {"frequent", 2, 1},           {"quasi-permanent", 3, 1}, {"further ultimate 5", 5, -1},
        {"further ultimate 6", 6, -1}, {"fire", 8, 0},         {"unknown 4", 4, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(KsCalcType::ExtremesIndex(row.type), row.index);
    }
}

TEST(MinMax, StartsOutsideEveryResultAndKeepsTheExtremes)
{
    KsMinMax kept;
    // The bounds start reversed, maximum below minimum, so the first number merged replaces both;
    // until then there is no value to report.
    EXPECT_EQ(kept.max, -1e19f);
    EXPECT_EQ(kept.min, 1e19f);
    EXPECT_FALSE(kept.HasValue());

    // Hand values: max 12.25, min -3.5; a NaN is not kept.
    for (float v : {-3.5f, 12.25f, std::numeric_limits<float>::quiet_NaN(), 0.0f, 7.0f})
        kept.Merge(v);
    EXPECT_EQ(kept.max, 12.25f);
    EXPECT_EQ(kept.min, -3.5f);
    EXPECT_TRUE(kept.HasValue());

    // The span reset uses wider bounds, 1e20 instead of 1e19. A single merge of -2 is above -1e20
    // and below 1e20, so it becomes both extremes.
    kept.ResetSpan();
    EXPECT_EQ(kept.max, -1e20f);
    EXPECT_EQ(kept.min, 1e20f);
    kept.Merge(-2.0f);
    EXPECT_EQ(kept.max, -2.0f);
    EXPECT_EQ(kept.min, -2.0f);
}

class ResultRecordTest : public ModelTest {};

TEST_F(ResultRecordTest, FieldZeroResolvesAgainstItsRootList)
{
    // The order of creation matters: q and sls come second in their lists, so index 1 must lead to
    // them.
    CTestLoadCase* g = AddLoadCase("G");
    CTestLoadCase* q = AddLoadCase("Q");
    CTestCombination* uls = AddCombination(0, "BRUDD");
    CTestCombination* sls = AddCombination(1, "BRUK");
    (void)g, (void)uls;

    struct Row {
        const char* name;
        std::function<CKsRecord*()> make;
        int storedIndex;
        CKsRecord* expected;
    } rows[] = {
        {"end forces, second load case", [] { return new CKsEndKreftRec; }, 1, q},
        {"section load case, none", [] { return new CTLastSnittRec; }, -1, nullptr},
        {"section load case, past the end", [] { return new CTLastSnittRec; }, 2, nullptr},
        {"section combination, second", [] { return new CTKombSnittRec; }, 1, sls},
        {"section extremes, second", [] { return new CTExtrBDSnittRec; }, 1, sls},
        {"span forces, second", [] { return new CFeltKreftKsRec; }, 1, sls},
        {"capacity, second", [] { return new CTKapSnittRec; }, 1, sls},
        {"member capacity, second", [] { return new CTKapStavRec; }, 1, sls},
        {"section displacements, second", [] { return new CGenForskyRec; }, 1, sls},
        {"node load case, second", [] { return new CKnutLForskyRec; }, 1, q},
        {"node combination, second", [] { return new CKnutKForskyRec; }, 1, sls},
        {"support load case, second", [] { return new COpplLKreftRec; }, 1, q},
        {"support combination, second", [] { return new COpplExtKreftRec; }, 1, sls},
        {"span displacements are not resolved", [] { return new CGenForskyFeltRec; }, 1, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CKsRecord> record(row.make());
        record->SetDocument(&doc);
        // The bare index is written into field 0 as a loaded file would leave it, and the lookup
        // below has to turn it into a record. With two load cases only 0 and 1 resolve; -1 and 2
        // give null.
        static_cast<CKsRecordPtr*>(record->GetFieldAddress(0))->m_nIndex = row.storedIndex;
        EXPECT_EQ(record->GetFieldRecord(0), row.expected);
        // The reference is dropped while the record and its target both still exist, before the
        // unique_ptr deletes the record.
        record->ClearReferences();
    }
}

// The answer has three values: 1 for yes, 0 for no and 2 when no combination is set, so a caller
// must not treat it as a plain boolean.
TEST_F(ResultRecordTest, CapacityRecordsTellTheLimitStateOfTheirCombination)
{
    struct Row {
        const char* name;
        int type;   // -99: no combination
        int uls;
        int fire;
    } rows[] = {
        {"no combination", -99, 2, 2},
        {"ultimate", 0, 1, 0},
        {"fire", 8, 0, 1},
        {"characteristic", 1, 0, 0},
        {"not calculated", -2, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CTKapSnittRec section;
        CTKapStavRec member;
        if (row.type != -99) {
            CTestCombination* combination = AddCombination(row.type, row.name);
            section.SetSource(combination);
            member.SetSource(combination);
        }
        EXPECT_EQ(section.IsUlsCombination(), row.uls);
        EXPECT_EQ(member.IsFireCombination(), row.fire);
        section.ClearReferences();
        member.ClearReferences();
    }
}

TEST_F(ResultRecordTest, SpanDisplacementsReadOldFilesWithoutTheirReference)
{
    struct Row {
        const char* name;
        int fileVersion;
        bool accepted;
        bool referenceStored;
        bool oldForm;
    } rows[] = {
        {"version 610", 610, true, false, true},
        {"version 611", 611, true, true, false},
        {"newer than the program", KsProgramInfo::Running().version + 1, false, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CGenForskyFeltRec record;
        record.SetDocument(&doc);
        doc.SetFileVersion(row.fileVersion);
        int loadFlags = 0;
        EXPECT_EQ(record.CheckVersion(loadFlags), row.accepted);
        EXPECT_EQ(record.IsFieldStored(0), row.referenceStored);
        // The load flags matter only for a version that is accepted; a refused one is not read
        // further.
        if (row.accepted) {
            EXPECT_EQ((loadFlags & KsLoad::fieldByField) != 0, row.oldForm);
        }
    }
}

// Counts the resets instead of performing them, so the test sees just whether the call was made.
class CountingCombinationRec : public CTKombSnittRec {
public:
    void ResetResult() override { ++resets; }
    int resets = 0;
};

TEST(ResultRecordBase, ResetIfFlaggedResetsOnlyWhenFlagged)
{
    CountingCombinationRec record;
    // The answer is true with or without a reset, so only the counter tells the two apart.
    EXPECT_TRUE(record.ResetIfFlagged(0));
    EXPECT_EQ(record.resets, 0);
    EXPECT_TRUE(record.ResetIfFlagged(1));
    EXPECT_EQ(record.resets, 1);
}

}
