#pragma once

// The resistance of an I section's web to a concentrated transverse force (EN 1993-1-5
// section 6): a pure function of the section, the material, the load situation and the force.
// Lengths in mm, stresses in MPa, forces in kN.

namespace KsPatchLoading {

struct Section {
    double h = 0, b = 0, tw = 0, tf = 0;
};

// fy is the yield strength of the section's plates (by thickness), gammaM1 the partial factor.
struct Material {
    double e = 0, fy = 0, gammaM1 = 0;
};

// The stiffener and two-flange switches count only when the load is not at the member end.
struct Load {
    bool atEnd = false;
    bool betweenStiffeners = false;
    bool bothFlanges = false;
    double c = 0;    // distance from the load to the member end
    double a = 0;    // distance between transverse stiffeners
    double ss = 0;   // loaded length s_s
};

struct Result {
    double kF = 0, m1 = 0, m2 = 0;
    double le = 0;         // the largest float when the load is not at the end
    double ly = 0;
    double fcr = 0;        // kN
    double lambdaF = 0, chiF = 0;
    double fRd = 0;        // kN
    double utilisation = 0;
};

enum class Outcome {
    computed,
    // Between stiffeners whose spacing is not positive or is more than 2 mm shorter than s_s.
    stiffenerSpacing,
    // Dimensions or material that give no finite resistance.
    invalid,
};

// The web's hw = h − 2 tf; s_s taken as at most hw (EN 1993-1-5 6.3(1)); m2 dropped and the
// lengths formed again when the slenderness comes out at 0.5 or less.
Outcome ComputeResistance(const Section& section, const Material& material, const Load& load, double ff,
                          Result& out);

}  // namespace KsPatchLoading
