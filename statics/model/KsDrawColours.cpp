/*
 * Answers a colour index through the installed lookup, or from the built-in table while there is
 * none. The table gives 0 outside 0 to 25; an installed lookup must handle such an index itself.
 */
#include "KsDrawColours.h"

namespace {
// The beam's defaults, 0x00BBGGRR.
constexpr std::uint32_t g_defaults[26] = {
    0xC0C0C0, 0xC0C0C0, 0x000000, 0x000000, 0x808080, 0x808080, 0x0000FF, 0x000000, 0x000000,
    0x808080, 0xC0C0C0, 0x800080, 0x800080, 0x800080, 0x800080, 0x004080, 0x004080, 0xFF0000,
    0x0000FF, 0x8080FF, 0x0000FF, 0xFF0000, 0x004080, 0x0000FF, 0x80FFFF, 0x80FFFF,
};
KsDrawColours::Lookup g_lookup = nullptr;
}

std::uint32_t KsDrawColours::Default(int index)
{
    return index >= 0 && index < 26 ? g_defaults[index] : 0;
}

std::uint32_t KsDrawColours::Get(int index)
{
    return g_lookup ? g_lookup(index) : Default(index);
}

void KsDrawColours::SetLookup(Lookup lookup)
{
    g_lookup = lookup;
}
