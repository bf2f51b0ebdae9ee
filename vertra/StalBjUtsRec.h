#pragma once

#include "PrintChoiceRecords.h"

#include <cstdint>

// What the design report prints of one combination (list 1214 of the print content): the beam
// report's five switches and eight of the steel design's. A file of the plane-beam program holds
// fields 0 to 7 and its two tables (lateral-torsional buckling, plate buckling) in 12 and 13;
// 8 to 11 are not in such a file. Changes keep the calculation state.
class CKombValgStalBjRec : public CKombValgRec {
    KS_DECLARE_SERIAL(CKombValgStalBjRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldUtilisation = 6, fieldCurves = 7, fieldWeakAxis = 8, fieldStrongAxis = 9, fieldTorsional = 10,
        fieldInteraction = 11, fieldLateralTorsional = 12, fieldPlateBuckling = 13,
    };
    // Files before this program version lack the plate buckling.
    static constexpr int plateBucklingVersion = 612;

    void DescribeFields(CKsDataExchange* pDX) override;
    bool CheckVersion(int& loadFlags) override;
    bool IsFieldStored(int id) override;

private:
    std::int32_t m_b[8] = {};
};

// The print content of a design document (root list 1212): the beam layer's, whose combination
// choices are the steel ones.
class CStalBjUtsRec : public CStaBjeUtsRec {
    KS_DECLARE_SERIAL(CStalBjUtsRec)
    KS_DECLARE_RECORD_INFO()
public:
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
};
