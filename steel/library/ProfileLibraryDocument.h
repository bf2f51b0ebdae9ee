#pragma once

// The document of a profile library: its binary file (".spr", the framework's document file) and
// the library's own commands as core operations. The file prompt, the table-type choice and the
// row's input dialog are hooks that the program's windows fill.

#include "KsDocument.h"

#include <functional>
#include <string>

class CProLibProfil;
class CProLibProfilKjoringRec;
class CProLibProfilTabell;

class CKsProLibProfilDoc : public CTovDocument {
public:
    enum Command : int {
        cmdClose = 26202,
        cmdSave = 26204,
        cmdSaveAs = 26205,
        cmdSaveText = 26206,
        cmdReadText = 26207,
        cmdEditing = 26210,
        cmdNewTable = 26215,
        cmdNewBuiltUp = 26216,
        cmdPrintContents = 26001,
        cmdPrint = 57607,
        cmdPrintPreview = 57609,
    };
    static constexpr int idInsert = 27440;        // undo action "Sett inn"
    static constexpr int idDelete = 27441;        // undo action "Slett"
    static constexpr int idNotEditable = 21509;   // "Systemversjonen gjør ikke dette direkte"
    // Every view is told when the editing switch has turned over.
    // The update hint every view gets when the editing switch turns; it shares the command's number.
    static constexpr KsViewMsg hintEditingToggled = static_cast<KsViewMsg>(26210);

    CProLibProfilKjoringRec* GetLibrary() const;

    // Whether a command of the library is enabled now; a profile table is never printed.
    bool IsCommandEnabled(int command);
    bool IsCommandChecked(int command);

    // Writes the text form; the document's path, title and modified flag stay as they were.
    // False when editing is not enabled; file failures raise KsFileException.
    bool SaveText(const std::string& path);
    // Merges a text file into the library (rows of a known name updated, others appended) and
    // marks the document modified; false when editing is not enabled or no file was chosen.
    bool ReadText(const std::string& path);
    bool ReadText();
    // The editing command: the library's switch turned over (it may ask first), outside the undo
    // history, which is cleared.
    void ToggleEditing();

    // A new built-up profile: refused with a message, and nothing changed, when the library may
    // not be edited; otherwise a row appended to the table the user chooses and edited, removed
    // again when the edit is cancelled. Null when nothing was added.
    CProLibProfil* NewBuiltUpProfile();
    // A new row of the table under the undo action "Sett inn"; null when none can be made.
    CProLibProfil* AddNewProfile(CProLibProfilTabell* table);
    // The row taken out of its table under "Slett"; false unless it belongs to the table.
    bool RemoveProfile(CProLibProfilTabell* table, CProLibProfil* row);

    // The open-text-file prompt: the chosen path, empty when cancelled.
    std::function<std::string()> promptForTextFile;
    // The table-type choice of the steel document (built-up flag): the table, or null.
    std::function<CProLibProfilTabell*(bool builtUp)> chooseNewTable;
    // The row's input dialog: true when it ends with OK. Without one the row is kept.
    std::function<bool(CProLibProfil*)> editProfile;
};
