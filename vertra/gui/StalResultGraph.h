#pragma once

#include <vector>

// Window 29 "Kapasitetsutnyttelser grafisk ": the frame of the design-result graphs, and dialog
// 515, the section forces and design utilisations at a point of a graph.

#include "BeamReportViews.h"
#include "KsSpreadInfo.h"
#include "StaMinMaxDialog.h"

// The diagram frame with the design-result view (ResultGraphs.h) as its child view.
class CStalKBResultGrafFrame : public CTKombKBSnittGrafFrame {
    Q_OBJECT
public:
    static constexpr int windowNumber = 29;
    explicit CStalKBResultGrafFrame(QWidget* parent = nullptr);

protected:
    std::unique_ptr<CTKombKBSnittGrafView> CreateDiagramView() override;
};

// Dialog 515 "Snittkrefter": the section forces of the beam's dialog and, for an ultimate or
// fire combination (mode −1) or for the extremes (mode 0 or 1), the section's utilisations for
// free and restrained buckling, lateral-torsional buckling, the stress utilisation and the von
// Mises stress.
class CStlMinMaxDialog : public CMinMaxDialog {
    Q_OBJECT
public:
    static constexpr int templateId = 515;
    enum Id : int { idFree = 3280, idRestrained = 3276, idLateral = 3132, idStress = 3136, idVonMises = 3148 };

    CStlMinMaxDialog(CKsTverrElem* section, int spanIndex, int mode, CKsRecord* combination, QWidget* parent = nullptr);
    ~CStlMinMaxDialog() override;
    // The section result whose fields the utilisation controls show; null when none applies.
    CKsRecord* GetUtilisationRecord() const { return m_pRecord; }

    // One utilisation: its control, label, field of the section result and unit.
    struct Row {
        int id;
        const char* label;
        int field;
        const char* unit;
    };

protected:
    // A dialog of another template showing other utilisations of the same section result.
    CStlMinMaxDialog(int templateId, std::vector<Row> rows, CKsTverrElem* section, int spanIndex, int mode,
                     CKsRecord* combination, QWidget* parent);
    void InitDialogData() override;

private:
    std::vector<Row> m_Rows;
    CKsSpreadInfo m_Utilisations;
    CKsTverrElem* m_pSection;
    int m_nMode;
    CKsRecord* m_pCombination;
    CKsRecord* m_pRecord = nullptr;
};

// The frame's view class and the graphs' dialog hook.
void KsRegisterVertraResultGraph();
