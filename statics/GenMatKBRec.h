#pragma once

#include "GenMatKsRec.h"

// The continuous beam's material (root list 114): the general material, copyable as a whole.
class CGenMatKBRec : public CGenMatKsRec {
    KS_DECLARE_SERIAL(CGenMatKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    bool IsCopyable() override { return true; }
};
