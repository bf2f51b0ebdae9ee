#include "MinMaxRecords.h"

#include "KombinasjonerKBList.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsTverrElem.h"
#include "StatBjelkKsRec.h"

KsMinMaxRecords KsMinMaxRecords::Find(CKsTverrElem* section, int kind, CKsRecord* combination)
{
    KsMinMaxRecords found;
    if (!section)
        return found;
    auto at = [section](int listId, int index) -> CKsRecord* {
        CKsRecordList* list = section->GetList(listId);
        return list && index >= 0 && index < list->GetCount() ? list->GetRecord(index) : nullptr;
    };
    if (kind == oneCombination || kind == diagramCombination) {
        CStatBjelkKsRec* root = AsStatBjelkKsRec(section->GetRoot());
        auto* combinations = root ? dynamic_cast<CKombinasjonerKBList*>(root->GetList(KsList::combinations)) : nullptr;
        if (!combinations || !combination)
            return found;
        found.forces = at(KsList::sectionCombination, combinations->GetCalculatedIndex(combination));
        found.displacement = at(KsList::sectionDisplacement, combinations->GetSlsIndex(combination));
    } else if (kind == ultimateExtremes || kind == serviceabilityExtremes) {
        found.forces = at(KsList::sectionExtremes, kind);
        found.displacement = at(KsList::sectionDisplacementExtremes, 0);
    }
    return found;
}
