// The older member check of a member stored as a plain CStalStavKsElem: flexural buckling with
// λ̄ from L_cr/i, lateral-torsional buckling with α_LT by the rolled flag, the interaction factors
// k = 1 − μ·N/(χ·A·f_y) of the 1992 edition of EN 1993-1-1 and web shear buckling of an
// unstiffened web. Utilisations are those of the cross-section check (γM0). Results go to member
// result fields 1-39 and to section result fields 17-19 and 27-29.

#include "StalStavKsElem.h"

#include "CapacityRecords.h"
#include "CheckResults.h"
#include "CriticalMomentOfDiagram.h"
#include "EuroStavKontroll.h"
#include "StaalMatKsRec.h"
#include "StalGeomKsRec.h"
#include "StalTverrsnitt.h"
#include "StlProfil.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace {
using K = CEuroStavKontroll;
using R = CStalKapStavResult;
// Threshold below which a modulus, a reduction factor or an expression counts as zero. The χ tests
// are written as !(χ >= zero), so a NaN is caught together with zero.
constexpr float zero = 1e-19f;
// Value shown in a result field that has no meaning for this member, such as μ or k of a check
// that is dropped.
constexpr float none = ksNotApplicable;
// Member result fields of the older check that have no name in the result record.
enum OldField : int {
    fieldNOverChiY = 20, fieldNOverChiZ = 21, fieldMuY = 22, fieldMuZ = 23, fieldMuLT = 24,
    fieldKy = 25, fieldKz = 26, fieldKLT = 27, fieldLcrOverIY = 11, fieldLcrOverIZ = 12,
    fieldShearBucklingUtilisation = 35,
};
// Section result fields 27-29: V_Ed, V_b,Rd (kN) and V_Ed/V_b,Rd of the web along z.
enum SectionShearField : int { fieldShearVEd = 27, fieldShearVbRd = 28, fieldShearUtilisation = 29 };
// The class-4 fire limit of the older check (°C).
constexpr double class4FireLimit = 350.0;
// λ̄ = (L_cr/i)/(93.9 ε): 93.9 = π·√(E/235) for E = 210000 MPa.
constexpr double lambda1 = 93.9;

// Flexural buckling about one axis.
struct OldBuckling {
    // −1 means no curve; the name field then gets 0 instead of curveNameId plus the curve.
    int curve = -1;
    double alpha = 1;
    double slenderness = 0;   // L_cr/i
    double lambda = 0;
    double chi = 1;
    // True only when the axis is to be checked and λ̄ reaches 0.2. Otherwise χ stays 1 and the
    // axis adds no expression of its own.
    bool applies = false;
    // Turns false only for a checked axis whose radius of gyration or ε is not positive; the whole
    // member check then ends with status 0.
    bool computed = true;
};

// μ and k of the older interaction; the largest float when χ or γ is not positive.
double oldInteractionFactor(double lambda, double betaM, double wClass, double wEl, double uN, double gamma,
                            double chi, float& mu)
{
    // Set first, so that each early return leaves μ = 0 beside the largest float.
    mu = 0;
    if (!(chi > 0) || !(gamma > 0))
        return K::largest;
    // The gain of the class modulus over the elastic one: W_class/W_el = 1.15 gives 0.15, while
    // class 3 gives 0. A modulus below the elastic one is held at 0.
    const double plastic = wEl > 0 ? std::max(0.0, wClass / wEl - 1.0) : 0.0;
    // Only the upper side is limited, so μ is often negative and k then exceeds 1. With λ̄ = 1.0,
    // β_M = 1.3 and a plastic part of 0.15, μ = −1.4 + 0.15 = −1.25.
    double m = std::min(lambda * (2.0 * betaM - 4.0) + plastic, 0.90);
    // uN already contains γM0, so dividing by γ brings it back to N/(χ·A·f_y), the form that k
    // needs.
    const double axial = uN / (gamma * chi);
    // A positive μ with an axial part above 1 could push k to zero or below and hide the bending:
    // μ = 0.9 and axial 1.2 would give −0.08. With μ = 0, k is 1.
    if (m > 0 && axial > 1)
        m = 0;
    // With μ = −1.25, uN = 0.15, γ = 1 and χ = 0.6 the axial part is 0.25 and k = 1.3125. At uN =
    // 0.3 it would be 1.625 and is cut to 1.5.
    const double k = std::min(1.0 - m * axial, 1.5);
    if (!std::isfinite(k) || !std::isfinite(m))
        return K::largest;
    mu = static_cast<float>(m);
    return k;
}
}  // namespace

// W_class/W_el enters μ with the modulus of the member class, class 3 for class 4.
float CStalStavKsElem::GetInteractionFactorAbout(int axis, CStalTverrsnitt* section, CStaalKapStavRec* capacity,
                                                 float uN, float slenderness, float chi, int sectionClass, float& mu)
{
    // The section's own geometry goes first; the member's geometry serves sections that have none.
    CStalGeomKsRec* geometry = section && section->GetGeometry() ? section->GetGeometry() : GetGeometry();
    CStaalMatKsRec* material = GetSteelMaterial();
    mu = 0;
    if (!geometry || !material)
        return none;
    // The clamp also lifts a class below 1 to 1, so the modulus is asked for with a class from 1
    // to 3.
    const int cls = std::clamp(sectionClass, 1, 3);
    const double gamma = material->GetMaterialFactor(material->IsFireActive(), CStaalMatKsRec::factorM0);
    const double betaM = axis == CStlProfil::axisZ ? GetMomentFactorZ(capacity) : GetMomentFactorY(capacity);
    return ToField(oldInteractionFactor(slenderness, betaM, geometry->GetSectionModulus(axis, cls, nullptr),
                                        geometry->GetSectionModulus(axis, 3, nullptr), uN, gamma, chi, mu));
}

float CStalStavKsElem::GetInteractionFactorY(CStalTverrsnitt* section, CStaalKapStavRec* capacity, float uN,
                                             float slenderness, float chi, int sectionClass, float& mu)
{
    return GetInteractionFactorAbout(CStlProfil::axisY, section, capacity, uN, slenderness, chi, sectionClass, mu);
}

float CStalStavKsElem::GetInteractionFactorZ(CStalTverrsnitt* section, CStaalKapStavRec* capacity, float uN,
                                             float slenderness, float chi, int sectionClass, float& mu)
{
    return GetInteractionFactorAbout(CStlProfil::axisZ, section, capacity, uN, slenderness, chi, sectionClass, mu);
}

// Interaction factor on the lateral-torsional term. The caller passes λ̄ and χ of the axis across
// the moment, while axis names the moment's own axis and selects β_M. The section and its class do
// not enter.
float CStalStavKsElem::GetLTInteractionFactor(CStalTverrsnitt*, CStaalKapStavRec* capacity, float uN, float slenderness,
                                              float chi, int, int axis, float& mu)
{
    mu = 0;
    CStaalMatKsRec* material = GetSteelMaterial();
    // Without a material γ becomes 0, which the next test turns into "not applicable".
    const double gamma = material ? material->GetMaterialFactor(material->IsFireActive(), CStaalMatKsRec::factorM0) : 0.0;
    if (!(chi > 0) || !(gamma > 0))
        return none;
    const double betaLT = axis == CStlProfil::axisZ ? GetMomentFactorZ(capacity) : GetMomentFactorY(capacity);
    // λ̄ = 1.2 and β = 1.3 give μ = 0.234 − 0.15 = 0.084.
    const double m = std::min(0.15 * slenderness * betaLT - 0.15, 0.9);
    // With μ = 0.084, uN = 0.3, γ = 1 and χ = 0.6, k = 1 − 0.084·0.5 = 0.958. When λ̄·β is below
    // 1, μ is negative and the upper limit holds k at 1, so this factor never increases the moment
    // term.
    const double k = std::min(1.0 - m * uN / (gamma * chi), 1.0);
    if (!std::isfinite(k) || !std::isfinite(m))
        return none;
    mu = static_cast<float>(m);
    return static_cast<float>(k);
}

// M_cr with z_j of a mono-symmetric profile for the side that the moment compresses.
float CStalStavKsElem::GetCriticalMoment(CStaalKapStavRec* capacity, float lengthLT, CStalGeomKsRec* geometry, int axis)
{
    // This form takes C1, C2 and z_g from the member's capacity record and leaves the work to the
    // longer overload. The record is tested here because its fields are read before that call.
    if (!capacity)
        return none;
    return ToField(GetCriticalMoment(capacity, lengthLT, geometry, axis,
                                     capacity->GetFieldFloat(CStaalKapStavRec::fieldC1),
                                     capacity->GetFieldFloat(CStaalKapStavRec::fieldC2),
                                     capacity->GetFieldFloat(CStaalKapStavRec::fieldZg)));
}

// One χ_LT serves every section of the member, so where its moment takes both signs the side
// compressed with the smaller M_cr governs: a tee's stem tip compressed over a support gives far
// less than its flange compressed in the span. Moments below a thousandth of the largest are
// rounding, not a sign.
double CStalStavKsElem::GetCriticalMoment(CStaalKapStavRec* capacity, float lengthLT, CStalGeomKsRec* geometry,
                                          int axis, double c1, double c2, double zgMm, bool ownDiagram)
{
    CStaalMatKsRec* material = GetSteelMaterial();
    // The largest float stands for "no value": callers that take the smaller of several moments
    // are not affected by it.
    if (!capacity || !geometry || !material)
        return K::largest;
    std::vector<float> moments;
    float largestMoment = 0;
    for (CStalTverrsnitt* section : GetSteelSections()) {
        float n = 0, my = 0, mz = 0;
        section->GetSectionForces(capacity, n, my, mz);
        moments.push_back(axis == CStlProfil::axisZ ? mz : my);
        largestMoment = std::max(largestMoment, std::fabs(moments.back()));
    }
    bool sagging = false, hogging = false;
    // With a largest moment of 200, values within ±0.2 set neither flag. The comparison is strict,
    // so a member without moments sets neither as well.
    for (float m : moments) {
        sagging = sagging || m > 1e-3f * largestMoment;
        hogging = hogging || m < -1e-3f * largestMoment;
    }
    auto critical = [&](bool positive) {
        return GetFormulaCriticalMoment(capacity, lengthLT, geometry, axis, c1, c2, zgMm, positive);
    };
    // With one sign only that side is solved for. When neither flag is set, critical(false) is
    // used, the side compressed by a negative moment.
    double mcr = sagging && hogging ? std::min(critical(true), critical(false)) : critical(sagging);
    // C3 of a table or of the default 1 reads the Wagner term of one diagram and one flange: on a
    // section with unequal flanges it lies far above the elastic value of other diagrams, other
    // end restraints or the other flange compressed. The diagram's own elastic value bounds it.
    KsCriticalMoment::Member plain;
    double zjSagging = 0, zjHogging = 0;
    LTDiagram diagram;
    // The order matters: GetOwnDiagramMember fills plain and both z_j before the diagram is built.
    // If any condition fails, the formula value stands unbounded.
    if (!ownDiagram || !GetOwnDiagramMember(capacity, geometry, axis, lengthLT, plain, zjSagging, zjHogging) ||
        !GetLTMomentDiagram(capacity, axis, lengthLT, diagram) || !(mcr > 0))
        return mcr;
    plain.length = diagram.length;
    plain.k = diagram.k;
    // plain stays without z_j and z_g as the reference; mono is the same member with both added.
    // Their ratio to the uniform moment case is what OwnCriticalMoment works with.
    KsCriticalMoment::Member mono = plain;
    // The diagram is scaled so that its largest moment is +1 even when that moment is negative.
    // For a hogging peak, a positive m therefore means hogging, and the two z_j change places.
    mono.zjPositive = diagram.positive ? zjSagging : zjHogging;
    mono.zjNegative = diagram.positive ? zjHogging : zjSagging;
    mono.zg = zgMm / 1000.0;
    // Critical moment of the plain member under uniform moment; c1 times this is the plain value
    // that the C1 in use implies.
    const double uniform = KsCriticalMoment::UniformMomentCritical(plain);
    // The mono-symmetric search starts from the plain one's mode. Where the value so far stands
    // below any the diagram's own can give, that one is not solved for: it would not count.
    KsCriticalMoment::Search search;
    auto own = [&](const std::function<double(double)>& m, const std::function<double(double)>& slope) {
        const double elastic = KsCriticalMoment::CriticalFactor(plain, m, slope, diagram.kinks, search);
        const double share = elastic > 0 ? std::min(c1 * uniform / elastic, 1.0) : 0.0;
        // The mono value from which the result can no longer go below mcr. With c1 = 1.2, uniform
        // = 100 and elastic = 150 the share is 0.8; for mcr = 90 the limit is 112.5, since
        // 0.8·112.5 = 90.
        const double enough = share > 0 && mcr > 0 && mcr < K::largest ? mcr / share : 0.0;
        const double critical = KsCriticalMoment::CriticalFactor(mono, m, slope, diagram.kinks, search, enough);
        return OwnCriticalMoment(c1, uniform, elastic, critical);
    };
    // own captures mcr by reference. The value lowered here gives a tighter limit for the mirrored
    // diagram below, so the two calls must stay one after the other.
    mcr = std::min(mcr, own(diagram.m, diagram.slope));
    // A diagram type as large on its other side may have the member's moment there.
    if (diagram.eitherSide) {
        // The mirrored diagram negates moment and slope together; the kinks lie at the same ξ and
        // are used again. The peak then falls on the other flange and its z_j.
        const auto m = diagram.m, slope = diagram.slope;
        mcr = std::min(mcr, own([m](double xi) { return -m(xi); }, [slope](double xi) { return -slope(xi); }));
    }
    return mcr;
}

// MPa × 1000 = kN/m².
double CStalStavKsElem::GetFormulaCriticalMoment(CStaalKapStavRec* capacity, float lengthLT, CStalGeomKsRec* geometry,
                                                 int axis, double c1, double c2, double zgMm, bool sagging)
{
    CStaalMatKsRec* material = GetSteelMaterial();
    if (!capacity || !geometry || !material)
        return K::largest;
    const bool fire = material->IsFireActive();
    // A moment about one axis makes the member buckle sideways about the other, so the second
    // moment of area belongs to that other axis.
    const int other = axis == CStlProfil::axisZ ? CStlProfil::axisY : CStlProfil::axisZ;
    // z_g and the length are passed in mm here, whereas the diagram route converts both to metres
    // itself. The side compressed enters only through the monosymmetry distance.
    return K::GetCriticalMoment(c1, c2, capacity->GetFieldFloat(CStaalKapStavRec::fieldC3), zgMm,
                                geometry->GetMonosymmetryDistance(axis, sagging), lengthLT,
                                1000.0 * material->GetElasticModulus(fire), 1000.0 * material->GetShearModulus(fire),
                                geometry->GetSecondMoment(other, 3, nullptr), geometry->GetTorsionConstant(),
                                geometry->GetWarpingConstant());
}

// Stiffnesses and both z_j for the elastic solution of the member's own diagram. It returns false
// for a section with no z_j on either side, because the bound on C3 concerns unequal flanges only.
bool CStalStavKsElem::GetOwnDiagramMember(CStaalKapStavRec* capacity, CStalGeomKsRec* geometry, int axis,
                                          float lengthLT, KsCriticalMoment::Member& plain, double& zjSagging,
                                          double& zjHogging)
{
    CStaalMatKsRec* material = GetSteelMaterial();
    if (!capacity || !geometry || !material)
        return false;
    zjSagging = geometry->GetMonosymmetryDistance(axis, true);
    zjHogging = geometry->GetMonosymmetryDistance(axis, false);
    // Both sides must be practically zero before the section counts as symmetric; the distances
    // are in metres, so the limit is a ten-thousandth of a millimetre.
    if (std::max(std::fabs(zjSagging), std::fabs(zjHogging)) < 1e-7)
        return false;
    const bool fire = material->IsFireActive();
    const int other = axis == CStlProfil::axisZ ? CStlProfil::axisY : CStlProfil::axisZ;
    // Starts from a fresh member, so nothing from an earlier use of the caller's object, such as
    // z_j or z_g, is carried over.
    plain = KsCriticalMoment::Member();
    plain.eiz = 1000.0 * material->GetElasticModulus(fire) * geometry->GetSecondMoment(other, 3, nullptr);
    plain.git = 1000.0 * material->GetShearModulus(fire) * geometry->GetTorsionConstant();
    plain.eiw = 1000.0 * material->GetElasticModulus(fire) * geometry->GetWarpingConstant();
    plain.length = lengthLT / 1000.0;
    plain.k = 1;
    return true;
}

// Scales the elastic value of the mono-symmetric member by how far C1 falls short of the plain
// member's elastic value. With c1 = 1.2, uniform = 100 and plain = 150 the share is 0.8, so mono =
// 100 gives 80. A C1 above the elastic value is held at a share of 1 and cannot raise the result.
// Unusable input gives the largest float, which drops out of the caller's minimum.
double CStalStavKsElem::OwnCriticalMoment(double c1, double uniform, double plain, double mono)
{
    const double share = plain > 0 ? std::min(c1 * uniform / plain, 1.0) : 0.0;
    return share > 0 && mono > 0 && mono < K::largest ? share * mono : K::largest;
}

// The sections' moments about the axis by position, straight between them, over the member's
// length mapped onto the lateral-torsional length.
bool CStalStavKsElem::GetLTMomentDiagram(CStaalKapStavRec* capacity, int axis, float lengthLT, LTDiagram& diagram)
{
    // Only C3 = 1, within a millionth, is bounded by the own diagram; with another C3 the caller
    // keeps the formula value.
    if (!capacity || std::fabs(capacity->GetFieldFloat(CStaalKapStavRec::fieldC3) - 1.0f) > 1e-6f || !(lengthLT > 0))
        return false;
    std::vector<std::pair<double, double>> points;
    double largest = 0;
    for (CStalTverrsnitt* section : GetSteelSections()) {
        float n = 0, my = 0, mz = 0;
        section->GetSectionForces(capacity, n, my, mz);
        const double moment = axis == CStlProfil::axisZ ? mz : my;
        points.emplace_back(section->GetPosition(), moment);
        // Keeps the sign of the moment with the largest magnitude; of two equally large ones, the
        // first met in the section list decides the positive side.
        if (std::fabs(moment) > std::fabs(largest))
            largest = moment;
    }
    // A stable sort keeps two sections at the same position in list order, so the values before
    // and after a moment jump are not swapped.
    std::stable_sort(points.begin(), points.end(), [](auto& a, auto& b) { return a.first < b.first; });
    // Guards the divisions below by the span and by the largest moment.
    if (points.size() < 2 || !(points.back().first - points.front().first > 0) || !(std::fabs(largest) > 0))
        return false;
    // The functions stored in the diagram outlive this call, so they share ownership of the points
    // rather than refer to local vectors.
    auto xi = std::make_shared<std::vector<double>>(), m = std::make_shared<std::vector<double>>();
    const double x0 = points.front().first, span = points.back().first - x0;
    for (auto [x, moment] : points) {
        xi->push_back((x - x0) / span);
        // Scales the peak to +1 whatever its sign: moments of −200 and 50 become 1 and −0.25.
        // diagram.positive keeps the sign lost here.
        m->push_back(moment / std::fabs(largest) * (largest > 0 ? 1 : -1));
    }
    // Interior points only, as the slope changes there; two sections give an empty list.
    diagram.kinks.assign(xi->begin() + 1, xi->end() - 1);
    // The segment holding ξ, past a jump at the same position.
    auto segment = [xi](double at) {
        // Takes the last point not beyond ξ. With points 0, 0.5, 0.5 and 1, ξ = 0.5 gives index 2,
        // the segment after the jump.
        const auto upper = std::upper_bound(xi->begin(), xi->end(), at);
        std::size_t i = upper == xi->begin() ? 0 : static_cast<std::size_t>(upper - xi->begin()) - 1;
        // ξ = 1 finds the last point, which starts no segment, so the index is moved back to the
        // last pair.
        i = std::min(i, xi->size() - 2);
        // Passes over segments of zero width when a jump lies at the member's end: points 0, 0.5,
        // 1 and 1 give segment 0.5 to 1 for ξ = 1.
        while (i > 0 && !((*xi)[i + 1] > (*xi)[i]))
            --i;
        return i;
    };
    diagram.m = [xi, m, segment](double at) {
        const std::size_t i = segment(at);
        const double width = (*xi)[i + 1] - (*xi)[i];
        // The clamp holds the end values for ξ outside 0 to 1.
        const double t = width > 0 ? std::clamp((at - (*xi)[i]) / width, 0.0, 1.0) : 0.0;
        return (*m)[i] + t * ((*m)[i + 1] - (*m)[i]);
    };
    diagram.slope = [xi, m, segment](double at) {
        const std::size_t i = segment(at);
        const double width = (*xi)[i + 1] - (*xi)[i];
        // Slope per unit of ξ, not per metre, and constant within a segment. It uses the same
        // segment choice as the moment, so the two agree at a jump.
        return width > 0 ? ((*m)[i + 1] - (*m)[i]) / width : 0.0;
    };
    diagram.length = lengthLT / 1000.0;
    diagram.k = 1;
    diagram.positive = largest > 0;
    return true;
}

// Chooses the modulus for λ̄_LT and reports β_W as its ratio to the plastic modulus. A class 3
// section with W_pl = 1.15·W_el gives β_W = 0.87. Without geometry or material it returns 0, which
// is below the limit for the check.
float CStalStavKsElem::GetLTSlenderness(CStaalKapStavRec* capacity, CStalGeomKsRec* geometry, int axis,
                                        int sectionClass, float mcr, float& betaW)
{
    betaW = 1;
    CStaalMatKsRec* material = GetSteelMaterial();
    if (!geometry || !material)
        return 0;
    const double wel = geometry->GetSectionModulus(axis, 3, nullptr);
    const double wpl = geometry->GetSectionModulus(axis, 1, nullptr);
    double w = wel;
    if (sectionClass == 4) {
        // Class 4 takes the smallest effective modulus over the sections that have a result, and
        // the elastic modulus if none is smaller.
        for (CStalTverrsnitt* section : GetSteelSections())
            if (CStalKapTverrResult* sectionResult = section->FindResultFor(capacity))
                w = std::min<double>(w, geometry->GetSectionModulus(axis, 4, sectionResult));
    } else {
        w = geometry->GetSectionModulus(axis, std::max(sectionClass, 1), nullptr);
    }
    // For classes 1 to 3 a modulus below the elastic one is replaced by the elastic one, with β_W
    // left at 1. A zero plastic modulus takes the same path and avoids the division. Class 4 may
    // lie below the elastic value.
    if ((wel > w && sectionClass < 4) || std::fabs(wpl) < zero)
        w = wel;
    else
        betaW = static_cast<float>(w / wpl);
    const double lambda = K::GetLTSlenderness(w, material->GetYieldStrength(geometry, material->IsFireActive()), mcr);
    return ToField(lambda);
}

// The return value tells whether the check could be carried out, holds whether the member passes
// it. Member values come first (class, χ, M_cr, χ_LT, web), then each section is combined with
// them and the largest expressions are stored. Several steps write their fields before a later one
// may stop with status 0, so a false return can leave a partly filled record.
bool CStalStavKsElem::CheckMemberStability(CStaalKapStavRec* capacity, CStalKapStavResult* result, bool& holds)
{
    holds = false;
    if (!result)
        return false;
    CStaalMatKsRec* material = GetSteelMaterial();
    CStalGeomKsRec* geometry = GetGeometry();
    if (!capacity || !material || !geometry) {
        // Without a geometry the buckling checks give χ = 1 and name no curve.
        for (int field : {R::fieldChiY, R::fieldChiZ, R::fieldBucklingArea})
            result->SetFieldFloat(1.0f, field);
        for (int field : {R::fieldLambdaY, R::fieldLambdaZ})
            result->SetFieldFloat(0.0f, field);
        // The curves are looked up without the geometry at hand; a negative curve is stored as 0.
        const int curveY = GetBucklingCurve(CStlProfil::axisY), curveZ = GetBucklingCurve(CStlProfil::axisZ);
        result->SetFieldInt(curveY >= 0 ? K::curveNameId + curveY : 0, R::fieldCurveY);
        result->SetFieldInt(curveZ >= 0 ? K::curveNameId + curveZ : 0, R::fieldCurveZ);
        result->SetFieldInt(0, R::fieldStatus);
        return false;
    }
    const bool fire = material->IsFireActive();
    const std::vector<CStalTverrsnitt*> sections = GetSteelSections();

    // One class serves the whole member: it selects the effective area, the moduli in μ and the
    // modulus in λ̄_LT. Class 0 ends the check.
    const int sectionClass = CheckMemberClass(capacity, result, sections, material, class4FireLimit);
    if (!sectionClass)
        return false;

    // Class 4: λ̄ with the largest √(A_eff/A) over the sections, field 6 the smallest A_eff/A.
    const double grossArea = geometry->GetArea(3, nullptr);
    double smallestRatio = 1, largestRoot = 1;
    if (sectionClass == 4 && grossArea > 0) {
        // Replaces the starting values of 1, so that only ratios found in the sections count.
        // Ratios of 0.81 and 0.64 give 0.64 for the field and a root of 0.9 for λ̄.
        smallestRatio = K::largest;
        largestRoot = 0;
        for (CStalTverrsnitt* section : sections) {
            const double ratio = geometry->GetArea(4, section->FindResultFor(capacity)) / grossArea;
            if (!(ratio > 0) || !std::isfinite(ratio))
                continue;
            smallestRatio = std::min(smallestRatio, ratio);
            largestRoot = std::max(largestRoot, std::sqrt(ratio));
        }
        // No section gave a usable effective area, so λ̄ of a class 4 member cannot be formed.
        if (!(smallestRatio < K::largest)) {
            result->SetFieldInt(0, R::fieldStatus);
            return false;
        }
    }
    result->SetFieldFloat(ToField(smallestRatio), R::fieldBucklingArea);

    // N_Rd (γM0) of the weakest section, for N_b,Rd.
    double nRd = K::largest;
    for (CStalTverrsnitt* section : sections) {
        float n = 0, my = 0, mz = 0;
        // Sections that give no resistance are left out. If none gives any, nRd stays the largest
        // float and N_b,Rd is shown as not applicable.
        if (section->GetResistances(capacity, n, my, mz, CStaalMatKsRec::factorM0))
            nRd = std::min<double>(nRd, n);
    }

    const double epsilon = material->GetEpsilon(geometry, false, false);
    bool slender = false;
    // Buckling values of one axis. For L_cr = 5000 mm, i = 0.05 m, ε = 1 and a gross section,
    // L_cr/i = 100 and λ̄ = 100/93.9 = 1.065.
    auto buckle = [&](int axis, int lengthField, bool checked) {
        OldBuckling b;
        b.curve = GetBucklingCurve(axis);
        b.alpha = GetImperfectionFactor(b.curve);
        const double length = GetFieldFloat(lengthField) / 1000.0;   // m
        const double radius = geometry->GetRadiusOfGyration(axis);
        // A length that is not positive means no buckling about this axis: the defaults χ = 1 and
        // λ̄ = 0 stand, and the result still counts as computed.
        if (!(length > 0))
            return b;
        if (!(radius > 0 && epsilon > 0)) {
            b.slenderness = K::largest;
            b.computed = !checked;
            return b;
        }
        b.slenderness = length / radius;
        b.lambda = largestRoot * b.slenderness / (lambda1 * epsilon);
        // The limit applies to the plain L_cr/i, without the class 4 factor: 13 m with i = 0.05 m
        // gives 260 and sets the flag.
        if (checked && b.slenderness > 250)
            slender = true;
        // Below λ̄ = 0.2 the buckling check is dropped.
        b.applies = checked && b.lambda >= 0.2;
        b.chi = b.applies ? GetReductionFactor(static_cast<float>(b.lambda), static_cast<float>(b.alpha)) : 1.0;
        return b;
    };
    const OldBuckling by = buckle(CStlProfil::axisY, fieldLcrY, IsFlexuralBucklingYApplicable(capacity));
    const OldBuckling bz = buckle(CStlProfil::axisZ, fieldLcrZ, IsFlexuralBucklingZApplicable(capacity));
    // Pairs the result of one axis with its field numbers, so that both axes are stored by the
    // same loop. It holds a reference; by and bz must outlive it.
    struct Store {
        const OldBuckling& b;
        int curve, alpha, chi, slenderness, lambda, nbRd;
    };
    const Store stores[] = {
        {by, R::fieldCurveY, R::fieldAlphaY, R::fieldChiY, fieldLcrOverIY, R::fieldLambdaY, R::fieldNbyRd},
        {bz, R::fieldCurveZ, R::fieldAlphaZ, R::fieldChiZ, fieldLcrOverIZ, R::fieldLambdaZ, R::fieldNbzRd},
    };
    for (const Store& s : stores) {
        result->SetFieldInt(s.b.curve >= 0 ? K::curveNameId + s.b.curve : 0, s.curve);
        result->SetFieldFloat(ToField(s.b.alpha), s.alpha);
        result->SetFieldFloat(ToField(s.b.chi), s.chi);
        result->SetFieldFloat(ToField(s.b.slenderness), s.slenderness);
        result->SetFieldFloat(ToField(s.b.lambda), s.lambda);
        result->SetFieldFloat(nRd < K::largest ? ToField(s.b.chi * nRd) : none, s.nbRd);
    }
    // Raised once for the member, even if both axes exceed the limit.
    if (slender)
        Warn(warnSlenderness, false);

    // Lateral-torsional buckling, dropped below λ̄_LT = 0.4.
    int ltAxis = CStlProfil::axisY;
    const bool ltNeeded = IsLateralTorsionalCheckNeeded(ltAxis, capacity);
    int ltCurve = -1;
    const double alphaLT = GetLTImperfectionFactor(geometry, ltCurve);
    double mcr = none, lambdaLT = 0, chiLT = 1;
    float betaW = 1;
    bool ltApplies = false;
    // Each step needs the one before it: M_cr gives λ̄_LT, which gives χ_LT. When the check is not
    // needed, χ_LT = 1 and λ̄_LT = 0 are stored.
    if (ltNeeded) {
        mcr = GetCriticalMoment(capacity, GetFieldFloat(fieldLLT), geometry, ltAxis);
        lambdaLT = GetLTSlenderness(capacity, geometry, ltAxis, sectionClass, static_cast<float>(mcr), betaW);
        ltApplies = lambdaLT >= 0.4;
        chiLT = ltApplies ? GetLTReductionFactor(static_cast<float>(lambdaLT), static_cast<float>(alphaLT)) : 1.0;
    }
    result->SetFieldFloat(ToField(betaW), R::fieldBetaW);
    result->SetFieldFloat(ToField(mcr), R::fieldMcr);
    result->SetFieldFloat(ToField(chiLT), R::fieldChiLT);
    result->SetFieldFloat(ToField(lambdaLT), R::fieldLambdaLT);
    // The factors are divisors in the section loop, so zero or NaN must stop the check here.
    if (!by.computed || !bz.computed || !(by.chi >= zero) || !(bz.chi >= zero) || !(chiLT >= zero)) {
        result->SetFieldInt(0, R::fieldStatus);
        return false;
    }
    const bool ltAboutZ = ltAxis == CStlProfil::axisZ;

    // Web shear buckling along z, unstiffened rules only.
    float webArea = 0, webSlenderness = 0, webHeight = 0;
    K::ShearBuckling web;
    // The web is checked with γM1, while the section resistances above and below use γM0.
    if (geometry->GetWebForShearBuckling(webArea, webSlenderness, webHeight, CStlProfil::axisZ))
        web = K::CheckShearBuckling(webArea, webSlenderness, webHeight, 0, GetFieldFloat(fieldLength), false,
                                    material->GetEpsilon(geometry, fire, true), material->GetEta(geometry),
                                    material->GetYieldStrength(geometry, fire),
                                    material->GetMaterialFactor(fire, CStaalMatKsRec::factorM1));
    result->SetFieldFloat(ToField(web.chiW), R::fieldChiW);
    result->SetFieldFloat(ToField(web.lambdaW), R::fieldLambdaW);

    const bool compressed = IsCompressedAnywhere(capacity);
    // The largest expressions over the sections. Each group keeps the N/χ, μ and k of the section
    // that governs that group, so the groups may come from different sections.
    struct Largest {
        double y = 0, z = 0, lt = 0;
        double nOverChiY = none, muY = none, ky = none;
        double nOverChiZ = none, muZ = none, kz = none;
        double mbRd = none, muLT = none, kLT = none;
        double section = 0, comparison = 0, shear = 0;
        int flange = 0;
        bool any = false;
    } m;
    for (CStalTverrsnitt* section : sections) {
        float uN = 0, uMy = 0, uMz = 0, n = 0, my = 0, mz = 0, vy = 0, vz = 0, nRdS = 0, myRd = 0, mzRd = 0;
        section->GetUtilisations(capacity, uN, uMy, uMz, false);
        section->GetSectionForces(capacity, n, my, mz);
        section->GetShearForces(capacity, vy, vz);
        section->GetResistances(capacity, nRdS, myRd, mzRd, CStaalMatKsRec::factorM0);
        CStalKapTverrResult* sectionResult = section->FindResultFor(capacity);

        float muY = 0, muZ = 0, muLT = 0;
        const double ky = by.applies ? GetInteractionFactorY(section, capacity, uN, static_cast<float>(by.lambda),
                                                             static_cast<float>(by.chi), sectionClass, muY)
                                     : 1.0;
        const double kz = bz.applies ? GetInteractionFactorZ(section, capacity, uN, static_cast<float>(bz.lambda),
                                                             static_cast<float>(bz.chi), sectionClass, muZ)
                                     : 1.0;
        // Both axis expressions share this bending part. With uN = 0.3, χ_y = 0.9, χ_z = 0.6,
        // k_y·uMy = 1.1·0.4 and k_z·uMz = 1.0·0.1 it is 0.54, so y = 0.873 and z = 1.04.
        const double bending = ky * uMy + kz * uMz;
        const double y = by.applies ? uN / by.chi + bending : 0.0;
        const double z = bz.applies ? uN / bz.chi + bending : 0.0;
        double kLT = 1, lt = 0;
        if (ltApplies) {
            // Sideways buckling belongs to the axis across the moment, so k_LT takes λ̄ and χ from
            // there.
            const OldBuckling& other = ltAboutZ ? by : bz;
            // Without compression anywhere in the member k_LT stays 1 and μ_LT stays 0.
            if (compressed)
                kLT = GetLTInteractionFactor(section, capacity, uN, static_cast<float>(other.lambda),
                                             static_cast<float>(other.chi), sectionClass, ltAxis, muLT);
            const double uM = ltAboutZ ? uMz : uMy;
            const double otherPart = ltAboutZ ? ky * uMy : kz * uMz;
            // With the smaller χ = 0.6, uN = 0.3, k_LT = 0.95, uM = 0.4, χ_LT = 0.8 and another
            // part of 0.1: 0.5 + 0.475 + 0.1 = 1.075. A k_LT at the largest float makes the
            // expression the largest float too, so the section fails.
            lt = kLT < K::largest ? uN / std::min(by.chi, bz.chi) + kLT * uM / chiLT + otherPart : K::largest;
        }
        const double xy = ToField(y), xz = ToField(z), xlt = ToField(lt);
        if (sectionResult) {
            sectionResult->SetFieldFloat(static_cast<float>(xy), CStalKapTverrResult::fieldMemberY);
            sectionResult->SetFieldFloat(static_cast<float>(xz), CStalKapTverrResult::fieldMemberZ);
            sectionResult->SetFieldFloat(static_cast<float>(xlt), CStalKapTverrResult::fieldMemberLT);
        }
        // The first section is always taken, so μ and k are filled even when every expression is
        // 0. Among equal values the first section stays.
        if (!m.any || xy > m.y) {
            m.y = xy;
            m.nOverChiY = uN / by.chi;
            m.muY = muY;
            m.ky = ky;
        }
        if (!m.any || xz > m.z) {
            m.z = xz;
            m.nOverChiZ = uN / bz.chi;
            m.muZ = muZ;
            m.kz = kz;
        }
        if (ltApplies && (!m.any || xlt > m.lt)) {
            m.lt = xlt;
            // M_b,Rd comes from the section that governs the expression, not from the weakest one.
            m.mbRd = chiLT * (ltAboutZ ? mzRd : myRd);
            m.muLT = muLT;
            m.kLT = kLT;
        }
        // Set only after all three comparisons, since each of them uses the flag to accept the
        // first section.
        m.any = true;

        double shear = none;
        // The ratio is formed only with a usable resistance; otherwise it stays "not applicable".
        if (web.applies && web.vbRd > 0 && web.vbRd < K::largest)
            shear = std::fabs(vz) / web.vbRd;
        double sectionUtilisation = 0;
        if (sectionResult) {
            sectionResult->SetFieldFloat(web.applies ? ToField(std::fabs(vz)) : none, fieldShearVEd);
            sectionResult->SetFieldFloat(ToField(web.vbRd), fieldShearVbRd);
            sectionResult->SetFieldFloat(ToField(shear), fieldShearUtilisation);
            sectionUtilisation = sectionResult->GetFieldFloat(CStalKapTverrResult::fieldUtilisation9);
            m.section = Larger(m.section, sectionUtilisation);
            m.comparison = Larger(m.comparison, sectionResult->GetFieldFloat(CStalKapTverrResult::fieldComparisonStress));
            m.flange = std::max(m.flange, sectionResult->GetFieldInt(CStalKapTverrResult::fieldFlangeBuckling));
        }
        if (web.applies)
            m.shear = Larger(m.shear, shear);
        // Written as !(x <= 1), so a NaN counts as a failure. A flange code above 1 fails as well,
        // and the shear ratio counts only where the web check applies.
        const bool failing = !(xy <= 1) || !(xz <= 1) || !(xlt <= 1) || !(sectionUtilisation <= 1) ||
                             (sectionResult && sectionResult->GetFieldInt(CStalKapTverrResult::fieldFlangeBuckling) > 1) ||
                             (web.applies && !(shear <= 1));
        if (failing)
            NoteFailureAt(section->GetPosition());
    }

    StoreResultHead(result, m.section, m.comparison, sectionClass);
    // Groups that do not apply show "not applicable" in every field.
    StoreResultGroup(result, by.applies || m.y > zero,
                     {{R::fieldMaxExpressionY, m.y}, {fieldNOverChiY, m.nOverChiY}, {fieldMuY, m.muY}, {fieldKy, m.ky}},
                     {R::fieldNbyRd, R::fieldChiY});
    StoreResultGroup(result, bz.applies || m.z > zero,
                     {{R::fieldMaxExpressionZ, m.z}, {fieldNOverChiZ, m.nOverChiZ}, {fieldMuZ, m.muZ}, {fieldKz, m.kz}},
                     {R::fieldNbzRd, R::fieldChiZ});
    // χ_LT, λ̄_LT, β_W and M_cr were stored before the loop; naming them in the last list brings
    // them under the same "not applicable" rule as the expression.
    StoreResultGroup(result, ltApplies,
                     {{R::fieldMaxExpressionLT, m.lt}, {R::fieldMbRd, m.mbRd}, {fieldMuLT, m.muLT}, {fieldKLT, m.kLT}},
                     {R::fieldChiLT, R::fieldLambdaLT, R::fieldBetaW, R::fieldMcr});
    StoreResultGroup(result, web.applies, {{fieldShearBucklingUtilisation, m.shear}}, {});

    // Status: the flange-induced buckling code, raised by the shear buckling of the web.
    const int flange = std::clamp(m.flange, 0, 2);
    // 0 without a web check, 1 when it holds, 2 when it fails; a NaN ratio also gives 2.
    const int shearStatus = !web.applies ? 0 : m.shear <= 1 ? 1 : 2;
    result->SetFieldInt(statusTextBase + flange, R::fieldFlangeBucklingStatus);
    // Web shear is not part of the governing utilisation. It reaches holds only through
    // shearStatus, so a member can fail with a governing value below 1.
    const double governing = Larger(Larger(Larger(m.y, m.z), m.lt), m.section);
    holds = governing <= 1 && flange <= 1 && shearStatus <= 1;
    // The web's own result: a failure elsewhere in the member does not make it "Ikke OK".
    result->SetFieldInt(std::max({flange, shearStatus, 1}), R::fieldStatus);
    // The last argument tells whether any of the three stability checks applied, as opposed to the
    // cross-section check alone.
    NoteCriticalUtilisation(capacity, result, holds, governing, by.applies || bz.applies || ltApplies);
    return true;
}
