/*
 * Computes the stiffness, buckling length and deflections of a member element from plain numbers.
 * An axial force becomes a ratio to the Euler load, the ratio becomes two stability factors, and
 * these give the bending terms that fill the 4 × 4 matrix. Separately, scans along a line of nodes
 * find the supports that set a buckling length. The section integration turns moments into
 * curvatures, slopes and deflections and, in second order, feeds the deflections back as extra
 * moment until they settle. Failures are passed on as NaN, negative factors, false or a status.
 */
#include "StavStatikk.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
// Below this u² the closed forms lose digits to cancellation; the series' next term is then < 1e-12.
constexpr double kSeriesLimit = 1e-2;

// False for NaN, infinity, zero and negative values, so one call guards a divisor.
bool IsPositiveFinite(double v)
{
    return std::isfinite(v) && v > 0.0;
}

}

double AxialForceRatio(double axialForce, double length, double modulus, double inertia)
{
    const double ei = modulus * inertia;
    if (!std::isfinite(axialForce) || !IsPositiveFinite(length) || !IsPositiveFinite(ei))
        return std::nan("");
    return axialForce * length * length / (kPi * kPi * ei);
}

StabilityFactors ComputeStabilityFactors(double rho)
{
    const StabilityFactors invalid{-1.0, -1.0};
    // At ρ = −1, u reaches π, where sin u is 0 and the compression forms have a pole. Refusing it
    // here keeps u below π in that branch.
    if (!std::isfinite(rho) || rho <= -1.0)
        return invalid;
    // z = u², positive in compression; the series in z hold for both signs.
    const double z = -kPi * kPi * rho;
    // This covers |ρ| up to about 0.001. At ρ = 0 the closed forms would divide by 0, while the
    // series give exactly 1 and 1.
    if (std::abs(z) < kSeriesLimit) {
        // φ₃ = 1 + z/15 + 2z²/315 + z³/1575, φ₄ = 1 + 7z/60 + 31z²/2520 + 127z³/100800
        return {1.0 + z * (1.0 / 15.0 + z * (2.0 / 315.0 + z / 1575.0)),
                1.0 + z * (7.0 / 60.0 + z * (31.0 / 2520.0 + z * 127.0 / 100800.0))};
    }
    const double u = std::sqrt(std::abs(z));
    StabilityFactors f;
    if (rho < 0.0) {
        // For ρ = −0.25, u = π/2: near = 1.910 · (0.637 − 0) = 1.216 and far = 3.820 · (1 − 0.637)
        // = 1.388.
        f.near = 3.0 / u * (1.0 / u - std::cos(u) / std::sin(u));
        f.far = 6.0 / u * (1.0 / std::sin(u) - 1.0 / u);
    } else {
        // tanh and 1/sinh stay finite for every u; far → 6/u² for large u.
        f.near = 3.0 / u * (1.0 / std::tanh(u) - 1.0 / u);
        f.far = 6.0 / u * (1.0 / u - 1.0 / std::sinh(u));
    }
    // The same sign rule as IsValid, so a caller gets either a usable pair or the −1 pair.
    if (!std::isfinite(f.near) || !std::isfinite(f.far) || !(f.near >= 0.0) || !(f.far >= 0.0))
        return invalid;
    return f;
}

double StabilityFunctionNear(double rho)
{
    return ComputeStabilityFactors(rho).near;
}

double StabilityFunctionFar(double rho)
{
    return ComputeStabilityFactors(rho).far;
}

bool ComputeBendingTerms(double modulus, double inertia, double length, double axialForce,
                         int plane, BendingTerms& terms)
{
    const double rho = AxialForceRatio(axialForce, length, modulus, inertia);
    const StabilityFactors f = ComputeStabilityFactors(rho);
    // A NaN ratio from bad inputs also yields the invalid pair, so this one test covers the inputs
    // and the Euler load.
    if (!f.IsValid())
        return false;
    // The determinant of the end flexibilities, up to a factor. Without axial force it is 4 − 1 =
    // 3, so g = 3/3 = 1 and the terms become the usual 12, 6, 4 and 2 times EI over powers of L.
    const double d = 4.0 * f.near * f.near - f.far * f.far;
    if (!(d > 0.0) || !std::isfinite(d))
        return false;
    const double ei = modulus * inertia;
    const double g = (2.0 * f.near + f.far) / d;
    BendingTerms t;
    // Compression lowers this term twice, through g and through N/L. At ρ = −0.25, g = 0.958 and
    // N/L = −2.47 EI/L³, so kvv falls from 12 to about 9.03 EI/L³.
    t.kvv = 12.0 * ei / (length * length * length) * g + axialForce / length;
    t.kvt = 6.0 * ei / (length * length) * g;
    t.ktt = 4.0 * ei / length * 3.0 * f.near / d;
    t.kttFar = 2.0 * ei / length * 3.0 * f.far / d;
    // Only the coupling of displacement and rotation changes sign with the plane; the other three
    // terms keep theirs.
    if (plane == 3)
        t.kvt = -t.kvt;
    if (!std::isfinite(t.kvv) || !std::isfinite(t.kvt) || !(t.ktt > 0.0) || !std::isfinite(t.ktt) ||
        !std::isfinite(t.kttFar))
        return false;
    terms = t;
    return true;
}

bool FillAxialStiffness(double modulus, double area, double length, CKsMatrise& matrix)
{
    const double ea = modulus * area;
    if (!IsPositiveFinite(ea) || !IsPositiveFinite(length))
        return false;
    const double k = ea / length;
    // Resize stands last so that refused input does not reach the matrix. E · A / L can still
    // overflow for a tiny L although both parts are finite.
    if (!std::isfinite(k) || !matrix.Resize(2, 2))
        return false;
    matrix.At(0, 0) = k;
    matrix.At(0, 1) = -k;
    matrix.At(1, 0) = -k;
    matrix.At(1, 1) = k;
    return true;
}

// k must have room for 16 doubles. Nothing is written to it unless the bending terms succeed.
bool FillBendingStiffness(double modulus, double inertia, double length, double axialForce, int plane,
                          bool endReleased, double* k)
{
    BendingTerms t;
    if (!ComputeBendingTerms(modulus, inertia, length, axialForce, plane, t))
        return false;
    // Clearing first is what leaves row and column 3 at zero when only a 3 × 3 block is copied in
    // below.
    std::fill(k, k + 16, 0.0);
    if (endReleased) {
        // Static condensation of θ₁ (k_θθ > 0 checked above).
        const double a = t.kvv - t.kvt * t.kvt / t.ktt;
        const double b = t.kvt - t.kvt * t.kttFar / t.ktt;
        const double c = t.ktt - t.kttFar * t.kttFar / t.ktt;
        // With no axial force and L = 1, in units of EI: a = 12 − 36/4 = 3, b = 6 − 6 · 2/4 = 3
        // and c = 4 − 4/4 = 3, the stiffness of a beam hinged at its far end.
        const double rows[3][3] = {{a, b, -a}, {b, c, -b}, {-a, -b, a}};
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 3; ++col)
                k[r * 4 + col] = rows[r][col];
        return true;
    }
    // Rows 0 and 2 are negatives of each other, so the end forces balance, and equal displacements
    // of both ends cause no force.
    const double rows[4][4] = {{t.kvv, t.kvt, -t.kvv, t.kvt},
                               {t.kvt, t.ktt, -t.kvt, t.kttFar},
                               {-t.kvv, -t.kvt, t.kvv, -t.kvt},
                               {t.kvt, t.kttFar, -t.kvt, t.ktt}};
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 4; ++col)
            k[r * 4 + col] = rows[r][col];
    return true;
}

bool FillBendingStiffness(double modulus, double inertia, double length, double axialForce,
                          int plane, bool endReleased, CKsMatrise& matrix)
{
    double k[16];
    // The local array takes the result first; the matrix is resized only once the terms are known
    // to hold.
    if (!FillBendingStiffness(modulus, inertia, length, axialForce, plane, endReleased, k) || !matrix.Resize(4, 4))
        return false;
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 4; ++col)
            matrix.At(r, col) = k[r * 4 + col];
    return true;
}

double CarryOverFactor(double rho)
{
    const StabilityFactors f = ComputeStabilityFactors(rho);
    // IsValid admits φ₃ = 0, which cannot be divided by, hence the stricter test. At ρ = −0.25 the
    // result is 1.388 / 2.432 = 0.571 instead of 0.5.
    if (!f.IsValid() || !(f.near > 0.0))
        return -1.0;
    return f.far / (2.0 * f.near);
}

double BucklingLengthFactor(SupportKind start, SupportKind end)
{
    using K = SupportKind;
    // The match is ordered, start then end, so mixed pairs have to be listed both ways round.
    const auto is = [&](K s, K e) { return start == s && end == e; };
    if (is(K::clamped, K::clamped))
        return 0.5;
    if (is(K::clamped, K::pinned) || is(K::clamped, K::rotationOnly) || is(K::pinned, K::clamped) ||
        is(K::rotationOnly, K::clamped))
        return 0.7;
    if (is(K::pinned, K::pinned) || is(K::rotationOnly, K::rotationOnly))
        return 1.0;
    if (is(K::clamped, K::free) || is(K::free, K::clamped) || is(K::pinned, K::rotationOnly) ||
        is(K::rotationOnly, K::pinned))
        return 2.0;
    // Reached for instance by a free end opposite a pinned, rotation-only or free one.
    return 4.0;
}

namespace {
// True also implies at least two nodes, which the scan relies on when it reads the first and last
// node.
bool inOrder(std::span<const ScanNode> nodes, int startIndex, int endIndex)
{
    return startIndex >= 0 && endIndex < static_cast<int>(nodes.size()) && startIndex < endIndex;
}

// The nearest support each way from the elements between the two nodes: its kind and position.
struct BucklingEnds {
    SupportKind start = SupportKind::free;
    SupportKind end = SupportKind::free;
    double startX = 0.0;
    double endX = 0.0;
};

// Walks outward from the element, back from startIndex and onward from endIndex, and stops each
// way at the first node that counts as a support. A side without one stays free, with its position
// at the end of the line. Releases passed on the way can weaken a support or cut the length short.
BucklingEnds scanBucklingEnds(std::span<const ScanNode> nodes, int startIndex, int endIndex)
{
    const int n = static_cast<int>(nodes.size());
    if (!inOrder(nodes, startIndex, endIndex))
        return {};

    SupportKind startKind = SupportKind::free;
    double startX = nodes[0].x;
    int backReleaseNode = -1;   // the nearest node behind the start where an element end is released
    for (int i = startIndex; i >= 0; --i) {
        const ScanNode& node = nodes[i];
        // Both flags are tested together first; otherwise a clamped node would be taken for one of
        // the weaker kinds.
        if (node.translationFixed && node.rotationFixed)
            startKind = SupportKind::clamped;
        else if (node.rotationFixed)
            startKind = SupportKind::rotationOnly;
        else if (node.translationFixed)
            startKind = SupportKind::pinned;
        if (startKind != SupportKind::free) {
            startX = node.x;
            break;
        }
        // Reached only when node i is no support, so a release starting at the support itself is
        // not noted. The released end belongs to the element right of node i, hence i + 1, and the
        // test for < 0 keeps the nearest one.
        if (node.releaseToRight && backReleaseNode < 0 && i + 1 < n)
            backReleaseNode = i + 1;
    }

    SupportKind endKind = SupportKind::free;
    double endX = nodes[n - 1].x;
    bool releaseNoted = false;
    double releaseX = 0.0;
    for (int i = endIndex; i < n; ++i) {
        const ScanNode& node = nodes[i];
        // Noted before the node's own support is judged, so a release on the same node already
        // counts against that support.
        if (node.releaseToRight && !releaseNoted) {
            releaseNoted = true;
            releaseX = node.x;
        }
        bool found = false;
        if (node.translationFixed && node.rotationFixed) {
            // Behind a release a clamp acts only as a pin. The note is used up here, which keeps
            // the correction after the loops from applying to it again.
            endKind = releaseNoted ? SupportKind::pinned : SupportKind::clamped;
            releaseNoted = false;
            found = true;
        } else if (node.rotationFixed) {
            // A rotation-only support behind a release does not stop the scan: the two cancel, and
            // the next support is judged as if no release had been met.
            if (!releaseNoted) {
                endKind = SupportKind::rotationOnly;
                found = true;
            }
            releaseNoted = false;
        } else if (node.translationFixed) {
            endKind = SupportKind::pinned;
            found = true;
        }
        if (found) {
            endX = node.x;
            break;
        }
    }

    // The note is still set here only if the scan ended at a pin or found no support. Example: a
    // clamp at 0, a release at 3000 and a pin at 6000 become clamped to free over 3000, and the
    // factor 2.0 gives a buckling length of 6000.
    if (startKind == SupportKind::clamped && releaseNoted) {
        endX = releaseX;
        endKind = SupportKind::free;
    } else if (endKind == SupportKind::clamped && backReleaseNode >= 0) {
        startX = nodes[backReleaseNode].x;
        startKind = SupportKind::free;
    }
    return {startKind, endKind, startX, endX};
}
}  // namespace

double ImperfectionLength(std::span<const ScanNode> nodes, int startIndex, int endIndex)
{
    if (!inOrder(nodes, startIndex, endIndex))
        return 0.0;
    const BucklingEnds ends = scanBucklingEnds(nodes, startIndex, endIndex);
    // The positions are those of the scan, not of the two nodes passed in, so the length can reach
    // beyond the element.
    return (ends.endX - ends.startX) * BucklingLengthFactor(ends.start, ends.end);
}

bool HasFreeEnd(std::span<const ScanNode> nodes, int startIndex, int endIndex)
{
    if (!inOrder(nodes, startIndex, endIndex))
        return false;
    const BucklingEnds ends = scanBucklingEnds(nodes, startIndex, endIndex);
    // Also true where a release, rather than a missing support, turned a side free in the scan.
    return ends.start == SupportKind::free || ends.end == SupportKind::free;
}

// Each pass takes the curvature from the moment plus the latest ΔM, integrates it through angle
// loads and derives the next ΔM from the deflections. First order needs one pass and leaves moment
// and additionalMoment alone. The input checks run before any section is written; only the finite
// test inside the loop can answer invalidInput with the sections partly updated.
SectionIterationStatus IterateSectionStatics(std::span<SectionStatics> sections, double length,
                                             double modulus, int plane, bool secondOrder,
                                             double w0, double w1, int& iterations,
                                             std::span<const IntervalExcess> excess)
{
    iterations = 0;
    if (!IsPositiveFinite(length) || !IsPositiveFinite(modulus) || !std::isfinite(w0) ||
        !std::isfinite(w1))
        return SectionIterationStatus::invalidInput;
    for (const SectionStatics& s : sections)
        if (!std::isfinite(s.x) || !std::isfinite(s.moment) || !IsPositiveFinite(s.inertia) ||
            !std::isfinite(s.axialForce) || !std::isfinite(s.additionalMoment))
            return SectionIterationStatus::invalidInput;
    // No sections is a success with 0 iterations, and the later calls of front() and back() need
    // at least one.
    if (sections.empty())
        return SectionIterationStatus::converged;
    if (!excess.empty() && excess.size() + 1 != sections.size())
        return SectionIterationStatus::invalidInput;
    for (const IntervalExcess& e : excess)
        if (!std::isfinite(e.area) || !std::isfinite(e.firstMoment))
            return SectionIterationStatus::invalidInput;
    // The integration needs the sections in position order on the element.
    for (std::size_t i = 0; i < sections.size(); ++i)
        if (sections[i].x < 0.0 || sections[i].x > length ||
            (i > 0 && sections[i].x < sections[i - 1].x))
            return SectionIterationStatus::invalidInput;

    // Plane 3 works on the horizontal moment with reversed sign.
    const double sign = plane == 3 ? -1.0 : 1.0;
    const std::size_t n = sections.size();
    // A change below 2 % tells that the iteration converges; it then runs on to its fixed point
    // (a change below a part in 10^10, or as far as these iterations go), where the response is
    // linear in the loads: a load pattern's is the sum of its loads' responses.
    constexpr int mostSettledIterations = 3 * maxSectionIterations;
    // Once set it stays set, and it raises the cap from 20 to 60 passes.
    bool settled = false;
    while (iterations < maxSectionIterations || (settled && iterations < mostSettledIterations)) {
        ++iterations;
        for (SectionStatics& s : sections) {
            const double m = s.moment + (secondOrder ? s.additionalMoment : 0.0);
            s.curvature = sign * m / (modulus * s.inertia);
            s.rotation = 0.0;
            s.deflection = 0.0;
        }
        // Angle loads κ·Δ/2 at the third points of each pair, on a simply supported span.
        double sumA = 0.0;
        double sumB = 0.0;
        // The angle loads left of each section, which turn the slope from its start value.
        double turned = 0.0;
        sections.front().slope = 0.0;
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const double xi = sections[i].x;
            const double xj = sections[i + 1].x;
            const double delta = xj - xi;
            // A linear curvature splits into two triangles of area κ · Δ/2, each with its centroid
            // a third of the interval from its peak. Sections at 0 and 3000 put the angle loads at
            // 1000 and 2000. Sections at the same position give Δ = 0 and no load.
            const double wi = sections[i].curvature * delta / 2.0;
            const double wj = sections[i + 1].curvature * delta / 2.0;
            const double pi = (2.0 * xi + xj) / 3.0;
            const double pj = (xi + 2.0 * xj) / 3.0;
            double ra = (wi * (length - pi) + wj * (length - pj)) / length;
            double rb = (wi * pi + wj * pj) / length;
            if (!excess.empty()) {
                // The moment's excess over its chord, as an angle load at its centroid; its
                // stiffness the mean flexibility of the two sections.
                const double flexibility =
                    sign * 0.5 * (1.0 / sections[i].inertia + 1.0 / sections[i + 1].inertia) / modulus;
                const double w = excess[i].area * flexibility;
                // The first moment is about section i; adding area · xi moves it to the element
                // start, as the reactions need.
                const double wx = (excess[i].area * xi + excess[i].firstMoment) * flexibility;
                ra += (w * length - wx) / length;
                rb += wx / length;
            }
            // The deflection is the bending moment of the angle loads: x · ra left of the
            // interval, (L − x) · rb right of it. The position order means no section lies
            // strictly inside. For constant κ and sections at 0, L/2 and L, each interval adds
            // κL²/16 at midspan, κL²/8 together.
            for (SectionStatics& g : sections) {
                if (g.x <= xi)
                    g.deflection += g.x * ra;
                else if (g.x >= xj)
                    g.deflection += (length - g.x) * rb;
            }
            sumA += ra;
            sumB += rb;
            turned += ra + rb;
            // Stored without the start slope, because sumA is complete only after the last
            // interval; it is added together with the chord.
            sections[i + 1].slope = -turned;
        }
        // Only the first and last sections gather a rotation; those between keep the 0 set at the
        // start of the pass.
        sections.front().rotation += sign * sumA;
        sections.back().rotation += sign * sumB;

        // The chord through the end displacements.
        double slope = (w1 - w0) / length;
        bool changed = false;
        for (SectionStatics& s : sections) {
            s.deflection += w0 + slope * s.x;
            s.slope += sumA + slope;
        }
        if (secondOrder) {
            bool moving = false;
            // Example in plane 2: N = −100 000 N and 5 mm relative to w0 give ΔM = +500 000 N·mm;
            // plane 3 gives the negative.
            for (SectionStatics& s : sections) {
                // ΔM = −N · (w − w0): compression (N < 0) adds to the moment that bent it.
                const double next = -sign * s.axialForce * (s.deflection - w0);
                if (!std::isfinite(next))
                    return SectionIterationStatus::invalidInput;
                const double prev = s.additionalMoment;
                const double change = std::abs(next - prev);
                const double size = std::max(std::abs(next), std::abs(prev));
                // Multiplied out instead of divided, so a ΔM of 0 in both passes counts as
                // unchanged.
                if (50.0 * change > size)
                    moving = true;
                if (1e10 * change > size)
                    changed = true;
                s.additionalMoment = next;
            }
            settled = settled || !moving;
            // On the last pass allowed, a settled iteration is accepted with whatever small change
            // remains.
            if (changed && settled && iterations >= mostSettledIterations)
                changed = false;
            // From here moment holds the total while additionalMoment still holds ΔM. Both must be
            // restored before the same sections are integrated again, or ΔM is counted twice.
            if (!changed)
                for (SectionStatics& s : sections)
                    s.moment += s.additionalMoment;
        }
        // The chord enters the two ends with opposite signs: the start rotation is sign times the
        // first section's slope, the end rotation minus sign times the last one's.
        slope *= sign;
        sections.front().rotation += slope;
        sections.back().rotation -= slope;
        if (!changed)
            return SectionIterationStatus::converged;
    }
    // Reached when no pass up to the 20th came within 2 %. The moments are then still without ΔM,
    // while the other results are those of the last pass.
    return SectionIterationStatus::notConverging;
}

bool DeflectionExtremeBetween(double h, double w0, double s0, double c0, double w1, double s1, double c1,
                              bool largest, double& at, double& value)
{
    if (!(h > 0) || !std::isfinite(h) || !std::isfinite(w0) || !std::isfinite(s0) || !std::isfinite(c0) ||
        !std::isfinite(w1) || !std::isfinite(s1) || !std::isfinite(c1))
        return false;
    // p(t) = a0 + a1·t + … + a5·t⁵ on t = x / h, matching value, slope and curvature at both ends.
    const double d0 = h * s0, d1 = h * s1, e0 = h * h * c0, e1 = h * h * c1;
    // The factors h and h² turn the derivatives by x into derivatives by t. Example: h = 2, both
    // deflections 0, slopes 1 and −1, second derivatives −1 give p = 2t − 2t², whose greatest
    // value 0.5 lies at t = 0.5, so at = 1.
    const double a[6] = {
        w0,
        d0,
        e0 / 2,
        -10 * w0 - 6 * d0 - 1.5 * e0 + 0.5 * e1 - 4 * d1 + 10 * w1,
        15 * w0 + 8 * d0 + 1.5 * e0 - e1 + 7 * d1 - 15 * w1,
        -6 * w0 - 3 * d0 - 0.5 * e0 + 0.5 * e1 - 3 * d1 + 6 * w1,
    };
    auto p = [&](double t) { return a[0] + t * (a[1] + t * (a[2] + t * (a[3] + t * (a[4] + t * a[5])))); };
    auto dp = [&](double t) { return a[1] + t * (2 * a[2] + t * (3 * a[3] + t * (4 * a[4] + t * 5 * a[5]))); };
    // The slope's zeros: a sign change on a fine grid, then bisection to the double's precision.
    constexpr int steps = 64;
    const double bound = largest ? std::max(w0, w1) : std::min(w0, w1);
    bool found = false;
    double previous = dp(0.0);
    for (int k = 1; k <= steps; ++k) {
        double lo = static_cast<double>(k - 1) / steps, hi = static_cast<double>(k) / steps;
        const double next = dp(hi);
        // A zero exactly on a grid point belongs to the step that ends there. The next step starts
        // from 0 and is not counted as a turn, so the point is not taken twice.
        const bool turns = (previous < 0 && next >= 0) || (previous > 0 && next <= 0);
        const double start = previous;
        previous = next;
        if (!turns)
            continue;
        // From a width of 1/64 about 44 halvings reach 1e-15, well within the 80 allowed.
        for (int i = 0; i < 80 && hi - lo > 1e-15; ++i) {
            const double mid = 0.5 * (lo + hi);
            if ((dp(mid) < 0) == (start < 0))
                lo = mid;
            else
                hi = mid;
        }
        const double t = 0.5 * (lo + hi);
        if (!(t > 0 && t < 1))
            continue;
        const double v = p(t);
        // The comparison with bound drops turning points that do not pass both ends. value is read
        // only after found is set, so its incoming content does not matter, and without a hit both
        // outputs stay as they were.
        if ((largest ? v > bound : v < bound) && (!found || (largest ? v > value : v < value))) {
            at = t * h;
            value = v;
            found = true;
        }
    }
    return found;
}
