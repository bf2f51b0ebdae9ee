/*
 * Carries out drawing calls in logical units on a QPainter, either its own or one lent by the
 * caller. Points pass through map, and boxes through mapBox or a pair of map calls, so the shared
 * map mode and viewport origin decide where things land. A setter stores its value and returns the
 * previous one; pen, brush and background also go to the painter at once, while font, text colour,
 * alignment, fill mode and arc direction are read when something is drawn. Between BeginPath and
 * EndPath lines and shapes gather in m_path, which the fill and stroke calls then draw and empty.
 */
#include "QtPainterDevice.h"

#include "KsDrawConstants.h"
#include "KsDrawMath.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QString>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {
// Red sits in the low byte and blue in the third: 0x336699 gives red 0x99, green 0x66, blue 0x33.
QColor toColour(KsColorRef c)
{
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

// A hatch value outside the six known ones falls back to a solid fill, so the shape still shows.
Qt::BrushStyle hatchStyle(int hatch)
{
    switch (hatch) {
    case KsDraw::HatchHorizontal: return Qt::HorPattern;
    case KsDraw::HatchVertical: return Qt::VerPattern;
    case KsDraw::HatchFDiagonal: return Qt::FDiagPattern;
    case KsDraw::HatchBDiagonal: return Qt::BDiagPattern;
    case KsDraw::HatchCross: return Qt::CrossPattern;
    case KsDraw::HatchDiagCross: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
    }
}

QString toQString(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
}

// With a null target the painter never begins: IsActive stays false, the measures keep their
// initial values and drawing calls put out nothing. The target must outlive the device, because
// the destructor still ends the painter on it.
QtPainterDevice::QtPainterDevice(QPaintDevice* target)
    : m_ownPainter(std::make_unique<QPainter>())
{
    m_painter = m_ownPainter.get();
    if (target)
        m_painter->begin(target);
    begin();
}

// m_ownPainter stays empty here, which is how the destructor knows to leave the painter running.
// Hints, pen, brush and background set through this device remain on the caller's painter
// afterwards.
QtPainterDevice::QtPainterDevice(QPainter* painter)
    : m_painter(painter)
{
    begin();
}

QtPainterDevice::~QtPainterDevice()
{
    if (m_ownPainter && m_ownPainter->isActive())
        m_ownPainter->end();
}

bool QtPainterDevice::IsActive() const { return m_painter && m_painter->isActive(); }

void QtPainterDevice::begin()
{
    // Measures come first because applyPen may scale the pen width by the pixels per inch.
    readMeasures();
    if (!IsActive())
        return;
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setRenderHint(QPainter::TextAntialiasing, true);
    applyPen();
    applyBrush();
    applyBackground();
}

// The resolution is the logical one, on which both the metric scale and the font sizes rest.
// Without an active painter the measures are left untouched.
void QtPainterDevice::readMeasures()
{
    QPaintDevice* device = IsActive() ? m_painter->device() : nullptr;
    if (!device)
        return;
    m_measures.widthPx = device->width();
    m_measures.heightPx = device->height();
    m_measures.widthMm = device->widthMM();
    m_measures.heightMm = device->heightMM();
    m_measures.pixelsPerInchX = device->logicalDpiX();
    m_measures.pixelsPerInchY = device->logicalDpiY();
    // A printer's drawable area begins at its page layout's margins; a PDF page has no
    // unprintable edge.
    if (auto* printer = dynamic_cast<QPrinter*>(device); printer && printer->outputFormat() == QPrinter::NativeFormat) {
        // Taken at the printer's own resolution, so that the offsets are in the same pixels as the
        // width and height above.
        QRect paint = printer->pageLayout().paintRectPixels(printer->resolution());
        m_measures.printableOffsetX = paint.left();
        m_measures.printableOffsetY = paint.top();
    }
}

// A metric unit is a tenth of a millimetre and an inch has 254 of them. At 300 pixels per inch 100
// units become 100 * 300 / 254 = 118.1 pixels. In the other mode a unit is a pixel.
double QtPainterDevice::scaleX() const
{
    return m_mapMode == KsDraw::MapLoMetric ? m_measures.pixelsPerInchX / 254.0 : 1.0;
}

double QtPainterDevice::scaleY() const
{
    return m_mapMode == KsDraw::MapLoMetric ? m_measures.pixelsPerInchY / 254.0 : 1.0;
}

// In metric mode y grows upwards while the painter's y grows downwards, hence the subtraction: at
// 254 pixels per inch and origin (0, 0), the point (100, -50) lands on pixel (100, 50). Results
// are not rounded.
QPointF QtPainterDevice::map(int x, int y) const
{
    if (m_mapMode == KsDraw::MapLoMetric)
        return QPointF(m_viewportOrg.x + x * scaleX(), m_viewportOrg.y - y * scaleY());
    return QPointF(m_viewportOrg.x + x, m_viewportOrg.y + y);
}

// The pixels of a box exclude its right and bottom edges.
QRectF QtPainterDevice::mapBox(const KsDeviceRect& box) const
{
    QPointF a = map(box.left, box.top), b = map(box.right, box.bottom);
    // The upward metric axis can put the mapped top below the mapped bottom, so the corners are
    // sorted before sizes are taken.
    QRectF r = QRectF(a, b).normalized();
    // A box from 0 to 10 becomes 9 wide, so that a thin outline covers pixels 0 to 9. The lower
    // bound of 0 keeps an empty box from getting a negative size.
    return QRectF(r.left(), r.top(), std::max(0.0, r.width() - 1), std::max(0.0, r.height() - 1));
}

void QtPainterDevice::applyPen()
{
    if (!IsActive())
        return;
    if (m_pen.style == KsDraw::PenNull) {
        m_painter->setPen(Qt::NoPen);
        return;
    }
    // The horizontal scale serves for both directions. In metric mode at 96 pixels per inch a
    // width of 2 gives 0.76 pixel, a thin line that keeps its dashes; a width of 5 gives 1.89 and
    // is drawn solid.
    double width = m_pen.width * scaleX();
    QPen pen(toColour(m_pen.colour));
    // 1 pixel and below is the thin line; styles apply to thin lines only
    bool thin = width <= 1.0;
    // Width 0 is Qt's cosmetic pen, one pixel wide whatever transform lies on the painter.
    pen.setWidthF(thin ? 0.0 : width);
    switch (thin ? m_pen.style : KsDraw::PenSolid) {
    case KsDraw::PenDash: pen.setStyle(Qt::DashLine); break;
    case KsDraw::PenDot: pen.setStyle(Qt::DotLine); break;
    case KsDraw::PenDashDot: pen.setStyle(Qt::DashDotLine); break;
    case KsDraw::PenDashDotDot: pen.setStyle(Qt::DashDotDotLine); break;
    default: pen.setStyle(Qt::SolidLine); break;
    }
    pen.setCapStyle(thin ? Qt::SquareCap : Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    m_painter->setPen(pen);
}

void QtPainterDevice::applyBrush()
{
    if (!IsActive())
        return;
    switch (m_brush.style) {
    case KsDraw::BrushHollow: m_painter->setBrush(Qt::NoBrush); break;
    case KsDraw::BrushHatched: m_painter->setBrush(QBrush(toColour(m_brush.colour), hatchStyle(m_brush.hatch))); break;
    default: m_painter->setBrush(QBrush(toColour(m_brush.colour))); break;
    }
}

// The painter uses this background for the gaps in hatches and broken lines. The text methods
// switch it to transparent and fill their own rectangle.
void QtPainterDevice::applyBackground()
{
    if (!IsActive())
        return;
    m_painter->setBackground(QBrush(toColour(m_bkColour)));
    m_painter->setBackgroundMode(m_bkMode == KsDraw::BkOpaque ? Qt::OpaqueMode : Qt::TransparentMode);
}

int QtPainterDevice::SetMapMode(int mode)
{
    // A mode other than the metric one is stored as MapText, so the value returned by the next
    // call may differ from the one passed here.
    int previous = std::exchange(m_mapMode, mode == KsDraw::MapLoMetric ? mode : KsDraw::MapText);
    // The pen width depends on the scale and must be computed anew; fonts need no such step, being
    // converted at each use. The current position is held in device pixels and does not move.
    applyPen();
    return previous;
}

// The origin is in device pixels and affects later mappings. The current position and points
// already in the path stay where they are.
KsDevicePoint QtPainterDevice::SetViewportOrg(KsDevicePoint origin) { return std::exchange(m_viewportOrg, origin); }
int QtPainterDevice::SetTextAlign(int align) { return std::exchange(m_textAlign, align); }
KsColorRef QtPainterDevice::SetTextColor(KsColorRef colour) { return std::exchange(m_textColour, colour); }

KsColorRef QtPainterDevice::SetBkColor(KsColorRef colour)
{
    KsColorRef previous = std::exchange(m_bkColour, colour);
    applyBackground();
    return previous;
}

int QtPainterDevice::SetBkMode(int mode)
{
    int previous = std::exchange(m_bkMode, mode);
    applyBackground();
    return previous;
}

int QtPainterDevice::SetPolyFillMode(int mode) { return std::exchange(m_polyFillMode, mode); }
int QtPainterDevice::SetArcDirection(int direction) { return std::exchange(m_arcDirection, direction); }

KsLogPen QtPainterDevice::SelectPen(const KsLogPen& pen)
{
    KsLogPen previous = std::exchange(m_pen, pen);
    applyPen();
    return previous;
}

// Stored as given; ToQFont converts it when text is measured or drawn, with the map mode in force
// at that moment.
KsLogFont QtPainterDevice::SelectFont(const KsLogFont& font) { return std::exchange(m_font, font); }

KsLogBrush QtPainterDevice::SelectBrush(const KsLogBrush& brush)
{
    KsLogBrush previous = std::exchange(m_brush, brush);
    applyBrush();
    return previous;
}

QFont QtPainterDevice::ToQFont(const KsLogFont& font) const
{
    QFont f(toQString(font.faceName.empty() ? std::string("Arial") : font.faceName));
    double s = scaleY();
    // QFont needs a pixel size above zero, so a tiny font at a small scale still gets 1.
    auto pixels = [](double v) { return std::clamp(KsRoundHalfUp(v), 1, 10000); };
    if (font.height < 0) {
        f.setPixelSize(pixels(-static_cast<double>(font.height) * s));
    } else if (font.height > 0) {
        // a positive height is the cell height, internal leading included
        double cell = font.height * s;
        // The cell height serves as a first pixel size just to measure the font, then is corrected
        // in proportion. A cell of 20 that measures 23 high gives 20 * 20 / 23 = 17.4, so 17.
        f.setPixelSize(pixels(cell));
        double natural = QFontMetricsF(f).height();
        if (natural > 0)
            f.setPixelSize(pixels(cell * cell / natural));
    } else {
        // Height 0 means 10 points, computed straight in pixels and so independent of the map
        // mode: 13 pixels at 96 per inch.
        f.setPixelSize(pixels(10.0 * m_measures.pixelsPerInchY / 72.0));
    }
    if (font.weight > 0)
        f.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight, 1, 1000)));
    f.setItalic(font.italic != 0);
    f.setUnderline(font.underline != 0);
    f.setStrikeOut(font.strikeOut != 0);
    // Stretch comes last, since the natural width measured here depends on the size, weight and
    // slant set above. A wanted width of 6 pixels against a natural 8 gives 75 percent; width 0
    // leaves the font's own proportions.
    if (font.width > 0) {
        double natural = QFontMetricsF(f).averageCharWidth();
        if (natural > 0)
            f.setStretch(std::clamp(KsRoundHalfUp(100.0 * font.width * scaleX() / natural), 1, 4000));
    }
    return f;
}

// Measured in pixels and divided by the scale to give logical units. The height is the sum of the
// two rounded parts, so ascent and descent add up to it exactly.
KsTextMetrics QtPainterDevice::GetTextMetrics()
{
    QFont font = ToQFont(m_font);
    QFontMetricsF fm(font);
    double s = scaleY();
    KsTextMetrics m;
    m.ascent = KsRoundHalfUp(fm.ascent() / s);
    m.descent = KsRoundHalfUp(fm.descent() / s);
    m.height = m.ascent + m.descent;
    // The part of the line height beyond the character size: ascent 15, descent 4 and size 16
    // leave 3.
    m.internalLeading = std::max(0, m.height - KsRoundHalfUp(font.pixelSize() / s));
    m.externalLeading = KsRoundHalfUp(std::max(0.0, fm.leading()) / s);
    m.aveCharWidth = KsRoundHalfUp(fm.averageCharWidth() / scaleX());
    m.maxCharWidth = KsRoundHalfUp(fm.maxWidth() / scaleX());
    return m;
}

// The height is that of the font's line, whatever the text, so an empty text has width 0 but full
// height. Being rounded as a sum, it can differ by one from GetTextMetrics: 14.4 and 3.4 give 18
// here, but 14 + 3 = 17 there.
KsTextExtent QtPainterDevice::GetTextExtent(const std::string& text)
{
    QFontMetricsF fm(ToQFont(m_font));
    return {KsRoundHalfUp(fm.horizontalAdvance(toQString(text)) / scaleX()),
            KsRoundHalfUp((fm.ascent() + fm.descent()) / scaleY())};
}

void QtPainterDevice::MoveTo(int x, int y)
{
    m_position = map(x, y);
    if (m_inPath)
        m_path.moveTo(m_position);
}

void QtPainterDevice::LineTo(int x, int y)
{
    QPointF to = map(x, y);
    if (m_inPath)
        m_path.lineTo(to);
    else if (IsActive())
        m_painter->drawLine(m_position, to);
    // The position moves on even when nothing could be drawn, so a chain of LineTo calls stays
    // connected.
    m_position = to;
}

void QtPainterDevice::fillAndStroke(const QPainterPath& path, bool fill, bool stroke)
{
    if (!IsActive())
        return;
    // The copy takes the fill rule in force now, leaving the given path as it was. Filling goes
    // before stroking, so the outline lies on top.
    QPainterPath p = path;
    p.setFillRule(m_polyFillMode == KsDraw::FillWinding ? Qt::WindingFill : Qt::OddEvenFill);
    if (fill)
        m_painter->fillPath(p, m_painter->brush());
    if (stroke)
        m_painter->strokePath(p, m_painter->pen());
}

void QtPainterDevice::Rectangle(const KsDeviceRect& box)
{
    if (m_inPath) {
        m_path.addRect(mapBox(box));
        return;
    }
    if (IsActive())
        m_painter->drawRect(mapBox(box));
}

void QtPainterDevice::RoundRect(const KsDeviceRect& box, int cornerWidth, int cornerHeight)
{
    if (!IsActive())
        return;
    // The corner sizes are full widths of the corner ellipse, while Qt takes radii: 20 becomes 10.
    m_painter->drawRoundedRect(mapBox(box), cornerWidth * scaleX() / 2, cornerHeight * scaleY() / 2);
}

void QtPainterDevice::Ellipse(const KsDeviceRect& box)
{
    if (m_inPath) {
        m_path.addEllipse(mapBox(box));
        return;
    }
    if (IsActive())
        m_painter->drawEllipse(mapBox(box));
}

void QtPainterDevice::arcPath(QPainterPath& path, const KsDeviceRect& box, KsDevicePoint start,
                              KsDevicePoint end, ArcKind kind, QPointF* arcEnd) const
{
    QRectF r = mapBox(box);
    QPointF c = r.center();
    // The tiny minimum avoids division by zero for a box without width or height.
    double rx = std::max(r.width() / 2, 1e-9), ry = std::max(r.height() / 2, 1e-9);
    // the angle of the ellipse's point on a radial, counterclockwise on the screen, in degrees
    auto angle = [&](KsDevicePoint p) {
        // Dividing by the radii turns the ellipse into a circle, which gives the kind of angle
        // QPainterPath::arcTo expects. With radii 20 and 10, a point 20 right of and 10 above the
        // centre is at 45 degrees, not 26.6.
        QPointF q = map(p.x, p.y);
        return std::atan2(-(q.y() - c.y()) / ry, (q.x() - c.x()) / rx) * 180.0 / std::numbers::pi;
    };
    double a0 = angle(start), a1 = angle(end);
    double sweep = a1 - a0;
    // The sweep must have the sign of the arc direction. From 90 to 0 degrees the difference is
    // -90: clockwise keeps it, counterclockwise makes it 270. Equal start and end angles give a
    // full turn.
    if (m_arcDirection == KsDraw::ArcClockwise) {
        while (sweep >= 0)
            sweep -= 360;
    } else {
        while (sweep <= 0)
            sweep += 360;
    }
    QPointF first = QPointF(c.x() + rx * std::cos(a0 * std::numbers::pi / 180), c.y() - ry * std::sin(a0 * std::numbers::pi / 180));
    switch (kind) {
    case ArcKind::Pie:
        path.moveTo(c);
        path.lineTo(first);
        break;
    case ArcKind::ArcTo:
        path.lineTo(first);
        break;
    default:
        path.moveTo(first);
        break;
    }
    path.arcTo(r, a0, sweep);
    // Read before closeSubpath, which would take the current position away from the arc's end.
    if (arcEnd)
        *arcEnd = path.currentPosition();
    if (kind == ArcKind::Pie || kind == ArcKind::Chord)
        path.closeSubpath();
}

void QtPainterDevice::drawArc(const KsDeviceRect& box, KsDevicePoint start, KsDevicePoint end, ArcKind kind)
{
    if (m_inPath) {
        // A line added to an empty QPainterPath starts at (0, 0), so the current position is put
        // in first.
        if (kind == ArcKind::ArcTo && m_path.elementCount() == 0)
            m_path.moveTo(m_position);
        arcPath(m_path, box, start, end, kind, &m_position);
        return;
    }
    QPainterPath path;
    if (kind == ArcKind::ArcTo)
        path.moveTo(m_position);
    arcPath(path, box, start, end, kind, &m_position);
    bool closed = kind == ArcKind::Pie || kind == ArcKind::Chord;
    // An open arc has no interior to fill and is just stroked; pies and chords are filled unless
    // the brush is hollow.
    fillAndStroke(path, closed && m_brush.style != KsDraw::BrushHollow, true);
}

void QtPainterDevice::Arc(const KsDeviceRect& box, KsDevicePoint start, KsDevicePoint end)
{
    // drawArc writes the arc's end into m_position, so Arc, Chord and Pie save it before and put
    // it back after.
    QPointF position = m_position;
    drawArc(box, start, end, ArcKind::Arc);
    m_position = position;   // Arc leaves the current position alone
}

void QtPainterDevice::Chord(const KsDeviceRect& box, KsDevicePoint start, KsDevicePoint end)
{
    QPointF position = m_position;
    drawArc(box, start, end, ArcKind::Chord);
    m_position = position;
}

void QtPainterDevice::Pie(const KsDeviceRect& box, KsDevicePoint start, KsDevicePoint end)
{
    QPointF position = m_position;
    drawArc(box, start, end, ArcKind::Pie);
    m_position = position;
}

void QtPainterDevice::ArcTo(const KsDeviceRect& box, KsDevicePoint start, KsDevicePoint end)
{
    // The new position is kept here, so that a following LineTo or ArcTo goes on from the arc's
    // end.
    drawArc(box, start, end, ArcKind::ArcTo);
}

void QtPainterDevice::Polyline(const std::vector<KsDevicePoint>& points)
{
    QPolygonF polygon;
    for (const KsDevicePoint& p : points)
        polygon << map(p.x, p.y);
    if (m_inPath) {
        m_path.addPolygon(polygon);
        return;
    }
    if (IsActive())
        m_painter->drawPolyline(polygon);
}

void QtPainterDevice::Polygon(const std::vector<KsDevicePoint>& points)
{
    QPolygonF polygon;
    for (const KsDevicePoint& p : points)
        polygon << map(p.x, p.y);
    if (m_inPath) {
        m_path.addPolygon(polygon);
        // The closing edge is added explicitly; in Polyline the figure stays open.
        m_path.closeSubpath();
        return;
    }
    if (IsActive())
        m_painter->drawPolygon(polygon, m_polyFillMode == KsDraw::FillWinding ? Qt::WindingFill : Qt::OddEvenFill);
}

void QtPainterDevice::PolyPolygon(const std::vector<KsDevicePoint>& points, const std::vector<int>& counts)
{
    QPainterPath path;
    std::size_t next = 0;
    for (int count : counts) {
        QPolygonF polygon;
        // The counts cut the point list into consecutive runs: 3 and 4 take points 0 to 2 and 3 to
        // 6. Counts that ask for more points than there are stop at the end of the list.
        for (int i = 0; i < count && next < points.size(); ++i, ++next)
            polygon << map(points[next].x, points[next].y);
        path.addPolygon(polygon);
        path.closeSubpath();
    }
    if (m_inPath) {
        m_path.addPath(path);
        return;
    }
    // The polygons are drawn as one path, so the fill rule works across them: with the odd-even
    // rule an inner polygon leaves a hole in the outer one.
    fillAndStroke(path, m_brush.style != KsDraw::BrushHollow, true);
}

void QtPainterDevice::TextOut(int x, int y, const std::string& text)
{
    if (!IsActive())
        return;
    QFont font = ToQFont(m_font);
    QFontMetricsF fm(font);
    QString string = toQString(text);
    double width = fm.horizontalAdvance(string);
    bool updateCP = m_textAlign & KsDraw::AlignUpdateCP;
    // When the current position is in use, x and y are ignored.
    QPointF anchor = updateCP ? m_position : map(x, y);
    double dx = 0;
    switch (m_textAlign & KsDraw::AlignHorizontalMask) {
    case KsDraw::AlignRight: dx = -width; break;
    case KsDraw::AlignCenter: dx = -width / 2; break;
    default: break;
    }
    // The offset leads from the anchor to the baseline, on which Qt draws. With ascent 15 and
    // descent 4 it is 15 for top, -4 for bottom and 0 for baseline alignment.
    double dy = fm.ascent();   // from the top to the baseline
    switch (m_textAlign & KsDraw::AlignVerticalMask) {
    case KsDraw::AlignBottom: dy = -fm.descent(); break;
    case KsDraw::AlignBaseline: dy = 0; break;
    default: break;
    }
    m_painter->save();
    m_painter->translate(anchor);
    // The escapement is in tenths of a degree counterclockwise and Qt rotates clockwise, hence the
    // minus: 900 makes the text run upwards. Turning after the translation keeps the anchor fixed.
    m_painter->rotate(-m_font.escapement / 10.0);
    m_painter->setBackgroundMode(Qt::TransparentMode);
    if (m_bkMode == KsDraw::BkOpaque)
        m_painter->fillRect(QRectF(dx, dy - fm.ascent(), width, fm.ascent() + fm.descent()), toColour(m_bkColour));
    m_painter->setFont(font);
    m_painter->setPen(toColour(m_textColour));
    m_painter->drawText(QPointF(dx, dy), string);
    m_painter->restore();
    if (updateCP) {
        // The position advances along the slanted baseline: 50 pixels of text at 900 tenths moves
        // it 50 straight up.
        double a = m_font.escapement / 10.0 * std::numbers::pi / 180;
        m_position += QPointF(width * std::cos(a), -width * std::sin(a));
    }
}

int QtPainterDevice::DrawText(const std::string& text, const KsDeviceRect& box, int format)
{
    // The full box is used, without the pixel that mapBox takes off for outlines.
    QRectF r = QRectF(map(box.left, box.top), map(box.right, box.bottom)).normalized();
    int flags = Qt::AlignLeft;
    if (format & KsDraw::FormatRight)
        flags = Qt::AlignRight;
    // Centring wins over right alignment when both are set, and below, bottom wins over vertical
    // centring.
    if (format & KsDraw::FormatCenter)
        flags = Qt::AlignHCenter;
    if (format & KsDraw::FormatBottom)
        flags |= Qt::AlignBottom;
    else if (format & KsDraw::FormatVCenter)
        flags |= Qt::AlignVCenter;
    else
        flags |= Qt::AlignTop;
    if (format & KsDraw::FormatWordBreak)
        flags |= Qt::TextWordWrap;
    if (format & KsDraw::FormatSingleLine)
        flags |= Qt::TextSingleLine;
    if (format & KsDraw::FormatExpandTabs)
        flags |= Qt::TextExpandTabs;
    if (format & KsDraw::FormatNoClip)
        flags |= Qt::TextDontClip;
    QFont font = ToQFont(m_font);
    QString string = toQString(text);
    QRectF bounds = QFontMetricsF(font).boundingRect(r, flags, string);
    // Measuring alone returns the same height as drawing would, in logical units, and also works
    // without an active painter.
    if ((format & KsDraw::FormatCalcRect) || !IsActive())
        return KsRoundHalfUp(bounds.height() / scaleY());
    m_painter->save();
    m_painter->setBackgroundMode(Qt::TransparentMode);
    // Intersecting keeps a clip the painter already has in force.
    if (!(format & KsDraw::FormatNoClip))
        m_painter->setClipRect(r, Qt::IntersectClip);
    // The background covers the text's own bounds rather than the whole box, and goes first so as
    // not to hide the text.
    if (m_bkMode == KsDraw::BkOpaque)
        m_painter->fillRect(bounds, toColour(m_bkColour));
    m_painter->setFont(font);
    m_painter->setPen(toColour(m_textColour));
    m_painter->drawText(r, flags, string);
    m_painter->restore();
    return KsRoundHalfUp(bounds.height() / scaleY());
}

void QtPainterDevice::DrawFocusRect(const KsDeviceRect& box)
{
    if (!IsActive())
        return;
    // The selected pen and brush are set aside for a black dotted line with clear gaps, and
    // restore brings them back.
    m_painter->save();
    QPen pen(Qt::black);
    pen.setWidth(0);
    pen.setStyle(Qt::DotLine);
    m_painter->setPen(pen);
    m_painter->setBrush(Qt::NoBrush);
    m_painter->setBackgroundMode(Qt::TransparentMode);
    m_painter->drawRect(mapBox(box));
    m_painter->restore();
}

void QtPainterDevice::BeginPath()
{
    // An unused earlier path is dropped. The new one starts at the current position, so a LineTo
    // without a MoveTo joins on there.
    m_path = QPainterPath();
    m_path.moveTo(m_position);
    m_inPath = true;
}

// The path itself is kept for the fill or stroke call that follows.
void QtPainterDevice::EndPath() { m_inPath = false; }

// Curves are drawn as they are; flattening changes nothing that shows.
void QtPainterDevice::FlattenPath() {}

void QtPainterDevice::FillPath()
{
    // The fill mode of this moment applies, not the one in force while the path was gathered. The
    // path is used up, so a second call draws nothing.
    fillAndStroke(m_path, true, false);
    m_path = QPainterPath();
}

void QtPainterDevice::StrokePath()
{
    fillAndStroke(m_path, false, true);
    m_path = QPainterPath();
}

void QtPainterDevice::StrokeAndFillPath()
{
    // Closing the last figure gives it a stroked closing edge, which StrokePath does not add.
    QPainterPath closed = m_path;
    closed.closeSubpath();
    fillAndStroke(closed, true, true);
    m_path = QPainterPath();
}
