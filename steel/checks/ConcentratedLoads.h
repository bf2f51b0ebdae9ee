#pragma once

#include "KsRecord.h"

#include <cstdint>

class CKsRecordList;

// One concentrated transverse force on the web (EN 1993-1-5 section 6) with the values its
// check computes. Owned by the force list (753) of a load situation.
class CStalKonsentrertKraft : public CKsRecord {
    KS_DECLARE_SERIAL(CStalKonsentrertKraft)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldReference = 0,   // set by the cross-section program
        fieldForce = 1,       // F_f, kN
        fieldKF = 2,
        fieldM1 = 3,
        fieldM2 = 4,
        fieldL0 = 5,          // mm
        fieldLy = 6,          // mm
        fieldFcr = 7,         // kN
        fieldLambdaF = 8,
        fieldChiF = 9,
        fieldFRd = 10,        // kN
        fieldUtilisation = 11,
    };
    static constexpr int recordType = 753;

    void DescribeFields(CKsDataExchange* pDX) override;
    // l0 of a load away from the end is stored as the largest float: "Ikke aktuelt".
    void FormatField(std::string& out, int id, unsigned formatFlags, int idOffset) override;

    // String ids of a field's description, symbol and unit; 0 for a field without texts.
    static int GetDescriptionId(int field);
    static int GetSymbolId(int field);
    static int GetUnitId(int field);

private:
    CKsRecordPtr m_reference;
    float m_f[11] = {};
};

// The concentrated loads of one steel member: the common data of the load situation (bools and
// lengths in mm) and the owned list of forces. One per member, in the member's list 752.
class CStalKonsentrertLast : public CKsRecord {
    KS_DECLARE_SERIAL(CStalKonsentrertLast)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldAtEnd = 0,             // "Skal du beregne last ved ende?"
        fieldBetweenStiffeners = 1, // "Står lasten mellom avstivere?"
        fieldBothFlanges = 2,       // "Virker lasten både ovenfra og nedenfra?"
        fieldWidth = 3,             // s_s, mm
        fieldStiffenerDistance = 4, // a, mm
        fieldEndDistance = 5,       // c, mm
        fieldFurther = 6,
    };
    static constexpr int recordType = 752;
    static constexpr int forceListId = 753;

    void DescribeFields(CKsDataExchange* pDX) override;
    void CreateSubLists() override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    CKsRecordList** GetListRef(int listId) override;
    int GetListId(CKsRecordList* list) override;

    // The forces, or null before the record's lists exist.
    CKsRecordList* GetForces();

    static int GetDescriptionId(int field);
    static int GetSymbolId(int field);
    static int GetUnitId(int field);

private:
    std::int32_t m_b[3] = {};
    float m_f[4] = {};
    CKsRecordList* m_pForces = nullptr;
};
