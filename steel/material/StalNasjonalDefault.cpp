#include "StalNasjonalDefault.h"

#include "StalGeomQuery.h"

KS_IMPLEMENT_RUNTIME(CStalNasjonalDefault, KsObject, 0xFFFF, false, &CStalNasjonalDefault::CreateObject)
KS_IMPLEMENT_RUNTIME(CStalNasjonalNorwegian, CStalNasjonalDefault, 0xFFFF, false,
                     &CStalNasjonalNorwegian::CreateObject)

KsObject* CStalNasjonalDefault::CreateObject() { return new CStalNasjonalDefault; }
KsObject* CStalNasjonalNorwegian::CreateObject() { return new CStalNasjonalNorwegian; }

std::unique_ptr<CStalNasjonalDefault> CStalNasjonalDefault::Create(int annex)
{
    if (annex == annexNorwegian)
        return std::make_unique<CStalNasjonalNorwegian>();
    return std::make_unique<CStalNasjonalDefault>();
}

// EN 1993-1-5 5.1 (2): η = 1.2 up to S460, 1.0 above; no value without a yield strength.
double CStalNasjonalDefault::GetEta(double fy) const
{
    if (fy > 460.0)
        return 1.0;
    if (fy > 0.0)
        return 1.2;
    return 0.0;
}

// EN 1993-1-1 6.3.2.3 covers rolled and equivalent welded I sections; every other shape, and a
// geometry without a profile, takes the general case of 6.3.2.2.
bool CStalNasjonalDefault::IsGeneralLTCase(CStalGeomQuery* geometry) const
{
    return !geometry || geometry->GetProfileGroupType() != CStalGeomQuery::groupISections;
}

double CStalNasjonalDefault::GetLambdaLT0(CStalGeomQuery* geometry) const
{
    return IsGeneralLTCase(geometry) ? 0.2 : 0.4;
}

double CStalNasjonalDefault::GetBetaLT(CStalGeomQuery* geometry) const
{
    return IsGeneralLTCase(geometry) ? 1.0 : 0.75;
}

// EN 1993-1-1 Table 6.5: rolled I h/b ≤ 2 b, > 2 c; welded I h/b ≤ 2 c, > 2 d; else d.
int CStalNasjonalDefault::GetLTBucklingCurve(CStalGeomQuery* geometry) const
{
    if (IsGeneralLTCase(geometry))
        return curveD;
    double ratio = geometry->GetHeightToWidthRatio();
    if (!(ratio >= 0.001))
        return curveD;
    if (geometry->IsRolled())
        return ratio <= 2.0 ? curveB : curveC;
    return ratio <= 2.0 ? curveC : curveD;
}

// EN 1993-1-1 Table 6.3 (α_LT of Table 6.4's curves).
double CStalNasjonalDefault::GetLTImperfectionFactor(int curve) const
{
    switch (curve) {
    case curveA0:
    case curveA: return 0.21;
    case curveB: return 0.34;
    case curveC: return 0.49;
    case curveD: return 0.76;
    default: return 1.0;
    }
}

// EN 1993-1-1 6.3.2.3 (2): f = 1 − 0.5 (1 − kc) [1 − 2 (λ̄_LT − 0.8)²], f ≤ 1. A value that is not
// a number gives 1, which leaves χ_LT unmodified.
double CStalNasjonalDefault::GetLTModificationFactor(double kc, double lambdaLT) const
{
    double d = lambdaLT - 0.8;
    double f = 1.0 - 0.5 * (1.0 - kc) * (1.0 - 2.0 * d * d);
    return f < 1.0 ? f : 1.0;
}

double CStalNasjonalDefault::GetBowImperfection(int curve, bool plastic) const
{
    // Table 5.1: e0/L = 1/350, 1/300, 1/250, 1/200, 1/150 elastic; 1/300 … 1/100 plastic.
    static constexpr double elastic[5] = {350.0, 300.0, 250.0, 200.0, 150.0};
    static constexpr double plasticLimit[5] = {300.0, 250.0, 200.0, 150.0, 100.0};
    const int c = curve >= curveA0 && curve <= curveD ? curve : curveD;
    return 1.0 / (plastic ? plasticLimit[c] : elastic[c]);
}
