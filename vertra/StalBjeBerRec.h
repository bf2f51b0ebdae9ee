#pragma once

#include "StaBjeBerInfo.h"
#include "StaBjeBerRec.h"

#include <cstdint>
#include <string>

// The calculation settings of a design document (root list 1211): the beam layer's statics
// options and the steel design's: design on, elastic or plastic section checks, a larger profile
// when a check fails, and the formula of the correction factors.
class CStalBjeBerRec : public CStaBjeBerRec {
    KS_DECLARE_SERIAL(CStalBjeBerRec)
    KS_DECLARE_RECORD_INFO()
public:
    // Field 9: the sections the last run that designed raised, one line "from\tto" each; not
    // bound to the dialog. Files of the older form (schema 510) have none.
    enum Field : int { fieldDesign = 5, fieldMethod = 6, fieldIncrease = 7, fieldFormula = 8, fieldRaised = 9 };
    static constexpr int raisedSchema = 511;
    enum Method : int { methodElastic = 0, methodPlastic = 1 };
    // Formula of the correction factors: the fire β factors, C_m by Annex A, C_m by Annex B.
    enum Formula : int { formulaFireBeta = 0, formulaAnnexA = 1, formulaAnnexB = 2 };
    // The calculation-state bit of the design results.
    static constexpr int designValid = 0x8;

    void DescribeFields(CKsDataExchange* pDX) override;
    bool CheckVersion(int& loadFlags) override;
    bool IsFieldStored(int id) override;
    void Serialize(KsArchive& ar) override;
    // The calculation with the steel design over it (KsBeamDesign::Run).
    int Run() override;

    bool IsDesignOn() { return GetFieldInt(fieldDesign) != 0; }
    int GetMethod() { return GetFieldInt(fieldMethod); }
    bool IsIncreaseOn() { return GetFieldInt(fieldIncrease) != 0; }
    int GetFormula() { return GetFieldInt(fieldFormula); }

private:
    std::int32_t m_bDesign = 0;
    std::int32_t m_nMethod = methodElastic;
    std::int32_t m_bIncrease = 0;
    std::int32_t m_nFormula = formulaAnnexB;
    std::string m_strRaised;
};

// The column layout of the settings behind dialog 506: the beam layer's columns 0 to 4, then
// columns 5 to 8 bound to fields 5 to 8.
class CStalBjeBerInfo : public CStaBjeBerInfo {
public:
    enum Column : int { colDesign = 5, colMethod, colIncrease, colFormula };
    void SetOwner(KsObject* owner) override;
};
