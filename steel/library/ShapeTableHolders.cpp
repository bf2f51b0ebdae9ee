#include "ShapeTableHolders.h"

#include "StlDobbelLProfil.h"
#include "StlGenProfil.h"
#include "StlHattProfil.h"
#include "StlLProfil.h"
#include "StlTProfil.h"
#include "StlUProfil.h"

KS_IMPLEMENT_SERIAL(C_U_ProfilTabellHolder, CStalProfilTabellHolder, 510)
KS_IMPLEMENT_SERIAL(C_L_ProfilTabellHolder, CStalProfilTabellHolder, 510)
KS_IMPLEMENT_SERIAL(C_T_ProfilTabellHolder, CStalProfilTabellHolder, 510)
KS_IMPLEMENT_SERIAL(C_HATT_ProfilTabellHolder, CStalProfilTabellHolder, 510)
KS_IMPLEMENT_SERIAL(C_GEN_ProfilTabellHolder, CStalProfilTabellHolder, 510)

CKsRecord* C_U_ProfilTabellHolder::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    if (!list || list != GetTable())
        return CStalProfilTabellHolder::CreateListRecord(list, typeValue, fieldId);
    if (GetKind() == 9)
        return new CStlUNPProfil;
    return new CStlProfil_U;
}

CKsRecord* C_L_ProfilTabellHolder::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    if (!list || list != GetTable())
        return CStalProfilTabellHolder::CreateListRecord(list, typeValue, fieldId);
    if (GetKind() == 18)
        return new CStlDobbel_L_Profil;
    return new CStlProfil_L;
}

CKsRecord* C_T_ProfilTabellHolder::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    if (!list || list != GetTable())
        return CStalProfilTabellHolder::CreateListRecord(list, typeValue, fieldId);
    return new CStlProfil_T;
}

CKsRecord* C_HATT_ProfilTabellHolder::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    if (!list || list != GetTable())
        return CStalProfilTabellHolder::CreateListRecord(list, typeValue, fieldId);
    return new CStlProfil_HATT;
}

CKsRecord* C_GEN_ProfilTabellHolder::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    if (!list || list != GetTable())
        return CStalProfilTabellHolder::CreateListRecord(list, typeValue, fieldId);
    return new CStlProfil_GEN;
}
