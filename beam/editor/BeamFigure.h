#pragma once

// The beam editor's picture of the continuous beam: supports and spans to scale, each bound to
// its row of the supports or spans table. Every edit made in the picture is a cell write through
// those bindings (the record's checked setter, undo, the other views told); a value typed into a
// table reaches the picture without being written back.

#include "BeamSymbols.h"
#include "GeometryTables.h"
#include "KsFigure.h"
#include "KsSpreadInfo.h"
#include "KsViewInterfaces.h"

#include <initializer_list>
#include <memory>
#include <vector>

class CBeamFigObj;
class CBeamFigure;
class CLoadFigure;
class CStatBjelkKsRec;
class CStavKsElem;

// What a figure hears of its bindings: cells of one column, rows inserted and removed, refresh.
// Its target is the figure, so a change the figure made is not told it twice.
class KsBeamFigureTarget {
public:
    virtual ~KsBeamFigureTarget() = default;
    virtual void NotifyObjects(const CKsDataCell& cell, int column) = 0;
    virtual void RowsInserted(const CKsRecordRow& hint) = 0;
    virtual void RowsRemoved(const CKsRecordRange& hint) = 0;
    virtual void RefreshFigure() = 0;
};

class CBeamFigDestination : public CKsDataDestination {
public:
    CBeamFigDestination(KsBeamFigureTarget* figure, const void* target, int column)
        : m_pFigure(figure), m_pTarget(target), m_nColumn(column) {}
    const void* GetTarget() const override { return m_pTarget; }
    void OnCellChanged(const CKsDataCell& cell) override { m_pFigure->NotifyObjects(cell, m_nColumn); }
    void OnRowInserted(const CKsRecordRow& hint) override { m_pFigure->RowsInserted(hint); }
    void OnRangeChanged(const CKsRecordRange& hint) override { m_pFigure->RowsRemoved(hint); }
    void OnRefresh(std::intptr_t) override { m_pFigure->RefreshFigure(); }

private:
    KsBeamFigureTarget* m_pFigure;
    const void* m_pTarget;
    int m_nColumn;
};

// A support of the picture: its point, the spans at its sides, its kind and its symbol (none for
// a spring). Not editable: the symbol can be neither selected nor moved.
class CSupportFigObj : public CKsFigureObject {
public:
    CSupportFigObj(float x, float y, int kind, bool editable, float scale);
    // Replaces the symbol by the kind's; the same kind again does nothing.
    void SetSupportType(int kind);
    void MoveBy(float dx);
    int GetSupportType() const { return m_nKind; }
    CKsPoint m_point;
    CKsRecord* m_pRecord = nullptr;   // its node row when built: only compared, it may be gone
    CBeamFigObj* m_pLeft = nullptr;
    CBeamFigObj* m_pRight = nullptr;

private:
    void makeSymbol();
    int m_nKind;
    bool m_bEditable;
    float m_fScale;
};

// A span of the picture (or a segment of the segment figure): its rectangle and end supports.
class CBeamFigObj : public CKsFigureObject {
public:
    CBeamFigObj(float x1, float x2, CSupportFigObj* start, CSupportFigObj* end);
    float GetStartX() const;
    float GetEndX() const;
    float GetLength() const { return GetEndX() - GetStartX(); }
    CRectDrawObject* GetRect() const;
    // Mode 1: the rectangle and the start support; 2: and the end support too.
    void MoveBy(float dx, int mode);
    void Draw(CKsDrawing* drawing) override;
    CSupportFigObj* m_pStart;
    CSupportFigObj* m_pEnd;
    CKsRecord* m_pRecord = nullptr;   // its span row when built: only compared, it may be gone
};

// Common base of the beam figure and the segment figure: the node binding and the drag hooks.
class CBeamOgAvsnFigure : public CKsFigure, public KsBeamFigureTarget {
public:
    CBeamOgAvsnFigure();
    ~CBeamOgAvsnFigure() override;

    virtual void AttachDocument();
    virtual void CommitChanges() {}
    virtual void ResizeObject(CKsFigureObject* object, float endX, bool commitNow)
    {
        (void)object, (void)endX, (void)commitNow;
    }
    virtual bool CanMoveObject(CKsFigureObject* object) { (void)object; return false; }
    virtual void MoveObject(CKsFigureObject* object, float x) { (void)object, (void)x; }
    virtual bool IsFirstObject(const CKsFigureObject* object) const { (void)object; return false; }
    virtual bool IsLastObject(const CKsFigureObject* object) const { (void)object; return false; }
    bool IsEndObject(const CKsFigureObject* object) const { return IsFirstObject(object) || IsLastObject(object); }

    void NotifyObjects(const CKsDataCell&, int) override {}
    void RowsInserted(const CKsRecordRow&) override {}
    void RowsRemoved(const CKsRecordRange&) override {}
    void RefreshFigure() override;
    std::unique_ptr<CKsDataDestination> CreateCellOrigin(int column) override;

    CStatBjelkKsRec* GetRoot() const;
    CKnuteOpplVKBInfo* GetNodeBinding() const { return m_pNodeBinding.get(); }
    // The redraw lock of the view, where there is one.
    void Lock();
    void Unlock();

protected:
    void connect(CKsSpreadInfo& binding, std::initializer_list<int> columns);
    // Declared first: the bindings that point at them go before them.
    std::vector<std::unique_ptr<CKsDataDestination>> m_defaults;
    std::unique_ptr<CKnuteOpplVKBInfo> m_pNodeBinding;
    float m_fScale = 1.0f;
};

// The property dialogs live with the windows: the program installs their opener.
class CAvsnittFigure;
class KsBeamPropertyHook {
public:
    virtual ~KsBeamPropertyHook() = default;
    virtual void ShowBeamProperties(CBeamFigure& figure) = 0;
    virtual void ShowLoadProperties(CLoadFigure& figure) = 0;
    virtual void ShowSegmentProperties(CAvsnittFigure& figure) = 0;
    static KsBeamPropertyHook* Installed() { return s_installed; }
    static void Install(KsBeamPropertyHook* hook) { s_installed = hook; }

private:
    static inline KsBeamPropertyHook* s_installed = nullptr;
};

// The span's (or one segment's, segment ≥ 0) section symbol below the beam and its name: the
// shape of the span's shape kind, or each segment's own sketch.
void DrawSectionSymbol(CKsDrawing* drawing, CStatBjelkKsRec* root, CStavKsElem* span, int spanIndex, float start,
                       float end, float scale, int segment);

class CBeamFigure : public CBeamOgAvsnFigure {
public:
    static constexpr float minimumSpan = 0.01f;
    explicit CBeamFigure(bool proportional = false);
    ~CBeamFigure() override;

    // CBeamOgAvsnFigure.
    void AttachDocument() override;
    void CommitChanges() override;
    void ResizeObject(CKsFigureObject* object, float endX, bool commitNow) override;
    bool CanMoveObject(CKsFigureObject* object) override;
    void MoveObject(CKsFigureObject* object, float x) override;
    bool IsFirstObject(const CKsFigureObject* object) const override;
    bool IsLastObject(const CKsFigureObject* object) const override;
    virtual void BindNodeTable(CKnuteOpplVKBInfo* binding);
    virtual void BindSpanTable(CStavKBInfo* binding);

    // CKsFigure.
    bool IsEditable() override;
    CKsDrawObject* FindDrawObjectOf(CKsRecord* record) override;
    void Rebuild() override;
    void Draw(CKsDrawing* drawing) override;
    void DeleteObject(CKsDrawObject* object) override;
    bool CanDeleteSelection(int row) override;
    bool CanShowProperties() override;
    void ShowProperties() override;
    void DeleteSelection() override;

    // KsBeamFigureTarget.
    void NotifyObjects(const CKsDataCell& cell, int column) override;
    void RowsInserted(const CKsRecordRow& hint) override;
    void RowsRemoved(const CKsRecordRange& hint) override;

    int GetSpanCount() const;
    CBeamFigObj* GetBeamFigObj(int n) const;
    CSupportFigObj* GetSupportFigObj(int n) const;
    int GetSpanIndex(const CKsFigureObject* object) const;
    int GetSupportIndex(const CKsFigureObject* object) const;
    float GetTotalLength() const;
    // World x of the view point, and the position within its span.
    void PointToBeamPosition(KsDevicePoint point, float& beamX, float& spanX) const;

    // The tools' edits.
    bool CanAddSpan(float x, int kind);
    void AddSpan(float x, int kind);
    bool SetSupportType(CSupportFigObj* support, int kind, bool checked);
    void AssignStandardSection(int spanIndex);
    bool CanDeleteSupport(CSupportFigObj* support) const;
    void DeleteSupport(CSupportFigObj* support);
    void DeleteSpan(CBeamFigObj* span);

    // Writes through the bindings; non-zero when the record kept the value.
    int WriteSpanLength(CBeamFigObj* span);
    int WriteSpanLength(int spanIndex, float length);
    int WriteSupportType(CSupportFigObj* support);
    // After a refused write or removed rows, the picture is built from the tables again.
    void RebuildIfStale();

    void SetLoadFigure(CLoadFigure* figure) { m_pLoadFigure = figure; }
    CLoadFigure* GetLoadFigure() const { return m_pLoadFigure; }
    CStavKBInfo* GetSpanBinding() const { return m_pSpanBinding.get(); }
    float GetSymbolScale() const { return m_fScale; }
    CBeamFigObj* GetPendingSpan() const { return m_pResized; }
    CSupportFigObj* GetPendingSupport() const { return m_pMoved; }

private:
    bool CheckSpanLength(float start, float end);
    void AppendSpan(int kind, float x);
    void SplitSpan(int kind, float localX, int spanIndex);
    void shiftFollowing(CBeamFigObj* span, float dx);
    void rebuildLoads();

    std::unique_ptr<CStavKBInfo> m_pSpanBinding;
    bool m_bProportional;
    CBeamFigObj* m_pResized = nullptr;
    CSupportFigObj* m_pMoved = nullptr;
    int m_bEcho = 0;
    int m_nDeleting = 0;
    bool m_bStale = false;   // rows went while objects had to stay: rebuilt when it is safe
    CLoadFigure* m_pLoadFigure = nullptr;
};
