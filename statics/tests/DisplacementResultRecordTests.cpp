/*
 * Checks the records that carry displacements and support forces from single load patterns up to
 * the extremes over combinations. A pattern record feeds a combination through EnvelopePattern,
 * and finished combinations feed an extremes record through its merge call. Both steps compare
 * against the values already held, so a record must be put to its start values with BeginEnvelope
 * or a reset before the first one. Support-force combinations also keep, beside their extremes,
 * the full set of forces that belongs to them. The later tests cover which fields a document's
 * module number puts in the file, how such files are read back, and how the fields are displayed.
 */
#include "DisplacementResultRecords.h"

#include "KnuteOpplKBElem.h"
#include "KsArchive.h"
#include "KsColInfo.h"
#include "KsDocument.h"
#include "KsExceptions.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsRecordList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A record that owns list 1266, made and attached on its own as the framework attaches it.
template <class T>
std::unique_ptr<T> MakeAttached()
{
    // The sub-lists have to exist before OnAttach, since it is the attach that brings the list to
    // its 16 records. The argument false marks an attach that does not follow a read; the file
    // test passes true after Serialize.
    auto record = std::make_unique<T>();
    record->CreateSubLists();
    record->OnAttach(false);
    return record;
}

// A support-force row of an element end: M, V, section shear, N, Mz, Vh, horizontal section
// shear (N, N·mm).
std::vector<float> EndRow(float m, float v, float n, float mz, float vh) { return {m, v, 0, n, mz, vh, 0}; }

// The parameters follow the order My, V, Mz, N, Vh, spring, below, above, which is not the field
// order. The record holds My in field 1, V in 2, the spring, below and above moments in 3 to 5,
// then Mz, N and Vh in 6 to 8.
std::unique_ptr<COpplLKreftKBRec> MakePattern(float my, float v, float mz, float n, float vh, float spring,
                                              float below, float above)
{
    auto pattern = std::make_unique<COpplLKreftKBRec>();
    // Index 0 is a filler, so that the index equals the field id.
    const float values[9] = {0, my, v, spring, below, above, mz, n, vh};
    for (int id = 1; id <= 8; ++id)
        pattern->SetFieldFloat(values[id], id);
    return pattern;
}

// Working record of a section copy -----------------------------------------------------------------

TEST(SectionCopyDisplacement, EachPlaneAddressesItsOwnTriple)
{
    // For kinds 1 to 3 the field is 5 − kind in plane 2 and three higher in plane 3: deflection is
    // 4 or 7, curvature 2 or 5. The slope, kind 4, lies outside the triples at plane + 6.
    struct Row {
        const char* name;
        int plane;
        int kind;
        int field;  // the field the kind addresses in that plane
    } rows[] = {
        {"vertical deflection", 2, 1, 4}, {"vertical rotation", 2, 2, 3}, {"vertical curvature", 2, 3, 2},
        {"horizontal deflection", 3, 1, 7}, {"horizontal rotation", 3, 2, 6}, {"horizontal curvature", 3, 3, 5},
        {"vertical slope", 2, 4, 8}, {"horizontal slope", 3, 4, 9},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CTverrKopiForskyLastRec record;
        // Each field gets its own value, so an addition that lands in the wrong field shows up.
        // For the vertical deflection, field 4 goes from 40 to 41.5.
        for (int id = 2; id <= 9; ++id)
            record.SetFieldFloat(10.0f * id, id);
        record.SelectPlane(row.plane);
        EXPECT_TRUE(record.AddComponent(1.5f, row.kind));
        EXPECT_EQ(record.GetFieldFloat(row.field), 10.0f * row.field + 1.5f);
        EXPECT_EQ(record.GetComponent(row.kind), 10.0f * row.field + 1.5f);

        // Another kind changes nothing and reads 0.
        EXPECT_FALSE(record.AddComponent(99.0f, 5));
        // An unknown kind must be refused without touching a field; the 99 would otherwise turn up
        // in the field check after the reset.
        EXPECT_FALSE(record.AddComponent(99.0f, 0));
        EXPECT_EQ(record.GetComponent(5), 0.0f);

        // Reset clears this plane only.
        EXPECT_TRUE(record.ResetDisplacement());
        // The cleared set is the triple of the plane plus its slope: 2, 3, 4 and 8 for plane 2, or
        // 5, 6, 7 and 9 for plane 3. The other plane keeps its 10·id, so resetting one plane
        // cannot lose results of the other.
        const int first = row.plane == 2 ? 2 : 5;
        for (int id = 2; id <= 9; ++id) {
            const bool cleared = (id >= first && id < first + 3) || id == row.plane + 6;
            const float kept = id == row.field ? 10.0f * id + 1.5f : 10.0f * id;
            EXPECT_EQ(record.GetFieldFloat(id), cleared ? 0.0f : kept) << id;
        }
    }
}

// The plane offset is what gets added to the plane 2 field numbers: 0 for plane 2 and 3 for plane
// 3. An unknown plane such as 7 leaves the earlier selection in force, so the calls that follow
// keep addressing plane 3.
TEST(SectionCopyDisplacement, AnUnknownPlaneKeepsTheSelection)
{
    CTverrKopiForskyLastRec record;
    record.SelectPlane(3);
    record.SelectPlane(7);
    EXPECT_EQ(record.GetPlaneOffset(), 3);
    record.SelectPlane(2);
    EXPECT_EQ(record.GetPlaneOffset(), 0);
}

// Triangle of curvature κ from 0 at c to κ at b on an element of length L: area A = κ·|b − c|/2
// at its centroid s = (2b + c)/3; the ends take A·(L − s)/L (start) and A·s/L (end), as the
// reactions of a simply supported beam under a point load A at s.
TEST(SectionCopyDisplacement, TriangleSharesAreTheReactionsOfItsArea)
{
    // The peak may lie on either side of the zero point, as only |b − c| enters the area. In the
    // second row b = 0 comes before c = 12, and the centroid lies a third of the way in, near the
    // start, which therefore takes the larger share.
    struct Row {
        const char* name;
        float kappa, length, b, c;
        float start, end;
    } rows[] = {
        // A = 2·10/2 = 10, s = 20/3: end 10·(20/3)/20 = 10/3, start 10·(40/3)/20 = 20/3.
        {"peak at b = 10", 2.0f, 20.0f, 10.0f, 0.0f, 20.0f / 3.0f, 10.0f / 3.0f},
        // A = 3·12/2 = 18, s = 12/3 = 4: end 18·4/12 = 6, start 18·8/12 = 12.
        {"peak at the start", 3.0f, 12.0f, 0.0f, 12.0f, 12.0f, 6.0f},
        {"element without length", 2.0f, 0.0f, 10.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CTverrKopiForskyLastRec record;
        // The shares are worked out from the curvature of the selected plane, so the plane must be
        // chosen before the curvature is added and must still be selected when the shares are
        // read.
        record.SelectPlane(3);
        record.AddComponent(row.kappa, CTverrKopiForskyLastRec::kindCurvature);
        // The start share is the return value and the end share comes back through this argument.
        // Beginning at −1 proves that it is written even for an element without length, where both
        // shares must be 0 instead of a division by zero.
        float end = -1;
        EXPECT_NEAR(record.GetTriangleShares(end, row.length, row.b, row.c), row.start, 1e-5f);
        EXPECT_NEAR(end, row.end, 1e-5f);
    }
}

TEST(SectionCopyDisplacement, ReactionTermUsesTheNearerEndAtTheBounds)
{
    // L = 10, x1 = 2, x2 = 6, vA = 3, vB = 5.
    struct Row {
        // The term is non-zero only where x coincides with x1 or x2. At x1 it is measured from the
        // start, 2·3 = 6, and at x2 from the end, (10 − 6)·5 = 20. Strictly between them, and at
        // both ends of the element, it is 0.
        const char* name;
        float x;
        float term;
    } rows[] = {
        {"start", 0.0f, 0.0f},      {"exactly x1: x·vA = 6", 2.0f, 6.0f}, {"between", 4.0f, 0.0f},
        {"exactly x2: (L − x)·vB = 20", 6.0f, 20.0f}, {"end", 10.0f, 0.0f},
    };
    // The record is never filled, so the expected terms follow from the arguments alone and one
    // record can serve all rows.
    CTverrKopiForskyLastRec record;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(record.GetReactionTerm(10.0f, 2.0f, 6.0f, row.x, 3.0f, 5.0f), row.term);
    }
}

// Section displacements of a combination ----------------------------------------------------------

TEST(SectionDisplacement, TypeKindAndPlaneAddressTheTable)
{
    // The field table: type 1 largest, 2 permanent, 3 smallest; kind 1 deflection, 2 rotation,
    // 3 curvature; plane 2 and 3.
    struct Row {
        // The 18 rows cover the fields 1 to 18 once each.
        int type, kind, plane, field;
    } rows[] = {
        {1, 1, 2, 1}, {1, 1, 3, 3},  {1, 2, 2, 6},  {1, 2, 3, 13}, {1, 3, 2, 5},  {1, 3, 3, 12},
        {2, 1, 2, 9}, {2, 1, 3, 16}, {2, 2, 2, 8},  {2, 2, 3, 15}, {2, 3, 2, 7},  {2, 3, 3, 14},
        {3, 1, 2, 2}, {3, 1, 3, 4},  {3, 2, 2, 11}, {3, 2, 3, 18}, {3, 3, 2, 10}, {3, 3, 3, 17},
    };
    CTverrForskyKBRec record;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "type " << row.type << " kind " << row.kind << " plane " << row.plane);
        // AddValue takes plane before kind, whereas GetValue takes kind before plane; swapping
        // them compiles without complaint because all are int. Two additions, the field number and
        // then 0.5, prove that values accumulate instead of being overwritten.
        EXPECT_TRUE(record.AddValue(float(row.field), row.type, row.plane, row.kind));
        EXPECT_TRUE(record.AddValue(0.5f, row.type, row.plane, row.kind));
        EXPECT_EQ(record.GetValue(row.type, row.kind, row.plane), row.field + 0.5f);
    }
    // Reading by field id checks the table independently of GetValue. Had two rows shared a field,
    // it would hold the sum of both, and another field would still be 0.
    for (int id = 1; id <= 18; ++id)
        EXPECT_EQ(record.GetFieldFloat(id), id + 0.5f) << id;

    // Each call has just one argument out of range, in turn type, plane and kind, so every one of
    // the three checks is exercised by itself. Reading with an unknown type gives 0.
    EXPECT_FALSE(record.AddValue(1.0f, 4, 2, 1));
    EXPECT_FALSE(record.AddValue(1.0f, 1, 1, 1));
    EXPECT_FALSE(record.AddValue(1.0f, 1, 2, 4));
    EXPECT_EQ(record.GetValue(0, 1, 2), 0.0f);
}

TEST(SectionDisplacement, EnvelopeKeepsExtremesAndThePermanentMagnitude)
{
    CTverrForskyKBRec record;
    // The largest values start far below and the smallest far above any real displacement, so the
    // first pattern replaces both. The permanent value starts at 0 because it is chosen by
    // magnitude. The limits here are ±1e19, not the ±1e20 that the span and support records start
    // from.
    record.BeginEnvelope();
    EXPECT_EQ(record.GetValue(1, 1, 2), -1e19f);
    EXPECT_EQ(record.GetValue(2, 1, 2), 0.0f);
    EXPECT_EQ(record.GetValue(3, 1, 2), 1e19f);

    // Vertical deflection, rotation, curvature (fields 4, 3, 2) and horizontal (7, 6, 5).
    auto pattern = [](float w, float phi, float kappa, float wh) {
        // Horizontal rotation and curvature are not set and stay 0, which is why the largest
        // horizontal rotation is expected to be 0 rather than the start value.
        auto rec = std::make_unique<CTverrKopiForskyLastRec>();
        rec->SetFieldFloat(kappa, 2), rec->SetFieldFloat(phi, 3), rec->SetFieldFloat(w, 4);
        rec->SetFieldFloat(wh, 7);
        return rec;
    };
    auto permanent = pattern(-4.0f, 0.25f, 1e-6f, 3.0f);
    auto variable = pattern(-9.0f, -0.5f, 2e-6f, -5.0f);
    auto upward = pattern(2.0f, 0.75f, -1e-6f, 1.0f);
    // The flag says whether the pattern holds permanent load only. Each pattern competes for
    // largest and smallest, but only flagged ones for the permanent value. For the rotation, 0.25
    // is taken first, −0.5 is passed over as variable, and 0.75 then wins by magnitude.
    EXPECT_TRUE(record.EnvelopePattern(permanent.get(), true));
    EXPECT_TRUE(record.EnvelopePattern(variable.get(), false));
    EXPECT_TRUE(record.EnvelopePattern(upward.get(), true));
    EXPECT_FALSE(record.EnvelopePattern(nullptr, true));

    struct Row {
        const char* name;
        int type, kind, plane;
        float expected;
    } rows[] = {
        {"largest deflection", 1, 1, 2, 2.0f},      {"smallest deflection", 3, 1, 2, -9.0f},
        // |−4| > |2|: the later permanent-only pattern does not replace it; −9 is not permanent.
        {"permanent deflection", 2, 1, 2, -4.0f},  {"permanent rotation", 2, 2, 2, 0.75f},
        {"largest curvature", 1, 3, 2, 2e-6f},     {"smallest curvature", 3, 3, 2, -1e-6f},
        {"largest horizontal", 1, 1, 3, 3.0f},     {"smallest horizontal", 3, 1, 3, -5.0f},
        {"permanent horizontal", 2, 1, 3, 3.0f},   {"horizontal rotation, all 0", 1, 2, 3, 0.0f},
    };
    // The rows are read after the null pattern was refused, so they also show that the refusal
    // left the envelope untouched.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(record.GetValue(row.type, row.kind, row.plane), row.expected);
    }
}

TEST(SectionDisplacement, ExtremesMergeEachSection)
{
    CTverrForskyExtKBRec extremes;
    // Odd fields collect the largest and even fields the smallest value, each compared with what
    // the field already holds, so the reset has to come before the first merge.
    extremes.ResetDisplacement();
    CTverrForskyKBRec a, b;
    const float av[5] = {0, 3, -7, 1, -2};
    const float bv[5] = {0, 5, -4, -1, -6};
    for (int id = 1; id <= 4; ++id)
        a.SetFieldFloat(av[id], id), b.SetFieldFloat(bv[id], id);
    // The result mixes both sections: 5 and −6 come from b, −7 and 1 from a. Each field is decided
    // on its own, so the extremes need not describe a state that occurs in one section.
    EXPECT_TRUE(extremes.MergeDisplacement(&a));
    EXPECT_TRUE(extremes.MergeDisplacement(&b));
    EXPECT_FALSE(extremes.MergeDisplacement(nullptr));
    EXPECT_EQ(extremes.GetFieldFloat(1), 5.0f);
    EXPECT_EQ(extremes.GetFieldFloat(2), -7.0f);
    EXPECT_EQ(extremes.GetFieldFloat(3), 1.0f);
    EXPECT_EQ(extremes.GetFieldFloat(4), -6.0f);
}

TEST(SpanDisplacement, SummaryTakesTheSpanExtremesOfItsSections)
{
    CForskyFeltKBRec span;
    EXPECT_TRUE(span.ResetResult());
    // Extremes start at ±1e20, but field 5 starts at 0 since it is chosen by magnitude, and any
    // non-zero value beats 0.
    EXPECT_EQ(span.GetFieldFloat(1), -1e20f);
    EXPECT_EQ(span.GetFieldFloat(5), 0.0f);

    // Fields of each section: 1/2 largest/smallest vertical, 3/4 horizontal, 9 permanent
    // vertical, 16 permanent horizontal.
    struct Section {
        // The largest and smallest values sit in different sections on purpose. The smallest
        // horizontal, −3, comes from the third section while most other results come from the
        // second, so a summary that copied one governing section would fail.
        float f1, f2, f3, f4, f9, f16;
    } sections[] = {
        {-1.0f, -6.0f, 2.0f, -1.0f, -3.0f, 3.0f},
        {1.5f, -8.0f, 4.0f, 0.5f, -5.5f, -5.0f},
        {0.5f, -2.0f, 1.0f, -3.0f, -1.0f, 4.0f},
    };
    for (const Section& s : sections) {
        CTverrForskyKBRec r;
        const std::pair<int, float> values[] = {{1, s.f1}, {2, s.f2}, {3, s.f3}, {4, s.f4}, {9, s.f9}, {16, s.f16}};
        for (auto [id, v] : values)
            r.SetFieldFloat(v, id);
        EXPECT_TRUE(span.AddSectionDisplacement(&r));
    }
    // A missing section is refused and leaves the summary as the three sections made it.
    EXPECT_FALSE(span.AddSectionDisplacement(nullptr));
    EXPECT_EQ(span.GetFieldFloat(1), 1.5f);    // largest of fields 1 and 2
    EXPECT_EQ(span.GetFieldFloat(2), -5.5f);   // smallest field 9
    EXPECT_EQ(span.GetFieldFloat(3), -8.0f);   // smallest of fields 1 and 2
    EXPECT_EQ(span.GetFieldFloat(4), 4.0f);    // largest of fields 3 and 4
    EXPECT_EQ(span.GetFieldFloat(5), -5.0f);   // field 16 of largest magnitude: 3, −5, 4
    EXPECT_EQ(span.GetFieldFloat(6), -3.0f);   // smallest of fields 3 and 4
}

// Node displacements ------------------------------------------------------------------------------

TEST(NodeDisplacement, ValueByTypeKindAndSwap)
{
    // Field values equal field ids, so the expected value names the field that was read. The
    // fields form groups of three in the order largest, permanent, smallest: 1 to 3 rotation y, 4
    // to 6 vertical, 7 to 9 axial, 10 to 12 rotation z, 13 to 15 horizontal.
    CKnutKForskyKBRec record;
    for (int id = 1; id <= 15; ++id)
        record.SetFieldFloat(float(id), id);
    struct Row {
        const char* name;
        // The kind is not the group number: kind 5 leads to fields 13 to 15 and kind 6 to 10 to
        // 12. An unknown kind falls back to rotation y instead of failing. Swap exchanges types 1
        // and 3, as needed when the sign is turned, and leaves the permanent type 2 where it is.
        int type, kind;
        bool swap;
        float field;
    } rows[] = {
        {"largest vertical", 1, 2, false, 4},   {"largest vertical swapped: smallest", 1, 2, true, 6},
        {"smallest vertical swapped", 3, 2, true, 4}, {"permanent vertical swapped", 2, 2, true, 5},
        {"smallest axial", 3, 4, false, 9},     {"largest horizontal", 1, 5, false, 13},
        {"permanent rotation z", 2, 6, false, 11}, {"rotation y for another kind", 3, 9, false, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(record.GetValue(row.type, row.kind, row.swap), row.field);
    }
}

TEST(NodeDisplacement, PermanentFieldOnlyKeepsValuesBelowZero)
{
    CKnutKForskyKBRec combination;
    // Unlike the section record, which picks the permanent value by magnitude, this one starts at
    // 0 and takes only values below it. A node with nothing but positive permanent values
    // therefore reports 0.
    combination.BeginEnvelope();
    auto pattern = [](float rotation, float vertical) {
        auto rec = std::make_unique<CKnutLForskyKBRec>();
        rec->SetFieldFloat(rotation, 1);
        rec->SetFieldFloat(vertical, 2);
        return rec;
    };
    // Rotation: permanent patterns only positive. Vertical: a permanent −3, a variable −8.
    auto g1 = pattern(0.002f, 1.0f);
    auto g2 = pattern(0.004f, -3.0f);
    auto q = pattern(-0.001f, -8.0f);
    // Vertical, fields 4 to 6: the largest is 1 from g1 and the smallest −8 from q. For the
    // permanent field, 1 is passed over as positive, −3 is taken, and −8 does not count because q
    // is not flagged as permanent.
    combination.EnvelopePattern(g1.get(), true);
    combination.EnvelopePattern(g2.get(), true);
    combination.EnvelopePattern(q.get(), false);
    EXPECT_FALSE(combination.EnvelopePattern(nullptr, true));

    EXPECT_EQ(combination.GetFieldFloat(1), 0.004f);
    EXPECT_EQ(combination.GetFieldFloat(2), 0.0f);
    EXPECT_EQ(combination.GetFieldFloat(3), -0.001f);
    EXPECT_EQ(combination.GetFieldFloat(4), 1.0f);
    EXPECT_EQ(combination.GetFieldFloat(5), -3.0f);
    EXPECT_EQ(combination.GetFieldFloat(6), -8.0f);

    // The extremes take the largest (3q + 1) and smallest (3q + 3) of each combination.
    CKnutExtForskyKBRec extremes;
    // The extremes hold two fields per quantity, largest then smallest, so combination fields 1
    // and 3 go to 1 and 2, and 4 and 6 go to 3 and 4. Field 2 becomes min(−0.001, −0.5) = −0.5 and
    // field 3 max(1, 2.5) = 2.5. The permanent fields are not carried over.
    extremes.ResetResult();
    CKnutKForskyKBRec other;
    other.SetFieldFloat(0.001f, 1), other.SetFieldFloat(-0.5f, 3);
    other.SetFieldFloat(2.5f, 4), other.SetFieldFloat(-1.0f, 6);
    EXPECT_TRUE(extremes.MergeCombination(&combination, 0));
    EXPECT_TRUE(extremes.MergeCombination(&other, 0));
    EXPECT_EQ(extremes.GetFieldFloat(1), 0.004f);
    EXPECT_EQ(extremes.GetFieldFloat(2), -0.5f);
    EXPECT_EQ(extremes.GetFieldFloat(3), 2.5f);
    EXPECT_EQ(extremes.GetFieldFloat(4), -8.0f);

    // A record of the plain class is turned down by its type, not read as if it had the same
    // fields.
    CKnutKForskyRec plain;
    EXPECT_FALSE(extremes.MergeCombination(&plain, 0));
    EXPECT_FALSE(extremes.MergeCombination(nullptr, 0));
}

// Support forces of a load case -------------------------------------------------------------------

TEST(SupportForces, EndForcesSplitTheMomentByTheNodesShares)
{
    struct Row {
        const char* name;
        // The record learns the stiffnesses from the node that owns its list. Without an owner
        // there is nothing to share by, so the shares stay 0 while M itself is still added to
        // field 1.
        bool inNode;
        float spring;  // N·mm per radian
        float springPart, belowPart;
    } rows[] = {
        // Neither spring nor column: the total is 0 and the column below takes the whole moment.
        {"no spring, no column", true, 0.0f, 0.0f, 2e6f},
        {"spring only", true, 5e9f, 2e6f, 0.0f},
        {"record outside a node", false, 0.0f, 0.0f, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The node is declared before the list, so the list that refers to it as owner is
        // destroyed first.
        CKnuteOpplKBElem node;
        node.SetFieldFloat(row.spring, CKnuteOpplKBElem::fieldSpring);
        CKsRecordList supports;
        if (row.inNode)
            supports.SetOwner(&node);
        auto* record = new COpplLKreftKBRec;
        supports.AddTail(record);

        // M = 2e6 N·mm, V = 3e3 N, N = 4e3 N, Mz = 5e6 N·mm, Vh = 6e3 N, factor 1.
        const std::vector<float> row1 = EndRow(2e6f, 3e3f, 4e3f, 5e6f, 6e3f);
        // Only entry (0, 0) is set, and it alone governs here: turning it from 1 to −1 reverses
        // the whole contribution. The row's N, Mz and Vh land in fields 7, 6 and 8, not in the
        // order they have in the row, and its two zero shears have no field.
        CKsMatrise factors(1, 3);
        factors.At(0, 0) = 1;
        EXPECT_TRUE(record->AddEndForces(7, row1.data(), &factors));
        EXPECT_EQ(record->GetFieldFloat(1), 2e6f);
        EXPECT_EQ(record->GetFieldFloat(2), 3e3f);
        EXPECT_EQ(record->GetFieldFloat(3), row.springPart);
        EXPECT_EQ(record->GetFieldFloat(4), row.belowPart);
        EXPECT_EQ(record->GetFieldFloat(5), 0.0f);
        EXPECT_EQ(record->GetFieldFloat(6), 5e6f);
        EXPECT_EQ(record->GetFieldFloat(7), 4e3f);
        EXPECT_EQ(record->GetFieldFloat(8), 6e3f);

        // The factor scales every value: a second end with factor −1 cancels the first.
        factors.At(0, 0) = -1;
        EXPECT_TRUE(record->AddEndForces(7, row1.data(), &factors));
        // Exact zeros can be demanded because equal values of opposite sign cancel without
        // rounding. That fields 3 and 4 cancel too shows that the moment shares accumulate like
        // the forces.
        for (int id = 1; id <= 8; ++id)
            EXPECT_EQ(record->GetFieldFloat(id), 0.0f) << id;

        // A missing row, a missing matrix and a matrix without entries are each refused, so there
        // is no read outside either of them.
        EXPECT_FALSE(record->AddEndForces(7, nullptr, &factors));
        EXPECT_FALSE(record->AddEndForces(7, row1.data(), nullptr));
        CKsMatrise empty;
        EXPECT_FALSE(record->AddEndForces(7, row1.data(), &empty));
        supports.RemoveAll();
    }
}

// Support forces of a combination and their extremes ---------------------------------------------

TEST(SupportForces, CombinationRecordsKeepSixteenAccompanyingRecords)
{
    // There is one accompanying record for each of the 16 extreme fields. GetAccompanying counts
    // by field id from 1 while the list counts from 0, so field 16 is list entry 15, and ids
    // outside 1 to 16 give null.
    auto combination = MakeAttached<COpplKKreftKBRec>();
    auto extremes = MakeAttached<COpplExtKreftKBRec>();
    for (CKsRecordList* list : {combination->GetAccompanyingList(), extremes->GetAccompanyingList()}) {
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->IsOwned());
        EXPECT_EQ(list->GetCount(), 16);
        for (int i = 0; i < list->GetCount(); ++i)
            EXPECT_NE(dynamic_cast<COpplLKreftKBRec*>(list->GetRecord(i)), nullptr) << i;
    }
    // GetListRef yields the place where the record keeps its list pointer, hence the dereference;
    // GetListId is the way back from the list to its id.
    EXPECT_EQ(*combination->GetListRef(KsList::accompanyingValues), combination->GetAccompanyingList());
    EXPECT_EQ(combination->GetListId(combination->GetAccompanyingList()), KsList::accompanyingValues);
    EXPECT_EQ(extremes->GetListId(extremes->GetAccompanyingList()), KsList::accompanyingValues);
    EXPECT_EQ(combination->GetAccompanying(1), combination->GetAccompanyingList()->GetRecord(0));
    EXPECT_EQ(combination->GetAccompanying(16), combination->GetAccompanyingList()->GetRecord(15));
    EXPECT_EQ(combination->GetAccompanying(0), nullptr);
    EXPECT_EQ(combination->GetAccompanying(17), nullptr);

    // A second attach does not grow the list.
    combination->OnAttach(false);
    EXPECT_EQ(combination->GetAccompanyingList()->GetCount(), 16);
}

TEST(SupportForces, FirstPatternSetsEveryExtremeWithItsAccompanyingValues)
{
    auto combination = MakeAttached<COpplKKreftKBRec>();
    // Fields 1 to 10 start so that the first pattern always replaces them, whereas the spring and
    // column fields 11 to 16 start at 0 and may keep it.
    combination->BeginEnvelope();
    for (int id = 11; id <= 16; ++id)
        EXPECT_EQ(combination->GetFieldFloat(id), 0.0f) << id;

    // My −120 kNm, V 250 kN, Mz 30 kNm, N −15 kN, Vh 8 kN; spring +40, below −70, above 0 kNm.
    auto first = MakePattern(-120e6f, 250e3f, 30e6f, -15e3f, 8e3f, 40e6f, -70e6f, 0.0f);
    // Patterns are in N and N·mm, the combination in kN and kNm: −120e6 N·mm becomes −120 and
    // 250e3 N becomes 250. The scaling can round, so the comparisons allow for float error.
    EXPECT_TRUE(combination->EnvelopePattern(first.get(), false));
    // Pairs of maximum and minimum for My, V, Mz, N and Vh, with index 0 unused. After one pattern
    // both halves of a pair are equal.
    const float kn[11] = {0, -120, -120, 250, 250, 30, 30, -15, -15, 8, 8};
    for (int id = 1; id <= 10; ++id) {
        EXPECT_FLOAT_EQ(combination->GetFieldFloat(id), kn[id]) << id;
        COpplLKreftKBRec* values = combination->GetAccompanying(id);
        ASSERT_NE(values, nullptr);
        // The accompanying record holds copied values and no reference to the pattern they came
        // from.
        EXPECT_EQ(values->GetSource(), nullptr);
        EXPECT_FLOAT_EQ(values->GetFieldFloat(1), -120.0f) << id;
        EXPECT_FLOAT_EQ(values->GetFieldFloat(2), 250.0f) << id;
        EXPECT_FLOAT_EQ(values->GetFieldFloat(3), 40.0f) << id;
        EXPECT_FLOAT_EQ(values->GetFieldFloat(4), -70.0f) << id;
        EXPECT_FLOAT_EQ(values->GetFieldFloat(6), 30.0f) << id;
        EXPECT_FLOAT_EQ(values->GetFieldFloat(7), -15.0f) << id;
        EXPECT_FLOAT_EQ(values->GetFieldFloat(8), 8.0f) << id;
    }
    // Spring and column moments from 0: the maximum is never below 0, the minimum never above.
    const float shares[7] = {40, 0, 0, -70, 0, 0};
    // The pairs are spring 11 and 12, below 13 and 14, above 15 and 16. The spring moment +40
    // raises only its maximum, and the column moment −70 lowers only its minimum.
    for (int id = 11; id <= 16; ++id)
        EXPECT_FLOAT_EQ(combination->GetFieldFloat(id), shares[id - 11]) << id;
    // Enveloping fills accompanying records for the first ten fields only; those of the spring and
    // column moments remain at 0 even where the extreme itself has changed.
    for (int id = 11; id <= 16; ++id)
        EXPECT_EQ(combination->GetAccompanying(id)->GetFieldFloat(1), 0.0f) << id;

    // A second pattern with a larger moment moves only the maximum of My and its values; one
    // that equals an extreme changes nothing.
    auto second = MakePattern(-20e6f, 250e3f, 30e6f, -15e3f, 8e3f, 0.0f, 0.0f, 0.0f);
    // Only −20 > −120 beats an extreme. V is again 250, and because the comparison is strict,
    // field 3 keeps the forces of the first pattern. Where an extreme does move, its whole set is
    // replaced: the spring value beside field 1 drops from 40 to 0.
    EXPECT_TRUE(combination->EnvelopePattern(second.get(), false));
    EXPECT_FLOAT_EQ(combination->GetFieldFloat(1), -20.0f);
    EXPECT_FLOAT_EQ(combination->GetFieldFloat(2), -120.0f);
    EXPECT_FLOAT_EQ(combination->GetAccompanying(1)->GetFieldFloat(1), -20.0f);
    EXPECT_FLOAT_EQ(combination->GetAccompanying(1)->GetFieldFloat(3), 0.0f);
    EXPECT_FLOAT_EQ(combination->GetAccompanying(2)->GetFieldFloat(1), -120.0f);
    EXPECT_FLOAT_EQ(combination->GetAccompanying(3)->GetFieldFloat(1), -120.0f);
    EXPECT_FALSE(combination->EnvelopePattern(nullptr, false));
}

TEST(SupportForces, TakeOverCopiesValuesAndTheFirstTenAccompanyingRecords)
{
    auto copy = MakeAttached<COpplKKreftKBRec>();
    auto model = MakeAttached<COpplKKreftKBRec>();
    for (int id = 1; id <= 16; ++id)
        copy->SetFieldFloat(float(id), id);
    // The mark 100 + field is set in all 16 records, so it can be seen exactly where the copying
    // stops: record 10 arrives with 110, record 11 stays at 0.
    for (int field = 1; field <= 16; ++field)
        copy->GetAccompanying(field)->SetFieldFloat(100.0f + field, 2);
    CKsRecord combination;   // stands in for the model's combination

    EXPECT_TRUE(model->TakeOverFrom(&combination, copy.get()));
    // The source becomes the combination passed in, not the record that the values were copied
    // from.
    EXPECT_EQ(model->GetSource(), &combination);
    for (int id = 1; id <= 16; ++id)
        EXPECT_EQ(model->GetFieldFloat(id), float(id)) << id;
    for (int field = 1; field <= 16; ++field)
        EXPECT_EQ(model->GetAccompanying(field)->GetFieldFloat(2), field <= 10 ? 100.0f + field : 0.0f) << field;
    EXPECT_FALSE(model->TakeOverFrom(&combination, nullptr));
    // Locals are destroyed in reverse order, so the combination goes before the model; the
    // reference to it has to be dropped while both still exist.
    model->ClearReferences();
}

TEST(SupportForces, ExtremesMergeCombinationsWithTheirAccompanyingValues)
{
    auto extremes = MakeAttached<COpplExtKreftKBRec>();
    extremes->ResetResult();
    EXPECT_EQ(extremes->GetFieldFloat(1), -1e20f);
    EXPECT_EQ(extremes->GetFieldFloat(2), 1e20f);
    EXPECT_EQ(extremes->GetFieldFloat(11), 0.0f);

    // Two combinations: A with My from −120 to −20 kNm and spring moment up to 40 kNm, B with My
    // from −150 to −60 kNm. Accompanying field 2 marks the combination and field.
    auto makeCombination = [](float maxMy, float minMy, float maxSpring, float mark) {
        auto c = MakeAttached<COpplKKreftKBRec>();
        // Fields 3 to 10 keep their reset values. These equal the start values of the extremes, so
        // merging them changes nothing.
        c->ResetResult();
        c->SetFieldFloat(maxMy, 1), c->SetFieldFloat(minMy, 2), c->SetFieldFloat(maxSpring, 11);
        for (int field = 1; field <= 16; ++field) {
            c->GetAccompanying(field)->SetFieldFloat(mark + field, 2);
            // The source is set so that the test can tell whether a merge would carry it along;
            // the extremes must end up with the values but without a reference to a combination.
            c->GetAccompanying(field)->SetSource(c.get());
        }
        return c;
    };
    auto a = makeCombination(-20, -120, 40, 100);
    auto b = makeCombination(-60, -150, 10, 200);
    // Field 1 goes from −1e20 to −20 and then ignores −60; field 2 goes from 1e20 to −120 and on
    // to −150; field 11 takes 40 and ignores 10. The marks follow: 101 and 111 come from A, 202
    // from B.
    EXPECT_TRUE(extremes->MergeCombination(a.get(), 0));
    EXPECT_TRUE(extremes->MergeCombination(b.get(), 0));

    EXPECT_EQ(extremes->GetFieldFloat(1), -20.0f);
    EXPECT_EQ(extremes->GetFieldFloat(2), -150.0f);
    EXPECT_EQ(extremes->GetFieldFloat(11), 40.0f);
    EXPECT_EQ(extremes->GetAccompanying(1)->GetFieldFloat(2), 101.0f);
    EXPECT_EQ(extremes->GetAccompanying(2)->GetFieldFloat(2), 202.0f);
    EXPECT_EQ(extremes->GetAccompanying(11)->GetFieldFloat(2), 111.0f);
    // Zero values of both equal the start: neither is taken.
    EXPECT_EQ(extremes->GetAccompanying(12)->GetFieldFloat(2), 0.0f);
    for (int field = 1; field <= 16; ++field)
        EXPECT_EQ(extremes->GetAccompanying(field)->GetSource(), nullptr) << field;

    COpplKKreftRec plain;
    // A combination of the plain class has no accompanying list to take values from, and the merge
    // refuses it by type.
    EXPECT_FALSE(extremes->MergeCombination(&plain, 0));
    // Reset, the extremes keep nothing of the combinations merged before: where none is merged
    // afterwards, no force stands beside an extreme that holds nothing.
    extremes->ResetResult();
    for (int field = 1; field <= 16; ++field)
        for (int id = 1; id <= COpplLKreftKBRec::valueCount; ++id)
            EXPECT_EQ(extremes->GetAccompanying(field)->GetFieldFloat(id), 0.0f) << field << ' ' << id;
    for (int field = 1; field <= 16; ++field) {
        a->GetAccompanying(field)->ClearReferences();
        b->GetAccompanying(field)->ClearReferences();
    }
}

// Files -------------------------------------------------------------------------------------------

class CModuleDocument : public CTovDocument {
public:
    // The module number selects the file form: the tests use 22 for vertical-only documents and 23
    // for those with both planes.
    void SetModuleId(int id) { m_nModuleId = id; }
};

TEST(DisplacementFiles, VerticalOnlyDocumentsLackTheAxialAndHorizontalFields)
{
    struct Row {
        const char* name;
        std::function<CKsRecord*()> make;
        int fieldCount;
        // Ids that a module 22 document does not store. With module 23 every listed field is
        // stored.
        std::vector<int> absent;
    } rows[] = {
        {"section extremes", [] { return new CTverrForskyExtKBRec; }, 4, {3, 4}},
        {"section combination", [] { return new CTverrForskyKBRec; }, 22, {3, 4, 12, 13, 14, 15, 16, 17, 18}},
        {"span", [] { return new CForskyFeltKBRec; }, 7, {4, 5, 6}},
        {"node load case", [] { return new CKnutLForskyKBRec; }, 5, {3, 4, 5}},
        {"node combination", [] { return new CKnutKForskyKBRec; }, 15, {9, 10, 11, 12, 13, 14, 15}},
        {"node extremes", [] { return new CKnutExtForskyKBRec; }, 10, {9, 10}},
        {"support load case", [] { return new COpplLKreftKBRec; }, 8, {6, 7, 8}},
    };
    const int running = KsProgramInfo::Running().version;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (int module : {22, 23}) {
            SCOPED_TRACE(module);
            CModuleDocument document;
            document.SetModuleId(module);
            document.SetFileVersion(running);
            std::unique_ptr<CKsRecord> record(row.make());
            // Version check and stored fields are both judged by the record's document, so it must
            // be set before either is asked for.
            record->SetDocument(&document);
            int loadFlags = 0;
            EXPECT_TRUE(record->CheckVersion(loadFlags));
            // Module 22 also switches loading to field by field, which suits a form where some
            // fields are left out.
            EXPECT_EQ((loadFlags & KsLoad::fieldByField) != 0, module == 22);
            for (int id = 1; id <= row.fieldCount; ++id) {
                const bool absent = module == 22 &&
                                    std::find(row.absent.begin(), row.absent.end(), id) != row.absent.end();
                EXPECT_EQ(record->IsFieldStored(id), !absent) << id;
            }
            // Only the vertical-only program's documents are read from a newer program version.
            document.SetFileVersion(running + 1);
            EXPECT_EQ(record->CheckVersion(loadFlags), module == 22);
            record->SetDocument(nullptr);
        }
    }
}

// The vertical-only form of a support combination: the fields in file order with four 32-bit
// values nothing reads behind field 0, no back-references and no list 1266.
TEST(DisplacementFiles, VerticalOnlySupportRecordsSkipFourValuesAndHaveNoAccompanyingList)
{
    for (bool extremes : {false, true}) {
        SCOPED_TRACE(extremes ? "extremes" : "combination");
        CModuleDocument document;
        document.SetModuleId(22);
        document.SetFileVersion(KsProgramInfo::Running().version);
        // The cast gives both branches of the conditional a common pointer type; two sibling
        // classes have none on their own.
        std::unique_ptr<CKsRecord> read(extremes ? static_cast<CKsRecord*>(new COpplExtKreftKBRec)
                                                 : new COpplKKreftKBRec);
        KsArchive out;
        // The bytes are laid out in the order the record itself maps its fields, so the test does
        // not depend on a second copy of that order.
        for (int id : read->GetRecordInfo()->GetMapOrder()) {
            if (id != 0) {
                out.WriteFloat(0.5f * id);
                continue;
            }
            out.WriteObject(nullptr);
            out.WriteInt32(-1);
            // The filler is deliberately unlike the field values. If the reader skipped three or
            // five values instead of four, the fields behind would shift and the remaining byte
            // count would be off.
            for (int i = 0; i < 4; ++i)
                out.WriteInt32(0x7F7F7F7F);
        }
        out.WriteObject(nullptr);

        KsArchive in(out.GetBytes(), "lastra");
        in.m_pDocument = &document;
        try {
            // Reading mode has to cover both the Serialize call and the attach after it; it ends
            // with the try block, also when an exception leaves it.
            KsOperationModeScope reading(ksModeReading);
            read->Serialize(in);
            read->OnAttach(true);
        } catch (const KsArchiveException& e) {
            FAIL() << "cause " << e.GetCause() << " at " << in.GetPosition();
        }
        EXPECT_EQ(in.Remaining(), 0u);
        // Halves are exact in a float, so equality is a fair test: field 7 must be exactly 3.5.
        for (int id = 1; id <= 16; ++id)
            EXPECT_EQ(read->GetFieldFloat(id), 0.5f * id) << id;
        // The attach brings the list that the file lacked to its 16 records.
        CKsRecordList* list = *read->GetListRef(KsList::accompanyingValues);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetCount(), 16);
        read->SetDocument(nullptr);
    }
}

TEST(DisplacementFiles, SupportCombinationKeepsItsAccompanyingValuesInTheFile)
{
    CModuleDocument document;
    document.SetModuleId(23);
    document.SetFileVersion(KsProgramInfo::Running().version);
    auto written = MakeAttached<COpplKKreftKBRec>();
    written->SetFieldFloat(-42.5f, 1);
    // A single value away from the first record and first field, so a shift within the list or its
    // records would be noticed.
    written->GetAccompanying(3)->SetFieldFloat(17.25f, 2);
    KsArchive out;
    out.m_pDocument = &document;
    out.WriteObject(written.get());

    KsArchive in(out.GetBytes(), "vertra");
    // Both archives need the document, because its module number decides whether the accompanying
    // list is part of the file.
    in.m_pDocument = &document;
    COpplKKreftKBRec* read = nullptr;
    {
        KsOperationModeScope reading(ksModeReading);
        // The read asks for the plain class, yet the cast must find the derived one: the object
        // comes back as the class that was written. The inner block ends reading mode before the
        // checks.
        read = dynamic_cast<COpplKKreftKBRec*>(in.ReadObject(KS_RUNTIME_CLASS(COpplKKreftRec)));
    }
    ASSERT_NE(read, nullptr);
    ASSERT_TRUE(in.Adopt(read));
    // The unique_ptr takes the record only after Adopt has succeeded; if that fails, the ASSERT
    // leaves the test before anything here would delete it.
    std::unique_ptr<COpplKKreftKBRec> owned(read);
    EXPECT_EQ(read->GetFieldFloat(1), -42.5f);
    ASSERT_NE(read->GetAccompanyingList(), nullptr);
    EXPECT_EQ(read->GetAccompanyingList()->GetCount(), 16);
    ASSERT_NE(read->GetAccompanying(3), nullptr);
    EXPECT_EQ(read->GetAccompanying(3)->GetFieldFloat(2), 17.25f);
    read->SetDocument(nullptr);
}

TEST(DisplacementFields, DisplayFlagsFormatsAndMasks)
{
    struct Row {
        const char* name;
        std::function<CKsRecord*()> make;
        // Counts the fields checked here, which can be fewer than the record has: the span has
        // seven in the file test but six here.
        int fieldCount;
        std::vector<int> negated;
        unsigned mask;
        bool formatted;
    } rows[] = {
        {"working record", [] { return new CTverrKopiForskyLastRec; }, 7, {}, 0, false},
        {"section extremes", [] { return new CTverrForskyExtKBRec; }, 4, {1, 2}, 0x4, true},
        {"span", [] { return new CForskyFeltKBRec; }, 6, {1, 2, 3}, 0x4, true},
        {"node combination", [] { return new CKnutKForskyKBRec; }, 15, {}, 0, false},
        {"support load case", [] { return new COpplLKreftKBRec; }, 8, {1, 3, 4, 5, 8}, 0, true},
        {"support combination", [] { return new COpplKKreftKBRec; }, 16, {1, 2, 9, 10, 11, 12, 13, 14, 15, 16}, 0x2, true},
        {"support extremes", [] { return new COpplExtKreftKBRec; }, 16, {1, 2, 9, 10, 11, 12, 13, 14, 15, 16}, 0x2, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CKsRecord> record(row.make());
        // The working record is checked from field 2, where its plane values begin. The
        // std::string makes this a comparison of text; two const char pointers would be compared
        // by address.
        const int first = row.name == std::string("working record") ? 2 : 1;
        for (int id = first; id <= row.fieldCount; ++id) {
            SCOPED_TRACE(id);
            const bool negated = std::find(row.negated.begin(), row.negated.end(), id) != row.negated.end();
            EXPECT_EQ(record->GetFieldType(id), ksTypeFloat);
            EXPECT_EQ((record->GetFieldFlags(id) & KsField::negated) != 0, negated);
            EXPECT_EQ(record->GetDeclaredStateMask(id), row.mask);
            // A fresh string for each field keeps the format of the previous one from passing for
            // this one's. An unformatted row only requires that the result is not this one-decimal
            // format.
            std::string format;
            record->GetFieldFormat(format, id);
            EXPECT_EQ(format == "%.1f", row.formatted);
        }
    }
}

}
