#pragma once

#include "GeometryViews.h"

// Form 201 of a design document: the continuous beam's supports and spans, the span table with a
// fifth column, the span's lateral-torsional buckling length ("Llt", member field 13).
class CKnuteOpplStlBAlfaView : public CKnuteOpplKBAlfaView {
    Q_OBJECT
public:
    static constexpr int sketchId = 3394;
    static constexpr int ltLengthColumn = 5;
    static constexpr int ltLengthPrompt = 8714;  // "Vippelengde"
    // The member layout's column of the length (the member's field 13).
    static constexpr int ltLengthInfoColumn = 6;

    explicit CKnuteOpplStlBAlfaView(QWidget* parent = nullptr);
    void BindControls() override;
};
