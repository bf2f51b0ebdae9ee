#include "StalGeomKBRec.h"

#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsUndo.h"
#include "KsViewInterfaces.h"
#include "StalBibKjorKsRec.h"
#include "StatBjelkKsRec.h"
#include "StlDobbelLProfil.h"
#include "StlGenProfil.h"
#include "StlHUPProfil.h"
#include "StlHattProfil.h"
#include "StlIProfil.h"
#include "StlLProfil.h"
#include "StlProfil.h"
#include "StlRorProfil.h"
#include "StlTProfil.h"
#include "StlUProfil.h"
#include "StlUsymmIProfil.h"
#include "CapacityRecords.h"
#include "VertraModel.h"

KS_IMPLEMENT_SERIAL(CStalGeomKBRec, CStalGeomKsRec, 510)
KS_IMPLEMENT_SERIAL(CStalGeom_I_KBRec, CStalGeomKBRec, 510)
KS_IMPLEMENT_SERIAL(CStalGeom_Ror_KBRec, CStalGeomKBRec, 510)
KS_IMPLEMENT_SERIAL(CStalGeom_HUP_KBRec, CStalGeomKBRec, 510)
KS_IMPLEMENT_SERIAL(CStalGeom_U_KBRec, CStalGeomKBRec, 510)
KS_IMPLEMENT_SERIAL(CStalGeom_L_KBRec, CStalGeomKBRec, 510)
KS_IMPLEMENT_SERIAL(CStalGeom_T_KBRec, CStalGeomKBRec, 510)
KS_IMPLEMENT_SERIAL(CStalGeom_HATT_KBRec, CStalGeomKBRec, 510)
KS_IMPLEMENT_SERIAL(CStalGeom_GEN_KBRec, CStalGeomKBRec, 510)
KS_IMPLEMENT_SERIAL(CStaalGeomKBList, CTverrGeomKBList, 510)
KS_IMPLEMENT_DYNAMIC(CAppAdmKStalTverr, CAppAdmKBTverr)

namespace {
// Profile-table kinds whose rows have classes of their own.
enum TableKind : int { kindHEA = 0, kindINP = 3, kindUNP = 9, kindMonoSymmetricI = 17, kindDoubleAngle = 18 };
constexpr int msgWriteData = 27446;  // "Skrive data"
}

CProLibProfil* CStalGeom_I_KBRec::CreateProfileObject(int kind)
{
    switch (kind) {
    case kindHEA: return new CStlHEAProfil;
    case kindINP: return new CStlINPProfil;
    case kindMonoSymmetricI: return new CStlUsymm_I_Profil;
    default: return new CStlProfil_I;
    }
}
CProLibProfil* CStalGeom_Ror_KBRec::CreateProfileObject(int) { return new CStlProfil_Ror; }
CProLibProfil* CStalGeom_HUP_KBRec::CreateProfileObject(int) { return new CStlProfil_HUP; }
CProLibProfil* CStalGeom_U_KBRec::CreateProfileObject(int kind)
{
    return kind == kindUNP ? static_cast<CProLibProfil*>(new CStlUNPProfil) : new CStlProfil_U;
}
CProLibProfil* CStalGeom_L_KBRec::CreateProfileObject(int kind)
{
    return kind == kindDoubleAngle ? static_cast<CProLibProfil*>(new CStlDobbel_L_Profil) : new CStlProfil_L;
}
CProLibProfil* CStalGeom_T_KBRec::CreateProfileObject(int) { return new CStlProfil_T; }
CProLibProfil* CStalGeom_HATT_KBRec::CreateProfileObject(int) { return new CStlProfil_HATT; }
CProLibProfil* CStalGeom_GEN_KBRec::CreateProfileObject(int) { return new CStlProfil_GEN; }

CTGeomKsRec* KsNewVertraGeometry(int type)
{
    switch (type) {
    case 0: return new CTGeomKBRec;
    case CStalGeomKBRec::code: return new CStalGeomKBRec;
    case CStalGeom_I_KBRec::code: return new CStalGeom_I_KBRec;
    case CStalGeom_Ror_KBRec::code: return new CStalGeom_Ror_KBRec;
    case CStalGeom_HUP_KBRec::code: return new CStalGeom_HUP_KBRec;
    case CStalGeom_U_KBRec::code: return new CStalGeom_U_KBRec;
    case CStalGeom_L_KBRec::code: return new CStalGeom_L_KBRec;
    case CStalGeom_T_KBRec::code: return new CStalGeom_T_KBRec;
    case CStalGeom_HATT_KBRec::code: return new CStalGeom_HATT_KBRec;
    case CStalGeom_GEN_KBRec::code: return new CStalGeom_GEN_KBRec;
    default: return nullptr;
    }
}

// Geometry ---------------------------------------------------------------------------------------

bool CStalGeomKBRec::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    const bool before = flags & KsChange::checkBefore;
    const bool after = flags & KsChange::checkAfter;
    if (id == fieldDefault && value && *static_cast<std::int32_t*>(value)) {
        CKsRecordList* list = GetOwnerList();
        for (int i = 0; list && i < list->GetCount(); ++i)
            if (auto* other = dynamic_cast<CTGeomKsRec*>(list->GetRecord(i)); other && other != this && other->IsDefault())
                other->SetDefault(false);
        return true;
    }
    if (id == fieldArea && after) {
        if (auto* hooks = dynamic_cast<KsGeometryRootHooks*>(GetRoot()))
            hooks->OnGeometryAreaChanged(this);
        return true;
    }
    if (id == fieldName && value && (after || (before && (flags & KsChange::fromView)))) {
        CKsRecordList* list = GetOwnerList();
        const bool unique = !list || list->IsNameUnique(this, fieldName, *static_cast<std::string*>(value));
        // Before a typed store a duplicate is refused; after a store (a paste) it is only shown.
        return unique || after;
    }
    return CStalGeomKsRec::OnFieldChanged(value, flags, destination, id);
}

void CStalGeomKBRec::OnReplaced(CKsRecord* old)
{
    CStalGeomKsRec::OnReplaced(old);
    if (!old)
        return;
    for (int id : {static_cast<int>(fieldDefault), static_cast<int>(fieldOrientation)})
        if (old->GetColInfo(id))
            ChangeFieldInt(old->GetFieldInt(id), 0, nullptr, id);
    if (CKsChangeView* view = old->GetChangeView(0, true))
        view->SetImage(TreeImage(GetKindNumber()));
    if (CTovDocument* document = GetDocument())
        document->SendToAllViews(static_cast<KsViewMsg>(32819), 1, reinterpret_cast<std::intptr_t>(this));
}

CKsChangeView* CStalGeomKBRec::GetChangeView(int treeIndex, bool existingOnly)
{
    CKsChangeView* view = CStalGeomKsRec::GetChangeView(treeIndex, existingOnly);
    if (view && treeIndex == 0 && !existingOnly) {
        KsBeamViews::Setup(view, "CStalGeometriKBView", 0, "CProfilGeomKBGrafView", KsBeamViews::graphicFlags);
        const int format = KsVertra::FormatId(KsVertra::oneSectionFormat);
        bool offered = false;
        for (int f : view->GetClipboardFormats())
            offered = offered || f == format;
        if (!offered)
            view->AddClipboardFormat(format);
        view->SetImage(TreeImage(GetKindNumber()));
    }
    return view;
}

CTovTreeNode* CStalGeomKBRec::CreateTreeNode(int) { return new CTovListItemNode; }

int CStalGeomKBRec::GetDataStatus(CKsChangeView*) { return GetInputError() == 0 ? 1 : 0; }

int CStalGeomKBRec::GetInputError() { return GetSteelProfile() ? 0 : msgNoProfile; }

int CStalGeomKBRec::ApplyProfile(CProLibProfil* profile, unsigned flags, CKsDataDestination* destination)
{
    if (profile)
        CStalGeomKsRec::ApplyProfile(profile, flags, destination);
    else
        profile = GetProfile();
    auto* steel = dynamic_cast<CStlProfil*>(profile);
    if (!steel)
        return 0;
    const int rotation = GetFieldInt(fieldOrientation);
    const bool turned = rotation == 1 || rotation == 3;
    const int beamY = turned ? CStlProfil::axisZ : CStlProfil::axisY;
    const int beamZ = turned ? CStlProfil::axisY : CStlProfil::axisZ;
    constexpr int elastic = 3;
    const unsigned store = (flags & ~KsChange::typeMask) | KsChange::checkAfter;
    const double mm = 1000.0;
    const struct {
        int field;
        double value;
    } values[] = {
        {fieldArea, steel->GetArea(elastic, nullptr) * mm * mm},
        {fieldIz, steel->GetSecondMoment(beamZ, elastic, nullptr) * mm * mm * mm * mm},
        {fieldI, steel->GetSecondMoment(beamY, elastic, nullptr) * mm * mm * mm * mm},
        {5, steel->GetSectionModulus(beamZ, elastic, nullptr) * mm * mm * mm},
        {6, steel->GetSectionModulus(beamY, elastic, nullptr) * mm * mm * mm},
    };
    for (const auto& v : values)
        ChangeFieldFloat(static_cast<float>(v.value), store, destination, v.field);
    if (CKsChangeView* view = GetChangeView(0, true))
        view->Refresh(false);
    return 1;
}

// List and administrator -------------------------------------------------------------------------

CKsRecord* CStaalGeomKBList::InsertNewGeometry()
{
    CStatBjelkKsRec* root = AsStatBjelkKsRec(GetOwnerRecord());
    const int type = root && root->GetModelId() == KsVertra::modelDesign ? CStalGeomKBRec::code : 0;
    SetNewGeometryType(type);
    CKsRecord* made = nullptr;
    {
        KsUndoActionScope action(m_pDocument ? m_pDocument->GetUndoList() : nullptr, idInsertAction);
        made = GetAt(AddTail(nullptr));
    }
    SetNewGeometryType(-1);
    return made;
}

CKsRecord* CAppAdmKStalTverr::CreateListRecord(int listId, int typeValue, int fieldId)
{
    if (listId == KsList::sectionCapacity)
        return new CStaalKapSnittRec;
    return CAppAdmKBTverr::CreateListRecord(listId, typeValue, fieldId);
}

// Choosing a profile -----------------------------------------------------------------------------

CStalGeomKBRec* KsChooseGeometryProfile(CTovDocument* document, CStalGeomKBRec* geometry, CProLibProfil* profile)
{
    auto* row = dynamic_cast<CStlProfil*>(profile);
    CKsRecordList* list = geometry ? geometry->GetOwnerList() : nullptr;
    if (!document || !row || !list)
        return nullptr;
    const int index = list->IndexOf(geometry);
    document->SendToAllViews(KsViewMsg::bulkChangeBegins, 0, 0);
    CStalGeomKBRec* holder = nullptr;
    {
        KsUndoActionScope action(document->GetUndoList(), msgWriteData);
        constexpr unsigned userEdit = KsChange::checkBefore | KsChange::checkAfter;
        if (row->GetSectionType() != geometry->GetFieldInt(CTGeomKsRec::fieldKind))
            geometry->ChangeFieldInt(row->GetSectionType(), userEdit, nullptr, CTGeomKsRec::fieldKind);
        holder = dynamic_cast<CStalGeomKBRec*>(list->GetRecord(index));
        if (holder && !holder->SetProfile(row))
            holder = nullptr;
    }
    document->SendToAllViews(KsViewMsg::bulkChangeEnded, 0, 0);
    return holder;
}
