// Every shape but the I (StlIProfilDrawing.cpp) drawn to scale: lengths in m, texts in mm, what
// the library's graphic pane, the geometry panes and the printed geometry show.

#include "KsDrawing.h"
#include "SectionSketch.h"
#include "StlDobbelLProfil.h"
#include "StlHUPProfil.h"
#include "StlHattProfil.h"
#include "StlLProfil.h"
#include "StlRorProfil.h"
#include "StlTProfil.h"
#include "StlUProfil.h"
#include "StlUsymmIProfil.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace KsSectionSketch;

namespace {
// String ids of the centroid symbols.
constexpr int idCz = 21202, idCy = 21206;

// An angle from its heel at the origin: up the outer face, across the top to the toe, down the
// inner face to the root fillet, out along the horizontal leg to its toe and back.
void angleOutline(Outline& outline, float h, float b, float tb, float th, float r, float toe)
{
    outline.MoveTo(0, 0);
    outline.LineTo(0, h);
    outline.LineTo(th - toe, h);
    outline.Arc(th - toe, h - toe, toe, 0, true);
    outline.LineTo(th, tb + r);
    outline.Arc(th + r, tb + r, r, 2, false);
    outline.LineTo(b - toe, tb);
    outline.Arc(b - toe, tb - toe, toe, 0, true);
    outline.LineTo(b, 0);
    outline.LineTo(0, 0);
}

// The dimensions that the mono-symmetric I and the hat share: heights on the left (h at −4e,
// flanges at −e, the centroid at −3e and the shear centre at −2e, both measured from the top),
// the top flange at h + 2e and the bottom flange at −e, both centred on bmax/2.
void twoFlangeDimensions(Annotations& dimensions, float e, float h, float bmax, float bo, float tfo, float bu,
                         float tfu, float centroid, float shearCentre)
{
    dimensions.Dimension(-4 * e, 0, -4 * e, h, Millimetres("h = %.0f", h));
    dimensions.Dimension(-e, 0, -e, tfu, Millimetres("tfu = %.1f", tfu));
    dimensions.Dimension(-e, h - tfo, -e, h, Millimetres("tfo = %.1f", tfo));
    dimensions.Dimension(-3 * e, centroid, -3 * e, h, SymbolText(idCz, "cz", h - centroid));
    dimensions.Dimension(-2 * e, shearCentre, -2 * e, h, Millimetres("cs = %.1f", h - shearCentre));
    dimensions.Dimension((bmax - bo) / 2, h + 2 * e, (bmax + bo) / 2, h + 2 * e, Millimetres("bo = %.0f", bo));
    dimensions.Dimension((bmax - bu) / 2, -e, (bmax + bu) / 2, -e, Millimetres("bu = %.0f", bu));
}
// The drawn sizes of a section with two flanges of their own widths: the flanges no thicker than
// half the height, the web no thicker than half the narrower flange, no negative radius; false
// when there is nothing to draw.
bool twoFlangeSizes(float h, float bo, float bu, float& tfo, float& tfu, float& tw, float& r, float& bmax,
                    float& bmin)
{
    bmax = std::max(bo, bu);
    bmin = std::min(bo, bu);
    if (h <= 0 || bmin <= 0)
        return false;
    tfo = std::clamp(tfo, 0.0f, h / 2);
    tfu = std::clamp(tfu, 0.0f, h / 2);
    tw = std::clamp(tw, 0.0f, bmin / 2);
    r = std::max(r, 0.0f);
    return true;
}
}

// Mono-symmetric I ---------------------------------------------------------------------------------------

void CStlUsymm_I_Profil::CalcDrawingExtents(CKsDrawing* drawing, float h, float bmax)
{
    if (!drawing)
        return;
    const float e = Margin(h, bmax);
    SetWindow(drawing, 5 * e, 2 * e, bmax + 6 * e, h + 5 * e);
}

void CStlUsymm_I_Profil::DrawShape(CKsDrawing* drawing, float h, float bo, float tfo, float bu, float tfu, float tw,
                                   float r, float cz, float cs, const std::string& name)
{
    float bmax = 0, bmin = 0;
    if (!drawing || !twoFlangeSizes(h, bo, bu, tfo, tfu, tw, r, bmax, bmin))
        return;
    const float e = Margin(h, bmax);
    const float webLeft = (bmax - tw) / 2, webRight = (bmax + tw) / 2;
    {
        Outline outline(drawing);
        outline.Flanged(bmax / 2, h, bo, tfo, bu, tfu, webLeft, webRight, r, false);
    }
    {
        Annotations dimensions(drawing);
        twoFlangeDimensions(dimensions, e, h, bmax, bo, tfo, bu, tfu, h - cz, h - cs);
        dimensions.Dimension(webLeft, h + e, webRight, h + e, Millimetres("tw = %.1f", tw));
        dimensions.Radius(webRight + r, h - tfo - r, r, 1, e, -e);
        dimensions.Name(-4 * e, -e, name);
    }
    Marks(drawing, e, {bmax / 2, h - cz}, {bmax / 2, h - cs});
}

void CStlUsymm_I_Profil::SetupDrawing(CKsDrawing* drawing, int)
{
    CalcDrawingExtents(drawing, GetFieldFloat(fieldH), std::max(GetFieldFloat(fieldBo), GetFieldFloat(fieldBu)));
}

void CStlUsymm_I_Profil::DrawProfile(CKsDrawing* drawing, int)
{
    DrawShape(drawing, GetFieldFloat(fieldH), GetFieldFloat(fieldBo), GetFieldFloat(fieldTfo), GetFieldFloat(fieldBu),
              GetFieldFloat(fieldTfu), GetFieldFloat(fieldTw), GetFieldFloat(fieldR), GetFieldFloat(fieldCz),
              GetFieldFloat(fieldCs), GetFieldString(fieldName));
}

// Rectangular hollow section ------------------------------------------------------------------------------

void CStlProfil_HUP::DrawShape(CKsDrawing* drawing, float h, float b, float t, float r, const std::string& name)
{
    if (!drawing || h <= 0 || b <= 0)
        return;
    t = std::clamp(t, 0.0f, std::min(h, b) / 2);
    r = std::clamp(r, 0.0f, std::min(h, b) / 2);
    const float e = Margin(h, b);
    {
        // The inner contour runs the other way, so that the inside stays open.
        Outline outline(drawing);
        outline.RoundedRectangle(0, 0, b, h, r, false);
        if (t < std::min(h, b) / 2)
            outline.RoundedRectangle(t, t, b - t, h - t, std::max(r - t, 0.0f), true);
    }
    {
        Annotations dimensions(drawing);
        dimensions.Dimension(-2 * e, 0, -2 * e, h, Millimetres("h = %.0f", h));
        dimensions.Dimension(-e, 0, -e, t, Millimetres("t = %.1f", t));
        dimensions.Dimension(0, h + e, b, h + e, Millimetres("b = %.0f", b));
        dimensions.Name(0, 0, name);
    }
    Marks(drawing, e, {b / 2, h / 2}, {b / 2, h / 2});
}

void CStlProfil_HUP::SetupDrawing(CKsDrawing* drawing, int)
{
    CStlProfil_I::SetupSectionDrawing(drawing, GetFieldFloat(fieldH), GetFieldFloat(fieldB));
}

void CStlProfil_HUP::DrawProfile(CKsDrawing* drawing, int)
{
    const float t = GetFieldFloat(fieldT);
    float r = GetFieldFloat(fieldR);
    // A cold-formed row without its radius: the radius its thickness implies.
    if (r < 1e-19f && IsRolled())
        r = t * (t > 0.01f ? 3.0f : t > 0.006f ? 2.5f : 2.0f);
    DrawShape(drawing, GetFieldFloat(fieldH), GetFieldFloat(fieldB), t, r, GetFieldString(fieldName));
}

// Hat section --------------------------------------------------------------------------------------------

void CStlProfil_HATT::DrawShape(CKsDrawing* drawing, float h, float bo, float tfo, float tw, float bu, float tfu,
                                float centroid, float shearCentre, float r, const std::string& name)
{
    float bmax = 0, bmin = 0;
    if (!drawing || !twoFlangeSizes(h, bo, bu, tfo, tfu, tw, r, bmax, bmin))
        return;
    const float e = Margin(h, bo);
    // The webs' outer faces are the narrower flange's edges.
    const float left = (bmax - bmin) / 2, right = (bmax + bmin) / 2;
    {
        Outline outline(drawing);
        outline.Flanged(bmax / 2, h, bo, tfo, bu, tfu, left, right, r, false);
        const float inner = r - std::max(tfo, tfu);
        if (tw < bmin / 2)
            outline.RoundedRectangle(left + tw, tfu, right - tw, h - tfo, inner > 1e-19f ? inner : 0.0f, true);
    }
    {
        Annotations dimensions(drawing);
        twoFlangeDimensions(dimensions, e, h, bmax, bo, tfo, bu, tfu, centroid, shearCentre);
        const std::string web = Millimetres("tw = %.1f", tw);
        dimensions.Dimension(left, h + e, left + tw, h + e, web);
        dimensions.Dimension(right - tw, h + e, right, h + e, web);
        if (bmax > bmin) {
            if (bo >= bu)
                dimensions.Radius(right + r, h - tfo - r, r, 1, e, -e);
            else
                dimensions.Radius(right + r, tfu + r, r, 2, e, e);
        }
        dimensions.Name(-4 * e, -e, name);
    }
    Marks(drawing, e, {bmax / 2, centroid}, {bmax / 2, shearCentre});
}

void CStlProfil_HATT::SetupDrawing(CKsDrawing* drawing, int)
{
    CStlUsymm_I_Profil::CalcDrawingExtents(drawing, GetFieldFloat(fieldH),
                                           std::max(GetFieldFloat(fieldBo), GetFieldFloat(fieldBu)));
}

void CStlProfil_HATT::DrawProfile(CKsDrawing* drawing, int)
{
    const float h = GetFieldFloat(fieldH);
    DrawShape(drawing, h, GetFieldFloat(fieldBo), GetFieldFloat(fieldTfo), GetFieldFloat(fieldTw),
              GetFieldFloat(fieldBu), GetFieldFloat(fieldTfu), h - GetFieldFloat(fieldCz), h - GetFieldFloat(fieldCs),
              GetFieldFloat(fieldR), GetFieldString(fieldName));
}

// Angle --------------------------------------------------------------------------------------------------

void CStlProfil_L::CalcDrawingExtents(CKsDrawing* drawing, float h, float b, float alpha, int mode)
{
    if (!drawing)
        return;
    const float m = Margin(h, b);
    const float a = mode == 1 ? alpha : 0.0f, c = std::cos(a), s = std::sin(a);
    // The section and its dimension lines turned by −a: the h line at −3m on the left, the
    // horizontal leg's tip at the bottom and the b line at h + 3m on top.
    const float left = 3 * m * c + m, below = b * s + m;
    SetWindow(drawing, left, below, left + b * c + (h + 3 * m) * s + m, below + (h + 3 * m) * c + m);
}

void CStlProfil_L::DrawShape(CKsDrawing* drawing, float h, float b, float tb, float th, float cz, float cy,
                             float alpha, float r, const std::string& name, int mode, bool rolled)
{
    if (!drawing || h <= 0 || b <= 0)
        return;
    tb = std::clamp(tb, 0.0f, h);
    th = std::clamp(th, 0.0f, b);
    r = std::max(r, 0.0f);
    const float m = Margin(h, b);
    const float angle = mode == 1 ? -alpha : 0.0f;
    {
        Outline outline(drawing, angle);
        angleOutline(outline, h, b, tb, th, r, rolled ? std::min(th, tb) : 0.0f);
    }
    {
        Annotations dimensions(drawing, angle);
        dimensions.Dimension(-3 * m, 0, -3 * m, h, Millimetres("h = %.0f", h));
        dimensions.Dimension(-m, 0, -m, tb, Millimetres("t = %.1f", tb));
        dimensions.Dimension(0, h + 3 * m, b, h + 3 * m, Millimetres("b = %.0f", b));
        dimensions.Dimension(0, h + m, th, h + m, Millimetres("t = %.1f", th));
        dimensions.Dimension(0, h + 2 * m, cy, h + 2 * m, SymbolText(idCy, "cy", cy));
        dimensions.Dimension(-2 * m, 0, -2 * m, cz, SymbolText(idCz, "cz", cz));
        dimensions.Radius(th + r, tb + r, r, 2, m, m);
        dimensions.Name(5 * m, 0, name);
    }
    Marks(drawing, m, {cy, cz}, {th / 2, tb / 2}, angle);
    // The principal axes through the centroid, u at alpha to y.
    const float c = std::cos(alpha), s = std::sin(alpha);
    KsSectionSketch::Axis(drawing, {cy, cz}, c, s, 2 * m, "U", angle);
    KsSectionSketch::Axis(drawing, {cy, cz}, -s, c, 2 * m, "V", angle);
}

void CStlProfil_L::SetupDrawing(CKsDrawing* drawing, int flag)
{
    CalcDrawingExtents(drawing, GetFieldFloat(fieldH), GetFieldFloat(fieldB), std::atan(GetFieldFloat(fieldTanAlpha)),
                       flag);
}

void CStlProfil_L::DrawProfile(CKsDrawing* drawing, int flag)
{
    const float t = GetFieldFloat(fieldT);
    DrawShape(drawing, GetFieldFloat(fieldH), GetFieldFloat(fieldB), t, t, GetFieldFloat(fieldCz),
              GetFieldFloat(fieldCy), std::atan(GetFieldFloat(fieldTanAlpha)), GetFieldFloat(fieldR),
              GetFieldString(fieldName), flag, IsRolled());
}

// Double angle -------------------------------------------------------------------------------------------

void CStlDobbel_L_Profil::CalcDrawingExtents(CKsDrawing* drawing, float h, float b)
{
    if (!drawing)
        return;
    const float m = Margin(2 * b, h);
    SetWindow(drawing, b + 4 * m, m, 3 * b + 5 * m, h + 5 * m);
}

void CStlDobbel_L_Profil::DrawShape(CKsDrawing* drawing, float h, float b, float t, float cz, float cy, float r,
                                    const std::string& name, bool rolled)
{
    if (!drawing || h <= 0 || b <= 0)
        return;
    t = std::clamp(t, 0.0f, std::min(h, b));
    r = std::max(r, 0.0f);
    const float m = Margin(2 * b, h);
    {
        Outline outline(drawing);
        const float toe = rolled ? t : 0.0f;
        angleOutline(outline, h, b, t, t, r, toe);
        outline.SetMirrored(true);
        angleOutline(outline, h, b, t, t, r, toe);
    }
    {
        Annotations dimensions(drawing);
        dimensions.Dimension(-b - 3 * m, 0, -b - 3 * m, h, Millimetres("h = %.0f", h));
        dimensions.Dimension(-b - 2 * m, 0, -b - 2 * m, cz, SymbolText(idCz, "cz", cz));
        dimensions.Dimension(-b - m, 0, -b - m, t, Millimetres("t = %.1f", t));
        dimensions.Dimension(0, h + m, t, h + m, Millimetres("t = %.1f", t));
        dimensions.Dimension(0, h + 2 * m, cy, h + 2 * m, SymbolText(idCy, "cy", cy));
        dimensions.Dimension(0, h + 3 * m, b, h + 3 * m, Millimetres("b = %.0f", b));
        dimensions.Radius(t + r, t + r, r, 2, m, m);
        dimensions.Name(b + m, h, name);
    }
    Marks(drawing, m, {0, cz}, {0, t / 2});
}

void CStlDobbel_L_Profil::SetupDrawing(CKsDrawing* drawing, int)
{
    CalcDrawingExtents(drawing, GetFieldFloat(fieldH), GetFieldFloat(fieldB));
}

void CStlDobbel_L_Profil::DrawProfile(CKsDrawing* drawing, int)
{
    DrawShape(drawing, GetFieldFloat(fieldH), GetFieldFloat(fieldB), GetFieldFloat(fieldT), GetFieldFloat(fieldCz),
              GetFieldFloat(fieldCy), GetFieldFloat(fieldR), GetFieldString(fieldName), IsRolled());
}

// Channel ------------------------------------------------------------------------------------------------

void CStlProfil_U::CalcDrawingExtents(CKsDrawing* drawing, float h, float b, float cs)
{
    if (!drawing)
        return;
    const float m = Margin(h, b), left = std::max(cs + m, 3 * m);
    SetWindow(drawing, left, m, b + left + m, h + 5 * m);
}

void CStlProfil_U::DrawShape(CKsDrawing* drawing, float h, float b, float tf, float tw, float cy, float shearCentre,
                             float r, const std::string& name, bool slopedTips)
{
    if (!drawing || h <= 0 || b <= 0)
        return;
    if (!slopedTips) {
        tw = std::clamp(tw, 0.0f, b);
        tf = std::clamp(tf, 0.0f, h / 2);
    }
    r = std::max(r, 0.0f);
    const float m = Margin(h, b);
    {
        // An I's right half: the back of the web at x = 0, no outstands to the left.
        Outline outline(drawing);
        outline.Flanged(b / 2, h, b, tf, b, tf, 0, tw, r, slopedTips);
    }
    {
        Annotations dimensions(drawing);
        dimensions.Dimension(-2 * m, 0, -2 * m, h, Millimetres("h = %.0f", h));
        dimensions.Dimension(-m, 0, -m, tf, Millimetres("tf = %.1f", tf));
        dimensions.Dimension(0, h + m, tw, h + m, Millimetres("tw = %.1f", tw));
        dimensions.Dimension(0, h + 2 * m, cy, h + 2 * m, SymbolText(idCy, "cy", cy));
        dimensions.Dimension(0, h + 3 * m, b, h + 3 * m, Millimetres("b = %.0f", b));
        dimensions.Dimension(shearCentre, h + 3 * m, 0, h + 3 * m, Millimetres("cs = %.1f", -shearCentre));
        dimensions.Radius(tw + r, h - tf - r, r, 1, m, -m);
        dimensions.Name(0, 0, name);
    }
    Marks(drawing, m, {cy, h / 2}, {shearCentre, h / 2});
}

void CStlProfil_U::SetupDrawing(CKsDrawing* drawing, int)
{
    CalcDrawingExtents(drawing, GetFieldFloat(fieldH), GetFieldFloat(fieldB), GetFieldFloat(fieldCs));
}

void CStlProfil_U::DrawProfile(CKsDrawing* drawing, int)
{
    DrawShape(drawing, GetFieldFloat(fieldH), GetFieldFloat(fieldB), GetFieldFloat(fieldTf), GetFieldFloat(fieldTw),
              GetFieldFloat(fieldCy), -GetFieldFloat(fieldCs), GetFieldFloat(fieldR), GetFieldString(fieldName));
}

void CStlUNPProfil::DrawProfile(CKsDrawing* drawing, int)
{
    DrawShape(drawing, GetFieldFloat(fieldH), GetFieldFloat(fieldB), GetFieldFloat(fieldTf), GetFieldFloat(fieldTw),
              GetFieldFloat(fieldCy), -GetFieldFloat(fieldCs), GetFieldFloat(fieldR), GetFieldString(fieldName), true);
}

// Tee ----------------------------------------------------------------------------------------------------

void CStlProfil_T::CalcDrawingExtents(CKsDrawing* drawing, float h, float b)
{
    if (!drawing)
        return;
    const float m = Margin(h, b);
    SetWindow(drawing, 4 * m, m, b + 5 * m, h + 4 * m);
}

void CStlProfil_T::DrawShape(CKsDrawing* drawing, float h, float b, float tf, float tw, float centroid, float r,
                             const std::string& name)
{
    if (!drawing || h <= 0 || b <= 0)
        return;
    tw = std::clamp(tw, 0.0f, b);
    tf = std::clamp(tf, 0.0f, h);
    r = std::clamp(r, 0.0f, (h - tf) / 2);
    const float m = Margin(h, b);
    const float left = (b - tw) / 2, right = (b + tw) / 2;
    const float tip = std::min(r / 4, tw / 2), edge = std::min(r / 2, tf / 2);
    {
        // Counter-clockwise from the web tip; the root fillets turn clockwise.
        Outline outline(drawing);
        outline.MoveTo(left + tip, 0);
        outline.LineTo(right - tip, 0);
        outline.Arc(right - tip, tip, tip, 3, false);
        outline.LineTo(right, h - tf - r);
        outline.Arc(right + r, h - tf - r, r, 1, true);
        outline.LineTo(b - edge, h - tf);
        outline.Arc(b - edge, h - tf + edge, edge, 3, false);
        outline.LineTo(b, h);
        outline.LineTo(0, h);
        outline.LineTo(0, h - tf + edge);
        outline.Arc(edge, h - tf + edge, edge, 2, false);
        outline.LineTo(left - r, h - tf);
        outline.Arc(left - r, h - tf - r, r, 0, true);
        outline.LineTo(left, tip);
        outline.Arc(left + tip, tip, tip, 2, false);
    }
    {
        Annotations dimensions(drawing);
        dimensions.Dimension(-3 * m, 0, -3 * m, h, Millimetres("h = %.0f", h));
        dimensions.Dimension(-2 * m, centroid, -2 * m, h, SymbolText(idCz, "cz", h - centroid));
        dimensions.Dimension(-m, h - tf, -m, h, Millimetres("tf = %.1f", tf));
        dimensions.Dimension(left, h + m, right, h + m, Millimetres("tw = %.1f", tw));
        dimensions.Dimension(0, h + 2 * m, b, h + 2 * m, Millimetres("b = %.0f", b));
        dimensions.Radius(right + r, h - tf - r, r, 1, m, -m);
        dimensions.Name(0, 0, name);
    }
    Marks(drawing, m, {b / 2, centroid}, {b / 2, h - tf / 2});
}

void CStlProfil_T::SetupDrawing(CKsDrawing* drawing, int)
{
    CalcDrawingExtents(drawing, GetFieldFloat(fieldH), GetFieldFloat(fieldB));
}

void CStlProfil_T::DrawProfile(CKsDrawing* drawing, int)
{
    const float h = GetFieldFloat(fieldH);
    DrawShape(drawing, h, GetFieldFloat(fieldB), GetFieldFloat(fieldTf), GetFieldFloat(fieldTw),
              h - GetFieldFloat(fieldCz), GetFieldFloat(fieldR), GetFieldString(fieldName));
}

// Circular hollow section --------------------------------------------------------------------------------

void CStlProfil_Ror::CalcDrawingExtents(CKsDrawing* drawing, float d)
{
    if (!drawing)
        return;
    const float m = 0.1f * d;
    SetWindow(drawing, 3 * m, m, d + 4 * m, d + 2 * m);
}

void CStlProfil_Ror::DrawShape(CKsDrawing* drawing, float d, float t, const std::string& name)
{
    if (!drawing || d <= 0)
        return;
    t = std::clamp(t, 0.0f, d / 2);
    const float m = 0.1f * d;
    Ring(drawing, d / 2, d / 2, d, d - 2 * t);
    {
        Annotations dimensions(drawing);
        dimensions.Dimension(-2 * m, 0, -2 * m, d, Millimetres("d = %.1f", d));
        dimensions.Dimension(0, d / 2, t, d / 2, Millimetres("t = %.1f", t));
        dimensions.Name(0, 0, name);
    }
    Marks(drawing, m, {d / 2, d / 2}, {d / 2, d / 2});
}

void CStlProfil_Ror::SetupDrawing(CKsDrawing* drawing, int)
{
    CalcDrawingExtents(drawing, GetFieldFloat(fieldD));
}

void CStlProfil_Ror::DrawProfile(CKsDrawing* drawing, int)
{
    DrawShape(drawing, GetFieldFloat(fieldD), GetFieldFloat(fieldT), GetFieldString(fieldName));
}
