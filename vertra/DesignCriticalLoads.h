#pragma once

// The flexural buckling of the design's members from the critical loads of the whole line as the
// analysis models it (every element with its own section, releases, supports and springs): per
// set of axial forces and plane, the line's lowest critical factor α_cr (KsCriticalLoad), and for
// each member α_cr times its own largest compression as its N_cr (EN 1993-1-1 5.2.2 (8)). The
// same shape of axial forces is analysed once per run: the factors scale inversely with the
// forces.

#include "KsAnalysisCopies.h"

#include <array>
#include <map>
#include <unordered_map>
#include <vector>

class CKsRecord;
class CStatBjelkKsRec;
class CStavKsElem;

class KsLineCriticalLoads {
public:
    // Forgets the model and what was found on it: the analysis copies or a profile changed.
    void Reset();
    // The model of the root's analysis copies; false where it cannot be built.
    bool Prepare(CStatBjelkKsRec* root);
    const KsSystemModel& Model() const { return m_model; }

    // Per member (the order given) and plane (0 vertical, 1 horizontal) the critical force N_cr
    // (N) under the elements' axial forces (N, compression negative, one per element of the
    // model); 0 where the member is not compressed. False where the line has no critical load
    // (nothing compressed) or the model cannot be analysed: the members then keep their lengths.
    bool Analyse(const std::vector<CStavKsElem*>& members, const std::vector<double>& axial,
                 std::vector<std::array<double, 2>>& ncr);

private:
    KsSystemModel m_model;
    bool m_prepared = false;
    // Per element, its member's index in the members last given (−1: none).
    std::vector<int> m_memberOf;
    std::vector<CStavKsElem*> m_members;
    // Per shape of axial forces (each element's over the largest compression, rounded): per
    // member and plane, N_cr over that largest compression; −1 where the line has no mode.
    std::map<std::vector<long long>, std::vector<std::array<double, 2>>> m_found;
};
