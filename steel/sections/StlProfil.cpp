#include "StlProfil.h"

#include "CapacityRecords.h"
#include "CheckResults.h"
#include "KsCast.h"
#include "KsCountrySettings.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsRecordList.h"
#include "SectionResults.h"
#include "SteelNeighbours.h"
#include "StressPoints.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <clocale>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <numbers>
#include <string_view>
#include <utility>
#include <vector>

KS_IMPLEMENT_SERIAL(CStlProfil, CProLibProfil, 510)

// A check meets one or two profiles: a short list searched in order beats a hash.
struct KsProfileLookupScope::Answers {
    struct ShearArea {
        const CStlProfil* profile;
        int axis;
        int sectionClass;
        float area;
    };
    std::vector<std::pair<const CStlProfil*, bool>> rolled;
    std::vector<std::pair<const CProLibProfil*, CProLibProfil*>> rows;
    std::vector<ShearArea> shearAreas;
    // The areas of the profile asked last, by axis (y, z) and class (0-4): a fill asks them at
    // every stress point, in turn for either axis.
    const CStlProfil* lastProfile = nullptr;
    float lastAreas[2][5] = {};
    bool lastKnown[2][5] = {};
};

namespace {
KsProfileLookupScope::Answers* activeAnswers = nullptr;
unsigned long long activeCheck = 0;
unsigned long long lastCheck = 0;
}

namespace {
constexpr float largest = ksNotApplicable;
constexpr float zero = 1e-19f;
constexpr int imageNoGroup = 77;

float forceOf(CStaalKapSnittRec* load, int field) { return load ? load->GetFieldFloat(field) : 0.0f; }

float shiftOf(CStalKapTverrResult* result, int sectionClass, int field)
{
    return sectionClass == 4 && result && KsHasResultField(result, field) ? result->GetFieldFloat(field) : 0.0f;
}

// The answer kept for any profile of the check, found or formed.
float shearAreaKept(CStlProfil* profile, int axis, int sectionClass)
{
    for (const auto& kept : activeAnswers->shearAreas)
        if (kept.profile == profile && kept.axis == axis && kept.sectionClass == sectionClass)
            return kept.area;
    const float area = profile->GetShearArea(axis, sectionClass);
    activeAnswers->shearAreas.push_back({profile, axis, sectionClass, area});
    return area;
}

// The profile's shear area, kept by the active scope: a fill asks it at every stress point, and
// it follows from the profile's dimensions and table alone, which a check leaves as they are.
float shearAreaOf(CStlProfil* profile, int axis, int sectionClass)
{
    if (!activeAnswers)
        return profile->GetShearArea(axis, sectionClass);
    KsProfileLookupScope::Answers& answers = *activeAnswers;
    const bool slot = (axis == CStlProfil::axisY || axis == CStlProfil::axisZ) && sectionClass >= 0 && sectionClass < 5;
    const int a = axis == CStlProfil::axisZ ? 1 : 0;
    if (slot && profile != answers.lastProfile) {
        answers.lastProfile = profile;
        for (auto& known : answers.lastKnown)
            std::fill(std::begin(known), std::end(known), false);
    }
    if (slot && answers.lastKnown[a][sectionClass])
        return answers.lastAreas[a][sectionClass];
    const float area = shearAreaKept(profile, axis, sectionClass);
    if (slot) {
        answers.lastAreas[a][sectionClass] = area;
        answers.lastKnown[a][sectionClass] = true;
    }
    return area;
}

// value / divisor, 0 when there is nothing to divide by.
float over(float value, float divisor) { return std::fabs(divisor) > zero ? value / divisor : 0.0f; }

// The resistance action / resistance as a utilisation; the largest float without a resistance.
float utilisationOf(float action, float resistance)
{
    if (!std::isfinite(action))
        return largest;
    return resistance > zero ? std::fabs(action) / resistance : largest;
}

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
    if (item.substr(i).starts_with("****"))
        return largest;
    // A file has no thousands grouping: a comma is always a decimal mark in it.
    const char userDecimal = KsCountry().GetDecimalChar();
    auto isDecimal = [&](char c) { return KsIsDecimalMark(c, userDecimal, '\0'); };

    std::string number;
    if (i < item.size() && (item[i] == '+' || item[i] == '-'))
        number += item[i++] == '-' ? "-" : "";
    int digits = 0;
    for (; i < item.size() && isDigit(item[i]); ++i, ++digits)
        number += item[i];
    if (i < item.size() && isDecimal(item[i])) {
        number += '.';
        for (++i; i < item.size() && isDigit(item[i]); ++i, ++digits)
            number += item[i];
    }
    if (digits == 0)
        return 0.0f;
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
    return error == std::errc() && std::isfinite(value) ? value : 0.0f;
}

// An integer of a text line: leading blanks and a sign, then digits; anything else reads as 0.
std::int32_t parseLineInteger(std::string_view item)
{
    std::size_t i = 0;
    while (i < item.size() && isBlank(item[i]))
        ++i;
    if (i < item.size() && item[i] == '+')
        ++i;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(item.data() + i, item.data() + item.size(), value);
    (void)end;
    return error == std::errc() ? value : 0;
}

KsSteelProfileTable* tableOf(CProLibProfil* profile, bool ownList)
{
    return KsSteelProfileTableOf(FindTableOfProfile(profile, ownList));
}

// The utilisation of a check whose limit was reached (a reduction factor of 0, a division at
// η = 1, a value that is not a number): the section fails whatever the other checks give.
constexpr float failed = CStlProfil::failedUtilisation;

// A utilisation fit for comparison: NaN and infinity fail.
float checked(float u) { return std::isfinite(u) ? u : failed; }

// The largest of the utilisations; a NaN among them fails rather than being passed over by max.
float worst(std::initializer_list<float> values)
{
    float most = 0;
    for (float u : values)
        most = std::max(most, checked(u));
    return most;
}

// The member of a field read through its descriptor, found once.
template <class T>
T memberValue(CKsRecord* record, const CKsColInfo* column)
{
    return *reinterpret_cast<const T*>(reinterpret_cast<const char*>(record) + column->GetMemberPos());
}

float readFloat(CKsRecord* record, int field)
{
    const CKsColInfo* column = record ? record->GetColInfo(field) : nullptr;
    return column && column->GetType() == ksTypeFloat ? memberValue<float>(record, column) : 0.0f;
}

int readInt(CKsRecord* record, int field)
{
    const CKsColInfo* column = record ? record->GetColInfo(field) : nullptr;
    const int type = column ? column->GetType() : -1;
    return type == ksTypeInt || type == ksTypeBool ? memberValue<std::int32_t>(record, column) : 0;
}

void storeFloat(CKsRecord* record, int field, float value) { KsStoreCheckFloat(record, field, value); }
void storeInt(CKsRecord* record, int field, int value) { KsStoreCheckInt(record, field, value); }

// Largest |component| over the profile's stress points for each of count fields, in one walk; for
// a field, the first NaN a point holds.
void maxAbsAtPoints(CStlProfil* profile, CStalKapTverrResult* result, const int* fields, float* most, int count)
{
    std::fill(most, most + count, 0.0f);
    CKsRecordList* points = result ? result->GetStressPoints() : nullptr;
    if (!points)
        return;
    const KsStressPointSet set(points, profile->GetStressPointCount());
    std::vector<float> more;
    float inPlace[16];
    float* values = inPlace;
    if (set.Count() > 16) {
        more.resize(static_cast<std::size_t>(set.Count()));
        values = more.data();
    }
    for (int f = 0; f < count; ++f) {
        KsReadStressPointValues(set, fields[f], values);
        for (int i = 0; i < set.Count() && !std::isnan(most[f]); ++i) {
            const float value = std::fabs(values[i]);
            most[f] = std::isnan(value) ? value : std::max(most[f], value);
        }
    }
}

float maxAbsAtPoints(CStlProfil* profile, CStalKapTverrResult* result, int field)
{
    float most = 0;
    maxAbsAtPoints(profile, result, &field, &most, 1);
    return most;
}

// The member result of the load's combination, which holds the shear-buckling resistances.
CKsRecord* memberResultOf(CStaalKapSnittRec* load)
{
    auto* member = load ? KsCast<CStaalKapStavRec*>(load->GetFieldRecord(CStaalKapSnittRec::fieldMemberCapacity))
                        : nullptr;
    return member ? member->GetResult() : nullptr;
}

// One point's steps of the largest |σ| (CheckAxialBendingInteraction) and comparison stress
// (CheckBendingShearInteraction).
void largestNormalAtPoint(CHjorneSpenning* point, float& sigma)
{
    sigma = worst({sigma, std::fabs(point ? point->GetNormalStress() : 0.0f)});
}

void largestComparisonAtPoint(CHjorneSpenning* point, float& comparison)
{
    if (point)
        comparison = worst({comparison, point->GetComparisonStress()});
}

// V_Rd from the largest shear stress of the component (q = τ_max / f_v, V_Rd = |V| / q) and, when
// the member result holds one, the shear-buckling resistance V_b,Rd of EN 1993-1-5 5.2; the
// utilisation is the larger of the two. A shear force that no point carries (no shear area)
// has no resistance.
float shearResistance(CStaalKapSnittRec* load, CKsRecord* member, int forceField, float tau, float fv,
                      int bucklingFlagField, int bucklingField, float& utilisation)
{
    const float v = std::fabs(forceOf(load, forceField));
    float bucklingResistance = largest;
    float bucklingUtilisation = 0;
    if (readInt(member, bucklingFlagField)) {
        bucklingResistance = readFloat(member, bucklingField);
        bucklingUtilisation = utilisationOf(v, bucklingResistance);
    }
    float q = 0;
    // No shear area under a shear force: the check is exceeded, never "not applicable".
    const bool noShearArea = std::isfinite(v) && v > zero && !(tau > 0);
    if (!std::isfinite(v) || !std::isfinite(tau) || !(fv > zero) || noShearArea)
        q = failed;
    else
        q = tau / fv;
    const float stressResistance = noShearArea ? 0.0f : (q > 0.0001f ? v / q : largest);
    utilisation = std::max(q, checked(bucklingUtilisation));
    return std::min(stressResistance, bucklingResistance);
}

// member: the member result of the load (memberResultOf).
float shearResistanceY(CStaalKapSnittRec* load, CKsRecord* member, float tau, float fv, float& utilisation)
{
    return shearResistance(load, member, CStaalKapSnittRec::fieldVy, tau, fv, CStalKapStavResultEuro::fieldShearBucklingY,
                           CStalKapStavResultEuro::fieldVbRdY, utilisation);
}

float shearResistanceZ(CStaalKapSnittRec* load, CKsRecord* member, float tau, float fv, float& utilisation)
{
    return shearResistance(load, member, CStaalKapSnittRec::fieldVz, tau, fv, CStalKapStavResultEuro::fieldShearBucklingZ,
                           CStalKapStavResultEuro::fieldVbRdZ, utilisation);
}

// u_T = τ_T,max / f_v; T_Rd = |T| / u_T (kNm). Without a torsion stress at any point u_T = 0 and
// there is no resistance to state (the largest float).
float torsionResistance(CStaalKapSnittRec* load, float tau, float fv, float& utilisation)
{
    const float t = std::fabs(forceOf(load, CStaalKapSnittRec::fieldT));
    if (!std::isfinite(t) || !std::isfinite(tau) || (tau > 0 && !(fv > zero))) {
        utilisation = failed;
        return 0;
    }
    utilisation = tau / std::max(fv, zero);
    return utilisation > zero ? std::min(t / utilisation, largest) : largest;
}

// The stress component that each shear resistance takes: the elastic one in class 3 or 4.
int shearFieldY(int sectionClass)
{
    return sectionClass == 3 || sectionClass == 4 ? int(CHjorneSpennEuro::fieldExactTauVy)
                                                  : int(CHjorneSpenning::fieldTauVy);
}

int shearFieldZ(CStlProfil* profile, int sectionClass)
{
    return profile->NeedsExactShearStress(sectionClass) ? int(CHjorneSpennEuro::fieldExactTauVz)
                                                        : int(CHjorneSpenning::fieldTauVz);
}
}

// Free services -----------------------------------------------------------------------------------

CKsRecordList* FindTableOfProfile(CProLibProfil* profile, bool ownList)
{
    if (!profile)
        return nullptr;
    KsProfileCopyRoot* copies = ownList ? nullptr : KsProfileCopyRootOf(profile);
    if (!copies)
        return profile->GetOwnerList();
    if (CProLibProfil* row = KsLibraryRowOf(copies, profile))
        return row->GetOwnerList();
    if (CTovDocument* document = profile->GetDocument())
        document->WarnOnce(CStlProfil::warnNoTable, false, 0);
    return nullptr;
}

float GetFilletCircleRadius(float tf, float tw, float r)
{
    const float a = tf + r;
    const float b = r + tw / 2;
    return over(a * a + b * b - r * r, 2 * (tf + 2 * r));
}

// Row overrides ----------------------------------------------------------------------------------

std::string CStlProfil::FormatTextLine()
{
    const std::string key = GetTableKey();
    const std::string name = GetFieldString(fieldName);
    const std::string text = GetFieldString(fieldText);
    const int integer = GetFieldInt(fieldInteger);
    const bool shortName = utf8Length(name) <= static_cast<std::size_t>(shortNameLength);
    // Strings 22003 (one more tab after a short name) and 22010.
    auto print = [&](char* out, std::size_t size) {
        return shortName ? std::snprintf(out, size, "%s;%4i;\t'%s';\t\t'%s';\t'%s';\t'%s';\t%2i;", key.c_str(),
                                         integer, name.c_str(), text.c_str(), "", "", 0)
                         : std::snprintf(out, size, "%s;%4i;\t'%s';\t'%s';\t'%s';\t'%s';\t%2i;", key.c_str(),
                                         integer, name.c_str(), text.c_str(), "", "", 0);
    };
    const int length = print(nullptr, 0);
    if (length < 0)
        return {};
    std::string line(static_cast<std::size_t>(length) + 1, '\0');
    print(line.data(), line.size());
    line.resize(static_cast<std::size_t>(length));

    const int count = GetFieldCount();
    std::string value;
    for (int k = firstValueField; k < count; ++k) {
        FormatLineValue(value, k);
        line += '\t';   // string 22005 "\t%s;"
        line += value;
        line += ';';
    }
    while (!line.empty() && line.back() == ';')
        line.pop_back();
    return line;
}

// A table file is exchanged between machines: its numbers take the field's own format with a
// period, whatever the user's decimal character; the largest float shows as "****".
void CStlProfil::FormatLineValue(std::string& out, int id)
{
    if (GetFieldType(id) != ksTypeFloat) {
        FormatField(out, id, 0, 0);
        return;
    }
    const float value = GetFieldFloat(id);
    if (value == largest || value == -largest) {
        out = "****";
        return;
    }
    std::string format;
    GetFieldFormat(format, id);
    if (format.empty())
        format = "%g";
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, format.c_str(), static_cast<double>(value));
    out.assign(buffer, length > 0 ? std::min<std::size_t>(static_cast<std::size_t>(length), sizeof buffer - 1) : 0);
    // The C library may follow a locale with another decimal point.
    const char* point = std::localeconv()->decimal_point;
    if (point && point[0] && point[0] != '.')
        std::replace(out.begin(), out.end(), point[0], '.');
}

int CStlProfil::ParseTextLine(const std::string& values)
{
    const std::string_view text = values;
    // Nothing is written beyond the row's own value fields; field ids are 16 bits, so a count
    // past the last one would come round to the first fields again.
    const auto& ids = GetRecordInfo()->GetFieldIds();
    const int lastField = ids.empty() ? -1 : *std::max_element(ids.begin(), ids.end());
    std::size_t start = 0;
    for (int field = firstValueField; field <= lastField; ++field) {
        const std::size_t end = text.find(';', start);
        const std::string_view item = text.substr(start, end == std::string_view::npos ? end : end - start);
        const int type = GetFieldType(field);
        if (type == ksTypeFloat)
            SetFieldFloat(parseLineValue(item), field);
        else if (type == ksTypeInt)
            SetFieldInt(parseLineInteger(item), field);
        else if (type == ksTypeLong)
            SetFieldLong(parseLineInteger(item), field);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    ComputeDerivedValues();
    ComputeSectionConstants();
    return 1;
}

int CStlProfil::GetDataStatus(CKsChangeView*)
{
    return GetArea(3, nullptr) >= zero ? 1 : 0;
}

void CStlProfil::Draw(CKsDrawing* drawing, int flag)
{
    if (GetSourceFlags() != 0)
        return;
    SetupDrawing(drawing, flag);
    DrawProfile(drawing, flag);
}

int CStlProfil::GetTreeImage()
{
    const int group = GetGroupType();
    return group < 0 ? imageNoGroup : 11 + 9 * group;
}

// Base answers -----------------------------------------------------------------------------------

int CStlProfil::GetBucklingCurve(int, float) { return -1; }
int CStlProfil::ClassifySection(CKsRecordList*, CStalKapTverrResult*, CStaalMatKsRec*) { return 0; }

bool CStlProfil::GetWebPartGeometry(CKsRecordList*, int, float&, float&, float&, float&, int) { return false; }
bool CStlProfil::GetFlangePartGeometry(CKsRecordList*, int, float&, float&, float&, float&, int) { return false; }
bool CStlProfil::AllowsPlasticCheck(CStaalKapSnittRec*) { return true; }
bool CStlProfil::CanTakeTorsion() { return GetTorsionConstant() > zero; }
float CStlProfil::GetRadiusOfGyration(int) { return 0; }
float CStlProfil::GetSectionModulus(int, int, CStalKapTverrResult*) { return 0; }
float CStlProfil::GetSecondMoment(int, int, CStalKapTverrResult*) { return 0; }
float CStlProfil::GetArea(int, CStalKapTverrResult*) { return 0; }
float CStlProfil::GetShearArea(int, int) { return 0; }
bool CStlProfil::GetWebForShearBuckling(float&, float&, float&, int) { return false; }
bool CStlProfil::GetShearPart(int, int, CStalKapTverrResult*, ShearPart&) { return false; }

void CStlProfil::GetShearPartOfPlates(const std::vector<KsPlate>& plates, int shearAxis, int sectionClass,
                                      CStalKapTverrResult* result, bool across, bool along, ShearPart& part)
{
    const bool plastic = sectionClass == 1 || sectionClass == 2;
    // ∫|x| dA (plastic) or ∫x² dA (elastic) of a plate from x0 to x1, per unit of its other extent.
    auto firstOrSecond = [plastic](double x0, double x1) {
        auto f = [plastic](double x) { return plastic ? x * std::fabs(x) / 2 : x * x * x / 3; };
        return x1 > x0 ? f(x1) - f(x0) : 0.0;
    };
    double area = 0, aboutY = 0, aboutZ = 0;
    for (const KsPlate& p : plates) {
        area += p.Area();
        aboutY += p.Width() * firstOrSecond(p.z0, p.z1);
        aboutZ += p.Height() * firstOrSecond(p.y0, p.y1);
    }
    auto share = [](double value, float whole) {
        return whole > zero ? static_cast<float>(std::min(value / whole, 1.0)) : 1.0f;
    };
    auto whole = [&](int axis) {
        return plastic ? GetSectionModulus(axis, sectionClass, result) : GetSecondMoment(axis, 3, result);
    };
    const bool shearZ = shearAxis == axisZ;   // shear along z: the moment across it is about y
    part.area = share(area, GetArea(3, nullptr));
    if (across)
        part.across = share(shearZ ? aboutY : aboutZ, whole(shearZ ? axisY : axisZ));
    if (along)
        part.along = share(shearZ ? aboutZ : aboutY, whole(shearZ ? axisZ : axisY));
}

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

float CStlProfil::GetShearCentreDistance(int axis, bool fromCentroid)
{
    return fromCentroid ? 0.0f : GetExtremeFibreDistance(axis);
}

float CStlProfil::GetMonosymmetryIntegral(int) { return 0; }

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

float CStlProfil::GetStressPointY(int) { return 0; }
float CStlProfil::GetStressPointZ(int) { return 0; }

// σN = N / A / 1000 (kN/m² to MPa), negative in compression.
float CStlProfil::GetAxialStress(CStaalKapSnittRec* load, CStalKapTverrResult* result, int sectionClass, int)
{
    return over(forceOf(load, CStaalKapSnittRec::fieldN), GetArea(sectionClass, result)) / 1000;
}

// N_Rd = A × 1000 × f_d (m² × MPa to kN).
float CStlProfil::GetAxialResistance(CStaalKapSnittRec* load, CStalKapTverrResult* result, float fd,
                                     float& utilisation, int sectionClass)
{
    const float resistance = GetArea(sectionClass, result) * 1000 * fd;
    utilisation = utilisationOf(forceOf(load, CStaalKapSnittRec::fieldN), resistance);
    return resistance;
}

// M = My + N·e_N,z (class 4, e_N the shift of the section effective under N); σ = −M·(z − e_M,z) /
// I_y / 1000 about the centroid of the section effective in this bending (e_M,z, whose I_y and
// W_y these are, EN 1993-1-1 (6.44)), so that a positive My compresses the fibres above the axis;
// at the extreme fibre |M / W_y| / 1000.
CStlProfil::BendingSetup CStlProfil::GetBendingSetupY(CStaalKapSnittRec* load, CStalKapTverrResult* result,
                                                      int sectionClass, bool extremeFibre)
{
    return GetBendingSetup(axisY, load, result, sectionClass, extremeFibre);
}

CStlProfil::BendingSetup CStlProfil::GetBendingSetup(int axis, CStaalKapSnittRec* load, CStalKapTverrResult* result,
                                                     int sectionClass, bool extremeFibre)
{
    const bool aboutY = axis == axisY;
    BendingSetup setup;
    setup.shift =
        shiftOf(result, sectionClass, aboutY ? CStalKapTverrResult::fieldShiftZ : CStalKapTverrResult::fieldShiftY);
    const float axial = forceOf(load, CStaalKapSnittRec::fieldN) * setup.shift;
    setup.moment = aboutY ? forceOf(load, CStaalKapSnittRec::fieldMy) + axial
                          : forceOf(load, CStaalKapSnittRec::fieldMz) - axial;
    setup.centre = shiftOf(result, sectionClass,
                           aboutY ? CStalKapTverrResultEuro::fieldShift32 : CStalKapTverrResultEuro::fieldShift31);
    setup.extremeFibre = extremeFibre || (sectionClass == 4 && !CanComputeClass4());
    if (setup.extremeFibre)
        setup.extremeStress = std::fabs(over(setup.moment, GetSectionModulus(axis, sectionClass, result))) / 1000;
    else
        setup.secondMoment = GetSecondMoment(axis, sectionClass, result);
    return setup;
}

float CStlProfil::BendingSetup::StressAtZ(float z) const
{
    return extremeFibre ? extremeStress : over(-moment * (z - centre), secondMoment) / 1000;
}

float CStlProfil::GetBendingStressY(CStaalKapSnittRec* load, CStalKapTverrResult* result, int sectionClass,
                                    int point)
{
    const BendingSetup setup = GetBendingSetupY(load, result, sectionClass, point < 0);
    return setup.extremeFibre ? setup.extremeStress : setup.StressAtZ(GetStressPointZ(point));
}

// M_y,Rd = W_y × 1000 × f_d (m³ × MPa to kNm).
float CStlProfil::GetMomentResistanceY(CStaalKapSnittRec* load, CStalKapTverrResult* result, float fd,
                                       float& utilisation, int sectionClass)
{
    const float ez = shiftOf(result, sectionClass, CStalKapTverrResult::fieldShiftZ);
    const float m = forceOf(load, CStaalKapSnittRec::fieldMy) + forceOf(load, CStaalKapSnittRec::fieldN) * ez;
    const float resistance = GetSectionModulus(axisY, sectionClass, result) * 1000 * fd;
    utilisation = utilisationOf(m, resistance);
    return resistance;
}

// M = Mz − N·e_N,y (class 4); σ = M·(y − e_M,y) / I_z / 1000; at the extreme fibre |M / W_z| / 1000.
CStlProfil::BendingSetup CStlProfil::GetBendingSetupZ(CStaalKapSnittRec* load, CStalKapTverrResult* result,
                                                      int sectionClass, bool extremeFibre)
{
    return GetBendingSetup(axisZ, load, result, sectionClass, extremeFibre);
}

float CStlProfil::BendingSetup::StressAtY(float y) const
{
    return extremeFibre ? extremeStress : over(moment * (y - centre), secondMoment) / 1000;
}

float CStlProfil::GetBendingStressZ(CStaalKapSnittRec* load, CStalKapTverrResult* result, int sectionClass,
                                    int point)
{
    const BendingSetup setup = GetBendingSetupZ(load, result, sectionClass, point < 0);
    return setup.extremeFibre ? setup.extremeStress : setup.StressAtY(GetStressPointY(point));
}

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
    return over(std::fabs(forceOf(load, CStaalKapSnittRec::fieldVy)), shearAreaOf(this, axisY, sectionClass)) / 1000;
}

float CStlProfil::GetShearStressZ(CStaalKapSnittRec* load, int sectionClass, int)
{
    return over(std::fabs(forceOf(load, CStaalKapSnittRec::fieldVz)), shearAreaOf(this, axisZ, sectionClass)) / 1000;
}

float CStlProfil::GetShearResistanceY(CStaalKapSnittRec* load, CStalKapTverrResult* result, float fv,
                                      float& utilisation, int sectionClass)
{
    return shearResistanceY(load, memberResultOf(load), maxAbsAtPoints(this, result, shearFieldY(sectionClass)), fv,
                            utilisation);
}

float CStlProfil::GetShearResistanceZ(CStaalKapSnittRec* load, CStalKapTverrResult* result, float fv,
                                      float& utilisation, int sectionClass)
{
    return shearResistanceZ(load, memberResultOf(load), maxAbsAtPoints(this, result, shearFieldZ(this, sectionClass)),
                            fv, utilisation);
}

float CStlProfil::GetExactShearStressY(CStaalKapSnittRec* load, int sectionClass, int point)
{
    return GetShearStressY(load, sectionClass, point);
}

float CStlProfil::GetExactShearStressZ(CStaalKapSnittRec* load, int sectionClass, int point)
{
    return GetShearStressZ(load, sectionClass, point);
}

float CStlProfil::GetTorsionStress(CStaalKapSnittRec*, int, int) { return 0; }

float CStlProfil::GetTorsionResistance(CStaalKapSnittRec* load, CStalKapTverrResult* result, float fv,
                                       float& utilisation, int)
{
    return torsionResistance(load, maxAbsAtPoints(this, result, CHjorneSpenning::fieldTauT), fv, utilisation);
}

bool CStlProfil::NeedsExactShearStress(int sectionClass) { return sectionClass == 3 || sectionClass == 4; }

// N_cr,T = ((π/L)²·E·Iw + G·IT) / (i_z² + i_y²), kN; the shear centre taken at the centroid.
float CStlProfil::GetTorsionalBucklingForce(float e, float g, float length)
{
    const float iy = GetRadiusOfGyration(axisY);
    const float iz = GetRadiusOfGyration(axisZ);
    const float polar = iz * iz + iy * iy;
    if (!(polar > zero) || !(length > zero))
        return largest;
    const float k = std::numbers::pi_v<float> / length;
    return (k * k * e * GetWarpingConstant() + g * GetTorsionConstant()) / polar;
}

float CStlProfil::GetMaxShearStressZ(CKsRecordList* points, int count)
{
    return KsMaxShearStressZ(points, count, false);
}

int CStlProfil::GetCompressedFlange(CKsRecordList*) { return 0; }


bool CStlProfil::CheckSingleResistances(CStaalKapSnittRec* load, CStalKapTverrResult* result, float fd,
                                        int sectionClass)
{
    if (!result || !(GetArea(3, nullptr) > zero))
        return false;
    int negligible = 0;
    // A component below its threshold is stored as 0 and counts as negligible.
    auto keep = [&](float u, float threshold) {
        if (u < threshold) {
            ++negligible;
            return 0.0f;
        }
        return checked(u);
    };
    float u = 0;
    float resistance = GetAxialResistance(load, result, fd, u, sectionClass);
    storeFloat(result, CStalKapTverrResult::fieldUN, keep(u, 0.0005f));
    storeFloat(result, CStalKapTverrResultEuro::fieldNRd, resistance);
    resistance = GetMomentResistanceY(load, result, fd, u, sectionClass);
    storeFloat(result, CStalKapTverrResult::fieldUMy, keep(u, 0.005f));
    storeFloat(result, CStalKapTverrResultEuro::fieldMyRd, resistance);
    resistance = GetMomentResistanceZ(load, result, fd, u, sectionClass);
    storeFloat(result, CStalKapTverrResult::fieldUMz, keep(u, 0.005f));
    storeFloat(result, CStalKapTverrResultEuro::fieldMzRd, resistance);

    const float fv = fd / std::numbers::sqrt3_v<float>;   // f_v = f_d / √3, EN 1993-1-1 (6.18)
    // The three resistances below as GetShearResistanceY, GetShearResistanceZ and
    // GetTorsionResistance form them, with the points walked once for their three components.
    const int fields[3] = {shearFieldY(sectionClass), shearFieldZ(this, sectionClass), CHjorneSpenning::fieldTauT};
    float tau[3] = {};
    const bool walked = m_pWalked && m_pWalked->result == result && m_pWalked->load == load;
    if (walked)
        std::copy(std::begin(m_pWalked->tau), std::end(m_pWalked->tau), tau);
    else
        maxAbsAtPoints(this, result, fields, tau, 3);
    CKsRecord* member = walked ? m_pWalked->memberResult : memberResultOf(load);
    resistance = shearResistanceY(load, member, tau[0], fv, u);
    storeFloat(result, CStalKapTverrResult::fieldUVy, keep(u, 0.005f));
    storeFloat(result, CStalKapTverrResultEuro::fieldVyRd, resistance);
    resistance = shearResistanceZ(load, member, tau[1], fv, u);
    storeFloat(result, CStalKapTverrResult::fieldUVz, keep(u, 0.005f));
    storeFloat(result, CStalKapTverrResultEuro::fieldVzRd, resistance);
    resistance = torsionResistance(load, tau[2], fv, u);
    storeFloat(result, CStalKapTverrResult::fieldUT, checked(u));
    storeFloat(result, CStalKapTverrResultEuro::fieldTRd, resistance);

    storeInt(result, CStalKapTverrResult::fieldCase, negligible > 3 ? 1 : 0);
    return true;
}

bool CStlProfil::CheckAxialBendingInteraction(CStaalKapSnittRec* load, CStalKapTverrResult* result, float fd,
                                              int sectionClass)
{
    if (!result || !(GetArea(3, nullptr) > zero) || sectionClass < 1 || sectionClass > 4)
        return false;
    float sigma = 0;
    if (m_pWalked && m_pWalked->result == result && m_pWalked->load == load)
        sigma = m_pWalked->sigma;
    else if (CKsRecordList* points = result->GetStressPoints())
        for (CHjorneSpenning* point : KsStressPointSet(points, GetStressPointCount()))
            largestNormalAtPoint(point, sigma);
    storeFloat(result, CStalKapTverrResultEuro::fieldMaxAbsNormalStress, sigma);

    const float uN = readFloat(result, CStalKapTverrResult::fieldUN);
    const float uMy = readFloat(result, CStalKapTverrResult::fieldUMy);
    const float uMz = readFloat(result, CStalKapTverrResult::fieldUMz);
    int caseCode = readInt(result, CStalKapTverrResult::fieldCase);
    float uNy = largest, uNz = largest, alpha = largest, beta = largest;
    // (6.44) takes every term as it is, also one below the threshold under which the single check
    // shows 0. (In classes 1 and 2 a term below it stays out: there N with a moment that small
    // reads the larger alone by 6.2.9, as it does just above the threshold.)
    auto sum = [&] {
        float total = 0, part = 0;
        GetAxialResistance(load, result, fd, part, sectionClass);
        total += checked(part);
        GetMomentResistanceY(load, result, fd, part, sectionClass);
        total += checked(part);
        GetMomentResistanceZ(load, result, fd, part, sectionClass);
        return total + checked(part);
    };
    float u = 0;
    if (sectionClass == 3 || (sectionClass == 4 && !CanComputeClass4())) {
        // EN 1993-1-1 6.2.9.2: the extreme normal stress against f_d.
        u = fd > zero ? sigma / fd : failed;
        caseCode = 1;
    } else if (sectionClass == 4) {
        // EN 1993-1-1 (6.44): the resistances hold the effective section and the moments N·e.
        u = sum();
        if (caseCode != 1)
            caseCode = 4;
    } else if (caseCode == 1) {
        u = checked(uN) + checked(uMy) + checked(uMz);
    } else {
        uNy = GetMomentResistanceNy(load, uN, uMy);
        uNz = GetMomentResistanceNz(load, uN, uMz);
        // EN 1993-1-1 (6.41): (M_y/M_N,y)^α + (M_z/M_N,z)^β ≤ 1.
        if (GetBiaxialExponents(uN, uNy, uNz, alpha, beta, caseCode)) {
            u = std::pow(checked(uNz), beta) + std::pow(checked(uNy), alpha);
        } else {
            // Without the exponents the moments add linearly, each against its resistance reduced
            // for N (the plastic surface is convex); a moment about an axis without its own
            // reduction takes N into the sum of EN 1993-1-1 6.2.1 (7).
            const bool hasY = uMy > zero, hasZ = uMz > zero;
            if ((!hasY || ReducesMomentForAxialForce(axisY)) && (!hasZ || ReducesMomentForAxialForce(axisZ)))
                u = worst({checked(uN), (hasY ? checked(uNy) : 0.0f) + (hasZ ? checked(uNz) : 0.0f)});
            else
                u = checked(uN) + checked(uMy) + checked(uMz);
        }
    }
    storeInt(result, CStalKapTverrResult::fieldCase, caseCode);
    storeFloat(result, CStalKapTverrResult::fieldUNy, uNy);
    storeFloat(result, CStalKapTverrResult::fieldUNz, uNz);
    storeFloat(result, CStalKapTverrResult::fieldAlpha, alpha);
    storeFloat(result, CStalKapTverrResult::fieldBeta, beta);
    StoreInteraction(result, checked(u));
    return true;
}

void CStlProfil::StoreInteraction(CStalKapTverrResult* result, float utilisation)
{
    storeFloat(result, CStalKapTverrResultEuro::fieldUInteraction, utilisation);
    if (m_pInteraction)
        *m_pInteraction = utilisation;
}

namespace {
// Catches what StoreInteraction hands on while it lives; the profile's earlier catcher after.
class InteractionCatch {
public:
    explicit InteractionCatch(float*& slot) : m_slot(slot), m_before(slot) { m_slot = &value; }
    ~InteractionCatch() { m_slot = m_before; }
    InteractionCatch(const InteractionCatch&) = delete;
    InteractionCatch& operator=(const InteractionCatch&) = delete;
    float value = std::numeric_limits<float>::quiet_NaN();

private:
    float*& m_slot;
    float* m_before;
};
}  // namespace

bool CStlProfil::CheckBendingShearInteraction(CStaalKapSnittRec* load, CStalKapTverrResult* result, float fd)
{
    if (!result || !(GetArea(3, nullptr) > zero))
        return false;
    float comparison = 0;
    if (m_pWalked && m_pWalked->result == result && m_pWalked->load == load)
        comparison = m_pWalked->comparison;
    else if (CKsRecordList* points = result->GetStressPoints())
        for (CHjorneSpenning* point : KsStressPointSet(points, GetStressPointCount()))
            largestComparisonAtPoint(point, comparison);
    comparison = GetLargestComparisonStress(load, result, comparison);
    storeFloat(result, CStalKapTverrResult::fieldComparisonStress, comparison);

    const float uN = readFloat(result, CStalKapTverrResult::fieldUN);
    const float uT = readFloat(result, CStalKapTverrResult::fieldUT);
    // N with M by the class's own rule (EN 1993-1-1 6.2.1 (7), 6.2.9, (6.44)): as the interaction
    // check just stored it; a result without its field (the older member's) takes the check
    // again here rather than read the larger term alone.
    float uNM = 0;
    if (m_pInteraction && !std::isnan(*m_pInteraction)) {
        uNM = *m_pInteraction;
    } else if (KsHasResultField(result, CStalKapTverrResultEuro::fieldUInteraction)) {
        uNM = readFloat(result, CStalKapTverrResultEuro::fieldUInteraction);
    } else {
        InteractionCatch caught(m_pInteraction);
        const bool found = CheckAxialBendingInteraction(load, result, fd, readInt(result, CStalKapTverrResult::fieldClass));
        uNM = found && !std::isnan(caught.value) ? caught.value : failed;
    }
    auto reducedOr = [&](int reducedField, int plainField) {
        const float reduced = readFloat(result, reducedField);
        return reduced == largest ? readFloat(result, plainField) : reduced;
    };
    const float uy = reducedOr(CStalKapTverrResult::fieldUNy, CStalKapTverrResult::fieldUMy);
    const float uz = reducedOr(CStalKapTverrResult::fieldUNz, CStalKapTverrResult::fieldUMz);
    const float etaY = GetShearTorsionUtilisation(load, readFloat(result, CStalKapTverrResult::fieldUVy), uT);
    const float etaZ = GetShearTorsionUtilisation(load, readFloat(result, CStalKapTverrResult::fieldUVz), uT);
    CKsRecord* member = m_pWalked && m_pWalked->result == result && m_pWalked->load == load ? m_pWalked->memberResult
                                                                                            : memberResultOf(load);

    const int sectionClass = readInt(result, CStalKapTverrResult::fieldClass);
    const float uMy = readFloat(result, CStalKapTverrResult::fieldUMy);
    const float uMz = readFloat(result, CStalKapTverrResult::fieldUMz);

    // EN 1993-1-1 6.2.8 (2)-(3): ρ = (2V_Ed/V_pl,Rd − 1)² with the plastic shear resistance in every
    // class; a section checked elastically keeps its elastic shear check (6.2.6 (4)) beside it.
    // Where the web buckles in shear, η̄3 of EN 1993-1-5 7.1 is the shear utilisation itself.
    const float fv = fd / std::numbers::sqrt3_v<float>;
    auto plasticEta = [&](int axis, float eta, bool buckling) {
        if (buckling || !(sectionClass == 3 || sectionClass == 4))
            return eta;
        const float v = std::fabs(forceOf(load, axis == axisY ? CStaalKapSnittRec::fieldVy : CStaalKapSnittRec::fieldVz));
        const float area = shearAreaOf(this, axis, 2);
        if (!std::isfinite(v) || (v > zero && !(area > zero && fv > zero)))
            return eta;
        return GetShearTorsionUtilisation(load, v > zero ? v / (area * 1000 * fv) : 0.0f, uT);
    };

    // Shear utilisation η above 0.5 reduces the moment resistance about the other axis.
    auto interaction = [&](float eta, float uM, bool buckling, float wplFlanges, float wpl, bool aboutY,
                           float& flangeMoment, int& reduced) {
        flangeMoment = 0;
        reduced = 0;
        const float etaPlastic = plasticEta(aboutY ? axisZ : axisY, eta, buckling);
        if (!(etaPlastic > 0.5f))
            return worst({uNM, eta, uM});
        reduced = 1;
        const float bending = worst({uNM, uM});
        const float rho = (2 * etaPlastic - 1) * (2 * etaPlastic - 1);
        float u = failed;
        if (buckling) {
            // EN 1993-1-5 7.1: η̄1 + (1 − M_f,Rd/M_pl,Rd)(2η̄3 − 1)² with η̄1 = M_Ed/M_pl,Rd, both
            // moments reduced for N (MNm); M_Ed against the effective section's resistance is
            // checked on its own beside it.
            const float perUnit = aboutY ? GetMomentResistanceNy(load, uN, 1) : GetMomentResistanceNz(load, uN, 1);
            const float factor = perUnit > zero && std::isfinite(perUnit) ? 1 / perUnit : 0.0f;
            const float mf = wplFlanges * fd;
            const float mfN = mf * factor;
            const float mplN = wpl * fd * factor;
            const float moment = std::fabs(forceOf(load, aboutY ? CStaalKapSnittRec::fieldMy
                                                               : CStaalKapSnittRec::fieldMz)) / 1000;
            flangeMoment = mf <= zero ? mf : mfN;
            if (mplN > zero && std::isfinite(moment))
                u = worst({moment / mplN + (1 - mfN / mplN) * rho, bending});
        } else {
            // EN 1993-1-1 6.2.8 (3) and 6.2.10 (3): f_y reduced to (1 − ρ) f_y over the part that
            // carries the shear only. The section with that part weakened keeps the resistances
            // N_Rd, M_Rd (1 − ρ·share) of its area and moduli (for I sections (6.30)), and the
            // N-M interaction of any section is convex: the sum of the three utilisations against
            // them is on the safe side, and exact for one moment alone. Reducing the whole
            // section is on the safe side as well; the smaller of both counts.
            ShearPart part;
            if (sectionClass >= 1 && sectionClass <= 3)
                GetShearPart(aboutY ? axisZ : axisY, sectionClass, result, part);
            auto against = [rho](float utilisation, float share) {
                const float k = 1 - rho * std::clamp(share, 0.0f, 1.0f);
                if (std::isnan(utilisation))
                    return failed;
                return utilisation > zero ? (k > zero ? utilisation / k : failed) : 0.0f;
            };
            const float acrossMoment = aboutY ? uMy : uMz, alongMoment = aboutY ? uMz : uMy;
            const float partial = against(uN, part.area) + against(acrossMoment, part.across) +
                                  against(alongMoment, part.along);
            const float whole = 1 - rho > zero ? bending / (1 - rho) : failed;
            u = std::isnan(partial) || std::isnan(whole) ? failed : std::min(partial, whole);
        }
        return worst({u, eta});
    };

    float flangeZ = 0, flangeY = 0;
    int reducedZ = 0, reducedY = 0;
    const float u51 = interaction(etaZ, uy, readInt(member, CStalKapStavResultEuro::fieldShearBucklingZ) != 0,
                                  readFloat(result, CStalKapTverrResultEuro::fieldWplFlangesY),
                                  readFloat(result, CStalKapTverrResultEuro::fieldWplY), true, flangeZ, reducedZ);
    const float u50 = interaction(etaY, uz, readInt(member, CStalKapStavResultEuro::fieldShearBucklingY) != 0,
                                  readFloat(result, CStalKapTverrResultEuro::fieldWplFlangesZ),
                                  readFloat(result, CStalKapTverrResultEuro::fieldWplZ), false, flangeY, reducedY);
    storeFloat(result, CStalKapTverrResult::fieldFlangeMomentZ, flangeZ);
    storeInt(result, CStalKapTverrResultEuro::fieldShearReducedZ, reducedZ);
    storeFloat(result, CStalKapTverrResultEuro::fieldShearTorsionZ, checked(etaZ));
    storeFloat(result, CStalKapTverrResultEuro::fieldUMyReduced, u51);
    storeFloat(result, CStalKapTverrResult::fieldFlangeMomentY, flangeY);
    storeInt(result, CStalKapTverrResultEuro::fieldShearReducedY, reducedY);
    storeFloat(result, CStalKapTverrResultEuro::fieldShearTorsionY, checked(etaY));
    storeFloat(result, CStalKapTverrResultEuro::fieldUMzReduced, u50);

    // A section checked elastically under a torque holds the yield criterion √(σ² + 3τ²) ≤ f_d at
    // its critical points, EN 1993-1-1 6.2.7 (5) and 6.2.1 (5): EN gives no other rule for the
    // torque's stresses beside N and M. Without a torque 6.2.8-6.2.10 stand; field 20 still shows
    // the comparison stress.
    float uComparison = 0;
    if ((sectionClass == 3 || sectionClass == 4) && std::fabs(forceOf(load, CStaalKapSnittRec::fieldT)) > zero)
        uComparison = std::isnan(comparison) || !(fd > zero) ? failed : comparison / fd;
    const float overall = worst({u51, u50, uN, uT, uComparison});
    storeFloat(result, CStalKapTverrResult::fieldUtilisation9, overall);
    storeFloat(result, CStalKapTverrResult::fieldUtilisation, overall);
    return true;
}

float CStlProfil::GetLargestComparisonStress(CStaalKapSnittRec*, CStalKapTverrResult*, float atPoints)
{
    return atPoints;
}

bool CStlProfil::CheckResistances(CStaalKapSnittRec* load, CStalKapTverrResult* result, float fd, int sectionClass)
{
    PointMaxima walked;
    walked.result = result;
    walked.load = load;
    walked.memberResult = memberResultOf(load);
    const int fields[3] = {shearFieldY(sectionClass), shearFieldZ(this, sectionClass), CHjorneSpenning::fieldTauT};
    maxAbsAtPoints(this, result, fields, walked.tau, 3);
    if (CKsRecordList* points = result ? result->GetStressPoints() : nullptr)
        for (CHjorneSpenning* point : KsStressPointSet(points, GetStressPointCount())) {
            largestNormalAtPoint(point, walked.sigma);
            largestComparisonAtPoint(point, walked.comparison);
        }
    struct Forget {
        const PointMaxima*& walked;
        ~Forget() { walked = nullptr; }
    } forget{m_pWalked};
    m_pWalked = &walked;
    InteractionCatch interaction(m_pInteraction);
    return CheckSingleResistances(load, result, fd, sectionClass) &&
           CheckAxialBendingInteraction(load, result, fd, sectionClass) &&
           CheckBendingShearInteraction(load, result, fd);
}

float CStlProfil::GetReducedResistance(float u, float factor)
{
    factor = std::min(factor, 1.0f);
    if (std::isnan(u) || std::isnan(factor))
        return failed;
    return factor > zero ? u / factor : failed;
}

// f_y reduced by the von Mises condition: √(1 − η²).
float CStlProfil::ReduceForShear(float u, float eta)
{
    if (std::isnan(u) || std::isnan(eta))
        return failed;
    if (eta <= zero)
        return u;
    if (eta >= 1)
        return failed;
    return GetReducedResistance(u, std::sqrt(1 - eta * eta));
}

// M_V,Rd = r + (1 − ρ)(M_Rd − r), r the flanges' (axially reduced) moment, ρ = (2η − 1)².
float CStlProfil::GetMomentResistanceNV(float momentRatio, float n, float referenceRatio, float eta, float modulus,
                                        float flangeArea, float lever, float moment)
{
    if (std::isnan(eta) || std::isnan(momentRatio))
        return failed;
    if (eta <= 0.5f || !(std::fabs(moment) > zero))
        return momentRatio;
    if (!(modulus > zero) || !(referenceRatio > zero) || !(momentRatio > zero))
        return failed;
    const float r = (n > zero ? 1 - n : 1) * (flangeArea * lever / modulus) * (moment / referenceRatio);
    const float rho = (2 * eta - 1) * (2 * eta - 1);
    const float resistance = r + (1 - rho) * (moment / momentRatio - r);
    const float u = moment / resistance;
    return resistance > zero && std::isfinite(u) && u >= 0 ? u : failed;
}

float CStlProfil::GetHighShearReducedResistance(float u, float eta1, float eta2, float webShare, int& flag)
{
    flag = 0;
    if (std::isnan(u) || std::isnan(eta1) || std::isnan(eta2))
        return failed;
    if (u < zero || (eta1 <= zero && eta2 <= zero)) {
        flag = 1;
        return largest;
    }
    if (eta1 >= 1 || eta2 >= 1)
        return failed;
    return GetReducedResistance(u, (1 - webShare) * std::sqrt(1 - eta1 * eta1) +
                                       webShare * std::sqrt(1 - eta2 * eta2));
}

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

float CStlProfil::GetMomentResistanceNy(CStaalKapSnittRec*, float, float momentRatio) { return momentRatio; }

float CStlProfil::GetPlasticReducedRatio(const std::vector<KsPlate>& plates, bool aboutY, CStaalKapSnittRec* load,
                                         float n, float momentRatio)
{
    if (momentRatio < zero || n < zero)
        return momentRatio;
    if (std::isnan(n) || std::isnan(momentRatio))
        return failed;
    const double full = KsPlasticModulus(plates, aboutY);
    if (!(full > 0))
        return failed;
    // N below zero is compression; a positive My compresses the top (high z), a positive Mz the
    // −y side (σ = Mz·y/Iz).
    const float axial = load ? load->GetFieldFloat(CStaalKapSnittRec::fieldN) : -1.0f;
    const double signedN = axial < 0 ? -double(n) : double(n);
    const float moment = load ? load->GetFieldFloat(aboutY ? CStaalKapSnittRec::fieldMy : CStaalKapSnittRec::fieldMz)
                              : 0.0f;
    double reduced = 0;
    if (std::fabs(moment) > zero)
        reduced = KsPlasticMomentWithAxialForce(plates, aboutY, signedN, aboutY ? moment > 0 : moment < 0);
    else
        reduced = std::min(KsPlasticMomentWithAxialForce(plates, aboutY, signedN, true),
                           KsPlasticMomentWithAxialForce(plates, aboutY, signedN, false));
    return GetReducedResistance(momentRatio, static_cast<float>(reduced / full));
}
float CStlProfil::GetMomentResistanceNz(CStaalKapSnittRec*, float, float momentRatio) { return momentRatio; }

// 0.8 = 1/1.25: the torsion utilisation is τ_t / (f_y/√3/γM0) where 6.2.7 (9) divides by
// 1.25 f_y/(√3 γM0).
float CStlProfil::GetShearTorsionUtilisation(CStaalKapSnittRec*, float shearRatio, float torsionRatio)
{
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

bool CStlProfil::IsRolled()
{
    bool rolled = false;
    if (KsProfileLookupScope::Find(this, rolled))
        return rolled;
    KsSteelProfileTable* table = tableOf(this, false);
    rolled = table && table->IsRolled();
    KsProfileLookupScope::Keep(this, rolled);
    return rolled;
}

KsProfileLookupScope::KsProfileLookupScope()
{
    if (!activeAnswers) {
        m_answers = new Answers;
        m_outermost = true;
        activeAnswers = m_answers;
        activeCheck = ++lastCheck;
    }
}

KsProfileLookupScope::KsProfileLookupScope(KsKeptProfileAnswers& kept)
{
    if (!activeAnswers) {
        if (!kept.m_answers)
            kept.m_answers = new Answers;
        m_outermost = true;
        activeAnswers = kept.m_answers;
        activeCheck = ++lastCheck;
    }
}

KsProfileLookupScope::~KsProfileLookupScope()
{
    if (m_outermost) {
        activeAnswers = nullptr;
        activeCheck = 0;
        delete m_answers;
    }
}

void KsKeptProfileAnswers::Forget()
{
    if (!m_answers)
        return;
    // A scope that uses them finds them empty from now on.
    if (m_answers == activeAnswers) {
        *m_answers = KsProfileLookupScope::Answers();
        return;
    }
    delete m_answers;
    m_answers = nullptr;
}

unsigned long long KsProfileLookupScope::Check() { return activeCheck; }

bool KsProfileLookupScope::Find(const CStlProfil* profile, bool& rolled)
{
    if (!activeAnswers)
        return false;
    for (const auto& [kept, answer] : activeAnswers->rolled)
        if (kept == profile) {
            rolled = answer;
            return true;
        }
    return false;
}

void KsProfileLookupScope::Keep(const CStlProfil* profile, bool rolled)
{
    if (activeAnswers)
        activeAnswers->rolled.emplace_back(profile, rolled);
}

CProLibProfil* KsLibraryRowOf(KsProfileCopyRoot* copies, CProLibProfil* copy)
{
    if (!copies)
        return nullptr;
    if (activeAnswers)
        for (const auto& [kept, row] : activeAnswers->rows)
            if (kept == copy)
                return row;
    CProLibProfil* row = copies->FindProfileInTables(copy);
    if (activeAnswers)
        activeAnswers->rows.emplace_back(copy, row);
    return row;
}

// Services ---------------------------------------------------------------------------------------

void CStlProfil::CheckTableValue(const std::string&, int, float value, int field, float)
{
    if (!AreConstantsComputed() || GetFieldType(field) != ksTypeFloat || !std::isfinite(value))
        return;
    ChangeFieldFloat(value, KsChange::checkBefore | KsChange::checkAfter, nullptr, field);
}

bool CStlProfil::AreConstantsComputed()
{
    KsProfileLibraryRoot* library = KsProfileLibraryRootOf(this);
    return library && library->IsEditableByOrigin();
}

void CStlProfil::StoreSectionValues(CStalKapTverrResult* result)
{
    if (!result)
        return;
    storeFloat(result, CStalKapTverrResult::fieldArea, GetArea(3, nullptr));
    storeFloat(result, CStalKapTverrResult::fieldIy, GetSecondMoment(axisY, 3, nullptr));
    storeFloat(result, CStalKapTverrResult::fieldIz, GetSecondMoment(axisZ, 3, nullptr));
    for (int field : {int(CStalKapTverrResult::fieldShiftY), int(CStalKapTverrResult::fieldShiftZ),
                      int(CStalKapTverrResultEuro::fieldShift31), int(CStalKapTverrResultEuro::fieldShift32)})
        storeFloat(result, field, 0);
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
    const bool eurocode = KsIsEurocodeRun(result);
    const bool torsion = std::fabs(forceOf(load, CStaalKapSnittRec::fieldT)) > zero;
    KsStressValues values(GetStressPointCount());
    FormStressValues(load, result, sectionClass, eurocode, torsion, values);
    return values.Store(points);
}

bool CStlProfil::FillShearStressPoints(CStaalKapSnittRec* load, CStalKapTverrResult* result, int sectionClass)
{
    CKsRecordList* points = result ? result->GetStressPoints() : nullptr;
    if (sectionClass > 2 || !points)
        return false;
    KsStressValues values(GetStressPointCount());
    FormShearStressValues(load, sectionClass, values);
    return values.Update(points);
}

void CStlProfil::FormStressValues(CStaalKapSnittRec* load, CStalKapTverrResult* result, int sectionClass,
                                  bool eurocode, bool torsion, KsStressValues& values)
{
    const int n = values.Count();
    const auto [sigmaN, sigmaMy, sigmaMz, exactZ, tauZ, exactY, tauY] = values.RowsOfFill(eurocode);
    for (int i = 0; i < n; ++i)
        sigmaN[i] = GetAxialStress(load, result, sectionClass, i);
    for (int i = 0; i < n; ++i)
        sigmaMy[i] = GetBendingStressY(load, result, sectionClass, i);
    for (int i = 0; i < n; ++i)
        sigmaMz[i] = GetBendingStressZ(load, result, sectionClass, i);
    for (int i = 0; i < n; ++i) {
        if (exactZ)
            exactZ[i] = GetExactShearStressZ(load, sectionClass, i);
        tauZ[i] = GetShearStressZ(load, sectionClass, i);
    }
    for (int i = 0; i < n; ++i) {
        if (exactY)
            exactY[i] = GetExactShearStressY(load, sectionClass, i);
        tauY[i] = GetShearStressY(load, sectionClass, i);
    }
    if (torsion) {
        float* tauT = values.Row(CHjorneSpenning::fieldTauT);
        for (int i = 0; i < n; ++i)
            tauT[i] = GetTorsionStress(load, sectionClass, i);
    }
}

void CStlProfil::FormShearStressValues(CStaalKapSnittRec* load, int sectionClass, KsStressValues& values)
{
    float* tauZ = values.Row(CHjorneSpenning::fieldTauVz);
    float* tauY = values.Row(CHjorneSpenning::fieldTauVy);
    for (int i = 0; i < values.Count(); ++i) {
        tauZ[i] = GetShearStressZ(load, sectionClass, i);
        tauY[i] = GetShearStressY(load, sectionClass, i);
    }
}

bool CStlProfil::SolveQuadratic(float a, float b, float c, float& x1, float& x2)
{
    if (std::fabs(a) <= zero) {
        if (std::fabs(b) <= zero)
            return false;
        x1 = x2 = -c / b;
        return true;
    }
    const double centre = -double(b) / (2.0 * a);
    const double radicand = double(b) * b / (4.0 * a * a) - double(c) / a;
    if (radicand < 0)
        return false;
    const double root = std::sqrt(radicand);
    x1 = static_cast<float>(centre - root);
    x2 = static_cast<float>(centre + root);
    return true;
}

// The cubic is negative at 0 and not negative at the smallest of the three forces, and it has
// one root below that force, so halving the interval finds it.
double CStlProfil::LowestFlexuralTorsionalRoot(double nu, double nv, double nt, double pu, double pv)
{
    if (!(nu > 0) || !(nv > 0) || !(nt > 0))
        return 0;
    auto cubic = [&](double n) {
        return (n - nu) * (n - nv) * (n - nt) - n * n * (n - nv) * pu - n * n * (n - nu) * pv;
    };
    double low = 0, high = std::min({nu, nv, nt});
    for (int i = 0; i < 200 && high - low > 1e-12 * high; ++i) {
        const double mid = (low + high) / 2;
        (cubic(mid) < 0 ? low : high) = mid;
    }
    return (low + high) / 2;
}

float CStlProfil::GetPlasticNeutralAxis(float p, float q, float r)
{
    float x1 = 0, x2 = 0;
    const float b = 2 * (3 * r + p + q);
    const float c = r * r - (r + p) * (r + p) - (r + q) * (r + q);
    if (!SolveQuadratic(1.0f, b, c, x1, x2))
        return p / 2;
    return std::max(x1, x2);
}

// Table ------------------------------------------------------------------------------------------

int CStlProfil::GetTableKind()
{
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
