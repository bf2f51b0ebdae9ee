#pragma once

// The elastic critical moment of a member under its own moment diagram, for a section symmetric
// about the plane of bending and mono-symmetric across it: lateral bending u and twist φ solved as
// an eigenvalue problem on cubic beam elements, with the Wagner term of mono-symmetry, the height
// of the load and ends restrained against lateral rotation and warping alike.

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace KsCriticalMoment {

struct Member {
    double eiz = 0, git = 0, eiw = 0;   // E·I_z, G·I_T (kNm²), E·I_w (kNm⁴)
    double length = 0;                  // m, between the ends
    // 0.5 to 1: the ends' rotational springs about z and against warping give the uniform-moment
    // critical moment of the length k·L (1 forks, 0.5 fixed).
    double k = 1;
    // z_j (m) where the diagram is positive and where it is negative: positive when the flange that
    // the moment compresses is the larger one.
    double zjPositive = 0, zjNegative = 0;
    // Height of the load's point of application above the shear centre (m), against the direction in
    // which the loads act: positive destabilises.
    double zg = 0;
};

// The diagram m(ξ), ξ = x/L, and its slope dm/dξ; the transverse load is −m''. kinks: the ξ where
// the slope jumps (point loads, the corners of a diagram straight between sections); the elements
// take their nodes there and integrate each side apart. Answers the least positive factor λ at
// which λ·m buckles, in the moment's unit when the largest |m| is 1; 0 when none is found.
double CriticalFactor(const Member& member, const std::function<double(double)>& m,
                      const std::function<double(double)>& slope, const std::vector<double>& kinks = {});

// What one search of the critical factor leaves for the next of the same member and diagram: its
// coarser mesh, and the mode found there, from which the next search on that mesh starts.
struct Search {
    std::vector<double> nodes, mode;
    std::vector<char> split;
    bool fixed = false, holdsWarping = false;
};

// As above, the search started from the mode `search` holds where it was found on the same mesh
// (another z_j, or none), and that search's mode left there. enough > 0: where the factor is shown
// to be at least `enough` by the inertia of both meshes' pencils below it and the mode's Rayleigh
// quotient, without solving, answers +∞.
double CriticalFactor(const Member& member, const std::function<double(double)>& m,
                      const std::function<double(double)>& slope, const std::vector<double>& kinks, Search& search,
                      double enough = 0);

// A member whose section changes along it: pieces along ξ, each with its own constants (z_j and
// z_g as in Member), the first from ξ = 0, each to where the next one starts. The elements take
// nodes at the pieces' ends; u, φ and their slopes run on across them.
struct Piece {
    double from = 0;   // ξ
    double eiz = 0, git = 0, eiw = 0;
    double zjPositive = 0, zjNegative = 0;
    double zg = 0;
};
struct SteppedMember {
    std::vector<Piece> pieces;
    double length = 0;   // m
    double k = 1;        // as Member's, the end springs of the end pieces' stiffnesses
};

// As above, with the same meshes, convergence and bound below the elastic value.
double CriticalFactor(const SteppedMember& member, const std::function<double(double)>& m,
                      const std::function<double(double)>& slope, const std::vector<double>& kinks = {});

// The critical factors of the diagrams of one member that are straight between the same sections,
// with the member's z_j (mono) and without (plain), and bounds of both over a rectangle of such
// diagrams. The diagrams are taken as given, not scaled: a factor α buckles α·(values).
class DiagramFamily {
public:
    // member: k 1 and z_g 0 (else not valid); zjPositive/zjNegative as Member's, for the diagram's
    // own signs. at: the sections' ξ, increasing, 0 first and 1 last (the kinks are the inner ones).
    DiagramFamily(const Member& member, std::vector<double> at);
    ~DiagramFamily();
    // False where no bounds are formed: k ≠ 1 or z_g ≠ 0, fewer than two sections, a member the
    // elements do not take, or zjPositive + zjNegative > 0 (the Wagner term is then not convex in
    // the moment). Solve answers 0 then.
    bool Valid() const { return m_meshes != nullptr; }
    struct Solved;   // the values, each mesh's value and what its mode gives the bounds, the local bound
    // The diagram with `values` at the sections (kNm): mono and plain are the factors α that
    // CriticalFactor answers for the same diagram, i.e. CriticalFactor(member, m/|largest|·sign, ...)
    // with z_j swapped where the largest value is negative, divided by |largest| (the check scales
    // its diagram so); 0 where none is found or all values are 0.
    std::shared_ptr<const Solved> Solve(const std::vector<double>& values) const;
    static double Mono(const Solved& solved);
    static double Plain(const Solved& solved);
    // The diagrams (1−a)(1−b)·c[0] + (1−a)b·c[1] + a(1−b)·c[2] + ab·c[3] for a0 ≤ a ≤ a1, b0 ≤ b ≤ b1
    // (0 ≤ a0 ≤ a1 ≤ 1, likewise b; c solved by this family): monoLeast at or below the mono factor
    // Solve would answer for each of them, plainMost at or above the plain factor, each to a
    // millionth of margin for the searches' own tolerances (monoLeast 0 / plainMost +∞ where
    // nothing is known). A diagram all 0 has no factor (Solve's 0) and none to bound.
    void Bound(const std::array<const Solved*, 4>& c, double a0, double a1, double b0, double b1, double& monoLeast,
               double& plainMost) const;

private:
    struct Meshes;
    std::unique_ptr<const Meshes> m_meshes;
    std::vector<double> m_at;
};

// M_cr under uniform moment of the length k·L without mono-symmetry:
// π²EI_z/(kL)²·√(EI_w/EI_z + (kL)²GI_T/(π²EI_z)).
double UniformMomentCritical(const Member& member);

}  // namespace KsCriticalMoment
