#pragma once

#include "KsSystemSolver.h"

#include <vector>

class CKnuteKopiKBElem;
class CStatBjelkKsRec;
class CStavKopiKBElem;

// The solver's view of a run's analysis model: node j and element k of the working lists, with
// what the solver needs of each (restraints and springs; length, stiffness, releases, span and
// imperfection lengths).
struct KsSystemModel {
    std::vector<SystemNode> nodes;
    std::vector<SystemElement> elements;
    std::vector<CKnuteKopiKBElem*> nodeCopies;
    std::vector<CStavKopiKBElem*> elementCopies;
};

// Builds and clears a run's analysis model in the root's working lists: node copies (1264) at the
// supports and at every cut, element copies (1263) between them. Cuts at segment ends, at a
// tapered segment's pieces, at point, moment and axial loads, and, under second order, so that no
// element exceeds 5 % of its span.
// The input lists are read only.
class CKsAnalysisCopies {
public:
    // False when a support is missing or an element cannot be linked; the copies made stay until
    // Clear.
    static bool Create(CStatBjelkKsRec* root, bool secondOrder);
    static void Clear(CStatBjelkKsRec* root);
    // False when the copies do not form a chain of elements between nodes, or an element lacks
    // a positive length, modulus or second moment of area; message: the id of the input message
    // for a missing material or geometry, else 0.
    static bool BuildSystem(CStatBjelkKsRec* root, KsSystemModel& model, int& message);
};
