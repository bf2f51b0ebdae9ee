#include "KsSystemSolver.h"

#include "StavStatikk.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

AnalysisError AnalysisErrorCode(SolveStatus status)
{
    // Codes 1-5 of the analysis driver, shown as messages 1860-1864.
    switch (status) {
    case SolveStatus::zeroPivot: return {1, 1860};
    case SolveStatus::nearlySingular: return {2, 1861};
    case SolveStatus::negativePivot:
    case SolveStatus::noBendingStiffness: return {3, 1862};
    case SolveStatus::tooManyNodes: return {5, 1864};
    case SolveStatus::badModel: return {6, 1865};
    case SolveStatus::ok:
    case SolveStatus::negativeCarryOver: break;
    }
    return {};
}

namespace {
constexpr double tinyPivot = 1e-150;      // pivots below this magnitude count as zero
constexpr double rowScaleRatio = 1e-10;   // rows of more different scale are not combined
constexpr int bendingBandwidth = 3;       // element blocks 4 × 4 at 2k

bool AllFinite(const std::vector<double>& values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// The row operation's refusal: the smaller of the row's own diagonal and what is taken off it,
// when non-zero and below 1e-10 of the larger, would be lost in the sum.
bool RowsTooDifferent(double own, double taken)
{
    const double smaller = std::min(own, taken);
    const double larger = std::max(own, taken);
    return smaller != 0.0 && smaller < rowScaleRatio * larger;
}
}

void KsSystemFactor::Reset(int size, int bandwidth)
{
    m_size = std::max(size, 0);
    m_bandwidth = std::max(bandwidth, 0);
    m_factored = false;
    m_band.assign(static_cast<std::size_t>(m_size) * static_cast<std::size_t>(m_bandwidth + 1), 0.0);
}

bool KsSystemFactor::AddBlock(int offset, const double* block, int blockSize)
{
    if (offset < 0 || blockSize < 0 || blockSize - 1 > m_bandwidth || offset + blockSize > m_size)
        return false;
    m_factored = false;
    for (int r = 0; r < blockSize; ++r)
        for (int c = r; c < blockSize; ++c)
            m_band[Index(offset + r, offset + c)] += block[r * blockSize + c];
    return true;
}

void KsSystemFactor::AddDiagonal(int i, double value)
{
    if (i < 0 || i >= m_size)
        return;
    m_factored = false;
    m_band[Index(i, i)] += value;
}

void KsSystemFactor::Restrain(int i)
{
    if (i < 0 || i >= m_size)
        return;
    m_factored = false;
    for (int j = std::max(0, i - m_bandwidth); j <= std::min(m_size - 1, i + m_bandwidth); ++j)
        m_band[j < i ? Index(j, i) : Index(i, j)] = 0.0;
    m_band[Index(i, i)] = 1.0;
}

double KsSystemFactor::At(int i, int j) const
{
    if (i < 0 || j < i || j >= m_size || j - i > m_bandwidth)
        return 0.0;
    return m_band[Index(i, j)];
}

SolveStatus KsSystemFactor::FactorTridiagonal()
{
    m_factored = false;
    if (m_bandwidth != 1)
        return SolveStatus::badModel;
    if (!AllFinite(m_band))
        return SolveStatus::zeroPivot;
    const int n = m_size;
    // m_factor row i: the pivot d_i after the forward pass, and the forward multiplier
    // l_i = K(i, i+1) / d_i that row i+1 takes off.
    m_factor.assign(m_band.size(), 0.0);
    for (int i = 0; i < n; ++i)
        m_factor[Index(i, i)] = m_band[Index(i, i)];
    // Forward: row i+1 −= row i × K(i+1, i) / d_i (K symmetric).
    for (int i = 0; i + 1 < n; ++i) {
        const double p = m_factor[Index(i, i)];
        if (!(std::fabs(p) >= tinyPivot))
            return SolveStatus::zeroPivot;
        const double upper = m_band[Index(i, i + 1)];
        const double l = upper / p;
        double& next = m_factor[Index(i + 1, i + 1)];
        if (RowsTooDifferent(std::fabs(next), std::fabs(l * p)))
            return SolveStatus::nearlySingular;
        next -= upper * l;
        m_factor[Index(i, i + 1)] = l;
    }
    // Backward: row a−1 −= row a × K(a−1, a) / d_a, which leaves d_{a−1} itself unchanged.
    for (int a = n - 1; a >= 1; --a) {
        const double p = m_factor[Index(a, a)];
        if (!(std::fabs(p) >= tinyPivot))
            return SolveStatus::zeroPivot;
        const double g = m_band[Index(a - 1, a)] / p;
        if (RowsTooDifferent(std::fabs(m_factor[Index(a - 1, a - 1)]), std::fabs(g * p)))
            return SolveStatus::nearlySingular;
    }
    if (n > 0 && !(std::fabs(m_factor[0]) >= tinyPivot))
        return SolveStatus::zeroPivot;
    if (!AllFinite(m_factor))
        return SolveStatus::nearlySingular;
    m_cholesky = false;
    m_factored = true;
    return SolveStatus::ok;
}

SolveStatus KsSystemFactor::FactorCholesky(bool mechanismTest)
{
    m_factored = false;
    if (!AllFinite(m_band))
        return SolveStatus::zeroPivot;
    const int n = m_size;
    const int w = m_bandwidth;
    m_factor.assign(m_band.size(), 0.0);
    // U(k, j) is zero for j − k > w, so every sum starts at the band's edge.
    bool mechanism = false;
    for (int i = 0; i < n; ++i) {
        // q = K(i, i) − Σ_{k<i} U(k, i)²; the pivot relative to the diagonal is r = q / K(i, i).
        const double kii = m_band[Index(i, i)];
        double q = kii;
        for (int k = std::max(0, i - w); k < i; ++k)
            q -= m_factor[Index(k, i)] * m_factor[Index(k, i)];
        const double r = q / kii;
        if (!(r >= tinyPivot && q > 0.0))
            return (std::fabs(r) >= tinyPivot || q < 0.0) ? SolveStatus::negativePivot : SolveStatus::zeroPivot;
        const double uii = std::sqrt(q);
        m_factor[Index(i, i)] = uii;
        // A mechanism leaves q at round-off size, q / K(i, i) ≈ 1e-16, far above the zero test.
        if (mechanismTest && !(uii * uii > singularRatio * kii))
            mechanism = true;
        // U(i, j) = (K(i, j) − Σ_{k<i} U(k, i) U(k, j)) / U(i, i), i < j ≤ i + w.
        for (int j = i + 1; j <= std::min(n - 1, i + w); ++j) {
            double s = m_band[Index(i, j)];
            for (int k = std::max(0, j - w); k < i; ++k)
                s -= m_factor[Index(k, i)] * m_factor[Index(k, j)];
            m_factor[Index(i, j)] = s / uii;
        }
    }
    if (!AllFinite(m_factor))
        return SolveStatus::nearlySingular;
    if (mechanism)
        return SolveStatus::zeroPivot;
    m_cholesky = true;
    m_factored = true;
    return SolveStatus::ok;
}

SolveStatus KsSystemFactor::Solve(std::vector<double>& b) const
{
    if (!m_factored || b.size() != static_cast<std::size_t>(m_size))
        return SolveStatus::badModel;
    if (!AllFinite(b))
        return SolveStatus::zeroPivot;
    const int n = m_size;
    const int w = m_bandwidth;
    if (m_cholesky) {
        // Uᵀ y = b forward, y_i = (b_i − Σ_{k<i} U(k, i) y_k) / U(i, i); then U x = y backward,
        // x_i = (y_i − Σ_{j>i} U(i, j) x_j) / U(i, i).
        for (int i = 0; i < n; ++i) {
            double s = b[static_cast<std::size_t>(i)];
            for (int k = std::max(0, i - w); k < i; ++k)
                s -= m_factor[Index(k, i)] * b[static_cast<std::size_t>(k)];
            b[static_cast<std::size_t>(i)] = s / m_factor[Index(i, i)];
        }
        for (int i = n - 1; i >= 0; --i) {
            double s = b[static_cast<std::size_t>(i)];
            for (int j = i + 1; j <= std::min(n - 1, i + w); ++j)
                s -= m_factor[Index(i, j)] * b[static_cast<std::size_t>(j)];
            b[static_cast<std::size_t>(i)] = s / m_factor[Index(i, i)];
        }
    } else {
        // The same row operations on b as the elimination made on K, then the pivots.
        for (int i = 0; i + 1 < n; ++i)
            b[static_cast<std::size_t>(i + 1)] -= b[static_cast<std::size_t>(i)] * m_factor[Index(i, i + 1)];
        for (int a = n - 1; a >= 0; --a) {
            double s = b[static_cast<std::size_t>(a)];
            if (a + 1 < n)
                s -= m_band[Index(a, a + 1)] * b[static_cast<std::size_t>(a + 1)];
            b[static_cast<std::size_t>(a)] = s / m_factor[Index(a, a)];
        }
    }
    return AllFinite(b) ? SolveStatus::ok : SolveStatus::nearlySingular;
}

bool KsSystemSolver::Matches(const std::vector<CKsMatrise>& endForces) const
{
    if (m_nodes.size() != m_elements.size() + 1 || endForces.size() != m_elements.size())
        return false;
    for (const CKsMatrise& f : endForces)
        if (f.GetRows() != 2 || f.GetColumns() != tableColumns)
            return false;
    return true;
}

double KsSystemSolver::NodeForce(const std::vector<CKsMatrise>& endForces, int node, int column)
{
    double sum = 0.0;
    const int elements = static_cast<int>(endForces.size());
    if (node > 0 && node - 1 < elements)
        sum += endForces[static_cast<std::size_t>(node - 1)].At(1, column);
    if (node >= 0 && node < elements)
        sum += endForces[static_cast<std::size_t>(node)].At(0, column);
    return sum;
}

SolveStatus KsSystemSolver::SolveAxial(std::vector<CKsMatrise>& endForces, bool& rebuild,
                                       KsSystemFactor& factor, std::vector<double>& axial) const
{
    if (!Matches(endForces))
        return SolveStatus::badModel;
    const int n = static_cast<int>(m_nodes.size());
    CKsMatrise ke;
    if (rebuild) {
        factor.Reset(n, 1);
        for (std::size_t e = 0; e < m_elements.size(); ++e) {
            const SystemElement& el = m_elements[e];
            if (!FillAxialStiffness(el.modulus, el.area, el.length, ke))
                return SolveStatus::badModel;
            const double block[4] = {ke.At(0, 0), ke.At(0, 1), ke.At(1, 0), ke.At(1, 1)};
            factor.AddBlock(static_cast<int>(e), block, 2);
        }
        for (int j = 0; j < n; ++j)
            if (m_nodes[static_cast<std::size_t>(j)].fixedAxial)
                factor.Restrain(j);
        // An axial system that cannot be factored fails the run: its displacements would be
        // whatever an earlier factor gave.
        const SolveStatus status = factor.FactorTridiagonal();
        if (status != SolveStatus::ok)
            return status;
        rebuild = false;
    }
    if (!factor.IsFactored() || factor.GetSize() != n || factor.GetBandwidth() != 1)
        return SolveStatus::badModel;

    std::vector<double> b(static_cast<std::size_t>(n), 0.0);
    for (std::size_t e = 0; e < m_elements.size(); ++e) {
        b[e] -= endForces[e].At(0, colAxial);
        b[e + 1] -= endForces[e].At(1, colAxial);
    }
    // A load that is not a number fails here even at a restrained DOF, where it would otherwise
    // pass into the support force.
    if (!AllFinite(b))
        return SolveStatus::zeroPivot;
    for (int j = 0; j < n; ++j)
        if (m_nodes[static_cast<std::size_t>(j)].fixedAxial)
            b[static_cast<std::size_t>(j)] = 0.0;
    const SolveStatus status = factor.Solve(b);
    if (status != SolveStatus::ok)
        return status;
    axial = std::move(b);

    for (std::size_t e = 0; e < m_elements.size(); ++e) {
        const SystemElement& el = m_elements[e];
        if (!FillAxialStiffness(el.modulus, el.area, el.length, ke))
            return SolveStatus::badModel;
        const double u0 = axial[e], u1 = axial[e + 1];
        endForces[e].At(0, colAxial) += ke.At(0, 0) * u0 + ke.At(0, 1) * u1;
        endForces[e].At(1, colAxial) += ke.At(1, 0) * u0 + ke.At(1, 1) * u1;
    }
    return SolveStatus::ok;
}

double KsSystemSolver::AxialForce(const std::vector<CKsMatrise>& endForces, int k, bool secondOrder) const
{
    if (!secondOrder)
        return 0.0;
    // The force the start node puts on the element, less a load placed at the start itself;
    // tension positive.
    const std::size_t e = static_cast<std::size_t>(k);
    const double start = e < m_startAxialLoads.size() ? m_startAxialLoads[e] : 0.0;
    return -(start + endForces[e].At(0, colAxial));
}

bool KsSystemSolver::ElementBending(const std::vector<CKsMatrise>& endForces, int k, int plane,
                                    bool secondOrder, CKsMatrise& scratch, double* stiffness) const
{
    const SystemElement& el = m_elements[static_cast<std::size_t>(k)];
    if (!FillBendingStiffness(el.modulus, el.inertia[plane], el.length, AxialForce(endForces, k, secondOrder),
                              plane + 2, el.endReleased[plane], scratch))
        return false;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            stiffness[r * 4 + c] = scratch.At(r, c);
    return true;
}

double KsSystemSolver::BowDirection(int plane, int stretch) const
{
    const std::vector<double>& directions = m_bowDirections[plane];
    if (!m_bowDirectionsSet[plane])
        return 1.0;
    return stretch >= 0 && static_cast<std::size_t>(stretch) < directions.size() ? directions[static_cast<std::size_t>(stretch)]
                                                                                 : 0.0;
}

bool KsSystemSolver::ApplyInitialCurvature(std::vector<CKsMatrise>& endForces, int k, int plane,
                                           double axialForce) const
{
    const SystemElement& el = m_elements[static_cast<std::size_t>(k)];
    const int moment = plane == 0 ? colMoment2 : colMoment3;
    const int shear = plane == 0 ? colShear2 : colShear3;
    // A load's positive value acts along −shear column in the horizontal plane (y points left).
    const double valueSign = plane == 0 ? 1.0 : -1.0;
    const double p = el.imperfectionLength[plane];
    const double ratio = el.bowRatio[plane];
    if (el.span < 0 || el.bowStretch[plane] < 0 || !(std::isfinite(p) && p > 0.0) ||
        !(std::isfinite(ratio) && ratio > 0.0))
        return false;
    // The caller chooses each stretch's side: the worse one depends on the loads and end moments
    // together, so both are tried as choices of the load patterns.
    const double direction = BowDirection(plane, el.bowStretch[plane]);
    if (direction == 0.0)
        return true;
    // The bow e0 = ratio·P added to the loads as its equivalent uniform load 8·|N|·e0/P², with the
    // fixed-end forces of a uniform load over the element.
    const double q = direction * 8.0 * -axialForce * ratio / p;
    const double le = el.length;
    CKsMatrise& f = endForces[static_cast<std::size_t>(k)];
    f.At(0, moment) += q * le * le / 12.0;
    f.At(1, moment) -= q * le * le / 12.0;
    f.At(0, shear) += valueSign * q * le / 2.0;
    f.At(1, shear) += valueSign * q * le / 2.0;
    if (m_bowLoads && m_bowLoads->size() == 2 * m_elements.size())
        (*m_bowLoads)[static_cast<std::size_t>(2 * k + plane)] = q;
    return true;
}

SolveStatus KsSystemSolver::SolveBending(std::vector<CKsMatrise>& endForces, int plane, bool secondOrder,
                                         bool initialCurvature, bool& rebuild, KsSystemFactor& factor,
                                         std::vector<double>& displacements) const
{
    if (plane != 0 && plane != 1)
        return SolveStatus::badModel;
    if (m_nodes.size() > static_cast<std::size_t>(maxNodes))
        return SolveStatus::tooManyNodes;
    if (!Matches(endForces))
        return SolveStatus::badModel;
    const int n = static_cast<int>(m_nodes.size());
    const int elements = static_cast<int>(m_elements.size());
    // Row-major 4 × 4 per element, kept for the end forces after the solve.
    std::vector<double> stiffness(static_cast<std::size_t>(16 * elements));
    CKsMatrise scratch;
    for (int k = 0; k < elements; ++k)
        if (!ElementBending(endForces, k, plane, secondOrder, scratch, &stiffness[static_cast<std::size_t>(16 * k)]))
            return SolveStatus::noBendingStiffness;

    if (rebuild) {
        factor.Reset(2 * n, bendingBandwidth);
        for (int e = 0; e < elements; ++e)
            factor.AddBlock(2 * e, &stiffness[static_cast<std::size_t>(16 * e)], 4);
        for (int j = 0; j < n; ++j) {
            const SystemNode& node = m_nodes[static_cast<std::size_t>(j)];
            factor.AddDiagonal(2 * j + 1, node.rotationalSpring[plane]);
            if (node.fixedRotation[plane])
                factor.Restrain(2 * j + 1);
            if (node.fixedDisplacement[plane])
                factor.Restrain(2 * j);
        }
        // A mechanism is told by the structure: the stiffnesses themselves may differ by more
        // than any pivot ratio can tell from one (an element of 0.1 mm beside spans of 20 m).
        if (IsMechanism(plane))
            return SolveStatus::zeroPivot;
        // A failed factorisation keeps the flag, so no later pattern solves with a stale factor.
        SolveStatus status = factor.FactorCholesky(false);
        // A first-order stiffness cannot lose definiteness: only a second-order run buckles.
        if (status == SolveStatus::negativePivot && !secondOrder)
            status = SolveStatus::zeroPivot;
        if (status != SolveStatus::ok)
            return status;
        rebuild = false;
    }
    if (!factor.IsFactored() || factor.GetSize() != 2 * n || factor.GetBandwidth() != bendingBandwidth)
        return SolveStatus::badModel;

    const int moment = plane == 0 ? colMoment2 : colMoment3;
    const int shear = plane == 0 ? colShear2 : colShear3;
    const int sectionShear = plane == 0 ? colSectionShear2 : colSectionShear3;
    std::vector<double> b(static_cast<std::size_t>(2 * n), 0.0);
    if (m_bowLoads) {
        m_bowLoads->resize(2 * m_elements.size(), 0.0);
        for (std::size_t e = 0; e < m_elements.size(); ++e)
            (*m_bowLoads)[2 * e + static_cast<std::size_t>(plane)] = 0.0;
    }
    for (int e = 0; e < elements; ++e) {
        CKsMatrise& f = endForces[static_cast<std::size_t>(e)];
        const SystemElement& el = m_elements[static_cast<std::size_t>(e)];
        const double axialForce = AxialForce(endForces, e, secondOrder);
        double c = 0.5;
        if (secondOrder && el.endReleased[plane]) {
            c = CarryOverFactor(AxialForceRatio(axialForce, el.length, el.modulus, el.inertia[plane]));
            if (c < 0.0)
                return SolveStatus::negativeCarryOver;
        }
        // Only a compression beyond 1 N bows the element.
        if (secondOrder && initialCurvature && axialForce < -1.0 && !ApplyInitialCurvature(endForces, e, plane, axialForce))
            return SolveStatus::badModel;
        if (el.endReleased[plane]) {
            // The released end moment g is carried over (c·g) and its couple shifts the shears;
            // the horizontal plane's shears point the other way.
            const double g = -f.At(1, moment);
            f.At(0, moment) += c * g;
            const double t = (c * g + g) / el.length;
            const double sign = plane == 0 ? 1.0 : -1.0;
            f.At(0, shear) += sign * t;
            f.At(1, shear) -= sign * t;
            f.At(1, moment) = 0.0;
        }
        const std::size_t s = static_cast<std::size_t>(2 * e + 2);
        b[s - 2] -= f.At(0, shear);
        b[s - 1] -= f.At(0, moment);
        b[s] -= f.At(1, shear);
        b[s + 1] -= f.At(1, moment);
    }
    if (!AllFinite(b))
        return SolveStatus::zeroPivot;
    for (int j = 0; j < n; ++j) {
        const SystemNode& node = m_nodes[static_cast<std::size_t>(j)];
        if (node.fixedDisplacement[plane])
            b[static_cast<std::size_t>(2 * j)] = 0.0;
        if (node.fixedRotation[plane])
            b[static_cast<std::size_t>(2 * j + 1)] = 0.0;
    }
    const SolveStatus status = factor.Solve(b);
    if (status != SolveStatus::ok)
        return status;
    displacements = std::move(b);

    for (int e = 0; e < elements; ++e) {
        const double* ke = &stiffness[static_cast<std::size_t>(16 * e)];
        double r[4] = {0.0, 0.0, 0.0, 0.0};
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                r[i] += ke[i * 4 + j] * displacements[static_cast<std::size_t>(2 * e + j)];
        CKsMatrise& f = endForces[static_cast<std::size_t>(e)];
        f.At(0, shear) += r[0];
        f.At(0, moment) += r[1];
        f.At(1, shear) += r[2];
        f.At(1, moment) += r[3];
        f.At(0, sectionShear) = f.At(0, shear);
        f.At(1, sectionShear) = -f.At(1, shear);
    }
    return SolveStatus::ok;
}

bool KsSystemSolver::IsMechanism(int plane) const
{
    const int n = static_cast<int>(m_nodes.size());
    KsSystemFactor unit;
    unit.Reset(2 * n, bendingBandwidth);
    CKsMatrise scratch;
    double block[16];
    for (std::size_t e = 0; e < m_elements.size(); ++e) {
        if (!FillBendingStiffness(1.0, 1.0, 1.0, 0.0, plane + 2, m_elements[e].endReleased[plane], scratch))
            return true;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                block[r * 4 + c] = scratch.At(r, c);
        unit.AddBlock(2 * static_cast<int>(e), block, 4);
    }
    for (int j = 0; j < n; ++j) {
        const SystemNode& node = m_nodes[static_cast<std::size_t>(j)];
        if (node.rotationalSpring[plane] > 0.0)
            unit.AddDiagonal(2 * j + 1, 1.0);
        if (node.fixedRotation[plane])
            unit.Restrain(2 * j + 1);
        if (node.fixedDisplacement[plane])
            unit.Restrain(2 * j);
    }
    return unit.FactorCholesky(true) != SolveStatus::ok;
}

bool KsSystemSolver::FillInitialCurvature(const std::vector<SystemNode>& nodes, std::vector<SystemElement>& elements,
                                          const std::vector<int>& spanOfElement)
{
    if (elements.empty() || nodes.size() != elements.size() + 1 || spanOfElement.size() != elements.size())
        return false;
    std::map<int, double> spanLengths;
    for (std::size_t k = 0; k < elements.size(); ++k) {
        const double length = elements[k].length;
        if (!(std::isfinite(length) && length > 0.0) || spanOfElement[k] < 0)
            return false;
        spanLengths[spanOfElement[k]] += length;
    }
    // Node positions along the beam: only differences enter the buckling lengths.
    std::vector<ScanNode> scan(nodes.size());
    for (std::size_t k = 0; k < elements.size(); ++k)
        scan[k + 1].x = scan[k].x + elements[k].length;
    for (int plane = 0; plane < 2; ++plane) {
        for (std::size_t j = 0; j < nodes.size(); ++j) {
            scan[j].translationFixed = nodes[j].fixedDisplacement[plane];
            scan[j].rotationFixed = nodes[j].fixedRotation[plane];
            scan[j].releaseToRight = j < elements.size() && elements[j].endReleased[plane];
        }
        for (std::size_t k = 0; k < elements.size(); ++k)
            elements[k].imperfectionLength[plane] =
                ImperfectionLength(scan, static_cast<int>(k), static_cast<int>(k) + 1);
    }
    // A stretch ends at a node that holds the plane's displacement.
    int stretch[2] = {0, 0};
    for (std::size_t k = 0; k < elements.size(); ++k) {
        elements[k].span = spanOfElement[k];
        elements[k].spanLength = spanLengths[spanOfElement[k]];
        if (k > 0) {
            const SystemNode& node = nodes[k];
            for (int plane = 0; plane < 2; ++plane)
                stretch[plane] += node.fixedDisplacement[plane] ? 1 : 0;
        }
        elements[k].bowStretch[0] = stretch[0];
        elements[k].bowStretch[1] = stretch[1];
    }
    return true;
}
