#pragma once

#include "KsRecord.h"

#include <cstdint>
#include <string>

class KsArchive;
class KsPrintTables;

// A column or wall geometry (root list 1235) below or above a support: its second moment of
// area, from the dimensions for the rectangular, circular and wall kinds, and the rotational
// stiffness it adds to the node. Owns nothing.
class CSoylOpplKsElem : public CKsElemData {
    KS_DECLARE_SERIAL(CSoylOpplKsElem)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldName = 0, fieldKind = 1, fieldLength = 2, fieldI = 3, fieldFixity = 4, fieldModulus = 5,
        fieldWidth = 6, fieldDepth = 7, fieldOuterDiameter = 8, fieldInnerDiameter = 9,
    };
    enum Kind : int { rectangular = 0, circular = 1, wall = 2, general = 3 };
    // More changes of the same group follow: the second moment waits for the last.
    static constexpr unsigned changeMoreFollow = 0x400000;

    bool IsCopyable() override { return true; }
    bool IsCuttable() override { return true; }
    int GetCalcState() override { return 1; }
    CKsChangeView* GetChangeView(int treeIndex, bool existingOnly) override;
    CTovTreeNode* CreateTreeNode(int treeKind) override;
    void DescribeFields(CKsDataExchange* pDX) override;
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;

    // Is from the kind's dimensions (mm⁴), stored with the after-store flag; "Generell" is entered.
    virtual void ComputeSecondMoment();
    // k = 12 / (4 − ks) · Es·Is / Ls (N·mm per radian): 3EI/L pinned (ks = 0), 4EI/L fixed (ks = 1).
    float GetRotationalStiffness();
    // The kind's title and the name as a plain line, then one group of the kind, its length,
    // second moment, fixity and modulus, and the dimensions the kind has.
    virtual void Print(KsPrintTables& file);
    // The record in a column list's clipboard block: its row through its column layout.
    virtual void WriteClipboardRecord(KsArchive& ar);
    // Reads what WriteClipboardRecord wrote; throws on a read error.
    virtual void ReadClipboardRecord(KsArchive& ar);

protected:
    float m_fModulus = 20000;      // MPa

private:
    void AlignKindWithModel();

    std::string m_strName;
    std::int32_t m_nKind = general;
    float m_fLength = 2500;        // mm
    float m_fI = 6.75e8f;          // mm⁴
    float m_fFixity = 0;
    float m_fWidth = 300;          // mm
    float m_fDepth = 300;          // mm
    float m_fOuterDiameter = 300;  // mm
    float m_fInnerDiameter = 0;    // mm
};
