#pragma once

#include "EnkLastKsRec.h"

// A uniform load q (kN/m = N/mm) over the whole of its span or element. Its start position is
// not used: the load always covers 0 to the element length, whatever field 4 holds.
class CJevnLastKBRec : public CEnkLastKsRec {
    KS_DECLARE_SERIAL(CJevnLastKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    void OnAttach(bool reading) override;
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;
    void OnReplaced(CKsRecord* old) override;
    int Validate() override;

protected:
    int GetBeamProgramDirection() override { return directionZ; }
    EndForces FixedEnd(float length) override;
    SectionPart PartUpTo(float length, float x) override;
    Excess ExcessBetween(float xi, float xj) override;
};
