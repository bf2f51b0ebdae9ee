/*
 * Turns linear stresses over a plate part into a cross-section class, or into the lengths that
 * stay effective when it buckles. The two Part functions fetch stresses and geometry from the
 * profile and hand them to their Stresses counterparts, which first find the compressed fraction α
 * and √k_σ. Pass 0 then compares the slenderness with the class limits; a positive pass goes
 * through the reduction factor ρ to the effective widths. A √k_σ of 0 marks an uncompressed part
 * and makes ρ equal 1. No state is kept between calls.
 */
#include "Classification.h"

#include "StlProfil.h"

#include <algorithm>
#include <cmath>

namespace {
// Keeps a zero stress out of the compressed branches, where the stress becomes a divisor. The same
// tolerance serves for α, √k_σ and lengths.
constexpr float zero = 1e-19f;

bool compressed(float sigma) { return sigma < -zero; }

// The stresses at the two ends of the flat part, d in from each fibre: σ = σa + (σb − σa)·x/h.
void flatEndStresses(float sigmaA, float sigmaB, float h, float d, float& sigma1, float& sigma2)
{
    // Without a height f is 0, so the fibre stresses are used as they are and nothing is divided
    // by zero.
    const float f = h > zero ? d / h : 0.0f;
    sigma1 = sigmaA + (sigmaB - sigmaA) * f;
    sigma2 = sigmaB + (sigmaA - sigmaB) * f;
}
}

float GetStressRatioPsi(float sigmaA, float sigmaB, float h, float d, float& psi)
{
    float sigma1 = 0, sigma2 = 0;
    flatEndStresses(sigmaA, sigmaB, h, d, sigma1, sigma2);
    const float most = std::max(sigma1, sigma2);
    const float least = std::min(sigma1, sigma2);
    psi = 0;
    if (!compressed(least))
        return 0;
    // least is negative here, so tension at the other end makes ψ negative: −100 and 50 give −0.5,
    // while −100 and 400 give −4, held at −3.
    psi = std::max(most / least, -3.0f);
    if (most < zero)
        return 1;
    // Taken from the stresses, not from ψ, so the hold at −3 does not distort it: −100 and 50 give
    // 100/150 = 0.67.
    return -least / (most - least);
}

// EN 1993-1-5 Table 4.1: k_σ = 8.2/(ψ + 1.05) for ψ > 0, 7.81 − 6.29ψ + 9.78ψ² down to −1,
// 5.98(1 − ψ)² below.
float GetBucklingFactorInternal(float sigmaA, float sigmaB, float h, float d, float& psi, float& sqrtK)
{
    const float alpha = GetStressRatioPsi(sigmaA, sigmaB, h, d, psi);
    float k = 0;
    // An uncompressed part also has ψ = 0, which would pick the middle formula and give 7.81; the
    // test on α leaves k at 0.
    if (alpha >= zero) {
        if (psi > 0)
            k = 8.2f / (psi + 1.05f);
        else if (psi > -1)
            k = 7.81f - 6.29f * psi + 9.78f * psi * psi;
        else
            k = 5.98f * (1 - psi) * (1 - psi);
    }
    sqrtK = std::sqrt(k);
    return alpha;
}

// EN 1993-1-5 Table 4.2, ψ the ratio of the less to the more compressed edge's stress.
float GetBucklingFactorOutstand(float sigmaRoot, float sigmaTip, float& sqrtK, bool& tipCompressed)
{
    sqrtK = 0;
    tipCompressed = false;
    if (!compressed(sigmaRoot) && !compressed(sigmaTip))
        return 0;
    bool largestAtTip;
    float g;
    if (!compressed(sigmaRoot)) {
        tipCompressed = true;
        largestAtTip = true;
        g = sigmaRoot / sigmaTip;
    } else {
        // A tip at zero stress counts as compressed. ψ is then 0 and α is 1, for which both
        // divisors in GetOutstandClass are equal.
        tipCompressed = sigmaTip < zero;
        largestAtTip = false;
        g = sigmaTip / sigmaRoot;
    }
    // A ratio above 1 means the tip is the more compressed edge, so the ratio is inverted and the
    // tip formula applies. Root −100 and tip −200 give g = 2, then ψ = 0.5 and k = 0.4825.
    if (g > 1) {
        g = 1 / g;
        largestAtTip = !largestAtTip;
    }
    // EN 1993-1-5 Table 4.2 ends at ψ = −3 with the tip the more compressed and at ψ = −1 with the
    // root: k_σ is held there (23.8 for the root), never extrapolated.
    const float psi = std::max(g, largestAtTip ? -3.0f : -1.0f);
    float k;
    // Uniform compression takes the table's 0.43 (its 0.578/(ψ + 0.34) holds for 1 > ψ ≥ 0 and
    // gives 0.431 at ψ = 1).
    if (!largestAtTip)
        k = psi >= 1 ? 0.43f : psi > 0 ? 0.578f / (psi + 0.34f) : 1.70f - 5 * psi + 17.1f * psi * psi;
    else
        k = 0.57f - 0.21f * psi + 0.07f * psi * psi;
    sqrtK = std::sqrt(k);
    if (psi > -zero)
        return 1;
    // The edges differ in sign here, and α uses the stresses rather than the held ψ: root 100 and
    // tip −300 give 300/400 = 0.75.
    return tipCompressed ? -sigmaTip / (sigmaRoot - sigmaTip) : -sigmaRoot / (sigmaTip - sigmaRoot);
}

// EN 1993-1-1 Table 5.2, internal parts, with the table's own two class-3 limits.
int GetInternalPartClass(float epsilon, float alpha, float psi, float slenderness)
{
    // Must come first, since an α of 0 would be a divisor in the limits below.
    if (alpha < zero)
        return 1;
    // The class-1 limits of the two branches meet at α = 0.5, both giving 72ε. Full compression
    // gives 33ε for class 1 and 38ε for class 2.
    if (alpha > 0.5f) {
        if (slenderness <= 396 * epsilon / (13 * alpha - 1))
            return 1;
        if (slenderness <= 456 * epsilon / (13 * alpha - 1))
            return 2;
    } else {
        if (slenderness <= 36 * epsilon / alpha)
            return 1;
        if (slenderness <= 41.5f * epsilon / alpha)
            return 2;
    }
    if (psi > -1)
        return slenderness <= 42 * epsilon / (0.67f + 0.33f * psi) ? 3 : 4;
    return slenderness <= 62 * epsilon * (1 - psi) * std::sqrt(-psi) ? 3 : 4;
}

// EN 1993-1-1 Table 5.2, outstand flanges.
int GetOutstandClass(float epsilon, float alpha, bool tipCompressed, float sqrtK, float slenderness)
{
    if (alpha < zero)
        return 1;
    // Compression at the root allows more slenderness than at the tip: α = 0.64 gives a class-1
    // limit of 17.6ε against 14.1ε.
    const float divisor = tipCompressed ? alpha : alpha * std::sqrt(alpha);
    if (slenderness <= 9 * epsilon / divisor)
        return 1;
    if (slenderness <= 10 * epsilon / divisor)
        return 2;
    // Uniform compression has k = 0.43, for which 21ε√k is only 13.8ε; the first test supplies the
    // full 14ε.
    if ((slenderness <= 14 * epsilon && alpha >= 1) || slenderness <= 21 * epsilon * sqrtK)
        return 3;
    return 4;
}

// λp = (c/t)/(28.4 ε √k_σ); internal ρ = (λp − 0.055(3 + ψ))/λp², outstand (λp − 0.188)/λp².
float GetPlateReductionFactor(float epsilon, float sqrtK, float slenderness, float psi, bool outstand)
{
    const float denominator = 28.4f * epsilon * sqrtK;
    // The negated comparison also catches a denominator that is not a number.
    if (sqrtK <= zero || !(denominator > zero))
        return 1;
    const float lambda = slenderness / denominator;
    float rho = 1;
    // ψ plays no part in the outstand formula.
    if (outstand) {
        if (lambda > 0.748f)
            rho = (lambda - 0.188f) / (lambda * lambda);
    } else if (lambda > 0.5f + std::sqrt(0.085f - 0.055f * psi)) {
        rho = (lambda - 0.055f * (3 + psi)) / (lambda * lambda);
    }
    // Needed just above the outstand threshold, where λ = 0.748 gives a ρ of about 1.001.
    return std::min(rho, 1.0f);
}

// ψ ≥ 0: b_eff = ρc, b_e1 = 2b_eff/(5 − ψ), b_e2 = b_eff − b_e1; ψ < 0: b_c = c/(1 − ψ),
// b_eff = ρb_c, b_e1 = 0.4b_eff, b_e2 = 0.6b_eff plus the tension zone c − b_c.
void GetEffectiveWidthsInternal(float sigmaA, float sigmaB, float h, float d, float rho, float& lengthA,
                                float& lengthB)
{
    lengthA = lengthB = h / 2;
    float sigma1 = 0, sigma2 = 0;
    flatEndStresses(sigmaA, sigmaB, h, d, sigma1, sigma2);
    const float most = std::min(sigma1, sigma2);
    if ((sigmaA >= 0 && sigmaB >= 0) || !compressed(most))
        return;
    // Not held at −3 as in GetStressRatioPsi, so b_c ends at the actual point of zero stress.
    const float psi = std::max(sigma1, sigma2) / most;
    const float c = h - 2 * d;
    float be1, be2;
    if (psi >= 0) {
        const float beff = rho * c;
        be1 = 2 * beff / (5 - psi);
        be2 = beff - be1;
    } else {
        // With ψ = −1, c = 0.3 and ρ = 0.8, b_c is 0.15, b_e1 0.048 and b_e2 0.072 + 0.15 = 0.222.
        // The 0.03 left out is (1 − ρ)b_c.
        const float bc = c / (1 - psi);
        const float beff = rho * bc;
        be1 = 0.4f * beff;
        be2 = 0.6f * beff + (c - bc);
    }
    // b_e1 belongs to the more compressed end. Adding d keeps the zone outside the flat part whole
    // at both ends.
    const bool aMoreCompressed = sigma1 <= sigma2;
    lengthA = d + (aMoreCompressed ? be1 : be2);
    lengthB = d + (aMoreCompressed ? be2 : be1);
}

// ψ ≥ 0: ρc from the root; ψ < 0: only the compression zone b_c = c/(1 − ψ) is reduced.
void GetEffectiveWidthsOutstand(float sigmaRoot, float sigmaTip, float width, float d, float rho, float& tipLength,
                                float& rootLength)
{
    rootLength = width;
    tipLength = 0;
    if (!compressed(sigmaRoot) && !compressed(sigmaTip))
        return;
    const float c = width - d;
    const bool tipMore = sigmaTip < sigmaRoot;
    const float psi = tipMore ? sigmaRoot / sigmaTip : sigmaTip / sigmaRoot;
    if (psi >= 0) {
        rootLength = d + rho * c;
        return;
    }
    const float bc = c / (1 - psi);
    if (tipMore) {
        // The tension zone adjoins the root, so the effective part is one piece and the loss is at
        // the tip: c = 0.1, ψ = −1 and ρ = 0.8 give d + 0.05 + 0.04.
        rootLength = d + (c - bc) + rho * bc;
    } else {
        // Here the lost strip lies between the reduced root zone and the tension zone, which is
        // therefore returned separately as the tip length.
        rootLength = d + rho * bc;
        tipLength = sigmaTip > 0 ? c - bc : 0.0f;
    }
}

float GetFlangeInducedBucklingK(int flangeClass)
{
    switch (flangeClass) {
    case 1: return 0.3f;
    case 2: return 0.4f;
    case 3: case 4: return 0.55f;
    default: return 0;
    }
}

int ClassifyInternalPart(CStlProfil* profile, CKsRecordList* points, float epsilon, float slenderness, int part,
                         float& length1, float& length2, float& alpha, int pass, float plasticAlpha)
{
    float sigmaA = 0, sigmaB = 0, h = 0, d = 0;
    // A negative pass reads the stresses of mode 0. When there is no geometry the function returns
    // before writing the lengths or α, so the caller's values remain in them.
    if (!profile || !profile->GetWebPartGeometry(points, part, sigmaA, sigmaB, h, d, std::max(pass, 0)))
        return 4;
    return ClassifyInternalStresses(sigmaA, sigmaB, h, d, epsilon, slenderness, length1, length2, alpha, pass,
                                    plasticAlpha);
}

int ClassifyInternalStresses(float sigmaA, float sigmaB, float h, float d, float epsilon, float slenderness,
                             float& length1, float& length2, float& alpha, int pass, float plasticAlpha)
{
    float psi = 0, sqrtK = 0;
    alpha = GetBucklingFactorInternal(sigmaA, sigmaB, h, d, psi, sqrtK);
    length1 = length2 = h / 2;
    if (pass == 0) {
        // A part that the stresses leave uncompressed stays class 1 whatever the plastic α.
        const bool plastic = alpha >= zero && plasticAlpha >= 0;
        return GetInternalPartClass(epsilon, plastic ? plasticAlpha : alpha, psi, slenderness);
    }
    // The class limits are not consulted here: a stocky part is also answered as class 4, but with
    // ρ = 1 its two lengths add up to h.
    if (pass > 0) {
        const float rho = GetPlateReductionFactor(epsilon, sqrtK, slenderness, psi, false);
        GetEffectiveWidthsInternal(sigmaA, sigmaB, h, d, rho, length1, length2);
    }
    return 4;
}

int ClassifyOutstandPart(CStlProfil* profile, CKsRecordList* points, float epsilon, float slenderness, int part,
                         float& length1, float& alpha, float& length2, int pass, float plasticAlpha,
                         bool plasticTipCompressed)
{
    float sigmaTip = 0, sigmaRoot = 0, width = 0, d = 0;
    // The profile gives the tip stress before the root stress, the order ClassifyOutstandStresses
    // takes them in.
    if (!profile || !profile->GetFlangePartGeometry(points, part, sigmaTip, sigmaRoot, width, d, std::max(pass, 0)))
        return 4;
    return ClassifyOutstandStresses(sigmaTip, sigmaRoot, width, d, epsilon, slenderness, length1, alpha, length2, pass,
                                    plasticAlpha, plasticTipCompressed);
}

int ClassifyOutstandStresses(float sigmaTip, float sigmaRoot, float width, float d, float epsilon, float slenderness,
                             float& length1, float& alpha, float& length2, int pass, float plasticAlpha,
                             bool plasticTipCompressed)
{
    float sqrtK = 0;
    bool tipCompressed = false;
    alpha = GetBucklingFactorOutstand(sigmaRoot, sigmaTip, sqrtK, tipCompressed);
    // length1 is measured from the root and length2 from the tip. The full width at the root is
    // the answer unless a positive pass reduces it.
    length1 = width;
    length2 = 0;
    if (pass == 0) {
        // As for internal parts: an outstand the stresses leave uncompressed stays class 1.
        if (alpha >= zero && plasticAlpha >= 0)
            return GetOutstandClass(epsilon, plasticAlpha, plasticTipCompressed, sqrtK, slenderness);
        return GetOutstandClass(epsilon, alpha, tipCompressed, sqrtK, slenderness);
    }
    if (pass > 0) {
        const float rho = GetPlateReductionFactor(epsilon, sqrtK, slenderness, 1, true);
        // This call takes the root stress first but the tip length first, hence length2 before
        // length1. All are floats, so a swapped pair would still compile.
        GetEffectiveWidthsOutstand(sigmaRoot, sigmaTip, width, d, rho, length2, length1);
    }
    // A negative pass arrives here with α set and the full width kept.
    return 4;
}
