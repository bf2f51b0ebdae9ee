// The continuous-beam input layer's texts.
#include "KsStringTable.h"

namespace {
constexpr KsStringTable::Entry beamTexts[] = {
#include "BeamTexts.inc"
};
}

KS_REGISTER_TEXTS(beamTexts)
