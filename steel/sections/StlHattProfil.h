#pragma once

#include "SectionStrips.h"
#include "StlProfil.h"

#include <vector>

// The hat section: a closed cell of two webs of thickness tw standing at the edges of the narrower
// flange, and a top (bo × tfo) and a bottom (bu × tfu) flange; the wider flange projects equally
// beyond both webs. Symmetric about z only; its constants are those of the four rectangles (the
// radius takes no part). cz and cs are measured downwards from the top edge; Wy is the bottom
// fibre's modulus, Wy2 the top fibre's.
//
// Stress points from the centroid, y to the right, z upwards: 0 (bo/2, cz), 1 under the top flange
// at the +y web (at the outstand root when the top is wider, else at the web's inner face),
// 2 (0, cz), 3 as 1 on the −y side, 4 (−bo/2, cz), 5 (bmin/2, 0), 6 (−bmin/2, 0), 7 (bu/2, cz − h),
// 8 above the bottom flange at the +y web (as 1), 9 (0, cz − h), 10 as 8 on the −y side,
// 11 (−bu/2, cz − h). Internal parts: 0 the −y web (from 10 up to 3), 1 the top plate between the
// webs (3 to 1), 2 the +y web (1 down to 8), 3 the bottom plate (8 to 10); outstands of the wider
// flange: 0 top +y, 1 top −y, 2 bottom −y, 3 bottom +y, from the outer face of their web.
class CStlProfil_HATT : public CStlProfil {
    KS_DECLARE_SERIAL(CStlProfil_HATT)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldSurface = 3,   // m²/m
        fieldA = 4,
        fieldWebArea = 5,
        fieldMass = 6,      // kg/m
        fieldH = 7,
        fieldBo = 8,
        fieldBu = 9,
        fieldTfo = 10,
        fieldTfu = 11,
        fieldR = 12,
        fieldTw = 13,
        fieldCz = 14,
        fieldIy = 15,
        fieldIz = 16,
        fieldWy = 17,
        fieldWy2 = 18,
        fieldWz = 19,
        fieldWpy = 20,
        fieldWpz = 21,
        fieldIT = 22,
        fieldIw = 23,
        fieldCs = 24,
    };
    static constexpr int fieldCount = 25;

    // The mono-symmetric I's world window for h and bmax; the outer contour with the fillets of
    // the wider flange and the cell as a second contour. Centroid and shear centre are given as
    // heights above the bottom.
    bool HasDrawing() override { return true; }
    void SetupDrawing(CKsDrawing* drawing, int flag) override;
    void DrawProfile(CKsDrawing* drawing, int flag) override;
    static void DrawShape(CKsDrawing* drawing, float h, float bo, float tfo, float tw, float bu, float tfu,
                          float centroid, float shearCentre, float r, const std::string& name);
    static constexpr int stressPointCount = 12;
    static constexpr int recordType = 717;

    void DescribeFields(CKsDataExchange* pDX) override;
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;
    int GetFieldCount() override { return fieldCount; }
    int GetStressPointCount() override { return stressPointCount; }

    void ComputeDerivedValues() override;
    // Wpy about the axis that halves the area, wherever it lies.
    void ComputeSectionConstants() override;
    bool CanEdit() override { return true; }
    // Rolled: none (−1); welded: b when the largest of bo/tfo, h/tw, bu/tfu is 30 or more, else c.
    int GetBucklingCurve(int axis, float fy) override;
    int ClassifySection(CKsRecordList* points, CStalKapTverrResult* result, CStaalMatKsRec* material) override;
    bool GetWebPartGeometry(CKsRecordList* points, int part, float& sigmaA, float& sigmaB, float& c, float& t,
                            int stressMode) override;
    bool GetFlangePartGeometry(CKsRecordList* points, int part, float& sigmaTip, float& sigmaRoot, float& c,
                               float& t, int stressMode) override;
    bool AllowsPlasticCheck(CStaalKapSnittRec* load) override;
    float GetMaxThickness() override;
    float GetRadiusOfGyration(int axis) override;
    float GetSectionModulus(int axis, int sectionClass, CStalKapTverrResult* result) override;
    float GetSecondMoment(int axis, int sectionClass, CStalKapTverrResult* result) override;
    float GetTorsionConstant() override { return GetFieldFloat(fieldIT); }
    float GetWarpingConstant() override { return GetFieldFloat(fieldIw); }
    float GetArea(int sectionClass, CStalKapTverrResult* result) override;
    // Ao + Au along y, the webs 2·tw·hw along z: the welded case for every table, so that a rolled
    // row never divides a shear force by a zero area.
    float GetShearArea(int axis, int sectionClass) override;
    bool GetWebForShearBuckling(float& area, float& slenderness, float& height, int axis) override;
    bool IsSymmetricAbout(int axis) override { return axis != axisY; }
    float GetExtremeFibreDistance(int axis) override;
    float GetShearCentreDistance(int axis, bool fromCentroid) override;
    float GetMonosymmetryIntegral(int axis) override;
    bool CanComputeClass4() override { return true; }
    float GetStressPointY(int point) override;
    float GetStressPointZ(int point) override;

    float GetShearStressY(CStaalKapSnittRec* load, int sectionClass, int point) override;
    float GetShearStressZ(CStaalKapSnittRec* load, int sectionClass, int point) override;
    float GetExactShearStressY(CStaalKapSnittRec* load, int sectionClass, int point) override;
    float GetExactShearStressZ(CStaalKapSnittRec* load, int sectionClass, int point) override;
    // The cell's shear flow |T|/(2·Am·t), Am = d·hs; |T|·t/IT at the edges of the wider flange; the
    // largest (point −1) the most of all points.
    float GetTorsionStress(CStaalKapSnittRec* load, int sectionClass, int point) override;
    float GetTorsionalBucklingForce(float e, float g, float length) override;
    float GetMaxShearStressZ(CKsRecordList* points, int count) override;
    // 1 top, 3 bottom (σN + σMy at points 2 and 9); 0 none.
    int GetCompressedFlange(CKsRecordList* points) override;
    // 2 the −y web, 4 the +y web (σN + σMz at points 6 and 5); 0 none.
    int GetCompressedWebSide(CKsRecordList* points);

    bool ReducesMomentForAxialForce(int) override { return true; }

    float GetMomentResistanceNy(CStaalKapSnittRec* load, float n, float momentRatio) override;
    float GetMomentResistanceNz(CStaalKapSnittRec* load, float n, float momentRatio) override;
    float GetMomentResistanceNVy(CStaalKapSnittRec* load, float n, float shearRatio, float momentRatio,
                                 float& reducedRatio) override;
    float GetMomentResistanceNVz(CStaalKapSnittRec* load, float n, float shearRatio, float momentRatio,
                                 float& reducedRatio) override;
    float GetShearReducedResistance(CStaalKapSnittRec* load, float n, float ratio, float eta1, float eta2,
                                    int& flag) override;
    float GetShearTorsionUtilisation(CStaalKapSnittRec* load, float shearRatio, float torsionRatio) override;
    bool GetBiaxialExponents(float n, float ratioY, float ratioZ, float& alpha, float& beta, int& caseCode) override;
    float GetHeightToWidthRatio() override;

private:
    // The plates of the section (y from the −y edge of the wider flange, z from the bottom) with
    // the portions of the four internal parts ([part][0] from its first end, [1] from its second)
    // and the outstand widths.
    std::vector<KsPlate> Plates(const float portions[4][2], const float outstands[4]);
    // The plates of the whole section.
    std::vector<KsPlate> GrossPlates();
    void StoreEffectiveSection(CStalKapTverrResult* result, const float portions[4][2], const float outstands[4],
                               int loadType);
    void StorePlasticValues(CStalKapTverrResult* result, const float portions[4][2], const float outstands[4]);
    float GetWebSlenderness();
    float GetPlateSlenderness(int part);
    float GetOutstandSlenderness(int part);

    float m_f[fieldCount - firstValueField] = {};
};
