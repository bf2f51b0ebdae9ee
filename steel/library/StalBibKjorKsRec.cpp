#include "StalBibKjorKsRec.h"

#include "KsRecordList.h"
#include "ProfileLibraryRoot.h"
#include "ProfileRow.h"

KS_IMPLEMENT_SERIAL(CProLibKjorKsRec, CTekKjoringRec, 520)
KS_IMPLEMENT_SERIAL(CStalBibKjorKsRec, CProLibKjorKsRec, 520)

void CProLibKjorKsRec::CreateSubLists()
{
    CTekKjoringRec::CreateSubLists();
    m_pCopies = CreateList(copyListId);
    if (!m_pCopies)
        m_pCopies = new CKsRecordList;
    m_pCopies->SetOwned(true);
    AddChildList(m_pCopies);
}

CKsRecordList* CProLibKjorKsRec::CreateList(int listId)
{
    return listId == copyListId ? new CKsRecordList : CTekKjoringRec::CreateList(listId);
}

CKsRecord* CProLibKjorKsRec::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    // A file stores each copy with its own class; this is only the fallback of a bare insert.
    if (list && list == m_pCopies)
        return new CProLibProfil;
    return CTekKjoringRec::CreateListRecord(list, typeValue, fieldId);
}

CKsRecordList** CProLibKjorKsRec::GetListRef(int listId)
{
    return listId == copyListId ? &m_pCopies : CTekKjoringRec::GetListRef(listId);
}

int CProLibKjorKsRec::GetListId(CKsRecordList* list)
{
    return list && list == m_pCopies ? copyListId : CTekKjoringRec::GetListId(list);
}

CProLibProfil* CProLibKjorKsRec::FindOrAddProfile(CProLibProfil* profile)
{
    if (!profile || !m_pCopies)
        return nullptr;
    for (int i = 0; i < m_pCopies->GetCount(); ++i)
        if (auto* copy = dynamic_cast<CProLibProfil*>(m_pCopies->GetRecord(i)); copy && copy->IsSameProfile(profile))
            return copy;
    KsObject* object = profile->GetRuntimeClass()->CreateObject();
    auto* copy = dynamic_cast<CProLibProfil*>(object);
    if (!copy) {
        delete object;
        return nullptr;
    }
    m_pCopies->AddTail(copy);
    copy->CopyFrom(profile);
    return copy;
}

CProLibProfil* CProLibKjorKsRec::FindProfileInTables(CProLibProfil* profile)
{
    return KsOpenProfileLibraries::FindProfile(profile);
}
