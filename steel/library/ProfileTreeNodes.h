#pragma once

// The tree nodes of a profile library: a group item lists the group's tables, a table item the
// table's rows. Each node fills in its own children when its item has been inserted, so the tree
// is built from the library root downwards.

#include "KsViewInterfaces.h"

// A group's item: one child per table holder (list 700), captioned by the holder's title.
class CProfilGruppeNode : public CTovListNode {
    KS_DECLARE_DYNAMIC(CProfilGruppeNode)
public:
    int InsertChildren(bool create) override;
};

// A table's item: one child per row of the holder's table (list 710), captioned by its name.
class CProfilTabellNode : public CTovListNode {
    KS_DECLARE_DYNAMIC(CProfilTabellNode)
public:
    int InsertChildren(bool create) override;
};

// The steel library's nodes, made by the steel group and table holders.
class CStalProfilGruppeNode : public CProfilGruppeNode {
    KS_DECLARE_SERIAL(CStalProfilGruppeNode)
};

class CStalProfilTabellNode : public CProfilTabellNode {
    KS_DECLARE_SERIAL(CStalProfilTabellNode)
};
