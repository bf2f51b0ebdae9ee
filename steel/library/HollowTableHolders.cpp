/*
 * Gives each hollow table its own row class: a new record for the holder's own table becomes that
 * section type, and a request for another list goes on to the base holder.
 */
#include "HollowTableHolders.h"

#include "KsGlobals.h"
#include "StlHUPProfil.h"
#include "StlRorProfil.h"

KS_IMPLEMENT_SERIAL(C_Ror_ProfilTabellHolder, CStalProfilTabellHolder, 510)
KS_IMPLEMENT_SERIAL(C_HUP_ProfilTabellHolder, CStalProfilTabellHolder, 510)

CKsRecord* C_Ror_ProfilTabellHolder::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    // A null list would otherwise match a null table.
    if (list && list == GetTable())
        return new CStlProfil_Ror;
    return CStalProfilTabellHolder::CreateListRecord(list, typeValue, fieldId);
}

CKsRecord* C_HUP_ProfilTabellHolder::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    if (list && list == GetTable())
        return new CStlProfil_HUP;
    return CStalProfilTabellHolder::CreateListRecord(list, typeValue, fieldId);
}
