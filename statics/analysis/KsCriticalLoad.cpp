#include "KsCriticalLoad.h"

#include "StavStatikk.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr int bandwidth = 3;             // 2 DOFs per node, pieces join neighbouring nodes
constexpr double pieceRatio = 0.8;       // |ρ| of a piece at the search's bound, below its Euler load
constexpr double tensionRatio = 100.0;   // ρ of a pulled piece, where its hyperbolic terms stay finite
constexpr double precision = 1e-7;       // of a factor, relative
constexpr double mechanismPivot = 1e-12; // a pivot this small beside its diagonal: no stiffness

std::size_t at(int i, int j) { return static_cast<std::size_t>(i) * (bandwidth + 1) + static_cast<std::size_t>(j - i); }

bool positive(double v) { return std::isfinite(v) && v > 0.0; }
}  // namespace

KsCriticalLoad::KsCriticalLoad(const std::vector<SystemNode>& nodes, const std::vector<SystemElement>& elements,
                               const std::vector<double>& axial, int plane)
    : m_nodes(nodes), m_elements(elements), m_axial(axial), m_plane(plane)
{
    if (elements.empty() || nodes.size() != elements.size() + 1 || axial.size() != elements.size() ||
        (plane != 0 && plane != 1))
        return;
    const double pi2 = std::numbers::pi * std::numbers::pi;
    // The least factor at which an element clamped at both ends buckles, 4π²EI/(L²·|N|): the
    // line, free of those clamps, buckles first at or below it, and its third factor at or below
    // four times it (the clamped element's own third, 16π²EI/L²·|N|).
    double least = 0.0;
    for (std::size_t e = 0; e < elements.size(); ++e) {
        const SystemElement& el = elements[e];
        const double ei = el.modulus * el.inertia[plane];
        if (!positive(el.length) || !positive(ei) || !std::isfinite(axial[e]))
            return;
        if (axial[e] < 0.0) {
            const double clamped = 4.0 * pi2 * ei / (el.length * el.length * -axial[e]);
            least = least > 0.0 ? std::min(least, clamped) : clamped;
        }
    }
    if (!(least > 0.0))
        return;
    m_bound = 4.0 * least;
    // Pieces short enough that none passes pieceRatio of its Euler load below the bound (nor, in
    // tension, tensionRatio).
    int node = 0;
    m_nodeAt.assign(nodes.size(), 0);
    for (std::size_t e = 0; e < elements.size(); ++e) {
        const SystemElement& el = elements[e];
        const double rho = std::fabs(m_bound * axial[e]) * el.length * el.length / (pi2 * el.modulus * el.inertia[plane]);
        const double limit = axial[e] < 0.0 ? pieceRatio : tensionRatio;
        const int count = std::max(1, static_cast<int>(std::ceil(std::sqrt(rho / limit))));
        m_nodeAt[e] = node;
        for (int p = 0; p < count; ++p)
            m_pieces.push_back({e, node++, el.length / count, p == count - 1 && el.endReleased[plane]});
    }
    m_nodeAt.back() = node;
    m_size = 2 * (node + 1);
    m_restrained.assign(static_cast<std::size_t>(m_size), 0);
    for (std::size_t j = 0; j < nodes.size(); ++j) {
        const int r = m_nodeAt[j];
        if (nodes[j].fixedDisplacement[plane])
            m_restrained[static_cast<std::size_t>(2 * r)] = 1;
        if (nodes[j].fixedRotation[plane])
            m_restrained[static_cast<std::size_t>(2 * r + 1)] = 1;
    }
    // A rotation that nothing stiffens (released on both sides) carries no mode.
    if (!Assemble(0.0, true))
        return;
    for (int i = 0; i < m_size; ++i)
        if (m_band[at(i, i)] == 0.0)
            m_restrained[static_cast<std::size_t>(i)] = 1;
    // The line unloaded must be stiff: no negative and no vanishing pivot.
    if (!Assemble(0.0, true) || Factor() != 0)
        return;
    for (int i = 0; i < m_size; ++i)
        if (!(m_pivots[static_cast<std::size_t>(i)] > mechanismPivot * m_band[at(i, i)]))
            return;
    m_samples.emplace_back(0.0, 0);
    m_valid = true;
}

bool KsCriticalLoad::LocalStiffness(const Piece& piece, double alpha, bool elasticOnly, double* k) const
{
    const SystemElement& el = m_elements[piece.element];
    const double n = elasticOnly ? 0.0 : alpha * m_axial[piece.element];
    // θ₁ condensed out where the piece's end is released, as the solver's released element.
    return FillBendingStiffness(el.modulus, el.inertia[m_plane], piece.length, n, m_plane + 2, piece.endReleased, k);
}

bool KsCriticalLoad::Assemble(double alpha, bool elasticOnly)
{
    m_band.assign(static_cast<std::size_t>(m_size) * (bandwidth + 1), 0.0);
    double k[16];
    for (const Piece& piece : m_pieces) {
        if (!LocalStiffness(piece, alpha, elasticOnly, k))
            return false;
        const int o = 2 * piece.node;
        for (int r = 0; r < 4; ++r)
            for (int c = r; c < 4; ++c)
                m_band[at(o + r, o + c)] += k[r * 4 + c];
    }
    for (std::size_t j = 0; j < m_nodes.size(); ++j)
        m_band[at(2 * m_nodeAt[j] + 1, 2 * m_nodeAt[j] + 1)] += m_nodes[j].rotationalSpring[m_plane];
    if (m_restrained.empty())
        return true;
    for (int i = 0; i < m_size; ++i) {
        if (!m_restrained[static_cast<std::size_t>(i)])
            continue;
        for (int j = std::max(0, i - bandwidth); j <= std::min(m_size - 1, i + bandwidth); ++j)
            m_band[j < i ? at(j, i) : at(i, j)] = 0.0;
        m_band[at(i, i)] = 1.0;
    }
    return true;
}

int KsCriticalLoad::Factor()
{
    // K = L·D·Lᵀ without pivoting, L(j, i) kept at (i, j) of the band.
    m_factor.assign(m_band.size(), 0.0);
    m_pivots.assign(static_cast<std::size_t>(m_size), 0.0);
    int negative = 0;
    for (int i = 0; i < m_size; ++i) {
        double d = m_band[at(i, i)];
        for (int k = std::max(0, i - bandwidth); k < i; ++k)
            d -= m_factor[at(k, i)] * m_factor[at(k, i)] * m_pivots[static_cast<std::size_t>(k)];
        // A pivot exactly zero (a leading block singular at this very factor) gives no count.
        if (!std::isfinite(d) || d == 0.0)
            return -1;
        if (d < 0.0)
            ++negative;
        m_pivots[static_cast<std::size_t>(i)] = d;
        for (int j = i + 1; j <= std::min(m_size - 1, i + bandwidth); ++j) {
            double s = m_band[at(i, j)];
            for (int k = std::max(0, j - bandwidth); k < i; ++k)
                s -= m_factor[at(k, i)] * m_factor[at(k, j)] * m_pivots[static_cast<std::size_t>(k)];
            m_factor[at(i, j)] = s / d;
        }
    }
    return negative;
}

int KsCriticalLoad::Count(double& alpha)
{
    // A factor on which a leading block of the stiffness is singular (a piece's own buckling as
    // a cantilever of the pieces before it) is passed by a hair either way.
    for (const double nudge : {1.0, 1.0 - 1e-9, 1.0 + 1e-9}) {
        const double at = alpha * nudge;
        if (!Assemble(at, false))
            return -1;
        const int count = Factor();
        if (count >= 0) {
            alpha = at;
            m_samples.emplace_back(at, count);
            return count;
        }
    }
    return -1;
}

void KsCriticalLoad::Solve(std::vector<double>& b) const
{
    for (int j = 0; j < m_size; ++j)
        for (int i = std::max(0, j - bandwidth); i < j; ++i)
            b[static_cast<std::size_t>(j)] -= m_factor[at(i, j)] * b[static_cast<std::size_t>(i)];
    for (int i = 0; i < m_size; ++i)
        b[static_cast<std::size_t>(i)] /= m_pivots[static_cast<std::size_t>(i)];
    for (int i = m_size - 1; i >= 0; --i)
        for (int j = i + 1; j <= std::min(m_size - 1, i + bandwidth); ++j)
            b[static_cast<std::size_t>(i)] -= m_factor[at(i, j)] * b[static_cast<std::size_t>(j)];
}

double KsCriticalLoad::NearestEigenvalue(std::vector<double>& x, std::vector<double>& y) const
{
    // One inverse step from x with the last factorisation (x carries the steps over from count to
    // count); the Rayleigh quotient yᵀKy/yᵀy of y = K⁻¹x is yᵀx/yᵀy. 0 where it cannot be formed.
    for (int i = 0; i < m_size; ++i)
        if (m_restrained[static_cast<std::size_t>(i)])
            x[static_cast<std::size_t>(i)] = 0.0;
    y = x;
    Solve(y);
    double yx = 0.0, yy = 0.0, largest = 0.0;
    for (std::size_t i = 0; i < y.size(); ++i) {
        yx += y[i] * x[i];
        yy += y[i] * y[i];
        largest = std::max(largest, std::fabs(y[i]));
    }
    if (!positive(largest) || !positive(yy) || !std::isfinite(yx))
        return 0.0;
    for (std::size_t i = 0; i < y.size(); ++i)
        x[i] = y[i] / largest;
    return yx / yy;
}

bool KsCriticalLoad::Mode(int k, KsCriticalMode& mode)
{
    if (!m_valid || k < 1)
        return false;
    // The bracket from the counts met so far: below lo fewer than k factors, below hi k or more
    // (countHi of them).
    int countHi = 0;
    auto bracket = [&](double& lo, double& hi) {
        lo = 0.0;
        hi = -1.0;
        for (const auto& [alpha, count] : m_samples) {
            if (count < k) {
                lo = std::max(lo, alpha);
            } else if (hi < 0.0 || alpha < hi) {
                hi = alpha;
                countHi = count;
            }
        }
    };
    double lo = 0.0, hi = -1.0;
    bracket(lo, hi);
    if (hi < 0.0) {
        double bound = m_bound;
        const int count = Count(bound);
        if (count < k)
            return false;
        bracket(lo, hi);
    }
    // The bracket closes on the counts alone, so the factor is never above what the inertia shows.
    // The steps only choose where to count next: from nothing below, where the k-th factor would lie
    // if the factors grew as the squares of their numbers (a strut's do; a line's are closer, and
    // the count there says so); far from it, the middle of the bracket's logarithms; near it,
    // where the line's eigenvalue nearest zero is known at both ends (positive below the factor,
    // negative above), its secant (the Illinois rule halves the estimate of an end kept twice),
    // and after a step that did not halve the bracket, its middle.
    std::vector<double> start(static_cast<std::size_t>(m_size), 1.0), work;
    double muLo = 0.0, muHi = 0.0;   // 0: not known at that end
    int keptLo = 0, keptHi = 0;
    double widthBefore = hi - lo, widthBeforeThat = 2.0 * (hi - lo);   // the last step's, the one's before
    while (hi - lo > precision * hi) {
        double mid = 0.5 * (lo + hi);
        if (!(lo > 0.0)) {
            const double share = static_cast<double>(k) / (countHi + 1.0);
            mid = hi * std::min(0.5, share * share);
        } else if (hi > 2.0 * lo) {
            mid = std::sqrt(lo * hi);
        } else if (muLo > 0.0 && muHi < 0.0 && hi - lo <= 0.5 * widthBeforeThat) {
            const double margin = 0.25 * precision * hi;
            mid = std::clamp(lo + muLo * (hi - lo) / (muLo - muHi), lo + margin, hi - margin);
        }
        widthBeforeThat = widthBefore;
        const int count = Count(mid);
        if (count < 0)
            return false;
        const double mu = count == k - 1 || count == k ? NearestEigenvalue(start, work) : 0.0;
        if (count >= k) {
            hi = mid;
            countHi = count;
            muHi = mu < 0.0 ? mu : 0.0;
            keptHi = 0;
            if (++keptLo >= 2)
                muLo *= 0.5;
        } else {
            lo = mid;
            muLo = mu > 0.0 ? mu : 0.0;
            keptLo = 0;
            if (++keptHi >= 2)
                muHi *= 0.5;
        }
        widthBefore = hi - lo;
    }
    // The lower end: never above the factor.
    mode.factor = lo > 0.0 ? lo : hi;
    // The mode: inverse iteration at the factor, where the stiffness is all but singular along it.
    double shift = mode.factor;
    if (!Assemble(shift, false) || Factor() < 0) {
        shift *= 1.0 - 1e-9;
        if (!Assemble(shift, false) || Factor() < 0)
            return false;
    }
    std::vector<double> x(static_cast<std::size_t>(m_size), 1.0);
    for (int iteration = 0; iteration < 3; ++iteration) {
        for (int i = 0; i < m_size; ++i)
            if (m_restrained[static_cast<std::size_t>(i)])
                x[static_cast<std::size_t>(i)] = 0.0;
        Solve(x);
        double largest = 0.0;
        for (double v : x)
            largest = std::max(largest, std::fabs(v));
        if (!positive(largest))
            return false;
        for (double& v : x)
            v /= largest;
    }
    // The work of each element's compression in the mode, C·∫w'² dx over its pieces: the cubic
    // between the piece's end displacements and rotations (C/30L)·[36, 3L, −36, 3L; 3L, 4L², −3L,
    // −L²; ...], the chord alone on a piece whose end rotation is released.
    mode.workShare.assign(m_elements.size(), 0.0);
    mode.bendShare.assign(m_elements.size(), 0.0);
    double total = 0.0, bending = 0.0;
    const double sign = m_plane == 0 ? 1.0 : -1.0;   // the horizontal plane's rotations turn the other way
    double stiffness[16];
    for (const Piece& piece : m_pieces) {
        const double* u = &x[static_cast<std::size_t>(2 * piece.node)];
        // Twice the piece's strain energy, uᵀ·k·u with its elastic stiffness as assembled.
        if (LocalStiffness(piece, 0.0, true, stiffness)) {
            double energy = 0.0;
            for (int r = 0; r < 4; ++r)
                for (int col = 0; col < 4; ++col)
                    energy += u[r] * stiffness[r * 4 + col] * u[col];
            if (std::isfinite(energy) && energy > 0.0) {
                mode.bendShare[piece.element] += energy;
                bending += energy;
            }
        }
        const double c = -m_axial[piece.element];
        if (!(c > 0.0))
            continue;
        const double l = piece.length;
        double work = 0.0;
        if (piece.endReleased) {
            work = c * (u[2] - u[0]) * (u[2] - u[0]) / l;
        } else {
            const double t = 3.0 * l * sign;
            const double g[4][4] = {{36, t, -36, t}, {t, 4 * l * l, -t, -l * l}, {-36, -t, 36, -t}, {t, -l * l, -t, 4 * l * l}};
            for (int r = 0; r < 4; ++r)
                for (int col = 0; col < 4; ++col)
                    work += u[r] * g[r][col] * u[col];
            work *= c / (30.0 * l);
        }
        mode.workShare[piece.element] += work;
        total += work;
    }
    if (!positive(total))
        return false;
    for (double& share : mode.workShare)
        share /= total;
    for (double& share : mode.bendShare)
        share = positive(bending) ? share / bending : 0.0;
    return true;
}
