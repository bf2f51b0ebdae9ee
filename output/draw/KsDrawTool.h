#pragma once

#include "KsGeometry.h"

class CKsDrawView;
class CKsFigure;

// Turns a draw view's mouse and keyboard into figure operations. The press and last points are
// shared by all tools (one drag at a time in the program).
class CKsDrawTool {
public:
    static constexpr int mkShift = 4;
    static constexpr int mkControl = 8;
    static constexpr int vkTab = 0x09;
    static constexpr int vkReturn = 0x0D;
    static constexpr int vkShift = 0x10;
    static constexpr int vkControl = 0x11;
    static constexpr int vkMenu = 0x12;
    static constexpr int vkInsert = 0x2D;
    static constexpr int vkDelete = 0x2E;

    CKsDrawTool() = default;
    virtual ~CKsDrawTool() = default;

    virtual void OnButtonDown(int flags, KsDevicePoint point);
    virtual void OnButtonUp(int flags, KsDevicePoint point);
    virtual void OnDoubleClick(int flags, KsDevicePoint point);
    virtual void OnMouseMove(int flags, KsDevicePoint point);
    virtual void OnKeyDown(int virtualKey, int repeat, int flags);
    virtual bool SetCursor(KsDevicePoint point) { (void)point; return false; }

    bool NoModifierHeld() const;
    bool OnlyShiftHeld() const;
    void SetView(CKsDrawView* view) { m_pView = view; }
    CKsDrawView* GetView() const { return m_pView; }

    static KsDevicePoint s_pressPoint;
    static KsDevicePoint s_lastPoint;

protected:
    CKsDrawView* m_pView = nullptr;
};

// The tool every draw view starts with: press selects, a drag moves the selection, resizes the
// only selected object by a handle or spans a rubber band; Tab walks the objects.
class CSelectDrawTool : public CKsDrawTool {
public:
    enum Mode { none = 0, rubberBand = 1, move = 2, resize = 3 };

    void OnButtonDown(int flags, KsDevicePoint point) override;
    void OnButtonUp(int flags, KsDevicePoint point) override;
    void OnDoubleClick(int flags, KsDevicePoint point) override;
    void OnMouseMove(int flags, KsDevicePoint point) override;
    void OnKeyDown(int virtualKey, int repeat, int flags) override;
    bool SetCursor(KsDevicePoint point) override;
    // The rectangle normalised, as an inverting focus frame.
    void DrawRubberBand(KsDeviceRect rect);

    int m_nMode = none;
    int m_nHandle = -1;
    bool m_bPending = false;
    KsDevicePoint m_handleOffset;
    CKsFigure* m_pDragFigure = nullptr;
};
