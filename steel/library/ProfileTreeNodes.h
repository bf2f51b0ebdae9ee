#pragma once

// The tree nodes of a profile library: a group item lists the group's tables, a table item the
// table's rows. Each node fills in its own children when its item has been inserted, so the tree
// is built from the library root downwards.

#include "KsViewInterfaces.h"

// Names the item of a node that is both its record's item and the list of its children: a store
// of the record's own caption (its binding's row 0) renames the item, as a list item's does; the
// list binding's word of its children's captions is the children's.
int OwnCaptionChanged(CTovListItemNode& node, const CKsUpdateData& data);

// A group's item: one child per table holder (list 700), captioned by the holder's title.
class CProfilGruppeNode : public CTovListNode {
    KS_DECLARE_DYNAMIC(CProfilGruppeNode)
public:
    int InsertChildren(bool create) override;
    // The group's title is stored after its item is made (a new table's group is named by its key).
    int OnFieldChanged(const CKsUpdateData& data) override { return OwnCaptionChanged(*this, data); }
};

// A table's item: one child per row of the holder's table (list 710), captioned by its name.
class CProfilTabellNode : public CTovListNode {
    KS_DECLARE_DYNAMIC(CProfilTabellNode)
public:
    int InsertChildren(bool create) override;
    int OnFieldChanged(const CKsUpdateData& data) override { return OwnCaptionChanged(*this, data); }
};

// The steel library's nodes, made by the steel group and table holders.
class CStalProfilGruppeNode : public CProfilGruppeNode {
    KS_DECLARE_SERIAL(CStalProfilGruppeNode)
};

class CStalProfilTabellNode : public CProfilTabellNode {
    KS_DECLARE_SERIAL(CStalProfilTabellNode)
};
