#pragma once

#include "KsRuntimeClass.h"

class CKsRecord;

// The member of a reference field: the target and, between reading and resolving, the index of
// the target in its list as stored. Does not own the target.
class CKsRecordPtr : public KsObject {
    KS_DECLARE_SERIAL(CKsRecordPtr)
public:
    // An object reference to the target, then its stored index.
    void Serialize(KsArchive& ar) override;
    CKsRecord* m_pRecord = nullptr;
    int m_nIndex = -1;
    int m_nObjectSchema = -1;
};

// One back-reference: the referring record and its field id (compared as 16 bits).
class CKsRecordRef : public KsObject {
    KS_DECLARE_SERIAL(CKsRecordRef)
public:
    CKsRecordRef() = default;
    CKsRecordRef(CKsRecord* referrer, int fieldId) : m_pRecord(referrer), m_nFieldId(fieldId) {}
    bool Matches(const CKsRecord* referrer, int fieldId) const
    {
        return m_pRecord == referrer && static_cast<unsigned short>(m_nFieldId) == static_cast<unsigned short>(fieldId);
    }
    // An object reference to the referring record, then the field id as 16 bits.
    void Serialize(KsArchive& ar) override;
    CKsRecord* m_pRecord = nullptr;
    int m_nFieldId = 0;
    int m_nObjectSchema = -1;
};
