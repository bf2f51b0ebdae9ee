#pragma once

#include "StlProfil.h"

// The section of the general table: known only by the constants the user enters, with its
// flexural buckling curve in field 3. Always checked elastically (class 3) at two stress points,
// the extreme fibres: point 0 where both moments give tension, point 1 where both give
// compression, so that with the axial stress one of them carries |σN| + |σMy| + |σMz|, the most any
// fibre of an unknown outline can carry. It cannot take torsion. Its largest plate thickness, which
// chooses the grade's yield strength, is the row's integer (field 2) in mm: a row that leaves it at
// 0 takes the t ≤ 40 mm strength, as rows always did (the field was stored and never read).
class CStlProfil_GEN : public CStlProfil {
    KS_DECLARE_SERIAL(CStlProfil_GEN)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldCurve = 3,     // 0 a0, 1 a, 2 b, 3 c, 4 d
        fieldSurface = 4,   // m²/m
        fieldA = 5,
        fieldShearArea = 6, // along z
        fieldMass = 7,      // kg/m
        fieldIy = 8,
        fieldIz = 9,
        fieldWy = 10,
        fieldWz = 11,
        fieldWpy = 12,
        fieldWpz = 13,
        fieldIT = 14,
        fieldIw = 15,
    };
    static constexpr int fieldCount = 16;
    static constexpr int stressPointCount = 2;
    static constexpr int recordType = 718;
    // Information once per calculation: the class and the yield strength the check took (22160).
    static constexpr unsigned warnGeneralStrength = 0x40000;
    static constexpr int msgGeneralStrength = 22160;

    void DescribeFields(CKsDataExchange* pDX) override;
    // Fields 3 to 15 go to the text line and come back from it.
    int GetFieldCount() override { return fieldCount; }
    int GetOwnFieldCount() { return fieldCount; }
    int GetStressPointCount() override { return stressPointCount; }
    bool CanEdit() override { return true; }

    int GetBucklingCurve(int axis, float fy) override;
    // Class 3 whatever the stresses; no flange-induced buckling check (fields 26 and 52 = 0). Tells
    // the user once per calculation the class and the yield strength (by the thickness) it took.
    int ClassifySection(CKsRecordList* points, CStalKapTverrResult* result, CStaalMatKsRec* material) override;
    // Field 2 in mm, as m; 0 when not given.
    float GetMaxThickness() override;
    bool CanTakeTorsion() override { return false; }
    float GetRadiusOfGyration(int axis) override;
    float GetSectionModulus(int axis, int sectionClass, CStalKapTverrResult* result) override;
    float GetSecondMoment(int axis, int sectionClass, CStalKapTverrResult* result) override;
    float GetTorsionConstant() override { return GetFieldFloat(fieldIT); }
    float GetWarpingConstant() override { return GetFieldFloat(fieldIw); }
    float GetArea(int sectionClass, CStalKapTverrResult* result) override;
    // Aliv along z, A − Aliv along y.
    float GetShearArea(int axis, int sectionClass) override;
    // ±|M|/W (MPa): + at point 0, − at point 1; |M|/W for the largest (point −1).
    float GetBendingStressY(CStaalKapSnittRec* load, CStalKapTverrResult* result, int sectionClass, int point) override;
    float GetBendingStressZ(CStaalKapSnittRec* load, CStalKapTverrResult* result, int sectionClass, int point) override;

private:
    std::int32_t m_curve = 0;
    float m_f[fieldCount - fieldSurface] = {};
};
