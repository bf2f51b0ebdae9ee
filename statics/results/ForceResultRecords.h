#pragma once

#include "ResultRecords.h"

#include <array>
#include <cstdint>
#include <string>

class CTilhLastKBSnittRec;

namespace KsForceResults {
// Documents of the beam program that knows neither axial forces nor the horizontal plane.
constexpr int verticalOnlyModule = 22;
// That program's extremes records carry obsolete words from the version after this one on.
constexpr int lastVersionWithoutObsoleteWords = 606;
// Accompanying records of a combination or extremes record: record k - 1 for field k = 2 to 13.
constexpr int accompanyingCount = 13;
// Calculation-state bit of the statics results.
constexpr unsigned staticsValid = 0x2;
}

// End forces of a continuous-beam element for one load case or load copy (list 132): the 2 × 7
// table of the base (N, N·mm; row 0 the element start, row 1 its end) and the start axial load.
class CKsKEndKreftRec : public CKsEndKreftRec {
    KS_DECLARE_SERIAL(CKsKEndKreftRec)
    KS_DECLARE_RECORD_INFO()
public:
    // The table, whatever the column count asked for.
    CKsMatrise* GetMatrix(int columns) override;
    // Adds a fixed-end table only when it is declared with the table's 7 columns.
    void AddForceTable(int columns, const CKsMatrise& table) override;
    // N of the element as the bending solver and the member stiffness take it.
    float GetAxialForce();
};

// Section forces of one load case or load copy (section list 133), fields 1 to 8 the columns of a
// section row (N, N·mm). Also keeps the additional second-order moments of the vertical (plane 2)
// and horizontal (plane 3) planes that the second-order iteration works with.
class CTLastKBSnittRec : public CTLastSnittRec {
    KS_DECLARE_SERIAL(CTLastKBSnittRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldMy = 1,       // N·mm, shown negated
        fieldVz = 2,       // N
        fieldVzSection = 3,
        fieldN = 4,
        fieldMz = 5,
        fieldVy = 6,       // shown negated
        fieldVySection = 7,  // shown negated
        fieldEighth = 8,
    };
    static constexpr int valueCount = 8;
    static constexpr int planeVertical = 2;
    static constexpr int planeHorizontal = 3;

    void DescribeFields(CKsDataExchange* pDX) override;
    bool CheckVersion(int& loadFlags) override;
    bool IsFieldStored(int id) override;

    void ComputeFromEndForces(CKsEndKreftRec* endForces, float position) override;
    void ResetResult() override;
    void AddRow(const CKsMatrise& row) override;
    // Adds the row, but a value of the opposite sign reduces a field at most to 0.
    virtual void AddRowLimited(const CKsMatrise& row);

    // Stores N × w as the plane's additional moment (negated in plane 2); true while it still
    // changes by more than one fiftieth. A non-finite moment is not stored and counts as changing.
    bool UpdateAdditionalMoment(float w, int plane);
    void ApplyAdditionalMoment(int plane);
    float GetAdditionalMoment(int plane) const;
    // Fields 1 to 8 as stored, read without a field look-up (the envelopes read every section
    // of every pattern).
    const std::array<float, valueCount>& Values() const { return m_values; }
    // Fields 1 to 8 take a superposed pattern's values, each stored as every pattern stores them.
    void TakeValues(const double* values)
    {
        for (int id = fieldMy; id <= fieldEighth; ++id)
            Store(id, static_cast<float>(values[id - fieldMy]));
    }

protected:
    // Field id (1 to 8) takes the value; every pattern stores every section's.
    void Store(int id, float value) { StoreOwnFloat(m_values[static_cast<std::size_t>(id - 1)], value, id); }

private:

    std::array<float, valueCount> m_values{};
    float m_fAdditionalMoment2 = 0;  // N·mm
    float m_fAdditionalMoment3 = 0;
};

// The section forces that acted with one extreme (list 1266), fields 1 to 8 in kN and kNm.
class CTilhLastKBSnittRec : public CTLastKBSnittRec {
    KS_DECLARE_SERIAL(CTilhLastKBSnittRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldExtra9 = 9, fieldExtra10 = 10 };  // stored, not used

    void DescribeFields(CKsDataExchange* pDX) override;
    // Fields 1 to 10 take the values and field 0 refers to nothing: the values that acted with
    // an extreme, as the hand-over and the extremes store them for every section.
    void TakeValues(const std::array<float, valueCount>& values, float extra9, float extra10);
    float GetExtra9() const { return m_fExtra9; }
    float GetExtra10() const { return m_fExtra10; }

protected:
    int GetSourceListId() const override { return 0; }

private:
    float m_fExtra9 = 0;
    float m_fExtra10 = 0;
};

// One section's envelope over a combination's load patterns in plain values, as a combination
// record of its own would keep it (fields 2 to 19 and fields 1 to 8 of the accompanying record of
// fields 2 to 13), without making and freeing those records for every combination of a run. The
// model's record takes it over once (CTKombKBSnittRec::TakeOverFrom).
struct KsSectionForceEnvelope {
    std::array<float, 18> values{};
    std::array<std::array<float, CTLastKBSnittRec::valueCount>, 12> accompanying{};

    // As a new record after BeginEnvelope.
    void Begin();
    // As CTKombKBSnittRec::EnvelopePattern: the pattern's section forces (fields 1 to 8; N, N·mm).
    void Add(const std::array<float, CTLastKBSnittRec::valueCount>& forces, bool permanentOnly);
};

// Section forces of one combination (section list 134), kN and kNm: the largest and smallest value
// of each component over the combination's load patterns (fields 2 to 13), the value of largest
// magnitude over the permanent-only patterns (14 to 19), and in list 1266, which it owns, the
// section forces that acted with each extreme.
class CTKombKBSnittRec : public CTKombSnittRec {
    KS_DECLARE_SERIAL(CTKombKBSnittRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldUnused = 1,
        fieldMyMax = 2, fieldMyMin, fieldVzMax, fieldVzMin, fieldNMax, fieldNMin,
        fieldMzMax, fieldMzMin, fieldVyMax, fieldVyMin, fieldEighthMax, fieldEighthMin,
        fieldMyPermanent = 14, fieldVzPermanent, fieldNPermanent, fieldMzPermanent, fieldVyPermanent,
        fieldEighthPermanent = 19,
    };
    static constexpr int componentCount = 6;

    void DescribeFields(CKsDataExchange* pDX) override;
    void CreateSubLists() override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    CKsRecordList** GetListRef(int listId) override;
    int GetListId(CKsRecordList* list) override;
    void OnAttach(bool reading) override;
    bool CheckVersion(int& loadFlags) override;
    bool IsChildStored(CKsRecordList* list) override;

    void ResetResult() override;

    // Maxima below and minima above every result; permanent values 0.
    bool BeginEnvelope();
    // Takes one load pattern's section forces (N, N·mm) into the extremes, in kN and kNm.
    bool EnvelopePattern(CTLastKBSnittRec* pattern, bool permanentOnly);
    // The model section's record takes the analysis copy's values and accompanying values.
    bool TakeOverFrom(CKsRecord* combination, CTKombKBSnittRec* source);
    // The same from an envelope kept in plain values, as from a record that held them.
    bool TakeOverFrom(CKsRecord* combination, const KsSectionForceEnvelope& source);
    // Writes fields 1 to 8 (kN, kNm) into the accompanying record of the field; false without one.
    bool StoreAccompanying(const std::array<float, CTLastKBSnittRec::valueCount>& values, int field);
    CTilhLastKBSnittRec* GetAccompanying(int field);
    CKsRecordList* GetAccompanyingList() const { return m_pAccompanying; }
    // Field id (2 to 19) as stored, read without a field look-up (the extremes read every
    // section of every combination).
    float Value(int id) const { return m_values[static_cast<std::size_t>(id - fieldMyMax)]; }

private:
    std::int32_t m_nUnused = 0;
    std::array<float, 18> m_values{};  // fields 2 to 19
    CKsRecordList* m_pAccompanying = nullptr;
};

// Section-force extremes over the ultimate (field 1 = 0) or serviceability (1) combinations
// (section list 141): fields 2 to 13 as in the combination record, and list 1266, which it owns.
class CTExtrKBSnittRec : public CTExtrBDSnittRec {
    KS_DECLARE_SERIAL(CTExtrKBSnittRec)
    KS_DECLARE_RECORD_INFO()
public:
    void DescribeFields(CKsDataExchange* pDX) override;
    void CreateSubLists() override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    CKsRecordList** GetListRef(int listId) override;
    int GetListId(CKsRecordList* list) override;
    void OnAttach(bool reading) override;
    bool CheckVersion(int& loadFlags) override;
    void ReadObsoleteField(int id, KsArchive& ar) override;
    bool IsChildStored(CKsRecordList* list) override;

    // Maxima below and minima above every result; the accompanying records hold nothing.
    void ResetResult() override;
    // Takes every extreme of a combination record that exceeds the kept one, with its
    // accompanying values.
    bool MergeCombination(CTKombSnittRec* combination, int flag) override;
    // Copies every field of the source into the field's accompanying record; field 0 none.
    void CopyAccompanying(CTilhLastKBSnittRec* source, int field);
    CTilhLastKBSnittRec* GetAccompanying(int field);
    CKsRecordList* GetAccompanyingList() const { return m_pAccompanying; }
    // Field id (2 to 13) as stored, read without a field look-up.
    float Value(int id) const { return m_values[static_cast<std::size_t>(id - CTKombKBSnittRec::fieldMyMax)]; }

private:
    bool HasObsoleteWords() const;

    std::array<float, 12> m_values{};  // fields 2 to 13
    CKsRecordList* m_pAccompanying = nullptr;
};

// Summary of a span's section forces for one combination or the ultimate or serviceability
// extremes (member list 124), kN, kNm and mm, formed from the span's sections in position order.
class CFeltKreftKBRec : public CFeltKreftKsRec {
    KS_DECLARE_SERIAL(CFeltKreftKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldMomentPosition = 1,
        fieldSpanMoment = 2,   // smallest R field 3: the largest shown field moment
        fieldStartMoment = 3,
        fieldStartShear = 4,
        fieldEndMoment = 5,
        fieldEndShear = 6,
        fieldMark = 7,         // "**" when the smallest shown moment is not at a support
        fieldAxial = 8,
        fieldMzMaxPosition = 9,
        fieldMzMax = 10,
        fieldMzMinPosition = 11,
        fieldMzMin = 12,
        fieldVyMax = 13,
        fieldVyMin = 14,
    };

    void DescribeFields(CKsDataExchange* pDX) override;
    bool CheckVersion(int& loadFlags) override;
    bool IsFieldStored(int id) override;
    bool ResetResult() override;
    // R is the section's combination or extremes record; false, changing nothing, for another.
    bool AddSection(CTKombSnittRec* section, int number, int count, float position, int extremesIndex) override;

private:
    // Float field id takes the value, at once where no one sees the store.
    void Store(int id, float value) { StoreOwnFloat(m_values[static_cast<std::size_t>(id - 1)], value, id); }
    float Own(int id) const { return m_values[static_cast<std::size_t>(id - 1)]; }

    std::array<float, 14> m_values{};  // fields 1 to 14; field 7 unused, it is the text
    std::string m_mark;
    float m_fPeak = 0;
    float m_fPrevious = 0;
    std::int32_t m_bRising = 0;
};
