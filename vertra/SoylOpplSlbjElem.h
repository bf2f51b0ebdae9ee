#pragma once

#include "ColumnLayouts.h"
#include "SoylOpplKsElem.h"

class CProLibProfil;
class CTovDocument;
class KsDataObject;

// A column geometry of the design model (root list 1235): the beam's column, which as type 4
// ("Stålprofil") takes its name and second moment from a linked steel profile (field 10, a copy in
// the document's list of used profiles). A column of another type keeps a link it had, unapplied.
class CSoylOpplSlbjElem : public CSoylOpplKsElem {
    KS_DECLARE_SERIAL(CSoylOpplSlbjElem)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldProfile = 10 };
    static constexpr int steelProfile = 4;
    // A store of the profile that must not apply it (the paste keeps the values it read).
    static constexpr unsigned changeNoApply = 0x400000;

    // The profile reference is released here: the base's clean-up would read it after it is gone.
    ~CSoylOpplSlbjElem() override { ClearReferences(); }

    void DescribeFields(CKsDataExchange* pDX) override;
    // The profile is stored as the index of its copy in the root's list of used profiles.
    CKsRecord* GetReferencedRecord(int id, int storedIndex) override;
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;
    // The form 507, this program's one-column format, the beam's input frame; the graphic flags'
    // bit 0 only for a column that is no steel profile.
    CKsChangeView* GetChangeView(int treeIndex, bool existingOnly) override;
    // Complete unless a steel-profile column has no profile: a general column needs none.
    int GetDataStatus(CKsChangeView* view) override;

    CProLibProfil* GetProfile();
    // For type 4 with a profile: Is the profile's Iy (m⁴ → mm⁴) and the name the profile's,
    // whatever the orientation; other types are left as they are.
    void ApplyProfile();
    // "Søyletverrsnitt av stålprofil" or "Generelt søyletverrsnitt" with the name, the
    // identification when a profile's name replaced it, then type, Ls, Is, ks and Es.
    void Print(KsPrintTables& file) override;

    // The row (fields 0-9), the table kind of the profile (−1 without one) and the profile's own
    // row. A profile in no open table goes with the kind of its class, so that the reader makes
    // that class.
    void WriteClipboardRecord(KsArchive& ar) override;
    // The row, then a profile of the class the kind holds, whose copy the column links without
    // taking its values again; throws on a read error.
    void ReadClipboardRecord(KsArchive& ar) override;
    // One column under "TOVW StalBjelk En Stålsøyle-geometri".
    KsDataObject* CreateClipboardData() override;
    // That format: the owning list appends a column read from it.
    void Paste(KsDataObject* data) override;

private:
    CKsRecordPtr m_profile;
};

// The column layout of one column geometry with the choice of its profile.
class CSoylOpplSlbjInfo : public CSoylOpplKsInfo {
    KS_DECLARE_DYNAMIC(CSoylOpplSlbjInfo)
public:
    // Links the document's copy of the profile (found or added) to the bound column with the
    // after-store flag, so that a steel-profile column takes it; false when no copy resulted.
    bool SetColumnProfile(CProLibProfil* profile);
};

// Taking a profile for a column, as the column form does: one "Skrive data" action around
// SetColumnProfile, the views told before and after. False when nothing was linked.
bool KsTakeColumnProfile(CTovDocument* document, CSoylOpplSlbjElem* column, CProLibProfil* profile);

// An empty profile object of the class the profile-table kind holds; null for a negative kind.
CProLibProfil* KsNewProfileOfTableKind(int tableKind);
