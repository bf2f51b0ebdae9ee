#include "StaalMatAnalRec.h"

#include "StanalClipboard.h"
#include "StanalFieldFormats.h"

KS_IMPLEMENT_SERIAL(CStaalMatAnalRec, CStaalMatEuroRec, 510)

void CStaalMatAnalRec::DescribeFields(CKsDataExchange* pDX)
{
    CStaalMatEuroRec::DescribeFields(pDX);
    AddBoolField(pDX, &m_bFireDesign, fieldFireDesign, KsField::hasDefault);
    AddFloatField(pDX, &m_fFireTemperature, fieldFireTemperature, KsField::hasDefault, 0, "%.0f", 20.0f);
    for (int type : {741, 742, recordType})
        KsStanalSetupFieldFormats(pDX->m_pRecordInfo, type);
}

bool CStaalMatAnalRec::IsFieldStored(int id)
{
    if ((id == fieldFireDesign || id == fieldFireTemperature) && IsReadFromFileBefore(fireVersion))
        return false;
    return CStaalMatEuroRec::IsFieldStored(id);
}

void CStaalMatAnalRec::ApplyFireSettings()
{
    if (IsFireDesign())
        SetFireTemperature(GetFieldFloat(fieldFireTemperature));
    else
        ResetTemperature();
}

KsDataObject* CStaalMatAnalRec::CreateClipboardData() { return KsStanalClipboard::CopyMaterial(this); }
void CStaalMatAnalRec::Paste(KsDataObject* data) { KsStanalClipboard::PasteMaterial(this, data); }
