// The draw view's rules without its window: drawing size and its clamp, zoom steps, snapping,
// the stacking of figures, the redraw lock with the document's messages and hints, the commands,
// the remembered state and the walk over the objects with Tab.
#include "DrawFixture.h"
#include "KsRuler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Drives a draw view through a fake host and checks what the host and the figures are told: scroll
// sizes, paints, rebuilds, selections and the rectangles visible before a zoom. Most tests add
// figures, call Layout to size the view and paint once, and then send commands, messages, hints or
// keys. Paint counts are reset after that first paint, because the fake counts each paint the view
// accepts. Expected values sit in tables whose rows often share one view, so the state a row
// leaves behind can matter to the next. The ruler tests at the end call free functions and need no
// view.
TEST_F(DrawViewTest, DrawingSizeGivesTheScrollSizeInLogicalUnits)
{
    struct Row {
        const char* name;
        float width, height, zoom;
        std::int64_t totalWidth, totalHeight;
    };
    // A scroll size is the drawing size times the zoom. When one side would pass 2^31, both are
    // scaled by the same factor, so the proportions hold: 1000 · 0.536870912 = 536.87, rounded to
    // 537.
    const Row rows[] = {
        {"1000 x 500 at zoom 1: 100 x 50 mm", 1000, 500, 1.0f, 1000, 500},
        {"height 0 takes the width", 800, 0, 1.0f, 800, 800},
        {"zoom 2 doubles", 1000, 500, 2.0f, 2000, 1000},
        // k = 2^31 / 4e9 = 0.536870912: the width lands on 2^31, the height on 536.87 -> 537.
        {"width beyond 2^31 clamps the scale", 4.0e9f, 1000, 1.0f, 2147483648LL, 537},
        {"height beyond 2^31 clamps the scale", 1000, 4.0e9f, 1.0f, 537, 2147483648LL},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The zoom is written directly, before the size, because SetDrawingSize works out the
        // totals from the zoom it finds.
        view.m_fZoom = row.zoom;
        view.SetDrawingSize(row.width, row.height, 1.0f, 2);
        EXPECT_EQ(host.totalWidth, row.totalWidth);
        EXPECT_EQ(host.totalHeight, row.totalHeight);
        EXPECT_EQ(view.m_fZoom, row.zoom);   // the clamp leaves the zoom alone
    }
}

TEST_F(DrawViewTest, VisibleRectangleAndDeviceWorldConversion)
{
    AddFigure(500);
    Layout();
    // World 1000 x 500 over a client of 1000 x 500 pixels of one logical unit each.
    EXPECT_EQ(view.m_visibleRect, CKsRect(0, 500, 1000, 0));
    EXPECT_EQ(view.DeviceToWorld({250, 100}), CKsPoint(250, 400));
    EXPECT_EQ(view.WorldToDevice({250, 400}), (KsDevicePoint{250, 100}));
    // Scrolled down by 100 pixels at zoom 2 the view shows world y 450 to 200.
    view.m_fZoom = 2.0f;
    // 100 pixels at zoom 2 are 50 world units, so the top is 500 - 50 = 450. The 500 pixel client
    // then shows 250 units, down to 200, and its width shows 1000 / 2 = 500. Neither the zoom
    // field nor the scroll position refreshes the rectangle by itself, hence the call below.
    host.scroll = {0, 100};
    view.UpdateVisibleRect();
    EXPECT_EQ(view.m_visibleRect, CKsRect(0, 450, 500, 200));
    // Nothing non-finite or divided by zero reaches a device coordinate.
    EXPECT_EQ(view.WorldToDevice({std::nanf(""), std::numeric_limits<float>::infinity()}), (KsDevicePoint{0, 0}));
    // With an empty client the visible rectangle has no extent to divide by. The result has to be
    // finite; its exact value is left open.
    host.width = host.height = 0;
    view.UpdateVisibleRect();
    const CKsPoint p = view.DeviceToWorld({10, 10});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST_F(DrawViewTest, ZoomStepsAndLimits)
{
    AddFigure(500);
    Layout();
    struct Row {
        const char* name;
        float from;
        int command;
        float expected;
    };
    // A step multiplies or divides by 1.5, but one that would cross 1 stops there and the ends are
    // held at 0.25 and 4. So 0.8 · 1.5 = 1.2 becomes 1, 3.375 · 1.5 = 5.06 becomes 4, and 0.3 /
    // 1.5 = 0.2 becomes 0.25.
    const Row rows[] = {
        {"in from 0.8 stops at 1", 0.8f, KsDrawCmd::zoomIn, 1.0f},
        {"out from 1.2 stops at 1", 1.2f, KsDrawCmd::zoomOut, 1.0f},
        {"in from 1", 1.0f, KsDrawCmd::zoomIn, 1.5f},
        {"in from 3.375 reaches the maximum", 3.375f, KsDrawCmd::zoomIn, 4.0f},
        {"out from 0.3 reaches the minimum", 0.3f, KsDrawCmd::zoomOut, 0.25f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        view.SetZoom(row.from);
        view.OnCommand(row.command);
        EXPECT_FLOAT_EQ(view.m_fZoom, row.expected);
    }

    view.SetZoom(1.0f);
    const float up[] = {1.5f, 2.25f, 3.375f, 4.0f};
    for (float z : up) {
        EXPECT_TRUE(view.GetCommandState(KsDrawCmd::zoomIn).enabled);
        view.OnCommand(KsDrawCmd::zoomIn);
        EXPECT_FLOAT_EQ(view.m_fZoom, z);
    }
    EXPECT_FALSE(view.GetCommandState(KsDrawCmd::zoomIn).enabled);
    // The way down does not retrace the way up, because the last step up was cut short at 4: it
    // passes 2.667, 1.778 and 1.185 instead of 3.375, 2.25 and 1.5.
    const float down[] = {4.0f / 1.5f, 4.0f / 2.25f, 4.0f / 3.375f};
    for (float z : down) {
        view.OnCommand(KsDrawCmd::zoomOut);
        EXPECT_FLOAT_EQ(view.m_fZoom, z);
    }
    view.OnCommand(KsDrawCmd::zoomOut);
    // 1.185 / 1.5 = 0.79 would cross 1, so the zoom is set to 1 itself. The exact comparison shows
    // that no rounding error is left after a round trip.
    EXPECT_EQ(view.m_fZoom, 1.0f);   // exactly
    EXPECT_EQ(host.totalWidth, 1000);
    // The figures hear of each zoom with the rectangle visible before it.
    auto* figure = static_cast<TestFigure*>(view.GetFirstFigure());
    // This must stop the test on failure, since back() on an empty vector is undefined.
    ASSERT_FALSE(figure->zoomRects.empty());
    // The last step went out from 4 / 3.375: 1000 / z = 843.75 wide, 500 / z = 421.875 high.
    const CKsRect& shown = figure->zoomRects.back();
    EXPECT_FLOAT_EQ(shown.p2.x - shown.p1.x, 843.75f);
    EXPECT_FLOAT_EQ(shown.p1.y - shown.p2.y, 421.875f);

    // Zoom in is disabled where 1.5 times the zoom would take the drawing beyond 2^31.
    view.SetDrawingSize(2.0e9f, 100, 1.0f, 2);
    // At zoom 1 the width of 2.0e9 still fits, but 1.5 times that is 3.0e9, above 2147483648. The
    // zoom is far below its maximum of 4, so here the size is what disables the command.
    EXPECT_FALSE(view.GetCommandState(KsDrawCmd::zoomIn).enabled);
}

TEST_F(DrawViewTest, SnappingRoundsToTheNearerGridLine)
{
    // With a grid spacing of 100, a value halfway between two lines goes to the higher one, also
    // below zero: 150 becomes 200 and -150 becomes -100, while -151 is nearer to -200.
    const std::pair<float, float> rows[] = {{150, 200}, {149, 100}, {-150, -100}, {-151, -200}, {100, 100}, {0, 0}};
    for (auto [value, snapped] : rows) {
        SCOPED_TRACE(value);
        EXPECT_EQ(view.SnapToGrid(value), snapped);
    }
    // A point snaps by the view's capabilities and only while snapping is on.
    view.m_nCapabilities = CKsDrawView::capVertGrid;
    // Vertical grid lines fix x alone, so 149 moves to 100 and y stays at 151.
    CKsPoint p(149, 151);
    view.SnapPointToGrid(p);
    EXPECT_EQ(p, CKsPoint(100, 151));
    view.m_nCapabilities = CKsDrawView::capVertGrid | CKsDrawView::capHorzGrid;
    // Snapping is on at the start, so the command switches it off. Both grid directions are
    // available by now, so an unchanged point can be put down to the switch.
    view.OnCommand(KsDrawCmd::snap);
    p = {149, 151};
    view.SnapPointToGrid(p);
    EXPECT_EQ(p, CKsPoint(149, 151));
}

TEST_F(DrawViewTest, FiguresStackFirstOnTopAndFigureAtFindsTheBand)
{
    TestFigure* a = AddFigure(300);
    TestFigure* b = AddFigure(200);
    Layout();
    EXPECT_EQ(view.m_worldSize, CKsSize(1000, 500));
    EXPECT_EQ(b->GetOriginInView(), CKsPoint(0, 0));
    // The first figure stands on the second: B fills world y 0 to 200 and A starts at 200 and
    // reaches 500.
    EXPECT_EQ(a->GetOriginInView(), CKsPoint(0, 200));
    struct Row {
        const char* name;
        float worldY;
        CKsFigure* expected;
    };
    // The bands are open at the bottom: a point below the drawing belongs to the last figure,
    // while a point above it belongs to none.
    const Row rows[] = {
        {"350 in A", 350, a}, {"150 in B", 150, b}, {"-10 below all in B", -10, b}, {"510 above all in none", 510, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Device y = 500 - world y.
        EXPECT_EQ(view.FigureAt({10, static_cast<int>(500 - row.worldY)}), row.expected);
    }
    // These are device points: y 350 is world 500 - 350 = 150, inside B, and y -10 is world 510,
    // above both figures.
    view.SelectFigureAt({10, 350});
    EXPECT_EQ(view.GetCurrentFigure(), b);
    view.SelectFigureAt({10, -10});
    EXPECT_EQ(view.GetCurrentFigure(), b);   // none found keeps the current one
}

TEST_F(DrawViewTest, CalculationPaintsOnceAtItsEnd)
{
    AddFigure(500);
    Layout();
    // The messages go through the document, so the view has to be registered with it first. It is
    // taken out again at the end because it is a member of the fixture.
    doc.AddView(&view);
    host.paints = 0;
    doc.SendToAllViews(KsDrawMsg::calcBegins, 0, 0);
    for (int i = 0; i < 3; ++i) {
        view.OnUpdate(0, nullptr);   // invalidated by a change
        view.OnUpdate(2, nullptr);   // an immediate repaint, unless locked
        // The fake clears its dirty flag even when the view refuses to paint. The test does not
        // ask for an update after calcEnded, so the one paint counted there has to be started by
        // the view as its lock ends.
        host.UpdateNow();
    }
    EXPECT_EQ(host.paints, 0);
    doc.SendToAllViews(KsDrawMsg::calcEnded, 0, 0);
    EXPECT_EQ(host.paints, 1);
    doc.RemoveView(&view);
}

// An lParam of 0 locks, and so does one with bit 8 set: 12 is 8 + 4 and locks, whereas 4 or 1
// alone does not.
TEST_F(DrawViewTest, BulkChangeLocksByItsLParamBit)
{
    AddFigure(500);
    Layout();
    struct Row {
        std::intptr_t lParam;
        bool locks;
    };
    const Row rows[] = {{0, true}, {8, true}, {12, true}, {1, false}, {4, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.lParam);
        host.paints = 0;
        view.OnViewMessage(KsDrawMsg::bulkBegins, 0, row.lParam);
        EXPECT_EQ(view.GetRedrawLock(), row.locks ? 1 : 0);
        view.OnUpdate(0, nullptr);
        host.UpdateNow();
        EXPECT_EQ(host.paints, row.locks ? 0 : 1);
        // The end carries the same lParam as the begin, so an unlocked pair does not take away a
        // lock it never added. A locked change paints here for the first time; an unlocked one has
        // painted already and must not paint twice.
        view.OnViewMessage(KsDrawMsg::bulkEnded, 0, row.lParam);
        EXPECT_EQ(view.GetRedrawLock(), 0);
        EXPECT_EQ(host.paints, 1);
    }
    // An unmatched end does not take the lock below 0.
    view.EndRedrawLock();
    EXPECT_EQ(view.GetRedrawLock(), 0);
}

TEST_F(DrawViewTest, MessageAndHintTable)
{
    TestFigure* a = AddFigure(300);
    TestFigure* b = AddFigure(200);
    Layout();
    struct Row {
        const char* name;
        bool hint;
        unsigned id;
        std::uintptr_t wParam;
        int paints, rebuilds;
        // Whether the window is still invalid afterwards. A repaint at once leaves this false
        // because the fake clears the flag when it updates; a rebuild leaves it true for a later
        // paint.
        bool dirty;
    };
    const Row rows[] = {
        {"32788 colours repaint at once", false, static_cast<unsigned>(KsDrawMsg::coloursChanged), 0, 1, 0, false},
        {"32789 colours repaint at once", false, static_cast<unsigned>(KsDrawMsg::coloursChanged2), 0, 1, 0, false},
        {"32790 passes the state", false, static_cast<unsigned>(KsDrawMsg::calcStateChanged), 3, 0, 0, false},
        {"32809 rebuilds every figure", false, static_cast<unsigned>(KsDrawMsg::rebuild), 0, 0, 1, true},
        {"32771 does nothing", false, 32771, 0, 0, 0, false},
        {"hint 0 invalidates", true, 0, 0, 0, 0, true},
        {"hint 2 repaints at once", true, 2, 0, 1, 0, false},
        {"hint 32809 as the message", true, 32809, 0, 0, 1, true},
        {"hint 7 is ignored", true, 7, 0, 0, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        host.paints = 0;
        // Rows share one view, and a rebuild or hint 0 leaves the window invalid, so each row
        // starts from a clean flag and empty counters.
        host.dirty = false;
        a->rebuilds = b->rebuilds = 0;
        a->calcStates.clear();
        if (row.hint) {
            host.dirty = false;
            view.OnUpdate(static_cast<int>(row.id), nullptr);
        } else {
            view.OnViewMessage(static_cast<KsViewMsg>(row.id), row.wParam, 0);
        }
        EXPECT_EQ(host.paints, row.paints);
        EXPECT_EQ(a->rebuilds, row.rebuilds);
        EXPECT_EQ(b->rebuilds, row.rebuilds);
        EXPECT_EQ(host.dirty, row.dirty);
        // The state arrives in wParam, which a hint does not carry, so this is checked for the
        // message form alone.
        if (static_cast<KsViewMsg>(row.id) == KsDrawMsg::calcStateChanged && !row.hint) {
            EXPECT_EQ(a->calcStates, std::vector<int>{3});
        }
    }
}

TEST_F(DrawViewTest, CommandsEnabledAndChecked)
{
    AddFigure(500);
    Layout();
    EXPECT_FALSE(view.GetCommandState(KsDrawCmd::crosshair).enabled);
    EXPECT_FALSE(view.GetCommandState(KsDrawCmd::grid).enabled);
    // One direction is enough to enable the crosshair or the grid; both commands were disabled
    // while the view had no capability.
    view.m_nCapabilities = CKsDrawView::capVertCross | CKsDrawView::capVertGrid;
    EXPECT_TRUE(view.GetCommandState(KsDrawCmd::crosshair).enabled);
    view.OnCommand(KsDrawCmd::crosshair);
    EXPECT_TRUE(view.GetCommandState(KsDrawCmd::crosshair).checked);
    view.OnCommand(KsDrawCmd::grid);
    EXPECT_TRUE(view.GetCommandState(KsDrawCmd::grid).checked);
    // Snapping and the selection tool are checked without a command here: snapping is on by
    // default, and the fixture sets that tool.
    EXPECT_TRUE(view.GetCommandState(KsDrawCmd::snap).checked);
    EXPECT_TRUE(view.GetCommandState(KsDrawCmd::selectTool).checked);
    // Copy and paste stay disabled; cut deletes as delete does, enabled with a selection only.
    EXPECT_FALSE(view.GetCommandState(KsDrawCmd::copy).enabled);
    EXPECT_FALSE(view.GetCommandState(KsDrawCmd::paste).enabled);
    EXPECT_FALSE(view.GetCommandState(KsDrawCmd::cut).enabled);
    EXPECT_FALSE(view.GetCommandState(KsDrawCmd::deleteSelection).enabled);
    // An unknown command returns false, which tells the caller that it was not handled.
    EXPECT_FALSE(view.OnCommand(12345));
}

TEST_F(DrawViewTest, CrosshairFollowsTheMouseByCapability)
{
    AddFigure(500);
    Layout();
    view.m_nCapabilities = CKsDrawView::capVertCross;
    view.m_bCrosshairOn = true;
    view.OnMouseMove(0, {120, 40});
    // A direction without its capability holds -1, which means no line there; the mouse's y of 40
    // is therefore dropped until the horizontal crosshair is allowed.
    EXPECT_EQ(view.GetCrosshairPoint(), (KsDevicePoint{120, -1}));
    view.m_nCapabilities |= CKsDrawView::capHorzCross;
    view.OnMouseMove(0, {130, 50});
    EXPECT_EQ(view.GetCrosshairPoint(), (KsDevicePoint{130, 50}));
    view.ClearCrosshair();
    EXPECT_EQ(view.GetCrosshairPoint(), (KsDevicePoint{-1, -1}));
}

TEST_F(DrawViewTest, ViewStateIsSavedAndRestored)
{
    AddFigure(500);
    // The capability has to be set before the initial update, because the remembered crosshair is
    // restored only where the view can show one.
    view.m_nCapabilities = CKsDrawView::capHorzCross;
    CKsDrawViewData data;
    data.m_fZoom = 2.25f;
    data.m_fGridSpacing = 50;
    data.m_bSnap = false;
    data.m_bGridVisible = true;
    data.m_bCrosshairOn = true;
    view.OnInitialUpdate(&data);
    EXPECT_EQ(view.m_fZoom, 2.25f);
    // The restored zoom is in force when the drawing is sized: 1000 · 2.25 = 2250.
    EXPECT_EQ(host.totalWidth, 2250);
    CKsDrawViewData saved;
    view.SaveViewState(saved);
    EXPECT_EQ(saved, data);

    // Without a crosshair capability the remembered crosshair is not restored.
    CKsDrawView other(&host);
    // This view gets the same remembered data but no capabilities.
    other.OnInitialUpdate(&data);
    EXPECT_FALSE(other.m_bCrosshairOn);
    host.view = &view;
}

TEST_F(DrawViewTest, OptionsDialogValuesInPerCentAndBack)
{
    AddFigure(500);
    Layout();
    view.m_nCapabilities = CKsDrawView::capVertGrid;
    view.SetZoom(1.5f);
    // The dialog works in per cent and the view in factors, so 1.5 reads as 150 and the limits
    // 0.25 and 4 as 25 and 400. The available flags follow the capabilities set above.
    KsDrawViewOptions o = view.GetOptions();
    EXPECT_FLOAT_EQ(o.zoomPercent, 150.0f);
    EXPECT_FLOAT_EQ(o.minZoomPercent, 25.0f);
    EXPECT_FLOAT_EQ(o.maxZoomPercent, 400.0f);
    EXPECT_TRUE(o.gridAvailable);
    EXPECT_FALSE(o.crosshairAvailable);
    o.zoomPercent = 250;
    o.gridSpacing = 50;
    o.gridVisible = true;
    o.snap = false;
    view.ApplyOptions(o);
    EXPECT_FLOAT_EQ(view.m_fZoom, 2.5f);
    EXPECT_EQ(host.totalWidth, 2500);
    EXPECT_EQ(view.m_fGridSpacing, 50.0f);
    EXPECT_TRUE(view.m_bGridVisible);
    EXPECT_FALSE(view.m_bSnap);
    o.zoomPercent = 1000;   // beyond the maximum
    o.gridSpacing = 0;      // below the dialog's limit
    // Values out of range are pulled to the nearest limit instead of being refused: 1000 per cent
    // becomes 4.0 and a spacing of 0 becomes 1, so snapping does not divide by zero.
    view.ApplyOptions(o);
    EXPECT_EQ(view.m_fZoom, 4.0f);
    EXPECT_EQ(view.m_fGridSpacing, 1.0f);
}

TEST_F(DrawViewTest, TabWalksTheSelectableObjectsOverTheFigures)
{
    TestFigure* a = AddFigure(300);
    TestFigure* b = AddFigure(200);
    auto* a0 = new TestBar(0, 300, 10, 10, CKsDrawObject::selectable);
    auto* a1 = new TestBar(20, 300, 10, 10, 0);   // not selectable
    auto* a2 = new TestBar(40, 300, 10, 10, CKsDrawObject::selectable);
    auto* b0 = new TestBar(0, 200, 10, 10, CKsDrawObject::selectable);
    // Each object gets a figure object of its own, so the walk has to cross from one figure object
    // to the next as well as from figure to figure.
    a->AddObjects({a0});
    a->AddObjects({a1});
    a->AddObjects({a2});
    b->AddObjects({b0});
    Layout();
    struct Row {
        const char* name;
        bool shift;
        CKsDrawObject* selected;
        CKsFigure* figure;
    };
    // The rows run in order on one view, each starting from the object the row before selected;
    // moving or removing one changes what the later rows must expect.
    const Row rows[] = {
        {"first object of the first figure", false, a0, a},
        {"skips the one that cannot be selected", false, a2, a},
        {"on into the next figure", false, b0, b},
        {"round to the first figure", false, a0, a},
        {"Shift+Tab back round to the last figure", true, b0, b},
        {"Shift+Tab into the previous figure", true, a2, a},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        host.keysDown.clear();
        if (row.shift)
            host.keysDown.insert(CKsDrawTool::vkShift);
        view.OnKeyDown(CKsDrawTool::vkTab, 1, 0);
        EXPECT_EQ(view.GetCurrentFigure(), row.figure);
        EXPECT_EQ(row.figure->GetCurrentObject(), row.selected);
        EXPECT_EQ(row.figure->GetSelection(), std::vector<CKsDrawObject*>{row.selected});
        // The cast gives both branches of the conditional the type CKsFigure*. The other figure's
        // selection must be empty, so a step into a new figure also clears the one it left.
        CKsFigure* other = row.figure == a ? static_cast<CKsFigure*>(b) : a;
        EXPECT_TRUE(other->GetSelection().empty());
    }
    // With Ctrl held Tab does nothing.
    host.keysDown = {CKsDrawTool::vkControl};
    // The last row left a2 current, so an unchanged a2 shows that the key was ignored.
    view.OnKeyDown(CKsDrawTool::vkTab, 1, 0);
    EXPECT_EQ(a->GetCurrentObject(), a2);
}

TEST(RulerTicks, LabelledTicksFallOnTheStepsInsideTheRange)
{
    struct Row {
        const char* name;
        float left, right;
        std::vector<std::string> labels;
    };
    // Ticks are multiples of the step within the range, with both ends included: 120 to 480 starts
    // at 200, and 0 to 500 has labels at 0 and at 500.
    const Row rows[] = {
        {"120 to 480", 120, 480, {"200", "300", "400"}},
        {"0 to 500", 0, 500, {"0", "100", "200", "300", "400", "500"}},
        {"-250 to 50", -250, 50, {"-200", "-100", "0"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<KsRulerTick> ticks = RulerTicks(row.left, row.right, 100, 360, 3, "%.0f", false);
        std::vector<std::string> labels;
        for (const KsRulerTick& t : ticks)
            labels.push_back(t.label);
        EXPECT_EQ(labels, row.labels);
    }
    // 120 to 480 over 360 pixels: one pixel per unit, after the left offset of 3.
    const std::vector<KsRulerTick> ticks = RulerTicks(120, 480, 100, 360, 3, "", false);
    ASSERT_EQ(ticks.size(), 3u);
    // x is the distance from the left end in pixels plus the offset: (200 - 120) · 1 + 3 = 83, and
    // (400 - 120) · 1 + 3 = 283.
    EXPECT_EQ(ticks[0].x, 83);
    EXPECT_EQ(ticks[2].x, 283);
    for (const KsRulerTick& t : ticks)
        EXPECT_TRUE(t.label.empty());   // an empty format writes no text
    // The last argument turns the sign of the labels round, so the tick at 100 reads -100.
    EXPECT_EQ(RulerTicks(0, 500, 100, 500, 0, "%.0f", true)[1].label, "-100");
    // A step of 0 gives no ticks, since stepping by it would never reach the right end.
    EXPECT_TRUE(RulerTicks(0, 500, 0, 500, 0, "%.0f", false).empty());
}

// The steps a ruler draws: the view's step widened by 1, 2, 5 per decade until the ticks stand
// the asked pixels apart; a step that cannot be scaled is kept.
TEST(RulerTicks, TheStepWidensUntilTheTicksStandApart)
{
    // The factors run 1, 2, 5, 10, 20, 50 and so on until step · pixelsPerUnit reaches minPixels.
    // For the beam, 50 · 20 = 1000 units cover 30 pixels, too few for 40, so the next factor gives
    // 2500 units and 75 pixels. A step or scale of 0 could never reach the distance and is
    // returned as it came.
    const struct {
        const char* name;
        float step;
        double pixelsPerUnit, minPixels;
        float shown;
    } rows[] = {
        {"far enough apart already", 100, 0.1, 5, 100},
        {"twice", 100, 0.03, 5, 200},
        {"five times", 100, 0.015, 5, 500},
        {"a beam of 10 m over 300 px, labels 40 px", 50, 0.03, 40, 2500},
        {"a decade and a half", 10, 0.001, 40, 50000},
        {"no step", 0, 0.1, 5, 0},
        {"no scale", 100, 0, 5, 100},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FLOAT_EQ(RulerStep(row.step, row.pixelsPerUnit, row.minPixels), row.shown);
    }
}

// The text has to be exactly "-0" to change. "-0.0" and "-01" stay, so a longer number that merely
// begins the same way is not altered.
TEST(RulerTicks, FixNegativeZeroTextChangesOnlyMinusZero)
{
    const std::pair<const char*, const char*> rows[] = {{"-0", "0"}, {"-0.0", "-0.0"}, {"-01", "-01"}, {"0", "0"}, {"-", "-"}};
    for (auto [in, out] : rows) {
        SCOPED_TRACE(in);
        // The function edits its argument in place, so it works on a string copied from the table.
        std::string text = in;
        FixNegativeZeroText(text);
        EXPECT_EQ(text, out);
    }
}

}
