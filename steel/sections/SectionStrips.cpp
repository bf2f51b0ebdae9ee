#include "SectionStrips.h"

#include <algorithm>
#include <cmath>

KsPlateSection KsSumPlates(const std::vector<KsPlate>& plates)
{
    KsPlateSection s;
    double sy = 0, sz = 0;
    for (const KsPlate& p : plates) {
        const double a = p.Area();
        s.area += a;
        sy += a * (p.y0 + p.y1) / 2;
        sz += a * (p.z0 + p.z1) / 2;
    }
    if (!(s.area > 0))
        return {};
    s.yc = sy / s.area;
    s.zc = sz / s.area;
    for (const KsPlate& p : plates) {
        const double a = p.Area();
        if (!(a > 0))
            continue;
        const double dy = (p.y0 + p.y1) / 2 - s.yc, dz = (p.z0 + p.z1) / 2 - s.zc;
        s.iy += a * (p.Height() * p.Height() / 12 + dz * dz);
        s.iz += a * (p.Width() * p.Width() / 12 + dy * dy);
    }
    return s;
}

double KsPlasticModulus(const std::vector<KsPlate>& plates, bool aboutY, double* axisAt)
{
    // Along the coordinate normal to the axis: each plate is a band [lo, hi] of the given width.
    struct Band {
        double lo, hi, width;
    };
    std::vector<Band> bands;
    double total = 0, low = 1e30, high = -1e30;
    for (const KsPlate& p : plates) {
        if (!(p.Area() > 0))
            continue;
        const Band b = aboutY ? Band{p.z0, p.z1, p.Width()} : Band{p.y0, p.y1, p.Height()};
        bands.push_back(b);
        total += b.width * (b.hi - b.lo);
        low = std::min(low, b.lo);
        high = std::max(high, b.hi);
    }
    if (!(total > 0))
        return 0;
    auto below = [&](double x) {
        double a = 0;
        for (const Band& b : bands)
            a += b.width * std::clamp(x - b.lo, 0.0, b.hi - b.lo);
        return a;
    };
    for (int n = 0; n < 200 && high - low > 1e-15; ++n) {
        const double mid = (low + high) / 2;
        (below(mid) < total / 2 ? low : high) = mid;
    }
    const double axis = (low + high) / 2;
    if (axisAt)
        *axisAt = axis;
    double w = 0;
    for (const Band& b : bands) {
        const double a = b.lo - axis, c = b.hi - axis;
        w += b.width * (a >= 0 || c <= 0 ? std::fabs(c * c - a * a) / 2 : (a * a + c * c) / 2);
    }
    return w;
}
