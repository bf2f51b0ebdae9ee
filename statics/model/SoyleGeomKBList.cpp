/*
 * Manages the column geometries under a root record: which insertions count as a change of the
 * results, which removals go through, and how geometries are copied and pasted. A copy is a count
 * followed by each record's rows. A paste either replaces the whole list or appends one record,
 * and both ways end in PasteColumnGeometry, which reads what WriteColumnGeometry wrote. When the
 * owner is a root record it decides the clipboard formats; otherwise the fixed ones of
 * KsBeamClipboard apply.
 */
#include "SoyleGeomKBList.h"

#include "Administrators.h"
#include "ColumnLayouts.h"
#include "KsArchive.h"
#include "KsDataObject.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KnuteOpplKBElem.h"
#include "SoylOpplKsElem.h"
#include "KsViewInterfaces.h"
#include "StatBjelkKsRec.h"

KS_IMPLEMENT_SERIAL(CSoyleGeomKBList, CKsRecordList, 510)

void CSoyleGeomKBList::OnListChanged(CKsRecord* record, bool inserted, unsigned flags, CKsDataDestination* destination)
{
    // Stays true for removals and for calls without a record, so these take the full base handling
    // without a search.
    bool used = true;
    if (inserted && record) {
        used = false;
        CStatBjelkKsRec* root = AsStatBjelkKsRec(GetOwnerRecord());
        CKsRecordList* nodes = root ? root->GetList(KsList::nodes) : nullptr;
        // A geometry counts as used when a node refers to this very record above or below; the
        // search stops at the first hit. Without a root there are no nodes, and an inserted record
        // counts as unused.
        for (int i = 0; nodes && !used && i < nodes->GetCount(); ++i) {
            CKsRecord* node = nodes->GetRecord(i);
            used = node->GetFieldRecord(CKnuteOpplKBElem::fieldColumnAbove) == record ||
                   node->GetFieldRecord(CKnuteOpplKBElem::fieldColumnBelow) == record;
        }
    }
    if (used) {
        CKsRecordList::OnListChanged(record, inserted, flags, destination);
        return;
    }
    // This path leaves out the base handling, so the modified flag has to be set here.
    if (g_bNotifyChanges && !IsDying() && m_pDocument)
        m_pDocument->SetModifiedFlag(true);
}

bool CSoyleGeomKBList::CanRemoveRecord(CKsRecord* record)
{
    // The base is asked first, so that the root is not asked to release a geometry that stays in
    // the list anyway.
    if (!CKsRecordList::CanRemoveRecord(record))
        return false;
    CStatBjelkKsRec* root = AsStatBjelkKsRec(GetOwnerRecord());
    return !root || root->ReleaseColumnGeometry(record);
}

void CSoyleGeomKBList::WriteColumnGeometry(KsArchive& ar, CKsRecord* columnGeometry)
{
    // The record's virtual method is preferred so that a derived class can write rows of its own;
    // other records go straight through the common layout.
    if (auto* column = dynamic_cast<CSoylOpplKsElem*>(columnGeometry)) {
        column->WriteClipboardRecord(ar);
        return;
    }
    CSoylOpplKsInfo rows;
    rows.SetColumnGeometry(columnGeometry);
    rows.WriteRows(ar);
}

KsDataObject* CSoyleGeomKBList::CreateClipboardData()
{
    KsArchive ar;
    // The count must come first, as the whole-list form is told from the one-record form by its
    // format and not by its content.
    ar.WriteInt32(GetCount());
    for (int i = 0; i < GetCount(); ++i)
        WriteColumnGeometry(ar, GetRecord(i));
    CStatBjelkKsRec* root = AsStatBjelkKsRec(GetOwnerRecord());
    if (!root)
        return KsBeamClipboard::MakeDataObject(KsBeamClipboard::allColumnGeometries, ar);
    auto* data = new KsDataObject;
    data->SetData(root->GetColumnListFormat(), ar.GetBytes());
    return data;
}

void CSoyleGeomKBList::PasteColumnGeometry(KsArchive& ar)
{
    // The record is in the list before its fields are read, so a failed read does not by itself
    // take it out again.
    auto* columnGeometry = dynamic_cast<CSoylOpplKsElem*>(GetAt(AddTail(nullptr)));
    // Fail has to leave by an exception, since the pointer is used right after it.
    if (!columnGeometry)
        ar.Fail(KsArchiveException::generic);
    columnGeometry->ReadClipboardRecord(ar);
}

bool CSoyleGeomKBList::PasteFromHandle(const std::string& block)
{
    return KsBeamClipboard::ReadBlock(block, [this](KsArchive& ar) { PasteColumnGeometry(ar); });
}

void CSoyleGeomKBList::Paste(KsDataObject* data)
{
    if (!data)
        return;
    // The root names the formats: a program of its own may have its own column form.
    bool all = false;
    CStatBjelkKsRec* root = AsStatBjelkKsRec(GetOwnerRecord());
    const std::string* block = nullptr;
    // With a root, the call both picks the block and sets whether it holds a whole list. Without
    // one, the whole-list format is tried first, and the one-record format only when that is
    // absent.
    if (root) {
        block = root->GetColumnPasteData(data, all);
    } else if ((block = data->GetData(KsBeamClipboard::Format(KsBeamClipboard::allColumnGeometries)))) {
        all = true;
    } else {
        block = data->GetData(KsBeamClipboard::Format(KsBeamClipboard::oneColumnGeometry));
    }
    // Clearing the list is handed over as a step for ReadListBlock to run, not done up front; the
    // count test avoids removing an empty range.
    if (block && all) {
        // Each record is at least a row count.
        KsBeamClipboard::ReadListBlock(
            *block, 4, [this] { if (GetCount() > 0) RemoveRangeAt(0, GetCount()); },
            [this](KsArchive& ar) { PasteColumnGeometry(ar); });
        return;
    }
    if (block)
        PasteFromHandle(*block);
}

// Tree and views ---------------------------------------------------------------------------------

CKsChangeView* CSoyleGeomKBList::GetChangeView(int index, bool existingOnly)
{
    // Must precede the base call, which may make the view: formats and setup are added only to a
    // view made by this call.
    const bool made = KsBeamViews::WillMake(this, index, existingOnly);
    CKsChangeView* view = CKsRecordList::GetChangeView(index, existingOnly);
    if (!made || !view)
        return view;
    CStatBjelkKsRec* root = AsStatBjelkKsRec(GetOwnerRecord());
    if (!root) {
        KsBeamViews::SetupListView(view, "CSoylGeomListView",
                                   KsBeamClipboard::Format(KsBeamClipboard::allColumnGeometries),
                                   KsBeamClipboard::Format(KsBeamClipboard::oneColumnGeometry));
        return view;
    }
    KsBeamViews::Setup(view, "CSoylGeomListView", 0, KsBeamViews::inputFrame, KsBeamViews::graphicFlags);
    // The root adds its own formats here, which need to agree with those it gives for copying and
    // pasting.
    root->AddColumnFormats(view);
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
