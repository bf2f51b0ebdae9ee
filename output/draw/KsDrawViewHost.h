#pragma once

#include "KsGeometry.h"

#include <cstdint>
#include <vector>

class CKsDrawObject;
class CKsRecord;
class CTovDocument;

// One item of the draw view's context menu; id 0 is a separator.
struct KsDrawMenuItem {
    int command = 0;
    int textId = 0;
    bool enabled = true;
};

// What a draw view needs of the window that shows it: sizes, scrolling, repainting, the mouse
// capture, the keyboard, the frame around it and the document. The user interface implements it
// over its scroll area; the tests over a fake. The view owns no host.
//
// Sizes are device pixels unless named logical: the view's logical units are those of its map
// mode (2: 0.1 mm at the screen's logical resolution, y upwards).
class KsDrawViewHost {
public:
    virtual ~KsDrawViewHost() = default;

    virtual int GetClientWidth() = 0;
    virtual int GetClientHeight() = 0;
    // The client area with no scroll bar in it, and a scroll bar's thickness: a drawing fitted to
    // the window is fitted to the area less the bars the fitted drawing needs, so that a bar the
    // fit shows or hides never changes the fit.
    virtual int GetAreaWidth() { return GetClientWidth(); }
    virtual int GetAreaHeight() { return GetClientHeight(); }
    virtual int GetScrollBarExtent() { return 0; }
    // Logical pixels per inch of the screen.
    virtual int GetPixelsPerInch() { return 96; }
    // The scroll position in device pixels.
    virtual KsDevicePoint GetScrollPosition() = 0;
    // The scrollable size in logical units; the host clamps what its scroll bars cannot hold.
    virtual void SetScrollSizes(std::int64_t totalWidth, std::int64_t totalHeight) = 0;
    // Scrolls so that the logical point (y negative downwards in the metric modes) is at the
    // top-left of the client area, within the scroll range.
    virtual void ScrollToLogical(std::int64_t x, std::int64_t y) = 0;

    virtual void Invalidate(bool erase) = 0;
    virtual void InvalidateRect(const KsDeviceRect& rect, bool erase) = 0;
    // Paints what is invalid now (the host calls CKsDrawView::Paint).
    virtual void UpdateNow() = 0;
    // The frame window around the view: invalidated with erasing and updated at once.
    virtual void RedrawFrame() { Invalidate(true); UpdateNow(); }
    virtual bool IsWindowAlive() { return true; }

    // Runs CKsDrawView::RunPostedPress after the current mouse message has been handled.
    virtual void PostPress() = 0;
    virtual void SetMouseCapture(bool capture) = 0;
    // A left-button release at the point, delivered to the view as the window system would.
    virtual void SendButtonUp(KsDevicePoint point) = 0;
    // A command to the view (26016 delete, 26017 insert, 26019 properties, 26073 options).
    virtual void SendCommand(int command) = 0;
    // Whether a virtual key (0x10 Shift, 0x11 Ctrl, 0x12 Alt) is down now.
    virtual bool IsKeyDown(int virtualKey) = 0;
    virtual void SetCursor(int cursorId) { (void)cursorId; }

    // The overlays painted over the picture from stored state: an inverting focus frame toggles
    // (a second call with the same rectangle removes it); the crosshair is read from the view.
    virtual void InvertFocusRect(const KsDeviceRect& rect) = 0;
    virtual void CrosshairChanged() {}

    virtual void ShowContextMenu(KsDevicePoint point, const std::vector<KsDrawMenuItem>& items)
    {
        (void)point, (void)items;
    }
    virtual void ShowOptionsDialog() {}
    virtual void ShowColoursDialog() {}

    // A figure's drawing reaches further than before: a window fitted to the drawing fits it again.
    virtual void DrawingExtended() {}

    // The frame around the view.
    virtual void RedrawRulers() {}
    virtual void ScrollRulers(int dx, int dy) { (void)dx, (void)dy; }
    virtual void ShowMousePosition(int flags, int x, int y) { (void)flags, (void)x, (void)y; }
    virtual void OnViewButtonDown(int flags, int x, int y) { (void)flags, (void)x, (void)y; }
    virtual void OnViewRightButtonDown(int flags, int x, int y) { (void)flags, (void)x, (void)y; }
    virtual bool HasHorzRuler() { return false; }
    virtual bool HasVertRuler() { return false; }
    // Tells the other panes of a three-pane frame that the record was selected through the
    // object (message 32823); false when the view is in no such frame.
    virtual bool NotifySelected(CKsRecord* record, CKsDrawObject* object)
    {
        (void)record, (void)object;
        return false;
    }

    virtual CTovDocument* GetDocument() = 0;
    // The document goes while the view is still registered: the window forgets it.
    virtual void OnDocumentGone() {}
};
