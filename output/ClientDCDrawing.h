#pragma once

#include "DCDrawing.h"

// A world window fitted into a device rectangle: what a view paints a section, sketch or diagram
// through, and what the printer draws each picture of a report through. All device values are
// pixels. World point (−origin x, −origin y) sits at the inner rectangle's lower-left corner.
class CClientDCDrawing : public CDCDrawing {
    KS_DECLARE_DYNAMIC(CClientDCDrawing)
public:
    // Everything 0: the printer fills the fields itself.
    CClientDCDrawing() = default;
    // Over a window's device: the whole device is the picture, one world unit per pixel, y upwards
    // from the bottom edge.
    CClientDCDrawing(KsDevice* device, bool owns);
    // Shares the source's device without owning it, with its sizes, mapping and saved attributes;
    // the extent starts empty, and no pen, font or brush is its own.
    CClientDCDrawing(const CClientDCDrawing& source);
    ~CClientDCDrawing() override = default;

    // With inMm the values are 1/10 mm, converted to pixels.
    void SetOuterSize(int width, int height, bool inMm);
    void SetDeviceOffset(int x, int y, bool inMm);
    // The inner size becomes the outer size less both margins, at least 10.
    void SetMarginX(int margin, bool inMm);
    void SetMarginY(int margin, bool inMm);
    void SetMargins(int x, int y, bool inMm);
    // Margins in 1/10 mm, origin and world size; then the world is centred at equal scales. The
    // picture's width, height and flags concern reports only.
    void SetWorldWindow(int width, int height, int marginX, int marginY, float originX,
                        float originY, float worldWidth, float worldHeight, int flags) override;
    // Equal physical scales in x and y by growing one pair of margins (windows).
    void CentreToAspect();
    // Equal scales by shrinking the picture and keeping the margins (printed pictures).
    void ShrinkToAspect();
    bool GetOrigin(CKsPoint& origin) override;

    int MapX(float x) override;
    int MapY(float y) override;
    float DeviceToWorldX(int x) override;
    float DeviceToWorldY(int y) override;

    int OuterWidth() const { return m_outerWidth; }
    int OuterHeight() const { return m_outerHeight; }
    int InnerWidth() const { return m_innerWidth; }
    int InnerHeight() const { return m_innerHeight; }
    int MarginX() const { return m_marginX; }
    int MarginY() const { return m_marginY; }
    int OffsetX() const { return m_offsetX; }
    int OffsetY() const { return m_offsetY; }
    const CKsSize& WorldSize() const { return m_worldSize; }

private:
    int toPixelsX(int value, bool inMm) const { return inMm ? TenthsMmToPixelsX(value) : value; }
    int toPixelsY(int value, bool inMm) const { return inMm ? TenthsMmToPixelsY(value) : value; }
    // The inner height that shows the world at the horizontal scale, and the reverse.
    int heightAtWidthScale() const;
    int widthAtHeightScale() const;
    // Relative to the device ratio: 1 world wider, −1 world taller, 0 equal.
    int compareAspect() const;

    int m_outerWidth = 0;
    int m_outerHeight = 0;
    int m_innerWidth = 0;
    int m_innerHeight = 0;
    int m_offsetX = 0;
    int m_offsetY = 0;
    int m_marginX = 0;
    int m_marginY = 0;
    CKsSize m_worldSize;
    CKsPoint m_origin;
};
