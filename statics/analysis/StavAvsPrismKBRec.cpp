/*
 * Handles a change of the segment's geometry in two stages: before it, the kind of the geometry
 * still held is cached; after it, the cache is reset and the root is told.
 */
#include "StavAvsPrismKBRec.h"

#include "KsGlobals.h"
#include "KsModelIds.h"
#include "StatBjelkKsRec.h"
#include "StavKsElem.h"
#include "TGeomKsRec.h"

KS_IMPLEMENT_SERIAL(CStavAvsPrismKBRec, CStavAvsPrismRec, 510)

bool CStavAvsPrismKBRec::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    if (id != fieldGeometry)
        return CStavAvsPrismRec::OnFieldChanged(value, flags, destination, id);
    if (flags & KsChange::checkBefore) {
        // With no geometry held, the cached type keeps its earlier value. A call with both flags
        // set does only this stage, because it returns here.
        CKsRecord* held = GetFieldRecord(fieldGeometry);
        m_nCachedType = held ? held->GetFieldInt(CTGeomKsRec::fieldKind) : m_nCachedType;
        return true;
    }
    if ((flags & KsChange::checkAfter) && GetFieldRecord(fieldGeometry)) {
        m_nCachedType = -1;
        // The team's rule: a record of a run's working lists never reaches the model's bookkeeping.
        CKsRecordList* list = GetOwnerList();
        auto* span = list ? dynamic_cast<CStavKsElem*>(list->GetOwnerRecord()) : nullptr;
        if (span && KsModel::IsInModel(span))
            if (CStatBjelkKsRec* root = AsStatBjelkKsRec(span->GetRoot()))
                root->OnSpanChanged(span);
    }
    return true;
}
