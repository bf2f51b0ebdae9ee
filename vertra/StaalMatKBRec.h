#pragma once

#include "StaalMatEuroRec.h"

// The steel material of a design document (the one record of root list 114): the Eurocode
// material with this program's formats, defaults and limits.
class CStaalMatKBRec : public CStaalMatEuroRec {
    KS_DECLARE_SERIAL(CStaalMatKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    void DescribeFields(CKsDataExchange* pDX) override;
};
