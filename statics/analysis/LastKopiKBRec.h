#pragma once

#include "LastKBRec.h"

#include <unordered_map>
#include <vector>

class CEnkLastKsRec;
class CStatBjelkKsRec;
class CStavKBList;

// A part placed on an element with its load values at factor 1: a pattern scales it in place
// (Scale), storing the products AddScaledLoads would have stored for that factor.
struct KsPlacedPart {
    CEnkLastKsRec* part = nullptr;
    float value = 0;            // field value at factor 1
    float value2 = 0;           // field value2 at factor 1, where the factor scales it (a trapezoid)
    bool scalesValue2 = false;
    bool axial = false;

    void Scale(float factor) const;
};

// The working copy of a load case for one combination of a run (root list 1261). The load
// patterns add the scaled loads of their load cases to it, each cut at the analysis elements it
// covers, and take them off again; its single loads refer to element copies, never to spans.
// Exists only while a run lasts; never takes part in the model's results bookkeeping.
class CLastKopiKBRec : public CLastKBRec {
    KS_DECLARE_SERIAL(CLastKopiKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    bool IsCalculationCopy() override { return true; }

    // Appends factor × each load of the case, one part per element it covers; count: the parts
    // added; hasNormalForce: the case has an axial load. Nothing for |factor| < 1e-19. With
    // onlySpan, only the case's loads on that span; with placed, each part is listed there too.
    bool AddScaledLoads(CStatBjelkKsRec* root, CLastKBRec* loadCase, float factor, int& count,
                        bool& hasNormalForce, const CKsRecord* onlySpan = nullptr,
                        std::vector<KsPlacedPart>* placed = nullptr);
    bool RemoveLastLoads(int count);
    // Resets this copy's end forces on every element, then adds those of the axial loads: they
    // enter the axial solve.
    bool ApplyNormalForces();
    // Adds the fixed-end forces of every other load. The axial loads were applied by
    // ApplyNormalForces and are not added a second time.
    bool ApplyLoads();
    // Adds the fixed-end forces of the axial loads, or of all others, each into its element's
    // end-force record of this copy.
    bool AddLoadTables(bool axial);

private:
    // Where each span's first element copy stands in the element list: a load is looked for from
    // there, not from the list's head. Rebuilt when the element list is another or changed size.
    KsPosition FirstElementOf(CStavKBList* elements, CKsRecord* span);

    std::unordered_map<const CKsRecord*, KsPosition> m_firstElements;
    const CKsRecordList* m_pIndexedElements = nullptr;
    int m_nIndexedCount = -1;
};
