#pragma once

#include "KsMatrise.h"
#include "ResultRecords.h"
#include "StatikkObject.h"

#include <span>
#include <utility>
#include <vector>

class CEnkLastKsRec;
class CForskyFeltKBRec;
class CGenMatKsRec;
class CKnutLForskyKBRec;
class CLastKopiKBRec;
class CStavKopiKBElem;
class CTGeomKsRec;
class CTLastKBSnittRec;
class CTverrForskyKBRec;
class CTverrKopiForskyLastRec;

// The records of one element copy that its section statics read and fill for one load copy:
// they stay the same for a whole run, so a run finds them once.
struct KsElementStaticsRecords {
    CGenMatKsRec* material = nullptr;
    CKnutLForskyKBRec* startDisplacement = nullptr;
    CKnutLForskyKBRec* endDisplacement = nullptr;
    std::vector<float> positions;  // mm from the element start, per section
    std::vector<CTLastKBSnittRec*> forces;
    std::vector<CTverrKopiForskyLastRec*> displacements;
    std::vector<CTGeomKsRec*> geometries;
    // Per section its geometry's second moment of area of the vertical (I) and horizontal (Iz)
    // plane, mm⁴, as found with the records: every pattern reads them.
    std::vector<float> inertia[2];
};

// The stiffness record of an element copy (list 131): its axial matrix (2 × 2) and its bending
// matrices of the vertical (plane 2) and horizontal (plane 3) plane (4 × 4 each), as last
// filled. A file of the beam program carries a 2 × 2 of the vertical rotations instead.
class CKsKStivhetRec : public CKsStivhetRec {
    KS_DECLARE_SERIAL(CKsKStivhetRec)
    KS_DECLARE_RECORD_INFO()
public:
    CKsMatrise* GetStiffnessMatrix(int plane) override { return GetBendingMatrix(plane); }
    CKsMatrise* GetBendingMatrix(int plane);
    CKsMatrise* GetAxialMatrix() { return &m_axial; }
    void Serialize(KsArchive& ar) override;

private:
    CKsMatrise m_axial{2, 2};
    CKsMatrise m_vertical{4, 4};
    CKsMatrise m_horizontal{4, 4};
};

// The continuous beam's statics of a member: the member's input check and release count, the
// deflection summaries of its serviceability combinations and, on an element copy of a run,
// curvature and deflection at its sections for one load copy with the second-order iteration.
class CStatikkStavKB : public CStatikkStav {
    KS_DECLARE_SERIAL(CStatikkStavKB)
    KS_DECLARE_RECORD_INFO()
public:
    enum Message : int {
        msgMissingNode = 1805, msgMissingMaterial = 1806, msgMissingGeometry = 1807, msgNotConverging = 1817,
    };

    void DescribeFields(CKsDataExchange* pDX) override;

    bool ComputeDisplacements(CStavKsElem* member, CKsRecord* combination, bool all) override
    {
        return ComputeMemberDisplacements(member, combination, all);
    }
    int ValidateMember(CStavKsElem* member) override;
    int CountReleases(CStavKsElem* member, int plane) override;

    // The member's span-deflection record of each serviceability combination (or of the one
    // given) from its sections' displacements; with all also the overall record and the
    // sections' extremes, which are started afresh.
    virtual bool ComputeMemberDisplacements(CStavKsElem* member, CKsRecord* combination, bool all);
    // Curvature, rotation and deflection of every section of the element for the load copy in
    // the plane (2 or 3); in second order the additional moment N·w is iterated into the
    // section moments. False, with message 1817 when it does not converge.
    virtual bool ComputeSectionForces(CStavKopiKBElem* element, CLastKopiKBRec* loads, int plane,
                                      bool permanentOnly, bool secondOrder, bool initialCurvature);
    // The element's records of the load copy; false when one is missing.
    static bool FindSectionRecords(CStavKopiKBElem* element, CLastKopiKBRec* loads, KsElementStaticsRecords& records);
    // ComputeSectionForces over records found before; parts are the load copy's loads on the
    // element, whose moments between the sections make the deflections exact; bowLoad the uniform
    // load (N/mm, as a load's value) that stands for the initial curvature's bow in the plane.
    bool ComputeSectionForces(CStavKopiKBElem* element, const KsElementStaticsRecords& records, int plane,
                              bool secondOrder, std::span<CEnkLastKsRec* const> parts, double bowLoad = 0.0);
    virtual int GetKindAnswer() { return 3; }

private:
    // The summary's largest deflections where the rotation is zero between two of the sections
    // (x and the section's record of the combination, in position order); field 7 goes with 3.
    static void FindDeflectionBetweenSections(CStavKsElem* member,
                                              const std::vector<std::pair<float, CTverrForskyKBRec*>>& line,
                                              CForskyFeltKBRec* summary);

    float m_fValue = 0;
};
