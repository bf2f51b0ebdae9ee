/*
 * Computes the constants of an angle section from its leg lengths h and b, thickness t and root
 * radius r, then its stresses, class and moment resistances. Loads become stresses at points 0 to
 * 7, classification reads those stresses, and for class 4 it writes effective areas and centroid
 * shifts into the result, which the stress and resistance functions read back. All of this works
 * about the leg axes y, z or the principal axes u, v. The shared flag m_principal holds the
 * choice, so the points must be filled in the wanted axes before the section is classified or its
 * resistance asked for.
 */
#include "StlLProfil.h"

#include "CapacityRecords.h"
#include "CheckResults.h"
#include "Classification.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "SectionOutline.h"
#include "SectionResults.h"
#include "StaalMatKsRec.h"
#include "StalGeomQuery.h"
#include "SteelNeighbours.h"
#include "StressPoints.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

KS_IMPLEMENT_SERIAL(CStlProfil_L, CStlProfil, 510)

namespace {
// Threshold below which a quantity counts as missing. It must stay far below real constants: the
// warping constant of a 20 × 20 × 3 mm angle is about 1.2e-14 m⁶.
constexpr float zero = 1e-19f;
constexpr float pi = std::numbers::pi_v<float>;
// The area between a square corner and a quarter circle of radius r is k1·r², its centroid csf·r
// from both sides of the corner, its second moment kI·r⁴ about its own centroid. For r = 12 mm:
// 30.9 mm², 2.68 mm and 156 mm⁴.
constexpr double k1 = 1 - std::numbers::pi / 4;
constexpr double csf = (10 - 3 * std::numbers::pi) / (12 - 3 * std::numbers::pi);
constexpr double kI = 1.0 / 3 - std::numbers::pi / 16 - 1 / (36 - 9 * std::numbers::pi);
constexpr float tolerancePercent = 1.0f;
constexpr float largest = std::numeric_limits<float>::max();

float sq(float x) { return x * x; }
// A divisor at or near zero gives 0 instead of infinity, so a row without the dimension or
// constant yields a zero stress or slenderness further on.
float over(float value, float divisor) { return std::fabs(divisor) > zero ? value / divisor : 0.0f; }
float forceOf(CStaalKapSnittRec* load, int field) { return load ? load->GetFieldFloat(field) : 0.0f; }

// One part of the outline: signed area (m²) at its centroid (y, z from the heel) with its own
// second moments.
struct Part {
    // A part taken away carries negative a, iy and iz, so the same sums serve both kinds.
    double a, y, z, iy, iz;
};
}

void CStlProfil_L::DescribeFields(CKsDataExchange* pDX)
{
    DescribeAngleFields(pDX);
    KsSetupSteelFieldFormats(pDX, this, recordType);
}

void CStlProfil_L::DescribeAngleFields(CKsDataExchange* pDX)
{
    using namespace KsField;
    constexpr unsigned dimension = hasDefault | fixedLower | userLower;
    CStlProfil::DescribeFields(pDX);
    // The field id doubles as the index into m_f, shifted by firstValueField, so a new field needs
    // its place in the numbering and in the array alike.
    for (int id = firstValueField; id < fieldCount; ++id) {
        const char* format = "%.3e";
        unsigned flags = hasDefault;
        if (id == fieldSurface || id == fieldCz || id == fieldCy || id == fieldDistU || id == fieldDistV)
            format = "%.4f";
        else if (id == fieldMass)
            format = "%.2f";
        else if (id == fieldTanAlpha)
            format = "%.3f";
        else if (id == fieldH || id == fieldB)
            format = "%.3f", flags = dimension;
        else if (id == fieldT || id == fieldR)
            format = "%.4f", flags = dimension;
        AddFloatField(pDX, &m_f[id - firstValueField], id, flags, 0, format);
    }
}

bool CStlProfil_L::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    // Relies on the order of the ids: one moved into or out of the range from fieldH to fieldT
    // changes what triggers a recomputation.
    const bool dimension = (id >= fieldH && id <= fieldT) || id == fieldR;
    // Rows whose constants are given rather than computed keep them when a dimension changes; the
    // base class then handles the change.
    if ((flags & KsChange::checkAfter) && dimension && AreConstantsComputed()) {
        ComputeDerivedValues();
        return true;
    }
    return CStlProfil::OnFieldChanged(value, flags, destination, id);
}

// The section constants come first because the web area below is a share of the fresh A. Where
// constants are not computed, a stored web area or surface is kept and just a missing one is
// filled in.
void CStlProfil_L::ComputeDerivedValues()
{
    const bool computed = AreConstantsComputed();
    if (computed)
        ComputeSectionConstants();
    const float h = GetFieldFloat(fieldH), b = GetFieldFloat(fieldB), r = GetFieldFloat(fieldR);
    const unsigned flags = KsChange::checkBefore | KsChange::checkAfter;
    // The vertical leg's share of A by leg length: 2400 mm² with h = 150 and b = 100 gives 1440
    // mm².
    if (computed || GetFieldFloat(fieldWebArea) < zero)
        ChangeFieldFloat(over(GetFieldFloat(fieldA) * h, h + b), flags, nullptr, fieldWebArea);
    if (computed || GetFieldFloat(fieldSurface) < zero)
        ChangeFieldFloat(2 * (h + b) - (2 - pi / 2) * r, flags, nullptr, fieldSurface);
}

// The outline as two legs, the root fillet and the two toe roundings taken away; the corner t × t
// belongs to the vertical leg only.
void CStlProfil_L::ComputeSectionConstants()
{
    const double h = GetFieldFloat(fieldH), b = GetFieldFloat(fieldB), t = GetFieldFloat(fieldT);
    const double r = GetFieldFloat(fieldR), r2 = r / 2;
    const double r4 = r * r * r * r, r24 = r2 * r2 * r2 * r2;
    // The horizontal leg starts at y = t so that the corner is not counted twice, and the toes are
    // rounded with r/2. For 100 × 100 × 10 with r = 12 the areas are 1000 + 900 + 30.9 − 2 · 7.7,
    // about 1915 mm².
    const Part parts[] = {
        {t * h, t / 2, h / 2, t * h * h * h / 12, h * t * t * t / 12},
        {(b - t) * t, (b + t) / 2, t / 2, (b - t) * t * t * t / 12, t * (b - t) * (b - t) * (b - t) / 12},
        {k1 * r * r, t + csf * r, t + csf * r, kI * r4, kI * r4},
        {-k1 * r2 * r2, t - csf * r2, h - csf * r2, -kI * r24, -kI * r24},
        {-k1 * r2 * r2, b - csf * r2, t - csf * r2, -kI * r24, -kI * r24},
    };
    double a = 0, sy = 0, sz = 0;
    for (const Part& p : parts)
        a += p.a, sy += p.a * p.y, sz += p.a * p.z;
    // Without an area there is no centroid to divide out, and the stored constants stay as they
    // are.
    if (a < zero)
        return;
    const double cy = sy / a, cz = sz / a;
    double iy = 0, iz = 0, product = 0;
    for (const Part& p : parts) {
        iy += p.iy + p.a * (p.z - cz) * (p.z - cz);
        iz += p.iz + p.a * (p.y - cy) * (p.y - cy);
        product -= p.a * (p.y - cy) * (p.z - cz);   // −I_yz, positive for an angle
    }
    // The principal axes and the extreme fibres of the exact outline, root fillet and toes
    // included: the thin-walled angle is off by up to a tenth in tan α for unequal legs.
    const KsSectionOutline::Section outline = KsSectionOutline::Angle(h, b, t, r);
    // The angle that makes Iu the largest second moment. With a positive product atan2 lies
    // between 0 and π, so α lies between 0 and 90°: equal legs have iy = iz and get 45°, and h < b
    // gives more than 45°.
    double alpha = 0.5 * std::atan2(2 * product, iy - iz);
    if (alpha < 0)
        alpha += pi / 2;
    const double c = std::cos(alpha), s = std::sin(alpha);
    const double iu = iy * c * c + iz * s * s + product * std::sin(2 * alpha);
    const double iv = iy * s * s + iz * c * c - product * std::sin(2 * alpha);
    const double distU = outline.ExtremeDistance(alpha);
    const double distV = outline.ExtremeDistance(alpha + pi / 2);

    const std::string name = GetFieldString(fieldName);
    auto store = [&](double value, int field, float tolerance) {
        CheckTableValue(name, 0, static_cast<float>(value), field, tolerance);
    };
    store(a, fieldA, tolerancePercent);
    // A density of 7850 kg/m³ on an area in m²: 0.001915 m² gives 15.0 kg/m.
    store(1000 * 7.85 * a, fieldMass, tolerancePercent);
    store(cy, fieldCy, tolerancePercent);
    store(cz, fieldCz, tolerancePercent);
    store(iy, fieldIy, tolerancePercent);
    store(iz, fieldIz, tolerancePercent);
    // Wy and Wz belong to the leg tips, Wy2 and Wz2 to the heel. With iy = 177 cm⁴, h = 100 mm and
    // cz = 28.2 mm the two are 24.7 and 62.8 cm³; GetSectionModulus takes the smaller for class 3.
    store(iy / (h - cz), fieldWy, tolerancePercent);
    store(iz / (b - cy), fieldWz, tolerancePercent);
    store(iy / cz, fieldWy2, tolerancePercent);
    store(iz / cy, fieldWz2, tolerancePercent);
    // The thin-plate sum of l·t³/3 with both legs at full length, so the corner counts in each:
    // 200 · 10³ / 3 = 66 667 mm⁴ for 100 × 100 × 10.
    store((b + h) * t * t * t / 3, fieldIT, tolerancePercent);
    store((b * b * b + h * h * h) * t * t * t / 36, fieldIw, tolerancePercent);
    store(std::tan(alpha), fieldTanAlpha, 0);
    store(iu, fieldIu, 0);
    store(iv, fieldIv, 0);
    store(distU, fieldDistU, 0);
    store(distV, fieldDistV, 0);
    store(distU > zero ? iu / distU : 0.0, fieldWu, 0);
    store(distV > zero ? iv / distV : 0.0, fieldWv, 0);
    // Listed for the table; an angle is never checked plastically.
    store(outline.PlasticModulus(0), fieldWpy, tolerancePercent);
    store(outline.PlasticModulus(pi / 2), fieldWpz, tolerancePercent);
}

float CStlProfil_L::GetAlpha() { return std::atan(GetFieldFloat(fieldTanAlpha)); }

// Needs the stress points filled beforehand, in the axes that m_principal names. Without a
// material it returns 0, but the section values have been stored by then.
int CStlProfil_L::ClassifySection(CKsRecordList* points, CStalKapTverrResult* result, CStaalMatKsRec* material)
{
    StoreSectionValues(result);
    if (!material)
        return 0;
    const int sectionClass = ClassifyLegs(points, result, material);
    if (result) {
        // EN 1993-1-5 (8.1) with the compressed leg's partner as the web.
        const float h = GetFieldFloat(fieldH), b = GetFieldFloat(fieldB), t = GetFieldFloat(fieldT);
        CStlProfilQuery query(this);
        const bool fire = material->IsFireActive();
        const float ratio = static_cast<float>(material->GetModulusRatio(&query, fire));
        const float k = GetFlangeInducedBucklingK(sectionClass);
        // 1 says that the condition holds, 2 that it does not. With one thickness the ratio of web
        // to flange area becomes h/b: h = 200, b = 100, t = 10 and k·ratio = 300 give 424 against
        // h/t = 20, so 1. The horizontal leg is tested just where the heel is not the more
        // compressed end of the vertical one.
        int vertical = 1, horizontal = 1;
        if (GetCompressedFlange(points) == 3)
            vertical = k * ratio * std::sqrt(over(h, b)) >= over(h, t) ? 1 : 2;
        else if (GetCompressedLegB(points) == 4)
            horizontal = k * ratio * std::sqrt(over(b, h)) >= over(b, t) ? 1 : 2;
        KsStoreFlangeBuckling(result, vertical, horizontal);
    }
    return sectionClass;
}

// Takes the worse of two verdicts: the outstand class of each leg under its own stress
// distribution, and the angle rule for the section as a whole. Class 4 then gets its effective
// sections.
int CStlProfil_L::ClassifyLegs(CKsRecordList* points, CStalKapTverrResult* result, CStaalMatKsRec* material)
{
    const float h = GetFieldFloat(fieldH), b = GetFieldFloat(fieldB), t = GetFieldFloat(fieldT);
    CStlProfilQuery query(this);
    const bool fire = material->IsFireActive();
    const float epsilon = static_cast<float>(material->GetEpsilon(&query, fire, fire));
    const float mean = over(h + b, 2 * t);
    // Each leg's slenderness is capped at the mean of both, which eases the longer leg: 150 × 100
    // × 10 gives 12.5 and 10 instead of 15 and 10.
    const float slenderness[2] = {std::min(over(h, t), mean), std::min(over(b, t), mean)};

    // The angle rule of Table 5.2: only compression makes an angle slender.
    float least = largest;
    for (int i = 0; i < stressPointCount; ++i)
        least = std::min(least, GetNormalStressPart(points, i, 0));
    // Tension is positive, so a least stress above zero means that no point is compressed and the
    // rule is skipped. An unstressed point is enough to bring the rule in.
    int ruleClass = 1;
    // With ε = 1, 100 × 100 × 10 has 10 for both ratios and is class 3. At t = 8 both are 12.5:
    // h/t passes its limit of 15 but the mean exceeds 11.5, so class 4.
    if (!(least > zero))
        ruleClass = over(h, t) <= 15 * epsilon && mean <= 11.5f * epsilon ? 3 : 4;

    float root = 0, tip = 0, alpha = 0;
    int legClass = 0;
    for (int j = 0; j < 2; ++j)
        legClass = std::max(legClass, ClassifyOutstandPart(this, points, epsilon, slenderness[j], j, root, alpha, tip, 0));
    const int sectionClass = std::max(legClass, ruleClass);

    if (result) {
        if (KsHasResultField(result, CStalKapTverrResultEuro::fieldOwnPlasticModuli))
            result->SetFieldBool(false, CStalKapTverrResultEuro::fieldOwnPlasticModuli);
        if (m_principal) {
            const float wu = GetFieldFloat(fieldWu), wv = GetFieldFloat(fieldWv);
            KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplY, wv);
            KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplZ, wu);
            KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplFlangesY, wv / 2);
            KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplFlangesZ, wu / 2);
        } else {
            // Elastic moduli go into the plastic fields, so whoever reads those gets no plastic
            // reserve. Class 3 does not look at a result, hence the nullptr.
            KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplY, GetSectionModulus(axisY, 3, nullptr));
            KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplZ, GetSectionModulus(axisZ, 3, nullptr));
            KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplFlangesY, 0);
            KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplFlangesZ, 0);
        }
    }
    if (sectionClass == 4) {
        // One pass for each action alone: 1 for N, 2 for the moment in the My stresses, 3 for that
        // in the Mz stresses. Each loses different strips of the legs and so gets its own area,
        // shifts and second moments.
        for (int pass = 1; pass <= 3; ++pass) {
            float roots[2] = {}, tips[2] = {};
            for (int j = 0; j < 2; ++j)
                ClassifyOutstandPart(this, points, epsilon, slenderness[j], j, roots[j], alpha, tips[j], pass);
            // ClassifyOutstandPart hands back the root portion before the tip portion, while this
            // call takes tips first. Exchanged arrays would put the lost strip in the wrong place
            // along the leg.
            ComputeEffectiveSection(result, tips, roots, pass);
        }
    }
    return sectionClass;
}

// Each leg as its tip and root lengths, thickness t, the corner counted once; ze from the heel,
// ye from the tip of the horizontal leg. The shift is measured on the same plates, from the
// centroid of both whole legs: the effective area leaves the root fillet out, and a shift from
// the real outline's centroid (which the fillet draws towards the heel) would come out short.
void CStlProfil_L::ComputeEffectiveSection(CStalKapTverrResult* result, const float tip[2], const float root[2],
                                           int loadType)
{
    if (!result)
        return;
    const float h = GetFieldFloat(fieldH), b = GetFieldFloat(fieldB), t = GetFieldFloat(fieldT);
    const float l1h = tip[0], l2h = root[0], l1b = tip[1], l2b = root[1];
    // The corner square lies in the root portions of both legs and is taken off once. Legs of 100
    // × 10 with 90 mm left at the heel give 10 · 180 − 100 = 1700 mm², against 1900 for the whole
    // plates.
    const float a = t * (l1h + l2h + l1b + l2b) - t * t;
    if (!(a > zero))
        return;
    const float ze = (t * ((h - l1h / 2) * l1h + l2h * l2h / 2) + t * t / 2 * (l1b + l2b) - t * t * t / 2) / a;
    const float ye = (t * ((b - l2b / 2) * l2b + l1b * l1b / 2) + t * (l1h + l2h) * (b - t / 2) - t * t * (b - t / 2)) / a;
    const float plates = t * (h + b) - t * t;
    const float czPlates = (t * h * h / 2 + (b - t) * t * t / 2) / plates;
    const float cyPlates = (t * b * b / 2 + (h - t) * t * t / 2) / plates;
    // For those legs ze = 26.18 and czPlates = 28.68, so dz = −2.51 mm, towards the heel. dy comes
    // out as +2.51, because ye counts from the leg tip and the y of the stress points also grows
    // towards the heel.
    const float dz = ze - czPlates;
    const float dy = ye - (b - cyPlates);
    // Each portion enters with its own second moment and its distance from the shifted centroid;
    // the last two terms remove the corner square that both legs contain.
    float iy = t * (l1h * l1h * l1h / 12 + l2h * l2h * l2h / 12 + sq(ze - l2h / 2) * l2h + sq(ze - h + l1h / 2) * l1h +
                    (l1b + l2b) * (t * t / 12 + sq(ze - t / 2))) -
               t * t * sq(ze - t / 2) - t * t * t * t / 12;
    float iz = t * (l1b * l1b * l1b / 12 + l2b * l2b * l2b / 12 + sq(ye - l1b / 2) * l1b + sq(ye - b + l2b / 2) * l2b) +
               (l1h + l2h - t) * (t * sq(b - t / 2 - ye) + t * t * t / 12);
    if (m_principal) {
        // The corner lies in both legs' strips: once taken away.
        const float p = t * (((h - l1h / 2 - ze) * l1h + (l2h / 2 - ze) * l2h) * (b - ye - t / 2) +
                             ((l2b / 2 - b + ye) * l2b + (ye - l1b / 2) * l1b) * (ze - t / 2)) -
                        t * t * (b - t / 2 - ye) * (t / 2 - ze);
        // Turned by the α of the gross section: the lost strips change Iu and Iv but not the
        // directions they refer to.
        const float alpha = GetAlpha(), c = std::cos(alpha), s = std::sin(alpha);
        const float iu = iy * c * c + iz * s * s + p * std::sin(2 * alpha);
        const float iv = iy * s * s + iz * c * c - p * std::sin(2 * alpha);
        // The result has one pair of fields for both sets of axes, so from here iy and iz carry Iu
        // and Iv.
        iy = iu, iz = iv;
    }
    KsStoreEffectiveValues(result, loadType, a, iy, iz, dy, dz);
}

// Part 0 is the vertical leg from point 0 to the heel, part 1 the horizontal leg from point 5 to
// the heel. The width has the same cap as the slenderness in ClassifyLegs and must keep it: 150 ×
// 100 gives 125 and 100 mm.
bool CStlProfil_L::GetFlangePartGeometry(CKsRecordList* points, int part, float& sigmaTip, float& sigmaRoot,
                                         float& c, float& t, int stressMode)
{
    if (part < 0 || part > 1)
        return false;
    const float h = GetFieldFloat(fieldH), b = GetFieldFloat(fieldB);
    sigmaTip = GetNormalStressPart(points, part == 0 ? 0 : 5, stressMode);
    sigmaRoot = GetNormalStressPart(points, 4, stressMode);
    c = std::min(part == 0 ? h : b, (h + b) / 2);
    t = 0;
    return true;
}

// Taken from the gross section whatever its class; an unknown axis gives 0.
float CStlProfil_L::GetRadiusOfGyration(int axis)
{
    int field = 0;
    switch (axis) {
    case axisY: field = fieldIy; break;
    case axisZ: field = fieldIz; break;
    case axisU: field = fieldIu; break;
    case axisV: field = fieldIv; break;
    default: return 0;
    }
    return std::sqrt(std::max(over(GetFieldFloat(field), GetFieldFloat(fieldA)), 0.0f));
}

// Without a result even class 4 falls back to the gross area.
float CStlProfil_L::GetArea(int sectionClass, CStalKapTverrResult* result)
{
    if (sectionClass == 4 && result)
        return result->GetFieldFloat(CStalKapTverrResult::fieldArea);
    return GetFieldFloat(fieldA);
}

float CStlProfil_L::GetSecondMoment(int axis, int sectionClass, CStalKapTverrResult* result)
{
    // For class 4 the axes y and u share one result field, z and v the other. Which pair the
    // numbers belong to was settled by m_principal at classification, so the axis asked for must
    // match that mode.
    const bool first = axis == axisY || axis == axisU;
    if (sectionClass == 4 && result)
        return result->GetFieldFloat(first ? CStalKapTverrResult::fieldIy : CStalKapTverrResult::fieldIz);
    switch (axis) {
    case axisY: return GetFieldFloat(fieldIy);
    case axisZ: return GetFieldFloat(fieldIz);
    case axisU: return GetFieldFloat(fieldIu);
    case axisV: return GetFieldFloat(fieldIv);
    default: return 0;
    }
}

float CStlProfil_L::GetSectionModulus(int axis, int sectionClass, CStalKapTverrResult* result)
{
    const float h = GetFieldFloat(fieldH), b = GetFieldFloat(fieldB);
    switch (sectionClass) {
    case 1:
    case 2:
        return GetFieldFloat(axis == axisY ? fieldWpy : fieldWpz);
    case 3: {
        // Where the row lacks the heel modulus, the one at the tip counts alone; a plain minimum
        // would return 0.
        auto smaller = [&](int one, int other) {
            const float w = GetFieldFloat(other);
            return w > zero ? std::min(GetFieldFloat(one), w) : GetFieldFloat(one);
        };
        switch (axis) {
        case axisY: return smaller(fieldWy, fieldWy2);
        case axisZ: return smaller(fieldWz, fieldWz2);
        case axisU: {
            const float w = GetFieldFloat(fieldWu);
            return w > zero ? w : over(GetFieldFloat(fieldIu), GetFieldFloat(fieldDistU));
        }
        case axisV: {
            const float w = GetFieldFloat(fieldWv);
            return w > zero ? w : over(GetFieldFloat(fieldIv), GetFieldFloat(fieldDistV));
        }
        default: return 0;
        }
    }
    case 4: {
        const float i = GetSecondMoment(axis, 4, result);
        const float shiftY = KsReadResultFloat(result, CStalKapTverrResultEuro::fieldShift31);
        const float shiftZ = KsReadResultFloat(result, CStalKapTverrResultEuro::fieldShift32);
        // The centroid of the section effective in bending, measured from the heel. The shifts
        // follow the stress point axes: y grows towards the heel, hence the minus, and z away from
        // it, hence the plus.
        const float yc = GetFieldFloat(fieldCy) - shiftY, zc = GetFieldFloat(fieldCz) + shiftZ;
        const float alpha = GetAlpha(), c = std::cos(alpha), s = std::sin(alpha);
        switch (axis) {
        case axisY: return over(i, std::max(zc, h - zc));
        case axisZ: return over(i, std::max(yc, b - yc));
        case axisU: {
            // The heel's v. From there the vertical tip lies h·cos α higher and the horizontal tip
            // b·sin α lower, so the heel lies between them and needs no term. Equal legs of 100
            // give vh = 0 and 70.7 mm on both sides.
            const float vh = yc * s - zc * c;
            return over(i, std::max(std::fabs(vh + h * c), std::fabs(vh - b * s)));
        }
        case axisV: {
            // Along u both tips lie on the same side of the heel, which can therefore be the
            // extreme fibre: legs of 100 with yc = zc = 28.2 give 39.9 at the heel and 30.8 at the
            // tips.
            const float uh = yc * c + zc * s;
            return over(i, std::max({std::fabs(uh), std::fabs(uh - b * c), std::fabs(uh - h * s)}));
        }
        default: return 0;
        }
    }
    default:
        return 0;
    }
}

float CStlProfil_L::GetShearArea(int axis, int sectionClass)
{
    switch (axis) {
    case axisY: return GetFieldFloat(fieldB) * GetFieldFloat(fieldT);
    case axisZ: return GetFieldFloat(fieldWebArea);
    case axisU:
    case axisV: return sectionClass == 1 || sectionClass == 2 ? GetFieldFloat(fieldWebArea) : 0.0f;
    default: return 0;
    }
}

// A whole leg from heel to tip serves as the web: the vertical one for z, the horizontal one for
// every other axis.
bool CStlProfil_L::GetWebForShearBuckling(float& area, float& slenderness, float& height, int axis)
{
    const float t = GetFieldFloat(fieldT);
    height = GetFieldFloat(axis == axisZ ? fieldH : fieldB);
    area = height * t;
    slenderness = over(height, t);
    return true;
}

// Reports that there is no strong axis and leaves the argument untouched, so a caller must not
// read it after false. The warning needs a document and is dropped without one.
bool CStlProfil_L::GetStrongAxis(int&)
{
    if (CTovDocument* document = GetDocument())
        document->WarnOnce(warnNoLateralTorsional, false, 0);
    return false;
}

// The fibre at the positive end of the stress point axis: the vertical tip for y, the heel for z.
// With h = 100 and cy = cz = 28.2 that is 71.8 and 28.2 mm. Principal axes give 0.
float CStlProfil_L::GetExtremeFibreDistance(int axis)
{
    if (axis == axisY)
        return GetFieldFloat(fieldH) - GetFieldFloat(fieldCz);
    if (axis == axisZ)
        return GetFieldFloat(fieldCy);
    return 0;
}

// The shear centre at the crossing of the legs' centre lines, (t/2, t/2).
float CStlProfil_L::GetShearCentreDistance(int axis, bool fromCentroid)
{
    // axisY measures along z and axisZ along y. From the centroid the value is a signed
    // coordinate, otherwise the distance from the fibre that GetExtremeFibreDistance uses: h =
    // 100, t = 10, cz = 28.2 give −23.2 or 95 mm for axisY.
    const float t = GetFieldFloat(fieldT);
    switch (axis) {
    case axisY: return fromCentroid ? t / 2 - GetFieldFloat(fieldCz) : GetFieldFloat(fieldH) - t / 2;
    case axisZ: return fromCentroid ? GetFieldFloat(fieldCy) - t / 2 : t / 2;
    // Points 4 and 2 are the heel and the inner corner, with (t/2, t/2) midway. For u and v the
    // value is that coordinate from the centroid, whatever fromCentroid says.
    case axisU: return (GetStressPointU(4) + GetStressPointU(2)) / 2;
    case axisV: return (GetStressPointV(4) + GetStressPointV(2)) / 2;
    default: return 0;
    }
}

float CStlProfil_L::GetMonosymmetryIntegral(int axis)
{
    const float h = GetFieldFloat(fieldH), b = GetFieldFloat(fieldB), t = GetFieldFloat(fieldT);
    const float cy = GetFieldFloat(fieldCy), cz = GetFieldFloat(fieldCz);
    const float iy = GetFieldFloat(fieldIy), iz = GetFieldFloat(fieldIz);
    if (axis == axisY) {
        const float e = h - t / 2 - cz;
        return over(GetShearCentreDistance(axisY, true) * iy - b * t * e * e * e + t * (sq(sq(cz)) - sq(sq(e))) / 4, iz);
    }
    if (axis == axisZ) {
        const float c = cy - t / 2, f = b - t / 2 - c;
        return over(GetShearCentreDistance(axisZ, true) * iz + h * t * c * c * c + t * (sq(sq(c)) - sq(sq(f))) / 4, iy);
    }
    return 0;
}

// From the centroid, y grows towards the heel and z up the vertical leg. Points 0 and 1 are the
// tip of the vertical leg, 3 and 5 that of the horizontal one, 2 the inner corner, 4 the heel.
// Points 6 and 7 lie on the outer faces level with the centroid, so their 0 comes from the default
// case.
float CStlProfil_L::GetStressPointY(int point)
{
    const float cy = GetFieldFloat(fieldCy), t = GetFieldFloat(fieldT);
    switch (point) {
    case 0: case 4: case 6: return cy;
    case 1: case 2: return cy - t;
    case 3: case 5: return cy - GetFieldFloat(fieldB);
    default: return 0;
    }
}

float CStlProfil_L::GetStressPointZ(int point)
{
    const float cz = GetFieldFloat(fieldCz), t = GetFieldFloat(fieldT);
    switch (point) {
    case 0: case 1: return GetFieldFloat(fieldH) - cz;
    case 2: case 3: return t - cz;
    case 4: case 5: case 7: return -cz;
    default: return 0;
    }
}

// At α = 45° the heel with y = 28.2 and z = −28.2 gets u = 39.9 here and v = 0 from
// GetStressPointV.
float CStlProfil_L::GetStressPointU(int point)
{
    const float alpha = GetAlpha();
    return GetStressPointY(point) * std::cos(alpha) - GetStressPointZ(point) * std::sin(alpha);
}

float CStlProfil_L::GetStressPointV(int point)
{
    const float alpha = GetAlpha();
    return GetStressPointY(point) * std::sin(alpha) + GetStressPointZ(point) * std::cos(alpha);
}

// Weighs N plus the My stresses at the vertical leg's tip and heel, leaving Mz out. Code 3, the
// heel, makes ClassifySection treat the vertical leg as the web.
int CStlProfil_L::GetCompressedFlange(CKsRecordList* points)
{
    const float tip = GetNormalStressPart(points, 0, 1) + GetNormalStressPart(points, 0, 2);
    const float heel = GetNormalStressPart(points, 4, 1) + GetNormalStressPart(points, 4, 2);
    return KsMoreCompressedFibre(tip, heel, 1, 3);
}

// The counterpart for the horizontal leg, with N and the Mz stresses; code 4 stands for the heel.
int CStlProfil_L::GetCompressedLegB(CKsRecordList* points)
{
    const float tip = GetNormalStressPart(points, 5, 1) + GetNormalStressPart(points, 5, 3);
    const float heel = GetNormalStressPart(points, 4, 1) + GetNormalStressPart(points, 4, 3);
    return KsMoreCompressedFibre(tip, heel, 2, 4);
}

// Also switches the profile back to the leg axes: a classification or moment check after this call
// works about y and z until a principal fill sets the flag again.
float CStlProfil_L::GetBendingStressY(CStaalKapSnittRec* load, CStalKapTverrResult* result, int sectionClass,
                                      int point)
{
    m_principal = false;
    return CStlProfil::GetBendingStressY(load, result, sectionClass, point);
}

float CStlProfil_L::MomentOf(CStaalKapSnittRec* load, int field) { return forceOf(load, field); }

float CStlProfil_L::GetBendingStressU(CStaalKapSnittRec* load, CStalKapTverrResult* result, int sectionClass,
                                      int point)
{
    const float alpha = GetAlpha();
    // N·e with the shift of the section effective under N; the points about the centroid of the
    // section effective in bending, whose second moment and W_eff these are.
    float e = 0, centre = 0;
    if (sectionClass == 4 && result) {
        e = result->GetFieldFloat(CStalKapTverrResult::fieldShiftY) * std::sin(alpha) +
            result->GetFieldFloat(CStalKapTverrResult::fieldShiftZ) * std::cos(alpha);
        centre = KsReadResultFloat(result, CStalKapTverrResultEuro::fieldShift31) * std::sin(alpha) +
                 KsReadResultFloat(result, CStalKapTverrResultEuro::fieldShift32) * std::cos(alpha);
    }
    // N keeps acting at the gross centroid while the section resists about the effective one. With
    // e towards +v, tension compresses that side, which is a positive moment here.
    const float m = MomentOf(load, CStaalKapSnittRec::fieldMy) + forceOf(load, CStaalKapSnittRec::fieldN) * e;
    // A negative point asks for the largest bending stress as a magnitude, through the modulus.
    if (point < 0)
        return std::fabs(over(m, GetSectionModulus(axisU, sectionClass, result))) / 1000;
    // A positive moment compresses the +v side, hence the minus. The 1000 turns kN/m² into MPa: 10
    // kNm at v = 0.07 m with Iu = 2.8e-6 m⁴ gives −250 MPa.
    return over(-m * (GetStressPointV(point) - centre), GetSecondMoment(axisU, sectionClass, result)) / 1000;
}

float CStlProfil_L::GetBendingStressV(CStaalKapSnittRec* load, CStalKapTverrResult* result, int sectionClass,
                                      int point)
{
    const float alpha = GetAlpha();
    float e = 0, centre = 0;
    if (sectionClass == 4 && result) {
        e = result->GetFieldFloat(CStalKapTverrResult::fieldShiftY) * std::cos(alpha) -
            result->GetFieldFloat(CStalKapTverrResult::fieldShiftZ) * std::sin(alpha);
        centre = KsReadResultFloat(result, CStalKapTverrResultEuro::fieldShift31) * std::cos(alpha) -
                 KsReadResultFloat(result, CStalKapTverrResultEuro::fieldShift32) * std::sin(alpha);
    }
    // The sign is opposite to that in GetBendingStressU: a positive moment here stretches the +u
    // side, and tension N relieves that side when e points to it.
    const float m = MomentOf(load, CStaalKapSnittRec::fieldMz) - forceOf(load, CStaalKapSnittRec::fieldN) * e;
    if (point < 0)
        return std::fabs(over(m, GetSectionModulus(axisV, sectionClass, result))) / 1000;
    return over(m * (GetStressPointU(point) - centre), GetSecondMoment(axisV, sectionClass, result)) / 1000;
}

// In principal mode y stands for u: W comes from axisU and the shift is projected as in
// GetBendingStressU. The two must stay in step, or stresses and resistance would refer to
// different moments.
float CStlProfil_L::GetMomentResistanceY(CStaalKapSnittRec* load, CStalKapTverrResult* result, float fd,
                                         float& utilisation, int sectionClass)
{
    if (!m_principal)
        return CStlProfil::GetMomentResistanceY(load, result, fd, utilisation, sectionClass);
    const float alpha = GetAlpha();
    float e = 0;
    if (sectionClass == 4 && result)
        e = result->GetFieldFloat(CStalKapTverrResult::fieldShiftY) * std::sin(alpha) +
            result->GetFieldFloat(CStalKapTverrResult::fieldShiftZ) * std::cos(alpha);
    const float m = forceOf(load, CStaalKapSnittRec::fieldMy) + forceOf(load, CStaalKapSnittRec::fieldN) * e;
    // W in m³ and fd in MPa give kNm: 4e-5 · 1000 · 355 = 14.2, so a moment of 7.1 uses half of
    // it.
    const float resistance = GetSectionModulus(axisU, sectionClass, result) * 1000 * fd;
    // Without a resistance the utilisation is the largest float, even for a zero moment, so a
    // missing modulus reads as exhausted and not as unloaded.
    utilisation = resistance > zero ? std::fabs(m) / resistance : largest;
    return resistance;
}

float CStlProfil_L::GetMomentResistanceZ(CStaalKapSnittRec* load, CStalKapTverrResult* result, float fd,
                                         float& utilisation, int sectionClass)
{
    if (!m_principal)
        return CStlProfil::GetMomentResistanceZ(load, result, fd, utilisation, sectionClass);
    const float alpha = GetAlpha();
    float e = 0;
    if (sectionClass == 4 && result)
        e = result->GetFieldFloat(CStalKapTverrResult::fieldShiftY) * std::cos(alpha) -
            result->GetFieldFloat(CStalKapTverrResult::fieldShiftZ) * std::sin(alpha);
    // The sign of N·e must match GetBendingStressV, as z stands for v here.
    const float m = forceOf(load, CStaalKapSnittRec::fieldMz) - forceOf(load, CStaalKapSnittRec::fieldN) * e;
    const float resistance = GetSectionModulus(axisV, sectionClass, result) * 1000 * fd;
    utilisation = resistance > zero ? std::fabs(m) / resistance : largest;
    return resistance;
}

// Switches to principal axes before any test, so a failed fill leaves that mode set too. The u
// values go into the fields named for My and Vy or Vz's partner as written below, and the first
// value that cannot be stored ends the fill with the earlier points already written.
bool CStlProfil_L::FillStressPointsPrincipal(CStaalKapSnittRec* load, CStalKapTverrResult* result,
                                             CKsRecordList* points, int sectionClass)
{
    m_principal = true;
    if (!points || !CreateStressPointRecords(points, stressPointCount))
        return false;
    const bool eurocode = KsIsEurocodeRun(result);
    for (int i = 0; i < stressPointCount; ++i) {
        bool ok = SetStressPointValue(points, GetAxialStress(load, result, sectionClass, i), i,
                                      CHjorneSpenning::fieldSigmaN) &&
                  SetStressPointValue(points, GetBendingStressU(load, result, sectionClass, i), i,
                                      CHjorneSpenning::fieldSigmaMy) &&
                  SetStressPointValue(points, GetBendingStressV(load, result, sectionClass, i), i,
                                      CHjorneSpenning::fieldSigmaMz);
        // The exact shear fields are declared by the Eurocode point record, so they are written in
        // a Eurocode run alone.
        if (ok && eurocode)
            ok = SetStressPointValue(points, GetExactShearStressV(load, sectionClass, i), i,
                                     CHjorneSpennEuro::fieldExactTauVz) &&
                 SetStressPointValue(points, GetExactShearStressU(load, sectionClass, i), i,
                                     CHjorneSpennEuro::fieldExactTauVy);
        ok = ok &&
             SetStressPointValue(points, GetShearStressV(load, sectionClass, i), i, CHjorneSpenning::fieldTauVz) &&
             SetStressPointValue(points, GetShearStressU(load, sectionClass, i), i, CHjorneSpenning::fieldTauVy) &&
             SetStressPointValue(points, GetTorsionStress(load, sectionClass, i), i, CHjorneSpenning::fieldTauT);
        if (!ok)
            return false;
    }
    return true;
}

// Rewrites the mean shear stresses in records that exist already. It creates none, so
// FillStressPointsPrincipal has to run before it. Classes 3 and 4 are refused, though the mode has
// been switched by then.
bool CStlProfil_L::FillShearStressPointsPrincipal(CStaalKapSnittRec* load, CStalKapTverrResult*,
                                                  CKsRecordList* points, int sectionClass)
{
    m_principal = true;
    if (!points || sectionClass > 2)
        return false;
    for (int i = 0; i < stressPointCount; ++i)
        if (!SetStressPointValue(points, GetShearStressV(load, sectionClass, i), i, CHjorneSpenning::fieldTauVz) ||
            !SetStressPointValue(points, GetShearStressU(load, sectionClass, i), i, CHjorneSpenning::fieldTauVy))
            return false;
    return true;
}

// Vy runs in the horizontal leg, so the vertical leg's points 0, 1 and 6 carry none. Corner points
// 2 and 4 belong to both legs and get a stress from either force.
float CStlProfil_L::GetShearStressY(CStaalKapSnittRec* load, int sectionClass, int point)
{
    return point == 0 || point == 1 || point == 6 ? 0.0f : CStlProfil::GetShearStressY(load, sectionClass, point);
}

float CStlProfil_L::GetShearStressZ(CStaalKapSnittRec* load, int sectionClass, int point)
{
    return point == 3 || point == 5 || point == 7 ? 0.0f : CStlProfil::GetShearStressZ(load, sectionClass, point);
}

// The horizontal leg is taken to carry the u component over b·t, as GetShearStressV lays the v
// component on the web area.
float CStlProfil_L::GetShearStressU(CStaalKapSnittRec* load, int, int point)
{
    if (point == 0 || point == 1 || point == 6)
        return 0;
    const float alpha = GetAlpha();
    const float v = forceOf(load, CStaalKapSnittRec::fieldVy) * std::cos(alpha) +
                    forceOf(load, CStaalKapSnittRec::fieldVz) * std::sin(alpha);
    return std::fabs(over(v, GetFieldFloat(fieldB) * GetFieldFloat(fieldT))) / 1000;
}

float CStlProfil_L::GetShearStressV(CStaalKapSnittRec* load, int, int point)
{
    if (point == 3 || point == 5 || point == 7)
        return 0;
    const float alpha = GetAlpha();
    const float v = forceOf(load, CStaalKapSnittRec::fieldVy) * std::sin(alpha) -
                    forceOf(load, CStaalKapSnittRec::fieldVz) * std::cos(alpha);
    return std::fabs(over(v, GetFieldFloat(fieldWebArea))) / 1000;
}

// First moments of the part cut off at the point and the cut's width.
float CStlProfil_L::ExactShear(float force, bool alongY, int point)
{
    const float h = GetFieldFloat(fieldH), b = GetFieldFloat(fieldB), t = GetFieldFloat(fieldT);
    const float cy = GetFieldFloat(fieldCy), cz = GetFieldFloat(fieldCz);
    float s = 0, cut = t;
    if (alongY) {
        switch (point) {
        case 2: s = h * t * (cy - t / 2); break;
        // Nothing is cut off at a free tip, so the cut is made t/2 in from the end: b = 100, t =
        // 10, cy = 28.2 give 50 · 69.3 = 3465 mm³.
        case 3: case 5: s = t * t / 2 * (b - cy - t / 4); break;
        // At the heel the cut runs along the middle of the vertical leg over its full height h,
        // and the outer half is the part cut off.
        case 4: s = h * t * (cy - t / 4) / 2, cut = h; break;
        // The leg beyond the centroid gives the largest moment: 10 · 71.8² / 2 = 25 776 mm³,
        // against 23 200 at the inner corner.
        case 7: s = t * sq(b - cy) / 2; break;
        default: break;
        }
        return over(std::fabs(force) * s, GetFieldFloat(fieldIz) * cut) / 1000;
    }
    switch (point) {
    case 0: case 1: s = t * t / 2 * (h - cz - t / 4); break;
    case 2: s = b * t * (cz - t / 2); break;
    case 4: s = b * t * (cz - t / 4) / 2, cut = b; break;
    case 6: s = t * sq(h - cz) / 2; break;
    default: break;
    }
    return over(std::fabs(force) * s, GetFieldFloat(fieldIy) * cut) / 1000;
}

// Points outside 0 to 7 have no cut defined and fall back to the mean stress.
float CStlProfil_L::GetExactShearStressY(CStaalKapSnittRec* load, int sectionClass, int point)
{
    if (point < 0 || point > 7)
        return GetShearStressY(load, sectionClass, point);
    return ExactShear(forceOf(load, CStaalKapSnittRec::fieldVy), true, point);
}

float CStlProfil_L::GetExactShearStressZ(CStaalKapSnittRec* load, int sectionClass, int point)
{
    if (point < 0 || point > 7)
        return GetShearStressZ(load, sectionClass, point);
    return ExactShear(forceOf(load, CStaalKapSnittRec::fieldVz), false, point);
}

float CStlProfil_L::GetExactShearStressU(CStaalKapSnittRec* load, int sectionClass, int point)
{
    if (point < 0 || point > 7)
        return GetShearStressU(load, sectionClass, point);
    const float alpha = GetAlpha();
    return ExactShear(forceOf(load, CStaalKapSnittRec::fieldVy) * std::cos(alpha) +
                          forceOf(load, CStaalKapSnittRec::fieldVz) * std::sin(alpha),
                      true, point);
}

float CStlProfil_L::GetExactShearStressV(CStaalKapSnittRec* load, int sectionClass, int point)
{
    if (point < 0 || point > 7)
        return GetShearStressV(load, sectionClass, point);
    const float alpha = GetAlpha();
    return ExactShear(forceOf(load, CStaalKapSnittRec::fieldVy) * std::sin(alpha) -
                          forceOf(load, CStaalKapSnittRec::fieldVz) * std::cos(alpha),
                      false, point);
}

// τ = |T|·t/IT; at the root and the heel the circle inscribed at the fillet.
float CStlProfil_L::GetTorsionStress(CStaalKapSnittRec* load, int, int point)
{
    const float t = GetFieldFloat(fieldT), r = GetFieldFloat(fieldR);
    float thickness = t;
    if (point == -1 || point == 2 || point == 4 || point > 7) {
        float x1 = 0, x2 = 0;
        thickness = SolveQuadratic(1, 2 * (3 * r + 2 * t), r * r - 2 * sq(t + r), x1, x2) ? 2 * std::max(x1, x2) : t;
    }
    return over(std::fabs(forceOf(load, CStaalKapSnittRec::fieldT)) * thickness, GetFieldFloat(fieldIT)) / 1000;
}

// An angle has no axis of symmetry in general: the shear centre lies off both principal axes,
// and each offset couples torsion with buckling about its own axis.
float CStlProfil_L::GetTorsionalBucklingForce(float e, float g, float length)
{
    // Written as negated comparisons so that a NaN also returns 0, like a missing constant or
    // length.
    if (!(GetTorsionConstant() >= zero) || !(GetWarpingConstant() >= zero) || !(length > zero))
        return 0;
    const double iu = GetRadiusOfGyration(axisU), iv = GetRadiusOfGyration(axisV);
    const double u0 = GetShearCentreDistance(axisU, true), v0 = GetShearCentreDistance(axisV, true);
    // Already the square of the polar radius about the shear centre, in m², so it divides the
    // torsional force as it stands.
    const double i0 = iu * iu + iv * iv + u0 * u0 + v0 * v0;
    if (!(i0 > zero))
        return 0;
    const double k = pi * pi / (double(length) * length);
    const double ncrT = (k * e * GetWarpingConstant() + double(g) * GetTorsionConstant()) / i0;
    const double ncrU = k * e * GetFieldFloat(fieldIu), ncrV = k * e * GetFieldFloat(fieldIv);
    // The ratios measure how strongly the offsets couple torsion with bending. Equal legs have v0
    // = 0 and lose one coupling; for 100 × 100 × 10 the other ratio is about 0.37.
    return static_cast<float>(LowestFlexuralTorsionalRoot(ncrU, ncrV, ncrT, u0 * u0 / i0, v0 * v0 / i0));
}
