// The texts of the beam layer's diagrams, report, print-content dialog and sketches.
#include "KsStringTable.h"

namespace {
constexpr KsStringTable::Entry beamReportTexts[] = {
#include "BeamReportTexts.inc"
};
}

KS_REGISTER_TEXTS(beamReportTexts)
