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

namespace {
// Along the coordinate normal to the axis each plate is a band [lo, hi] of the given width.
struct Band {
    double lo, hi, width;
};

struct Bands {
    std::vector<Band> bands;
    double total = 0, low = 1e30, high = -1e30;

    Bands(const std::vector<KsPlate>& plates, bool aboutY)
    {
        for (const KsPlate& p : plates) {
            if (!(p.Area() > 0))
                continue;
            const Band b = aboutY ? Band{p.z0, p.z1, p.Width()} : Band{p.y0, p.y1, p.Height()};
            bands.push_back(b);
            total += b.width * (b.hi - b.lo);
            low = std::min(low, b.lo);
            high = std::max(high, b.hi);
        }
    }
    double Below(double x) const
    {
        double a = 0;
        for (const Band& b : bands)
            a += b.width * std::clamp(x - b.lo, 0.0, b.hi - b.lo);
        return a;
    }
    // The coordinate below which the area is the given one.
    double AxisBelow(double area) const
    {
        double lo = low, hi = high;
        for (int n = 0; n < 200 && hi - lo > 1e-15; ++n) {
            const double mid = (lo + hi) / 2;
            (Below(mid) < area ? lo : hi) = mid;
        }
        return (lo + hi) / 2;
    }
    // ∫(x − ref)dA above the axis less the same below it.
    double Moment(double axis, double ref) const
    {
        double m = 0;
        for (const Band& b : bands) {
            const double lo = b.lo - ref, hi = b.hi - ref, at = std::clamp(axis, b.lo, b.hi) - ref;
            m += b.width * ((hi * hi - at * at) - (at * at - lo * lo)) / 2;
        }
        return m;
    }
};
}

double KsPlasticModulus(const std::vector<KsPlate>& plates, bool aboutY, double* axisAt)
{
    const Bands bands(plates, aboutY);
    if (!(bands.total > 0))
        return 0;
    const double axis = bands.AxisBelow(bands.total / 2);
    if (axisAt)
        *axisAt = axis;
    return bands.Moment(axis, axis);
}

double KsPlasticMomentWithAxialForce(const std::vector<KsPlate>& plates, bool aboutY, double n,
                                     bool highSideCompressed)
{
    const Bands bands(plates, aboutY);
    if (!(bands.total > 0) || !(std::fabs(n) < 1))
        return 0;
    double centroid = 0;
    for (const Band& b : bands.bands)
        centroid += b.width * (b.hi * b.hi - b.lo * b.lo) / 2;
    centroid /= bands.total;
    // The side in tension carries (1 + n)/2 of the area: below the axis when the high side is
    // compressed, above it otherwise.
    const double tension = bands.total * (1 + n) / 2;
    const double axis = bands.AxisBelow(highSideCompressed ? tension : bands.total - tension);
    return std::max(0.0, bands.Moment(axis, centroid));
}
