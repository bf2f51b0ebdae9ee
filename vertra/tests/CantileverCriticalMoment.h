#pragma once

// The elastic lateral-torsional buckling load of a beam with a free end, for the tests: the
// energy ½∫(EI_z u''² + GI_t φ'² + EI_w φ''²) + λ∫m(x) u''φ + λ∫m·z_j·φ'² − ½λ·a·φ(tip)² made
// stationary by Rayleigh-Ritz over cubic Hermite elements (u, u', φ, φ' at every node), as the
// Snitra tests' solution (snitra/tests/ElasticCriticalMoment.h) does for fork supports with sine
// terms, which cannot take a free end. m(x) is the moment diagram at load factor 1 and a the
// height of a tip load above the shear centre (a load on the top flange: a > 0, destabilising).
// The least λ at which K − λG stops being positive definite is found by bisection on the count
// of negative pivots of its LDLᵀ (Sylvester's law of inertia). Fork supports hold u and φ; a
// built-in root at x = 0 also holds u' and, where asked, φ' (warping). A stepped beam gives its
// parts, each with its stiffnesses from where it starts; nodes are placed on the steps. Units kN
// and m.

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace cantileverlt {

struct Part {
    double from = 0;                   // m
    double eiz = 0, git = 0, eiw = 0;  // kNm², kNm², kNm⁴
    // z_j (m) of a mono-symmetric part where m(x) > 0, positive when the flange that moment
    // compresses is the larger (where m < 0 the other flange is compressed and the same term
    // holds).
    double zj = 0;
};

struct Beam {
    double eiz = 0, git = 0, eiw = 0;  // kNm², kNm², kNm⁴
    std::vector<Part> parts;           // where given, these stiffnesses in place of the three above
    double length = 0;                 // m, the tip at x = length
    std::vector<double> forks;         // x (m) of the fork supports; nodes are placed on them
    bool builtIn = false;              // x = 0 built in: u = u' = φ = 0
    bool warpingHeld = true;           // and φ' = 0 there
    // A load along the span at the height a above the shear centre (m; on the top flange a > 0):
    // ½λ∫q·a·φ² with q = −m'' the diagram's own load, by parts λ·a∫m'·φφ' (φ = 0 at forks at both
    // ends); slope: m'(x) at load factor 1.
    double loadHeight = 0;
    std::function<double(double)> slope;
};

namespace detail {
// Hermite cubics on [0, h] at s = x/h: values, first and second derivatives.
inline void Shape(double s, double h, double n[4], double d1[4], double d2[4])
{
    n[0] = 1 - 3 * s * s + 2 * s * s * s;
    n[1] = h * (s - 2 * s * s + s * s * s);
    n[2] = 3 * s * s - 2 * s * s * s;
    n[3] = h * (-s * s + s * s * s);
    d1[0] = (-6 * s + 6 * s * s) / h;
    d1[1] = 1 - 4 * s + 3 * s * s;
    d1[2] = (6 * s - 6 * s * s) / h;
    d1[3] = -2 * s + 3 * s * s;
    d2[0] = (-6 + 12 * s) / (h * h);
    d2[1] = (-4 + 6 * s) / h;
    d2[2] = (6 - 12 * s) / (h * h);
    d2[3] = (-2 + 6 * s) / h;
}

// The number of negative pivots of the LDLᵀ of the symmetric matrix a (n × n, row-major) whose
// entries lie within `band` of the diagonal.
inline int NegativePivots(std::vector<double> a, int n, int band)
{
    int negative = 0;
    for (int k = 0; k < n; ++k) {
        const double d = a[k * n + k];
        if (d < 0)
            ++negative;
        const int last = std::min(n - 1, k + band);
        for (int i = k + 1; i <= last; ++i) {
            const double l = a[i * n + k] / d;
            if (l == 0)
                continue;
            for (int j = k + 1; j <= i; ++j)
                a[i * n + j] -= l * a[j * n + k];
        }
    }
    return negative;
}
}  // namespace detail

// λ_cr: the least load factor at which the beam buckles laterally.
inline double CriticalFactor(const Beam& beam, const std::function<double(double)>& m, double tipHeight,
                             int elementsPerMetre = 20)
{
    // Nodes: evenly spaced, with every fork on a node.
    std::vector<double> x{0.0};
    std::vector<double> stops = beam.forks;
    for (const Part& part : beam.parts)
        stops.push_back(part.from);
    stops.push_back(beam.length);
    std::sort(stops.begin(), stops.end());
    double from = 0;
    for (double to : stops) {
        if (to <= from)
            continue;
        const int count = std::max(2, static_cast<int>(std::ceil((to - from) * elementsPerMetre)));
        for (int i = 1; i <= count; ++i)
            x.push_back(from + (to - from) * i / count);
        from = to;
    }
    const int nodes = static_cast<int>(x.size());
    const int dofs = 4 * nodes;  // u, u', φ, φ' of each node
    std::vector<double> k(dofs * dofs, 0.0), g(dofs * dofs, 0.0);
    auto at = [dofs](std::vector<double>& a, int i, int j) -> double& { return a[i * dofs + j]; };
    // Gauss-Legendre, 5 points on [0, 1]: exact for the coupling of a linear m(x).
    const double gp[5] = {0.04691007703066800, 0.23076534494715845, 0.5, 0.76923465505284155, 0.95308992296933200};
    const double gw[5] = {0.11846344252809454, 0.23931433524968324, 0.28444444444444444, 0.23931433524968324,
                          0.11846344252809454};
    for (int e = 0; e + 1 < nodes; ++e) {
        const double h = x[e + 1] - x[e];
        double eiz = beam.eiz, git = beam.git, eiw = beam.eiw, zj = 0;
        for (const Part& part : beam.parts)
            if (part.from <= x[e] + h / 2)
                eiz = part.eiz, git = part.git, eiw = part.eiw, zj = part.zj;
        int u[4], p[4];
        for (int a = 0; a < 2; ++a) {
            u[2 * a] = 4 * (e + a);
            u[2 * a + 1] = 4 * (e + a) + 1;
            p[2 * a] = 4 * (e + a) + 2;
            p[2 * a + 1] = 4 * (e + a) + 3;
        }
        for (int q = 0; q < 5; ++q) {
            double n[4], d1[4], d2[4];
            detail::Shape(gp[q], h, n, d1, d2);
            const double w = gw[q] * h;
            const double mx = m(x[e] + gp[q] * h);
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j) {
                    at(k, u[i], u[j]) += w * eiz * d2[i] * d2[j];
                    at(k, p[i], p[j]) += w * (git * d1[i] * d1[j] + eiw * d2[i] * d2[j]);
                    // G = −(C + Cᵀ) of the coupling ∫m u''φ (its sign does not change λ).
                    at(g, u[i], p[j]) -= w * mx * d2[i] * n[j];
                    at(g, p[j], u[i]) -= w * mx * d2[i] * n[j];
                    at(g, p[i], p[j]) -= 2 * w * mx * zj * d1[i] * d1[j];
                    if (beam.slope)
                        at(g, p[i], p[j]) += w * beam.loadHeight * beam.slope(x[e] + gp[q] * h) *
                                             (n[i] * d1[j] + d1[i] * n[j]);
                }
        }
    }
    at(g, dofs - 2, dofs - 2) += tipHeight;
    // The held freedoms leave the system.
    std::vector<bool> held(dofs, false);
    for (double f : beam.forks)
        for (int j = 0; j < nodes; ++j)
            if (std::fabs(x[j] - f) < 1e-9) {
                held[4 * j] = true;
                held[4 * j + 2] = true;
            }
    if (beam.builtIn) {
        held[0] = held[1] = held[2] = true;
        held[3] = beam.warpingHeld;
    }
    std::vector<int> free;
    for (int i = 0; i < dofs; ++i)
        if (!held[i])
            free.push_back(i);
    const int n = static_cast<int>(free.size());
    int band = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < i; ++j)
            if (at(k, free[i], free[j]) != 0 || at(g, free[i], free[j]) != 0)
                band = std::max(band, i - j);
    auto negatives = [&](double lambda) {
        std::vector<double> a(static_cast<std::size_t>(n) * n);
        for (int i = 0; i < n; ++i)
            for (int j = std::max(0, i - band); j <= std::min(n - 1, i + band); ++j)
                a[i * n + j] = at(k, free[i], free[j]) - lambda * at(g, free[i], free[j]);
        return detail::NegativePivots(std::move(a), n, band);
    };
    double lo = 0, hi = 1;
    while (negatives(hi) == 0 && hi < 1e12) {
        lo = hi;
        hi *= 2;
    }
    while (hi - lo > 1e-10 * hi) {
        const double mid = (lo + hi) / 2;
        (negatives(mid) == 0 ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

}  // namespace cantileverlt
