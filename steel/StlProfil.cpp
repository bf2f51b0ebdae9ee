/*
 * Writes and reads a steel profile's row as a line of text, and turns section values and a load
 * record into stresses, resistances and utilisations. The stress and resistance formulas rest on
 * the getters for area, modulus and second moment, which answer 0 here; with those answers
 * stresses become 0 and utilisations the largest float. FillStressPoints calls the stress methods
 * point by point and stores the answers in the result's records. Questions about the table go
 * through tableOf, either to the list the profile stands in or to the table its original row came
 * from. Lengths are in metres and forces in kN, hence the factor 1000 to and from MPa.
 */
#include "StlProfil.h"

#include "CapacityRecords.h"
#include "CheckResults.h"
#include "KsCountrySettings.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsRecordList.h"
#include "SteelNeighbours.h"
#include "StressPoints.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string_view>

KS_IMPLEMENT_SERIAL(CStlProfil, CProLibProfil, 510)

namespace {
// Stands for a value that does not apply: a utilisation without a resistance, an answer this class
// does not have, or "****" in a text line.
constexpr float largest = ksNotApplicable;
// Magnitudes up to this count as nothing. It has to lie far below real section values in metres: a
// second moment of 1e-8 m⁴ must still count.
constexpr float zero = 1e-19f;
// Tree image of a profile for which no group is found.
constexpr int imageNoGroup = 77;

// A missing load record counts as no force, so the formulas need no null test of their own.
float forceOf(CStaalKapSnittRec* load, int field) { return load ? load->GetFieldFloat(field) : 0.0f; }

// The shift of the axis counts in class 4 alone. In the other classes it is 0 even if the result
// record still holds a value.
float shiftOf(CStalKapTverrResult* result, int sectionClass, int field)
{
    return sectionClass == 4 && result ? result->GetFieldFloat(field) : 0.0f;
}

// value / divisor, 0 when there is nothing to divide by.
float over(float value, float divisor) { return std::fabs(divisor) > zero ? value / divisor : 0.0f; }

// The resistance action / resistance as a utilisation; the largest float without a resistance.
float utilisationOf(float action, float resistance)
{
    // A NaN resistance also fails this comparison and gives the largest float. The action goes in
    // by magnitude, so tension and compression are treated alike.
    return resistance > zero ? std::fabs(action) / resistance : largest;
}

// Counts characters, not bytes: bytes of the form 10xxxxxx continue a character and are left out,
// so "Ø" with its two bytes counts as one.
std::size_t utf8Length(const std::string& text)
{
    std::size_t n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// An item of a text line as scanf "%f" reads it: blanks skipped, the longest number at the
// start, 0 when there is none. A comma is a decimal character too (a line written under
// settings with a decimal comma reads back), "****" is the largest float (what the writer shows
// for it), and a number that is not finite as a float reads as 0.
float parseLineValue(std::string_view item)
{
    std::size_t i = 0;
    while (i < item.size() && isBlank(item[i]))
        ++i;
    // Tested before a number is looked for, since the asterisks would otherwise read as no digits
    // and give 0.
    if (item.substr(i).starts_with("****"))
        return largest;
    // The user's decimal character may be 0, which means that there is none; full stop and comma
    // are accepted in any case.
    const char userDecimal = KsCountry().GetDecimalChar();
    auto isDecimal = [&](char c) { return c == '.' || c == ',' || (userDecimal && c == userDecimal); };

    std::string number;
    // std::from_chars does not accept a leading plus, so the sign is consumed without being
    // copied; a minus is kept.
    if (i < item.size() && (item[i] == '+' || item[i] == '-'))
        number += item[i++] == '-' ? "-" : "";
    // Counts digits on both sides of the decimal character, so ".5" and "5." are numbers while "-"
    // and "." read as 0.
    int digits = 0;
    for (; i < item.size() && isDigit(item[i]); ++i, ++digits)
        number += item[i];
    if (i < item.size() && isDecimal(item[i])) {
        // Whatever decimal character was found, a full stop is written, the one std::from_chars
        // knows: "12,5" becomes "12.5". Grouping is not understood, so "1.234,5" stops at the
        // comma and reads 1.234.
        number += '.';
        for (++i; i < item.size() && isDigit(item[i]); ++i, ++digits)
            number += item[i];
    }
    if (digits == 0)
        return 0.0f;
    // The exponent is collected apart and added once a digit has followed the e. "2e-3" reads
    // 0.002, while "3em" keeps the 3 and ignores the rest.
    if (i < item.size() && (item[i] == 'e' || item[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < item.size() && (item[j] == '+' || item[j] == '-'))
            exponent += item[j++];
        if (j < item.size() && isDigit(item[j])) {
            for (; j < item.size() && isDigit(item[j]); ++j)
                exponent += item[j];
            number += exponent;
        }
    }
    float value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    // A number outside the range of float, such as 1e50, comes back with an error code and so
    // reads as 0.
    return error == std::errc() && std::isfinite(value) ? value : 0.0f;
}

// With ownList true this asks about the list the profile stands in; with false, about the table
// that holds the row a linked copy was made from. Callers have to test the answer for null.
KsSteelProfileTable* tableOf(CProLibProfil* profile, bool ownList)
{
    return KsSteelProfileTableOf(FindTableOfProfile(profile, ownList));
}
}

// Free services -----------------------------------------------------------------------------------

CKsRecordList* FindTableOfProfile(CProLibProfil* profile, bool ownList)
{
    if (!profile)
        return nullptr;
    // Without a copy root the profile is taken as a row in its own table, and its owner list is
    // the answer.
    KsProfileCopyRoot* copies = ownList ? nullptr : KsProfileCopyRootOf(profile);
    if (!copies)
        return profile->GetOwnerList();
    // A copy stands in a list of its own, so the matching row is searched for and that row's list
    // is returned.
    if (CProLibProfil* row = copies->FindProfileInTables(profile))
        return row->GetOwnerList();
    // No open table holds the row. The warning goes out through the document, if there is one, and
    // the copy's own list is not given as a substitute.
    if (CTovDocument* document = profile->GetDocument())
        document->WarnOnce(CStlProfil::warnNoTable, false, 0);
    return nullptr;
}

// Radius R of the circle that touches the outer flange face and both root fillets. Its centre lies
// on the web axis at depth R, and each fillet centre is R + r away: b² + (a − R)² = (R + r)².
// Solving for R gives the quotient below. With tf = 10, tw = 6 and r = 12, a is 22 and b is 15, so
// R = 565 / 68 = 8.31. If all dimensions are 0 the answer is 0.
float GetFilletCircleRadius(float tf, float tw, float r)
{
    const float a = tf + r;
    const float b = r + tw / 2;
    return over(a * a + b * b - r * r, 2 * (tf + 2 * r));
}

// Row overrides ----------------------------------------------------------------------------------

std::string CStlProfil::FormatTextLine()
{
    // The key belongs to the table the row itself stands in and is empty when there is none; the
    // line is still written.
    const std::string key = GetTableKey();
    const std::string name = GetFieldString(fieldName);
    const std::string text = GetFieldString(fieldText);
    const int integer = GetFieldInt(fieldInteger);
    // Measured in characters, because bytes would make a name with Norwegian letters look longer
    // than it is and drop the extra tab.
    const bool shortName = utf8Length(name) <= static_cast<std::size_t>(shortNameLength);
    // Strings 22003 (one more tab after a short name) and 22010.
    auto print = [&](char* out, std::size_t size) {
        return shortName ? std::snprintf(out, size, "%s;%4i;\t'%s';\t\t'%s';\t'%s';\t'%s';\t%2i;", key.c_str(),
                                         integer, name.c_str(), text.c_str(), "", "", 0)
                         : std::snprintf(out, size, "%s;%4i;\t'%s';\t'%s';\t'%s';\t'%s';\t%2i;", key.c_str(),
                                         integer, name.c_str(), text.c_str(), "", "", 0);
    };
    // The first call has no buffer and just measures; the second writes. Both go through the same
    // lambda, so the length holds for the text that is written.
    const int length = print(nullptr, 0);
    if (length < 0)
        return {};
    // One place more than the length, for the terminating zero that snprintf writes; the resize
    // below takes it away again.
    std::string line(static_cast<std::size_t>(length) + 1, '\0');
    print(line.data(), line.size());
    line.resize(static_cast<std::size_t>(length));

    const int count = GetFieldCount();
    std::string value;
    // Each value is followed by a semicolon, the separator at which ParseTextLine splits.
    for (int k = firstValueField; k < count; ++k) {
        FormatField(value, k, 0, 0);
        line += '\t';   // string 22005 "\t%s;"
        line += value;
        line += ';';
    }
    // The last value carries no separator. If that value is empty, the trimming stops at the tab
    // in front of it, so the separators of earlier empty values remain.
    while (!line.empty() && line.back() == ';')
        line.pop_back();
    return line;
}

// Takes the value part of a line, without key and names: its first item belongs to
// firstValueField. Items go to fields by position, and fields beyond the last item keep their
// values.
int CStlProfil::ParseTextLine(const std::string& values)
{
    const std::string_view text = values;
    // Nothing is written beyond the row's own value fields; field ids are 16 bits, so a count
    // past the last one would come round to the first fields again.
    const auto& ids = GetRecordInfo()->GetFieldIds();
    // max_element gives the end of an empty range, which must not be dereferenced, hence -1 for a
    // record without fields.
    const int lastField = ids.empty() ? -1 : *std::max_element(ids.begin(), ids.end());
    std::size_t start = 0;
    for (int field = firstValueField; field <= lastField; ++field) {
        const std::size_t end = text.find(';', start);
        // The last item has no semicolon after it and takes the rest of the text. A line ending in
        // a semicolon has one more, empty item: "10;20;" gives 10, 20 and then 0 for the third
        // field.
        const std::string_view item = text.substr(start, end == std::string_view::npos ? end : end - start);
        // An item for a field that is not a float is skipped but still uses up its position, so
        // the items after it stay with the right fields.
        if (GetFieldType(field) == ksTypeFloat)
            SetFieldFloat(parseLineValue(item), field);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    // Runs after the whole line is read, so the computed values rest on the new dimensions. The
    // return value is 1 whatever the line held.
    ComputeDerivedValues();
    ComputeSectionConstants();
    return 1;
}

int CStlProfil::GetDataStatus(CKsChangeView*)
{
    // Depends on the area for class 3: a row whose area is still 0 reports status 0.
    return GetArea(3, nullptr) >= zero ? 1 : 0;
}

int CStlProfil::GetTreeImage()
{
    // Nine images separate one group from the next: group 0 gives 11 and group 2 gives 11 + 18 =
    // 29.
    const int group = GetGroupType();
    return group < 0 ? imageNoGroup : 11 + 9 * group;
}

// Base answers -----------------------------------------------------------------------------------

int CStlProfil::GetBucklingCurve(int, float) { return -1; }
int CStlProfil::ClassifySection(CKsRecordList*, CStalKapTverrResult*, CStaalMatKsRec*) { return 0; }

// False means that the reference arguments were not written; a caller has to test the answer
// before it reads them. The same holds for the flange part and for the shear buckling web.
bool CStlProfil::GetWebPartGeometry(CKsRecordList*, int, float&, float&, float&, float&, int) { return false; }
bool CStlProfil::GetFlangePartGeometry(CKsRecordList*, int, float&, float&, float&, float&, int) { return false; }
bool CStlProfil::AllowsPlasticCheck(CStaalKapSnittRec*) { return true; }
// Follows the torsion constant, so a profile with a positive constant is allowed torsion without a
// separate setting.
bool CStlProfil::CanTakeTorsion() { return GetTorsionConstant() > zero; }
float CStlProfil::GetRadiusOfGyration(int) { return 0; }
float CStlProfil::GetSectionModulus(int, int, CStalKapTverrResult*) { return 0; }
float CStlProfil::GetSecondMoment(int, int, CStalKapTverrResult*) { return 0; }
// An area of 0 reaches several answers: the axial stress becomes 0, the axial utilisation the
// largest float, and the data status 0.
float CStlProfil::GetArea(int, CStalKapTverrResult*) { return 0; }
float CStlProfil::GetShearArea(int, int) { return 0; }
bool CStlProfil::GetWebForShearBuckling(float&, float&, float&, int) { return false; }

// Compares the second moments for class 3, taken without a result record. When they are equal
// there is no strong axis: the answer is false and axis keeps the value the caller gave it.
bool CStlProfil::GetStrongAxis(int& axis)
{
    const float iy = GetSecondMoment(axisY, 3, nullptr);
    const float iz = GetSecondMoment(axisZ, 3, nullptr);
    if (iy > iz)
        axis = axisY;
    else if (iz > iy)
        axis = axisZ;
    else
        return false;
    return true;
}

float CStlProfil::GetExtremeFibreDistance(int) { return 0; }

// The shear centre is placed at the centroid: 0 measured from there, and the extreme fibre
// distance when measured from the edge.
float CStlProfil::GetShearCentreDistance(int axis, bool fromCentroid)
{
    return fromCentroid ? 0.0f : GetExtremeFibreDistance(axis);
}

float CStlProfil::GetMonosymmetryIntegral(int) { return 0; }

// Shear centre distance less half the integral; the flag just turns the sign. With the answers of
// this class both terms are 0.
float CStlProfil::GetMonosymmetryDistance(int axis, bool sign)
{
    const float zj = GetShearCentreDistance(axis, true) - GetMonosymmetryIntegral(axis) / 2;
    return sign ? zj : -zj;
}

bool CStlProfil::FillStressPointsPrincipal(CStaalKapSnittRec*, CStalKapTverrResult*, CKsRecordList*, int)
{
    return false;
}

bool CStlProfil::FillShearStressPointsPrincipal(CStaalKapSnittRec*, CStalKapTverrResult*, CKsRecordList*, int)
{
    return false;
}

// With all points at 0 and no shift, the bending stress at a point is 0. The value at the extreme
// fibre comes from the section modulus instead and does not depend on these coordinates.
float CStlProfil::GetStressPointY(int) { return 0; }
float CStlProfil::GetStressPointZ(int) { return 0; }

// σN = N / A / 1000 (kN/m² to MPa), negative in compression.
float CStlProfil::GetAxialStress(CStaalKapSnittRec* load, CStalKapTverrResult* result, int sectionClass, int)
{
    // With N = -200 kN and A = 0.005 m² the quotient is -40000 kN/m², which is -40 MPa.
    return over(forceOf(load, CStaalKapSnittRec::fieldN), GetArea(sectionClass, result)) / 1000;
}

// N_Rd = A × 1000 × f_d (m² × MPa to kN).
float CStlProfil::GetAxialResistance(CStaalKapSnittRec* load, CStalKapTverrResult* result, float fd,
                                     float& utilisation, int sectionClass)
{
    // With A = 0.005 m² and fd = 300 MPa the resistance is 1500 kN, and N = -200 kN gives a
    // utilisation of 0.133.
    const float resistance = GetArea(sectionClass, result) * 1000 * fd;
    utilisation = utilisationOf(forceOf(load, CStaalKapSnittRec::fieldN), resistance);
    return resistance;
}

// M = My + N·e_z (class 4); σ = −M·(z − e_z) / I_y / 1000, so that a positive My compresses the
// fibres above the axis; at the extreme fibre |M / W_y| / 1000.
float CStlProfil::GetBendingStressY(CStaalKapSnittRec* load, CStalKapTverrResult* result, int sectionClass,
                                    int point)
{
    const float ez = shiftOf(result, sectionClass, CStalKapTverrResult::fieldShiftZ);
    // The axial force acts at the old centroid, so a shifted axis adds a moment: N = -200 kN with
    // a shift of 0.01 m adds -2 kNm.
    const float m = forceOf(load, CStaalKapSnittRec::fieldMy) + forceOf(load, CStaalKapSnittRec::fieldN) * ez;
    // A negative point asks for the extreme fibre. A class 4 profile that cannot compute that
    // class takes the same way for each point, and its answer is then a magnitude without the sign
    // for compression.
    if (point < 0 || (sectionClass == 4 && !CanComputeClass4()))
        return std::fabs(over(m, GetSectionModulus(axisY, sectionClass, result))) / 1000;
    // The lever arm is measured from the shifted axis. With My = 50 kNm, Iy = 1e-4 m⁴, z = 0.1 m
    // and no shift the stress is -50 MPa.
    return over(-m * (GetStressPointZ(point) - ez), GetSecondMoment(axisY, sectionClass, result)) / 1000;
}

// M_y,Rd = W_y × 1000 × f_d (m³ × MPa to kNm).
float CStlProfil::GetMomentResistanceY(CStaalKapSnittRec* load, CStalKapTverrResult* result, float fd,
                                       float& utilisation, int sectionClass)
{
    // The same moment as in GetBendingStressY, shift included, so stress and utilisation describe
    // one load. With M = 50 kNm, W = 5e-4 m³ and fd = 300 MPa the resistance is 150 kNm and the
    // utilisation 0.333.
    const float ez = shiftOf(result, sectionClass, CStalKapTverrResult::fieldShiftZ);
    const float m = forceOf(load, CStaalKapSnittRec::fieldMy) + forceOf(load, CStaalKapSnittRec::fieldN) * ez;
    const float resistance = GetSectionModulus(axisY, sectionClass, result) * 1000 * fd;
    utilisation = utilisationOf(m, resistance);
    return resistance;
}

// M = Mz − N·e_y (class 4); σ = M·(y − e_y) / I_z / 1000; at the extreme fibre |M / W_z| / 1000.
float CStlProfil::GetBendingStressZ(CStaalKapSnittRec* load, CStalKapTverrResult* result, int sectionClass,
                                    int point)
{
    const float ey = shiftOf(result, sectionClass, CStalKapTverrResult::fieldShiftY);
    const float m = forceOf(load, CStaalKapSnittRec::fieldMz) - forceOf(load, CStaalKapSnittRec::fieldN) * ey;
    if (point < 0 || (sectionClass == 4 && !CanComputeClass4()))
        return std::fabs(over(m, GetSectionModulus(axisZ, sectionClass, result))) / 1000;
    // The sign is opposite to the one about the y axis: a positive Mz gives tension where y lies
    // beyond the shifted axis.
    return over(m * (GetStressPointY(point) - ey), GetSecondMoment(axisZ, sectionClass, result)) / 1000;
}

// Like GetMomentResistanceY, but the axial contribution is subtracted. The sign has to match
// GetBendingStressZ, or the two would judge different moments.
float CStlProfil::GetMomentResistanceZ(CStaalKapSnittRec* load, CStalKapTverrResult* result, float fd,
                                       float& utilisation, int sectionClass)
{
    const float ey = shiftOf(result, sectionClass, CStalKapTverrResult::fieldShiftY);
    const float m = forceOf(load, CStaalKapSnittRec::fieldMz) - forceOf(load, CStaalKapSnittRec::fieldN) * ey;
    const float resistance = GetSectionModulus(axisZ, sectionClass, result) * 1000 * fd;
    utilisation = utilisationOf(m, resistance);
    return resistance;
}

// τ = |Vy| / A_v,y / 1000, the same at every point.
float CStlProfil::GetShearStressY(CStaalKapSnittRec* load, int sectionClass, int)
{
    // With Vy = 100 kN and a shear area of 0.002 m² the stress is 50 MPa. The direction of the
    // force is lost, and a shear area of 0 gives 0.
    return over(std::fabs(forceOf(load, CStaalKapSnittRec::fieldVy)), GetShearArea(axisY, sectionClass)) / 1000;
}

float CStlProfil::GetShearStressZ(CStaalKapSnittRec* load, int sectionClass, int)
{
    return over(std::fabs(forceOf(load, CStaalKapSnittRec::fieldVz)), GetShearArea(axisZ, sectionClass)) / 1000;
}

// Without a resistance the utilisation is the largest float, so a comparison with 1 fails instead
// of passing on a value nobody computed.
float CStlProfil::GetShearResistanceY(CStaalKapSnittRec*, CStalKapTverrResult*, float, float& utilisation, int)
{
    utilisation = largest;
    return 0;
}

float CStlProfil::GetShearResistanceZ(CStaalKapSnittRec*, CStalKapTverrResult*, float, float& utilisation, int)
{
    utilisation = largest;
    return 0;
}

// The exact stress is the mean stress here, so a Eurocode run stores the same number in both shear
// fields of a point.
float CStlProfil::GetExactShearStressY(CStaalKapSnittRec* load, int sectionClass, int point)
{
    return GetShearStressY(load, sectionClass, point);
}

float CStlProfil::GetExactShearStressZ(CStaalKapSnittRec* load, int sectionClass, int point)
{
    return GetShearStressZ(load, sectionClass, point);
}

float CStlProfil::GetTorsionStress(CStaalKapSnittRec*, int, int) { return 0; }

float CStlProfil::GetTorsionResistance(CStaalKapSnittRec*, CStalKapTverrResult*, float, float& utilisation, int)
{
    utilisation = largest;
    return 0;
}

// Classes 3 and 4 are checked elastically, where the peak of the shear distribution matters.
bool CStlProfil::NeedsExactShearStress(int sectionClass) { return sectionClass == 3 || sectionClass == 4; }

// N_cr,T = ((π/L)²·E·Iw + G·IT) / (i_z² + i_y²), kN; the shear centre taken at the centroid.
float CStlProfil::GetTorsionalBucklingForce(float e, float g, float length)
{
    // For an answer in kN with lengths in metres, e and g have to be given in kN/m².
    const float iy = GetRadiusOfGyration(axisY);
    const float iz = GetRadiusOfGyration(axisZ);
    const float polar = iz * iz + iy * iy;
    // Written as negated comparisons so that NaN is caught too. The largest float means that this
    // buckling form does not govern; the zero radii of this class lead here.
    if (!(polar > zero) || !(length > zero))
        return largest;
    const float k = std::numbers::pi_v<float> / length;
    return (k * k * e * GetWarpingConstant() + g * GetTorsionConstant()) / polar;
}

float CStlProfil::GetMaxShearStressZ(CKsRecordList* points, int count)
{
    // Starts below any magnitude, so an empty or missing list answers -largest, which a caller can
    // tell from a real stress of 0.
    float most = -largest;
    // Limited to the records present, so a count that is too large does not read past the list.
    const int n = points ? std::min(count, points->GetCount()) : 0;
    for (int i = 0; i < n; ++i)
        most = std::max(most, std::fabs(GetStressPointValue(points, i, CHjorneSpenning::fieldTauVz)));
    return most;
}

int CStlProfil::GetCompressedFlange(CKsRecordList*) { return 0; }

bool CStlProfil::CheckSingleResistances(CStaalKapSnittRec*, CStalKapTverrResult*, float, int) { return false; }
bool CStlProfil::CheckAxialBendingInteraction(CStaalKapSnittRec*, CStalKapTverrResult*, float, int) { return false; }
bool CStlProfil::CheckBendingShearInteraction(CStaalKapSnittRec*, CStalKapTverrResult*, float) { return false; }

float CStlProfil::GetMomentResistanceNVy(CStaalKapSnittRec*, float, float, float, float& reducedRatio)
{
    reducedRatio = largest;
    return largest;
}

float CStlProfil::GetMomentResistanceNVz(CStaalKapSnittRec*, float, float, float, float& reducedRatio)
{
    reducedRatio = largest;
    return largest;
}

// The ratio comes back unchanged: this class makes no reduction of the moment for axial force.
float CStlProfil::GetMomentResistanceNy(CStaalKapSnittRec*, float, float momentRatio) { return momentRatio; }
float CStlProfil::GetMomentResistanceNz(CStaalKapSnittRec*, float, float momentRatio) { return momentRatio; }

// 0.8 = 1/1.25: the torsion utilisation is τ_t / (f_y/√3/γM0) where 6.2.7 (9) divides by
// 1.25 f_y/(√3 γM0).
float CStlProfil::GetShearTorsionUtilisation(CStaalKapSnittRec*, float shearRatio, float torsionRatio)
{
    // From 1 on torsion alone uses up the resistance, and the sum stays at 1 or more for a
    // non-negative shear ratio. Below 1 the radicand stays above 0.2, so the root cannot fail.
    // With both ratios at 0.5 the result is 0.5 / √0.6 = 0.645.
    if (torsionRatio >= 1)
        return shearRatio + torsionRatio;
    return shearRatio / std::sqrt(1 - 0.8f * torsionRatio);
}

float CStlProfil::GetShearReducedResistance(CStaalKapSnittRec*, float, float, float, float, int& flag)
{
    flag = 1;
    return largest;
}

bool CStlProfil::GetBiaxialExponents(float, float ratioY, float ratioZ, float& alpha, float& beta, int& caseCode)
{
    // No exponents are given here. The case code tells which moments are absent: 1 both, 2 the one
    // about z, 3 the one about y. When both are present caseCode is not written, so the caller has
    // to set it first.
    alpha = beta = largest;
    const bool noY = ratioY < zero;
    const bool noZ = ratioZ < zero;
    if (noY && noZ)
        caseCode = 1;
    else if (noY)
        caseCode = 3;
    else if (noZ)
        caseCode = 2;
    return false;
}

// Asks the table of the original row, so a linked copy answers like the row it came from. Without
// a table the answer is false.
bool CStlProfil::IsRolled()
{
    KsSteelProfileTable* table = tableOf(this, false);
    return table && table->IsRolled();
}

// Services ---------------------------------------------------------------------------------------

void CStlProfil::CheckTableValue(const std::string&, int, float value, int field, float)
{
    // Leaves the field alone unless the library can be edited by origin, the field is a float and
    // the value is finite, so NaN does not reach the table.
    if (!AreConstantsComputed() || GetFieldType(field) != ksTypeFloat || !std::isfinite(value))
        return;
    ChangeFieldFloat(value, KsChange::checkBefore | KsChange::checkAfter, nullptr, field);
}

// Decided by the library root; a profile outside a library answers false.
bool CStlProfil::AreConstantsComputed()
{
    KsProfileLibraryRoot* library = KsProfileLibraryRootOf(this);
    return library && library->IsEditableByOrigin();
}

void CStlProfil::StoreSectionValues(CStalKapTverrResult* result)
{
    if (!result)
        return;
    // The values are those for class 3, asked without a result record so that nothing stored
    // earlier takes part.
    result->SetFieldFloat(GetArea(3, nullptr), CStalKapTverrResult::fieldArea);
    result->SetFieldFloat(GetSecondMoment(axisY, 3, nullptr), CStalKapTverrResult::fieldIy);
    result->SetFieldFloat(GetSecondMoment(axisZ, 3, nullptr), CStalKapTverrResult::fieldIz);
    // Shifts left from an earlier class 4 calculation would go on adding moments, so they are
    // cleared. Two of the fields belong to the Eurocode result, hence the type test; the int casts
    // give enumerators of different classes one common type.
    for (int field : {int(CStalKapTverrResult::fieldShiftY), int(CStalKapTverrResult::fieldShiftZ),
                      int(CStalKapTverrResultEuro::fieldShift31), int(CStalKapTverrResultEuro::fieldShift32)})
        if (result->GetFieldType(field) == ksTypeFloat)
            result->SetFieldFloat(0, field);
}

bool CStlProfil::IsHotFinished()
{
    if (!IsRolled())
        return false;
    KsSteelProfileTable* table = tableOf(this, false);
    return table && table->IsHotFinished();
}

bool CStlProfil::FillStressPoints(CStaalKapSnittRec* load, CStalKapTverrResult* result, int sectionClass)
{
    CKsRecordList* points = result ? result->GetStressPoints() : nullptr;
    if (!points)
        return false;
    const int n = GetStressPointCount();
    // The records have to exist before the loops below can store into them.
    bool ok = CreateStressPointRecords(points, n);
    auto store = [&](int field, float value, int point) {
        // The store stands before ok in the expression, so short-circuiting does not skip it: one
        // failed value makes the answer false, but the others are still written.
        ok = SetStressPointValue(points, value, point, field) && ok;
    };
    for (int i = 0; i < n; ++i)
        store(CHjorneSpenning::fieldSigmaN, GetAxialStress(load, result, sectionClass, i), i);
    for (int i = 0; i < n; ++i)
        store(CHjorneSpenning::fieldSigmaMy, GetBendingStressY(load, result, sectionClass, i), i);
    for (int i = 0; i < n; ++i)
        store(CHjorneSpenning::fieldSigmaMz, GetBendingStressZ(load, result, sectionClass, i), i);
    // The fields for exact shear stress are written in a Eurocode run alone; other runs get just
    // the mean stresses.
    const bool eurocode = KsIsEurocodeRun(result);
    for (int i = 0; i < n; ++i) {
        if (eurocode)
            store(CHjorneSpennEuro::fieldExactTauVz, GetExactShearStressZ(load, sectionClass, i), i);
        store(CHjorneSpenning::fieldTauVz, GetShearStressZ(load, sectionClass, i), i);
    }
    for (int i = 0; i < n; ++i) {
        if (eurocode)
            store(CHjorneSpennEuro::fieldExactTauVy, GetExactShearStressY(load, sectionClass, i), i);
        store(CHjorneSpenning::fieldTauVy, GetShearStressY(load, sectionClass, i), i);
    }
    // Without a torsion moment the torsion field is not written and keeps what the record already
    // held.
    if (std::fabs(forceOf(load, CStaalKapSnittRec::fieldT)) > zero)
        for (int i = 0; i < n; ++i)
            store(CHjorneSpenning::fieldTauT, GetTorsionStress(load, sectionClass, i), i);
    return ok;
}

bool CStlProfil::FillShearStressPoints(CStaalKapSnittRec* load, CStalKapTverrResult* result, int sectionClass)
{
    // For classes up to 2. Unlike FillStressPoints it creates no records, so the list has to hold
    // the points already.
    CKsRecordList* points = result ? result->GetStressPoints() : nullptr;
    if (sectionClass > 2 || !points)
        return false;
    bool ok = true;
    const int n = GetStressPointCount();
    for (int i = 0; i < n; ++i) {
        ok = SetStressPointValue(points, GetShearStressZ(load, sectionClass, i), i, CHjorneSpenning::fieldTauVz) && ok;
        ok = SetStressPointValue(points, GetShearStressY(load, sectionClass, i), i, CHjorneSpenning::fieldTauVy) && ok;
    }
    return ok;
}

bool CStlProfil::SolveQuadratic(float a, float b, float c, float& x1, float& x2)
{
    // Without a quadratic term the equation is linear, and both outputs receive its one root. If b
    // is nothing as well, the answer is false and the outputs are not written.
    if (std::fabs(a) <= zero) {
        if (std::fabs(b) <= zero)
            return false;
        x1 = x2 = -c / b;
        return true;
    }
    // Formed in double, because the two terms of the radicand can nearly cancel. For 1, -3, 2 the
    // centre is 1.5 and the radicand 0.25, which gives 1 and 2; x1 is the smaller root.
    const double centre = -double(b) / (2.0 * a);
    const double radicand = double(b) * b / (4.0 * a * a) - double(c) / a;
    if (radicand < 0)
        return false;
    const double root = std::sqrt(radicand);
    x1 = static_cast<float>(centre - root);
    x2 = static_cast<float>(centre + root);
    return true;
}

float CStlProfil::GetPlasticNeutralAxis(float p, float q, float r)
{
    float x1 = 0, x2 = 0;
    // Coefficients of x² + bx + c = 0. For positive p and q and a non-negative r, c is negative,
    // so the roots have opposite signs and the larger one is the positive answer. With p = q = 10
    // and r = 0, b is 40 and c is -200, which gives 4.49.
    const float b = 2 * (3 * r + p + q);
    const float c = r * r - (r + p) * (r + p) - (r + q) * (r + q);
    if (!SolveQuadratic(1.0f, b, c, x1, x2))
        return p / 2;
    return std::max(x1, x2);
}

// Table ------------------------------------------------------------------------------------------

int CStlProfil::GetTableKind()
{
    // Looks at the list the profile itself stands in, unlike IsRolled, which follows a copy back
    // to its table. -1 means no steel table.
    KsSteelProfileTable* table = tableOf(this, true);
    return table ? table->GetTableKind() : -1;
}

std::string CStlProfil::GetTableKey()
{
    KsSteelProfileTable* table = tableOf(this, true);
    return table ? table->GetTableKey() : std::string();
}

int CStlProfil::GetGroupType()
{
    KsSteelProfileTable* table = tableOf(this, true);
    return table ? table->GetGroupType() : -1;
}

int CStlProfil::GetSectionType()
{
    // Known kinds have a fixed type. Another kind takes it from its group, so group 2 gives 15; a
    // profile without a table has kind -1, finds no group either and ends at 12.
    switch (GetTableKind()) {
    case 0: case 1: case 2: case 3: case 4: case 17: return 13;   // HEA, HEB, HEM, INP, IPE, mono-symmetric I
    case 5: return 14;                                           // circular hollow
    case 6: case 7: case 8: return 15;                           // rectangular hollow
    case 9: case 10: case 11: case 12: return 16;                // UNP, PFC, UAP, UPE
    case 13: case 14: case 18: return 17;                        // angles, double angle
    case 15: case 16: return 18;                                 // tees
    case 19: return 19;                                          // hat
    case 20: return 20;                                          // general
    default: {
        const int group = GetGroupType();
        return group < 0 ? 12 : 13 + group;
    }
    }
}
