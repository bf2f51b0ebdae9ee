/*
 * Holds the drawn objects of a graphic figure in groups and maps between figure coordinates, the
 * view's world and device pixels. A paint runs PrepareDraw first, which stores the drawing and the
 * current scale, and then Draw. Content reported through ExtendWorldRect widens the mapping and
 * with it the view's drawing, keeping the scale and the scrolled place. Selection is a list of
 * plain pointers into the owned objects, with one of them as the current object, and is passed on
 * to the table's rows. The view, its host, the spread and the document may each be absent, so
 * methods test for them before use.
 */
#include "KsFigure.h"

#include "DrawTexts.h"
#include "KsDevice.h"
#include "KsDocument.h"
#include "KsDrawObject.h"
#include "KsDrawView.h"
#include "KsDrawing.h"
#include "KsSpreadInfo.h"
#include "KsStringTable.h"
#include "KsUndo.h"
#include "KsUserInterface.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace {
// a / b, or 1 when b is zero or the quotient is not finite: no conversion divides by a zero size.
double ratio(double a, double b)
{
    // Dividing before the test is harmless for doubles: a zero b gives an infinity or a NaN, which
    // the next line turns into 1. A figure whose world size is still zero is therefore mapped one
    // to one.
    const double r = a / b;
    return b != 0.0 && std::isfinite(r) ? r : 1.0;
}

// Rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3. The clamp comes before the cast
// because converting a double outside the int range is undefined; NaN and infinities give 0.
int roundToInt(double v)
{
    if (!std::isfinite(v))
        return 0;
    return static_cast<int>(std::clamp(std::round(v), double(std::numeric_limits<int>::min()),
                                       double(std::numeric_limits<int>::max())));
}

bool isSelectable(const CKsDrawObject* o) { return (o->m_nFlags & CKsDrawObject::selectable) != 0; }

// The figure's redraw lock, when it has a view.
class FigureLock {
public:
    explicit FigureLock(CKsDrawView* view) : m_pView(view)
    {
        if (m_pView)
            m_pView->BeginRedrawLock();
    }
    ~FigureLock()
    {
        if (m_pView)
            m_pView->EndRedrawLock();
    }
    FigureLock(const FigureLock&) = delete;
    FigureLock& operator=(const FigureLock&) = delete;

private:
    CKsDrawView* m_pView;
};

// The origin of a figure's own cell write: its target is the figure.
class FigureCellOrigin : public CKsDataDestination {
public:
    explicit FigureCellOrigin(const CKsFigure* figure) : m_pFigure(figure) {}
    const void* GetTarget() const override { return m_pFigure; }

private:
    const CKsFigure* m_pFigure;
};
}

// ---- CKsFigureObject

CKsFigureObject::~CKsFigureObject()
{
    // The list is emptied before the deletions, so code reached from an object's destructor finds
    // no half-deleted neighbours in it.
    std::vector<CKsDrawObject*> objects;
    objects.swap(m_objects);
    for (CKsDrawObject* o : objects)
        delete o;
}

int CKsFigureObject::GetIndex() const
{
    return m_pFigure ? m_pFigure->IndexOfFigureObject(this) : -1;
}

void CKsFigureObject::Draw(CKsDrawing* drawing)
{
    for (CKsDrawObject* o : m_objects)
        o->Draw(drawing);
}

// Goes through the figure's mapping to whole device pixels. Without a figure there is no scale and
// nothing moves.
void CKsFigureObject::MoveByWorld(const CKsSize& worldSize)
{
    if (m_pFigure)
        OffsetBy(m_pFigure->WorldSizeToView(worldSize));
}

void CKsFigureObject::OffsetBy(KsDevicePoint delta)
{
    if (delta.x == 0 && delta.y == 0)
        return;
    for (CKsDrawObject* o : m_objects)
        o->OffsetBounds(delta);
}

// The group takes ownership: it deletes the object in its destructor, or earlier when the object
// is replaced or removed.
void CKsFigureObject::AddDrawObject(CKsDrawObject* object)
{
    object->m_pOwner = this;
    m_objects.push_back(object);
}

// A position outside the list puts the object at the front, unlike SetDrawObjectAt, which appends.
// With three objects, position 7 or -1 gives index 0.
void CKsFigureObject::InsertDrawObjectBefore(int position, CKsDrawObject* object)
{
    object->m_pOwner = this;
    if (position >= 0 && position < GetDrawObjectCount())
        m_objects.insert(m_objects.begin() + position, object);
    else
        m_objects.insert(m_objects.begin(), object);
}

// Replaces and deletes the object at the position. The object passed in must not be the one
// already there, because that one is deleted.
void CKsFigureObject::SetDrawObjectAt(int position, CKsDrawObject* object)
{
    object->m_pOwner = this;
    if (position >= 0 && position < GetDrawObjectCount()) {
        CKsDrawObject* old = m_objects[position];
        // The slot is refilled before the old object goes, so the list holds no dangling pointer
        // while its destructor runs.
        m_objects[position] = object;
        delete old;
    } else {
        m_objects.push_back(object);
    }
}

void CKsFigureObject::RemoveDrawObjectAt(int position)
{
    if (position < 0 || position >= GetDrawObjectCount())
        return;
    CKsDrawObject* old = m_objects[position];
    delete old;   // deselects itself while it can still name its figure
    m_objects.erase(std::find(m_objects.begin(), m_objects.end(), old));
}

CKsDrawObject* CKsFigureObject::GetDrawObjectAt(int position) const
{
    return position >= 0 && position < GetDrawObjectCount() ? m_objects[position] : nullptr;
}

int CKsFigureObject::IndexOfDrawObject(const CKsDrawObject* object) const
{
    const auto it = std::find(m_objects.begin(), m_objects.end(), object);
    return it == m_objects.end() ? -1 : static_cast<int>(it - m_objects.begin());
}

CKsDrawView* CKsFigureObject::GetView() const
{
    return m_pFigure ? m_pFigure->GetView() : nullptr;
}

CTovDocument* CKsFigureObject::GetDocument() const
{
    return m_pFigure ? m_pFigure->GetDocument() : nullptr;
}

// Appends without clearing the list, which lets the figure gather the hits of its groups in one
// list, in figure order.
void CKsFigureObject::CollectObjectsAt(KsDevicePoint point, std::vector<CKsDrawObject*>& list) const
{
    for (CKsDrawObject* o : m_objects)
        if (o->ContainsPoint(point))
            list.push_back(o);
}

// Objects of another kind are skipped here, because Select would answer them with a message box.
// When nothing is selected yet, the first object hit sets the kind for the rest. The table is not
// told for each object; SelectInRect does that once at the end.
void CKsFigureObject::SelectObjectsInRect(const KsDeviceRect& rect, bool add)
{
    if (!m_pFigure)
        return;
    // Runs over a copy so that the loop stays valid if selecting an object changes the group.
    for (CKsDrawObject* o : std::vector<CKsDrawObject*>(m_objects))
        if (isSelectable(o) && o->IntersectsRect(rect) && m_pFigure->IsSameKindAsSelection(o))
            m_pFigure->Select(o, add, false);
}

// Searches from the given object onwards, or through the whole list when it is null or not in this
// group. Going backwards is the same search over a reversed copy. With A, B, C and from B, forward
// tries C and then, if wrapping, A; backward tries A and then C. The caller must set stopped to
// false, since it is only ever set to true here.
CKsDrawObject* CKsFigureObject::findSelectable(CKsDrawObject* from, CKsDrawObject* stopAt, bool wrap,
                                               bool forward, bool& stopped) const
{
    std::vector<CKsDrawObject*> order(m_objects);
    if (!forward)
        std::reverse(order.begin(), order.end());
    const auto at = std::find(order.begin(), order.end(), from);
    const std::size_t start = at == order.end() ? 0 : static_cast<std::size_t>(at - order.begin());
    for (std::size_t i = start; i < order.size(); ++i) {
        CKsDrawObject* o = order[i];
        // Tested before selectability, so an unselectable stop object ends the search as well. It
        // also ends at once when from and stopAt are the same object. The wrapped part below does
        // not look at stopAt.
        if (o == stopAt) {
            stopped = true;
            return nullptr;
        }
        if (o != from && isSelectable(o))
            return o;
    }
    if (wrap)
        for (std::size_t i = 0; i < start; ++i)
            if (isSelectable(order[i]))
                return order[i];
    return nullptr;
}

// A found object becomes the sole selection and the table follows. Without a figure the object is
// still returned, but nothing is selected.
CKsDrawObject* CKsFigureObject::SelectNextObject(CKsDrawObject* after, CKsDrawObject* stopAt, bool wrap)
{
    bool stopped = false;
    CKsDrawObject* found = findSelectable(after, stopAt, wrap, true, stopped);
    if (found && m_pFigure)
        m_pFigure->Select(found, false, true);
    return found;
}

CKsDrawObject* CKsFigureObject::SelectPreviousObject(CKsDrawObject* before, CKsDrawObject* stopAt, bool wrap)
{
    bool stopped = false;
    CKsDrawObject* found = findSelectable(before, stopAt, wrap, false, stopped);
    if (found && m_pFigure)
        m_pFigure->Select(found, false, true);
    return found;
}

// ---- CKsFigure

CKsFigure::~CKsFigure()
{
    // Must be set before the objects are deleted: Deselect returns at once while it is set, so
    // dying objects cause neither list changes nor repainting. The selection is cleared afterwards
    // in one go.
    m_bDestroying = 1;
    DeleteAllObjects();
    m_selection.clear();
    m_pCurrentObject = nullptr;
}

void CKsFigure::SetView(CKsDrawView* view)
{
    m_pView = view;
}

// The view's document takes precedence; the figure's own pointer serves a figure without a view or
// a view without a document.
CTovDocument* CKsFigure::GetDocument() const
{
    if (m_pView && m_pView->GetDocument())
        return m_pView->GetDocument();
    return m_pDocument;
}

void CKsFigure::SetSpreadInfo(CKsSpreadInfo* info)
{
    m_pSpreadInfo = info;
    // A spread that already has an owner window keeps it; the view is entered only where there is
    // none.
    if (m_pView && info && !info->GetOwnerWindow())
        info->SetOwnerWindow(m_pView);
}

void CKsFigure::UpdateObjects(const void* update, CKsDataDestination* destination)
{
    // The copy keeps the iteration valid if a group reacts to the change by adding or removing
    // groups. A group deleted by another one's reaction would still be in the copy, so reactions
    // must not do that.
    for (CKsFigureObject* fo : std::vector<CKsFigureObject*>(m_figureObjects))
        fo->OnFieldChanged(update, destination);
}

void CKsFigure::Draw(CKsDrawing* drawing)
{
    for (CKsFigureObject* fo : m_figureObjects)
        fo->Draw(drawing);
    // The drawing belongs to the caller and is known only from PrepareDraw to the end of this
    // pass.
    m_pDrawing = nullptr;
}

// Must run before Draw. It takes over the view's visible corner and the world units per pixel, so
// 800 visible units across 400 pixels give a scale of 2. It also draws the grid, which therefore
// lies beneath the objects.
void CKsFigure::PrepareDraw(CKsDrawing* drawing)
{
    m_pDrawing = drawing;
    if (!m_pView)
        return;
    const int cw = m_pView->ClientWidth();
    const int ch = m_pView->ClientHeight();
    const CKsRect& visible = m_pView->m_visibleRect;
    m_mapping.visibleTopLeft = visible.p1;
    // The lower limit of 1 keeps the scale above zero while the visible rectangle is still empty;
    // the client size is at least 1, so the division is sound.
    m_mapping.scale.width = std::max(std::fabs(visible.p2.x - visible.p1.x), 1.0f) / cw;
    m_mapping.scale.height = std::max(std::fabs(visible.p2.y - visible.p1.y), 1.0f) / ch;
    if (drawing && drawing->IsDeviceDrawing() && m_pView->m_bGridVisible && drawing->GetDC())
        DrawGrid(*drawing->GetDC());
}

// Only takes and releases the redraw lock and leaves the objects as they are. Of the three
// notifications here, OnLayoutChanged is the one that rebuilds.
void CKsFigure::OnRowsInserted(const void*)
{
    FigureLock lock(m_pView);
}

void CKsFigure::OnRowsRemoved(const void*)
{
    FigureLock lock(m_pView);
}

void CKsFigure::OnLayoutChanged(const void*)
{
    FigureLock lock(m_pView);
    Rebuild();
}

// The spread can refuse first. After that an empty figure accepts an object at once, while a
// filled one needs a selection.
bool CKsFigure::CanAddObject(int row)
{
    if (m_pSpreadInfo && !m_pSpreadInfo->CanAddRow(row))
        return false;
    return m_figureObjects.empty() || !m_selection.empty();
}

bool CKsFigure::CanDeleteSelection(int row)
{
    if (m_pSpreadInfo && !m_pSpreadInfo->CanRemoveRow(row))
        return false;
    return !m_selection.empty();
}

// Deletes the selection as one undo action, between a begin and an end message for the other
// views. An empty selection returns before the action is opened, so no empty undo step arises. The
// lock is declared first and so is released last, after the end message and the end of the undo
// action.
void CKsFigure::DeleteSelection()
{
    if (m_selection.empty())
        return;
    // Without a view (a figure drawn only into a printer file) there is no lock to take.
    FigureLock lock(m_pView);
    CTovDocument* doc = GetDocument();
    CKsUndoList* undo = doc ? doc->GetUndoList() : nullptr;
    if (undo)
        undo->BeginAction(KsDrawText::deleteSelection);
    // The own view is left out because it already holds the lock taken above. Without a view there
    // is none to leave out, and the message goes to all views of the document.
    if (m_pView)
        m_pView->SendToOtherViews(KsDrawMsg::bulkBegins, 0, KsDrawMsg::lockBit, false);
    else if (doc)
        doc->SendToAllViews(KsDrawMsg::bulkBegins, 0, KsDrawMsg::lockBit);
    // No pointer to an object is kept across DeleteObject: a figure may rebuild its objects there.
    while (!m_selection.empty()) {
        CKsDrawObject* first = m_selection.front();
        // The selection may hold an object of another figure, and that figure has to delete it.
        CKsFigure* owner = first->GetFigure() ? first->GetFigure() : this;
        // Taking the object out first shortens the list on each turn, so the loop ends whatever
        // DeleteObject does, and no pointer to a deleted object remains selected.
        Deselect(first);
        owner->DeleteObject(first);
    }
    if (m_pView)
        m_pView->SendToOtherViews(KsDrawMsg::bulkEnded, 0, KsDrawMsg::lockBit, false);
    else if (doc)
        doc->SendToAllViews(KsDrawMsg::bulkEnded, 0, KsDrawMsg::lockBit);
    if (undo)
        undo->EndAction();
}

void CKsFigure::BeginRubberBand(bool add)
{
    if (!add)
        Select(nullptr, false, true);
}

// Adds to the selection in either mode, because BeginRubberBand has already cleared it when the
// user is not extending. The inner block ends the lock before the table is told.
void CKsFigure::SelectInRect(const KsDeviceRect& rect)
{
    {
        FigureLock lock(m_pView);
        for (CKsFigureObject* fo : std::vector<CKsFigureObject*>(m_figureObjects))
            fo->SelectObjectsInRect(rect, true);
    }
    NotifySelectionToTable(true);
}

void CKsFigure::BeginMove(CKsDrawObject*, bool)
{
    ShowDragOutlines();
}

// The delta is the step since the previous call, not since the start of the drag, because the
// outlines accumulate it. BeginMove must have set the outlines before, and EndMove applies them.
void CKsFigure::MoveSelection(CKsDrawObject*, KsDevicePoint delta)
{
    MoveDragOutlines(delta);
}

void CKsFigure::EndMove(CKsDrawObject*, KsDevicePoint)
{
    CommitMove();
}

void CKsFigure::ResizeTo(CKsDrawObject* object, int handle, KsDevicePoint point)
{
    if (object)
        object->MoveHandleTo(handle, point);
}

bool CKsFigure::CanShowProperties()
{
    return m_pCurrentObject && m_pCurrentObject->HasProperties();
}

// Falls back to the object under the last mouse position, whereas CanShowProperties looks at the
// current object alone.
void CKsFigure::ShowProperties()
{
    if (CKsDrawObject* o = GetCurrentOrObjectAtMouse())
        o->ShowProperties();
}

std::unique_ptr<CKsDataDestination> CKsFigure::CreateCellOrigin(int)
{
    return std::make_unique<FigureCellOrigin>(this);
}

// The figure owns the group from here on and deletes it in DeleteAllObjects.
void CKsFigure::AddFigureObject(CKsFigureObject* object)
{
    object->SetFigure(this);
    m_figureObjects.push_back(object);
}

// Only takes the group out of the list. It is not deleted and its figure pointer is left as it is,
// so the caller has to deal with it.
void CKsFigure::RemoveFigureObject(CKsFigureObject* object)
{
    const auto it = std::find(m_figureObjects.begin(), m_figureObjects.end(), object);
    if (it != m_figureObjects.end())
        m_figureObjects.erase(it);
}

int CKsFigure::IndexOfFigureObject(const CKsFigureObject* object) const
{
    const auto it = std::find(m_figureObjects.begin(), m_figureObjects.end(), object);
    return it == m_figureObjects.end() ? -1 : static_cast<int>(it - m_figureObjects.begin());
}

CKsFigureObject* CKsFigure::FindFigureObject(int position) const
{
    return position >= 0 && position < GetFigureObjectCount() ? m_figureObjects[position] : nullptr;
}

void CKsFigure::DeleteAllObjects()
{
    std::vector<CKsFigureObject*> objects;
    // Swapped out first, so a lookup made while the groups are being deleted finds an empty
    // figure, and IndexOfFigureObject answers -1.
    objects.swap(m_figureObjects);
    for (CKsFigureObject* fo : objects)
        delete fo;
}

// Shifts by the offset, scales from figure units to view units, then adds the figure's place in
// the view. With offset 100, world size 1000, size 500 and origin 20, x = 300 becomes 400 * 0.5 +
// 20 = 220.
CKsPoint CKsFigure::FigureToViewWorld(const CKsPoint& p) const
{
    const KsFigureMapping& m = m_mapping;
    return {float((p.x + m.offset.x) * ratio(m.size.width, m.worldSize.width) + m.origin.x),
            float((p.y + m.offset.y) * ratio(m.size.height, m.worldSize.height) + m.origin.y)};
}

// The exact reverse order of FigureToViewWorld: with the same numbers, 220 becomes (220 - 20) * 2
// - 100 = 300. A change to one of the two must be made in the other, and in ScrollPointFor and
// FitWorld, which repeat the formulas.
CKsPoint CKsFigure::ViewWorldToFigure(const CKsPoint& p) const
{
    const KsFigureMapping& m = m_mapping;
    return {float((p.x - m.origin.x) * ratio(m.worldSize.width, m.size.width) - m.offset.x),
            float((p.y - m.origin.y) * ratio(m.worldSize.height, m.size.height) - m.offset.y)};
}

CKsPoint CKsFigure::ViewToWorld(KsDevicePoint point) const
{
    if (!m_pView)
        return {};
    return ViewWorldToFigure(m_pView->DeviceToWorld(point));
}

KsDevicePoint CKsFigure::WorldToView(const CKsPoint& point) const
{
    if (!m_pView)
        return {};
    return m_pView->WorldToDevice(FigureToViewWorld(point));
}

// Maps two points and subtracts, so offset, origin and scroll position cancel and only the scale
// and the axis directions remain. A component can thus be negative, and it is zero without a view.
KsDevicePoint CKsFigure::WorldSizeToView(const CKsSize& size) const
{
    const KsDevicePoint a = WorldToView({0.0f, 0.0f});
    const KsDevicePoint b = WorldToView({size.width, size.height});
    return {b.x - a.x, b.y - a.y};
}

// The corners are not sorted: where the y axis changes direction, top can be greater than bottom.
KsDeviceRect CKsFigure::WorldRectToView(const CKsRect& rect) const
{
    const KsDevicePoint a = WorldToView(rect.p1);
    const KsDevicePoint b = WorldToView(rect.p2);
    return {a.x, a.y, b.x, b.y};
}

CKsRect CKsFigure::ViewRectToWorld(const CKsRect& viewWorldRect) const
{
    return {ViewWorldToFigure(viewWorldRect.p1), ViewWorldToFigure(viewWorldRect.p2)};
}

// Widens the content bounds and never narrows them. Callers pass x1 <= x2 and y1 <= y2, since each
// value is tested against one edge only. With flipY the y values are negated and swap roles: 10 to
// 50 covers -50 to -10.
void CKsFigure::ExtendWorldRect(float x1, float x2, float y1, float y2, bool flipY)
{
    if (!m_pView)
        return;
    // The content rectangle: p1 (left, lower y), p2 (right, upper y).
    bool changed = false;
    auto lower = [&](float& edge, float v) { if (v < edge) { edge = v; changed = true; } };
    auto raise = [&](float& edge, float v) { if (v > edge) { edge = v; changed = true; } };
    lower(m_content.p1.x, x1);
    raise(m_content.p2.x, x2);
    if (!flipY) {
        lower(m_content.p1.y, y1);
        raise(m_content.p2.y, y2);
    } else {
        raise(m_content.p2.y, -y1);
        lower(m_content.p1.y, -y2);
    }
    // A visible rectangle of zero width means the view has no extent yet. The bounds are then only
    // recorded, and a later change fits them.
    if (changed && m_pView->m_visibleRect.p2.x - m_pView->m_visibleRect.p1.x != 0.0f) {
        FitWorld();
        if (m_pView->GetHost()) {
            m_pView->GetHost()->Invalidate(true);
            if (m_pView->IsZoomedToWindow())
                m_pView->GetHost()->DrawingExtended();
        }
    }
}

// Enlarges the mapped world until it covers the content with its margin, and never shrinks it.
// With offset 0, world width 1000 and content from -50 to 1200, xmin is -55 and xmax 1320, so the
// width becomes 1375 and the offset 55.
void CKsFigure::FitWorld()
{
    if (!m_pView)
        return;
    KsFigureMapping& m = m_mapping;
    const double cx1 = m_content.p1.x, cy1 = m_content.p1.y, cx2 = m_content.p2.x, cy2 = m_content.p2.y;
    // The margin multiplies the coordinates, not the extent.
    const double xmin = std::min<double>(-m.offset.x, 1.1 * cx1);
    const double xmax = std::max<double>(m.worldSize.width - m.offset.x, 1.1 * cx2);
    // The y limits are negated: ylow stands for the upper edge and yhigh for the lower one. With
    // offset 0, height 1000 and content from 0 to 1200 they are -1320 and 0, a height of 1320.
    const double ylow = std::min<double>(m.offset.y - m.worldSize.height, -1.1 * cy2);
    const double yhigh = std::max<double>(m.offset.y, -1.1 * cy1);
    const bool visible = m_pView->m_visibleRect.p2.x - m_pView->m_visibleRect.p1.x != 0.0f;
    // The figure point at the window's top-left corner, worked out with the old mapping. It has to
    // be taken before size and offset change, so that the window can return to it afterwards.
    CKsPoint remembered;
    if (visible && m_pView->GetHost()) {
        const KsDevicePoint scroll = m_pView->GetHost()->GetScrollPosition();
        const double lpp = m_pView->LogicalPerPixel();
        const double k = ratio(m_pView->m_fUnitsPerLogical, m_pView->m_fZoom);
        const double sx = scroll.x * lpp * k;
        const double sy = (m_pView->m_nMapMode == 1 ? 1.0 : -1.0) * scroll.y * lpp * k;
        remembered.x = float((sx - m.origin.x) * ratio(m.worldSize.width, m.size.width) - m.offset.x);
        remembered.y = float((sy + m.size.height - m.origin.y) * ratio(m.worldSize.height, m.size.height) - m.offset.y);
    }
    bool changed = false;
    if (xmax - xmin > m.worldSize.width) {
        // The size grows by the same factor as the world size, so the scale stays and the symbols
        // keep their size. It must be computed before worldSize is overwritten, because it divides
        // by the old value.
        m.size.width = float(m.size.width * ratio(xmax - xmin, m.worldSize.width));
        m.worldSize.width = float(xmax - xmin);
        changed = true;
    }
    if (yhigh - ylow > m.worldSize.height) {
        m.size.height = float(m.size.height * ratio(yhigh - ylow, m.worldSize.height));
        m.worldSize.height = float(yhigh - ylow);
        changed = true;
    }
    if (-xmin > m.offset.x) {
        m.offset.x = float(-xmin);
        changed = true;
    }
    if (yhigh > m.offset.y) {
        m.offset.y = float(yhigh);
        changed = true;
    }
    if (!changed)
        return;
    // The drawing has to grow before the scroll, as ScrollPointFor reads the view's total size.
    GrowViewDrawing();
    if (visible)
        ScrollToPoint(remembered, 0);
}

void CKsFigure::GrowViewDrawing()
{
    if (!m_pView)
        return;
    // Stacked figures: a grown one moves those above it up, and the drawing covers them all.
    if (m_pView->GetFigures().size() > 1)
        m_pView->StackFigures();
    else
        m_pView->SetDrawingSizeAtLeast(m_mapping.size.width, m_mapping.size.height);
}

// Draws in client pixels at multiples of the grid spacing in figure units. The device's map mode,
// origin and pen are saved and put back at the end, so the objects drawn next find the device
// unchanged.
void CKsFigure::DrawGrid(KsDevice& dc)
{
    if (!m_pView || !m_pView->GetHost())
        return;
    const int cw = m_pView->GetHost()->GetClientWidth();
    const int ch = m_pView->GetHost()->GetClientHeight();
    const double g = m_pView->m_fGridSpacing;
    // Written as a negated comparison so that a NaN spacing is turned away along with zero and
    // negative ones.
    if (cw <= 0 || ch <= 0 || !(g > 0.0))
        return;
    m_pView->UpdateVisibleRect();
    const CKsRect r = ViewRectToWorld(m_pView->m_visibleRect);
    const double x1 = r.p1.x, x2 = r.p2.x, y1 = r.p1.y, y2 = r.p2.y;
    const int oldMode = dc.SetMapMode(KsDraw::MapText);
    const KsDevicePoint oldOrg = dc.SetViewportOrg({0, 0});
    const KsLogPen oldPen = dc.SelectPen({KsDraw::PenDot, 1, m_pView->m_gridColour});
    // A spacing too fine for the window draws no lines rather than millions, and lines closer
    // than a few pixels would only grey the picture over the symbols: none are drawn either.
    constexpr double maxLines = 10000;
    constexpr double minPixels = 4;
    const bool wideEnough = x2 != x1 && g * cw / std::fabs(x2 - x1) >= minPixels;
    const bool tallEnough = y2 != y1 && g * ch / std::fabs(y2 - y1) >= minPixels;
    if ((m_pView->m_nCapabilities & CKsDrawView::capVertGrid) && wideEnough && std::fabs(x2 - x1) / g < maxLines) {
        // The extra tenth of a spacing keeps the last line from being lost to rounding in the
        // repeated addition. From x1 = 30 to x2 = 430 with spacing 100 and 800 pixels, lines stand
        // at 100, 200, 300 and 400, the first at pixel 70 * 800 / 400 = 140.
        const double last = std::floor(x2 / g) * g + 0.1 * g;
        for (double x = std::ceil(x1 / g) * g; x <= last; x += g) {
            const int px = roundToInt((x - x1) * cw / std::fabs(x2 - x1));
            dc.MoveTo(px, 0);
            dc.LineTo(px, ch);
        }
    }
    if ((m_pView->m_nCapabilities & CKsDrawView::capHorzGrid) && tallEnough && std::fabs(y2 - y1) / g < maxLines) {
        const double last = std::floor(y2 / g) * g - 0.1 * g;
        // Runs downwards because y1 is the upper edge. From 430 to 30 with spacing 100 it goes
        // from 500 to 0, so the first and last lines can fall just outside the window, where they
        // do not show.
        for (double y = std::ceil(y1 / g) * g; y >= last; y -= g) {
            const int py = roundToInt((y1 - y) * ch / std::fabs(y2 - y1));
            dc.MoveTo(0, py);
            dc.LineTo(cw, py);
        }
    }
    dc.SelectPen(oldPen);
    dc.SetViewportOrg(oldOrg);
    dc.SetMapMode(oldMode);
}

// The result is in logical units although its type is a device point. The drawing's top is y = 0
// and values fall downwards: with a total height of 2000 and a size of 1000, a view y of 1000
// gives 0 and 250 gives 500 - 2000 = -1500.
KsDevicePoint CKsFigure::ScrollPointFor(const CKsPoint& p, int alignment) const
{
    if (!m_pView)
        return {};
    const KsFigureMapping& m = m_mapping;
    const double tw = double(m_pView->GetTotalWidth());
    const double th = double(m_pView->GetTotalHeight());
    const double vx = (p.x + m.offset.x) * ratio(m.size.width, m.worldSize.width) + m.origin.x;
    const double vy = (p.y + m.offset.y) * ratio(m.size.height, m.worldSize.height) + m.origin.y;
    int lx = roundToInt(vx * ratio(tw, m.size.width));
    int ly = roundToInt(vy * ratio(th, m.size.height) - th);
    const double lpp = m_pView->LogicalPerPixel();
    const int cw = roundToInt(m_pView->ClientWidth() * lpp);
    const int ch = roundToInt(m_pView->ClientHeight() * lpp);
    // The host puts the returned point at the window's top-left, so it is shifted to bring the
    // wanted point to the right edge (1), the bottom (2), the bottom right corner (3) or the
    // middle (4). Other values leave it at the top-left.
    switch (alignment) {
    case 1: lx -= cw; break;
    case 2: ly += ch; break;
    case 3: lx -= cw; ly += ch; break;
    case 4: lx -= cw / 2; ly += ch / 2; break;
    default: break;
    }
    return {lx, ly};
}

void CKsFigure::ScrollToPoint(const CKsPoint& worldPoint, int alignment)
{
    if (!m_pView || !m_pView->GetHost())
        return;
    // Scrolling in the middle of a paint would move the picture under the objects still to be
    // drawn, so the view keeps the request until the paint ends.
    if (m_pView->IsPainting()) {
        m_pView->RequestScroll(this, worldPoint, alignment);
        return;
    }
    const KsDevicePoint l = ScrollPointFor(worldPoint, alignment);
    m_pView->GetHost()->ScrollToLogical(l.x, l.y);
    m_pView->UpdateVisibleRect();
}

// A null object without add clears the selection; with add, or when nothing is selected, it does
// nothing and the table hears nothing. Pass notifyTable as false when the change comes from the
// table's side or when the caller reports a whole batch itself.
void CKsFigure::Select(CKsDrawObject* object, bool add, bool notifyTable)
{
    if (!object && (add || m_selection.empty()))
        return;
    // One selection holds one kind of object. The button release is sent to the object's centre
    // before the message box opens, and the selection stays as it was.
    if (object && add && !IsSameKindAsSelection(object)) {
        if (m_pView && m_pView->GetHost()) {
            const KsDeviceRect& b = object->m_bounds;
            m_pView->GetHost()->SendButtonUp({(b.left + b.right) / 2, (b.top + b.bottom) / 2});
        }
        KsMessageBox(KsStringTable::Load(KsDrawText::differentKinds));
        return;
    }
    {
        // A figure without a view (drawn only into a printer file) selects without the lock.
        FigureLock lock(m_pView);
        if (!add) {
            std::vector<CKsDrawObject*> old;
            old.swap(m_selection);
            m_pCurrentObject = nullptr;
            for (CKsDrawObject* o : old)
                InvalidateObject(o);
        }
        if (object) {
            m_pCurrentObject = object;
            // An object already selected only becomes the current one: it is not entered twice and
            // gets no second notification.
            if (!IsSelected(object)) {
                m_selection.push_back(object);
                object->NotifySelected();
            }
            InvalidateObject(object);
        }
    }
    if (notifyTable)
        NotifySelectionToTable(add);
}

void CKsFigure::Deselect(CKsDrawObject* object)
{
    if (m_bDestroying)
        return;
    // Without a view only the selection list changes: an object may not stay there once it is gone.
    RemoveFromSelection(object);
    if (m_pView && object)
        InvalidateObject(object);
}

// Null empties the whole selection. Nothing is repainted and the table is not told; Deselect adds
// the repainting.
void CKsFigure::RemoveFromSelection(CKsDrawObject* object)
{
    if (!object) {
        m_pCurrentObject = nullptr;
        m_selection.clear();
        return;
    }
    if (m_pCurrentObject == object)
        m_pCurrentObject = nullptr;
    const auto it = std::find(m_selection.begin(), m_selection.end(), object);
    if (it != m_selection.end())
        m_selection.erase(it);
}

// Only enters the pointer: no check of the kind, no change of the current object, no repainting
// and no notification.
void CKsFigure::AddToSelection(CKsDrawObject* object)
{
    if (object && !IsSelected(object))
        m_selection.push_back(object);
}

bool CKsFigure::IsSelected(const CKsDrawObject* object) const
{
    return std::find(m_selection.begin(), m_selection.end(), object) != m_selection.end();
}

bool CKsFigure::IsSameKindAsSelection(const CKsDrawObject* object) const
{
    // Comparing with the first object is enough, as Select admits only objects of that same class.
    return m_selection.empty() || m_selection.front()->GetSelectionClass() == object->GetSelectionClass();
}

// Follows a selection made elsewhere, so the table is not told again. A record without an object
// here clears the selection and gives false.
bool CKsFigure::SelectObjectOfSource(CKsRecord* record)
{
    CKsDrawObject* object = FindDrawObjectOf(record);
    if (!object) {
        Select(nullptr, false, false);
        return false;
    }
    // Raised only around Select, so that the object can tell, when it is notified, that the
    // selection came from its record. As a counter it also holds when calls nest.
    ++object->m_nEchoGuard;
    Select(object, false, false);
    --object->m_nEchoGuard;
    return true;
}

void CKsFigure::NotifySelectionToTable(bool add)
{
    if (!m_pSpreadInfo)
        return;
    if (m_selection.empty()) {
        m_pSpreadInfo->SelectRows(0, 0, add, true, true);
        return;
    }
    // Copied: a watcher of the range selection may change the selection.
    const std::vector<CKsDrawObject*> selection(m_selection);
    const std::size_t n = selection.size();
    // The first call carries the caller's add flag and the later ones extend the range; the last
    // two arguments mark the first and last call. Rows 4, 7 and 9 without add give (4, false,
    // true, false), (7, true, false, false) and (9, true, false, true), leaving out the row count.
    for (std::size_t i = 0; i < n; ++i)
        m_pSpreadInfo->SelectRows(selection[i]->GetRow(), 1, add || i > 0, i == 0, i == n - 1);
}

// Walks the groups in order, starting behind the given object in its own group. An object of
// another figure counts as none, and the search starts at the beginning.
CKsDrawObject* CKsFigure::SelectNextObject(CKsDrawObject* after, CKsDrawObject* stopAt, bool wrap)
{
    if (m_figureObjects.empty())
        return nullptr;
    if (after && after->GetFigure() != this)
        after = nullptr;
    const int n = GetFigureObjectCount();
    const int start = after ? std::max(IndexOfFigureObject(after->m_pOwner), 0) : 0;
    for (int i = start; i < n; ++i) {
        bool stopped = false;
        CKsDrawObject* found = m_figureObjects[i]->findSelectable(i == start ? after : nullptr, stopAt, false, true, stopped);
        if (found) {
            Select(found, false, true);
            return found;
        }
        if (stopped)
            return nullptr;
    }
    if (!wrap)
        return nullptr;
    // The second pass covers the groups before the start and then the start group up to the given
    // object, which stops it, so that object is not selected anew. With groups {A, B} and {C, D}
    // and starting from D, it tries A, B and C. Without a starting object the first pass has
    // already seen everything.
    for (int i = 0; i <= start; ++i) {
        if (i == start && !after)
            break;
        bool stopped = false;
        CKsDrawObject* found = m_figureObjects[i]->findSelectable(nullptr, i == start ? after : nullptr, false, true, stopped);
        if (found) {
            Select(found, false, true);
            return found;
        }
    }
    return nullptr;
}

CKsDrawObject* CKsFigure::SelectPreviousObject(CKsDrawObject* before, CKsDrawObject* stopAt, bool wrap)
{
    if (m_figureObjects.empty())
        return nullptr;
    if (before && before->GetFigure() != this)
        before = nullptr;
    const int n = GetFigureObjectCount();
    // The mirror of SelectNextObject: without a starting object the search begins in the last
    // group, and wrapping runs from the last group back to the starting one.
    const int start = before ? std::max(IndexOfFigureObject(before->m_pOwner), 0) : n - 1;
    for (int i = start; i >= 0; --i) {
        bool stopped = false;
        CKsDrawObject* found = m_figureObjects[i]->findSelectable(i == start ? before : nullptr, stopAt, false, false, stopped);
        if (found) {
            Select(found, false, true);
            return found;
        }
        if (stopped)
            return nullptr;
    }
    if (!wrap)
        return nullptr;
    for (int i = n - 1; i >= start; --i) {
        if (i == start && !before)
            break;
        bool stopped = false;
        CKsDrawObject* found = m_figureObjects[i]->findSelectable(nullptr, i == start ? before : nullptr, false, false, stopped);
        if (found) {
            Select(found, false, true);
            return found;
        }
    }
    return nullptr;
}

// Where objects overlap, the one whose centre is nearest wins, so a small one on a large one can
// be reached. With squares from 0 to 100 and from 50 to 80, the point (60, 60) is about 14 from
// the first centre and 7 from the second, which is chosen.
CKsDrawObject* CKsFigure::FindObjectAt(KsDevicePoint point) const
{
    std::vector<CKsDrawObject*> hits;
    for (CKsFigureObject* fo : m_figureObjects)
        fo->CollectObjectsAt(point, hits);
    if (hits.empty())
        return nullptr;
    if (hits.size() == 1)
        return hits.front();
    // The nearest centre; of equal distances the first in figure order.
    CKsDrawObject* best = nullptr;
    double bestDistance = DBL_MAX;
    for (CKsDrawObject* o : hits) {
        const KsDeviceRect& b = o->m_bounds;
        const double dx = (b.left + b.right) / 2.0 - point.x;
        const double dy = (b.top + b.bottom) / 2.0 - point.y;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d < bestDistance) {
            bestDistance = d;
            best = o;
        }
    }
    return best;
}

// The current object wins even when the point lies outside it; the point matters only when there
// is none.
CKsDrawObject* CKsFigure::GetCurrentOrObjectAt(KsDevicePoint point) const
{
    return m_pCurrentObject ? m_pCurrentObject : FindObjectAt(point);
}

CKsDrawObject* CKsFigure::GetCurrentOrObjectAtMouse() const
{
    if (m_pCurrentObject)
        return m_pCurrentObject;
    return m_pView ? FindObjectAt(m_pView->m_lastMousePoint) : nullptr;
}

void CKsFigure::InvalidateObject(CKsDrawObject* object)
{
    if (!object || !m_pView || !m_pView->GetHost())
        return;
    // Works on a copy of the bounds. For a selected object in the active view, bounds of 10, 10,
    // 50, 50 become 5, 4, 56, 55; otherwise they become 9, 9, 51, 51.
    KsDeviceRect r = object->m_bounds;
    if (m_pView->m_bActive && IsSelected(object)) {
        // Room for the selection marks.
        r.left -= 4;
        r.top -= 5;
        r.right += 5;
        r.bottom += 4;
    }
    r.left -= 1;
    r.top -= 1;
    r.right += 1;
    r.bottom += 1;
    if (m_pView->GetHost()->IsWindowAlive())
        m_pView->GetHost()->InvalidateRect(r, false);
}

void CKsFigure::DrawSelectionMarks(CKsDrawing* drawing)
{
    KsDevice* dc = drawing ? drawing->GetDC() : nullptr;
    if (!dc)
        return;
    for (CKsDrawObject* o : m_selection)
        o->DrawTracker(*dc);
}

// Live objects move along during the drag, so only their rectangle is recorded; the others are
// represented by a drawn outline until CommitMove.
void CKsFigure::ShowDragOutlines()
{
    for (CKsDrawObject* o : m_selection) {
        if (o->m_nFlags & CKsDrawObject::live)
            o->SetDragRect(o->m_bounds);
        else
            o->ShowDragRect(o->m_bounds);
    }
}

void CKsFigure::MoveDragOutlines(KsDevicePoint delta)
{
    for (CKsDrawObject* o : std::vector<CKsDrawObject*>(m_selection)) {
        const bool live = (o->m_nFlags & CKsDrawObject::live) != 0;
        // DrawDragRect is called once before the outline changes and once after, as an inverting
        // frame needs: the first call removes the old frame and the second shows the new one.
        if (!live)
            o->DrawDragRect();
        // A direction this object may not move in is closed for the rest of the selection too.
        if (delta.x > 0 && !(o->m_nFlags & CKsDrawObject::moveRight))
            delta.x = 0;
        if (delta.x < 0 && !(o->m_nFlags & CKsDrawObject::moveLeft))
            delta.x = 0;
        if (delta.y > 0 && !(o->m_nFlags & CKsDrawObject::moveDown))
            delta.y = 0;
        if (delta.y < 0 && !(o->m_nFlags & CKsDrawObject::moveUp))
            delta.y = 0;
        KsDeviceRect outline = o->m_outline;
        outline.left += delta.x;
        outline.right += delta.x;
        outline.top += delta.y;
        outline.bottom += delta.y;
        o->SetDragRect(outline);
        if (live) {
            o->MoveTopLeftTo({outline.left, outline.top});
            // Set once more after the move, so that the next step starts from the dragged outline
            // even if moving the object altered it.
            o->SetDragRect(outline);
        } else {
            o->DrawDragRect();
        }
    }
}

// Live objects are already in place and are skipped. For the others the frame is drawn a last time
// to remove it, and the object goes to where its outline ended.
void CKsFigure::CommitMove()
{
    for (CKsDrawObject* o : std::vector<CKsDrawObject*>(m_selection)) {
        if (o->m_nFlags & CKsDrawObject::live)
            continue;
        o->DrawDragRect();
        o->MoveTopLeftTo({o->m_outline.left, o->m_outline.top});
    }
}

// The write carries an origin whose target is this figure, so its receivers can recognise where it
// came from. The origin is destroyed on return, so nobody may keep the pointer. The fixed flag
// bits are added to those of the caller, and without a spread the result is 0.
int CKsFigure::SetCellIntFromFigure(CKsSpreadInfo* info, int value, int column, int row, unsigned flags)
{
    if (!info)
        return 0;
    std::unique_ptr<CKsDataDestination> origin = CreateCellOrigin(column);
    return info->SetCellInt(value, flags | 0x103800u, origin.get(), column, row);
}

int CKsFigure::SetCellFloatFromFigure(CKsSpreadInfo* info, float value, int column, int row, unsigned flags)
{
    if (!info)
        return 0;
    std::unique_ptr<CKsDataDestination> origin = CreateCellOrigin(column);
    return info->SetCellFloat(value, flags | 0x103800u, origin.get(), column, row);
}

int CKsFigure::SetCellRecordFromFigure(CKsSpreadInfo* info, CKsRecord* record, int column, int row, unsigned flags)
{
    if (!info)
        return 0;
    std::unique_ptr<CKsDataDestination> origin = CreateCellOrigin(column);
    return info->SetCellReference(record, flags | 0x103800u, origin.get(), column, row);
}
