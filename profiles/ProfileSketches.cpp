#include "ProfileSketches.h"

#include "KsDrawConstants.h"
#include "KsDrawing.h"
#include "KsStringTable.h"
#include "ProfileShapes.h"

#include <initializer_list>
#include <string>
#include <vector>

KS_IMPLEMENT_DYNAMIC(CStalProfilTegneinfo, CTegneInfo)
KS_IMPLEMENT_SERIAL(CStalProfil_I_Tegneinfo, CStalProfilTegneinfo, 510)
KS_IMPLEMENT_SERIAL(CStalProfil_UsI_Tegneinfo, CStalProfilTegneinfo, 510)
KS_IMPLEMENT_SERIAL(CStalProfil_HATT_Tegneinfo, CStalProfilTegneinfo, 510)
KS_IMPLEMENT_SERIAL(CStalProfil_HUP_Tegneinfo, CStalProfilTegneinfo, 510)
KS_IMPLEMENT_SERIAL(CStalProfil_Ror_Tegneinfo, CStalProfilTegneinfo, 510)
KS_IMPLEMENT_SERIAL(CStalProfil_L_Tegneinfo, CStalProfilTegneinfo, 510)
KS_IMPLEMENT_SERIAL(CStalProfil_DobbL_Tegneinfo, CStalProfilTegneinfo, 510)
KS_IMPLEMENT_SERIAL(CStalProfil_U_Tegneinfo, CStalProfilTegneinfo, 510)
KS_IMPLEMENT_SERIAL(CStalProfil_T_Tegneinfo, CStalProfilTegneinfo, 510)

namespace {
using C = CStalProfilTegneinfo;
constexpr int dimensionFlags = KsAnnotation::ArrowClosed | KsAnnotation::ArrowFilled | KsAnnotation::ArrowTwoHeads;
constexpr int leaderFlags = KsAnnotation::ArrowClosed | KsAnnotation::ArrowFilled | KsAnnotation::ArrowTextAtStart;

struct Pt {
    float x, y;
};
struct Line {
    float x1, y1, x2, y2;
};

// The section's polygon (or polygons), points relative to the section origin.
void section(CKsDrawing& d, float x0, float y0, std::initializer_list<std::vector<Pt>> polygons)
{
    for (const auto& points : polygons) {
        std::vector<CKsPoint> world;
        for (const Pt& p : points)
            world.emplace_back(x0 + p.x, y0 + p.y);
        d.Polygon(world.data(), static_cast<int>(world.size()));
    }
}

// The elevation at the world origin: the square in the section fill (the selected brush), then
// the band in the web fill; the hollow shapes draw the square in the web fill alone.
void elevation(CKsDrawing& d, Line band, bool squareInWebFill)
{
    if (!squareInWebFill)
        d.Rectangle(0, 0, 300, 300);
    d.SelectSolidBrush(C::webFill, true);
    if (squareInWebFill)
        d.Rectangle(0, 0, 300, 300);
    else
        d.Rectangle(band.x1, band.y1, band.x2, band.y2);
    d.RestoreBrush();
}

// The dashed break line, then the cut line and its arrows and the centre marks in the marks pen.
void breakAndCut(CKsDrawing& d, float x0, float y0, std::initializer_list<Pt> centres,
                 std::initializer_list<Line> hidden = {})
{
    d.SelectPen(KsDraw::PenDash, 0, C::outlinePen, true);
    d.MoveTo(300, 340);
    d.LineTo(300, -40);
    for (const Line& l : hidden) {
        d.MoveTo(l.x1, l.y1);
        d.LineTo(l.x2, l.y2);
    }
    d.RestorePen();
    d.SelectPen(KsDraw::PenSolid, 0, C::marksPen, true);
    d.MoveTo(20, -40);
    d.LineTo(20, 340);
    d.DrawDimensionLine(20, -40, 60, -40, 0, nullptr, 0);
    d.DrawDimensionLine(20, 340, 60, 340, 0, nullptr, 0);
    for (const Pt& c : centres) {
        d.DrawArrowLineText(x0 + c.x - 20, y0 + c.y, x0 + c.x + 20, y0 + c.y, nullptr, KsAnnotation::ArrowNoHead);
        d.DrawArrowLineText(x0 + c.x, y0 + c.y - 20, x0 + c.x, y0 + c.y + 20, nullptr, KsAnnotation::ArrowNoHead);
    }
    d.RestorePen();
}

struct Dimension {
    int label;    // symbol string
    int control;  // the field's control
    std::vector<Line> lines;
    bool leader = false;
};

void dimensions(CTegneInfo& sketch, CKsDrawing& d, float x0, float y0, std::initializer_list<Dimension> all)
{
    d.SelectPen(KsDraw::PenSolid, 0, C::dimensionPen, true);
    d.SetTextColor(C::dimensionText, true);
    for (const Dimension& dim : all) {
        const std::string label = KsStringTable::Load(dim.label);
        sketch.HighlightIfMatches(d, dim.control, -1, false);
        for (const Line& l : dim.lines)
            d.DrawArrowLineText(x0 + l.x1, y0 + l.y1, x0 + l.x2, y0 + l.y2, label.c_str(),
                                dim.leader ? leaderFlags : dimensionFlags);
    }
    sketch.HighlightIfMatches(d, -1, -1, false);
    d.RestoreTextColor();
    d.RestorePen();
}

// The common frame of DrawOutline: pen and section brush, the body, the dimensions, restored.
template <class Body>
void outline(C& sketch, CKsDrawing& d, float x0, float y0, Body body)
{
    d.SelectPen(KsDraw::PenSolid, 0, C::outlinePen, true);
    d.SelectSolidBrush(C::sectionFill, true);
    body();
    sketch.DrawDimensions(d, x0, y0);
    d.RestoreBrush();
    d.RestorePen();
}

// Dimensions shared by several shapes.
Dimension h(float x) { return {21122, 21120, {{x, 0, x, 300}}}; }
Dimension rd(Line l) { return {21138, 21136, {l}, true}; }
}

void CStalProfilTegneinfo::Draw(CKsDrawing& drawing, int width, int height)
{
    float x0 = 0, y0 = 0;
    if (width * 500 >= height * 500) {
        drawing.SetWorldWindow(1000, 500, 40, 40, 660, 40, 1000, 500, 52);
        x0 = -500;
    } else {
        drawing.SetWorldWindow(500, 1000, 40, 40, 160, 40, 500, 1000, 52);
        y0 = 500;
    }
    DrawOutline(drawing, x0, y0);
}

// I ------------------------------------------------------------------------------------------------

void CStalProfil_I_Tegneinfo::DrawOutline(CKsDrawing& d, float x0, float y0)
{
    outline(*this, d, x0, y0, [&] {
        section(d, x0, y0, {{{0, 0}, {300, 0}, {300, 30}, {165, 30}, {165, 270}, {300, 270}, {300, 300}, {0, 300},
                             {0, 270}, {135, 270}, {135, 30}, {0, 30}, {0, 0}}});
        elevation(d, {0, 30, 300, 270}, false);
        breakAndCut(d, x0, y0, {});
    });
}

void CStalProfil_I_Tegneinfo::DrawDimensions(CKsDrawing& d, float x0, float y0)
{
    dimensions(*this, d, x0, y0,
               {h(-80), {21130, 21128, {{-40, 0, -40, 30}, {-40, 270, -40, 300}}}, {21126, 21124, {{0, 380, 300, 380}}},
                {21134, 21132, {{135, 340, 165, 340}}}, rd({95, 230, 123, 258})});
}

// Mono-symmetric I --------------------------------------------------------------------------------

void CStalProfil_UsI_Tegneinfo::DrawOutline(CKsDrawing& d, float x0, float y0)
{
    outline(*this, d, x0, y0, [&] {
        section(d, x0, y0, {{{0, 0}, {300, 0}, {300, 40}, {165, 40}, {165, 270}, {270, 270}, {270, 300}, {30, 300},
                             {30, 270}, {135, 270}, {135, 40}, {0, 40}, {0, 0}}});
        elevation(d, {0, 40, 300, 270}, false);
        breakAndCut(d, x0, y0, {{150, 125}, {150, 100}});
    });
}

void CStalProfil_UsI_Tegneinfo::DrawDimensions(CKsDrawing& d, float x0, float y0)
{
    dimensions(*this, d, x0, y0,
               {h(-160), {21250, 21248, {{-40, 270, -40, 300}}}, {21246, 21244, {{-40, 0, -40, 40}}},
                {21242, 21240, {{30, 380, 270, 380}}}, {21238, 21236, {{0, -40, 300, -40}}},
                {21134, 21132, {{135, 340, 165, 340}}}, rd({95, 230, 123, 258}),
                {21202, 21200, {{-80, 300, -80, 125}}, true}, {21210, 21208, {{-120, 300, -120, 100}}, true}});
}

// Hat ---------------------------------------------------------------------------------------------

void CStalProfil_HATT_Tegneinfo::DrawOutline(CKsDrawing& d, float x0, float y0)
{
    outline(*this, d, x0, y0, [&] {
        section(d, x0, y0, {{{0, 0}, {300, 0}, {300, 40}, {270, 40}, {270, 300}, {30, 300}, {30, 40}, {0, 40}, {0, 0},
                             {60, 40}, {60, 270}, {240, 270}, {240, 40}, {60, 40}, {0, 0}}});
        elevation(d, {0, 30, 300, 300}, false);
        breakAndCut(d, x0, y0, {{150, 125}, {150, 100}});
    });
}

void CStalProfil_HATT_Tegneinfo::DrawDimensions(CKsDrawing& d, float x0, float y0)
{
    dimensions(*this, d, x0, y0,
               {h(-160), {21246, 21244, {{-40, 0, -40, 40}}}, {21250, 21248, {{-40, 270, -40, 300}}},
                {21242, 21240, {{30, 380, 270, 380}}}, {21238, 21236, {{0, -40, 300, -40}}},
                {21134, 21132, {{30, 340, 60, 340}}}, rd({100, 230, 72, 258}),
                {21202, 21200, {{-80, 300, -80, 125}}, true}, {21210, 21208, {{-120, 300, -120, 100}}, true}});
}

// Rectangular hollow section ------------------------------------------------------------------------

void CStalProfil_HUP_Tegneinfo::DrawOutline(CKsDrawing& d, float x0, float y0)
{
    outline(*this, d, x0, y0, [&] {
        d.SetPolyFillMode(KsDraw::FillAlternate, true);
        section(d, x0, y0, {{{0, 0}, {300, 0}, {300, 300}, {0, 300}, {0, 0}, {30, 30}, {30, 270}, {270, 270}, {270, 30},
                             {30, 30}, {0, 0}}});
        d.RestorePolyFillMode();
        elevation(d, {}, true);
        breakAndCut(d, x0, y0, {}, {{0, 270, 300, 270}, {0, 30, 300, 30}});
    });
}

void CStalProfil_HUP_Tegneinfo::DrawDimensions(CKsDrawing& d, float x0, float y0)
{
    dimensions(*this, d, x0, y0, {h(-80), {21126, 21124, {{0, 380, 300, 380}}}, {21186, 21184, {{-40, 0, -40, 30}}}});
}

// Tube ----------------------------------------------------------------------------------------------

void CStalProfil_Ror_Tegneinfo::DrawOutline(CKsDrawing& d, float x0, float y0)
{
    outline(*this, d, x0, y0, [&] {
        d.Ellipse(x0, y0, x0 + 300, y0 + 300);
        d.SelectSolidBrush(boreFill, true);
        d.Ellipse(x0 + 30, y0 + 30, x0 + 270, y0 + 270);
        d.RestoreBrush();
        // The band first, then the whole square over it: the square alone shows.
        d.SelectSolidBrush(webFill, true);
        d.Rectangle(0, 30, 300, 270);
        d.Rectangle(0, 0, 300, 300);
        d.RestoreBrush();
        breakAndCut(d, x0, y0, {});
    });
}

void CStalProfil_Ror_Tegneinfo::DrawDimensions(CKsDrawing& d, float x0, float y0)
{
    dimensions(*this, d, x0, y0, {{21182, 21180, {{-80, 0, -80, 300}}}, {21186, 21184, {{-40, 0, -40, 30}}}});
}

// Angle ---------------------------------------------------------------------------------------------

void CStalProfil_L_Tegneinfo::DrawOutline(CKsDrawing& d, float x0, float y0)
{
    outline(*this, d, x0, y0, [&] {
        section(d, x0, y0, {{{0, 0}, {300, 0}, {300, 30}, {30, 30}, {30, 300}, {0, 300}, {0, 0}}});
        elevation(d, {0, 30, 300, 300}, false);
        breakAndCut(d, x0, y0, {{100, 100}});
    });
}

void CStalProfil_L_Tegneinfo::DrawDimensions(CKsDrawing& d, float x0, float y0)
{
    dimensions(*this, d, x0, y0,
               {h(-120), {21186, 21184, {{-40, 0, -40, 30}, {0, 340, 30, 340}}}, {21126, 21124, {{0, 420, 300, 420}}},
                rd({70, 70, 42, 42}), {21202, 21200, {{-80, 0, -80, 100}}, true},
                {21206, 21204, {{0, 380, 100, 380}}, true}});
}

// Double angle ---------------------------------------------------------------------------------------

void CStalProfil_DobbL_Tegneinfo::DrawOutline(CKsDrawing& d, float x0, float y0)
{
    outline(*this, d, x0, y0, [&] {
        section(d, x0, y0,
                {{{150, 0}, {300, 0}, {300, 30}, {180, 30}, {180, 300}, {150, 300}, {150, 0}},
                 {{150, 0}, {0, 0}, {0, 30}, {120, 30}, {120, 300}, {150, 300}, {150, 0}}});
        elevation(d, {0, 30, 300, 300}, false);
        breakAndCut(d, x0, y0, {{150, 100}});
    });
}

void CStalProfil_DobbL_Tegneinfo::DrawDimensions(CKsDrawing& d, float x0, float y0)
{
    dimensions(*this, d, x0, y0,
               {h(-120), {21186, 21184, {{-40, 0, -40, 30}, {150, 340, 180, 340}}},
                {21126, 21124, {{150, 420, 300, 420}}}, rd({220, 70, 192, 42}),
                {21202, 21200, {{-80, 0, -80, 100}}, true}});
}

// Channel -------------------------------------------------------------------------------------------

void CStalProfil_U_Tegneinfo::DrawOutline(CKsDrawing& d, float x0, float y0)
{
    outline(*this, d, x0, y0, [&] {
        section(d, x0, y0, {{{0, 0}, {300, 0}, {300, 30}, {30, 30}, {30, 270}, {300, 270}, {300, 300}, {0, 300},
                             {0, 270}, {0, 0}}});
        elevation(d, {0, 30, 300, 270}, false);
        breakAndCut(d, x0, y0, {{100, 150}, {-100, 150}});
    });
}

void CStalProfil_U_Tegneinfo::DrawDimensions(CKsDrawing& d, float x0, float y0)
{
    dimensions(*this, d, x0, y0,
               {h(-80), {21130, 21128, {{-40, 0, -40, 30}, {-40, 270, -40, 300}}}, {21126, 21124, {{0, 420, 300, 420}}},
                {21134, 21132, {{0, 340, 30, 340}}}, rd({70, 230, 42, 258}), {21206, 21204, {{0, 380, 100, 380}}, true},
                {21210, 21208, {{-100, 380, 0, 380}}, true}});
}

// Tee -------------------------------------------------------------------------------------------------

void CStalProfil_T_Tegneinfo::DrawOutline(CKsDrawing& d, float x0, float y0)
{
    outline(*this, d, x0, y0, [&] {
        section(d, x0, y0, {{{135, 0}, {165, 0}, {165, 270}, {300, 270}, {300, 300}, {0, 300}, {0, 270}, {135, 270},
                             {135, 0}, {135, 0}}});
        elevation(d, {0, 0, 300, 270}, false);
        breakAndCut(d, x0, y0, {{150, 225}});
    });
}

void CStalProfil_T_Tegneinfo::DrawDimensions(CKsDrawing& d, float x0, float y0)
{
    dimensions(*this, d, x0, y0,
               {h(-120), {21130, 21128, {{-40, 270, -40, 300}}}, {21126, 21124, {{0, 380, 300, 380}}},
                {21134, 21132, {{135, 340, 165, 340}}}, rd({95, 230, 123, 258}),
                {21202, 21200, {{-80, 300, -80, 225}}, true}});
}

CTegneInfo* KsNewProfileSketch(int shape)
{
    using namespace KsProfileShapes;
    switch (shape) {
    case shapeI: return new CStalProfil_I_Tegneinfo;
    case shapeUsymmI: return new CStalProfil_UsI_Tegneinfo;
    case shapeHATT: return new CStalProfil_HATT_Tegneinfo;
    case shapeHUP: return new CStalProfil_HUP_Tegneinfo;
    case shapeRor: return new CStalProfil_Ror_Tegneinfo;
    case shapeL: return new CStalProfil_L_Tegneinfo;
    case shapeDobbL: return new CStalProfil_DobbL_Tegneinfo;
    case shapeU: return new CStalProfil_U_Tegneinfo;
    case shapeT: return new CStalProfil_T_Tegneinfo;
    default: return new CTegneInfo;
    }
}
