#pragma once

// The elastic critical moment of a doubly symmetric beam on fork supports (lateral displacement
// and twist held, both free to rotate and to warp) under end moments M and ψM, solved for the
// tests by Rayleigh-Ritz: u = Σ a_i sin(iπx/L), φ = Σ b_j sin(jπx/L), which meet the end
// conditions term by term. The energy ½∫(EI_z u''² + GI_t φ'² + EI_w φ''²) − ∫M(x) u'' φ is
// stationary where K_u a = M C b and K_φ b = M Cᵀ a, so M_cr² is the least μ of
// K_φ b = μ Cᵀ K_u⁻¹ C b, found as the largest eigenvalue of K_φ^-½ Cᵀ K_u⁻¹ C K_φ^-½ by power
// iteration. With 24 terms each the value holds to 1e-5 (the same with 40).

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace elasticlt {

// E·I_z, G·I_t (kNm²), E·I_w (kNm⁴), L (m); M_cr in kNm for the larger end moment.
inline double CriticalEndMoment(double eiz, double git, double eiw, double l, double psi, int terms = 24)
{
    const double pi = 3.14159265358979323846;
    const int n = terms;
    std::vector<double> ku(n), kphi(n);
    for (int i = 0; i < n; ++i) {
        const double w = (i + 1) * pi / l;
        ku[i] = eiz * std::pow(w, 4) * l / 2;
        kphi[i] = (git * w * w + eiw * std::pow(w, 4)) * l / 2;
    }
    // C_ij = (iπ/L)² ∫ M(x)/M sin(iπx/L) sin(jπx/L) dx with M(x)/M = 1 + (ψ − 1)x/L.
    auto xIntegral = [&](int i, int j) {  // ∫ x sin sin dx over the length
        if (i == j)
            return l * l / 4;
        const int a = i - j, b = i + j;
        return l * l / (2 * pi * pi) * (((a % 2 ? -1.0 : 1.0) - 1) / (a * a) - ((b % 2 ? -1.0 : 1.0) - 1) / (b * b));
    };
    std::vector<double> c(n * n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            c[(i - 1) * n + j - 1] =
                std::pow(i * pi / l, 2) * ((i == j ? l / 2 : 0.0) + (psi - 1) / l * xIntegral(i, j));
    std::vector<double> s(n * n);
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b) {
            double d = 0;
            for (int k = 0; k < n; ++k)
                d += c[k * n + a] * c[k * n + b] / ku[k];
            s[a * n + b] = d / std::sqrt(kphi[a] * kphi[b]);
        }
    std::vector<double> v(n, 1.0), u(n);
    double lambda = 0;
    for (int it = 0; it < 20000; ++it) {
        double norm = 0;
        for (int a = 0; a < n; ++a) {
            u[a] = 0;
            for (int b = 0; b < n; ++b)
                u[a] += s[a * n + b] * v[b];
            norm += u[a] * u[a];
        }
        norm = std::sqrt(norm);
        for (int a = 0; a < n; ++a)
            v[a] = u[a] / norm;
        if (std::fabs(norm - lambda) < 1e-13 * norm)
            break;
        lambda = norm;
    }
    return 1 / std::sqrt(lambda);
}

// The same beam with its ends restrained against lateral rotation and warping alike: rotational
// springs β·EI_z/L and β·EI_w/L at both ends, β = −(π/k)/tan(π/(2k)), the end stiffness of a column
// whose effective length is kL. Under uniform moment u and φ then take that column's mode and M_cr
// is the closed form with L_LT = kL in both terms, exactly: the member the check's k describes.
// k = 1 gives forks, k = 0.5 ends fixed against lateral rotation and warping (u' = φ' = 0). Any
// moment diagram m(ξ) = M(ξL)/M, ξ = x/L, M the largest moment. Basis: cos((i − 1)πξ) −
// cos((i + 1)πξ), i = 1 to terms, which vanish with their slopes at both ends (complete for
// fixed ends: uniform moment is exact), and below fixed ends ξ(1 − ξ)² and ξ²(1 − ξ) for the end
// slopes. Energy integrals by 8-point Gauss on 64 panels (the quarter points of the point loads
// fall on panel ends); M_cr² the least μ of K_φ b = μ Cᵀ K_u⁻¹ C b, the largest eigenvalue of
// L_u⁻¹ C L_φ⁻ᵀ's Gram matrix (K = L Lᵀ) by Jacobi rotations. With 30 terms it holds to 1e-5 of
// the closed form under uniform moment at any k.
namespace detail {
inline bool Cholesky(std::vector<double>& a, int n)  // the lower triangle of a := L, A = L Lᵀ
{
    for (int j = 0; j < n; ++j) {
        double d = a[j * n + j];
        for (int k = 0; k < j; ++k)
            d -= a[j * n + k] * a[j * n + k];
        if (!(d > 0))
            return false;
        a[j * n + j] = std::sqrt(d);
        for (int i = j + 1; i < n; ++i) {
            double s = a[i * n + j];
            for (int k = 0; k < j; ++k)
                s -= a[i * n + k] * a[j * n + k];
            a[i * n + j] = s / a[j * n + j];
        }
    }
    return true;
}

// x := L⁻¹ x with L the lower triangle of a.
inline void SolveLower(const std::vector<double>& a, int n, std::vector<double>& x)
{
    for (int i = 0; i < n; ++i) {
        double s = x[i];
        for (int k = 0; k < i; ++k)
            s -= a[i * n + k] * x[k];
        x[i] = s / a[i * n + i];
    }
}

inline double LargestEigenvalue(std::vector<double> a, int n)
{
    for (int sweep = 0; sweep < 100; ++sweep) {
        double off = 0, diagonal = 0;
        for (int p = 0; p < n; ++p) {
            diagonal += a[p * n + p] * a[p * n + p];
            for (int q = p + 1; q < n; ++q)
                off += a[p * n + q] * a[p * n + q];
        }
        if (off < 1e-30 * diagonal)
            break;
        for (int p = 0; p < n; ++p)
            for (int q = p + 1; q < n; ++q) {
                const double apq = a[p * n + q];
                if (apq == 0)
                    continue;
                const double theta = (a[q * n + q] - a[p * n + p]) / (2 * apq);
                const double t = (theta >= 0 ? 1 : -1) / (std::fabs(theta) + std::sqrt(theta * theta + 1));
                const double c = 1 / std::sqrt(t * t + 1), s = t * c;
                for (int k = 0; k < n; ++k) {
                    const double kp = a[k * n + p], kq = a[k * n + q];
                    a[k * n + p] = c * kp - s * kq;
                    a[k * n + q] = s * kp + c * kq;
                }
                for (int k = 0; k < n; ++k) {
                    const double pk = a[p * n + k], qk = a[q * n + k];
                    a[p * n + k] = c * pk - s * qk;
                    a[q * n + k] = s * pk + c * qk;
                }
            }
    }
    double largest = a[0];
    for (int p = 1; p < n; ++p)
        largest = std::max(largest, a[p * n + p]);
    return largest;
}
}  // namespace detail

// E·I_z, G·I_t (kNm²), E·I_w (kNm⁴), L (m), k from 0.5 to 1; M_cr in kNm for the largest moment.
inline double CriticalMoment(double eiz, double git, double eiw, double l, const std::function<double(double)>& m,
                             double k, int terms = 30)
{
    const double pi = 3.14159265358979323846;
    const bool fixed = k <= 0.5;
    const double beta = fixed || k >= 1 ? 0.0 : -(pi / k) / std::tan(pi / (2 * k));
    const int n = terms + (fixed ? 0 : 2);
    // Values and first and second derivatives in x at ξ.
    std::vector<double> f(n), d1(n), d2(n);
    auto basis = [&](double xi) {
        for (int i = 0; i < terms; ++i) {
            const double a = i * pi, b = (i + 2) * pi;
            f[i] = std::cos(a * xi) - std::cos(b * xi);
            d1[i] = (-a * std::sin(a * xi) + b * std::sin(b * xi)) / l;
            d2[i] = (-a * a * std::cos(a * xi) + b * b * std::cos(b * xi)) / (l * l);
        }
        if (!fixed) {
            f[terms] = xi * (1 - xi) * (1 - xi);
            d1[terms] = ((1 - xi) * (1 - xi) - 2 * xi * (1 - xi)) / l;
            d2[terms] = (6 * xi - 4) / (l * l);
            f[terms + 1] = xi * xi * (1 - xi);
            d1[terms + 1] = (2 * xi - 3 * xi * xi) / l;
            d2[terms + 1] = (2 - 6 * xi) / (l * l);
        }
    };
    static const double gx[] = {-0.9602898564975363, -0.7966664774136267, -0.5255324099163290, -0.1834346424956498,
                                0.1834346424956498,  0.5255324099163290,  0.7966664774136267,  0.9602898564975363};
    static const double gw[] = {0.1012285362903763, 0.2223810344533745, 0.3137066458778873, 0.3626837833783620,
                                0.3626837833783620, 0.3137066458778873, 0.2223810344533745, 0.1012285362903763};
    std::vector<double> ku(n * n), kphi(n * n), c(n * n);
    const int panels = 64;
    for (int p = 0; p < panels; ++p)
        for (int g = 0; g < 8; ++g) {
            const double xi = (p + 0.5 + 0.5 * gx[g]) / panels;
            const double w = 0.5 * gw[g] / panels * l;
            basis(xi);
            const double mx = m(xi);
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) {
                    ku[i * n + j] += w * eiz * d2[i] * d2[j];
                    kphi[i * n + j] += w * (git * d1[i] * d1[j] + eiw * d2[i] * d2[j]);
                    c[i * n + j] += w * mx * d2[i] * f[j];
                }
        }
    for (double xi : {0.0, 1.0}) {
        basis(xi);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                ku[i * n + j] += beta * eiz / l * d1[i] * d1[j];
                kphi[i * n + j] += beta * eiw / l * d1[i] * d1[j];
            }
    }
    if (!detail::Cholesky(ku, n) || !detail::Cholesky(kphi, n))
        return 0;
    // y = L_u⁻¹ C L_φ⁻ᵀ: row j of C L_φ⁻ᵀ is L_φ⁻¹ times row j of C.
    std::vector<double> y(n * n), v(n);
    for (int j = 0; j < n; ++j) {
        v.assign(c.begin() + j * n, c.begin() + (j + 1) * n);
        detail::SolveLower(kphi, n, v);
        std::copy(v.begin(), v.end(), y.begin() + j * n);
    }
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i)
            v[i] = y[i * n + j];
        detail::SolveLower(ku, n, v);
        for (int i = 0; i < n; ++i)
            y[i * n + j] = v[i];
    }
    std::vector<double> s(n * n);
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b) {
            double d = 0;
            for (int i = 0; i < n; ++i)
                d += y[i * n + a] * y[i * n + b];
            s[a * n + b] = d;
        }
    return 1 / std::sqrt(detail::LargestEigenvalue(s, n));
}

// The moment diagrams of the diagram types, m(ξ) for the largest moment 1: 1 end moments 1 and ψ,
// 2 a uniform load, 3 a uniform load with fixed ends (−1 at the ends, 0.5 at midspan), 4 a point
// load at midspan, 5 that with fixed ends (−1, 1), 6 two equal point loads at the quarter points.
inline std::function<double(double)> MomentDiagram(int type, double psi)
{
    switch (type) {
    case 1: return [psi](double xi) { return 1 + (psi - 1) * xi; };
    case 2: return [](double xi) { return 4 * xi * (1 - xi); };
    case 3: return [](double xi) { return 6 * xi * (1 - xi) - 1; };
    case 4: return [](double xi) { return 2 * std::min(xi, 1 - xi); };
    case 5: return [](double xi) { return 4 * std::min(xi, 1 - xi) - 1; };
    default: return [](double xi) { return std::min(1.0, 4 * std::min(xi, 1 - xi)); };
    }
}

// M_cr under uniform moment (the closed form): π²EI_z/L²·√(EI_w/EI_z + L²GI_t/(π²EI_z)).
inline double UniformMomentCritical(double eiz, double git, double eiw, double l)
{
    const double pi = 3.14159265358979323846;
    return pi * pi * eiz / (l * l) * std::sqrt(eiw / eiz + l * l * git / (pi * pi * eiz));
}

}  // namespace elasticlt
