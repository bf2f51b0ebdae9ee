#pragma once

#include "GenMatKsRec.h"

#include <cstdint>
#include <string>

class CStalGeomQuery;

// The steel material of a design document: grade, strengths and moduli, and while a fire
// combination is checked the steel temperature with the reduction of strength and stiffness
// (EN 1993-1-2 Table 3.1). Every member refers to it. The temperature and the fire flag live in
// memory only; the run record sets them around each fire combination.
// Units: strengths and moduli MPa, density kg/m³, temperature °C.
class CStaalMatKsRec : public CGenMatKsRec {
    KS_DECLARE_SERIAL(CStaalMatKsRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldName = 0,
        fieldE = 1,
        fieldDensity = 2,
        fieldFy = 3,        // f_y for t ≤ 40 mm; the user's value for grade 0
        fieldGammaM0 = 4,
        fieldG = 5,
        fieldGrade = 6,     // 0 "Ukjent" (user values) or 1-26
        fieldFu = 7,        // f_u for t ≤ 40 mm
    };
    // Columns of the fire table.
    enum FireColumn : int { fireYield = 0, fireModulus = 1, fireProportional = 2 };
    // Which partial factor GetMaterialFactor answers outside fire.
    enum Factor : int { factorM0 = 0, factorM1 = 1 };
    // Thickness columns of the grade table: t ≤ 40 mm and 40 < t ≤ 80 mm.
    enum ThicknessColumn : int { upTo40 = 0, upTo80 = 1 };

    static constexpr int gradeCount = 26;
    static constexpr int firstGradeNameId = 21273;
    // Files before this program version stored neither the grade nor f_u.
    static constexpr int gradeVersion = 613;
    // Document warning: a plate thicker than the grade table allows, or a grade without a yield
    // strength for the plate (message 22157 naming the grade and the thickness).
    static constexpr unsigned warnThickness = 1024;
    static constexpr int msgNoStrengthForThickness = 22157;
    static constexpr double roomTemperature = 20.0;

    // One row of EN 1993-1-1 Table 3.1.
    struct Grade {
        const char* name;
        float fy[2];
        float fu[2];
    };
    // The row of a grade 1-26; null for 0 (user values) and any other number.
    static const Grade* FindGrade(int grade);
    // String-table id of a grade's name, 0 for none.
    static int GetGradeNameId(int grade);

    CStaalMatKsRec();

    void DescribeFields(CKsDataExchange* pDX) override;
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;
    void OnAttach(bool reading) override;
    bool CheckVersion(int& loadFlags) override;
    bool IsFieldStored(int id) override;

    // f_y for the profile of the geometry (null: t taken as 0), times k_y,θ when reduce is set.
    // 0 with the warning when the grade has no yield strength for the plate (see HasStrengthFor).
    double GetYieldStrength(CStalGeomQuery* geometry, bool reduce);
    // Whether EN 1993-1-1 Table 3.1 gives the grade a yield strength for the profile's thickest
    // plate: not above 80 mm, nor above 40 mm for the grades without a 40 < t ≤ 80 column. Grade 0
    // (the user's values) always has one. Nothing is checked with a material that has none.
    bool HasStrengthFor(CStalGeomQuery* geometry);
    // Shows the warning that names the grade and the thickness, once per calculation.
    void WarnNoStrengthFor(CStalGeomQuery* geometry);
    double GetElasticModulus(bool reduce);
    double GetShearModulus(bool reduce);
    // The modulus the statics reads: E × k_E,θ.
    double GetModulus() { return GetElasticModulus(true); }
    // E / f_y, both reduced when asked; 0 when f_y ≤ 1.
    double GetModulusRatio(CStalGeomQuery* geometry, bool reduce);
    virtual double GetEpsilon(CStalGeomQuery* geometry, bool fire, bool reduce);
    virtual double GetEta(CStalGeomQuery* geometry);
    virtual double GetMaterialFactor(bool fire, int which);

    double GetTemperature() const { return m_dTemperature; }
    bool IsFireActive() const { return m_bFire; }
    // Sets the fire flag and the steel temperature of a fire combination.
    void SetFireTemperature(double temperature);
    // Back to 20 °C and no fire.
    void ResetTemperature();

    double GetYieldReduction() { return GetFireReductionFactor(m_dTemperature, fireYield); }
    double GetModulusReduction() { return GetFireReductionFactor(m_dTemperature, fireModulus); }
    double GetProportionalLimitReduction() { return GetFireReductionFactor(m_dTemperature, fireProportional); }
    double GetFireReductionFactor(double temperature, int column) const;

    // The grade's f_y and f_u of a thickness column; f_y from field 3 and f_u from field 7 for
    // grade 0. f_u is multiplied by k_y,θ.
    double GetGradeYieldStrength(int column);
    double GetGradeUltimateStrength(int column);

protected:
    // The caller's flags for the dependent stores of a user edit; their type bits are the store's own.
    static unsigned DependentFlags(unsigned flags);
    bool IsReadFromFileBefore(int version) const;

    float m_fFy;
    float m_fGammaM0;
    float m_fG;
    std::int32_t m_nGrade;
    float m_fFu;

private:
    double m_dTemperature = roomTemperature;
    bool m_bFire = false;
};
