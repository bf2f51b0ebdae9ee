#pragma once

#include "KsRecord.h"

#include <cstdint>
#include <vector>

class CKsRecordList;

// The stresses of one load at one stress point of a section (MPa): normal stress parts from N,
// My and Mz, mean shear stresses from Vy and Vz (force over shear area) and the St Venant shear
// stress from T. Owned by the stress-point list (784) of a section result.
class CHjorneSpenning : public CKsRecord {
    KS_DECLARE_SERIAL(CHjorneSpenning)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldPoint = 0,
        fieldSigmaN = 1,
        fieldSigmaMy = 2,
        fieldSigmaMz = 3,
        fieldTauVy = 4,
        fieldTauVz = 5,
        fieldTauT = 6,
    };
    static constexpr int recordType = 784;
    // Files of older programs carry no field 6.
    static constexpr int torsionVersion = 616;

    void DescribeFields(CKsDataExchange* pDX) override;
    bool CheckVersion(int& loadFlags) override;
    bool IsFieldStored(int id) override;

    // σ = σN + σMy + σMz, and the partial sums with one moment. Fields 1 to 6 are these members
    // in every stress point (this class declares them first), so they are read without a lookup.
    float GetNormalStress() { return m_fSigma[0] + m_fSigma[1] + m_fSigma[2]; }
    float GetNormalStressNMy() { return m_fSigma[0] + m_fSigma[1]; }
    float GetNormalStressNMz() { return m_fSigma[0] + m_fSigma[2]; }
    // Normal stress component field 1, 2 or 3.
    float GetSigma(int field) { return m_fSigma[field - fieldSigmaN]; }
    // Shear stress component field 4, 5 or 6.
    float GetTau(int field) { return m_fTau[field - fieldTauVy]; }
    // |τT| + √(τVy² + τVz²) from the mean shear stresses.
    float GetMeanShearStress();
    // The shear stress this kind of record combines; the base uses the mean stresses.
    virtual float GetShearStress() { return GetMeanShearStress(); }
    // √(σ² + 3τ²) with GetShearStress.
    float GetComparisonStress();

private:
    std::int32_t m_nPoint = 0;
    float m_fSigma[3] = {};
    float m_fTau[3] = {};
};

// The Eurocode stress point: adds the elastic shear stresses V·S/(I·t) at the point.
class CHjorneSpennEuro : public CHjorneSpenning {
    KS_DECLARE_SERIAL(CHjorneSpennEuro)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldExactTauVy = 7,
        fieldExactTauVz = 8,
    };
    static constexpr int recordType = 785;

    void DescribeFields(CKsDataExchange* pDX) override;
    // |τT| + √(τVy,el² + τVz,el²).
    float GetShearStress() override;

private:
    float m_fExactTau[2] = {};
};

// Helpers over a stress-point list. A point is the record at that index of the list; "count"
// bounds how many points are visited, and a point the list does not hold is passed over.

// Empties the list and appends count new stress points (index i in field 0 of the i-th);
// false when the list's owner could not make one. Points already there of the right kind and
// number are reset to their defaults instead, except the fields whose bit (1 << field) is set in
// storedAfter: the caller stores those into every point right after.
bool CreateStressPointRecords(CKsRecordList* list, int count, std::uint64_t storedAfter = 0);
// Stores into a float component of point i (raw store); false when there is no such point or
// the point has no such component.
bool SetStressPointValue(CKsRecordList* list, float value, int point, int field);
// The same for a point already found (null: no such point).
bool SetStressPointValue(CHjorneSpenning* point, float value, int field);
// The first count points of a list, null where the list holds no point, kept in place for the
// shapes' counts (no allocation per section check): a fill that stores every component of every
// point finds each point once, not once per component.
class KsStressPointSet {
public:
    KsStressPointSet(CKsRecordList* list, int count);
    // It points into itself.
    KsStressPointSet(const KsStressPointSet&) = delete;
    KsStressPointSet& operator=(const KsStressPointSet&) = delete;
    CHjorneSpenning* const* begin() const { return m_points; }
    CHjorneSpenning* const* end() const { return m_points + m_count; }
    CHjorneSpenning* operator[](int i) const { return m_points[i]; }
    int Count() const { return m_count; }

private:
    static constexpr int inPlace = 16;
    CHjorneSpenning* m_inPlace[inPlace] = {};
    std::vector<CHjorneSpenning*> m_more;
    CHjorneSpenning** m_points = m_inPlace;
    int m_count = 0;
};

// The components of the first count stress points of a section for one load, formed in plain
// arrays (one row per component field 1 to 8, a value per point) and then written into the point
// records in one go. Where no one can see a store (a KsQuietResultStores scope is active) the
// values go straight into the points' members; elsewhere each goes through SetFieldFloat, as a
// point-by-point fill stores them.
class KsStressValues {
public:
    static constexpr int firstField = CHjorneSpenning::fieldSigmaN;
    static constexpr int lastField = CHjorneSpennEuro::fieldExactTauVz;
    static constexpr int rowCount = lastField - firstField + 1;

    explicit KsStressValues(int count);
    // It points into itself.
    KsStressValues(const KsStressValues&) = delete;
    KsStressValues& operator=(const KsStressValues&) = delete;
    int Count() const { return m_count; }
    // The row of a component field, which counts as formed from then on: the caller sets every
    // point's value in it. Rows are written in the order they were first asked for.
    float* Row(int field);
    // The rows a fill forms, asked for in this order: σN, σMy, σMz, the exact τVz (Eurocode points
    // only, else null), τVz, the exact τVy (likewise), τVy.
    struct FillRows {
        float *sigmaN, *sigmaMy, *sigmaMz, *exactZ, *tauZ, *exactY, *tauY;
    };
    FillRows RowsOfFill(bool eurocode);
    // Empties the list and makes the points, or starts reused ones over (as
    // CreateStressPointRecords), then stores every formed row; false when a point could not be
    // made or lacks a formed component (the other stores still run).
    bool Store(CKsRecordList* list) const;
    // Stores every formed row into the points already in the list, nothing reset; false when a
    // point is missing or lacks a formed component.
    bool Update(CKsRecordList* list) const;

private:
    bool Formed(int field) const { return m_formed >> field & 1; }
    const float* RowOf(int field) const { return m_rows + (field - firstField) * m_count; }
    bool StoreSeen(const KsStressPointSet& points) const;
    bool StoreQuiet(const KsStressPointSet& points, bool reset) const;

    static constexpr int inPlace = 16;
    float m_inPlace[rowCount * inPlace];
    std::vector<float> m_more;
    float* m_rows = m_inPlace;
    int m_count = 0;
    std::uint64_t m_formed = 0;
    int m_order[rowCount] = {};
    int m_orderCount = 0;
};

// While one lives, around the check of one section for one load, the point sets of that check's
// stress-point list, and a point asked for by its index, come from one walk along the list. The
// walk is kept until a fill makes the points anew (the only change to the list inside a check)
// or the list holds another number of records; then the list is walked again.
class KsStressPointScope {
public:
    explicit KsStressPointScope(CKsRecordList* list);
    ~KsStressPointScope();
    KsStressPointScope(const KsStressPointScope&) = delete;
    KsStressPointScope& operator=(const KsStressPointScope&) = delete;

    // The first points of the scope's list as one walk found them.
    struct Walk {
        CKsRecordList* list = nullptr;
        bool known = false;
        int listCount = 0;
        int count = 0;
        static constexpr int most = 16;
        CHjorneSpenning* points[most] = {};
        Walk* outer = nullptr;
    };

private:
    Walk m_walk;
};

// The component field of every point of the set into values (one per point), each as
// GetStressPointValue gives it: 0 for a missing point or a point without the component.
void KsReadStressPointValues(const KsStressPointSet& points, int field, float* values);
// The component of point i, 0 when there is no such point or component.
float GetStressPointValue(CKsRecordList* list, int point, int field);
float GetStressPointValue(CHjorneSpenning* point, int field);
float GetMaxAbsComponent(CKsRecordList* list, int count, int field);
// part 1, 2 or 3: that normal stress component; anything else: the normal stress σ.
float GetNormalStressPart(CKsRecordList* list, int point, int part);
// Of two opposite fibres with these stresses: firstAnswer when the first is compressed and more so
// than the second, secondAnswer the other way round, 0 when neither.
int KsMoreCompressedFibre(float first, float second, int firstAnswer, int secondAnswer);
// The largest |τVz| over the first count points, with the torsion stress added where asked
// (start value −largest float).
float KsMaxShearStressZ(CKsRecordList* list, int count, bool withTorsion);
// Largest and smallest σ (start values −largest and +largest float).
float GetMaxStressPointValue(CKsRecordList* list, int count);
float GetMinStressPointValue(CKsRecordList* list, int count);
// Smallest σN + σMy (σN + σMz) over all points (start value +largest float).
float GetMinCombinedStressY(CKsRecordList* list);
float GetMinCombinedStressZ(CKsRecordList* list);
// Over the points where σN + σMy (σN + σMz) is compressive: the largest (σN + σM)/σM, at most 1;
// 0 when there is none.
float GetStressRatioY(CKsRecordList* list);
float GetStressRatioZ(CKsRecordList* list);
// Largest mean shear stress of the base record; largest comparison stress of the record's kind.
float GetMaxShearStress(CKsRecordList* list, int count);
float GetMaxComparisonStress(CKsRecordList* list, int count);
