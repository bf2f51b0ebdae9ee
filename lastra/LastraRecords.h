#pragma once

// The records of the plane beam's analysis: section, span and node results per load case, per
// combination and as extremes, the span stiffness and end forces, and the calculation settings.
// Each is this program's own class under the shared class name, so a saved file reads them back
// while this program runs.

#include "KsMatrise.h"
#include "KsModelIds.h"
#include "ResultRecords.h"
#include "StatikkObject.h"

#include <array>
#include <map>
#include <utility>
#include <cstdint>
#include <string>

class CEnkKombKsRec;
class CStatBjelkKsRec;
class CStavKsElem;

namespace lastra {

constexpr int programId = KsModel::beamProgramModule;

// Values of a record held in fields first..first + N − 1.
template <int First, int N>
class FloatFields {
public:
    float Value(int id) const { return m_v[static_cast<std::size_t>(id - First)]; }

protected:
    std::array<float, N> m_v{};
};

// Factors of a combination entry: unfavourable γmax·ψ and favourable γmin·ψ, as floats.
struct EntryFactors {
    float unfavourable = 0, favourable = 0;
};
EntryFactors FactorsOf(CEnkKombKsRec* entry);

// Section forces of one load case (section list 133): 1 moment N·mm, 2 shear N, 3 always 0.
class CTLastKBSnittRec : public CTLastSnittRec, public FloatFields<1, 3> {
    KS_DECLARE_SERIAL(CTLastKBSnittRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldMoment = 1, fieldShear = 2, fieldThird = 3 };
    void DescribeFields(CKsDataExchange* pDX) override;
    void ResetResult() override;
    // The span-end actions at x: moment E(0,0) − E(0,1)·x, shear E(0,1).
    void AddEndActions(const CKsMatrise& E, float x);
    void AddContribution(double moment, double shear);
};

// Section forces of one combination (section list 134): four states, each with the values that
// belong to it, and the favourable part (kN, kNm).
class CTKombKBSnittRec : public CTKombSnittRec, public FloatFields<2, 14> {
    KS_DECLARE_SERIAL(CTKombKBSnittRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldInt = 1, fieldMaxMoment = 2, fieldMinMoment = 5, fieldMaxShear = 8, fieldMinShear = 11,
        fieldFavourableMoment = 14, fieldFavourableShear = 15,
        // The shear of the state of the largest and of the smallest moment.
        fieldMaxMomentShear = 3, fieldMinMomentShear = 6,
    };
    // Files of program version 606 and older are read field by field.
    static constexpr int lastFieldByFieldVersion = 606;

    void DescribeFields(CKsDataExchange* pDX) override;
    bool CheckVersion(int& loadFlags) override;
    void ResetResult() override;
    bool AccumulateLoadCaseEntry(CTLastSnittRec* source, CEnkKombKsRec* entry, int extra) override;
    bool AccumulateCombinationEntry(CTKombSnittRec* source, CEnkKombKsRec* entry, int extra) override;
    // Every value field += factor × the other's (offered, not used by the run).
    bool AccumulateCombination(CTKombSnittRec* source, float factor, int extra) override;
    // Kind 0 to every group (and the favourable part), 1 only where it raises a largest or lowers
    // a smallest value; other kinds add nothing and answer false.
    bool AccumulateLoadCase(CTLastSnittRec* source, int kind, float factor, int extra) override;

protected:
    void Add(int id, float value);

private:
    std::int32_t m_nInt = 0;
};

// Section-force extremes (section list 141, record 0 ultimate, 1 serviceability): fields 2-13.
class CTExtrKBSnittRec : public CTExtrBDSnittRec, public FloatFields<2, 12> {
    KS_DECLARE_SERIAL(CTExtrKBSnittRec)
    KS_DECLARE_RECORD_INFO()
public:
    void DescribeFields(CKsDataExchange* pDX) override;
    void ResetResult() override;
    bool MergeCombination(CTKombSnittRec* combination, int flag) override;
};

// Section displacements, extremes (section list 147): 1 largest, 2 smallest (mm, up +).
class CTverrForskyExtKBRec : public CGenForskyRec, public FloatFields<1, 9> {
    KS_DECLARE_SERIAL(CTverrForskyExtKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    void DescribeFields(CKsDataExchange* pDX) override;
    virtual void Reset();
    float GetMaximum(int) override { return Value(1); }
    float GetMinimum(int) override { return Value(2); }
    void Set(int id, float value);

protected:
    virtual int ValueCount() const { return 2; }
};

// Section displacements of one serviceability combination (section list 144): 1 state 1,
// 2 state 3, 7 state 2 (mm); 3, 5, 8 the curvatures (1/mm); 4, 6, 9 the conjugate end values.
class CTverrForskyKBRec : public CTverrForskyExtKBRec {
    KS_DECLARE_SERIAL(CTverrForskyKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    void DescribeFields(CKsDataExchange* pDX) override;
    void Reset() override;
    // Type 1, 2, 3: fields 1, 7, 2; −1, −2, −3: 4, 6, 9; other types nothing (false).
    bool AddByType(float value, int type);
    // 1, 2, 3: 1 / 2, 7 / 7, 2 / 1 (flag 0 / 1); −1..−3: 4 / 9, 6 / 6, 9 / 4; 257..259: 3 / 8,
    // 5 / 5, 8 / 3; other types 0.
    float ReadByType(int type, int flag) const;
    // The curvatures of the three states from the section's combination moments (kNm) and EI.
    void ComputeCurvatures(float EI, float M2, float M5, float M14, bool cantilever);
    // The segment's end curvature times half its length as a concentrated angle change on a
    // simply supported conjugate beam of length L: answers the left part, right the right.
    float SegmentLoad(float& right, float L, float xOwn, float xOther, int state) const;
    static float ConjugateMoment(float L, float x1, float x2, float x, float left, float right);
    // The support-code word of the span of the section that owns the record (0 outside a span).
    int GetSupportCodeWord();

protected:
    int ValueCount() const override { return 9; }
};

// Span forces (span list 124: 0 ultimate, 1 serviceability extremes, then per combination).
class CFeltKreftKBRec : public CFeltKreftKsRec, public FloatFields<1, 6> {
    KS_DECLARE_SERIAL(CFeltKreftKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldX = 1, fieldSpanMoment = 2, fieldLeftMoment = 3, fieldLeftShear = 4, fieldRightMoment = 5,
        fieldRightShear = 6, fieldMarker = 7,
    };
    void DescribeFields(CKsDataExchange* pDX) override;
    bool ResetResult() override;
    bool AddSection(CTKombSnittRec* section, int number, int count, float position, int extremesIndex) override;
    std::string GetMarker() { return GetFieldString(fieldMarker); }

private:
    std::string m_marker;
    float m_peak = 0;
    float m_previous = 0;
    bool m_rising = false;
};

// Span displacements (span list 145: first the extremes, then per serviceability combination):
// 1 largest, 2 permanent-load, 3 smallest displacement (mm, up +).
class CForskyFeltKBRec : public CGenForskyFeltRec, public FloatFields<1, 3> {
    KS_DECLARE_SERIAL(CForskyFeltKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    void DescribeFields(CKsDataExchange* pDX) override;
    void Reset();
    void AddSection(const CTverrForskyExtKBRec& section);
    // The extremes that lie between sections: the greatest and the least of states 1 and 3 and
    // the least of state 2, the permanent part.
    void AddBetween(float greatest, float leastPermanent, float least);
};

// Node rotation of one load case (node list 139): 1 rotation (rad), 2 displacement (stays 0).
class CKnutLForskyKBRec : public CKnutLForskyRec, public FloatFields<1, 2> {
    KS_DECLARE_SERIAL(CKnutLForskyKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    void DescribeFields(CKsDataExchange* pDX) override;
    void ResetResult() override;
    void SetRotation(float rotation);
};

// Node rotations of a combination (node list 140): (1 θ, 2 w), (3 θ, 4 w), (5 w, 6 θ), (7 w, 8 θ).
class CKnutKForskyKBRec : public CKnutKForskyRec, public FloatFields<1, 8> {
    KS_DECLARE_SERIAL(CKnutKForskyKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    void DescribeFields(CKsDataExchange* pDX) override;
    void ResetResult() override;
    bool AccumulateLoadCaseEntry(CKnutLForskyRec* source, CEnkKombKsRec* entry, int extra) override;
    bool AccumulateCombinationEntry(CKnutKForskyRec* source, CEnkKombKsRec* entry, int extra) override;
};

// Node rotation extremes (node list 143).
class CKnutExtForskyKBRec : public CKnutExtForskyRec, public FloatFields<1, 8> {
    KS_DECLARE_SERIAL(CKnutExtForskyKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    void DescribeFields(CKsDataExchange* pDX) override;
    void ResetResult() override;
    bool MergeCombination(CKnutKForskyRec* combination, int flag) override;
};

// Support forces of one load case (node list 137): 1 moment N·mm, 2 force N, 3-5 the parts of
// the moment taken by the spring, the column below and the column above.
class COpplLKreftKBRec : public COpplLKreftRec, public FloatFields<1, 5> {
    KS_DECLARE_SERIAL(COpplLKreftKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    void DescribeFields(CKsDataExchange* pDX) override;
    void ResetResult() override;
    // One span end's row (end moment, end force, end shear) with the factor row's first factor;
    // the moment is split by the node's stiffness shares.
    void AddEndRow(const CKsMatrise& E, int row, float factor, float spring, float below, float above);
};

// Support forces of a combination (node list 138): four groups of (M, R, Ms, Mu, Mo) keyed by
// the largest and smallest moment (1, 6) and force (11, 16), kN and kNm.
class COpplKKreftKBRec : public COpplKKreftRec, public FloatFields<1, 20> {
    KS_DECLARE_SERIAL(COpplKKreftKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    void DescribeFields(CKsDataExchange* pDX) override;
    void ResetResult() override;
    bool AccumulateLoadCaseEntry(COpplLKreftRec* source, CEnkKombKsRec* entry, int extra) override;
    bool AccumulateCombinationEntry(COpplKKreftRec* source, CEnkKombKsRec* entry, int extra) override;
};

// Support-force extremes (node list 142: 0 ultimate, 1 serviceability).
class COpplExtKreftKBRec : public COpplExtKreftRec, public FloatFields<1, 20> {
    KS_DECLARE_SERIAL(COpplExtKreftKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    void DescribeFields(CKsDataExchange* pDX) override;
    void ResetResult() override;
    bool MergeCombination(COpplKKreftRec* combination, int flag) override;
};

// Stiffness of a span (span list 131): flexibility F and stiffness K = F⁻¹, both 2 × 2.
class CKsKStivhetRec : public CKsStivhetRec {
    KS_DECLARE_SERIAL(CKsKStivhetRec)
    KS_DECLARE_RECORD_INFO()
public:
    // d = L / (3·I·E) as a float, F = [[d, −d/2], [−d/2, d]], K = F⁻¹; the inversion's code (0 ok).
    int Compute(float L, float I, float E);
    const CKsMatrise& Flexibility() const { return m_F; }
    const CKsMatrise& Stiffness() const { return m_K; }
    CKsMatrise* GetStiffnessMatrix(int) override { return &m_K; }
    void Serialize(KsArchive& ar) override;

private:
    CKsMatrise m_F{2, 2};
    CKsMatrise m_K{2, 2};
};

// End forces of a span for one load case (span list 132): 2 × 3 (rows start, end; columns end
// moment N·mm ccw +, end force N up +, end shear N).
class CKsKEndKreftRec : public CKsEndKreftRec {
    KS_DECLARE_SERIAL(CKsKEndKreftRec)
    KS_DECLARE_RECORD_INFO()
public:
    void ResetResult() override;
    CKsMatrise* GetMatrix(int columns) override { return columns == 3 ? &m_E : nullptr; }
    // Adds a 2 × 3 matrix when the count is 3, nothing otherwise.
    void AddForceTable(int columns, const CKsMatrise& table) override;
    CKsMatrise& Matrix() { return m_E; }
    void Serialize(KsArchive& ar) override;

private:
    CKsMatrise m_E{2, 3};
};

// The statics member of a span (span list 146): field 0 the distance to the axis (mm, shown in the
// span table); the span's stiffness, its input check and the displacements of its serviceability
// combinations by curvature integration.
class CStatikkStavKB : public CStatikkStav {
    KS_DECLARE_SERIAL(CStatikkStavKB)
    KS_DECLARE_RECORD_INFO()
public:
    enum Message : int { msgMissingNode = 1805, msgMissingMaterial = 1806, msgMissingGeometry = 1807 };

    void DescribeFields(CKsDataExchange* pDX) override;
    // 1805 without a start or end node, 1806 without material, 1807 without a geometry at 0.
    int CheckSpan(CStavKsElem* span);
    int ValidateMember(CStavKsElem* member) override { return CheckSpan(member); }
    // Flag 0 does nothing (false); else the first record of the list from L, I of the geometry at
    // 0 and E of the material. code: the inversion's code, 0 on success.
    bool ComputeStiffness(CStavKsElem* span, CKsRecordList* stiffness, int flag, int& code);
    // The span's section displacements for the combination, or for every serviceability
    // combination with all set.
    bool IntegrateDisplacements(CStavKsElem* span, CKsRecord* combination, bool all);
    bool ComputeDisplacements(CStavKsElem* member, CKsRecord* combination, bool all) override
    {
        return IntegrateDisplacements(member, combination, all);
    }
    // Side 1 treats the span as the beam's first, 0 as its last: a free end there turns the span
    // rigidly about its support to the neighbouring span's slope (0 without a neighbour). A
    // supported end has nothing to correct: true.
    bool CorrectCantilever(CStavKsElem* span, int side, CKsRecord* combination, bool all);
    // Mode 1: the span's extremes (first of list 145) and its sections' extremes rebuilt with
    // every serviceability combination's summary; otherwise the one combination's summary.
    bool BuildDisplacementSummaries(CStavKsElem* span, CKsRecord* combination, int mode);

    // Of one span and combination, the least and the greatest displacement of each state that
    // lie between two sections, where the slope is zero (an interior span's, from its
    // integration; mm, as stored).
    struct BetweenSections {
        float least[3] = {1e19f, 1e19f, 1e19f};
        float greatest[3] = {-1e19f, -1e19f, -1e19f};
    };

private:
    float m_fDistance = 0;  // mm
    std::map<std::pair<CKsRecord*, CKsRecord*>, BetweenSections> m_between;  // by span and combination
};

// The calculation settings (root list 1211): 0 statics, 1 displacements.
class CStaBjeBerRec : public CKsRecord {
    KS_DECLARE_SERIAL(CStaBjeBerRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldStatics = 0, fieldDisplacements = 1 };
    enum State : int { staticsValid = 0x2, displacementsValid = 0x4 };
    void DescribeFields(CKsDataExchange* pDX) override;
    // The new calculation-state bits; 0 when the validation or the analysis failed.
    virtual int Run();

private:
    std::int32_t m_bStatics = 1;
    std::int32_t m_bDisplacements = 1;
};

}  // namespace lastra
