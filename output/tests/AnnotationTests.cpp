// Annotations on the recorder: 10 pixels per mm, arrow size A = 10 (10 px), tick size T = 20
// (20 px), one world unit per pixel, world y = 0 on device row 2969.

#include "KsDrawMath.h"
#include "RecordingFixture.h"

#include <cfloat>
#include <cmath>

namespace {
// Returns the texts in the order they were drawn, so a comparison checks both the labels and their
// sequence.
std::vector<std::string> Texts(const RecordingDevice& device)
{
    std::vector<std::string> texts;
    for (const KsRecordedCall& c : device.Calls("TextOut"))
        texts.push_back(c.text);
    return texts;
}
}

TEST_F(WindowDrawingTest, ArrowHeadsSitBehindTheTip)
{
    // (100, 100)–(1100, 100) is device row 2869; the tip at x 1100
    const DeviceSegment line{100, 2869, 1100, 2869};
    // Each stroke starts at the tip and runs back by the arrow size of 10 and out by half of it, 5
    // pixels to either side.
    const std::vector<DeviceSegment> head{{1100, 2869, 1090, 2864}, {1100, 2869, 1090, 2874}};
    // The same head moved back by one arrow size, so its tip lies at x 1090 where the first head
    // ends.
    const std::vector<DeviceSegment> second{{1090, 2869, 1080, 2864}, {1090, 2869, 1080, 2874}};
    struct Row {
        const char* name;
        int flags;
        std::vector<DeviceSegment> strokes;
    } rows[] = {
        {"open head: 10 px long, 5 px either side", 0, {line, head[0], head[1]}},
        {"0x2000: a second head 10 px further back", KsAnnotation::ArrowTwoHeads,
         {line, head[0], head[1], second[0], second[1]}},
        {"0x4000: the line only", KsAnnotation::ArrowNoHead, {line}},
        {"0x800: the head only", KsAnnotation::ArrowHeadOnly, {head[0], head[1]}},
        {"0x1000: twice the size for this call", KsAnnotation::ArrowDoubleSize,
         {line, {1100, 2869, 1080, 2859}, {1100, 2869, 1080, 2879}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The recorder gathers calls until it is cleared. Without this, each row would also see
        // the strokes of the rows before it.
        device.Clear();
        drawing.DrawArrowLine(100, 100, 1100, 100, row.flags);
        EXPECT_EQ(Strokes(device), row.strokes);
        // The doubled size must not outlast its call, or the rows and drawings after it would get
        // larger heads.
        EXPECT_EQ(drawing.GetArrowSize(), 10);
    }
}

TEST_F(WindowDrawingTest, ClosedArrowHeadIsAPathAndTheDotSitsFiftyUnitsBack)
{
    drawing.DrawArrowLine(100, 100, 1100, 100, KsAnnotation::ArrowClosed | KsAnnotation::ArrowFilled);
    std::vector<std::string> names;
    for (const KsRecordedCall& c : device.Calls())
        names.push_back(c.name);
    // The line is drawn first and stays outside the path. The head alone is collected between
    // BeginPath and EndPath, so it can be outlined and filled as one figure.
    EXPECT_EQ(names, (std::vector<std::string>{"MoveTo", "LineTo", "BeginPath", "MoveTo", "LineTo", "LineTo",
                                               "LineTo", "EndPath", "StrokeAndFillPath"}));
    auto strokes = Strokes(device);
    // Stroke 0 is the line itself. The head runs from its upper back corner to the tip, to the
    // lower back corner and up again, which closes the triangle.
    EXPECT_EQ(strokes[1], (DeviceSegment{1090, 2864, 1100, 2869}));
    EXPECT_EQ(strokes[3], (DeviceSegment{1090, 2874, 1090, 2864}));

    device.Clear();
    drawing.DrawArrowLine(100, 100, 1100, 100, KsAnnotation::ArrowDot);
    auto dots = device.Calls("Ellipse");
    ASSERT_EQ(dots.size(), 1u);
    // The right and bottom edges are exclusive, so the box covers columns 1045 to 1055 and rows
    // 2864 to 2874. That is 11 pixels each way around x 1050, 50 behind the tip at 1100.
    EXPECT_EQ(dots[0].values, (std::vector<int>{1045, 2864, 1056, 2875}));   // centred on x 1050
}

TEST_F(WindowDrawingTest, DimensionLineStrokesAreThreeFourFive)
{
    struct Row {
        const char* name;
        CKsLine line;
        // Half of a tick, pointing from the line's end. Across the line it is 8 and along it 6,
        // which is why the two numbers change places between the rows.
        int dx, dy;   // each stroke runs from end + (dx, dy) to end − (dx, dy), device px
    } rows[] = {
        {"horizontal", {100, 100, 1100, 100}, 6, -8},
        {"vertical", {100, 100, 100, 600}, 8, -6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        device.Clear();
        drawing.DrawDimensionLine(row.line.p1.x, row.line.p1.y, row.line.p2.x, row.line.p2.y, 0, nullptr, 0);
        auto strokes = Strokes(device);
        ASSERT_EQ(strokes.size(), 3u);
        // The expected ends come from the drawing's own mapping, so this test is about the ticks
        // and not about the conversion from world to device.
        KsDeviceRect ends = drawing.MapLineToDevice(row.line);
        EXPECT_EQ(strokes[0], (DeviceSegment{ends.left, ends.top, ends.right, ends.bottom}));
        EXPECT_EQ(strokes[1], (DeviceSegment{ends.left + row.dx, ends.top + row.dy, ends.left - row.dx,
                                             ends.top - row.dy}));
        EXPECT_EQ(strokes[2], (DeviceSegment{ends.right + row.dx, ends.bottom + row.dy, ends.right - row.dx,
                                             ends.bottom - row.dy}));
        // 20 px at atan(4/3) to the line
        EXPECT_DOUBLE_EQ(std::hypot(2 * row.dx, 2 * row.dy), 20.0);
    }
    device.Clear();
    drawing.DrawDimensionLine(100, 100, 1100, 100, 0, nullptr, KsAnnotation::DimDoubleTicks);
    // Twice the half tick (6, −8) is (12, −16), so the stroke runs from (100 + 12, 2869 − 16) to
    // (100 − 12, 2869 + 16) and is 40 pixels long.
    EXPECT_EQ(Strokes(device)[1], (DeviceSegment{112, 2853, 88, 2885}));
    EXPECT_EQ(drawing.GetTickSize(), 20);
}

TEST_F(WindowDrawingTest, DimensionValueLabel)
{
    drawing.DrawDimensionLine(100, 100, 1100, 100, 1234.56f, "%.1f mm", KsAnnotation::DimValue);
    auto fonts = device.Calls("SelectFont");
    ASSERT_EQ(fonts.size(), 2u);   // the label font, then the one before it
    // The label font is 28 pixels high, 2.8 mm at this resolution.
    EXPECT_EQ(fonts[0].values[0], -28);
    EXPECT_EQ(fonts[0].values[2], 0);
    EXPECT_EQ(fonts[0].text, "Arial");
    auto texts = device.Calls("TextOut");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "1234.6 mm");
    // Halfway between x 100 and 1100. Together with the bottom alignment below, the text stands
    // centred on top of the line.
    EXPECT_EQ(texts[0].values, (std::vector<int>{600, 2869}));
    EXPECT_EQ(device.Calls("SetTextAlign")[0].values[0], KsDraw::AlignCenter | KsDraw::AlignBottom);
    // Alignment, background mode and font are back to what they were, so a label leaves no trace
    // in what is drawn next.
    EXPECT_EQ(device.TextAlign(), 0);
    EXPECT_EQ(device.BkMode(), KsDraw::BkOpaque);
    EXPECT_EQ(device.Font(), *drawing.DefaultFont());

    device.Clear();
    drawing.DrawDimensionLine(100, 100, 600, 600, 0, nullptr,
                              KsAnnotation::DimValue | KsAnnotation::DimValueAtEnd | KsAnnotation::DimValueBelow);
    // The third value is the text angle in tenths of a degree. The line rises 500 over 500, so the
    // label follows it at 45°.
    EXPECT_EQ(device.Calls("SelectFont")[0].values[2], 450);
    EXPECT_EQ(device.Calls("SetTextAlign")[0].values[0], KsDraw::AlignRight | KsDraw::AlignTop);
    // The far end (600, 600) lies on row 2969 − 600 = 2369. Right alignment keeps the text from
    // running past that end, and top alignment hangs it below the line.
    EXPECT_EQ(device.Calls("TextOut")[0].values, (std::vector<int>{600, 2369}));
}

TEST_F(WindowDrawingTest, LabelFormatsAreCheckedAndLabelsAreAsLongAsTheyNeed)
{
    // A format is used only if it has exactly one conversion that fits a double. Handing a double
    // to %d or %s, or too few arguments to two conversions, is undefined in C, so such formats
    // fall back to %.0f. The value 7 shows the fallback: "%.1f/%.1f" would have begun with "7.0".
    // Exact ties go to the even digit, so 2.5 gives "2" and +3.25 gives "+3.2".
    struct Row {
        const char* name;
        const char* format;
        float value;
        std::string text;
    } rows[] = {
        {"the largest float keeps all 42 characters", "%.2f", FLT_MAX,
         "340282346638528859811704183484516925440.00"},
        {"null: %.0f", nullptr, 2.5f, "2"},
        {"empty: %.0f", "", 12.7f, "13"},
        {"text and %% around one conversion", "L = %+.1lf %%", 3.25f, "L = +3.2 %"},
        {"an integer conversion is refused", "%d", 7.0f, "7"},
        {"a string conversion is refused", "%s", 7.0f, "7"},
        {"two conversions are refused", "%.1f/%.1f", 7.0f, "7"},
        {"a starred width is refused", "%*.1f", 7.0f, "7"},
        {"a long double is refused", "%Lf", 7.0f, "7"},
        {"a huge precision is refused", "%.500f", 7.0f, "7"},
        {"a lone percent is refused", "50%", 7.0f, "7"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        device.Clear();
        drawing.DrawDimensionLine(100, 100, 1100, 100, row.value, row.format, KsAnnotation::DimValue);
        EXPECT_EQ(Texts(device), std::vector<std::string>{row.text});
    }
    // 39 digits, the point and two decimals make 42 characters, more than a short fixed buffer
    // would hold.
    EXPECT_EQ(KsFormatValue("%.2f", FLT_MAX).size(), 42u);
}

TEST_F(WindowDrawingTest, ScaleMajorTicksEveryDecadeBelowTheRange)
{
    // 250 units over 1000 pixels are 4 pixels per unit. The step is 100, the power of ten below
    // the range, so ticks fall at x 100, 500 and 900, and the end value 250 gets none.
    drawing.DrawScale(100, 100, 1100, 100, 0, 250, nullptr,
                      KsAnnotation::ScaleMajorTicks | KsAnnotation::ScaleMajorLabels);
    // ticks across the line, 20 px long, centred on it; labels centred below them
    EXPECT_EQ(Strokes(device), (std::vector<DeviceSegment>{{100, 2859, 100, 2879}, {500, 2859, 500, 2879},
                                                           {900, 2859, 900, 2879}}));
    EXPECT_EQ(Texts(device), (std::vector<std::string>{"0", "100", "200"}));
    // The second label, "100", hangs from the lower end of its tick, 10 pixels below the line.
    EXPECT_EQ(device.Calls("TextOut")[1].values, (std::vector<int>{500, 2879}));
    EXPECT_EQ(device.Calls("SetTextAlign")[0].values[0], KsDraw::AlignCenter | KsDraw::AlignTop);
    EXPECT_EQ(device.Calls("SetBkMode")[0].values[0], KsDraw::BkOpaque);
    // One MoveTo per tick, so the scale draws no base line of its own.
    EXPECT_EQ(device.Count("MoveTo"), 3);
}

TEST_F(WindowDrawingTest, ScaleMinorTicksAreHalfLength)
{
    drawing.DrawScale(100, 100, 1100, 100, 0, 250, nullptr, KsAnnotation::ScaleMinorTicks);
    auto strokes = Strokes(device);
    // Minor ticks stand at a tenth of the major step, every 10 units or 40 pixels. From 0 to 250
    // with both ends included that makes 26.
    ASSERT_EQ(strokes.size(), 26u);
    for (int i = 0; i < 26; ++i)
        EXPECT_EQ(strokes[i], (DeviceSegment{100 + 40 * i, 2864, 100 + 40 * i, 2874})) << i;
    EXPECT_TRUE(Texts(device).empty());
    // The halved length is for the minor ticks alone, and the tick size set on the drawing is
    // unchanged afterwards.
    EXPECT_EQ(drawing.GetTickSize(), 20);
}

TEST_F(WindowDrawingTest, ScaleBelowTenTicksEveryWholeUnit)
{
    // The range of 5 gives a step of 1 at 200 pixels per unit. Ticks stand on whole values and not
    // at the start, so the first is 3 at 100 + 0.5 × 200 = 200.
    drawing.DrawScale(100, 100, 1100, 100, 2.5f, 7.5f, nullptr,
                      KsAnnotation::ScaleMajorTicks | KsAnnotation::ScaleMajorLabels);
    EXPECT_EQ(Texts(device), (std::vector<std::string>{"3", "4", "5", "6", "7"}));
    auto strokes = Strokes(device);
    ASSERT_EQ(strokes.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(strokes[i].x1, 200 + 200 * i);
}

TEST_F(WindowDrawingTest, ScaleOfEqualValuesHasItsEndTicksOnly)
{
    // With from equal to to there is no range to divide the line by. The ticks and labels at the
    // two ends need no division and are still drawn, while major and minor ticks are left out even
    // though they are asked for.
    drawing.DrawScale(100, 100, 1100, 100, 0, 0, nullptr, 0xFF);
    EXPECT_EQ(Strokes(device), (std::vector<DeviceSegment>{{100, 2859, 100, 2879}, {1100, 2859, 1100, 2879}}));
    EXPECT_EQ(Texts(device), (std::vector<std::string>{"0", "0"}));
    for (const KsRecordedCall& c : device.Calls("TextOut"))
        EXPECT_TRUE(c.values[0] == 100 || c.values[0] == 1100);
}

TEST_F(WindowDrawingTest, ScaleFromAboveToDrawsNothing)
{
    drawing.DrawScale(100, 100, 1100, 100, 5, 1, nullptr, 0xFF);
    // Every comparison with NaN is false, so a plain test for from above to would let this one
    // through. It has to be turned away as well.
    drawing.DrawScale(100, 100, 1100, 100, std::nanf(""), 1, nullptr, 0xFF);
    EXPECT_TRUE(device.Calls().empty());
    // Nothing was drawn, so the drawing must not have grown its extent either.
    EXPECT_TRUE(drawing.IsExtentEmpty());
}

TEST_F(WindowDrawingTest, ScaleEndLabelsSitLeftOfHorizontalTicks)
{
    // a vertical scale: its ticks are horizontal, labels right-aligned and centred on them
    drawing.DrawScale(100, 100, 100, 600, 0, 50, "%.1f",
                      KsAnnotation::ScaleStartTick | KsAnnotation::ScaleStartLabel | KsAnnotation::ScaleEndTick |
                          KsAnnotation::ScaleEndLabel);
    EXPECT_EQ(Strokes(device), (std::vector<DeviceSegment>{{110, 2869, 90, 2869}, {110, 2369, 90, 2369}}));
    EXPECT_EQ(Texts(device), (std::vector<std::string>{"0.0", "50.0"}));
    // The text is aligned by its top, so it is raised by 14, half of the 28 pixel font, to be
    // centred on the tick. Its right edge is at the tick's left end, x 90.
    EXPECT_EQ(device.Calls("TextOut")[0].values, (std::vector<int>{90, 2869 - 14}));
    EXPECT_EQ(device.Calls("SetTextAlign")[0].values[0], KsDraw::AlignRight | KsDraw::AlignTop);
}

TEST(LineAngle, LabelsStayUpright)
{
    // Angles are in tenths of a degree, counterclockwise with y upwards. Exactly horizontal lines
    // give 0 and exactly vertical ones 900 whichever way they run, while sloping lines keep their
    // full angle up to 3600, as up-left does with 1350.
    struct Row {
        const char* name;
        CKsRect line;
        int angle;
    } rows[] = {
        {"right", {0, 0, 10, 0}, 0},          {"up", {0, 0, 0, 10}, 900},
        {"left", {0, 0, -10, 0}, 0},          {"down", {0, 0, 0, -10}, 900},
        {"up-left", {0, 0, -10, 10}, 1350},   {"down-left", {0, 0, -10, -10}, 2250},
        {"down-right", {0, 0, 10, -10}, 3150}, {"up-right 30°", {0, 0, 17.320508f, 10}, 300},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CDCDrawing::GetLineAngle(row.line), row.angle);
    }
}

TEST_F(WindowDrawingTest, ArrowTextAtTheTipOfAVerticalArrowIsCentredOnIt)
{
    drawing.DrawArrowLineText(500, 100, 500, 600, "q = 5 kN/m", KsAnnotation::ArrowTextAtTip);
    auto texts = device.Calls("TextOut");
    ASSERT_EQ(texts.size(), 1u);
    // 10 characters of 14 px: 140 px wide, moved left by 70
    EXPECT_EQ(texts[0].values, (std::vector<int>{430, 2369}));
    EXPECT_EQ(device.Calls("SelectFont")[0].values[2], 0);
    EXPECT_EQ(device.Calls("SetTextAlign")[0].values[0], KsDraw::AlignBottom);

    device.Clear();
    drawing.DrawArrowLineText(100, 100, 600, 100, "F", KsAnnotation::ArrowTextAtTip);
    // At a horizontal arrow the text starts at the tip. It is aligned by its bottom, so it is
    // lowered by half the font height to be centred on the line.
    EXPECT_EQ(device.Calls("TextOut")[0].values, (std::vector<int>{600, 2869 + 14}));

    device.Clear();
    drawing.DrawArrowLineText(100, 100, 600, 100, "F", KsAnnotation::ArrowTextAtTip | KsAnnotation::ArrowTextAcross);
    // Across turns the text a quarter from the arrow's direction, here from 0 to 900 tenths of a
    // degree.
    EXPECT_EQ(device.Calls("SelectFont")[0].values[2], 900);

    device.Clear();
    // A null text is allowed: the arrow is still drawn with its line and two head strokes, and no
    // text call is made.
    drawing.DrawArrowLineText(100, 100, 600, 100, nullptr, 0);
    EXPECT_EQ(device.Count("TextOut"), 0);
    EXPECT_EQ(device.Count("LineTo"), 3);
}

// A dimension whose text is longer than the room between its two heads (a plate's thickness drawn
// small, as on paper) has its text start past the end it runs towards, clear of the head; one with
// room keeps its text centred on it.
TEST_F(WindowDrawingTest, AShortDimensionsTextStandsPastItsHeadNotUnderIt)
{
    const int flags = KsAnnotation::ArrowClosed | KsAnnotation::ArrowFilled | KsAnnotation::ArrowTwoHeads;
    // 60 px of line; 9 characters of 14 px are 126 px of text.
    drawing.DrawArrowLineText(100, 100, 160, 100, "tf = 12.5", flags);
    auto texts = device.Calls("TextOut");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_GT(texts[0].values[0], 160) << "starts past the right head";
    EXPECT_EQ(texts[0].values[1], 2869);
    EXPECT_EQ(device.Calls("SetTextAlign").back().values[0] & KsDraw::AlignHorizontalMask, KsDraw::AlignLeft);

    // Upright: the text runs along the line, from past the head it runs towards.
    device.Clear();
    // The line covers rows 2869 up to 2809, and 8 characters of 14 pixels are 112 pixels of text
    // for 60 pixels of line. The text keeps the line's column and has to start outside those rows.
    drawing.DrawArrowLineText(100, 100, 100, 160, "tw = 7.5", flags);
    texts = device.Calls("TextOut");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].values[0], 100);
    EXPECT_TRUE(texts[0].values[1] < 2809 || texts[0].values[1] > 2869) << texts[0].values[1];

    // 1000 px of line: the text in the middle, centred.
    device.Clear();
    // 7 characters take 98 pixels, which fits easily, so the text stays at the midpoint (100 +
    // 1100) / 2 = 600.
    drawing.DrawArrowLineText(100, 100, 1100, 100, "b = 200", flags);
    texts = device.Calls("TextOut");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].values[0], 600);
    EXPECT_EQ(device.Calls("SetTextAlign").size(), 2u) << "set and restored, nothing between";
}

TEST_F(WindowDrawingTest, PointMarkerOfDefaultSizeIsATwoMillimetreCircle)
{
    // A size of −1 selects the default of 2 mm, 20 pixels at 10 per mm.
    drawing.DrawPointMarker(500, 500, 0x0000FF, 0xFFFFFF, -1, 7,
                            KsAnnotation::MarkerNumber | KsAnnotation::MarkerSelected | KsAnnotation::MarkerPen |
                                KsAnnotation::MarkerBrush | KsAnnotation::MarkerLabelFont);
    const int px = 500, py = 2469;
    // The right and bottom edges are exclusive, hence 11 on those sides and 10 on the others.
    const KsDeviceRect box{px - 10, py - 10, px + 11, py + 11};
    EXPECT_EQ(drawing.GetLastBox(), box);
    // The extent equals the marker's own box: neither the selection frame around it nor the number
    // beside it is counted.
    EXPECT_EQ(drawing.GetDrawnExtent(), box);
    EXPECT_EQ(device.Calls("Ellipse")[0].values, (std::vector<int>{px - 10, py - 10, px + 11, py + 11}));
    EXPECT_EQ(device.Calls("SelectPen")[0].values, (std::vector<int>{KsDraw::PenSolid, 1, 0x0000FF}));
    EXPECT_EQ(device.Calls("SelectBrush")[0].values, (std::vector<int>{KsDraw::BrushSolid, 0x0000FF, 0}));
    // the selection frame: dotted, hollow, 2 px outside the box
    EXPECT_EQ(device.Calls("Rectangle")[0].values, (std::vector<int>{px - 12, py - 12, px + 13, py + 13}));
    EXPECT_EQ(device.Calls("SelectPen")[2].values, (std::vector<int>{KsDraw::PenDot, 1, 0}));
    auto texts = device.Calls("TextOut");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "7");
    // The number starts at the box's right edge, level with its top, so it does not cover the
    // circle.
    EXPECT_EQ(texts[0].values, (std::vector<int>{px + 11, py - 10}));
    EXPECT_EQ(device.Calls("SetTextColor")[0].values[0], 0xFFFFFF);
    // The default pen and text colour are back after the marker, although several pens were
    // selected on the way.
    EXPECT_EQ(device.Pen(), (KsLogPen{0, 1, 0}));
    EXPECT_EQ(device.TextColor(), 0u);
}

TEST(ColouredLine, WidthInTenthsOfAMillimetreAcrossTheLine)
{
    // 0.25 mm per pixel across, 0.1 mm per pixel down
    RecordingDevice device(210, 297, 840, 2970);
    // 840 pixels on 210 mm are 4 per mm across, and 2970 on 297 mm are 10 per mm down. The unequal
    // resolutions show which axis a line's width is taken from.
    CClientDCDrawing drawing(&device, false);
    struct Row {
        const char* name;
        CKsLine line;
        // The width is in tenths of a mm: 5 means 0.5 mm, which is 0.5 × 10 = 5 pixels for a
        // horizontal line and 0.5 × 4 = 2 for a vertical one. A width of −1 skips the conversion.
        int width, pixels;
    } rows[] = {
        {"horizontal: the vertical resolution", {0, 0, 100, 0}, 5, 5},
        {"vertical: the horizontal resolution", {0, 0, 0, 100}, 5, 2},
        {"sloping: the vertical resolution", {0, 0, 100, 100}, 5, 5},
        {"−1: one pixel", {0, 0, 0, 100}, -1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        device.Clear();
        drawing.DrawLine(row.line, 0x00FF00, row.width);
        auto pens = device.Calls("SelectPen");
        // One selection for the coloured pen and one that puts the earlier pen back.
        ASSERT_EQ(pens.size(), 2u);
        EXPECT_EQ(pens[0].values, (std::vector<int>{KsDraw::PenSolid, row.pixels, 0x00FF00}));
        EXPECT_EQ(device.Pen(), (KsLogPen{0, 1, 0}));
        EXPECT_EQ(device.Count("LineTo"), 1);
    }
}

TEST_F(WindowDrawingTest, ArrowSymbolPolyline)
{
    // The point (200, 200) is the upper right corner of the symbol, on row 2969 − 200 = 2769. The
    // strokes checked below reach 100 to the left of it and 100 down.
    drawing.DrawArrowSymbol(200, 200, 100, 100);
    auto strokes = Strokes(device);
    ASSERT_EQ(strokes.size(), 8u);
    EXPECT_EQ(strokes.front(), (DeviceSegment{100, 2769, 200, 2769}));
    EXPECT_EQ(strokes[2], (DeviceSegment{200, 2824, 180, 2804}));
    // The last stroke ends at (100, 2769), where the first one began, so the outline is closed.
    EXPECT_EQ(strokes.back(), (DeviceSegment{200, 2869, 100, 2769}));
}
