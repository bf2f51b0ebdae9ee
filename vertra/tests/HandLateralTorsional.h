#pragma once

// The two-span IPE 300 S355 beam of 2 × 6 m at 21 kN/m with its lateral-torsional length 6000 mm,
// worked by hand for the beam programs' tests: M_cr = C1·π²EI_z/L²·√(I_w/I_z + L²GI_t/(π²EI_z))
// with C1 = 1.00 and the published IPE 300 constants I_z = 603.8 cm⁴, I_t = 20.12 cm⁴,
// I_w = 125.9·10³ cm⁶, W_pl,y = 628.4 cm³, E = 210 000 MPa, G = 81 000 MPa: 90.5 kNm;
// λ̄_LT = √(W_pl f_y/M_cr) = 1.570; curve b (rolled, h/b ≤ 2), λ̄_LT,0 0.4, β 0.75 (6.57):
// χ_LT = 0.398; M_Ed = qL²/8 = 94.5 kNm over the inner support, UtnLT = M_Ed/(χ_LT W_pl f_y).

#include <algorithm>
#include <cmath>

namespace handlt {

struct Ipe300Over6m {
    double mcr, chi, utilisation;
};

// A rolled I-profile's published constants (m⁴, m⁶, m³) and f_y (kN/m²).
struct Profile {
    double iz, it, iw, wpl, fy;
};

// M_cr (kNm) with C1 = 1 over the length l (m).
inline double CriticalMoment(const Profile& p, double l)
{
    const double pi = 3.14159265358979, e = 210e6, g = 81e6;   // kN/m²
    return pi * pi * e * p.iz / (l * l) * std::sqrt(p.iw / p.iz + l * l * g * p.it / (pi * pi * e * p.iz));
}

// χ_LT of (6.57) on curve b (h/b ≤ 2), λ̄_LT,0 0.4, β 0.75.
inline double RolledChiLT(const Profile& p, double l)
{
    const double lambda = std::sqrt(p.wpl * p.fy / CriticalMoment(p, l));
    const double phi = 0.5 * (1 + 0.34 * (lambda - 0.4) + 0.75 * lambda * lambda);
    return std::min(1 / (phi + std::sqrt(phi * phi - 0.75 * lambda * lambda)), 1 / (lambda * lambda));
}

inline Ipe300Over6m Ipe300Over6mAt21()
{
    const Profile ipe300{603.8e-8, 20.12e-8, 125.9e-9, 628.4e-6, 355e3};
    const double chi = RolledChiLT(ipe300, 6.0);
    return {CriticalMoment(ipe300, 6.0), chi, 94.5 / (chi * ipe300.wpl * ipe300.fy)};
}

}  // namespace handlt
