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

// le, ly, F_cr, λF and χF for the given m2.
void lengths(Result& r, const Section& s, const Material& m, const Load& load, double hw, double ss,
             bool betweenStiffeners)
{
    if (load.atEnd) {
        r.le = std::min(r.kF * m.e * s.tw * s.tw / (2 * m.fy * hw), load.c + ss);
        const double ly1 = r.le + s.tf * std::sqrt(r.m1 / 2 + (r.le / s.tf) * (r.le / s.tf) + r.m2);
        const double ly2 = r.le + s.tf * std::sqrt(r.m1 + r.m2);
        r.ly = std::min(ly1, ly2);
    } else {
        r.le = notAtEnd;
        r.ly = ss + 2 * s.tf * (1 + std::sqrt(r.m1 + r.m2));
        if (betweenStiffeners)
            r.ly = std::min(r.ly, load.a);
    }
    r.fcr = 0.9 * r.kF * m.e * s.tw * s.tw * s.tw / hw;   // N
    r.lambdaF = std::sqrt(r.ly * s.tw * m.fy / r.fcr);
    r.chiF = std::min(0.5 / r.lambdaF, 1.0);
}
}  // namespace

Outcome ComputeResistance(const Section& s, const Material& m, const Load& load, double ff, Result& out)
{
    const bool betweenStiffeners = !load.atEnd && load.betweenStiffeners;
    const bool bothFlanges = !load.atEnd && load.bothFlanges;
    if (betweenStiffeners && (!(load.a > 0) || load.ss - widthTolerance > load.a))
        return Outcome::stiffenerSpacing;
    const double hw = s.h - 2 * s.tf;
    if (!(hw > 0) || !(s.tw > 0) || !(s.tf > 0) || !(s.b > 0) || !(m.e > 0) || !(m.fy > 0) || !(m.gammaM1 > 0))
        return Outcome::invalid;
    const double ss = std::clamp(load.ss, 0.0, hw);

    Result r;
    if (load.atEnd)
        r.kF = std::min(2 + 6 * (load.c + ss) / hw, 6.0);
    else
        r.kF = bothFlanges ? 3.5 : 6.0;
    if (betweenStiffeners)
        r.kF += 2 * (hw / load.a) * (hw / load.a);
    // The flange's and the web's yield strengths are the same.
    r.m1 = s.b / s.tw;
    r.m2 = 0.02 * (hw / s.tf) * (hw / s.tf);
    lengths(r, s, m, load, hw, ss, betweenStiffeners);
    if (r.lambdaF <= 0.5) {
        r.m2 = 0;
        lengths(r, s, m, load, hw, ss, betweenStiffeners);
    }
    r.fRd = m.fy / m.gammaM1 * r.ly * r.chiF * s.tw / 1000;
    r.fcr /= 1000;
    r.utilisation = r.fRd > 0 ? ff / r.fRd : notAtEnd;
    if (!finite(r) || !(r.fRd > 0))
        return Outcome::invalid;
    out = r;
    return Outcome::computed;
}

}  // namespace KsPatchLoading
