#include "StavKopiKBElem.h"

#include "KnuteKopiKBElem.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "StaticsCompare.h"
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
    bool ok = UpdateLengthFromNodes();
    CKsRecord* geometry = span ? span->GetGeometryAt(x0, true) : nullptr;
    ok = geometry && SetUniformGeometry(geometry, 0) && ok;
    if (span)
        CopySections(span, x0);
    return ok;
}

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
