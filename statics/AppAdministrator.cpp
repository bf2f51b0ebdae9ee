/*
 * Finds an element's root record and gives the element new child lists, asking its administrator
 * for the list first and the root second.
 */
#include "AppAdministrator.h"

#include "KsRecord.h"
#include "KsRecordList.h"
#include "TekKjoringRec.h"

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
    // When neither can make the list, the element is left unchanged.
    if (!list)
        return nullptr;
    list->SetOwned(true);
    element->AddChildList(list);
    return list;
}
