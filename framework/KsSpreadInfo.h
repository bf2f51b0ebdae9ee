#pragma once

#include "KsViewInterfaces.h"

#include <cstdint>
#include <string>
#include <vector>

class CKsDataSource;
class CKsRecord;
class CKsRecordList;
class KsArchive;

// A table binding with a column map: each column id names a field of the row record, of a record
// that a reference field of the row refers to, of a fixed record, or the position of the
// referenced record in a list. Resolves cells, and writes all rows to an archive and reads them
// back (the clipboard form of every table). Registers itself with its main source and with every
// sub-source so that a source going away is let go; owns its column data only.
class CKsColumnSpreadInfo : public CKsSpreadInfo {
    KS_DECLARE_DYNAMIC(CKsColumnSpreadInfo)
public:
    // Target field of a column that shows the position of the referenced record in its list.
    static constexpr int positionField = -2;
    // Flags of every store made by reading rows: checked before and after, from the clipboard.
    static constexpr unsigned pasteFlags = 0x8001800;
    static constexpr unsigned pastedBit = 0x8000000;
    // Added while further columns of the same row follow.
    static constexpr unsigned moreFollowBit = 0x400000;

    CKsColumnSpreadInfo() = default;
    ~CKsColumnSpreadInfo() override;

    // The base binding does not enter itself with a first main source; this one does, so that
    // the source's going away reaches it.
    void SetMainSource(CKsDataSource* source) override;
    // The main source is let go as the base does; any column whose sub-source it is loses it.
    void OnSourceGone(CKsDataSource* source) override;

    // rowField: field of the row record (or the reference field for a pointer column);
    // targetField: -1 for the row field itself, positionField for the referenced record's
    // position in subSource, otherwise a field of the referenced record found in subSource.
    // An existing column keeps its place in the map and takes the new mapping.
    void SetColumn(int column, int rowField, int targetField, CKsDataSource* subSource);
    // A field of a fixed record, or of the per-row record that GetSubRecord answers.
    void SetDerivedColumn(int column, int fieldId, CKsDataSource* fixedSource);
    void RemoveColumn(int column);
    void RemoveAllColumns();
    bool HasColumn(int column) const { return Find(column) != nullptr; }
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    // Column ids in the order rows are written and read: ascending (id / 16) mod 17, and within
    // one of those groups the most recently added column first. Two programs exchanging rows
    // rely on this order.
    std::vector<int> GetColumnOrder() const;
    int GetColumnFieldId(int column) const;
    // The list that a reference column's value indexes: its sub-source when that is a list.
    CKsRecordList* GetColumnList(int column) const;
    bool IsPositionColumn(int column) const;

    // The record holding the column's value in the row and its field id; null when the row, the
    // record or the reference does not exist.
    CKsRecord* GetCellRecord(int column, int row, int& fieldId);
    CKsRecord* GetRecordAt(int column, int row);
    CKsDataCell GetCell(int column, int row);
    int GetRowCount();

    // Per-row records of derived columns; base: none.
    virtual CKsRecord* GetSubRecord(int column, CKsRecord* rowRecord);
    // A scratch record of the column's kind, for a value that has no place to go; base: none.
    virtual CKsRecord* CreateSubRecord(int column);
    // direction 1 writing, 0 reading; base: GetCellRecord.
    virtual CKsRecord* GetArchiveCellRecord(int direction, int column, int row, int& fieldId);

    // An int32 row count, then per row every column's value in its stored form.
    virtual void WriteRows(KsArchive& ar);
    // Reads a count; a list main source is emptied and gets a new record per row; a record
    // main source takes row 0 and drops the rest. A read error throws the archive exception.
    virtual void ReadRowsReplace(KsArchive& ar);
    // Reads row i into existing row i; rows beyond the existing ones are read and dropped.
    virtual void ReadRowsOverwrite(KsArchive& ar);
    void ReadRow(int row, bool drop, KsArchive& ar);

private:
    struct Column {
        int id = 0;
        int rowField = -1;
        int targetField = -1;
        CKsDataSource* subSource = nullptr;
        std::uint32_t added = 0;  // order of first declaration
    };
    Column* Find(int column);
    const Column* Find(int column) const;
    void Watch(CKsDataSource* source);
    void Unwatch(CKsDataSource* source);
    // The field type of the column's values where a row has no record: a scratch record's, else
    // the first row's; -1 when neither exists.
    int ProbeType(int column);
    int CountRows(KsArchive& ar);
    void WriteCell(KsArchive& ar, int column, int row);
    void ReadCell(KsArchive& ar, int column, int row, bool drop, unsigned flags);

    std::vector<Column> m_columns;
    std::uint32_t m_nextAdded = 0;
};

// The one message of a paste whose data cannot be read ("Dette gikk til @&* @@£$!", OK button).
void KsShowPasteReadError();
