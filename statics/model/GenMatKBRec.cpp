/*
 * Moves the beam's material through the clipboard as layout rows bound to the root, and sets up
 * its change view when that view is first made. Copy and paste share one format and one layout
 * class, so the rows written by one can be read by the other.
 */
#include "GenMatKBRec.h"

#include "Administrators.h"
#include "ColumnLayouts.h"
#include "KsArchive.h"
#include "KsDataObject.h"
#include "KsViewInterfaces.h"

KS_IMPLEMENT_SERIAL(CGenMatKBRec, CGenMatKsRec, 510)

KsDataObject* CGenMatKBRec::CreateClipboardData()
{
    CGenMatKBInfo rows;
    rows.SetRoot(GetRoot());
    KsArchive ar;
    rows.WriteRows(ar);
    return KsBeamClipboard::MakeDataObject(KsBeamClipboard::material, ar);
}

void CGenMatKBRec::Paste(KsDataObject* data)
{
    const std::string* block = data ? data->GetData(KsBeamClipboard::Format(KsBeamClipboard::material)) : nullptr;
    if (!block)
        return;
    KsBeamClipboard::ReadBlock(*block, [this](KsArchive& ar) {
        CGenMatKBInfo rows;
        rows.SetRoot(GetRoot());
        rows.ReadRowsOverwrite(ar);
    });
}

// Tree and views ---------------------------------------------------------------------------------

CKsChangeView* CGenMatKBRec::GetChangeView(int index, bool existingOnly)
{
    // Must be asked before the base call: afterwards the view exists, and a new view needing setup
    // would look like an old one.
    const bool made = KsBeamViews::WillMake(this, index, existingOnly);
    CKsChangeView* view = CGenMatKsRec::GetChangeView(index, existingOnly);
    if (!made || !view)
        return view;
    KsBeamViews::Setup(view, "CGenMatKBAlfaView", 0, KsBeamViews::inputFrame, KsBeamViews::graphicFlags);
    view->AddClipboardFormat(KsBeamClipboard::Format(KsBeamClipboard::material));
    return view;
}

int CGenMatKBRec::GetCalcState()
{
    return KsBeamViews::InputStatus(this, 11);
}
