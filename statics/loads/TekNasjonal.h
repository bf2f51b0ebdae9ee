#pragma once

#include "KsRuntimeClass.h"

class CTekKjoringRec;

// National-annex codes of the continuous-beam root record.
namespace TekAnnex {
enum : int { recommended = 0, norwegian = 1, swedish = 2 };
}

// Calculation types of a combination, as the factor sets treat them. Types 5 and 6 are ultimate
// types that no combination form offers; every type not listed here has no factors.
namespace TekCombination {
enum : int {
    notCalculated = -2,
    ultimate = 0,
    characteristic = 1,
    frequent = 2,
    quasiPermanent = 3,
    ultimateEquilibrium = 5,
    ultimateAlternative = 6,
    fire = 8,
};
}

// Load categories of a load case. Category 1 is the permanent load, every other is variable.
namespace TekLoadCategory {
enum : int {
    notGenerated = 0,   // "Ikke med i generering"
    selfWeight = 1,     // "Egenvekt"
    domestic = 2,       // "A: Boliger"
    office = 3,         // "B: Kontorer"
    congregation = 4,   // "C: Forsamlingslokaler"
    shopping = 5,       // "D: Butikker"
    storage = 6,        // "E: Lager"
    lightVehicles = 7,  // "F: Kjøretøy < 30 kN"
    mediumVehicles = 8, // "G: Kjøretøy < 160 kN"
    roofs = 9,          // "H: Tak"
    snow = 10,          // "Snølaster"
    wind = 11,          // "Vindlaster"
    temperature = 12,   // "Temperaturlaster"
};
}

// The EN 1990 recommended partial factors and ψ factors. The only source of γ and ψ in the
// system; owned by a technical run record, which it names, and never stored in a document (the
// root record's national-annex field chooses the set).
class CTekNasjonalDefault : public KsObject {
    KS_DECLARE_DYNAMIC(CTekNasjonalDefault)
public:
    explicit CTekNasjonalDefault(CTekKjoringRec* owner = nullptr) : m_pOwner(owner) {}
    CTekNasjonalDefault(const CTekNasjonalDefault&) = delete;
    CTekNasjonalDefault& operator=(const CTekNasjonalDefault&) = delete;

    // γ_sup and γ_inf of a load category in a combination type; dominantGiven (non-zero): the
    // combination has a dominant load case, so a permanent load takes ξ·γ_sup (EN 1990 6.10b).
    // False, and nothing written, for a type without factors.
    virtual bool GetPartialFactors(int type, int category, int dominantGiven, float& gammaSup,
                                   float& gammaInf);
    // ψ of a load category in a combination type; isDominant (non-zero): this load case is the
    // dominant one. False, and nothing written, for a type without ψ (the permanent load always
    // answers 1.0).
    virtual bool GetPsi(int type, int category, int isDominant, float& psi);

    CTekKjoringRec* GetOwner() const { return m_pOwner; }

private:
    CTekKjoringRec* m_pOwner;
};

// The Norwegian national annex: ξ = 0.89, and γ_sup = 1.2 for the permanent load in type 5. ψ as
// recommended.
class CTekNasjonalNorwegian : public CTekNasjonalDefault {
    KS_DECLARE_DYNAMIC(CTekNasjonalNorwegian)
public:
    using CTekNasjonalDefault::CTekNasjonalDefault;

    bool GetPartialFactors(int type, int category, int dominantGiven, float& gammaSup,
                           float& gammaInf) override;
};
