#pragma once

#include "KnuteOpplKBElem.h"

class CKombKopiKBRec;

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

    // For a serviceability combination a copy of the displacement record of the combination
    // copy goes to the source support's record of the combination; the support forces are handed
    // over. True, doing nothing, without a source.
    bool TransferCombinationResult(CKsRecord* combination, CKombKopiKBRec* copy);

private:
    CKnuteOpplKBElem* m_pSource = nullptr;
};
