#pragma once

#include "KnuteOpplKBElem.h"

struct KsNodeDisplacementEnvelope;
struct KsSupportForceEnvelope;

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

    // No extremes records: the extremes over the combinations are formed on the model's
    // supports, and a copy's would be made and freed unread on every run.
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;

    // For a serviceability combination the node's envelope of the combination's displacements
    // goes to the source support's record of the combination; the support forces are handed
    // over. True, doing nothing, without a source.
    bool TransferCombinationResult(CKsRecord* combination, const KsNodeDisplacementEnvelope& displacement,
                                   const KsSupportForceEnvelope& supportForces);

private:
    CKnuteOpplKBElem* m_pSource = nullptr;
};
