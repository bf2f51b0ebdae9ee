#pragma once

#include "KsDevice.h"

#include <QFont>
#include <QPainterPath>
#include <QPointF>

#include <memory>

class QPaintDevice;
class QPainter;

// The output device on a Qt painter: a widget in its paint event, an off-screen QImage, a
// QPrinter page or a QPdfWriter page. Measures come from the paint device (printable offsets from
// a printer's page layout, 0 for PDF); fonts become QFonts (a negative height is the pixel size,
// the escapement a rotation); arcs, chords, pies and ArcTo go in the arc direction; an opaque
// background fills behind texts, hatches and dotted lines. Drawing is aliased, as on the platform
// whose pixels the drawings were designed for; texts are smoothed.
class QtPainterDevice : public KsDevice {
public:
    // A painter of its own on the target, ended when the device goes.
    explicit QtPainterDevice(QPaintDevice* target);
    // A painter already active, as in a widget's paint event; its transform stays underneath.
    explicit QtPainterDevice(QPainter* painter);
    ~QtPainterDevice() override;
    QtPainterDevice(const QtPainterDevice&) = delete;
    QtPainterDevice& operator=(const QtPainterDevice&) = delete;

    QPainter* Painter() const { return m_painter; }
    bool IsActive() const;
    // The QFont a font becomes at this device's resolution and map mode.
    QFont ToQFont(const KsLogFont& font) const;

    KsDeviceMeasures GetMeasures() const override { return m_measures; }
    int SetMapMode(int mode) override;
    KsDevicePoint SetViewportOrg(KsDevicePoint origin) override;
    int SetTextAlign(int align) override;
    KsColorRef SetTextColor(KsColorRef colour) override;
    KsColorRef SetBkColor(KsColorRef colour) override;
    int SetBkMode(int mode) override;
    int SetPolyFillMode(int mode) override;
    int SetArcDirection(int direction) override;
    KsLogPen SelectPen(const KsLogPen& pen) override;
    KsLogFont SelectFont(const KsLogFont& font) override;
    KsLogBrush SelectBrush(const KsLogBrush& brush) override;

    KsTextMetrics GetTextMetrics() override;
    KsTextExtent GetTextExtent(const std::string& text) override;

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(const KsDeviceRect& box) override;
    void RoundRect(const KsDeviceRect& box, int cornerWidth, int cornerHeight) override;
    void Ellipse(const KsDeviceRect& box) override;
    void Arc(const KsDeviceRect& box, KsDevicePoint start, KsDevicePoint end) override;
    void Chord(const KsDeviceRect& box, KsDevicePoint start, KsDevicePoint end) override;
    void Pie(const KsDeviceRect& box, KsDevicePoint start, KsDevicePoint end) override;
    void ArcTo(const KsDeviceRect& box, KsDevicePoint start, KsDevicePoint end) override;
    void Polyline(const std::vector<KsDevicePoint>& points) override;
    void Polygon(const std::vector<KsDevicePoint>& points) override;
    void PolyPolygon(const std::vector<KsDevicePoint>& points, const std::vector<int>& counts) override;
    void TextOut(int x, int y, const std::string& text) override;
    int DrawText(const std::string& text, const KsDeviceRect& box, int format) override;
    void DrawFocusRect(const KsDeviceRect& box) override;
    void BeginPath() override;
    void EndPath() override;
    void FlattenPath() override;
    void FillPath() override;
    void StrokePath() override;
    void StrokeAndFillPath() override;

private:
    enum class ArcKind { Arc, Chord, Pie, ArcTo };

    void begin();
    void readMeasures();
    // Logical units to device pixels: the map mode's scale and the viewport origin.
    QPointF map(int x, int y) const;
    QRectF mapBox(const KsDeviceRect& box) const;
    double scaleX() const;
    double scaleY() const;
    void applyPen();
    void applyBrush();
    void applyBackground();
    // A path of the arc in the box from the radial through start to the one through end.
    void arcPath(QPainterPath& path, const KsDeviceRect& box, KsDevicePoint start, KsDevicePoint end,
                 ArcKind kind, QPointF* arcEnd) const;
    void drawArc(const KsDeviceRect& box, KsDevicePoint start, KsDevicePoint end, ArcKind kind);
    void fillAndStroke(const QPainterPath& path, bool fill, bool stroke);

    std::unique_ptr<QPainter> m_ownPainter;
    QPainter* m_painter = nullptr;
    KsDeviceMeasures m_measures;
    int m_mapMode = 1;
    KsDevicePoint m_viewportOrg;
    int m_textAlign = 0;
    KsColorRef m_textColour = 0x000000;
    KsColorRef m_bkColour = 0xFFFFFF;
    int m_bkMode = 2;
    int m_polyFillMode = 1;
    int m_arcDirection = 1;
    KsLogPen m_pen{0, 1, 0x000000};
    KsLogFont m_font;
    KsLogBrush m_brush{0, 0xFFFFFF, 0};
    QPointF m_position;
    QPainterPath m_path;
    bool m_inPath = false;
};
