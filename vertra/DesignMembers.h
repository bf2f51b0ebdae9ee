#pragma once

// The design side of a continuous beam's steel members: the statics objects that keep each
// member's and each check section's working and summary results (lists 1313 and 1314), the
// envelope of the load patterns' check results into them, and the member operations the design
// run drives (KsMemberDesign): presets, design forces from a pattern, moment data and factors,
// the check of a combination, the next profile at the failing position.

#include "StatikkObject.h"
#include "CheckResults.h"
#include "StatikkStavKB.h"

#include <array>
#include <utility>
#include <vector>

class CKsRecordList;
class CKsTverrElem;
class CStaalKapSnittRec;
class CStaalKapStavRec;
class CStalEuroStavKsElem;
class CStalGeomKsRec;
class CStalKapStavResultEuro;
class CStalKapTverrResultEuro;
class CStalStavKsElem;
class CStalTverrsnitt;

// The working and summary records of the design statics: their reference field 0 (the capacity
// record that governs) is read back from a file in the list of the member or section that owns
// the statics object.
class CStalStavDesignResult : public CStalKapStavResultEuro {
    KS_DECLARE_SERIAL(CStalStavDesignResult)
    KS_DECLARE_RECORD_INFO()
public:
    CKsRecord* GetReferencedRecord(int id, int storedIndex) override;
};

class CStalTverrDesignResult : public CStalKapTverrResultEuro {
    KS_DECLARE_SERIAL(CStalTverrDesignResult)
    KS_DECLARE_RECORD_INFO()
public:
    CKsRecord* GetReferencedRecord(int id, int storedIndex) override;
};

// The statics object of a check section (section list 146): its design result over the load
// patterns of the current combination, and after a calculation over all designed combinations
// (list 1314, one record); and the forces of the pattern being designed, as the run hands them.
class CStatikkStalTverrKB : public CStatikkTverr {
    KS_DECLARE_SERIAL(CStatikkStalTverrKB)
    KS_DECLARE_RECORD_INFO()
public:
    static constexpr int designListId = 1314;

    void CreateSubLists() override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    CKsRecordList** GetListRef(int listId) override;
    int GetListId(CKsRecordList* list) override;
    void OnAttach(bool reading) override;

    // The one working and summary record; made when the list is empty.
    CStalKapTverrResultEuro* GetDesignResult();

    // Empties the working record: no reference, every value 0.
    bool BeginCombinationDesign();
    // The section's result of the combination (the candidate) into the working record.
    bool MergePatternResult(CStalTverrsnitt* section, CKsRecord* combination);
    // The working record into the section's result of the combination.
    bool EndCombinationDesign(CStalTverrsnitt* section, CKsRecord* combination);
    // The summary over the section's results of every ultimate and fire combination.
    bool BuildSummary(CStalTverrsnitt* section);

    // The pattern's section forces as the analysis gives them (N·mm and N: Ma, Mb about the two
    // planes, Va, Vb, N); valid while set.
    struct PatternForces {
        float ma = 0, mb = 0, va = 0, vb = 0, n = 0;
        bool set = false;
    };
    PatternForces& Pattern() { return m_pattern; }

private:
    CKsRecordList* m_pDesign = nullptr;   // 1314
    PatternForces m_pattern;
};

// The continuous beam's statics of a steel member (member list 146): the member's working and
// summary design result (list 1313, one record) and the moment factors of the governing pattern
// of the current combination.
class CStatikkStalStavKB : public CStatikkStavKB {
    KS_DECLARE_SERIAL(CStatikkStalStavKB)
    KS_DECLARE_RECORD_INFO()
public:
    static constexpr int designListId = 1313;

    void CreateSubLists() override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    CKsRecordList** GetListRef(int listId) override;
    int GetListId(CKsRecordList* list) override;
    void OnAttach(bool reading) override;

    CStalKapStavResultEuro* GetDesignResult();

    // Empties the working records of the member and its sections and forgets the factors.
    bool BeginCombinationDesign(CStalStavKsElem* member);
    // The pattern's results of the combination (member and sections) into the working records;
    // nothing for combinations that are not designed.
    bool MergePatternResult(CStalStavKsElem* member, CKsRecord* combination);
    // The working records into the combination's results; the governing pattern's factors into
    // the combination's capacity record.
    bool EndCombinationDesign(CStalStavKsElem* member, CKsRecord* combination);
    // The summaries over every designed combination, in list order.
    bool BuildSummary(CStalStavKsElem* member);
    // Design forces from the sections' extreme forces of the combination (all designed ones for
    // null), then the member's moment data.
    bool RebuildDesignForces(CStalEuroStavKsElem* member, CKsRecord* combination, int formula);
    // Check sections either side of every change of geometry between segments.
    bool AddSectionsAtSegmentBoundaries(CStavKsElem* member);
    // After the member's sections are made: those at the segment boundaries.
    void AfterSubdivide(CStavKsElem* member) override;

    float GetFireFactorY() const { return m_factors[0]; }
    float GetFireFactorZ() const { return m_factors[1]; }
    float GetCmY() const { return m_factors[2]; }
    float GetCmZ() const { return m_factors[3]; }

private:
    void ForgetFactors();

    CKsRecordList* m_pDesign = nullptr;   // 1313
    // β_M,y, β_M,z of a fire combination; C_m,y, C_m,z of an ultimate one.
    std::array<float, 4> m_factors;
};

// The member operations of the design run, on any Eurocode steel member of a continuous beam.
namespace KsMemberDesign {

// The settings' formula for the correction factors, as the capacity record takes it.
enum Formula : int { formulaFire = 0, formulaAnnexA = 1, formulaAnnexB = 2 };

CStatikkStalStavKB* StaticsOf(CStavKsElem* member);
CStatikkStalTverrKB* StaticsOf(CKsTverrElem* section);
// A design-force record of the steel member's kind appended to a section's list 135.
CStaalKapSnittRec* AppendDesignForces(CKsRecordList* list);
// The section's statics object, made when the section has none.
CStatikkStalTverrKB* MakeStatics(CKsTverrElem* section);
// The rotation code of the section's own geometry (its field 10), 0 without one.
int RotationOf(CKsTverrElem* section);

// The index of the section in an element's list whose forces are the element's own there: a
// concentrated load (a force along the axis, a couple, a point load) that stands on the element's
// first section is not taken in by it, so that section holds the forces on the node's other side,
// the neighbour's; the subdivision put a section a hair further in (under 0.5 mm), which holds the
// element's own. Any other index is its own.
int InsideSectionIndex(CKsRecordList* sections, int index);

// Buckling lengths of each plane (between the supports, or a free end's) where the user typed
// none, and the buckling switches of the run outside fire (curvature: the analysis' initial
// curvature option).
bool PresetForRun(CStalStavKsElem* member, bool secondOrder, int planes, bool curvature);
// Whether the length in the field is one the user typed: the member's own hook then set its factor
// to that length over the member's (the float just above 1 for the member's own length); the
// run's stores leave the factor at exactly 1. A factor that is not
// 1 beside a length it does not give is an older run's, stored over a length once typed.
bool LengthIsTyped(CStalStavKsElem* member, int lengthId, int factorId);
// The line's critical forces of the member (N) in the vertical and the horizontal plane (0 where
// it is not compressed) into its flexural buckling lengths, L_cr = π·√(EI/N_cr) with the member's
// own EI of its check and the modulus the line was analysed with (the check's N_cr then is the
// line's, at any temperature); the torsional length becomes the larger of its rule's and the
// horizontal plane's (that of the z axis). Typed lengths stand; a run's store leaves the factor
// at 1. The lengths about y and z stored answer in lengths (0 where none was stored).
// floor: the least lengths about y and z to store (0: none).
// forces: where given, the N_cr (N) of each length stored, about y and z.
void TakeCriticalForces(CStalEuroStavKsElem* member, const std::array<double, 2>& ncr, double modulus,
                        float torsionalRule, const std::array<float, 2>& floor, std::array<float, 2>& lengths,
                        std::array<double, 2>* forces = nullptr);
// Whether the analysis holds the members' bow, so that their in-plane flexural checks may give
// way: second order with the initial curvature, outside fire.
bool AnalysisHoldsBow(bool secondOrder, bool curvature, bool fire);
// The flexural buckling switches about y and z (fields 9 and 8): off only in the planes an
// analysis that holds the bow covers (planes 0 the vertical only, 1 both); stored only when they
// change.
void SetBucklingSwitches(CStalStavKsElem* member, bool analysisHoldsBow, int planes);
// The lateral-torsional check switched on wherever its length is given (the beam programs have no
// other switch for it), off elsewhere; stored only when it changes.
void PresetLateralTorsional(CStalStavKsElem* member);
// The supports' distance in the vertical (2) or horizontal (3) plane over the member (mm):
// its length, extended over neighbouring spans where a node does not hold that plane.
float DistanceBetweenSupports(CStavKsElem* member, int plane);
// Whether the line of spans ends without a support beyond one end of the member in the plane (2
// vertical, 3 horizontal): a cantilever or an overhang, found by the scan that gives the initial
// curvature its buckling lengths.
bool HasFreeEnd(CStavKsElem* member, int plane);
// A member's free end in a plane: whether the line ends unheld against sway beyond one of its
// ends (HasFreeEnd's, and also beyond nodes held only against rotation), towards which end, the
// distance a from the free end to the node that holds the root, whether that root is clamped
// (a fixed support, or the user's freedoms) and the flexural buckling length: 2a on a clamped
// root, 2a + b where the root turns with the line behind it up to the next node held at b.
struct FreeEnd {
    bool free = false;
    bool rootAtStart = false;    // the free end lies beyond the member's end, its root towards the start
    bool clamped = false;
    float distance = 0;          // a, mm
    float length = 0;            // mm
};
FreeEnd FreeEndOf(CStavKsElem* member, int plane);
// The lateral-torsional length (mm) the member's check takes: the member's field 13, except that
// a member with a free end laterally that keeps the length its own length gave it (field 13 equal
// to the length, factor 1) takes twice its length.
float CheckedLTLength(CStalStavKsElem* member);

// Each check section's design forces of the combination from the pattern's forces handed to
// its statics object, turned by the rotation of the section's own geometry; then the moment
// data. True, doing nothing, for a combination that is not designed.
bool StoreDesignForces(CStalEuroStavKsElem* member, CKsRecord* combination, int formula);
// End, span and shape values of the moment diagrams into the combination's capacity record,
// then the engine's moment factors and β_M of the diagram. False when the factors cannot be
// formed (N beyond N_cr).
bool PrepareMomentData(CStalEuroStavKsElem* member, CKsRecord* combination, int formula);
// β_M of EN 1993-1-2 about y (axis 2) or z (axis 3) from the combination's design forces,
// stored in the capacity record (fields 3, 4); 0 for a member without length.
float ComputeBetaM(CStalStavKsElem* member, CKsRecord* combination, int axis);
// The user's C1, C2, C3 of the combination's capacity record.
float GetC(CStalStavKsElem* member, CKsRecord* combination, int which);

// The member's geometry: that of the last segment whose profile has a known area.
CStalGeomKsRec* GetGeometry(CStavKsElem* member);
// The one geometry of a member whose every segment is of it alone (which profile the member
// design steps then does not hang on where the member fails); null otherwise.
CStalGeomKsRec* OneGeometryOf(CStavKsElem* member);
// The geometries of the member's sections, each once, in the order of the sections: more than
// one for a member whose segments differ in profile.
std::vector<CStalGeomKsRec*> SectionGeometries(CStalStavKsElem* member);
// The geometry at the first failing position (reset afterwards) takes its next profile, else
// the member's geometry does; false at the end of the table.
bool SelectNextProfile(CStalStavKsElem* member);
// The geometries at the starts of the member's segments, each once, in their order.
std::vector<CStalGeomKsRec*> SegmentGeometries(CStavKsElem* member);
// Each geometry's largest utilisation over the member's sections in the combination (the
// section's own expressions of (6.61) and (6.62), lateral-torsional buckling and its
// cross-section check), raised in largest or added to it.
void NoteLargestUtilisations(CStalStavKsElem* member, CKsRecord* combination,
                             std::vector<std::pair<CStalGeomKsRec*, float>>& largest);
// The check of the combination: with increase, for a member of one profile, the design that
// steps the profile while it fails (increased tells whether it did); a member of several
// profiles is only checked (the run raises it). The material's state is the run's.
bool CheckForCombination(CStalStavKsElem* member, CKsRecord* combination, bool increase, bool& increased);
// The check of the combination while the run raises the line's profiles: the profile stays, and
// an exceeded capacity is not said (Holds tells).
bool CheckWhileRaising(CStalStavKsElem* member, CKsRecord* combination);
// The larger-profile design's check of a member without stepping its profile: true where the
// member holds, with what the design leaves then; false, quietly, where it would step.
bool ProbeForCombination(CStalStavKsElem* member, CKsRecord* combination);

}  // namespace KsMemberDesign
