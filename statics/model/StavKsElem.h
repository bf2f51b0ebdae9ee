#pragma once

#include <vector>

#include "KsRecord.h"

#include <cstdint>
#include <functional>
#include <memory>

class CAppAdministrator;
class CEnkKombKsRec;
class CGenMatKsRec;
class CFeltKreftKsRec;
class CKsEndKreftRec;
class CKsMatrise;
class CKsTverrElem;
class CStatikkStav;
class CTLastSnittRec;

// A member of the model (root list 111): material, kind, length, three factors and its end
// nodes, with its sections, segments, division settings, span forces, stiffness, end forces,
// span displacements and statics object. Owns its child lists and administrator; does not own
// its nodes or material. Load cases and combinations are passed as records.
class CStavKsElem : public CKsElemData {
    KS_DECLARE_SERIAL(CStavKsElem)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldMaterial = 0, fieldKind = 1, fieldLength = 2, fieldFactor1 = 3, fieldFactor2 = 4,
        fieldFactor3 = 5, fieldStartNode = 6, fieldEndNode = 7,
    };

    CStavKsElem();
    ~CStavKsElem() override;

    virtual int GetKindNumber() const { return 0; }

    void OnAttach(bool reading) override;
    void OnDetach(bool closing) override;
    // Offered to the administrator as well: its refusal of a file, field or list stands and its
    // load flags join the element's own; it completes change views, may make the tree node and
    // answers the data status.
    CKsChangeView* GetChangeView(int treeIndex, bool existingOnly) override;
    bool CheckVersion(int& loadFlags) override;
    bool IsFieldStored(int id) override;
    bool IsChildStored(CKsRecordList* list) override;
    CTovTreeNode* CreateTreeNode(int treeKind) override;
    int GetDataStatus(CKsChangeView* view) override;
    void DescribeFields(CKsDataExchange* pDX) override;
    void CreateSubLists() override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    CKsRecordList** GetListRef(int listId) override;
    int GetListId(CKsRecordList* list) override;
    CKsRecord* GetReferencedRecord(int id, int storedIndex) override;
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;
    void OnReplaced(CKsRecord* old) override;

    // Length = √(Δx² + Δy² + Δz²) of the end coordinates of the statics object, or without one
    // of the end nodes (mm); stored with after-store notification only when positive.
    virtual bool UpdateLengthFromEndPoints(int index);
    // Length = √(Δx² + Δy² + Δz²) of the end nodes (mm), stored with after-store notification;
    // false when a node is missing or both ends are the same node.
    virtual bool UpdateLengthFromNodes();
    // Sections at m + 1 equal steps from 0 to the length, m even, 2 … 20 (spacing ≤ 0: 0.7 times
    // the characteristic size of the geometry at 0, and 20 when that is 0); then the division
    // settings and every load case's discontinuities with tolerance step / 7.
    virtual bool Subdivide(float spacing);
    // A section at x before the first section beyond x; the geometry given or the one at x.
    virtual CKsTverrElem* InsertSection(float x, CKsRecord* geometry);
    // The statics object's stiffness into list 131; false without a statics object.
    virtual bool UpdateStiffness(int flag);
    // One prismatic segment of the geometry; the flag is for the derived members.
    virtual bool SetUniformGeometry(CKsRecord* geometry, int flag);
    virtual void AddLoadCaseResults(CKsRecord* loadCase, int index);
    virtual void RemoveLoadCaseResults(CKsRecord* loadCase, int index);
    virtual void ClearLoadCaseResults();
    virtual void AddCombinationResults(CKsRecord* combination, int index);
    virtual void RetypeCombinationResults(CKsRecord* combination, int newType);
    virtual void RemoveCombinationResults(CKsRecord* combination, int index);
    virtual void ClearCombinationResults();
    virtual bool AccumulateCombination(CKsRecord* target, CKsRecord* source, float factor, int extra);
    virtual bool AccumulateLoadCase(CKsRecord* target, CKsRecord* loadCase, int kind, float factor, int extra);
    virtual bool AccumulateCombinationEntry(CKsRecord* target, CKsRecord* source, CEnkKombKsRec* entry, int extra);
    virtual bool AccumulateLoadCaseEntry(CKsRecord* target, CKsRecord* loadCase, CEnkKombKsRec* entry, int extra);
    virtual bool MergeIntoExtremes(int serviceability, CKsRecord* combination);
    virtual bool ResetIfFlagged(CKsRecord* combination, int flag);
    virtual bool CombinationHook(CKsRecord* combination, int a, int b, int c);
    virtual bool AfterCombination(CKsRecord* combination);
    // Hooks of the steel programs; the base does nothing.
    virtual bool DesignMember() { return true; }
    virtual bool CheckMember() { return true; }
    // The bow e0 over the buckling length of the initial curvature in a second-order analysis,
    // as a part of that length, in the vertical (0) or horizontal (1) plane; a steel member
    // answers EN 1993-1-1 Table 5.1 for its buckling curve and section method.
    virtual double GetBowImperfection(int plane) { (void)plane; return 1.0 / 200.0; }
    // Forwarded to the statics object; 0 or false without one.
    virtual int StaticsResult(int a, int b);
    virtual bool ComputeDisplacements(CKsRecord* combination, bool all);
    virtual int ValidateMember();
    virtual int CountReleases(int plane);

    // Resets the span-force record (index -1: the combination's; 0 ultimate, 1 serviceability
    // envelope) and hands it the record of every section inside the span, in position order
    // (from InsideSectionIndex(0) on); false when a hand-over fails or a record is missing.
    bool SummarizeSpanForces(CKsRecord* combination, int index);
    // Whether next, the section after first in one member, is the one the subdivision put a hair
    // past a concentrated load standing on first: it brackets each such load 0.3 mm either side,
    // and no other two sections lie within 0.5 mm.
    static bool IsPastLoadOn(CKsTverrElem* first, CKsTverrElem* next);
    // The index of the section whose forces are the span's own at section index. A concentrated
    // load (a force along the axis, a couple, a point load) is taken in strictly beyond where it
    // stands, so one typed at the span's start leaves on its first section the forces on the
    // node's other side; the section a hair further in holds the span's own. (Typed at the end
    // of the span before, the load is that span's, and this one's first section is its own.)
    // Any other index is its own.
    int InsideSectionIndex(int index);
    // Makes up the span-force summaries (list 124) the span lacks: the two envelope records
    // first, then one per combination in the combinations' order (a file that holds none).
    void FillSpanForces();
    // The span summary's largest sagging moment and its position, taken between the sections
    // where the shear is zero (SummarizeSpanForces calls it).
    void FindSpanMomentBetweenSections(CFeltKreftKsRec* spanForces, CKsRecord* combination, int index);
    // A section's least stored moment (kNm) at its position (mm) with the shear of the same state
    // (kN); not valid where the section has none.
    struct SectionMoment {
        double x = 0, m = 0, v = 0;
        bool valid = false;
    };
    // Over the count sections in position order, the least moment below best that lies between
    // two of them where the shear is zero, with its position; false when there is none.
    bool FindLeastMomentBetween(int count, const std::function<SectionMoment(int)>& pointAt, double& best,
                                double& bestAt);
    // Whether the deflection line is smooth on [a, b] (mm): no point, moment or axial load and no
    // segment end (a change of stiffness or a hinge) inside the span lies on it.
    bool IsSmoothBetween(float a, float b);
    CKsTverrElem* FindNearestSection(float x);
    // Brackets x by sections 0.3 mm either side, moving a section within the tolerance (mm)
    // instead of adding one. The sections at the member's ends stay, and nothing is added
    // outside them.
    void InsertSectionsAround(float x, float tolerance, CKsRecord* geometry);
    bool IsPrismatic();
    // Start node number + 256 × end node number.
    int GetNodeKey();
    int GetEndCount();
    CKsEndKreftRec* FindEndForces(CKsRecord* loadCase, float& length, int& nodeKey);
    CKsMatrise* GetEndForceMatrix(CKsRecord* loadCase, int columns);
    // The number of sections.
    int GetSectionInfo(float& length, int& nodeKey);
    CTLastSnittRec* GetSectionLoadCaseResult(CKsRecord* loadCase, int i, float& position);
    void ComputeSectionsFromEndForces(CKsRecord* loadCase);
    void ResetEndForces(CKsRecord* loadCase);
    void ResetLoadCaseResults(CKsRecord* loadCase);
    // Index -1: each section's record of the combination; else its extremes record of that number.
    void ResetCombinationResults(CKsRecord* combination, int extremesIndex);

    CKsRecord* GetGeometryAt(float x, bool preferNext);
    CKsTverrElem* GetSection(int index);
    CGenMatKsRec* GetMaterial();
    CStatikkStav* GetStatikkStav();
    CKsRecordList* GetList(int listId) { return *GetListRef(listId); }

protected:
    std::unique_ptr<CAppAdministrator> m_pAdministrator;

private:
    template <class Op>
    bool AllSections(Op op);
    // What a subdivision is made from: the spacing, the length, the division mode and each load
    // case's concentrated loads on the member; false when some input is of a kind not read here.
    bool SubdivisionInputs(float spacing, float step, std::vector<double>& inputs);
    // Whether the sections are still those the last subdivision made from these inputs, each
    // with the geometry at its position and a result record per load case and combination.
    bool SubdivisionIsCurrent(const std::vector<double>& inputs);

    CKsRecordPtr m_material;
    std::int32_t m_nKind = 0;
    float m_fLength = 0;
    float m_fFactor1 = 1, m_fFactor2 = 1, m_fFactor3 = 1;
    CKsRecordPtr m_startNode;
    CKsRecordPtr m_endNode;

    CKsRecordList* m_pSections = nullptr;        // 113
    // Where the last subdivision found point, moment and axial loads (mm): the moment has a kink
    // or a step there, which no smooth curve between two sections may pass.
    std::vector<float> m_concentratedLoads;
    // The last subdivision's inputs and the sections it left, as made: a run that finds both
    // unchanged keeps the sections and their result records instead of making them again.
    struct SectionStamp {
        const CKsRecord* section;
        float position;
        std::int32_t fromDivision;
        std::int32_t kind;
        const CKsRecord* geometry;
        bool operator==(const SectionStamp&) const = default;
    };
    std::vector<double> m_subdivisionInputs;
    std::vector<SectionStamp> m_subdivisionStamps;
    CKsRecordList* m_pSegments = nullptr;        // 121
    CKsRecordList* m_pDivision = nullptr;        // 123
    CKsRecordList* m_pSpanForces = nullptr;      // 124
    CKsRecordList* m_pStiffness = nullptr;       // 131
    CKsRecordList* m_pEndForces = nullptr;       // 132
    CKsRecordList* m_pSpanDisplacement = nullptr;  // 145
    CKsRecordList* m_pStatics = nullptr;         // 146
};
