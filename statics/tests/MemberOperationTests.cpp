#include "AppAdministrator.h"
#include "KnuteKsElem.h"
#include "KsModelIds.h"
#include "KsTverrElem.h"
#include "ModelFixture.h"
#include "ResultRecords.h"
#include "StatikkObject.h"
#include "StavAvsnittRec.h"
#include "StavKsElem.h"

#include <algorithm>
#include <vector>

namespace {

// Span-force record that logs what the summary hands it.
class CLoggingSpanForces : public CFeltKreftKsRec {
public:
    struct Call {
        CTKombSnittRec* record;
        int number, count;
        float position;
        int extremesIndex;
    };
    // A reset also empties the log, so calls holds only what came after the latest reset, while
    // resets keeps counting.
    bool ResetResult() override { ++resets, calls.clear(); return true; }
    bool AddSection(CTKombSnittRec* record, int number, int count, float position, int extremesIndex) override
    {
        calls.push_back({record, number, count, position, extremesIndex});
        return true;
    }
    int resets = 0;
    std::vector<Call> calls;
};

class CSpanForcesAdministrator : public CAppAdministrator {
public:
    // The summary finds its record in the member's own list, so the logging type has to be put
    // there through the administrator. Other lists get nullptr from it.
    CKsRecord* CreateListRecord(int listId, int, int) override
    {
        return listId == KsList::spanForces ? new CLoggingSpanForces : nullptr;
    }
};

// Its end points give √(6000² + 8000²) = 10000 mm, deliberately different from the 5000 mm between
// the nodes in LengthFromEndPoints, so the length shows which source was used.
class CFixedEndsStatics : public CStatikkStav {
public:
    bool GetStartCoordinates(int, float& x, float& y, float& z) override { x = 0, y = 0, z = 0; return true; }
    // 6-8-0 from the start: L = 10000 mm.
    bool GetEndCoordinates(int, float& x, float& y, float& z) override { x = 6000, y = 8000, z = 0; return true; }
    bool UpdateStiffness(CStavKsElem*, CKsStivhetRec* stiffness, int flag) override
    {
        seenStiffness = stiffness, seenFlag = flag;
        return true;
    }
    // The initial null and −1 differ from what the test expects, so a call that never arrives is
    // noticed.
    CKsStivhetRec* seenStiffness = nullptr;
    int seenFlag = -1;
};

class MemberOperationTest : public ModelTest {
protected:
    // A member of 6000 mm with sections every 300 mm.
    CStavKsElem* Member()
    {
        auto* member = Append<CStavKsElem>(KsList::spans);
        // The length must be set before Subdivide, which places the sections along it: 6000/300 =
        // 20 intervals, so 21 sections from 0 to 6000.
        member->SetFieldFloat(6000, CStavKsElem::fieldLength);
        member->Subdivide(0);
        return member;
    }
    static std::vector<float> Positions(CStavKsElem* member)
    {
        std::vector<float> out;
        // Read in list order and not sorted, so the comparison also checks that new sections were
        // put in the right place.
        CKsRecordList* sections = member->GetList(KsList::sections);
        for (int i = 0; i < sections->GetCount(); ++i)
            out.push_back(sections->GetRecord(i)->GetFieldFloat(CKsTverrElem::fieldPosition));
        return out;
    }
    static void ExpectPositions(const std::vector<float>& actual, const std::vector<float>& expected)
    {
        ASSERT_EQ(actual.size(), expected.size());
        // Positions are floats, which near 6000 are about 0.0005 apart, so 0.001 mm allows for
        // little more than rounding.
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], 1e-3) << "section " << i;  // mm
    }
};

// Sections every 300 mm, tolerance 300 / 7 = 42.9 mm; expected positions by hand from the
// bracketing rule (±0.3 mm around the load, a section within the tolerance moved).
TEST_F(MemberOperationTest, InsertSectionsAroundBracketsEachLoad)
{
    // Each row names the regular sections that disappear and the positions that come in. With a
    // load at 3280 the section at 3300 is 20 mm away, within 42.9, and moves to one side of the
    // load. At 5990 the end section is only 10 mm away but must stay, so both positions are new.
    // At 0.1 the lower one would be −0.2, outside the member, and is left out.
    struct Row {
        const char* name;
        std::vector<float> loads;
        std::vector<float> removed;
        std::vector<float> added;
    } rows[] = {
        {"on a section: it moves to 2999.7, one added at 3000.3", {3000}, {3000}, {2999.7f, 3000.3f}},
        {"a second load at the same x changes nothing", {3000, 3000}, {3000}, {2999.7f, 3000.3f}},
        {"previous within the tolerance moves", {3010}, {3000}, {3009.7f, 3010.3f}},
        {"midway between sections: two added", {3150}, {}, {3149.7f, 3150.3f}},
        {"next within the tolerance moves", {3280}, {3300}, {3279.7f, 3280.3f}},
        {"near the end: the end section stays", {5990}, {}, {5989.7f, 5990.3f}},
        {"near the start: the start section stays", {10}, {}, {9.7f, 10.3f}},
        {"at the start: nothing before the member", {0.1f}, {}, {0.4f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Inserting changes the sections, so each row needs a member of its own.
        CStavKsElem* member = Member();
        for (float x : row.loads)
            member->InsertSectionsAround(x, 300.0f / 7, nullptr);
        std::vector<float> expected;
        for (int i = 0; i <= 20; ++i)
            if (std::find(row.removed.begin(), row.removed.end(), 300.0f * i) == row.removed.end())
                expected.push_back(300.0f * i);
        expected.insert(expected.end(), row.added.begin(), row.added.end());
        std::sort(expected.begin(), expected.end());
        ExpectPositions(Positions(member), expected);
    }
}

TEST_F(MemberOperationTest, SubdivideBracketsTheLoadsOfEveryLoadCase)
{
    CTestLoadCase* g = AddLoadCase("G");
    CTestLoadCase* q = AddLoadCase("Q");
    // Only the second load case has a point load, so stopping after the first would leave the
    // regular 21 sections.
    q->pointLoads = {3010};
    CStavKsElem* member = Member();
    ASSERT_EQ(g->tolerances.size(), 1u);
    EXPECT_NEAR(g->tolerances[0], 300.0f / 7, 1e-4);  // step / 7, mm
    std::vector<float> positions = Positions(member);
    // The section at 3000 moves to 3009.7 and keeps index 10, while 3010.3 is new at index 11: 21
    // + 1 = 22.
    ASSERT_EQ(positions.size(), 22u);
    EXPECT_NEAR(positions[10], 3009.7f, 1e-3);
    EXPECT_NEAR(positions[11], 3010.3f, 1e-3);
}

TEST_F(MemberOperationTest, FindNearestSection)
{
    struct Row {
        const char* name;
        float x;
        float found;
    } rows[] = {
        {"closer to the previous", 140, 0},
        {"halfway: the one beyond", 150, 300},
        {"closer to the next", 160, 300},
        {"on a section", 3000, 3000},
        {"before the start", -50, 0},
        {"beyond the end: the last", 7000, 6000},
    };
    CStavKsElem* member = Member();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CKsTverrElem* section = member->FindNearestSection(row.x);
        ASSERT_TRUE(section);
        EXPECT_FLOAT_EQ(section->GetPosition(), row.found);
    }
    // A member that was never subdivided has no sections, the case where null must be expected.
    EXPECT_EQ(Append<CStavKsElem>(KsList::spans)->FindNearestSection(0), nullptr);
}

TEST_F(MemberOperationTest, SpanSummaryHandsOverEverySectionInOrder)
{
    // Must be set before Member() is called, as the span-force records made for that member come
    // from this administrator.
    root->makeAdministrator = [](int id) -> CAppAdministrator* {
        return id == KsList::spans ? new CSpanForcesAdministrator : nullptr;
    };
    AddLoadCase("G");
    CTestCombination* uls = AddCombination(0, "BRUDD");
    CTestCombination* off = AddCombination(-2, "IKKE");
    CStavKsElem* member = Member();
    CKsRecordList* spanForces = member->GetList(KsList::spanForces);
    // Two envelopes come first, then one record for each combination in the order added: uls at
    // position 2 and off at 3. An envelope is chosen by a null combination and its index, a
    // combination by its pointer and −1.
    ASSERT_EQ(spanForces->GetCount(), 4);

    struct Row {
        const char* name;
        CKsRecord* combination;
        int index;
        int listPosition;
        int handedOver;
    } rows[] = {
        {"combination", uls, -1, 2, 21},
        {"serviceability envelope", nullptr, 1, 1, 21},
        {"not calculated: reset only", off, -1, 3, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* record = dynamic_cast<CLoggingSpanForces*>(spanForces->GetRecord(row.listPosition));
        ASSERT_TRUE(record);
        EXPECT_TRUE(member->SummarizeSpanForces(row.combination, row.index));
        // Each row uses a different record, so exactly one reset is expected. The combination that
        // is not calculated is reset as well, which removes old results, but no sections follow.
        EXPECT_EQ(record->resets, 1);
        ASSERT_EQ(static_cast<int>(record->calls.size()), row.handedOver);
        for (int i = 0; i < row.handedOver; ++i) {
            const auto& call = record->calls[i];
            auto* section = dynamic_cast<CKsTverrElem*>(member->GetList(KsList::sections)->GetRecord(i));
            float position = 0;
            // The expected record is looked up from the section itself, which ties the order of
            // the calls to the order of the sections.
            EXPECT_EQ(call.record, section->FindSectionForces(row.combination, row.index, position));
            EXPECT_NE(call.record, nullptr);
            EXPECT_EQ(call.number, i);
            EXPECT_EQ(call.count, 21);
            EXPECT_FLOAT_EQ(call.position, 300.0f * i);
            EXPECT_EQ(call.extremesIndex, row.index);
        }
    }
}

TEST_F(MemberOperationTest, LengthFromEndPoints)
{
    auto* a = Append<CKnuteKsElem>(KsList::nodes);
    auto* b = Append<CKnuteKsElem>(KsList::nodes);
    // The nodes are 3000 apart in x and 4000 in z, so the length is 5000 mm. Leaving out either
    // direction would give another value.
    b->SetFieldFloat(3000, CKnuteKsElem::fieldX);
    b->SetFieldFloat(4000, CKnuteKsElem::fieldZ);
    struct Row {
        const char* name;
        CKsRecord* start;
        CKsRecord* end;
        bool withStatics;
        bool stored;
        float length;  // mm, hand: 3-4-5 and 6-8-10 triangles
    } rows[] = {
        {"end node missing", a, nullptr, false, false, 1234},
        {"same node: zero is not stored", a, a, false, false, 1234},
        {"from the nodes", a, b, false, true, 5000},
        {"from the statics object", a, b, true, true, 10000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* member = Append<CStavKsElem>(KsList::spans);
        // A recognisable old length: where nothing is stored, 1234 must still be there afterwards,
        // together with a false return.
        member->SetFieldFloat(1234, CStavKsElem::fieldLength);
        member->SetFieldRecord(row.start, CStavKsElem::fieldStartNode);
        member->SetFieldRecord(row.end, CStavKsElem::fieldEndNode);
        // Both nodes are set in this row as well, so the expected 10000 shows that the statics
        // object goes before the nodes.
        if (row.withStatics)
            member->GetList(KsList::statics)->AddTail(new CFixedEndsStatics);
        EXPECT_EQ(member->UpdateLengthFromEndPoints(0), row.stored);
        EXPECT_FLOAT_EQ(member->GetFieldFloat(CStavKsElem::fieldLength), row.length);
    }
}

TEST_F(MemberOperationTest, StiffnessAndForwardersNeedTheStaticsObject)
{
    AddLoadCase("G");
    auto* member = Append<CStavKsElem>(KsList::spans);
    // With an empty statics list the calls do not fail hard; they answer false or 0.
    EXPECT_FALSE(member->UpdateStiffness(1));
    EXPECT_FALSE(member->ComputeDisplacements(nullptr, true));
    EXPECT_EQ(member->ValidateMember(), 0);
    EXPECT_EQ(member->GetEndCount(), 0);

    auto* statics = new CFixedEndsStatics;
    member->GetList(KsList::statics)->AddTail(statics);
    EXPECT_TRUE(member->UpdateStiffness(3));
    EXPECT_EQ(statics->seenFlag, 3);
    // After the update there is exactly one stiffness record, and it is the very one handed to the
    // statics object, not a copy.
    ASSERT_EQ(member->GetList(KsList::stiffness)->GetCount(), 1);
    EXPECT_EQ(statics->seenStiffness, member->GetList(KsList::stiffness)->GetRecord(0));
}

TEST_F(MemberOperationTest, UniformGeometryLeavesOnePrismaticSegment)
{
    auto* geometry = Append<CKsRecord>(KsList::geometries);
    auto* member = Append<CStavKsElem>(KsList::spans);
    CKsRecordList* segments = member->GetList(KsList::segments);
    // Two segments, even empty ones, make the member non-prismatic. SetUniformGeometry must
    // therefore remove the surplus and not only fill in the geometry.
    segments->AddTail(nullptr);
    segments->AddTail(nullptr);
    EXPECT_FALSE(member->IsPrismatic());

    EXPECT_TRUE(member->SetUniformGeometry(geometry, 0));
    EXPECT_EQ(segments->GetCount(), 1);
    EXPECT_TRUE(member->IsPrismatic());
    EXPECT_EQ(member->GetGeometryAt(2500, true), geometry);
    // A new section takes it.
    member->SetFieldFloat(6000, CStavKsElem::fieldLength);
    // Subdividing comes after the geometry is set, because the sections take it when they are
    // made. Section 7, at 2100 mm, stands for an inner one.
    member->Subdivide(0);
    EXPECT_EQ(member->GetList(KsList::sections)->GetRecord(7)->GetFieldRecord(CKsTverrElem::fieldGeometry), geometry);
}

TEST_F(MemberOperationTest, EndForcesAreFoundByLoadCase)
{
    CTestLoadCase* g = AddLoadCase("G");
    CTestLoadCase* q = AddLoadCase("Q");
    CStavKsElem* member = Member();
    float length = 0;
    int nodeKey = -1;
    // End forces lie in load case order, so the second case q is found at index 1. Length and node
    // key are filled in along the way: the key goes from −1 to 0 for this member, which has no
    // nodes set.
    CKsEndKreftRec* found = member->FindEndForces(q, length, nodeKey);
    EXPECT_EQ(found, member->GetList(KsList::endForces)->GetRecord(1));
    EXPECT_FLOAT_EQ(length, 6000);
    EXPECT_EQ(nodeKey, 0);
    EXPECT_EQ(member->FindEndForces(nullptr, length, nodeKey), nullptr);
    EXPECT_EQ(member->GetSectionInfo(length, nodeKey), 21);

    float position = 0;
    // The index counts sections from the start, so 4 gives 4 · 300 = 1200 mm. The source check
    // makes sure the result belongs to g and not to q.
    CTLastSnittRec* section = member->GetSectionLoadCaseResult(g, 4, position);
    EXPECT_FLOAT_EQ(position, 1200);
    ASSERT_TRUE(section);
    EXPECT_EQ(section->GetSource(), g);
}

}
