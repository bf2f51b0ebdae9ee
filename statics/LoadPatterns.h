#pragma once

#include <span>
#include <vector>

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
