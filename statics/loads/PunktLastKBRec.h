#pragma once

#include "EnkLastKsRec.h"

// A point load P (kN, × 1000 to N) at x1 (mm) from the element start.
class CPunktLastKBRec : public CEnkLastKsRec {
    KS_DECLARE_SERIAL(CPunktLastKBRec)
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
