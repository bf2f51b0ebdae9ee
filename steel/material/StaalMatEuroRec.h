#pragma once

#include "StaalMatKsRec.h"

#include <memory>

class CStalNasjonalDefault;

// The Eurocode steel material: adds the strengths above 40 mm, ν, α and the partial factors
// γM1, γM2, γM,fi, and owns the national parameter set chosen by field 8 (it follows the field,
// not stored). The partial factors in fields 4, 9, 10 and 15 start as the recommended set's, are
// copied from the set when the document's annex is set and may then be edited by the user.
class CStaalMatEuroRec : public CStaalMatKsRec {
    KS_DECLARE_SERIAL(CStaalMatEuroRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldAnnex = 8,      // 0 recommended values, 1 Norwegian annex, other numbers as 0
        fieldGammaM1 = 9,
        fieldGammaM2 = 10,
        fieldFyThick = 11,   // f_y for 40 < t ≤ 80 mm
        fieldFuThick = 12,   // f_u for 40 < t ≤ 80 mm
        fieldPoisson = 13,
        fieldExpansion = 14, // 1/K
        fieldGammaMfi = 15,
    };

    CStaalMatEuroRec();
    ~CStaalMatEuroRec() override;

    void DescribeFields(CKsDataExchange* pDX) override;
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;
    void OnAttach(bool reading) override;

    // ε = √(235/f_y) from f_y at 20 °C, times 0.85 in fire (EN 1993-1-2 4.2.2); reduce is not used.
    double GetEpsilon(CStalGeomQuery* geometry, bool fire, bool reduce) override;
    double GetEta(CStalGeomQuery* geometry) override;
    // γM,fi when fire is asked during a fire combination, else γM1 or γM0 as asked.
    double GetMaterialFactor(bool fire, int which) override;

    // Replaces the set by the annex's, stores the annex in field 8 and the set's γM0, γM1, γM2 and
    // γM,fi in fields 4, 9, 10 and 15, all with the given store flags.
    void SetNationalAnnex(int annex, unsigned flags);
    // The set of field 8 as it stands now: a store, an undo or a read of field 8 brings its set.
    CStalNasjonalDefault* GetNationalSet() const;

    // The set's values.
    double GetGammaM0() const;
    double GetGammaM1() const;
    double GetGammaM2() const;
    double GetGammaMfi() const;
    double GetClass4FireTemperatureLimit() const;
    double GetLambdaLT0(CStalGeomQuery* geometry) const;
    double GetBetaLT(CStalGeomQuery* geometry) const;
    int GetLTBucklingCurve(CStalGeomQuery* geometry) const;
    double GetLTImperfectionFactor(int curve) const;
    // f of EN 1993-1-1 6.3.2.3 (2); 1.0 during a fire combination.
    double GetLTModificationFactor(double kc, double lambdaLT) const;

    // 1.1 √(k_y,θ / k_E,θ): the slenderness at temperature that corresponds to λ̄ = 1.1 at 20 °C;
    // 0 once nothing of the stiffness is left.
    double GetFireSlendernessLimit();
    // G = E / (2 (1 + ν)) into field 5.
    void UpdateShearModulus(unsigned flags);

private:
    void ReplaceNationalSet(int annex) const;

    std::int32_t m_nAnnex;
    float m_fGammaM1;
    float m_fGammaM2;
    float m_fFyThick;
    float m_fFuThick;
    float m_fPoisson;
    float m_fExpansion;
    float m_fGammaMfi;

    // Built on demand from field 8; the annex it was built for (0 or 1).
    mutable std::unique_ptr<CStalNasjonalDefault> m_pNationalSet;
    mutable int m_nSetAnnex = -1;
};
