#pragma once

#include "KsRecord.h"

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
    // Whether one geometry holds over the whole length.
    virtual bool IsUniform() { return false; }
};

// A prismatic stretch: one geometry (field 0) over its whole length. The stored index is resolved
// by the continuous-beam segments, not here.
class CStavAvsPrismRec : public CStavAvsnittRec {
    KS_DECLARE_SERIAL(CStavAvsPrismRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldGeometry = 0 };
    void DescribeFields(CKsDataExchange* pDX) override;
    bool SetGeometry(CKsRecord* geometry) override;
    CKsRecord* GetGeometryAt(float) override { return GetFieldRecord(fieldGeometry); }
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
