// The segments of a span kept contiguous as the user edits them, hinges, and the section division.

#include "BeamFixture.h"
#include "KSnittDelKBRec.h"
#include "KsModelIds.h"
#include "KsTverrElem.h"
#include "StatBjelkKsRec.h"
#include "StavAvsPrismKBRec.h"
#include "StavAvsVariabRec.h"
#include "StavKsElem.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {
using BoundList = std::vector<std::pair<float, float>>;
constexpr unsigned tableEdit = viewEdit | KsBeamChange::fromTable;
constexpr unsigned tableInsert = KsChange::fromView | KsBeamChange::fromTable;

// Counts what the segments and spans tell the root.
class CCountingBeamRoot : public CStatBjelkKsRec {
public:
    // Recorded before the call is passed on, so the real root still does its work and the tests
    // see each call whatever the base returns.
    bool OnSpanChanged(CStavKsElem* span) override
    {
        spanChanges.push_back(span);
        return CStatBjelkKsRec::OnSpanChanged(span);
    }
    bool OnSpanListChanged(CStavKsElem* span, bool inserted) override
    {
        spanListChanges.push_back({span, inserted});
        return CStatBjelkKsRec::OnSpanListChanged(span, inserted);
    }
    std::vector<CStavKsElem*> spanChanges;
    std::vector<std::pair<CStavKsElem*, bool>> spanListChanges;
};

class SpanSegmentTest : public ::testing::Test {
protected:
    // The geometries are added before the span because the span's first segment takes geometryA
    // when it is made. The length is typed as a user's edit, which stretches that segment to
    // 0–6000.
    void SetUp() override
    {
        root = new CCountingBeamRoot;
        StartBeamDocument(document, root);
        geometryA = Geometry();
        geometryB = Geometry();
        span = dynamic_cast<CStavKsElem*>(CKsRecordList::GetAt(root->GetList(KsList::spans)->AddTail(nullptr)));
        span->ChangeFieldFloat(6000.0f, viewEdit, nullptr, CStavKsElem::fieldLength);
        segments = dynamic_cast<CStavAvsVariabList*>(span->GetList(KsList::segments));
    }
    // Both are globals that outlive the fixture, so they are emptied and reset here to keep one
    // test's removed records and mode out of the next.
    void TearDown() override
    {
        g_DeletedRecords.DeleteAll();
        g_nOperationMode = ksModeNone;
    }
    CKsRecord* Geometry()
    {
        CKsRecordList* geometries = root->GetList(KsList::geometries);
        return CKsRecordList::GetAt(geometries->AddTail(nullptr));
    }
    CStavAvsVariabRec* Segment(int i) { return segments->GetSegment(i); }
    std::vector<std::pair<float, float>> Bounds()
    {
        std::vector<std::pair<float, float>> out;
        for (int i = 0; i < segments->GetCount(); ++i)
            out.push_back({Segment(i)->GetX1(), Segment(i)->GetX2()});
        return out;
    }
    // 0–2000, 2000–4500, 4500–6000, made as a user makes them in the table: insert, then type x2.
    void ThreeSegments()
    {
        // Inserting splits 0–6000 at its midpoint 3000; typing x2 = 2000 then pulls the
        // neighbour's start along, giving 0–2000 and 2000–6000.
        segments->InsertAfterIndex(0, nullptr, tableInsert);
        Segment(0)->ChangeFieldFloat(2000.0f, tableEdit, nullptr, CStavAvsVariabRec::fieldX2);
        // The second insert splits 2000–6000 at 4000, and typing 4500 moves that shared bound. The
        // order matters, since each typed value must lie within the segments as they stand at that
        // moment.
        segments->InsertAfterIndex(1, nullptr, tableInsert);
        Segment(1)->ChangeFieldFloat(4500.0f, tableEdit, nullptr, CStavAvsVariabRec::fieldX2);
    }

    CTovDocument document;
    // Handed to the document in SetUp; the fixture itself never deletes it.
    CCountingBeamRoot* root = nullptr;
    CKsRecord* geometryA = nullptr;
    CKsRecord* geometryB = nullptr;
    CStavKsElem* span = nullptr;
    CStavAvsVariabList* segments = nullptr;
};

}

TEST_F(SpanSegmentTest, NewSpanHasOneSegmentOverItsLength)
{
    ASSERT_NE(segments, nullptr);
    ASSERT_EQ(segments->GetCount(), 1);
    EXPECT_EQ(Bounds(), (BoundList{{0.0f, 6000.0f}}));
    EXPECT_TRUE(span->IsPrismatic());
    EXPECT_EQ(span->GetGeometryAt(4000.0f, false), geometryA) << "the geometry holds along the whole span";
    EXPECT_FALSE(segments->CanRemove(0)) << "a span keeps one segment";
}

TEST_F(SpanSegmentTest, InsertingSplitsTheNeighbourAtItsMidpoint)
{
    struct Row {
        const char* name;
        bool atHead;
        BoundList expected;
    } rows[] = {
        {"after the only segment", false, {{0.0f, 3000.0f}, {3000.0f, 6000.0f}}},
        {"at the head", true, {{0.0f, 3000.0f}, {3000.0f, 6000.0f}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The bounds come out alike in both rows, so only the old record's index tells on which
        // side the new segment was put.
        CStavAvsVariabRec* old = Segment(0);
        if (row.atHead)
            segments->AddHead(nullptr, tableInsert);
        else
            segments->AddTail(nullptr, tableInsert);
        EXPECT_EQ(Bounds(), row.expected);
        EXPECT_EQ(segments->IndexOf(old), row.atHead ? 1 : 0);
        // The new half must take over the geometry of the segment it was split from, or the span
        // would have a stretch without one.
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(Segment(i)->GetGeometryAt(Segment(i)->GetX1()), geometryA);
        // Removing the new segment gives its half back to the old one, so the next row starts from
        // 0–6000 again.
        segments->RemoveAtIndex(row.atHead ? 0 : 1);
        ASSERT_EQ(Bounds(), (BoundList{{0.0f, 6000.0f}}));
    }
}

TEST_F(SpanSegmentTest, TypedBoundsMoveTheNeighbourAndTellTheRoot)
{
    ThreeSegments();
    EXPECT_EQ(Bounds(), (BoundList{{0.0f, 2000.0f}, {2000.0f, 4500.0f}, {4500.0f, 6000.0f}}));
    float total = 0;
    for (int i = 0; i < segments->GetCount(); ++i)
        total += Segment(i)->GetLength();
    // Compared exactly: 2000 + 2500 + 1500 are whole numbers that float holds without rounding.
    EXPECT_EQ(total, 6000.0f);

    // Building the three segments has already told the root about changes, so the count starts
    // afresh here.
    root->spanChanges.clear();
    // Moving the shared bound from 4500 to 4000 alters two segments, yet the root is to hear of
    // the span once.
    Segment(1)->ChangeFieldFloat(4000.0f, tableEdit, nullptr, CStavAvsVariabRec::fieldX2);
    EXPECT_EQ(Segment(2)->GetX1(), 4000.0f);
    EXPECT_EQ(root->spanChanges, std::vector<CStavKsElem*>{span});
    Segment(1)->ChangeFieldInt(1, tableEdit, nullptr, CStavAvsVariabRec::fieldHinge);
    // The list was not cleared after the typed bound, so a size of 1 means the hinge added no
    // call.
    EXPECT_EQ(root->spanChanges.size(), 1u) << "a hinge does not change the self-weight";
}

TEST_F(SpanSegmentTest, TypedBoundsOutsideTheirRoomAreRefused)
{
    ThreeSegments();
    const BoundList before = Bounds();
    struct Row {
        const char* name;
        int segment, field;
        float value;
    } rows[] = {
        {"x1 of the first segment", 0, CStavAvsVariabRec::fieldX1, 100.0f},
        {"x2 of the last below the span length", 2, CStavAvsVariabRec::fieldX2, 5000.0f},
        {"x2 beyond the span", 1, CStavAvsVariabRec::fieldX2, 7000.0f},
        {"x1 beyond the span", 1, CStavAvsVariabRec::fieldX1, 7000.0f},
        {"x1 beyond its own x2", 1, CStavAvsVariabRec::fieldX1, 5000.0f},
        {"x2 before its own x1", 1, CStavAvsVariabRec::fieldX2, 1000.0f},
        {"not a number", 1, CStavAvsVariabRec::fieldX2, std::numeric_limits<float>::quiet_NaN()},
    };
    // Segment 1 lies at 2000–4500, so x1 = 5000 and x2 = 1000 would turn it inside out. The last
    // segment must end at 6000, the first start at 0. NaN compares false with every number, so a
    // check that only looks for values too low or too high would let it pass. As each refusal
    // leaves the bounds alone, the rows can share one span.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Segment(row.segment)->ChangeFieldFloat(row.value, tableEdit, nullptr, row.field);
        EXPECT_EQ(Bounds(), before);
    }
}

TEST_F(SpanSegmentTest, RemovingAMiddleSegmentClosesTheGap)
{
    ThreeSegments();
    root->spanChanges.clear();
    // The room 2000–4500 goes to the segment on the left, whose end moves to 4500; the one on the
    // right keeps its start.
    segments->RemoveAtIndex(1);
    EXPECT_EQ(Bounds(), (BoundList{{0.0f, 4500.0f}, {4500.0f, 6000.0f}}));
    EXPECT_FALSE(root->spanChanges.empty());
}

// 6000 → 9000 mm: every bound × 9000 / 6000 = 1.5, exact in float.
TEST_F(SpanSegmentTest, NewSpanLengthRescalesTheBounds)
{
    ThreeSegments();
    // The inner bounds become 2000 × 1.5 = 3000 and 4500 × 1.5 = 6750, and the last one lands on
    // the new length, so the segments still cover the whole span.
    span->ChangeFieldFloat(9000.0f, viewEdit, nullptr, CStavKsElem::fieldLength);
    EXPECT_EQ(Bounds(), (BoundList{{0.0f, 3000.0f}, {3000.0f, 6750.0f}, {6750.0f, 9000.0f}}));
    span->ChangeFieldFloat(9000.0f, KsChange::checkAfter, nullptr, CStavKsElem::fieldLength);
    EXPECT_EQ(segments->GetCount(), 3) << "a store by the program is no user's edit";
}

TEST_F(SpanSegmentTest, HingePlacedAtAnEndOrBySplitting)
{
    ThreeSegments();
    const unsigned editor = KsChange::fromView | KsBeamChange::fromEditor;
    root->spanChanges.clear();
    // Segment 1 ends at 4500, so the hinge is set at that end instead of leaving a 50 mm piece
    // behind.
    segments->PlaceHinge(4450.0f, editor, nullptr, true);
    EXPECT_EQ(segments->GetCount(), 3) << "50 mm from the end of segment 1: no split";
    EXPECT_TRUE(Segment(1)->HasHinge(2));
    EXPECT_TRUE(root->spanChanges.empty());

    // Gives segment 0 a hinge at its end, 2000, before the split, to show which part carries it
    // afterwards.
    Segment(0)->ChangeFieldInt(1, tableEdit, nullptr, CStavAvsVariabRec::fieldHinge);
    // 1500 is 500 mm from the nearest bound, so segment 0 is split there. The left part gets the
    // new hinge at 1500 and the right part, 1500–2000, takes over the one at 2000.
    segments->PlaceHinge(1500.0f, editor, nullptr, true);
    EXPECT_EQ(Bounds(), (BoundList{{0.0f, 1500.0f}, {1500.0f, 2000.0f}, {2000.0f, 4500.0f}, {4500.0f, 6000.0f}}));
    EXPECT_TRUE(Segment(0)->HasHinge(2));
    EXPECT_TRUE(Segment(1)->HasHinge(2)) << "the former end keeps its hinge";
    // The three are at 1500, 2000 and 4500; none of them counts for plane 3.
    EXPECT_EQ(segments->CountHinges(2), 3);
    EXPECT_EQ(segments->CountHinges(3), 0);
    EXPECT_FALSE(Segment(0)->HasHinge(1)) << "no such plane";
}

TEST_F(SpanSegmentTest, TaperedSegmentGivesTheNearerEndsGeometry)
{
    // The start geometry comes first and the end geometry last, so the segment tapers from
    // geometryA to geometryB over the whole span.
    Segment(0)->Set(geometryA, 0.0f, 6000.0f, geometryB);
    EXPECT_FALSE(span->IsPrismatic());
    EXPECT_EQ(Segment(0)->GetGeometryAt(2999.0f), geometryA);
    EXPECT_EQ(Segment(0)->GetGeometryAt(3000.0f), geometryB) << "the midpoint takes the end";
    // A position past the segment's end gives null rather than the nearest geometry, so a caller
    // has to ask within the bounds.
    EXPECT_EQ(Segment(0)->GetGeometryAt(6001.0f), nullptr);
    Segment(0)->ChangeFieldRecord(geometryB, tableEdit, nullptr, CStavAvsVariabRec::fieldGeometry);
    EXPECT_TRUE(span->IsPrismatic()) << "choosing a geometry makes the segment prismatic";
    // A missing geometry at the end alone is enough for the list to fail validation.
    Segment(0)->SetFieldRecord(nullptr, CStavAvsVariabRec::fieldEndGeometry);
    EXPECT_EQ(segments->Validate(), CStavAvsVariabRec::msgMissingGeometry);
}

TEST_F(SpanSegmentTest, ShortSegmentsGiveTheirRoomToANeighbour)
{
    ThreeSegments();
    // Leaves segment 1 only 50 mm long, 2000–2050, with the last segment starting at 2050.
    Segment(1)->ChangeFieldFloat(2050.0f, tableEdit, nullptr, CStavAvsVariabRec::fieldX2);
    // The short piece is dropped and its room goes to the right here: the last segment's start
    // moves back from 2050 to 2000, so no gap is left.
    segments->RemoveShortSegments(nullptr);
    EXPECT_EQ(Bounds(), (BoundList{{0.0f, 2000.0f}, {2000.0f, 6000.0f}}));
}

// 12 sections: mode 1 presents the even ones; mode 2 also the first four and the last four
// (i < 4 or i > 12 − 5), so 0–4, 6, 8–11.
TEST_F(SpanSegmentTest, SectionDivisionChoosesThePresentedSections)
{
    // The sections lie at 0, 500 and so on up to 5500 mm, but the division goes by index, not by
    // position.
    for (int i = 0; i < 12; ++i)
        span->InsertSection(500.0f * i, nullptr);
    auto* division = dynamic_cast<CKSnittDelKBRec*>(span->GetList(KsList::division)->GetRecord(0));
    ASSERT_NE(division, nullptr);
    struct Row {
        const char* name;
        int mode;
        std::vector<int> presented;
    } rows[] = {
        {"all", 0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"every other", 1, {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}},
        {"every other and four at each end", 2, {1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1}},
        {"unknown mode presents all", 7, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        division->SetFieldInt(row.mode, CKSnittDelKBRec::fieldMode);
        // The rows use the same sections, so each call must write the flag both ways; a section
        // left out by one mode has to come back in the next.
        division->ApplyDivision(span);
        std::vector<int> presented;
        for (int i = 0; i < 12; ++i)
            presented.push_back(span->GetSection(i)->GetFieldInt(CKsTverrElem::fieldFromDivision));
        EXPECT_EQ(presented, row.presented);
    }
    EXPECT_EQ(division->GetFieldStateMask(CKSnittDelKBRec::fieldMode), 0xFFFFu);
}

TEST_F(SpanSegmentTest, DivisionModeReachesTheSpansToTheRight)
{
    // SetUp has already made one span, so these two give three, and the edit on the middle one has
    // a neighbour on either side.
    CKsRecordList* spans = root->GetList(KsList::spans);
    spans->AddTail(nullptr);
    spans->AddTail(nullptr);
    auto divisionOf = [&](int i) {
        return dynamic_cast<CStavKsElem*>(spans->GetRecord(i))->GetList(KsList::division)->GetRecord(0);
    };
    divisionOf(1)->ChangeFieldInt(CKSnittDelKBRec::everyOther, viewEdit, nullptr, CKSnittDelKBRec::fieldMode);
    EXPECT_EQ(divisionOf(0)->GetFieldInt(CKSnittDelKBRec::fieldMode), 0) << "a span to the left keeps its own";
    EXPECT_EQ(divisionOf(2)->GetFieldInt(CKSnittDelKBRec::fieldMode), CKSnittDelKBRec::everyOther);
}

// The team's rule: an element copy of a run never reaches the model's bookkeeping.
TEST_F(SpanSegmentTest, ElementCopiesHaveOnePrismaticSegmentAndNeverTellTheRoot)
{
    // Making the fixture's own span may have told the root already, so both records are emptied
    // before the copy is made.
    root->spanChanges.clear();
    root->spanListChanges.clear();
    CKsRecordList* copies = root->GetList(KsList::elementCopies);
    auto* copy = dynamic_cast<CStavKsElem*>(CKsRecordList::GetAt(copies->AddTail(new CStavKsElem)));
    ASSERT_NE(copy, nullptr);
    CKsRecordList* copySegments = copy->GetList(KsList::segments);
    ASSERT_EQ(copySegments->GetCount(), 1);
    // A copy's segment is of the prismatic type with a single geometry, unlike the user's
    // segments, which may differ at their two ends.
    auto* segment = dynamic_cast<CStavAvsPrismKBRec*>(copySegments->GetRecord(0));
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->GetGeometryAt(0), geometryA);
    segment->SetGeometry(geometryB);
    EXPECT_EQ(segment->GetCachedType(), -1);
    // Removed before the checks, so that adding the copy, changing its geometry and taking it away
    // are all covered by the two empty lists.
    copies->RemoveAll();
    EXPECT_TRUE(root->spanChanges.empty());
    EXPECT_TRUE(root->spanListChanges.empty());
    // The one span is the user's from SetUp; the copy must not have ended up among the spans or
    // taken one with it.
    EXPECT_EQ(root->GetList(KsList::spans)->GetCount(), 1);
}
