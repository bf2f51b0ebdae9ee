#pragma once

#include "KsDialog.h"

class CKsEdit;
class QCheckBox;

// "Grafikk alternativer": the display options of a draw view. The caller sets the fields, runs
// the dialog and reads the fields back after OK. The first display flag has no check box and is
// carried through unchanged.
class CGrafikkOpsjonerDialog : public CKsDialog {
    Q_OBJECT
public:
    enum Flag { flagFirst = 0, flagToolBar, flagStatusBar, flagRulers, flagCrosshair, flagGrid, flagSnap, flagCount };
    enum Enable { enableGridSpacing = flagCount, enableZoom, enableCount };

    explicit CGrafikkOpsjonerDialog(QWidget* parent = nullptr);

    int m_flags[flagCount] = {};
    int m_enabled[enableCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    float m_fGridSpacing = 100, m_fGridMin = 1, m_fGridMax = 1000;
    float m_fZoom = 100, m_fZoomMin = 50, m_fZoomMax = 500;

    // Grid spacing, then zoom, read with their edits; the first that cannot be read keeps the
    // dialog open with the focus in its edit.
    void accept() override;
    CKsEdit* GetGridEdit() const { return m_pGrid; }
    CKsEdit* GetZoomEdit() const { return m_pZoom; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showFields();

    QCheckBox* m_pBoxes[flagCount] = {};
    CKsEdit* m_pGrid;
    CKsEdit* m_pZoom;
    QString m_shownGrid, m_shownZoom;   // as shown: a text left so keeps its exact value
    bool m_bShown = false;
};
