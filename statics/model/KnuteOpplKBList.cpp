/*
 * Handles a beam's nodes as a group: frees their supports from a column geometry, moves their rows
 * through the clipboard and sets up the list's views. Changes to a node go through its own field
 * hook or the clipboard helper bound to it, so this code keeps no node data itself.
 */
#include "KnuteOpplKBList.h"

#include "Administrators.h"
#include "ColumnLayouts.h"
#include "KnuteOpplKBElem.h"
#include "KsGlobals.h"
#include "KsStringTable.h"
#include "KsUserInterface.h"
#include "KsViewInterfaces.h"
#include "StaBjeBerRec.h"

KS_IMPLEMENT_SERIAL(CKnuteOpplKBList, CKsRecordList, 510)

namespace {
// Shown when the string table gives no text for msgColumnInUse.
const char* const columnInUseText = "Denne søylegeomtri er i bruk. Skal disse oppleggene endres til Fri?";
}

bool CKnuteOpplKBList::ReleaseColumnGeometry(CKsRecord* columnGeometry)
{
    bool asked = false;
    for (int i = 0; columnGeometry && i < GetCount(); ++i) {
        auto* node = dynamic_cast<CKnuteOpplKBElem*>(GetRecord(i));
        if (!node || (node->GetFieldRecord(CKnuteOpplKBElem::fieldColumnAbove) != columnGeometry &&
                      node->GetFieldRecord(CKnuteOpplKBElem::fieldColumnBelow) != columnGeometry))
            continue;
        // The question comes at the first node that uses the column and before any node is
        // changed, so Cancel and No leave all nodes as they were. Without such a node nobody is
        // asked and the answer is true.
        if (!asked) {
            asked = true;
            const std::string stored = KsStringTable::Load(msgColumnInUse);
            const int answer =
                KsMessageBox(stored.empty() ? columnInUseText : stored, KsMb::yesNoCancel | KsMb::iconQuestion);
            if (answer == KsMb::idCancel)
                return false;
            if (answer != KsMb::idYes)
                return true;
        }
        // Stored with the after-store check: that clears the column references and sets the
        // freedoms of the new type, or the supports would still point at the removed column.
        node->ChangeFieldInt(CKnuteOpplKBElem::pinned, KsChange::checkAfter, nullptr,
                             CKnuteOpplKBElem::fieldSupportType);
    }
    return true;
}

void CKnuteOpplKBList::WriteClipboardRows(KsArchive& ar)
{
    ar.WriteInt32(GetCount());
    CKnuteOpplVKBClipInfo rows;
    for (int i = 0; i < GetCount(); ++i) {
        rows.BindNode(GetOwnerRecord(), i);
        rows.WriteRows(ar);
    }
}

void CKnuteOpplKBList::ReadClipboardRows(KsArchive& ar)
{
    // Checked before the loop at four bytes per node: with 40 bytes left, a count of 10 passes and
    // 11 fails.
    const int count = ar.ReadInt32();
    // Each node is at least its row count.
    if (count < 0 || static_cast<std::size_t>(count) > ar.Remaining() / 4)
        ar.Fail(KsArchiveException::endOfFile);
    CKnuteOpplVKBClipInfo rows;
    for (int i = 0; i < count; ++i) {
        rows.BindNode(GetOwnerRecord(), i);
        rows.ReadRows(ar);
    }
}

// Tree and views ---------------------------------------------------------------------------------

CKsChangeView* CKnuteOpplKBList::GetChangeView(int index, bool existingOnly)
{
    if (index < 0 || index > 2)
        return nullptr;
    // Must be asked before the base call, which may create the view. Only a newly made view is set
    // up, so one already in use keeps its settings.
    const bool made = KsBeamViews::WillMake(this, index, existingOnly);
    CKsChangeView* view = CKsRecordList::GetChangeView(index, existingOnly);
    if (!made || !view)
        return view;
    if (index == 0)
        KsBeamViews::Setup(view, "CKnuteOpplKBAlfaView", 2, KsBeamViews::inputFrame, KsBeamViews::graphicFlags);
    else
        KsBeamViews::Setup(view, "COpplKKreftKBAlfaView", 0, KsBeamViews::resultFrame, KsBeamViews::graphicFlags, 2);
    return view;
}

int CKnuteOpplKBList::GetDataStatus(CKsChangeView* view)
{
    if (view && IndexOfChangeView(view) == 0)
        return KsBeamViews::InputStatus(this, 14);
    // Gives the masked flag bit itself, not 1, when the statics results are valid.
    return KsBeamViews::CalcState(this) & CStaBjeBerRec::staticsValid;
}
