#pragma once

#include "EnkLastKsRec.h"

// An axial force P (kN, × 1000 to N; positive in +X) at x1 (mm) along the member. It enters the
// axial solve only where it acts at an element end; an inner one ends its element there.
class CNormalLastKBRec : public CEnkLastKsRec {
    KS_DECLARE_SERIAL(CNormalLastKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    void OnAttach(bool reading) override;
    void OnReplaced(CKsRecord* old) override;
    int Validate() override;
    int GetPlane() override { return GetDirection() == directionX ? planeAxial : planeNone; }
    bool AddFixedEndForces(int nodeKey, float length, CKsEndKreftRec* record) override;
    void ComputeFixedEndTable(float length, CKsMatrise& table) override;
    void ComputeSectionRow(float length, float x, CKsMatrise& row) override;
};
