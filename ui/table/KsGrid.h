#pragma once

#include <string>
#include <vector>

class CKsRecord;

// A selected block of a grid, 1-based. A whole-row block has a first column of 0 or less and a
// last column of -1 (or spans every column); a last row of -1 reaches the end.
struct KsGridBlock {
    int firstCol;
    int firstRow;
    int lastCol;
    int lastRow;
};

// How a cell is painted; the grid maps each shade to its colours.
enum class KsCellShade { window, readOnly, disabled, warning };

// The grid a table drives: only the roles its rules rely on. Columns and rows are 1-based.
class KsGrid {
public:
    // The cell types a table knows: typed text or number, static text, a choice list.
    enum CellType { typeText = 1, typeNumber = 2, typeReal = 3, typeStatic = 5, typeCombo = 8 };

    virtual ~KsGrid() = default;
    virtual int GetColCount() const = 0;
    virtual int GetRowCount() const = 0;
    virtual void SetRowCount(int rows) = 0;
    virtual int GetActiveCol() const = 0;
    virtual int GetActiveRow() const = 0;
    virtual void SetActiveCell(int col, int row) = 0;
    virtual std::string GetCellText(int col, int row) const = 0;
    virtual void SetCellText(int col, int row, const std::string& text) = 0;
    virtual int GetCellType(int col) const = 0;
    virtual void SetCellType(int col, int type) = 0;
    // Whether the choice list of a combo column also takes typed text.
    virtual bool ComboAcceptsText(int col) const = 0;
    virtual void SetLocked(int col, int row, bool locked) = 0;
    virtual bool IsLocked(int col, int row) const = 0;
    virtual void SetShade(int col, int row, KsCellShade shade) = 0;
    virtual KsCellShade GetShade(int col, int row) const = 0;
    // The item texts of a combo column's list.
    virtual void SetChoices(int col, const std::vector<std::string>& items) = 0;
    virtual std::vector<std::string> GetChoices(int col) const = 0;
    virtual std::vector<KsGridBlock> GetSelectedBlocks() const = 0;
    virtual void ClearSelection() = 0;
    // A cell is open for typing.
    virtual bool IsEditing() const = 0;
    virtual void SetEditing(bool editing) = 0;
    // Lays the table out and draws it again.
    virtual void Relayout() = 0;
    virtual void Beep() {}
    // Tells the other panes of the grid's frame the record of its new active row (32823); a
    // grid in no such frame does nothing.
    virtual void ShowActiveRecord(CKsRecord* record) { (void)record; }
};
