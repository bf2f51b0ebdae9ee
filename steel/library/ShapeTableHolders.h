#pragma once

#include "ProfileLibrary.h"

// The holders of the channel, angle and tee tables (groups 3, 4 and 5): each makes the row class
// of its shape, which within the channel and angle groups follows the table kind.

// Channels (list 714, new holders kind 9): UNP rows for kind 9, plain channel rows otherwise.
class C_U_ProfilTabellHolder : public CStalProfilTabellHolder {
    KS_DECLARE_SERIAL(C_U_ProfilTabellHolder)
    KS_DECLARE_RECORD_INFO()
public:
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    int GetDefaultKind() const override { return 9; }
    int GetTableListId() const override { return tableListId + 4; }
};

// Angles (list 715, new holders kind 13): double-angle rows for kind 18, angle rows otherwise.
class C_L_ProfilTabellHolder : public CStalProfilTabellHolder {
    KS_DECLARE_SERIAL(C_L_ProfilTabellHolder)
    KS_DECLARE_RECORD_INFO()
public:
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    int GetDefaultKind() const override { return 13; }
    int GetTableListId() const override { return tableListId + 5; }
};

// Tees (list 716, new holders kind 15): tee rows.
class C_T_ProfilTabellHolder : public CStalProfilTabellHolder {
    KS_DECLARE_SERIAL(C_T_ProfilTabellHolder)
    KS_DECLARE_RECORD_INFO()
public:
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    int GetDefaultKind() const override { return 15; }
    int GetTableListId() const override { return tableListId + 6; }
};
