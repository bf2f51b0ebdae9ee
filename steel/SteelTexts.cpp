// The steel checks' texts: warnings, messages and result texts.
#include "KsStringTable.h"

namespace {
constexpr KsStringTable::Entry steelTexts[] = {
#include "SteelTexts.inc"
};
}

KS_REGISTER_TEXTS(steelTexts)
