#include "StalGeomAnalRec.h"

#include "KsDocument.h"
#include "KsGlobals.h"
#include "KjoringRecord.h"
#include "KsUndo.h"
#include "StanalClipboard.h"
#include "StlDobbelLProfil.h"
#include "StlGenProfil.h"
#include "StlHUPProfil.h"
#include "StlHattProfil.h"
#include "StlIProfil.h"
#include "StlLProfil.h"
#include "StlRorProfil.h"
#include "StlTProfil.h"
#include "StlUProfil.h"
#include "StlUsymmIProfil.h"

KS_IMPLEMENT_SERIAL(CStalGeomAnalRec, CStalGeomKsRec, 510)
KS_IMPLEMENT_SERIAL(CStalGeom_I_AnalRec, CStalGeomAnalRec, 510)
KS_IMPLEMENT_SERIAL(CStalGeom_Ror_AnalRec, CStalGeomAnalRec, 510)
KS_IMPLEMENT_SERIAL(CStalGeom_HUP_AnalRec, CStalGeomAnalRec, 510)
KS_IMPLEMENT_SERIAL(CStalGeom_U_AnalRec, CStalGeomAnalRec, 510)
KS_IMPLEMENT_SERIAL(CStalGeom_L_AnalRec, CStalGeomAnalRec, 510)
KS_IMPLEMENT_SERIAL(CStalGeom_T_AnalRec, CStalGeomAnalRec, 510)
KS_IMPLEMENT_SERIAL(CStalGeom_HATT_AnalRec, CStalGeomAnalRec, 510)
KS_IMPLEMENT_SERIAL(CStalGeom_GEN_AnalRec, CStalGeomAnalRec, 510)
KS_IMPLEMENT_SERIAL(CStalGeomAnalList, CKsRecordList, 510)

namespace {
// Profile-table kinds whose rows have classes of their own.
enum TableKind : int { kindHEA = 0, kindINP = 3, kindUNP = 9, kindMonoSymmetricI = 17, kindDoubleAngle = 18 };
constexpr int msgWriteData = 27446;
}

int CStalGeomAnalRec::GetMissingInputMessage() { return GetSteelProfile() ? 0 : msgNoProfile; }

CProLibProfil* CStalGeom_I_AnalRec::CreateProfileForKind(int kind)
{
    switch (kind) {
    case kindHEA: return new CStlHEAProfil;
    case kindINP: return new CStlINPProfil;
    case kindMonoSymmetricI: return new CStlUsymm_I_Profil;
    default: return new CStlProfil_I;
    }
}
CProLibProfil* CStalGeom_Ror_AnalRec::CreateProfileForKind(int) { return new CStlProfil_Ror; }
CProLibProfil* CStalGeom_HUP_AnalRec::CreateProfileForKind(int) { return new CStlProfil_HUP; }
CProLibProfil* CStalGeom_U_AnalRec::CreateProfileForKind(int kind)
{
    return kind == kindUNP ? static_cast<CProLibProfil*>(new CStlUNPProfil) : new CStlProfil_U;
}
CProLibProfil* CStalGeom_L_AnalRec::CreateProfileForKind(int kind)
{
    return kind == kindDoubleAngle ? static_cast<CProLibProfil*>(new CStlDobbel_L_Profil) : new CStlProfil_L;
}
CProLibProfil* CStalGeom_T_AnalRec::CreateProfileForKind(int) { return new CStlProfil_T; }
CProLibProfil* CStalGeom_HATT_AnalRec::CreateProfileForKind(int) { return new CStlProfil_HATT; }
CProLibProfil* CStalGeom_GEN_AnalRec::CreateProfileForKind(int) { return new CStlProfil_GEN; }

CStalGeomAnalRec* KsNewStanalGeometry(int code)
{
    switch (code) {
    case CStalGeomAnalRec::code: return new CStalGeomAnalRec;
    case CStalGeom_I_AnalRec::code: return new CStalGeom_I_AnalRec;
    case CStalGeom_Ror_AnalRec::code: return new CStalGeom_Ror_AnalRec;
    case CStalGeom_HUP_AnalRec::code: return new CStalGeom_HUP_AnalRec;
    case CStalGeom_U_AnalRec::code: return new CStalGeom_U_AnalRec;
    case CStalGeom_L_AnalRec::code: return new CStalGeom_L_AnalRec;
    case CStalGeom_T_AnalRec::code: return new CStalGeom_T_AnalRec;
    case CStalGeom_HATT_AnalRec::code: return new CStalGeom_HATT_AnalRec;
    case CStalGeom_GEN_AnalRec::code: return new CStalGeom_GEN_AnalRec;
    default: return nullptr;
    }
}

CStalGeomAnalRec* CStalGeomAnalList::GetGeometry()
{
    return GetCount() > 0 ? dynamic_cast<CStalGeomAnalRec*>(GetRecord(0)) : nullptr;
}

KsDataObject* CStalGeomAnalList::CreateClipboardData() { return KsStanalClipboard::CopyGeometry(this); }
void CStalGeomAnalList::Paste(KsDataObject* data) { KsStanalClipboard::PasteGeometry(this, data); }

bool KsUseProfile(CTovDocument* document, CProLibProfil* profile)
{
    auto* row = dynamic_cast<CStlProfil*>(profile);
    CKsRecord* root = document ? document->GetRootRecord() : nullptr;
    CKsRecordList* list = root ? *root->GetListRef(112) : nullptr;
    if (!row || !list || list->GetCount() == 0)
        return false;
    document->SendToAllViews(KsViewMsg::bulkChangeBegins, 0, 0);
    CKsUndoList* undo = document->GetUndoList();
    const bool action = undo && undo->BeginAction(msgWriteData);
    constexpr unsigned userEdit = KsChange::checkBefore | KsChange::checkAfter;
    list->GetRecord(0)->ChangeFieldInt(row->GetSectionType(), userEdit, nullptr, CTGeomKsRec::fieldKind);
    auto* geometry = dynamic_cast<CStalGeomKsRec*>(list->GetRecord(0));
    const bool linked = geometry && geometry->SetProfile(row);
    if (action)
        undo->EndAction();
    document->SendToAllViews(KsViewMsg::bulkChangeEnded, 0, 0);
    return linked;
}
