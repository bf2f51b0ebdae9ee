// The I section drawn to scale: what the library's graphic pane and the input dialog's picture
// show.

#include "KsDrawing.h"
#include "SectionSketch.h"
#include "StlIProfil.h"

#include <algorithm>
#include <string>

using namespace KsSectionSketch;

void CStlProfil_I::SetupSectionDrawing(CKsDrawing* drawing, float h, float b)
{
    if (!drawing)
        return;
    const float e = Margin(h, b);
    SetWindow(drawing, 3 * e, e, b + 4 * e, h + 4 * e);
}

void CStlProfil_I::DrawSection(CKsDrawing* drawing, float h, float b, float tf, float tw, float r,
                               const std::string& name, bool slopedFlanges)
{
    if (!drawing || h <= 0 || b <= 0)
        return;
    tf = std::clamp(tf, 0.0f, h / 2);
    tw = std::clamp(tw, 0.0f, b / 2);
    r = std::max(r, 0.0f);
    const float e = Margin(h, b);
    const float webLeft = (b - tw) / 2, webRight = (b + tw) / 2;

    // Every point turns with the drawing's rotation (a geometry turned about the member axis).
    {
        Outline outline(drawing);
        outline.Flanged(b / 2, h, b, tf, b, tf, webLeft, webRight, r, slopedFlanges);
    }

    {
        Annotations dimensions(drawing);
        dimensions.Dimension(-2 * e, 0, -2 * e, h, Millimetres("h = %.0f", h));
        const std::string flange = Millimetres("tf = %.1f", tf);
        dimensions.Dimension(-e, 0, -e, tf, flange);
        dimensions.Dimension(-e, h - tf, -e, h, flange);
        dimensions.Dimension(0, h + 2 * e, b, h + 2 * e, Millimetres("b = %.0f", b));
        dimensions.Dimension(webLeft, h + e, webRight, h + e, Millimetres("tw = %.1f", tw));
        // At the middle of the upper right fillet.
        dimensions.Radius(webRight + r, h - tf - r, r, 1, e, -e);
        dimensions.Name(5 * e, 0, name);
    }
    // The centroid and the shear centre, both at the middle.
    Marks(drawing, e, {b / 2, h / 2}, {b / 2, h / 2});
}

void CStlProfil_I::SetupDrawing(CKsDrawing* drawing, int)
{
    SetupSectionDrawing(drawing, GetFieldFloat(fieldH), GetFieldFloat(fieldB));
}

void CStlProfil_I::DrawProfile(CKsDrawing* drawing, int)
{
    DrawSection(drawing, GetFieldFloat(fieldH), GetFieldFloat(fieldB), GetFieldFloat(fieldTf),
                GetFieldFloat(fieldTw), GetFieldFloat(fieldR), GetFieldString(fieldName));
}

void CStlINPProfil::DrawProfile(CKsDrawing* drawing, int)
{
    DrawSection(drawing, GetFieldFloat(fieldH), GetFieldFloat(fieldB), GetFieldFloat(fieldTf),
                GetFieldFloat(fieldTw), GetFieldFloat(fieldR), GetFieldString(fieldName), true);
}
