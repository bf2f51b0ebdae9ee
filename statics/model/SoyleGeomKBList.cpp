#include "SoyleGeomKBList.h"

#include "Administrators.h"
#include "ColumnLayouts.h"
#include "KsDataObject.h"
#include "KsViewInterfaces.h"
#include "StatBjelkKsRec.h"

KS_IMPLEMENT_SERIAL(CSoyleGeomKBList, CKsRecordList, 510)

bool CSoyleGeomKBList::CanRemoveRecord(CKsRecord* record)
{
    if (!CKsRecordList::CanRemoveRecord(record))
        return false;
    CStatBjelkKsRec* root = AsStatBjelkKsRec(GetOwnerRecord());
    return !root || root->ReleaseColumnGeometry(record);
}

void CSoyleGeomKBList::WriteColumnGeometry(KsArchive& ar, CKsRecord* columnGeometry)
{
    CSoylOpplKsInfo rows;
    rows.SetColumnGeometry(columnGeometry);
    rows.WriteRows(ar);
}

KsDataObject* CSoyleGeomKBList::CreateClipboardData()
{
    KsArchive ar;
    ar.WriteInt32(GetCount());
    for (int i = 0; i < GetCount(); ++i)
        WriteColumnGeometry(ar, GetRecord(i));
    return KsBeamClipboard::MakeDataObject(KsBeamClipboard::allColumnGeometries, ar);
}

void CSoyleGeomKBList::PasteColumnGeometry(KsArchive& ar)
{
    CKsRecord* columnGeometry = GetAt(AddTail(nullptr));
    if (!columnGeometry)
        ar.Fail(KsArchiveException::generic);
    CSoylOpplKsInfo rows;
    rows.SetColumnGeometry(columnGeometry);
    rows.ReadRowsOverwrite(ar);
}

bool CSoyleGeomKBList::PasteFromHandle(const std::string& block)
{
    return KsBeamClipboard::ReadBlock(block, [this](KsArchive& ar) { PasteColumnGeometry(ar); });
}

void CSoyleGeomKBList::Paste(KsDataObject* data)
{
    if (!data)
        return;
    if (const std::string* all = data->GetData(KsBeamClipboard::Format(KsBeamClipboard::allColumnGeometries))) {
        // Each record is at least a row count.
        KsBeamClipboard::ReadListBlock(
            *all, 4, [this] { if (GetCount() > 0) RemoveRangeAt(0, GetCount()); },
            [this](KsArchive& ar) { PasteColumnGeometry(ar); });
        return;
    }
    if (const std::string* one = data->GetData(KsBeamClipboard::Format(KsBeamClipboard::oneColumnGeometry)))
        PasteFromHandle(*one);
}

// Tree and views ---------------------------------------------------------------------------------

CKsChangeView* CSoyleGeomKBList::GetChangeView(int index, bool existingOnly)
{
    const bool made = KsBeamViews::WillMake(this, index, existingOnly);
    CKsChangeView* view = CKsRecordList::GetChangeView(index, existingOnly);
    if (!made || !view)
        return view;
    KsBeamViews::SetupListView(view, "CSoylGeomListView", KsBeamClipboard::Format(KsBeamClipboard::allColumnGeometries),
                               KsBeamClipboard::Format(KsBeamClipboard::oneColumnGeometry));
    return view;
}

CTovTreeNode* CSoyleGeomKBList::CreateTreeNode(int)
{
    return new CTovListNode;
}

// The root's check has nothing to refuse for column geometries; asked all the same, so that a
// check added there shows in the tree.
int CSoyleGeomKBList::GetCalcState()
{
    return KsBeamViews::InputStatus(this, 26);
}
