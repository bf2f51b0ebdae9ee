#pragma once

#include "KsGlobals.h"
#include "KsViewInterfaces.h"

#include <memory>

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
class KsViewSink;

// One field watch: a binding and its column.
class CKsSpreadInfoCol {
public:
    CKsSpreadInfoCol(CKsSpreadInfo* binding, int column) : m_pSpreadInfo(binding), m_nColumn(column) {}
    // Tells the binding that the cell of its column changed; skip is a destination already told.
    void Notify(const CKsDataCell& cell, CKsDataDestination* skip);
    CKsSpreadInfo* m_pSpreadInfo;
    int m_nColumn;
};

// One change on its way to the bindings: the record and its list each walk their watches, and a
// destination that watches both hears the change once. Scopes nest (a receiver may store again).
class KsDeliveryScope {
public:
    KsDeliveryScope();
    ~KsDeliveryScope();
    KsDeliveryScope(const KsDeliveryScope&) = delete;
    KsDeliveryScope& operator=(const KsDeliveryScope&) = delete;
    // False when the destination heard the current change already; outside a scope always true.
    static bool FirstTime(const CKsDataDestination* destination);

private:
    std::vector<const CKsDataDestination*> m_told;
    KsDeliveryScope* m_pOuter;
};

// The address of one bound value: a binding, its column and a row.
class CKsSpreadInfoCell : public CKsSpreadInfoCol {
public:
    CKsSpreadInfoCell(CKsSpreadInfo* binding, int column, int row) : CKsSpreadInfoCol(binding, column), m_nRow(row) {}
    int m_nRow;
};

// What a binding tells its owner window with message 32804: its main record was replaced by one
// of another class. Lives for the call only.
struct CKsReplaceMainSourceData {
    CKsSpreadInfo* info;
    CKsRecord* newRecord;
    CKsRecordList* list;
};

// What a binding tells its owner window with message 32805: one of its sources went away. Lives
// for the call only.
struct CKsDisconnectSourceData {
    CKsSpreadInfo* info;
    CKsDataSource* source;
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

    // The owner source: the record or list the binding is set up for (layouts derive their main
    // source and columns from it).
    virtual void SetOwner(KsObject* owner) { m_pOwner = owner; }
    void SetOwnerSource(KsObject* owner) { SetOwner(owner); }
    virtual KsObject* GetOwnerSource() { return m_pOwner; }
    // The window that hears messages 32804 and 32805; not owned.
    void SetOwnerWindow(KsViewSink* window) { m_pOwnerWindow = window; }
    KsViewSink* GetOwnerWindow() const { return m_pOwnerWindow; }
    // Makes a record or list the binding's rows: the watches move from the old source to the
    // new one, and the binding leaves the old source's list of bindings for the new one's (a
    // column that still shows the old source keeps it there). The same source changes nothing.
    virtual void SetMainSource(CKsDataSource* source);
    CKsDataSource* GetMainSource() const { return m_pMainSource; }
    // The binding's own destination for whole-table events and for changes of a column that has
    // none of its own; not owned.
    void SetDestination(CKsDataDestination* destination) { m_pDestination = destination; }
    CKsDataDestination* GetDestination() const { return m_pDestination; }
    // The owner source's document, else the main source's.
    virtual CTovDocument* GetDocument() const;

    // From a watch entry: the cell of the column changed. A binding of a single record hears only
    // of the record its column shows; then the column's destination (or the binding's own when
    // the column has none) hears of it, unless its target is that of the origin destination.
    virtual void OnCellChanged(const CKsDataCell& cell, int column, CKsDataDestination* skip);
    // The source goes away: the binding lets go of it as main source and as any column's
    // sub-source, tells its destination and its owner window (OnSourceDisconnected).
    virtual void OnSourceGone(CKsDataSource* source);
    // Sends 32805 with a CKsDisconnectSourceData to the owner window, when there is one.
    virtual void OnSourceDisconnected(CKsDataSource* source);
    virtual void OnOrderChanged(CKsRecordList* list);
    virtual void OnRowInserted(const CKsRecordRow& hint);
    virtual void OnRangeChanged(const CKsRecordRange& hint);
    virtual void OnSelectRange(const CKsSelectRange& hint);
    // The list shown changed (flag 1 an insertion, 0 a range change).
    virtual void OnListChanged(CKsRecordList* list, int flag);
    // The main source is replaced by a record of another class: the owner window hears 32804 with
    // a CKsReplaceMainSourceData; unless it answers non-zero (it rebuilt the binding itself),
    // ReplaceMainSource follows. The window may delete the binding while it handles the message.
    virtual void OnMainSourceReplaced(CKsRecord* newRecord, CKsRecordList* list);
    // Base: the new record becomes the main source.
    virtual void ReplaceMainSource(CKsRecord* newRecord, CKsRecordList* list);

    // Row queries; base: the main source's answers.
    virtual bool CanAddRow(int row);
    virtual bool CanRemoveRow(int row);
    // The record's row when the column shows that record at its index in its list, else -1.
    virtual int GetRowOfRecord(CKsRecord* record, int column);
    // The smallest and the largest text of the column's values (printed tables size their columns
    // by them); flags 0x10 shows int values as string ids from textBase, flags bit 0 groups digits.
    virtual void GetColumnExtremeTexts(int column, std::string& first, std::string& second, unsigned flags,
                                       int textBase);
    virtual int IsCellDisabled(int column, int row);
    // A new row before row (appended at or beyond the count); base answers 1.
    virtual int InsertRows(int column, int row, unsigned flags, CKsDataDestination* origin);
    // Base: the binding's own destination lays its target out again.
    virtual void NotifyRefresh(std::intptr_t argument);

    // Typed reads: 1 when the cell has a record (the value is then set), else 0.
    virtual int GetCellByte(std::uint8_t& value, int column, int row);
    virtual int GetCellBool(std::int32_t& value, int column, int row);
    virtual int GetCellInt(std::int32_t& value, int column, int row);
    virtual int GetCellLong(std::int32_t& value, int column, int row);
    virtual int GetCellFloat(float& value, int column, int row);
    virtual int GetCellDouble(double& value, int column, int row);
    virtual int GetCellText(std::string& value, int column, int row);
    virtual int GetCellTime(KsTime& value, int column, int row);
    virtual int GetCellReference(CKsRecord*& value, int column, int row);
    virtual int IsCellPercentOver100(int column, int row);
    // Typed validating writes through the record's checked setters: 1 when stored. SetCellInt
    // on a position column takes a 1-based position in the column's list: beyond the list it
    // stores no reference and answers 0.
    virtual int SetCellByte(std::uint8_t value, unsigned flags, CKsDataDestination* origin, int column, int row);
    virtual int SetCellBool(std::int32_t value, unsigned flags, CKsDataDestination* origin, int column, int row);
    virtual int SetCellInt(std::int32_t value, unsigned flags, CKsDataDestination* origin, int column, int row);
    virtual int SetCellLong(std::int32_t value, unsigned flags, CKsDataDestination* origin, int column, int row);
    virtual int SetCellFloat(float value, unsigned flags, CKsDataDestination* origin, int column, int row);
    virtual int SetCellDouble(double value, unsigned flags, CKsDataDestination* origin, int column, int row);
    virtual int SetCellText(const std::string& value, unsigned flags, CKsDataDestination* origin, int column,
                            int row);
    virtual int SetCellTime(const KsTime& value, unsigned flags, CKsDataDestination* origin, int column, int row);
    virtual int SetCellReference(CKsRecord* value, unsigned flags, CKsDataDestination* origin, int column,
                                 int row);

    // The column's destination, owned by the column, and the watch of the column's field on the
    // column's own source (and of the row field on the main source when that is another).
    void ConnectColumn(int column, std::unique_ptr<CKsDataDestination> destination);
    CKsDataDestination* GetColumnDestination(int column) const;
    // The same watches once, the destination unchanged.
    void WatchColumn(int column);
    // Lets go of every watch, column and the own destination.
    void Disconnect();

    // Asks the main source to tell every other binding of it to select the rows; false without a
    // main source.
    bool SelectRows(int first, int count, bool add, bool firstBlock, bool lastBlock);

    // Whether the process-wide list still holds the binding (one deleted meanwhile is not there,
    // even when a new one took its address).
    static bool IsAlive(const CKsSpreadInfo* binding, std::uint64_t serial);
    std::uint64_t GetSerial() const { return m_nSerial; }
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
    int GetColumnRowField(int column) const;
    int GetColumnTargetField(int column) const;
    // The list that a reference column's value indexes: its sub-source when that is a list.
    CKsRecordList* GetColumnList(int column) const;
    bool IsPositionColumn(int column) const;
    // Whether the column's record differs from row to row: a plain or position column never does,
    // a pointer column when its reference is owned, a derived column when it has no fixed record.
    bool IsRowDependentColumn(int column, int row);

    // The record holding the column's value in the row and its field id; null when the row, the
    // record or the reference does not exist.
    CKsRecord* GetCellRecord(int column, int row, int& fieldId);
    CKsRecord* GetRecordAt(int column, int row);
    CKsDataCell GetCell(int column, int row);
    // The row record with the column's row field (no record when that field is negative).
    CKsDataCell GetRowFieldCell(int column, int row);
    // The record a pointer column shows in row 0, else in the first row whose reference is set;
    // null when the column is no pointer column.
    CKsRecord* FindPointerTargetRecord(int column, int& row, int& fieldId);
    CKsDataCell GetPointerTargetCell(int column);
    // The cell's text; empty and 0 when the cell has no record.
    int FormatCell(std::string& text, int column, int row, int precision, unsigned flags);
    int GetRowCount();
    // Set when GetSubRecord supplied a cell's record; the table editor reads and clears it.
    bool GetSubRecordFlag() const { return m_bSubRecord; }
    void ClearSubRecordFlag() { m_bSubRecord = false; }

    // Per-row records of derived columns; base: none.
    virtual CKsRecord* GetSubRecord(int column, CKsRecord* rowRecord);
    // A scratch record of the column's kind, for a value that has no place to go; base: none.
    virtual CKsRecord* CreateSubRecord(int column);
    // direction 1 writing, 0 reading; base: GetCellRecord.
    virtual CKsRecord* GetArchiveCellRecord(int direction, int column, int row, int& fieldId);

    // An int32 row count, then per row every column's value in its stored form.
    virtual void WriteRows(KsArchive& ar);
    // Reads a count; a list main source is emptied and gets a new record per row; a record
    // main source takes row 0 and drops the rest. The whole block is read and checked before the
    // list changes: a broken block throws the archive exception and leaves the list as it was.
    virtual void ReadRowsReplace(KsArchive& ar);
    // As ReadRowsReplace, the list not emptied: the rows are appended.
    virtual void ReadRowsAppend(KsArchive& ar);
    // Reads row i into existing row i; rows beyond the existing ones are read and dropped.
    virtual void ReadRowsOverwrite(KsArchive& ar);
    void ReadRow(int row, bool drop, KsArchive& ar);

protected:
    // Reads a row count, refusing a negative one, one that the rest of the block cannot hold and
    // one above the list's maximum.
    int ReadRowCount(KsArchive& ar);
    // Reads count rows of the rest of the block without storing, throwing on a broken block.
    void CheckRows(const KsArchive& ar, int count);

    KsObject* m_pOwner = nullptr;
    KsViewSink* m_pOwnerWindow = nullptr;
    CKsDataSource* m_pMainSource = nullptr;
    CKsDataDestination* m_pDestination = nullptr;

private:
    struct Column {
        int id = 0;
        int rowField = -1;
        int targetField = -1;
        CKsDataSource* subSource = nullptr;
        std::uint32_t added = 0;  // order of first declaration
        std::unique_ptr<CKsDataDestination> destination;
        bool watching = false;  // the column's fields are watched (ConnectColumn, WatchColumn)
    };
    Column* Find(int column);
    const Column* Find(int column) const;
    void Watch(CKsDataSource* source);
    void Unwatch(CKsDataSource* source);
    bool ShowsInColumn(CKsDataSource* source) const;
    // The field type of the column's values where a row has no record: a scratch record's, else
    // the first row's; -1 when neither exists.
    int ProbeType(int column);
    void AppendRows(KsArchive& ar, int count);
    void UnwatchColumn(Column& c);
    CKsRecord* PositionTarget(int column, std::int32_t position);
    void WriteCell(KsArchive& ar, int column, int row);
    void ReadCell(KsArchive& ar, int column, int row, bool drop, unsigned flags);

    std::vector<Column> m_columns;
    std::uint32_t m_nextAdded = 0;
    std::uint64_t m_nSerial = 0;
    bool m_bSubRecord = false;
};

// Tells every binding of the document whose main source is the list that the list changed.
void NotifyListChanged(CTovDocument* document, CKsRecordList* list, int flag);
// Moves every binding that shows the old record to the new one; afterwards none shows the old.
// The walk survives a binding that deletes or creates bindings while it is told.
void ReplaceMainSource(CTovDocument* document, CKsRecord* oldRecord, CKsRecord* newRecord, int typeValue);

// The one message of a paste whose data cannot be read ("Dette gikk til @&* @@£$!", OK button).
void KsShowPasteReadError();
