#pragma once

#include "KsMatrise.h"

#include <vector>

// The displacement method on a line of elements, node j at DOF j (axial) or 2j, 2j+1
// (displacement, rotation of a bending plane); element k joins nodes k and k+1. The caller owns
// the model (nodes, elements), the end-force tables of the pattern (2 × 7 each, N and N·mm:
// fixed-end forces in, completed end forces out) and the inverses, which are rebuilt only when
// asked, so later patterns only multiply. Nothing here prints; a status goes up and
// AnalysisErrorCode turns it into the system's code in one place.

// Plane index 0 is the vertical plane (2), 1 the horizontal plane (3).
struct SystemNode {
    bool fixedAxial = false;
    bool fixedDisplacement[2] = {false, false};
    bool fixedRotation[2] = {false, false};
    double rotationalSpring = 0.0;   // N·mm/rad, on the rotation of both planes
};

struct SystemElement {
    double length = 0.0;             // mm
    double modulus = 0.0;            // N/mm²
    double area = 0.0;               // mm²
    double inertia[2] = {0.0, 0.0};  // mm⁴, about y (vertical plane) and z (horizontal plane)
    bool endReleased[2] = {false, false};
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

    // Rebuilds the axial inverse when rebuild is set (and clears it), then solves: displacements
    // along x (mm) into axial, F(·, 3) completed. An inversion error fails the solve.
    SolveStatus SolveAxial(std::vector<CKsMatrise>& endForces, bool& rebuild, CKsMatrise& inverse,
                           std::vector<double>& axial) const;
    // The same for one bending plane (0 or 1): displacements (mm) and rotations (rad) of node j
    // at 2j and 2j+1. Under second order each element's stiffness takes the axial force that
    // this pattern's end forces hold, F(0, 3), compression negative.
    SolveStatus SolveBending(std::vector<CKsMatrise>& endForces, int plane, bool secondOrder,
                             bool& rebuild, CKsMatrise& inverse, std::vector<double>& displacements) const;

    // Σ of the end forces in a column over the element ends at node j: the support force when
    // the node restrains that direction (shear columns: upward reaction; N, N·mm).
    static double NodeForce(const std::vector<CKsMatrise>& endForces, int node, int column);

private:
    bool Matches(const std::vector<CKsMatrise>& endForces) const;
    double AxialForce(const std::vector<CKsMatrise>& endForces, int k, bool secondOrder) const;
    bool ElementBending(const std::vector<CKsMatrise>& endForces, int k, int plane, bool secondOrder,
                        CKsMatrise& stiffness) const;

    const std::vector<SystemNode>& m_nodes;
    const std::vector<SystemElement>& m_elements;
};
