/*
 * Draws primitives on an attached device and manages the attributes selected on it. World
 * coordinates pass through the virtual MapX and MapY, shapes join the drawn extent in pixels, and
 * the call then goes on to the device if there is one. The extent therefore grows even with no
 * device attached. Attribute changes go through a few shared templates that keep a stack of
 * replaced values per attribute, so a pushing call and its Restore must be paired in last-in,
 * first-out order.
 */
#include "DCDrawing.h"

#include "KsDrawMath.h"

#include <algorithm>
#include <numeric>
#include <utility>

KS_IMPLEMENT_DYNAMIC(CDCDrawing, CKsDrawing)

CDCDrawing::~CDCDrawing()
{
    // This still calls the device when one is attached, so a device owned elsewhere must outlive
    // the drawing or be detached first.
    DetachDC();
}

void CDCDrawing::AttachDC(KsDevice* device, bool owns)
{
    if (!device) {
        DetachDC();
        return;
    }
    m_device = device;
    m_ownsDevice = owns;
    // Read before the label font is made, since that font is sized for the device's resolution.
    m_measures = device->GetMeasures();
    // A filled m_defaultFont also signals that m_replacedByDefault holds a font to give back,
    // which is what DetachDC tests.
    if (!m_defaultFont) {
        KsLogFont label = CreateLabelFont(0);
        m_replacedByDefault = device->SelectFont(label);
        m_defaultFont = label;
    }
}

void CDCDrawing::DetachDC()
{
    if (!m_device)
        return;
    // The font goes back while the device still exists; the delete must come after it. A second
    // call finds no device and returns at once.
    if (m_defaultFont) {
        m_device->SelectFont(m_replacedByDefault);
        m_defaultFont.reset();
    }
    if (m_ownsDevice)
        delete m_device;
    m_device = nullptr;
    m_ownsDevice = false;
}

namespace {
// Sets a value on the device and, with push, saves the value it replaced.
template <class T, class Set>
void setSaved(KsDevice* device, std::vector<T>& stack, bool push, Set set)
{
    // Without a device there is no replaced value, so nothing is pushed and the later Restore
    // finds nothing to bring back.
    if (!device)
        return;
    T previous = set(device);
    // Without push the replaced value is forgotten. If red is pushed over black and blue is then
    // set without push, Restore brings back black, not red.
    if (push)
        stack.push_back(previous);
}

// Brings back the last saved value; nothing when none is saved.
template <class T, class Set>
void restoreSaved(KsDevice* device, std::vector<T>& stack, Set set)
{
    if (!device || stack.empty())
        return;
    T value = stack.back();
    stack.pop_back();
    set(device, value);
}
}

void CDCDrawing::SetMapMode(int mode, bool push)
{
    setSaved(m_device, m_mapModes, push, [&](KsDevice* d) { return d->SetMapMode(mode); });
}

void CDCDrawing::RestoreMapMode()
{
    // The restoring function drops the value that the device returns, so a Restore never saves
    // anything itself.
    restoreSaved(m_device, m_mapModes, [](KsDevice* d, int v) { d->SetMapMode(v); });
}

void CDCDrawing::SetViewportOrg(int x, int y, bool push)
{
    setSaved(m_device, m_viewportOrigins, push,
             [&](KsDevice* d) { return d->SetViewportOrg(KsDevicePoint{x, y}); });
}

void CDCDrawing::RestoreViewportOrg()
{
    restoreSaved(m_device, m_viewportOrigins, [](KsDevice* d, KsDevicePoint v) { d->SetViewportOrg(v); });
}

void CDCDrawing::SetTextAlign(int align, bool push)
{
    setSaved(m_device, m_textAligns, push, [&](KsDevice* d) { return d->SetTextAlign(align); });
}

void CDCDrawing::RestoreTextAlign()
{
    restoreSaved(m_device, m_textAligns, [](KsDevice* d, int v) { d->SetTextAlign(v); });
}

void CDCDrawing::SetTextColor(KsColorRef colour, bool push)
{
    setSaved(m_device, m_textColours, push, [&](KsDevice* d) { return d->SetTextColor(colour); });
}

void CDCDrawing::RestoreTextColor()
{
    restoreSaved(m_device, m_textColours, [](KsDevice* d, KsColorRef v) { d->SetTextColor(v); });
}

void CDCDrawing::SetBkColor(KsColorRef colour, bool push)
{
    // Text colour and background colour have separate stacks, so their pushes may be restored in
    // either order relative to each other.
    setSaved(m_device, m_bkColours, push, [&](KsDevice* d) { return d->SetBkColor(colour); });
}

void CDCDrawing::RestoreBkColor()
{
    restoreSaved(m_device, m_bkColours, [](KsDevice* d, KsColorRef v) { d->SetBkColor(v); });
}

void CDCDrawing::SetBkMode(int mode, bool push)
{
    setSaved(m_device, m_bkModes, push, [&](KsDevice* d) { return d->SetBkMode(mode); });
}

void CDCDrawing::RestoreBkMode()
{
    restoreSaved(m_device, m_bkModes, [](KsDevice* d, int v) { d->SetBkMode(v); });
}

void CDCDrawing::SetPolyFillMode(int mode, bool push)
{
    setSaved(m_device, m_polyFillModes, push, [&](KsDevice* d) { return d->SetPolyFillMode(mode); });
}

void CDCDrawing::RestorePolyFillMode()
{
    restoreSaved(m_device, m_polyFillModes, [](KsDevice* d, int v) { d->SetPolyFillMode(v); });
}

namespace {
// Selecting: with push the replaced value is saved; the new one becomes the drawing's own.
// Restoring: the saved value is selected again; it is the drawing's own while more are saved
// below it (the bottom one belongs to the device).
template <class T, class Select>
void selectOwn(KsDevice* device, std::optional<T>& own, std::vector<T>& stack, const T& value,
               bool push, Select select)
{
    if (!device)
        return;
    T previous = select(device, value);
    if (push)
        stack.push_back(previous);
    // The value becomes the drawing's own with or without push; push decides only whether the
    // replaced one can come back.
    own = value;
}

template <class T, class Select>
void restoreOwn(KsDevice* device, std::optional<T>& own, std::vector<T>& stack, Select select)
{
    if (!device || stack.empty())
        return;
    T value = stack.back();
    stack.pop_back();
    select(device, value);
    // Pushing pen A and then pen B over the device's pen D leaves D, A on the stack. The first
    // Restore selects A, which is the own pen again; the second selects D and leaves no own pen.
    if (stack.empty())
        own.reset();
    else
        own = value;
}
}

void CDCDrawing::SelectPenIndirect(const KsLogPen& pen, bool push)
{
    selectOwn(m_device, m_pen, m_pens, pen, push,
              [](KsDevice* d, const KsLogPen& v) { return d->SelectPen(v); });
}

void CDCDrawing::SelectPen(int style, int width, KsColorRef colour, bool push)
{
    SelectPenIndirect(KsLogPen{style, width, colour}, push);
}

void CDCDrawing::RestorePen()
{
    restoreOwn(m_device, m_pen, m_pens, [](KsDevice* d, const KsLogPen& v) { d->SelectPen(v); });
}

void CDCDrawing::SelectFontIndirect(const KsLogFont& font, bool push)
{
    KsLogFont cut = font;
    // Setting the name again on a copy gives a font filled in by the caller the same name handling
    // as one built by SelectFont, and leaves the caller's font unchanged.
    cut.SetFaceName(font.faceName);
    selectOwn(m_device, m_font, m_fonts, cut, push,
              [](KsDevice* d, const KsLogFont& v) { return d->SelectFont(v); });
}

void CDCDrawing::SelectFont(int height, int width, int escapement, int orientation, int weight,
                            int italic, int underline, int strikeOut, int charSet, int outPrecision,
                            int clipPrecision, int quality, int pitchAndFamily, const char* faceName,
                            bool push)
{
    KsLogFont f;
    f.height = height;
    f.width = width;
    f.escapement = escapement;
    f.orientation = orientation;
    f.weight = weight;
    // The byte-sized fields keep the low eight bits of the argument: 1 stays 1, but 256 becomes 0.
    f.italic = static_cast<std::uint8_t>(italic);
    f.underline = static_cast<std::uint8_t>(underline);
    f.strikeOut = static_cast<std::uint8_t>(strikeOut);
    f.charSet = static_cast<std::uint8_t>(charSet);
    f.outPrecision = static_cast<std::uint8_t>(outPrecision);
    f.clipPrecision = static_cast<std::uint8_t>(clipPrecision);
    f.quality = static_cast<std::uint8_t>(quality);
    f.pitchAndFamily = static_cast<std::uint8_t>(pitchAndFamily);
    // Only a null name falls back to Arial; an empty one is passed on as it is.
    f.SetFaceName(faceName ? faceName : "Arial");
    SelectFontIndirect(f, push);
}

void CDCDrawing::RestoreFont()
{
    // The label font from AttachDC is not on this stack. A font pushed over it saves it as the
    // replaced value, so the matching Restore selects the label font, and DetachDC later gives the
    // device its earlier font.
    restoreOwn(m_device, m_font, m_fonts, [](KsDevice* d, const KsLogFont& v) { d->SelectFont(v); });
}

void CDCDrawing::selectBrush(const KsLogBrush& brush, bool push)
{
    // Solid and hatched brushes share this path and one stack, so RestoreBrush undoes either kind.
    selectOwn(m_device, m_brush, m_brushes, brush, push,
              [](KsDevice* d, const KsLogBrush& v) { return d->SelectBrush(v); });
}

void CDCDrawing::SelectSolidBrush(KsColorRef colour, bool push)
{
    selectBrush(KsLogBrush{KsDraw::BrushSolid, colour, 0}, push);
}

void CDCDrawing::SelectHatchBrush(int hatch, KsColorRef colour, bool push)
{
    // A hatch of -1 asks for a solid brush and must be caught here, before it reaches the device
    // as a hatch style.
    if (hatch == -1)
        selectBrush(KsLogBrush{KsDraw::BrushSolid, colour, 0}, push);
    else
        selectBrush(KsLogBrush{KsDraw::BrushHatched, colour, hatch}, push);
}

void CDCDrawing::RestoreBrush()
{
    restoreOwn(m_device, m_brush, m_brushes, [](KsDevice* d, const KsLogBrush& v) { d->SelectBrush(v); });
}

KsDeviceRect CDCDrawing::mapBox(float x1, float y1, float x2, float y2)
{
    int a = MapX(x1), b = MapY(y1), c = MapX(x2), d = MapY(y2);
    // Corners mapped to (10, 50) and (30, 20) give left 10, top 20, right 31, bottom 51. Sorting
    // is needed because a mapping with y upwards turns the lower world corner into the larger
    // device y.
    return {std::min(a, c), std::min(b, d), std::max(a, c) + 1, std::max(b, d) + 1};
}

void CDCDrawing::TextOut(float x, float y, const std::string& text)
{
    // Unlike DrawText, this adds nothing to the extent; a caller that needs the text inside it
    // must add the box itself.
    if (m_device)
        m_device->TextOut(MapX(x), MapY(y), text);
}

void CDCDrawing::DrawText(const std::string& text, float x1, float y1, float x2, float y2, int format)
{
    KsDeviceRect box = mapBox(x1, y1, x2, y2);
    // The whole layout box counts, however little of it the text fills.
    AddToExtent(box.left, box.top, box.right, box.bottom);
    if (m_device)
        m_device->DrawText(text, box, format);
}

void CDCDrawing::MoveTo(float x, float y) { MoveToDevice(MapX(x), MapY(y)); }
void CDCDrawing::LineTo(float x, float y) { LineToDevice(MapX(x), MapY(y)); }

void CDCDrawing::MoveToDevice(int x, int y)
{
    // The start point joins the extent even if no line follows the move.
    AddPointToExtent(x, y);
    if (m_device)
        m_device->MoveTo(x, y);
}

void CDCDrawing::LineToDevice(int x, int y)
{
    AddPointToExtent(x, y);
    if (m_device)
        m_device->LineTo(x, y);
}

void CDCDrawing::RectangleDevice(const KsDeviceRect& box)
{
    AddToExtent(box.left, box.top, box.right, box.bottom);
    if (m_device)
        m_device->Rectangle(box);
}

void CDCDrawing::DrawFocusRectDevice(const KsDeviceRect& box)
{
    AddToExtent(box.left, box.top, box.right, box.bottom);
    if (m_device)
        m_device->DrawFocusRect(box);
}

void CDCDrawing::Rectangle(float x1, float y1, float x2, float y2)
{
    // RectangleDevice adds the box to the extent, so it is not added here as well.
    RectangleDevice(mapBox(x1, y1, x2, y2));
}

// The corner size is mapped as a distance: the mapped corner less the mapped origin.
void CDCDrawing::RoundRect(float x1, float y1, float x2, float y2, float cornerWidth, float cornerHeight)
{
    KsDeviceRect box = mapBox(x1, y1, x2, y2);
    AddToExtent(box.left, box.top, box.right, box.bottom);
    int w = std::abs(MapX(cornerWidth) - MapX(0.0f));
    // Subtracting the mapped zero cancels origin, margin and offset. The absolute value matters
    // where y runs upwards: if 0 maps to 219 and 5 maps to 119, the corner height is 100, not
    // −100.
    int h = std::abs(MapY(cornerHeight) - MapY(0.0f));
    if (m_device)
        m_device->RoundRect(box, w, h);
}

void CDCDrawing::Ellipse(float x1, float y1, float x2, float y2)
{
    KsDeviceRect box = mapBox(x1, y1, x2, y2);
    AddToExtent(box.left, box.top, box.right, box.bottom);
    if (m_device)
        m_device->Ellipse(box);
}

int CDCDrawing::TenthsMmToPixelsX(int tenths) const
{
    // The factor 10 brings the device width to tenths of a millimetre: on 800 pixels across 200
    // mm, 50 tenths give 50 · 800 / 2000 = 20 pixels. The clamp keeps extreme sizes within the
    // device coordinate limit.
    return std::clamp(KsMulDiv(tenths, m_measures.widthPx, m_measures.widthMm * 10),
                      -KsMaxDeviceCoord, KsMaxDeviceCoord);
}

int CDCDrawing::TenthsMmToPixelsY(int tenths) const
{
    // The vertical resolution is applied separately, since pixels need not be square: 1000 pixels
    // over 200 mm turn the same 50 tenths into 25.
    return std::clamp(KsMulDiv(tenths, m_measures.heightPx, m_measures.heightMm * 10),
                      -KsMaxDeviceCoord, KsMaxDeviceCoord);
}

void CDCDrawing::EllipseAt(float x, float y, int width, int height)
{
    int px = MapX(x), py = MapY(y);
    // The centre is a world point but the size is physical, so the mark keeps its size when the
    // world window changes.
    int sx = TenthsMmToPixelsX(width), sy = TenthsMmToPixelsY(height);
    // Halving in whole pixels keeps the box symmetric about the centre pixel: sizes 4 and 5 both
    // run from 2 before it to 3 after it.
    KsDeviceRect box{px - sx / 2, py - sy / 2, px + sx / 2 + 1, py + sy / 2 + 1};
    AddToExtent(box.left, box.top, box.right, box.bottom);
    if (m_device)
        m_device->Ellipse(box);
}

void CDCDrawing::Arc(float x1, float y1, float x2, float y2, float startX, float startY, float endX, float endY)
{
    KsDeviceRect box = mapBox(x1, y1, x2, y2);
    // The box of the full ellipse joins the extent, however short the arc; the start and end
    // points do not widen it. Chord and Pie work the same way.
    AddToExtent(box.left, box.top, box.right, box.bottom);
    if (m_device)
        m_device->Arc(box, mapPoint(startX, startY), mapPoint(endX, endY));
}

void CDCDrawing::Chord(float x1, float y1, float x2, float y2, float startX, float startY, float endX, float endY)
{
    KsDeviceRect box = mapBox(x1, y1, x2, y2);
    AddToExtent(box.left, box.top, box.right, box.bottom);
    if (m_device)
        m_device->Chord(box, mapPoint(startX, startY), mapPoint(endX, endY));
}

void CDCDrawing::Pie(float x1, float y1, float x2, float y2, float startX, float startY, float endX, float endY)
{
    KsDeviceRect box = mapBox(x1, y1, x2, y2);
    AddToExtent(box.left, box.top, box.right, box.bottom);
    if (m_device)
        m_device->Pie(box, mapPoint(startX, startY), mapPoint(endX, endY));
}

void CDCDrawing::ArcTo(float x1, float y1, float x2, float y2, float startX, float startY, float endX, float endY)
{
    if (m_osPlatformCode == 2 || m_osPlatformCode == 3) {
        // The box stays out of the extent on this path; LineTo adds just the end point.
        LineTo(endX, endY);
        return;
    }
    KsDeviceRect box = mapBox(x1, y1, x2, y2);
    AddToExtent(box.left, box.top, box.right, box.bottom);
    if (m_device)
        m_device->ArcTo(box, mapPoint(startX, startY), mapPoint(endX, endY));
}

std::vector<KsDevicePoint> CDCDrawing::MapPoints(const CKsPoint* points, int count)
{
    std::vector<KsDevicePoint> mapped;
    // Returning before the box is set up keeps its inverted start values out of the extent;
    // callers take the empty result as nothing to draw.
    if (!points || count <= 0)
        return mapped;
    mapped.reserve(static_cast<std::size_t>(count));
    // Starts inside out, so that the first point within the coordinate limit sets all four sides.
    KsDeviceRect box{KsMaxDeviceCoord, KsMaxDeviceCoord, -KsMaxDeviceCoord, -KsMaxDeviceCoord};
    for (int i = 0; i < count; ++i) {
        KsDevicePoint p = mapPoint(points[i].x, points[i].y);
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
        mapped.push_back(p);
    }
    // Points (10, 20) and (30, 5) add the box 10, 5, 31, 21, which covers the outermost pixels in
    // the same way as mapBox.
    AddToExtent(box.left, box.top, box.right + 1, box.bottom + 1);
    return mapped;
}

void CDCDrawing::Polyline(const CKsPoint* points, int count)
{
    std::vector<KsDevicePoint> mapped = MapPoints(points, count);
    if (m_device && !mapped.empty())
        m_device->Polyline(mapped);
}

void CDCDrawing::Polygon(const CKsPoint* points, int count)
{
    std::vector<KsDevicePoint> mapped = MapPoints(points, count);
    if (m_device && !mapped.empty())
        m_device->Polygon(mapped);
}

void CDCDrawing::PolyPolygon(const CKsPoint* points, const int* counts, int polygons)
{
    if (!counts || polygons <= 0)
        return;
    std::vector<int> sizes(counts, counts + polygons);
    // One negative count drops the whole call. Otherwise 5 and −2 would add up to 3 and pass the
    // check of the total below.
    if (std::any_of(sizes.begin(), sizes.end(), [](int n) { return n < 0; }))
        return;
    // Summed as long long so that large counts cannot overflow; the limit below then makes the
    // cast to int exact. The caller must supply this many points: counts 4 and 3 read seven.
    long long total = std::accumulate(sizes.begin(), sizes.end(), 0LL);
    if (total <= 0 || total > KsMaxDeviceCoord)
        return;
    std::vector<KsDevicePoint> mapped = MapPoints(points, static_cast<int>(total));
    if (m_device && !mapped.empty())
        m_device->PolyPolygon(mapped, sizes);
}

// Path calls leave the extent alone. Lines and shapes drawn while a path is open join it through
// their own calls, so filling or stroking adds nothing.
void CDCDrawing::BeginPath() { if (m_device) m_device->BeginPath(); }
void CDCDrawing::EndPath() { if (m_device) m_device->EndPath(); }
void CDCDrawing::FlattenPath() { if (m_device) m_device->FlattenPath(); }
void CDCDrawing::FillPath() { if (m_device) m_device->FillPath(); }
void CDCDrawing::StrokePath() { if (m_device) m_device->StrokePath(); }
void CDCDrawing::StrokeAndFillPath() { if (m_device) m_device->StrokeAndFillPath(); }

void CDCDrawing::SetArcDirection(int direction)
{
    // Kept even with no device. There is no push for the direction, so a caller that wants the
    // earlier one back must set it again.
    m_arcDirection = direction;
    if (m_device)
        m_device->SetArcDirection(direction);
}
