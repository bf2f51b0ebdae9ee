#include "StavAvsnittRec.h"

#include "KsGlobals.h"

KS_IMPLEMENT_SERIAL(CStavAvsnittRec, CKsElemData, 510)
KS_IMPLEMENT_SERIAL(CStavAvsPrismRec, CStavAvsnittRec, 510)
KS_IMPLEMENT_SERIAL(CKSnittDelRec, CKsRecord, 510)

void CStavAvsPrismRec::DescribeFields(CKsDataExchange* pDX)
{
    CStavAvsnittRec::DescribeFields(pDX);
    AddRecordField(pDX, &m_geometry, fieldGeometry, 0);
}

bool CStavAvsPrismRec::SetGeometry(CKsRecord* geometry)
{
    ChangeFieldRecord(geometry, KsChange::checkBefore | KsChange::checkAfter, nullptr, fieldGeometry);
    return true;
}
