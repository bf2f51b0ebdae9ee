#pragma once

// The plain rules of the member design of a continuous beam: which value governs an envelope,
// what a moment diagram says about its shape, the equivalent uniform moment factor of fire
// design, and how a section's forces turn with the rotation of its profile. No records here.

#include <cstddef>

namespace KsDesignRules {

// A candidate replaces the current value of an envelope when the current is still 0.0, or when
// the candidate applies and is greater than the current or the current does not apply. Equal
// values keep the current one: the earlier pattern or combination governs.
bool Governs(float candidate, float current);

// A moment diagram over the check sections of a member (kNm, positions in mm from its start).
struct MomentDiagram {
    int count = 0;
    double m1 = 0, m2 = 0;        // at the first and the last section
    double sumDeviation = 0;      // Σ d, d = M1 + (M2 − M1)·x/L − M, the departure from the chord
    double largestDeviation = 0;  // largest |d|
    double largestMoment = 0;     // both start at 0 (the moment range of β_M)
    double smallestMoment = 0;
    double highestMoment = 0;     // the diagram's own extremes
    double lowestMoment = 0;
    double midMoment = 0;         // at L/2, linear between the sections either side
};
// Where mid-span lies among the sections: between section `before` and the next, at `share` of
// the way (0 to 1; the next section itself where the two coincide).
struct MidSpan {
    std::size_t before = 0;
    double share = 0;
};
MidSpan MidSpanOf(const double* positions, std::size_t count, double length);
MomentDiagram AnalyseMoments(const double* positions, const double* moments, std::size_t count, double length);

// The moment data the check engine forms its moment factors from: the shape coefficient k of
// the deviation ratio |Σd/(n − 1)| / max|d| (0.125 for a ratio of 1 or more, 0 for a negative
// one) and the span moment (the diagram's extreme when it passes both end moments, else the
// moment at mid-span, where Table B.3 reads M_s, or for Table B.3 the mean of the end moments
// where that gives the larger C_m).
double ShapeCoefficient(const MomentDiagram& diagram);
// Annex A's Table A.2 takes a curved diagram for one with lateral load whichever way it bows: its
// span moment is read at mid-span alone.
enum class SpanReading { tableB3, tableA2 };
double SpanMoment(const MomentDiagram& diagram, SpanReading reading = SpanReading::tableB3);

// β_M of EN 1993-1-2 Table 4.2 from the diagram: the end-moment part 1.8 − 0.7ψ blended towards
// the lateral-load part by the share of the deviation in the moment range, with the deviation
// ratio A = |Σd/n| / max|d|.
double EquivalentMomentFactor(const MomentDiagram& diagram);
// β_M of a member with a free end in the plane (root at the first section where rootAtStart, else
// at the last): at most that of its mirror image over twice its length with the root at
// mid-length, as Table 4.2 reads that member: the tip's moment at both ends (ψ = 1, 1.1) blended
// towards 1.4, the lateral-load value of its peaked diagram, by the departure from the tip's
// moment in the moment range.
double CantileverMomentFactor(const MomentDiagram& diagram, bool rootAtStart);

// The design forces of a section (its capacity record's fields 4 to 7: M about z, M about y,
// V along z, V along y) from the analysis' moments Ma, Mb and shears Va, Vb, by the rotation r
// of the section's profile (0 upright; 1, 2, 3 turned; any other as 0).
struct DesignForces {
    float mz = 0, my = 0, vz = 0, vy = 0;
};
DesignForces MapByRotation(int rotation, float ma, float mb, float va, float vb);

// D = E·I·|δ|max/(L²·|M|max) of EN 1993-1-1 Table A.2 for a member with a free end: its diagram
// (positions in mm in order, moments in kNm, linear between sections) bent as a cantilever held
// at its root (the first section, or the last where rootAtStart is false), over the buckling
// length L = 2 × its length of a clamped root. 0 for fewer than two sections or no moment.
double CantileverDeflectionRatio(const double* positions, const double* moments, std::size_t count, bool rootAtStart);

// Where check sections go at a change of geometry at b along a member (the last section at or
// before b at e, or −1000; the first after b at f): nothing when both lie within 0.25 mm;
// otherwise a pair at b ∓ 0.15 mm, made of new sections or of the near one moved, by the
// tolerance t = 0.005·L.
enum class BoundaryPlan { keep, addBoth, moveAfterAddBefore, moveBeforeAddAfter };
BoundaryPlan PlanBoundary(double b, double e, double f, double length);
constexpr double boundaryOffset = 0.15;   // mm either side of the change
constexpr double boundaryNear = 0.25;     // mm: sections this close stand for the change already
constexpr double boundaryTolerance = 0.005;

}  // namespace KsDesignRules
