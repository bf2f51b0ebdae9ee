/*
 * Lets a column geometry go only when the base list agrees and the owning beam root, if any,
 * releases it.
 */
#include "SoyleGeomKBList.h"

#include "StatBjelkKsRec.h"

KS_IMPLEMENT_SERIAL(CSoyleGeomKBList, CKsRecordList, 510)

bool CSoyleGeomKBList::CanRemoveRecord(CKsRecord* record)
{
    if (!CKsRecordList::CanRemoveRecord(record))
        return false;
    CStatBjelkKsRec* root = AsStatBjelkKsRec(GetOwnerRecord());
    return !root || root->ReleaseColumnGeometry(record);
}
