#pragma once

#include "TreeViewEx.h"

#include <QIcon>

#include <set>
#include <string>
#include <vector>

class CBjelkeDocument;
class CKsRecordList;
class QAction;

// The tree of the beam document: the data groups the document builds, commands that make and
// delete sections, columns, load cases and combinations, and the result branch following the
// calculation state (the document adds it for a non-zero state and takes it away at 0).
class CStatBjelkeTreeControlView : public CTreeViewEx {
    Q_OBJECT
public:
    enum Command : int {
        newSection = 32793, newColumn = 32794, newLoadCase = 32795, newCombination = 32796, deleteGroup = 32797,
    };
    explicit CStatBjelkeTreeControlView(QWidget* parent = nullptr);
    ~CStatBjelkeTreeControlView() override;

    // The first update: images, the document's tree with its result branch, the root expanded.
    void InitialUpdate(CBjelkeDocument* document);
    CBjelkeDocument* GetBeamDocument() const;
    int GetResultHandle() const { return m_nResultHandle; }

    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;
    bool LoadContextMenu(QMenu* menu) override;
    int OnSelectObject(KsTreeItem oldItem, KsTreeItem newItem) override;
    // The branches stay as the user opened them: a click that closed one moved the rows under
    // the pointer, and the next click landed on another item.
    bool ClosesBranchLeft() const override { return false; }

    // The commands and their enabling.
    void OnCommand(int command);
    bool IsCommandEnabled(int command) const;
    // The command's action for a menu (its text is the command's string), run on this view.
    QAction* MakeAction(int command, QObject* parent);

    // Three images per kind of object (status, normal, selected), made by the view.
    static std::vector<QIcon> MakeImages();

protected:
    // A double click on a result item whose graphic view is the diagrams opens them in a window
    // of their own ("Snittkrefter grafisk"); other items as the tree does.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Appends a record to the list as one "Sett inn", then selects its item and edits its label.
    void AppendRecord(CKsRecordList* list);
    void SelectAndEdit(CKsRecord* record);

    // What the user looks at, by the items' paths from the root (text and place among the
    // siblings of that text, per level), so that it outlives a rebuild of the result branch,
    // whose items are made anew.
    struct ShownState {
        std::set<std::string> expanded;
        std::vector<std::string> selection;   // the selected item's path, then its ancestors'
        int scroll = 0;                       // the first row shown
    };
    std::string PathOf(KsTreeItem item) const;
    std::vector<KsTreeItem> AllItems() const;
    ShownState KeepShownState() const;
    void RestoreShownState(const ShownState& state);

    int m_nResultHandle = 0;
    // Taken when a calculation begins and given back when it ends: the run rebuilds the result
    // branch more than once.
    ShownState m_RunShown;
    bool m_bRunShown = false;
};
