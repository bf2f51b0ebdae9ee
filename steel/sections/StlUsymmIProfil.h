#pragma once

#include "StlIProfil.h"

// The I section symmetric about z only: top flange bo × tfo (fields 8, 9 of the I), bottom
// flange bu × tfu, web tw; its constants are those of the three rectangles (the root radius takes
// no part in them). Keeps the I's mechanics and stress-point numbering; replaces what depends on
// the two flanges, and answers the questions of a section without symmetry about y: the extreme
// fibre, the shear centre, the monosymmetry distance and the flexural-torsional critical force.
//
// cz and cs are measured downwards from the top edge; Wy (field 14) is the bottom fibre's
// modulus, Wy2 the top fibre's. Stress points as the I's with y = ±bo/2 at the top tips, ±bu/2 at
// the bottom tips and z from the centroid: cz at the top, cz − h at the bottom.
class CStlUsymm_I_Profil : public CStlProfil_I {
    KS_DECLARE_SERIAL(CStlUsymm_I_Profil)
    KS_DECLARE_RECORD_INFO()
public:
    // Both flanges at their own sizes, cz and cs measured from the top: a world window bmax + 6e
    // wide and h + 5e high with 5e to the left and 2e below, e = 0.1 max(h, bmax).
    void SetupDrawing(CKsDrawing* drawing, int flag) override;
    void DrawProfile(CKsDrawing* drawing, int flag) override;
    static void CalcDrawingExtents(CKsDrawing* drawing, float h, float bmax);
    static void DrawShape(CKsDrawing* drawing, float h, float bo, float tfo, float bu, float tfu, float tw, float r,
                          float cz, float cs, const std::string& name);
    enum Field : int {
        fieldBo = fieldB,
        fieldTfo = fieldTf,
        fieldBu = 20,
        fieldTfu = 21,
        fieldCz = 22,
        fieldWy2 = 23,
        fieldCs = 24,
    };
    static constexpr int fieldCount = 25;

    void DescribeFields(CKsDataExchange* pDX) override;
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;
    int GetFieldCount() override { return fieldCount; }

    void ComputeDerivedValues() override;
    void ComputeSectionConstants() override;
    // Rolled: none (−1); welded: b about y and c about z up to tfo 40 mm, else c and d.
    int GetBucklingCurve(int axis, float fy) override;
    int ClassifySection(CKsRecordList* points, CStalKapTverrResult* result, CStaalMatKsRec* material) override;
    // The web: σ at points 5 and 1, c = h, t = r + (tfo + tfu)/2.
    bool GetWebPartGeometry(CKsRecordList* points, int part, float& sigmaA, float& sigmaB, float& c, float& t,
                            int stressMode) override;
    // Outstands 0, 1 of the top flange (bo/2), 2, 3 of the bottom flange (bu/2); t = r + tw/2.
    bool GetFlangePartGeometry(CKsRecordList* points, int part, float& sigmaTip, float& sigmaRoot, float& c,
                               float& t, int stressMode) override;
    bool AllowsPlasticCheck(CStaalKapSnittRec* load) override;
    float GetMaxThickness() override;
    float GetSectionModulus(int axis, int sectionClass, CStalKapTverrResult* result) override;
    // Ao + Au along y, A − Ao − Au along z: the welded case for every table, so that a rolled
    // row never divides a shear force by a zero area.
    float GetShearArea(int axis, int sectionClass) override;
    bool GetWebForShearBuckling(float& area, float& slenderness, float& height, int axis) override;
    bool GetShearPart(int shearAxis, int sectionClass, CStalKapTverrResult* result, ShearPart& part) override;
    bool IsSymmetricAbout(int axis) override { return axis != axisY; }
    float GetExtremeFibreDistance(int axis) override;
    float GetShearCentreDistance(int axis, bool fromCentroid) override;
    float GetMonosymmetryIntegral(int) override { return 0; }
    // ψ = Io/(Io + Iu) with the sign set, Iu/(Io + Iu) without; zj = 0.4hs(2ψ − 1) for ψ > 0.5,
    // else 0.5hs(2ψ − 1).
    float GetMonosymmetryDistance(int axis, bool sign) override;
    float GetStressPointY(int point) override;
    float GetStressPointZ(int point) override;
    float GetExactShearStressY(CStaalKapSnittRec* load, int sectionClass, int point) override;
    float GetExactShearStressZ(CStaalKapSnittRec* load, int sectionClass, int point) override;
    float GetTorsionStress(CStaalKapSnittRec* load, int sectionClass, int point) override;
    // The smaller root of (1 − z0²/i0²)N² − (Ncr,z + NT)N + Ncr,z·NT = 0; 0 without IT or Iw.
    float GetTorsionalBucklingForce(float e, float g, float length) override;
    // The exact plastic M_N about the centroid of the three plates, for the signs of N and M: the
    // rule (6.36) of the doubly symmetric I overestimates it when compression meets a moment that
    // compresses the smaller flange. The class-2 section with an effective web takes its own
    // (GetEffectiveWebReducedRatio).
    float GetMomentResistanceNy(CStaalKapSnittRec* load, float n, float momentRatio) override;
    float GetMomentResistanceNz(CStaalKapSnittRec* load, float n, float momentRatio) override;
    // The reduction for N above, then the web's share for shear (the smaller flange at hs keeps
    // its moment), then f_y by von Mises.
    float GetMomentResistanceNVy(CStaalKapSnittRec* load, float n, float shearRatio, float momentRatio,
                                 float& reducedRatio) override;
    float GetHeightToWidthRatio() override;

protected:
    float GetFlangesArea() override;
    KsEffectiveWebI GetEffectiveWebPlates(bool topCompressed) override;

private:
    // The three plates, z from the bottom fibre, centred on the web.
    std::vector<KsPlate> Plates();
    void StoreEffectiveSection(CStalKapTverrResult* result, float portion1, float portion2, const float p[4],
                               int loadType);
    // Wpl about y (equal-area axis wherever it lies) and z, and the flange values, of the section
    // with the given outstands and web lengths against the bottom and top flanges.
    void StoreOwnPlasticValues(CStalKapTverrResult* result, const float outstands[4], float webBottom, float webTop);
    float GetWebPlasticAlphaOfMono(CKsRecordList* points, float fy);
    // α of the four outstands in the plastic distribution under N and M_z (−1 without M_z), and
    // whether it compresses each one's tip; biaxial: M_y acts too.
    void GetOutstandPlasticAlphasOfMono(CKsRecordList* points, float fy, float alphas[4], bool tips[4],
                                        bool& biaxial);

    float m_g[fieldCount - CStlProfil_I::fieldCount] = {};
};
