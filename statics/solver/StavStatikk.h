#pragma once

#include "KsMatrise.h"

#include <span>
#include <vector>

// The element kernels of the member statics, in the element's basic system: axial stiffness,
// bending stiffness with the stability functions of an axial force, the carry-over factor, the
// buckling-length factor of the initial curvature and the section integration with its
// second-order iteration. Units mm, N, N·mm; an axial force is negative in compression. The
// kernels hold no state, never print and answer failures as values.

// ρ = N · L² / (π² · E · I): the axial force as a fraction of the element's Euler load, negative
// in compression. NaN when an input is not finite or E · I or L is not positive.
double AxialForceRatio(double axialForce, double length, double modulus, double inertia);

// The end-rotation flexibility factors φ₃ (near) and φ₄ (far) of a member under axial force,
// both 1 at ρ = 0. Compression, u = π·√−ρ: φ₃ = (3/u)(1/u − cot u), φ₄ = (6/u)(1/sin u − 1/u);
// tension with the hyperbolic functions. Near ρ = 0 their series are used, since the closed forms
// cancel. −1 (invalid) at or beyond the Euler load (ρ ≤ −1) and for a non-finite ρ.
struct StabilityFactors {
    double near = 1.0;
    double far = 1.0;
    bool IsValid() const { return near >= 0.0 && far >= 0.0; }
};
StabilityFactors ComputeStabilityFactors(double rho);
double StabilityFunctionNear(double rho);
double StabilityFunctionFar(double rho);

// The bending stiffness terms of one plane (plane 2 vertical, 3 horizontal).
struct BendingTerms {
    double kvv = 0.0;        // 12EI/L³ · g + N/L, g = (2φ₃ + φ₄) / (4φ₃² − φ₄²)
    double kvt = 0.0;        // 6EI/L² · g, negated in plane 3
    double ktt = 0.0;        // 4EI/L · 3φ₃ / (4φ₃² − φ₄²)
    double kttFar = 0.0;     // 2EI/L · 3φ₄ / (4φ₃² − φ₄²)
};
// False for invalid stability factors or inputs; terms are then left as they were.
bool ComputeBendingTerms(double modulus, double inertia, double length, double axialForce,
                         int plane, BendingTerms& terms);

// [[k, −k], [−k, k]], k = E · A / L. False, the matrix untouched, when the inputs are not finite
// or E · A or L is not positive.
bool FillAxialStiffness(double modulus, double area, double length, CKsMatrise& matrix);

// The 4 × 4 over (v₀, θ₀, v₁, θ₁); with the moment released at the element end, θ₁ is condensed
// out and its row and column are zero. False, the matrix untouched, when the terms fail (the
// axial force at or beyond the Euler load).
bool FillBendingStiffness(double modulus, double inertia, double length, double axialForce,
                          int plane, bool endReleased, CKsMatrise& matrix);
// The same into k[16], row by row.
bool FillBendingStiffness(double modulus, double inertia, double length, double axialForce, int plane,
                          bool endReleased, double* k);

// c = φ₄ / (2φ₃), 0.5 without axial force; −1 when the factors are invalid.
double CarryOverFactor(double rho);

// Support kinds met by the scans for the buckling length of the initial curvature.
enum class SupportKind { free = 0, pinned = 1, clamped = 6, rotationOnly = 9 };
// The buckling-length factor of a length between two support kinds: (6,6) 0.5; (6,1), (6,9),
// (1,6), (9,6) 0.7; (1,1), (9,9) 1.0; (6,0), (0,6), (1,9), (9,1) 2.0; every other pair 4.0.
double BucklingLengthFactor(SupportKind start, SupportKind end);

// One node of a line of elements, in order along the line, for the buckling-length scans.
struct ScanNode {
    double x = 0.0;                  // mm
    bool translationFixed = false;
    bool rotationFixed = false;
    bool releaseToRight = false;     // the element to the right of the node has its end released
};
// The buckling length (mm) of the element between nodes[startIndex] and nodes[endIndex]. A
// clamped end behind a released element start is taken as a free start at the released node.
// 0 for indices out of order or range.
double ImperfectionLength(std::span<const ScanNode> nodes, int startIndex, int endIndex);
// Whether the scans find no support on one side: the line ends there free (a cantilever, an
// overhang), as the buckling lengths take it. False for indices out of order or range.
bool HasFreeEnd(std::span<const ScanNode> nodes, int startIndex, int endIndex);

// The state of one section copy in one plane during the section integration. moment, inertia and
// axialForce are inputs in the force record's sign (the horizontal moment is reversed in plane 3);
// additionalMoment carries the second-order moment between iterations and starts at 0.
struct SectionStatics {
    double x = 0.0;                  // position from the element start, mm
    double moment = 0.0;             // N·mm
    double inertia = 0.0;            // second moment of area in the plane, mm⁴
    double axialForce = 0.0;         // N, compression negative
    double additionalMoment = 0.0;   // ΔM, N·mm
    double curvature = 0.0;          // 1/mm
    double rotation = 0.0;           // end-rotation accumulator, rad
    double deflection = 0.0;         // mm
    double slope = 0.0;              // dw/dx of the deflection at the section, exact with excess
};

enum class SectionIterationStatus {
    converged = 0,
    notConverging = 1817,   // "Iterasjonen i nedbøyninger konvergerer ikke. ..."
    invalidInput = -1,      // a non-finite or non-positive input, or a non-finite result
};

// Curvature κ = (M + ΔM) / (E · I) (ΔM only in second order), deflections by the angle loads of
// κ on the element as a simply supported span, plus the chord through the end displacements
// w0 and w1. In second order ΔM = −N · (w − w0) (plane 2; +N in plane 3) is iterated, at most
// maxIterations, until no section changes by more than 1/50 of its value; ΔM is then added to
// the moment. iterations answers how many ran.
//
// The curvature between two sections is taken as linear unless excess is given: per interval
// between sections i and i + 1, the area (N·mm²) and first moment about section i (N·mm³) of the
// moment less its chord over the interval (the parabola of a distributed load, the kink of a
// point load, the step of a moment load), which makes the deflections exact for those loads.
struct IntervalExcess {
    double area = 0.0;
    double firstMoment = 0.0;
};
// The extreme of the deflection inside an interval of length h between two sections, from the
// deflection w, slope s (dw/dx) and second derivative c (w'') at both ends: the quintic through
// them, exact for a load varying linearly over an interval of one stiffness. With largest the
// greatest value above both ends, else the least one below both, where the slope turns to zero
// inside; at is its distance from the start. False when there is none.
bool DeflectionExtremeBetween(double h, double w0, double s0, double c0, double w1, double s1, double c1,
                              bool largest, double& at, double& value);

inline constexpr int maxSectionIterations = 20;
SectionIterationStatus IterateSectionStatics(std::span<SectionStatics> sections, double length,
                                             double modulus, int plane, bool secondOrder,
                                             double w0, double w1, int& iterations,
                                             std::span<const IntervalExcess> excess = {});
