#pragma once

#include "StalGeomKsRec.h"

// The steel geometry of a beam (root list 112): a linked profile whose section values the statics
// read in millimetres (area, second moments and elastic moduli about the beam's axes, the
// profile's y and z swapped by a rotation of 90° or 270°), named after its profile. Type 12 has
// no shape yet; the I section is type 13.
class CStalGeomKBRec : public CStalGeomKsRec {
    KS_DECLARE_SERIAL(CStalGeomKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    static constexpr int code = 12;
    int GetKindNumber() const override { return code; }
    int ApplyProfile(CProLibProfil* profile, unsigned flags, CKsDataDestination* destination) override;
};

class CStalGeom_I_KBRec : public CStalGeomKBRec {
    KS_DECLARE_SERIAL(CStalGeom_I_KBRec)
    KS_DECLARE_RECORD_INFO()
public:
    static constexpr int code = 13;
    int GetKindNumber() const override { return code; }
};
