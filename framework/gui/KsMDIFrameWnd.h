#pragma once

#include "KsDocument.h"
#include "KsIniFile.h"

#include <QBrush>
#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <map>
#include <optional>

class QAction;
class QDockWidget;
class QMdiArea;
class QMenu;
class CKsPrintFile;
class CKsWinApp;
class CTovDocument;

// The status bar shows only the prompt part of a text: what stands before its last line break.
class CKsStatusBar : public QStatusBar {
    Q_OBJECT
public:
    using QStatusBar::QStatusBar;
    void SetText(const QString& text, bool immediate);
    static QString PromptPart(const QString& text);
    // A command's text as the status bar shows it: without the '&' that marks its access key
    // ("&&" stays one '&').
    static QString WithoutMnemonics(const QString& text);
};

// A document frame inside the main window. Does not own its document; closing it asks the
// application to close the document.
class CKsMDIChildWnd : public QMdiSubWindow {
    Q_OBJECT
public:
    CKsMDIChildWnd(CKsWinApp* app, CTovDocument* document);
    CTovDocument* GetDocument() const { return m_pDocument; }
    // Shows the frame after the application had its say about the show command.
    void ActivateFrame(int showCommand);
    // A command offered to the frame's views first (undo to the focused control, say): true when
    // taken; base none.
    virtual bool RouteCommand(int command) { (void)command; return false; }
    // The enabled state the views give the command; false when they give none.
    virtual bool RouteUpdate(int command, bool& enabled) { (void)command, (void)enabled; return false; }
    // A draw frame keeps its own title: the document's windows are numbered without it.
    virtual bool IsDrawFrame() const { return false; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // The user let the document go on closing (not answered "Avbryt"), before it closes: what
    // must not outlive it goes here. Base: nothing.
    virtual void DocumentLetGo() {}

private:
    CKsWinApp* m_pApp;
    CTovDocument* m_pDocument;
};

// The program's main window: a multiple-document frame with menus, tool bar, status bar and a
// docking help window, keeping its placement in the user settings.
class CKsMDIFrameWnd : public QMainWindow {
    Q_OBJECT
public:
    explicit CKsMDIFrameWnd(CKsWinApp* app);
    ~CKsMDIFrameWnd() override;

    // What to print (base: choice 0); false cancels the print.
    virtual bool SelectPrintContent(int& choice);
    // Writes the document's report into a new, finished printer file (base: no file, true).
    virtual bool WriteReport(CTovDocument* document, CKsPrintFile*& printFile);
    virtual QDockWidget* GetHelpWindow() { return m_pHelpWindow; }
    virtual QToolBar* GetToolBar(int index) { return index == 0 ? m_pToolBar : nullptr; }

    // Applies the placement saved in the user settings; false when none is saved whole.
    bool RestoreWindowPlacement();
    void SaveWindowPlacement();
    // The show command that a saved placement gives: a minimised window comes back maximised
    // when it was maximised before, else restored.
    static int ShowCommandOf(const KsWindowPlacement& placement, int startShowCommand);
    // The normal rectangle of a saved placement, bounded and on a screen.
    static QRect PlacedOnScreen(const KsWindowPlacement& placement);
    KsWindowPlacement CurrentPlacement() const;

    // The controls' brushes in the application's colours, made on first use: 1 the help window's
    // background (GetControlColor1), 2 the read-only fields' (GetControlColor2), 3 the warning's
    // (GetHighlightColor).
    const QBrush& GetControlBrush1() { return ControlBrush(0); }
    const QBrush& GetControlBrush2() { return ControlBrush(1); }
    const QBrush& GetControlBrush3() { return ControlBrush(2); }
    // Makes the three brushes again from the colours as they now are; the help window repaints.
    void RefreshColors();

    // A status text by string id (its prompt part) or as given; immediate paints at once.
    void ShowStatusMessage(int stringId, bool immediate);
    void ShowStatusText(const std::string& text, bool immediate);
    CKsStatusBar* GetStatusBar() const { return m_pStatusBar; }

    QMdiArea* GetMdiArea() const { return m_pMdiArea; }
    CKsMDIChildWnd* AddDocumentFrame(CTovDocument* document, QWidget* view);
    CKsMDIChildWnd* GetActiveChildFrame() const;
    QAction* GetAction(KsMenuCommand commandId) const;
    // The frame's action of the command, the higher layers' too; null when no layer has it.
    virtual QAction* FindCommandAction(int command) const;
    // The menus' id of a tool-bar command that they carry under another id (57608 print is
    // "Skriv &ut...", the help buttons are the help menu's commands); 0 for the others.
    static int MenuTwinOf(int command);
    // Every tool-bar button that stands in for a command not built when its bar was filled gets
    // the command's own action in its place, or runs its menu twin and is enabled as it is, so
    // that it does what the menu's command does. Called as each command is added, and by the
    // application once every layer has added its commands.
    void BindToolBarButtons();
    // A higher layer's command in the File menu, placed after the document commands.
    QAction* AddFileCommand(KsMenuCommand id, const QString& text, std::function<void()> run);
    static KsMenuCommand RecentFileCommand(int index);
    // The keys of "&Gjenopprett": Ctrl+Y, and the desktop's own redo key.
    static QList<QKeySequence> RedoKeys();
    // A higher layer's own menu, placed before the Window menu, and its commands; the menu's
    // states are brought up to date by the layer as the menu is about to show.
    QMenu* AddLayerMenu(const QString& title);
    QAction* AddLayerCommand(QMenu* menu, int id, const QString& text, std::function<void()> run);
    // The window command running now (57649 ... 57652), else 0.
    KsMenuCommand GetWindowCommand() const { return m_nWindowCommand; }
    // Brings the enabled states and texts of every command up to date (undo texts, recent files,
    // help, and the higher layers' commands), in every menu, tool bar and shortcut.
    void UpdateCommands();
    // The same when the program is next idle, once however often asked: the document changed or
    // the user did something.
    void RequestCommandUpdate();

protected:
    // A higher layer's commands, brought up to date with the framework's (base none).
    virtual void UpdateLayerCommands() {}
    // Idle processing: input anywhere asks for an update; a shortcut first brings the states up
    // to date, so that it fires when its command is enabled; every menu does so as it opens.
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildMenus();
    QAction* AddCommand(QMenu* menu, KsMenuCommand id, const QString& text, std::function<void()> run);
    void UpdateRecentFileMenu();
    void RunWindowCommand(KsMenuCommand command);
    // The Window menu's list of the shown document windows, numbered in the order they were
    // opened and titled as they are, the current one checked: choosing one activates it.
    void UpdateWindowList();
    const QBrush& ControlBrush(int index);
    // The document window the user last worked in closed or hid: the one active before it takes
    // its place, maximised as it was, so that its commands stay at hand.
    void OnSubWindowActivated(QMdiSubWindow* window);
    void OnSubWindowGoing(QMdiSubWindow* window);
    void ActivateRemainingWindow();

    CKsWinApp* m_pApp;
    QMdiArea* m_pMdiArea = nullptr;
    QToolBar* m_pToolBar = nullptr;
    CKsStatusBar* m_pStatusBar = nullptr;
    QDockWidget* m_pHelpWindow = nullptr;
    QMenu* m_pFileMenu = nullptr;
    QMenu* m_pWindowMenu = nullptr;
    QAction* m_pRecentSeparator = nullptr;
    std::map<KsMenuCommand, QAction*> m_Commands;
    std::optional<QBrush> m_controlBrushes[3];
    std::vector<QPointer<QMenu>> m_LayerMenus;
    std::vector<QAction*> m_WindowEntries;
    KsMenuCommand m_nWindowCommand{};
    // The update asked for, due when the program is next idle. A timer, not a posted call: while a
    // calculation's progress dialog holds the input its events are dropped, and a timer whose
    // event was dropped is still due, where a dropped posted call would be lost with the request.
    QTimer* m_pUpdateTimer = nullptr;
    bool m_bUpdating = false;
    QPointer<QMdiSubWindow> m_pLastActive;
    bool m_bWentMaximised = false;
    QTimer* m_pActivateTimer = nullptr;
};
