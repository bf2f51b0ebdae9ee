#include "KsResultChoice.h"

#include "KsModelIds.h"
#include "KsRecord.h"
#include "KsRecordList.h"

CKsRecord* KsChooseResultRecord(CKsRecord* row, int recordList, KsRowRecord selection, CKsRecord* combination,
                                int index)
{
    if (!row)
        return nullptr;
    if (selection == KsRowRecord::row)
        return row;
    CKsRecordList** slot = row->GetListRef(recordList);
    CKsRecordList* results = slot ? *slot : nullptr;
    if (!results)
        return nullptr;
    if (selection == KsRowRecord::byCombination) {
        for (int i = 0; i < results->GetCount(); ++i)
            if (CKsRecord* r = results->GetRecord(i); r && combination && r->GetFieldRecord(0) == combination)
                return r;
        return nullptr;
    }
    if (recordList == KsList::sectionExtremes) {
        for (int i = 0; i < results->GetCount(); ++i)
            if (CKsRecord* r = results->GetRecord(i); r && r->GetFieldInt(1) == index)
                return r;
        return nullptr;
    }
    return index >= 0 && index < results->GetCount() ? results->GetRecord(index) : nullptr;
}
