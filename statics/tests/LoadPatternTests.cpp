// Factor choices of the combination entries and the number of load patterns they make.

#include "LoadPatterns.h"

#include <gtest/gtest.h>

#include <vector>

// Each row sets an entry beside the factors FactorChoices must return, in that order, and the mark
// IsReducedChoice must give each one.
TEST(LoadPatternTest, ChoicesAndPermanentOnlyMarks)
{
    using K = PatternEntry;
    struct Row {
        const char* name;
        PatternEntry entry;
        // Larger product first, each being gamma times psi: 1.5 and 0 with psi 0.7 give 1.05 and
        // 0. Equal products merge, so psi 0 leaves a single 0.
        std::vector<double> choices;
        // Parallel to choices and needs the same length, since the loop reads both by one index. A
        // lone choice counts as reduced.
        std::vector<bool> reduced;
    } rows[] = {
        {"permanent 1.0 / 1.0 (SLS): one choice", {K::permanent, 1.0, 1.0, 1.0, 1}, {1.0}, {true}},
        {"permanent 1.35 / 1.0", {K::permanent, 1.35, 1.0, 1.0, 1}, {1.35, 1.0}, {false, true}},
        {"permanent 1.5 / -0.5: with zero", {K::permanent, 1.5, -0.5, 1.0, 1}, {1.5, -0.5, 0.0}, {false, true, true}},
        {"variable 1.5 / 0", {K::variableTotal, 1.5, 0.0, 1.0, 1}, {1.5, 0.0}, {false, true}},
        {"variable with psi 0.7", {K::variableTotal, 1.5, 0.0, 0.7, 1}, {1.05, 0.0}, {false, true}},
        {"variable with psi 0: one choice", {K::variableTotal, 1.5, 0.0, 0.0, 1}, {0.0}, {true}},
        {"factors equal within 2e-6", {K::permanent, 1.0, 1.0000001, 1.0, 1}, {1.0}, {true}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<double> choices = FactorChoices(row.entry);
        // Stops the test before the loop could index past the row's expected values.
        ASSERT_EQ(choices.size(), row.choices.size());
        for (std::size_t i = 0; i < choices.size(); ++i) {
            EXPECT_DOUBLE_EQ(choices[i], row.choices[i]) << i;
            EXPECT_EQ(IsReducedChoice(row.entry, choices[i]), row.reduced[i]) << i;
        }
    }
}

TEST(LoadPatternTest, PatternCounts)
{
    using K = PatternEntry;
    const PatternEntry g{K::permanent, 1.35, 1.0, 1.0, 1};
    // Factors of opposite sign add zero as a third choice, so with q the count is 3 · 2 = 6.
    const PatternEntry gOpposite{K::permanent, 1.5, -0.5, 1.0, 1};
    const PatternEntry q{K::variableTotal, 1.5, 0.0, 1.0, 1};
    const PatternEntry spanwise3{K::variableSpanwise, 1.5, 0.0, 1.0, 3};
    const PatternEntry spanwise2{K::variableSpanwise, 1.5, 0.0, 1.0, 2};
    // No loaded span gives 2^0 = 1, which leaves the other entries' count unchanged.
    const PatternEntry unloaded{K::variableSpanwise, 1.5, 0.0, 1.0, 0};
    struct Row {
        const char* name;
        std::vector<PatternEntry> entries;
        // Product over the entries, a span-wise one counting its choices once per loaded span: g
        // with spanwise2 gives 2 · 2^2 = 8.
        long long count;
    } rows[] = {
        {"no entries: one pattern", {}, 1},
        {"permanent and variable", {g, q}, 4},
        {"opposite permanent factors and variable", {gOpposite, q}, 6},
        {"span-wise on three loaded spans: 2^3", {spanwise3}, 8},
        {"two span-wise cases on three spans: 2^6", {spanwise3, spanwise3}, 64},
        {"span-wise loaded on two of three spans", {g, spanwise2}, 8},
        {"span-wise case without loads", {g, unloaded}, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CountLoadPatterns(row.entries), row.count);
    }
}
