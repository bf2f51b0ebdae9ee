#pragma once

#include "KsDocument.h"
#include "KsDrawViewData.h"
#include "KsDrawViewHost.h"
#include "KsGdiValues.h"
#include "KsGeometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CKsDrawObject;
class CKsDrawTool;
class CKsFigure;
class KsDevice;

namespace KsDrawMsg {
constexpr KsViewMsg coloursChanged = static_cast<KsViewMsg>(32788);
constexpr KsViewMsg coloursChanged2 = KsViewMsg::colorTableChanged;
constexpr KsViewMsg calcStateChanged = KsViewMsg::calcStateChanged;
constexpr KsViewMsg calcBegins = KsViewMsg::calcBegins;
constexpr KsViewMsg calcEnded = KsViewMsg::calcEnded;
constexpr KsViewMsg rebuild = KsViewMsg::dataChangedInBulk;
constexpr KsViewMsg bulkEnded = KsViewMsg::bulkChangeEnded;
constexpr KsViewMsg bulkBegins = KsViewMsg::bulkChangeBegins;
constexpr KsViewMsg postedPress = static_cast<KsViewMsg>(32815);
constexpr KsViewMsg selectedInPane = KsViewMsg::showActiveRecord;
// The lParam bit with which a sender of 32812 and 32811 asks the draw views to hold their
// painting (8 from graphic edits and deletions, 12 from row edits).
constexpr std::intptr_t lockBit = 8;
}

namespace KsDrawCmd {
constexpr int deleteSelection = 26016;
constexpr int insert = 26017;
constexpr int properties = 26019;
constexpr int crosshair = 26068;
constexpr int grid = 26069;
constexpr int snap = 26070;
constexpr int zoomIn = 26071;
constexpr int zoomOut = 26072;
constexpr int options = 26073;
constexpr int colours = 26074;
constexpr int selectTool = 26075;
constexpr int copy = 57634;
constexpr int cut = 57635;
constexpr int paste = 57637;
}

// A deferred button press: the key flags (4 Shift, 8 Ctrl) and the device point.
class CKsMouseData {
public:
    CKsMouseData(int flags, int x, int y) : m_nFlags(flags), m_nX(x), m_nY(y) {}
    int m_nFlags;
    int m_nX;
    int m_nY;
};

// What the options dialog shows and gives back of the view itself (the frame's bars are the
// host's): zoom in per cent, the grid spacing within 1 to 9999 world units.
struct KsDrawViewOptions {
    bool crosshairOn = false;
    bool gridVisible = false;
    bool snap = true;
    float gridSpacing = 100.0f;
    float zoomPercent = 100.0f;
    float minZoomPercent = 25.0f;
    float maxZoomPercent = 400.0f;
    bool crosshairAvailable = false;   // capability 0x30
    bool gridAvailable = false;        // capability 0x01 or 0x02
};

struct KsCommandState {
    bool enabled = false;
    bool checked = false;
};

// The interactive graphic view without its window: a scrollable, zoomable world in which its
// figures are stacked (the first on top), the device<->world rules, snapping, the redraw lock,
// the messages and hints of the document, the mouse and keyboard as its tool sees them, and the
// commands. Owns its figures and, when told so, its tool; reaches its window through the host.
// It is the document's view sink: the window registers it with the document.
class CKsDrawView : public KsViewSink {
public:
    // Capability flags set by derived views.
    static constexpr int capHorzGrid = 0x01;   // horizontal grid lines, snapping of y
    static constexpr int capVertGrid = 0x02;   // vertical grid lines, snapping of x
    static constexpr int capHorzCross = 0x10;
    static constexpr int capVertCross = 0x20;
    static constexpr float maxScrollUnits = 2147483648.0f;   // 2^31 logical units

    explicit CKsDrawView(KsDrawViewHost* host = nullptr);
    ~CKsDrawView() override;
    CKsDrawView(const CKsDrawView&) = delete;
    CKsDrawView& operator=(const CKsDrawView&) = delete;

    void SetHost(KsDrawViewHost* host) { m_pHost = host; }
    KsDrawViewHost* GetHost() const { return m_pHost; }
    CTovDocument* GetDocument() const { return m_pHost ? m_pHost->GetDocument() : nullptr; }

    // Figures.
    bool AddFigure(CKsFigure* figure);
    void RemoveAllFigures();
    const std::vector<CKsFigure*>& GetFigures() const { return m_figures; }
    CKsFigure* GetFirstFigure() const { return m_pFirstFigure; }
    CKsFigure* GetCurrentFigure() const { return m_pCurrentFigure; }
    void SetCurrentFigure(CKsFigure* figure) { m_pCurrentFigure = figure; }

    void SetTool(CKsDrawTool* tool, bool owns);
    void DeleteTool();
    CKsDrawTool* GetTool() const { return m_pTool; }

    // Size, zoom and the visible rectangle.
    void SetDrawingSize(float width, float height, float unitsPerLogical, int mapMode);
    void SetDrawingSizeAtLeast(float width, float height);
    // The figures stacked from y = 0 upwards, the last one lowest, and the drawing as wide as the
    // widest and as high as all of them: every figure inside the scroll range.
    void StackFigures();
    // The zoom that shows the given part of the drawing in the window: the width from its left
    // edge and the height from its bottom (each at most 0: the whole), scrolled to that part.
    void ZoomToWindow(float width = 0.0f, float height = 0.0f);
    // True until the zoom is set otherwise, and again after ZoomToWindow: the zoom is the window's.
    bool IsZoomedToWindow() const { return m_bZoomedToWindow; }
    void SetZoom(float zoom);
    // One step in or out about the middle of what the figures draw where that is in the window,
    // else about the window's middle: the point shown there stays there wherever the scroll
    // range allows it.
    void ZoomIn();
    void ZoomOut();
    bool CanZoomIn() const;
    bool CanZoomOut() const { return m_fZoom > m_fMinZoom; }
    void UpdateVisibleRect();
    // The scroll size in logical units, as SetDrawingSize last set it.
    std::int64_t GetTotalWidth() const { return m_nTotalWidth; }
    std::int64_t GetTotalHeight() const { return m_nTotalHeight; }
    // Logical units of the map mode per device pixel.
    double LogicalPerPixel() const;
    // The client size in pixels, each at least 1.
    int ClientWidth() const;
    int ClientHeight() const;

    CKsPoint DeviceToWorld(KsDevicePoint point) const;
    KsDevicePoint WorldToDevice(const CKsPoint& point) const;
    float SnapToGrid(float value) const;
    void SnapPointToGrid(CKsPoint& point) const;

    CKsFigure* FigureAt(KsDevicePoint point) const;
    void SelectFigureAt(KsDevicePoint point);
    CKsDrawObject* FindObjectAt(KsDevicePoint point) const;
    CKsFigure* FindSelectingFigure() const;
    void SelectNextObject();
    void SelectPreviousObject();
    bool IsSelected(CKsDrawObject* object) const;
    void InvalidateObject(CKsDrawObject* object);

    // The redraw lock.
    void BeginRedrawLock() { ++m_nRedrawLock; }
    void EndRedrawLock();
    int GetRedrawLock() const { return m_nRedrawLock; }

    std::intptr_t SendToOtherViews(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam,
                                   bool includeSelf);
    // Document messages and hints.
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;
    // The figures let go of the document's records while they still exist; the window forgets it.
    void OnDocumentGone() override;
    void OnUpdate(int hint, CKsDrawObject* object);

    // Paints every figure on the device (the host's off-screen image, already filled with the
    // background colour); false when the lock or an empty client area holds the paint. Growth of
    // the drawing found while painting is applied afterwards and asks for one more paint.
    bool Paint(KsDevice& device);
    bool IsPainting() const { return m_bPainting; }
    // A figure's scroll request while painting waits for the paint's end.
    void RequestScroll(CKsFigure* figure, const CKsPoint& worldPoint, int alignment);

    // Crosshair (device point; -1 for none).
    void DrawCrosshair(KsDevicePoint point, bool force);
    void ClearCrosshair() { DrawCrosshair({-1, -1}, true); }
    void ResetCrosshair() { m_crosshair = {-1, -1}; }
    KsDevicePoint GetCrosshairPoint() const { return m_crosshair; }

    // Mouse and keyboard as the window delivers them.
    void OnLeftButtonDown(int flags, KsDevicePoint point);
    void RunPostedPress();
    bool HasPendingPress() const { return m_pPendingPress != nullptr; }
    void OnMouseMove(int flags, KsDevicePoint point);
    void OnLeftButtonUp(int flags, KsDevicePoint point);
    void OnDoubleClick(int flags, KsDevicePoint point);
    void OnCaptureLost();
    // False when no tool took the key.
    bool OnKeyDown(int virtualKey, int repeat, int flags);
    bool OnSetCursor();
    void OnRightButtonDown(int flags, KsDevicePoint point);
    std::vector<KsDrawMenuItem> ContextMenuItems(KsDevicePoint point) const;
    void OnScrolled(int dx, int dy);
    void OnResized();

    // Commands; OnCommand answers whether the view handles the id.
    bool OnCommand(int command);
    KsCommandState GetCommandState(int command) const;

    // The remembered state: restored at the first update, stored when the frame closes. The
    // frame's bars are the host's; these carry only the view's own part.
    void OnInitialUpdate(const CKsDrawViewData* data);
    KsDrawViewOptions GetOptions() const;
    // The dialog's OK: the values taken over, then the zoom applied.
    void ApplyOptions(const KsDrawViewOptions& options);
    virtual void SaveViewState(CKsDrawViewData& data);
    virtual bool HasHorzRuler() { return m_pHost && m_pHost->HasHorzRuler(); }
    virtual bool HasVertRuler() { return m_pHost && m_pHost->HasVertRuler(); }

    // The view that holds the mouse for a tool's drag.
    static CKsDrawView* SetCaptureView(CKsDrawView* view);
    static CKsDrawView* ReleaseCaptureView();
    static CKsDrawView* GetCaptureView() { return s_pCaptureView; }

    int m_nCapabilities = 0;
    int m_nMapMode = 2;
    float m_fUnitsPerLogical = 1.0f;
    float m_fZoom = 1.0f;
    float m_fMinZoom = 0.25f;
    bool m_bZoomedToWindow = true;
    float m_fMaxZoom = 4.0f;
    float m_fGridSpacing = 100.0f;
    bool m_bSnap = true;
    bool m_bGridVisible = false;
    bool m_bCrosshairOn = false;
    bool m_bActive = false;
    KsDevicePoint m_lastMousePoint;
    CKsSize m_worldSize{1000.0f, 0.0f};
    CKsPoint m_originOffset;
    CKsRect m_visibleRect;
    CKsSize m_rulerSteps{100.0f, 50.0f};
    std::string m_rulerFormat = "%.0f";
    int m_nHelpId = 0;
    // The application's grid colour (a light grey unless it says otherwise).
    KsColorRef m_gridColour = 0xC0C0C0;
    bool m_bEditing = false;

protected:
    void EndEditing(bool commit);

private:
    void applyGrowthAfterPaint();
    void ZoomAboutCentre(float zoom);
    KsDevicePoint zoomCentre() const;
    float placeFigures();
    void scrollToBottom();

    // The window shows the bottom of a drawing fitted by its lower part, and keeps it there as
    // it changes size, until it is scrolled elsewhere.
    bool m_bShowsBottom = false;
    bool m_bScrollingToBottom = false;
    KsDrawViewHost* m_pHost = nullptr;
    int m_nRedrawLock = 0;
    CKsDrawTool* m_pTool = nullptr;
    bool m_bOwnsTool = false;
    std::vector<CKsFigure*> m_figures;
    CKsFigure* m_pFirstFigure = nullptr;
    CKsFigure* m_pCurrentFigure = nullptr;
    KsDevicePoint m_crosshair{-1, -1};
    std::int64_t m_nTotalWidth = 0;
    std::int64_t m_nTotalHeight = 0;
    std::unique_ptr<CKsMouseData> m_pPendingPress;
    bool m_bPainting = false;
    bool m_bGrewWhilePainting = false;
    std::optional<CKsSize> m_pendingSize;
    struct PendingScroll {
        CKsFigure* figure;
        CKsPoint point;
        int alignment;
    };
    std::optional<PendingScroll> m_pendingScroll;

    static CKsDrawView* s_pCaptureView;
};
