#pragma once

#include "KsFormView.h"
#include "StanalEffectiveSection.h"
#include "StanalResultInfos.h"

#include <memory>

// The form of one section check (dialog 195): the forces, resistances and utilisations of the
// shown set's section check, and the plate buckling of its member check: the web's values only
// when the web was checked, the flange's only when the flange was. The shear resistances at web
// and flange buckling are labelled as resistances ("Vbz,Rd", "Vby,Rd"). A set of class 4 shows
// the effective section it was checked with.
class CTKapStalAnalEnkSnittView : public CObjectItemView {
    Q_OBJECT
public:
    static constexpr int templateId = 195;
    // The group of the effective section, shown for a set of class 4.
    static constexpr int effectiveBoxId = 2650;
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
    // Its symbols (u/v where the principal axes are chosen) and whether it shows.
    void ShowEffectiveSection();

    CTSpeStalAnalResInfo m_Section;
    CTPlakneStalAnalResInfo m_Plate;
    std::unique_ptr<CStanalEffectiveSection> m_pEffective;   // the shown set's, made for the form
    CTEffStalAnalInfo m_EffectiveInfo;
    CKsRecord* m_pResult = nullptr;
};
