#pragma once

#include "TovFeltNode.h"

#include <vector>

class CKsRecord;

// One check item under a designed combination in the design-results tree: its text and the
// combination's change view it opens.
struct KsDesignCheckItem {
    const char* text;
    int treeIndex;
};
// The check items of a combination by the calculation settings: none unless the combination is
// ultimate or fire; "Knekking om sterk akse" only without second order; "Knekking om svak akse"
// and "Torsjonsknekking" unless second order runs in both planes.
std::vector<KsDesignCheckItem> KsDesignCheckItems(CKsRecord* combination, CKsRecord* settings);

// The tree node of one combination in the design-results tree: the check items, then one item
// per member opening the member's design results of this combination.
class CDimKombItemNode : public CTovFeltNode {
    KS_DECLARE_SERIAL(CDimKombItemNode)
public:
    static constexpr int captionField = 4;
    int InsertChildren(bool create) override;
    // The check items under the combination, in order; none for a combination not designed.
    virtual std::vector<KsDesignCheckItem> CheckItems(CKsRecord* combination);
    // Index -1: view 2 of the member's capacity record of this combination; others the member's.
    CKsChangeView* GetSourceChangeView(CKsDataSource* source, int treeIndex, bool existingOnly) override;
};
