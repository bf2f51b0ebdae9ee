/*
 * Extends a section with a list of displacement records, one per load copy, and hands finished
 * envelopes back to the section it was copied from. The list is created with the base class's
 * lists and grows, shrinks and empties along with the load case results. FindLoadCopyDisplacement
 * looks a record up by its load copy, and TransferCombinationResult writes to the source section's
 * records, not to the copy's own.
 */
#include "TverrsnittKopiKBElem.h"

#include "AppAdministrator.h"
#include "DisplacementResultRecords.h"
#include "ForceResultRecords.h"
#include "KombKopiKBRec.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "ResultRecords.h"

KS_IMPLEMENT_SERIAL(CTverrsnittKopiKBElem, CKsTverrElem, 510)

void CTverrsnittKopiKBElem::CreateSubLists()
{
    CKsTverrElem::CreateSubLists();
    m_pLoadCopyDisplacements = KsModel::MakeChildList(this, GetAdministrator(), KsList::sectionDisplacementCopies);
}

CKsRecord* CTverrsnittKopiKBElem::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    const int id = GetListId(list);
    if (id == KsList::sectionExtremes || id == KsList::sectionDisplacementExtremes)
        return nullptr;
    return CKsTverrElem::CreateListRecord(list, typeValue, fieldId);
}

CKsRecordList** CTverrsnittKopiKBElem::GetListRef(int listId)
{
    return listId == KsList::sectionDisplacementCopies ? &m_pLoadCopyDisplacements : CKsTverrElem::GetListRef(listId);
}

int CTverrsnittKopiKBElem::GetListId(CKsRecordList* list)
{
    // Without the null test, a null list would match the member while that is still null, before
    // CreateSubLists has run.
    return list && list == m_pLoadCopyDisplacements ? int(KsList::sectionDisplacementCopies)
                                                     : CKsTverrElem::GetListId(list);
}

void CTverrsnittKopiKBElem::AddLoadCaseResults(CKsRecord* loadCase, int index)
{
    CKsTverrElem::AddLoadCaseResults(loadCase, index);
    CKsRecordList* list = GetList(KsList::sectionDisplacementCopies);
    // Adding the same load case again leaves its existing displacement record in place, so lookup
    // and removal can stop at the first match.
    if (!list || FindLoadCopyDisplacement(loadCase))
        return;
    if (CKsRecord* record = CKsRecordList::GetAt(list->AddTail(nullptr)))
        record->SetFieldRecord(loadCase, CTverrKopiForskyLastRec::fieldLoadCopy);
}

void CTverrsnittKopiKBElem::RemoveLoadCaseResults(CKsRecord* loadCase, int index)
{
    CKsTverrElem::RemoveLoadCaseResults(loadCase, index);
    CKsRecordList* list = GetList(KsList::sectionDisplacementCopies);
    for (int i = 0; list && i < list->GetCount(); ++i)
        if (list->GetRecord(i)->GetFieldRecord(CTverrKopiForskyLastRec::fieldLoadCopy) == loadCase) {
            list->RemoveAt(i, 0, nullptr);
            return;
        }
}

void CTverrsnittKopiKBElem::ClearLoadCaseResults()
{
    CKsTverrElem::ClearLoadCaseResults();
    KsResultList::Clear(GetList(KsList::sectionDisplacementCopies));
}

CTverrKopiForskyLastRec* CTverrsnittKopiKBElem::FindLoadCopyDisplacement(CKsRecord* loads)
{
    CKsRecordList* list = GetList(KsList::sectionDisplacementCopies);
    // A null load copy finds nothing, even if some record has its load copy field empty.
    for (int i = 0; loads && list && i < list->GetCount(); ++i) {
        CKsRecord* record = list->GetRecord(i);
        if (record->GetFieldRecord(CTverrKopiForskyLastRec::fieldLoadCopy) == loads)
            return dynamic_cast<CTverrKopiForskyLastRec*>(record);
    }
    return nullptr;
}

bool CTverrsnittKopiKBElem::TransferCombinationResult(CKsRecord* combination, const KsSectionForceEnvelope& forces,
                                                      const KsSectionDisplacementEnvelope& displacement)
{
    if (!m_pSource)
        return true;
    float position = 0;
    // The lookup requires a position argument, but its value is not read here.
    auto* to = dynamic_cast<CTKombKBSnittRec*>(m_pSource->FindSectionForces(combination, -1, position));
    // Forces go over first: if the displacements fail below, the result is false although the
    // source already holds the new forces.
    if (!to || !to->TakeOverFrom(combination, forces))
        return false;
    // Other combinations end here with success, and their displacement envelope is ignored.
    if (!KsCalcType::IsServiceability(KsModel::CombinationType(combination)))
        return true;
    auto* toDisplacement = dynamic_cast<CTverrForskyKBRec*>(m_pSource->FindCombinationDisplacement(combination));
    return toDisplacement && toDisplacement->TakeOverFrom(combination, displacement);
}
