#pragma once

// The design job the result tests read: spans 6000 + 6000 mm on three pinned supports, IPE 300
// S355, one load case of 40 kN/m on both spans, one ultimate combination at factor 1.0 and,
// when asked, a fire combination at factor 0.5 and 500 °C; annex 0, "Plastisk", no
// lateral-torsional length. Built on a design document's root with the standard table open, then
// calculated through the document's command.
//
// Hand values (EN 1993-1-1 6.2.5, 6.2.6; EN 1993-1-2 4.2.3.3, 4.2.4): M_B = −qL²/8 = −180.0 kNm,
// V_B = 5qL/8 = 150.0 kN; M_pl,Rd = 628.4 cm³ · 355 = 223.1 kNm, so u = 180.0/223.1 = 0.807;
// V_pl,Rd = 25.68 cm² · 355/√3 = 526.3 kN, so u_V = 150.0/526.3 = 0.285; in fire 90/(0.78·223.1)
// = 0.517 and θ_cr = 618 °C.

#include "BeamFixture.h"

class CKombKBRec;
class CKsStalbjelkDoc;
class CLastKBRec;
class CProLibProfil;
class CStaalBjelkeKsRec;
class CStalBjelkStavElem;
class CStalGeomKBRec;

namespace vertratest {

struct DesignJob {
    // The job on the document's root; ipe300 is a row of an open table.
    void Build(CStaalBjelkeKsRec* jobRoot, CProLibProfil* ipe300, bool withFire);
    CStalBjelkStavElem* Member(int i);

    BeamModel beam;
    CStaalBjelkeKsRec* root = nullptr;
    CStalGeomKBRec* geometry = nullptr;
    CLastKBRec* load = nullptr;
    CKombKBRec* uls = nullptr;
    CKombKBRec* fire = nullptr;
};

}  // namespace vertratest
