// The annotations of the device drawing: coloured lines, dimension lines, arrows, scales, the
// arrow symbol and point markers. Line positions come from world coordinates; arrowheads, ticks,
// markers and label fonts have physical sizes, so they look alike on the screen and on paper.
#include "DCDrawing.h"

#include "KsDrawMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

namespace {
// Only the direction this gives matters: CutSegment later trims or stretches the segment to its
// physical size. The distance just has to be long enough that rounding to device units does not
// turn the tick noticeably.
constexpr float tickReach = 100.0f;    // world distance to either side that sets a tick's direction

// The label font, an alignment and a background mode on the device while a label is drawn; the
// previous ones come back when it ends.
class LabelScope {
public:
    // The device must not be null, and it must outlive the scope; callers test m_device before
    // they build one. Each setter returns the value it replaces, and that is what the members
    // keep.
    LabelScope(KsDevice* device, const KsLogFont& font, int align, int bkMode)
        : m_device(device)
    {
        m_font = device->SelectFont(font);
        m_align = device->SetTextAlign(align);
        m_bkMode = device->SetBkMode(bkMode);
    }
    // Runs on every way out of the caller's block, so a label cannot leave its font or alignment
    // behind for the next text.
    ~LabelScope()
    {
        m_device->SetBkMode(m_bkMode);
        m_device->SetTextAlign(m_align);
        m_device->SelectFont(m_font);
    }
    // A copy would put the old settings back a second time, possibly after something else had
    // changed them.
    LabelScope(const LabelScope&) = delete;
    LabelScope& operator=(const LabelScope&) = delete;

    // Measures in the label font, because the constructor has already selected it.
    KsTextExtent Extent(const std::string& text) { return m_device->GetTextExtent(text); }
    // Changes the alignment for the texts that follow. m_align is left alone, so the destructor
    // still returns to the alignment from before the scope.
    void Align(int align) { m_device->SetTextAlign(align); }
    void Text(int x, int y, const std::string& text) { m_device->TextOut(x, y, text); }

private:
    KsDevice* m_device;
    KsLogFont m_font;
    int m_align;
    int m_bkMode;
};
}

// Escapement is in tenths of a degree, the unit GetLineAngle returns, so its result can be passed
// straight in.
KsLogFont CDCDrawing::CreateLabelFont(int escapement) const
{
    KsLogFont font;
    // A negative height asks for the character height without the internal leading. At 144 pixels
    // per inch this is -(8 * 144 / 72) = -16.
    font.height = -KsMulDiv(8, m_measures.pixelsPerInchY, 72);   // 8 points
    font.escapement = escapement;
    font.charSet = KsDraw::CharSetAnsi;
    font.outPrecision = KsDraw::OutTrueTypeOnly;
    font.pitchAndFamily = KsDraw::PitchVariable;
    font.SetFaceName("Arial");
    return font;
}

// Draws one label with temporary text settings. The position is in device units; without a device
// nothing happens.
void CDCDrawing::drawLabel(int x, int y, const std::string& text, int escapement, int align, int bkMode)
{
    if (!m_device)
        return;
    LabelScope label(m_device, CreateLabelFont(escapement), align, bkMode);
    label.Text(x, y, text);
}

// Returns a piece of the line that is size tenths of a millimetre long, in device units. Mode 0
// keeps the piece at the start, mode 1 the piece at the end, mode 2 the piece in the middle. The
// direction of the line is kept, so left/top is still the side of its first point. A line shorter
// than size is stretched instead, since the part to cut off becomes negative.
KsDeviceRect CDCDrawing::CutSegment(const CKsLine& line, int size, int mode)
{
    KsDeviceRect d = MapLineToDevice(line);
    double x1 = d.left, y1 = d.top, x2 = d.right, y2 = d.bottom;
    double dx = x2 - x1, dy = y2 - y1;
    double deviceLength = std::hypot(dx, dy);
    // physical length in 1/10 mm
    double mmX = m_measures.widthPx ? m_measures.widthMm * dx * 10.0 / m_measures.widthPx : 0.0;
    // The two axes are converted separately because a device may have different resolutions across
    // and down. With 200 mm over 2000 pixels, 300 pixels give 200 * 300 * 10 / 2000 = 300 tenths,
    // or 30 mm.
    double mmY = m_measures.heightPx ? m_measures.heightMm * dy * 10.0 / m_measures.heightPx : 0.0;
    double physicalLength = std::hypot(mmX, mmY);
    double t = 0.0;
    // A line of no length, or a device without measures, leaves t at 0, and the segment comes back
    // uncut.
    if (physicalLength != 0.0) {
        // The device length to take off. For a physical length of 100 and a size of 30, c below
        // becomes 0.7; in mode 2 it is halved to 0.35, so the piece from 35% to 65% of the line
        // remains.
        t = (physicalLength - size) * deviceLength / physicalLength;
        if (mode == 2)
            t /= 2.0;
    }
    double c = deviceLength == 0.0 ? 0.0 : t / deviceLength;
    double ax = x1, ay = y1, bx = x2, by = y2;
    if (mode == 0 || mode == 2) {   // back from the end
        bx = x2 - c * dx;
        by = y2 - c * dy;
    }
    if (mode == 1 || mode == 2) {   // on from the start
        ax = x1 + c * dx;
        ay = y1 + c * dy;
    }
    // Rounding waits until here, so the cut is computed on unrounded ends.
    return {KsRoundHalfUp(ax), KsRoundHalfUp(ay), KsRoundHalfUp(bx), KsRoundHalfUp(by)};
}

// Converts end by end without sorting the corners: p1 stays the first point of the segment.
// DrawArrowLine relies on this to find the base of the head in p1.
CKsRect CDCDrawing::DeviceToWorldLine(const KsDeviceRect& line)
{
    return CKsRect(DeviceToWorldX(line.left), DeviceToWorldY(line.top), DeviceToWorldX(line.right),
                   DeviceToWorldY(line.bottom));
}

// Returns the direction from p1 to p2 in tenths of a degree. Horizontal and vertical lines give 0
// and 900 whichever way they run, so their labels never stand upside down. A sloping line keeps
// its direction: from (0, 0) to (1, -1), atan2 gives -45 degrees, which becomes -450 + 3600 =
// 3150.
int CDCDrawing::GetLineAngle(const CKsRect& line)
{
    if (line.p1.y == line.p2.y)
        return 0;
    if (line.p1.x == line.p2.x)
        return 900;
    double d = std::atan2(static_cast<double>(line.p2.y) - line.p1.y,
                          static_cast<double>(line.p2.x) - line.p1.x) * 180.0 / std::numbers::pi;
    int angle = KsRoundHalfUp(d * 10.0);
    return d < 0.0 ? angle + 3600 : angle;
}

void CDCDrawing::DrawColouredLine(float x1, float y1, float x2, float y2, KsColorRef colour, int width)
{
    // across the line: the vertical resolution for a horizontal or sloping line, the horizontal
    // one for a vertical line
    int pixels = 1;
    // A width of -1 means one pixel; other widths are in tenths of a millimetre.
    if (width != -1)
        pixels = (x1 == x2 && y1 != y2) ? TenthsMmToPixelsX(width) : TenthsMmToPixelsY(width);
    // Without a device there is no pen to exchange, but the move and the line still go through the
    // drawing's own methods.
    if (!m_device) {
        MoveTo(x1, y1);
        LineTo(x2, y2);
        return;
    }
    KsLogPen previous = m_device->SelectPen(KsLogPen{KsDraw::PenSolid, pixels, colour});
    MoveTo(x1, y1);
    LineTo(x2, y2);
    m_device->SelectPen(previous);
}

// Draws a slanted stroke of m_tickSize centred on the end point. It builds a long slanted segment
// in world coordinates first and lets CutSegment keep its middle.
void CDCDrawing::DrawObliqueTick(const CKsLine& line, const CKsPoint& end)
{
    KsLineEquation normal = line.GetPerpendicular(end);
    CKsRect across(CKsRect::PointOnLine(normal, end, tickReach),
                   CKsRect::PointOnLine(normal, end, -tickReach));
    // three along the line for every four across it
    CKsPoint a = CKsRect::PointOnLine(across.GetPerpendicular(across.p1), across.p1, 75.0f);
    // The opposite sign moves this end the other way along the line. With the same sign the stroke
    // would be upright and stand beside the end point instead of passing through it.
    CKsPoint b = CKsRect::PointOnLine(across.GetPerpendicular(across.p2), across.p2, -75.0f);
    KsDeviceRect stroke = CutSegment(CKsLine(a, b), m_tickSize, 2);
    MoveToDevice(stroke.left, stroke.top);
    LineToDevice(stroke.right, stroke.bottom);
}

void CDCDrawing::DrawDimensionLine(float x1, float y1, float x2, float y2, float value,
                                   const char* format, int flags)
{
    // DrawObliqueTick reads the size from the member, so doubling it here acts on both ticks; the
    // saved value is put back at the end.
    int tickSize = m_tickSize;
    if (flags & KsAnnotation::DimDoubleTicks)
        SetTickSize(m_tickSize * 2);
    CKsLine line(x1, y1, x2, y2);
    MoveTo(x1, y1);
    LineTo(x2, y2);
    DrawObliqueTick(line, line.p1);
    DrawObliqueTick(line, line.p2);
    if ((flags & KsAnnotation::DimValue) && m_device) {
        std::string text = KsFormatValue(format, value);
        // The middle of the line is the default place for the value. If both place flags are set,
        // the start wins.
        float x = (x1 + x2) / 2.0f, y = (y1 + y2) / 2.0f;
        int align = KsDraw::AlignCenter;
        if (flags & KsAnnotation::DimValueAtStart) {
            x = x1, y = y1, align = KsDraw::AlignLeft;
        } else if (flags & KsAnnotation::DimValueAtEnd) {
            x = x2, y = y2, align = KsDraw::AlignRight;
        }
        align |= (flags & KsAnnotation::DimValueBelow) ? KsDraw::AlignTop : KsDraw::AlignBottom;
        drawLabel(MapX(x), MapY(y), text, GetLineAngle(line), align, KsDraw::BkTransparent);
    }
    m_tickSize = tickSize;
}

// Draws the shaft and then the heads at (x2, y2). ArrowDot takes precedence over ArrowClosed, and
// ArrowFilled counts only together with ArrowClosed; with none of them the head is an open V.
void CDCDrawing::DrawArrowLine(float x1, float y1, float x2, float y2, int flags)
{
    int arrowSize = m_arrowSize;
    if (flags & KsAnnotation::ArrowDoubleSize)
        SetArrowSize(m_arrowSize * 2);
    int size = m_arrowSize;
    if (!(flags & KsAnnotation::ArrowHeadOnly)) {
        MoveTo(x1, y1);
        LineTo(x2, y2);
    }
    if (!(flags & KsAnnotation::ArrowNoHead)) {
        int rounds = (flags & KsAnnotation::ArrowTwoHeads) ? 2 : 1;
        float endX = x2, endY = y2;
        // A second head sits directly behind the first and points the same way: its tip is the
        // base of the first, not the other end of the line.
        for (int round = 0; round < rounds; ++round) {
            CKsLine line(x1, y1, endX, endY);
            KsDeviceRect head = CutSegment(line, size, 1);   // base on the line, then the tip
            // The perpendicular is built in world coordinates, so the cut head has to be mapped
            // back first.
            CKsRect s = DeviceToWorldLine(head);
            KsLineEquation normal = line.GetPerpendicular(s.p1);
            CKsLine across(CKsRect::PointOnLine(normal, s.p1, tickReach),
                           CKsRect::PointOnLine(normal, s.p1, -tickReach));
            // The base is cut to the same size as the head's length, so the head is as wide as it
            // is long, with the shaft meeting the middle of the base.
            KsDeviceRect base = CutSegment(across, size, 2);
            if (flags & KsAnnotation::ArrowDot) {
                CKsPoint centre = s.PointAlong(50.0f, false);
                EllipseAt(centre.x, centre.y, size, size);
            } else if (flags & KsAnnotation::ArrowClosed) {
                // The outline is collected as a path so that it can be filled as one shape. It
                // returns to its first corner, which closes the triangle.
                BeginPath();
                MoveToDevice(base.left, base.top);
                LineToDevice(head.right, head.bottom);
                LineToDevice(base.right, base.bottom);
                LineToDevice(base.left, base.top);
                EndPath();
                if (flags & KsAnnotation::ArrowFilled)
                    StrokeAndFillPath();
                else
                    StrokePath();
            } else {
                MoveToDevice(head.right, head.bottom);
                LineToDevice(base.left, base.top);
                MoveToDevice(head.right, head.bottom);
                LineToDevice(base.right, base.bottom);
            }
            // Moves the end of the line back to the base just drawn, ready for the next round.
            endX = s.p1.x;
            endY = s.p1.y;
        }
    }
    m_arrowSize = arrowSize;
}

void CDCDrawing::DrawArrowLineText(float x1, float y1, float x2, float y2, const char* text, int flags)
{
    DrawArrowLine(x1, y1, x2, y2, flags);
    if (!text || !m_device)
        return;
    std::string label(text);
    int angle = GetLineAngle(CKsRect(x1, y1, x2, y2));
    int x = 0, y = 0, align = 0;
    bool centreOnTip = false;
    if (flags & KsAnnotation::ArrowTextAtTip) {
        x = MapX(x2), y = MapY(y2);
        if (flags & KsAnnotation::ArrowTextAlongLine) {
            align = KsDraw::AlignLeft | KsDraw::AlignBaseline;
        } else if (flags & KsAnnotation::ArrowTextAcross) {
            // Turns the text a quarter turn from the line and keeps the angle within one full
            // turn: 3150 + 900 = 4050 becomes 450.
            angle += 900;
            if (angle > 3600)
                angle -= 3600;
            align = KsDraw::AlignCenter | KsDraw::AlignBottom;
        } else {
            // Level text at the tip is bottom-aligned for now; it can be centred only once its
            // extent is known, further down.
            angle = 0;
            align = KsDraw::AlignLeft | KsDraw::AlignBottom;
            centreOnTip = true;
        }
    } else {
        if (flags & KsAnnotation::ArrowTextAtStart) {
            x = MapX(x1), y = MapY(y1), align = KsDraw::AlignLeft;
        } else if (flags & KsAnnotation::ArrowTextAtEnd) {
            x = MapX(x2), y = MapY(y2), align = KsDraw::AlignRight;
        } else {
            x = MapX((x1 + x2) / 2.0f), y = MapY((y1 + y2) / 2.0f), align = KsDraw::AlignCenter;
        }
        align |= (flags & KsAnnotation::ArrowTextBelow) ? KsDraw::AlignTop : KsDraw::AlignBottom;
    }
    // The font must be selected before the extents below are measured.
    LabelScope scope(m_device, CreateLabelFont(angle), align, KsDraw::BkTransparent);
    const bool centred = !(flags & (KsAnnotation::ArrowTextAtTip | KsAnnotation::ArrowTextAtStart | KsAnnotation::ArrowTextAtEnd));
    if (centred && !(flags & KsAnnotation::ArrowNoHead)) {
        // A text longer than the room between the heads would lie under them (a plate's
        // thickness on paper): it stands past the end it runs towards, clear of the head.
        const double dx = MapX(x2) - MapX(x1), dy = MapY(y2) - MapY(y1);
        const int head = (flags & KsAnnotation::ArrowDoubleSize) ? 2 * m_arrowSize : m_arrowSize;
        const int heads = (flags & KsAnnotation::ArrowTwoHeads) ? 2 : 1;
        if (scope.Extent(label).cx + heads * head > std::hypot(dx, dy)) {
            const double radians = angle * 3.14159265358979 / 1800.0;
            const double ux = std::cos(radians), uy = -std::sin(radians);
            // The angle of a horizontal line is 0 even when it runs from right to left. Then dx is
            // negative while ux is 1, so the start is chosen: it is the right-hand end, where the
            // text can run on outwards.
            const bool towardsEnd = dx * ux + dy * uy >= 0.0;
            x = (towardsEnd ? MapX(x2) : MapX(x1)) + static_cast<int>(std::lround(head * ux));
            y = (towardsEnd ? MapY(y2) : MapY(y1)) + static_cast<int>(std::lround(head * uy));
            // Only the horizontal part changes: centred and bottom-aligned is 6 | 8 = 14, and
            // clearing the mask leaves 8, which is left- and bottom-aligned.
            scope.Align((align & ~KsDraw::AlignHorizontalMask) | KsDraw::AlignLeft);
        }
    }
    if (centreOnTip) {
        KsTextExtent extent = scope.Extent(label);
        // The text is bottom-aligned, so moving it down by half its height centres it on a
        // horizontal line. On a vertical line it moves left by half its width; on a sloping line
        // it stays where it is.
        if (y1 == y2)
            y += extent.cy / 2;
        else if (x1 == x2)
            x -= extent.cx / 2;
    }
    scope.Text(x, y, label);
}

// Draws a tick across the line at the point and hands it back in tick, in world coordinates. The
// tick is set even when no label is wanted or there is no device.
int CDCDrawing::DrawTickAt(const CKsLine& line, const CKsPoint& point, bool label, float value,
                           const char* format, CKsLine& tick)
{
    KsLineEquation normal = line.GetPerpendicular(point);
    CKsLine across(CKsRect::PointOnLine(normal, point, tickReach),
                   CKsRect::PointOnLine(normal, point, -tickReach));
    KsDeviceRect t = CutSegment(across, m_tickSize, 2);
    MoveToDevice(t.left, t.top);
    LineToDevice(t.right, t.bottom);
    tick = CKsLine(DeviceToWorldLine(t));
    if (label && m_device) {
        // Tested on the rounded device ends, so a line that is level to within a pixel counts as
        // level. A vertical tick belongs to a horizontal line and the other way round.
        bool vertical = t.left == t.right;
        bool horizontal = t.top == t.bottom;
        int escapement = (vertical || horizontal) ? 0 : GetLineAngle(line);
        std::string text = KsFormatValue(format, value);
        int align = vertical ? (KsDraw::AlignCenter | KsDraw::AlignTop)
                  : horizontal ? (KsDraw::AlignRight | KsDraw::AlignTop)
                               : (KsDraw::AlignLeft | KsDraw::AlignTop);
        LabelScope scope(m_device, CreateLabelFont(escapement), align, KsDraw::BkOpaque);
        // The labels are top-aligned; raising them by half their height centres those beside a
        // tick on it.
        int halfHeight = scope.Extent(text).cy / 2;
        if (vertical)   // below the tick
            scope.Text(t.left, std::max(t.top, t.bottom), text);
        else if (horizontal)   // left of the tick
            scope.Text(std::min(t.left, t.right), t.top - halfHeight, text);
        else
            scope.Text(t.right, t.top - halfHeight, text);
    }
    return 100;
}

void CDCDrawing::DrawScaleTick(const CKsLine& line, const CKsPoint& point, bool label, float value,
                               const char* format)
{
    CKsLine scratch;
    DrawTickAt(line, point, label, value, format, scratch);
}

// Each label flag works only together with the flag of its tick, because the label is drawn by the
// tick's own call.
void CDCDrawing::DrawScale(float x1, float y1, float x2, float y2, float from, float to,
                           const char* format, int flags)
{
    // Written as a negation so that a NaN in either limit also ends here.
    if (!(from <= to))
        return;
    CKsLine line(x1, y1, x2, y2);
    double range = static_cast<double>(to) - from;
    double length = line.GetLength();
    if (flags & KsAnnotation::ScaleStartTick)
        DrawScaleTick(line, line.p1, flags & KsAnnotation::ScaleStartLabel, from, format);
    // A diagram whose values are all equal has a range of 0: it gets its end ticks only.
    if (range > 0.0 && std::isfinite(range)) {
        // Places ticks at whole multiples of a power of ten. From 130 to 480 the range is 350, so
        // the step is 100 and the ticks stand at 200, 300 and 400; the one at 200 lies 70 / 350,
        // or a fifth, along the line.
        auto ticks = [&](double decade, int labelFlag) {
            // The exponent is kept at 0 or above, so the step is never smaller than 1. For a range
            // below 10, major and minor ticks therefore both use a step of 1.
            int k = std::max(0, static_cast<int>(std::floor(std::log10(decade))));
            double step = std::pow(10.0, k);
            double first = std::floor(std::ceil(from / step) * step);
            // The limit is inclusive, so a multiple that falls exactly on the end value gets a
            // tick too.
            for (double v = first; v - from <= range; v += step) {
                float distance = static_cast<float>((v - from) * length / range);
                DrawScaleTick(line, line.PointAlong(distance, true), flags & labelFlag,
                              static_cast<float>(v), format);
            }
        };
        if (flags & KsAnnotation::ScaleMajorTicks)
            ticks(range, KsAnnotation::ScaleMajorLabels);
        if (flags & KsAnnotation::ScaleMinorTicks) {
            // Saved rather than doubled back afterwards, because halving an integer loses the odd
            // unit: 25 becomes 12, and doubling gives 24.
            int tickSize = m_tickSize;
            m_tickSize /= 2;
            // A tenth of the range lowers the step by one power of ten where it can: a range of
            // 350 gives minor ticks every 10.
            ticks(range * 0.1, KsAnnotation::ScaleMinorLabels);
            m_tickSize = tickSize;
        }
    }
    if (flags & KsAnnotation::ScaleEndTick)
        DrawScaleTick(line, line.p2, flags & KsAnnotation::ScaleEndLabel, to, format);
}

// Draws the symbol as one closed outline whose corners are fractions of the box, so it stretches
// with it. In a box from (0, 0) to (100, 100) it runs through (0, 100), (100, 100), (100, 45),
// (80, 65), (80, 80), (50, 80), (100, 30) and (100, 0), and back to the start.
void CDCDrawing::DrawArrowSymbol(float x1, float y1, float x2, float y2)
{
    CKsRect r(x1, y1, x2, y2);
    r.Normalize();
    float left = r.p1.x, bottom = r.p1.y, right = r.p2.x, top = r.p2.y;
    float w = right - left, h = top - bottom;
    MoveTo(left, top);
    LineTo(right, top);
    LineTo(right, top - 0.55f * h);
    LineTo(left + 0.8f * w, top - 0.35f * h);
    LineTo(left + 0.8f * w, top - 0.2f * h);
    LineTo(left + 0.5f * w, top - 0.2f * h);
    LineTo(right, top - 0.7f * h);
    LineTo(right, bottom);
    LineTo(left, top);
}

void CDCDrawing::DrawSelectionFrame(const KsDeviceRect& box)
{
    if (!m_device)
        return;
    KsLogPen pen = m_device->SelectPen(KsLogPen{KsDraw::PenDot, 1, KsDraw::Black});
    // Rectangle also fills its inside; the hollow brush keeps the marker beneath visible.
    KsLogBrush brush = m_device->SelectBrush(KsLogBrush{KsDraw::BrushHollow, 0, 0});
    // The box excludes its right and bottom edges, so growing it by 2 on each side leaves a gap of
    // one pixel all round between marker and frame.
    m_device->Rectangle({box.left - 2, box.top - 2, box.right + 2, box.bottom + 2});
    m_device->SelectBrush(brush);
    m_device->SelectPen(pen);
}

void CDCDrawing::DrawPointMarker(float x, float y, KsColorRef colour, KsColorRef textColour, int size,
                                 int number, int flags)
{
    // The default is 2 mm, as sizes are in tenths of a millimetre.
    if (size == -1)
        size = 20;
    int sx = TenthsMmToPixelsX(size) / 2;
    int sy = TenthsMmToPixelsY(size) / 2;
    int px = MapX(x), py = MapY(y);
    // The added 1 makes up for the excluded right and bottom edges and keeps the marker centred:
    // with px = 100 and sx = 4 it covers pixels 96 to 104.
    KsDeviceRect box{px - sx, py - sy, px + sx + 1, py + sy + 1};
    // Done before the device test, so the marker counts towards the extent even when nothing is
    // drawn.
    AddToExtent(box.left, box.top, box.right, box.bottom);
    if (!m_device)
        return;
    // Empty unless the matching flag exchanged a pen or brush. Without the flag the marker uses
    // what is already selected, and there is nothing to put back.
    std::optional<KsLogPen> pen;
    std::optional<KsLogBrush> brush;
    if (flags & KsAnnotation::MarkerPen)
        pen = m_device->SelectPen(KsLogPen{KsDraw::PenSolid, 1, colour});
    if (flags & KsAnnotation::MarkerBrush)
        brush = m_device->SelectBrush(KsLogBrush{KsDraw::BrushSolid, colour, 0});
    m_device->Ellipse(box);
    if (brush)
        m_device->SelectBrush(*brush);
    if (pen)
        m_device->SelectPen(*pen);
    if (flags & KsAnnotation::MarkerSelected)
        DrawSelectionFrame(box);
    // The number stands at the marker's upper right corner. textColour applies only with
    // MarkerLabelFont; otherwise the device's current font, colour and alignment are used.
    if (flags & KsAnnotation::MarkerNumber) {
        std::string text = std::to_string(number);
        if (flags & KsAnnotation::MarkerLabelFont) {
            KsColorRef previous = m_device->SetTextColor(textColour);
            {
                LabelScope scope(m_device, CreateLabelFont(0), KsDraw::AlignBottom, KsDraw::BkTransparent);
                scope.Text(box.right, box.top, text);
            }
            m_device->SetTextColor(previous);
        } else {
            m_device->TextOut(box.right, box.top, text);
        }
    }
}
