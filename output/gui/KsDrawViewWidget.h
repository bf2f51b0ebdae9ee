#pragma once

#include "KsDocument.h"
#include "KsDrawView.h"
#include "KsDrawViewHost.h"

#include <QAbstractScrollArea>
#include <QImage>

#include <memory>
#include <vector>

class QMenu;

// What the frame around a draw view hears of it: rulers to redraw or scroll, the mouse position
// for the ruler mark and status bar, button presses, the mouse leaving the view, and selections
// to relay to other panes.
class KsDrawFrameLink {
public:
    virtual ~KsDrawFrameLink() = default;
    virtual void RedrawRulers() {}
    virtual void ScrollRulers(int dx, int dy) { (void)dx, (void)dy; }
    virtual void DrawingExtended() {}
    virtual void ShowMousePosition(int flags, int x, int y) { (void)flags, (void)x, (void)y; }
    virtual void OnViewButtonDown(int flags, int x, int y) { (void)flags, (void)x, (void)y; }
    virtual void OnViewRightButtonDown(int flags, int x, int y) { (void)flags, (void)x, (void)y; }
    virtual void OnLeaveView() {}
    virtual bool HasHorzRuler() { return false; }
    virtual bool NotifySelected(CKsRecord* record, CKsDrawObject* object)
    {
        (void)record, (void)object;
        return false;
    }
    virtual void ShowOptionsDialog() {}
    // Base: the application's colours dialog.
    virtual void ShowColoursDialog();
    // A command of the view ran: the frame's buttons show its states anew.
    virtual void CommandRan(int command) { (void)command; }
};

// The draw view's window: a scroll area over the plain view model, which it owns and registers
// with the document. All figures are painted into an off-screen image through the painter device
// whenever the model invalidates; the drag outlines, rubber band and crosshair are painted over
// that image from stored state on every paint, so erasing them is clearing the state and
// repainting. The press reaches the model as a posted message, after the mouse event was handled.
class CKsDrawViewWidget : public QAbstractScrollArea, public KsDrawViewHost {
    Q_OBJECT
public:
    // Takes the model; the document (may be null) hears of it while the widget lives.
    CKsDrawViewWidget(std::unique_ptr<CKsDrawView> model, CTovDocument* document, QWidget* parent = nullptr);
    ~CKsDrawViewWidget() override;

    CKsDrawView* GetModel() const { return m_model.get(); }
    void SetFrameLink(KsDrawFrameLink* link) { m_pLink = link; }
    // The picture as last painted (figures only) and the focus frames shown over it.
    const QImage& Picture() const { return m_picture; }
    const std::vector<KsDeviceRect>& FocusFrames() const { return m_focusFrames; }
    // Runs a command of the view (the menu's, the frame's toolbar's).
    void RunCommand(int command);
    // The context menu last shown (owned by the widget), for its items' states.
    QMenu* LastContextMenu() const { return m_pMenu; }

    // KsDrawViewHost
    int GetClientWidth() override;
    int GetClientHeight() override;
    int GetAreaWidth() override;
    int GetAreaHeight() override;
    int GetScrollBarExtent() override;
    int GetPixelsPerInch() override;
    KsDevicePoint GetScrollPosition() override;
    void SetScrollSizes(std::int64_t totalWidth, std::int64_t totalHeight) override;
    void ScrollToLogical(std::int64_t x, std::int64_t y) override;
    void Invalidate(bool erase) override;
    void InvalidateRect(const KsDeviceRect& rect, bool erase) override;
    void UpdateNow() override;
    void PostPress() override;
    void SetMouseCapture(bool capture) override;
    void SendButtonUp(KsDevicePoint point) override;
    void SendCommand(int command) override;
    bool IsKeyDown(int virtualKey) override;
    void SetCursor(int cursorId) override;
    void InvertFocusRect(const KsDeviceRect& rect) override;
    void CrosshairChanged() override;
    void ShowContextMenu(KsDevicePoint point, const std::vector<KsDrawMenuItem>& items) override;
    void ShowOptionsDialog() override;
    void OnDocumentGone() override { m_pDocument = nullptr; }
    void ShowColoursDialog() override;
    void RedrawRulers() override;
    void ScrollRulers(int dx, int dy) override;
    void DrawingExtended() override;
    void ShowMousePosition(int flags, int x, int y) override;
    void OnViewButtonDown(int flags, int x, int y) override;
    void OnViewRightButtonDown(int flags, int x, int y) override;
    bool HasHorzRuler() override;
    bool NotifySelected(CKsRecord* record, CKsDrawObject* object) override;
    CTovDocument* GetDocument() override { return m_pDocument; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool viewportEvent(QEvent* event) override;

private:
    // The posted press arrives here as a view message.
    class PressSink : public KsViewSink {
    public:
        explicit PressSink(CKsDrawView* view) : m_view(view) {}
        std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t, std::intptr_t) override;

    private:
        CKsDrawView* m_view;
    };

    void renderPicture();
    void updateScrollBars();
    int mouseFlags(Qt::KeyboardModifiers modifiers) const;

    std::unique_ptr<CKsDrawView> m_model;
    CTovDocument* m_pDocument;
    PressSink m_pressSink;
    KsDrawFrameLink* m_pLink = nullptr;
    QImage m_picture;
    bool m_bDirty = true;
    bool m_bRendering = false;
    bool m_bCapture = false;
    Qt::KeyboardModifiers m_modifiers;
    std::vector<KsDeviceRect> m_focusFrames;
    std::int64_t m_totalWidth = 0;    // logical units
    std::int64_t m_totalHeight = 0;
    QMenu* m_pMenu = nullptr;
};
