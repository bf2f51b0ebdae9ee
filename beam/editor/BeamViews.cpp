#include "BeamViews.h"

#include "AvsnittFigure.h"
#include "BeamFigure.h"
#include "KnuteOpplKBElem.h"
#include "LastKBRec.h"
#include "KsRecordList.h"
#include "LoadFigure.h"
#include "StavKsElem.h"

namespace {
void setUp(CKsDrawView& view, float size)
{
    view.m_fGridSpacing = 50.0f;
    view.m_bGridVisible = true;
    view.m_bSnap = true;
    view.m_nCapabilities = CKsDrawView::capVertGrid;
    view.SetDrawingSize(size, size, 1.0f, 2);
}
}

CKnuteOpplKBGrafView::CKnuteOpplKBGrafView(KsDrawViewHost* host) : CBjelkeGraphicsView(host)
{
    m_nGraphicFlags = 0x20006;
}

CKnuteOpplKBGrafView::~CKnuteOpplKBGrafView()
{
    RemoveAllFigures();
}

void CKnuteOpplKBGrafView::OnDocumentGone()
{
    m_pBeam = nullptr;
    m_pLoads = nullptr;
    CBjelkeGraphicsView::OnDocumentGone();
}

bool CKnuteOpplKBGrafView::AreLoadsEditable() const
{
    return (m_nGraphicFlags & loadsEditable) && m_pLoads && m_pLoads->GetLoadCase();
}

void CKnuteOpplKBGrafView::InitialUpdate()
{
    if (m_pBeam)
        return;
    setUp(*this, 1000.0f);
    m_pLoads = new CLoadFigure;
    m_pBeam = new CBeamFigure(false);
    AddFigure(m_pLoads);
    AddFigure(m_pBeam);
    m_pBeam->AttachDocument();
    m_pBeam->Rebuild();
    m_pLoads->AttachDocument();
    m_pLoads->Rebuild();
    OnInitialUpdate(nullptr);
    m_pBeam->SetLoadFigure(m_pLoads);
    m_pBeam->FitWorld();
    m_pLoads->FitWorld();
    StackFigures();
}

bool CKnuteOpplKBGrafView::SelectChangeView(CKsRecord* record)
{
    auto* loadCase = dynamic_cast<CLastKBRec*>(record);
    if (!loadCase || !m_pLoads)
        return false;
    m_pLoads->SetLoadCase(loadCase);
    return true;
}

bool CKnuteOpplKBGrafView::OnSelectRecord(CKsRecord* record, int tableId)
{
    if (AreLoadsEditable()) {
        if (tableId == 2012 || !record)
            return m_pLoads->SelectObjectOfSource(record);
        return false;
    }
    if ((tableId == 2000 || tableId == 2001) && m_pBeam) {
        if (record && !dynamic_cast<CKnuteOpplKBElem*>(record) && !dynamic_cast<CStavKsElem*>(record))
            record = record->GetOwnerList() ? record->GetOwnerList()->GetOwnerRecord() : nullptr;   // a freedom record stands for its node
        if (dynamic_cast<CKnuteOpplKBElem*>(record) || dynamic_cast<CStavKsElem*>(record))
            return m_pBeam->SelectObjectOfSource(record);
    }
    return false;
}

CStavAvsVariabGrafView::CStavAvsVariabGrafView(KsDrawViewHost* host) : CBjelkeGraphicsView(host) {}

void CStavAvsVariabGrafView::OnDocumentGone()
{
    m_pFigure = nullptr;
    CBjelkeGraphicsView::OnDocumentGone();
}

void CStavAvsVariabGrafView::InitialUpdate()
{
    if (m_pFigure)
        return;
    setUp(*this, 500.0f);
    m_pFigure = new CAvsnittFigure;
    AddFigure(m_pFigure);
    m_pFigure->AttachDocument();
    m_pFigure->Rebuild();
    OnInitialUpdate(nullptr);
    m_pFigure->FitWorld();
}

bool CStavAvsVariabGrafView::SelectChangeView(CKsRecord* record)
{
    if (!dynamic_cast<CStavKsElem*>(record) || !m_pFigure)
        return false;
    m_pFigure->SetSpan(record);
    return true;
}
