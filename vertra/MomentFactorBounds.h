#pragma once

// Where a member is checked for lateral-torsional buckling without axial force, the value of
// (6.61) at a section is C_m,y · M_y,Ed / (χ_LT · M_y,Rk / γ_M1): C_m,y (EN 1993-1-1 Table B.3, or
// under Annex A C_my,0 of Table A.2 raised by the section's ε_y) follows the shape of the member's
// moment diagram, so the largest value over the load patterns need not be reached where the
// moment is largest. These bounds tell which patterns can still
// reach it: over a set of patterns, every moment, the diagram values the check engine derives
// from the moments, and C_m,y as the engine forms it from them are enclosed in ranges (the
// engine's float roundings and each branch it may take included), and a set whose bound stays
// below a value some pattern surely reaches cannot hold the largest. Affine forms carry each value's
// part along the directions in which the set's patterns move the diagram, so that C_m,y and |M_y|
// pulling against each other near a largest value inside the set's range cancel in their product;
// where Table B.3's branch is not settled over the set, each branch it may take has its own forms,
// bounded over the part of the set where the branch holds. No records here.

#include "EuroStavKontroll.h"

#include <cstddef>
#include <vector>

namespace KsMomentFactorBounds {

struct Range {
    double lo = 0, hi = 0;
};

// The diagram values of AnalyseMoments (kNm) that the moment factor takes, each as a range over a
// set of diagrams; and by how much the highest moment passes each end moment and each end moment
// the lowest (0 at least), which tell whether the extreme lies inside the span.
struct DiagramRange {
    int count = 0;
    Range m1, m2, sumDeviation, largestDeviation, highestMoment, lowestMoment, midMoment;
    Range aboveFirst, aboveLast, belowFirst, belowLast;
};

// Encloses C_m,y as the check engine forms it (Annex B, Table B.3) from the values it stores of
// a diagram in the range: the span moment, the shape coefficient, ψ of the end moments, and C_m
// itself, each a float.
Range EquivalentFactorRange(const DiagramRange& diagram);

// Annex A's moment factor of a member without axial force: C_my,0 of Table A.2 at N = 0 (0.79 +
// 0.21ψ for a diagram the engine takes as straight, else 1), stored as a float; where the check
// raises it by ε_y (when λ̄_0 passes 0.2√C1, `raised` yes), each section's C_my is that of
// CEuroStavKontroll::GetRaisedMomentFactor with N = 0, the member's W and A and a_LT.
struct AnnexA {
    enum Raised { no, yes };
    bool applies = false;
    Raised raised = no;
    double modulus = 0, area = 0, aLT = 0;
};
Range AnnexAFactorRange(const DiagramRange& diagram);
Range RaisedFactorRange(const AnnexA& annexA, Range factor, Range moment);

// A value that takes, in C_m,y's place, a function of it that rises with it: Annex B's k_zy of a
// member under lateral-torsional buckling and axial compression (Table B.2), as the check engine
// forms it from C_m,y and the member's other inputs, u_N known to lie within [uNLo, uNHi] (k_zy
// falls as u_N rises).
struct Transform {
    CEuroStavKontroll::InteractionInput input;
    double uNLo = 0, uNHi = 0;
};
Range TransformedRange(const Transform& t, Range factor);

// One member's design moments about y over a combination's load patterns: each check section's
// moment is the sum over the entries of the entry's chosen factor times its unit moment.
struct Entry {
    std::vector<double> unit;     // kNm at factor 1, per check section
    std::vector<float> factors;   // the choices
};
// A search kept for the next set of a member is reused only where every field below but the
// counts' numbers is equal: a field added here joins that comparison (Search::Reuses).
struct Member {
    std::vector<double> positions;  // mm from the member's start, of its check sections in order
    double length = 0;              // mm
    std::vector<Entry> entries;
    // The check stores a section's moment utilisation below 0.005 as 0: a moment at or above
    // countingMoment (kNm) surely gives one that counts, one below deadMoment surely gives 0.
    double countingMoment = 0, deadMoment = 0;
    AnnexA annexA;  // the factor of Annex A where it applies, else Table B.3's
    // Per check section, the function of Table B.3's C_m,y that each section's value takes; none:
    // C_m,y itself.
    std::vector<Transform> transforms;
    // Choices counted over a set of entries: exactly `count` of `entries` (indexes into `entries`) take
    // the choice `choice`; the patterns searched are those that meet every count.
    struct Count { std::vector<std::size_t> entries; unsigned char choice = 0; std::size_t count = 0; };
    std::vector<Count> counts;
};

// The patterns (one choice per entry) that may give the largest C_m,y·|M_y| of some check
// section, or of the member over its sections (C_m,y of the section under Annex A, or its
// transform): for each, the first found of those whose values
// agree within 4·10⁻⁶ (the search does not tell them apart), and every pattern that may pass it by
// more. False when the search would take more than nodeLimit sets of patterns (in its coarse first
// pass or in the exact one).
// With counts, all of this holds over the patterns that meet every count, and every pattern returned
// meets them; false too when the counts cannot be met or are ill-formed (a count above its entries, an
// entry out of range, in two counts, with fewer than two choices or without the counted one). Of
// patterns that differ only in entries that move no moment (their values are the same), one stands.
// Seeds (one choice per entry): patterns to start from in place of the search's own first descent
// and coarse pass, such as those an earlier search of the member returned under other counts or
// another axial force. A seed that meets every count is taken; one that misses a single count by
// one entry is moved to meet it (a few switches of one entry tried: of those of most influence, and
// of least); any other, and a repeat of an earlier one, is dropped. They change only how soon the
// search prunes, never what it guarantees. With counts, what the bounds take from the entries
// is kept (per thread, for the last two members) for a member that differs only in the counts'
// numbers, as the sets of one member do.
bool PatternsThatMayGovern(const Member& member, std::size_t nodeLimit,
                           std::vector<std::vector<unsigned char>>& patterns,
                           const std::vector<std::vector<unsigned char>>& seeds = {});

}  // namespace KsMomentFactorBounds
