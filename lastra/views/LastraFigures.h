#pragma once

// The beam program's envelope figures: one quantity of the plane beam each, with fixed fields,
// every section labelled with two decimals, and the figure sets of the diagram window and of the
// statics report.

#include "BjelkeFigure.h"

class CStatBjelkKsRec;
class CTovDocument;

namespace lastra {

// Text ids of the figures' titles (program texts of this program).
namespace FigureText {
enum : int {
    ulsMoment = 1840, ulsShear = 1841, slsDisplacement = 1842, slsMoment = 1843, slsShear = 1844,
    curvesMoments = 1845, curvesShear = 1846, curvesDisplacements = 1847,
};
}

// The common rules of this program's envelope figures: nothing drawn below 1e−20, a label at
// every point, two decimals; the labels of a negated quantity show the value negated, the curve
// is plotted as stored.
class CLastraMinMaxFigure : public CMinMaxFigure {
public:
    static constexpr float threshold = 1e-20f;
    CLastraMinMaxFigure(float viewExtent, float worldExtent, float worldOffset, int listId, int index, int firstField,
                        int secondField, bool negated, int titleId)
        : CMinMaxFigure(viewExtent, worldExtent, worldOffset, listId, index, firstField, secondField, negated, false,
                        false, titleId)
    {
    }
    const char* GetValueFormat() const override { return "%.2f"; }

protected:
    float SmallestMagnitude() const override { return threshold; }
    bool LabelsEveryPoint() const override { return true; }
};

// Moment (section forces: smallest 5 and largest 2 stored, shown negated).
class CMinMaxMomentFigure : public CLastraMinMaxFigure {
public:
    CMinMaxMomentFigure(float a, float b, float c, int listId, int index, int titleId)
        : CLastraMinMaxFigure(a, b, c, listId, index, 5, 2, true, titleId) {}
};

// Shear (largest 11 and smallest 8, as stored).
class CMinMaxSkjaerFigure : public CLastraMinMaxFigure {
public:
    CMinMaxSkjaerFigure(float a, float b, float c, int listId, int index, int titleId)
        : CLastraMinMaxFigure(a, b, c, listId, index, 11, 8, false, titleId) {}
};

// Displacement (smallest 2 and largest 1 stored upward, shown downward).
class CMinMaxForskyFigure : public CLastraMinMaxFigure {
public:
    CMinMaxForskyFigure(float a, float b, float c, int listId, int index, int titleId)
        : CLastraMinMaxFigure(a, b, c, listId, index, 2, 1, true, titleId) {}
};

// The serviceability envelopes of moment and shear, with their own titles.
class CMinMaxMomentBruksFigure : public CLastraMinMaxFigure {
public:
    CMinMaxMomentBruksFigure(float a, float b, float c, int listId, int index)
        : CLastraMinMaxFigure(a, b, c, listId, index, 5, 2, true, FigureText::slsMoment) {}
};

class CMinMaxSkjaerBruksFigure : public CLastraMinMaxFigure {
public:
    CMinMaxSkjaerBruksFigure(float a, float b, float c, int listId, int index)
        : CLastraMinMaxFigure(a, b, c, listId, index, 11, 8, false, FigureText::slsShear) {}
};

// Whether the beam has a combination of type 0 or 8 (ultimate or fire), of types 1 to 3.
bool HasUltimateOrFire(CStatBjelkKsRec* root);
bool HasServiceability(CStatBjelkKsRec* root);

// The figures of the diagram window for its combination (none: the envelopes), made by the given
// maker with the size arguments (5000, 50000, 500 in the window).
using FigureMaker = std::function<void(CLastraMinMaxFigure* figure)>;
void MakeWindowFigures(CTovDocument* document, CKsRecord* combination, float a, float b, float c,
                       const FigureMaker& add);

// This program's figures, report and texts in the beam layer; Uninstall restores the beam's
// figures and report (the program's texts stay).
void InstallPresentation();
void UninstallPresentation();

}  // namespace lastra
