#pragma once

#include "KsRecordList.h"

// The column and wall geometries of the supports (root list 1235). A column geometry in use goes
// only when the node list lets it. Owns its records.
class CSoyleGeomKBList : public CKsRecordList {
    KS_DECLARE_SERIAL(CSoyleGeomKBList)
public:
    bool IsCopyable() override { return true; }
    bool CanRemoveRecord(CKsRecord* record) override;
};
