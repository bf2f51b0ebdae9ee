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
#include <utility>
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
// fall on panel ends); M_cr the least positive eigenvalue of the pencil, see below. With 30 terms
// it holds to 1e-5 of the closed form under uniform moment at any k.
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

// A section with unequal flanges: the energy gains the Wagner term ½∫M·2z_j·φ'², z_j of the side
// the moment compresses (zjPositive where m > 0, zjNegative where m < 0, each positive when the
// larger flange is compressed), so that M_cr differs with the sign: the least positive M of
// K x = M G x, G = −[[0, C], [Cᵀ, W]] with C_ij = ∫m u_i''φ_j and W_ij = ∫|m|·2z_j·φ_i'φ_j', is 1/μ
// of the largest eigenvalue μ of L⁻¹ G L⁻ᵀ (K = L Lᵀ per block), by Jacobi rotations. Under
// uniform moment it is the closed form π²EI_z/(kL)²·[√(I_w/I_z + (kL)²GI_t/(π²EI_z) + z_j²) + z_j].
// Without warping stiffness the ends cannot restrain warping: the twist then keeps the end-slope
// functions at fixed ends too, where the basis alone (φ' = 0 at the ends) converges slowly and
// reads high (0.951 for 0.9466 of a uniform load with 30 terms).
// The load above the shear centre adds −½∫q·z_g·φ² with the transverse load q of the diagram in the
// direction that makes m positive (a distribution q(ξ) per metre and point loads (ξ, P), both for
// the largest moment 1), z_g against it (m).
struct Loads {
    double zg = 0;
    std::function<double(double)> q;
    std::vector<std::pair<double, double>> points;
};
inline double CriticalMomentMonosymmetric(double eiz, double git, double eiw, double l,
                                          const std::function<double(double)>& m, double k, double zjPositive,
                                          double zjNegative, int terms = 30, const Loads& loads = {})
{
    const double pi = 3.14159265358979323846;
    const bool fixed = k <= 0.5;
    const double beta = fixed || k >= 1 ? 0.0 : -(pi / k) / std::tan(pi / (2 * k));
    const int nu = terms + (fixed ? 0 : 2);
    const int nphi = terms + (fixed && eiw > 0 ? 0 : 2);
    const int nmax = std::max(nu, nphi);
    // Values and first and second derivatives in x at ξ; the end-slope functions last.
    std::vector<double> f(nmax), d1(nmax), d2(nmax);
    auto basis = [&](double xi) {
        for (int i = 0; i < terms; ++i) {
            const double a = i * pi, b = (i + 2) * pi;
            f[i] = std::cos(a * xi) - std::cos(b * xi);
            d1[i] = (-a * std::sin(a * xi) + b * std::sin(b * xi)) / l;
            d2[i] = (-a * a * std::cos(a * xi) + b * b * std::cos(b * xi)) / (l * l);
        }
        if (nmax > terms) {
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
    std::vector<double> ku(nu * nu), kphi(nphi * nphi), c(nu * nphi), w(nphi * nphi);
    const int panels = 64;
    for (int p = 0; p < panels; ++p)
        for (int g = 0; g < 8; ++g) {
            const double xi = (p + 0.5 + 0.5 * gx[g]) / panels;
            const double weight = 0.5 * gw[g] / panels * l;
            basis(xi);
            const double mx = m(xi);
            const double wagner = 2 * (mx >= 0 ? mx * zjPositive : -mx * zjNegative);
            for (int i = 0; i < nu; ++i) {
                for (int j = 0; j < nu; ++j)
                    ku[i * nu + j] += weight * eiz * d2[i] * d2[j];
                for (int j = 0; j < nphi; ++j)
                    c[i * nphi + j] += weight * mx * d2[i] * f[j];
            }
            const double q = loads.q ? loads.q(xi) * loads.zg : 0.0;
            for (int i = 0; i < nphi; ++i)
                for (int j = 0; j < nphi; ++j) {
                    kphi[i * nphi + j] += weight * (git * d1[i] * d1[j] + eiw * d2[i] * d2[j]);
                    w[i * nphi + j] += weight * (wagner * d1[i] * d1[j] - q * f[i] * f[j]);
                }
        }
    for (auto [at, force] : loads.points) {
        basis(at);
        for (int i = 0; i < nphi; ++i)
            for (int j = 0; j < nphi; ++j)
                w[i * nphi + j] -= force * loads.zg * f[i] * f[j];
    }
    for (double xi : {0.0, 1.0}) {
        basis(xi);
        for (int i = 0; i < nu; ++i)
            for (int j = 0; j < nu; ++j)
                ku[i * nu + j] += beta * eiz / l * d1[i] * d1[j];
        for (int i = 0; i < nphi; ++i)
            for (int j = 0; j < nphi; ++j)
                kphi[i * nphi + j] += beta * eiw / l * d1[i] * d1[j];
    }
    if (!detail::Cholesky(ku, nu) || !detail::Cholesky(kphi, nphi))
        return 0;
    // S = L⁻¹ G L⁻ᵀ: the u-φ block −L_u⁻¹ C L_φ⁻ᵀ and the φ-φ block −L_φ⁻¹ W L_φ⁻ᵀ.
    auto transform = [](const std::vector<double>& left, int rows, std::vector<double> a, const std::vector<double>& right,
                        int cols) {
        std::vector<double> v;
        for (int i = 0; i < rows; ++i) {   // each row times L_right⁻ᵀ: L_right⁻¹ times the row
            v.assign(a.begin() + i * cols, a.begin() + (i + 1) * cols);
            detail::SolveLower(right, cols, v);
            std::copy(v.begin(), v.end(), a.begin() + i * cols);
        }
        v.resize(rows);
        for (int j = 0; j < cols; ++j) {
            for (int i = 0; i < rows; ++i)
                v[i] = a[i * cols + j];
            detail::SolveLower(left, rows, v);
            for (int i = 0; i < rows; ++i)
                a[i * cols + j] = v[i];
        }
        return a;
    };
    const std::vector<double> up = transform(ku, nu, c, kphi, nphi);
    const std::vector<double> pp = transform(kphi, nphi, w, kphi, nphi);
    const int n = nu + nphi;
    std::vector<double> s(n * n, 0.0);
    for (int i = 0; i < nu; ++i)
        for (int j = 0; j < nphi; ++j)
            s[i * n + nu + j] = s[(nu + j) * n + i] = -up[i * nphi + j];
    for (int i = 0; i < nphi; ++i)
        for (int j = 0; j < nphi; ++j)
            s[(nu + i) * n + nu + j] = -0.5 * (pp[i * nphi + j] + pp[j * nphi + i]);
    const double mu = detail::LargestEigenvalue(s, n);
    return mu > 0 ? 1 / mu : 0;
}

// E·I_z, G·I_t (kNm²), E·I_w (kNm⁴), L (m), k from 0.5 to 1; M_cr in kNm for the largest moment:
// the solution above without mono-symmetry.
inline double CriticalMoment(double eiz, double git, double eiw, double l, const std::function<double(double)>& m,
                             double k, int terms = 30)
{
    return CriticalMomentMonosymmetric(eiz, git, eiw, l, m, k, 0, 0, terms);
}

// z_j (m) of a welded I (or a tee: a bottom plate of no width) about its strong axis from its plates,
// positive when the top flange is compressed: z_j = z_s − ∫z(y² + z²)dA/(2I_y), z from the centroid
// upwards, z_s the shear centre's (EN 1993-1-1's (ENV Annex F) definition); the flanges' warping
// about their own centres is ignored (thin plates). h the overall depth; I_y, I_z of the plates.
struct PlateSection {
    double zj = 0, iy = 0, iz = 0, iw = 0, it = 0;
};
inline PlateSection WeldedI(double h, double bTop, double tTop, double bBottom, double tBottom, double tw)
{
    // Plates as rectangles from z0 to z1 of width b, measured from the bottom.
    struct Plate {
        double b, z0, z1;
    };
    const Plate plates[] = {{bBottom, 0, tBottom}, {tw, tBottom, h - tTop}, {bTop, h - tTop, h}};
    double area = 0, moment = 0;
    for (const Plate& p : plates) {
        area += p.b * (p.z1 - p.z0);
        moment += p.b * (p.z1 * p.z1 - p.z0 * p.z0) / 2;
    }
    const double zc = moment / area;
    PlateSection s;
    double integral = 0;
    for (const Plate& p : plates) {
        const double a = p.z0 - zc, b = p.z1 - zc;
        s.iy += p.b * (b * b * b - a * a * a) / 3;
        s.iz += p.b * p.b * p.b * (b - a) / 12;
        // ∫z³ dA + ∫y²z dA over the rectangle.
        integral += p.b * (std::pow(b, 4) - std::pow(a, 4)) / 4 + p.b * p.b * p.b / 12 * (b * b - a * a) / 2;
        s.it += p.b * (p.z1 - p.z0) * std::pow(std::min(p.b, p.z1 - p.z0), 2) / 3;
    }
    // The shear centre between the flanges' mid-planes by their own I_z; I_w of the two flanges.
    const double it1 = tTop * bTop * bTop * bTop / 12, it2 = tBottom * bBottom * bBottom * bBottom / 12;
    const double hs = h - tTop / 2 - tBottom / 2;
    const double zs = (tBottom / 2 + hs * it1 / (it1 + it2)) - zc;
    s.zj = zs - integral / (2 * s.iy);
    s.iw = it1 * it2 / (it1 + it2) * hs * hs;
    return s;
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

// M_cr under uniform moment (the closed form): π²EI_z/L²·√(EI_w/EI_z + L²GI_t/(π²EI_z)); with z_j
// of a section with unequal flanges π²EI_z/L²·[√(EI_w/EI_z + L²GI_t/(π²EI_z) + z_j²) + z_j].
inline double UniformMomentCritical(double eiz, double git, double eiw, double l, double zj = 0)
{
    const double pi = 3.14159265358979323846;
    return pi * pi * eiz / (l * l) * (std::sqrt(eiw / eiz + l * l * git / (pi * pi * eiz) + zj * zj) + zj);
}

}  // namespace elasticlt
