// The shared part of the drawing interface: defaults, the geometry values, the quarter-turn
// rotation, quarter circles and the drawn extent, seen through a window drawing on the recorder.

#include "RecordingFixture.h"

#include <cmath>
#include <numbers>

// Pins down the numbers the drawing base hands out and the device calls it makes. The pure
// arithmetic is checked on bare values or on a CClientDCDrawing without a device. The tests that
// draw let a recording device collect calls by name with integer values, which are then compared
// with hand-computed coordinates or with MapX and MapY. Rotation, arc direction and drawn extent
// are state on the drawing, so a call sees what was set before it, and tests with several cases
// set or reset that state between them.
TEST(DrawingDefaults, NewDrawingHasDefaultMarksDirectionRotationAndEmptyExtent)
{
    CClientDCDrawing drawing;
    EXPECT_EQ(drawing.GetArrowSize(), 10);
    EXPECT_EQ(drawing.GetTickSize(), 20);
    EXPECT_EQ(drawing.GetArcDirection(), 1);
    EXPECT_EQ(drawing.m_rotation, -1);
    EXPECT_TRUE(drawing.IsExtentEmpty());
    EXPECT_EQ(drawing.GetDrawnExtent(), (KsDeviceRect{0, 0, 0, 0}));
    EXPECT_TRUE(drawing.IsKindOf(KS_RUNTIME_CLASS(CKsDrawing)));
}

// Both sizes are first moved off their defaults, so the return to 20 and 10 proves that -1 was
// acted on. Zero is an ordinary stored size and must not be mistaken for a request for the
// default.
TEST(DrawingDefaults, MinusOneSetsTheDefaultMarkSizesOtherValuesAreStored)
{
    CClientDCDrawing drawing;
    drawing.SetTickSize(35);
    drawing.SetArrowSize(0);
    EXPECT_EQ(drawing.GetTickSize(), 35);
    EXPECT_EQ(drawing.GetArrowSize(), 0);
    drawing.SetTickSize(-1);
    drawing.SetArrowSize(-1);
    EXPECT_EQ(drawing.GetTickSize(), 20);
    EXPECT_EQ(drawing.GetArrowSize(), 10);
}

TEST(GeometryValues, LineEquations)
{
    struct Row {
        const char* name;
        CKsRect line;
        bool vertical;
        // For a vertical line the intercept holds x instead of y, and the slope is 0. The last row
        // works out as (0 - 2) / (2 - 1) = -2, then 2 + 2 * 1 = 4.
        float slope, intercept;
    } rows[] = {
        {"steep counts as vertical", {0, 0, 1, 150}, true, 0.0f, 0.0f},
        {"vertical at x = 3", {3, -1, 3, 5}, true, 0.0f, 3.0f},
        {"flat counts as horizontal", {0, 0, 150, 1}, false, 0.0f, 0.0f},
        {"horizontal at y = 7", {-2, 7, 4, 7}, false, 0.0f, 7.0f},
        {"sloping 0.5 through the origin", {0, 0, 2, 1}, false, 0.5f, 0.0f},
        {"sloping -2 through (0, 4)", {1, 2, 2, 0}, false, -2.0f, 4.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        KsLineEquation e = row.line.GetLineEquation();
        EXPECT_EQ(e.vertical, row.vertical);
        EXPECT_FLOAT_EQ(e.slope, row.slope);
        EXPECT_FLOAT_EQ(e.intercept, row.intercept);
    }
}

TEST(GeometryValues, PerpendicularsAndPointsOnLines)
{
    KsLineEquation acrossVertical = CKsRect(3, 0, 3, 10).GetPerpendicular({3, 4});
    EXPECT_FALSE(acrossVertical.vertical);
    EXPECT_FLOAT_EQ(acrossVertical.intercept, 4.0f);
    KsLineEquation acrossHorizontal = CKsRect(0, 2, 10, 2).GetPerpendicular({6, 2});
    EXPECT_TRUE(acrossHorizontal.vertical);
    EXPECT_FLOAT_EQ(acrossHorizontal.intercept, 6.0f);
    // The slope 0.5 turns into -1 / 0.5 = -2, and passing through (2, 1) gives the intercept 1 + 2
    // * 2 = 5.
    KsLineEquation acrossSloping = CKsRect(0, 0, 2, 1).GetPerpendicular({2, 1});
    EXPECT_FLOAT_EQ(acrossSloping.slope, -2.0f);
    EXPECT_FLOAT_EQ(acrossSloping.intercept, 5.0f);

    struct Row {
        const char* name;
        KsLineEquation line;
        CKsPoint expected;
    } rows[] = {
        {"vertical: along +y", acrossHorizontal, {6, 7}},
        {"horizontal: along +x", acrossVertical, {8, 4}},
        {"sloping 3/4: towards increasing x", {0.75f, 0.0f, false}, {4, 3}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The start point has to lie on the line under test: (6, 2) on x = 6, (3, 4) on y = 4, and
        // the origin for the sloping one. With slope 3/4 a distance of 5 splits into 5 / 1.25 = 4
        // along x and 3 along y.
        CKsPoint base = row.line.vertical ? CKsPoint(6, 2) : row.line.slope == 0 ? CKsPoint(3, 4) : CKsPoint(0, 0);
        CKsPoint p = CKsRect::PointOnLine(row.line, base, 5.0f);
        EXPECT_NEAR(p.x, row.expected.x, 1e-5);
        EXPECT_NEAR(p.y, row.expected.y, 1e-5);
    }
}

TEST(GeometryValues, PointAlongNormalizeRotate)
{
    CKsRect r(0, 0, 3, 4);
    EXPECT_FLOAT_EQ(r.GetLength(), 5.0f);
    // The distance may exceed the length of 5: the direction (0.6, 0.8) times 10 gives (6, 8).
    // With false the distance runs back from the second point, so 5 ends at the start.
    EXPECT_EQ(r.PointAlong(10, true), CKsPoint(6, 8));
    EXPECT_EQ(r.PointAlong(5, false), CKsPoint(0, 0));
    // A line of zero length has no direction, so the point itself must come back instead of the
    // result of a division by zero.
    CKsRect zero(2, 2, 2, 2);
    EXPECT_EQ(zero.PointAlong(7, true), CKsPoint(2, 2));

    // Each axis is ordered separately: here the x values are exchanged while the y values already
    // stand in order.
    CKsRect n(5, 1, 2, 8);
    n.Normalize();
    EXPECT_EQ(n, CKsRect(2, 1, 5, 8));

    CKsPoint p(1, 0);
    p.Rotate(static_cast<float>(std::numbers::pi / 2));
    // The float cosine of a quarter turn is not exactly 0, hence the tolerance.
    EXPECT_NEAR(p.x, 0.0f, 1e-6);
    EXPECT_NEAR(p.y, 1.0f, 1e-6);
}

TEST(QuarterTurns, PointsAndRectanglesByRotation)
{
    CClientDCDrawing d;
    float x = 1, y = 0;
    // False means rotation is off and the coordinates stay as they were. Rotation 0 also leaves
    // them alone but returns true, so the result tells whether rotation is on, not whether
    // anything moved.
    EXPECT_FALSE(d.RotateQuarter(x, y));
    EXPECT_EQ(CKsPoint(x, y), CKsPoint(1, 0));
    d.m_rotation = 7;   // outside 0 to 3: off
    EXPECT_FALSE(d.RotateQuarter(x, y));

    struct Row {
        int rotation;
        CKsPoint point;
        // The rectangle is more than two turned corners. At rotation 1 the corners (1, 2) and (3,
        // 4) go to (-2, 1) and (-4, 3), but the expected row has the two y values exchanged: the
        // same box, with its corners named in another order. Rotation 3 exchanges the x values,
        // and rotation 2 exchanges both.
        CKsRect rect;
    } rows[] = {
        {0, {1, 2}, {1, 2, 3, 4}},
        {1, {-2, 1}, {-2, 3, -4, 1}},
        {2, {-1, -2}, {-3, -4, -1, -2}},
        {3, {2, -1}, {4, -1, 2, -3}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rotation);
        d.m_rotation = row.rotation;
        CKsPoint p(1, 2);
        EXPECT_TRUE(d.RotateQuarterPoint(p));
        EXPECT_EQ(p, row.point);
        // The coordinates are turned in place, so each row needs fresh ones.
        float x1 = 1, y1 = 2, x2 = 3, y2 = 4;
        EXPECT_TRUE(d.RotateQuarterRect(x1, y1, x2, y2));
        EXPECT_EQ(CKsRect(x1, y1, x2, y2), row.rect);
    }
    d.m_rotation = 1;
    float rx = 1, ry = 0;
    d.RotateQuarter(rx, ry);
    EXPECT_EQ(CKsPoint(rx, ry), CKsPoint(0, 1));
}

TEST(QuarterTurns, WorldWindowTurnedExchangesSizesAndMovesTheOrigin)
{
    RecordingDevice device(100, 100, 1000, 1000);
    struct Row {
        int rotation;
        CKsSize world;
        // The origin moves so that turned points fall inside the turned window. At rotation 1 a
        // point (x, y) becomes (-y, x), and adding the height 10 to the negated y keeps it from
        // going below zero: 10 - 2 = 8 across and 3 up.
        CKsPoint origin;
    } rows[] = {
        {-1, {40, 10}, {3, 2}},
        {1, {10, 40}, {8, 3}},    // (H − oy, ox)
        {2, {40, 10}, {37, 8}},   // (W − ox, H − oy)
        {3, {10, 40}, {2, 37}},   // (oy, W − ox)
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rotation);
        CClientDCDrawing d(&device, false);
        // The rotation must be set before the window, since the call below reads it to choose the
        // sizes and the origin.
        d.m_rotation = row.rotation;
        d.SetWorldWindowRotated(0, 0, 0, 0, 3, 2, 40, 10, 0);
        EXPECT_EQ(d.WorldSize(), row.world);
        CKsPoint origin;
        EXPECT_TRUE(d.GetOrigin(origin));
        EXPECT_EQ(origin, row.origin);
    }
}

TEST_F(WindowDrawingTest, RotatedOperationsTurnTheirPointsPlainOnesNever)
{
    drawing.SetWorldWindow(0, 0, 0, 0, 1000, 1000, 2100, 2970, 0);
    drawing.m_rotation = 1;
    drawing.MoveTo(100, 0);
    // The same arguments as the plain call above, so the two recorded moves differ by the quarter
    // turn alone.
    drawing.MoveToRotated(100, 0);   // (0, 100)
    drawing.LineToPoint(CKsPoint(100, 0), static_cast<float>(std::numbers::pi));   // (0, 100) then (0, −100)
    auto moves = device.Calls("MoveTo");
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].values, (std::vector<int>{drawing.MapX(100), drawing.MapY(0)}));
    EXPECT_EQ(moves[1].values, (std::vector<int>{drawing.MapX(0), drawing.MapY(100)}));
    auto lines = device.Calls("LineTo");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].values, (std::vector<int>{drawing.MapX(0), drawing.MapY(-100)}));

    CKsLine line(0, 0, 100, 0);
    CKsLine turned = line;
    EXPECT_TRUE(drawing.RotateQuarterLine(turned));
    EXPECT_EQ(turned, CKsLine(0, 0, 0, 100));
    drawing.DrawDimensionLineOfLine(line, 100, nullptr, 0, 0.0f);
    EXPECT_EQ(line, CKsLine(0, 0, 100, 0));   // the caller's line is a copy
    // The turned line is vertical, so its tick extends in x. Had the line stayed horizontal, an
    // upright tick would have equal x values.
    EXPECT_EQ(Strokes(device).back().x1, Strokes(device).back().x2 + 16);   // a tick of a vertical line
}

// A Pie call records the bounding box, then the start point, then the end point. The box's right
// and bottom edges lie one past the last pixel, which is why 150 and 2919 appear as 151 and 2920.
// Direction 2 exchanges start and end and stays in force for the third arc.
TEST_F(WindowDrawingTest, QuarterArcTurnsBothWays)
{
    // centre (100, 100), radius 50: box x 50..150, device rows 2819..2919
    const std::vector<int> box{50, 2819, 151, 2920};
    drawing.DrawQuarterArc(100, 100, 50, 0, true);
    drawing.SetArcDirection(2);
    drawing.DrawQuarterArc(100, 100, 50, 0, true);
    drawing.DrawQuarterArc(100, 100, 50, 4, true);
    auto pies = device.Calls("Pie");
    ASSERT_EQ(pies.size(), 3u);
    auto join = [](std::vector<int> a, std::vector<int> b) { a.insert(a.end(), b.begin(), b.end()); return a; };
    EXPECT_EQ(pies[0].values, join(box, {150, 2869, 100, 2819}));   // right, then top
    EXPECT_EQ(pies[1].values, join(box, {100, 2819, 150, 2869}));   // clockwise: exchanged
    EXPECT_EQ(pies[2].values, join(box, {150, 2919, 50, 2819}));    // any other quadrant: corners, exchanged
    EXPECT_EQ(device.ArcDirection(), 2);
}

// The corner square is drawn first and a white pie is then laid over it, so the order of the calls
// decides what stays visible. Quadrant 1 is the upper left, giving columns 50 to 100 and rows 2819
// to 2869. The white pen and brush are put back in reverse order, and the drawing must not be left
// holding a pen of its own.
TEST_F(WindowDrawingTest, UnfilledQuarterArcCutsAFilletOutOfTheCornerSquare)
{
    drawing.DrawQuarterArc(100, 100, 50, 1, false);
    std::vector<std::string> names;
    for (const KsRecordedCall& c : device.Calls())
        names.push_back(c.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Rectangle", "SelectPen", "SelectBrush", "Pie",
                                               "SelectBrush", "SelectPen"}));
    EXPECT_EQ(device.Calls("Rectangle")[0].values, (std::vector<int>{50, 2819, 101, 2870}));
    EXPECT_EQ(device.Calls("SelectPen")[0].values, (std::vector<int>{0, -1, 0xFFFFFF}));
    EXPECT_EQ(device.Calls("SelectBrush")[0].values, (std::vector<int>{0, 0xFFFFFF, 0}));
    EXPECT_EQ(device.Pen(), (KsLogPen{0, 1, 0}));
    EXPECT_FALSE(drawing.OwnPen());
}

TEST_F(WindowDrawingTest, QuarterArcToStepsAroundTheTurnedCentre)
{
    auto lastPoints = [&]() { return device.Calls("LineTo"); };
    struct Row {
        const char* name;
        int rotation, direction, quadrant;
        // Turning once takes the centre (1000, 1000) to (-1000, 1000) and the final offset (-100,
        // 0) to (0, -100), so the arc ends at (-1000, 900). In the last row, clockwise travel
        // through the upper right ends at the right, not at the top.
        CKsPoint centre, end;    // world
        float signX, signY;      // quadrant of every step around the centre
    } rows[] = {
        {"off, upper left", -1, 1, 1, {1000, 1000}, {900, 1000}, -1, 1},
        {"turned once: lower left about (−1000, 1000)", 1, 1, 1, {-1000, 1000}, {-1000, 900}, -1, -1},
        {"clockwise upper right", -1, 2, 0, {1000, 1000}, {1100, 1000}, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Without clearing, steps from the previous row would count towards the five expected
        // below.
        device.Clear();
        drawing.m_rotation = row.rotation;
        drawing.SetArcDirection(row.direction);
        drawing.QuarterArcToRotated(1000, 1000, 100, row.quadrant, 0.0f);
        auto steps = lastPoints();
        ASSERT_EQ(steps.size(), 5u);
        for (const KsRecordedCall& s : steps) {
            float wx = drawing.DeviceToWorldX(s.values[0]) - row.centre.x;
            float wy = drawing.DeviceToWorldY(s.values[1]) - row.centre.y;
            // Steps are recorded in whole device units, so converting them back to world units
            // needs some slack for rounding.
            EXPECT_GE(wx * row.signX, -0.5f);
            EXPECT_GE(wy * row.signY, -0.5f);
            EXPECT_NEAR(std::hypot(wx, wy), 100.0, 1.0);
        }
        EXPECT_EQ(steps.back().values, (std::vector<int>{drawing.MapX(row.end.x), drawing.MapY(row.end.y)}));
    }
}

TEST(TextFromOrigin, DrawsAtTheWindowsLowerLeftCorner)
{
    RecordingDevice device(20, 10, 200, 100);
    CClientDCDrawing drawing(&device, false);
    drawing.SetWorldWindow(0, 0, 0, 0, 5, 3, 200, 100, 0);
    device.Clear();
    // The window's origin (5, 3) must not shift the text: added in, it would give column 5 and row
    // 96. Row 99 is the lowest of the 100 rows.
    drawing.TextOutFromOrigin(0, 0, "hjørne");
    auto texts = device.Calls("TextOut");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].values, (std::vector<int>{0, 99}));
    EXPECT_EQ(texts[0].text, "hjørne");
}

TEST(DrawnExtent, PointsAndBoxesGrowItUntilReset)
{
    CClientDCDrawing d;
    d.AddPointToExtent(5, 6);
    // A point counts as a box of one pixel, with right and bottom exclusive.
    EXPECT_EQ(d.GetDrawnExtent(), (KsDeviceRect{5, 6, 6, 7}));
    d.AddToExtent(0, 10, 3, 12);
    EXPECT_EQ(d.GetLastBox(), (KsDeviceRect{0, 10, 3, 12}));
    // The union takes the smaller left and top and the larger right and bottom: 0 from the box, 6
    // from the point, 6 from the point, 12 from the box. The last box is kept apart and stays as
    // added.
    EXPECT_EQ(d.GetDrawnExtent(), (KsDeviceRect{0, 6, 6, 12}));
    // Joined like any other box, it would pull the top from 6 up to 1.
    d.AddRectToExtent({1, 1, 1, 1});   // empty: adds nothing
    EXPECT_EQ(d.GetDrawnExtent(), (KsDeviceRect{0, 6, 6, 12}));
    d.ResetDrawnExtent();
    EXPECT_EQ(d.GetDrawnExtent(), (KsDeviceRect{}));
    // The first box after a reset is taken whole. A union with the zero rectangle would hold left
    // and top at 0.
    d.AddRectToExtent({4, 4, 8, 9});
    EXPECT_EQ(d.GetDrawnExtent(), (KsDeviceRect{4, 4, 8, 9}));
}

TEST_F(WindowDrawingTest, ABoxJoinsTheExtentWhicheverWayItsCornersCome)
{
    drawing.Rectangle(100, 100, 200, 300);   // world y upwards: the first corner is the lower one
    // World y 300 maps to row 2669 and y 100 to row 2869. The exclusive edges add one, giving 2870
    // at the bottom and 201 at the right.
    KsDeviceRect expected{100, 2669, 201, 2870};
    EXPECT_EQ(drawing.GetLastBox(), expected);
    EXPECT_EQ(device.Calls("Rectangle")[0].values, (std::vector<int>{100, 2669, 201, 2870}));
    // The reset keeps the second check from passing on the extent left by the first rectangle.
    drawing.ResetDrawnExtent();
    drawing.Rectangle(200, 300, 100, 100);
    EXPECT_EQ(drawing.GetDrawnExtent(), expected);
}
