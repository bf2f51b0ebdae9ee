#pragma once

#include "KsRecord.h"

#include <cstdint>

// The calculation settings of a continuous beam (the one record of root list 1211): what the
// calculation command runs. Run validates, analyses and answers the document's new calculation
// state.
class CStaBjeBerRec : public CKsRecord {
    KS_DECLARE_SERIAL(CStaBjeBerRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldStatics = 0, fieldSecondOrder = 1, fieldDisplacements = 2, fieldInitialCurvature = 3, fieldPlanes = 4,
    };
    // Calculation state bits of the document.
    enum State : int { staticsValid = 0x2, displacementsValid = 0x4, bothPlanes = 0x1000, secondOrder = 0x2000 };
    enum Message : int {
        msgNoUltimate = 1854, msgNoServiceability = 1855, msgRunFailed = 1857, msgInputChanged = 1858,
    };

    void DescribeFields(CKsDataExchange* pDX) override;
    bool CheckVersion(int& loadFlags) override;
    bool IsFieldStored(int id) override;

    // The new calculation state, or 0 when the validation or the analysis failed.
    virtual int Run();

private:
    std::int32_t m_bStatics = 1;
    std::int32_t m_bSecondOrder = 0;
    std::int32_t m_bDisplacements = 1;
    std::int32_t m_bInitialCurvature = 0;
    std::int32_t m_nPlanes = 0;
};
