/*
 * Checks a steel member against the Eurocode buckling rules, one combination at a time, and writes
 * the outcome into numbered result fields. CheckMemberStability asks SharesOf how the member
 * divides into profiles and runs CheckShare for each share. CheckShare gathers a Context, fixes
 * the cross-section class, finds the reduction factors for flexural, torsional and
 * lateral-torsional buckling, then walks the sections and keeps the largest expressions. The
 * formulas are K's; this code fetches their inputs and stores their answers. m_pProfileInCheck is
 * the shared state: while set, CheckedGeometry answers that profile. CheckShare reads shear
 * resistances from the result, so CheckShearBuckling has to have filled them first.
 */
#include "StalEuroStavKsElem.h"

#include "CapacityRecords.h"
#include "CheckResults.h"
#include "CriticalMomentOfDiagram.h"
#include "KsCast.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsMessages.h"
#include "KsUserInterface.h"
#include "SectionResults.h"
#include "StaalMatEuroRec.h"
#include "StalGeomKsRec.h"
#include "StalNasjonalDefault.h"
#include "StalTverrsnitt.h"
#include "SteelNeighbours.h"
#include "StlProfil.h"

#include <algorithm>
#include <cmath>
#include <numbers>

KS_IMPLEMENT_SERIAL(CStalEuroStavKsElem, CStalStavKsElem, 510)

namespace {
using K = CEuroStavKontroll;
using R = CStalKapStavResultEuro;
// Threshold below which a force or a section constant counts as nothing. A normal force of exactly
// 0 therefore lies on the compression side of the tests written n >= zero.
constexpr float zero = 1e-19f;
// Start value for figures that a check may leave unset; stored unchanged, it makes the field read
// as not applicable.
constexpr float none = ksNotApplicable;
// Profile table groups whose rows take Table B.1's hollow-section rows.
constexpr int groupCircularHollow = 1;
constexpr int groupRectangularHollow = 2;

// χ_LT raised for a section in tension: χ_LT + (1 − r)(1 − χ_LT), r the compressed part about
// the LT axis.
double adjustLTForTension(double chiLT, double n, double ratio)
{
    // Compression and zero force leave χ_LT alone. The negated form also sends a NaN force back
    // here, before it can reach the formula.
    if (!(n >= zero))
        return chiLT;
    // Held within 0 to 1, the ratio keeps the answer between χ_LT and 1.
    ratio = std::clamp(ratio, 0.0, 1.0);
    // With χ_LT = 0.6 and a quarter of the depth compressed, r = 0.25 and the answer is 0.6 +
    // 0.75·0.4 = 0.9. A fully compressed section keeps 0.6 and one without compression gets 1.
    return chiLT + (1.0 - ratio) * (1.0 - chiLT);
}

// Whether the section's class 2 rests on an effective web.
bool hasEffectiveWeb(CStalKapTverrResult* result)
{
    // The field belongs to the Eurocode result, so its presence is asked for before it is read;
    // another result type, or no result, counts as no effective web.
    return result && KsHasResultField(result, CStalKapTverrResultEuro::fieldOwnPlasticModuli) &&
           result->GetFieldInt(CStalKapTverrResultEuro::fieldOwnPlasticModuli);
}
}  // namespace

// What one pass over a profile needs, gathered by MakeContext so that the separate checks agree on
// profile, fire state and strength. The pointers are borrowed and nothing here frees them; the
// share in particular has to outlive the context.
struct CStalEuroStavKsElem::Context {
    CStaalKapStavRec* capacity = nullptr;
    // Null when the record is not a Eurocode one; the checks then go on with k_c = 1 and the
    // interaction method falls back to the fire form.
    CStaalKapStavEuroRec* euroCapacity = nullptr;
    CStaalMatKsRec* material = nullptr;
    CStaalMatEuroRec* euroMaterial = nullptr;
    CStalGeomKsRec* geometry = nullptr;         // the profile checked
    CStalGeomKsRec* memberGeometry = nullptr;   // the one whose EI the run stored L_cr with
    // Set by CheckShare alone. Where it is null, as in the moment factor and slenderness queries,
    // critical forces are those of the whole member.
    const Share* share = nullptr;
    std::vector<CStalTverrsnitt*> sections;
    bool fire = false;
    double fy = 0;       // MPa, times k_y,θ in fire
    double e = 0, g = 0; // kN/m², times k_E,θ in fire
    double gamma1 = 1;   // γM1, γM,fi in fire
    // MakeContext overwrites this with its argument. CheckShare passes 0 first and puts in the
    // real class once it is known, before a resistance is read.
    int sectionClass = 3;
};

// Records and fields -------------------------------------------------------------------------------

void CStalEuroStavKsElem::DescribeFields(CKsDataExchange* pDX)
{
    using namespace KsField;
    CStalStavKsElem::DescribeFields(pDX);
    AddBoolField(pDX, &m_bTorsional, fieldTorsional, hasDefault);
    AddFloatField(pDX, &m_fLT, fieldLT, hasDefault | fixedLower, 0, "%.0f", 0.0f, 0.0f);
    // The default of 1 makes L_T follow the full member length until another factor or length is
    // given.
    AddFloatField(pDX, &m_fLTFactor, fieldLTFactor, hasDefault | fixedLower, 0, nullptr, 1.0f, 0.0f);
    AddBoolField(pDX, &m_bRigidEndPost, fieldRigidEndPost, hasDefault);
    AddFloatField(pDX, &m_fStiffenerSpacing, fieldStiffenerSpacing, hasDefault | fixedLower, 0, "%.0f", 0.0f, 0.0f);
    KsSetupSteelFieldFormats(pDX, this, recordType);
}

// The torsional buckling length follows the member length like the other buckling lengths.
bool CStalEuroStavKsElem::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    // The base goes first, and when it refuses the change the torsional length is left untouched.
    if (!CStalStavKsElem::OnFieldChanged(value, flags, destination, id))
        return false;
    // Acts after the change has been made and not while the hook's own change is running. Without
    // the guard, setting L_T from the length would be answered by recomputing the factor from L_T,
    // and the reverse.
    if (!(flags & KsChange::checkAfter) || m_bInEuroFieldHook)
        return true;
    const unsigned dependent = flags & ~KsChange::typeMask;
    const float length = GetFieldFloat(fieldLength);
    m_bInEuroFieldHook = true;
    // A new member length keeps the factor and moves L_T: 6000 mm with a factor of 0.5 gives 3000
    // mm. A typed L_T keeps the length and moves the factor instead, except for a length of 0,
    // where no ratio can be formed.
    if (id == fieldLength)
        ChangeFieldFloat(length * GetFieldFloat(fieldLTFactor), dependent, nullptr, fieldLT);
    else if (id == fieldLT && length > 0)
        ChangeFieldFloat(TypedLengthFactor(GetFieldFloat(fieldLT), length), dependent, nullptr, fieldLTFactor);
    m_bInEuroFieldHook = false;
    return true;
}

// These three put the Eurocode types in place of the base's. The casts to CStaalKapStavEuroRec and
// CStalKapStavResultEuro further down succeed because of them; no pointer to the new object is
// kept here.
CStalTverrsnitt* CStalEuroStavKsElem::NewSection() { return new CStalEuroTverrsnitt; }
CStaalKapStavRec* CStalEuroStavKsElem::NewCapacityRecord() { return new CStaalKapStavEuroRec; }
CStalKapStavResult* CStalEuroStavKsElem::NewResult() { return new CStalKapStavResultEuro; }

// Curves and reduction factors ---------------------------------------------------------------------

int CStalEuroStavKsElem::GetBucklingCurve(int axis)
{
    // Asks for the profile under check, so that a stepped member gets the curve of each of its
    // profiles. The answer is −1 when there is none.
    CStalGeomKsRec* geometry = CheckedGeometry();
    if (!geometry)
        return -1;
    // Fire comes before the table: one curve then serves both axes and every grade.
    CStaalMatKsRec* material = GetSteelMaterial();
    if (material && material->IsFireActive())
        return K::curveFire;
    // The grade, not the plate's thickness, chooses the column of Table 6.2.
    const double fy = material ? material->GetGradeYieldStrength(CStaalMatKsRec::upTo40) : 0.0;
    return geometry->GetBucklingCurve(axis, static_cast<float>(fy));
}

// Takes the curve straight from the profile and not from GetBucklingCurve, which would answer the
// fire curve in fire; the bow thus follows the cold curve in both states. Plane 0 is bending about
// y, another value bending about z. The member's own profile is used even while another is under
// check.
double CStalEuroStavKsElem::BowImperfection(int plane, bool plastic)
{
    CStalGeomKsRec* geometry = GetGeometry();
    CStaalMatKsRec* material = GetSteelMaterial();
    const double fy = material ? material->GetGradeYieldStrength(CStaalMatKsRec::upTo40) : 0.0;
    // No geometry: the largest bow of the table's elastic or plastic column.
    const int curve = geometry ? geometry->GetBucklingCurve(plane == 0 ? CStlProfil::axisY : CStlProfil::axisZ,
                                                            static_cast<float>(fy))
                               : CStalNasjonalDefault::curveD;
    // The material's national set decides the table value. A material of another type, or one
    // without a set, gets a default-constructed set.
    auto* euro = KsCast<CStaalMatEuroRec*>(material);
    if (CStalNasjonalDefault* annex = euro ? euro->GetNationalSet() : nullptr)
        return annex->GetBowImperfection(curve, plastic);
    return CStalNasjonalDefault().GetBowImperfection(curve, plastic);
}

// The strength is asked for at 20 °C whether or not there is fire, since the fire curve is built
// on it: f_y = 355 gives 0.65·√(235/355) ≈ 0.53.
float CStalEuroStavKsElem::GetImperfectionFactor(int curve)
{
    CStaalMatKsRec* material = GetSteelMaterial();
    const double fy20 = material ? material->GetYieldStrength(CheckedGeometry(), false) : 0.0;
    return static_cast<float>(K::GetImperfectionFactor(curve, fy20));
}

float CStalEuroStavKsElem::GetReductionFactor(float slenderness, float alpha)
{
    CStaalMatKsRec* material = GetSteelMaterial();
    return static_cast<float>(K::GetReductionFactor(slenderness, alpha, material && material->IsFireActive()));
}

// λ̄_LT,0 and β come from the national rules for the profile under check, with 0.4 and 1.0 when
// the material is not a Eurocode one. In fire the formula sets its own 0 and 1, so what is passed
// here has no effect then.
float CStalEuroStavKsElem::GetLTReductionFactor(float slenderness, float alpha)
{
    CStaalMatKsRec* material = GetSteelMaterial();
    auto* euro = KsCast<CStaalMatEuroRec*>(material);
    const bool fire = material && material->IsFireActive();
    CStalGeomKsRec* geometry = CheckedGeometry();
    const double lambda0 = euro ? euro->GetLambdaLT0(geometry) : 0.4;
    const double beta = euro ? euro->GetBetaLT(geometry) : 1.0;
    return static_cast<float>(K::GetLTReductionFactor(slenderness, alpha, lambda0, beta, fire));
}

// Answers α_LT and hands the curve back through the reference, since the result stores both.
// Without a profile or material the curve is −1 and α_LT is 1. Fire is decided before the national
// rules, and the base's rule serves materials that are not Eurocode ones.
float CStalEuroStavKsElem::GetLTImperfectionFactor(CStalGeomKsRec* geometry, int& curve)
{
    CStaalMatKsRec* material = GetSteelMaterial();
    auto* euro = KsCast<CStaalMatEuroRec*>(material);
    if (!geometry || !material) {
        curve = -1;
        return 1.0f;
    }
    if (material->IsFireActive()) {
        curve = K::curveFire;
        return static_cast<float>(K::GetImperfectionFactor(curve, material->GetYieldStrength(geometry, false)));
    }
    if (!euro)
        return CStalStavKsElem::GetLTImperfectionFactor(geometry, curve);
    curve = euro->GetLTBucklingCurve(geometry);
    return static_cast<float>(euro->GetLTImperfectionFactor(curve));
}

// Queries ------------------------------------------------------------------------------------------

bool CStalEuroStavKsElem::IsTorsionalBucklingApplicable(CStaalKapStavRec* capacity)
{
    // A null record skips the question of compression and asks only whether the set-up and the
    // profile admit this mode. A profile without warping stiffness is left out.
    CStalGeomKsRec* geometry = GetGeometry();
    return GetFieldInt(fieldTorsional) && geometry && (!capacity || IsCompressedAnywhere(capacity)) &&
           geometry->CanTakeTorsion() && geometry->GetWarpingConstant() > zero;
}

// Answers 0 when nothing is compressed, so the value is never above 0: sections with +50, −120 and
// −80 kN give −120. It covers the member's sections as a whole, not just those of the profile
// under check.
float CStalEuroStavKsElem::GetMostCompressiveN(CStaalKapStavRec* capacity)
{
    float most = 0;
    for (CStalTverrsnitt* section : GetSteelSections()) {
        float n = 0, my = 0, mz = 0;
        if (section->GetSectionForces(capacity, n, my, mz) && n < most)
            most = n;
    }
    return most;
}

// No profile under check means the member's own. CheckMemberStability sets and clears the pointer,
// so queries outside a stepped check see the member's profile.
CStalGeomKsRec* CStalEuroStavKsElem::CheckedGeometry()
{
    return m_pProfileInCheck ? m_pProfileInCheck : GetGeometry();
}

// Fills the context for the profile under check and answers whether a check can be made on it. On
// false the record, profile and section pointers are already in place, but the strengths may not
// be.
bool CStalEuroStavKsElem::MakeContext(Context& c, CStaalKapStavRec* capacity, int sectionClass)
{
    c.capacity = capacity;
    c.euroCapacity = KsCast<CStaalKapStavEuroRec*>(capacity);
    c.material = GetSteelMaterial();
    c.euroMaterial = KsCast<CStaalMatEuroRec*>(c.material);
    c.geometry = CheckedGeometry();
    c.memberGeometry = GetGeometry();
    // All sections of the member; CheckShare narrows the list to those of its profile.
    c.sections = GetSteelSections();
    c.sectionClass = sectionClass;
    if (!c.material || !c.geometry)
        return false;
    // Decided once, so that strength, moduli and partial factor all belong to the same state.
    // Mixing a reduced f_y with a cold E would distort every slenderness.
    c.fire = c.material->IsFireActive();
    c.fy = c.material->GetYieldStrength(c.geometry, c.fire);
    // MPa × 1000 = kN/m².
    c.e = 1000.0 * c.material->GetElasticModulus(c.fire);
    c.g = 1000.0 * c.material->GetShearModulus(c.fire);
    c.gamma1 = c.material->GetMaterialFactor(c.fire, CStaalMatKsRec::factorM1);
    // f_y and γ become divisors and roots in what follows. A strength reduced to nothing in fire
    // stops here, as does NaN, which fails a comparison with 0.
    return c.fy > 0 && c.gamma1 > 0 && std::isfinite(c.fy);
}

// Web shear buckling -------------------------------------------------------------------------------

// EN 1993-1-5 5.2, 5.3: per shear direction, into result fields 42/40/41/36/37 (along z) and
// 45/43/44/46/47 (along y).
bool CStalEuroStavKsElem::CheckShearBuckling(const KsMemberSelection& selection)
{
    CStalGeomKsRec* geometry = GetGeometry();
    CStaalMatKsRec* material = GetSteelMaterial();
    const std::vector<CStaalKapStavRec*> records = GetCheckedRecords(selection);
    // Without a profile or material this is a success only if there was nothing to check.
    if (!geometry || !material)
        return records.empty();
    const bool fire = material->IsFireActive();
    // The web, steel and partial factor do not depend on the combination, so they are read once
    // for all records.
    const double epsilon = material->GetEpsilon(geometry, fire, true);
    const double eta = material->GetEta(geometry);
    const double fy = material->GetYieldStrength(geometry, fire);
    const double gamma = material->GetMaterialFactor(fire, CStaalMatKsRec::factorM1);
    struct Direction {
        int axis, applies, vbRd, tauB, chiW, lambdaW;
    };
    static constexpr Direction directions[] = {
        {CStlProfil::axisZ, R::fieldShearBucklingZ, R::fieldVbRdZ, R::fieldTauBZ, R::fieldChiW, R::fieldLambdaW},
        {CStlProfil::axisY, R::fieldShearBucklingY, R::fieldVbRdY, R::fieldTauBY, R::fieldChiWY, R::fieldLambdaWY},
    };
    for (CStaalKapStavRec* capacity : records) {
        auto* result = KsCast<CStalKapStavResultEuro*>(capacity->GetResult());
        if (!result)
            continue;
        for (const Direction& d : directions) {
            float area = 0, slenderness = 0, height = 0;
            // Starts as not applicable. A direction in which the profile has no web stores these
            // defaults, which overwrites whatever an earlier run left in the fields.
            K::ShearBuckling s;
            if (geometry->GetWebForShearBuckling(area, slenderness, height, d.axis))
                s = K::CheckShearBuckling(area, slenderness, height, GetFieldFloat(fieldStiffenerSpacing),
                                          GetFieldFloat(fieldLength), GetFieldInt(fieldRigidEndPost) != 0, epsilon,
                                          eta, fy, gamma);
            result->SetFieldInt(s.applies ? 1 : 0, d.applies);
            result->SetFieldFloat(ToField(s.vbRd), d.vbRd);
            result->SetFieldFloat(ToField(s.tauB), d.tauB);
            result->SetFieldFloat(ToField(s.chiW), d.chiW);
            result->SetFieldFloat(ToField(s.lambdaW), d.lambdaW);
        }
    }
    return true;
}

// Buckling -----------------------------------------------------------------------------------------

// The area and N_Rk/γ a member buckles with: class 3 gross; class 4 the smallest effective area and
// section resistance over the sections; class 2 resting on an effective web (EN 1993-1-1 6.2.2.4)
// that section's area in compression, as class 4 takes A_eff (6.3.1.1 (3), Table 6.7).
void CStalEuroStavKsElem::GetBucklingArea(const Context& c, double& area, double& resistance)
{
    // Starts from the gross area, so the reductions below can only lower it, and a member whose
    // sections have no result for this record keeps the gross value.
    area = c.geometry->GetArea(3, nullptr);
    resistance = 1000.0 * area * c.fy / c.gamma1;
    // The resistance is formed again after the area has shrunk. With a gross area of 0.0100 m² and
    // one section at 0.0090 m² on its effective web, f_y = 355 and γ = 1 give 1000·0.0090·355 =
    // 3195 kN in place of 3550.
    if (c.sectionClass == 2) {
        for (CStalTverrsnitt* section : c.sections)
            if (CStalKapTverrResult* sectionResult = section->FindResultFor(c.capacity);
                hasEffectiveWeb(sectionResult))
                area = std::min<double>(area, sectionResult->GetFieldFloat(CStalKapTverrResult::fieldArea));
        resistance = 1000.0 * area * c.fy / c.gamma1;
        return;
    }
    if (c.sectionClass != 4)
        return;
    // Area and resistance are minimised separately and may come from different sections, so the
    // pair is a lower bound and not one section's own values.
    for (CStalTverrsnitt* section : c.sections)
        if (CStalKapTverrResult* sectionResult = section->FindResultFor(c.capacity)) {
            area = std::min<double>(area, sectionResult->GetFieldFloat(CStalKapTverrResult::fieldArea));
            resistance = std::min<double>(resistance, sectionResult->GetFieldFloat(CStalKapTverrResultEuro::fieldNRd));
        }
}

// EN 1993-1-1 6.3.1 about y or z; N_cr with the class-3 second moment, N_Rk/γ of the class-3 area
// (class 4: the smallest effective area and section resistance). The stored length gives the
// member's critical force with the EI of the member's profile, whichever profile is checked: a
// profile of a stepped member takes that force times its share of the member's compression, the
// line's critical factor times its own N_Ed (EN 1993-1-1 6.3.4 (4), section by section).
CEuroStavKontroll::Buckling CStalEuroStavKsElem::CheckFlexuralBuckling(const Context& c, CStalKapStavResultEuro* result,
                                                                       int axis)
{
    const bool aboutY = axis == CStlProfil::axisY;
    const bool checked = aboutY ? IsFlexuralBucklingYApplicable(c.capacity) : IsFlexuralBucklingZApplicable(c.capacity);
    const double length = GetFieldFloat(aboutY ? fieldLcrY : fieldLcrZ);
    // The length was stored with this profile's EI, so another profile's second moment here would
    // give a force the member does not have.
    double ncr = K::GetCriticalForce(length, c.e, c.memberGeometry->GetSecondMoment(axis, 3, nullptr));
    // A member with N_cr = 2000 kN and 400 kN of compression has a critical factor of 5. A profile
    // that sees 300 kN has a share of 0.75 and gets 1500 kN, again 5 times its own force. An
    // unbounded N_cr is not scaled, as the product would pass for a real force; a share of 0
    // becomes unbounded.
    if (c.share && c.share->compression < 1 && ncr < K::largest)
        ncr = c.share->compression > 0 ? ncr * c.share->compression : K::largest;
    double area = 0, resistance = 0;
    GetBucklingArea(c, area, resistance);
    const int curve = GetBucklingCurve(axis);
    const double alpha = GetImperfectionFactor(curve);
    K::Buckling b = K::CheckBuckling(checked, ncr, area, c.fy, resistance, alpha, c.fire);
    // The curve is stored as the id of its name, so curve c, number 3, becomes 21409.
    result->SetFieldInt(K::curveNameId + curve, aboutY ? R::fieldCurveY : R::fieldCurveZ);
    result->SetFieldFloat(ToField(alpha), aboutY ? R::fieldAlphaY : R::fieldAlphaZ);
    result->SetFieldFloat(ToField(b.chi), aboutY ? R::fieldChiY : R::fieldChiZ);
    result->SetFieldFloat(ToField(b.lambda), aboutY ? R::fieldLambdaY : R::fieldLambdaZ);
    result->SetFieldFloat(ToField(b.nbRd), aboutY ? R::fieldNbyRd : R::fieldNbzRd);
    result->SetFieldFloat(ToField(b.ncr), aboutY ? R::fieldNcrY : R::fieldNcrZ);
    result->SetFieldInt(b.applies ? 1 : 0, aboutY ? R::fieldFlexuralY : R::fieldFlexuralZ);
    // The area does not depend on the axis, so storing it in the y pass is enough.
    if (aboutY)
        result->SetFieldFloat(ToField(area), R::fieldBucklingArea);
    return b;
}

// Torsional buckling with N_cr,T of the member's profile over L_T (a stepped member's share of it as
// for flexural buckling), on the curve of the z axis.
CEuroStavKontroll::Buckling CStalEuroStavKsElem::CheckTorsionalBuckling(const Context& c, CStalKapStavResultEuro* result)
{
    // GetTorsionalBucklingForce is given metres while the field holds millimetres. A length of 0
    // leaves N_cr,T unbounded.
    const double length = GetFieldFloat(fieldLT) / 1000.0;   // m
    double ncr = K::largest;
    if (length > 0) {
        const double force = c.memberGeometry->GetTorsionalBucklingForce(
            static_cast<float>(c.e), static_cast<float>(c.g), static_cast<float>(length));
        // A force that is infinite, NaN or not above 0 counts as unbounded, so it neither scales
        // nor reduces anything below.
        ncr = std::isfinite(force) && force > 0 ? force : K::largest;
    }
    if (c.share && c.share->compression < 1 && ncr < K::largest)
        ncr = c.share->compression > 0 ? ncr * c.share->compression : K::largest;
    // As flexural buckling: a class-4 member buckles on its effective area (EN 1993-1-1 (6.52)).
    double area = 0, resistance = 0;
    GetBucklingArea(c, area, resistance);
    const double alpha = GetImperfectionFactor(GetBucklingCurve(CStlProfil::axisZ));
    K::Buckling b = K::CheckBuckling(IsTorsionalBucklingApplicable(c.capacity), ncr, area, c.fy, resistance, alpha,
                                     c.fire);
    // Stored also where the mode does not apply; CheckShare settles what the group finally shows
    // once the sections have been gone through.
    result->SetFieldInt(b.applies ? 1 : 0, R::fieldTorsional);
    result->SetFieldFloat(ToField(b.ncr), R::fieldNcrT);
    result->SetFieldFloat(ToField(b.nbRd), R::fieldNbTRd);
    result->SetFieldFloat(ToField(b.lambda), 57);   // λ̄_T
    result->SetFieldFloat(ToField(b.chi), 58);      // χ_T
    return b;
}

// W about the axis for the member class; class 4 the smallest effective modulus over the sections.
double CStalEuroStavKsElem::GetMemberModulus(const Context& c, int axis, int sectionClass)
{
    // Classes 1 to 3 are read from the profile alone. Class 4 depends on the stresses, hence on
    // the sections' results.
    if (sectionClass != 4)
        return c.geometry->GetSectionModulus(axis, sectionClass, nullptr);
    // Begins at the elastic modulus and is lowered by each section that has a result, so without
    // results the elastic value remains.
    double w = c.geometry->GetSectionModulus(axis, 3, nullptr);
    for (CStalTverrsnitt* section : c.sections)
        if (CStalKapTverrResult* sectionResult = section->FindResultFor(c.capacity))
            w = std::min<double>(w, c.geometry->GetSectionModulus(axis, 4, sectionResult));
    return w;
}

// The member's own class resistances, with the shift e_N of its smallest effective area in class 4.
CStalEuroStavKsElem::ClassResistances CStalEuroStavKsElem::GetClassResistances(const Context& c)
{
    ClassResistances held;
    double area = 0, resistance = 0;
    GetBucklingArea(c, area, resistance);
    // Turns MPa into kN/m² and divides by γM1 at once: times an area in m² this gives kN, times a
    // modulus in m³ kNm.
    const double f = 1000.0 * c.fy / c.gamma1;
    held.nRd = area * f;
    // True only when a section's effective web really lowered the area in GetBucklingArea.
    // HoldToMemberClass uses it to widen its rule for u_N.
    held.effectiveWeb = c.sectionClass == 2 && area < c.geometry->GetArea(3, nullptr);
    held.myRd = GetMemberModulus(c, CStlProfil::axisY, c.sectionClass) * f;
    held.mzRd = GetMemberModulus(c, CStlProfil::axisZ, c.sectionClass) * f;
    if (c.sectionClass != 4)
        return held;
    // Both shifts are taken from the one class-4 section of least area, so they belong together;
    // sections of a lower class are passed over. The signs are dropped because HoldToMemberClass
    // adds the shift moment unfavourably.
    double smallest = K::largest;
    for (CStalTverrsnitt* section : c.sections) {
        CStalKapTverrResult* result = section->FindResultFor(c.capacity);
        if (!result || result->GetFieldInt(CStalKapTverrResult::fieldClass) != 4)
            continue;
        const double a = result->GetFieldFloat(CStalKapTverrResult::fieldArea);
        if (a < smallest) {
            smallest = a;
            held.shiftY = std::fabs(result->GetFieldFloat(CStalKapTverrResult::fieldShiftY));
            held.shiftZ = std::fabs(result->GetFieldFloat(CStalKapTverrResult::fieldShiftZ));
        }
    }
    return held;
}

// A section that its bending lifts into a lower class than the member's (compression alone makes
// the web class 3 or 4, with the moment it is class 1) is checked in the member's class: λ̄_LT and
// the k-factors are that class's, and the section's own larger resistance beside them gave an
// M_b,Rd above either class's (EN 1993-1-1 6.3.2.1(3), Table 6.7: A_eff, W_eff and ΔM = e_N·N in
// class 4, the shift's sense taken unfavourable). Never below the section's own utilisations.
// Where the member's class 2 rests on an effective web, its one N_Rk holds every section's u_N,
// those of class 2 with the whole web too.
void CStalEuroStavKsElem::HoldToMemberClass(const ClassResistances& held, CStalKapTverrResult* sectionResult,
                                            int memberClass, CStalTverrsnitt::MemberValues& v)
{
    if (!sectionResult)
        return;
    // A resistance of 0 or NaN gives the largest float, so the section fails instead of passing
    // with a utilisation of 0. The cap keeps tiny resistances from producing infinity.
    auto utilisation = [](double load, double resistance) {
        return static_cast<float>(resistance > 0 ? std::min(load / resistance, K::largest) : K::largest);
    };
    const int sectionClass = sectionResult->GetFieldInt(CStalKapTverrResult::fieldClass);
    // Comes before the class test below, because sections of the member's own class 2 have to be
    // held to the common N_Rk as well.
    if (held.effectiveWeb && sectionClass <= memberClass)
        v.uN = std::max(v.uN, utilisation(std::fabs(v.n), held.nRd));
    // From here on only sections of a lower class than the member's are changed; those of the
    // member's class already carry its resistances.
    if (!(sectionClass < memberClass))
        return;
    // Only compression shifts against the effective section: −500 kN with a shift of 0.02 m adds
    // 10 kNm to the moment, while tension adds nothing.
    const double squeeze = v.n < 0 ? -static_cast<double>(v.n) : 0.0;
    v.uN = std::max(v.uN, utilisation(std::fabs(v.n), held.nRd));
    v.uMy = std::max(v.uMy, utilisation(std::fabs(v.my) + squeeze * held.shiftZ, held.myRd));
    v.uMz = std::max(v.uMz, utilisation(std::fabs(v.mz) + squeeze * held.shiftY, held.mzRd));
    // The moment resistances are lowered too, since CheckShare forms the stored M_b,Rd from them
    // and it should match the utilisations above.
    v.myRd = std::min<float>(v.myRd, static_cast<float>(held.myRd));
    v.mzRd = std::min<float>(v.mzRd, static_cast<float>(held.mzRd));
}

// W of λ̄_LT: the member class's modulus, at least W_el below class 4 (W_el alone without W_pl).
double CStalEuroStavKsElem::GetLTModulus(const Context& c, int axis)
{
    // Classes 1 and 2 normally bring the plastic modulus here. If it comes out below the elastic
    // one, or the profile has no plastic modulus, the elastic one is used so that the slenderness
    // is not understated.
    const double w = GetMemberModulus(c, axis, c.sectionClass);
    const double wel = c.geometry->GetSectionModulus(axis, 3, nullptr);
    const double wpl = c.geometry->GetSectionModulus(axis, 1, nullptr);
    if ((wel > w && c.sectionClass < 4) || std::fabs(wpl) < zero)
        return wel;
    return w;
}

// EN 1993-1-1 6.3.2.2, 6.3.2.3 (EN 1993-1-2 4.2.3.3 in fire): answers χ_LT; χ_LT,mod for the design
// moment.
double CStalEuroStavKsElem::CheckLateralTorsionalBuckling(const Context& c, CStalKapStavResultEuro* result,
                                                          bool& applies, int& axis, double& lambdaLT, double& chiMod)
{
    // The answers are set before anything is decided, so a member that needs no check returns
    // λ̄_LT = 0 and both factors at 1.
    applies = false;
    lambdaLT = 0;
    chiMod = 1;
    axis = CStlProfil::axisY;
    int curve = -1;
    // Found even when no check is needed, because the curve and α_LT are stored in either case.
    const double alphaLT = GetLTImperfectionFactor(c.geometry, curve);
    const bool needed = IsLateralTorsionalCheckNeeded(axis, c.capacity);
    double chi = 1;
    double betaW = none;
    double mcr = none;
    // The limit is 0 in fire or without a Eurocode material, so a slenderness above 0 is then
    // enough for the check to apply.
    const double lambda0 = c.fire || !c.euroMaterial ? 0.0 : c.euroMaterial->GetLambdaLT0(c.geometry);
    // For a stepped member with M_cr = 600 kNm, a profile whose largest moment is half the
    // member's takes 300 kNm. An unbounded M_cr is kept as it is, since half the largest float
    // would no longer be recognised, and a profile without moment counts as unbounded.
    if (needed) {
        // A stepped member: the member's M_cr scaled to this profile's sections, the same critical
        // factor on their largest moment.
        if (c.share && c.share->criticalMoment > 0)
            mcr = c.share->criticalMoment >= K::largest || !(c.share->moment > 0)
                      ? K::largest
                      : c.share->criticalMoment * c.share->moment;
        else
            mcr = CStalStavKsElem::GetCriticalMoment(c.capacity, GetCheckedLTLength(), c.geometry, axis,
                                                     c.capacity->GetFieldFloat(CStaalKapStavRec::fieldC1),
                                                     c.capacity->GetFieldFloat(CStaalKapStavRec::fieldC2),
                                                     c.capacity->GetFieldFloat(CStaalKapStavRec::fieldZg));
        // The modulus goes into both λ̄_LT and β_W, so the two always rest on the same section
        // property.
        const double w = GetLTModulus(c, axis);
        const double wpl = c.geometry->GetSectionModulus(axis, 1, nullptr);
        // The exact comparison works because both sides come from the same call with the same
        // arguments. A class 1 or 2 member that fell back to W_el shows β_W = 1; otherwise it is W
        // over W_pl, such as 1.00/1.15 ≈ 0.87 in class 3.
        const bool elastic = w == c.geometry->GetSectionModulus(axis, 3, nullptr) && c.sectionClass < 3;
        betaW = elastic || std::fabs(wpl) < zero ? 1.0 : w / wpl;
        lambdaLT = K::GetLTSlenderness(w, c.fy, mcr);
        chi = GetLTReductionFactor(static_cast<float>(lambdaLT), static_cast<float>(alphaLT));
        // χ_LT,mod goes only into the stored modified utilisation and resistance. The member
        // expressions are formed with the χ_LT answered by this method.
        const double kc = c.euroCapacity ? c.euroCapacity->GetFieldFloat(CStaalKapStavEuroRec::fieldKc) : 1.0;
        const double f = c.euroMaterial ? c.euroMaterial->GetLTModificationFactor(kc, lambdaLT) : 1.0;
        chiMod = K::GetModifiedLTReductionFactor(chi, f, lambdaLT);
        // With λ̄_LT,0 = 0.4 a slenderness of 0.35 leaves the check off, although its values have
        // been computed.
        applies = lambdaLT > lambda0;
    }
    result->SetFieldFloat(ToField(betaW), R::fieldBetaW);
    result->SetFieldFloat(ToField(mcr), R::fieldMcr);
    result->SetFieldFloat(ToField(chi), R::fieldChiLT);
    result->SetFieldFloat(ToField(lambdaLT), R::fieldLambdaLT);
    result->SetFieldInt(K::curveNameId + curve, R::fieldCurveLT);
    result->SetFieldFloat(ToField(alphaLT), 63);
    result->SetFieldFloat(ToField(chiMod), 64);
    result->SetFieldInt(applies ? 1 : 0, R::fieldLateralTorsional);
    return chi;
}

// Collects plain numbers so that LTReduction::Chi can be asked again for other critical moments
// without going back to the records. It answers false in fire because Chi uses the cold formula.
bool CStalEuroStavKsElem::GetLTReductionAt(CStaalKapStavRec* capacity, int memberClass, LTReduction& reduction)
{
    Context c;
    int axis = CStlProfil::axisY;
    // Whether the pattern's moments compress a flange is the caller's: not the forces stored now.
    if (!MakeContext(c, capacity, memberClass) || c.fire || !IsLateralTorsionalCheckNeeded(axis, nullptr))
        return false;
    auto* euro = KsCast<CStaalMatEuroRec*>(c.material);
    int curve = -1;
    reduction.modulus = GetLTModulus(c, axis);
    reduction.fy = c.fy;
    reduction.alpha = GetLTImperfectionFactor(c.geometry, curve);
    reduction.lambda0 = euro ? euro->GetLambdaLT0(c.geometry) : 0.4;
    reduction.beta = euro ? euro->GetBetaLT(c.geometry) : 1.0;
    return reduction.modulus > 0 && reduction.fy > 0;
}

// The casts to float repeat those on the path through CheckLateralTorsionalBuckling, so the same
// critical moment gives the same χ_LT to the last digit in both places.
double CStalEuroStavKsElem::LTReduction::Chi(double mcr) const
{
    const double lambda = K::GetLTSlenderness(modulus, fy, mcr);
    return static_cast<float>(K::GetLTReductionFactor(static_cast<float>(lambda), static_cast<float>(alpha), lambda0, beta, false));
}

float CStalEuroStavKsElem::GetLTSlendernessUniformMoment(CStaalKapStavRec* capacity, int sectionClass)
{
    Context c;
    int axis = CStlProfil::axisY;
    // The answer 0 is the value Annex A's input reads as no lateral-torsional buckling.
    if (!MakeContext(c, capacity, sectionClass) || !IsLateralTorsionalCheckNeeded(axis, capacity))
        return 0;
    // C1 = 1 with no C2 and no load height, and the record's own diagram left out: a uniform
    // moment, as λ̄_0 requires.
    const double mcr = CStalStavKsElem::GetCriticalMoment(c.capacity, GetCheckedLTLength(), c.geometry, axis, 1.0, 0.0, 0.0,
                                                          false);
    const double w = GetLTModulus(c, axis);
    const double lambda = K::GetLTSlenderness(w, c.fy, mcr);
    // A slenderness without bound is answered as 0, so the largest float never enters the Annex A
    // formulas as a number.
    return static_cast<float>(lambda < K::largest ? lambda : 0.0);
}

// Moment factors -----------------------------------------------------------------------------------

bool CStalEuroStavKsElem::ComputeMomentFactors(CStaalKapStavRec* capacity)
{
    // A ratio of −1 says that no diagram is at hand; GetCmi0 then forms the ratio from the end
    // moments, the span moment and the load shape.
    return ComputeMomentFactorsOfDiagram(capacity, -1.0, -1.0);
}

// Turns the moments stored in the record into β_M, C_my and C_mz and writes them back there. β_M
// is written for either annex and before the method is looked at, so a false answer for another
// method still leaves new β_M values behind.
bool CStalEuroStavKsElem::ComputeMomentFactorsOfDiagram(CStaalKapStavRec* capacity, double deflectionRatioY,
                                                        double deflectionRatioZ, double freeEndRatioY,
                                                        double freeEndRatioZ)
{
    auto* euro = KsCast<CStaalKapStavEuroRec*>(capacity);
    if (!euro)
        return false;
    using E = CStaalKapStavEuroRec;
    auto f = [&](int id) { return static_cast<double>(euro->GetFieldFloat(id)); };
    const double psiY = euro->GetPsi(euro->GetFieldFloat(E::fieldMyEnd1), euro->GetFieldFloat(E::fieldMyEnd2), 0, false);
    const double psiZ = euro->GetPsi(euro->GetFieldFloat(E::fieldMzEnd1), euro->GetFieldFloat(E::fieldMzEnd2), 0, false);
    const unsigned flags = KsChange::checkBefore | KsChange::checkAfter;
    euro->ChangeFieldFloat(ToField(K::GetEquivalentMomentFactor(f(E::fieldMyEnd1), f(E::fieldMySpan), f(E::fieldMyEnd2),
                                                                psiY, f(E::fieldShapeY))),
                           flags, nullptr, E::fieldBetaMy);
    euro->ChangeFieldFloat(ToField(K::GetEquivalentMomentFactor(f(E::fieldMzEnd1), f(E::fieldMzSpan), f(E::fieldMzEnd2),
                                                                psiZ, f(E::fieldShapeZ))),
                           flags, nullptr, E::fieldBetaMz);
    double cmy = 0, cmz = 0;
    switch (euro->GetFieldInt(E::fieldMethod)) {
    case E::methodAnnexA: {
        // At most 0. The critical forces below are negated to match, so that N/N_cr comes out
        // positive.
        const double nEd = GetMostCompressiveN(capacity);
        // N_cr of the member about each axis, as a negative force; none where buckling is off.
        Context c;
        // Class 3 serves here because only E and the second moment are used. If no context can be
        // made, both critical forces are unbounded and the axial force does not amplify.
        const bool context = MakeContext(c, capacity, 3);
        auto critical = [&](int bucklingField, int lengthField, int axis) {
            if (!context || !GetFieldInt(bucklingField))
                return K::largest;
            const double ncr = K::GetCriticalForce(GetFieldFloat(lengthField), c.e, c.geometry->GetSecondMoment(axis, 3, nullptr));
            return ncr < K::largest ? -ncr : K::largest;
        };
        const double ncrY = critical(fieldBucklingY, fieldLcrY, CStlProfil::axisY);
        const double ncrZ = critical(fieldBucklingZ, fieldLcrZ, CStlProfil::axisZ);
        cmy = K::GetCmi0(f(E::fieldMyEnd1), f(E::fieldMySpan), f(E::fieldMyEnd2), psiY, f(E::fieldShapeY), nEd, ncrY,
                         deflectionRatioY);
        cmz = K::GetCmi0(f(E::fieldMzEnd1), f(E::fieldMzSpan), f(E::fieldMzEnd2), psiZ, f(E::fieldShapeZ), nEd, ncrZ,
                         deflectionRatioZ);
        // The first row on a cantilever's end moments (0.79 − 0.12·N/N_cr at ψ = 0) lies well below
        // its exact root moment: the root takes the whole moment, amplified.
        auto swayFloor = [nEd](double cm, double ratio, double ncr) {
            // A negative ratio means no free end was given. A negative C_m is GetCmi0's refusal
            // and has to pass unchanged, or the floor would hide it from the test at the end.
            if (ratio < 0 || cm < 0)
                return cm;
            // Without a usable N_cr the share is 0 and the floor becomes exactly 1.
            const double share = !(std::fabs(ncr) < K::largest) || std::fabs(ncr) < K::negligible ? 0.0 : nEd / ncr;
            // With a ratio of 0.125 and N at 0.4 of N_cr the floor is 1 + (π²·0.125 − 1)·0.4 ≈
            // 1.09. Larger ratios are cut to 0.125, so the bracket stays below 0.24.
            return std::max(cm, 1.0 + (std::numbers::pi * std::numbers::pi * std::min(ratio, 0.125) - 1.0) * share);
        };
        cmy = swayFloor(cmy, freeEndRatioY, ncrY);
        cmz = swayFloor(cmz, freeEndRatioZ, ncrZ);
        break;
    }
    case E::methodAnnexB:
        cmy = K::GetCm(f(E::fieldMyEnd1), f(E::fieldMySpan), f(E::fieldMyEnd2), psiY, f(E::fieldShapeY));
        cmz = K::GetCm(f(E::fieldMzEnd1), f(E::fieldMzSpan), f(E::fieldMzEnd2), psiZ, f(E::fieldShapeZ));
        // A free end sways, and Annex B takes 0.9 for a sway mode; end moments with ψ = 0 would
        // otherwise give 0.6.
        if (freeEndRatioY >= 0)
            cmy = std::max(cmy, 0.9);
        if (freeEndRatioZ >= 0)
            cmz = std::max(cmz, 0.9);
        break;
    default: return false;
    }
    euro->ChangeFieldFloat(ToField(cmy), flags, nullptr, E::fieldCmy);
    euro->ChangeFieldFloat(ToField(cmz), flags, nullptr, E::fieldCmz);
    // The values are stored before this test, so a refused factor, such as the −1 when N_Ed
    // reaches N_cr, stays visible in the record beside the message.
    if (cmy < 0 || cmz < 0 || !std::isfinite(cmy) || !std::isfinite(cmz)) {
        ShowMessageId(msgMomentFactors, KsMb::ok | KsMb::iconError);
        return false;
    }
    return true;
}

// Member check of one combination -------------------------------------------------------------------

bool CStalEuroStavKsElem::CheckMemberStability(CStaalKapStavRec* capacity, CStalKapStavResult* plainResult, bool& holds)
{
    // Set first, so that an early return reads as a member that does not hold.
    holds = false;
    auto* result = KsCast<CStalKapStavResultEuro*>(plainResult);
    // Status 0 marks a result that was not completed. It is written even for a result of another
    // type, provided there is one.
    if (!result || !capacity || !CheckedGeometry()) {
        if (plainResult)
            plainResult->SetFieldInt(0, R::fieldStatus);
        return false;
    }
    const CompressionKept compression(*this, capacity);
    const std::vector<Share> shares = SharesOf(capacity);
    // Clears the profile under check on every way out, the early returns included. Left set, it
    // would make later queries answer for the last profile and not for the member.
    struct Checking {
        CStalGeomKsRec*& profile;
        ~Checking() { profile = nullptr; }
    } checking{m_pProfileInCheck};
    // One share needs no merging, and m_pProfileInCheck stays null, so the member's own profile is
    // the one checked.
    if (shares.size() == 1) {
        const Outcome o = CheckShare(capacity, result, shares.front());
        if (!o.done)
            return false;
        holds = o.holds;
        NoteCriticalUtilisation(capacity, result, holds, o.governing, o.buckles);
        return true;
    }
    // Each profile's sections in turn; the result shows the governing profile's values, with the
    // largest utilisations over all.
    static constexpr int largestOf[] = {28, 29, 30, 20, 21, 56, R::fieldMaxSectionUtilisation,
                                        R::fieldMaxComparisonStress};
    double largest[std::size(largestOf)];
    // −1 marks a field that no share gave a value. Only entries from 0 up are written back at the
    // end, so a field that reads not applicable throughout keeps doing so.
    std::fill(std::begin(largest), std::end(largest), -1.0);
    int maxClass = 0;
    Outcome all;
    all.done = all.holds = true;
    all.governing = -1;
    std::size_t worst = 0;
    // Each CheckShare overwrites the same result, so whatever is needed across shares has to be
    // picked up before the next turn.
    for (std::size_t i = 0; i < shares.size(); ++i) {
        m_pProfileInCheck = shares[i].profile;
        const Outcome o = CheckShare(capacity, result, shares[i]);
        // A share that cannot be checked ends the whole member without an answer, as the remaining
        // shares would say nothing about this part.
        if (!o.done)
            return false;
        all.holds = all.holds && o.holds;
        all.buckles = all.buckles || o.buckles;
        // The first value goes through Larger as well, so that all shares are compared on the same
        // terms.
        const double governing = i == 0 ? Larger(o.governing, o.governing) : Larger(all.governing, o.governing);
        // Equal values keep the earlier share, as only a strictly larger one replaces it.
        if (i == 0 || governing > all.governing)
            worst = i;
        all.governing = governing;
        for (std::size_t f = 0; f < std::size(largestOf); ++f) {
            const float v = result->GetFieldFloat(largestOf[f]);
            if (v < ksNotApplicable)
                largest[f] = std::max<double>(largest[f], v);
        }
        maxClass = std::max(maxClass, result->GetFieldInt(R::fieldMaxClass));
    }
    // The result now holds the last share's values. With governing values of 0.7, 0.9 and 0.6 the
    // second share is run once more to bring its factors back; if the worst was the last, they are
    // already there.
    if (worst + 1 != shares.size()) {
        m_pProfileInCheck = shares[worst].profile;
        if (!CheckShare(capacity, result, shares[worst]).done)
            return false;
    }
    // Has to follow the second run, which would overwrite it. A fire or cold factor shown thus
    // belongs to the governing profile, while a utilisation of 0.5 there gives way to 0.8 from
    // another profile.
    for (std::size_t f = 0; f < std::size(largestOf); ++f)
        if (largest[f] >= 0)
            result->SetFieldFloat(ToField(largest[f]), largestOf[f]);
    result->SetFieldInt(maxClass, R::fieldMaxClass);
    holds = all.holds;
    NoteCriticalUtilisation(capacity, result, holds, all.governing, all.buckles);
    return true;
}

// One share of the member: its sections, the profile's resistances and its share of the member's
// critical force and moment.
CStalEuroStavKsElem::Outcome CStalEuroStavKsElem::CheckShare(CStaalKapStavRec* capacity, CStalKapStavResultEuro* result,
                                                             const Share& share)
{
    Outcome outcome;
    Context c;
    // The class is still unknown, so 0 is passed. CheckMemberClass finds it from the sections
    // gathered here, and only then can areas and moduli be read.
    if (!MakeContext(c, capacity, 0)) {
        result->SetFieldInt(0, R::fieldStatus);
        return outcome;
    }
    c.share = &share;
    // An empty list stands for the undivided member and keeps all its sections.
    if (!share.sections.empty())
        c.sections = share.sections;
    const double limit = c.euroMaterial ? c.euroMaterial->GetClass4FireTemperatureLimit() : 350.0;
    const int sectionClass = CheckMemberClass(capacity, result, c.sections, c.material, limit);
    // Class 0 means that no class could be settled or that it is not allowed; the share is then
    // left undone.
    if (!sectionClass)
        return outcome;
    c.sectionClass = sectionClass;

    const K::Buckling by = CheckFlexuralBuckling(c, result, CStlProfil::axisY);
    const K::Buckling bz = CheckFlexuralBuckling(c, result, CStlProfil::axisZ);
    const K::Buckling bt = CheckTorsionalBuckling(c, result);
    bool ltApplies = false;
    int ltAxis = CStlProfil::axisY;
    double lambdaLT = 0, chiLTMod = 1;
    const double chiLT = CheckLateralTorsionalBuckling(c, result, ltApplies, ltAxis, lambdaLT, chiLTMod);
    // Flexural buckling about z and torsional buckling enter the same expression, so the smaller
    // factor represents both.
    const double chiZT = bt.applies ? std::min(bz.chi, bt.chi) : bz.chi;
    // Utilisations are divided by these factors below. A factor of 0, as χ_LT is for a slenderness
    // without bound, or NaN ends the share with status 0.
    if (!(by.chi >= zero) || !(chiZT >= zero) || !(chiLT >= zero)) {
        result->SetFieldInt(0, R::fieldStatus);
        return outcome;
    }
    const bool ltAboutZ = ltAxis == CStlProfil::axisZ;

    auto* euroCapacity = c.euroCapacity;
    const int method = euroCapacity ? euroCapacity->GetFieldInt(CStaalKapStavEuroRec::fieldMethod) : K::methodFire;
    K::InteractionInput in;
    in.method = method;
    in.fire = c.fire;
    in.sectionClass = sectionClass;
    const int group = c.geometry->GetProfileGroupType();
    in.hollow = group == groupCircularHollow || group == groupRectangularHollow;
    in.bucklingY = by.applies;
    in.bucklingZ = bz.applies;
    in.torsional = bt.applies;
    in.lt = ltApplies;
    // A copy is passed because the call may write its axis, and ltAxis must stay that of the check
    // made above. The null record asks about the set-up alone, not about this combination's
    // moments.
    int setUpAxis = ltAxis;
    in.torsionalDeformation = ltApplies || IsLateralTorsionalCheckNeeded(setUpAxis, nullptr);
    in.ltAxis = ltAxis;
    in.lambdaY = by.lambda;
    in.lambdaZ = bz.lambda;
    in.lambdaT = bt.lambda;
    in.chiY = by.chi;
    in.chiZ = bz.chi;
    in.chiT = bt.chi;
    in.chiLT = chiLT;
    in.ncrY = by.ncr;
    in.ncrZ = bz.ncr;
    in.ncrT = bt.ncr;
    in.cmy = GetMomentFactorY(capacity);
    in.cmz = GetMomentFactorZ(capacity);
    // k_y,θ = 0.47 and k_E,θ = 0.31 give about 1.52. The ratio is 0 once no stiffness is left,
    // which avoids the division.
    if (c.fire) {
        const double kE = c.material->GetModulusReduction();
        in.yieldToModulus = kE > 0 ? c.material->GetYieldReduction() / kE : 0.0;
    }
    in.wplY = c.geometry->GetSectionModulus(CStlProfil::axisY, 1, nullptr);
    in.welY = c.geometry->GetSectionModulus(CStlProfil::axisY, 3, nullptr);
    in.wplZ = c.geometry->GetSectionModulus(CStlProfil::axisZ, 1, nullptr);
    in.welZ = c.geometry->GetSectionModulus(CStlProfil::axisZ, 3, nullptr);
    in.it = c.geometry->GetTorsionConstant();
    in.iy = c.geometry->GetSecondMoment(CStlProfil::axisY, 3, nullptr);
    in.area = c.geometry->GetArea(sectionClass == 4 ? 4 : 3, nullptr);
    in.wY = GetMemberModulus(c, CStlProfil::axisY, sectionClass == 4 ? 4 : 3);
    // Needed by Annex A outside fire and left at 0 otherwise. A stepped member's uniform critical
    // moment is used whole, without the share's moment factor, since a uniform moment is equally
    // large in every profile.
    in.lambda0 = 0;
    if (method == K::methodAnnexA && !c.fire) {
        if (share.uniformCriticalMoment > 0) {
            const double lambda = K::GetLTSlenderness(GetLTModulus(c, ltAxis), c.fy, share.uniformCriticalMoment);
            in.lambda0 = lambda < K::largest ? lambda : 0.0;
        } else {
            in.lambda0 = GetLTSlendernessUniformMoment(capacity, sectionClass);
        }
    }
    in.kc = euroCapacity ? euroCapacity->GetFieldFloat(CStaalKapStavEuroRec::fieldKc) : 1.0;
    // Plastic resistances are cross-section values and take γM0, unlike the rest of the input,
    // which rests on γM1.
    const double gamma0 = c.material->GetMaterialFactor(c.fire, CStaalMatKsRec::factorM0);
    in.mplYRd = gamma0 > 0 ? 1000.0 * in.wplY * c.fy / gamma0 : 0.0;
    in.mplZRd = gamma0 > 0 ? 1000.0 * in.wplZ * c.fy / gamma0 : 0.0;
    const double betaLT = ltAboutZ ? in.cmz : in.cmy;
    const bool compressed = IsCompressedAnywhere(capacity);
    const ClassResistances held = GetClassResistances(c);
    const bool checkedY = IsFlexuralBucklingYApplicable(capacity), checkedZ = IsFlexuralBucklingZApplicable(capacity);

    // Largest values over the sections, with what belongs to them.
    struct Largest {
        // Each expression keeps the companions of the section that made it largest, so k_yy and
        // k_zy may be shown from different sections. The C values and C_m follow the y expression.
        double y = 0, z = 0, lt = 0;
        double nOverChiY = none, muY = none, kyy = none, kyz = none;
        double nOverChiZ = none, muZ = none, kzy = none, kzz = none;
        double mbRd = none, uLTMod = none, mbRdMod = none, muLT = none, kLT = none;
        double nOverChiT = 0, section = 0, comparison = 0, uVz = 0, uVy = 0;
        int flange1 = 0, flange2 = 0;
        K::InteractionFactors factors;
        bool any = false;
    } m;
    // The member result's shear-buckling resistances, which the sections' checks leave as they are.
    const double vbz = result->GetFieldFloat(R::fieldVbRdZ), vby = result->GetFieldFloat(R::fieldVbRdY);
    CStalTverrsnitt::MaterialMemo memo;
    for (CStalTverrsnitt* section : c.sections) {
        CStalTverrsnitt::MemberValues v;
        section->GetMemberValues(capacity, CStaalMatKsRec::factorM1, ltAboutZ ? CStlProfil::axisZ : CStlProfil::axisY,
                                 memo, v);
        CStalKapTverrResult* sectionResult = v.result;
        // Has to come before the values are copied out below, as it raises the utilisations and
        // lowers the resistances in v.
        HoldToMemberClass(held, sectionResult, sectionClass, v);
        const float uN = v.uN, uMy = v.uMy, uMz = v.uMz, n = v.n, my = v.my, mz = v.mz, vy = v.vy, vz = v.vz;
        const float myRd = v.myRd, mzRd = v.mzRd;

        // Starts as the bending utilisation about the lateral-torsional axis. Under tension the
        // force relieves the compressed flange, so the normal stress utilisation is taken where it
        // is smaller.
        double uLT = ltAboutZ ? uMz : uMy;
        float normal = 0;
        if (n >= zero && section->GetNormalStressUtilisation(capacity, ltAxis, normal) && normal < uLT)
            uLT = normal;
        const double ratio = v.stressRatio;

        // Only these six values change from section to section; the rest of the input belongs to
        // the member and is set once before the loop.
        in.uN = uN;
        in.uMy = uMy;
        in.uMz = uMz;
        in.n = n;
        in.my = my;
        in.mz = mz;
        // k_zy multiplies M_y in (6.62) whether or not M_z acts: it is never dropped.
        const K::InteractionFactors k = K::GetInteractionFactors(in);

        K::SectionInput s;
        s.fire = c.fire;
        s.bucklingY = by.applies;
        s.bucklingZ = bz.applies;
        s.torsional = bt.applies;
        s.checkedY = checkedY;
        s.checkedZ = checkedZ;
        s.lt = ltApplies;
        s.ltAxis = ltAxis;
        s.n = n;
        s.uN = uN;
        s.uMy = uMy;
        s.uMz = uMz;
        s.uLT = uLT;
        s.chiY = by.chi;
        s.chiZ = bz.chi;
        s.chiT = bt.chi;
        s.chiLT = chiLT;
        s.chiLTTension = adjustLTForTension(chiLT, n, ratio);
        double muLT = none;
        // In fire the lateral-torsional expression takes buckling about the other axis into its
        // factor. λ̄ = 1.2 and β_M = 1.3 give μ_LT = 0.15·1.2·1.3 − 0.15 = 0.084; a member without
        // compression has k_LT = 1.
        if (c.fire && ltApplies) {
            const double lambdaOther = ltAboutZ ? by.lambda : bz.lambda;
            const double chiOther = ltAboutZ ? by.chi : bz.chi;
            s.kLT = compressed ? K::GetLTInteractionFactor(uN, lambdaOther, chiOther, betaLT) : 1.0;
            muLT = std::min(0.15 * lambdaOther * betaLT - 0.15, 0.9);
            // A factor of 0, below 0 or NaN would let the moment lower the sum, so it becomes the
            // largest float.
            if (!(s.kLT > 0))
                s.kLT = K::largest;
        }
        const K::Expressions x = K::GetSectionExpressions(s, k);
        // A section may have no result for this record; its expressions still count towards the
        // member's.
        if (sectionResult) {
            sectionResult->SetFieldFloat(ToField(x.y), CStalKapTverrResult::fieldMemberY);
            sectionResult->SetFieldFloat(ToField(x.z), CStalKapTverrResult::fieldMemberZ);
            sectionResult->SetFieldFloat(ToField(x.lt), CStalKapTverrResult::fieldMemberLT);
        }
        // The first section is taken whatever its value, so the companions are real figures even
        // where every expression is 0.
        if (!m.any || x.y > m.y) {
            m.y = x.y;
            m.nOverChiY = by.chi > 0 ? uN / by.chi : none;
            m.muY = k.muY;
            m.kyy = k.kyy;
            m.kyz = k.kyz;
            m.factors = k;
        }
        if (!m.any || x.z > m.z) {
            m.z = x.z;
            m.nOverChiZ = chiZT > 0 ? uN / chiZT : none;
            m.muZ = k.muZ;
            m.kzy = k.kzy;
            m.kzz = k.kzz;
        }
        const double mRd = ltAboutZ ? mzRd : myRd;
        const double uM = ltAboutZ ? uMz : uMy;
        // χ_LT = 0.7 on a resistance of 200 kNm gives M_b,Rd = 140 kNm. The resistance is the
        // governing section's, after the hold to the member's class.
        if (ltApplies && (!m.any || x.lt > m.lt)) {
            m.lt = x.lt;
            m.mbRd = chiLT * mRd;
            m.uLTMod = chiLTMod > 0 ? uM / chiLTMod : none;
            m.mbRdMod = chiLTMod * mRd;
            m.muLT = muLT;
            m.kLT = s.kLT;
        }
        m.any = true;
        if (bt.applies && bt.chi > 0)
            m.nOverChiT = Larger(m.nOverChiT, uN / bt.chi);
        double sectionUtilisation = 0;
        if (sectionResult) {
            sectionUtilisation = sectionResult->GetFieldFloat(CStalKapTverrResult::fieldUtilisation9);
            m.section = Larger(m.section, sectionUtilisation);
            m.comparison = Larger(m.comparison, sectionResult->GetFieldFloat(CStalKapTverrResult::fieldComparisonStress));
            m.flange1 = std::max(m.flange1, sectionResult->GetFieldInt(CStalKapTverrResult::fieldFlangeBuckling));
            if (KsCast<CStalKapTverrResultEuro*>(sectionResult))
                m.flange2 = std::max(m.flange2, sectionResult->GetFieldInt(CStalKapTverrResultEuro::fieldFlangeBuckling2));
        }
        // The largest float means that shear buckling sets no limit, so no utilisation is formed
        // from it.
        if (vbz > 0 && vbz < K::largest)
            m.uVz = Larger(m.uVz, std::fabs(vz) / vbz);
        if (vby > 0 && vby < K::largest)
            m.uVy = Larger(m.uVy, std::fabs(vy) / vby);
        // Written as negated comparisons so that NaN counts as a failure. Every failing section is
        // noted by position, not just the governing one.
        const bool failing = !(x.y <= 1) || !(x.z <= 1) || !(x.lt <= 1) || !(sectionUtilisation <= 1) ||
                             (sectionResult && sectionResult->GetFieldInt(CStalKapTverrResult::fieldFlangeBuckling) > 1);
        if (failing)
            NoteFailureAt(section->GetPosition());
    }

    StoreResultHead(result, m.section, m.comparison, sectionClass);
    // Groups that do not apply show "not applicable" in every field.
    StoreResultGroup(result, by.applies || m.y > zero,
                     {{28, m.y}, {20, m.nOverChiY}, {22, m.muY}, {65, m.kyy}, {66, m.kyz}}, {17, 8});
    // As for y, the group is also stored when buckling about the axis is off but the expression is
    // above 0, as with bending alone. The torsional and lateral-torsional groups below depend on
    // their check alone.
    StoreResultGroup(result, bz.applies || m.z > zero,
                     {{29, m.z}, {21, m.nOverChiZ}, {23, m.muZ}, {67, m.kzy}, {68, m.kzz}}, {18, 9});
    StoreResultGroup(result, bt.applies, {{56, m.nOverChiT}}, {55, 57, 58});
    StoreResultGroup(result, ltApplies, {{30, m.lt}, {19, m.mbRd}, {61, m.uLTMod}, {60, m.mbRdMod}}, {10, 15, 7, 16});
    // Fire and cold results share the record, so each state marks the other's fields as not
    // applicable: μ_LT and k_LT outside fire, the C_m values in fire.
    result->SetFieldFloat(c.fire ? ToField(m.muLT) : none, 24);
    result->SetFieldFloat(c.fire ? ToField(m.kLT) : none, 27);
    result->SetFieldFloat(ToField(m.factors.cyy), R::fieldCyy);
    result->SetFieldFloat(ToField(m.factors.cyz), 70);
    result->SetFieldFloat(ToField(m.factors.czy), 71);
    result->SetFieldFloat(ToField(m.factors.czz), R::fieldCzz);
    result->SetFieldFloat(c.fire ? none : ToField(m.factors.cmy), R::fieldUsedCmy);
    result->SetFieldFloat(c.fire ? none : ToField(m.factors.cmz), R::fieldUsedCmz);

    // Has to run before the status is read below, which is how a web failing in shear buckling
    // reaches the outcome.
    SetCheckStatus(result, m.flange1, m.flange2, m.uVz, m.uVy);
    // Shear utilisations and flange codes are not ratios of this kind and are judged separately in
    // what follows.
    outcome.governing = Larger(Larger(Larger(m.y, m.z), m.lt), m.section);
    // The status (UtnW) is the web's own result, plate and shear buckling; a failure elsewhere in
    // the member does not make it "Ikke OK".
    outcome.holds = outcome.governing <= 1 && m.flange1 <= 1 && m.flange2 <= 1;
    if (result->GetFieldInt(R::fieldStatus) == 2)
        outcome.holds = false;
    outcome.buckles = by.applies || bz.applies || bt.applies || ltApplies;
    outcome.done = true;
    return outcome;
}

// A member whose sections differ in profile is checked profile by profile, each on its own
// sections (EN 1993-1-1 6.3.4 (4): each section with its own resistance and the critical force
// there). The line's critical factor is one for the member, so each profile takes the member's
// N_cr times its share of the member's largest compression, and M_cr times its share of the
// largest moment. The member's M_cr is its own, of its profiles where they are
// (SteppedOwnCriticalMoment). Where that cannot be formed, a bound: the lateral-torsional
// stiffness is a sum of EI_z, GI_t and EI_w terms while the load term does not depend on the
// section (doubly symmetric profiles, one load height), so the stepped member's M_cr is at least
// r·M_cr of the member made of profile q throughout, r the least ratio of those constants over the
// profiles to q's, and the best q is taken. Where that bound does not hold either (a mono-symmetric
// profile), the member keeps one profile, the one of least area, over all its sections.
std::vector<CStalEuroStavKsElem::Share> CStalEuroStavKsElem::SharesOf(CStaalKapStavRec* capacity)
{
    std::vector<CStalTverrsnitt*> sections = GetSteelSections();
    // Profiles are told apart by pointer and kept in order of first appearance, which is also the
    // order in which the shares are checked.
    std::vector<CStalGeomKsRec*> profiles;
    for (CStalTverrsnitt* section : sections) {
        CStalGeomKsRec* geometry = section->GetGeometry();
        if (geometry && std::find(profiles.begin(), profiles.end(), geometry) == profiles.end())
            profiles.push_back(geometry);
    }
    // A single default share stands for the member left whole; its empty section list makes
    // CheckShare use all sections.
    const std::vector<Share> one(1);
    if (profiles.size() < 2)
        return one;
    int axis = CStlProfil::axisY;
    const bool lt = IsLateralTorsionalCheckNeeded(axis, capacity);
    double criticalMoment = 0, uniformCriticalMoment = 0;
    if (lt) {
        // The uniform moment's serves Annex A's λ̄_0 alone.
        auto* euro = KsCast<CStaalKapStavEuroRec*>(capacity);
        const bool annexA = !euro || euro->GetFieldInt(CStaalKapStavEuroRec::fieldMethod) == K::methodAnnexA;
        criticalMoment = SteppedOwnCriticalMoment(capacity, axis, capacity->GetFieldFloat(CStaalKapStavRec::fieldC1),
                                                  capacity->GetFieldFloat(CStaalKapStavRec::fieldZg), true);
        // Outside Annex A the uniform value is not needed, and M_cr is copied so that the tests
        // for a value above 0 still pass. The uniform solution is skipped when M_cr itself failed.
        uniformCriticalMoment = criticalMoment > 0 && annexA ? SteppedOwnCriticalMoment(capacity, axis, 1.0, 0.0, false)
                                : criticalMoment;
        // An answer of 0 means the member's own value could not be formed, and both values are
        // then replaced by the bound, so they rest on the same method.
        if (!(criticalMoment > 0) || !(uniformCriticalMoment > 0)) {
            for (CStalGeomKsRec* p : profiles)
                if (std::fabs(p->GetMonosymmetryDistance(axis, true)) >= 1e-7 ||
                    std::fabs(p->GetMonosymmetryDistance(axis, false)) >= 1e-7)
                    return one;
            criticalMoment = SteppedCriticalMoment(capacity, profiles, axis,
                                                   capacity->GetFieldFloat(CStaalKapStavRec::fieldC1),
                                                   capacity->GetFieldFloat(CStaalKapStavRec::fieldC2),
                                                   capacity->GetFieldFloat(CStaalKapStavRec::fieldZg), true);
            uniformCriticalMoment = SteppedCriticalMoment(capacity, profiles, axis, 1.0, 0.0, 0.0, false);
        }
        // With neither an own value nor a bound, the member is not divided.
        if (!(criticalMoment > 0) || !(uniformCriticalMoment > 0))
            return one;
    }
    // Largest compression as a positive number and largest moment, by size, about the
    // lateral-torsional axis. Tension gives a negative number here and leaves the compression at
    // 0.
    auto forces = [&](const std::vector<CStalTverrsnitt*>& of, double& compression, double& moment) {
        compression = 0;
        moment = 0;
        for (CStalTverrsnitt* section : of) {
            float n = 0, my = 0, mz = 0;
            if (!section->GetSectionForces(capacity, n, my, mz))
                continue;
            compression = std::max(compression, -static_cast<double>(n));
            moment = std::max(moment, std::fabs(static_cast<double>(axis == CStlProfil::axisZ ? mz : my)));
        }
    };
    double memberCompression = 0, memberMoment = 0;
    forces(sections, memberCompression, memberMoment);
    std::vector<Share> shares;
    for (CStalGeomKsRec* p : profiles) {
        Share share;
        share.profile = p;
        for (CStalTverrsnitt* section : sections)
            if (section->GetGeometry() == p)
                share.sections.push_back(section);
        double compression = 0, moment = 0;
        forces(share.sections, compression, moment);
        // 300 kN in a profile of a member with 400 kN gives 0.75. A member without compression
        // gets 1 throughout, which leaves N_cr unscaled; the moment share follows the same rule.
        share.compression = memberCompression > 0 ? std::min(compression / memberCompression, 1.0) : 1.0;
        share.moment = memberMoment > 0 ? std::min(moment / memberMoment, 1.0) : 1.0;
        share.criticalMoment = criticalMoment;
        share.uniformCriticalMoment = uniformCriticalMoment;
        shares.push_back(std::move(share));
    }
    return shares;
}

// The stepped member's own elastic critical moment: lateral bending and twist over the member as
// built, each profile's I_z, I_T, I_w and z_j on its sections (the step halfway between the last
// section of one profile and the first of the next), under the member's diagram and load height.
// The user's C1 holds as for one profile: at most C1 over the diagram's elastic C1 (of the
// stepped member without mono-symmetry or load height) times the elastic value. Only where the
// diagram spans the lateral-torsional length: a diagram mapped onto a shorter length would set
// the stiffer profiles beside sections they do not reach. ownDiagram false: a uniform moment,
// either side the member's moments take (Annex A's λ̄_0).
double CStalEuroStavKsElem::SteppedOwnCriticalMoment(CStaalKapStavRec* capacity, int axis, double c1, double zgMm,
                                                     bool ownDiagram)
{
    // Every way in which the value cannot be formed answers 0, which sends SharesOf on to the
    // bound. The critical factors are solved for the member as a row of pieces over a length
    // running from 0 to 1.
    CStaalMatKsRec* material = GetSteelMaterial();
    const float lengthLT = GetCheckedLTLength();
    LTDiagram diagram;
    if (!material || !capacity || !GetLTMomentDiagram(capacity, axis, lengthLT, diagram))
        return 0;
    std::vector<std::pair<double, CStalGeomKsRec*>> along;
    for (CStalTverrsnitt* section : GetSteelSections()) {
        if (!section->GetGeometry())
            return 0;
        along.emplace_back(section->GetPosition(), section->GetGeometry());
    }
    // The pieces have to run from one end to the other. The stable sort keeps two sections at the
    // same position in their given order, so a step placed exactly there does not swap its sides.
    std::stable_sort(along.begin(), along.end(), [](auto& a, auto& b) { return a.first < b.first; });
    // Relies on at least one section, which holds since SharesOf comes here with two or more
    // profiles.
    const double x0 = along.front().first, span = along.back().first - x0;
    // The sections must cover the lateral-torsional length to within a thousandth, 6 mm on 6000
    // mm.
    if (!(span > 0) || std::fabs(span - lengthLT) > 1e-3 * lengthLT)
        return 0;
    const bool fire = material->IsFireActive();
    const double e = 1000.0 * material->GetElasticModulus(fire), g = 1000.0 * material->GetShearModulus(fire);
    // Bending about one axis buckles sideways about the other, so the lateral stiffness is the
    // second moment about that other axis.
    const int other = axis == CStlProfil::axisZ ? CStlProfil::axisY : CStlProfil::axisZ;
    // member carries mono-symmetry and load height, plain does not. plain supplies the elastic C1
    // against which the user's C1 is measured.
    KsCriticalMoment::SteppedMember member, plain;
    member.length = plain.length = diagram.length;
    member.k = plain.k = diagram.k;
    for (std::size_t i = 0; i < along.size(); ++i) {
        // Neighbouring sections of the same profile form one piece, so a new one starts only where
        // the profile changes.
        if (i > 0 && along[i].second == along[i - 1].second)
            continue;
        CStalGeomKsRec* p = along[i].second;
        KsCriticalMoment::Piece piece;
        // Sections at 0 and 3000 mm of one profile and at 4000 and 6000 mm of the next put the
        // step at 3500/6000 ≈ 0.583.
        piece.from = i == 0 ? 0.0 : (0.5 * (along[i - 1].first + along[i].first) - x0) / span;
        piece.eiz = e * p->GetSecondMoment(other, 3, nullptr);
        piece.git = g * p->GetTorsionConstant();
        piece.eiw = e * p->GetWarpingConstant();
        plain.pieces.push_back(piece);
        // The two distances change places with the diagram's sense, so that zjPositive always goes
        // with positive values of the diagram.
        const double sagging = p->GetMonosymmetryDistance(axis, true), hogging = p->GetMonosymmetryDistance(axis, false);
        piece.zjPositive = diagram.positive ? sagging : hogging;
        piece.zjNegative = diagram.positive ? hogging : sagging;
        piece.zg = ownDiagram ? zgMm / 1000.0 : 0.0;
        member.pieces.push_back(piece);
    }
    using KsCriticalMoment::CriticalFactor;
    const auto flat = [](double) { return 0.0; };
    if (!ownDiagram) {
        // The side of the largest moment, and the other where the member's moment takes it too.
        double least = CriticalFactor(member, [](double) { return 1.0; }, flat, {});
        bool bothSides = diagram.eitherSide;
        // Samples 65 points, both ends included. The small negative limit keeps rounding near zero
        // from counting as a change of side.
        for (int i = 0; i <= 64 && !bothSides; ++i)
            bothSides = diagram.m(i / 64.0) < -1e-3;
        if (bothSides) {
            const double negative = CriticalFactor(member, [](double) { return -1.0; }, flat, {});
            // When both sides are needed and one of them has no solution, the answer is 0 and not
            // the other side's value.
            least = least > 0 && negative > 0 ? std::min(least, negative) : 0.0;
        }
        return least > 0 ? least : 0.0;
    }
    bool plainOnly = true;
    for (const KsCriticalMoment::Piece& piece : member.pieces)
        plainOnly = plainOnly && piece.zjPositive == 0 && piece.zjNegative == 0 && piece.zg == 0;
    // The reference for C1: the plain member under a uniform moment of 1.
    const double uniform = CriticalFactor(plain, [](double) { return 1.0; }, flat, {});
    // With a uniform value of 200 and 260 under the diagram, the elastic C1 is 1.3. A user's C1 of
    // 1.17 scales the critical value by 0.9, so 250 becomes 225; a C1 above 1.3 changes nothing.
    // Without mono-symmetry or load height the plain solution is the member's own and is not
    // solved again.
    auto own = [&](const std::function<double(double)>& m, const std::function<double(double)>& slope) {
        const double elastic = uniform > 0 ? CriticalFactor(plain, m, slope, diagram.kinks) : 0.0;
        const double elasticC1 = uniform > 0 ? elastic / uniform : 0.0;
        const double critical = plainOnly ? elastic : CriticalFactor(member, m, slope, diagram.kinks);
        return elasticC1 > 0 && critical > 0 ? std::min(c1 / elasticC1, 1.0) * critical : 0.0;
    };
    double mcr = own(diagram.m, diagram.slope);
    // Where the moments may act either way, the mirrored diagram is solved with its slope mirrored
    // too, and the smaller value counts.
    if (mcr > 0 && diagram.eitherSide) {
        const auto m = diagram.m, slope = diagram.slope;
        const double mirrored = own([m](double xi) { return -m(xi); }, [slope](double xi) { return -slope(xi); });
        mcr = mirrored > 0 ? std::min(mcr, mirrored) : 0.0;
    }
    return mcr;
}

// Forms the bound for each profile q in turn. If q gives 500 kNm and the weakest ratio to it is
// 0.6, the bound is 300; a weaker profile giving 280 with ratio 1 offers 280, and 300 is kept. An
// answer of 0 means that no profile gave a bound.
double CStalEuroStavKsElem::SteppedCriticalMoment(CStaalKapStavRec* capacity,
                                                  const std::vector<CStalGeomKsRec*>& profiles, int axis, double c1,
                                                  double c2, double zgMm, bool ownDiagram)
{
    const int other = axis == CStlProfil::axisZ ? CStlProfil::axisY : CStlProfil::axisZ;
    struct Constants {
        double iz, it, iw;
    };
    std::vector<Constants> constants;
    for (CStalGeomKsRec* p : profiles)
        constants.push_back({p->GetSecondMoment(other, 3, nullptr), p->GetTorsionConstant(), p->GetWarpingConstant()});
    // A term q lacks bounds nothing.
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 1.0; };
    double best = 0;
    for (std::size_t q = 0; q < profiles.size(); ++q) {
        const double mcr = GetCriticalMoment(capacity, GetCheckedLTLength(), profiles[q], axis, c1, c2, zgMm, ownDiagram);
        // An unbounded moment for one profile leaves the whole member unbounded and is passed on
        // unscaled.
        if (!(mcr < K::largest))
            return K::largest;
        // Starts at 1, so a profile stiffer than q does not raise the bound above q's own critical
        // moment.
        double r = 1;
        for (const Constants& p : constants)
            r = std::min({r, ratio(p.iz, constants[q].iz), ratio(p.it, constants[q].it), ratio(p.iw, constants[q].iw)});
        if (mcr > 0 && r > 0)
            best = std::max(best, r * mcr);
    }
    return best;
}

void CStalEuroStavKsElem::SetCheckStatus(CStalKapStavResultEuro* result, int flangeCode1, int flangeCode2, double uVz,
                                         double uVy)
{
    // The clamp keeps the text id within its three entries, whatever code a section returns.
    result->SetFieldInt(statusTextBase + std::clamp(flangeCode1, 0, 2), R::fieldFlangeBucklingStatus);
    result->SetFieldInt(statusTextBase + std::clamp(flangeCode2, 0, 2), R::fieldFlangeBucklingStatus2);
    // Starts from at least 1, so a completed check never shows the 0 of an uncompleted one: codes
    // 0 and 1 give 1, codes 2 and 0 give 2.
    int status = std::max({flangeCode1, flangeCode2, 1});
    // Shear counts only in a direction where shear buckling applies. The negated comparison makes
    // a NaN utilisation fail.
    if (result->GetFieldInt(R::fieldShearBucklingZ) && !(uVz <= 1))
        status = 2;
    if (result->GetFieldInt(R::fieldShearBucklingY) && !(uVy <= 1))
        status = 2;
    result->SetFieldInt(std::min(status, 2), R::fieldStatus);
}
