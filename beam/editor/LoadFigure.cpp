#include "LoadFigure.h"

#include "KsUpdateHints.h"

#include "BeamEditorVariant.h"

#include "BeamViews.h"
#include "EditorTexts.h"
#include "EnkLastKsRec.h"
#include "KsCountrySettings.h"
#include "KsDevice.h"
#include "KsDocument.h"
#include "KsDrawConstants.h"
#include "KsDrawView.h"
#include "KsDrawing.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "LastKBRec.h"
#include "LasterKBList.h"
#include "StatBjelkKsRec.h"
#include "StavKBList.h"
#include "StavKsElem.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr unsigned rowFlags = 0x102000;
enum Column : int { colKind = 0, colSpan = 1, colDirection = 2, colPosition = 3, colExtent = 4, colQ1 = 5, colQ2 = 6 };

std::string valueText(float value)
{
    std::string out;
    KsCountry().FormatFloat(value, out, "%.1f", false, 1);
    return out;
}

float raised(float h)
{
    return h != 0.0f && std::fabs(h) < CLoadFigure::minimumSymbol ? std::copysign(CLoadFigure::minimumSymbol, h) : h;
}

void text(CKsDrawing* d, float x, float y, float value)
{
    const std::string label = valueText(value);
    d->SetTextColor(KsDrawColours::Get(KsDrawColours::label), true);
    d->SetTextAlign(KsDraw::AlignBottom | KsDraw::AlignCenter, true);
    d->SetBkMode(1, true);
    // The label is part of what its load draws: the selection's handles go round it, not over it.
    if (KsDevice* device = d->GetDC()) {
        const KsTextExtent extent = device->GetTextExtent(label);
        const int cx = d->MapX(x), cy = d->MapY(y);
        d->AddToExtent(cx - extent.cx / 2, cy - extent.cy, cx + extent.cx - extent.cx / 2, cy);
    }
    d->TextOut(x, y, label);
    d->RestoreBkMode();
    d->RestoreTextAlign();
    d->RestoreTextColor();
}
}

float KsLoadMaxima::All() const
{
    return std::max({point, moment, uniform, axial, trapezoid});
}

// ---- symbols

CLoadDrawObject::CLoadDrawObject(int kind, int colour) : m_nKind(kind), m_nColour(colour)
{
    m_nFlags = selectable | moveLeft | moveRight | live;
}

CLoadFigure* CLoadDrawObject::GetLoadFigure() const
{
    return dynamic_cast<CLoadFigure*>(GetFigure());
}

void CLoadDrawObject::Draw(CKsDrawing* d)
{
    d->SelectPen(0, 1, KsDrawColours::Get(m_nColour), true);
    CKsDrawObject::Draw(d);
    d->RestorePen();
}

bool CLoadDrawObject::ContainsPoint(KsDevicePoint point) const
{
    return CKsDrawObject::ContainsPoint(point);
}

const void* CLoadDrawObject::GetSelectionClass() const
{
    static const char loadClass = 0;
    return &loadClass;
}

CKsRecord* CLoadDrawObject::GetDataSource() const
{
    CLoadFigure* f = GetLoadFigure();
    return f ? f->GetBinding().GetRecordAt(colKind, GetIndex()) : nullptr;
}

float CLoadDrawObject::GetStartX() const
{
    CLoadFigure* f = GetLoadFigure();
    return (f ? f->GetSpanStart(m_nSpan) : 0.0f) + m_fPosition;
}

void CPunktLastDrawObject::DrawShape(CKsDrawing* d)
{
    CLoadFigure* f = GetLoadFigure();
    if (!f || m_fQ1 == 0.0f)
        return;
    const float x = GetStartX(), b = f->GetPointBase(), L = raised(std::fabs(m_fQ1) * f->GetScale());
    const int flags = m_nDirection == 3 ? 0x8000 : 0;
    if (m_fQ1 > 0)
        d->DrawArrowLine(x, b + L, x, b, flags);
    else
        d->DrawArrowLine(x, b, x, b + L, flags);
    text(d, x, b + L, m_fQ1);
}

void CPunktLastDrawObject::MoveWorld(const CKsSize& size)
{
    CLoadFigure* f = GetLoadFigure();
    if (!f || size.width == 0.0f)
        return;
    float position = m_fPosition + size.width;
    if (f->GetView())
        position = f->GetView()->SnapToGrid(position);
    int span = m_nSpan;
    if (position < 0 && span > 0) {
        --span;
        position += f->GetSpanLength(span);
    } else if (position > f->GetSpanLength(span) && span + 1 < f->GetSpanCountOfModel()) {
        position -= f->GetSpanLength(span);
        ++span;
    }
    position = std::clamp(position, 0.0f, f->GetSpanLength(span));
    const int row = GetIndex();
    if (span != m_nSpan)
        f->SetLoadSpan(row, span);
    f->SetLoadPosition(row, position);
}

void CMomentLastDrawObject::DrawShape(CKsDrawing* d)
{
    CLoadFigure* f = GetLoadFigure();
    if (!f || m_fQ1 == 0.0f)
        return;
    const float x = GetStartX(), b = f->GetPointBase();
    const float W = std::fabs(m_fQ1) * f->GetScale(), L = raised(W);
    d->Arc(x - W / 2, b, x + W / 2, b + L, x, b, x, b + L);
    const int flags = 0x800 | (m_nDirection == 2 ? 0x8000 : 0);
    if (m_fQ1 > 0)
        d->DrawArrowLine(x + W / 2, b + 0.875f * L, x, b + L, flags);
    else
        d->DrawArrowLine(x + W / 2, b + 0.125f * L, x, b, flags);
    text(d, x, b + L, m_fQ1);
}

void CNormalKraftDrawObject::DrawShape(CKsDrawing* d)
{
    CLoadFigure* f = GetLoadFigure();
    if (!f || m_fQ1 == 0.0f)
        return;
    const float x = GetStartX(), b = f->GetPointBase(), L = raised(std::fabs(m_fQ1) * f->GetScale());
    const float tail = m_fQ1 > 0 ? x - L : x + L;
    d->DrawArrowLine(tail, b, x, b, 0);
    text(d, x, b, m_fQ1);
    // At a member's end the arrow stands beyond it: the drawing reaches as far as the arrow.
    f->ExtendWorldRect(std::min(x, tail), std::max(x, tail), 0.0f, 0.0f, false);
}

float CTrapesLastDrawObject::GetBase() const
{
    CLoadFigure* f = GetLoadFigure();
    return f ? f->GetTrapezoidBase() : 0.0f;
}

float CJevnLastDrawObject::GetBase() const
{
    return 0.0f;
}

float CJevnLastDrawObject::GetExtent() const
{
    CLoadFigure* f = GetLoadFigure();
    return f ? f->GetSpanLength(m_nSpan) : 0.0f;
}

void CTrapesLastDrawObject::DrawShape(CKsDrawing* d)
{
    CLoadFigure* f = GetLoadFigure();
    const float q1 = m_fQ1, q2 = m_nKind == KsLoadKind::uniform ? m_fQ1 : m_fQ2;
    if (!f || (q1 == 0.0f && q2 == 0.0f))
        return;
    const float k = f->GetScale(), x = GetStartX(), e = GetExtent();
    float b = GetBase(), hL = q1 * k, hR = q2 * k;
    const bool opposite = (q1 > 0 && q2 < 0) || (q1 < 0 && q2 > 0);
    float cross = x;
    if (!opposite) {
        hL = raised(hL);
        hR = raised(hR);
    } else {
        const float span = std::fabs(hL - hR);
        const float factor = std::max(span, CLoadFigure::minimumSymbol) / span;
        hL *= factor;
        hR *= factor;
        cross = x + e * std::fabs(q1) / std::fabs(q2 - q1);
    }
    // The outline stays above the band's base line.
    if ((hL < 0 && hR < 0) || opposite)
        b += -std::min(hL, hR);
    const int flags = m_nDirection == 3 ? 0x8000 : 0;
    d->MoveTo(x, b);
    d->LineTo(x + e, b);
    d->MoveTo(x, b + hL);
    d->LineTo(x + e, b + hR);
    struct Part { float a, c, ha, hc; };
    std::vector<Part> parts;
    if (opposite)
        parts = {{x, cross, hL, 0.0f}, {cross, x + e, 0.0f, hR}};
    else
        parts = {{x, x + e, hL, hR}};
    for (const Part& p : parts) {
        if (p.ha != 0.0f)
            d->DrawArrowLine(p.a, b + p.ha, p.a, b, flags);
        if (p.hc != 0.0f)
            d->DrawArrowLine(p.c, b + p.hc, p.c, b, flags);
        const float length = p.c - p.a;
        if (length > 500.0f) {
            const int n = static_cast<int>(std::floor(0.004f * length));
            for (int i = 1; i < n; ++i) {
                const float xi = p.a + i * length / n, hi = p.ha + (p.hc - p.ha) * i / n;
                d->DrawArrowLine(xi, b + hi, xi, b, flags);
            }
        }
    }
    if (m_nKind == KsLoadKind::uniform) {
        text(d, x + e / 2, b + std::max(hL, 0.0f), q1);
    } else {
        text(d, x, b + hL, q1);
        text(d, x + e, b + hR, q2);
    }
}

void CTrapesLastDrawObject::MoveWorld(const CKsSize& size)
{
    CLoadFigure* f = GetLoadFigure();
    if (!f || size.width == 0.0f)
        return;
    float start = GetStartX() + size.width;
    if (f->GetView())
        start = f->GetView()->SnapToGrid(start);
    float total = 0.0f;
    for (int i = 0; i < f->GetSpanCountOfModel(); ++i)
        total += f->GetSpanLength(i);
    // The whole load stays on the beam.
    if (start < 0 || start > total - m_fExtent)
        return;
    float local = 0.0f;
    const int span = f->FindSpanAt(start, local);
    if (span < 0)
        return;
    const int row = GetIndex();
    if (span != m_nSpan)
        f->SetLoadSpan(row, span);
    f->SetLoadPosition(row, local);
}

void CTrapesLastDrawObject::ResizeWorld(const CKsSize& topLeft, const CKsSize& bottomRight)
{
    CLoadFigure* f = GetLoadFigure();
    if (!f)
        return;
    const int row = GetIndex();
    const float start = GetStartX(), end = start + m_fExtent;
    auto snap = [f](float v) { return f->GetView() ? f->GetView()->SnapToGrid(v) : v; };
    if (topLeft.width != 0.0f) {
        const float newStart = snap(start + topLeft.width);
        if (newStart < 0 || newStart >= end)
            return;
        float local = 0.0f;
        const int span = f->FindSpanAt(newStart, local);
        if (span < 0)
            return;
        if (span != m_nSpan)
            f->SetLoadSpan(row, span);
        f->SetLoadPosition(row, std::max(local, 0.0f));
        const float extent = std::max(end - newStart, 0.0f);
        f->SetLoadExtent(row, extent);
        f->ShowExtent(extent);
    } else if (bottomRight.width != 0.0f) {
        float total = 0.0f;
        for (int i = 0; i < f->GetSpanCountOfModel(); ++i)
            total += f->GetSpanLength(i);
        const float newEnd = snap(end + bottomRight.width);
        if (newEnd <= start)
            return;
        const float extent = std::min(newEnd, total) - start;
        f->SetLoadExtent(row, extent);
        f->ShowExtent(extent);
    }
}

void CJevnLastDrawObject::MoveWorld(const CKsSize& size)
{
    CLoadFigure* f = GetLoadFigure();
    if (!f || size.width == 0.0f)
        return;
    float local = 0.0f;
    const int span = f->FindSpanAt(GetStartX() + f->GetSpanLength(m_nSpan) / 2 + size.width, local);
    if (span >= 0 && span != m_nSpan)
        f->SetLoadSpan(GetIndex(), span);
}

void CJevnLastDrawObject::MoveHandleTo(int handle, KsDevicePoint point)
{
    CLoadFigure* f = GetLoadFigure();
    if (!f || !(handle == 3 || handle == 7))
        return;
    f->DragUniformEdge(this, handle == 3, f->ViewToWorld(point).x);
}

// ---- the figure

CLoadFigure::CLoadFigure()
{
    SetSizeInView({5000.0f, 430.0f});
    SetWorld({50000.0f, 4300.0f}, {500.0f, 100.0f});
}

CLoadFigure::~CLoadFigure()
{
    m_bDestroying = 1;
    DeleteAllObjects();
}

void CLoadFigure::AttachDocument()
{
    CTovDocument* doc = GetDocument();
    m_binding.SetOwner(doc ? doc->GetRootRecord() : nullptr);
}

bool CLoadFigure::IsEditable()
{
    auto* view = dynamic_cast<CBjelkeGraphicsView*>(GetView());
    return !view || ((view->m_nGraphicFlags & CBjelkeGraphicsView::loadsEditable) && m_pLoadCase);
}

bool CLoadFigure::IsShown()
{
    auto* view = dynamic_cast<CBjelkeGraphicsView*>(GetView());
    return (!view || (view->m_nGraphicFlags & CBjelkeGraphicsView::loadsShown)) && m_pLoadCase;
}

void CLoadFigure::bindTable()
{
    m_binding.SetDestination(nullptr);
    m_defaults.clear();
    m_defaults.push_back(std::make_unique<CBeamFigDestination>(this, static_cast<CKsFigure*>(this), -1));
    m_binding.SetDestination(m_defaults.back().get());
    for (int column = colKind; column <= colQ2; ++column)
        m_binding.ConnectColumn(column, std::make_unique<CBeamFigDestination>(this, static_cast<CKsFigure*>(this), column));
    m_bBound = true;
}

void CLoadFigure::SetLoadCase(CLastKBRec* loadCase)
{
    if (GetView())
        GetView()->BeginRedrawLock();
    m_pLoadCase = loadCase;
    if (!loadCase)
        DeleteAllObjects();
    if (loadCase) {
        m_binding.SetLoadCase(loadCase);
        if (!m_bBound)
            bindTable();
        else
            for (int column = colKind; column <= colQ2; ++column)
                m_binding.WatchColumn(column);
    }
    Rebuild();
    if (GetView())
        GetView()->EndRedrawLock();
}

std::unique_ptr<CKsDataDestination> CLoadFigure::CreateCellOrigin(int column)
{
    return std::make_unique<CBeamFigDestination>(this, static_cast<CKsFigure*>(this), column);
}

int CLoadFigure::GetSymbolCount() const
{
    CLoadFigObj* loads = GetLoads();
    return loads ? loads->GetDrawObjectCount() : 0;
}

CLoadDrawObject* CLoadFigure::GetSymbol(int row) const
{
    CLoadFigObj* loads = GetLoads();
    return loads ? loads->GetSymbol(row) : nullptr;
}

int CLoadFigure::GetSpanCountOfModel() const
{
    CTovDocument* doc = GetDocument();
    CStatBjelkKsRec* root = doc ? AsStatBjelkKsRec(doc->GetRootRecord()) : nullptr;
    return root ? root->GetList(KsList::spans)->GetCount() : 0;
}

float CLoadFigure::GetSpanLength(int span) const
{
    CTovDocument* doc = GetDocument();
    CStatBjelkKsRec* root = doc ? AsStatBjelkKsRec(doc->GetRootRecord()) : nullptr;
    CKsRecordList* spans = root ? root->GetList(KsList::spans) : nullptr;
    return spans && span >= 0 && span < spans->GetCount() ? spans->GetRecord(span)->GetFieldFloat(CStavKsElem::fieldLength)
                                                           : 0.0f;
}

float CLoadFigure::GetSpanStart(int span) const
{
    float x = 0.0f;
    for (int i = 0; i < span; ++i)
        x += GetSpanLength(i);
    return x;
}

int CLoadFigure::FindSpanAt(float x, float& local) const
{
    local = x;
    if (x < 0)
        return -1;
    float start = 0.0f;
    const int n = GetSpanCountOfModel();
    for (int i = 0; i < n; ++i) {
        const float length = GetSpanLength(i);
        if (x <= start + length) {
            local = x - start;
            return i;
        }
        start += length;
    }
    return -1;
}

CLoadDrawObject* CLoadFigure::createSymbol(int row)
{
    std::int32_t kind = 0, direction = 0;
    m_binding.GetCellInt(kind, colKind, row);
    const bool spatial = KsBeamEditorVariant::Current().spatialKinds;
    if (kind == KsLoadKind::axial && !spatial)
        return new CHiddenLoadDrawObject(kind);
    CLoadDrawObject* symbol = nullptr;
    switch (kind) {
    case KsLoadKind::uniform: symbol = new CJevnLastDrawObject; break;
    case KsLoadKind::point: symbol = new CPunktLastDrawObject; break;
    case KsLoadKind::moment: symbol = new CMomentLastDrawObject; break;
    case KsLoadKind::trapezoid: symbol = new CTrapesLastDrawObject; break;
    case KsLoadKind::axial: symbol = new CNormalKraftDrawObject; break;
    default: return new CHiddenLoadDrawObject(kind);
    }
    CKsRecord* load = m_binding.GetRecordAt(colKind, row);
    CKsRecord* span = load ? load->GetFieldRecord(CEnkLastKsRec::fieldSpan) : nullptr;
    CKsRecordList* spans = span ? span->GetOwnerList() : nullptr;
    symbol->m_nSpan = spans ? spans->IndexOf(span) : 0;
    m_binding.GetCellInt(direction, colDirection, row);
    // Without directions every load acts downwards in the vertical plane.
    symbol->m_nDirection = kind == KsLoadKind::axial ? 1 : spatial ? direction : 0;
    m_binding.GetCellFloat(symbol->m_fQ1, colQ1, row);
    if (kind != KsLoadKind::uniform)
        m_binding.GetCellFloat(symbol->m_fPosition, colPosition, row);
    if (kind == KsLoadKind::trapezoid) {
        m_binding.GetCellFloat(symbol->m_fExtent, colExtent, row);
        m_binding.GetCellFloat(symbol->m_fQ2, colQ2, row);
        symbol->m_nFlags |= 0x08 | 0x80;   // the right and left edges
    } else if (kind == KsLoadKind::uniform) {
        symbol->m_fQ2 = symbol->m_fQ1;
        symbol->m_nFlags |= 0x08 | 0x80;
    }
    return symbol;
}

void CLoadFigure::Rebuild()
{
    if (!m_pLoadCase || !m_binding.GetMainSource())
        return;
    DeleteAllObjects();
    auto* loads = new CLoadFigObj;
    AddFigureObject(loads);
    const int rows = m_binding.GetRowCount();
    for (int row = 0; row < rows; ++row)
        loads->AddDrawObject(createSymbol(row));
    Relayout();
    if (const int n = GetSpanCountOfModel())
        ExtendWorldRect(0.0f, GetSpanStart(n), 0.0f, 0.0f, false);
}

KsLoadMaxima CLoadFigure::GetLoadCaseMaxima(CLastKBRec* loadCase)
{
    KsLoadMaxima m;
    CKsRecordList* loads = loadCase ? loadCase->GetLoads() : nullptr;
    for (int i = 0; loads && i < loads->GetCount(); ++i) {
        CKsRecord* load = loads->GetRecord(i);
        const float q1 = std::fabs(load->GetFieldFloat(CEnkLastKsRec::fieldValue));
        switch (load->GetFieldInt(CEnkLastKsRec::fieldKind)) {
        case KsLoadKind::point: m.point = std::max(m.point, q1); break;
        case KsLoadKind::moment: m.moment = std::max(m.moment, q1); break;
        case KsLoadKind::uniform: m.uniform = std::max(m.uniform, q1); break;
        case KsLoadKind::axial: m.axial = std::max(m.axial, q1); break;
        case KsLoadKind::trapezoid: {
            const float a = load->GetFieldFloat(CEnkLastKsRec::fieldValue);
            const float b = load->GetFieldFloat(CEnkLastKsRec::fieldValue2);
            m.trapezoid = std::max({m.trapezoid, std::fabs(a - b), std::fabs(a), std::fabs(b)});
            break;
        }
        default: break;
        }
    }
    return m;
}

KsLoadMaxima CLoadFigure::GetMaximaOfAllCases() const
{
    KsLoadMaxima all;
    CTovDocument* doc = GetDocument();
    CStatBjelkKsRec* root = doc ? AsStatBjelkKsRec(doc->GetRootRecord()) : nullptr;
    auto* cases = root ? dynamic_cast<CLasterKBList*>(root->GetList(KsList::loadCases)) : nullptr;
    for (int i = 0; cases && i < cases->GetCount(); ++i) {
        const KsLoadMaxima m = GetLoadCaseMaxima(cases->GetLoadCase(i));
        all.point = std::max(all.point, m.point);
        all.moment = std::max(all.moment, m.moment);
        all.uniform = std::max(all.uniform, m.uniform);
        all.axial = std::max(all.axial, m.axial);
        all.trapezoid = std::max(all.trapezoid, m.trapezoid);
    }
    return all;
}

void CLoadFigure::SetPrintHeight(float height)
{
    const float world = height - (defaultHeight - 100.0f) + m_fTotal;
    SetWorld({GetWorldSize().width, world}, GetWorldOffset());
    SetSizeInView({GetSizeInView().width, 0.1f * world});
}

void CLoadFigure::Layout(const KsLoadMaxima& scale)
{
    const float A = scale.All();
    const float k = A != 0.0f ? referenceHeight / A : 0.0f;
    const KsLoadMaxima m = m_pLoadCase ? GetLoadCaseMaxima(m_pLoadCase) : scale;
    m_fScale = k;
    auto least = [](float v, bool positive) { return positive ? std::max(v, minimumSymbol) : v; };
    float u = least(m.uniform * k, m.uniform * k > 0);
    if (m.uniform > 0)
        u += bandGap;
    m_fTrapBase = u;
    float t = least(m.trapezoid * k, m.trapezoid * k > 0);
    t = u + t;
    if (m.trapezoid > 0)
        t += bandGap;
    t = std::max(t, u);
    m_fPointBase = t;
    float p = least(m.point * k, m.point * k > 0 || m.axial > 0);
    float h = t + p;
    if (m.point > 0)
        h += bandGap;
    float mm = least(m.moment * k, m.moment * k > 0);
    mm = t + mm;
    if (m.moment > 0)
        mm += bandGap;
    m_fTotal = std::max({t, h, mm});
}

void CLoadFigure::Relayout()
{
    Layout(GetLoadCaseMaxima(m_pLoadCase));
}

void CLoadFigure::Draw(CKsDrawing* drawing)
{
    if (!m_pLoadCase || !m_binding.GetMainSource() || !(IsEditable() || IsShown()))
        return;
    CKsFigure::Draw(drawing);
}

CKsDrawObject* CLoadFigure::FindDrawObjectOf(CKsRecord* record)
{
    CKsRecordList* loads = m_pLoadCase ? m_pLoadCase->GetLoads() : nullptr;
    const int row = loads && record ? loads->IndexOf(record) : -1;
    CLoadDrawObject* symbol = GetSymbol(row);
    return symbol && (symbol->m_nFlags & CKsDrawObject::selectable) ? symbol : nullptr;
}

void CLoadFigure::NotifyObjects(const CKsDataCell& cell, int column)
{
    const int row = cell.GetRow();
    CLoadDrawObject* symbol = GetSymbol(row);
    if (!symbol)
        return;
    m_bEcho = 1;
    if (GetView())
        GetView()->BeginRedrawLock();
    switch (column) {
    case colKind: {
        std::int32_t kind = 0;
        cell.GetInt(kind);
        if (kind != symbol->m_nKind) {
            GetLoads()->SetDrawObjectAt(row, createSymbol(row));
            Relayout();
        }
        break;
    }
    case colDirection:
        if (KsBeamEditorVariant::Current().spatialKinds)
            cell.GetInt(symbol->m_nDirection);
        break;
    case colPosition: cell.GetFloat(symbol->m_fPosition); break;
    case colExtent: cell.GetFloat(symbol->m_fExtent); break;
    case colQ1:
        cell.GetFloat(symbol->m_fQ1);
        if (symbol->m_nKind == KsLoadKind::uniform)
            symbol->m_fQ2 = symbol->m_fQ1;
        Relayout();
        break;
    case colQ2: cell.GetFloat(symbol->m_fQ2); Relayout(); break;
    case colSpan: {
        CKsRecord* span = nullptr;
        cell.GetRecordValue(span);
        CKsRecordList* spans = span ? span->GetOwnerList() : nullptr;
        if (spans)
            symbol->m_nSpan = spans->IndexOf(span);
        break;
    }
    default: break;
    }
    if (GetView() && GetView()->GetHost())
        GetView()->GetHost()->Invalidate(false);
    if (GetView())
        GetView()->EndRedrawLock();
    m_bEcho = 0;
}

void CLoadFigure::RowsInserted(const CKsRecordRow&)
{
    Rebuild();
}

void CLoadFigure::RowsRemoved(const CKsRecordRange& removed)
{
    // The deletion of a selection takes each symbol out of the selection before its row goes: the
    // remaining symbols keep their rows until it is over. A selected load removed elsewhere (its
    // row deleted in the table) takes its symbol and its handles with it.
    const std::vector<CKsDrawObject*>& selection = GetSelection();
    const bool selectedGone = std::any_of(selection.begin(), selection.end(), [&removed](CKsDrawObject* symbol) {
        const int row = symbol->GetRow();
        return row >= removed.m_nFirst && row < removed.m_nFirst + removed.m_nCount;
    });
    if (!selection.empty() && !selectedGone)
        return;
    if (selectedGone)
        Select(nullptr, false, false);
    Rebuild();
}

void CLoadFigure::DeleteObject(CKsDrawObject* object)
{
    CKsRecordList* loads = m_pLoadCase ? m_pLoadCase->GetLoads() : nullptr;
    CKsRecord* record = object ? object->GetDataSource() : nullptr;
    const int row = loads && record ? loads->IndexOf(record) : -1;
    if (row < 0)
        return;
    std::unique_ptr<CKsDataDestination> origin = CreateCellOrigin(-1);
    loads->RemoveAt(row, rowFlags, origin.get());
    if (GetSelection().empty())
        Rebuild();
}

void CLoadFigure::BeginResize(CKsDrawObject* object)
{
    m_edgeDrag = {};
    if (auto* uniform = dynamic_cast<CJevnLastDrawObject*>(object))
        m_edgeDrag = {uniform->GetIndex(), uniform->m_nSpan, uniform->m_nSpan};
}

void CLoadFigure::EndResize(CKsDrawObject*, int, KsDevicePoint)
{
    m_edgeDrag = {};
}

void CLoadFigure::DragUniformEdge(CJevnLastDrawObject* symbol, bool rightEdge, float x)
{
    const int row = symbol->GetIndex();
    if (m_edgeDrag.row != row)
        m_edgeDrag = {row, symbol->m_nSpan, symbol->m_nSpan};
    const int spans = GetSpanCountOfModel();
    auto middle = [this](int span) { return GetSpanStart(span) + GetSpanLength(span) / 2; };
    std::vector<int> targets;
    if (rightEdge) {
        for (int span = m_edgeDrag.lastRight + 1; span < spans && x > middle(span); ++span)
            targets.push_back(m_edgeDrag.lastRight = span);
    } else {
        for (int span = m_edgeDrag.lastLeft - 1; span >= 0 && x < middle(span); --span)
            targets.push_back(m_edgeDrag.lastLeft = span);
    }
    if (targets.empty())
        return;
    // Each copy rebuilds the symbols: take what is copied before the first.
    const float q1 = symbol->m_fQ1;
    const int direction = rightEdge ? symbol->m_nDirection : 0;
    for (int span : targets)
        AddLoad(span, KsLoadKind::uniform, 0.0f, 0.0f, q1, 0.0f, direction);
    // The drag goes on with the dragged load's new symbol.
    if (CLoadDrawObject* again = GetSymbol(row))
        Select(again, false, false);
}

int CLoadFigure::AddLoad(int span, int kind, float position, float extent, float q1, float q2, int direction)
{
    if (GetFigureObjectCount() == 0 || !m_binding.GetMainSource() || !m_pLoadCase) {
        KsEditorText::Show(KsEditorText::noLoadCase);
        return -1;
    }
    CKsRecordList* loads = m_pLoadCase->GetLoads();
    if (GetView())
        GetView()->BeginRedrawLock();
    std::unique_ptr<CKsDataDestination> origin = CreateCellOrigin(-1);
    const int before = loads->GetCount();
    loads->Add(true, rowFlags, origin.get());
    int row = loads->GetCount() > before ? loads->GetCount() - 1 : -1;
    if (row >= 0) {
        if (GetSymbolCount() != loads->GetCount())
            Rebuild();
        SetCellIntFromFigure(&m_binding, kind, colKind, row, 0);
        SetLoadSpan(row, span);
        SetCellFloatFromFigure(&m_binding, q1, colQ1, row, 0);
        if (direction > 0)
            SetCellIntFromFigure(&m_binding, direction, colDirection, row, 0);
        if (kind != KsLoadKind::uniform)
            SetLoadPosition(row, position);
        if (kind == KsLoadKind::trapezoid) {
            SetLoadExtent(row, extent);
            SetCellFloatFromFigure(&m_binding, q2, colQ2, row, 0);
        }
        Rebuild();
    }
    if (GetView())
        GetView()->EndRedrawLock();
    return row;
}

int CLoadFigure::AddLoadAt(int kind, float x, float x2)
{
    CKsDrawView* view = GetView();
    if (view && view->m_bSnap) {
        x = view->SnapToGrid(x);
        if (x2 >= 0)
            x2 = view->SnapToGrid(x2);
    }
    const float start = x2 >= 0 ? std::min(x, x2) : x;
    const float end = x2 >= 0 ? std::max(x, x2) : x;
    float position = 0.0f;
    const int span = FindSpanAt(start, position);
    if (span < 0)
        return -1;
    // The intensity of the last load of this kind, else the kind's default, else of any load, else 10.
    float q1 = 0.0f;
    for (int row = GetSymbolCount() - 1; row >= 0 && q1 == 0.0f; --row)
        if (CLoadDrawObject* s = GetSymbol(row); s && s->m_nKind == kind)
            q1 = s->m_fQ1;
    float kindDefault = 0.0f;
    if (m_pLoadCase)
        if (CKsRecord* sample = m_pLoadCase->GetLoads()->CreateListRecord(kind, 0)) {
            kindDefault = sample->GetFieldFloat(CEnkLastKsRec::fieldValue);
            delete sample;
        }
    if (q1 == 0.0f)
        q1 = kindDefault;
    if (q1 == 0.0f && GetSymbolCount() > 0)
        if (CLoadDrawObject* s = GetSymbol(GetSymbolCount() - 1))
            q1 = s->m_fQ1;
    if (q1 == 0.0f)
        q1 = 10.0f;
    float extent = 0.0f, q2 = 0.0f;
    if (kind == KsLoadKind::uniform) {
        position = 0.0f;
    } else if (kind == KsLoadKind::trapezoid) {
        extent = end - start;
        if (extent < 1.0f)
            extent = GetSpanLength(span) - position;
        for (int row = GetSymbolCount() - 1; row >= 0; --row)
            if (CLoadDrawObject* s = GetSymbol(row); s && s->m_nKind == KsLoadKind::trapezoid) {
                q2 = s->m_fQ2;
                break;
            }
        if (std::fabs(q2) > 0.01f)
            q1 = kindDefault;
    }
    return AddLoad(span, kind, position, extent, q1, q2, 0);
}

void CLoadFigure::ChangeLoadKind(CLoadDrawObject* symbol, int kind)
{
    if (symbol && symbol->m_nKind != kind)
        SetCellIntFromFigure(&m_binding, kind, colKind, symbol->GetIndex(), 0);
}

int CLoadFigure::SetLoadSpan(int row, int span)
{
    return SetCellIntFromFigure(&m_binding, span + 1, colSpan, row, 0);
}

int CLoadFigure::SetLoadPosition(int row, float position)
{
    return SetCellFloatFromFigure(&m_binding, position, colPosition, row, 0);
}

int CLoadFigure::SetLoadExtent(int row, float extent)
{
    return SetCellFloatFromFigure(&m_binding, extent, colExtent, row, 0);
}

bool CLoadFigure::CopyToSelection(int row)
{
    std::int32_t kind = 0;
    float q1 = 0, q2 = 0, extent = 0;
    m_binding.GetCellInt(kind, colKind, row);
    m_binding.GetCellFloat(q1, colQ1, row);
    m_binding.GetCellFloat(q2, colQ2, row);
    m_binding.GetCellFloat(extent, colExtent, row);
    // The rows first: a store rebuilds the symbols.
    std::vector<int> others;
    for (CKsDrawObject* symbol : GetSelection())
        if (symbol && symbol->GetIndex() != row)
            others.push_back(symbol->GetIndex());
    for (int other : others) {
        std::int32_t otherKind = 0;
        m_binding.GetCellInt(otherKind, colKind, other);
        if (!SetCellFloatFromFigure(&m_binding, q1, colQ1, other, 0))
            return false;
        if (otherKind != KsLoadKind::trapezoid)
            continue;
        if (kind == KsLoadKind::trapezoid && !SetCellFloatFromFigure(&m_binding, extent, colExtent, other, 0))
            return false;
        if (!SetCellFloatFromFigure(&m_binding, kind == KsLoadKind::trapezoid ? q2 : q1, colQ2, other, 0))
            return false;
    }
    return true;
}

void CLoadFigure::OnSpanLengthChanged()
{
    Rebuild();
}

void CLoadFigure::ShowExtent(float value)
{
    if (m_pExtentSink)
        m_pExtentSink(m_pExtentFrame, value, true);
}

void CLoadFigure::ShowProperties()
{
    if (KsBeamPropertyHook* hook = KsBeamPropertyHook::Installed())
        hook->ShowLoadProperties(*this);
}
