// The cross-section program's texts.
#include "KsStringTable.h"

namespace {
constexpr KsStringTable::Entry snitraTexts[] = {
#include "SnitraTexts.inc"
};
}

KS_REGISTER_TEXTS(snitraTexts)
