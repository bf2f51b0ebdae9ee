#include "StanalTexts.h"

#include "KsStringTable.h"

#include <iterator>

namespace {
constexpr KsStringTable::Entry stanalTexts[] = {
#include "StanalTexts.inc"
};
static_assert(KsStringTable::SortedAndUnique(stanalTexts), "texts must be in ascending id order");
}

void KsStanalTexts::Install()
{
    static bool installed = false;
    if (installed && KsStringTable::Load(stanalTexts[0].id) == stanalTexts[0].text)
        return;
    for (const auto& entry : stanalTexts) {
        // The profile rows' own wording, when a profile layer gives one, stands.
        const bool profileText = entry.id > 21100 && entry.id < 21200;
        if (!profileText || !KsStringTable::Has(entry.id))
            KsStringTable::SetProgramText(entry.id, entry.text);
    }
    installed = true;
}
