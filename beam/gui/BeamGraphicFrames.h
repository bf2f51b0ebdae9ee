#pragma once

// The beam editor's graphic frames in the graphic pane of the document frame: the draw view's
// window over the core views, the horizontal ruler, the status panes, and the palette's tools.

#include "BeamViews.h"
#include "KsDrawViewWidget.h"
#include "KsSplitterFrame.h"

#include <QMdiSubWindow>
#include <QWidget>

#include <string>

class CHorzRuler;
class CKsChangeView;
class CKsDataSource;
class CTovDocument;
class CStatBjelkKsRec;
class CKsDrawTool;
class QLabel;
class QStatusBar;

// The palette commands and their palette ids.
namespace KsPalette {
enum : int {
    select = 2016, cantilever = 2017, simple = 2018, fixed = 2019, columnBelow = 2020, columnAbove = 2021,
    columnBoth = 2022, standardSection = 2023, segment = 2024, hinge = 2025, pointLoad = 2028, momentLoad = 2029,
    uniformLoad = 2030, trapezoidLoad = 2031, axialLoad = 2032, roller = 2034, lateral = 2035, userDefined = 2036,
};
// The beam editor's commands in palette order.
inline constexpr int beamCommands[] = {2016, 2017, 2018, 2019, 2020, 2021, 2022, 2034, 2035, 2036, 2023,
                                       2028, 2029, 2030, 2031, 2032};
inline constexpr int segmentCommands[] = {2016, 2024, 2025};
// The tools on the program's tool bar: the beam editor's and the segment editor's.
inline constexpr int barCommands[] = {2016, 2017, 2018, 2019, 2020, 2021, 2022, 2034, 2035, 2036, 2023,
                                      2024, 2025, 2028, 2029, 2030, 2031, 2032};
// The graphic view's zoom in, zoom out and options, answered by the view of the graphic pane.
inline constexpr int viewCommands[] = {26071, 26072, 26073};
bool IsViewCommand(int command);
bool IsPaletteCommand(int command);
// The edit bits of a tree item's graphic-view flags: its beam may be edited, its loads may be
// edited, its loads are shown.
inline constexpr unsigned editBits = 0xE0000;
}

// The draw view's window of a beam graphic frame; its cursors are the editor's own pictures.
class CBjelkeGraphicsViewWidget : public CKsDrawViewWidget {
    Q_OBJECT
public:
    CBjelkeGraphicsViewWidget(std::unique_ptr<CBjelkeGraphicsView> model, CTovDocument* document, QWidget* parent);
    CBjelkeGraphicsView* GetBeamView() const { return static_cast<CBjelkeGraphicsView*>(GetModel()); }
    void SetCursor(int cursorId) override;
};

class CBjelkeGraphicsFrame : public QWidget,
                             public KsGraphicFrame,
                             public KsGraphicPane,
                             public KsDrawFrameLink,
                             public KsViewSink {
    Q_OBJECT
public:
    explicit CBjelkeGraphicsFrame(QWidget* parent = nullptr);
    ~CBjelkeGraphicsFrame() override;

    // The view takes the tool (the old one goes); any id but 1 clears the selection.
    void SetTool(CKsDrawTool* tool, int id);
    int GetToolId() const { return m_nTool; }
    virtual void OnViewActivated(bool activated) { (void)activated; }
    // The palette command's state in this frame; false when the command is not this frame's.
    virtual bool UpdatePaletteCommand(int command, bool& enabled, bool& checked);
    // Zoom in, zoom out and options (KsPalette::viewCommands): the view's own state and command.
    bool UpdateViewCommand(int command, bool& enabled) const;
    bool RunViewCommand(int command);
    // The tree item's object, what the view shows, with the item's graphic-view flags.
    virtual void ShowSource(CKsDataSource* source, unsigned flags) { (void)source, (void)flags; }
    // The other panes' messages; the base frame hears none of them.
    std::intptr_t OnViewMessage(KsViewMsg, std::uintptr_t, std::intptr_t) override { return 0; }

    CBjelkeGraphicsViewWidget* GetViewWidget() const { return m_pView; }
    CBjelkeGraphicsView* GetBeamView() const { return m_pView ? m_pView->GetBeamView() : nullptr; }
    QStatusBar* GetStatusBar() const { return m_pStatus; }
    CHorzRuler* GetRuler() const { return m_pRuler; }

    // KsGraphicFrame.
    QWidget* GetActiveView() override;
    bool RouteCommand(int command) override;
    // KsGraphicPane.
    void SetGraphicFlags(unsigned flags) override;
    void FitToWindow() override;
    // KsDrawFrameLink.
    void RedrawRulers() override;
    void ScrollRulers(int dx, int dy) override;
    void DrawingExtended() override;
    void ShowMousePosition(int flags, int x, int y) override;
    bool HasHorzRuler() override { return m_pRuler != nullptr; }
    // 26073: the options dialog over the view's options, the status bar and the ruler.
    void ShowOptionsDialog() override;

protected:
    // Made once the frame stands in its pane and knows its document.
    virtual std::unique_ptr<CBjelkeGraphicsView> CreateView() = 0;
    virtual void InitialUpdate() {}
    virtual CKsDrawTool* CreateTool(int command) = 0;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void ensureView();
    // Fitted to the window again unless the user has zoomed.
    void refit();

    CBjelkeGraphicsViewWidget* m_pView = nullptr;
    CHorzRuler* m_pRuler = nullptr;
    QStatusBar* m_pStatus = nullptr;
    int m_nTool = 0;
    unsigned m_nFlags = 0;
    bool m_bFitting = false;
    bool m_bRefitPosted = false;
};

// The geometry frames: status panes "Bjelkeplassering:", "Feltplassering:", "Utbredelse:".
class CHovedGeomtriFrame : public CBjelkeGraphicsFrame {
    Q_OBJECT
public:
    explicit CHovedGeomtriFrame(QWidget* parent = nullptr);
    // The value panes 5139 (beam), 5137 (span), 5141 (extent).
    void SetPaneText(int id, const QString& text);
    QString PaneText(int id) const;

protected:
    QLabel* m_pBeamPos = nullptr;
    QLabel* m_pSpanPos = nullptr;
    QLabel* m_pExtent = nullptr;
};

class CKnuteOpplKBGrafFrame : public CHovedGeomtriFrame {
    Q_OBJECT
public:
    explicit CKnuteOpplKBGrafFrame(QWidget* parent = nullptr);
    CKnuteOpplKBGrafView* GetEditorView() const { return static_cast<CKnuteOpplKBGrafView*>(GetBeamView()); }
    void OnViewActivated(bool activated) override;
    bool UpdatePaletteCommand(int command, bool& enabled, bool& checked) override;
    void ShowSource(CKsDataSource* source, unsigned flags) override;
    void ShowMousePosition(int flags, int x, int y) override;
    void ShowExtent(float value, bool show);
    // A row chosen in a table (32823: the sender's id, the record) selects its object.
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;

protected:
    std::unique_ptr<CBjelkeGraphicsView> CreateView() override;
    void InitialUpdate() override;
    CKsDrawTool* CreateTool(int command) override;
};

class CStavAvsVariabFrame : public CHovedGeomtriFrame {
    Q_OBJECT
public:
    explicit CStavAvsVariabFrame(QWidget* parent = nullptr);
    CStavAvsVariabGrafView* GetSegmentView() const { return static_cast<CStavAvsVariabGrafView*>(GetBeamView()); }
    void OnViewActivated(bool activated) override;
    bool UpdatePaletteCommand(int command, bool& enabled, bool& checked) override;
    void ShowSource(CKsDataSource* source, unsigned flags) override;
    void ShowMousePosition(int flags, int x, int y) override;

protected:
    std::unique_ptr<CBjelkeGraphicsView> CreateView() override;
    void InitialUpdate() override;
    CKsDrawTool* CreateTool(int command) override;
};

// A geometry frame of template 6 or 25 in a window of its own beside the document's frame: it
// draws the document it was opened for, hears the document's messages and goes with it.
class CBjelkeGrafWnd : public QMdiSubWindow, public KsViewSink {
    Q_OBJECT
public:
    // The frame of the template's class, titled "<document> - <template title>".
    CBjelkeGrafWnd(CTovDocument* document, int templateId, const std::string& title, CBjelkeGraphicsFrame* frame,
                   QWidget* parent = nullptr);
    ~CBjelkeGrafWnd() override;

    CTovDocument* GetDocument() const { return m_pDocument; }
    int GetTemplateId() const { return m_nTemplateId; }
    CBjelkeGraphicsFrame* GetFrame() const { return m_pFrame; }
    // The window around a widget, null outside one.
    static CBjelkeGrafWnd* Of(QWidget* widget);
    // The tree item's object, with its graphic-view flags.
    void ShowSelection(CKsChangeView* view);

    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;
    void OnDocumentGone() override;

private:
    CTovDocument* m_pDocument;
    int m_nTemplateId;
    CBjelkeGraphicsFrame* m_pFrame;
};

// Registers the frames under their class names (the tree items name them).
void KsRegisterBeamGraphicFrames();
