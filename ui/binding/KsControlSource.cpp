/*
 * Ties one control or tree node to one value of a spread info: reads and writes are passed on with
 * the stored column and row, and a destination hung on the column brings changes back.
 * Construction ends in Connect, which asks the virtual MakeDestination for the end point, so it
 * has to run at the class level whose destination is wanted. The destructor takes down just what
 * Connect hung up. No value is kept here, and the spread info must outlive a connected source.
 */
#include "KsControlSource.h"

#include "KsDestinations.h"
#include "KsDocument.h"
#include "KsRecordList.h"

#include <memory>

CKsControlSource::CKsControlSource(CKsSpreadInfo* info, int column, int row, KsViewSink* control, KsViewSink* owner)
    : CKsControlSource(info, column, row, control, owner, true)
{
}

// info is used at once and must not be null. With connect false nothing is hung on the column yet.
CKsControlSource::CKsControlSource(CKsSpreadInfo* info, int column, int row, KsViewSink* control, KsViewSink* owner,
                                   bool connect)
    : m_Cell(info, column, row), m_pControl(control), m_pOwner(owner)
{
    if (!info->GetOwnerWindow())
        info->SetOwnerWindow(control);
    // A virtual call made in this constructor reaches the base MakeDestination even while a
    // derived object is being built.
    if (connect)
        Connect();
}

std::unique_ptr<CKsDataDestination> CKsControlSource::MakeDestination()
{
    return std::make_unique<CKsWndDestination>(m_pControl, m_Cell.m_nColumn);
}

CKsTreeNodeSource::CKsTreeNodeSource(CKsSpreadInfo* info, int column, int row, KsTreeNodeTarget* node,
                                     KsViewSink* treeWindow, KsViewSink* owner)
    : CKsControlSource(info, column, row, treeWindow, owner, false), m_pNode(node)
{
    // By now m_pNode is set and the override is in force, so the column gets a tree destination
    // and not a window one.
    Connect();
}

std::unique_ptr<CKsDataDestination> CKsTreeNodeSource::MakeDestination()
{
    return std::make_unique<CKsTreeDestination>(m_pNode, m_Cell.m_nColumn, m_Cell.m_nRow);
}

CKsControlSource::~CKsControlSource()
{
    // A row-dependent column, or an info without a main source, got no destination from this
    // object, so there is nothing to remove.
    if (m_bConnected)
        m_Cell.m_pSpreadInfo->RemoveColumn(m_Cell.m_nColumn);
}

std::intptr_t CKsControlSource::Connect()
{
    CKsSpreadInfo* info = m_Cell.m_pSpreadInfo;
    if (!info->GetMainSource())
        return 0;
    // A row-dependent column is left without a destination, yet its owner still hears the state
    // mask below.
    if (!info->IsRowDependentColumn(m_Cell.m_nColumn, m_Cell.m_nRow)) {
        info->ConnectColumn(m_Cell.m_nColumn, MakeDestination());
        m_bConnected = true;
    }
    // From here on 0 can be returned although the column is connected; IsConnected tells the two
    // apart.
    const CKsDataCell cell = GetCell();
    if (!cell.GetRecord() || !m_pOwner)
        return 0;
    return m_pOwner->OnViewMessage(KsViewMsg::fieldStateMask, cell.GetStateMask(), 0);
}

// Name is pasted into both method names, so Bool, Int and Long, all std::int32_t, still reach
// three different cell calls.
#define KS_SOURCE_GET(Name, T)                                                   \
    int CKsControlSource::Get##Name(T& value)                                    \
    {                                                                            \
        return m_Cell.m_pSpreadInfo->GetCell##Name(value, m_Cell.m_nColumn, m_Cell.m_nRow); \
    }
#define KS_SOURCE_SET(Name, T)                                                   \
    int CKsControlSource::Set##Name(T value, unsigned flags, CKsDataDestination* origin) \
    {                                                                            \
        return m_Cell.m_pSpreadInfo->SetCell##Name(value, flags, origin, m_Cell.m_nColumn, m_Cell.m_nRow); \
    }
KS_SOURCE_GET(Byte, std::uint8_t)
KS_SOURCE_GET(Bool, std::int32_t)
KS_SOURCE_GET(Int, std::int32_t)
KS_SOURCE_GET(Long, std::int32_t)
KS_SOURCE_GET(Float, float)
KS_SOURCE_GET(Double, double)
KS_SOURCE_GET(Text, std::string)
KS_SOURCE_GET(Time, KsTime)
KS_SOURCE_GET(Reference, CKsRecord*)
KS_SOURCE_SET(Byte, std::uint8_t)
KS_SOURCE_SET(Bool, std::int32_t)
KS_SOURCE_SET(Int, std::int32_t)
KS_SOURCE_SET(Long, std::int32_t)
KS_SOURCE_SET(Float, float)
KS_SOURCE_SET(Double, double)
KS_SOURCE_SET(Text, const std::string&)
KS_SOURCE_SET(Time, const KsTime&)
KS_SOURCE_SET(Reference, CKsRecord*)
#undef KS_SOURCE_GET
#undef KS_SOURCE_SET

int CKsControlSource::IsPercentOver100()
{
    return m_Cell.m_pSpreadInfo->IsCellPercentOver100(m_Cell.m_nColumn, m_Cell.m_nRow);
}

CKsDataSource* CKsControlSource::GetPositionList()
{
    CKsSpreadInfo* info = m_Cell.m_pSpreadInfo;
    return info->IsPositionColumn(m_Cell.m_nColumn) ? info->GetColumnList(m_Cell.m_nColumn) : nullptr;
}

int CKsControlSource::GetValueType()
{
    return GetCell().GetType();
}

int CKsControlSource::FormatValue(std::string& text, int precision)
{
    return m_Cell.m_pSpreadInfo->FormatCell(text, m_Cell.m_nColumn, m_Cell.m_nRow, precision, 0);
}

void CKsControlSource::AfterStore(KsViewSink* control)
{
    CKsSpreadInfo* info = m_Cell.m_pSpreadInfo;
    CTovDocument* document = info->GetDocument();
    const auto lParam = reinterpret_cast<std::intptr_t>(control);
    // The flag is cleared only after the views have heard showDataAgain, and also when there is no
    // document to tell.
    if (info->GetSubRecordFlag()) {
        if (document)
            document->SendToAllViews(KsViewMsg::showDataAgain, 0, lParam);
        info->ClearSubRecordFlag();
    }
    if (document)
        document->SendToAllViews(KsViewMsg::controlStored, 0, lParam);
}

void CKsControlSource::NotifyModified()
{
    if (m_pOwner)
        m_pOwner->OnViewMessage(KsViewMsg::setModified, 1, reinterpret_cast<std::intptr_t>(m_pControl));
}
