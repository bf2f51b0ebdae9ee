#pragma once

#include "KsTableWidget.h"

#include <string>

class CKsRecord;

// The table of a combination's entries. Its load-case column (table column 1) shows the name of
// the entry's load case and takes a load case by its name: a typed or chosen name is looked up
// among the beam's load cases and stored as the entry's reference through the checked setter,
// with the table as the destination; an unknown name stores nothing. A name never renames the
// load case the cell shows, and an entry whose load case is not chosen yet is filled in place,
// not by a new row. The cell is taken before the table's own rules see it leave.
class CKombKBSpreadControl : public CKsTableWidget {
    Q_OBJECT
public:
    static constexpr int loadCaseColumn = 1;

    explicit CKombKBSpreadControl(QWidget* parent = nullptr) : CKsTableWidget(parent) {}
    // The binding column the load-case column shows (the entry layout's column 0).
    void SetLoadCaseInfoColumn(int column) { m_nInfoColumn = column; }
    // Stores the pending name of the load-case cell in the row; false when nothing was pending.
    bool StoreLoadCase(int row);
    // The load case of that name in the column's list, or null.
    CKsRecord* FindLoadCase(const std::string& name);

protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    int m_nInfoColumn = 0;
};
