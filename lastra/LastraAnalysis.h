#pragma once

// The plane beam's analysis, which this program puts in place of the continuous-beam root's: every
// load case solved once by the slope-deflection method with the rotations of the supported nodes
// as the unknowns (K inverted once per run), loads of a "Variabel feltvis" entry solved span by
// span, every combination formed by superposition, the extremes, the span summaries and the
// displacements by curvature integration.

#include "StatBjelkKsRec.h"

class CEnkKombKsRec;
class CEnkLastKsRec;
class CLastKBRec;
class CKsMatrise;
class CStavKsElem;

namespace lastra {

class BeamAnalysis : public KsBeamProgram {
public:
    CKsRecord* CreateRootListRecord(CStatBjelkKsRec* root, int listId) override;
    CKsRecord* CreateResultRecord(int ownerList, int listId) override;
    // The group comes as the data-group tree asks for it (PartSelector turns it into this
    // program's). Selector 0 shows every collected message, in order; true when none was
    // collected.
    bool Validate(CStatBjelkKsRec* root, int group, int index) override;
    bool Analyze(CStatBjelkKsRec* root) override;
    bool ComputeExtremes(CStatBjelkKsRec* root) override;
    bool ComputeDisplacements(CStatBjelkKsRec* root) override;
    // 1 shows 1860, every other code 1861.
    void ShowAnalysisError(CStatBjelkKsRec* root, int code) override;
    // "Bruks" for type 1 (no two-level serviceability here) and "Brann" for a fire combination.
    const char* CombinationTypeText(int type) override;
    // The plane beam has no user-defined supports, no second-order working copies and no axial
    // force.
    bool Omits(Omitted) override { return true; }

    bool SolveLoadCase(CStatBjelkKsRec* root, CLastKBRec* loadCase, const CKsMatrise& inverse);
    bool SolveSpanwiseEntry(CStatBjelkKsRec* root, CLastKBRec* loadCase, CEnkKombKsRec* entry,
                            const CKsMatrise& inverse);
};

// This program's validation selector for the group a caller of the beam layer asks for (0, 2 the
// whole input; 11 materials; 14 spans and nodes, 17 a span; 20 the geometries, 23 one; 32 the
// load cases, 35 one; 38 the combinations, 41 one): 0 and 2 all checks; 11 materials; 17 the
// geometries, 20 the one at the index; 14 spans and nodes; 29 the load cases, 32 the one at the
// index; 35 the combinations, 38 the one at the index; −1 nothing to check (column geometries).
int PartSelector(int group);

class CStatikkStavKB;
// The span's statics member of this program (a shared stand-in when it has another's).
CStatikkStavKB& StaticsOf(CStavKsElem* span);

// Puts the analysis in place for the running process and makes this program's record classes the
// ones a file's class names resolve to; Uninstall undoes both.
void Install();
void Uninstall();

// The span's support-code word: its start node's support code + 256 × its end node's (0 without a
// span).
int SupportCodeWord(CStavKsElem* span);
// The span's stiffness K, held by the first record of its stiffness list; null without one.
const CKsMatrise* StiffnessOf(CStavKsElem* span);

// The fixed-end rows (row 0 start, 1 end; end moment N·mm ccw +, end force N up +, 0) of a load
// on a span of length L with the support-code word (start code + 256 × end code): the clamped
// rows on an interior span, the cantilever's at its supported end.
void AddFixedEndRows(CEnkLastKsRec* load, int codeWord, float L, CKsMatrise& E);
// The load's section contribution at x: moment (N·mm) and shear (N).
void SectionContribution(CEnkLastKsRec* load, float L, float x, double& moment, double& shear);

}  // namespace lastra
