// The beam figure and its tools through the draw view's fake window: every edit a cell write.

#include "BeamEditorFixture.h"

#include "EditorTexts.h"
#include "KsStringTable.h"

namespace {
bool said(const KsRecordingMessageSink& sink, int id)
{
    const std::string text = KsStringTable::Load(id);
    for (const auto& m : sink.messages)
        if (m.text == text)
            return true;
    return false;
}
}

TEST_F(BeamEditorTest, TheFigureShowsTheTablesSpansAndSupportsToScale)
{
    Open({6000, 4000, 3000});
    EXPECT_EQ(Beam().GetSpanCount(), 3);
    EXPECT_EQ(SupportXs(), (std::vector<float>{0, 6000, 10000, 13000}));
    // A symbol reports its node row, a rectangle its span row.
    EXPECT_EQ(Beam().GetSupportFigObj(2)->GetDrawObjectAt(0)->GetDataSource(), Node(2));
    EXPECT_EQ(Beam().GetBeamFigObj(1)->GetDrawObjectAt(0)->GetDataSource(), Span(1));
}

TEST_F(BeamEditorTest, DraggingASpansEndHandleWritesThatSpanOnlyOnRelease)
{
    Open({6000, 4000, 3000});
    const int before = Undo().GetUndoCount();
    Click(At(Beam(), 8000, -75));   // selects span 2
    ASSERT_EQ(Beam().GetSelection().size(), 1u);
    const KsDevicePoint handle = Beam().GetSelection().front()->GetHandlePoint(3);
    const KsDevicePoint grip = handle;
    Press(grip);
    view.OnMouseMove(0, {grip.x - 50, grip.y});
    // During the drag only the picture changes.
    EXPECT_EQ(SupportXs(), (std::vector<float>{0, 6000, 9500, 12500}));
    EXPECT_EQ(Lengths(), (std::vector<float>{6000, 4000, 3000}));
    view.OnLeftButtonUp(0, {grip.x - 50, grip.y});
    EXPECT_EQ(Lengths(), (std::vector<float>{6000, 3500, 3000}));
    EXPECT_EQ(Undo().GetUndoCount(), before + 1);
    EXPECT_EQ(Node(3)->GetFieldFloat(CKnuteKsElem::fieldX), 12500.0f);
}

TEST_F(BeamEditorTest, DraggingASupportWritesBothSpansKeepingTheirSumAndOneUndoRestoresThem)
{
    Open({6000, 4000});
    const KsDevicePoint support = OnBeam(6000);
    Click(support);
    Drag(support, {support.x + 50, support.y});
    EXPECT_EQ(Lengths(), (std::vector<float>{6500, 3500}));
    EXPECT_EQ(SupportXs(), (std::vector<float>{0, 6500, 10000}));
    Undo().Undo();
    EXPECT_EQ(Lengths(), (std::vector<float>{6000, 4000}));
}

TEST_F(BeamEditorTest, TypedLengthsMoveTheLaterSpansWithoutAWriteBack)
{
    Open({6000, 4000, 3000});
    const int before = Undo().GetUndoCount();
    Span(0)->ChangeFieldFloat(5000.0f, viewEdit, nullptr, CStavKsElem::fieldLength);
    EXPECT_EQ(SupportXs(), (std::vector<float>{0, 5000, 9000, 12000}));
    EXPECT_EQ(Beam().GetPendingSpan(), nullptr);
    Click(OnBeam(-2000));   // a release commits nothing
    EXPECT_EQ(Lengths(), (std::vector<float>{5000, 4000, 3000}));
    EXPECT_EQ(Undo().GetUndoCount(), before);
}

TEST_F(BeamEditorTest, SupportMovesStayBetweenTheirNeighbours)
{
    Open({6000, 4000});
    struct Row {
        const char* name;
        int support;
        float to;
        bool moves;
    } rows[] = {
        {"first support never moves", 0, 500, false},
        {"onto the start of its left span", 1, 0, false},
        {"past the end of its right span", 1, 10500, false},
        {"inside its neighbours", 1, 2000, true},
        {"the last support anywhere beyond its left span", 2, 20000, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CSupportFigObj* s = Beam().GetSupportFigObj(r.support);
        const float from = s->m_point.x;
        if (Beam().CanMoveObject(s))
            Beam().MoveObject(s, r.to);
        EXPECT_EQ(s->m_point.x, r.moves ? r.to : from);
        Beam().Rebuild();
    }
}

TEST_F(BeamEditorTest, SupportToolsAddSplitAndRetype)
{
    Open({6000});
    Use(new CBeamDrawTool(KsSupportKind::simple));
    // At x ≤ 0 nothing is added.
    Click(OnBeam(-500));
    EXPECT_TRUE(said(messages, KsEditorText::notOnPositiveAxis));
    EXPECT_EQ(Lengths(), (std::vector<float>{6000}));
    // Beyond the end: a new span ending at the click.
    Click(OnBeam(9000));
    EXPECT_EQ(Lengths(), (std::vector<float>{6000, 3000}));
    EXPECT_EQ(Node(2)->GetFieldInt(CKnuteOpplKBElem::fieldSupportType), KsSupportKind::simple);
    // Under span 1 (a press on its body hits the span, which the tool leaves): split at the
    // click, the new support simple.
    Click(Below(2000));
    EXPECT_EQ(Lengths(), (std::vector<float>{2000, 4000, 3000}));
    EXPECT_EQ(Node(1)->GetFieldInt(CKnuteOpplKBElem::fieldSupportType), KsSupportKind::simple);
    // Kind 6 at an inner support is refused, at the last accepted.
    Use(new CBeamDrawTool(KsSupportKind::fixedEnd));
    const int before = Node(1)->GetFieldInt(CKnuteOpplKBElem::fieldSupportType);
    Click(OnBeam(2000));
    EXPECT_TRUE(said(messages, KsEditorText::innerCantileverOrFixed));
    EXPECT_EQ(Node(1)->GetFieldInt(CKnuteOpplKBElem::fieldSupportType), before);
    Click(OnBeam(9000));
    EXPECT_EQ(Node(3)->GetFieldInt(CKnuteOpplKBElem::fieldSupportType), KsSupportKind::fixedEnd);
    EXPECT_EQ(Beam().GetSupportFigObj(3)->GetSupportType(), KsSupportKind::fixedEnd);
    // No span behind a fixed end.
    Click(OnBeam(12000));
    EXPECT_TRUE(said(messages, KsEditorText::noSpanBehindEnd));
    EXPECT_EQ(Lengths(), (std::vector<float>{2000, 4000, 3000}));
}

TEST_F(BeamEditorTest, ThreeClicksWithTheSimpleSupportToolMakeThreeSpans)
{
    view.InitialUpdate();
    Paint();
    Use(new CBeamDrawTool(KsSupportKind::simple));
    for (float x : {5000.0f, 9000.0f, 15000.0f})
        Click(OnBeam(x));
    EXPECT_EQ(Lengths(), (std::vector<float>{5000, 4000, 6000}));
}

TEST_F(BeamEditorTest, DeletingTheOnlyInnerSupportMergesTheSpansAndTheFirstStays)
{
    Open({6000, 4000});
    Click(OnBeam(0));
    EXPECT_FALSE(Beam().CanDeleteSelection(0));
    Click(OnBeam(6000));
    ASSERT_TRUE(Beam().CanDeleteSelection(0));
    Beam().DeleteSelection();
    EXPECT_EQ(Lengths(), (std::vector<float>{10000}));
    EXPECT_EQ(SupportXs(), (std::vector<float>{0, 10000}));
}

// Run under the sanitizers too: the objects of a selection outlive the rows that go under them.
TEST_F(BeamEditorTest, DeletingTwoAdjacentInnerSupportsOrASupportWithItsRightSpan)
{
    Open({3000, 3000, 3000, 3000});
    Click(OnBeam(3000));
    view.OnLeftButtonDown(CKsDrawTool::mkControl, OnBeam(6000));
    host.RunPosted();
    view.OnLeftButtonUp(CKsDrawTool::mkControl, OnBeam(6000));
    ASSERT_EQ(Beam().GetSelection().size(), 2u);
    Beam().DeleteSelection();
    EXPECT_EQ(Lengths(), (std::vector<float>{9000, 3000}));
    EXPECT_EQ(SupportXs(), (std::vector<float>{0, 9000, 12000}));
    Paint();
    // An inner support and the span to its right in one selection (put together here: the tools
    // select one kind at a time): the right span's record carries the merged length and then
    // goes too, leaving the first node alone.
    Click(OnBeam(9000));
    Beam().AddToSelection(Beam().GetBeamFigObj(1)->GetDrawObjectAt(0));
    Beam().DeleteSelection();
    EXPECT_EQ(Lengths(), (std::vector<float>{}));
    EXPECT_EQ(root->GetList(KsList::nodes)->GetCount(), 1);
    EXPECT_EQ(SupportXs(), (std::vector<float>{0}));
}

TEST_F(BeamEditorTest, ASupportDragCommitsBothLengthsOrNeither)
{
    struct Row {
        const char* name;
        float left, right, by;
    } rows[] = {
        {"the left store refused", 99950, 5000, 100},
        {"the right store refused", 5000, 99960, -100},
    };
    Open({1000, 1000});
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Span(0)->ChangeFieldFloat(r.left, viewEdit, nullptr, CStavKsElem::fieldLength);
        Span(1)->ChangeFieldFloat(r.right, viewEdit, nullptr, CStavKsElem::fieldLength);
        Beam().Rebuild();
        CSupportFigObj* s = Beam().GetSupportFigObj(1);
        Beam().MoveObject(s, r.left + r.by);
        const std::size_t asked = messages.messages.size();
        Beam().CommitChanges();   // the limit question answered No
        EXPECT_EQ(messages.messages.size(), asked + 1);
        EXPECT_EQ(Lengths(), (std::vector<float>{r.left, r.right}));
        EXPECT_EQ(SupportXs(), (std::vector<float>{0, r.left, r.left + r.right}));
    }
}

TEST_F(BeamEditorTest, NoSplitLeavesASpanShorterThanTheLeastLength)
{
    Open({6000, 4000});
    SetSupport(1, 2);   // a spring has no symbol: a click on its node lands on the spans
    Beam().Rebuild();
    Paint();
    const std::string before = DescribeLists({KsList::spans, KsList::nodes}, {});
    Use(new CBeamDrawTool(KsSupportKind::simple));
    Click(Below(6000));
    EXPECT_TRUE(said(messages, KsEditorText::badSpanLength));
    EXPECT_EQ(DescribeLists({KsList::spans, KsList::nodes}, {}), before);
}
