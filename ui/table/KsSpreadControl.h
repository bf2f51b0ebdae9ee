#pragma once

#include "KsDocument.h"
#include "KsEditData.h"
#include "KsGrid.h"
#include "KsSpreadInfo.h"
#include "KsStringMap.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CKsControlSource;
class CKsDataDestination;
class CKsUndoList;

// The rules of an input or result table over a grid: rows are the records of a binding's main
// source (and one spare row when a record can be appended), columns are bound to the binding's
// columns. Fills cells, filters typed keys, validates and stores edited cells, inserts, deletes,
// copies and pastes rows, greys the active cell when it does not apply, and follows changes made
// elsewhere (it is the KsViewSink of its destinations). Columns and rows are 1-based as the
// grid's; binding rows are 0-based.
class CSpreadControl : public KsViewSink {
public:
    // Option bits.
    enum Option : unsigned { fillsParent = 1, canAppend = 4, readOnly = 8, reportsActiveRecord = 32 };
    // Column flags.
    enum ColumnFlag : unsigned { ownChoices = 1, choiceMode = 2, unfiltered = 4 };
    // The undo names of the table's edits.
    enum UndoName : int { undoWrite = 27446, undoInsert = 27440, undoDelete = 27441, undoPaste = 27455, undoCut = 27458 };
    // Flags of a store from a table: checked before and after, from a view, a user edit.
    static constexpr unsigned storeFlags = 0x83800;
    static constexpr unsigned rowFlags = 0x82000;

    explicit CSpreadControl(KsGrid* grid);
    ~CSpreadControl() override;
    CSpreadControl(const CSpreadControl&) = delete;
    CSpreadControl& operator=(const CSpreadControl&) = delete;

    // The form that hears the table's questions (32780, 32782, 32786, 32787, 32791); may be null.
    void SetOwner(KsViewSink* owner) { m_pOwner = owner; }
    // Binds the info: the table is its whole-table destination and, when it has none, its owner
    // window. The grid's columns are made as many as the table's.
    void SetSpreadInfo(CKsSpreadInfo* info);
    CKsSpreadInfo* GetSpreadInfo() const { return m_pInfo; }
    void SetColumnCount(int columns);
    void SetColumnBinding(int col, int promptId, int infoColumn);
    void SetColumnChoiceMode(int col, bool on);
    void SetColumnUnfiltered(int col, bool on);
    void AddColumnChoice(int col, int id, const std::string& text);
    void ApplyColumnChoices(int col);
    void ClearColumnChoices(int col);
    int GetColumnPrompt(int col) const;
    const CKsEditData* GetColumnEditData(int col) const;
    void SetOptions(unsigned options) { m_nOptions = options; }
    unsigned GetOptions() const { return m_nOptions; }
    bool IsReadOnly() const { return (m_nOptions & readOnly) != 0; }

    // The row count the table wants: the records, one more when a record can be appended, at
    // most the source's maximum; 1 without a source.
    int GetWantedRowCount();
    void UpdateRowCount();
    // Connects the columns when needed, sets the row count and fills every row.
    void Refresh();
    void FillRows(int first, int count);
    bool HasRecordAt(int col, int row);
    // The row after the records where a typed value makes a new one.
    bool IsSpareRow(int row);
    // The text a cell shows; true when the value is a percentage above 100.
    bool GetCellDisplayText(std::string& text, int col, int row);
    // A table whose values are not made yet (results before a run) shows its cells empty.
    void SetValuesShown(bool shown) { m_bValuesShown = shown; }
    bool AreValuesShown() const { return m_bValuesShown; }

    // Editing ---------------------------------------------------------------------------------
    // A typed key; false swallows it. Date and time columns have no key rule (not supported).
    bool OnKey(int key, int selectionStart, int selectionEnd);
    // The active cell was typed into or changed.
    void SetDirty(bool dirty = true) { m_bDirty = dirty; }
    bool IsDirty() const { return m_bDirty; }
    // Leaving the active cell (new column and row -1: no other cell): stores a dirty cell. False
    // when the move is cancelled (a veto or an invalid value): the cell stays open.
    virtual bool OnLeaveCell(int col, int row, int newCol, int newRow);
    // Parses and limit-checks the active cell; 1 when valid. A value its binding refuses outright
    // (its message shown) also answers 1 so that the user may leave the cell, but is never stored.
    int ValidateActiveCell(bool writeBack);
    void StoreCell(int col, int row);
    virtual int StoreCellText(const CKsDataCell& cell, int col, int row, unsigned flags, CKsDataDestination* origin);
    int InsertRowAt(int col, int row);
    // With option 32 the other panes are told the record of the active row (32823), guarded
    // against re-entry: the main source's record of the row, else the cell's.
    virtual void OnActiveCellChanged(int col, int row);
    // The user selected blocks of cells: whole rows go to the binding's SelectRows, so that the
    // other views of the list select them too.
    void OnBlocksSelected();
    // The cell becomes active; a disabled one is greyed and locked while it is. Ignored while
    // the active record is being reported.
    void MoveToCell(int col, int row);
    void MarkCell(int col, int row);
    void UnmarkCell();

    // Commands ---------------------------------------------------------------------------------
    bool CanInsertRow();
    bool CanDeleteRows();
    bool CanCut();
    bool CanPaste();
    bool CanChangeLimits();
    void InsertRow();
    // Removes the records of the selected whole rows, each once; without a selection the active
    // row's record.
    void DeleteRows();
    // The selected block (at least the active cell) as tab-separated text, rows ended by "\r\n".
    std::string CopyText();
    // Copies to the program's clipboard and removes the rows or empties nothing else.
    void Cut();
    void Copy();
    // Pastes the text from the active cell; rows end with "\r\n" or "\n".
    void PasteText(const std::string& text);
    void Paste();
    int ChangeActiveCellLimits();

    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;
    int GetSuspendCount() const { return m_nSuspended; }
    // The text of the clipboard's plain-text format.
    static constexpr int textFormat = 1;

protected:
    struct Column {
        int promptId = 0;
        int infoColumn = -1;
        unsigned flags = 0;
        CKsEditData edit;
        std::unique_ptr<CKsStringMap> choices;
    };
    Column* GetColumn(int col);
    void ConnectColumns();
    // Whether the cell is one the table's rules edit: typed text or a number, or a choice.
    bool IsEditableType(int col) const;
    std::intptr_t AskOwner(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam);
    CTovDocument* GetDocument() const;
    CKsUndoList* GetUndoList() const;
    void ShowCell(int col, int row);
    // The cell's text to parse: what the user typed while the cell shows it in the column's format.
    std::string TypedCellText(int col, int row) const;
    // After a watched change was shown. Base: nothing.
    virtual void OnCellUpdated(int col, int row) { (void)col, (void)row; }
    void OnCellChanged(const CKsDataCell& cell, int col);
    // Stores a pasted field into the cell; false when it was skipped.
    bool PasteField(const std::string& field, int col, int row);
    void RemoveRows(const std::vector<int>& rows);

    KsGrid* m_pGrid;
    KsViewSink* m_pOwner = nullptr;
    CKsSpreadInfo* m_pInfo = nullptr;
    std::unique_ptr<CKsDataDestination> m_pDestination;
    std::vector<Column> m_columns;
    unsigned m_nOptions = canAppend;
    int m_nSuspended = 0;
    int m_nMarkedCol = -1;
    int m_nMarkedRow = -1;
    KsCellShade m_MarkedShade = KsCellShade::window;
    bool m_bDirty = false;
    bool m_bValuesShown = true;
    bool m_bNeedsBinding = true;
    bool m_bInserting = false;
    bool m_bRefused = false;   // the last stored cell's record refused its value
    bool m_bTypedRefused = false;   // the last checked cell's binding refused the typed value
    // What the user typed into the cell being edited, the refused keys included, once a number's
    // key rules refused one (empty until then): said when the cell is left, which keeps its value.
    std::string m_refusedTyping;
    int m_nRefusedCaret = 0;
    // A checked cell is shown in its column's format; what was typed is kept beside the shown
    // text until it is stored, so that the value stored is the typed one and not its rounding.
    struct Typed {
        std::string typed;
        std::string shown;
    };
    std::map<std::pair<int, int>, Typed> m_typed;
    bool m_bLeaving = false;
    bool m_bReporting = false;
};

// A list table: its owner hears which row the user is on (32801 the row left, 32800 the row
// entered, 32822 a row shown again), wParam the row, lParam the table.
class CListSpreadControl : public CSpreadControl {
public:
    using CSpreadControl::CSpreadControl;
    bool OnLeaveCell(int col, int row, int newCol, int newRow) override;
    // A message to the owner about this table (lParam).
    std::intptr_t SendToOwner(KsViewMsg message, std::uintptr_t wParam)
    {
        return AskOwner(message, wParam, reinterpret_cast<std::intptr_t>(this));
    }

protected:
    void OnCellUpdated(int col, int row) override;
};
