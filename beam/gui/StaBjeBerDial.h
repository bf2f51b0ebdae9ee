#pragma once

#include "BjelkeDialog.h"
#include "StaBjeBerInfo.h"

class CBjelkeDocument;
class QCheckBox;
class QLabel;

// The statics part of the calculation-settings dialog: its controls store only on OK.
class CBjeBerDial : public CBjelkeDialog {
    Q_OBJECT
public:
    CBjeBerDial(int templateId, QWidget* parent) : CBjelkeDialog(templateId, storeOnConfirm, parent) {}
};

// Dialog 220 "Beregninger": the switches of the analysis bound to the calculation settings, and
// two marks beside "&Statikk" and "&Forskyvning" telling which results are current.
class CStaBjeBerDial : public CBjeBerDial {
    Q_OBJECT
public:
    static constexpr int templateId = 220;
    enum Id : int {
        idStatics = 1664, idSecondOrder = 1680, idDisplacements = 1668, idInitialCurvature = 1788,
        idVerticalOnly = 1780, idBothPlanes = 1784, idStaticsMark = 2158, idDisplacementsMark = 2159,
    };
    explicit CStaBjeBerDial(CBjelkeDocument* document, QWidget* parent = nullptr);
    // A derived dialog's own template.
    CStaBjeBerDial(CBjelkeDocument* document, int otherTemplate, QWidget* parent);
    ~CStaBjeBerDial() override { UnbindControls(); }

    // Whether the mark beside the control shows.
    bool IsMarkShown(int markId) const;

protected:
    void InitDialogData() override;
    // The analysis switches follow "&Statikk".
    void EnableByStatics();
    void PaintCheckMark(int controlId, bool show);

private:
    void Build();

    CBjelkeDocument* m_pDocument;
    CStaBjeBerInfo m_Info;
};
