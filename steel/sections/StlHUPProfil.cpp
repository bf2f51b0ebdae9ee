#include "StlHUPProfil.h"

#include "CapacityRecords.h"
#include "CheckResults.h"
#include "Classification.h"
#include "KsGlobals.h"
#include "KsRecordList.h"
#include "SectionResults.h"
#include "SectionStrips.h"
#include "StaalMatKsRec.h"
#include "StalGeomQuery.h"
#include "SteelNeighbours.h"
#include "StressPoints.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

KS_IMPLEMENT_SERIAL(CStlProfil_HUP, CStlProfil, 510)

namespace {
constexpr float zero = 1e-19f;
constexpr float pi = std::numbers::pi_v<float>;
constexpr float k = 4 - pi;
constexpr float tolerancePercent = 1.0f;
constexpr float largest = std::numeric_limits<float>::max();

float over(float value, float divisor) { return std::fabs(divisor) > zero ? value / divisor : 0.0f; }
float absForce(CStaalKapSnittRec* load, int field) { return load ? std::fabs(load->GetFieldFloat(field)) : 0.0f; }

// The two corner points of each wall.
constexpr int wallEnds[4][2] = {{1, 3}, {7, 1}, {5, 7}, {3, 5}};
}

float GetHollowBiaxialExponent(float n)
{
    const float denominator = 1 - 1.13f * n * n;
    if (!(denominator > zero))
        return 6;
    return std::min(1.66f / denominator, 6.0f);
}

float GetClosedShearTorsionUtilisation(float shearRatio, float torsionRatio)
{
    if (!(torsionRatio < 1))
        return shearRatio + torsionRatio;
    return shearRatio / (1 - torsionRatio);
}

void CStlProfil_HUP::DescribeFields(CKsDataExchange* pDX)
{
    using namespace KsField;
    constexpr unsigned dimension = hasDefault | fixedLower | userLower;
    CStlProfil::DescribeFields(pDX);
    for (int id = firstValueField; id < fieldCount; ++id) {
        const char* format = "%.3e";
        unsigned flags = hasDefault;
        if (id == fieldSurface)
            format = "%.4f";
        else if (id == fieldMass)
            format = "%.2f";
        else if (id == fieldH || id == fieldB)
            format = "%.3f", flags = dimension;
        else if (id == fieldT || id == fieldR)
            format = "%.4f", flags = dimension;
        AddFloatField(pDX, &m_f[id - firstValueField], id, flags, 0, format);
    }
    KsSetupSteelFieldFormats(pDX, this, recordType);
}

bool CStlProfil_HUP::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    if ((flags & KsChange::checkAfter) && ((id >= fieldH && id <= fieldT) || id == fieldR)) {
        // An edit of r itself keeps what the user typed, 0 included.
        // The default radius stores r through this notification too: keep the outer run's choice.
        const bool outer = m_noDefaultRadius;
        m_noDefaultRadius = outer || id == fieldR;
        ComputeDerivedValues();
        m_noDefaultRadius = outer;
        return true;
    }
    return CStlProfil::OnFieldChanged(value, flags, destination, id);
}

float CStlProfil_HUP::GetDefaultCornerRadius()
{
    const float t = GetFieldFloat(fieldT);
    if (IsHotFinished())
        return 1.5f * t;
    if (t > 0.01f)
        return 3 * t;
    if (t > 0.006f)
        return 2.5f * t;
    return 2 * t;
}

void CStlProfil_HUP::ComputeDerivedValues()
{
    const bool computed = AreConstantsComputed();
    const unsigned flags = KsChange::checkBefore | KsChange::checkAfter;
    if (GetFieldFloat(fieldR) < zero && IsRolled() && !m_noDefaultRadius)
        ChangeFieldFloat(GetDefaultCornerRadius(), flags, nullptr, fieldR);
    const float h = GetFieldFloat(fieldH), b = GetFieldFloat(fieldB), t = GetFieldFloat(fieldT);
    if (computed || GetFieldFloat(fieldIw) < zero) {
        // Warping of a closed rectangular cell: 0 for a square.
        ChangeFieldFloat(over(t * (h - b) * (h - b) * b * b * h * h, 24 * (h + b)), flags, nullptr, fieldIw);
        if (computed)
            ComputeSectionConstants();
    }
    if (computed || GetFieldFloat(fieldShearArea) < zero)
        ChangeFieldFloat(over(h * GetFieldFloat(fieldA), h + b), flags, nullptr, fieldShearArea);
    if (computed || GetFieldFloat(fieldSurface) < zero)
        ChangeFieldFloat(2 * (h + b) - 2 * GetFieldFloat(fieldR) * k, flags, nullptr, fieldSurface);
}

// Walls of thickness t less the four corners: each outer corner removes the spandrel of radius r,
// each inner corner gives back that of ri; c2·r is the spandrel centroid's distance from the
// outer faces, c1·r⁴ its own second moment.
void CStlProfil_HUP::ComputeSectionConstants()
{
    const float h = GetFieldFloat(fieldH), b = GetFieldFloat(fieldB), t = GetFieldFloat(fieldT);
    const float r = GetFieldFloat(fieldR);
    const float ri = std::max(IsHotFinished() ? r - t / 2 : r - t, zero);
    const float a = 2 * t * (h + b - 2 * t) - k * (r * r - ri * ri);
    if (a < zero)
        return;
    const float c1 = 1.0f / 3 - pi / 16 - 1 / (3 * (12 - 3 * pi));
    const float c2 = (10 - 3 * pi) / (12 - 3 * pi);
    const float ao = k * r * r / 4, ai = k * ri * ri / 4;
    const float dyo = h / 2 - c2 * r, dyi = (h - 2 * t) / 2 - c2 * ri;
    const float dzo = b / 2 - c2 * r, dzi = (b - 2 * t) / 2 - c2 * ri;
    const float r4 = r * r * r * r, ri4 = ri * ri * ri * ri;
    const float iy = t * (h - 2 * t) * (h - 2 * t) * (h - 2 * t) / 6 + b * t * (h - t) * (h - t) / 2 + b * t * t * t / 6 -
                     (4 * (ao * dyo * dyo + c1 * r4) - 4 * (ai * dyi * dyi + c1 * ri4));
    const float iz = t * (b - 2 * t) * (b - 2 * t) * (b - 2 * t) / 6 + h * t * (b - t) * (b - t) / 2 + h * t * t * t / 6 -
                     (4 * (ao * dzo * dzo + c1 * r4) - 4 * (ai * dzi * dzi + c1 * ri4));
    float p = 0, ap = 0;
    MidLineCell(p, ap);
    const float it = t * t * t * p / 3 + over(4 * ap * ap * t, p);
    const float wpy = t * (h - 2 * t) * (h - 2 * t) / 2 + b * t * (h - t) - (4 * ao * dyo - 4 * ai * dyi);
    const float wpz = t * (b - 2 * t) * (b - 2 * t) / 2 + h * t * (b - t) - (4 * ao * dzo - 4 * ai * dzi);

    const std::string name = GetFieldString(fieldName);
    CheckTableValue(name, 21110, a, fieldA, tolerancePercent);
    CheckTableValue(name, 21118, 1000 * 7.85f * a, fieldMass, tolerancePercent);
    CheckTableValue(name, 21142, iy, fieldIy, tolerancePercent);
    CheckTableValue(name, 21146, iz, fieldIz, tolerancePercent);
    CheckTableValue(name, 21150, over(2 * iy, h), fieldWy, tolerancePercent);
    CheckTableValue(name, 21154, over(2 * iz, b), fieldWz, tolerancePercent);
    CheckTableValue(name, 21166, it, fieldIT, tolerancePercent);
    CheckTableValue(name, 21158, wpy, fieldWpy, tolerancePercent);
    CheckTableValue(name, 21162, wpz, fieldWpz, tolerancePercent);
}

// EN 1993-1-1 Table 6.2 for hollow sections: hot-finished a (a0 from f_y 460), cold-formed c;
// a profile library, which knows no material, shows a and b. Welded boxes b or c by slenderness.
int CStlProfil_HUP::GetBucklingCurve(int, float fy)
{
    const float h = GetFieldFloat(fieldH), b = GetFieldFloat(fieldB), t = GetFieldFloat(fieldT);
    if (IsRolled()) {
        const bool hot = IsHotFinished();
        if (KsIsEurocodeRun(this))
            return hot ? (TakesS460Curves(fy) ? 0 : 1) : 3;
        return hot ? 1 : 2;
    }
    return std::max(over(b, t), over(h, t)) >= 30 ? 2 : 3;
}

float CStlProfil_HUP::GetCornerOffset()
{
    const float t = GetFieldFloat(fieldT);
    return IsRolled() ? 1.5f * t : t;
}

// c = h − 3t (rolled) or h − 2t of the side walls, b − 3t or b − 2t of the others, over t.
float CStlProfil_HUP::GetWallSlenderness(int wall)
{
    const float t = GetFieldFloat(fieldT);
    const float length = GetFieldFloat(wall % 2 == 0 ? fieldH : fieldB);
    return over(length - (IsRolled() ? 3 : 2) * t, t);
}

bool CStlProfil_HUP::GetWebPartGeometry(CKsRecordList* points, int part, float& sigmaA, float& sigmaB, float& c,
                                        float& t, int stressMode)
{
    if (part < 0 || part > 3)
        return false;
    sigmaA = GetNormalStressPart(points, wallEnds[part][0], stressMode);
    sigmaB = GetNormalStressPart(points, wallEnds[part][1], stressMode);
    c = GetFieldFloat(part % 2 == 0 ? fieldH : fieldB);
    t = GetCornerOffset();
    return true;
}

int CStlProfil_HUP::ClassifySection(CKsRecordList* points, CStalKapTverrResult* result, CStaalMatKsRec* material)
{
    StoreSectionValues(result);
    if (!material)
        return 0;
    CStlProfilQuery query(this);
    const bool fire = material->IsFireActive();
    const float epsilon = static_cast<float>(material->GetEpsilon(&query, fire, fire));
    const int flange = GetCompressedFlange(points);
    const int side = GetCompressedWebSide(points);

    float lengths[4][2] = {};
    int wallClass[4] = {};
    float alpha = 0;
    const float fy = static_cast<float>(material->GetYieldStrength(&query, fire));
    for (int j = 0; j < 4; ++j) {
        bool biaxial = false;
        const float plastic = GetWallPlasticAlpha(points, j, fy, biaxial);
        wallClass[j] = ClassifyInternalPart(this, points, epsilon, GetWallSlenderness(j), j, lengths[j][0],
                                            lengths[j][1], alpha, 0, plastic);
        if (biaxial)
            wallClass[j] = std::max(wallClass[j], ClassifyInternalPart(this, points, epsilon, GetWallSlenderness(j), j,
                                                                       lengths[j][0], lengths[j][1], alpha, 0));
    }
    const int sectionClass = *std::max_element(wallClass, wallClass + 4);
    const int flangeClass = flange == 1 ? wallClass[1] : flange == 3 ? wallClass[3] : 0;
    const int sideClass = side == 2 ? wallClass[0] : side == 4 ? wallClass[2] : 0;

    StorePlasticValues(result, sectionClass, lengths);
    if (sectionClass == 4) {
        for (int pass = 1; pass <= 3; ++pass) {
            float effective[4][2] = {};
            for (int j = 0; j < 4; ++j)
                ClassifyInternalPart(this, points, epsilon, GetWallSlenderness(j), j, effective[j][0], effective[j][1],
                                     alpha, pass);
            if (pass > 1)
                ReduceWebsOnEffectiveFlanges(points, epsilon, pass, effective);
            StoreEffectiveSection(result, effective, pass);
        }
    }

    if (result) {
        // EN 1993-1-5 (8.1) about each axis, the walls parallel to the bending as the web.
        const float t = GetFieldFloat(fieldT);
        const float cw = GetWallSlenderness(0) * t, cf = GetWallSlenderness(1) * t;
        const float ratio = static_cast<float>(material->GetModulusRatio(&query, fire));
        auto holds = [&](int plateClass, float web, float flangePlate) {
            const float limit = flangePlate > zero ? GetFlangeInducedBucklingK(plateClass) * ratio *
                                                         std::sqrt(std::max(web, 0.0f) / flangePlate)
                                                   : 0.0f;
            return limit >= over(web, t);
        };
        const int aboutY = flange == 0 || holds(flangeClass, cw, cf) ? 1 : 2;
        const int aboutZ = side == 0 || holds(sideClass, cf, cw) ? 1 : 2;
        KsStoreFlangeBuckling(result, aboutY, aboutZ);
    }
    return sectionClass;
}

// Table 5.2 takes α of a wall bent in its own plane from the plastic stress distribution. Under N
// with that bending alone the walls across it yield through, one in compression and one in
// tension, and the two walls bent in their plane carry N between them: α = (1 + N/(2c·t·f_y))/2
// over the flat width c (N compression positive), 0 ≤ α ≤ 1. A wall not bent in its plane keeps
// the elastic α (−1). With the other moment too, the plastic distribution depends on how far the
// two moments go together; biaxial tells the caller to take the worse of this α and the elastic one.
float CStlProfil_HUP::GetWallPlasticAlpha(CKsRecordList* points, int wall, float fy, bool& biaxial)
{
    const bool side = wall % 2 == 0;   // the walls along z, bent in their plane by M_y
    biaxial = false;
    if (std::fabs(GetNormalStressPart(points, 1, side ? 2 : 3)) <= zero)
        return -1;
    biaxial = std::fabs(GetNormalStressPart(points, 1, side ? 3 : 2)) > zero;
    const float t = GetFieldFloat(fieldT);
    const float compression = -GetNormalStressPart(points, 1, 1) * GetFieldFloat(fieldA);   // MN
    const float c = GetWallSlenderness(wall) * t;
    if (!(c * t * fy > zero))
        return -1;
    const float alpha = 0.5f * (1 + compression / (2 * c * t * fy));
    return std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : -1.0f;
}

namespace {
// The plates of a hollow box h × b, wall t, centred on the origin, of effective wall lengths.
std::vector<KsPlate> boxPlates(float h, float b, float t, const float l[4][2])
{
    const double y = b / 2.0, z = h / 2.0;
    return {
        {-y, -y + t, z - l[0][0], z},   // left wall from the top corner
        {-y, -y + t, -z, -z + l[0][1]}, // and from the bottom corner
        {std::max(y - l[1][0], -y + t), y - t, z - t, z},   // top wall from the right corner
        {-y + t, std::min(-y + l[1][1], y - t), z - t, z},  // and from the left corner
        {y - t, y, -z, -z + l[2][0]},   // right wall from the bottom corner
        {y - t, y, z - l[2][1], z},     // and from the top corner
        {-y + t, std::min(-y + l[3][0], y - t), -z, -z + t}, // bottom wall from the left corner
        {std::max(y - l[3][1], -y + t), y - t, -z, -z + t},  // and from the right corner
    };
}

// What a wall's effective lengths (from its first and its second corner) leave out between them.
std::vector<KsPlate> boxGaps(float h, float b, float t, const float l[4][2])
{
    const double y = b / 2.0, z = h / 2.0;
    return {
        {-y, -y + t, -z + l[0][1], z - l[0][0]},   // left wall
        {-y + l[1][1], y - l[1][0], z - t, z},     // top wall
        {y - t, y, -z + l[2][0], z - l[2][1]},     // right wall
        {-y + l[3][0], y - l[3][1], -z, -z + t},   // bottom wall
    };
}
}

// EN 1993-1-5 4.4 (3): under a moment a web's ψ comes from the stresses of the section with its
// flanges (the walls across the moment) effective and its webs whole, whose centroid the reduced
// compression flange moves towards the tension side. The webs are taken again on that ψ.
void CStlProfil_HUP::ReduceWebsOnEffectiveFlanges(CKsRecordList* points, float epsilon, int pass,
                                                  float lengths[4][2])
{
    const bool aboutY = pass == 2;
    const int webs[2] = {aboutY ? 0 : 1, aboutY ? 2 : 3};
    const float h = GetFieldFloat(fieldH), b = GetFieldFloat(fieldB), t = GetFieldFloat(fieldT);
    float flangesOnly[4][2];
    for (int j = 0; j < 4; ++j) {
        const float whole = GetFieldFloat(j % 2 == 0 ? fieldH : fieldB) / 2;
        const bool web = j == webs[0] || j == webs[1];
        flangesOnly[j][0] = web ? whole : lengths[j][0];
        flangesOnly[j][1] = web ? whole : lengths[j][1];
    }
    double a = GetFieldFloat(fieldA), first = 0;
    for (const KsPlate& p : boxGaps(h, b, t, flangesOnly)) {
        a -= p.Area();
        first -= p.Area() * (aboutY ? (p.z0 + p.z1) / 2 : (p.y0 + p.y1) / 2);
    }
    if (!(a > zero))
        return;
    const float shift = static_cast<float>(first / a);
    for (int web : webs) {
        float sigmaA = 0, sigmaB = 0, c = 0, d = 0;
        if (!GetWebPartGeometry(points, web, sigmaA, sigmaB, c, d, pass))
            continue;
        // The wall's end coordinates along the moment's lever: its corners at ±c/2.
        const float ends[2] = {aboutY ? GetStressPointZ(wallEnds[web][0]) : GetStressPointY(wallEnds[web][0]),
                               aboutY ? GetStressPointZ(wallEnds[web][1]) : GetStressPointY(wallEnds[web][1])};
        if (!(std::fabs(ends[0] - ends[1]) > zero))
            continue;
        const float slope = (sigmaA - sigmaB) / (ends[0] - ends[1]);
        float alpha = 0;
        ClassifyInternalStresses(slope * (ends[0] - shift), slope * (ends[1] - shift), c, d, epsilon,
                                 GetWallSlenderness(web), lengths[web][0], lengths[web][1], alpha, pass);
    }
}

void CStlProfil_HUP::StoreEffectiveSection(CStalKapTverrResult* result, const float lengths[4][2], int loadType)
{
    if (!result)
        return;
    // The gross section with its rounded corners less, wall by wall, the ineffective middle of its
    // flat width, each at its own place: never more than the gross section.
    double a = GetFieldFloat(fieldA), iy = GetFieldFloat(fieldIy), iz = GetFieldFloat(fieldIz);
    double sy = 0, sz = 0;
    for (const KsPlate& p :
         boxGaps(GetFieldFloat(fieldH), GetFieldFloat(fieldB), GetFieldFloat(fieldT), lengths)) {
        const double part = p.Area();
        const double y = (p.y0 + p.y1) / 2, z = (p.z0 + p.z1) / 2;
        a -= part;
        sy -= part * y;
        sz -= part * z;
        iy -= part * (p.Height() * p.Height() / 12 + z * z);
        iz -= part * (p.Width() * p.Width() / 12 + y * y);
    }
    const double ey = a > zero ? sy / a : 0.0, ez = a > zero ? sz / a : 0.0;
    iy -= a * ez * ez;
    iz -= a * ey * ey;
    KsStoreEffectiveValues(result, loadType, static_cast<float>(std::max(a, 0.0)),
                           static_cast<float>(std::max(iy, 0.0)), static_cast<float>(std::max(iz, 0.0)),
                           static_cast<float>(ey), static_cast<float>(ez));
}

void CStlProfil_HUP::StorePlasticValues(CStalKapTverrResult* result, int sectionClass, const float lengths[4][2])
{
    if (!result)
        return;
    const float h = GetFieldFloat(fieldH), b = GetFieldFloat(fieldB), t = GetFieldFloat(fieldT);
    float wpy = GetFieldFloat(fieldWpy), wpz = GetFieldFloat(fieldWpz);
    float flangesY = t * b * (h - t), websZ = t * h * (b - t);
    if (sectionClass == 4) {
        const auto plates = boxPlates(h, b, t, lengths);
        wpy = static_cast<float>(KsPlasticModulus(plates, true));
        wpz = static_cast<float>(KsPlasticModulus(plates, false));
        flangesY = t * std::min(lengths[1][0] + lengths[1][1], lengths[3][0] + lengths[3][1]) * (h - t);
        websZ = t * std::min(lengths[0][0] + lengths[0][1], lengths[2][0] + lengths[2][1]) * (b - t);
    }
    KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplY, wpy);
    KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplZ, wpz);
    KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplFlangesY, flangesY);
    KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplFlangesZ, websZ);
    if (KsHasResultField(result, CStalKapTverrResultEuro::fieldOwnPlasticModuli))
        result->SetFieldBool(false, CStalKapTverrResultEuro::fieldOwnPlasticModuli);
}

float CStlProfil_HUP::GetRadiusOfGyration(int axis)
{
    const float i = GetFieldFloat(axis == axisY ? fieldIy : fieldIz);
    return std::sqrt(std::max(over(i, GetFieldFloat(fieldA)), 0.0f));
}

float CStlProfil_HUP::GetArea(int sectionClass, CStalKapTverrResult* result)
{
    if (sectionClass == 4 && result)
        return result->GetFieldFloat(CStalKapTverrResult::fieldArea);
    return GetFieldFloat(fieldA);
}

float CStlProfil_HUP::GetSecondMoment(int axis, int sectionClass, CStalKapTverrResult* result)
{
    const bool y = axis == axisY;
    if (sectionClass == 4 && result)
        return result->GetFieldFloat(y ? CStalKapTverrResult::fieldIy : CStalKapTverrResult::fieldIz);
    return GetFieldFloat(y ? fieldIy : fieldIz);
}

float CStlProfil_HUP::GetSectionModulus(int axis, int sectionClass, CStalKapTverrResult* result)
{
    const bool y = axis == axisY;
    switch (sectionClass) {
    case 1: case 2:
        return GetFieldFloat(y ? fieldWpy : fieldWpz);
    case 3:
        return GetFieldFloat(y ? fieldWy : fieldWz);
    case 4: {
        const int shiftField = y ? CStalKapTverrResultEuro::fieldShift32 : CStalKapTverrResultEuro::fieldShift31;
        const float e = KsHasResultField(result, shiftField) ? result->GetFieldFloat(shiftField) : 0.0f;
        return over(GetSecondMoment(axis, 4, result), GetFieldFloat(y ? fieldH : fieldB) / 2 + std::fabs(e));
    }
    default:
        return 0;
    }
}

float CStlProfil_HUP::GetShearArea(int axis, int)
{
    const float h = GetFieldFloat(fieldH), b = GetFieldFloat(fieldB);
    return over(GetFieldFloat(fieldA) * (axis == axisY ? b : h), b + h);
}

bool CStlProfil_HUP::GetWebForShearBuckling(float& area, float& slenderness, float& height, int axis)
{
    if (axis != axisY && axis != axisZ)
        return false;
    const float t = GetFieldFloat(fieldT);
    height = GetFieldFloat(axis == axisZ ? fieldH : fieldB) - 2 * t;
    slenderness = over(height, t);
    area = 2 * t * height;
    return true;
}

// Along z the two side walls between the top and bottom walls, along y the top and bottom walls
// between the sides: the webs of each direction, symmetric about the centroid.
bool CStlProfil_HUP::GetShearPart(int shearAxis, int sectionClass, CStalKapTverrResult* result, ShearPart& part)
{
    const float h = GetFieldFloat(fieldH), b = GetFieldFloat(fieldB), t = GetFieldFloat(fieldT);
    std::vector<KsPlate> plates;
    if (shearAxis == axisZ)
        plates = {{-b / 2, -(b / 2 - t), -(h / 2 - t), h / 2 - t}, {b / 2 - t, b / 2, -(h / 2 - t), h / 2 - t}};
    else
        plates = {{-(b / 2 - t), b / 2 - t, h / 2 - t, h / 2}, {-(b / 2 - t), b / 2 - t, -h / 2, -(h / 2 - t)}};
    GetShearPartOfPlates(plates, shearAxis, sectionClass, result, true, true, part);
    return true;
}

float CStlProfil_HUP::GetExtremeFibreDistance(int axis) { return GetFieldFloat(axis == axisY ? fieldH : fieldB) / 2; }

float CStlProfil_HUP::GetStressPointY(int point)
{
    const float half = GetFieldFloat(fieldB) / 2, t = GetFieldFloat(fieldT);
    switch (point) {
    case 1: case 2: case 3: return -half;
    case 5: case 6: case 7: return half;
    case 8: case 9: return t - half;
    case 10: case 11: return half - t;
    default: return 0;
    }
}

float CStlProfil_HUP::GetStressPointZ(int point)
{
    const float half = GetFieldFloat(fieldH) / 2, t = GetFieldFloat(fieldT);
    switch (point) {
    case 0: case 1: case 7: return half;
    case 3: case 4: case 5: return -half;
    case 8: case 11: return half - t;
    case 9: case 10: return t - half;
    default: return 0;
    }
}

float CStlProfil_HUP::GetShearStressY(CStaalKapSnittRec* load, int sectionClass, int point)
{
    if (point == 2 || point == 6)
        return 0;
    return CStlProfil::GetShearStressY(load, sectionClass, point);
}

float CStlProfil_HUP::GetShearStressZ(CStaalKapSnittRec* load, int sectionClass, int point)
{
    if (point == 0 || point == 4)
        return 0;
    return CStlProfil::GetShearStressZ(load, sectionClass, point);
}

namespace {
// τ = V·S/(I·t) through the walls parallel to the force (length "along") for the walls across
// it (length "across"): largest at the middle of the parallel walls.
float boxShear(float v, float along, float across, float t, float i, int kind)
{
    float s = 0, cut = 2 * t;
    switch (kind) {
    case 0:   // middle of a parallel wall
        s = across * t * (along - t) / 2 + t * (along / 2 - t) * (along / 2 - t);
        break;
    case 1:   // inner corner
        s = across * t * (along - t) / 2;
        break;
    case 2:   // outer corner, across the wall
        s = across * (t / 2) * (along / 2 - t / 4), cut = across;
        break;
    default:
        return 0;
    }
    return over(v * s, i * cut) / 1000;
}

int shearKind(int point, bool alongY)
{
    if (point >= 8)
        return 1;
    if (point % 2 == 1)
        return 2;
    const bool middleOfTopOrBottom = point == 0 || point == 4;
    return middleOfTopOrBottom == alongY ? 0 : -1;
}
}

float CStlProfil_HUP::GetExactShearStressY(CStaalKapSnittRec* load, int sectionClass, int point)
{
    if (point < 0 || point > 11)
        return GetShearStressY(load, sectionClass, point);
    return boxShear(absForce(load, CStaalKapSnittRec::fieldVy), GetFieldFloat(fieldB), GetFieldFloat(fieldH),
                    GetFieldFloat(fieldT), GetFieldFloat(fieldIz), shearKind(point, true));
}

float CStlProfil_HUP::GetExactShearStressZ(CStaalKapSnittRec* load, int sectionClass, int point)
{
    if (point < 0 || point > 11)
        return GetShearStressZ(load, sectionClass, point);
    return boxShear(absForce(load, CStaalKapSnittRec::fieldVz), GetFieldFloat(fieldH), GetFieldFloat(fieldB),
                    GetFieldFloat(fieldT), GetFieldFloat(fieldIy), shearKind(point, false));
}

float CStlProfil_HUP::GetTorsionStress(CStaalKapSnittRec* load, int, int)
{
    return over(absForce(load, CStaalKapSnittRec::fieldT), GetTorsionModulus()) / 1000;
}

// EN 10210-2 and EN 10219-2 Annex B: C_t = I_t/(t + K/t) with K = 2A_h·t/p, the cell's mid-line
// perimeter p and enclosed area A_h with the corners rounded to the mean radius, and
// I_t = t³p/3 + 2K·A_h. T/C_t is the stress at the wall's surface: Bredt's mean stress T/(2A_h·t)
// with the open wall's own t·T/I_t beside it.
float CStlProfil_HUP::GetTorsionModulus()
{
    const float t = GetFieldFloat(fieldT);
    float p = 0, ah = 0;
    MidLineCell(p, ah);
    if (!(p > zero) || !(ah > zero) || !(t > zero))
        return 0;
    const float kt = 2 * ah * t / p;   // K of Annex B
    return (t * t * t * p / 3 + 2 * kt * ah) / (t + kt / t);
}

void CStlProfil_HUP::MidLineCell(float& perimeter, float& area)
{
    const float h = GetFieldFloat(fieldH), b = GetFieldFloat(fieldB), t = GetFieldFloat(fieldT);
    const float r = GetFieldFloat(fieldR);
    const float ri = std::max(IsHotFinished() ? r - t / 2 : r - t, zero);
    const float rm = (r + ri) / 2;
    perimeter = 2 * ((h + b - 2 * t) - k * rm);
    area = (h - t) * (b - t) - k * rm * rm;
}

float CStlProfil_HUP::GetTorsionalBucklingForce(float e, float g, float length)
{
    if (!(GetWarpingConstant() > 0))
        return largest;
    return CStlProfil::GetTorsionalBucklingForce(e, g, length);
}

float CStlProfil_HUP::GetMaxShearStressZ(CKsRecordList* points, int count)
{
    return KsMaxShearStressZ(points, count, true);
}

int CStlProfil_HUP::GetCompressedFlange(CKsRecordList* points)
{
    const float top = GetNormalStressPart(points, 0, 1) + GetNormalStressPart(points, 0, 2);
    const float bottom = GetNormalStressPart(points, 4, 1) + GetNormalStressPart(points, 4, 2);
    return KsMoreCompressedFibre(top, bottom, 1, 3);
}

int CStlProfil_HUP::GetCompressedWebSide(CKsRecordList* points)
{
    const float left = GetNormalStressPart(points, 2, 1) + GetNormalStressPart(points, 2, 3);
    const float right = GetNormalStressPart(points, 6, 1) + GetNormalStressPart(points, 6, 3);
    return KsMoreCompressedFibre(left, right, 2, 4);
}

// a_w = (A − 2bt)/A, a_f = (A − 2ht)/A, each at most 0.5.
float CStlProfil_HUP::GetShare(bool web)
{
    const float a = GetFieldFloat(fieldA);
    if (!(a > zero))
        return 0;
    const float across = GetFieldFloat(web ? fieldB : fieldH);
    return std::min((a - 2 * across * GetFieldFloat(fieldT)) / a, 0.5f);
}

// M_N,y,Rd = M_pl,y,Rd (1 − n)/(1 − 0.5a_w) (6.39).
float CStlProfil_HUP::GetMomentResistanceNy(CStaalKapSnittRec*, float n, float momentRatio)
{
    if (momentRatio < zero || !(n > zero))
        return momentRatio;
    return GetReducedResistance(momentRatio, (1 - n) / (1 - 0.5f * GetShare(true)));
}

// M_N,z,Rd = M_pl,z,Rd (1 − n)/(1 − 0.5a_f) (6.40).
float CStlProfil_HUP::GetMomentResistanceNz(CStaalKapSnittRec*, float n, float momentRatio)
{
    if (momentRatio < zero || !(n > zero))
        return momentRatio;
    return GetReducedResistance(momentRatio, (1 - n) / (1 - 0.5f * GetShare(false)));
}

float CStlProfil_HUP::GetMomentResistanceNVy(CStaalKapSnittRec* load, float n, float shearRatio, float momentRatio,
                                             float& reducedRatio)
{
    reducedRatio = largest;
    if (momentRatio < zero)
        return largest;
    float ratio = momentRatio;
    if (n > zero)
        reducedRatio = ratio = GetMomentResistanceNy(load, n, momentRatio);
    const float t = GetFieldFloat(fieldT);
    ratio = GetMomentResistanceNV(ratio, n, momentRatio, shearRatio, GetSectionModulus(axisY, 1, nullptr),
                                  GetFieldFloat(fieldB) * t, GetFieldFloat(fieldH) - t,
                                  absForce(load, CStaalKapSnittRec::fieldMy));
    return ReduceForShear(ratio, shearRatio);
}

float CStlProfil_HUP::GetMomentResistanceNVz(CStaalKapSnittRec* load, float n, float shearRatio, float momentRatio,
                                             float& reducedRatio)
{
    reducedRatio = largest;
    if (momentRatio < zero)
        return largest;
    float ratio = momentRatio;
    if (n > zero)
        reducedRatio = ratio = GetMomentResistanceNz(load, n, momentRatio);
    const float t = GetFieldFloat(fieldT);
    ratio = GetMomentResistanceNV(ratio, n, momentRatio, shearRatio, GetSectionModulus(axisZ, 1, nullptr),
                                  GetFieldFloat(fieldH) * t, GetFieldFloat(fieldB) - t,
                                  absForce(load, CStaalKapSnittRec::fieldMz));
    return ReduceForShear(ratio, shearRatio);
}

float CStlProfil_HUP::GetShearReducedResistance(CStaalKapSnittRec*, float, float ratio, float eta1, float eta2,
                                                int& flag)
{
    const float a = GetFieldFloat(fieldA);
    const float share = a > zero ? 1 - 2 * GetFieldFloat(fieldB) * GetFieldFloat(fieldT) / a : 0.0f;
    return GetHighShearReducedResistance(ratio, eta1, eta2, share, flag);
}

float CStlProfil_HUP::GetShearTorsionUtilisation(CStaalKapSnittRec*, float shearRatio, float torsionRatio)
{
    return GetClosedShearTorsionUtilisation(shearRatio, torsionRatio);
}

bool CStlProfil_HUP::GetBiaxialExponents(float n, float ratioY, float ratioZ, float& alpha, float& beta,
                                         int& caseCode)
{
    if (!(ratioY >= zero) || !(ratioZ >= zero) || !std::isfinite(n))
        return CStlProfil::GetBiaxialExponents(n, ratioY, ratioZ, alpha, beta, caseCode);
    alpha = beta = GetHollowBiaxialExponent(n);
    caseCode = 4;
    return true;
}
