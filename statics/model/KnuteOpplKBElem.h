#pragma once

#include "KnuteKsElem.h"

#include <cstdint>

class CKBYtreFriRec;
class CSoylOpplKsElem;
class CStavKsElem;

// A node of the continuous beam (root list 115): node i is the left support of span i. Carries
// the support type with its freedom record (list 161, one record), a rotational spring, the
// support width and offset, the span on its right and the columns below and above. Owns its
// freedom list; does not own the span or the columns.
class CKnuteOpplKBElem : public CKnuteOpplElem {
    KS_DECLARE_SERIAL(CKnuteOpplKBElem)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldFlag3 = 3, fieldFlag4 = 4, fieldSpring = 5, fieldOffset = 6, fieldWidth = 7, fieldSupportType = 8,
        fieldRightSpan = 9, fieldColumnAbove = 10, fieldColumnBelow = 11,
    };
    enum SupportType : int {
        cantilever = 0, pinned = 1, spring = 2, columnBelow = 3, columnAbove = 4, columnsBoth = 5, fixed = 6,
        roller = 7, lateral = 8, userDefined = 9,
    };
    static constexpr float defaultWidth = 300.0f;  // mm
    static constexpr int msgInnerCantileverOrFixed = 5171;
    static constexpr int msgMissingRightSpan = 1808;
    static constexpr int msgMissingColumn = 1809;
    // The beam program without axial force: its files have no freedom lists.
    static constexpr int beamProgramModule = 22;

    void OnAttach(bool reading) override;
    void OnDetach(bool closing) override;
    bool CheckVersion(int& loadFlags) override;
    bool IsChildStored(CKsRecordList* list) override;
    void DescribeFields(CKsDataExchange* pDX) override;
    void CreateSubLists() override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    CKsRecordList** GetListRef(int listId) override;
    int GetListId(CKsRecordList* list) override;
    CKsRecord* GetReferencedRecord(int id, int storedIndex) override;
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;

    virtual int GetSupportType() { return m_nSupportType; }
    // The node's input check: a message id, 0 without error.
    virtual int Validate();

    // Field i (1 Fx … 6 Ry) of the freedom record; 0 without one.
    int GetFreedom(int i);
    // Spring (field 5) plus the stiffness of the column below (types 3, 5) and above (4, 5),
    // N·mm per radian.
    float GetRotationalSpring();
    // Total s + b + a; the shares s/total, b/total, a/total, or 0, 1, 0 when the total is 0.
    float GetMomentShares(float& springShare, float& belowShare, float& aboveShare);
    bool IsEndNode();
    // 0 for an end node or a type other than 0 and 6; else 1, or with fix type 1 and -1.
    int CheckInnerCantileverOrFixed(bool fix);
    // Null without one: also where the program has no freedoms (no list 161 then).
    CKBYtreFriRec* GetFreedomRecord();
    CStavKsElem* GetRightSpan();

private:
    bool MayChangeStructure(bool closing) const;
    bool IsBeamProgramFile() const;
    float ColumnStiffness(int field);
    void EnsureFreedomRecord(unsigned flags);

    std::int32_t m_bFlag3 = 1;
    std::int32_t m_bFlag4 = 0;
    float m_fSpring = 0;   // N·mm per radian
    float m_fOffset = 0;   // mm
    float m_fWidth = defaultWidth;
    std::int32_t m_nSupportType = pinned;
    CKsRecordPtr m_rightSpan;
    CKsRecordPtr m_columnAbove;
    CKsRecordPtr m_columnBelow;
    CKsRecordList* m_pFreedoms = nullptr;  // 161
};
