#pragma once

#include "KsArchive.h"
#include "KsRecordList.h"
#include "StaalMatKsRec.h"
#include "StatBjelkKsRec.h"
#include "SteelNeighbours.h"
#include "TekKjoringRec.h"

class CProLibProfil;

// The work of the profile-copy layer that does not depend on the run record below it.
namespace KsProfileCopies {
// The first copy in the list that is the same profile, or a new copy of the profile's own class
// appended (undoable while undo records) and filled from it; null without a profile or list.
CProLibProfil* FindOrAdd(CKsRecordList* copies, CProLibProfil* profile);
// Before a save: every copy that no geometry refers to leaves the list and is deleted. The
// document's calculation state stays as it was (nothing that counts has changed); a history
// that still names a dropped copy is cleared first, so no undo can reach it.
void DropUnused(CKsRecord* root, CKsRecordList* copies);
// The first row equal to the profile in the open profile libraries.
CProLibProfil* FindInOpenTables(CProLibProfil* profile);
// A plain profile row, the list's record when a file names no class.
CKsRecord* NewPlainProfile();
}

// The root-record layer of a design document that keeps its own copy of every profile its
// geometries use (list 710), so that a job opens, calculates and prints without the libraries
// it came from; maps copies back to rows of the open libraries. Owns the copies. Stands on the
// technical run record (the cross-section program) or on the continuous-beam run record (the
// beam programs): Base is that record.
template <class Base>
class TProLibKjorKsRec : public Base, public KsProfileCopyRoot {
public:
    static constexpr int copyListId = KsProfileCopyRoot::copyListId;

    void CreateSubLists() override
    {
        Base::CreateSubLists();
        m_pCopies = CreateList(copyListId);
        if (!m_pCopies)
            m_pCopies = new CKsRecordList;
        // The list's flag word: the root owns the copies.
        m_pCopies->SetOwned(true);
        this->AddChildList(m_pCopies);
    }
    CKsRecordList* CreateList(int listId) override
    {
        return listId == copyListId ? new CKsRecordList : Base::CreateList(listId);
    }
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override
    {
        // A file stores each copy with its own class; this is only the fallback of a bare insert.
        if (list && list == m_pCopies)
            return KsProfileCopies::NewPlainProfile();
        return Base::CreateListRecord(list, typeValue, fieldId);
    }
    CKsRecordList** GetListRef(int listId) override
    {
        return listId == copyListId ? &m_pCopies : Base::GetListRef(listId);
    }
    int GetListId(CKsRecordList* list) override
    {
        return list && list == m_pCopies ? copyListId : Base::GetListId(list);
    }
    // Saving drops the copies nothing uses; loading keeps every copy read.
    void Serialize(KsArchive& ar) override
    {
        if (ar.IsStoring())
            KsProfileCopies::DropUnused(this, m_pCopies);
        Base::Serialize(ar);
    }

    CKsRecordList* GetProfileCopies() const override { return m_pCopies; }
    CProLibProfil* FindOrAddProfile(CProLibProfil* profile) override
    {
        return KsProfileCopies::FindOrAdd(m_pCopies, profile);
    }
    CProLibProfil* FindProfileInTables(CProLibProfil* profile) override
    {
        return KsProfileCopies::FindInOpenTables(profile);
    }

private:
    CKsRecordList* m_pCopies = nullptr;
};

// The steel layer of the run record: the document's steel material. ProLib is the profile-copy
// layer it stands on.
template <class ProLib>
class TStalBibKjorKsRec : public ProLib {
public:
    // The document's steel material; the beam run record's material when it is steel, else none
    // (the programs' run records answer theirs).
    virtual CStaalMatKsRec* GetMaterialRecord()
    {
        if constexpr (requires(ProLib& base) { base.ProLib::GetMaterialRecord(); })
            return dynamic_cast<CStaalMatKsRec*>(ProLib::GetMaterialRecord());
        else
            return nullptr;
    }
};

// The chain without the continuous beam (the cross-section program).
class CProLibKjorKsRec : public TProLibKjorKsRec<CTekKjoringRec> {
    KS_DECLARE_SERIAL(CProLibKjorKsRec)
    KS_DECLARE_RECORD_INFO()
};

class CStalBibKjorKsRec : public TStalBibKjorKsRec<CProLibKjorKsRec> {
    KS_DECLARE_SERIAL(CStalBibKjorKsRec)
    KS_DECLARE_RECORD_INFO()
};

// The chain on the continuous-beam run record (the two beam programs).
class CProLibBjelkKjorKsRec : public TProLibKjorKsRec<CStatBjelkKsRec> {
    KS_DECLARE_SERIAL(CProLibBjelkKjorKsRec)
    KS_DECLARE_RECORD_INFO()
};

class CStalBibBjelkKjorKsRec : public TStalBibKjorKsRec<CProLibBjelkKjorKsRec> {
    KS_DECLARE_SERIAL(CStalBibBjelkKjorKsRec)
    KS_DECLARE_RECORD_INFO()
};
