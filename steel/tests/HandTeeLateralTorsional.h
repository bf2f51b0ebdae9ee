#pragma once

// Lateral-torsional buckling of a welded tee worked by hand from its two plates, for the member
// checks of every program: the flange b × tf over a web tw down to the total height h (mm, no
// fillets). z up from the centroid, towards the flange:
//   cz = (b tf²/2 + h_w tw (tf + h_w/2))/A below the flange face, h_w = h − tf;
//   I_y, I_z of the two rectangles; I_T = [(b − 0.63 tf) tf³ + h_w tw³]/3 (each rectangle
//   b t³/3 (1 − 0.63 t/b), the web's free end only); I_w = (b³tf³/4 + tw³(h − tf/2)³)/36, the
//   plates' own warping about the shear centre at mid-flange;
//   z_j = z_s − ∫z(y² + z²) dA/(2 I_y) with z_s = cz − tf/2 (ENV 1993-1-1 Annex F, z positive
//   towards the compressed flange: a compressed flange gives z_j > 0, a compressed stem tip −z_j);
//   M_cr = C1 π²EI_z/L² [√(I_w/I_z + L²GI_T/(π²EI_z) + (C3 z_j)²) + C3 z_j] (load at the shear
//   centre), E 210 000 and G 81 000 MPa;
//   W_el,min = I_y/(h − cz); λ̄_LT = √(W_el,min f_y/M_cr); EN 1993-1-1 6.3.2.2 with Table 6.4's
//   curve d for other cross-sections (α_LT 0.76, λ̄_LT,0 0.2): Φ = 0.5 [1 + α_LT(λ̄ − 0.2) + λ̄²],
//   χ_LT = 1/(Φ + √(Φ² − λ̄²)) ≤ 1; M_b,Rd = χ_LT W_el,min f_y (γ_M1 = 1.0).

#include <algorithm>
#include <cmath>
#include <numbers>

namespace handtee {

struct Plates {
    double b, tf, tw, h;   // mm
};

struct Constants {
    double area, cz, iy, iz, it, iw, zj, wel;   // mm, mm², mm⁴, mm⁶, mm³; z_j with the flange compressed
};

inline Constants Of(const Plates& p)
{
    Constants c{};
    const double hw = p.h - p.tf;
    c.area = p.b * p.tf + hw * p.tw;
    c.cz = (p.b * p.tf * p.tf / 2 + hw * p.tw * (p.tf + hw / 2)) / c.area;
    const double flangeArm = c.cz - p.tf / 2, webArm = p.tf + hw / 2 - c.cz;
    c.iy = p.b * p.tf * p.tf * p.tf / 12 + p.b * p.tf * flangeArm * flangeArm + p.tw * hw * hw * hw / 12 +
           p.tw * hw * webArm * webArm;
    c.iz = p.tf * p.b * p.b * p.b / 12 + hw * p.tw * p.tw * p.tw / 12;
    c.it = ((p.b - 0.63 * p.tf) * p.tf * p.tf * p.tf + hw * p.tw * p.tw * p.tw) / 3;
    const double stem = p.h - p.tf / 2;
    c.iw = (p.b * p.b * p.b * p.tf * p.tf * p.tf / 4 + p.tw * p.tw * p.tw * stem * stem * stem) / 36;
    // ∫z(y² + z²) dA of a rectangle of width w from z0 to z1: w (z1⁴ − z0⁴)/4 + (w³/12)(z1² − z0²)/2.
    auto rectangle = [](double w, double z0, double z1) {
        return w * (std::pow(z1, 4) - std::pow(z0, 4)) / 4 + w * w * w / 12 * (z1 * z1 - z0 * z0) / 2;
    };
    const double integral = rectangle(p.b, c.cz - p.tf, c.cz) + rectangle(p.tw, c.cz - p.h, c.cz - p.tf);
    c.zj = (c.cz - p.tf / 2) - integral / (2 * c.iy);
    c.wel = c.iy / (p.h - c.cz);
    return c;
}

struct Buckling {
    double mcr, lambda, chi, mbRd;   // kNm, -, -, kNm
};

// Over the length l (mm) with the moment factors C1, C3, f_y in MPa.
inline Buckling LateralTorsional(const Plates& p, double fy, double l, bool flangeCompressed, double c1 = 1,
                                 double c3 = 1)
{
    constexpr double pi = std::numbers::pi, e = 210000, g = 81000;
    const Constants c = Of(p);
    const double zj = c3 * (flangeCompressed ? c.zj : -c.zj);
    const double ncr = pi * pi * e * c.iz / (l * l);   // N
    const double root = std::sqrt(c.iw / c.iz + l * l * g * c.it / (pi * pi * e * c.iz) + zj * zj);
    Buckling out{};
    out.mcr = c1 * ncr * (root + zj) / 1e6;
    out.lambda = std::sqrt(c.wel * fy / 1e6 / out.mcr);
    const double phi = 0.5 * (1 + 0.76 * (out.lambda - 0.2) + out.lambda * out.lambda);
    out.chi = out.lambda <= 0.2 ? 1.0 : std::min(1.0, 1 / (phi + std::sqrt(phi * phi - out.lambda * out.lambda)));
    out.mbRd = out.chi * c.wel * fy / 1e6;
    return out;
}

}  // namespace handtee
