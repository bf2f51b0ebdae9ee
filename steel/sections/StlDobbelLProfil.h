#pragma once

#include "StlLProfil.h"

// Two identical angles back to back, their vertical legs touching on the symmetry plane and the
// horizontal legs pointing outwards: one row of the double-angle table, made from a single angle.
// Its constants are the single angle's made into the pair's (Iz, IT and Iw those of two angles
// each on its own: conservative); symmetric about z, no principal axes of its own, classified leg
// by leg with the angle rule.
//
// y from the symmetry plane, z up from the lower face of the horizontal legs. Stress points,
// Y = y and Z = z − cz: 0 and 1 top of the vertical legs on the plane, 2 tip of the right
// horizontal leg (lower face), 3 and 4 heel on the plane, 5 tip of the left horizontal leg, 6 and
// 7 inner corners of the right and left angle. Plate parts, outstands from the heel: 0 left
// vertical, 1 left horizontal, 2 right vertical, 3 right horizontal.
class CStlDobbel_L_Profil : public CStlProfil_L {
    KS_DECLARE_SERIAL(CStlDobbel_L_Profil)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldRolled = 32 };
    static constexpr int fieldCount = 33;

    // The two angles mirrored about the plane x = 0, m = 0.1 max(2b, h); cy is the single angle's.
    void SetupDrawing(CKsDrawing* drawing, int flag) override;
    void DrawProfile(CKsDrawing* drawing, int flag) override;
    static void CalcDrawingExtents(CKsDrawing* drawing, float h, float b);
    static void DrawShape(CKsDrawing* drawing, float h, float b, float t, float cz, float cy, float r,
                          const std::string& name, bool rolled);

    void DescribeFields(CKsDataExchange* pDX) override;
    int GetFieldCount() override { return fieldCount; }
    // The rolled answer of the angle the row was made from.
    bool IsRolled() override { return GetFieldInt(fieldRolled) != 0; }
    // Named "2 * " and the angle's name, takes its h, b, t, r and rolled answer in one undo action
    // and derives the pair's values; false and nothing changed for any profile but a single angle.
    bool CreateFromAngle(CStlProfil* angle);
    // "2 * " and the angle's name.
    static std::string NameOfPair(const std::string& angle);

    void ComputeDerivedValues() override;
    void ComputeSectionConstants() override;
    int ClassifySection(CKsRecordList* points, CStalKapTverrResult* result, CStaalMatKsRec* material) override;
    bool GetFlangePartGeometry(CKsRecordList* points, int part, float& sigmaTip, float& sigmaRoot, float& c,
                               float& t, int stressMode) override;
    float GetShearArea(int axis, int sectionClass) override;
    bool UsesPrincipalAxes() override { return false; }
    float GetStressPointY(int point) override;
    float GetStressPointZ(int point) override;
    int GetCompressedFlange(CKsRecordList* points) override;
    float GetShearStressY(CStaalKapSnittRec* load, int sectionClass, int point) override;
    float GetShearStressZ(CStaalKapSnittRec* load, int sectionClass, int point) override;
    float GetExactShearStressY(CStaalKapSnittRec* load, int sectionClass, int point) override;
    float GetExactShearStressZ(CStaalKapSnittRec* load, int sectionClass, int point) override;
    float GetTorsionStress(CStaalKapSnittRec* load, int sectionClass, int point) override;
    // Torsion coupled with flexure about z, the shear centre at t/2 − cz along z.
    float GetTorsionalBucklingForce(float e, float g, float length) override;

private:
    void ComputePairEffectiveSection(CStalKapTverrResult* result, const float tip[4], const float root[4], int loadType);

    std::int32_t m_bRolled = 0;
};
