#include "StaalMatKsRec.h"

#include "KsCountrySettings.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsStringTable.h"
#include "StalGeomQuery.h"

#include <cmath>

KS_IMPLEMENT_SERIAL(CStaalMatKsRec, CGenMatKsRec, 510)

namespace {
// EN 1993-1-1 Table 3.1, in grade order 1-26: f_y, f_u for t ≤ 40 mm and for 40 < t ≤ 80 mm, MPa.
// The hollow-section grades of EN 10219 (23-26) have no values above 40 mm.
const CStaalMatKsRec::Grade grades[CStaalMatKsRec::gradeCount] = {
    {"S235", {235, 215}, {360, 360}},
    {"S275", {275, 255}, {430, 410}},
    {"S355", {355, 335}, {510, 470}},
    {"S450", {440, 410}, {550, 550}},
    {"S275 N/NL", {275, 255}, {390, 370}},
    {"S355 N/NL", {355, 335}, {490, 470}},
    {"S420 N/NL", {420, 390}, {520, 520}},
    {"S460 N/NL", {460, 430}, {540, 540}},
    {"S275 M/ML", {275, 255}, {370, 360}},
    {"S355 M/ML", {355, 335}, {470, 450}},
    {"S420 M/ML", {420, 390}, {520, 500}},
    {"S460 M/ML", {460, 430}, {540, 530}},
    {"S460 Q/QL/QL1", {460, 440}, {570, 550}},
    {"S235 W", {235, 215}, {360, 340}},
    {"S355 W", {355, 335}, {510, 490}},
    {"S235 H", {235, 215}, {360, 340}},
    {"S275 H", {275, 255}, {430, 410}},
    {"S355 H", {355, 335}, {510, 490}},
    {"S275 NH/NLH", {275, 255}, {390, 370}},
    {"S355 NH/NLH", {355, 335}, {490, 470}},
    {"S420 NH/NLH", {420, 390}, {540, 520}},
    {"S460 NH/NLH", {460, 430}, {560, 550}},
    {"S275 MH/MLH", {275, 0}, {360, 0}},
    {"S355 MH/MLH", {355, 0}, {470, 0}},
    {"S420 MH/MLH", {420, 0}, {500, 0}},
    {"S460 MH/MLH", {460, 0}, {530, 0}},
};

// EN 1993-1-2 Table 3.1, carbon steel, every 100 °C from 0 to 1200 °C: k_y,θ, k_E,θ, k_p,θ.
constexpr int fireRows = 13;
const double fireTable[fireRows][3] = {
    {1.000, 1.000, 1.000},   //    0
    {1.000, 1.000, 1.000},   //  100
    {1.000, 0.900, 0.807},   //  200
    {1.000, 0.800, 0.613},   //  300
    {1.000, 0.700, 0.420},   //  400
    {0.780, 0.600, 0.360},   //  500
    {0.470, 0.310, 0.180},   //  600
    {0.230, 0.130, 0.075},   //  700
    {0.110, 0.090, 0.050},   //  800
    {0.060, 0.0675, 0.0375}, //  900
    {0.040, 0.0450, 0.0250}, // 1000
    {0.020, 0.0225, 0.0125}, // 1100
    {0.000, 0.0000, 0.0000}, // 1200
};

// Plate thicknesses in a profile are floats in metres; their conversion must not move a plate of
// exactly 40 or 80 mm into the next column.
constexpr double thicknessTolerance = 1e-6;   // mm

constexpr float defaultE = 210000.0f;
constexpr float defaultDensity = 7850.0f;
constexpr float defaultFy = 235.0f;
constexpr float defaultGammaM0 = 1.1f;
constexpr float defaultG = 80000.0f;
constexpr std::int32_t defaultGrade = 1;
constexpr float defaultFu = 360.0f;
}

const CStaalMatKsRec::Grade* CStaalMatKsRec::FindGrade(int grade)
{
    return grade >= 1 && grade <= gradeCount ? &grades[grade - 1] : nullptr;
}

int CStaalMatKsRec::GetGradeNameId(int grade)
{
    return FindGrade(grade) ? firstGradeNameId + grade - 1 : 0;
}

CStaalMatKsRec::CStaalMatKsRec()
    : m_fFy(defaultFy), m_fGammaM0(defaultGammaM0),
      m_fG(defaultG), m_nGrade(defaultGrade), m_fFu(defaultFu)
{
}

void CStaalMatKsRec::DescribeFields(CKsDataExchange* pDX)
{
    using namespace KsField;
    constexpr unsigned lowerAndUser = hasDefault | fixedLower | userLower | userUpper;
    constexpr unsigned allLimits = lowerAndUser | fixedUpper;
    CGenMatKsRec::DescribeFields(pDX);
    // Name, E and density are the generic material's fields, with the steel's defaults and limits.
    RedefineFloatField(pDX, fieldE, lowerAndUser, 0, "%.0f", defaultE, 0.1f, 0, 1.0f, 1000000.0f);
    RedefineFloatField(pDX, fieldDensity, lowerAndUser, 0, "%.0f", defaultDensity, 0, 0, 100.0f, 10000.0f);
    AddFloatField(pDX, &m_fFy, fieldFy, lowerAndUser, 0, "%.0f", defaultFy, 100.0f, 0, 100.0f, 1000.0f);
    AddFloatField(pDX, &m_fGammaM0, fieldGammaM0, lowerAndUser, 0, "%.2f", defaultGammaM0, 0.1f, 0, 1.0f, 2.0f);
    AddFloatField(pDX, &m_fG, fieldG, lowerAndUser, 0, "%.0f", defaultG, 0.1f, 0, 1.0f, 1000000.0f);
    AddIntField(pDX, &m_nGrade, fieldGrade, allLimits, 0, "%i", defaultGrade, 0, gradeCount, 0, gradeCount);
    AddFloatField(pDX, &m_fFu, fieldFu, lowerAndUser, 0, "%.0f", defaultFu, 100.0f, 0, 100.0f, 1000.0f);
}

unsigned CStaalMatKsRec::DependentFlags(unsigned flags)
{
    return flags & ~KsChange::typeMask;
}

bool CStaalMatKsRec::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    // The general material rebuilds the beam's self-weight after a new density.
    if (!CGenMatKsRec::OnFieldChanged(value, flags, destination, id))
        return false;
    if (!(flags & KsChange::checkAfter) || id != fieldGrade)
        return true;
    // A chosen grade brings its t ≤ 40 mm strengths; grade 0 leaves them to the user.
    if (const Grade* grade = FindGrade(m_nGrade)) {
        unsigned dependent = DependentFlags(flags);
        ChangeFieldFloat(grade->fy[upTo40], dependent, nullptr, fieldFy);
        ChangeFieldFloat(grade->fu[upTo40], dependent, nullptr, fieldFu);
    }
    return true;
}

bool CStaalMatKsRec::IsReadFromFileBefore(int version) const
{
    return GetDocument() && GetFileVersion() < version;
}

void CStaalMatKsRec::OnAttach(bool reading)
{
    CGenMatKsRec::OnAttach(reading);
    // An old file's strengths are the user's own: without a grade they stay as read.
    if (g_nOperationMode == ksModeReading && IsReadFromFileBefore(gradeVersion))
        SetFieldInt(0, fieldGrade);
}

bool CStaalMatKsRec::CheckVersion(int& loadFlags)
{
    if (!CGenMatKsRec::CheckVersion(loadFlags))
        return false;
    if (IsReadFromFileBefore(gradeVersion))
        loadFlags |= KsLoad::fieldByField;
    return true;
}

bool CStaalMatKsRec::IsFieldStored(int id)
{
    if ((id == fieldGrade || id == fieldFu) && IsReadFromFileBefore(gradeVersion))
        return false;
    return CGenMatKsRec::IsFieldStored(id);
}

namespace {
double thicknessOf(CStalGeomQuery* geometry)
{
    return geometry ? geometry->GetMaxThickness() * 1000.0 : 0.0;   // m → mm
}

// The grade's f_y for a plate of t mm; 0 where the table has none (beyond 80 mm, a thickness that
// is not a number, or a grade without the 40 < t ≤ 80 column).
double tableYieldStrength(const CStaalMatKsRec::Grade& grade, double t)
{
    if (t <= 40.0 + thicknessTolerance)
        return grade.fy[CStaalMatKsRec::upTo40];
    if (t <= 80.0 + thicknessTolerance)
        return grade.fy[CStaalMatKsRec::upTo80];
    return 0.0;
}
}

bool CStaalMatKsRec::HasStrengthFor(CStalGeomQuery* geometry)
{
    const Grade* grade = FindGrade(m_nGrade);
    return !grade || tableYieldStrength(*grade, thicknessOf(geometry)) > 0.0;
}

void CStaalMatKsRec::WarnNoStrengthFor(CStalGeomQuery* geometry)
{
    const Grade* grade = FindGrade(m_nGrade);
    CTovDocument* document = GetDocument();
    if (!grade || !document)
        return;
    std::string thickness;
    KsCountry().FormatDouble(thicknessOf(geometry), thickness, "%.1f", false, 1);
    // Two placeholders in turn: the grade's name, then the thickness.
    std::string text = KsStringTable::Load(msgNoStrengthForThickness);
    for (const std::string& argument : {std::string(grade->name), thickness}) {
        const std::size_t at = text.find("%s");
        if (at != std::string::npos)
            text.replace(at, 2, argument);
    }
    document->WarnOnce(warnThickness, true, 0, text);
}

double CStaalMatKsRec::GetYieldStrength(CStalGeomQuery* geometry, bool reduce)
{
    const Grade* grade = FindGrade(m_nGrade);
    double fy = m_fFy;
    if (grade) {
        // Never the strength of a thinner plate: without a value the check has nothing to use.
        fy = tableYieldStrength(*grade, thicknessOf(geometry));
        if (!(fy > 0.0)) {
            WarnNoStrengthFor(geometry);
            return 0.0;
        }
    }
    return reduce ? fy * GetYieldReduction() : fy;
}

double CStaalMatKsRec::GetElasticModulus(bool reduce)
{
    const float e = GetFieldFloat(fieldE);
    return reduce ? e * GetModulusReduction() : e;
}

double CStaalMatKsRec::GetShearModulus(bool reduce)
{
    return reduce ? m_fG * GetModulusReduction() : m_fG;
}

double CStaalMatKsRec::GetModulusRatio(CStalGeomQuery* geometry, bool reduce)
{
    double fy = GetYieldStrength(geometry, reduce);
    if (!(fy > 1.0))
        return 0.0;
    return GetElasticModulus(reduce) / fy;
}

// ε = √(235/f_y); reduced, ε_θ = √(k_E,θ · 235 / (k_y,θ · f_y)).
double CStaalMatKsRec::GetEpsilon(CStalGeomQuery* geometry, bool, bool reduce)
{
    double fy = GetYieldStrength(geometry, reduce);
    if (!(fy > 1.0))
        return 0.0;
    double c = reduce ? GetModulusReduction() : 1.0;
    return std::sqrt(c * 235.0 / fy);
}

double CStaalMatKsRec::GetEta(CStalGeomQuery*)
{
    if (m_fFy > 400.0f)
        return 1.05;
    if (m_fFy > 0.0f)
        return 1.2;
    return 0.0;
}

double CStaalMatKsRec::GetMaterialFactor(bool fire, int)
{
    return fire && m_bFire ? 1.0 : m_fGammaM0;
}

void CStaalMatKsRec::SetFireTemperature(double temperature)
{
    m_bFire = true;
    m_dTemperature = temperature;
}

void CStaalMatKsRec::ResetTemperature()
{
    m_bFire = false;
    m_dTemperature = roomTemperature;
}

// EN 1993-1-2 3.2.1: linear interpolation between the rows of Table 3.1; no reduction below
// 100 °C or outside a fire combination, nothing left above 1199 °C or at a temperature that is not
// a number.
double CStaalMatKsRec::GetFireReductionFactor(double temperature, int column) const
{
    if (!m_bFire || temperature < 100.0)
        return 1.0;
    if (!(temperature <= 1199.0) || column < fireYield || column > fireProportional)
        return 0.0;
    int row = static_cast<int>(temperature / 100.0);
    double fraction = (temperature - 100.0 * row) / 100.0;
    double k = fireTable[row][column];
    return k - (k - fireTable[row + 1][column]) * fraction;
}

double CStaalMatKsRec::GetGradeYieldStrength(int column)
{
    const Grade* grade = FindGrade(m_nGrade);
    if (!grade || column < upTo40 || column > upTo80)
        return m_fFy;
    return grade->fy[column];
}

double CStaalMatKsRec::GetGradeUltimateStrength(int column)
{
    const Grade* grade = FindGrade(m_nGrade);
    double fu = grade && column >= upTo40 && column <= upTo80 ? grade->fu[column] : m_fFu;
    return fu * GetYieldReduction();
}
