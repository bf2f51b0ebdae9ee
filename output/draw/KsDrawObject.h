#pragma once

#include "KsGeometry.h"

class CKsDrawView;
class CKsDrawing;
class CKsFigure;
class CKsFigureObject;
class CKsRecord;
class KsDevice;

// One shape of a figure: it paints itself through a drawing, remembers where it landed on the
// screen (its bounds, device pixels), can be hit, selected, moved and resized with eight handles
// (0 top-left, 1 top, ... 7 left, clockwise; 8 the body), and writes edited values into its
// record's row. Owned by its figure object.
class CKsDrawObject {
public:
    // Flags: bits 0-7 enable handles 0-7.
    static constexpr int moveLeft = 0x100;
    static constexpr int moveRight = 0x200;
    static constexpr int moveUp = 0x400;
    static constexpr int moveDown = 0x800;
    static constexpr int moveFlags = 0xF00;
    static constexpr int selectable = 0x1000;
    static constexpr int live = 0x2000;   // moves at once during a drag, without an outline
    // Snap flags.
    static constexpr int snapMoveX = 1;
    static constexpr int snapResizeX = 4;
    static constexpr int snapResizeY = 8;

    CKsDrawObject();
    virtual ~CKsDrawObject();
    CKsDrawObject(const CKsDrawObject&) = delete;
    CKsDrawObject& operator=(const CKsDrawObject&) = delete;

    // The shared handle size in pixels (5: there is no system profile to read).
    static int HandleSize() { return s_nHandleSize; }

    virtual KsDevicePoint GetHandlePoint(int handle) const;
    // Cursor ids: 1 sizing NW-SE, 2 N-S, 3 NE-SW, 4 W-E, 999 the move cursor, 0 the arrow.
    virtual int GetHandleCursor(int handle) const;
    virtual int SetFieldValue(float value, int column, bool last);
    virtual void Draw(CKsDrawing* drawing);
    virtual void DrawShape(CKsDrawing* drawing) { (void)drawing; }
    virtual void DrawTracker(KsDevice& device);
    virtual void DrawDragRect();
    virtual void ShowDragRect(const KsDeviceRect& rect);
    virtual void MoveTopLeftTo(KsDevicePoint point);
    virtual void SetBounds(const KsDeviceRect& rect);
    virtual void MoveByWorld(const CKsSize& size);
    virtual void OffsetBounds(KsDevicePoint delta);
    virtual void MoveWorld(const CKsSize& size) { (void)size; }
    // The exact world position of the top-left corner, where the object knows it: a snapped move
    // then lands on the grid line itself, not on it less the rounding of the device bounds.
    virtual bool GetWorldTopLeft(CKsPoint& point) const { (void)point; return false; }
    virtual void ResizeWorld(const CKsSize& topLeft, const CKsSize& bottomRight) { (void)topLeft, (void)bottomRight; }
    virtual int HitTest(KsDevicePoint point, bool handles) const;
    virtual bool IntersectsRect(const KsDeviceRect& rect) const;
    virtual bool ContainsPoint(KsDevicePoint point) const;
    virtual void MoveHandleTo(int handle, KsDevicePoint point);
    virtual bool HasProperties() { return false; }
    virtual void ShowProperties();
    virtual void NotifySelected();
    // The record the object shows: the row of its figure object in the figure's binding.
    virtual CKsRecord* GetDataSource() const;
    // Objects of one selection class may be selected together; an address names the class.
    virtual const void* GetSelectionClass() const;

    bool IsHandleEnabled(int handle) const;
    KsDeviceRect GetHandleRect(int handle) const;
    bool SetHandleCursor(int handle);
    bool SetCursorAt(KsDevicePoint point);
    void SetDragRect(const KsDeviceRect& rect) { m_outline = rect; }
    int GetIndex() const;
    // The row of the object's record: its figure object's position in the figure.
    int GetRow() const;
    CKsFigure* GetFigure() const;
    CKsDrawView* GetView() const;
    void ExtendFigureWorld(float x1, float x2, float y1, float y2, bool flipY);

    int m_nFlags = 0;
    int m_nSnapFlags = 0;
    KsDeviceRect m_bounds;
    KsDeviceRect m_outline;
    CKsFigureObject* m_pOwner = nullptr;
    int m_nEchoGuard = 0;

private:
    static int s_nHandleSize;
};

// The plain rectangle between two world corners: selectable, with its right handle only.
class CRectDrawObject : public CKsDrawObject {
public:
    CRectDrawObject();
    CRectDrawObject(const CKsRect& rect, int tag);

    void Draw(CKsDrawing* drawing) override;
    void MoveTopLeftTo(KsDevicePoint) override {}
    void SetBounds(const KsDeviceRect&) override {}
    void MoveByWorld(const CKsSize& size) override;
    void OffsetBounds(KsDevicePoint delta) override;
    virtual void MoveStartBy(const CKsSize& size);
    virtual void MoveEndBy(const CKsSize& size);

    void SetRect(const CKsRect& rect) { m_rect = rect; }
    void SetEnd(const CKsPoint& point) { m_rect.p2 = point; }
    const CKsRect& GetRect() const { return m_rect; }

    CKsRect m_rect;
    int m_nTag = 0;
};
