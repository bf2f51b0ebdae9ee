#pragma once

#include "KsMatrise.h"
#include "KsRecord.h"

#include <cstdint>

class CKsEndKreftRec;
class CKsRecordList;
class CTLastSnittRec;

// A single load on a member (load-case list 118): kind, member, direction and the values of its
// kind. Refers to its member and does not own it. The base adds nothing to the results; each load
// kind answers its fixed-end forces and section forces in one plane, and the base places them in
// the element's end-force table and section row by the load's plane.
class CEnkLastKsRec : public CKsElemData {
    KS_DECLARE_SERIAL(CEnkLastKsRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldKind = 0, fieldSpan = 1, fieldDirection = 2, fieldReserved = 3, fieldX1 = 4, fieldExtent = 5,
        fieldValue = 6, fieldValue2 = 7,
    };
    enum Kind : int { kindUniform = 0, kindPoint = 1, kindMoment = 2, kindTrapezoid = 3, kindAxial = 6 };
    enum Direction : int { directionX = 1, directionZ = 2, directionY = 3 };
    enum Plane : int { planeNone = 0, planeAxial = 1, planeVertical = 2, planeHorizontal = 3 };
    // Columns of the end-force table (rows 0 start, 1 end) and of the section row.
    enum Column : int {
        colVerticalMoment = 0, colVerticalShear = 1, colVerticalSectionShear = 2, colAxial = 3,
        colHorizontalMoment = 4, colHorizontalShear = 5, colHorizontalSectionShear = 6,
    };
    static constexpr int tableColumns = 7;
    static constexpr int rowColumns = 8;
    // Input units to analysis units: kN → N, kNm → N·mm; kN/m is N/mm already.
    static constexpr float forceToN = 1000.0f;
    static constexpr float momentToNmm = 1000.0f * 1000.0f;

    enum Message : int { msgSpanDeleted = 1810, msgOutsideSpan = 1811, msgTrapezoidBeyondEnd = 1812 };

    void DescribeFields(CKsDataExchange* pDX) override;
    CKsRecord* GetReferencedRecord(int id, int storedIndex) override;
    // A load read from a file of the beam program takes the direction that program meant.
    void Serialize(KsArchive& ar) override;
    // A kind the running program does not have is refused: typed, nothing is stored; pasted,
    // the paste fails as a block that cannot be read. A position typed outside the load's span
    // gets message 1811 and is not stored.
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;
    // Whether the running program has loads of that kind (the axial force may be left out).
    static bool IsKindOffered(int kind);
    // How many pasted loads were refused for their kind so far: a paste that meets one is
    // undone as a whole, while one that is only cut short keeps what it read.
    static int RefusedPastes();

    // Adds the fixed-end forces of the load on an element of length Le (mm) to the record.
    virtual bool AddFixedEndForces(int nodeKey, float length, CKsEndKreftRec* record);
    // Adds the forces of the load on [0, x] of the element, seen from the section at x (mm).
    virtual bool AddSectionForces(int nodeKey, float length, float x, CTLastSnittRec* record);
    virtual bool SectionHook(int nodeKey, float length, float x, CTLastSnittRec* record)
    {
        (void)nodeKey, (void)length, (void)x, (void)record;
        return true;
    }
    // What a curvature taken as linear between two sections of an element (at xi < xj, mm) misses
    // of this load in the plane: the area (N·mm²) and the first moment about xi (N·mm³) of the
    // load's moment less its chord over [xi, xj], added to area and firstMoment.
    void AddMomentExcess(int plane, float xi, float xj, double& area, double& firstMoment);
    // The parts of a load that runs over the member's end, appended to parts; false: no parts.
    virtual bool Split(float length, CKsRecordList* parts, bool flag)
    {
        (void)length, (void)parts, (void)flag;
        return false;
    }
    // 0, or the string id of the message on the load's input.
    virtual int Validate() { return 0; }

    // The fixed-end table (2 × 7) and the section row at x (1 × 8) of the load on an element of
    // length Le; every element rewritten. The base's load contributes nothing.
    virtual void ComputeFixedEndTable(float length, CKsMatrise& table);
    virtual void ComputeSectionRow(float length, float x, CKsMatrise& row);
    // The plane the load acts in by its direction; planeNone for a direction that has none.
    virtual int GetPlane();
    // Gives the load its kind's direction in the vertical plane (as the beam program's files
    // mean it); true when the direction changed.
    bool MakeVertical();

    // The fields' members, read without a field look-up: every pattern reads every part's.
    int GetKind() const { return m_nKind; }
    int GetDirection() const { return m_nDirection; }
    CKsRecord* GetSpan() { return GetFieldRecord(fieldSpan); }
    float GetX1() const { return m_fX1; }
    float GetExtent() const { return m_fExtent; }
    float GetValue() const { return m_fValue; }
    float GetValue2() const { return m_fValue2; }

protected:
    // End actions of a clamped-clamped element in one plane: moments in N·mm, shears in N; start
    // moment positive anticlockwise, end moment positive clockwise, shears positive upwards.
    struct EndForces {
        double startMoment = 0, startShear = 0, endMoment = 0, endShear = 0;
    };
    // The loads on [0, x] seen from the section at x: their moment about x (N·mm) and their
    // resultant (N), both positive for a downward load.
    struct SectionPart {
        double moment = 0, force = 0;
    };
    virtual EndForces FixedEnd(float length) { (void)length; return {}; }
    // The direction of this kind in a file of the beam program, which stored none; 0 keeps it.
    virtual int GetBeamProgramDirection() { return 0; }
    virtual SectionPart PartUpTo(float length, float x) { (void)length, (void)x; return {}; }
    // The moment's excess over its chord on [xi, xj] (see AddMomentExcess); none for the base.
    struct Excess {
        double area = 0, firstMoment = 0;
    };
    virtual Excess ExcessBetween(float xi, float xj) { (void)xi, (void)xj; return {}; }
    // The excess of a distributed load rising linearly from q0 at t0 to q1 at t1 (t from xi,
    // 0 <= t0 < t1 <= delta): minus the simply supported moment over the interval, since the
    // moment of the loads before a section grows by q as its curvature.
    static Excess LinearLoadExcess(double delta, double t0, double t1, double q0, double q1);
    // A point load P at t from xi (0 <= t < delta): the kink of its moment.
    static Excess PointLoadExcess(double delta, double t, double P);

    // The length of the span the load is on (mm); 0 without a span.
    float SpanLength();
    // x1 lies before the span's start or beyond its end, or is no number.
    bool IsOutsideSpan();
    // The user may not turn a transverse load along the member (message 1816).
    bool RefuseDirectionAlongMember(void* value, unsigned flags, int id);
    // Copies the old load's fields when this one replaces it, unless an undo step runs.
    bool TakeOverFields(CKsRecord* old);
    // A transverse load made from another keeps a transverse direction: along the member becomes
    // z, and from a moment (whose z and y turn about the other axis) z and y swap.
    void TransverseDirectionAfter(CKsRecord* old);
    void AttachKind(bool reading, int kind);

    CKsMatrise m_table{2, tableColumns};
    CKsMatrise m_row{1, rowColumns};

private:
    std::int32_t m_nKind = 0;
    CKsRecordPtr m_span;
    std::int32_t m_nDirection = directionZ;
    std::int32_t m_nReserved = 1;
    float m_fX1 = 0;      // mm
    float m_fExtent = 0;  // mm
    float m_fValue = 0;   // kN/m, kN or kNm
    float m_fValue2 = 0;  // kN/m
};

// A load on a node (load-case list 125): kind, node, two stored ints and a value.
class CKnutLastKsRec : public CKsElemData {
    KS_DECLARE_SERIAL(CKnutLastKsRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldKind = 0, fieldNode = 1, fieldInt2 = 2, fieldInt3 = 3, fieldValue = 4 };

    void DescribeFields(CKsDataExchange* pDX) override;
    CKsRecord* GetReferencedRecord(int id, int storedIndex) override;
    virtual int Validate() { return 0; }

private:
    std::int32_t m_nKind = 0;
    CKsRecordPtr m_node;
    std::int32_t m_nInt2 = 0;
    std::int32_t m_nInt3 = 0;
    float m_fValue = 0;
};
