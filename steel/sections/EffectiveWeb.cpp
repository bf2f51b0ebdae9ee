#include "EffectiveWeb.h"

#include "SectionStrips.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {
constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr int filletStrips = 16;

// Along x, from the other flange's outer face towards the compressed one: [lo, hi] of one width.
struct Strip {
    double lo, hi, width;
};

double areaOf(const Strip& s, double from, double to)
{
    const double lo = std::max(s.lo, from), hi = std::min(s.hi, to);
    return hi > lo ? s.width * (hi - lo) : 0;
}

// ∫(x − c) dA over the part of the strip between from and to.
double momentOf(const Strip& s, double from, double to, double c)
{
    const double lo = std::max(s.lo, from), hi = std::min(s.hi, to);
    return hi > lo ? s.width * ((hi - c) * (hi - c) - (lo - c) * (lo - c)) / 2 : 0;
}

// The two fillets at one flange, between its face and s out from it: 2∫(r − √(r² − (r − t)²))dt,
// whose whole is (4 − π)r²/2.
double filletArea(double r, double s)
{
    auto segment = [r](double u) {
        return (u * std::sqrt(std::max(r * r - u * u, 0.0)) + r * r * std::asin(u / r)) / 2;
    };
    return 2 * (r * s - (segment(r) - segment(r - s)));
}
}  // namespace

double KsEffectiveWebPlasticMoment(const KsEffectiveWebI& section, double band, double axial)
{
    const double bottom = section.tOther, top = section.h - section.tCompressed;   // the web's ends
    const double tw = section.tw, r = section.r;
    if (!(top > bottom) || !(tw > 0) || !(band >= 0) || !(r >= 0) || !std::isfinite(axial) ||
        !std::isfinite(section.centroid))
        return 0;
    std::vector<Strip> whole = {{0, bottom, section.bOther}, {top, section.h, section.bCompressed}};
    // The fillets as thin strips of their exact areas.
    if (r > 0 && 2 * r <= top - bottom)
        for (int i = 0; i < filletStrips; ++i) {
            const double s0 = r * i / filletStrips, s1 = r * (i + 1) / filletStrips;
            const double width = (filletArea(r, s1) - filletArea(r, s0)) / (s1 - s0);
            whole.push_back({bottom + s0, bottom + s1, width});
            whole.push_back({top - s1, top - s0, width});
        }
    const Strip web{bottom, top, tw};
    // The web's effective parts above the neutral axis z: whole up to 2·band, else band at the
    // compressed flange and band at the axis (at the other flange where the axis lies in it).
    auto compressedWeb = [&](double z, Strip parts[2]) {
        const double from = std::max(z, bottom);
        if (!(top > from))
            return 0;
        if (top - from <= 2 * band) {
            parts[0] = {from, top, tw};
            return 1;
        }
        parts[0] = {from, from + band, tw};
        parts[1] = {top - band, top, tw};
        return 2;
    };
    // Tension less compression with the axis at z (m²), rising with z.
    auto net = [&](double z) {
        double a = areaOf(web, -infinity, z);
        for (const Strip& s : whole)
            a += areaOf(s, -infinity, z) - areaOf(s, z, infinity);
        Strip parts[2];
        for (int i = 0, n = compressedWeb(z, parts); i < n; ++i)
            a -= areaOf(parts[i], -infinity, infinity);
        return a;
    };
    if (!(axial > net(0)) || !(axial < net(section.h)))
        return 0;
    double lo = 0, hi = section.h;
    for (int i = 0; i < 100; ++i) {
        const double mid = (lo + hi) / 2;
        (net(mid) < axial ? lo : hi) = mid;
    }
    const double z = (lo + hi) / 2, c = section.centroid;
    // Compression above the axis turns the compressed flange's way, tension below it too.
    double moment = -momentOf(web, -infinity, z, c);
    for (const Strip& s : whole)
        moment += momentOf(s, z, infinity, c) - momentOf(s, -infinity, z, c);
    Strip parts[2];
    for (int i = 0, n = compressedWeb(z, parts); i < n; ++i)
        moment += momentOf(parts[i], -infinity, infinity, c);
    return std::max(0.0, moment);
}

double KsEffectiveWebPlasticMomentZ(const KsEffectiveWebI& section, double band, double axial)
{
    const double hw = section.h - section.tCompressed - section.tOther, tw = section.tw, r = section.r;
    if (!(hw > 0) || !(tw > 0) || !(band >= 0) || !(r >= 0) || !std::isfinite(axial))
        return 0;
    // Along z only the heights count: the flanges, the web's effective length and the fillets,
    // each fillet in strips across y of its exact area.
    const double web = std::min(2 * band, hw);
    std::vector<KsPlate> plates = {{-section.bOther / 2, section.bOther / 2, 0, section.tOther},
                                   {-tw / 2, tw / 2, section.tOther, section.tOther + web},
                                   {-section.bCompressed / 2, section.bCompressed / 2, section.h - section.tCompressed,
                                    section.h}};
    if (r > 0 && 2 * r <= hw)
        for (int i = 0; i < filletStrips; ++i) {
            const double t0 = r * i / filletStrips, t1 = r * (i + 1) / filletStrips;
            // Four fillets: the two at either flange on each side of the web.
            const double height = (filletArea(r, t1) - filletArea(r, t0)) / (t1 - t0);
            for (double side : {-1.0, 1.0}) {
                const double y0 = side * (tw / 2 + t0), y1 = side * (tw / 2 + t1);
                plates.push_back({std::min(y0, y1), std::max(y0, y1), 0, height});
            }
        }
    double area = 0;
    for (const KsPlate& p : plates)
        area += p.Area();
    if (!(area > 0))
        return 0;
    return KsPlasticMomentWithAxialForce(plates, false, axial / area, true);
}
