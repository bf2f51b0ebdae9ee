#pragma once

// The support symbols of the beam editor and the span rectangle, drawn in world mm through the
// drawing interface, so the same code draws the screen and the report's pictures.

#include "KsDrawObject.h"

class CSupportFigObj;

namespace KsSupportKind {
enum : int {
    freeEnd = 0, simple = 1, spring = 2, columnBelow = 3, columnAbove = 4, columnBoth = 5, fixedEnd = 6,
    roller = 7, lateral = 8, userDefined = 9,
};
}

// One support's symbol: the support point (x, y) at the beam's bottom edge, its size and colour
// index. Hit by its device x-range alone, whatever the y; may be moved left and right.
class CSupportDrawObject : public CKsDrawObject {
public:
    CSupportDrawObject(float x, float y, float w, float h, int colour);

    void Draw(CKsDrawing* drawing) override;
    bool ContainsPoint(KsDevicePoint point) const override;
    int HitTest(KsDevicePoint point, bool handles) const override;
    CKsRecord* GetDataSource() const override;
    const void* GetSelectionClass() const override;
    // A drag of the symbol (the selection tool's outline move) moves the support in the figure.
    void MoveWorld(const CKsSize& size) override;
    bool GetWorldTopLeft(CKsPoint& point) const override;
    virtual void MoveBy(float dx, float dy) { m_x += dx, m_y += dy; }

    CSupportFigObj* GetSupport() const;

    float m_x, m_y, m_w, m_h;
    int m_nColour;
};

// Kind 0: an invisible box, there to be hit.
class CNoSupportDrawObject : public CSupportDrawObject {
public:
    using CSupportDrawObject::CSupportDrawObject;
    void DrawShape(CKsDrawing* drawing) override;
};
class CSimpleSupportDrawObject : public CSupportDrawObject {
public:
    using CSupportDrawObject::CSupportDrawObject;
    void DrawShape(CKsDrawing* drawing) override;
};
// Kinds 3, 4 and 5: a column below, above, or both reaching half the beam depth where there is
// no span.
class CColumnSupportDrawObject : public CSupportDrawObject {
public:
    using CSupportDrawObject::CSupportDrawObject;
    void DrawColumnBelow(CKsDrawing* drawing, bool halfBeam);
    void DrawColumnAbove(CKsDrawing* drawing, bool halfBeam);
};
class CColumnUSupportDrawObject : public CColumnSupportDrawObject {
public:
    using CColumnSupportDrawObject::CColumnSupportDrawObject;
    void DrawShape(CKsDrawing* drawing) override { DrawColumnBelow(drawing, false); }
};
class CColumnOSupportDrawObject : public CColumnSupportDrawObject {
public:
    using CColumnSupportDrawObject::CColumnSupportDrawObject;
    void DrawShape(CKsDrawing* drawing) override { DrawColumnAbove(drawing, false); }
};
class CColumnOUSupportDrawObject : public CColumnSupportDrawObject {
public:
    using CColumnSupportDrawObject::CColumnSupportDrawObject;
    void DrawShape(CKsDrawing* drawing) override
    {
        DrawColumnBelow(drawing, true);
        DrawColumnAbove(drawing, true);
    }
};
class CFixedSupportDrawObject : public CSupportDrawObject {
public:
    using CSupportDrawObject::CSupportDrawObject;
    void DrawShape(CKsDrawing* drawing) override;
};
class CRollerSupportDrawObject : public CSupportDrawObject {
public:
    using CSupportDrawObject::CSupportDrawObject;
    void DrawShape(CKsDrawing* drawing) override;
};
class CSideSupportDrawObject : public CSupportDrawObject {
public:
    using CSupportDrawObject::CSupportDrawObject;
    void DrawShape(CKsDrawing* drawing) override;
};
class CUserSupportDrawObject : public CSupportDrawObject {
public:
    using CSupportDrawObject::CSupportDrawObject;
    void DrawShape(CKsDrawing* drawing) override;
};

// The symbol of the kind at the support point with the symbol scale s; null for the spring
// (kind 2) and unknown kinds.
CSupportDrawObject* CreateSupportSymbol(int kind, float x, float y, float s);

// A span's rectangle from (start x, 0) to (end x, −150): selectable, with its right-edge handle.
class CBeamDrawObject : public CRectDrawObject {
public:
    explicit CBeamDrawObject(const CKsRect& rect);
    void Draw(CKsDrawing* drawing) override;
    CKsRecord* GetDataSource() const override;
    const void* GetSelectionClass() const override;
    // The span's segment list draws its dimension chain at y.
    virtual void DrawSegmentDimensions(CKsDrawing* drawing, float y);
};
