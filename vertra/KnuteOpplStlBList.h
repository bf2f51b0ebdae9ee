#pragma once

#include "GeometryTables.h"
#include "KnuteOpplKBList.h"

class CKsRecordList;
class CTovPrintFile;

// The support table of a design document: the continuous beam's columns and column 15, the
// lateral-torsional buckling length of the span that starts at the support (field 13 of the
// member its field 9 refers to), with 16 and 17 the member's flexural buckling lengths about y
// and z (fields 12 and 11, those the last run checked). A row whose member does not exist yet
// gets one from the run record's factory.
class CKnuteOpplStalBjInfo : public CKnuteOpplKBInfo {
    KS_DECLARE_DYNAMIC(CKnuteOpplStalBjInfo)
public:
    static constexpr int columnLtLength = 15;
    static constexpr int columnLcrY = 16;
    static constexpr int columnLcrZ = 17;

    void SetOwner(KsObject* root) override;
    CKsRecord* CreateSubRecord(int column) override;
};

// The supports of a design document (root list 115): in a design model the support print with
// "Llt", the form of the supports and spans with the lateral-torsional length, and the printers
// of the design tables of the report, one row per member.
class CKnuteOpplStlBList : public CKnuteOpplKBList {
    KS_DECLARE_SERIAL(CKnuteOpplStlBList)
public:
    // Layout flags of a design table: the first of its kind, and the later ones (which take the
    // widths of the first).
    static constexpr unsigned firstTableFlags = 3;
    static constexpr unsigned laterTableFlags = 7;

    CKsChangeView* GetChangeView(int treeIndex, bool existingOnly) override;
    // The report's "Hovedgeometri": on paper through the support layout, with "Llt" in a design
    // model; to any other writer the continuous beam's table.
    void PrintMainGeometry(KsPrintTables& file, bool supportWidths = false) override;
    void Print(CTovPrintFile& file);

    // The design tables of one combination (the combination flag set: a level-1 heading) or, for
    // the summary without a combination, the maximum utilisations over all combinations. A skip
    // flag prints the heading and the not-checked text whatever the results.
    void PrintSummaryTable(CTovPrintFile& file, bool first, CKsRecord* combination, int combinationFlag);
    void PrintWeakAxisBucklingTable(CTovPrintFile& file, bool skip, bool first, CKsRecord* combination,
                                    int combinationFlag);
    void PrintStrongAxisBucklingTable(CTovPrintFile& file, bool skip, bool first, CKsRecord* combination,
                                      int combinationFlag);
    void PrintTorsionalBucklingTable(CTovPrintFile& file, bool skip, bool first, CKsRecord* combination,
                                     int combinationFlag);
    void PrintLateralTorsionalTable(CTovPrintFile& file, bool first, CKsRecord* combination, int combinationFlag);
    void PrintInteractionTable(CTovPrintFile& file, bool first, CKsRecord* combination, int combinationFlag);
    void PrintPlateBucklingTable(CTovPrintFile& file, bool first, CKsRecord* combination, int combinationFlag);
    // "Spenninger" (level -1: as a level-1 heading) and the stress table of each member whose span
    // choice (field 1 of the same position in the list) is set; nothing when none is.
    void PrintSpanStresses(CTovPrintFile& file, CKsRecord* combination, int level, CKsRecordList* spanChoices,
                           bool first);
};
