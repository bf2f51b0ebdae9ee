#pragma once

// The parts of the views, trees and table bindings that the record framework calls. The core
// speaks to these plain classes; the table and tree layers derive their real classes from them.
// The table binding itself is in KsSpreadInfo.h, included at the end for the framework's sources.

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
