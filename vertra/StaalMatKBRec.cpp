/*
 * Gives the design model's steel material its view, its reaction to a new density, and its copy
 * and paste. A material travels as one row, written and read through the columns of
 * CStalMatBjelInfo. Pasting reads the row twice: first into a scratch material that proves it
 * readable, then from that material's own output into this one, inside an undo action.
 */
#include "StaalMatKBRec.h"

#include "Administrators.h"
#include "KsArchive.h"
#include "KsDataObject.h"
#include "KsDocument.h"
#include "KsExceptions.h"
#include "KsGlobals.h"
#include "KsRecordInfo.h"
#include "KsUndo.h"
#include "KsViewInterfaces.h"
#include "StatBjelkKsRec.h"
#include "VertraFieldFormats.h"
#include "VertraModel.h"

#include <memory>

KS_IMPLEMENT_SERIAL(CStaalMatKBRec, CStaalMatEuroRec, 510)
KS_IMPLEMENT_DYNAMIC(CStalMatBjelInfo, CKsSpreadInfo)

namespace {
constexpr int idPasteAction = 27455;  // "Lim inn"

void writeRow(CKsRecord* material, KsArchive& ar)
{
    CStalMatBjelInfo rows;
    rows.SetMaterial(material);
    rows.WriteRows(ar);
}

// Runs read over the payload; an unreadable one, or one with bytes left over, shows the paste
// message once.
template <class Read>
bool readPayload(const std::string& bytes, Read read)
{
    try {
        KsArchive ar(bytes, {});
        read(ar);
        if (ar.Remaining() != 0)
            ar.Fail(KsArchiveException::generic);
        return true;
    } catch (const KsException&) {
        KsShowPasteReadError();
        return false;
    }
}
}  // namespace

void CStaalMatKBRec::DescribeFields(CKsDataExchange* pDX)
{
    CStaalMatEuroRec::DescribeFields(pDX);
    // The program's declarations hold whether or not the record sits in a document yet.
    for (int type : {741, 742})
        KsVertraSetupFieldFormats(pDX->m_pRecordInfo, type);
}

CKsChangeView* CStaalMatKBRec::GetChangeView(int treeIndex, bool existingOnly)
{
    CKsChangeView* view = CStaalMatEuroRec::GetChangeView(treeIndex, existingOnly);
    // The format is searched for before it is added, so a view that already has it does not get it
    // twice.
    if (view && !existingOnly) {
        KsBeamViews::Setup(view, "CMatStalBjAlfaView", 0, KsBeamViews::inputFrame, KsBeamViews::graphicFlags);
        const int format = KsVertra::FormatId(KsVertra::materialFormat);
        bool offered = false;
        for (int f : view->GetClipboardFormats())
            offered = offered || f == format;
        if (!offered)
            view->AddClipboardFormat(format);
    }
    return view;
}

bool CStaalMatKBRec::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    // A stored density changes the beam's own weight, so the root recomputes it, unless it is
    // busy. Without a root there is nothing to update. The base is not told of this change.
    if (id == fieldDensity && (flags & KsChange::checkAfter)) {
        CStatBjelkKsRec* root = AsStatBjelkKsRec(GetRoot());
        if (root && !root->IsBusy())
            root->RecomputeSelfWeight();
        return true;
    }
    return CStaalMatEuroRec::OnFieldChanged(value, flags, destination, id);
}

KsDataObject* CStaalMatKBRec::CreateClipboardData()
{
    KsArchive ar;
    writeRow(this, ar);
    auto* data = new KsDataObject;
    data->SetData(KsVertra::FormatId(KsVertra::materialFormat), ar.GetBytes());
    return data;
}

void CStaalMatKBRec::Paste(KsDataObject* data) { PasteMaterial(data); }

bool CStaalMatKBRec::PasteMaterial(const KsDataObject* data)
{
    const std::string* block = data ? data->GetData(KsVertra::FormatId(KsVertra::materialFormat)) : nullptr;
    // Data without this format is no error: false is returned and no message is shown.
    if (!block)
        return false;
    // The whole row into a material of its own: a payload cut short reaches no field here.
    std::string checked;
    const bool read = readPayload(*block, [&](KsArchive& ar) {
        auto scratch = std::make_unique<CStaalMatKBRec>();
        scratch->ApplyDefaults();
        KsNotifyChangesOff quiet;
        CStalMatBjelInfo rows;
        rows.SetMaterial(scratch.get());
        rows.ReadRowsOverwrite(ar);
        // The scratch row is written out again, and these bytes, not the pasted ones, are what the
        // real material reads below.
        KsArchive again;
        writeRow(scratch.get(), again);
        checked = again.GetBytes();
    });
    if (!read)
        return false;
    // Opened only after the trial read succeeded, so an unreadable payload leaves no undo step
    // behind. A material outside a document has no undo list.
    KsUndoActionScope action(GetDocument() ? GetDocument()->GetUndoList() : nullptr, idPasteAction);
    return readPayload(checked, [&](KsArchive& ar) {
        CStalMatBjelInfo rows;
        rows.SetMaterial(this);
        rows.ReadRowsOverwrite(ar);
    });
}

void CStalMatBjelInfo::SetMaterial(CKsRecord* material)
{
    if (!material)
        return;
    // The columns are set once per object; a later call only changes which material they read
    // from.
    if (!m_bColumns) {
        for (int column = 0; column < columnCount; ++column)
            SetColumn(column, fields[column], -1, nullptr);
        m_bColumns = true;
    }
    SetMainSource(material);
}
