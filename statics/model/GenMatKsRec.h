#pragma once

#include "KsRecord.h"

#include <string>

// A material (root list 114): name, modulus of elasticity and density. A new density of the
// beam's material makes the root rebuild the computed self-weight, whatever the material's class;
// a derived class that reacts to its own changes calls this class's OnFieldChanged first.
class CGenMatKsRec : public CKsRecord {
    KS_DECLARE_SERIAL(CGenMatKsRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldName = 0, fieldModulus = 1, fieldDensity = 2 };
    void DescribeFields(CKsDataExchange* pDX) override;
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;
    float GetModulus() { return GetFieldFloat(fieldModulus); }  // MPa

private:
    std::string m_strName;
    float m_fModulus = 0;
    float m_fDensity = 0;
};
