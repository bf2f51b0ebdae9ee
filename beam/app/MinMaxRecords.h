#pragma once

class CKsRecord;
class CKsTverrElem;

// The records dialog 219 shows for a section: its section forces and displacements, either of
// one combination (kind 255, or -1 as the diagrams open it) or the extremes of the ultimate
// (kind 0) or serviceability (kind 1) combinations. Read from the section's own result lists.
struct KsMinMaxRecords {
    enum Kind : int { ultimateExtremes = 0, serviceabilityExtremes = 1, oneCombination = 255, diagramCombination = -1 };
    CKsRecord* forces = nullptr;
    CKsRecord* displacement = nullptr;  // null: the displacement fields stay empty

    static KsMinMaxRecords Find(CKsTverrElem* section, int kind, CKsRecord* combination);
};
