#pragma once

// The help pane in the main frame's dock: three rows that explain the focused field of a dialog
// or form: its sketch with the field's element highlighted, a one-line caption with the field's
// description and the sketch's title. It shows the sketch it is handed and owns none.

#include "KsFormView.h"
#include "KsTegneInfo.h"

#include <QLabel>
#include <QPointer>
#include <QSplitter>
#include <QWidget>

#include <array>

class CAppUserFile;
class QDockWidget;
class QMainWindow;

// A row of the pane: a form (template 919) whose one text (id 919) fills it.
class CHelpAllView : public CKsFormView {
    Q_OBJECT
public:
    static constexpr int templateId = 919;
    explicit CHelpAllView(QWidget* parent = nullptr);
    QLabel* GetText() const { return m_pText; }
    // Fills the row from the pane's current sketch; base nothing.
    virtual void Refresh() {}
    int GetRefreshCount() const { return m_nRefreshes; }

protected:
    CTegneInfo* CurrentSketch() const;
    QLabel* m_pText;
    int m_nRefreshes = 0;
};

// Row 0: the sketch painted through the drawing interface.
class CHelpGraphicView : public CHelpAllView {
    Q_OBJECT
public:
    using CHelpAllView::CHelpAllView;
    void Refresh() override;
};

// Row 1: the focused field's description.
class CHelpAlfaCView : public CHelpAllView {
    Q_OBJECT
public:
    using CHelpAllView::CHelpAllView;
    void Refresh() override;
};

// Row 2: the sketch's title.
class CHelpAlfaVView : public CHelpAllView {
    Q_OBJECT
public:
    using CHelpAllView::CHelpAllView;
    void Refresh() override;
};

class CHelpDockingWnd : public QWidget, public KsSketchPane {
    Q_OBJECT
public:
    explicit CHelpDockingWnd(QWidget* parent = nullptr);
    ~CHelpDockingWnd() override;

    // Puts a pane into the dock (toggled by the help-window command) and makes it the pane the
    // dialogs and forms show their sketches in; F1 shows the dock with the form's context.
    static CHelpDockingWnd* InstallIn(QDockWidget* dock);
    // The main frame's help dock as the programs start with it: titled "Hjelpeinfo", holding a
    // pane in place of what it held, docked at the bottom across the frame's whole width, 80 high
    // (so that a maximised document's input drawing keeps its room) and shown.
    static CHelpDockingWnd* DockAtBottom(QMainWindow* frame, QDockWidget* dock);
    static CHelpDockingWnd* Current();

    void ShowSketch(CTegneInfo* sketch, int templateId, int titleId, int controlId, int detail);
    void ForgetSketch(CTegneInfo* sketch) override;
    CTegneInfo* GetCurrentSketch() const { return m_pSketch; }
    int GetTemplateId() const { return m_nTemplateId; }
    // The saved row heights (key "Deling" of "Oppsett1"), once.
    void LoadSplitPositions();
    void SaveSplitPositions();
    QSplitter* GetSplitter() const { return m_pSplitter; }
    CHelpAllView* GetRow(int row) const { return m_rows[static_cast<std::size_t>(row)]; }
    // The least height at which a sketch's labels stand clear of each other, pixels.
    static constexpr int minimumSketch = 150;
    // Whether the strips stand side by side: a pane too low to stack them readably (the bottom
    // dock as the programs start with it). The sketch is then shown only where the pane is at
    // least minimumSketch high.
    bool IsSideBySide() const;
    // The context of the last F1.
    int GetLastHelpContext() const { return m_nHelpContext; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CAppUserFile& Settings();
    void RefreshRows(bool all);
    // The height of a text row of so many lines in the pane's font.
    int TextRowHeight(int lines) const;

    QSplitter* m_pSplitter;
    std::array<CHelpAllView*, 3> m_rows{};
    CTegneInfo* m_pSketch = nullptr;
    int m_nTemplateId = 0;
    bool m_bLoadSplits = true;
    bool m_bSized = false;
    int m_nHelpContext = 0;
    std::array<double, 3> m_shares{2.0 / 3, 1.0 / 15, 4.0 / 15};
    std::unique_ptr<CAppUserFile> m_pOwnSettings;
};
