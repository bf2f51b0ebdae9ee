/*
 * Holds the displacements and support forces of a beam model on three levels: one load pattern,
 * one combination, and the extremes over combinations. Pattern records are reset and then summed
 * up. An envelope is begun with start values, compares pattern after pattern, and its result is
 * merged into the extremes records. The comparisons sit in templates that serve both the records
 * and plain envelope structs, whose finished values TakeOverFrom copies into a record. Resetting
 * or beginning has to come first, since a field left from an earlier run would take part in the
 * comparison. The records also decide which fields and lists a file of the vertical-only program
 * or of an older schema holds.
 */
#include "DisplacementResultRecords.h"

#include "AppAdministrator.h"
#include "KnuteOpplKBElem.h"
#include "KsArchive.h"
#include "KsColInfo.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsRecordList.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>

// The two classes registered with deflectionLineSchema are the ones whose IsFieldStored and
// CheckVersion test for that schema. The number here and those tests belong together.
KS_IMPLEMENT_SERIAL(CTverrKopiForskyLastRec, CGenForskyRec, 510)
KS_IMPLEMENT_SERIAL(CTverrForskyExtKBRec, CGenForskyRec, 510)
KS_IMPLEMENT_SERIAL(CTverrForskyKBRec, CTverrForskyExtKBRec, KsDisplacementFile::deflectionLineSchema)
KS_IMPLEMENT_SERIAL(CForskyFeltKBRec, CGenForskyFeltRec, KsDisplacementFile::deflectionLineSchema)
KS_IMPLEMENT_SERIAL(CKnutLForskyKBRec, CKnutLForskyRec, 510)
KS_IMPLEMENT_SERIAL(CKnutKForskyKBRec, CKnutKForskyRec, 510)
KS_IMPLEMENT_SERIAL(CKnutExtForskyKBRec, CKnutExtForskyRec, 510)
KS_IMPLEMENT_SERIAL(COpplLKreftKBRec, COpplLKreftRec, 510)
KS_IMPLEMENT_SERIAL(COpplKKreftKBRec, COpplKKreftRec, 510)
KS_IMPLEMENT_SERIAL(COpplExtKreftKBRec, COpplExtKreftRec, 510)

namespace {
// Calculation-state masks of the fields: displacements valid, statics results valid.
constexpr unsigned displacementsValid = 0x4;
constexpr unsigned resultsValid = 0x2;
const char* const oneDecimal = "%.1f";

// The support-force extremes start further out than the other extremes.
constexpr float supportMaxStart = -1e20f;
// The two starts lie outside the range of real forces, so the first pattern sets both the maximum
// and the minimum. Without a pattern the fields keep these values.
constexpr float supportMinStart = 1e20f;

// Builds a mask with bit id set for each id given, for example {1, 2} gives 2 + 4 = 6. Ids must be
// from 0 to 31, the width of the mask.
constexpr unsigned bits(std::initializer_list<int> ids)
{
    unsigned mask = 0;
    for (int id : ids)
        mask |= 1u << id;
    return mask;
}
// Shifts bit id down to bit 0: for the mask 6, id 2 gives 1 and id 3 gives 0.
constexpr bool has(unsigned mask, int id) { return (mask >> id) & 1u; }

// Fields shown negated, per class.
constexpr unsigned negatedSectionExtremes = bits({1, 2});
// Fields 1 to 3 of the span summary are the vertical ones; the horizontal fields 4 to 6 are shown
// as they are.
constexpr unsigned negatedSpan = bits({1, 2, 3});
constexpr unsigned negatedSupportLoadCase = bits({1, 3, 4, 5, 8});
// Combination fields come in pairs, largest then smallest, so both of a pair are listed: 1 and 2
// for My, 9 and 10 for the horizontal force, 11 to 16 for the moments into spring and columns. The
// load-case mask above uses the other numbering, with one field per quantity.
constexpr unsigned negatedSupportCombination = bits({1, 2, 9, 10, 11, 12, 13, 14, 15, 16});

constexpr float kilo = 1e3f;    // N to kN
constexpr float mega = 1e6f;    // N·mm to kNm

// Adds to what the field holds, so the field must have been set to 0 before the first value of a
// sum.
void addTo(CKsRecord* record, int id, float value)
{
    record->SetFieldFloat(record->GetFieldFloat(id) + value, id);
}

// The comparison is strict: an equal value is not stored again, and a NaN value is not taken over
// because the comparison is false.
void keepLarger(CKsRecord* record, int id, float value)
{
    if (value > record->GetFieldFloat(id))
        record->SetFieldFloat(value, id);
}

// Mirror of keepLarger, with the same treatment of equal and NaN values.
void keepSmaller(CKsRecord* record, int id, float value)
{
    if (value < record->GetFieldFloat(id))
        record->SetFieldFloat(value, id);
}

// Finds the accompanying record of an extreme. Extremes are numbered from 1 and records from 0, so
// extreme 4 has record 3. Callers must expect null, for a missing list, a field out of range or a
// record of another class.
COpplLKreftKBRec* accompanyingAt(CKsRecordList* list, int field)
{
    if (!list || field < 1 || field > COpplKKreftKBRec::accompanyingCount)
        return nullptr;
    // By run-time class, not a dynamic cast: the hand-over and the extremes ask for every one.
    CKsRecord* record = list->GetRecord(field - 1);
    // The class test is what makes the static cast below valid, so the two must name the same
    // class.
    return record && record->IsKindOf(KS_RUNTIME_CLASS(COpplLKreftKBRec)) ? static_cast<COpplLKreftKBRec*>(record)
                                                                          : nullptr;
}

// The fields of an accompanying support record in the order the envelope hands its values.
constexpr int supportValueIds[8] = {COpplLKreftKBRec::fieldMy, COpplLKreftKBRec::fieldVertical,
                                    COpplLKreftKBRec::fieldMz, COpplLKreftKBRec::fieldAxial,
                                    COpplLKreftKBRec::fieldHorizontal, COpplLKreftKBRec::fieldSpringMoment,
                                    COpplLKreftKBRec::fieldBelowMoment, COpplLKreftKBRec::fieldAboveMoment};

// Copies the reference to the source as well as the values. A caller that does not want the
// reference must clear it afterwards, as CopyAccompanying does.
void copySupportValues(COpplLKreftKBRec* target, COpplLKreftKBRec* source)
{
    target->SetSource(source->GetSource());
    for (int id = 1; id <= COpplLKreftKBRec::valueCount; ++id)
        target->SetFieldFloat(source->GetFieldFloat(id), id);
}

// Support extremes: maxima in the odd and minima in the even fields up to 10; the moments into
// spring and columns (11 to 16) from 0, so that their maximum is never below 0 and their
// minimum never above.
void resetSupportExtremes(CKsRecord* record)
{
    // Steps through pairs: id is the maximum and id + 1 the minimum, so the last round with id 9
    // also sets field 10.
    for (int id = 1; id <= 10; id += 2) {
        record->SetFieldFloat(supportMaxStart, id);
        record->SetFieldFloat(supportMinStart, id + 1);
    }
    for (int id = 11; id <= COpplKKreftKBRec::valueCount; ++id)
        record->SetFieldFloat(0.0f, id);
}
}

// The one test behind the version checks, the stored fields and the stored lists below. They have
// to agree on the form of the file, or reading would get out of step with what was written.
bool KsDisplacementFile::IsVerticalOnly(const CKsDataSource* record)
{
    return KsModel::IsBeamProgramFile(record);
}

// Callers pass the result of their base class's check as baseAccepted. That check has then already
// run and may have put its own flags in loadFlags, which is taken by reference.
bool KsDisplacementFile::CheckVersion(CKsDataSource* record, bool baseAccepted, int& loadFlags,
                                      int verticalOnlyFlags)
{
    // Other files get the verdict of the base class, with the flags left as they are.
    if (!IsVerticalOnly(record))
        return baseAccepted;
    // The vertical-only program's documents are read whatever version wrote them; only the
    // document's own refusal of its load flags stands.
    if (!baseAccepted && !record->GetDocument()->GetLoadFlags(loadFlags))
        return false;
    // Added with OR, so that flags from the base class or the document are kept.
    loadFlags |= verticalOnlyFlags;
    return true;
}

// A null record counts as schema -1, and a negative schema is not treated as older. A record of
// exactly the given schema is not older either, so its fields are expected in the file.
bool KsDisplacementFile::IsOlderForm(const CKsDataSource* record, int schema)
{
    const int read = record ? record->GetObjectSchema() : -1;
    return read >= 0 && read < schema;
}

// Working record of a section copy ---------------------------------------------------------------

void CTverrKopiForskyLastRec::DescribeFields(CKsDataExchange* pDX)
{
    // The field id is also the index into m_f. The ids from fieldCurvature2 to fieldSlope3 must
    // therefore stay consecutive, and the envelope reads the same array by the same ids.
    CGenForskyRec::DescribeFields(pDX);
    AddRecordField(pDX, &m_loadCopy, fieldLoadCopy, 0);
    for (int id = fieldCurvature2; id <= fieldSlope3; ++id)
        AddFloatField(pDX, &m_f[id], id, 0);
}

CKsRecord* CTverrKopiForskyLastRec::GetReferencedRecord(int id, int storedIndex)
{
    // The file holds an index for this reference; it is looked up in the root list of load copies.
    // Other references are left to the base class.
    if (id == fieldLoadCopy)
        return KsModel::RootListRecord(this, KsList::loadCopies, storedIndex);
    return CGenForskyRec::GetReferencedRecord(id, storedIndex);
}

// Sets the plane that ResetDisplacement, AddComponent, GetComponent and GetTriangleShares work on,
// so it has to be called before them. A plane other than 2 or 3 leaves the earlier choice in
// force. The envelope reads both planes and does not depend on it.
void CTverrKopiForskyLastRec::SelectPlane(int plane)
{
    if (plane == 2)
        m_nPlaneOffset = 0;
    else if (plane == 3)
        m_nPlaneOffset = 3;
}

// Turns a kind into a field id of the selected plane. Deflection, rotation and curvature of plane
// 3 lie three ids after those of plane 2: the curvature is field 2 in plane 2 and field 5 in plane
// 3. The result 0 means an unknown kind.
int CTverrKopiForskyLastRec::KindField(int kind) const
{
    switch (kind) {
    case kindDeflection: return m_nPlaneOffset + fieldDeflection2;
    case kindRotation: return m_nPlaneOffset + fieldRotation2;
    case kindCurvature: return m_nPlaneOffset + fieldCurvature2;
    // The slopes do not follow the distance of three ids, so they are chosen by name.
    case kindSlope: return m_nPlaneOffset == 0 ? fieldSlope2 : fieldSlope3;
    default: return 0;
    }
}

// Clears the four values of the selected plane; the other plane keeps its sums and needs its own
// call after SelectPlane.
bool CTverrKopiForskyLastRec::ResetDisplacement()
{
    for (int kind : {kindDeflection, kindRotation, kindCurvature, kindSlope}) {
        const int id = KindField(kind);
        StoreOwnFloat(m_f[id], 0.0f, id);
    }
    return true;
}

// Adds a contribution in the selected plane. An unknown kind changes nothing and returns false.
bool CTverrKopiForskyLastRec::AddComponent(float value, int kind)
{
    const int id = KindField(kind);
    if (id == 0)
        return false;
    // Read from the member: every pattern adds to every section.
    StoreOwnFloat(m_f[id], m_f[id] + value, id);
    return true;
}

// An unknown kind gives 0, which the caller cannot tell from a value that is 0.
float CTverrKopiForskyLastRec::GetComponent(int kind)
{
    const int id = KindField(kind);
    return id == 0 ? 0.0f : m_f[id];
}

// Replaces a curvature triangle, with its peak at b and zero at c, by two loads at the element
// ends that have the same sum and the same centroid. The share of the far end goes to endShare and
// that of the near end is returned. With κ = 2e-6, b = 3000, c = 0 and length 6000 the area is
// 0.003 and the centroid 2000, so endShare is 0.001 and 0.002 is returned.
float CTverrKopiForskyLastRec::GetTriangleShares(float& endShare, float length, float b, float c)
{
    // An element without length (or a NaN one) would spread inf or NaN into the angle loads.
    if (!(length > 0)) {
        endShare = 0;
        return 0;
    }
    // Taken from the plane last selected. Its sign passes to both shares, since the width enters
    // as a magnitude.
    const float kappa = GetComponent(kindCurvature);
    const float area = kappa * std::fabs(b - c) / 2;  // A = κ·|b − c| / 2
    const float centroid = (2 * b + c) / 3;           // s, 2/3 of the way towards the peak at b
    endShare = area * centroid / length;
    return area * (length - centroid) / length;
}

// Gives the moment at x from the end reactions outside the stretch x1 to x2: distance from the
// near end times vA before it, distance from the far end times vB after it. With length 6000, x1 =
// 2000 and vA = 0.002, x = 1000 gives 2. Strictly inside the stretch the term is 0. If x meets
// both conditions, the first one decides.
float CTverrKopiForskyLastRec::GetReactionTerm(float length, float x1, float x2, float x, float vA, float vB)
{
    if (x <= x1)
        return x * vA;
    if (x >= x2)
        return (length - x) * vB;
    return 0.0f;
}

// Section displacements ----------------------------------------------------------------------------

void CTverrForskyExtKBRec::DescribeFields(CKsDataExchange* pDX)
{
    // The mask negates fields 1 and 2, the vertical extremes; the horizontal extremes 3 and 4 are
    // shown as stored.
    CGenForskyRec::DescribeFields(pDX);
    for (int id = fieldMaxVertical; id <= fieldMinHorizontal; ++id)
        AddFloatField(pDX, &m_f[id], id, has(negatedSectionExtremes, id) ? KsField::negated : 0u,
                      displacementsValid, oneDecimal);
}

// The field-by-field flag goes with IsFieldStored below: a vertical-only file lacks some fields,
// so the record cannot be read as one fixed block.
bool CTverrForskyExtKBRec::CheckVersion(int& loadFlags)
{
    return KsDisplacementFile::CheckVersion(this, CGenForskyRec::CheckVersion(loadFlags), loadFlags,
                                            KsLoad::fieldByField);
}

bool CTverrForskyExtKBRec::IsFieldStored(int id)
{
    // The vertical-only form has no horizontal extremes; they are left out both here and, for the
    // further fields, in the derived class.
    if ((id == fieldMaxHorizontal || id == fieldMinHorizontal) && KsDisplacementFile::IsVerticalOnly(this))
        return false;
    return CGenForskyRec::IsFieldStored(id);
}

// Gives the start values that MergeDisplacement compares with. Zeros would not do: where the
// sections have a maximum of -3, a field starting at 0 would stay at 0.
bool CTverrForskyExtKBRec::ResetDisplacement()
{
    SetFieldFloat(KsResult::maxStart, fieldMaxVertical);
    SetFieldFloat(KsResult::minStart, fieldMinVertical);
    SetFieldFloat(KsResult::maxStart, fieldMaxHorizontal);
    SetFieldFloat(KsResult::minStart, fieldMinHorizontal);
    return true;
}

// Widens the extremes by those of another section record. A section still at its start values
// changes nothing, because the comparisons are strict and start from the same values. Returns
// false just for a null section.
bool CTverrForskyExtKBRec::MergeDisplacement(CTverrForskyExtKBRec* section)
{
    if (!section)
        return false;
    keepLarger(this, fieldMaxVertical, section->GetFieldFloat(fieldMaxVertical));
    keepSmaller(this, fieldMinVertical, section->GetFieldFloat(fieldMinVertical));
    keepLarger(this, fieldMaxHorizontal, section->GetFieldFloat(fieldMaxHorizontal));
    keepSmaller(this, fieldMinHorizontal, section->GetFieldFloat(fieldMinHorizontal));
    return true;
}

void CTverrForskyKBRec::DescribeFields(CKsDataExchange* pDX)
{
    // The values of the deflection line are kept in an array of their own, indexed from
    // fieldLargestSlope, so their ids must stay consecutive and in the order of that array.
    CTverrForskyExtKBRec::DescribeFields(pDX);
    for (int id = 5; id <= 18; ++id)
        AddFloatField(pDX, &m_f[id], id, 0, displacementsValid);
    for (int id = fieldLargestSlope; id <= fieldSmallestCurvature; ++id)
        AddFloatField(pDX, &m_line[id - fieldLargestSlope], id, 0, displacementsValid);
}

bool CTverrForskyKBRec::CheckVersion(int& loadFlags)
{
    if (!CTverrForskyExtKBRec::CheckVersion(loadFlags))
        return false;
    // Needed in addition to the check of the base class: a file of the ordinary program can also
    // lack the deflection-line fields if its schema is older.
    if (KsDisplacementFile::IsOlderForm(this, KsDisplacementFile::deflectionLineSchema))
        loadFlags |= KsLoad::fieldByField;
    return true;
}

bool CTverrForskyKBRec::IsFieldStored(int id)
{
    // Fields 12 to 18 are the rotations, curvatures and permanent deflection of plane 3. The
    // remaining plane 3 fields, 3 and 4, are left out by the base class.
    if (id >= 12 && id <= 18 && KsDisplacementFile::IsVerticalOnly(this))
        return false;
    if (id >= fieldLargestSlope && id <= fieldSmallestCurvature &&
        KsDisplacementFile::IsOlderForm(this, KsDisplacementFile::deflectionLineSchema))
        return false;
    return CTverrForskyExtKBRec::IsFieldStored(id);
}

// Looks up the field of a value: type is largest, permanent or smallest, and kind is 1 deflection,
// 2 rotation, 3 curvature. A table is used because the ids follow no formula: the base class
// already holds 1 to 4 for the deflections. The permanent rotation in plane 3 is entry [1][1][1],
// field 15.
int CTverrForskyKBRec::FieldOf(int type, int kind, int plane)
{
    // [type − 1][kind − 1][plane − 2]
    static constexpr int fields[3][3][2] = {
        {{1, 3}, {6, 13}, {5, 12}},    // largest
        {{9, 16}, {8, 15}, {7, 14}},   // permanent
        {{2, 4}, {11, 18}, {10, 17}},  // smallest
    };
    // An index outside the table gives 0, which callers with unchecked arguments take as no such
    // value.
    if (type < typeLargest || type > typeSmallest || kind < 1 || kind > 3 || plane < 2 || plane > 3)
        return 0;
    return fields[type - 1][kind - 1][plane - 2];
}

// The order of arguments here is type, plane, kind, while FieldOf and GetValue take type, kind,
// plane. As they are plain integers, a mix-up compiles without a word.
bool CTverrForskyKBRec::AddValue(float value, int type, int plane, int kind)
{
    const int id = FieldOf(type, kind, plane);
    if (id == 0)
        return false;
    addTo(this, id, value);
    return true;
}

// Returns 0 for a combination of arguments that has no field.
float CTverrForskyKBRec::GetValue(int type, int kind, int plane)
{
    const int id = FieldOf(type, kind, plane);
    return id == 0 ? 0.0f : GetFieldFloat(id);
}

namespace {
// A pattern's section displacements (pattern[id], the load copy's fields 2 to 9) into the
// extremes kept by own(id) and written by store(value, id); the record and the plain envelope
// share it.
template <class Own, class Store>
void EnvelopeSectionDisplacement(const float* pattern, bool permanentOnly, Own own, Store store)
{
    using L = CTverrKopiForskyLastRec;
    using R = CTverrForskyKBRec;
    // With a strict comparison the first of several equal patterns keeps the extreme.
    auto keep = [&](int id, float value, bool larger) {
        if (larger ? value > own(id) : value < own(id))
            store(value, id);
    };
    for (int plane = 2; plane <= 3; ++plane) {
        // The fields of plane 3 lie three ids after those of plane 2 in the load copy, as in
        // KindField.
        const int offset = plane == 2 ? 0 : 3;
        const float values[3] = {
            pattern[offset + L::fieldDeflection2],
            pattern[offset + L::fieldRotation2],
            pattern[offset + L::fieldCurvature2],
        };
        // This block must stay ahead of the loop over kinds. The loop stores the new deflection
        // extreme, after which the comparisons here would find w equal to it and the slope and
        // curvature would not follow.
        if (plane == 2) {
            // The deflection line of the pattern that sets a vertical extreme goes with it.
            const float w = values[0];
            const float slope = pattern[L::fieldSlope2];
            // With a largest deflection of 2.0 so far and w = 3.5, the slope and curvature of this
            // pattern are stored here, and the loop below then stores 3.5 itself.
            if (w > own(R::FieldOf(R::typeLargest, 1, 2))) {
                store(slope, R::fieldLargestSlope);
                // This curvature belongs to the pattern with the extreme deflection. It can differ
                // from the largest curvature kept by the loop, which may come from another
                // pattern.
                store(values[2], R::fieldLargestCurvature);
            }
            // Not an alternative to the test above: the first pattern after the start values sets
            // both extremes.
            if (w < own(R::FieldOf(R::typeSmallest, 1, 2))) {
                store(slope, R::fieldSmallestSlope);
                store(values[2], R::fieldSmallestCurvature);
            }
        }
        for (int kind = 1; kind <= 3; ++kind) {
            const float v = values[kind - 1];
            // A pattern of permanent loads sets the permanent field and also takes part in the
            // largest and smallest values below.
            if (permanentOnly) {
                // The permanent value is the one of largest magnitude, kept with its sign: after
                // 2, a value of -3 replaces it, and a later 3 does not.
                const int permanent = R::FieldOf(R::typePermanent, kind, plane);
                if (std::fabs(v) > std::fabs(own(permanent)))
                    store(v, permanent);
            }
            keep(R::FieldOf(R::typeLargest, kind, plane), v, true);
            keep(R::FieldOf(R::typeSmallest, kind, plane), v, false);
        }
    }
}
}

// Must run before the first EnvelopePattern. The permanent fields start at 0 because they are
// compared by magnitude, where 0 is the lowest value.
bool CTverrForskyKBRec::BeginEnvelope()
{
    for (int plane = 2; plane <= 3; ++plane)
        for (int kind = 1; kind <= 3; ++kind) {
            SetFieldFloat(KsResult::maxStart, FieldOf(typeLargest, kind, plane));
            SetFieldFloat(0.0f, FieldOf(typePermanent, kind, plane));
            SetFieldFloat(KsResult::minStart, FieldOf(typeSmallest, kind, plane));
        }
    // These are not compared but overwritten together with a vertical deflection extreme, so 0
    // serves as a plain empty value.
    for (int id = fieldLargestSlope; id <= fieldSmallestCurvature; ++id)
        SetFieldFloat(0.0f, id);
    return true;
}

bool CTverrForskyKBRec::EnvelopePattern(CTverrKopiForskyLastRec* pattern, bool permanentOnly)
{
    if (!pattern)
        return false;
    // Reads and writes go through the field functions of the record. The template relies on a
    // stored value being seen by the comparisons that follow it.
    EnvelopeSectionDisplacement(
        pattern->Values(), permanentOnly, [this](int id) { return GetFieldFloat(id); },
        [this](float value, int id) { SetFieldFloat(value, id); });
    return true;
}

// Overwrites the whole run of fields from fieldMaxVertical to fieldSmallestCurvature, so the
// record needs no BeginEnvelope first. The envelope's array uses the field ids as indices.
bool CTverrForskyKBRec::TakeOverFrom(CKsRecord* combination, const KsSectionDisplacementEnvelope& source)
{
    for (int id = fieldMaxVertical; id <= fieldSmallestCurvature; ++id)
        SetFieldFloat(source.f[static_cast<std::size_t>(id)], id);
    SetSource(combination);
    return true;
}

void KsSectionDisplacementEnvelope::Begin()
{
    using R = CTverrForskyKBRec;
    // Clearing the array gives the permanent and deflection-line values their start of 0. The
    // result must match BeginEnvelope, or the two ways of forming an envelope would differ.
    f = {};
    for (int plane = 2; plane <= 3; ++plane)
        for (int kind = 1; kind <= 3; ++kind) {
            f[static_cast<std::size_t>(R::FieldOf(R::typeLargest, kind, plane))] = KsResult::maxStart;
            f[static_cast<std::size_t>(R::FieldOf(R::typeSmallest, kind, plane))] = KsResult::minStart;
        }
}

// Applies the same comparison as the record, but on a plain array and without touching a record.
// The pattern must be indexed by the field ids of the load copy.
void KsSectionDisplacementEnvelope::Add(const float* pattern, bool permanentOnly)
{
    EnvelopeSectionDisplacement(
        pattern, permanentOnly, [this](int id) { return f[static_cast<std::size_t>(id)]; },
        [this](float value, int id) { f[static_cast<std::size_t>(id)] = value; });
}

// Span deflection summary --------------------------------------------------------------------------

void CForskyFeltKBRec::DescribeFields(CKsDataExchange* pDX)
{
    // The position shares the array with the six displacements but is shown without decimals and
    // not negated.
    CGenForskyFeltRec::DescribeFields(pDX);
    for (int id = 1; id <= 6; ++id)
        AddFloatField(pDX, &m_f[id], id, has(negatedSpan, id) ? KsField::negated : 0u, displacementsValid,
                      oneDecimal);
    AddFloatField(pDX, &m_f[fieldDownwardPosition], fieldDownwardPosition, 0, displacementsValid, "%.0f");
}

bool CForskyFeltKBRec::CheckVersion(int& loadFlags)
{
    if (!KsDisplacementFile::CheckVersion(this, CGenForskyFeltRec::CheckVersion(loadFlags), loadFlags,
                                          KsLoad::fieldByField))
        return false;
    // An ordinary file of an older schema lacks the position field, so it also has to be read
    // field by field.
    if (KsDisplacementFile::IsOlderForm(this, KsDisplacementFile::deflectionLineSchema))
        loadFlags |= KsLoad::fieldByField;
    return true;
}

bool CForskyFeltKBRec::IsFieldStored(int id)
{
    // Fields 4 to 6 are the horizontal results.
    if (id >= 4 && id <= 6 && KsDisplacementFile::IsVerticalOnly(this))
        return false;
    if (id == fieldDownwardPosition && KsDisplacementFile::IsOlderForm(this, KsDisplacementFile::deflectionLineSchema))
        return false;
    return CGenForskyFeltRec::IsFieldStored(id);
}

// The start value follows the way AddSectionDisplacement compares a field. Field 2 keeps the
// smallest permanent value and starts as a minimum, while field 5 keeps the largest magnitude and
// starts at 0.
bool CForskyFeltKBRec::ResetResult()
{
    SetFieldFloat(KsResult::spanMaxStart, 1);
    SetFieldFloat(KsResult::spanMinStart, 2);
    SetFieldFloat(KsResult::spanMinStart, 3);
    SetFieldFloat(KsResult::spanMaxStart, 4);
    SetFieldFloat(0.0f, 5);
    SetFieldFloat(KsResult::spanMinStart, 6);
    SetFieldFloat(0.0f, fieldDownwardPosition);
    return true;
}

// Takes one section into the summary of its span, after ResetResult. The numbers passed to r are
// those of FieldOf, for instance 9 for the permanent vertical and 16 for the permanent horizontal
// deflection. The position field is not set here.
bool CForskyFeltKBRec::AddSectionDisplacement(CTverrForskyKBRec* section)
{
    if (!section)
        return false;
    auto r = [section](int id) { return section->GetFieldFloat(id); };
    // Vertical: 1 largest and 3 smallest of the section's extremes, 2 the smallest permanent.
    keepLarger(this, 1, r(1));
    // The vertical permanent value is compared with its sign, unlike the horizontal one below.
    keepSmaller(this, 2, r(9));
    keepSmaller(this, 3, r(2));
    keepLarger(this, 1, r(2));
    // The pair is compared crosswise too. Where the section's largest is at least its smallest, as
    // after an envelope, this changes nothing.
    keepSmaller(this, 3, r(1));
    // Horizontal: 4 largest and 6 smallest, 5 the permanent value of largest magnitude.
    keepLarger(this, 4, r(3));
    // Compared by magnitude but stored with its sign: with -4 kept, a value of 3 is passed over
    // and 5 replaces it.
    if (std::fabs(r(16)) > std::fabs(GetFieldFloat(5)))
        SetFieldFloat(r(16), 5);
    keepSmaller(this, 6, r(4));
    keepLarger(this, 4, r(4));
    keepSmaller(this, 6, r(3));
    return true;
}

// Node displacements -------------------------------------------------------------------------------

void CKnutLForskyKBRec::DescribeFields(CKsDataExchange* pDX)
{
    CKnutLForskyRec::DescribeFields(pDX);
    for (int id = 1; id <= quantityCount; ++id)
        AddFloatField(pDX, &m_f[id], id, 0);
}

bool CKnutLForskyKBRec::CheckVersion(int& loadFlags)
{
    return KsDisplacementFile::CheckVersion(this, CKnutLForskyRec::CheckVersion(loadFlags), loadFlags,
                                            KsLoad::fieldByField);
}

bool CKnutLForskyKBRec::IsFieldStored(int id)
{
    // Fields 3 to 5 are the axial displacement, the rotation about z and the horizontal
    // displacement; a vertical-only file holds the rotation about y and the vertical displacement.
    if (id >= 3 && id <= 5 && KsDisplacementFile::IsVerticalOnly(this))
        return false;
    return CKnutLForskyRec::IsFieldStored(id);
}

// Gives zeros for summing, in contrast to the records of extremes, which are reset to start
// values.
void CKnutLForskyKBRec::ResetResult()
{
    for (int id = 1; id <= quantityCount; ++id)
        StoreOwnFloat(m_f[id], 0.0f, id);
}

void CKnutKForskyKBRec::DescribeFields(CKsDataExchange* pDX)
{
    CKnutKForskyRec::DescribeFields(pDX);
    for (int id = 1; id <= 15; ++id)
        AddFloatField(pDX, &m_f[id], id, 0);
}

bool CKnutKForskyKBRec::CheckVersion(int& loadFlags)
{
    return KsDisplacementFile::CheckVersion(this, CKnutKForskyRec::CheckVersion(loadFlags), loadFlags,
                                            KsLoad::fieldByField);
}

bool CKnutKForskyKBRec::IsFieldStored(int id)
{
    // The limit is that of the stored form and falls inside the axial group: fields 7 and 8 are in
    // the file, 9 is not.
    if (id >= 9 && id <= 15 && KsDisplacementFile::IsVerticalOnly(this))
        return false;
    return CKnutKForskyRec::IsFieldStored(id);
}

// Leaves plain zeros. This does not prepare the record for an envelope; BeginEnvelope does.
void CKnutKForskyKBRec::ResetResult()
{
    for (int id = 1; id <= 15; ++id)
        SetFieldFloat(0.0f, id);
}

// Reads one of the 15 fields by type (1 largest, 2 permanent, 3 smallest) and kind. With swap,
// largest and smallest change places, as they do when the sign is reversed; the value itself is
// returned with its stored sign.
float CKnutKForskyKBRec::GetValue(int type, int kind, bool swap)
{
    if (swap && (type == 1 || type == 3))
        type = 4 - type;
    // Position within the group of three. An unknown type is read as the largest, just as an
    // unknown kind falls to the rotation about y.
    const int t = type == 2 ? 1 : type == 3 ? 2 : 0;
    switch (kind) {
    // For example, type 1 with swap becomes 3, t is 2, and the field is 6, the smallest vertical
    // displacement.
    case 2: return GetFieldFloat(t + 4);    // vertical
    case 4: return GetFieldFloat(t + 7);    // axial
    case 5: return GetFieldFloat(t + 13);   // horizontal
    case 6: return GetFieldFloat(t + 10);   // rotation about z
    default: return GetFieldFloat(t + 1);   // rotation about y
    }
}

namespace {
// A pattern's node displacements (pattern[id], fields 1 to 5) into the extremes kept by own(id)
// and written by store(value, id); the record and the plain envelope share it.
template <class Own, class Store>
void EnvelopeNodeDisplacement(const float* pattern, bool permanentOnly, Own own, Store store)
{
    auto keep = [&](int id, float value, bool larger) {
        if (larger ? value > own(id) : value < own(id))
            store(value, id);
    };
    // Quantity q is field q + 1 of the pattern and fields 3q + 1 to 3q + 3 of the combination: the
    // vertical displacement, q = 1, goes from field 2 to fields 4, 5 and 6.
    for (int q = 0; q < CKnutLForskyKBRec::quantityCount; ++q) {
        const float v = pattern[q + 1];
        keep(3 * q + 1, v, true);
        keep(3 * q + 3, v, false);
        // The permanent field starts at 0 and only goes down.
        if (permanentOnly)
            keep(3 * q + 2, v, false);
    }
}
}

// Must run before the first EnvelopePattern. The middle field of the group is the permanent one,
// which needs 0 and not a start value for minima.
bool CKnutKForskyKBRec::BeginEnvelope()
{
    for (int q = 0; q < CKnutLForskyKBRec::quantityCount; ++q) {
        SetFieldFloat(KsResult::maxStart, 3 * q + 1);
        SetFieldFloat(0.0f, 3 * q + 2);
        SetFieldFloat(KsResult::minStart, 3 * q + 3);
    }
    return true;
}

bool CKnutKForskyKBRec::EnvelopePattern(CKnutLForskyKBRec* pattern, bool permanentOnly)
{
    if (!pattern)
        return false;
    // The kept values are read from their members: every pattern compares them.
    EnvelopeNodeDisplacement(
        pattern->Values(), permanentOnly, [this](int id) { return m_f[id]; }, [this](float value, int id) { SetFieldFloat(value, id); });
    return true;
}

// Overwrites the 15 values and makes the combination the source of the record; no BeginEnvelope is
// needed before it.
bool CKnutKForskyKBRec::TakeOverFrom(CKsRecord* combination, const KsNodeDisplacementEnvelope& source)
{
    for (int id = 1; id <= 15; ++id)
        SetFieldFloat(source.f[static_cast<std::size_t>(id)], id);
    SetFieldRecord(combination, CKsResultRefRec::fieldSource);
    return true;
}

void KsNodeDisplacementEnvelope::Begin()
{
    // Clears the permanent fields 3q + 2 to 0, which the loop leaves alone. The outcome must agree
    // with BeginEnvelope.
    f = {};
    for (int q = 0; q < CKnutLForskyKBRec::quantityCount; ++q) {
        f[static_cast<std::size_t>(3 * q + 1)] = KsResult::maxStart;
        f[static_cast<std::size_t>(3 * q + 3)] = KsResult::minStart;
    }
}

// Same comparison as EnvelopePattern, on the plain array. The pattern is indexed from 1, so its
// element 0 is not read.
void KsNodeDisplacementEnvelope::Add(const float* pattern, bool permanentOnly)
{
    EnvelopeNodeDisplacement(
        pattern, permanentOnly, [this](int id) { return f[static_cast<std::size_t>(id)]; },
        [this](float value, int id) { f[static_cast<std::size_t>(id)] = value; });
}

void CKnutExtForskyKBRec::DescribeFields(CKsDataExchange* pDX)
{
    CKnutExtForskyRec::DescribeFields(pDX);
    for (int id = 1; id <= 10; ++id)
        AddFloatField(pDX, &m_f[id], id, 0);
}

bool CKnutExtForskyKBRec::CheckVersion(int& loadFlags)
{
    return KsDisplacementFile::CheckVersion(this, CKnutExtForskyRec::CheckVersion(loadFlags), loadFlags,
                                            KsLoad::fieldByField);
}

bool CKnutExtForskyKBRec::IsFieldStored(int id)
{
    // Fields 9 and 10 are the extremes of the horizontal displacement, the pair of quantity 4.
    if ((id == 9 || id == 10) && KsDisplacementFile::IsVerticalOnly(this))
        return false;
    return CKnutExtForskyRec::IsFieldStored(id);
}

// Odd fields are maxima and even fields minima. This must be done before the first
// MergeCombination.
void CKnutExtForskyKBRec::ResetResult()
{
    for (int id = 1; id <= 10; id += 2) {
        SetFieldFloat(KsResult::maxStart, id);
        SetFieldFloat(KsResult::minStart, id + 1);
    }
}

// Takes one combination into the extremes. A null record or one of another class is refused with
// false and changes nothing.
bool CKnutExtForskyKBRec::MergeCombination(CKnutKForskyRec* combination, int)
{
    auto* source = dynamic_cast<CKnutKForskyKBRec*>(combination);
    if (!source)
        return false;
    // The combination has three fields for a quantity and this record two, as the permanent value
    // is not carried over: for q = 1, field 3 compares with field 4 and field 4 with field 6.
    for (int q = 0; q < CKnutLForskyKBRec::quantityCount; ++q) {
        keepLarger(this, 2 * q + 1, source->GetFieldFloat(3 * q + 1));
        keepSmaller(this, 2 * q + 2, source->GetFieldFloat(3 * q + 3));
    }
    return true;
}

// Support forces of a load case --------------------------------------------------------------------

void COpplLKreftKBRec::DescribeFields(CKsDataExchange* pDX)
{
    COpplLKreftRec::DescribeFields(pDX);
    for (int id = 1; id <= valueCount; ++id)
        AddFloatField(pDX, &m_f[id], id, has(negatedSupportLoadCase, id) ? KsField::negated : 0u, 0, oneDecimal);
}

bool COpplLKreftKBRec::CheckVersion(int& loadFlags)
{
    return KsDisplacementFile::CheckVersion(this, COpplLKreftRec::CheckVersion(loadFlags), loadFlags,
                                            KsLoad::fieldByField);
}

bool COpplLKreftKBRec::IsFieldStored(int id)
{
    // Relies on the ids from fieldMz to fieldHorizontal being consecutive; an id placed between
    // them would be left out as well.
    if (id >= fieldMz && id <= fieldHorizontal && KsDisplacementFile::IsVerticalOnly(this))
        return false;
    return COpplLKreftRec::IsFieldStored(id);
}

// Has to run before the first AddEndForces of a load case, which adds to what is there.
void COpplLKreftKBRec::ResetResult()
{
    for (int id = 1; id <= valueCount; ++id)
        StoreOwnFloat(m_f[id], 0.0f, id);
}

// Adds the forces of one element end to the support. The forces array must reach index 5, and the
// first element of the transformation serves as the common factor, for instance -1 to reverse the
// direction. Missing input returns false with the sums unchanged.
bool COpplLKreftKBRec::AddEndForces(int, const float* forces, const CKsMatrise* transformation)
{
    if (!forces || !transformation || transformation->GetRows() < 1 || transformation->GetColumns() < 1)
        return false;
    // Row columns: 0 vertical moment, 1 vertical shear, 3 axial force, 4 horizontal moment,
    // 5 horizontal shear (N, N·mm).
    const float t = static_cast<float>(transformation->At(0, 0));
    // Computed once because it is both added as My and divided among spring and columns below.
    const float moment = t * forces[0];
    // Every pattern adds to every support: the fields are read from their members.
    // A sum that leaves a field as it is, bit for bit, is not stored again (the reset before the
    // first end has stored and announced every field).
    auto add = [this](int id, float value) {
        const float sum = m_f[id] + value;
        // Compares bits rather than values, so a sum that stays the same NaN is not stored again,
        // while a change between 0 and -0 is.
        if (std::bit_cast<std::uint32_t>(sum) != std::bit_cast<std::uint32_t>(m_f[id]))
            StoreOwnFloat(m_f[id], sum, id);
    };
    add(fieldMy, moment);
    add(fieldVertical, t * forces[1]);
    add(fieldMz, t * forces[4]);
    add(fieldHorizontal, t * forces[5]);
    add(fieldAxial, t * forces[3]);
    // The support node splits the moment by stiffness onto spring, column below and above.
    CKsRecord* parent = GetParentRecord();
    // With a parent of another class the moment is still in My, but the three shares are not added
    // to.
    if (parent && parent->IsKindOf(KS_RUNTIME_CLASS(CKnuteOpplKBElem))) {
        auto* node = static_cast<CKnuteOpplKBElem*>(parent);
        float spring = 0, below = 0, above = 0;
        // The shares are factors of the moment: with 0.2, 0.5 and 0.3, a moment of 10 kNm adds 2,
        // 5 and 3 kNm, each in N·mm here.
        node->GetMomentShares(spring, below, above);
        add(fieldSpringMoment, moment * spring);
        add(fieldBelowMoment, moment * below);
        add(fieldAboveMoment, moment * above);
    }
    return true;
}

// Support forces of a combination ------------------------------------------------------------------

void COpplKKreftKBRec::OnAttach(bool reading)
{
    // Brings the list up to accompanyingCount records before the base class attaches. A
    // vertical-only file does not store the list, and without records the envelope would have
    // nowhere to put the accompanying forces.
    KsResultList::FillUpTo(m_pAccompanying, accompanyingCount);
    COpplKKreftRec::OnAttach(reading);
}

// The hook flag goes with ReadObsoleteField, which handles the additional values of the
// vertical-only form.
bool COpplKKreftKBRec::CheckVersion(int& loadFlags)
{
    return KsDisplacementFile::CheckVersion(this, COpplKKreftRec::CheckVersion(loadFlags), loadFlags,
                                            KsLoad::obsoleteHook);
}

void COpplKKreftKBRec::ReadObsoleteField(int id, KsArchive& ar)
{
    // The vertical-only program wrote four 32-bit values behind field 0 that nothing reads; a
    // document kept in that form is written with them, as zeros.
    if (id == fieldSource && KsDisplacementFile::IsVerticalOnly(this)) {
        // Serves both directions and must move exactly 16 bytes; otherwise what follows in the
        // archive would be read from the wrong place.
        for (int i = 0; i < 4; ++i)
            ar.IsStoring() ? ar.WriteInt32(0) : (void)ar.ReadInt32();
        return;
    }
    COpplKKreftRec::ReadObsoleteField(id, ar);
}

bool COpplKKreftKBRec::IsChildStored(CKsRecordList* list)
{
    // The vertical-only form has no accompanying values; OnAttach supplies empty records after
    // reading.
    if (list && list == m_pAccompanying && KsDisplacementFile::IsVerticalOnly(this))
        return false;
    return COpplKKreftRec::IsChildStored(list);
}

void COpplKKreftKBRec::DescribeFields(CKsDataExchange* pDX)
{
    COpplKKreftRec::DescribeFields(pDX);
    for (int id = 1; id <= valueCount; ++id)
        AddFloatField(pDX, &m_f[id], id, has(negatedSupportCombination, id) ? KsField::negated : 0u,
                      resultsValid, oneDecimal);
}

void COpplKKreftKBRec::CreateSubLists()
{
    COpplKKreftRec::CreateSubLists();
    // Keeps a list that already exists, so a further call does not lose its records.
    if (!m_pAccompanying)
        m_pAccompanying = KsResultList::MakeAccompanyingList(this);
}

CKsRecord* COpplKKreftKBRec::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    // The class must be the one accompanyingAt tests for, or the records would be there and yet be
    // treated as missing.
    if (list && list == m_pAccompanying)
        return new COpplLKreftKBRec;
    return COpplKKreftRec::CreateListRecord(list, typeValue, fieldId);
}

CKsRecordList** COpplKKreftKBRec::GetListRef(int listId)
{
    // Gives the address of the list pointer and not the list, so a caller can also set it.
    return listId == KsList::accompanyingValues ? &m_pAccompanying : COpplKKreftRec::GetListRef(listId);
}

int COpplKKreftKBRec::GetListId(CKsRecordList* list)
{
    return list && list == m_pAccompanying ? int(KsList::accompanyingValues) : COpplKKreftRec::GetListId(list);
}

// Sets the values to 0 but leaves the accompanying records as they are. For an envelope use
// BeginEnvelope, which sets start values.
void COpplKKreftKBRec::ResetResult()
{
    for (int id = 1; id <= valueCount; ++id)
        SetFieldFloat(0.0f, id);
}

COpplLKreftKBRec* COpplKKreftKBRec::GetAccompanying(int field)
{
    return accompanyingAt(m_pAccompanying, field);
}

bool COpplKKreftKBRec::BeginEnvelope()
{
    resetSupportExtremes(this);
    return true;
}

// Keeps the forces of the pattern that set an extreme. The array p is in the order of
// supportValueIds, in kN and kNm, and not in the order of the field ids.
void COpplKKreftKBRec::StorePattern(const float* p, int field)
{
    COpplLKreftKBRec* values = GetAccompanying(field);
    if (!values)
        return;
    for (int j = 0; j < 8; ++j)
        values->SetFieldFloat(p[j], supportValueIds[j]);
    // The values now come from a pattern, so a reference left from an earlier source must not
    // stay.
    values->SetSource(nullptr);
}

namespace {
// A pattern's support forces (pattern[id], fields 1 to 8; N, N·mm) into the extremes kept by
// own(id) and written by store(value, id), with the pattern's values in kN and kNm (in the order
// of supportValueIds) handed to accompany(values, field) for each accompanied extreme it sets;
// the record and the plain envelope share it.
template <class Own, class Store, class Accompany>
void EnvelopeSupportForces(const float* pattern, Own own, Store store, Accompany accompany)
{
    using L = COpplLKreftKBRec;
    auto f = [pattern](int id) { return pattern[id]; };
    // My, vertical, Mz, along the beam, horizontal; then the moment into spring, column below
    // and column above; kN and kNm.
    const float p[8] = {
        f(L::fieldMy) / mega,   f(L::fieldVertical) / kilo, f(L::fieldMz) / mega,
        f(L::fieldAxial) / kilo, f(L::fieldHorizontal) / kilo, f(L::fieldSpringMoment) / mega,
        f(L::fieldBelowMoment) / mega, f(L::fieldAboveMoment) / mega,
    };
    // Value j has its maximum in field 2j + 1 and its minimum in 2j + 2. A vertical force of 12500
    // N is p[1] = 12.5 kN and is compared with fields 3 and 4.
    for (int j = 0; j < 8; ++j) {
        const int largest = 2 * j + 1, smallest = 2 * j + 2;
        // Tested on the odd field with a strict comparison, so the even field after it is within
        // the count too and one test covers the pair.
        const bool accompanied = largest < COpplKKreftKBRec::accompaniedCount;
        if (p[j] > own(largest)) {
            store(p[j], largest);
            if (accompanied)
                accompany(p, largest);
        }
        // Separate from the maximum, as the first pattern sets both extremes of a force. The
        // moments in 11 to 16 start at 0, so there a positive value sets just the maximum.
        if (p[j] < own(smallest)) {
            store(p[j], smallest);
            if (accompanied)
                accompany(p, smallest);
        }
    }
}
}

// The flag for permanent patterns has no effect here, as support forces have no permanent field.
// Needs BeginEnvelope first.
bool COpplKKreftKBRec::EnvelopePattern(COpplLKreftKBRec* pattern, bool)
{
    if (!pattern)
        return false;
    // The kept extremes are read from their members: every pattern compares them.
    EnvelopeSupportForces(
        pattern->Values(), [this](int id) { return m_f[id]; }, [this](float value, int id) { SetFieldFloat(value, id); },
        [this](const float* p, int field) { StorePattern(p, field); });
    return true;
}

// Copies a finished envelope from another record. The combination becomes the source of this
// record, while the accompanying records take over the references of theirs.
bool COpplKKreftKBRec::TakeOverFrom(CKsRecord* combination, COpplKKreftKBRec* source)
{
    if (!source)
        return false;
    for (int id = 1; id <= valueCount; ++id)
        SetFieldFloat(source->GetFieldFloat(id), id);
    SetSource(combination);
    // Goes through the extremes that have accompanying forces; a record missing on either side is
    // skipped.
    for (int field = 1; field <= accompaniedCount; ++field) {
        COpplLKreftKBRec* mine = GetAccompanying(field);
        COpplLKreftKBRec* theirs = source->GetAccompanying(field);
        if (mine && theirs)
            copySupportValues(mine, theirs);
    }
    return true;
}

// Same hand-over from the plain envelope. Its values are already in kN and kNm, as the division
// was done when the pattern was added.
bool COpplKKreftKBRec::TakeOverFrom(CKsRecord* combination, const KsSupportForceEnvelope& source)
{
    for (int id = 1; id <= valueCount; ++id)
        SetFieldFloat(source.f[static_cast<std::size_t>(id)], id);
    SetSource(combination);
    for (int field = 1; field <= accompaniedCount; ++field)
        if (COpplLKreftKBRec* mine = GetAccompanying(field)) {
            mine->SetSource(nullptr);
            // The outer index counts extremes from 0 and the inner one is the field id from 1. An
            // extreme that no pattern has set gives zeros, which Begin put there.
            for (int id = 1; id <= COpplLKreftKBRec::valueCount; ++id)
                mine->SetFieldFloat(source.accompanying[static_cast<std::size_t>(field - 1)][static_cast<std::size_t>(id)], id);
        }
    return true;
}

// Must give the same start as resetSupportExtremes. Clearing f also sets the moments 11 to 16 to
// 0, so that step has to come before the loop.
void KsSupportForceEnvelope::Begin()
{
    accompanying = {};
    f = {};
    for (int id = 1; id <= 10; id += 2) {
        f[static_cast<std::size_t>(id)] = supportMaxStart;
        f[static_cast<std::size_t>(id + 1)] = supportMinStart;
    }
}

void KsSupportForceEnvelope::Add(const float* pattern)
{
    EnvelopeSupportForces(
        pattern, [this](int id) { return f[static_cast<std::size_t>(id)]; },
        [this](float value, int id) { f[static_cast<std::size_t>(id)] = value; },
        [this](const float* p, int field) {
            // Indexed by field id, so element 0 of the nine stays unused.
            std::array<float, 9>& kept = accompanying[static_cast<std::size_t>(field - 1)];
            // Translates from the order of p to field ids, so that TakeOverFrom can copy id by id.
            for (int j = 0; j < 8; ++j)
                kept[static_cast<std::size_t>(supportValueIds[j])] = p[j];
        });
}

// Support-force extremes ---------------------------------------------------------------------------

void COpplExtKreftKBRec::OnAttach(bool reading)
{
    // As for the combination record: the list must be full before forces can be copied into it,
    // also after reading a file that does not hold it.
    KsResultList::FillUpTo(m_pAccompanying, COpplKKreftKBRec::accompanyingCount);
    COpplExtKreftRec::OnAttach(reading);
}

bool COpplExtKreftKBRec::CheckVersion(int& loadFlags)
{
    return KsDisplacementFile::CheckVersion(this, COpplExtKreftRec::CheckVersion(loadFlags), loadFlags,
                                            KsLoad::obsoleteHook);
}

void COpplExtKreftKBRec::ReadObsoleteField(int id, KsArchive& ar)
{
    // The extremes have the same four additional values in a vertical-only file as the combination
    // records, so the two methods must be changed together.
    if (id == fieldSource && KsDisplacementFile::IsVerticalOnly(this)) {
        for (int i = 0; i < 4; ++i)
            ar.IsStoring() ? ar.WriteInt32(0) : (void)ar.ReadInt32();
        return;
    }
    COpplExtKreftRec::ReadObsoleteField(id, ar);
}

bool COpplExtKreftKBRec::IsChildStored(CKsRecordList* list)
{
    // Must follow the same rule as in the combination record, since the vertical-only form holds
    // neither list.
    if (list && list == m_pAccompanying && KsDisplacementFile::IsVerticalOnly(this))
        return false;
    return COpplExtKreftRec::IsChildStored(list);
}

void COpplExtKreftKBRec::DescribeFields(CKsDataExchange* pDX)
{
    COpplExtKreftRec::DescribeFields(pDX);
    // Uses the numbering and the negation mask of the combination record; MergeCombination depends
    // on the ids being the same in both.
    for (int id = 1; id <= COpplKKreftKBRec::valueCount; ++id)
        AddFloatField(pDX, &m_f[id], id, has(negatedSupportCombination, id) ? KsField::negated : 0u,
                      resultsValid, oneDecimal);
}

void COpplExtKreftKBRec::CreateSubLists()
{
    COpplExtKreftRec::CreateSubLists();
    // A list made earlier is kept with its records.
    if (!m_pAccompanying)
        m_pAccompanying = KsResultList::MakeAccompanyingList(this);
}

CKsRecord* COpplExtKreftKBRec::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    if (list && list == m_pAccompanying)
        return new COpplLKreftKBRec;
    return COpplExtKreftRec::CreateListRecord(list, typeValue, fieldId);
}

CKsRecordList** COpplExtKreftKBRec::GetListRef(int listId)
{
    return listId == KsList::accompanyingValues ? &m_pAccompanying : COpplExtKreftRec::GetListRef(listId);
}

int COpplExtKreftKBRec::GetListId(CKsRecordList* list)
{
    return list && list == m_pAccompanying ? int(KsList::accompanyingValues) : COpplExtKreftRec::GetListId(list);
}

// Must run before the combinations are merged. The extremes get start values here, but the
// accompanying records get zeros, since they are copied and not compared.
void COpplExtKreftKBRec::ResetResult()
{
    resetSupportExtremes(this);
    // The forces that went with the extremes before go too: where no combination is merged they
    // would stay beside extremes that hold nothing.
    for (int field = 1; field <= COpplKKreftKBRec::accompanyingCount; ++field)
        if (COpplLKreftKBRec* values = GetAccompanying(field)) {
            values->ResetResult();
            values->SetSource(nullptr);
        }
}

COpplLKreftKBRec* COpplExtKreftKBRec::GetAccompanying(int field)
{
    return accompanyingAt(m_pAccompanying, field);
}

// Copies the forces that belong to a new extreme. A missing record on either side leaves the old
// forces in place.
void COpplExtKreftKBRec::CopyAccompanying(COpplLKreftKBRec* source, int field)
{
    COpplLKreftKBRec* values = GetAccompanying(field);
    if (!source || !values)
        return;
    copySupportValues(values, source);
    // Has to follow the copy, which brings the source reference along.
    values->SetSource(nullptr);
}

// Takes one combination into the extremes, after ResetResult. A null record or one of another
// class returns false. The second argument has no effect.
bool COpplExtKreftKBRec::MergeCombination(COpplKKreftRec* combination, int)
{
    auto* source = dynamic_cast<COpplKKreftKBRec*>(combination);
    if (!source)
        return false;
    // Steps through the pairs of maximum and minimum; stopping below valueCount keeps the
    // minimum's id within range.
    for (int largest = 1; largest < COpplKKreftKBRec::valueCount; largest += 2) {
        const int smallest = largest + 1;
        // Strict, so among equal combinations the first keeps the extreme and its forces. A
        // combination still at the start value of -1e20 does not replace anything.
        if (source->GetFieldFloat(largest) > GetFieldFloat(largest)) {
            SetFieldFloat(source->GetFieldFloat(largest), largest);
            // Extreme and accompanying forces must change together: if 12.5 replaces 8, the forces
            // kept beside it have to be those of the combination with 12.5.
            CopyAccompanying(source->GetAccompanying(largest), largest);
        }
        if (source->GetFieldFloat(smallest) < GetFieldFloat(smallest)) {
            SetFieldFloat(source->GetFieldFloat(smallest), smallest);
            CopyAccompanying(source->GetAccompanying(smallest), smallest);
        }
    }
    return true;
}
