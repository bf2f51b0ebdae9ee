#pragma once

#include "KsLoadDiscontinuities.h"
#include "KsRecord.h"

#include <string>

class CEnkLastKsRec;
class CStavKsElem;
class CTekKjoringRec;

// A load case (root list 117): its name, and for a working copy of a run the combination and the
// load case it was made from. Owns its single loads on members (list 118), the parts of loads
// split over members (list 151, emptied after each use) and its loads on nodes (list 125). Keeps
// the model's result records in step through the root; runs its loads' fixed-end and section
// forces on their members.
class CLastKsRec : public CKsRecord, public KsLoadDiscontinuities {
    KS_DECLARE_SERIAL(CLastKsRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldCombination = 0, fieldSource = 1, fieldName = 2 };
    static constexpr int nodeLoads = 125;

    void OnAttach(bool reading) override;
    void OnDetach(bool closing) override;
    void DescribeFields(CKsDataExchange* pDX) override;
    void CreateSubLists() override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    CKsRecordList** GetListRef(int listId) override;
    int GetListId(CKsRecordList* list) override;
    CKsRecord* GetReferencedRecord(int id, int storedIndex) override;

    void InsertLoadDiscontinuities(CStavKsElem* member, float tolerance) override
    {
        InsertLoadSections(member, tolerance, nullptr);
    }
    virtual void InsertLoadSections(CStavKsElem* member, float tolerance, CKsRecord* geometry);
    virtual void ComputeEndForces();
    virtual void ComputeSectionForces();
    // The first non-zero Validate of the single loads, then of the node loads; 0 when all pass.
    virtual int Validate();
    // The record that answers the partial and ψ factors; none for a generic load case.
    virtual CTekKjoringRec* GetFactorSource() { return nullptr; }

    void ClearLoads();
    CKsRecord* GetCombinationRef(int kind);
    CKsRecordList* GetLoads() { return m_pLoads; }
    CKsRecordList* GetSplitLoads() { return m_pSplit; }

protected:
    // The load on its member, or each of its parts on theirs: op(load, member).
    template <class Op>
    void ForEachPlacedLoad(CEnkLastKsRec* load, Op op);

private:
    CKsRecordPtr m_combination;
    CKsRecordPtr m_source;
    std::string m_name;
    CKsRecordList* m_pLoads = nullptr;      // 118
    CKsRecordList* m_pSplit = nullptr;      // 151
    CKsRecordList* m_pNodeLoads = nullptr;  // 125
};
