/*
 * Stands in for the real grid behind the KsGrid interface by holding each cell attribute in a
 * sparse map keyed by column and row, or by column alone. A setter creates or overwrites one
 * entry. The getters use find, so reading a cell that was never written gives a default and adds
 * nothing to the map. The fields are public: tests choose the selection through them and read the
 * row count and the number of layouts, past the interface the table sees.
 */
#pragma once

// A grid in memory for the tests of tables: keeps what the table writes.

#include "KsGrid.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// A grid that keeps what the table writes.
class FakeGrid : public KsGrid {
public:
    int GetColCount() const override { return cols; }
    int GetRowCount() const override { return rows; }
    // Only the count changes. Texts, locks and shades of rows beyond a smaller count stay in the
    // maps, so they can still be read and show up again if the grid grows.
    void SetRowCount(int n) override { rows = n; }
    int GetActiveCol() const override { return activeCol; }
    int GetActiveRow() const override { return activeRow; }
    void SetActiveCell(int col, int row) override { activeCol = col, activeRow = row; }
    std::string GetCellText(int col, int row) const override
    {
        auto it = texts.find({col, row});
        return it == texts.end() ? std::string() : it->second;
    }
    void SetCellText(int col, int row, const std::string& text) override { texts[{col, row}] = text; }
    int GetCellType(int col) const override
    {
        auto it = types.find(col);
        return it == types.end() ? typeReal : it->second;
    }
    void SetCellType(int col, int type) override { types[col] = type; }
    bool ComboAcceptsText(int) const override { return false; }
    void SetLocked(int col, int row, bool on) override { locked[{col, row}] = on; }
    bool IsLocked(int col, int row) const override
    {
        auto it = locked.find({col, row});
        return it != locked.end() && it->second;
    }
    void SetShade(int col, int row, KsCellShade shade) override { shades[{col, row}] = shade; }
    KsCellShade GetShade(int col, int row) const override
    {
        auto it = shades.find({col, row});
        return it == shades.end() ? KsCellShade::window : it->second;
    }
    void SetChoices(int col, const std::vector<std::string>& items) override { choices[col] = items; }
    std::vector<std::string> GetChoices(int col) const override
    {
        auto it = choices.find(col);
        return it == choices.end() ? std::vector<std::string>() : it->second;
    }
    std::vector<KsGridBlock> GetSelectedBlocks() const override { return blocks; }
    void ClearSelection() override { blocks.clear(); }
    bool IsEditing() const override { return editing; }
    void SetEditing(bool on) override { editing = on; }
    void Relayout() override { ++layouts; }

    int cols = 4;
    int rows = 0;
    int activeCol = 1;
    int activeRow = 1;
    bool editing = false;
    // Only the difference between two readings tells whether a layout took place, since building a
    // table may already have raised it.
    int layouts = 0;
    std::map<std::pair<int, int>, std::string> texts;
    std::map<int, int> types;
    std::map<std::pair<int, int>, bool> locked;
    std::map<std::pair<int, int>, KsCellShade> shades;
    std::map<int, std::vector<std::string>> choices;
    std::vector<KsGridBlock> blocks;
};
