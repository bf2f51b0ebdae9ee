/*
 * Checks the records that carry section forces from load patterns through combinations and
 * extremes to a span summary, against values worked out by hand. SetPattern fills a pattern in N
 * and N·mm, EnvelopePattern turns patterns into extremes in kN and kNm with accompanying values,
 * MergeCombination gathers combinations into extremes, and AddSection condenses the sections along
 * a span. A combination is attached first, then BeginEnvelope is called, then the patterns follow.
 * The last group sends records through a KsArchive, where the document's module and version decide
 * which fields, words and child lists are expected; FieldsAsStored builds the older byte layout
 * for it.
 */
#include "ForceResultRecords.h"

#include "KsArchive.h"
#include "KsColInfo.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsRecordInfo.h"
#include "KsViewInterfaces.h"
#include "ModelFixture.h"

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <vector>

namespace {

using L = CTLastKBSnittRec;
using K = CTKombKBSnittRec;
using F = CFeltKreftKBRec;

// Builds the 1 × n matrix that AddRow and AddRowLimited take. Column c belongs to field c + 1, so
// a row of two values reaches My and Vz and leaves the later fields alone.
CKsMatrise Row(std::initializer_list<double> values)
{
    CKsMatrise row(1, static_cast<int>(values.size()));
    int c = 0;
    for (double v : values)
        row.At(0, c++) = v;
    return row;
}

// A section's forces of one load pattern, N and N·mm, fields 1 to 8.
void SetPattern(CTLastKBSnittRec& pattern, std::array<float, 8> values)
{
    // Field ids start at 1 and the array at 0, hence id − 1. Field 0 is not touched.
    for (int id = 1; id <= 8; ++id)
        pattern.SetFieldFloat(values[static_cast<std::size_t>(id - 1)], id);
}

// Returns fields 1 to 8 as one array, so that a single comparison covers them. It takes the base
// record and therefore serves load patterns and accompanying records alike; the extra fields of an
// accompanying record are not included and need a check of their own.
std::array<float, 8> ValuesOf(CKsRecord* record)
{
    std::array<float, 8> out{};
    for (int id = 1; id <= 8; ++id)
        out[static_cast<std::size_t>(id - 1)] = record->GetFieldFloat(id);
    return out;
}

// Sets the inherited module and version directly, so that a test can pose as a file from another
// program or another version. Below, 22 stands for the vertical-only program and 21 for the own
// module.
class CModuleDocument : public CTovDocument {
public:
    CModuleDocument(int moduleId, int fileVersion)
    {
        m_nModuleId = moduleId;
        m_nFileVersion = fileVersion;
    }
};

// A record's file form written by hand: its fields in map order except those left out, extra
// 32-bit words after the fields named, no back-references and no child lists.
std::string FieldsAsStored(CKsRecord& record, const std::function<bool(int)>& stored,
                           const std::map<int, int>& wordsAfter = {})
{
    KsArchive ar;
    for (std::uint16_t id : record.GetRecordInfo()->GetMapOrder()) {
        if (stored(id)) {
            switch (record.GetFieldType(id)) {
            // A record field becomes a null object and the word −1, so the bytes refer to no other
            // record.
            case ksTypeRecord: ar.WriteObject(nullptr), ar.WriteInt32(-1); break;
            case ksTypeFloat: ar.WriteFloat(record.GetFieldFloat(id)); break;
            case ksTypeInt: ar.WriteInt32(record.GetFieldInt(id)); break;
            case ksTypeText: ar.WriteString(record.GetFieldString(id)); break;
            // A field type without a writer here would shift everything behind it in the file, so
            // it fails the test instead of being passed over in silence.
            default: ADD_FAILURE() << "field " << id; break;
            }
        }
        // This stands outside the test on stored, so the extra words are written after their field
        // id even when the field itself is left out.
        if (auto it = wordsAfter.find(id); it != wordsAfter.end())
            for (int i = 0; i < it->second; ++i)
                ar.WriteInt32(0x5A5A5A5A);
    }
    // The null object closes the record. The readers below must consume it too, since they are
    // expected to end with Remaining() at 0.
    ar.WriteObject(nullptr);
    return ar.GetBytes();
}

// Load patterns -------------------------------------------------------------------------------

TEST(LoadCaseSectionForces, AddRowLimitedReducesAtMostToZero)
{
    // An addition may pull a value towards zero but not past it: −8 on 5 stops at 0 instead of −3,
    // and +3 on 5 is ignored because it would enlarge the value. An empty field is the exception
    // and takes the addition as it is, so −2 on 0 gives −2.
    struct Case {
        const char* name;
        float before;
        double added;
        float after;
    } cases[] = {
        {"opposite sign larger than the value", 5, -8, 0},
        {"same sign", 5, 3, 5},
        {"empty field takes the value", 0, -2, -2},
        {"negative reduced by a smaller positive", -4, 1, -3},
        {"negative with a larger positive", -4, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTLastKBSnittRec record;
        for (int id = 1; id <= 8; ++id)
            record.SetFieldFloat(c.before, id);
        // The same addition goes into eight columns, so the limit is tried on each field and not
        // just on the first.
        record.AddRowLimited(Row({c.added, c.added, c.added, c.added, c.added, c.added, c.added, c.added}));
        for (int id = 1; id <= 8; ++id)
            EXPECT_EQ(record.GetFieldFloat(id), c.after) << "field " << id;
    }
}

// The additional moment is N · w (negated in the vertical plane); it counts as changed while
// 50 · |new − old| > max(|new|, |old|).
TEST(LoadCaseSectionForces, AdditionalMomentConvergesAtOneFiftieth)
{
    struct Case {
        const char* name;
        int plane;
        float w;
        bool changed;
        float stored;
    } cases[] = {
        {"horizontal 100 to 101: 50 <= 101", 3, 1.01f, false, 101.0f},
        {"horizontal 100 to 103: 150 > 103", 3, 1.03f, true, 103.0f},
        {"vertical is negated", 2, 1.03f, true, -103.0f},
        {"NaN is not taken as converged", 3, std::numeric_limits<float>::quiet_NaN(), true, 100.0f},
        {"plane 1 is none", 1, 1.03f, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTLastKBSnittRec record;
        record.SetFieldFloat(100.0f, L::fieldN);  // N
        // Plane 1 has no additional moment. For that case the first value is put into plane 3
        // instead, and the check is that plane 1 reports no change and still gives 0.
        const int first = c.plane == 1 ? 3 : c.plane;
        // The first call stores N · 1, which is 100 or, in plane 2, −100. That is the old value
        // the second call is compared with.
        record.UpdateAdditionalMoment(1.0f, first);
        // With NaN the comparison 50 · |new − old| > max(|new|, |old|) is false, which by itself
        // would read as converged. The record must report a change all the same and keep the
        // earlier 100, so that the NaN does not spread into the moments.
        EXPECT_EQ(record.UpdateAdditionalMoment(c.w, c.plane), c.changed);
        EXPECT_FLOAT_EQ(record.GetAdditionalMoment(c.plane), c.stored);
    }

    CTLastKBSnittRec record;
    record.SetFieldFloat(100.0f, L::fieldN);
    record.SetFieldFloat(7.0f, L::fieldMy);
    record.UpdateAdditionalMoment(2.0f, 2);  // −200 N·mm
    // Plane 2 acts on My: 7 + (−200) = −193. The call for plane 1 that follows has nothing to
    // apply and must leave My and Mz as they are.
    record.ApplyAdditionalMoment(2);
    record.ApplyAdditionalMoment(1);
    EXPECT_FLOAT_EQ(record.GetFieldFloat(L::fieldMy), -193.0f);
    EXPECT_FLOAT_EQ(record.GetFieldFloat(L::fieldMz), 0.0f);
    // The reset has to clear the stored additional moment along with the fields; a leftover would
    // serve as the old value in the next convergence test.
    record.ResetResult();
    EXPECT_EQ(record.GetAdditionalMoment(2), 0.0f);
    EXPECT_EQ(record.GetFieldFloat(L::fieldMy), 0.0f);
}

// The axial force is the negated sum of the start axial load and column 3 of the table's first
// row. Only a table given with the column count 7 is added; the record keeps its own 2 × 7 matrix
// whatever else it is offered.
TEST(EndForces, AxialForceAndTableOfSevenColumnsOnly)
{
    CKsKEndKreftRec record;
    CKsMatrise table(2, 7);
    table.At(0, 3) = -2.0;
    record.AddForceTable(7, table);
    record.SetStartAxialLoad(5.0f);
    // −(5 + (−2)) = −3
    EXPECT_FLOAT_EQ(record.GetAxialForce(), -3.0f);

    // The 100 sits in the axial column, so if either of the two calls below added it, the −2 would
    // turn into 98. A matrix of this shape must not resize the table either.
    CKsMatrise other(3, 8);
    other.At(0, 3) = 100.0;
    record.AddForceTable(3, other);
    record.AddForceTable(8, other);
    ASSERT_NE(record.GetMatrix(3), nullptr);
    // This record answers a request for three columns with its seven-column table, so callers get
    // the same matrix for 3 and 7.
    EXPECT_EQ(record.GetMatrix(3), record.GetMatrix(7));
    EXPECT_EQ(record.GetMatrix(7)->At(0, 3), -2.0);
    EXPECT_EQ(record.GetMatrix(7)->GetRows(), 2);
    EXPECT_EQ(record.GetMatrix(7)->GetColumns(), 7);

    // Both parts of the sum must go: clearing just the table would leave −(5 + 0) = −5.
    record.ResetResult();
    EXPECT_FLOAT_EQ(record.GetAxialForce(), 0.0f);
}

// Simply supported span L = 6000 mm, q = 10 N/mm: start forces M0 = 0, V0 = qL/2 = 30 000 N;
// the load's own row at x = 1500 adds −q·x²/2 = −11.25e6 N·mm and −q·x = −15 000 N, which gives
// M = q·x·(L − x)/2 = 33.75e6 N·mm with the table's sign (sagging negative) and V = 15 000 N.
TEST(LoadCaseSectionForces, SectionForcesFromEndForcesAndRows)
{
    CKsKEndKreftRec ends;
    CKsMatrise table(2, 7);
    table.At(0, 1) = 30000.0;
    table.At(0, 3) = 400.0;   // N at the start
    table.At(0, 4) = 2e6;     // Mz0
    table.At(0, 5) = -500.0;  // Vy0
    ends.AddForceTable(7, table);
    CTLastKBSnittRec section;
    // Before the load's own row is added, My is −V0·x = −30 000 · 1500 = −45e6 N·mm, while Mz is
    // Mz0 + Vy0·x = 2e6 − 0.75e6 = 1.25e6. The shear thus enters the two planes with opposite
    // signs, and N is the table value negated.
    section.ComputeFromEndForces(&ends, 1500.0f);
    // The row's two columns are added to My and Vz: −45e6 + 11.25e6 = −33.75e6 and 30 000 − 15 000
    // = 15 000. The horizontal values and N stay as the end forces gave them.
    section.AddRow(Row({11.25e6, -15000.0}));
    EXPECT_FLOAT_EQ(section.GetFieldFloat(L::fieldMy), -33.75e6f);
    EXPECT_FLOAT_EQ(section.GetFieldFloat(L::fieldVz), 15000.0f);
    EXPECT_FLOAT_EQ(section.GetFieldFloat(L::fieldN), -400.0f);
    EXPECT_FLOAT_EQ(section.GetFieldFloat(L::fieldMz), 2e6f - 1500.0f * 500.0f);
    EXPECT_FLOAT_EQ(section.GetFieldFloat(L::fieldVy), -500.0f);
    // This shear has its own field, and neither the end forces nor the row fill it.
    EXPECT_EQ(section.GetFieldFloat(L::fieldVzSection), 0.0f);
}

// Combination envelope ------------------------------------------------------------------------

class CombinationEnvelopeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Attaching to no list makes the record stand alone and create its own accompanying
        // records. They have to exist before the first pattern, because EnvelopePattern stores the
        // values belonging to each extreme in them.
        combination.AttachToList(nullptr);
        combination.BeginEnvelope();
    }
    CTKombKBSnittRec combination;
    CTLastKBSnittRec g, q;
};

// The list must be owned by the combination and be the same one whether it is fetched directly or
// by list id. Ids outside the extremes, such as 0 and 14, give null and not a neighbouring record,
// so callers have to check the result.
TEST_F(CombinationEnvelopeTest, StandaloneRecordMakesItsThirteenAccompanyingRecords)
{
    ASSERT_NE(combination.GetAccompanyingList(), nullptr);
    EXPECT_TRUE(combination.GetAccompanyingList()->IsOwned());
    EXPECT_EQ(combination.GetAccompanyingList()->GetCount(), 13);
    EXPECT_EQ(*combination.GetListRef(KsList::accompanyingValues), combination.GetAccompanyingList());
    EXPECT_EQ(combination.GetListId(combination.GetAccompanyingList()), KsList::accompanyingValues);
    EXPECT_NE(combination.GetAccompanying(13), nullptr);
    EXPECT_EQ(combination.GetAccompanying(14), nullptr);
    EXPECT_EQ(combination.GetAccompanying(0), nullptr);
}

// Patterns in N and N·mm, kept in kN and kNm. G at x = 1500 of the span above (q = 10 N/mm):
// My = 33.75 kNm, Vz = 15 kN; Q with q = 15 N/mm: 50.625 kNm, 22.5 kN.
TEST_F(CombinationEnvelopeTest, FirstPatternSetsEveryExtremeAndTwelveAccompanyingRecords)
{
    SetPattern(g, {33.75e6f, 15000, 1000, -2000, 4e6f, 300, 700, 5e6f});
    ASSERT_TRUE(combination.EnvelopePattern(&g, false));
    // Moments are divided by 1e6 and forces by 1e3: 33.75e6 N·mm becomes 33.75 kNm and 300 N
    // becomes 0.3 kN.
    const std::array<float, 8> kn = {33.75f, 15, 1, -2, 4, 0.3f, 0.7f, 5};
    // The components with extremes are pattern fields 1, 2, 4, 5, 6 and 8. Fields 3 and 7, here 1
    // and 0.7, have none and show up among the accompanying values alone.
    const float component[6] = {33.75f, 15, -2, 4, 0.3f, 5};
    for (int j = 0; j < 6; ++j) {
        // Component j has its maximum in field 2 + 2j, its minimum in 3 + 2j and its
        // permanent-only value in 14 + j; for N, j = 2, that is 6, 7 and 16. The first pattern
        // must set both ends itself: had the maximum of N started at 0, the −2 would be lost.
        EXPECT_FLOAT_EQ(combination.GetFieldFloat(2 + 2 * j), component[j]);
        EXPECT_FLOAT_EQ(combination.GetFieldFloat(3 + 2 * j), component[j]);
        EXPECT_EQ(combination.GetFieldFloat(14 + j), 0.0f) << "not permanent-only";
    }
    for (int field = 2; field <= 13; ++field) {
        CTilhLastKBSnittRec* with = combination.GetAccompanying(field);
        ASSERT_NE(with, nullptr);
        std::array<float, 8> got = ValuesOf(with);
        for (std::size_t k = 0; k < 8; ++k)
            EXPECT_FLOAT_EQ(got[k], kn[k]) << "field " << field << " value " << k + 1;
        EXPECT_EQ(with->GetSource(), nullptr);
    }
    // The twelve extremes use entries 1 to 12 of the list. Entry 0 belongs to none of them and
    // stays empty.
    EXPECT_EQ(ValuesOf(combination.GetAccompanyingList()->GetRecord(0)), (std::array<float, 8>{}));

    // Q: larger My and Vz, the same N; the maximum of N keeps G as its accompanying pattern.
    SetPattern(q, {50.625e6f, 22500, 0, -2000, 0, 0, 0, 0});
    // An extreme changes hands on a strictly larger or smaller value. N is −2 kN in both patterns,
    // so its two accompanying records keep the 33.75 kNm of G; letting equal values replace them
    // would show 50.625.
    ASSERT_TRUE(combination.EnvelopePattern(&q, false));
    EXPECT_FLOAT_EQ(combination.GetFieldFloat(K::fieldMyMax), 50.625f);
    EXPECT_FLOAT_EQ(combination.GetFieldFloat(K::fieldMyMin), 33.75f);
    EXPECT_FLOAT_EQ(combination.GetAccompanying(K::fieldMyMax)->GetFieldFloat(L::fieldVz), 22.5f);
    EXPECT_FLOAT_EQ(combination.GetAccompanying(K::fieldMyMin)->GetFieldFloat(L::fieldVz), 15.0f);
    EXPECT_FLOAT_EQ(combination.GetAccompanying(K::fieldNMax)->GetFieldFloat(L::fieldMy), 33.75f);
    EXPECT_FLOAT_EQ(combination.GetAccompanying(K::fieldNMin)->GetFieldFloat(L::fieldMy), 33.75f);
}

// The cases run in order on one combination, so each kept value rests on the rows before it.
// Magnitudes are compared but the sign is kept: −20 survives +20, gives way to 25, and −3 then
// changes nothing.
TEST_F(CombinationEnvelopeTest, PermanentOnlyPatternsKeepTheLargestMagnitudeFirstOnATie)
{
    struct Case {
        const char* name;
        float my;  // N·mm
        bool permanentOnly;
        float kept;  // kNm
    } cases[] = {
        {"first permanent", -20e6f, true, -20.0f},
        {"opposite sign, equal magnitude: first stays", 20e6f, true, -20.0f},
        {"larger but not permanent-only", 90e6f, false, -20.0f},
        {"larger magnitude", 25e6f, true, 25.0f},
        {"smaller magnitude", -3e6f, true, 25.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetPattern(g, {c.my, 0, 0, 0, 0, 0, 0, 0});
        ASSERT_TRUE(combination.EnvelopePattern(&g, c.permanentOnly));
        EXPECT_FLOAT_EQ(combination.GetFieldFloat(K::fieldMyPermanent), c.kept);
        EXPECT_EQ(combination.GetFieldFloat(K::fieldVzPermanent), 0.0f);
    }
    // A combination is reset to plain zeros, unlike the extremes record, whose fields are reset to
    // large start values.
    combination.ResetResult();
    for (int id = 2; id <= 19; ++id)
        EXPECT_EQ(combination.GetFieldFloat(id), 0.0f) << id;
}

class ForceResultModelTest : public ModelTest {};

TEST_F(ForceResultModelTest, TakeOverCopiesValuesAndAccompanyingValues)
{
    CTestCombination* uls = AddCombination(0, "BRUDD");
    CTKombKBSnittRec copy;
    CTKombKBSnittRec model;
    copy.AttachToList(nullptr);
    model.AttachToList(nullptr);
    copy.BeginEnvelope();
    CTLastKBSnittRec g;
    SetPattern(g, {-12e6f, 3000, 0, 0, 0, 0, 0, 0});
    copy.EnvelopePattern(&g, true);
    // This extra field is outside the eight forces and no pattern sets it here, so it shows that
    // taking over copies the whole accompanying record.
    copy.GetAccompanying(K::fieldVzMax)->SetFieldFloat(9.0f, CTilhLastKBSnittRec::fieldExtra9);

    ASSERT_TRUE(model.TakeOverFrom(uls, &copy));
    EXPECT_EQ(model.GetSource(), uls);
    EXPECT_EQ(model.GetFieldInt(K::fieldUnused), copy.GetFieldInt(K::fieldUnused));
    for (int id = K::fieldMyMax; id <= K::fieldEighthPermanent; ++id)
        EXPECT_EQ(model.GetFieldFloat(id), copy.GetFieldFloat(id)) << id;
    EXPECT_FLOAT_EQ(model.GetFieldFloat(K::fieldMyPermanent), -12.0f);
    for (int field = 2; field <= 13; ++field) {
        // The records must be different objects with equal values. Each combination's list owns
        // its records, so a shared one would belong to two owners.
        ASSERT_NE(model.GetAccompanying(field), copy.GetAccompanying(field));
        EXPECT_EQ(ValuesOf(model.GetAccompanying(field)), ValuesOf(copy.GetAccompanying(field))) << field;
    }
    EXPECT_EQ(model.GetAccompanying(K::fieldVzMax)->GetFieldFloat(CTilhLastKBSnittRec::fieldExtra9), 9.0f);
    model.ClearReferences();
}

// Extremes ------------------------------------------------------------------------------------

TEST(SectionExtremes, MergeTakesLargerExtremesWithTheirAccompanyingValues)
{
    CTExtrKBSnittRec extremes;
    extremes.AttachToList(nullptr);
    ASSERT_EQ(extremes.GetAccompanyingList()->GetCount(), 13);
    extremes.ResetResult();
    // Maxima start far below and minima far above real values, so the first combination merged
    // takes every extreme, even where its maximum is negative.
    EXPECT_EQ(extremes.GetFieldFloat(K::fieldMyMax), -1e19f);
    EXPECT_EQ(extremes.GetFieldFloat(K::fieldEighthMin), 1e19f);

    CTKombKBSnittRec first, second;
    CTLastKBSnittRec pattern;
    for (CTKombKBSnittRec* c : {&first, &second}) {
        c->AttachToList(nullptr);
        c->BeginEnvelope();
    }
    SetPattern(pattern, {10e6f, 4000, 0, 0, 0, 0, 0, 0});
    first.EnvelopePattern(&pattern, false);
    // The second: My larger, Vz equal (the first's accompanying values stay), N smaller.
    SetPattern(pattern, {30e6f, 4000, 0, -5000, 0, 0, 0, 0});
    second.EnvelopePattern(&pattern, false);
    // A marker on the losing side of a tie. Both combinations have 4 kN as largest Vz, so the
    // first one's record must stay and the 77 must not appear in the extremes.
    second.GetAccompanying(K::fieldVzMax)->SetFieldFloat(77.0f, L::fieldMz);

    EXPECT_TRUE(extremes.MergeCombination(&first, 0));
    // My goes from 10 to 30, so the maximum moves to the second combination and the minimum stays
    // with the first. N goes from 0 to −5, so its minimum comes from the second and brings that
    // combination's My of 30 with it.
    EXPECT_TRUE(extremes.MergeCombination(&second, 0));
    EXPECT_FLOAT_EQ(extremes.GetFieldFloat(K::fieldMyMax), 30.0f);
    EXPECT_FLOAT_EQ(extremes.GetFieldFloat(K::fieldMyMin), 10.0f);
    EXPECT_FLOAT_EQ(extremes.GetFieldFloat(K::fieldNMin), -5.0f);
    EXPECT_FLOAT_EQ(extremes.GetAccompanying(K::fieldMyMax)->GetFieldFloat(L::fieldMy), 30.0f);
    EXPECT_FLOAT_EQ(extremes.GetAccompanying(K::fieldMyMin)->GetFieldFloat(L::fieldMy), 10.0f);
    EXPECT_FLOAT_EQ(extremes.GetAccompanying(K::fieldNMin)->GetFieldFloat(L::fieldMy), 30.0f);
    EXPECT_EQ(extremes.GetAccompanying(K::fieldVzMax)->GetFieldFloat(L::fieldMz), 0.0f);

    // Resetting empties the accompanying records as well: extremes that no combination fills
    // afterwards show nothing of the combinations merged before.
    extremes.ResetResult();
    for (int field = K::fieldMyMax; field <= K::fieldEighthMin; ++field) {
        CTilhLastKBSnittRec* values = extremes.GetAccompanying(field);
        ASSERT_NE(values, nullptr);
        for (int id = L::fieldMy; id <= CTilhLastKBSnittRec::fieldExtra10; ++id)
            EXPECT_EQ(values->GetFieldFloat(id), 0.0f) << field << ' ' << id;
        // Field 0 is a reference to a record and not a number, so it is checked apart from the
        // values and must be null after the reset.
        EXPECT_EQ(values->GetFieldRecord(0), nullptr);
    }
}

// Span summary --------------------------------------------------------------------------------

// Sections of one span for a single pattern: R field 2 = R field 3 = M(x), all in kNm.
std::vector<std::unique_ptr<CTKombKBSnittRec>> SpanSections(const std::vector<float>& moments)
{
    std::vector<std::unique_ptr<CTKombKBSnittRec>> out;
    for (float m : moments) {
        // These records are not attached and so have no accompanying list; the summary has to be
        // built from the extremes alone.
        auto r = std::make_unique<CTKombKBSnittRec>();
        r->SetFieldFloat(m, K::fieldMyMax);
        r->SetFieldFloat(m, K::fieldMyMin);
        out.push_back(std::move(r));
    }
    return out;
}

// Resets the summary and feeds it the sections from start to end, each with its index, the count
// and its position spacing · i. The index and count tell the first and last section apart from the
// interior ones. The reset comes first because it sets the start value for the smallest moment. A
// failed ASSERT leaves this helper, not the test that called it.
void Summarize(CFeltKreftKBRec& summary, std::vector<std::unique_ptr<CTKombKBSnittRec>>& sections, float spacing)
{
    ASSERT_TRUE(summary.ResetResult());
    const int n = static_cast<int>(sections.size());
    for (int i = 0; i < n; ++i)
        ASSERT_TRUE(summary.AddSection(sections[static_cast<std::size_t>(i)].get(), i, n, spacing * i, -1));
}

TEST_F(ForceResultModelTest, SpanSummaryMarksAnInteriorPeak)
{
    // q = 10 N/mm, L = 6000 mm, qL² = 360 kNm. End span of a two-span beam (propped cantilever):
    // M(x) = qL²·(3/8·ξ − ξ²/2), ξ = x/L: 0 at the start, 9/128·qL² = 25.3125 at 3L/8,
    // −qL²/8 = −45 at the inner support. Cantilever with its support at the end:
    // M(x) = −qL²·(1 − ξ)²/2, −180 rising monotonically to 0.
    auto propped = [](float xi) { return 360.0f * (0.375f * xi - 0.5f * xi * xi); };
    auto cantilever = [](float xi) { return -180.0f * (1 - xi) * (1 - xi); };
    std::vector<float> proppedRun, cantileverRun, fallingRun;
    // Nine sections 750 mm apart. Section 3 lies at 3L/8 = 2250 mm, so the propped beam's peak of
    // 25.3125 kNm falls exactly on a section and is not cut off between two.
    for (int i = 0; i <= 8; ++i) {
        proppedRun.push_back(propped(i / 8.0f));
        cantileverRun.push_back(cantilever(i / 8.0f));
        fallingRun.push_back(cantilever(1 - i / 8.0f));
    }
    // The mark is set when an interior section lies strictly above both ends, so {0, 2, 1} gets it
    // and {3, 1, 3, 1, 3} does not. The smallest moment counts the end sections too, and on a tie
    // the first one stands: the 1 is reported at 750 mm and not at 2250.
    struct Case {
        const char* name;
        std::vector<float> run;
        const char* mark;
        float smallest;
        float at;  // mm
    } cases[] = {
        {"propped: rising then falling", proppedRun, "**", -45.0f, 6000.0f},
        {"cantilever: monotonic rise", cantileverRun, "  ", -180.0f, 0.0f},
        {"monotonic fall", fallingRun, "  ", -180.0f, 6000.0f},
        {"valley: falling then rising", {5, 1, 5}, "  ", 1.0f, 750.0f},
        {"interior peak above both ends", {0, 2, 1}, "**", 0.0f, 0.0f},
        {"interior peak equal to both ends", {3, 1, 3, 1, 3}, "  ", 1.0f, 750.0f},
    };
    CTestCombination* uls = AddCombination(0, "BRUDD");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFeltKreftKBRec summary;
        summary.SetSource(uls);
        auto sections = SpanSections(c.run);
        Summarize(summary, sections, 750.0f);
        EXPECT_EQ(summary.GetFieldString(F::fieldMark), c.mark);
        EXPECT_NEAR(summary.GetFieldFloat(F::fieldSpanMoment), c.smallest, 1e-4);
        EXPECT_FLOAT_EQ(summary.GetFieldFloat(F::fieldMomentPosition), c.at);
        EXPECT_FLOAT_EQ(summary.GetFieldFloat(F::fieldStartMoment), c.run.front());
        EXPECT_FLOAT_EQ(summary.GetFieldFloat(F::fieldEndMoment), c.run.back());
        summary.ClearReferences();
    }
}

TEST_F(ForceResultModelTest, SpanSummaryOfOneSectionAndOfTheHorizontalPlane)
{
    CFeltKreftKBRec summary;  // no combination: the ultimate envelope
    // An extremes record is accepted as a section just as a combination is; the plain
    // CTKombSnittRec further down is not.
    CTExtrKBSnittRec r;
    // Pairs of maximum and minimum in the order My, Vz, N, Mz, Vy, then the eighth component,
    // which is left at 0.
    const float values[] = {12, -3, 7, -8, 40, -60, 5, -5, 9, -9, 0, 0};  // fields 2 to 13
    for (int id = 2; id <= 13; ++id)
        r.SetFieldFloat(values[id - 2], id);
    ASSERT_TRUE(summary.ResetResult());
    // With index 0 of 1 the section is both start and end. Both end moments take the maximum 12,
    // while the start shear takes the maximum 7 and the end shear the minimum −8. There is no
    // interior section, so no mark is set, and each position is that of this section.
    ASSERT_TRUE(summary.AddSection(&r, 0, 1, 2500.0f, 0));
    EXPECT_EQ(summary.GetFieldFloat(F::fieldStartMoment), 12.0f);
    EXPECT_EQ(summary.GetFieldFloat(F::fieldEndMoment), 12.0f);
    EXPECT_EQ(summary.GetFieldFloat(F::fieldStartShear), 7.0f);
    EXPECT_EQ(summary.GetFieldFloat(F::fieldEndShear), -8.0f);
    EXPECT_EQ(summary.GetFieldString(F::fieldMark), "  ");
    EXPECT_EQ(summary.GetFieldFloat(F::fieldSpanMoment), -3.0f);
    EXPECT_EQ(summary.GetFieldFloat(F::fieldMomentPosition), 2500.0f);
    // The axial value is the smallest N, −60, and not the 40 of the maximum.
    EXPECT_EQ(summary.GetFieldFloat(F::fieldAxial), -60.0f);
    EXPECT_EQ(summary.GetFieldFloat(F::fieldMzMax), 5.0f);
    EXPECT_EQ(summary.GetFieldFloat(F::fieldMzMaxPosition), 2500.0f);
    EXPECT_EQ(summary.GetFieldFloat(F::fieldMzMin), -5.0f);
    EXPECT_EQ(summary.GetFieldFloat(F::fieldMzMinPosition), 2500.0f);
    EXPECT_EQ(summary.GetFieldFloat(F::fieldVyMax), 9.0f);
    EXPECT_EQ(summary.GetFieldFloat(F::fieldVyMin), -9.0f);

    // A section record of another kind is refused and changes nothing.
    CTKombSnittRec plain;
    EXPECT_FALSE(summary.AddSection(&plain, 0, 1, 0.0f, 0));
    EXPECT_FALSE(summary.AddSection(nullptr, 0, 1, 0.0f, 0));
    EXPECT_EQ(summary.GetFieldFloat(F::fieldSpanMoment), -3.0f);
}

TEST_F(ForceResultModelTest, SpanSummaryResetDependsOnTheCombinationType)
{
    struct Case {
        const char* name;
        int type;  // -99: no combination
        float spanMoment;
    } cases[] = {
        {"no combination", -99, 1e20f},
        {"ultimate", 0, 1e20f},
        {"not calculated keeps 0", -2, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFeltKreftKBRec summary;
        if (c.type != -99)
            summary.SetSource(AddCombination(c.type, c.name));
        // A value is put in first, so that the 0 for the type that is not calculated must come
        // from the reset and cannot be a leftover default.
        summary.SetFieldFloat(123.0f, F::fieldSpanMoment);
        summary.SetFieldString("**", F::fieldMark);
        ASSERT_TRUE(summary.ResetResult());
        EXPECT_EQ(summary.GetFieldFloat(F::fieldSpanMoment), c.spanMoment);
        // The axial and horizontal fields get their start values whatever the type, minima 1e20
        // and maxima −1e20. The mark is outside the reset and keeps what it had.
        EXPECT_EQ(summary.GetFieldFloat(F::fieldAxial), 1e20f);
        EXPECT_EQ(summary.GetFieldFloat(F::fieldMzMax), -1e20f);
        EXPECT_EQ(summary.GetFieldFloat(F::fieldVyMin), 1e20f);
        EXPECT_EQ(summary.GetFieldString(F::fieldMark), "**");
        summary.ClearReferences();
    }
}

TEST_F(ForceResultModelTest, SpanSummaryTreeItemShowsValidityForCalculatedTypesOnly)
{
    struct Case {
        const char* name;
        int type;
        int treeIndex;
        int status;
    } cases[] = {
        {"ultimate", 0, 1, 0x2},      {"quasi-permanent", 3, 1, 0x2}, {"fire", 8, 1, 0x2},
        {"not calculated", -2, 1, 0}, {"further ultimate 5", 5, 1, 0}, {"other tree item", 5, 0, 0x3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKsChangeView view;  // outlives the record, which unbinds it
        CFeltKreftKBRec summary;
        summary.SetDocument(&doc);
        summary.SetSource(AddCombination(c.type, c.name));
        summary.SetChangeView(&view, c.treeIndex);
        // The document reports 0x3 in each case. On tree item 1 the record turns this into 0x2 for
        // types 0, 3 and 8 and into 0 for types −2 and 5; on item 0 the 0x3 passes through
        // unchanged, even for type 5.
        doc.SetCalcState(0x3);
        EXPECT_EQ(summary.GetDataStatus(&view), c.status);
        summary.ClearReferences();
    }
}

// Files ---------------------------------------------------------------------------------------

TEST(ForceResultFile, CombinationRoundTripsWithItsAccompanyingRecords)
{
    CTKombKBSnittRec written;
    written.AttachToList(nullptr);
    for (int id = 2; id <= 19; ++id)
        written.SetFieldFloat(0.5f * id, id);
    written.SetFieldInt(4, K::fieldUnused);
    // Each value names its place: field 7, id 3 holds 703. A record or field that changed places
    // in the file would therefore show in the comparison.
    for (int field = 2; field <= 13; ++field)
        for (int id = 1; id <= 10; ++id)
            written.GetAccompanying(field)->SetFieldFloat(100.0f * field + id, id);
    KsArchive out;
    written.Serialize(out);

    // This record is not attached before reading, so its thirteen accompanying records have to
    // come from the archive.
    CTKombKBSnittRec read;
    KsArchive in(out.GetBytes(), "komb.bin");
    read.Serialize(in);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(read.GetFieldInt(K::fieldUnused), 4);
    for (int id = 2; id <= 19; ++id)
        EXPECT_EQ(read.GetFieldFloat(id), 0.5f * id) << id;
    ASSERT_EQ(read.GetAccompanyingList()->GetCount(), 13);
    EXPECT_TRUE(read.GetAccompanyingList()->IsOwned());
    for (int field = 2; field <= 13; ++field) {
        auto* with = read.GetAccompanying(field);
        ASSERT_NE(with, nullptr);
        for (int id = 1; id <= 10; ++id)
            EXPECT_EQ(with->GetFieldFloat(id), 100.0f * field + id);
    }
}

TEST(ForceResultFile, VersionChecksOfTheVerticalOnlyProgramAndOfOthers)
{
    // Newer files are refused for the own module, whose numbers are measured against the running
    // version. Files of module 22 are accepted even above it, and there the number 607 separates
    // the extremes with obsolete words from those without.
    const int running = KsProgramInfo::Running().version;
    struct Case {
        const char* name;
        int moduleId;
        int version;
        bool accepted;
        bool obsoleteWords;
    } cases[] = {
        {"own module, this version", 21, running, true, false},
        {"own module, newer", 21, running + 1, false, false},
        {"vertical-only, newer", 22, running + 1, true, true},
        {"vertical-only, 607", 22, 607, true, true},
        {"vertical-only, 606", 22, 606, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CModuleDocument document(c.moduleId, c.version);
        CTLastKBSnittRec loadCase;
        CTKombKBSnittRec combination;
        CTExtrKBSnittRec extremes;
        CFeltKreftKBRec span;
        for (CKsRecord* record : std::initializer_list<CKsRecord*>{&loadCase, &combination, &extremes, &span}) {
            record->SetDocument(&document);
            int flags = 0;
            EXPECT_EQ(record->CheckVersion(flags), c.accepted) << record->GetRuntimeClass()->className;
            // A refused file is not read, so its flags matter for accepted files only. Those of
            // module 22 must be read field by field, as their records lack some of the fields
            // known here.
            if (c.accepted && c.moduleId == 22) {
                EXPECT_NE(flags & KsLoad::fieldByField, 0);
            }
            if (record == &extremes) {
                EXPECT_EQ((flags & KsLoad::obsoleteHook) != 0, c.obsoleteWords);
            }
            record->SetDocument(nullptr);
        }
    }
}

TEST(ForceResultFile, VerticalOnlyDocumentsLackAxialAndHorizontalValuesAndAccompanyingLists)
{
    CModuleDocument document(22, 610);
    CModuleDocument own(21, KsProgramInfo::Running().version);
    // The range gives the fields that module 22 did not write, N and the horizontal values. Ids on
    // either side of it must be reported as stored, and with the own module none may be missing; a
    // wrong answer would shift the reading of every later field.
    struct Case {
        const char* name;
        CKsRecord* record;
        int firstAbsent;
        int lastAbsent;
    };
    CTLastKBSnittRec loadCase;
    CTilhLastKBSnittRec accompanying;
    CFeltKreftKBRec span;
    for (const Case& c : {Case{"load case", &loadCase, 4, 8}, Case{"accompanying", &accompanying, 4, 8},
                          Case{"span summary", &span, 8, 14}}) {
        SCOPED_TRACE(c.name);
        for (int id = 0; id <= 14; ++id) {
            c.record->SetDocument(&document);
            const bool absent = id >= c.firstAbsent && id <= c.lastAbsent;
            EXPECT_EQ(c.record->IsFieldStored(id), !absent) << id;
            c.record->SetDocument(&own);
            EXPECT_TRUE(c.record->IsFieldStored(id)) << id;
        }
        c.record->SetDocument(nullptr);
    }

    CTKombKBSnittRec combination;
    CTExtrKBSnittRec extremes;
    combination.AttachToList(nullptr);
    extremes.AttachToList(nullptr);
    combination.SetDocument(&document);
    extremes.SetDocument(&document);
    // Child lists are asked about separately from fields. A true here would make the reader look
    // for an accompanying list that these files do not contain.
    EXPECT_FALSE(combination.IsChildStored(combination.GetAccompanyingList()));
    EXPECT_FALSE(extremes.IsChildStored(extremes.GetAccompanyingList()));
    combination.SetDocument(&own);
    extremes.SetDocument(&own);
    EXPECT_TRUE(combination.IsChildStored(combination.GetAccompanyingList()));
    EXPECT_TRUE(extremes.IsChildStored(extremes.GetAccompanyingList()));
    combination.SetDocument(nullptr);
    extremes.SetDocument(nullptr);
}

// A load case's section forces as that program wrote them: fields 0 to 3 only.
TEST(ForceResultFile, VerticalOnlyLoadCaseKeepsAxialAndHorizontalAtTheirDefaults)
{
    CTLastKBSnittRec written;
    SetPattern(written, {1, 2, 3, 4, 5, 6, 7, 8});
    const std::string bytes = FieldsAsStored(written, [](int id) { return id <= L::fieldVzSection; });
    CModuleDocument document(22, 610);
    KsArchive in(bytes, "last.bin");
    // The record takes its document from the archive, so this has to be set before Serialize;
    // module and version decide which fields are read.
    in.m_pDocument = &document;
    CTLastKBSnittRec read;
    // The nines show that absent fields are set to 0 while reading. If they were merely skipped,
    // fields 4 to 8 would still hold 9.
    SetPattern(read, {9, 9, 9, 9, 9, 9, 9, 9});
    {
        KsOperationModeScope reading(ksModeReading);
        read.Serialize(in);
    }
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(ValuesOf(&read), (std::array<float, 8>{1, 2, 3, 0, 0, 0, 0, 0}));
    read.SetDocument(nullptr);
}

// Extremes from that program: from version 607 on one word follows field 0 and three follow
// field 13; no accompanying list, which the attach then makes.
TEST(ForceResultFile, VerticalOnlyExtremesDropTheirObsoleteWords)
{
    struct Case {
        const char* name;
        int version;
        std::map<int, int> words;
    } cases[] = {
        {"version 610", 610, {{0, 1}, {13, 3}}},
        {"version 606", 606, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTExtrKBSnittRec written;
        written.SetFieldInt(1, CTExtrBDSnittRec::fieldExtremesNumber);
        for (int id = 2; id <= 13; ++id)
            written.SetFieldFloat(1.5f * id, id);
        // With the words of version 610 the reader has to drop one after field 0 and three after
        // field 13. Missing the first would push every extreme one field along, and missing the
        // last three would leave bytes unread.
        const std::string bytes = FieldsAsStored(written, [](int) { return true; }, c.words);
        CModuleDocument document(22, c.version);
        KsArchive in(bytes, "extr.bin");
        in.m_pDocument = &document;
        CTExtrKBSnittRec read;
        {
            KsOperationModeScope reading(ksModeReading);
            read.Serialize(in);
            EXPECT_EQ(in.Remaining(), 0u);
            // Right after reading, the list is still empty because the file holds none. OnLoaded
            // then makes the thirteen records, so GetAccompanying has nothing to offer before that
            // call.
            EXPECT_EQ(read.GetAccompanyingList()->GetCount(), 0);
            read.OnLoaded();
        }
        EXPECT_EQ(read.GetExtremesNumber(), 1);
        for (int id = 2; id <= 13; ++id)
            EXPECT_EQ(read.GetFieldFloat(id), 1.5f * id) << id;
        EXPECT_EQ(read.GetAccompanyingList()->GetCount(), 13);
        read.SetDocument(nullptr);
    }
}

}
