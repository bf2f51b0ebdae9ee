// The combination views' texts and their view classes, registered at start-up; every program and
// test that links the layer takes this as an object file, so no linker drops it.
#include "KsStringTable.h"

// In the layer's library; this object file keeps the call in every program.
void KsRegisterCombinationViews();

namespace {
constexpr KsStringTable::Entry staticsGuiTexts[] = {
#include "StaticsGuiTexts.inc"
};
[[maybe_unused]] const bool viewsRegistered = (KsRegisterCombinationViews(), true);
}

KS_REGISTER_TEXTS(staticsGuiTexts)
