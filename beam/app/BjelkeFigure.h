#pragma once

#include "KsDrawTool.h"
#include "KsDrawView.h"
#include "KsFigure.h"
#include "KsGdiValues.h"

#include <functional>
#include <memory>
#include <vector>

class CKsRecord;
class CKsRecordList;
class CKsSpreadInfo;
class CKsTverrElem;
class CStatBjelkKsRec;
class CStavKsElem;

// The beam programs' drawing colours by their index (the application's colour table); headless
// the default table. The application sets its own at start-up.
namespace KsBeamColours {
KsColorRef Get(int index);
void SetSource(std::function<KsColorRef(int)> source);
enum : int {
    supportLine = 1, beamOutline = 8, beamFill = 9, capFill = 19, firstCurve = 20, secondCurve = 21, label = 22,
};
}

// The base of the result figures: the beam drawn as a band of height 100 on the axis y = 0, one
// rectangle per span between dotted lines at the span ends, over the spans of the document's
// beam. Created with its view extent a, world extent b and world offset c: the view extent is
// a × 300, the world b × 3000 with offset (c, 1500). A changed span length redraws it.
class CBjelkeFigure : public CKsFigure {
public:
    static constexpr float bandHeight = 100.0f;

    CBjelkeFigure(float viewExtent, float worldExtent, float worldOffset);
    ~CBjelkeFigure() override;

    // Binds the figure to the document's beam (its span list); null lets go.
    virtual void AttachDocument(CTovDocument* document);
    void Draw(CKsDrawing* drawing) override;
    void OnRowsInserted(const void* update) override;
    void OnRowsRemoved(const void* update) override;
    void UpdateObjects(const void* update, CKsDataDestination* destination) override;
    // Per span, after its rectangle; base nothing.
    virtual void DrawSpanHook(CKsDrawing* drawing, CStavKsElem* span, int spanIndex, const CKsRect& spanRect);
    // The world y of the dotted lines' ends: in a view the figure's own top and bottom, on paper
    // half the world's height either way.
    virtual void GetSupportLineEnds(CKsDrawing* drawing, float& top, float& bottom) const;

    CStatBjelkKsRec* GetRoot() const { return m_pRoot; }
    CKsRecordList* GetSpans() const;
    // The sum of the span lengths; 0 without spans.
    float GetBeamLength() const;
    // Index of the span holding x along the beam (both ends inclusive, the first match), with its
    // start; -1 for x < 0, beyond the beam or without spans.
    int FindSpanAt(float x, float* spanStart = nullptr) const;
    // The position along the beam and within its span of a view point (world x snapped to the
    // grid); beyond the last span x − the total length; before the beam x for both.
    void PointToBeamPosition(KsDevicePoint point, float& beamX, float& spanX) const;

protected:
    void Redraw();

private:
    CStatBjelkKsRec* m_pRoot = nullptr;
    std::unique_ptr<CKsSpreadInfo> m_pSpanInfo;
};

// A labelled point of a diagram curve.
struct CMinMaxPoint {
    float x;
    float value;
};

// One quantity along the beam: the curves of the first and second field of the result record at
// an index of each section's result list (134, 141, 144 or 147), with labels at (0, 0), every
// positive peak, every negative trough and the last section. Sign: the first curve's colour is
// swapped and the labels show the negated values; capped: magnitudes above 100 are taken as
// 100, labels with two decimals and values of 1.0 and more filled; negate: the curves are plotted
// with the opposite sign. Without a second field only the upper half is shown.
class CMinMaxFigure : public CBjelkeFigure {
public:
    static constexpr float capLimit = 100.0f;
    static constexpr float smallestMagnitude = 0.005f;
    // The ground the value labels stand on (0x00BBGGRR): white, over the curves' hatching.
    static constexpr KsColorRef labelGround = 0x00FFFFFF;

    CMinMaxFigure(float viewExtent, float worldExtent, float worldOffset, int listId, int index, int firstField,
                  int secondField, bool sign, bool capped, bool negate, int titleId);

    void Draw(CKsDrawing* drawing) override;
    void DrawSpanHook(CKsDrawing* drawing, CStavKsElem* span, int spanIndex, const CKsRect& spanRect) override;
    // Below the title's band.
    void GetSupportLineEnds(CKsDrawing* drawing, float& top, float& bottom) const override;
    virtual const char* GetValueFormat() const { return m_bCapped ? "%.2f" : "%.1f"; }
    // Opens the min/max dialog of the section nearest to x through the view.
    virtual void ShowValuesAt(float x);

    // Within the span: the nearer of the two sections bracketing the position (the one after on a
    // tie); null beyond the last section.
    static CKsTverrElem* FindNearestSection(CStavKsElem* span, float position);

    const std::vector<CMinMaxPoint>& GetPoints(int which) const { return which == 0 ? m_first : m_second; }
    float GetLargestMagnitude() const { return m_fLargest; }
    int GetListId() const { return m_nListId; }
    int GetIndex() const { return m_nIndex; }
    int GetFirstField() const { return m_nFirstField; }
    int GetSecondField() const { return m_nSecondField; }
    int GetTitleId() const { return m_nTitleId; }
    bool IsSign() const { return m_bSign; }
    bool IsCapped() const { return m_bCapped; }
    bool IsNegate() const { return m_bNegate; }
    // The combination whose results the figure shows (its span summaries are found by it); none
    // for the envelopes.
    void SetCombination(CKsRecord* combination) { m_pCombination = combination; }
    CKsRecord* GetCombination() const { return m_pCombination; }

protected:
    // A program's own figures: below this largest magnitude no curve is drawn; where the two
    // curves give the same label at one point, whether it is written once.
    virtual float SmallestMagnitude() const { return smallestMagnitude; }
    virtual bool LabelsMeetingCurvesOnce() const { return false; }
    // The span's extreme of a field's curve where it lies between two sections (as the span
    // table finds it, at zero shear), in the span's own x: the curve passes through it and its
    // label is the table's. The beam's: the sagging vertical moment of a combination or of the
    // force envelopes, from the span's summary.
    virtual bool PeakBetweenSections(CStavKsElem* span, int field, CMinMaxPoint& peak) const;
    // The point (x, value) of the given fields of the span's summary record of the figure's
    // combination, or of its envelope at its index; false without one.
    bool SummaryPoint(CStavKsElem* span, int xField, int valueField, CMinMaxPoint& point) const;
    // The world y of the title's top: the figure's top in a view, the offset on paper, where the
    // report's window sets it.
    float TitleTop() const;

private:
    struct Collector {
        int state = 0;
        float previousX = 0.0f, previousValue = 0.0f;
    };
    // The span's points of a field's curve, in the span's own x: each section's value and the
    // peak between two of them (positions only for field -1); false when a section has no
    // result record at the figure's index.
    bool SpanPoints(CStavKsElem* span, int field, std::vector<CMinMaxPoint>& points) const;
    // False when a section has no result list: nothing is drawn then.
    bool CollectPoints();
    static void AddExtremePoint(Collector& c, float x, float value, std::vector<CMinMaxPoint>& list);
    float ValueOf(CKsRecord* record, int field) const;
    // The result record of the section at the figure's index; null when the index has none;
    // missing is set when the section has no list at all.
    CKsRecord* ResultOf(CKsTverrElem* section, bool& missing) const;
    float Scale() const;
    // In a view the text keeps its size on the screen while the world shrinks and grows with the
    // zoom: the scale shrinks where the value labels would leave the figure or reach the title.
    float FittedScale(CKsDrawing* drawing) const;
    // A text's height in world units in a view, else 0.
    float TextHeight(CKsDrawing* drawing) const;
    void DrawCurve(CKsDrawing* drawing, CStavKsElem* span, float start, int field, float k);
    void DrawLabels(CKsDrawing* drawing);
    void DrawTitle(CKsDrawing* drawing);

    int m_nListId, m_nIndex, m_nFirstField, m_nSecondField;
    bool m_bSign, m_bCapped, m_bNegate;
    int m_nTitleId;
    std::vector<CMinMaxPoint> m_first, m_second;
    float m_fLargest = 0.0f;
    // The largest and smallest value of the curves, and the scale of the current drawing.
    float m_fHighest = 0.0f, m_fLowest = 0.0f;
    float m_fShownScale = 0.0f;
    CKsRecord* m_pCombination = nullptr;
};

// The diagrams' tool: a press in a min/max figure shows the values of the section at the point's
// world x, then acts as the plain tool.
class CMinMaxTool : public CKsDrawTool {
public:
    void OnButtonDown(int flags, KsDevicePoint point) override;
};

// The section-force and displacement diagrams of the chosen combination, or the envelopes: one
// min/max figure per quantity, stacked, as the document's calculation state allows. A click opens
// the min/max dialog of the nearest section through the dialog hook the windows set.
class CTKombKBSnittGrafView : public CKsDrawView {
public:
    // The dialog of the section (mode −1 with the combination, else 0 or 1 for the extremes).
    using MinMaxDialogHook =
        std::function<void(CKsTverrElem* section, int spanIndex, int mode, CKsRecord* combination)>;
    static void SetMinMaxDialogHook(MinMaxDialogHook hook);
    // A program's own figure set, made in place of the beam's by CreateFigures; none: the beam's.
    using FigureSetHook = std::function<void(CTKombKBSnittGrafView& view)>;
    static void SetFigureSetHook(FigureSetHook hook);

    explicit CTKombKBSnittGrafView(KsDrawViewHost* host = nullptr);

    // The item's combination (a combination record, or the one a span-force record refers to),
    // else none; the figures are made anew and the drawing sized to them. True.
    virtual bool SelectChangeView(CKsChangeView* view);
    // Only the figures of the combination chosen so far (none at first: the envelopes).
    virtual void InitialUpdate();
    virtual void CreateMinMaxDialog(CKsTverrElem* section, int spanIndex);
    virtual void CreateFigures();
    // A new calculation state makes the figures anew.
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;
    // The figures bind the document's lists: they go with it.
    void OnDocumentGone() override;

    CKsRecord* GetCombination() const { return m_pCombination; }
    void SetCombination(CKsRecord* combination) { m_pCombination = combination; }

    // While the zoom is the window's: the beam with its margins across the window's width, so that
    // the ruler spans the beam; the stacked figures scroll below.
    void FitBeamToWindow();

protected:
    // Each figure's world as wide as the beam with its margin on both sides, its width in the view
    // in the same proportion: the drawing, and so the ruler, reach as far as the beam does.
    void FitFiguresToBeam();

private:
    void Rebuild();
    CKsRecord* m_pCombination = nullptr;
};
