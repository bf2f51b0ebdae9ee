#pragma once

// The one rule by which a result table, on the screen or in the report, picks the record a row
// shows: the row itself, the row's record of a combination, or the record at an envelope index.

#include "KsPrintTables.h"

class CKsRecord;

// The record of the row's result list (recordList) that the selection names; null when there is
// none. Section extremes (list 141) are numbered by their field 1, the other lists by position.
CKsRecord* KsChooseResultRecord(CKsRecord* row, int recordList, KsRowRecord selection, CKsRecord* combination,
                                int index);
