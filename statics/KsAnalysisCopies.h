#pragma once

class CStatBjelkKsRec;

// Builds and clears a run's analysis model in the root's working lists: node copies (1264) at the
// supports and at every cut, element copies (1263) between them. Cuts at segment ends, at point,
// moment and axial loads, and, under second order, so that no element exceeds 5 % of its span.
// The input lists are read only.
class CKsAnalysisCopies {
public:
    // False when a support is missing or an element cannot be linked; the copies made stay until
    // Clear.
    static bool Create(CStatBjelkKsRec* root, bool secondOrder);
    static void Clear(CStatBjelkKsRec* root);
};
