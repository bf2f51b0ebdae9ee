#pragma once

#include "KsRecord.h"
#include "KsSpreadInfo.h"

#include <cstdint>

class CTovPrintFile;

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

// The print-content record (the one record of root list 1212): what the statics report prints
// (fields 0 to 17), one span choice per span (list 1213) and one print choice per combination
// (list 1214), both owned and kept in step with the spans and combinations of the user's model by
// the span administrator and the root record. The report itself is written by the beam layer's
// generator, set at start-up; without one the report is empty.
class CStaBjeUtsRec : public CKsRecord {
    KS_DECLARE_SERIAL(CStaBjeUtsRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldMaterial = 0, fieldGeometry = 1, fieldGeometryFigure = 2, fieldLoads = 3, fieldLoadFigures = 4,
        fieldCombinations = 5, fieldCombinationFigures = 6, fieldSlsDisplacements = 7,
        fieldSlsDisplacementCurves = 8, fieldUlsSummary = 9, fieldSlsSummary = 10, fieldUnused11 = 11,
        fieldCombination = 12, fieldUnused13 = 13, fieldSlsCurves = 14, fieldUlsCurves = 15,
        fieldUlsReactions = 16, fieldSlsReactions = 17,
    };
    static constexpr int fieldCount = 18;
    // Files up to this version stored no combination choices.
    static constexpr int lastVersionWithoutCombinationChoices = 610;
    static constexpr int loadWithoutCombinationChoices = 0x18;

    // What writes the report and its result figures: the beam layer, which draws the figures.
    class Generator {
    public:
        virtual ~Generator() = default;
        virtual CTovPrintFile* GenerateReport(CStaBjeUtsRec& record) = 0;
        virtual void PrintResultFigures(CStaBjeUtsRec& record, CTovPrintFile& file, int combination) = 0;
    };
    // Set once at start-up; not owned.
    static void SetGenerator(Generator* generator);
    static Generator* GetGenerator();

    void OnAttach(bool reading) override;
    bool CheckVersion(int& loadFlags) override;
    bool IsChildStored(CKsRecordList* list) override;
    void DescribeFields(CKsDataExchange* pDX) override;
    void CreateSubLists() override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    CKsRecordList** GetListRef(int listId) override;
    int GetListId(CKsRecordList* list) override;
    CKsRecord* GetReferencedRecord(int id, int storedIndex) override;

    // The report in a new printer file (the caller owns it), or null without a generator.
    virtual CTovPrintFile* GenerateReport();
    // What a program's own layer writes after the statics report, before the file ends; base none.
    virtual void AppendToReport(CTovPrintFile& file) { (void)file; }
    // Field 2, 4 or 6.
    virtual bool HasInputFigures();
    // Field 8, 14 or 15.
    virtual bool HasResultFigures();
    // The choice of combination n of list 119 has field 2 or 5 set.
    virtual bool IsCombinationSelected(int n);
    // The diagrams of combination n of list 119, or of the envelopes (-1).
    virtual void PrintResultFigures(CTovPrintFile& file, int combination);
    // A span choice at the end, or at the index, and the same in every combination's choices, so
    // that choice i always belongs to span i; removal likewise.
    virtual void AppendSpanChoice();
    virtual void InsertSpanChoice(int index);
    virtual void RemoveSpanChoice(int index);

    // Index -1 appends, else inserts at the index, a choice that refers to the combination.
    void AddCombinationChoice(CKsRecord* combination, int index);
    // Index -1 removes the choice that refers to the combination, else the choice at the index.
    void RemoveCombinationChoice(CKsRecord* combination, int index);
    void RemoveAllCombinationChoices();

    CKsRecordList* GetSpanChoices() { return m_pSpanChoices; }
    CKsRecordList* GetCombinationChoices() { return m_pCombinationChoices; }
    CKombValgRec* GetCombinationChoice(int index);
    // The choice that refers to the combination, or null.
    CKombValgRec* FindCombinationChoice(CKsRecord* combination);
    bool GetFlag(int field) { return GetFieldInt(field) != 0; }

private:
    bool IsFileWithoutCombinationChoices() const;

    std::int32_t m_bMaterial = 1, m_bGeometry = 1, m_bGeometryFigure = 1, m_bLoads = 1, m_bLoadFigures = 1,
                 m_bCombinations = 1, m_bCombinationFigures = 0, m_bSlsDisplacements = 1,
                 m_bSlsDisplacementCurves = 1, m_bUlsSummary = 1, m_bSlsSummary = 1, m_bUnused11 = 0,
                 m_bUnused13 = 1, m_bSlsCurves = 1, m_bUlsCurves = 1, m_bUlsReactions = 1, m_bSlsReactions = 1;
    CKsRecordPtr m_combination;
    CKsRecordList* m_pSpanChoices = nullptr;         // 1213
    CKsRecordList* m_pCombinationChoices = nullptr;  // 1214
};

// The print-content record as a table of one row: columns 0 to 17 its fields, column 18 + j the
// choice of span j (field 0 of record j of its list 1213). Owner: the beam root.
class CStaBjeUtsInfo : public CKsSpreadInfo {
public:
    static constexpr int firstSpanColumn = 18;
    void SetOwner(KsObject* owner) override;
};

// The combination choices (list 1214) as rows: column 0 the name and column 1 the type of the
// combination referred to, columns 2 to 6 fields 1 to 5, column 7 + j the row's choice of span j.
// Owner: the beam root.
class CStaBjeKombUtsInfo : public CKsSpreadInfo {
public:
    static constexpr int firstSpanColumn = 7;
    void SetOwner(KsObject* owner) override;
    CKsRecord* GetSubRecord(int column, CKsRecord* rowRecord) override;
};
