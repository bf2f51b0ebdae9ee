// Documents of the beam program without axial force (module 22): their nodes have no freedom
// list, so the freedoms are made from the support type read, and their spans are read as one
// segment over the whole length.

#include "BeamFixture.h"
#include "KnuteOpplKBElem.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "StatBjelkKsRec.h"
#include "StavAvsVariabRec.h"
#include "StavKsElem.h"
#include "TGeomKsRec.h"
#include "YtreFriRec.h"

#include <gtest/gtest.h>

#include <string>

namespace {
constexpr int beamProgram = 22;
// The counterexample: a module id whose files keep their freedom lists and segments as stored.
constexpr int otherProgram = 23;

// Lets a test change the module id between rows while the same document, node and span stay in
// use.
class CModuleDocument : public CTovDocument {
public:
    void SetModuleId(int id) { m_nModuleId = id; }
};

struct Row {
    const char* name;
    int moduleId;
    int mode;
    bool converted;
};
// Conversion needs both the beam program's id and reading mode. The second and third rows each
// break one of these conditions.
const Row g_rows[] = {
    {"beam program, read", beamProgram, ksModeReading, true},
    {"other program, read", otherProgram, ksModeReading, false},
    {"beam program, undo", beamProgram, ksModeUndoing, false},
};

// The beam on a document whose module id the test sets.
class BeamProgramFileTest : public ::testing::Test, public BeamModel {
protected:
    void SetUp() override
    {
        root = StartBeamDocument(document);
        first = AddGeometry();
        second = AddGeometry();
        span = AppendSpan(6000.0f);  // mm
        // One span has a node at either end; index 1 is the one at its far end.
        node = Node(1);
        ASSERT_NE(node, nullptr);
    }
    void TearDown() override
    {
        g_DeletedRecords.DeleteAll();
        g_nOperationMode = ksModeNone;
    }
    // Segments 0 … 2000 of the first geometry and 2000 … 6000 of the second, hinged at its end.
    CStavAvsVariabList* TwoSegments()
    {
        // Expects the span to hold exactly one segment, adds the second, and then writes all five
        // fields of both. Values left by an earlier row are thus overwritten.
        auto* segments = dynamic_cast<CStavAvsVariabList*>(span->GetList(KsList::segments));
        segments->AddTail(nullptr);
        struct Values {
            CKsRecord* geometry;
            float x1, x2;
            int hinge;
        } values[] = {{first, 0.0f, 2000.0f, 0}, {second, 2000.0f, 6000.0f, 1}};
        for (int i = 0; i < 2; ++i) {
            CKsRecord* segment = segments->GetRecord(i);
            segment->SetFieldRecord(values[i].geometry, CStavAvsVariabRec::fieldGeometry);
            // The same geometry at start and end makes the segment prismatic.
            segment->SetFieldRecord(values[i].geometry, CStavAvsVariabRec::fieldEndGeometry);
            segment->SetFieldFloat(values[i].x1, CStavAvsVariabRec::fieldX1);
            segment->SetFieldFloat(values[i].x2, CStavAvsVariabRec::fieldX2);
            segment->SetFieldBool(values[i].hinge, CStavAvsVariabRec::fieldHinge);
        }
        return segments;
    }

    CModuleDocument document;
    CKsRecord* first = nullptr;
    CKsRecord* second = nullptr;
    CStavKsElem* span = nullptr;
    CKnuteOpplKBElem* node = nullptr;
};
}

TEST_F(BeamProgramFileTest, NodeOfTheBeamProgramReadsNoFreedomListAndTakesItsSupportType)
{
    CKsRecordList* freedoms = *node->GetListRef(KsList::list161);
    ASSERT_NE(freedoms, nullptr);
    for (const Row& row : g_rows) {
        SCOPED_TRACE(row.name);
        document.SetModuleId(row.moduleId);
        int loadFlags = 0;
        // The flag and the stored-child answer follow the module id alone. The undo row therefore
        // still reports a beam program file, though nothing is converted there.
        ASSERT_TRUE(node->CheckVersion(loadFlags));
        const bool beamFile = row.moduleId == beamProgram;
        EXPECT_EQ((loadFlags & CStatBjelkKsRec::loadBeamProgramFile) != 0, beamFile);
        EXPECT_EQ(node->IsChildStored(freedoms), !beamFile);
        EXPECT_TRUE(node->IsChildStored(node->GetList(KsList::nodeLoadCase)));

        // As read from the file: a roller support without its freedom record.
        freedoms->RemoveAll();
        node->SetFieldInt(CKnuteOpplKBElem::roller, CKnuteOpplKBElem::fieldSupportType);
        // The mode is set only around OnAttach and reset before the checks, so that they run
        // outside reading or undo.
        g_nOperationMode = row.mode;
        node->OnAttach(true);
        g_nOperationMode = ksModeNone;
        // The list was emptied above, so a count of 1 can only come from a record made during
        // OnAttach; without conversion it stays empty.
        ASSERT_EQ(freedoms->GetCount(), row.converted ? 1 : 0);
        if (!row.converted)
            continue;
        // Roller: Fx free, Fz Fy Rx locked, Rz Ry free.
        const int expected[] = {0, 1, 1, 1, 0, 0};
        // Relies on the six freedom fields being numbered consecutively from fieldFx, in the order
        // Fx, Fz, Fy, Rx, Rz, Ry.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(node->GetFreedom(CYtreFriRec::fieldFx + i), expected[i]) << "freedom " << i + 1;
        // The display text follows the same order with X for locked and _ for free, so 0 1 1 1 0 0
        // reads as _ X X X _ _.
        EXPECT_EQ(node->GetFreedomRecord()->GetFieldString(CKBYtreFriRec::fieldDisplay), "_  X  X  X  _  _");
    }
    document.SetModuleId(beamProgram);
    // One above the running version is enough for a refusal, even with the beam program's module
    // id.
    document.SetFileVersion(KsProgramInfo::Running().version + 1);
    int loadFlags = 0;
    EXPECT_FALSE(node->CheckVersion(loadFlags)) << "a newer program's file is refused";
}

TEST_F(BeamProgramFileTest, SpanOfTheBeamProgramIsReadAsOneSegmentOverItsLength)
{
    for (const Row& row : g_rows) {
        SCOPED_TRACE(row.name);
        // Each row needs a fresh pair of segments, which is why the end of the loop brings the
        // list back to one.
        CStavAvsVariabList* segments = TwoSegments();
        ASSERT_EQ(segments->GetCount(), 2);
        document.SetModuleId(row.moduleId);
        g_nOperationMode = row.mode;
        segments->OnAttach(true);
        g_nOperationMode = ksModeNone;
        ASSERT_EQ(segments->GetCount(), row.converted ? 1 : 2);
        CStavAvsVariabRec* segment = segments->GetSegment(0);
        // The first segment is the one that stays, converted or not, with its geometry and its
        // start at 0.
        EXPECT_EQ(segment->GetFieldRecord(CStavAvsVariabRec::fieldGeometry), first);
        EXPECT_EQ(segment->GetX1(), 0.0f);
        if (row.converted) {
            EXPECT_EQ(segment->GetFieldRecord(CStavAvsVariabRec::fieldEndGeometry), first) << "prismatic";
            // The surviving segment is stretched from 2000 to 6000, the full span length, and
            // takes over the hinge of the removed second segment.
            EXPECT_EQ(segment->GetX2(), 6000.0f);
            EXPECT_TRUE(segment->HasHinge(2)) << "the hinge that stood at the span's end stays there";
        } else {
            // Without conversion the first segment still ends at 2000 and has no hinge, since the
            // hinge belongs to the second.
            EXPECT_EQ(segment->GetX2(), 2000.0f);
            EXPECT_FALSE(segment->HasHinge(2));
        }
        // Back to one segment for the next row.
        while (segments->GetCount() > 1)
            segments->RemoveAtIndex(segments->GetCount() - 1);
        segment->SetFieldBool(0, CStavAvsVariabRec::fieldHinge);
    }
}
