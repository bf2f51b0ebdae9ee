/*
 * Draws a continuous beam span by span and lays result curves, value labels and a title over it,
 * one figure per quantity. The view picks the figures from the calculation state and the selected
 * combination, fits their width to the beam and the zoom to the window. Each figure reads the
 * spans from the document's beam root, and on every draw gathers its points first, settles a scale
 * from them and then draws with that scale. Changed span lengths lead to a redraw through a
 * binding on the span list, while a changed calculation state or selection makes the view build
 * its figures anew. The colour source and the two view hooks are shared by all views of the
 * program.
 */
#include "BjelkeFigure.h"

#include "ForceResultRecords.h"
#include "ResultRecords.h"
#include "KombKBRec.h"
#include "KombinasjonerKBList.h"
#include "KsCountrySettings.h"
#include "KsDestinations.h"
#include "KsDocument.h"
#include "KsDrawing.h"
#include "KsDrawViewHost.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsRuler.h"
#include "KsSpreadInfo.h"
#include "KsStringTable.h"
#include "KsTverrElem.h"
#include "KsViewInterfaces.h"
#include "StatBjelkKsRec.h"
#include "StatikkObject.h"
#include "StavKsElem.h"
#include "BeamReportTexts.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {
// The beam programs' default drawing colours, 0x00BBGGRR.
constexpr KsColorRef g_defaultColours[] = {
    0xC0C0C0, 0xC0C0C0, 0x000000, 0x000000, 0x808080, 0x808080, 0x0000FF, 0x000000, 0x000000,
    0x808080, 0xC0C0C0, 0x800080, 0x800080, 0x800080, 0x800080, 0x004080, 0x004080, 0xFF0000,
    0x0000FF, 0x8080FF, 0x0000FF, 0xFF0000, 0x004080, 0x0000FF, 0x80FFFF, 0x80FFFF,
};
// While this is empty, Get answers from the default table above.
std::function<KsColorRef(int)> g_colourSource;

// Both hooks may be empty: without the first a click opens no dialog, without the second the view
// builds its own set of figures.
CTKombKBSnittGrafView::MinMaxDialogHook g_minMaxDialog;
CTKombKBSnittGrafView::FigureSetHook g_figureSet;

// A changed span length redraws the figure.
class SpanTarget : public KsFigureTarget {
public:
    explicit SpanTarget(std::function<void()> redraw) : m_redraw(std::move(redraw)) {}
    void OnCellChanged(const CKsDataCell&, CKsDataDestination*) override { m_redraw(); }
    void Redraw() override { m_redraw(); }
    void Rebuild() override { m_redraw(); }

private:
    std::function<void()> m_redraw;
};

// The figure's binding: the span list with the span length in column 0, whose changes redraw.
class SpanBinding : public CKsSpreadInfo {
public:
    SpanBinding(CKsRecordList* spans, std::function<void()> redraw) : m_target(std::move(redraw))
    {
        // The destination made for column 0 keeps the address of m_target. That member is built
        // after the base class and before this body runs, so the address is already usable here.
        SetMainSource(spans);
        SetColumn(0, CStavKsElem::fieldLength, -1, nullptr);
        ConnectColumn(0, std::make_unique<CKsFigDestination>(&m_target, 0));
    }
    // Disconnecting in the body matters: m_target is destroyed right after it and the base class
    // last, so a later disconnect would leave the column pointing at a destroyed target.
    ~SpanBinding() override { Disconnect(); }

private:
    SpanTarget m_target;
};

// Answers null both for a null span and for a span that has no such list, so callers test one
// pointer.
CKsRecordList* sectionsOf(CStavKsElem* span)
{
    CKsRecordList** slot = span ? span->GetListRef(KsList::sections) : nullptr;
    return slot ? *slot : nullptr;
}
}

KsColorRef KsBeamColours::Get(int index)
{
    // An installed source receives the index unchecked. The table answers 0, which is black, for
    // an index outside it.
    if (g_colourSource)
        return g_colourSource(index);
    return index >= 0 && index < static_cast<int>(std::size(g_defaultColours)) ? g_defaultColours[index] : 0;
}

void KsBeamColours::SetSource(std::function<KsColorRef(int)> source)
{
    // An empty function brings the default table back. Nothing is redrawn here, so figures already
    // shown keep their colours until their next draw.
    g_colourSource = std::move(source);
}

// CBjelkeFigure ----------------------------------------------------------------------------------

CBjelkeFigure::CBjelkeFigure(float viewExtent, float worldExtent, float worldOffset)
{
    // 300 view units for 3000 world units make 0.1 view unit per world unit in height, and the
    // offset of 1500 puts the beam's axis at mid-height.
    SetSizeInView({viewExtent, 300.0f});
    SetWorld({worldExtent, 3000.0f}, {worldOffset, 1500.0f});
}

CBjelkeFigure::~CBjelkeFigure()
{
    m_bDestroying = 1;
}

void CBjelkeFigure::AttachDocument(CTovDocument* document)
{
    SetDocument(document);
    // The old binding goes before the root changes, so it is never left on the former document's
    // spans. A null document leaves the figure without root and spans, and it then draws nothing.
    m_pSpanInfo.reset();
    m_pRoot = document ? AsStatBjelkKsRec(document->GetRootRecord()) : nullptr;
    if (CKsRecordList* spans = GetSpans())
        m_pSpanInfo = std::make_unique<SpanBinding>(spans, [this] { Redraw(); });
}

CKsRecordList* CBjelkeFigure::GetSpans() const
{
    return m_pRoot ? m_pRoot->GetList(KsList::spans) : nullptr;
}

// Without a root or a span list the length is 0, which callers take as nothing to fit to.
float CBjelkeFigure::GetBeamLength() const
{
    CKsRecordList* spans = GetSpans();
    float length = 0.0f;
    for (int i = 0; spans && i < spans->GetCount(); ++i)
        length += spans->GetRecord(i)->GetFieldFloat(CStavKsElem::fieldLength);
    return length;
}

void CBjelkeFigure::Redraw()
{
    // A figure outside a view, or in a view without a host, has no window to invalidate, so the
    // call does nothing.
    if (CKsDrawView* view = GetView(); view && view->GetHost())
        view->GetHost()->Invalidate(true);
}

void CBjelkeFigure::OnRowsInserted(const void*)
{
    Redraw();
}

void CBjelkeFigure::OnRowsRemoved(const void*)
{
    Redraw();
}

void CBjelkeFigure::UpdateObjects(const void*, CKsDataDestination*)
{
    Redraw();
}

// Called by Draw for each span, just after its rectangle and inside the beam's drawing settings.
// An override must restore whatever it selects, since Draw unwinds its own pen and brush
// afterwards.
void CBjelkeFigure::DrawSpanHook(CKsDrawing*, CStavKsElem*, int, const CKsRect&) {}

void CBjelkeFigure::Draw(CKsDrawing* drawing)
{
    CKsRecordList* spans = GetSpans();
    if (!drawing || !spans || spans->GetCount() == 0)
        return;
    using namespace KsBeamColours;
    float top = 0.0f, bottom = 0.0f;
    // A virtual call, so a derived figure can shorten the support lines, for instance to keep them
    // clear of a title.
    GetSupportLineEnds(drawing, top, bottom);
    drawing->SetMapMode(1, true);
    drawing->SetViewportOrg(0, 0, true);
    drawing->SelectSolidBrush(Get(beamFill), true);
    drawing->SelectPen(0, 1, Get(beamOutline), true);
    auto dotted = [&](float x) {
        drawing->SelectPen(2, 1, Get(supportLine), true);
        drawing->MoveTo(x, top);
        drawing->LineTo(x, bottom);
        drawing->RestorePen();
    };
    // x runs along the beam and is each span's left support. Spans of 4000 and 6000 give
    // rectangles from 0 to 4000 and from 4000 to 10000.
    float x = 0.0f;
    for (int i = 0; i < spans->GetCount(); ++i) {
        auto* span = dynamic_cast<CStavKsElem*>(spans->GetRecord(i));
        if (!span)
            continue;
        const float length = span->GetFieldFloat(CStavKsElem::fieldLength);
        dotted(x);
        const CKsRect rect{{x, bandHeight / 2.0f}, {x + length, -bandHeight / 2.0f}};
        drawing->Rectangle(rect.p1.x, rect.p1.y, rect.p2.x, rect.p2.y);
        DrawSpanHook(drawing, span, i, rect);
        x += length;
    }
    // The loop draws the left support of each span, so the beam's right end needs this last line:
    // two spans have three supports.
    dotted(x);
    // The settings are restored in the reverse order of their selection.
    drawing->RestorePen();
    drawing->RestoreBrush();
    drawing->RestoreViewportOrg();
    drawing->RestoreMapMode();
}

void CBjelkeFigure::GetSupportLineEnds(CKsDrawing*, float& top, float& bottom) const
{
    // In a view the line spans the figure's whole world height around the axis: a height of 3000
    // with offset 1500 gives 1500 and -1500. A figure whose offset is not half its height gets
    // unequal ends. Outside a view the ends are symmetrical about the axis.
    if (GetView()) {
        top = GetWorldSize().height - GetWorldOffset().y;
        bottom = -GetWorldOffset().y;
    } else {
        top = GetWorldSize().height / 2.0f;
        bottom = -top;
    }
}

// Both ends of a span belong to it and the first match wins, so a point on an inner support falls
// to the span on its left. With spans of 4000 and 6000, x = 4000 answers span 0, and x = 4001
// answers span 1 with start 4000. Outside the beam the answer is -1 and spanStart is left
// untouched.
int CBjelkeFigure::FindSpanAt(float x, float* spanStart) const
{
    CKsRecordList* spans = GetSpans();
    if (!spans || x < 0.0f)
        return -1;
    float start = 0.0f;
    for (int i = 0; i < spans->GetCount(); ++i) {
        const float length = spans->GetRecord(i)->GetFieldFloat(CStavKsElem::fieldLength);
        if (x >= start && x <= start + length) {
            if (spanStart)
                *spanStart = start;
            return i;
        }
        start += length;
    }
    return -1;
}

void CBjelkeFigure::PointToBeamPosition(KsDevicePoint point, float& beamX, float& spanX) const
{
    float x = ViewToWorld(point).x;
    if (CKsDrawView* view = GetView())
        x = view->SnapToGrid(x);
    // Both outputs start as the plain position, which stands for points left of the beam and for a
    // beam without spans. Inside the beam spanX alone is changed.
    beamX = spanX = x;
    CKsRecordList* spans = GetSpans();
    if (x < 0.0f || !spans || spans->GetCount() == 0)
        return;
    float start = 0.0f;
    const int index = FindSpanAt(x, &start);
    if (index >= 0) {
        spanX = x - start;
        return;
    }
    float total = 0.0f;
    for (int i = 0; i < spans->GetCount(); ++i)
        total += spans->GetRecord(i)->GetFieldFloat(CStavKsElem::fieldLength);
    // Right of the beam both outputs become the distance past its end: on a beam of 10000, x =
    // 10300 gives 300.
    beamX = spanX = x - total;
}

// CMinMaxFigure ----------------------------------------------------------------------------------

CMinMaxFigure::CMinMaxFigure(float viewExtent, float worldExtent, float worldOffset, int listId, int index,
                             int firstField, int secondField, bool sign, bool capped, bool negate, int titleId)
    : CBjelkeFigure(viewExtent, worldExtent, worldOffset), m_nListId(listId), m_nIndex(index),
      m_nFirstField(firstField), m_nSecondField(secondField), m_bSign(sign), m_bCapped(capped), m_bNegate(negate),
      m_nTitleId(titleId)
{
    // A figure with one curve needs less room below the axis, so it is made lower than the base
    // figure.
    if (secondField == -1) {
        // Only the upper half: the offset at half the band plus 500.
        CKsSize view = GetSizeInView();
        CKsSize world = GetWorldSize();
        const float offsetY = bandHeight / 2.0f + 500.0f;
        // The factor 0.1 keeps the base figure's ratio of view to world height, and the 50 and 500
        // added for a title keep it too. Changing one of a pair without the other would stretch
        // the figure vertically.
        view.height = view.height / 2.0f + 0.1f * offsetY;
        world.height = offsetY + world.height / 2.0f;
        if (titleId != 0) {
            view.height += 50.0f;
            world.height += 500.0f;
        }
        SetSizeInView(view);
        SetWorld(world, {GetWorldOffset().x, offsetY});
    }
}

// Looks in the section's own list first and then in the list of its statics record. missing tells
// that there is no list at all, while a null answer with missing false means the index lies
// outside the list.
CKsRecord* CMinMaxFigure::ResultOf(CKsTverrElem* section, bool& missing) const
{
    CKsRecordList* list = section ? section->GetList(m_nListId) : nullptr;
    if (!list && section)
        if (CKsRecord* statics = section->GetStatikkTverr())
            if (CKsRecordList** slot = statics->GetListRef(m_nListId))
                list = *slot;
    missing = list == nullptr;
    return list && m_nIndex >= 0 && m_nIndex < list->GetCount() ? list->GetRecord(m_nIndex) : nullptr;
}

float CMinMaxFigure::ValueOf(CKsRecord* record, int field) const
{
    float value = record ? record->GetFieldFloat(field) : 0.0f;
    // The cap limits the magnitude and keeps the sign, so a large negative value stays negative.
    if (m_bCapped && std::fabs(value) > capLimit)
        value = std::copysign(capLimit, value);
    return value;
}

// Keeps the turning points of a curve, fed point by point. State 3 means the curve was rising, 4
// falling, 2 level, and 1 marks the last point, which is kept in any case. A turn is seen one
// point late, so the previous point is stored. Starting from state 0 and zeros, the values 0, 30,
// 50, 20, 0 keep 0, 50 and the last 0.
void CMinMaxFigure::AddExtremePoint(Collector& c, float x, float value, std::vector<CMinMaxPoint>& list)
{
    switch (c.state) {
    case 1: list.push_back({x, value}); break;
    case 0:
        if (c.previousX == 0.0f && c.previousValue == 0.0f)
            list.push_back({c.previousX, c.previousValue});
        break;
    case 3:
        // A maximum counts above the axis and a minimum below it, so a dip that stays positive
        // gets no label. At a support both spans deliver a point at the same x: a shear jump from
        // -60 to 50 stores -60 at the jump, and 50 once the following value is lower.
        if (value < c.previousValue && c.previousValue > 0.0f)
            list.push_back({c.previousX, c.previousValue});
        break;
    case 4:
        if (value > c.previousValue && c.previousValue < 0.0f)
            list.push_back({c.previousX, c.previousValue});
        break;
    case 2:
        if ((value < c.previousValue && c.previousValue > 0.0f) || (value > c.previousValue && c.previousValue < 0.0f))
            list.push_back({c.previousX, c.previousValue});
        break;
    default: break;
    }
    c.state = value == c.previousValue ? 2 : value > c.previousValue ? 3 : 4;
    c.previousX = x;
    c.previousValue = value;
}

bool CMinMaxFigure::SummaryPoint(CStavKsElem* span, int xField, int valueField, CMinMaxPoint& point) const
{
    CKsRecordList** slot = span ? span->GetListRef(KsList::spanForces) : nullptr;
    CKsRecordList* summaries = slot ? *slot : nullptr;
    CKsRecord* summary = nullptr;
    // A combination's summary is found by its record, an envelope's by its index. For other result
    // lists there is no summary, and the curve passes through the sections alone.
    if (summaries && m_nListId == KsList::sectionCombination && m_pCombination)
        summary = KsResultList::Find(summaries, m_pCombination);
    else if (summaries && m_nListId == KsList::sectionExtremes && m_nIndex >= 0 && m_nIndex < summaries->GetCount())
        summary = summaries->GetRecord(m_nIndex);
    if (!summary)
        return false;
    point = {summary->GetFieldFloat(xField), summary->GetFieldFloat(valueField)};
    // A position or value that is not finite is refused, as it would spoil the scale and the
    // curve.
    return std::isfinite(point.x) && std::isfinite(point.value);
}

bool CMinMaxFigure::PeakBetweenSections(CStavKsElem* span, int field, CMinMaxPoint& peak) const
{
    return field == CTKombKBSnittRec::fieldMyMin &&
           SummaryPoint(span, CFeltKreftKBRec::fieldMomentPosition, CFeltKreftKBRec::fieldSpanMoment, peak);
}

// Fills the points of one curve in positions from the span's start. Field -1 gives the section
// positions with value 0. False means a section lacks its result, and the points gathered so far
// are then incomplete. A span without sections answers true with no points.
bool CMinMaxFigure::SpanPoints(CStavKsElem* span, int field, std::vector<CMinMaxPoint>& points) const
{
    points.clear();
    CKsRecordList* sections = sectionsOf(span);
    const int count = sections ? sections->GetCount() : 0;
    CMinMaxPoint peak{};
    bool between = field != -1 && span && PeakBetweenSections(span, field, peak);
    // The other curve passes through the peak too where both coincide on either side of it (one
    // combination's least and largest moment): the two meet there as everywhere else.
    const bool borrowed = !between && field != -1 && field == m_nSecondField && m_nFirstField != -1 && span &&
                          PeakBetweenSections(span, m_nFirstField, peak);
    between = between || borrowed;
    CKsRecord* previous = nullptr;
    for (int j = 0; j < count; ++j) {
        auto* section = dynamic_cast<CKsTverrElem*>(sections->GetRecord(j));
        bool missing = false;
        CKsRecord* record = ResultOf(section, missing);
        // A section without results, or without a record at the index, ends the drawing.
        if (missing || !record)
            return false;
        const float x = section->GetPosition();
        if (between && peak.x < x) {
            const bool coincide = !borrowed || (previous && ValueOf(previous, field) == ValueOf(previous, m_nFirstField) &&
                                                ValueOf(record, field) == ValueOf(record, m_nFirstField));
            // The peak goes in before the first section to its right: sections at 0, 1000 and 2000
            // with a peak at 1400 give 0, 1000, 1400, 2000. A peak exactly on a section is left
            // out, because that section already has a point there.
            if (coincide && !points.empty() && peak.x > points.back().x)
                points.push_back(peak);
            between = false;
        }
        previous = record;
        points.push_back({x, field == -1 ? 0.0f : ValueOf(record, field)});
    }
    return true;
}

bool CMinMaxFigure::CollectPoints()
{
    // Starting at the smallest normal positive float keeps the later divisor above zero even if
    // every value is 0.
    m_fLargest = FLT_MIN;
    // Starting both at 0 keeps the axis within the range, so a curve wholly on one side asks for
    // no room on the other.
    m_fHighest = m_fLowest = 0.0f;
    m_first.clear();
    m_second.clear();
    // The collectors live across the spans, so that a turning point at a support is judged with
    // points from both sides of it.
    Collector first, second;
    CKsRecordList* spans = GetSpans();
    if (!spans)
        return false;
    float start = 0.0f;
    std::vector<CMinMaxPoint> points;
    for (int i = 0; i < spans->GetCount(); ++i) {
        auto* span = dynamic_cast<CStavKsElem*>(spans->GetRecord(i));
        const bool lastSpan = i == spans->GetCount() - 1;
        if (!SpanPoints(span, -1, points))
            return false;
        for (const CMinMaxPoint& p : points)
            ExtendWorldRect(start + p.x, start + p.x, 0.0f, 0.0f, false);
        const struct {
            int field;
            Collector& collector;
            std::vector<CMinMaxPoint>& list;
        } curves[] = {{m_nFirstField, first, m_first}, {m_nSecondField, second, m_second}};
        for (const auto& curve : curves) {
            if (curve.field == -1)
                continue;
            if (!SpanPoints(span, curve.field, points))
                return false;
            for (std::size_t j = 0; j < points.size(); ++j) {
                const float x = start + points[j].x, value = points[j].value;
                // The state must be set before the call, because AddExtremePoint acts on it and
                // then overwrites it. Without it the curve's end at the last support would get no
                // label.
                if (lastSpan && j + 1 == points.size())
                    curve.collector.state = 1;
                AddExtremePoint(curve.collector, x, value, curve.list);
                m_fLargest = std::max(m_fLargest, std::fabs(value));
                m_fHighest = std::max(m_fHighest, value), m_fLowest = std::min(m_fLowest, value);
            }
        }
        if (span)
            start += span->GetFieldFloat(CStavKsElem::fieldLength);
    }
    return true;
}

// Scales the largest magnitude to 1000 world units: a largest value of 250 gives 4. A negative
// answer plots positive values downwards, and 0 means the values are too small to draw.
float CMinMaxFigure::Scale() const
{
    if (m_fLargest < SmallestMagnitude())
        return 0.0f;
    const float k = 1000.0f / m_fLargest;
    return m_bNegate || (m_bSign && m_bCapped) ? -k : k;
}

float CMinMaxFigure::TitleTop() const
{
    const float offset = GetWorldOffset().y;
    return GetView() ? std::max(offset, GetWorldSize().height - offset) : offset;
}

// Answers 0 outside a view or without a device, which callers take as no text to make room for.
// Taking the difference of two converted positions cancels the origin, and the absolute value
// removes the axis direction.
float CMinMaxFigure::TextHeight(CKsDrawing* drawing) const
{
    KsDevice* device = GetView() ? drawing->GetDC() : nullptr;
    if (!device)
        return 0.0f;
    return std::fabs(drawing->DeviceToWorldY(0) - drawing->DeviceToWorldY(device->GetTextMetrics().height));
}

void CMinMaxFigure::GetSupportLineEnds(CKsDrawing* drawing, float& top, float& bottom) const
{
    CBjelkeFigure::GetSupportLineEnds(drawing, top, bottom);
    const float text = TextHeight(drawing);
    // The lines end a quarter of a text height below the title: with the title's top at 1500 and
    // text 100 high they stop at 1375.
    if (m_nTitleId != 0 && text > 0.0f)
        top = TitleTop() - 1.25f * text;
}

// Lowers the plain scale where the curves and their labels would run into the title or out of the
// figure. It never enlarges the scale and it keeps the sign. Text has a fixed size on screen, so
// its world height grows as the view is zoomed out and the curves must yield.
float CMinMaxFigure::FittedScale(CKsDrawing* drawing) const
{
    const float k = Scale();
    const float text = TextHeight(drawing);
    if (k == 0.0f || text == 0.0f)
        return k;
    const float gap = text / 4.0f;
    // Room above the axis up to the title's band, below it down to the figure's bottom.
    const float above = TitleTop() - (m_nTitleId != 0 ? text + gap : 0.0f) - gap - text;
    const float below = GetWorldOffset().y - gap - text;
    // With a negative scale the negative values point upwards, so the lowest value decides the
    // room needed above the axis and the highest the room below.
    const float up = k > 0.0f ? m_fHighest : -m_fLowest;
    const float down = k > 0.0f ? -m_fLowest : m_fHighest;
    float magnitude = std::fabs(k);
    if (up > 0.0f)
        magnitude = std::min(magnitude, above / up);
    if (down > 0.0f)
        magnitude = std::min(magnitude, below / down);
    // With the title's top at 1500 and text 400 high the gap is 100 and 500 remain above the axis,
    // so a highest value of 250 lowers a scale of 4 to 2. Where no room remains, the scale stops
    // at 0 instead of changing sign.
    return std::copysign(std::max(magnitude, 0.0f), k);
}

void CMinMaxFigure::Draw(CKsDrawing* drawing)
{
    // The points must be gathered first, as the scale, the span hook and the labels all use them.
    // If any section lacks its result, not even the beam is drawn.
    if (!drawing || !CollectPoints())
        return;
    m_fShownScale = FittedScale(drawing);
    CBjelkeFigure::Draw(drawing);
    DrawLabels(drawing);
    DrawTitle(drawing);
}

void CMinMaxFigure::DrawSpanHook(CKsDrawing* drawing, CStavKsElem* span, int, const CKsRect& spanRect)
{
    if (m_fLargest < SmallestMagnitude())
        return;
    const float k = m_fShownScale;
    using namespace KsBeamColours;
    // The second field's curve first (the first's with the sign flag), in the first curve colour.
    const int firstDrawn = m_bSign ? m_nFirstField : m_nSecondField;
    const int secondDrawn = m_bSign ? m_nSecondField : m_nFirstField;
    drawing->SelectPen(0, 1, Get(firstCurve), true);
    DrawCurve(drawing, span, spanRect.p1.x, firstDrawn, k);
    drawing->RestorePen();
    drawing->SelectPen(0, 1, Get(secondCurve), true);
    DrawCurve(drawing, span, spanRect.p1.x, secondDrawn, k);
    drawing->RestorePen();
}

void CMinMaxFigure::DrawCurve(CKsDrawing* drawing, CStavKsElem* span, float start, int field, float k)
{
    std::vector<CMinMaxPoint> points;
    if (field == -1)
        return;
    // The answer needs no test here, since Draw has stopped already if any span's points were
    // incomplete.
    SpanPoints(span, field, points);
    bool first = true;
    float x0 = 0.0f, y0 = 0.0f, v0 = 0.0f;
    for (const CMinMaxPoint& p : points) {
        const float value = p.value;
        const float x = start + p.x;
        const float y = value * k;
        // The first point acts as its own predecessor, so its connecting line has no length and
        // just its ordinate shows.
        if (first) {
            x0 = x, y0 = y, v0 = value;
            first = false;
        }
        // Fills the part of a capped curve beyond the level 1.0, which lies at height k. The fill
        // comes before the curve's lines so that they stay visible on top of it.
        if (m_bCapped && (std::fabs(value) >= 1.0f || std::fabs(v0) >= 1.0f)) {
            drawing->SelectSolidBrush(KsBeamColours::Get(KsBeamColours::capFill), true);
            std::vector<CKsPoint> fill;
            if (std::fabs(v0) >= 1.0f && std::fabs(value) >= 1.0f) {
                fill = {{x0, k}, {x0, y0}, {x, y}, {x, k}};
            } else {
                // The crossing of the level 1.0 between the two sections.
                const float xc = value != v0 ? x0 + (1.0f - v0) / (value - v0) * (x - x0) : x0;
                if (std::fabs(v0) >= 1.0f)
                    fill = {{x0, k}, {x0, y0}, {xc, k}};
                else
                    fill = {{xc, k}, {x, y}, {x, k}};
            }
            drawing->Polygon(fill.data(), static_cast<int>(fill.size()));
            drawing->RestoreBrush();
        }
        drawing->MoveTo(x0, y0);
        drawing->LineTo(x, y);
        drawing->MoveTo(x, y);
        // The line from each point down to the axis gives the curve its hatching.
        drawing->LineTo(x, 0.0f);
        x0 = x, y0 = y, v0 = value;
    }
}

void CMinMaxFigure::DrawLabels(CKsDrawing* drawing)
{
    const float k = m_fShownScale;
    // The labels at the beam's ends stand inside it, whatever the zoom.
    const float end = GetBeamLength();
    struct Label {
        CMinMaxPoint point;
        std::string text;
        int align;
        bool shown = true;
    };
    std::vector<Label> labels;
    for (const std::vector<CMinMaxPoint>* list : {&m_first, &m_second}) {
        for (const CMinMaxPoint& p : *list) {
            // With the sign flag on an uncapped figure the text shows the opposite sign, while the
            // label still stands at the stored value: a stored 25 reads -25.
            const float shown = m_bSign && !m_bCapped ? -p.value : p.value;
            std::string text;
            KsCountry().FormatFloat(shown, text, GetValueFormat(), false, 0);
            // A value that rounds to zero from below shows as zero.
            if (!text.empty() && text[0] == '-' && text.find_first_of("123456789") == std::string::npos)
                text.erase(0, 1);
            FixNegativeZeroText(text);
            // Where both curves meet, the same text at the same place and on the same side of zero
            // is written once.
            const bool again = LabelsMeetingCurvesOnce() && std::any_of(labels.begin(), labels.end(), [&](const Label& l) {
                return l.point.x == p.x && (l.point.value >= 0.0f) == (p.value >= 0.0f) && l.text == text;
            });
            if (again)
                continue;
            // Alignment 8 puts the text above its point and 0 below it. Horizontally 0 starts the
            // text at the point, 2 ends it there and 6 centres it. The box calculation further
            // down reads the same bits, so the two must change together.
            const int vertical = p.value >= 0.0f ? 8 : 0;
            const int horizontal = p.x <= 0.0f ? 0 : p.x >= end ? 2 : 6;
            labels.push_back({p, text, vertical | horizontal});
        }
    }
    // The larger values first: in a view two labels that would overprint each other leave the
    // larger value alone, and on paper the printer leaves out a text that meets one drawn before.
    std::vector<std::size_t> order(labels.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // The sort is stable, so labels of equal magnitude keep the first curve before the second and
    // run from left to right.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::fabs(labels[a].point.value) > std::fabs(labels[b].point.value);
    });
    if (KsDevice* device = GetView() ? drawing->GetDC() : nullptr) {
        // Text is measured in pixels and the points are in world units, so one pixel's world width
        // converts the extent.
        const float perPixelX = std::fabs(drawing->DeviceToWorldX(1) - drawing->DeviceToWorldX(0));
        const float height = std::fabs(drawing->DeviceToWorldY(0) - drawing->DeviceToWorldY(device->GetTextMetrics().height));
        const auto box = [&](const Label& l) {
            const float width = device->GetTextExtent(l.text).cx * perPixelX;
            const float y = l.point.value * k;
            const int horizontal = l.align & 6;
            const float left = horizontal == 0 ? l.point.x : horizontal == 2 ? l.point.x - width : l.point.x - width / 2;
            const float bottom = (l.align & 8) ? y : y - height;
            return CKsRect{{left, bottom}, {left + width, bottom + height}};
        };
        std::vector<CKsRect> kept;
        for (std::size_t i : order) {
            const CKsRect r = box(labels[i]);
            // A label is compared with those already kept, not with hidden ones, so a hidden label
            // does not push out a third. The comparisons are strict: boxes from 0 to 100 and from
            // 100 to 200 touch and both stay.
            labels[i].shown = std::none_of(kept.begin(), kept.end(), [&](const CKsRect& o) {
                return r.p1.x < o.p2.x && o.p1.x < r.p2.x && r.p1.y < o.p2.y && o.p1.y < r.p2.y;
            });
            if (labels[i].shown)
                kept.push_back(r);
        }
    }
    drawing->SetTextColor(KsBeamColours::Get(KsBeamColours::label), true);
    // Each value on a white ground, clear of the hatching it stands on.
    drawing->SetBkColor(labelGround, true);
    drawing->SetBkMode(KsDraw::BkOpaque, true);
    for (std::size_t i : order) {
        const Label& l = labels[i];
        if (!l.shown)
            continue;
        drawing->SetTextAlign(l.align, true);
        drawing->TextOut(l.point.x, l.point.value * k, l.text);
        drawing->RestoreTextAlign();
    }
    drawing->RestoreBkMode();
    drawing->RestoreBkColor();
    drawing->RestoreTextColor();
}

void CMinMaxFigure::DrawTitle(CKsDrawing* drawing)
{
    if (m_nTitleId == 0)
        return;
    drawing->SetTextColor(KsBeamColours::Get(KsBeamColours::label), true);
    drawing->SetTextAlign(0, true);
    drawing->SetBkMode(1, true);
    // The world's left edge lies at minus the horizontal offset, so an offset of 500 starts the
    // title 500 left of the beam.
    drawing->TextOut(-GetWorldOffset().x, TitleTop(), KsStringTable::Load(m_nTitleId));
    drawing->RestoreBkMode();
    drawing->RestoreTextAlign();
    drawing->RestoreTextColor();
}

// Relies on sections in ascending position. It takes the first section at or after the position
// and compares it with the one before: with sections at 1000 and 2000, 1400 gives 1000, while the
// midpoint 1500 gives 2000. A position past the last section answers null.
CKsTverrElem* CMinMaxFigure::FindNearestSection(CStavKsElem* span, float position)
{
    CKsRecordList* sections = sectionsOf(span);
    const int count = sections ? sections->GetCount() : 0;
    for (int j = 0; j < count; ++j) {
        auto* after = dynamic_cast<CKsTverrElem*>(sections->GetRecord(j));
        if (!after || after->GetPosition() < position)
            continue;
        if (j == 0)
            return after;
        auto* before = dynamic_cast<CKsTverrElem*>(sections->GetRecord(j - 1));
        return before && position - before->GetPosition() < after->GetPosition() - position ? before : after;
    }
    return nullptr;
}

void CMinMaxFigure::ShowValuesAt(float x)
{
    float start = 0.0f;
    const int index = FindSpanAt(x, &start);
    CKsRecordList* spans = GetSpans();
    if (index < 0 || !spans)
        return;
    // Section positions count from their span's start, so the span's start is taken off the beam
    // position first.
    CKsTverrElem* section = FindNearestSection(dynamic_cast<CStavKsElem*>(spans->GetRecord(index)), x - start);
    if (auto* view = dynamic_cast<CTKombKBSnittGrafView*>(GetView()); view && section)
        view->CreateMinMaxDialog(section, index);
}

// CMinMaxTool ------------------------------------------------------------------------------------

void CMinMaxTool::OnButtonDown(int flags, KsDevicePoint point)
{
    // The point is converted by the figure that was hit, as each figure has its own world and
    // offset.
    if (m_pView)
        if (auto* figure = dynamic_cast<CMinMaxFigure*>(m_pView->FigureAt(point)))
            figure->ShowValuesAt(figure->ViewToWorld(point).x);
    CKsDrawTool::OnButtonDown(flags, point);
}

// CTKombKBSnittGrafView --------------------------------------------------------------------------

void CTKombKBSnittGrafView::SetMinMaxDialogHook(MinMaxDialogHook hook)
{
    g_minMaxDialog = std::move(hook);
}

void CTKombKBSnittGrafView::SetFigureSetHook(FigureSetHook hook)
{
    g_figureSet = std::move(hook);
}

CTKombKBSnittGrafView::CTKombKBSnittGrafView(KsDrawViewHost* host) : CKsDrawView(host)
{
    // No snapping; a grid of 50.
    m_bSnap = false;
    m_fGridSpacing = 50.0f;
    m_bGridVisible = true;
    // The ruler in metres of beam.
    m_rulerSteps = {1000.0f, 500.0f};
}

// A combination is taken directly or through field 0 of a span force record. Any other source, or
// no view at all, clears the selection and brings back the envelope figures.
bool CTKombKBSnittGrafView::SelectChangeView(CKsChangeView* view)
{
    CKsDataSource* source = view ? view->GetDataSource() : nullptr;
    m_pCombination = nullptr;
    if (auto* combination = dynamic_cast<CKombKBRec*>(source))
        m_pCombination = combination;
    else if (auto* spanForces = dynamic_cast<CFeltKreftKBRec*>(source))
        m_pCombination = spanForces->GetFieldRecord(0);
    Rebuild();
    return true;
}

std::intptr_t CTKombKBSnittGrafView::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    const std::intptr_t answer = CKsDrawView::OnViewMessage(message, wParam, lParam);
    // The base class handles the message first. The rebuild follows because the state's bits
    // decide which figures exist.
    if (message == KsViewMsg::calcStateChanged)
        Rebuild();
    return answer;
}

void CTKombKBSnittGrafView::OnDocumentGone()
{
    // The selected combination and the figures refer to the document's records, so both are let go
    // before the base class handles the loss.
    m_pCombination = nullptr;
    RemoveAllFigures();
    CKsDrawView::OnDocumentGone();
}

void CTKombKBSnittGrafView::InitialUpdate()
{
    CreateFigures();
}

void CTKombKBSnittGrafView::Rebuild()
{
    RemoveAllFigures();
    m_worldSize = {1000.0f, 0.0f};
    CreateFigures();
    // The figures must be fitted before they are measured, because fitting changes their width.
    // The window's zoom comes last, as it depends on the resulting drawing size.
    FitFiguresToBeam();
    float width = 0.0f, height = 0.0f;
    for (CKsFigure* figure : GetFigures()) {
        width = std::max(width, figure->GetSizeInView().width);
        // The figures stand one below another, so heights add up while the widest one sets the
        // width.
        height += figure->GetSizeInView().height;
    }
    if (width > 0.0f && height > 0.0f)
        SetDrawingSize(width, height, 1.0f, m_nMapMode);
    FitBeamToWindow();
    if (GetHost())
        GetHost()->Invalidate(true);
}

void CTKombKBSnittGrafView::FitFiguresToBeam()
{
    CTovDocument* document = GetDocument();
    CStatBjelkKsRec* root = document ? AsStatBjelkKsRec(document->GetRootRecord()) : nullptr;
    CKsRecordList* spans = root ? root->GetList(KsList::spans) : nullptr;
    float length = 0.0f;
    for (int i = 0; spans && i < spans->GetCount(); ++i)
        length += spans->GetRecord(i)->GetFieldFloat(CStavKsElem::fieldLength);
    // Written as a negation so that a length that is not a number is refused along with zero and
    // negative ones.
    if (!(length > 0.0f) || !std::isfinite(length))
        return;
    for (CKsFigure* figure : GetFigures()) {
        const CKsSize world = figure->GetWorldSize(), view = figure->GetSizeInView();
        const CKsPoint offset = figure->GetWorldOffset();
        if (!(world.width > 0.0f))
            continue;
        // The margin before the beam's start (the world's offset) again after its end.
        const float width = length + 2.0f * std::max(offset.x, 0.0f);
        // View and world width change by the same factor, which keeps the horizontal scale. A beam
        // of 10000 with offset 500 gives a world of 11000, and a figure of 5000 for 50000 becomes
        // 1100 wide.
        figure->SetSizeInView({view.width * width / world.width, view.height});
        figure->SetWorld({width, world.height}, offset);
    }
}

void CTKombKBSnittGrafView::FitBeamToWindow()
{
    // A zoom chosen otherwise is left alone; the fit applies while the view is in its
    // zoomed-to-window state.
    if (!IsZoomedToWindow() || GetFigures().empty())
        return;
    // The figures' world is far wider than most beams: the window shows the beam, from the
    // figure's left edge to as far beyond the beam's end.
    auto* figure = dynamic_cast<CBjelkeFigure*>(GetFigures().front());
    const float length = figure ? figure->GetBeamLength() : 0.0f;
    const CKsSize world = figure ? figure->GetWorldSize() : CKsSize{};
    if (!(length > 0.0f) || !(world.width > 0.0f))
        return;
    const float margin = figure->GetWorldOffset().x;
    const double shown = (length + 2.0f * margin) * figure->GetSizeInView().width / world.width;
    KsDrawViewHost* host = GetHost();
    if (!host || host->GetAreaWidth() <= 0)
        return;
    // By the width alone: a window lower than the figures scrolls to the lower ones. The width is
    // the area's without scroll bars, less the vertical bar where the fitted figures need it
    // (above the horizontal bar a world wider than the beam brings): a fit to what the bars leave
    // brought a bar with one fit and took it with the next, without end.
    const double perZoom = m_fUnitsPerLogical * LogicalPerPixel();
    const int areaWidth = host->GetAreaWidth(), bar = host->GetScrollBarExtent();
    // With perZoom 1, an area 880 wide and 1100 to show, the zoom is 0.8. If a vertical bar of 17
    // is needed, the width left is 863 and the zoom becomes about 0.785.
    double zoom = areaWidth * perZoom / shown;
    const bool wider = zoom * m_worldSize.width / perZoom >= areaWidth + 0.5;
    if (zoom * m_worldSize.height / perZoom >= host->GetAreaHeight() - (wider ? bar : 0) + 0.5 && areaWidth > bar)
        zoom = (areaWidth - bar) * perZoom / shown;
    if (!(zoom > 0.0) || !std::isfinite(zoom))
        return;
    // The limits are widened before the zoom is set, so that a very long or very short beam's
    // fitted zoom lies within them.
    m_fMinZoom = std::min(m_fMinZoom, float(zoom));
    m_fMaxZoom = std::max(m_fMaxZoom, float(zoom));
    SetZoom(float(zoom));
    // Set after SetZoom, so that the next rebuild passes the test at the top and fits again.
    m_bZoomedToWindow = true;
    host->ScrollToLogical(0, 0);
    UpdateVisibleRect();
}

void CTKombKBSnittGrafView::CreateMinMaxDialog(CKsTverrElem* section, int spanIndex)
{
    if (!g_minMaxDialog)
        return;
    CTovDocument* document = GetDocument();
    CStatBjelkKsRec* root = document ? AsStatBjelkKsRec(document->GetRootRecord()) : nullptr;
    // A selected combination is passed as a record with index -1. Otherwise the index names the
    // envelope, 0 or 1 by the same rule as in CreateFigures, so the dialog matches the curves on
    // show.
    if (m_pCombination)
        g_minMaxDialog(section, spanIndex, -1, m_pCombination);
    else
        g_minMaxDialog(section, spanIndex, root && root->HasUlsCombination() ? 0 : 1, nullptr);
}

void CTKombKBSnittGrafView::CreateFigures()
{
    // An installed hook replaces the whole set below, including its checks on root and calculation
    // state.
    if (g_figureSet) {
        g_figureSet(*this);
        return;
    }
    CTovDocument* document = GetDocument();
    CStatBjelkKsRec* root = document ? AsStatBjelkKsRec(document->GetRootRecord()) : nullptr;
    if (!root)
        return;
    const int state = document->GetCalcState();
    // These are the bits staticsValid, displacementsValid and bothPlanes of the document's State;
    // a figure is added when the results it draws exist.
    const bool forces = (state & 0x2) != 0, displacements = (state & 0x4) != 0, horizontal = (state & 0x1000) != 0;
    auto add = [&](int list, int index, int first, int second, bool sign, bool negate, int title) {
        auto* figure = new CMinMaxFigure(5000.0f, 50000.0f, 500.0f, list, index, first, second, sign, false, negate,
                                         title);
        // The combination is set before the figure joins the view, since the figure finds its span
        // summaries by it.
        figure->SetCombination(m_pCombination);
        AddFigure(figure);
        figure->AttachDocument(document);
    };
    auto* combinations = dynamic_cast<CKombinasjonerKBList*>(root->GetList(KsList::combinations));
    using namespace KsDiagramText;
    if (m_pCombination) {
        const int type = KsModel::CombinationType(m_pCombination);
        // A combination that was not calculated gets no figures, rather than falling back to the
        // envelopes.
        if (type == KsCalcType::notCalculated || !combinations)
            return;
        if (forces) {
            // Forces and displacements use different indexes for the same combination: this one
            // among the calculated combinations, and GetSlsIndex for the displacement lists. They
            // must not be interchanged.
            const int index = combinations->GetCalculatedIndex(m_pCombination);
            // The sign flag reverses the label texts but not the curve: a stored 25 is plotted
            // upwards and reads -25.
            add(KsList::sectionCombination, index, 3, 2, true, false, curvesVerticalMoments);
            add(KsList::sectionCombination, index, 5, 4, false, false, curvesVerticalShear);
            add(KsList::sectionCombination, index, 7, 6, false, false, curvesAxial);
            if (horizontal) {
                add(KsList::sectionCombination, index, 9, 8, false, false, curvesHorizontalMoments);
                // Sign and negate together turn both the curve and its text: a stored 25 is
                // plotted downwards and reads -25.
                add(KsList::sectionCombination, index, 11, 10, true, true, curvesHorizontalShear);
            }
        }
        if (displacements && KsCalcType::IsServiceability(type)) {
            const int index = combinations->GetSlsIndex(m_pCombination);
            add(KsList::sectionDisplacement, index, 2, 1, true, false, curvesDisplacements);
            if (horizontal)
                add(KsList::sectionDisplacement, index, 4, 3, false, true, curvesHorizontalDisplacements);
        }
        return;
    }
    if (forces) {
        const bool uls = root->HasUlsCombination();
        // Envelope record 0 is used when the root has an ULS combination and record 1 otherwise,
        // and the titles follow the same choice.
        const int index = uls ? 0 : 1;
        const int* titles = uls ? ulsEnvelopeTitles : slsEnvelopeTitles;
        add(KsList::sectionExtremes, index, 3, 2, true, false, titles[0]);
        add(KsList::sectionExtremes, index, 5, 4, false, false, titles[1]);
        add(KsList::sectionExtremes, index, 7, 6, false, false, titles[2]);
        if (horizontal) {
            add(KsList::sectionExtremes, index, 9, 8, false, false, titles[3]);
            add(KsList::sectionExtremes, index, 11, 10, true, true, titles[4]);
        }
    }
    // Displacement envelopes need an SLS combination. Their index is 0 whichever force envelope is
    // shown above.
    if (displacements && root->HasSlsCombination()) {
        add(KsList::sectionDisplacementExtremes, 0, 2, 1, true, false, slsDisplacementEnvelope);
        if (horizontal)
            add(KsList::sectionDisplacementExtremes, 0, 4, 3, false, true, slsHorizontalDisplacementEnvelope);
    }
}
