/*
 * Adds the Eurocode fields to the steel material and keeps the dependent ones in step: a new grade
 * brings the strengths above 40 mm, a new E or ν brings a new G. National values come from a set
 * object that is rebuilt when field 8 calls for another one. The partial factors exist twice: the
 * design factor is read from the fields, which the user may edit, while the γ getters answer from
 * the set. Setting the annex copies the set's factors over the fields.
 */
#include "StaalMatEuroRec.h"

#include "KsGlobals.h"
#include "StalNasjonalDefault.h"

#include <cmath>

KS_IMPLEMENT_SERIAL(CStaalMatEuroRec, CStaalMatKsRec, 510)

namespace {
constexpr std::int32_t defaultAnnex = CStalNasjonalDefault::annexRecommended;
// The recommended set's partial factors (EN 1993-1-1 6.1 NOTE 2B, EN 1993-1-2 2.3): a new
// material agrees with its field 8.
constexpr float defaultGammaM0 = 1.0f;
constexpr float defaultGammaM1 = 1.0f;
constexpr float defaultGammaM2 = 1.25f;
// The S235 values for 40 < t ≤ 80 mm, matching grade 1, with which a new record starts.
constexpr float defaultFyThick = 215.0f;
constexpr float defaultFuThick = 360.0f;
constexpr float defaultPoisson = 0.3f;
constexpr float defaultExpansion = 1.2e-5f;
constexpr float defaultGammaMfi = 1.0f;
}

CStaalMatEuroRec::CStaalMatEuroRec()
    : m_nAnnex(defaultAnnex), m_fGammaM1(defaultGammaM1), m_fGammaM2(defaultGammaM2), m_fFyThick(defaultFyThick),
      m_fFuThick(defaultFuThick), m_fPoisson(defaultPoisson), m_fExpansion(defaultExpansion),
      m_fGammaMfi(defaultGammaMfi)
{
    // A base class member, so it can't stand in the initializer list; this replaces the 1.1 set by
    // the base constructor.
    m_fGammaM0 = defaultGammaM0;
    ReplaceNationalSet(defaultAnnex);
}

// Defined here, not in the header, because the unique_ptr needs the complete set class to delete
// it.
CStaalMatEuroRec::~CStaalMatEuroRec() = default;

void CStaalMatEuroRec::DescribeFields(CKsDataExchange* pDX)
{
    using namespace KsField;
    constexpr unsigned lowerAndUser = hasDefault | fixedLower | userLower | userUpper;
    constexpr unsigned allLimits = lowerAndUser | fixedUpper;
    CStaalMatKsRec::DescribeFields(pDX);
    // Has to follow the base call, which describes field 4 with the default 1.1.
    RedefineFloatField(pDX, fieldGammaM0, lowerAndUser, 0, "%.2f", defaultGammaM0, 0.1f, 0, 1.0f, 2.0f);
    AddIntField(pDX, &m_nAnnex, fieldAnnex, hasDefault, 0, nullptr, defaultAnnex);
    AddFloatField(pDX, &m_fGammaM1, fieldGammaM1, lowerAndUser, 0, "%.2f", defaultGammaM1, 0.1f, 0, 1.0f, 2.0f);
    AddFloatField(pDX, &m_fGammaM2, fieldGammaM2, lowerAndUser, 0, "%.2f", defaultGammaM2, 0.1f, 0, 1.0f, 2.0f);
    AddFloatField(pDX, &m_fFyThick, fieldFyThick, lowerAndUser, 0, "%.0f", defaultFyThick, 100.0f, 0, 100.0f, 1000.0f);
    AddFloatField(pDX, &m_fFuThick, fieldFuThick, lowerAndUser, 0, "%.0f", defaultFuThick, 100.0f, 0, 100.0f, 1000.0f);
    AddFloatField(pDX, &m_fPoisson, fieldPoisson, allLimits, 0, "%.2f", defaultPoisson, 0, 0.5f, 0.2f, 0.5f);
    AddFloatField(pDX, &m_fExpansion, fieldExpansion, allLimits, 0, "%.3e", defaultExpansion, 0, 1e-4f, 1e-6f, 1e-4f);
    AddFloatField(pDX, &m_fGammaMfi, fieldGammaMfi, lowerAndUser, 0, "%.2f", defaultGammaMfi, 0.1f, 0, 1.0f, 2.0f);
}

bool CStaalMatEuroRec::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    // The base goes first: it can refuse the change, and for a new grade it stores the strengths
    // up to 40 mm.
    if (!CStaalMatKsRec::OnFieldChanged(value, flags, destination, id))
        return false;
    if (!(flags & KsChange::checkAfter))
        return true;
    unsigned dependent = DependentFlags(flags);
    if (id == fieldGrade) {
        // Grade 3 (S355) stores 335 and 470 here, after the base's 355 and 510. Grade 0 finds no
        // row, so all five fields stay as they are.
        if (const Grade* grade = FindGrade(m_nGrade)) {
            ChangeFieldFloat(grade->fy[upTo80], dependent, nullptr, fieldFyThick);
            ChangeFieldFloat(grade->fu[upTo80], dependent, nullptr, fieldFuThick);
            // Density, ν and α return to their defaults, so the user's own values are lost when a
            // grade is chosen; E is not touched.
            ChangeFieldFloat(GetFieldDefault(fieldDensity), dependent, nullptr, fieldDensity);
            ChangeFieldFloat(GetFieldDefault(fieldPoisson), dependent, nullptr, fieldPoisson);
            ChangeFieldFloat(GetFieldDefault(fieldExpansion), dependent, nullptr, fieldExpansion);
        }
    } else if (id == fieldE || id == fieldPoisson) {
        UpdateShearModulus(dependent);
    }
    return true;
}

void CStaalMatEuroRec::OnAttach(bool reading)
{
    CStaalMatKsRec::OnAttach(reading);
    // While reading, G stays as the file gave it and only the set is renewed; otherwise G is
    // recomputed, since the base default of 80000 does not agree with E and ν.
    if (g_nOperationMode == ksModeReading)
        ReplaceNationalSet(m_nAnnex);
    else
        UpdateShearModulus(0);
}

namespace {
int setAnnexOf(int annex)
{
    return annex == CStalNasjonalDefault::annexNorwegian ? annex : int(CStalNasjonalDefault::annexRecommended);
}
}

void CStaalMatEuroRec::ReplaceNationalSet(int annex) const
{
    // Destroys the old set, so a pointer obtained from GetNationalSet must not be kept across a
    // change of annex.
    m_pNationalSet.reset();
    m_pNationalSet = CStalNasjonalDefault::Create(annex);
    // The set points back to this record; the cast is needed because const getters also rebuild
    // the set.
    m_pNationalSet->SetMaterial(const_cast<CStaalMatEuroRec*>(this));
    m_nSetAnnex = setAnnexOf(annex);
}

CStalNasjonalDefault* CStaalMatEuroRec::GetNationalSet() const
{
    // Compares mapped numbers: going from annex 0 to 7 keeps the recommended set, going from 0 to
    // 1 replaces it.
    if (!m_pNationalSet || m_nSetAnnex != setAnnexOf(m_nAnnex))
        ReplaceNationalSet(m_nAnnex);
    return m_pNationalSet.get();
}

void CStaalMatEuroRec::SetNationalAnnex(int annex, unsigned flags)
{
    ReplaceNationalSet(annex);
    // Field 8 must be stored before the factors are read: the getters compare the set with this
    // field and would otherwise rebuild the old annex's set.
    ChangeFieldInt(annex, flags, nullptr, fieldAnnex);
    ChangeFieldFloat(static_cast<float>(GetGammaM0()), flags, nullptr, fieldGammaM0);
    ChangeFieldFloat(static_cast<float>(GetGammaM1()), flags, nullptr, fieldGammaM1);
    ChangeFieldFloat(static_cast<float>(GetGammaM2()), flags, nullptr, fieldGammaM2);
    ChangeFieldFloat(static_cast<float>(GetGammaMfi()), flags, nullptr, fieldGammaMfi);
}

// EN 1993-1-2 4.2.2: ε = 0.85 √(235/f_y) with f_y at 20 °C, not the reduced one.
double CStaalMatEuroRec::GetEpsilon(CStalGeomQuery* geometry, bool fire, bool)
{
    double fy = GetYieldStrength(geometry, false);
    // Also catches the 0 returned when the grade has no strength for this thickness, and a value
    // that is not a number.
    if (!(fy > 1.0))
        return 0.0;
    double epsilon = std::sqrt(235.0 / fy);
    // For f_y = 355, ε is 0.814, and 0.692 in fire. The factor needs both the caller's request and
    // an active fire combination.
    return fire && IsFireActive() ? 0.85 * epsilon : epsilon;
}

double CStaalMatEuroRec::GetEta(CStalGeomQuery*)
{
    // Uses the f_y field as stored, not the strength for the plate's thickness.
    return GetNationalSet()->GetEta(m_fFy);
}

double CStaalMatEuroRec::GetMaterialFactor(bool fire, int which)
{
    if (fire && IsFireActive())
        return m_fGammaMfi;
    // Anything but factorM1 gets γM0; γM2 is not available through this call.
    return which == factorM1 ? m_fGammaM1 : m_fGammaM0;
}

double CStaalMatEuroRec::GetGammaM0() const { return GetNationalSet()->GetGammaM0(); }
double CStaalMatEuroRec::GetGammaM1() const { return GetNationalSet()->GetGammaM1(); }
double CStaalMatEuroRec::GetGammaM2() const { return GetNationalSet()->GetGammaM2(); }
double CStaalMatEuroRec::GetGammaMfi() const { return GetNationalSet()->GetGammaMfi(); }

double CStaalMatEuroRec::GetClass4FireTemperatureLimit() const
{
    return GetNationalSet()->GetClass4FireTemperatureLimit();
}

double CStaalMatEuroRec::GetLambdaLT0(CStalGeomQuery* geometry) const
{
    return GetNationalSet()->GetLambdaLT0(geometry);
}

double CStaalMatEuroRec::GetBetaLT(CStalGeomQuery* geometry) const
{
    return GetNationalSet()->GetBetaLT(geometry);
}

int CStaalMatEuroRec::GetLTBucklingCurve(CStalGeomQuery* geometry) const
{
    return GetNationalSet()->GetLTBucklingCurve(geometry);
}

double CStaalMatEuroRec::GetLTImperfectionFactor(int curve) const
{
    return GetNationalSet()->GetLTImperfectionFactor(curve);
}

double CStaalMatEuroRec::GetLTModificationFactor(double kc, double lambdaLT) const
{
    if (IsFireActive())
        return 1.0;
    return GetNationalSet()->GetLTModificationFactor(kc, lambdaLT);
}

double CStaalMatEuroRec::GetFireSlendernessLimit()
{
    double kE = GetModulusReduction();
    // Guards the division: at 1200 °C the stiffness factor is 0.
    if (!(kE > 1e-19))
        return 0.0;
    // At 500 °C the factors are 0.78 and 0.60, so the limit is 1.1 · √1.3 ≈ 1.254.
    return 1.1 * std::sqrt(GetYieldReduction() / kE);
}

void CStaalMatEuroRec::UpdateShearModulus(unsigned flags)
{
    // A Poisson's ratio of −1 or less (only from a damaged file) gives no modulus: G stays.
    double denominator = 2.0 * (1.0 + m_fPoisson);
    if (!(denominator > 0.0))
        return;
    // With E = 210000 and ν = 0.3 this gives 210000 / 2.6 ≈ 80769. The store overwrites a G
    // entered by the user.
    ChangeFieldFloat(static_cast<float>(GetFieldFloat(fieldE) / denominator), flags, nullptr, fieldG);
}
