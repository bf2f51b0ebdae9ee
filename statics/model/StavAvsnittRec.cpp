/*
 * Ties a stretch to its span through the list that owns it, and takes from the span the length and
 * start abscissa that place it in a drawing. Draw serves derived kinds too, through the virtual
 * GetBounds and HasHinge. The prismatic kind stores one geometry, resolved by index in the root's
 * list.
 */
#include "StavAvsnittRec.h"

#include "KnuteKsElem.h"
#include "KsDrawColours.h"
#include "KsDrawing.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "StavKsElem.h"

KS_IMPLEMENT_SERIAL(CStavAvsnittRec, CKsElemData, 510)
KS_IMPLEMENT_SERIAL(CStavAvsPrismRec, CStavAvsnittRec, 510)
KS_IMPLEMENT_SERIAL(CKSnittDelRec, CKsRecord, 510)

CStavKsElem* CStavAvsnittRec::GetSpan()
{
    CKsRecordList* list = GetOwnerList();
    // The cast gives null when the list's owner is another kind of record.
    return list ? dynamic_cast<CStavKsElem*>(list->GetOwnerRecord()) : nullptr;
}

bool CStavAvsnittRec::GetBounds(float& x1, float& x2)
{
    CStavKsElem* span = GetSpan();
    x1 = 0.0f;
    // Both bounds are written even without a span, as 0 and 0.
    x2 = span ? span->GetFieldFloat(CStavKsElem::fieldLength) : 0.0f;
    return span != nullptr;
}

bool CStavAvsnittRec::GetSpanStartX(float& x)
{
    x = 0.0f;
    CStavKsElem* span = GetSpan();
    CKsRecord* start = span ? span->GetFieldRecord(CStavKsElem::fieldStartNode) : nullptr;
    if (!start)
        return false;
    x = start->GetFieldFloat(CKnuteKsElem::fieldX);
    return true;
}

void CStavAvsnittRec::Draw(CKsDrawing* drawing, float height, float scale)
{
    float start = 0.0f, x1 = 0.0f, x2 = 0.0f;
    if (!drawing || !GetSpanStartX(start) || !GetBounds(x1, x2))
        return;
    drawing->Rectangle(start + x1, 0.0f, start + x2, height);
    if (!HasHinge(2))
        return;
    drawing->RestoreBrush();
    // With start 1000, x2 3000, height 200 and scale 0.5 it spans 4000 to 4100, just past the end.
    drawing->Ellipse(start + x2 + height * scale, 0.0f, start + x2, height);
    // Puts the segment colour back for whatever is drawn next.
    drawing->SelectSolidBrush(KsDrawColours::Get(KsDrawColours::segment), false);
}

void CStavAvsPrismRec::DescribeFields(CKsDataExchange* pDX)
{
    CStavAvsnittRec::DescribeFields(pDX);
    AddRecordField(pDX, &m_geometry, fieldGeometry, 0);
}

CKsRecord* CStavAvsPrismRec::GetReferencedRecord(int id, int storedIndex)
{
    if (id == fieldGeometry)
        return KsModel::RootListRecord(this, KsList::geometries, storedIndex);
    return CStavAvsnittRec::GetReferencedRecord(id, storedIndex);
}

bool CStavAvsPrismRec::SetGeometry(CKsRecord* geometry)
{
    ChangeFieldRecord(geometry, KsChange::checkBefore | KsChange::checkAfter, nullptr, fieldGeometry);
    return true;
}
