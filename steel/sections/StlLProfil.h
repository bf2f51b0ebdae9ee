#pragma once

#include "StlProfil.h"

// The angle with equal or unequal legs given by h (vertical leg), b (horizontal leg), the
// thickness t and the root radius r; each toe is rounded on its inner edge with r/2. Computes its
// constants and its principal axes u (strong, at α to y) and v, classifies its legs with the angle
// rule of EN 1993-1-1 Table 5.2, writes the class-4 effective section into the section result and
// gives its stresses in y/z or, when its member's geometry asks for them, in u/v. Never plastic,
// never checked for lateral-torsional buckling.
//
// The origin is the heel, y along the horizontal leg, z along the vertical leg. Stress points,
// Y = cy − y and Z = z − cz: 0 top of the vertical leg outside, 1 inside, 2 inner corner, 3 tip of
// the horizontal leg upper face, 4 heel, 5 tip of the horizontal leg lower face, 6 outer face of
// the vertical leg at the centroid, 7 lower face below the centroid. Plate parts: the legs as
// outstands from the heel (0 vertical, 1 horizontal).
class CStlProfil_L : public CStlProfil {
    KS_DECLARE_SERIAL(CStlProfil_L)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldSurface = 3,
        fieldA = 4,
        fieldMass = 5,
        fieldH = 6,
        fieldB = 7,
        fieldT = 8,
        fieldCz = 9,
        fieldCy = 10,
        fieldIy = 11,
        fieldIz = 12,
        fieldWy = 13,
        fieldWz = 14,
        fieldIu = 15,
        fieldIv = 16,
        fieldR = 17,
        fieldDistU = 18,    // largest distance of the outline from the u axis
        fieldDistV = 19,    // from the v axis
        fieldTanAlpha = 20,
        fieldIT = 21,
        fieldIw = 22,
        fieldWy2 = 23,
        fieldWz2 = 24,
        fieldWpy = 25,
        fieldWpz = 26,
        fieldWu = 27,
        fieldWv = 28,
        fieldWpu = 29,
        fieldWpv = 30,
        fieldWebArea = 31,
    };
    static constexpr int fieldCount = 32;

    // The angle from its heel, m = 0.1 max(h, b): 4m to the left, m below, b + 5m × h + 5m. With
    // flag 1 (its principal axes) every point is turned by −alpha and the turned section framed.
    bool HasDrawing() override { return true; }
    void SetupDrawing(CKsDrawing* drawing, int flag) override;
    void DrawProfile(CKsDrawing* drawing, int flag) override;
    static void CalcDrawingExtents(CKsDrawing* drawing, float h, float b, float alpha, int mode);
    // tb the horizontal leg's thickness, th the vertical leg's; a rolled angle's toes are rounded
    // with th.
    static void DrawShape(CKsDrawing* drawing, float h, float b, float tb, float th, float cz, float cy, float alpha,
                          float r, const std::string& name, int mode, bool rolled);
    static constexpr int stressPointCount = 8;
    static constexpr int recordType = 715;
    // Calculation warning: no lateral-torsional buckling for angles (string 22147).
    static constexpr unsigned warnNoLateralTorsional = 256;

    void DescribeFields(CKsDataExchange* pDX) override;
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;
    int GetFieldCount() override { return fieldCount; }
    int GetStressPointCount() override { return stressPointCount; }

    void ComputeDerivedValues() override;
    void ComputeSectionConstants() override;
    bool CanEdit() override { return true; }
    int GetBucklingCurve(int, float) override { return 2; }
    int ClassifySection(CKsRecordList* points, CStalKapTverrResult* result, CStaalMatKsRec* material) override;
    // Leg j (0 vertical, 1 horizontal): root at the heel (point 4), tip at point 0 or 5,
    // c = min(leg, (h + b)/2), no allowance.
    bool GetFlangePartGeometry(CKsRecordList* points, int part, float& sigmaTip, float& sigmaRoot, float& c,
                               float& t, int stressMode) override;
    bool AllowsPlasticCheck(CStaalKapSnittRec*) override { return false; }
    float GetMaxThickness() override { return GetFieldFloat(fieldT); }
    float GetRadiusOfGyration(int axis) override;
    float GetSectionModulus(int axis, int sectionClass, CStalKapTverrResult* result) override;
    float GetSecondMoment(int axis, int sectionClass, CStalKapTverrResult* result) override;
    float GetTorsionConstant() override { return GetFieldFloat(fieldIT); }
    float GetWarpingConstant() override { return GetFieldFloat(fieldIw); }
    float GetArea(int sectionClass, CStalKapTverrResult* result) override;
    float GetShearArea(int axis, int sectionClass) override;
    bool GetWebForShearBuckling(float& area, float& slenderness, float& height, int axis) override;
    // Raises warning 256 and answers no strong axis.
    bool GetStrongAxis(int& axis) override;
    // About no axis; the double angle answers the same.
    bool IsSymmetricAbout(int) override { return false; }
    float GetExtremeFibreDistance(int axis) override;
    float GetShearCentreDistance(int axis, bool fromCentroid) override;
    float GetMonosymmetryIntegral(int axis) override;
    bool CanComputeClass4() override { return true; }
    bool UsesPrincipalAxes() override { return true; }
    bool FillStressPointsPrincipal(CStaalKapSnittRec* load, CStalKapTverrResult* result, CKsRecordList* points,
                                   int sectionClass) override;
    bool FillShearStressPointsPrincipal(CStaalKapSnittRec* load, CStalKapTverrResult* result,
                                        CKsRecordList* points, int sectionClass) override;
    float GetStressPointY(int point) override;
    float GetStressPointZ(int point) override;
    float GetStressPointU(int point);
    float GetStressPointV(int point);
    int GetCompressedFlange(CKsRecordList* points) override;
    // N + Mz at the tip of the horizontal leg against the heel: 2 the tip, 4 the heel, 0 neither.
    int GetCompressedLegB(CKsRecordList* points);

    // The y/z filling: the stress points hold y/z stresses from here on.
    float GetBendingStressY(CStaalKapSnittRec* load, CStalKapTverrResult* result, int sectionClass,
                            int point) override;
    // About u and v when the stress points were filled in the principal axes (My taken about u,
    // Mz about v), else about y and z.
    float GetMomentResistanceY(CStaalKapSnittRec* load, CStalKapTverrResult* result, float fd, float& utilisation,
                               int sectionClass) override;
    float GetMomentResistanceZ(CStaalKapSnittRec* load, CStalKapTverrResult* result, float fd, float& utilisation,
                               int sectionClass) override;
    float GetBendingStressU(CStaalKapSnittRec* load, CStalKapTverrResult* result, int sectionClass, int point);
    float GetBendingStressV(CStaalKapSnittRec* load, CStalKapTverrResult* result, int sectionClass, int point);

    float GetShearStressY(CStaalKapSnittRec* load, int sectionClass, int point) override;
    float GetShearStressZ(CStaalKapSnittRec* load, int sectionClass, int point) override;
    float GetShearStressU(CStaalKapSnittRec* load, int sectionClass, int point);
    float GetShearStressV(CStaalKapSnittRec* load, int sectionClass, int point);
    float GetExactShearStressY(CStaalKapSnittRec* load, int sectionClass, int point) override;
    float GetExactShearStressZ(CStaalKapSnittRec* load, int sectionClass, int point) override;
    float GetExactShearStressU(CStaalKapSnittRec* load, int sectionClass, int point);
    float GetExactShearStressV(CStaalKapSnittRec* load, int sectionClass, int point);
    float GetTorsionStress(CStaalKapSnittRec* load, int sectionClass, int point) override;
    // Torsion coupled with flexure about v, the shear centre at u0 along u.
    float GetTorsionalBucklingForce(float e, float g, float length) override;

    float GetAlpha();

protected:
    // Fields 0-31 without the format set-up.
    void DescribeAngleFields(CKsDataExchange* pDX);
    // The leg classes and the angle rule; in class 4 the effective sections of passes 1-3.
    int ClassifyLegs(CKsRecordList* points, CStalKapTverrResult* result, CStaalMatKsRec* material);
    void ComputeEffectiveSection(CStalKapTverrResult* result, const float tip[2], const float root[2], int loadType);
    // V·S/(I·t) at a point for a force across y (alongY) or z, the first moments of the y/z forms.
    float ExactShear(float force, bool alongY, int point);
    float MomentOf(CStaalKapSnittRec* load, int field);

    // The axis system of the stress points last filled; the checks of a section fill them first.
    bool m_principal = false;

private:
    float m_f[fieldCount - firstValueField] = {};
};
