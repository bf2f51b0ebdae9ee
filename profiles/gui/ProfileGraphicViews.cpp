#include "ProfileGraphicViews.h"

#include "ClientDCDrawing.h"
#include "KjoringRecord.h"
#include "KsDataSource.h"
#include "KsDestinations.h"
#include "KsSpreadInfo.h"
#include "KsViewRegistry.h"
#include "ProfileRow.h"
#include "QtPainterDevice.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr int followColumn = 0x7FFFFFFF;
}

CEmptyView::CEmptyView(QWidget* parent) : CKsEmptyView(parent)
{
    setObjectName(QStringLiteral("CEmptyView"));
    if (auto* text = GetForm()->findChild<QLabel*>())
        text->setText(QStringLiteral("For øyeblikket er det ikke noe å vise i dette vinduet."));
}

// The plain view -------------------------------------------------------------------------------------

CProLibGrafView::CProLibGrafView(QWidget* parent) : CKsOutputView(parent)
{
    setObjectName(QStringLiteral("CProLibGrafView"));
}

bool CProLibGrafView::SetProfile(KsObject* object)
{
    m_pProfile = dynamic_cast<CProLibProfil*>(object);
    update();
    return m_pProfile != nullptr;
}

void CProLibGrafView::ShowChangeViewRecord(CKsChangeView* view)
{
    SetProfile(view ? view->GetDataSource() : nullptr);
}

std::intptr_t CProLibGrafView::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    switch (message) {
    case KsViewMsg::setModified:
    case KsViewMsg::colorTableChanged: repaint(); break;
    case KsViewMsg::cellChanged: {
        const auto* data = reinterpret_cast<const CKsUpdateData*>(lParam);
        const CKsDataCell* cell = data ? data->cell : nullptr;
        CKsRecord* record = nullptr;
        if (cell && cell->GetType() == ksTypeRecord && cell->GetRecordValue(record) && record)
            SetProfile(record);
        repaint();
        break;
    }
    default: return CKsOutputView::OnViewMessage(message, wParam, lParam);
    }
    return 0;
}

void CProLibGrafView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    if (!m_pProfile)
        return;
    QtPainterDevice device(&painter);
    CClientDCDrawing drawing(&device, false);
    m_pProfile->Draw(&drawing, 0);
    ++m_nDraws;
}

// The library's view ----------------------------------------------------------------------------------

CProLibBibGrafView::CProLibBibGrafView(QWidget* parent) : CProLibGrafView(parent)
{
    setObjectName(QStringLiteral("CProLibBibGrafView"));
}

void CProLibBibGrafView::ShowChangeViewRecord(CKsChangeView* view)
{
    CKsDataSource* record = view ? view->GetDataSource() : nullptr;
    if (!record) {
        SetProfile(nullptr);
        return;
    }
    if (GetBinding() && GetBinding()->GetMainSource()) {
        GetBinding()->SetMainSource(record);
    } else {
        BindRecord(GetDocument() ? GetDocument()->GetRootRecord() : nullptr, record);
        MapColumn(CKsDataSource::allFields, followColumn);
        GetBinding()->ConnectColumn(followColumn, std::make_unique<CKsWndDestination>(this, followColumn));
    }
    SetProfile(record);
}

std::intptr_t CProLibBibGrafView::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (message == KsViewMsg::sourceDisconnected) {
        const auto* data = reinterpret_cast<const CKsDisconnectSourceData*>(lParam);
        if (data && data->source == static_cast<CKsDataSource*>(m_pProfile))
            SetProfile(nullptr);
        return 0;
    }
    if (message == KsViewMsg::cellChanged) {
        // The followed row changed: drawn again as it is now.
        repaint();
        return 0;
    }
    return CProLibGrafView::OnViewMessage(message, wParam, lParam);
}

void KsRegisterProfileGraphicViews()
{
    KsViewRegistry::Register("CEmptyView", [](QWidget* p) { return new CEmptyView(p); });
    KsViewRegistry::Register("CProLibGrafView", [](QWidget* p) { return new CProLibGrafView(p); });
    KsViewRegistry::Register("CProLibBibGrafView", [](QWidget* p) { return new CProLibBibGrafView(p); });
}
