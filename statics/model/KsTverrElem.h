#pragma once

#include "KsRecord.h"

#include <cstdint>
#include <memory>

class CAppAdministrator;
class CEnkKombKsRec;
class CGenForskyRec;
class CKsEndKreftRec;
class CStatikkTverr;
class CStavKsElem;
class CTKombSnittRec;
class CTLastSnittRec;

// A section at a position along a member (list 113 of the member): carries the section results
// of every load case and combination, their extremes and the section's statics object. Owns its
// child lists and administrator; does not own its geometry. Load cases and combinations are
// passed as records (the combination's calculation type is its field 0).
class CKsTverrElem : public CKsElemData {
    KS_DECLARE_SERIAL(CKsTverrElem)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldPosition = 0, fieldFromDivision = 1, fieldKind = 2, fieldGeometry = 3 };

    CKsTverrElem();
    ~CKsTverrElem() override;

    virtual int GetKindNumber() const { return 0; }

    void OnAttach(bool reading) override;
    void OnDetach(bool closing) override;
    // Offered to the administrator as well: its refusal of a file, field or list stands and its
    // load flags join the element's own; it completes change views, may make the tree node and
    // answers the data status.
    CKsChangeView* GetChangeView(int treeIndex, bool existingOnly) override;
    bool CheckVersion(int& loadFlags) override;
    bool IsFieldStored(int id) override;
    bool IsChildStored(CKsRecordList* list) override;
    CTovTreeNode* CreateTreeNode(int treeKind) override;
    int GetDataStatus(CKsChangeView* view) override;
    void DescribeFields(CKsDataExchange* pDX) override;
    void CreateSubLists() override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    CKsRecordList** GetListRef(int listId) override;
    int GetListId(CKsRecordList* list) override;
    CKsRecord* GetReferencedRecord(int id, int storedIndex) override;
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;
    void OnReplaced(CKsRecord* old) override;

    virtual CStavKsElem* GetMember() const;
    virtual float GetValueHook() { return 0.0f; }
    virtual void AddLoadCaseResults(CKsRecord* loadCase, int index);
    virtual void RemoveLoadCaseResults(CKsRecord* loadCase, int index);
    virtual void ClearLoadCaseResults();
    virtual void AddCombinationResults(CKsRecord* combination, int index);
    virtual void RetypeCombinationResults(CKsRecord* combination, int newType, int index);
    virtual void RemoveCombinationResults(CKsRecord* combination, int index);
    virtual void ClearCombinationResults();
    virtual bool AccumulateCombination(CKsRecord* target, CKsRecord* source, float factor, int extra);
    virtual bool AccumulateLoadCase(CKsRecord* target, CKsRecord* loadCase, int kind, float factor, int extra);
    virtual bool AccumulateCombinationEntry(CKsRecord* target, CKsRecord* source, CEnkKombKsRec* entry, int extra);
    virtual bool AccumulateLoadCaseEntry(CKsRecord* target, CKsRecord* loadCase, CEnkKombKsRec* entry, int extra);
    // The extremes record numbered by the flag (0 ultimate, 1 serviceability) merges the
    // combination's record; false when either is missing.
    virtual bool MergeIntoExtremes(int serviceability, CKsRecord* combination);
    virtual bool ResetIfFlagged(CKsRecord* combination, int flag);
    virtual bool CombinationHook(CKsRecord* combination, int a, int b, int c);
    virtual bool AfterCombination(CKsRecord* combination);
    virtual bool CheckHook1() { return true; }
    // Overridden by the steel section.
    virtual bool CheckSection() { return true; }
    virtual bool CheckHook3() { return true; }

    CStatikkTverr* GetStatikkTverr();
    float GetPosition() { return GetFieldFloat(fieldPosition); }
    CTLastSnittRec* FindLoadCaseForces(CKsRecord* loadCase, float& position);
    // Index -1: the combination's record; otherwise the extremes record with that number.
    CTKombSnittRec* FindSectionForces(CKsRecord* combination, int extremesIndex, float& position);
    CGenForskyRec* FindCombinationDisplacement(CKsRecord* combination);
    // Own position and the next section's; next is untouched for the last section.
    void GetSpan(float& position, float& next);
    void ComputeFromEndForces(CKsRecord* loadCase, CKsEndKreftRec* endForces);
    void ResetLoadCaseResult(CKsRecord* loadCase);
    void ResetCombinationResult(CKsRecord* combination, int extremesIndex);

    CKsRecordList* GetList(int listId) { return *GetListRef(listId); }

protected:
    CAppAdministrator* GetAdministrator() const { return m_pAdministrator.get(); }

private:
    CTKombSnittRec* CombinationRecord(CKsRecord* combination);
    CTKombSnittRec* ExtremesRecord(int number);

    float m_fPosition = 0;
    std::int32_t m_bFromDivision = 0;
    std::int32_t m_nKind = 0;
    CKsRecordPtr m_geometry;

    std::unique_ptr<CAppAdministrator> m_pAdministrator;
    CKsRecordList* m_pLoadCaseForces = nullptr;      // 133
    CKsRecordList* m_pCombinationForces = nullptr;   // 134
    CKsRecordList* m_pCapacity = nullptr;            // 135
    CKsRecordList* m_pSecondCheck = nullptr;         // 136
    CKsRecordList* m_pExtremes = nullptr;            // 141
    CKsRecordList* m_pDisplacements = nullptr;       // 144
    CKsRecordList* m_pDisplacementExtremes = nullptr;  // 147
    CKsRecordList* m_pStatics = nullptr;             // 146
};
