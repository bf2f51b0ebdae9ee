#include "StaalMatKBRec.h"

#include "KsRecordInfo.h"
#include "VertraFieldFormats.h"

KS_IMPLEMENT_SERIAL(CStaalMatKBRec, CStaalMatEuroRec, 510)

void CStaalMatKBRec::DescribeFields(CKsDataExchange* pDX)
{
    CStaalMatEuroRec::DescribeFields(pDX);
    // The program's declarations hold whether or not the record sits in a document yet.
    for (int type : {741, 742})
        KsVertraSetupFieldFormats(pDX->m_pRecordInfo, type);
}
