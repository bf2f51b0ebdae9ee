/*
 * Copies the material to a clipboard block and pastes it back over the existing rows; both
 * directions use the same row layout and must stay in step.
 */
#include "GenMatKBRec.h"

#include "ColumnLayouts.h"
#include "KsArchive.h"
#include "KsDataObject.h"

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
    // Without data in the material format, nothing is changed.
    if (!block)
        return;
    KsBeamClipboard::ReadBlock(*block, [this](KsArchive& ar) {
        CGenMatKBInfo rows;
        rows.SetRoot(GetRoot());
        rows.ReadRowsOverwrite(ar);
    });
}
