#include "KsStringTable.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <vector>

namespace {
using KsStringTable::Entry;

// The platform's and the framework's own texts; higher layers register theirs.
constexpr Entry baseEntries[] = {
#include "strings/framework.inc"
};
static_assert(KsStringTable::SortedAndUnique(baseEntries), "texts must be in ascending id order");

struct Block {
    const Entry* begin;
    const Entry* end;
};

std::vector<Block>& blocks()
{
    static std::vector<Block> registered{{std::begin(baseEntries), std::end(baseEntries)}};
    return registered;
}

const Entry* find(int id)
{
    for (const Block& b : blocks()) {
        auto it = std::lower_bound(b.begin, b.end, id,
                                   [](const Entry& e, int key) { return e.id < key; });
        if (it != b.end && it->id == id)
            return it;
    }
    return nullptr;
}
}

static std::map<int, std::string>& programTexts()
{
    static std::map<int, std::string> texts;
    return texts;
}

void KsStringTable::RegisterTexts(const Entry* entries, std::size_t count)
{
    if (count == 0)
        return;
    for (const Block& b : blocks())
        if (b.begin == entries)
            return;
    blocks().push_back({entries, entries + count});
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
