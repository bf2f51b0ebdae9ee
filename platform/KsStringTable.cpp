#include "KsStringTable.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace {
struct Entry {
    int id;
    const char* text;
};

// Sorted by id; each subsystem's texts live in a file of their own.
constexpr Entry entries[] = {
#include "strings/framework.inc"
};

constexpr bool sortedAndUnique()
{
    for (std::size_t i = 1; i < std::size(entries); ++i)
        if (entries[i - 1].id >= entries[i].id)
            return false;
    return true;
}
static_assert(sortedAndUnique(), "string table entries must be in ascending id order");

const Entry* find(int id)
{
    auto it = std::lower_bound(std::begin(entries), std::end(entries), id,
                               [](const Entry& e, int key) { return e.id < key; });
    return it != std::end(entries) && it->id == id ? it : nullptr;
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
