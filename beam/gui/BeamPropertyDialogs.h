#pragma once

// The property dialogs the beam editor opens for its current object.

#include "BjelkeDialog.h"

#include <vector>

class CBeamFigure;
class CSupportFigObj;
class QComboBox;
class QLineEdit;
class QCheckBox;

// Dialog 230 "Opplegg egenskaper": the kind, width and offset of a support; with several
// supports selected only the kind, which OK gives them all in one "Egenskaper..." action.
class CKnuteOpplKBProp : public CBjelkeDialog {
    Q_OBJECT
public:
    static constexpr int templateId = 230;
    static constexpr int actionName = 27443;   // "Egenskaper..."
    enum Id : int { idKind = 1040, idBelow = 1096, idAbove = 1100, idWidth = 1060, idOffset = 1064 };
    static constexpr int freedomIds[6] = {1276, 1280, 1284, 1288, 1292, 1296};

    CKnuteOpplKBProp(CBeamFigure& figure, std::vector<CSupportFigObj*> supports, QWidget* parent = nullptr);
    // The enabling of the controls by the kind shown and the selection.
    void UpdateControls();
    void accept() override;
    int ShownKind() const;

private:
    bool store();

    CBeamFigure& m_figure;
    std::vector<CSupportFigObj*> m_supports;
    QComboBox* m_pKind = nullptr;
    QLineEdit* m_pWidth = nullptr;
    QLineEdit* m_pOffset = nullptr;
};

// Installs the editor's property dialogs.
void KsInstallBeamPropertyDialogs();
