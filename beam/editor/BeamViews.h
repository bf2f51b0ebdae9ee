#pragma once

// The beam editor's graphic views without their windows: the draw view with the graphic-view
// flags the frame sets from the tree item, and the views that make and own their figures.

#include "KsDrawView.h"

#include <memory>

class CAvsnittFigure;
class CBeamFigure;
class CKsRecord;
class CLoadFigure;

class CBjelkeGraphicsView : public CKsDrawView {
public:
    static constexpr unsigned beamEditable = 0x80000;
    static constexpr unsigned loadsEditable = 0x40000;
    static constexpr unsigned loadsShown = 0x20000;
    using CKsDrawView::CKsDrawView;
    // The record chosen in the tree; false when the view does nothing with it.
    virtual bool SelectChangeView(CKsRecord* record) { (void)record; return true; }
    unsigned m_nGraphicFlags = 0;
};

// The beam editor: the load figure stacked above the beam figure. Grid 50, x snapped.
class CKnuteOpplKBGrafView : public CBjelkeGraphicsView {
public:
    explicit CKnuteOpplKBGrafView(KsDrawViewHost* host = nullptr);
    ~CKnuteOpplKBGrafView() override;
    void OnDocumentGone() override;
    // Makes, attaches and rebuilds both figures and links them.
    void InitialUpdate();
    // A load case binds the load figure (true); any other record is not this view's.
    bool SelectChangeView(CKsRecord* record) override;
    // A record chosen in a table (the sender's table id): its symbol, span or support is selected.
    bool OnSelectRecord(CKsRecord* record, int tableId);
    CBeamFigure* GetBeamFigure() const { return m_pBeam; }
    CLoadFigure* GetLoadFigure() const { return m_pLoads; }
    bool IsBeamEditable() const { return (m_nGraphicFlags & beamEditable) != 0; }
    bool AreLoadsEditable() const;

private:
    CBeamFigure* m_pBeam = nullptr;   // owned by the draw view
    CLoadFigure* m_pLoads = nullptr;  // owned by the draw view
};

// The segments of one span. Grid 50, x snapped.
class CStavAvsVariabGrafView : public CBjelkeGraphicsView {
public:
    explicit CStavAvsVariabGrafView(KsDrawViewHost* host = nullptr);
    void OnDocumentGone() override;
    void InitialUpdate();
    // A span shows its segments (true).
    bool SelectChangeView(CKsRecord* record) override;
    CAvsnittFigure* GetFigure() const { return m_pFigure; }

private:
    CAvsnittFigure* m_pFigure = nullptr;
};
