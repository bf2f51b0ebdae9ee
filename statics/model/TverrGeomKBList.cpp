/*
 * Holds the beam's cross-section geometries: makes them with a requested type, copies and pastes
 * them as byte blocks, and hooks the list into its view and tree. The type of a new geometry
 * travels through m_nNewType, which AddNewGeometry sets around its AddTail and CreateListRecord
 * picks up. WriteGeometry and PasteGeometry share one byte order, type first and rows after, so
 * they must change together.
 */
#include "TverrGeomKBList.h"

#include "Administrators.h"
#include "ColumnLayouts.h"
#include "KsDataObject.h"
#include "KsDocument.h"
#include "KsUndo.h"
#include "KsViewInterfaces.h"
#include "StatBjelkKsRec.h"
#include "TGeomKsRec.h"

KS_IMPLEMENT_SERIAL(CTverrGeomKBList, CKsRecordList, 510)

bool CTverrGeomKBList::CanRemoveRecord(CKsRecord* record)
{
    // The base check comes first, so ReleaseGeometry is not called for a record the base refuses.
    // Without a beam root nothing more can object.
    if (!CKsRecordList::CanRemoveRecord(record))
        return false;
    CStatBjelkKsRec* root = AsStatBjelkKsRec(GetOwnerRecord());
    return !root || root->ReleaseGeometry(record);
}

CKsRecord* CTverrGeomKBList::CreateListRecord(int typeValue, int fieldId)
{
    // Both arguments must be -1 for the pending type to apply; PasteGeometry names its type
    // explicitly and keeps it.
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
    int type = 0;
    // A missing root counts as model 0 and keeps type 0. A cancelled choice returns before the
    // pending type is set, so there is nothing to reset.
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
    // Left set, the type would also be given to later requests that name none.
    SetNewGeometryType(-1);
    return made;
}

void CTverrGeomKBList::WriteGeometry(KsArchive& ar, CKsRecord* geometry)
{
    ar.WriteInt32(geometry->GetFieldInt(CTGeomKsRec::fieldKind));
    CGenGeomInfo rows;
    rows.SetGeometry(geometry, true);
    rows.WriteRows(ar);
}

KsDataObject* CTverrGeomKBList::CreateClipboardData()
{
    KsArchive ar;
    ar.WriteInt32(GetCount());
    for (int i = 0; i < GetCount(); ++i)
        WriteGeometry(ar, GetRecord(i));
    return KsBeamClipboard::MakeDataObject(KsBeamClipboard::allGeometries, ar);
}

void CTverrGeomKBList::PasteGeometry(KsArchive& ar)
{
    const int type = ar.ReadInt32();
    // The record joins the list before its rows are read, so a read error in the rows finds it
    // already appended.
    CKsRecord* geometry = GetAt(AddTail(CreateListRecord(type, CTGeomKsRec::fieldKind)));
    if (!geometry)
        ar.Fail(KsArchiveException::generic);
    CGenGeomInfo rows;
    rows.SetGeometry(geometry, true);
    rows.ReadRowsOverwrite(ar);
}

bool CTverrGeomKBList::PasteFromHandle(const std::string& block)
{
    return KsBeamClipboard::ReadBlock(block, [this](KsArchive& ar) { PasteGeometry(ar); });
}

void CTverrGeomKBList::Paste(KsDataObject* data)
{
    if (!data)
        return;
    // The whole-list format is tried first; a single geometry is pasted only when that one is
    // absent.
    if (const std::string* all = data->GetData(KsBeamClipboard::Format(KsBeamClipboard::allGeometries))) {
        // Each geometry is at least its type and a row count.
        KsBeamClipboard::ReadListBlock(
            *all, 8, [this] { if (GetCount() > 0) RemoveRangeAt(0, GetCount()); },
            [this](KsArchive& ar) { PasteGeometry(ar); });
        return;
    }
    if (const std::string* one = data->GetData(KsBeamClipboard::Format(KsBeamClipboard::oneGeometry)))
        PasteFromHandle(*one);
}

// Tree and views ---------------------------------------------------------------------------------

CKsChangeView* CTverrGeomKBList::GetChangeView(int index, bool existingOnly)
{
    // Asked before the base call, which may create the view; a view that already existed is
    // returned without being set up again.
    const bool made = KsBeamViews::WillMake(this, index, existingOnly);
    CKsChangeView* view = CKsRecordList::GetChangeView(index, existingOnly);
    if (!made || !view)
        return view;
    KsBeamViews::SetupListView(view, "CGenGeomListView", KsBeamClipboard::Format(KsBeamClipboard::allGeometries),
                               KsBeamClipboard::Format(KsBeamClipboard::oneGeometry));
    return view;
}

CTovTreeNode* CTverrGeomKBList::CreateTreeNode(int)
{
    return new CTovListNode;
}

int CTverrGeomKBList::GetCalcState()
{
    return KsBeamViews::InputStatus(this, 20);
}
