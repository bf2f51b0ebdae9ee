#include "FigureDCDrawing.h"

#include "KsDrawMath.h"

KS_IMPLEMENT_DYNAMIC(CFigureDCDrawing, CDCDrawing)

// MapX(x) = R(((x + o.x) · s.w / w.w + b.x − v.x) / u.x)
int CFigureDCDrawing::MapX(float x)
{
    if (!m_figure)
        return 0;
    const KsFigureMapping& f = *m_figure;
    double view = (static_cast<double>(x) + f.offset.x) * f.size.width / f.worldSize.width + f.origin.x;
    return KsRoundHalfUp((view - f.visibleTopLeft.x) / f.scale.width);
}

// MapY(y) = R((v.y − ((y + o.y) · s.h / w.h + b.y)) / u.y)
int CFigureDCDrawing::MapY(float y)
{
    if (!m_figure)
        return 0;
    const KsFigureMapping& f = *m_figure;
    double view = (static_cast<double>(y) + f.offset.y) * f.size.height / f.worldSize.height + f.origin.y;
    return KsRoundHalfUp((f.visibleTopLeft.y - view) / f.scale.height);
}

// (d · u.x + v.x − b.x) · w.w / s.w − o.x
float CFigureDCDrawing::DeviceToWorldX(int x)
{
    if (!m_figure)
        return 0.0f;
    const KsFigureMapping& f = *m_figure;
    return static_cast<float>((static_cast<double>(x) * f.scale.width + f.visibleTopLeft.x - f.origin.x)
                                  * f.worldSize.width / f.size.width
                              - f.offset.x);
}

// (v.y − d · u.y − b.y) · w.h / s.h − o.y
float CFigureDCDrawing::DeviceToWorldY(int y)
{
    if (!m_figure)
        return 0.0f;
    const KsFigureMapping& f = *m_figure;
    return static_cast<float>((f.visibleTopLeft.y - static_cast<double>(y) * f.scale.height - f.origin.y)
                                  * f.worldSize.height / f.size.height
                              - f.offset.y);
}
