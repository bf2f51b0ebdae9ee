#pragma once

#include "KsRuntimeClass.h"

#include <memory>

class CStaalMatEuroRec;
class CStalGeomQuery;

// The parameters that EN 1993 leaves to the national annex, with the recommended values. Owned by
// the steel material, which picks the set from its field 8 and rebuilds it after loading; holds a
// back reference to that material (not owned). Not stored.
class CStalNasjonalDefault : public KsObject {
    KS_DECLARE_SERIAL(CStalNasjonalDefault)
public:
    // National annex numbers of the material's field 8.
    enum Annex : int { annexRecommended = 0, annexNorwegian = 1 };
    // Buckling curves of lateral-torsional buckling.
    enum Curve : int { curveA0 = 0, curveA = 1, curveB = 2, curveC = 3, curveD = 4 };

    // The set of the annex: the Norwegian one for 1, the recommended values for any other number.
    static std::unique_ptr<CStalNasjonalDefault> Create(int annex);

    virtual double GetGammaM0() const { return 1.0; }
    virtual double GetGammaM1() const { return 1.0; }
    virtual double GetGammaM2() const { return 1.25; }
    virtual double GetGammaMfi() const { return 1.0; }
    // °C above which a class-4 member is not checked in fire.
    virtual double GetClass4FireTemperatureLimit() const { return 350.0; }
    virtual double GetEta(double fy) const;
    virtual double GetLambdaLT0(CStalGeomQuery* geometry) const;
    virtual double GetBetaLT(CStalGeomQuery* geometry) const;
    virtual bool IsGeneralLTCase(CStalGeomQuery* geometry) const;
    virtual int GetLTBucklingCurve(CStalGeomQuery* geometry) const;
    virtual double GetLTImperfectionFactor(int curve) const;
    virtual double GetLTModificationFactor(double kc, double lambdaLT) const;
    // The bow e0/L of a member (EN 1993-1-1 5.3.2(3), Table 5.1) for its flexural buckling curve
    // (0 a0 … 4 d; any other as d) and its cross-sections checked plastically or elastically.
    virtual double GetBowImperfection(int curve, bool plastic) const;

    CStaalMatEuroRec* GetMaterial() const { return m_pMaterial; }
    void SetMaterial(CStaalMatEuroRec* material) { m_pMaterial = material; }

private:
    CStaalMatEuroRec* m_pMaterial = nullptr;
};

// The Norwegian annex (NS-EN 1993-1-1 NA): γM0 and γM1 differ from the recommended values.
class CStalNasjonalNorwegian : public CStalNasjonalDefault {
    KS_DECLARE_SERIAL(CStalNasjonalNorwegian)
public:
    double GetGammaM0() const override { return 1.05; }
    double GetGammaM1() const override { return 1.05; }
};
