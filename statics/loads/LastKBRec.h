#pragma once

#include "LastKsRec.h"

#include <cstdint>

class KsArchive;
class KsPrintTables;

// A load case of the continuous beam (root list 117): the generic load case with its kind, its
// load category of EN 1990 Annex A and whether it is the dominant load when combinations are
// generated. Makes its single loads by load kind; refers to spans through its loads and answers
// their release before a span goes.
class CLastKBRec : public CLastKsRec {
    KS_DECLARE_SERIAL(CLastKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldKind = 3, fieldCategory = 4, fieldDominant = 5 };
    static constexpr int msgReleaseSpan = 2577;
    // Files before these versions lack field 3, and fields 4 and 5.
    static constexpr int firstVersionWithKind = 613;
    static constexpr int firstVersionWithCategory = 617;

    bool CheckVersion(int& loadFlags) override;
    bool IsFieldStored(int id) override;
    bool IsCopyable() override { return true; }
    bool IsCuttable() override { return true; }
    // The view its list names for a load case, with the input drawing.
    CKsChangeView* GetChangeView(int treeIndex, bool existingOnly) override;
    CTovTreeNode* CreateTreeNode(int treeKind) override;
    // Complete (1) unless one of its loads fails its check.
    int GetCalcState() override;
    void DescribeFields(CKsDataExchange* pDX) override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;
    // One load case: its self-weight flag, its row and, for an ordinary case, its loads' rows.
    KsDataObject* CreateClipboardData() override;
    // One load case on the clipboard: the owning list appends it.
    void Paste(KsDataObject* data) override;
    // Sections on both sides of every point, moment and axial load of the case on the member;
    // the member's end sections stay where they are.
    void InsertLoadSections(CStavKsElem* member, float tolerance, CKsRecord* geometry) override;
    // The owning record: the root, which answers the national factors.
    CTekKjoringRec* GetFactorSource() override;

    // The case's name as a level-2 heading, then its single loads (sorted by span, kind and x1)
    // as one table.
    virtual void Print(KsPrintTables& file);
    virtual bool IsSelfWeightCase() { return false; }
    virtual bool IsCalculationCopy() { return false; }
    // Asks once per walk (asked) whether the loads on the span go; Cancel answers false.
    virtual bool ReleaseSpan(CStavKsElem* span, bool& asked, bool& remove);
    // The support forces of this case from the end forces of the members (of the element copies
    // for a calculation copy) at their nodes; false when a record is missing.
    virtual bool ComputeSupportForces();
    // The clipboard form of the case after its self-weight flag: its row, and the rows of its
    // single loads unless it is the computed self-weight case (whose loads are recomputed).
    void WriteToArchive(KsArchive& ar);
    void ReadFromArchive(KsArchive& ar);

    // γ_sup, γ_inf and ψ of this case in a combination of the type with or without a dominant
    // case, and the entry kind (0 permanent for category 1, else 1 variable); false when the case
    // takes no part (category 0) or the factor set has no answer.
    bool GetCombinationEntry(int type, CLastKBRec* dominant, float& gammaMax, float& gammaMin, float& psi,
                             int& entryKind);
    // Shortens xEnd (mm) to the nearest axial load on the span beyond x; true when it did.
    bool ClipAtNormalForce(CKsRecord* span, float x, float& xEnd);

    int GetCategory() { return GetFieldInt(fieldCategory); }
    bool IsDominant() { return GetFieldInt(fieldDominant) != 0; }
    std::string GetName() { return GetFieldString(fieldName); }
    int GetSecondOrder() const { return m_nSecondOrder; }
    void SetSecondOrder(int value) { m_nSecondOrder = value; }
    int GetCurvatureAsMinimum() const { return m_nCurvatureAsMinimum; }
    void SetCurvatureAsMinimum(int value) { m_nCurvatureAsMinimum = value; }

private:
    std::int32_t m_nKind = 0;
    std::int32_t m_nCategory = 0;
    std::int32_t m_bDominant = 0;
    int m_nSecondOrder = 0;
    int m_nCurvatureAsMinimum = 0;
};
