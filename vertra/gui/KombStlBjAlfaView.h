#pragma once

#include "CombinationViews.h"
#include "KombStlBjRec.h"

class CKsTableWidget;
class QLabel;

// Form 505: one steel combination. The beam's form with "Brann" among the types, the steel
// temperature "t" shown for a fire combination only, and the member factor table (C1, C2, C3,
// z_g per member) for an ultimate or fire combination only; both follow the type at once.
class CKombStlBjAlfaView : public CKombKBAlfaView {
    Q_OBJECT
public:
    static constexpr int steelFormId = 505;
    enum Id : int { idTemperature = 3060, idTemperatureLabel = 2166, idTemperatureUnit = 2167, idFactorTable = 2157 };

    explicit CKombStlBjAlfaView(QWidget* parent = nullptr);
    ~CKombStlBjAlfaView() override;
    void BindControls() override;
    int ShowObject(CKsChangeView* view) override;
    // Shows the temperature for type 8 and the factor table for types 0 and 8.
    void UpdateVisibility();

    QWidget* GetTemperatureEdit() const { return m_pTemperature; }
    CKsTableWidget* GetFactorTable() const { return m_pFactors; }

private:
    int ShownType();

    CKombStlBjInfo m_Steel;
    CStalBjelkCFaktInfo m_FactorInfo;
    CKsRecord* m_pShown = nullptr;
    QWidget* m_pTemperature = nullptr;
    QLabel* m_pTemperatureLabel = nullptr;
    QLabel* m_pTemperatureUnit = nullptr;
    CKsTableWidget* m_pFactors = nullptr;
};
