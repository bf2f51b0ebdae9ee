#pragma once

// The load patterns that may give the largest lateral-torsional values of a member whose I-profile
// has unequal flanges and a lateral-torsional length, without axial force. Its M_cr is that of
// each pattern's own diagram (the formula's, or the elastic value of the diagram with the Wagner
// term scaled by C1 over the diagram's elastic C1), so χ_LT follows the pattern. The member's
// patterns are grouped as the pattern choice groups them: the loads on either side of the member
// move its diagram along one direction each, so every pattern of a plane (the other entries' choices)
// lies in a rectangle of two numbers, and a box (the nearest entries of each side held, the rest
// free) in a smaller one whose four corners are patterns themselves. The corners are solved
// exactly; the critical factors over the box are bounded from them (KsCriticalMoment::DiagramFamily),
// and with them every value the member's lateral-torsional check takes from χ_LT: of each section
// and either sign of its moment, M_y/χ_LT ((6.62) and the lateral-torsional value, N = 0) and
// C_my·M_y/χ_LT ((6.61), Table B.3's C_my bounded over the box, and by the largest C_my·M_y the
// C_m,y search finds over the plane). Where the bounds show that every pattern of a box takes the
// formula's M_cr (both signs of moment, its own value no lower), χ_LT is one over the box: M_y/χ_LT
// is largest at a corner and C_my·M_y/χ_LT where the C_m,y search over the box finds it. A pattern
// whose λ̄_LT stays at or below λ̄_LT,0 shows none of these values (the check leaves lateral-torsional
// buckling out, and (6.61) and (6.62) with it): its values are none, and a box whose least M_cr
// keeps every pattern there is bounded by none. A box that cannot pass the largest value a solved
// pattern reaches is dropped; the others are split, nearest entries first.

#include <cstddef>
#include <utility>
#include <vector>

class CStaalKapStavRec;
class CStalEuroStavKsElem;

namespace KsMonoSymmetricChoice {

struct Entry {
    std::vector<double> unit;     // the check's M_y (kNm) at factor 1, per check section in the member's order
    std::vector<float> factors;   // the choices
    int fixed = -1;               // the choice the set holds, or −1
};

struct Member {
    CStalEuroStavKsElem* member = nullptr;
    CStaalKapStavRec* capacity = nullptr;   // of the combination: C1, C2, C3 and z_g as typed
    std::vector<double> positions;          // mm from the member's start, per check section
    double length = 0;                      // the member's length, mm
    // As KsMomentFactorBounds::Member's: a moment (kNm) at or above which the check's moment
    // utilisation surely counts, and one below which it is surely stored as 0.
    double countingMoment = 0, deadMoment = 0;
    std::vector<Entry> entries;
    // The two groups of entries whose moments on the member are parallel, each entry with its
    // multiple of the group's direction; `others`: the rest of the entries that move the member,
    // taken choice by choice. Entries in none of them stay at their first (or held) choice.
    std::vector<std::pair<std::size_t, double>> sides[2];
    std::vector<std::size_t> others;
    // The member's class may change with the pattern: a section's class follows the sign of its
    // moment, and some pattern may lack the sign of the larger. Its values are then sought per set
    // of the signs the sections show (both, either alone), each of one class.
    bool byType = false;
};

// The patterns (one choice per entry) that may give the largest value of some section or of the
// member: every pattern solved within a few millionths of a largest value (with byType, of its
// set of signs), and every one solved whose set a section's rounding decides. False where the
// member is not one this search bounds (a load height, C3 typed, moments not straight between
// sections in order, a Wagner term not convex in the moment, more than 64 planes) or it would take
// too long; every pattern decides then.
bool PatternsThatMayGovern(const Member& member, std::vector<std::vector<unsigned char>>& patterns);

}  // namespace KsMonoSymmetricChoice
