#pragma once

#include "EnkLastKsRec.h"

// A concentrated moment M (kNm, × 10⁶ to N·mm, positive anticlockwise) at x1 (mm); its direction
// field is the axis of the moment: Y (3) acts in the vertical plane, Z (2) in the horizontal.
class CMomentLastKBRec : public CEnkLastKsRec {
    KS_DECLARE_SERIAL(CMomentLastKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    void OnAttach(bool reading) override;
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;
    void OnReplaced(CKsRecord* old) override;
    int Validate() override;
    int GetPlane() override;

protected:
    int GetBeamProgramDirection() override { return directionY; }
    EndForces FixedEnd(float length) override;
    SectionPart PartUpTo(float length, float x) override;
    Excess ExcessBetween(float xi, float xj) override;
};
