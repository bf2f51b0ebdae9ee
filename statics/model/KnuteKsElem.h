#pragma once

#include "KsRecord.h"

#include <memory>

class CAppAdministrator;
class CEnkKombKsRec;

// A node of the model (root list 115): its coordinates and one displacement record per load case
// and per combination, with the extremes (record 0 ultimate, 1 serviceability). Owns its child
// lists and administrator.
class CKnuteKsElem : public CKsElemData {
    KS_DECLARE_SERIAL(CKnuteKsElem)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldX = 0, fieldY = 1, fieldZ = 2 };  // mm

    CKnuteKsElem();
    ~CKnuteKsElem() override;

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
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;

    virtual int GetNodeNumber() { return 0; }
    virtual void AddLoadCaseResults(CKsRecord* loadCase, int index);
    virtual void RemoveLoadCaseResults(CKsRecord* loadCase, int index);
    virtual void ClearLoadCaseResults();
    virtual void AddCombinationResults(CKsRecord* combination, int index);
    virtual void RemoveCombinationResults(CKsRecord* combination, int index);
    virtual void ClearCombinationResults();
    virtual void ResetLoadCaseResult(CKsRecord* loadCase);
    // Index -1: the combination's record; else the extremes record at that index.
    virtual void ResetCombinationResult(CKsRecord* combination, int extremesIndex);
    // Add the source's record, times the factor or the entry, into the target combination's
    // record; false when the target has no record or the record answers false.
    virtual bool AccumulateCombination(CKsRecord* target, CKsRecord* source, float factor, int extra);
    virtual bool AccumulateLoadCase(CKsRecord* target, CKsRecord* loadCase, int kind, float factor, int extra);
    virtual bool AccumulateCombinationEntry(CKsRecord* target, CKsRecord* source, CEnkKombKsRec* entry, int extra);
    virtual bool AccumulateLoadCaseEntry(CKsRecord* target, CKsRecord* loadCase, CEnkKombKsRec* entry, int extra);
    virtual bool MergeIntoExtremes(int serviceability, CKsRecord* combination);
    // Makes up the extremes records (0 ultimate, 1 serviceability) the node lacks: a new node
    // and a node read from a file that holds none.
    virtual void FillExtremes();

    void GetCoordinates(float& x, float& y, float& z);
    CKsRecord* FindLoadCaseDisplacement(CKsRecord* loadCase);
    CKsRecord* FindCombinationDisplacement(CKsRecord* combination);
    // Null for a node without support lists.
    CKsRecord* FindLoadCaseSupportForces(CKsRecord* loadCase);
    CKsRecord* FindCombinationSupportForces(CKsRecord* combination);
    CKsRecordList* GetList(int listId) { return *GetListRef(listId); }

protected:
    // The lists of the load-case results, combination results and extremes, for the support.
    virtual void FillOwnLists() {}

    std::unique_ptr<CAppAdministrator> m_pAdministrator;

private:
    float m_fX = 0, m_fY = 0, m_fZ = 0;
    CKsRecordList* m_pLoadCase = nullptr;     // 139
    CKsRecordList* m_pCombination = nullptr;  // 140
    CKsRecordList* m_pExtremes = nullptr;     // 143
    CKsRecordList* m_pStatics = nullptr;      // 146
};

// A support node: the node's lists and the support forces per load case (137), per combination
// (138) and their extremes (142).
class CKnuteOpplElem : public CKnuteKsElem {
    KS_DECLARE_SERIAL(CKnuteOpplElem)
    KS_DECLARE_RECORD_INFO()
public:
    void OnAttach(bool reading) override;
    void CreateSubLists() override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    CKsRecordList** GetListRef(int listId) override;
    int GetListId(CKsRecordList* list) override;

    void AddLoadCaseResults(CKsRecord* loadCase, int index) override;
    void RemoveLoadCaseResults(CKsRecord* loadCase, int index) override;
    void ClearLoadCaseResults() override;
    void AddCombinationResults(CKsRecord* combination, int index) override;
    void RemoveCombinationResults(CKsRecord* combination, int index) override;
    void ClearCombinationResults() override;
    void ResetCombinationResult(CKsRecord* combination, int extremesIndex) override;
    bool AccumulateCombination(CKsRecord* target, CKsRecord* source, float factor, int extra) override;
    bool AccumulateLoadCase(CKsRecord* target, CKsRecord* loadCase, int kind, float factor, int extra) override;
    bool AccumulateCombinationEntry(CKsRecord* target, CKsRecord* source, CEnkKombKsRec* entry, int extra) override;
    bool AccumulateLoadCaseEntry(CKsRecord* target, CKsRecord* loadCase, CEnkKombKsRec* entry, int extra) override;
    bool MergeIntoExtremes(int serviceability, CKsRecord* combination) override;
    void FillExtremes() override;
    // The support forces of a load case are reset apart from its displacements: the load case
    // builds them from the member end forces.
    virtual void ResetLoadCaseSupportForces(CKsRecord* loadCase);

private:
    CKsRecordList* m_pSupportLoadCase = nullptr;     // 137
    CKsRecordList* m_pSupportCombination = nullptr;  // 138
    CKsRecordList* m_pSupportExtremes = nullptr;     // 142
};
