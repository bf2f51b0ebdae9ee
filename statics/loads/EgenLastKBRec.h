#pragma once

#include "LastKBRec.h"

// The computed self-weight load case: its loads follow from the spans' segments, their
// geometries' areas and the material's density, and are rebuilt by the program, never entered.
// Keeps the density it last read (kg/m³) and whether it was usable.
class CEgenLastKBRec : public CLastKBRec {
    KS_DECLARE_SERIAL(CEgenLastKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    static constexpr int idName = 1874;
    static constexpr const char* nameText = "Beregnet egenvekt";
    // q = A·ρ·g with A in mm², ρ in kg/m³ and g taken as 10 m/s² (a rounding up of 9.81 on the
    // safe side): A·ρ·1e-8 is kN/m.
    static constexpr double gravity = 10.0;

    bool IsSelfWeightCase() override { return true; }
    // As an ordinary case, with its own drawing flags.
    CKsChangeView* GetChangeView(int treeIndex, bool existingOnly) override;

    // The root's material density (field 2); valid when positive.
    bool ReadMaterialDensity();
    bool GetDensity(float& density);
    // add: the span's self-weight loads, one uniform load on a prismatic span, else one trapezoid
    // per segment; false without a valid density or where the span has no geometry. Remove: the
    // case's loads on the span go; true when there were any.
    bool ApplyToSpan(CStavKsElem* span, bool add);
    bool RebuildSpan(CStavKsElem* span);
    // Rebuilds every span with a segment that starts or ends with the geometry.
    bool OnGeometryChanged(CKsRecord* geometry);
    // Self-weight in kN/m of a geometry's area (field 2, mm²) at the density.
    static float LineLoad(CKsRecord* geometry, float density);

private:
    float m_fDensity = 0;  // kg/m³
    int m_bDensityValid = 0;
};
