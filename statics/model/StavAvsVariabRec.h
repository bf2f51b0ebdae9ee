#pragma once

#include "KsRecordList.h"
#include "StavAvsnittRec.h"

#include <cstdint>

class CKsDrawing;
class CStavKsElem;
class KsPrintTables;

// Change flags of the continuous beam's editors, beside the framework's view bit 0x2000.
namespace KsBeamChange {
constexpr unsigned fromCommand = 0x10000;  // a view command
constexpr unsigned fromTable = 0x80000;    // a table cell
constexpr unsigned fromEditor = 0x100000;  // the graphic editor or a dialog
constexpr unsigned moreFollow = 0x400000;  // more changes of the same edit follow
}

// A segment of a span (span list 121): the geometry at its start (field 0) and end (2), its
// bounds x1 (1) and x2 (3) in mm from the span's left support, and the hinges at its end in the
// vertical (4) and horizontal (5) plane. Refers to its geometries, owns nothing; its list keeps
// the bounds in step with its neighbours.
class CStavAvsVariabRec : public CStavAvsnittRec {
    KS_DECLARE_SERIAL(CStavAvsVariabRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldGeometry = 0, fieldX1 = 1, fieldEndGeometry = 2, fieldX2 = 3, fieldHinge = 4, fieldHorizontalHinge = 5,
    };
    static constexpr int msgMissingGeometry = 1807;

    void DescribeFields(CKsDataExchange* pDX) override;
    void AfterDescribeFields(CKsRecordInfo* info) override;
    CKsRecord* GetReferencedRecord(int id, int storedIndex) override;
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;

    // Fields 0, 1, 2 (the end geometry, or the start geometry without one) and 3, one edit.
    bool Set(CKsRecord* geometry, float x1, float x2, CKsRecord* endGeometry) override;
    bool SetGeometry(CKsRecord* geometry) override;
    // Null outside x1 … x2; the nearer end's geometry, the end's at the midpoint.
    CKsRecord* GetGeometryAt(float x) override;
    CKsRecord* GetStartGeometry() override { return GetFieldRecord(fieldGeometry); }
    bool IsUniform() override { return GetFieldRecord(fieldGeometry) == GetFieldRecord(fieldEndGeometry); }

    // A tapered segment (unlike geometries at its ends) is analysed as equal prismatic pieces,
    // each with the section constants at its middle: enough pieces that the second moments at a
    // piece's two ends differ by at most 12 % (22 pieces from IPE 400 to IPE 200, within 0.1 % and
    // 0.3 % of the root moment of a propped cantilever built in at the deep and at the shallow
    // end); 1 for a uniform segment.
    int GetTaperPieces();
    // Both geometries given, and unlike.
    bool IsTapered() { return GetFieldRecord(fieldGeometry) && GetFieldRecord(fieldEndGeometry) && !IsUniform(); }
    // The middle of the piece that holds x (mm from the span's left support).
    float GetPieceMiddle(float x);
    // The bound of the piece that holds x on its right; x2 for the last piece.
    float GetPieceEnd(float x);
    // The section constants at x (mm from the span's left support): area (mm²) and second moments
    // about y and z (mm⁴). Between the ends every dimension of the section varies linearly, the
    // two end sections taken as alike in shape, so √A, I^¼ and I_z^¼ vary linearly along the
    // segment. False without both geometries or with a constant that is not positive.
    bool GetSectionConstantsAt(float x, double& area, double& inertia, double& inertiaZ);

    float GetX1() { return GetFieldFloat(fieldX1); }
    float GetX2() { return GetFieldFloat(fieldX2); }
    float GetLength() { return GetX2() - GetX1(); }
    // 1807 when a geometry is missing, else 0.
    virtual int Validate();
    // Plane 2 vertical, 3 horizontal; false for any other plane.
    bool HasHinge(int plane) override;
    bool GetBounds(float& x1, float& x2) override;
    // The dimension line of the segment's length at y.
    void DrawDimension(CKsDrawing* drawing, float y);

private:
    CKsRecordPtr m_geometry;
    float m_fX1 = 0;  // mm
    CKsRecordPtr m_endGeometry;
    float m_fX2 = 0;  // mm
    std::int32_t m_bHinge = 0;
    std::int32_t m_bHorizontalHinge = 0;
};

// The segments of a span, ordered by x1. While a user edits (or the span administrator rescales)
// it keeps them contiguous from 0 to the span length with at least one segment: an inserted
// segment splits its neighbour at the midpoint, a removed one leaves its room to the neighbours,
// a moved bound moves the neighbour's. Tells the root record when the span's segments changed.
class CStavAvsVariabList : public CKsRecordList {
    KS_DECLARE_SERIAL(CStavAvsVariabList)
public:
    static constexpr float minimumLength = 90.0f;      // mm: 0.9 × 100
    // "Avsnittene må dekke feltet fra 0 til spennvidden, ...": a typed bound refused.
    static constexpr int msgBadBounds = 1819;
    static constexpr float hingeCatchDistance = 100.0f;  // mm
    // The beam program without axial force: its spans are read as one segment.
    static constexpr int beamProgramModule = 22;

    // After a file of the beam program was read: one segment 0 … span length.
    void OnAttach(bool reading) override;
    bool CanRemove(int) override { return GetCount() > 1; }
    void OnInserted(CKsRecord* record, KsPosition position, int how, unsigned flags,
                    CKsDataDestination* destination) override;
    void OnRemoved(int first, int count, unsigned flags, CKsDataDestination* destination) override;

    // 1807 for an empty list, else the first segment's nonzero answer, else 0.
    virtual int Validate();
    virtual int CountHinges(int plane);

    // Index < 0: from the last segment back, each x2 is the following x1 (the last's the span
    // length) and the first starts at 0. Index ≥ 0: the neighbours of that segment meet it.
    void UpdateBounds(bool sortFirst, int index);
    // The segment's check before (refusal: false) and its neighbours' follow-up after a change.
    bool ValidateSegmentChange(CStavAvsVariabRec* segment, void* value, unsigned flags, CKsDataDestination* source,
                               int field);
    // Segments shorter than 90 mm go, their room to a neighbour; gaps of 90 mm or more at the
    // ends get a segment of the neighbouring geometry.
    void RemoveShortSegments(CStavAvsVariabRec* segment);
    // Bounds × (stored span length / last x2); without usable bounds one segment 0 … length.
    void ScaleToSpanLength(float newLength);
    // Hinge at a segment end within 100 mm of x, else splits the segment around x there.
    void PlaceHinge(float x, unsigned flags, CKsDataDestination* source, bool hinge);
    // The first segment with x ≤ x2, or -1.
    int FindSegmentIndex(float x);
    // The span's heading (spanIndex its position) and the segment table, only where the span has
    // more than the main geometry shows: two segments or more, or a hinge in either plane.
    void PrintTable(KsPrintTables& file, int spanIndex);

    // The dimension chain, only when the span has more than one segment.
    void DrawSegmentDimensions(CKsDrawing* drawing, float y);

    CStavAvsVariabRec* GetSegment(int index);
    // Sets the user-edit flag; returns its former value for the caller to restore.
    int SetUserEdit(int userEdit);
    bool IsBusy() const { return m_bBusy != 0; }

private:
    CStavKsElem* GetSpan();
    float GetSpanLength();
    void TellRootSpanChanged();
    void ReduceToOneSegment();

    int m_bBusy = 0;
    int m_bUserEdit = 0;
};
