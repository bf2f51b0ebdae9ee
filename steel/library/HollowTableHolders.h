#pragma once

#include "ProfileLibrary.h"

// The holders of the circular and rectangular hollow tables: each table holds rows of its one
// section class.

// Circular hollow tables (group 1, list 712, a new holder is a tube table of kind 5).
class C_Ror_ProfilTabellHolder : public CStalProfilTabellHolder {
    KS_DECLARE_SERIAL(C_Ror_ProfilTabellHolder)
    KS_DECLARE_RECORD_INFO()
public:
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    int GetDefaultKind() const override { return 5; }
    int GetTableListId() const override { return tableListId + 2; }
};

// Rectangular hollow tables (group 2, list 713, a new holder is a cold-formed table of kind 7).
class C_HUP_ProfilTabellHolder : public CStalProfilTabellHolder {
    KS_DECLARE_SERIAL(C_HUP_ProfilTabellHolder)
    KS_DECLARE_RECORD_INFO()
public:
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    int GetDefaultKind() const override { return 7; }
    int GetTableListId() const override { return tableListId + 3; }
};
