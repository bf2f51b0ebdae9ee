#include "MonoSymmetricChoice.h"

#include "CapacityRecords.h"
#include "CriticalMomentOfDiagram.h"
#include "DesignRules.h"
#include "EuroStavKontroll.h"
#include "MomentFactorBounds.h"
#include "StalEuroStavKsElem.h"
#include "StlProfil.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <numeric>

namespace KsMonoSymmetricChoice {

namespace {
using Choice = std::vector<unsigned char>;
using KsMomentFactorBounds::Range;
using KsCriticalMoment::DiagramFamily;

// The check's moments are floats: moments and critical moments are widened by this share, and the
// values of the patterns solved are taken that much low. A box is dropped only where it stays below
// the largest value solved, so every pattern of one it drops lies below that by the margin; of the
// patterns solved, those within a few margins of a largest value are all returned, and the check's
// own values decide between them.
constexpr double slack = 2e-7;
// The entries of a side are parallel to within a sine of 1e-6 (the pattern choice's groups): a
// pattern of a box departs from the box's rectangle by that share of its free entries' moments.
constexpr double sideSine = 1e-6;
// Values within this share of a largest value solved are not told apart: a box whose bound comes
// no further above it is dropped (the C_m,y search's 4·10⁻⁶, and the margins above).
constexpr double tieShare = 5e-6;
// The sign of a moment the check sees: above a thousandth of the largest (a little more here, so
// that a corner's formula value is never below the check's).
constexpr double signShare = 1.0001e-3;
// Each box's rectangle is bounded cell by cell.
constexpr int cells = 3;
constexpr std::size_t mostPlanes = 64;
constexpr std::size_t mostBoxes = 100000;
constexpr double largest = std::numeric_limits<double>::max();

struct Solved {
    std::vector<double> moments;   // per section, the member's order
    std::shared_ptr<const DiagramFamily::Solved> factors;
    // 1/χ_LT per candidate class where the check's lateral-torsional check surely applies (a
    // little low), else 0: where λ̄_LT ≤ λ̄_LT,0 the check shows no lateral-torsional value, and
    // (6.61) and (6.62) of a member without axial force none either.
    std::vector<double> g;
    // The same where it may apply (a little high), else 0.
    std::vector<double> gMost;
    double cmy = 0;                // C_my, at least
    double own = largest;          // the diagram's own M_cr
    bool bothSigns = false;        // both signs past the check's thousandth of the largest moment
    int type = 0;                  // the signs its sections show (Search::TypeOf), −1: unsure
};

// The diagram values of the check engine's moment data (AnalyseMoments) over a range of diagrams
// given by each section's range of moments and of the departures from the chord, their sum and
// the moment at mid-span.
struct DiagramParts {
    std::vector<Range> moments, deviations, overFirst, overLast;
    Range sum, mid;
};

Range widen(Range r, double by) { return {r.lo - by, r.hi + by}; }
double mig(Range r) { return r.lo > 0 ? r.lo : r.hi < 0 ? -r.hi : 0.0; }
double mag(Range r) { return std::max(std::fabs(r.lo), std::fabs(r.hi)); }

KsMomentFactorBounds::DiagramRange RangeOf(const DiagramParts& p)
{
    KsMomentFactorBounds::DiagramRange d;
    const std::size_t n = p.moments.size();
    d.count = static_cast<int>(n);
    d.m1 = p.moments.front();
    d.m2 = p.moments.back();
    d.highestMoment = d.lowestMoment = p.moments.front();
    d.largestDeviation = {0, 0};
    d.aboveFirst = d.aboveLast = d.belowFirst = d.belowLast = {0, 0};
    for (std::size_t s = 0; s < n; ++s) {
        d.highestMoment = {std::max(d.highestMoment.lo, p.moments[s].lo), std::max(d.highestMoment.hi, p.moments[s].hi)};
        d.lowestMoment = {std::min(d.lowestMoment.lo, p.moments[s].lo), std::min(d.lowestMoment.hi, p.moments[s].hi)};
        d.largestDeviation = {std::max(d.largestDeviation.lo, mig(p.deviations[s])),
                              std::max(d.largestDeviation.hi, mag(p.deviations[s]))};
        auto larger = [](Range a, Range b) { return Range{std::max(a.lo, b.lo), std::max(a.hi, b.hi)}; };
        d.aboveFirst = larger(d.aboveFirst, p.overFirst[s]);
        d.aboveLast = larger(d.aboveLast, p.overLast[s]);
        d.belowFirst = larger(d.belowFirst, {-p.overFirst[s].hi, -p.overFirst[s].lo});
        d.belowLast = larger(d.belowLast, {-p.overLast[s].hi, -p.overLast[s].lo});
    }
    d.sumDeviation = p.sum;
    d.midMoment = p.mid;
    return d;
}

class Search {
public:
    explicit Search(const Member& in) : m_in(in) {}

    bool Run(std::vector<Choice>& patterns);

private:
    bool Prepare();
    std::vector<double> MomentsOf(const Choice& pattern) const;
    // Where the member's class may change with the pattern, its values are sought per set of the
    // signs of moment its sections show, each set of one class: 0 both, 1 positive only, 2
    // negative only; −1 where a section's moment is within rounding of none (the check takes its
    // sign from the rounding: such patterns are checked each, PatternsThatMayGovern's caller).
    int TypeOf(const std::vector<double>& moments) const;
    // The sets a box's patterns may show, from each section's range of moment; `only`, where
    // given: the one set every pattern of the box shows, or −1.
    std::array<bool, 3> TypesOf(const std::vector<Range>& ranges, int* only = nullptr) const;
    // The largest moment of each sign (per section) over a cell's patterns of one sign alone (1
    // positive, 2 negative): the cell's corner moments are linear in its two numbers but for their
    // cross term, and those patterns lie where every section's is of that sign, a polygon of the
    // cell. False where no pattern of the cell can be of that set.
    bool SizesOfOneSign(int type, const std::vector<std::array<double, 4>>& corners, const std::vector<double>& widths,
                        std::vector<std::array<double, 2>>& sizes) const;
    std::size_t Index(int type, std::size_t k, std::size_t s, int sign, int kind) const
    {
        return (((static_cast<std::size_t>(type) * m_reductions.size() + k) * m_sections + s) * 2 +
                static_cast<std::size_t>(sign)) * 2 + static_cast<std::size_t>(kind);
    }
    const Solved& Solve(const Choice& pattern);
    // The check's M_cr of a diagram from its factors; `at least` where its factors are bounds.
    double CriticalMoment(double mono, double plain, double largestMoment, bool sagging, bool hogging) const;
    double G(std::size_t k, double mcr) const;
    // 1/χ_LT at M_cr where λ̄_LT there passes λ̄_LT,0, else 0: the member's lateral-torsional values
    // at that M_cr (no axial force), per unit of M_y/M_Rd. At a lower M_cr it is never lower.
    double GIfApplies(std::size_t k, double mcr) const;
    // The moment data of diagrams whose moments at the sections are `moments` (per section a range).
    DiagramParts PartsOf(const std::vector<std::array<double, 4>>& corners, const std::vector<double>& by) const;
    void Note(const Solved& solved);
    bool Box(Choice pattern, std::array<std::size_t, 2> held, std::vector<char> open);
    // The corners of the box of `pattern` with the first `held` entries of each side held.
    std::array<Choice, 4> CornersOf(const Choice& pattern, std::array<std::size_t, 2> held) const;
    // The box's corners solved, the box counted; false past the search's steps.
    bool SolveCorners(const Choice& pattern, std::array<std::size_t, 2> held, std::array<const Solved*, 4>& solved);
    std::vector<Choice> Planes() const;
    // The next entry to hold, of the side whose free entries reach furthest; held counts it.
    std::size_t Split(std::array<std::size_t, 2>& held) const;
    // C_my as the check engine forms it from the sections' float moments (Table B.3).
    double FactorOf(const std::vector<double>& moments) const;
    // Per section, at least C_my·|M_y| of every pattern of the box (the C_m,y search's patterns,
    // each within 4·10⁻⁶ of a largest value); those patterns join the ones returned. g > 0: the
    // box's M_cr is the formula's (FormulaHolds), and the patterns' values count as solved.
    bool FactorSearch(const Choice& pattern, std::array<std::size_t, 2> held, std::vector<double>& most, double g,
                      int type = 0);
    // Whether every pattern of the box has M_cr of the formula's smaller value: both signs in every
    // diagram and its own value at or above that, cell by cell.
    bool FormulaHolds(const std::array<const Solved*, 4>& solved, std::array<std::size_t, 2> held) const;
    std::vector<double> m_factorMoment;   // per section, of the plane being searched
    // GIfApplies at the formula's M_cr, per class, a little low and a little high.
    std::vector<double> m_formulaG, m_formulaGMost;
    std::vector<Choice> m_factorPatterns;
    // The C_m,y search's patterns of the boxes whose χ_LT is known, with their values (index into
    // m_best, value).
    std::map<Choice, std::vector<std::pair<std::size_t, double>>> m_boxFactorPatterns;
    // How far a pattern of the box may depart from its rectangle, per section (the float moments,
    // and the free entries' parts beside their side's direction), and the largest of that.
    std::vector<double> WidthsOf(std::array<std::size_t, 2> held, double& departure) const;

    const Member& m_in;
    std::size_t m_sections = 0;
    std::vector<std::size_t> m_byPosition;   // the sections in order along the member
    std::unique_ptr<DiagramFamily> m_family;
    double m_c1 = 1, m_uniform = 0, m_formulaSagging = 0, m_formulaHogging = 0;
    std::vector<CStalEuroStavKsElem::LTReduction> m_reductions;   // per distinct W of classes 1 to 3
    std::vector<double> m_chord;             // position / length per section, the member's order
    std::vector<double> m_scale;             // per section, the sum of its entries' largest parts
    std::vector<double> m_unbent;            // per section, a moment within which it may be taken for none
    int m_types = 1;
    KsDesignRules::MidSpan m_mid;
    std::vector<std::pair<std::size_t, double>> m_sides[2];   // free entries, the largest first
    std::map<Choice, Solved> m_solved;
    std::vector<double> m_best;
    std::size_t m_boxes = 0;
};

bool Search::Prepare()
{
    CStalEuroStavKsElem* member = m_in.member;
    CStaalKapStavRec* capacity = m_in.capacity;
    m_sections = m_in.positions.size();
    if (!member || !capacity || m_sections < 2 || !(m_in.length > 0))
        return false;
    for (const Entry& e : m_in.entries)
        if (e.unit.size() != m_sections || e.factors.empty())
            return false;
    CStalGeomKsRec* geometry = member->GetGeometry();
    const float lengthLT = member->GetCheckedLTLength();
    KsCriticalMoment::Member plain;
    double zjSagging = 0, zjHogging = 0;
    // The member's own diagram counts where C3 is its default (GetLTMomentDiagram).
    const double zg = capacity->GetFieldFloat(CStaalKapStavRec::fieldZg);
    if (zg != 0 || !(lengthLT > 0) || std::fabs(capacity->GetFieldFloat(CStaalKapStavRec::fieldC3) - 1.0f) > 1e-6f ||
        !member->GetOwnDiagramMember(capacity, geometry, CStlProfil::axisY, lengthLT, plain, zjSagging, zjHogging))
        return false;
    m_c1 = capacity->GetFieldFloat(CStaalKapStavRec::fieldC1);
    const double c2 = capacity->GetFieldFloat(CStaalKapStavRec::fieldC2);
    m_uniform = KsCriticalMoment::UniformMomentCritical(plain);
    m_formulaSagging = member->GetFormulaCriticalMoment(capacity, lengthLT, geometry, CStlProfil::axisY, m_c1, c2, zg, true);
    m_formulaHogging = member->GetFormulaCriticalMoment(capacity, lengthLT, geometry, CStlProfil::axisY, m_c1, c2, zg, false);
    if (!(m_c1 > 0) || !(m_uniform > 0) || !(m_formulaSagging > 0) || !(m_formulaHogging > 0))
        return false;
    // The critical moment's diagram: the sections by position, straight between them, over the
    // lateral-torsional length (as the check maps them).
    m_byPosition.resize(m_sections);
    std::iota(m_byPosition.begin(), m_byPosition.end(), std::size_t{0});
    std::stable_sort(m_byPosition.begin(), m_byPosition.end(),
                     [&](std::size_t a, std::size_t b) { return m_in.positions[a] < m_in.positions[b]; });
    const double x0 = m_in.positions[m_byPosition.front()], span = m_in.positions[m_byPosition.back()] - x0;
    if (!(span > 0))
        return false;
    std::vector<double> at;
    for (std::size_t s : m_byPosition) {
        at.push_back((m_in.positions[s] - x0) / span);
        if (at.size() > 1 && !(at.back() > at[at.size() - 2]))
            return false;
    }
    KsCriticalMoment::Member mono = plain;
    mono.zjPositive = zjSagging;
    mono.zjNegative = zjHogging;
    m_family = std::make_unique<DiagramFamily>(mono, at);
    if (!m_family->Valid())
        return false;
    // λ̄_LT takes W of the member's class, which the patterns' checks show only afterwards (every
    // class of 1 to 3 holds over the patterns, ClassesBorneOut): each distinct W is searched for.
    for (int k = 1; k <= 3; ++k) {
        CStalEuroStavKsElem::LTReduction reduction;
        if (!member->GetLTReductionAt(capacity, k, reduction))
            return false;
        bool seen = false;
        for (const auto& other : m_reductions)
            seen = seen || (other.modulus == reduction.modulus && other.fy == reduction.fy && other.alpha == reduction.alpha &&
                            other.lambda0 == reduction.lambda0 && other.beta == reduction.beta);
        if (!seen)
            m_reductions.push_back(reduction);
    }
    for (std::size_t k = 0; k < m_reductions.size(); ++k) {
        const double formula = std::min(m_formulaSagging, m_formulaHogging);
        m_formulaG.push_back(GIfApplies(k, formula * (1 + slack)));
        m_formulaGMost.push_back(GIfApplies(k, formula * (1 - slack)));
    }
    for (std::size_t s = 0; s < m_sections; ++s)
        m_chord.push_back(m_in.positions[s] / m_in.length);
    m_mid = KsDesignRules::MidSpanOf(m_in.positions.data(), m_sections, m_in.length);
    // Each side's free entries, the one that moves the member most first.
    for (int side = 0; side < 2; ++side) {
        for (const auto& [e, coefficient] : m_in.sides[side]) {
            if (e >= m_in.entries.size())
                return false;
            const Entry& entry = m_in.entries[e];
            if (entry.fixed >= 0 || entry.factors.size() < 2)
                continue;
            const auto [lo, hi] = std::minmax_element(entry.factors.begin(), entry.factors.end());
            m_sides[side].emplace_back(e, coefficient * (*hi - *lo));
        }
        std::stable_sort(m_sides[side].begin(), m_sides[side].end(),
                         [](const auto& a, const auto& b) { return std::fabs(a.second) > std::fabs(b.second); });
    }
    // Each section's moment is a sum of its entries' parts: the float rounding of any pattern's
    // is a share of their largest sizes' sum, and none where no entry moves it (a pinned end).
    m_scale.assign(m_sections, 0.0);
    for (const Entry& entry : m_in.entries) {
        double factor = 0;
        for (float f : entry.factors)
            factor = std::max(factor, std::fabs(static_cast<double>(f)));
        if (entry.fixed >= 0)
            factor = std::fabs(static_cast<double>(entry.factors[static_cast<std::size_t>(entry.fixed)]));
        for (std::size_t s = 0; s < m_sections; ++s)
            m_scale[s] += factor * std::fabs(entry.unit[s]);
    }
    // The pattern choice's: a billionth of the parts, or a millionth of a N·mm, twice.
    for (double scale : m_scale)
        m_unbent.push_back(2 * std::max(1e-9 * scale, 1e-12));
    m_types = m_in.byType ? 3 : 1;
    m_best.assign(static_cast<std::size_t>(m_types) * m_reductions.size() * m_sections * 4, 0.0);
    return true;
}

std::vector<double> Search::MomentsOf(const Choice& pattern) const
{
    std::vector<double> moments(m_sections, 0.0);
    for (std::size_t e = 0; e < m_in.entries.size(); ++e) {
        const Entry& entry = m_in.entries[e];
        const double factor = entry.factors[std::min<std::size_t>(pattern[e], entry.factors.size() - 1)];
        if (factor != 0)
            for (std::size_t s = 0; s < m_sections; ++s)
                moments[s] += factor * entry.unit[s];
    }
    return moments;
}

int Search::TypeOf(const std::vector<double>& moments) const
{
    if (m_types == 1)
        return 0;
    bool positive = false, negative = false;
    for (std::size_t s = 0; s < m_sections; ++s) {
        if (m_scale[s] == 0)
            continue;  // no entry moves it: none in every pattern
        if (std::fabs(moments[s]) <= m_unbent[s])
            return -1;
        positive = positive || moments[s] > 0;
        negative = negative || moments[s] < 0;
    }
    return positive && negative ? 0 : positive ? 1 : negative ? 2 : -1;
}

std::array<bool, 3> Search::TypesOf(const std::vector<Range>& ranges, int* only) const
{
    if (only)
        *only = 0;
    if (m_types == 1)
        return {true, false, false};
    bool surelyPositive = false, surelyNegative = false, mayPositive = false, mayNegative = false, mayUnsure = false;
    for (std::size_t s = 0; s < m_sections; ++s) {
        if (m_scale[s] == 0)
            continue;
        surelyPositive = surelyPositive || ranges[s].lo > m_unbent[s];
        surelyNegative = surelyNegative || ranges[s].hi < -m_unbent[s];
        mayPositive = mayPositive || ranges[s].hi > m_unbent[s];
        mayNegative = mayNegative || ranges[s].lo < -m_unbent[s];
        mayUnsure = mayUnsure || !(ranges[s].lo > m_unbent[s] || ranges[s].hi < -m_unbent[s]);
    }
    const std::array<bool, 3> may{mayPositive && mayNegative, mayPositive && !surelyNegative,
                                  mayNegative && !surelyPositive};
    // One set throughout: both signs sure (a section of rounding adds none), or one sign sure and
    // every section surely of it.
    if (only)
        *only = surelyPositive && surelyNegative                    ? 0
                : !mayUnsure && surelyPositive && !mayNegative ? 1
                : !mayUnsure && surelyNegative && !mayPositive ? 2
                                                               : -1;
    return may;
}

bool Search::SizesOfOneSign(int type, const std::vector<std::array<double, 4>>& corners,
                            const std::vector<double>& widths, std::vector<std::array<double, 2>>& sizes) const
{
    const double sense = type == 1 ? 1.0 : -1.0;
    // Per section, the linear part through corners (0, 0), (0, 1), (1, 0) of the cell (u, v) and
    // how far the moment of a pattern may lie from it.
    struct Line {
        double at, du, dv, off;
    };
    std::vector<Line> lines(m_sections);
    for (std::size_t s = 0; s < m_sections; ++s) {
        const auto& m = corners[s];
        lines[s] = {m[0], m[2] - m[0], m[1] - m[0], widths[s] + std::fabs(m[3] - m[2] - m[1] + m[0])};
    }
    // The cell clipped by sense·M_s > m_unbent[s] for every section some entry moves.
    std::vector<std::array<double, 2>> polygon{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (std::size_t s = 0; s < m_sections && !polygon.empty(); ++s) {
        if (m_scale[s] == 0)
            continue;
        const Line& l = lines[s];
        // Kept: sense·(at + du·u + dv·v) + off ≥ m_unbent[s].
        auto keep = [&](const std::array<double, 2>& p) {
            return sense * (l.at + l.du * p[0] + l.dv * p[1]) + l.off - m_unbent[s];
        };
        std::vector<std::array<double, 2>> clipped;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const auto& p = polygon[i];
            const auto& q = polygon[(i + 1) % polygon.size()];
            const double fp = keep(p), fq = keep(q);
            if (fp >= 0)
                clipped.push_back(p);
            if ((fp >= 0) != (fq >= 0)) {
                const double t = fp / (fp - fq);
                clipped.push_back({p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1])});
            }
        }
        polygon = std::move(clipped);
    }
    if (polygon.empty())
        return false;
    sizes.assign(m_sections, {0.0, 0.0});
    for (std::size_t s = 0; s < m_sections; ++s) {
        const Line& l = lines[s];
        double most = -largest;
        for (const auto& p : polygon)
            most = std::max(most, sense * (l.at + l.du * p[0] + l.dv * p[1]));
        // Of the one sign: the other's values are none.
        sizes[s][type == 1 ? 0 : 1] = std::max(most + l.off, 0.0);
    }
    return true;
}

double Search::CriticalMoment(double mono, double plain, double largestMoment, bool sagging, bool hogging) const
{
    const double formula = sagging && hogging ? std::min(m_formulaSagging, m_formulaHogging)
                           : sagging          ? m_formulaSagging
                                              : m_formulaHogging;
    if (!(largestMoment > 0))
        return formula;
    return std::min(formula, CStalStavKsElem::OwnCriticalMoment(m_c1, m_uniform, plain * largestMoment,
                                                                mono * largestMoment));
}

double Search::G(std::size_t k, double mcr) const
{
    const double chi = mcr > 0 ? m_reductions[k].Chi(mcr) : 0.0;
    return chi > 0 ? 1.0 / chi : largest;
}

double Search::GIfApplies(std::size_t k, double mcr) const
{
    // As the check tells it (CheckLateralTorsionalBuckling): λ̄_LT of the member class's W.
    const CStalEuroStavKsElem::LTReduction& r = m_reductions[k];
    if (mcr > 0 && !(CEuroStavKontroll::GetLTSlenderness(r.modulus, r.fy, mcr) > r.lambda0))
        return 0.0;
    return G(k, mcr);
}

DiagramParts Search::PartsOf(const std::vector<std::array<double, 4>>& corners, const std::vector<double>& widths) const
{
    // Every part is affine over the cell: its range is that of the cell's four corners, widened by
    // how far the moments may depart from it (widths, per section).
    auto rangeOf = [](const std::array<double, 4>& v) {
        return Range{*std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end())};
    };
    const std::size_t n = m_sections;
    const double by = *std::max_element(widths.begin(), widths.end());
    DiagramParts p;
    std::array<double, 4> sum{}, mid{};
    const std::size_t after = std::min(m_mid.before + 1, n - 1);
    for (std::size_t s = 0; s < n; ++s) {
        std::array<double, 4> deviation{}, overFirst{}, overLast{};
        for (int c = 0; c < 4; ++c) {
            const double m1 = corners.front()[c], m2 = corners.back()[c];
            deviation[c] = (m2 - m1) * m_chord[s] + m1 - corners[s][c];
            overFirst[c] = corners[s][c] - m1;
            overLast[c] = corners[s][c] - m2;
            sum[c] += deviation[c];
        }
        p.moments.push_back(widen(rangeOf(corners[s]), widths[s]));
        p.deviations.push_back(widen(rangeOf(deviation), 3 * by));
        p.overFirst.push_back(s == 0 ? Range{0, 0} : widen(rangeOf(overFirst), 2 * by));
        p.overLast.push_back(s + 1 == n ? Range{0, 0} : widen(rangeOf(overLast), 2 * by));
    }
    for (int c = 0; c < 4; ++c)
        mid[c] = (1.0 - m_mid.share) * corners[m_mid.before][c] + m_mid.share * corners[after][c];
    p.sum = widen(rangeOf(sum), 3.0 * static_cast<double>(n) * by);
    p.mid = widen(rangeOf(mid), by);
    return p;
}

const Solved& Search::Solve(const Choice& pattern)
{
    auto found = m_solved.find(pattern);
    if (found != m_solved.end())
        return found->second;
    Solved solved;
    solved.moments = MomentsOf(pattern);
    std::vector<double> values;
    double largestMoment = 0;
    for (std::size_t s : m_byPosition) {
        values.push_back(solved.moments[s]);
        largestMoment = std::max(largestMoment, std::fabs(values.back()));
    }
    bool sagging = false, hogging = false;
    for (double m : values) {
        sagging = sagging || m > signShare * largestMoment;
        hogging = hogging || m < -signShare * largestMoment;
    }
    solved.factors = m_family->Solve(values);
    const double mcr = CriticalMoment(DiagramFamily::Mono(*solved.factors), DiagramFamily::Plain(*solved.factors),
                                      largestMoment, sagging, hogging);
    solved.own = CStalStavKsElem::OwnCriticalMoment(m_c1, m_uniform, DiagramFamily::Plain(*solved.factors) * largestMoment,
                                                    DiagramFamily::Mono(*solved.factors) * largestMoment);
    solved.bothSigns = sagging && hogging;
    // At most the check's value: a little more M_cr, a little less 1/χ_LT; and at least it.
    for (std::size_t k = 0; k < m_reductions.size(); ++k) {
        solved.g.push_back(GIfApplies(k, mcr * (1 + slack)));
        solved.gMost.push_back(GIfApplies(k, mcr * (1 - slack)));
    }
    solved.cmy = FactorOf(solved.moments) * (1 - 10 * slack);
    solved.type = TypeOf(solved.moments);
    Note(solved);
    return m_solved.emplace(pattern, std::move(solved)).first->second;
}

// The values of a solved pattern: per class, section, sign and kind (M/χ, C_my·M/χ).
void Search::Note(const Solved& solved)
{
    if (solved.type < 0)
        return;  // of no one set: its values count for none
    for (std::size_t k = 0; k < m_reductions.size(); ++k) {
        if (!(solved.g[k] < largest))
            continue;
        for (std::size_t s = 0; s < m_sections; ++s) {
            const double m = solved.moments[s];
            if (m == 0)
                continue;
            const std::size_t o = Index(solved.type, k, s, m > 0 ? 0 : 1, 0);
            const double value = std::fabs(m) * solved.g[k];
            for (int kind = 0; kind < 2; ++kind) {
                const double v = kind ? std::max(solved.cmy, 0.0) * value : value;
                m_best[o + kind] = std::max(m_best[o + kind], v);
            }
        }
    }
}

std::vector<double> Search::WidthsOf(std::array<std::size_t, 2> held, double& departure) const
{
    std::vector<double> widths(m_sections);
    for (std::size_t s = 0; s < m_sections; ++s)
        widths[s] = slack * m_scale[s];
    departure = 0;
    for (int side = 0; side < 2; ++side)
        for (std::size_t i = held[side]; i < m_sides[side].size(); ++i) {
            const Entry& entry = m_in.entries[m_sides[side][i].first];
            double factor = 0;
            for (float f : entry.factors)
                factor = std::max(factor, std::fabs(static_cast<double>(f)));
            for (std::size_t s = 0; s < m_sections; ++s)
                widths[s] += sideSine * factor * std::fabs(entry.unit[s]);
        }
    for (double w : widths)
        departure = std::max(departure, w);
    return widths;
}

double Search::FactorOf(const std::vector<double>& moments) const
{
    std::vector<double> stored;
    for (double m : moments)
        stored.push_back(static_cast<float>(m));
    const KsDesignRules::MomentDiagram d =
        KsDesignRules::AnalyseMoments(m_in.positions.data(), stored.data(), m_sections, m_in.length);
    const float m1 = static_cast<float>(d.m1), m2 = static_cast<float>(d.m2);
    const float span = static_cast<float>(KsDesignRules::SpanMoment(d, KsDesignRules::SpanReading::tableB3));
    const float shape = static_cast<float>(KsDesignRules::ShapeCoefficient(d));
    return static_cast<float>(
        CEuroStavKontroll::GetCm(m1, span, m2, CEuroStavKontroll::GetEndMomentRatio(m1, m2), shape));
}

bool Search::FactorSearch(const Choice& pattern, std::array<std::size_t, 2> held, std::vector<double>& most,
                          double g, int type)
{
    KsMomentFactorBounds::Member bounds;
    bounds.positions = m_in.positions;
    bounds.length = m_in.length;
    bounds.countingMoment = m_in.countingMoment;
    bounds.deadMoment = m_in.deadMoment;
    std::vector<char> free(m_in.entries.size(), 0);
    for (int side = 0; side < 2; ++side)
        for (std::size_t i = held[side]; i < m_sides[side].size(); ++i)
            free[m_sides[side][i].first] = 1;
    std::vector<std::size_t> entryOf;
    for (std::size_t e = 0; e < m_in.entries.size(); ++e) {
        const Entry& entry = m_in.entries[e];
        if (std::all_of(entry.unit.begin(), entry.unit.end(), [](double u) { return u == 0.0; }))
            continue;
        KsMomentFactorBounds::Entry part;
        part.unit = entry.unit;
        part.factors = free[e] ? entry.factors : std::vector<float>{entry.factors[pattern[e]]};
        bounds.entries.push_back(std::move(part));
        entryOf.push_back(e);
    }
    std::vector<std::vector<unsigned char>> governing;
    if (!KsMomentFactorBounds::PatternsThatMayGovern(bounds, 2000000, governing))
        return false;
    most.assign(m_sections, 0.0);
    for (const auto& part : governing) {
        Choice found = pattern;
        for (std::size_t k = 0; k < entryOf.size(); ++k)
            if (free[entryOf[k]])
                found[entryOf[k]] = part[k];
        const std::vector<double> moments = MomentsOf(found);
        const double factor = FactorOf(moments);
        std::vector<std::pair<std::size_t, double>> values;
        for (std::size_t s = 0; s < m_sections; ++s) {
            most[s] = std::max(most[s], factor * std::fabs(moments[s]));
            // Where the box's χ_LT is known, the pattern's values are too: a little low for the
            // largest solved, a little high for whether it comes near one (Run).
            if (g > 0 && moments[s] != 0)
                for (std::size_t k = 0; k < m_reductions.size(); ++k) {
                    const std::size_t o = Index(type, k, s, moments[s] > 0 ? 0 : 1, 1);
                    const double size = factor * std::fabs(moments[s]);
                    m_best[o] = std::max(m_best[o], size * (1 - 10 * slack) * m_formulaG[k]);
                    if (m_formulaGMost[k] > 0)
                        values.emplace_back(o, size * (1 + 10 * slack) * m_formulaGMost[k]);
                }
        }
        // A box's patterns are returned where they come near a largest value (Run); the plane's,
        // whose χ_LT is not known, all.
        if (g > 0) {
            auto& kept = m_boxFactorPatterns[found];
            kept.insert(kept.end(), values.begin(), values.end());
        } else if (std::find(m_factorPatterns.begin(), m_factorPatterns.end(), found) == m_factorPatterns.end()) {
            m_factorPatterns.push_back(found);
        }
    }
    // The search's own tolerance, and the float moments.
    for (double& v : most)
        v *= 1 + 4e-6 + 10 * slack;
    return true;
}

std::vector<Choice> Search::Planes() const
{
    // Every choice of the other entries, the held entries at their choices.
    Choice base(m_in.entries.size(), 0);
    for (std::size_t e = 0; e < m_in.entries.size(); ++e)
        if (m_in.entries[e].fixed >= 0)
            base[e] = static_cast<unsigned char>(m_in.entries[e].fixed);
    std::vector<std::size_t> others;
    std::size_t planes = 1;
    for (std::size_t e : m_in.others) {
        if (e >= m_in.entries.size())
            return {};
        if (m_in.entries[e].fixed >= 0 || m_in.entries[e].factors.size() < 2)
            continue;
        others.push_back(e);
        planes *= m_in.entries[e].factors.size();
        if (planes > mostPlanes)
            return {};
    }
    std::vector<Choice> all;
    for (std::size_t plane = 0; plane < planes; ++plane) {
        Choice pattern = base;
        for (std::size_t k = 0, rest = plane; k < others.size(); ++k) {
            const std::size_t choices = m_in.entries[others[k]].factors.size();
            pattern[others[k]] = static_cast<unsigned char>(rest % choices);
            rest /= choices;
        }
        all.push_back(std::move(pattern));
    }
    return all;
}

// The corners: each side's free entries at the choices that give its number its least and its
// largest value; a along the first side, b along the second.
std::array<Choice, 4> Search::CornersOf(const Choice& pattern, std::array<std::size_t, 2> held) const
{
    std::array<Choice, 4> corners;
    for (int c = 0; c < 4; ++c) {
        corners[c] = pattern;
        for (int side = 0; side < 2; ++side) {
            const bool up = side == 0 ? c >= 2 : c % 2 == 1;
            for (std::size_t i = held[side]; i < m_sides[side].size(); ++i) {
                const auto& [e, reach] = m_sides[side][i];
                const auto& factors = m_in.entries[e].factors;
                unsigned char best = 0;
                for (std::size_t f = 1; f < factors.size(); ++f)
                    if (up ? factors[f] * reach > factors[best] * reach : factors[f] * reach < factors[best] * reach)
                        best = static_cast<unsigned char>(f);
                corners[c][e] = best;
            }
        }
    }
    return corners;
}

bool Search::FormulaHolds(const std::array<const Solved*, 4>& solved, std::array<std::size_t, 2> held) const
{
    const double formula = std::min(m_formulaSagging, m_formulaHogging);
    if (held[0] == m_sides[0].size() && held[1] == m_sides[1].size())
        return solved[0]->own >= formula && solved[0]->bothSigns;
    // Over each cell: both signs past the check's thousandth of the largest moment in every
    // diagram, and the diagram's own value at least the formula's.
    const std::array<const DiagramFamily::Solved*, 4> factors{solved[0]->factors.get(), solved[1]->factors.get(),
                                                              solved[2]->factors.get(), solved[3]->factors.get()};
    const std::size_t n = m_sections;
    double departure = 0;
    const std::vector<double> widths = WidthsOf(held, departure);
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            const double a0 = double(i) / cells, a1 = double(i + 1) / cells;
            const double b0 = double(j) / cells, b1 = double(j + 1) / cells;
            const double as[4] = {a0, a0, a1, a1}, bs[4] = {b0, b1, b0, b1};
            std::vector<Range> moments(n);
            double largestMost = 0, largestLeast = 0;
            for (std::size_t s = 0; s < n; ++s) {
                Range r{largest, -largest};
                for (int c = 0; c < 4; ++c) {
                    const double a = as[c], b = bs[c];
                    const double m = (1 - a) * (1 - b) * solved[0]->moments[s] + (1 - a) * b * solved[1]->moments[s] +
                                     a * (1 - b) * solved[2]->moments[s] + a * b * solved[3]->moments[s];
                    r = {std::min(r.lo, m), std::max(r.hi, m)};
                }
                moments[s] = widen(r, widths[s]);
                largestMost = std::max(largestMost, mag(moments[s]));
                largestLeast = std::max(largestLeast, mig(moments[s]));
            }
            bool sags = false, hogs = false;
            for (const Range& r : moments) {
                sags = sags || r.lo > signShare * largestMost;
                hogs = hogs || r.hi < -signShare * largestMost;
            }
            double monoLeast = 0, plainMost = largest;
            m_family->Bound(factors, a0, a1, b0, b1, monoLeast, plainMost);
            double own = 0;
            if (monoLeast > 0 && plainMost > 0 && plainMost < largest)
                own = std::min(m_c1 * m_uniform * monoLeast / plainMost, monoLeast * largestLeast);
            const double shift = largestLeast > 0 ? 10 * departure / largestLeast : 1.0;
            if (!(sags && hogs && own * std::max(0.0, 1 - shift) * (1 - slack) >= formula))
                return false;
        }
    return true;
}

std::size_t Search::Split(std::array<std::size_t, 2>& held) const
{
    double reach[2] = {0, 0};
    for (int side = 0; side < 2; ++side)
        for (std::size_t i = held[side]; i < m_sides[side].size(); ++i)
            reach[side] += std::fabs(m_sides[side][i].second);
    const int side = held[0] < m_sides[0].size() && (held[1] >= m_sides[1].size() || reach[0] >= reach[1]) ? 0 : 1;
    return m_sides[side][held[side]++].first;
}

bool Search::SolveCorners(const Choice& pattern, std::array<std::size_t, 2> held, std::array<const Solved*, 4>& solved)
{
    if (++m_boxes > mostBoxes)
        return false;
    const std::array<Choice, 4> corners = CornersOf(pattern, held);
    for (int c = 0; c < 4; ++c)
        solved[c] = &Solve(corners[c]);
    return true;
}

bool Search::Box(Choice pattern, std::array<std::size_t, 2> held, std::vector<char> open)
{
    std::array<const Solved*, 4> solved{};
    if (!SolveCorners(pattern, held, solved))
        return false;
    if (held[0] == m_sides[0].size() && held[1] == m_sides[1].size())
        return true;
    const std::size_t n = m_sections;
    double departure = 0;
    const std::vector<double> widths = WidthsOf(held, departure);
    // The sets of signs the box's patterns may show: a value of a set none of them shows is none.
    std::vector<Range> ranges(n);
    for (std::size_t s = 0; s < n; ++s) {
        Range r{largest, -largest};
        for (const Solved* corner : solved)
            r = {std::min(r.lo, corner->moments[s]), std::max(r.hi, corner->moments[s])};
        ranges[s] = widen(r, widths[s]);
    }
    int only = 0;
    TypesOf(ranges, &only);
    // Where every pattern of the box has the formula's M_cr, χ_LT is one: M/χ_LT is largest at a
    // corner (solved), C_my·M/χ_LT where the C_m,y search finds C_my·M largest, over the box's
    // patterns of one set of signs.
    if (only >= 0 && FormulaHolds(solved, held)) {
        // Where λ̄_LT at the formula's M_cr stays at or below λ̄_LT,0, the box's patterns show no
        // lateral-torsional value.
        if (std::all_of(m_formulaGMost.begin(), m_formulaGMost.end(), [](double g) { return g == 0.0; }))
            return true;
        std::vector<double> ignored;
        return FactorSearch(pattern, held, ignored, 1, only);
    }
    const std::array<const DiagramFamily::Solved*, 4> factors{solved[0]->factors.get(), solved[1]->factors.get(),
                                                              solved[2]->factors.get(), solved[3]->factors.get()};
    std::vector<double> most(m_best.size(), 0.0);
    const double formula = std::min(m_formulaSagging, m_formulaHogging);
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            const double a0 = double(i) / cells, a1 = double(i + 1) / cells;
            const double b0 = double(j) / cells, b1 = double(j + 1) / cells;
            // The cell's corner diagrams, bilinear in the box's.
            std::vector<std::array<double, 4>> moments(n);
            const double as[4] = {a0, a0, a1, a1}, bs[4] = {b0, b1, b0, b1};
            for (std::size_t s = 0; s < n; ++s)
                for (int c = 0; c < 4; ++c) {
                    const double a = as[c], b = bs[c];
                    moments[s][c] = (1 - a) * (1 - b) * solved[0]->moments[s] + (1 - a) * b * solved[1]->moments[s] +
                                    a * (1 - b) * solved[2]->moments[s] + a * b * solved[3]->moments[s];
                }
            const DiagramParts parts = PartsOf(moments, widths);
            // The sets of signs the cell's patterns may show.
            const std::array<bool, 3> cellTypes = TypesOf(parts.moments);
            double monoLeast = 0, plainMost = largest;
            m_family->Bound(factors, a0, a1, b0, b1, monoLeast, plainMost);
            // The check's M_cr at least: the formula's smaller, and the diagram's own with its
            // largest moment at least the largest of the sections' least.
            double largestLeast = 0;
            for (const Range& r : parts.moments)
                largestLeast = std::max(largestLeast, mig(r));
            double own = 0;
            if (monoLeast > 0 && plainMost > 0 && plainMost < largest)
                own = std::min(m_c1 * m_uniform * monoLeast / plainMost, monoLeast * largestLeast);
            // The diagram's own value moves with the departure: the critical factor's reciprocal is
            // sublinear in the diagram, and a diagram's factor is at most a few times that of
            // another as large (C1 below 3).
            const double shift = largestLeast > 0 ? 10 * departure / largestLeast : 1.0;
            const double ownLeast = own * std::max(0.0, 1 - shift);
            const double mcr = std::min(formula, ownLeast) * (1 - slack);
            const Range cmy = KsMomentFactorBounds::EquivalentFactorRange(RangeOf(parts));
            // Per set of signs the cell's patterns may show, each section's largest moment of
            // either sign over them.
            std::vector<std::vector<std::array<double, 2>>> sizesOf(static_cast<std::size_t>(m_types));
            for (int t = 0; t < m_types; ++t) {
                auto& sizes = sizesOf[static_cast<std::size_t>(t)];
                if (!cellTypes[static_cast<std::size_t>(t)] || (t > 0 && !SizesOfOneSign(t, moments, widths, sizes))) {
                    sizes.clear();
                    continue;
                }
                // Never above the cell's own range.
                sizes.resize(n, {largest, largest});
                for (std::size_t s = 0; s < n; ++s) {
                    sizes[s][0] = std::min(sizes[s][0], std::max(parts.moments[s].hi, 0.0));
                    sizes[s][1] = std::min(sizes[s][1], std::max(-parts.moments[s].lo, 0.0));
                }
            }
            for (std::size_t k = 0; k < m_reductions.size(); ++k) {
                for (int t = 0; t < m_types; ++t) {
                    // A diagram of one sign takes that sign's formula (CriticalMoment). At M_cr's
                    // least, λ̄_LT's largest: where even that is λ̄_LT,0 at most, no pattern of the
                    // cell shows a lateral-torsional value.
                    const double g =
                        t == 0 ? GIfApplies(k, mcr)
                               : GIfApplies(k, std::min(t == 1 ? m_formulaSagging : m_formulaHogging, ownLeast) * (1 - slack));
                    const auto& sizes = sizesOf[static_cast<std::size_t>(t)];
                    for (std::size_t s = 0; s < n && !sizes.empty(); ++s)
                        for (int sign = 0; sign < 2; ++sign) {
                            const double size = sizes[s][static_cast<std::size_t>(sign)];
                            const double factored = std::min(size * std::max(cmy.hi, 0.0), m_factorMoment[s]);
                            const std::size_t o = Index(t, k, s, sign, 0);
                            most[o] = std::max(most[o], g < largest ? size * g : (size > 0 ? largest : 0.0));
                            most[o + 1] = std::max(most[o + 1], g < largest ? factored * g : (factored > 0 ? largest : 0.0));
                        }
                }
            }
        }
    bool any = false;
    for (std::size_t o = 0; o < open.size(); ++o) {
        if (open[o] && !(most[o] > m_best[o] * (1 + tieShare)))
            open[o] = 0;
        any = any || open[o];
    }
    if (!any)
        return true;
    std::array<std::size_t, 2> next = held;
    const std::size_t e = Split(next);
    for (std::size_t f = 0; f < m_in.entries[e].factors.size(); ++f) {
        pattern[e] = static_cast<unsigned char>(f);
        if (!Box(pattern, next, open))
            return false;
    }
    return true;
}

bool Search::Run(std::vector<Choice>& patterns)
{
    patterns.clear();
    if (!Prepare())
        return false;
    const std::vector<Choice> planes = Planes();
    if (planes.empty())
        return false;
    // Every plane's corners first: the largest values solved, which drop boxes, start high.
    for (const Choice& plane : planes) {
        std::array<const Solved*, 4> corners{};
        if (!SolveCorners(plane, {0, 0}, corners))
            return false;
    }
    for (const Choice& plane : planes)
        if (!FactorSearch(plane, {0, 0}, m_factorMoment, 0) || !Box(plane, {0, 0}, std::vector<char>(m_best.size(), 1)))
            return false;
    patterns = m_factorPatterns;
    // Every pattern solved whose value comes within the margins of a largest value.
    const double near = 1 - 2 * tieShare;
    for (const auto& [pattern, solved] : m_solved) {
        // A pattern of no one set is checked as it is.
        bool wanted = solved.type < 0;
        for (std::size_t k = 0; k < m_reductions.size() && !wanted; ++k)
            for (std::size_t s = 0; s < m_sections && !wanted && solved.gMost[k] < largest; ++s) {
                const double m = solved.moments[s];
                if (m == 0)
                    continue;
                // Its values taken high: a pattern whose λ̄_LT lies within the margins of λ̄_LT,0
                // may show one, though none counts among the largest solved.
                const std::size_t o = Index(solved.type, k, s, m > 0 ? 0 : 1, 0);
                const double value = std::fabs(m) * solved.gMost[k] * (1 + 10 * slack);
                const double factored = std::max(solved.cmy / (1 - 10 * slack), 0.0) * value;
                wanted = (value > 0 && value >= near * m_best[o]) || (factored > 0 && factored >= near * m_best[o + 1]);
            }
        if (wanted && std::find(patterns.begin(), patterns.end(), pattern) == patterns.end())
            patterns.push_back(pattern);
    }
    for (const auto& [pattern, values] : m_boxFactorPatterns) {
        bool wanted = false;
        for (const auto& [o, value] : values)
            wanted = wanted || (value > 0 && value >= near * m_best[o]);
        if (wanted && std::find(patterns.begin(), patterns.end(), pattern) == patterns.end())
            patterns.push_back(pattern);
    }
    return true;
}
}  // namespace

bool PatternsThatMayGovern(const Member& member, std::vector<std::vector<unsigned char>>& patterns)
{
    Search search(member);
    return search.Run(patterns);
}

}  // namespace KsMonoSymmetricChoice
