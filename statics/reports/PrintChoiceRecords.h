#pragma once

#include "KsRecord.h"

#include <cstdint>

// Whether the section forces of one span are printed (field 0). One per span, in span order, in
// list 1213 of a combination's print choice and of the print-content record. Choosing what to
// print never makes results stale.
class CFeltValgRec : public CKsRecord {
    KS_DECLARE_SERIAL(CFeltValgRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldPrintSections = 0 };

    void DescribeFields(CKsDataExchange* pDX) override;
    bool IsChosen() { return GetFieldInt(fieldPrintSections) != 0; }

private:
    std::int32_t m_bPrintSections = 0;
};

// The print choices of one combination (print list 1214): the combination it refers to (field 0,
// not owned), the parts of its results to print (1 to 5) and one span choice per span (list
// 1213, owned). A new choice, or one read from a file that had no span choices yet, gets one per
// span of the beam.
class CKombValgRec : public CKsRecord {
    KS_DECLARE_SERIAL(CKombValgRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldCombination = 0, fieldSummary = 1, fieldSectionCurves = 2, fieldReactions = 3, fieldDeflections = 4,
        fieldDeflectionCurves = 5,
    };
    // Files up to this version have no span choices.
    static constexpr int lastVersionWithoutSpanChoices = 610;
    // Load flag of such a file.
    static constexpr int loadWithoutSpanChoices = 0x8;

    void OnAttach(bool reading) override;
    bool CheckVersion(int& loadFlags) override;
    bool IsChildStored(CKsRecordList* list) override;
    void DescribeFields(CKsDataExchange* pDX) override;
    void CreateSubLists() override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    CKsRecordList** GetListRef(int listId) override;
    int GetListId(CKsRecordList* list) override;
    CKsRecord* GetReferencedRecord(int id, int storedIndex) override;

    // Appended not chosen; inserted chosen.
    void AddSpanChoice();
    void InsertSpanChoice(int index);
    void RemoveSpanChoice(int index);

    CKsRecord* GetCombination() { return GetFieldRecord(fieldCombination); }
    CKsRecordList* GetSpanChoices() { return m_pSpanChoices; }

private:
    bool IsFileWithoutSpanChoices() const;

    CKsRecordPtr m_combination;
    std::int32_t m_bSummary = 0;
    std::int32_t m_bSectionCurves = 0;
    std::int32_t m_bReactions = 0;
    std::int32_t m_bDeflections = 0;
    std::int32_t m_bDeflectionCurves = 0;
    CKsRecordList* m_pSpanChoices = nullptr;  // 1213
};

// The print-content record (the one record of root list 1212): one span choice per span (list
// 1213) and one print choice per combination (list 1214), both owned and kept in step with the
// spans and combinations of the user's model by the span administrator and the root record.
class CStaBjeUtsRec : public CKsRecord {
    KS_DECLARE_SERIAL(CStaBjeUtsRec)
    KS_DECLARE_RECORD_INFO()
public:
    void DescribeFields(CKsDataExchange* pDX) override;
    void CreateSubLists() override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    CKsRecordList** GetListRef(int listId) override;
    int GetListId(CKsRecordList* list) override;

    // A span choice at the end, or at the index, and the same in every combination's choices, so
    // that choice i always belongs to span i; removal likewise.
    void AppendSpanChoice();
    void InsertSpanChoice(int index);
    void RemoveSpanChoice(int index);
    // Index -1 appends, else inserts at the index, a choice that refers to the combination.
    void AddCombinationChoice(CKsRecord* combination, int index);
    // Index -1 removes the choice that refers to the combination, else the choice at the index.
    void RemoveCombinationChoice(CKsRecord* combination, int index);

    CKsRecordList* GetSpanChoices() { return m_pSpanChoices; }
    CKsRecordList* GetCombinationChoices() { return m_pCombinationChoices; }
    CKombValgRec* GetCombinationChoice(int index);

private:
    CKsRecordList* m_pSpanChoices = nullptr;         // 1213
    CKsRecordList* m_pCombinationChoices = nullptr;  // 1214
};
