#pragma once

#include "KsTegneInfo.h"

// The help pane's sketches of the cross-section program: the section forces on the section and
// on the side of the member (the force table's and the geometry form's), and a concentrated load
// on the web between stiffeners and at the member's end (the concentrated-load form's). The
// element of the focused field is drawn in the highlight pen; the torsional moment is not drawn.
// One sketch part is 425 units; a pane at least as wide as high shows the two parts side by side,
// a taller one shows them one above the other.
class CStalAnalTegneinfoKraft : public CTegneInfo {
    KS_DECLARE_DYNAMIC(CStalAnalTegneinfoKraft)
public:
    static constexpr int forceTable = 2002;
    void Draw(CKsDrawing& drawing, int width, int height) override;
    void DrawOutline(CKsDrawing& drawing, float x0, float y0);
    void DrawDimensions(CKsDrawing& drawing, float x0, float y0);
};

class CStalAnalTegneinfoKonsentrert : public CTegneInfo {
    KS_DECLARE_DYNAMIC(CStalAnalTegneinfoKonsentrert)
public:
    enum Control : int { loadTable = 2074, loadColumn = 1724, widthEdit = 1712, endEdit = 1720, spacingEdit = 1716 };
    void Draw(CKsDrawing& drawing, int width, int height) override;
    void DrawOutline(CKsDrawing& drawing, float x0, float y0);
    void DrawDimensions(CKsDrawing& drawing, float x0, float y0);
};
