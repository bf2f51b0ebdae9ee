#pragma once

#include "StavAvsnittRec.h"

#include <cstdint>

// The section division of a span (span list 123, one record): which result sections are
// presented. Field 0: 0 all, 1 every other, 2 every other and the four at each end. A change
// reaches the divisions of every span to the right; no result goes stale with it.
class CKSnittDelKBRec : public CKSnittDelRec {
    KS_DECLARE_SERIAL(CKSnittDelKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldMode = 0 };
    enum Mode : int { allSections = 0, everyOther = 1, everyOtherAndEnds = 2 };

    void DescribeFields(CKsDataExchange* pDX) override;
    unsigned GetFieldStateMask(int id) override { (void)id; return 0xFFFF; }
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;
    // Sets each section's presented flag (section field 1) by the mode.
    void ApplyDivision(CStavKsElem* span) override;

    static bool IsPresented(int mode, int index, int count);

private:
    std::int32_t m_nMode = allSections;
};
