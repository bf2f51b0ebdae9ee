#pragma once

#include "KsDevice.h"

#include <string>
#include <vector>

// One call as the recorder saw it: its name ("LineTo", "SelectPen", ...), its values in argument
// order (boxes as left, top, right, bottom; points as x, y; pens as style, width, colour; fonts
// as their thirteen numbers) and its text (TextOut, DrawText, the face name of SelectFont).
struct KsRecordedCall {
    std::string name;
    std::vector<int> values;
    std::string text;
};

// A device that draws nothing and records every call with its device values, with measures one
// can compute with: A4 at 254 pixels per inch (2100 × 2970 pixels, one pixel 1/10 mm) unless set
// otherwise. A font of pixel height h (its height, or minus its height when negative; 0 means
// 10 points) has ascent h − h/5, descent h/5, no leading, and every character h/2 wide.
// Queries (metrics, text extents) are not recorded.
class RecordingDevice : public KsDevice {
public:
    RecordingDevice();
    // Measures for a device of the given size in millimetres and pixels; pixels per inch from both.
    RecordingDevice(int widthMm, int heightMm, int widthPx, int heightPx);

    void SetMeasures(const KsDeviceMeasures& measures) { m_measures = measures; }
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

    // The recorded calls, oldest first.
    const std::vector<KsRecordedCall>& Calls() const { return m_calls; }
    // The calls of one name.
    std::vector<KsRecordedCall> Calls(const std::string& name) const;
    int Count(const std::string& name) const;
    void Clear() { m_calls.clear(); }

    // The state the calls left.
    int MapMode() const { return m_mapMode; }
    KsDevicePoint ViewportOrg() const { return m_viewportOrg; }
    int TextAlign() const { return m_textAlign; }
    KsColorRef TextColor() const { return m_textColour; }
    KsColorRef BkColor() const { return m_bkColour; }
    int BkMode() const { return m_bkMode; }
    int PolyFillMode() const { return m_polyFillMode; }
    int ArcDirection() const { return m_arcDirection; }
    const KsLogPen& Pen() const { return m_pen; }
    const KsLogFont& Font() const { return m_font; }
    const KsLogBrush& Brush() const { return m_brush; }
    KsDevicePoint CurrentPosition() const { return m_position; }
    // The pixel height of the selected font.
    int FontPixelHeight() const;

private:
    void record(const std::string& name, std::vector<int> values, const std::string& text = {});
    static std::vector<int> boxValues(const KsDeviceRect& box);

    KsDeviceMeasures m_measures;
    std::vector<KsRecordedCall> m_calls;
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
    KsDevicePoint m_position;
};
