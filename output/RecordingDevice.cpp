#include "RecordingDevice.h"

#include "KsDrawMath.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {
std::vector<int> pointValues(KsDevicePoint p) { return {p.x, p.y}; }

int characterCount(const std::string& text)
{
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}
}

RecordingDevice::RecordingDevice() : RecordingDevice(210, 297, 2100, 2970) {}

RecordingDevice::RecordingDevice(int widthMm, int heightMm, int widthPx, int heightPx)
{
    m_measures.widthMm = widthMm;
    m_measures.heightMm = heightMm;
    m_measures.widthPx = widthPx;
    m_measures.heightPx = heightPx;
    // pixels per inch = pixels · 25.4 / mm
    m_measures.pixelsPerInchX = KsMulDiv(widthPx, 254, widthMm * 10);
    m_measures.pixelsPerInchY = KsMulDiv(heightPx, 254, heightMm * 10);
}

void RecordingDevice::record(const std::string& name, std::vector<int> values, const std::string& text)
{
    m_calls.push_back({name, std::move(values), text});
}

std::vector<int> RecordingDevice::boxValues(const KsDeviceRect& box)
{
    return {box.left, box.top, box.right, box.bottom};
}

std::vector<KsRecordedCall> RecordingDevice::Calls(const std::string& name) const
{
    std::vector<KsRecordedCall> found;
    for (const KsRecordedCall& c : m_calls)
        if (c.name == name)
            found.push_back(c);
    return found;
}

int RecordingDevice::Count(const std::string& name) const
{
    return static_cast<int>(std::count_if(m_calls.begin(), m_calls.end(),
                                          [&](const KsRecordedCall& c) { return c.name == name; }));
}

int RecordingDevice::SetMapMode(int mode)
{
    record("SetMapMode", {mode});
    return std::exchange(m_mapMode, mode);
}

KsDevicePoint RecordingDevice::SetViewportOrg(KsDevicePoint origin)
{
    record("SetViewportOrg", pointValues(origin));
    return std::exchange(m_viewportOrg, origin);
}

int RecordingDevice::SetTextAlign(int align)
{
    record("SetTextAlign", {align});
    return std::exchange(m_textAlign, align);
}

KsColorRef RecordingDevice::SetTextColor(KsColorRef colour)
{
    record("SetTextColor", {static_cast<int>(colour)});
    return std::exchange(m_textColour, colour);
}

KsColorRef RecordingDevice::SetBkColor(KsColorRef colour)
{
    record("SetBkColor", {static_cast<int>(colour)});
    return std::exchange(m_bkColour, colour);
}

int RecordingDevice::SetBkMode(int mode)
{
    record("SetBkMode", {mode});
    return std::exchange(m_bkMode, mode);
}

int RecordingDevice::SetPolyFillMode(int mode)
{
    record("SetPolyFillMode", {mode});
    return std::exchange(m_polyFillMode, mode);
}

int RecordingDevice::SetArcDirection(int direction)
{
    record("SetArcDirection", {direction});
    return std::exchange(m_arcDirection, direction);
}

KsLogPen RecordingDevice::SelectPen(const KsLogPen& pen)
{
    record("SelectPen", {pen.style, pen.width, static_cast<int>(pen.colour)});
    return std::exchange(m_pen, pen);
}

KsLogFont RecordingDevice::SelectFont(const KsLogFont& f)
{
    record("SelectFont",
           {f.height, f.width, f.escapement, f.orientation, f.weight, f.italic, f.underline,
            f.strikeOut, f.charSet, f.outPrecision, f.clipPrecision, f.quality, f.pitchAndFamily},
           f.faceName);
    return std::exchange(m_font, f);
}

KsLogBrush RecordingDevice::SelectBrush(const KsLogBrush& brush)
{
    record("SelectBrush", {brush.style, static_cast<int>(brush.colour), brush.hatch});
    return std::exchange(m_brush, brush);
}

int RecordingDevice::FontPixelHeight() const
{
    if (m_font.height < 0)
        return m_font.height == std::numeric_limits<std::int32_t>::min() ? KsMaxDeviceCoord
                                                                          : -m_font.height;
    if (m_font.height > 0)
        return m_font.height;
    return KsMulDiv(10, m_measures.pixelsPerInchY, 72);
}

KsTextMetrics RecordingDevice::GetTextMetrics()
{
    int h = FontPixelHeight();
    KsTextMetrics m;
    m.height = h;
    m.descent = h / 5;
    m.ascent = h - m.descent;
    m.aveCharWidth = h / 2;
    m.maxCharWidth = h / 2;
    return m;
}

KsTextExtent RecordingDevice::GetTextExtent(const std::string& text)
{
    int h = FontPixelHeight();
    return {characterCount(text) * (h / 2), h};
}

void RecordingDevice::MoveTo(int x, int y)
{
    record("MoveTo", {x, y});
    m_position = {x, y};
}

void RecordingDevice::LineTo(int x, int y)
{
    record("LineTo", {x, y});
    m_position = {x, y};
}

void RecordingDevice::Rectangle(const KsDeviceRect& box) { record("Rectangle", boxValues(box)); }

void RecordingDevice::RoundRect(const KsDeviceRect& box, int cornerWidth, int cornerHeight)
{
    std::vector<int> v = boxValues(box);
    v.push_back(cornerWidth);
    v.push_back(cornerHeight);
    record("RoundRect", v);
}

void RecordingDevice::Ellipse(const KsDeviceRect& box) { record("Ellipse", boxValues(box)); }

namespace {
std::vector<int> arcValues(const KsDeviceRect& box, KsDevicePoint start, KsDevicePoint end)
{
    return {box.left, box.top, box.right, box.bottom, start.x, start.y, end.x, end.y};
}
}

void RecordingDevice::Arc(const KsDeviceRect& box, KsDevicePoint start, KsDevicePoint end)
{
    record("Arc", arcValues(box, start, end));
}

void RecordingDevice::Chord(const KsDeviceRect& box, KsDevicePoint start, KsDevicePoint end)
{
    record("Chord", arcValues(box, start, end));
}

void RecordingDevice::Pie(const KsDeviceRect& box, KsDevicePoint start, KsDevicePoint end)
{
    record("Pie", arcValues(box, start, end));
}

void RecordingDevice::ArcTo(const KsDeviceRect& box, KsDevicePoint start, KsDevicePoint end)
{
    record("ArcTo", arcValues(box, start, end));
    m_position = end;
}

namespace {
std::vector<int> flatten(const std::vector<KsDevicePoint>& points)
{
    std::vector<int> v;
    for (const KsDevicePoint& p : points) {
        v.push_back(p.x);
        v.push_back(p.y);
    }
    return v;
}
}

void RecordingDevice::Polyline(const std::vector<KsDevicePoint>& points)
{
    record("Polyline", flatten(points));
}

void RecordingDevice::Polygon(const std::vector<KsDevicePoint>& points)
{
    record("Polygon", flatten(points));
}

void RecordingDevice::PolyPolygon(const std::vector<KsDevicePoint>& points, const std::vector<int>& counts)
{
    std::vector<int> v = counts;
    std::vector<int> p = flatten(points);
    v.insert(v.end(), p.begin(), p.end());
    record("PolyPolygon", v);
}

void RecordingDevice::TextOut(int x, int y, const std::string& text) { record("TextOut", {x, y}, text); }

int RecordingDevice::DrawText(const std::string& text, const KsDeviceRect& box, int format)
{
    std::vector<int> v = boxValues(box);
    v.push_back(format);
    record("DrawText", v, text);
    int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    return lines * FontPixelHeight();
}

void RecordingDevice::DrawFocusRect(const KsDeviceRect& box) { record("DrawFocusRect", boxValues(box)); }
void RecordingDevice::BeginPath() { record("BeginPath", {}); }
void RecordingDevice::EndPath() { record("EndPath", {}); }
void RecordingDevice::FlattenPath() { record("FlattenPath", {}); }
void RecordingDevice::FillPath() { record("FillPath", {}); }
void RecordingDevice::StrokePath() { record("StrokePath", {}); }
void RecordingDevice::StrokeAndFillPath() { record("StrokeAndFillPath", {}); }
