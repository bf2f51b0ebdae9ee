#pragma once

#include "StaBjeBerDial.h"
#include "StalBjeBerRec.h"

class QComboBox;

// Dialog 506 "Beregninger" of a design document: the beam layer's statics switches and, in the
// group "Ståldimensjonering", the steel design's: "Stål", "Elastisk"/"Plastisk", "Øke tverrsnitt
// ved behov" and the formula of the correction factors. The method and the increase are
// enabled only while "Stål" is checked; the mark beside "Stål" shows current design results.
class CStalBjeBerDial : public CStaBjeBerDial {
    Q_OBJECT
public:
    static constexpr int templateId = 506;
    enum SteelId : int {
        idSteel = 3072, idElastic = 3076, idPlastic = 3080, idIncrease = 3084, idFormula = 3500, idSteelMark = 2160,
    };
    explicit CStalBjeBerDial(CBjelkeDocument* document, QWidget* parent = nullptr);
    ~CStalBjeBerDial() override { UnbindControls(); }

protected:
    void InitDialogData() override;

private:
    void EnableBySteel();

    CBjelkeDocument* m_pSteelDocument;
    CStalBjeBerInfo m_SteelInfo;
};
