#pragma once

#include "BeamReportViews.h"
#include "StalBjUtsRec.h"

// Dialog 221 of a design document: the beam layer's tree of what the report prints, and under its
// root the design items: "Utnyttelser" (the maximum utilisations), and per ultimate or fire
// combination its summary, curves, check tables and the stresses of each span.
class CStalBjUtsDial : public CStaBjeUtsDial {
    Q_OBJECT
public:
    static constexpr int utilisationsText = 3120;  // "Utnyttelser"
    static constexpr int combinationText = 2217;   // "Kombinasjon: %s"
    static constexpr int spanStressesText = 2250;  // "Spenninger felt %i"

    CStalBjUtsDial(CBjelkeDocument* document, QWidget* parent = nullptr);
    ~CStalBjUtsDial() override;

protected:
    void InitDialogData() override;

private:
    KsTreeItem AddItem(const std::string& text, KsTreeItem parent, CKsSpreadInfo* info, int column, int row,
                       int image = 0, int selectedImage = 0);

    CBjelkeDocument* m_pDesignDocument;
    CStalBjUtsInfo m_DesignInfo;
    CStalBjKombUtsInfo m_DesignCombinationInfo;
};

// Vertra's print-content command opens this dialog.
void KsRegisterVertraPrintContentDialog();
