/*
 * Shows one span at a time, chosen with SetSpan, and lets its segments be moved, resized, split
 * and removed. The figure holds the binding to the segment list and the drawn objects; each
 * rectangle looks up its record through the figure and hands its edits back to it.
 */
#pragma once

// The segments of one span between its two supports; edits are cell writes into the span's
// segment table.

#include "BeamFigure.h"
#include "ColumnLayouts.h"

class CStavAvsVariabList;
class CStavAvsVariabRec;

// A segment's rectangle: live, with handles and moves by its place among the segments.
class CAvsnittDrawObject : public CRectDrawObject {
public:
    // The place is fixed at construction; a rebuild assigns it anew when the number of segments
    // changes.
    enum Place : int { only = 0, first = 1, inner = 2, last = 3 };
    CAvsnittDrawObject(const CKsRect& rect, int place);
    void MoveWorld(const CKsSize& size) override;
    void ResizeWorld(const CKsSize& topLeft, const CKsSize& bottomRight) override;
    // Goes directly to CKsDrawObject, past the rectangle class, as does SetBounds.
    void MoveTopLeftTo(KsDevicePoint point) override { CKsDrawObject::MoveTopLeftTo(point); }
    void SetBounds(const KsDeviceRect& rect) override { CKsDrawObject::SetBounds(rect); }
    bool GetWorldTopLeft(CKsPoint& point) const override;
    CKsRecord* GetDataSource() const override;
    const void* GetSelectionClass() const override;
    int m_nPlace;
};

class CAvsnittFigObj : public CBeamFigObj {
public:
    CAvsnittFigObj(float x1, float x2, int hinge, int place);
    void Draw(CKsDrawing* drawing) override;
    // A copy of the record's hinge field for drawing, refreshed by NotifyObjects.
    int m_nHinge;
};

class CAvsnittFigure : public CBeamOgAvsnFigure {
public:
    // Horizontal symbol sizes are multiplied by this to offset the different x and y view factors.
    static constexpr float scale = 0.3f;
    CAvsnittFigure();
    ~CAvsnittFigure() override;

    void AttachDocument() override;
    bool IsFirstObject(const CKsFigureObject* object) const override;
    bool IsLastObject(const CKsFigureObject* object) const override;
    void Rebuild() override;
    void DeleteObject(CKsDrawObject* object) override;
    bool CanShowProperties() override { return !GetSelection().empty() && GetSelection().size() < 2; }
    void ShowProperties() override;
    void MoveSelection(CKsDrawObject* object, KsDevicePoint delta) override;

    void NotifyObjects(const CKsDataCell& cell, int column) override;
    void RowsInserted(const CKsRecordRow& hint) override;
    void RowsRemoved(const CKsRecordRange& hint) override;

    void SetSpan(CKsRecord* span);
    CKsRecord* GetSpan() const { return m_pSpan; }
    CStavAvsVariabList* GetSegments() const;
    CStavAvsVariabInfo& GetBinding() { return m_segments; }
    float GetSpanLength() const;
    // Leaves out the two supports; an empty figure gives 0 instead of -2.
    int GetSegmentCount() const { return std::max(GetFigureObjectCount() - 2, 0); }
    CAvsnittFigObj* GetSegmentObject(int row) const;
    void InsertBoundary(float x, bool hinge);
    void TidySegments(CKsRecord* segment);
    void PointToSpanPosition(KsDevicePoint point, float& spanX, float& beamX) const;
    int SetSegmentStart(int row, float x);
    int SetSegmentEnd(int row, float x);
    float Snap(float x) const;

private:
    void bindSegments();
    CStavAvsVariabInfo m_segments;
    // Not owned; null until a span is attached or set.
    CKsRecord* m_pSpan = nullptr;
    // True once the segment columns are connected; a change of span leaves it set.
    bool m_bBound = false;
    int m_bEcho = 0;
};
