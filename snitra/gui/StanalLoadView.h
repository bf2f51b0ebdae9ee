#pragma once

#include "KsFormView.h"
#include "StanalClipboard.h"

class CKsTableWidget;

// The concentrated-load form (dialog 193): where the loads act ("Ende" 1700, "Avstivere" 1704,
// "Tosidig" 1708, "Underflens" 22170 for a support reaction), the load width Ss (1712), the
// stiffener spacing a (1716) and the distance c to the end (1720), and the grid of forces (2074)
// with their patch-loading results. Every input is disabled without an I section; the rest follow
// the switches.
class CStalKonsLastView : public CTovAlfaFormView {
    Q_OBJECT
public:
    static constexpr int templateId = 193;
    enum Id : int { idAtEnd = 1700, idStiffeners = 1704, idBothFlanges = 1708, idWidth = 1712, idSpacing = 1716,
                    idEnd = 1720, idGrid = 2074, idBottomFlange = 22170 };
    explicit CStalKonsLastView(QWidget* parent = nullptr);
    ~CStalKonsLastView() override;

    void BindControls() override;
    CKsSpreadInfo* GetMainInfo() override { return &m_Loads; }
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;
    void RefreshStates();
    CKsTableWidget* GetGrid() const { return m_pGrid; }

private:
    void FitGrid();
    CStalKonsLastInfo m_Loads;
    CStalKonsKraftInfo m_Forces;
    CKsTableWidget* m_pGrid = nullptr;
};
