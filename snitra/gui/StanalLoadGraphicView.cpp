#include "StanalLoadGraphicView.h"

#include "ClientDCDrawing.h"
#include "KsDrawing.h"
#include "KsStalanaDoc.h"
#include "QtPainterDevice.h"
#include "StalAnalKonsentrertLast.h"
#include "StalAnalyseKsRec.h"

#include <QPainter>

#include <algorithm>
#include <cstdio>

namespace {
CStalAnalKonsentrertLast* LoadsOf(CTovDocument* document)
{
    auto* stalana = dynamic_cast<CKsStalanaDoc*>(document);
    CStalAnalyseKsRec* root = stalana ? stalana->GetAnalRoot() : nullptr;
    return root ? root->GetConcentratedLoads() : nullptr;
}

std::string mm(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}
}

CKonsentrertGrafView::CKonsentrertGrafView(QWidget* parent) : CKsOutputView(parent)
{
    setObjectName(QStringLiteral("CKonsentrertGrafView"));
}

void CKonsentrertGrafView::OnInitialUpdate(CTovDocument* document)
{
    // The document's messages of every change repaint the pane.
    SetDocument(document);
    update();
}

std::intptr_t CKonsentrertGrafView::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (message == KsViewMsg::showDataAgain || message == KsViewMsg::bulkChangeEnded || message == KsViewMsg::setModified) {
        update();
        return 0;
    }
    return CKsOutputView::OnViewMessage(message, wParam, lParam);
}

bool CKonsentrertGrafView::DrawSketch(CStalAnalKonsentrertLast* loads, CKsDrawing& drawing, int width, int height)
{
    KsPatchLoading::Section section;
    if (!loads || !loads->GetSectionDimensions(section) || section.h <= 0)
        return false;
    const KsPatchLoading::Load load = loads->GetLoadData();
    const double h = section.h, tf = section.top.tf, tfu = section.bottom.tf;
    // The drawn length: the load and what places it, with room on both sides.
    const double reach = load.atEnd ? load.c + load.ss : std::max(load.ss, load.betweenStiffeners ? load.a : 0.0);
    const double length = std::max({3 * h, 2 * reach, 1.0});
    const float scale = float(1500 / std::max(length * 1.2, h * 1.8));
    auto X = [&](double x) { return float(x * scale); };
    drawing.SetWorldWindow(width, height, 40, 40, 0, 0, 1500, 1000, 0);
    const float left = X(length * 0.1), right = left + X(length), top = 800, bottom = top - X(h);
    drawing.SelectPen(0, 1, 0x000000, true);
    drawing.Rectangle(left, top, right, top - X(tf));           // top flange
    drawing.Rectangle(left, bottom + X(tfu), right, bottom);    // bottom flange
    drawing.MoveTo(left, top - X(tf));
    drawing.LineTo(left, bottom + X(tfu));
    const float mid = (left + right) / 2;
    const float loadLeft = load.atEnd ? right - X(load.c + load.ss) : mid - X(load.ss) / 2;
    const bool both = !load.atEnd && load.bothFlanges;
    if (both || !load.bottomFlange)
        drawing.Rectangle(loadLeft, top + 20, loadLeft + X(load.ss), top);
    if (both || load.bottomFlange)
        drawing.Rectangle(loadLeft, bottom, loadLeft + X(load.ss), bottom - 20);
    drawing.DrawArrowLineText(loadLeft, top + 60, loadLeft + X(load.ss), top + 60, ("Ss " + mm(load.ss)).c_str(), 0);
    if (load.atEnd) {
        drawing.MoveTo(right, top);
        drawing.LineTo(right, bottom);
        drawing.DrawArrowLineText(loadLeft + X(load.ss), top + 120, right, top + 120, ("c " + mm(load.c)).c_str(), 0);
    } else if (load.betweenStiffeners) {
        for (float x : {mid - X(load.a) / 2, mid + X(load.a) / 2}) {
            drawing.MoveTo(x, top - X(tf));
            drawing.LineTo(x, bottom + X(tfu));
        }
        drawing.DrawArrowLineText(mid - X(load.a) / 2, bottom - 60, mid + X(load.a) / 2, bottom - 60,
                                  ("a " + mm(load.a)).c_str(), 0);
    }
    drawing.DrawArrowLineText(right + 40, top, right + 40, bottom, ("h " + mm(h)).c_str(), 0);
    drawing.RestorePen();
    return true;
}

void CKonsentrertGrafView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    QtPainterDevice device(&painter);
    CClientDCDrawing drawing(&device, false);
    if (DrawSketch(LoadsOf(GetDocument()), drawing, width(), height()))
        ++m_nDraws;
}
