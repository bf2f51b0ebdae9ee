// The painter device on the offscreen platform: pixels of lines, pies and texts on an image, one
// arrow through the recorder and the painter, an A4 PDF page, and a picture for a person to look
// at (build/screenshots/annotations.png).

#include "ClientDCDrawing.h"
#include "QtPainterDevice.h"
#include "RecordingDevice.h"

#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <vector>

namespace {
// A white image of 10 pixels per mm (254 pixels per inch).
QImage MakeImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // 10000 dots per metre are 10 per mm, or 10 × 25.4 = 254 per inch, so lengths given in mm come
    // out as round pixel counts in the tests.
    image.setDotsPerMeterX(10000);
    image.setDotsPerMeterY(10000);
    // A new QImage holds uninitialised pixels, and without this fill the searches for dark pixels
    // would find random ink.
    image.fill(Qt::white);
    return image;
}

// The threshold is on weighted grey, so saturated colours count as ink too: pure red gives 255 ×
// 11 / 32 = 87. The position must lie inside the image, as QImage::pixel has no defined result
// outside it.
bool Dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

// Returns the rows from top to bottom, so a test can compare both the thickness and the position
// of a horizontal line in one go.
std::vector<int> DarkRowsInColumn(const QImage& image, int x)
{
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        if (Dark(image, x, y))
            rows.push_back(y);
    return rows;
}
}

TEST(PainterDevice, MeasuresOfAnImage)
{
    QImage image = MakeImage(400, 300);
    QtPainterDevice device(&image);
    // Stops the test when no painter could be opened on the image, since the measures below would
    // then say nothing.
    ASSERT_TRUE(device.IsActive());
    KsDeviceMeasures m = device.GetMeasures();
    EXPECT_EQ(m.widthPx, 400);
    EXPECT_EQ(m.heightPx, 300);
    // 400 pixels at 10 per mm are 40 mm. The size in mm comes from the image's resolution, which
    // is why MakeImage sets it.
    EXPECT_EQ(m.widthMm, 40);
    EXPECT_EQ(m.heightMm, 30);
    EXPECT_EQ(m.pixelsPerInchX, 254);
    EXPECT_EQ(m.printableOffsetX, 0);
}

TEST(PainterDevice, ArialResolvesToAMetricCompatibleFace)
{
    QImage image = MakeImage(100, 100);
    QtPainterDevice device(&image);
    KsLogFont font;
    // A negative height asks for the em size, not the cell height, so −28 must become a pixel size
    // of exactly 28.
    font.height = -28;
    font.SetFaceName("Arial");
    QFont q = device.ToQFont(font);
    EXPECT_EQ(q.pixelSize(), 28);
    // QFontInfo tells which face was really matched, while QFont::family would just repeat the
    // requested name. The check therefore depends on the fonts installed where the test runs.
    EXPECT_EQ(QFontInfo(q).family(), "Liberation Sans");
    // 900 tenths of a degree turn the text upright. The metrics must still be those of the
    // unrotated font, with a height between 28 and 34 pixels.
    font.escapement = 900;
    device.SelectFont(font);
    KsTextMetrics m = device.GetTextMetrics();
    EXPECT_EQ(m.height, m.ascent + m.descent);
    EXPECT_GE(m.height, 28);
    EXPECT_LE(m.height, 34);
}

namespace {
// A view that paints one filled square of world (20, 20)–(60, 60) through a window drawing.
class SquareView : public QWidget {
public:
    // Filled in by paintEvent, so it means something only after the view has been painted once.
    KsDeviceMeasures measures;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // A widget is painted through one painter at a time, so the device borrows this one
        // instead of opening its own. Being declared first, the painter also outlives the device
        // and the drawing.
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        QtPainterDevice device(&painter);
        CClientDCDrawing drawing(&device, false);
        drawing.SelectSolidBrush(0x000000, true);
        // World coordinates, both corners included: with 80 rows, y 20 falls on row 79 − 20 = 59
        // and y 60 on row 19.
        drawing.Rectangle(20, 20, 60, 60);
        drawing.RestoreBrush();
        measures = device.GetMeasures();
    }
};
}

TEST(PainterDevice, AViewPaintsThroughItsPaintEvent)
{
    SquareView view;
    view.resize(100, 80);
    // grab() renders the widget without showing it and runs paintEvent before it returns, so the
    // measures are ready on the next line. The pixel positions below take one image pixel per
    // widget unit.
    QImage image = view.grab().toImage();
    EXPECT_EQ(view.measures.widthPx, 100);
    EXPECT_EQ(view.measures.heightPx, 80);
    // world y upwards from the bottom row 79: the square covers columns 20..60, rows 19..59
    EXPECT_TRUE(Dark(image, 40, 40));
    // The two opposite corner pixels are ink, while column 61 and row 60 just outside are not.
    // Together they would reveal a shift or a wrong size of a single pixel.
    EXPECT_TRUE(Dark(image, 20, 19));
    EXPECT_TRUE(Dark(image, 60, 59));
    EXPECT_FALSE(Dark(image, 61, 40));
    EXPECT_FALSE(Dark(image, 40, 60));
    EXPECT_FALSE(Dark(image, 10, 10));
}

TEST(PainterDevice, MapModeTwoIsTenthsOfAMillimetreUpwards)
{
    QImage image = MakeImage(400, 400);
    // Replaces the 10 pixels per mm set by MakeImage: 20000 per metre are 20 per mm.
    image.setDotsPerMeterX(20000);   // 2 pixels per 1/10 mm
    image.setDotsPerMeterY(20000);
    {
        QtPainterDevice device(&image);
        device.SetMapMode(KsDraw::MapLoMetric);
        // Moves the origin to the bottom edge. With y upwards, a logical y then lands on row 400 −
        // 2y, whereas with the origin at row 0 every positive y would fall above the image.
        device.SetViewportOrg({0, 400});
        device.SelectBrush({KsDraw::BrushSolid, 0, 0});
        // In pixels the rectangle spans columns 20 to 202 and rows 400 − 100 = 300 to 400 − 18 =
        // 382. The points checked below lie inside it, just within its top left corner, and beyond
        // each of its four sides.
        device.Rectangle({10, 50, 101, 9});   // x 2..10.1 mm, y 0.9..5 mm above the origin
    }
    EXPECT_TRUE(Dark(image, 100, 340));
    EXPECT_TRUE(Dark(image, 21, 301));
    EXPECT_FALSE(Dark(image, 100, 290));
    EXPECT_FALSE(Dark(image, 100, 390));
    EXPECT_FALSE(Dark(image, 210, 340));
    EXPECT_FALSE(Dark(image, 15, 340));
}

TEST(PainterDevice, TwoPixelLineCoversTwoRows)
{
    QImage image = MakeImage(100, 100);
    {
        QtPainterDevice device(&image);
        // The pen is given as style, width and colour, here two pixels wide and black.
        device.SelectPen({0, 2, 0});
        device.MoveTo(10, 50);
        device.LineTo(90, 50);
        device.SelectPen({0, 1, 0});
        device.MoveTo(10, 20);
        device.LineTo(90, 20);
    }
    // Column 50 is halfway along both lines, away from their ends. The one-pixel line fills its
    // own row 20, and the two-pixel line at y 50 takes the row above as well. Smoothed edges would
    // change this list.
    EXPECT_EQ(DarkRowsInColumn(image, 50), (std::vector<int>{20, 49, 50}));
}

TEST(PainterDevice, PieGoesInTheArcDirection)
{
    // box 20..180 about (100, 100); from the radial to the right to the radial upwards
    const KsDeviceRect box{20, 20, 181, 181};
    // Only the directions of these points from the centre (100, 100) matter to the pie: 0° and
    // 90°. The same two radials bound both shapes, and the arc direction decides which side is
    // filled.
    const KsDevicePoint right{180, 100}, up{100, 20};
    for (int direction : {1, 2}) {
        SCOPED_TRACE(direction == 1 ? "counterclockwise: the upper right quarter" : "clockwise: the other three");
        QImage image = MakeImage(200, 200);
        {
            QtPainterDevice device(&image);
            // Without an outline the fill alone decides the pixels, so no stroke along the arc or
            // radials can make a point dark.
            device.SelectPen({KsDraw::PenNull, 0, 0});
            device.SelectBrush({KsDraw::BrushSolid, 0, 0});
            // Has to come before Pie, which takes its sweep from the device's current direction: 1
            // runs from right to up through 90°, 2 the long way round through 270°.
            device.SetArcDirection(direction);
            device.Pie(box, right, up);
        }
        bool ccw = direction == 1;
        // The four sample points lie 40 pixels from the centre on both axes, about 57 pixels out
        // and well inside the radius of 80. The last point is 75 off on both axes, about 106 out.
        EXPECT_EQ(Dark(image, 140, 60), ccw);     // upper right
        EXPECT_EQ(Dark(image, 60, 60), !ccw);     // upper left
        EXPECT_EQ(Dark(image, 60, 140), !ccw);    // lower left
        EXPECT_EQ(Dark(image, 140, 140), !ccw);   // lower right
        EXPECT_FALSE(Dark(image, 175, 25));       // outside the circle
    }
}

TEST(PainterDevice, QuarterArcThroughTheDrawing)
{
    QImage image = MakeImage(200, 200);
    {
        QtPainterDevice device(&image);
        // The drawing uses its default window of one world unit per pixel with y upwards, so the
        // centre (100, 100) falls on row 199 − 100 = 99.
        CClientDCDrawing drawing(&device, false);
        drawing.SelectPen(KsDraw::PenNull, 0, 0, true);
        drawing.SelectSolidBrush(0x000000, true);
        drawing.DrawQuarterArc(100, 100, 80, 1, true);   // upper left, world y upwards
        // What was selected with true as its last argument is put back here, in reverse order and
        // while the device still exists.
        drawing.RestoreBrush();
        drawing.RestorePen();
    }
    // One point in the filled quarter and one in each neighbouring quarter tell a wrong quadrant
    // number from a flipped y axis.
    EXPECT_TRUE(Dark(image, 60, 60));
    EXPECT_FALSE(Dark(image, 140, 60));
    EXPECT_FALSE(Dark(image, 60, 140));
}

TEST(PainterDevice, TextSitsOnItsBaseline)
{
    QImage image = MakeImage(300, 200);
    {
        QtPainterDevice device(&image);
        KsLogFont font;
        font.height = -40;
        font.SetFaceName("Arial");
        device.SelectFont(font);
        device.SetBkMode(KsDraw::BkTransparent);
        // The y given to TextOut is now the baseline instead of the top of the text cell.
        device.SetTextAlign(KsDraw::AlignBaseline);
        // H has a flat foot and no descender, so its lowest ink lies right on the baseline. A
        // rounded letter could reach below it.
        device.TextOut(20, 100, "HHH");
    }
    int lowest = -1, highest = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Dark(image, x, y)) {
                // Rows are scanned downwards, so the first dark row is the highest and the last
                // one seen remains as the lowest.
                if (highest < 0)
                    highest = y;
                lowest = y;
            }
    EXPECT_EQ(lowest, 99);                      // the row above the baseline
    // The capitals of Arial are about 0.716 em high, 0.716 × 40 ≈ 29 pixels. Two pixels of slack
    // allow for the rounding of the glyph outlines.
    EXPECT_NEAR(100 - highest, 29, 2);          // the capital height of a 40 px Arial
}

TEST(PainterDevice, OpaqueTextFillsItsBackground)
{
    QImage image = MakeImage(200, 100);
    {
        QtPainterDevice device(&image);
        device.SetBkColor(0x000000);
        device.SetBkMode(KsDraw::BkOpaque);
        // White text on white paper leaves no dark pixels of its own, so a dark pixel can come
        // only from the black background behind it.
        device.SetTextColor(0xFFFFFF);
        device.TextOut(10, 10, "ii");
    }
    EXPECT_TRUE(Dark(image, 11, 12));   // between the letters: background
    // Far to the right of the two narrow letters the paper stays white: the background fills the
    // text's own box and not the whole line.
    EXPECT_FALSE(Dark(image, 150, 50));
}

TEST(PainterDevice, OneArrowThroughTheRecorderAndThePainterAgree)
{
    // 100 mm on 1000 pixels, the same 10 pixels per mm as the image. Arrow heads are sized in mm,
    // so the two devices must agree here for their strokes to be comparable.
    RecordingDevice recorder(100, 100, 1000, 1000);
    QImage image = MakeImage(1000, 1000);
    {
        CClientDCDrawing recording(&recorder, false);
        recording.DrawArrowLine(100, 100, 700, 500, 0);
        QtPainterDevice device(&image);
        CClientDCDrawing painting(&device, false);
        painting.DrawArrowLine(100, 100, 700, 500, 0);
    }
    // every recorded stroke's ends are ink within a pixel, and all ink lies within a pixel of a
    // recorded stroke
    std::vector<std::array<double, 4>> strokes;
    // The current position while the calls are replayed. LineTo draws from it and then moves it,
    // so strokes that follow each other need no MoveTo between them.
    double x = 0, y = 0;
    for (const KsRecordedCall& c : recorder.Calls()) {
        if (c.name == "MoveTo")
            x = c.values[0], y = c.values[1];
        if (c.name == "LineTo") {
            strokes.push_back({x, y, double(c.values[0]), double(c.values[1])});
            x = c.values[0], y = c.values[1];
        }
    }
    // The line and the two sides of the head. With another count, the comparisons below would be
    // made against the wrong figure.
    ASSERT_EQ(strokes.size(), 3u);
    // Looks at the 3 × 3 pixels around a point, since the painter may round an end differently or
    // leave out the last pixel.
    auto inkNear = [&](double px, double py) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (Dark(image, int(px) + dx, int(py) + dy))
                    return true;
        return false;
    };
    for (const auto& s : strokes) {
        EXPECT_TRUE(inkNear(s[0], s[1])) << s[0] << ", " << s[1];
        EXPECT_TRUE(inkNear(s[2], s[3])) << s[2] << ", " << s[3];
    }
    // Distance from a point to a stroke: t is the foot of the perpendicular as a share of the
    // stroke, held within 0..1 so that a point beyond an end is measured to that end. For the
    // stroke (100, 899)–(700, 499), the point (400, 699) gives t = 260000 / 520000 = 0.5 and
    // distance 0. A stroke of no length would divide by zero.
    auto distance = [](const std::array<double, 4>& s, double px, double py) {
        double dx = s[2] - s[0], dy = s[3] - s[1];
        double t = std::clamp(((px - s[0]) * dx + (py - s[1]) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        return std::hypot(px - s[0] - t * dx, py - s[1] - t * dy);
    };
    int ink = 0;
    for (int py = 0; py < image.height(); ++py)
        for (int px = 0; px < image.width(); ++px)
            if (Dark(image, px, py)) {
                ++ink;
                double nearest = 1e9;
                for (const auto& s : strokes)
                    nearest = std::min(nearest, distance(s, px, py));
                EXPECT_LE(nearest, 1.0) << px << ", " << py;
            }
    // The arrow runs 600 pixels across and 400 up, so its longer axis alone gives about 600 pixels
    // of ink and the head adds more. Without this check an empty image would pass the loop above.
    EXPECT_GT(ink, 600);   // an aliased line has one pixel per step along its longer axis
}

TEST(PainterDevice, PdfPageOfA4)
{
    namespace fs = std::filesystem;
    fs::create_directories(KS_OUTPUT_DIR);
    const QString path = QString(KS_OUTPUT_DIR) + "/a4.pdf";
    {
        QPdfWriter writer(path);
        // Size, margins and resolution are set before the device opens, because a page that has
        // been started keeps its layout. Margins of zero are what make the printable offsets below
        // 0.
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(600);
        QtPainterDevice device(&writer);
        ASSERT_TRUE(device.IsActive());
        KsDeviceMeasures m = device.GetMeasures();
        EXPECT_EQ(m.widthMm, 210);
        EXPECT_EQ(m.heightMm, 297);
        EXPECT_EQ(m.pixelsPerInchX, 600);
        // the page is 595 × 842 points: 4958 × 7016 pixels at 600 dpi
        EXPECT_NEAR(m.widthPx, 4958, 1);
        // 842 points × 600 / 72 = 7016.7, so the tolerance of 1 accepts both rounding down and
        // rounding up.
        EXPECT_NEAR(m.heightPx, 7016, 1);
        EXPECT_EQ(m.printableOffsetX, 0);
        EXPECT_EQ(m.printableOffsetY, 0);

        CClientDCDrawing drawing(&device, false);
        drawing.SetWorldWindow(0, 0, 100, 100, 0, 0, 2100, 2970, 0);   // world in 1/10 mm
        drawing.Rectangle(0, 0, 2100, 2970);
        // The line runs from 200 to 1900 tenths of a mm, so the 170 mm on its label is its true
        // length on paper.
        drawing.DrawDimensionLine(200, 2600, 1900, 2600, 170.0f, "%.0f mm", KsAnnotation::DimValue);
        drawing.TextOut(200, 2800, "A4 210 × 297 mm");
    }
    // The block above has closed the device and then the writer, so the file is complete when it
    // is read.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    // The character after "/Page" is part of each pattern so that the page tree's "/Type /Pages"
    // is not counted as a page.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 1);
}

TEST(PainterDevice, AnnotationsPictureForAPerson)
{
    QImage image = MakeImage(1600, 1000);   // 160 × 100 mm
    {
        QtPainterDevice device(&image);
        CClientDCDrawing drawing(&device, false);   // one world unit per pixel
        // This brush fills the closed arrow head of the next call.
        drawing.SelectSolidBrush(0x000000, true);
        drawing.DrawArrowLineText(100, 850, 700, 850, "F = 10 kN",
                                  KsAnnotation::ArrowClosed | KsAnnotation::ArrowFilled);
        drawing.RestoreBrush();
        drawing.DrawArrowLine(100, 780, 700, 780, KsAnnotation::ArrowTwoHeads);
        drawing.DrawDimensionLine(100, 650, 700, 650, 600.0f, "%.0f mm", KsAnnotation::DimValue);
        drawing.DrawScale(100, 400, 1100, 400, 0, 250, nullptr,
                          KsAnnotation::ScaleStartTick | KsAnnotation::ScaleEndTick | KsAnnotation::ScaleMajorTicks |
                              KsAnnotation::ScaleMinorTicks | KsAnnotation::ScaleMajorLabels |
                              KsAnnotation::ScaleEndLabel);
        // DrawScale draws ticks and labels but no base line, so the line is added here.
        drawing.MoveTo(100, 400);
        drawing.LineTo(1100, 400);
        // The ends are 500 and 350 apart, √(500² + 350²) = 610.3, which is the value on the label.
        drawing.DrawDimensionLine(900, 550, 1400, 900, 610.3f, "%.1f", KsAnnotation::DimValue);
        // 300 tenths of a degree tilt the text by the 30° it names.
        drawing.SelectFont(-40, 0, 300, 300, KsDraw::WeightBold, 0, 0, 0, 0, 0, 0, 0, 0, "Arial", true);
        drawing.SetBkMode(KsDraw::BkTransparent, true);
        drawing.TextOut(1150, 150, "Merket 30°");
        drawing.RestoreBkMode();
        drawing.RestoreFont();
        drawing.DrawPointMarker(1400, 300, 0x0000FF, 0x000000, -1, 3,
                                KsAnnotation::MarkerNumber | KsAnnotation::MarkerPen | KsAnnotation::MarkerBrush |
                                    KsAnnotation::MarkerSelected | KsAnnotation::MarkerLabelFont);
    }
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += Dark(image, x, y);
    // A coarse limit that shows the drawing calls left ink. Whether the picture looks right is for
    // the person to judge.
    EXPECT_GT(ink, 5000);
    // QImage::save does not create missing folders.
    std::filesystem::create_directories(KS_SCREENSHOT_DIR);
    EXPECT_TRUE(image.save(QString(KS_SCREENSHOT_DIR) + "/annotations.png"));
}
