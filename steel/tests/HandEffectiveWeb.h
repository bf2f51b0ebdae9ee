#pragma once

// By hand, to EN 1993-1-1 6.2.2.4 and Fig. 6.3: the plastic moment that an I with a class-3 web
// between class-2 flanges carries together with an axial force. Of the compressed web only
// 20ε·t_w next to the compression flange and 20ε·t_w next to the plastic neutral axis of the
// effective section count (the whole compressed web where it is no longer than 40ε·t_w); the
// tension part, the flanges and the root fillets count whole. The section is cut into strips of
// 0.01 mm along its height and integrated; the neutral axis is found by bisection so that the
// stress blocks ±f_d carry N; the moment is taken about the gross section's centroid.

#include <algorithm>
#include <cmath>

namespace handweb {

struct Girder {
    double h, bTop, tTop, bBottom, tBottom, tw, r;   // mm; r the root radius of the four fillets
};

// M_N,y,Rd in kNm for N in kN (tension positive) at the design strength f_d (MPa) with the ε of
// the classification; the top flange compressed when topCompressed, else the bottom one.
inline double PlasticMomentWithAxialForce(const Girder& g, double fd, double epsilon, double n, bool topCompressed)
{
    // With the bottom flange compressed the girder is turned over.
    const double tC = topCompressed ? g.tTop : g.tBottom, bC = topCompressed ? g.bTop : g.bBottom;
    const double tO = topCompressed ? g.tBottom : g.tTop, bO = topCompressed ? g.bBottom : g.bTop;
    const double band = 20 * epsilon * g.tw;
    const double webBottom = tO, webTop = g.h - tC;
    // The gross width at height x (from the other flange's outer face), fillets included.
    auto gross = [&](double x) {
        if (x < webBottom)
            return bO;
        if (x > webTop)
            return bC;
        const double s = std::min(x - webBottom, webTop - x);   // from the nearer flange
        const double fillet = s < g.r ? 2 * (g.r - std::sqrt(g.r * g.r - (g.r - s) * (g.r - s))) : 0.0;
        return g.tw + fillet;
    };
    // The web taken out above the neutral axis z where the compressed web is longer than 40ε·t_w.
    auto hole = [&](double x, double z) {
        const double from = std::max(z, webBottom);
        return webTop - from > 2 * band && x > from + band && x < webTop - band;
    };
    const int count = static_cast<int>(g.h / 0.01);
    const double dx = g.h / count;
    double area = 0, first = 0;
    for (int i = 0; i < count; ++i) {
        const double x = (i + 0.5) * dx;
        area += gross(x) * dx;
        first += gross(x) * x * dx;
    }
    const double centroid = first / area;
    // Tension less compression (kN) and the moment (kNm, compressing the compressed flange) with
    // the neutral axis at z.
    auto stresses = [&](double z, double& force, double& moment) {
        force = moment = 0;
        for (int i = 0; i < count; ++i) {
            const double x = (i + 0.5) * dx;
            const double width = x > z && hole(x, z) ? gross(x) - g.tw : gross(x);
            const double sign = x < z ? 1 : -1;   // tension below the axis
            force += sign * width * dx * fd / 1000;
            moment -= sign * width * dx * (x - centroid) * fd / 1e6;
        }
    };
    double lo = 0, hi = g.h, force = 0, moment = 0;
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        stresses(mid, force, moment);
        (force < n ? lo : hi) = mid;
    }
    stresses((lo + hi) / 2, force, moment);
    return moment;
}

// The gross width at x (mm from the bottom face), the fillets' exact width included.
inline double GrossWidth(const Girder& g, double x)
{
    const double webBottom = g.tBottom, webTop = g.h - g.tTop;
    if (x < webBottom)
        return g.bBottom;
    if (x > webTop)
        return g.bTop;
    const double s = std::min(x - webBottom, webTop - x);
    return g.tw + (s < g.r ? 2 * (g.r - std::sqrt(g.r * g.r - (g.r - s) * (g.r - s))) : 0.0);
}

// The gross area (mm²) and second moments (mm⁴) by strips of 0.01 mm: each strip is a rectangle
// on the web's centre line, so I_z = Σ w³/12·dx.
inline void GrossConstants(const Girder& g, double& area, double& iy, double& iz)
{
    const int count = static_cast<int>(g.h / 0.01);
    const double dx = g.h / count;
    double first = 0;
    area = iy = iz = 0;
    for (int i = 0; i < count; ++i) {
        const double x = (i + 0.5) * dx, w = GrossWidth(g, x);
        area += w * dx;
        first += w * x * dx;
        iz += w * w * w / 12 * dx;
    }
    const double centroid = first / area;
    for (int i = 0; i < count; ++i) {
        const double x = (i + 0.5) * dx;
        iy += GrossWidth(g, x) * ((x - centroid) * (x - centroid) + dx * dx / 12) * dx;
    }
}

// The area (mm²) of the effective section in pure compression, by strips: the web compressed over
// its height keeps 20ε·t_w at each flange (all of it where it is no longer than 40ε·t_w); the
// flanges and the fillets count whole.
inline double CompressedArea(const Girder& g, double epsilon)
{
    const double band = 20 * epsilon * g.tw, webBottom = g.tBottom, webTop = g.h - g.tTop;
    const int count = static_cast<int>(g.h / 0.01);
    const double dx = g.h / count;
    double area = 0;
    for (int i = 0; i < count; ++i) {
        const double x = (i + 0.5) * dx;
        const bool hole = webTop - webBottom > 2 * band && x > webBottom + band && x < webTop - band;
        area += (GrossWidth(g, x) - (hole ? g.tw : 0.0)) * dx;
    }
    return area;
}

// χ of EN 1993-1-1 (6.49), 1 up to λ̄ = 0.2; in fire EN 1993-1-2 (4.6) with λ̄ already λ̄_θ.
inline double BucklingReduction(double lambda, double alpha, bool fire)
{
    if (!fire && lambda <= 0.2)
        return 1;
    const double phi = 0.5 * (1 + alpha * (fire ? lambda : lambda - 0.2) + lambda * lambda);
    return std::min(1.0, 1 / (phi + std::sqrt(phi * phi - lambda * lambda)));
}

}  // namespace handweb
