/*
 * Holds what a help sketch is explaining, supplies its texts and switches the drawing to the
 * highlight colour around the matching element. HighlightIfMatches carries its state from one call
 * to the next in m_bHighlighting, so the calls must follow the drawing order. Sketch factories and
 * the colour source are shared program-wide.
 */
#include "KsTegneInfo.h"

#include "KsDrawing.h"
#include "KsStringTable.h"

#include <map>
#include <typeinfo>

KS_IMPLEMENT_SERIAL(CTegneInfo, KsObject, 510)

namespace {
std::function<KsColorRef(int)>& colourSource()
{
    static std::function<KsColorRef(int)> source;
    return source;
}
}

CTegneInfo::~CTegneInfo()
{
    // The pane holds a plain pointer to the sketch and must drop it before the object is gone.
    if (m_pPane)
        m_pPane->ForgetSketch(this);
}

void CTegneInfo::ShowTitle(KsTextWindow& window)
{
    window.SetWindowText(KsStringTable::Load(m_nTitleId));
}

void CTegneInfo::ShowCaption(KsTextWindow& window)
{
    window.SetWindowText(KsStringTable::Load(m_nDetailId == -1 ? m_nControlId : m_nDetailId));
}

void CTegneInfo::HighlightIfMatches(CKsDrawing& drawing, int controlId, int detailId, bool keep)
{
    if (m_bHighlighting) {
        if (keep)
            return;
        // Undoes the pen and text colour selected below, which is why a drawing needs a closing
        // call with keep false.
        drawing.RestorePen();
        drawing.RestoreTextColor();
        m_bHighlighting = false;
        return;
    }
    // A plain control matches by its id; a table's element by the table and its column, or by
    // the column alone given as the element's detail.
    const bool matches = (controlId == m_nControlId && (detailId < 0 || detailId == m_nDetailId)) ||
                         (m_nControlId == m_nDetailId && detailId == m_nControlId);
    if (!matches)
        return;
    m_bHighlighting = true;
    const KsColorRef colour = ApplicationColour(1);
    drawing.SelectPen(0, 2, colour, true);
    drawing.SetTextColor(colour, true);
}

void CTegneInfo::SetColourSource(std::function<KsColorRef(int)> source)
{
    colourSource() = std::move(source);
}

KsColorRef CTegneInfo::ApplicationColour(int index)
{
    return colourSource() ? colourSource()(index) : 0x0000FF;
}

namespace {
std::map<int, KsSketches::Factory>& sketchFactories()
{
    static std::map<int, KsSketches::Factory> factories;
    return factories;
}
}

void KsSketches::Register(int templateId, Factory factory)
{
    sketchFactories()[templateId] = std::move(factory);
}

std::unique_ptr<CTegneInfo> KsSketches::Create(int templateId)
{
    auto it = sketchFactories().find(templateId);
    // An empty factory counts as none registered.
    return it != sketchFactories().end() && it->second ? it->second() : nullptr;
}

bool KsSketches::TakeRegistered(int templateId, std::unique_ptr<CTegneInfo>& sketch)
{
    if (sketch && typeid(*sketch) != typeid(CTegneInfo))
        return false;
    // Created before the old sketch is touched, so a failure leaves the caller's sketch in place.
    std::unique_ptr<CTegneInfo> registered = Create(templateId);
    if (!registered)
        return false;
    sketch = std::move(registered);
    return true;
}
