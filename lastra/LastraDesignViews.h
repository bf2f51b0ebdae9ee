#pragma once

// The design presentation of the beam program on the beam-and-column program's classes: the
// check-result graph with its three figures, a design combination's views and tree items
// (lateral-torsional and plate buckling only), and the support list with the main geometry's
// clipboard format.

#include "DimKombItemNode.h"
#include "KnuteOpplStlBList.h"
#include "KombStlBjRec.h"
#include "CheckResultLayouts.h"
#include "ResultGraphs.h"

namespace lastra {

// The check-result graph: lateral-torsional buckling utilisation, stress utilisation and von
// Mises stress of the shown ultimate or fire combination, or of the extremes.
class CStalKBResultGrafView : public ::CStalKBResultGrafView {
public:
    using ::CStalKBResultGrafView::CStalKBResultGrafView;

protected:
    void BuildFigures() override;
};

// The summary view's columns: "Felt", "UtnLT", "UtnW", "UtnS", "vMises", "Tv.Kl", "Beregn.",
// "BetaMy", "BetaMz", "Theta cr"; no buckling utilisations and no Cmi factors.
class CStalStavResInfo : public ::CStalStavResInfo {
public:
    const std::vector<KsCheckColumn>& GetColumns() const override;
};

// The section stresses of one member on screen: "x", "Utn", "My,Rd", "Mz,Rd", "Vy,Rd", "Vz,Rd",
// "my'", "mz'", "vy'", "vz'", "mvy'", "mvz'", "vMises".
class CStalTverrSpennInfo : public ::CStalTverrSpennInfo {
public:
    const std::vector<KsCheckColumn>& GetColumns() const override;
    std::string GetHeader(int column) const override;
};

// A design combination's change views: 0 the input, 2 the summary, and for an ultimate or fire
// combination 7 lateral-torsional and 12 plate buckling in the check-result graph frame (6 stays
// the support forces of the plane beam's results). Other kinds are the plain combination's.
class CKombStlBjRec : public ::CKombStlBjRec {
    KS_DECLARE_SERIAL(CKombStlBjRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Tree : int { summaryTree = 2, lateralTorsionalTree = 7, plateBucklingTree = 12 };

    CKsChangeView* GetChangeView(int treeIndex, bool existingOnly) override;
    CTovTreeNode* CreateTreeNode(int treeKind) override;
    // The design views: bit 8 of the document's state for an ultimate or fire combination, else 0.
    int GetDataStatus(CKsChangeView* view) override;
};

// The design items of a combination: "Vipping" and "Plateknekking" under an ultimate or fire
// combination, none under others.
std::vector<KsDesignCheckItem> DesignCheckItems(CKsRecord* combination);

// The combinations: under the design results their plain list (change view 2), as the program
// has no combination table of the steel design; otherwise the beam-and-column program's list.
class CKombinDimensKBList : public ::CKombinDimensKBList {
    KS_DECLARE_SERIAL(CKombinDimensKBList)
public:
    static constexpr int designTree = 2;
    CKsChangeView* GetChangeView(int treeIndex, bool existingOnly) override;
};

// The combination's node in the design tree: its two check items, then its members.
class CDimKombItemNode : public ::CDimKombItemNode {
    KS_DECLARE_SERIAL(CDimKombItemNode)
public:
    std::vector<KsDesignCheckItem> CheckItems(CKsRecord* combination) override { return DesignCheckItems(combination); }
};

// The supports: their table view with the main geometry's clipboard format besides the list's
// own; no form flag.
class CKnuteOpplStlBList : public ::CKnuteOpplStlBList {
    KS_DECLARE_SERIAL(CKnuteOpplStlBList)
public:
    static constexpr unsigned viewFlags = 0x80000 | 63;
    CKsChangeView* GetChangeView(int treeIndex, bool existingOnly) override;
    // "Hovedgeometri" on paper with this program's columns: "L" and "S" without unit, "Llt" in
    // the steel model, one second moment "I"; nothing without nodes. To any other writer the
    // continuous beam's table.
    void PrintMainGeometry(KsPrintTables& file, bool supportWidths = false) override;
    void PrintMainGeometryTable(CTovPrintFile& file);

    // The design tables of one combination (level 1) or, without one, "Maksimale utnyttelser"
    // (level 0): the utilisations without buckling columns, both moment factors for every
    // combination type.
    void PrintSummaryTable(CTovPrintFile& file, bool first, CKsRecord* combination);
    // The flange columns when any member's geometry at its start is turned 90° or 270°, else the
    // web's; "Plateknekking er ikke kontrollert." without a web for shear buckling.
    void PrintPlateBucklingTable(CTovPrintFile& file, bool first, CKsRecord* combination);
    // "Spenninger" and the stress table of each chosen span: about y, or about z for a member
    // turned 90° or 270°.
    void PrintSpanStresses(CTovPrintFile& file, CKsRecord* combination, CKsRecordList* spanChoices, bool first);
};

// Whether the geometry at the start of any member is turned 90° or 270°.
bool AnyMemberAboutZ(CKsRecord* root);

}  // namespace lastra
