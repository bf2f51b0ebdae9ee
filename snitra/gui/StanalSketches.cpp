/*
 * Draws two sketches in fixed world units, each made of two parts: one shifted by x0 and y0, the
 * other at fixed coordinates. Draw first sets the world window from the pane's shape, which also
 * yields the shift, then the outline is drawn and last the dimensions on top of it. Before each
 * group of arrows HighlightIfMatches is given the control and column the group stands for, so the
 * ids here must be those of the form's fields. Pens and brushes are selected in nested pairs, and
 * each selection needs its own restore.
 */
#include "StanalSketches.h"

#include "KsDrawConstants.h"
#include "KsDrawing.h"
#include "KsGeometry.h"
#include "KsStringTable.h"
#include "StanalTexts.h"

KS_IMPLEMENT_DYNAMIC(CStalAnalTegneinfoKraft, CTegneInfo)
KS_IMPLEMENT_DYNAMIC(CStalAnalTegneinfoKonsentrert, CTegneInfo)

namespace {
constexpr float part = 425;
constexpr int margin = 40;
// Colours of the program's table: outline, steel, shadow, help lines, axis.
constexpr int colourOutline = 5, colourSteel = 1, colourShadow = 2, colourHelp = 6, colourAxis = 10;
constexpr int dashed = 1;

// The program's own labels, whichever layer drew first.
std::string text(int id)
{
    KsStanalTexts::Install();
    return KsStringTable::Load(id);
}

// The world window of a two-part sketch, answering the first part's offset.
void window(CKsDrawing& drawing, int width, int height, float origin, float& x0, float& y0)
{
    // A square pane counts as wide. With origin 80 a wide pane passes origins 505 and 80 and an
    // extent of 850 by 425, and the first part moves by -425 in x; a tall one passes 80 and 80
    // with 425 by 850, and the part moves by 425 in y.
    if (width >= height) {
        drawing.SetWorldWindow(width, height, margin, margin, origin + part, origin, 2 * part, part, 0);
        x0 = -part;
        y0 = 0;
    } else {
        drawing.SetWorldWindow(width, height, margin, margin, origin, origin, part, 2 * part, 0);
        x0 = 0;
        y0 = part;
    }
}

// A dimension from x1 to x2 at y with its label above the middle.
void dimension(CKsDrawing& drawing, float x1, float x2, float y, const std::string& label)
{
    drawing.MoveTo(x1, y);
    drawing.LineTo(x2, y);
    // End ticks reach 15 units to each side of the line. A dimension from 250 to 350 at 280 has
    // ticks from 265 to 295 and its label at 300, 310.
    for (float x : {x1, x2}) {
        drawing.MoveTo(x, y - 15);
        drawing.LineTo(x, y + 15);
    }
    drawing.TextOut((x1 + x2) / 2, y + 30, label);
}
}

// Section forces -------------------------------------------------------------------------------

void CStalAnalTegneinfoKraft::Draw(CKsDrawing& drawing, int width, int height)
{
    float x0 = 0, y0 = 0;
    const bool wide = width >= height;
    // The leftmost arrows of the fixed part end at x = -80, hence an origin of 80 here against 40
    // for the concentrated load.
    window(drawing, width, height, 80, x0, y0);
    (void)wide;
    DrawOutline(drawing, x0, y0);
}

void CStalAnalTegneinfoKraft::DrawOutline(CKsDrawing& drawing, float x0, float y0)
{
    drawing.SelectPen(0, 1, ApplicationColour(colourOutline), true);
    drawing.SelectSolidBrush(ApplicationColour(colourSteel), true);
    // An I-section of 300 by 300 with flanges 30 thick and a web from 135 to 165; the thirteenth
    // point repeats the first to close the outline.
    const CKsPoint section[13] = {
        {x0, y0}, {x0 + 300, y0}, {x0 + 300, y0 + 30}, {x0 + 165, y0 + 30}, {x0 + 165, y0 + 270},
        {x0 + 300, y0 + 270}, {x0 + 300, y0 + 300}, {x0, y0 + 300}, {x0, y0 + 270}, {x0 + 135, y0 + 270},
        {x0 + 135, y0 + 30}, {x0, y0 + 30}, {x0, y0}};
    drawing.Polygon(section, 13);
    // The member's side at a fixed place: the flanges' face and, shaded, the web.
    drawing.Rectangle(100, 0, 300, 300);
    drawing.SelectSolidBrush(ApplicationColour(colourShadow), true);
    // Painted over the full face, it leaves strips of 30 units at top and bottom, the same
    // thickness as the flanges in the section beside it.
    drawing.Rectangle(100, 30, 300, 270);
    drawing.RestoreBrush();
    // The second restore answers the steel brush selected at the start, the first the shadow
    // brush.
    drawing.RestoreBrush();
    // Where the section is cut, and the member's axis.
    drawing.SelectPen(dashed, 1, ApplicationColour(colourHelp), true);
    drawing.MoveTo(300, 340);
    drawing.LineTo(300, -40);
    drawing.RestorePen();
    drawing.SelectPen(0, 1, ApplicationColour(colourAxis), true);
    drawing.MoveTo(120, -40);
    drawing.LineTo(120, 340);
    for (float y : {-40.0f, 340.0f}) {
        drawing.MoveTo(120, y);
        drawing.LineTo(160, y);
    }
    drawing.RestorePen();
    // Releases the outline pen selected at the top of the function, after the axis pen above it.
    drawing.RestorePen();
    DrawDimensions(drawing, x0, y0);
}

void CStalAnalTegneinfoKraft::DrawDimensions(CKsDrawing& drawing, float x0, float y0)
{
    // An empty label is passed as null. It is used where a force is drawn in both parts and
    // already has its label in the other one.
    auto arrow = [&](float x1, float y1, float x2, float y2, const std::string& label) {
        drawing.DrawArrowLineText(x1, y1, x2, y2, label.empty() ? nullptr : label.c_str(), 0);
    };
    HighlightIfMatches(drawing, forceTable, 1108, false);
    arrow(60, 150, -80, 150, text(1110));
    HighlightIfMatches(drawing, forceTable, 1112, false);
    // This force appears twice, as a plain arrow on the section and as an arc with a labelled
    // arrow on the member's side. Both follow one highlight call, so they light up together.
    arrow(x0 + 150, y0 + 150, x0 - 40, y0 + 150, {});
    drawing.Arc(-40, 260, 200, 40, 80, 260, 80, 40);
    arrow(-80, 260, 80, 260, text(1114));
    HighlightIfMatches(drawing, forceTable, 1120, false);
    arrow(x0 + 150, y0 + 150, x0 + 150, y0 + 340, text(1122));
    HighlightIfMatches(drawing, forceTable, 1136, false);
    arrow(x0 + 150, y0 - 40, x0 + 150, y0 + 110, text(1138));
    // The same force as the arrow above, seen on the member's side, and therefore under the same
    // highlight call.
    arrow(60, 150, 60, 300, {});
    HighlightIfMatches(drawing, forceTable, 1128, false);
    arrow(x0 + 300, y0 + 150, x0 + 190, y0 + 150, text(1130));
    // Matches no field, so the highlight of the last group does not carry over to later drawing.
    HighlightIfMatches(drawing, -1, -1, false);
}

// Concentrated load ----------------------------------------------------------------------------

void CStalAnalTegneinfoKonsentrert::Draw(CKsDrawing& drawing, int width, int height)
{
    float x0 = 0, y0 = 0;
    window(drawing, width, height, 40, x0, y0);
    DrawOutline(drawing, x0, y0);
}

void CStalAnalTegneinfoKonsentrert::DrawOutline(CKsDrawing& drawing, float x0, float y0)
{
    drawing.SelectPen(0, 1, ApplicationColour(colourOutline), true);
    // Draws a girder 400 long and 200 high with flanges of 20, and the load's plate, 100 wide and
    // 20 high, on its top. plateLeft is an absolute coordinate, not an offset from x.
    auto girder = [&](float x, float y, float plateLeft) {
        drawing.SelectSolidBrush(ApplicationColour(colourSteel), true);
        drawing.Rectangle(plateLeft, y + 200, plateLeft + 100, y + 220);
        drawing.Rectangle(x, y, x + 400, y + 200);
        drawing.SelectSolidBrush(ApplicationColour(colourShadow), true);
        drawing.Rectangle(x, y + 20, x + 400, y + 180);
        drawing.RestoreBrush();
        drawing.RestoreBrush();
    };
    // The panel between its stiffeners.
    girder(x0, y0, x0 + 150);
    drawing.SelectPen(dashed, 1, ApplicationColour(colourHelp), true);
    // The panel is cut at both ends because the member goes on to either side.
    for (float x : {x0, x0 + 400}) {
        drawing.MoveTo(x, y0 + 240);
        drawing.LineTo(x, y0 - 40);
    }
    drawing.RestorePen();
    drawing.SelectSolidBrush(ApplicationColour(colourSteel), true);
    // The stiffeners are 20 wide with their centres at 75 and 325, the two points that the spacing
    // dimension in DrawDimensions measures between.
    drawing.Rectangle(x0 + 65, y0 + 20, x0 + 85, y0 + 180);
    drawing.Rectangle(x0 + 315, y0 + 20, x0 + 335, y0 + 180);
    drawing.RestoreBrush();
    // The member's end.
    girder(0, 0, 250);
    drawing.SelectPen(dashed, 1, ApplicationColour(colourHelp), true);
    // Only the right end gets a cut line, as the left edge at x = 0 is the real end of the member.
    drawing.MoveTo(400, 240);
    drawing.LineTo(400, -40);
    drawing.RestorePen();
    drawing.RestorePen();
    DrawDimensions(drawing, x0, y0);
}

void CStalAnalTegneinfoKonsentrert::DrawDimensions(CKsDrawing& drawing, float x0, float y0)
{
    HighlightIfMatches(drawing, loadTable, loadColumn, false);
    drawing.DrawArrowLineText(x0 + 200, y0 + 280, x0 + 200, y0 + 220, text(1726).c_str(), 0);
    drawing.DrawArrowLineText(300, 280, 300, 220, text(1726).c_str(), 0);
    // The width is a single edit and not a table column, so -1 stands in for the column.
    HighlightIfMatches(drawing, widthEdit, -1, false);
    dimension(drawing, x0 + 150, x0 + 250, y0 + 280, text(1714));
    dimension(drawing, 250, 350, 280, text(1714));
    HighlightIfMatches(drawing, endEdit, -1, false);
    // Runs from the member's end to the near edge of the plate, which girder drew from 250 to 350;
    // moving the plate means changing both.
    dimension(drawing, 0, 250, 280, text(1722));
    HighlightIfMatches(drawing, spacingEdit, -1, false);
    // Lies at 360 to clear the width dimension at 280, whose label sits at 310.
    dimension(drawing, x0 + 75, x0 + 325, y0 + 360, text(1718));
    HighlightIfMatches(drawing, -1, -1, false);
}
