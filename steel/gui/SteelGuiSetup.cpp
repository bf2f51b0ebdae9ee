// The profile list views' texts and their view classes, registered at start-up; every program
// and test that links the layer takes this as an object file, so no linker drops it.
#include "KsStringTable.h"

// In the layer's library; this object file keeps the call in every program.
void KsRegisterProfileListViews();

namespace {
constexpr KsStringTable::Entry steelGuiTexts[] = {
#include "SteelGuiTexts.inc"
};
[[maybe_unused]] const bool viewsRegistered = (KsRegisterProfileListViews(), true);
}

KS_REGISTER_TEXTS(steelGuiTexts)
