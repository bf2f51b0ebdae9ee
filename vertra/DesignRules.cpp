#include "DesignRules.h"

#include "EuroStavKontroll.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace KsDesignRules {

namespace {
constexpr float notApplicable = std::numeric_limits<float>::max();
constexpr double tiny = 1e-19;
}

bool Governs(float candidate, float current)
{
    if (current == 0.0f)
        return true;
    if (candidate == notApplicable)
        return false;
    return candidate > current || current == notApplicable;
}

MidSpan MidSpanOf(const double* positions, std::size_t count, double length)
{
    MidSpan mid;
    if (count < 2)
        return mid;
    const double x = length / 2.0;
    while (mid.before + 2 < count && positions[mid.before + 1] < x)
        ++mid.before;
    const double a = positions[mid.before], b = positions[mid.before + 1];
    mid.share = b - a > tiny ? std::clamp((x - a) / (b - a), 0.0, 1.0) : 1.0;
    return mid;
}

MomentDiagram AnalyseMoments(const double* positions, const double* moments, std::size_t count, double length)
{
    MomentDiagram d;
    d.count = static_cast<int>(count);
    if (count == 0)
        return d;
    d.m1 = moments[0];
    d.m2 = moments[count - 1];
    d.highestMoment = d.lowestMoment = moments[0];
    for (std::size_t i = 0; i < count; ++i) {
        const double chord = length > tiny ? (d.m2 - d.m1) * positions[i] / length + d.m1 : d.m1;
        const double deviation = chord - moments[i];
        d.sumDeviation += deviation;
        d.largestDeviation = std::max(d.largestDeviation, std::fabs(deviation));
        d.largestMoment = std::max(d.largestMoment, moments[i]);
        d.smallestMoment = std::min(d.smallestMoment, moments[i]);
        d.highestMoment = std::max(d.highestMoment, moments[i]);
        d.lowestMoment = std::min(d.lowestMoment, moments[i]);
    }
    const MidSpan mid = MidSpanOf(positions, count, length);
    const std::size_t after = std::min(mid.before + 1, count - 1);
    d.midMoment = (1.0 - mid.share) * moments[mid.before] + mid.share * moments[after];
    return d;
}

double ShapeCoefficient(const MomentDiagram& d)
{
    // The moment data divide by n − 1 (the sections bound n − 1 intervals).
    const double mean = d.count > 1 ? std::fabs(d.sumDeviation / (d.count - 1)) : d.sumDeviation;
    const double ratio = d.largestDeviation < tiny ? 0.0 : mean / d.largestDeviation;
    if (ratio >= 1.0)
        return 0.125;
    if (ratio >= 0.0)
        return 0.125 - 0.12 * std::pow(1.0 - ratio, 1.6);
    return 0.0;
}

// The diagram's own extremes, not the range from 0 of β_M: from that range a diagram of one sign
// whose extreme lies at an end would take 0 for its span moment, and a straight one a C_m of 0.4
// in place of 0.6 + 0.4ψ. Without an extreme inside the span, Table B.3 reads M_s at mid-span:
// the mean of the end moments alone took every such diagram as straight, and a curved one of one
// sign (ends 100 and 10, 75 at mid-span) a C_m of 0.64 in place of 0.80. Yet a diagram that bows
// towards 0 from the line through its ends, or jumps near mid-span under a moment load, would
// take less than that line gives read at mid-span alone: of the two readings the one with the
// larger C_m stands, as the check forms it from the stored floats. Table A.2 is not read so: it
// takes any diagram that departs from the straight line as one with lateral load (C_mi,0 of 1 at
// N = 0), and the mean would make it straight (0.79 + 0.21ψ).
double SpanMoment(const MomentDiagram& d, SpanReading reading)
{
    if (d.highestMoment > d.m1 && d.highestMoment > d.m2)
        return d.highestMoment;
    if (d.lowestMoment < d.m1 && d.lowestMoment < d.m2)
        return d.lowestMoment;
    if (reading == SpanReading::tableA2)
        return d.midMoment;
    const float m1 = static_cast<float>(d.m1), m2 = static_cast<float>(d.m2);
    const float mid = static_cast<float>(d.midMoment), mean = static_cast<float>((d.m1 + d.m2) / 2.0);
    const double psi = CEuroStavKontroll::GetEndMomentRatio(m1, m2);
    const double shape = static_cast<float>(ShapeCoefficient(d));
    return CEuroStavKontroll::GetCm(m1, mean, m2, psi, shape) > CEuroStavKontroll::GetCm(m1, mid, m2, psi, shape) ? mean
                                                                                                                 : mid;
}

double EquivalentMomentFactor(const MomentDiagram& d)
{
    double psi = 0.0;
    if (std::fabs(d.m2) >= tiny) {
        psi = d.m1 / d.m2;
        if (std::fabs(psi) > 1.0)
            psi = d.m2 / d.m1;
    }
    const double betaPsi = 1.8 - 0.7 * psi;
    // β_M of the lateral load divides by n: the mean over the sections themselves.
    const double a = d.largestDeviation < tiny || d.count < 1
                         ? 0.0
                         : std::fabs(d.sumDeviation / d.count) / d.largestDeviation;
    // Table 4.2 gives no lateral load more than the concentrated load's 1.4: a triangle sampled at
    // the sections (A = 10/21) read 1.419, and deviations of both signs up to 1.8.
    double betaQ;
    if (a < 0.5)
        betaQ = 1.4;
    else if (a < 0.6333)
        betaQ = 1.4 - 0.75 * (a - 0.5);
    else
        betaQ = 1.3 - 0.5454 * (a - 0.6333);
    const double range = std::fabs(d.smallestMoment) + std::fabs(d.largestMoment);
    if (range < tiny)
        return betaPsi;
    return betaPsi + (d.largestDeviation / range) * (betaQ - betaPsi);
}

double CantileverMomentFactor(const MomentDiagram& d, bool rootAtStart)
{
    const double own = EquivalentMomentFactor(d);
    const double tip = rootAtStart ? d.m2 : d.m1;
    const double range = std::fabs(d.smallestMoment) + std::fabs(d.largestMoment);
    if (range < tiny)
        return own;
    // A cantilever bends like half of a member of twice its length whose sway its root's moment
    // drives: read by the diagram between its supports (1.8 − 0.7ψ from the root's moment and the
    // tip's), β_M lay far above that member's, and k_y = 1 − μ_y·N/N_b,fi with it below EN's.
    const double lateral = std::max(std::fabs(d.highestMoment - tip), std::fabs(d.lowestMoment - tip));
    const double mirrored = 1.1 + std::min(lateral / range, 1.0) * (1.4 - 1.1);
    return std::min(own, mirrored);
}

DesignForces MapByRotation(int rotation, float ma, float mb, float va, float vb)
{
    switch (rotation) {
    case 1: return {-ma, -mb, vb, -va};
    case 2: return {-mb, ma, -va, -vb};
    case 3: return {ma, mb, -vb, va};
    default: return {mb, -ma, va, vb};
    }
}

BoundaryPlan PlanBoundary(double b, double e, double f, double length)
{
    const double t = boundaryTolerance * length;
    if (!(e < b - boundaryNear) && !(f > b + boundaryNear))
        return BoundaryPlan::keep;
    if (e < b - t && f > b + t)
        return BoundaryPlan::addBoth;
    if (!(f > b + t))
        return BoundaryPlan::moveAfterAddBefore;
    return BoundaryPlan::moveBeforeAddAfter;
}

double CantileverDeflectionRatio(const double* positions, const double* moments, std::size_t count, bool rootAtStart)
{
    if (count < 2)
        return 0.0;
    const double length = std::fabs(positions[count - 1] - positions[0]);
    if (!(length > 0))
        return 0.0;
    // u'' = M from u = u' = 0 at the root; within an interval of length h with M from a to b:
    // u' grows by h(a + b)/2 and u by u'h + h²(2a + b)/6.
    double slope = 0.0, deflection = 0.0, largestDeflection = 0.0, largestMoment = 0.0;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t i = rootAtStart ? k : count - 1 - k;
        largestMoment = std::max(largestMoment, std::fabs(moments[i]));
        if (k + 1 == count)
            break;
        const std::size_t j = rootAtStart ? k + 1 : count - 2 - k;
        const double h = std::fabs(positions[j] - positions[i]), a = moments[i], b = moments[j];
        deflection += slope * h + h * h * (2 * a + b) / 6;
        slope += h * (a + b) / 2;
        largestDeflection = std::max(largestDeflection, std::fabs(deflection));
    }
    if (!(largestMoment > 0))
        return 0.0;
    return largestDeflection / (largestMoment * 4 * length * length);
}

}  // namespace KsDesignRules
