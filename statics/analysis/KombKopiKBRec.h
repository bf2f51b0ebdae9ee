#pragma once

#include "KombKBRec.h"

class CKsRecordList;
class CLastKopiKBRec;
struct LoadPatternRun;

// The working copy of a combination for one run (root list 1262): refers to the combination it
// copies and owns one entry of its own, the run's load copy at factor 1. Entries of span-wise load
// cases are expanded per span behind that entry while the patterns are enumerated and removed
// again. The combination results collected on the element copies are keyed by this record.
class CKombKopiKBRec : public CKombKBRec {
    KS_DECLARE_SERIAL(CKombKopiKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    bool IsWorkingCopy() override { return true; }

    // Copies the type, with the notification of a retyped combination, and adds the entry of the
    // run's load copy (kind permanent, factors 1, 1, ψ 1). The index is not used.
    bool CopyFrom(CKombKsRec* combination, CLastKopiKBRec* loads, int index);
    // One step of the enumeration: the next pending per-span entry (own entries from ownPos on),
    // else the next entry of the source (sourcePos); a leaf when neither is left.
    bool EnumerateEntries(LoadPatternRun& run, int sourcePos, int ownPos, bool permanentOnly);

    CKombKsRec* GetSource() { return m_pSource; }

private:
    CKombKsRec* m_pSource = nullptr;  // lives in list 119 for the whole run
};
