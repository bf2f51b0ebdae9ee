#pragma once

class CKsRecordInfo;

// The formats, defaults and limits the beam-and-column program gives the steel records of its
// documents, by the record type each class passes when it describes its fields: 741, 742 the
// material; 781, 788 the member capacity settings; 782, 783, 786, 787 the check results (formats
// only, valid under calculation-state bit 8). Other types and fields keep their class's.
void KsVertraSetupFieldFormats(CKsRecordInfo* info, int recordType);

namespace KsVertra {
// The calculation-state bit of the steel design results.
constexpr unsigned designState = 8;
}
