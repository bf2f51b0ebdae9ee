#include "StlIProfil.h"

#include "CapacityRecords.h"
#include "CheckResults.h"
#include "Classification.h"
#include "KsCast.h"
#include "KsGlobals.h"
#include "SectionResults.h"
#include "StaalMatKsRec.h"
#include "StalGeomQuery.h"
#include "StalTverrsnitt.h"
#include "SteelNeighbours.h"
#include "StressPoints.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

KS_IMPLEMENT_SERIAL(CStlProfil_I, CStlProfil, 510)
KS_IMPLEMENT_SERIAL(CStlINPProfil, CStlProfil_I, 510)
KS_IMPLEMENT_SERIAL(CStlHEAProfil, CStlProfil_I, 510)

namespace {
constexpr float zero = 1e-19f;
constexpr float pi = std::numbers::pi_v<float>;
// Area of the four root fillets over r²: 4(1 − π/4).
constexpr float k = 4 - pi;
// Four fillets' first moment about the face they stand on, over r³: 4 r³(10 − 3π)/12.
constexpr float filletMoment = (10 - 3 * pi) / 3;
constexpr float tolerancePercent = 1.0f;
constexpr float largest = std::numeric_limits<float>::max();

float absForce(CStaalKapSnittRec* load, int field) { return load ? std::fabs(load->GetFieldFloat(field)) : 0.0f; }

bool isTip(int point) { return point == 0 || point == 2 || point == 4 || point == 6; }

float over(float value, float divisor) { return std::fabs(divisor) > zero ? value / divisor : 0.0f; }

// The stress points' coordinates (the class comment's list), by the fibre a point lies on: the
// points of one fibre share their coordinate, and so their bending stress.
enum FibreY { rightY, leftY, middleY, fibresY };
enum FibreZ { topZ, bottomZ, webTopZ, webBottomZ, middleZ, fibresZ };

int fibreY(int point)
{
    switch (point) {
    case 0: case 4: return rightY;
    case 2: case 6: return leftY;
    default: return middleY;
    }
}

int fibreZ(int point)
{
    switch (point) {
    case 0: case 1: case 2: return topZ;
    case 4: case 5: case 6: return bottomZ;
    case 7: return webTopZ;
    case 8: return webBottomZ;
    default: return middleZ;
    }
}

float fibreYAt(float b, int fibre)
{
    const float half = b / 2;
    switch (fibre) {
    case rightY: return half;
    case leftY: return -half;
    default: return 0;
    }
}

float fibreZAt(float h, float tf, int fibre)
{
    const float half = h / 2;
    switch (fibre) {
    case topZ: return half;
    case bottomZ: return -half;
    case webTopZ: return half - tf;
    case webBottomZ: return tf - half;
    default: return 0;
    }
}

// The points of one kind share S and t of the elastic shear stress: about y the tips, the
// centroid and the rest; about z the centroid, the web's ends, the tips and the rest.
enum ShearKindY { tipY, centroidY, otherY, shearKindsY };
enum ShearKindZ { centroidZ, webEndZ, tipZ, otherZ, shearKindsZ };
int shearKindY(int point) { return isTip(point) ? tipY : point == 3 ? centroidY : otherY; }
int shearKindZ(int point)
{
    if (point == 3)
        return centroidZ;
    if (point == 7 || point == 8)
        return webEndZ;
    return isTip(point) ? tipZ : otherZ;
}

// V·S/(I·t) at a point of the kind from |V| (kN) and the gross I (m⁴): see GetExactShearStressY
// and Z.
float exactShearY(float b, float tf, float vy, float iz, int kind)
{
    float s = 0;
    if (kind == tipY)
        s = tf * tf * (b / 2 - tf / 4);
    else if (kind == otherY)
        s = b * b * tf / 4;
    return over(vy * s, iz * 2 * tf) / 1000;
}

float exactShearZ(float h, float b, float tf, float tw, float vz, float iy, int kind)
{
    const float hf = h - tf;
    float s = 0, t = tw;
    if (kind == centroidZ)
        s = b * tf * hf / 2 + tw * (h / 2 - tf) * (h / 2 - tf) / 2;
    else if (kind == webEndZ)
        s = b * tf * hf / 2;
    else if (kind == tipZ)
        s = b * tf * (h - tf / 2) / 2, t = b;
    return over(vz * s, iy * t) / 1000;
}

// One rectangle of a section: from z0 to z1 (m, from the bottom fibre), width w.
struct Strip {
    float z0, z1, w;
};

// W_pl about the horizontal axis that halves the area, found by bisection over the strips.
float plasticModulusOfStrips(const Strip* strips, int count)
{
    double total = 0, low = 1e30, high = -1e30;
    for (int i = 0; i < count; ++i) {
        total += double(strips[i].w) * (strips[i].z1 - strips[i].z0);
        low = std::min<double>(low, strips[i].z0);
        high = std::max<double>(high, strips[i].z1);
    }
    if (!(total > zero))
        return 0;
    auto areaBelow = [&](double z) {
        double a = 0;
        for (int i = 0; i < count; ++i)
            a += strips[i].w * std::clamp(z - strips[i].z0, 0.0, double(strips[i].z1 - strips[i].z0));
        return a;
    };
    for (int n = 0; n < 100; ++n) {
        const double mid = (low + high) / 2;
        (areaBelow(mid) < total / 2 ? low : high) = mid;
    }
    const double axis = (low + high) / 2;
    // ∫|z − z_pl| dA of each strip, split at the axis.
    double w = 0;
    for (int i = 0; i < count; ++i) {
        const double a = strips[i].z0 - axis;
        const double b = strips[i].z1 - axis;
        const double integral = a >= 0 || b <= 0 ? std::fabs(b * b - a * a) / 2 : (a * a + b * b) / 2;
        w += strips[i].w * integral;
    }
    return static_cast<float>(w);
}
}

int CStlProfil_I::GetDescriptionId(int field)
{
    switch (field) {
    case fieldH: return 21120;
    case fieldB: return 21124;
    case fieldTf: return 21128;
    case fieldTw: return 21132;
    case fieldR: return 21136;
    default:
        if (field >= fieldSurface && field <= fieldMass)
            return 21104 + 4 * (field - fieldSurface);
        if (field >= fieldIy && field <= fieldIw)
            return 21140 + 4 * (field - fieldIy);
        return 0;
    }
}

void CStlProfil_I::DescribeFields(CKsDataExchange* pDX)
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
        else if (id >= fieldTf && id <= fieldTw)
            format = "%.4f", flags = dimension;
        AddFloatField(pDX, &m_f[id - firstValueField], id, flags, 0, format);
    }
    KsSetupSteelFieldFormats(pDX, this, recordType);
}

bool CStlProfil_I::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    if ((flags & KsChange::checkAfter) && id >= fieldH && id <= fieldTw && AreConstantsComputed()) {
        ComputeDerivedValues();
        return true;
    }
    return CStlProfil::OnFieldChanged(value, flags, destination, id);
}

// Web area hw·tw; outer surface 2(h + 2b − tw) less 2(4 − π)r for the four fillets' arcs.
void CStlProfil_I::ComputeDerivedValues()
{
    const bool computed = AreConstantsComputed();
    if (computed)
        ComputeSectionConstants();
    const float h = GetFieldFloat(fieldH), b = GetFieldFloat(fieldB), tf = GetFieldFloat(fieldTf);
    const float tw = GetFieldFloat(fieldTw), r = GetFieldFloat(fieldR);
    const unsigned flags = KsChange::checkBefore | KsChange::checkAfter;
    if (computed || GetFieldFloat(fieldWebArea) < zero)
        ChangeFieldFloat((h - 2 * tf) * tw, flags, nullptr, fieldWebArea);
    if (computed || GetFieldFloat(fieldSurface) < zero)
        ChangeFieldFloat(2 * (h + 2 * b - tw) - 2 * r * k, flags, nullptr, fieldSurface);
}

void CStlProfil_I::ComputeSectionConstants()
{
    const float h = GetFieldFloat(fieldH), b = GetFieldFloat(fieldB), tf = GetFieldFloat(fieldTf);
    const float tw = GetFieldFloat(fieldTw), r = GetFieldFloat(fieldR);
    const float hw = h - 2 * tf;
    const float hf = h - tf;
    const float r2 = r * r;

    const float a = 2 * b * tf + hw * tw + k * r2;
    if (a < zero)
        return;
    const float mass = 1000 * 7.85f * a;   // kg/m with A in m²
    const float iy = tw * hw * hw * hw / 12 + b * tf * tf * tf / 6 + b * tf * hf * hf / 2 + 0.03f * r2 * r2 +
                     0.2146f * r2 * (hw - 0.4468f * r) * (hw - 0.4468f * r);
    const float iz = hw * tw * tw * tw / 12 + tf * b * b * b / 6 + 0.03f * r2 * r2 +
                     0.2146f * r2 * (tw + 0.4468f * r) * (tw + 0.4468f * r);
    float it = (2 * tf * tf * tf * (b - 0.63f * tf) + hw * tw * tw * tw) / 3;
    if (tf > tw && 2 * r + tf > zero) {
        // The web-flange junction: D is the diameter of the circle inscribed in the fillet zone.
        const float d = ((r + tf) * (r + tf) + (r + tw / 2) * (r + tw / 2) - r2) / (2 * r + tf);
        it += 2 * (tw / tf) * (0.145f + 0.1f * r / tf) * d * d * d * d;
    }
    const float iw = tf * b * b * b * hf * hf / 24;
    const float wpy = tw * hw * hw / 4 + b * tf * hf + k * r2 * hw / 2 - filletMoment * r2 * r;
    // The fillets' area k·r² lies at tw/2 from the axis: k·r²·tw/2, once.
    const float wpz = tf * b * b / 2 + hw * tw * tw / 4 + k * r2 * tw / 2 + filletMoment * r2 * r;

    const std::string name = GetFieldString(fieldName);
    CheckTableValue(name, 21110, a, fieldA, tolerancePercent);
    CheckTableValue(name, 21118, mass, fieldMass, tolerancePercent);
    CheckTableValue(name, 21142, iy, fieldIy, tolerancePercent);
    CheckTableValue(name, 21146, iz, fieldIz, tolerancePercent);
    CheckTableValue(name, 21150, over(2 * iy, h), fieldWy, tolerancePercent);
    CheckTableValue(name, 21154, over(2 * iz, b), fieldWz, tolerancePercent);
    CheckTableValue(name, 21166, it, fieldIT, tolerancePercent);
    CheckTableValue(name, 21170, iw, fieldIw, tolerancePercent);
    CheckTableValue(name, 21158, wpy, fieldWpy, tolerancePercent);
    CheckTableValue(name, 21162, wpz, fieldWpz, tolerancePercent);
}

// EN 1993-1-1 Table 6.2: 0 a0, 1 a, 2 b, 3 c, 4 d; tf in mm.
int CStlProfil_I::GetBucklingCurve(int axis, float fy)
{
    const bool y = axis == axisY;
    const float tf = 1000 * GetFieldFloat(fieldTf);
    if (!IsRolled()) {
        if (tf <= 40)
            return y ? 2 : 3;
        return y ? 3 : 4;
    }
    const bool high = TakesS460Curves(fy);
    if (GetHeightToWidthRatio() > 1.2f) {
        if (tf <= 40)
            return high ? 0 : (y ? 1 : 2);
        if (tf < 100)
            return high ? 1 : (y ? 2 : 3);
        return -1;
    }
    if (tf <= 100)
        return high ? 1 : (y ? 2 : 3);
    return high ? 3 : 4;
}

namespace {
// What the material gives the classification of one profile, which every section of a member
// asks in turn: kept for the check under way (KsProfileLookupScope::Check), inside which no
// material or profile changes, once f_y is known (no call warned). Not in fire, whose checks
// change the material's temperature inside one check.
struct KeptMaterialValues {
    unsigned long long check = 0;
    const CStaalMatKsRec* material = nullptr;
    const CStlProfil_I* profile = nullptr;
    float epsilon = 0, fy = 0, ratio = 0;
    bool ratioKnown = false;
};
thread_local KeptMaterialValues keptMaterialValues;
}  // namespace

int CStlProfil_I::ClassifySection(CKsRecordList* points, CStalKapTverrResult* result, CStaalMatKsRec* material)
{
    StoreSectionValues(result);
    if (!material)
        return 0;
    const float h = GetFieldFloat(fieldH), b = GetFieldFloat(fieldB), tf = GetFieldFloat(fieldTf);
    const float tw = GetFieldFloat(fieldTw), r = GetFieldFloat(fieldR);
    const float cw = h - 2 * (tf + r);
    const float cf = (b - tw) / 2 - r;
    const float webSlenderness = over(cw, tw);
    const float flangeSlenderness = over(cf, tf);
    CStlProfilQuery query(this);
    const bool fire = material->IsFireActive();
    const unsigned long long check = fire ? 0 : KsProfileLookupScope::Check();
    KeptMaterialValues& kept = keptMaterialValues;
    const bool known = check && kept.check == check && kept.material == material && kept.profile == this;
    const float epsilon = known ? kept.epsilon : static_cast<float>(material->GetEpsilon(&query, fire, fire));

    // The stresses of the flange tips and roots (points 0-2 on top, 4-6 below), each point found
    // once: what GetWebPartGeometry, GetFlangePartGeometry and GetCompressedFlange read of them.
    const KsStressPointSet set(points, 7);
    float sigma[7];
    for (int i = 0; i < 7; ++i)
        sigma[i] = set[i] ? set[i]->GetNormalStress() : 0.0f;
    const float bendingTop = GetStressPointValue(set[1], CHjorneSpenning::fieldSigmaMy);
    const float bendingBottom = GetStressPointValue(set[5], CHjorneSpenning::fieldSigmaMy);
    const float axial = GetStressPointValue(set[3], CHjorneSpenning::fieldSigmaN);

    float portions[2] = {h / 2, h / 2};
    float outstands[4] = {};
    float alpha = 0, tip = 0;
    const float fy = known ? kept.fy : static_cast<float>(material->GetYieldStrength(&query, fire));
    if (check && !known && fy > 0)
        kept = {check, material, this, epsilon, fy, 0, false};
    const bool keeps = check && kept.check == check && kept.material == material && kept.profile == this;
    const int webClass = ClassifyInternalStresses(sigma[5], sigma[1], h, tf + r, epsilon, webSlenderness, portions[0],
                                                  portions[1], alpha, 0,
                                                  GetWebPlasticAlpha(bendingTop, bendingBottom, axial, fy));
    int outstandClass[4] = {};
    float plasticAlphas[4] = {-1, -1, -1, -1};
    bool plasticTips[4] = {true, true, true, true};
    bool biaxial = false;
    GetOutstandPlasticAlphas(axial, bendingTop, GetStressPointValue(set[0], CHjorneSpenning::fieldSigmaMz), fy,
                             plasticAlphas, plasticTips, biaxial);
    for (int j = 0; j < 4; ++j) {
        outstandClass[j] = ClassifyOutstandStresses(sigma[2 * j], sigma[j < 2 ? 1 : 5], b / 2, r + tw / 2, epsilon,
                                                    flangeSlenderness, outstands[j], alpha, tip, 0, plasticAlphas[j],
                                                    plasticTips[j]);
        if (biaxial)
            outstandClass[j] =
                std::max(outstandClass[j], ClassifyOutstandStresses(sigma[2 * j], sigma[j < 2 ? 1 : 5], b / 2,
                                                                    r + tw / 2, epsilon, flangeSlenderness,
                                                                    outstands[j], alpha, tip, 0));
    }
    const int flangeClass = *std::max_element(outstandClass, outstandClass + 4);
    const int compressedFlange = KsMoreCompressedFibre(sigma[1], sigma[5], 1, 3);
    int compressedClass = 0;
    if (compressedFlange == 1)
        compressedClass = std::max(outstandClass[0], outstandClass[1]);
    else if (compressedFlange == 3)
        compressedClass = std::max(outstandClass[2], outstandClass[3]);

    const int sectionClass = ResolveSectionClass(points, result, webClass, flangeClass, portions, outstands, epsilon);
    if (sectionClass == 4) {
        for (int pass = 1; pass <= 3; ++pass) {
            float web[2] = {h / 2, h / 2};
            float widths[4] = {};
            ClassifyInternalPart(this, points, epsilon, webSlenderness, 0, web[0], web[1], alpha, pass);
            for (int j = 0; j < 4; ++j)
                ClassifyOutstandPart(this, points, epsilon, flangeSlenderness, j, widths[j], alpha, tip, pass);
            if (pass == 2) {
                // EN 1993-1-5 4.4 (3): the web's ψ from the stresses of the section with its flanges
                // effective and its web whole, whose centroid the reduced compression flange moves.
                const float lostTop = tf * std::max(b - widths[0] - widths[1], 0.0f);
                const float lostBottom = tf * std::max(b - widths[2] - widths[3], 0.0f);
                const float kept = GetArea(3, nullptr) - lostTop - lostBottom;
                const float shift = kept > zero ? (lostBottom - lostTop) * (h - tf) / 2 / kept : 0.0f;
                const float bottom = GetNormalStressPart(points, 5, 2), top = GetNormalStressPart(points, 1, 2);
                const float slope = h > zero ? (top - bottom) / h : 0.0f;
                ClassifyInternalStresses(slope * (-h / 2 - shift), slope * (h / 2 - shift), h, tf + r, epsilon,
                                         webSlenderness, web[0], web[1], alpha, pass);
            }
            ComputeEffectiveSection(result, web[0], web[1], widths, pass);
        }
    }

    if (result) {
        // EN 1993-1-5 (8.1): hw/tw ≤ k (E/f_y) √(Aw/Afc), with the flat web and flange widths.
        int buckling = 1;
        if (compressedFlange != 0) {
            const float ratio =
                keeps && kept.ratioKnown ? kept.ratio : static_cast<float>(material->GetModulusRatio(&query, fire));
            if (keeps)
                kept.ratio = ratio, kept.ratioKnown = true;
            const float flangeArea = 2 * cf * tf;
            const float limit = flangeArea > zero
                                    ? GetFlangeInducedBucklingK(compressedClass) * ratio *
                                          std::sqrt(std::max(cw * tw, 0.0f) / flangeArea)
                                    : 0.0f;
            buckling = limit >= webSlenderness ? 1 : 2;
        }
        KsStoreFlangeBuckling(result, buckling, 0);
    }
    return sectionClass;
}

// The web under bending about y and axial force, fully plastic with the flanges carrying the
// moment: α = (1 − N/(c·t_w·f_y))/2 with N from the axial stress of the gross section (tension
// positive), 0 ≤ α ≤ 1. Without bending about y the web is not bent: −1 (the elastic α holds).
float CStlProfil_I::GetWebPlasticAlpha(float bendingTop, float bendingBottom, float axial, float fy)
{
    const float tf = GetFieldFloat(fieldTf), tw = GetFieldFloat(fieldTw), r = GetFieldFloat(fieldR);
    const float cw = GetFieldFloat(fieldH) - 2 * (tf + r);
    const float bending = std::fabs(bendingTop) + std::fabs(bendingBottom);
    if (!(bending > zero) || !(cw * tw * fy > zero))
        return -1;
    const float n = axial * GetArea(3, nullptr);   // MN
    const float alpha = 0.5f * (1 - n / (cw * tw * fy));
    return std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : -1.0f;
}

// Under N with M_z the flanges yield through on either side of a line y = y0, the web (with the
// fillets) taken at the centre line: the compressed area is A_c = (A − N/f_y)/2 (N tension
// positive), so with A_c ≤ b·t_f each flange is compressed over L = A_c/(2t_f) from the tips M_z
// compresses; past the web over L = b/2 + (A_c − b·t_f − A_w)/(2t_f). Each outstand's α is the
// compressed share of its flat width c: the tip's outstand min(L, c)/c, the other one
// (L − (b − c))/c from its root, 0 ≤ α ≤ 1. With M_y too the plastic distribution depends on how
// far the two moments go together; biaxial tells the caller to take the worse of this α and the
// elastic one.
void CStlProfil_I::GetOutstandPlasticAlphas(float axial, float bendingTop, float bendingZ, float fy,
                                            float alphas[4], bool tips[4], bool& biaxial)
{
    for (int j = 0; j < 4; ++j)
        alphas[j] = -1, tips[j] = true;
    biaxial = std::fabs(bendingTop) > zero;
    const float b = GetFieldFloat(fieldB), tf = GetFieldFloat(fieldTf);
    const float tw = GetFieldFloat(fieldTw), r = GetFieldFloat(fieldR);
    const float a = GetArea(3, nullptr);
    const float c = (b - tw) / 2 - r;
    if (!(std::fabs(bendingZ) > zero) || !(fy > zero) || !(tf > zero) || !(c > zero))
        return;
    const float ac = std::clamp((a - axial * a / fy) / 2, 0.0f, a);
    const float aw = std::max(a - 2 * b * tf, 0.0f);
    float l = b / 2;
    if (ac <= b * tf)
        l = ac / (2 * tf);
    else if (ac > b * tf + aw)
        l = std::min(b / 2 + (ac - b * tf - aw) / (2 * tf), b);
    const float tipSide = std::clamp(l, 0.0f, c) / c;
    const float rootSide = std::clamp(l - (b - c), 0.0f, c) / c;
    const bool plusSide = bendingZ < 0;   // M_z compresses the +y tips
    for (int j = 0; j < 4; ++j) {
        const bool plus = j % 2 == 0;   // outstands 0 and 2 on the +y side
        alphas[j] = plus == plusSide ? tipSide : rootSide;
        tips[j] = plus == plusSide;
    }
}

int CStlProfil_I::ResolveSectionClass(CKsRecordList* points, CStalKapTverrResult* result, int webClass,
                                      int flangeClass, const float portions[2], const float outstands[4],
                                      float epsilon)
{
    const float h = GetFieldFloat(fieldH), tf = GetFieldFloat(fieldTf), tw = GetFieldFloat(fieldTw);
    const float hw = h - 2 * tf;
    auto setOwnModuli = [&](bool own) {
        if (KsHasResultField(result, CStalKapTverrResultEuro::fieldOwnPlasticModuli))
            result->SetFieldBool(own, CStalKapTverrResultEuro::fieldOwnPlasticModuli);
    };

    if (flangeClass == 2 && webClass == 3) {
        // EN 1993-1-1 5.5.2 (11) and 6.2.2.4: 20ε·tw next to the compression flange and 20ε·tw
        // next to the plastic neutral axis of the effective section, the tension part of the web
        // whole; lengths along the web from each flange. With the compression flange on top and
        // the plastic axis z above the bottom flange, equal areas A_bot + tw·z = A_top + 2·20ε·tw²
        // give z = (A_top − A_bot)/tw + 40ε·tw, and the bottom part is z + 20ε·tw (the fillets
        // stand at both flanges alike).
        float sigmaA = 0, sigmaB = 0, c = 0, d = 0;
        const float part = 20 * epsilon * tw;
        float bottom = hw / 2, top = hw / 2;
        if (GetWebPartGeometry(points, 0, sigmaA, sigmaB, c, d, 0)) {
            // The stresses at the web's ends, tf in from the outer fibres.
            const float f = over(tf, h);
            const float sigmaBottom = sigmaA + (sigmaB - sigmaA) * f;
            const float sigmaTop = sigmaB + (sigmaA - sigmaB) * f;
            const float flangeTop = tf * (outstands[0] + outstands[1]);
            const float flangeBottom = tf * (outstands[2] + outstands[3]);
            float b = part, t = part;
            if (sigmaBottom > 0)
                b = std::max(over(flangeTop - flangeBottom, tw) + 3 * part, part);
            else if (sigmaTop > 0)
                t = std::max(over(flangeBottom - flangeTop, tw) + 3 * part, part);
            if (b + t < hw)
                bottom = b, top = t;
        }
        StorePlasticValues(result, outstands, bottom, top, false);
        // N_Rd (6.2.4) and the member's N_Rk take the effective section in compression: the
        // flanges, the fillets and 20ε·t_w of web at each flange (the whole web where it is no
        // longer than 40ε·t_w). Under N + M the second part moves with the neutral axis, and the
        // web left out is never longer than in compression, so this is the least area any N + M
        // leaves: safe for u_N and for n = N/N_Rd in every state, one value for the section as
        // (6.36)'s M_N needs (n·A = N/f_d), and the area the member buckles with, as a class-4
        // section buckles with A_eff of compression. Under tension it errs to the safe side.
        const float r = GetFieldFloat(fieldR);
        KsStoreResultFloat(result, CStalKapTverrResult::fieldArea,
                           k * r * r + tw * std::min(2 * part, std::max(hw, 0.0f)) +
                               tf * (outstands[0] + outstands[1] + outstands[2] + outstands[3]));
        setOwnModuli(true);
        return 2;
    }
    if (std::max(webClass, flangeClass) == 4) {
        StorePlasticValues(result, outstands, portions[0] - tf, portions[1] - tf, true);
        setOwnModuli(false);
        return 4;
    }
    KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplY, GetFieldFloat(fieldWpy));
    KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplZ, GetFieldFloat(fieldWpz));
    KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplFlangesY,
                       GetFieldFloat(fieldB) * tf * (h - tf));
    KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplFlangesZ, 0);
    setOwnModuli(false);
    return std::max(webClass, flangeClass);
}

void CStlProfil_I::StorePlasticValues(CStalKapTverrResult* result, const float outstands[4], float webBottom,
                                      float webTop, bool ownWpz)
{
    if (!result)
        return;
    const float h = GetFieldFloat(fieldH), tf = GetFieldFloat(fieldTf), tw = GetFieldFloat(fieldTw);
    const float r = GetFieldFloat(fieldR);
    const float hw = h - 2 * tf;
    const float bTop = outstands[0] + outstands[1];
    const float bBottom = outstands[2] + outstands[3];
    webBottom = std::clamp(webBottom, 0.0f, std::max(hw, 0.0f));
    webTop = std::clamp(webTop, 0.0f, std::max(hw - webBottom, 0.0f));
    // The web portions lie against their flanges, the removed part between them; the fillets'
    // term is the same wherever the neutral axis lies between them.
    const Strip strips[4] = {{0, tf, bBottom}, {tf, tf + webBottom, tw}, {h - tf - webTop, h - tf, tw}, {h - tf, h, bTop}};
    const float wpy = plasticModulusOfStrips(strips, 4) + k * r * r * hw / 2 - filletMoment * r * r * r;
    float wpz = GetFieldFloat(fieldWpz);
    if (ownWpz) {
        float sum = 0;
        for (int j = 0; j < 4; ++j)
            sum += outstands[j] * outstands[j];
        wpz = tf * sum / 2 + (webBottom + webTop) * tw * tw / 4 + k * r * r * tw / 2 + filletMoment * r * r * r;
    }
    KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplY, wpy);
    KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplZ, wpz);
    KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplFlangesY, tf * std::min(bTop, bBottom) * (h - tf));
    KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplFlangesZ, 0);
}

void CStlProfil_I::ComputeEffectiveSection(CStalKapTverrResult* result, float portion1, float portion2,
                                           const float p[4], int loadType)
{
    if (!result)
        return;
    const float h = GetFieldFloat(fieldH), b = GetFieldFloat(fieldB), tf = GetFieldFloat(fieldTf);
    const float tw = GetFieldFloat(fieldTw);
    const float w1 = std::max(portion1 - tf, 0.0f);   // against the bottom flange
    const float w2 = std::max(portion2 - tf, 0.0f);   // against the top flange
    const float top = p[0] + p[1], bottom = p[2] + p[3];
    const float a = tw * (w1 + w2) + tf * (top + bottom);
    // Centroid from the bottom fibre and from the −y edge.
    const float zc = over(tf * top * (h - tf / 2) + tw * (w1 * (tf + w1 / 2) + w2 * (h - tf - w2 / 2)) +
                              tf * bottom * tf / 2,
                          a);
    const float yc = over(tf * ((b + p[0]) * p[0] + (b + p[2]) * p[2] + (b - p[1]) * p[1] + (b - p[3]) * p[3]) / 2 +
                              tw * (w1 + w2) * b / 2,
                          a);
    const float ez = a > zero ? zc - h / 2 : 0.0f;
    const float ey = a > zero ? yc - b / 2 : 0.0f;
    auto sq = [](float x) { return x * x; };
    const float iy = tw * ((w1 * w1 * w1 + w2 * w2 * w2) / 12 + w1 * sq(zc - tf - w1 / 2) + w2 * sq(h - tf - w2 / 2 - zc)) +
                     tf * (bottom * sq(zc - tf / 2) + top * sq(h - tf / 2 - zc)) + tf * tf * tf * (top + bottom) / 12;
    const float iz = tf * ((p[0] * p[0] * p[0] + p[1] * p[1] * p[1] + p[2] * p[2] * p[2] + p[3] * p[3] * p[3]) / 12 +
                           p[0] * sq(p[0] / 2 - ey) + p[2] * sq(p[2] / 2 - ey) + p[1] * sq(p[1] / 2 + ey) +
                           p[3] * sq(p[3] / 2 + ey)) +
                     (w1 + w2) * (tw * tw * tw / 12 + tw * ey * ey);
    KsStoreEffectiveValues(result, loadType, a, iy, iz, ey, ez);
}

bool CStlProfil_I::GetWebPartGeometry(CKsRecordList* points, int part, float& sigmaA, float& sigmaB, float& c,
                                      float& t, int stressMode)
{
    if (part != 0)
        return false;
    sigmaA = GetNormalStressPart(points, 5, stressMode);
    sigmaB = GetNormalStressPart(points, 1, stressMode);
    c = GetFieldFloat(fieldH);
    t = GetFieldFloat(fieldTf) + GetFieldFloat(fieldR);
    return true;
}

bool CStlProfil_I::GetFlangePartGeometry(CKsRecordList* points, int part, float& sigmaTip, float& sigmaRoot,
                                         float& c, float& t, int stressMode)
{
    if (part < 0 || part > 3)
        return false;
    sigmaTip = GetNormalStressPart(points, 2 * part, stressMode);
    sigmaRoot = GetNormalStressPart(points, part < 2 ? 1 : 5, stressMode);
    c = GetFieldFloat(fieldB) / 2;
    t = GetFieldFloat(fieldR) + GetFieldFloat(fieldTw) / 2;
    return true;
}

float CStlProfil_I::GetMaxThickness() { return std::max(GetFieldFloat(fieldTf), GetFieldFloat(fieldTw)); }

float CStlProfil_I::GetRadiusOfGyration(int axis)
{
    const float i = GetFieldFloat(axis == axisY ? fieldIy : fieldIz);
    return std::sqrt(std::max(over(i, GetFieldFloat(fieldA)), 0.0f));
}

float CStlProfil_I::GetArea(int sectionClass, CStalKapTverrResult* result)
{
    const bool effective = sectionClass == 4 ||
                           (sectionClass == 2 && KsHasResultField(result, CStalKapTverrResultEuro::fieldOwnPlasticModuli) &&
                            result->GetFieldInt(CStalKapTverrResultEuro::fieldOwnPlasticModuli));
    if (effective && result)
        return result->GetFieldFloat(CStalKapTverrResult::fieldArea);
    return GetFieldFloat(fieldA);
}

float CStlProfil_I::GetSecondMoment(int axis, int sectionClass, CStalKapTverrResult* result)
{
    const bool y = axis == axisY;
    if (sectionClass == 4 && result)
        return result->GetFieldFloat(y ? CStalKapTverrResult::fieldIy : CStalKapTverrResult::fieldIz);
    return GetFieldFloat(y ? fieldIy : fieldIz);
}

// Class 4: W_eff = I_eff/(d/2 + |e|), d = h about y and b about z.
float CStlProfil_I::GetSectionModulus(int axis, int sectionClass, CStalKapTverrResult* result)
{
    const bool y = axis == axisY;
    switch (sectionClass) {
    case 1:
        return GetFieldFloat(y ? fieldWpy : fieldWpz);
    case 2:
        if (KsHasResultField(result, CStalKapTverrResultEuro::fieldOwnPlasticModuli) &&
            result->GetFieldInt(CStalKapTverrResultEuro::fieldOwnPlasticModuli))
            return result->GetFieldFloat(y ? CStalKapTverrResultEuro::fieldWplY : CStalKapTverrResultEuro::fieldWplZ);
        return GetFieldFloat(y ? fieldWpy : fieldWpz);
    case 3:
        return GetFieldFloat(y ? fieldWy : fieldWz);
    case 4: {
        const float i = GetSecondMoment(axis, 4, result);
        const int shiftField = y ? CStalKapTverrResultEuro::fieldShift32 : CStalKapTverrResultEuro::fieldShift31;
        const float e = KsHasResultField(result, shiftField) ? result->GetFieldFloat(shiftField) : 0.0f;
        return over(i, GetFieldFloat(y ? fieldH : fieldB) / 2 + std::fabs(e));
    }
    default:
        return 0;
    }
}

// Along y the flanges 2·b·tf; along z, rolled in class 1 or 2, EN 1993-1-1 6.2.6 (3) a:
// A − 2b·tf + (tw + 2r)·tf; otherwise the web hw·tw.
float CStlProfil_I::GetShearArea(int axis, int sectionClass)
{
    const float b = GetFieldFloat(fieldB), tf = GetFieldFloat(fieldTf), tw = GetFieldFloat(fieldTw);
    if (axis == axisY)
        return 2 * b * tf;
    if ((sectionClass == 1 || sectionClass == 2) && IsRolled())
        return GetFieldFloat(fieldA) - 2 * b * tf + (tw + 2 * GetFieldFloat(fieldR)) * tf;
    return (GetFieldFloat(fieldH) - 2 * tf) * tw;
}

bool CStlProfil_I::GetWebForShearBuckling(float& area, float& slenderness, float& height, int axis)
{
    if (axis != axisZ)
        return false;
    const float tw = GetFieldFloat(fieldTw);
    height = GetFieldFloat(fieldH) - 2 * GetFieldFloat(fieldTf);
    slenderness = over(height, tw);
    area = height * tw;
    return true;
}

// Along z the web h_w·t_w between the flanges, the part EN 1993-1-1 (6.30) reduces; along y the
// two flanges b·t_f. Both lie symmetric about the centroid, so the neutral axes stay in place.
bool CStlProfil_I::GetShearPart(int shearAxis, int sectionClass, CStalKapTverrResult* result, ShearPart& part)
{
    const float h = GetFieldFloat(fieldH), b = GetFieldFloat(fieldB), tf = GetFieldFloat(fieldTf);
    const float tw = GetFieldFloat(fieldTw);
    std::vector<KsPlate> plates;
    if (shearAxis == axisZ)
        plates = {{-tw / 2, tw / 2, -(h / 2 - tf), h / 2 - tf}};
    else
        plates = {{-b / 2, b / 2, h / 2 - tf, h / 2}, {-b / 2, b / 2, -h / 2, -(h / 2 - tf)}};
    GetShearPartOfPlates(plates, shearAxis, sectionClass, result, true, true, part);
    return true;
}

float CStlProfil_I::GetExtremeFibreDistance(int axis)
{
    return GetFieldFloat(axis == axisY ? fieldH : fieldB) / 2;
}

float CStlProfil_I::GetStressPointY(int point) { return fibreYAt(GetFieldFloat(fieldB), fibreY(point)); }

float CStlProfil_I::GetStressPointZ(int point)
{
    return fibreZAt(GetFieldFloat(fieldH), GetFieldFloat(fieldTf), fibreZ(point));
}

int CStlProfil_I::GetCompressedFlange(CKsRecordList* points)
{
    const float top = GetNormalStressPart(points, 1, 0);
    const float bottom = GetNormalStressPart(points, 5, 0);
    return KsMoreCompressedFibre(top, bottom, 1, 3);
}

float CStlProfil_I::GetHeightToWidthRatio() { return over(GetFieldFloat(fieldH), GetFieldFloat(fieldB)); }

float CStlProfil_I::GetShearStressY(CStaalKapSnittRec* load, int sectionClass, int point)
{
    if (point == 3)
        return 0;
    return CStlProfil::GetShearStressY(load, sectionClass, point);
}

float CStlProfil_I::GetShearStressZ(CStaalKapSnittRec* load, int sectionClass, int point)
{
    if (isTip(point))
        return 0;
    return CStlProfil::GetShearStressZ(load, sectionClass, point);
}

// Both flanges carry Vy: t = 2tf. At a tip the point lies tf/2 in, S = tf·(tf/2)·(b/2 − tf/4)
// per flange; at the web S = (b/2·tf)·(b/4) per flange. kN·m³/(m⁴·m) / 1000 = MPa.
float CStlProfil_I::GetExactShearStressY(CStaalKapSnittRec* load, int sectionClass, int point)
{
    if (point < 0 || point > 8)
        return GetShearStressY(load, sectionClass, point);
    return exactShearY(GetFieldFloat(fieldB), GetFieldFloat(fieldTf), absForce(load, CStaalKapSnittRec::fieldVy),
                       GetFieldFloat(fieldIz), shearKindY(point));
}

// τ = Vz·S/(Iy·t): S of the flange b·tf·hf/2 at the web's ends, plus the half web tw(h/2 − tf)²/2
// at the centroid; at the tips across the flange width.
float CStlProfil_I::GetExactShearStressZ(CStaalKapSnittRec* load, int sectionClass, int point)
{
    if (point < 0 || point > 8)
        return GetShearStressZ(load, sectionClass, point);
    return exactShearZ(GetFieldFloat(fieldH), GetFieldFloat(fieldB), GetFieldFloat(fieldTf), GetFieldFloat(fieldTw),
                       absForce(load, CStaalKapSnittRec::fieldVz), GetFieldFloat(fieldIy), shearKindZ(point));
}

// The rows of the base's point-by-point forming, each value by the same arithmetic: what the
// point functions read from the load, the section and the row is read once for all nine points.
// Only for the I rows whose stress points are this class's own; any other shape below forms them
// point by point.
bool CStlProfil_I::FormsOwnStressValues()
{
    const KsRuntimeClass* kind = GetRuntimeClass();
    return kind == KS_RUNTIME_CLASS(CStlProfil_I) || kind == KS_RUNTIME_CLASS(CStlHEAProfil) ||
           kind == KS_RUNTIME_CLASS(CStlINPProfil);
}

void CStlProfil_I::FormStressValues(CStaalKapSnittRec* load, CStalKapTverrResult* result, int sectionClass,
                                    bool eurocode, bool torsion, KsStressValues& values)
{
    if (!FormsOwnStressValues() || values.Count() != stressPointCount) {
        CStlProfil::FormStressValues(load, result, sectionClass, eurocode, torsion, values);
        return;
    }
    const int n = stressPointCount;
    const auto [sigmaN, sigmaMy, sigmaMz, exactZ, tauZ, exactY, tauY] = values.RowsOfFill(eurocode);

    // The axial stress and the mean shear stresses are the same at every point they reach.
    const float axial = GetAxialStress(load, result, sectionClass, 0);
    const BendingSetup aboutY = GetBendingSetupY(load, result, sectionClass, false);
    const BendingSetup aboutZ = GetBendingSetupZ(load, result, sectionClass, false);
    const float meanZ = CStlProfil::GetShearStressZ(load, sectionClass, 1);
    const float meanY = CStlProfil::GetShearStressY(load, sectionClass, 0);
    const float h = GetFieldFloat(fieldH), b = GetFieldFloat(fieldB), tf = GetFieldFloat(fieldTf);
    const float tw = GetFieldFloat(fieldTw), iy = GetFieldFloat(fieldIy), iz = GetFieldFloat(fieldIz);
    const float vz = absForce(load, CStaalKapSnittRec::fieldVz), vy = absForce(load, CStaalKapSnittRec::fieldVy);
    // Each value once for its fibre or kind of point, and copied to the points that share it.
    float byFibreZ[fibresZ], byFibreY[fibresY];
    for (int fibre = 0; fibre < fibresZ; ++fibre)
        byFibreZ[fibre] = aboutY.StressAtZ(fibreZAt(h, tf, fibre));
    for (int fibre = 0; fibre < fibresY; ++fibre)
        byFibreY[fibre] = aboutZ.StressAtY(fibreYAt(b, fibre));
    float byKindZ[shearKindsZ], byKindY[shearKindsY];
    if (exactZ)
        for (int kind = 0; kind < shearKindsZ; ++kind)
            byKindZ[kind] = exactShearZ(h, b, tf, tw, vz, iy, kind);
    if (exactY)
        for (int kind = 0; kind < shearKindsY; ++kind)
            byKindY[kind] = exactShearY(b, tf, vy, iz, kind);
    for (int i = 0; i < n; ++i) {
        sigmaN[i] = axial;
        sigmaMy[i] = byFibreZ[fibreZ(i)];
        sigmaMz[i] = byFibreY[fibreY(i)];
        if (exactZ)
            exactZ[i] = byKindZ[shearKindZ(i)];
        tauZ[i] = isTip(i) ? 0 : meanZ;
        if (exactY)
            exactY[i] = byKindY[shearKindY(i)];
        tauY[i] = i == 3 ? 0 : meanY;
    }
    if (torsion) {
        float* tauT = values.Row(CHjorneSpenning::fieldTauT);
        for (int i = 0; i < n; ++i)
            tauT[i] = GetTorsionStress(load, sectionClass, i);
    }
}

void CStlProfil_I::FormShearStressValues(CStaalKapSnittRec* load, int sectionClass, KsStressValues& values)
{
    if (!FormsOwnStressValues() || values.Count() != stressPointCount) {
        CStlProfil::FormShearStressValues(load, sectionClass, values);
        return;
    }
    float* tauZ = values.Row(CHjorneSpenning::fieldTauVz);
    float* tauY = values.Row(CHjorneSpenning::fieldTauVy);
    const float meanZ = CStlProfil::GetShearStressZ(load, sectionClass, 1);
    const float meanY = CStlProfil::GetShearStressY(load, sectionClass, 0);
    for (int i = 0; i < stressPointCount; ++i) {
        tauZ[i] = isTip(i) ? 0 : meanZ;
        tauY[i] = i == 3 ? 0 : meanY;
    }
}

// St Venant: τ = |T|·t/IT (kNm·m/m⁴ / 1000 = MPa); t = tf at the tips, tw at the centroid and D,
// the diameter of the circle in the fillet junction, at the other points and for the largest.
float CStlProfil_I::GetTorsionStress(CStaalKapSnittRec* load, int, int point)
{
    float t = 0;
    if (isTip(point))
        t = GetFieldFloat(fieldTf);
    else if (point == 3)
        t = GetFieldFloat(fieldTw);
    else
        t = 2 * GetFilletCircleRadius(GetFieldFloat(fieldTf), GetFieldFloat(fieldTw), GetFieldFloat(fieldR));
    return over(absForce(load, CStaalKapSnittRec::fieldT) * t, GetFieldFloat(fieldIT)) / 1000;
}

bool CStlProfil_I::NeedsExactShearStress(int sectionClass)
{
    if (sectionClass != 3 && sectionClass != 4)
        return false;
    const float tf = GetFieldFloat(fieldTf), tw = GetFieldFloat(fieldTw);
    const float web = (GetFieldFloat(fieldH) - 2 * tf) * tw;
    // A web without area takes the elastic stresses too.
    return !(web > zero) || GetFieldFloat(fieldB) * tf / web < 0.6f;
}

float CStlProfil_I::GetFlangesArea() { return 2 * GetFieldFloat(fieldB) * GetFieldFloat(fieldTf); }

float CStlProfil_I::GetWebShare()
{
    const float a = GetFieldFloat(fieldA);
    if (!(a > zero))
        return 0;
    return (a - GetFlangesArea()) / a;
}

// M_N,y,Rd = M_pl,y,Rd (1 − n)/(1 − 0.5a), at most M_pl,y,Rd (6.36). The rule is that of the
// gross plates: the effective web's section moves with N and has a rule of its own.
float CStlProfil_I::GetMomentResistanceNy(CStaalKapSnittRec* load, float n, float momentRatio)
{
    if (momentRatio < zero || n < zero)
        return momentRatio;
    float effective = 0;
    if (GetEffectiveWebReducedRatio(load, axisY, n, momentRatio, effective))
        return effective;
    const float a = std::min(GetWebShare(), 0.5f);
    return GetReducedResistance(momentRatio, (1 - n) / (1 - 0.5f * a));
}

KsEffectiveWebI CStlProfil_I::GetEffectiveWebPlates(bool)
{
    KsEffectiveWebI plates;
    plates.h = GetFieldFloat(fieldH);
    plates.bCompressed = plates.bOther = GetFieldFloat(fieldB);
    plates.tCompressed = plates.tOther = GetFieldFloat(fieldTf);
    plates.tw = GetFieldFloat(fieldTw);
    plates.r = GetFieldFloat(fieldR);
    plates.centroid = plates.h / 2;
    return plates;
}

// EN 1993-1-1 6.2.2.4 gives the section of a class-3 web beside class-2 flanges, Fig. 6.3 its
// plastic stresses: under N + M_y the neutral axis lies where the stress blocks carry N, and the
// second 20ε·t_w goes with it; (6.36) to (6.38) hold for the gross plates only. N/f_d = n·A of
// the result, N_Rd having been A·f_d. About y without a moment both senses count, the smaller;
// about z both are alike.
bool CStlProfil_I::GetEffectiveWebReducedRatio(CStaalKapSnittRec* load, int axis, float n, float momentRatio,
                                               float& ratio)
{
    CStalKapTverrResult* result = load ? load->GetResult() : nullptr;
    if (!result || !KsHasResultField(result, CStalKapTverrResultEuro::fieldOwnPlasticModuli) ||
        !result->GetFieldInt(CStalKapTverrResultEuro::fieldOwnPlasticModuli))
        return false;
    // ε as the classification took it, of the material of the section that owns the load.
    auto* section = KsCast<CStalTverrsnitt*>(load->GetParentRecord());
    CStaalMatKsRec* material = section ? section->GetMaterial() : nullptr;
    if (!material)
        return false;
    CStlProfilQuery query(this);
    const bool fire = material->IsFireActive();
    const double epsilon = material->GetEpsilon(&query, fire, fire);
    const bool aboutY = axis == axisY;
    const double wpl = KsReadResultFloat(result, aboutY ? CStalKapTverrResultEuro::fieldWplY
                                                        : CStalKapTverrResultEuro::fieldWplZ);
    const double area = KsReadResultFloat(result, CStalKapTverrResult::fieldArea);
    ratio = failedUtilisation;
    if (!(epsilon > 0) || !(wpl > 0) || !(area > 0) || std::isnan(momentRatio))
        return true;
    const double band = 20 * epsilon * GetFieldFloat(fieldTw);
    const double axial = (load->GetFieldFloat(CStaalKapSnittRec::fieldN) < 0 ? -1.0 : 1.0) * n * area;   // m²
    double reduced = 0;
    if (aboutY) {
        auto resistance = [&](bool topCompressed) {
            return KsEffectiveWebPlasticMoment(GetEffectiveWebPlates(topCompressed), band, axial);
        };
        const float moment = load->GetFieldFloat(CStaalKapSnittRec::fieldMy);
        reduced = std::fabs(moment) > zero ? resistance(moment > 0) : std::min(resistance(true), resistance(false));
    } else {
        reduced = KsEffectiveWebPlasticMomentZ(GetEffectiveWebPlates(true), band, axial);
    }
    ratio = GetReducedResistance(momentRatio, static_cast<float>(reduced / wpl));
    return true;
}

// M_N,z,Rd = M_pl,z,Rd for n ≤ a, else M_pl,z,Rd [1 − ((n − a)/(1 − a))²] (6.37, 6.38).
float CStlProfil_I::GetMomentResistanceNz(CStaalKapSnittRec* load, float n, float momentRatio)
{
    if (momentRatio < zero || n < zero)
        return momentRatio;
    float effective = 0;
    if (GetEffectiveWebReducedRatio(load, axisZ, n, momentRatio, effective))
        return effective;
    const float a = std::min(GetWebShare(), 0.5f);
    if (!(n > a))
        return GetReducedResistance(momentRatio, std::isnan(n) ? n : 1.0f);
    const float q = (n - a) / (1 - a);
    return GetReducedResistance(momentRatio, 1 - q * q);
}

// Reduced for N, then the web part of the moment for shear (flanges b·tf at the lever hf keep
// theirs), then f_y for the shear by von Mises.
float CStlProfil_I::GetMomentResistanceNVy(CStaalKapSnittRec* load, float n, float shearRatio, float momentRatio,
                                           float& reducedRatio)
{
    reducedRatio = largest;
    if (momentRatio < zero)
        return largest;
    float ratio = momentRatio;
    if (n > zero)
        reducedRatio = ratio = GetMomentResistanceNy(load, n, momentRatio);
    const float tf = GetFieldFloat(fieldTf);
    const float moment = load ? std::fabs(load->GetFieldFloat(CStaalKapSnittRec::fieldMy)) : 0.0f;
    ratio = GetMomentResistanceNV(ratio, n, momentRatio, shearRatio, GetSectionModulus(axisY, 1, nullptr),
                                  GetFieldFloat(fieldB) * tf, GetFieldFloat(fieldH) - tf, moment);
    return ReduceForShear(ratio, shearRatio);
}

// With shear ρ the web's share a of the axial resistance is reduced, n' = n/(1 − a(1 − √(1 − ρ²))),
// before the reduction of (6.38).
float CStlProfil_I::GetMomentResistanceNVz(CStaalKapSnittRec* load, float n, float shearRatio, float momentRatio,
                                           float& reducedRatio)
{
    reducedRatio = largest;
    if (momentRatio < zero)
        return largest;
    if (n > zero)
        reducedRatio = GetMomentResistanceNz(load, n, momentRatio);
    if (std::isnan(shearRatio) || std::isnan(n))
        return failedUtilisation;
    const float a = std::min(GetWebShare(), 0.5f);
    if (shearRatio > zero) {
        if (shearRatio >= 1)
            return failedUtilisation;
        n /= 1 - a * (1 - std::sqrt(1 - shearRatio * shearRatio));
    }
    float ratio = momentRatio;
    if (n > a) {
        const float q = (n - a) / (1 - a);
        ratio = GetReducedResistance(momentRatio, 1 - q * q);
    }
    return ReduceForShear(ratio, shearRatio);
}

float CStlProfil_I::GetShearReducedResistance(CStaalKapSnittRec*, float, float ratio, float eta1, float eta2,
                                              int& flag)
{
    return GetHighShearReducedResistance(ratio, eta1, eta2, GetWebShare(), flag);
}

// EN 1993-1-1 (6.41) for I and H sections.
bool CStlProfil_I::GetBiaxialExponents(float n, float ratioY, float ratioZ, float& alpha, float& beta,
                                       int& caseCode)
{
    if (!(ratioY >= zero) || !(ratioZ >= zero) || !std::isfinite(n))
        return CStlProfil::GetBiaxialExponents(n, ratioY, ratioZ, alpha, beta, caseCode);
    alpha = 2;
    beta = std::max(1.0f, 5 * n);
    caseCode = 4;
    return true;
}
