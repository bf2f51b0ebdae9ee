#pragma once

#include "KsTegneInfo.h"

#include <memory>
#include <string>

// The explanatory sketches of the beam input: schematic pictures of a beam, its supports, loads,
// forces or a column section, each labelled element drawn between HighlightIfMatches calls with
// its (table or control id, column id), so that the focused column's element shows in the
// highlight colour. Colours by role from the beam's colour table.

// The beam sketches' common drawing: a world of −100 to 1000 both ways in the pane, aspect kept.
class CHovedTegneInfo : public CTegneInfo {
    KS_DECLARE_DYNAMIC(CHovedTegneInfo)
public:
    void Draw(CKsDrawing& drawing, int width, int height) override;
    virtual void DrawFigure(CKsDrawing& drawing, float x, float y) { (void)drawing, (void)x, (void)y; }
    virtual void DrawLabels(CKsDrawing& drawing, float x, float y) { (void)drawing, (void)x, (void)y; }

protected:
    // The element of the pair between the highlight calls.
    template <class F>
    void Element(CKsDrawing& drawing, int table, int column, F draw)
    {
        HighlightIfMatches(drawing, table, column, false);
        draw();
        HighlightIfMatches(drawing, -1, -1, false);
    }
};

// The main geometry: forms 201 (supports table 2000, spans table 2001), the supports view and
// dialogs 229, 230 and 236.
class CHovedGeomTegneInfo : public CHovedTegneInfo {
    KS_DECLARE_SERIAL(CHovedGeomTegneInfo)
public:
    void DrawFigure(CKsDrawing& drawing, float x, float y) override;
    void DrawLabels(CKsDrawing& drawing, float x, float y) override;
};

// Span and section forces: forms 216 and 217 (tables 2005 and 2006).
class CKrefterTegneInfo : public CHovedTegneInfo {
    KS_DECLARE_SERIAL(CKrefterTegneInfo)
public:
    void DrawFigure(CKsDrawing& drawing, float x, float y) override;
    void DrawLabels(CKsDrawing& drawing, float x, float y) override;
};

// Displacements: form 213 (table 2003).
class CForskyvningerTegneInfo : public CHovedTegneInfo {
    KS_DECLARE_SERIAL(CForskyvningerTegneInfo)
public:
    void DrawFigure(CKsDrawing& drawing, float x, float y) override;
    void DrawLabels(CKsDrawing& drawing, float x, float y) override;
};

// Support forces: form 214 (table 2004).
class COpplKrefterTegneInfo : public CHovedTegneInfo {
    KS_DECLARE_SERIAL(COpplKrefterTegneInfo)
public:
    void DrawFigure(CKsDrawing& drawing, float x, float y) override;
    void DrawLabels(CKsDrawing& drawing, float x, float y) override;
};

// Loads: form 208 and dialog 228 (table 2012).
class CHovedLastTegneInfo : public CHovedTegneInfo {
    KS_DECLARE_SERIAL(CHovedLastTegneInfo)
public:
    void DrawFigure(CKsDrawing& drawing, float x, float y) override;
    void DrawLabels(CKsDrawing& drawing, float x, float y) override;
};

// Segments: form 235 (table 1950); a world of 1100 by 800.
class CAvsnittTegneInfo : public CHovedTegneInfo {
    KS_DECLARE_SERIAL(CAvsnittTegneInfo)
public:
    void Draw(CKsDrawing& drawing, int width, int height) override;
    void DrawFigure(CKsDrawing& drawing, float x, float y) override;
    void DrawLabels(CKsDrawing& drawing, float x, float y) override;
};

// The column sketches: the section and its beam side by side in a pane at least as wide as high,
// one above the other otherwise.
class CBetbjTegneInfo : public CTegneInfo {
    KS_DECLARE_DYNAMIC(CBetbjTegneInfo)
public:
    void Draw(CKsDrawing& drawing, int width, int height) override;
    virtual void DrawFigure(CKsDrawing& drawing, float x, float y) { (void)drawing, (void)x, (void)y; }
    virtual void DrawLabels(CKsDrawing& drawing, float x, float y) { (void)drawing, (void)x, (void)y; }
};

class CBetbjTegneInfoS : public CBetbjTegneInfo {
    KS_DECLARE_DYNAMIC(CBetbjTegneInfoS)
protected:
    // The beam line over the column with its two arrows.
    static void DrawBeamOverColumn(CKsDrawing& drawing, float x, float y);
};

// A rectangular column section.
class CBetbjTegneInfoRS : public CBetbjTegneInfoS {
    KS_DECLARE_SERIAL(CBetbjTegneInfoRS)
public:
    void DrawFigure(CKsDrawing& drawing, float x, float y) override;
};

// With its dimensions "b" (control 1722) and "h" (1718): the column view of a rectangular column.
class CBetbjTegneInfoRSGeom : public CBetbjTegneInfoRS {
    KS_DECLARE_SERIAL(CBetbjTegneInfoRSGeom)
public:
    void DrawLabels(CKsDrawing& drawing, float x, float y) override;
};

// A circular column section, outer and inner circle.
class CBetbjTegneInfoSS : public CBetbjTegneInfoS {
    KS_DECLARE_SERIAL(CBetbjTegneInfoSS)
public:
    void DrawFigure(CKsDrawing& drawing, float x, float y) override;
};

// With its diameters "dy" (control 1730) and "di" (1734).
class CBetbjTegneInfoSSGeom : public CBetbjTegneInfoSS {
    KS_DECLARE_SERIAL(CBetbjTegneInfoSSGeom)
public:
    void DrawLabels(CKsDrawing& drawing, float x, float y) override;
};

// The column view's sketch: one sketch of each kind and a plain one, chosen by the column type's
// text ("Rektangulær", "Sirkulær"; "Vegg", "Generell" and anything else the plain one that draws
// nothing). Owns the three; the view shows the chosen one.
class KsColumnSketches {
public:
    CTegneInfo* Select(const std::string& columnType);
    CTegneInfo* Current() const { return m_pCurrent; }

private:
    CBetbjTegneInfoRSGeom m_rectangle;
    CBetbjTegneInfoSSGeom m_circle;
    CTegneInfo m_none;
    CTegneInfo* m_pCurrent = &m_none;
};

// The sketch of a beam form or dialog by its id (forms 201, 208, 213, 214, 216, 217, 235; dialogs
// 228, 229, 230, 236), or null; form 203 shows the column sketches above.
std::unique_ptr<CTegneInfo> KsCreateBeamSketch(int formId);

// Registers the sketches above by their form and dialog ids, so that the forms and dialogs find
// them (KsSketches).
void KsRegisterBeamSketches();
