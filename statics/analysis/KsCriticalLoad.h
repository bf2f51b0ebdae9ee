#pragma once

// The elastic critical load factors of a line of elements under given axial forces, in one
// bending plane: the factors α at which the line's stiffness under α·N loses positive
// definiteness, with the shape of each mode. The line is the solver's model (nodes, elements,
// releases, restraints, rotational springs) as the analysis holds it. Each element's stiffness is
// exact (the stability functions of StavStatikk), the element cut into pieces so that no piece
// comes near its own Euler load below the search's bound; then the count of negative pivots of an
// LDLᵀ of the banded stiffness is the number of critical factors below α (Sylvester's inertia;
// with every piece short of its clamped-end loads nothing else counts), and the counts bracket
// each factor to a part in 10⁷ (where to count next chosen from the counts and the stiffness's
// eigenvalue nearest zero). Cost per factor: some twenty band factorisations, each linear in the
// number of pieces.

#include "KsSystemSolver.h"

#include <vector>

struct KsCriticalMode {
    double factor = 0.0;              // α
    // Per element, its share of the work the compressions do in the mode, C·∫w'² dx: where the
    // element's compression drives the mode (it bends, or sways as a link).
    std::vector<double> workShare;
    // Per element, its share of the mode's bending energy, EI·∫w''² dx: where the element bends
    // in the mode, driven or not (a short, stiff element holds much of a mode's bending while its
    // compression does little work).
    std::vector<double> bendShare;
};

class KsCriticalLoad {
public:
    // axial: per element its axial force (N, compression negative), as factor 1 has it.
    KsCriticalLoad(const std::vector<SystemNode>& nodes, const std::vector<SystemElement>& elements,
                   const std::vector<double>& axial, int plane);

    // Whether some element is compressed (else no factor exists) and the line is no mechanism.
    bool HasCompression() const { return m_bound > 0.0; }
    bool IsValid() const { return m_valid; }
    // The k-th critical factor (k from 1) with its mode; false when it lies beyond the search's
    // bound (four times the least clamped-end factor of the elements: above the third factor).
    bool Mode(int k, KsCriticalMode& mode);

private:
    struct Piece {
        std::size_t element;
        int node;          // the piece's first node in the refined line
        double length;
        bool endReleased;  // the element's end release, on its last piece
    };
    // The stiffness at α into m_band; false where a piece has no stiffness.
    bool Assemble(double alpha, bool elasticOnly);
    // Negative pivots of the LDLᵀ of m_band (factor kept in m_factor); −1 on failure.
    int Factor();
    // The count at α, or a hair beside it (α then answers where).
    int Count(double& alpha);
    void Solve(std::vector<double>& b) const;
    // The stiffness's eigenvalue nearest zero at the last factorisation, estimated from x (left
    // as the next start; y: room).
    double NearestEigenvalue(std::vector<double>& x, std::vector<double>& y) const;
    bool LocalStiffness(const Piece& piece, double alpha, bool elasticOnly, double* k) const;

    const std::vector<SystemNode>& m_nodes;
    const std::vector<SystemElement>& m_elements;
    std::vector<double> m_axial;
    int m_plane;
    std::vector<Piece> m_pieces;
    std::vector<int> m_nodeAt;  // per original node, its node in the refined line
    std::vector<char> m_restrained;
    int m_size = 0;
    double m_bound = 0.0;
    bool m_valid = false;
    std::vector<double> m_band, m_factor, m_pivots;
    // The counts met so far: (α, count), for the brackets of later factors.
    std::vector<std::pair<double, int>> m_samples;
};
