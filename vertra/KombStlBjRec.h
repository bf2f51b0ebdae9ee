#pragma once

#include "KombKBRec.h"
#include "KombinasjonerKBList.h"

#include <cstdint>

// The load combinations of a design document (root list 119): the beam layer's list.
class CKombinDimensKBList : public CKombinasjonerKBList {
    KS_DECLARE_SERIAL(CKombinDimensKBList)
};

// One steel load combination: the beam layer's combination with the steel temperature of a fire
// combination (field 3, °C). Only ultimate (type 0) and fire (type 8) combinations are designed.
class CKombStlBjRec : public CKombKBRec {
    KS_DECLARE_SERIAL(CKombStlBjRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldTemperature = 3 };
    // Files before this program version lack the temperature.
    static constexpr int temperatureVersion = 613;

    void DescribeFields(CKsDataExchange* pDX) override;
    bool CheckVersion(int& loadFlags) override;
    bool IsFieldStored(int id) override;

    // Type 0 or 8.
    static bool IsDesigned(int type);
    bool IsDesigned() { return IsDesigned(GetFieldInt(fieldType)); }
    float GetTemperature() { return GetFieldFloat(fieldTemperature); }

private:
    float m_fTemperature = 20;
};
