/*
 * Draws one beam span as a row of segment rectangles between two supports and turns mouse edits
 * into writes to the segment list. A drag reaches the rectangle, which snaps and checks the new
 * position and stores it through the figure; the notification that comes back moves the drawn
 * object to the record's value. Inserted or removed rows lead to a rebuild of the whole figure
 * instead. Everything relies on the object order that Rebuild creates: start support at 0, end
 * support at 1, segment i at i + 2.
 */
#include "AvsnittFigure.h"

#include "KnuteKsElem.h"
#include "KnuteOpplKBElem.h"
#include "KsDocument.h"
#include "KsDrawColours.h"
#include "KsDrawView.h"
#include "KsDrawing.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "StatBjelkKsRec.h"
#include "StavAvsVariabRec.h"
#include "StavKsElem.h"

#include <algorithm>

namespace {
constexpr unsigned rowFlags = 0x102000;
// Column numbers of the segment binding. They run without gaps from 0 to 5, which the loop in
// bindSegments relies on.
enum Column : int { colGeometry = 0, colX1 = 1, colEndGeometry = 2, colX2 = 3, colHinge = 4, colHorizontal = 5 };

// Only an inner segment gets the move flags, in step with MoveWorld, which refuses the other
// places. A first or last segment gets one of the two flags that an inner one has both of, and a
// lone segment neither.
int flagsOfPlace(int place)
{
    const int base = CKsDrawObject::selectable | CKsDrawObject::live;
    switch (place) {
    case CAvsnittDrawObject::first: return base | 0x08;
    case CAvsnittDrawObject::inner: return base | 0x08 | 0x80 | CKsDrawObject::moveLeft | CKsDrawObject::moveRight;
    case CAvsnittDrawObject::last: return base | 0x80;
    default: return base;
    }
}
}

CAvsnittDrawObject::CAvsnittDrawObject(const CKsRect& rect, int place) : CRectDrawObject(rect, 0), m_nPlace(place)
{
    m_nFlags = flagsOfPlace(place);
}

bool CAvsnittDrawObject::GetWorldTopLeft(CKsPoint& point) const
{
    // The corners may come in either order, hence the smaller x; y is fixed at the top edge, 0.
    point = {std::min(m_rect.p1.x, m_rect.p2.x), 0.0f};
    return true;
}

CKsRecord* CAvsnittDrawObject::GetDataSource() const
{
    auto* f = dynamic_cast<CAvsnittFigure*>(GetFigure());
    // The two supports take rows 0 and 1, so row 2 is segment 0.
    return f ? f->GetBinding().GetRecordAt(colX1, GetRow() - 2) : nullptr;
}

const void* CAvsnittDrawObject::GetSelectionClass() const
{
    // Only the address matters: it is the same for all segments and differs from that of any other
    // object.
    static const char segmentClass = 0;
    return &segmentClass;
}

void CAvsnittDrawObject::MoveWorld(const CKsSize& size)
{
    auto* f = dynamic_cast<CAvsnittFigure*>(GetFigure());
    auto* segment = dynamic_cast<CStavAvsVariabRec*>(GetDataSource());
    if (!f || !segment || m_nPlace != inner)
        return;
    const float x1 = segment->GetX1(), x2 = segment->GetX2();
    // The start is snapped and the end follows by the same distance, so the length is kept. With a
    // grid of 100, a segment from 1000 to 3000 dragged by 240 gets diff 200 and lands on 1200 to
    // 3200.
    const float diff = f->Snap(x1 + size.width) - x1;
    // The whole move is dropped, not shortened, if either end would leave the span.
    if (diff == 0.0f || x1 + diff < 0.0f || x2 + diff > f->GetSpanLength())
        return;
    const int row = GetRow() - 2;
    f->Lock();
    // Moved right, the end goes first so that the segment is never reversed between stores.
    if (diff > 0) {
        f->SetSegmentEnd(row, x2 + diff);
        f->SetSegmentStart(row, x1 + diff);
    } else {
        f->SetSegmentStart(row, x1 + diff);
        f->SetSegmentEnd(row, x2 + diff);
    }
    f->Unlock();
}

void CAvsnittDrawObject::ResizeWorld(const CKsSize& topLeft, const CKsSize& bottomRight)
{
    auto* f = dynamic_cast<CAvsnittFigure*>(GetFigure());
    auto* segment = dynamic_cast<CStavAvsVariabRec*>(GetDataSource());
    if (!f || !segment)
        return;
    // One end moves per call, and the start wins if both widths are set. The strict comparisons
    // against the other end keep the length above zero, while the outer limits 0 and the span
    // length may be reached exactly.
    const float x1 = segment->GetX1(), x2 = segment->GetX2();
    const int row = GetRow() - 2;
    f->Lock();
    if (topLeft.width != 0.0f) {
        const float start = f->Snap(x1 + topLeft.width);
        if (start != x1 && start >= 0.0f && start < x2)
            f->SetSegmentStart(row, start);
    } else if (bottomRight.width != 0.0f) {
        const float end = f->Snap(x2 + bottomRight.width);
        if (end != x2 && end > x1 && end <= f->GetSpanLength())
            f->SetSegmentEnd(row, end);
    }
    f->Unlock();
}

CAvsnittFigObj::CAvsnittFigObj(float x1, float x2, int hinge, int place) : CBeamFigObj(x1, x2, nullptr, nullptr), m_nHinge(hinge)
{
    SetDrawObjectAt(0, new CAvsnittDrawObject({{x1, 0.0f}, {x2, -150.0f}}, place));
}

void CAvsnittFigObj::Draw(CKsDrawing* d)
{
    auto* figure = dynamic_cast<CAvsnittFigure*>(GetFigure());
    const float x1 = GetStartX(), x2 = GetEndX();
    // Back from object index to segment index; the label below adds 1, so object 2 reads "(1)".
    const int index = figure ? GetIndex() - 2 : 0;
    d->SelectSolidBrush(KsDrawColours::Get(KsDrawColours::fill), true);
    if (figure)
        figure->ExtendWorldRect(x1, x2, 0.0f, 0.0f, false);
    CKsFigureObject::Draw(d);
    d->RestoreBrush();
    d->SetTextColor(KsDrawColours::Get(KsDrawColours::label), true);
    d->SetTextAlign(14, true);
    d->SetBkMode(1, true);
    d->TextOut((x1 + x2) / 2, 0.0f, "(" + std::to_string(index + 1) + ")");
    d->RestoreBkMode();
    d->RestoreTextAlign();
    d->RestoreTextColor();
    // The hinge mark sits inside the segment's right end. Its world size is 45 by 150, which looks
    // round because x is drawn at 5000/15000 = 1/3 and y at 682.5/6825 = 0.1: both come to 15.
    if (m_nHinge)
        d->Ellipse(x2 - 150.0f * CAvsnittFigure::scale, 0.0f, x2, -150.0f);
    if (figure && figure->GetRoot()) {
        auto* span = dynamic_cast<CStavKsElem*>(figure->GetSpan());
        CKsRecordList* spans = figure->GetRoot()->GetList(KsList::spans);
        DrawSectionSymbol(d, figure->GetRoot(), span, spans->IndexOf(span), x1, x2, CAvsnittFigure::scale, index);
    }
    d->SelectPen(0, 1, KsDrawColours::Get(KsDrawColours::dimensionLine), true);
    d->SetTextColor(KsDrawColours::Get(KsDrawColours::dimensionText), true);
    d->DrawDimensionLine(x1, -1050.0f, x2, -1050.0f, x2 - x1, nullptr, 35);
    d->RestoreTextColor();
    d->RestorePen();
}

CAvsnittFigure::CAvsnittFigure()
{
    m_fScale = scale;
    // The two sizes give the view factors whose ratio, 0.1 to 1/3, is the scale constant 0.3.
    // Change them together, or symbols sized with that constant are distorted.
    SetSizeInView({5000.0f, 682.5f});
    SetWorld({15000.0f, 6825.0f}, {500.0f, 1875.0f});
}

CAvsnittFigure::~CAvsnittFigure()
{
    m_bDestroying = 1;
    // Done here while m_segments still exists; members are destroyed after this body.
    DeleteAllObjects();
}

void CAvsnittFigure::AttachDocument()
{
    // The base must attach first: the node binding and the root are used right after. The figure
    // starts on the first span; in a beam without spans m_pSpan stays null and Rebuild draws
    // nothing.
    CBeamOgAvsnFigure::AttachDocument();
    connect(*m_pNodeBinding, {CKnuteOpplVKBInfo::columnType, CKnuteOpplVKBInfo::columnX});
    CStatBjelkKsRec* root = GetRoot();
    CKsRecordList* spans = root ? root->GetList(KsList::spans) : nullptr;
    if (spans && spans->GetCount() > 0) {
        m_pSpan = spans->GetRecord(0);
        m_segments.SetSpan(m_pSpan);
        bindSegments();
    }
    m_fScale = scale;
}

// Connects the six columns once. Later calls, after the binding has been pointed at another span,
// only watch the columns again, so the connections are not doubled.
void CAvsnittFigure::bindSegments()
{
    if (m_bBound) {
        for (int column = colGeometry; column <= colHorizontal; ++column)
            m_segments.WatchColumn(column);
        return;
    }
    connect(m_segments, {colGeometry, colX1, colEndGeometry, colX2, colHinge, colHorizontal});
    m_bBound = true;
}

void CAvsnittFigure::SetSpan(CKsRecord* span)
{
    if (!span)
        return;
    Lock();
    m_pSpan = span;
    // The binding must change before Rebuild, which reads the segments through it. A null span
    // leaves the current one showing.
    m_segments.SetSpan(span);
    bindSegments();
    Rebuild();
    Unlock();
}

CStavAvsVariabList* CAvsnittFigure::GetSegments() const
{
    return dynamic_cast<CStavAvsVariabList*>(m_segments.GetMainSource());
}

float CAvsnittFigure::GetSpanLength() const
{
    return m_pSpan ? m_pSpan->GetFieldFloat(CStavKsElem::fieldLength) : 0.0f;
}

CAvsnittFigObj* CAvsnittFigure::GetSegmentObject(int row) const
{
    return row >= 0 ? dynamic_cast<CAvsnittFigObj*>(FindFigureObject(row + 2)) : nullptr;
}

float CAvsnittFigure::Snap(float x) const
{
    // Without a view, or with snapping off, x comes back unchanged.
    return GetView() && GetView()->m_bSnap ? GetView()->SnapToGrid(x) : x;
}

bool CAvsnittFigure::IsFirstObject(const CKsFigureObject* object) const
{
    CStatBjelkKsRec* root = GetRoot();
    CKsRecordList* spans = root ? root->GetList(KsList::spans) : nullptr;
    // The left support counts as first only when the shown span is the beam's first; in other
    // spans it is an inner support of the beam. IsLastObject applies the same rule to the right
    // support and the last span.
    return object && object == FindFigureObject(0) && spans && spans->IndexOf(m_pSpan) == 0;
}

bool CAvsnittFigure::IsLastObject(const CKsFigureObject* object) const
{
    CStatBjelkKsRec* root = GetRoot();
    CKsRecordList* spans = root ? root->GetList(KsList::spans) : nullptr;
    return object && object == FindFigureObject(1) && spans && spans->IndexOf(m_pSpan) == spans->GetCount() - 1;
}

void CAvsnittFigure::Rebuild()
{
    CStatBjelkKsRec* root = GetRoot();
    CStavAvsVariabList* segments = GetSegments();
    CKsRecordList* nodes = root ? root->GetList(KsList::nodes) : nullptr;
    CKsRecordList* spans = root ? root->GetList(KsList::spans) : nullptr;
    // A beam of n spans has n + 1 nodes. While the two lists are out of step, as in the middle of
    // an insertion or removal, the figure keeps its old objects.
    if (!segments || !m_pSpan || !nodes || nodes->GetCount() < 2 || nodes->GetCount() != spans->GetCount() + 1)
        return;
    DeleteAllObjects();
    const float L = GetSpanLength();
    // A missing node is drawn as support type 1.
    auto kindOf = [](CKsRecord* node) { return node ? node->GetFieldInt(CKnuteOpplKBElem::fieldSupportType) : 1; };
    auto* start = new CSupportFigObj(0.0f, -150.0f, kindOf(m_pSpan->GetFieldRecord(CStavKsElem::fieldStartNode)), false, scale);
    auto* end = new CSupportFigObj(L, -150.0f, kindOf(m_pSpan->GetFieldRecord(CStavKsElem::fieldEndNode)), false, scale);
    // Supports go in before the segments; the row offset of 2 used throughout depends on it.
    AddFigureObject(start);
    AddFigureObject(end);
    const int n = segments->GetCount();
    for (int i = 0; i < n; ++i) {
        CStavAvsVariabRec* s = segments->GetSegment(i);
        // Three segments become first, inner and last; two become first and last, with no inner
        // one to move.
        const int place = n == 1 ? CAvsnittDrawObject::only
                          : i == 0 ? CAvsnittDrawObject::first
                          : i == n - 1 ? CAvsnittDrawObject::last : CAvsnittDrawObject::inner;
        auto* object = new CAvsnittFigObj(s->GetX1(), s->GetX2(), s->GetFieldInt(CStavAvsVariabRec::fieldHinge), place);
        AddFigureObject(object);
        for (CKsDrawObject* o : object->GetDrawObjects())
            o->m_nSnapFlags = CKsDrawObject::snapMoveX | CKsDrawObject::snapResizeX;
    }
}

void CAvsnittFigure::NotifyObjects(const CKsDataCell& cell, int column)
{
    CKsRecord* record = cell.GetRecord();
    Lock();
    m_bEcho = 1;
    if (auto* segment = dynamic_cast<CStavAvsVariabRec*>(record)) {
        if (CAvsnittFigObj* object = GetSegmentObject(cell.GetRow())) {
            CRectDrawObject* rect = object->GetRect();
            // Moves by the difference between stored and drawn position, so a repeated
            // notification changes nothing.
            if (column == colX1)
                rect->MoveStartBy({segment->GetX1() - object->GetStartX(), 0.0f});
            else if (column == colX2)
                rect->MoveEndBy({segment->GetX2() - object->GetEndX(), 0.0f});
            else if (column == colHinge)
                object->m_nHinge = segment->GetFieldInt(CStavAvsVariabRec::fieldHinge);
        }
    } else if (dynamic_cast<CKnuteOpplKBElem*>(record) && m_pSpan) {
        CKsRecord* startNode = m_pSpan->GetFieldRecord(CStavKsElem::fieldStartNode);
        CKsRecord* endNode = m_pSpan->GetFieldRecord(CStavKsElem::fieldEndNode);
        auto* startSupport = dynamic_cast<CSupportFigObj*>(FindFigureObject(0));
        auto* endSupport = dynamic_cast<CSupportFigObj*>(FindFigureObject(1));
        // Positions are relative to the span's start, so the start support stays at 0 and a shift
        // of either node moves the end support. With nodes at 4000 and 9000 and the support drawn
        // at 4800, it moves by 9000 - 4000 - 4800 = 200, to 5000.
        if (column == CKnuteOpplVKBInfo::columnX && endSupport && startNode && endNode && (record == startNode || record == endNode))
            endSupport->MoveBy(endNode->GetFieldFloat(CKnuteKsElem::fieldX) - startNode->GetFieldFloat(CKnuteKsElem::fieldX) -
                               endSupport->m_point.x);
        else if (column == CKnuteOpplVKBInfo::columnType && record == startNode && startSupport)
            startSupport->SetSupportType(record->GetFieldInt(CKnuteOpplKBElem::fieldSupportType));
        else if (column == CKnuteOpplVKBInfo::columnType && record == endNode && endSupport)
            endSupport->SetSupportType(record->GetFieldInt(CKnuteOpplKBElem::fieldSupportType));
    }
    if (GetView() && GetView()->GetHost())
        GetView()->GetHost()->Invalidate(false);
    m_bEcho = 0;
    Unlock();
}

void CAvsnittFigure::RowsInserted(const CKsRecordRow&)
{
    Lock();
    // Rebuild deletes the drawn objects, so the selection must let go of them first.
    if (!GetSelection().empty())
        Select(nullptr, false, false);
    Rebuild();
    Unlock();
}

void CAvsnittFigure::RowsRemoved(const CKsRecordRange&)
{
    // A rebuild would delete objects that are still selected, so it waits until nothing is
    // selected.
    if (!GetSelection().empty())
        return;
    Lock();
    Rebuild();
    Unlock();
}

void CAvsnittFigure::DeleteObject(CKsDrawObject* object)
{
    CStavAvsVariabList* segments = GetSegments();
    CKsRecord* record = object ? object->GetDataSource() : nullptr;
    const int row = segments && record ? segments->IndexOf(record) : -1;
    // The last remaining segment cannot be deleted.
    if (row < 0 || segments->GetCount() < 2)
        return;
    std::unique_ptr<CKsDataDestination> origin = CreateCellOrigin(-1);
    segments->RemoveAt(row, rowFlags, origin.get());
    if (GetSelection().empty()) {
        Lock();
        Rebuild();
        Unlock();
    }
}

void CAvsnittFigure::MoveSelection(CKsDrawObject* object, KsDevicePoint delta)
{
    // Only the dragged segment moves: its neighbours follow through the segment list.
    if (GetSelection().size() > 1 && delta.x != 0)
        for (CKsDrawObject* o : std::vector<CKsDrawObject*>(GetSelection()))
            if (o != object)
                Deselect(o);
    CKsFigure::MoveSelection(object, delta);
}

void CAvsnittFigure::InsertBoundary(float x, bool hinge)
{
    CStavAvsVariabList* segments = GetSegments();
    if (!segments)
        return;
    std::unique_ptr<CKsDataDestination> origin = CreateCellOrigin(-1);
    // The list does the splitting; x is measured from the span's start and snapped first.
    segments->PlaceHinge(Snap(x), rowFlags, origin.get(), hinge);
    Lock();
    Rebuild();
    Unlock();
}

void CAvsnittFigure::TidySegments(CKsRecord* segment)
{
    CStavAvsVariabList* segments = GetSegments();
    if (!segments)
        return;
    // The user-edit state is set only for this call and then put back, so a caller that had
    // already set it is not disturbed.
    const int previous = segments->SetUserEdit(1);
    segments->RemoveShortSegments(dynamic_cast<CStavAvsVariabRec*>(segment));
    segments->SetUserEdit(previous);
    Lock();
    Rebuild();
    Unlock();
}

void CAvsnittFigure::PointToSpanPosition(KsDevicePoint point, float& spanX, float& beamX) const
{
    const float x = Snap(ViewToWorld(point).x);
    spanX = beamX = 0.0f;
    if (x < 0.0f || GetFigureObjectCount() == 0)
        return;
    CKsRecord* start = m_pSpan ? m_pSpan->GetFieldRecord(CStavKsElem::fieldStartNode) : nullptr;
    spanX = x;
    // A point 1500 into a span whose start node lies at 4000 gives 1500 and 5500. Points left of
    // the span give 0 for both.
    beamX = x + (start ? start->GetFieldFloat(CKnuteKsElem::fieldX) : 0.0f);
}

int CAvsnittFigure::SetSegmentStart(int row, float x)
{
    // Goes through the cell write, not straight to the record; the drawn object follows in
    // NotifyObjects.
    return SetCellFloatFromFigure(&m_segments, x, colX1, row, 0);
}

int CAvsnittFigure::SetSegmentEnd(int row, float x)
{
    return SetCellFloatFromFigure(&m_segments, x, colX2, row, 0);
}

void CAvsnittFigure::ShowProperties()
{
    // Does nothing when no hook is installed.
    if (KsBeamPropertyHook* hook = KsBeamPropertyHook::Installed())
        hook->ShowSegmentProperties(*this);
}
