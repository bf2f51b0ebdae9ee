/*
 * Answers the steel check from a row of stored constants, with no plate geometry behind it.
 * ClassifySection copies the row's values to the result, tells the user which strength was assumed
 * and returns class 3; the check can then ask for moduli, areas and stresses. The bending stresses
 * take their modulus from GetSectionModulus and the radius of gyration its inertia from
 * GetSecondMoment, so a change in either getter reaches them too.
 */
#include "StlGenProfil.h"

#include "CapacityRecords.h"
#include "CheckResults.h"
#include "KsCountrySettings.h"
#include "KsDocument.h"
#include "KsStringTable.h"
#include "StaalMatKsRec.h"
#include "SectionResults.h"
#include "SteelNeighbours.h"

#include <cmath>

KS_IMPLEMENT_SERIAL(CStlProfil_GEN, CStlProfil, 510)

namespace {
constexpr float zero = 1e-19f;

// A constant left at 0 gives 0 here instead of infinity or NaN in the results.
float over(float value, float divisor) { return std::fabs(divisor) > zero ? value / divisor : 0.0f; }

float fibreStress(CStaalKapSnittRec* load, int field, float modulus, int point)
{
    // kNm over m³ is kPa, and the division by 1000 makes it MPa: M = −50 with W = 0.0005 gives
    // 100, so +100 at point 0 and −100 at point 1.
    const float stress = over(std::fabs(load ? load->GetFieldFloat(field) : 0.0f), modulus) / 1000;
    return point == 1 ? -stress : stress;
}
}

void CStlProfil_GEN::DescribeFields(CKsDataExchange* pDX)
{
    CStlProfil::DescribeFields(pDX);
    AddIntField(pDX, &m_curve, fieldCurve, KsField::hasDefault);
    // The enum must stay contiguous from fieldSurface, since the id is also the array index: field
    // 15 is m_f[11], the last element.
    for (int id = fieldSurface; id < fieldCount; ++id) {
        const char* format = "%.3e";
        if (id == fieldSurface)
            format = "%.4f";
        else if (id == fieldMass)
            format = "%.2f";
        AddFloatField(pDX, &m_f[id - fieldSurface], id, KsField::hasDefault, 0, format);
    }
    KsSetupSteelFieldFormats(pDX, this, recordType);
}

int CStlProfil_GEN::GetBucklingCurve(int, float) { return GetFieldInt(fieldCurve); }

int CStlProfil_GEN::ClassifySection(CKsRecordList*, CStalKapTverrResult* result, CStaalMatKsRec* material)
{
    StoreSectionValues(result);
    if (result) {
        KsStoreFlangeBuckling(result, 0, 0);
    }
    // The check cannot see the plates of a section given by its constants: it says what it took.
    CTovDocument* document = GetDocument();
    const std::vector<unsigned>& shown = document ? document->GetShownWarnings() : std::vector<unsigned>{};
    // Tested before the strength and the text are worked out, so that later sections skip this
    // work once the bit is set.
    if (document && material && !(!shown.empty() && (shown[0] & warnGeneralStrength))) {
        CStlProfilQuery query(this);
        const double fy = material->GetYieldStrength(&query, false);
        std::string strength, thickness;
        KsCountry().FormatDouble(fy, strength, "%.0f", false, 0);
        if (GetMaxThickness() > 0) {
            KsCountry().FormatDouble(GetFieldInt(fieldInteger), thickness, "%.0f", false, 0);
            thickness = "t = " + thickness + " mm";
        } else {
            thickness = "t ≤ 40 mm";
        }
        std::string text = KsStringTable::Load(msgGeneralStrength);
        // Each argument fills the first %s still left, so the order here must match the message:
        // name, strength, thickness.
        for (const std::string& argument : {GetFieldString(fieldName), strength, thickness}) {
            const std::size_t at = text.find("%s");
            if (at != std::string::npos)
                text.replace(at, 2, argument);
        }
        document->WarnOnce(warnGeneralStrength, false, 0, text);
    }
    return 3;
}

float CStlProfil_GEN::GetMaxThickness()
{
    const int millimetres = GetFieldInt(fieldInteger);
    return millimetres > 0 ? millimetres / 1000.0f : 0.0f;
}

float CStlProfil_GEN::GetRadiusOfGyration(int axis)
{
    // The clamp keeps a negative constant from reaching the root as NaN. I = 2e-5 and A = 0.002
    // give 0.1 m.
    return std::sqrt(std::max(over(GetSecondMoment(axis, 3, nullptr), GetFieldFloat(fieldA)), 0.0f));
}

float CStlProfil_GEN::GetSectionModulus(int axis, int sectionClass, CStalKapTverrResult*)
{
    const bool y = axis == axisY;
    if (sectionClass == 1 || sectionClass == 2)
        return GetFieldFloat(y ? fieldWpy : fieldWpz);
    if (sectionClass == 3)
        return GetFieldFloat(y ? fieldWy : fieldWz);
    // Class 4 has no effective modulus here; the 0 also makes the bending stress 0 through over().
    return 0;
}

float CStlProfil_GEN::GetSecondMoment(int axis, int, CStalKapTverrResult*)
{
    return GetFieldFloat(axis == axisY ? fieldIy : fieldIz);
}

float CStlProfil_GEN::GetArea(int, CStalKapTverrResult*) { return GetFieldFloat(fieldA); }

float CStlProfil_GEN::GetShearArea(int axis, int)
{
    if (axis == axisZ)
        return GetFieldFloat(fieldShearArea);
    // A = 0.005 with 0.002 along z leaves 0.003 along y.
    return GetFieldFloat(fieldA) - GetFieldFloat(fieldShearArea);
}

float CStlProfil_GEN::GetBendingStressY(CStaalKapSnittRec* load, CStalKapTverrResult* result, int sectionClass,
                                        int point)
{
    return fibreStress(load, CStaalKapSnittRec::fieldMy, GetSectionModulus(axisY, sectionClass, result), point);
}

float CStlProfil_GEN::GetBendingStressZ(CStaalKapSnittRec* load, CStalKapTverrResult* result, int sectionClass,
                                        int point)
{
    return fibreStress(load, CStaalKapSnittRec::fieldMz, GetSectionModulus(axisZ, sectionClass, result), point);
}
