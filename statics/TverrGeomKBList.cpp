/*
 * Controls which cross-section geometries may leave the list and how new ones get their type.
 * AddNewGeometry settles the type first and parks it in m_nNewType, where CreateListRecord picks
 * it up for a request that names none.
 */
#include "TverrGeomKBList.h"

#include "KsDocument.h"
#include "KsUndo.h"
#include "StatBjelkKsRec.h"
#include "TGeomKsRec.h"

KS_IMPLEMENT_SERIAL(CTverrGeomKBList, CKsRecordList, 510)

bool CTverrGeomKBList::CanRemoveRecord(CKsRecord* record)
{
    if (!CKsRecordList::CanRemoveRecord(record))
        return false;
    CStatBjelkKsRec* root = AsStatBjelkKsRec(GetOwnerRecord());
    return !root || root->ReleaseGeometry(record);
}

CKsRecord* CTverrGeomKBList::CreateListRecord(int typeValue, int fieldId)
{
    // A request that names a type or a field passes unchanged, even while a new type is set.
    if (m_nNewType != -1 && typeValue == -1 && fieldId == -1) {
        typeValue = m_nNewType;
        fieldId = CTGeomKsRec::fieldKind;
    }
    return CKsRecordList::CreateListRecord(typeValue, fieldId);
}

CKsRecord* CTverrGeomKBList::FindByType(int type)
{
    for (int i = 0; i < GetCount(); ++i)
        if (GetRecord(i)->GetFieldInt(CTGeomKsRec::fieldKind) == type)
            return GetRecord(i);
    return nullptr;
}

CKsRecord* CTverrGeomKBList::AddNewGeometry(KsGeometryTypeChooser* chooser)
{
    CStatBjelkKsRec* root = AsStatBjelkKsRec(GetOwnerRecord());
    const int model = root ? root->GetModelId() : 0;
    // Stays 0 for model 0, which also stands for a list without a beam root.
    int type = 0;
    if (model == 2)
        type = 3;
    else if (model != 0 && !(chooser && chooser->ChooseGeometryType(type)))
        return nullptr;
    SetNewGeometryType(type);
    CKsRecord* made = nullptr;
    {
        KsUndoActionScope action(m_pDocument ? m_pDocument->GetUndoList() : nullptr, idInsertAction);
        made = GetAt(AddTail(nullptr, userViewCommand, nullptr));
    }
    // Left set, the type would also go to later requests that name none.
    SetNewGeometryType(-1);
    return made;
}
