#pragma once

// The document window of every program: an MDI child split into the document's tree on the
// left and, on the right, the form pane above the graphic pane. Selecting an object in the tree
// puts the object's form and graphic view classes in the panes; the frame keeps its size,
// placement and split positions in the user settings.

#include "KsDocument.h"
#include "KsFormView.h"
#include "KsMDIFrameWnd.h"
#include "TreeViewEx.h"

#include <QPointer>
#include <QSplitter>

#include <memory>
#include <string>

class CAppUserFile;
class CKsRecord;
class CKsWinApp;
class QAction;

// A splitter of the frame: the active pane is the frame's active view, or the focused one.
class CViewExSplitWnd : public QSplitter {
    Q_OBJECT
public:
    using QSplitter::QSplitter;
    // The pane that holds the focus; null when none does.
    QWidget* GetActivePane() const;
};

// What the frame needs of a drawing view in its graphic pane (the draw views come later): its
// flags and fitting its drawing to the window.
class KsGraphicPane {
public:
    virtual ~KsGraphicPane() = default;
    virtual void SetGraphicFlags(unsigned flags) = 0;
    virtual void FitToWindow() = 0;
};

// A whole frame living in the graphic pane (flag 0x20 of the graphic view flags): its active view
// is the graphic view; commands go to it first while that view is active.
class KsGraphicFrame {
public:
    virtual ~KsGraphicFrame() = default;
    virtual QWidget* GetActiveView() = 0;
    // True when the frame took the command.
    virtual bool RouteCommand(int command) { (void)command; return false; }
};

class C3WaySplitterFrame : public CKsMDIChildWnd, public KsTreeFrame, public KsRecordSelector {
    Q_OBJECT
public:
    enum : unsigned { graphicFrameFlag = 0x20 };
    // The tree's keys: PgUp, PgDown, End, Home, Left, Up, Right, Down with Alt.
    enum Command : int { keyPageUp = 26032, keyPageDown, keyEnd, keyHome, keyLeft, keyUp, keyRight, keyDown };

    // The frame of the document in the user-settings section "Oppsett" + settingsIndex.
    C3WaySplitterFrame(CKsWinApp* app, CTovDocument* document, int settingsIndex = 0);
    ~C3WaySplitterFrame() override;

    // Builds the panes around the document's tree and puts the initial views in them; the size
    // comes from the settings (GetInitialSize) and the split positions are applied when shown.
    void CreateClient(CTreeViewEx* tree);
    virtual KsViewClass GetInitialFormViewClass() const { return KsViewClass{"CKsEmptyView"}; }
    virtual KsViewClass GetInitialGraphicViewClass() const { return KsViewClass{"CKsEmptyView"}; }
    // The saved normal size, else 0.8 of the main window's (at most 870 x 500); true when set. A
    // saved size too small to work in is not taken.
    virtual bool GetInitialSize(QSize& size);
    // The smallest saved size a new frame opens at.
    static QSize UsableSize() { return {400, 300}; }

    // 1; a class that cannot be made leaves the old view in the pane.
    int ShowFormView(const KsViewClass& viewClass, bool force);
    // 1, or 0 when a graphic frame could not be made.
    int ShowGraphicView(const KsViewClass& viewClass, unsigned flags, bool force) override;
    QWidget* GetFormView() const { return m_pFormView; }
    QWidget* GetGraphicView() const { return m_pGraphicView; }
    QWidget* GetGraphicFrame() const { return m_pGraphicFrame; }
    CTreeViewEx* GetTreeView() const { return m_pTree; }
    CViewExSplitWnd* GetMainSplitter() const { return m_pMain; }
    CViewExSplitWnd* GetNestedSplitter() const { return m_pNested; }
    int GetSettingsIndex() const { return m_nSettingsIndex; }

    bool SelectRecordInTree(CKsRecord* record, int treeIndex) override;
    bool SelectListInTree(CKsRecordList* list, int treeIndex) override;
    // A data-group command: disabled and unchecked without a record; enabled when the record has
    // a change view of the index, checked when that is the tree's selected object's.
    void UpdateRecordCommand(QAction* command, CKsRecord* record, int treeIndex);
    // Sends the message to the form, graphic and tree views, the sender skipped; answers the tree's.
    std::intptr_t SendToPanes(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam, KsViewSink* sender);
    // A pane tells the others of the record it now shows as active (32823, wParam the id of the
    // table or object that chose it, 0 when none).
    void NotifySelected(CKsRecord* record, KsViewSink* sender, std::uintptr_t senderId = 0);
    bool GetSelectedItemText(std::string& text) const;
    // The key goes to the tree as a press and a release.
    void SendKeyToTree(int command);
    // Offers a command to the graphic frame while its view is active, else the edit commands to
    // the focused control of the form; true when taken.
    bool RouteCommand(int command) override;
    bool RouteUpdate(int command, bool& enabled) override;

    // KsTreeFrame.
    void ShowFormView(const KsViewClass& viewClass, unsigned flags, bool force, int sourceIndex) override;
    void ShowObject(CKsChangeView* view) override;
    std::intptr_t SendToFormView(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;
    void RefreshTitle() override;

    // How many three-pane frames the process has shown.
    static int GetShownCount();
    // The frame around a widget; null when there is none.
    static C3WaySplitterFrame* Of(QWidget* widget);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void DocumentLetGo() override;
    // A title set from outside (the document's, after Save As) gets the selected object again.
    void changeEvent(QEvent* event) override;

private:
    CAppUserFile& Settings();
    std::string Section() const { return "Oppsett" + std::to_string(m_nSettingsIndex); }
    QWidget* MakeView(const KsViewClass& viewClass, int treeIndex);
    void LoadSplitPositions();
    void SaveSettings();
    QWidget* ActiveView() const;
    void Retire(QWidget* old);

    int m_nSettingsIndex;
    CViewExSplitWnd* m_pMain = nullptr;
    CViewExSplitWnd* m_pNested = nullptr;
    QPointer<CTreeViewEx> m_pTree;
    QPointer<QWidget> m_pFormView;
    QPointer<QWidget> m_pGraphicView;
    QPointer<QWidget> m_pGraphicFrame;
    QSize m_CreateSize;
    // The frame's rectangle when last neither maximised nor minimised: what is saved as its size.
    QRect m_NormalGeometry;
    int m_nPendingTreeIndex = -1;
    bool m_bFirstShow = false;
    bool m_bSaved = false;
    bool m_bTitling = false;
    std::unique_ptr<CAppUserFile> m_pOwnSettings;
};
