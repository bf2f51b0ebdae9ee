/*
 * Turns presses, moves and releases of the mouse in a draw view into edits of the figure shown
 * there. Each handler looks up the current figure by type and makes no edit when it is another
 * kind. The selection tool previews a resize or move during the drag and has the figure commit on
 * release. The trapezoidal load and segment tools share a state scheme: 0 idle, 1 pressed, 2
 * dragging left, 3 dragging right. Their m_nRow names the row the drag works on, and both are
 * reset on release.
 */
#include "BeamTools.h"

#include "AvsnittFigure.h"
#include "BeamEditorVariant.h"
#include "BeamFigure.h"
#include "EditorTexts.h"
#include "KsDrawView.h"
#include "LoadFigure.h"
#include "StavAvsVariabRec.h"

#include <algorithm>
#include <cmath>

int KsToolCursor::OfSupport(int kind)
{
    // Kinds 7 to 9 have a cursor only in a variant with spatial kinds. The result 0 makes
    // setCursor return false, as it also does for the spring, kind 2, which has no case below.
    if (kind >= 7 && !KsBeamEditorVariant::Current().spatialKinds)
        return 0;
    switch (kind) {
    case 0: return 150;
    case 1: return 151;
    case 6: return 152;
    case 3: return 153;
    case 4: return 154;
    case 5: return 155;
    case 7: return 173;
    case 8: return 174;
    case 9: return 175;
    default: return 0;
    }
}

int KsToolCursor::OfLoad(int kind)
{
    if (kind == 6 && !KsBeamEditorVariant::Current().spatialKinds)
        return 0;
    switch (kind) {
    case 0: return 163;
    case 1: return 161;
    case 2: return 162;
    case 3: return 164;
    case 6: return 176;
    default: return 0;
    }
}

namespace {
template <class F>
F* currentFigure(CKsDrawView* view)
{
    // Null for a missing view as well as for a figure of another type, so callers need a single
    // test. Asking again at each event avoids holding a figure the view has since replaced.
    return view ? dynamic_cast<F*>(view->GetCurrentFigure()) : nullptr;
}

bool setCursor(CKsDrawView* view, int id)
{
    if (!view || !view->GetHost() || id == 0)
        return false;
    view->GetHost()->SetCursor(id);
    return true;
}

CKsPoint worldOf(CKsFigure* figure, KsDevicePoint point)
{
    return figure->ViewToWorld(point);
}
}

// ---- selection

void CBeamSelectTool::OnButtonDown(int flags, KsDevicePoint point)
{
    CKsFigure* figure = m_pView ? m_pView->GetCurrentFigure() : nullptr;
    if (figure && !figure->IsEditable())
        return;
    // The segment figure shares the base class but is excluded: it goes through the plain
    // selection tool with no drag mode.
    if (auto* beam = dynamic_cast<CBeamOgAvsnFigure*>(figure); beam && !dynamic_cast<CAvsnittFigure*>(beam)) {
        m_nDragMode = beamNone;
        const std::vector<CKsDrawObject*>& selection = figure->GetSelection();
        // This is the selection as it was before the press, so a handle can be grabbed only on an
        // object already selected, and only when it is the sole one.
        if (selection.size() == 1) {
            const int handle = selection.front()->HitTest(point, true);
            if (handle >= 0 && handle <= 7 && selection.front()->IsHandleEnabled(handle)) {
                CKsDrawView::SetCaptureView(m_pView);
                m_nDragMode = beamResize;
                m_nHandleIndex = handle;
                // A resize calls CKsDrawTool directly and skips CSelectDrawTool, so the press on a
                // handle is not also treated as a selection click.
                CKsDrawTool::OnButtonDown(flags, point);
                return;
            }
            // Set even when the press misses the selected object. OnMouseMove sorts that out by
            // requiring the selected object to be the current one.
            m_nDragMode = beamMove;
        }
    } else {
        m_nDragMode = beamNone;
    }
    CSelectDrawTool::OnButtonDown(flags, point);
}

void CBeamSelectTool::OnMouseMove(int flags, KsDevicePoint point)
{
    auto* beam = currentFigure<CBeamFigure>(m_pView);
    if (beam && !beam->GetSelection().empty() && m_nDragMode != beamNone) {
        CKsDrawObject* selected = beam->GetSelection().front();
        if (m_nDragMode == beamResize && CKsDrawView::GetCaptureView() == m_pView) {
            m_pView->BeginRedrawLock();
            selected->SetHandleCursor(m_nHandleIndex);
            CKsPoint world = worldOf(beam, point);
            m_pView->SnapPointToGrid(world);
            // With commitNow false the new end is only pending; OnButtonUp has it written through
            // CommitChanges. The edit stays between the redraw lock calls, which must be paired
            // before the early return.
            beam->ResizeObject(selected->m_pOwner, world.x, false);
            m_pView->EndRedrawLock();
            CKsDrawTool::OnMouseMove(flags, point);
            return;
        }
        if (m_nDragMode == beamMove && beam->GetCurrentObject() == selected && beam->CanMoveObject(selected->m_pOwner)) {
            // The capture is taken at the first real move, once the figure has agreed that the
            // object can move. Later moves act only while this view still holds the capture.
            if (m_bPending) {
                m_bPending = false;
                CKsDrawView::SetCaptureView(m_pView);
            }
            if (CKsDrawView::GetCaptureView() == m_pView) {
                m_pView->BeginRedrawLock();
                CKsPoint world = worldOf(beam, point);
                m_pView->SnapPointToGrid(world);
                beam->MoveObject(selected->m_pOwner, world.x);
                m_pView->EndRedrawLock();
                CKsDrawTool::OnMouseMove(flags, point);
                return;
            }
        }
    }
    CSelectDrawTool::OnMouseMove(flags, point);
}

void CBeamSelectTool::OnButtonUp(int flags, KsDevicePoint point)
{
    auto* beam = currentFigure<CBeamOgAvsnFigure>(m_pView);
    // Commits the resize or move left pending by OnMouseMove before the selection tool handles the
    // release.
    if (beam)
        beam->CommitChanges();
    CSelectDrawTool::OnButtonUp(flags, point);
    // A move the selection tool made on release (its outline dropped) is committed now.
    if (beam)
        beam->CommitChanges();
    // Segments are tidied last, after the release has been handled, with the selected segment's
    // record passed along.
    if (auto* segments = currentFigure<CAvsnittFigure>(m_pView); segments && !segments->GetSelection().empty())
        segments->TidySegments(segments->GetSelection().front()->GetDataSource());
    m_nDragMode = beamNone;
}

// ---- supports and spans

void CBeamDrawTool::OnButtonDown(int flags, KsDevicePoint point)
{
    CKsDrawTool::OnButtonDown(flags, point);
    auto* beam = currentFigure<CBeamFigure>(m_pView);
    if (!beam || !beam->IsEditable())
        return;
    CKsPoint world = worldOf(beam, point);
    // A support symbol ignores y in its hit test, so a press above or below a support can change
    // its kind as well. A press on any other object does nothing, and only empty space goes on to
    // add a span.
    if (CKsDrawObject* hit = beam->FindObjectAt(point)) {
        if (auto* support = dynamic_cast<CSupportFigObj*>(hit->m_pOwner))
            beam->SetSupportType(support, m_nKind, true);
        return;
    }
    // World x = 0 is refused too, so a new support needs a positive x.
    if (world.x <= 0.0f) {
        KsEditorText::Show(KsEditorText::notOnPositiveAxis);
        return;
    }
    if (!beam->CanAddSpan(world.x, m_nKind))
        return;
    m_pView->BeginRedrawLock();
    if (m_pView->m_bSnap)
        m_pView->SnapPointToGrid(world);
    // The redraw lock covers the whole insertion, so the view is not redrawn for each table
    // change.
    beam->AddSpan(world.x, m_nKind);
    m_pView->EndRedrawLock();
}

bool CBeamDrawTool::SetCursor(KsDevicePoint)
{
    if (currentFigure<CBeamFigure>(m_pView))
        return setCursor(m_pView, KsToolCursor::OfSupport(m_nKind));
    return setCursor(m_pView, KsToolCursor::tool);
}

void CBeamTvsnTool::OnButtonDown(int flags, KsDevicePoint point)
{
    CKsDrawTool::OnButtonDown(flags, point);
    auto* beam = currentFigure<CBeamFigure>(m_pView);
    if (!beam || !beam->IsEditable())
        return;
    // Only a press on a span has an effect; presses on supports and empty space are ignored.
    if (CKsDrawObject* hit = beam->FindObjectAt(point))
        if (auto* span = dynamic_cast<CBeamFigObj*>(hit->m_pOwner))
            beam->AssignStandardSection(beam->GetSpanIndex(span));
}

bool CBeamTvsnTool::SetCursor(KsDevicePoint)
{
    if (currentFigure<CBeamFigure>(m_pView))
        return m_nKind == 0 && setCursor(m_pView, KsToolCursor::standardSection);
    return setCursor(m_pView, KsToolCursor::tool);
}

// ---- loads

CLoadFigure* CLoadDrawTool::loadFigure() const
{
    auto* loads = currentFigure<CLoadFigure>(m_pView);
    // A figure that is not editable counts as none, which blocks press, drag and release alike.
    return loads && loads->IsEditable() ? loads : nullptr;
}

void CLoadDrawTool::OnButtonDown(int flags, KsDevicePoint point)
{
    CKsDrawTool::OnButtonDown(flags, point);
    CLoadFigure* loads = loadFigure();
    if (!loads)
        return;
    // A press on an existing load changes that load's kind instead of putting a second one there.
    if (auto* hit = dynamic_cast<CLoadDrawObject*>(loads->FindObjectAt(point))) {
        loads->ChangeLoadKind(hit, m_nKind);
        return;
    }
    loads->AddLoadAt(m_nKind, worldOf(loads, point).x, -1.0f);
}

bool CLoadDrawTool::SetCursor(KsDevicePoint)
{
    if (currentFigure<CLoadFigure>(m_pView))
        return setCursor(m_pView, KsToolCursor::OfLoad(m_nKind));
    return setCursor(m_pView, KsToolCursor::tool);
}

void CTrapLoadDrawTool::OnButtonDown(int flags, KsDevicePoint point)
{
    // The state stays 0 when the press changes an existing load, so the moves and release that
    // follow cannot add or stretch one.
    m_nState = 0;
    m_nRow = -1;
    CKsDrawTool::OnButtonDown(flags, point);
    CLoadFigure* loads = loadFigure();
    if (!loads)
        return;
    if (auto* hit = dynamic_cast<CLoadDrawObject*>(loads->FindObjectAt(point))) {
        loads->ChangeLoadKind(hit, m_nKind);
        return;
    }
    m_nState = 1;
}

void CTrapLoadDrawTool::applyExtent(float downX, float currentX, bool snap)
{
    CLoadFigure* loads = loadFigure();
    // Only the load this drag created is written; without one nothing is.
    if (!loads || m_nRow < 0)
        return;
    CKsDrawView* view = loads->GetView();
    if (snap && view && view->m_bSnap) {
        downX = view->SnapToGrid(downX);
        currentX = view->SnapToGrid(currentX);
    }
    // The smallest extent is one grid step while the grid is visible, otherwise 50.
    const float m = view && view->m_bGridVisible ? view->m_fGridSpacing : 50.0f;
    float extent = m;
    if (m_nState == 3) {
        // Dragging right keeps the left end at the press. With m = 50 and a press at 1000, a
        // pointer at 1020 gives 50 and one at 1300 gives 300.
        extent = std::max(currentX - downX, m);
    } else if (m_nState == 2) {
        if (downX - currentX >= m) {
            float local = 0.0f;
            const int span = loads->FindSpanAt(currentX, local);
            if (span >= 0) {
                // Dragging left makes the pointer the load's left end, so the row is moved to the
                // span under it and to the position there. A press at 2000 and a pointer at 1400
                // give an extent of 600. A drag shorter than m leaves the position alone.
                loads->SetLoadSpan(m_nRow, span);
                loads->SetLoadPosition(m_nRow, local);
                extent = downX - currentX;
            }
        }
    }
    loads->SetLoadExtent(m_nRow, extent);
    loads->ShowExtent(extent);
}

void CTrapLoadDrawTool::OnMouseMove(int flags, KsDevicePoint point)
{
    CLoadFigure* loads = loadFigure();
    if (loads && m_nState == 1) {
        // One device unit of movement is tolerated: after a press at 200, 199 to 201 still count
        // as a click, 198 starts a left drag and 202 a right one. The direction is then fixed
        // until release.
        if (point.x < s_pressPoint.x - 1)
            m_nState = 2;
        else if (point.x > s_pressPoint.x + 1)
            m_nState = 3;
        if (m_nState != 1) {
            CKsDrawView::SetCaptureView(m_pView);
            const float downX = worldOf(loads, s_pressPoint).x;
            // The load is created once, when the direction is decided; later moves only change
            // that row. A negative row makes applyExtent return without writing.
            m_nRow = loads->AddLoadAt(3, downX, worldOf(loads, point).x);
        }
    }
    if (loads && (m_nState == 2 || m_nState == 3) && CKsDrawView::GetCaptureView() == m_pView) {
        m_pView->BeginRedrawLock();
        applyExtent(worldOf(loads, s_pressPoint).x, worldOf(loads, point).x, false);
        m_pView->EndRedrawLock();
    }
    CKsDrawTool::OnMouseMove(flags, point);
}

void CTrapLoadDrawTool::OnButtonUp(int flags, KsDevicePoint point)
{
    CLoadFigure* loads = loadFigure();
    if (loads && m_nState == 1) {
        // No direction was decided, so the click adds one load of kind 3 without an extent drag.
        loads->AddLoadAt(3, worldOf(loads, s_pressPoint).x, worldOf(loads, point).x);
    } else if (loads && (m_nState == 2 || m_nState == 3)) {
        // Snapping is applied only here, to both ends; during the drag the load follows the
        // pointer freely.
        applyExtent(worldOf(loads, s_pressPoint).x, worldOf(loads, point).x, true);
        loads->ShowExtent(0.0f);
        CKsDrawView::ReleaseCaptureView();
    }
    CKsDrawTool::OnButtonUp(flags, point);
    m_nState = 0;
    // Forgetting the row prevents a later drag from writing to this load.
    m_nRow = -1;
}

// ---- segments

CAvsnittFigure* CAvsnittDrawTool::segmentFigure() const
{
    return currentFigure<CAvsnittFigure>(m_pView);
}

float CAvsnittDrawTool::minimumLength() const
{
    // Twice the grid spacing while the grid is visible, otherwise 100: a spacing of 25 gives 50.
    return m_pView && m_pView->m_bGridVisible ? 2 * m_pView->m_fGridSpacing : 100.0f;
}

void CAvsnittDrawTool::OnButtonDown(int flags, KsDevicePoint point)
{
    m_nState = 0;
    m_nRow = -1;
    CKsDrawTool::OnButtonDown(flags, point);
    if (segmentFigure())
        m_nState = 1;
}

void CAvsnittDrawTool::applyDrag(float currentX)
{
    CAvsnittFigure* f = segmentFigure();
    auto* segments = f ? f->GetSegments() : nullptr;
    // The index is checked against the current list at each call, since edits to the segments can
    // change their number.
    if (!f || m_nRow < 0 || !segments || m_nRow >= segments->GetCount())
        return;
    const float downX = f->ViewToWorld(s_pressPoint).x, m = minimumLength();
    if (m_nState == 3) {
        // The minimum is applied before snapping and the span's end after it. With m = 100 and a
        // press at 1000, a pointer at 1040 asks for 1100; one at 1600 on a span of 1500 gives
        // 1500.
        const float end = std::min(f->Snap(downX + std::max(currentX - downX, m)), f->GetSpanLength());
        // Several pointer positions can snap to the same end, so an unchanged value is not written
        // again.
        if (end != segments->GetSegment(m_nRow)->GetX2())
            f->SetSegmentEnd(m_nRow, end);
    } else if (m_nState == 2) {
        float start = f->Snap(downX - std::max(downX - currentX, m));
        // A drag past the start of the span is held at 0: a press at 60 with the pointer at -60
        // would otherwise give a negative start.
        if (start <= 0.0f)
            start = 0.0f;
        if (start != segments->GetSegment(m_nRow)->GetX1())
            f->SetSegmentStart(m_nRow, start);
    }
}

void CAvsnittDrawTool::OnMouseMove(int flags, KsDevicePoint point)
{
    CAvsnittFigure* f = segmentFigure();
    if (f && m_nState == 1) {
        const float downX = f->ViewToWorld(s_pressPoint).x, x = f->ViewToWorld(point).x, m = minimumLength();
        float probe = downX;
        // The drag must exceed the minimum length before anything is inserted. The probe lies half
        // that length from the press, hence between the two boundaries: with m = 100, a press at
        // 1000 and a pointer at 1101, it is 1050.
        if (downX - x > m) {
            m_nState = 2;
            probe = downX - m / 2;
        } else if (x - downX > m) {
            m_nState = 3;
            probe = downX + m / 2;
        }
        if (m_nState != 1) {
            CKsDrawView::SetCaptureView(m_pView);
            f->InsertBoundary(downX, false);
            f->InsertBoundary(x, false);
            // The row is looked up after both insertions because each can shift the segment
            // indexes.
            m_nRow = f->GetSegments() ? f->GetSegments()->FindSegmentIndex(probe) : -1;
        }
    }
    if (f && (m_nState == 2 || m_nState == 3) && CKsDrawView::GetCaptureView() == m_pView)
        applyDrag(f->ViewToWorld(point).x);
    CKsDrawTool::OnMouseMove(flags, point);
}

void CAvsnittDrawTool::OnButtonUp(int flags, KsDevicePoint point)
{
    CAvsnittFigure* f = segmentFigure();
    if (f && m_nState == 1) {
        // A click without a drag only divides the segment at the pressed point.
        f->InsertBoundary(f->ViewToWorld(s_pressPoint).x, false);
    } else if (f && (m_nState == 2 || m_nState == 3)) {
        applyDrag(f->ViewToWorld(point).x);
        CKsDrawView::ReleaseCaptureView();
    }
    // Tidying waits for the end of the gesture, because it could change the rows that m_nRow
    // refers to during a drag.
    if (f && m_nState != 0)
        f->TidySegments(nullptr);
    CKsDrawTool::OnButtonUp(flags, point);
    m_nState = 0;
    m_nRow = -1;
}

bool CAvsnittDrawTool::SetCursor(KsDevicePoint)
{
    return setCursor(m_pView, segmentFigure() ? KsToolCursor::segment : KsToolCursor::tool);
}

void CLeddDrawTool::OnButtonDown(int flags, KsDevicePoint point)
{
    CKsDrawTool::OnButtonDown(flags, point);
    auto* f = currentFigure<CAvsnittFigure>(m_pView);
    if (!f)
        return;
    const float x = f->ViewToWorld(point).x;
    // Presses closer than 100 to the span's start, or before it, are ignored without a message;
    // exactly 100 is accepted. The flag true is what sets this call apart from the segment tool's
    // boundaries.
    if (x >= 100.0f)
        f->InsertBoundary(x, true);
}

bool CLeddDrawTool::SetCursor(KsDevicePoint)
{
    return setCursor(m_pView, currentFigure<CAvsnittFigure>(m_pView) ? KsToolCursor::hinge : KsToolCursor::tool);
}
