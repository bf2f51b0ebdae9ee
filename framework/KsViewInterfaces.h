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

// A view or frame class of the user interface, named by the core that cannot see it; the user
// interface maps the name to its own class. An empty name is no class.
struct KsViewClass {
    std::string name;
    bool IsNull() const { return name.empty(); }
    bool operator==(const KsViewClass&) const = default;
};

// The tree's data object of one item: a plain node, a list node (its children are the list's
// records) and a list-item node (one record of a list). The tree owns them.
class CTovTreeNode : public KsObject {
    KS_DECLARE_DYNAMIC(CTovTreeNode)
};

class CTovListNode : public CTovTreeNode {
    KS_DECLARE_DYNAMIC(CTovListNode)
};

class CTovListItemNode : public CTovTreeNode {
    KS_DECLARE_DYNAMIC(CTovListItemNode)
};

// A new node of the user interface's class of that name when it is registered, creatable and
// derived from base (one of the three node classes above), else a plain node of base: the core
// names node classes that only the user interface has.
CTovTreeNode* KsNewTreeNode(const char* className, const KsRuntimeClass* base);

// The link between a data source and the tree items and views that show it; the tree owns it.
// The source fills a new one with the classes of its form and graphic views, their flags, the
// tree flags and the clipboard formats it can be copied under from the tree.
class CKsChangeView : public KsObject {
    KS_DECLARE_DYNAMIC(CKsChangeView)
public:
    void SetDataSource(CKsDataSource* source) { m_pSource = source; }
    CKsDataSource* GetDataSource() const { return m_pSource; }
    // Refreshes every tree node that shows the source. Base: counts the refreshes.
    virtual void Refresh(bool flag);
    int GetRefreshCount() const { return m_nRefreshes; }

    void SetFormViewClass(const KsViewClass& viewClass, unsigned flags);
    void SetGraphicViewClass(const KsViewClass& viewClass, unsigned flags);
    // The value replaces the flags, or is ORed in when combine is set.
    void SetFormViewFlags(unsigned value, bool combine);
    void SetGraphicViewFlags(unsigned value, bool combine);
    void SetTreeFlags(unsigned value, bool combine);
    void AddClipboardFormat(int format) { m_ClipboardFormats.push_back(format); }

    const KsViewClass& GetFormViewClass() const { return m_FormView; }
    const KsViewClass& GetGraphicViewClass() const { return m_GraphicView; }
    unsigned GetFormViewFlags() const { return m_nFormFlags; }
    unsigned GetGraphicViewFlags() const { return m_nGraphicFlags; }
    unsigned GetTreeFlags() const { return m_nTreeFlags; }
    const std::vector<int>& GetClipboardFormats() const { return m_ClipboardFormats; }
    // The position among the source's change views; -1 without a source or when it lets go.
    int GetIndex() const;

private:
    CKsDataSource* m_pSource = nullptr;
    int m_nRefreshes = 0;
    KsViewClass m_FormView;
    KsViewClass m_GraphicView;
    unsigned m_nFormFlags = 0;
    unsigned m_nGraphicFlags = 0;
    unsigned m_nTreeFlags = 0;
    std::vector<int> m_ClipboardFormats;
};
