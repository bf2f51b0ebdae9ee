#pragma once

// The beam program's envelope figures: one quantity of the plane beam each, with fixed fields,
// the extremes labelled with two decimals, and the figure sets of the diagram window and of the
// statics report.

#include "BjelkeFigure.h"

class CStatBjelkKsRec;
class CTovDocument;

namespace lastra {

// Text ids of the figures' titles (program texts of this program). They sit apart from the
// section results' texts 1840 to 1851, whose short headings ("mvy'" at 1846) the design tables
// print in the same program.
namespace FigureText {
enum : int {
    ulsMoment = 18840, ulsShear = 18841, slsDisplacement = 18842, slsMoment = 18843, slsShear = 18844,
    curvesMoments = 18845, curvesShear = 18846, curvesDisplacements = 18847,
};
}

// The common rules of this program's envelope figures: nothing drawn below 1e−20, the curves'
// extremes labelled with two decimals, once where the curves meet; the labels of a negated
// quantity show the value negated, the curve is plotted as stored.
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
    bool LabelsMeetingCurvesOnce() const override { return true; }
    // The sagging moment's curve passes through the span summary's largest moment, where the
    // shear is zero: the label is the span table's value.
    bool PeakBetweenSections(CStavKsElem* span, int field, CMinMaxPoint& peak) const override;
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
