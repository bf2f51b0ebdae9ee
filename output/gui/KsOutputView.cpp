#include "KsOutputView.h"

#include "KsSpreadInfo.h"

#include <QPainter>

CKsOutputView::CKsOutputView(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

CKsOutputView::~CKsOutputView()
{
    // The binding stops reporting before the view goes.
    m_pBinding.reset();
    SetDocument(nullptr);
}

void CKsOutputView::SetDocument(CTovDocument* document)
{
    if (document == m_pDocument)
        return;
    if (m_pDocument)
        m_pDocument->RemoveView(this);
    m_pDocument = document;
    if (m_pDocument)
        m_pDocument->AddView(this);
}

CKsSpreadInfo* CKsOutputView::BindRecord(KsObject* owner, CKsDataSource* record)
{
    m_pBinding = std::make_unique<CKsSpreadInfo>();
    m_pBinding->SetOwnerWindow(this);
    m_pBinding->SetOwner(owner);
    m_pBinding->SetMainSource(record);
    return m_pBinding.get();
}

void CKsOutputView::MapColumn(int field, int column)
{
    if (m_pBinding)
        m_pBinding->SetColumn(column, field, -1, nullptr);
}

void CKsOutputView::OnUpdate(int hint, std::intptr_t hintObject)
{
    switch (hint) {
    case 32785:
    case 32809:
    case 32810:
    case 32817:
    case 32818: OnViewMessage(static_cast<KsViewMsg>(hint), 1, hintObject); break;
    default: break;
    }
}

std::intptr_t CKsOutputView::OnViewMessage(KsViewMsg message, std::uintptr_t, std::intptr_t)
{
    switch (message) {
    case KsViewMsg::cellChanged:
    case KsViewMsg::rowsInserted:
    case KsViewMsg::rowsRemoved:
    case KsViewMsg::dataChangedInBulk: update(); break;
    default: break;
    }
    return 0;
}

CKjoringRecord* CKsOutputView::GetViewRootRecord(const CKsOutputView* view)
{
    return view && view->GetDocument() ? view->GetDocument()->GetRootRecord() : nullptr;
}

void CKsOutputView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
}
