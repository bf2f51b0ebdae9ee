/*
 * Turns the events of a binding into calls on their receivers: a window gets a message with the
 * hint as lParam, a figure redraws. The window events all pass through Send, which keeps the reply
 * for GetLastResult and gives 0 when there is no window.
 */
#include "KsDestinations.h"

#include "KsDocument.h"
#include "KsGlobals.h"

std::intptr_t CKsWndDestination::Send(KsViewMsg message, std::intptr_t lParam)
{
    m_nLastResult = m_pWindow ? m_pWindow->OnViewMessage(message, 0, lParam) : 0;
    return m_nLastResult;
}

void CKsWndDestination::OnCellChanged(const CKsDataCell& cell)
{
    CKsUpdateData data{&cell, this};
    Send(KsViewMsg::cellChanged, reinterpret_cast<std::intptr_t>(&data));
}

void CKsWndDestination::OnRowInserted(const CKsRecordRow& hint)
{
    Send(KsViewMsg::rowsInserted, reinterpret_cast<std::intptr_t>(&hint));
}

void CKsWndDestination::OnRangeChanged(const CKsRecordRange& hint)
{
    Send(KsViewMsg::rowsRemoved, reinterpret_cast<std::intptr_t>(&hint));
}

void CKsWndDestination::OnSelectRange(const CKsSelectRange& hint)
{
    Send(KsViewMsg::rowsSelected, reinterpret_cast<std::intptr_t>(&hint));
}

void CKsWndDestination::OnRefresh(std::intptr_t hint)
{
    Send(KsViewMsg::layOutAgain, hint);
}

void CKsSpreadDestination::OnCellChanged(const CKsDataCell& cell)
{
    // The message carries the cell's address, so the row must be set before it is sent.
    cell.SetRow(m_nRow);
    CKsWndDestination::OnCellChanged(cell);
}

void CKsFigDestination::OnRangeChanged(const CKsRecordRange&)
{
    // A closing document takes its figures down anyway.
    if (g_nOperationMode != ksModeClosing)
        m_pFigure->Redraw();
}

