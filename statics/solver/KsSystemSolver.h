#pragma once

#include "KsMatrise.h"

#include <cstddef>
#include <vector>

// The displacement method on a line of elements, node j at DOF j (axial) or 2j, 2j+1
// (displacement, rotation of a bending plane); element k joins nodes k and k+1. The caller owns
// the model (nodes, elements), the end-force tables of the pattern (2 × 7 each, N and N·mm:
// fixed-end forces in, completed end forces out) and the factorisations, which are rebuilt only
// when asked, so later patterns only substitute. Both systems are banded (axial tridiagonal,
// bending half-bandwidth 3), so a factorisation and a solve each cost time linear in the number of
// elements. Nothing here prints; a status goes up and AnalysisErrorCode turns it into the
// system's code in one place.

// Plane index 0 is the vertical plane (2), 1 the horizontal plane (3).
struct SystemNode {
    bool fixedAxial = false;
    bool fixedDisplacement[2] = {false, false};
    bool fixedRotation[2] = {false, false};
    double rotationalSpring[2] = {0.0, 0.0};   // N·mm/rad, on the rotation of each plane
};

struct SystemElement {
    double length = 0.0;             // mm
    double modulus = 0.0;            // N/mm²
    double area = 0.0;               // mm²
    double inertia[2] = {0.0, 0.0};  // mm⁴, about y (vertical plane) and z (horizontal plane)
    bool endReleased[2] = {false, false};
    // For the initial curvature (second order): the span the element lies in (spans numbered
    // along the beam), that span's length (mm) and per plane the buckling length of the element's
    // stretch between restraints (mm). FillInitialCurvature fills them.
    int span = -1;
    double spanLength = 0.0;
    double imperfectionLength[2] = {0.0, 0.0};
    // Per plane the bow e0 over that length (EN 1993-1-1 Table 5.1 by the member's buckling curve
    // and section method; the caller gives it), and the stretch between the plane's displacement
    // restraints that bows to one side as a whole (numbered along the beam from 0).
    double bowRatio[2] = {1.0 / 200.0, 1.0 / 200.0};
    int bowStretch[2] = {-1, -1};
};

enum class SolveStatus {
    ok,
    zeroPivot,
    nearlySingular,
    negativePivot,
    noBendingStiffness,   // the axial force at or beyond the element's Euler load
    tooManyNodes,
    negativeCarryOver,    // a released element beyond its stability limit
    badModel,             // sizes of nodes, elements and tables do not match
};

// The analysis driver's code (1-5) and message id of a failed solve; {0, 0} for ok and for a
// negative carry-over, which fails the solve without a message.
struct AnalysisError {
    int code = 0;
    int messageId = 0;
};
AnalysisError AnalysisErrorCode(SolveStatus status);

// A factorisation of one system, owned by the caller and kept between load patterns. Assemble
// into the symmetric band (element (i, j), |i − j| ≤ bandwidth, stored once), restrain, then
// factor: tridiagonal elimination for the axial system, banded Cholesky (Uᵀ U) for a bending
// system. Until a factorisation succeeds, and after one fails, nothing is factored and Solve
// refuses, so a stale factor is never used.
class KsSystemFactor {
public:
    // An n × n zero band of that half-bandwidth; drops any factor.
    void Reset(int size, int bandwidth);
    int GetSize() const { return m_size; }
    int GetBandwidth() const { return m_bandwidth; }
    bool IsFactored() const { return m_factored; }

    // Adds the upper band part of a symmetric block at (offset, offset); false when it does not fit.
    bool AddBlock(int offset, const double* block, int blockSize);
    void AddDiagonal(int i, double value);
    // Zeroes row and column i of the band and sets K(i, i) = 1.
    void Restrain(int i);
    // K(i, j) for j ≥ i inside the band, else 0.
    double At(int i, int j) const;

    // Gauss-Jordan elimination of a tridiagonal K (bandwidth 1), each row combined only with its
    // neighbour, forward then backward. zeroPivot for a pivot below 1e-150 in magnitude or a
    // non-finite element; nearlySingular when rows of too different stiffness would be combined
    // (the smaller of a row's diagonal and what is taken off it non-zero and below 1e-10 of the
    // larger) or the factor overflows; badModel for another bandwidth.
    SolveStatus FactorTridiagonal();
    // K = Uᵀ U. Pivot i: q = K(i, i) − Σ U(k, i)², r = q / K(i, i): r below 1e-150 (or NaN, or q
    // negative) is negativePivot when |r| ≥ 1e-150 or q < 0, else zeroPivot; zeroPivot too for a
    // non-finite element, and, with mechanismTest, for a pivot with U(i, i)² ≤ singularRatio ·
    // K(i, i) once the whole factor is through (a mechanism leaves a pivot at round-off size);
    // nearlySingular when U overflows. The ratio test is sound only where the elements' stiffnesses
    // are alike: a short element beside long ones leaves the same small ratios in a sound system.
    SolveStatus FactorCholesky(bool mechanismTest = true);
    // Solves K x = b in place. badModel when nothing is factored or b has the wrong size;
    // zeroPivot for a non-finite b; nearlySingular when x overflows (b then holds no solution).
    SolveStatus Solve(std::vector<double>& b) const;

    // Relative size of a Cholesky pivot, q / K(i, i), below which the system is a mechanism.
    static constexpr double singularRatio = 1e-10;

private:
    std::size_t Index(int i, int j) const
    {
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(m_bandwidth + 1) +
               static_cast<std::size_t>(j - i);
    }

    int m_size = 0;
    int m_bandwidth = 0;
    bool m_factored = false;
    bool m_cholesky = false;
    std::vector<double> m_band;     // K, row i holding K(i, i .. i + bandwidth)
    std::vector<double> m_factor;   // U (Cholesky), or pivots and multipliers (tridiagonal)
};

class KsSystemSolver {
public:
    // Columns of the end-force table.
    enum Column : int {
        colMoment2 = 0, colShear2 = 1, colSectionShear2 = 2, colAxial = 3,
        colMoment3 = 4, colShear3 = 5, colSectionShear3 = 6, tableColumns = 7,
    };
    static constexpr int maxNodes = 500;

    KsSystemSolver(const std::vector<SystemNode>& nodes, const std::vector<SystemElement>& elements)
        : m_nodes(nodes), m_elements(elements) {}

    // Refactors the axial system when rebuild is set (and clears it), then solves: displacements
    // along x (mm) into axial, F(·, 3) completed. A failed factorisation fails the solve and
    // keeps the flag set.
    SolveStatus SolveAxial(std::vector<CKsMatrise>& endForces, bool& rebuild, KsSystemFactor& factor,
                           std::vector<double>& axial) const;
    // The same for one bending plane (0 or 1): displacements (mm) and rotations (rad) of node j
    // at 2j and 2j+1. Under second order each element's stiffness takes the axial force that
    // this pattern's end forces hold, compression negative; with initialCurvature too, a
    // compressed element takes besides its loads the equivalent uniform load 8·|N|·e0/P² of a
    // bow e0 = bowRatio·P over its buckling length P, to the side SetBowDirections gives its
    // stretch (span data of the elements required: badModel without it).
    SolveStatus SolveBending(std::vector<CKsMatrise>& endForces, int plane, bool secondOrder,
                             bool initialCurvature, bool& rebuild, KsSystemFactor& factor,
                             std::vector<double>& displacements) const;
    // Whether the plane's bending system is a mechanism by its structure alone: the same line of
    // elements, releases, springs and restraints with every element of unit length and stiffness,
    // whose pivots are all alike unless a motion needs no force.
    bool IsMechanism(int plane) const;

    // Σ of the end forces in a column over the element ends at node j: the support force when
    // the node restrains that direction (shear columns: upward reaction; N, N·mm).
    static double NodeForce(const std::vector<CKsMatrise>& endForces, int node, int column);

    // Fills span, spanLength and imperfectionLength of every element: spanOfElement holds each
    // element's span index (one per element, equal along a span), a span's length is the sum of
    // its elements' lengths, and the buckling length comes from the scans over the nodes'
    // restraints and the elements' releases of each plane; the bow stretches from
    // the nodes' displacement restraints (bowRatio is left as it is). False, nothing changed, when
    // the sizes do not match or an element has no positive length.
    static bool FillInitialCurvature(const std::vector<SystemNode>& nodes, std::vector<SystemElement>& elements,
                                     const std::vector<int>& spanOfElement);

    // The axial loads placed at the element starts in this pattern (N, one per element; none: 0).
    // An element's axial force is −(start load + F(0, 3)): its end column also holds a load
    // placed at its end node, so the mean of the two ends would halve a compression applied there.
    void SetStartAxialLoads(std::vector<double> loads) { m_startAxialLoads = std::move(loads); }
    // The side each stretch of the plane (0 or 1) bows to, by its number: +1 along a load's
    // positive value (downward, or along −y in the horizontal plane), −1 against it, 0 (or beyond
    // the end) no bow. Until it is set, every stretch bows along +1.
    void SetBowDirections(int plane, std::vector<double> directions)
    {
        m_bowDirections[plane] = std::move(directions);
        m_bowDirectionsSet[plane] = true;
    }
    // Where the bows' uniform loads (N/mm, positive as a load's value: downward, or along −y in
    // the horizontal plane) are kept: element k's of plane p at 2k + p, zero where none; the
    // section forces and the element statics add them as the loads they stand for.
    void KeepBowLoads(std::vector<double>* loads) { m_bowLoads = loads; }

private:
    bool Matches(const std::vector<CKsMatrise>& endForces) const;
    double AxialForce(const std::vector<CKsMatrise>& endForces, int k, bool secondOrder) const;
    bool ElementBending(const std::vector<CKsMatrise>& endForces, int k, int plane, bool secondOrder,
                        CKsMatrise& scratch, double* stiffness) const;
    double BowDirection(int plane, int stretch) const;
    bool ApplyInitialCurvature(std::vector<CKsMatrise>& endForces, int k, int plane, double axialForce) const;

    const std::vector<SystemNode>& m_nodes;
    const std::vector<SystemElement>& m_elements;
    std::vector<double> m_startAxialLoads;
    std::vector<double> m_bowDirections[2];
    bool m_bowDirectionsSet[2] = {false, false};
    std::vector<double>* m_bowLoads = nullptr;
};
