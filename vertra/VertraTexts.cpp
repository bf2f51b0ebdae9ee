// The beam-and-column program's texts.
#include "KsStringTable.h"

namespace {
constexpr KsStringTable::Entry vertraTexts[] = {
#include "VertraTexts.inc"
};
}

KS_REGISTER_TEXTS(vertraTexts)
