#include "StlRorProfil.h"

#include "CapacityRecords.h"
#include "CheckResults.h"
#include "KsGlobals.h"
#include "KsRecordList.h"
#include "SectionResults.h"
#include "StaalMatKsRec.h"
#include "StalGeomQuery.h"
#include "SteelNeighbours.h"
#include "StlHUPProfil.h"
#include "StressPoints.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

KS_IMPLEMENT_SERIAL(CStlProfil_Ror, CStlProfil, 510)

namespace {
constexpr float zero = 1e-19f;
constexpr float pi = std::numbers::pi_v<float>;
constexpr float sqrt2 = std::numbers::sqrt2_v<float>;
constexpr float tolerancePercent = 1.0f;
constexpr float largest = std::numeric_limits<float>::max();

float over(float value, float divisor) { return std::fabs(divisor) > zero ? value / divisor : 0.0f; }
float absForce(CStaalKapSnittRec* load, int field) { return load ? std::fabs(load->GetFieldFloat(field)) : 0.0f; }

bool isDiagonal(int point) { return point % 2 == 1; }
}

void CStlProfil_Ror::DescribeFields(CKsDataExchange* pDX)
{
    using namespace KsField;
    CStlProfil::DescribeFields(pDX);
    for (int id = firstValueField; id < fieldCount; ++id) {
        const char* format = "%.3e";
        unsigned flags = hasDefault;
        if (id == fieldSurface)
            format = "%.4f";
        else if (id == fieldMass)
            format = "%.2f";
        else if (id == fieldD || id == fieldT)
            format = "%.4f", flags = hasDefault | fixedLower | userLower;
        AddFloatField(pDX, &m_f[id - firstValueField], id, flags, 0, format);
    }
    KsSetupSteelFieldFormats(pDX, this, recordType);
}

bool CStlProfil_Ror::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    if ((flags & KsChange::checkAfter) && (id == fieldD || id == fieldT) && AreConstantsComputed()) {
        ComputeDerivedValues();
        return true;
    }
    return CStlProfil::OnFieldChanged(value, flags, destination, id);
}

void CStlProfil_Ror::ComputeDerivedValues()
{
    const bool computed = AreConstantsComputed();
    const unsigned flags = KsChange::checkBefore | KsChange::checkAfter;
    const float d = GetFieldFloat(fieldD), r = d / 2, ri = r - GetFieldFloat(fieldT);
    if (computed || GetFieldFloat(fieldWp) < zero)
        ChangeFieldFloat(4.0f / 3 * (r * r * r - ri * ri * ri), flags, nullptr, fieldWp);
    if (computed || GetFieldFloat(fieldIT) < zero) {
        ChangeFieldFloat(pi / 2 * (r * r * r * r - ri * ri * ri * ri), flags, nullptr, fieldIT);
        ChangeFieldFloat(0, flags, nullptr, fieldIw);
        if (computed)
            ComputeSectionConstants();
    }
    if (computed || GetFieldFloat(fieldShearArea) < zero)
        ChangeFieldFloat(GetFieldFloat(fieldA) / 2, flags, nullptr, fieldShearArea);
    if (computed || GetFieldFloat(fieldSurface) < zero)
        ChangeFieldFloat(pi * d, flags, nullptr, fieldSurface);
}

void CStlProfil_Ror::ComputeSectionConstants()
{
    const float r = GetFieldFloat(fieldD) / 2, ri = r - GetFieldFloat(fieldT);
    const float a = pi * (r * r - ri * ri);
    if (a < zero)
        return;
    const float r4 = r * r * r * r - ri * ri * ri * ri;
    const std::string name = GetFieldString(fieldName);
    CheckTableValue(name, 21110, a, fieldA, tolerancePercent);
    CheckTableValue(name, 21118, 1000 * 7.85f * a, fieldMass, tolerancePercent);
    CheckTableValue(name, 21142, pi / 4 * r4, fieldI, tolerancePercent);
    CheckTableValue(name, 21150, over(pi / 4 * r4, r), fieldW, tolerancePercent);
    CheckTableValue(name, 21158, 4.0f / 3 * (r * r * r - ri * ri * ri), fieldWp, tolerancePercent);
    CheckTableValue(name, 21166, pi / 2 * r4, fieldIT, tolerancePercent);
}

// Table 6.2 gives curve c for every cold-formed hollow section.
int CStlProfil_Ror::GetBucklingCurve(int, float fy)
{
    if (IsHotFinished())
        return TakesS460Curves(fy) ? 0 : 1;
    return 3;
}

int CStlProfil_Ror::ClassifySection(CKsRecordList* points, CStalKapTverrResult* result, CStaalMatKsRec* material)
{
    StoreSectionValues(result);
    if (!material)
        return 0;
    int sectionClass = 1;
    // The least stress round the wall, at the fibre the resultant moment compresses most: it may lie
    // between the eight points.
    const float least = GetNormalStressPart(points, 0, 1) -
                        std::hypot(GetNormalStressPart(points, 0, 2), GetNormalStressPart(points, 6, 3));
    if (!(std::min(least, GetMinStressPointValue(points, stressPointCount)) > zero)) {
        CStlProfilQuery query(this);
        const bool fire = material->IsFireActive();
        const float epsilon = static_cast<float>(material->GetEpsilon(&query, fire, fire));
        const float e2 = epsilon * epsilon;
        const float slenderness = over(GetFieldFloat(fieldD), GetFieldFloat(fieldT));
        sectionClass = slenderness <= 50 * e2 ? 1 : slenderness <= 70 * e2 ? 2 : slenderness <= 90 * e2 ? 3 : 4;
    }
    if (result) {
        const float wp = GetFieldFloat(fieldWp);
        KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplY, wp);
        KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplZ, wp);
        KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplFlangesY, wp / 2);
        KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplFlangesZ, wp / 2);
        if (result->GetFieldType(CStalKapTverrResultEuro::fieldOwnPlasticModuli) >= 0)
            result->SetFieldBool(false, CStalKapTverrResultEuro::fieldOwnPlasticModuli);
        KsStoreFlangeBuckling(result, 0, 0);
    }
    return sectionClass;
}

float CStlProfil_Ror::GetRadiusOfGyration(int)
{
    return std::sqrt(std::max(over(GetFieldFloat(fieldI), GetFieldFloat(fieldA)), 0.0f));
}

float CStlProfil_Ror::GetSectionModulus(int, int sectionClass, CStalKapTverrResult*)
{
    switch (sectionClass) {
    case 1: case 2: return GetFieldFloat(fieldWp);
    case 3: return GetFieldFloat(fieldW);
    default: return 0;
    }
}

float CStlProfil_Ror::GetShearArea(int, int sectionClass)
{
    switch (sectionClass) {
    case 1: case 2: return 2 * GetFieldFloat(fieldA) / pi;
    case 3: case 4: return GetFieldFloat(fieldShearArea);
    default: return 0;
    }
}

// Along either axis the two arcs of ±1 rad about the neutral axis, where the shear stress is
// largest, together 2A/π (the shear area of EN 1993-1-1 6.2.6 (3) g). Their shares of a ring of
// any thickness: area 2/π; about the axis across the shear plastic 1 − cos 1, elastic
// (2 − sin 2)/π; about the axis along it plastic sin 1, elastic (2 + sin 2)/π.
bool CStlProfil_Ror::GetShearPart(int, int sectionClass, CStalKapTverrResult*, ShearPart& part)
{
    const bool plastic = sectionClass == 1 || sectionClass == 2;
    part.area = 2 / pi;
    part.across = plastic ? 1 - std::cos(1.0f) : (2 - std::sin(2.0f)) / pi;
    part.along = plastic ? std::sin(1.0f) : (2 + std::sin(2.0f)) / pi;
    return true;
}

float CStlProfil_Ror::GetStressPointY(int point)
{
    const float r = GetFieldFloat(fieldD) / 2, diagonal = r / sqrt2;
    switch (point) {
    case 1: case 3: return -diagonal;
    case 2: return -r;
    case 5: case 7: return diagonal;
    case 6: return r;
    default: return 0;
    }
}

float CStlProfil_Ror::GetStressPointZ(int point)
{
    const float r = GetFieldFloat(fieldD) / 2, diagonal = r / sqrt2;
    switch (point) {
    case 0: return r;
    case 1: case 7: return diagonal;
    case 3: case 5: return -diagonal;
    case 4: return -r;
    default: return 0;
    }
}

float CStlProfil_Ror::GetAxialStress(CStaalKapSnittRec* load, CStalKapTverrResult*, int, int)
{
    return over(load ? load->GetFieldFloat(CStaalKapSnittRec::fieldN) : 0.0f, GetFieldFloat(fieldA)) / 1000;
}

// The mean stress where the wall runs along the force, τ/√2 on the diagonals, 0 across it.
float CStlProfil_Ror::GetShearStressY(CStaalKapSnittRec* load, int sectionClass, int point)
{
    const float tau = CStlProfil::GetShearStressY(load, sectionClass, point);
    if (point == 2 || point == 6)
        return 0;
    return isDiagonal(point) ? tau / sqrt2 : tau;
}

float CStlProfil_Ror::GetShearStressZ(CStaalKapSnittRec* load, int sectionClass, int point)
{
    const float tau = CStlProfil::GetShearStressZ(load, sectionClass, point);
    if (point == 0 || point == 4)
        return 0;
    return isDiagonal(point) ? tau / sqrt2 : tau;
}

// V·S/(I·t) of the ring's tangential shear flow, S(φ) = (r³ − r_i³)/3·sin φ of the wall from the
// axis of V to the cut (φ from that axis, one wall thickness cut): the largest where the wall runs
// along the force, sin 45° of it on the diagonals. Where the wall runs across the force the flow
// is nil; a short cut across the wall carries the little there is.
float CStlProfil_Ror::ExactShear(float v, int point, bool alongY)
{
    const float r = GetFieldFloat(fieldD) / 2, t = GetFieldFloat(fieldT), ri = r - t;
    float s = 0, cut = 0;
    const bool full = alongY ? (point == 0 || point == 4) : (point == 2 || point == 6);
    if (isDiagonal(point) || full) {
        s = (r * r * r - ri * ri * ri) / 3 * (full ? 1 : sqrt2 / 2), cut = t;
    } else {
        const float half = std::sqrt(std::max(r * t, 0.0f));
        s = pi / 4 * (r - t / 4) * (t / 2) * (t / 2) * 2 * half, cut = 2 * half;
    }
    return over(v * s, GetFieldFloat(fieldI) * cut) / 1000;
}

float CStlProfil_Ror::GetExactShearStressY(CStaalKapSnittRec* load, int sectionClass, int point)
{
    if (point < 0 || point > 7)
        return GetShearStressY(load, sectionClass, point);
    return ExactShear(absForce(load, CStaalKapSnittRec::fieldVy), point, true);
}

float CStlProfil_Ror::GetExactShearStressZ(CStaalKapSnittRec* load, int sectionClass, int point)
{
    if (point < 0 || point > 7)
        return GetShearStressZ(load, sectionClass, point);
    return ExactShear(absForce(load, CStaalKapSnittRec::fieldVz), point, false);
}

// At the outer surface: τ = |T|·r_o/I_T with I_T = π(r_o⁴ − r_i⁴)/2 of the ring, T/C_t of
// EN 10210-2 Annex B (C_t = 2 W_el); Bredt's mean stress on the mid-line lies below it.
float CStlProfil_Ror::GetTorsionStress(CStaalKapSnittRec* load, int, int)
{
    const float r = GetFieldFloat(fieldD) / 2, ri = std::max(r - GetFieldFloat(fieldT), 0.0f);
    const float it = pi / 2 * (r * r * r * r - ri * ri * ri * ri);
    return over(absForce(load, CStaalKapSnittRec::fieldT) * r, it) / 1000;
}

// Checked elastically, the largest √(σ² + 3τ²) lies anywhere round the wall, mostly between the
// stress points: at the outer surface at angle ψ (y = r cos ψ, z = r sin ψ) σ = N/A − M_y sin ψ/W
// + M_z cos ψ/W, and τ the ring's tangential shear flow of the resultant V, (r³ − r_i³)/(3 I t)·
// |V_z cos ψ − V_y sin ψ|, beside the torque's, the same all round, taken with it on the safe side
// whatever their senses. Sampled every half degree: the function is smooth at its peaks, so the
// sampled peak lies well within 0.1 % of the true one.
float CStlProfil_Ror::GetLargestComparisonStress(CStaalKapSnittRec* load, CStalKapTverrResult* result, float atPoints)
{
    const int sectionClass = result ? result->GetFieldInt(CStalKapTverrResult::fieldClass) : 0;
    const float a = GetArea(3, result), w = GetSectionModulus(axisY, 3, result), i = GetFieldFloat(fieldI);
    const float r = GetFieldFloat(fieldD) / 2, t = GetFieldFloat(fieldT), ri = std::max(r - t, 0.0f);
    if (sectionClass < 3 || !load || !(a > zero) || !(w > zero) || !(i > zero) || !(t > zero) ||
        std::isnan(atPoints))
        return atPoints;
    auto force = [load](int field) { return static_cast<double>(load->GetFieldFloat(field)); };
    const double sigmaN = force(CStaalKapSnittRec::fieldN) / a / 1000;
    const double sigmaMy = force(CStaalKapSnittRec::fieldMy) / w / 1000;
    const double sigmaMz = force(CStaalKapSnittRec::fieldMz) / w / 1000;
    const double flow = (double(r) * r * r - double(ri) * ri * ri) / (3.0 * i * t) / 1000;
    const double vy = force(CStaalKapSnittRec::fieldVy), vz = force(CStaalKapSnittRec::fieldVz);
    const double tauT = GetTorsionStress(load, sectionClass, 0);
    if (std::isnan(sigmaN + sigmaMy + sigmaMz + vy + vz + tauT))
        return std::numeric_limits<float>::quiet_NaN();
    constexpr int steps = 720;
    const double step = 2 * std::numbers::pi / steps, cosStep = std::cos(step), sinStep = std::sin(step);
    double c = 1, s = 0, most = 0;
    for (int k = 0; k < steps; ++k) {
        const double sigma = sigmaN - sigmaMy * s + sigmaMz * c;
        const double tau = flow * std::fabs(vz * c - vy * s) + tauT;
        most = std::max(most, sigma * sigma + 3 * tau * tau);
        const double next = c * cosStep - s * sinStep;
        s = s * cosStep + c * sinStep, c = next;
    }
    const float wall = static_cast<float>(std::sqrt(most));
    return std::isnan(wall) ? wall : std::max(atPoints, wall);
}

float CStlProfil_Ror::GetTorsionalBucklingForce(float e, float g, float length)
{
    if (!(GetWarpingConstant() > 0))
        return largest;
    return CStlProfil::GetTorsionalBucklingForce(e, g, length);
}

float CStlProfil_Ror::GetMaxShearStressZ(CKsRecordList* points, int count)
{
    return KsMaxShearStressZ(points, count, true);
}

namespace {
// The part of a circle of radius r above the line z = z0: its area and its first moment about the
// centre.
void segmentAbove(double r, double z0, double& area, double& moment)
{
    area = moment = 0;
    if (z0 >= r)
        return;
    if (z0 <= -r) {
        area = std::numbers::pi * r * r;
        return;
    }
    const double theta = std::acos(z0 / r);
    area = r * r * (theta - std::sin(theta) * std::cos(theta));
    moment = 2.0 / 3 * std::pow(r * r - z0 * z0, 1.5);
}
}

// M_N,Rd/M_pl,Rd of the ring itself (EN 1993-1-1 6.2.9.1 (2)): the straight neutral line that
// leaves (1 + n)/2 of the area on the compressed side, by bisection; M = 2·f_y·S of that side.
float GetRingAxialMomentFactor(float outer, float inner, float n)
{
    if (!(n > 0))
        return 1;
    if (!(n < 1) || !(outer > inner) || !(inner >= 0))
        return 0;
    const double a = std::numbers::pi * (double(outer) * outer - double(inner) * inner);
    double low = -outer, high = outer, compressed = 0, moment = 0;
    for (int i = 0; i < 60; ++i) {
        const double z0 = (low + high) / 2;
        double ao = 0, so = 0, ai = 0, si = 0;
        segmentAbove(outer, z0, ao, so);
        segmentAbove(inner, z0, ai, si);
        compressed = ao - ai, moment = so - si;
        (2 * compressed - a > n * a ? low : high) = z0;
    }
    const double plastic = 4.0 / 3 * (std::pow(double(outer), 3) - std::pow(double(inner), 3));
    return static_cast<float>(std::clamp(2 * moment / plastic, 0.0, 1.0));
}

// 1 − n^1.7, but never above the ring's own plastic interaction, which it passes for thin walls
// from n ≈ 0.7.
float CStlProfil_Ror::ReduceForAxial(float n, float momentRatio)
{
    if (momentRatio < zero || !(n > zero))
        return momentRatio;
    const float r = GetFieldFloat(fieldD) / 2;
    const float factor = std::min(1 - std::pow(n, 1.7f), GetRingAxialMomentFactor(r, r - GetFieldFloat(fieldT), n));
    return GetReducedResistance(momentRatio, factor);
}

bool CStlProfil_Ror::CheckAxialBendingInteraction(CStaalKapSnittRec* load, CStalKapTverrResult* result, float fd,
                                                  int sectionClass)
{
    if (!CStlProfil::CheckAxialBendingInteraction(load, result, fd, sectionClass))
        return false;
    const float a = GetArea(3, result), w = GetSectionModulus(axisY, 3, result);
    if (sectionClass < 3 || !load || !(a > zero) || !(w > zero))
        return true;
    // EN 1993-1-1 6.2.9.2 at the extreme fibre of the tube, MPa.
    const float sigma = (absForce(load, CStaalKapSnittRec::fieldN) / a +
                         std::hypot(load->GetFieldFloat(CStaalKapSnittRec::fieldMy),
                                    load->GetFieldFloat(CStaalKapSnittRec::fieldMz)) / w) / 1000;
    if (sigma > KsReadResultFloat(result, CStalKapTverrResultEuro::fieldMaxAbsNormalStress))
        KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldMaxAbsNormalStress, sigma);
    if (fd > zero)
        StoreInteraction(result, sigma / fd);
    return true;
}

float CStlProfil_Ror::GetMomentResistanceNy(CStaalKapSnittRec*, float n, float momentRatio)
{
    return ReduceForAxial(n, momentRatio);
}

float CStlProfil_Ror::GetMomentResistanceNz(CStaalKapSnittRec*, float n, float momentRatio)
{
    return ReduceForAxial(n, momentRatio);
}

float CStlProfil_Ror::GetMomentResistanceNVy(CStaalKapSnittRec*, float n, float shearRatio, float momentRatio,
                                             float& reducedRatio)
{
    reducedRatio = largest;
    if (momentRatio < zero)
        return largest;
    float ratio = momentRatio;
    if (n > zero)
        reducedRatio = ratio = ReduceForAxial(n, momentRatio);
    return ReduceForShear(ratio, shearRatio);
}

float CStlProfil_Ror::GetMomentResistanceNVz(CStaalKapSnittRec*, float, float, float, float& reducedRatio)
{
    reducedRatio = largest;
    return largest;
}

float CStlProfil_Ror::GetShearReducedResistance(CStaalKapSnittRec*, float, float ratio, float eta1, float eta2,
                                                int& flag)
{
    return GetHighShearReducedResistance(ratio, eta1, eta2, 0, flag);
}

float CStlProfil_Ror::GetShearTorsionUtilisation(CStaalKapSnittRec*, float shearRatio, float torsionRatio)
{
    return GetClosedShearTorsionUtilisation(shearRatio, torsionRatio);
}

bool CStlProfil_Ror::GetBiaxialExponents(float n, float ratioY, float ratioZ, float& alpha, float& beta,
                                         int& caseCode)
{
    if (!(ratioY >= zero) || !(ratioZ >= zero))
        return CStlProfil::GetBiaxialExponents(n, ratioY, ratioZ, alpha, beta, caseCode);
    alpha = beta = 2;
    caseCode = 4;
    return true;
}
