#pragma once

#include <cstddef>
#include <string>

// The program's string table: id -> UTF-8 text.
namespace KsStringTable {
struct Entry {
    int id;
    const char* text;
};

// A block of texts is sorted by id with no id twice; checked where the block is defined.
template <std::size_t N>
constexpr bool SortedAndUnique(const Entry (&entries)[N])
{
    for (std::size_t i = 1; i < N; ++i)
        if (entries[i - 1].id >= entries[i].id)
            return false;
    return true;
}

// A layer's own texts, registered once at start-up by the layer that owns them (see
// KS_REGISTER_TEXTS); the platform knows no text of a higher layer. The block must outlive the
// program.
void RegisterTexts(const Entry* entries, std::size_t count);

// The text of the id, or an empty text when the table has none.
std::string Load(int id);
bool Has(int id);
// A program's own text for an id (its name, title, description): replaces the shared one.
void SetProgramText(int id, const std::string& text);
void ClearProgramTexts();
}

// Registers a sorted block of texts during static initialisation. Put it in a source that every
// program and test links as an object file, not through an archive, so that the linker keeps it.
#define KS_REGISTER_TEXTS(entries)                                                             \
    static_assert(KsStringTable::SortedAndUnique(entries), "texts must be in ascending id order"); \
    namespace {                                                                                \
    const bool ksTextsRegistered = (KsStringTable::RegisterTexts(entries, std::size(entries)), true); \
    }
