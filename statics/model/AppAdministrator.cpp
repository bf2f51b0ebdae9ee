#include "AppAdministrator.h"

#include "KsRecord.h"
#include "KsRecordList.h"
#include "TekKjoringRec.h"

KS_IMPLEMENT_DYNAMIC(CAppAdministrator, KsObject)

int CAppAdministrator::GetDataStatus(CKsRecord* element, CKsChangeView*)
{
    return element ? element->GetCalcState() : 0;
}

CKsRecord* CAppAdministrator::GetRoot()
{
    return m_pOwner ? m_pOwner->GetRoot() : nullptr;
}

CTekKjoringRec* KsModel::TekRoot(CKsRecord* element)
{
    return element ? dynamic_cast<CTekKjoringRec*>(element->GetRoot()) : nullptr;
}

CKsRecordList* KsModel::MakeChildList(CKsRecord* element, CAppAdministrator* administrator, int listId,
                                      bool fromRoot)
{
    CKsRecordList* list = nullptr;
    if (administrator && !fromRoot)
        list = administrator->CreateList(listId);
    if (!list)
        if (CTekKjoringRec* root = TekRoot(element))
            list = root->CreateList(listId);
    if (!list)
        return nullptr;
    list->SetOwned(true);
    element->AddChildList(list);
    return list;
}

bool KsModel::CheckVersionWith(CAppAdministrator* administrator, CKsRecord* element, bool ownAccepts,
                               int& loadFlags)
{
    if (!administrator)
        return ownAccepts;
    // Gathered apart: the element's own check assigns the flags rather than adding to them.
    int extra = 0;
    const bool accepted = administrator->CheckVersion(element, extra);
    loadFlags |= extra;
    return accepted && ownAccepts;
}
