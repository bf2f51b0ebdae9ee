#pragma once

#include "KsFormView.h"
#include "StaalMatKBRec.h"

class QComboBox;
class QLineEdit;

// Form 504: the document's steel material. With a grade chosen its strengths, density, ν and α
// are the grade's and read-only; with "Ukjent" they are the user's. E, G and the partial factors
// are always editable.
class CMatStalBjAlfaView : public CTovAlfaFormView {
    Q_OBJECT
public:
    static constexpr int formId = 504;
    static constexpr int helpContextId = 131576;
    static constexpr int sketchId = 1875;
    enum Id : int {
        idGrade = 3024, idGammaM0 = 3016, idGammaM1 = 3400, idGammaM2 = 3404, idGammaFi = 3508, idFy = 3012,
        idFu = 3028, idE = 3008, idG = 3020, idRho = 1004, idFyRed = 3408, idFuRed = 3412, idNu = 3416,
        idAlpha = 3420,
    };
    explicit CMatStalBjAlfaView(QWidget* parent = nullptr);
    ~CMatStalBjAlfaView() override;

    void BindControls() override;
    int ShowObject(CKsChangeView* view) override;
    CKsSpreadInfo* GetMainInfo() override { return &m_Info; }
    // The read-only rule by the grade shown.
    void ApplyGradeRule();

    QComboBox* GetGradeCombo() const { return m_pGrade; }
    QLineEdit* GetEdit(int id) const;

private:
    CStalMatBjelInfo m_Info;
    QComboBox* m_pGrade = nullptr;
};
