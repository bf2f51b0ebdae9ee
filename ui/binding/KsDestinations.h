#pragma once

// The end points at which a binding delivers what happened to its records: a window (a bound
// control, a form, a view) hears a message through its KsViewSink, a figure or a tree node is
// called. Each message is a synchronous call; its payload lives for the call only.

#include "KsDocument.h"
#include "KsViewInterfaces.h"

#include <cstdint>

class KsViewSink;

// CKsUpdateData, KsTreeNodeTarget and CKsTreeDestination are the framework's (KsViewInterfaces.h):
// the tree nodes there are made by the core.

// A window: 32772 on a changed cell, 32775 rows inserted, 32776 rows removed, 32777 a selection,
// 32806 a new layout; the hint as lParam.
class CKsWndDestination : public CKsDataDestination {
public:
    CKsWndDestination(KsViewSink* window, int index) : m_pWindow(window), m_nIndex(index) {}
    const void* GetTarget() const override { return m_pWindow; }
    int GetIndex() const { return m_nIndex; }
    void OnCellChanged(const CKsDataCell& cell) override;
    void OnRowInserted(const CKsRecordRow& hint) override;
    void OnRangeChanged(const CKsRecordRange& hint) override;
    void OnSelectRange(const CKsSelectRange& hint) override;
    void OnRefresh(std::intptr_t hint) override;
    std::intptr_t GetLastResult() const { return m_nLastResult; }

protected:
    std::intptr_t Send(KsViewMsg message, std::intptr_t lParam);
    KsViewSink* m_pWindow;
    int m_nIndex;
    std::intptr_t m_nLastResult = 0;
};

// A table: as a window, but a changed cell first takes the destination's row (-1 for a column
// watcher, so that the receiver computes it; the edited row for the origin of an edit).
class CKsSpreadDestination : public CKsWndDestination {
public:
    CKsSpreadDestination(KsViewSink* table, int tableColumn, int row) : CKsWndDestination(table, tableColumn), m_nRow(row) {}
    void OnCellChanged(const CKsDataCell& cell) override;

private:
    int m_nRow;
};

// What a figure does with the events of its bindings.
class KsFigureTarget {
public:
    virtual ~KsFigureTarget() = default;
    // Passes the cell to each of the figure's objects.
    virtual void OnCellChanged(const CKsDataCell& cell, CKsDataDestination* destination) = 0;
    virtual void Redraw() = 0;
    virtual void OnSelection(const CKsSelectRange&) {}
    // Rebuilds the figure's objects and redraws.
    virtual void Rebuild() = 0;
};

// A figure: changed cells to its objects, rows inserted or removed redraw it (not while the
// document closes), a refresh rebuilds it.
class CKsFigDestination : public CKsDataDestination {
public:
    CKsFigDestination(KsFigureTarget* figure, int index) : m_pFigure(figure), m_nIndex(index) {}
    const void* GetTarget() const override { return m_pFigure; }
    void OnCellChanged(const CKsDataCell& cell) override { m_pFigure->OnCellChanged(cell, this); }
    void OnRowInserted(const CKsRecordRow&) override { m_pFigure->Redraw(); }
    void OnRangeChanged(const CKsRecordRange&) override;
    void OnSelectRange(const CKsSelectRange& hint) override { m_pFigure->OnSelection(hint); }
    void OnRefresh(std::intptr_t) override { m_pFigure->Rebuild(); }

private:
    KsFigureTarget* m_pFigure;
    int m_nIndex;
};
