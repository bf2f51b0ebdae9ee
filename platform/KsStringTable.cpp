#include "KsStringTable.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace {
struct Entry {
    int id;
    const char* text;
};

// Each subsystem's texts live in a file of their own, sorted by id; no id stands in two files.
constexpr Entry frameworkEntries[] = {
#include "strings/framework.inc"
};
constexpr Entry staticsEntries[] = {
#include "strings/statics.inc"
};
constexpr Entry steelEntries[] = {
#include "strings/steel.inc"
};

template <std::size_t N>
constexpr bool sortedAndUnique(const Entry (&entries)[N])
{
    for (std::size_t i = 1; i < N; ++i)
        if (entries[i - 1].id >= entries[i].id)
            return false;
    return true;
}
static_assert(sortedAndUnique(frameworkEntries), "framework texts must be in ascending id order");
static_assert(sortedAndUnique(staticsEntries), "statics texts must be in ascending id order");
static_assert(sortedAndUnique(steelEntries), "steel texts must be in ascending id order");

template <std::size_t N>
const Entry* findIn(const Entry (&entries)[N], int id)
{
    auto it = std::lower_bound(std::begin(entries), std::end(entries), id,
                               [](const Entry& e, int key) { return e.id < key; });
    return it != std::end(entries) && it->id == id ? it : nullptr;
}

const Entry* find(int id)
{
    if (const Entry* e = findIn(frameworkEntries, id))
        return e;
    if (const Entry* e = findIn(staticsEntries, id))
        return e;
    return findIn(steelEntries, id);
}
}

static std::map<int, std::string>& programTexts()
{
    static std::map<int, std::string> texts;
    return texts;
}

std::string KsStringTable::Load(int id)
{
    auto it = programTexts().find(id);
    if (it != programTexts().end())
        return it->second;
    const Entry* e = find(id);
    return e ? e->text : std::string();
}

bool KsStringTable::Has(int id)
{
    return programTexts().count(id) || find(id) != nullptr;
}

void KsStringTable::SetProgramText(int id, const std::string& text)
{
    programTexts()[id] = text;
}

void KsStringTable::ClearProgramTexts()
{
    programTexts().clear();
}
