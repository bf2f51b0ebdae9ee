#pragma once

#include "ResultRecords.h"

#include <cstdint>

class CKsRecordList;
class CStalKapTverrResult;
class CStalKapStavResult;

// The child list of that id of the record's parent, while both are alive and the list is still
// the parent's; null otherwise (a parent being torn down, a list on its way out).
CKsRecordList* KsParentList(CKsRecord* record, int listId);

// The section forces of one combination at one section of a steel member (kN, kNm; N negative
// in compression), copied from the analysis. Owned by the section's capacity list (135); field 0
// (the combination) and field 1 are the base's. While attached outside loading it owns, through
// the section's list 782, the section result of the combination, linked both ways (its
// reference 2, the result's reference 0).
class CStaalKapSnittRec : public CTKapSnittRec {
    KS_DECLARE_SERIAL(CStaalKapSnittRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldCombination = 0,
        fieldResult = 2,
        fieldN = 3,
        fieldMz = 4,
        fieldMy = 5,
        fieldVz = 6,
        fieldVy = 7,
        fieldT = 8,
        fieldMemberCapacity = 9,
    };
    static constexpr int recordType = 780;
    static constexpr int resultListId = 782;
    static constexpr int torsionVersion = 616;   // older files carry no field 8

    void DescribeFields(CKsDataExchange* pDX) override;
    bool CheckVersion(int& loadFlags) override;
    bool IsFieldStored(int id) override;
    CKsRecord* GetReferencedRecord(int id, int storedIndex) override;
    void OnAttach(bool reading) override;
    void OnDetach(bool closing) override;

    CStalKapTverrResult* GetResult();

private:
    CKsRecordPtr m_result;
    float m_fForces[6] = {};
    CKsRecordPtr m_memberCapacity;
};

// The moment data of one combination for the check of a whole member. Owned by the member's
// list 781; field 0 (the combination) and field 1 are the base's. While attached outside loading
// it owns, through the member's list 783, the member result of the combination, linked both ways
// (its reference 2, the result's reference 0).
class CStaalKapStavRec : public CTKapStavRec {
    KS_DECLARE_SERIAL(CStaalKapStavRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldCombination = 0,
        fieldResult = 2,
        fieldBetaMy = 3,   // β_M,y for fire
        fieldBetaMz = 4,
        fieldC1 = 5,
        fieldC2 = 6,
        fieldC3 = 7,
        fieldZg = 8,       // height of the load application point, mm
    };
    static constexpr int recordType = 781;
    static constexpr int listId = 781;
    static constexpr int resultListId = 783;

    void DescribeFields(CKsDataExchange* pDX) override;
    CKsRecord* GetReferencedRecord(int id, int storedIndex) override;
    void OnAttach(bool reading) override;
    void OnDetach(bool closing) override;

    virtual float GetMomentFactorY(bool fire);
    virtual float GetMomentFactorZ(bool fire);
    void SetBetaMy(float value);
    void SetBetaMz(float value);

    CStalKapStavResult* GetResult();

private:
    CKsRecordPtr m_result;
    float m_fBeta[2] = {};
    float m_fC[3] = {};
    float m_fZg = 0;
};

// The member capacity record of the Eurocode checks: adds the end and span moments, the
// load-shape values and the factors of the interaction of EN 1993-1-1 6.3.3.
class CStaalKapStavEuroRec : public CStaalKapStavRec {
    KS_DECLARE_SERIAL(CStaalKapStavEuroRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldMyEnd1 = 9,     // kNm
        fieldMySpan = 10,
        fieldMyEnd2 = 11,
        fieldShapeY = 12,    // load-shape value d
        fieldMzEnd1 = 13,
        fieldMzSpan = 14,
        fieldMzEnd2 = 15,
        fieldShapeZ = 16,
        fieldMethod = 17,    // 0 fire form, 1 Annex A, 2 Annex B
        fieldPsiY = 18,
        fieldKc = 19,        // EN 1993-1-1 Table 6.6
        fieldCmy = 20,       // C_m,y (Annex B) or C_my,0 (Annex A)
        fieldCmz = 21,
    };
    static constexpr int recordType = 788;
    enum Method : int { methodFire = 0, methodAnnexA = 1, methodAnnexB = 2 };

    void DescribeFields(CKsDataExchange* pDX) override;
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;

    // Field 3 (4) in fire, field 20 (21) otherwise.
    float GetMomentFactorY(bool fire) override;
    float GetMomentFactorZ(bool fire) override;

    // ψ = the smaller over the larger end moment in absolute value, signed; 1.0 when both are
    // negligible. With store set it goes into field 18 through the checked setter with flags.
    float GetPsi(float momentA, float momentB, unsigned flags, bool store);

private:
    float m_fMoments[8] = {};
    std::int32_t m_nMethod = 0;
    float m_fFactors[4] = {};
};
