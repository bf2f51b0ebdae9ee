/*
 * Superposes stored unit results to find which choice of factors gives an item its smallest or
 * largest value. A pattern holds one byte per entry, an index into that entry's factors, and an
 * item's value is the sum of chosen factor times unit row. The terms are independent, so each
 * entry's best choice is found alone instead of trying every combination. The unit rows must be
 * added before the pattern space is built, because its constructor looks them up; the extreme
 * patterns are then collected, sorted into enumeration order and stripped of duplicates.
 */
#include "PatternSuperposition.h"

#include <algorithm>
#include <climits>

void KsUnitResponses::Reset(std::size_t itemCount)
{
    m_itemCount = itemCount;
    m_keys.clear();
    m_rows.clear();
}

// Matches by pointer identity and returns the first hit, or −1; the index serves both m_keys and
// m_rows, which grow together.
int KsUnitResponses::Find(const void* loadCase, const void* span) const
{
    for (std::size_t i = 0; i < m_keys.size(); ++i)
        if (m_keys[i].first == loadCase && m_keys[i].second == span)
            return static_cast<int>(i);
    return -1;
}

int KsUnitResponses::Add(const void* loadCase, const void* span, std::vector<double> values)
{
    // Brings each row to the width given to Reset: a short one is padded with zeros, a longer one
    // is cut, so any item below that width can be read.
    values.resize(m_itemCount, 0.0);
    m_keys.emplace_back(loadCase, span);
    m_rows.push_back(std::move(values));
    return static_cast<int>(m_rows.size() - 1);
}

KsPatternSpace::KsPatternSpace(const std::vector<KsSuperposedEntry>& entries, const KsUnitResponses& units)
    : m_entries(entries), m_units(units)
{
    m_firstReduced.assign(entries.size(), 0);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const KsSuperposedEntry& entry = entries[i];
        if (entry.unit >= 0) {
            // The term keeps pointers into the caller's factors, so those vectors must outlive the
            // space unchanged. A unit without a stored row gets null: counting and stepping still
            // work, but values and extremes read the row and need it.
            m_terms.push_back({i, entry.factors.data(),
                               static_cast<std::size_t>(entry.unit) < units.UnitCount() ? units.Row(entry.unit) : nullptr});
            // An entry with a single factor leaves nothing to choose, so the searches for extremes
            // skip it; Value and Values still add it through m_terms.
            if (entry.factors.size() > 1)
                m_activeTerms.push_back(m_terms.back());
        }
        const auto reduced = std::find(entry.reduced.begin(), entry.reduced.end(), 1);
        // One entry without a reduced choice rules out permanent-only patterns altogether, since
        // such a pattern needs a reduced choice from each entry.
        if (reduced == entry.reduced.end())
            m_hasPermanentOnly = false;
        else
            m_firstReduced[i] = static_cast<unsigned char>(reduced - entry.reduced.begin());
    }
}

long long KsPatternSpace::Count() const
{
    long long count = 1;
    for (const KsSuperposedEntry& entry : m_entries) {
        const auto choices = static_cast<long long>(entry.factors.size());
        // Saturates at LLONG_MAX instead of overflowing. The max avoids dividing by zero for an
        // entry without factors, which makes the count 0.
        count = count > LLONG_MAX / std::max(choices, 1LL) ? LLONG_MAX : count * choices;
    }
    return count;
}

bool KsPatternSpace::IsPermanentOnly(const unsigned char* pattern) const
{
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (!m_entries[i].reduced[pattern[i]])
            return false;
    return true;
}

void KsPatternSpace::Extreme(std::size_t item, bool largest, bool permanentOnly, KsPatternChoice& pattern) const
{
    // Starting at the first reduced choice is enough, as those before it are not allowed here.
    // Entries without an active term keep this start.
    if (permanentOnly)
        pattern = m_firstReduced;
    else
        pattern.assign(m_entries.size(), 0);
    for (const Term& active : m_activeTerms) {
        const std::size_t i = active.entry;
        const KsSuperposedEntry& entry = m_entries[i];
        const double unit = active.row[item];
        const std::size_t first = pattern[i];
        const std::size_t choices = entry.factors.size();
        double best = active.factors[first] * unit;
        // The enumeration keeps the first pattern that is strictly better: the first best choice.
        for (std::size_t k = first + 1; k < choices; ++k) {
            if (permanentOnly && !entry.reduced[k])
                continue;
            const double term = active.factors[k] * unit;
            // With factors 0, 1.5, 1.0 and unit −2 the terms are 0, −3, −2: the largest keeps
            // choice 0, the smallest takes choice 1. With unit 0 all tie and the start stays.
            if (largest ? term > best : term < best) {
                best = term;
                pattern[i] = static_cast<unsigned char>(k);
            }
        }
    }
}

// Each output holds one byte per entry. The two permanent ones are touched only when permanentOnly
// is set, so they may otherwise be null.
void KsPatternSpace::Extremes(std::size_t item, bool permanentOnly, unsigned char* smallest, unsigned char* largest,
                              unsigned char* smallestPermanent, unsigned char* largestPermanent) const
{
    const std::size_t width = m_entries.size();
    std::fill(smallest, smallest + width, 0);
    std::fill(largest, largest + width, 0);
    if (permanentOnly) {
        std::copy(m_firstReduced.begin(), m_firstReduced.end(), smallestPermanent);
        std::copy(m_firstReduced.begin(), m_firstReduced.end(), largestPermanent);
    }
    // Each entry's choice as Extreme makes it, for the four at once: the first best choice.
    for (const Term& active : m_activeTerms) {
        const std::size_t i = active.entry;
        const KsSuperposedEntry& entry = m_entries[i];
        const double unit = active.row[item];
        const std::size_t choices = entry.factors.size();
        double most = active.factors[0] * unit;
        double least = most;
        for (std::size_t k = 1; k < choices; ++k) {
            const double term = active.factors[k] * unit;
            if (term > most) {
                most = term;
                largest[i] = static_cast<unsigned char>(k);
            }
            if (term < least) {
                least = term;
                smallest[i] = static_cast<unsigned char>(k);
            }
        }
        if (!permanentOnly)
            continue;
        // Needs its own search, because the free winner may not be reduced: factors 0, 1.5, 1.0
        // with reduced 1, 0, 1 and unit 2 give choice 1 (3.0) freely, but choice 2 (2.0) here.
        const std::size_t first = m_firstReduced[i];
        most = active.factors[first] * unit;
        least = most;
        for (std::size_t k = first + 1; k < choices; ++k) {
            if (!entry.reduced[k])
                continue;
            const double term = active.factors[k] * unit;
            if (term > most) {
                most = term;
                largestPermanent[i] = static_cast<unsigned char>(k);
            }
            if (term < least) {
                least = term;
                smallestPermanent[i] = static_cast<unsigned char>(k);
            }
        }
    }
}

void KsPatternSpace::Values(const unsigned char* pattern, std::size_t first, std::size_t count, double* values) const
{
    std::fill(values, values + count, 0.0);
    // Term by term, in Value's order for every item. A term whose factor is 0 adds a zero to each
    // finite sum, which leaves it as it is (the sums start at +0 and never become −0): passed over.
    for (const Term& term : m_terms) {
        const double factor = term.factors[pattern[term.entry]];
        if (factor == 0.0)
            continue;
        // values[f] receives item first + f, so a caller can evaluate a block of items at once.
        const double* row = term.row + first;
        for (std::size_t f = 0; f < count; ++f)
            values[f] += factor * row[f];
    }
}

double KsPatternSpace::Value(const unsigned char* pattern, std::size_t item) const
{
    double sum = 0.0;
    for (const Term& term : m_terms)
        sum += term.factors[pattern[term.entry]] * term.row[item];
    return sum;
}

const double* KsPatternSpace::UnitRow(std::size_t entry) const
{
    const int unit = m_entries[entry].unit;
    return unit >= 0 && static_cast<std::size_t>(unit) < m_units.UnitCount() ? m_units.Row(unit) : nullptr;
}

// Reads the pattern as a mixed-radix number, the last entry being the lowest digit: sizes 2 and 3
// with choices 1 and 2 give 1 · 3 + 2 = 5, the last of 6. This is the position in the order of
// First and Next. The sum has no overflow guard, so Count should be below LLONG_MAX.
long long KsPatternSpace::Ordinal(const KsPatternChoice& pattern) const
{
    long long ordinal = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        ordinal = ordinal * static_cast<long long>(m_entries[i].factors.size()) + pattern[i];
    return ordinal;
}

void KsPatternSpace::First(KsPatternChoice& pattern) const
{
    pattern.assign(m_entries.size(), 0);
}

bool KsPatternSpace::Next(KsPatternChoice& pattern) const
{
    // The last entry changes fastest, as the innermost level of the enumeration's recursion.
    for (std::size_t i = m_entries.size(); i-- > 0;) {
        // The sum is taken as unsigned int, so 255 + 1 does not wrap. Choices are bytes, which
        // limits an entry to 256 factors.
        if (pattern[i] + 1u < m_entries[i].factors.size()) {
            ++pattern[i];
            return true;
        }
        pattern[i] = 0;
    }
    // Every entry has rolled over, so the pattern is back at the first one.
    return false;
}

void KsCandidatePatterns::AddExtremes(const KsPatternSpace& space, std::size_t item, const unsigned char* fixed,
                                      int tag)
{
    // All patterns lie end to end in one array with this stride, so every space added must have
    // the same number of entries.
    m_width = space.EntryCount();
    const bool permanent = space.HasPermanentOnly();
    const std::size_t added = permanent ? 4 : 2;
    const std::size_t at = m_choices.size();
    m_choices.resize(at + added * m_width);
    // Taken after the resize, which may move the array. The new patterns follow as smallest,
    // largest and, if possible, the same two permanent-only.
    unsigned char* patterns = m_choices.data() + at;
    space.Extremes(item, permanent, patterns, patterns + m_width, permanent ? patterns + 2 * m_width : nullptr,
                   permanent ? patterns + 3 * m_width : nullptr);
    // A fixed entry has no term in the space: its choice is the one the space's patterns hold.
    for (std::size_t p = 0; fixed && p < added; ++p)
        for (std::size_t i = 0; i < m_width; ++i)
            if (fixed[i] != freeChoice)
                patterns[p * m_width + i] = fixed[i];
    // One tag per pattern, in the order of m_choices and not of Sorted.
    m_tags.insert(m_tags.end(), added, tag);
    m_count += added;
}

// The pointers lead into m_choices, so the next AddExtremes may invalidate them.
const std::vector<const unsigned char*>& KsCandidatePatterns::Sorted()
{
    m_sorted.clear();
    for (std::size_t p = 0; p < m_count; ++p)
        m_sorted.push_back(m_choices.data() + p * m_width);
    // The enumeration's order is the lexicographic order of the choices.
    const std::size_t width = m_width;
    auto before = [width](const unsigned char* a, const unsigned char* b) {
        return std::lexicographical_compare(a, a + width, b, b + width);
    };
    auto same = [width](const unsigned char* a, const unsigned char* b) { return std::equal(a, a + width, b); };
    std::sort(m_sorted.begin(), m_sorted.end(), before);
    // Removes only adjacent equals, hence the sort first.
    m_sorted.erase(std::unique(m_sorted.begin(), m_sorted.end(), same), m_sorted.end());
    return m_sorted;
}
