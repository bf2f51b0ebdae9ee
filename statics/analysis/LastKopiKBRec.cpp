/*
 * Cuts the loads of a load case at the analysis elements and appends the pieces, times a factor,
 * to the working copy's own load list, so that the latest ones can be taken off its tail again.
 * Pieces listed with their factor-1 values can instead be rescaled where they stand. Once the
 * loads are in place, the axial ones are turned into fixed-end forces first, after a reset, and
 * the others are added to the same records.
 */
#include "LastKopiKBRec.h"

#include "EnkLastKsRec.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "StatBjelkKsRec.h"
#include "StavKBList.h"
#include "StavKopiKBElem.h"
#include "StavKsElem.h"

#include <cmath>

KS_IMPLEMENT_SERIAL(CLastKopiKBRec, CLastKBRec, 510)

namespace {
constexpr float smallestFactor = 1e-19f;
}

// Multiplies the kept factor-1 values, not the stored ones, so repeated calls do not compound: 10
// scaled by 1.5 and then by 0.5 ends at 5, not 7.5.
void KsPlacedPart::Scale(float factor) const
{
    part->SetFieldFloat(value * factor, CEnkLastKsRec::fieldValue);
    if (scalesValue2)
        part->SetFieldFloat(value2 * factor, CEnkLastKsRec::fieldValue2);
}

bool CLastKopiKBRec::AddScaledLoads(CStatBjelkKsRec* root, CLastKBRec* loadCase, float factor, int& count,
                                    bool& hasNormalForce, const CKsRecord* onlySpan,
                                    std::vector<KsPlacedPart>* placed)
{
    count = 0;
    // count is already 0 here, so a caller that then takes off count parts removes nothing.
    if (std::fabs(factor) < smallestFactor || !root || !loadCase)
        return true;
    auto* spans = dynamic_cast<CStavKBList*>(root->GetList(KsList::spans));
    auto* elements = dynamic_cast<CStavKBList*>(root->GetList(KsList::elementCopies));
    CKsRecordList* sources = loadCase->GetLoads();
    CKsRecordList* parts = GetLoads();
    if (!spans || !elements || !sources || !parts)
        return true;
    for (int i = 0; i < sources->GetCount(); ++i) {
        auto* load = dynamic_cast<CEnkLastKsRec*>(sources->GetRecord(i));
        auto* span = load ? dynamic_cast<CStavKsElem*>(load->GetSpan()) : nullptr;
        if (!span || (onlySpan && span != onlySpan))
            continue;
        const int kind = load->GetKind();
        // Set but never cleared here, so the caller must start it at false; loads dropped by the
        // onlySpan filter do not set it.
        if (kind == CEnkLastKsRec::kindAxial)
            hasNormalForce = true;
        const bool uniform = kind == CEnkLastKsRec::kindUniform;
        const bool trapezoid = kind == CEnkLastKsRec::kindTrapezoid;
        const float length = span->GetFieldFloat(CStavKsElem::fieldLength);  // mm
        // A uniform load covers its whole span, whatever its unused start position holds.
        const float x1 = uniform ? 0.0f : load->GetX1();
        float extent = load->GetExtent();
        float q1 = load->GetValue(), q2 = load->GetValue2();
        // A load that is neither uniform nor trapezoid ends where it starts, so both searches
        // below get the same point and it becomes a single part.
        const float localEnd = uniform ? length : trapezoid ? x1 + extent : x1;
        float g = spans->ToGlobalX(span, x1);
        const float gEnd = g + (localEnd - x1);

        float u = 0, uEnd = 0;  // mm in the element
        KsPosition at = nullptr;
        const KsPosition from = FirstElementOf(elements, span);
        CStavKsElem* element = elements->FindSpanByPosition(g, x1, u, &at, from);
        CStavKsElem* last = elements->FindSpanByPosition(gEnd, localEnd, uEnd, nullptr, from);
        if (!element || !last)
            continue;
        auto place = [&](CStavKsElem* on, float at, float start) {
            auto* part = dynamic_cast<CEnkLastKsRec*>(CreateListRecord(parts, kind, CEnkLastKsRec::fieldKind));
            if (!part)
                return part;
            parts->AddTail(part);
            part->CopyFieldsFrom(load, -1, false);
            part->SetFieldRecord(on, CEnkLastKsRec::fieldSpan);
            part->SetFieldFloat(uniform ? 0.0f : at, CEnkLastKsRec::fieldX1);
            part->SetFieldFloat(start * factor, CEnkLastKsRec::fieldValue);
            ++count;
            if (placed)
                placed->push_back({part, start, 0.0f, false, kind == CEnkLastKsRec::kindAxial});
            return part;
        };
        // The placed values at factor 1, each scaled as it is stored.
        auto scaleEnd = [&](CEnkLastKsRec* on, float q) {
            on->SetFieldFloat(q * factor, CEnkLastKsRec::fieldValue2);
            // back() is the part just placed, so this must follow its place() before another part
            // is made.
            if (placed) {
                placed->back().value2 = q;
                placed->back().scalesValue2 = true;
            }
        };
        CEnkLastKsRec* part = place(element, u, q1);
        // Each step moves to the following element; the element count bounds the walk.
        for (int guard = elements->GetCount(); part && element != last && guard > 0; --guard) {
            const float d = element->GetFieldFloat(CStavKsElem::fieldLength) - u;
            if (trapezoid) {
                // Interpolates over what is left of the load. From 0 to 10 over 4000 mm, starting
                // 1000 mm into a 3000 mm element: d is 2000 and q1 becomes 0 + 10 · 2000 / 4000 =
                // 5, which closes this part and opens the next; extent drops to 2000, and q2 stays
                // 10 for the last part.
                q1 += (q2 - q1) * d / extent;
                part->SetFieldFloat(d, CEnkLastKsRec::fieldExtent);
                scaleEnd(part, q1);
                extent -= d;
            }
            // The elements lie end to end: the load goes on at the start of the next one.
            elements->GetNext(at);
            element = at ? dynamic_cast<CStavKsElem*>(CKsRecordList::GetAt(at)) : nullptr;
            u = 0;
            if (!element)
                break;
            part = place(element, u, q1);
        }
        if (part && trapezoid) {
            part->SetFieldFloat(extent, CEnkLastKsRec::fieldExtent);
            scaleEnd(part, q2);
        }
    }
    return true;
}

KsPosition CLastKopiKBRec::FirstElementOf(CStavKBList* elements, CKsRecord* span)
{
    if (elements != m_pIndexedElements || elements->GetCount() != m_nIndexedCount) {
        m_firstElements.clear();
        for (KsPosition at = elements->GetHeadPosition(); at;) {
            const KsPosition here = at;
            auto* element = dynamic_cast<CStavKopiKBElem*>(elements->GetNext(at));
            // emplace leaves an existing key alone, so of several copies of one span the first in
            // list order is kept.
            if (element)
                m_firstElements.emplace(element->GetSourceSpan(), here);
        }
        m_pIndexedElements = elements;
        m_nIndexedCount = elements->GetCount();
    }
    const auto found = m_firstElements.find(span);
    return found != m_firstElements.end() ? found->second : nullptr;
}

bool CLastKopiKBRec::RemoveLastLoads(int count)
{
    CKsRecordList* loads = GetLoads();
    if (!loads || count <= 0)
        return true;
    // Of 5 loads with count 2, the records at 3 and 4 go; with count 7, first is −2 and the whole
    // list is emptied.
    const int first = loads->GetCount() - count;
    loads->RemoveRangeAt(first < 0 ? 0 : first, first < 0 ? loads->GetCount() : count);
    return true;
}

bool CLastKopiKBRec::ApplyNormalForces()
{
    // The reset has to come before any fixed-end forces are added; run after ApplyLoads, it would
    // lose what that added.
    if (CStatBjelkKsRec* root = AsStatBjelkKsRec(GetRoot()))
        root->ResetEndForces(this);
    return AddLoadTables(true);
}

bool CLastKopiKBRec::ApplyLoads()
{
    return AddLoadTables(false);
}

bool CLastKopiKBRec::AddLoadTables(bool axial)
{
    CKsRecordList* loads = GetLoads();
    for (KsPosition at = loads ? loads->GetHeadPosition() : nullptr; at;) {
        auto* load = dynamic_cast<CEnkLastKsRec*>(loads->GetNext(at));
        auto* element = load ? dynamic_cast<CStavKsElem*>(load->GetSpan()) : nullptr;
        // Comparing the two flags lets one test serve both passes: a load that has an element is
        // taken in exactly one of them.
        if (!element || (load->GetKind() == CEnkLastKsRec::kindAxial) != axial)
            continue;
        float length = 0;
        int key = 0;
        CKsEndKreftRec* record = element->FindEndForces(this, length, key);
        load->AddFixedEndForces(key, length, record);
    }
    return true;
}
