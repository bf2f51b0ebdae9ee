#pragma once

#include "KsRecordList.h"
#include "StalGeomKsRec.h"

#include <cstdint>

class CProLibProfil;
class CTovDocument;

// The geometry of the checked section: the linked profile (a copy in the document's list 710) and
// the type code (field 1) that selects the record class of the profile's shape. Code 12 is a
// geometry without profile; 13 to 20 the eight section shapes.
class CStalGeomAnalRec : public CStalGeomKsRec {
    KS_DECLARE_SERIAL(CStalGeomAnalRec)
    KS_DECLARE_RECORD_INFO()
public:
    static constexpr int code = 12;
    static constexpr int msgNoProfile = 1689;

    int GetKindNumber() const override { return code; }
    // 0 when a steel profile is linked, else 1689.
    int GetMissingInputMessage();
    // An empty profile of the shape's class for a profile-table kind; none for code 12.
    virtual CProLibProfil* CreateProfileForKind(int tableKind) { (void)tableKind; return nullptr; }
    // The angle geometry answers its field 11; every other shape no.
    virtual bool IsPrincipalAxesChosen() { return false; }
};

// The geometry class of each section shape, by code.
#define KS_STANAL_GEOMETRY(Name, Code)                                       \
    class Name : public CStalGeomAnalRec {                                   \
        KS_DECLARE_SERIAL(Name)                                              \
        KS_DECLARE_RECORD_INFO()                                             \
    public:                                                                  \
        static constexpr int code = Code;                                    \
        int GetKindNumber() const override { return code; }                  \
        CProLibProfil* CreateProfileForKind(int tableKind) override;         \
    };

KS_STANAL_GEOMETRY(CStalGeom_I_AnalRec, 13)
KS_STANAL_GEOMETRY(CStalGeom_Ror_AnalRec, 14)
KS_STANAL_GEOMETRY(CStalGeom_HUP_AnalRec, 15)
KS_STANAL_GEOMETRY(CStalGeom_U_AnalRec, 16)
KS_STANAL_GEOMETRY(CStalGeom_T_AnalRec, 18)
KS_STANAL_GEOMETRY(CStalGeom_HATT_AnalRec, 19)
KS_STANAL_GEOMETRY(CStalGeom_GEN_AnalRec, 20)
#undef KS_STANAL_GEOMETRY

// Angles and double angles: the only shape that may work in its principal axes.
class CStalGeom_L_AnalRec : public CStalGeomAnalRec {
    KS_DECLARE_SERIAL(CStalGeom_L_AnalRec)
    KS_DECLARE_RECORD_INFO()
public:
    static constexpr int code = 17;
    int GetKindNumber() const override { return code; }
    CProLibProfil* CreateProfileForKind(int tableKind) override;
    bool AsksPrincipalAxes() override { return IsPrincipalAxesChosen(); }
    bool IsPrincipalAxesChosen() override { return GetFieldInt(fieldPrincipalAxes) != 0; }
};

// The geometry record class of a type code; null for an unknown code.
CStalGeomAnalRec* KsNewStanalGeometry(int code);

// The geometry list (112): exactly one record.
class CStalGeomAnalList : public CKsRecordList {
    KS_DECLARE_SERIAL(CStalGeomAnalList)
public:
    CStalGeomAnalRec* GetGeometry();
    // The geometry under "… En I-profil-geometri" (StanalClipboard.cpp).
    bool IsCopyable() override { return true; }
    KsDataObject* CreateClipboardData() override;
    void Paste(KsDataObject* data) override;
};

// Takes a profile of an open table for the document's section, as the form's "Bruk objekt" does:
// one undo action "Skrive data" inside the document's bulk-change hints (32812, 32811); the type
// code follows the profile (the geometry record may be replaced by one of the shape's class), then
// the document's copy of the profile is linked. False when the profile could not be linked.
bool KsUseProfile(CTovDocument* document, CProLibProfil* profile);
