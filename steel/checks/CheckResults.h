#pragma once

#include "KsRecord.h"

#include <cstdint>
#include <limits>
#include <string>

class CKsRecordList;

// The largest float in a result field: the value does not apply or could not be computed.
inline constexpr float ksNotApplicable = std::numeric_limits<float>::max();
// "Ikke aktuelt", the display text of such a field.
extern const char* const ksNotApplicableText;

// The cross-section check of one section for one combination: class, effective section,
// utilisations and resistances. Owned by the section's list 782; references its capacity
// record (field 0); owns the stress-point list 784, whose records are the Eurocode stress points
// under a Eurocode run record and the base stress points otherwise.
class CStalKapTverrResult : public CKsRecord {
    KS_DECLARE_SERIAL(CStalKapTverrResult)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldCapacity = 0,
        fieldClass = 1,
        fieldUN = 2,
        fieldUMy = 3,
        fieldUMz = 4,
        fieldUVy = 5,
        fieldUVz = 6,
        fieldUtilisation = 7,
        fieldCase = 8,            // 0 not set, 1 single, 2 My++, 3 Mz++, 4 My + Mz (texts 3168 + code)
        fieldUtilisation9 = 9,
        fieldUnused10 = 10,
        fieldUNy = 11,            // against M_N,y,Rd
        fieldFlangeMomentY = 12,  // MNm
        fieldUNz = 13,
        fieldFlangeMomentZ = 14,
        fieldAlpha = 15,
        fieldBeta = 16,
        fieldMemberY = 17,
        fieldMemberZ = 18,
        fieldMemberLT = 19,
        fieldComparisonStress = 20,   // MPa
        fieldArea = 21,               // m², effective for class 4
        fieldIy = 22,                 // m⁴
        fieldIz = 23,
        fieldShiftY = 24,             // m
        fieldShiftZ = 25,
        fieldFlangeBuckling = 26,     // 0 not checked, 1 satisfied, 2 not satisfied
        fieldWebShear1 = 27,
        fieldWebShear3 = 29,
        fieldUT = 30,
    };
    static constexpr int recordType = 782;
    static constexpr int stressPointListId = 784;
    static constexpr int effectiveSectionVersion = 612;  // older files carry no fields 21-29
    static constexpr int torsionVersion = 616;           // older files carry no field 30

    void DescribeFields(CKsDataExchange* pDX) override;
    void CreateSubLists() override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    CKsRecordList** GetListRef(int listId) override;
    int GetListId(CKsRecordList* list) override;
    bool CheckVersion(int& loadFlags) override;
    bool IsFieldStored(int id) override;
    CKsRecord* GetReferencedRecord(int id, int storedIndex) override;
    void FormatField(std::string& out, int id, unsigned formatFlags, int idOffset) override;

    // The stress points of the section under this combination, or null.
    CKsRecordList* GetStressPoints();
    // The class of the stress points the result makes for that list: the Eurocode point in a
    // Eurocode run.
    const KsRuntimeClass* GetStressPointClass();
    // Forgets the check of an earlier run: class 0 (not classified), every value "not
    // applicable", every code 0, no stress points. The capacity reference stays.
    void ClearResults();

private:
    CKsRecordPtr m_capacity;
    float m_f[31] = {};
    std::int32_t m_n[31] = {};
    CKsRecordList* m_pStressPoints = nullptr;
};

// The Eurocode section result: further shifts, the plastic moduli of the section and its
// flanges, the resistances and the interaction utilisations.
class CStalKapTverrResultEuro : public CStalKapTverrResult {
    KS_DECLARE_SERIAL(CStalKapTverrResultEuro)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldShift31 = 31,
        fieldShift32 = 32,
        fieldOwnPlasticModuli = 33,   // fields 34 and 35 replace the row's for class 2
        fieldWplY = 34,
        fieldWplZ = 35,
        fieldWplFlangesY = 36,
        fieldWplFlangesZ = 37,
        fieldNRd = 38,                // kN
        fieldMyRd = 39,               // kNm
        fieldMzRd = 40,
        fieldVyRd = 41,
        fieldVzRd = 42,
        fieldTRd = 43,
        fieldUInteraction = 44,
        fieldMaxAbsNormalStress = 45,
        fieldShearTorsionY = 46,
        fieldShearTorsionZ = 47,
        fieldShearReducedY = 48,
        fieldShearReducedZ = 49,
        fieldUMzReduced = 50,
        fieldUMyReduced = 51,
        fieldFlangeBuckling2 = 52,
    };
    static constexpr int recordType = 787;

    void DescribeFields(CKsDataExchange* pDX) override;

private:
    float m_f[53] = {};
    std::int32_t m_n[53] = {};
};

// The check of a whole member for one combination: buckling, lateral-torsional buckling,
// interaction and status. Owned by the member's list 783; references its member capacity
// record (field 0).
class CStalKapStavResult : public CKsRecord {
    KS_DECLARE_SERIAL(CStalKapStavResult)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldCapacity = 0,
        fieldCurveY = 1,          // string id 21406 + curve
        fieldCurveZ = 2,
        fieldMaxClass = 3,
        fieldAlphaY = 4,
        fieldAlphaZ = 5,
        fieldBucklingArea = 6,
        fieldBetaW = 7,
        fieldChiY = 8,
        fieldChiZ = 9,
        fieldChiLT = 10,
        fieldLambdaY = 13,
        fieldLambdaZ = 14,
        fieldLambdaLT = 15,
        fieldMcr = 16,            // kNm
        fieldNbyRd = 17,          // kN
        fieldNbzRd = 18,
        fieldMbRd = 19,
        fieldMaxExpressionY = 28,
        fieldMaxExpressionZ = 29,
        fieldMaxExpressionLT = 30,
        fieldMaxSectionUtilisation = 31,
        fieldMaxComparisonStress = 32,
        fieldMethodText = 33,     // "Elastisk" or "Plastisk"
        fieldFlangeBucklingStatus = 34,   // string id 21400 + code
        fieldChiW = 36,
        fieldLambdaW = 37,
        fieldStatus = 38,         // 0 not checked, 1 OK, 2 not OK
        fieldCriticalTemperature = 39,    // °C in fire, else the largest float
    };
    static constexpr int recordType = 783;
    static constexpr int statusVersion = 612;        // older files carry no fields 34-38
    static constexpr int temperatureVersion = 613;   // older files carry no field 39

    void DescribeFields(CKsDataExchange* pDX) override;
    bool CheckVersion(int& loadFlags) override;
    bool IsFieldStored(int id) override;
    CKsRecord* GetReferencedRecord(int id, int storedIndex) override;
    void FormatField(std::string& out, int id, unsigned formatFlags, int idOffset) override;

    // The combination of the member capacity record, or null.
    CKsRecord* GetCombination();
    // Every value of a check that could not be made "not applicable", the critical temperature
    // aside (its own run sets it): none is left from another check.
    void ClearValues();

private:
    CKsRecordPtr m_capacity;
    float m_f[40] = {};
    std::int32_t m_n[40] = {};
    std::string m_strMethod;
};

// The Eurocode member result: shear buckling, flexural and torsional buckling, the
// lateral-torsional check and the interaction factors of Annex A and B.
class CStalKapStavResultEuro : public CStalKapStavResult {
    KS_DECLARE_SERIAL(CStalKapStavResultEuro)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldVbRdZ = 40,          // kN
        fieldTauBZ = 41,          // MPa
        fieldShearBucklingZ = 42,
        fieldVbRdY = 43,
        fieldTauBY = 44,
        fieldShearBucklingY = 45,
        fieldChiWY = 46,
        fieldLambdaWY = 47,
        fieldFlangeBucklingStatus2 = 48,
        fieldFlexuralY = 49,
        fieldNcrY = 50,
        fieldFlexuralZ = 51,
        fieldNcrZ = 52,
        fieldTorsional = 53,
        fieldNcrT = 54,
        fieldNbTRd = 55,
        fieldLateralTorsional = 59,
        fieldCurveLT = 62,        // string id 21406 + curve, 21411 "Brann" in fire
        fieldCyy = 69,
        // The C_m of the governing (6.61) section as the interaction took it, which may lie above
        // the moment factors given; fields of the base the older national check keeps its k in.
        fieldUsedCmy = 25,
        fieldUsedCmz = 26,
        fieldCzz = 72,
    };
    static constexpr int recordType = 786;

    void DescribeFields(CKsDataExchange* pDX) override;

private:
    float m_f[73] = {};
    std::int32_t m_n[73] = {};
};
