#pragma once

#include "ResultRecords.h"

#include <array>
#include <cstdint>

class CKsRecordList;

// Displacement and support-force results of the continuous beam. Units: per-load-case support
// forces in N and N·mm; per-combination, extremes and accompanying support forces in kN and kNm;
// displacements and rotations as the solver writes them. Documents of the vertical-only beam
// program (module 22) lack the axial and horizontal fields noted at each class.
namespace KsDisplacementFile {
constexpr int verticalOnlyModule = 22;
// Whether the record is being read from (or belongs to) a document of that program.
bool IsVerticalOnly(const CKsDataSource* record);
// Refuses a document of a newer program version unless the vertical-only program wrote it;
// adds the given load flags for the latter. baseAccepted is the base class's answer.
bool CheckVersion(CKsDataSource* record, bool baseAccepted, int& loadFlags, int verticalOnlyFlags);
// The class form of the records that keep the deflection line at their extremes: the section's
// record of a combination and the span's summary. Files of the older form lack those fields.
constexpr int deflectionLineSchema = 511;
// Whether the record was read in a form older than the schema; a record made here is not.
bool IsOlderForm(const CKsDataSource* record, int schema);
}

// Working record of a section copy for one load copy (list 1265 of a section copy): the member
// statics integrates curvature, rotation and deflection of one plane at a time in it. Field 1
// refers to the load copy, which it does not own. Not kept in the model.
class CTverrKopiForskyLastRec : public CGenForskyRec {
    KS_DECLARE_SERIAL(CTverrKopiForskyLastRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldLoadCopy = 1,
        fieldCurvature2 = 2, fieldRotation2 = 3, fieldDeflection2 = 4,
        fieldCurvature3 = 5, fieldRotation3 = 6, fieldDeflection3 = 7,
        // The slope dw/dx of the deflection at the section (the rotation fields accumulate the
        // element's end rotations only).
        fieldSlope2 = 8, fieldSlope3 = 9,
    };
    enum Kind : int { kindDeflection = 1, kindRotation = 2, kindCurvature = 3, kindSlope = 4 };

    void DescribeFields(CKsDataExchange* pDX) override;
    CKsRecord* GetReferencedRecord(int id, int storedIndex) override;

    // The selected plane's fields = 0.
    virtual bool ResetDisplacement();
    // Adds v to the selected plane's field of the kind; false for another kind, nothing changed.
    virtual bool AddComponent(float value, int kind);
    // The selected plane's field of the kind; 0 for another kind.
    virtual float GetComponent(int kind);
    // The angle load of the selected plane's curvature as a triangle between positions c and b
    // (mm, peak at b) on an element of length L, split onto its ends: answers the start's share,
    // the share of the end at L in endShare. An element without length takes nothing.
    virtual float GetTriangleShares(float& endShare, float length, float b, float c);
    // x · vA up to x1, (L − x) · vB from x2 on, 0 between.
    virtual float GetReactionTerm(float length, float x1, float x2, float x, float vA, float vB);

    // 2 selects the vertical plane, 3 the horizontal; other values keep the selection.
    void SelectPlane(int plane);
    int GetPlaneOffset() const { return m_nPlaneOffset; }
    CKsRecord* GetLoadCopy() { return GetFieldRecord(fieldLoadCopy); }

    // The fields as stored, by id (2 to 9), read without a field look-up: every pattern reads them.
    const float* Values() const { return m_f; }

private:
    int KindField(int kind) const;

    CKsRecordPtr m_loadCopy;
    float m_f[10] = {};
    int m_nPlaneOffset = 0;  // 0 plane 2, 3 plane 3
};

// Section displacement extremes over all serviceability combinations (section list 147).
// Module 22: fields 3 and 4 are absent.
class CTverrForskyExtKBRec : public CGenForskyRec {
    KS_DECLARE_SERIAL(CTverrForskyExtKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldMaxVertical = 1, fieldMinVertical = 2, fieldMaxHorizontal = 3, fieldMinHorizontal = 4 };

    void DescribeFields(CKsDataExchange* pDX) override;
    bool CheckVersion(int& loadFlags) override;
    bool IsFieldStored(int id) override;

    virtual bool ResetDisplacement();
    // Keeps the larger maxima (fields 1, 3) and smaller minima (2, 4) of the section's record.
    bool MergeDisplacement(CTverrForskyExtKBRec* section);

protected:
    float m_f[19] = {};
};

// A combination's envelopes of one section's displacements, one node's displacements and one
// support's forces over its load patterns, in plain values as records of their own would keep
// them (f[id] is field id), without making and freeing those records for every combination of a
// run. The model's records take them over once (TakeOverFrom).
struct KsSectionDisplacementEnvelope {
    std::array<float, 23> f{};
    // As a new record after BeginEnvelope.
    void Begin();
    // As CTverrForskyKBRec::EnvelopePattern; pattern[id] is the load copy's field id (2 to 9).
    void Add(const float* pattern, bool permanentOnly);
};
struct KsNodeDisplacementEnvelope {
    std::array<float, 16> f{};
    void Begin();
    // As CKnutKForskyKBRec::EnvelopePattern; pattern[id] is the load copy's field id (1 to 5).
    void Add(const float* pattern, bool permanentOnly);
};
struct KsSupportForceEnvelope {
    std::array<float, 17> f{};
    // Fields 1 to 8 (by id) of the accompanying record of fields 1 to 10.
    std::array<std::array<float, 9>, 10> accompanying{};
    void Begin();
    // As COpplKKreftKBRec::EnvelopePattern; pattern[id] is the load copy's field id (1 to 8).
    void Add(const float* pattern);
};

// Section displacements of one serviceability combination (section list 144). Fields 5 to 18
// are addressed by type (1 largest, 2 permanent, 3 smallest), kind (1 deflection, 2 rotation,
// 3 curvature) and plane (2, 3). Fields 19 to 22 keep the slope and curvature of the pattern that
// gave the largest (19, 20) and the smallest (21, 22) vertical deflection, so that the span can
// find its extreme deflection between sections. Module 22: fields 3, 4 and 12 to 18 are absent;
// files of the older class form lack 19 to 22 (read as 0: no extreme between sections).
class CTverrForskyKBRec : public CTverrForskyExtKBRec {
    KS_DECLARE_SERIAL(CTverrForskyKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Type : int { typeLargest = 1, typePermanent = 2, typeSmallest = 3 };
    enum Field : int {
        fieldLargestSlope = 19, fieldLargestCurvature = 20, fieldSmallestSlope = 21, fieldSmallestCurvature = 22,
    };

    void DescribeFields(CKsDataExchange* pDX) override;
    bool CheckVersion(int& loadFlags) override;
    bool IsFieldStored(int id) override;

    using CGenForskyRec::GetValue;
    // Adds v to the field of type, plane and kind; false when there is no such field.
    virtual bool AddValue(float value, int type, int plane, int kind);
    // The field of type, kind and plane; 0 when there is no such field.
    virtual float GetValue(int type, int kind, int plane);

    // The field id of type, kind and plane, or 0.
    static int FieldOf(int type, int kind, int plane);
    bool BeginEnvelope();
    // Envelopes one load pattern's working record; permanentOnly also keeps the permanent fields.
    bool EnvelopePattern(CTverrKopiForskyLastRec* pattern, bool permanentOnly);
    // The model section's record takes a combination's envelope, as from a record that held it.
    bool TakeOverFrom(CKsRecord* combination, const KsSectionDisplacementEnvelope& source);

private:
    float m_line[4] = {};  // fields 19 to 22
};

// Deflection summary of a span (member list 145): record 0 over all serviceability
// combinations, then one per combination. Field 7 is the position (mm from the span start) of
// the largest downward deflection, field 3. Module 22: fields 4 to 6 are absent; files of the
// older class form lack field 7 (read as 0).
class CForskyFeltKBRec : public CGenForskyFeltRec {
    KS_DECLARE_SERIAL(CForskyFeltKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldLargestUpward = 1, fieldLargestDownward = 3, fieldDownwardPosition = 7 };

    void DescribeFields(CKsDataExchange* pDX) override;
    bool CheckVersion(int& loadFlags) override;
    bool IsFieldStored(int id) override;

    virtual bool ResetResult();
    // Takes one section's record of the combination (or of any serviceability combination).
    virtual bool AddSectionDisplacement(CTverrForskyKBRec* section);

private:
    float m_f[8] = {};
};

// Node displacements of one load case or load copy (node list 139): 1 rotation about y,
// 2 vertical, 3 axial, 4 rotation about z, 5 horizontal. Module 22: fields 3 to 5 are absent.
class CKnutLForskyKBRec : public CKnutLForskyRec {
    KS_DECLARE_SERIAL(CKnutLForskyKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    static constexpr int quantityCount = 5;

    void DescribeFields(CKsDataExchange* pDX) override;
    bool CheckVersion(int& loadFlags) override;
    bool IsFieldStored(int id) override;
    void ResetResult() override;

    // The fields as stored, by id (1 to 5), read without a field look-up.
    const float* Values() const { return m_f; }
    // Field id (1 to 5) takes a solved pattern's value.
    void StoreQuantity(float value, int id)
    {
        if (id >= 1 && id <= quantityCount)
            StoreOwnFloat(m_f[id], value, id);
        else
            SetFieldFloat(value, id);
    }

private:
    float m_f[6] = {};
};

// Node displacements of one combination (node list 140): per quantity q = 0 to 4 of the load
// case record, field 3q + 1 the largest, 3q + 2 the smallest of the permanent-only patterns (not
// above 0), 3q + 3 the smallest. Module 22: fields 9 to 15 are absent.
class CKnutKForskyKBRec : public CKnutKForskyRec {
    KS_DECLARE_SERIAL(CKnutKForskyKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    void DescribeFields(CKsDataExchange* pDX) override;
    bool CheckVersion(int& loadFlags) override;
    bool IsFieldStored(int id) override;
    void ResetResult() override;

    using CKnutKForskyRec::GetValue;
    // Type 1 largest, 2 permanent, 3 smallest (swap exchanges 1 and 3); kind 2 vertical,
    // 4 axial, 5 horizontal, 6 rotation about z, any other rotation about y.
    virtual float GetValue(int type, int kind, bool swap);

    bool BeginEnvelope();
    bool EnvelopePattern(CKnutLForskyKBRec* pattern, bool permanentOnly);
    bool TakeOverFrom(CKsRecord* combination, const KsNodeDisplacementEnvelope& source);

private:
    float m_f[16] = {};
};

// Node displacement extremes (node list 143: record 0 ultimate, 1 serviceability): per
// quantity, field 2q + 1 the largest and 2q + 2 the smallest. Module 22: fields 9, 10 absent.
class CKnutExtForskyKBRec : public CKnutExtForskyRec {
    KS_DECLARE_SERIAL(CKnutExtForskyKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    void DescribeFields(CKsDataExchange* pDX) override;
    bool CheckVersion(int& loadFlags) override;
    bool IsFieldStored(int id) override;
    void ResetResult() override;
    // False, nothing kept, for a missing record or one of another class.
    bool MergeCombination(CKnutKForskyRec* combination, int flag) override;

private:
    float m_f[11] = {};
};

// Support forces of one load case or load copy (support list 137, N and N·mm), and the
// accompanying values of the two records below (list 1266, kN and kNm, field 0 none).
// Module 22: fields 6 to 8 are absent.
class COpplLKreftKBRec : public COpplLKreftRec {
    KS_DECLARE_SERIAL(COpplLKreftKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldMy = 1, fieldVertical = 2, fieldSpringMoment = 3, fieldBelowMoment = 4, fieldAboveMoment = 5,
        fieldMz = 6, fieldAxial = 7, fieldHorizontal = 8,
    };
    static constexpr int valueCount = 8;

    void DescribeFields(CKsDataExchange* pDX) override;
    bool CheckVersion(int& loadFlags) override;
    bool IsFieldStored(int id) override;
    void ResetResult() override;
    // Adds one element end's force row (at least 6 values) times the factor T(0,0); the moment is
    // split onto spring and columns by the shares of the support node that owns the record. False,
    // nothing added, without a row or a factor.
    bool AddEndForces(int count, const float* forces, const CKsMatrise* transformation) override;

    // The fields as stored, by id (1 to 8), read without a field look-up.
    const float* Values() const { return m_f; }

private:
    float m_f[9] = {};
};

// Support forces of one combination (support list 138, kN and kNm): pairs of largest and
// smallest value; list 1266 (owned, at least 16 COpplLKreftKBRec) holds the forces that acted
// with each extreme, record k − 1 for field k. Module 22: no list 1266, and four 32-bit values
// follow field 0.
class COpplKKreftKBRec : public COpplKKreftRec {
    KS_DECLARE_SERIAL(COpplKKreftKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    static constexpr int valueCount = 16;
    static constexpr int accompanyingCount = 16;
    // The fields 1 to 10 whose extremes keep accompanying values.
    static constexpr int accompaniedCount = 10;

    void OnAttach(bool reading) override;
    bool CheckVersion(int& loadFlags) override;
    void ReadObsoleteField(int id, KsArchive& ar) override;
    bool IsChildStored(CKsRecordList* list) override;
    void DescribeFields(CKsDataExchange* pDX) override;
    void CreateSubLists() override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    CKsRecordList** GetListRef(int listId) override;
    int GetListId(CKsRecordList* list) override;
    void ResetResult() override;

    bool BeginEnvelope();
    // Envelopes one load pattern's support forces (N, N·mm) into kN and kNm.
    bool EnvelopePattern(COpplLKreftKBRec* pattern, bool permanentOnly);
    // The model support's record takes the combination copy's results: fields 1 to 16 and the
    // accompanying records 0 to 9; field 0 becomes the combination.
    bool TakeOverFrom(CKsRecord* combination, COpplKKreftKBRec* source);
    bool TakeOverFrom(CKsRecord* combination, const KsSupportForceEnvelope& source);
    // Record k − 1 of list 1266 for field k = 1 to 16; null otherwise.
    COpplLKreftKBRec* GetAccompanying(int field);
    CKsRecordList* GetAccompanyingList() { return m_pAccompanying; }

private:
    void StorePattern(const float* p, int field);

    float m_f[17] = {};
    CKsRecordList* m_pAccompanying = nullptr;  // 1266
};

// Support-force extremes (support list 142: record 0 ultimate, 1 serviceability): the fields
// and list 1266 of the combination record.
class COpplExtKreftKBRec : public COpplExtKreftRec {
    KS_DECLARE_SERIAL(COpplExtKreftKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    void OnAttach(bool reading) override;
    bool CheckVersion(int& loadFlags) override;
    void ReadObsoleteField(int id, KsArchive& ar) override;
    bool IsChildStored(CKsRecordList* list) override;
    void DescribeFields(CKsDataExchange* pDX) override;
    void CreateSubLists() override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    CKsRecordList** GetListRef(int listId) override;
    int GetListId(CKsRecordList* list) override;
    // Maxima below and minima above every result; fields 11 to 16 start at 0; the accompanying
    // records hold nothing.
    void ResetResult() override;
    // False, nothing kept, for a missing record or one of another class.
    bool MergeCombination(COpplKKreftRec* combination, int flag) override;

    // Copies the source into accompanying record field − 1, with field 0 none.
    void CopyAccompanying(COpplLKreftKBRec* source, int field);
    COpplLKreftKBRec* GetAccompanying(int field);
    CKsRecordList* GetAccompanyingList() { return m_pAccompanying; }

private:
    float m_f[17] = {};
    CKsRecordList* m_pAccompanying = nullptr;  // 1266
};
