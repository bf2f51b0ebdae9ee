#pragma once

#include "KsRecord.h"

#include <cstdint>
#include <string>

// One entry of a load combination (combination list 120): a load case with its largest and
// smallest load factor γ, its kind and its combination factor ψ. Refers to the load case and
// does not own it.
class CEnkKombKsRec : public CKsRecord {
    KS_DECLARE_SERIAL(CEnkKombKsRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldLoadCase = 0, fieldGammaMax = 1, fieldKind = 2, fieldGammaMin = 3, fieldPsi = 4 };
    enum Kind : int { kindPermanent = 0, kindVariable = 1, kindVariableBySpan = 2 };
    enum CheckResult : int { valid = 0, noLoadCase = -1, smallestAboveLargest = -2 };

    void DescribeFields(CKsDataExchange* pDX) override;
    void AfterDescribeFields(CKsRecordInfo* info) override;
    CKsRecord* GetReferencedRecord(int id, int storedIndex) override;
    // A stored kind that was not pasted sets the factors of its kind: permanent γ_min = ψ = 1,
    // variable γ_min = 0.
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;

    int Check();
    CKsRecord* GetEntry(float& largestFactor, int& kind);

private:
    CKsRecordPtr m_loadCase;
    float m_fGammaMax = 1.0f;
    std::int32_t m_nKind = kindPermanent;
    float m_fGammaMin = 1.0f;
    float m_fPsi = 1.0f;
};

// A load combination (root list 119): its calculation type and name, and its entries (list 120,
// owned). Keeps the model's result records in step through the root when it is attached,
// detached or retyped by the user (typed or pasted), and builds its results from its entries.
class CKombKsRec : public CKsRecord {
    KS_DECLARE_SERIAL(CKombKsRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldType = 0, fieldName = 1 };

    void OnAttach(bool reading) override;
    void OnDetach(bool closing) override;
    void DescribeFields(CKsDataExchange* pDX) override;
    void CreateSubLists() override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    CKsRecordList** GetListRef(int listId) override;
    int GetListId(CKsRecordList* list) override;
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;

    // Resets this combination's results, then adds every entry's load case or combination in
    // order; false at the first refusal.
    virtual bool Apply(int extra);
    virtual bool ApplyEntries(int extra);
    virtual void ResetResults();
    // The first non-zero check of the entries; 0 when all are valid.
    virtual int Validate();

    bool IsCalculated() { return GetType() != -2; }
    int GetType() { return GetFieldInt(fieldType); }
    CKsRecordList* GetEntries() { return m_pEntries; }

private:
    std::int32_t m_nType = 0;
    std::string m_name;
    int m_nReportedType = -1;
    CKsRecordList* m_pEntries = nullptr;  // 120
};
