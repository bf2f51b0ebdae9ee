#pragma once

#include "KsFormView.h"
#include "StanalResultInfos.h"

// The form of one section check (dialog 195): the forces, resistances and utilisations of the
// shown set's section check, and the plate buckling of its member check: the web's values only
// when the web was checked, the flange's only when the flange was. The shear resistances at web
// and flange buckling are labelled as resistances ("Vbz,Rd", "Vby,Rd").
class CTKapStalAnalEnkSnittView : public CObjectItemView {
    Q_OBJECT
public:
    static constexpr int templateId = 195;
    explicit CTKapStalAnalEnkSnittView(QWidget* parent = nullptr);
    ~CTKapStalAnalEnkSnittView() override;

    void BindControls() override;
    CKsSpreadInfo* GetMainInfo() override { return &m_Section; }
    int ShowObject(CKsChangeView* view) override;
    bool OnUpdateNavigate(int command) override;
    void RefreshStates();

private:
    // The member result of the shown section result's set.
    CKsRecord* MemberResultOf(CKsRecord* sectionResult) const;

    CTSpeStalAnalResInfo m_Section;
    CTPlakneStalAnalResInfo m_Plate;
    CKsRecord* m_pResult = nullptr;
};
