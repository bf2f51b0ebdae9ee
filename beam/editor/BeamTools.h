#pragma once

// The beam editor's tools: each acts only in the figure it serves (the view's current figure)
// and turns presses and drags into the figures' edits.

#include "KsDrawTool.h"

class CAvsnittFigure;
class CBeamFigure;
class CLoadFigure;

namespace KsToolCursor {
enum : int { tool = 997, standardSection = 165, segment = 170, hinge = 171 };
int OfSupport(int kind);
int OfLoad(int kind);
}

// Selection: in the beam figure a press on a handle of the only selected span resizes it, a
// drag of the selected support moves it; the release commits the drag's writes.
class CBeamSelectTool : public CSelectDrawTool {
public:
    enum BeamMode { beamNone = 0, beamMove = 2, beamResize = 3 };
    void OnButtonDown(int flags, KsDevicePoint point) override;
    void OnMouseMove(int flags, KsDevicePoint point) override;
    void OnButtonUp(int flags, KsDevicePoint point) override;
    int m_nDragMode = beamNone;
    int m_nHandleIndex = -1;
};

// Sets a support of its kind (on a support) or adds a span ending at the click.
class CBeamDrawTool : public CKsDrawTool {
public:
    explicit CBeamDrawTool(int kind) : m_nKind(kind) {}
    void OnButtonDown(int flags, KsDevicePoint point) override;
    bool SetCursor(KsDevicePoint point) override;
    int m_nKind;
};

// Gives the clicked span the standard cross-section.
class CBeamTvsnTool : public CKsDrawTool {
public:
    void OnButtonDown(int flags, KsDevicePoint point) override;
    bool SetCursor(KsDevicePoint point) override;
    int m_nKind = 0;
};

// Retypes the clicked load, or adds a load of its kind at the click.
class CLoadDrawTool : public CKsDrawTool {
public:
    explicit CLoadDrawTool(int kind) : m_nKind(kind) {}
    void OnButtonDown(int flags, KsDevicePoint point) override;
    bool SetCursor(KsDevicePoint point) override;
    int m_nKind;

protected:
    CLoadFigure* loadFigure() const;
};

// A trapezoid spanned by a drag; it writes only into the load it created.
class CTrapLoadDrawTool : public CLoadDrawTool {
public:
    CTrapLoadDrawTool() : CLoadDrawTool(3) {}
    void OnButtonDown(int flags, KsDevicePoint point) override;
    void OnMouseMove(int flags, KsDevicePoint point) override;
    void OnButtonUp(int flags, KsDevicePoint point) override;
    int m_nState = 0;
    int m_nRow = -1;

private:
    void applyExtent(float downX, float currentX, bool snap);
};

// A new segment spanned by a drag in the segment figure, or a boundary at a click.
class CAvsnittDrawTool : public CKsDrawTool {
public:
    void OnButtonDown(int flags, KsDevicePoint point) override;
    void OnMouseMove(int flags, KsDevicePoint point) override;
    void OnButtonUp(int flags, KsDevicePoint point) override;
    bool SetCursor(KsDevicePoint point) override;
    int m_nState = 0;
    int m_nRow = -1;

private:
    CAvsnittFigure* segmentFigure() const;
    float minimumLength() const;
    void applyDrag(float currentX);
};

// A hinge at the click in the segment figure (not within 100 of the span's start).
class CLeddDrawTool : public CKsDrawTool {
public:
    void OnButtonDown(int flags, KsDevicePoint point) override;
    bool SetCursor(KsDevicePoint point) override;
};
