/*
 * Treats two equal angles, set back to back with their horizontal legs at the bottom, as one steel
 * profile. The sizes come from a single angle, the single angle's constants are computed and
 * doubled, and classification, stresses and buckling then read the pair's stored values, so sizes
 * have to be in place first. Classification finds the class from the four legs and, for class 4,
 * feeds their effective lengths into a reduced section for the result. The legs keep one order
 * throughout: left vertical, left horizontal, right vertical, right horizontal. Compression is
 * negative.
 */
#include "StlDobbelLProfil.h"

#include "CapacityRecords.h"
#include "CheckResults.h"
#include "Classification.h"
#include "KsCast.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsUndo.h"
#include "SectionResults.h"
#include "StaalMatKsRec.h"
#include "StalGeomQuery.h"
#include "SteelNeighbours.h"
#include "StressPoints.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

KS_IMPLEMENT_SERIAL(CStlDobbel_L_Profil, CStlProfil_L, 510)

namespace {
constexpr float zero = 1e-19f;
constexpr float pi = std::numbers::pi_v<float>;
constexpr float largest = std::numeric_limits<float>::max();
constexpr int idWriteData = 27446;   // "Skrive data"

float sq(float x) { return x * x; }
// A divisor that is practically zero gives 0 instead of infinity, so a row without thickness gets
// slenderness 0 and a section without a second moment gets shear stress 0.
float over(float value, float divisor) { return std::fabs(divisor) > zero ? value / divisor : 0.0f; }
float absForce(CStaalKapSnittRec* load, int field) { return load ? std::fabs(load->GetFieldFloat(field)) : 0.0f; }

}

void CStlDobbel_L_Profil::DescribeFields(CKsDataExchange* pDX)
{
    DescribeAngleFields(pDX);
    // The rolled flag is a field of the pair itself; CreateFromAngle fills it from the single
    // angle.
    AddBoolField(pDX, &m_bRolled, fieldRolled, 0, 0, 0);
    KsSetupSteelFieldFormats(pDX, this, recordType);
}

std::string CStlDobbel_L_Profil::NameOfPair(const std::string& angle)
{
    return "2 * " + angle;
}

// Takes over only name, sizes and the rolled flag. Area and the other constants are not copied,
// since they would be those of one angle; ComputeDerivedValues forms them where the row is in
// compute mode.
bool CStlDobbel_L_Profil::CreateFromAngle(CStlProfil* angle)
{
    auto* single = KsCast<CStlProfil_L*>(angle);
    // A pair is itself derived from the single angle and passes the first cast, so the second one
    // is needed to keep a pair from being built out of a pair.
    if (!single || KsCast<CStlDobbel_L_Profil*>(angle))
        return false;
    CTovDocument* document = GetDocument();
    KsUndoActionScope action(document ? document->GetUndoList() : nullptr, idWriteData);
    const unsigned flags = KsChange::checkBefore | KsChange::checkAfter;
    ChangeFieldString(NameOfPair(single->GetFieldString(fieldName)), flags, nullptr, fieldName);
    for (int field : {int(fieldH), int(fieldB), int(fieldT), int(fieldR)})
        ChangeFieldFloat(single->GetFieldFloat(field), flags, nullptr, field);
    ChangeFieldInt(single->IsRolled() ? 1 : 0, flags, nullptr, fieldRolled);
    ComputeDerivedValues();
    return true;
}

// In compute mode everything is formed anew. Otherwise web area and surface are filled in only
// where they are missing, so given table values survive.
void CStlDobbel_L_Profil::ComputeDerivedValues()
{
    const bool computed = AreConstantsComputed();
    if (computed)
        ComputeSectionConstants();
    const float h = GetFieldFloat(fieldH), b = GetFieldFloat(fieldB), r = GetFieldFloat(fieldR);
    const unsigned flags = KsChange::checkBefore | KsChange::checkAfter;
    // The vertical legs' share of the area by leg length: with h = 100 and b = 50 it is two thirds
    // of A. A has to be the pair's by now, which is why the section constants come first.
    if (computed || GetFieldFloat(fieldWebArea) < zero)
        ChangeFieldFloat(over(GetFieldFloat(fieldA) * h, h + b), flags, nullptr, fieldWebArea);
    // The outline of the pair is that of a T of height h and width 2b, 2h + 4b, less a correction
    // for the rounding. The faces between the angles are not counted.
    if (computed || GetFieldFloat(fieldSurface) < zero)
        ChangeFieldFloat(2 * (h + 2 * b) - (2 - pi / 2) * r, flags, nullptr, fieldSurface);
}

// The single angle's constants, then twice those of two angles side by side; a row outside
// compute mode keeps the pair's values it was given.
void CStlDobbel_L_Profil::ComputeSectionConstants()
{
    // The doubling below relies on the base having just written one angle's values; without this
    // call a second run would double the pair's values again.
    CStlProfil_L::ComputeSectionConstants();
    if (!AreConstantsComputed() || !(GetFieldFloat(fieldA) >= zero))
        return;
    const unsigned flags = KsChange::checkBefore | KsChange::checkAfter;
    const float wz = GetFieldFloat(fieldWz);
    for (int field : {int(fieldA), int(fieldMass), int(fieldIy), int(fieldIz), int(fieldWy), int(fieldWy2),
                      int(fieldWpy), int(fieldWpz)})
        ChangeFieldFloat(2 * GetFieldFloat(field), flags, nullptr, field);
    // The pair is symmetric about the plane between the angles, so both sides get the same
    // modulus, twice the single angle's first one.
    ChangeFieldFloat(2 * wz, flags, nullptr, fieldWz);
    ChangeFieldFloat(2 * wz, flags, nullptr, fieldWz2);
    // The single angle's inclined principal axes have no meaning for the symmetric pair, so the
    // values the base left for them are cleared.
    for (int field : {int(fieldIu), int(fieldIv), int(fieldDistU), int(fieldDistV), int(fieldTanAlpha), int(fieldWu),
                      int(fieldWv), int(fieldWpu), int(fieldWpv)})
        ChangeFieldFloat(0, flags, nullptr, field);
}

int CStlDobbel_L_Profil::ClassifySection(CKsRecordList* points, CStalKapTverrResult* result,
                                         CStaalMatKsRec* material)
{
    StoreSectionValues(result);
    if (!material)
        return 0;
    const float h = GetFieldFloat(fieldH), b = GetFieldFloat(fieldB), t = GetFieldFloat(fieldT);
    CStlProfilQuery query(this);
    const bool fire = material->IsFireActive();
    const float epsilon = static_cast<float>(material->GetEpsilon(&query, fire, fire));
    // Mean leg slenderness, (h + b)/(2t). It also caps the longer leg: h = 120, b = 80, t = 10
    // gives 10 for the vertical leg instead of 12, and 8 for the horizontal.
    const float mean = over(h + b, 2 * t);
    // Each leg on its own length, within (h + b)/2, as the single angle.
    const float slenderness[4] = {std::min(over(h, t), mean), std::min(over(b, t), mean),
                                  std::min(over(h, t), mean), std::min(over(b, t), mean)};
    float least = largest;
    for (int i = 0; i < stressPointCount; ++i)
        least = std::min(least, GetNormalStressPart(points, i, 0));
    // With every stress point in tension the leg rule does not apply. Otherwise the pair is at
    // least class 3, however stocky. For h = 120, b = 80, t = 10, ε = 1 gives class 3 (12 ≤ 15 and
    // 10 ≤ 11.5), but ε = 0.81 gives class 4, because 10 exceeds 9.3.
    int ruleClass = 1;
    if (!(least > zero))
        ruleClass = over(h, t) <= 15 * epsilon && mean <= 11.5f * epsilon ? 3 : 4;
    float root = 0, tip = 0, alpha = 0;
    int legClass = 0;
    for (int j = 0; j < 4; ++j)
        legClass = std::max(legClass, ClassifyOutstandPart(this, points, epsilon, slenderness[j], j, root, alpha, tip, 0));
    const int sectionClass = std::max(legClass, ruleClass);
    if (result) {
        // The elastic moduli are stored as the plastic ones, with no flange share, so the pair
        // gains no bending resistance from plasticity. The flag exists only in some result types,
        // hence the test.
        if (KsHasResultField(result, CStalKapTverrResultEuro::fieldOwnPlasticModuli))
            result->SetFieldBool(false, CStalKapTverrResultEuro::fieldOwnPlasticModuli);
        KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplY, GetSectionModulus(axisY, 3, nullptr));
        KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplZ, GetSectionModulus(axisZ, 3, nullptr));
        KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplFlangesY, 0);
        KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplFlangesZ, 0);
    }
    if (sectionClass == 4) {
        // The pass number selects both the stress part the legs are judged by and the place the
        // effective values are stored under, so each part gets its own effective section. All four
        // legs must be done before the section is formed. Note that the leg function gives root
        // before tip, while the section function takes tip before root.
        for (int pass = 1; pass <= 3; ++pass) {
            float roots[4] = {}, tips[4] = {};
            for (int j = 0; j < 4; ++j)
                ClassifyOutstandPart(this, points, epsilon, slenderness[j], j, roots[j], alpha, tips[j], pass);
            ComputePairEffectiveSection(result, tips, roots, pass);
        }
    }
    if (result) {
        // EN 1993-1-5 (8.1), the compressed legs' partners as the web.
        const float ratio = static_cast<float>(material->GetModulusRatio(&query, fire));
        const float k = GetFlangeInducedBucklingK(sectionClass);
        int vertical = 1, horizontal = 1;
        // The areas h·t and b·t share the thickness, so the root of web area over flange area
        // reduces to the root of h/b, or b/h for the other direction. The value is 2 where the leg
        // is too slender and stays 1 where the check holds or does not apply.
        if (GetCompressedFlange(points) == 3)
            vertical = k * ratio * std::sqrt(over(h, b)) >= over(h, t) ? 1 : 2;
        const int leg = GetCompressedLegB(points);
        if (leg == 2 || leg == 4)
            horizontal = k * ratio * std::sqrt(over(b, h)) >= over(b, t) ? 1 : 2;
        result->ChangeFieldInt(vertical, 0, nullptr, CStalKapTverrResult::fieldFlangeBuckling);
        if (KsHasResultField(result, CStalKapTverrResultEuro::fieldFlangeBuckling2))
            result->ChangeFieldInt(horizontal, 0, nullptr, CStalKapTverrResultEuro::fieldFlangeBuckling2);
    }
    return sectionClass;
}

// Each angle is its gross section (the row's A, I_y, I_z, c_z and c_y, fillets and rounded toes
// included) less the ineffective middle of each leg, between its effective root and tip lengths
// (the corner never lost): the effective section is never more than the gross one, and it is the
// gross one where every leg stays whole. A leg whose root is compressed and tip in tension keeps
// its tension part at the tip. The pair's centroid from the two, so that a symmetric reduction
// leaves it on the plane. Iz stays that of two angles each about its own centroid, as the gross
// value.
void CStlDobbel_L_Profil::ComputePairEffectiveSection(CStalKapTverrResult* result, const float tip[4],
                                                      const float root[4], int loadType)
{
    if (!result)
        return;
    const double h = GetFieldFloat(fieldH), b = GetFieldFloat(fieldB), t = GetFieldFloat(fieldT);
    const double cz = GetFieldFloat(fieldCz), cy = GetFieldFloat(fieldCy);
    // One angle's gross values; y from the tip of its horizontal leg, z from the heel's face.
    const double grossArea = GetFieldFloat(fieldA) / 2, grossIy = GetFieldFloat(fieldIy) / 2;
    const double grossIz = GetFieldFloat(fieldIz) / 2, grossY = b - cy;
    const double cv = std::min(h, (h + b) / 2), ch = std::min(b, (h + b) / 2);   // each leg's c
    double area[2] = {}, ze[2] = {}, ye[2] = {}, iy[2] = {}, iz[2] = {};
    for (int i = 0; i < 2; ++i) {
        // The vertical leg's root from the lower face up, its tip from h down; the horizontal
        // leg's root from the plane out, its tip from the free edge in.
        const double lv = root[2 * i], tv = tip[2 * i], lh = root[2 * i + 1], th = tip[2 * i + 1];
        // The lost strip runs from the root length over what root and tip leave of c, but never
        // starts below t. With h = b = 100 and t = 8, root 30 and tip 50 lose 30 to 50; root 0 and
        // tip 50 lose 8 to 50. Since both strips start beyond t, they cannot overlap in the
        // corner.
        const double v0 = std::max(lv, t), v1 = std::max(v0, std::min(lv + std::max(cv - lv - tv, 0.0), h));
        const double h0 = std::max(lh, t), h1 = std::max(h0, std::min(lh + std::max(ch - lh - th, 0.0), b));
        struct Strip {
            double area, y, z, ownY, ownZ;   // own second moments about y and about z
        };
        const Strip lost[2] = {{t * (v1 - v0), b - t / 2, (v0 + v1) / 2, t * std::pow(v1 - v0, 3) / 12,
                                (v1 - v0) * t * t * t / 12},
                               {t * (h1 - h0), b - (h0 + h1) / 2, t / 2, (h1 - h0) * t * t * t / 12,
                                t * std::pow(h1 - h0, 3) / 12}};
        double a = grossArea, sy = grossArea * grossY, sz = grossArea * cz;
        for (const Strip& s : lost) {
            a -= s.area;
            sy -= s.area * s.y;
            sz -= s.area * s.z;
        }
        // An angle with nothing left keeps its zeros and drops out of the sums for the pair.
        if (!(a > zero))
            continue;
        area[i] = static_cast<float>(a);
        ye[i] = static_cast<float>(sy / a);
        ze[i] = static_cast<float>(sz / a);
        // The gross second moments are moved to the effective centroid, then each strip is taken
        // away about that same centroid. Using the gross centroid would overstate what is left.
        double secondY = grossIy + grossArea * (cz - ze[i]) * (cz - ze[i]);
        double secondZ = grossIz + grossArea * (grossY - ye[i]) * (grossY - ye[i]);
        for (const Strip& s : lost) {
            secondY -= s.ownY + s.area * (s.z - ze[i]) * (s.z - ze[i]);
            secondZ -= s.ownZ + s.area * (s.y - ye[i]) * (s.y - ye[i]);
        }
        iy[i] = static_cast<float>(std::max(secondY, 0.0));
        iz[i] = static_cast<float>(std::max(secondZ, 0.0));
    }
    const float a = area[0] + area[1];
    if (!(a > zero))
        return;
    // Left angle (index 0) at −y, right at +y; ye from the tip, so the centroid lies b − ye from
    // the plane.
    const float zc = (area[0] * ze[0] + area[1] * ze[1]) / a;
    const float dz = zc - static_cast<float>(cz);
    // Positive towards the right angle. Areas 1500 left and 1200 right, with centroids 25 and 20
    // from the plane, give (24000 − 37500)/2700 = −5, a shift towards the left angle.
    const float dy = (area[1] * (static_cast<float>(b) - ye[1]) - area[0] * (static_cast<float>(b) - ye[0])) / a;
    float iyPair = 0;
    // About y the two angles act together, so each is moved to the common height zc.
    for (int i = 0; i < 2; ++i)
        iyPair += iy[i] + area[i] * sq(ze[i] - zc);
    KsStoreEffectiveValues(result, loadType, a, iyPair, iz[0] + iz[1], dy, dz);
}

bool CStlDobbel_L_Profil::GetFlangePartGeometry(CKsRecordList* points, int part, float& sigmaTip,
                                                float& sigmaRoot, float& c, float& t, int stressMode)
{
    if (part < 0 || part > 3)
        return false;
    // Points 1, 5 and root 4 belong to the left angle, 0, 2 and root 3 to the right. The order
    // must match the slenderness list in ClassifySection and the index pairs 2i and 2i + 1 of the
    // effective section.
    static constexpr int tips[] = {1, 5, 0, 2};
    const float h = GetFieldFloat(fieldH), b = GetFieldFloat(fieldB);
    sigmaTip = GetNormalStressPart(points, tips[part], stressMode);
    sigmaRoot = GetNormalStressPart(points, part < 2 ? 4 : 3, stressMode);
    c = std::min(part % 2 == 0 ? h : b, (h + b) / 2);
    t = 0;
    return true;
}

float CStlDobbel_L_Profil::GetShearArea(int axis, int sectionClass)
{
    if (axis == axisY)
        return 2 * GetFieldFloat(fieldB) * GetFieldFloat(fieldT);
    return CStlProfil_L::GetShearArea(axis, sectionClass);
}

// Measured from the plane between the angles. Points 0 and 1, and likewise 3 and 4, coincide there
// but belong to different angles.
float CStlDobbel_L_Profil::GetStressPointY(int point)
{
    switch (point) {
    case 2: return GetFieldFloat(fieldB);
    case 5: return -GetFieldFloat(fieldB);
    case 6: return GetFieldFloat(fieldT);
    case 7: return -GetFieldFloat(fieldT);
    default: return 0;
    }
}

// Measured upwards from the centroid: h = 100, t = 10 and cz = 28 give 72 at the leg tips, −18 at
// the inner corners and −28 along the bottom face.
float CStlDobbel_L_Profil::GetStressPointZ(int point)
{
    const float cz = GetFieldFloat(fieldCz);
    switch (point) {
    case 0: case 1: return GetFieldFloat(fieldH) - cz;
    case 6: case 7: return GetFieldFloat(fieldT) - cz;
    case 2: case 3: case 4: case 5: return -cz;
    default: return 0;
    }
}

// Both points lie in the plane y = 0, so bending sideways could not tell them apart; only stress
// parts 1 and 2 are compared. The answer 3 stands for the heel, which ClassifySection tests for.
int CStlDobbel_L_Profil::GetCompressedFlange(CKsRecordList* points)
{
    const float top = GetNormalStressPart(points, 0, 1) + GetNormalStressPart(points, 0, 2);
    const float heel = GetNormalStressPart(points, 3, 1) + GetNormalStressPart(points, 3, 2);
    return KsMoreCompressedFibre(top, heel, 1, 3);
}

float CStlDobbel_L_Profil::GetShearStressY(CStaalKapSnittRec* load, int sectionClass, int point)
{
    return point == 0 || point == 1 ? 0.0f : CStlProfil::GetShearStressY(load, sectionClass, point);
}

float CStlDobbel_L_Profil::GetShearStressZ(CStaalKapSnittRec* load, int sectionClass, int point)
{
    return point == 2 || point == 5 ? 0.0f : CStlProfil::GetShearStressZ(load, sectionClass, point);
}

// V·S/(I·cut), with S of one angle but Iz of both, so each angle carries half the force. Unknown
// points fall back on the simpler stress.
float CStlDobbel_L_Profil::GetExactShearStressY(CStaalKapSnittRec* load, int sectionClass, int point)
{
    if (point < 0 || point > 7)
        return GetShearStressY(load, sectionClass, point);
    const float h = GetFieldFloat(fieldH), b = GetFieldFloat(fieldB), t = GetFieldFloat(fieldT);
    const float cy = GetFieldFloat(fieldCy);
    float s = 0, cut = t;
    switch (point) {
    case 0: case 1: cut = h; break;
    // At the leg tip S is that of the outermost t/2, not zero. At points 6 and 7 it is that of the
    // whole leg outside the angle's centroid, the largest value: with b − cy = 62 and t = 8 it is
    // 15376 against 1920 at the tip.
    case 2: case 5: s = t * t / 2 * (b - cy - t / 4); break;
    case 6: case 7: s = t * sq(b - cy) / 2; break;
    // At the heel the cut runs through the vertical leg at half its thickness, over the full
    // height h, and S is that of the half next to the plane.
    default: s = h * t * (cy - t / 4) / 2, cut = h; break;
    }
    return over(absForce(load, CStaalKapSnittRec::fieldVy) * s, GetFieldFloat(fieldIz) * cut) / 1000;
}

// The same scheme turned: the vertical legs carry the force, the horizontal tips are free of
// stress, and the heel is cut along the horizontal leg over b.
float CStlDobbel_L_Profil::GetExactShearStressZ(CStaalKapSnittRec* load, int sectionClass, int point)
{
    if (point < 0 || point > 7)
        return GetShearStressZ(load, sectionClass, point);
    const float h = GetFieldFloat(fieldH), b = GetFieldFloat(fieldB), t = GetFieldFloat(fieldT);
    const float cz = GetFieldFloat(fieldCz);
    float s = 0, cut = t;
    switch (point) {
    case 0: case 1: s = t * t / 2 * (h - cz - t / 4); break;
    case 2: case 5: cut = b; break;
    case 6: case 7: s = t * sq(h - cz) / 2; break;
    default: s = b * t * (cz - t / 4) / 2, cut = b; break;
    }
    return over(absForce(load, CStaalKapSnittRec::fieldVz) * s, GetFieldFloat(fieldIy) * cut) / 1000;
}

float CStlDobbel_L_Profil::GetTorsionStress(CStaalKapSnittRec* load, int sectionClass, int point)
{
    // The two angles share the torsional moment equally, so each has half the stress of a single
    // angle under the whole moment.
    return CStlProfil_L::GetTorsionStress(load, sectionClass, point) / 2;
}

float CStlDobbel_L_Profil::GetTorsionalBucklingForce(float e, float g, float length)
{
    if (!(GetTorsionConstant() >= zero) || !(GetWarpingConstant() >= zero) || !(length > zero))
        return 0;
    const float iy = GetRadiusOfGyration(axisY), iz = GetRadiusOfGyration(axisZ);
    const float z0 = GetShearCentreDistance(axisY, true);
    // This is the square of the polar radius about the shear centre, and is used as such below.
    const float i0 = iy * iy + iz * iz + z0 * z0;
    if (!(i0 > zero))
        return 0;
    const float k = pi * pi / (length * length);
    const float ncrT = (k * e * GetWarpingConstant() + g * GetTorsionConstant()) / i0;
    const float ncrZ = k * e * GetFieldFloat(fieldIz);
    float x1 = 0, x2 = 0;
    // Buckling about z couples with twisting because the shear centre lies off the centroid. With
    // ncrT = 400, ncrZ = 600 and z0²/i0 = 0.25 the smaller root is about 314, below both; with z0
    // = 0 the roots are the two forces themselves. A return of 0 means that no force was found.
    if (!SolveQuadratic(1 - z0 * z0 / i0, -(ncrT + ncrZ), ncrT * ncrZ, x1, x2))
        return 0;
    return std::min(x1, x2);
}
