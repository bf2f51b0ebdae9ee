#pragma once

#include "SteelNeighbours.h"
#include "TekKjoringRec.h"

class CProLibProfil;
class CStaalMatKsRec;

// The root-record layer of a design document that keeps its own copy of every profile its
// geometries use (list 710), so that a job opens, calculates and prints without the libraries
// it came from. Maps copies back to rows of the open libraries. Owns the copies.
class CProLibKjorKsRec : public CTekKjoringRec, public KsProfileCopyRoot {
    KS_DECLARE_SERIAL(CProLibKjorKsRec)
    KS_DECLARE_RECORD_INFO()
public:
    static constexpr int copyListId = 710;

    void CreateSubLists() override;
    CKsRecordList* CreateList(int listId) override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    CKsRecordList** GetListRef(int listId) override;
    int GetListId(CKsRecordList* list) override;

    CKsRecordList* GetProfileCopies() const { return m_pCopies; }
    // The first copy that is the same profile (class and every field), or a new copy of the
    // profile's own class appended and filled from it; null without a profile or when none can
    // be made.
    CProLibProfil* FindOrAddProfile(CProLibProfil* profile);
    // The first row equal to the profile in the open libraries, in the order they were opened.
    CProLibProfil* FindProfileInTables(CProLibProfil* profile) override;

private:
    CKsRecordList* m_pCopies = nullptr;
};

// The run record of the steel design documents; the programs' run records derive from it.
class CStalBibKjorKsRec : public CProLibKjorKsRec {
    KS_DECLARE_SERIAL(CStalBibKjorKsRec)
    KS_DECLARE_RECORD_INFO()
public:
    // The document's steel material; none here, the programs' run records answer theirs.
    virtual CStaalMatKsRec* GetMaterialRecord() { return nullptr; }
};
