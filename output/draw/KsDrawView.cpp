/*
 * Shows a stack of figures in a scrollable, zoomable window and turns mouse, key and menu input
 * into work for the current tool and figures. The visible world rectangle is the state everything
 * shares: size, zoom and scroll changes end in UpdateVisibleRect, and both coordinate conversions
 * read its result. A left press is first stored, then run, and opens an edit (an undo action here,
 * a redraw lock in the other views) that a release commits and a double click or lost capture
 * aborts. Size and scroll requests that arrive while painting are kept and applied once the paint
 * is over.
 */
#include "KsDrawView.h"

#include "DrawTexts.h"
#include "FigureDCDrawing.h"
#include "KsDrawObject.h"
#include "KsDrawTool.h"
#include "KsFigure.h"
#include "KsUndo.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Shared by all views and not owned. A view clears it in its destructor and on lost capture, but
// only when it is the one entered here.
CKsDrawView* CKsDrawView::s_pCaptureView = nullptr;

namespace {
// Rounds halves upwards: 2.5 gives 3, -2.5 gives -2. Non-finite values give 0.
std::int64_t roundHalfUp64(double v)
{
    if (!std::isfinite(v))
        return 0;
    const double r = std::floor(v + 0.5);
    // Just below the largest 64-bit value (about 9.22e18), so the cast that follows stays defined
    // for huge inputs.
    constexpr double lim = 9.0e18;
    return static_cast<std::int64_t>(std::clamp(r, -lim, lim));
}

// A device coordinate: round half up, non-finite values at 0, within the int range.
int deviceCoordinate(double v)
{
    if (!std::isfinite(v))
        return 0;
    const double r = std::floor(v + 0.5);
    // Clamped while still a double, because converting a double outside the int range is
    // undefined; a world point far outside the window can reach such values.
    return static_cast<int>(std::clamp(r, double(std::numeric_limits<int>::min()),
                                       double(std::numeric_limits<int>::max())));
}
}

CKsDrawView::CKsDrawView(KsDrawViewHost* host) : m_pHost(host) {}

CKsDrawView::~CKsDrawView()
{
    // The static pointer outlives this view and would dangle.
    if (s_pCaptureView == this)
        s_pCaptureView = nullptr;
    RemoveAllFigures();
    DeleteTool();
}

// Takes ownership: RemoveAllFigures deletes every entry, so a figure may be added only once. Null
// is refused. The first figure added also becomes the current one. The scroll sizes are not
// touched here; they follow with the next SetDrawingSize, for example through StackFigures.
bool CKsDrawView::AddFigure(CKsFigure* figure)
{
    if (!figure)
        return false;
    m_figures.push_back(figure);
    figure->SetView(this);
    if (!m_pFirstFigure)
        m_pFirstFigure = figure;
    if (!m_pCurrentFigure)
        m_pCurrentFigure = figure;
    const CKsSize size = figure->GetSizeInView();
    // Figures share the width and add up their heights: 300 by 100 and 200 by 50 make a world of
    // 300 by 150.
    m_worldSize.width = std::max(m_worldSize.width, size.width);
    m_worldSize.height += size.height;
    placeFigures();
    return true;
}

// The last figure lies at y = 0, the first on top; answers the height of them all.
float CKsDrawView::placeFigures()
{
    float below = 0.0f;
    // Walked from the last figure upwards: with heights 100 (first) and 50 (last), the last gets y
    // = 0, the first y = 50, and the result is 150.
    for (auto it = m_figures.rbegin(); it != m_figures.rend(); ++it) {
        // Only y is assigned; the figure keeps its own x.
        CKsPoint origin = (*it)->GetOriginInView();
        origin.y = below;
        (*it)->SetOriginInView(origin);
        below += (*it)->GetSizeInView().height;
    }
    return below;
}

// Recomputes the world size from the figures as they are now, so unlike AddFigure it can also
// shrink the drawing, and it passes the result on to the scroll range.
void CKsDrawView::StackFigures()
{
    if (m_figures.empty())
        return;
    const float height = placeFigures();
    float width = 0.0f;
    for (CKsFigure* f : m_figures)
        width = std::max(width, f->GetSizeInView().width);
    // A size without extent is left out, also because SetDrawingSize reads a height of 0 as "same
    // as the width".
    if (width > 0.0f && height > 0.0f)
        SetDrawingSize(width, height, m_fUnitsPerLogical, m_nMapMode);
}

// Picks the zoom at which the given part of the drawing fills the window. A size of 0 or less
// means the whole drawing on that axis, and a part larger than the drawing is cut to it.
void CKsDrawView::ZoomToWindow(float shownWidth, float shownHeight)
{
    const double width = shownWidth > 0.0f ? std::min(shownWidth, m_worldSize.width) : m_worldSize.width;
    const double height = shownHeight > 0.0f ? std::min(shownHeight, m_worldSize.height) : m_worldSize.height;
    if (!m_pHost || !(width > 0.0) || !(height > 0.0))
        return;
    int areaWidth = m_pHost->GetAreaWidth(), areaHeight = m_pHost->GetAreaHeight();
    if (areaWidth <= 0 || areaHeight <= 0)
        return;
    // Pixels = zoom · world / (units per logical · logical per pixel).
    const double perZoom = m_fUnitsPerLogical * LogicalPerPixel();
    // Fitted to the area without scroll bars, less the bars the fitted drawing itself needs (the
    // world beyond the part shown): the fit depends on the window's size alone. Fitted to what
    // the bars left, a bar that came with one fit and went with the next refitted it without end.
    auto fit = [&] { return std::min(areaWidth * perZoom / width, areaHeight * perZoom / height); };
    double zoom = fit();
    const int bar = m_pHost->GetScrollBarExtent();
    bool across = false, upright = false;
    // Two passes, because a bar on one side takes room and changes the zoom, which can alter the
    // need for the other. Example at one world unit per pixel, area 400 by 300, bar 20, world 400
    // by 600, shown part 400 by 300: the zoom starts at 1, the upright bar is needed, the width
    // drops to 380 and the zoom settles at 0.95.
    for (int pass = 0; pass < 2; ++pass) {
        // The half pixel keeps a drawing that fits exactly from asking for a bar through rounding.
        // The flags keep a bar from being taken off twice, and no bar is planned where it would
        // use up the whole area.
        if (!across && zoom * m_worldSize.width / perZoom >= areaWidth + 0.5 && areaHeight > bar) {
            across = true;
            areaHeight -= bar;
        }
        if (!upright && zoom * m_worldSize.height / perZoom >= areaHeight + 0.5 && areaWidth > bar) {
            upright = true;
            areaWidth -= bar;
        }
        zoom = fit();
    }
    if (!(zoom > 0.0) || !std::isfinite(zoom))
        return;
    // A drawing larger than the window at the least zoom fits all the same, and may be zoomed
    // out to that again.
    m_fMinZoom = std::min(m_fMinZoom, float(zoom));
    SetZoom(float(zoom));
    // Has to come after SetZoom, which clears the flag.
    m_bZoomedToWindow = true;
    m_pHost->ScrollToLogical(0, 0);
    // The lower part shown: the last figure lies at the drawing's bottom.
    m_bShowsBottom = height < m_worldSize.height;
    if (m_bShowsBottom)
        scrollToBottom();
    UpdateVisibleRect();
    m_pHost->Invalidate(true);
}

void CKsDrawView::scrollToBottom()
{
    // Scrolled down by the drawing's height less the window's; logical y runs upwards in the
    // metric modes.
    const double lpp = LogicalPerPixel();
    // At 96 pixels per inch a window 300 pixels high covers 793.75 logical units, so a drawing
    // 6000 high is scrolled by 5206. A drawing lower than the window gives 0.
    const double below = std::max(0.0, double(m_nTotalHeight) - ClientHeight() * lpp);
    // Tells OnScrolled, should the host call it from within this scroll, that the user did not
    // move the drawing, so m_bShowsBottom survives.
    m_bScrollingToBottom = true;
    m_pHost->ScrollToLogical(0, -std::llround(below));
    m_bScrollingToBottom = false;
}

// Keeps the lower part in view after ZoomToWindow when the window changes its height. The zoom
// itself is not fitted again here.
void CKsDrawView::OnResized()
{
    if (m_bZoomedToWindow && m_bShowsBottom && m_pHost)
        scrollToBottom();
    UpdateVisibleRect();
}

void CKsDrawView::RemoveAllFigures()
{
    // The list is emptied before the first delete, so anything a figure's destructor asks of the
    // view finds no figures and no current figure instead of deleted ones.
    std::vector<CKsFigure*> figures;
    figures.swap(m_figures);
    m_pFirstFigure = m_pCurrentFigure = nullptr;
    for (CKsFigure* f : figures)
        delete f;
    m_worldSize = {0.0f, 0.0f};
}

// With owns set, the view deletes the tool when it is replaced or the view ends. Null leaves the
// view without a tool, and input then skips it.
void CKsDrawView::SetTool(CKsDrawTool* tool, bool owns)
{
    // Setting the same tool again must not delete it; only the ownership is updated.
    if (tool != m_pTool)
        DeleteTool();
    m_pTool = tool;
    m_bOwnsTool = owns;
    if (m_pTool)
        m_pTool->SetView(this);
}

void CKsDrawView::DeleteTool()
{
    if (m_bOwnsTool)
        delete m_pTool;
    m_pTool = nullptr;
    m_bOwnsTool = false;
}

// Sets the world size and derives the scroll range in logical units, world times zoom divided by
// units per logical: 500 wide at zoom 2 and 1 unit per logical gives 1000. Zoom changes run
// through here too, with the size unchanged.
void CKsDrawView::SetDrawingSize(float width, float height, float unitsPerLogical, int mapMode)
{
    if (height == 0.0f)
        height = width;
    m_worldSize = {width, height};
    m_fUnitsPerLogical = unitsPerLogical;
    m_nMapMode = mapMode;
    // The world size above is already the new one, so several figures that grow the drawing in one
    // paint build on each other's result. Only the scroll range waits, since changing it would
    // move the mapping in the middle of the drawing.
    if (m_bPainting) {
        // Applied after the paint, which then runs once more.
        m_pendingSize = m_worldSize;
        m_bGrewWhilePainting = true;
        return;
    }
    const double c = unitsPerLogical > 0.0f && std::isfinite(unitsPerLogical) ? unitsPerLogical : 1.0;
    double k = m_fZoom / c;
    const double lim = maxScrollUnits;
    const double w = std::isfinite(width) ? std::fabs(width) : 0.0;
    const double h = std::isfinite(height) ? std::fabs(height) : 0.0;
    // Past the scroll limit the common factor is lowered, not one side alone, so the range keeps
    // the drawing's proportions. At twice the limit the factor is halved. m_fZoom stays as it is.
    if (w > 0.0 && k * w > lim)
        k = std::min(k, lim / w);
    if (h > 0.0 && k * h > lim)
        k = std::min(k, lim / h);
    m_nTotalWidth = roundHalfUp64(k * w);
    m_nTotalHeight = roundHalfUp64(k * h);
    if (m_pHost)
        m_pHost->SetScrollSizes(m_nTotalWidth, m_nTotalHeight);
    UpdateVisibleRect();
}

// Grows the drawing but never shrinks it: 300 by 200 asked for at least 250 by 400 becomes 300 by
// 400.
void CKsDrawView::SetDrawingSizeAtLeast(float width, float height)
{
    SetDrawingSize(std::max(width, m_worldSize.width), std::max(height, m_worldSize.height),
                   m_fUnitsPerLogical, m_nMapMode);
}

// Tests whether the next step of 1.5 still fits the scroll limit on both axes. The zoom only has
// to be below its maximum now; a step that would pass it is clamped in SetZoom.
bool CKsDrawView::CanZoomIn() const
{
    const double c = m_fUnitsPerLogical > 0.0f ? m_fUnitsPerLogical : 1.0;
    const double k = 1.5 * m_fZoom / c;
    return k * m_worldSize.width <= maxScrollUnits && k * m_worldSize.height <= maxScrollUnits &&
           m_fZoom < m_fMaxZoom;
}

void CKsDrawView::ZoomIn()
{
    // A step that would jump over 100 % stops there: from 0.8 the zoom goes to 1, not 1.2. ZoomOut
    // does the same downwards, so repeated steps pass through the exact size.
    if (m_fZoom < 1.0f && m_fZoom * 1.5f > 1.0f)
        ZoomAboutCentre(1.0f);
    else
        ZoomAboutCentre(m_fZoom * 1.5f);
}

void CKsDrawView::ZoomOut()
{
    if (m_fZoom > 1.0f && m_fZoom / 1.5f < 1.0f)
        ZoomAboutCentre(1.0f);
    else
        ZoomAboutCentre(m_fZoom / 1.5f);
}

KsDevicePoint CKsDrawView::zoomCentre() const
{
    // The middle of what the figures draw, on each axis where it lies in the window: zoomed
    // about the window's middle, a beam drawn low in the window left it at the bottom edge.
    const int width = ClientWidth(), height = ClientHeight();
    KsDevicePoint centre{width / 2, height / 2};
    bool any = false;
    int left = 0, right = 0, top = 0, bottom = 0;
    for (CKsFigure* figure : m_figures) {
        const CKsRect content = figure->GetContentRect();
        // Skips figures without content, which would otherwise pull the middle towards an empty
        // rectangle. A flat line, with extent on one axis only, still counts.
        if (!(content.p2.x > content.p1.x || content.p2.y > content.p1.y))
            continue;
        const KsDeviceRect r = figure->WorldRectToView(content);
        // The edges are put in order first, as a rectangle may arrive with its sides swapped.
        const int l = std::min(r.left, r.right), rr = std::max(r.left, r.right);
        const int t = std::min(r.top, r.bottom), b = std::max(r.top, r.bottom);
        left = any ? std::min(left, l) : l;
        right = any ? std::max(right, rr) : rr;
        top = any ? std::min(top, t) : t;
        bottom = any ? std::max(bottom, b) : b;
        any = true;
    }
    if (!any)
        return centre;
    const int x = left + (right - left) / 2, y = top + (bottom - top) / 2;
    // The axes are judged separately. In a window of 800 by 600, content from x 100 to 500 and y
    // 700 to 900 gives 300 for x, while y = 800 lies outside and stays at the window's middle,
    // 300.
    if (x >= 0 && x < width)
        centre.x = x;
    if (y >= 0 && y < height)
        centre.y = y;
    return centre;
}

void CKsDrawView::ZoomAboutCentre(float zoom)
{
    // Without a host there is no scroll position to correct.
    if (!m_pHost) {
        SetZoom(zoom);
        return;
    }
    const KsDevicePoint centre = zoomCentre();
    // Must be read before SetZoom, which recomputes the visible rectangle this conversion depends
    // on.
    const CKsPoint world = DeviceToWorld(centre);
    SetZoom(zoom);
    // The scroll position moves by as many pixels as the point now lies off the centre; the
    // host keeps it inside the scroll range, so a drawing smaller than the window stays put.
    const KsDevicePoint now = WorldToDevice(world);
    const KsDevicePoint scroll = m_pHost->GetScrollPosition();
    const double lpp = LogicalPerPixel();
    // Example: the point was at pixel 400 and lies at 600 after zooming, with the scroll at 100.
    // Scrolling to 300 brings it back to 400; the factor turns pixels into logical units.
    const double x = (double(scroll.x) + now.x - centre.x) * lpp;
    const double y = (double(scroll.y) + now.y - centre.y) * lpp;
    // Logical y runs downwards in the text mode, upwards in the metric ones.
    m_pHost->ScrollToLogical(std::llround(x), std::llround(m_nMapMode == 1 ? y : -y));
    UpdateVisibleRect();
    m_pHost->Invalidate(true);
}

// Every zoom change ends up here and is held between the least and greatest zoom; a non-finite
// value counts as 1.
void CKsDrawView::SetZoom(float zoom)
{
    if (!std::isfinite(zoom))
        zoom = 1.0f;
    m_fZoom = std::clamp(zoom, m_fMinZoom, m_fMaxZoom);
    m_bZoomedToWindow = false;   // ZoomToWindow sets it again
    // Kept because SetDrawingSize replaces it, and the figures are told which part was visible
    // before.
    const CKsRect previous = m_visibleRect;
    SetDrawingSize(m_worldSize.width, m_worldSize.height, m_fUnitsPerLogical, m_nMapMode);
    for (CKsFigure* f : m_figures)
        f->OnZoomChanged(previous);
    if (m_pHost)
        m_pHost->RedrawFrame();
}

// In mapping mode 1 a logical unit is a pixel. Any other mode is treated as metric: at 127 pixels
// per inch a pixel is 2 units. A missing host or an unusable resolution counts as 96.
double CKsDrawView::LogicalPerPixel() const
{
    if (m_nMapMode == 1)
        return 1.0;
    const int ppi = m_pHost ? m_pHost->GetPixelsPerInch() : 96;
    return 254.0 / (ppi > 0 ? ppi : 96);   // 0.1 mm per logical unit
}

int CKsDrawView::ClientWidth() const
{
    // At least 1, because the coordinate conversions divide by the client size.
    return m_pHost ? std::max(m_pHost->GetClientWidth(), 1) : 1;
}

int CKsDrawView::ClientHeight() const
{
    return m_pHost ? std::max(m_pHost->GetClientHeight(), 1) : 1;
}

// Derives the visible world rectangle from scroll position, zoom and origin offset. It must run
// after any change to these, or DeviceToWorld and WorldToDevice work with the old mapping. p1 is
// the window's top left corner, p2 its bottom right.
void CKsDrawView::UpdateVisibleRect()
{
    if (!m_pHost)
        return;
    const KsDevicePoint scroll = m_pHost->GetScrollPosition();
    const double lpp = LogicalPerPixel();
    const double ySign = m_nMapMode == 1 ? 1.0 : -1.0;
    const double lLeft = scroll.x * lpp;
    const double lRight = (scroll.x + m_pHost->GetClientWidth()) * lpp;
    const double lTop = ySign * scroll.y * lpp;
    const double lBottom = ySign * (scroll.y + m_pHost->GetClientHeight()) * lpp;
    const double k = m_fZoom > 0.0f ? m_fUnitsPerLogical / m_fZoom : m_fUnitsPerLogical;
    m_visibleRect.p1.x = float(lLeft * k - m_originOffset.x);
    m_visibleRect.p2.x = float(lRight * k - m_originOffset.x);
    m_visibleRect.p1.y = float(lTop * k - m_originOffset.y);
    m_visibleRect.p2.y = float(lBottom * k - m_originOffset.y);
    // Metric logical y is 0 at the top and negative below; adding the world height moves the zero
    // to the drawing's bottom. Unscrolled at zoom 1, with 1 unit per logical, 2 logical per pixel,
    // a world 1000 high and a window of 100 pixels, the view runs from 1000 down to 800.
    if (m_nMapMode != 1) {
        m_visibleRect.p1.y += m_worldSize.height;
        m_visibleRect.p2.y += m_worldSize.height;
    }
    m_pHost->RedrawRulers();
}

// Interpolates within the visible rectangle, y falling as the pixel row grows: in a view from 1000
// down to 800 over 100 pixels, row 50 is y = 900.
CKsPoint CKsDrawView::DeviceToWorld(KsDevicePoint point) const
{
    const CKsRect& r = m_visibleRect;
    return {r.p1.x + std::fabs(r.p2.x - r.p1.x) * point.x / ClientWidth(),
            r.p1.y - std::fabs(r.p2.y - r.p1.y) * point.y / ClientHeight()};
}

KsDevicePoint CKsDrawView::WorldToDevice(const CKsPoint& point) const
{
    const CKsRect& r = m_visibleRect;
    double w = std::fabs(r.p2.x - r.p1.x);
    double h = std::fabs(r.p2.y - r.p1.y);
    // Written as a negated comparison so that NaN is caught too; the divisions below then never
    // meet zero.
    if (!(w > 1.0))
        w = 1.0;
    if (!(h > 1.0))
        h = 1.0;
    return {deviceCoordinate((double(point.x) - r.p1.x) / w * ClientWidth()),
            deviceCoordinate((double(r.p1.y) - point.y) / h * ClientHeight())};
}

// Goes to the nearest multiple of the spacing: with 10, 14 becomes 10, 15 becomes 20 and -15
// becomes -10. Without a positive spacing the value is returned unchanged.
float CKsDrawView::SnapToGrid(float value) const
{
    const double g = m_fGridSpacing;
    if (!(g > 0.0) || !std::isfinite(value))
        return value;
    const double lower = std::floor(value / g) * g;
    const double upper = std::ceil(value / g) * g;
    // A tie goes to the ceiling.
    return float(value - lower < upper - value ? lower : upper);
}

void CKsDrawView::SnapPointToGrid(CKsPoint& point) const
{
    if (!m_bSnap)
        return;
    // Vertical grid lines fix x, horizontal ones y, so a view with one kind of grid snaps on that
    // axis only.
    if (m_nCapabilities & capVertGrid)
        point.x = SnapToGrid(point.x);
    if (m_nCapabilities & capHorzGrid)
        point.y = SnapToGrid(point.y);
}

CKsFigure* CKsDrawView::FigureAt(KsDevicePoint point) const
{
    if (m_figures.empty())
        return nullptr;
    // A single figure is taken wherever the point lies; only a stack is searched by height.
    if (m_figures.size() == 1)
        return m_pCurrentFigure;
    const float y = DeviceToWorld(point).y;
    float sum = 0.0f;
    // Adds up the heights from the bottom. With 100 on top and 50 below, y = 120 passes the lower
    // figure's 50 and falls within 150, so the upper one is found. A point below the stack still
    // yields the bottom figure, one above it none.
    for (auto it = m_figures.rbegin(); it != m_figures.rend(); ++it) {
        sum += (*it)->GetSizeInView().height;
        if (y <= sum)
            return *it;
    }
    return nullptr;
}

// Over no figure the current one is kept. Mouse moves call this too, so the current figure follows
// the pointer.
void CKsDrawView::SelectFigureAt(KsDevicePoint point)
{
    if (CKsFigure* f = FigureAt(point))
        m_pCurrentFigure = f;
}

CKsDrawObject* CKsDrawView::FindObjectAt(KsDevicePoint point) const
{
    for (CKsFigure* f : m_figures)
        if (CKsDrawObject* o = f->FindObjectAt(point))
            return o;
    return nullptr;
}

// Finds the figure by its current object, not by the pointer: m_pCurrentFigure changes with each
// mouse move and need not be the one holding the selection.
CKsFigure* CKsDrawView::FindSelectingFigure() const
{
    for (CKsFigure* f : m_figures)
        if (f->GetCurrentObject())
            return f;
    return nullptr;
}

namespace {
// The walk over the figures from the current one (Tab and Shift+Tab): each figure is asked once
// without wrapping, the current one first from its current object; back at the current figure,
// the objects before its current object are asked last.
CKsDrawObject* walkFigures(const std::vector<CKsFigure*>& figures, CKsFigure* current, bool forward)
{
    const int n = static_cast<int>(figures.size());
    // This also turns away a null current figure and an empty list, so current may be used freely
    // below.
    const auto at = std::find(figures.begin(), figures.end(), current);
    if (at == figures.end())
        return nullptr;
    const int start = static_cast<int>(at - figures.begin());
    CKsDrawObject* from = current->GetCurrentObject();
    for (int i = 0; i < n; ++i) {
        // Adding n before the second remainder keeps the backward index positive: from figure 0 of
        // 3, one step back is (-1 + 3) % 3 = 2.
        CKsFigure* f = figures[((forward ? start + i : start - i) % n + n) % n];
        CKsDrawObject* found = forward ? f->SelectNextObject(i == 0 ? from : nullptr, nullptr, false)
                                       : f->SelectPreviousObject(i == 0 ? from : nullptr, nullptr, false);
        if (found)
            return found;
    }
    // Without a current object the first round already searched the whole current figure.
    if (!from)
        return nullptr;
    return forward ? current->SelectNextObject(nullptr, from, false)
                   : current->SelectPreviousObject(nullptr, from, false);
}
}

void CKsDrawView::SelectNextObject()
{
    CKsFigure* current = m_pCurrentFigure;
    CKsDrawObject* found = walkFigures(m_figures, current, true);
    if (!found)
        return;
    CKsFigure* owner = found->GetFigure();
    // When the walk enters another figure the old one's selection is dropped, so that only one
    // figure holds a selection. Nothing changes when no object was found.
    if (owner != current && current && !current->GetSelection().empty())
        current->Select(nullptr, false, false);
    m_pCurrentFigure = owner;
}

void CKsDrawView::SelectPreviousObject()
{
    CKsFigure* current = m_pCurrentFigure;
    CKsDrawObject* found = walkFigures(m_figures, current, false);
    if (!found)
        return;
    CKsFigure* owner = found->GetFigure();
    if (owner != current && current && !current->GetSelection().empty())
        current->Select(nullptr, false, false);
    m_pCurrentFigure = owner;
}

bool CKsDrawView::IsSelected(CKsDrawObject* object) const
{
    return object && object->GetFigure() && object->GetFigure()->IsSelected(object);
}

void CKsDrawView::InvalidateObject(CKsDrawObject* object)
{
    if (object && object->GetFigure())
        object->GetFigure()->InvalidateObject(object);
}

// Locks nest, and only the end of the outermost repaints. Paint draws nothing while the count is
// positive, so this repaint is what brings the held back changes to the screen. A surplus end is
// ignored.
void CKsDrawView::EndRedrawLock()
{
    if (m_nRedrawLock <= 0)
        return;
    if (--m_nRedrawLock == 0 && m_pHost) {
        m_pHost->Invalidate(false);
        m_pHost->UpdateNow();
    }
}

// Sends through the document, naming this view as the one to leave out unless includeSelf is set.
// Without a document only the view itself can answer.
std::intptr_t CKsDrawView::SendToOtherViews(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam,
                                            bool includeSelf)
{
    CTovDocument* doc = GetDocument();
    if (!doc)
        return includeSelf ? OnViewMessage(message, wParam, lParam) : 0;
    return doc->SendToAllViews(message, wParam, lParam, includeSelf ? nullptr : this);
}

std::intptr_t CKsDrawView::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    // A bulk message locks the redraw when lParam is 0 or carries the lock bit. Begin and end must
    // be sent with matching lParam, or the lock count no longer balances.
    const bool lockingBulk = lParam == 0 || (lParam & KsDrawMsg::lockBit) != 0;
    // The drawing layer's own messages share the numbers of the framework's: switched by number.
    switch (static_cast<unsigned>(message)) {
    case static_cast<unsigned>(KsDrawMsg::coloursChanged):
    case static_cast<unsigned>(KsDrawMsg::coloursChanged2):
        if (m_pHost) {
            m_pHost->Invalidate(false);
            m_pHost->UpdateNow();
        }
        return 0;
    case static_cast<unsigned>(KsDrawMsg::calcStateChanged):
        for (CKsFigure* f : m_figures)
            f->OnCalcStateChanged(static_cast<int>(wParam));
        return 0;
    case static_cast<unsigned>(KsDrawMsg::calcBegins):
        BeginRedrawLock();
        return 0;
    case static_cast<unsigned>(KsDrawMsg::calcEnded):
        EndRedrawLock();
        return 0;
    case static_cast<unsigned>(KsDrawMsg::bulkBegins):
        if (lockingBulk)
            BeginRedrawLock();
        return 0;
    case static_cast<unsigned>(KsDrawMsg::bulkEnded):
        if (lockingBulk)
            EndRedrawLock();
        return 0;
    case static_cast<unsigned>(KsDrawMsg::rebuild):
        for (CKsFigure* f : m_figures)
            f->Rebuild();
        if (m_pHost)
            m_pHost->Invalidate(true);
        return 0;
    default:
        return 0;
    }
}

void CKsDrawView::OnUpdate(int hint, CKsDrawObject* object)
{
    switch (hint) {
    case 0:
        if (m_pHost)
            m_pHost->Invalidate(false);
        break;
    case 1:
        InvalidateObject(object);
        break;
    case 2:
        // Taking and ending a lock repaints at once, unless an outer lock is still held; then the
        // repaint waits for that one.
        BeginRedrawLock();
        EndRedrawLock();
        break;
    // These hints are message numbers themselves and are passed on with 1 as wParam and the
    // object's address as lParam.
    case 32785:
    case 32809:
    case 32810:
    case 32817:
    case 32818:
        OnViewMessage(static_cast<KsViewMsg>(hint), 1, reinterpret_cast<std::intptr_t>(object));
        break;
    default:
        break;
    }
}

// Answers false, with nothing drawn, while a redraw lock is held or there is no area to paint.
bool CKsDrawView::Paint(KsDevice& device)
{
    if (m_nRedrawLock > 0 || !m_pHost || m_pHost->GetClientWidth() <= 0 || m_pHost->GetClientHeight() <= 0)
        return false;
    // From here to the reset below, SetDrawingSize and RequestScroll only store what they are
    // asked.
    m_bPainting = true;
    {
        CFigureDCDrawing drawing;
        for (CKsFigure* f : m_figures) {
            // One drawing helper serves all figures, so each puts in its own mapping before it
            // draws. The selection marks come last to lie on top of the figure.
            drawing.SetFigure(&f->GetMapping());
            drawing.AttachDC(&device, false);
            f->PrepareDraw(&drawing);
            f->Draw(&drawing);
            f->DrawSelectionMarks(&drawing);
        }
        drawing.AttachDC(nullptr, false);
    }
    m_bPainting = false;
    applyGrowthAfterPaint();
    return true;
}

// During a paint only the latest request is kept; an earlier one in the same paint is overwritten.
void CKsDrawView::RequestScroll(CKsFigure* figure, const CKsPoint& worldPoint, int alignment)
{
    if (m_bPainting) {
        m_pendingScroll = PendingScroll{figure, worldPoint, alignment};
        m_bGrewWhilePainting = true;
        return;
    }
    if (figure)
        figure->ScrollToPoint(worldPoint, alignment);
}

void CKsDrawView::applyGrowthAfterPaint()
{
    if (!m_bGrewWhilePainting)
        return;
    // Cleared, like the pending values below, before the work is done, so that a request made
    // meanwhile is not lost or run twice.
    m_bGrewWhilePainting = false;
    // The size goes first: the scroll range has to include the new area before a point in it can
    // be scrolled to.
    if (m_pendingSize) {
        const CKsSize size = *m_pendingSize;
        m_pendingSize.reset();
        SetDrawingSize(size.width, size.height, m_fUnitsPerLogical, m_nMapMode);
    }
    if (m_pendingScroll) {
        const PendingScroll s = *m_pendingScroll;
        m_pendingScroll.reset();
        // The figure may have been removed since the request. Its pointer is only compared here
        // and used if it is still in the list.
        if (std::find(m_figures.begin(), m_figures.end(), s.figure) != m_figures.end())
            s.figure->ScrollToPoint(s.point, s.alignment);
    }
    if (m_pHost)
        m_pHost->Invalidate(true);
}

void CKsDrawView::DrawCrosshair(KsDevicePoint point, bool force)
{
    bool changed = false;
    // The vertical line depends on x alone, the horizontal on y, so a move along a line the view
    // does not offer redraws nothing. With force the lines are renewed even at the same place.
    if ((m_nCapabilities & capVertCross) && (force || point.x != m_crosshair.x)) {
        m_crosshair.x = point.x;
        changed = true;
    }
    if ((m_nCapabilities & capHorzCross) && (force || point.y != m_crosshair.y)) {
        m_crosshair.y = point.y;
        changed = true;
    }
    if (changed && m_pHost)
        m_pHost->CrosshairChanged();
}

void CKsDrawView::OnDocumentGone()
{
    RemoveAllFigures();
    if (m_pHost)
        m_pHost->OnDocumentGone();
}

// Only stores the press; the host is asked to have it run later through RunPostedPress, and
// without a host it runs at once. A new press replaces one still waiting.
void CKsDrawView::OnLeftButtonDown(int flags, KsDevicePoint point)
{
    m_pPendingPress = std::make_unique<CKsMouseData>(flags, point.x, point.y);
    if (m_pHost)
        m_pHost->PostPress();
    else
        RunPostedPress();
}

void CKsDrawView::RunPostedPress()
{
    // A release, double click or lost capture before this ran dropped the press.
    std::unique_ptr<CKsMouseData> data = std::move(m_pPendingPress);
    if (!data)
        return;
    const KsDevicePoint point{data->m_nX, data->m_nY};
    const int flags = data->m_nFlags;
    data.reset();
    m_lastMousePoint = point;
    // Opens the edit that EndEditing closes: the undo action and the bulk message to the other
    // views below need their counterparts there.
    m_bEditing = true;
    SelectFigureAt(point);
    if (m_pHost)
        m_pHost->SetMouseCapture(true);
    if (CTovDocument* doc = GetDocument())
        if (CKsUndoList* undo = doc->GetUndoList())
            undo->BeginAction(KsDrawText::graphicEdit);
    // Holds back redrawing in the other views for the length of the edit; this view is left out
    // and goes on painting the drag.
    SendToOtherViews(KsDrawMsg::bulkBegins, 0, KsDrawMsg::lockBit, false);
    // A press in one figure clears the selection of the others.
    for (CKsFigure* f : m_figures)
        if (f != m_pCurrentFigure && !f->GetSelection().empty())
            f->Select(nullptr, false, false);
    if (m_pHost)
        m_pHost->OnViewButtonDown(flags, point.x, point.y);
    if (m_pTool)
        m_pTool->OnButtonDown(flags, point);
}

void CKsDrawView::OnMouseMove(int flags, KsDevicePoint point)
{
    m_lastMousePoint = point;
    SelectFigureAt(point);
    if (m_bCrosshairOn)
        DrawCrosshair(point, false);
    if (m_pHost)
        m_pHost->ShowMousePosition(flags, point.x, point.y);
    if (m_pTool)
        m_pTool->OnMouseMove(flags, point);
}

// Does nothing without an open edit, so a release after a double click, or a capture loss after a
// release, neither ends the undo action twice nor unlocks the other views once too often.
void CKsDrawView::EndEditing(bool commit)
{
    if (!m_bEditing)
        return;
    SendToOtherViews(KsDrawMsg::bulkEnded, 0, KsDrawMsg::lockBit, false);
    if (CTovDocument* doc = GetDocument())
        if (CKsUndoList* undo = doc->GetUndoList()) {
            if (commit)
                undo->EndAction();
            else
                undo->AbortAction();
        }
    m_bEditing = false;
}

void CKsDrawView::OnLeftButtonUp(int flags, KsDevicePoint point)
{
    m_pPendingPress.reset();
    // The tool finishes before the edit is closed, so its last changes still belong to the undo
    // action.
    if (m_pTool)
        m_pTool->OnButtonUp(flags, point);
    EndEditing(true);
    // Given up only after the commit: a capture loss reported by this call then finds no open edit
    // to abort.
    if (m_pHost)
        m_pHost->SetMouseCapture(false);
}

void CKsDrawView::OnDoubleClick(int flags, KsDevicePoint point)
{
    m_pPendingPress.reset();
    // Closed before the tool is called, so whatever the double click does lies outside the press's
    // undo action.
    EndEditing(false);
    if (m_pTool)
        m_pTool->OnDoubleClick(flags, point);
}

void CKsDrawView::OnCaptureLost()
{
    m_pPendingPress.reset();
    EndEditing(false);
    if (s_pCaptureView == this)
        ReleaseCaptureView();
}

// With a tool set each key counts as handled, whether or not the tool made use of it.
bool CKsDrawView::OnKeyDown(int virtualKey, int repeat, int flags)
{
    if (!m_pTool)
        return false;
    m_pTool->OnKeyDown(virtualKey, repeat, flags);
    return true;
}

bool CKsDrawView::OnSetCursor()
{
    return m_pTool && m_pTool->SetCursor(m_lastMousePoint);
}

std::vector<KsDrawMenuItem> CKsDrawView::ContextMenuItems(KsDevicePoint point) const
{
    // The callers' choice of figure decides the menu. Insert needs a selection here, while
    // GetCommandState asks only the figure.
    CKsFigure* f = m_pCurrentFigure;
    const bool hasSelection = f && !f->GetSelection().empty();
    return {
        {KsDrawCmd::deleteSelection, KsDrawText::deleteSelection, hasSelection && f->CanDeleteSelection(-1)},
        {KsDrawCmd::insert, KsDrawText::insert, hasSelection && f->CanInsertObject()},
        {0, 0, true},
        {KsDrawCmd::options, KsDrawText::options, true},
        {KsDrawCmd::colours, KsDrawText::colours, true},
        {0, 0, true},
        {KsDrawCmd::properties, KsDrawText::properties, f && f->CanShowProperties() && FindObjectAt(point)},
    };
}

void CKsDrawView::OnRightButtonDown(int flags, KsDevicePoint point)
{
    m_lastMousePoint = point;
    // Comes before the menu, whose entries depend on the current figure.
    SelectFigureAt(point);
    if (!m_pHost)
        return;
    m_pHost->OnViewRightButtonDown(flags, point.x, point.y);
    m_pHost->ShowContextMenu(point, ContextMenuItems(point));
}

void CKsDrawView::OnScrolled(int dx, int dy)
{
    // Scrolled up by the user, the drawing stays where it is put.
    if (dy != 0 && !m_bScrollingToBottom && m_bShowsBottom && m_pHost) {
        const double lpp = LogicalPerPixel();
        // The scroll position in pixels at which the bottom is reached, with one pixel of
        // tolerance for rounding. For 6000 units, a window of 600 pixels and 2 units per pixel it
        // is 2400, so 2399 still counts as the bottom.
        const double bottom = (double(m_nTotalHeight) - ClientHeight() * lpp) / lpp;
        m_bShowsBottom = m_pHost->GetScrollPosition().y + 1 >= bottom;
    }
    UpdateVisibleRect();
    if (m_pHost) {
        m_pHost->ScrollRulers(dx, dy);
        m_pHost->Invalidate(false);
    }
}

// Answers true for each command it knows, even when its condition fails and nothing is done; false
// is left for unknown numbers.
bool CKsDrawView::OnCommand(int command)
{
    switch (command) {
    case KsDrawCmd::crosshair:
        m_bCrosshairOn = !m_bCrosshairOn;
        return true;
    case KsDrawCmd::grid:
        m_bGridVisible = !m_bGridVisible;
        if (m_pHost) {
            m_pHost->Invalidate(false);
            m_pHost->UpdateNow();
        }
        return true;
    case KsDrawCmd::snap:
        m_bSnap = !m_bSnap;
        return true;
    case KsDrawCmd::zoomIn:
        if (CanZoomIn())
            ZoomIn();
        return true;
    case KsDrawCmd::zoomOut:
        if (CanZoomOut())
            ZoomOut();
        return true;
    case KsDrawCmd::options:
        if (m_pHost)
            m_pHost->ShowOptionsDialog();
        return true;
    case KsDrawCmd::colours:
        if (m_pHost)
            m_pHost->ShowColoursDialog();
        return true;
    case KsDrawCmd::selectTool:
    case KsDrawCmd::copy:
    case KsDrawCmd::paste:
        return true;
    case KsDrawCmd::deleteSelection:
    case KsDrawCmd::cut:
        // Deletes where the selection is, which can be another figure than the one under the
        // pointer.
        if (CKsFigure* f = FindSelectingFigure(); f && f->CanDeleteSelection(-1))
            f->DeleteSelection();
        return true;
    case KsDrawCmd::insert:
        if (m_pCurrentFigure && m_pCurrentFigure->CanInsertObject())
            m_pCurrentFigure->InsertObject();
        return true;
    case KsDrawCmd::properties:
        if (m_pCurrentFigure && m_pCurrentFigure->CanShowProperties())
            m_pCurrentFigure->ShowProperties();
        return true;
    default:
        return false;
    }
}

// Gives the enabled state, then the check mark. The conditions match those OnCommand tests before
// acting, so an entry is not offered when the command would do nothing.
KsCommandState CKsDrawView::GetCommandState(int command) const
{
    switch (command) {
    case KsDrawCmd::crosshair:
        return {(m_nCapabilities & (capHorzCross | capVertCross)) != 0, m_bCrosshairOn};
    case KsDrawCmd::grid:
        return {(m_nCapabilities & (capHorzGrid | capVertGrid)) != 0, m_bGridVisible};
    case KsDrawCmd::snap:
        return {(m_nCapabilities & (capHorzGrid | capVertGrid)) != 0, m_bSnap};
    case KsDrawCmd::zoomIn:
        return {CanZoomIn(), false};
    case KsDrawCmd::zoomOut:
        return {CanZoomOut(), false};
    case KsDrawCmd::options:
    case KsDrawCmd::colours:
        return {true, false};
    case KsDrawCmd::selectTool:
        return {true, true};
    case KsDrawCmd::deleteSelection:
    case KsDrawCmd::cut: {
        CKsFigure* f = FindSelectingFigure();
        return {f && f->CanDeleteSelection(-1), false};
    }
    case KsDrawCmd::insert:
        return {m_pCurrentFigure && m_pCurrentFigure->CanInsertObject(), false};
    case KsDrawCmd::properties:
        return {m_pCurrentFigure && m_pCurrentFigure->CanShowProperties(), false};
    default:
        return {false, false};
    }
}

void CKsDrawView::OnInitialUpdate(const CKsDrawViewData* data)
{
    // Mapping mode 2 is the metric one with 0.1 mm per logical unit. It is set even without stored
    // data, so the scroll range is valid either way.
    SetDrawingSize(m_worldSize.width, m_worldSize.height, 1.0f, 2);
    if (!data)
        return;
    m_fGridSpacing = data->m_fGridSpacing;
    m_bSnap = data->m_bSnap;
    m_bGridVisible = data->m_bGridVisible;
    // Stored settings may come from a view with other capabilities; without a crosshair here the
    // setting is ignored.
    if (m_nCapabilities & (capHorzCross | capVertCross))
        m_bCrosshairOn = data->m_bCrosshairOn;
    // Goes through SetZoom so that a stored value is clamped and the scroll range follows.
    SetZoom(data->m_fZoom);
}

// Zoom factors are handed out in percent, 1.5 as 150; ApplyOptions converts back.
KsDrawViewOptions CKsDrawView::GetOptions() const
{
    KsDrawViewOptions o;
    o.crosshairOn = m_bCrosshairOn;
    o.gridVisible = m_bGridVisible;
    o.snap = m_bSnap;
    o.gridSpacing = m_fGridSpacing;
    o.zoomPercent = m_fZoom * 100.0f;
    o.minZoomPercent = m_fMinZoom * 100.0f;
    o.maxZoomPercent = m_fMaxZoom * 100.0f;
    o.crosshairAvailable = (m_nCapabilities & (capHorzCross | capVertCross)) != 0;
    o.gridAvailable = (m_nCapabilities & (capHorzGrid | capVertGrid)) != 0;
    return o;
}

void CKsDrawView::ApplyOptions(const KsDrawViewOptions& options)
{
    // The dialog holds the spacing to its limits; a value from elsewhere is held to them here.
    if (std::isfinite(options.gridSpacing))
        m_fGridSpacing = std::clamp(options.gridSpacing, 1.0f, 9999.0f);
    m_bGridVisible = options.gridVisible;
    m_bSnap = options.snap;
    m_bCrosshairOn = options.crosshairOn;
    // The window's zoom stays the window's unless the user changed it.
    const bool fitted = m_bZoomedToWindow && std::fabs(options.zoomPercent * 0.01f - m_fZoom) <= 1e-4f * m_fZoom;
    SetZoom(options.zoomPercent * 0.01f);
    m_bZoomedToWindow = fitted;
}

// The figures are told of the closing first, then the view's own settings are copied.
void CKsDrawView::SaveViewState(CKsDrawViewData& data)
{
    for (CKsFigure* f : m_figures)
        f->OnViewClosing();
    data.m_fZoom = m_fZoom;
    data.m_fGridSpacing = m_fGridSpacing;
    data.m_bSnap = m_bSnap;
    data.m_bGridVisible = m_bGridVisible;
    data.m_bCrosshairOn = m_bCrosshairOn;
}

// Returns the view entered before, so that a caller can put it back. Only the pointer changes
// hands; the mouse capture itself is the host's.
CKsDrawView* CKsDrawView::SetCaptureView(CKsDrawView* view)
{
    CKsDrawView* previous = s_pCaptureView;
    s_pCaptureView = view;
    return previous;
}

CKsDrawView* CKsDrawView::ReleaseCaptureView()
{
    CKsDrawView* previous = s_pCaptureView;
    s_pCaptureView = nullptr;
    return previous;
}
