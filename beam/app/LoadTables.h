#pragma once

// The layouts of the combination generator: the load cases with their EN 1990 category and
// dominant mark, and the beam's reliability class; and the choice texts of the load tables.

#include "GeometryTables.h"
#include "KsSpreadInfo.h"

class CSpreadControl;

namespace KsBeamChoices {
// The load kinds of the single loads table: "Jevn last" (0) to "Normalkraft" (6).
const KsChoiceList& LoadKinds();
// The directions "X" (1), "Z" (2), "Y" (3).
const KsChoiceList& Directions();
// The categories of EN 1990 Annex A, value = position: "Ikke med i generering" to
// "Temperaturlaster".
const KsChoiceList& Categories();
// "Nei" (0) and "Ja" (1).
const KsChoiceList& NoYes();
}

// The generator's table (rows: root list 117): 0 the name, 1 the category, 2 the dominant mark.
class CKombGenererInfo : public CKsSpreadInfo {
    KS_DECLARE_DYNAMIC(CKombGenererInfo)
public:
    void SetOwner(KsObject* root) override;
    // The name is only shown; no row is added or removed here.
    int IsCellDisabled(int column, int row) override { return column == 0 || row < 0; }
    bool CanAddRow(int) override { return false; }
    bool CanRemoveRow(int) override { return false; }
    // Table columns 1 to 3 with their choices.
    void SetUpTable(CSpreadControl& table);
};

// The beam's reliability class: column 0 the root's field 15.
class CPalitelighetInfo : public CKsSpreadInfo {
    KS_DECLARE_DYNAMIC(CPalitelighetInfo)
public:
    void SetOwner(KsObject* root) override;
};

// The single loads table (2012) over a load case's loads: columns, kinds and choices; without
// load directions in the running program the direction column is left out.
void KsSetUpSingleLoadsTable(CSpreadControl& table);
// Whether the single loads table has its direction column (3).
bool KsSingleLoadsHaveDirection();
