#include "BeamFigure.h"

#include "BeamEditorVariant.h"

#include "BeamViews.h"
#include "EditorTexts.h"
#include "KnuteOpplKBElem.h"
#include "KsDocument.h"
#include "KsDrawColours.h"
#include "KsDrawView.h"
#include "KsDrawing.h"
#include "KsEditData.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsStringTable.h"
#include "KsUserInterface.h"
#include "LoadFigure.h"
#include "StatBjelkKsRec.h"
#include "StavAvsVariabRec.h"
#include "StavKBList.h"
#include "StavKsElem.h"
#include "TGeomKsRec.h"

#include <algorithm>
#include <cmath>

void KsEditorText::Show(int id)
{
    KsMessageBox(KsStringTable::Load(id));
}

namespace {
constexpr unsigned rowFlags = 0x102000;
constexpr float beamDepth = 150.0f;
constexpr KsViewMsg sectionShownChanged = static_cast<KsViewMsg>(32807);

CStatBjelkKsRec* rootOf(const CKsFigure* figure)
{
    CTovDocument* doc = figure->GetDocument();
    return doc ? AsStatBjelkKsRec(doc->GetRootRecord()) : nullptr;
}
}

// ---- figure objects

CSupportFigObj::CSupportFigObj(float x, float y, int kind, bool editable, float scale)
    : m_point{x, y}, m_nKind(kind), m_bEditable(editable), m_fScale(scale)
{
    makeSymbol();
}

void CSupportFigObj::makeSymbol()
{
    while (GetDrawObjectCount() > 0)
        RemoveDrawObjectAt(0);
    if (m_nKind >= 7 && !KsBeamEditorVariant::Current().spatialKinds)
        return;
    if (CSupportDrawObject* symbol = CreateSupportSymbol(m_nKind, m_point.x, m_point.y, m_fScale)) {
        if (!m_bEditable)
            symbol->m_nFlags = 0;
        AddDrawObject(symbol);
    }
}

void CSupportFigObj::SetSupportType(int kind)
{
    if (kind == m_nKind)
        return;
    m_nKind = kind;
    makeSymbol();
}

void CSupportFigObj::MoveBy(float dx)
{
    m_point.x += dx;
    for (CKsDrawObject* o : GetDrawObjects())
        if (auto* symbol = dynamic_cast<CSupportDrawObject*>(o))
            symbol->MoveBy(dx, 0.0f);
}

CBeamFigObj::CBeamFigObj(float x1, float x2, CSupportFigObj* start, CSupportFigObj* end)
    : m_pStart(start), m_pEnd(end)
{
    AddDrawObject(new CBeamDrawObject({{x1, 0.0f}, {x2, -beamDepth}}));
}

CRectDrawObject* CBeamFigObj::GetRect() const
{
    return dynamic_cast<CRectDrawObject*>(GetDrawObjectAt(0));
}

float CBeamFigObj::GetStartX() const
{
    const CKsRect& r = GetRect()->GetRect();
    return std::min(r.p1.x, r.p2.x);
}

float CBeamFigObj::GetEndX() const
{
    const CKsRect& r = GetRect()->GetRect();
    return std::max(r.p1.x, r.p2.x);
}

void CBeamFigObj::MoveBy(float dx, int mode)
{
    GetRect()->MoveByWorld({dx, 0.0f});
    if (mode == 1 && m_pStart)
        m_pStart->MoveBy(dx);
    if (mode == 2 && m_pEnd)
        m_pEnd->MoveBy(dx);
}

void CBeamFigObj::Draw(CKsDrawing* d)
{
    auto* figure = dynamic_cast<CBeamFigure*>(GetFigure());
    const float start = GetStartX(), end = GetEndX();
    // Rectangle and label.
    d->SelectSolidBrush(KsDrawColours::Get(KsDrawColours::fill), true);
    if (figure)
        figure->ExtendWorldRect(start, end, 0.0f, 0.0f, false);
    CKsFigureObject::Draw(d);
    d->RestoreBrush();
    const int index = figure ? figure->GetSpanIndex(this) : GetIndex();
    d->SetTextColor(KsDrawColours::Get(KsDrawColours::label), true);
    d->SetTextAlign(14, true);
    d->SetBkMode(1, true);
    d->TextOut((start + end) / 2, 0.0f, "(" + std::to_string(index + 1) + ")");
    d->RestoreBkMode();
    d->RestoreTextAlign();
    d->RestoreTextColor();
    // Section symbol and name.
    if (figure)
        if (CStatBjelkKsRec* root = figure->GetRoot())
            DrawSectionSymbol(d, root, dynamic_cast<CStavKsElem*>(GetRect()->GetDataSource()), index, start, end,
                              figure->GetSymbolScale(), -1);
    // Dimension line and the segments' chain.
    d->SelectPen(0, 1, KsDrawColours::Get(KsDrawColours::dimensionLine), true);
    d->SetTextColor(KsDrawColours::Get(KsDrawColours::dimensionText), true);
    d->DrawDimensionLine(start, -1500.0f, end, -1500.0f, end - start, nullptr, 35);
    if (auto* rect = dynamic_cast<CBeamDrawObject*>(GetRect()))
        rect->DrawSegmentDimensions(d, -1050.0f);
    d->RestoreTextColor();
    d->RestorePen();
}

void DrawSectionSymbol(CKsDrawing* d, CStatBjelkKsRec* root, CStavKsElem* span, int spanIndex, float start,
                       float end, float s, int segment)
{
    d->SelectSolidBrush(KsDrawColours::Get(KsDrawColours::fill), true);
    const float x0 = (start + end) / 2 - 250.0f * s;
    CKsRecord* geometry = nullptr;
    if (span) {
        // The segment's geometry at its start; a prismatic segment starts at the span's start.
        CKsRecordList* segments = *span->GetListRef(KsList::segments);
        const int index = segment < 0 ? 0 : segment;
        auto* first = segments && index < segments->GetCount()
                          ? dynamic_cast<CStavAvsnittRec*>(segments->GetRecord(index)) : nullptr;
        geometry = first ? first->GetStartGeometry() : nullptr;
    }
    const int kind = segment < 0 ? root->GetSpanGeometryType(spanIndex)
                                 : (geometry ? geometry->GetFieldInt(CTGeomKsRec::fieldKind) : 0);
    float offset = 125.0f * s;
    switch (kind) {
    case 3:
        d->Rectangle(x0 - 125 * s, -350, x0 + 125 * s, -475);
        break;
    case 5:
        d->Rectangle(x0 - 62.5f * s, -350, x0 + 62.5f * s, -600);
        offset = 62.5f * s;
        break;
    case 6: {
        const CKsPoint p[] = {{x0 - 125 * s, -350}, {x0 + 125 * s, -350}, {x0 + 125 * s, -412.5f},
                              {x0 + 62.5f * s, -412.5f}, {x0 + 62.5f * s, -600}, {x0 - 62.5f * s, -600},
                              {x0 - 62.5f * s, -412.5f}, {x0 - 125 * s, -412.5f}};
        d->Polygon(p, 8);
        break;
    }
    case 7: {
        // The first and third corners keep their ±125 unscaled.
        const CKsPoint p[] = {{x0 + 125, -350}, {x0 + 125 * s, -350 - 62.5f * s}, {x0 - 125, -600},
                              {x0 - 125 * s, -350 - 62.5f * s}};
        d->Polygon(p, 4);
        break;
    }
    default:
        // The geometry's own picture reaches from x0 to x0 + 250·s: the name starts clear of it.
        offset = kind == 0 ? 0.0f : 300.0f * s;
        if (span)
            root->DrawSpanSections(span, d, start - 250.0f * s, -350.0f, 250.0f, 250.0f * s, segment);
        break;
    }
    std::string name = geometry ? geometry->GetFieldString(CTGeomKsRec::fieldName) : std::string();
    // The name ends within its span: cut short with "..." where the zoom leaves too little room.
    if (KsDevice* device = name.empty() ? nullptr : d->GetDC()) {
        const float perPixel = std::fabs(d->DeviceToWorldX(1) - d->DeviceToWorldX(0));
        const float room = end - (x0 + offset);
        const auto width = [&](const std::string& text) { return device->GetTextExtent(text).cx * perPixel; };
        if (width(name) > room) {
            while (!name.empty() && width(name + "...") > room) {
                while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80)
                    name.pop_back();
                if (!name.empty())
                    name.pop_back();
            }
            if (!name.empty())
                name += "...";
        }
    }
    if (!name.empty() && KsBeamEditorVariant::Current().namesSections) {
        d->SetTextColor(KsDrawColours::Get(KsDrawColours::label), true);
        d->SetTextAlign(0, true);
        d->SetBkMode(1, true);
        d->TextOut(x0 + offset, -350.0f, name);
        d->RestoreBkMode();
        d->RestoreTextAlign();
        d->RestoreTextColor();
    }
    d->RestoreBrush();
}

// ---- the common base

CBeamOgAvsnFigure::CBeamOgAvsnFigure() = default;

CBeamOgAvsnFigure::~CBeamOgAvsnFigure()
{
    m_bDestroying = 1;
    DeleteAllObjects();
}

CStatBjelkKsRec* CBeamOgAvsnFigure::GetRoot() const
{
    return rootOf(this);
}

void CBeamOgAvsnFigure::AttachDocument()
{
    m_pNodeBinding = std::make_unique<CKnuteOpplVKBInfo>();
    m_pNodeBinding->SetOwner(GetRoot());
}

void CBeamOgAvsnFigure::connect(CKsSpreadInfo& binding, std::initializer_list<int> columns)
{
    binding.SetDestination(nullptr);
    m_defaults.push_back(std::make_unique<CBeamFigDestination>(this, static_cast<CKsFigure*>(this), -1));
    binding.SetDestination(m_defaults.back().get());
    for (int column : columns)
        binding.ConnectColumn(column, std::make_unique<CBeamFigDestination>(this, static_cast<CKsFigure*>(this), column));
}

void CBeamOgAvsnFigure::RefreshFigure()
{
    Lock();
    Rebuild();
    Unlock();
}

std::unique_ptr<CKsDataDestination> CBeamOgAvsnFigure::CreateCellOrigin(int column)
{
    return std::make_unique<CBeamFigDestination>(this, static_cast<CKsFigure*>(this), column);
}

void CBeamOgAvsnFigure::Lock()
{
    if (GetView())
        GetView()->BeginRedrawLock();
}

void CBeamOgAvsnFigure::Unlock()
{
    if (GetView())
        GetView()->EndRedrawLock();
}

// ---- the beam figure

CBeamFigure::CBeamFigure(bool proportional) : m_bProportional(proportional)
{
    const KsBeamEditorVariant& variant = KsBeamEditorVariant::Current();
    SetSizeInView({5000.0f, variant.viewHeight});
    SetWorld({50000.0f, variant.worldHeight}, {500.0f, variant.worldOffsetY});
}

CBeamFigure::~CBeamFigure()
{
    m_bDestroying = 1;
    DeleteAllObjects();
}

void CBeamFigure::AttachDocument()
{
    CBeamOgAvsnFigure::AttachDocument();
    BindNodeTable(m_pNodeBinding.get());
    m_pSpanBinding = std::make_unique<CStavKBInfo>();
    m_pSpanBinding->SetOwner(GetRoot());
    BindSpanTable(m_pSpanBinding.get());
    m_fScale = m_bProportional ? GetTotalLength() * 0.0001f : 1.0f;
}

void CBeamFigure::BindNodeTable(CKnuteOpplVKBInfo* binding)
{
    // The selection is not mirrored into the table's rows by figure-object position (supports and
    // spans alternate here): the frame hears the selected record instead.
    connect(*binding, {CKnuteOpplVKBInfo::columnX, CKnuteOpplVKBInfo::columnType, CKnuteOpplVKBInfo::columnWidth,
                       CKnuteOpplVKBInfo::columnOffset});
}

void CBeamFigure::BindSpanTable(CStavKBInfo* binding)
{
    connect(*binding, {CStavKBInfo::columnLength});
}

bool CBeamFigure::IsEditable()
{
    auto* view = dynamic_cast<CBjelkeGraphicsView*>(GetView());
    return !view || (view->m_nGraphicFlags & CBjelkeGraphicsView::beamEditable) != 0;
}

int CBeamFigure::GetSpanCount() const
{
    int n = 0;
    for (int i = 0; i < GetFigureObjectCount(); ++i)
        n += dynamic_cast<CBeamFigObj*>(FindFigureObject(i)) ? 1 : 0;
    return n;
}

CBeamFigObj* CBeamFigure::GetBeamFigObj(int n) const
{
    return n >= 0 ? dynamic_cast<CBeamFigObj*>(FindFigureObject(2 * n + 1)) : nullptr;
}

CSupportFigObj* CBeamFigure::GetSupportFigObj(int n) const
{
    return n >= 0 ? dynamic_cast<CSupportFigObj*>(FindFigureObject(2 * n)) : nullptr;
}

int CBeamFigure::GetSpanIndex(const CKsFigureObject* object) const
{
    const int i = IndexOfFigureObject(object);
    return i >= 0 && i % 2 == 1 ? i / 2 : -1;
}

int CBeamFigure::GetSupportIndex(const CKsFigureObject* object) const
{
    const int i = IndexOfFigureObject(object);
    return i >= 0 && i % 2 == 0 ? i / 2 : -1;
}

bool CBeamFigure::IsFirstObject(const CKsFigureObject* object) const
{
    return object && GetFigureObjectCount() > 0 && FindFigureObject(0) == object;
}

bool CBeamFigure::IsLastObject(const CKsFigureObject* object) const
{
    return object && GetFigureObjectCount() > 0 && FindFigureObject(GetFigureObjectCount() - 1) == object;
}

float CBeamFigure::GetTotalLength() const
{
    CStatBjelkKsRec* root = GetRoot();
    CKsRecordList* spans = root ? root->GetList(KsList::spans) : nullptr;
    float total = 0.0f;
    for (int i = 0; spans && i < spans->GetCount(); ++i)
        total += spans->GetRecord(i)->GetFieldFloat(CStavKsElem::fieldLength);
    return total;
}

void CBeamFigure::PointToBeamPosition(KsDevicePoint point, float& beamX, float& spanX) const
{
    const float x = ViewToWorld(point).x;
    beamX = spanX = x;
    if (x < 0.0f || GetFigureObjectCount() == 0)
        return;
    for (int i = 0; CBeamFigObj* span = GetBeamFigObj(i); ++i)
        if (span->GetStartX() <= x && x <= span->GetEndX()) {
            spanX = x - span->GetStartX();
            return;
        }
    spanX = x - GetTotalLength();
}

CKsDrawObject* CBeamFigure::FindDrawObjectOf(CKsRecord* record)
{
    CStatBjelkKsRec* root = GetRoot();
    if (!root || !record)
        return nullptr;
    CKsDrawObject* object = nullptr;
    if (dynamic_cast<CKnuteOpplKBElem*>(record)) {
        if (CSupportFigObj* s = GetSupportFigObj(root->GetList(KsList::nodes)->IndexOf(record)))
            object = s->GetDrawObjectAt(0);
    } else if (dynamic_cast<CStavKsElem*>(record)) {
        if (CBeamFigObj* s = GetBeamFigObj(root->GetList(KsList::spans)->IndexOf(record)))
            object = s->GetDrawObjectAt(0);
    }
    return object && object->GetDataSource() == record ? object : nullptr;
}

void CBeamFigure::Rebuild()
{
    CStatBjelkKsRec* root = GetRoot();
    CKsRecordList* nodes = root ? root->GetList(KsList::nodes) : nullptr;
    CKsRecordList* spans = root ? root->GetList(KsList::spans) : nullptr;
    if (!nodes || !spans || nodes->GetCount() == 0 || nodes->GetCount() != spans->GetCount() + 1)
        return;
    m_bStale = false;
    m_pResized = nullptr;
    m_pMoved = nullptr;
    DeleteAllObjects();
    auto kindOf = [&](int j) { return nodes->GetRecord(j)->GetFieldInt(CKnuteOpplKBElem::fieldSupportType); };
    float x = 0.0f;
    auto* support = new CSupportFigObj(0.0f, -beamDepth, kindOf(0), true, m_fScale);
    support->m_pRecord = nodes->GetRecord(0);
    AddFigureObject(support);
    for (int i = 0; i < spans->GetCount(); ++i) {
        const float length = spans->GetRecord(i)->GetFieldFloat(CStavKsElem::fieldLength);
        auto* span = new CBeamFigObj(x, x + length, support, nullptr);
        span->m_pRecord = spans->GetRecord(i);
        support->m_pRight = span;
        AddFigureObject(span);
        x += length;
        support = new CSupportFigObj(x, -beamDepth, kindOf(i + 1), true, m_fScale);
        support->m_pRecord = nodes->GetRecord(i + 1);
        support->m_pLeft = span;
        span->m_pEnd = support;
        AddFigureObject(support);
        ExtendWorldRect(0.0f, x, 0.0f, 0.0f, false);
    }
    if (CTovDocument* doc = GetDocument())
        doc->SendToAllViews(sectionShownChanged, 0, 0);
}

void CBeamFigure::rebuildLoads()
{
    if (m_pLoadFigure)
        m_pLoadFigure->OnSpanLengthChanged();
}

void CBeamFigure::shiftFollowing(CBeamFigObj* span, float dx)
{
    bool after = false;
    for (int i = 0; CBeamFigObj* s = GetBeamFigObj(i); ++i) {
        if (after)
            s->MoveBy(dx, 2);
        after = after || s == span;
    }
}

void CBeamFigure::ResizeObject(CKsFigureObject* object, float endX, bool commitNow)
{
    auto* span = dynamic_cast<CBeamFigObj*>(object);
    if (!span)
        return;
    // No span is made shorter than the editor's least length.
    if (endX - span->GetStartX() >= minimumSpan) {
        const float diff = endX - span->GetEndX();
        if (diff != 0.0f) {
            CRectDrawObject* rect = span->GetRect();
            rect->SetEnd({endX, rect->GetRect().p2.y});
            if (span->m_pEnd)
                span->m_pEnd->MoveBy(diff);
            shiftFollowing(span, diff);
            if (GetView() && GetView()->GetHost())
                GetView()->GetHost()->Invalidate(false);
        }
    }
    if (commitNow)
        WriteSpanLength(span);
    else if (!m_bEcho)
        m_pResized = span;
}

bool CBeamFigure::CanMoveObject(CKsFigureObject* object)
{
    return object && !IsFirstObject(object) && dynamic_cast<CSupportFigObj*>(object);
}

void CBeamFigure::MoveObject(CKsFigureObject* object, float x)
{
    auto* support = dynamic_cast<CSupportFigObj*>(object);
    if (!support)
        return;
    const float left = support->m_pLeft ? support->m_pLeft->GetStartX() : 0.0f;
    const float right = support->m_pRight ? support->m_pRight->GetEndX() : 9999999.0f;
    // Neither span at its sides may become shorter than the least length.
    if (!(left < x && x < right) || (support->m_pLeft && x - left < minimumSpan) ||
        (support->m_pRight && right - x < minimumSpan))
        return;
    const float delta = x - support->m_point.x;
    if (delta == 0.0f)
        return;
    support->MoveBy(delta);
    if (support->m_pLeft) {
        CRectDrawObject* r = support->m_pLeft->GetRect();
        r->SetEnd({r->GetRect().p2.x + delta, r->GetRect().p2.y});
    }
    if (support->m_pRight)
        support->m_pRight->GetRect()->MoveStartBy({delta, 0.0f});
    if (GetView() && GetView()->GetHost())
        GetView()->GetHost()->Invalidate(false);
    if (!m_bEcho)
        m_pMoved = support;
}

void CBeamFigure::CommitChanges()
{
    if (CBeamFigObj* span = m_pResized) {
        m_pResized = nullptr;
        WriteSpanLength(span);
        RebuildIfStale();
        return;
    }
    CSupportFigObj* support = m_pMoved;
    if (!support)
        return;
    m_pMoved = nullptr;
    // Both lengths are taken before either is written: a write makes the figure follow the table.
    const int left = support->m_pLeft ? GetSpanIndex(support->m_pLeft) : -1;
    const int right = support->m_pRight ? GetSpanIndex(support->m_pRight) : -1;
    const float newLeft = support->m_pLeft ? support->m_pLeft->GetLength() : 0.0f;
    const float newRight = support->m_pRight ? support->m_pRight->GetLength() : 0.0f;
    CKsRecordList* spans = GetRoot() ? GetRoot()->GetList(KsList::spans) : nullptr;
    if (!spans)
        return;
    const float oldLeft = left >= 0 ? spans->GetRecord(left)->GetFieldFloat(CStavKsElem::fieldLength) : 0.0f;
    // Both lengths or neither: a refused left store writes nothing more, a refused right store
    // takes the left back; the picture then shows the tables again.
    bool kept = left < 0 || WriteSpanLength(left, newLeft);
    if (kept && right >= 0 && !WriteSpanLength(right, newRight)) {
        if (left >= 0)
            WriteSpanLength(left, oldLeft);
        kept = false;
    }
    if (!kept)
        m_bStale = true;
    RebuildIfStale();
}

int CBeamFigure::WriteSpanLength(CBeamFigObj* span)
{
    return WriteSpanLength(GetSpanIndex(span), span->GetLength());
}

int CBeamFigure::WriteSpanLength(int spanIndex, float length)
{
    if (spanIndex < 0 || !m_pSpanBinding)
        return 0;
    // A length dragged beyond the field's limits is asked about as a typed one is; No refuses it.
    const CKsDataCell cell = m_pSpanBinding->GetCell(CStavKBInfo::columnLength, spanIndex);
    CKsEditData limits;
    limits.SetupFromCell(cell);
    if (!limits.IsWithinFloat(length) && limits.ReportFloatLimits(length, cell) != 0) {
        m_bStale = true;
        return 0;
    }
    const int kept = SetCellFloatFromFigure(m_pSpanBinding.get(), length, CStavKBInfo::columnLength, spanIndex, 0);
    if (!kept)
        m_bStale = true;
    return kept;
}

void CBeamFigure::RebuildIfStale()
{
    if (!m_bStale || m_nDeleting > 0)
        return;
    Lock();
    Rebuild();
    rebuildLoads();
    Unlock();
}

int CBeamFigure::WriteSupportType(CSupportFigObj* support)
{
    if (!m_pNodeBinding)
        return 0;
    return SetCellIntFromFigure(m_pNodeBinding.get(), support->GetSupportType(), CKnuteOpplVKBInfo::columnType,
                                GetSupportIndex(support), 0);
}

void CBeamFigure::NotifyObjects(const CKsDataCell& cell, int column)
{
    CStatBjelkKsRec* root = GetRoot();
    if (!root || (root->IsUpdatingPositions() && root->IsChangingStructure()) || m_bStale)
        return;
    m_bEcho = 1;
    Lock();
    const int row = cell.GetRow();
    CKsRecord* record = cell.GetRecord();
    if (dynamic_cast<CStavKsElem*>(record)) {
        float length = 0.0f;
        if (column == CStavKBInfo::columnLength && cell.GetFloat(length))
            if (CBeamFigObj* span = GetBeamFigObj(row)) {
                ResizeObject(span, span->GetEndX() - span->GetLength() + length, false);
                rebuildLoads();
                if (CTovDocument* doc = GetDocument())
                    doc->SendToAllViews(sectionShownChanged, 0, 0);
            }
    } else if (dynamic_cast<CKnuteOpplKBElem*>(record) && column == CKnuteOpplVKBInfo::columnType) {
        std::int32_t kind = 0;
        if (cell.GetInt(kind))
            if (CSupportFigObj* support = GetSupportFigObj(row))
                SetSupportType(support, kind, false);
    }
    Unlock();
    m_bEcho = 0;
}

void CBeamFigure::RowsInserted(const CKsRecordRow&)
{
    Lock();
    Rebuild();
    rebuildLoads();
    Unlock();
}

void CBeamFigure::RowsRemoved(const CKsRecordRange&)
{
    // While a selection is being deleted its remaining objects must stay: the figure is rebuilt
    // once the deletion is over.
    if (m_nDeleting > 0 || !GetSelection().empty()) {
        m_bStale = true;
        return;
    }
    Lock();
    Rebuild();
    rebuildLoads();
    Unlock();
}

void CBeamFigure::DeleteSelection()
{
    ++m_nDeleting;
    CKsFigure::DeleteSelection();
    --m_nDeleting;
    if (m_bStale) {
        Lock();
        Rebuild();
        rebuildLoads();
        Unlock();
    }
}

void CBeamFigure::Draw(CKsDrawing* drawing)
{
    if (GetFigureObjectCount() > 0)
        CKsFigure::Draw(drawing);
}

bool CBeamFigure::CanAddSpan(float x, int kind)
{
    const int supports = GetFigureObjectCount() > 0 ? GetSpanCount() + 1 : 0;
    if (supports <= 1 && GetSpanCount() == 0)
        return true;
    CSupportFigObj* last = GetSupportFigObj(GetSpanCount());
    const int lastKind = last->GetSupportType();
    const bool beyond = x > last->m_point.x;
    if ((beyond && (lastKind == KsSupportKind::freeEnd || lastKind == KsSupportKind::fixedEnd)) ||
        (!beyond && (kind == KsSupportKind::freeEnd || kind == KsSupportKind::fixedEnd))) {
        KsEditorText::Show(KsEditorText::noSpanBehindEnd);
        return false;
    }
    return true;
}

bool CBeamFigure::CheckSpanLength(float start, float end)
{
    if (end - start >= minimumSpan)
        return true;
    KsEditorText::Show(KsEditorText::badSpanLength);
    return false;
}

void CBeamFigure::AddSpan(float x, int kind)
{
    CStatBjelkKsRec* root = GetRoot();
    auto* spans = root ? dynamic_cast<CStavKBList*>(root->GetList(KsList::spans)) : nullptr;
    if (!spans || !m_pNodeBinding)
        return;
    float start = 0.0f;
    if (GetFigureObjectCount() == 0) {
        if (!CheckSpanLength(0.0f, x))
            return;
        std::unique_ptr<CKsDataDestination> origin = CreateCellOrigin(CKnuteOpplVKBInfo::columnWidth);
        m_pNodeBinding->InsertRows(CKnuteOpplVKBInfo::columnWidth, 0, rowFlags, origin.get());
        Lock();
        Rebuild();
        Unlock();
    } else if (spans->GetCount() > 0) {
        float local = 0.0f;
        const int index = spans->FindSpanAt(x, local);
        if (index >= 0) {
            // Neither part of a split span may be shorter than the least length.
            const float length = spans->GetRecord(index)->GetFieldFloat(CStavKsElem::fieldLength);
            if (local < minimumSpan || length - local < minimumSpan) {
                KsEditorText::Show(KsEditorText::badSpanLength);
                return;
            }
            SplitSpan(kind, local, index);
            return;
        }
        start = GetTotalLength();
    }
    if (CheckSpanLength(start, x))
        AppendSpan(kind, x);
}

void CBeamFigure::AppendSpan(int kind, float x)
{
    Lock();
    std::unique_ptr<CKsDataDestination> origin = CreateCellOrigin(CStavKBInfo::columnLength);
    m_pSpanBinding->InsertRows(CStavKBInfo::columnLength, m_pSpanBinding->GetRowCount(), rowFlags, origin.get());
    Rebuild();
    rebuildLoads();
    if (CBeamFigObj* last = GetBeamFigObj(GetSpanCount() - 1)) {
        ResizeObject(last, x, true);
        if (CSupportFigObj* end = last->m_pEnd)
            SetSupportType(end, kind, true);
    }
    Unlock();
    RebuildIfStale();
}

void CBeamFigure::SplitSpan(int kind, float localX, int i)
{
    CBeamFigObj* span = GetBeamFigObj(i);
    if (!span)
        return;
    const float startX = span->GetStartX(), endX = span->GetEndX();
    Lock();
    std::unique_ptr<CKsDataDestination> origin = CreateCellOrigin(CKnuteOpplVKBInfo::columnType);
    m_pNodeBinding->InsertRows(CKnuteOpplVKBInfo::columnType, i + 1, rowFlags, origin.get());
    Rebuild();
    if (CSupportFigObj* support = GetSupportFigObj(i + 1)) {
        if (kind != KsSupportKind::userDefined)
            SetSupportType(support, kind, true);
        if (support->m_pLeft)
            ResizeObject(support->m_pLeft, startX + localX, true);
        AssignStandardSection(i);
        if (support->m_pRight)
            ResizeObject(support->m_pRight, endX, true);
        if (kind == KsSupportKind::userDefined)
            SetSupportType(support, kind, true);
    }
    rebuildLoads();
    Unlock();
    RebuildIfStale();
}

bool CBeamFigure::SetSupportType(CSupportFigObj* support, int kind, bool checked)
{
    if (!support)
        return false;
    if (checked && (kind == KsSupportKind::freeEnd || kind == KsSupportKind::fixedEnd) && !IsEndObject(support)) {
        KsEditorText::Show(KsEditorText::innerCantileverOrFixed);
        return false;
    }
    support->SetSupportType(kind);
    if (GetView() && GetView()->GetHost())
        GetView()->GetHost()->Invalidate(false);
    return !checked || WriteSupportType(support);
}

void CBeamFigure::AssignStandardSection(int spanIndex)
{
    if (CStatBjelkKsRec* root = GetRoot())
        root->SetSpanStandardGeometry(spanIndex);
}

bool CBeamFigure::CanDeleteSupport(CSupportFigObj* support) const
{
    return support && !IsFirstObject(support) && GetSpanCount() + 1 >= 2;
}

void CBeamFigure::DeleteSupport(CSupportFigObj* support)
{
    CStatBjelkKsRec* root = GetRoot();
    CKsRecordList* nodes = root ? root->GetList(KsList::nodes) : nullptr;
    CKsRecordList* spans = root ? root->GetList(KsList::spans) : nullptr;
    CKsRecord* record = support->m_pRecord;
    const int index = nodes && record ? nodes->IndexOf(record) : -1;
    if (index <= 0)
        return;
    // Index, neighbours and lengths are read before the row goes.
    const bool hasLeft = index - 1 < spans->GetCount();
    const bool hasRight = index < spans->GetCount();
    float total = 0.0f;
    if (hasLeft)
        total += spans->GetRecord(index - 1)->GetFieldFloat(CStavKsElem::fieldLength);
    if (hasRight)
        total += spans->GetRecord(index)->GetFieldFloat(CStavKsElem::fieldLength);
    Lock();
    m_bStale = true;
    std::unique_ptr<CKsDataDestination> origin = CreateCellOrigin(-1);
    nodes->RemoveAt(index, rowFlags, origin.get());
    if (hasRight)
        WriteSpanLength(index - 1, total);
    Unlock();
}

void CBeamFigure::DeleteSpan(CBeamFigObj* span)
{
    CStatBjelkKsRec* root = GetRoot();
    CKsRecordList* spans = root ? root->GetList(KsList::spans) : nullptr;
    CKsRecord* record = span->m_pRecord;
    const int index = spans && record ? spans->IndexOf(record) : -1;
    if (index < 0 || !spans->CanRemoveAt(index))
        return;
    Lock();
    m_bStale = true;
    std::unique_ptr<CKsDataDestination> origin = CreateCellOrigin(-1);
    spans->RemoveAt(index, rowFlags, origin.get());
    Unlock();
}

void CBeamFigure::DeleteObject(CKsDrawObject* object)
{
    if (!object)
        return;
    if (auto* support = dynamic_cast<CSupportFigObj*>(object->m_pOwner)) {
        if (CanDeleteSupport(support))
            DeleteSupport(support);
    } else if (auto* span = dynamic_cast<CBeamFigObj*>(object->m_pOwner)) {
        DeleteSpan(span);
    }
    if (m_nDeleting == 0 && m_bStale) {
        Lock();
        Rebuild();
        rebuildLoads();
        Unlock();
    }
}

bool CBeamFigure::CanDeleteSelection(int row)
{
    if (!CKsFigure::CanDeleteSelection(row))
        return false;
    const std::vector<CKsDrawObject*>& selection = GetSelection();
    if (selection.size() > 1)
        return true;
    if (auto* support = dynamic_cast<CSupportFigObj*>(selection.front()->m_pOwner))
        return CanDeleteSupport(support);
    return true;
}

bool CBeamFigure::CanShowProperties()
{
    const std::vector<CKsDrawObject*>& selection = GetSelection();
    if (selection.empty())
        return false;
    if (selection.size() == 1)
        return KsBeamEditorVariant::Current().spanProperties ||
               !dynamic_cast<CBeamFigObj*>(selection.front()->m_pOwner);
    return std::all_of(selection.begin(), selection.end(),
                       [](CKsDrawObject* o) { return dynamic_cast<CSupportFigObj*>(o->m_pOwner) != nullptr; });
}

void CBeamFigure::ShowProperties()
{
    if (KsBeamPropertyHook* hook = KsBeamPropertyHook::Installed())
        hook->ShowBeamProperties(*this);
}

// KsBeamEditorVariant ----------------------------------------------------------------------------

namespace {
const KsBeamEditorVariant g_continuousBeam;
const KsBeamEditorVariant* g_editorVariant = &g_continuousBeam;
}

const KsBeamEditorVariant& KsBeamEditorVariant::Current()
{
    return *g_editorVariant;
}

void KsBeamEditorVariant::Set(const KsBeamEditorVariant* variant)
{
    g_editorVariant = variant ? variant : &g_continuousBeam;
}
