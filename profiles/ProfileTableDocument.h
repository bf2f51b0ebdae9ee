#pragma once

// The steel profile-table document (module 71) and the template through which every program
// opens profile tables beside its design documents: text mode, the names of untitled tables, and
// the recent lists kept when all tables close.

#include "KsViewInterfaces.h"
#include "ProfileLibraryDocument.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CKsProLibAppCore;
class CStalProfilKjoringRec;

// The radio buttons of dialog 312 "Velg tabelltype", in order: the group and table number each
// gives; -1 (no choice) gives group -1 and table 21.
struct KsTableTypeChoice {
    int group = -1;
    int kind = 21;
    static KsTableTypeChoice OfRadio(int radio);
    static constexpr int radioCount = 10;
    static constexpr int textId = 31200;   // the dialog's radio texts follow its id
};

class CKsStalProfilDoc : public CKsProLibProfilDoc {
public:
    static constexpr int moduleId = 71;
    static constexpr int idReplaceQuestion = 22014;

    // The library root is made with its lists and entered among the open libraries.
    CKsStalProfilDoc();
    // A choice view still shown in another view's tree goes with the table; those items stay,
    // detached from the data.
    ~CKsStalProfilDoc() override;

    bool OnNewDocument() override;
    // In text mode the file is read in the text form (no header: the module is set first).
    bool OnOpenDocument(const std::string& path) override;
    // A table read from text whose binary name was taken by a file asks once before replacing it.
    bool OnSaveDocument(const std::string& path) override;
    // The application hears of the closing first.
    void OnCloseDocument() override;
    // A profile table has no calculation: "Beregning" is off in its window.
    bool IsInputComplete() override { return false; }

    CStalProfilKjoringRec* GetSteelLibrary() const;

    // The library's item ("Standard Stålprofiler", ... by its origin) with its groups, tables and
    // rows: in the document's own tree (change view 0), or in the choice tree of another view
    // (change view 1). Either goes last under a tree's existing top item. Answers the item.
    void BuildTree(KsTreeHost* tree) override;
    KsTreeItem AddToChoiceTree(KsTreeHost* tree);
    // Takes the library's item out of that choice tree; the choice change view goes once no
    // tree shows it.
    void RemoveChoiceTree(KsTreeHost* tree);
    CKsChangeView* GetTreeChangeView() const { return m_pTreeView; }
    CKsChangeView* GetChoiceChangeView() const { return m_pChoiceView; }
    static constexpr int idRootTitle = 21080;  // + origin
    void SetTextMode(bool on) { m_bTextMode = on; }
    bool IsTextMode() const { return m_bTextMode; }
    // The path, and with addToRecent the application's recent list of its kind.
    void SetPathName(const std::string& path, bool addToRecent);
    using CKsDocument::SetPathName;
    void SetAskBeforeReplacing(bool ask) { m_bAskBeforeReplacing = ask; }

    // "Ny profil&liste" (false) and a new profile's table (true): nothing when the library may
    // not be edited or the choice is cancelled; otherwise the root's table of the chosen type,
    // found or made under the undo action "Sett inn".
    CProLibProfilTabell* NewTable(bool forNewProfile);
    // Dialog 312: the chosen radio button, -1 when cancelled. The first button is preselected.
    std::function<int()> chooseTableType;

private:
    KsTreeItem InsertLibrary(KsTreeHost* tree, int treeIndex);
    void DropChoiceView();

    bool m_bTextMode = false;
    bool m_bAskBeforeReplacing = false;
    CKsChangeView* m_pTreeView = nullptr;
    CKsChangeView* m_pChoiceView = nullptr;
};

// The profile choice tree of a design program's geometry form: the root item "Tilgjengelige
// stålprofiler" for the given change view (a plain item without one), then every open table's
// library under it. Answers the root item.
namespace KsProfileChoiceTree {
constexpr const char* rootTitle = "Tilgjengelige stålprofiler";
KsTreeItem Build(KsTreeHost* tree, CKsChangeView* rootView, const std::vector<CKsStalProfilDoc*>& tables);
}

// Reads a table's text form as a delivered library (profile-system mode, origin 0) and saves it
// as a table file of the running program's version; false, with the reason shown, on failure.
bool KsConvertProfileTextFile(const std::string& textPath, const std::string& tablePath);

class CKsProfilMDTemplate {
public:
    enum DocString { docName, filterName, filterExtension, fileTypeId, fileTypeName };

    explicit CKsProfilMDTemplate(CKsProLibAppCore* app);
    ~CKsProfilMDTemplate();

    // With a path, the file read into a new document (in text mode from the text form, its path
    // then the binary name, not entered in the recent lists); without, a new untitled table
    // ("Oppsve1", ...), made with its frame when visible. Null when that fails.
    CKsStalProfilDoc* OpenDocumentFile(const char* path, bool visible);
    // Records the open tables in the recent lists, then closes them all.
    void CloseAllDocuments(bool endingSession);
    // The recording alone: every built-up table with a path goes to the built-up list; of the
    // others only the first counts (none when it is untitled).
    void RecordOpenTables();
    // Closes one table and frees it; its frames too unless they are closing it.
    void CloseDocument(CKsStalProfilDoc* document, bool destroyFrames = true);
    std::string GetDocString(DocString which) const;

    void SetTextMode(bool on) { m_bTextMode = on; }
    bool IsTextMode() const { return m_bTextMode; }
    const std::vector<std::unique_ptr<CKsStalProfilDoc>>& GetDocuments() const { return m_Documents; }
    // Takes a document made elsewhere (a frame's own open) into the template's order.
    CKsStalProfilDoc* Adopt(std::unique_ptr<CKsStalProfilDoc> document);

private:
    CKsProLibAppCore* m_pApp;
    bool m_bTextMode = false;
    int m_nUntitledCount = 0;
    std::vector<std::unique_ptr<CKsStalProfilDoc>> m_Documents;
};
