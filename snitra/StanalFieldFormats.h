#pragma once

class CKsRecordInfo;

// The formats, defaults and limits that the cross-section program gives the fields of the steel
// records it holds, by record type (741, 742 material; 751, 754 member; 752, 753 concentrated
// loads; 780, 781, 788 section forces and moment data; 782, 783, 786, 787 results; 1041 the
// program's material). Result fields are valid under calculation-state bit 1. Other types and
// fields keep what their classes declare.
void KsStanalSetupFieldFormats(CKsRecordInfo* info, int recordType);

namespace KsStanal {
// The calculation-state bit of the program's check results.
constexpr unsigned resultState = 1;
}
