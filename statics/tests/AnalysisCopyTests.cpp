// The analysis model of a run: element copies cut at segment ends and loads, node copies with the
// supports' freedoms, and the input model untouched by building and clearing them.

#include "BeamFixture.h"
#include "EnkLastKsRec.h"
#include "KnuteKopiKBElem.h"
#include "KsAnalysisCopies.h"
#include "KsDocument.h"
#include "KsModelIds.h"
#include "LastKBRec.h"
#include "StatBjelkKsRec.h"
#include "StavAvsVariabRec.h"
#include "StavKopiKBElem.h"
#include "YtreFriRec.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {
class AnalysisCopyTest : public BeamTest {
protected:
    void SetUp() override
    {
        BeamTest::SetUp();
        CKsRecord* geometry = AddGeometry();
        // Spans of 6000 and 3000 mm; the first in two segments, 0-4500 and 4500-6000.
        AppendSpan(6000.0f);
        AppendSpan(3000.0f);
        CKsRecordList* segments = Span(0)->GetList(KsList::segments);
        segments->AddTail(nullptr, KsChange::fromView);
        ASSERT_EQ(segments->GetCount(), 2);
        dynamic_cast<CStavAvsVariabRec*>(segments->GetRecord(0))->Set(geometry, 0.0f, 4500.0f, nullptr);
        dynamic_cast<CStavAvsVariabRec*>(segments->GetRecord(1))->Set(geometry, 4500.0f, 6000.0f, nullptr);
        // One point load of 10 kN at 2000 mm on the first span.
        AddLoad(AddLoadCase(), CEnkLastKsRec::kindPoint, 0, 10.0f, 2000.0f);
    }
    void TearDown() override
    {
        CKsAnalysisCopies::Clear(root);
        BeamTest::TearDown();
    }
    CKnuteOpplKBElem* Support(int i) { return Node(i); }
    CKnuteKopiKBElem* NodeCopy(int i)
    {
        return dynamic_cast<CKnuteKopiKBElem*>(root->GetList(KsList::nodeCopies)->GetRecord(i));
    }
    CStavKopiKBElem* ElementCopy(int i)
    {
        return dynamic_cast<CStavKopiKBElem*>(root->GetList(KsList::elementCopies)->GetRecord(i));
    }

    // Every field of every record of the input lists, with their freedom and segment records.
    std::string Snapshot()
    {
        return DescribeLists({KsList::spans, KsList::nodes, KsList::printSelection, KsList::loadCases},
                             {KsList::list161, KsList::segments, KsList::sections});
    }
};
}

// Hand cut: the load at 2000 and the segment end at 4500 split the first span, the supports end
// both spans, so the elements run 0-2000-4500-6000-9000 on nodes at those abscissae.
TEST_F(AnalysisCopyTest, ElementsAreCutAtSegmentEndsAndLoads)
{
    ASSERT_TRUE(CKsAnalysisCopies::Create(root, false));

    struct Row {
        const char* name;
        float start, length, startInSpan;
        int span;
    } rows[] = {
        {"span 1 up to the point load", 0.0f, 2000.0f, 0.0f, 0},
        {"span 1 from the load to the segment end", 2000.0f, 2500.0f, 2000.0f, 0},
        {"span 1 last segment", 4500.0f, 1500.0f, 4500.0f, 0},
        {"span 2 whole", 6000.0f, 3000.0f, 0.0f, 1},
    };
    ASSERT_EQ(root->GetList(KsList::elementCopies)->GetCount(), 4);
    ASSERT_EQ(root->GetList(KsList::nodeCopies)->GetCount(), 5);
    for (int i = 0; i < 4; ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.name);
        CStavKopiKBElem* element = ElementCopy(i);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->GetFieldRecord(CStavKsElem::fieldStartNode), NodeCopy(i));
        EXPECT_EQ(element->GetFieldRecord(CStavKsElem::fieldEndNode), NodeCopy(i + 1));
        EXPECT_EQ(NodeCopy(i)->GetRightSpan(), element);
        EXPECT_FLOAT_EQ(NodeCopy(i)->GetFieldFloat(CKnuteKsElem::fieldX), row.start);
        EXPECT_FLOAT_EQ(element->GetFieldFloat(CStavKsElem::fieldLength), row.length);
        EXPECT_FLOAT_EQ(element->GetStartInSpan(), row.startInSpan);
        EXPECT_EQ(element->GetSourceSpan(), Span(row.span));
        EXPECT_TRUE(element->IsPrismatic());
        EXPECT_NE(element->GetGeometryAt(0, true), nullptr);
    }
    EXPECT_FLOAT_EQ(NodeCopy(4)->GetFieldFloat(CKnuteKsElem::fieldX), 9000.0f);
    EXPECT_EQ(NodeCopy(4)->GetRightSpan(), nullptr);
}

// Supports carry their own freedoms; the nodes at the load and at the segment end hold nothing.
TEST_F(AnalysisCopyTest, NodeCopiesTakeTheSupportsFreedomsAndCutsAreFree)
{
    Support(0)->ChangeFieldInt(CKnuteOpplKBElem::fixed, KsChange::checkAfter, nullptr, CKnuteOpplKBElem::fieldSupportType);
    Support(2)->ChangeFieldInt(CKnuteOpplKBElem::roller, KsChange::checkAfter, nullptr, CKnuteOpplKBElem::fieldSupportType);
    ASSERT_TRUE(CKsAnalysisCopies::Create(root, false));

    using Locks = std::array<int, CYtreFriRec::freedomCount>;  // Fx Fz Fy Rx Rz Ry
    struct Row {
        const char* name;
        int copy;
        CKnuteOpplKBElem* source;
        Locks locked;
    } rows[] = {
        {"fixed support at 0", 0, Support(0), {1, 1, 1, 1, 1, 1}},
        {"cut at the load, 2000", 1, nullptr, {0, 0, 0, 0, 0, 0}},
        {"cut at the segment end, 4500", 2, nullptr, {0, 0, 0, 0, 0, 0}},
        {"pinned support at 6000", 3, Support(1), {1, 1, 1, 1, 0, 0}},
        {"roller support at 9000", 4, Support(2), {0, 1, 1, 1, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CKnuteKopiKBElem* node = NodeCopy(row.copy);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->GetSource(), row.source);
        for (int i = 0; i < CYtreFriRec::freedomCount; ++i)
            EXPECT_EQ(node->GetFreedom(CYtreFriRec::fieldFx + i), row.locked[static_cast<std::size_t>(i)]) << i;
    }
}

TEST_F(AnalysisCopyTest, BuildingAndClearingLeaveTheInputAsItWas)
{
    const std::string before = Snapshot();
    EXPECT_TRUE(CKsAnalysisCopies::Create(root, true));
    EXPECT_EQ(Snapshot(), before) << "while the copies exist";
    CKsAnalysisCopies::Clear(root);
    EXPECT_EQ(root->GetList(KsList::elementCopies)->GetCount(), 0);
    EXPECT_EQ(root->GetList(KsList::nodeCopies)->GetCount(), 0);
    EXPECT_EQ(Snapshot(), before) << "after clearing";

    // A failing build: the last span loses its end support.
    CKsRecordList* supports = root->GetList(KsList::nodes);
    CKnuteOpplKBElem* last = Support(2);
    last->SetFieldInt(CKnuteOpplKBElem::pinned, CKnuteOpplKBElem::fieldSupportType);
    g_nOperationMode = ksModeUndoing;  // removes the record without the structural bookkeeping
    supports->RemoveAtIndex(2);
    g_nOperationMode = ksModeNone;
    const std::string broken = Snapshot();
    EXPECT_FALSE(CKsAnalysisCopies::Create(root, false));
    EXPECT_EQ(Snapshot(), broken) << "after a failed build";
    CKsAnalysisCopies::Clear(root);
    EXPECT_EQ(Snapshot(), broken) << "after clearing a failed build";
}

// The first segment tapers from I = 1e8 to 1.5e8 mm⁴ with a hinge at its end: I at a piece's two
// ends may differ by 12 % at most, and 1.5^(1/3) = 1.145, 1.5^(1/4) = 1.107, so 4 pieces of
// 1125 mm. In first and in second order (elements of at most 5 % of the span) every element of a
// piece takes the constants at the piece's middle, with every dimension linear, I^¼ linear from
// end to end; the hinge ends only the piece at the segment's end.
TEST_F(AnalysisCopyTest, ATaperedSegmentIsCutIntoItsPiecesAlikeInBothOrders)
{
    constexpr double i0 = 1e8, i1 = 1.5e8, iz = 2e7, area = 5000, piece = 1125;
    CKsRecord* start = AddGeometry(static_cast<float>(i0), static_cast<float>(iz), static_cast<float>(area));
    CKsRecord* end = AddGeometry(static_cast<float>(i1), static_cast<float>(iz), static_cast<float>(area));
    auto* tapered = dynamic_cast<CStavAvsVariabRec*>(Span(0)->GetList(KsList::segments)->GetRecord(0));
    tapered->Set(start, 0.0f, 4500.0f, end);
    tapered->SetFieldInt(1, CStavAvsVariabRec::fieldHinge);
    for (bool secondOrder : {false, true}) {
        SCOPED_TRACE(secondOrder ? "second order" : "first order");
        ASSERT_TRUE(CKsAnalysisCopies::Create(root, secondOrder));
        int onSegment = 0;
        for (int k = 0; k < root->GetList(KsList::elementCopies)->GetCount(); ++k) {
            CStavKopiKBElem* element = ElementCopy(k);
            const double x0 = element->GetStartInSpan(), x1 = x0 + element->GetFieldFloat(CStavKsElem::fieldLength);
            if (element->GetSourceSpan() != Span(0) || x0 >= 4500.0 - 1e-3)
                continue;
            SCOPED_TRACE(x0);
            ++onSegment;
            const double middle = (std::floor((x0 + 1e-3) / piece) + 0.5) * piece;
            ASSERT_LE(x1, (std::floor((x0 + 1e-3) / piece) + 1) * piece + 1e-3) << "within one piece";
            const double s = std::pow(i0, 0.25) + (std::pow(i1, 0.25) - std::pow(i0, 0.25)) * middle / 4500.0;
            double a = 0, i = 0, z = 0;
            ASSERT_TRUE(element->IsTapered());
            ASSERT_TRUE(element->GetSectionConstants(a, i, z));
            EXPECT_NEAR(i, s * s * s * s, 1e-9 * i1);
            EXPECT_NEAR(z, iz, 1e-9 * iz);
            EXPECT_NEAR(a, area, 1e-9 * area);
            EXPECT_EQ(element->GetFieldInt(CStavKopiKBElem::fieldReleaseVertical) != 0, std::fabs(x1 - 4500.0) < 1e-2);
        }
        // Pieces 0-1125-2250-3375-4500, the first cut again at the load (2000); in second order
        // each piece also in elements of at most 300 mm.
        EXPECT_EQ(onSegment, secondOrder ? 16 : 5);
        EXPECT_FALSE(ElementCopy(onSegment)->IsTapered()) << "the span's prismatic segment";
        CKsAnalysisCopies::Clear(root);
    }
}
