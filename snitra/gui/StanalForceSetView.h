#pragma once

#include "KsFormView.h"
#include "StanalClipboard.h"

#include <QIcon>

class CStalAnalyseKsRec;
class QButtonGroup;
class QComboBox;

// The form of one set of section forces with its moment factors (dialog 197): the forces, the
// lateral-torsional moment diagram with C1, C2, C3, zg and kc, the interaction diagram with the
// end and span moments, K', the formula and the moment factors Cmi and βM; "Beregne Cmi" computes
// Cmi of the shown set as one "Skrive data". The diagram buttons carry pictures of their diagrams.
class CTKapStalAnalEnkKreftView : public CObjectItemView {
    Q_OBJECT
public:
    static constexpr int templateId = 197;
    enum Id : int {
        idLtGroup = 2112, idInteractionGroup = 2113, idAxisY = 2124, idAxisZ = 2125, idFormula = 1956,
        idComputeCmi = 2127, idTheory = 2144,
    };
    explicit CTKapStalAnalEnkKreftView(QWidget* parent = nullptr);
    ~CTKapStalAnalEnkKreftView() override;

    void BindControls() override;
    CKsSpreadInfo* GetMainInfo() override { return &m_Info; }
    int ShowObject(CKsChangeView* view) override;
    bool OnUpdateNavigate(int command) override;
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;

    // The dependent states from the values the binding holds.
    void RefreshStates();
    void OnComputeCmi();
    // The picture of a moment diagram (icon ids 198 to 212).
    static QIcon DiagramIcon(int icon);
    QButtonGroup* GetLtGroup() const { return m_pLt; }
    QButtonGroup* GetInteractionGroup() const { return m_pInteraction; }
    QComboBox* GetFormula() const { return m_pFormula; }

private:
    CStalAnalyseKsRec* GetRoot() const;
    void Store(int column, int value);
    void ShowChoices();

    CTKapStalAnalEnkSnittInfo m_Info;
    CKsRecord* m_pSet = nullptr;
    QButtonGroup* m_pLt = nullptr;
    QButtonGroup* m_pInteraction = nullptr;
    QButtonGroup* m_pAxis = nullptr;
    QComboBox* m_pFormula = nullptr;
    bool m_bShowing = false;
};
