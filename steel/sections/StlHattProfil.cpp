#include "StlHattProfil.h"

#include "CapacityRecords.h"
#include "CheckResults.h"
#include "Classification.h"
#include "KsGlobals.h"
#include "KsRecordList.h"
#include "SectionResults.h"
#include "StaalMatKsRec.h"
#include "SteelNeighbours.h"
#include "StlHUPProfil.h"
#include "StressPoints.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

KS_IMPLEMENT_SERIAL(CStlProfil_HATT, CStlProfil, 510)

namespace {
constexpr float zero = 1e-19f;
constexpr float pi = std::numbers::pi_v<float>;
constexpr float k = 4 - pi;
constexpr float tolerancePercent = 1.0f;
constexpr float largest = std::numeric_limits<float>::max();

float sq(float x) { return x * x; }
float over(float value, float divisor) { return std::fabs(divisor) > zero ? value / divisor : 0.0f; }
float absForce(CStaalKapSnittRec* load, int field) { return load ? std::fabs(load->GetFieldFloat(field)) : 0.0f; }

// The end points of the internal parts (first, second) and the root and tip of the outstands.
constexpr int partEnds[4][2] = {{10, 3}, {3, 1}, {1, 8}, {8, 10}};
constexpr int outstandPoints[4][2] = {{1, 0}, {3, 4}, {10, 11}, {8, 7}};
}

void CStlProfil_HATT::DescribeFields(CKsDataExchange* pDX)
{
    using namespace KsField;
    constexpr unsigned dimension = hasDefault | fixedLower | userLower;
    CStlProfil::DescribeFields(pDX);
    for (int id = firstValueField; id < fieldCount; ++id) {
        const char* format = "%.3e";
        unsigned flags = hasDefault;
        if (id == fieldSurface || id == fieldCz || id == fieldCs)
            format = "%.4f";
        else if (id == fieldMass)
            format = "%.2f";
        else if (id >= fieldH && id <= fieldBu)
            format = "%.3f", flags = dimension;
        else if (id >= fieldTfo && id <= fieldTw)
            format = "%.4f", flags = dimension;
        AddFloatField(pDX, &m_f[id - firstValueField], id, flags, 0, format);
    }
    KsSetupSteelFieldFormats(pDX, this, recordType);
}

bool CStlProfil_HATT::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    if ((flags & KsChange::checkAfter) && id >= fieldH && id <= fieldTw && id != fieldR && AreConstantsComputed()) {
        ComputeDerivedValues();
        return true;
    }
    return CStlProfil::OnFieldChanged(value, flags, destination, id);
}

// Web area 2·hw·tw; outer surface 2(h + bmax) less the fillets' 2(4 − π)r.
void CStlProfil_HATT::ComputeDerivedValues()
{
    const bool computed = AreConstantsComputed();
    if (computed)
        ComputeSectionConstants();
    const float h = GetFieldFloat(fieldH), tw = GetFieldFloat(fieldTw);
    const float hw = h - GetFieldFloat(fieldTfo) - GetFieldFloat(fieldTfu);
    const float bmax = std::max(GetFieldFloat(fieldBo), GetFieldFloat(fieldBu));
    const unsigned flags = KsChange::checkBefore | KsChange::checkAfter;
    if (computed || GetFieldFloat(fieldWebArea) < zero)
        ChangeFieldFloat(2 * hw * tw, flags, nullptr, fieldWebArea);
    if (computed || GetFieldFloat(fieldSurface) < zero)
        ChangeFieldFloat(2 * (h + bmax) - 2 * GetFieldFloat(fieldR) * k, flags, nullptr, fieldSurface);
}

std::vector<KsPlate> CStlProfil_HATT::Plates(const float l[4][2], const float o[4])
{
    const double h = GetFieldFloat(fieldH), tw = GetFieldFloat(fieldTw);
    const double tfo = GetFieldFloat(fieldTfo), tfu = GetFieldFloat(fieldTfu);
    const double bo = GetFieldFloat(fieldBo), bu = GetFieldFloat(fieldBu);
    const double bmin = std::min(bo, bu), q = (std::max(bo, bu) - bmin) / 2;
    const double left = q, right = q + bmin, top = h - tfo, bottom = tfu;
    // Webs between the flanges' inner faces, plates between the webs' inner faces; the corners
    // where they meet always count.
    const double webLow = std::min(bottom + l[0][0], top), plateLeft = std::min(left + tw + l[1][0], right - tw);
    const double webHigh = std::max(top - l[2][0], bottom), plateRight = std::max(right - tw - l[3][0], left + tw);
    return {
        {left, left + tw, bottom, webLow},
        {left, left + tw, std::max(top - l[0][1], webLow), top},
        {right - tw, right, webHigh, top},
        {right - tw, right, bottom, std::min(bottom + l[2][1], webHigh)},
        {left + tw, plateLeft, top, h},
        {std::max(right - tw - l[1][1], plateLeft), right - tw, top, h},
        {plateRight, right - tw, 0, bottom},
        {left + tw, std::min(left + tw + l[3][1], plateRight), 0, bottom},
        {left, left + tw, top, h},
        {right - tw, right, top, h},
        {left, left + tw, 0, bottom},
        {right - tw, right, 0, bottom},
        {right, right + o[0], top, h},
        {left - o[1], left, top, h},
        {left - o[2], left, 0, bottom},
        {right, right + o[3], 0, bottom},
    };
}

// Four rectangles. Wpy about the axis that halves the area, in a flange as well as in the webs.
void CStlProfil_HATT::ComputeSectionConstants()
{
    const float h = GetFieldFloat(fieldH), bo = GetFieldFloat(fieldBo), bu = GetFieldFloat(fieldBu);
    const float tfo = GetFieldFloat(fieldTfo), tfu = GetFieldFloat(fieldTfu), tw = GetFieldFloat(fieldTw);
    const float hw = h - tfo - tfu, hs = h - (tfo + tfu) / 2;
    const float bmin = std::min(bo, bu), bmax = std::max(bo, bu), d = bmin - tw;
    const float ao = bo * tfo, au = bu * tfu, aw = 2 * hw * tw;
    const float a = aw + ao + au;
    if (a < zero)
        return;
    const float io = tfo * bo * bo * bo, iu = tfu * bu * bu * bu;
    const float cz = (au * (h - tfu / 2) + aw * (tfo + h - tfu) / 2 + ao * tfo / 2) / a;
    const float iy = tw * hw * hw * hw / 6 + bu * tfu * tfu * tfu / 12 + bo * tfo * tfo * tfo / 12 +
                     aw * sq((tfo + h - tfu) / 2 - cz) + ao * sq(cz - tfo / 2) + au * sq(h - tfu / 2 - cz);
    const float iz = tw * tw * tw * hw / 6 + io / 12 + iu / 12 + aw * d * d / 4;
    const float cs = cz - over((cz - tfo / 2) * io - (h - cz - tfu / 2) * iu, io + iu);
    const float it = over(4 * d * d * hs * hs, over(2 * hs, tw) + over(bu, tfu) + over(bo, tfo));
    const float outer = 2 * tw * sq(d + tw), flanges = (ao + au) * h;
    const float iw = (2 * d * d * tw * h + io + iu) * h * h / 48 * sq(over(outer - flanges, flanges + outer));
    const float wpy = static_cast<float>(KsPlasticModulus(GrossPlates(), true));
    const float wpz = (bo * bo * tfo + bu * bu * tfu) / 4 + aw * d / 2;

    const std::string name = GetFieldString(fieldName);
    CheckTableValue(name, 21110, a, fieldA, tolerancePercent);
    CheckTableValue(name, 21118, 1000 * 7.85f * a, fieldMass, tolerancePercent);
    CheckTableValue(name, 21200, cz, fieldCz, tolerancePercent);
    CheckTableValue(name, 21142, iy, fieldIy, tolerancePercent);
    CheckTableValue(name, 21146, iz, fieldIz, tolerancePercent);
    CheckTableValue(name, 21150, over(iy, h - cz), fieldWy, tolerancePercent);
    CheckTableValue(name, 21192, over(iy, cz), fieldWy2, tolerancePercent);
    CheckTableValue(name, 21154, over(2 * iz, bmax), fieldWz, tolerancePercent);
    CheckTableValue(name, 21208, cs, fieldCs, 0);
    CheckTableValue(name, 21166, it, fieldIT, tolerancePercent);
    CheckTableValue(name, 21170, iw, fieldIw, tolerancePercent);
    CheckTableValue(name, 21158, wpy, fieldWpy, tolerancePercent);
    CheckTableValue(name, 21162, wpz, fieldWpz, tolerancePercent);
}

int CStlProfil_HATT::GetBucklingCurve(int, float)
{
    if (IsRolled())
        return -1;
    const float slenderness = std::max({over(GetFieldFloat(fieldBo), GetFieldFloat(fieldTfo)),
                                        over(GetFieldFloat(fieldH), GetFieldFloat(fieldTw)),
                                        over(GetFieldFloat(fieldBu), GetFieldFloat(fieldTfu))});
    return slenderness >= 30 ? 2 : 3;
}

float CStlProfil_HATT::GetWebSlenderness()
{
    return over(GetFieldFloat(fieldH) - GetFieldFloat(fieldTfo) - GetFieldFloat(fieldTfu), GetFieldFloat(fieldTw));
}

float CStlProfil_HATT::GetPlateSlenderness(int part)
{
    const float bmin = std::min(GetFieldFloat(fieldBo), GetFieldFloat(fieldBu));
    return over(bmin - 2 * GetFieldFloat(fieldTw), GetFieldFloat(part == 1 ? fieldTfo : fieldTfu));
}

float CStlProfil_HATT::GetOutstandSlenderness(int part)
{
    const float bo = GetFieldFloat(fieldBo), bu = GetFieldFloat(fieldBu);
    const bool top = part < 2;
    return over(((top ? bo : bu) - std::min(bo, bu)) / 2, GetFieldFloat(top ? fieldTfo : fieldTfu));
}

// The webs over their clear height between the flanges, the plates over their clear width
// between the webs: the end points lie at those ends, so no offset is taken.
bool CStlProfil_HATT::GetWebPartGeometry(CKsRecordList* points, int part, float& sigmaA, float& sigmaB, float& c,
                                         float& t, int stressMode)
{
    if (part < 0 || part > 3)
        return false;
    sigmaA = GetNormalStressPart(points, partEnds[part][0], stressMode);
    sigmaB = GetNormalStressPart(points, partEnds[part][1], stressMode);
    if (part % 2 == 0)
        c = GetFieldFloat(fieldH) - GetFieldFloat(fieldTfo) - GetFieldFloat(fieldTfu);
    else
        c = std::min(GetFieldFloat(fieldBo), GetFieldFloat(fieldBu)) - 2 * GetFieldFloat(fieldTw);
    t = 0;
    return true;
}

bool CStlProfil_HATT::GetFlangePartGeometry(CKsRecordList* points, int part, float& sigmaTip, float& sigmaRoot,
                                            float& c, float& t, int stressMode)
{
    if (part < 0 || part > 3)
        return false;
    sigmaRoot = GetNormalStressPart(points, outstandPoints[part][0], stressMode);
    sigmaTip = GetNormalStressPart(points, outstandPoints[part][1], stressMode);
    const float bo = GetFieldFloat(fieldBo), bu = GetFieldFloat(fieldBu);
    c = ((part < 2 ? bo : bu) - std::min(bo, bu)) / 2;
    t = 0;
    return true;
}

int CStlProfil_HATT::ClassifySection(CKsRecordList* points, CStalKapTverrResult* result, CStaalMatKsRec* material)
{
    StoreSectionValues(result);
    if (!material)
        return 0;
    CStlProfilQuery query(this);
    const bool fire = material->IsFireActive();
    const float epsilon = static_cast<float>(material->GetEpsilon(&query, fire, fire));
    const float bo = GetFieldFloat(fieldBo), bu = GetFieldFloat(fieldBu), bmin = std::min(bo, bu);
    const float tfo = GetFieldFloat(fieldTfo), tfu = GetFieldFloat(fieldTfu), tw = GetFieldFloat(fieldTw);
    const bool hasOutstands[2] = {bo - bmin > zero, bu - bmin > zero};
    const int flange = GetCompressedFlange(points);
    const int side = GetCompressedWebSide(points);
    auto slenderness = [&](int part) { return part % 2 == 0 ? GetWebSlenderness() : GetPlateSlenderness(part); };

    float portions[4][2] = {};
    float outstands[4] = {};
    int partClass[4] = {};
    float alpha = 0, tip = 0;
    for (int j = 0; j < 4; ++j)
        partClass[j] = ClassifyInternalPart(this, points, epsilon, slenderness(j), j, portions[j][0], portions[j][1],
                                            alpha, 0);
    const int internalClass = *std::max_element(partClass, partClass + 4);
    const int webClass = side == 2 ? partClass[0] : side == 4 ? partClass[2] : 0;
    int flangeClass = flange == 1 ? partClass[1] : flange == 3 ? partClass[3] : 0;
    int outstandClass = 0;
    for (int j = 0; j < 4; ++j)
        if (hasOutstands[j / 2])
            outstandClass = std::max(outstandClass, ClassifyOutstandPart(this, points, epsilon,
                                                                         GetOutstandSlenderness(j), j, outstands[j],
                                                                         alpha, tip, 0));
    float compressedFlangeArea = 0;
    if ((flange == 1 && hasOutstands[0]) || (flange == 3 && hasOutstands[1])) {
        flangeClass = std::max(flangeClass, outstandClass);
        compressedFlangeArea = flange == 1 ? tfo * bo : tfu * bu;
    }
    const int sectionClass = std::max(outstandClass, internalClass);
    StorePlasticValues(result, sectionClass == 4 ? portions : nullptr, outstands);
    if (sectionClass == 4) {
        for (int pass = 1; pass <= 3; ++pass) {
            float effective[4][2] = {};
            float widths[4] = {};
            for (int j = 0; j < 4; ++j)
                ClassifyInternalPart(this, points, epsilon, slenderness(j), j, effective[j][0], effective[j][1], alpha,
                                     pass);
            for (int j = 0; j < 4; ++j)
                if (hasOutstands[j / 2])
                    ClassifyOutstandPart(this, points, epsilon, GetOutstandSlenderness(j), j, widths[j], alpha, tip,
                                         pass);
            StoreEffectiveSection(result, effective, widths, pass);
        }
    }

    if (result) {
        // EN 1993-1-5 (8.1) about y with both webs and the compressed flange with outstands; about
        // z with the plates between the webs as the web and the compressed web as the flange.
        const float hw = GetFieldFloat(fieldH) - tfo - tfu;
        const float webs = 2 * hw * tw, plates = (tfo + tfu) * (bmin - 2 * tw);
        const float ratio = static_cast<float>(material->GetModulusRatio(&query, fire));
        int aboutY = 1, aboutZ = 1;
        if (flange != 0 && compressedFlangeArea > zero) {
            const float limit = GetFlangeInducedBucklingK(flangeClass) * ratio * std::sqrt(webs / compressedFlangeArea);
            aboutY = limit >= GetWebSlenderness() ? 1 : 2;
        }
        if (side != 0) {
            const float limit = webs > zero ? GetFlangeInducedBucklingK(webClass) * ratio *
                                                  std::sqrt(std::max(plates, 0.0f) / webs)
                                            : 0.0f;
            aboutZ = limit >= std::max(over(bmin, tfo), over(bmin, tfu)) ? 1 : 2;
        }
        result->ChangeFieldInt(aboutY, 0, nullptr, CStalKapTverrResult::fieldFlangeBuckling);
        if (KsHasResultField(result, CStalKapTverrResultEuro::fieldFlangeBuckling2))
            result->ChangeFieldInt(aboutZ, 0, nullptr, CStalKapTverrResultEuro::fieldFlangeBuckling2);
    }
    return sectionClass;
}

// Classes 1-3: the row's moduli; class 4: those of the section of the pass-0 widths about its own
// equal-area axes.
void CStlProfil_HATT::StorePlasticValues(CStalKapTverrResult* result, const float portions[4][2],
                                         const float outstands[4])
{
    if (!result)
        return;
    const float h = GetFieldFloat(fieldH), tfo = GetFieldFloat(fieldTfo), tfu = GetFieldFloat(fieldTfu);
    const float tw = GetFieldFloat(fieldTw), bo = GetFieldFloat(fieldBo), bu = GetFieldFloat(fieldBu);
    const float bmin = std::min(bo, bu), hs = h - (tfo + tfu) / 2, d = bmin - tw;
    float wpy = GetFieldFloat(fieldWpy), wpz = GetFieldFloat(fieldWpz);
    float flangesY = std::min(bo * tfo, bu * tfu) * hs, websZ = h * tw * d;
    if (portions) {
        const auto plates = Plates(portions, outstands);
        wpy = static_cast<float>(KsPlasticModulus(plates, true));
        wpz = static_cast<float>(KsPlasticModulus(plates, false));
        const float top = portions[1][0] + portions[1][1] + 2 * tw + outstands[0] + outstands[1];
        const float bottom = portions[3][0] + portions[3][1] + 2 * tw + outstands[2] + outstands[3];
        flangesY = std::min(tfo * top, tfu * bottom) * hs;
        const float left = portions[0][0] + portions[0][1] + tfo + tfu;
        const float right = portions[2][0] + portions[2][1] + tfo + tfu;
        websZ = tw * std::min(left, right) * d;
    }
    KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplY, wpy);
    KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplZ, wpz);
    KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplFlangesY, flangesY);
    KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplFlangesZ, websZ);
    if (KsHasResultField(result, CStalKapTverrResultEuro::fieldOwnPlasticModuli))
        result->SetFieldBool(false, CStalKapTverrResultEuro::fieldOwnPlasticModuli);
}

void CStlProfil_HATT::StoreEffectiveSection(CStalKapTverrResult* result, const float portions[4][2],
                                            const float outstands[4], int loadType)
{
    if (!result)
        return;
    const KsPlateSection s = KsSumPlates(Plates(portions, outstands));
    const float bmax = std::max(GetFieldFloat(fieldBo), GetFieldFloat(fieldBu));
    const bool any = s.area > 0;
    const float ey = any ? static_cast<float>(s.yc) - bmax / 2 : 0.0f;
    const float ez = any ? static_cast<float>(s.zc) - (GetFieldFloat(fieldH) - GetFieldFloat(fieldCz)) : 0.0f;
    KsStoreEffectiveValues(result, loadType, static_cast<float>(s.area), static_cast<float>(s.iy),
                           static_cast<float>(s.iz), ey, ez);
}

bool CStlProfil_HATT::AllowsPlasticCheck(CStaalKapSnittRec*)
{
    return GetFieldFloat(fieldWpy) > zero && GetFieldFloat(fieldWpz) > zero;
}

float CStlProfil_HATT::GetMaxThickness()
{
    return std::max({GetFieldFloat(fieldTw), GetFieldFloat(fieldTfo), GetFieldFloat(fieldTfu)});
}

float CStlProfil_HATT::GetRadiusOfGyration(int axis)
{
    return std::sqrt(std::max(over(GetFieldFloat(axis == axisY ? fieldIy : fieldIz), GetFieldFloat(fieldA)), 0.0f));
}

float CStlProfil_HATT::GetSectionModulus(int axis, int sectionClass, CStalKapTverrResult* result)
{
    const bool y = axis == axisY;
    switch (sectionClass) {
    case 1: case 2:
        return GetFieldFloat(y ? fieldWpy : fieldWpz);
    case 3:
        return y ? std::min(GetFieldFloat(fieldWy), GetFieldFloat(fieldWy2)) : GetFieldFloat(fieldWz);
    case 4: {
        const float i = GetSecondMoment(axis, 4, result);
        if (y) {
            const float c = GetFieldFloat(fieldCz) - KsReadResultFloat(result, CStalKapTverrResultEuro::fieldShift32);
            return over(i, std::max(c, GetFieldFloat(fieldH) - c));
        }
        const float ey = KsReadResultFloat(result, CStalKapTverrResultEuro::fieldShift31);
        return over(i, std::fabs(ey) + std::max(GetFieldFloat(fieldBo), GetFieldFloat(fieldBu)) / 2);
    }
    default:
        return 0;
    }
}

float CStlProfil_HATT::GetSecondMoment(int axis, int sectionClass, CStalKapTverrResult* result)
{
    const bool y = axis == axisY;
    if (sectionClass == 4 && result)
        return result->GetFieldFloat(y ? CStalKapTverrResult::fieldIy : CStalKapTverrResult::fieldIz);
    return GetFieldFloat(y ? fieldIy : fieldIz);
}

float CStlProfil_HATT::GetArea(int sectionClass, CStalKapTverrResult* result)
{
    if (sectionClass == 4 && result)
        return result->GetFieldFloat(CStalKapTverrResult::fieldArea);
    return GetFieldFloat(fieldA);
}

float CStlProfil_HATT::GetShearArea(int axis, int)
{
    if (axis == axisY)
        return GetFieldFloat(fieldBo) * GetFieldFloat(fieldTfo) + GetFieldFloat(fieldBu) * GetFieldFloat(fieldTfu);
    return 2 * GetFieldFloat(fieldTw) * (GetFieldFloat(fieldH) - GetFieldFloat(fieldTfo) - GetFieldFloat(fieldTfu));
}

bool CStlProfil_HATT::GetWebForShearBuckling(float& area, float& slenderness, float& height, int axis)
{
    const float tfo = GetFieldFloat(fieldTfo), tfu = GetFieldFloat(fieldTfu), tw = GetFieldFloat(fieldTw);
    if (axis == axisZ) {
        height = GetFieldFloat(fieldH) - tfo - tfu;
        slenderness = over(height, tw);
        area = 2 * tw * height;
        return true;
    }
    if (axis == axisY) {
        height = std::min(GetFieldFloat(fieldBo), GetFieldFloat(fieldBu)) - 2 * tw;
        slenderness = over(height, std::min(tfo, tfu));
        area = (tfo + tfu) * height;
        return true;
    }
    return false;
}

float CStlProfil_HATT::GetExtremeFibreDistance(int axis)
{
    if (axis == axisY)
        return GetFieldFloat(fieldCz);
    return std::max(GetFieldFloat(fieldBo), GetFieldFloat(fieldBu)) / 2;
}

float CStlProfil_HATT::GetShearCentreDistance(int axis, bool fromCentroid)
{
    if (axis == axisY)
        return fromCentroid ? GetFieldFloat(fieldCz) - GetFieldFloat(fieldCs) : GetFieldFloat(fieldCs);
    return fromCentroid ? 0.0f : GetExtremeFibreDistance(axis);
}

// ∫(y² + z²)·z dA / Iy of the thin-walled outline, z upwards from the centroid: the flanges at
// z1 = cz − tfo/2 and −z2 = −(hs − z1) with their own Iz, the webs at ±d/2 from −z2 to z1.
float CStlProfil_HATT::GetMonosymmetryIntegral(int axis)
{
    if (axis != axisY)
        return 0;
    const float tfo = GetFieldFloat(fieldTfo), tfu = GetFieldFloat(fieldTfu), tw = GetFieldFloat(fieldTw);
    const float bo = GetFieldFloat(fieldBo), bu = GetFieldFloat(fieldBu);
    const float hs = GetFieldFloat(fieldH) - (tfo + tfu) / 2, d = std::min(bo, bu) - tw;
    const float z1 = GetFieldFloat(fieldCz) - tfo / 2, z2 = hs - z1;
    const float ao = bo * tfo, au = bu * tfu;
    const float integral = ao * (z1 * z1 * z1 + bo * bo / 12 * z1) - au * (z2 * z2 * z2 + bu * bu / 12 * z2) +
                           tw * (sq(sq(z1)) - sq(sq(z2))) / 2 + d * d / 4 * tw * (z1 * z1 - z2 * z2);
    return over(integral, GetFieldFloat(fieldIy));
}

float CStlProfil_HATT::GetStressPointY(int point)
{
    const float bo = GetFieldFloat(fieldBo), bu = GetFieldFloat(fieldBu), tw = GetFieldFloat(fieldTw);
    const float bmin = std::min(bo, bu);
    const float top = bo > bu + zero ? bmin / 2 : bmin / 2 - tw;
    const float bottom = bu > bo + zero ? bmin / 2 : bmin / 2 - tw;
    switch (point) {
    case 0: return bo / 2;
    case 1: return top;
    case 3: return -top;
    case 4: return -bo / 2;
    case 5: return bmin / 2;
    case 6: return -bmin / 2;
    case 7: return bu / 2;
    case 8: return bottom;
    case 10: return -bottom;
    case 11: return -bu / 2;
    default: return 0;
    }
}

float CStlProfil_HATT::GetStressPointZ(int point)
{
    const float cz = GetFieldFloat(fieldCz), h = GetFieldFloat(fieldH);
    switch (point) {
    case 0: case 2: case 4: return cz;
    case 1: case 3: return cz - GetFieldFloat(fieldTfo);
    case 7: case 9: case 11: return cz - h;
    case 8: case 10: return GetFieldFloat(fieldTfu) + cz - h;
    default: return 0;
    }
}

float CStlProfil_HATT::GetShearStressY(CStaalKapSnittRec* load, int sectionClass, int point)
{
    if (point == 5 || point == 6)
        return 0;
    return CStlProfil::GetShearStressY(load, sectionClass, point);
}

float CStlProfil_HATT::GetShearStressZ(CStaalKapSnittRec* load, int sectionClass, int point)
{
    if (point == 0 || point == 2 || point == 4 || point == 7 || point == 9 || point == 11)
        return 0;
    return CStlProfil::GetShearStressZ(load, sectionClass, point);
}

float CStlProfil_HATT::GetExactShearStressY(CStaalKapSnittRec* load, int sectionClass, int point)
{
    if (point < 0 || point > 11)
        return GetShearStressY(load, sectionClass, point);
    const float h = GetFieldFloat(fieldH), bo = GetFieldFloat(fieldBo), bu = GetFieldFloat(fieldBu);
    const float tfo = GetFieldFloat(fieldTfo), tfu = GetFieldFloat(fieldTfu), tw = GetFieldFloat(fieldTw);
    const float bmin = std::min(bo, bu), d = bmin - tw, hw = h - tfo - tfu;
    const bool topWider = bo > bu + zero, bottomWider = bu > bo + zero;
    const float topOut = tfo * ((bo - bmin) / 2) * (bmin + bo) / 4;
    const float bottomOut = tfu * ((bu - bmin) / 2) * (bmin + bu) / 4;
    const float webEdge = h * (tw / 2) * (bmin / 2 - tw / 4);
    const float inside = h * tw * d / 2 + topOut + bottomOut;
    float s = 0, t = h;
    switch (point) {
    case 0: case 4:
        if (topWider)
            s = tfo * (tfo / 2) * (bo / 2 - tfo / 4), t = tfo;
        else
            s = bottomOut + webEdge;
        break;
    case 1: case 3:
        if (topWider)
            s = topOut, t = tfo;
        else
            s = inside, t = tfo + tfu;
        break;
    case 2: case 9:
        s = tw * d * hw / 2 + tfo * bo * bo / 8 + tfu * bu * bu / 8, t = tfo + tfu;
        break;
    case 7: case 11:
        if (bottomWider)
            s = tfu * (tfu / 2) * (bu / 2 - tfu / 4), t = tfu;
        else
            s = topOut + webEdge;
        break;
    case 8: case 10:
        if (bottomWider)
            s = bottomOut, t = tfu;
        else
            s = inside, t = tfo + tfu;
        break;
    default:
        return 0;
    }
    return over(absForce(load, CStaalKapSnittRec::fieldVy) * s, GetFieldFloat(fieldIz) * t) / 1000;
}

float CStlProfil_HATT::GetExactShearStressZ(CStaalKapSnittRec* load, int sectionClass, int point)
{
    if (point < 0 || point > 11)
        return GetShearStressZ(load, sectionClass, point);
    const float h = GetFieldFloat(fieldH), cz = GetFieldFloat(fieldCz), tw = GetFieldFloat(fieldTw);
    const float bo = GetFieldFloat(fieldBo), tfo = GetFieldFloat(fieldTfo);
    const float bu = GetFieldFloat(fieldBu), tfu = GetFieldFloat(fieldTfu);
    float s = 0, t = 2 * tw;
    switch (point) {
    case 0: case 4: s = bo * (tfo / 2) * (cz - tfo / 4), t = bo; break;
    case 1: case 3: s = bo * tfo * (cz - tfo / 2); break;
    case 5: case 6: s = bo * tfo * (cz - tfo / 2) + tw * sq(cz - tfo); break;
    case 7: case 11: s = bu * (tfu / 2) * (h - cz - tfu / 4), t = bu; break;
    case 8: case 10: s = bu * tfu * (h - cz - tfu / 2); break;
    default: return 0;
    }
    return over(absForce(load, CStaalKapSnittRec::fieldVz) * s, GetFieldFloat(fieldIy) * t) / 1000;
}

float CStlProfil_HATT::GetTorsionStress(CStaalKapSnittRec* load, int sectionClass, int point)
{
    if (point < 0) {
        // The largest: the most of every point, whichever wall is the thinnest.
        float most = 0;
        for (int i = 0; i < stressPointCount; ++i)
            most = std::max(most, GetTorsionStress(load, sectionClass, i));
        return most;
    }
    const float bo = GetFieldFloat(fieldBo), bu = GetFieldFloat(fieldBu);
    const float tfo = GetFieldFloat(fieldTfo), tfu = GetFieldFloat(fieldTfu), tw = GetFieldFloat(fieldTw);
    const float torsion = absForce(load, CStaalKapSnittRec::fieldT);
    if ((point == 0 || point == 4) && bo > bu)
        return over(torsion * tfo, GetFieldFloat(fieldIT)) / 1000;
    if ((point == 7 || point == 11) && bu > bo)
        return over(torsion * tfu, GetFieldFloat(fieldIT)) / 1000;
    float t = tw;
    if (point == 0 || point == 2 || point == 4)
        t = tfo;
    else if (point == 7 || point == 9 || point == 11)
        t = tfu;
    const float am = (std::min(bo, bu) - tw) * (GetFieldFloat(fieldH) - (tfo + tfu) / 2);
    return over(torsion, 2 * am * t) / 1000;
}

float CStlProfil_HATT::GetTorsionalBucklingForce(float e, float g, float length)
{
    const float it = GetTorsionConstant(), iw = GetWarpingConstant();
    if (!(it > zero) || !(iw > zero) || !(length > zero))
        return 0;
    const float iy = GetRadiusOfGyration(axisY), iz = GetRadiusOfGyration(axisZ);
    const float z0 = GetFieldFloat(fieldCz) - GetFieldFloat(fieldCs);
    const float i0 = iy * iy + iz * iz + z0 * z0;
    if (!(i0 > zero))
        return 0;
    const float kl = pi * pi / (length * length);
    const float ncrZ = kl * e * GetFieldFloat(fieldIz);
    const float ncrT = (g * it + kl * e * iw) / i0;
    float x1 = 0, x2 = 0;
    if (!SolveQuadratic(1 - z0 * z0 / i0, -(ncrZ + ncrT), ncrZ * ncrT, x1, x2))
        return 0;
    return std::min(x1, x2);
}

float CStlProfil_HATT::GetMaxShearStressZ(CKsRecordList* points, int count)
{
    return KsMaxShearStressZ(points, count, true);
}

int CStlProfil_HATT::GetCompressedFlange(CKsRecordList* points)
{
    const float top = GetNormalStressPart(points, 2, 1) + GetNormalStressPart(points, 2, 2);
    const float bottom = GetNormalStressPart(points, 9, 1) + GetNormalStressPart(points, 9, 2);
    return KsMoreCompressedFibre(top, bottom, 1, 3);
}

int CStlProfil_HATT::GetCompressedWebSide(CKsRecordList* points)
{
    const float left = GetNormalStressPart(points, 6, 1) + GetNormalStressPart(points, 6, 3);
    const float right = GetNormalStressPart(points, 5, 1) + GetNormalStressPart(points, 5, 3);
    return KsMoreCompressedFibre(left, right, 2, 4);
}

std::vector<KsPlate> CStlProfil_HATT::GrossPlates()
{
    const float bo = GetFieldFloat(fieldBo), bu = GetFieldFloat(fieldBu), tw = GetFieldFloat(fieldTw);
    const float hw = GetFieldFloat(fieldH) - GetFieldFloat(fieldTfo) - GetFieldFloat(fieldTfu);
    const float bmin = std::min(bo, bu);
    const float half[4][2] = {{hw / 2, hw / 2}, {bmin / 2 - tw, bmin / 2 - tw}, {hw / 2, hw / 2},
                              {bmin / 2 - tw, bmin / 2 - tw}};
    const float outstands[4] = {(bo - bmin) / 2, (bo - bmin) / 2, (bu - bmin) / 2, (bu - bmin) / 2};
    return Plates(half, outstands);
}

// The exact plastic M_N about the centroid of the plates, for the signs of N and M: the rules
// (6.39) and (6.40) of the box are up to 5 % high for the unequal flanges.
float CStlProfil_HATT::GetMomentResistanceNy(CStaalKapSnittRec* load, float n, float momentRatio)
{
    return GetPlasticReducedRatio(GrossPlates(), true, load, n, momentRatio);
}

float CStlProfil_HATT::GetMomentResistanceNz(CStaalKapSnittRec* load, float n, float momentRatio)
{
    return GetPlasticReducedRatio(GrossPlates(), false, load, n, momentRatio);
}

float CStlProfil_HATT::GetMomentResistanceNVy(CStaalKapSnittRec* load, float n, float shearRatio, float momentRatio,
                                              float& reducedRatio)
{
    reducedRatio = largest;
    if (momentRatio < zero)
        return largest;
    float ratio = momentRatio;
    if (n > zero)
        reducedRatio = ratio = GetMomentResistanceNy(load, n, momentRatio);
    const float ao = GetFieldFloat(fieldBo) * GetFieldFloat(fieldTfo);
    const float au = GetFieldFloat(fieldBu) * GetFieldFloat(fieldTfu);
    const float hs = GetFieldFloat(fieldH) - (GetFieldFloat(fieldTfo) + GetFieldFloat(fieldTfu)) / 2;
    ratio = GetMomentResistanceNV(ratio, n, momentRatio, shearRatio, GetSectionModulus(axisY, 1, nullptr),
                                  std::min(ao, au), hs, absForce(load, CStaalKapSnittRec::fieldMy));
    return ReduceForShear(ratio, shearRatio);
}

float CStlProfil_HATT::GetMomentResistanceNVz(CStaalKapSnittRec* load, float n, float shearRatio, float momentRatio,
                                              float& reducedRatio)
{
    reducedRatio = largest;
    if (momentRatio < zero)
        return largest;
    float ratio = momentRatio;
    if (n > zero)
        reducedRatio = ratio = GetMomentResistanceNz(load, n, momentRatio);
    const float h = GetFieldFloat(fieldH), tw = GetFieldFloat(fieldTw);
    const float d = std::min(GetFieldFloat(fieldBo), GetFieldFloat(fieldBu)) - tw;
    ratio = GetMomentResistanceNV(ratio, n, momentRatio, shearRatio, GetSectionModulus(axisZ, 1, nullptr), h * tw, d,
                                  absForce(load, CStaalKapSnittRec::fieldMz));
    return ReduceForShear(ratio, shearRatio);
}

// a = (A − Av,y)/A with this shape's shear area along y.
float CStlProfil_HATT::GetShearReducedResistance(CStaalKapSnittRec*, float, float ratio, float eta1, float eta2,
                                                 int& flag)
{
    const float a = GetFieldFloat(fieldA);
    const float share = a > zero ? (a - GetShearArea(axisY, 1)) / a : 0.0f;
    return GetHighShearReducedResistance(ratio, eta1, eta2, share, flag);
}

float CStlProfil_HATT::GetShearTorsionUtilisation(CStaalKapSnittRec*, float shearRatio, float torsionRatio)
{
    return GetClosedShearTorsionUtilisation(shearRatio, torsionRatio);
}

bool CStlProfil_HATT::GetBiaxialExponents(float n, float ratioY, float ratioZ, float& alpha, float& beta,
                                          int& caseCode)
{
    if (!(ratioY >= zero) || !(ratioZ >= zero) || !std::isfinite(n))
        return CStlProfil::GetBiaxialExponents(n, ratioY, ratioZ, alpha, beta, caseCode);
    alpha = beta = GetHollowBiaxialExponent(n);
    caseCode = 4;
    return true;
}

float CStlProfil_HATT::GetHeightToWidthRatio()
{
    return over(GetFieldFloat(fieldH), std::max(GetFieldFloat(fieldBo), GetFieldFloat(fieldBu)));
}
