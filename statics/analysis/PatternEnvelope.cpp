// The envelopes of a first-order combination from the unit responses of its load cases: each load
// case (or its part on one span, for a span-wise entry) is solved once per run at factor 1, and
// every pattern's results are sums of those. The extremes and the patterns that reach them first
// are found entry by entry (PatternSuperposition.h), and only those patterns are folded into the
// combination's records, through the records' own envelope, in the enumeration's order.

#include "StatBjelkKsRec.h"

#include "EnkLastKsRec.h"
#include "KombKopiKBRec.h"
#include "KsBeamRun.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "LastKopiKBRec.h"
#include "LoadPatterns.h"
#include "PatternSuperposition.h"

#include <algorithm>
#include <array>
#include <climits>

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

// The load copy's records of the run as they are now: one row of unit values.
std::vector<double> ReadLoadRecords(const KsBeamRun& run)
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
    for (std::size_t f = 0; f < count; ++f)
        record->SetFieldFloat(static_cast<float>(space.Value(pattern, first + f)), firstField + static_cast<int>(f));
}

void WritePattern(KsBeamRun& run, const KsPatternSpace& space, const KsPatternChoice& pattern)
{
    for (std::size_t s = 0; s < run.sections.size(); ++s) {
        const std::size_t base = s * KsBeamRun::sectionItems;
        WriteValues(run.sections[s].loadForces, space, pattern, base, forceItems, 1);
        WriteValues(run.sections[s].loadDisplacement, space, pattern, base + forceItems, displacementItems,
                    firstDisplacementField);
    }
    for (std::size_t j = 0; j < run.nodes.size(); ++j) {
        const std::size_t base = NodeBase(run, j);
        WriteValues(run.nodes[j].loadDisplacement, space, pattern, base, nodeDisplacementItems, 1);
        WriteValues(run.nodes[j].loadSupportForces, space, pattern, base + nodeDisplacementItems, supportItems, 1);
    }
}

// Folds the patterns that give some extreme of the items into an envelope, in the enumeration's
// order: each pattern's values of items first.. as the solved pattern would have stored them in
// the load copy's record (fields from firstField on, by id), handed to add(values, permanentOnly).
template <std::size_t Size, class Add>
void FoldExtremes(KsCandidatePatterns& candidates, const KsPatternSpace& space, std::size_t base,
                  std::initializer_list<std::size_t> items, std::size_t first, std::size_t count, int firstField,
                  Add add)
{
    candidates.Clear();
    for (std::size_t item : items)
        candidates.AddExtremes(space, base + item);
    std::array<float, Size> values{};
    std::array<double, Size> sums{};
    for (const unsigned char* choice : candidates.Sorted()) {
        space.Values(choice, base + first, count, sums.data());
        for (std::size_t f = 0; f < count; ++f)
            values[static_cast<std::size_t>(firstField) + f] = static_cast<float>(sums[f]);
        add(values, space.IsPermanentOnly(choice));
    }
}

void WriteEnvelopes(KsBeamRun& run, const KsPatternSpace& space)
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
        run.units.Add(key, span, ReadLoadRecords(run));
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
    if (WantsLoadPatterns(copy)) {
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
    } else {
        SetPatternCounter(static_cast<int>(std::min<long long>(space.Count(), INT_MAX)));
    }
    WriteEnvelopes(*run, space);
    return true;
}

bool CStatBjelkKsRec::FillPatternRecords()
{
    KsBeamRun* run = m_pRun;
    if (!run)
        return false;
    if (!run->superposing)
        return true;  // the pattern was solved into them
    if (!run->patternSpace || !run->pattern)
        return false;
    KsNotifyChangesOff quiet;
    WritePattern(*run, *run->patternSpace, *run->pattern);
    return true;
}
