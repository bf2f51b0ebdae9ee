#include "StalBjUtsRec.h"

#include "KsColInfo.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsRecordList.h"

KS_IMPLEMENT_SERIAL(CKombValgStalBjRec, CKombValgRec, 510)
KS_IMPLEMENT_SERIAL(CStalBjUtsRec, CStaBjeUtsRec, 510)

void CKombValgStalBjRec::DescribeFields(CKsDataExchange* pDX)
{
    CKombValgRec::DescribeFields(pDX);
    for (int id = fieldUtilisation; id <= fieldPlateBuckling; ++id)
        AddBoolField(pDX, &m_b[id - fieldUtilisation], id, KsField::hasDefault, 0, 0);
}

bool CKombValgStalBjRec::CheckVersion(int& loadFlags)
{
    if (!CKombValgRec::CheckVersion(loadFlags))
        return false;
    if (GetDocument() && (GetFileVersion() < plateBucklingVersion || KsModel::IsBeamProgramFile(this)))
        loadFlags |= KsLoad::fieldByField;
    return true;
}

bool CKombValgStalBjRec::IsFieldStored(int id)
{
    if (GetDocument()) {
        // The plane-beam program's two tables sit where this program keeps the same choices.
        if (KsModel::IsBeamProgramFile(this) && id >= fieldWeakAxis && id <= fieldInteraction)
            return false;
        if (id == fieldPlateBuckling && GetFileVersion() < plateBucklingVersion)
            return false;
    }
    return CKombValgRec::IsFieldStored(id);
}

CKsRecord* CStalBjUtsRec::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    if (list && list == GetCombinationChoices())
        return new CKombValgStalBjRec;
    return CStaBjeUtsRec::CreateListRecord(list, typeValue, fieldId);
}
