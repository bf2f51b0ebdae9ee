#pragma once

// The resistance of an I section's web to a concentrated transverse force (EN 1993-1-5
// section 6): a pure function of the section, the material, the load situation and the force.
// Lengths in mm, stresses in MPa, forces in kN.

namespace KsPatchLoading {

// One flange: width, thickness and its own yield strength.
struct Flange {
    double b = 0, tf = 0, fy = 0;
};

// h the overall depth; the web's own depth lies between the two flanges, which may differ (a
// welded I with unequal flanges).
struct Section {
    double h = 0, tw = 0;
    Flange top, bottom;
    double WebDepth() const { return h - top.tf - bottom.tf; }
};

// fy is the web's yield strength (by its thickness), gammaM1 the partial factor.
struct Material {
    double e = 0, fy = 0, gammaM1 = 0;
};

// The stiffener and two-flange switches count only when the load is not at the member end.
// A force on one flange acts on the top flange unless bottomFlange is set (a support reaction).
struct Load {
    bool atEnd = false;
    bool betweenStiffeners = false;
    bool bothFlanges = false;
    double c = 0;    // distance from the load to the member end
    double a = 0;    // distance between transverse stiffeners
    double ss = 0;   // loaded length s_s
    bool bottomFlange = false;
};

struct Result {
    double kF = 0, m1 = 0, m2 = 0;
    double le = 0;         // the largest float when the load is not at the end
    double ly = 0;
    double fcr = 0;        // kN
    double lambdaF = 0, chiF = 0;
    double fRd = 0;        // kN
    double utilisation = 0;   // η2 = F_Ed / F_Rd
};

enum class Outcome {
    computed,
    // Between stiffeners whose spacing is not positive or is more than 2 mm shorter than s_s.
    stiffenerSpacing,
    // Dimensions or material that give no finite resistance.
    invalid,
};

// hw = h − tf,top − tf,bottom; m1 and ly from the loaded flange (of a force from both flanges,
// the flange that gives the smaller resistance); s_s taken as at most hw (EN 1993-1-5 6.3(1));
// m2 dropped and the lengths formed again when the slenderness comes out at 0.5 or less.
Outcome ComputeResistance(const Section& section, const Material& material, const Load& load, double ff,
                          Result& out);

// EN 1993-1-5 7.2, a force on the compression flange together with bending and axial force:
// η2 + 0.8 η1 ≤ 1.4, given as the utilisation (η2 + 0.8 η1) / 1.4.
double FlangeInteraction(double eta2, double eta1);

}  // namespace KsPatchLoading
