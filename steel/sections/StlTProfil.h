#pragma once

#include "StlProfil.h"

// The tee given by the flange b × tf, the web thickness tw, the total height h and the root
// radius r: one row of a tee table. A built-up (not rolled) tee computes its constants from its
// plates, without fillets; a rolled tee from the outline of EN 10055. Classifies its flange halves with the
// tee rule of EN 1993-1-1 Table 5.2, writes the class-4 effective section into the section result,
// never plastic. Bent about its strong axis it is checked for lateral-torsional buckling as a
// mono-symmetric section: z_j of its two plates, positive when the flange is compressed.
//
// The flange lies at the top; depth is measured down from its outer face, y from the web's centre
// line. Stress points, Y = y and Z = cz − depth: 0 flange tip (+b/2), 1 outer face on the centre
// line, 2 other flange tip, 3 web tip, 4 underside of the flange on the centre line, 5 web at the
// centroid. Plate parts, all outstands from point 1: the flange halves (0 towards point 0, 1
// towards point 2) and the web (2).
class CStlProfil_T : public CStlProfil {
    KS_DECLARE_SERIAL(CStlProfil_T)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldSurface = 3,
        fieldA = 4,
        fieldMass = 5,
        fieldH = 6,
        fieldB = 7,
        fieldTf = 8,
        fieldCz = 9,        // centroid below the outer face of the flange
        fieldIy = 10,
        fieldIz = 11,
        fieldWy = 12,       // at the web tip
        fieldWz = 13,
        fieldWy2 = 14,      // at the flange face
        fieldIT = 15,
        fieldIw = 16,
        fieldWpy = 17,
        fieldWpz = 18,
        fieldR = 19,
        fieldTw = 20,
        fieldWebArea = 21,
    };
    static constexpr int fieldCount = 22;

    // Flange at the top, m = 0.1 max(h, b): 4m to the left, m below, b + 5m × h + 4m; flange
    // tips rounded with r/2, the web tip's corners with r/4; centroid given as its height.
    bool HasDrawing() override { return true; }
    void SetupDrawing(CKsDrawing* drawing, int flag) override;
    void DrawProfile(CKsDrawing* drawing, int flag) override;
    static void CalcDrawingExtents(CKsDrawing* drawing, float h, float b);
    static void DrawShape(CKsDrawing* drawing, float h, float b, float tf, float tw, float centroid, float r,
                          const std::string& name);
    static constexpr int stressPointCount = 6;
    static constexpr int recordType = 716;

    void DescribeFields(CKsDataExchange* pDX) override;
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;
    int GetFieldCount() override { return fieldCount; }
    int GetStressPointCount() override { return stressPointCount; }

    void ComputeDerivedValues() override;
    void ComputeSectionConstants() override;
    // The constants of a rolled tee of EN 10055 from its outline (m): the flange's inner faces and
    // the web's faces slope 2 %, tf is measured at b/4 from a flange tip and tw at mid-height; root
    // radius r, toes r/2, the web tip's corners r3. cz from the flange's outer face; IT is ∫t³/3
    // along the tapered plates plus the junction's (tw/tf)(0.15 + 0.1 r/tf)D⁴, Iw the plates' own.
    struct RolledConstants {
        double a, cz, iy, iz, it, iw, wpy, wpz;
    };
    static RolledConstants ComputeRolledConstants(double h, double b, double tw, double tf, double r, double r3);
    bool CanEdit() override { return true; }
    int GetBucklingCurve(int, float) override { return 3; }
    int ClassifySection(CKsRecordList* points, CStalKapTverrResult* result, CStaalMatKsRec* material) override;
    bool GetFlangePartGeometry(CKsRecordList* points, int part, float& sigmaTip, float& sigmaRoot, float& c,
                               float& t, int stressMode) override;
    bool AllowsPlasticCheck(CStaalKapSnittRec*) override { return false; }
    float GetMaxThickness() override;
    float GetRadiusOfGyration(int axis) override;
    float GetSectionModulus(int axis, int sectionClass, CStalKapTverrResult* result) override;
    float GetSecondMoment(int axis, int sectionClass, CStalKapTverrResult* result) override;
    float GetTorsionConstant() override { return GetFieldFloat(fieldIT); }
    float GetWarpingConstant() override { return GetFieldFloat(fieldIw); }
    float GetArea(int sectionClass, CStalKapTverrResult* result) override;
    float GetShearArea(int axis, int sectionClass) override;
    bool GetWebForShearBuckling(float& area, float& slenderness, float& height, int axis) override;
    // The web's plane is the only plane of symmetry.
    bool IsSymmetricAbout(int axis) override { return axis != axisY; }
    float GetExtremeFibreDistance(int axis) override;
    float GetShearCentreDistance(int axis, bool fromCentroid) override;
    float GetMonosymmetryIntegral(int axis) override;
    bool CanComputeClass4() override { return true; }
    float GetStressPointY(int point) override;
    float GetStressPointZ(int point) override;
    int GetCompressedFlange(CKsRecordList* points) override;

    float GetShearStressY(CStaalKapSnittRec* load, int sectionClass, int point) override;
    float GetShearStressZ(CStaalKapSnittRec* load, int sectionClass, int point) override;
    float GetExactShearStressY(CStaalKapSnittRec* load, int sectionClass, int point) override;
    float GetExactShearStressZ(CStaalKapSnittRec* load, int sectionClass, int point) override;
    float GetTorsionStress(CStaalKapSnittRec* load, int sectionClass, int point) override;
    // Torsion coupled with flexure about z, the shear centre at cz − tf/2 along z.
    float GetTorsionalBucklingForce(float e, float g, float length) override;

private:
    void ComputeEffectiveSection(CStalKapTverrResult* result, const float root[3], float webTip, int loadType);

    float m_f[fieldCount - firstValueField] = {};
};
