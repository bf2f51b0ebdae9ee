#pragma once

#include "KsFormView.h"
#include "StanalClipboard.h"

class QComboBox;

// The material form (dialog 127): the grade ("Ukjent" lets the user give fy, fu, ρ, fy,red,
// fu,red, ν and α), the partial factors, E and G read-only, and fire design with the temperature t
// and γM,fi enabled only with fire on.
class CMatAnalAlfaView : public CTovAlfaFormView {
    Q_OBJECT
public:
    static constexpr int templateId = 127;
    enum Id : int {
        idFy = 1012, idGammaM0 = 1016, idGammaM1 = 1776, idGammaM2 = 1780, idE = 1008, idG = 1020, idRho = 1004,
        idGrade = 1024, idFu = 1028, idFire = 1032, idT = 1036, idFyRed = 1784, idFuRed = 1788, idNy = 1792,
        idAlfa = 1796, idGammaFi = 2504,
    };
    explicit CMatAnalAlfaView(QWidget* parent = nullptr);
    ~CMatAnalAlfaView() override;

    void BindControls() override;
    CKsSpreadInfo* GetMainInfo() override { return &m_Info; }
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;
    QComboBox* GetGrade() const { return m_pGrade; }
    void RefreshStates();

private:
    CStalMatAnalInfo m_Info;
    QComboBox* m_pGrade = nullptr;
    bool m_bShowing = false;
};
