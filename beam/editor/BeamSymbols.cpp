/*
 * Draws the support symbols and span rectangles of the beam picture and ties each to its table
 * row. CreateSupportSymbol chooses the class for a kind. The shapes start from a point (x, y) on
 * the beam's bottom edge with y growing upwards, so y + 150 is the beam's top edge. Rows are
 * looked up by index through the figure's bindings at each request. A dragged symbol hands its new
 * position to the figure, which makes the move and commits it.
 */
#include "BeamSymbols.h"

#include "BeamFigure.h"
#include "KsDrawColours.h"
#include "KsDrawing.h"
#include "StatBjelkKsRec.h"
#include "StavAvsVariabRec.h"
#include "StavKsElem.h"
#include "KsModelIds.h"

#include <algorithm>

namespace {
void polygon(CKsDrawing* d, std::initializer_list<CKsPoint> points)
{
    std::vector<CKsPoint> p(points);
    d->Polygon(p.data(), static_cast<int>(p.size()));
}
}

CSupportDrawObject::CSupportDrawObject(float x, float y, float w, float h, int colour)
    : m_x(x), m_y(y), m_w(w), m_h(h), m_nColour(colour)
{
    m_nFlags = selectable | moveLeft | moveRight;
}

void CSupportDrawObject::Draw(CKsDrawing* drawing)
{
    // The brush must be selected before the base class draws and restored after it, otherwise the
    // support colour would carry over to whatever is drawn next.
    drawing->SelectSolidBrush(KsDrawColours::Get(m_nColour), true);
    CKsDrawObject::Draw(drawing);
    drawing->RestoreBrush();
}

bool CSupportDrawObject::ContainsPoint(KsDevicePoint point) const
{
    // Half-open range: with bounds 100 to 140, x = 100 hits and x = 140 does not, so two symbols
    // sharing an edge are never both hit there.
    return point.x >= m_bounds.left && point.x < m_bounds.right;
}

int CSupportDrawObject::HitTest(KsDevicePoint point, bool handles) const
{
    if (handles)
        return CKsDrawObject::HitTest(point, true);
    // Handles are numbered 0 to 7, so 8 stands for the body of the symbol and -1 for a miss.
    return ContainsPoint(point) ? 8 : -1;
}

CSupportFigObj* CSupportDrawObject::GetSupport() const
{
    return dynamic_cast<CSupportFigObj*>(m_pOwner);
}

CKsRecord* CSupportDrawObject::GetDataSource() const
{
    // By its place in the current table: a record the picture was built from may be gone.
    auto* beam = dynamic_cast<CBeamFigure*>(GetFigure());
    // A symbol outside a CBeamFigure, without an owning support, or in a figure with no node
    // binding has no data source.
    CSupportFigObj* support = GetSupport();
    if (!beam || !support || !beam->GetNodeBinding())
        return nullptr;
    return beam->GetNodeBinding()->GetRecordAt(CKnuteOpplVKBInfo::columnX, beam->GetSupportIndex(support));
}

const void* CSupportDrawObject::GetSelectionClass() const
{
    // Only the address counts: it is the same for all support symbols and differs from the one
    // CBeamDrawObject returns, which keeps the two classes apart.
    static const char supportClass = 0;
    return &supportClass;
}

void CSupportDrawObject::MoveWorld(const CKsSize& size)
{
    auto* figure = dynamic_cast<CBeamOgAvsnFigure*>(GetFigure());
    CSupportFigObj* support = GetSupport();
    // The vertical part of a drag is ignored, and a purely vertical drag ends here without any
    // table write.
    if (!figure || !support || size.width == 0.0f || !figure->CanMoveObject(support))
        return;
    // MoveObject takes an absolute x, not a distance: a support at 3000 dragged by 250 is sent to
    // 3250. The commit follows at once because the drag is already finished.
    figure->MoveObject(support, support->m_point.x + size.width);
    figure->CommitChanges();
}

bool CSupportDrawObject::GetWorldTopLeft(CKsPoint& point) const
{
    // m_x is the middle of the symbol, so a 200 wide symbol at x = 1000 has its left edge at 900.
    point = {m_x - m_w / 2, m_y};
    return true;
}

void CNoSupportDrawObject::DrawShape(CKsDrawing* d)
{
    d->SelectPen(5, 1, 0, true);
    d->Rectangle(m_x - m_w / 2, m_y, m_x + m_w / 2, m_y - m_h);
    d->RestorePen();
}

void CSimpleSupportDrawObject::DrawShape(CKsDrawing* d)
{
    const float x = m_x, y = m_y, w = m_w, h = m_h;
    polygon(d, {{x, y}, {x + w / 2, y - h}, {x - w / 2, y - h}});
}

void CColumnSupportDrawObject::DrawColumnBelow(CKsDrawing* d, bool f)
{
    CSupportFigObj* s = GetSupport();
    const bool left = s && s->m_pLeft, right = s && s->m_pRight;
    // With halfBeam set, the side without a span is raised by 75, half the beam's 150. At the
    // beam's right end the right half of the column goes up to y + 75; at its left end the left
    // half does.
    const float a = f && left ? 75.0f : 0.0f;
    const float b = f && !left && right ? 75.0f : 0.0f;
    const float x = m_x, y = m_y, w = m_w, h = m_h;
    polygon(d, {{x, y}, {x, y + a}, {x + w / 2, y + a}, {x + w / 2, y - h}, {x - w / 2, y - h}, {x - w / 2, y + b},
                {x, y + b}});
}

void CColumnSupportDrawObject::DrawColumnAbove(CKsDrawing* d, bool f)
{
    CSupportFigObj* s = GetSupport();
    const bool left = s && s->m_pLeft, right = s && s->m_pRight;
    float c = left ? 150.0f : 0.0f, dd = right ? 150.0f : 0.0f;
    // c and dd are the heights where the left and right halves of the column begin. A side with a
    // span begins on top of the beam at 150. A side without one copies the other, or takes half of
    // it when f is set: a span on the left only gives c = 150 and dd = 75, which meets the raised
    // half of DrawColumnBelow. With no spans both stay 0.
    if (!left)
        c = f ? dd / 2 : dd;
    if (!right)
        dd = f ? c / 2 : c;
    const float x = m_x, y = m_y, w = m_w, h = m_h;
    const float top = y + h + std::max(c, dd);
    polygon(d, {{x, y + dd}, {x + w / 2, y + dd}, {x + w / 2, top}, {x - w / 2, top}, {x - w / 2, y + c}, {x, y + c}});
}

void CFixedSupportDrawObject::DrawShape(CKsDrawing* d)
{
    const float x = m_x, y = m_y, w = m_w, h = m_h;
    auto* figure = dynamic_cast<CBeamOgAvsnFigure*>(GetFigure());
    const bool first = figure && GetSupport() && figure->IsFirstObject(GetSupport());
    // The hatching lies outside the beam: to the left of the first support, to the right of any
    // other.
    const float x0 = first ? x - w : x + w;
    const float top = y + h + 150.0f;
    d->MoveTo(x, y - h);
    d->LineTo(x, top);
    // The wall line is 150 + 2h long, 450 for h = 150, which makes p = 75. The five strokes meet
    // it at 37.5, 112.5 and so on down to 337.5 below the top, each falling by p towards x0.
    const float p = (150.0f + 2 * h) / 6;
    for (int i = 0; i < 5; ++i) {
        const float e = top - p / 2 - i * p;
        d->MoveTo(x0, e - p);
        d->LineTo(x, e);
    }
}

void CRollerSupportDrawObject::DrawShape(CKsDrawing* d)
{
    const float x = m_x, y = m_y, w = m_w, h = m_h;
    const float b = y - 2 * h / 3;
    polygon(d, {{x, y}, {x + w / 2, b}, {x - w / 2, b}});
    // For h = 300 and w = 200 the triangle ends 200 below the support point and each wheel is 80
    // by 80, so the wheels end at y - 280, inside the symbol's height.
    const float wheel = 0.26666668f * h;
    d->Ellipse(x - w / 2, b, x - w / 2 + 0.4f * w, b - wheel);
    d->Ellipse(x + w / 2 - 0.4f * w, b, x + w / 2, b - wheel);
}

void CSideSupportDrawObject::DrawShape(CKsDrawing* d)
{
    CSupportFigObj* s = GetSupport();
    // With a span present the symbol stands on the beam's top edge. For h = 400 the top is y +
    // 550, the wheels take 80, the apex is at y + 270, and the last line runs from there down to y
    // + 150.
    const float m = s && (s->m_pLeft || s->m_pRight) ? 150.0f : 0.0f;
    const float x = m_x, y = m_y, w = m_w, h = m_h;
    const float top = y + h + m;
    const CKsPoint apex{x, top - 0.2f * h - h / 2};
    polygon(d, {apex, {x + w / 2, top - 0.2f * h}, {x - w / 2, top - 0.2f * h}});
    d->Ellipse(x - w / 2, top, x - 0.1f * w, top - 0.2f * h);
    d->Ellipse(x + 0.1f * w, top, x + w / 2, top - 0.2f * h);
    d->MoveTo(apex.x, apex.y);
    d->LineTo(x, y + m);
}

void CUserSupportDrawObject::DrawShape(CKsDrawing* d)
{
    const float x = m_x, y = m_y, w = m_w, h = m_h;
    d->Ellipse(x - w / 2, y, x + w / 2, y - h);
    d->Arc(x - w / 2, y + 0.2f * h, x + w / 2, y - 0.8f * h, x - w / 2, y - h / 2, x + w / 2, y - h / 2);
    for (float sx : {x - 0.2f * w, x + 0.2f * w}) {
        d->MoveTo(sx, y - 0.2f * h);
        d->LineTo(sx, y - 0.4f * h);
    }
}

CSupportDrawObject* CreateSupportSymbol(int kind, float x, float y, float s)
{
    using namespace KsSupportKind;
    // Only the width is multiplied by s: a roller at s = 2 is 400 wide and still 300 high. The
    // caller owns the returned object.
    switch (kind) {
    case freeEnd: return new CNoSupportDrawObject(x, y, 200 * s, 200, KsDrawColours::freeEnd);
    case simple: return new CSimpleSupportDrawObject(x, y, 200 * s, 200, KsDrawColours::support);
    case columnBelow: return new CColumnUSupportDrawObject(x, y, 150 * s, 400, KsDrawColours::support);
    case columnAbove: return new CColumnOSupportDrawObject(x, y, 150 * s, 400, KsDrawColours::support);
    case columnBoth: return new CColumnOUSupportDrawObject(x, y, 150 * s, 400, KsDrawColours::support);
    case fixedEnd: return new CFixedSupportDrawObject(x, y, 100 * s, 150, KsDrawColours::support);
    case roller: return new CRollerSupportDrawObject(x, y, 200 * s, 300, KsDrawColours::support);
    case lateral: return new CSideSupportDrawObject(x, y, 200 * s, 400, KsDrawColours::support);
    case userDefined: return new CUserSupportDrawObject(x, y, 300 * s, 300, KsDrawColours::support);
    default: return nullptr;
    }
}

// ---- the span rectangle

CBeamDrawObject::CBeamDrawObject(const CKsRect& rect) : CRectDrawObject(rect, 0)
{
    m_nFlags = selectable | 0x08;
}

namespace {
CStavKsElem* spanOf(const CKsDrawObject* object)
{
    // By its place in the current table: a record the picture was built from may be gone.
    auto* figure = dynamic_cast<CBeamFigure*>(object->GetFigure());
    if (!figure || !figure->GetSpanBinding())
        return nullptr;
    const int index = figure->GetSpanIndex(object->m_pOwner);
    // A negative index means the owner is not among the figure's spans, so it must not reach
    // GetRecordAt.
    return index >= 0 ? dynamic_cast<CStavKsElem*>(figure->GetSpanBinding()->GetRecordAt(0, index)) : nullptr;
}

CStavAvsVariabList* segmentsOf(CStavKsElem* span)
{
    return span ? dynamic_cast<CStavAvsVariabList*>(*span->GetListRef(KsList::segments)) : nullptr;
}
}

void CBeamDrawObject::Draw(CKsDrawing* drawing)
{
    CRectDrawObject::Draw(drawing);
    auto* figure = dynamic_cast<CBeamFigure*>(GetFigure());
    // Every kind of segment, a prismatic one over the whole span.
    CStavKsElem* span = spanOf(this);
    CKsRecordList* segments = span ? *span->GetListRef(KsList::segments) : nullptr;
    // The segments are drawn after the rectangle so that they lie on top of it. Records of another
    // type in the list are skipped, and without a span row only the rectangle appears.
    for (int i = 0; segments && i < segments->GetCount(); ++i)
        if (auto* segment = dynamic_cast<CStavAvsnittRec*>(segments->GetRecord(i)))
            segment->Draw(drawing, -150.0f, figure ? figure->GetSymbolScale() : 1.0f);
}

CKsRecord* CBeamDrawObject::GetDataSource() const
{
    return spanOf(this);
}

const void* CBeamDrawObject::GetSelectionClass() const
{
    static const char spanClass = 0;
    return &spanClass;
}

void CBeamDrawObject::DrawSegmentDimensions(CKsDrawing* drawing, float y)
{
    if (CStavAvsVariabList* segments = segmentsOf(spanOf(this)))
        segments->DrawSegmentDimensions(drawing, y);
}
