#pragma once

#include "KsRecordList.h"

// The nodes with their supports (root list 115) or a run's node copies, left to right; node i is
// the left support of span i. Answers whether a column geometry may go. Owns its nodes.
class CKnuteOpplKBList : public CKsRecordList {
    KS_DECLARE_SERIAL(CKnuteOpplKBList)
public:
    static constexpr int msgColumnInUse = 2582;

    // Asks once whether the supports on the column (above or below) become "Fri": Yes changes
    // them, No keeps them; Cancel answers false.
    bool ReleaseColumnGeometry(CKsRecord* columnGeometry);
};
