// The output layer's texts: messages of the printer.
#include "KsStringTable.h"

namespace {
constexpr KsStringTable::Entry outputTexts[] = {
#include "OutputTexts.inc"
};
}

KS_REGISTER_TEXTS(outputTexts)
