#pragma once

#include "StlProfil.h"

// The rectangular or square hollow section of wall thickness t with rounded corners (outer radius
// r): one row of a hollow-section table, hot-finished, cold-formed or welded by its table's flags.
// The four walls are internal parts; flange-induced buckling is checked about both axes; torsion
// is carried by the closed cell.
//
// Stress points from the centre, y to the right and z upwards: 0 (0, h/2), 1 (−b/2, h/2),
// 2 (−b/2, 0), 3 (−b/2, −h/2), 4 (0, −h/2), 5 (b/2, −h/2), 6 (b/2, 0), 7 (b/2, h/2), and the inner
// corners 8 (t − b/2, h/2 − t), 9 (t − b/2, t − h/2), 10 (b/2 − t, t − h/2), 11 (b/2 − t, h/2 − t).
// Walls: 0 left from point 1 to 3, 1 top from 7 to 1, 2 right from 5 to 7, 3 bottom from 3 to 5;
// the effective lengths of a wall are measured from its first and its second corner.
class CStlProfil_HUP : public CStlProfil {
    KS_DECLARE_SERIAL(CStlProfil_HUP)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldSurface = 3,   // m²/m
        fieldA = 4,
        fieldMass = 5,      // kg/m
        fieldH = 6,
        fieldB = 7,
        fieldT = 8,
        fieldIy = 9,
        fieldIz = 10,
        fieldWy = 11,
        fieldWz = 12,
        fieldIT = 13,
        fieldWpy = 14,
        fieldWpz = 15,
        fieldR = 16,        // outer corner radius
        fieldShearArea = 17,
        fieldIw = 18,
    };
    static constexpr int fieldCount = 19;

    // The tube in the I's world window: two rounded rectangles (outer radius r, inner r − t), t
    // limited to min(h, b)/2. A rolled row without a radius is drawn with 2 t to 3 t.
    bool HasDrawing() override { return true; }
    void SetupDrawing(CKsDrawing* drawing, int flag) override;
    void DrawProfile(CKsDrawing* drawing, int flag) override;
    static void DrawShape(CKsDrawing* drawing, float h, float b, float t, float r, const std::string& name);
    static constexpr int stressPointCount = 12;
    static constexpr int recordType = 713;

    void DescribeFields(CKsDataExchange* pDX) override;
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;
    int GetFieldCount() override { return fieldCount; }
    int GetStressPointCount() override { return stressPointCount; }

    void ComputeDerivedValues() override;
    void ComputeSectionConstants() override;
    bool CanEdit() override { return true; }
    // The corner radius a rolled table gives when its row has none: 1.5t hot-finished; cold-formed
    // 3t above 10 mm, 2.5t above 6 mm, else 2t (EN 10219-2).
    float GetDefaultCornerRadius();
    int GetBucklingCurve(int axis, float fy) override;
    int ClassifySection(CKsRecordList* points, CStalKapTverrResult* result, CStaalMatKsRec* material) override;
    bool GetWebPartGeometry(CKsRecordList* points, int part, float& sigmaA, float& sigmaB, float& c, float& t,
                            int stressMode) override;
    float GetMaxThickness() override { return GetFieldFloat(fieldT); }
    float GetRadiusOfGyration(int axis) override;
    float GetSectionModulus(int axis, int sectionClass, CStalKapTverrResult* result) override;
    float GetSecondMoment(int axis, int sectionClass, CStalKapTverrResult* result) override;
    float GetTorsionConstant() override { return GetFieldFloat(fieldIT); }
    float GetWarpingConstant() override { return GetFieldFloat(fieldIw); }
    float GetArea(int sectionClass, CStalKapTverrResult* result) override;
    // A·b/(b + h) along y, A·h/(b + h) along z (EN 1993-1-1 6.2.6 (3) f).
    float GetShearArea(int axis, int sectionClass) override;
    bool GetWebForShearBuckling(float& area, float& slenderness, float& height, int axis) override;
    bool GetShearPart(int shearAxis, int sectionClass, CStalKapTverrResult* result, ShearPart& part) override;
    float GetExtremeFibreDistance(int axis) override;
    bool CanComputeClass4() override { return true; }
    float GetStressPointY(int point) override;
    float GetStressPointZ(int point) override;

    float GetShearStressY(CStaalKapSnittRec* load, int sectionClass, int point) override;
    float GetShearStressZ(CStaalKapSnittRec* load, int sectionClass, int point) override;
    float GetExactShearStressY(CStaalKapSnittRec* load, int sectionClass, int point) override;
    float GetExactShearStressZ(CStaalKapSnittRec* load, int sectionClass, int point) override;
    // |T|/C_t at every point, the stress at the wall's surface.
    float GetTorsionStress(CStaalKapSnittRec* load, int sectionClass, int point) override;
    // The torsional modulus C_t (m³) of EN 10210-2 Annex B; 0 without a cell.
    float GetTorsionModulus();
    float GetTorsionalBucklingForce(float e, float g, float length) override;
    float GetMaxShearStressZ(CKsRecordList* points, int count) override;
    // 1 top, 3 bottom (σN + σMy at points 0 and 4); 0 none.
    int GetCompressedFlange(CKsRecordList* points) override;
    // 2 left, 4 right (σN + σMz at points 2 and 6); 0 none.
    int GetCompressedWebSide(CKsRecordList* points);

    // EN 1993-1-1 6.2.9.1 (5) for hollow sections, on utilisations.
    bool ReducesMomentForAxialForce(int) override { return true; }
    float GetMomentResistanceNy(CStaalKapSnittRec* load, float n, float momentRatio) override;
    float GetMomentResistanceNz(CStaalKapSnittRec* load, float n, float momentRatio) override;
    float GetMomentResistanceNVy(CStaalKapSnittRec* load, float n, float shearRatio, float momentRatio,
                                 float& reducedRatio) override;
    float GetMomentResistanceNVz(CStaalKapSnittRec* load, float n, float shearRatio, float momentRatio,
                                 float& reducedRatio) override;
    float GetShearReducedResistance(CStaalKapSnittRec* load, float n, float ratio, float eta1, float eta2,
                                    int& flag) override;
    // u_V/(1 − u_T); from u_T = 1 on the base's u_V + u_T.
    float GetShearTorsionUtilisation(CStaalKapSnittRec* load, float shearRatio, float torsionRatio) override;
    // α = β = 1.66/(1 − 1.13n²), at most 6 (6.41).
    bool GetBiaxialExponents(float n, float ratioY, float ratioZ, float& alpha, float& beta, int& caseCode) override;
    // c/t of a wall (0 and 2 the webs, 1 and 3 the flanges) as the classification takes it.
    float GetWallSlenderness(int wall);
    // α of Table 5.2 for a wall bent in its own plane, from the plastic stress distribution under
    // the stress points' N; −1 for a wall not bent in its plane. biaxial: the other moment acts too.
    float GetWallPlasticAlpha(CKsRecordList* points, int wall, float fy, bool& biaxial);

private:
    float GetCornerOffset();
    // The cell's mid-line perimeter (m) and enclosed area (m²), corners at the mean radius.
    void MidLineCell(float& perimeter, float& area);
    // The effective section of one stress part (1 axial, 2 about y, 3 about z) from the effective
    // lengths measured from each wall's first and second corner (EN 1993-1-5 4.4): the gross
    // constants less the parts of the flat widths between those lengths.
    void StoreEffectiveSection(CStalKapTverrResult* result, const float lengths[4][2], int loadType);
    void ReduceWebsOnEffectiveFlanges(CKsRecordList* points, float epsilon, int pass, float lengths[4][2]);
    void StorePlasticValues(CStalKapTverrResult* result, int sectionClass, const float lengths[4][2]);
    float GetShare(bool web);

    bool m_noDefaultRadius = false;
    float m_f[fieldCount - firstValueField] = {};
};

// The exponent 1.66/(1 − 1.13n²) of EN 1993-1-1 (6.41) for hollow sections, at most 6; 6 where the
// denominator is not positive (n above 0.94) and already from n ≈ 0.80, where it passes 6.
float GetHollowBiaxialExponent(float n);
// u_V/(1 − u_T) of a closed section; from u_T ≥ 1 (or a value that is no number) u_V + u_T, so
// that the section fails through u_T and never by a division by zero or a negative.
float GetClosedShearTorsionUtilisation(float shearRatio, float torsionRatio);
