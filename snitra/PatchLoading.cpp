#include "PatchLoading.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace KsPatchLoading {

namespace {
constexpr double notAtEnd = std::numeric_limits<float>::max();
// The loaded length may pass the stiffener spacing by this much (mm) before the load counts as
// wider than the panel.
constexpr double widthTolerance = 2.0;

bool finite(const Result& r)
{
    for (double v : {r.kF, r.m1, r.m2, r.ly, r.fcr, r.lambdaF, r.chiF, r.fRd, r.utilisation})
        if (!std::isfinite(v))
            return false;
    return true;
}

// le, ly, F_cr, λF and χF for the given m2, with the loaded flange's thickness.
void lengths(Result& r, const Section& s, const Flange& f, const Material& m, const Load& load, double hw,
             double ss, bool betweenStiffeners)
{
    const double tf = f.tf;
    if (load.atEnd) {
        r.le = std::min(r.kF * m.e * s.tw * s.tw / (2 * m.fy * hw), load.c + ss);
        const double ly1 = r.le + tf * std::sqrt(r.m1 / 2 + (r.le / tf) * (r.le / tf) + r.m2);
        const double ly2 = r.le + tf * std::sqrt(r.m1 + r.m2);
        r.ly = std::min(ly1, ly2);
    } else {
        r.le = notAtEnd;
        r.ly = ss + 2 * tf * (1 + std::sqrt(r.m1 + r.m2));
        if (betweenStiffeners)
            r.ly = std::min(r.ly, load.a);
    }
    r.fcr = 0.9 * r.kF * m.e * s.tw * s.tw * s.tw / hw;   // N
    r.lambdaF = std::sqrt(r.ly * s.tw * m.fy / r.fcr);
    r.chiF = std::min(0.5 / r.lambdaF, 1.0);
}

// The resistance with the force carried into the web through the flange f.
Result throughFlange(const Section& s, const Flange& f, const Material& m, const Load& load, double hw,
                     double ss, bool betweenStiffeners, bool bothFlanges)
{
    Result r;
    if (load.atEnd)
        r.kF = std::min(2 + 6 * (load.c + ss) / hw, 6.0);
    else
        r.kF = bothFlanges ? 3.5 : 6.0;
    if (betweenStiffeners)
        r.kF += 2 * (hw / load.a) * (hw / load.a);
    r.m1 = f.fy * f.b / (m.fy * s.tw);
    r.m2 = 0.02 * (hw / f.tf) * (hw / f.tf);
    lengths(r, s, f, m, load, hw, ss, betweenStiffeners);
    if (r.lambdaF <= 0.5) {
        r.m2 = 0;
        lengths(r, s, f, m, load, hw, ss, betweenStiffeners);
    }
    r.fRd = m.fy / m.gammaM1 * r.ly * r.chiF * s.tw / 1000;
    r.fcr /= 1000;
    return r;
}

bool validFlange(const Flange& f) { return f.b > 0 && f.tf > 0 && f.fy > 0; }
}  // namespace

Outcome ComputeResistance(const Section& s, const Material& m, const Load& load, double ff, Result& out)
{
    const bool betweenStiffeners = !load.atEnd && load.betweenStiffeners;
    const bool bothFlanges = !load.atEnd && load.bothFlanges;
    if (betweenStiffeners && (!(load.a > 0) || load.ss - widthTolerance > load.a))
        return Outcome::stiffenerSpacing;
    const double hw = s.WebDepth();
    if (!(hw > 0) || !(s.tw > 0) || !validFlange(s.top) || !validFlange(s.bottom) || !(m.e > 0) || !(m.fy > 0) ||
        !(m.gammaM1 > 0))
        return Outcome::invalid;
    const double ss = std::clamp(load.ss, 0.0, hw);

    Result r;
    if (bothFlanges) {
        // Both flanges are loaded: the weaker one decides.
        const Result top = throughFlange(s, s.top, m, load, hw, ss, betweenStiffeners, true);
        const Result bottom = throughFlange(s, s.bottom, m, load, hw, ss, betweenStiffeners, true);
        r = bottom.fRd < top.fRd ? bottom : top;
    } else {
        r = throughFlange(s, load.bottomFlange ? s.bottom : s.top, m, load, hw, ss, betweenStiffeners, false);
    }
    r.utilisation = r.fRd > 0 ? ff / r.fRd : notAtEnd;
    if (!finite(r) || !(r.fRd > 0))
        return Outcome::invalid;
    out = r;
    return Outcome::computed;
}

double FlangeInteraction(double eta2, double eta1) { return (eta2 + 0.8 * eta1) / 1.4; }

}  // namespace KsPatchLoading
