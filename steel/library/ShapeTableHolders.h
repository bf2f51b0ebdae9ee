#pragma once

#include "ProfileLibrary.h"

// The holders of the channel, angle, tee, hat and general tables (groups 3 to 7): each makes the
// row class of its shape, which within the channel and angle groups follows the table kind.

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

// Hat sections (list 717, new holders kind 19): hat rows.
class C_HATT_ProfilTabellHolder : public CStalProfilTabellHolder {
    KS_DECLARE_SERIAL(C_HATT_ProfilTabellHolder)
    KS_DECLARE_RECORD_INFO()
public:
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    int GetDefaultKind() const override { return 19; }
    int GetTableListId() const override { return tableListId + 7; }
};

// General sections (list 718, new holders kind 20): general rows.
class C_GEN_ProfilTabellHolder : public CStalProfilTabellHolder {
    KS_DECLARE_SERIAL(C_GEN_ProfilTabellHolder)
    KS_DECLARE_RECORD_INFO()
public:
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    int GetDefaultKind() const override { return 20; }
    int GetTableListId() const override { return tableListId + 8; }
};
