#pragma once

#include "StaalMatEuroRec.h"

#include <cstdint>

// The material of the checked member: the Eurocode steel material with the fire-design switch
// (field 16) and the steel temperature (field 17, °C) that the member check takes into the
// material's working fire state for the duration of a check.
class CStaalMatAnalRec : public CStaalMatEuroRec {
    KS_DECLARE_SERIAL(CStaalMatAnalRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldFireDesign = 16, fieldFireTemperature = 17 };
    static constexpr int recordType = 1041;
    // Files before this program version store neither field.
    static constexpr int fireVersion = 613;

    void DescribeFields(CKsDataExchange* pDX) override;
    bool IsFieldStored(int id) override;

    bool IsFireDesign() { return GetFieldInt(fieldFireDesign) != 0; }
    // The working fire state from fields 16 and 17; ResetTemperature ends it.
    void ApplyFireSettings();

    // The material's rows under "TOVW Stålanalyse_EU Materialdata"; a paste reads them whole first.
    bool IsCopyable() override { return true; }
    KsDataObject* CreateClipboardData() override;
    void Paste(KsDataObject* data) override;

private:
    std::int32_t m_bFireDesign = 0;
    float m_fFireTemperature = 20;
};
