#pragma once

// The column layouts of the design results: one row per member (span) of the beam for one
// combination, read from the members' check results (interaction, buckling about each axis,
// torsional and lateral-torsional buckling, plate buckling and the summary), and one row per
// check section of one member (the section stresses). The result views and the printed design
// tables share them: a layout column has one meaning for both, and each layout says which table
// column of its view shows it. Captions come from the string table: the column's explanation at
// its text id, the short header at id + 2 and, where the column has one, the unit at id + 3.

#include "GeometryTables.h"
#include "KsSpreadInfo.h"

#include <string>
#include <vector>

class CStalBjelkStavElem;

// One column of a check-result layout.
struct KsCheckColumn {
    int column;        // the layout column
    int field;         // the field of the record the column reads
    int textId;        // the explanation; 0 for a column that no table shows
    bool unit;         // the unit follows at textId + 3
    int tableColumn;   // the view's table column; 0 when the view does not show it
    int choiceBase = 0;  // an int shown as the string choiceBase + value
};

// Base of the check-result layouts. Its rows are the members of the run record (list 111);
// column 0 is the member's field 2, headed "Felt"; every other column is a derived column whose
// record GetSubRecord picks by the bound combination. The columns are bound once; later binds
// change only the combination. Read-only.
class CStalCheckResultInfo : public CKsSpreadInfo {
    KS_DECLARE_DYNAMIC(CStalCheckResultInfo)
public:
    static constexpr int rowHeadColumn = 0;
    static constexpr int rowHeadText = 1422;   // "Felt"

    // The run record's members as rows, the combination's results (none: the layout's choice
    // without one) in the columns.
    void Bind(CKsRecord* root, CKsRecord* combination);
    CKsRecord* GetCombination() const { return m_pCombination; }

    // Every column of the layout beyond column 0, in layout order.
    virtual const std::vector<KsCheckColumn>& GetColumns() const = 0;
    const KsCheckColumn* FindColumn(int column) const;
    // The layout column that table column shows; -1 when none. Table column 0 is the row head.
    int LayoutColumnOf(int tableColumn) const;
    // The number of table columns beyond the row head (the largest table column).
    int GetTableColumnCount() const;

    // The explanation string id (0 for the row head and for columns no table shows).
    int GetTextId(int column) const;
    // The short header: "Felt" for column 0, else the string at text id + 2.
    virtual std::string GetHeader(int column) const;
    // The unit (string at text id + 3), empty when the column has none.
    std::string GetUnit(int column) const;
    // The header with the unit under it ("header\nunit"), or the header alone.
    std::string GetHeaderText(int column) const;

    int IsCellDisabled(int, int) override { return 1; }
    bool CanAddRow(int) override { return false; }
    bool CanRemoveRow(int) override { return false; }
    // A new record of the kind the column reads (the table takes type, format and choices from
    // it); none for column 0. Owned by the caller.
    CKsRecord* CreateSubRecord(int column) override;

protected:
    // The main source of the rows for the bound root.
    virtual CKsDataSource* RowSource(CKsRecord* root);
    // The member's check result of the bound combination.
    CKsRecord* MemberResult(CKsRecord* rowRecord) const;

    CKsRecord* m_pRoot = nullptr;
    CKsRecord* m_pCombination = nullptr;
    bool m_bColumns = false;
};

// The members' interaction results. Layout columns: 1 UtnY, 2 UtnZ, 3 UtnLT, 4 my y, 5 my z,
// 6 my LT, 7 Kyy, 8 Kyz, 9 Kzy, 10 Kzz, 11 kLT, 12 to 15 Cyy to Czz. The headers of columns 7
// and 10 read "ky" and "kz" while a fire combination is bound.
class CStalStavInterInfo : public CStalCheckResultInfo {
    KS_DECLARE_DYNAMIC(CStalStavInterInfo)
public:
    static constexpr int textKyFire = 3354;   // "ky"
    static constexpr int textKzFire = 3358;   // "kz"
    // Table columns with the interaction formula of Annex A (1), and with any other.
    static constexpr int columnsAnnexA = 15;
    static constexpr int columnsOther = 11;

    const std::vector<KsCheckColumn>& GetColumns() const override;
    std::string GetHeader(int column) const override;
    CKsRecord* GetSubRecord(int column, CKsRecord* rowRecord) override;
    // Whether the bound combination is a fire combination (type 8).
    bool IsFireBound() const;
};

// Restrained buckling about the strong axis: 1 KurveY, 2 AlfaY, 3 and 4 fields 11 and 6 (no
// table shows them), 5 LambdaY', 6 ChiY, 7 Ncr.Y, 8 Nb.Rdy, 9 ny.
class CStalStavStyrtKnekkInfo : public CStalCheckResultInfo {
    KS_DECLARE_DYNAMIC(CStalStavStyrtKnekkInfo)
public:
    const std::vector<KsCheckColumn>& GetColumns() const override;
    CKsRecord* GetSubRecord(int column, CKsRecord* rowRecord) override;
};

// Free buckling about the weak axis: 1 KurveZ, 2 AlfaZ, 3 and 4 fields 12 and 6 (no table shows
// them), 5 LambdaZ', 6 ChiZ, 7 Ncr.Z, 8 Nb.Rdz, 9 nz.
class CStalStavFriKnekkInfo : public CStalCheckResultInfo {
    KS_DECLARE_DYNAMIC(CStalStavFriKnekkInfo)
public:
    const std::vector<KsCheckColumn>& GetColumns() const override;
    CKsRecord* GetSubRecord(int column, CKsRecord* rowRecord) override;
};

// Torsional buckling: 1 field 53 (no table shows it), 2 Ncr.T, 3 Nb.Rdt, 4 nt, 5 Lambda.T,
// 6 Chi.T.
class CStalStavTorKnekkInfo : public CStalCheckResultInfo {
    KS_DECLARE_DYNAMIC(CStalStavTorKnekkInfo)
public:
    const std::vector<KsCheckColumn>& GetColumns() const override;
    CKsRecord* GetSubRecord(int column, CKsRecord* rowRecord) override;
};

// Lateral-torsional buckling: 1 Mcr, 2 LambdaLT', 3 KappaLT, 4 Mdb, 5 nLT, 6 KurveLT, 7 AlfaLT,
// 8 field 64 (no table shows it).
class CStalStavVippInfo : public CStalCheckResultInfo {
    KS_DECLARE_DYNAMIC(CStalStavVippInfo)
public:
    const std::vector<KsCheckColumn>& GetColumns() const override;
    CKsRecord* GetSubRecord(int column, CKsRecord* rowRecord) override;
};

// Plate buckling: 1 Vz,Ed, 2 field 41, 3 Steg, 4 Vy,Ed, 5 field 44, 6 Flens, 7 Chiw, 8 Lambdaw',
// 9 Chiw.y, 10 Lambdaw'y, 11 IndY, 12 IndZ.
class CStalStavPlakneInfo : public CStalCheckResultInfo {
    KS_DECLARE_DYNAMIC(CStalStavPlakneInfo)
public:
    const std::vector<KsCheckColumn>& GetColumns() const override;
    CKsRecord* GetSubRecord(int column, CKsRecord* rowRecord) override;
};

// The summary: 1 UtnY, 2 UtnZ, 3 UtnLT, 4 UtnW (the plate-buckling status as "Ikke aktuelt",
// "OK", "Ikke OK"), 5 UtnS, 6 vMises, 7 Tv.Kl, 8 Beregn., 9 BetaMy, 10 BetaMz, 11 Cmi.y,
// 12 Cmi.z (9 to 12 of the member's capacity record), 13 Theta cr. Without a combination the
// members' summaries over all combinations, columns 9 to 12 from the capacity record each
// summary refers to.
class CStalStavResInfo : public CStalCheckResultInfo {
    KS_DECLARE_DYNAMIC(CStalStavResInfo)
public:
    static constexpr int statusTextBase = 21400;

    const std::vector<KsCheckColumn>& GetColumns() const override;
    CKsRecord* GetSubRecord(int column, CKsRecord* rowRecord) override;
    CKsRecord* CreateSubRecord(int column) override;
    // Whether the column reads the capacity record (9 to 12).
    static bool IsCapacityColumn(int column) { return column >= 9 && column <= 12; }
};

// The section stresses of one member for one combination (rows: the member's check sections,
// list 113): 0 the section's position (mm); 1 Nx,Rd, 2 My,Rd, 3 Mz,Rd, 4 Vy,Rd, 5 Vz,Rd, 7 n',
// 8 my', 9 mz', 10 vy', 11 vz', 14 Utn, 25 vMises, 26 Tv.Kl of the section's result of the
// combination; 6, 12, 13 and 15 to 21 bind fields 44, 50, 51 and 10 to 16, which no table shows.
// The headers of 8 to 11 read "mu'", "mv'", "vu'", "vv'" (text id + 3) while the member's
// geometry at its start asks for the principal axes. Without a combination the cells are empty.
class CStalTverrSpennInfo : public CStalCheckResultInfo {
    KS_DECLARE_DYNAMIC(CStalTverrSpennInfo)
public:
    static constexpr int positionText = 1488;

    // The member's check sections as rows, their results of the combination in the columns.
    void BindMember(CKsRecord* root, CKsRecord* member, CKsRecord* combination);
    CKsRecord* GetMember() const { return m_pMember; }
    // Whether the headers use the principal axes u and v.
    bool UsesPrincipalAxes() const;

    const std::vector<KsCheckColumn>& GetColumns() const override;
    std::string GetHeader(int column) const override;
    CKsRecord* GetSubRecord(int column, CKsRecord* rowRecord) override;
    CKsRecord* CreateSubRecord(int column) override;

protected:
    CKsDataSource* RowSource(CKsRecord* root) override;

private:
    CKsRecord* m_pMember = nullptr;
};

// The member table of the design model: the beam layer's columns and 6, the member's
// lateral-torsional buckling length (field 13, mm).
class CStavStlBInfo : public CStavKBInfo {
    KS_DECLARE_DYNAMIC(CStavStlBInfo)
public:
    static constexpr int columnLLT = 6;
    void SetOwner(KsObject* root) override;
};
