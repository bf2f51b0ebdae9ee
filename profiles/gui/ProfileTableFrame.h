#pragma once

// The window of a profile table: the library's tree on the left, the selected table's list or
// profile's form above the profile drawn to scale. The tree renames rows only while editing is
// switched on, and its menu offers the clipboard, a new table, a new and a deleted profile.

#include "KsSplitterFrame.h"
#include "TreeViewEx.h"

#include <QDialog>

#include <functional>

class CKsProLibAppCore;
class QAbstractButton;
class CKsStalProfilDoc;
class CTovWinApp;
class CProLibProfilKjoringRec;

class CKsStalProfilTreeCView : public CTreeViewEx {
    Q_OBJECT
public:
    enum Command : int { cmdNewTable = 26215, cmdNewProfile = 26042, cmdDeleteProfile = 26044 };
    static constexpr int menuId = 370;

    explicit CKsStalProfilTreeCView(QWidget* parent = nullptr);
    // Images of bitmap 318, the library's tree, every image, the root expanded.
    void InitialUpdate(CKsStalProfilDoc* document);
    CKsStalProfilDoc* GetTableDocument() const;
    // Menu 370 "Tremenu"; 26042 and 26044 go to the window's form pane.
    bool LoadContextMenu(QMenu* menu) override;

private:
    CProLibProfilKjoringRec* GetLibrary() const;
};

class CProLibProfil3WaySplitter : public C3WaySplitterFrame {
    Q_OBJECT
public:
    static constexpr int windowKind = 2;
    CProLibProfil3WaySplitter(CKsWinApp* app, CTovDocument* document, CKsProLibAppCore* core = nullptr);

    KsViewClass GetInitialFormViewClass() const override { return KsViewClass{"CEmptyView"}; }
    KsViewClass GetInitialGraphicViewClass() const override { return KsViewClass{"CEmptyView"}; }
    int ShowGraphicView(const KsViewClass& viewClass, unsigned flags, bool force) override;
    // The graphic pane shows the selected object too.
    void ShowObject(CKsChangeView* view) override;
    // 26042 and 26044 to the form pane's view wherever the focus is; the navigation commands'
    // states from it.
    bool RouteCommand(int command) override;
    bool RouteUpdate(int command, bool& enabled) override;
    // The states of the navigation commands as the form pane gives them (false: not one of them).
    bool UpdateNavigate(int command, bool& enabled) const;

    // How many profile-table frames the process has shown.
    static int GetShownProfileFrames();

protected:
    // The first profile-table frame of the run takes its stored show state.
    void showEvent(QShowEvent* event) override;
    // Dialog 351 first, unless the program exits.
    void closeEvent(QCloseEvent* event) override;

private:
    CKsWinApp* m_pApp;
    CKsProLibAppCore* m_pCore;
    CKsChangeView* m_pShown = nullptr;
    bool m_bShownOnce = false;
};

// Dialog 351 "Advarsel": what to do with a table window being closed. Answers QDialog::Rejected
// (Avbryt) or one of the four button ids.
class CCloseProLibProfileDlg : public QDialog {
    Q_OBJECT
public:
    enum Answer : int { closeTable = 21532, saveAndClose = 21533, hideTables = 21534, hideAndSave = 21535 };
    static constexpr int dialogId = 351;
    CCloseProLibProfileDlg(bool maySave, QWidget* parent = nullptr);
    QAbstractButton* Button(int id) const;
};

// The profile-table document's closing: shows the dialog (the hook answers in its place when set)
// and acts on it. True when the window may close.
namespace KsProfileTableClosing {
bool Ask(CTovWinApp& app, CKsProLibAppCore* core, CKsStalProfilDoc* table, QWidget* parent);
// While the program closes every document at exit.
void SetExiting(bool on);
bool IsExiting();
void SetAnswerHook(std::function<int(bool maySave)> hook);
}
