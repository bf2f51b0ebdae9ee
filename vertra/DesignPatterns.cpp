// Which load patterns of a combination the steel design has to check.
//
// A first-order pattern's section forces are sums over the combination's entries of the entry's
// factor times its unit response. Within one member, the responses of many entries are parallel:
// a load on another span reaches the member only through the moments at its ends, and every load
// on one side of it moves those two moments in one fixed ratio (the unloaded rest of the beam
// carries them over), so every load to the left gives one direction of the member's forces and
// every load to the right another. Grouping the entries whose responses on the member are
// parallel, the member's forces are an affine function of one number per group, and each
// group's number ranges over a set whose smallest and largest are reached by choosing each
// entry's factor alone.
//
// Where the member carries bending about y and shear in z only (no axial force, no bending about
// z, no torsion), every result the merge keeps but one is a largest value, over the member's
// sections, of a function of the section's M_y and V_z whose sets below a level are convex, as
// long as the member holds: moment, shear and their interaction, the comparison stress, the shear
// buckling, the class and the compressed flange, which follow the sign of M_y alone, and under
// lateral-torsional buckling (6.62) and the lateral-torsional utilisation, whose factors do not
// change with the pattern. Past the limit it stays so wherever no section is sheared beyond half
// its resistance: every value is then a moment's or a shear's own, scaled (beside the part of an
// axial force that is the same in every pattern of its set, below). (Above half, the moment's
// resistance falls with the shear, by ρ over the part that carries it, and past the shear
// resistance the value is the failure value, which ties over whole regions of patterns.) Such a
// largest value
// over the patterns is reached at a corner: each group at its smallest or largest number. And
// where it does not depend on a group at all, the first pattern in the enumeration's order that
// reaches it takes the group's first choices. So the member is checked for the patterns that
// take, per group, the first, the smallest or the largest choices, together with the first and
// the last pattern of the enumeration (what the last pattern leaves in the records stays as the
// whole enumeration leaves it).
//
// The one that is not: under lateral-torsional buckling (6.61) takes C_m,y of the pattern's own
// diagram (Annex B), whose largest value can lie between the corners. For it the patterns that may
// reach the largest value, of each section and of the member, are searched for with bounds of
// C_m,y over sets of patterns (MomentFactorBounds.h), and checked too. Near a largest value
// inside the span many patterns agree to a few millionths; of those, the first the search finds
// stands for all, so a value of (6.61) may be that much below the largest of every pattern.
//
// In the enumeration's order the chosen patterns merge into the results every pattern would
// give, to the rounding of the float forces and utilisations: a pattern whose value rounds to the
// same float as a chosen one's (a far span's part below the last digit) may stand in its place
// with its own accompanying values. When a member that holds in every chosen pattern comes within
// 1e-4 of a limit in one, or a member that fails in one has a largest value within 1e-4 of a
// limit, the combination starts over and checks every pattern, so that no verdict hangs on the
// choice; so it does when a member passes its limit, unless the combination is not a fire one (a
// pattern that fails at 20 °C gives no critical temperature, so the lowest comes from the largest
// utilisation below the limit, which need not lie at a corner) or every chosen pattern holds at
// 20 °C clear of the limit (criticalTemperatureBounded), each of its values is clear of
// the failure value, and no chosen pattern shears any of its sections beyond half the
// resistance where the reduced moment's values are not bounded (highShearIn): the shear
// utilisation is a largest value at a corner too, so the chosen patterns bound it over every
// pattern.
//
// With the larger-profile search a member of one geometry that fails in a chosen pattern steps
// its profile there until it holds in the pattern, as the member design does pattern by pattern,
// and the combination's patterns are chosen anew for the larger profile and checked again, until
// a round steps nothing. A chosen pattern is one of every pattern, with the same forces: where it
// fails, every pattern steps the profile too. And where each next profile of the table holds in
// every pattern the one before it holds in (a table of growing profiles), every pattern ends the
// combination with the smallest profile from the start that holds in all of its patterns, as the
// rounds do, whatever order they meet the failures in; the pass is then repeated either way. (Where
// a table's next profile is weaker in some check, a tube's thinner wall, every pattern may end a
// pass on a smaller profile whose failure lies in an earlier pattern; the next pass steps it, and
// the two ways part only where the profile's weight or stiffness moves the forces between
// passes.) A member of several geometries, whose step follows where it fails, the table's end, a
// profile offered twice, and a member near its limit once a round stepped nothing send the
// profiles back to where the combination started, and every pattern decides. The steps' messages
// wait until the rounds settle, so that a start-over, which takes the same steps again, shows
// them once. Where several geometries step in one combination, the document's own copies of the
// profiles may come in another order than every pattern's: the same copies, whose order nothing
// but the file shows. A fire combination is chosen for as an ultimate one: its critical
// temperature falls as the utilisation at 20 °C rises, and without axial force its interaction
// factors, k_LT among them, are 1, so that no moment factor enters a value it keeps (β_M only
// accompanies the lateral-torsional value as μ_LT): the corners serve under lateral-torsional
// buckling too.
//
// An axial force joins in where it cannot change how the check takes the moments. The entries that
// move a member's axial force take each of their choices in turn (the permanent case that carries
// it, γ_G,sup or γ_G,inf), and in each such set of patterns the force is one and the same: its
// part of every value is fixed, and the rest follows the moments as above, provided every section
// keeps its class (an I-profile or tube of class 1 in pure compression is of class 1 under any
// force; an I-profile's web bent under a set's push takes its class from the plastic α of the
// push alone, and unbent from pure compression, so that where each is of class 2 at most the
// class holds over the set, unless some pattern leaves a section unbent that others bend; the
// classes 3 and 4 that hold, heldClass), the
// interaction factors are Annex B's and the combination is not a fire one (μ takes
// β_M). Then k_yy is C_my, or max(C_my, 0.9) where buckling about z governs, times a factor of
// the axial force alone, and so is k_zy of Table B.1; (6.61) and (6.62) take C_my of the pattern's
// diagram as (6.61) does under lateral-torsional buckling, so the same search serves, for each
// set, and where C_my is raised to 0.9 the largest moment, a corner, may govern instead. Under
// lateral-torsional buckling (compression only: in tension χ_LT follows the stresses) k_zy is
// Table B.2's, 1 − a/(C_my − 0.25) with a fixed by the axial force: it rises with C_my, and a
// search of its own finds the patterns that may give (6.62) its largest value. A member's axial
// force that changes along the member is taken up beside NoteAxialAlong. The pushes of a span-wise
// case that load a member alike (a column's floors) are not held one by one, which would make a
// set of every subset of them: a set holds how many of them are loaded (AxialClass), its corners
// take each split of that count over the groups (placeCount), and its search for C_m,y's largest
// values searches only the patterns of that count.
//
// An I-profile with unequal flanges resists M_y of either sign with its own class and moduli, and
// its critical moment is the elastic value of the pattern's own diagram, which the corners do not
// bound. Outside fire and without axial force it is chosen for where the member is held along its
// length and its class is the same in every pattern: a section's class follows the sign of its
// M_y, and some section has in every pattern the sign of the larger class (heldSigns,
// ClassesBorneOut). Under a lateral-torsional length (Annex B) its lateral-torsional values are
// searched for with bounds of M_cr over sets of patterns (MonoSymmetricChoice.h), per set of the
// signs its sections show where its class may change with the pattern: the member's class enters
// only those values, the sections' own checks follow the sections' classes. Else every pattern
// decides.
//
// Second order is linear in the loads while the axial forces stay: the analysis superposes each
// set of the axial entries' choices from that set's own responses, and each set is chosen for as
// above, its axial entries held at the set's choices. Everything else (second order solved
// pattern by pattern, shapes whose plastic check follows the stresses) is checked pattern by
// pattern, as before.

#include "DesignRun.h"

#include "CapacityRecords.h"
#include "CheckResults.h"
#include "DesignMembers.h"
#include "EuroStavKontroll.h"
#include "ForceResultRecords.h"
#include "KombKopiKBRec.h"
#include "KsCast.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsUserInterface.h"
#include "LastKopiKBRec.h"
#include "MomentFactorBounds.h"
#include "MonoSymmetricChoice.h"
#include "PatternSuperposition.h"
#include "SectionResults.h"
#include "StaalMatKsRec.h"
#include "StaBjeBerRec.h"
#include "StalEuroStavKsElem.h"
#include "StalGeomKsRec.h"
#include "StalTverrsnitt.h"
#include "StatBjelkKsRec.h"
#include "StavKopiKBElem.h"
#include "StlHUPProfil.h"
#include "StlIProfil.h"
#include "StlRorProfil.h"
#include "StlUsymmIProfil.h"
#include "SteelMemberChoice.h"
#include "TverrsnittKopiKBElem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <unordered_map>

namespace {
bool g_choosesPatterns = true;

using Choice = std::vector<unsigned char>;
using F = CTLastKBSnittRec;
constexpr std::size_t itemMy = F::fieldMy - 1, itemVz = F::fieldVz - 1, itemN = F::fieldN - 1;
// The items that must stay zero in every entry's response for the member to be chosen for.
constexpr std::size_t zeroItems[] = {F::fieldMz - 1, F::fieldVy - 1, F::fieldVySection - 1, F::fieldEighth - 1};
// The sets of patterns of one axial force each, at most: each takes its own corners. A floor-loaded
// column of twenty spans has two choices of its permanent case times 22 counts of loaded floors.
constexpr std::size_t mostAxialSets = 64;
// The shapes of the axial forces of a combination's patterns analysed each for the line's
// critical loads; beyond them the line is analysed once, under each element's largest compression.
constexpr std::size_t mostAxialShapes = 16;
// The corners of one set, at most, over the groups' directions and the counts' splits.
constexpr std::size_t mostCorners = 4096;
// More groups make more corners than the choice saves.
constexpr std::size_t mostGroups = 6;
// Responses whose angle's sine is below this are parallel: the unit responses are kept to the
// records' float precision, so those of one side agree to about 1e-7.
constexpr double parallelSine2 = 1e-12;
// A part of a response below 1e-12 of the member's largest response (squared here) is lost in the
// float results wherever the member's forces are not themselves that small.
constexpr double negligible2 = 1e-24;
// Sets of patterns the search for C_m,y's largest values may bound before it gives up (about a
// second): a purlin of 18 spans with two span-wise cases needs more than two hundred thousand.
constexpr std::size_t searchLimit = 2000000;

// Shapes whose check under M_y and V_z follows only their size and the sign of M_y. An I-profile
// with unequal flanges is one of them where its class holds (heldSigns, ClassesBorneOut) and its
// critical moment does not follow the pattern's diagram (ChoosePatterns).
bool hasPlainBendingCheck(CStalTverrsnitt* section)
{
    CStalGeomKsRec* geometry = section ? section->GetGeometry() : nullptr;
    CStlProfil* profile = geometry ? geometry->GetSteelProfile() : nullptr;
    if (!profile)
        return false;
    return KsCast<CStlProfil_I*>(profile) || KsCast<CStlProfil_HUP*>(profile) || KsCast<CStlProfil_Ror*>(profile);
}

bool hasUnequalFlanges(const std::vector<CStalTverrsnitt*>& sections)
{
    for (CStalTverrsnitt* section : sections) {
        CStalGeomKsRec* geometry = section ? section->GetGeometry() : nullptr;
        if (geometry && KsCast<CStlUsymm_I_Profil*>(geometry->GetSteelProfile()))
            return true;
    }
    return false;
}

// A profile whose walls are of class 1 in pure compression is of class 1 under any axial force and
// moment about y. An internal part's limit only rises as bending takes over from compression, or
// as tension does (EN 1993-1-1 Table 5.2: 33ε at α = 1, 396ε/(13α − 1) above 0.5, 36ε/α below);
// an I-profile's flange and a tube's flange carry a stress uniform across them; a circular
// tube's limit (50ε²) holds for bending and compression alike. So its resistances, and everything
// the check derives from its class, are the same in every pattern. A hundredth is kept off the
// limits for the check's own float roundings.
bool isClassOneUnderAnyForce(CStalTverrsnitt* section)
{
    CStalGeomKsRec* geometry = section ? section->GetGeometry() : nullptr;
    CStlProfil* profile = geometry ? geometry->GetSteelProfile() : nullptr;
    CStaalMatKsRec* material = section ? section->GetMaterial() : nullptr;
    if (!profile || KsCast<CStlUsymm_I_Profil*>(profile) || !material)
        return false;
    CStlProfilQuery query(profile);
    const double epsilon = material->GetEpsilon(&query, false, false);
    if (!(epsilon > 0))
        return false;
    constexpr double margin = 0.99;
    if (auto* i = KsCast<CStlProfil_I*>(profile)) {
        const double h = i->GetFieldFloat(CStlProfil_I::fieldH), b = i->GetFieldFloat(CStlProfil_I::fieldB);
        const double tf = i->GetFieldFloat(CStlProfil_I::fieldTf), tw = i->GetFieldFloat(CStlProfil_I::fieldTw);
        const double r = i->GetFieldFloat(CStlProfil_I::fieldR);
        if (!(tf > 0) || !(tw > 0))
            return false;
        const double web = (h - 2 * (tf + r)) / tw, flange = ((b - tw) / 2 - r) / tf;
        return web <= margin * 33 * epsilon && flange <= margin * 9 * epsilon;
    }
    if (auto* tube = KsCast<CStlProfil_HUP*>(profile)) {
        for (int wall = 0; wall < 4; ++wall)
            if (!(tube->GetWallSlenderness(wall) <= margin * 33 * epsilon))
                return false;
        return true;
    }
    if (auto* tube = KsCast<CStlProfil_Ror*>(profile)) {
        const double d = tube->GetFieldFloat(CStlProfil_Ror::fieldD), t = tube->GetFieldFloat(CStlProfil_Ror::fieldT);
        return t > 0 && d / t <= margin * 50 * epsilon * epsilon;
    }
    return false;
}

// An I-profile's section class in a set of patterns of one axial force n (N, tension positive),
// where M_y bends it and where it is unbent, each clear of its limits by a hundredth; 0 where not.
// Bent, the web's class 1 or 2 follows the plastic α = (1 − n/(c·t_w·f_y))/2 of the axial force
// alone (EN 1993-1-1 Table 5.2: 396ε/(13α − 1) and 456ε/(13α − 1) above α = 0.5, 36ε/α and
// 41.5ε/α below); past class 2 the web's class follows the elastic ψ, which moves with M_y, and
// is not held, unless the flange fixes the class (below). Unbent, pure compression's 33ε, 38ε and
// 42ε (a web in tension is of class 1). A flange is in uniform compression across its width,
// of class 1 to 9ε, 2 to 10ε and 3 to 14ε; under a pull both flanges may be in tension, so there
// only class 1 counts.
// Under a push one flange is compressed in every pattern, bent or not: a flange of class 3 makes
// the section class 3 wherever the web is of class 3 at most in pure compression, as its limits
// only rise with bending (33ε at α = 1 up, 42ε at ψ = 1 up). An unbent section of class 3 or 4 is
// held too: its stresses, and with them an effective section, follow the axial force alone. An
// unbent web of class 3 beside a flange of class 2 is the check's class 2 with an effective web,
// whose resistances are not those of a bent section of class 2: not held.
struct HeldClasses {
    int bent = 0, unbent = 0;
};

HeldClasses classesUnder(CStalTverrsnitt* section, double n)
{
    CStalGeomKsRec* geometry = section ? section->GetGeometry() : nullptr;
    auto* profile = geometry ? KsCast<CStlProfil_I*>(geometry->GetSteelProfile()) : nullptr;
    CStaalMatKsRec* material = section ? section->GetMaterial() : nullptr;
    if (!profile || KsCast<CStlUsymm_I_Profil*>(profile) || !material)
        return {};
    CStlProfilQuery query(profile);
    const double epsilon = material->GetEpsilon(&query, false, false);
    const double fy = material->GetYieldStrength(&query, false);
    const double h = profile->GetFieldFloat(CStlProfil_I::fieldH), b = profile->GetFieldFloat(CStlProfil_I::fieldB);
    const double tf = profile->GetFieldFloat(CStlProfil_I::fieldTf), tw = profile->GetFieldFloat(CStlProfil_I::fieldTw);
    const double r = profile->GetFieldFloat(CStlProfil_I::fieldR);
    const double cw = h - 2 * (tf + r);
    if (!(epsilon > 0) || !(fy > 0) || !(tf > 0) || !(tw > 0) || !(cw > 0))
        return {};
    // The class of a slenderness against the limits of the classes from 1 up, with a hundredth's
    // margin: one more than the limits past the last, 0 near a limit.
    auto bandOf = [](double slenderness, std::initializer_list<double> limits) {
        int band = 1;
        for (double limit : limits) {
            if (slenderness <= 0.99 * limit)
                return band;
            if (slenderness < 1.01 * limit)
                return 0;
            ++band;
        }
        return band;
    };
    const bool pushed = n < 0;
    const double web = cw / tw, flange = ((b - tw) / 2 - r) / tf;
    const int flangeClass = pushed ? bandOf(flange, {9 * epsilon, 10 * epsilon, 14 * epsilon})
                                   : (flange <= 0.99 * 9 * epsilon ? 1 : 0);
    if (!flangeClass)
        return {};
    // The profile's lengths are in m and f_y in MPa: the web's squash load in MN.
    const double alpha = std::clamp(0.5 * (1 - n * 1e-6 / (cw * tw * fy)), 0.0, 1.0);
    int bentWeb = 1;
    if (alpha > 0.5)
        bentWeb = bandOf(web, {396 * epsilon / (13 * alpha - 1), 456 * epsilon / (13 * alpha - 1)});
    else if (alpha > 0)
        bentWeb = bandOf(web, {36 * epsilon / alpha, 41.5 * epsilon / alpha});
    // Under a pull a web the stresses leave in tension is of class 1, whatever α gives.
    if (bentWeb > 2 || (n >= 0 && bentWeb != 1))
        bentWeb = 0;
    int unbentWeb = n > 0 ? 1 : bandOf(web, {33 * epsilon, 38 * epsilon, 42 * epsilon});
    if (!pushed && unbentWeb > 2)
        unbentWeb = 0;
    HeldClasses held;
    if (flangeClass <= 2 && bentWeb)
        held.bent = std::max(bentWeb, flangeClass);
    else if (flangeClass == 3 && web <= 0.99 * 42 * epsilon)
        held.bent = 3;
    if (unbentWeb && !(flangeClass == 2 && unbentWeb == 3))
        held.unbent = std::max(unbentWeb, flangeClass);
    return held;
}

// How close to zero a section's M_y, summed from parts whose sizes add to `scale`, may be and still be
// zero: far above the superposition's rounding, and a millionth of a N·mm, whose stresses the check
// may take for none. `perNmm` is the sum's unit.
double unbentTolerance(double scale, double perNmm = 1.0)
{
    return std::max(1e-9 * scale, 1e-6 * perNmm);
}

// The patterns of a set in which M_y at a section comes within rounding of zero without all of its
// entries' parts (each entry's unit value times its factor: fixed, or free over its choices) being
// zero: a search over the free entries, the largest first, that drops every set of patterns whose
// range of M_y keeps clear of zero, within `times` the tolerance. The entries that do not move the
// section take their first choice: the caller widens them where it needs them. With `listed` null
// the search stops at the first such pattern. False where it runs out of its steps or finds more
// than `most`.
bool unbentPatterns(const KsPatternSpace& space, const std::vector<int>& fixed, long base,
                    std::vector<Choice>* listed, std::size_t most = 0, double times = 1)
{
    struct Part {
        std::size_t entry;
        double lo, hi;
        std::vector<double> values;
    };
    const std::size_t width = space.EntryCount();
    Choice held(width, 0);
    double sum = 0, scale = 0;
    std::vector<Part> parts;
    for (std::size_t e = 0; e < width; ++e) {
        const auto& factors = space.Entry(e).factors;
        const bool isFixed = e < fixed.size() && fixed[e] >= 0;
        if (isFixed)
            held[e] = static_cast<unsigned char>(fixed[e]);
        const double* row = space.UnitRow(e);
        const double unit = row ? row[static_cast<std::size_t>(base) + itemMy] : 0.0;
        if (unit == 0.0 || factors.empty())
            continue;
        if (isFixed || factors.size() == 1) {
            const double value = static_cast<double>(factors[held[e]]) * unit;
            sum += value;
            scale += std::fabs(value);
            continue;
        }
        Part part{e, 0, 0, {}};
        for (double factor : factors)
            part.values.push_back(factor * unit);
        part.lo = *std::min_element(part.values.begin(), part.values.end());
        part.hi = *std::max_element(part.values.begin(), part.values.end());
        scale += std::max(std::fabs(part.lo), std::fabs(part.hi));
        parts.push_back(std::move(part));
    }
    if (parts.empty())
        return true;  // the same in every pattern
    std::sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.hi - a.lo > b.hi - b.lo; });
    // The range of the parts from each on.
    std::vector<double> restLo(parts.size() + 1, 0.0), restHi(parts.size() + 1, 0.0);
    for (std::size_t k = parts.size(); k-- > 0;) {
        restLo[k] = restLo[k + 1] + parts[k].lo;
        restHi[k] = restHi[k + 1] + parts[k].hi;
    }
    const double tolerance = times * unbentTolerance(scale);
    std::size_t steps = 0, found = 0;
    constexpr std::size_t mostSteps = 100000;
    Choice at = held;
    auto search = [&](auto&& self, std::size_t k, double value) -> bool {
        if (++steps > mostSteps)
            return false;
        if (value + restLo[k] > tolerance || value + restHi[k] < -tolerance)
            return true;
        if (k == parts.size()) {
            if (!listed)
                return ++found == 0;  // the first answers
            if (++found > most)
                return false;
            listed->push_back(at);
            return true;
        }
        for (std::size_t c = 0; c < parts[k].values.size(); ++c) {
            at[parts[k].entry] = static_cast<unsigned char>(c);
            if (!self(self, k + 1, value + parts[k].values[c]))
                return false;
        }
        return true;
    };
    return search(search, 0, sum);
}

// Whether M_y at a section may be exactly zero in some pattern of a set and not in others; true
// also where the search cannot tell. The tolerance once: a moment a billionth of its parts clear of
// zero is far above the superposition's rounding, and the check bends the section with it. (Twice
// would send a line of many equal spans to every pattern wherever some pattern leaves a section
// within two billionths, which grows likelier with every span.)
bool mayBeUnbent(const KsPatternSpace& space, const std::vector<int>& fixed, long base)
{
    return !unbentPatterns(space, fixed, base, nullptr);
}

// The signs of M_y that a member of one I-profile with unequal flanges and no axial force shows in
// every pattern of a set: 1 where in every pattern some section sags, 2 where in every pattern some
// section hogs (the analysis' moments turned as the check turns them, by `toCheck`'s sign); 0
// where neither; −1 where the patterns that leave some section unbent are too many to check.
// Bent by M_y alone, a section's stresses, and with them the class of its web and of its
// compressed flange (EN 1993-1-1 Table 5.2: α and ψ of the plastic and the elastic neutral axis),
// follow the sign of M_y alone, and the two signs may give two classes. The member's class, the largest of its
// sections', is then the same in every pattern where every pattern has the sign of the larger
// class at some section: the checks of the chosen patterns show the classes (ClassesBorneOut).
// A section that keeps its sign over the set shows it at once; else, where the set's patterns are
// few enough, each is summed (a continuous beam's inner supports: one of them may sag in some
// pattern and the other in another, but one hogs in each). A sum within a billionth of its parts
// of zero is taken as one that may change sign, and shows no sign.
// Such a section (a support of a line of equal spans, where the three-moment equations give no
// moment in some pattern) takes in the check the class of the sign of its rounding, or class 1 where its
// moment is none at all: never a class above the larger one that another section shows in every
// pattern, so the member's class holds. Its own shear check follows that class, which no search
// can foresee: the patterns that leave it unbent are returned in `unbent`, to be checked each, the
// free entries that shear it without bending it over all their choices.
int heldSigns(const KsPatternSpace& space, const std::vector<int>& fixed, const std::vector<long>& bases, double toCheck,
              std::vector<Choice>& unbent)
{
    // Per section; beyond them every pattern decides.
    constexpr std::size_t mostUnbent = 64;
    int held = 0;
    std::vector<double> tolerances;
    for (long base : bases) {
        // Twice the tolerance: every pattern that the sign's own test below, or another search
        // summing in its own order, takes for unbent is listed.
        std::vector<Choice> here;
        if (!unbentPatterns(space, fixed, base, &here, mostUnbent, 2))
            return -1;
        for (std::size_t e = 0; e < space.EntryCount() && !here.empty(); ++e) {
            const double* row = space.UnitRow(e);
            const std::size_t choices = space.Entry(e).factors.size();
            if (!row || choices < 2 || (e < fixed.size() && fixed[e] >= 0) ||
                row[static_cast<std::size_t>(base) + itemMy] != 0.0 || row[static_cast<std::size_t>(base) + itemVz] == 0.0)
                continue;
            if (here.size() * choices > mostUnbent)
                return -1;
            const std::size_t listed = here.size();
            for (std::size_t c = 1; c < choices; ++c)
                for (std::size_t p = 0; p < listed; ++p) {
                    here.push_back(here[p]);
                    here.back()[e] = static_cast<unsigned char>(c);
                }
        }
        unbent.insert(unbent.end(), here.begin(), here.end());
        double lo = 0, hi = 0, scale = 0;
        for (std::size_t e = 0; e < space.EntryCount(); ++e) {
            const double* row = space.UnitRow(e);
            const double unit = row ? row[static_cast<std::size_t>(base) + itemMy] * toCheck : 0.0;
            const auto& factors = space.Entry(e).factors;
            if (unit == 0.0 || factors.empty())
                continue;
            double least = 0, most = 0;
            if ((e < fixed.size() && fixed[e] >= 0) || factors.size() == 1) {
                least = most = factors[e < fixed.size() && fixed[e] >= 0 ? static_cast<std::size_t>(fixed[e]) : 0] * unit;
            } else {
                least = most = factors.front() * unit;
                for (double factor : factors) {
                    least = std::min(least, factor * unit);
                    most = std::max(most, factor * unit);
                }
            }
            lo += least;
            hi += most;
            scale += std::max(std::fabs(least), std::fabs(most));
        }
        const double tolerance = unbentTolerance(scale);
        tolerances.push_back(tolerance);
        if (lo > tolerance)
            held |= 1;
        if (hi < -tolerance)
            held |= 2;
    }
    if (held == 3)
        return held;
    // The entries free over the set that move some section, and the set's patterns over them.
    std::vector<std::size_t> free;
    std::size_t patterns = 1;
    constexpr std::size_t mostPatterns = 1 << 14;
    for (std::size_t e = 0; e < space.EntryCount(); ++e) {
        const double* row = space.UnitRow(e);
        const std::size_t choices = space.Entry(e).factors.size();
        if (!row || choices < 2 || (e < fixed.size() && fixed[e] >= 0))
            continue;
        bool moves = false;
        for (long base : bases)
            moves = moves || row[static_cast<std::size_t>(base) + itemMy] != 0.0;
        if (!moves)
            continue;
        free.push_back(e);
        patterns *= choices;
        if (patterns > mostPatterns)
            return held;
    }
    // Each section's part of the entries held (fixed, or of one choice), and each free entry's
    // unit moment there.
    std::vector<double> base(bases.size(), 0.0);
    for (std::size_t s = 0; s < bases.size(); ++s)
        for (std::size_t e = 0; e < space.EntryCount(); ++e) {
            const double* row = space.UnitRow(e);
            const auto& factors = space.Entry(e).factors;
            if (!row || factors.empty() || std::find(free.begin(), free.end(), e) != free.end())
                continue;
            const std::size_t choice = e < fixed.size() && fixed[e] >= 0 ? static_cast<std::size_t>(fixed[e]) : 0;
            base[s] += factors[choice] * row[static_cast<std::size_t>(bases[s]) + itemMy] * toCheck;
        }
    bool everySags = true, everyHogs = true;
    std::vector<std::size_t> at(free.size(), 0);
    for (std::size_t p = 0; p < patterns && (everySags || everyHogs); ++p) {
        bool sags = false, hogs = false;
        for (std::size_t s = 0; s < bases.size(); ++s) {
            double moment = base[s];
            for (std::size_t k = 0; k < free.size(); ++k)
                moment += space.Entry(free[k]).factors[at[k]] * space.UnitRow(free[k])[static_cast<std::size_t>(bases[s]) + itemMy] *
                          toCheck;
            sags = sags || moment > tolerances[s];
            hogs = hogs || moment < -tolerances[s];
        }
        everySags = everySags && sags;
        everyHogs = everyHogs && hogs;
        for (std::size_t k = 0; k < free.size() && ++at[k] == space.Entry(free[k]).factors.size(); ++k)
            at[k] = 0;
    }
    return held | (everySags ? 1 : 0) | (everyHogs ? 2 : 0);
}

// A section of an I-profile with unequal flanges takes the class of the sign of its moment, and
// with it its shear check: the elastic one of EN 1993-1-1 6.2.6 (4) beside the plastic resistance
// in class 3 or 4, the plastic resistance alone in class 1 or 2. Where a section's moment takes
// both signs over the set (beside a point of contraflexure), its largest shear utilisation lies
// where the largest shear of one sign of the moment is, which no corner need reach. Per such
// section, sign of the moment and sign of the shear, the pattern of the largest shear among those
// that bend it that way: a search over the free entries, the one that moves the section most first,
// whose sets of patterns are dropped where their range of the moment stays on the other side of
// zero or their range of the shear cannot pass the largest found. A pattern that leaves the section
// unbent to rounding bends it neither way here: the check takes its sign from the rounding, and
// heldSigns returns such patterns to be checked each. False where it would take too long.
bool signedShearPatterns(const KsPatternSpace& space, const std::vector<int>& fixed, const std::vector<long>& bases,
                         double toCheck, std::vector<Choice>& patterns)
{
    constexpr std::size_t mostSteps = 200000;
    const std::size_t width = space.EntryCount();
    Choice base(width, 0);
    for (std::size_t e = 0; e < width && e < fixed.size(); ++e)
        if (fixed[e] >= 0)
            base[e] = static_cast<unsigned char>(fixed[e]);
    for (long section : bases) {
        struct Part {
            std::size_t entry;
            std::vector<double> m, v;   // per choice
        };
        double heldM = 0, heldV = 0, scaleM = 0;
        std::vector<Part> parts;
        for (std::size_t e = 0; e < width; ++e) {
            const double* row = space.UnitRow(e);
            const auto& factors = space.Entry(e).factors;
            if (!row || factors.empty())
                continue;
            const double unitM = row[static_cast<std::size_t>(section) + itemMy] * toCheck;
            const double unitV = row[static_cast<std::size_t>(section) + itemVz];
            if (unitM == 0.0 && unitV == 0.0)
                continue;
            if ((e < fixed.size() && fixed[e] >= 0) || factors.size() == 1) {
                heldM += factors[base[e]] * unitM;
                heldV += factors[base[e]] * unitV;
                scaleM += std::fabs(factors[base[e]] * unitM);
                continue;
            }
            Part part{e, {}, {}};
            double largestM = 0;
            for (float f : factors) {
                part.m.push_back(f * unitM);
                part.v.push_back(f * unitV);
                largestM = std::max(largestM, std::fabs(f * unitM));
            }
            scaleM += largestM;
            parts.push_back(std::move(part));
        }
        auto spread = [](const std::vector<double>& x) {
            const auto [lo, hi] = std::minmax_element(x.begin(), x.end());
            return *hi - *lo;
        };
        std::stable_sort(parts.begin(), parts.end(), [&](const Part& a, const Part& b) {
            return spread(a.m) + spread(a.v) > spread(b.m) + spread(b.v);
        });
        // The range of the parts from each on.
        const std::size_t n = parts.size();
        std::vector<double> mLo(n + 1, 0.0), mHi(n + 1, 0.0), vLo(n + 1, 0.0), vHi(n + 1, 0.0);
        for (std::size_t k = n; k-- > 0;) {
            mLo[k] = mLo[k + 1] + *std::min_element(parts[k].m.begin(), parts[k].m.end());
            mHi[k] = mHi[k + 1] + *std::max_element(parts[k].m.begin(), parts[k].m.end());
            vLo[k] = vLo[k + 1] + *std::min_element(parts[k].v.begin(), parts[k].v.end());
            vHi[k] = vHi[k + 1] + *std::max_element(parts[k].v.begin(), parts[k].v.end());
        }
        if (!(heldM + mLo[0] < 0 && heldM + mHi[0] > 0))
            continue;  // one sign over the set: the corners hold its largest shear
        const double unbent = unbentTolerance(scaleM, std::fabs(toCheck));
        for (int bend : {1, -1})
            for (int shear : {1, -1}) {
                double best = -std::numeric_limits<double>::infinity();
                Choice at(n, 0), found;
                std::size_t steps = 0;
                auto search = [&](auto&& self, std::size_t k, double m, double v) -> bool {
                    if (++steps > mostSteps)
                        return false;
                    const double reachM = bend > 0 ? m + mHi[k] : -(m + mLo[k]);
                    const double reachV = shear > 0 ? v + vHi[k] : -(v + vLo[k]);
                    if (!(reachM > unbent) || !(reachV > best))
                        return true;
                    if (k == n) {
                        best = shear * v;
                        found = at;
                        return true;
                    }
                    for (std::size_t c = 0; c < parts[k].m.size(); ++c) {
                        at[k] = static_cast<unsigned char>(c);
                        if (!self(self, k + 1, m + parts[k].m[c], v + parts[k].v[c]))
                            return false;
                    }
                    return true;
                };
                if (!search(search, 0, heldM, heldV))
                    return false;
                if (found.empty())
                    continue;
                Choice pattern = base;
                for (std::size_t k = 0; k < n; ++k)
                    pattern[parts[k].entry] = found[k];
                patterns.push_back(std::move(pattern));
            }
    }
    return true;
}

// The class a section of an I-profile keeps in every pattern of a set of one axial force n, or 0:
// the class it has bent and unbent alike; else the unbent one where no entry bends it, the bent
// one where no pattern leaves it unbent. A moment that is the same in every pattern may be one
// the check takes for none: there only a class shared by both is known.
// Where every section holds its class over the set, so does the member (the largest of them), and
// the values stay what the corners and the C_my searches take for classes 1 and 2: a section of
// class 3 is checked by its extreme elastic stress, σ = N/A + M_y·z/I_y at the worst fibre, and its
// comparison stress, each convex in M_y and V_z for the set's N; a section of class 4 only where no
// entry bends it, so that its effective section, formed from the stresses of N alone, is one and
// the same in every pattern and only its shear moves; Table B.1 gives k_yy = C_my(1 + 0.6λ̄_y·n_y)
// and k_zy = 0.8k_yy for classes 3 and 4, C_my times a factor of N; the member's W and buckling
// area of class 4 are the smallest over its sections' fixed effective ones and gross ones. Every
// section that M_y may bend is of the one class the profile has bent under N, so the moments of
// the member's sections all count against the same resistance in the searches.
int heldClass(CStalTverrsnitt* section, double n, const KsPatternSpace& space, const std::vector<int>& fixed, long base)
{
    const HeldClasses classes = classesUnder(section, n);
    if (classes.bent == classes.unbent)
        return classes.bent;
    bool bent = false, free = false;
    for (std::size_t e = 0; e < space.EntryCount(); ++e) {
        const double* row = space.UnitRow(e);
        if (!row || row[static_cast<std::size_t>(base) + itemMy] == 0.0)
            continue;
        bent = true;
        free = free || ((e >= fixed.size() || fixed[e] < 0) && space.Entry(e).factors.size() > 1);
    }
    if (!bent)
        return classes.unbent;
    return free && !mayBeUnbent(space, fixed, base) ? classes.bent : 0;
}

// Annex B's k_zy of each check section as a function of C_my (Table B.2), for a member under
// lateral-torsional buckling whose sections carry the axial forces `forces` (kN, compression below
// 0, none in tension) in every pattern of a set: the check engine's own k_zy from the member's χ
// and λ̄ about y and z, formed as the check forms them from the gross section (every section of
// class 1, or 3 by the elastic method), and each section's u_N = N/(A f_y/γ_M1), kept within a
// hundred-thousandth for the check's float roundings. A member of class 3 takes Table B.2's
// own factors of classes 3 and 4; one of class 4 buckles on its effective area, which is not formed
// here.
bool tableB2Transforms(CStalEuroStavKsElem* member, const std::vector<double>& forces, int memberClass,
                       std::vector<KsMomentFactorBounds::Transform>& transforms)
{
    using K = CEuroStavKontroll;
    transforms.clear();
    CStalGeomKsRec* geometry = member->GetGeometry();
    CStaalMatKsRec* material = member->GetSteelMaterial();
    auto* choice = KsCast<KsSteelMemberChoice*>(member);
    if (!geometry || !material || !choice || material->IsFireActive() || memberClass > 3)
        return false;
    const double fy = material->GetYieldStrength(geometry, false);
    const double e = 1000.0 * material->GetElasticModulus(false);
    const double gamma1 = material->GetMaterialFactor(false, CStaalMatKsRec::factorM1);
    const double area = geometry->GetArea(3, nullptr);
    if (!(fy > 0) || !(gamma1 > 0) || !(area > 0))
        return false;
    const double resistance = 1000.0 * area * fy / gamma1;
    bool compressed = false;
    for (double n : forces) {
        if (n > 0)
            return false;
        compressed = compressed || n < 0;
    }
    auto buckling = [&](int axis, int checked, int length) {
        const double ncr =
            K::GetCriticalForce(member->GetFieldFloat(length), e, geometry->GetSecondMoment(axis, 3, nullptr));
        const double alpha = member->GetImperfectionFactor(member->GetBucklingCurve(axis));
        const bool applies = member->GetFieldInt(checked) != 0 && compressed;
        return K::CheckBuckling(applies, ncr, area, fy, resistance, alpha, false);
    };
    const K::Buckling by = buckling(CStlProfil::axisY, CStalStavKsElem::fieldBucklingY, CStalStavKsElem::fieldLcrY);
    const K::Buckling bz = buckling(CStlProfil::axisZ, CStalStavKsElem::fieldBucklingZ, CStalStavKsElem::fieldLcrZ);
    if (!(by.chi > 0) || !(bz.chi > 0))
        return false;
    // Whether buckling about z governs C_my's floor of 0.9 must not hang on a rounding.
    if (bz.applies && compressed && std::fabs(bz.chi - by.chi) <= 1e-6 * by.chi)
        return false;
    K::InteractionInput in;
    in.method = K::methodAnnexB;
    in.sectionClass = choice->UsesPlasticCheck() && memberClass <= 2 ? 1 : 3;
    in.bucklingY = by.applies;
    in.bucklingZ = bz.applies;
    in.torsionalDeformation = true;
    in.lambdaY = by.lambda;
    in.lambdaZ = bz.lambda;
    in.chiY = by.chi;
    in.chiZ = bz.chi;
    for (double n : forces) {
        const double uN = -n / resistance;
        transforms.push_back({in, uN * (1 - 1e-5), uN * (1 + 1e-5) + 1e-12});
    }
    return true;
}

// Whether a section of class 4 in pure compression (an unbent pinned end) surely never governs
// (6.61) or (6.62) in a set of patterns of one axial force n (N, a push below 0). Its value is its
// u_N on the effective area over χ; each other section's is the gross u_N over χ and a moment's
// part of at least k·|M_y| γ_M1/(W_pl f_y) (χ_LT ≤ 1): k_yy ≥ C_my, and k_zy ≥ 0.6 C_my (Table B.1)
// or 1 − 0.1 n_z/(C_my − 0.25) (Table B.2), where C_my ≥ 0.4, or 0.9 where buckling about z
// clearly governs (Annex B raises it so). Some section's |M_y| is in every pattern at least half
// the least departure from the chord of the end sections' moments, which only the loads between
// them give.
// The effective area is at least that of the web's whole depth between the flanges at the
// effective width of EN 1993-1-5 4.4 in pure compression, and χ at least that of the gross
// section. Where this cannot be shown, the member's N/χ beside (6.61) and (6.62) is borne out
// after the check.
bool classFourEndNeverGoverns(CStalEuroStavKsElem* member, const std::vector<CStalTverrsnitt*>& sections,
                              const std::vector<long>& bases, const KsPatternSpace& space,
                              const std::vector<int>& fixed, double n)
{
    using K = CEuroStavKontroll;
    CStalGeomKsRec* geometry = member->GetGeometry();
    CStaalMatKsRec* material = member->GetSteelMaterial();
    auto* profile = geometry ? KsCast<CStlProfil_I*>(geometry->GetSteelProfile()) : nullptr;
    if (!profile || !material || !(n < 0) || sections.size() != bases.size() || sections.size() < 2)
        return false;
    CStlProfilQuery query(profile);
    const double epsilon = material->GetEpsilon(&query, false, false);
    const double fy = material->GetYieldStrength(geometry, false);
    const double e = 1000.0 * material->GetElasticModulus(false);
    const double gamma1 = material->GetMaterialFactor(false, CStaalMatKsRec::factorM1);
    const double h = profile->GetFieldFloat(CStlProfil_I::fieldH), b = profile->GetFieldFloat(CStlProfil_I::fieldB);
    const double tf = profile->GetFieldFloat(CStlProfil_I::fieldTf), tw = profile->GetFieldFloat(CStlProfil_I::fieldTw);
    const double r = profile->GetFieldFloat(CStlProfil_I::fieldR);
    const double area = geometry->GetArea(3, nullptr), wpl = geometry->GetSectionModulus(CStlProfil::axisY, 1, nullptr);
    if (!(epsilon > 0) || !(fy > 0) || !(gamma1 > 0) || !(tf > 0) || !(tw > 0) || !(area > 0) || !(wpl > 0))
        return false;
    // A flange of class 4 loses area too: not bounded here.
    if (!(((b - tw) / 2 - r) / tf <= 0.99 * 14 * epsilon))
        return false;
    const double depth = h - 2 * tf, slenderness = depth / tw / (28.4 * epsilon * 2);
    const double rho = slenderness > 0.673 ? std::min(1.0, (slenderness - 0.22) / (slenderness * slenderness)) : 1.0;
    const double effective = area - (1 - rho) * depth * tw;
    if (!(effective > 0))
        return false;
    // χ on an area between the effective one and the gross one: the check's lies between them.
    auto chiOf = [&](int axis, int length, double on) {
        const double ncr =
            K::GetCriticalForce(member->GetFieldFloat(length), e, geometry->GetSecondMoment(axis, 3, nullptr));
        const double alpha = member->GetImperfectionFactor(member->GetBucklingCurve(axis));
        return K::CheckBuckling(true, ncr, on, fy, 1000.0 * on * fy / gamma1, alpha, false).chi;
    };
    const double chiY = chiOf(CStlProfil::axisY, CStalStavKsElem::fieldLcrY, area);
    const double chiZ = chiOf(CStlProfil::axisZ, CStalStavKsElem::fieldLcrZ, area);
    if (!(chiY > 0) || !(chiZ > 0))
        return false;
    // Buckling about z governs clearly on either area.
    const bool aboutZ = member->GetFieldInt(CStalStavKsElem::fieldBucklingZ) && chiZ <= 0.8 * chiY &&
                        chiOf(CStlProfil::axisZ, CStalStavKsElem::fieldLcrZ, effective) <=
                            0.8 * chiOf(CStlProfil::axisY, CStalStavKsElem::fieldLcrY, effective);
    const double cm = aboutZ ? 0.9 : 0.4;
    // The gross sections' n_z = N/(χ_z A f_y/γ_M1), at most.
    const double nz = -n * 1e-6 * gamma1 / (chiZ * area * fy);
    const double kzy = std::min(0.6 * cm, 1 - 0.1 * nz / (cm - 0.25));
    if (!(kzy > 0))
        return false;
    // The least departure from the chord over the set's patterns, each entry over its choices.
    double least = 0;
    const std::size_t last = bases.size() - 1;
    const double from = sections.front()->GetPosition(), span = sections.back()->GetPosition() - from;
    if (!(span > 0))
        return false;
    for (std::size_t k = 1; k < last; ++k) {
        const double x = (sections[k]->GetPosition() - from) / span;
        double lo = 0, hi = 0;
        for (std::size_t entry = 0; entry < space.EntryCount(); ++entry) {
            const double* row = space.UnitRow(entry);
            if (!row)
                continue;
            auto at = [&](std::size_t s) { return row[static_cast<std::size_t>(bases[s]) + itemMy]; };
            const double departure = at(k) - ((1 - x) * at(0) + x * at(last));
            const auto& factors = space.Entry(entry).factors;
            double low = 0, high = 0;
            bool first = true;
            for (std::size_t c = 0; c < factors.size(); ++c) {
                if (entry < fixed.size() && fixed[entry] >= 0 && static_cast<int>(c) != fixed[entry])
                    continue;
                const double v = factors[c] * departure;
                low = first ? v : std::min(low, v);
                high = first ? v : std::max(high, v);
                first = false;
            }
            lo += low;
            hi += high;
        }
        least = std::max(least, lo > 0 ? lo : hi < 0 ? -hi : 0.0);
    }
    // N·mm and N against m³ and m² (f_y and γ_M1 cancel); a hundredth kept for the roundings.
    const double moment = (least / 2) * 1e-9 / wpl, axial = -n * (1 / effective - 1 / area) * 1e-6;
    return cm * moment > 1.01 * axial / chiY && kzy * moment > 1.01 * axial / chiZ;
}

// One geometry over the member, upright or turned half round: every section's M_y is the
// analysis' moment about y, of one sign convention, and its resistance is the same.
bool hasOneUprightGeometry(const std::vector<CStalTverrsnitt*>& sections)
{
    if (sections.empty())
        return false;
    CStalGeomKsRec* geometry = sections.front()->GetGeometry();
    const int rotation = KsMemberDesign::RotationOf(sections.front());
    if (rotation != 0 && rotation != 2)
        return false;
    for (CStalTverrsnitt* section : sections)
        if (section->GetGeometry() != geometry || KsMemberDesign::RotationOf(section) != rotation)
            return false;
    return geometry != nullptr;
}

// Annex A's moment factor of a member without axial force as the check forms it where it raises
// C_my,0 by ε_y = (M/0.0001)·(1/W_el): lateral-torsional buckling applies, the member is of class
// 3 at most and λ̄_0 of uniform moment passes 0.2√C1. All three show only in the check, from the
// pattern's own forces: the patterns are chosen for the raise, and the checks bear it out
// (BearsOutTheChoice) or the combination starts over.
void RaisedAnnexAOf(CStalGeomKsRec* geometry, KsMomentFactorBounds::AnnexA& annexA)
{
    const double iy = geometry->GetSecondMoment(CStlProfil::axisY, 3, nullptr);
    annexA.applies = true;
    annexA.raised = KsMomentFactorBounds::AnnexA::yes;
    annexA.modulus = geometry->GetSectionModulus(CStlProfil::axisY, 3, nullptr);
    annexA.area = geometry->GetArea(3, nullptr);
    annexA.aLT = iy > 0 ? std::max(0.0, 1.0 - geometry->GetTorsionConstant() / iy) : 0.0;
}

// Whether the axial force of a set of patterns differs between the member's check sections: some
// entry that moves it moves it by different amounts at two of them (a push or pull inside a span).
bool axialForceChangesAlong(const KsPatternSpace& space, const std::vector<std::size_t>& axialEntries,
                            const std::vector<long>& bases)
{
    for (std::size_t e : axialEntries) {
        const double* row = space.UnitRow(e);
        for (long base : bases)
            if (row[static_cast<std::size_t>(base) + itemN] != row[static_cast<std::size_t>(bases.front()) + itemN])
                return true;
    }
    return false;
}

struct Group {
    std::vector<double> direction;
    std::vector<std::pair<std::size_t, double>> entries;  // entry, its multiple of the direction
};

// Per entry, the choice that gives the entry's part of the group's number its largest (or
// smallest) value, the first of equal ones.
unsigned char extremeChoice(const KsSuperposedEntry& entry, double coefficient, bool largest)
{
    unsigned char best = 0;
    for (std::size_t c = 1; c < entry.factors.size(); ++c) {
        const double value = entry.factors[c] * coefficient;
        const double held = entry.factors[best] * coefficient;
        if (largest ? value > held : value < held)
            best = static_cast<unsigned char>(c);
    }
    return best;
}
// What the search for a member with unequal flanges and a lateral-torsional length takes
// (MonoSymmetricChoice.h): the two groups of most entries are the sides whose loads move the
// member's diagram, the other groups' entries are taken choice by choice.
bool monoSymmetricInput(CStalEuroStavKsElem* member, CKsRecord* combination, const std::vector<long>& bases,
                        const KsPatternSpace& space, const std::vector<int>& fixed, const std::vector<Group>& groups,
                        KsMonoSymmetricChoice::Member& in)
{
    const std::vector<CStalTverrsnitt*> sections = member->GetSteelSections();
    if (sections.empty() || sections.size() != bases.size())
        return false;
    in = KsMonoSymmetricChoice::Member();
    in.member = member;
    in.capacity = member->FindCapacityRecord(combination);
    in.length = member->GetFieldFloat(CStavKsElem::fieldLength);
    for (CStalTverrsnitt* section : sections)
        in.positions.push_back(section->GetPosition());
    // The moment resistance is W·f_d with W between a fifth of W_el (an effective modulus keeps
    // the tension side whole) and W_pl, whichever class the patterns show (as for the C_m,y search).
    CStalGeomKsRec* geometry = sections.front()->GetGeometry();
    const double fd = sections.front()->GetDesignStrength();
    const double wpl = geometry ? geometry->GetSectionModulus(CStlProfil::axisY, 1, nullptr) : 0.0;
    const double wel = geometry ? geometry->GetSectionModulus(CStlProfil::axisY, 3, nullptr) : 0.0;
    if (!(fd > 0) || !(wpl > 0) || !(wel > 0))
        return false;
    in.countingMoment = 0.005 * wpl * 1000 * fd * (1 + 1e-4);
    in.deadMoment = 0.005 * 0.2 * wel * 1000 * fd * (1 - 1e-4);
    // The check's M_y in kNm, turned as the design forces turn the analysis' moment.
    const double toCheck = (KsMemberDesign::RotationOf(sections.front()) == 2 ? 1.0 : -1.0) / 1e6;
    for (std::size_t e = 0; e < space.EntryCount(); ++e) {
        KsMonoSymmetricChoice::Entry entry;
        const double* row = space.UnitRow(e);
        for (long base : bases)
            entry.unit.push_back(row ? row[static_cast<std::size_t>(base) + itemMy] * toCheck : 0.0);
        entry.factors = space.Entry(e).factors;
        entry.fixed = e < fixed.size() ? fixed[e] : -1;
        in.entries.push_back(std::move(entry));
    }
    std::vector<std::size_t> order(groups.size());
    for (std::size_t g = 0; g < order.size(); ++g)
        order[g] = g;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return groups[a].entries.size() > groups[b].entries.size(); });
    for (std::size_t k = 0; k < order.size(); ++k) {
        const Group& group = groups[order[k]];
        if (k < 2)
            in.sides[k] = group.entries;
        else
            for (const auto& [e, coefficient] : group.entries)
                in.others.push_back(e);
    }
    return in.capacity != nullptr;
}

// The entries that move a member's axial force, in classes. Entries of one span-wise case that push
// or pull the member alike (the same two choices, the same axial force at each check section to a
// part in 10¹²) give a set's axial force by how many of them take their second choice, whichever
// they are: they are counted, and a set holds the count (a column's floors, each loaded or not).
// Any other entry is a class of its own, and a set holds its choice. The statics' sums of equal
// parts may differ in the last digits from pattern to pattern of a set; the check's float forces do
// not see that.
struct AxialClass {
    std::vector<std::size_t> entries;
    bool Counted() const { return entries.size() > 1; }
    std::size_t Sets(const KsPatternSpace& space) const
    {
        return Counted() ? entries.size() + 1 : std::max<std::size_t>(space.Entry(entries.front()).factors.size(), 1);
    }
};

std::vector<AxialClass> axialClassesOf(const KsPatternSpace& space, const std::vector<std::size_t>& axialEntries,
                                       const std::vector<long>& bases)
{
    auto alike = [&](std::size_t a, std::size_t b) {
        if (space.Entry(a).factors.size() != 2 || space.Entry(a).factors != space.Entry(b).factors)
            return false;
        const double *ra = space.UnitRow(a), *rb = space.UnitRow(b);
        for (long base : bases) {
            const double na = ra[static_cast<std::size_t>(base) + itemN], nb = rb[static_cast<std::size_t>(base) + itemN];
            if (!(std::fabs(na - nb) <= 1e-12 * std::max(std::fabs(na), std::fabs(nb))))
                return false;
        }
        return true;
    };
    std::vector<AxialClass> classes;
    for (std::size_t e : axialEntries) {
        auto into = std::find_if(classes.begin(), classes.end(),
                                 [&](const AxialClass& c) { return alike(c.entries.front(), e); });
        if (into == classes.end())
            classes.push_back({{e}});
        else
            into->entries.push_back(e);
    }
    return classes;
}

// The k entries of a counted class in one group that take their second choice at a corner: where
// the group's number is taken at its largest (or smallest), those whose second choice adds most (or
// least) to it; at the group's first, and where the entries reach the member not at all, the last
// k in the entries' order, which makes the first pattern in the enumeration's order of those with
// k of them loaded. Of equal parts the later entries go first, for the same reason.
void placeCount(const KsPatternSpace& space, std::vector<std::pair<std::size_t, double>> entries, std::size_t k,
                int kind, Choice& pattern)
{
    auto part = [&](const std::pair<std::size_t, double>& entry) {
        const auto& f = space.Entry(entry.first).factors;
        return entry.second * (static_cast<double>(f[1]) - static_cast<double>(f[0]));
    };
    std::stable_sort(entries.begin(), entries.end(), [&](const auto& a, const auto& b) {
        if (kind != 0) {
            const double pa = part(a), pb = part(b);
            if (pa != pb)
                return kind == 2 ? pa > pb : pa < pb;
        }
        return a.first > b.first;
    });
    for (std::size_t i = 0; i < entries.size(); ++i)
        pattern[entries[i].first] = i < k ? 1 : 0;
}

// A group's first choices are among a set's corners only for the values that do not depend on
// the group. Where the group, between its first choices and each of its smallest and largest
// (those the corners take at the split), moves both M_y and V_z of every check section of the
// member by a part well above the float rounding (or leaves one of them zero there in every
// pattern), no value that changes over the set is independent of it. A value's largest over the
// set is some section's, of a function of that section's M_y and V_z (the axial force is the
// set's) whose sets below a level are convex and bounded by flats along M_y or V_z alone or by
// strictly curved lines. Such a function, largest at a point of the group's segment inside its
// ends, is the same along the whole segment, and a segment that moves both M_y and V_z that
// much leaves every such level. So each pattern that reaches the value's largest takes the
// group's smallest or largest, unless the value is the same in every pattern of the set: the set's
// first pattern reaches that first. Well above the rounding: at least this share of the largest
// |M_y| (or |V_z|) that any pattern may give the section, more than ten thousand steps of a
// float's last digit.
constexpr double significantShare = 1e-3;

// Per check section of a member (by its base), the largest |M_y| and |V_z| any pattern may give:
// each entry's largest factor times its response.
void forceBounds(const KsPatternSpace& space, const std::vector<long>& bases, std::vector<double>& boundMy,
                 std::vector<double>& boundVz)
{
    boundMy.assign(bases.size(), 0.0);
    boundVz.assign(bases.size(), 0.0);
    for (std::size_t e = 0; e < space.EntryCount(); ++e) {
        const double* row = space.UnitRow(e);
        if (!row)
            continue;
        double factor = 0;
        for (float f : space.Entry(e).factors)
            factor = std::max(factor, std::fabs(static_cast<double>(f)));
        for (std::size_t b = 0; b < bases.size(); ++b) {
            const std::size_t base = static_cast<std::size_t>(bases[b]);
            boundMy[b] += factor * std::fabs(row[base + itemMy]);
            boundVz[b] += factor * std::fabs(row[base + itemVz]);
        }
    }
}

// A counted class's entries in one place, each with its multiple of the place's direction.
using Placed = std::vector<std::pair<std::size_t, double>>;

// Whether group g's first choices can be left out at the split at (the place of each class).
bool firstChoicesNeedless(const KsPatternSpace& space, const Group& group, const std::vector<Choice>& options,
                          const std::vector<std::vector<Placed>>& placesOf,
                          const std::vector<std::vector<std::vector<std::size_t>>>& splits,
                          const std::vector<std::size_t>& at, std::size_t g, const std::vector<double>& boundMy,
                          const std::vector<double>& boundVz, Choice& scratch)
{
    const auto& entries = group.entries;
    std::vector<Choice> parts(3);
    double number[3] = {0, 0, 0};
    for (int way = 0; way < 3; ++way) {
        for (std::size_t i = 0; i < entries.size(); ++i)
            scratch[entries[i].first] = options[static_cast<std::size_t>(way)][i];
        for (std::size_t c = 0; c < placesOf.size(); ++c)
            placeCount(space, placesOf[c][g], splits[c][at[c]][g], way, scratch);
        for (const auto& [entry, coefficient] : entries) {
            parts[static_cast<std::size_t>(way)].push_back(scratch[entry]);
            number[way] += coefficient * static_cast<double>(space.Entry(entry).factors[scratch[entry]]);
        }
    }
    for (int way = 1; way < 3; ++way) {
        if (parts[static_cast<std::size_t>(way)] == parts[0])
            continue;  // the same patterns
        const double step = number[way] - number[0];
        for (std::size_t b = 0; b < boundMy.size(); ++b) {
            const double moment = std::fabs(step * group.direction[2 * b]);
            const double shear = std::fabs(step * group.direction[2 * b + 1]);
            if (!(moment >= significantShare * boundMy[b] && shear >= significantShare * boundVz[b]))
                return false;
        }
    }
    return true;
}

// Per split of the counted classes' counts over the groups (in the corners' order of splits, the
// first class's changing fastest), per group: whether its first choices can be left out of the
// corners at that split (above). Each way's choices of the group are those the corners take: the
// free entries' from options, the counted ones' by placeCount.
std::vector<std::vector<char>> needlessFirstChoices(const KsPatternSpace& space, const std::vector<Group>& groups,
                                                   const std::vector<std::vector<Choice>>& options,
                                                   const std::vector<std::vector<Placed>>& placesOf,
                                                   const std::vector<std::vector<std::vector<std::size_t>>>& splits,
                                                   const std::vector<double>& boundMy, const std::vector<double>& boundVz)
{
    std::vector<std::vector<char>> needless;
    std::vector<std::size_t> at(placesOf.size(), 0);
    Choice scratch(space.EntryCount(), 0);
    for (;;) {
        needless.emplace_back(groups.size(), 0);
        for (std::size_t g = 0; g < groups.size(); ++g)
            needless.back()[g] = firstChoicesNeedless(space, groups[g], options[g], placesOf, splits, at, g, boundMy,
                                                      boundVz, scratch);
        std::size_t c = 0;
        while (c < placesOf.size() && ++at[c] == splits[c].size())
            at[c++] = 0;
        if (c == placesOf.size())
            break;
    }
    return needless;
}
}  // namespace

void KsBeamDesign::SetChoosesPatterns(bool on) { g_choosesPatterns = on; }

void KsBeamDesign::ForgetChoice()
{
    m_chosenMembers.clear();
    m_raisedMembers.clear();
    m_pastLimit.clear();
    m_nearLimit.clear();
    m_highShear.clear();
    m_axialAlong.clear();
    m_classesBySign.clear();
    m_nextChosen = 0;
    m_pChosen = nullptr;
    m_bChosenNearLimit = false;
    m_bRoundStepped = false;
    m_bRoundNearLimit = false;
}

namespace {
// Keeps the message boxes asked for, each answered as if unasked, and passes status texts on.
class HoldingSink : public KsMessageSink {
public:
    explicit HoldingSink(std::vector<KsRecordingMessageSink::Message>* kept) : m_kept(kept) {}
    int MessageBox(const std::string& text, const std::string& caption, unsigned type) override
    {
        if (m_kept)
            m_kept->push_back({text, caption, type});
        return KsDefaultAnswer(type);
    }
    void SetStatusText(const std::string& text, bool immediate) override
    {
        if (m_previous)
            m_previous->SetStatusText(text, immediate);
    }

private:
    std::vector<KsRecordingMessageSink::Message>* m_kept;
    KsMessageSink* m_previous = KsGetMessageSink();
};
}  // namespace

bool KsBeamDesign::StepProfile(CStalEuroStavKsElem* member, CStalGeomKsRec* geometry, CKsRecord* combination)
{
    // The line's stiffness changes with the profile.
    m_critical.Reset();
    auto held = std::find_if(m_stepped.begin(), m_stepped.end(), [&](const Stepped& s) { return s.geometry == geometry; });
    if (held == m_stepped.end()) {
        m_stepped.push_back({geometry, geometry->GetFieldString(CTGeomKsRec::fieldName), {geometry->GetProfile()}});
        held = m_stepped.end() - 1;
    }
    // The step's messages wait until the rounds settle: where they start over, every pattern
    // takes the same step and shows them itself.
    CTovDocument* document = geometry->GetDocument();
    const std::vector<unsigned> shown = document ? document->GetShownWarnings() : std::vector<unsigned>{};
    bool increased = false, done = false;
    {
        HoldingSink holding(&m_heldMessages);
        const KsScopedMessageSink scope(&holding);
        done = KsMemberDesign::CheckForCombination(member, combination, true, increased);
    }
    if (document) {
        const std::vector<unsigned>& now = document->GetShownWarnings();
        m_heldWarnings.resize(std::max(m_heldWarnings.size(), now.size()), 0);
        for (std::size_t i = 0; i < now.size(); ++i)
            m_heldWarnings[i] |= now[i] & ~(i < shown.size() ? shown[i] : 0u);
    }
    if (!done || !increased || !member->Holds())
        return false;
    CProLibProfil* now = geometry->GetProfile();
    if (std::find(held->profiles.begin(), held->profiles.end(), now) != held->profiles.end())
        return false;
    held->profiles.push_back(now);
    m_bRoundStepped = true;
    // The pass is repeated with the larger profiles, as after the member design stepped them in
    // any pattern.
    m_bSectionIncreased = true;
    return true;
}

void KsBeamDesign::RestoreStartProfiles()
{
    // The lengths found for the stepped profiles do not stand for the start's: each pattern finds
    // its own.
    m_critical.Reset();
    m_bEnvelopeLengths = false;
    // Putting the start profiles back undoes the rounds' steps and is no change of the user's:
    // the geometry takes its start name back as it was, and the rename shows nothing (where
    // another geometry has the name, every pattern, which never puts a profile back, shows
    // nothing there).
    {
        HoldingSink unshown(nullptr);
        const KsScopedMessageSink quiet(&unshown);
        for (Stepped& stepped : m_stepped) {
            CStalGeomKsRec* geometry = stepped.geometry;
            if (geometry->GetProfile() == stepped.profiles.front() || !geometry->SetProfile(stepped.profiles.front()))
                continue;
            if (geometry->GetFieldString(CTGeomKsRec::fieldName) != stepped.name)
                geometry->SetFieldString(stepped.name, CTGeomKsRec::fieldName);
            if (CTovDocument* document = geometry->GetDocument())
                document->SendToAllViews(CStalGeomKsRec::hintGeometryChanged, 1,
                                         reinterpret_cast<std::intptr_t>(geometry));
        }
    }
    if (!m_stepped.empty())
        if (CTovDocument* document = m_stepped.front().geometry->GetDocument())
            document->ForgetShownWarnings(m_heldWarnings);
    m_stepped.clear();
    m_heldMessages.clear();
    m_heldWarnings.clear();
    m_bSectionIncreased = m_bIncreasedAtStart;
}

void KsBeamDesign::ShowHeldMessages()
{
    std::vector<KsRecordingMessageSink::Message> messages;
    messages.swap(m_heldMessages);
    m_heldWarnings.clear();
    if (KsMessageSink* sink = KsGetMessageSink())
        for (const KsRecordingMessageSink::Message& message : messages)
            sink->MessageBox(message.text, message.caption, message.type);
}

CStatBjelkKsRec::ChosenOutcome KsBeamDesign::AfterChosenPatterns()
{
    using Outcome = CStatBjelkKsRec::ChosenOutcome;
    if (m_chosenMembers.empty())
        return Outcome::settled;
    // A member that failed in some chosen pattern gives its verdicts by its largest values: those
    // must be clear of the limit. One that held in all of them must have been clear in each.
    if (!m_bChosenNearLimit) {
        const std::vector<CStalEuroStavKsElem*> members = Members();
        for (std::size_t m = 0; m < members.size() && m < m_pastLimit.size() && !m_bChosenNearLimit; ++m)
            m_bChosenNearLimit = m_pastLimit[m] ? !EnvelopeClearOfOne(members[m]) : m_nearLimit[m] != 0;
    }
    // A member's N/χ beside (6.61) or (6.62) that the chosen patterns may not have reached.
    if (!m_bChosenNearLimit && !m_bRoundStepped && !AxialAlongBorneOut())
        m_bChosenNearLimit = true;
    // A member with unequal flanges whose class may change with the pattern.
    if (!m_bChosenNearLimit && !m_bRoundStepped && !ClassesBorneOut())
        m_bChosenNearLimit = true;
    // A round that stepped a profile is chosen and checked again, members near their limit too.
    const bool again = !m_bChosenNearLimit && m_bRoundStepped;
    if (!again && !m_bChosenNearLimit && !m_bRoundNearLimit) {
        ShowHeldMessages();
        return Outcome::settled;
    }
    // Otherwise back to the combination's start: every pattern is checked as if none had been,
    // and the member design steps the profiles there.
    if (!again)
        RestoreStartProfiles();
    ForgetChoice();
    BeginMemberDesign();
    return again ? Outcome::chooseAgain : Outcome::everyPattern;
}

bool KsBeamDesign::ChooseLoadPatterns(CKombKopiKBRec* copy, CLastKopiKBRec* loads, const std::vector<PatternSet>& sets,
                                      std::vector<std::pair<std::size_t, Choice>>& chosen)
{
    // The patterns are chosen with the buckling lengths of the first pattern of the first set; a
    // chosen pattern whose lengths differ gives way to every pattern (EnvelopePattern). Where the
    // patterns' axial forces take more shapes than are worth an analysis each, every pattern takes
    // the lengths of the line under the largest compression of each element over the patterns.
    // (Where they take one shape, every pattern keeps the lengths of the first.)
    m_bEnvelopeLengths = false;
    if (m_bDesignOn && m_pCurrent && loads && !sets.empty() && sets.front().space && FindAxialRecords(loads) &&
        AxialBases()) {
        const auto& bases = m_axialRecords.bases;
        std::size_t shapes = 0;
        bool onePerSet = true;
        for (const PatternSet& set : sets) {
            std::size_t count = 1;
            for (std::size_t e = 0; e < set.space->EntryCount() && count <= mostAxialShapes; ++e) {
                const double* row = set.space->UnitRow(e);
                const bool held = e < set.fixed.size() && set.fixed[e] != 0xff;
                if (!row || held || set.space->Entry(e).factors.size() < 2)
                    continue;
                bool moves = false;
                for (std::size_t k = 0; k < bases.size() && !moves; ++k)
                    for (long base : bases[k])
                        moves = moves || row[static_cast<std::size_t>(base) + itemN] != 0.0;
                if (moves)
                    count *= set.space->Entry(e).factors.size();
            }
            shapes += count;
            onePerSet = onePerSet && count == 1;
        }
        std::vector<double> axial;
        bool changed = false;
        if (shapes > mostAxialShapes) {
            // Each element end's largest compression over the sets' patterns.
            axial.assign(bases.size(), 0.0);
            for (std::size_t k = 0; k < axial.size(); ++k)
                for (long base : bases[k])
                    for (const PatternSet& set : sets) {
                        KsPatternChoice pattern;
                        set.space->Extreme(static_cast<std::size_t>(base) + itemN, false, false, pattern);
                        axial[k] = std::min(axial[k], set.space->Value(pattern, static_cast<std::size_t>(base) + itemN));
                    }
            m_bEnvelopeLengths = true;
            ApplyCriticalLoads(axial, changed, true);
        } else {
            // The first pattern of each set; where each set holds one axial force and all are
            // multiples of one shape (the permanent loads' factors), every pattern keeps the
            // lengths found here.
            std::vector<std::vector<double>> firsts;
            for (const PatternSet& set : sets) {
                Choice first(set.space->EntryCount(), 0);
                for (std::size_t e = 0; e < set.fixed.size() && e < first.size(); ++e)
                    if (set.fixed[e] != 0xff)
                        first[e] = set.fixed[e];
                std::vector<double> forces;
                if (!PatternAxialForces(loads, set.space, first.data(), forces))
                    break;
                firsts.push_back(std::move(forces));
                if (!onePerSet)
                    break;
            }
            if (!firsts.empty()) {
                axial = firsts.front();
                ApplyCriticalLoads(axial, changed);
                auto proportional = [](const std::vector<double>& a, const std::vector<double>& b) {
                    double sa = 0, sb = 0;
                    for (std::size_t k = 0; k < a.size(); ++k)
                        sa = std::max(sa, std::fabs(a[k])), sb = std::max(sb, std::fabs(b[k]));
                    if (a.size() != b.size() || (sa == 0) != (sb == 0))
                        return false;
                    for (std::size_t k = 0; k < a.size(); ++k)
                        if (std::fabs(a[k] / (sa > 0 ? sa : 1) - b[k] / (sb > 0 ? sb : 1)) > 1e-9)
                            return false;
                    return true;
                };
                bool one = onePerSet && firsts.size() == sets.size();
                for (std::size_t i = 1; i < firsts.size() && one; ++i)
                    one = proportional(firsts.front(), firsts[i]);
                m_bEnvelopeLengths = one;
            }
        }
    }
    if (ChoosePatterns(copy, loads, sets, chosen))
        return true;
    // Profiles the chosen patterns stepped go back: every pattern steps them as the member
    // design does.
    if (!m_stepped.empty()) {
        RestoreStartProfiles();
        BeginMemberDesign();
    }
    return false;
}

bool KsBeamDesign::ChooseMomentFactorPatterns(CStalEuroStavKsElem* member, const std::vector<long>& bases,
                                              const KsPatternSpace& space, const std::vector<int>& fixed,
                                              const std::vector<KsMomentFactorBounds::Member::Count>& counts,
                                              int memberClass,
                                              const std::vector<KsMomentFactorBounds::Transform>& transforms,
                                              std::vector<Choice>& governing, std::vector<std::size_t>& entryOf,
                                              bool& raised, const std::vector<Choice>& seeds)
{
    governing.clear();
    entryOf.clear();
    raised = false;
    const std::vector<CStalTverrsnitt*> sections = member->GetSteelSections();
    CStalGeomKsRec* geometry = sections.empty() ? nullptr : sections.front()->GetGeometry();
    if (!geometry || sections.size() != bases.size())
        return false;
    // The moment resistance is W·f_d with W at most W_pl, and in bending an effective modulus
    // keeps well over a fifth of W_el (the tension side stays whole).
    const double fd = sections.front()->GetDesignStrength();
    const double wpl = geometry->GetSectionModulus(CStlProfil::axisY, 1, nullptr);
    const double wel = geometry->GetSectionModulus(CStlProfil::axisY, 3, nullptr);
    if (!(fd > 0) || !(wpl > 0) || !(wel > 0))
        return false;
    KsMomentFactorBounds::Member bounds;
    raised = SettingsInt(fieldFormula, KsMemberDesign::formulaAnnexB) == KsMemberDesign::formulaAnnexA;
    if (raised)
        RaisedAnnexAOf(geometry, bounds.annexA);
    // Where every bent section keeps a class of 3 at most over the set, the check takes W_pl for
    // those of class 1 or 2 under the plastic method and W_el for the rest (no torsion): the moment
    // at which it counts is known, not only bounded.
    double lowest = 0.2 * wel, highest = wpl;
    auto* choice = KsCast<KsSteelMemberChoice*>(member);
    if (memberClass >= 1 && memberClass <= 3 && choice) {
        const bool plastic = choice->UsesPlasticCheck();
        lowest = plastic && memberClass <= 2 ? wpl : wel;
        highest = plastic ? wpl : wel;
    }
    bounds.countingMoment = 0.005 * highest * 1000 * fd * (1 + 1e-4);
    bounds.deadMoment = 0.005 * lowest * 1000 * fd * (1 - 1e-4);
    bounds.length = member->GetFieldFloat(CStavKsElem::fieldLength);
    bounds.transforms = transforms;
    for (CStalTverrsnitt* section : sections)
        bounds.positions.push_back(section->GetPosition());
    // The check's M_y in kNm, turned as the design forces turn the analysis' moment: the diagram's
    // rules are not the same for a diagram and its negative.
    const double toCheck = (KsMemberDesign::RotationOf(sections.front()) == 2 ? 1.0 : -1.0) / 1e6;
    for (std::size_t e = 0; e < space.EntryCount(); ++e) {
        const double* row = space.UnitRow(e);
        if (!row)
            continue;
        KsMomentFactorBounds::Entry entry;
        bool seen = false;
        for (long base : bases) {
            entry.unit.push_back(row[static_cast<std::size_t>(base) + itemMy] * toCheck);
            seen = seen || entry.unit.back() != 0.0;
        }
        // A counted entry that only moves the axial force still counts.
        const bool inCount = std::any_of(counts.begin(), counts.end(), [&](const KsMomentFactorBounds::Member::Count& c) {
            return std::find(c.entries.begin(), c.entries.end(), e) != c.entries.end();
        });
        if (!seen && !inCount)
            continue;
        entry.factors = space.Entry(e).factors;
        if (e < fixed.size() && fixed[e] >= 0)
            entry.factors = {entry.factors[static_cast<std::size_t>(fixed[e])]};
        bounds.entries.push_back(std::move(entry));
        entryOf.push_back(e);
    }
    // The counts over the bounds' own entries.
    for (const KsMomentFactorBounds::Member::Count& count : counts) {
        KsMomentFactorBounds::Member::Count own{{}, count.choice, count.count};
        for (std::size_t e : count.entries) {
            const auto at = std::find(entryOf.begin(), entryOf.end(), e);
            if (at == entryOf.end())
                return false;
            own.entries.push_back(static_cast<std::size_t>(at - entryOf.begin()));
        }
        bounds.counts.push_back(std::move(own));
    }
    return KsMomentFactorBounds::PatternsThatMayGovern(bounds, searchLimit, governing, seeds);
}

bool KsBeamDesign::BearsOutTheChoice(std::size_t index, CStalEuroStavKsElem* member, CKsRecord* combination) const
{
    if (index >= m_raisedMembers.size() || !m_raisedMembers[index])
        return true;
    using R = CStalKapStavResultEuro;
    auto* capacity = KsCast<CStaalKapStavEuroRec*>(member->FindCapacityRecord(combination));
    auto* result = KsCast<R*>(member->FindResult(combination));
    if (!capacity || !result)
        return false;
    // Without lateral-torsional buckling nothing is raised; where no flexural buckling applies
    // either (none does without axial force), (6.61) and (6.62) are 0 in every pattern.
    if (result->GetFieldInt(R::fieldLateralTorsional) != 1)
        return result->GetFieldInt(R::fieldFlexuralY) == 0 && result->GetFieldInt(R::fieldFlexuralZ) == 0;
    int memberClass = 0;
    for (CStalTverrsnitt* section : member->GetSteelSections())
        memberClass = std::max(memberClass, section->GetClassForCombination(capacity));
    if (memberClass < 1 || memberClass > 3)
        return false;
    // The check's own test: λ̄_0 above 0.2√C1, √C1 = 1/k_c (N = 0 leaves the torsional term 1).
    const float kc = capacity->GetFieldFloat(CStaalKapStavEuroRec::fieldKc);
    const double threshold = 0.2 * (kc > 0 ? 1.0 / kc : 1.0);
    return member->GetLTSlendernessUniformMoment(capacity, memberClass) > threshold;
}

namespace {
// A utilisation that is the same kind of value in every pattern that reaches it: a number, and not
// the failure value (which ties over whole regions of patterns); a check that does not apply
// passes.
bool clearOfFailure(float value)
{
    return value >= 1e19f || (std::isfinite(value) && value < CStlProfil::failedUtilisation * (1 - 1e-6f));
}

// A largest utilisation whose verdict no float rounding of another pattern turns.
bool clearOfOne(float value) { return value >= 1e19f || std::fabs(value - 1.0f) > 1e-4f; }

// Whether each of the utilisations a member's result and its sections' results hold passes the
// test: the flexural, torsional and lateral-torsional ones, (6.61), (6.62) and the largest of the
// sections; each section's own.
template <class Test>
bool allUtilisations(CStalKapStavResult* member, const std::vector<CStalKapTverrResult*>& sections, Test test)
{
    using R = CStalKapStavResult;
    using S = CStalKapTverrResult;
    if (!member)
        return false;
    for (int id : {20, 21, 56, 61, static_cast<int>(R::fieldMaxExpressionY), static_cast<int>(R::fieldMaxExpressionZ),
                   static_cast<int>(R::fieldMaxExpressionLT), static_cast<int>(R::fieldMaxSectionUtilisation)})
        if (!test(member->GetFieldFloat(id)))
            return false;
    for (CStalKapTverrResult* section : sections) {
        if (!section)
            return false;
        for (int id : {S::fieldUMy, S::fieldUMz, S::fieldUVy, S::fieldUVz, S::fieldUtilisation, S::fieldUtilisation9,
                       S::fieldUNy, S::fieldUNz, S::fieldMemberY, S::fieldMemberZ, S::fieldMemberLT, S::fieldWebShear3})
            if (!test(section->GetFieldFloat(id)))
                return false;
    }
    return true;
}
}  // namespace

namespace {
// Whether the lowest critical temperature over every pattern of a fire combination is the lowest
// over the chosen ones, where the member fails at the fire's temperature in some of them. A
// pattern's θ_cr comes from its utilisation μ0 of a run at 20 °C: where no buckling enters the
// check, by (4.22) of μ0, which falls as μ0 rises, and a pattern that fails at 20 °C gives none
// (the largest float). μ0 is a largest value of the kind the corners bound (the section's
// utilisations of M_y and V_z at 20 °C), so where every chosen pattern holds at 20 °C with μ0
// clear of 1 by the near-limit margin, every pattern holds there, and the largest μ0, whose
// θ_cr is the lowest, is a chosen pattern's. (4.22) is read back from θ_cr: a θ_cr at or above
// that of μ0 = 1 − 1e-4 has μ0 below it (class 4's cap at 350 °C only lowers θ_cr). A member
// under flexural, torsional or lateral-torsional buckling finds θ_cr by halving over its fire
// check, which shows nothing of μ0: every pattern decides.
bool criticalTemperatureBounded(CStalKapStavResult* result)
{
    using R = CStalKapStavResultEuro;
    auto* euro = KsCast<R*>(result);
    if (!euro)
        return false;
    for (int id : {R::fieldFlexuralY, R::fieldFlexuralZ, R::fieldTorsional, R::fieldLateralTorsional})
        if (euro->GetFieldInt(id) != 0)
            return false;
    static const float clearOfOne = CStalStavKsElem::CriticalTemperature(1.0f - 1e-4f, false);
    const float theta = euro->GetFieldFloat(R::fieldCriticalTemperature);
    return theta >= clearOfOne && theta < ksNotApplicable;
}
}  // namespace

bool KsBeamDesign::PastLimitStands(std::size_t index, CStalEuroStavKsElem* member, CKsRecord* combination)
{
    if (index >= m_pastLimit.size())
        return false;
    const int type = KsModel::CombinationType(combination);
    if (type != KsCalcType::ultimate &&
        !(type == KsCalcType::fire && criticalTemperatureBounded(member->FindResult(combination))))
        return false;
    std::vector<CStalKapTverrResult*> sections;
    for (CStalTverrsnitt* section : member->GetSteelSections()) {
        CStaalKapSnittRec* forces = section->FindCapacityRecord(combination);
        sections.push_back(forces ? forces->GetResult() : nullptr);
    }
    if (!allUtilisations(member->FindResult(combination), sections, clearOfFailure))
        return false;
    m_pastLimit[index] = 1;
    return true;
}

bool KsBeamDesign::EnvelopeClearOfOne(CStalEuroStavKsElem* member)
{
    CStatikkStalStavKB* statics = KsMemberDesign::StaticsOf(member);
    std::vector<CStalKapTverrResult*> sections;
    for (CStalTverrsnitt* section : member->GetSteelSections()) {
        CStatikkStalTverrKB* own = KsMemberDesign::StaticsOf(section);
        sections.push_back(own ? own->GetDesignResult() : nullptr);
    }
    return statics && allUtilisations(statics->GetDesignResult(), sections, clearOfOne);
}

// An axial force that changes along a member (a push or pull inside a span). In each set of
// patterns every check section keeps its own axial force, the same in every pattern of the set,
// and the check takes each section's value from that section's own force, class and moments: a
// section's value is, as where the force is the same along the member, a function of its own M_y
// and V_z with convex sets below a level, or under (6.61) and (6.62) a fixed part plus a fixed
// positive factor times C_my·|M_y| (or Table B.2's k_zy of C_my, per section, times |M_y|). So the
// corners and each section's search for C_my bound every section's largest value, and the
// member's largest value over its sections is some section's largest: the first pattern that
// reaches it is the first that reaches that section's. What the corners do not give is a value
// the member shows beside another: N/χ_y beside (6.61) and N/χ_z beside (6.62) are taken at the
// section where the expression governs the pattern, and kept as their own largest over the
// patterns, so they are the largest N/χ over the sections that govern in some pattern. A push
// beside a section's larger moment may make it govern in patterns no corner is. They are
// bounded instead: no pattern shows more than the N/χ of the sections of the largest axial
// utilisation u_N (χ is the member's), and where a chosen pattern shows that, every pattern shows
// it. So each check of the member in a chosen pattern notes its largest u_N over the sections,
// and whether the expression's largest value lay among the sections of that u_N; a float value
// above every other section's is above it before the rounding too, so the section the check
// took is among them. Where the chosen patterns' largest u_N is not shown so, the combination
// starts over with every pattern.
void KsBeamDesign::NoteAxialAlong(std::size_t index, CStalEuroStavKsElem* member, CKsRecord* combination)
{
    if (index >= m_axialAlong.size() || !m_axialAlong[index].changes)
        return;
    AxialAlong& along = m_axialAlong[index];
    using R = CStalKapStavResultEuro;
    using S = CStalKapTverrResult;
    auto* result = KsCast<R*>(member->FindResult(combination));
    std::vector<CStalKapTverrResult*> sections;
    float top = -1;
    for (CStalTverrsnitt* section : member->GetSteelSections()) {
        CStaalKapSnittRec* forces = section->FindCapacityRecord(combination);
        sections.push_back(forces ? forces->GetResult() : nullptr);
        if (!sections.back() || !(sections.back()->GetFieldFloat(S::fieldUN) >= 0)) {
            along.unsure = true;
            return;
        }
        top = std::max(top, sections.back()->GetFieldFloat(S::fieldUN));
    }
    if (!result) {
        along.unsure = true;
        return;
    }
    struct Axis {
        int applies, expression;
        AxialAlong::Shown& shown;
    };
    for (const Axis& axis : {Axis{R::fieldFlexuralY, S::fieldMemberY, along.y}, Axis{R::fieldFlexuralZ, S::fieldMemberZ, along.z}}) {
        if (!result->GetFieldInt(axis.applies))
            continue;
        bool any = false, outside = false;
        float atTop = 0, elsewhere = 0;
        for (CStalKapTverrResult* section : sections) {
            const float value = section->GetFieldFloat(axis.expression);
            if (std::isnan(value)) {
                along.unsure = true;
                return;
            }
            if (section->GetFieldFloat(S::fieldUN) == top) {
                atTop = any ? std::max(atTop, value) : value;
                any = true;
            } else {
                elsewhere = outside ? std::max(elsewhere, value) : value;
                outside = true;
            }
        }
        const bool shown = !outside || atTop > elsewhere;
        if (top > axis.shown.top) {
            axis.shown.top = top;
            axis.shown.shown = shown;
        } else if (top == axis.shown.top) {
            axis.shown.shown = axis.shown.shown || shown;
        }
    }
}

bool KsBeamDesign::AxialAlongBorneOut() const
{
    for (const AxialAlong& along : m_axialAlong)
        if (along.changes && (along.unsure || (along.y.top >= 0 && !along.y.shown) || (along.z.top >= 0 && !along.z.shown)))
            return false;
    return true;
}

void KsBeamDesign::NoteClassesBySign(std::size_t index, CStalEuroStavKsElem* member, CKsRecord* combination)
{
    if (index >= m_classesBySign.size() || (!m_classesBySign[index].held && !m_classesBySign[index].byType))
        return;
    ClassesBySign& classes = m_classesBySign[index];
    CStaalKapStavRec* capacity = member->FindCapacityRecord(combination);
    for (CStalTverrsnitt* section : member->GetSteelSections()) {
        float n = 0, my = 0, mz = 0;
        if (capacity)
            section->GetSectionForces(capacity, n, my, mz);
        if (my == 0)
            continue;
        const int shown = capacity ? section->GetClassForCombination(capacity) : 0;
        int& kept = classes.bySign[my > 0 ? 0 : 1];
        kept = kept == 0 || kept == shown ? shown : -1;
        if (shown <= 0)
            kept = -1;
    }
}

bool KsBeamDesign::ClassesBorneOut() const
{
    for (const ClassesBySign& classes : m_classesBySign) {
        if (!classes.held && !classes.byType)
            continue;
        const int sagging = classes.bySign[0], hogging = classes.bySign[1];
        if (sagging < 0 || hogging < 0)
            return false;
        // The larger class on a sign some section has in every pattern, unless the member's values
        // were sought per set of signs.
        const int larger = std::max(sagging, hogging);
        if (!classes.byType && !((classes.held & 1) && sagging == larger) && !((classes.held & 2) && hogging == larger))
            return false;
        if (classes.uptoClassThree && larger > 3)
            return false;
    }
    return true;
}

bool KsBeamDesign::ChecksMember(std::size_t member) const
{
    return !m_pChosen || (member < m_pChosen->size() && (*m_pChosen)[member]);
}

bool KsBeamDesign::ChoosePatterns(CKombKopiKBRec* copy, CLastKopiKBRec* loads, const std::vector<PatternSet>& sets,
                                  std::vector<std::pair<std::size_t, Choice>>& chosen)
{
    ForgetChoice();
    chosen.clear();
    if (!g_choosesPatterns || !m_bDesignOn || !m_pCurrent || !copy || !loads || !m_root)
        return false;
    const int type = KsModel::CombinationType(m_pCurrent);
    const bool fire = type == KsCalcType::fire;
    if ((type != KsCalcType::ultimate && !fire) || sets.empty() || !sets.front().space)
        return false;
    // A member with a free end takes its moment factors at the sway floors, which the bounds of
    // the choice do not know: every pattern decides.
    for (CStalEuroStavKsElem* member : Members())
        if (!fire && (KsMemberDesign::FreeEndOf(member, 2).free || KsMemberDesign::FreeEndOf(member, 3).free))
            return false;
    // Every set's space has the entries of the combination (and one of its own): each of its
    // patterns is one of the combination's.
    const std::size_t width = sets.front().space->EntryCount();
    const long long count = sets.front().space->Count();
    if (width == 0 || count <= 0)
        return false;
    for (const PatternSet& set : sets)
        if (!set.space || set.space->EntryCount() != width || (!set.fixed.empty() && set.fixed.size() != width))
            return false;

    // The result items of each member's check sections, in the member's order of its sections.
    const std::vector<CStalEuroStavKsElem*> members = Members();
    std::unordered_map<const CKsRecord*, std::pair<std::size_t, std::size_t>> memberOf;
    std::vector<char> lateralTorsional(members.size(), 0), raisedMembers(members.size(), 0), axialAlong(members.size(), 0),
        unequalFlanges(members.size(), 0), monoLT(members.size(), 0);
    std::vector<ClassesBySign> classesBySign(members.size());
    std::vector<char> byType(members.size(), 0);  // of the set being chosen for
    std::vector<std::vector<long>> bases(members.size());
    for (std::size_t m = 0; m < members.size(); ++m) {
        const std::vector<CStalTverrsnitt*> sections = members[m]->GetSteelSections();
        lateralTorsional[m] = members[m]->GetFieldInt(CStalStavKsElem::fieldLateralTorsional) != 0;
        if (lateralTorsional[m] && !fire && !hasOneUprightGeometry(sections))
            return false;
        for (std::size_t s = 0; s < sections.size(); ++s) {
            if (!hasPlainBendingCheck(sections[s]))
                return false;
            memberOf[sections[s]] = {m, s};
        }
        // A member with unequal flanges takes M_cr of the pattern's own diagram, which the corners
        // do not bound: only where it is held along its length (no lateral-torsional length) is its
        // critical moment the same in every pattern. In fire its class follows other limits; an
        // axial force leaves it no class held over a set (heldClass).
        unequalFlanges[m] = hasUnequalFlanges(sections) ? 1 : 0;
        if (unequalFlanges[m] && (fire || !hasOneUprightGeometry(sections)))
            return false;
        // With a lateral-torsional length its M_cr follows the pattern's diagram: under Annex B its
        // patterns are searched for with bounds of M_cr over sets of them (MonoSymmetricChoice.h).
        monoLT[m] = unequalFlanges[m] && lateralTorsional[m] && members[m]->GetCheckedLTLength() > 0 ? 1 : 0;
        if (monoLT[m] && SettingsInt(fieldFormula, KsMemberDesign::formulaAnnexB) != KsMemberDesign::formulaAnnexB)
            return false;
        bases[m].assign(sections.size(), -1);
    }
    CKsRecordList* elements = m_root->GetList(KsList::elementCopies);
    for (int k = 0; elements && k < elements->GetCount(); ++k) {
        auto* element = KsCast<CStavKsElem*>(elements->GetRecord(k));
        CKsRecordList* sections = element ? element->GetList(KsList::sections) : nullptr;
        for (int s = 0; sections && s < sections->GetCount(); ++s) {
            auto* section = KsCast<CTverrsnittKopiKBElem*>(sections->GetRecord(s));
            const auto found = section ? memberOf.find(section->GetSource()) : memberOf.end();
            if (found == memberOf.end())
                continue;
            // The forces the check takes: those inside the member (KsMemberDesign::InsideSectionIndex).
            auto* inside =
                KsCast<CTverrsnittKopiKBElem*>(sections->GetRecord(KsMemberDesign::InsideSectionIndex(sections, s)));
            float position = 0;
            const long base = inside ? m_root->SectionItemBase(inside->FindLoadCaseForces(loads, position)) : -1;
            if (base < 0)
                return false;
            bases[found->second.first][found->second.second] = base;
        }
    }

    // Each pattern, in the enumeration's order (its choices compared entry by entry, the set's own
    // entry last and always 0), with its set and the members it is checked for.
    std::map<Choice, std::pair<std::size_t, std::vector<char>>> patterns;
    std::size_t setIndex = 0;
    auto add = [&](const Choice& pattern, std::size_t member) {
        auto& [set, checked] = patterns[pattern];
        set = setIndex;
        checked.resize(members.size(), 0);
        if (member < members.size())
            checked[member] = 1;
        else
            checked.assign(members.size(), 1);
    };
    // Per member and objective, what its last two searches returned, in this set or an earlier one
    // (another choice of the entries that move the axial force): the next search's seeds.
    std::vector<std::vector<std::vector<Choice>>> lastGoverningOf(members.size()), beforeLastOf(members.size());
    for (; setIndex < sets.size(); ++setIndex) {
        const KsPatternSpace& space = *sets[setIndex].space;
        // The choices the set holds: those of the entries that place axial loads under second order.
        std::vector<int> setFixed(width, -1);
        for (std::size_t e = 0; e < sets[setIndex].fixed.size(); ++e)
            if (sets[setIndex].fixed[e] != 0xff)
                setFixed[e] = sets[setIndex].fixed[e];
        for (std::size_t m = 0; m < members.size(); ++m) {
            // Every check section of the member is seen, or nothing is chosen.
            if (bases[m].empty() || std::find(bases[m].begin(), bases[m].end(), -1) != bases[m].end())
                return false;
            // The entries that move the member's axial force take each of their choices in turn: in
            // each such set of patterns the axial force of each check section is one and the same.
            // Where it changes along the member, the member's values that take the axial force of
            // the section where another value governs (N/χ beside (6.61)) are borne out after the
            // check (NoteAxialAlong). No entry bends the member about z, shears it along y or twists
            // it.
            std::vector<std::size_t> axialEntries;
            for (std::size_t e = 0; e < width; ++e) {
                const double* row = space.UnitRow(e);
                if (!row)
                    continue;
                bool moves = false;
                for (long base : bases[m]) {
                    for (std::size_t item : zeroItems)
                        if (row[static_cast<std::size_t>(base) + item] != 0.0)
                            return false;
                    moves = moves || row[static_cast<std::size_t>(base) + itemN] != 0.0;
                }
                if (moves)
                    axialEntries.push_back(e);
            }
            if (unequalFlanges[m]) {
                const double toCheck = KsMemberDesign::RotationOf(members[m]->GetSteelSections().front()) == 2 ? 1.0 : -1.0;
                std::vector<Choice> unbent;
                const int held = axialEntries.empty() ? heldSigns(space, setFixed, bases[m], toCheck, unbent) : -1;
                // Under lateral-torsional buckling a class that may change with the pattern is
                // searched for per set of the signs the sections show: its other values follow the
                // sections' own classes (MonoSymmetricChoice.h).
                byType[m] = monoLT[m] && held >= 0 && held != 3 ? 1 : 0;
                if (held < 0 || (held == 0 && !byType[m]) ||
                    (!byType[m] && classesBySign[m].held && classesBySign[m].held != held))
                    return false;
                for (const Choice& pattern : unbent)
                    add(pattern, m);
                if (byType[m])
                    classesBySign[m].byType = true;
                else
                    classesBySign[m].held = held;
                classesBySign[m].uptoClassThree = monoLT[m] != 0;
            }
            if (axialForceChangesAlong(space, axialEntries, bases[m]))
                axialAlong[m] = 1;
            // The axial entries' classes: a set holds each single entry's choice and each counted
            // class's count of entries at their second choice.
            const std::vector<AxialClass> classes = axialClassesOf(space, axialEntries, bases[m]);
            std::size_t axialSets = 1;
            for (const AxialClass& c : classes)
                axialSets = std::min(axialSets * c.Sets(space), mostAxialSets + 1);
            std::vector<char> axial(width, 0), counted(width, 0);
            for (const AxialClass& c : classes)
                for (std::size_t e : c.entries) {
                    axial[e] = 1;
                    counted[e] = c.Counted() ? 1 : 0;
                }
            bool classOne = true;
            if (!axialEntries.empty()) {
                const std::vector<CStalTverrsnitt*> sections = members[m]->GetSteelSections();
                if (fire || axialSets > mostAxialSets || !hasOneUprightGeometry(sections) ||
                    SettingsInt(fieldFormula, KsMemberDesign::formulaAnnexB) != KsMemberDesign::formulaAnnexB)
                    return false;
                for (CStalTverrsnitt* section : sections)
                    classOne = classOne && isClassOneUnderAnyForce(section);
            }
            // Each other entry's response on the member, grouped by direction, the largest first so
            // that each group takes its direction from its largest response. A counted entry joins
            // its group too: its choice is free within its count.
            const std::size_t size = 2 * bases[m].size();
            std::vector<double> responses;
            std::vector<std::pair<double, std::size_t>> order;  // norm, entry
            for (std::size_t e = 0; e < width; ++e) {
                const double* row = space.UnitRow(e);
                if (!row || (axial[e] && !counted[e]))
                    continue;
                std::vector<double> response(size);
                double norm = 0;
                for (std::size_t b = 0; b < bases[m].size(); ++b) {
                    const std::size_t base = static_cast<std::size_t>(bases[m][b]);
                    response[2 * b] = row[base + itemMy];
                    response[2 * b + 1] = row[base + itemVz];
                    norm += response[2 * b] * response[2 * b] + response[2 * b + 1] * response[2 * b + 1];
                }
                if (norm == 0.0 || space.Entry(e).factors.size() < 2)
                    continue;  // the member never sees its choice: the first stays
                order.emplace_back(norm, e);
                responses.insert(responses.end(), response.begin(), response.end());
            }
            std::vector<std::size_t> place(width, 0);  // of each entry's response in responses
            for (std::size_t k = 0; k < order.size(); ++k)
                place[order[k].second] = k;
            std::stable_sort(order.begin(), order.end(),
                             [](const auto& a, const auto& b) { return a.first > b.first; });
            const double largest = order.empty() ? 0.0 : order.front().first;
            std::vector<Group> groups;
            std::vector<std::size_t> groupOf(width, mostGroups);  // of each grouped entry
            for (const auto& [norm, e] : order) {
                const double* response = responses.data() + place[e] * size;
                Group* into = nullptr;
                double coefficient = 0;
                for (Group& g : groups) {
                    double dot = 0, length = 0;
                    for (std::size_t i = 0; i < size; ++i) {
                        dot += response[i] * g.direction[i];
                        length += g.direction[i] * g.direction[i];
                    }
                    // What is left of the response beside the direction, measured directly: the
                    // difference of the squares would be lost to rounding. A response some 1e-12 of
                    // the member's largest (a load twenty spans away) is parallel within that.
                    const double along = dot / length;
                    double rest = 0;
                    for (std::size_t i = 0; i < size; ++i) {
                        const double d = response[i] - along * g.direction[i];
                        rest += d * d;
                    }
                    if (rest <= parallelSine2 * norm || rest <= negligible2 * largest) {
                        into = &g;
                        coefficient = along;
                        break;
                    }
                }
                if (!into) {
                    if (groups.size() == mostGroups)
                        return false;
                    groups.push_back({std::vector<double>(response, response + size), {}});
                    into = &groups.back();
                    coefficient = 1.0;
                }
                into->entries.emplace_back(e, coefficient);
                groupOf[e] = static_cast<std::size_t>(into - groups.data());
            }
            // Per group its first, smallest and largest choices of the entries that are not
            // counted; the member's patterns are their products, the other entries at their first
            // choices.
            std::vector<std::vector<Choice>> options(groups.size());
            for (std::size_t g = 0; g < groups.size(); ++g) {
                for (int kind = 0; kind < 3; ++kind) {
                    Choice part(groups[g].entries.size(), 0);
                    for (std::size_t i = 0; kind > 0 && i < part.size(); ++i) {
                        const auto& [entry, coefficient] = groups[g].entries[i];
                        if (!counted[entry])
                            part[i] = extremeChoice(space.Entry(entry), coefficient, kind == 2);
                    }
                    options[g].push_back(part);
                }
            }
            // A counted class's entries by their group (the last place: those the member does not
            // see), each with its multiple of the group's direction.
            using Placed = std::vector<std::pair<std::size_t, double>>;
            std::vector<std::vector<Placed>> placesOf;
            for (const AxialClass& c : classes) {
                if (!c.Counted())
                    continue;
                std::vector<Placed> places(groups.size() + 1);
                for (std::size_t e : c.entries) {
                    const std::size_t g = groupOf[e];
                    double coefficient = 0;
                    if (g < groups.size())
                        for (const auto& [entry, k] : groups[g].entries)
                            if (entry == e)
                                coefficient = k;
                    places[std::min(g, groups.size())].emplace_back(e, coefficient);
                }
                placesOf.push_back(std::move(places));
            }
            std::vector<double> boundMy, boundVz;
            forceBounds(space, bases[m], boundMy, boundVz);
            std::vector<int> fixed = setFixed;
            std::vector<std::vector<Choice>>& lastGoverning = lastGoverningOf[m];
            std::vector<std::vector<Choice>>& beforeLast = beforeLastOf[m];
            for (std::size_t set = 0; set < axialSets; ++set) {
                // The set's choices of the single entries and counts of the counted classes; one
                // pattern of it gives the set's axial force.
                std::vector<std::size_t> counts;
                Choice axialPattern(width, 0);
                for (std::size_t k = 0, rest = set; k < classes.size(); ++k) {
                    const std::size_t choices = classes[k].Sets(space);
                    const std::size_t at = rest % choices;
                    rest /= choices;
                    if (classes[k].Counted()) {
                        counts.push_back(at);
                        for (std::size_t i = 0; i < classes[k].entries.size(); ++i)
                            axialPattern[classes[k].entries[i]] = i + at >= classes[k].entries.size() ? 1 : 0;
                    } else {
                        fixed[classes[k].entries.front()] = static_cast<int>(at);
                        axialPattern[classes[k].entries.front()] = static_cast<unsigned char>(at);
                    }
                }
                auto withAxial = [&](Choice& pattern) {
                    for (std::size_t e = 0; e < width; ++e)
                        if (fixed[e] >= 0)
                            pattern[e] = static_cast<unsigned char>(fixed[e]);
                };
                auto axialForceAt = [&](long base) {
                    double n = 0;
                    for (std::size_t e : axialEntries)
                        n += space.Entry(e).factors[axialPattern[e]] * space.UnitRow(e)[static_cast<std::size_t>(base) + itemN];
                    return n;
                };
                // A profile not of class 1 under every force keeps its class over the set where
                // each section does (heldClass); the member's class is the largest of them. The
                // counted entries count as free there: more patterns than the set's.
                int memberClass = 1;
                if (!classOne) {
                    const std::vector<CStalTverrsnitt*> sections = members[m]->GetSteelSections();
                    for (std::size_t k = 0; k < sections.size(); ++k) {
                        const int held = heldClass(sections[k], axialForceAt(bases[m][k]), space, fixed, bases[m][k]);
                        if (!held)
                            return false;
                        memberClass = std::max(memberClass, held);
                        // A section of class 4 takes its u_N on its effective area: where it may
                        // govern, the member's u_N changes along it as where the axial force does,
                        // and the N/χ beside (6.61) and (6.62) is borne out the same way.
                        if (held == 4 && !classFourEndNeverGoverns(members[m], sections, bases[m], space, fixed,
                                                                   axialForceAt(bases[m][k])))
                            axialAlong[m] = 1;
                    }
                }
                // The corners: per group one way (its first, smallest or largest choices), and per
                // counted class each split of its count over the groups, each group's share taken
                // the same way. Where a value convex in the groups' numbers is largest over the
                // set, it is so at a point that is largest along some direction of those numbers;
                // the set is a product of its classes and free entries, so every part of such a
                // point is largest along the direction too: free entries at their extremes, and a
                // class's loaded entries, however many fall in each group, those of the largest
                // (or smallest) parts there.
                std::vector<std::vector<std::vector<std::size_t>>> splits(placesOf.size());
                std::size_t corners = 1;
                for (std::size_t g = 0; g < groups.size(); ++g)
                    corners = std::min(corners * 3, mostCorners + 1);
                for (std::size_t c = 0; c < placesOf.size(); ++c) {
                    std::vector<std::size_t> split(placesOf[c].size(), 0);
                    auto fill = [&](auto& self, std::size_t p, std::size_t left) -> void {
                        if (splits[c].size() > mostCorners)
                            return;
                        if (p + 1 == split.size()) {
                            if (left <= placesOf[c][p].size()) {
                                split[p] = left;
                                splits[c].push_back(split);
                            }
                            return;
                        }
                        for (std::size_t k = 0; k <= std::min(left, placesOf[c][p].size()); ++k) {
                            split[p] = k;
                            self(self, p + 1, left - k);
                        }
                    };
                    fill(fill, 0, counts[c]);
                    corners = std::min(corners * std::max<std::size_t>(splits[c].size(), 1), mostCorners + 1);
                }
                if (corners > mostCorners)
                    return false;
                // Per split, the groups whose first choices no value needs (above): those corners go.
                const std::vector<std::vector<char>> needless =
                    needlessFirstChoices(space, groups, options, placesOf, splits, boundMy, boundVz);
                std::vector<int> way(groups.size(), 0);
                for (;;) {
                    Choice pattern(width, 0);
                    for (std::size_t g = 0; g < groups.size(); ++g)
                        for (std::size_t i = 0; i < groups[g].entries.size(); ++i)
                            pattern[groups[g].entries[i].first] = options[g][static_cast<std::size_t>(way[g])][i];
                    withAxial(pattern);
                    std::vector<std::size_t> at(placesOf.size(), 0);
                    for (std::size_t split = 0;; ++split) {
                        for (std::size_t c = 0; c < placesOf.size(); ++c)
                            for (std::size_t p = 0; p < placesOf[c].size(); ++p)
                                placeCount(space, placesOf[c][p], splits[c][at[c]][p],
                                           p < groups.size() ? way[p] : 0, pattern);
                        bool wanted = true;
                        for (std::size_t g = 0; g < groups.size(); ++g)
                            wanted = wanted && !(way[g] == 0 && needless[split][g]);
                        if (wanted)
                            add(pattern, m);
                        std::size_t c = 0;
                        while (c < placesOf.size() && ++at[c] == splits[c].size())
                            at[c++] = 0;
                        if (c == placesOf.size())
                            break;
                    }
                    std::size_t g = 0;
                    while (g < groups.size() && ++way[g] == 3)
                        way[g++] = 0;
                    if (g == groups.size())
                        break;
                }
                // The set's first pattern, for the values the same over the set.
                Choice setFirst = axialPattern;
                withAxial(setFirst);
                add(setFirst, m);
                if (unequalFlanges[m]) {
                    const double toCheck =
                        (KsMemberDesign::RotationOf(members[m]->GetSteelSections().front()) == 2 ? 1.0 : -1.0) / 1e6;
                    std::vector<Choice> sheared;
                    if (!signedShearPatterns(space, fixed, bases[m], toCheck, sheared))
                        return false;
                    for (Choice& pattern : sheared) {
                        withAxial(pattern);
                        add(pattern, m);
                    }
                }
                // Under lateral-torsional buckling, and under flexural buckling with an axial force,
                // (6.61) and (6.62) take C_m,y of the pattern's diagram: the patterns that may give its
                // largest weighted value are searched for, within the set's counts. Where Table B.1
                // raises C_my to 0.9 the largest moments (a corner) may govern instead. Fire takes no
                // C_m. With an axial force under lateral-torsional buckling, (6.62) takes Table B.2's
                // k_zy, which rises with C_my but is not proportional to it: its own search.
                // A member with unequal flanges and a lateral-torsional length takes χ_LT of each
                // pattern's own M_cr: its lateral-torsional values are searched for with bounds of it
                // (the C_m,y search serves within the boxes whose M_cr is the formula's).
                if (monoLT[m]) {
                    KsMonoSymmetricChoice::Member in;
                    std::vector<Choice> governing;
                    if (!monoSymmetricInput(members[m], m_pCurrent, bases[m], space, fixed, groups, in))
                        return false;
                    in.byType = byType[m] != 0;
                    if (!KsMonoSymmetricChoice::PatternsThatMayGovern(in, governing))
                        return false;
                    for (Choice& pattern : governing) {
                        withAxial(pattern);
                        add(pattern, m);
                    }
                    continue;
                }
                std::vector<std::vector<KsMomentFactorBounds::Transform>> objectives(1);
                if (lateralTorsional[m] && !axialEntries.empty()) {
                    std::vector<double> forces;
                    for (long base : bases[m])
                        forces.push_back(axialForceAt(base) / 1000.0);
                    objectives.emplace_back();
                    if (!tableB2Transforms(members[m], forces, memberClass, objectives.back()))
                        return false;
                }
                std::vector<KsMomentFactorBounds::Member::Count> setCounts;
                for (std::size_t k = 0, c = 0; k < classes.size(); ++k)
                    if (classes[k].Counted())
                        setCounts.push_back({classes[k].entries, 1, counts[c++]});
                lastGoverning.resize(std::max(lastGoverning.size(), objectives.size()));
                beforeLast.resize(lastGoverning.size());
                for (std::size_t o = 0; o < objectives.size(); ++o) {
                    const auto& transforms = objectives[o];
                    if ((!lateralTorsional[m] || fire) && axialEntries.empty())
                        break;
                    std::vector<Choice> governing;
                    std::vector<std::size_t> entryOf;
                    bool raised = false;
                    std::vector<Choice> seeds = lastGoverning[o];
                    seeds.insert(seeds.end(), beforeLast[o].begin(), beforeLast[o].end());
                    if (!ChooseMomentFactorPatterns(members[m], bases[m], space, fixed, setCounts,
                                                    axialEntries.empty() ? 0 : memberClass, transforms, governing,
                                                    entryOf, raised, seeds))
                        return false;
                    beforeLast[o] = std::move(lastGoverning[o]);
                    lastGoverning[o] = governing;
                    raisedMembers[m] = raisedMembers[m] || raised ? 1 : 0;
                    for (const Choice& part : governing) {
                        Choice pattern(width, 0);
                        for (std::size_t k = 0; k < entryOf.size(); ++k)
                            pattern[entryOf[k]] = part[k];
                        withAxial(pattern);
                        add(pattern, m);
                    }
                }
            }
        }
        // The first and the last pattern, for every member, in the set that holds them.
        Choice first(width, 0), last(width, 0);
        bool holdsFirst = true, holdsLast = true;
        for (std::size_t e = 0; e < width; ++e) {
            last[e] = static_cast<unsigned char>(space.Entry(e).factors.size() - 1);
            holdsFirst = holdsFirst && setFixed[e] <= 0;
            holdsLast = holdsLast && (setFixed[e] < 0 || setFixed[e] == last[e]);
        }
        if (holdsFirst)
            add(first, members.size());
        if (holdsLast)
            add(last, members.size());
    }
    if (static_cast<long long>(patterns.size()) >= count)
        return false;

    for (auto& [pattern, held] : patterns) {
        chosen.emplace_back(held.first, pattern);
        m_chosenMembers.push_back(std::move(held.second));
    }
    m_raisedMembers = std::move(raisedMembers);
    m_classesBySign = std::move(classesBySign);
    m_axialAlong.assign(members.size(), {});
    for (std::size_t m = 0; m < members.size(); ++m)
        m_axialAlong[m].changes = axialAlong[m] != 0;
    m_pastLimit.assign(members.size(), 0);
    m_nearLimit.assign(members.size(), 0);
    m_highShear.assign(members.size(), 0);
    return true;
}
