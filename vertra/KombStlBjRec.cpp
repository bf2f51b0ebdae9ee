#include "KombStlBjRec.h"

#include "KsColInfo.h"
#include "KsGlobals.h"
#include "KsModelIds.h"

KS_IMPLEMENT_SERIAL(CKombinDimensKBList, CKombinasjonerKBList, 510)
KS_IMPLEMENT_SERIAL(CKombStlBjRec, CKombKBRec, 510)

void CKombStlBjRec::DescribeFields(CKsDataExchange* pDX)
{
    CKombKBRec::DescribeFields(pDX);
    using namespace KsField;
    AddFloatField(pDX, &m_fTemperature, fieldTemperature, hasDefault | fixedLower | fixedUpper | userLower | userUpper,
                  0, "%.0f", 20.0f, 20.0f, 1200.0f, 20.0f, 1200.0f);
}

bool CKombStlBjRec::CheckVersion(int& loadFlags)
{
    if (!CKombKBRec::CheckVersion(loadFlags))
        return false;
    if ((GetDocument() && GetFileVersion() < temperatureVersion))
        loadFlags |= KsLoad::fieldByField;
    return true;
}

bool CKombStlBjRec::IsFieldStored(int id)
{
    if (id == fieldTemperature && (GetDocument() && GetFileVersion() < temperatureVersion))
        return false;
    return CKombKBRec::IsFieldStored(id);
}

bool CKombStlBjRec::IsDesigned(int type) { return type == KsCalcType::ultimate || type == KsCalcType::fire; }
