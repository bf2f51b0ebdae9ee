// The I section drawn to scale: what the library's graphic pane and the input dialog's picture
// show.

#include "KsDrawConstants.h"
#include "KsDrawing.h"
#include "StlIProfil.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {
// The section's pen and brush, and the marks' pen and text colour (0x00BBGGRR).
constexpr KsColorRef sectionPen = 0x000000;
constexpr KsColorRef sectionFill = 0x0080FF;   // 255, 128, 0
constexpr KsColorRef markColour = 0x808080;
constexpr KsColorRef dimensionColour = 0x000000;
constexpr int dimensionFlags = KsAnnotation::ArrowClosed | KsAnnotation::ArrowFilled | KsAnnotation::ArrowTwoHeads;
constexpr int leaderFlags = KsAnnotation::ArrowClosed | KsAnnotation::ArrowFilled | KsAnnotation::ArrowTextAtStart;

float margin(float h, float b)
{
    return 0.1f * std::max(h, b);
}

std::string text(const char* format, float value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}
}

void CStlProfil_I::SetupSectionDrawing(CKsDrawing* drawing, float h, float b)
{
    if (!drawing)
        return;
    const float e = margin(h, b);
    drawing->SetWorldWindowRotated(700, 700, 40, 40, 3 * e, e, b + 4 * e, h + 4 * e, 0);
}

void CStlProfil_I::DrawSection(CKsDrawing* drawing, float h, float b, float tf, float tw, float r,
                               const std::string& name)
{
    if (!drawing || h <= 0 || b <= 0)
        return;
    tf = std::clamp(tf, 0.0f, h / 2);
    tw = std::clamp(tw, 0.0f, b / 2);
    r = std::max(r, 0.0f);
    const float e = margin(h, b);
    const float webLeft = (b - tw) / 2, webRight = (b + tw) / 2;

    // Every point turns with the drawing's rotation (a geometry turned about the member axis).
    // The outline, counter-clockwise from the bottom-left corner; the fillets turn clockwise.
    drawing->SelectPen(KsDraw::PenSolid, 0, sectionPen, true);
    drawing->SelectSolidBrush(sectionFill, true);
    const int direction = drawing->GetArcDirection();
    drawing->SetArcDirection(KsDraw::ArcClockwise);
    drawing->BeginPath();
    drawing->MoveToRotated(0, 0);
    drawing->LineToRotated(b, 0);
    drawing->LineToRotated(b, tf);
    drawing->LineToRotated(webRight + r, tf);
    drawing->QuarterArcToRotated(webRight + r, tf + r, r, 2, 0.0f);
    drawing->LineToRotated(webRight, h - tf - r);
    drawing->QuarterArcToRotated(webRight + r, h - tf - r, r, 1, 0.0f);
    drawing->LineToRotated(b, h - tf);
    drawing->LineToRotated(b, h);
    drawing->LineToRotated(0, h);
    drawing->LineToRotated(0, h - tf);
    drawing->LineToRotated(webLeft - r, h - tf);
    drawing->QuarterArcToRotated(webLeft - r, h - tf - r, r, 0, 0.0f);
    drawing->LineToRotated(webLeft, tf + r);
    drawing->QuarterArcToRotated(webLeft - r, tf + r, r, 3, 0.0f);
    drawing->LineToRotated(0, tf);
    drawing->LineToRotated(0, 0);
    drawing->EndPath();
    drawing->StrokeAndFillPath();
    drawing->SetArcDirection(direction);
    drawing->RestoreBrush();
    drawing->RestorePen();

    // The dimensions, in mm.
    drawing->SelectPen(KsDraw::PenSolid, 0, dimensionColour, true);
    drawing->SetTextColor(dimensionColour, true);
    drawing->DrawArrowLineTextRotated(-2 * e, 0, -2 * e, h, text("h = %.0f", h * 1000).c_str(), dimensionFlags);
    const std::string flange = text("tf = %.1f", tf * 1000);
    drawing->DrawArrowLineTextRotated(-e, 0, -e, tf, flange.c_str(), dimensionFlags);
    drawing->DrawArrowLineTextRotated(-e, h - tf, -e, h, flange.c_str(), dimensionFlags);
    drawing->DrawArrowLineTextRotated(0, h + 2 * e, b, h + 2 * e, text("b = %.0f", b * 1000).c_str(), dimensionFlags);
    drawing->DrawArrowLineTextRotated(webLeft, h + e, webRight, h + e, text("tw = %.1f", tw * 1000).c_str(),
                               dimensionFlags);
    if (r > 1e-19f) {
        // A leader to the middle of the upper right fillet.
        const float x = webRight + r * (1 - 0.7071f), y = h - tf - r * (1 - 0.7071f);
        drawing->DrawArrowLineTextRotated(x + e, y - e, x, y, text("r = %.1f", r * 1000).c_str(), leaderFlags);
    }

    // The name.
    drawing->SetTextAlign(KsDraw::AlignLeft | KsDraw::AlignTop, true);
    drawing->SetBkMode(KsDraw::BkTransparent, true);
    float nameX = 5 * e, nameY = 0;
    drawing->RotateQuarter(nameX, nameY);
    drawing->TextOut(nameX, nameY, name);
    drawing->RestoreBkMode();
    drawing->RestoreTextAlign();
    drawing->RestoreTextColor();
    drawing->RestorePen();

    // The centroid and the shear centre, both at the middle.
    drawing->SelectPen(KsDraw::PenSolid, 0, markColour, true);
    drawing->SetTextColor(markColour, true);
    const float cx = b / 2, cy = h / 2;
    for (const char* mark : {"Tp", "Sc"}) {
        drawing->MoveToRotated(cx - e / 2, cy);
        drawing->LineToRotated(cx + e / 2, cy);
        drawing->MoveToRotated(cx, cy - e / 2);
        drawing->LineToRotated(cx, cy + e / 2);
        float x = mark[0] == 'T' ? cx + e / 2 : cx - e, y = mark[0] == 'T' ? cy + e / 2 : cy - e / 2;
        drawing->RotateQuarter(x, y);
        drawing->TextOut(x, y, mark);
    }
    drawing->RestoreTextColor();
    drawing->RestorePen();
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
