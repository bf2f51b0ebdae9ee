#pragma once

// Effective sections of welded I sections (no fillets) by hand, to EN 1993-1-5 4.3 and 4.4 from
// their plates, for the tests that hold the program's class 4 values against them. Millimetres,
// z up from the bottom face; ε = √(235/f_y).

#include <algorithm>
#include <cmath>
#include <vector>

namespace HandEffective {

// A rectangle y0..y1 × z0..z1 and the constants of a set of them about their centroid.
struct Plate {
    double y0, y1, z0, z1;
};
struct Section {
    double area = 0, zc = 0, iy = 0;
};
inline Section Integrate(const std::vector<Plate>& plates)
{
    Section s;
    double first = 0;
    for (const Plate& p : plates) {
        s.area += (p.y1 - p.y0) * (p.z1 - p.z0);
        first += (p.y1 - p.y0) * (p.z1 - p.z0) * (p.z0 + p.z1) / 2;
    }
    s.zc = first / s.area;
    for (const Plate& p : plates)
        s.iy += (p.y1 - p.y0) * (std::pow(p.z1 - s.zc, 3) - std::pow(p.z0 - s.zc, 3)) / 3;
    return s;
}

// EN 1993-1-5 4.4 (2), Tables 4.1 and 4.2: ρ of an internal part at ψ and of an outstand in
// uniform compression, from c/t.
inline double InternalRho(double slenderness, double psi, double epsilon)
{
    double k = psi >= 0 ? 8.2 / (1.05 + psi) : psi > -1 ? 7.81 - 6.29 * psi + 9.78 * psi * psi : 5.98 * (1 - psi) * (1 - psi);
    const double lambda = slenderness / (28.4 * epsilon * std::sqrt(k));
    if (lambda <= 0.5 + std::sqrt(0.085 - 0.055 * psi))
        return 1;
    return std::min(1.0, (lambda - 0.055 * (3 + psi)) / (lambda * lambda));
}
inline double OutstandRho(double slenderness, double epsilon)
{
    const double lambda = slenderness / (28.4 * epsilon * std::sqrt(0.43));
    return lambda <= 0.748 ? 1 : std::min(1.0, (lambda - 0.188) / (lambda * lambda));
}

// Bent with its top flange compressed: the compressed flange's outstands of c = (b − t_w)/2
// effective, then the web's ψ from the section with that flange and the whole web (4.4 (3)), its
// compressed part b_c = h_w/(1 − ψ) effective as 0.4·b_eff at the flange and 0.6·b_eff at the
// neutral axis (Table 4.1).
inline Section BentWeldedI(double h, double bo, double tfo, double bu, double tfu, double tw, double epsilon)
{
    const double c = (bo - tw) / 2, hw = h - tfo - tfu;
    const double flange = c * OutstandRho(c / tfo, epsilon);
    const std::vector<Plate> flanges = {{-tw / 2 - flange, tw / 2 + flange, h - tfo, h}, {-bu / 2, bu / 2, 0, tfu}};
    std::vector<Plate> plates = flanges;
    plates.push_back({-tw / 2, tw / 2, tfu, h - tfo});
    const Section first = Integrate(plates);
    const double psi = (tfu - first.zc) / (h - tfo - first.zc);
    const double bc = hw / (1 - psi), beff = InternalRho(hw / tw, psi, epsilon) * bc;
    plates = flanges;
    plates.push_back({-tw / 2, tw / 2, tfu, h - tfo - bc + 0.6 * beff});
    plates.push_back({-tw / 2, tw / 2, h - tfo - 0.4 * beff, h - tfo});
    return Integrate(plates);
}

// In uniform compression (4.3 (3)): every outstand and the web effective by their ρ at ψ = 1,
// the web's effective width half at each flange (Table 4.1).
inline Section CompressedWeldedI(double h, double bo, double tfo, double bu, double tfu, double tw, double epsilon)
{
    const double hw = h - tfo - tfu;
    const double top = (bo - tw) / 2 * OutstandRho((bo - tw) / 2 / tfo, epsilon);
    const double bottom = (bu - tw) / 2 * OutstandRho((bu - tw) / 2 / tfu, epsilon);
    const double web = InternalRho(hw / tw, 1, epsilon) * hw / 2;
    return Integrate({{-tw / 2 - top, tw / 2 + top, h - tfo, h},
                      {-tw / 2 - bottom, tw / 2 + bottom, 0, tfu},
                      {-tw / 2, tw / 2, tfu, tfu + web},
                      {-tw / 2, tw / 2, h - tfo - web, h - tfo}});
}

}  // namespace HandEffective
