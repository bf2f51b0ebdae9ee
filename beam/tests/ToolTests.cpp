// The load and segment tools through the fake window.

#include "BeamEditorFixture.h"
#include "EnkLastKsRec.h"
#include "StavAvsVariabRec.h"

namespace {
class LoadToolTest : public BeamEditorTest {
protected:
    void SetUp() override
    {
        BeamEditorTest::SetUp();
        Open({6000, 4000});
        loadCase = AddLoadCase("Q");
        view.SelectChangeView(loadCase);
        Paint();
    }
    KsDevicePoint Above(float x) { return At(Loads(), x, 200.0f); }
    std::string Cells(int row)
    {
        std::string out;
        for (int column = 0; column <= 6; ++column) {
            std::string text;
            Loads().GetBinding().FormatCell(text, column, row, -1, 0);
            out += text + "|";
        }
        return out;
    }
    CLastKBRec* loadCase = nullptr;
};
}

TEST_F(LoadToolTest, ATrapezoidDraggedWithItsToolIsANewRowOfTheLoadTable)
{
    Use(new CTrapLoadDrawTool);
    Drag(Above(1000), Above(3000));
    CKsRecordList* loads = loadCase->GetLoads();
    ASSERT_EQ(loads->GetCount(), 1);
    CKsRecord* load = loads->GetRecord(0);
    EXPECT_EQ(load->GetFieldInt(CEnkLastKsRec::fieldKind), CEnkLastKsRec::kindTrapezoid);
    EXPECT_EQ(load->GetFieldRecord(CEnkLastKsRec::fieldSpan), Span(0));
    EXPECT_EQ(load->GetFieldFloat(CEnkLastKsRec::fieldX1), 1000.0f);
    EXPECT_EQ(load->GetFieldFloat(CEnkLastKsRec::fieldExtent), 2000.0f);
    EXPECT_EQ(Loads().GetSymbolCount(), 1);
}

TEST_F(LoadToolTest, APressAndReleaseAtOnePointTakesTheRestOfTheSpan)
{
    Use(new CTrapLoadDrawTool);
    Click(Above(7000));
    ASSERT_EQ(loadCase->GetLoads()->GetCount(), 1);
    CKsRecord* load = loadCase->GetLoads()->GetRecord(0);
    EXPECT_EQ(load->GetFieldRecord(CEnkLastKsRec::fieldSpan), Span(1));
    EXPECT_EQ(load->GetFieldFloat(CEnkLastKsRec::fieldX1), 1000.0f);
    EXPECT_EQ(load->GetFieldFloat(CEnkLastKsRec::fieldExtent), 3000.0f);
}

TEST_F(LoadToolTest, ATrapezoidDragBeyondTheEndWritesIntoNoOtherLoad)
{
    AddLoad(loadCase, CEnkLastKsRec::kindPoint, 1, 20, 2000);
    Loads().Rebuild();
    Paint();
    const std::string before = Cells(0);
    const int undo = Undo().GetUndoCount();
    Use(new CTrapLoadDrawTool);
    Drag(Above(12000), Above(14000));
    EXPECT_EQ(loadCase->GetLoads()->GetCount(), 1);
    EXPECT_EQ(Cells(0), before);
    EXPECT_EQ(Undo().GetUndoCount(), undo);
}

TEST_F(LoadToolTest, LoadToolsAddAtTheClickOrRetypeTheLoadHit)
{
    Use(new CLoadDrawTool(KsLoadKind::point));
    Click(Above(2500));
    ASSERT_EQ(loadCase->GetLoads()->GetCount(), 1);
    EXPECT_EQ(loadCase->GetLoads()->GetRecord(0)->GetFieldFloat(CEnkLastKsRec::fieldX1), 2500.0f);
    Paint();
    Use(new CLoadDrawTool(KsLoadKind::moment));
    const KsDeviceRect b = Loads().GetSymbol(0)->m_bounds;
    Click({(b.left + b.right) / 2, (b.top + b.bottom) / 2});
    EXPECT_EQ(loadCase->GetLoads()->GetCount(), 1);
    EXPECT_EQ(loadCase->GetLoads()->GetRecord(0)->GetFieldInt(CEnkLastKsRec::fieldKind), CEnkLastKsRec::kindMoment);
    EXPECT_EQ(Loads().GetSymbol(0)->m_nKind, KsLoadKind::moment);
}

TEST_F(LoadToolTest, WithoutALoadCaseTheToolAddsNothing)
{
    // The view's own figure with no load case bound.
    view.GetLoadFigure()->SetLoadCase(nullptr);
    EXPECT_EQ(Loads().AddLoad(0, KsLoadKind::point, 100, 0, 10, 0, 0), -1);
    EXPECT_FALSE(messages.messages.empty());
}

namespace {
class SegmentToolTest : public BeamEditorTest {
protected:
    void SetUp() override
    {
        BeamEditorTest::SetUp();
        AddSpans({6000});
        segView.SetHost(&segHost);
        segHost.view = &segView;
        segHost.document = &document;
        document.AddView(&segView);
        segView.SetTool(new CBeamSelectTool, true);
        segView.InitialUpdate();
        segHost.Invalidate(false);
        segHost.UpdateNow();
    }
    void TearDown() override
    {
        segView.RemoveAllFigures();
        document.RemoveView(&segView);
        BeamEditorTest::TearDown();
    }
    CAvsnittFigure& Segments() { return *segView.GetFigure(); }
    CStavAvsVariabList* List() { return Segments().GetSegments(); }
    std::vector<float> Bounds()
    {
        std::vector<float> out;
        for (int i = 0; i < List()->GetCount(); ++i)
            out.insert(out.end(), {List()->GetSegment(i)->GetX1(), List()->GetSegment(i)->GetX2()});
        return out;
    }
    FakeDrawHost segHost;
    CStavAvsVariabGrafView segView;
};

// Records the order in which segment bounds are stored: (row, field).
class StoreLog : public CKsDataDestination {
public:
    explicit StoreLog(std::vector<std::pair<int, int>>* log) : log(log) {}
    void OnCellChanged(const CKsDataCell& cell) override { log->emplace_back(cell.GetRow(), cell.GetFieldId()); }
    std::vector<std::pair<int, int>>* log;
};
}

TEST_F(SegmentToolTest, TheHingeToolSetsAHingeAndIgnoresTheSpansStart)
{
    segView.SetTool(new CLeddDrawTool, true);
    auto click = [&](float x) {
        const KsDevicePoint p = Segments().WorldToView({x, -75});
        segView.OnLeftButtonDown(0, p);
        segHost.RunPosted();
        segView.OnLeftButtonUp(0, p);
    };
    click(50);
    EXPECT_EQ(Bounds(), (std::vector<float>{0, 6000}));
    click(2000);
    EXPECT_EQ(Bounds(), (std::vector<float>{0, 2000, 2000, 6000}));
    EXPECT_EQ(List()->GetSegment(0)->GetFieldInt(CStavAvsVariabRec::fieldHinge), 1);
}

TEST_F(SegmentToolTest, AnInnerSegmentMovedRightStoresItsEndBeforeItsStart)
{
    Segments().InsertBoundary(2000, false);
    Segments().InsertBoundary(4000, false);
    ASSERT_EQ(Bounds(), (std::vector<float>{0, 2000, 2000, 4000, 4000, 6000}));
    segHost.Invalidate(false);
    segHost.UpdateNow();
    std::vector<std::pair<int, int>> log;
    CStavAvsVariabInfo watch;
    watch.SetSpan(Span(0));
    watch.ConnectColumn(1, std::make_unique<StoreLog>(&log));
    watch.ConnectColumn(3, std::make_unique<StoreLog>(&log));
    auto* segment = dynamic_cast<CAvsnittDrawObject*>(Segments().GetSegmentObject(1)->GetDrawObjectAt(0));
    ASSERT_EQ(segment->m_nPlace, CAvsnittDrawObject::inner);
    segment->MoveWorld({500, 0});
    EXPECT_EQ(Bounds(), (std::vector<float>{0, 2500, 2500, 4500, 4500, 6000}));
    // The first store heard is the neighbour that follows the first bound stored: the next
    // segment's start follows this one's end.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), std::make_pair(2, int(CStavAvsVariabRec::fieldX1)));
    // Moved left, the start goes first: neither move leaves x2 < x1 between its stores.
    log.clear();
    segment->MoveWorld({-1000, 0});
    EXPECT_EQ(Bounds(), (std::vector<float>{0, 1500, 1500, 3500, 3500, 6000}));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), std::make_pair(0, int(CStavAvsVariabRec::fieldX2)));
    // Beyond the span's end nothing moves.
    segment->MoveWorld({3000, 0});
    EXPECT_EQ(Bounds(), (std::vector<float>{0, 1500, 1500, 3500, 3500, 6000}));
    watch.Disconnect();
}

TEST_F(SegmentToolTest, TheSegmentToolNeedsAMoveOfMoreThanTwiceTheGridBeforeADrag)
{
    segView.SetTool(new CAvsnittDrawTool, true);
    const KsDevicePoint from = Segments().WorldToView({3000, -75});
    segView.OnLeftButtonDown(0, from);
    segHost.RunPosted();
    segView.OnMouseMove(0, {from.x + 1, from.y});
    segView.OnLeftButtonUp(0, {from.x + 1, from.y});
    EXPECT_EQ(Bounds(), (std::vector<float>{0, 3000, 3000, 6000}));
}

namespace {
class UniformEdgeTest : public BeamEditorTest {
protected:
    void SetUp() override
    {
        BeamEditorTest::SetUp();
        Open({6000, 4000, 4000, 4000});
        loadCase = AddLoadCase("Q");
        view.SelectChangeView(loadCase);
        Paint();
    }
    // The spans of the load case's uniform loads, in row order.
    std::vector<int> UniformSpans()
    {
        std::vector<int> out;
        CKsRecordList* loads = loadCase->GetLoads();
        for (int i = 0; i < loads->GetCount(); ++i) {
            CKsRecord* load = loads->GetRecord(i);
            EXPECT_EQ(load->GetFieldInt(CEnkLastKsRec::fieldKind), CEnkLastKsRec::kindUniform);
            EXPECT_EQ(load->GetFieldFloat(CEnkLastKsRec::fieldValue), 7.5f);
            out.push_back(root->GetList(KsList::spans)->IndexOf(load->GetFieldRecord(CEnkLastKsRec::fieldSpan)));
        }
        return out;
    }
    // Selects the load of row 0 and drags its edge handle through the world x's given.
    void DragEdge(int handle, std::initializer_list<float> xs)
    {
        const KsDeviceRect b = Loads().GetSymbol(0)->m_bounds;
        Click({(b.left + b.right) / 2, (b.top + b.bottom) / 2});
        ASSERT_EQ(Loads().GetSelection().size(), 1u);
        const KsDevicePoint grip = Loads().GetSymbol(0)->GetHandlePoint(handle);
        Press(grip);
        KsDevicePoint p = grip;
        for (float x : xs) {
            p = {Loads().WorldToView({x, 0.0f}).x, grip.y};
            view.OnMouseMove(0, p);
        }
        view.OnLeftButtonUp(0, p);
        Paint();
    }
    CLastKBRec* loadCase = nullptr;
};
}

// Spans at 0, 6000, 10000, 14000, 18000: middles 3000, 8000, 12000, 16000.
TEST_F(UniformEdgeTest, ARightEdgeDraggedPastTheMiddlesOfTwoSpansCopiesTheLoadOnceOntoEach)
{
    AddLoad(loadCase, CEnkLastKsRec::kindUniform, 1, 7.5f);
    Loads().Rebuild();
    Paint();
    // Over span 2's middle, back, and on past span 3's middle: one copy each, none on span 4.
    DragEdge(3, {9000, 12500, 11000, 12600, 16500, 17000});
    EXPECT_EQ(UniformSpans(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Loads().GetSymbolCount(), 3);
}

TEST_F(UniformEdgeTest, ALeftEdgeCopiesOntoEarlierSpansOnlyBeforeTheirMiddles)
{
    AddLoad(loadCase, CEnkLastKsRec::kindUniform, 2, 7.5f);
    Loads().Rebuild();
    Paint();
    // Into span 1 short of its middle: nothing; past it: a copy; into span 0 past its middle too.
    DragEdge(7, {9000, 7500, 2500});
    EXPECT_EQ(UniformSpans(), (std::vector<int>{2, 1, 0}));
    // The drag is one undo step.
    document.GetUndoList()->Undo();
    EXPECT_EQ(UniformSpans(), (std::vector<int>{2}));
}

// Live drags of the other kinds with the selection tool, each written to the table at once.
TEST_F(UniformEdgeTest, LiveDragsOfPointMomentAndTrapezoidLoads)
{
    struct Row {
        const char* name;
        int kind, span;
        float position, extent;
        int handle;   // -1: the symbol is moved
        float dx;
        int spanAfter;
        float positionAfter, extentAfter;
    } rows[] = {
        {"point left past its span's start", CEnkLastKsRec::kindPoint, 1, 500, 0, -1, -1000, 0, 5500, 0},
        {"moment right past its span's end", CEnkLastKsRec::kindMoment, 0, 5500, 0, -1, 1000, 1, 500, 0},
        {"point past the beam's end stops there", CEnkLastKsRec::kindPoint, 3, 3800, 0, -1, 1000, 3, 4000, 0},
        {"trapezoid that would leave the beam stays", CEnkLastKsRec::kindTrapezoid, 3, 3200, 500, -1, 1000, 3, 3200, 500},
        {"trapezoid moved into the next span", CEnkLastKsRec::kindTrapezoid, 0, 5000, 500, -1, 1500, 1, 500, 500},
        {"trapezoid's start edge into the previous span", CEnkLastKsRec::kindTrapezoid, 1, 200, 1000, 7, -1000, 0, 5200, 2000},
        {"trapezoid's end edge stops at the beam's end", CEnkLastKsRec::kindTrapezoid, 3, 3000, 500, 3, 2000, 3, 3000, 1000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        while (loadCase->GetLoads()->GetCount() > 0)
            loadCase->GetLoads()->RemoveAt(0, 0, nullptr);
        CKsRecord* load = AddLoad(loadCase, row.kind, row.span, 10.0f, row.position);
        if (row.kind == CEnkLastKsRec::kindTrapezoid) {
            load->SetFieldFloat(row.extent, CEnkLastKsRec::fieldExtent);
            load->SetFieldFloat(10.0f, CEnkLastKsRec::fieldValue2);
        }
        Loads().Rebuild();
        Paint();
        const KsDeviceRect b = Loads().GetSymbol(0)->m_bounds;
        const KsDevicePoint middle{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
        Click(middle);
        ASSERT_EQ(Loads().GetSelection().size(), 1u);
        const KsDevicePoint from = row.handle < 0 ? middle : Loads().GetSymbol(0)->GetHandlePoint(row.handle);
        const int dx = Loads().WorldToView({row.dx, 0.0f}).x - Loads().WorldToView({0.0f, 0.0f}).x;
        Drag(from, {from.x + dx, from.y});
        EXPECT_EQ(root->GetList(KsList::spans)->IndexOf(load->GetFieldRecord(CEnkLastKsRec::fieldSpan)), row.spanAfter);
        EXPECT_NEAR(load->GetFieldFloat(CEnkLastKsRec::fieldX1), row.positionAfter, 1.0f);
        if (row.kind == CEnkLastKsRec::kindTrapezoid) {
            EXPECT_NEAR(load->GetFieldFloat(CEnkLastKsRec::fieldExtent), row.extentAfter, 1.0f);
        }
    }
}
