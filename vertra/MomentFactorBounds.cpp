#include "MomentFactorBounds.h"

#include "DesignRules.h"
#include "EuroStavKontroll.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>

namespace KsMomentFactorBounds {
namespace {
// The thresholds of the diagram rules (tiny), of the check engine (negligible) and of ψ (a float).
constexpr double tiny = 1e-19;
constexpr double negligible = 1e-19;
const double psiZero = static_cast<double>(1e-19f);
// One float rounding, relative; a value stored as a float is given two.
constexpr double floatStep = 1.0 / 16777216.0;
// What double roundings of a few operations can move a value, relative to the sizes involved.
constexpr double doubleSlack = 1e-12;
// The check's section moments are floats made from the statics' sums by two roundings.
constexpr double momentRounding = 4 * floatStep;
// The check's utilisation of (6.61) is C_m,y times the moment's utilisation, each a float, and
// that over χ_LT, a float again: a few roundings, relative.
constexpr double valueRounding = 4 * floatStep;
// Values that agree within this, relative, are taken as equal: the search does not tell them
// apart (near a largest value inside the span many patterns do), and the first it finds stands.
constexpr double tieTolerance = 4e-6;
// The tolerance of a first, coarse search that finds values near the largest soon.
constexpr double coarseTolerance = 1e-3;

// The small steps below run per section for every set the search bounds: forced inline, their
// values stay in registers (the same operations in the same order).
[[gnu::always_inline]] inline double mag(Range r) { return std::max(std::fabs(r.lo), std::fabs(r.hi)); }
[[gnu::always_inline]] inline double mig(Range r) { return r.lo > 0 ? r.lo : r.hi < 0 ? -r.hi : 0.0; }
[[gnu::always_inline]] inline Range absOf(Range r) { return {mig(r), mag(r)}; }
inline Range point(double v) { return {v, v}; }
inline Range hull(Range a, Range b) { return {std::min(a.lo, b.lo), std::max(a.hi, b.hi)}; }
[[gnu::always_inline]] inline Range widened(Range r, double relative, double absolute = 0)
{
    const double w = relative * mag(r) + absolute;
    return {r.lo - w, r.hi + w};
}
[[gnu::always_inline]] inline Range stored(Range r)
{
    return widened(r, 2 * floatStep, std::numeric_limits<double>::denorm_min());
}

// Whether a < b holds for every value of the ranges, for none, or may go either way.
enum class Truth { no, yes, maybe };
[[gnu::always_inline]] inline Truth less(Range a, Range b)
{
    const double s = doubleSlack * (mag(a) + mag(b));
    if (a.hi < b.lo - s)
        return Truth::yes;
    if (a.lo >= b.hi + s)
        return Truth::no;
    return Truth::maybe;
}
Truth notOf(Truth t) { return t == Truth::yes ? Truth::no : t == Truth::no ? Truth::yes : Truth::maybe; }
Truth orOf(Truth a, Truth b)
{
    if (a == Truth::yes || b == Truth::yes)
        return Truth::yes;
    return a == Truth::no && b == Truth::no ? Truth::no : Truth::maybe;
}
Truth andOf(Truth a, Truth b) { return notOf(orOf(notOf(a), notOf(b))); }
bool may(Truth t) { return t != Truth::no; }
bool mayNot(Truth t) { return t != Truth::yes; }

// The hull of the values of the branches that may be taken.
struct Union {
    bool any = false;
    Range r;
    void Add(Range x)
    {
        r = any ? hull(r, x) : x;
        any = true;
    }
};

// n / d in a branch where |n| ≤ |d|: within [−1, 1].
Range boundedQuotient(Range n, Range d)
{
    if (d.lo <= 0 && d.hi >= 0)
        return {-1, 1};
    const double q[] = {n.lo / d.lo, n.lo / d.hi, n.hi / d.lo, n.hi / d.hi};
    const Range r = widened({*std::min_element(q, q + 4), *std::max_element(q, q + 4)}, doubleSlack);
    return {std::max(r.lo, -1.0), std::min(r.hi, 1.0)};
}

// A function affine in each argument alone takes its extremes over a box at its corners.
template <class F>
Range overCorners(F f, Range a, Range b, Range c = {})
{
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (double x : {a.lo, a.hi})
        for (double y : {b.lo, b.hi})
            for (double z : {c.lo, c.hi}) {
                const double v = f(x, y, z);
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
    return widened({lo, hi}, doubleSlack, 1e-15);
}

// The part of a range on one side of 0 (the side's end included).
Range negativePart(Range r) { return {r.lo, std::min(r.hi, 0.0)}; }
Range positivePart(Range r) { return {std::max(r.lo, 0.0), r.hi}; }

// Whether the highest moment passes both end moments, and whether the lowest passes below both.
Truth aboveBoth(const DiagramRange& d) { return andOf(less(point(0), d.aboveFirst), less(point(0), d.aboveLast)); }
Truth belowBoth(const DiagramRange& d) { return andOf(less(point(0), d.belowFirst), less(point(0), d.belowLast)); }
Range meanOfEnds(const DiagramRange& d)
{
    return stored(widened({(d.m1.lo + d.m2.lo) / 2, (d.m1.hi + d.m2.hi) / 2}, doubleSlack));
}

// SpanMoment of the diagram rules read for Table A.2: the diagram's extreme when it passes both
// end moments, else the moment at mid-span.
Range spanMomentRangeA2(const DiagramRange& d)
{
    const Truth above = aboveBoth(d), below = belowBoth(d);
    Union u;
    if (may(above))
        u.Add(stored(d.highestMoment));
    if (mayNot(above)) {
        if (may(below))
            u.Add(stored(d.lowestMoment));
        if (mayNot(below))
            u.Add(stored(d.midMoment));
    }
    return u.r;
}

// ShapeCoefficient of the diagram rules, which rises with the deviation ratio.
Range shapeRange(const DiagramRange& d)
{
    const double intervals = d.count > 1 ? d.count - 1 : 1;
    const Range mean = widened({mig(d.sumDeviation) / intervals, mag(d.sumDeviation) / intervals}, doubleSlack);
    const Truth flat = less(d.largestDeviation, point(tiny));
    Union ratio;
    if (may(flat))
        ratio.Add(point(0));
    if (mayNot(flat)) {
        const double lo = std::max(d.largestDeviation.lo, tiny), hi = std::max(d.largestDeviation.hi, lo);
        ratio.Add(widened({mean.lo / hi, mean.hi / lo}, doubleSlack));
    }
    auto k = [](double r) { return r >= 1.0 ? 0.125 : r >= 0.0 ? 0.125 - 0.12 * std::pow(1.0 - r, 1.6) : 0.0; };
    return stored(widened({k(std::max(ratio.r.lo, 0.0)), k(ratio.r.hi)}, 0, 1e-12));
}

// ψ of the end moments as the capacity record forms it in floats: the smaller over the larger.
Range psiRange(Range a, Range b)
{
    const Truth some = orOf(notOf(less(absOf(a), point(psiZero))), notOf(less(absOf(b), point(psiZero))));
    Union u;
    if (mayNot(some))
        u.Add(point(1));
    if (may(some)) {
        const Truth firstSmaller = notOf(less(absOf(b), absOf(a)));
        if (may(firstSmaller))
            u.Add(boundedQuotient(a, b));
        if (mayNot(firstSmaller))
            u.Add(boundedQuotient(b, a));
    }
    return widened(u.r, 2 * floatStep);
}

// C_m of Table B.3 as the check engine forms it from the stored values, before its own float.
Range cmRange(Range m1, Range mSpan, Range m2, Range psi, Range shape)
{
    auto weight = [](double s) { return s <= 0.084 ? 0.0 : s >= 0.104 ? 1.0 : (s - 0.084) * 50.0; };
    const Range w = widened({weight(shape.lo), weight(shape.hi)}, doubleSlack, 1e-15);
    const Range psiNegative = negativePart(psi);
    const Truth firstLarger = notOf(less(absOf(m1), absOf(m2)));
    const double sizes = doubleSlack * (mag(mSpan) + mag(m1) + mag(m2));
    const Range sag = absOf(widened({mSpan.lo - (m1.hi + m2.hi) / 2, mSpan.hi - (m1.lo + m2.lo) / 2}, 0, sizes));
    Union cm;
    for (int first = 1; first >= 0; --first) {
        if (first ? !may(firstLarger) : !mayNot(firstLarger))
            continue;
        const Range mh = first ? m1 : m2;
        const Range mhSize = absOf(mh);
        const Truth linear = orOf(less(sag, point(negligible)), less(sag, {0.05 * mhSize.lo, 0.05 * mhSize.hi}));
        if (may(linear))
            cm.Add({std::max(0.6 + 0.4 * psi.lo, 0.4), std::max(0.6 + 0.4 * psi.hi, 0.4)});
        if (!mayNot(linear))
            continue;
        const Truth spanLarger = less(mhSize, absOf(mSpan));
        if (may(spanLarger)) {
            const Range alpha = boundedQuotient(mh, mSpan);
            Union a;
            if (alpha.hi >= 0)
                a.Add(positivePart(alpha));
            if (alpha.lo < 0) {
                if (psi.hi >= 0)
                    a.Add(negativePart(alpha));
                if (psi.lo < 0)
                    a.Add(overCorners([](double x, double p, double) { return x * (1.0 + 2.0 * p); }, negativePart(alpha),
                                      psiNegative));
            }
            cm.Add(overCorners([](double x, double v, double) { return (0.9 + 0.1 * x) * (1.0 - v) + v * (0.95 + 0.05 * x); },
                               a.r, w));
        }
        if (mayNot(spanLarger)) {
            const Truth nothing = less(mhSize, point(negligible));
            Union alpha;
            if (may(nothing))
                alpha.Add(boundedQuotient(mSpan, point(1.0)));
            if (mayNot(nothing))
                alpha.Add(boundedQuotient(mSpan, mh));
            Union c;
            if (alpha.r.hi >= 0)
                c.Add({0.2 + 0.8 * std::max(alpha.r.lo, 0.0), 0.2 + 0.8 * alpha.r.hi});
            if (alpha.r.lo <= 0) {
                const Range negative = negativePart(alpha.r);
                if (psi.hi >= 0)
                    c.Add(overCorners([](double x, double v, double) { return (1.0 - v) * (-0.8 * x) + v * (0.1 - 0.8 * x); },
                                      negative, w));
                if (psi.lo < 0)
                    c.Add(overCorners(
                        [](double x, double p, double v) {
                            return (1.0 - v) * (-0.2 * p - 0.8 * x) + v * (0.1 * (1.0 - p) - 0.8 * x);
                        },
                        negative, psiNegative, w));
            }
            cm.Add({std::max(c.r.lo, 0.4), std::max(c.r.hi, 0.4)});
        }
    }
    return cm.r;
}

// The factor before its float, and whether every diagram of the range surely takes Table B.3's
// floor of 0.4: one and the same float then. Without an inner extreme the larger of the factors
// of the two readings stands.
Range unstoredFactorRange(const DiagramRange& d)
{
    const Range psi = psiRange(d.m1, d.m2), shape = shapeRange(d);
    const Truth above = aboveBoth(d), below = belowBoth(d);
    Union u;
    if (may(above))
        u.Add(cmRange(d.m1, stored(d.highestMoment), d.m2, psi, shape));
    if (mayNot(above)) {
        if (may(below))
            u.Add(cmRange(d.m1, stored(d.lowestMoment), d.m2, psi, shape));
        if (mayNot(below)) {
            const Range atMid = cmRange(d.m1, stored(d.midMoment), d.m2, psi, shape);
            const Range straight = cmRange(d.m1, meanOfEnds(d), d.m2, psi, shape);
            u.Add({std::max(atMid.lo, straight.lo), std::max(atMid.hi, straight.hi)});
        }
    }
    return u.r;
}
bool atTheFloor(Range unstored) { return unstored.lo == 0.4 && unstored.hi == 0.4; }

// C_my,0 of Table A.2 at N = 0 as the check engine forms it: 0.79 + 0.21ψ where its span moment
// departs from the end moments' mean by no more than 1e-5 of the largest of the three moments (no
// lateral load), else exactly 1.
Range unstoredAnnexARange(const DiagramRange& d)
{
    const Range span = spanMomentRangeA2(d);
    const double sizes = doubleSlack * (mag(span) + mag(d.m1) + mag(d.m2));
    const Range sag = absOf(widened({span.lo - (d.m1.hi + d.m2.hi) / 2, span.hi - (d.m1.lo + d.m2.lo) / 2}, 0, sizes));
    const Range first = absOf(d.m1), middle = absOf(span), last = absOf(d.m2);
    const Range threshold = widened({1e-5 * std::max({first.lo, middle.lo, last.lo}),
                                     1e-5 * std::max({first.hi, middle.hi, last.hi})},
                                    0, 1e-5 * sizes);
    const Truth straight = notOf(less(threshold, sag));
    Union u;
    if (may(straight)) {
        const Range psi = psiRange(d.m1, d.m2);
        u.Add(widened({0.79 + 0.21 * psi.lo, 0.79 + 0.21 * psi.hi}, doubleSlack));
    }
    if (mayNot(straight))
        u.Add(point(1.0));
    return u.r;
}
// 0.79 + 0.21ψ never passes 1 (ψ within ±1), nor does its float.
Range storedAnnexA(Range unstored)
{
    const Range r = stored(unstored);
    return {r.lo, std::min(r.hi, 1.0)};
}

// Second-order bounds. Over a set of patterns the free entries move the member's diagram within a
// few directions (every load beyond the member's ends moves it one way per side), and where the
// largest value of C_m,y·|M_y| lies inside the set's range, C_m,y and |M_y| pull against each
// other: ranges of each alone bound their product only to the first order of the range, so that
// the search must go ever deeper near such a value. Affine forms keep each quantity's part in each
// direction, so that the parts cancel in the product and what is left is of the second order.
// Where Table B.3's branch (which end moment is the larger, the span moment against it, the shape's
// case, the floor) is not settled over the set, each branch the engine may take gives its own forms
// within its own conditions. Where a value or a condition cannot be formed (a divisor that may
// change its sign), the ranges above stand.
constexpr std::size_t mostDirections = 4;
struct Affine {
    double c = 0;                                  // the centre
    std::array<double, mostDirections> g{};        // the part per direction, each within ±1
    double e = 0;                                  // the rest, within ±e
};
[[gnu::always_inline]] inline double radiusOf(const Affine& a)
{
    double r = a.e;
    for (double x : a.g)
        r += std::fabs(x);
    return r;
}
[[gnu::always_inline]] inline Range rangeOf(const Affine& a)
{
    const double r = radiusOf(a);
    return {a.c - r, a.c + r};
}
[[gnu::always_inline]] inline Affine constantOf(double v, double error = 0)
{
    Affine a;
    a.c = v;
    a.e = error;
    return a;
}
[[gnu::always_inline]] inline Affine sumOf(Affine a, const Affine& b, double k = 1)
{
    a.c += k * b.c;
    for (std::size_t i = 0; i < mostDirections; ++i)
        a.g[i] += k * b.g[i];
    a.e += std::fabs(k) * b.e + doubleSlack * (std::fabs(a.c) + std::fabs(k * b.c));
    return a;
}
[[gnu::always_inline]] inline Affine scaled(Affine a, double k, double shift = 0)
{
    a.c = a.c * k + shift;
    for (double& x : a.g)
        x *= k;
    a.e = a.e * std::fabs(k) + doubleSlack * (std::fabs(a.c) + std::fabs(shift));
    return a;
}
// Widened as a range would be: by a part of its size and a fixed amount.
[[gnu::always_inline]] inline Affine widenedBy(Affine a, double relative, double absolute = 0)
{
    a.e += (relative != 0 ? relative * mag(rangeOf(a)) : 0.0) + absolute;
    return a;
}
[[gnu::always_inline]] inline Affine storedAffine(Affine a)
{
    return widenedBy(a, 2 * floatStep, std::numeric_limits<double>::denorm_min());
}
// The product of a and b, their radiuses ra and rb known.
// The parts' product is of the second order: along one direction it is a_i·b_i·ε_i², which keeps
// its sign, so that where a and b pull against each other along it (as they do near a largest
// product inside the set) it only lowers the product; the cross terms, and those of the rests,
// go either way.
[[gnu::always_inline]] inline Affine productOf(const Affine& a, double ra, const Affine& b, double rb)
{
    Affine p;
    p.c = a.c * b.c;
    double along = 0, alongSize = 0;
    for (std::size_t i = 0; i < mostDirections; ++i) {
        p.g[i] = a.c * b.g[i] + b.c * a.g[i];
        const double d = a.g[i] * b.g[i];
        along += d;
        alongSize += std::fabs(d);
    }
    p.c += along / 2;
    p.e = std::fabs(a.c) * b.e + std::fabs(b.c) * a.e + std::max(ra * rb - alongSize, 0.0) + alongSize / 2 +
          doubleSlack * (std::fabs(a.c) + ra) * (std::fabs(b.c) + rb);
    return p;
}
[[gnu::always_inline]] inline Affine productOf(const Affine& a, const Affine& b)
{
    return productOf(a, radiusOf(a), b, radiusOf(b));
}
// 1/b where b keeps its sign: the line of slope −1/(l·u) that leaves the least error over [l, u].
bool reciprocalOf(const Affine& b, Affine& out)
{
    Range r = rangeOf(b);
    const bool negative = r.hi < 0;
    if (!negative && !(r.lo > 0))
        return false;
    const Affine x = negative ? scaled(b, -1) : b;
    r = rangeOf(x);
    const double l = r.lo, u = r.hi, slope = -1 / (l * u);
    const double top = 1 / l + 1 / u, bottom = 2 / std::sqrt(l * u);
    if (!std::isfinite(top) || !std::isfinite(slope))
        return false;
    out = scaled(x, slope, (top + bottom) / 2);
    out.e += (top - bottom) / 2 + doubleSlack * top;
    if (negative)
        out = scaled(out, -1);
    return true;
}
// n/d = q + (n − q·d)/d with q the centres' quotient: the numerator n − q·d is 0 at the centre, so
// that the reciprocal's own error (of the second order in d's relative width, large where the set
// moves d far) is taken only times it, and where n and d move together it is small all over.
bool quotientOf(const Affine& n, const Affine& d, Affine& out)
{
    Affine r;
    if (!reciprocalOf(d, r))
        return false;
    const double q = n.c / d.c;
    if (!std::isfinite(q))
        return false;
    out = widenedBy(sumOf(constantOf(q), productOf(sumOf(n, d, -q), r)), doubleSlack);
    return true;
}
// |a| where a keeps its sign.
[[gnu::always_inline]] inline bool magnitudeOf(const Affine& a, Affine& out)
{
    const Range r = rangeOf(a);
    if (r.lo >= 0)
        out = a;
    else if (r.hi <= 0)
        out = scaled(a, -1);
    else
        return false;
    return true;
}
[[gnu::always_inline]] inline Range absRange(const Affine& a) { return absOf(rangeOf(a)); }
// x^1.6 over x > 0: convex, so above its tangent at the centre by at most half its largest second
// derivative (at the low end) times the largest distance squared.
bool power16(const Affine& x, Affine& out)
{
    const Range r = rangeOf(x);
    if (!(r.lo > 0))
        return false;
    const double x0 = x.c, f0 = std::pow(x0, 1.6), slope = 1.6 * std::pow(x0, 0.6);
    const double reach = std::max(x0 - r.lo, r.hi - x0), curvature = 0.96 * std::pow(r.lo, -0.4);
    const double rest = 0.5 * curvature * reach * reach;
    out = scaled(sumOf(x, constantOf(x0), -1), slope, f0 + rest / 2);
    out.e += rest / 2 + doubleSlack * std::pow(r.hi, 1.6);
    return true;
}
// Where a branch of Table B.3 is not settled over a set, each branch the engine may take forms
// C_m by its own formula, formed here over the whole set, with the conditions of the branch: forms
// that are at least 0 wherever the engine takes it. At every pattern of the set the factor is the
// value of one branch's form where that branch's conditions hold, so its product with |M_y| is at
// most the largest of the products' bounds, each over its own conditions (topOver), each product
// keeping its second-order cancellation. A condition left out (past room for them) only loosens.
constexpr std::size_t mostForms = 12, mostConditions = 3;
struct Conditions {
    std::array<Affine, mostConditions> at;
    std::size_t count = 0;
};
[[gnu::always_inline]] inline Conditions with(Conditions c, const Affine& condition)
{
    if (c.count < mostConditions)
        c.at[c.count++] = condition;
    return c;
}
struct Form {
    Affine value;
    Conditions conditions;
};
// The room of the forms is written only as they are added: a set forms a few, and clearing the
// room of all costs more than forming them.
struct Forms {
    union {
        Form at[mostForms];
    };
    std::size_t count = 0;
    Forms() {}
    Forms(const Forms& other) : count(other.count) { std::uninitialized_copy_n(other.at, count, at); }
    Forms& operator=(const Forms& other)
    {
        count = other.count;
        std::uninitialized_copy_n(other.at, count, at);
        return *this;
    }
    bool Add(const Affine& a, const Conditions& c)
    {
        if (count == mostForms)
            return false;
        ::new (static_cast<void*>(at + count++)) Form{a, c};
        return true;
    }
};

// The largest of p where every condition is at least 0. Each condition L holds where
// L.c + Σ L.g·ε + L.e ≥ 0, so that for any λ ≥ 0 p is at most p.c + p.e + λ(L.c + L.e) +
// Σ |p.g + λ L.g| there (the dual of the linear programme over the directions' box). Per condition
// in turn the λ of least bound: 0 or where a direction's part vanishes. Returns the bound, and the
// parts left per direction (the way to the corner that comes near it).
double topOver(const Affine& p, const Conditions& conditions, std::array<double, mostDirections>& parts)
{
    parts = p.g;
    double top = p.c + p.e, sizes = std::fabs(p.c) + p.e;
    for (std::size_t k = 0; k < conditions.count; ++k) {
        const Affine& l = conditions.at[k];
        auto bound = [&](double lambda) {
            double h = lambda * (l.c + l.e);
            for (std::size_t g = 0; g < mostDirections; ++g)
                h += std::fabs(parts[g] + lambda * l.g[g]);
            return h;
        };
        double best = 0, least = bound(0);
        for (std::size_t g = 0; g < mostDirections; ++g) {
            if (l.g[g] == 0)
                continue;
            const double lambda = -parts[g] / l.g[g];
            if (!(lambda > 0) || !std::isfinite(lambda))
                continue;
            const double h = bound(lambda);
            if (h < least)
                least = h, best = lambda;
        }
        if (best == 0)
            continue;
        top += best * (l.c + l.e);
        sizes += best * (std::fabs(l.c) + l.e);
        for (std::size_t g = 0; g < mostDirections; ++g) {
            sizes += best * std::fabs(l.g[g]) + std::fabs(parts[g]);
            parts[g] += best * l.g[g];
        }
    }
    for (double x : parts) {
        top += std::fabs(x);
        sizes += std::fabs(x);
    }
    return top + doubleSlack * sizes;
}

// a − b, each where it keeps its sign taken by its size; false where one may change its sign.
bool sizeDifference(const Affine& a, const Affine& b, Affine& out)
{
    Affine x, y;
    if (!magnitudeOf(a, x) || !magnitudeOf(b, y))
        return false;
    out = sumOf(x, y, -1);
    return true;
}

// The larger of a and 0.4: a, the floor, or both where either may be the larger, each where it is.
bool addAtLeastFloor(const Affine& a, const Conditions& c, Forms& out)
{
    const Range r = rangeOf(a);
    if (r.lo >= 0.4)
        return out.Add(a, c);
    if (r.hi <= 0.4)
        return out.Add(constantOf(0.4), c);
    return out.Add(a, with(c, sumOf(a, constantOf(0.4), -1))) &&
           out.Add(constantOf(0.4), with(c, sumOf(constantOf(0.4), a, -1)));
}

// The diagram's values as affine forms, each widened as its range is.
struct AffineDiagram {
    int count = 0;
    Affine m1, m2, sumDeviation, largestDeviation, highestMoment, lowestMoment, midMoment;
};

// ψ as the capacity record forms it, per end moment that the engine may take as M_h (the first
// where |M1| ≥ |M2|): the other end moment over it, [0] where M_h is M1. The record and the engine
// compare the same stored end moments, so that each ψ goes with its M_h; where the set holds both
// orders, each ψ is also widened by a few roundings, which at |M1| = |M2| (ψ = ±1 either way) covers
// a pairing across the two.
bool psiForms(const Affine& m1, const Affine& m2, Truth firstLarger, std::array<Affine, 2>& psi)
{
    const Truth some = orOf(notOf(less(absRange(m1), point(psiZero))), notOf(less(absRange(m2), point(psiZero))));
    if (some == Truth::maybe)
        return false;
    if (some == Truth::no) {
        psi[0] = psi[1] = widenedBy(constantOf(1), 2 * floatStep);
        return true;
    }
    const double tie = firstLarger == Truth::maybe ? 16 * floatStep : 0.0;
    Affine q;
    if (may(firstLarger)) {
        if (!quotientOf(m2, m1, q))
            return false;
        psi[0] = widenedBy(q, 2 * floatStep, tie);
    }
    if (mayNot(firstLarger)) {
        if (!quotientOf(m1, m2, q))
            return false;
        psi[1] = widenedBy(q, 2 * floatStep, tie);
    }
    return true;
}

bool shapeAffine(const AffineDiagram& d, Affine& out)
{
    const double intervals = d.count > 1 ? d.count - 1 : 1;
    Affine sum;
    if (!magnitudeOf(d.sumDeviation, sum))
        return false;
    const Affine mean = widenedBy(scaled(sum, 1 / intervals), doubleSlack);
    const Truth flat = less(rangeOf(d.largestDeviation), point(tiny));
    if (flat != Truth::no)
        return false;
    Affine ratio;
    if (!quotientOf(mean, d.largestDeviation, ratio))
        return false;
    ratio = widenedBy(ratio, doubleSlack);
    const Range r = rangeOf(ratio);
    Affine k;
    if (r.lo >= 1.0)
        k = constantOf(0.125);
    else if (r.hi < 0.0)
        k = constantOf(0.0);
    else if (r.lo >= 0.0 && r.hi < 1.0) {
        Affine p;
        if (!power16(scaled(ratio, -1, 1), p))
            return false;
        k = scaled(p, -0.12, 0.125);
    } else
        return false;
    out = storedAffine(widenedBy(k, 0, 1e-12));
    return true;
}

// The weight of the shape between Table B.3's cases: 0, 50(s − 0.084) and 1, each where it may hold.
bool weightForms(const Affine& shape, Forms& out)
{
    const Range s = rangeOf(shape);
    const bool zero = s.lo <= 0.084, linear = s.hi > 0.084 && s.lo < 0.104, one = s.hi >= 0.104;
    const Affine overZero = sumOf(shape, constantOf(0.084), -1), belowOne = sumOf(constantOf(0.104), shape, -1);
    const bool parted = zero + linear + one > 1;
    Conditions c;
    if (zero && !out.Add(widenedBy(constantOf(0), doubleSlack, 1e-15), parted ? with(c, scaled(overZero, -1)) : c))
        return false;
    if (linear && !out.Add(widenedBy(scaled(overZero, 50.0), doubleSlack, 1e-15),
                           parted ? with(with(c, overZero), belowOne) : c))
        return false;
    return !one || out.Add(widenedBy(constantOf(1), doubleSlack, 1e-15), parted ? with(c, scaled(belowOne, -1)) : c);
}

// C_m of Table B.3 as the check engine forms it (GetCm), the forms of each branch it may take;
// ψ per end that may be M_h (psiForms).
bool cmForms(const Affine& m1, const Affine& mSpan, const Affine& m2, const std::array<Affine, 2>& psiOf,
             Truth firstLarger, const Affine& shape, Forms& out)
{
    Forms weights;
    if (!weightForms(shape, weights))
        return false;
    const double sizes = doubleSlack * (mag(rangeOf(mSpan)) + mag(rangeOf(m1)) + mag(rangeOf(m2)));
    const Range sag = absRange(widenedBy(sumOf(mSpan, scaled(sumOf(m1, m2), 0.5), -1), 0, sizes));
    const Range spanSize = absRange(mSpan);
    for (int first = 1; first >= 0; --first) {
        if (first ? !may(firstLarger) : !mayNot(firstLarger))
            continue;
        const Affine& mh = first ? m1 : m2;
        const Affine& psi = psiOf[first ? 0 : 1];
        const Range mhSize = absRange(mh), p = rangeOf(psi);
        // M_h is the first end moment where |M1| ≥ |M2|.
        Conditions end;
        Affine larger;
        if (firstLarger == Truth::maybe && sizeDifference(mh, first ? m2 : m1, larger))
            end = with(end, larger);
        const Truth linear = orOf(less(sag, point(negligible)), less(sag, {0.05 * mhSize.lo, 0.05 * mhSize.hi}));
        if (may(linear) && !addAtLeastFloor(scaled(psi, 0.4, 0.6), end, out))
            return false;
        if (!mayNot(linear))
            continue;
        const Truth spanLarger = less(mhSize, spanSize);
        Affine spanOver;
        const bool parted = spanLarger == Truth::maybe && sizeDifference(mSpan, mh, spanOver);
        if (may(spanLarger)) {
            Affine alpha;
            if (!quotientOf(mh, mSpan, alpha))
                return false;
            const Range ar = rangeOf(alpha);
            Forms a;
            const Conditions c = parted ? with(end, spanOver) : end;
            if ((ar.hi >= 0 || p.hi >= 0) && !a.Add(alpha, c))
                return false;
            if (ar.lo < 0 && p.lo < 0 && !a.Add(productOf(alpha, scaled(psi, 2, 1)), c))
                return false;
            // (0.9 + 0.1a)(1 − w) + w(0.95 + 0.05a)
            for (std::size_t i = 0; i < a.count; ++i)
                for (std::size_t j = 0; j < weights.count; ++j) {
                    const Form& x = a.at[i];
                    const Form& w = weights.at[j];
                    Conditions both = x.conditions;
                    for (std::size_t k = 0; k < w.conditions.count; ++k)
                        both = with(both, w.conditions.at[k]);
                    const Affine cm = sumOf(scaled(x.value, 0.1, 0.9), productOf(w.value, scaled(x.value, -0.05, 0.05)));
                    if (!out.Add(widenedBy(cm, doubleSlack, 1e-15), both))
                        return false;
                }
        }
        if (!mayNot(spanLarger))
            continue;
        if (less(mhSize, point(negligible)) != Truth::no)
            return false;
        Affine alpha;
        if (!quotientOf(mSpan, mh, alpha))
            return false;
        const Range ar = rangeOf(alpha);
        const Conditions c = parted ? with(end, scaled(spanOver, -1)) : end;
        Forms cs;
        if (ar.hi >= 0 && !cs.Add(scaled(alpha, 0.8, 0.2), c))
            return false;
        if (ar.lo < 0)
            for (std::size_t j = 0; j < weights.count; ++j) {
                const Affine& w = weights.at[j].value;
                Conditions both = c;
                for (std::size_t k = 0; k < weights.at[j].conditions.count; ++k)
                    both = with(both, weights.at[j].conditions.at[k]);
                // (1 − w)(−0.8x) + w(0.1 − 0.8x)
                if (p.hi >= 0 && !cs.Add(sumOf(scaled(alpha, -0.8), scaled(w, 0.1)), both))
                    return false;
                // (1 − w)(−0.2p − 0.8x) + w(0.1(1 − p) − 0.8x)
                const Affine negative = sumOf(scaled(psi, -0.2), scaled(alpha, -0.8));
                if (p.lo < 0 && !cs.Add(sumOf(negative, productOf(w, scaled(psi, 0.1, 0.1))), both))
                    return false;
            }
        for (std::size_t i = 0; i < cs.count; ++i)
            if (!addAtLeastFloor(widenedBy(cs.at[i].value, doubleSlack, 1e-15), cs.at[i].conditions, out))
                return false;
    }
    return out.count > 0;
}

// unstoredFactorRange's forms, the span moment's reading settled over the set, ψ per M_h
// (psiForms): where the diagram keeps its extreme between the ends it is the larger of the factors
// at mid-span and of the straight diagram, the forms of one where it surely is the larger, else of
// both.
bool unstoredFactorForms(const DiagramRange& ranges, const AffineDiagram& d, Truth firstLarger,
                         const std::array<Affine, 2>& psi, Forms& out)
{
    Affine shape;
    if (!shapeAffine(d, shape))
        return false;
    const Truth above = aboveBoth(ranges), below = belowBoth(ranges);
    if (above == Truth::maybe)
        return false;
    if (above == Truth::yes)
        return cmForms(d.m1, storedAffine(d.highestMoment), d.m2, psi, firstLarger, shape, out);
    if (below == Truth::maybe)
        return false;
    if (below == Truth::yes)
        return cmForms(d.m1, storedAffine(d.lowestMoment), d.m2, psi, firstLarger, shape, out);
    Forms atMid, straight;
    const Affine mean = storedAffine(widenedBy(scaled(sumOf(d.m1, d.m2), 0.5), doubleSlack));
    if (!cmForms(d.m1, storedAffine(d.midMoment), d.m2, psi, firstLarger, shape, atMid) ||
        !cmForms(d.m1, mean, d.m2, psi, firstLarger, shape, straight))
        return false;
    auto rangeOfForms = [](const Forms& f) {
        Range r = rangeOf(f.at[0].value);
        for (std::size_t i = 1; i < f.count; ++i)
            r = hull(r, rangeOf(f.at[i].value));
        return r;
    };
    const Range a = rangeOfForms(atMid), s = rangeOfForms(straight);
    if (s.lo >= a.hi) {
        out = straight;
        return true;
    }
    out = atMid;
    if (a.lo >= s.hi)
        return true;
    for (std::size_t i = 0; i < straight.count; ++i)
        if (!out.Add(straight.at[i].value, straight.at[i].conditions))
            return false;
    return true;
}
}  // namespace

Range EquivalentFactorRange(const DiagramRange& d) { return stored(unstoredFactorRange(d)); }

Range AnnexAFactorRange(const DiagramRange& d) { return storedAnnexA(unstoredAnnexARange(d)); }

// C_my,0 + (1 − C_my,0)·r/(1 + r) rises with C_my,0 (up to 1) and with |M| (through r): its range is
// that of the two corners, each a value of the engine's own rule.
Range RaisedFactorRange(const AnnexA& a, Range factor, Range moment)
{
    if (a.raised == AnnexA::no)
        return factor;
    const Range size = absOf(moment);
    return widened({CEuroStavKontroll::GetRaisedMomentFactor(factor.lo, size.lo, 0.0, a.area, a.modulus, a.aLT),
                    CEuroStavKontroll::GetRaisedMomentFactor(factor.hi, size.hi, 0.0, a.area, a.modulus, a.aLT)},
                   4 * doubleSlack, 1e-15);
}

Range TransformedRange(const Transform& t, Range factor)
{
    auto kzy = [&](double cm, double uN) {
        CEuroStavKontroll::InteractionInput in = t.input;
        in.cmy = cm;
        in.uN = uN;
        const CEuroStavKontroll::InteractionFactors k = CEuroStavKontroll::GetInteractionFactors(in);
        return k.ok ? k.kzy : 0.0;
    };
    return widened({kzy(factor.lo, t.uNHi), kzy(factor.hi, t.uNLo)}, 4 * doubleSlack, 1e-15);
}

namespace {
// A move within a count is tried with the entries next to it in the search's order (of like
// influence): enough to mend the first descent's choices, at a cost that grows with the count's
// size, not its square.
constexpr std::size_t nearby = 2;
// The entries of most influence a seed is moved by where it misses a count by one.
constexpr std::size_t seedMoves = 4;

// to[i] = from[i] + add[i] (to may be from): two at a time, which the compiler packs into one
// instruction, each sum the same as alone.
void addPairs(double* to, const double* from, const double* add, std::size_t count)
{
    std::size_t i = 0;
    for (; i + 1 < count; i += 2) {
        const double first = from[i] + add[i], second = from[i + 1] + add[i + 1];
        to[i] = first;
        to[i + 1] = second;
    }
    if (i < count)
        to[i] = from[i] + add[i];
}

// The depth-first search over the entries' choices, the entries that move the moments most first.
class Search {
public:
    // A search that is kept for later members (Reuses) holds its own copy of the member.
    enum Keep { borrow, keep };
    Search(const Member& member, std::size_t nodeLimit, Keep k = borrow)
        : m_own(k == keep ? member : Member{}), m_member(k == keep ? m_own : member), m_limit(nodeLimit)
    {
    }

    // What does not change with the counts' numbers: false where the member cannot be searched.
    bool Prepare();
    // Whether a member differs from the one prepared in no more than its counts' numbers; if so,
    // the search takes them and the node limit, ready to run.
    bool Reuses(const Member& member, std::size_t nodeLimit);
    bool Run(std::vector<std::vector<unsigned char>>& patterns, const std::vector<std::vector<unsigned char>>& seeds);

private:
    struct Bounds {
        std::vector<double> lo, hi;   // per objective: each section, then the member
        std::vector<char> dead;       // surely 0 in the check, or settled by an earlier pattern
        // The section's value is the same float in every pattern of the set: its moment takes
        // nothing from the free entries and C_m,y stays at its floor.
        std::vector<char> settled;
        // Where the second-order bounds hold, per objective: near what the pattern at the corner
        // their directions lean to reaches (0 where not known), and the way along each direction.
        std::vector<double> corner;
        std::vector<std::array<signed char, mostDirections>> toward;
    };
    // The bounds of a set: second-order where they may prune it, or first-order only.
    enum class Order { first, second };
    void Evaluate(std::size_t depth, const double* fixed, Bounds& b, Order order = Order::second) const;
    void Tighten(std::size_t depth, const double* fixed, const DiagramRange& ranges, double rounding, double midSizes,
                 Bounds& b) const;
    bool Visit(std::size_t depth, const std::vector<char>& settledBefore);
    void DescendTogether();
    bool StartFrom(const std::vector<std::vector<unsigned char>>& seeds);
    std::vector<std::size_t> SeedMoves(std::size_t count, const std::vector<unsigned char>& choices, bool entering) const;
    void SumOf(const std::vector<unsigned char>& choices, std::size_t from, std::vector<double>& sum) const;
    void TakeLeaf(const std::vector<unsigned char>& choices, const std::vector<double>& sum);
    void TermRange(std::size_t depth, std::size_t item, double& lo, double& hi) const;
    std::vector<std::pair<std::size_t, std::size_t>> SwapPartners(std::size_t depth, std::size_t choice,
                                                                  const std::vector<unsigned char>& picked) const;
    void Take(const Bounds& b, const std::vector<unsigned char>& pattern);
    void Keep(const Bounds& b, const std::vector<unsigned char>& pattern);
    void PatternOf(const std::vector<unsigned char>& choices, std::vector<unsigned char>& pattern) const;
    bool Prunable(const Bounds& b) const;
    bool Passes(const Bounds& b) const;
    bool Settles(const Bounds& b) const;
    bool TakeCorner(std::size_t depth, const Bounds& b);
    bool SetUpCounts();
    void CountedRanges();
    void CountedAlong(const std::vector<std::size_t>& directionOf, const std::vector<double>& along);
    void RestrictFree(std::size_t depth, const std::vector<std::size_t>& taken);
    bool Allowed(std::size_t depth, std::size_t choice, const std::vector<std::size_t>& taken) const;
    bool Takes(std::size_t depth, std::size_t choice) const;
    void FirstCompletion(std::size_t depth, std::vector<unsigned char>& pattern) const;

    Member m_own;
    const Member& m_member;
    std::size_t m_limit;
    std::size_t m_sections = 0, m_width = 0, m_nodes = 0;
    double m_tolerance = tieTolerance;       // what may pass a best value and still be pruned
    std::vector<std::size_t> m_order;        // entries, in the order of the search
    std::vector<double> m_terms;             // per entry and choice, per item: factor × unit
    std::vector<std::size_t> m_termStart;    // per entry in order: its first choice's terms
    std::vector<double> m_suffixLo, m_suffixHi;  // per depth, per item: the free entries' range
    std::vector<double> m_fixed;             // per depth, per item: the chosen entries' sum
    std::vector<unsigned char> m_choice;     // per entry in order
    std::vector<double> m_slack;             // per section: the statics' summation, kNm
    KsDesignRules::MidSpan m_mid;            // where the diagram rules read the mid-span moment
    std::vector<char> m_untouched;           // per depth, per section: no free entry reaches it
    std::vector<double> m_incumbent;         // per objective: a value some pattern surely reaches
    std::vector<std::size_t> m_best;         // per objective: the kept pattern that reaches it
    // The patterns kept, and their bounds: the first m_leafCount; the room of the others is kept
    // for the next search of the member.
    std::vector<std::vector<unsigned char>> m_leaves;
    std::vector<Bounds> m_leafBounds;
    std::size_t m_leafCount = 0;
    // Per depth of the search, and for Evaluate: kept from node to node.
    std::vector<Bounds> m_nodeBounds;
    std::vector<std::vector<char>> m_nodeSettled;
    mutable std::vector<Range> m_moments;
    mutable std::vector<double> m_momentSizes;  // per section: the largest size of its moment
    double m_largestSlack = 0;                   // the largest of m_slack
    std::vector<double> m_leafSum;
    Bounds m_scratch;
    // The directions in which the free entries move the items, for the second-order bounds: per
    // direction its items; per depth and direction the range of the free entries' part along it;
    // per depth and item what the free entries add off their directions.
    std::size_t m_directions = 0;
    std::vector<double> m_direction, m_alongLo, m_alongHi, m_residual;
    std::vector<double> m_directionByItem;   // the directions again, per item its parts along each
    std::vector<std::size_t> m_directionOf;  // per entry: its direction, or none of them
    std::vector<double> m_along;             // per entry: its part along its direction
    std::vector<unsigned char> m_cornerChoices;
    // Scratch of the leaves taken: kept from leaf to leaf.
    std::vector<unsigned char> m_leafPattern, m_savedChoice, m_completion, m_completionChoices;
    std::vector<std::size_t> m_savedTaken;
    mutable std::vector<char> m_free;
    mutable std::vector<std::size_t> m_need, m_left;
    std::vector<std::pair<double, std::size_t>> m_gains;
    mutable std::vector<Affine> m_affineMoments, m_affineDeviations;
    // The counts: per entry and per depth the count it is in (or none); per depth and count how
    // many of its entries are still free there; per count its depths, and how many of the entries
    // chosen on the way down take its choice.
    static constexpr std::size_t none = std::numeric_limits<std::size_t>::max();
    std::vector<std::size_t> m_countOfEntry, m_countAt, m_freeOf, m_taken;
    std::vector<std::vector<std::size_t>> m_countDepths;
    // Per depth: its entry moves no moment; with counts, neither does any from it on, so that the
    // node is a leaf.
    std::vector<char> m_idle, m_zeroFrom;
    // With counts, per depth and item the range of the free entries outside every count; per count,
    // number f of its entries still free, number r ≤ f of them still to take its choice, and item,
    // the range of those entries' sum over the ways to take it.
    std::vector<double> m_uncountedLo, m_uncountedHi;
    std::vector<std::vector<double>> m_countedLo, m_countedHi;
    // Likewise per direction the free entries' range along it, for the second-order bounds.
    std::vector<double> m_uncountedAlongLo, m_uncountedAlongHi;
    std::vector<std::vector<double>> m_countedAlongLo, m_countedAlongHi;
};

// Items: the moment at each section, its departure from the chord through the end moments, the
// sum of the departures, the moment less each end moment, and the moment at mid-span.
void Search::Evaluate(std::size_t depth, const double* fixed, Bounds& b, Order order) const
{
    const std::size_t n = m_sections;
    const double* lo = m_suffixLo.data() + depth * m_width;
    const double* hi = m_suffixHi.data() + depth * m_width;
    std::vector<Range>& moments = m_moments;
    std::vector<double>& sizes = m_momentSizes;
    moments.resize(n);
    sizes.resize(n);
    double largest = 0;
    for (std::size_t s = 0; s < n; ++s) {
        moments[s] = widened({fixed[s] + lo[s], fixed[s] + hi[s]}, momentRounding, m_slack[s]);
        sizes[s] = mag(moments[s]);
        largest = std::max(largest, sizes[s]);
    }
    // A check moment's rounding moves a departure by up to three of them (its own and the ends').
    const double rounding = momentRounding * largest + m_largestSlack + doubleSlack * largest;
    DiagramRange d;
    d.count = static_cast<int>(n);
    d.m1 = moments.front();
    d.m2 = moments.back();
    d.highestMoment = moments.front();
    d.lowestMoment = moments.front();
    d.largestDeviation = {0, 0};
    for (std::size_t s = 0; s < n; ++s) {
        d.highestMoment = {std::max(d.highestMoment.lo, moments[s].lo), std::max(d.highestMoment.hi, moments[s].hi)};
        d.lowestMoment = {std::min(d.lowestMoment.lo, moments[s].lo), std::min(d.lowestMoment.hi, moments[s].hi)};
        const Range deviation = widened({fixed[n + s] + lo[n + s], fixed[n + s] + hi[n + s]}, 0, 3 * rounding);
        d.largestDeviation = {std::max(d.largestDeviation.lo, mig(deviation)),
                              std::max(d.largestDeviation.hi, mag(deviation))};
    }
    d.sumDeviation = widened({fixed[2 * n] + lo[2 * n], fixed[2 * n] + hi[2 * n]}, 0, 3.0 * static_cast<double>(n) * rounding);
    // The highest moment less an end moment is the largest of each section's moment less it
    // (exactly 0 at the end itself); likewise the end less the lowest. A moment that no entry
    // reaches (a pinned end) is exactly 0 in the check too.
    auto difference = [&](std::size_t item, std::size_t s, std::size_t end) {
        if (s == end)
            return point(0);
        const double error = momentRounding * (sizes[s] + sizes[end]) + m_slack[s] + m_slack[end] +
                             doubleSlack * (sizes[s] + sizes[end]);
        return widened({fixed[item] + lo[item], fixed[item] + hi[item]}, 0, error);
    };
    auto larger = [](Range a, Range b) { return Range{std::max(a.lo, b.lo), std::max(a.hi, b.hi)}; };
    d.aboveFirst = d.aboveLast = d.belowFirst = d.belowLast = point(0);
    // Mid-span lies between two sections: their interpolation moves by no more than their roundings.
    const std::size_t before = m_mid.before, after = std::min(before + 1, n - 1);
    const double midSizes = sizes[before] + sizes[after];
    d.midMoment = widened({fixed[4 * n + 1] + lo[4 * n + 1], fixed[4 * n + 1] + hi[4 * n + 1]}, 0,
                          momentRounding * midSizes + m_slack[before] + m_slack[after] + doubleSlack * midSizes);
    for (std::size_t s = 0; s < n; ++s) {
        const Range overFirst = difference(2 * n + 1 + s, s, 0), overLast = difference(3 * n + 1 + s, s, n - 1);
        d.aboveFirst = larger(d.aboveFirst, overFirst);
        d.aboveLast = larger(d.aboveLast, overLast);
        d.belowFirst = larger(d.belowFirst, {-overFirst.hi, -overFirst.lo});
        d.belowLast = larger(d.belowLast, {-overLast.hi, -overLast.lo});
    }
    // Annex A's factor of one member is C_my,0 raised by each section's own moment; a C_my,0 of
    // exactly 1 is not raised, and stays one and the same float as Table B.3's floor does.
    const bool annexA = m_member.annexA.applies;
    const Range unstored = annexA ? unstoredAnnexARange(d) : unstoredFactorRange(d);
    const Range cm = annexA ? storedAnnexA(unstored) : stored(unstored);
    const bool floor = annexA ? unstored.lo == 1.0 && unstored.hi == 1.0 : atTheFloor(unstored);

    b.lo.assign(n + 1, 0.0);
    b.hi.assign(n + 1, 0.0);
    b.dead.assign(n + 1, 1);
    b.settled.assign(n + 1, 0);
    b.corner.clear();
    for (std::size_t s = 0; s < n; ++s) {
        b.settled[s] = floor && m_untouched[depth * n + s];
        const Range size = absOf(moments[s]);
        if (size.hi < m_member.deadMoment)
            continue;
        b.dead[s] = 0;
        b.dead[n] = 0;
        Range factor = annexA ? RaisedFactorRange(m_member.annexA, cm, size) : cm;
        if (!m_member.transforms.empty())
            factor = TransformedRange(m_member.transforms[s], factor);
        b.hi[s] = factor.hi * size.hi * (1 + valueRounding);
        if (size.lo >= m_member.countingMoment)
            b.lo[s] = factor.lo * size.lo * (1 - valueRounding);
        b.lo[n] = std::max(b.lo[n], b.lo[s]);
        b.hi[n] = std::max(b.hi[n], b.hi[s]);
    }
    if (order == Order::second && depth < m_order.size() && m_directions > 0 && !annexA && m_member.transforms.empty() &&
        !Prunable(b))
        Tighten(depth, fixed, d, rounding, midSizes, b);
}

// The bounds of Evaluate, made second-order where C_m,y's forms can be formed over the set.
void Search::Tighten(std::size_t depth, const double* fixed, const DiagramRange& ranges, double rounding,
                     double midSizes, Bounds& b) const
{
    const Truth above = aboveBoth(ranges), below = belowBoth(ranges);
    if (above == Truth::maybe || (above == Truth::no && below == Truth::maybe))
        return;
    const std::size_t n = m_sections, k = m_directions;
    const double* lo = m_alongLo.data() + depth * mostDirections;
    const double* hi = m_alongHi.data() + depth * mostDirections;
    const double* rest = m_residual.data() + depth * m_width;
    // What each direction adds to every item's centre, width and size: formed once for all items.
    std::array<double, mostDirections> centre{}, half{}, reach{};
    for (std::size_t g = 0; g < k; ++g) {
        centre[g] = 0.5 * (lo[g] + hi[g]);
        half[g] = 0.5 * (hi[g] - lo[g]);
        reach[g] = std::max(std::fabs(lo[g]), std::fabs(hi[g]));
    }
    auto item = [&](std::size_t i) {
        Affine a;
        a.c = fixed[i];
        double sizes = std::fabs(fixed[i]);
        const double* dirs = m_directionByItem.data() + i * mostDirections;
        for (std::size_t g = 0; g < k; ++g) {
            const double dir = dirs[g];
            a.c += centre[g] * dir;
            a.g[g] = half[g] * dir;
            sizes += reach[g] * std::fabs(dir);
        }
        a.e = rest[i] + doubleSlack * sizes;
        return a;
    };
    // The largest of a few values is at least the one with the highest centre, and passes it by no
    // more than the largest of their differences can.
    auto largestOf = [&](const std::vector<Affine>& values, double sign) {
        std::size_t at = 0;
        for (std::size_t s = 1; s < n; ++s)
            if (sign * values[s].c > sign * values[at].c)
                at = s;
        const Affine& top = values[at];
        double over = 0;
        for (std::size_t s = 0; s < n; ++s) {
            if (s == at)
                continue;
            const Affine& v = values[s];
            double reach = sign * (v.c - top.c) + v.e + top.e + doubleSlack * (std::fabs(v.c) + std::fabs(top.c));
            for (std::size_t g = 0; g < k; ++g)
                reach += std::fabs(v.g[g] - top.g[g]);
            over = std::max(over, reach);
        }
        Affine a = top;
        a.c += sign * over / 2;
        a.e += over / 2;
        return a;
    };
    AffineDiagram d;
    d.count = static_cast<int>(n);
    std::vector<Affine>& moments = m_affineMoments;
    moments.resize(n);
    // ψ first, from the end moments alone: where it cannot be formed, nothing else need be.
    moments.front() = widenedBy(item(0), momentRounding, m_slack[0]);
    moments.back() = widenedBy(item(n - 1), momentRounding, m_slack[n - 1]);
    d.m1 = moments.front();
    d.m2 = moments.back();
    const Truth firstLarger = notOf(less(absRange(d.m1), absRange(d.m2)));
    std::array<Affine, 2> psi;
    if (!psiForms(d.m1, d.m2, firstLarger, psi))
        return;
    // Likewise the sign of the departures' sum (shapeAffine settles it or forms nothing).
    d.sumDeviation = widenedBy(item(2 * n), 0, 3.0 * static_cast<double>(n) * rounding);
    const Range sum = rangeOf(d.sumDeviation);
    if (!(sum.lo >= 0) && !(sum.hi <= 0))
        return;
    for (std::size_t s = 1; s + 1 < n; ++s)
        moments[s] = widenedBy(item(s), momentRounding, m_slack[s]);
    if (above == Truth::yes)
        d.highestMoment = largestOf(moments, 1);
    else if (below == Truth::yes)
        d.lowestMoment = largestOf(moments, -1);
    else {
        const std::size_t before = m_mid.before, after = std::min(before + 1, n - 1);
        d.midMoment = widenedBy(item(4 * n + 1), 0,
                                momentRounding * midSizes + m_slack[before] + m_slack[after] + doubleSlack * midSizes);
    }
    // Likewise the largest departure from the chord; one that may change its sign counts as its size.
    std::vector<Affine>& deviations = m_affineDeviations;
    deviations.resize(n);
    for (std::size_t s = 0; s < n; ++s) {
        const Affine deviation = widenedBy(item(n + s), 0, 3 * rounding);
        const Range r = rangeOf(deviation);
        deviations[s] = r.lo >= 0 ? deviation : r.hi <= 0 ? scaled(deviation, -1) : constantOf(0, mag(r));
    }
    d.largestDeviation = largestOf(deviations, 1);
    Forms cm;
    if (!unstoredFactorForms(ranges, d, firstLarger, psi, cm))
        return;
    std::array<double, mostForms> cmRadius;
    for (std::size_t f = 0; f < cm.count; ++f) {
        cm.at[f].value = storedAffine(cm.at[f].value);
        cmRadius[f] = radiusOf(cm.at[f].value);
    }
    std::array<double, mostDirections> parts;
    double member = 0;
    b.corner.assign(n + 1, 0.0);
    b.toward.resize(n + 1);
    for (std::size_t s = 0; s < n; ++s) {
        if (b.dead[s])
            continue;
        // |M| where M keeps its sign (magnitudeOf), its radius kept where it is M itself. A
        // section the ranges already hold below its best value needs no more (nor does the
        // member's value through it: the member's best is at least the section's).
        const Affine& moment = moments[s];
        const double radius = radiusOf(moment);
        const Range r = {moment.c - radius, moment.c + radius};
        if ((r.lo >= 0 || r.hi <= 0) && !(b.hi[s] < m_incumbent[s] * (1 + m_tolerance))) {
            const Affine size = r.lo >= 0 ? moment : scaled(moment, -1);
            const double sizeRadius = r.lo >= 0 ? radius : radiusOf(size);
            // Of several forms of the factor, the largest top stands, and its corner.
            double top = -std::numeric_limits<double>::infinity();
            for (std::size_t f = 0; f < cm.count; ++f) {
                const Affine p = productOf(cm.at[f].value, cmRadius[f], size, sizeRadius);
                const double formTop = topOver(p, cm.at[f].conditions, parts);
                // A form whose bound is not a number bounds nothing: the ranges stand.
                if (std::isnan(formTop)) {
                    top = std::numeric_limits<double>::infinity();
                    break;
                }
                if (!(formTop > top))
                    continue;
                top = formTop;
                // Along its directions the form is linear: the pattern at the corner its parts lean
                // to comes near the top less the rest (only a guess of what it reaches: its own
                // value is what the search takes).
                b.corner[s] = (top - p.e) * (1 - valueRounding);
                for (std::size_t g = 0; g < mostDirections; ++g)
                    b.toward[s][g] = parts[g] < 0 ? -1 : 1;
            }
            b.hi[s] = std::min(b.hi[s], top * (1 + valueRounding));
        }
        if (b.hi[s] > member) {
            member = b.hi[s];
            b.corner[n] = b.corner[s];
            b.toward[n] = b.toward[s];
        }
    }
    b.hi[n] = std::min(b.hi[n], member);
}

// Whether every pattern of the set passes some objective's best value by more than the tolerance.
bool Search::Passes(const Bounds& b) const
{
    for (std::size_t j = 0; j < b.lo.size(); ++j)
        if (!b.dead[j] && b.lo[j] > m_incumbent[j] * (1 + m_tolerance))
            return true;
    return false;
}

// Whether any one pattern of the set would do to prune it: each objective not yet pruned has
// bounds that agree within the tolerance, so that a pattern's value, at least the lower bound,
// leaves the upper below the tolerance over it. Where the entries still free move the moments by
// less than the roundings the bounds carry (the spans far from the member), the search would
// otherwise go down them one entry at a time only to take that pattern at the bottom.
bool Search::Settles(const Bounds& b) const
{
    for (std::size_t j = 0; j < b.hi.size(); ++j)
        if (!b.dead[j] && !(b.hi[j] < m_incumbent[j] * (1 + m_tolerance)) && !(b.hi[j] < b.lo[j] * (1 + m_tolerance)))
            return false;
    return true;
}

bool Search::Prunable(const Bounds& b) const
{
    for (std::size_t j = 0; j < b.hi.size(); ++j)
        if (!b.dead[j] && !(b.hi[j] < m_incumbent[j] * (1 + m_tolerance)))
            return false;
    return true;
}

// A pattern that reaches an objective's best value so far is kept as its best; of equal values
// the one first in the enumeration's order (its choices compared entry by entry).
void Search::Take(const Bounds& b, const std::vector<unsigned char>& pattern)
{
    bool kept = false;
    for (std::size_t j = 0; j < b.lo.size(); ++j) {
        if (b.dead[j] || b.lo[j] <= 0)
            continue;
        const bool better = b.lo[j] > m_incumbent[j] ||
                            (b.lo[j] == m_incumbent[j] && m_best[j] < m_leafCount && pattern < m_leaves[m_best[j]]);
        if (!better)
            continue;
        if (!kept) {
            Keep(b, pattern);
            kept = true;
        }
        m_incumbent[j] = b.lo[j];
        m_best[j] = m_leafCount - 1;
    }
    if (!kept && !Prunable(b))
        Keep(b, pattern);
}

void Search::Keep(const Bounds& b, const std::vector<unsigned char>& pattern)
{
    if (m_leafCount == m_leaves.size()) {
        m_leaves.push_back(pattern);
        m_leafBounds.push_back(b);
    } else {
        m_leaves[m_leafCount] = pattern;
        m_leafBounds[m_leafCount] = b;
    }
    ++m_leafCount;
}

// For each objective, one way down to a pattern, each entry taking the choice whose patterns may
// give the objective most: a good value to prune the search with from its start. The bounds on
// the way down are loose where the free entries pull the value both ways, so under counts each
// pattern is then mended one move at a time (a move into a count paired with one out of it) while
// the objective gains. Objectives that take the same choices share each evaluation, and those
// that take a move part from those that do not: under counts the searches are many (one per count
// of a member's loaded floors). Without counts the mending is left out: the search takes the
// pattern at the corner its second-order bounds lean to wherever those come near (TakeCorner),
// which gives such values at once, and the mending's evaluations, a leaf per entry and choice
// and pass, cost more than the nodes they save (a strut of ten spans under second order with
// initial curvature: some 5900 evaluations against 900 nodes).
// The way down reads the first-order bounds: its choices are guesses either way, and the
// second-order forms, formed for each choice at each depth, cost there more than they save later
// (the struts of 8 to 20 spans: about a quarter of the search's time).
void Search::DescendTogether()
{
    struct Walk {
        std::vector<std::size_t> objectives;
        std::vector<double> fixed, reached;
        std::vector<unsigned char> picked;
        std::vector<std::size_t> taken;
        // Where the mending passes go on: the pass, the depth, the choice, and whether the pass
        // improved the pattern so far.
        int pass = 0;
        std::size_t depth = 0, choice = 0;
        bool improved = false;
    };
    const std::size_t depths = m_order.size();
    std::vector<Walk> walks(1);
    walks[0].objectives.resize(m_sections + 1);
    std::iota(walks[0].objectives.begin(), walks[0].objectives.end(), 0);
    walks[0].fixed.assign(m_fixed.begin(), m_fixed.begin() + static_cast<std::ptrdiff_t>(m_width));
    walks[0].picked.assign(depths, 0);
    walks[0].taken.assign(m_member.counts.size(), 0);
    std::vector<double> trial(m_width);
    std::vector<unsigned char> pattern;
    std::vector<double> best;
    std::vector<std::size_t> bestChoice;
    Bounds b;
    auto termsOf = [&](std::size_t depth, std::size_t c) { return m_terms.data() + m_termStart[depth] + c * m_width; };
    for (std::size_t depth = 0; depth < depths; ++depth) {
        const std::size_t choices = m_member.entries[m_order[depth]].factors.size();
        std::vector<Walk> next;
        for (Walk& w : walks) {
            best.assign(w.objectives.size(), -1);
            bestChoice.assign(w.objectives.size(), choices);
            for (std::size_t c = 0; c < choices; ++c) {
                if (!Allowed(depth, c, w.taken))
                    continue;
                const double* t = termsOf(depth, c);
                for (std::size_t i = 0; i < m_width; ++i)
                    trial[i] = w.fixed[i] + t[i];
                if (Takes(depth, c))
                    ++w.taken[m_countAt[depth]];
                RestrictFree(depth + 1, w.taken);
                if (Takes(depth, c))
                    --w.taken[m_countAt[depth]];
                Evaluate(depth + 1, trial.data(), b, Order::first);
                for (std::size_t k = 0; k < w.objectives.size(); ++k) {
                    if (bestChoice[k] == choices)
                        bestChoice[k] = c;
                    if (b.hi[w.objectives[k]] > best[k]) {
                        best[k] = b.hi[w.objectives[k]];
                        bestChoice[k] = c;
                    }
                }
            }
            for (std::size_t c = 0; c < choices; ++c) {
                Walk part;
                for (std::size_t k = 0; k < w.objectives.size(); ++k)
                    if (bestChoice[k] == c)
                        part.objectives.push_back(w.objectives[k]);
                if (part.objectives.empty())
                    continue;
                const double* t = termsOf(depth, c);
                part.fixed = w.fixed;
                for (std::size_t i = 0; i < m_width; ++i)
                    part.fixed[i] += t[i];
                part.picked = w.picked;
                part.picked[depth] = static_cast<unsigned char>(c);
                part.taken = w.taken;
                if (Takes(depth, c))
                    ++part.taken[m_countAt[depth]];
                next.push_back(std::move(part));
            }
        }
        walks.swap(next);
    }
    for (Walk& w : walks) {
        Evaluate(depths, w.fixed.data(), b);
        PatternOf(w.picked, pattern);
        Take(b, pattern);
        for (std::size_t j : w.objectives)
            w.reached.push_back(b.lo[j]);
    }
    if (m_member.counts.empty())
        return;
    // A trial pattern is evaluated once; the objectives it improves take it and go on from the
    // next choice as a walk of their own.
    auto tryMove = [&](Walk& w, std::vector<Walk>& stack, std::size_t depth, std::size_t c, std::size_t other,
                       std::size_t step) {
        Evaluate(depths, trial.data(), b);
        Walk taken;
        Walk kept = w;
        kept.objectives.clear();
        kept.reached.clear();
        for (std::size_t k = 0; k < w.objectives.size(); ++k) {
            const std::size_t j = w.objectives[k];
            Walk& into = b.lo[j] > w.reached[k] ? taken : kept;
            into.objectives.push_back(j);
            into.reached.push_back(&into == &taken ? b.lo[j] : w.reached[k]);
        }
        if (taken.objectives.empty())
            return;
        taken.fixed = trial;
        taken.picked = w.picked;
        taken.picked[depth] = static_cast<unsigned char>(c);
        if (other < depths)
            taken.picked[other] = static_cast<unsigned char>(step);
        taken.pass = w.pass;
        taken.depth = depth;
        taken.choice = c + 1;
        taken.improved = true;
        PatternOf(taken.picked, pattern);
        Take(b, pattern);
        stack.push_back(std::move(taken));
        w.objectives = std::move(kept.objectives);
        w.reached = std::move(kept.reached);
    };
    std::vector<Walk> stack(walks.begin(), walks.end());
    while (!stack.empty()) {
        Walk w = std::move(stack.back());
        stack.pop_back();
        while (!w.objectives.empty() && w.pass < 4) {
            if (w.depth == depths) {
                if (!w.improved)
                    break;
                ++w.pass;
                w.depth = 0;
                w.choice = 0;
                w.improved = false;
                continue;
            }
            const std::size_t depth = w.depth, c = w.choice;
            const std::size_t choices = m_member.entries[m_order[depth]].factors.size();
            if (c >= choices) {
                ++w.depth;
                w.choice = 0;
                continue;
            }
            ++w.choice;
            if (c == w.picked[depth])
                continue;
            const double* now = termsOf(depth, w.picked[depth]);
            const double* t = termsOf(depth, c);
            if (Takes(depth, c) == Takes(depth, w.picked[depth])) {
                for (std::size_t i = 0; i < m_width; ++i)
                    trial[i] = w.fixed[i] - now[i] + t[i];
                tryMove(w, stack, depth, c, depths, 0);
                continue;
            }
            // A move into or out of a count, paired with a nearby one the other way.
            for (const auto& [other, step] : SwapPartners(depth, c, w.picked)) {
                if (w.objectives.empty())
                    break;
                const double* otherNow = termsOf(other, w.picked[other]);
                const double* otherStep = termsOf(other, step);
                for (std::size_t i = 0; i < m_width; ++i)
                    trial[i] = w.fixed[i] - now[i] + t[i] - otherNow[i] + otherStep[i];
                tryMove(w, stack, depth, c, other, step);
            }
        }
    }
}

// The items' sums of the choices of the search's order: above `from` those the search holds there.
void Search::SumOf(const std::vector<unsigned char>& choices, std::size_t from, std::vector<double>& sum) const
{
    sum.assign(m_fixed.begin() + static_cast<std::ptrdiff_t>(from * m_width),
               m_fixed.begin() + static_cast<std::ptrdiff_t>((from + 1) * m_width));
    for (std::size_t depth = from; depth < m_order.size(); ++depth)
        addPairs(sum.data(), sum.data(), m_terms.data() + m_termStart[depth] + choices[depth] * m_width, m_width);
}

// A pattern of the search's order, meeting the counts, with its items' sums, evaluated and taken
// as a leaf. Where the entries from some depth on move no moment, the first completion that meets
// the counts stands for the pattern, as in the search.
void Search::TakeLeaf(const std::vector<unsigned char>& choices, const std::vector<double>& sum)
{
    const std::size_t depths = m_order.size();
    std::size_t zero = 0;
    while (zero < depths && !m_zeroFrom[zero])
        ++zero;
    Evaluate(depths, sum.data(), m_scratch);
    if (zero == depths) {
        PatternOf(choices, m_leafPattern);
        Take(m_scratch, m_leafPattern);
        return;
    }
    // The first completion reads the choices and counts of the search's way down: the search's
    // own are put back after.
    m_savedChoice = m_choice;
    m_savedTaken = m_taken;
    std::fill(m_taken.begin(), m_taken.end(), 0);
    for (std::size_t depth = 0; depth < zero; ++depth) {
        m_choice[depth] = choices[depth];
        if (Takes(depth, choices[depth]))
            ++m_taken[m_countAt[depth]];
    }
    FirstCompletion(zero, m_leafPattern);
    Take(m_scratch, m_leafPattern);
    m_choice.swap(m_savedChoice);
    m_taken.swap(m_savedTaken);
}

// Incumbents from given patterns in place of the descent: the searches of one member differ in
// little more than a count, or the axial force of the set, and the patterns one returned are good
// starts for the next.
// A seed that meets the counts is taken as it is; one that misses a single count by one entry is
// moved to meet it by each switch of one of that count's entries (their values are the set's own);
// any other, and one whose choices are not the entries', is dropped. True where one was taken.
bool Search::StartFrom(const std::vector<std::vector<unsigned char>>& seeds)
{
    const std::size_t depths = m_order.size(), counts = m_member.counts.size();
    bool any = false;
    std::vector<unsigned char> choices(depths);
    std::vector<std::size_t> taken(counts);
    std::vector<double> sum, switched(m_width);
    for (auto seed = seeds.begin(); seed != seeds.end(); ++seed) {
        // The last two sets of a member often return the same pattern: it is taken once.
        if (seed->size() != m_member.entries.size() || std::find(seeds.begin(), seed, *seed) != seed)
            continue;
        bool fits = true;
        for (std::size_t depth = 0; depth < depths && fits; ++depth) {
            choices[depth] = (*seed)[m_order[depth]];
            fits = choices[depth] < m_member.entries[m_order[depth]].factors.size();
        }
        if (!fits)
            continue;
        std::fill(taken.begin(), taken.end(), 0);
        for (std::size_t depth = 0; depth < depths; ++depth)
            if (Takes(depth, choices[depth]))
                ++taken[m_countAt[depth]];
        std::size_t off = 0, missed = none;
        for (std::size_t k = 0; k < counts; ++k) {
            const std::size_t want = m_member.counts[k].count;
            const std::size_t by = taken[k] > want ? taken[k] - want : want - taken[k];
            off += by;
            if (by > 0)
                missed = k;
        }
        if (off > 1)
            continue;
        any = true;
        SumOf(choices, 0, sum);
        if (off == 0) {
            TakeLeaf(choices, sum);
            continue;
        }
        // The count is one short (an entry moves into its choice) or one over (one moves out of it,
        // into each other choice); entries that move no moment are alike, so one of them is tried.
        const std::size_t counted = m_member.counts[missed].choice;
        const bool entering = taken[missed] < m_member.counts[missed].count;
        for (std::size_t depth : SeedMoves(missed, choices, entering)) {
            const unsigned char was = choices[depth];
            const double* now = m_terms.data() + m_termStart[depth] + was * m_width;
            const std::size_t options = m_member.entries[m_order[depth]].factors.size();
            for (std::size_t c = 0; c < options; ++c) {
                if (entering ? c != counted : c == counted)
                    continue;
                choices[depth] = static_cast<unsigned char>(c);
                const double* t = m_terms.data() + m_termStart[depth] + c * m_width;
                for (std::size_t i = 0; i < m_width; ++i)
                    switched[i] = sum[i] - now[i] + t[i];
                TakeLeaf(choices, switched);
            }
            choices[depth] = was;
        }
    }
    return any;
}

// Where the second-order bounds of a set come within the tolerance of what its corner is guessed
// to reach, the pattern at that corner is taken at once: the free entries each at their extreme along
// their direction the way the objective leans, and of each count's free entries those that gain most
// by its choice. The far spans then need no search of their own, one entry at a time: their
// parts are small enough that the bounds' rest, of the second order, is below the tolerance. True
// where a pattern was taken (it meets the counts; the search prunes only by its value).
bool Search::TakeCorner(std::size_t depth, const Bounds& b)
{
    if (b.corner.empty())
        return false;
    // The way of the first objective that the set still holds; it must be near for all of them.
    const std::array<signed char, mostDirections>* way = nullptr;
    for (std::size_t j = 0; j < b.hi.size(); ++j) {
        if (b.dead[j] || b.hi[j] < m_incumbent[j] * (1 + m_tolerance))
            continue;
        if (!(b.hi[j] < b.corner[j] * (1 + m_tolerance)))
            return false;
        way = way ? way : &b.toward[j];
    }
    if (!way)
        return false;
    const std::size_t depths = m_order.size(), counts = m_member.counts.size();
    auto lean = [&](std::size_t d, std::size_t c) {
        const std::size_t e = m_order[d], g = m_directionOf[e];
        return g < mostDirections ? (*way)[g] * static_cast<double>(m_member.entries[e].factors[c]) * m_along[e] : 0.0;
    };
    std::vector<unsigned char>& choices = m_cornerChoices;
    choices.assign(m_choice.begin(), m_choice.end());
    for (std::size_t d = depth; d < depths; ++d) {
        const std::size_t k = m_countAt[d], counted = k == none ? none : m_member.counts[k].choice;
        std::size_t best = none;
        for (std::size_t c = 0; c < m_member.entries[m_order[d]].factors.size(); ++c)
            if (c != counted && (best == none || lean(d, c) > lean(d, best)))
                best = c;
        choices[d] = static_cast<unsigned char>(best);
    }
    for (std::size_t k = 0; k < counts; ++k) {
        m_gains.clear();
        for (std::size_t d : m_countDepths[k])
            if (d >= depth)
                m_gains.emplace_back(lean(d, m_member.counts[k].choice) - lean(d, choices[d]), d);
        std::size_t r = m_member.counts[k].count - m_taken[k];
        if (r > m_gains.size())
            return false;
        std::stable_sort(m_gains.begin(), m_gains.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
        for (std::size_t i = 0; i < r; ++i)
            choices[m_gains[i].second] = static_cast<unsigned char>(m_member.counts[k].choice);
    }
    SumOf(choices, depth, m_leafSum);
    TakeLeaf(choices, m_leafSum);
    return true;
}

// The entries of a count that a seed one entry off it is moved by: those of most influence (the
// search's order), where the moves part most, and the one of least, which stands for the far
// entries whose moves are nearly alike; of the entries that move no moment one. A few tries per
// seed whatever the count's size: the seeds only start the search.
std::vector<std::size_t> Search::SeedMoves(std::size_t count, const std::vector<unsigned char>& choices,
                                           bool entering) const
{
    const std::size_t counted = m_member.counts[count].choice;
    std::vector<std::size_t> moves;
    std::size_t idle = none, last = none;
    for (std::size_t depth : m_countDepths[count]) {
        if ((choices[depth] == counted) == entering)
            continue;
        if (m_idle[depth])
            idle = idle == none ? depth : idle;
        else if (moves.size() < seedMoves)
            moves.push_back(depth);
        else
            last = depth;
    }
    for (std::size_t depth : {last, idle})
        if (depth != none)
            moves.push_back(depth);
    return moves;
}

// The choices of the search's order as one choice per entry.
void Search::PatternOf(const std::vector<unsigned char>& choices, std::vector<unsigned char>& pattern) const
{
    pattern.assign(m_member.entries.size(), 0);
    for (std::size_t k = 0; k < m_order.size(); ++k)
        pattern[m_order[k]] = choices[k];
}

// A move that takes an entry of a count into its choice or out of it breaks the count unless
// another entry of it takes the opposite step: the pair is tried with the nearby such entries, the
// second taking the first's choice or the counted one. Entries that move no moment are all alike
// here: one of them is tried.
std::vector<std::pair<std::size_t, std::size_t>> Search::SwapPartners(std::size_t depth, std::size_t choice,
                                                                      const std::vector<unsigned char>& picked) const
{
    std::vector<std::pair<std::size_t, std::size_t>> partners;
    const std::size_t k = m_countAt[depth];
    const std::size_t counted = m_member.counts[k].choice;
    const bool entering = choice == counted;
    const std::vector<std::size_t>& depths = m_countDepths[k];
    const std::size_t at = static_cast<std::size_t>(std::find(depths.begin(), depths.end(), depth) - depths.begin());
    bool idleTried = false;
    for (std::size_t place = 0; place < depths.size(); ++place) {
        const std::size_t other = depths[place];
        if (other == depth || (picked[other] == counted) != entering)
            continue;
        if (m_idle[other]) {
            if (idleTried)
                continue;
            idleTried = true;
        } else if ((place > at ? place - at : at - place) > nearby) {
            continue;
        }
        const std::size_t choices = m_member.entries[m_order[other]].factors.size();
        const std::size_t step = !entering ? counted : picked[depth] < choices ? picked[depth] : counted == 0 ? 1 : 0;
        partners.emplace_back(other, step);
    }
    return partners;
}

// The counts over the search's order; false where they cannot be met or are ill-formed.
bool Search::SetUpCounts()
{
    const Member& m = m_member;
    const std::size_t counts = m.counts.size(), depths = m_order.size() + 1;
    m_countOfEntry.assign(m.entries.size(), none);
    for (std::size_t k = 0; k < counts; ++k) {
        const Member::Count& count = m.counts[k];
        for (std::size_t e : count.entries) {
            if (e >= m.entries.size() || m_countOfEntry[e] != none || m.entries[e].factors.size() < 2 ||
                count.choice >= m.entries[e].factors.size())
                return false;
            m_countOfEntry[e] = k;
        }
    }
    m_countAt.assign(m_order.size(), none);
    m_countDepths.assign(counts, {});
    m_freeOf.assign(depths * counts, 0);
    m_taken.assign(counts, 0);
    m_idle.assign(m_order.size(), 0);
    m_zeroFrom.assign(depths, 0);
    for (std::size_t depth = m_order.size(); depth-- > 0;) {
        const std::size_t k = m_countOfEntry[m_order[depth]];
        m_countAt[depth] = k;
        for (std::size_t j = 0; j < counts; ++j)
            m_freeOf[depth * counts + j] = m_freeOf[(depth + 1) * counts + j] + (j == k ? 1 : 0);
        if (k != none)
            m_countDepths[k].insert(m_countDepths[k].begin(), depth);
        const std::size_t choices = m.entries[m_order[depth]].factors.size();
        const auto first = m_terms.begin() + static_cast<std::ptrdiff_t>(m_termStart[depth]);
        m_idle[depth] = std::all_of(first, first + static_cast<std::ptrdiff_t>(choices * m_width), [](double t) { return t == 0.0; });
    }
    // Without counts an entry that moves no moment is searched as any other.
    bool idleOn = counts > 0;
    for (std::size_t depth = depths; depth-- > 0;) {
        idleOn = idleOn && (depth == m_order.size() || m_idle[depth]);
        m_zeroFrom[depth] = idleOn;
    }
    return true;
}

// Whether the entry at a depth, taking a choice, counts towards its count.
bool Search::Takes(std::size_t depth, std::size_t choice) const
{
    return m_countAt[depth] != none && choice == m_member.counts[m_countAt[depth]].choice;
}

// Whether the entry at a depth may take a choice, the entries before it having taken `taken` of
// each count's choice: the count stays within reach of the entries still free after it.
bool Search::Allowed(std::size_t depth, std::size_t choice, const std::vector<std::size_t>& taken) const
{
    const std::size_t k = m_countAt[depth];
    if (k == none)
        return true;
    const std::size_t count = m_member.counts[k].count;
    const std::size_t now = taken[k] + (Takes(depth, choice) ? 1 : 0);
    return now <= count && now + m_freeOf[(depth + 1) * m_member.counts.size() + k] >= count;
}

// The first pattern (entry 0 the most significant) that completes the choices down to a depth and
// meets every count: each free entry its lowest choice that leaves its count within reach.
void Search::FirstCompletion(std::size_t depth, std::vector<unsigned char>& pattern) const
{
    const std::size_t counts = m_member.counts.size();
    pattern.assign(m_member.entries.size(), 0);
    std::vector<char>& free = m_free;
    free.assign(m_member.entries.size(), 0);
    for (std::size_t k = 0; k < m_order.size(); ++k) {
        if (k < depth)
            pattern[m_order[k]] = m_choice[k];
        else
            free[m_order[k]] = 1;
    }
    std::vector<std::size_t>& need = m_need;
    std::vector<std::size_t>& left = m_left;
    need.resize(counts);
    left.resize(counts);
    for (std::size_t k = 0; k < counts; ++k) {
        need[k] = m_member.counts[k].count - m_taken[k];
        left[k] = m_freeOf[depth * counts + k];
    }
    for (std::size_t e = 0; e < pattern.size(); ++e) {
        const std::size_t k = m_countOfEntry[e];
        if (!free[e] || k == none)
            continue;
        --left[k];
        for (std::size_t c = 0; c < m_member.entries[e].factors.size(); ++c) {
            const bool takes = c == m_member.counts[k].choice;
            if (takes ? need[k] > 0 : need[k] <= left[k]) {
                pattern[e] = static_cast<unsigned char>(c);
                need[k] -= takes ? 1 : 0;
                break;
            }
        }
    }
}

// The range of an item's term over the choices of the entry at a depth.
void Search::TermRange(std::size_t depth, std::size_t item, double& lo, double& hi) const
{
    const std::size_t choices = m_member.entries[m_order[depth]].factors.size();
    lo = std::numeric_limits<double>::infinity();
    hi = -lo;
    for (std::size_t c = 0; c < choices; ++c) {
        const double t = m_terms[m_termStart[depth] + c * m_width + item];
        lo = std::min(lo, t);
        hi = std::max(hi, t);
    }
}

// The free entries' ranges of each item under the counts. Of a count's free entries, r take its
// choice and the others any other: the sum is highest where the r that gain most by taking it do
// (each other at its highest), lowest likewise; exact per item, so within the ranges without
// counts, which hold the sums of every pattern.
void Search::CountedRanges()
{
    const std::size_t counts = m_member.counts.size(), depths = m_order.size() + 1;
    m_uncountedLo.assign(depths * m_width, 0.0);
    m_uncountedHi.assign(depths * m_width, 0.0);
    for (std::size_t depth = m_order.size(); depth-- > 0;) {
        for (std::size_t i = 0; i < m_width; ++i) {
            double lo = 0, hi = 0;
            if (m_countAt[depth] == none)
                TermRange(depth, i, lo, hi);
            m_uncountedLo[depth * m_width + i] = m_uncountedLo[(depth + 1) * m_width + i] + lo;
            m_uncountedHi[depth * m_width + i] = m_uncountedHi[(depth + 1) * m_width + i] + hi;
        }
    }
    m_countedLo.assign(counts, {});
    m_countedHi.assign(counts, {});
    std::vector<double> gainLo, gainHi;
    for (std::size_t k = 0; k < counts; ++k) {
        // The free entries of a count are its last f in the search's order: per f, its ranges for
        // r = 0 … f. Each f adds one entry to those of f − 1, its gains put in their order.
        const std::vector<std::size_t>& at = m_countDepths[k];
        const std::size_t size = at.size(), counted = m_member.counts[k].choice;
        m_countedLo[k].assign((size + 1) * (size + 2) / 2 * m_width, 0.0);
        m_countedHi[k].assign((size + 1) * (size + 2) / 2 * m_width, 0.0);
        for (std::size_t i = 0; i < m_width; ++i) {
            double baseLo = 0, baseHi = 0;
            gainLo.clear();
            gainHi.clear();
            for (std::size_t f = 0; f <= size; ++f) {
                if (f > 0) {
                    const std::size_t d = at[size - f];
                    const std::size_t choices = m_member.entries[m_order[d]].factors.size();
                    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
                    for (std::size_t c = 0; c < choices; ++c) {
                        if (c == counted)
                            continue;
                        const double t = m_terms[m_termStart[d] + c * m_width + i];
                        lo = std::min(lo, t);
                        hi = std::max(hi, t);
                    }
                    const double taking = m_terms[m_termStart[d] + counted * m_width + i];
                    baseLo += lo;
                    baseHi += hi;
                    gainLo.insert(std::upper_bound(gainLo.begin(), gainLo.end(), taking - lo), taking - lo);
                    gainHi.insert(std::upper_bound(gainHi.begin(), gainHi.end(), taking - hi, std::greater<>()), taking - hi);
                }
                double lo = baseLo, hi = baseHi;
                for (std::size_t r = 0; r <= f; ++r) {
                    const std::size_t cell = (f * (f + 1) / 2 + r) * m_width + i;
                    m_countedLo[k][cell] = lo;
                    m_countedHi[k][cell] = hi;
                    if (r < f) {
                        lo += gainLo[r];
                        hi += gainHi[r];
                    }
                }
            }
        }
    }
}

// The free entries' ranges along each direction under the counts. Of a count's f free entries r
// take its choice; of those along a direction, f_g, some j between r − (f − f_g) and min(r, f_g)
// do, and their part along it is highest where the j that gain most by taking the choice do, the
// others at their highest (lowest likewise). The ranges without counts take each entry at its
// extremes whatever the others take: where a count leaves few ways, these are far tighter.
void Search::CountedAlong(const std::vector<std::size_t>& directionOf, const std::vector<double>& along)
{
    const std::size_t counts = m_member.counts.size(), depths = m_order.size() + 1;
    auto extremes = [&](std::size_t depth, bool skipCounted, double& lo, double& hi) {
        const std::size_t e = m_order[depth];
        const std::size_t counted = m_countAt[depth] == none ? none : m_member.counts[m_countAt[depth]].choice;
        lo = std::numeric_limits<double>::infinity();
        hi = -lo;
        for (std::size_t c = 0; c < m_member.entries[e].factors.size(); ++c) {
            if (skipCounted && c == counted)
                continue;
            const double v = static_cast<double>(m_member.entries[e].factors[c]) * along[e];
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    };
    m_uncountedAlongLo.assign(depths * mostDirections, 0.0);
    m_uncountedAlongHi.assign(depths * mostDirections, 0.0);
    for (std::size_t depth = m_order.size(); depth-- > 0;) {
        for (std::size_t g = 0; g < mostDirections; ++g) {
            m_uncountedAlongLo[depth * mostDirections + g] = m_uncountedAlongLo[(depth + 1) * mostDirections + g];
            m_uncountedAlongHi[depth * mostDirections + g] = m_uncountedAlongHi[(depth + 1) * mostDirections + g];
        }
        const std::size_t g = directionOf[m_order[depth]];
        if (m_countAt[depth] != none || g >= mostDirections)
            continue;
        double lo = 0, hi = 0;
        extremes(depth, false, lo, hi);
        m_uncountedAlongLo[depth * mostDirections + g] += lo;
        m_uncountedAlongHi[depth * mostDirections + g] += hi;
    }
    m_countedAlongLo.assign(counts, {});
    m_countedAlongHi.assign(counts, {});
    std::vector<double> gainLo, gainHi;
    for (std::size_t k = 0; k < counts; ++k) {
        const std::vector<std::size_t>& at = m_countDepths[k];
        const std::size_t size = at.size(), counted = m_member.counts[k].choice;
        m_countedAlongLo[k].assign((size + 1) * (size + 2) / 2 * mostDirections, 0.0);
        m_countedAlongHi[k].assign((size + 1) * (size + 2) / 2 * mostDirections, 0.0);
        for (std::size_t f = 0; f <= size; ++f) {
            for (std::size_t g = 0; g < mostDirections; ++g) {
                double baseLo = 0, baseHi = 0;
                gainLo.clear();
                gainHi.clear();
                for (auto d = at.end() - static_cast<std::ptrdiff_t>(f); d != at.end(); ++d) {
                    const std::size_t e = m_order[*d];
                    if (directionOf[e] != g)
                        continue;
                    double lo = 0, hi = 0;
                    extremes(*d, true, lo, hi);
                    const double taking = static_cast<double>(m_member.entries[e].factors[counted]) * along[e];
                    baseLo += lo;
                    baseHi += hi;
                    gainLo.push_back(taking - lo);
                    gainHi.push_back(taking - hi);
                }
                std::sort(gainLo.begin(), gainLo.end());
                std::sort(gainHi.begin(), gainHi.end(), std::greater<>());
                const std::size_t onIt = gainLo.size();
                // Per j, the sums of the j lowest and the j highest gains.
                std::vector<double> sumLo(onIt + 1, 0.0), sumHi(onIt + 1, 0.0);
                for (std::size_t j = 0; j < onIt; ++j) {
                    sumLo[j + 1] = sumLo[j] + gainLo[j];
                    sumHi[j + 1] = sumHi[j] + gainHi[j];
                }
                for (std::size_t r = 0; r <= f; ++r) {
                    const std::size_t first = r + onIt > f ? r + onIt - f : 0, last = std::min(r, onIt);
                    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
                    for (std::size_t j = first; j <= last; ++j) {
                        lo = std::min(lo, sumLo[j]);
                        hi = std::max(hi, sumHi[j]);
                    }
                    const std::size_t cell = (f * (f + 1) / 2 + r) * mostDirections + g;
                    m_countedAlongLo[k][cell] = baseLo + lo;
                    m_countedAlongHi[k][cell] = baseHi + hi;
                }
            }
        }
    }
}

// The free entries' ranges at a depth, the entries before it having taken `taken` of each count's
// choice: written where the bounds of the depth read them.
void Search::RestrictFree(std::size_t depth, const std::vector<std::size_t>& taken)
{
    const std::size_t counts = m_member.counts.size();
    if (counts == 0)
        return;
    // Per value (of `stride` at each depth): what the entries outside every count add, then per
    // count what its free entries add with the rest of the count still to take.
    auto restrict = [&](const std::vector<double>& uncountedLo, const std::vector<double>& uncountedHi,
                        const std::vector<std::vector<double>>& countedLo,
                        const std::vector<std::vector<double>>& countedHi, std::size_t stride, double* lo, double* hi) {
        for (std::size_t k = 0; k < counts; ++k) {
            const std::size_t f = m_freeOf[depth * counts + k];
            const std::size_t start = (f * (f + 1) / 2 + (m_member.counts[k].count - taken[k])) * stride;
            // The first count adds to the uncounted entries' part as it is written.
            addPairs(lo, k == 0 ? uncountedLo.data() + depth * stride : lo, countedLo[k].data() + start, stride);
            addPairs(hi, k == 0 ? uncountedHi.data() + depth * stride : hi, countedHi[k].data() + start, stride);
        }
    };
    restrict(m_uncountedLo, m_uncountedHi, m_countedLo, m_countedHi, m_width, m_suffixLo.data() + depth * m_width,
             m_suffixHi.data() + depth * m_width);
    if (m_directions > 0)
        restrict(m_uncountedAlongLo, m_uncountedAlongHi, m_countedAlongLo, m_countedAlongHi, mostDirections,
                 m_alongLo.data() + depth * mostDirections, m_alongHi.data() + depth * mostDirections);
}

// Of the patterns of a set in which a section's value is settled, the first the search takes
// stands for all: equal values keep the earlier. The first child that has a pattern meeting the
// counts is searched before the value is taken as settled, so that the pattern standing for it
// meets them (every free entry at its first choice need not). Where the free entries move no
// moment, every completion gives the node's values: the first that meets the counts is its leaf.
bool Search::Visit(std::size_t depth, const std::vector<char>& settledBefore)
{
    if (++m_nodes > m_limit)
        return false;
    const double* fixed = m_fixed.data() + depth * m_width;
    Bounds& b = m_nodeBounds[depth];
    const bool leaf = depth == m_order.size() || m_zeroFrom[depth];
    if (!leaf)
        RestrictFree(depth, m_taken);
    Evaluate(leaf ? m_order.size() : depth, fixed, b);
    for (std::size_t j = 0; j < settledBefore.size(); ++j)
        if (settledBefore[j])
            b.dead[j] = 1;
    if (leaf) {
        if (depth == m_order.size())
            PatternOf(m_choice, m_leafPattern);
        else
            FirstCompletion(depth, m_leafPattern);
        Take(b, m_leafPattern);
        return true;
    }
    if (Prunable(b))
        return true;
    // Where every pattern of the set passes an objective's best value, one of them is taken at
    // once in place of searching the way down to it: with its value the set may be pruned now.
    if (Passes(b) || Settles(b)) {
        std::vector<unsigned char>& completion = m_completion;
        FirstCompletion(depth, completion);
        std::vector<unsigned char>& choices = m_completionChoices;
        choices.resize(m_order.size());
        for (std::size_t k = 0; k < m_order.size(); ++k)
            choices[k] = k < depth ? m_choice[k] : completion[m_order[k]];
        SumOf(choices, depth, m_leafSum);
        TakeLeaf(choices, m_leafSum);
        if (Prunable(b))
            return true;
    }
    if (TakeCorner(depth, b) && Prunable(b))
        return true;
    const std::size_t choices = m_member.entries[m_order[depth]].factors.size();
    double* next = m_fixed.data() + (depth + 1) * m_width;
    std::vector<char>& settled = m_nodeSettled[depth];
    settled = settledBefore;
    bool searched = false;
    for (std::size_t c = 0; c < choices; ++c) {
        if (!Allowed(depth, c, m_taken))
            continue;
        addPairs(next, fixed, m_terms.data() + m_termStart[depth] + c * m_width, m_width);
        m_choice[depth] = static_cast<unsigned char>(c);
        if (searched)
            for (std::size_t j = 0; j < settled.size(); ++j)
                settled[j] = settled[j] || b.settled[j];
        const bool takes = Takes(depth, c);
        if (takes)
            ++m_taken[m_countAt[depth]];
        if (!Visit(depth + 1, settled))
            return false;
        if (takes)
            --m_taken[m_countAt[depth]];
        searched = true;
    }
    return true;
}

bool Search::Prepare()
{
    const Member& m = m_member;
    const std::size_t n = m.positions.size();
    if (n < 2 || !(m.length > tiny) || !(m.countingMoment > 0) || !(m.deadMoment >= 0))
        return false;
    // A transform that may fall to 0 or below at Table B.3's floor of C_m,y (or that the engine
    // cannot form) leaves the bounds' products without their order.
    if (!m.transforms.empty() && m.transforms.size() != n)
        return false;
    for (const Transform& t : m.transforms)
        if (!(t.uNLo >= 0) || !(t.uNHi >= t.uNLo) || !(TransformedRange(t, point(0.4)).lo > 0))
            return false;
    m_sections = n;
    m_width = 4 * n + 2;
    m_mid = KsDesignRules::MidSpanOf(m.positions.data(), n, m.length);
    const std::size_t midAfter = std::min(m_mid.before + 1, n - 1);
    // Each entry's largest part of a moment, and the scale of the sums.
    std::vector<double> influence(m.entries.size(), 0.0);
    std::vector<double> scale(n, 0.0);
    for (std::size_t e = 0; e < m.entries.size(); ++e) {
        const Entry& entry = m.entries[e];
        if (entry.unit.size() != n || entry.factors.empty())
            return false;
        double largestFactor = 0;
        for (float f : entry.factors)
            largestFactor = std::max(largestFactor, std::fabs(static_cast<double>(f)));
        for (std::size_t s = 0; s < n; ++s) {
            influence[e] = std::max(influence[e], largestFactor * std::fabs(entry.unit[s]));
            scale[s] += largestFactor * std::fabs(entry.unit[s]);
        }
    }
    // Each entry's terms per choice: its moments, their departures from the chord through the end
    // moments, their sum, the moments less each end moment, and its moment at mid-span.
    std::vector<std::vector<double>> terms(m.entries.size()), items(m.entries.size());
    for (std::size_t e = 0; e < m.entries.size(); ++e) {
        const Entry& entry = m.entries[e];
        std::vector<double>& item = items[e];
        item.assign(m_width, 0.0);
        for (std::size_t s = 0; s < n; ++s) {
            const double chord = (entry.unit[n - 1] - entry.unit[0]) * m.positions[s] / m.length + entry.unit[0];
            item[s] = entry.unit[s];
            item[n + s] = chord - entry.unit[s];
            item[2 * n] += item[n + s];
            item[2 * n + 1 + s] = entry.unit[s] - entry.unit[0];
            item[3 * n + 1 + s] = entry.unit[s] - entry.unit[n - 1];
        }
        item[4 * n + 1] = (1.0 - m_mid.share) * entry.unit[m_mid.before] + m_mid.share * entry.unit[midAfter];
        for (std::size_t c = 0; c < entry.factors.size(); ++c)
            for (double v : item)
                terms[e].push_back(static_cast<double>(entry.factors[c]) * v);
        // Entries without a choice go first: they branch nothing.
        if (entry.factors.size() < 2)
            influence[e] = std::numeric_limits<double>::infinity();
    }
    m_slack.resize(n);
    m_largestSlack = 0;
    for (std::size_t s = 0; s < n; ++s) {
        m_slack[s] = 1e-13 * scale[s];
        m_largestSlack = std::max(m_largestSlack, m_slack[s]);
    }
    m_order.resize(m.entries.size());
    std::iota(m_order.begin(), m_order.end(), 0);
    std::stable_sort(m_order.begin(), m_order.end(), [&](std::size_t a, std::size_t b) { return influence[a] > influence[b]; });

    const std::size_t depths = m_order.size() + 1;
    m_termStart.clear();
    m_terms.clear();
    for (std::size_t e : m_order) {
        m_termStart.push_back(m_terms.size());
        m_terms.insert(m_terms.end(), terms[e].begin(), terms[e].end());
    }
    if (!SetUpCounts())
        return false;
    m_suffixLo.assign(depths * m_width, 0.0);
    m_suffixHi.assign(depths * m_width, 0.0);
    for (std::size_t depth = m_order.size(); depth-- > 0;) {
        for (std::size_t i = 0; i < m_width; ++i) {
            double lo = 0, hi = 0;
            TermRange(depth, i, lo, hi);
            m_suffixLo[depth * m_width + i] = m_suffixLo[(depth + 1) * m_width + i] + lo;
            m_suffixHi[depth * m_width + i] = m_suffixHi[(depth + 1) * m_width + i] + hi;
        }
    }
    if (!m.counts.empty())
        CountedRanges();
    // The free entries' directions: each entry with a choice joins the first direction its items
    // are parallel to, or starts one; what lies off its direction, and all of an entry that finds
    // none, is carried as a rest.
    m_directions = 0;
    m_direction.clear();
    std::vector<std::size_t> directionOf(m.entries.size(), mostDirections);
    std::vector<double> along(m.entries.size(), 0.0);
    std::vector<std::vector<double>> offDirection(m.entries.size());
    for (std::size_t e : m_order) {
        const std::vector<double>& item = items[e];
        offDirection[e].assign(m_width, 0.0);
        double norm = 0;
        for (double v : item)
            norm += v * v;
        if (m.entries[e].factors.size() >= 2 && norm > 0) {
            for (std::size_t g = 0; g < m_directions && directionOf[e] == mostDirections; ++g) {
                const double* dir = m_direction.data() + g * m_width;
                double dot = 0, dd = 0;
                for (std::size_t i = 0; i < m_width; ++i)
                    dot += item[i] * dir[i], dd += dir[i] * dir[i];
                const double k = dot / dd;
                double off = 0;
                for (std::size_t i = 0; i < m_width; ++i)
                    off += (item[i] - k * dir[i]) * (item[i] - k * dir[i]);
                if (off <= 1e-10 * norm)
                    directionOf[e] = g, along[e] = k;
            }
            if (directionOf[e] == mostDirections && m_directions < mostDirections) {
                directionOf[e] = m_directions++;
                along[e] = 1;
                m_direction.insert(m_direction.end(), item.begin(), item.end());
            }
        }
        for (std::size_t i = 0; i < m_width; ++i) {
            const double part = directionOf[e] < mostDirections ? along[e] * m_direction[directionOf[e] * m_width + i] : 0.0;
            offDirection[e][i] = std::fabs(item[i] - part) + doubleSlack * (std::fabs(item[i]) + std::fabs(part));
        }
    }
    m_directionByItem.assign(m_width * mostDirections, 0.0);
    for (std::size_t g = 0; g < m_directions; ++g)
        for (std::size_t i = 0; i < m_width; ++i)
            m_directionByItem[i * mostDirections + g] = m_direction[g * m_width + i];
    m_alongLo.assign(depths * mostDirections, 0.0);
    m_alongHi.assign(depths * mostDirections, 0.0);
    m_residual.assign(depths * m_width, 0.0);
    for (std::size_t depth = m_order.size(); depth-- > 0;) {
        const std::size_t e = m_order[depth];
        std::copy_n(m_alongLo.begin() + static_cast<std::ptrdiff_t>((depth + 1) * mostDirections), mostDirections,
                    m_alongLo.begin() + static_cast<std::ptrdiff_t>(depth * mostDirections));
        std::copy_n(m_alongHi.begin() + static_cast<std::ptrdiff_t>((depth + 1) * mostDirections), mostDirections,
                    m_alongHi.begin() + static_cast<std::ptrdiff_t>(depth * mostDirections));
        double lo = std::numeric_limits<double>::infinity(), hi = -lo, largest = 0;
        for (float f : m.entries[e].factors) {
            const double v = static_cast<double>(f) * along[e];
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            largest = std::max(largest, std::fabs(static_cast<double>(f)));
        }
        if (directionOf[e] < mostDirections) {
            m_alongLo[depth * mostDirections + directionOf[e]] += lo;
            m_alongHi[depth * mostDirections + directionOf[e]] += hi;
        }
        for (std::size_t i = 0; i < m_width; ++i)
            m_residual[depth * m_width + i] = m_residual[(depth + 1) * m_width + i] + largest * offDirection[e][i];
    }
    if (!m.counts.empty() && m_directions > 0)
        CountedAlong(directionOf, along);
    m_directionOf = std::move(directionOf);
    m_along = std::move(along);

    m_untouched.assign(depths * n, 1);
    for (std::size_t depth = m_order.size(); depth-- > 0;)
        for (std::size_t s = 0; s < n; ++s)
            m_untouched[depth * n + s] = m_untouched[(depth + 1) * n + s] && m.entries[m_order[depth]].unit[s] == 0.0;
    return true;
}

bool Search::Reuses(const Member& member, std::size_t nodeLimit)
{
    const Member& m = m_own;
    auto sameEntry = [](const Entry& a, const Entry& b) { return a.unit == b.unit && a.factors == b.factors; };
    auto sameCount = [](const Member::Count& a, const Member::Count& b) { return a.entries == b.entries && a.choice == b.choice; };
    if (member.positions != m.positions || member.length != m.length || member.countingMoment != m.countingMoment ||
        member.deadMoment != m.deadMoment || member.annexA.applies != m.annexA.applies ||
        member.annexA.raised != m.annexA.raised || member.annexA.modulus != m.annexA.modulus ||
        member.annexA.area != m.annexA.area || member.annexA.aLT != m.annexA.aLT || !member.transforms.empty() ||
        !m.transforms.empty() ||
        !std::equal(member.entries.begin(), member.entries.end(), m.entries.begin(), m.entries.end(), sameEntry) ||
        !std::equal(member.counts.begin(), member.counts.end(), m.counts.begin(), m.counts.end(), sameCount))
        return false;
    for (std::size_t k = 0; k < m.counts.size(); ++k)
        m_own.counts[k].count = member.counts[k].count;
    m_limit = nodeLimit;
    return true;
}

bool Search::Run(std::vector<std::vector<unsigned char>>& patterns, const std::vector<std::vector<unsigned char>>& seeds)
{
    const Member& m = m_member;
    const std::size_t n = m_sections, depths = m_order.size() + 1;
    for (const Member::Count& count : m.counts)
        if (count.count > count.entries.size())
            return false;
    m_leafCount = 0;
    std::fill(m_taken.begin(), m_taken.end(), 0);
    m_tolerance = tieTolerance;
    m_nodes = 0;
    m_fixed.assign(depths * m_width, 0.0);
    // Every bound and flag a node reads is written at the node first: what an earlier search of
    // the member left in these is never read, and their room is kept.
    m_nodeBounds.resize(depths);
    m_nodeSettled.resize(depths);
    m_choice.assign(m_order.size(), 0);
    m_incumbent.assign(n + 1, 0.0);
    m_best.assign(n + 1, std::numeric_limits<std::size_t>::max());
    const bool seeded = StartFrom(seeds);
    if (!seeded)
        DescendTogether();
    // A coarse search first: what passes the best values by less than a thousandth is pruned, so
    // that it ends soon with values near the largest; from these the exact search prunes far more.
    // Seeds from an earlier search of the member give such values already.
    if (!seeded) {
        m_nodes = 0;
        m_tolerance = coarseTolerance;
        if (!Visit(0, std::vector<char>(n + 1, 0)))
            return false;
    }
    m_tolerance = tieTolerance;
    m_nodes = 0;
    std::fill(m_taken.begin(), m_taken.end(), 0);
    if (!Visit(0, std::vector<char>(n + 1, 0)))
        return false;
    // The best of each objective, and what may still pass it by more than the tolerance.
    patterns.clear();
    std::vector<char> best(m_leafCount, 0);
    for (std::size_t k : m_best)
        if (k < m_leafCount)
            best[k] = 1;
    for (std::size_t k = 0; k < m_leafCount; ++k)
        if ((best[k] || !Prunable(m_leafBounds[k])) &&
            std::find(patterns.begin(), patterns.end(), m_leaves[k]) == patterns.end())
            patterns.push_back(m_leaves[k]);
    return true;
}
}  // namespace

bool PatternsThatMayGovern(const Member& member, std::size_t nodeLimit,
                           std::vector<std::vector<unsigned char>>& patterns,
                           const std::vector<std::vector<unsigned char>>& seeds)
{
    if (member.counts.empty()) {
        Search search(member, nodeLimit);
        return search.Prepare() && search.Run(patterns, seeds);
    }
    // The searches of one member under counts differ, set by set, in little more than the counts'
    // numbers: what their bounds take from the entries (their terms, orders, directions, and the
    // counted ranges, which grow with the square of a count's entries) is formed once and kept for
    // the next. A set's single entries may take turns: two are kept, the last used first.
    thread_local std::array<std::unique_ptr<Search>, 2> kept;
    if (kept[1] && kept[1]->Reuses(member, nodeLimit))
        std::swap(kept[0], kept[1]);
    else if (!kept[0] || !kept[0]->Reuses(member, nodeLimit)) {
        auto search = std::make_unique<Search>(member, nodeLimit, Search::keep);
        if (!search->Prepare())
            return false;
        kept[1] = std::move(kept[0]);
        kept[0] = std::move(search);
    }
    return kept[0]->Run(patterns, seeds);
}

}  // namespace KsMomentFactorBounds
