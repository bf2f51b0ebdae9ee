#pragma once

// The parts of the views, trees and table bindings that the record framework calls. The core
// speaks to these plain classes; the table and tree layers derive their real classes from them.

#include "KsRuntimeClass.h"

#include <string>
#include <vector>

class CKsDataSource;
class CKsRecord;
class CKsRecordList;
class CKsRecordRow;
class CKsRecordRange;
class CKsSelectRange;
class CTovDocument;

// The cell that a notification or a binding speaks of: a record and a field id.
class CKsDataCell {
public:
    CKsDataCell() = default;
    CKsDataCell(CKsDataSource* source, int fieldId, int row);
    bool IsValid() const { return m_pRecord != nullptr; }
    CKsRecord* GetRecord() const { return m_pRecord; }
    int GetFieldId() const { return m_nFieldId; }
    int GetRow() const { return m_nRow; }
    int GetType() const;           // the field's type code
    bool IsOverLimit() const;      // a percent field above 100 per cent
    // mode 0x1: the field's own format; 0x10: a string-id value shown as the text base + value.
    std::string Format(int mode, int textBase) const;

private:
    CKsRecord* m_pRecord = nullptr;
    int m_nFieldId = -1;
    int m_nRow = -1;
};

// End point of notifications (a window, a figure, a tree item). Base: nothing.
class CKsDataDestination : public KsObject {
    KS_DECLARE_DYNAMIC(CKsDataDestination)
public:
    virtual void OnCellChanged(const CKsDataCell&) {}
    virtual void OnRowInserted(const CKsRecordRow&) {}
    virtual void OnRangeChanged(const CKsRecordRange&) {}
    virtual void OnSelectRange(const CKsSelectRange&) {}
    virtual void OnOrderChanged(CKsRecordList*) {}
    virtual void OnSourceGone(CKsDataSource*) {}
};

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

// The binding of a data source's records and fields to the rows and columns of a table. Every
// binding is entered in one process-wide list while it lives.
class CKsSpreadInfo : public KsObject {
    KS_DECLARE_DYNAMIC(CKsSpreadInfo)
public:
    CKsSpreadInfo();
    ~CKsSpreadInfo() override;
    CKsSpreadInfo(const CKsSpreadInfo&) = delete;
    CKsSpreadInfo& operator=(const CKsSpreadInfo&) = delete;

    virtual void SetOwner(KsObject* owner) { m_pOwner = owner; }
    // Makes a record or list the binding's rows; the watches move with it.
    virtual void SetMainSource(CKsDataSource* source);
    CKsDataSource* GetMainSource() const { return m_pMainSource; }
    void SetDestination(CKsDataDestination* destination) { m_pDestination = destination; }
    CKsDataDestination* GetDestination() const { return m_pDestination; }
    CTovDocument* GetDocument() const;

    // From a watch entry: the cell of the column changed. Base: the destination hears of it
    // unless it is the one to skip.
    virtual void OnCellChanged(const CKsDataCell& cell, int column, CKsDataDestination* skip);
    // The source goes away: the binding lets go of it and tells its destination.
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

protected:
    KsObject* m_pOwner = nullptr;
    CKsDataSource* m_pMainSource = nullptr;
    CKsDataDestination* m_pDestination = nullptr;
};

// Tells every binding of the document whose main source is the list that the list changed.
void NotifyListChanged(CTovDocument* document, CKsRecordList* list, int flag);
// Moves every binding that shows the old record to the new one; afterwards none shows the old.
void ReplaceMainSource(CTovDocument* document, CKsRecord* oldRecord, CKsRecord* newRecord, int typeValue);

// The tree's data object of one item.
class CTovTreeNode : public KsObject {
    KS_DECLARE_DYNAMIC(CTovTreeNode)
};

// The link between a data source and the tree items and views that show it; the tree owns it.
class CKsChangeView : public KsObject {
    KS_DECLARE_DYNAMIC(CKsChangeView)
public:
    void SetDataSource(CKsDataSource* source) { m_pSource = source; }
    CKsDataSource* GetDataSource() const { return m_pSource; }
    // Refreshes every tree node that shows the source. Base: counts the refreshes.
    virtual void Refresh(bool flag);
    int GetRefreshCount() const { return m_nRefreshes; }

private:
    CKsDataSource* m_pSource = nullptr;
    int m_nRefreshes = 0;
};
