#include "StlUsymmIProfil.h"

#include "CapacityRecords.h"
#include "CheckResults.h"
#include "Classification.h"
#include "KsGlobals.h"
#include "SectionResults.h"
#include "SectionStrips.h"
#include "StaalMatKsRec.h"
#include "SteelNeighbours.h"
#include "StressPoints.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

KS_IMPLEMENT_SERIAL(CStlUsymm_I_Profil, CStlProfil_I, 510)

namespace {
constexpr float zero = 1e-19f;
constexpr float pi = std::numbers::pi_v<float>;
// Four root fillets together have the area k·r², since each fills a square of side r less a
// quarter circle: r = 0.01 gives 0.0000858 m².
constexpr float k = 4 - pi;
constexpr float filletMoment = (10 - 3 * pi) / 3;
constexpr float tolerancePercent = 1.0f;
constexpr float largest = std::numeric_limits<float>::max();

float sq(float x) { return x * x; }
// A divisor within ±1e-19 gives 0 instead of infinity, so a section with a missing dimension
// yields zero ratios and moduli. Callers that must tell "zero" from "undefined" test the divisor
// themselves.
float over(float value, float divisor) { return std::fabs(divisor) > zero ? value / divisor : 0.0f; }
// The sign of the force is lost here, so the stresses built on it are magnitudes. A null load
// counts as no force.
float absForce(CStaalKapSnittRec* load, int field) { return load ? std::fabs(load->GetFieldFloat(field)) : 0.0f; }

// The top flange, web and bottom flange as plates, z from the bottom fibre, centred on the web.
std::vector<KsPlate> threePlates(float h, float bTop, float tfo, float bBottom, float tfu, float tw, float webBottom,
                                 float webTop)
{
    // The web comes in two pieces so that a hole can be left between them. For a whole web, pass
    // its full height as webBottom and 0 as webTop; the third plate then has no height.
    return {
        {-bBottom / 2.0, bBottom / 2.0, 0, tfu},
        {-tw / 2.0, tw / 2.0, tfu, tfu + webBottom},
        {-tw / 2.0, tw / 2.0, h - tfo - webTop, h - tfo},
        {-bTop / 2.0, bTop / 2.0, h - tfo, h},
    };
}

// The junction of a flange thicker than the web adds (tw/tf)·0.145·D⁴, D = (tf² + tw²/4)/tf.
float junctionTerm(float tf, float tw)
{
    // Written as a negated comparison so that NaN also ends here. With a non-negative tw it also
    // keeps tf = 0 away from the division below.
    if (!(tf > tw))
        return 0;
    // For tf = 0.02 and tw = 0.01, D = (0.0004 + 0.000025)/0.02 = 0.02125, and the term becomes
    // 0.5·0.145·D⁴ ≈ 1.48e-8 m⁴.
    const float d = (tf * tf + tw * tw / 4) / tf;
    return tw / tf * 0.145f * d * d * d * d;
}
}

void CStlUsymm_I_Profil::DescribeFields(CKsDataExchange* pDX)
{
    using namespace KsField;
    constexpr unsigned dimension = hasDefault | fixedLower | userLower;
    CStlProfil_I::DescribeFields(pDX);
    // The base class describes its own ids first, and this class continues the numbering from
    // there. The slot in m_g is the id less the base count, so a new field needs both an id before
    // fieldCount and room in m_g.
    for (int id = CStlProfil_I::fieldCount; id < fieldCount; ++id) {
        const char* format = "%.4f";
        unsigned flags = hasDefault;
        if (id == fieldBu)
            format = "%.3f", flags = dimension;
        else if (id == fieldTfu)
            flags = dimension;
        else if (id == fieldWy2)
            format = "%.3e";
        AddFloatField(pDX, &m_g[id - CStlProfil_I::fieldCount], id, flags, 0, format);
    }
}

bool CStlUsymm_I_Profil::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    // Bottom flange dimensions are unknown to the base class, so they are handled here, after the
    // new value is in place. Sections whose constants are not computed fall through to the base
    // handling and keep their stored values.
    if ((flags & KsChange::checkAfter) && (id == fieldBu || id == fieldTfu) && AreConstantsComputed()) {
        ComputeDerivedValues();
        return true;
    }
    return CStlProfil_I::OnFieldChanged(value, flags, destination, id);
}

// Web area hw·tw; outer surface 2(h + bo + bu − tw) less the four fillets' 2(4 − π)r.
void CStlUsymm_I_Profil::ComputeDerivedValues()
{
    // The flag decides between two modes: computed sections have everything overwritten, others
    // only get web area and surface filled in where these are still empty. It is read once, before
    // ComputeSectionConstants changes any field.
    const bool computed = AreConstantsComputed();
    if (computed)
        ComputeSectionConstants();
    const float h = GetFieldFloat(fieldH), bo = GetFieldFloat(fieldBo), bu = GetFieldFloat(fieldBu);
    const float hw = h - GetFieldFloat(fieldTfo) - GetFieldFloat(fieldTfu);
    const float tw = GetFieldFloat(fieldTw), r = GetFieldFloat(fieldR);
    const unsigned flags = KsChange::checkBefore | KsChange::checkAfter;
    // Neither field written here is one of the two that OnFieldChanged reacts to itself, so these
    // changes do not start this recomputation again through that branch.
    if (computed || GetFieldFloat(fieldWebArea) < zero)
        ChangeFieldFloat(hw * tw, flags, nullptr, fieldWebArea);
    if (computed || GetFieldFloat(fieldSurface) < zero)
        ChangeFieldFloat(2 * (h + bo + bu - tw) - 2 * r * k, flags, nullptr, fieldSurface);
}

// Three rectangles. Wpy about the axis that halves the area, in a flange as well as in the web.
void CStlUsymm_I_Profil::ComputeSectionConstants()
{
    const float h = GetFieldFloat(fieldH), bo = GetFieldFloat(fieldBo), tfo = GetFieldFloat(fieldTfo);
    const float bu = GetFieldFloat(fieldBu), tfu = GetFieldFloat(fieldTfu), tw = GetFieldFloat(fieldTw);
    // hw is the clear web height between the flanges, hs the distance between the flange centre
    // lines.
    const float hw = h - tfo - tfu, hs = h - (tfo + tfu) / 2;
    const float ao = bo * tfo, au = bu * tfu, aw = hw * tw;
    const float a = ao + au + aw;
    // Without area there is no centroid to divide out; the constants are left as they were.
    if (a < zero)
        return;
    // These are twelve times the flanges' second moments about z. The common factor cancels in the
    // shear centre and is divided out in iz and iw.
    const float io = tfo * bo * bo * bo, iu = tfu * bu * bu * bu;
    // Counted downwards from the top fibre, which makes h − cz the distance to the bottom fibre.
    // fieldWy below therefore belongs to the bottom fibre and fieldWy2 to the top one.
    const float cz = (ao * tfo / 2 + aw * (tfo + h - tfu) / 2 + au * (h - tfu / 2)) / a;
    const float iy = tw * hw * hw * hw / 12 + aw * sq((tfo + h - tfu) / 2 - cz) + ao * sq(cz - tfo / 2) +
                     au * sq(h - tfu / 2 - cz) + bo * tfo * tfo * tfo / 12 + bu * tfu * tfu * tfu / 12;
    const float iz = (io + iu + hw * tw * tw * tw) / 12;
    // This reduces to the mean of the flange centre depths weighted by io and iu. The shear centre
    // thus lies nearer the flange that is stiffer about z: with io = 3·iu it is a quarter of hs
    // below the top flange's centre line.
    const float cs = cz - over((cz - tfo / 2) * io - (h - cz - tfu / 2) * iu, io + iu);
    const float it = ((bo - 0.63f * tfo) * tfo * tfo * tfo + (bu - 0.63f * tfu) * tfu * tfu * tfu +
                      hw * tw * tw * tw) / 3 +
                     junctionTerm(tfo, tw) + junctionTerm(tfu, tw);
    // With equal flanges io·iu/(io + iu) is io/2, and the formula becomes the familiar
    // Iz,flanges·hs²/4 of a doubly symmetric I.
    const float iw = over(io * iu, io + iu) * hs * hs / 12;
    const float wpy = static_cast<float>(KsPlasticModulus(threePlates(h, bo, tfo, bu, tfu, tw, hw, 0), true));
    const float wpz = (tfo * bo * bo + tfu * bu * bu + hw * tw * tw) / 4;

    const std::string name = GetFieldString(fieldName);
    CheckTableValue(name, 21110, a, fieldA, tolerancePercent);
    // Area in m² times 7850 kg/m³ gives kg per metre: 0.01 m² weighs 78.5 kg/m.
    CheckTableValue(name, 21118, 1000 * 7.85f * a, fieldMass, tolerancePercent);
    CheckTableValue(name, 21200, cz, fieldCz, tolerancePercent);
    CheckTableValue(name, 21142, iy, fieldIy, tolerancePercent);
    CheckTableValue(name, 21146, iz, fieldIz, tolerancePercent);
    CheckTableValue(name, 21150, over(iy, h - cz), fieldWy, tolerancePercent);
    CheckTableValue(name, 21192, over(iy, cz), fieldWy2, tolerancePercent);
    CheckTableValue(name, 21154, over(2 * iz, std::max(bo, bu)), fieldWz, tolerancePercent);
    CheckTableValue(name, 21208, cs, fieldCs, 0);
    CheckTableValue(name, 21166, it, fieldIT, tolerancePercent);
    CheckTableValue(name, 21170, iw, fieldIw, tolerancePercent);
    CheckTableValue(name, 21162, wpz, fieldWpz, tolerancePercent);
    CheckTableValue(name, 21158, wpy, fieldWpy, tolerancePercent);
}

// Table 6.2's flange limit holds for the section, whichever flange is on top: the thicker decides.
int CStlUsymm_I_Profil::GetBucklingCurve(int axis, float)
{
    // The choice below applies to welded sections only; a rolled one gets -1 instead of a curve
    // number.
    if (IsRolled())
        return -1;
    const bool y = axis == axisY;
    // Thickness is stored in metres and compared in millimetres, with 40 itself on the thin side.
    // Each step, from y to z or from thin to thick, raises the number by one.
    if (1000 * std::max(GetFieldFloat(fieldTfo), GetFieldFloat(fieldTfu)) <= 40)
        return y ? 2 : 3;
    return y ? 3 : 4;
}

bool CStlUsymm_I_Profil::GetWebPartGeometry(CKsRecordList* points, int part, float& sigmaA, float& sigmaB, float& c,
                                            float& t, int stressMode)
{
    if (part != 0)
        return false;
    sigmaA = GetNormalStressPart(points, 5, stressMode);
    sigmaB = GetNormalStressPart(points, 1, stressMode);
    // c is the whole height and t the part at each end that is not flat web, averaged over the two
    // flanges, so that c − 2t is the flat width. With h = 0.4, flanges 0.02 and 0.01 and r = 0.01,
    // t = 0.025 and the flat web is 0.35.
    c = GetFieldFloat(fieldH);
    t = GetFieldFloat(fieldR) + (GetFieldFloat(fieldTfo) + GetFieldFloat(fieldTfu)) / 2;
    return true;
}

bool CStlUsymm_I_Profil::GetFlangePartGeometry(CKsRecordList* points, int part, float& sigmaTip, float& sigmaRoot,
                                               float& c, float& t, int stressMode)
{
    // Parts 0 and 1 are the top flange's +y and −y outstands, 2 and 3 the bottom flange's.
    // Doubling the part number gives its tip among the stress points 0, 2, 4, 6.
    if (part < 0 || part > 3)
        return false;
    sigmaTip = GetNormalStressPart(points, 2 * part, stressMode);
    sigmaRoot = GetNormalStressPart(points, part < 2 ? 1 : 5, stressMode);
    c = GetFieldFloat(part < 2 ? fieldBo : fieldBu) / 2;
    // Half the web plus the fillet, measured from the centre line, so that c − t is the flat
    // outstand used as cf in ClassifySection.
    t = GetFieldFloat(fieldR) + GetFieldFloat(fieldTw) / 2;
    return true;
}

// The web under the plastic stresses: the compressed length of the web, from the compressed
// flange, where the compressed area (A + N_c/f_y)/2 is reached; over the flat width.
float CStlUsymm_I_Profil::GetWebPlasticAlphaOfMono(CKsRecordList* points, float fy)
{
    const float tfo = GetFieldFloat(fieldTfo), tfu = GetFieldFloat(fieldTfu), tw = GetFieldFloat(fieldTw);
    const float r = GetFieldFloat(fieldR);
    const float cw = GetFieldFloat(fieldH) - tfo - tfu - 2 * r;
    const float top = GetNormalStressPart(points, 1, 2), bottom = GetNormalStressPart(points, 5, 2);
    // Without bending about y there is no compressed flange to measure from, and without web area
    // or strength no length to find. The -1 is outside the valid range 0 to 1 and tells the caller
    // that no plastic value exists.
    if (!(std::fabs(top) + std::fabs(bottom) > zero) || !(cw * tw * fy > zero))
        return -1;
    const float a = GetFieldFloat(fieldA);
    const float compression = -GetNormalStressPart(points, 3, 1) * a;   // MN, compression positive
    // Tension is positive, so the flange with the lower bending stress is the compressed one.
    const float flange = top < bottom ? GetFieldFloat(fieldBo) * tfo : GetFieldFloat(fieldBu) * tfu;
    // With A = 0.01, no axial force, a compressed flange of 0.003, tw = 0.01 and r = 0, the web
    // must supply 0.002, a length of 0.2. Over a flat width of 0.38 this gives α ≈ 0.53. Axial
    // compression raises the length until the clamp stops it at 1.
    const float length = ((a + compression / fy) / 2 - flange) / tw - r;
    const float alpha = length / cw;
    return std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : -1.0f;
}

// The outstands under N with M_z as the doubly symmetric I takes them, the flanges of their own
// widths: the line y = y0 across which they yield through leaves A_c = (A − N/f_y)/2 (N tension
// positive) on the side M_z compresses, the web with the fillets at the centre line; found by
// bisection. With M_y too the caller takes the worse of this α and the elastic one.
void CStlUsymm_I_Profil::GetOutstandPlasticAlphasOfMono(CKsRecordList* points, float fy, float alphas[4],
                                                        bool tips[4], bool& biaxial)
{
    // These defaults stand for outstands that get no plastic value, either through the early
    // return or because they have no flat width.
    for (int j = 0; j < 4; ++j)
        alphas[j] = -1, tips[j] = true;
    // Set before the early return, so the caller gets a valid flag even when there is no bending
    // about z.
    biaxial = std::fabs(GetNormalStressPart(points, 1, 2)) > zero;
    const float bendingZ = GetNormalStressPart(points, 0, 3);   // at the top flange's +y tip
    if (!(std::fabs(bendingZ) > zero) || !(fy > zero))
        return;
    const float b[2] = {GetFieldFloat(fieldBo), GetFieldFloat(fieldBu)};
    const float t[2] = {GetFieldFloat(fieldTfo), GetFieldFloat(fieldTfu)};
    const float tw = GetFieldFloat(fieldTw), r = GetFieldFloat(fieldR);
    const float a = GetFieldFloat(fieldA);
    // The web with its fillets is what remains of A after the flanges. The floor at zero covers a
    // stored area smaller than the two flanges.
    const float aw = std::max(a - b[0] * t[0] - b[1] * t[1], 0.0f);
    const float target = std::clamp((a - GetNormalStressPart(points, 3, 1) * a / fy) / 2, 0.0f, a);
    // The area compressed beyond y0 (y positive towards the compressed tips).
    auto compressed = [&](float y0) {
        // The web is treated as lying wholly on the line y = 0, so the area jumps by aw there.
        // When the target falls within the jump, the bisection settles at y0 = 0.
        float sum = y0 < 0 ? aw : 0.0f;
        for (int f = 0; f < 2; ++f)
            sum += t[f] * std::clamp(b[f] / 2 - y0, 0.0f, b[f]);
        return sum;
    };
    // At the low end the whole section is compressed, at the high end nothing. The area never
    // grows as y0 rises, which the halving relies on.
    float low = -std::max(b[0], b[1]) / 2, high = -low;
    // Sixty halvings exhaust float precision well before the end, so no convergence test is
    // needed.
    for (int i = 0; i < 60; ++i) {
        const float mid = (low + high) / 2;
        (compressed(mid) > target ? low : high) = mid;
    }
    const float y0 = (low + high) / 2;
    const bool plusSide = bendingZ < 0;   // M_z compresses the +y tips
    for (int f = 0; f < 2; ++f) {
        const float c = (b[f] - tw) / 2 - r;
        if (!(c > zero))
            continue;
        // The outstand on the compressed side yields in compression from its tip inwards, the
        // opposite one from its root outwards. With b = 0.2, tw = 0.01, r = 0 and y0 = 0, c is
        // 0.095: the first gets min(0.1, 0.095)/0.095 = 1, the second 0.
        const float tipSide = std::clamp(b[f] / 2 - y0, 0.0f, c) / c;
        const float rootSide = std::clamp(-(b[f] / 2 - c) - y0, 0.0f, c) / c;
        // Even indices are the +y outstands. The tips flag records whether the compressed zone
        // starts at the tip, which has to swap together with the α values.
        alphas[2 * f] = plusSide ? tipSide : rootSide;
        alphas[2 * f + 1] = plusSide ? rootSide : tipSide;
        tips[2 * f] = plusSide;
        tips[2 * f + 1] = !plusSide;
    }
}

int CStlUsymm_I_Profil::ClassifySection(CKsRecordList* points, CStalKapTverrResult* result, CStaalMatKsRec* material)
{
    // Done before the material test, so the result receives the section values even when no class
    // can be found and 0 is returned.
    StoreSectionValues(result);
    if (!material)
        return 0;
    const float h = GetFieldFloat(fieldH), tfo = GetFieldFloat(fieldTfo), tfu = GetFieldFloat(fieldTfu);
    const float tw = GetFieldFloat(fieldTw), r = GetFieldFloat(fieldR);
    const float hw = h - tfo - tfu;
    const float cw = hw - 2 * r;
    const float cf[2] = {(GetFieldFloat(fieldBo) - tw) / 2 - r, (GetFieldFloat(fieldBu) - tw) / 2 - r};
    const float tf[2] = {tfo, tfu};
    const float webSlenderness = over(cw, tw);
    CStlProfilQuery query(this);
    const bool fire = material->IsFireActive();
    const float epsilon = static_cast<float>(material->GetEpsilon(&query, fire, fire));
    const float fy = static_cast<float>(material->GetYieldStrength(&query, fire));

    // Portions are lengths from the outer fibres, bottom first; half the height each means nothing
    // is lost.
    float portions[2] = {h / 2, h / 2};
    float outstands[4] = {};
    float alpha = 0, tip = 0;
    const int webClass = ClassifyInternalPart(this, points, epsilon, webSlenderness, 0, portions[0], portions[1],
                                              alpha, 0, GetWebPlasticAlphaOfMono(points, fy));
    int outstandClass[4] = {};
    float plasticAlphas[4] = {};
    bool plasticTips[4] = {};
    bool biaxial = false;
    GetOutstandPlasticAlphasOfMono(points, fy, plasticAlphas, plasticTips, biaxial);
    for (int j = 0; j < 4; ++j) {
        outstandClass[j] = ClassifyOutstandPart(this, points, epsilon, over(cf[j / 2], tf[j / 2]), j, outstands[j],
                                                alpha, tip, 0, plasticAlphas[j], plasticTips[j]);
        // Bending about both axes is not what the plastic α was derived for, so the outstand is
        // classified again without it and the higher class counts.
        if (biaxial)
            outstandClass[j] = std::max(outstandClass[j], ClassifyOutstandPart(this, points, epsilon,
                                                                               over(cf[j / 2], tf[j / 2]), j,
                                                                               outstands[j], alpha, tip, 0));
    }
    const int flangeClass = *std::max_element(outstandClass, outstandClass + 4);
    const int compressedFlange = GetCompressedFlange(points);

    auto setOwnModuli = [&](bool own) {
        if (KsHasResultField(result, CStalKapTverrResultEuro::fieldOwnPlasticModuli))
            result->SetFieldBool(own, CStalKapTverrResultEuro::fieldOwnPlasticModuli);
    };
    int sectionClass = std::max(webClass, flangeClass);
    // Only the web stands in the way of a plastic check here, so it is cut down and the section
    // treated as class 2 instead of 3.
    if (flangeClass == 2 && webClass == 3) {
        // EN 1993-1-1 5.5.2 (11), 6.2.2.4: 20ε·tw against the compression flange and 20ε·tw each
        // side of the plastic axis of the effective section, the tension part whole.
        const float part = 20 * epsilon * tw;
        const float flangeTop = tfo * (outstands[0] + outstands[1]);
        const float flangeBottom = tfu * (outstands[2] + outstands[3]);
        // The web's ends are points 8 (bottom) and 7 (top); a web compressed over its whole height
        // keeps 20ε·tw at each flange.
        float bottom = hw / 2, top = hw / 2, b = part, t = part;
        // Tension in the bottom web end means the top is compressed. Balancing the forces puts
        // (A_top − A_bottom)/tw + 2·part of web below the plastic axis, and a third part lies just
        // above it. With part = 0.2, tw = 0.01 and flanges 0.004 and 0.003, b = 0.1 + 0.6 = 0.7
        // and t keeps 0.2.
        if (GetNormalStressPart(points, 8, 0) > 0)
            b = std::max(over(flangeTop - flangeBottom, tw) + 3 * part, part);
        else if (GetNormalStressPart(points, 7, 0) > 0)
            t = std::max(over(flangeBottom - flangeTop, tw) + 3 * part, part);
        // Only when the pieces leave a gap is anything removed; otherwise the two halves set above
        // keep the web whole. With b + t = 0.9, a web of 1.2 loses 0.3.
        if (b + t < hw)
            bottom = b, top = t;
        StoreOwnPlasticValues(result, outstands, bottom, top);
        // This must follow StoreOwnPlasticValues, which has just stored a modulus about z for the
        // shortened web; the gross value replaces it.
        KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplZ, GetFieldFloat(fieldWpz));
        // N_Rd and N_Rk: the effective section in compression, as for the I (the three plates,
        // as the gross area).
        KsStoreResultFloat(result, CStalKapTverrResult::fieldArea,
                           tw * std::min(2 * part, std::max(hw, 0.0f)) + flangeTop + flangeBottom);
        setOwnModuli(true);
        sectionClass = 2;
    } else if (sectionClass == 4) {
        // The portions run from the outer fibres, while the plastic values want web lengths from
        // the flanges, hence the subtraction.
        StoreOwnPlasticValues(result, outstands, portions[0] - tfu, portions[1] - tfo);
        setOwnModuli(false);
        // Each pass takes one action alone, N, M_y and M_z in that order. The number serves both
        // as stress mode and as load type for the stored effective section.
        for (int pass = 1; pass <= 3; ++pass) {
            float web[2] = {h / 2, h / 2};
            float widths[4] = {};
            for (int j = 0; j < 4; ++j)
                ClassifyOutstandPart(this, points, epsilon, over(cf[j / 2], tf[j / 2]), j, widths[j], alpha, tip,
                                     pass);
            // The flat web from r above the bottom flange to r below the top one, between the
            // stresses at its ends (points 8 and 7), its lengths then measured from the outer
            // fibres: each flange's own thickness, so that b_e of EN 1993-1-5 4.4 lies against it.
            float webBottom = GetNormalStressPart(points, 8, pass), webTop = GetNormalStressPart(points, 7, pass);
            if (pass == 2) {
                // EN 1993-1-5 4.4 (3): the web's ψ from the stresses of the section with its flanges
                // effective and its web whole, whose centroid the reduced compression flange moves.
                const float cz = GetFieldFloat(fieldCz);
                const float lostTop = tfo * std::max(GetFieldFloat(fieldBo) - widths[0] - widths[1], 0.0f);
                const float lostBottom = tfu * std::max(GetFieldFloat(fieldBu) - widths[2] - widths[3], 0.0f);
                const float kept = GetFieldFloat(fieldA) - lostTop - lostBottom;
                // The centroid moves away from the lost area, upwards positive. A top flange
                // losing 0.001 at 0.24 above the centroid, with 0.009 kept, gives a shift of
                // −0.0267.
                const float shift =
                    kept > zero ? -(lostTop * (cz - tfo / 2) + lostBottom * (cz - h + tfu / 2)) / kept : 0.0f;
                const float bottom = GetNormalStressPart(points, 5, 2), top = GetNormalStressPart(points, 1, 2);
                // The gross stress gradient is kept and only the zero line moves with the shift,
                // since ψ depends on the ratio of the two end stresses alone.
                const float slope = h > zero ? (top - bottom) / h : 0.0f;
                webBottom = slope * (cz - h + tfu - shift);
                webTop = slope * (cz - tfo - shift);
            }
            ClassifyInternalStresses(webBottom, webTop, hw, r, epsilon, webSlenderness, web[0], web[1], alpha, pass);
            // The lengths were found on the clear web, so each flange's thickness is added to
            // return to outer fibres. StoreEffectiveSection takes it off again.
            web[0] += tfu;
            web[1] += tfo;
            StoreEffectiveSection(result, web[0], web[1], widths, pass);
        }
    } else {
        KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplY, GetFieldFloat(fieldWpy));
        KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplZ, GetFieldFloat(fieldWpz));
        // The couple that the flanges alone can carry is limited by the smaller one: its area
        // times the distance between the flange centre lines.
        KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplFlangesY,
                           std::min(GetFieldFloat(fieldBo) * tfo, GetFieldFloat(fieldBu) * tfu) * (h - (tfo + tfu) / 2));
        KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplFlangesZ, 0);
        setOwnModuli(false);
    }

    if (result) {
        // EN 1993-1-5 (8.1) with the compressed flange's flat area 2c·tf and the web's c·tw.
        int buckling = 1;
        // Without a compressed flange nothing can push into the web, and 1 stands. Otherwise 1
        // means that the web slenderness is within the limit and 2 that it exceeds it.
        if (compressedFlange != 0) {
            const int j = compressedFlange == 1 ? 0 : 1;
            // The worse of the two outstands decides which coefficient the limit uses.
            const int compressedClass = std::max(outstandClass[2 * j], outstandClass[2 * j + 1]);
            const float ratio = static_cast<float>(material->GetModulusRatio(&query, fire));
            const float flangeArea = 2 * cf[j] * tf[j];
            const float limit = flangeArea > zero ? GetFlangeInducedBucklingK(compressedClass) * ratio *
                                                        std::sqrt(std::max(cw * tw, 0.0f) / flangeArea)
                                                  : 0.0f;
            buckling = limit >= webSlenderness ? 1 : 2;
        }
        result->ChangeFieldInt(buckling, 0, nullptr, CStalKapTverrResult::fieldFlangeBuckling);
        if (KsHasResultField(result, CStalKapTverrResultEuro::fieldFlangeBuckling2))
            result->ChangeFieldInt(0, 0, nullptr, CStalKapTverrResultEuro::fieldFlangeBuckling2);
    }
    return sectionClass;
}

// The root fillets' terms are counted once: k·r²·hw/2 − (10 − 3π)r³/3 about y, k·r²·tw/2 +
// (10 − 3π)r³/3 about z.
void CStlUsymm_I_Profil::StoreOwnPlasticValues(CStalKapTverrResult* result, const float outstands[4],
                                               float webBottom, float webTop)
{
    if (!result)
        return;
    const float h = GetFieldFloat(fieldH), tfo = GetFieldFloat(fieldTfo), tfu = GetFieldFloat(fieldTfu);
    const float tw = GetFieldFloat(fieldTw), r = GetFieldFloat(fieldR);
    const float hw = std::max(h - tfo - tfu, 0.0f);
    const float bTop = outstands[0] + outstands[1], bBottom = outstands[2] + outstands[3];
    // The bottom piece is limited first and the top piece gets at most what is left, so the two
    // never overlap and no web area counts twice.
    webBottom = std::clamp(webBottom, 0.0f, hw);
    webTop = std::clamp(webTop, 0.0f, std::max(hw - webBottom, 0.0f));
    const auto plates = threePlates(h, bTop, tfo, bBottom, tfu, tw, webBottom, webTop);
    const float wpy = static_cast<float>(KsPlasticModulus(plates, true)) + k * r * r * hw / 2 - filletMoment * r * r * r;
    // The widths run from the centre line, so each half flange contributes tf·p²/2. With p = 0.1
    // on both sides and tf = 0.02 the sum is 0.0002, equal to tf·b²/4 of the full flange.
    const float wpz = (tfo * (sq(outstands[0]) + sq(outstands[1])) + tfu * (sq(outstands[2]) + sq(outstands[3]))) / 2 +
                      (webBottom + webTop) * tw * tw / 4 + k * r * r * tw / 2 + filletMoment * r * r * r;
    KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplY, wpy);
    KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplZ, wpz);
    KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplFlangesY,
                       std::min(tfo * bTop, tfu * bBottom) * (h - (tfo + tfu) / 2));
    KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldWplFlangesZ, 0);
}

// Portion 1 from the bottom fibre, portion 2 from the top; w1, w2 the web lengths against the
// bottom and top flanges. y from the −y edge of the wider flange.
void CStlUsymm_I_Profil::StoreEffectiveSection(CStalKapTverrResult* result, float portion1, float portion2,
                                               const float p[4], int loadType)
{
    if (!result)
        return;
    const float h = GetFieldFloat(fieldH), tfo = GetFieldFloat(fieldTfo), tfu = GetFieldFloat(fieldTfu);
    const float tw = GetFieldFloat(fieldTw), cz = GetFieldFloat(fieldCz);
    const float bmax = std::max(GetFieldFloat(fieldBo), GetFieldFloat(fieldBu));
    // Removes the flanges from the portions; a portion ending inside its flange leaves no web
    // there.
    const float w1 = std::max(portion1 - tfu, 0.0f), w2 = std::max(portion2 - tfo, 0.0f);
    const float a = tw * (w1 + w2) + tfo * (p[0] + p[1]) + tfu * (p[2] + p[3]);
    // Counted from the bottom fibre, unlike fieldCz, which is why the shift below compares it with
    // h − cz.
    const float zc = over(tw * (w2 * (h - tfo - w2 / 2) + w1 * (tfu + w1 / 2)) + tfo * (p[0] + p[1]) * (h - tfo / 2) +
                              (p[2] + p[3]) * tfu * tfu / 2,
                          a);
    // Both flanges share the web's centre line at bmax/2. A +y outstand of width p has its centre
    // at (bmax + p)/2 and a −y one at (bmax − p)/2.
    const float yc = over(tfu * (p[2] * (p[2] + bmax) + p[3] * (bmax - p[3])) / 2 +
                              tfo * (p[0] * (p[0] + bmax) + p[1] * (bmax - p[1])) / 2 + tw * (w1 + w2) * bmax / 2,
                          a);
    // Positive ez is a shift towards the top flange, positive ey towards +y. With no area left
    // both stay zero; otherwise ez would come out as −(h − cz).
    const float ez = a > zero ? zc - (h - cz) : 0.0f;
    const float ey = a > zero ? yc - bmax / 2 : 0.0f;
    const float iy = tw * ((w1 * w1 * w1 + w2 * w2 * w2) / 12 + w1 * sq(zc - tfu - w1 / 2) +
                           w2 * sq(h - tfo - w2 / 2 - zc)) +
                     (p[0] + p[1]) * tfo * tfo * tfo / 12 + (p[2] + p[3]) * tfu * tfu * tfu / 12 +
                     tfu * (p[2] + p[3]) * sq(zc - tfu / 2) + tfo * (p[0] + p[1]) * sq(h - tfo / 2 - zc);
    // Each half flange is taken about its own centre and moved to the shifted axis. A positive ey
    // brings the axis nearer the +y halves and further from the −y ones, hence the opposite signs.
    const float iz = tfu * (p[2] * p[2] * p[2] / 12 + p[3] * p[3] * p[3] / 12 + p[2] * sq(p[2] / 2 - ey) +
                            p[3] * sq(p[3] / 2 + ey)) +
                     tfo * (p[0] * p[0] * p[0] / 12 + p[1] * p[1] * p[1] / 12 + p[0] * sq(p[0] / 2 - ey) +
                            p[1] * sq(p[1] / 2 + ey)) +
                     (w1 + w2) * (tw * tw * tw / 12 + tw * ey * ey);
    KsStoreEffectiveValues(result, loadType, a, iy, iz, ey, ez);
}

bool CStlUsymm_I_Profil::AllowsPlasticCheck(CStaalKapSnittRec*)
{
    // A section lacking either plastic modulus cannot be checked plastically about both axes.
    return GetFieldFloat(fieldWpy) > zero && GetFieldFloat(fieldWpz) > zero;
}

float CStlUsymm_I_Profil::GetMaxThickness()
{
    return std::max({GetFieldFloat(fieldTfo), GetFieldFloat(fieldTw), GetFieldFloat(fieldTfu)});
}

// Class 3: the smaller of the two fibres' moduli about y; class 4 about y from the effective
// centroid cz − ez below the top to the farther fibre.
float CStlUsymm_I_Profil::GetSectionModulus(int axis, int sectionClass, CStalKapTverrResult* result)
{
    const bool y = axis == axisY;
    if (sectionClass == 3)
        return y ? std::min(GetFieldFloat(fieldWy), GetFieldFloat(fieldWy2)) : GetFieldFloat(fieldWz);
    if (sectionClass != 4)
        return CStlProfil_I::GetSectionModulus(axis, sectionClass, result);
    const float i = GetSecondMoment(axis, 4, result);
    if (y) {
        // With cz = 0.18, ez = −0.03 and h = 0.4 the effective centroid lies 0.21 below the top
        // and 0.19 above the bottom, so 0.21 is the lever.
        const float c = GetFieldFloat(fieldCz) - KsReadResultFloat(result, CStalKapTverrResultEuro::fieldShift32);
        return over(i, std::max(c, GetFieldFloat(fieldH) - c));
    }
    const float ey = KsReadResultFloat(result, CStalKapTverrResultEuro::fieldShift31);
    // The shift is added whatever its direction, so the distance always goes to the fibre it moves
    // away from.
    return over(i, std::fabs(ey) + std::max(GetFieldFloat(fieldBo), GetFieldFloat(fieldBu)) / 2);
}

float CStlUsymm_I_Profil::GetFlangesArea()
{
    return GetFieldFloat(fieldBo) * GetFieldFloat(fieldTfo) + GetFieldFloat(fieldBu) * GetFieldFloat(fieldTfu);
}

float CStlUsymm_I_Profil::GetShearArea(int axis, int)
{
    if (axis == axisY)
        return GetFlangesArea();
    // What is left of A after the flanges, so any fillets included in A count as shear area; a
    // negative remainder becomes zero.
    return std::max(GetFieldFloat(fieldA) - GetFlangesArea(), 0.0f);
}

bool CStlUsymm_I_Profil::GetWebForShearBuckling(float& area, float& slenderness, float& height, int axis)
{
    // Only shear along z acts in the web. The height is the clear one, fillets included in it but
    // their area not added.
    if (axis != axisZ)
        return false;
    const float tw = GetFieldFloat(fieldTw);
    height = GetFieldFloat(fieldH) - GetFieldFloat(fieldTfo) - GetFieldFloat(fieldTfu);
    slenderness = over(height, tw);
    area = height * tw;
    return true;
}

// Unequal flanges move the plastic axis as the web weakens: the whole section is reduced.
bool CStlUsymm_I_Profil::GetShearPart(int, int, CStalKapTverrResult*, ShearPart&) { return false; }

float CStlUsymm_I_Profil::GetExtremeFibreDistance(int axis)
{
    // About y this is the distance to the top fibre, which need not be the farther one.
    // GetSectionModulus therefore looks at both sides itself.
    if (axis == axisY)
        return GetFieldFloat(fieldCz);
    return std::max(GetFieldFloat(fieldBo), GetFieldFloat(fieldBu)) / 2;
}

float CStlUsymm_I_Profil::GetShearCentreDistance(int axis, bool fromCentroid)
{
    // From the centroid the distance is positive when the shear centre lies above it, towards the
    // top flange; otherwise it is counted from the top fibre. About z symmetry puts it at the
    // centroid.
    if (axis == axisY)
        return fromCentroid ? GetFieldFloat(fieldCz) - GetFieldFloat(fieldCs) : GetFieldFloat(fieldCs);
    return fromCentroid ? 0.0f : GetExtremeFibreDistance(axis);
}

float CStlUsymm_I_Profil::GetMonosymmetryDistance(int axis, bool sign)
{
    if (axis != axisY)
        return CStlProfil_I::GetMonosymmetryDistance(axis, sign);
    const float tfo = GetFieldFloat(fieldTfo), tfu = GetFieldFloat(fieldTfu);
    const float io = tfo * sq(GetFieldFloat(fieldBo)) * GetFieldFloat(fieldBo);
    const float iu = tfu * sq(GetFieldFloat(fieldBu)) * GetFieldFloat(fieldBu);
    // The flag selects which flange's share is taken, so flipping it turns ψ into 1 − ψ.
    const float psi = over(sign ? io : iu, io + iu);
    const float hs = GetFieldFloat(fieldH) - (tfo + tfu) / 2;
    // Zero for equal flanges. With io = 3·iu and hs = 0.4, ψ = 0.75 gives 0.4·0.4·0.5 = 0.08,
    // while the other sign has ψ = 0.25 and gives −0.1.
    return (psi > 0.5f ? 0.4f : 0.5f) * hs * (2 * psi - 1);
}

float CStlUsymm_I_Profil::GetStressPointY(int point)
{
    // Points 0, 1, 2 run along the top flange from +y to −y and 4, 5, 6 along the bottom one. The
    // rest lie on the web line: 3 at the centroid, 7 and 8 at the web's top and bottom ends.
    switch (point) {
    case 0: return GetFieldFloat(fieldBo) / 2;
    case 2: return -GetFieldFloat(fieldBo) / 2;
    case 4: return GetFieldFloat(fieldBu) / 2;
    case 6: return -GetFieldFloat(fieldBu) / 2;
    default: return 0;
    }
}

float CStlUsymm_I_Profil::GetStressPointZ(int point)
{
    // Heights are positive upwards from the centroid, so the bottom points come out negative.
    const float cz = GetFieldFloat(fieldCz), h = GetFieldFloat(fieldH);
    switch (point) {
    case 0: case 1: case 2: return cz;
    case 4: case 5: case 6: return cz - h;
    case 7: return cz - GetFieldFloat(fieldTfo);
    case 8: return GetFieldFloat(fieldTfu) + cz - h;
    default: return 0;
    }
}

// Each flange takes its share of Vy, the top Vy(h − cs)/h and the bottom Vy·cs/h, over its own
// second moment.
float CStlUsymm_I_Profil::GetExactShearStressY(CStaalKapSnittRec* load, int sectionClass, int point)
{
    if (point < 0 || point > 8)
        return GetShearStressY(load, sectionClass, point);
    if (point == 3)
        return 0;
    const float h = GetFieldFloat(fieldH), cs = GetFieldFloat(fieldCs);
    const bool top = point <= 2 || point == 7;
    const float b = GetFieldFloat(top ? fieldBo : fieldBu), tf = GetFieldFloat(top ? fieldTfo : fieldTfu);
    // The shares follow the lever rule about the shear centre: the nearer it lies to the top
    // fibre, the more the top flange takes. With h = 0.4 and cs = 0.1 the top gets three quarters.
    const float v = absForce(load, CStaalKapSnittRec::fieldVy) * over(top ? h - cs : cs, h);
    const bool tip = point == 0 || point == 2 || point == 4 || point == 6;
    const float s = tip ? b * tf * tf / 2 : b * b * tf / 8;
    // At mid-flange this comes to 1.5·V/(b·tf), the peak of a rectangle: 100 kN on 0.2 by 0.02
    // gives 37 500 kN/m², and the division by 1000 turns that into 37.5 MPa.
    return over(v * s, tf * b * b * b / 12 * (tip ? 2 * tf : tf)) / 1000;
}

float CStlUsymm_I_Profil::GetExactShearStressZ(CStaalKapSnittRec* load, int sectionClass, int point)
{
    if (point < 0 || point > 8)
        return GetShearStressZ(load, sectionClass, point);
    const float h = GetFieldFloat(fieldH), cz = GetFieldFloat(fieldCz), tw = GetFieldFloat(fieldTw);
    const float bo = GetFieldFloat(fieldBo), tfo = GetFieldFloat(fieldTfo);
    const float bu = GetFieldFloat(fieldBu), tfu = GetFieldFloat(fieldTfu);
    // First moments of the whole flanges about the centroid. At the centroid itself, point 3, the
    // web above is added: a flange of 0.004 centred 0.19 away gives 0.00076, and a web of 0.01 by
    // 0.18 adds 0.000162.
    const float topMoment = bo * tfo * (cz - tfo / 2), bottomMoment = bu * tfu * (h - cz - tfu / 2);
    float s = 0, t = tw;
    switch (point) {
    case 3: s = topMoment + tw * sq(cz - tfo) / 2; break;
    case 7: s = topMoment; break;
    case 8: s = bottomMoment; break;
    case 0: case 2: s = topMoment / 2, t = bo; break;
    case 4: case 6: s = bottomMoment / 2, t = bu; break;
    // Points 1 and 5 are on the outer faces at the web line, where no area lies beyond them.
    default: return 0;
    }
    return over(absForce(load, CStaalKapSnittRec::fieldVz) * s, GetFieldFloat(fieldIy) * t) / 1000;
}

float CStlUsymm_I_Profil::GetTorsionStress(CStaalKapSnittRec* load, int, int point)
{
    const float tfo = GetFieldFloat(fieldTfo), tfu = GetFieldFloat(fieldTfu), tw = GetFieldFloat(fieldTw);
    const float r = GetFieldFloat(fieldR);
    float t = 0;
    switch (point) {
    case 0: case 2: t = tfo; break;
    case 4: case 6: t = tfu; break;
    case 3: t = tw; break;
    case 1: case 7: t = 2 * GetFilletCircleRadius(tfo, tw, r); break;
    // Point -1 asks for the governing value, so the thicker flange's junction is taken. At
    // junctions the diameter of the circle fitted into web, flange and fillet replaces the plate
    // thickness.
    case -1: t = 2 * GetFilletCircleRadius(std::max(tfo, tfu), tw, r); break;
    default: t = 2 * GetFilletCircleRadius(tfu, tw, r); break;
    }
    return over(absForce(load, CStaalKapSnittRec::fieldT) * t, GetFieldFloat(fieldIT)) / 1000;
}

float CStlUsymm_I_Profil::GetTorsionalBucklingForce(float e, float g, float length)
{
    const float it = GetTorsionConstant(), iw = GetWarpingConstant();
    // A return of 0 means that no critical force could be found, not that the member buckles at
    // once.
    if (!(it > zero) || !(iw > zero) || !(length > zero))
        return 0;
    const float iy = GetRadiusOfGyration(axisY), iz = GetRadiusOfGyration(axisZ);
    const float z0 = GetFieldFloat(fieldCz) - GetFieldFloat(fieldCs);
    // The squared polar radius about the shear centre, which is why its offset z0 from the
    // centroid enters.
    const float i0 = iy * iy + iz * iz + z0 * z0;
    if (!(i0 > zero))
        return 0;
    const float kl = pi * pi / (length * length);
    const float ncrZ = kl * e * GetFieldFloat(fieldIz);
    const float ncrT = (g * it + kl * e * iw) / i0;
    float x1 = 0, x2 = 0;
    // The offset couples buckling about z with twisting, so the lower root falls below both
    // separate forces. With 2000 and 3000 kN and z0²/i0 = 0.1 it is about 1753 kN; with z0 = 0 the
    // roots are the two forces themselves.
    if (!SolveQuadratic(1 - z0 * z0 / i0, -(ncrZ + ncrT), ncrZ * ncrT, x1, x2))
        return 0;
    return std::min(x1, x2);
}

std::vector<KsPlate> CStlUsymm_I_Profil::Plates()
{
    const float h = GetFieldFloat(fieldH), tfo = GetFieldFloat(fieldTfo), tfu = GetFieldFloat(fieldTfu);
    return threePlates(h, GetFieldFloat(fieldBo), tfo, GetFieldFloat(fieldBu), tfu, GetFieldFloat(fieldTw),
                       h - tfo - tfu, 0);
}

float CStlUsymm_I_Profil::GetMomentResistanceNy(CStaalKapSnittRec* load, float n, float momentRatio)
{
    float effective = 0;
    // The effective web is tried only when there is both axial force and moment. If it does not
    // apply, the gross plates give the ratio.
    if (!(momentRatio < zero || n < zero) && GetEffectiveWebReducedRatio(load, axisY, n, momentRatio, effective))
        return effective;
    return GetPlasticReducedRatio(Plates(), true, load, n, momentRatio);
}

// The centroid of the three plates, as the section's constants take it.
KsEffectiveWebI CStlUsymm_I_Profil::GetEffectiveWebPlates(bool topCompressed)
{
    const float h = GetFieldFloat(fieldH), bo = GetFieldFloat(fieldBo), tfo = GetFieldFloat(fieldTfo);
    const float bu = GetFieldFloat(fieldBu), tfu = GetFieldFloat(fieldTfu);
    const KsPlateSection gross = KsSumPlates(Plates());
    KsEffectiveWebI plates;
    plates.h = h;
    plates.bCompressed = topCompressed ? bo : bu;
    plates.tCompressed = topCompressed ? tfo : tfu;
    plates.bOther = topCompressed ? bu : bo;
    plates.tOther = topCompressed ? tfu : tfo;
    plates.tw = GetFieldFloat(fieldTw);
    plates.r = GetFieldFloat(fieldR);
    // The plates are given from the bottom fibre, so this is the distance from the outer face of
    // the flange that is not compressed. With h = 0.4 and zc = 0.22 it is 0.22 for a compressed
    // top and 0.18 for a compressed bottom.
    plates.centroid = topCompressed ? gross.zc : h - gross.zc;
    return plates;
}

float CStlUsymm_I_Profil::GetMomentResistanceNz(CStaalKapSnittRec* load, float n, float momentRatio)
{
    float effective = 0;
    if (!(momentRatio < zero || n < zero) && GetEffectiveWebReducedRatio(load, axisZ, n, momentRatio, effective))
        return effective;
    return GetPlasticReducedRatio(Plates(), false, load, n, momentRatio);
}

float CStlUsymm_I_Profil::GetMomentResistanceNVy(CStaalKapSnittRec* load, float n, float shearRatio,
                                                 float momentRatio, float& reducedRatio)
{
    // The largest float stands for no limit. It remains in reducedRatio unless there is axial
    // force.
    reducedRatio = largest;
    if (momentRatio < zero)
        return largest;
    float ratio = momentRatio;
    // reducedRatio keeps the value reduced for axial force alone, while ratio goes on to be
    // reduced for shear as well.
    if (n > zero)
        reducedRatio = ratio = GetMomentResistanceNy(load, n, momentRatio);
    const float ao = GetFieldFloat(fieldBo) * GetFieldFloat(fieldTfo);
    const float au = GetFieldFloat(fieldBu) * GetFieldFloat(fieldTfu);
    const float hs = GetFieldFloat(fieldH) - (GetFieldFloat(fieldTfo) + GetFieldFloat(fieldTfu)) / 2;
    // Class 1 asks for the plastic modulus, which needs no result. The smaller flange sets the
    // couple the flanges can carry without the web, as in the stored flange modulus.
    ratio = GetMomentResistanceNV(ratio, n, momentRatio, shearRatio, GetSectionModulus(axisY, 1, nullptr),
                                  std::min(ao, au), hs, absForce(load, CStaalKapSnittRec::fieldMy));
    return ReduceForShear(ratio, shearRatio);
}

float CStlUsymm_I_Profil::GetHeightToWidthRatio()
{
    return over(GetFieldFloat(fieldH), std::max(GetFieldFloat(fieldBo), GetFieldFloat(fieldBu)));
}
