#pragma once

#include "BjelkeDialog.h"
#include "KsSpreadInfo.h"

#include <vector>

class CKsRecord;
class CKsTverrElem;

// Dialog "Snittkrefter": the extreme section forces and displacements of one section, read-only;
// of one combination (kind 255, or -1 from the diagrams) or of the extremes of the ultimate
// (0) or serviceability (1) combinations.
class CMinMaxDialog : public CBjelkeDialog {
    Q_OBJECT
public:
    enum Id : int {
        idSpan = 1480, idDistance = 1488, idMaxNormal = 1492, idMinNormal = 1496, idMaxMoment = 1500,
        idMinMoment = 1504, idMaxShear = 1508, idMinShear = 1512, idMaxHorMoment = 1516, idMinHorMoment = 1520,
        idMaxHorShear = 1524, idMinHorShear = 1528, idMaxDisplacement = 1376, idMinDisplacement = 1380,
    };
    CMinMaxDialog(int templateId, CKsTverrElem* section, int spanIndex, int kind, CKsRecord* combination,
                  QWidget* parent);
    // A program's own force rows: the control, the field of the section-force record it shows and
    // the unit, in order; null: the continuous beam's ten.
    struct ForceRow {
        int id, field;
        const char* unit;
    };
    static void SetForceRows(const std::vector<ForceRow>* rows);
    ~CMinMaxDialog() override { UnbindControls(); }

protected:
    void InitDialogData() override;

private:
    void Build();

    CKsSpreadInfo m_Forces;
    CKsSpreadInfo m_Displacements;
    CKsTverrElem* m_pSection;
    int m_nSpanIndex;
    int m_nKind;
    CKsRecord* m_pCombination;
    float m_fDistance;
};

// Dialog 219.
class CStaMinMaxDialog : public CMinMaxDialog {
    Q_OBJECT
public:
    static constexpr int templateId = 219;
    CStaMinMaxDialog(CKsTverrElem* section, int spanIndex, int kind, CKsRecord* combination, QWidget* parent = nullptr)
        : CMinMaxDialog(templateId, section, spanIndex, kind, combination, parent)
    {
    }
};
