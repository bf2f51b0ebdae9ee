#pragma once

#include "KsSpreadInfo.h"
#include "PrintChoiceRecords.h"

#include <array>
#include <cstdint>

class CTovPrintFile;

// A span's print choices in a combination's print choice of a design document: the beam layer's,
// and field 1: print the stresses of the span.
class CFeltValgDimensRec : public CFeltValgRec {
    KS_DECLARE_SERIAL(CFeltValgDimensRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldPrintStresses = 1 };

    void DescribeFields(CKsDataExchange* pDX) override;

private:
    std::int32_t m_bPrintStresses = 0;
};

// What the design report prints of one combination (list 1214 of the print content): the beam
// report's five switches and eight of the steel design's. A file of the plane-beam program holds
// fields 0 to 7 and its two tables (lateral-torsional buckling, plate buckling) in 12 and 13;
// 8 to 11 are not in such a file. Changes keep the calculation state.
class CKombValgStalBjRec : public CKombValgRec {
    KS_DECLARE_SERIAL(CKombValgStalBjRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldUtilisation = 6, fieldCurves = 7, fieldWeakAxis = 8, fieldStrongAxis = 9, fieldTorsional = 10,
        fieldInteraction = 11, fieldLateralTorsional = 12, fieldPlateBuckling = 13,
    };
    // Files before this program version lack the plate buckling.
    static constexpr int plateBucklingVersion = 612;

    void DescribeFields(CKsDataExchange* pDX) override;
    bool CheckVersion(int& loadFlags) override;
    bool IsFieldStored(int id) override;
    // Its span choices are the design document's.
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;

private:
    std::int32_t m_b[8] = {};
};

// The print content of a design document (root list 1212): the beam layer's, whose combination
// choices are the steel ones, and field 18: print the maximum utilisations over all
// combinations. Its report is the beam layer's followed by the design part: the maximum
// utilisations, then per ultimate or fire combination that asks for any of it, a heading, the
// utilisation figures and the chosen design tables.
class CStalBjUtsRec : public CStaBjeUtsRec {
    KS_DECLARE_SERIAL(CStalBjUtsRec)
    KS_DECLARE_RECORD_INFO()
public:
    static constexpr int fieldUtilisations = 18;
    // The kinds of design table, each with its first-table flag.
    enum TableKind : int {
        tableSummary, tableWeakAxis, tableStrongAxis, tableTorsional, tableLateralTorsional, tableInteraction,
        tablePlateBuckling, tableSpanStresses, tableKinds,
    };
    // The calculation-state bit of valid design results.
    static constexpr int designValid = 0x8;

    void DescribeFields(CKsDataExchange* pDX) override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    void AppendToReport(CTovPrintFile& file) override;

    // Field 7 of the choice of combination i of list 119 (0 without one).
    bool IsGraphSelected(int combination);
    // The five utilisation figures of combination i.
    void PrintUtilisationFigures(CTovPrintFile& file, int argument, int combination);
    // "Dimensjonering for kombinasjon: %s" when combination i asks for any design output; true
    // when written.
    bool PrintCombinationHeading(CTovPrintFile& file, int combination);
    // The chosen design tables of combination i, or (-1) the maximum utilisations.
    void PrintDesignResults(CTovPrintFile& file, int argument, int combination);

    bool IsFirstTable(TableKind kind) const { return m_firstTable[kind] != 0; }

private:
    CKombValgStalBjRec* ChoiceOf(int combination);
    CKsRecord* CombinationAt(int combination);
    int CalcState();

    std::int32_t m_bUtilisations = 1;
    std::array<int, tableKinds> m_firstTable{};
};

// Field 18 of the print content (the first record of list 1212) as column 0. Owner: the root.
class CStalBjUtsInfo : public CKsSpreadInfo {
public:
    void SetOwner(KsObject* owner) override;
};

// The combination choices (list 1214) as rows: 0 the combination's name, 1 its type, 2 to 9 the
// choice's fields 6 to 13, 10 + n field 1 of the row's span choice n. Owner: the root.
class CStalBjKombUtsInfo : public CKsSpreadInfo {
public:
    static constexpr int firstSpanColumn = 10;
    void SetOwner(KsObject* owner) override;
    CKsRecord* GetSubRecord(int column, CKsRecord* rowRecord) override;
};
