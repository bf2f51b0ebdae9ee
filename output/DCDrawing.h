#pragma once

#include "KsDevice.h"
#include "KsDrawing.h"

#include <optional>
#include <string>
#include <vector>

// The drawing on an attached device: it keeps the attributes that push-selects replaced, draws
// the primitives and the annotations (dimension lines, arrows, scales, markers) at the device's
// physical sizes, and keeps the drawn extent. It maps nothing itself: the window drawing and the
// figure drawing map world to device.
//
// Pens, fonts and brushes are values. The drawing calls the one it selected and has not yet
// replaced by a push its own; a Restore brings back the value that the matching push replaced.
// A Restore with nothing pushed does nothing.
class CDCDrawing : public CKsDrawing {
    KS_DECLARE_DYNAMIC(CDCDrawing)
public:
    CDCDrawing() = default;
    ~CDCDrawing() override;
    CDCDrawing(const CDCDrawing&) = delete;
    CDCDrawing& operator=(const CDCDrawing&) = delete;

    // Reads the device's measures and, the first time, selects the 8-point label font as the
    // default font, remembering the font it replaced. Null detaches.
    void AttachDC(KsDevice* device, bool owns) override;
    // Reselects the remembered font and deletes the device when owned.
    void DetachDC();
    KsDevice* GetDC() override { return m_device; }
    bool IsDeviceDrawing() override { return true; }
    const KsDeviceMeasures& GetMeasures() const { return m_measures; }

    void SetMapMode(int mode, bool push) override;
    void RestoreMapMode() override;
    void SetViewportOrg(int x, int y, bool push) override;
    void RestoreViewportOrg() override;
    void SetTextAlign(int align, bool push) override;
    void RestoreTextAlign() override;
    void SetTextColor(KsColorRef colour, bool push) override;
    void RestoreTextColor() override;
    void SetBkColor(KsColorRef colour, bool push) override;
    void RestoreBkColor() override;
    void SetBkMode(int mode, bool push) override;
    void RestoreBkMode() override;
    void SetPolyFillMode(int mode, bool push) override;
    void RestorePolyFillMode() override;

    void SelectPenIndirect(const KsLogPen& pen, bool push) override;
    void SelectPen(int style, int width, KsColorRef colour, bool push) override;
    void RestorePen() override;
    void SelectFontIndirect(const KsLogFont& font, bool push) override;
    void SelectFont(int height, int width, int escapement, int orientation, int weight, int italic,
                    int underline, int strikeOut, int charSet, int outPrecision, int clipPrecision,
                    int quality, int pitchAndFamily, const char* faceName, bool push) override;
    void RestoreFont() override;
    void SelectSolidBrush(KsColorRef colour, bool push) override;
    void SelectHatchBrush(int hatch, KsColorRef colour, bool push) override;
    void RestoreBrush() override;
    // The pen, font and brush this drawing selected and still has selected, if any.
    const std::optional<KsLogPen>& OwnPen() const { return m_pen; }
    const std::optional<KsLogFont>& OwnFont() const { return m_font; }
    const std::optional<KsLogBrush>& OwnBrush() const { return m_brush; }
    const std::optional<KsLogFont>& DefaultFont() const { return m_defaultFont; }

    void TextOut(float x, float y, const std::string& text) override;
    void DrawText(const std::string& text, float x1, float y1, float x2, float y2, int format) override;
    void MoveTo(float x, float y) override;
    void LineTo(float x, float y) override;
    void Rectangle(float x1, float y1, float x2, float y2) override;
    void RoundRect(float x1, float y1, float x2, float y2, float cornerWidth, float cornerHeight) override;
    void Ellipse(float x1, float y1, float x2, float y2) override;
    void EllipseAt(float x, float y, int width, int height) override;
    void Arc(float x1, float y1, float x2, float y2, float startX, float startY, float endX, float endY) override;
    void Chord(float x1, float y1, float x2, float y2, float startX, float startY, float endX, float endY) override;
    void Pie(float x1, float y1, float x2, float y2, float startX, float startY, float endX, float endY) override;
    void Polyline(const CKsPoint* points, int count) override;
    void Polygon(const CKsPoint* points, int count) override;
    void PolyPolygon(const CKsPoint* points, const int* counts, int polygons) override;
    void DrawColouredLine(float x1, float y1, float x2, float y2, KsColorRef colour, int width) override;
    void DrawDimensionLine(float x1, float y1, float x2, float y2, float value, const char* format,
                           int flags) override;
    void DrawArrowLine(float x1, float y1, float x2, float y2, int flags) override;
    void DrawArrowLineText(float x1, float y1, float x2, float y2, const char* text, int flags) override;
    void DrawScale(float x1, float y1, float x2, float y2, float from, float to, const char* format,
                   int flags) override;
    void DrawArrowSymbol(float x1, float y1, float x2, float y2) override;
    void DrawPointMarker(float x, float y, KsColorRef colour, KsColorRef textColour, int size,
                         int number, int flags) override;
    void BeginPath() override;
    void EndPath() override;
    void FlattenPath() override;
    void FillPath() override;
    void StrokePath() override;
    void StrokeAndFillPath() override;
    void SetArcDirection(int direction) override;
    void ArcTo(float x1, float y1, float x2, float y2, float startX, float startY, float endX, float endY) override;

    // Device-level drawing at device coordinates; points and boxes join the drawn extent.
    void MoveToDevice(int x, int y);
    void LineToDevice(int x, int y);
    void RectangleDevice(const KsDeviceRect& box);
    void DrawFocusRectDevice(const KsDeviceRect& box);
    // Maps the points and adds their box (max + 1) to the extent; no points leave it alone.
    std::vector<KsDevicePoint> MapPoints(const CKsPoint* points, int count);

    // Physical sizes: 1/10 mm to pixels across and down the device.
    int TenthsMmToPixelsX(int tenths) const;
    int TenthsMmToPixelsY(int tenths) const;
    // The 8-point "Arial" of labels at the device's resolution, with the escapement.
    KsLogFont CreateLabelFont(int escapement) const;

    // The part of a world line whose physical length is size (1/10 mm): mode 0 the first part,
    // 1 the last part, 2 the centred part; device coordinates rounded half up.
    KsDeviceRect CutSegment(const CKsLine& line, int size, int mode);
    CKsRect DeviceToWorldLine(const KsDeviceRect& line);
    // Direction of p1→p2 in tenths of a degree: 0 for a horizontal line either way, 900 for a
    // vertical one either way, so that labels stay upright.
    static int GetLineAngle(const CKsRect& line);

    // The application's OS platform code: 2 and 3 stand for a platform without arcs joined to
    // the current position, where ArcTo draws a straight line to the end instead.
    void SetOsPlatformCode(int code) { m_osPlatformCode = code; }

protected:
    // The device box of two mapped corners: smaller corner first, the larger one + 1, so a box
    // covers both corners whichever way its world corners come.
    KsDeviceRect mapBox(float x1, float y1, float x2, float y2);
    KsDevicePoint mapPoint(float x, float y) { return {MapX(x), MapY(y)}; }

    int DrawTickAt(const CKsLine& line, const CKsPoint& point, bool label, float value,
                   const char* format, CKsLine& tick);
    void DrawScaleTick(const CKsLine& line, const CKsPoint& point, bool label, float value,
                       const char* format);
    void DrawObliqueTick(const CKsLine& line, const CKsPoint& end);
    void DrawSelectionFrame(const KsDeviceRect& box);
    // Text at the device point with the label font of the escapement, the alignment and the
    // background mode; all three restored afterwards.
    void drawLabel(int x, int y, const std::string& text, int escapement, int align, int bkMode);

    KsDevice* m_device = nullptr;
    bool m_ownsDevice = false;
    KsDeviceMeasures m_measures;
    std::vector<int> m_mapModes;
    std::vector<KsDevicePoint> m_viewportOrigins;
    std::vector<int> m_textAligns;
    std::vector<int> m_bkModes;
    std::vector<int> m_polyFillModes;
    std::vector<KsColorRef> m_textColours;
    std::vector<KsColorRef> m_bkColours;

private:
    std::optional<KsLogPen> m_pen;
    std::optional<KsLogFont> m_font;
    std::optional<KsLogBrush> m_brush;
    std::vector<KsLogPen> m_pens;
    std::vector<KsLogFont> m_fonts;
    std::vector<KsLogBrush> m_brushes;
    std::optional<KsLogFont> m_defaultFont;
    KsLogFont m_replacedByDefault;
    int m_osPlatformCode = 0;

    void selectBrush(const KsLogBrush& brush, bool push);
};
