#pragma once

// Dialog 506 "Beregninger" of the beam program: one settings table, the steel settings record
// with its statics fields. "&Statikk", "&Forskyvning" and "Stål" with the marks of current
// statics (bit 2), displacements (4) and design results (8); the group "Ståldimensjonering" with
// "Elastisk"/"Plastisk" and "Øke tverrsnitt ved behov", enabled while "Stål" is checked. The
// controls store only on OK.

#include "LastraProgram.h"
#include "StaBjeBerDial.h"

namespace lastra {

class CStalBjeBerDial : public CBjeBerDial {
    Q_OBJECT
public:
    static constexpr int templateId = 506;
    enum Id : int {
        idStatics = 1664, idDisplacements = 1668, idSteel = 3072, idElastic = 3076, idPlastic = 3080,
        idIncrease = 3084, idStaticsMark = 2158, idDisplacementsMark = 2159, idSteelMark = 2160,
    };
    explicit CStalBjeBerDial(CBjelkeDocument* document, QWidget* parent = nullptr);
    ~CStalBjeBerDial() override { UnbindControls(); }
    bool IsMarkShown(int markId) const;

protected:
    void InitDialogData() override;

private:
    void EnableBySteel();
    void PaintCheckMark(int controlId, bool show);

    CBjelkeDocument* m_pDocument;
    CStalBjeBerInfo m_Info;
};

}  // namespace lastra
