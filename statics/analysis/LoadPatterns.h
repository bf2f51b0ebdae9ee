#pragma once

#include <functional>
#include <span>
#include <vector>

class CEnkKombKsRec;
class CKombKopiKBRec;
class CKsRecordList;
class CLastKopiKBRec;
class CStatBjelkKsRec;

// The factor choices of one combination entry and the number of load patterns they make. Pure
// values; the enumeration over the working copies uses them entry by entry.
struct PatternEntry {
    enum Kind : int { permanent = 0, variableTotal = 1, variableSpanwise = 2 };
    int kind = permanent;
    double unfavourable = 0.0;   // factor 1
    double favourable = 0.0;     // factor 3
    double psi = 1.0;            // combination factor, field 4
    int loadedSpans = 1;         // spans with loads, for a span-wise entry
};

// a = factor 1 · ψ, b = factor 3 · ψ: [a]; [a, b] when a and b are not nearly equal; [a, b, 0]
// when moreover a · b < 0.
std::vector<double> FactorChoices(const PatternEntry& entry);
// A choice that keeps the pattern permanent-only: a permanent entry at its favourable product, or
// any entry whose product is below 1e-19 in magnitude (it adds no loads).
bool IsReducedChoice(const PatternEntry& entry, double choice);
// Π over entries of their choice counts; a span-wise entry counts per loaded span.
long long CountLoadPatterns(std::span<const PatternEntry> entries);

// The factors of a combination entry (fields 1, 3, 4) and its kind.
PatternEntry ToPatternEntry(CEnkKombKsRec& entry);

// Called once per load pattern with the run's load copy holding the pattern's scaled loads; false
// makes the combination fail. The analysis of the pattern is done here.
using LoadPatternSink = std::function<bool(CKombKopiKBRec& combination, CLastKopiKBRec& loads, bool permanentOnly)>;

// The state an enumeration shares with its leaves. rebuildBending is set whenever an axial load
// enters or leaves the pattern under second order; the leaf clears it when it rebuilds.
struct LoadPatternRun {
    CStatBjelkKsRec* root = nullptr;
    CLastKopiKBRec* loads = nullptr;  // the run's load copy, empty before and after
    bool secondOrder = false;
    bool rebuildBending = false;
    LoadPatternSink onPattern;
};

// Every load pattern of the combination copy's source, each handed to run.onPattern; the load copy
// is emptied before and after. False at the first failure.
bool EnumerateLoadPatterns(CKombKopiKBRec* combination, LoadPatternRun& run);
// Appends to entries one variable entry per span that carries loads of the entry's load case,
// each on a new load copy of its own in root list 1261; first: where they begin, count: how many.
bool ExpandSpanwiseEntry(CStatBjelkKsRec* root, CKsRecordList* entries, CEnkKombKsRec* entry, int& first, int& count);
// Removes the count entries from first on, as an expansion reported them, and their load copies.
// The entries before first (the copy's own, an outer expansion's) stay.
bool RemoveExpandedEntries(CStatBjelkKsRec* root, CKsRecordList* entries, int first, int count);
