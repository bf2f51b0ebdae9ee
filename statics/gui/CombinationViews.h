#pragma once

// The views of the beam's combinations: the list of all combinations (with the command that
// generates them), the same list as the results show it, and the form of one combination with
// its entry table.

#include "ColumnLayouts.h"
#include "KsFormView.h"

#include <functional>
#include <memory>

class CKombKBSpreadControl;
class QComboBox;
class QLineEdit;
class QPushButton;

// The generation dialog of the combinations, which the load and combination input installs.
// While no hook is installed the command that opens it is disabled.
namespace KsCombinationGenerator {
using Hook = std::function<void(CTovDocument* document, QWidget* parent)>;
void SetHook(Hook hook);
bool IsAvailable();
// Runs the hook; false when there is none.
bool Run(CTovDocument* document, QWidget* parent);
}

// All combinations of the beam: one column, the name.
class CKombinasjonerKBListView : public CObjectListView {
    Q_OBJECT
public:
    static constexpr int formId = 178;
    static constexpr int generateId = 1970;
    static constexpr int helpTextId = 1883;
    static constexpr int helpContextId = 0x20018;
    static constexpr int headerId = 2600;

    explicit CKombinasjonerKBListView(QWidget* parent = nullptr) : CKombinasjonerKBListView(0, parent) {}
    ~CKombinasjonerKBListView() override;
    void OnInitialUpdate() override;
    // Binds the layout to the document's root and the table's column 1 to its column 0.
    void BindControls() override;
    // New and delete are disabled when the view shows the list's change view 1 or 2 (results).
    bool OnUpdateNavigate(int command) override;
    CKsSpreadInfo* GetMainInfo() override { return &m_Info; }
    // Command 1970: the generation dialog over the view's document.
    void OnGenerate();
    QPushButton* GetGenerateButton() const { return m_pGenerate; }
    CNodeListControlStatic* GetListTable() const { return m_pTable; }

protected:
    // Table mode 0 is the input list, 3 the result list (read-only); a row picked in the table
    // selects the combination's item of the pick tree index.
    CKombinasjonerKBListView(int tableMode, QWidget* parent, int pickTreeIndex = 0);

private:
    CKombinasjonerKBListInfo m_Info;
    CNodeListControlStatic* m_pTable;
    QPushButton* m_pGenerate;
};

// The combinations as the results list them.
class CKombResultKBListView : public CKombinasjonerKBListView {
    Q_OBJECT
public:
    explicit CKombResultKBListView(QWidget* parent = nullptr) : CKombinasjonerKBListView(3, parent) {}
};

// One combination: its name, its calculation type and its entries (load case, kind, largest and
// smallest factor, ψ). The load-case choices follow the beam's load cases while the form is open.
class CKombKBAlfaView : public CObjectItemView {
    Q_OBJECT
public:
    static constexpr int formId = 210;
    static constexpr int nameId = 2600;
    static constexpr int typeId = 2604;
    static constexpr int entryTableId = 2002;
    static constexpr int helpTextId = 1884;
    static constexpr int helpContextId = 0x2000c;

    explicit CKombKBAlfaView(QWidget* parent = nullptr);
    ~CKombKBAlfaView() override;
    void BindControls() override;
    // Binds the form and the entry table to the change view's combination.
    int ShowObject(CKsChangeView* view) override;
    CKsSpreadInfo* GetMainInfo() override { return m_pInfo.get(); }
    // The overview: the frame selects the beam's combination list in the tree.
    void OnOverview() override;

    void FillTypeChoices();
    void SetupEntryTable();
    // The names of the load cases, numbered from 1 in list order.
    void FillLoadCaseChoices();
    void RefreshLoadCaseChoices();
    // A combination that still has its default name: the name edit takes the focus, its whole
    // text selected.
    void FocusDefaultName() override;

    CKombKBSpreadControl* GetEntryTable() const { return m_pTable; }
    QLineEdit* GetNameEdit() const { return m_pName; }
    QComboBox* GetTypeCombo() const { return m_pType; }

private:
    // Hears the load-case list's changes for the form.
    class LoadCaseWatcher : public KsViewSink {
    public:
        explicit LoadCaseWatcher(CKombKBAlfaView* view) : m_pView(view) {}
        std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;

    private:
        CKombKBAlfaView* m_pView;
    };

    std::unique_ptr<CKombKBInfo> m_pInfo;
    CEnkKombKBInfo m_Entries;
    CLasterKBListInfo m_LoadCases;
    std::unique_ptr<CKsDataDestination> m_pLoadCaseRows;
    LoadCaseWatcher m_Watcher{this};
    QLineEdit* m_pName;
    QComboBox* m_pType;
    CKombKBSpreadControl* m_pTable;
};

// Makes the views known under their class names.
void KsRegisterCombinationViews();
