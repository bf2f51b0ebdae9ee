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

}  // namespace handweb
