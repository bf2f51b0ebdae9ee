#pragma once

class CKsRecordInfo;

// The formats, defaults and limits the beam-and-column program gives the steel records of its
// documents, by the record type each class passes when it describes its fields: 741, 742 the
// material; 781, 788 the member capacity settings; 782, 783, 786, 787 the check results (formats
// only, valid under calculation-state bit 8). Other types and fields keep their class's.
void KsVertraSetupFieldFormats(CKsRecordInfo* info, int recordType);
// A program on these layers differs in a few of these fields: adjust answers false for a field
// kept as its class declares it and may change the flags of the others (null: none). Set at the
// program's start.
using KsFieldFormatAdjust = bool (*)(int recordType, int id, unsigned& flags);
void KsVertraSetFieldFormatAdjust(KsFieldFormatAdjust adjust);

namespace KsVertra {
// The calculation-state bit of the steel design results.
constexpr unsigned designState = 8;
}
