#pragma once

#include "FigureDCDrawing.h"
#include "KsGeometry.h"

#include <memory>
#include <vector>

class CKsDataDestination;
class CKsDataSource;
class CKsDrawObject;
class CKsDrawView;
class CKsDrawing;
class CKsRecord;
class CKsSpreadInfo;
class CTovDocument;
class KsDevice;

class CKsFigure;

// The draw objects that show one record (usually one row of the figure's table). Owns them.
class CKsFigureObject {
public:
    CKsFigureObject() = default;
    virtual ~CKsFigureObject();
    CKsFigureObject(const CKsFigureObject&) = delete;
    CKsFigureObject& operator=(const CKsFigureObject&) = delete;

    virtual int GetIndex() const;
    virtual void OnFieldChanged(const void* update, CKsDataDestination* destination)
    {
        (void)update, (void)destination;
    }
    virtual void Draw(CKsDrawing* drawing);
    virtual void MoveByWorld(const CKsSize& worldSize);
    virtual void OffsetBy(KsDevicePoint delta);

    void AddDrawObject(CKsDrawObject* object);
    // Before the object at the position; at the front when there is none there.
    void InsertDrawObjectBefore(int position, CKsDrawObject* object);
    // Replaces (and deletes) the object at the position, or appends when there is none.
    void SetDrawObjectAt(int position, CKsDrawObject* object);
    void RemoveDrawObjectAt(int position);
    CKsDrawObject* GetDrawObjectAt(int position) const;
    int IndexOfDrawObject(const CKsDrawObject* object) const;
    int GetDrawObjectCount() const { return static_cast<int>(m_objects.size()); }
    const std::vector<CKsDrawObject*>& GetDrawObjects() const { return m_objects; }
    CKsFigure* GetFigure() const { return m_pFigure; }
    void SetFigure(CKsFigure* figure) { m_pFigure = figure; }
    CKsDrawView* GetView() const;
    CTovDocument* GetDocument() const;
    void CollectObjectsAt(KsDevicePoint point, std::vector<CKsDrawObject*>& list) const;
    void SelectObjectsInRect(const KsDeviceRect& rect, bool add);
    CKsDrawObject* SelectNextObject(CKsDrawObject* after, CKsDrawObject* stopAt, bool wrap);
    CKsDrawObject* SelectPreviousObject(CKsDrawObject* before, CKsDrawObject* stopAt, bool wrap);

private:
    // The first selectable object of the walk; stopped tells that stopAt ended it.
    CKsDrawObject* findSelectable(CKsDrawObject* from, CKsDrawObject* stopAt, bool wrap, bool forward,
                                  bool& stopped) const;
    friend class CKsFigure;

    CKsFigure* m_pFigure = nullptr;
    std::vector<CKsDrawObject*> m_objects;
};

// One picture of a draw view: maps its own world into the band of the view it covers, owns its
// figure objects, keeps the selection (not owned) and the current object, answers hit tests,
// carries out selection, moving and resizing for the tools, and mirrors its selection into the
// rows of its table binding (not owned). Derived figures supply the records, shapes and writes.
class CKsFigure {
public:
    CKsFigure() = default;
    virtual ~CKsFigure();
    CKsFigure(const CKsFigure&) = delete;
    CKsFigure& operator=(const CKsFigure&) = delete;

    // Virtual operations.
    virtual bool IsEditable() { return true; }
    virtual CKsDrawObject* FindDrawObjectOf(CKsRecord* record) { (void)record; return nullptr; }
    virtual void SetSpreadInfo(CKsSpreadInfo* info);
    virtual void Rebuild() { DeleteAllObjects(); }
    virtual void UpdateObjects(const void* update, CKsDataDestination* destination);
    virtual void Draw(CKsDrawing* drawing);
    virtual void PrepareDraw(CKsDrawing* drawing);
    virtual void DeleteObject(CKsDrawObject* object) { (void)object; }
    virtual void OnRowsInserted(const void* update);
    virtual void OnRowsRemoved(const void* update);
    virtual void OnRowsSelected(const void* update) { (void)update; }
    virtual void OnLayoutChanged(const void* update);
    virtual void OnViewClosing() {}
    virtual void OnCalcStateChanged(int state) { (void)state; }
    virtual bool CanAddObject(int row);
    virtual bool CanInsertObject() { return false; }
    virtual bool CanDeleteSelection(int row);
    virtual void InsertObject() {}
    virtual void DeleteSelection();
    virtual void OnZoomChanged(const CKsRect& previousVisibleRect) { (void)previousVisibleRect; }
    virtual void BeginRubberBand(bool add);
    virtual void SelectInRect(const KsDeviceRect& rect);
    virtual void BeginMove(CKsDrawObject* object, bool add);
    virtual void MoveSelection(CKsDrawObject* object, KsDevicePoint delta);
    virtual void EndMove(CKsDrawObject* object, KsDevicePoint delta);
    virtual void BeginResize(CKsDrawObject* object) { (void)object; }
    virtual void ResizeTo(CKsDrawObject* object, int handle, KsDevicePoint point);
    virtual void EndResize(CKsDrawObject* object, int handle, KsDevicePoint point)
    {
        (void)object, (void)handle, (void)point;
    }
    virtual bool CanShowProperties();
    virtual void ShowProperties();
    // The origin destination of the figure's own cell writes (the binding skips its target when it
    // tells of the change); base: a destination whose target is this figure.
    virtual std::unique_ptr<CKsDataDestination> CreateCellOrigin(int column);

    // Figure objects.
    void AddFigureObject(CKsFigureObject* object);
    void RemoveFigureObject(CKsFigureObject* object);
    int IndexOfFigureObject(const CKsFigureObject* object) const;
    CKsFigureObject* FindFigureObject(int position) const;
    int GetFigureObjectCount() const { return static_cast<int>(m_figureObjects.size()); }
    void DeleteAllObjects();

    // Coordinates.
    CKsPoint FigureToViewWorld(const CKsPoint& point) const;
    CKsPoint ViewWorldToFigure(const CKsPoint& point) const;
    CKsPoint ViewToWorld(KsDevicePoint point) const;
    KsDevicePoint WorldToView(const CKsPoint& point) const;
    KsDevicePoint WorldSizeToView(const CKsSize& size) const;
    KsDeviceRect WorldRectToView(const CKsRect& rect) const;
    CKsRect ViewRectToWorld(const CKsRect& viewWorldRect) const;

    void ExtendWorldRect(float x1, float x2, float y1, float y2, bool flipY);
    void FitWorld();
    void GrowViewDrawing();
    void DrawGrid(KsDevice& device);
    void ScrollToPoint(const CKsPoint& worldPoint, int alignment);
    // The logical point ScrollToPoint scrolls to.
    KsDevicePoint ScrollPointFor(const CKsPoint& worldPoint, int alignment) const;

    // Selection.
    void Select(CKsDrawObject* object, bool add, bool notifyTable);
    void Deselect(CKsDrawObject* object);
    void RemoveFromSelection(CKsDrawObject* object);
    void AddToSelection(CKsDrawObject* object);
    bool IsSelected(const CKsDrawObject* object) const;
    bool IsSameKindAsSelection(const CKsDrawObject* object) const;
    bool SelectObjectOfSource(CKsRecord* record);
    void NotifySelectionToTable(bool add);
    CKsDrawObject* SelectNextObject(CKsDrawObject* after, CKsDrawObject* stopAt, bool wrap);
    CKsDrawObject* SelectPreviousObject(CKsDrawObject* before, CKsDrawObject* stopAt, bool wrap);
    const std::vector<CKsDrawObject*>& GetSelection() const { return m_selection; }
    CKsDrawObject* GetCurrentObject() const { return m_pCurrentObject; }

    CKsDrawObject* FindObjectAt(KsDevicePoint point) const;
    CKsDrawObject* GetCurrentOrObjectAt(KsDevicePoint point) const;
    CKsDrawObject* GetCurrentOrObjectAtMouse() const;
    void InvalidateObject(CKsDrawObject* object);
    void DrawSelectionMarks(CKsDrawing* drawing);

    void ShowDragOutlines();
    void MoveDragOutlines(KsDevicePoint delta);
    void CommitMove();

    // Cell writes that come back to this figure as their origin; flags | 0x103800.
    int SetCellIntFromFigure(CKsSpreadInfo* info, int value, int column, int row, unsigned flags);
    int SetCellFloatFromFigure(CKsSpreadInfo* info, float value, int column, int row, unsigned flags);
    int SetCellRecordFromFigure(CKsSpreadInfo* info, CKsRecord* record, int column, int row, unsigned flags);

    CKsDrawView* GetView() const { return m_pView; }
    void SetView(CKsDrawView* view);
    CKsSpreadInfo* GetSpreadInfo() const { return m_pSpreadInfo; }
    CKsDrawing* GetCurrentDrawing() const { return m_pDrawing; }
    void SetDocument(CTovDocument* document) { m_pDocument = document; }
    CTovDocument* GetDocument() const;

    // The values CFigureDCDrawing maps through, as PrepareDraw left them.
    const KsFigureMapping& GetMapping() const { return m_mapping; }
    CKsSize GetSizeInView() const { return m_mapping.size; }
    CKsPoint GetOriginInView() const { return m_mapping.origin; }
    void SetSizeInView(const CKsSize& size) { m_mapping.size = size; }
    void SetOriginInView(const CKsPoint& origin) { m_mapping.origin = origin; }
    CKsSize GetWorldSize() const { return m_mapping.worldSize; }
    CKsPoint GetWorldOffset() const { return m_mapping.offset; }
    void SetWorld(const CKsSize& size, const CKsPoint& offset)
    {
        m_mapping.worldSize = size;
        m_mapping.offset = offset;
    }
    CKsRect GetContentRect() const { return m_content; }

protected:
    int m_bDestroying = 0;

private:
    CKsDrawView* m_pView = nullptr;
    CKsDrawing* m_pDrawing = nullptr;
    CKsDrawObject* m_pCurrentObject = nullptr;
    CKsSpreadInfo* m_pSpreadInfo = nullptr;
    std::vector<CKsFigureObject*> m_figureObjects;
    std::vector<CKsDrawObject*> m_selection;
    KsFigureMapping m_mapping{{0, 0}, {1000, 1000}, {1000, 1000}, {0, 0}, {0, 0}, {1, 1}};
    CKsRect m_content;
    CTovDocument* m_pDocument = nullptr;
};
