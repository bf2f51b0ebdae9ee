#pragma once

// Text ids of the beam layer's diagrams, statics report, print-content dialog and sketches.
namespace KsDiagramText {
enum : int {
    curvesVerticalMoments = 6900, curvesVerticalShear = 6901, curvesAxial = 6902, curvesHorizontalMoments = 6903,
    curvesHorizontalShear = 6904, curvesDisplacements = 6905, curvesHorizontalDisplacements = 6906,
    slsDisplacementEnvelope = 6917, slsHorizontalDisplacementEnvelope = 6918,
};
// The five envelope titles of the ultimate and the serviceability combinations: vertical moment,
// vertical shear, axial force, horizontal moment, horizontal shear.
constexpr int ulsEnvelopeTitles[5] = {6907, 6908, 6909, 6910, 6911};
constexpr int slsEnvelopeTitles[5] = {6912, 6913, 6914, 6915, 6916};
}

namespace KsBeamReportText {
enum : int {
    inputFigures = 6920, resultFigures = 6921, forceFigures = 6922, combinationResults = 6923, signRules = 6924,
    secondOrderNote = 6925, firstOrderNote = 6926, loadCases = 6927, combinations = 6928, mainGeometry = 6929,
    entryFactor = 6930, geometry = 6931, loads = 6932, supportForces = 6933,
    statusMaterial = 6940, statusGeometry = 6941, statusLoadCases = 6942, statusCombinations = 6943,
    statusDisplacements = 6944, statusSectionForces = 6945, statusReactions = 6946,
    firstSignRule = 1821, lastVerticalSignRule = 1827, lastSignRule = 1831,
    printContentCommand = 26001,
};
}
