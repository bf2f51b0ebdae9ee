#pragma once

#include "StlProfil.h"

// The circular hollow section of outside diameter d and wall t: constants in closed form, class by
// d/t, no class 4 of its own, the tube's forms of EN 1993-1-1 6.2.9.1 (exponent 1.7, biaxial
// exponents 2). Eight stress points round the outside at 45° steps from the top, counter-clockwise
// seen with y to the right: 0 (0, R), 1 (−R/√2, R/√2), 2 (−R, 0), … , 7 (R/√2, R/√2).
class CStlProfil_Ror : public CStlProfil {
    KS_DECLARE_SERIAL(CStlProfil_Ror)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldSurface = 3,
        fieldA = 4,
        fieldMass = 5,
        fieldD = 6,
        fieldT = 7,
        fieldI = 8,
        fieldW = 9,
        fieldWp = 10,
        fieldIT = 11,
        fieldIw = 12,
        fieldShearArea = 13,
    };
    static constexpr int fieldCount = 14;

    // m = 0.1 d: 3m to the left, m below, d + 4m × d + 2m; the outer and inner circles.
    bool HasDrawing() override { return true; }
    void SetupDrawing(CKsDrawing* drawing, int flag) override;
    void DrawProfile(CKsDrawing* drawing, int flag) override;
    static void CalcDrawingExtents(CKsDrawing* drawing, float d);
    static void DrawShape(CKsDrawing* drawing, float d, float t, const std::string& name);
    static constexpr int stressPointCount = 8;
    static constexpr int recordType = 712;

    void DescribeFields(CKsDataExchange* pDX) override;
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;
    int GetFieldCount() override { return fieldCount; }
    int GetStressPointCount() override { return stressPointCount; }

    void ComputeDerivedValues() override;
    void ComputeSectionConstants() override;
    bool CanEdit() override { return true; }
    // Hot-finished a (a0 above f_y 420); cold-formed c (EN 1993-1-1 Table 6.2).
    int GetBucklingCurve(int axis, float fy) override;
    // Table 5.2: d/t against 50ε², 70ε², 90ε²; class 1 when nothing is compressed.
    int ClassifySection(CKsRecordList* points, CStalKapTverrResult* result, CStaalMatKsRec* material) override;
    float GetMaxThickness() override { return GetFieldFloat(fieldT); }
    float GetRadiusOfGyration(int axis) override;
    float GetSectionModulus(int axis, int sectionClass, CStalKapTverrResult* result) override;
    float GetSecondMoment(int, int, CStalKapTverrResult*) override { return GetFieldFloat(fieldI); }
    float GetTorsionConstant() override { return GetFieldFloat(fieldIT); }
    float GetWarpingConstant() override { return GetFieldFloat(fieldIw); }
    float GetArea(int, CStalKapTverrResult*) override { return GetFieldFloat(fieldA); }
    // 2A/π in classes 1 and 2 (EN 1993-1-1 6.2.6 (3) g), the stored shear area otherwise.
    float GetShearArea(int axis, int sectionClass) override;
    bool GetShearPart(int shearAxis, int sectionClass, CStalKapTverrResult* result, ShearPart& part) override;
    // A tube has no strong axis, so no lateral-torsional buckling.
    bool GetStrongAxis(int&) override { return false; }
    float GetExtremeFibreDistance(int) override { return GetFieldFloat(fieldD) / 2; }
    float GetStressPointY(int point) override;
    float GetStressPointZ(int point) override;

    float GetAxialStress(CStaalKapSnittRec* load, CStalKapTverrResult* result, int sectionClass, int point) override;
    float GetShearStressY(CStaalKapSnittRec* load, int sectionClass, int point) override;
    float GetShearStressZ(CStaalKapSnittRec* load, int sectionClass, int point) override;
    float GetExactShearStressY(CStaalKapSnittRec* load, int sectionClass, int point) override;
    float GetExactShearStressZ(CStaalKapSnittRec* load, int sectionClass, int point) override;
    float GetTorsionStress(CStaalKapSnittRec* load, int sectionClass, int point) override;
    float GetTorsionalBucklingForce(float e, float g, float length) override;
    float GetMaxShearStressZ(CKsRecordList* points, int count) override;

    // Elastically (class 3) the extreme fibre lies in the plane of the resultant moment, wherever
    // that falls between the stress points: σ = |N|/A + √(My² + Mz²)/W.
    bool CheckAxialBendingInteraction(CStaalKapSnittRec* load, CStalKapTverrResult* result, float fd,
                                      int sectionClass) override;
    float GetLargestComparisonStress(CStaalKapSnittRec* load, CStalKapTverrResult* result, float atPoints) override;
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
    // α = β = 2 when both moments act (6.41).
    bool GetBiaxialExponents(float n, float ratioY, float ratioZ, float& alpha, float& beta, int& caseCode) override;

private:
    // M_N,Rd = M_pl,Rd (1 − n^1.7) (6.2.9.1 (5)).
    float ReduceForAxial(float n, float momentRatio);
    float ExactShear(float v, int point, bool alongY);

    float m_f[fieldCount - firstValueField] = {};
};

// M_N,Rd/M_pl,Rd of a ring of outer and inner radius (any unit) carrying n = N/N_pl,Rd, fully
// plastic about a straight neutral line: 1 at n ≤ 0, 0 from n = 1.
float GetRingAxialMomentFactor(float outer, float inner, float n);
