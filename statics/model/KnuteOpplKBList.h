#pragma once

#include "KsRecordList.h"

class KsArchive;
class KsPrintTables;

// The nodes with their supports (root list 115) or a run's node copies, left to right; node i is
// the left support of span i. Answers whether a column geometry may go. Owns its nodes.
class CKnuteOpplKBList : public CKsRecordList {
    KS_DECLARE_SERIAL(CKnuteOpplKBList)
public:
    static constexpr int msgColumnInUse = 2582;

    // 0 the main geometry; 1 and 2 the support forces; no other view.
    CKsChangeView* GetChangeView(int treeIndex, bool existingOnly) override;
    // 0: the nodes' and spans' input check; others: statics results present.
    int GetDataStatus(CKsChangeView* view) override;

    // Asks once whether the supports on the column (above or below) become "Fri": Yes changes
    // them, No keeps them; Cancel answers false.
    bool ReleaseColumnGeometry(CKsRecord* columnGeometry);

    // The nodes' part of the main geometry's clipboard block: an int32 node count, then each
    // node's rows. Reading puts node i's rows into node i; rows for nodes the list lacks are read
    // and dropped. A read error throws the archive exception.
    void WriteClipboardRows(KsArchive& ar);
    void ReadClipboardRows(KsArchive& ar);

    // The "Hovedgeometri" table over the nodes; the support width and offset columns only where
    // the root says support widths apply (the continuous beam's root does not).
    virtual void PrintMainGeometry(KsPrintTables& file, bool supportWidths = false);
    // The support forces of the combination (index -1) or the extremes at the index (0 ultimate,
    // 1 serviceability); explains its columns only while the flag is set, and clears it.
    void PrintSupportForces(KsPrintTables& file, CKsRecord* combination, int index, bool bothPlanes,
                            bool& explanations);
};
