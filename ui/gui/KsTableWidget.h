#pragma once

#include "KsGrid.h"
#include "KsSpreadControl.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>

#include <map>
#include <memory>
#include <string>
#include <vector>

class CKsTableWidget;
class QLineEdit;
class QMenu;

// The one model of every table: asks the table for texts, shades and flags and keeps no copy of
// the values; row-count changes reach the view as proper insert and remove brackets.
class KsTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit KsTableModel(CKsTableWidget* table);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void SetRowCount(int rows);
    void SetColumnCount(int cols);
    void CellChanged(int col, int row);
    void AllChanged();

private:
    CKsTableWidget* m_pTable;
    int m_nRows = 0;
    int m_nCols = 0;
};

// A table on the screen: a QTableView over KsTableModel that is the grid of its CSpreadControl.
// Cells are edited in a line edit that filters keys by the column's rules, or chosen in a combo
// box; the editor closing and the current cell moving both go through OnLeaveCell, and a veto
// keeps the editor open. The right-click menu cuts, copies, pastes, deletes and inserts rows;
// Ctrl+F1 opens the limits of the active cell; a column's prompt is its tip.
class CKsTableWidget : public QTableView, public KsGrid {
    Q_OBJECT
public:
    // A list table reports the rows its user leaves and enters to its owner.
    explicit CKsTableWidget(QWidget* parent = nullptr, bool listTable = false);
    ~CKsTableWidget() override;

    CSpreadControl& Control() { return *m_pControl; }
    KsTableModel* Model() const { return m_pModel; }
    // Sets the columns, their header texts and prompts (string ids, shown as tips).
    void SetColumns(const std::vector<std::string>& headers, const std::vector<int>& prompts = {});
    // Width of a column in characters of the table's font.
    void SetColWidth(int col, double chars);
    // Widens each column that is narrower than its header or its widest text needs on one line,
    // so that no value is wrapped onto a second line.
    void WidenColumnsToTexts();
    std::string GetHeaderText(int col) const;
    // The title over the row numbers, shown in the table's corner.
    void SetRowHeaderTitle(const std::string& title);
    std::string GetRowHeaderTitle() const { return m_rowHeaderTitle; }
    // The text the cell shows when no editor is open: a typed text not yet stored, else the value.
    std::string GetShownText(int col, int row) const;
    int GetPrompt(int col) const;
    QColor ShadeColour(KsCellShade shade) const;
    QLineEdit* GetLineEditor() const;
    // The right-click menu: cut, copy, paste, delete rows, insert a row.
    QMenu* CreateContextMenu();
    void CopyToClipboard();
    void PasteFromClipboard();

    // KsGrid.
    int GetColCount() const override { return m_nCols; }
    int GetRowCount() const override { return m_nRows; }
    void SetRowCount(int rows) override;
    int GetActiveCol() const override;
    int GetActiveRow() const override;
    void SetActiveCell(int col, int row) override;
    std::string GetCellText(int col, int row) const override;
    void SetCellText(int col, int row, const std::string& text) override;
    int GetCellType(int col) const override;
    void SetCellType(int col, int type) override { m_types[col] = type; }
    bool ComboAcceptsText(int) const override { return false; }
    void SetLocked(int col, int row, bool locked) override;
    bool IsLocked(int col, int row) const override;
    void SetShade(int col, int row, KsCellShade shade) override;
    KsCellShade GetShade(int col, int row) const override;
    void SetChoices(int col, const std::vector<std::string>& items) override { m_choices[col] = items; }
    std::vector<std::string> GetChoices(int col) const override;
    std::vector<KsGridBlock> GetSelectedBlocks() const override;
    void ClearSelection() override { clearSelection(); }
    bool IsEditing() const override { return state() == QAbstractItemView::EditingState; }
    void SetEditing(bool editing) override;
    void Relayout() override { viewport()->update(); }
    void Beep() override;
    void ShowActiveRecord(CKsRecord* record) override;

    // A double click on a filled cell that takes typing opens it for editing (true); the caller's
    // own answer (opening the row's item) is for the cells that take none.
    bool EditDoubleClickedCell(int col, int row);

    // From the delegates.
    void EditorOpened(QWidget* editor) { m_pEditor = editor; }
    bool FilterKey(QLineEdit* editor, int key);

protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A double click on the spare row makes the cell current for typing (the clicked one, else
    // the row's first that takes typing), the keyboard in the table; the value stored there makes
    // the row. Elsewhere the view's own.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The text of the last copy put on the desktop's clipboard as plain text, when there is one.
    void OfferCopiedText();
    std::unique_ptr<CSpreadControl> m_pControl;
    KsTableModel* m_pModel;
    QPointer<QWidget> m_pEditor;
    int m_nRows = 0;
    int m_nCols = 0;
    bool m_bMoving = false;
    std::vector<std::string> m_headers;
    std::string m_rowHeaderTitle;
    std::vector<int> m_prompts;
    // What differs from the values: a text typed and not yet stored, a marked or greyed cell.
    std::map<std::pair<int, int>, std::string> m_pending;
    std::map<std::pair<int, int>, KsCellShade> m_shades;
    std::map<std::pair<int, int>, bool> m_locked;
    std::map<int, int> m_types;
    std::map<int, std::vector<std::string>> m_choices;
};
