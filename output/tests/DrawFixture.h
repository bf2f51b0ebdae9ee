#pragma once

// A draw view over a fake window: 1000 × 500 pixels at 254 pixels per inch, so one pixel is one
// logical unit (0.1 mm) and, at zoom 1 with a world of 1000 × 500, device (x, y) shows view world
// (x, 500 − y). The fake paints into the recording device when asked to update what is invalid,
// keeps the inverted focus frames as the overlay would, queues the posted press and records
// commands, cursors and the selections told to other panes.

#include "FrameworkFixture.h"
#include "KsDrawObject.h"
#include "KsDrawTool.h"
#include "KsDrawView.h"
#include "KsDrawing.h"
#include "KsFigure.h"
#include "KsSpreadInfo.h"
#include "RecordingDevice.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

class FakeDrawHost : public KsDrawViewHost {
public:
    int width = 1000;
    int height = 500;
    KsDevicePoint scroll;
    std::int64_t totalWidth = 0, totalHeight = 0;
    bool dirty = false;
    int paints = 0;
    int postedPresses = 0;
    bool capture = false;
    RecordingDevice device;
    CKsDrawView* view = nullptr;
    CTovDocument* document = nullptr;
    std::vector<KsDeviceRect> overlay;   // focus frames shown now
    std::vector<int> commands;
    std::vector<int> cursors;
    std::vector<KsDevicePoint> buttonUps;
    std::vector<std::pair<CKsRecord*, CKsDrawObject*>> notified;
    std::set<int> keysDown;

    int GetClientWidth() override { return width; }
    int GetClientHeight() override { return height; }
    int GetPixelsPerInch() override { return 254; }
    KsDevicePoint GetScrollPosition() override { return scroll; }
    void SetScrollSizes(std::int64_t w, std::int64_t h) override { totalWidth = w, totalHeight = h; }
    void ScrollToLogical(std::int64_t x, std::int64_t y) override
    {
        scroll = {static_cast<int>(std::max<std::int64_t>(x, 0)), static_cast<int>(std::max<std::int64_t>(-y, 0))};
    }
    void Invalidate(bool) override { dirty = true; }
    void InvalidateRect(const KsDeviceRect&, bool) override { dirty = true; }
    void UpdateNow() override
    {
        if (!dirty || !view)
            return;
        dirty = false;
        if (view->Paint(device))
            ++paints;
    }
    void PostPress() override { ++postedPresses; }
    void RunPosted()
    {
        while (postedPresses > 0) {
            --postedPresses;
            view->RunPostedPress();
        }
    }
    void SetMouseCapture(bool c) override { capture = c; }
    void SendButtonUp(KsDevicePoint p) override
    {
        buttonUps.push_back(p);
        view->OnLeftButtonUp(0, p);
    }
    void SendCommand(int c) override { commands.push_back(c); }
    bool IsKeyDown(int key) override { return keysDown.count(key) != 0; }
    void SetCursor(int id) override { cursors.push_back(id); }
    void InvertFocusRect(const KsDeviceRect& r) override
    {
        auto it = std::find(overlay.begin(), overlay.end(), r);
        if (it != overlay.end())
            overlay.erase(it);
        else
            overlay.push_back(r);
    }
    bool NotifySelected(CKsRecord* record, CKsDrawObject* object) override
    {
        notified.emplace_back(record, object);
        return true;
    }
    CTovDocument* GetDocument() override { return document; }
};

// A bar of one record: a world rectangle from the record's x (its float field) over the width
// and height given; a drag moves it by writing the new x into column 0 of the figure's binding.
class TestBar : public CKsDrawObject {
public:
    TestBar(float x, float y, float w, float h, int flags) : m_x(x), m_y(y), m_w(w), m_h(h) { m_nFlags = flags; }
    void DrawShape(CKsDrawing* drawing) override { drawing->Rectangle(m_x, m_y, m_x + m_w, m_y - m_h); }
    bool GetWorldTopLeft(CKsPoint& point) const override
    {
        point = {m_x, m_y};
        return true;
    }
    void MoveWorld(const CKsSize& size) override
    {
        moves.push_back(size);
        m_x += size.width;
        if (GetFigure() && GetFigure()->GetSpreadInfo())
            SetFieldValue(m_x, 0, true);
    }
    void ResizeWorld(const CKsSize& tl, const CKsSize& br) override { resizes.emplace_back(tl, br); }
    float m_x, m_y, m_w, m_h;
    std::vector<CKsSize> moves;
    std::vector<std::pair<CKsSize, CKsSize>> resizes;
};

// Another selection class.
class OtherKindBar : public TestBar {
public:
    using TestBar::TestBar;
    const void* GetSelectionClass() const override
    {
        static const char otherClass = 0;
        return &otherClass;
    }
};

// A figure that logs its deletions and removes the deleted object's figure object.
class TestFigure : public CKsFigure {
public:
    TestFigure(float width, float height)
    {
        SetSizeInView({width, height});
        SetWorld({width, height}, {0, 0});
    }
    // One figure object holding the objects.
    CKsFigureObject* AddObjects(std::vector<CKsDrawObject*> objects)
    {
        auto* fo = new CKsFigureObject;
        AddFigureObject(fo);
        for (CKsDrawObject* o : objects)
            fo->AddDrawObject(o);
        return fo;
    }
    void DeleteObject(CKsDrawObject* object) override
    {
        deletedRows.push_back(object->GetRow());
        if (rebuildOnDelete)
            DeleteAllObjects();
        if (deleteRecords && GetSpreadInfo())
            if (auto* list = dynamic_cast<CKsRecordList*>(GetSpreadInfo()->GetMainSource()))
                list->RemoveAt(object->GetRow(), 0, nullptr);
    }
    CKsDrawObject* FindDrawObjectOf(CKsRecord* record) override
    {
        for (int i = 0; i < GetFigureObjectCount(); ++i)
            for (CKsDrawObject* o : FindFigureObject(i)->GetDrawObjects())
                if (o->GetDataSource() == record)
                    return o;
        return nullptr;
    }
    void OnZoomChanged(const CKsRect& previous) override { zoomRects.push_back(previous); }
    void OnCalcStateChanged(int state) override { calcStates.push_back(state); }
    void Rebuild() override { ++rebuilds; }
    std::vector<int> deletedRows;
    std::vector<CKsRect> zoomRects;
    std::vector<int> calcStates;
    int rebuilds = 0;
    bool deleteRecords = false;
    bool rebuildOnDelete = false;   // as a figure that rebuilds from its records
};

// An object that reports a world extent while it draws, as diagrams do for their content.
class ExtendingBar : public TestBar {
public:
    using TestBar::TestBar;
    void DrawShape(CKsDrawing* drawing) override
    {
        TestBar::DrawShape(drawing);
        ExtendFigureWorld(0, extentRight, 0, 0, false);
    }
    float extentRight = 0;
};

// A view with its fake host, one figure per height given (world 1000 wide), and the selection
// tool; drawn once so that the objects have their bounds.
class DrawViewTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        host.view = &view;
        host.document = &doc;
        view.SetHost(&host);
        view.SetTool(new CSelectDrawTool, true);
    }
    void TearDown() override
    {
        view.RemoveAllFigures();
        FrameworkTest::TearDown();
    }
    TestFigure* AddFigure(float height)
    {
        auto* f = new TestFigure(1000, height);
        view.AddFigure(f);
        return f;
    }
    void Layout()
    {
        view.OnInitialUpdate(nullptr);
        host.Invalidate(false);
        host.UpdateNow();
    }

    FakeDrawHost host;
    CKsDrawView view;
};
