#pragma once

#include "KsRecord.h"

class CKsDrawing;
class CStavKsElem;

// A stretch of a member (list 121); the base has no geometry.
class CStavAvsnittRec : public CKsElemData {
    KS_DECLARE_SERIAL(CStavAvsnittRec)
    KS_DECLARE_RECORD_INFO()
public:
    virtual int GetHook() { return 0; }
    // Geometry at the start and end of the stretch and its bounds (mm); false when the kind has
    // no such fields.
    virtual bool Set(CKsRecord* geometry, float x1, float x2, CKsRecord* endGeometry)
    {
        (void)geometry, (void)x1, (void)x2, (void)endGeometry;
        return false;
    }
    // One geometry over the whole stretch.
    virtual bool SetGeometry(CKsRecord* geometry) { (void)geometry; return false; }
    virtual CKsRecord* GetGeometryAt(float x) { (void)x; return nullptr; }
    // The geometry at its start.
    virtual CKsRecord* GetStartGeometry() { return nullptr; }
    // Whether one geometry holds over the whole length.
    virtual bool IsUniform() { return false; }
    // Its bounds in mm from the span's left support: a kind without bounds covers its whole span.
    // False without a span.
    virtual bool GetBounds(float& x1, float& x2);
    // Plane 2 vertical, 3 horizontal: a hinge at its end; a kind without hinges has none.
    virtual bool HasHinge(int plane) { (void)plane; return false; }
    // The span it belongs to, or null.
    CStavKsElem* GetSpan();
    // The abscissa of the span's start node; false (and 0) without a span or start node.
    bool GetSpanStartX(float& x);
    // The rectangle (start + x1, 0)-(start + x2, height); a vertical hinge at the end as a small
    // ellipse of width height × scale. Nothing without the span's start.
    void Draw(CKsDrawing* drawing, float height, float scale);
};

// A prismatic stretch: one geometry (field 0) over its whole length.
class CStavAvsPrismRec : public CStavAvsnittRec {
    KS_DECLARE_SERIAL(CStavAvsPrismRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldGeometry = 0 };
    void DescribeFields(CKsDataExchange* pDX) override;
    // The geometry is an index into the root's geometry list in a file.
    CKsRecord* GetReferencedRecord(int id, int storedIndex) override;
    bool SetGeometry(CKsRecord* geometry) override;
    CKsRecord* GetGeometryAt(float) override { return GetFieldRecord(fieldGeometry); }
    CKsRecord* GetStartGeometry() override { return GetFieldRecord(fieldGeometry); }
    bool IsUniform() override { return true; }

private:
    CKsRecordPtr m_geometry;
};

// Section-division settings of a member (list 123, one record); derived classes add the fields.
class CKSnittDelRec : public CKsRecord {
    KS_DECLARE_SERIAL(CKSnittDelRec)
    KS_DECLARE_RECORD_INFO()
public:
    virtual void ApplyDivision(CStavKsElem* member) { (void)member; }
};
