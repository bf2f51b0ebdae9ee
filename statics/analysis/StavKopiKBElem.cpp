/*
 * Builds an analysis element from a stretch of a span and answers for its section constants.
 * LinkElement ties the nodes, takes the length from them, sets one geometry, stores the constants
 * of a tapered segment and last copies the sections; the length must stand before the last two
 * steps. GetSectionConstants then reads the stored tapered values or the element's geometry.
 */
#include "StavKopiKBElem.h"

#include "KnuteKopiKBElem.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "StaticsCompare.h"
#include "StavAvsVariabRec.h"
#include "TGeomKsRec.h"
#include "TverrsnittKopiKBElem.h"

#include <algorithm>

KS_IMPLEMENT_SERIAL(CStavKopiKBElem, CStavKsElem, 510)

void CStavKopiKBElem::DescribeFields(CKsDataExchange* pDX)
{
    using namespace KsField;
    CStavKsElem::DescribeFields(pDX);
    AddBoolField(pDX, &m_bReleaseVertical, fieldReleaseVertical, hasDefault, 0, 0);
    AddBoolField(pDX, &m_bReleaseHorizontal, fieldReleaseHorizontal, hasDefault, 0, 0);
}

CKsRecord* CStavKopiKBElem::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    if (list && list == GetList(KsList::sections))
        return new CTverrsnittKopiKBElem;
    return CStavKsElem::CreateListRecord(list, typeValue, fieldId);
}

bool CStavKopiKBElem::LinkElement(CStavKsElem* span, CKnuteKopiKBElem* start, CKnuteKopiKBElem* end, float x0)
{
    m_pSourceSpan = span;
    m_fStartInSpan = x0;
    SetFieldRecord(start, fieldStartNode);
    SetFieldRecord(end, fieldEndNode);
    if (start)
        start->SetFieldRecord(this, CKnuteOpplKBElem::fieldRightSpan);
    // The nodes must be set by now, as the length comes from them. A failure is kept for the
    // return value, but the remaining steps still run.
    bool ok = UpdateLengthFromNodes();
    CKsRecord* geometry = span ? span->GetGeometryAt(x0, true) : nullptr;
    ok = geometry && SetUniformGeometry(geometry, 0) && ok;
    m_bTapered = false;
    CKsRecordList* segments = span ? span->GetList(KsList::segments) : nullptr;
    const float middle = x0 + GetFieldFloat(fieldLength) / 2;
    for (int i = 0; segments && i < segments->GetCount(); ++i) {
        auto* segment = dynamic_cast<CStavAvsVariabRec*>(segments->GetRecord(i));
        // The first tapered segment that holds the element's middle is taken, bounds included: x0
        // = 2000 and length 1000 give the middle 2500.
        if (!segment || !segment->IsTapered() || !(middle >= segment->GetX1() && middle <= segment->GetX2()))
            continue;
        // Constants that cannot be formed stay 0: the system's check names the missing geometry.
        double* c = m_taperedConstants;
        if (!segment->GetSectionConstantsAt(segment->GetPieceMiddle(middle), c[0], c[1], c[2]))
            c[0] = c[1] = c[2] = 0.0;
        // Set even when the constants are zeros: GetSectionConstants then returns true with zeros
        // instead of turning to the geometry.
        m_bTapered = true;
        break;
    }
    if (span)
        CopySections(span, x0);
    return ok;
}

bool CStavKopiKBElem::GetSectionConstants(double& area, double& inertia, double& inertiaZ)
{
    if (m_bTapered) {
        area = m_taperedConstants[0], inertia = m_taperedConstants[1], inertiaZ = m_taperedConstants[2];
        return true;
    }
    auto* geometry = dynamic_cast<CTGeomKsRec*>(GetGeometryAt(0.0f, true));
    if (!geometry)
        return false;
    area = geometry->GetFieldFloat(CTGeomKsRec::fieldArea);
    inertia = geometry->GetFieldFloat(CTGeomKsRec::fieldI);
    inertiaZ = geometry->GetFieldFloat(CTGeomKsRec::fieldIz);
    return true;
}

// Relies on the span's sections coming in ascending position. For x0 = 2000, length 1000 and
// sections at 0, 2500 and 6000, the first is skipped; the second adds a start section without
// source (index 0) and its own copy at 500 (index 1); the third lies beyond the end and adds an
// end section without source at 1000 (index 2).
void CStavKopiKBElem::CopySections(CStavKsElem* span, float x0)
{
    CKsRecordList* sections = span->GetList(KsList::sections);
    const float length = GetFieldFloat(fieldLength);
    const float x1 = x0 + length;
    int k = 0;
    float last = 0;  // mm from the element start
    bool inside = false, endPlaced = false;
    for (int i = 0; sections && i < sections->GetCount(); ++i) {
        auto* section = dynamic_cast<CKsTverrElem*>(sections->GetRecord(i));
        if (!section)
            continue;
        const float xs = section->GetFieldFloat(CKsTverrElem::fieldPosition);
        // Node abscissae are float sums of the cuts, so the span's own end section may miss x1 by a rounding.
        const bool afterStart = xs >= x0 || IsNearlyEqual(xs, x0);
        const bool beforeEnd = xs <= x1 || IsNearlyEqual(xs, x1);
        if (afterStart && beforeEnd) {
            // A section accepted only through the rounding tolerance may lie just outside the
            // element; clamping puts it on the end itself.
            const float local = std::min(std::max(xs - x0, 0.0f), length);
            if (!inside && local > endSectionTolerance) {
                if (auto* copy = dynamic_cast<CTverrsnittKopiKBElem*>(InsertSection(0, nullptr)))
                    copy->SetSource(nullptr, 0);
                k = 1;
            }
            inside = true;
            if (auto* copy = dynamic_cast<CTverrsnittKopiKBElem*>(InsertSection(local, nullptr)))
                copy->SetSource(section, k);
            ++k;
            last = local;
        } else if (afterStart && !endPlaced && length - endSectionTolerance > last) {
            if (auto* copy = dynamic_cast<CTverrsnittKopiKBElem*>(InsertSection(length, nullptr)))
                copy->SetSource(nullptr, k);
            ++k;
            endPlaced = true;
        }
    }
}
