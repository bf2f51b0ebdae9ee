#pragma once

// The property dialogs the beam editor opens for its current object.

#include "BjelkeDialog.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class CBeamFigure;
class CKsRecord;
class CSupportFigObj;
class QComboBox;
class QLineEdit;
class QCheckBox;

// Dialog 230 "Opplegg egenskaper": the kind, the columns below and above (chosen by name from
// the column geometries), width and offset of a support, and the six freedoms of a user-defined
// one; with several supports selected only the kind, which OK gives them all in one
// "Egenskaper..." action.
class CKnuteOpplKBProp : public CBjelkeDialog {
    Q_OBJECT
public:
    // A program's own rules for the dialog over the chosen nodes: its kinds, the enabling by
    // kind and what OK stores (checked and stored by the rules, in one action of their own).
    // Without fixities.
    class Rules {
    public:
        struct Values {
            int kind = 0;
            std::string below, above;
            float width = 0, offset = 0;
        };
        struct Enabling {
            bool below, above, width, offset;
        };
        virtual ~Rules() = default;
        virtual std::vector<std::pair<int, std::string>> Kinds() const = 0;
        virtual Enabling Controls(int kind) const = 0;
        // False when nothing was stored; the dialog stays open.
        virtual bool Ok(const Values& values) = 0;
    };
    using RulesFactory = std::unique_ptr<Rules> (*)(std::vector<CKsRecord*> nodes);
    // Null: the continuous beam's rules with the fixities of a user-defined support.
    static void SetRules(RulesFactory factory);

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
    bool storeColumns(int row);
    bool storeFreedoms();

    CBeamFigure& m_figure;
    std::vector<CSupportFigObj*> m_supports;
    QComboBox* m_pKind = nullptr;
    QComboBox* m_pBelow = nullptr;
    QComboBox* m_pAbove = nullptr;
    QLineEdit* m_pWidth = nullptr;
    QLineEdit* m_pOffset = nullptr;
    std::unique_ptr<Rules> m_pRules;
};

class CLoadFigure;

// Dialog 228 "Last egenskaper": kind, span, direction, position, extent and intensities of a
// load. The span is stored inside the OK's one "Egenskaper..." action, so that a refused OK,
// rolled back, takes it back too.
class CEnkLastKBProp : public CBjelkeDialog {
    Q_OBJECT
public:
    static constexpr int templateId = 228;
    enum Id : int {
        idKind = 1124, idSpan = 1120, idPosition = 1136, idDirection = 1160, idExtent = 1148, idQ1 = 1140,
        idQ2 = 1152,
    };
    CEnkLastKBProp(CLoadFigure& figure, int row, bool several, QWidget* parent = nullptr);
    void UpdateControls();
    void accept() override;
    int ShownKind() const;

private:
    bool store();
    CLoadFigure& m_figure;
    int m_nRow;
    bool m_bSeveral;
    QComboBox* m_pKind = nullptr;
    QComboBox* m_pDirection = nullptr;
};

class CAvsnittFigure;
class CBeamFigObj;

// Dialog 229 "Felt egenskaper": the length, the distance to the axis and the section of a span.
class CStavKsProp : public CBjelkeDialog {
    Q_OBJECT
public:
    static constexpr int templateId = 229;
    enum Id : int { idLength = 1036, idAxis = 1084, idSection = 1694 };
    CStavKsProp(CBeamFigure& figure, CBeamFigObj* span, QWidget* parent = nullptr);
    void accept() override;

private:
    bool store();
    CBeamFigure& m_figure;
    int m_nRow;
};

// Dialog 236 "Felt egenskaper" of a segment: its bounds, geometry and hinges; the segments are
// tidied from it after OK.
class CAvsnittProp : public CBjelkeDialog {
    Q_OBJECT
public:
    static constexpr int templateId = 236;
    enum Id : int { idStart = 1244, idEnd = 1248, idGeometry = 1252, idHinge = 1260, idHorizontalHinge = 1264 };
    CAvsnittProp(CAvsnittFigure& figure, int row, QWidget* parent = nullptr);
    void accept() override;

private:
    bool store();
    CAvsnittFigure& m_figure;
    int m_nRow;
};

// Installs the editor's property dialogs.
void KsInstallBeamPropertyDialogs();
