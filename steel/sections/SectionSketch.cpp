#include "SectionSketch.h"

#include "KsDrawConstants.h"
#include "KsDrawing.h"
#include "KsStringTable.h"

#include <algorithm>
#include <cstdio>

namespace KsSectionSketch {
namespace {
// The section's pen and brush, and the marks' pen and text colour (0x00BBGGRR).
constexpr KsColorRef sectionPen = 0x000000;
constexpr KsColorRef sectionFill = 0x0080FF;   // 255, 128, 0
constexpr KsColorRef markColour = 0x808080;
constexpr KsColorRef dimensionColour = 0x000000;
constexpr int dimensionFlags = KsAnnotation::ArrowClosed | KsAnnotation::ArrowFilled | KsAnnotation::ArrowTwoHeads;
constexpr int leaderFlags = KsAnnotation::ArrowClosed | KsAnnotation::ArrowFilled | KsAnnotation::ArrowTextAtStart;
// A flange that projects less than this beyond its web has no outstand to draw.
constexpr float noOutstand = 1e-6f;

CKsPoint turned(const CKsDrawing* drawing, float x, float y, float angle)
{
    CKsPoint p(x, y);
    drawing->RotateQuarterPoint(p);
    if (angle != 0.0f)
        p.Rotate(angle);
    return p;
}

void text(CKsDrawing* drawing, float x, float y, const std::string& value, float angle)
{
    const CKsPoint p = turned(drawing, x, y, angle);
    drawing->TextOut(p.x, p.y, value);
}
}

float Margin(float a, float b)
{
    return 0.1f * std::max(a, b);
}

std::string Millimetres(const char* format, float metres)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, metres * 1000);
    return buffer;
}

std::string SymbolText(int id, const char* fallback, float metres)
{
    std::string symbol = KsStringTable::Load(id);
    if (symbol.empty())
        symbol = fallback;
    return symbol + Millimetres(" = %.1f", metres);
}

void SetWindow(CKsDrawing* drawing, float left, float below, float width, float height)
{
    drawing->SetWorldWindowRotated(700, 700, 40, 40, left, below, width, height, 0);
}

// Outline ---------------------------------------------------------------------------------------------

Outline::Outline(CKsDrawing* drawing, float angle) : m_drawing(drawing), m_angle(angle)
{
    m_drawing->SelectPen(KsDraw::PenSolid, 0, sectionPen, true);
    m_drawing->SelectSolidBrush(sectionFill, true);
    m_direction = m_drawing->GetArcDirection();
    m_drawing->BeginPath();
}

Outline::~Outline()
{
    m_drawing->EndPath();
    m_drawing->StrokeAndFillPath();
    m_drawing->SetArcDirection(m_direction);
    m_drawing->RestoreBrush();
    m_drawing->RestorePen();
}

CKsPoint Outline::point(float x, float y) const
{
    return CKsPoint(m_mirrored ? -x : x, y);
}

void Outline::MoveTo(float x, float y)
{
    m_drawing->MoveToPoint(point(x, y), m_angle);
}

void Outline::LineTo(float x, float y)
{
    m_drawing->LineToPoint(point(x, y), m_angle);
}

void Outline::Arc(float cx, float cy, float radius, int quadrant, bool clockwise)
{
    if (!(radius > 0))
        return;
    // A mirror swaps the quadrants left and right and turns the arc the other way.
    if (m_mirrored) {
        cx = -cx;
        quadrant ^= 1;
        clockwise = !clockwise;
    }
    m_drawing->SetArcDirection(clockwise ? KsDraw::ArcClockwise : KsDraw::ArcCounterClockwise);
    m_drawing->QuarterArcToRotated(cx, cy, radius, quadrant, m_angle);
}

void Outline::RoundedRectangle(float x1, float y1, float x2, float y2, float r, bool clockwise)
{
    r = std::clamp(r, 0.0f, std::min(x2 - x1, y2 - y1) / 2);
    MoveTo(x1 + r, y1);
    if (clockwise) {
        Arc(x1 + r, y1 + r, r, 2, true);
        LineTo(x1, y2 - r);
        Arc(x1 + r, y2 - r, r, 1, true);
        LineTo(x2 - r, y2);
        Arc(x2 - r, y2 - r, r, 0, true);
        LineTo(x2, y1 + r);
        Arc(x2 - r, y1 + r, r, 3, true);
    } else {
        LineTo(x2 - r, y1);
        Arc(x2 - r, y1 + r, r, 3, false);
        LineTo(x2, y2 - r);
        Arc(x2 - r, y2 - r, r, 0, false);
        LineTo(x1 + r, y2);
        Arc(x1 + r, y2 - r, r, 1, false);
        LineTo(x1, y1 + r);
        Arc(x1 + r, y1 + r, r, 2, false);
    }
    LineTo(x1 + r, y1);
}

void Outline::Flanged(float centre, float h, float bo, float tfo, float bu, float tfu, float webLeft, float webRight,
                      float r, bool slopedTips)
{
    const float leftBottom = centre - bu / 2, rightBottom = centre + bu / 2;
    const float leftTop = centre - bo / 2, rightTop = centre + bo / 2;
    const bool bottomLeft = leftBottom < webLeft - noOutstand, bottomRight = rightBottom > webRight + noOutstand;
    const bool topLeft = leftTop < webLeft - noOutstand, topRight = rightTop > webRight + noOutstand;

    // The fillets turn clockwise, the sloped tips counter-clockwise.
    MoveTo(bottomLeft ? leftBottom : webLeft, 0);
    if (bottomRight) {
        if (slopedTips) {
            LineTo(rightBottom, 0);
            Arc(rightBottom - tfu, 0, tfu, 0, false);
        } else {
            LineTo(rightBottom, 0);
            LineTo(rightBottom, tfu);
        }
        LineTo(webRight + r, tfu);
        Arc(webRight + r, tfu + r, r, 2, true);
    } else {
        LineTo(webRight, 0);
    }
    if (topRight) {
        LineTo(webRight, h - tfo - r);
        Arc(webRight + r, h - tfo - r, r, 1, true);
        if (slopedTips) {
            LineTo(rightTop - tfo, h - tfo);
            Arc(rightTop - tfo, h, tfo, 3, false);
        } else {
            LineTo(rightTop, h - tfo);
            LineTo(rightTop, h);
        }
    } else {
        LineTo(webRight, h);
    }
    if (topLeft) {
        LineTo(leftTop, h);
        if (slopedTips)
            Arc(leftTop + tfo, h, tfo, 2, false);
        else
            LineTo(leftTop, h - tfo);
        LineTo(webLeft - r, h - tfo);
        Arc(webLeft - r, h - tfo - r, r, 0, true);
    } else {
        LineTo(webLeft, h);
    }
    if (bottomLeft) {
        LineTo(webLeft, tfu + r);
        Arc(webLeft - r, tfu + r, r, 3, true);
        if (slopedTips) {
            LineTo(leftBottom + tfu, tfu);
            Arc(leftBottom + tfu, 0, tfu, 1, false);
        } else {
            LineTo(leftBottom, tfu);
            LineTo(leftBottom, 0);
        }
    } else {
        LineTo(webLeft, 0);
    }
}

// Annotations -----------------------------------------------------------------------------------------

Annotations::Annotations(CKsDrawing* drawing, float angle) : m_drawing(drawing), m_angle(angle)
{
    m_drawing->SelectPen(KsDraw::PenSolid, 0, dimensionColour, true);
    m_drawing->SetTextColor(dimensionColour, true);
}

Annotations::~Annotations()
{
    m_drawing->RestoreTextColor();
    m_drawing->RestorePen();
}

void Annotations::Dimension(float x1, float y1, float x2, float y2, const std::string& value)
{
    m_drawing->DrawArrowLineTextOfLine(CKsLine(CKsRect(x1, y1, x2, y2)), value.c_str(), dimensionFlags, m_angle);
}

void Annotations::Leader(float x1, float y1, float x2, float y2, const std::string& value)
{
    // Along the line its text would run back over the point it names (upside down when the line
    // points left): the text stands level at the tail, on the side away from the point.
    m_drawing->DrawArrowLineTextOfLine(CKsLine(CKsRect(x1, y1, x2, y2)), nullptr, leaderFlags, m_angle);
    const CKsPoint tail = turned(m_drawing, x1, y1, m_angle), point = turned(m_drawing, x2, y2, m_angle);
    m_drawing->SetTextAlign((tail.x >= point.x ? KsDraw::AlignLeft : KsDraw::AlignRight)
                                | (tail.y <= point.y ? KsDraw::AlignTop : KsDraw::AlignBottom),
                            true);
    m_drawing->SetBkMode(KsDraw::BkTransparent, true);
    m_drawing->TextOut(tail.x, tail.y, value);
    m_drawing->RestoreBkMode();
    m_drawing->RestoreTextAlign();
}

void Annotations::Radius(float cx, float cy, float r, int quadrant, float dx, float dy)
{
    if (!(r > 1e-19f))
        return;
    constexpr float half = 0.7071f;
    const float x = cx + (quadrant == 0 || quadrant == 3 ? half : -half) * r;
    const float y = cy + (quadrant == 0 || quadrant == 1 ? half : -half) * r;
    Leader(x + dx, y + dy, x, y, Millimetres("r = %.1f", r));
}

void Annotations::Name(float x, float y, const std::string& name)
{
    m_drawing->SetTextAlign(KsDraw::AlignLeft | KsDraw::AlignTop, true);
    m_drawing->SetBkMode(KsDraw::BkTransparent, true);
    text(m_drawing, x, y, name, m_angle);
    m_drawing->RestoreBkMode();
    m_drawing->RestoreTextAlign();
}

void Ring(CKsDrawing* drawing, float cx, float cy, float outer, float inner)
{
    drawing->SelectPen(KsDraw::PenSolid, 0, sectionPen, true);
    drawing->SelectSolidBrush(sectionFill, true);
    drawing->EllipseRotated(cx - outer / 2, cy + outer / 2, cx + outer / 2, cy - outer / 2);
    if (inner > 0) {
        drawing->SelectSolidBrush(KsDraw::WindowColour, true);
        drawing->EllipseRotated(cx - inner / 2, cy + inner / 2, cx + inner / 2, cy - inner / 2);
        drawing->RestoreBrush();
    }
    drawing->RestoreBrush();
    drawing->RestorePen();
}

// Marks -----------------------------------------------------------------------------------------------

void Marks(CKsDrawing* drawing, float e, CKsPoint centroid, CKsPoint shearCentre, float angle)
{
    drawing->SelectPen(KsDraw::PenSolid, 0, markColour, true);
    drawing->SetTextColor(markColour, true);
    for (const bool isCentroid : {true, false}) {
        const CKsPoint c = isCentroid ? centroid : shearCentre;
        drawing->MoveToPoint(CKsPoint(c.x - e / 2, c.y), angle);
        drawing->LineToPoint(CKsPoint(c.x + e / 2, c.y), angle);
        drawing->MoveToPoint(CKsPoint(c.x, c.y - e / 2), angle);
        drawing->LineToPoint(CKsPoint(c.x, c.y + e / 2), angle);
        if (isCentroid)
            text(drawing, c.x + e / 2, c.y + e / 2, "Tp", angle);
        else
            text(drawing, c.x - e, c.y - e / 2, "Sc", angle);
    }
    drawing->RestoreTextColor();
    drawing->RestorePen();
}

void Axis(CKsDrawing* drawing, CKsPoint through, float cos, float sin, float length, const char* label, float angle)
{
    drawing->SelectPen(KsDraw::PenSolid, 0, markColour, true);
    drawing->SetTextColor(markColour, true);
    const float dx = cos * length, dy = sin * length;
    drawing->MoveToPoint(CKsPoint(through.x - dx, through.y - dy), angle);
    drawing->LineToPoint(CKsPoint(through.x + dx, through.y + dy), angle);
    text(drawing, through.x + dx, through.y + dy, label, angle);
    drawing->RestoreTextColor();
    drawing->RestorePen();
}
}
