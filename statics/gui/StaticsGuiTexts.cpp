// The texts of the beam's combination views.
#include "KsStringTable.h"

namespace {
constexpr KsStringTable::Entry staticsGuiTexts[] = {
#include "StaticsGuiTexts.inc"
};
}

KS_REGISTER_TEXTS(staticsGuiTexts)
