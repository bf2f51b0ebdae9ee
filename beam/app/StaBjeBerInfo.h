#pragma once

#include "KsSpreadInfo.h"

// The column layout of the calculation settings behind dialog 220: its owner is the beam root,
// whose first record of list 1211 it binds; columns 0 to 4 are that record's fields 0 to 4
// (statics, second order, displacements, initial curvature, planes).
class CStaBjeBerInfo : public CKsSpreadInfo {
public:
    enum Column : int { colStatics = 0, colSecondOrder, colDisplacements, colInitialCurvature, colPlanes };
    void SetOwner(KsObject* owner) override;
};
