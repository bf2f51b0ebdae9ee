#pragma once

#include "KnuteOpplKBElem.h"

// A node of a run's analysis model (root list 1264): a copy of an input support, or an
// intermediate node where an element is cut. Remembers its source support and does not own it;
// never reaches the input model's bookkeeping.
class CKnuteKopiKBElem : public CKnuteOpplKBElem {
    KS_DECLARE_SERIAL(CKnuteKopiKBElem)
    KS_DECLARE_RECORD_INFO()
public:
    // Every field and the freedoms of the support, without its span on the right.
    bool InitFromSupport(CKnuteOpplKBElem* support);
    // At the reference support's abscissa + x (mm), free in every direction: only the input
    // supports restrain the beam.
    bool InitIntermediate(CKnuteOpplKBElem* reference, float x);

    CKnuteOpplKBElem* GetSource() const { return m_pSource; }

private:
    CKnuteOpplKBElem* m_pSource = nullptr;
};
