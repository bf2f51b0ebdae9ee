#pragma once

#include "GenMatKsRec.h"

// The continuous beam's material (root list 114): the general material whose density change
// makes the root rebuild the computed self-weight.
class CGenMatKBRec : public CGenMatKsRec {
    KS_DECLARE_SERIAL(CGenMatKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    bool IsCopyable() override { return true; }
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;
};
