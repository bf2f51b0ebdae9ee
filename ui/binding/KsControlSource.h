#pragma once

#include "KsSpreadInfo.h"

#include <cstdint>
#include <memory>
#include <string>

class KsViewSink;
class KsTreeNodeTarget;

// The binding of one control (or tree node) to one value: a binding's cell, a destination hung on
// the column so that the control hears of changes, and the typed reads and checked writes of the
// value through the binding.
class CKsControlSource : public KsObject {
public:
    // The control becomes the binding's owner window when it has none; owner is the form that
    // hears the field's state mask and the modified flag (may be null).
    CKsControlSource(CKsSpreadInfo* info, int column, int row, KsViewSink* control, KsViewSink* owner);
    ~CKsControlSource() override;
    CKsControlSource(const CKsControlSource&) = delete;
    CKsControlSource& operator=(const CKsControlSource&) = delete;

    // Hangs a window destination on a column that is not row-dependent, then tells the owner the
    // field's state mask (32791) and answers the owner's reply; 0 without a main source.
    virtual std::intptr_t Connect();

    virtual int GetByte(std::uint8_t& value);
    virtual int GetBool(std::int32_t& value);
    virtual int GetInt(std::int32_t& value);
    virtual int GetLong(std::int32_t& value);
    virtual int GetFloat(float& value);
    virtual int GetDouble(double& value);
    virtual int GetText(std::string& value);
    virtual int GetTime(KsTime& value);
    virtual int GetReference(CKsRecord*& value);
    virtual int IsPercentOver100();
    virtual int SetByte(std::uint8_t value, unsigned flags, CKsDataDestination* origin);
    virtual int SetBool(std::int32_t value, unsigned flags, CKsDataDestination* origin);
    virtual int SetInt(std::int32_t value, unsigned flags, CKsDataDestination* origin);
    virtual int SetLong(std::int32_t value, unsigned flags, CKsDataDestination* origin);
    virtual int SetFloat(float value, unsigned flags, CKsDataDestination* origin);
    virtual int SetDouble(double value, unsigned flags, CKsDataDestination* origin);
    virtual int SetText(const std::string& value, unsigned flags, CKsDataDestination* origin);
    virtual int SetTime(const KsTime& value, unsigned flags, CKsDataDestination* origin);
    virtual int SetReference(CKsRecord* value, unsigned flags, CKsDataDestination* origin);

    CKsDataCell GetCell() { return m_Cell.m_pSpreadInfo->GetCell(m_Cell.m_nColumn, m_Cell.m_nRow); }
    CKsDataCell GetRowFieldCell() { return m_Cell.m_pSpreadInfo->GetRowFieldCell(m_Cell.m_nColumn, m_Cell.m_nRow); }
    // The list a position column's value indexes (its count is the value's maximum), else null.
    CKsDataSource* GetPositionList();
    int GetValueType();
    int FormatValue(std::string& text, int precision);
    // After a store: the document's views hear 32771 when the binding supplied the record itself,
    // then 32807, each with the control.
    void AfterStore(KsViewSink* control);
    // The form hears 32785 (modified) with the control.
    void NotifyModified();
    const CKsSpreadInfoCell& GetAddress() const { return m_Cell; }
    bool IsConnected() const { return m_bConnected; }

protected:
    // For a derived source whose destination is its own: it connects once it is made.
    CKsControlSource(CKsSpreadInfo* info, int column, int row, KsViewSink* control, KsViewSink* owner, bool connect);
    // The destination hung on the column: the control's window.
    virtual std::unique_ptr<CKsDataDestination> MakeDestination();

    CKsSpreadInfoCell m_Cell;
    KsViewSink* m_pControl;
    KsViewSink* m_pOwner;
    bool m_bConnected = false;
};

// The binding of a tree item's check box or label: the node hears the changes of its value, and
// the tree's window stands for the control.
class CKsTreeNodeSource : public CKsControlSource {
public:
    CKsTreeNodeSource(CKsSpreadInfo* info, int column, int row, KsTreeNodeTarget* node, KsViewSink* treeWindow,
                      KsViewSink* owner);
    KsTreeNodeTarget* GetNode() const { return m_pNode; }

protected:
    std::unique_ptr<CKsDataDestination> MakeDestination() override;

private:
    KsTreeNodeTarget* m_pNode;
};
