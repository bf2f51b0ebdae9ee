// The load patterns of a combination analysed one by one (second order, or a root that asks for
// every pattern to be solved): each entry's loads are placed on the elements once per run, in
// the run's stock load copy, and a pattern only scales the parts it takes. No record is made or
// removed per pattern; the parts, their order per element and their values are those the
// enumeration of the load copy would hold. Under initial curvature each compressed stretch's bow
// side is one more choice of the patterns, after the combination's own entries.

#include "StatBjelkKsRec.h"

#include "EnkLastKsRec.h"
#include "KombKopiKBRec.h"
#include "KsBeamRun.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "LastKopiKBRec.h"
#include "LoadPatterns.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace {
// The group of the load case's loads (on the span, or all), placed once per run; -1 for an entry
// without a load case, INT_MIN when the loads cannot be placed.
int PlaceGroup(CStatBjelkKsRec* root, KsBeamRun& run, CKsRecord* loadCase, CKsRecord* span, int occurrence)
{
    for (std::size_t g = 0; g < run.placed.size(); ++g) {
        const KsPlacedGroup& group = run.placed[g];
        if (group.loadCase == loadCase && group.span == span && group.occurrence == occurrence)
            return static_cast<int>(g);
    }
    auto* source = dynamic_cast<CLastKBRec*>(loadCase);
    if (!source)
        return -1;
    KsPlacedGroup group;
    group.loadCase = loadCase;
    group.span = span;
    group.occurrence = occurrence;
    std::vector<KsPlacedPart> parts;
    int count = 0;
    if (!run.stock->AddScaledLoads(root, source, 1.0f, count, group.axial, span, &parts))
        return INT_MIN;
    // A part on no element of the run is left out, as the patterns' sorting leaves it out.
    for (const KsPlacedPart& part : parts)
        if (auto found = run.elementIndex.find(part.part->GetSpan()); found != run.elementIndex.end()) {
            group.parts.push_back(part);
            group.elements.push_back(found->second);
        }
    run.placed.push_back(std::move(group));
    return static_cast<int>(run.placed.size() - 1);
}

// Under initial curvature, the combination's bows as entries of its patterns: each stretch of an
// analysed plane that some pattern compresses bows to either side (factors +1 and −1, neither
// leaving the permanent-only patterns), since which side gives the larger utilisation depends on
// the loads and the end moments together. An element's axial force is linear in the axial loads,
// so its least over the patterns is the sum over the axial entries of each one's least part; each
// part is solved once, on the axial system alone. The entries place nothing (unit −1): the solve
// takes their sides from the run's bowSides.
std::vector<KsSuperposedEntry> BowEntries(KsBeamRun& run, const std::vector<KsSuperposedEntry>& entries)
{
    run.bowStretches.clear();
    run.bowSides.clear();
    if (!run.secondOrder || !run.initialCurvature)
        return {};
    const std::size_t count = run.endForces.size();
    std::vector<double> least(count, 0.0);
    KsSystemSolver solver(run.model.nodes, run.model.elements);
    std::vector<double> displacements;
    bool known = true;
    for (const KsSuperposedEntry& entry : entries) {
        if (entry.unit < 0 || !run.placed[static_cast<std::size_t>(entry.unit)].axial || entry.factors.empty())
            continue;
        run.SetPlacedParts({{static_cast<std::size_t>(entry.unit), 1.0f}}, 1);
        for (CKsEndKreftRec* record : run.endForces)
            record->ResetResult();
        run.AddLoadTables(true);
        run.LoadTables();
        // A system that cannot be solved is named by the pattern's own solve; meanwhile every
        // stretch may bow.
        if (solver.SolveAxial(run.tables, run.rebuildAxial, run.axialFactor, displacements) != SolveStatus::ok) {
            known = false;
            break;
        }
        const auto [low, high] = std::minmax_element(entry.factors.begin(), entry.factors.end());
        for (std::size_t k = 0; k < count; ++k) {
            // Tension positive, as the solver takes it: −(load at the start + F(0, 3)).
            const double n = -(run.endForces[k]->GetStartAxialLoad() + run.tables[k].At(0, KsSystemSolver::colAxial));
            least[k] += std::min(static_cast<double>(*low) * n, static_cast<double>(*high) * n);
        }
    }
    // The solver bows an element under more than 1 N of compression; half of that leaves rounding out.
    std::set<std::pair<int, int>> stretches;
    for (std::size_t k = 0; k < count; ++k)
        for (int plane = 0; plane < (run.bothPlanes ? 2 : 1); ++plane)
            if (const int stretch = run.model.elements[k].bowStretch[plane]; stretch >= 0 && (!known || least[k] < -0.5))
                stretches.insert({plane, stretch});
    run.bowStretches.assign(stretches.begin(), stretches.end());
    run.bowSides.assign(run.bowStretches.size(), 0.0);
    return std::vector<KsSuperposedEntry>(run.bowStretches.size(), KsSuperposedEntry{{1.0f, -1.0f}, {1, 1}, -1});
}
}

bool CStatBjelkKsRec::EnvelopeByPlacedPatterns(CKombKopiKBRec* copy)
{
    KsBeamRun* run = m_pRun;
    if (!run || !copy)
        return false;
    KsNotifyChangesOff quiet;
    if (!run->stock) {
        CKsRecordList* copies = GetList(KsList::loadCopies);
        run->stock = copies ? dynamic_cast<CLastKopiKBRec*>(
                                  CKsRecordList::GetAt(copies->AddTail(copies->CreateListRecord(-1, -1))))
                            : nullptr;
        if (!run->stock)
            return false;
    }
    std::map<std::pair<CKsRecord*, CKsRecord*>, int> occurrences;
    std::vector<KsSuperposedEntry> entries;
    if (!CollectPatternEntries(this, copy,
                               [&](CEnkKombKsRec&, CKsRecord* loadCase, CKsRecord* span) {
                                   return PlaceGroup(this, *run, loadCase, span, occurrences[{loadCase, span}]++);
                               },
                               entries))
        return false;
    const std::size_t firstBow = entries.size();
    for (const KsSuperposedEntry& bow : BowEntries(*run, entries))
        entries.push_back(bow);
    if (run->secondOrder && !AnalyzesEveryPattern()) {
        bool handled = false;
        if (!EnvelopeByAxialGroups(copy, entries, handled))
            return false;
        if (handled)
            return true;
    }

    // An axial load changes the second-order stiffness: the bending systems are rebuilt at the
    // first pattern after an entry takes, or leaves, a choice that places axial loads.
    bool& rebuildBending = run->rebuildBending;
    auto placesAxial = [&](std::size_t i, std::size_t choice) {
        const KsSuperposedEntry& entry = entries[i];
        return run->secondOrder && entry.unit >= 0 && run->placed[static_cast<std::size_t>(entry.unit)].axial &&
               std::fabs(entry.factors[choice]) >= KsBeamRun::smallestFactor;
    };
    const KsPatternSpace space(entries, run->units);
    KsPatternChoice pattern, previous;
    space.First(pattern);
    for (std::size_t i = 0; i < entries.size(); ++i)
        rebuildBending = placesAxial(i, pattern[i]) || rebuildBending;
    std::vector<std::pair<std::size_t, float>> active;
    for (;;) {
        active.clear();
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (const float factor = entries[i].factors[pattern[i]];
                entries[i].unit >= 0 && std::fabs(factor) >= KsBeamRun::smallestFactor)
                active.emplace_back(static_cast<std::size_t>(entries[i].unit), factor);
        run->SetPlacedParts(active);
        for (std::size_t b = 0; b < run->bowSides.size(); ++b)
            run->bowSides[b] = entries[firstBow + b].factors[pattern[firstBow + b]];
        if (!AnalyzePattern(copy, run->loads, space.IsPermanentOnly(pattern), rebuildBending))
            return false;
        previous = pattern;
        const bool more = space.Next(pattern);
        // The entries from the first that changed on are left and taken again, as the
        // enumeration's recursion leaves and enters them.
        std::size_t changed = 0;
        while (more && changed < entries.size() && pattern[changed] == previous[changed])
            ++changed;
        for (std::size_t i = changed; i < entries.size(); ++i)
            rebuildBending = placesAxial(i, previous[i]) || (more && placesAxial(i, pattern[i])) || rebuildBending;
        if (!more)
            return true;
    }
}
