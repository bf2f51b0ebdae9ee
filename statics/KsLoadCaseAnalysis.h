#pragma once

#include "KsSystemSolver.h"

#include <vector>

class CLastKBRec;
class CLastKopiKBRec;
class CStatBjelkKsRec;
class CKnuteOpplKBElem;

// One load case of a beam through the displacement method, first order: builds the analysis
// copies (root lists 1263, 1264) and one load copy (1261) holding the case's loads, cut at the
// elements; fills the solver from the copies, takes each element's fixed-end forces from the
// load copy's end-force record, solves axial then bending, and writes the completed end forces
// back into those records. The copies stay, with their records, until Clear; the input lists are
// read only.
struct KsSupportReaction {
    CKnuteOpplKBElem* support = nullptr;  // the input support the node copy stands for
    double axial = 0.0;                   // N, along x
    double vertical = 0.0;                // N, upward
    double moment = 0.0;                  // N·mm, about y, the column-0 sign of the end forces
    double horizontal = 0.0;              // N
};

struct KsLoadCaseResult {
    SolveStatus status = SolveStatus::ok;
    AnalysisError error;                  // the driver's code and message of a failed solve
    SolveStatus axialStatus = SolveStatus::ok;  // a failed axial solve leaves column 3 as loaded
    AnalysisError axialError;
    CLastKopiKBRec* loadCopy = nullptr;   // refers the element copies' end-force records
    std::vector<KsSupportReaction> reactions;  // one per node copy of an input support, in order
};

class KsLoadCaseAnalysis {
public:
    // bothPlanes: the horizontal plane too. A model that cannot be built (no support, an element
    // without length, material or geometry) is badModel; nothing is then solved.
    static KsLoadCaseResult Solve(CStatBjelkKsRec* root, CLastKBRec* loadCase, bool bothPlanes);
    // Removes the element copies (with their end-force records), the node copies and the load
    // copies, in that order: the records refer to the copies.
    static void Clear(CStatBjelkKsRec* root);
};
