#pragma once

#include "KsFormView.h"
#include "StanalResultInfos.h"

// The form of one member check (dialog 196): buckling about y and z, torsional and lateral-
// torsional buckling and the interaction of the shown force set, read-only. In fire it shows
// Utn.vipp, My.LT and K.LT with the labels "Ky" and "Kz" and hides Kyz and Kzy; My.y and My.z for
// the fire formula and Annex A, Cyy to Czz for Annex A only.
class CTKapStalAnalEnkStavView : public CObjectItemView {
    Q_OBJECT
public:
    static constexpr int templateId = 196;
    explicit CTKapStalAnalEnkStavView(QWidget* parent = nullptr);
    ~CTKapStalAnalEnkStavView() override;

    void BindControls() override;
    CKsSpreadInfo* GetMainInfo() override { return &m_Info; }
    int ShowObject(CKsChangeView* view) override;
    bool OnUpdateNavigate(int command) override;
    void RefreshStates();

private:
    CTKpsStalAnalResInfo m_Info;
    CKsRecord* m_pResult = nullptr;
};
