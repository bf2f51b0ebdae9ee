#pragma once

#include "KsOutputView.h"

class CStalAnalKonsentrertLast;
class CKsDrawing;

// The graphic pane of the concentrated loads: the web of the chosen I section between its flanges
// in side view, the loaded length Ss at the top flange (and at the bottom when the load acts from
// both), the stiffeners at the spacing a or the member end at c, with dimension lines; nothing
// for a section that is no I section. Any change of the load record repaints it.
class CKonsentrertGrafView : public CKsOutputView {
    Q_OBJECT
public:
    explicit CKonsentrertGrafView(QWidget* parent = nullptr);

    void OnInitialUpdate(CTovDocument* document);
    // Besides the output view's repaints: 32771, 32811 and 32785.
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;
    // The sketch of the record into a drawing of the size in pixels; false when nothing was drawn.
    static bool DrawSketch(CStalAnalKonsentrertLast* loads, CKsDrawing& drawing, int width, int height);
    int GetDrawCount() const { return m_nDraws; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_nDraws = 0;
};
