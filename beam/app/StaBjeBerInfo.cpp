/*
 * Rebinds the layout on each change of owner; a missing beam root or settings list leaves a null
 * source, and column numbers double as field numbers.
 */
#include "StaBjeBerInfo.h"

#include "KsModelIds.h"
#include "KsRecordList.h"
#include "StatBjelkKsRec.h"

void CStaBjeBerInfo::SetOwner(KsObject* owner)
{
    CKsSpreadInfo::SetOwner(owner);
    CStatBjelkKsRec* root = AsStatBjelkKsRec(owner);
    CKsRecordList* list = root ? root->GetList(KsList::calcSettings) : nullptr;
    SetMainSource(list ? list->GetRecord(0) : nullptr);
    for (int column = colStatics; column <= colPlanes; ++column)
        SetColumn(column, column, -1, nullptr);
}
