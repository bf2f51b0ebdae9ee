#include "CriticalMomentOfDiagram.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace KsCriticalMoment {

namespace {
constexpr double pi = 3.14159265358979323846;
constexpr int coarse = 48;   // the diagrams' kinks at the quarter points fall on nodes
constexpr int band = 7;        // two nodes of four unknowns each: u, u', φ, φ'

// A symmetric banded matrix, the lower band by rows.
struct Banded {
    int n = 0;
    std::vector<double> a;
    explicit Banded(int size) : n(size), a(static_cast<std::size_t>(size) * (band + 1), 0.0) {}
    double& at(int i, int j) { return a[static_cast<std::size_t>(i) * (band + 1) + (i - j)]; }
};

// The number of negative pivots of K − λG by LDLᵀ, Sylvester's inertia: the number of the
// pencil's eigenvalues between 0 and λ where K is positive definite.
int NegativePivots(const Banded& k, const Banded& g, double lambda)
{
    const int n = k.n;
    Banded l(n);
    std::vector<double> d(static_cast<std::size_t>(n));
    int negative = 0;
    for (int i = 0; i < n; ++i) {
        const int first = std::max(0, i - band);
        for (int j = first; j <= i; ++j) {
            const std::size_t ij = static_cast<std::size_t>(i) * (band + 1) + (i - j);
            double s = k.a[ij] - lambda * g.a[ij];
            for (int c = first; c < j; ++c)
                s -= l.at(i, c) * d[c] * l.at(j, c);
            if (j < i) {
                l.at(i, j) = s / d[j];
            } else {
                if (!(s > 0)) {
                    ++negative;
                    if (s == 0 || !std::isfinite(s))
                        s = -1e-300;
                }
                d[i] = s;
            }
        }
    }
    return negative;
}
}  // namespace

double UniformMomentCritical(const Member& member)
{
    const double kl = member.k * member.length;
    if (!(kl > 0) || !(member.eiz > 0))
        return 0;
    return pi * pi * member.eiz / (kl * kl) *
           std::sqrt(std::max(member.eiw, 0.0) / member.eiz + kl * kl * std::max(member.git, 0.0) / (pi * pi * member.eiz));
}

namespace {
double CriticalFactorOn(int elements, const Member& member, const std::function<double(double)>& m,
                        const std::function<double(double)>& slope)
{
    const double length = member.length;
    const double k = std::clamp(member.k, 0.5, 1.0);
    if (!(length > 0) || !(member.eiz > 0) || !(member.git > 0 || member.eiw > 0))
        return 0;
    const bool fixed = k <= 0.5;
    const double h = length / elements;
    // Fixed ends hold warping only where the warping stiffness reaches past the ends' first elements:
    // a thinner boundary layer the elements cannot follow, and they would read the restraint too stiff.
    const bool holdsWarping =
        fixed && member.eiw > 0 && (!(member.git > 0) || std::sqrt(member.eiw / member.git) > 2 * length / coarse);
    // The rotational end springs β·EI/L of a column whose effective length is kL.
    const double beta = fixed || k >= 1 ? 0.0 : -(pi / k) / std::tan(pi / (2 * k));
    // Unknowns by node (u, u', φ, φ'); u and φ held at both ends, the slopes too at fixed ends.
    const int nodes = elements + 1;
    std::vector<int> index(static_cast<std::size_t>(nodes) * 4, -1);
    int count = 0;
    for (int node = 0; node < nodes; ++node)
        for (int c = 0; c < 4; ++c) {
            const bool end = node == 0 || node == elements;
            if (end && (c == 0 || c == 2 || (fixed && c == 1) || (holdsWarping && c == 3)))
                continue;
            index[static_cast<std::size_t>(node) * 4 + c] = count++;
        }
    Banded stiff(count), geometric(count);
    // The load's direction: the sign of the diagram's transverse load as a whole, −∫m''.
    const double total = slope(0.0) - slope(1.0);
    const double loadSign = total > 1e-9 ? 1.0 : total < -1e-9 ? -1.0 : 0.0;
    static const double gx[] = {-0.8611363115940526, -0.3399810435848563, 0.3399810435848563, 0.8611363115940526};
    static const double gw[] = {0.3478548451374538, 0.6521451548625461, 0.6521451548625461, 0.3478548451374538};
    for (int e = 0; e < elements; ++e) {
        double ku[4][4] = {}, kp[4][4] = {}, coupling[4][4] = {}, wagner[4][4] = {}, height[4][4] = {};
        for (int q = 0; q < 4; ++q) {
            const double s = 0.5 + 0.5 * gx[q];
            const double w = 0.5 * gw[q] * h;
            const double xi = (e + s) / elements;
            // Hermite cubics on the element: value, first and second derivative in x.
            const double n0[4] = {1 - 3 * s * s + 2 * s * s * s, h * (s - 2 * s * s + s * s * s), 3 * s * s - 2 * s * s * s,
                                  h * (s * s * s - s * s)};
            const double n1[4] = {(6 * s * s - 6 * s) / h, 1 - 4 * s + 3 * s * s, (6 * s - 6 * s * s) / h, 3 * s * s - 2 * s};
            const double n2[4] = {(12 * s - 6) / (h * h), (6 * s - 4) / h, (6 - 12 * s) / (h * h), (6 * s - 2) / h};
            const double mx = m(xi);
            const double zj = mx >= 0 ? member.zjPositive : -member.zjNegative;
            const double dmdx = slope(xi) / length;
            for (int a = 0; a < 4; ++a)
                for (int b = 0; b < 4; ++b) {
                    ku[a][b] += w * member.eiz * n2[a] * n2[b];
                    kp[a][b] += w * (member.git * n1[a] * n1[b] + member.eiw * n2[a] * n2[b]);
                    // −½λ·(the energy of the moment): −∫m u''φ, −∫m·z_j φ'² (the Wagner term
                    // ½∫M·2z_j·φ'², z_j by the side compressed), the load above the shear centre
                    // ½∫q·z_g·φ² = sign·z_g∫m'φφ' by parts.
                    coupling[a][b] -= w * mx * n2[a] * n0[b];
                    wagner[a][b] -= 2 * w * mx * zj * n1[a] * n1[b];
                    height[a][b] += w * loadSign * member.zg * dmdx * (n0[a] * n1[b] + n1[a] * n0[b]);
                }
        }
        // Element unknowns: u_i, u'_i at 0, 1 and u_j, u'_j at 2, 3 of the node's four.
        auto global = [&](int local, bool twist) {
            const int node = e + local / 2;
            return index[static_cast<std::size_t>(node) * 4 + (twist ? 2 : 0) + local % 2];
        };
        auto add = [&](Banded& matrix, int i, int j, double value) {
            if (i < 0 || j < 0)
                return;
            if (i < j)
                std::swap(i, j);
            matrix.at(i, j) += value;
        };
        for (int a = 0; a < 4; ++a)
            for (int b = 0; b < 4; ++b) {
                const int ua = global(a, false), ub = global(b, false), pa = global(a, true), pb = global(b, true);
                if (ua >= 0 && ub >= 0 && ua >= ub)
                    add(stiff, ua, ub, ku[a][b]);
                if (pa >= 0 && pb >= 0 && pa >= pb) {
                    add(stiff, pa, pb, kp[a][b]);
                    add(geometric, pa, pb, wagner[a][b] + height[a][b]);
                }
                add(geometric, ua, pb, coupling[a][b]);   // both orders: u and φ unknowns differ
            }
    }
    if (!fixed && beta > 0)
        for (int node : {0, elements}) {
            const int us = index[static_cast<std::size_t>(node) * 4 + 1], ps = index[static_cast<std::size_t>(node) * 4 + 3];
            stiff.at(us, us) += beta * member.eiz / length;
            stiff.at(ps, ps) += beta * member.eiw / length;
        }
    // Bracket the least positive eigenvalue from the uniform moment's, then halve the bracket.
    const double start = UniformMomentCritical({member.eiz, member.git, member.eiw, length, k});
    if (!(start > 0))
        return 0;
    double low = 0, high = start;
    if (NegativePivots(stiff, geometric, high) > 0) {
        for (int i = 0; i < 80 && NegativePivots(stiff, geometric, high / 2) > 0; ++i)
            high /= 2;
        low = high / 2;
    } else {
        int i = 0;
        for (; i < 80 && NegativePivots(stiff, geometric, high) == 0; ++i) {
            low = high;
            high *= 2;
        }
        if (i == 80)
            return 0;
    }
    for (int i = 0; i < 200 && high - low > 1e-8 * high; ++i) {
        const double middle = 0.5 * (low + high);
        (NegativePivots(stiff, geometric, middle) > 0 ? high : low) = middle;
    }
    return 0.5 * (low + high);
}
}  // namespace

// The elements converge from above, as h⁴ where the twist is smooth, but only as h where it has a
// kink that the elements' continuous slope cannot follow (a point load above or below the shear
// centre with little warping stiffness: 0.15 % high on 48 elements, 0.4 % with fixed ends). Twice
// the finer mesh's value less the coarser's removes that and stays below the finer one.
double CriticalFactor(const Member& member, const std::function<double(double)>& m,
                      const std::function<double(double)>& slope)
{
    if (!(member.length > 0))
        return 0;
    const double fine = CriticalFactorOn(2 * coarse, member, m, slope);
    const double rough = CriticalFactorOn(coarse, member, m, slope);
    double lambda = fine > 0 && rough > 0 ? std::min(fine, 2 * fine - rough) : fine;
    const double h = member.length / (2 * coarse);
    // Where the moment compresses the smaller flange the Wagner term takes torsional stiffness away:
    // without warping stiffness the member twists locally once GI_T + M·2z_j < 0, in waves shorter
    // than the elements. A half wave of two fine elements bounds that, its warping included.
    double softening = 0;
    for (int i = 0; i <= 16 * coarse; ++i) {
        const double mx = m(static_cast<double>(i) / (16 * coarse));
        softening = std::max(softening, mx >= 0 ? -mx * member.zjPositive : mx * member.zjNegative);
    }
    const double local = softening > 0 ? (member.git + member.eiw * pi * pi / (4 * h * h)) / (2 * softening) : 0.0;
    if (local > 0)
        lambda = lambda > 0 ? std::min(lambda, local) : local;
    return lambda;
}

}  // namespace KsCriticalMoment
