#pragma once

#include "EnkLastKsRec.h"

// A linearly varying load from q1 at x1 to q2 at x1 + c (kN/m = N/mm; x1 and the extent c in mm).
// A load that runs over its span's end splits into parts, one per span.
class CTrapesLastKBRec : public CEnkLastKsRec {
    KS_DECLARE_SERIAL(CTrapesLastKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    void OnAttach(bool reading) override;
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;
    void OnReplaced(CKsRecord* old) override;
    int Validate() override;
    bool Split(float length, CKsRecordList* parts, bool flag) override;

protected:
    int GetBeamProgramDirection() override { return directionZ; }
    EndForces FixedEnd(float length) override;
    SectionPart PartUpTo(float length, float x) override;
    Excess ExcessBetween(float xi, float xj) override;
};
