// The envelopes of a first-order combination from the unit responses of its load cases: each load
// case (or its part on one span, for a span-wise entry) is solved once per run at factor 1, and
// every pattern's results are sums of those. The extremes and the patterns that reach them first
// are found entry by entry (PatternSuperposition.h), and only those patterns are folded into the
// combination's records, through the records' own envelope, in the enumeration's order.

#include "StatBjelkKsRec.h"

#include "EnkLastKsRec.h"
#include "ForceResultRecords.h"
#include "KombKopiKBRec.h"
#include "KsBeamRun.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "LastKopiKBRec.h"
#include "LoadPatterns.h"
#include "PatternSuperposition.h"
#include "ResultRecords.h"

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <cmath>
#include <span>

namespace {
// Within a section's items: the force fields 1 to 8, then the displacement fields 2 to 9.
constexpr std::size_t forceItems = 8;
constexpr std::size_t displacementItems = 8;
constexpr int firstDisplacementField = CTverrKopiForskyLastRec::fieldCurvature2;
// Within a node's items: the displacement fields 1 to 5, then the support-force fields 1 to 8.
constexpr std::size_t nodeDisplacementItems = CKnutLForskyKBRec::quantityCount;
constexpr std::size_t supportItems = COpplLKreftKBRec::valueCount;

std::size_t NodeBase(const KsBeamRun& run, std::size_t j)
{
    return run.sections.size() * KsBeamRun::sectionItems + j * KsBeamRun::nodeItems;
}

// A unit response's section forces that the solution leaves as rounding dust (a moment of 1e-12
// N·mm at a pinned end, some 1e-17 of the response's largest) are zero: left in place they would
// give such a section a compressed fibre in one pattern and none in the next, and its class with
// it. Each quantity against its own largest; a load twenty spans away still reaches 1e-12 of its
// own span's values, so 1e-13 takes dust only.
void ZeroDust(const KsBeamRun& run, std::vector<double>& row)
{
    static constexpr std::size_t quantities[][2] = {{0, 0}, {4, 4}, {1, 2}, {5, 6}, {3, 3}};  // My, Mz, Vz, Vy, N
    for (const auto& quantity : quantities) {
        double largest = 0;
        for (std::size_t s = 0; s < run.sections.size(); ++s)
            for (std::size_t f = quantity[0]; f <= quantity[1]; ++f)
                largest = std::max(largest, std::fabs(row[s * KsBeamRun::sectionItems + f]));
        for (std::size_t s = 0; s < run.sections.size(); ++s)
            for (std::size_t f = quantity[0]; f <= quantity[1]; ++f)
                if (double& value = row[s * KsBeamRun::sectionItems + f]; std::fabs(value) < 1e-13 * largest)
                    value = 0.0;
    }
}

// The load copy's records of the run as they are now: one row of unit values.
std::vector<double> ReadLoadRecords(const KsBeamRun& run, bool dustToZero = false)
{
    std::vector<double> row(run.units.ItemCount(), 0.0);
    for (std::size_t s = 0; s < run.sections.size(); ++s) {
        const SectionBinding& binding = run.sections[s];
        double* at = row.data() + s * KsBeamRun::sectionItems;
        // Read from the records' members: every unit case reads every section.
        if (binding.loadForces)
            for (std::size_t f = 0; f < forceItems; ++f)
                at[f] = binding.loadForces->Values()[f];
        if (binding.loadDisplacement)
            for (std::size_t f = 0; f < displacementItems; ++f)
                at[forceItems + f] = binding.loadDisplacement->Values()[firstDisplacementField + f];
    }
    if (dustToZero)
        ZeroDust(run, row);
    for (std::size_t j = 0; j < run.nodes.size(); ++j) {
        const NodeBinding& binding = run.nodes[j];
        double* at = row.data() + NodeBase(run, j);
        if (binding.loadDisplacement)
            for (std::size_t f = 0; f < nodeDisplacementItems; ++f)
                at[f] = binding.loadDisplacement->Values()[f + 1];
        if (binding.loadSupportForces)
            for (std::size_t f = 0; f < supportItems; ++f)
                at[nodeDisplacementItems + f] = binding.loadSupportForces->Values()[f + 1];
    }
    return row;
}

// The pattern's values of items first.. into the record's fields from firstField on, as the
// solved pattern would have stored them.
void WriteValues(CKsRecord* record, const KsPatternSpace& space, const KsPatternChoice& pattern, std::size_t first,
                 std::size_t count, int firstField)
{
    if (!record)
        return;
    // All items in one pass over the terms (the sums of Value, term by term in its order).
    std::array<double, 16> sums{};
    for (std::size_t done = 0; done < count; done += sums.size()) {
        const std::size_t n = std::min(sums.size(), count - done);
        space.Values(pattern.data(), first + done, n, sums.data());
        for (std::size_t f = 0; f < n; ++f)
            record->SetFieldFloat(static_cast<float>(sums[f]), firstField + static_cast<int>(done + f));
    }
}

// The section's forces, fields 1 to 8, as the record stores a pattern's values.
void WriteForces(CTLastKBSnittRec* record, const KsPatternSpace& space, const KsPatternChoice& pattern,
                 std::size_t first)
{
    static_assert(forceItems == CTLastKBSnittRec::valueCount);
    if (!record)
        return;
    std::array<double, forceItems> sums{};
    space.Values(pattern.data(), first, forceItems, sums.data());
    record->TakeValues(sums.data());
}

void WritePattern(KsBeamRun& run, const KsPatternSpace& space, const KsPatternChoice& pattern,
                  bool sectionForcesOnly, const std::unordered_set<const CKsRecord*>* only)
{
    for (std::size_t s = 0; s < run.sections.size(); ++s) {
        const std::size_t base = s * KsBeamRun::sectionItems;
        if (only && !only->count(run.sections[s].loadForces))
            continue;
        WriteForces(run.sections[s].loadForces, space, pattern, base);
        if (sectionForcesOnly)
            continue;
        WriteValues(run.sections[s].loadDisplacement, space, pattern, base + forceItems, displacementItems,
                    firstDisplacementField);
    }
    for (std::size_t j = 0; !sectionForcesOnly && j < run.nodes.size(); ++j) {
        const std::size_t base = NodeBase(run, j);
        WriteValues(run.nodes[j].loadDisplacement, space, pattern, base, nodeDisplacementItems, 1);
        WriteValues(run.nodes[j].loadSupportForces, space, pattern, base + nodeDisplacementItems, supportItems, 1);
    }
}

// One space of a combination's patterns: those that hold the fixed choices (one per entry of the
// space, KsCandidatePatterns::freeChoice where the space chooses; empty: none fixed).
struct PatternGroup {
    const KsPatternSpace* space = nullptr;
    std::vector<unsigned char> fixed;
};

// Folds the patterns that give some extreme of the items into an envelope, in the enumeration's
// order: each pattern's values of items first.. as the solved pattern would have stored them in
// the load copy's record (fields from firstField on, by id), handed to add(values, permanentOnly).
template <std::size_t Size, class Add>
void FoldExtremes(KsCandidatePatterns& candidates, std::span<const PatternGroup> groups, std::size_t base,
                  std::initializer_list<std::size_t> items, std::size_t first, std::size_t count, int firstField,
                  Add add)
{
    candidates.Clear();
    for (std::size_t g = 0; g < groups.size(); ++g)
        for (std::size_t item : items)
            candidates.AddExtremes(*groups[g].space, base + item,
                                   groups[g].fixed.empty() ? nullptr : groups[g].fixed.data(), static_cast<int>(g));
    std::array<float, Size> values{};
    std::array<double, Size> sums{};
    for (const unsigned char* choice : candidates.Sorted()) {
        const KsPatternSpace& space = *groups[static_cast<std::size_t>(candidates.Tag(choice))].space;
        space.Values(choice, base + first, count, sums.data());
        for (std::size_t f = 0; f < count; ++f)
            values[static_cast<std::size_t>(firstField) + f] = static_cast<float>(sums[f]);
        add(values, space.IsPermanentOnly(choice));
    }
}

void WriteEnvelopes(KsBeamRun& run, std::span<const PatternGroup> space)
{
    KsCandidatePatterns candidates;
    for (std::size_t s = 0; s < run.sections.size(); ++s) {
        SectionBinding& binding = run.sections[s];
        const std::size_t base = s * KsBeamRun::sectionItems;
        FoldExtremes<forceItems>(candidates, space, base, {0, 1, 3, 4, 5, 7}, 0, forceItems, 0,
                                 [&](const std::array<float, forceItems>& values, bool permanentOnly) {
                                     binding.forces.Add(values, permanentOnly);
                                 });
        if (run.serviceability)
            FoldExtremes<firstDisplacementField + displacementItems>(
                candidates, space, base, {8, 9, 10, 11, 12, 13}, forceItems, displacementItems, firstDisplacementField,
                [&](const std::array<float, firstDisplacementField + displacementItems>& values, bool permanentOnly) {
                    binding.displacement.Add(values.data(), permanentOnly);
                });
    }
    for (std::size_t j = 0; j < run.nodes.size(); ++j) {
        NodeBinding& node = run.nodes[j];
        const std::size_t base = NodeBase(run, j);
        FoldExtremes<nodeDisplacementItems + 1>(candidates, space, base, {0, 1, 2, 3, 4}, 0, nodeDisplacementItems, 1,
                                                [&](const std::array<float, nodeDisplacementItems + 1>& values,
                                                    bool permanentOnly) {
                                                    node.displacement.Add(values.data(), permanentOnly);
                                                });
        FoldExtremes<supportItems + 1>(candidates, space, base, {5, 6, 7, 8, 9, 10, 11, 12}, nodeDisplacementItems,
                                       supportItems, 1,
                                       [&](const std::array<float, supportItems + 1>& values, bool) {
                                           node.supportForces.Add(values.data());
                                       });
    }
}

KsSuperposedEntry MakeEntry(const PatternEntry& values, int unit)
{
    KsSuperposedEntry entry;
    entry.unit = unit;
    for (double choice : FactorChoices(values)) {
        entry.factors.push_back(static_cast<float>(choice));
        entry.reduced.push_back(IsReducedChoice(values, choice) ? 1 : 0);
    }
    return entry;
}

// The spans, in list order, on which the load case has loads (as a span-wise expansion finds them).
std::vector<CKsRecord*> LoadedSpans(CLastKsRec* loadCase, CKsRecordList* spans)
{
    std::vector<CKsRecord*> loaded;
    CKsRecordList* loads = loadCase ? loadCase->GetLoads() : nullptr;
    if (!loads || loads->GetCount() == 0 || !spans)
        return loaded;
    for (int i = 0; i < spans->GetCount(); ++i) {
        CKsRecord* span = spans->GetRecord(i);
        for (int k = 0; k < loads->GetCount(); ++k)
            if (auto* load = dynamic_cast<CEnkLastKsRec*>(loads->GetRecord(k)); load && load->GetSpan() == span) {
                loaded.push_back(span);
                break;
            }
    }
    return loaded;
}
}

bool CollectPatternEntries(CStatBjelkKsRec* root, CKombKopiKBRec* copy, const KsEntryUnit& unitOf,
                           std::vector<KsSuperposedEntry>& entries)
{
    CKombKsRec* source = copy ? copy->GetSource() : nullptr;
    if (!root || !source)
        return false;
    entries.clear();
    // The copy's own entry is the load copy itself, which places nothing.
    CKsRecordList* own = copy->GetEntries();
    for (int i = 0; own && i < own->GetCount(); ++i) {
        auto* entry = dynamic_cast<CEnkKombKsRec*>(own->GetRecord(i));
        if (!entry)
            return false;
        entries.push_back(MakeEntry(ToPatternEntry(*entry), -1));
    }
    CKsRecordList* sourceEntries = source->GetEntries();
    CKsRecordList* spans = root->GetList(KsList::spans);
    for (int i = 0; sourceEntries && i < sourceEntries->GetCount(); ++i) {
        auto* entry = dynamic_cast<CEnkKombKsRec*>(sourceEntries->GetRecord(i));
        if (!entry)
            return false;
        CKsRecord* loadCase = entry->GetFieldRecord(CEnkKombKsRec::fieldLoadCase);
        PatternEntry values = ToPatternEntry(*entry);
        if (values.kind != CEnkKombKsRec::kindVariableBySpan) {
            const int unit = unitOf(*entry, loadCase, nullptr);
            if (unit == INT_MIN)
                return false;
            entries.push_back(MakeEntry(values, unit));
            continue;
        }
        values.kind = PatternEntry::variableTotal;  // each span's entry is a variable one
        for (CKsRecord* span : LoadedSpans(dynamic_cast<CLastKsRec*>(loadCase), spans)) {
            const int unit = unitOf(*entry, loadCase, span);
            if (unit == INT_MIN)
                return false;
            entries.push_back(MakeEntry(values, unit));
        }
    }
    return true;
}

bool CStatBjelkKsRec::SolveUnit(CLastKBRec* loadCase, const void* key, const void* span)
{
    KsBeamRun& run = *m_pRun;
    run.loads->ClearLoads();
    int count = 0;
    bool axial = false;
    if (loadCase && !run.loads->AddScaledLoads(this, loadCase, 1.0f, count, axial))
        return false;
    run.SortParts();
    const bool ok = SolvePattern(run.rebuildBending);
    if (ok && key)
        run.units.Add(key, span, ReadLoadRecords(run, true));
    run.loads->ClearLoads();
    return ok;
}

int CStatBjelkKsRec::UnitOf(CKsRecord* record)
{
    auto* loadCase = dynamic_cast<CLastKBRec*>(record);
    if (!loadCase)
        return -1;
    KsBeamRun& run = *m_pRun;
    int unit = run.units.Find(loadCase, nullptr);
    if (unit < 0 && SolveUnit(loadCase, loadCase, nullptr))
        unit = run.units.Find(loadCase, nullptr);
    return unit < 0 ? INT_MIN : unit;
}

bool CStatBjelkKsRec::AddSpanUnits(CKombKopiKBRec* copy, CEnkKombKsRec* entry)
{
    KsBeamRun& run = *m_pRun;
    CKsRecordList* own = copy->GetEntries();
    int first = 0, count = 0;
    // The same expansion as the enumeration's: each loaded span's loads on a load copy of their own.
    bool ok = ExpandSpanwiseEntry(this, own, entry, first, count);
    const CKsRecord* loadCase = entry->GetFieldRecord(CEnkKombKsRec::fieldLoadCase);
    for (int i = 0; ok && i < count; ++i) {
        auto* part = dynamic_cast<CLastKBRec*>(own->GetRecord(first + i)->GetFieldRecord(CEnkKombKsRec::fieldLoadCase));
        CKsRecordList* loads = part ? part->GetLoads() : nullptr;
        auto* load = loads && loads->GetCount() > 0 ? dynamic_cast<CEnkLastKsRec*>(loads->GetRecord(0)) : nullptr;
        const void* span = load ? load->GetSpan() : nullptr;
        if (run.units.Find(loadCase, span) < 0)
            ok = SolveUnit(part, loadCase, span);
    }
    RemoveExpandedEntries(this, own, first, count);
    return ok;
}

bool CStatBjelkKsRec::EnvelopeBySuperposition(CKombKopiKBRec* copy)
{
    KsBeamRun* run = m_pRun;
    CKombKsRec* source = copy ? copy->GetSource() : nullptr;
    if (!run || !source)
        return false;
    KsNotifyChangesOff quiet;
    // The enumeration solves at least one pattern, so a system that cannot be solved fails the
    // combination even when it places no loads.
    if (!run->emptyPatternSolved) {
        if (!SolveUnit(nullptr, nullptr, nullptr))
            return false;
        run->emptyPatternSolved = true;
    }

    std::vector<KsSuperposedEntry> entries;
    const bool collected =
        CollectPatternEntries(this, copy, [&](CEnkKombKsRec& entry, CKsRecord* loadCase, CKsRecord* span) {
            if (!span)
                return UnitOf(loadCase);
            if (run->units.Find(loadCase, span) < 0 && !AddSpanUnits(copy, &entry))
                return INT_MIN;
            return run->units.Find(loadCase, span);
        }, entries);
    if (!collected)
        return false;

    const KsPatternSpace space(entries, run->units);
    struct Scope {
        KsBeamRun* run;
        ~Scope() { run->superposing = false, run->patternSpace = nullptr, run->pattern = nullptr; }
    } scope{run};
    run->superposing = true;
    std::vector<std::pair<std::size_t, KsPatternChoice>> chosen;
    ChosenOutcome outcome = ChosenOutcome::everyPattern;
    while (WantsLoadPatterns(copy) && ChooseLoadPatterns(copy, run->loads, {{&space, {}}}, chosen)) {
        // The hook sees the patterns it named, in the enumeration's order, each counted by its
        // place there; the last one counts them all.
        run->patternSpace = &space;
        for (auto& [set, pattern] : chosen) {
            run->pattern = &pattern;
            SetPatternCounter(static_cast<int>(std::min<long long>(space.Ordinal(pattern) + 1, INT_MAX)));
            if (!EnvelopePattern(copy, run->loads, space.IsPermanentOnly(pattern)))
                return false;
        }
        run->patternSpace = nullptr;
        run->pattern = nullptr;
        SetPatternCounter(static_cast<int>(std::min<long long>(space.Count(), INT_MAX)));
        outcome = AfterChosenPatterns(copy);
        if (outcome != ChosenOutcome::chooseAgain)
            break;
    }
    const bool settled = outcome == ChosenOutcome::settled;
    if (!settled && WantsLoadPatterns(copy)) {
        // The hook sees every pattern in the enumeration's order; its values are superposed
        // only when it asks for them.
        KsPatternChoice pattern;
        space.First(pattern);
        run->patternSpace = &space;
        run->pattern = &pattern;
        SetPatternCounter(0);
        do {
            SetPatternCounter(GetPatternCounter() + 1);
            if (!EnvelopePattern(copy, run->loads, space.IsPermanentOnly(pattern)))
                return false;
        } while (space.Next(pattern));
        run->patternSpace = nullptr;
        run->pattern = nullptr;
    } else if (!settled) {
        SetPatternCounter(static_cast<int>(std::min<long long>(space.Count(), INT_MAX)));
    }
    const PatternGroup whole{&space, {}};
    WriteEnvelopes(*run, std::span(&whole, 1));
    return true;
}

long CStatBjelkKsRec::SectionItemBase(const CKsRecord* loadForces) const
{
    if (!m_pRun || !loadForces)
        return -1;
    for (std::size_t s = 0; s < m_pRun->sections.size(); ++s)
        if (m_pRun->sections[s].loadForces == loadForces)
            return static_cast<long>(s * KsBeamRun::sectionItems);
    return -1;
}

bool CStatBjelkKsRec::FillPatternRecords(bool sectionForcesOnly, const std::unordered_set<const CKsRecord*>* only)
{
    KsBeamRun* run = m_pRun;
    if (!run)
        return false;
    if (!run->superposing)
        return true;  // the pattern was solved into them
    if (!run->patternSpace || !run->pattern)
        return false;
    KsNotifyChangesOff quiet;
    // Every pattern stores every section's values into the run's own working records.
    const KsQuietResultStores quietStores(this);
    WritePattern(*run, *run->patternSpace, *run->pattern, sectionForcesOnly, sectionForcesOnly ? only : nullptr);
    return true;
}

// Second order is linear in the loads while the axial forces stay as they are: the patterns that
// take the same choices of the entries that place axial loads share one bending stiffness, and
// their results are that group's base (the axial entries' loads at their choices) plus each other
// entry's factor times its response under the group's axial forces. Those responses are solved
// once per group, each with the group's axial loads beside it and their own response taken off.
// A bow's side is such an entry too: its response is its equivalent load's alone, at the group's
// axial forces, and its choice the sign of it.
bool CStatBjelkKsRec::EnvelopeByAxialGroups(CKombKopiKBRec* copy, const std::vector<KsSuperposedEntry>& entries,
                                            bool& handled)
{
    handled = false;
    KsBeamRun& run = *m_pRun;
    const std::size_t width = entries.size();
    const std::size_t bows = run.bowStretches.size();
    if (bows > width || run.bowSides.size() != bows)
        return false;
    const std::size_t firstBow = width - bows;
    // The entries whose choices a group holds, in order: those that change the axial forces.
    std::vector<std::size_t> axial;
    std::vector<std::size_t> others;  // the placed groups of the rest, each once
    std::size_t groupCount = 1;
    for (std::size_t i = 0; i < firstBow; ++i) {
        const int unit = entries[i].unit;
        if (unit < 0)
            continue;
        if (run.placed[static_cast<std::size_t>(unit)].axial) {
            axial.push_back(i);
            groupCount = std::min<std::size_t>(groupCount * entries[i].factors.size(), 1u << 20);
        } else if (std::find(others.begin(), others.end(), static_cast<std::size_t>(unit)) == others.end()) {
            others.push_back(static_cast<std::size_t>(unit));
        }
    }
    const KsPatternSpace whole(entries, run.units);
    // Each group's responses are kept until the envelopes are written: only a few groups, and
    // fewer solves than patterns, are worth it; otherwise the patterns are solved one by one.
    constexpr std::size_t mostGroups = 16;
    const long long solves = static_cast<long long>(groupCount * (others.size() + bows + 2));
    if (groupCount > mostGroups || solves >= whole.Count())
        return true;
    handled = true;
    KsNotifyChangesOff quiet;

    std::vector<KsSuperposedEntry> groupEntries(entries);
    groupEntries.push_back({{1.0f}, {1}, -1});  // the group's base, at factor 1
    std::vector<KsUnitResponses> responses(groupCount);
    std::vector<std::vector<KsSuperposedEntry>> spaceEntries(groupCount, groupEntries);
    std::vector<std::unique_ptr<KsPatternSpace>> spaces(groupCount);
    std::vector<PatternGroup> groups(groupCount);
    std::vector<unsigned char> choice(axial.size(), 0);
    std::vector<std::pair<std::size_t, float>> active;
    auto solve = [&](std::size_t axialOnly, std::vector<double>& row) {
        run.SetPlacedParts(active, axialOnly);
        if (!SolvePattern(run.rebuildBending))
            return false;
        row = ReadLoadRecords(run);
        return true;
    };
    struct Sides {
        KsBeamRun& run;
        ~Sides() { std::fill(run.bowSides.begin(), run.bowSides.end(), 0.0); }
    } sides{run};
    for (std::size_t g = 0; g < groupCount; ++g) {
        // The group's choices of the axial entries, the last changing fastest as the enumeration's.
        for (std::size_t a = axial.size(), rest = g; a-- > 0;) {
            const std::size_t count = entries[axial[a]].factors.size();
            choice[a] = static_cast<unsigned char>(rest % count);
            rest /= count;
        }
        std::vector<KsSuperposedEntry>& local = spaceEntries[g];
        PatternGroup& group = groups[g];
        group.fixed.assign(width + 1, KsCandidatePatterns::freeChoice);
        active.clear();
        for (std::size_t a = 0; a < axial.size(); ++a) {
            KsSuperposedEntry& entry = local[axial[a]];
            const float factor = entry.factors[choice[a]];
            group.fixed[axial[a]] = choice[a];
            // Its loads are in the base: no term of its own, and permanent-only as its choice is.
            entry.reduced.assign(entry.factors.size(), entry.reduced[choice[a]]);
            entry.unit = -1;
            if (std::fabs(factor) >= KsBeamRun::smallestFactor)
                active.emplace_back(static_cast<std::size_t>(entries[axial[a]].unit), factor);
        }
        KsUnitResponses& units = responses[g];
        units.Reset(run.units.ItemCount());
        run.rebuildBending = true;
        std::fill(run.bowSides.begin(), run.bowSides.end(), 0.0);
        std::vector<double> base, axialOnly, row;
        if (!solve(0, base) || !solve(active.size(), axialOnly))
            return false;
        const std::size_t axialCount = active.size();
        for (std::size_t unit : others) {
            active.resize(axialCount);
            active.emplace_back(unit, 1.0f);
            if (!solve(axialCount, row))
                return false;
            for (std::size_t v = 0; v < row.size(); ++v)
                row[v] -= axialOnly[v];
            ZeroDust(run, row);
            const int at = units.Add(&run.placed[unit], nullptr, std::move(row));
            for (std::size_t i = 0; i < firstBow; ++i)
                if (entries[i].unit == static_cast<int>(unit))
                    local[i].unit = at;
        }
        // Each bow alone on the group's axial loads, along +1.
        active.resize(axialCount);
        for (std::size_t b = 0; b < bows; ++b) {
            std::fill(run.bowSides.begin(), run.bowSides.end(), 0.0);
            run.bowSides[b] = 1.0;
            if (!solve(axialCount, row))
                return false;
            for (std::size_t v = 0; v < row.size(); ++v)
                row[v] -= axialOnly[v];
            ZeroDust(run, row);
            local[firstBow + b].unit = units.Add(nullptr, nullptr, std::move(row));
        }
        ZeroDust(run, base);
        local.back().unit = units.Add(nullptr, nullptr, std::move(base));
        spaces[g] = std::make_unique<KsPatternSpace>(local, units);
        group.space = spaces[g].get();
    }
    // The next pattern solved on its own builds its bending stiffness again.
    run.rebuildBending = true;

    struct Scope {
        KsBeamRun* run;
        ~Scope() { run->superposing = false, run->patternSpace = nullptr, run->pattern = nullptr; }
    } scope{&run};
    run.superposing = true;
    std::vector<PatternSet> sets(groupCount);
    for (std::size_t g = 0; g < groupCount; ++g)
        sets[g] = {spaces[g].get(), groups[g].fixed};
    std::vector<std::pair<std::size_t, KsPatternChoice>> chosen;
    ChosenOutcome outcome = ChosenOutcome::everyPattern;
    while (WantsLoadPatterns(copy) && ChooseLoadPatterns(copy, run.loads, sets, chosen)) {
        // As in first order: the named patterns in the enumeration's order, each counted by its
        // place there, each in its set's space.
        for (auto& [g, local] : chosen) {
            if (g >= groupCount || local.size() != width + 1)
                return false;
            run.patternSpace = spaces[g].get();
            run.pattern = &local;
            const KsPatternChoice pattern(local.begin(), local.end() - 1);
            SetPatternCounter(static_cast<int>(std::min<long long>(whole.Ordinal(pattern) + 1, INT_MAX)));
            if (!EnvelopePattern(copy, run.loads, whole.IsPermanentOnly(pattern)))
                return false;
        }
        run.patternSpace = nullptr;
        run.pattern = nullptr;
        SetPatternCounter(static_cast<int>(std::min<long long>(whole.Count(), INT_MAX)));
        outcome = AfterChosenPatterns(copy);
        if (outcome != ChosenOutcome::chooseAgain)
            break;
    }
    const bool settled = outcome == ChosenOutcome::settled;
    if (!settled && WantsLoadPatterns(copy)) {
        KsPatternChoice pattern, local;
        whole.First(pattern);
        run.pattern = &local;
        SetPatternCounter(0);
        do {
            std::size_t g = 0;
            for (std::size_t i : axial)
                g = g * entries[i].factors.size() + pattern[i];
            local.assign(pattern.begin(), pattern.end());
            local.push_back(0);
            run.patternSpace = spaces[g].get();
            SetPatternCounter(GetPatternCounter() + 1);
            if (!EnvelopePattern(copy, run.loads, whole.IsPermanentOnly(pattern)))
                return false;
        } while (whole.Next(pattern));
        run.patternSpace = nullptr;
        run.pattern = nullptr;
    } else if (!settled) {
        SetPatternCounter(static_cast<int>(std::min<long long>(whole.Count(), INT_MAX)));
    }
    WriteEnvelopes(run, groups);
    return true;
}
