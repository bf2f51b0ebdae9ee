#include "KsDrawObject.h"

#include "DrawTexts.h"
#include "KsDevice.h"
#include "KsDrawView.h"
#include "KsDrawing.h"
#include "KsFigure.h"
#include "KsSpreadInfo.h"
#include "KsStringTable.h"
#include "KsUserInterface.h"

#include <algorithm>
#include <memory>

// There is no system profile to read the in-place border width from: the default holds.
int CKsDrawObject::s_nHandleSize = 5;

namespace {
bool contains(const KsDeviceRect& r, KsDevicePoint p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

KsDeviceRect normalised(KsDeviceRect r)
{
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    return r;
}

constexpr KsColorRef currentMarkColour = 0x800000;   // RGB(0, 0, 128)
constexpr KsColorRef otherMarkColour = 0xC0C0C0;     // RGB(192, 192, 192)
constexpr KsColorRef white = 0xFFFFFF;
}

CKsDrawObject::CKsDrawObject() = default;

CKsDrawObject::~CKsDrawObject()
{
    if (CKsFigure* f = GetFigure())
        f->Deselect(this);
}

KsDevicePoint CKsDrawObject::GetHandlePoint(int handle) const
{
    const int s = s_nHandleSize;
    const int l = m_bounds.left, t = m_bounds.top, r = m_bounds.right, b = m_bounds.bottom;
    switch (handle) {
    case 1: return {(r + l - s) / 2, t - s};
    case 2: return {r, t - s};
    case 3: return {r, (b + t - s) / 2};
    case 4: return {r, b};
    case 5: return {(r + l - s) / 2, b};
    case 6: return {l - s, b};
    case 7: return {l - s, (b + t - s) / 2};
    case 8: return {(r + l - s) / 2, (b + t - s) / 2};
    default: return {l - s, t - s};
    }
}

int CKsDrawObject::GetHandleCursor(int handle) const
{
    switch (handle) {
    case 0: case 4: return 1;
    case 1: case 5: return 2;
    case 2: case 6: return 3;
    case 3: case 7: return 4;
    case 8: return 999;
    default: return 0;
    }
}

int CKsDrawObject::SetFieldValue(float value, int column, bool last)
{
    CKsFigure* f = GetFigure();
    CKsSpreadInfo* info = f ? f->GetSpreadInfo() : nullptr;
    if (!info)
        return 0;
    std::unique_ptr<CKsDataDestination> origin = f->CreateCellOrigin(column);
    return info->SetCellFloat(value, last ? 0x603800u : 0x203800u, origin.get(), column, GetRow());
}

void CKsDrawObject::Draw(CKsDrawing* drawing)
{
    const bool onScreen = drawing->IsDeviceDrawing() && GetView();
    KsDeviceRect saved;
    bool hadExtent = false;
    if (onScreen) {
        hadExtent = !drawing->IsExtentEmpty();
        saved = drawing->GetDrawnExtent();
        drawing->ResetDrawnExtent();
    }
    DrawShape(drawing);
    if (onScreen) {
        m_bounds = drawing->IsExtentEmpty() ? KsDeviceRect{} : drawing->GetDrawnExtent();
        if (hadExtent)
            drawing->AddRectToExtent(saved);
    }
}

void CKsDrawObject::DrawTracker(KsDevice& dc)
{
    CKsFigure* f = GetFigure();
    const bool current = f && f->GetCurrentObject() == this;
    const KsColorRef colour = current ? currentMarkColour : otherMarkColour;
    const int s = s_nHandleSize;
    KsDeviceRect r = m_bounds;
    auto inflate = [&r] { --r.left; --r.top; ++r.right; ++r.bottom; };
    inflate();
    for (int i = 0; i < s - 2; ++i) {
        dc.DrawFocusRect(r);
        inflate();
    }
    const KsLogPen oldPen = dc.SelectPen({0, 1, colour});
    const KsLogBrush oldBrush = dc.SelectBrush({0, white, 0});
    for (int h = 0; h < 8; ++h) {
        const bool filled = current && IsHandleEnabled(h);
        dc.SelectBrush({0, filled ? colour : white, 0});
        dc.Rectangle(GetHandleRect(h));
    }
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
}

void CKsDrawObject::DrawDragRect()
{
    CKsDrawView* view = GetView();
    if (view && view->GetHost())
        view->GetHost()->InvertFocusRect(normalised(m_outline));
}

void CKsDrawObject::ShowDragRect(const KsDeviceRect& rect)
{
    m_outline = rect;
    DrawDragRect();
}

void CKsDrawObject::MoveTopLeftTo(KsDevicePoint point)
{
    CKsFigure* f = GetFigure();
    CKsDrawView* view = GetView();
    if (f)
        f->InvalidateObject(this);
    KsDeviceRect moved = m_bounds;
    moved.right += point.x - moved.left;
    moved.bottom += point.y - moved.top;
    moved.left = point.x;
    moved.top = point.y;
    if (f && view) {
        CKsPoint oldTopLeft = f->ViewToWorld({m_bounds.left, m_bounds.top});
        CKsPoint newTopLeft = f->ViewToWorld(point);
        // The snap flag holds whether or not the view's snap switch is on.
        if (m_nSnapFlags & snapMoveX) {
            newTopLeft.x = view->SnapToGrid(newTopLeft.x);
            CKsPoint exact;
            if (GetWorldTopLeft(exact))
                oldTopLeft.x = exact.x;
        }
        MoveWorld({newTopLeft.x - oldTopLeft.x, newTopLeft.y - oldTopLeft.y});
    }
    m_bounds = moved;
    if (f)
        f->InvalidateObject(this);
}

void CKsDrawObject::SetBounds(const KsDeviceRect& rect)
{
    CKsFigure* f = GetFigure();
    CKsDrawView* view = GetView();
    if (f)
        f->InvalidateObject(this);
    if (f && view) {
        const CKsPoint oldTL = f->ViewToWorld({m_bounds.left, m_bounds.top});
        const CKsPoint oldBR = f->ViewToWorld({m_bounds.right, m_bounds.bottom});
        CKsPoint newTL = f->ViewToWorld({rect.left, rect.top});
        CKsPoint newBR = f->ViewToWorld({rect.right, rect.bottom});
        if (m_nSnapFlags & snapResizeX) {
            newTL.x = view->SnapToGrid(newTL.x);
            newBR.x = view->SnapToGrid(newBR.x);
        }
        if (m_nSnapFlags & snapResizeY) {
            newTL.y = view->SnapToGrid(newTL.y);
            newBR.y = view->SnapToGrid(newBR.y);
        }
        ResizeWorld({newTL.x - oldTL.x, newTL.y - oldTL.y}, {newBR.x - oldBR.x, newBR.y - oldBR.y});
    }
    m_bounds = rect;
    if (f)
        f->InvalidateObject(this);
}

void CKsDrawObject::MoveByWorld(const CKsSize& size)
{
    if (CKsFigure* f = GetFigure())
        OffsetBounds(f->WorldSizeToView(size));
}

void CKsDrawObject::OffsetBounds(KsDevicePoint delta)
{
    CKsFigure* f = GetFigure();
    if (f)
        f->InvalidateObject(this);
    m_bounds.left += delta.x;
    m_bounds.right += delta.x;
    m_bounds.top += delta.y;
    m_bounds.bottom += delta.y;
    if (f)
        f->InvalidateObject(this);
}

int CKsDrawObject::HitTest(KsDevicePoint point, bool handles) const
{
    if (!handles)
        return contains(m_bounds, point) ? 8 : -1;
    for (int h = 0; h <= 8; ++h)
        if (IsHandleEnabled(h) && contains(GetHandleRect(h), point))
            return h;
    return -1;
}

bool CKsDrawObject::IntersectsRect(const KsDeviceRect& rect) const
{
    const KsDeviceRect a = normalised(m_bounds);
    KsDeviceRect b = normalised(rect);
    // A rectangle of zero width or height still meets what lies on its line.
    if (b.right == b.left)
        ++b.right;
    if (b.bottom == b.top)
        ++b.bottom;
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool CKsDrawObject::ContainsPoint(KsDevicePoint point) const
{
    return contains(m_bounds, point);
}

void CKsDrawObject::MoveHandleTo(int handle, KsDevicePoint point)
{
    const KsDevicePoint h = GetHandlePoint(handle);
    const int dx = point.x - h.x, dy = point.y - h.y;
    KsDeviceRect r = m_bounds;
    switch (handle) {
    case 0: r.left += dx; r.top += dy; break;
    case 1: r.top += dy; break;
    case 2: r.right += dx; r.top += dy; break;
    case 3: r.right += dx; break;
    case 4: r.right += dx; r.bottom += dy; break;
    case 5: r.bottom += dy; break;
    case 6: r.left += dx; r.bottom += dy; break;
    case 7: r.left += dx; break;
    case 8: r.left += dx; r.right += dx; r.top += dy; r.bottom += dy; break;
    default: break;
    }
    m_outline = r;
    SetBounds(r);
}

void CKsDrawObject::ShowProperties()
{
    KsMessageBox(KsStringTable::Load(KsDrawText::noProperties));
}

void CKsDrawObject::NotifySelected()
{
    CKsDrawView* view = GetView();
    if (!view || !view->GetHost() || m_nEchoGuard)
        return;
    ++m_nEchoGuard;
    view->GetHost()->NotifySelected(GetDataSource(), this);
    --m_nEchoGuard;
}

CKsRecord* CKsDrawObject::GetDataSource() const
{
    CKsFigure* f = GetFigure();
    CKsSpreadInfo* info = f ? f->GetSpreadInfo() : nullptr;
    const int row = GetRow();
    return info && row >= 0 ? info->GetRecordAt(0, row) : nullptr;
}

const void* CKsDrawObject::GetSelectionClass() const
{
    static const char drawObjectClass = 0;
    return &drawObjectClass;
}

bool CKsDrawObject::IsHandleEnabled(int handle) const
{
    if (handle >= 0 && handle <= 7)
        return (m_nFlags & (1 << handle)) != 0;
    if (handle == 8)
        return (m_nFlags & moveFlags) != 0;
    return false;
}

KsDeviceRect CKsDrawObject::GetHandleRect(int handle) const
{
    if (handle == 8)
        return m_bounds;
    const KsDevicePoint p = GetHandlePoint(handle);
    return {p.x, p.y, p.x + s_nHandleSize, p.y + s_nHandleSize};
}

bool CKsDrawObject::SetHandleCursor(int handle)
{
    if (handle == -1)
        return false;
    CKsDrawView* view = GetView();
    if (view && view->GetHost())
        view->GetHost()->SetCursor(GetHandleCursor(handle));
    return true;
}

bool CKsDrawObject::SetCursorAt(KsDevicePoint point)
{
    return SetHandleCursor(HitTest(point, true));
}

int CKsDrawObject::GetIndex() const
{
    return m_pOwner ? m_pOwner->IndexOfDrawObject(this) : -1;
}

int CKsDrawObject::GetRow() const
{
    return m_pOwner ? m_pOwner->GetIndex() : -1;
}

CKsFigure* CKsDrawObject::GetFigure() const
{
    return m_pOwner ? m_pOwner->GetFigure() : nullptr;
}

CKsDrawView* CKsDrawObject::GetView() const
{
    CKsFigure* f = GetFigure();
    return f ? f->GetView() : nullptr;
}

void CKsDrawObject::ExtendFigureWorld(float x1, float x2, float y1, float y2, bool flipY)
{
    if (CKsFigure* f = GetFigure())
        f->ExtendWorldRect(x1, x2, y1, y2, flipY);
}

// ---- CRectDrawObject

CRectDrawObject::CRectDrawObject()
{
    m_nFlags = selectable | 0x08;
    m_nSnapFlags = 0;
}

CRectDrawObject::CRectDrawObject(const CKsRect& rect, int tag) : CRectDrawObject()
{
    m_rect = rect;
    m_nTag = tag;
}

void CRectDrawObject::Draw(CKsDrawing* drawing)
{
    drawing->Rectangle(m_rect.p1.x, m_rect.p1.y, m_rect.p2.x, m_rect.p2.y);
    if (drawing->IsDeviceDrawing() && GetView())
        m_bounds = drawing->GetLastBox();
}

void CRectDrawObject::MoveByWorld(const CKsSize& size)
{
    MoveStartBy(size);
    MoveEndBy(size);
}

void CRectDrawObject::OffsetBounds(KsDevicePoint delta)
{
    CKsFigure* f = GetFigure();
    if (!f)
        return;
    const KsDevicePoint a = f->WorldToView(m_rect.p1);
    const KsDevicePoint b = f->WorldToView(m_rect.p2);
    m_rect.p1 = f->ViewToWorld({a.x + delta.x, a.y + delta.y});
    m_rect.p2 = f->ViewToWorld({b.x + delta.x, b.y + delta.y});
}

void CRectDrawObject::MoveStartBy(const CKsSize& size)
{
    m_rect.p1.x += size.width;
    m_rect.p1.y += size.height;
}

void CRectDrawObject::MoveEndBy(const CKsSize& size)
{
    m_rect.p2.x += size.width;
    m_rect.p2.y += size.height;
}
