/*
 * Splits a beam into the nodes and elements that a displacement analysis needs. Create empties
 * both working lists and walks the spans from left to right. The inner loop picks the nearest cut
 * (segment end, load position or size limit), appends an element and its end node, and links the
 * element to the node left by the step before. Spans and supports are paired by index: span s runs
 * from support s to support s + 1. Once ok is false it stays false, though copies go on being
 * appended.
 */
#include "KsAnalysisCopies.h"

#include "EnkLastKsRec.h"
#include "KnuteKopiKBElem.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "LastKsRec.h"
#include "StatBjelkKsRec.h"
#include "StaticsCompare.h"
#include "StavAvsVariabRec.h"
#include "StavKopiKBElem.h"
#include "YtreFriRec.h"

#include <algorithm>
#include <cmath>

namespace {
// Share of the span that bounds an element under second order.
constexpr float secondOrderShare = 0.05f;

// Adds a record at the tail of the list and returns it as T. A null list, or a record of another
// type, gives null, so callers must test the result.
template <class T>
T* appendTo(CKsRecordList* list)
{
    return list ? dynamic_cast<T*>(CKsRecordList::GetAt(list->AddTail(nullptr))) : nullptr;
}

// The nearest point, moment or axial load of any load case on the span strictly between x and
// xEnd (mm); false when there is none.
bool nearestLoadDiscontinuity(CStatBjelkKsRec* root, CStavKsElem* span, float x, float xEnd, float& at)
{
    bool found = false;
    CKsRecordList* loadCases = root->GetList(KsList::loadCases);
    for (int c = 0; loadCases && c < loadCases->GetCount(); ++c) {
        auto* loadCase = dynamic_cast<CLastKsRec*>(loadCases->GetRecord(c));
        CKsRecordList* loads = loadCase ? loadCase->GetLoads() : nullptr;
        for (int i = 0; loads && i < loads->GetCount(); ++i) {
            auto* load = dynamic_cast<CEnkLastKsRec*>(loads->GetRecord(i));
            if (!load || load->GetSpan() != span)
                continue;
            const int kind = load->GetKind();
            if (kind != CEnkLastKsRec::kindPoint && kind != CEnkLastKsRec::kindMoment &&
                kind != CEnkLastKsRec::kindAxial)
                continue;
            const float p = load->GetX1();
            const float bound = found ? at : xEnd;
            // The bound shrinks to the nearest hit so far, so the loads need no sorting: between 0
            // and 5000, loads at 3000 and then 1200 set at to 3000 and then 1200. A load at x or
            // at the bound adds nothing, because a cut is already there; without the tolerance it
            // would make an element of almost no length.
            if (p > x && !IsNearlyEqual(p, x) && p < bound && !IsNearlyEqual(p, bound)) {
                at = p;
                found = true;
            }
        }
    }
    return found;
}
}

bool CKsAnalysisCopies::Create(CStatBjelkKsRec* root, bool secondOrder)
{
    if (!root)
        return false;
    // Both lists are appended to below, so copies from an earlier run have to go first.
    Clear(root);
    CKsRecordList* nodeCopies = root->GetList(KsList::nodeCopies);
    CKsRecordList* elementCopies = root->GetList(KsList::elementCopies);
    CKsRecordList* spans = root->GetList(KsList::spans);
    CKsRecordList* supports = root->GetList(KsList::nodes);
    if (!nodeCopies || !elementCopies || !spans || !supports || supports->GetCount() == 0)
        return false;
    // An index past the last support gives null instead of an invalid read; the last span asks for
    // support number spanCount.
    auto supportAt = [supports](int i) {
        return i < supports->GetCount() ? dynamic_cast<CKnuteOpplKBElem*>(supports->GetRecord(i)) : nullptr;
    };
    CKnuteOpplKBElem* reference = supportAt(0);
    auto* previous = appendTo<CKnuteKopiKBElem>(nodeCopies);
    bool ok = previous && previous->InitFromSupport(reference);

    float xOffset = 0;  // mm, global abscissa of the span start
    const int spanCount = spans->GetCount();
    for (int s = 0; s < spanCount; ++s) {
        auto* span = dynamic_cast<CStavKsElem*>(spans->GetRecord(s));
        const float length = span ? span->GetFieldFloat(CStavKsElem::fieldLength) : 0.0f;
        // Written as !(length > 0) so that NaN is rejected too. The inner loop ends by reaching
        // length, so it needs a positive, finite value.
        if (!span || !(length > 0) || !std::isfinite(length)) {
            ok = false;
            continue;
        }
        // Under first order the limit is the whole span, so a stretch inside the span is not
        // divided for its size.
        const float limit = secondOrder ? secondOrderShare * length : length;
        const bool prismatic = span->IsPrismatic();
        CKsRecordList* segments = span->GetList(KsList::segments);
        const int segmentCount = segments ? segments->GetCount() : 0;
        float x = 0;
        int segment = 0;
        while (!IsNearlyEqual(x, length)) {
            float xEnd = length;
            bool releaseV = false, releaseH = false;
            // Past the last segment xEnd keeps the span length and no release applies: with
            // segments up to 4000 in a span of 5000, the rest runs from 4000 to 5000.
            if (!prismatic && segment < segmentCount) {
                CKsRecord* record = segments->GetRecord(segment);
                xEnd = record->GetFieldFloat(CStavAvsVariabRec::fieldX2);
                releaseV = record->GetFieldInt(CStavAvsVariabRec::fieldHinge) != 0;
                releaseH = record->GetFieldInt(CStavAvsVariabRec::fieldHorizontalHinge) != 0;
            }
            // A segment that ends where the element starts (or before) makes no element.
            if (!(xEnd > x) || IsNearlyEqual(xEnd, x)) {
                ++segment;
                continue;
            }
            float at = 0;
            const bool discontinuity = nearestLoadDiscontinuity(root, span, x, xEnd, at);
            // A cut at a load lies inside the segment, so the segment's end releases do not belong
            // to this element. The segment index stays, and the next step continues in the same
            // segment.
            if (discontinuity) {
                xEnd = at;
                releaseV = releaseH = false;
            }
            const float d = xEnd - x;
            // Halving the last part avoids a sliver: with a limit of 300, a stretch of 700 becomes
            // 300 + 200 + 200. The segment index moves on only when the element reaches the
            // segment end uncut.
            if (d > limit) {
                xEnd = x + std::min(d / 2, limit);
                releaseV = releaseH = false;
            } else if (!prismatic && !discontinuity) {
                ++segment;
            }

            auto* element = appendTo<CStavKopiKBElem>(elementCopies);
            auto* node = appendTo<CKnuteKopiKBElem>(nodeCopies);
            const bool atEnd = xEnd >= length || IsNearlyEqual(xEnd, length);
            // Node positions are global (xOffset + xEnd), while the element is linked at x,
            // measured from its own span's start.
            if (ok)
                ok = node && (atEnd ? node->InitFromSupport(supportAt(s + 1))
                                    : node->InitIntermediate(reference, xOffset + xEnd));
            if (ok)
                ok = element && element->LinkElement(span, previous, node, x);
            if (atEnd && s == spanCount - 1 && node) {
                // A release at the beam's very end stays only where the support holds that rotation.
                releaseV = releaseV && node->GetFreedom(CYtreFriRec::fieldRy) != 0;
                releaseH = releaseH && node->GetFreedom(CYtreFriRec::fieldRz) != 0;
            }
            if (element) {
                element->SetFieldBool(releaseV, CStavKopiKBElem::fieldReleaseVertical);
                element->SetFieldBool(releaseH, CStavKopiKBElem::fieldReleaseHorizontal);
            }
            x = xEnd;
            previous = node;
            if (atEnd)
                break;
        }
        xOffset += length;
    }
    return ok;
}

void CKsAnalysisCopies::Clear(CStatBjelkKsRec* root)
{
    if (!root)
        return;
    // Elements first: they refer to the nodes.
    if (CKsRecordList* elements = root->GetList(KsList::elementCopies))
        elements->RemoveAll();
    if (CKsRecordList* nodes = root->GetList(KsList::nodeCopies))
        nodes->RemoveAll();
}
