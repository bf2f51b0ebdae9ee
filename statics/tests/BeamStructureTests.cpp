// Spans and nodes of the continuous beam kept in step, supports with their freedoms, springs and
// columns.

#include "BeamFixture.h"
#include "KnuteOpplKBElem.h"
#include "KsModelIds.h"
#include "KsUserInterface.h"
#include "SoylOpplKsElem.h"
#include "StatBjelkKsRec.h"
#include "StavKsElem.h"
#include "YtreFriRec.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {
class BeamStructureTest : public BeamTest {
protected:
    // The tests name the support class Node; the fixture's Node(j) is reached as NodeAt(j).
    using Node = CKnuteOpplKBElem;

    void SetUp() override
    {
        BeamTest::SetUp();
        spans = root->GetList(KsList::spans);
        nodes = root->GetList(KsList::nodes);
    }
    void TearDown() override
    {
        KsSetMessageSink(nullptr);
        BeamTest::TearDown();
    }

    Node* NodeAt(int i) { return BeamModel::Node(i); }
    std::vector<float> Abscissae()
    {
        std::vector<float> xs;
        for (int i = 0; i < nodes->GetCount(); ++i)
            xs.push_back(nodes->GetRecord(i)->GetFieldFloat(CKnuteKsElem::fieldX));
        return xs;
    }
    // Span i runs from node i to node i + 1, node i has span i on its right, the last none.
    void ExpectLinked()
    {
        ASSERT_EQ(nodes->GetCount(), spans->GetCount() + 1);
        for (int i = 0; i < spans->GetCount(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Span(i)->GetFieldRecord(CStavKsElem::fieldStartNode), NodeAt(i));
            EXPECT_EQ(Span(i)->GetFieldRecord(CStavKsElem::fieldEndNode), NodeAt(i + 1));
            EXPECT_EQ(NodeAt(i)->GetRightSpan(), Span(i));
        }
        EXPECT_EQ(NodeAt(nodes->GetCount() - 1)->GetRightSpan(), nullptr);
    }

    CKsRecordList* spans = nullptr;
    CKsRecordList* nodes = nullptr;
};
}

// Hand-checked geometry: spans of 5000 and 3000 mm put the nodes at 0, 5000 and 8000 mm.
TEST_F(BeamStructureTest, AppendedSpansBringTheirNodesAtTheRunningSumOfTheLengths)
{
    AppendSpan(5000.0f);
    AppendSpan(3000.0f);
    ExpectLinked();
    EXPECT_EQ(Abscissae(), (std::vector<float>{0.0f, 5000.0f, 8000.0f}));
}

TEST_F(BeamStructureTest, SpanInsertedBetweenTwoGetsANewNodeAndMovesTheFollowingOnes)
{
    AppendSpan(5000.0f);
    AppendSpan(3000.0f);
    auto* inserted = dynamic_cast<CStavKsElem*>(CKsRecordList::GetAt(spans->InsertAtIndex(1, nullptr)));
    ASSERT_EQ(inserted, Span(1));
    ExpectLinked();
    EXPECT_EQ(Abscissae(), (std::vector<float>{0.0f, 5000.0f, 5000.0f, 8000.0f})) << "a new span is 0 mm long";
    inserted->ChangeFieldFloat(2000.0f, viewEdit, nullptr, CStavKsElem::fieldLength);
    EXPECT_EQ(Abscissae(), (std::vector<float>{0.0f, 5000.0f, 7000.0f, 10000.0f}));
}

TEST_F(BeamStructureTest, RemovingASpanJoinsItsNodes)
{
    struct Row {
        const char* name;
        int removed;
        std::vector<float> xs;
    } rows[] = {
        {"first span: its end node goes, the rest moves left", 0, {0.0f, 3000.0f, 4000.0f}},
        {"middle span", 1, {0.0f, 5000.0f, 6000.0f}},
        {"last span: the beam ends at the former inner node", 2, {0.0f, 5000.0f, 8000.0f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        spans->RemoveAll();
        nodes->RemoveAll();
        AppendSpan(5000.0f);
        AppendSpan(3000.0f);
        AppendSpan(1000.0f);
        spans->RemoveAtIndex(row.removed);
        ExpectLinked();
        EXPECT_EQ(Abscissae(), row.xs);
        g_DeletedRecords.DeleteAll();
    }
}

TEST_F(BeamStructureTest, NodesInsertedOrRemovedKeepOneSpanPerPairOfNodes)
{
    struct Row {
        const char* name;
        bool insert;
        int index;
        int spans;
    } rows[] = {
        {"node appended: a new last span", true, 3, 4},
        {"node inserted in the middle: its span splits", true, 2, 4},
        {"node inserted at the head: a new first span", true, 0, 4},
        {"last node removed", false, 3, 2},
        {"inner node removed", false, 1, 2},
        {"first node removed takes its right span", false, 0, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        spans->RemoveAll();
        nodes->RemoveAll();
        AppendSpan(5000.0f);
        AppendSpan(3000.0f);
        AppendSpan(1000.0f);
        if (row.insert)
            nodes->InsertAtIndex(row.index, nullptr);
        else
            nodes->RemoveAtIndex(row.index);
        EXPECT_EQ(spans->GetCount(), row.spans);
        ExpectLinked();
        g_DeletedRecords.DeleteAll();
    }
}

// The first node inserted or removed: the abscissae stay the running sum of the span lengths from
// 0, and the beam's start support stays at the start, as appending moves the end support to the
// new end; a removed first node takes its support with it. The cantilever end on the right stays.
TEST_F(BeamStructureTest, FirstNodeInsertedOrRemovedKeepsPositionsFromZeroAndTheEndsTheirTypes)
{
    struct Row {
        const char* name;
        bool insert;
        int startType;
        float startOffset;  // mm
        std::vector<float> xs;
        int newStartType;
        float newStartOffset, newStartWidth;  // mm
        int formerStartType;                  // the former first node's type after an insertion
    } rows[] = {
        {"inserted before a fixed start", true, Node::fixed, 40.0f, {0, 0, 5000, 8000, 9000}, Node::fixed, 40.0f,
         Node::defaultWidth, Node::pinned},
        {"inserted before a cantilever start", true, Node::cantilever, 0.0f, {0, 0, 5000, 8000, 9000},
         Node::cantilever, 0.0f, 0.0f, Node::pinned},
        {"inserted before a pinned start", true, Node::pinned, 0.0f, {0, 0, 5000, 8000, 9000}, Node::pinned, 0.0f,
         Node::defaultWidth, Node::pinned},
        {"fixed start removed", false, Node::fixed, 40.0f, {0, 3000, 4000}, Node::pinned, 0.0f, Node::defaultWidth,
         -1},
        {"pinned start removed", false, Node::pinned, 0.0f, {0, 3000, 4000}, Node::pinned, 0.0f,
         Node::defaultWidth, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        spans->RemoveAll();
        nodes->RemoveAll();
        AddSpans({5000.0f, 3000.0f, 1000.0f});
        NodeAt(0)->ChangeFieldInt(row.startType, viewEdit, nullptr, Node::fieldSupportType);
        if (row.startOffset != 0.0f)
            NodeAt(0)->ChangeFieldFloat(row.startOffset, viewEdit, nullptr, Node::fieldOffset);
        NodeAt(3)->ChangeFieldInt(Node::cantilever, viewEdit, nullptr, Node::fieldSupportType);
        ASSERT_EQ(NodeAt(0)->GetSupportType(), row.startType);
        Node* former = NodeAt(0);
        if (row.insert)
            nodes->InsertAtIndex(0, nullptr);
        else
            nodes->RemoveAtIndex(0);
        ExpectLinked();
        EXPECT_EQ(Abscissae(), row.xs);
        EXPECT_EQ(NodeAt(0)->GetSupportType(), row.newStartType);
        EXPECT_EQ(NodeAt(0)->GetFieldFloat(Node::fieldOffset), row.newStartOffset);
        EXPECT_EQ(NodeAt(0)->GetFieldFloat(Node::fieldWidth), row.newStartWidth);
        if (row.insert) {
            EXPECT_EQ(former->GetSupportType(), row.formerStartType);
            EXPECT_EQ(former->GetFieldFloat(Node::fieldOffset), 0.0f);
            EXPECT_EQ(former->GetFieldFloat(Node::fieldWidth), Node::defaultWidth);
        }
        const int last = nodes->GetCount() - 1;
        EXPECT_EQ(NodeAt(last)->GetSupportType(), Node::cantilever);
        for (int j = 1; j < last; ++j)
            EXPECT_EQ(NodeAt(j)->CheckInnerCantileverOrFixed(false), 0) << "inner node " << j;
        // The freedoms follow every type.
        for (int j = 0; j <= last; ++j) {
            CKBYtreFriRec* freedoms = NodeAt(j)->GetFreedomRecord();
            ASSERT_NE(freedoms, nullptr);
            EXPECT_EQ(freedoms->GetFieldInt(CYtreFriRec::fieldRy), NodeAt(j)->GetSupportType() == Node::fixed ? 1 : 0)
                << "node " << j;
        }
        g_DeletedRecords.DeleteAll();
    }
}

TEST_F(BeamStructureTest, AppendingAfterACantileverEndMakesTheOldEndPinnedAndMovesTheCantilever)
{
    AppendSpan(5000.0f);
    NodeAt(1)->ChangeFieldInt(Node::cantilever, viewEdit, nullptr, Node::fieldSupportType);
    ASSERT_EQ(NodeAt(1)->GetSupportType(), Node::cantilever);
    AppendSpan(2000.0f);
    EXPECT_EQ(NodeAt(1)->GetSupportType(), Node::pinned);
    EXPECT_EQ(NodeAt(1)->GetFieldFloat(Node::fieldWidth), Node::defaultWidth);
    EXPECT_EQ(NodeAt(2)->GetSupportType(), Node::cantilever);
    EXPECT_EQ(NodeAt(2)->GetFieldFloat(Node::fieldWidth), 0.0f);
}

// The team's rule: a run's element and node copies never add or delete the user's spans and nodes.
TEST_F(BeamStructureTest, AnalysisCopiesNeverChangeTheUsersSpansOrNodes)
{
    AppendSpan(5000.0f);
    AppendSpan(3000.0f);
    const std::vector<float> before = Abscissae();
    CKsRecordList* elementCopies = root->GetList(KsList::elementCopies);
    CKsRecordList* nodeCopies = root->GetList(KsList::nodeCopies);
    for (int i = 0; i < 3; ++i) {
        nodeCopies->AddTail(new Node);
        elementCopies->AddTail(new CStavKsElem);
    }
    EXPECT_EQ(spans->GetCount(), 2);
    EXPECT_EQ(nodes->GetCount(), 3);
    EXPECT_EQ(nodeCopies->GetCount(), 3) << "a node copy brings no element copy either";
    EXPECT_EQ(elementCopies->GetCount(), 3);
    elementCopies->RemoveAtIndex(0);
    nodeCopies->RemoveAll();
    elementCopies->RemoveAll();
    EXPECT_EQ(spans->GetCount(), 2);
    EXPECT_EQ(Abscissae(), before);
    ExpectLinked();
}

// Support-type table of the beam's nodes: locked (1) or free (0) in the order Fx Fz Fy Rx Rz Ry.
// Only "Innspent" holds the rotation in the horizontal plane (Rz): a spring acts in the vertical
// plane, and a column holds the beam's turn about the vertical axis only by its own torsion.
TEST_F(BeamStructureTest, SupportTypesLockTheirFreedoms)
{
    struct Row {
        const char* name;
        int type;
        int locked[6];
        const char* display;
    } rows[] = {
        {"Utkrager", 0, {0, 0, 0, 0, 0, 0}, "_  _  _  _  _  _"},
        {"Fri", 1, {1, 1, 1, 1, 0, 0}, "X  X  X  X  _  _"},
        {"Fjær", 2, {1, 1, 1, 1, 0, 0}, "X  X  X  X  _  _"},
        {"Søyle under", 3, {1, 1, 1, 1, 0, 0}, "X  X  X  X  _  _"},
        {"Søyle over", 4, {1, 1, 1, 1, 0, 0}, "X  X  X  X  _  _"},
        {"Søyle under/over", 5, {1, 1, 1, 1, 0, 0}, "X  X  X  X  _  _"},
        {"Innspent", 6, {1, 1, 1, 1, 1, 1}, "X  X  X  X  X  X"},
        {"Rullelager", 7, {0, 1, 1, 1, 0, 0}, "_  X  X  X  _  _"},
        {"Sidestøtte", 8, {0, 0, 1, 1, 0, 0}, "_  _  X  X  _  _"},
    };
    AppendSpan(5000.0f);
    Node* end = NodeAt(1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from a type whose freedoms differ, so that every row has to switch.
        end->ChangeFieldInt(row.type == Node::fixed ? Node::cantilever : Node::fixed, viewEdit, nullptr,
                            Node::fieldSupportType);
        end->ChangeFieldInt(row.type, viewEdit, nullptr, Node::fieldSupportType);
        ASSERT_EQ(end->GetSupportType(), row.type);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(end->GetFreedom(i + 1), row.locked[i]) << "freedom " << i + 1;
        EXPECT_EQ(end->GetFreedomRecord()->GetFieldString(CKBYtreFriRec::fieldDisplay), row.display);
    }
    // Changing back from "Utkrager" restores the width (300 mm) that the cantilever set to 0.
    end->ChangeFieldInt(Node::cantilever, viewEdit, nullptr, Node::fieldSupportType);
    EXPECT_EQ(end->GetFieldFloat(Node::fieldWidth), 0.0f);
    end->ChangeFieldInt(Node::pinned, viewEdit, nullptr, Node::fieldSupportType);
    EXPECT_EQ(end->GetFieldFloat(Node::fieldWidth), Node::defaultWidth);
}

TEST_F(BeamStructureTest, InnerNodeRefusesCantileverAndFixedAndValidates)
{
    AppendSpan(5000.0f);
    AppendSpan(3000.0f);
    KsRecordingMessageSink messages;
    KsSetMessageSink(&messages);
    for (int type : {Node::cantilever, Node::fixed}) {
        SCOPED_TRACE(type);
        NodeAt(1)->ChangeFieldInt(type, viewEdit, nullptr, Node::fieldSupportType);
        EXPECT_EQ(NodeAt(1)->GetSupportType(), Node::pinned);
    }
    EXPECT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(NodeAt(1)->Validate(), 0);
    NodeAt(1)->ChangeFieldInt(Node::columnsBoth, viewEdit, nullptr, Node::fieldSupportType);
    EXPECT_EQ(NodeAt(1)->Validate(), Node::msgMissingColumn);
    NodeAt(1)->SetFieldRecord(nullptr, Node::fieldRightSpan);
    EXPECT_EQ(NodeAt(1)->Validate(), Node::msgMissingRightSpan);
}

// Column second moments and stiffness against closed forms: I = π·d⁴/64 (solid circle),
// h³·b/12 (rectangle), h³·1000/12 (wall per metre); k = 3EI/L with a pinned far end (ks = 0),
// 4EI/L with a fixed far end (ks = 1). Single precision: relative tolerance 1e-6.
TEST_F(BeamStructureTest, ColumnStiffnessIsThreeOrFourEIOverL)
{
    struct Row {
        const char* name;
        int model;  // the model decides which kinds exist
        int kind;
        float b, h, dy;
        float ks;
        double expectedI;
        double factor;  // k = factor·E·I/L
    } rows[] = {
        {"circular d = 300, pinned far end", 1, CSoylOpplKsElem::circular, 300, 300, 300, 0.0f,
         std::numbers::pi * std::pow(300.0, 4) / 64, 3.0},
        {"circular d = 300, fixed far end", 1, CSoylOpplKsElem::circular, 300, 300, 300, 1.0f,
         std::numbers::pi * std::pow(300.0, 4) / 64, 4.0},
        {"rectangle 300 × 400, pinned", 1, CSoylOpplKsElem::rectangular, 300, 400, 300, 0.0f, 400.0 * 400 * 400 * 300 / 12,
         3.0},
        {"wall 200 mm, fixed", 2, CSoylOpplKsElem::wall, 300, 200, 300, 1.0f, 200.0 * 200 * 200 * 1000 / 12, 4.0},
    };
    AppendSpan(5000.0f);
    AppendSpan(3000.0f);
    CKsRecordList* columns = root->GetList(KsList::columnGeometries);
    const double length = 3000, modulus = 210000, spring = 1e9;  // mm, MPa, N·mm/rad
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        root->SetFieldInt(row.model, CStatBjelkKsRec::fieldModelId);
        auto* column = dynamic_cast<CSoylOpplKsElem*>(CKsRecordList::GetAt(columns->AddTail(nullptr)));
        ASSERT_NE(column, nullptr);
        column->SetFieldFloat(static_cast<float>(length), CSoylOpplKsElem::fieldLength);
        column->SetFieldFloat(static_cast<float>(modulus), CSoylOpplKsElem::fieldModulus);
        column->SetFieldFloat(row.ks, CSoylOpplKsElem::fieldFixity);
        column->SetFieldFloat(row.b, CSoylOpplKsElem::fieldWidth);
        column->SetFieldFloat(row.h, CSoylOpplKsElem::fieldDepth);
        column->SetFieldFloat(row.dy, CSoylOpplKsElem::fieldOuterDiameter);
        column->ChangeFieldInt(row.kind, viewEdit, nullptr, CSoylOpplKsElem::fieldKind);
        EXPECT_NEAR(column->GetFieldFloat(CSoylOpplKsElem::fieldI), row.expectedI, row.expectedI * 1e-6);
        const double k = row.factor * modulus * row.expectedI / length;
        EXPECT_NEAR(column->GetRotationalStiffness(), k, k * 1e-6);

        Node* inner = NodeAt(1);
        inner->ChangeFieldInt(Node::columnBelow, viewEdit, nullptr, Node::fieldSupportType);
        inner->SetFieldRecord(column, Node::fieldColumnBelow);
        inner->SetFieldFloat(static_cast<float>(spring), Node::fieldSpring);
        EXPECT_NEAR(inner->GetRotationalSpring(), spring + k, (spring + k) * 1e-6);
        float s, below, above;
        inner->GetMomentShares(s, below, above);
        EXPECT_NEAR(below, k / (spring + k), 1e-6);
        EXPECT_NEAR(s + below + above, 1.0, 1e-6);
        // A column above only counts for types 4 and 5; the type change drops the column below.
        inner->ChangeFieldInt(Node::columnAbove, viewEdit, nullptr, Node::fieldSupportType);
        EXPECT_EQ(inner->GetFieldRecord(Node::fieldColumnBelow), nullptr);
        EXPECT_NEAR(inner->GetRotationalSpring(), spring, spring * 1e-6);
        inner->SetFieldFloat(0.0f, Node::fieldSpring);
    }
    // A wall does not exist in model 1: the kind reverts to rectangular.
    root->SetFieldInt(1, CStatBjelkKsRec::fieldModelId);
    auto* last = dynamic_cast<CSoylOpplKsElem*>(columns->GetRecord(columns->GetCount() - 1));
    last->ChangeFieldInt(CSoylOpplKsElem::wall, viewEdit, nullptr, CSoylOpplKsElem::fieldKind);
    EXPECT_EQ(last->GetFieldInt(CSoylOpplKsElem::fieldKind), CSoylOpplKsElem::rectangular);
    // Type 5 without spring or column: the whole moment to the column below.
    NodeAt(1)->ChangeFieldInt(Node::columnsBoth, viewEdit, nullptr, Node::fieldSupportType);
    float s, below, above;
    EXPECT_EQ(NodeAt(1)->GetMomentShares(s, below, above), 0.0f);
    EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(below, 1.0f);
    EXPECT_EQ(above, 0.0f);
}
