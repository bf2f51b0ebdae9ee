// The device drawing: the window mapping and its aspect, saved attributes, pens as values, the
// copy a printer makes, and the figure mapping.

#include "FigureDCDrawing.h"
#include "KsDrawMath.h"
#include "RecordingFixture.h"

#include <climits>
#include <cmath>
#include <limits>

// Checks how world coordinates become device pixels and how device attributes are saved and put
// back, using a fake device that records the calls it gets. The window tests build a drawing over
// a device and compare mapped numbers, while the tests on the shared fixture change pens, fonts or
// modes and then read the device's state or its call log. Order matters inside a test: saved
// attributes come back last in, first out, and the log or the drawn extent is reset before the
// step being measured. The last test maps through a figure's own values, with no device attached.
TEST(WindowMapping, TwoHundredByHundredPixels)
{
    RecordingDevice device(20, 10, 200, 100);
    CClientDCDrawing d(&device, false);
    EXPECT_EQ(d.MapX(0), 0);
    // World y runs upwards and device y downwards, so world 0 lands on the last pixel row, 100 - 1
    // = 99, and world 99 on row 0.
    EXPECT_EQ(d.MapY(0), 99);
    EXPECT_EQ(d.MapX(199), 199);
    EXPECT_EQ(d.MapY(99), 0);
    EXPECT_FLOAT_EQ(d.DeviceToWorldX(199), 199.0f);
    EXPECT_FLOAT_EQ(d.DeviceToWorldY(0), 99.0f);
}

// The world keeps its aspect ratio, so the tighter direction sets the scale and the other is
// centred. A 100 × 100 world in 200 × 100 pixels gets an inner width of 100 and a margin of (200 -
// 100) / 2 = 50 on each side.
TEST(WindowMapping, SquareWorldOnAWideWindowIsCentred)
{
    RecordingDevice device(20, 10, 200, 100);
    CClientDCDrawing d(&device, false);
    d.SetWorldWindow(0, 0, 0, 0, 0, 0, 100, 100, 0);
    EXPECT_EQ(d.MarginX(), 50);
    EXPECT_EQ(d.InnerWidth(), 100);
    EXPECT_EQ(d.MarginY(), 0);
    EXPECT_EQ(d.MapX(0), 50);
    EXPECT_EQ(d.MapX(100), 150);
    EXPECT_EQ(d.MapY(0), 99);

    d.SetWorldWindow(0, 0, 0, 0, 0, 0, 400, 100, 0);   // relatively wider: margins in y grow
    // Now the width is the limit: 200 pixels for 400 units leaves 100 · 200 / 400 = 50 pixels of
    // height, and (100 - 50) / 2 = 25 above and below.
    EXPECT_EQ(d.InnerWidth(), 200);
    EXPECT_EQ(d.MarginY(), 25);
    EXPECT_EQ(d.InnerHeight(), 50);
}

TEST(WindowMapping, InnerSizeNeverBelowTenAndZeroWorldCountsAsOne)
{
    RecordingDevice device(20, 10, 200, 100);
    CClientDCDrawing d(&device, false);
    // Margins count on both sides, so 200 - 2 · 150 would be -100 and 100 - 2 · 60 would be -20;
    // both are raised to 10, which keeps the scale positive.
    d.SetMarginX(150, false);
    EXPECT_EQ(d.InnerWidth(), 10);
    d.SetMarginY(60, false);
    EXPECT_EQ(d.InnerHeight(), 10);
    // A world of size 0 is stored as 1 × 1, so the mapping does not divide by zero.
    d.SetWorldWindow(0, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(d.WorldSize(), CKsSize(1.0f, 1.0f));
}

TEST(WindowMapping, MarginsAndOffsetInTenthsOfAMillimetre)
{
    RecordingDevice device;   // 10 pixels per mm
    CClientDCDrawing d;
    d.AttachDC(&device, false);
    d.SetOuterSize(1000, 500, true);   // 100 × 50 mm
    d.SetDeviceOffset(200, 300, true);
    d.SetMargins(50, 20, true);
    EXPECT_EQ(d.OuterWidth(), 1000);
    EXPECT_EQ(d.OffsetX(), 200);
    EXPECT_EQ(d.OffsetY(), 300);
    // Each margin is taken off twice: 1000 - 2 · 50 = 900 and 500 - 2 · 20 = 460. The world set
    // below has the same size, so one unit is one pixel.
    EXPECT_EQ(d.InnerWidth(), 900);
    EXPECT_EQ(d.InnerHeight(), 460);
    d.SetWorldWindow(0, 0, 50, 20, 0, 0, 900, 460, 0);
    EXPECT_EQ(d.MapX(0), 250);          // offset + margin
    EXPECT_EQ(d.MapY(0), 300 + 20 + 460 - 1);

    // a printed picture keeps its margins and shrinks
    d.SetWorldWindow(0, 0, 50, 20, 0, 0, 900, 230, 0);
    d.SetOuterSize(1000, 500, true);
    d.SetMargins(50, 20, true);
    d.ShrinkToAspect();
    // The 900 × 230 world fills the inner width at scale 1 and needs 230 pixels of height; the
    // outer height follows as 230 + 2 · 20 = 270 instead of the spare height going into the
    // margins.
    EXPECT_EQ(d.InnerHeight(), 230);
    EXPECT_EQ(d.OuterHeight(), 270);
}

TEST(WindowMapping, NoCoordinateConversionIsUndefined)
{
    RecordingDevice device;
    CClientDCDrawing d(&device, false);
    const float inf = std::numeric_limits<float>::infinity();
    // Converting NaN or an out-of-range float to int is undefined in C++, so NaN has to be treated
    // as 0 and infinities clamped before the cast.
    EXPECT_EQ(d.MapX(std::nanf("")), d.MapX(0));
    EXPECT_EQ(d.MapX(inf), KsMaxDeviceCoord);
    EXPECT_EQ(d.MapX(-inf), -KsMaxDeviceCoord);
    EXPECT_EQ(d.MapY(1e30f), 2969 - KsMaxDeviceCoord);
    d.DrawArrowLine(0, 0, 1e30f, -1e30f, KsAnnotation::ArrowClosed);
    d.DrawScale(0, 0, inf, 0, 0, 1e30f, nullptr, 0xFF);
    d.EllipseAt(0, 0, INT_MAX, INT_MIN);
    for (const KsRecordedCall& c : device.Calls()) {
        // The values of these calls describe a pen, font or brush, not positions, so the
        // coordinate limit does not apply to them.
        if (c.name == "SelectPen" || c.name == "SelectFont" || c.name == "SelectBrush")
            continue;
        for (int v : c.values) {
            // The value is widened before abs because the absolute value of INT_MIN does not fit
            // in an int. The 2 extra pixels leave room for box edges that lie just past a clamped
            // coordinate.
            EXPECT_LE(std::abs(static_cast<long long>(v)), KsMaxDeviceCoord + 2LL) << c.name;
        }
    }
}

// The product needs more than 32 bits before the division. 8 · 254 / 72 = 28.2 gives 28 and 3 / 2
// gives 2, with negative values mirrored; a zero divisor gives 0, and results outside int stop at
// its limits.
TEST(DrawMath, MulDivRoundsHalfAwayFromZero)
{
    struct Row {
        int a, b, c, expected;
    } rows[] = {
        {5, 840, 2100, 2}, {1, 1, 2, 1}, {-1, 1, 2, -1}, {3, 1, 2, 2}, {-3, 1, 2, -2},
        {8, 254, 72, 28}, {7, 1, 0, 0}, {INT_MAX, INT_MAX, 1, INT_MAX}, {INT_MIN, 2, 1, INT_MIN},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.a) + " · " + std::to_string(r.b) + " / " + std::to_string(r.c));
        EXPECT_EQ(KsMulDiv(r.a, r.b, r.c), r.expected);
    }
    EXPECT_EQ(KsRoundHalfUp(2.5), 3);
    // Halves go up, not away from zero as in KsMulDiv: -2.5 becomes -2, while -2.6 is nearer to
    // -3.
    EXPECT_EQ(KsRoundHalfUp(-2.5), -2);
    EXPECT_EQ(KsRoundHalfUp(-2.6), -3);
    EXPECT_EQ(KsRoundHalfUp(std::nan("")), 0);
    EXPECT_EQ(KsRoundHalfUp(1e20), KsMaxDeviceCoord);
}

TEST_F(WindowDrawingTest, PushedPensComeBackInReverseOrder)
{
    const KsLogPen before = device.Pen();
    drawing.SelectPen(KsDraw::PenSolid, 3, 0x0000FF, true);   // A
    drawing.SelectPen(KsDraw::PenDot, 1, 0x00FF00, true);     // B
    EXPECT_EQ(drawing.OwnPen(), (KsLogPen{KsDraw::PenDot, 1, 0x00FF00}));
    drawing.RestorePen();
    EXPECT_EQ(device.Pen(), (KsLogPen{KsDraw::PenSolid, 3, 0x0000FF}));
    EXPECT_TRUE(drawing.OwnPen());
    drawing.RestorePen();
    EXPECT_EQ(device.Pen(), before);
    EXPECT_FALSE(drawing.OwnPen());
    // Two selections and two restores make four calls, so a restore selects the saved pen again
    // through the device.
    EXPECT_EQ(device.Count("SelectPen"), 4);
}

// Passing false as the last argument changes the attribute without saving the old one, so the
// restores below have nothing to take back and must not reach the device.
TEST_F(WindowDrawingTest, ARestoreWithNothingPushedDoesNothing)
{
    drawing.SelectPen(KsDraw::PenSolid, 2, 0, false);
    drawing.SelectFont(-20, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, false);
    // Clearing the log drops the two selections above, so anything recorded afterwards comes from
    // a restore.
    device.Clear();
    drawing.RestorePen();
    drawing.RestoreFont();
    drawing.RestoreBrush();
    drawing.RestoreMapMode();
    drawing.RestoreViewportOrg();
    drawing.RestoreTextAlign();
    drawing.RestoreTextColor();
    drawing.RestoreBkColor();
    drawing.RestoreBkMode();
    drawing.RestorePolyFillMode();
    EXPECT_TRUE(device.Calls().empty());
    EXPECT_EQ(device.Pen().width, 2);
    EXPECT_EQ(device.Font().faceName, "Arial");   // a null face
}

TEST_F(WindowDrawingTest, SavedAttributesComeBack)
{
    drawing.SetMapMode(KsDraw::MapLoMetric, true);
    drawing.SetViewportOrg(10, 20, true);
    drawing.SetBkMode(KsDraw::BkTransparent, true);
    drawing.SetTextColor(0x123456, true);
    drawing.SetPolyFillMode(KsDraw::FillWinding, false);
    EXPECT_EQ(device.MapMode(), KsDraw::MapLoMetric);
    EXPECT_EQ(device.ViewportOrg(), (KsDevicePoint{10, 20}));
    drawing.RestoreTextColor();
    drawing.RestoreBkMode();
    drawing.RestoreViewportOrg();
    drawing.RestoreMapMode();
    EXPECT_EQ(device.MapMode(), KsDraw::MapText);
    EXPECT_EQ(device.ViewportOrg(), (KsDevicePoint{0, 0}));
    EXPECT_EQ(device.BkMode(), KsDraw::BkOpaque);
    EXPECT_EQ(device.TextColor(), 0x000000u);
    // The fill mode was set without saving, so it keeps its new value while the four saved
    // attributes return to their defaults.
    EXPECT_EQ(device.PolyFillMode(), KsDraw::FillWinding);
}

// The saved value travels with the copy. The first call saves the default 0, the second replaces
// the alignment without saving, and the copy's restore goes straight back to 0. The drawn extent
// is not carried over.
TEST_F(WindowDrawingTest, ACopyRestoresTheAlignmentItsSourceSaved)
{
    drawing.SetTextAlign(KsDraw::AlignBottom, true);
    drawing.SetTextAlign(KsDraw::AlignRight, false);
    CClientDCDrawing copy(drawing);
    EXPECT_EQ(copy.GetDC(), &device);
    EXPECT_EQ(copy.MapY(0), drawing.MapY(0));
    EXPECT_TRUE(copy.IsExtentEmpty());
    EXPECT_FALSE(copy.DefaultFont());
    copy.RestoreTextAlign();
    EXPECT_EQ(device.TextAlign(), 0);
}

TEST(DeviceDrawing, AttachSelectsTheLabelFontAndDetachGivesTheOldOneBack)
{
    RecordingDevice device;
    const KsLogFont before = device.Font();
    {
        // The inner scope ends the drawing's life, so its destructor has to put the device's
        // earlier font back before the comparison below.
        CDCDrawing d;
        d.AttachDC(&device, false);
        EXPECT_TRUE(d.IsDeviceDrawing());
        // 8 · 254 / 72 = 28.2 rounds to 28; the minus sign asks for a character height rather than
        // a cell height.
        EXPECT_EQ(device.Font().height, -28);   // 8 points at 254 pixels per inch
        EXPECT_EQ(device.Font().faceName, "Arial");
        EXPECT_EQ(device.Font().pitchAndFamily, KsDraw::PitchVariable);
        EXPECT_EQ(device.Font().outPrecision, KsDraw::OutTrueTypeOnly);
        KsTextMetrics m = device.GetTextMetrics();
        EXPECT_EQ(m.ascent, 23);
        EXPECT_EQ(m.descent, 5);
        EXPECT_EQ(m.aveCharWidth, 14);
    }
    EXPECT_EQ(device.Font(), before);
    CClientDCDrawing owner(new RecordingDevice, true);   // an owned device goes with the drawing
}

TEST_F(WindowDrawingTest, PrimitivesMapTheirBoxesAndPoints)
{
    drawing.EllipseAt(500, 500, 40, 20);   // 4 × 2 mm
    // The centre maps to (500, 2469). Half of 40 × 20 on each side gives 480 to 520 and 2459 to
    // 2479, and the right and bottom edges are one further because the box excludes them.
    EXPECT_EQ(device.Calls("Ellipse")[0].values, (std::vector<int>{480, 2459, 521, 2480}));
    const CKsPoint triangle[] = {{0, 0}, {100, 0}, {0, 50}};
    // Without the reset the ellipse drawn above would still be part of the extent checked below.
    drawing.ResetDrawnExtent();
    drawing.Polygon(triangle, 3);
    EXPECT_EQ(device.Calls("Polygon")[0].values, (std::vector<int>{0, 2969, 100, 2969, 0, 2919}));
    EXPECT_EQ(drawing.GetDrawnExtent(), (KsDeviceRect{0, 2919, 101, 2970}));
    const int counts[] = {2, 1};
    drawing.PolyPolygon(triangle, counts, 2);
    // The counts come first in the record, then the points of all polygons in one run: 2 + 1 = 3
    // points.
    EXPECT_EQ(device.Calls("PolyPolygon")[0].values, (std::vector<int>{2, 1, 0, 2969, 100, 2969, 0, 2919}));
    drawing.DrawText("tekst", 0, 100, 200, 0, KsDraw::FormatCenter);
    EXPECT_EQ(device.Calls("DrawText")[0].values, (std::vector<int>{0, 2869, 201, 2970, KsDraw::FormatCenter}));
}

TEST_F(WindowDrawingTest, MappingNoPointsLeavesTheExtentAlone)
{
    drawing.Polyline(nullptr, 0);
    const CKsPoint one[] = {{1, 1}};
    drawing.Polygon(one, 0);
    EXPECT_TRUE(drawing.IsExtentEmpty());
    EXPECT_TRUE(drawing.MapPoints(nullptr, 5).empty());
    EXPECT_TRUE(device.Calls().empty());
}

TEST_F(WindowDrawingTest, ArcToJoinsTheCurrentPositionOrDrawsALineWhereArcsCannotJoin)
{
    drawing.MoveTo(0, 0);
    // The box has its centre at (100, 0) and radius 100; the arc runs from (200, 0) to (100, 100),
    // which is device (100, 2869).
    drawing.ArcTo(0, 100, 200, -100, 200, 0, 100, 100);
    EXPECT_EQ(device.Count("ArcTo"), 1);
    EXPECT_EQ(device.CurrentPosition(), (KsDevicePoint{100, 2869}));
    drawing.SetOsPlatformCode(2);
    device.Clear();
    drawing.ArcTo(0, 100, 200, -100, 200, 0, 100, 100);
    EXPECT_EQ(device.Count("ArcTo"), 0);
    ASSERT_EQ(device.Count("LineTo"), 1);
    // The line goes straight to the arc's end point, so the current position finishes where the
    // arc would have left it.
    EXPECT_EQ(device.Calls("LineTo")[0].values, (std::vector<int>{100, 2869}));
}

TEST(FigureMapping, WorldToViewPixelsAndBack)
{
    // The world scale is size over worldSize, 200 / 100 = 2 in both directions. For x = 40: (40 +
    // 10) · 2 + 5 = 105, and 105 / 0.5 = 210; the way back undoes these steps in reverse order.
    KsFigureMapping f;
    f.offset = {10, 20};
    f.worldSize = {100, 50};
    f.size = {200, 100};
    f.origin = {5, 300};
    f.visibleTopLeft = {0, 400};
    f.scale = {0.5f, 2.0f};
    CFigureDCDrawing d;
    EXPECT_EQ(d.MapX(3), 0);   // no figure yet
    d.SetFigure(&f);
    // x: ((x + 10) · 2 + 5 − 0) / 0.5; y: (400 − ((y + 20) · 2 + 300)) / 2
    EXPECT_EQ(d.MapX(0), 50);
    EXPECT_EQ(d.MapX(40), 210);
    EXPECT_EQ(d.MapY(0), 30);
    EXPECT_EQ(d.MapY(10), 20);
    EXPECT_FLOAT_EQ(d.DeviceToWorldX(210), 40.0f);
    EXPECT_FLOAT_EQ(d.DeviceToWorldY(20), 10.0f);
    EXPECT_FLOAT_EQ(d.DeviceToWorldX(50), 0.0f);
}
