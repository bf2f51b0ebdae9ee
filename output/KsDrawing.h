#pragma once

#include "KsDrawConstants.h"
#include "KsGdiValues.h"
#include "KsGeometry.h"
#include "KsRuntimeClass.h"

#include <string>

class KsDevice;

// The one drawing interface: sections, sketches, diagrams, figures and reports all draw through
// it in world coordinates (floats, y upwards). Marks (arrows, ticks, markers, line widths of
// coloured lines) are sized in 1/10 mm so they look alike at every scale. The device drawing
// draws at once; the printer file records the calls.
//
// The base holds the mark sizes, the drawn extent, the arc direction and a quarter-turn rotation,
// draws quarter circles through the other operations, and turns points by the rotation in the
// operations whose names end in Rotated, Point or OfLine (the plain operations never turn).
class CKsDrawing : public KsObject {
    KS_DECLARE_DYNAMIC(CKsDrawing)
public:
    CKsDrawing() = default;
    ~CKsDrawing() override = default;

    // −1 off; 0 to 3 quarter turns counterclockwise. Set by the callers that draw a section
    // shape, and back to −1 afterwards.
    int m_rotation = -1;

    // Mapping; the base maps nothing (0).
    virtual int MapX(float x);
    virtual int MapY(float y);
    virtual float DeviceToWorldX(int x);
    virtual float DeviceToWorldY(int y);

    virtual KsDevice* GetDC() { return nullptr; }
    // Null detaches; an owned device is deleted on detach.
    virtual void AttachDC(KsDevice* device, bool owns) { (void)device, (void)owns; }
    virtual bool IsDeviceDrawing() { return false; }

    // Begins a picture: width and height on paper and margins in 1/10 mm (width 0: the report
    // column's width); world point (−originX, −originY) is the window's lower-left corner, the
    // window worldWidth × worldHeight (0 counts as 1). The flags place the picture in a report.
    virtual void SetWorldWindow(int width, int height, int marginX, int marginY, float originX,
                                float originY, float worldWidth, float worldHeight, int flags);
    virtual void EndPicture() {}

    // Each Set with push saves the value it replaces for the matching Restore.
    virtual void SetMapMode(int mode, bool push) = 0;
    virtual void RestoreMapMode() = 0;
    virtual void SetViewportOrg(int x, int y, bool push) = 0;
    // The origin offset of the world window; the base gives (0, 0) and false.
    virtual bool GetOrigin(CKsPoint& origin);
    virtual void RestoreViewportOrg() = 0;
    virtual void SetTextAlign(int align, bool push) = 0;
    virtual void RestoreTextAlign() = 0;
    virtual void SetTextColor(KsColorRef colour, bool push) = 0;
    virtual void RestoreTextColor() = 0;
    virtual void SetBkColor(KsColorRef colour, bool push) = 0;
    virtual void RestoreBkColor() = 0;
    virtual void SetBkMode(int mode, bool push) = 0;
    virtual void RestoreBkMode() = 0;
    virtual void SetPolyFillMode(int mode, bool push) = 0;
    virtual void RestorePolyFillMode() = 0;
    // 1/10 mm; −1 sets the default (20 and 10).
    virtual void SetTickSize(int size);
    virtual void SetArrowSize(int size);
    virtual void SelectPenIndirect(const KsLogPen& pen, bool push) = 0;
    // Width in device units; callers pass −1 for the thinnest line.
    virtual void SelectPen(int style, int width, KsColorRef colour, bool push) = 0;
    virtual void RestorePen() = 0;
    virtual void SelectFontIndirect(const KsLogFont& font, bool push) = 0;
    // The values of a font in their stored order; a null face is "Arial". Height in device units.
    virtual void SelectFont(int height, int width, int escapement, int orientation, int weight,
                            int italic, int underline, int strikeOut, int charSet,
                            int outPrecision, int clipPrecision, int quality, int pitchAndFamily,
                            const char* faceName, bool push) = 0;
    virtual void RestoreFont() = 0;
    virtual void SelectSolidBrush(KsColorRef colour, bool push) = 0;
    virtual void SelectHatchBrush(int hatch, KsColorRef colour, bool push) = 0;
    virtual void RestoreBrush() = 0;

    virtual void TextOut(float x, float y, const std::string& text) = 0;
    virtual void DrawText(const std::string& text, float x1, float y1, float x2, float y2, int format) = 0;
    virtual void MoveTo(float x, float y) = 0;
    virtual void LineTo(float x, float y) = 0;
    virtual void Rectangle(float x1, float y1, float x2, float y2) = 0;
    virtual void RoundRect(float x1, float y1, float x2, float y2, float cornerWidth,
                           float cornerHeight) = 0;
    virtual void Ellipse(float x1, float y1, float x2, float y2) = 0;
    // Centred on a world point; width and height in 1/10 mm.
    virtual void EllipseAt(float x, float y, int width, int height) = 0;
    virtual void Arc(float x1, float y1, float x2, float y2, float startX, float startY, float endX,
                     float endY) = 0;
    virtual void Chord(float x1, float y1, float x2, float y2, float startX, float startY,
                       float endX, float endY) = 0;
    virtual void Pie(float x1, float y1, float x2, float y2, float startX, float startY, float endX,
                     float endY) = 0;
    virtual void Polyline(const CKsPoint* points, int count) = 0;
    virtual void Polygon(const CKsPoint* points, int count) = 0;
    virtual void PolyPolygon(const CKsPoint* points, const int* counts, int polygons) = 0;
    // DrawColouredLine of the line's ends.
    virtual void DrawLine(const CKsLine& line, KsColorRef colour, int width);
    // Width in 1/10 mm; −1 one pixel.
    virtual void DrawColouredLine(float x1, float y1, float x2, float y2, KsColorRef colour, int width) = 0;
    virtual void DrawDimensionLine(float x1, float y1, float x2, float y2, float value,
                                   const char* format, int flags) = 0;
    virtual void DrawArrowLine(float x1, float y1, float x2, float y2, int flags) = 0;
    // A null text draws the arrow alone.
    virtual void DrawArrowLineText(float x1, float y1, float x2, float y2, const char* text, int flags) = 0;
    virtual void DrawScale(float x1, float y1, float x2, float y2, float from, float to,
                           const char* format, int flags) = 0;
    virtual void DrawArrowSymbol(float x1, float y1, float x2, float y2) = 0;
    virtual void DrawPointMarker(float x, float y, KsColorRef colour, KsColorRef textColour, int size,
                                 int number, int flags) = 0;
    virtual void BeginPath() = 0;
    virtual void EndPath() = 0;
    virtual void FlattenPath() = 0;
    virtual void FillPath() = 0;
    virtual void StrokePath() = 0;
    virtual void StrokeAndFillPath() = 0;
    // 1 counterclockwise, 2 clockwise; implementations keep it in the arc direction as well.
    virtual void SetArcDirection(int direction) = 0;
    virtual void ArcTo(float x1, float y1, float x2, float y2, float startX, float startY,
                       float endX, float endY) = 0;
    // A quarter disc, or (not filled) the corner square with the quarter disc cut out in the
    // window colour: the fillet of a section's inner corner.
    virtual void DrawQuarterArc(float cx, float cy, float radius, int quadrant, bool filled);
    virtual void DrawQuarterArcRotated(float cx, float cy, float radius, int quadrant, bool filled);

    // The drawn extent: the union of every device box and point drawn since the last reset.
    void AddToExtent(int left, int top, int right, int bottom);
    void AddRectToExtent(const KsDeviceRect& rect);
    void AddPointToExtent(int x, int y);
    // All zeros while nothing has been drawn.
    KsDeviceRect GetDrawnExtent() const;
    void ResetDrawnExtent();
    bool IsExtentEmpty() const { return m_extentEmpty; }
    KsDeviceRect GetLastBox() const { return m_lastBox; }

    KsDeviceRect MapLineToDevice(const CKsRect& line);
    // Box as (left, top, right, bottom) with top above bottom in world terms, and the start and
    // end points of the quadrant in the arc direction.
    void GetQuarterArcGeometry(float cx, float cy, float radius, int quadrant, CKsRect& box,
                               CKsPoint& start, CKsPoint& end) const;
    // From the current position (the quadrant's start) in five straight steps of 18°, each turned
    // about the world origin by the angle when it is not 0.
    void QuarterArcTo(float cx, float cy, float radius, int quadrant, float angle);
    void QuarterArcToRotated(float cx, float cy, float radius, int quadrant, float angle);

    bool RotateQuarter(float& x, float& y) const;
    bool RotateQuarterRect(float& x1, float& y1, float& x2, float& y2) const;
    bool RotateQuarterPoint(CKsPoint& point) const { return RotateQuarter(point.x, point.y); }
    // True only when both ends were turned.
    bool RotateQuarterLine(CKsLine& line) const;
    void SetWorldWindowRotated(int width, int height, int marginX, int marginY, float originX,
                               float originY, float worldWidth, float worldHeight, int flags);
    void MoveToRotated(float x, float y);
    void LineToRotated(float x, float y);
    void MoveToPoint(CKsPoint point, float angle);
    void LineToPoint(CKsPoint point, float angle);
    void EllipseRotated(float x1, float y1, float x2, float y2);
    void DrawDimensionLineRotated(float x1, float y1, float x2, float y2, float value,
                                  const char* format, int flags);
    void DrawDimensionLineOfLine(CKsLine line, float value, const char* format, int flags, float angle);
    void DrawArrowLineTextRotated(float x1, float y1, float x2, float y2, const char* text, int flags);
    void DrawArrowLineTextOfLine(CKsLine line, const char* text, int flags, float angle);
    // Text at a position measured from the world window's lower-left corner.
    void TextOutFromOrigin(float x, float y, const std::string& text);

    int GetArrowSize() const { return m_arrowSize; }
    int GetTickSize() const { return m_tickSize; }
    int GetArcDirection() const { return m_arcDirection; }

protected:
    int m_arrowSize = 10;   // 1/10 mm
    int m_tickSize = 20;    // 1/10 mm
    bool m_extentEmpty = true;
    KsDeviceRect m_lastBox;
    KsDeviceRect m_extent = emptyExtent();
    int m_arcDirection = KsDraw::ArcCounterClockwise;

private:
    static KsDeviceRect emptyExtent();
    int turnedQuadrant(int quadrant) const;
};
