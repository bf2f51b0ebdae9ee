// Figures, draw objects and the selection tool over the draw view's fake window: hit tests,
// selection and its mirror in the table, moving with snapping under one undo action, handles,
// outlines, the record of an object, and the tool's states from synthetic mouse and key events.
#include "DrawFixture.h"
#include "DrawTexts.h"
#include "KsUpdateHints.h"

#include <gtest/gtest.h>

namespace {

constexpr int movable = CKsDrawObject::selectable | CKsDrawObject::moveLeft | CKsDrawObject::moveRight;

// The range selections another binding of the list hears.
class SelectLog : public CKsDataDestination {
public:
    void OnSelectRange(const CKsSelectRange& hint) override
    {
        ranges.push_back({hint.m_nFirst, hint.m_nCount, hint.m_nFlags});
    }
    struct Range {
        int first, count;
        unsigned flags;
        bool operator==(const Range&) const = default;
    };
    std::vector<Range> ranges;
};

// One figure of 1000 x 500 over the whole client, bound to three records whose float field is
// column 0; one bar per record at the record's x, drawn once for its bounds.
class BoundFigureTest : public DrawViewTest {
protected:
    void SetUp() override
    {
        DrawViewTest::SetUp();
        figure = AddFigure(500);
        for (int i = 0; i < 3; ++i)
            records.push_back(AddRecord());
        binding.SetMainSource(list);
        binding.SetColumn(0, tfFloat, -1, nullptr);
        figure->SetSpreadInfo(&binding);
        other.SetMainSource(list);
        other.SetDestination(&selectLog);
    }
    void TearDown() override
    {
        view.RemoveAllFigures();
        binding.Disconnect();
        other.Disconnect();
        DrawViewTest::TearDown();
    }
    // A bar per record at (x, 400) of 100 x 100 world units: device (x, 100) to (x + 101, 201).
    void AddBars(int flags, int snapFlags, std::vector<float> xs)
    {
        for (std::size_t i = 0; i < xs.size(); ++i) {
            records[i]->m_float = xs[i];
            auto* bar = new TestBar(xs[i], 400, 100, 100, flags);
            bar->m_nSnapFlags = snapFlags;
            figure->AddObjects({bar});
            bars.push_back(bar);
        }
        Layout();
    }
    void Click(int flags, KsDevicePoint p)
    {
        view.OnLeftButtonDown(flags, p);
        host.RunPosted();
        view.OnLeftButtonUp(flags, p);
    }

    TestFigure* figure = nullptr;
    std::vector<CTestRecord*> records;
    std::vector<TestBar*> bars;
    CKsSpreadInfo binding;
    CKsSpreadInfo other;
    SelectLog selectLog;
};

TEST_F(BoundFigureTest, ObjectsTakeTheirBoundsWhereTheyWereDrawn)
{
    AddBars(movable, 0, {100, 400});
    EXPECT_EQ(bars[0]->m_bounds, (KsDeviceRect{100, 100, 201, 201}));
    EXPECT_EQ(bars[1]->m_bounds, (KsDeviceRect{400, 100, 501, 201}));
    EXPECT_EQ(figure->GetMapping().scale, CKsSize(1, 1));
    EXPECT_EQ(figure->GetMapping().visibleTopLeft, CKsPoint(0, 500));
}

TEST_F(BoundFigureTest, RecordOfADrawObjectIsTheRowOfItsFigureObject)
{
    AddBars(movable, 0, {100, 300, 500});
    // Two objects in the first figure objects: the object's position inside its figure object
    // differs from its row.
    CKsFigureObject* fo2 = figure->FindFigureObject(2);
    ASSERT_EQ(fo2->GetDrawObjectCount(), 1);
    EXPECT_EQ(fo2->GetDrawObjectAt(0)->GetDataSource(), records[2]);
    EXPECT_EQ(bars[1]->GetDataSource(), records[1]);
    // The selection is told to the other panes with that record.
    figure->Select(bars[2], false, false);
    ASSERT_EQ(host.notified.size(), 1u);
    EXPECT_EQ(host.notified[0].first, records[2]);
    EXPECT_EQ(host.notified[0].second, bars[2]);
    // Selected from another pane, neither that pane nor the table hears of it again.
    selectLog.ranges.clear();
    EXPECT_TRUE(figure->SelectObjectOfSource(records[1]));
    EXPECT_EQ(figure->GetSelection(), std::vector<CKsDrawObject*>{bars[1]});
    EXPECT_EQ(host.notified.size(), 1u);
    EXPECT_TRUE(selectLog.ranges.empty());
    // A record no object shows clears the selection.
    EXPECT_FALSE(figure->SelectObjectOfSource(nullptr));
    EXPECT_TRUE(figure->GetSelection().empty());
}

TEST_F(BoundFigureTest, PressOnTheBodyOfAnUnmovableCurrentObjectSelectsWhatLiesUnderIt)
{
    AddBars(CKsDrawObject::selectable, 0, {100, 150});   // overlapping, neither may move
    figure->Select(bars[0], false, false);
    // (190, 150): inside both, nearer the centre of bar 1.
    view.OnLeftButtonDown(0, {190, 150});
    host.RunPosted();
    EXPECT_EQ(figure->GetCurrentObject(), bars[1]);
    view.OnLeftButtonUp(0, {190, 150});
    // On the current object's own handle the selection stays.
    bars[1]->m_nFlags |= 0x08;
    figure->Select(bars[1], false, false);
    const KsDevicePoint handle = bars[1]->GetHandlePoint(3);
    view.OnLeftButtonDown(0, {handle.x + 1, handle.y + 1});
    host.RunPosted();
    EXPECT_EQ(figure->GetCurrentObject(), bars[1]);
    view.OnLeftButtonUp(0, {handle.x + 1, handle.y + 1});
}

TEST_F(BoundFigureTest, SelectionIsMirroredIntoTheTableRows)
{
    AddBars(movable, 0, {100, 300, 500});
    using R = SelectLog::Range;
    const unsigned s = CKsSelectRange::select, first = CKsSelectRange::option1, last = CKsSelectRange::option2;
    struct Row {
        const char* name;
        std::vector<int> selected;
        bool add;
        std::vector<R> ranges;
    };
    const Row rows[] = {
        {"none", {}, false, {{0, 0, first | last}}},
        {"one", {1}, false, {{1, 1, first | last}}},
        {"three in selection order", {2, 0, 1}, false, {{2, 1, first}, {0, 1, s}, {1, 1, s | last}}},
        {"one, adding", {1}, true, {{1, 1, s | first | last}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        figure->RemoveFromSelection(nullptr);
        for (int i : row.selected)
            figure->AddToSelection(bars[i]);
        selectLog.ranges.clear();
        figure->NotifySelectionToTable(row.add);
        EXPECT_EQ(selectLog.ranges, row.ranges);
    }
}

TEST_F(BoundFigureTest, DragWithSnapStoresTheGridValueInOneUndoAction)
{
    view.m_fGridSpacing = 100;
    AddBars(movable, CKsDrawObject::snapMoveX, {100, 400, 700});
    // Snapping by the object's flag holds with the view's snap switch off.
    view.m_bSnap = false;
    view.OnLeftButtonDown(0, {150, 150});
    host.RunPosted();
    EXPECT_TRUE(view.m_bEditing);
    EXPECT_EQ(Undo()->GetCurrentAction() != nullptr, true);
    view.OnMouseMove(0, {200, 150});
    view.OnMouseMove(0, {280, 150});
    // The outline follows the mouse: 130 pixels right of the bounds.
    ASSERT_EQ(host.overlay.size(), 1u);
    EXPECT_EQ(host.overlay[0], (KsDeviceRect{230, 100, 331, 201}));
    EXPECT_EQ(records[0]->m_float, 100);
    view.OnLeftButtonUp(0, {280, 150});
    EXPECT_TRUE(host.overlay.empty());
    EXPECT_EQ(records[0]->m_float, 200);   // 230 snapped to the grid line at 200
    EXPECT_FALSE(view.m_bEditing);
    ASSERT_TRUE(Undo()->CanUndo());
    EXPECT_EQ(Undo()->GetUndoCount(), 1);
    EXPECT_EQ(Undo()->GetUndoNameId(), KsDrawText::graphicEdit);
    Undo()->Undo();
    EXPECT_EQ(records[0]->m_float, 100);
}

// At zoom 1.5 a device pixel is 2/3 of a world unit, so the bar's device bounds are rounded; a
// snapped move still lands on the grid line itself.
TEST_F(BoundFigureTest, SnappedDragLandsOnTheGridLineWhateverTheZoom)
{
    view.m_fGridSpacing = 100;
    view.SetZoom(1.5f);
    AddBars(movable, CKsDrawObject::snapMoveX, {101});
    Layout();
    const KsDeviceRect bounds = bars[0]->m_bounds;
    const KsDevicePoint press{bounds.left + 5, bounds.top + 5};
    view.OnLeftButtonDown(0, press);
    host.RunPosted();
    view.OnMouseMove(0, {press.x + 130, press.y});
    view.OnLeftButtonUp(0, {press.x + 130, press.y});
    // 101 + 130/1.5 = 187.7, snapped to 200.
    EXPECT_EQ(records[0]->m_float, 200);
}

TEST_F(BoundFigureTest, LiveObjectDoubleClickedBeforeTheReleaseKeepsItsValue)
{
    AddBars(movable | CKsDrawObject::live, CKsDrawObject::snapMoveX, {100});
    view.OnLeftButtonDown(0, {150, 150});
    host.RunPosted();
    view.OnMouseMove(0, {280, 150});
    EXPECT_EQ(records[0]->m_float, 200);   // live: stored at once
    EXPECT_TRUE(host.overlay.empty());     // and without an outline
    view.OnDoubleClick(0, {280, 150});
    EXPECT_EQ(records[0]->m_float, 100);
    EXPECT_FALSE(Undo()->CanUndo());
    EXPECT_FALSE(view.m_bEditing);
    view.OnLeftButtonUp(0, {280, 150});
    EXPECT_FALSE(Undo()->CanUndo());
    EXPECT_EQ(records[0]->m_float, 100);
}

TEST_F(BoundFigureTest, ReleaseBeforeTheQueuedPressRanOpensNothing)
{
    AddBars(movable, 0, {100});
    view.OnLeftButtonDown(0, {150, 150});
    view.OnLeftButtonUp(0, {150, 150});   // handled before the queued press
    host.RunPosted();
    EXPECT_FALSE(view.m_bEditing);
    EXPECT_EQ(Undo()->GetCurrentAction(), nullptr);
    EXPECT_FALSE(host.capture);
    view.OnLeftButtonDown(0, {150, 150});
    view.OnCaptureLost();
    host.RunPosted();
    EXPECT_EQ(Undo()->GetCurrentAction(), nullptr);
}

TEST_F(BoundFigureTest, DirectionOneObjectMayNotMoveIsClosedForTheRest)
{
    AddBars(movable, 0, {100, 400, 700});
    bars[1]->m_nFlags = CKsDrawObject::selectable | CKsDrawObject::moveLeft;   // not right
    for (TestBar* b : bars)
        figure->Select(b, true, false);
    figure->ShowDragOutlines();
    figure->MoveDragOutlines({30, 0});
    figure->CommitMove();
    EXPECT_EQ(bars[0]->m_outline.left, 130);
    EXPECT_EQ(bars[1]->m_outline.left, 400);
    EXPECT_EQ(bars[2]->m_outline.left, 700);
    EXPECT_EQ(records[0]->m_float, 130);
    EXPECT_EQ(records[1]->m_float, 400);
    EXPECT_EQ(records[2]->m_float, 700);
    EXPECT_TRUE(host.overlay.empty());
}

TEST_F(BoundFigureTest, DeletingTheSelectionIsOneUndoAction)
{
    AddBars(movable, 0, {100, 400, 700});
    figure->deleteRecords = true;
    figure->Select(bars[2], false, false);
    figure->Select(bars[0], true, false);
    view.OnCommand(KsDrawCmd::deleteSelection);
    EXPECT_EQ(figure->deletedRows, (std::vector<int>{2, 0}));
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_EQ(Undo()->GetUndoCount(), 1);
    EXPECT_EQ(Undo()->GetUndoNameId(), KsDrawText::deleteSelection);
    EXPECT_TRUE(figure->GetSelection().empty());
    EXPECT_EQ(view.GetRedrawLock(), 0);
}

TEST_F(BoundFigureTest, DeletingTheSelectionSurvivesAFigureThatRebuildsOnDelete)
{
    AddBars(movable, 0, {100, 400, 700});
    figure->rebuildOnDelete = true;
    figure->Select(bars[1], false, false);
    figure->Select(bars[2], true, false);
    figure->DeleteSelection();
    // The rebuild took every object, the second selected one with it.
    EXPECT_EQ(figure->deletedRows, std::vector<int>{1});
    EXPECT_TRUE(figure->GetSelection().empty());
    EXPECT_EQ(figure->GetFigureObjectCount(), 0);
    EXPECT_EQ(Undo()->GetCurrentAction(), nullptr);
}

TEST_F(DrawViewTest, GrowthFoundWhilePaintingIsAppliedAfterThePaint)
{
    TestFigure* f = AddFigure(500);
    auto* bar = new ExtendingBar(100, 400, 100, 100, movable);
    f->AddObjects({bar});
    Layout();
    ASSERT_EQ(host.totalWidth, 1000);
    host.paints = 0;
    bar->extentRight = 1500;   // beyond the figure's world of 1000
    host.Invalidate(false);
    host.UpdateNow();
    // The figure's world took 1.1 times the extent, the view its larger drawing after the paint.
    EXPECT_FLOAT_EQ(f->GetWorldSize().width, 1650.0f);
    EXPECT_EQ(host.totalWidth, 1650);
    EXPECT_EQ(host.paints, 1);
    EXPECT_TRUE(host.dirty);   // one more paint asked for
    host.UpdateNow();
    EXPECT_EQ(host.paints, 2);
    EXPECT_FALSE(host.dirty);  // nothing grew the second time
    EXPECT_EQ(host.totalWidth, 1650);
}

TEST_F(BoundFigureTest, FigureWithoutAViewSelectsAndDeletesWithoutTheLock)
{
    AddBars(movable, 0, {100, 400});
    auto* loose = new TestFigure(1000, 500);   // drawn only into a printer file
    loose->SetDocument(&doc);
    auto* a = new TestBar(0, 0, 10, 10, movable);
    auto* b = new TestBar(0, 0, 10, 10, movable);
    loose->AddObjects({a});
    loose->AddObjects({b});
    loose->Select(a, false, false);
    loose->Select(b, true, false);
    EXPECT_EQ(loose->GetSelection().size(), 2u);
    loose->DeleteSelection();
    EXPECT_EQ(loose->deletedRows, (std::vector<int>{0, 1}));
    EXPECT_EQ(Undo()->GetCurrentAction(), nullptr);
    // An object deleted while selected leaves the selection of a figure without a view.
    loose->Select(a, false, false);
    loose->FindFigureObject(0)->RemoveDrawObjectAt(0);
    EXPECT_TRUE(loose->GetSelection().empty());
    EXPECT_EQ(loose->GetCurrentObject(), nullptr);
    delete loose;
}

TEST_F(BoundFigureTest, SelectingAnotherKindEndsTheDragAndRefuses)
{
    AddBars(movable, 0, {100});
    auto* odd = new OtherKindBar(400, 400, 100, 100, movable);
    figure->AddObjects({odd});
    Layout();
    figure->Select(bars[0], false, false);
    figure->Select(odd, true, false);
    EXPECT_EQ(figure->GetSelection(), std::vector<CKsDrawObject*>{bars[0]});
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Kan ikke markere objekter av ulik type.");
    ASSERT_EQ(host.buttonUps.size(), 1u);
    EXPECT_EQ(host.buttonUps[0], (KsDevicePoint{450, 150}));   // the centre of the refused object
}

TEST_F(DrawViewTest, FigureEdgeCases)
{
    TestFigure* f = AddFigure(500);
    // Without a binding: add when empty or with a selection; delete exactly with a selection.
    EXPECT_TRUE(f->CanAddObject(-1));
    EXPECT_FALSE(f->CanDeleteSelection(-1));
    auto* a = new TestBar(100, 400, 100, 100, movable);
    auto* b = new TestBar(100, 400, 100, 100, movable);   // same bounds, later figure object
    f->AddObjects({a});
    f->AddObjects({b});
    EXPECT_FALSE(f->CanAddObject(-1));
    Layout();
    EXPECT_EQ(f->FindObjectAt({150, 150}), a);   // equal distances: the earlier one
    EXPECT_EQ(f->FindObjectAt({900, 450}), nullptr);
    f->Select(b, false, false);
    EXPECT_TRUE(f->CanAddObject(-1));
    EXPECT_TRUE(f->CanDeleteSelection(-1));

    // InsertDrawObjectBefore at the end, or anywhere empty, puts the object at the front.
    CKsFigureObject* fo = f->FindFigureObject(0);
    auto* c = new TestBar(0, 0, 1, 1, 0);
    fo->InsertDrawObjectBefore(fo->GetDrawObjectCount(), c);
    EXPECT_EQ(fo->GetDrawObjectAt(0), c);
    EXPECT_EQ(fo->IndexOfDrawObject(a), 1);

    // Extending with flipped y: y1 0 and y2 100 leave the upper y at 0, the lower at -100.
    TestFigure* g = AddFigure(500);
    g->ExtendWorldRect(0, 0, 0, 100, true);
    EXPECT_EQ(g->GetContentRect().p2.y, 0.0f);
    EXPECT_EQ(g->GetContentRect().p1.y, -100.0f);
    // FitWorld grew the figure's world downwards by 1.1 times: offset y 110.
    EXPECT_FLOAT_EQ(g->GetWorldOffset().y, 110.0f);
}

TEST_F(DrawViewTest, ScrollToPointByAlignment)
{
    host.width = 400;
    host.height = 200;
    TestFigure* f = AddFigure(500);
    f->SetWorld({2000, 1000}, {0, 0});
    Layout();
    ASSERT_EQ(host.totalWidth, 1000);
    ASSERT_EQ(host.totalHeight, 500);
    // Figure point (1000, 500) lies at view world (500, 250): logical (500, 250 - 500); the client
    // is 400 x 200 logical units.
    struct Row {
        int alignment;
        KsDevicePoint logical;
    };
    const Row rows[] = {{0, {500, -250}}, {1, {100, -250}}, {2, {500, -50}}, {3, {100, -50}}, {4, {300, -150}}, {9, {500, -250}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.alignment);
        EXPECT_EQ(f->ScrollPointFor({1000, 500}, row.alignment), row.logical);
    }
    f->ScrollToPoint({1000, 500}, 4);
    EXPECT_EQ(host.scroll, (KsDevicePoint{300, 150}));
    EXPECT_EQ(view.m_visibleRect.p1.x, 300.0f);
}

TEST_F(DrawViewTest, HandlePointsAndMoveHandleTo)
{
    ASSERT_EQ(CKsDrawObject::HandleSize(), 5);
    TestFigure* f = AddFigure(500);
    auto* o = new TestBar(0, 0, 0, 0, 0xFF | movable);
    f->AddObjects({o});
    Layout();
    const KsDeviceRect start{100, 100, 201, 151};   // l, t, r, b
    struct Row {
        int handle;
        KsDevicePoint point;
        KsDeviceRect moved;   // after dragging the handle by (+10, +20)
    };
    const Row rows[] = {
        {0, {95, 95}, {110, 120, 201, 151}},   {1, {148, 95}, {100, 120, 201, 151}},
        {2, {201, 95}, {100, 120, 211, 151}},  {3, {201, 123}, {100, 100, 211, 151}},
        {4, {201, 151}, {100, 100, 211, 171}}, {5, {148, 151}, {100, 100, 201, 171}},
        {6, {95, 151}, {110, 100, 201, 171}},  {7, {95, 123}, {110, 100, 201, 151}},
        {8, {148, 123}, {110, 120, 211, 171}}, {-1, {95, 95}, {100, 100, 201, 151}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.handle);
        o->m_bounds = start;
        EXPECT_EQ(o->GetHandlePoint(row.handle), row.point);
        o->MoveHandleTo(row.handle, {row.point.x + 10, row.point.y + 20});
        EXPECT_EQ(o->m_bounds, row.moved);
    }
    // Handle 3 by +10 at one pixel per world unit: the right edge moves 10 world units.
    EXPECT_EQ(o->resizes[3].second, CKsSize(10, 0));
    // Hit tests: handles first, the body when the object may move.
    o->m_bounds = start;
    EXPECT_EQ(o->HitTest({97, 97}, true), 0);
    EXPECT_EQ(o->HitTest({150, 120}, true), 8);
    EXPECT_EQ(o->HitTest({150, 120}, false), 8);
    o->m_nFlags = CKsDrawObject::selectable | 0x08;
    EXPECT_EQ(o->HitTest({150, 120}, true), -1);   // the body of an object that cannot move
    EXPECT_EQ(o->HitTest({203, 125}, true), 3);
    // A rubber band of zero width still meets objects on its line.
    EXPECT_TRUE(o->IntersectsRect({150, 0, 150, 300}));
    EXPECT_FALSE(o->IntersectsRect({250, 0, 250, 300}));
}

TEST_F(DrawViewTest, SelectionMarksAreAFrameThreePixelsWideAndEightHandles)
{
    TestFigure* f = AddFigure(500);
    auto* a = new TestBar(100, 400, 100, 100, movable | 0x08);
    auto* b = new TestBar(400, 400, 100, 100, movable | 0x08);
    f->AddObjects({a});
    f->AddObjects({b});
    Layout();
    f->Select(b, false, false);
    f->Select(a, true, false);
    host.device.Clear();
    a->DrawTracker(host.device);
    const auto frames = host.device.Calls("DrawFocusRect");
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].values, (std::vector<int>{99, 99, 202, 202}));
    EXPECT_EQ(frames[2].values, (std::vector<int>{97, 97, 204, 204}));
    EXPECT_EQ(host.device.Count("Rectangle"), 8);
    // The current object's enabled handle is filled dark blue, the rest white.
    std::vector<KsColorRef> fills;
    for (const KsRecordedCall& c : host.device.Calls())
        if (c.name == "SelectBrush")
            fills.push_back(static_cast<KsColorRef>(c.values[1]));
    ASSERT_GE(fills.size(), 4u);
    EXPECT_EQ(fills[1 + 3], 0x800000u);
    EXPECT_EQ(fills[1 + 2], 0xFFFFFFu);
    EXPECT_EQ(host.device.Pen().colour, 0x000000u);   // the pen given back
}

TEST_F(DrawViewTest, RectObjectKeepsItsCornersUnderTheBaseMoves)
{
    TestFigure* f = AddFigure(500);
    auto* r = new CRectDrawObject(CKsRect(100, 400, 200, 300), 7);
    f->AddObjects({r});
    Layout();
    EXPECT_EQ(r->m_nFlags, 0x1008);
    EXPECT_TRUE(r->IsHandleEnabled(3));
    EXPECT_FALSE(r->IsHandleEnabled(8));
    EXPECT_EQ(r->m_bounds, (KsDeviceRect{100, 100, 201, 201}));
    r->MoveTopLeftTo({0, 0});
    r->SetBounds({0, 0, 5, 5});
    r->MoveHandleTo(3, {300, 150});
    EXPECT_EQ(r->GetRect(), CKsRect(100, 400, 200, 300));
    r->MoveByWorld({10, -10});
    EXPECT_EQ(r->GetRect(), CKsRect(110, 390, 210, 290));
    r->OffsetBounds({-10, 10});
    EXPECT_EQ(r->GetRect(), CKsRect(100, 380, 200, 280));
    r->MoveEndBy({5, 0});
    EXPECT_EQ(r->GetRect(), CKsRect(100, 380, 205, 280));
    r->MoveStartBy({0, 5});
    EXPECT_EQ(r->GetRect(), CKsRect(100, 385, 205, 280));
}

// The selection tool's states, one row per event, checked after each.
TEST_F(BoundFigureTest, SelectToolStateTable)
{
    AddBars(movable | 0x08, 0, {100, 400});
    auto* tool = static_cast<CSelectDrawTool*>(view.GetTool());
    enum Event { press, move, release, dblclick, tab };
    struct Row {
        const char* name;
        Event event;
        KsDevicePoint point;
        int flags;
        // expected
        int mode;
        bool captured;
        std::vector<int> selected;   // bars
        int current;                 // -1 none
        int overlays;
    };
    const int none = CSelectDrawTool::none, band = CSelectDrawTool::rubberBand, mv = CSelectDrawTool::move,
              rs = CSelectDrawTool::resize;
    const Row rows[] = {
        {"press on bar 0 selects it", press, {150, 150}, 0, none, false, {0}, 0, 0},
        {"release without a move starts no drag", release, {150, 150}, 0, none, false, {0}, 0, 0},
        {"press on its handle 3 keeps the selection", press, {203, 150}, 0, none, false, {0}, 0, 0},
        {"the first move resizes", move, {213, 150}, 0, rs, true, {0}, 0, 0},
        {"release ends the resize", release, {213, 150}, 0, rs, false, {0}, 0, 0},
        {"press on bar 1 selects it alone", press, {450, 150}, 0, rs, false, {1}, 1, 0},
        {"the first move on a movable object moves", move, {460, 150}, 0, mv, true, {1}, 1, 1},
        {"release moves it to its outline", release, {460, 150}, 0, mv, false, {1}, 1, 0},
        {"press on nothing clears", press, {50, 50}, 0, mv, false, {}, -1, 0},
        {"the first move spans a rubber band", move, {600, 250}, 0, band, true, {}, -1, 1},
        {"release selects what the band meets", release, {600, 250}, 0, band, false, {0, 1}, 1, 0},
        {"Ctrl+press on bar 0 adds it as current", press, {150, 150}, CKsDrawTool::mkControl, band, false, {0, 1}, 0, 0},
        {"release", release, {150, 150}, CKsDrawTool::mkControl, band, false, {0, 1}, 0, 0},
        {"Shift+double-click deselects", dblclick, {150, 150}, CKsDrawTool::mkShift, band, false, {1}, -1, 0},
        {"Tab selects the first object", tab, {0, 0}, 0, band, false, {0}, 0, 0},
        {"Tab again the next", tab, {0, 0}, 0, band, false, {1}, 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        switch (row.event) {
        case press:
            view.OnLeftButtonDown(row.flags, row.point);
            host.RunPosted();
            break;
        case move: view.OnMouseMove(row.flags, row.point); break;
        case release: view.OnLeftButtonUp(row.flags, row.point); break;
        case dblclick: view.OnDoubleClick(row.flags, row.point); break;
        case tab: view.OnKeyDown(CKsDrawTool::vkTab, 1, 0); break;
        }
        EXPECT_EQ(tool->m_nMode, row.mode);
        EXPECT_EQ(CKsDrawView::GetCaptureView() == &view, row.captured);
        std::vector<CKsDrawObject*> expected;
        for (int i : row.selected)
            expected.push_back(bars[i]);
        std::vector<CKsDrawObject*> selection = figure->GetSelection();
        std::sort(selection.begin(), selection.end());
        std::vector<CKsDrawObject*> sortedExpected = expected;
        std::sort(sortedExpected.begin(), sortedExpected.end());
        EXPECT_EQ(selection, sortedExpected);
        EXPECT_EQ(figure->GetCurrentObject(), row.current < 0 ? nullptr : bars[row.current]);
        EXPECT_EQ(static_cast<int>(host.overlay.size()), row.overlays);
    }
    // The resize reached the object; the move stored its x; the click changed no record.
    EXPECT_EQ(bars[0]->resizes.size(), 1u);
    EXPECT_EQ(bars[0]->moves.size(), 0u);
    EXPECT_EQ(records[0]->m_float, 100);
    EXPECT_EQ(records[1]->m_float, 410);
    // A double click without modifiers asks for the properties; the press action was abandoned.
    view.OnDoubleClick(0, {150, 150});
    EXPECT_EQ(host.commands, std::vector<int>{KsDrawCmd::properties});
}

TEST_F(BoundFigureTest, ContextMenuItemsFollowTheSelection)
{
    AddBars(movable, 0, {100});
    auto items = view.ContextMenuItems({150, 150});
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[0].command, KsDrawCmd::deleteSelection);
    EXPECT_FALSE(items[0].enabled);
    EXPECT_EQ(items[2].command, 0);
    EXPECT_TRUE(items[3].enabled);
    EXPECT_FALSE(items[6].enabled);   // the base objects have no properties
    figure->Select(bars[0], false, false);
    items = view.ContextMenuItems({150, 150});
    EXPECT_TRUE(items[0].enabled);
    EXPECT_FALSE(items[1].enabled);
    // Keys of the base tool: Delete sends the delete command, not with Ctrl held.
    view.OnKeyDown(CKsDrawTool::vkDelete, 1, 0);
    host.keysDown = {CKsDrawTool::vkControl};
    view.OnKeyDown(CKsDrawTool::vkReturn, 1, 0);
    EXPECT_EQ(host.commands, std::vector<int>{KsDrawCmd::deleteSelection});
}

}
