#pragma once

// The form views of the three-pane frame's form pane: a scrollable form whose children with ids
// are wrapped when it is first updated (CKsFormView), the product line's form with its help
// context and binding hook (CTovAlfaFormView), the forms with a vertical navigation bar
// (CListOrItemView) over the rows of a table (CObjectListView) or over the shown record's place
// in its list (CObjectItemView), and the placeholder form (CKsEmptyView).

#include "KsDocument.h"
#include "KsFormControls.h"
#include "KsFormData.h"
#include "KsTableWidget.h"
#include "KsTegneInfo.h"

#include <QScrollArea>

#include <functional>
#include <memory>
#include <vector>

class CKsRecord;
class CKsRecordList;
class CKsSpreadInfo;
class CTovDocument;
class QAction;
class QGroupBox;
class QLineEdit;
class QToolBar;

// What F1 does with a context id; without a hook nothing happens.
namespace KsHelp {
using Hook = std::function<void(int contextId)>;
void SetHook(Hook hook);
// False when no hook is installed.
bool ShowContext(int contextId);
}

// Shows a sketch for a window (template id) in the help pane, and asks the pane to forget one.
namespace KsSketchPanes {
using ShowHook = std::function<void(CTegneInfo* sketch, int templateId, int titleId, int controlId, int detail)>;
void SetShowHook(ShowHook hook);
void Show(CTegneInfo* sketch, int templateId, int titleId, int controlId, int detail);
}

class CKsFormView : public QScrollArea, public KsViewSink {
    Q_OBJECT
public:
    CKsFormView(int templateId, bool option, QWidget* parent = nullptr);
    ~CKsFormView() override;

    // The widget that holds the form's controls.
    QWidget* GetForm() const { return m_pForm; }
    CKsFormData& GetFormData() { return m_FormData; }
    int GetTemplateId() const { return m_nTemplateId; }
    int GetHelpContextId() const { return m_nHelpContextId; }
    void SetHelpContextId(int id) { m_nHelpContextId = id; }
    void SetSketchInfo(std::unique_ptr<CTegneInfo> sketch, int titleId);
    CTegneInfo* GetSketchInfo() const { return m_pSketch.get(); }
    // The document the view shows; the view hears its messages while it is set.
    void SetDocument(CTovDocument* document);
    CTovDocument* GetDocument() const { return m_pDocument; }
    void OnDocumentGone() override { m_pDocument = nullptr; }

    // A binding that lives as long as the form's controls (they are destroyed first). A derived
    // view that keeps bindings of its own calls DestroyForm in its destructor.
    CKsSpreadInfo* OwnInfo(std::unique_ptr<CKsSpreadInfo> info);
    void DestroyForm();

    // The first update after creation: the children are wrapped, the sketch shown.
    virtual void OnInitialUpdate();
    // The tree selected an object whose change view asks to show it; 1 when taken.
    virtual int ShowObject(CKsChangeView* view);
    int GetTreeIndex() const { return m_FormData.GetTreeIndex(); }
    // 32814: a form of one record puts the focus into its name edit, whole text selected, when
    // the shown record's name still holds its default text; base nothing.
    virtual void FocusDefaultName() {}
    // The form takes the focus from its control, which thereby stores its value.
    virtual void ReleaseFocus();

    // Edit commands (57643 undo, 57644 redo, 57635 cut, 57634 copy, 57637 paste, 26016 delete
    // rows, 26017 insert row, 26018 change limits) to the focused control: true when it took the
    // command; false lets it route on (to the document's undo, say).
    bool OnEditCommand(int command);
    // The enabled state the focused control gives the command; false when it gives none.
    bool OnUpdateEditCommand(int command, bool& enabled);

    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;
    // A view update of the document: 32771 with a window shows the field of the form's control
    // of that window's id again; 32785, 32809, 32810, 32817 and 32818 come to the form as its
    // messages (1, the hint object); other hints are not the form's.
    void OnUpdate(int hint, QObject* hintObject);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The form's layout asking for more room than the form has (a table made as wide as its
    // columns, say): the form grows to it, and the pane scrolls.
    bool eventFilter(QObject* object, QEvent* event) override;
    // The form sized to the pane where it stretches, never below what its layout needs.
    void FitForm();
    // The focus went to a control of the form: its prompt and the sketch follow (32787).
    void OnFocusChanged(QWidget* now);
    // The rule of 32814 for a name edit and the record's name field.
    void FocusNameEdit(QLineEdit* edit, CKsRecord* record, int nameField);

    CKsFormData m_FormData;
    KsQtFormWindow m_Window;
    QWidget* m_pForm;
    int m_nTemplateId;
    int m_nSketchTitleId = 0;
    int m_nHelpContextId = 0;
    std::unique_ptr<CTegneInfo> m_pSketch;
    CTovDocument* m_pDocument = nullptr;
    bool m_bInitialised = false;
    std::vector<std::unique_ptr<CKsSpreadInfo>> m_infos;
};

class CTovAlfaFormView : public CKsFormView {
    Q_OBJECT
public:
    CTovAlfaFormView(int templateId, bool option = true, QWidget* parent = nullptr);
    void OnInitialUpdate() override;
    // Binds the controls after they were wrapped and before they show their fields.
    virtual void BindControls() {}
    // The navigation commands 26040-26046: base disables them all.
    virtual bool OnUpdateNavigate(int command) { (void)command; return false; }
    // The binding of the form to its main record or list; base none.
    virtual CKsSpreadInfo* GetMainInfo() { return nullptr; }
};

// A form with the vertical navigation bar in place of its group box 23234: previous, overview,
// new, edit, delete, next (and use) object, commands 26040-26046.
class CListOrItemView : public CTovAlfaFormView {
    Q_OBJECT
public:
    enum Command : int { previous = 26040, overview = 26041, add = 26042, edit = 26043, remove = 26044, next = 26045, use = 26046 };
    static constexpr int navigationBoxId = 23234;
    static constexpr int navigationBarId = 59401;

    CListOrItemView(int templateId, bool option = true, QWidget* parent = nullptr);
    void OnInitialUpdate() override;
    virtual int GetNavigationButtonCount() { return 6; }
    virtual void OnOverview() {}
    virtual void OnPrevious() {}
    virtual void OnNew() {}
    virtual void OnEdit() {}
    virtual void OnDelete() {}
    virtual void OnNext() {}
    // Runs a navigation command (26040-26045); false for another id.
    bool OnNavigate(int command);
    QToolBar* GetNavigationBar() const { return m_pBar; }
    QAction* GetNavigationAction(int command) const;
    // The actions take the states OnUpdateNavigate gives them.
    void UpdateNavigation();
    // After every message of the document the bar takes its states anew.
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    QToolBar* m_pBar = nullptr;
};

// Navigation over the rows of the form's table (id 23235) of the main info's list.
class CObjectListView : public CListOrItemView {
    Q_OBJECT
public:
    static constexpr int tableId = 23235;
    using CListOrItemView::CListOrItemView;
    void OnInitialUpdate() override;
    bool OnUpdateNavigate(int command) override;
    void OnPrevious() override;
    void OnNew() override;
    void OnEdit() override;
    void OnDelete() override;
    void OnNext() override;
    CKsTableWidget* GetTable() const;

private:
    // The current row (the table's active row from 0) and the list's record count.
    int CurrentRow() const;
    CKsRecordList* GetList();
};

// Navigation over the shown record's place in its list.
class CObjectItemView : public CListOrItemView {
    Q_OBJECT
public:
    using CListOrItemView::CListOrItemView;
    bool OnUpdateNavigate(int command) override;
    void OnPrevious() override;
    void OnNew() override;
    void OnDelete() override;
    void OnNext() override;

protected:
    CKsRecord* GetRecord();
    CKsRecordList* GetList();
};

// The placeholder of an empty pane.
class CKsEmptyView : public CTovAlfaFormView {
    Q_OBJECT
public:
    static constexpr int templateId = 459;
    explicit CKsEmptyView(QWidget* parent = nullptr);
};

// The frame around a form view as the views see it: selects a record in the tree.
class KsRecordSelector {
public:
    virtual ~KsRecordSelector() = default;
    virtual bool SelectRecordInTree(CKsRecord* record, int treeIndex) = 0;
    // Selects the item of the list itself; false when the tree has none.
    virtual bool SelectListInTree(CKsRecordList* list, int treeIndex)
    {
        (void)list, (void)treeIndex;
        return false;
    }
};
// The selector of the frame around the widget; null when there is none.
KsRecordSelector* KsFindRecordSelector(QWidget* widget);

// A result list: a double click on a data row selects its record in the tree; inserted and
// removed rows update the row count.
class CNodeListControlStatic : public CKsTableWidget {
    Q_OBJECT
public:
    explicit CNodeListControlStatic(QWidget* parent = nullptr, int treeIndex = 0);
    void SetupTable();
    int GetTreeIndex() const { return m_nTreeIndex; }
    // A double click on (col, row) in the grid's 1-based cells; row 0 is the header.
    void OnDoubleClick(int col, int row);

private:
    int m_nTreeIndex;
};

// An editable list: a double click on a data row's cell that takes typing edits it, on another
// cell selects that row's record, on the spare row
// opens its cell (the value typed there appends the record); a typed key, F2 or a second click on
// a cell opens its editor.
class CNodeListControlDynic : public CKsTableWidget {
    Q_OBJECT
public:
    explicit CNodeListControlDynic(QWidget* parent = nullptr);
    void SetupTable();
    void OnDoubleClick(int col, int row);
    void OnClick(int col, int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int m_nClicks = 0;
    int m_nLastCol = -1;
    int m_nLastRow = -1;
};
