/*
 * Lists the load factors each load entry can take and counts the combinations they give.
 */
#include "LoadPatterns.h"

#include <algorithm>
#include <cmath>

namespace {
// |a − b| < 2e-6 · max(|a|, |b|), or both 0.
bool NearlyEqual(double a, double b)
{
    if (a == b)
        return true;
    return std::fabs(a - b) < 2e-6 * std::max(std::fabs(a), std::fabs(b));
}
}

std::vector<double> FactorChoices(const PatternEntry& entry)
{
    const double a = entry.unfavourable * entry.psi;
    const double b = entry.favourable * entry.psi;
    std::vector<double> choices{a};
    if (!NearlyEqual(a, b)) {
        // Factors 1.5 and 0 with psi 1 give two choices; 1.5 and −0.5 differ in sign, so 0 joins
        // as a third.
        choices.push_back(b);
        if (a * b < 0.0)
            choices.push_back(0.0);
    }
    return choices;
}

bool IsReducedChoice(const PatternEntry& entry, double choice)
{
    const double b = entry.favourable * entry.psi;
    return (entry.kind == PatternEntry::permanent && NearlyEqual(choice, b)) || std::fabs(choice) < 1e-19;
}

long long CountLoadPatterns(std::span<const PatternEntry> entries)
{
    long long count = 1;
    for (const PatternEntry& entry : entries) {
        const long long choices = static_cast<long long>(FactorChoices(entry).size());
        // A spanwise entry chooses separately in each loaded span: two choices over three spans
        // multiply the count by 8, and no loaded spans leave it unchanged.
        const int repeats = entry.kind == PatternEntry::variableSpanwise ? std::max(entry.loadedSpans, 0) : 1;
        for (int i = 0; i < repeats; ++i)
            count *= choices;
    }
    return count;
}
