#pragma once

// The parts of the views, trees and table bindings that the record framework calls. The core
// speaks to these plain classes; the table and tree layers derive their real classes from them.
// The table binding itself is in KsSpreadInfo.h, included at the end for the framework's sources.

#include "KsRuntimeClass.h"
#include "KsTime.h"

#include <cstdint>

#include <functional>
#include <string>
#include <vector>

class CKsDataDestination;
class CKsDataSource;
class CKsRecord;
class CKsRecordList;
class CKsRecordRow;
class CKsRecordRange;
class CKsSelectRange;
class CTovDocument;

// The cell that a notification or a binding speaks of: a record, a field id and the row. A row
// of -1 is computed on first asking (the record's index in its list, 0 without one) and kept, so
// that every receiver of one change shares the one computation.
class CKsDataCell {
public:
    CKsDataCell() = default;
    CKsDataCell(CKsDataSource* source, int fieldId, int row);
    bool IsValid() const { return m_pRecord != nullptr; }
    CKsRecord* GetRecord() const { return m_pRecord; }
    int GetFieldId() const { return m_nFieldId; }
    int GetRow() const;
    // A table destination stamps its own row before passing the cell on (-1: to be computed).
    void SetRow(int row) const { m_nRow = row; }
    int GetType() const;           // the field's type code, -1 without a record
    unsigned GetStateMask() const; // the calculation states the field is valid in
    bool IsOverLimit() const;      // a percent field above 100 per cent
    // mode 0x1: the field's own format; 0x10: a string-id value shown as the text base + value.
    std::string Format(int mode, int textBase) const;

    // Typed reads: 1 when the cell has a record (the value is then set), else 0.
    int GetInt(std::int32_t& value) const;
    int GetFloat(float& value) const;
    int GetDouble(double& value) const;
    int GetText(std::string& value) const;
    int GetRecordValue(CKsRecord*& value) const;
    // Typed validating stores through the record's checked setters: non-zero when stored.
    int SetByte(std::uint8_t value, unsigned flags, CKsDataDestination* origin) const;
    int SetInt(std::int32_t value, unsigned flags, CKsDataDestination* origin) const;
    int SetLong(std::int32_t value, unsigned flags, CKsDataDestination* origin) const;
    int SetFloat(float value, unsigned flags, CKsDataDestination* origin) const;
    int SetDouble(double value, unsigned flags, CKsDataDestination* origin) const;
    int SetText(const std::string& value, unsigned flags, CKsDataDestination* origin) const;
    int SetTime(const KsTime& value, unsigned flags, CKsDataDestination* origin) const;
    int SetReference(CKsRecord* value, unsigned flags, CKsDataDestination* origin) const;
    bool IsSameField(const CKsDataCell& other) const
    {
        return m_pRecord == other.m_pRecord && m_nFieldId == other.m_nFieldId;
    }

private:
    CKsRecord* m_pRecord = nullptr;
    int m_nFieldId = -1;
    mutable int m_nRow = -1;
};

// End point of notifications (a window, a figure, a tree item). Base: nothing. Two destinations
// with the same target are one receiver: a change that came from one is not sent to the other.
class CKsDataDestination : public KsObject {
    KS_DECLARE_DYNAMIC(CKsDataDestination)
public:
    virtual const void* GetTarget() const { return this; }
    virtual void OnCellChanged(const CKsDataCell&) {}
    virtual void OnRowInserted(const CKsRecordRow&) {}
    virtual void OnRangeChanged(const CKsRecordRange&) {}
    virtual void OnSelectRange(const CKsSelectRange&) {}
    virtual void OnOrderChanged(CKsRecordList*) {}
    virtual void OnSourceGone(CKsDataSource*) {}
    // The target is to be laid out or built again.
    virtual void OnRefresh(std::intptr_t) {}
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

// The modal limits dialog of a numeric field (its user limits and default): true when the user
// confirmed. The user interface installs it; without one the dialog cannot be shown (false).
using KsLimitsDialog = std::function<bool(CKsRecord* record, int fieldId)>;
void KsSetLimitsDialog(KsLimitsDialog dialog);
bool KsRunLimitsDialog(CKsRecord* record, int fieldId);
bool KsHasLimitsDialog();
