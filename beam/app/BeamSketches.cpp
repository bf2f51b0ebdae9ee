/*
 * Draws the schematic pictures that explain the beam input, in fixed world coordinates with y
 * growing upwards. Draw sets the world window and calls the virtual DrawFigure, which paints the
 * fixed parts with the outline pen, restores that pen and then calls the virtual DrawLabels for
 * the parts that can light up, so that these lie on top. The drawing's pens, brushes and text
 * settings are shared state: a helper that selects one restores it, last selected first, and each
 * highlight group is closed with the pair -1, -1 before the next begins. The functions at the end
 * pick a sketch by column type or by form id.
 */
#include "BeamSketches.h"

#include "BjelkeFigure.h"
#include "KsDrawing.h"

#include <cmath>
#include <vector>

// The classes that only gather shared drawing code use the dynamic form, the remaining ones the
// serial form. A new sketch class needs its line here to match the declaring macro in its class.
KS_IMPLEMENT_DYNAMIC(CHovedTegneInfo, CTegneInfo)
KS_IMPLEMENT_SERIAL(CHovedGeomTegneInfo, CHovedTegneInfo, 510)
KS_IMPLEMENT_SERIAL(CKrefterTegneInfo, CHovedTegneInfo, 510)
KS_IMPLEMENT_SERIAL(CForskyvningerTegneInfo, CHovedTegneInfo, 510)
KS_IMPLEMENT_SERIAL(COpplKrefterTegneInfo, CHovedTegneInfo, 510)
KS_IMPLEMENT_SERIAL(CHovedLastTegneInfo, CHovedTegneInfo, 510)
KS_IMPLEMENT_SERIAL(CAvsnittTegneInfo, CHovedTegneInfo, 510)
KS_IMPLEMENT_DYNAMIC(CBetbjTegneInfo, CTegneInfo)
KS_IMPLEMENT_DYNAMIC(CBetbjTegneInfoS, CBetbjTegneInfo)
KS_IMPLEMENT_SERIAL(CBetbjTegneInfoRS, CBetbjTegneInfoS, 510)
KS_IMPLEMENT_SERIAL(CBetbjTegneInfoRSGeom, CBetbjTegneInfoRS, 510)
KS_IMPLEMENT_SERIAL(CBetbjTegneInfoSS, CBetbjTegneInfoS, 510)
KS_IMPLEMENT_SERIAL(CBetbjTegneInfoSSGeom, CBetbjTegneInfoSS, 510)

namespace {
// Colour roles of the sketches in the beam's colour table.
enum Role : int { outline = 8, beamFill = 9, supportFill = 10, labelPen = 2, text = 3, force = 20, load = 13, arrow = 4 };
KsColorRef C(Role role)
{
    // The table is asked at each call and no colour is kept here, so a sketch has no copy that
    // could go stale.
    return KsBeamColours::Get(role);
}

// Passed for the dimension lines only; the single arrows in the sketches pass 0 instead.
constexpr int twoHeads = 0x2000;

// Only the fill is chosen here; the edge takes the pen the caller has selected. The calls below
// give the upper left corner first and the lower right corner second, so y1 is the larger height.
void Block(CKsDrawing& d, float x1, float y1, float x2, float y2, KsColorRef fill)
{
    d.SelectSolidBrush(fill, true);
    d.Rectangle(x1, y1, x2, y2);
    d.RestoreBrush();
}

// A triangular support with its tip at (x, y).
void Triangle(CKsDrawing& d, float x, float y)
{
    // The base lies 100 units under the tip and is 100 wide: a tip at (100, 500) gives a base from
    // 50 to 150 at height 400. Callers therefore pass the height of the beam's underside as y.
    const CKsPoint points[] = {{x, y}, {x - 50, y - 100}, {x + 50, y - 100}};
    d.SelectSolidBrush(C(supportFill), true);
    d.Polygon(points, 3);
    d.RestoreBrush();
}

void Line(CKsDrawing& d, float x1, float y1, float x2, float y2)
{
    d.MoveTo(x1, y1);
    d.LineTo(x2, y2);
}

void Label(CKsDrawing& d, float x, float y, const char* label)
{
    d.SetTextAlign(14, true);
    d.SetBkMode(1, true);
    d.TextOut(x, y, label);
    // Both text settings are put back, last one first, so that a label leaves nothing behind for
    // the text drawn after it.
    d.RestoreBkMode();
    d.RestoreTextAlign();
}

// A dimension between two points with its label.
void Dimension(CKsDrawing& drawing, float x1, float y1, float x2, float y2, const char* label)
{
    drawing.DrawArrowLineText(x1, y1, x2, y2, label, twoHeads);
}

// Draws with the pen and text colours of a role, then restores them.
template <class F>
void WithColours(CKsDrawing& d, KsColorRef pen, KsColorRef textColour, F draw)
{
    // Both colours hold for everything draw() paints. It may select further pens on top, but must
    // restore each of them before it returns, or the RestorePen below gives back the wrong one.
    d.SelectPen(0, 1, pen, true);
    d.SetTextColor(textColour, true);
    draw();
    d.RestoreTextColor();
    d.RestorePen();
}
}

// The common drawing -----------------------------------------------------------------------------

void CHovedTegneInfo::Draw(CKsDrawing& drawing, int, int)
{
    // The pane's size is not needed, because the figure is laid out in world units. With the
    // figure placed at (0, 0), the offsets in the DrawFigure methods are the world coordinates
    // themselves.
    drawing.SetWorldWindow(500, 500, 10, 10, 100.0f, 100.0f, 1100.0f, 1100.0f, 52);
    DrawFigure(drawing, 0.0f, 0.0f);
}

// Main geometry ----------------------------------------------------------------------------------

void CHovedGeomTegneInfo::DrawFigure(CKsDrawing& d, float x, float y)
{
    d.SelectPen(0, 1, C(outline), true);
    // The order of the four blocks decides what stays visible. The left support reaches up to 800,
    // and both beam parts are painted over it where they cross it.
    Block(d, x + 150, y + 800, x + 350, y + 0, C(supportFill));
    Block(d, x + 700, y + 350, x + 900, y + 0, C(supportFill));
    Block(d, x + 0, y + 400, x + 250, y + 200, C(beamFill));
    Block(d, x + 250, y + 550, x + 900, y + 350, C(beamFill));
    d.RestorePen();
    DrawLabels(d, x, y);
}

void CHovedGeomTegneInfo::DrawLabels(CKsDrawing& d, float x, float y)
{
    WithColours(d, C(labelPen), C(text), [&] {
        Element(d, 2000, 1056, [&] { Dimension(d, x + 0, y - 100, x + 800, y - 100, "X"); });
        // Repeats the right support at exactly the place DrawFigure painted it, so that the
        // support itself, and not only a dimension, can show the highlight for this column.
        Element(d, 2000, 1040, [&] { Block(d, x + 700, y + 350, x + 900, y + 0, C(supportFill)); });
        Element(d, 2000, 1060, [&] { Dimension(d, x + 150, y + 850, x + 350, y + 850, "Xb"); });
        Element(d, 2000, 1064, [&] { Dimension(d, x + 800, y + 600, x + 900, y + 600, "Avvik"); });
        Element(d, 2001, 1036, [&] { Dimension(d, x + 250, y - 50, x + 800, y - 50, "L"); });
        Element(d, 2001, 1084, [&] { Dimension(d, x - 50, y + 550, x - 50, y + 400, "S"); });
        // Selected on top of the pen from WithColours and restored at the end of the lambda. The
        // elements above keep the label pen, those below use the arrow pen.
        d.SelectPen(0, 1, C(arrow), true);
        Element(d, 2000, 1096, [&] {
            Line(d, x + 100, y + 150, x + 400, y + 150);
            d.DrawArrowLine(x + 100, y + 150, x + 100, y + 100, 0);
            d.DrawArrowLine(x + 400, y + 150, x + 400, y + 100, 0);
        });
        Element(d, 2000, 1100, [&] {
            Line(d, x + 100, y + 750, x + 400, y + 750);
            d.DrawArrowLine(x + 100, y + 750, x + 100, y + 700, 0);
            d.DrawArrowLine(x + 400, y + 750, x + 400, y + 700, 0);
        });
        // One element for the three columns of the section's identification.
        HighlightIfMatches(d, 2001, 1080, true);
        // An element shared by several columns gets one call per column, with true as the last
        // argument, before anything is drawn. Elements with a single column go through Element,
        // which passes false. The closing call with -1, -1 is the same for both.
        HighlightIfMatches(d, 2001, 1072, true);
        HighlightIfMatches(d, 2001, 1694, true);
        Line(d, x + 450, y + 300, x + 450, y + 600);
        d.DrawArrowLine(x + 450, y + 300, x + 500, y + 300, 0);
        d.DrawArrowLine(x + 450, y + 600, x + 500, y + 600, 0);
        HighlightIfMatches(d, -1, -1, false);
        d.RestorePen();
    });
}

// Forces -----------------------------------------------------------------------------------------

void CKrefterTegneInfo::DrawFigure(CKsDrawing& d, float x, float y)
{
    d.SelectPen(0, 1, C(outline), true);
    // Four parts of 200 units follow each other without a gap from 100 to 900, so their edges
    // divide the span into quarters.
    for (int i = 0; i < 4; ++i)
        Block(d, x + 100 + i * 200, y + 560, x + 300 + i * 200, y + 500, C(beamFill));
    Triangle(d, x + 100, y + 500);
    Triangle(d, x + 900, y + 500);
    d.RestorePen();
    DrawLabels(d, x, y);
}

void CKrefterTegneInfo::DrawLabels(CKsDrawing& d, float x, float y)
{
    WithColours(d, C(force), C(force), [&] {
        // Two tables share this dimension: the focus may be in column 1424 of table 2005 or in
        // column 1488 of table 2006.
        HighlightIfMatches(d, 2005, 1424, true);
        HighlightIfMatches(d, 2006, 1488, true);
        Dimension(d, x + 100, y + 300, x + 450, y + 300, "x");
        HighlightIfMatches(d, -1, -1, false);
        // The span's moment curve.
        HighlightIfMatches(d, 2005, 1428, true);
        HighlightIfMatches(d, 2006, 1500, true);
        HighlightIfMatches(d, 2006, 1504, true);
        std::vector<CKsPoint> curve;
        for (int i = 0; i <= 16; ++i) {
            const float t = i / 16.0f;
            // The factor 4t(1 - t) is 0 at both ends and 1 at midspan, which makes a parabola
            // through the two support tips. At i = 8, t is 0.5 and the height is 500 - 300 = 200;
            // the label M at 170 stands just under that point.
            curve.push_back({x + 100 + 800 * t, y + 500 - 300 * 4 * t * (1 - t)});
        }
        d.Polyline(curve.data(), static_cast<int>(curve.size()));
        Label(d, x + 450, y + 170, "M");
        HighlightIfMatches(d, -1, -1, false);
        HighlightIfMatches(d, 2006, 1508, true);
        HighlightIfMatches(d, 2006, 1512, true);
        // The line marked V falls from 850 at the left support to 650 at the right one. It stays
        // above the beam's top edge at 560 and so clear of the moment curve, which hangs below the
        // beam.
        Line(d, x + 100, y + 850, x + 900, y + 650);
        Label(d, x + 500, y + 760, "V");
        HighlightIfMatches(d, -1, -1, false);
        // The two quantities at the left end share one arrow and one label, so both columns are
        // named before drawing. The right end below mirrors this with columns 1444 and 1440.
        HighlightIfMatches(d, 2005, 1436, true);
        HighlightIfMatches(d, 2005, 1432, true);
        d.DrawArrowLine(x + 100, y + 650, x + 100, y + 580, 0);
        Label(d, x + 130, y + 660, "Mv Vv");
        HighlightIfMatches(d, -1, -1, false);
        HighlightIfMatches(d, 2005, 1444, true);
        HighlightIfMatches(d, 2005, 1440, true);
        d.DrawArrowLine(x + 900, y + 650, x + 900, y + 580, 0);
        Label(d, x + 870, y + 660, "Mh Vh");
        HighlightIfMatches(d, -1, -1, false);
    });
}

void CForskyvningerTegneInfo::DrawFigure(CKsDrawing& d, float x, float y)
{
    d.SelectPen(0, 1, C(outline), true);
    Block(d, x + 100, y + 560, x + 900, y + 500, C(beamFill));
    Triangle(d, x + 100, y + 500);
    Triangle(d, x + 900, y + 500);
    std::vector<CKsPoint> below, above;
    for (int i = 0; i <= 16; ++i) {
        // The same parabola factor as in the force sketch, here measured from the beam's
        // mid-height of 530. At midspan the lower curve reaches 530 - 250 = 280 and the upper one
        // 530 + 150 = 680.
        const float t = i / 16.0f, bulge = 4 * t * (1 - t);
        below.push_back({x + 100 + 800 * t, y + 530 - 250 * bulge});
        above.push_back({x + 100 + 800 * t, y + 530 + 150 * bulge});
    }
    // The curves are drawn with the outline pen before DrawLabels runs, so they belong to no
    // highlight group; only the dimensions beside them light up.
    d.Polyline(below.data(), static_cast<int>(below.size()));
    d.Polyline(above.data(), static_cast<int>(above.size()));
    d.RestorePen();
    DrawLabels(d, x, y);
}

void CForskyvningerTegneInfo::DrawLabels(CKsDrawing& d, float x, float y)
{
    WithColours(d, C(labelPen), C(text), [&] {
        HighlightIfMatches(d, 2003, 1372, true);
        HighlightIfMatches(d, 2003, 1376, true);
        // Ends at 280, the lowest point of the lower curve. If the curve's depth of 250 is
        // changed, this end must follow.
        Dimension(d, x + 500, y + 530, x + 500, y + 280, "fvmax");
        HighlightIfMatches(d, -1, -1, false);
        // Stands beside midspan, where t = 500 / 800 = 0.625 and the upper curve is at about 671.
        // The end at 660 therefore stops just short of the curve.
        Element(d, 2003, 1380, [&] { Dimension(d, x + 600, y + 530, x + 600, y + 660, "fvmin"); });
    });
}

void COpplKrefterTegneInfo::DrawFigure(CKsDrawing& d, float x, float y)
{
    d.SelectPen(0, 1, C(outline), true);
    // The support ends at 400 and the beam starts at 600. The gap leaves room for the force arrow
    // that DrawLabels puts between them, from 450 to 590.
    Block(d, x + 450, y + 400, x + 550, y + 0, C(supportFill));
    Block(d, x + 100, y + 700, x + 900, y + 600, C(beamFill));
    d.RestorePen();
    DrawLabels(d, x, y);
}

void COpplKrefterTegneInfo::DrawLabels(CKsDrawing& d, float x, float y)
{
    WithColours(d, C(force), C(force), [&] {
        HighlightIfMatches(d, 2004, 1332, true);
        HighlightIfMatches(d, 2004, 1336, true);
        // The box is 300 by 300 with its centre at (500, 650), the middle of the beam. The start
        // and end points lie at mid-height on either side, so the arc is half a circle.
        d.Arc(x + 350, y + 800, x + 650, y + 500, x + 650, y + 650, x + 350, y + 650);
        Label(d, x + 500, y + 810, "M");
        HighlightIfMatches(d, -1, -1, false);
        HighlightIfMatches(d, 2004, 1324, true);
        HighlightIfMatches(d, 2004, 1328, true);
        d.DrawArrowLine(x + 500, y + 450, x + 500, y + 590, 0);
        Label(d, x + 580, y + 480, "N");
        HighlightIfMatches(d, -1, -1, false);
    });
}

void CHovedLastTegneInfo::DrawFigure(CKsDrawing& d, float x, float y)
{
    d.SelectPen(0, 1, C(outline), true);
    // Only the supports are painted here. The beam is an element of its own in DrawLabels, because
    // it has a column in the load table and must be able to light up.
    Triangle(d, x + 100, y + 300);
    Triangle(d, x + 900, y + 300);
    d.RestorePen();
    DrawLabels(d, x, y);
}

void CHovedLastTegneInfo::DrawLabels(CKsDrawing& d, float x, float y)
{
    WithColours(d, C(labelPen), C(text), [&] {
        Element(d, 2012, 1120, [&] { Block(d, x + 100, y + 360, x + 900, y + 300, C(beamFill)); });
        Element(d, 2012, 1136, [&] { Dimension(d, x + 100, y + 180, x + 300, y + 180, "x1"); });
        Element(d, 2012, 1140, [&] { Dimension(d, x + 250, y + 380, x + 250, y + 550, "q1/P/M"); });
        Element(d, 2012, 1148, [&] { Dimension(d, x + 300, y + 180, x + 700, y + 180, "x2"); });
        Element(d, 2012, 1152, [&] { Dimension(d, x + 750, y + 380, x + 750, y + 750, "q2"); });
        d.SelectPen(0, 1, C(load), true);
        Element(d, 2012, 1124, [&] {
            // The load grows from 550 at x = 300 to 750 at x = 700, over a base at 380. These
            // heights match the ends of the q1 and q2 dimensions, and the arrow at x = 500 starts
            // at 650, the height of the sloping edge there.
            const CKsPoint polygon[] = {{x + 300, y + 380}, {x + 300, y + 550}, {x + 700, y + 750}, {x + 700, y + 380}};
            d.Polygon(polygon, 4);
            d.DrawArrowLine(x + 500, y + 650, x + 500, y + 380, 0);
        });
        d.RestorePen();
    });
}

void CAvsnittTegneInfo::Draw(CKsDrawing& drawing, int, int)
{
    // Lower than the common world, which is why Draw is overridden: the heights run from -100 to
    // 700, and the topmost dimension is at 500.
    drawing.SetWorldWindow(500, 500, 10, 10, 100.0f, 100.0f, 1100.0f, 800.0f, 52);
    DrawFigure(drawing, 0.0f, 0.0f);
}

void CAvsnittTegneInfo::DrawFigure(CKsDrawing& d, float x, float y)
{
    d.SelectPen(0, 1, C(outline), true);
    // The three segments share the centre line at 300. The middle one is 160 high and the outer
    // ones 100, so that the change of section can be seen.
    Block(d, x + 0, y + 350, x + 300, y + 250, C(beamFill));
    Block(d, x + 300, y + 380, x + 600, y + 220, C(beamFill));
    Block(d, x + 600, y + 350, x + 900, y + 250, C(beamFill));
    Triangle(d, x + 0, y + 250);
    Triangle(d, x + 900, y + 250);
    d.RestorePen();
    DrawLabels(d, x, y);
}

void CAvsnittTegneInfo::DrawLabels(CKsDrawing& d, float x, float y)
{
    WithColours(d, C(labelPen), C(text), [&] {
        // Both x1 and x2 are measured from the left end, to the start and to the end of the middle
        // segment. The dimension over that segment carries no text.
        Element(d, 1950, 1244, [&] { Dimension(d, x + 0, y + 80, x + 300, y + 80, "x1"); });
        Element(d, 1950, 1248, [&] { Dimension(d, x + 0, y + 20, x + 600, y + 20, "x2"); });
        Element(d, 1950, 1252, [&] { Dimension(d, x + 300, y + 500, x + 600, y + 500, ""); });
        HighlightIfMatches(d, 1950, 1260, true);
        HighlightIfMatches(d, 1950, 1264, true);
        // A circle of 50 units around (600, 300), the joint between the middle and the last
        // segment. Two columns share it.
        d.Ellipse(x + 575, y + 325, x + 625, y + 275);
        HighlightIfMatches(d, -1, -1, false);
    });
}

// Column sketches --------------------------------------------------------------------------------

void CBetbjTegneInfo::Draw(CKsDrawing& drawing, int width, int height)
{
    // A square pane counts as wide. The window then spans -480 to 320 across, and the shift of
    // -400 moves the figure, which occupies 50 to 700, to -350 to 300.
    if (width >= height) {
        drawing.SetWorldWindow(1000, 500, 40, 40, 480.0f, 80.0f, 800.0f, 400.0f, 52);
        DrawFigure(drawing, -400.0f, 0.0f);
    } else {
        drawing.SetWorldWindow(500, 1000, 40, 40, 80.0f, 80.0f, 400.0f, 800.0f, 52);
        DrawFigure(drawing, 0.0f, 400.0f);
    }
}

// Shared by the rectangular and the circular sketch. The beam line and the column's edge use the
// caller's pen, so an outline pen must be selected before the call. The column is centred at 550,
// midway between the arrows, and its top meets the beam line at 250.
void CBetbjTegneInfoS::DrawBeamOverColumn(CKsDrawing& d, float x, float y)
{
    // The second part: the beam line over the column, with the two arrows of the column's forces.
    Line(d, x + 400, y + 250, x + 700, y + 250);
    d.DrawArrowLine(x + 500, y + 300, x + 500, y + 250, 0);
    d.DrawArrowLine(x + 600, y + 300, x + 600, y + 250, 0);
    d.SelectSolidBrush(C(supportFill), true);
    d.Rectangle(x + 520, y + 250, x + 580, y + 0);
    d.RestoreBrush();
}

void CBetbjTegneInfoRS::DrawFigure(CKsDrawing& d, float x, float y)
{
    d.SelectPen(0, 1, C(outline), true);
    Block(d, x + 50, y + 300, x + 250, y + 100, C(supportFill));
    DrawBeamOverColumn(d, x, y);
    d.RestorePen();
    // Reaches the empty base version unless a derived class supplies labels, so this class alone
    // gives the section without dimensions.
    DrawLabels(d, x, y);
}

void CBetbjTegneInfoRSGeom::DrawLabels(CKsDrawing& d, float x, float y)
{
    WithColours(d, C(labelPen), C(text), [&] {
        // The first number is a control id here and not a table, so there is no column and -1
        // takes its place.
        HighlightIfMatches(d, 1722, -1, false);
        Dimension(d, x + 50, y + 50, x + 250, y + 50, "b");
        HighlightIfMatches(d, -1, -1, false);
        HighlightIfMatches(d, 1718, -1, false);
        Dimension(d, x + 300, y + 100, x + 300, y + 300, "h");
        HighlightIfMatches(d, -1, -1, false);
    });
}

void CBetbjTegneInfoSS::DrawFigure(CKsDrawing& d, float x, float y)
{
    d.SelectPen(0, 1, C(outline), true);
    // The outer circle must come first: the white inner one, half its diameter, is painted over it
    // and leaves a ring.
    d.SelectSolidBrush(C(supportFill), true);
    d.Ellipse(x + 50, y + 300, x + 250, y + 100);
    d.RestoreBrush();
    d.SelectSolidBrush(0xFFFFFF, true);
    d.Ellipse(x + 100, y + 250, x + 200, y + 150);
    d.RestoreBrush();
    DrawBeamOverColumn(d, x, y);
    d.RestorePen();
    DrawLabels(d, x, y);
}

void CBetbjTegneInfoSSGeom::DrawLabels(CKsDrawing& d, float x, float y)
{
    WithColours(d, C(labelPen), C(text), [&] {
        HighlightIfMatches(d, 1730, -1, false);
        Dimension(d, x + 50, y + 50, x + 250, y + 50, "dy");
        HighlightIfMatches(d, -1, -1, false);
        HighlightIfMatches(d, 1734, -1, false);
        // Runs through the centre at height 200, across the inner circle from 100 to 200, while
        // the outer diameter is shown below the section.
        Dimension(d, x + 100, y + 200, x + 200, y + 200, "di");
        HighlightIfMatches(d, -1, -1, false);
    });
}

CTegneInfo* KsColumnSketches::Select(const std::string& columnType)
{
    // The texts are compared exactly, byte for byte, so the column type must use the same spelling
    // and encoding as these literals. Otherwise the plain sketch is chosen.
    if (columnType == "Rektangulær")
        m_pCurrent = &m_rectangle;
    else if (columnType == "Sirkulær")
        m_pCurrent = &m_circle;
    else
        m_pCurrent = &m_none;
    // Points to a member of this object: the caller must not delete it, and it is valid only as
    // long as this object lives.
    return m_pCurrent;
}

// Each call makes a new sketch that the caller owns. Forms that explain the same input share a
// class.
std::unique_ptr<CTegneInfo> KsCreateBeamSketch(int formId)
{
    switch (formId) {
    case 201: case 229: case 230: case 236: return std::make_unique<CHovedGeomTegneInfo>();
    case 208: case 228: return std::make_unique<CHovedLastTegneInfo>();
    case 213: return std::make_unique<CForskyvningerTegneInfo>();
    case 214: return std::make_unique<COpplKrefterTegneInfo>();
    case 216: case 217: return std::make_unique<CKrefterTegneInfo>();
    case 235: return std::make_unique<CAvsnittTegneInfo>();
    default: return nullptr;
    }
}

void KsRegisterBeamSketches()
{
    // The ids must be the same as the cases in KsCreateBeamSketch; one without a case would be
    // registered with a function that returns null. The id is captured by value because the
    // function outlives the loop.
    for (int id : {201, 208, 213, 214, 216, 217, 228, 229, 230, 235, 236})
        KsSketches::Register(id, [id] { return KsCreateBeamSketch(id); });
}
