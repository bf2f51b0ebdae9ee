// The bounds that tell which load patterns may give a member's largest value of (6.61) under
// lateral-torsional buckling, against the check engine's own rules applied pattern by pattern:
// the diagram values of the design rules, ψ of the capacity record and C_m of Table B.3 as the
// check engine forms it, all through the floats the check stores. Random members of 2 to 23 check
// sections carry entries shaped like real ones (end moments, span loads, point loads) with the
// factor choices of permanent and span-wise imposed loads.

#include "CapacityRecords.h"
#include "DesignRules.h"
#include "EuroStavKontroll.h"
#include "MomentFactorBounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {
using namespace KsMomentFactorBounds;

struct Engine {
    double cm = 0;
    std::vector<double> values;  // per section, then the member
};

// Annex B's k_zy for a member under lateral-torsional buckling with axial compression: the
// member's inputs (χ_y, χ_z, λ̄_z, its class), and each section's u_N (N over N_Rk/γ_M1).
struct TableB2 {
    bool applies = false;
    CEuroStavKontroll::InteractionInput input;
    std::vector<double> uN;
};

// The engine's own k_zy of a section from C_m,y.
double EnginesKzy(const TableB2& b2, std::size_t section, double cm)
{
    CEuroStavKontroll::InteractionInput in = b2.input;
    in.cmy = cm;
    in.uN = b2.uN[section];
    return CEuroStavKontroll::GetInteractionFactors(in).kzy;
}

// What the check makes of one pattern's moments: C_m,y and C_m,y · u of each section and the
// largest over the member, u being the stored moment utilisation (0 below 0.005). Under Annex A
// C_m,y is C_my,0 of Table A.2 at N = 0 (N_cr of buckling about y, or none), raised section by
// section where the member says so.
Engine Check(const Member& member, const std::vector<float>& moments, double resistance, double ncr = 0,
             const TableB2& b2 = {})
{
    const std::size_t n = moments.size();
    std::vector<double> m(moments.begin(), moments.end());
    const KsDesignRules::MomentDiagram d =
        KsDesignRules::AnalyseMoments(member.positions.data(), m.data(), n, static_cast<float>(member.length));
    CStaalKapStavEuroRec record;
    const float m1 = static_cast<float>(d.m1), m2 = static_cast<float>(d.m2);
    const float psi = record.GetPsi(m1, m2, 0, false);
    const float span = static_cast<float>(KsDesignRules::SpanMoment(
        d, member.annexA.applies ? KsDesignRules::SpanReading::tableA2 : KsDesignRules::SpanReading::tableB3));
    const float shape = static_cast<float>(KsDesignRules::ShapeCoefficient(d));
    Engine e;
    const AnnexA& a = member.annexA;
    e.cm = static_cast<float>(a.applies ? CEuroStavKontroll::GetCmi0(m1, span, m2, psi, shape, 0.0, ncr)
                                        : CEuroStavKontroll::GetCm(m1, span, m2, psi, shape));
    double member_ = 0;
    for (std::size_t s = 0; s < n; ++s) {
        float u = static_cast<float>(std::fabs(moments[s]) / resistance);
        if (u < 0.005f)
            u = 0;
        double cm = a.applies && a.raised == AnnexA::yes
                        ? CEuroStavKontroll::GetRaisedMomentFactor(e.cm, moments[s], 0.0, a.area, a.modulus, a.aLT)
                        : e.cm;
        if (b2.applies)
            cm = EnginesKzy(b2, s, e.cm);
        e.values.push_back(static_cast<float>(cm * u));
        member_ = std::max(member_, e.values.back());
    }
    e.values.push_back(member_);
    return e;
}

// A member of 500 mm times shortest to 24, with fewest to 23 sections evenly along it.
Member EvenSections(std::mt19937& rng, int shortest, int fewest)
{
    auto pick = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    Member member;
    member.length = static_cast<float>(500.0 * pick(shortest, 24));
    const int count = pick(fewest, 23);
    for (int i = 0; i < count; ++i)
        member.positions.push_back(static_cast<float>(member.length * i / (count - 1)));
    return member;
}

// A member of the seed: sections along a span (its ends included, some pairs 0.3 mm apart as at a
// change of geometry), entries of end moments, uniform and partial loads and point loads.
Member RandomMember(std::mt19937& rng, double resistance)
{
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    auto pick = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    Member member = EvenSections(rng, 2, 2);
    const int count = static_cast<int>(member.positions.size());
    if (count > 4) {
        const int at = pick(1, count - 3);
        member.positions[static_cast<std::size_t>(at) + 1] = static_cast<float>(member.positions[static_cast<std::size_t>(at)] + 0.3);
    }
    const double L = member.length;
    const bool pinnedStart = pick(0, 2) == 0, pinnedEnd = pick(0, 2) == 0;
    const int entries = pick(1, 9);
    for (int k = 0; k < entries; ++k) {
        Entry entry;
        const int kind = pick(0, 3);
        const double a = pinnedStart ? 0.0 : uniform(-100, 100), b = pinnedEnd ? 0.0 : uniform(-100, 100);
        const double q = uniform(-80, 80), x0 = uniform(0.1, 0.9) * L;
        for (double x : member.positions) {
            const double chord = a * (1 - x / L) + b * x / L;
            double value = chord;
            if (kind == 1)
                value += 4 * q * x / L * (1 - x / L);
            else if (kind == 2)
                value += q * (x < x0 ? x * (L - x0) : x0 * (L - x)) / (L * L) * 4;
            else if (kind == 3)
                value = chord * 1e-4;  // a far span's part: small and in the ratio of the ends
            entry.unit.push_back(value);
        }
        switch (pick(0, 3)) {
        case 0: entry.factors = {1.35f, 1.0f}; break;
        case 1: entry.factors = {1.5f, 0.0f}; break;
        case 2: entry.factors = {0.0f, 1.05f}; break;
        default: entry.factors = {1.2f}; break;
        }
        member.entries.push_back(entry);
    }
    member.countingMoment = 0.005 * resistance * (1 + 1e-5);
    member.deadMoment = 0.005 * resistance * (1 - 1e-5);
    return member;
}

// Annex A for the member at random: C_my,0 raised or not, W over ten decades (the raise from slight
// to nearly all the way to 1), a_LT up to 1; with N_cr of buckling about y or none.
double RandomAnnexA(std::mt19937& rng, Member& member)
{
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    member.annexA.applies = true;
    member.annexA.raised = uniform(0, 1) < 0.7 ? AnnexA::yes : AnnexA::no;
    member.annexA.modulus = std::pow(10.0, uniform(-4, 6));
    member.annexA.area = uniform(1, 100);
    member.annexA.aLT = uniform(0, 1);
    return uniform(0, 1) < 0.5 ? CEuroStavKontroll::largest : -uniform(100, 1e5);
}

// Table B.2's k_zy for the member at random (buckling about z governing C_my's floor or not, λ̄_z
// either side of 0.4, class 1 or 3), each section's value k_zy·u in C_m,y·u's place.
TableB2 RandomTableB2(std::mt19937& rng, Member& member)
{
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    TableB2 b2;
    b2.applies = true;
    CEuroStavKontroll::InteractionInput& in = b2.input;
    in.method = CEuroStavKontroll::methodAnnexB;
    in.sectionClass = uniform(0, 1) < 0.7 ? 1 : 3;
    in.bucklingY = in.bucklingZ = true;
    in.torsionalDeformation = true;
    in.lambdaY = 0.5;
    in.lambdaZ = uniform(0.1, 1.6);
    in.chiY = uniform(0.3, 1);
    in.chiZ = uniform(0.2, 1);
    for (std::size_t s = 0; s < member.positions.size(); ++s) {
        b2.uN.push_back(uniform(0, 0.25));
        member.transforms.push_back({in, b2.uN.back(), b2.uN.back()});
    }
    return b2;
}

// Every pattern's check moments, in the order of an odometer over the entries.
std::vector<std::vector<unsigned char>> AllPatterns(const Member& member)
{
    std::vector<std::vector<unsigned char>> all(1, std::vector<unsigned char>(member.entries.size(), 0));
    for (std::size_t e = 0; e < member.entries.size(); ++e) {
        std::vector<std::vector<unsigned char>> next;
        for (const auto& p : all)
            for (std::size_t c = 0; c < member.entries[e].factors.size(); ++c) {
                next.push_back(p);
                next.back()[e] = static_cast<unsigned char>(c);
            }
        all = std::move(next);
    }
    return all;
}

std::vector<float> MomentsOf(const Member& member, const std::vector<unsigned char>& pattern)
{
    std::vector<float> moments(member.positions.size());
    for (std::size_t s = 0; s < moments.size(); ++s) {
        double sum = 0;
        for (std::size_t e = 0; e < member.entries.size(); ++e)
            sum += static_cast<double>(member.entries[e].factors[pattern[e]]) * member.entries[e].unit[s];
        moments[s] = static_cast<float>(sum);
    }
    return moments;
}

DiagramRange PointDiagram(const Member& member, const std::vector<float>& moments)
{
    std::vector<double> m(moments.begin(), moments.end());
    const KsDesignRules::MomentDiagram d =
        KsDesignRules::AnalyseMoments(member.positions.data(), m.data(), m.size(), static_cast<float>(member.length));
    DiagramRange r;
    r.count = d.count;
    r.m1 = {d.m1, d.m1};
    r.m2 = {d.m2, d.m2};
    r.sumDeviation = {d.sumDeviation, d.sumDeviation};
    r.largestDeviation = {d.largestDeviation, d.largestDeviation};
    r.highestMoment = {d.highestMoment, d.highestMoment};
    r.lowestMoment = {d.lowestMoment, d.lowestMoment};
    r.midMoment = {d.midMoment, d.midMoment};
    r.aboveFirst = {d.highestMoment - d.m1, d.highestMoment - d.m1};
    r.aboveLast = {d.highestMoment - d.m2, d.highestMoment - d.m2};
    r.belowFirst = {d.m1 - d.lowestMoment, d.m1 - d.lowestMoment};
    r.belowLast = {d.m2 - d.lowestMoment, d.m2 - d.lowestMoment};
    return r;
}

void Enclose(Range& into, Range r)
{
    into.lo = std::min(into.lo, r.lo);
    into.hi = std::max(into.hi, r.hi);
}
}  // namespace

// The range of C_m over a set of diagrams holds the engine's C_m of each: for each diagram alone,
// and for the hull of the diagram values of a random set of a member's patterns. Every other
// member takes Annex A, whose raised C_my of each section lies in the range of the raise over the
// section's moments too.
TEST(MomentFactorBoundsTest, TheFactorsRangeHoldsTheEnginesFactorOfEveryDiagramInIt)
{
    std::mt19937 rng(20261215);
    int widths = 0;
    for (int trial = 0; trial < 800; ++trial) {
        Member member = RandomMember(rng, 300);
        const double ncr = trial % 2 ? RandomAnnexA(rng, member) : 0.0;
        auto rangeOf = [&](const DiagramRange& d) { return trial % 2 ? AnnexAFactorRange(d) : EquivalentFactorRange(d); };
        const std::size_t n = member.positions.size();
        std::vector<Range> sectionMoments(n, Range{1e300, -1e300});
        std::vector<std::vector<double>> raised(n);
        auto raisedOf = [&](double cm, float moment) {
            return member.annexA.raised == AnnexA::yes
                       ? CEuroStavKontroll::GetRaisedMomentFactor(static_cast<float>(cm), moment, 0.0, member.annexA.area,
                                                                  member.annexA.modulus, member.annexA.aLT)
                       : static_cast<float>(cm);
        };
        const auto all = AllPatterns(member);
        DiagramRange hull;
        std::vector<double> factors;
        for (std::size_t p = 0; p < all.size(); ++p) {
            const std::vector<float> moments = MomentsOf(member, all[p]);
            const double cm = Check(member, moments, 300, ncr).cm;
            const DiagramRange one = PointDiagram(member, moments);
            const Range alone = rangeOf(one);
            ASSERT_LE(alone.lo, cm) << "trial " << trial << ", pattern " << p;
            ASSERT_GE(alone.hi, cm) << "trial " << trial << ", pattern " << p;
            for (std::size_t k = 0; trial % 2 && k < n; ++k) {
                const double value = raisedOf(cm, moments[k]);
                const Range r = RaisedFactorRange(member.annexA, alone, {moments[k], moments[k]});
                ASSERT_LE(r.lo, value) << "trial " << trial << ", pattern " << p << ", section " << k;
                ASSERT_GE(r.hi, value) << "trial " << trial << ", pattern " << p << ", section " << k;
            }
            if (alone.hi - alone.lo < 1e-5)
                ++widths;
            if (std::bernoulli_distribution(0.5)(rng) || p == 0) {
                if (factors.empty()) {
                    hull = one;
                } else {
                    Enclose(hull.m1, one.m1), Enclose(hull.m2, one.m2), Enclose(hull.sumDeviation, one.sumDeviation);
                    Enclose(hull.largestDeviation, one.largestDeviation), Enclose(hull.highestMoment, one.highestMoment);
                    Enclose(hull.lowestMoment, one.lowestMoment), Enclose(hull.aboveFirst, one.aboveFirst);
                    Enclose(hull.aboveLast, one.aboveLast), Enclose(hull.belowFirst, one.belowFirst);
                    Enclose(hull.belowLast, one.belowLast), Enclose(hull.midMoment, one.midMoment);
                }
                factors.push_back(cm);
                for (std::size_t k = 0; k < n; ++k) {
                    Enclose(sectionMoments[k], {moments[k], moments[k]});
                    raised[k].push_back(raisedOf(cm, moments[k]));
                }
            }
        }
        const Range range = rangeOf(hull);
        for (double cm : factors) {
            ASSERT_LE(range.lo, cm) << "trial " << trial;
            ASSERT_GE(range.hi, cm) << "trial " << trial;
        }
        for (std::size_t k = 0; trial % 2 && k < n; ++k) {
            const Range r = RaisedFactorRange(member.annexA, range, sectionMoments[k]);
            for (double value : raised[k]) {
                ASSERT_LE(r.lo, value) << "trial " << trial << ", section " << k;
                ASSERT_GE(r.hi, value) << "trial " << trial << ", section " << k;
            }
        }
    }
    // A single diagram's range is tight almost always: the bounds are of use.
    EXPECT_GT(widths, 0);
}

// Whether a pattern meets each of the member's counts: exactly so many of the count's entries at
// its choice.
bool MeetsCounts(const Member& member, const std::vector<unsigned char>& pattern)
{
    for (const Member::Count& count : member.counts) {
        std::size_t taken = 0;
        for (std::size_t e : count.entries)
            taken += pattern[e] == count.choice ? 1 : 0;
        if (taken != count.count)
            return false;
    }
    return true;
}

// Whether a pattern that gives the largest C_m·u of each section, and of the member, is among
// those the search keeps, or one within its tolerance of it; adds the kept and all patterns. With
// counts, "all" are the patterns that meet them, and every pattern kept must meet them. Seeds: those
// the search starts from.
void ExpectEveryLargestKept(const Member& member, double resistance, double ncr, const TableB2& b2, int trial,
                            std::size_t& kept, std::size_t& total,
                            const std::vector<std::vector<unsigned char>>& seeds = {})
{
    auto all = AllPatterns(member);
    all.erase(std::remove_if(all.begin(), all.end(), [&](const auto& p) { return !MeetsCounts(member, p); }), all.end());
    std::vector<std::vector<unsigned char>> patterns;
    ASSERT_TRUE(PatternsThatMayGovern(member, 200000, patterns, seeds)) << "trial " << trial;
    for (const auto& p : patterns)
        ASSERT_TRUE(MeetsCounts(member, p)) << "trial " << trial;
    std::vector<Engine> checks;
    for (const auto& p : all)
        checks.push_back(Check(member, MomentsOf(member, p), resistance, ncr, b2));
    const std::size_t objectives = member.positions.size() + 1;
    for (std::size_t j = 0; j < objectives; ++j) {
        double largest = 0;
        for (const Engine& e : checks)
            largest = std::max(largest, e.values[j]);
        if (largest == 0)
            continue;  // every pattern gives 0: the first and the last stand for them
        // Values within the search's tolerance (4·10⁻⁶) count as equal, and of equal values any
        // one may stand: the largest kept is within it of the largest.
        double best = 0;
        for (std::size_t p = 0; p < all.size(); ++p)
            if (std::find(patterns.begin(), patterns.end(), all[p]) != patterns.end())
                best = std::max(best, checks[p].values[j]);
        ASSERT_GE(best, largest * (1 - 5e-6)) << "trial " << trial << ", objective " << j;
    }
    kept += patterns.size();
    total += all.size();
}

// An inner or end span of a continuous beam under one to three span-wise cases: each case loads the
// span itself (uniformly or at a point, with the end moments of a restrained span) and the spans on
// either side, whose parts reach the member as straight lines of one ratio per side (the carry-over
// through the spans between), falling by about a quarter a span and changing sign span by span. Their
// units agree with the exact ratio to the statics' float precision.
Member ContinuousSpan(std::mt19937& rng, double resistance)
{
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    auto pick = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    Member member = EvenSections(rng, 6, 5);
    const double L = member.length;
    const bool pinnedStart = pick(0, 3) == 0, pinnedEnd = !pinnedStart && pick(0, 3) == 0;
    const int cases = pick(1, 3);
    const int left = pinnedStart ? 0 : pick(1, 4), right = pinnedEnd ? 0 : pick(1, 4);
    const double leftRatio = uniform(0.2, 0.3), rightRatio = uniform(0.2, 0.3);
    auto noise = [&](double v) { return v * (1 + uniform(-3e-8, 3e-8)); };
    // The permanent load of every span, one choice.
    auto own = [&](double q, double x0, int kind) {
        Entry entry;
        const double a = pinnedStart ? 0.0 : -q / 10, b = pinnedEnd ? 0.0 : -q / 10;
        for (double x : member.positions) {
            double value = a * (1 - x / L) + b * x / L;
            value += kind == 0 ? 4 * q / 8 * x / L * (1 - x / L) : q / 4 * (x < x0 ? x / x0 : (L - x) / (L - x0));
            entry.unit.push_back(noise(value));
        }
        return entry;
    };
    Entry permanent = own(uniform(10, 60), 0, 0);
    permanent.factors = {1.35f};
    member.entries.push_back(permanent);
    for (int c = 0; c < cases && member.entries.size() < 14; ++c) {
        const int kind = pick(0, 1);
        const double q = uniform(20, 120);
        Entry span = own(q, uniform(0.2, 0.8) * L, kind);
        span.factors = {1.5f, 0.0f};
        member.entries.push_back(span);
        for (int side = 0; side < 2; ++side) {
            const double ratio = side == 0 ? leftRatio : rightRatio;
            for (int j = 1; j <= (side == 0 ? left : right) && member.entries.size() < 14; ++j) {
                const double size = q / 12 * uniform(0.7, 1.0) * std::pow(ratio, j - 1) * (j % 2 ? -1 : 1);
                Entry far;
                for (double x : member.positions) {
                    const double t = side == 0 ? x / L : 1 - x / L;
                    far.unit.push_back(noise(size * ((1 - t) - ratio * t)));
                }
                far.factors = {1.5f, 0.0f};
                member.entries.push_back(far);
            }
        }
    }
    member.countingMoment = 0.005 * resistance * (1 + 1e-5);
    member.deadMoment = 0.005 * resistance * (1 - 1e-5);
    return member;
}
// A pattern that gives the largest C_m·u of a section, or of the member, is among those the search
// keeps, or one within its tolerance of it; and the search keeps far fewer than all. Every other
// member takes Annex A; of the rest, every third takes Table B.2's k_zy·u in C_m·u's place.
// `trials` members of one family drawn from `seed`, each through ExpectEveryLargestKept, the search
// keeping under a quarter of all their patterns; make(rng, trial, resistance, ncr, b2) draws each.
template <class Make>
void ExpectFamilyKept(unsigned seed, int trials, const Make& make)
{
    std::mt19937 rng(seed);
    std::size_t kept = 0, total = 0;
    for (int trial = 0; trial < trials; ++trial) {
        double resistance = 0, ncr = 0;
        TableB2 b2;
        const Member member = make(rng, trial, resistance, ncr, b2);
        ExpectEveryLargestKept(member, resistance, ncr, b2, trial, kept, total);
        if (::testing::Test::HasFatalFailure())
            return;
    }
    EXPECT_LT(kept * 4, total);
}

TEST(MomentFactorBoundsTest, APatternOfEveryLargestValueIsKept)
{
    ExpectFamilyKept(7, 600, [](std::mt19937& rng, int trial, double& resistance, double& ncr, TableB2& b2) {
        resistance = trial % 3 == 0 ? 5000.0 : 300.0;
        Member member = RandomMember(rng, resistance);
        ncr = trial % 2 ? RandomAnnexA(rng, member) : 0.0;
        b2 = trial % 6 == 0 ? RandomTableB2(rng, member) : TableB2{};
        return member;
    });
}


// The same for spans of continuous beams, whose loads beyond the span move its diagram in one
// direction per side: where C_m·u is largest between the corners, the search must still find it.
// Every third member takes Table B.2's k_zy·u in C_m·u's place.
TEST(MomentFactorBoundsTest, APatternOfEveryLargestValueOfAContinuousBeamsSpanIsKept)
{
    ExpectFamilyKept(11, 400, [](std::mt19937& rng, int trial, double& resistance, double&, TableB2& b2) {
        resistance = trial % 3 == 0 ? 2000.0 : 300.0;
        Member member = ContinuousSpan(rng, resistance);
        b2 = trial % 3 == 1 ? RandomTableB2(rng, member) : TableB2{};
        return member;
    });
}

// A span of a strut under second order with its initial bow: the bow's moment a half wave either
// way (the two sides the run tries), with the end moments it brings where the ends are held; end
// moments of either sign, as from loads beyond the span; a uniform and a point load. Within a set of
// patterns the larger end moment (ψ's) changes, the span moment passes the larger end moment or not,
// and the shape coefficient crosses between Table B.3's cases of a uniform and of a point load.
Member BowedSpan(std::mt19937& rng, double resistance)
{
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    auto pick = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    Member member;
    member.length = static_cast<float>(500.0 * pick(6, 24));
    const int count = pick(5, 23);
    for (int i = 0; i < count; ++i)
        member.positions.push_back(static_cast<float>(member.length * i / (count - 1)));
    const double L = member.length;
    const bool pinnedStart = pick(0, 5) == 0, pinnedEnd = !pinnedStart && pick(0, 5) == 0;
    auto add = [&](std::vector<float> factors, auto shape) {
        Entry entry;
        entry.factors = std::move(factors);
        for (double x : member.positions)
            entry.unit.push_back(shape(x / L) * (1 + uniform(-3e-8, 3e-8)));
        member.entries.push_back(entry);
    };
    auto ends = [&](double a, double b, double t) { return (pinnedStart ? 0.0 : a) * (1 - t) + (pinnedEnd ? 0.0 : b) * t; };
    for (int k = pick(1, 2); k > 0; --k) {
        const double bow = uniform(30, 100), a = uniform(-0.6, 0.6) * bow, b = uniform(-0.6, 0.6) * bow;
        add({1.0f, -1.0f}, [&](double t) { return bow * std::sin(3.141592653589793 * t) + ends(a, b, t); });
    }
    const std::vector<std::vector<float>> choices = {{1.5f, 0.0f}, {1.35f, 1.0f}, {-1.0f, 1.0f}};
    for (int k = pick(2, 4); k > 0; --k) {
        const double a = uniform(-60, 60), b = uniform(-60, 60);
        add(choices[static_cast<std::size_t>(pick(0, 2))], [&](double t) { return ends(a, b, t); });
    }
    const double q = uniform(-60, 60), ra = uniform(0, 0.15), rb = uniform(0, 0.15);
    add({1.5f, 0.0f}, [&](double t) { return 4 * q * t * (1 - t) - ends(q * ra, q * rb, t); });
    const double p = uniform(-60, 60), t0 = uniform(0.2, 0.8);
    add({1.5f, 0.0f}, [&](double t) { return p * (t < t0 ? t / t0 : (1 - t) / (1 - t0)) - ends(p * ra, p * rb, t); });
    member.countingMoment = 0.005 * resistance * (1 + 1e-5);
    member.deadMoment = 0.005 * resistance * (1 - 1e-5);
    return member;
}

// The same for struts' spans with the bow on either side: the larger end moment, the span moment
// against it and the shape's case change within the sets the search bounds. Every fourth member
// takes Table B.2's k_zy·u in C_m·u's place.
TEST(MomentFactorBoundsTest, APatternOfEveryLargestValueOfABowedSpanIsKept)
{
    ExpectFamilyKept(17, 1000, [](std::mt19937& rng, int trial, double& resistance, double&, TableB2& b2) {
        resistance = trial % 3 == 0 ? 2000.0 : 300.0;
        Member member = BowedSpan(rng, resistance);
        b2 = trial % 4 == 3 ? RandomTableB2(rng, member) : TableB2{};
        return member;
    });
}

// A member whose entries share a few diagram shapes, each entry a multiple of one (either sign,
// three decades, to the statics' float precision): the free entries move the diagram along a few
// directions, at times more than four, with two or three choices each, a negative one among them.
// The shapes: end moments, a uniform load, a point load, a cantilever's curve, a moment load's jump,
// waves that change sign; ends pinned at random. Up to `sections` sections, evenly spaced or not, and
// the loads scaled by `scale`; at most 4096 patterns.
Member SharedShapes(std::mt19937& rng, double resistance, int sections, bool uneven, double scale)
{
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    auto pick = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    Member member;
    member.length = static_cast<float>(500.0 * pick(2, 24));
    const double L = member.length;
    const int count = pick(2, sections);
    for (int i = 0; i < count; ++i)
        member.positions.push_back(static_cast<float>(L * i / (count - 1)));
    for (int i = 1; uneven && i < count - 1; ++i)
        member.positions[i] = static_cast<float>(member.positions[i - 1] + (L - member.positions[i - 1]) * uniform(0.02, 0.6));
    const bool pinnedStart = pick(0, 2) == 0, pinnedEnd = pick(0, 2) == 0;
    std::vector<std::vector<double>> shapes(static_cast<std::size_t>(pick(1, 6)));
    for (std::vector<double>& shape : shapes) {
        const int kind = pick(0, 5);
        const double a = pinnedStart ? 0.0 : uniform(-100, 100), b = pinnedEnd ? 0.0 : uniform(-100, 100);
        const double q = uniform(-80, 80), x0 = uniform(0.05, 0.95) * L, waves = uniform(0.5, 2);
        for (double x : member.positions) {
            const double t = x / L;
            double v = a * (1 - t) + b * t;
            if (kind == 1)
                v += 4 * q * t * (1 - t);
            else if (kind == 2)
                v += q * (x < x0 ? x * (L - x0) : x0 * (L - x)) / (L * L) * 4;
            else if (kind == 3)
                v = q * (1 - t) * (1 - t);
            else if (kind == 4)
                v = q * (x < x0 ? t : t - 1);
            else if (kind == 5)
                v = q * std::sin(6.283185307179586 * waves * t);
            shape.push_back(v);
        }
    }
    const std::vector<std::vector<float>> choices = {{1.35f, 1.0f}, {1.5f, 0.0f}, {0.0f, 1.05f}, {-1.0f, 1.0f},
                                                     {0.0f, 0.7f, 1.5f}, {1.2f}, {1.5f, -0.5f}};
    std::size_t patterns = 1;
    for (int k = pick(1, 11); k > 0; --k) {
        Entry entry;
        entry.factors = choices[static_cast<std::size_t>(pick(0, 6))];
        if (patterns * entry.factors.size() > 4096)
            break;
        patterns *= entry.factors.size();
        const double multiple = scale * (pick(0, 1) ? 1 : -1) * std::pow(10.0, uniform(-2, 1));
        for (double v : shapes[static_cast<std::size_t>(pick(0, static_cast<int>(shapes.size()) - 1))])
            entry.unit.push_back(v * multiple * (1 + uniform(-3e-8, 3e-8)));
        member.entries.push_back(entry);
    }
    member.countingMoment = 0.005 * resistance * (1 + 1e-5);
    member.deadMoment = 0.005 * resistance * (1 - 1e-5);
    return member;
}

// The same where the entries share shapes: members of many sections and of two to four, sections
// spaced unevenly, loads large and loads about the smallest that count.
TEST(MomentFactorBoundsTest, APatternOfEveryLargestValueIsKeptWhereEntriesShareShapes)
{
    struct Case {
        int sections;
        bool uneven;
        double scale;
    };
    const Case cases[] = {{14, false, 1.0}, {4, false, 1.0}, {14, true, 1.0}, {14, false, 1e4}, {14, false, 1e-2}};
    std::mt19937 rng(13);
    std::size_t kept = 0, total = 0;
    for (const Case& c : cases)
        for (int trial = 0; trial < 300; ++trial) {
            const double resistance = trial % 3 == 0 ? 5000.0 : 300.0;
            const Member member = SharedShapes(rng, resistance, c.sections, c.uneven, c.scale);
            ExpectEveryLargestKept(member, resistance, 0.0, TableB2{}, trial, kept, total);
            if (HasFatalFailure())
                return;
        }
    EXPECT_LT(kept * 4, total);
}

// Counts at random over a member's entries of two or more choices: one or two counts, each over some
// of them (a span's load and those beyond it, as a column's floors push it), of the first or the
// second choice, the count anywhere from none to all; at times an entry that moves no moment (a
// push alone, as of a floor that bends another member) joins a count.
void RandomCounts(std::mt19937& rng, Member& member)
{
    auto pick = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    if (pick(0, 2) == 0 && member.entries.size() < 12) {
        Entry push;
        push.unit.assign(member.positions.size(), 0.0);
        push.factors = {1.5f, 0.0f};
        member.entries.insert(member.entries.begin() + pick(0, static_cast<int>(member.entries.size())), push);
    }
    member.counts.resize(static_cast<std::size_t>(pick(1, 2)));
    const int counts = static_cast<int>(member.counts.size());
    for (std::size_t e = 0; e < member.entries.size(); ++e) {
        const bool idle = std::all_of(member.entries[e].unit.begin(), member.entries[e].unit.end(), [](double u) { return u == 0; });
        const int into = pick(0, counts);  // the last: in none
        if (member.entries[e].factors.size() >= 2 && (idle || into < counts))
            member.counts[static_cast<std::size_t>(into % counts)].entries.push_back(e);
    }
    for (Member::Count& count : member.counts) {
        count.choice = static_cast<unsigned char>(pick(0, 1));
        count.count = static_cast<std::size_t>(pick(0, static_cast<int>(count.entries.size())));
    }
}

// A member whose diagram stays nearly straight between end moments of opposite signs (ψ at most
// −0.5), so that C_m,y mostly sits at Table B.3's floor of 0.4, under entries that reach one or two
// sections only and entries that move no moment: a section that no free entry reaches then has one
// value over a whole set of patterns. Now and then a span load that also lowers the first end's
// moment.
Member FloorMember(std::mt19937& rng, double resistance)
{
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    auto pick = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    enum Kind { straight, local, none, span };
    Member member;
    member.length = 6000;
    const int n = pick(3, 8);
    for (int i = 0; i < n; ++i)
        member.positions.push_back(member.length * i / (n - 1));
    const std::vector<std::vector<float>> choices = {{1.5f, 0.0f}, {1.35f, 1.0f}, {0.0f, 1.5f}};
    for (int e = pick(2, 8); e > 0; --e) {
        Entry entry;
        const Kind kind = static_cast<Kind>(pick(0, 3));
        const double a = uniform(-100, 100), b = -a * uniform(0.5, 1.0), q = uniform(-100, 100);
        const int at = pick(0, n - 1), at2 = pick(0, n - 1);
        for (int s = 0; s < n; ++s) {
            const double t = static_cast<double>(s) / (n - 1);
            double v = 0;
            if (kind == straight)
                v = a * (1 - t) + b * t;
            else if (kind == local)
                v = s == at || s == at2 ? q * uniform(0.001, 0.05) : 0;
            else if (kind == span)
                v = 4 * q * t * (1 - t) + (s == 0 ? uniform(-80, 0) : 0);
            entry.unit.push_back(v);
        }
        entry.factors = choices[static_cast<std::size_t>(pick(0, 2))];
        member.entries.push_back(entry);
    }
    member.countingMoment = 0.005 * resistance * (1 + 1e-5);
    member.deadMoment = 0.005 * resistance * (1 - 1e-5);
    return member;
}

// The members the counted searches are tried on: of each family above in turn.
enum class Family { single, continuous, shared, floor };
constexpr Family families[] = {Family::single, Family::continuous, Family::shared, Family::floor};
Member CountedFamilyMember(std::mt19937& rng, Family family, int trial, double resistance)
{
    return family == Family::single       ? RandomMember(rng, resistance)
           : family == Family::continuous ? ContinuousSpan(rng, resistance)
           : family == Family::shared     ? SharedShapes(rng, resistance, 14, trial % 2 == 1, 1.0)
                                          : FloorMember(rng, resistance);
}

// With counts the search keeps, of the patterns that meet them, one that gives each largest value
// or one within its tolerance of it, and keeps no other: members of each family above, some under
// Annex A, some with Table B.2's k_zy, and members whose sections keep one value over sets of
// patterns (where the first pattern of such a set need not meet the counts).
TEST(MomentFactorBoundsTest, APatternOfEveryLargestValueMeetingTheCountsIsKept)
{
    std::mt19937 rng(17);
    std::size_t kept = 0, total = 0;
    for (Family family : families)
        for (int trial = 0; trial < 300; ++trial) {
            SCOPED_TRACE(static_cast<int>(family));
            const double resistance = trial % 3 == 0 ? 2000.0 : 300.0;
            Member member = CountedFamilyMember(rng, family, trial, resistance);
            const double ncr = family == Family::single && trial % 2 ? RandomAnnexA(rng, member) : 0.0;
            const TableB2 b2 = family != Family::single && trial % 4 == 1 ? RandomTableB2(rng, member) : TableB2{};
            RandomCounts(rng, member);
            ExpectEveryLargestKept(member, resistance, ncr, b2, trial, kept, total);
            if (HasFatalFailure())
                return;
        }
    EXPECT_LT(kept * 3, total);
}

// Seeds only start the search, whatever they are: the patterns kept under the next count down or up
// (one entry off the counts), those kept without counts (they pass the counted best, and most miss
// the counts by more than one entry), patterns at random, one of the wrong size and one with a
// choice its entry lacks. Of the patterns that meet the counts, one that gives each largest value
// is still kept, and no other. So it is of every pattern where the member has no counts, from the
// same seeds.
TEST(MomentFactorBoundsTest, APatternOfEveryLargestValueMeetingTheCountsIsKeptFromAnySeeds)
{
    std::mt19937 rng(23);
    auto pick = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    std::size_t kept = 0, total = 0;
    for (Family family : families)
        for (int trial = 0; trial < 150; ++trial) {
            SCOPED_TRACE(static_cast<int>(family));
            const double resistance = trial % 3 == 0 ? 2000.0 : 300.0;
            Member member = CountedFamilyMember(rng, family, trial, resistance);
            const TableB2 b2 = family != Family::single && trial % 4 == 1 ? RandomTableB2(rng, member) : TableB2{};
            RandomCounts(rng, member);
            std::vector<std::vector<unsigned char>> seeds, found;
            Member other = member;
            for (Member::Count& count : other.counts) {
                const std::size_t was = count.count;
                for (std::size_t next : {was - 1, was + 1}) {
                    count.count = next;
                    if (next <= count.entries.size() && PatternsThatMayGovern(other, 200000, found))
                        seeds.insert(seeds.end(), found.begin(), found.end());
                }
                count.count = was;
            }
            other.counts.clear();
            ASSERT_TRUE(PatternsThatMayGovern(other, 200000, found));
            seeds.insert(seeds.end(), found.begin(), found.end());
            for (int k = 0; k < 3; ++k) {
                std::vector<unsigned char> random;
                for (const Entry& entry : member.entries)
                    random.push_back(static_cast<unsigned char>(pick(0, static_cast<int>(entry.factors.size()) - 1)));
                seeds.push_back(random);
            }
            seeds.push_back(std::vector<unsigned char>(member.entries.size() + 1, 0));
            std::vector<unsigned char> lacking(member.entries.size(), 0);
            lacking[static_cast<std::size_t>(pick(0, static_cast<int>(lacking.size()) - 1))] = 2;
            seeds.push_back(lacking);
            std::shuffle(seeds.begin(), seeds.end(), rng);
            ExpectEveryLargestKept(member, resistance, 0.0, b2, trial, kept, total, seeds);
            if (HasFatalFailure())
                return;
            std::size_t keptFree = 0, totalFree = 0;
            ExpectEveryLargestKept(other, resistance, 0.0, b2, trial, keptFree, totalFree, seeds);
            if (HasFatalFailure())
                return;
        }
    EXPECT_LT(kept * 3, total);
}

// Counts that no pattern meets, or that are ill-formed, are refused: the caller then checks every
// pattern.
TEST(MomentFactorBoundsTest, CountsThatCannotBeMetAreRefused)
{
    std::mt19937 rng(5);
    Member member = ContinuousSpan(rng, 300);
    member.entries.resize(3);
    member.entries[1].factors = member.entries[2].factors = {1.5f, 0.0f};
    ASSERT_EQ(member.entries[0].factors.size(), 1u);
    using Count = Member::Count;
    const struct {
        const char* name;
        std::vector<Count> counts;
    } cases[] = {
        {"more than its entries", {{{1, 2}, 0, 3}}},
        {"an entry beyond the member's", {{{1, 3}, 0, 1}}},
        {"an entry in two counts", {{{1, 2}, 0, 1}, {{2}, 1, 1}}},
        {"an entry twice in one count", {{{1, 1}, 0, 1}}},
        {"an entry of one choice", {{{0, 1}, 0, 1}}},
        {"a choice the entry lacks", {{{1, 2}, 2, 0}}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        member.counts = row.counts;
        std::vector<std::vector<unsigned char>> patterns;
        EXPECT_FALSE(PatternsThatMayGovern(member, 200000, patterns));
    }
    // The same member with counts that can be met is searched.
    member.counts = {{{1, 2}, 0, 2}};
    std::vector<std::vector<unsigned char>> patterns;
    ASSERT_TRUE(PatternsThatMayGovern(member, 200000, patterns));
    for (const auto& p : patterns)
        EXPECT_TRUE(MeetsCounts(member, p));
}

// Two loads of one shape on a simply supported span and a push that bends nothing, exactly one of
// the three loaded (choice 0 of 1.5 or 0): C_m,y is the same for both loads (one diagram shape), so
// C_m,y·|M_y| rises with the load and by hand the larger load alone governs every section and the
// member. Every pattern with both loads gives more; a search that ignored the count would keep only
// those, and no pattern that meets it.
TEST(MomentFactorBoundsTest, TheCountedBestIsFoundWhereTheUncountedBestPassesIt)
{
    Member member;
    member.length = 6000;
    for (int i = 0; i <= 6; ++i)
        member.positions.push_back(1000.0 * i);
    auto parabola = [&](double peak) {
        Entry entry;
        for (double x : member.positions)
            entry.unit.push_back(4 * peak * x / member.length * (1 - x / member.length));
        entry.factors = {1.5f, 0.0f};
        return entry;
    };
    Entry push;
    push.unit.assign(member.positions.size(), 0.0);
    push.factors = {1.5f, 0.0f};
    member.entries = {parabola(60), push, parabola(100)};
    member.countingMoment = 0.005 * 300 * (1 + 1e-5);
    member.deadMoment = 0.005 * 300 * (1 - 1e-5);
    const std::vector<unsigned char> largerAlone = {1, 1, 0};

    std::vector<std::vector<unsigned char>> uncounted;
    ASSERT_TRUE(PatternsThatMayGovern(member, 200000, uncounted));
    member.counts = {{{0, 1, 2}, 0, 1}};
    for (const auto& p : uncounted)
        EXPECT_FALSE(MeetsCounts(member, p));

    std::vector<std::vector<unsigned char>> counted;
    ASSERT_TRUE(PatternsThatMayGovern(member, 200000, counted));
    EXPECT_NE(std::find(counted.begin(), counted.end(), largerAlone), counted.end());
    std::size_t kept = 0, total = 0;
    ExpectEveryLargestKept(member, 300, 0.0, TableB2{}, 0, kept, total);
}

// A section that no free entry reaches, under C_m,y at its floor, keeps one value over the set of
// patterns below a node; where the count leaves the next entry one choice, the set's first
// pattern (every free entry at its first choice) does not meet it, and the value must still be
// taken from one that does. Here three straight diagrams and a span load decide C_m,y and the
// moments, and a small load reaches sections 3 and 6 only; the count: exactly one of the span
// load, two of the straight ones and the small load at choice 0 (for the small load, off). Once
// one of the first three is loaded, the small load must be on, and section 2's largest value lies
// in such a set. A member found by random search, its units rounded.
TEST(MomentFactorBoundsTest, AValueOneOverASetIsTakenFromAPatternThatMeetsTheCounts)
{
    Member member;
    member.length = 6000;
    for (int i = 0; i < 7; ++i)
        member.positions.push_back(1000.0 * i);
    const struct {
        std::vector<float> factors;
        std::vector<double> unit;
    } rows[] = {
        {{1.5f, 0.0f}, {-25.1, -17.5, -9.9, -2.2, 5.4, 13.0, 20.6}},
        {{1.5f, 0.0f}, {-46.6, -13.1, -20.9, -23.6, -20.9, -13.1, 0}},
        {{1.5f, 0.0f}, {-85.2, -60.1, -35.0, -9.8, 15.3, 40.4, 65.5}},
        {{1.5f, 0.0f}, {98.9, 73.1, 47.3, 21.5, -4.2, -30.0, -55.8}},
        {{0.0f, 1.5f}, {0, 0, 0, -0.5, 0, 0, -0.31}},
    };
    for (const auto& row : rows)
        member.entries.push_back({row.unit, row.factors});
    member.countingMoment = 0.005 * 300 * (1 + 1e-5);
    member.deadMoment = 0.005 * 300 * (1 - 1e-5);
    member.counts = {{{1, 2, 3, 4}, 0, 1}};
    std::size_t kept = 0, total = 0;
    ExpectEveryLargestKept(member, 300, 0.0, TableB2{}, 0, kept, total);
}
