/*
 * Solves a line of beam elements by the displacement method, separately for axial action and for
 * each bending plane. Both solves follow one path: assemble element stiffnesses, restrain the
 * fixed degrees of freedom, invert, load the nodes with the reversed fixed-end forces, multiply,
 * and add stiffness times displacement back into the end-force tables. The caller keeps the
 * inverse and the rebuild flag, so one inverse can serve several load patterns. Under second order
 * the bending stiffness reads the axial column, so SolveAxial must have completed the same tables
 * first.
 */
#include "KsSystemSolver.h"

#include "StavStatikk.h"

#include <cmath>

AnalysisError AnalysisErrorCode(SolveStatus status)
{
    // Codes 1-5 of the analysis driver, shown as messages 1860-1864.
    switch (status) {
    case SolveStatus::zeroPivot: return {1, 1860};
    case SolveStatus::nearlySingular: return {2, 1861};
    case SolveStatus::negativePivot:
    case SolveStatus::noBendingStiffness: return {3, 1862};
    case SolveStatus::tooManyNodes: return {5, 1864};
    // A model that does not fit together has its own code, outside the driver's range of 1 to 5.
    case SolveStatus::badModel: return {6, 1865};
    case SolveStatus::ok:
    // Both fall through to {0, 0}, so a caller must test the status, not the code, to know whether
    // the solve succeeded.
    case SolveStatus::negativeCarryOver: break;
    }
    return {};
}

namespace {
SolveStatus FromInversion(int error)
{
    switch (error) {
    case CKsMatrise::success: return SolveStatus::ok;
    case CKsMatrise::zeroPivot: return SolveStatus::zeroPivot;
    case CKsMatrise::nearlySingular: return SolveStatus::nearlySingular;
    case CKsMatrise::negativePivot: return SolveStatus::negativePivot;
    default: return SolveStatus::badModel;
    }
}

// Relative size of a Cholesky pivot, q / K(i, i), below which the system is a mechanism.
constexpr double singularRatio = 1e-10;

// Replaces the equation of one degree of freedom by 1 · u = b. With b set to 0 by the solve, u
// becomes 0, and the matrix stays symmetric and invertible. The diagonal is written last because
// zeroing the row clears it.
void Restrain(CKsMatrise& k, int dof)
{
    k.ZeroRow(dof);
    k.ZeroColumn(dof);
    k.At(dof, dof) = 1.0;
}

CKsMatrise Product(const CKsMatrise& inverse, const std::vector<double>& b)
{
    CKsMatrise column(static_cast<int>(b.size()), 1);
    for (int i = 0; i < column.GetRows(); ++i)
        column.At(i, 0) = b[static_cast<std::size_t>(i)];
    return inverse.Product(column);
}
}

// A line of n elements needs n + 1 nodes and n tables of 2 × 7. The solve loops index e + 1 and
// the table columns without further checks, so this test has to come first.
bool KsSystemSolver::Matches(const std::vector<CKsMatrise>& endForces) const
{
    if (m_nodes.size() != m_elements.size() + 1 || endForces.size() != m_elements.size())
        return false;
    for (const CKsMatrise& f : endForces)
        if (f.GetRows() != 2 || f.GetColumns() != tableColumns)
            return false;
    return true;
}

// Node j is the end (row 1) of element j − 1 and the start (row 0) of element j. The outermost
// nodes have one of these, and a node outside the line gives 0.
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
                                       CKsMatrise& inverse, std::vector<double>& axial) const
{
    if (!Matches(endForces))
        return SolveStatus::badModel;
    const int n = static_cast<int>(m_nodes.size());
    if (rebuild) {
        CKsMatrise k(n, n), ke;
        for (std::size_t e = 0; e < m_elements.size(); ++e) {
            const SystemElement& el = m_elements[e];
            if (!FillAxialStiffness(el.modulus, el.area, el.length, ke))
                return SolveStatus::badModel;
            // Neighbouring 2 × 2 blocks overlap on the diagonal at their shared node. Nothing
            // couples nodes further apart, which is what lets the tridiagonal inversion below
            // work.
            k.AddSubmatrix(static_cast<int>(e), static_cast<int>(e), ke);
        }
        for (int j = 0; j < n; ++j)
            if (m_nodes[static_cast<std::size_t>(j)].fixedAxial)
                Restrain(k, j);
        // An axial system that cannot be inverted fails the run: its displacements would be
        // whatever the inverse held before.
        const SolveStatus status = FromInversion(k.InvertTridiagonal(inverse));
        if (status != SolveStatus::ok)
            return status;
        // Cleared only after a successful inversion, so a failed one is tried again at the next
        // call.
        rebuild = false;
    }
    // Without a rebuild the inverse comes from an earlier call; one made for another number of
    // nodes is refused here.
    if (inverse.GetRows() != n || inverse.GetColumns() != n)
        return SolveStatus::badModel;

    std::vector<double> b(static_cast<std::size_t>(n), 0.0);
    for (std::size_t e = 0; e < m_elements.size(); ++e) {
        // The nodes are loaded with the reverse of the fixed-end forces. For one element with −500
        // N at both ends, node 0 fixed and node 1 free, b becomes {0, 500} after the restraint.
        // The displacement then adds −500 and +500, leaving −1000 N at the support and 0 at the
        // free end.
        b[e] -= endForces[e].At(0, colAxial);
        b[e + 1] -= endForces[e].At(1, colAxial);
    }
    for (int j = 0; j < n; ++j)
        if (m_nodes[static_cast<std::size_t>(j)].fixedAxial)
            b[static_cast<std::size_t>(j)] = 0.0;
    const CKsMatrise x = Product(inverse, b);
    axial.assign(static_cast<std::size_t>(n), 0.0);
    for (int j = 0; j < n; ++j)
        axial[static_cast<std::size_t>(j)] = x.At(j, 0);

    CKsMatrise ke;
    for (std::size_t e = 0; e < m_elements.size(); ++e) {
        const SystemElement& el = m_elements[e];
        FillAxialStiffness(el.modulus, el.area, el.length, ke);
        const double u0 = axial[e], u1 = axial[e + 1];
        endForces[e].At(0, colAxial) += ke.At(0, 0) * u0 + ke.At(0, 1) * u1;
        endForces[e].At(1, colAxial) += ke.At(1, 0) * u0 + ke.At(1, 1) * u1;
    }
    return SolveStatus::ok;
}

double KsSystemSolver::AxialForce(const std::vector<CKsMatrise>& endForces, int k, bool secondOrder) const
{
    // First order ignores the axial column, so bending does not depend on the axial solve. Under
    // second order, end forces of −1000 and 0 give N = 500.
    if (!secondOrder)
        return 0.0;
    // Nodal end forces: the start pushes, the end pulls; N = (F(1,3) − F(0,3)) / 2, tension
    // positive, the mean over the element under a distributed axial load.
    const CKsMatrise& f = endForces[static_cast<std::size_t>(k)];
    return (f.At(1, colAxial) - f.At(0, colAxial)) / 2.0;
}

// Fails when no stiffness can be formed under the axial force; the plane index 0 or 1 becomes axis
// number 2 or 3.
bool KsSystemSolver::ElementBending(const std::vector<CKsMatrise>& endForces, int k, int plane,
                                    bool secondOrder, CKsMatrise& stiffness) const
{
    const SystemElement& el = m_elements[static_cast<std::size_t>(k)];
    return FillBendingStiffness(el.modulus, el.inertia[plane], el.length, AxialForce(endForces, k, secondOrder),
                                plane + 2, el.endReleased[plane], stiffness);
}

SolveStatus KsSystemSolver::SolveBending(std::vector<CKsMatrise>& endForces, int plane, bool secondOrder,
                                         bool& rebuild, CKsMatrise& inverse,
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
    // Needed even when the inverse is reused, because the end forces are recovered from these
    // matrices at the end. Under second order they follow the current axial forces, so the caller
    // must ask for a rebuild when those change.
    std::vector<CKsMatrise> stiffness(m_elements.size());
    for (int k = 0; k < elements; ++k)
        if (!ElementBending(endForces, k, plane, secondOrder, stiffness[static_cast<std::size_t>(k)]))
            return SolveStatus::noBendingStiffness;

    if (rebuild) {
        CKsMatrise k(2 * n, 2 * n);
        for (int e = 0; e < elements; ++e)
            k.AddSubmatrix(2 * e, 2 * e, stiffness[static_cast<std::size_t>(e)]);
        for (int j = 0; j < n; ++j) {
            const SystemNode& node = m_nodes[static_cast<std::size_t>(j)];
            // The spring is added before the restraint, which overwrites the diagonal: a fixed
            // rotation therefore ignores its spring.
            k.At(2 * j + 1, 2 * j + 1) += node.rotationalSpring;
            if (node.fixedRotation[plane])
                Restrain(k, 2 * j + 1);
            if (node.fixedDisplacement[plane])
                Restrain(k, 2 * j);
        }
        // The factor's own test only catches pivots below 1e-150; a mechanism leaves a pivot at
        // round-off size, q / K(i, i) ≈ 1e-16, and would pass with huge displacements.
        int error = 0;
        const CKsMatrise u = k.CholeskyFactor(error);
        // The squared diagonal of the factor is the pivot. A restrained degree of freedom has
        // pivot 1 against K = 1 and passes. The negated comparison also rejects NaN.
        for (int i = 0; error == CKsMatrise::success && i < 2 * n; ++i)
            if (!(u.At(i, i) * u.At(i, i) > singularRatio * k.At(i, i)))
                error = CKsMatrise::zeroPivot;
        if (error != CKsMatrise::success)
            return FromInversion(error);
        CKsMatrise result = k.InvertCholesky(error);
        // A failed inversion keeps the flag, so no later pattern multiplies by a stale inverse.
        if (error != CKsMatrise::success)
            return FromInversion(error);
        inverse = std::move(result);
        rebuild = false;
    }
    if (inverse.GetRows() != 2 * n || inverse.GetColumns() != 2 * n)
        return SolveStatus::badModel;

    const int moment = plane == 0 ? colMoment2 : colMoment3;
    const int shear = plane == 0 ? colShear2 : colShear3;
    const int sectionShear = plane == 0 ? colSectionShear2 : colSectionShear3;
    std::vector<double> b(static_cast<std::size_t>(2 * n), 0.0);
    for (int e = 0; e < elements; ++e) {
        CKsMatrise& f = endForces[static_cast<std::size_t>(e)];
        const SystemElement& el = m_elements[static_cast<std::size_t>(e)];
        // Example in the vertical plane with L = 1000 mm, end moments 100000 and −100000 N·mm and
        // shears of 600 N: g = 100000 and c = 0.5 give a start moment of 150000 and t = 150 N, so
        // the shears become 750 and 450 and the end moment 0.
        if (el.endReleased[plane]) {
            double c = 0.5;
            if (secondOrder) {
                c = CarryOverFactor(AxialForceRatio(AxialForce(endForces, e, true), el.length, el.modulus,
                                                    el.inertia[plane]));
                // This return can come after earlier released elements have been changed, so the
                // caller must discard the tables when the solve fails.
                if (c < 0.0)
                    return SolveStatus::negativeCarryOver;
            }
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
        // First degree of freedom of the element's end node: for e = 1, s is 4, with the start
        // node at 2 and 3 and the end node at 4 and 5.
        const std::size_t s = static_cast<std::size_t>(2 * e + 2);
        b[s - 2] -= f.At(0, shear);
        b[s - 1] -= f.At(0, moment);
        b[s] -= f.At(1, shear);
        b[s + 1] -= f.At(1, moment);
    }
    // A restrained direction gets no load, which together with its unit row in the matrix keeps
    // its displacement at 0.
    for (int j = 0; j < n; ++j) {
        const SystemNode& node = m_nodes[static_cast<std::size_t>(j)];
        if (node.fixedDisplacement[plane])
            b[static_cast<std::size_t>(2 * j)] = 0.0;
        if (node.fixedRotation[plane])
            b[static_cast<std::size_t>(2 * j + 1)] = 0.0;
    }
    const CKsMatrise x = Product(inverse, b);
    displacements.assign(b.size(), 0.0);
    for (int i = 0; i < 2 * n; ++i)
        displacements[static_cast<std::size_t>(i)] = x.At(i, 0);

    for (int e = 0; e < elements; ++e) {
        const CKsMatrise& ke = stiffness[static_cast<std::size_t>(e)];
        double r[4] = {0.0, 0.0, 0.0, 0.0};
        // The four degrees of freedom of element e start at 2e, in the order of the table writes
        // below: shear and moment at the start, then at the end.
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                r[i] += ke.At(i, j) * displacements[static_cast<std::size_t>(2 * e + j)];
        CKsMatrise& f = endForces[static_cast<std::size_t>(e)];
        f.At(0, shear) += r[0];
        f.At(0, moment) += r[1];
        f.At(1, shear) += r[2];
        f.At(1, moment) += r[3];
        // Nodal forces become section shears by turning the sign at the end: nodal shears of 750
        // and 450 N give 750 and −450, a drop equal to the 1200 N on the element.
        f.At(0, sectionShear) = f.At(0, shear);
        f.At(1, sectionShear) = -f.At(1, shear);
    }
    return SolveStatus::ok;
}
