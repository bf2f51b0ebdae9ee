#include "TekNasjonal.h"

#include <iterator>
#include <span>

KS_IMPLEMENT_DYNAMIC(CTekNasjonalDefault, KsObject)
KS_IMPLEMENT_DYNAMIC(CTekNasjonalNorwegian, CTekNasjonalDefault)

namespace {
// Partial factors of one combination type, for the permanent load and for variable loads. A
// favourable variable load counts with γ_inf = 0.
struct GammaRow {
    int type;
    float permanentSup, permanentInf;
    float variableSup, variableInf;
    bool xiOnPermanent;   // with a dominant load, the permanent γ_sup becomes ξ·γ_sup (6.10b)
};

// EN 1990 recommended values: types 0 and 6 Table A1.2(B), type 5 Table A1.2(A), types 1 to 3
// serviceability (A1.4.1).
constexpr float xiRecommended = 0.85f;
constexpr GammaRow gammaRecommended[] = {
    {TekCombination::ultimate, 1.35f, 1.0f, 1.5f, 0.0f, true},
    {TekCombination::ultimateAlternative, 1.35f, 1.0f, 1.5f, 0.0f, true},
    {TekCombination::ultimateEquilibrium, 1.1f, 0.9f, 1.5f, 0.0f, false},
    {TekCombination::characteristic, 1.0f, 1.0f, 1.0f, 0.0f, false},
    {TekCombination::frequent, 1.0f, 1.0f, 1.0f, 0.0f, false},
    {TekCombination::quasiPermanent, 1.0f, 1.0f, 1.0f, 0.0f, false},
};

// The Norwegian annex: ξ = 0.89 and, for type 5, γ_sup = 1.2.
constexpr float xiNorwegian = 0.89f;
constexpr GammaRow gammaNorwegian[] = {
    {TekCombination::ultimate, 1.35f, 1.0f, 1.5f, 0.0f, true},
    {TekCombination::ultimateAlternative, 1.35f, 1.0f, 1.5f, 0.0f, true},
    {TekCombination::ultimateEquilibrium, 1.2f, 0.9f, 1.5f, 0.0f, false},
    {TekCombination::characteristic, 1.0f, 1.0f, 1.0f, 0.0f, false},
    {TekCombination::frequent, 1.0f, 1.0f, 1.0f, 0.0f, false},
    {TekCombination::quasiPermanent, 1.0f, 1.0f, 1.0f, 0.0f, false},
};

bool LookUpPartialFactors(std::span<const GammaRow> table, float xi, int type, int category,
                          int dominantGiven, float& gammaSup, float& gammaInf)
{
    for (const GammaRow& row : table) {
        if (row.type != type)
            continue;
        if (category == TekLoadCategory::selfWeight) {
            // ξ·γ_sup in single precision: 1.35 × 0.85 = 1.1475, 1.35 × 0.89 = 1.2015.
            gammaSup = row.xiOnPermanent && dominantGiven ? row.permanentSup * xi : row.permanentSup;
            gammaInf = row.permanentInf;
        } else {
            gammaSup = row.variableSup;
            gammaInf = row.variableInf;
        }
        return true;
    }
    return false;
}

// ψ0, ψ1, ψ2 by load category (EN 1990 Table A1.1; snow as for Finland, Iceland, Norway and
// Sweden). Categories 0 and 1, and any category not listed, count fully.
struct PsiRow {
    float psi0, psi1, psi2;
};
constexpr PsiRow psiTable[] = {
    {1.0f, 1.0f, 1.0f},   // 0 not in the generation
    {1.0f, 1.0f, 1.0f},   // 1 self-weight
    {0.7f, 0.5f, 0.3f},   // 2 A domestic
    {0.7f, 0.5f, 0.3f},   // 3 B offices
    {0.7f, 0.7f, 0.6f},   // 4 C congregation
    {0.7f, 0.7f, 0.6f},   // 5 D shopping
    {1.0f, 0.9f, 0.8f},   // 6 E storage
    {0.7f, 0.7f, 0.6f},   // 7 F vehicles < 30 kN
    {0.7f, 0.5f, 0.3f},   // 8 G vehicles < 160 kN
    {0.0f, 0.0f, 0.0f},   // 9 H roofs
    {0.7f, 0.5f, 0.2f},   // 10 snow
    {0.6f, 0.2f, 0.0f},   // 11 wind
    {0.6f, 0.5f, 0.0f},   // 12 temperature
};
constexpr PsiRow psiUnlisted = {1.0f, 1.0f, 1.0f};

const PsiRow& PsiOf(int category)
{
    return category >= 0 && category < static_cast<int>(std::size(psiTable)) ? psiTable[category]
                                                                             : psiUnlisted;
}
}

bool CTekNasjonalDefault::GetPartialFactors(int type, int category, int dominantGiven, float& gammaSup,
                                            float& gammaInf)
{
    return LookUpPartialFactors(gammaRecommended, xiRecommended, type, category, dominantGiven, gammaSup,
                                gammaInf);
}

bool CTekNasjonalDefault::GetPsi(int type, int category, int isDominant, float& psi)
{
    if (category == TekLoadCategory::selfWeight) {
        psi = 1.0f;
        return true;
    }
    const PsiRow& row = PsiOf(category);
    switch (type) {
    case TekCombination::ultimate:
    case TekCombination::characteristic:
        psi = isDominant ? 1.0f : row.psi0;
        return true;
    case TekCombination::frequent:
        psi = isDominant ? row.psi1 : row.psi2;
        return true;
    case TekCombination::quasiPermanent:
        psi = row.psi2;
        return true;
    default:
        return false;
    }
}

bool CTekNasjonalNorwegian::GetPartialFactors(int type, int category, int dominantGiven, float& gammaSup,
                                              float& gammaInf)
{
    return LookUpPartialFactors(gammaNorwegian, xiNorwegian, type, category, dominantGiven, gammaSup,
                                gammaInf);
}
