/*
 * Derives a tee's constants from its dimensions, classifies it under a set of stresses and
 * supplies the areas, moduli, stresses and buckling force that the checks ask for. An edited
 * dimension goes through OnFieldChanged to ComputeDerivedValues and on to ComputeSectionConstants,
 * which hands each constant to CheckTableValue. ClassifySection reads the stresses at the
 * section's points and, in class 4, has ComputeEffectiveSection store reduced values in the result
 * record. The getters for area, second moment and modulus read that same record for class 4, so
 * classification has to run before them.
 */
#include "StlTProfil.h"

#include "CapacityRecords.h"
#include "CheckResults.h"
#include "Classification.h"
#include "SectionOutline.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "SectionResults.h"
#include "StaalMatKsRec.h"
#include "StalGeomQuery.h"
#include "SteelNeighbours.h"
#include "StressPoints.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

KS_IMPLEMENT_SERIAL(CStlProfil_T, CStlProfil, 510)

namespace {
// Threshold under which a length, area or constant counts as missing.
constexpr float zero = 1e-19f;
constexpr float pi = std::numbers::pi_v<float>;
constexpr float tolerancePercent = 1.0f;
constexpr float largest = std::numeric_limits<float>::max();

float sq(float x) { return x * x; }
// A missing divisor gives 0 instead of infinity or NaN, so ratios built from empty fields stay
// finite.
float over(float value, float divisor) { return std::fabs(divisor) > zero ? value / divisor : 0.0f; }
// The sign is dropped, so the exact shear and torsion stresses below are magnitudes; without a
// load they are 0.
float absForce(CStaalKapSnittRec* load, int field) { return load ? std::fabs(load->GetFieldFloat(field)) : 0.0f; }

}

void CStlProfil_T::DescribeFields(CKsDataExchange* pDX)
{
    using namespace KsField;
    // Flags for the fields a user enters; the computed constants carry only hasDefault.
    constexpr unsigned dimension = hasDefault | fixedLower | userLower;
    CStlProfil::DescribeFields(pDX);
    // m_f starts at firstValueField, hence the shifted index; the base call has to describe the
    // fields before it.
    for (int id = firstValueField; id < fieldCount; ++id) {
        const char* format = "%.3e";
        unsigned flags = hasDefault;
        if (id == fieldSurface || id == fieldCz)
            format = "%.4f";
        else if (id == fieldMass)
            format = "%.2f";
        else if (id == fieldH || id == fieldB)
            format = "%.3f", flags = dimension;
        else if (id == fieldTf || id == fieldR || id == fieldTw)
            format = "%.4f", flags = dimension;
        AddFloatField(pDX, &m_f[id - firstValueField], id, flags, 0, format);
    }
    KsSetupSteelFieldFormats(pDX, this, recordType);
}

bool CStlProfil_T::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    // The range test relies on h, b and tf having consecutive ids (6 to 8); r and tw lie apart and
    // are named one by one.
    const bool dimension = (id >= fieldH && id <= fieldTf) || id == fieldR || id == fieldTw;
    // Only a change that asks for the check afterwards, on a section whose constants are computed,
    // starts a recalculation. Other changes go to the base class.
    if ((flags & KsChange::checkAfter) && dimension && AreConstantsComputed()) {
        ComputeDerivedValues();
        return true;
    }
    return CStlProfil::OnFieldChanged(value, flags, destination, id);
}

// A tee without a web thickness takes the flange's, once there is one: the copy goes through the
// checked setter, whose change of tw computes again, so copying a 0 would never end.
void CStlProfil_T::ComputeDerivedValues()
{
    const unsigned flags = KsChange::checkBefore | KsChange::checkAfter;
    if (GetFieldFloat(fieldTw) < zero && GetFieldFloat(fieldTf) > zero)
        ChangeFieldFloat(GetFieldFloat(fieldTf), flags, nullptr, fieldTw);
    // With computed constants the web area and surface are overwritten on every run; otherwise
    // only empty entries are filled and existing table values stay.
    const bool computed = AreConstantsComputed();
    // A corner rounded with radius ρ replaces 2ρ of straight edge by an arc of πρ/2, a loss of (4
    // − π)ρ/2. Two corners at r and three at r/2 lose (1 + 0.75)(4 − π)r, which is the 1.75 in the
    // surface below.
    const float h = GetFieldFloat(fieldH), b = GetFieldFloat(fieldB), r = GetFieldFloat(fieldR);
    if (computed || GetFieldFloat(fieldWebArea) < zero)
        ChangeFieldFloat(GetFieldFloat(fieldTw) * h, flags, nullptr, fieldWebArea);
    // Two root fillets and three toe roundings of radius r/2.
    if (computed || GetFieldFloat(fieldSurface) < zero)
        ChangeFieldFloat(2 * (h + b) - 1.75f * (4 - pi) * r, flags, nullptr, fieldSurface);
    // Runs last because it reads tw, which may have been filled in above.
    if (computed)
        ComputeSectionConstants();
}

CStlProfil_T::RolledConstants CStlProfil_T::ComputeRolledConstants(double h, double b, double tw, double tf,
                                                                   double r, double r3)
{
    constexpr double slope = 0.02;
    const KsSectionOutline::Section s = KsSectionOutline::Tee(h, b, tw, tf, r, r / 2, r3, slope, slope);
    const KsSectionOutline::Properties p = s.Compute();
    RolledConstants c{};
    c.a = p.a;
    // The outline gives its centroid as a height above the web tip, while the field counts depth
    // from the flange's outer face.
    c.cz = h - p.cz;
    c.iy = p.iy;
    c.iz = p.iz;
    // ∫t³/3 along the tapered flange (tips to centre line) and web (tip to the flange); the rounded
    // tips need no end correction.
    const double flangeTip = tf - slope * b / 4, flangeRoot = tf + slope * b / 4;
    // The web slopes on both faces, so its thickness changes by 2 · slope per unit of height, and
    // tw holds at mid-height. For h = 0.1 and tw = 0.011 the tip is 0.011 − 0.002 = 0.009; with
    // flangeRoot = 0.0115 the root is 0.011 + 0.02 · 0.077 = 0.01254.
    const double webTip = tw - slope * h, webRoot = tw + slope * (h - 2 * flangeRoot);
    // For a thickness running linearly from t1 to t2 over length L, ∫t³/3 is L(t1 + t2)(t1² +
    // t2²)/12; with t1 = t2 = t it falls back to Lt³/3.
    const double flange = b * (flangeTip + flangeRoot) * (flangeTip * flangeTip + flangeRoot * flangeRoot) / 12;
    const double web = (h - flangeRoot) * (webTip + webRoot) * (webTip * webTip + webRoot * webRoot) / 12;
    // The diameter of the circle inscribed at the junction.
    const double d = ((r + tf) * (r + tf) + (r + tw / 2) * (r + tw / 2) - r * r) / (2 * r + tf);
    // Without a fillet the circle passes through the two re-entrant corners: r = 0 and tw = tf
    // give d = 1.25 tf. The term adds the stiffness of the thickened junction, which the two plate
    // integrals miss.
    c.it = flange + web + (tw / tf) * (0.15 + 0.1 * r / tf) * d * d * d * d;
    // The flange counts as two halves of length b/2, and 2(b/2)³ = b³/4 gives the quarter. Nominal
    // thicknesses are used here, not the tapered ones.
    c.iw = (tf * tf * tf * b * b * b / 4 + tw * tw * tw * (h - tf / 2) * (h - tf / 2) * (h - tf / 2)) / 36;
    // The angle picks the bending axis: 0 for y, π/2 for z.
    c.wpy = s.PlasticModulus(0);
    c.wpz = s.PlasticModulus(std::numbers::pi / 2);
    return c;
}

// A built-up tee from its two plates, the flange over the web; a rolled one from the outline of
// EN 10055, as its table's rows were made, with the web tip's corners rounded to r/4.
void CStlProfil_T::ComputeSectionConstants()
{
    const float h = GetFieldFloat(fieldH), b = GetFieldFloat(fieldB), tf = GetFieldFloat(fieldTf);
    const float tw = GetFieldFloat(fieldTw);
    const std::string name = GetFieldString(fieldName);
    if (IsRolled()) {
        const float r = GetFieldFloat(fieldR);
        // Written as negated comparisons so that NaN is rejected too. On return the stored
        // constants are left as they were.
        if (!(h > zero) || !(b > zero) || !(tf > zero) || !(tw > zero))
            return;
        const RolledConstants c = ComputeRolledConstants(h, b, tw, tf, r, r / 4);
        // A centroid outside the height means the dimensions gave no usable outline; leaving here
        // also keeps the divisions by cz and h − cz below valid.
        if (!(c.a > zero) || !(c.cz > zero) || !(c.cz < h))
            return;
        CheckTableValue(name, 0, c.a, fieldA, tolerancePercent);
        // Steel at 7850 kg/m³ times the area in m² gives kg per metre: 0.00209 m² weighs about
        // 16.4 kg/m.
        CheckTableValue(name, 0, 1000 * 7.85 * c.a, fieldMass, tolerancePercent);
        CheckTableValue(name, 0, c.cz, fieldCz, tolerancePercent);
        CheckTableValue(name, 0, c.iy, fieldIy, tolerancePercent);
        CheckTableValue(name, 0, c.iz, fieldIz, tolerancePercent);
        CheckTableValue(name, 0, c.iy / (h - c.cz), fieldWy, tolerancePercent);
        CheckTableValue(name, 0, c.iy / c.cz, fieldWy2, tolerancePercent);
        CheckTableValue(name, 0, c.iz / (b / 2), fieldWz, tolerancePercent);
        CheckTableValue(name, 0, c.wpy, fieldWpy, tolerancePercent);
        CheckTableValue(name, 0, c.wpz, fieldWpz, tolerancePercent);
        CheckTableValue(name, 0, c.it, fieldIT, tolerancePercent);
        CheckTableValue(name, 0, c.iw, fieldIw, tolerancePercent);
        return;
    }
    // The web is taken below the flange only, so the junction is counted once.
    const float hw = h - tf;
    const float a = hw * tw + tf * b;
    if (a < zero)
        return;
    // The web's centroid lies at depth tf + hw/2 = (tf + h)/2. With h = b = 0.1 and tf = tw = 0.01
    // this is (0.0000495 + 0.000005)/0.0019 = 0.0287.
    const float cz = ((tf + h) / 2 * hw * tw + tf * tf * b / 2) / a;
    const float iy = hw * hw * hw * tw / 12 + sq(tf / 2 - cz) * tf * b + sq(cz - (tf + h) / 2) * hw * tw +
                     tf * tf * tf * b / 12;
    const float iz = b * b * b * tf / 12 + tw * tw * tw * hw / 12;
    // The flange loses 0.63 tf of its length for its two free ends; the web enters with its whole
    // hw.
    const float it = ((b - 0.63f * tf) * tf * tf * tf + tw * tw * tw * hw) / 3;
    // Two plates meeting at the shear centre: each warps only across its thickness.
    const float webToCentre = h - tf / 2;
    const float iw = (b * b * b * tf * tf * tf / 4 + tw * tw * tw * webToCentre * webToCentre * webToCentre) / 36;

    CheckTableValue(name, 0, a, fieldA, tolerancePercent);
    CheckTableValue(name, 0, 1000 * 7.85f * a, fieldMass, tolerancePercent);
    CheckTableValue(name, 0, cz, fieldCz, tolerancePercent);
    CheckTableValue(name, 0, iy, fieldIy, tolerancePercent);
    CheckTableValue(name, 0, iz, fieldIz, tolerancePercent);
    CheckTableValue(name, 0, over(iy, h - cz), fieldWy, tolerancePercent);
    CheckTableValue(name, 0, over(iy, cz), fieldWy2, tolerancePercent);
    CheckTableValue(name, 0, over(2 * iz, b), fieldWz, tolerancePercent);
    // A tee is never checked plastically.
    CheckTableValue(name, 0, 0, fieldWpy, tolerancePercent);
    CheckTableValue(name, 0, 0, fieldWpz, tolerancePercent);
    CheckTableValue(name, 0, it, fieldIT, tolerancePercent);
    CheckTableValue(name, 0, iw, fieldIw, tolerancePercent);
}

int CStlProfil_T::ClassifySection(CKsRecordList* points, CStalKapTverrResult* result, CStaalMatKsRec* material)
{
    // Comes before the material test, so the result gets its section values even when no class can
    // be given.
    StoreSectionValues(result);
    // Class 0 means not classified; GetSectionModulus and GetShearArea answer it with 0.
    if (!material)
        return 0;
    const float h = GetFieldFloat(fieldH), b = GetFieldFloat(fieldB), tf = GetFieldFloat(fieldTf);
    const float tw = GetFieldFloat(fieldTw);
    CStlProfilQuery query(this);
    const bool fire = material->IsFireActive();
    const float epsilon = static_cast<float>(material->GetEpsilon(&query, fire, fire));
    // Indexed by plate part, flange halves first and then the web, with the same lengths that
    // GetFlangePartGeometry returns as c.
    const float slenderness[3] = {over(b / 2, tf), over(b / 2, tf), over(h, tw)};

    // The tee rule: the web on its full height.
    float least = largest;
    // The smallest stress over the six points decides whether the tee rule applies.
    for (int i = 0; i < stressPointCount; ++i)
        least = std::min(least, GetNormalStressPart(points, i, 0));
    int ruleClass = 1;
    // If every point has a stress above zero, the web stays in class 1. Otherwise it is class 3 at
    // best: with ε = 1, h/tw = 10 gives class 3 and h/tw = 20 gives class 4. An unstressed section
    // also takes this branch.
    if (!(least > zero))
        ruleClass = over(h, tw) <= 15 * epsilon ? 3 : 4;

    float root = 0, tip = 0, alpha = 0;
    int flangeClass = 0;
    // Only the flange halves are classified here, since the web has its class from the rule above.
    // The root and tip widths of this pass are not used.
    for (int j = 0; j < 2; ++j)
        flangeClass = std::max(flangeClass, ClassifyOutstandPart(this, points, epsilon, slenderness[j], j, root, alpha, tip, 0));
    const int sectionClass = std::max(flangeClass, ruleClass);
    if (result) {
        // The plastic moduli stored next are the section's own fields, so the flag for separately
        // computed ones is cleared where the record has it.
        if (KsHasResultField(result, CStalKapTverrResultEuro::fieldOwnPlasticModuli))
            result->SetFieldBool(false, CStalKapTverrResultEuro::fieldOwnPlasticModuli);
        KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplY, GetFieldFloat(fieldWpy));
        KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplZ, GetFieldFloat(fieldWpz));
        KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplFlangesY, 0);
        KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplFlangesZ, 0);
    }
    if (sectionClass == 4) {
        // Each pass classifies all three parts, web included, for one stress mode and stores its
        // own effective section. Of the tip widths only the web's is handed on.
        for (int pass = 1; pass <= 3; ++pass) {
            float roots[3] = {}, tips[3] = {};
            for (int j = 0; j < 3; ++j)
                ClassifyOutstandPart(this, points, epsilon, slenderness[j], j, roots[j], alpha, tips[j], pass);
            ComputeEffectiveSection(result, roots, tips[2], pass);
        }
    }
    if (result) {
        // EN 1993-1-5 (8.1), only with the flange compressed.
        int buckling = 1;
        if (GetCompressedFlange(points) == 1) {
            // The limit is k · ratio · √(A_web/A_flange), with k chosen by the class of the
            // flange, not of the whole section. The outcome is 1 within the limit and 2 beyond it;
            // it stays 1 when the web tip is the more compressed side.
            const float ratio = static_cast<float>(material->GetModulusRatio(&query, fire));
            const float limit = GetFlangeInducedBucklingK(flangeClass) * ratio * std::sqrt(over(tw * h, tf * b));
            buckling = over(h, tw) <= limit ? 1 : 2;
        }
        result->ChangeFieldInt(buckling, 0, nullptr, CStalKapTverrResult::fieldFlangeBuckling);
        // A tee has no second flange, so that outcome is reset.
        if (KsHasResultField(result, CStalKapTverrResultEuro::fieldFlangeBuckling2))
            result->ChangeFieldInt(0, 0, nullptr, CStalKapTverrResultEuro::fieldFlangeBuckling2);
    }
    return sectionClass;
}

// Flange halves lx, ly from the centre line, the web lw from the outer face (the flange's depth
// in it) and its tip part lt; the overlap tw × tf once. z up from the web tip, y from the tip at
// point 2.
void CStlProfil_T::ComputeEffectiveSection(CStalKapTverrResult* result, const float root[3], float lt, int loadType)
{
    // Leaving here, or below when no area remains, writes nothing for this load type.
    if (!result)
        return;
    const float h = GetFieldFloat(fieldH), b = GetFieldFloat(fieldB), tf = GetFieldFloat(fieldTf);
    const float tw = GetFieldFloat(fieldTw), cz = GetFieldFloat(fieldCz);
    const float lx = root[0], ly = root[1], lw = root[2];
    lt = std::max(lt, 0.0f);
    // Both the web length lw and the flange halves contain the junction, so tw · tf is taken off
    // once, as in the moments below. Fully effective with h = b = 0.1 and 0.01 plates: 0.001 +
    // 0.001 − 0.0001 = 0.0019, the gross area.
    const float a = tw * lw + tf * (lx + ly) - tw * tf + tw * lt;
    if (!(a > zero))
        return;
    const float ze = (tw * lw * (h - lw / 2) + tf * (lx + ly) * (h - tf / 2) - tw * tf * (h - tf / 2) + tw * lt * lt / 2) / a;
    // The half lx reaches from the centre line towards point 0, so its middle is at (b + lx)/2;
    // the middle of ly is at (b − ly)/2.
    const float ye = (tf * (lx * (b + lx) / 2 + ly * (b - ly) / 2) - tw * tf * b / 2 + tw * (lw + lt) * b / 2) / a;
    // Positive towards point 0, and 0 when both halves are equally effective. With the plates
    // above, lx = 0.05 and ly = 0.03 give ye = 0.0547 and dy = 0.0047.
    const float dy = ye - b / 2;
    // Distance from the effective centroid up to the flange's mid-plane, shared by the flange and
    // the overlap in iy.
    const float e = h - tf / 2 - ze;
    const float iy = tw * (lw * lw * lw / 12 + lw * sq(h - lw / 2 - ze)) + (lx + ly) * (tf * tf * tf / 12 + tf * e * e) +
                     tw * (lt * lt * lt / 12 + lt * sq(lt / 2 - ze)) - (tw * tf * tf * tf / 12 + tw * tf * e * e);
    const float iz = tf * (lx * lx * lx / 12 + ly * ly * ly / 12 + lx * sq(lx / 2 - dy) + ly * sq(ly / 2 + dy)) +
                     (lw + lt) * (tw * tw * tw / 12 + tw * dy * dy) - (tf * tw * tw * tw / 12 + tw * tf * dy * dy);
    // Compared with the gross centroid's height h − cz: positive when the centroid moves towards
    // the flange, as it does when the web loses area.
    const float dz = ze - (h - cz);
    KsStoreEffectiveValues(result, loadType, a, iy, iz, dy, dz);
}

bool CStlProfil_T::GetFlangePartGeometry(CKsRecordList* points, int part, float& sigmaTip, float& sigmaRoot,
                                         float& c, float& t, int stressMode)
{
    // An unknown part leaves the output arguments untouched.
    if (part < 0 || part > 2)
        return false;
    // Stress points at the free ends of parts 0, 1 and 2; all three share point 1 as their root.
    static constexpr int tips[] = {0, 2, 3};
    sigmaTip = GetNormalStressPart(points, tips[part], stressMode);
    sigmaRoot = GetNormalStressPart(points, 1, stressMode);
    c = part == 2 ? GetFieldFloat(fieldH) : GetFieldFloat(fieldB) / 2;
    // No thickness is given here; ClassifySection passes each part's slenderness separately.
    t = 0;
    return true;
}

float CStlProfil_T::GetMaxThickness() { return std::max(GetFieldFloat(fieldTf), GetFieldFloat(fieldTw)); }

float CStlProfil_T::GetRadiusOfGyration(int axis)
{
    // Uses the gross section, in class 4 as well.
    const float i = GetFieldFloat(axis == axisY ? fieldIy : fieldIz);
    return std::sqrt(std::max(over(i, GetFieldFloat(fieldA)), 0.0f));
}

float CStlProfil_T::GetArea(int sectionClass, CStalKapTverrResult* result)
{
    // Without a result record class 4 falls back to the gross area; GetSecondMoment does the same.
    if (sectionClass == 4 && result)
        return result->GetFieldFloat(CStalKapTverrResult::fieldArea);
    return GetFieldFloat(fieldA);
}

float CStlProfil_T::GetSecondMoment(int axis, int sectionClass, CStalKapTverrResult* result)
{
    const bool y = axis == axisY;
    if (sectionClass == 4 && result)
        return result->GetFieldFloat(y ? CStalKapTverrResult::fieldIy : CStalKapTverrResult::fieldIz);
    return GetFieldFloat(y ? fieldIy : fieldIz);
}

float CStlProfil_T::GetSectionModulus(int axis, int sectionClass, CStalKapTverrResult* result)
{
    const bool y = axis == axisY;
    switch (sectionClass) {
    case 1:
    case 2:
        return GetFieldFloat(y ? fieldWpy : fieldWpz);
    case 3: {
        if (!y)
            return GetFieldFloat(fieldWz);
        // The fibre with the smaller modulus governs. If either modulus is missing the minimum is
        // 0, and the web tip's value is returned instead.
        const float least = std::min(GetFieldFloat(fieldWy), GetFieldFloat(fieldWy2));
        return least < zero ? GetFieldFloat(fieldWy) : least;
    }
    case 4: {
        const float i = GetSecondMoment(axis, 4, result);
        if (y) {
            // The shift counts up towards the flange while cz counts down from it, hence the
            // minus. With cz = 0.029, a shift of 0.004 and h = 0.1, the centroid is at depth 0.025
            // and the web tip, 0.075 away, governs.
            const float c = GetFieldFloat(fieldCz) - KsReadResultFloat(result, CStalKapTverrResultEuro::fieldShift32);
            return over(i, std::max(c, GetFieldFloat(fieldH) - c));
        }
        // The absolute shift puts the farther flange tip in charge, whichever side the centroid
        // moved to.
        return over(i, GetFieldFloat(fieldB) / 2 + std::fabs(KsReadResultFloat(result, CStalKapTverrResultEuro::fieldShift31)));
    }
    default:
        return 0;
    }
}

float CStlProfil_T::GetShearArea(int axis, int sectionClass)
{
    const float h = GetFieldFloat(fieldH), b = GetFieldFloat(fieldB), tf = GetFieldFloat(fieldTf);
    const float tw = GetFieldFloat(fieldTw);
    if (sectionClass < 1 || sectionClass > 4)
        return 0;
    // Shear along y is carried by the flange, whatever the class.
    if (axis == axisY)
        return b * tf;
    // The tee forms of EN 1993-1-1 6.2.6 (3): a rolled tee adds the junction with its fillets, a
    // built-up one takes the web up to the flange's mid-plane. For h = 0.1 and 0.01 plates the
    // latter is 0.01 · 0.095 = 0.00095.
    if (sectionClass <= 2)
        return IsRolled() ? GetFieldFloat(fieldA) - b * tf + (tw + 2 * GetFieldFloat(fieldR)) * tf / 2
                          : tw * (h - tf / 2);
    return GetFieldFloat(fieldWebArea);
}

bool CStlProfil_T::GetWebForShearBuckling(float& area, float& slenderness, float& height, int axis)
{
    // Only shear along z loads the web; for other axes the outputs are not set.
    if (axis != axisZ)
        return false;
    const float tw = GetFieldFloat(fieldTw);
    height = GetFieldFloat(fieldH);
    area = tw * height;
    slenderness = over(height, tw);
    return true;
}

float CStlProfil_T::GetExtremeFibreDistance(int axis)
{
    // For y this reaches up to the flange face; the web tip lies h − cz from the centroid.
    return axis == axisY ? GetFieldFloat(fieldCz) : GetFieldFloat(fieldB) / 2;
}

// The shear centre in the mid-plane of the flange on the centre line.
float CStlProfil_T::GetShearCentreDistance(int axis, bool fromCentroid)
{
    const float tf = GetFieldFloat(fieldTf);
    // When not taken from the centroid, distances start at the flange's outer face and at a flange
    // tip.
    if (axis == axisY)
        return fromCentroid ? GetFieldFloat(fieldCz) - tf / 2 : tf / 2;
    return fromCentroid ? 0.0f : GetFieldFloat(fieldB) / 2;
}

// ∫z(y² + z²) dA / I_y over the two plates, z up from the centroid (towards the flange): the
// flange from cz − tf to cz above it, the web from there down to the tip. z_j follows in the base.
float CStlProfil_T::GetMonosymmetryIntegral(int axis)
{
    if (axis != axisY)
        return 0;
    const double h = GetFieldFloat(fieldH), b = GetFieldFloat(fieldB), tf = GetFieldFloat(fieldTf);
    const double tw = GetFieldFloat(fieldTw), cz = GetFieldFloat(fieldCz);
    // Heights above the centroid, so the tip's is negative. The terms are differences of fourth
    // powers of small lengths, which is why double is used until the final division.
    const double top = cz, junction = cz - tf, tip = cz - h;
    auto fourth = [](double z) { return z * z * z * z; };
    auto second = [](double z) { return z * z; };
    // ∫z³ dA + ∫z dA·(width²/12) of a plate of the given width between z0 < z1.
    auto plate = [&](double width, double z0, double z1) {
        return width * (fourth(z1) - fourth(z0)) / 4 + width * width * width / 12 * (second(z1) - second(z0)) / 2;
    };
    const double integral = plate(b, junction, top) + plate(tw, tip, junction);
    return over(static_cast<float>(integral), GetFieldFloat(fieldIy));
}

float CStlProfil_T::GetStressPointY(int point)
{
    const float half = GetFieldFloat(fieldB) / 2;
    switch (point) {
    case 0: return half;
    case 2: return -half;
    default: return 0;
    }
}

float CStlProfil_T::GetStressPointZ(int point)
{
    const float cz = GetFieldFloat(fieldCz);
    // Point 5 is the centroid itself and takes the default 0. With h = 0.1, tf = 0.01 and cz =
    // 0.029, point 3 is at −0.071 and point 4 at 0.019.
    switch (point) {
    case 0: case 1: case 2: return cz;
    case 3: return cz - GetFieldFloat(fieldH);
    case 4: return cz - GetFieldFloat(fieldTf);
    default: return 0;
    }
}

int CStlProfil_T::GetCompressedFlange(CKsRecordList* points)
{
    // Stress modes 1 and 2 are added and mode 3 is left out. ClassifySection tests the answer
    // against 1, the flange.
    const float flange = GetNormalStressPart(points, 1, 1) + GetNormalStressPart(points, 1, 2);
    const float tip = GetNormalStressPart(points, 3, 1) + GetNormalStressPart(points, 3, 2);
    return KsMoreCompressedFibre(flange, tip, 1, 3);
}

float CStlProfil_T::GetShearStressY(CStaalKapSnittRec* load, int sectionClass, int point)
{
    // The web points carry no shear along y; the flange points, its underside included, use the
    // base class.
    return point == 3 || point == 5 ? 0.0f : CStlProfil::GetShearStressY(load, sectionClass, point);
}

float CStlProfil_T::GetShearStressZ(CStaalKapSnittRec* load, int sectionClass, int point)
{
    // The flange tips carry no shear along z.
    return point == 0 || point == 2 ? 0.0f : CStlProfil::GetShearStressZ(load, sectionClass, point);
}

float CStlProfil_T::GetExactShearStressY(CStaalKapSnittRec* load, int sectionClass, int point)
{
    // Points outside the section's six fall back to the simpler distribution.
    if (point < 0 || point > 5)
        return GetShearStressY(load, sectionClass, point);
    const float h = GetFieldFloat(fieldH), b = GetFieldFloat(fieldB), tf = GetFieldFloat(fieldTf);
    const float tw = GetFieldFloat(fieldTw);
    float s = 0, t = tf;
    switch (point) {
    // τ = V·S/(I·t). On the centre line S is that of half the section: tf · b/2 · b/4 for the
    // flange plus (h − tf) · tw/2 · tw/4 for the web, both over 8 in the end.
    case 1: case 4: s = (tf * b * b + (h - tf) * tw * tw) / 8; break;
    case 3: case 5: t = h; break;
    // At a tip S belongs to the outermost strip of length tf/2, centred at b/2 − tf/4, so the
    // stress there is small but not 0.
    default: s = (b / 2 - tf / 4) * tf * tf / 2; break;
    }
    return over(absForce(load, CStaalKapSnittRec::fieldVy) * s, GetFieldFloat(fieldIz) * t) / 1000;
}

float CStlProfil_T::GetExactShearStressZ(CStaalKapSnittRec* load, int sectionClass, int point)
{
    if (point < 0 || point > 5)
        return GetShearStressZ(load, sectionClass, point);
    const float h = GetFieldFloat(fieldH), b = GetFieldFloat(fieldB), tf = GetFieldFloat(fieldTf);
    const float tw = GetFieldFloat(fieldTw), cz = GetFieldFloat(fieldCz);
    float s = 0, t = tw;
    switch (point) {
    // The same edge strip at the web tip, tw/2 long.
    case 3: s = tw * tw / 2 * (h - cz - tw / 4); break;
    // The whole flange hangs on the web here, so the width stays tw.
    case 4: s = b * tf * (cz - tf / 2); break;
    // The web below the centroid; S is largest at this point.
    case 5: s = tw * sq(h - cz) / 2; break;
    // Within the flange: the outer half of its thickness, cut across the full width b.
    default: s = b * tf / 2 * (cz - tf / 4), t = b; break;
    }
    return over(absForce(load, CStaalKapSnittRec::fieldVz) * s, GetFieldFloat(fieldIy) * t) / 1000;
}

// τ = |T|·t/IT: tf at the flange tips, tw in the web, the junction's inscribed circle at the
// centre line.
float CStlProfil_T::GetTorsionStress(CStaalKapSnittRec* load, int, int point)
{
    const float tf = GetFieldFloat(fieldTf), tw = GetFieldFloat(fieldTw);
    float t = 2 * GetFilletCircleRadius(tf, tw, GetFieldFloat(fieldR));
    if (point == 0 || point == 2)
        t = tf;
    else if (point == 3 || point == 5)
        t = tw;
    return over(absForce(load, CStaalKapSnittRec::fieldT) * t, GetFieldFloat(fieldIT)) / 1000;
}

float CStlProfil_T::GetTorsionalBucklingForce(float e, float g, float length)
{
    // Without torsion constants or a length there is no force to give, and 0 is returned.
    if (!(GetTorsionConstant() >= zero) || !(GetWarpingConstant() >= zero) || !(length > zero))
        return 0;
    const float iy = GetRadiusOfGyration(axisY), iz = GetRadiusOfGyration(axisZ);
    const float z0 = GetFieldFloat(fieldCz) - GetFieldFloat(fieldTf) / 2;
    // Squared polar radius of gyration about the shear centre, which lies z0 from the centroid.
    const float i0 = iy * iy + iz * iz + z0 * z0;
    if (!(i0 > zero))
        return 0;
    const float k = pi * pi / (length * length);
    const float ncrT = (k * e * GetWarpingConstant() + g * GetTorsionConstant()) / i0;
    const float ncrZ = k * e * GetFieldFloat(fieldIz);
    float x1 = 0, x2 = 0;
    // Roots of (1 − z0²/i0)N² − (ncrT + ncrZ)N + ncrT · ncrZ = 0. Coupling lowers the force: with
    // both at 100 and z0²/i0 = 0.25 the roots are 66.7 and 200, and the smaller governs. With z0 =
    // 0 the roots are the two uncoupled forces.
    if (!SolveQuadratic(1 - z0 * z0 / i0, -(ncrT + ncrZ), ncrT * ncrZ, x1, x2))
        return 0;
    return std::min(x1, x2);
}
