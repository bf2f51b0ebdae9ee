// The clipboard of a profile library: a copied table is its key, its row count and every row
// written through its shape's column layout; a copied profile its table's key and its row. A
// paste is read whole into rows of its own before anything changes: a payload that breaks off,
// or a name that the library refuses, changes nothing and says so once.

#include "KsArchive.h"
#include "KsDataObject.h"
#include "KsDocument.h"
#include "KsExceptions.h"
#include "KsRecordList.h"
#include "KsStringTable.h"
#include "KsUndo.h"
#include "KsUserInterface.h"
#include "ProfileLayouts.h"
#include "ProfileLibrary.h"
#include "ProfileLibraryRoot.h"
#include "ProfileRow.h"
#include "ProfileShapes.h"

#include <memory>
#include <string>
#include <vector>

namespace {
using namespace KsProfileShapes;
constexpr const char* failedMessage = "Dette gikk til @&* @@£$!";
constexpr int idInsert = 27440;  // "Sett inn"

// The bytes of one row as its layout writes it (the layout's own row count left out).
std::string rowBytes(CProLibProfilInfo& layout, KsObject* root, CProLibProfil* row)
{
    layout.BindRecord(root, row);
    KsArchive ar;
    layout.WriteRows(ar);
    return ar.GetBytes().substr(4);
}

std::string payload(CProLibProfilTabellHolder* holder, const std::vector<CProLibProfil*>& rows, bool table)
{
    CProLibProfilTabell* list = holder ? holder->GetTable() : nullptr;
    std::unique_ptr<CProLibProfilInfo> layout(KsNewProfileColumnLayout(ShapeOfTable(list)));
    if (!layout)
        return {};
    KsArchive ar;
    ar.WriteString(holder->GetKey());
    if (table)
        ar.WriteInt32(static_cast<std::int32_t>(rows.size()));
    std::string bytes = ar.GetBytes();
    for (CProLibProfil* row : rows)
        bytes += rowBytes(*layout, holder->GetParentRecord() ? holder->GetParentRecord()->GetRoot() : nullptr, row);
    return bytes;
}

// What a payload holds, read into a library of its own.
struct PastedRows {
    std::string key;
    std::unique_ptr<CStalProfilKjoringRec> scratch;
    std::vector<CProLibProfil*> rows;
};

// Reads the whole payload; false with the message already shown when it cannot be had.
bool readPayload(const std::string& bytes, bool table, PastedRows& out)
{
    try {
        KsArchive ar(bytes, {});
        out.key = ar.ReadString();
        out.scratch = std::make_unique<CStalProfilKjoringRec>();
        out.scratch->CreateSubLists();
        std::string key = out.key;
        bool created = false;
        CProLibProfilGruppeHolder* group = out.scratch->FindOrCreateGroup(key, created);
        CProLibProfilTabellHolder* holder = group ? group->FindOrCreateTableHolder(key, created) : nullptr;
        CProLibProfilTabell* list = holder ? holder->GetTable() : nullptr;
        std::unique_ptr<CProLibProfilInfo> layout(KsNewProfileColumnLayout(ShapeOfTable(list)));
        if (!list || !layout)
            throw KsArchiveException(KsArchiveException::generic);
        std::int32_t count = 1;
        if (table) {
            count = ar.ReadInt32();
            // Every row takes at least a byte.
            if (count < 0 || static_cast<std::size_t>(count) > ar.Remaining())
                throw KsArchiveException(KsArchiveException::endOfFile);
        }
        CProLibProfil::KsTextCheck quiet;
        for (int i = 0; i < count; ++i) {
            auto* row = dynamic_cast<CProLibProfil*>(CKsRecordList::GetAt(list->AddTail(nullptr)));
            if (!row)
                throw KsArchiveException(KsArchiveException::generic);
            layout->BindRecord(out.scratch.get(), row);
            layout->ReadRow(0, false, ar);
            out.rows.push_back(row);
        }
        if (quiet.Refused() > 0) {
            KsMessageBox(KsStringTable::Load(CProLibProfil::idSemicolonRefused));
            return false;
        }
        return true;
    } catch (const KsArchiveException&) {
        KsMessageBox(failedMessage);
        return false;
    }
}
}

KsDataObject* CStalProfilTabellHolder::CreateClipboardData()
{
    CProLibProfilTabell* table = GetTable();
    const int shape = ShapeOfTable(table);
    if (!table || shape == shapeNone)
        return nullptr;
    std::vector<CProLibProfil*> rows;
    for (int i = 0; i < table->GetCount(); ++i)
        if (auto* row = dynamic_cast<CProLibProfil*>(table->GetRecord(i)))
            rows.push_back(row);
    auto* data = new KsDataObject;
    // A mono-symmetric I or double-angle table is offered as an I or angle table.
    const int offered = shape == shapeUsymmI ? shapeI : shape == shapeDobbL ? shapeL : shape;
    data->SetData(TableFormat(offered), payload(this, rows, true));
    return data;
}

bool CStalProfilTabellHolder::CanPaste(CKsChangeView*)
{
    auto* library = dynamic_cast<CProLibProfilKjoringRec*>(GetRoot());
    return library && library->CanEdit();
}

void CStalProfilTabellHolder::Paste(KsDataObject* data)
{
    if (auto* library = dynamic_cast<CStalProfilKjoringRec*>(GetRoot()))
        library->PasteTableOrProfile(data);
}

KsDataObject* CProLibProfil::CreateClipboardData()
{
    auto* table = dynamic_cast<CProLibProfilTabell*>(GetOwnerList());
    CProLibProfilTabellHolder* holder = table ? table->GetHolder() : nullptr;
    const int shape = ShapeOfTable(table);
    if (!holder || shape == shapeNone)
        return nullptr;
    auto* data = new KsDataObject;
    data->SetData(RowFormat(shape), payload(holder, {this}, false));
    return data;
}

bool CProLibProfil::CanEditLibrary()
{
    auto* library = dynamic_cast<CProLibProfilKjoringRec*>(GetRoot());
    return library && library->CanEdit();
}

void CProLibProfil::Paste(KsDataObject* data)
{
    if (auto* library = dynamic_cast<CStalProfilKjoringRec*>(GetRoot()))
        library->PasteTableOrProfile(data);
}

bool CStalProfilKjoringRec::CanPaste(CKsChangeView*)
{
    return CanEdit();
}

void CStalProfilKjoringRec::Paste(KsDataObject* data)
{
    PasteTableOrProfile(data);
}

bool CStalProfilKjoringRec::PasteTableOrProfile(KsDataObject* data)
{
    if (!data || !CanEdit())
        return false;
    // The first of the twenty formats, in their order, that the data offers.
    int format = 0;
    bool table = false;
    for (int shape = 0; shape < shapeCount && !format; ++shape)
        for (bool isTable : {true, false})
            if (!format && data->HasFormat(isTable ? TableFormat(shape) : RowFormat(shape))) {
                format = isTable ? TableFormat(shape) : RowFormat(shape);
                table = isTable;
            }
    const std::string* bytes = format ? data->GetData(format) : nullptr;
    if (!bytes)
        return false;
    PastedRows pasted;
    if (!readPayload(*bytes, table, pasted))
        return false;

    // Everything read: now, as one action, the table's rows replaced or the row appended.
    CTovDocument* document = GetDocument();
    KsUndoActionScope action(document ? document->GetUndoList() : nullptr, idInsert);
    std::string key = pasted.key;
    bool created = false;
    CProLibProfilGruppeHolder* group = FindOrCreateGroup(key, created);
    CProLibProfilTabellHolder* holder = group ? group->FindOrCreateTableHolder(key, created) : nullptr;
    CProLibProfilTabell* target = holder ? holder->GetTable() : nullptr;
    if (!target)
        return false;
    if (table && target->GetCount() > 0)
        target->RemoveAll();
    for (CProLibProfil* source : pasted.rows) {
        // A new row takes its defaults when it joins the table: the values come after, and
        // every view hears of them.
        CKsRecord* row = CKsRecordList::GetAt(target->AddTail(nullptr));
        if (row)
            row->CopyFieldsFrom(source, -1, true);
    }
    return true;
}
