/*
 * Member stability checks to Eurocode 3: a critical force or moment gives a slenderness, the
 * slenderness a reduction factor χ, and χ a resistance or a utilisation. Separately, the moment
 * diagram is condensed into equivalent moment factors, which GetInteractionFactors turns into k
 * factors by Annex A, Annex B or the fire rules, and GetSectionExpressions sums with the
 * utilisations. The caller carries results from one step to the next; nothing is kept between
 * calls. Forces are in kN with compression negative, moments in kNm, strengths in MPa, areas in
 * m², and arguments ending in Mm in millimetres. The value `largest` stands for "no limit" in a
 * critical load or resistance and for "fails" in a slenderness, factor or utilisation.
 */
#include "EuroStavKontroll.h"

#include "KsDocument.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {
constexpr double pi = std::numbers::pi;

// Written as a negated comparison so that NaN counts as none too; callers that must tell NaN apart
// test for it first.
bool IsNone(double value) { return !(value < CEuroStavKontroll::largest); }

// φ and χ = 1/(φ + √(φ² − β·λ̄²)); 0 for a slenderness without bound.
double Reduce(double phi, double betaLambda2)
{
    // Rounding can take the difference just below 0 where φ² equals β·λ̄²; the floor keeps the
    // root real.
    double root = std::sqrt(std::max(phi * phi - betaLambda2, 0.0));
    double chi = 1.0 / (phi + root);
    return std::isfinite(chi) && chi > 0 ? chi : 0.0;
}
}  // namespace

// The curves' values are those of EN 1993-1-1 Table 6.1. The fire curve depends on the yield
// strength at 20 °C: 355 MPa gives 0.65·√(235/355) = 0.529. An fy20 of 1 or less, which would blow
// the root up, takes 1.0, as an unknown curve does.
double CEuroStavKontroll::GetImperfectionFactor(int curve, double fy20)
{
    switch (curve) {
    case curveA0: return 0.13;
    case curveA: return 0.21;
    case curveB: return 0.34;
    case curveC: return 0.49;
    case curveD: return 0.76;
    case curveFire: return fy20 > 1.0 ? 0.65 * std::sqrt(235.0 / fy20) : 1.0;
    default: return 1.0;
    }
}

// For λ̄ = 1 and α = 0.34, φ = 0.5·(1 + 0.34·0.8 + 1) = 1.136 and χ = 1/(1.136 + 0.539) = 0.597. A
// negative, NaN or huge slenderness gives 0, so no resistance is left.
double CEuroStavKontroll::GetReductionFactor(double lambda, double alpha, bool fire)
{
    if (!(lambda >= 0) || !(lambda < 1e6))
        return 0.0;
    // In fire there is no plateau: the imperfection term counts from λ̄ = 0, where χ is exactly 1,
    // and not from 0.2.
    if (fire)
        return Reduce(0.5 * (1.0 + alpha * lambda + lambda * lambda), lambda * lambda);
    if (lambda < 0.2)
        return 1.0;
    return std::min(Reduce(0.5 * (1.0 + alpha * (lambda - 0.2) + lambda * lambda), lambda * lambda), 1.0);
}

// Euler's π²·EI/L², with EI in kNm²: 5000 mm and 4200 kNm² give 9.87/25·4200 = 1658 kN. Without
// length or stiffness it answers `largest`, which GetRelativeSlenderness reads as no buckling,
// slenderness 0.
double CEuroStavKontroll::GetCriticalForce(double lengthMm, double e, double secondMoment)
{
    double length = lengthMm / 1000.0;
    double stiffness = e * secondMoment;
    if (!(length > 0) || !(stiffness > 0))
        return largest;
    double ncr = (pi / length) * (pi / length) * stiffness;
    return ncr < largest ? ncr : largest;
}

double CEuroStavKontroll::GetRelativeSlenderness(double area, double fy, double ncr)
{
    // m² times MPa is MN, so the factor 1000 brings the squash load to the kN of ncr.
    double squeeze = 1000.0 * area * fy;
    // This must come before IsNone, which is also true for NaN: a NaN critical force has to end as
    // −1 (not computable) and not as slenderness 0.
    if (!(squeeze >= 0) || !(ncr > 0))
        return -1.0;
    if (IsNone(ncr))
        return 0.0;
    double lambda = std::sqrt(squeeze / ncr);
    return std::isfinite(lambda) ? lambda : -1.0;
}

// Takes one buckling mode from critical force to resistance. Where the slenderness cannot be
// computed it returns early with computed false, leaving χ and the resistance at their defaults.
CEuroStavKontroll::Buckling CEuroStavKontroll::CheckBuckling(bool checked, double ncr, double area, double fy,
                                                             double axialResistance, double alpha, bool fire)
{
    Buckling b;
    b.ncr = ncr;
    b.lambda = GetRelativeSlenderness(area, fy, ncr);
    if (b.lambda < 0) {
        b.computed = false;
        b.lambda = 0;
        return b;
    }
    // Cold, a slenderness up to 0.2 needs no buckling check and keeps χ = 1; in fire the check
    // applies at any slenderness, since that curve has no plateau.
    b.applies = checked && (fire || b.lambda > 0.2);
    b.chi = b.applies ? GetReductionFactor(b.lambda, alpha, fire) : 1.0;
    // A negative or unbounded axial resistance is passed on as no limit, not multiplied by χ.
    b.nbRd = axialResistance >= 0 && axialResistance < largest ? b.chi * axialResistance : largest;
    return b;
}

// The three-factor formula C1·π²EI/L²·(√(L²·GI_t/(π²EI) + I_w/I + t²) − t), t = C2·z_g − C3·z_j. A
// load above the shear centre makes t positive and lowers the moment; a positive z_j raises it.
// z_g comes in mm and z_j in m. No length means no limit, but no lateral stiffness means no
// critical moment at all, 0.
double CEuroStavKontroll::GetCriticalMoment(double c1, double c2, double c3, double zgMm, double zj,
                                            double lengthMm, double e, double g, double iPerp, double it,
                                            double iw)
{
    double length = lengthMm / 1000.0;
    if (!(length > 0))
        return largest;
    double lateral = e * iPerp;
    if (!(lateral > 0) || !(c1 > 0))
        return 0.0;
    double t = c2 * zgMm / 1000.0 - c3 * zj;
    double under = (length / pi) * (length / pi) * g * std::max(it, 0.0) / lateral + t * t
                   + std::max(iw, 0.0) / iPerp;
    double mcr = c1 * (pi / length) * (pi / length) * lateral * (std::sqrt(under) - t);
    if (!std::isfinite(mcr))
        return 0.0;
    return std::clamp(mcr, 0.0, largest);
}

// The ends of the range follow GetCriticalMoment: `largest` gives slenderness 0, hence no
// reduction, while 0 gives `largest`, which GetLTReductionFactor turns into χ = 0.
double CEuroStavKontroll::GetLTSlenderness(double modulus, double fy, double mcr)
{
    if (IsNone(mcr))
        return 0.0;
    if (!(mcr > 0))
        return largest;
    double lambda = std::sqrt(std::max(1000.0 * modulus * fy, 0.0) / mcr);
    return lambda < largest ? lambda : largest;
}

// With λ̄ = 1, α = 0.34, λ̄0 = 0.4 and β = 0.75, φ = 0.5·(1 + 0.204 + 0.75) = 0.977 and χ =
// 1/(0.977 + 0.452) = 0.700. Fire overrides the caller's λ̄0 and β, which removes the plateau.
double CEuroStavKontroll::GetLTReductionFactor(double lambdaLT, double alphaLT, double lambdaLT0, double beta,
                                               bool fire)
{
    if (fire) {
        lambdaLT0 = 0.0;
        beta = 1.0;
    }
    if (!(lambdaLT >= 0) || !(lambdaLT < 1e6))
        return 0.0;
    if (lambdaLT < lambdaLT0)
        return 1.0;
    double square = lambdaLT * lambdaLT;
    double chi = Reduce(0.5 * (1.0 + alphaLT * (lambdaLT - lambdaLT0) + beta * square), beta * square);
    chi = std::min(chi, 1.0);
    // With β below 1 the curve tends to 1/(β·λ̄²), above the elastic critical moment; the bound
    // 1/λ̄² holds it to that moment.
    if (!fire && square > 1.0)
        chi = std::min(chi, 1.0 / square);
    return chi;
}

double CEuroStavKontroll::GetModifiedLTReductionFactor(double chiLT, double f, double lambdaLT)
{
    double chi = f > 0 ? chiLT / f : chiLT;
    chi = std::min(chi, 1.0);
    if (lambdaLT > 1.0)
        chi = std::min(chi, 1.0 / (lambdaLT * lambdaLT));
    return std::isfinite(chi) && chi > 0 ? chi : 0.0;
}

// For a 1 m web with stiffeners at 2000 mm and ε = η = 1: r = 0.5, k_τ = 6.34, the limit is
// 31·2.518 = 78.1. A slenderness of 100 exceeds it and gives λ̄_w = 100/94.2 = 1.062, χ_w =
// 0.83/1.062 = 0.782. Unusable input and webs within the limit both return the default result,
// with applies not set.
CEuroStavKontroll::ShearBuckling CEuroStavKontroll::CheckShearBuckling(double webArea, double webSlenderness,
                                                                       double webHeight, double spacingMm,
                                                                       double memberLengthMm, bool rigidEndPost,
                                                                       double epsilon, double eta, double fy,
                                                                       double gamma)
{
    ShearBuckling s;
    if (!(webArea > 0) || !(webSlenderness > 0) || !(eta > 0) || !(epsilon > 0) || !(gamma > 0))
        return s;
    bool stiffened = spacingMm >= negligible;
    double spacing = stiffened ? spacingMm : memberLengthMm;
    // r = h_w/a; k_τ of EN 1993-1-5 A.3 (1).
    double r = spacing > 0 ? webHeight * 1000.0 / spacing : 0.0;
    // The two forms meet at r = 1, both giving 9.34, so k_τ has no jump there.
    double kTau = r > 1.0 ? 4.0 + 5.34 * r * r : 5.34 + 4.0 * r * r;
    double limit = stiffened ? 31.0 * epsilon * std::sqrt(kTau) / eta : 72.0 * epsilon / eta;
    if (!(webSlenderness > limit))
        return s;
    s.applies = true;
    s.lambdaW = stiffened ? webSlenderness / (37.4 * epsilon * std::sqrt(kTau)) : webSlenderness / (86.4 * epsilon);
    // EN 1993-1-5 Table 5.1.
    if (s.lambdaW < 0.83 / eta)
        s.chiW = eta;
    else if (rigidEndPost && s.lambdaW >= 1.08)
        s.chiW = 1.37 / (0.7 + s.lambdaW);
    else
        s.chiW = 0.83 / s.lambdaW;
    s.tauB = s.chiW * fy / (std::sqrt(3.0) * gamma);
    s.vbRd = 1000.0 * s.tauB * webArea;
    return s;
}

// β_M for the fire rules: β_ψ of the end moments, moved towards the lateral load's β_Q by the
// share M_Q/ΔM. End moments 0 with 100 at mid-span give M_Q = ΔM = 100, thus β_Q itself. `shape`
// is the mid-span deflection over moment in L²/(E·I): 5/48 for a uniform load yields about 1.3,
// 1/12 for a central point load the cap 1.4.
double CEuroStavKontroll::GetEquivalentMomentFactor(double m1, double mSpan, double m2, double psi, double shape)
{
    // Zero belongs to the range, so a diagram of one sign counts its full largest moment and only
    // one that changes sign adds both parts.
    double range = std::max({m1, mSpan, m2, 0.0}) - std::min({m1, mSpan, m2, 0.0});
    if (range < negligible)
        range = 1.0;
    double mQ = std::fabs(mSpan - (m1 + m2) / 2.0);
    double betaPsi = 1.8 - 0.7 * psi;
    // Table 4.2: 1.3 for a uniform load, 1.4 for a concentrated one, and no lateral load above it;
    // the flatter triangles of a point load off mid-span read beyond 0.08372 and took up to 1.67,
    // whose larger μ lowers k below EN's.
    double betaQ = std::min(1.4 - 4.8496604 * (shape - 0.08372), 1.4);
    return betaPsi + mQ / range * (betaQ - betaPsi);
}

// C_mi,0 of Annex A. A compression at or close to none leaves only the ψ part or 1; −1 answers a
// critical force smaller than the axial force, for which the form has no meaning.
double CEuroStavKontroll::GetCmi0(double m1, double mSpan, double m2, double psi, double shape, double nEd,
                                  double ncr, double deflectionRatio)
{
    double ratio = 0.0;
    if (!IsNone(std::fabs(ncr))) {
        if (std::fabs(ncr) < std::fabs(nEd) || std::fabs(ncr) < negligible)
            return std::fabs(nEd) < negligible ? 0.79 + 0.21 * psi : -1.0;
        ratio = nEd / ncr;
    }
    // Table A.2's first row is for end moments alone: any lateral load, however small beside them,
    // takes the second row (a tenth's threshold gave ψ = −1's 0.436 for 0.768 below it). Only a
    // sag within the float rounding of the moments counts as none.
    const double scale = std::max({std::fabs(m1), std::fabs(mSpan), std::fabs(m2)});
    const double sag = mSpan - (m1 + m2) / 2.0;
    // For example ψ = 1 and N/N_cr = 0.2 give 1 + 0.36·0.67·0.2 = 1.048.
    if (!(std::fabs(sag) > 1e-5 * scale))
        return 0.79 + 0.21 * psi + 0.36 * (psi - 0.33) * ratio;
    // The general form gives 1 here as well; returning now spares the walk along the member.
    if (ratio == 0.0)
        return 1.0;
    // The largest deflection and moment along the member, not those at mid-span: under end moments
    // of opposite sign both lie elsewhere, and mid-span's took C_mi,0 too low.
    double d = deflectionRatio >= 0 ? deflectionRatio : GetDeflectionRatio(m1, mSpan, m2, shape);
    // 0.125 is the ratio of a uniform moment, L²/8, which no diagram with the same largest moment
    // can exceed on a simply supported member. A ratio that is not finite takes this upper end.
    d = std::clamp(std::isfinite(d) ? d : 0.125, 0.0, 0.125);
    return 1.0 + (pi * pi * d - 1.0) * ratio;
}

namespace {
constexpr int deflectionSteps = 2000;   // along the member where the forms are closed
constexpr int intervalSteps = 16;       // within each interval between sections

double ratioOf(double deflection, double moment)
{
    return moment > CEuroStavKontroll::negligible ? deflection / moment : 0.0;
}
}  // namespace

// Samples the closed forms at 2001 points, adding the parts with their signs before taking
// magnitudes, so end moments that counter the sag reduce it. Equal end moments without lateral
// load give x(1 − x)/2, at most 0.125.
double CEuroStavKontroll::GetDeflectionRatio(double m1, double mSpan, double m2, double shape)
{
    const double sag = mSpan - (m1 + m2) / 2.0;
    // Weight of the uniform-load form against the concentrated one, linear between the two shapes:
    // 0.094 gives 0.5. GetCm blends with the same weight.
    const double w = shape <= 0.084 ? 0.0 : shape >= 0.104 ? 1.0 : (shape - 0.084) * 50.0;
    double deflection = 0.0, moment = 0.0;
    for (int i = 0; i <= deflectionSteps; ++i) {
        const double x = static_cast<double>(i) / deflectionSteps;
        // Per L²/(E·I): each end moment's (x(1 − x)(2 − x)/6 from its own end), and the lateral
        // load's normalised to 1 at mid-span: 16/5·(x − 2x³ + x⁴) uniform, 3x − 4x³ concentrated.
        const double near = std::min(x, 1.0 - x);
        const double lateral =
            w * 3.2 * (x - 2 * x * x * x + x * x * x * x) + (1.0 - w) * (3 * near - 4 * near * near * near);
        const double bow = w * 4 * x * (1 - x) + (1.0 - w) * 2 * near;
        const double v = m1 * x * (1 - x) * (2 - x) / 6 + m2 * x * (1 - x) * (1 + x) / 6 + sag * shape * lateral;
        deflection = std::max(deflection, std::fabs(v));
        moment = std::max(moment, std::fabs(m1 * (1 - x) + m2 * x + sag * bow));
    }
    return ratioOf(deflection, moment);
}

// The same ratio for an arbitrary diagram given at sections: x in mm and not decreasing, m the
// moments there. Fewer than two sections or no length give 0.
double CEuroStavKontroll::GetDeflectionRatio(const double* x, const double* m, std::size_t count)
{
    if (count < 2)
        return 0.0;
    const double length = x[count - 1] - x[0];
    if (!(length > 0))
        return 0.0;
    // M'' at each inner section from its neighbours; none where a neighbour lies within 1 mm (a
    // pair at a change of geometry), whose float moments would give noise.
    std::vector<double> curvature(count, 0.0);
    for (std::size_t i = 1; i + 1 < count; ++i) {
        const double before = x[i] - x[i - 1], after = x[i + 1] - x[i];
        if (before >= 1.0 && after >= 1.0)
            curvature[i] = 2.0 * ((m[i + 1] - m[i]) / after - (m[i] - m[i - 1]) / before) / (before + after);
    }
    auto bowOf = [&](std::size_t i) {
        // With two sections there is no inner one, and std::clamp would get an upper bound below
        // its lower.
        if (count < 3)
            return 0.0;
        const double a = curvature[std::clamp<std::size_t>(i, 1, count - 2)];
        const double b = curvature[std::clamp<std::size_t>(i + 1, 1, count - 2)];
        // The smaller curvature of the interval's two ends, and only when their signs agree: the
        // kink under a point load shows as curvature at its own section alone and must not bow the
        // straight intervals beside it. An end interval uses its nearest inner section for both.
        return a * b > 0 ? (std::fabs(a) < std::fabs(b) ? a : b) : 0.0;
    };
    // u'' = M from u(0) = 0, u'(0) = θ; θ such that u(L) = 0. Within an interval of length h from
    // a to b with M'' = k: M(t) = a + (b − a)t/h + k·t(t − h)/2.
    auto walk = [&](double theta, double* largestDeflection, double* largestMoment) {
        double u = 0.0;
        for (std::size_t i = 0; i + 1 < count; ++i) {
            const double h = x[i + 1] - x[i], a = m[i], b = m[i + 1], k = bowOf(i);
            // Two sections at the same place, as at a jump of the moment, form an interval without
            // length; it is skipped, as h divides below.
            if (!(h > 0))
                continue;
            auto deflectionAt = [&](double t) {
                return u + theta * t + a * t * t / 2 + (b - a) * t * t * t / (6 * h) +
                       k * (t * t * t * t / 24 - h * t * t * t / 12);
            };
            if (largestDeflection)
                for (int j = 1; j <= intervalSteps; ++j) {
                    const double t = h * j / intervalSteps;
                    *largestDeflection = std::max(*largestDeflection, std::fabs(deflectionAt(t)));
                    *largestMoment = std::max(*largestMoment, std::fabs(a + (b - a) * t / h + k * t * (t - h) / 2));
                }
            // The deflection at the interval's end must be taken before theta is advanced, because
            // deflectionAt reads u and theta by reference.
            const double next = deflectionAt(h);
            theta += h * (a + b) / 2 - k * h * h * h / 12;
            u = next;
        }
        return u;
    };
    // u(L) is linear in the start slope, so one pass with slope 0 finds the miss at the far end,
    // and dividing it by the length gives the slope that closes it. The second pass then records
    // the extremes.
    const double theta = -walk(0.0, nullptr, nullptr) / length;
    // The walk samples each interval from its first step on, so the moment at the very start has
    // to be put in here.
    double deflection = 0.0, moment = std::fabs(m[0]);
    walk(theta, &deflection, &moment);
    return ratioOf(deflection / (length * length), moment);
}

// C_m of Annex B, Table B.3, blended between uniform and concentrated load. With end moments −100
// and −50, 50 at mid-span and a uniform load, α_s = −0.5 and ψ = 0.5 give 0.1 + 0.4 = 0.5. Where
// mid-span governs, −50 at both ends and 100 between give 0.95 − 0.025 = 0.925.
double CEuroStavKontroll::GetCm(double m1, double mSpan, double m2, double psi, double shape)
{
    double w = shape <= 0.084 ? 0.0 : shape >= 0.104 ? 1.0 : (shape - 0.084) * 50.0;
    double mh = std::fabs(m1) >= std::fabs(m2) ? m1 : m2;
    double ms = mSpan;
    double sag = std::fabs(mSpan - (m1 + m2) / 2.0);
    // A sag under 5 % of the larger end moment counts as a straight diagram and takes the
    // end-moment form.
    if (sag < negligible || sag < 0.05 * std::fabs(mh))
        return std::max(0.6 + 0.4 * psi, 0.4);
    if (std::fabs(mh) < std::fabs(ms)) {
        double alphaH = mh / ms;
        if (alphaH < 0 && psi < 0)
            alphaH *= 1.0 + 2.0 * psi;
        return (0.9 + 0.1 * alphaH) * (1.0 - w) + w * (0.95 + 0.05 * alphaH);
    }
    if (std::fabs(mh) < negligible)
        mh = 1.0;
    double alphaS = ms / mh;
    double cm;
    if (alphaS >= 0)
        cm = 0.2 + 0.8 * alphaS;
    else if (psi >= 0)
        cm = (1.0 - w) * (-0.8 * alphaS) + w * (0.1 - 0.8 * alphaS);
    else
        cm = (1.0 - w) * (-0.2 * psi - 0.8 * alphaS) + w * (0.1 * (1.0 - psi) - 0.8 * alphaS);
    return std::max(cm, 0.4);
}

// Divides the smaller by the larger in magnitude, whichever end it is at, so ψ stays within −1 to
// 1: −30 and 60 give −0.5. Two zero moments count as uniform, 1.
float CEuroStavKontroll::GetEndMomentRatio(float a, float b)
{
    constexpr float zero = 1e-19f;
    if (std::fabs(a) >= zero || std::fabs(b) >= zero)
        return std::fabs(a) <= std::fabs(b) ? a / b : b / a;
    return 1.0f;
}

double CEuroStavKontroll::GetRaisedMomentFactor(double cmy0, double my, double n, double area, double wY, double aLT)
{
    double stress = std::max(std::fabs(n) / area, 0.0001);
    double epsY = wY > 0 && area > 0 ? std::fabs(my) / (wY * stress) : largest;
    double root = std::sqrt(epsY) * aLT;
    return cmy0 + (1.0 - cmy0) * (std::isfinite(root) ? root / (1.0 + root) : 1.0);
}

// Fire takes precedence over the chosen method. An unknown method returns the default factors,
// which did not pass Checked.
CEuroStavKontroll::InteractionFactors CEuroStavKontroll::GetInteractionFactors(const InteractionInput& in)
{
    if (in.fire || in.method == methodFire)
        return FireForm(in);
    if (in.method == methodAnnexA)
        return AnnexA(in);
    if (in.method == methodAnnexB)
        return AnnexB(in);
    return {};
}

// Every factor positive and finite, else all values the largest float.
CEuroStavKontroll::InteractionFactors CEuroStavKontroll::Checked(InteractionFactors f)
{
    auto valid = [](double k) { return k > 0 && k < largest; };
    auto finite = [](double v) { return std::isfinite(v) ? v : largest; };
    if (!valid(f.kyy) || !valid(f.kyz) || !valid(f.kzy) || !valid(f.kzz) || !(std::fabs(f.muY) <= 1e19)
        || !(std::fabs(f.muZ) <= 1e19))
        return {};
    f.cyy = finite(f.cyy);
    f.cyz = finite(f.cyz);
    f.czy = finite(f.czy);
    f.czz = finite(f.czz);
    f.ok = true;
    return f;
}

// EN 1993-1-2 (4.21b), (4.21c); u_N already holds γM,fi, so k = 1 − μ·u_N/χ.
CEuroStavKontroll::InteractionFactors CEuroStavKontroll::FireForm(const InteractionInput& in)
{
    InteractionFactors f;
    double ky = 1.0, kz = 1.0;
    f.muY = 0.0;
    f.muZ = 0.0;
    if (in.bucklingY) {
        double lambda = std::min(in.lambdaY, 1.1 * std::sqrt(std::max(in.yieldToModulus, 0.0)));
        f.muY = std::min((2.0 * in.cmy - 5.0) * lambda + 0.44 * in.cmy + 0.29, 0.8);
        ky = in.chiY > 0 ? std::min(1.0 - f.muY * in.uN / in.chiY, 3.0) : -1.0;
    }
    if (in.bucklingZ) {
        double chi = in.torsional ? std::min(in.chiZ, in.chiT) : in.chiZ;
        f.muZ = std::min((1.2 * in.cmz - 3.0) * in.lambdaZ + 0.71 * in.cmz - 0.29, 0.8);
        kz = chi > 0 ? std::min(1.0 - f.muZ * in.uN / chi, 3.0) : -1.0;
    }
    f.kyy = f.kzy = ky;
    f.kyz = f.kzz = kz;
    return Checked(f);
}

// λ̄ = 1 and β = 1.3 give μ = 0.045, and with u_N = 0.3 and χ = 0.6, k = 0.978. Where λ̄·β is
// below 1, μ is negative and the cap holds k at 1.
double CEuroStavKontroll::GetLTInteractionFactor(double uN, double lambda, double chi, double betaMLT)
{
    if (!(chi > 0))
        return largest;
    double mu = std::min(0.15 * lambda * betaMLT - 0.15, 0.9);
    double k = std::min(1.0 - mu * uN / chi, 1.0);
    return std::isfinite(k) ? k : largest;
}

// EN 1993-1-1 Annex A, Tables A.1 and A.2, n_pl = u_N.
CEuroStavKontroll::InteractionFactors CEuroStavKontroll::AnnexA(const InteractionInput& in)
{
    InteractionFactors fail;
    fail.kyy = fail.kyz = fail.kzy = fail.kzz = -1.0;
    // Compression is negative in the input; turned round, the ratios N/N_cr are positive in
    // compression and negative in tension.
    double nEd = -in.n;
    auto ratio = [&](bool applies, double ncr) {
        return applies && !IsNone(ncr) && ncr > 0 ? nEd / ncr : 0.0;
    };
    double ry = ratio(in.bucklingY, in.ncrY);
    double rz = ratio(in.bucklingZ, in.ncrZ);
    double rt = ratio(true, in.ncrT);
    if (ry >= 1.0 || rz >= 1.0 || rt >= 1.0 || !(in.chiLT > 0))
        return Checked(fail);
    double lambdaY = in.bucklingY ? in.lambdaY : 0.0;
    double lambdaZ = in.bucklingZ ? in.lambdaZ : 0.0;

    InteractionFactors f;
    f.muY = (1.0 - ry) / (1.0 - in.chiY * ry);
    f.muZ = (1.0 - rz) / (1.0 - in.chiZ * rz);
    double wy = in.welY > 0 ? std::min(in.wplY / in.welY, 1.5) : 1.0;
    double wz = in.welZ > 0 ? std::min(in.wplZ / in.welZ, 1.5) : 1.0;
    double aLT = in.iy > 0 ? std::max(0.0, 1.0 - in.it / in.iy) : 0.0;
    double lambdaMax = std::max(lambdaY, lambdaZ);
    double lambda0 = in.lt ? in.lambda0 : 0.0;
    // k_c is 1/√C1, so its inverse supplies the √C1 of the limit below.
    double sqrtC1 = in.kc > 0 ? 1.0 / in.kc : 1.0;
    double torsionalFactor = (1.0 - rz) * (1.0 - rt);

    double cmy = in.cmy, cmz = in.cmz, cmLT = 1.0;
    // Beyond this slenderness lateral torsion counts: k_c = 0.94, N/N_cr,z = 0.2 and N/N_cr,T =
    // 0.1 give 0.2·1.064·0.72^0.25 = 0.196. The exit above for ratios of 1 or more keeps the
    // factor positive, so the powers and roots are real.
    if (lambda0 > 0.2 * sqrtC1 * std::pow(torsionalFactor, 0.25)) {
        cmy = GetRaisedMomentFactor(in.cmy, in.my, in.n, in.area, in.wY, aLT);
        cmLT = std::max(cmy * cmy * aLT / std::sqrt(torsionalFactor), 1.0);
    }
    f.kyy = cmy * cmLT * f.muY / (1.0 - ry);
    f.kyz = cmz * f.muY / (1.0 - rz);
    f.kzy = cmy * cmLT * f.muZ / (1.0 - ry);
    f.kzz = cmz * f.muZ / (1.0 - rz);
    f.cmy = cmy;
    f.cmz = cmz;
    // Classes 3 and 4 have no plastic reserve: the k factors stay elastic, and the C values are
    // set to 0 as not used.
    if (in.sectionClass >= 3) {
        f.cyy = f.cyz = f.czy = f.czz = 0.0;
        return Checked(f);
    }
    double npl = in.uN;
    double my = std::fabs(in.my), mz = std::fabs(in.mz);
    double ry0 = in.mplYRd > 0 ? my / (in.chiLT * in.mplYRd) : 0.0;
    double rz0 = in.mplZRd > 0 ? mz / in.mplZRd : 0.0;
    double lz4 = std::pow(lambdaZ, 4);
    double bLT = 0.5 * aLT * lambda0 * lambda0 * ry0 * rz0;
    double cLT = 10.0 * aLT * lambda0 * lambda0 / (5.0 + lz4) * ry0 / cmy;
    double dLT = 2.0 * aLT * lambda0 / (0.1 + lz4) * ry0 / cmy * rz0 / cmz;
    double eLT = 1.7 * aLT * lambda0 / (0.1 + lz4) * ry0 / cmy;
    double elY = in.wplY > 0 ? in.welY / in.wplY : 1.0;
    double elZ = in.wplZ > 0 ? in.welZ / in.wplZ : 1.0;
    double l2 = lambdaMax * lambdaMax;
    // Each C_ij has a floor from the ratio of elastic to plastic modulus, which limits how far
    // plasticity may raise k. For w = 1 the first term is exactly 1.
    f.cyy = std::max(1.0 + (wy - 1.0) * ((2.0 - 1.6 / wy * cmy * cmy * (lambdaMax + l2)) * npl - bLT), elY);
    f.cyz = std::max(1.0 + (wz - 1.0) * ((2.0 - 14.0 * cmz * cmz * l2 / std::pow(wz, 5)) * npl - cLT),
                     0.6 * std::sqrt(wz / wy) * elZ);
    f.czy = std::max(1.0 + (wy - 1.0) * ((2.0 - 14.0 * cmy * cmy * l2 / std::pow(wy, 5)) * npl - dLT),
                     0.6 * std::sqrt(wy / wz) * elY);
    f.czz = std::max(1.0 + (wz - 1.0) * ((2.0 - 1.6 / wz * cmz * cmz * (lambdaMax + l2)) * npl - eLT), elZ);
    f.kyy /= f.cyy;
    f.kyz = f.kyz / f.cyz * 0.6 * std::sqrt(wz / wy);
    f.kzy = f.kzy / f.czy * 0.6 * std::sqrt(wy / wz);
    f.kzz /= f.czz;
    return Checked(f);
}

// EN 1993-1-1 Annex B, Tables B.1 and B.2.
CEuroStavKontroll::InteractionFactors CEuroStavKontroll::AnnexB(const InteractionInput& in)
{
    InteractionFactors f;
    if (!(in.chiY > 0) || !(in.chiZ > 0))
        return f;
    // This annex has no μ. Zero lets the factors through Checked's bound on it; afterwards both
    // are set to `largest` as not given.
    f.muY = f.muZ = 0.0;
    double ny = in.uN / in.chiY;
    double nz = in.uN / in.chiZ;
    double lambdaY = in.bucklingY ? in.lambdaY : 0.0;
    double lambdaZ = in.bucklingZ ? in.lambdaZ : 0.0;
    double cmy = in.cmy, cmz = in.cmz;
    if (nz > ny && in.bucklingZ && cmy <= 0.9)
        cmy = 0.9;
    if (nz < ny && in.bucklingY && cmz <= 0.9)
        cmz = 0.9;
    // Table B.2 for a member susceptible to torsional deformations: its k_zy takes the member's
    // own λ̄_z (zeroed above only where buckling about z does not apply, which must not lower
    // k_zy to 0.6 + 0) and the compression about z (none in tension: 1 − 0 at λ̄_z ≥ 0.4).
    const bool tableB2 = in.lt || in.torsionalDeformation;
    const double lambdaZB2 = std::max(in.lambdaZ, 0.0);
    const double nzB2 = in.bucklingZ ? nz : 0.0;
    double cmLT = !tableB2 ? 1.0 : in.ltAxis == 3 ? cmz : cmy;
    // C_mLT − 0.25 stays positive: Table B.3 gives C_m ≥ 0.4.
    double cmLTd = std::max(cmLT, 0.4) - 0.25;
    if (in.sectionClass <= 2) {
        f.kyy = cmy * (1.0 + std::min(std::max(lambdaY - 0.2, 0.0), 0.8) * ny);
        // Hollow sections use the milder slope: λ̄_z = 0.9, n_z = 0.4 and C_mz = 0.9 give 1.152,
        // others 1.332.
        f.kzz = in.hollow ? cmz * (1.0 + nz * std::min(std::max(lambdaZ - 0.2, 0.0), 0.8))
                          : cmz * (1.0 + nz * std::min(std::max(2.0 * lambdaZ - 0.6, 0.0), 1.4));
        f.kyz = 0.6 * f.kzz;
        if (tableB2) {
            double k = 1.0 - 0.1 * lambdaZB2 * nzB2 / cmLTd;
            // From λ̄_z = 0.4 the reduction stops growing at λ̄_z = 1: with 1.5, n_z = 0.4 and
            // C_mLT = 0.9, 0.908 is raised to 0.938. Below 0.4 the smaller of the two forms holds,
            // so 0.3 gives 0.6 + 0.3 = 0.9.
            if (lambdaZB2 >= 0.4)
                f.kzy = std::max(k, 1.0 - 0.1 * nzB2 / cmLTd);
            else
                f.kzy = std::min(0.6 + lambdaZB2, k);
        } else {
            f.kzy = 0.6 * f.kyy;
        }
    } else {
        f.kyy = cmy * (1.0 + std::min(0.6 * lambdaY, 0.6) * ny);
        f.kzz = cmz * (1.0 + nz * std::min(0.6 * lambdaZ, 0.6));
        f.kyz = f.kzz;
        f.kzy = tableB2 ? 1.0 - 0.05 * std::min(lambdaZB2, 1.0) * nzB2 / cmLTd : 0.8 * f.kyy;
    }
    f.cmy = cmy;
    f.cmz = cmz;
    f = Checked(f);
    f.muY = f.muZ = largest;
    return f;
}

// Sums the interaction expressions for both axes and lateral-torsional buckling. With u_N = 0.3, χ
// = 0.6, u_My = 0.4, χ_LT = 0.8, k_yy = 1.1, u_Mz = 0.1 and k_yz = 0.8, y is 0.55 + 0.08 + 0.5 =
// 1.13. Factors that failed give `largest`, so the member cannot pass on them.
CEuroStavKontroll::Expressions CEuroStavKontroll::GetSectionExpressions(const SectionInput& in,
                                                                        const InteractionFactors& k)
{
    Expressions x;
    if (!k.ok) {
        x.y = x.z = largest;
        x.lt = in.lt ? largest : 0.0;
        return x;
    }
    auto over = [](double u, double chi) { return chi > 0 ? u / chi : largest; };
    auto bounded = [](double v) { return std::isfinite(v) && v < largest ? v : largest; };
    bool tension = in.n >= negligible;
    // In fire lateral-torsional buckling has its own expression, x.lt, so the flexural ones take
    // the moment unreduced.
    double chiLT = in.fire ? 1.0 : in.chiLT;
    double chiZT = in.torsional ? std::min(in.chiZ, in.chiT) : in.chiZ;
    // (6.61) and (6.62) are one pair: where the member buckles about the other axis, an axis of
    // λ̄ ≤ 0.2 keeps its expression with χ = 1 (Table B.1 gives its k there too); leaving it out
    // left a stocky axis's moment to the plastic section check alone.
    const bool compressed = in.n <= -negligible && !in.fire;
    const bool stockyY = compressed && in.checkedY && (in.bucklingZ || in.torsional);
    const bool stockyZ = compressed && in.checkedZ && in.bucklingY;
    auto expression = [&](bool buckling, bool stocky, double kMy, double kMz, double chi) {
        if (buckling)
            return kMy * over(in.uMy, chiLT) + kMz * in.uMz + over(in.uN, chi);
        if (!in.lt && !stocky)
            return 0.0;
        // Tension neither adds to nor relieves the sum: only the moments count, with the reduction
        // factor for the tension case.
        if (tension)
            return in.fire ? 0.0 : kMy * over(in.uMy, in.chiLTTension) + kMz * in.uMz;
        return kMy * over(in.uMy, chiLT) + kMz * in.uMz + in.uN;
    };
    x.y = bounded(expression(in.bucklingY, stockyY, k.kyy, k.kyz, in.chiY));
    // Torsional buckling enters with χ_T where flexural buckling about z is not checked (a second-
    // order analysis covers flexure, never torsion).
    x.z = bounded(expression(in.bucklingZ || in.torsional, stockyZ, k.kzy, k.kzz, chiZT));
    if (!in.lt)
        x.lt = 0.0;
    else if (!in.fire)
        x.lt = over(in.uLT, in.chiLT);
    else if (!(in.kLT > 0) || !(in.kLT < largest))
        x.lt = largest;
    else if (in.n >= 0)
        x.lt = k.kyy * over(in.uMy, in.chiLT) + k.kyz * in.uMz;
    else if (in.ltAxis == 3)
        x.lt = in.kLT * over(in.uMz, in.chiLT) + over(in.uN, std::min(in.chiY, in.chiT)) + k.kyy * in.uMy;
    else
        x.lt = in.kLT * over(in.uMy, in.chiLT) + over(in.uN, std::min(in.chiZ, in.chiT)) + k.kzz * in.uMz;
    x.lt = bounded(x.lt);
    return x;
}

// EN 1993-1-2 (4.22) in °C: μ0 = 0.5 gives 39.19·ln(14.73 − 1) + 482 = 585. Above 1, or for NaN,
// no temperature is defined and `largest` comes back; the floor on μ0 keeps the power and the
// logarithm finite at 0.
double CEuroStavKontroll::GetCriticalTemperature(double mu0, bool class4)
{
    if (!(mu0 <= 1.0))
        return largest;
    mu0 = std::max(mu0, minDegreeOfUtilisation);
    double theta = 39.19 * std::log(1.0 / (0.9674 * std::pow(mu0, 3.833)) - 1.0) + 482.0;
    return class4 ? std::min(theta, class4CriticalTemperature) : theta;
}

// Refuses only in fire and above the limit temperature. The document serves just for the warning
// and may be null; the answer is the same without it.
bool CEuroStavKontroll::IsClass4Allowed(bool fire, double temperature, double limit, CTovDocument* document)
{
    if (!fire || !(temperature > limit))
        return true;
    if (document)
        document->WarnOnce(warnClass4InFire, true, 0);
    return false;
}
