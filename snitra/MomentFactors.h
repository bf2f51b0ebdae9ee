#pragma once

// The lateral-torsional buckling factors C1, C2, C3 and the correction factor kc of a moment
// diagram, and the moment coefficient of an interaction diagram: pure functions of the diagram
// type, ψ and the effective-length factor k.

namespace KsMomentFactors {

struct CFactors {
    double c1 = 0, c2 = 0, c3 = 0, kc = 0;
};

// Diagram types 1 to 6 (1: end moments with ratio psi); k the effective-length factor of lateral
// torsional buckling. Below k = 1 the values move from those at k = 1 towards those at k = 0.5,
// k taken as at least 0.5. False for any other type.
bool ComputeCFactors(int type, double psi, double k, CFactors& out);

// The moment diagram of types 1 to 6 at ξ = x/L with its largest moment 1 where the type's design
// moment is (the ends of types 3 and 5, which type 5 also reaches at midspan with −1), and its
// slope dm/dξ: 1 end moments 1 and ψ, 2 a uniform load, 3 that with fixed ends, 4 a point load at
// midspan, 5 that with fixed ends, 6 two equal point loads at the quarter points. False for any
// other type.
bool Diagram(int type, double psi, double xi, double& m, double& slope);

// The coefficient of interaction diagram types 1 to 10; 0 for any other type.
double MomentCoefficient(int type);

}  // namespace KsMomentFactors
