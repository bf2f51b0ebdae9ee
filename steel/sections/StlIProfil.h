#pragma once

#include "EffectiveWeb.h"
#include "StlProfil.h"

// The doubly symmetric rolled or welded I or H section given by h, b, tf, tw and the root radius
// r: one row of an I table. Computes its constants with the four root fillets, chooses its
// buckling curves, classifies itself for the stresses of a load and writes the class-2 section
// with an effective web or the class-4 effective section into the section result.
//
// Stress points, y to the right and z upwards from the centroid: 0 (b/2, h/2), 1 (0, h/2),
// 2 (−b/2, h/2), 3 (0, 0), 4 (b/2, −h/2), 5 (0, −h/2), 6 (−b/2, −h/2), 7 (0, h/2 − tf),
// 8 (0, tf − h/2). Plate parts: the web (internal part 0) and the flange halves (outstands 0 top
// +y, 1 top −y, 2 bottom +y, 3 bottom −y), their widths measured from the web centre line.
class CStlProfil_I : public CStlProfil {
    KS_DECLARE_SERIAL(CStlProfil_I)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldSurface = 3,   // m²/m
        fieldA = 4,
        fieldWebArea = 5,
        fieldMass = 6,      // kg/m
        fieldH = 7,
        fieldB = 8,
        fieldTf = 9,
        fieldR = 10,
        fieldTw = 11,
        fieldIy = 12,
        fieldIz = 13,
        fieldWy = 14,
        fieldWz = 15,
        fieldWpy = 16,
        fieldWpz = 17,
        fieldIT = 18,
        fieldIw = 19,
    };
    static constexpr int fieldCount = 20;
    static constexpr int stressPointCount = 9;
    static constexpr int recordType = 711;

    // String ids of a value field's description; its symbol is at + 2 and its unit at + 3.
    static int GetDescriptionId(int field);

    void DescribeFields(CKsDataExchange* pDX) override;
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;
    int GetFieldCount() override { return fieldCount; }
    int GetStressPointCount() override { return stressPointCount; }

    void ComputeDerivedValues() override;
    void ComputeSectionConstants() override;
    bool CanEdit() override { return true; }
    int GetBucklingCurve(int axis, float fy) override;
    int ClassifySection(CKsRecordList* points, CStalKapTverrResult* result, CStaalMatKsRec* material) override;
    // The web: σa at point 5 (bottom), σb at point 1 (top), c = h, t = tf + r.
    bool GetWebPartGeometry(CKsRecordList* points, int part, float& sigmaA, float& sigmaB, float& c, float& t,
                            int stressMode) override;
    // Outstand j: tip at point 2j, root at point 1 (top) or 5 (bottom), c = b/2, t = r + tw/2.
    bool GetFlangePartGeometry(CKsRecordList* points, int part, float& sigmaTip, float& sigmaRoot, float& c,
                               float& t, int stressMode) override;
    float GetMaxThickness() override;
    float GetRadiusOfGyration(int axis) override;
    float GetSectionModulus(int axis, int sectionClass, CStalKapTverrResult* result) override;
    float GetSecondMoment(int axis, int sectionClass, CStalKapTverrResult* result) override;
    float GetTorsionConstant() override { return GetFieldFloat(fieldIT); }
    float GetWarpingConstant() override { return GetFieldFloat(fieldIw); }
    float GetArea(int sectionClass, CStalKapTverrResult* result) override;
    float GetShearArea(int axis, int sectionClass) override;
    bool GetWebForShearBuckling(float& area, float& slenderness, float& height, int axis) override;
    bool GetShearPart(int shearAxis, int sectionClass, CStalKapTverrResult* result, ShearPart& part) override;
    float GetExtremeFibreDistance(int axis) override;
    bool CanComputeClass4() override { return true; }
    float GetStressPointY(int point) override;
    float GetStressPointZ(int point) override;
    int GetCompressedFlange(CKsRecordList* points) override;

    // Mean shear stresses where the plate carries the force: Vy in the flanges (not at the
    // centroid), Vz in the web (not at the flange tips).
    float GetShearStressY(CStaalKapSnittRec* load, int sectionClass, int point) override;
    float GetShearStressZ(CStaalKapSnittRec* load, int sectionClass, int point) override;
    // τ = V·S/(I·t) with the gross I.
    float GetExactShearStressY(CStaalKapSnittRec* load, int sectionClass, int point) override;
    float GetExactShearStressZ(CStaalKapSnittRec* load, int sectionClass, int point) override;
    // τ = |T|·t/IT, t the plate at the point (the fillet junction's D at the web points).
    float GetTorsionStress(CStaalKapSnittRec* load, int sectionClass, int point) override;
    // Classes 3 and 4 with b·tf/(hw·tw) < 0.6.
    bool NeedsExactShearStress(int sectionClass) override;
    // The nine points' components at once, each as the point functions give it.
    void FormStressValues(CStaalKapSnittRec* load, CStalKapTverrResult* result, int sectionClass, bool eurocode,
                          bool torsion, KsStressValues& values) override;
    void FormShearStressValues(CStaalKapSnittRec* load, int sectionClass, KsStressValues& values) override;

    // EN 1993-1-1 6.2.9.1 with a = min((A − 2b·tf)/A, 0.5), on utilisations; the class-2 section
    // with an effective web takes its own plastic M_N (GetEffectiveWebReducedRatio).
    bool ReducesMomentForAxialForce(int) override { return true; }
    float GetMomentResistanceNy(CStaalKapSnittRec* load, float n, float momentRatio) override;
    float GetMomentResistanceNz(CStaalKapSnittRec* load, float n, float momentRatio) override;
    float GetMomentResistanceNVy(CStaalKapSnittRec* load, float n, float shearRatio, float momentRatio,
                                 float& reducedRatio) override;
    float GetMomentResistanceNVz(CStaalKapSnittRec* load, float n, float shearRatio, float momentRatio,
                                 float& reducedRatio) override;
    float GetShearReducedResistance(CStaalKapSnittRec* load, float n, float ratio, float eta1, float eta2,
                                    int& flag) override;
    // α = 2, β = max(1, 5n) when both moments act (case 4).
    bool GetBiaxialExponents(float n, float ratioY, float ratioZ, float& alpha, float& beta, int& caseCode) override;

    bool IsISection() override { return true; }
    float GetHeightToWidthRatio() override;

    // The section drawn to scale with its dimensions (lengths in m, texts in mm), through the
    // two static operations that the input dialog also calls with the typed values.
    bool HasDrawing() override { return true; }
    void SetupDrawing(CKsDrawing* drawing, int flag) override;
    void DrawProfile(CKsDrawing* drawing, int flag) override;
    // The world window: the section with 3e to its left and e below, e = 0.1 max(h, b), on a
    // 700 × 700 picture with margins of 40.
    static void SetupSectionDrawing(CKsDrawing* drawing, float h, float b);
    // Outline with the four root fillets, the dimension arrows, the name and the two centre
    // marks; every pen, brush and text setting restored. tf is limited to h/2, tw to b/2. With
    // sloped flanges each flange tip is a quarter circle of radius tf (the INP's tapered flanges).
    static void DrawSection(CKsDrawing* drawing, float h, float b, float tf, float tw, float r,
                            const std::string& name, bool slopedFlanges = false);

protected:
    // The area of both flanges, 2·b·tf.
    virtual float GetFlangesArea();
    // Class 1-4 from the web and flange classes of pass 0; writes the class-2 effective web or
    // the plastic values of the class-4 section into the result. Portions are measured from the
    // outer fibres, outstands from the web centre line.
    int ResolveSectionClass(CKsRecordList* points, CStalKapTverrResult* result, int webClass, int flangeClass,
                            const float portions[2], const float outstands[4], float epsilon);
    // The plates of the section with an effective web, the top flange compressed (M_y > 0) or
    // the bottom one.
    virtual KsEffectiveWebI GetEffectiveWebPlates(bool topCompressed);
    // The utilisation against M_N,Rd about the axis (2 y, 3 z) where the classification left the
    // class-2 section with an effective web in the load's result: about y that section formed
    // anew under the load's N, about z with the least web, ε of the material of the section that
    // owns the load; never above M_pl,Rd of the result (fields 34, 35). False where the result
    // holds no such section.
    bool GetEffectiveWebReducedRatio(CStaalKapSnittRec* load, int axis, float n, float momentRatio, float& ratio);
    // Aeff, the centroid shift and Ieff of the class-4 section for one load type (1 axial,
    // 2 bending about y, 3 bending about z), root fillets left out.
    void ComputeEffectiveSection(CStalKapTverrResult* result, float portion1, float portion2,
                                 const float outstands[4], int loadType);

private:
    // α of the web under the plastic stress distribution of EN 1993-1-1 Table 5.2 from σMy at the
    // top and bottom web roots (points 1 and 5) and σN at the centroid (point 3); −1 when the web
    // is not bent about y.
    float GetWebPlasticAlpha(float bendingTop, float bendingBottom, float axial, float fy);
    // α of the four outstands in the plastic distribution under N and M_z (−1 without M_z), and
    // whether it compresses each one's tip: from the stresses of N, M_y at the top fibre and M_z at
    // the +y tips (MPa). biaxial: M_y acts too.
    void GetOutstandPlasticAlphas(float axial, float bendingTop, float bendingZ, float fy, float alphas[4],
                                  bool tips[4], bool& biaxial);
    // Whether the row's class keeps this class's stress points and point functions, which the
    // forming above repeats at once.
    bool FormsOwnStressValues();
    // (A − flanges)/A, the web's share of the area; 0 without an area.
    float GetWebShare();
    // Plastic moduli of a section of the given flange widths and web lengths (measured along
    // the web from the bottom and top flanges) into result fields 34-37.
    void StorePlasticValues(CStalKapTverrResult* result, const float outstands[4], float webBottom, float webTop,
                            bool ownWpz);

    float m_f[fieldCount - firstValueField] = {};
};

// The rows of INP tables: constants as the table gives them, never computed.
class CStlINPProfil : public CStlProfil_I {
    KS_DECLARE_SERIAL(CStlINPProfil)
    KS_DECLARE_RECORD_INFO()
public:
    void ComputeSectionConstants() override {}
    // The I's picture with sloped flange tips.
    void DrawProfile(CKsDrawing* drawing, int flag) override;
};

// The rows of the HEA family.
class CStlHEAProfil : public CStlProfil_I {
    KS_DECLARE_SERIAL(CStlHEAProfil)
    KS_DECLARE_RECORD_INFO()
};
