#pragma once

// The beam editor's view over the draw view's fake window (grid 50, x snapped), on a beam
// document made as File New makes it; messages recorded (unasked questions answer No).

#include "AvsnittFigure.h"
#include "BeamFigure.h"
#include "BeamFixture.h"
#include "BeamTools.h"
#include "BeamViews.h"
#include "DrawFixture.h"
#include "KsUndo.h"
#include "LoadFigure.h"

class BeamEditorTest : public BeamTest {
protected:
    void SetUp() override
    {
        BeamTest::SetUp();
        scope = std::make_unique<KsScopedMessageSink>(&messages);
        host.view = &view;
        host.document = &document;
        view.SetHost(&host);
        document.AddView(&view);
        view.SetTool(new CBeamSelectTool, true);
        view.m_nGraphicFlags = CBjelkeGraphicsView::beamEditable | CBjelkeGraphicsView::loadsEditable |
                               CBjelkeGraphicsView::loadsShown;
    }
    void TearDown() override
    {
        CKsDrawView::ReleaseCaptureView();
        view.RemoveAllFigures();
        document.RemoveView(&view);
        scope.reset();
        BeamTest::TearDown();
    }
    // The beam of the lengths in the editor, drawn once so that its objects have their bounds.
    void Open(std::initializer_list<float> lengths)
    {
        AddSpans(lengths);
        view.InitialUpdate();
        Paint();
    }
    void Paint()
    {
        host.Invalidate(false);
        host.UpdateNow();
    }
    CBeamFigure& Beam() { return *view.GetBeamFigure(); }
    CLoadFigure& Loads() { return *view.GetLoadFigure(); }
    KsDevicePoint At(CKsFigure& figure, float x, float y) { return figure.WorldToView({x, y}); }
    KsDevicePoint OnBeam(float x) { return At(Beam(), x, -75.0f); }
    // Below the beam, clear of its rectangles.
    KsDevicePoint Below(float x) { return At(Beam(), x, -1000.0f); }
    void Press(KsDevicePoint p, int flags = 0)
    {
        view.OnLeftButtonDown(flags, p);
        host.RunPosted();
    }
    void Click(KsDevicePoint p)
    {
        Press(p);
        view.OnLeftButtonUp(0, p);
        Paint();
    }
    void Drag(KsDevicePoint from, KsDevicePoint to)
    {
        Press(from);
        view.OnMouseMove(0, {(from.x + to.x) / 2, from.y});
        view.OnMouseMove(0, to);
        view.OnLeftButtonUp(0, to);
        Paint();
    }
    float SpanLength(int i) { return Span(i)->GetFieldFloat(CStavKsElem::fieldLength); }
    std::vector<float> Lengths()
    {
        std::vector<float> out;
        for (int i = 0; i < root->GetList(KsList::spans)->GetCount(); ++i)
            out.push_back(SpanLength(i));
        return out;
    }
    // The support x of the picture.
    std::vector<float> SupportXs()
    {
        std::vector<float> out;
        for (int i = 0; CSupportFigObj* s = Beam().GetSupportFigObj(i); ++i)
            out.push_back(s->m_point.x);
        return out;
    }
    CKsUndoList& Undo() { return *document.GetUndoList(); }
    void Use(CKsDrawTool* tool) { view.SetTool(tool, true); }

    KsRecordingMessageSink messages;
    std::unique_ptr<KsScopedMessageSink> scope;
    FakeDrawHost host;
    CKnuteOpplKBGrafView view;
};
