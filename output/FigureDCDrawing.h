#pragma once

#include "DCDrawing.h"

// What a figure of a draw view tells its drawing for one paint: its offset and world size, its
// size and origin in the view's world, the view's visible top-left point, and the view's world
// units per pixel. The figure fills it when it prepares to draw.
struct KsFigureMapping {
    CKsPoint offset;          // o
    CKsSize worldSize;        // w
    CKsSize size;             // s: the figure's size in the view
    CKsPoint origin;          // b: the figure's origin in the view
    CKsPoint visibleTopLeft;  // v
    CKsSize scale;            // u: view world units per pixel, x and y
};

// The drawing a draw view paints each figure through, on the view's off-screen image.
class CFigureDCDrawing : public CDCDrawing {
    KS_DECLARE_DYNAMIC(CFigureDCDrawing)
public:
    // The figure's mapping; not owned. Without one nothing is mapped (0).
    void SetFigure(const KsFigureMapping* figure) { m_figure = figure; }
    const KsFigureMapping* GetFigure() const { return m_figure; }

    int MapX(float x) override;
    int MapY(float y) override;
    float DeviceToWorldX(int x) override;
    float DeviceToWorldY(int y) override;

private:
    const KsFigureMapping* m_figure = nullptr;
};
