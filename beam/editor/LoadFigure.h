#pragma once

// The single loads of one load case above the beam: one symbol per row of the load table, in
// row order, in bands by kind; edits are cell writes through the load table's binding.

#include "BeamFigure.h"
#include "ColumnLayouts.h"
#include "KsDrawColours.h"

class CLastKBRec;
class CLoadFigure;

namespace KsLoadKind {
enum : int { uniform = 0, point = 1, moment = 2, trapezoid = 3, axial = 6 };
}

// The largest intensity of each kind over a load case's loads.
struct KsLoadMaxima {
    float point = 0, moment = 0, uniform = 0, axial = 0, trapezoid = 0;
    float All() const;
};

// A load's symbol. Rows of kinds the table does not offer get one that draws nothing and cannot
// be hit, so that symbol n stays row n.
class CLoadDrawObject : public CKsDrawObject {
public:
    CLoadDrawObject(int kind, int colour);
    void Draw(CKsDrawing* drawing) override;
    bool ContainsPoint(KsDevicePoint point) const override;
    const void* GetSelectionClass() const override;
    CKsRecord* GetDataSource() const override;
    CLoadFigure* GetLoadFigure() const;
    // The absolute x of the load's start (its span's start + position).
    float GetStartX() const;
    int m_nKind, m_nColour;
    int m_nSpan = 0;   // index of the load's span
    float m_fPosition = 0, m_fExtent = 0, m_fQ1 = 0, m_fQ2 = 0;
    int m_nDirection = 0;
};
class CPunktLastDrawObject : public CLoadDrawObject {
public:
    CPunktLastDrawObject() : CLoadDrawObject(KsLoadKind::point, KsDrawColours::pointLoad) {}
    void DrawShape(CKsDrawing* drawing) override;
    void MoveWorld(const CKsSize& size) override;
};
class CMomentLastDrawObject : public CPunktLastDrawObject {
public:
    CMomentLastDrawObject() { m_nKind = KsLoadKind::moment, m_nColour = KsDrawColours::momentLoad; }
    void DrawShape(CKsDrawing* drawing) override;
};
class CNormalKraftDrawObject : public CPunktLastDrawObject {
public:
    CNormalKraftDrawObject() { m_nKind = KsLoadKind::axial; }
    void DrawShape(CKsDrawing* drawing) override;
};
class CTrapesLastDrawObject : public CLoadDrawObject {
public:
    CTrapesLastDrawObject() : CLoadDrawObject(KsLoadKind::trapezoid, KsDrawColours::trapezoidLoad) {}
    void DrawShape(CKsDrawing* drawing) override;
    void MoveWorld(const CKsSize& size) override;
    void ResizeWorld(const CKsSize& topLeft, const CKsSize& bottomRight) override;
    virtual float GetExtent() const { return m_fExtent; }
    virtual float GetBase() const;
};
class CJevnLastDrawObject : public CTrapesLastDrawObject {
public:
    CJevnLastDrawObject() { m_nKind = KsLoadKind::uniform, m_nColour = KsDrawColours::uniformLoad; }
    void MoveWorld(const CKsSize& size) override;
    // A uniform load always covers its span: its edges are not resized but, dragged over the
    // middle of a neighbouring span, copy the load there.
    void MoveHandleTo(int handle, KsDevicePoint point) override;
    void ResizeWorld(const CKsSize&, const CKsSize&) override {}
    float GetExtent() const override;
    float GetBase() const override;
};
class CHiddenLoadDrawObject : public CLoadDrawObject {
public:
    explicit CHiddenLoadDrawObject(int kind) : CLoadDrawObject(kind, 0) { m_nFlags = 0; }
    void Draw(CKsDrawing*) override {}
    bool ContainsPoint(KsDevicePoint) const override { return false; }
    int HitTest(KsDevicePoint, bool) const override { return -1; }
};

class CLoadFigObj : public CKsFigureObject {
public:
    CLoadDrawObject* GetSymbol(int row) const { return dynamic_cast<CLoadDrawObject*>(GetDrawObjectAt(row)); }
};

class CLoadFigure : public CKsFigure, public KsBeamFigureTarget {
public:
    static constexpr float minimumSymbol = 150.0f;
    static constexpr float bandGap = 400.0f;
    static constexpr float referenceHeight = 1000.0f;
    static constexpr float defaultHeight = 4300.0f;

    CLoadFigure();
    ~CLoadFigure() override;

    // CKsFigure.
    bool IsEditable() override;
    CKsDrawObject* FindDrawObjectOf(CKsRecord* record) override;
    void Rebuild() override;
    void Draw(CKsDrawing* drawing) override;
    void DeleteObject(CKsDrawObject* object) override;
    void BeginResize(CKsDrawObject* object) override;
    void EndResize(CKsDrawObject* object, int handle, KsDevicePoint point) override;
    bool CanShowProperties() override { return !GetSelection().empty(); }
    void ShowProperties() override;
    std::unique_ptr<CKsDataDestination> CreateCellOrigin(int column) override;

    // KsBeamFigureTarget.
    void NotifyObjects(const CKsDataCell& cell, int column) override;
    void RowsInserted(const CKsRecordRow& hint) override;
    void RowsRemoved(const CKsRecordRange& hint) override;
    void RefreshFigure() override { Rebuild(); }

    void AttachDocument();
    bool IsShown();
    void SetLoadCase(CLastKBRec* loadCase);
    CLastKBRec* GetLoadCase() const { return m_pLoadCase; }
    CEnkLastKBInfo& GetBinding() { return m_binding; }
    CLoadFigObj* GetLoads() const { return dynamic_cast<CLoadFigObj*>(FindFigureObject(0)); }
    int GetSymbolCount() const;
    CLoadDrawObject* GetSymbol(int row) const;

    // Loads of the tools. AddLoad answers the new row, -1 when nothing was added.
    int AddLoad(int span, int kind, float position, float extent, float q1, float q2, int direction);
    int AddLoadAt(int kind, float x, float x2);
    void ChangeLoadKind(CLoadDrawObject* symbol, int kind);
    // A uniform load's edge dragged to x: a copy of the load on every later span whose middle the
    // right edge has passed (earlier span, left edge), each span once per drag.
    void DragUniformEdge(CJevnLastDrawObject* symbol, bool rightEdge, float x);
    int SetLoadSpan(int row, int span);
    int SetLoadPosition(int row, float position);
    int SetLoadExtent(int row, float extent);
    // After the properties of the load at the row were edited with several loads selected:
    // every other selected load takes its q1; a trapezoid also its extent and q2 from a
    // trapezoid, else the q1 as q2. False when a store was refused.
    bool CopyToSelection(int row);
    // The span containing x (inclusive) and the position in it; -1 outside the beam.
    int FindSpanAt(float x, float& local) const;
    float GetSpanStart(int span) const;
    float GetSpanLength(int span) const;
    int GetSpanCountOfModel() const;

    // Layout: the scale from the given maxima, the bands from the bound load case's own loads,
    // so that several load cases laid out with the maxima of all cases share one scale.
    static KsLoadMaxima GetLoadCaseMaxima(CLastKBRec* loadCase);
    KsLoadMaxima GetMaximaOfAllCases() const;
    void Layout(const KsLoadMaxima& maxima);
    // Printing: the world height becomes height - 4200 + the total band height (4300 leaves the
    // label space of 100 above the bands), the view height a tenth of it.
    void SetPrintHeight(float height);
    void Relayout();
    float GetScale() const { return m_fScale; }
    float GetUniformBase() const { return 0.0f; }
    float GetTrapezoidBase() const { return m_fTrapBase; }
    float GetPointBase() const { return m_fPointBase; }
    float GetTotalHeight() const { return m_fTotal; }

    void OnSpanLengthChanged();
    // The status pane "Utbredelse:" of the frame, where there is one.
    void SetExtentSink(void (*sink)(void* frame, float value, bool show), void* frame)
    {
        m_pExtentSink = sink, m_pExtentFrame = frame;
    }
    void ShowExtent(float value);

private:
    CLoadDrawObject* createSymbol(int row);
    void bindTable();

    CEnkLastKBInfo m_binding;
    std::vector<std::unique_ptr<CKsDataDestination>> m_defaults;
    CLastKBRec* m_pLoadCase = nullptr;
    bool m_bBound = false;
    int m_bEcho = 0;
    float m_fScale = 1.0f;
    float m_fTrapBase = 0, m_fPointBase = 0, m_fTotal = 0;
    void (*m_pExtentSink)(void*, float, bool) = nullptr;
    void* m_pExtentFrame = nullptr;
    // The uniform load whose edge is being dragged: its row and the last spans copied to on
    // either side (its own span when none), so that a span gets one copy per drag.
    struct EdgeDrag {
        int row = -1, lastRight = -1, lastLeft = -1;
    } m_edgeDrag;
};
