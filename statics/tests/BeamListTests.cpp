// The continuous beam's span, node, geometry and column-geometry lists: finding spans by
// position, giving a span a geometry, and what happens to the users of a removed geometry.

#include "BeamFixture.h"
#include "KnuteOpplKBElem.h"
#include "KnuteOpplKBList.h"
#include "KsModelIds.h"
#include "KsUserInterface.h"
#include "SoylOpplKsElem.h"
#include "SoyleGeomKBList.h"
#include "StatBjelkKsRec.h"
#include "StavAvsVariabRec.h"
#include "StavKBList.h"
#include "StavKsElem.h"
#include "TverrGeomKBList.h"

#include <cmath>

namespace {
// Gives a fixed answer in place of the user: when accept is false, type is left untouched and
// false comes back. Callers must therefore go by the return value.
class CFixedChooser : public KsGeometryTypeChooser {
public:
    CFixedChooser(bool accept, int type) : m_accept(accept), m_type(type) {}
    bool ChooseGeometryType(int& type) override
    {
        // Counted before the answer is chosen, so a cancelled question counts as asked too.
        ++asked;
        if (m_accept)
            type = m_type;
        return m_accept;
    }
    int asked = 0;

private:
    bool m_accept;
    int m_type;
};

// Notes the type asked of the geometry factory: the class, and so the type, is the program's.
class CTypeRecordingRoot : public CStatBjelkKsRec {
public:
    // Records only requests made for the geometry list, so records created for spans or segments
    // leave requestedTypes.back() alone. Creation itself goes on to the base class unchanged.
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override
    {
        if (GetListId(list) == KsList::geometries)
            requestedTypes.push_back(typeValue);
        return CStatBjelkKsRec::CreateListRecord(list, typeValue, fieldId);
    }
    std::vector<int> requestedTypes;
};

class BeamListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = new CTypeRecordingRoot;
        StartBeamDocument(document, root);
        geometries = dynamic_cast<CTverrGeomKBList*>(root->GetList(KsList::geometries));
        spans = dynamic_cast<CStavKBList*>(root->GetList(KsList::spans));
        nodes = dynamic_cast<CKnuteOpplKBList*>(root->GetList(KsList::nodes));
        geometry = CKsRecordList::GetAt(geometries->AddTail(nullptr));
        // The sink is a member of the fixture, so TearDown has to unregister it before the fixture
        // is destroyed.
        KsSetMessageSink(&sink);
    }
    void TearDown() override
    {
        KsSetMessageSink(nullptr);
        g_DeletedRecords.DeleteAll();
        g_nOperationMode = ksModeNone;
    }
    // AddTail returns a list position, which GetAt turns into the record. The length is then
    // entered as a view edit, once the span is already in the list.
    CStavKsElem* AppendSpan(float length)
    {
        auto* span = dynamic_cast<CStavKsElem*>(CKsRecordList::GetAt(spans->AddTail(nullptr)));
        span->ChangeFieldFloat(length, viewEdit, nullptr, CStavKsElem::fieldLength);
        return span;
    }
    CKsRecordList* SegmentsOf(CStavKsElem* span) { return span->GetList(KsList::segments); }

    CTovDocument document;
    CTypeRecordingRoot* root = nullptr;
    CTverrGeomKBList* geometries = nullptr;
    CStavKBList* spans = nullptr;
    CKnuteOpplKBList* nodes = nullptr;
    CKsRecord* geometry = nullptr;
    KsRecordingMessageSink sink;
};
}

TEST_F(BeamListTest, RootMakesTheBeamsListClasses)
{
    EXPECT_NE(spans, nullptr);
    EXPECT_NE(nodes, nullptr);
    EXPECT_NE(geometries, nullptr);
    EXPECT_NE(dynamic_cast<CSoyleGeomKBList*>(root->GetList(KsList::columnGeometries)), nullptr);
    EXPECT_NE(dynamic_cast<CStavKBList*>(root->GetList(KsList::elementCopies)), nullptr);
}

// Spans of 5000 and 3000 mm: nodes at 0, 5000 and 8000 mm (running sums).
TEST_F(BeamListTest, SpanAtAPosition)
{
    AppendSpan(5000.0f);
    AppendSpan(3000.0f);
    struct Row {
        const char* name;
        // The preference matters only at a shared end. At x = 5000 a preference of 100 gives span
        // 0 with local x 5000, while 0 gives span 1 with local x 0.
        float x, preference;
        int span;
        float xLocal;
    } rows[] = {
        {"start of the beam", 0.0f, 0.0f, 0, 0.0f},
        {"inside the first span", 2500.0f, 100.0f, 0, 2500.0f},
        {"shared end, asked from inside the left span", 5000.0f, 100.0f, 0, 5000.0f},
        {"shared end, asked from the start of a span", 5000.0f, 0.0f, 1, 0.0f},
        {"inside the second span", 6000.0f, 0.0f, 1, 1000.0f},
        {"end of the beam", 8000.0f, 0.0f, 1, 3000.0f},
        {"beyond the beam", 8001.0f, 0.0f, -1, 0.0f},
        {"before the beam", -1.0f, 0.0f, -1, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // No row expects -99, so a local x left unwritten would show. The rows outside the beam
        // expect 0, which means the search must write it even when it finds no span.
        float xLocal = -99;
        CStavKsElem* found = spans->FindSpanByPosition(row.x, row.preference, xLocal);
        EXPECT_EQ(found, row.span < 0 ? nullptr : spans->GetSpan(row.span));
        EXPECT_EQ(xLocal, row.xLocal);
    }
    // The way back from local to global: span 1 starts at 5000, so local 1000 is 5000 + 1000 =
    // 6000.
    EXPECT_EQ(spans->ToGlobalX(spans->GetSpan(1), 1000.0f), 6000.0f);
}

// This search takes no preference, and a shared end goes to the left span. Outside the beam it
// returns -1 but still leaves a remainder in the local x: 8000.5 - 8000 = 0.5 beyond the end, and
// -10 - 8000 = -8010 before the start.
TEST_F(BeamListTest, SpanIndexByAccumulatedLengths)
{
    AppendSpan(5000.0f);
    AppendSpan(3000.0f);
    struct Row {
        const char* name;
        float x;
        int index;
        float xLocal;
    } rows[] = {
        {"start", 0.0f, 0, 0.0f},
        {"shared end is the left span's", 5000.0f, 0, 5000.0f},
        {"second span", 6000.0f, 1, 1000.0f},
        {"total length", 8000.0f, 1, 3000.0f},
        {"beyond: past the total", 8000.5f, -1, 0.5f},
        {"negative: less the total", -10.0f, -1, -8010.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        float xLocal = -99;
        EXPECT_EQ(spans->FindSpanAt(row.x, xLocal), row.index);
        EXPECT_EQ(xLocal, row.xLocal);
    }
}

TEST_F(BeamListTest, AssignedGeometryIsTheSpansOnlySegment)
{
    CStavKsElem* span = AppendSpan(6000.0f);
    // Gives the span a second segment, so that the assignment below has something to collapse.
    SegmentsOf(span)->AddTail(nullptr, KsChange::fromView | KsBeamChange::fromTable);
    ASSERT_EQ(SegmentsOf(span)->GetCount(), 2);
    CKsRecord* other = CKsRecordList::GetAt(geometries->AddTail(nullptr));

    EXPECT_EQ(spans->AssignGeometryAt(0, other), span) << "same type: the same span";
    EXPECT_EQ(SegmentsOf(span)->GetCount(), 1);
    EXPECT_TRUE(span->IsPrismatic());
    // Asked 1 mm before the end of the 6000 mm span, to show that the new geometry reaches over
    // the part the second segment could have held.
    EXPECT_EQ(span->GetGeometryAt(5999.0f, false), other);
    // Index 5 is past the only span, and the answer is null.
    EXPECT_EQ(spans->AssignGeometryAt(5, other), nullptr);

    // With this field changed, the same geometry calls for a span of kind 3. The checks below go
    // through the returned pointer, since the assignment may put another record in the old span's
    // place.
    other->SetFieldInt(3, 1);
    CStavKsElem* replaced = spans->AssignGeometry(span, other);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(spans->IndexOf(replaced), 0);
    EXPECT_EQ(replaced->GetFieldInt(CStavKsElem::fieldKind), 3);
    EXPECT_EQ(replaced->GetGeometryAt(3000.0f, false), other);
    // Replacing a span must not leave the root marked as busy.
    EXPECT_FALSE(root->IsBusy());
}

TEST_F(BeamListTest, RemovingAGeometryInUseAsksOnce)
{
    struct Row {
        const char* name;
        int answer;
        bool released;
        int spans, segmentsOfSecond;
    } rows[] = {
        {"yes: a one-segment span goes, a two-segment span loses the segment", KsMb::idYes, true, 1, 1},
        {"no: everything stays", KsMb::idNo, true, 2, 2},
        {"cancel: the geometry stays", KsMb::idCancel, false, 2, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows leave different numbers of spans behind, so each starts from an empty span list
        // and a geometry of its own.
        spans->RemoveAll();
        CKsRecord* used = CKsRecordList::GetAt(geometries->AddTail(nullptr));
        CStavKsElem* single = AppendSpan(5000.0f);
        CStavKsElem* split = AppendSpan(3000.0f);
        spans->AssignGeometry(single, used);
        SegmentsOf(split)->AddTail(nullptr, KsChange::fromView | KsBeamChange::fromTable);
        // Only the second segment of this span uses the geometry; its first segment must survive a
        // yes.
        SegmentsOf(split)->GetRecord(1)->ChangeFieldRecord(used, viewEdit, nullptr, CStavAvsVariabRec::fieldGeometry);
        sink.messages.clear();
        sink.answers = {row.answer};

        // The call does more than answer: on yes it removes the users of the geometry. On no it
        // still returns true, so the geometry may go while spans and segments stay; only cancel
        // holds it back.
        EXPECT_EQ(geometries->CanRemoveRecord(used), row.released);
        // Two spans use the geometry, yet there is one question for both.
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text, "Dette tverrsnitt er i bruk. Skal disse feltene slettes?");
        EXPECT_EQ(spans->GetCount(), row.spans);
        // The last span is the two-segment one in every row: index 0 once the other span is gone,
        // index 1 when both stay.
        EXPECT_EQ(SegmentsOf(spans->GetSpan(row.spans - 1))->GetCount(), row.segmentsOfSecond);
        g_DeletedRecords.DeleteAll();
    }
    sink.messages.clear();
    EXPECT_TRUE(geometries->CanRemoveRecord(CKsRecordList::GetAt(geometries->AddTail(nullptr))));
    EXPECT_TRUE(sink.messages.empty()) << "an unused geometry goes unasked";
}

TEST_F(BeamListTest, RemovingAColumnInUseFreesItsSupportsAfterOneQuestion)
{
    using Node = CKnuteOpplKBElem;
    AppendSpan(5000.0f);
    AppendSpan(3000.0f);
    CKsRecordList* columns = root->GetList(KsList::columnGeometries);
    CKsRecord* column = CKsRecordList::GetAt(columns->AddTail(nullptr));
    auto* below = dynamic_cast<Node*>(nodes->GetRecord(0));
    auto* above = dynamic_cast<Node*>(nodes->GetRecord(1));
    // One node has the column below and the next has the same column above, so both reference
    // fields must be searched for users.
    below->ChangeFieldInt(Node::columnBelow, KsChange::checkAfter, nullptr, Node::fieldSupportType);
    below->SetFieldRecord(column, Node::fieldColumnBelow);
    above->ChangeFieldInt(Node::columnAbove, KsChange::checkAfter, nullptr, Node::fieldSupportType);
    above->SetFieldRecord(column, Node::fieldColumnAbove);

    // A cancel must refuse the removal and leave the support as it was, which also keeps the
    // column in use for the second question.
    sink.answers = {KsMb::idCancel};
    EXPECT_FALSE(columns->CanRemoveRecord(column));
    EXPECT_EQ(below->GetSupportType(), Node::columnBelow);

    // Cleared so that the count below covers the second question alone.
    sink.messages.clear();
    sink.answers = {KsMb::idYes};
    EXPECT_TRUE(columns->CanRemoveRecord(column));
    EXPECT_EQ(sink.messages.size(), 1u);
    // Freeing a support means two things: its type falls back to pinned, and its reference to the
    // column becomes null.
    EXPECT_EQ(below->GetSupportType(), Node::pinned);
    EXPECT_EQ(above->GetSupportType(), Node::pinned);
    EXPECT_EQ(below->GetFieldRecord(Node::fieldColumnBelow), nullptr);
    EXPECT_EQ(above->GetFieldRecord(Node::fieldColumnAbove), nullptr);
}

TEST_F(BeamListTest, NewGeometryTypeFollowsTheModel)
{
    struct Row {
        const char* name;
        int model;
        bool chooserAccepts;
        int expectedType;  // -1: nothing added
        int chooserAsked;
    } rows[] = {
        {"model 0: type 0 unasked", 0, false, 0, 0},
        {"model 2: type 3 unasked", 2, false, 3, 0},
        {"model 1: the chosen type", 1, true, 5, 1},
        {"model 1, cancelled: nothing", 1, false, -1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        root->SetFieldInt(row.model, CStatBjelkKsRec::fieldModelId);
        // The chooser offers type 5 in every row, but only model 1 asks it. The other models must
        // arrive at their type with asked still 0.
        CFixedChooser chooser(row.chooserAccepts, 5);
        const int before = geometries->GetCount();
        CKsRecord* made = geometries->AddNewGeometry(&chooser);
        EXPECT_EQ(chooser.asked, row.chooserAsked);
        // The pending type lasts only for the one call and is back at -1 afterwards, also when the
        // user cancels.
        EXPECT_EQ(geometries->GetNewGeometryType(), -1);
        if (row.expectedType < 0) {
            EXPECT_EQ(made, nullptr);
            EXPECT_EQ(geometries->GetCount(), before);
            continue;
        }
        ASSERT_NE(made, nullptr);
        // The last entry is the request made by this row, since the list grows through the whole
        // test.
        EXPECT_EQ(root->requestedTypes.back(), row.expectedType);
        EXPECT_EQ(geometries->GetCount(), before + 1);
    }
    geometries->AddTail(nullptr);
    EXPECT_EQ(root->requestedTypes.back(), -1) << "a plain request after it names no type again";
    // The first row asked for another geometry of type 0, but the one from SetUp stands earlier in
    // the list and is the one found.
    EXPECT_EQ(geometries->FindByType(0), geometry);
    EXPECT_EQ(geometries->FindByType(42), nullptr);
}
