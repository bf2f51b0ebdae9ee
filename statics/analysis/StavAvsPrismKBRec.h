#pragma once

#include "StavAvsnittRec.h"

// The single segment of an analysis element copy: one geometry, with the type of the geometry it
// held before the last change cached (-2 never changed, -1 after a change). Owns nothing.
class CStavAvsPrismKBRec : public CStavAvsPrismRec {
    KS_DECLARE_SERIAL(CStavAvsPrismKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;
    int GetCachedType() const { return m_nCachedType; }

private:
    int m_nCachedType = -2;
};
