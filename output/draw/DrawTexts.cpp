// The draw views' texts.
#include "KsStringTable.h"

namespace {
constexpr KsStringTable::Entry drawTexts[] = {
#include "DrawTexts.inc"
};
}

KS_REGISTER_TEXTS(drawTexts)
