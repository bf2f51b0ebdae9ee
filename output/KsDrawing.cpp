/*
 * Turns world coordinates by quarter turns and hands them to the plain operations, most of which
 * derived drawings implement. The turning draw calls take their coordinates by value, so the
 * caller's points stay as they were. m_rotation selects the turn and m_arcDirection the order of
 * an arc's ends; both are read at each call and so must be set before it. The drawn extent is
 * separate state, fed through the Add methods, in which m_extentEmpty and m_extent have to change
 * together.
 */
#include "KsDrawing.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

KS_IMPLEMENT_DYNAMIC(CKsDrawing, KsObject)

int CKsDrawing::MapX(float) { return 0; }
int CKsDrawing::MapY(float) { return 0; }
float CKsDrawing::DeviceToWorldX(int) { return 0.0f; }
float CKsDrawing::DeviceToWorldY(int) { return 0.0f; }

void CKsDrawing::SetWorldWindow(int, int, int, int, float, float, float, float, int) {}

bool CKsDrawing::GetOrigin(CKsPoint& origin)
{
    origin = CKsPoint(0.0f, 0.0f);
    return false;
}

void CKsDrawing::SetTickSize(int size) { m_tickSize = size == -1 ? 20 : size; }
void CKsDrawing::SetArrowSize(int size) { m_arrowSize = size == -1 ? 10 : size; }

void CKsDrawing::DrawLine(const CKsLine& line, KsColorRef colour, int width)
{
    DrawColouredLine(line.p1.x, line.p1.y, line.p2.x, line.p2.y, colour, width);
}

// Inverted limits, so that the first min and max in AddPointToExtent take the point's own values.
KsDeviceRect CKsDrawing::emptyExtent() { return {INT_MAX, INT_MAX, INT_MIN, INT_MIN}; }

void CKsDrawing::AddToExtent(int left, int top, int right, int bottom)
{
    // Only this method sets the last box; rectangles and points added directly leave it alone.
    m_lastBox = {left, top, right, bottom};
    AddRectToExtent(m_lastBox);
}

void CKsDrawing::AddRectToExtent(const KsDeviceRect& rect)
{
    // The first rectangle is taken as it is, because the inverted limits are no real box to unite
    // with.
    if (m_extentEmpty) {
        m_extent = rect;
        m_extentEmpty = false;
    } else {
        m_extent = KsDeviceRect::Union(m_extent, rect);
    }
}

// Needs no test for the first point, since ResetDrawnExtent and the initial value leave the
// inverted limits in place. A first point (5, 7) gives the box (5, 7, 6, 8): the + 1 keeps right
// and bottom just outside the drawn pixel.
void CKsDrawing::AddPointToExtent(int x, int y)
{
    m_extent.left = std::min(m_extent.left, x);
    m_extent.top = std::min(m_extent.top, y);
    m_extent.right = std::max(m_extent.right, x + 1);
    m_extent.bottom = std::max(m_extent.bottom, y + 1);
    m_extentEmpty = false;
}

KsDeviceRect CKsDrawing::GetDrawnExtent() const
{
    // The inverted limits stay internal; callers see zeros instead.
    return m_extentEmpty ? KsDeviceRect{} : m_extent;
}

void CKsDrawing::ResetDrawnExtent()
{
    m_extentEmpty = true;
    m_extent = emptyExtent();
}

KsDeviceRect CKsDrawing::MapLineToDevice(const CKsRect& line)
{
    return {MapX(line.p1.x), MapY(line.p1.y), MapX(line.p2.x), MapY(line.p2.y)};
}

// Quadrants count counterclockwise from the one between +x and +y. For centre (10, 5), radius 2
// and quadrant 0 the box is (8, 7, 12, 3), the start (12, 5) and the end (10, 7). A quadrant
// outside 0 to 3 gets two opposite box corners as its ends.
void CKsDrawing::GetQuarterArcGeometry(float cx, float cy, float r, int quadrant, CKsRect& box,
                                       CKsPoint& start, CKsPoint& end) const
{
    float left = cx - r, right = cx + r, top = cy + r, bottom = cy - r;
    box = CKsRect(left, top, right, bottom);
    switch (quadrant) {
    case 0: start = {cx + r, cy}; end = {cx, cy + r}; break;
    case 1: start = {cx, cy + r}; end = {cx - r, cy}; break;
    case 2: start = {cx - r, cy}; end = {cx, cy - r}; break;
    case 3: start = {cx, cy - r}; end = {cx + r, cy}; break;
    default: start = {left, top}; end = {right, bottom}; break;
    }
    // The ends above are in counterclockwise order; swapping them keeps the same quarter when arcs
    // run clockwise, where the old order would describe the other three quarters.
    if (m_arcDirection == KsDraw::ArcClockwise)
        std::swap(start, end);
}

void CKsDrawing::DrawQuarterArc(float cx, float cy, float radius, int quadrant, bool filled)
{
    CKsRect box;
    CKsPoint start, end;
    GetQuarterArcGeometry(cx, cy, radius, quadrant, box, start, end);
    float left = box.p1.x, top = box.p1.y, right = box.p2.x, bottom = box.p2.y;
    if (filled) {
        Pie(left, top, right, bottom, start.x, start.y, end.x, end.y);
        return;
    }
    // The square between the centre and the box corner of this quadrant is drawn with the caller's
    // pen and brush, and must come before the pie that covers part of it.
    switch (quadrant) {
    case 0: Rectangle(cx, top, right, cy); break;
    case 1: Rectangle(left, top, cx, cy); break;
    case 2: Rectangle(left, cy, cx, bottom); break;
    case 3: Rectangle(cx, cy, right, bottom); break;
    default: Rectangle(left, top, right, bottom); break;
    }
    // Both selections push the caller's pen and brush, so each needs its Restore after the pie.
    SelectPen(KsDraw::PenSolid, -1, KsDraw::WindowColour, true);
    SelectSolidBrush(KsDraw::WindowColour, true);
    Pie(left, top, right, bottom, start.x, start.y, end.x, end.y);
    RestoreBrush();
    RestorePen();
}

// Gives the quadrant number after the turn, to go with a centre turned by RotateQuarter. With
// rotation 3, quadrant 2 becomes 5 % 4 = 1; the added 4 brings a negative remainder back into 0 to
// 3. A rotation outside 0 to 3 changes nothing, just as in RotateQuarter.
int CKsDrawing::turnedQuadrant(int quadrant) const
{
    if (m_rotation < 0 || m_rotation > 3)
        return quadrant;
    return ((m_rotation + quadrant) % 4 + 4) % 4;
}

void CKsDrawing::DrawQuarterArcRotated(float cx, float cy, float radius, int quadrant, bool filled)
{
    RotateQuarter(cx, cy);
    DrawQuarterArc(cx, cy, radius, turnedQuadrant(quadrant), filled);
}

void CKsDrawing::QuarterArcTo(float cx, float cy, float radius, int quadrant, float angle)
{
    constexpr double pi = std::numbers::pi;
    double a0 = quadrant * pi / 2;
    double step = pi / 10;
    // Clockwise, the quarter begins at its other end and runs back: quadrant 0 starts at 90° and
    // goes through 72° down to 0°, matching the swapped ends of GetQuarterArcGeometry.
    if (m_arcDirection == KsDraw::ArcClockwise) {
        a0 += pi / 2;
        step = -pi / 10;
    }
    // Counting starts at 1 because the current position already is the quadrant's start; step 5
    // lands on its end.
    for (int i = 1; i <= 5; ++i) {
        double a = a0 + i * step;
        CKsPoint p(static_cast<float>(cx + radius * std::cos(a)),
                   static_cast<float>(cy + radius * std::sin(a)));
        if (angle != 0.0f)
            p.Rotate(angle);
        LineTo(p.x, p.y);
    }
}

void CKsDrawing::QuarterArcToRotated(float cx, float cy, float radius, int quadrant, float angle)
{
    RotateQuarter(cx, cy);
    QuarterArcTo(cx, cy, radius, turnedQuadrant(quadrant), angle);
}

// Turns about the world origin: with rotation 1 the point (3, 1) becomes (−1, 3). Returns true for
// rotation 0 too, where the point stays; false means that no rotation is set and the values are
// untouched.
bool CKsDrawing::RotateQuarter(float& x, float& y) const
{
    // Both old values are kept, since each new coordinate is made from the other old one.
    float ox = x, oy = y;
    switch (m_rotation) {
    case 0: return true;
    case 1: x = -oy; y = ox; return true;
    case 2: x = -ox; y = -oy; return true;
    case 3: x = oy; y = -ox; return true;
    default: return false;
    }
}

// Besides turning the corners, this reorders them so that a box given as (left, top, right,
// bottom) keeps that order. With rotation 1, (0, 2, 5, 0) becomes (−2, 5, 0, 0).
bool CKsDrawing::RotateQuarterRect(float& x1, float& y1, float& x2, float& y2) const
{
    float a = x1, b = y1, c = x2, d = y2;
    switch (m_rotation) {
    case 0: return true;
    case 1: x1 = -b; y1 = c; x2 = -d; y2 = a; return true;
    case 2: x1 = -c; y1 = -d; x2 = -a; y2 = -b; return true;
    case 3: x1 = d; y1 = -a; x2 = b; y2 = -c; return true;
    default: return false;
    }
}

bool CKsDrawing::RotateQuarterLine(CKsLine& line) const
{
    // Both calls are made before the results are combined; a direct && could skip the second end.
    bool first = RotateQuarterPoint(line.p1);
    bool second = RotateQuarterPoint(line.p2);
    return first && second;
}

// Sets up the window that holds the turned picture. Odd turns exchange width and height, margins
// and world sizes, and the origin is chosen so that the turned window's lower-left corner lands
// right. With rotation 1, a 10 × 4 world and origin (1, 1), the new origin is (4 − 1, 1) and the
// world 4 × 10.
void CKsDrawing::SetWorldWindowRotated(int width, int height, int marginX, int marginY,
                                       float originX, float originY, float worldWidth,
                                       float worldHeight, int flags)
{
    switch (m_rotation) {
    case 1:
        SetWorldWindow(height, width, marginY, marginX, worldHeight - originY, originX, worldHeight,
                       worldWidth, flags);
        break;
    case 2:
        SetWorldWindow(width, height, marginX, marginY, worldWidth - originX, worldHeight - originY,
                       worldWidth, worldHeight, flags);
        break;
    case 3:
        SetWorldWindow(height, width, marginY, marginX, originY, worldWidth - originX, worldHeight,
                       worldWidth, flags);
        break;
    default:
        SetWorldWindow(width, height, marginX, marginY, originX, originY, worldWidth, worldHeight, flags);
        break;
    }
}

void CKsDrawing::MoveToRotated(float x, float y)
{
    RotateQuarter(x, y);
    MoveTo(x, y);
}

void CKsDrawing::LineToRotated(float x, float y)
{
    RotateQuarter(x, y);
    LineTo(x, y);
}

void CKsDrawing::MoveToPoint(CKsPoint point, float angle)
{
    // The quarter turn comes first, then the free angle in radians; both are about the world
    // origin.
    RotateQuarterPoint(point);
    if (angle != 0.0f)
        point.Rotate(angle);
    MoveTo(point.x, point.y);
}

void CKsDrawing::LineToPoint(CKsPoint point, float angle)
{
    RotateQuarterPoint(point);
    if (angle != 0.0f)
        point.Rotate(angle);
    LineTo(point.x, point.y);
}

void CKsDrawing::EllipseRotated(float x1, float y1, float x2, float y2)
{
    // The result is ignored here: without a rotation the box is drawn where it was given.
    RotateQuarterRect(x1, y1, x2, y2);
    Ellipse(x1, y1, x2, y2);
}

void CKsDrawing::DrawDimensionLineRotated(float x1, float y1, float x2, float y2, float value,
                                          const char* format, int flags)
{
    RotateQuarter(x1, y1);
    RotateQuarter(x2, y2);
    DrawDimensionLine(x1, y1, x2, y2, value, format, flags);
}

void CKsDrawing::DrawDimensionLineOfLine(CKsLine line, float value, const char* format, int flags,
                                         float angle)
{
    RotateQuarterLine(line);
    if (angle != 0.0f)
        line.Rotate(angle);
    DrawDimensionLine(line.p1.x, line.p1.y, line.p2.x, line.p2.y, value, format, flags);
}

void CKsDrawing::DrawArrowLineTextRotated(float x1, float y1, float x2, float y2, const char* text,
                                          int flags)
{
    RotateQuarter(x1, y1);
    RotateQuarter(x2, y2);
    DrawArrowLineText(x1, y1, x2, y2, text, flags);
}

void CKsDrawing::DrawArrowLineTextOfLine(CKsLine line, const char* text, int flags, float angle)
{
    RotateQuarterLine(line);
    if (angle != 0.0f)
        line.Rotate(angle);
    DrawArrowLineText(line.p1.x, line.p1.y, line.p2.x, line.p2.y, text, flags);
}

void CKsDrawing::TextOutFromOrigin(float x, float y, const std::string& text)
{
    CKsPoint origin;
    GetOrigin(origin);
    // The window's corner lies at minus the origin, hence the subtraction: with origin (2, 1),
    // text at (0, 0) goes to (−2, −1). Where GetOrigin gives (0, 0), the position is used
    // unchanged.
    TextOut(x - origin.x, y - origin.y, text);
}
