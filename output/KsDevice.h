#pragma once

#include "KsGdiValues.h"
#include "KsGeometry.h"
#include "KsLogFont.h"

#include <string>
#include <vector>

// The measures of an output device.
struct KsDeviceMeasures {
    int widthMm = 0;          // width of the drawable area in millimetres
    int heightMm = 0;
    int widthPx = 0;          // in pixels
    int heightPx = 0;
    int pixelsPerInchX = 0;   // logical pixels per inch
    int pixelsPerInchY = 0;
    int printableOffsetX = 0; // from the paper's edge to the drawable area, pixels (0 on screens)
    int printableOffsetY = 0;
    bool operator==(const KsDeviceMeasures&) const = default;
};

// Metrics of the selected font, in logical units.
struct KsTextMetrics {
    int height = 0;           // ascent + descent
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
};

struct KsTextExtent {
    int cx = 0;
    int cy = 0;
};

// The device a drawing draws on: a window, an image, a printer page, a PDF page, or a recorder.
// Coordinates are logical units of the map mode (KsDraw::MapText pixels with y down,
// KsDraw::MapLoMetric 1/10 mm with y up), shifted by the viewport origin in pixels. Pens, fonts
// and brushes are values; every setter returns the value it replaces. Texts are UTF-8.
class KsDevice {
public:
    virtual ~KsDevice() = default;

    virtual KsDeviceMeasures GetMeasures() const = 0;

    virtual int SetMapMode(int mode) = 0;
    virtual KsDevicePoint SetViewportOrg(KsDevicePoint origin) = 0;
    virtual int SetTextAlign(int align) = 0;
    virtual KsColorRef SetTextColor(KsColorRef colour) = 0;
    virtual KsColorRef SetBkColor(KsColorRef colour) = 0;
    virtual int SetBkMode(int mode) = 0;
    virtual int SetPolyFillMode(int mode) = 0;
    virtual int SetArcDirection(int direction) = 0;
    virtual KsLogPen SelectPen(const KsLogPen& pen) = 0;
    virtual KsLogFont SelectFont(const KsLogFont& font) = 0;
    virtual KsLogBrush SelectBrush(const KsLogBrush& brush) = 0;

    virtual KsTextMetrics GetTextMetrics() = 0;
    virtual KsTextExtent GetTextExtent(const std::string& text) = 0;

    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    // Boxes exclude their right and bottom edges; Arc, Chord, Pie and ArcTo go along the ellipse
    // in the box from the radial through start to the radial through end, in the arc direction.
    virtual void Rectangle(const KsDeviceRect& box) = 0;
    virtual void RoundRect(const KsDeviceRect& box, int cornerWidth, int cornerHeight) = 0;
    virtual void Ellipse(const KsDeviceRect& box) = 0;
    virtual void Arc(const KsDeviceRect& box, KsDevicePoint start, KsDevicePoint end) = 0;
    virtual void Chord(const KsDeviceRect& box, KsDevicePoint start, KsDevicePoint end) = 0;
    virtual void Pie(const KsDeviceRect& box, KsDevicePoint start, KsDevicePoint end) = 0;
    // A line from the current position to the arc's start, the arc, and the end of the arc as the
    // new current position.
    virtual void ArcTo(const KsDeviceRect& box, KsDevicePoint start, KsDevicePoint end) = 0;
    virtual void Polyline(const std::vector<KsDevicePoint>& points) = 0;
    virtual void Polygon(const std::vector<KsDevicePoint>& points) = 0;
    virtual void PolyPolygon(const std::vector<KsDevicePoint>& points,
                             const std::vector<int>& counts) = 0;
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    // Returns the height of the text drawn.
    virtual int DrawText(const std::string& text, const KsDeviceRect& box, int format) = 0;
    // A dotted one-pixel frame, drawn without inverting.
    virtual void DrawFocusRect(const KsDeviceRect& box) = 0;

    // Between BeginPath and EndPath lines and curves form the path instead of being drawn.
    virtual void BeginPath() = 0;
    virtual void EndPath() = 0;
    virtual void FlattenPath() = 0;
    virtual void FillPath() = 0;
    virtual void StrokePath() = 0;
    virtual void StrokeAndFillPath() = 0;
};
