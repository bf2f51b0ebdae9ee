#include "KsAnalysisCopies.h"

#include "EnkLastKsRec.h"
#include "GenMatKsRec.h"
#include "KnuteKopiKBElem.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "LastKsRec.h"
#include "StatBjelkKsRec.h"
#include "StaticsCompare.h"
#include "StatikkStavKB.h"
#include "StavAvsVariabRec.h"
#include "StavKopiKBElem.h"
#include "TGeomKsRec.h"
#include "YtreFriRec.h"

#include <algorithm>
#include <cmath>

namespace {
// Share of the span that bounds an element under second order.
constexpr float secondOrderShare = 0.05f;

template <class T>
T* appendTo(CKsRecordList* list)
{
    return list ? dynamic_cast<T*>(CKsRecordList::GetAt(list->AddTail(nullptr))) : nullptr;
}

bool hasHinge(CKsRecord* segment)
{
    auto* stretch = dynamic_cast<CStavAvsnittRec*>(segment);
    return stretch && (stretch->HasHinge(2) || stretch->HasHinge(3));
}

// Share of the span within which a point or moment load makes no element end: the load then
// lies inside its element, whose fixed-end forces, section forces and deflections take it
// exactly, rather than making an element so short beside long ones that the system's solution
// loses its digits. An axial load always ends its element: the axial force must be constant
// along an element.
constexpr float shortestElementShare = 0.01f;

// The nearest point, moment or axial load of any load case on the span strictly between x and
// xEnd (mm); false when there is none.
bool nearestLoadDiscontinuity(CStatBjelkKsRec* root, CStavKsElem* span, float x, float xEnd, float& at)
{
    const float gap = shortestElementShare * span->GetFieldFloat(CStavKsElem::fieldLength);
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
            if (kind != CEnkLastKsRec::kindAxial && (p - x < gap || xEnd - p < gap))
                continue;
            const float bound = found ? at : xEnd;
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
    Clear(root);
    CKsRecordList* nodeCopies = root->GetList(KsList::nodeCopies);
    CKsRecordList* elementCopies = root->GetList(KsList::elementCopies);
    CKsRecordList* spans = root->GetList(KsList::spans);
    CKsRecordList* supports = root->GetList(KsList::nodes);
    if (!nodeCopies || !elementCopies || !spans || !supports || supports->GetCount() == 0)
        return false;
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
        if (!span || !(length > 0) || !std::isfinite(length)) {
            ok = false;
            continue;
        }
        const float limit = secondOrder ? secondOrderShare * length : length;
        CKsRecordList* segments = span->GetList(KsList::segments);
        const int segmentCount = segments ? segments->GetCount() : 0;
        // A single uniform segment with a hinge at its end is read like any other: its hinge is
        // a release of the span's last element.
        const bool prismatic = span->IsPrismatic() && !(segmentCount == 1 && hasHinge(segments->GetRecord(0)));
        float x = 0;
        int segment = 0;
        while (!IsNearlyEqual(x, length)) {
            float xEnd = length;
            bool releaseV = false, releaseH = false;
            // Whether the element reaches the end of its segment.
            bool segmentEnds = true;
            if (!prismatic && segment < segmentCount) {
                CKsRecord* record = segments->GetRecord(segment);
                xEnd = record->GetFieldFloat(CStavAvsVariabRec::fieldX2);
                releaseV = record->GetFieldInt(CStavAvsVariabRec::fieldHinge) != 0;
                releaseH = record->GetFieldInt(CStavAvsVariabRec::fieldHorizontalHinge) != 0;
                // A tapered segment is cut into its prismatic pieces, in first and second order alike.
                if (auto* variable = dynamic_cast<CStavAvsVariabRec*>(record)) {
                    const float pieceEnd = variable->GetPieceEnd(x);
                    if (pieceEnd < xEnd && !IsNearlyEqual(pieceEnd, xEnd) && pieceEnd > x && !IsNearlyEqual(pieceEnd, x)) {
                        xEnd = pieceEnd;
                        releaseV = releaseH = false;
                        segmentEnds = false;
                    }
                }
            }
            // A segment that ends where the element starts (or before) makes no element.
            if (!(xEnd > x) || IsNearlyEqual(xEnd, x)) {
                ++segment;
                continue;
            }
            float at = 0;
            const bool discontinuity = nearestLoadDiscontinuity(root, span, x, xEnd, at);
            if (discontinuity) {
                xEnd = at;
                releaseV = releaseH = false;
            }
            const float d = xEnd - x;
            if (d > limit) {
                xEnd = x + std::min(d / 2, limit);
                releaseV = releaseH = false;
            } else if (!prismatic && !discontinuity && segmentEnds) {
                ++segment;
            }

            auto* element = appendTo<CStavKopiKBElem>(elementCopies);
            auto* node = appendTo<CKnuteKopiKBElem>(nodeCopies);
            const bool atEnd = xEnd >= length || IsNearlyEqual(xEnd, length);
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

namespace {
// Freedom numbers of the support record: 1 x, 2 z, 3 y, 5 rotation about z, 6 rotation about y.
enum Freedom : int { freeX = 1, freeZ = 2, freeY = 3, freeRz = 5, freeRy = 6 };

bool positive(double value) { return std::isfinite(value) && value > 0.0; }

// 0, or the message of what the element lacks: a material with a modulus (1806), a geometry
// with its second moment of area and area (1807), a length.
int fillElement(CStavKopiKBElem* copy, SystemElement& element)
{
    CGenMatKsRec* material = copy->GetMaterial();
    if (!material || !positive(material->GetModulus()))
        return CStatikkStavKB::msgMissingMaterial;
    if (!copy->GetSectionConstants(element.area, element.inertia[0], element.inertia[1]))
        return CStatikkStavKB::msgMissingGeometry;
    element.length = copy->GetFieldFloat(CStavKsElem::fieldLength);
    element.modulus = material->GetModulus();
    element.endReleased[0] = copy->GetFieldInt(CStavKopiKBElem::fieldReleaseVertical) != 0;
    element.endReleased[1] = copy->GetFieldInt(CStavKopiKBElem::fieldReleaseHorizontal) != 0;
    if (CStavKsElem* span = copy->GetSourceSpan())
        for (int plane = 0; plane < 2; ++plane)
            element.bowRatio[plane] = span->GetBowImperfection(plane);
    // The axial chain needs a stiffness even where the geometry gives no area.
    if (!positive(element.inertia[0]) || !std::isfinite(element.area) || element.area < 0.0 ||
        !std::isfinite(element.inertia[1]))
        return CStatikkStavKB::msgMissingGeometry;
    return positive(element.length) ? 0 : -1;
}

SystemNode fillNode(CKnuteKopiKBElem* copy)
{
    SystemNode node;
    node.fixedAxial = copy->GetFreedom(freeX) != 0;
    node.fixedDisplacement[0] = copy->GetFreedom(freeZ) != 0;
    node.fixedDisplacement[1] = copy->GetFreedom(freeY) != 0;
    node.fixedRotation[0] = copy->GetFreedom(freeRy) != 0;
    node.fixedRotation[1] = copy->GetFreedom(freeRz) != 0;
    // The typed spring and the columns' bending stiffness hold the vertical plane only; in the
    // horizontal plane the freedoms alone decide.
    node.rotationalSpring[0] = copy->GetRotationalSpring();
    return node;
}
}

bool CKsAnalysisCopies::BuildSystem(CStatBjelkKsRec* root, KsSystemModel& model, int& message)
{
    model = {};
    message = 0;
    CKsRecordList* elementList = root ? root->GetList(KsList::elementCopies) : nullptr;
    CKsRecordList* nodeList = root ? root->GetList(KsList::nodeCopies) : nullptr;
    const int elementCount = elementList ? elementList->GetCount() : 0;
    const int nodeCount = nodeList ? nodeList->GetCount() : 0;
    if (elementCount < 1 || nodeCount != elementCount + 1)
        return false;
    for (int j = 0; j < nodeCount; ++j) {
        auto* copy = dynamic_cast<CKnuteKopiKBElem*>(nodeList->GetRecord(j));
        if (!copy)
            return false;
        model.nodeCopies.push_back(copy);
        model.nodes.push_back(fillNode(copy));
    }
    CStavKsElem* span = nullptr;
    int spanIndex = -1;
    std::vector<int> spanOfElement;
    for (int k = 0; k < elementCount; ++k) {
        auto* copy = dynamic_cast<CStavKopiKBElem*>(elementList->GetRecord(k));
        SystemElement element;
        const int lacks = copy ? fillElement(copy, element) : -1;
        if (lacks != 0) {
            message = lacks > 0 ? lacks : 0;
            return false;
        }
        if (copy->GetSourceSpan() != span) {
            span = copy->GetSourceSpan();
            ++spanIndex;
        }
        spanOfElement.push_back(spanIndex);
        model.elementCopies.push_back(copy);
        model.elements.push_back(element);
    }
    // Span lengths and buckling lengths of the initial curvature.
    return KsSystemSolver::FillInitialCurvature(model.nodes, model.elements, spanOfElement);
}
