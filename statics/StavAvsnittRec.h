#pragma once

#include "KsRecord.h"

class CStavKsElem;

// A stretch of a member (list 121); the base has no geometry.
class CStavAvsnittRec : public CKsElemData {
    KS_DECLARE_SERIAL(CStavAvsnittRec)
    KS_DECLARE_RECORD_INFO()
public:
    virtual int GetHook() { return 0; }
    virtual CKsRecord* GetGeometryAt(float x) { (void)x; return nullptr; }
};

// A prismatic stretch: one geometry (field 0) over its whole length. The stored index is resolved
// by the continuous-beam segments, not here.
class CStavAvsPrismRec : public CStavAvsnittRec {
    KS_DECLARE_SERIAL(CStavAvsPrismRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldGeometry = 0 };
    void DescribeFields(CKsDataExchange* pDX) override;
    virtual bool SetGeometry(CKsRecord* geometry);
    CKsRecord* GetGeometryAt(float) override { return GetFieldRecord(fieldGeometry); }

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
