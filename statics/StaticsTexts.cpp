// The statics' texts: messages of the input check and the analysis, questions of the lists,
// report titles, column explanations and headers.
#include "KsStringTable.h"

namespace {
constexpr KsStringTable::Entry staticsTexts[] = {
#include "StaticsTexts.inc"
};
}

KS_REGISTER_TEXTS(staticsTexts)
