#pragma once

#include "KsGlobals.h"
#include "KsViewInterfaces.h"

#include <cstdint>
#include <string>
#include <vector>

class CKsDataSource;
class CKsRecord;
class CKsRecordList;
class CKsRecordRow;
class CKsRecordRange;
class CKsSelectRange;
class CTovDocument;
class KsArchive;
class CKsSpreadInfo;

// One field watch: a binding and its column.
class CKsSpreadInfoCol {
public:
    CKsSpreadInfoCol(CKsSpreadInfo* binding, int column) : m_pSpreadInfo(binding), m_nColumn(column) {}
    // Tells the binding that the cell of its column changed; skip is a destination already told.
    void Notify(const CKsDataCell& cell, CKsDataDestination* skip);
    CKsSpreadInfo* m_pSpreadInfo;
    int m_nColumn;
};

// The binding of a data source's records and fields to the rows and columns of a table, and the
// base of every column layout. Each column id names a field of the row record, of a record that
// a reference field of the row refers to, of a fixed record, or the position of the referenced
// record in a list. Resolves cells, and writes all rows to an archive and reads them back (the
// clipboard form of every table). Entered in one process-wide list while it lives, and in the
// binding list of its main source and of every sub-source, so that a source going away is let go
// of; owns its column data only.
class CKsSpreadInfo : public KsObject {
    KS_DECLARE_DYNAMIC(CKsSpreadInfo)
public:
    // Target field of a column that shows the position of the referenced record in its list.
    static constexpr int positionField = -2;
    // Flags of every store made by reading rows: checked before and after, from the clipboard.
    static constexpr unsigned pasteFlags = KsChange::pasted | KsChange::checkBefore | KsChange::checkAfter;
    // Added while further columns of the same row follow.
    static constexpr unsigned moreFollowBit = 0x400000;

    CKsSpreadInfo();
    ~CKsSpreadInfo() override;
    CKsSpreadInfo(const CKsSpreadInfo&) = delete;
    CKsSpreadInfo& operator=(const CKsSpreadInfo&) = delete;

    virtual void SetOwner(KsObject* owner) { m_pOwner = owner; }
    // Makes a record or list the binding's rows: the watches move from the old source to the
    // new one, and the binding leaves the old source's list of bindings for the new one's (a
    // column that still shows the old source keeps it there). The same source changes nothing.
    virtual void SetMainSource(CKsDataSource* source);
    CKsDataSource* GetMainSource() const { return m_pMainSource; }
    void SetDestination(CKsDataDestination* destination) { m_pDestination = destination; }
    CKsDataDestination* GetDestination() const { return m_pDestination; }
    CTovDocument* GetDocument() const;

    // From a watch entry: the cell of the column changed. Base: the destination hears of it
    // unless it is the one to skip.
    virtual void OnCellChanged(const CKsDataCell& cell, int column, CKsDataDestination* skip);
    // The source goes away: the binding lets go of it as main source and as any column's
    // sub-source, and tells its destination.
    virtual void OnSourceGone(CKsDataSource* source);
    virtual void OnOrderChanged(CKsRecordList* list);
    virtual void OnRowInserted(const CKsRecordRow& hint);
    virtual void OnRangeChanged(const CKsRecordRange& hint);
    virtual void OnSelectRange(const CKsSelectRange& hint);
    // The list shown changed (flag 1 an insertion, 0 a range change).
    virtual void OnListChanged(CKsRecordList* list, int flag);
    // The main source is replaced by a record of another class: the view rebuilds its columns.
    virtual void OnMainSourceReplaced(CKsRecord* newRecord, CKsRecordList* list);

    static const std::vector<CKsSpreadInfo*>& AllBindings();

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

protected:
    // Reads a row count, refusing one that the rest of the block cannot hold.
    int ReadRowCount(KsArchive& ar);

    KsObject* m_pOwner = nullptr;
    CKsDataSource* m_pMainSource = nullptr;
    CKsDataDestination* m_pDestination = nullptr;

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
    bool ShowsInColumn(CKsDataSource* source) const;
    // The field type of the column's values where a row has no record: a scratch record's, else
    // the first row's; -1 when neither exists.
    int ProbeType(int column);
    void WriteCell(KsArchive& ar, int column, int row);
    void ReadCell(KsArchive& ar, int column, int row, bool drop, unsigned flags);

    std::vector<Column> m_columns;
    std::uint32_t m_nextAdded = 0;
};

// Tells every binding of the document whose main source is the list that the list changed.
void NotifyListChanged(CTovDocument* document, CKsRecordList* list, int flag);
// Moves every binding that shows the old record to the new one; afterwards none shows the old.
void ReplaceMainSource(CTovDocument* document, CKsRecord* oldRecord, CKsRecord* newRecord, int typeValue);

// The one message of a paste whose data cannot be read ("Dette gikk til @&* @@£$!", OK button).
void KsShowPasteReadError();
