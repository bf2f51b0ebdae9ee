/*
 * Runs the library's commands against the document's root record and puts row changes into undo
 * actions. The text commands and the editing switch work on the root that GetLibrary returns,
 * while adding and removing a row work on a table handed in by the caller. A new built-up profile
 * passes through the table choice, AddNewProfile and the row dialog, and RemoveProfile takes the
 * row out again on cancel. The hooks may be empty, so each is tested before it is called.
 */
#include "ProfileLibraryDocument.h"

#include "KsGlobals.h"
#include "KsStringTable.h"
#include "KsUndo.h"
#include "KsUserInterface.h"
#include "ProfileLibraryRoot.h"
#include "ProfileRow.h"
#include "ProfileTextFile.h"

CProLibProfilKjoringRec* CKsProLibProfilDoc::GetLibrary() const
{
    return dynamic_cast<CProLibProfilKjoringRec*>(GetRootRecord());
}

bool CKsProLibProfilDoc::IsCommandEnabled(int command)
{
    CProLibProfilKjoringRec* library = GetLibrary();
    // CanEdit already holds for origin 1 with the switch off, while IsEditingEnabled does not:
    // such a library can be saved and given new tables, but its text commands stay disabled.
    const bool canEdit = library && library->CanEdit();
    const bool editing = library && library->IsEditingEnabled();
    switch (command) {
    case cmdClose:
    case cmdEditing: return true;
    case cmdSave:
    case cmdSaveAs:
    case cmdNewTable:
    case cmdNewBuiltUp: return canEdit;
    case cmdSaveText:
    case cmdReadText: return editing;
    default: return false;
    }
}

bool CKsProLibProfilDoc::IsCommandChecked(int command)
{
    CProLibProfilKjoringRec* library = GetLibrary();
    return command == cmdEditing && library && library->IsEditingEnabled();
}

bool CKsProLibProfilDoc::SaveText(const std::string& path)
{
    CProLibProfilKjoringRec* library = GetLibrary();
    if (!library || !library->IsEditingEnabled())
        return false;
    KsProfileTextFile::Write(*library, path);
    return true;
}

bool CKsProLibProfilDoc::ReadText(const std::string& path)
{
    CProLibProfilKjoringRec* library = GetLibrary();
    if (!library || !library->IsEditingEnabled() || path.empty())
        return false;
    KsProfileTextFile::Read(*library, path);
    SetModifiedFlag(true);
    return true;
}

bool CKsProLibProfilDoc::ReadText()
{
    CProLibProfilKjoringRec* library = GetLibrary();
    if (!library || !library->IsEditingEnabled() || !promptForTextFile)
        return false;
    // A cancelled prompt gives an empty path, which the overload answers with false before the
    // library or the modified flag is touched.
    return ReadText(promptForTextFile());
}

void CKsProLibProfilDoc::ToggleEditing()
{
    CProLibProfilKjoringRec* library = GetLibrary();
    if (!library)
        return;
    CKsUndoList* undo = GetUndoList();
    if (undo)
        ++undo->m_nSuspendCount;
    // Undo is suspended here because switching on may rewrite the origin and the group and table
    // keys, which must not become undo steps.
    library->SetEditingEnabled(!library->IsEditingEnabled());
    if (undo) {
        --undo->m_nSuspendCount;
        undo->ClearHistory();
    }
    // Sent even when the user declined the question, so a view has to read the switch instead of
    // turning its own state over.
    SendToAllViews(hintEditingToggled, 0, 0);
}

CProLibProfil* CKsProLibProfilDoc::NewBuiltUpProfile()
{
    CProLibProfilKjoringRec* library = GetLibrary();
    // Nothing is made in a library that may not be edited: the steps would change it all the same.
    if (!library || !library->CanEdit()) {
        KsMessageBox(KsStringTable::Load(idNotEditable), KsMb::ok | KsMb::iconInformation);
        return nullptr;
    }
    CProLibProfilTabell* table = chooseNewTable ? chooseNewTable(true) : nullptr;
    if (!table)
        return nullptr;
    CProLibProfil* row = AddNewProfile(table);
    if (!row)
        return nullptr;
    if (editProfile && !editProfile(row)) {
        RemoveProfile(table, row);
        return nullptr;
    }
    return row;
}

CProLibProfil* CKsProLibProfilDoc::AddNewProfile(CProLibProfilTabell* table)
{
    if (!table)
        return nullptr;
    CKsUndoList* undo = GetUndoList();
    // EndAction below runs only if BeginAction returned true, which keeps the two calls paired.
    const bool action = undo && undo->BeginAction(idInsert);
    KsPosition position = table->AddTail(nullptr, KsChange::checkBefore | KsChange::checkAfter);
    if (action)
        undo->EndAction();
    return position ? dynamic_cast<CProLibProfil*>(CKsRecordList::GetAt(position)) : nullptr;
}

bool CKsProLibProfilDoc::RemoveProfile(CProLibProfilTabell* table, CProLibProfil* row)
{
    // A row of another list has no index in this table, so ownership is settled before IndexOf is
    // used.
    if (!table || !row || row->GetOwnerList() != table)
        return false;
    CKsUndoList* undo = GetUndoList();
    const bool action = undo && undo->BeginAction(idDelete);
    table->RemoveAtIndex(table->IndexOf(row), KsChange::checkBefore | KsChange::checkAfter);
    if (action)
        undo->EndAction();
    return true;
}
