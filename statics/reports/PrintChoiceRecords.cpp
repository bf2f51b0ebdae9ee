#include "PrintChoiceRecords.h"

#include "AppAdministrator.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsRecordList.h"

KS_IMPLEMENT_SERIAL(CFeltValgRec, CKsRecord, 510)
KS_IMPLEMENT_SERIAL(CKombValgRec, CKsRecord, 510)
KS_IMPLEMENT_SERIAL(CStaBjeUtsRec, CKsRecord, 510)

namespace {
CKsRecord* insertChoice(CKsRecordList* list, int index)
{
    if (!list)
        return nullptr;
    KsPosition position = index >= 0 && index < list->GetCount() ? list->InsertAtIndex(index, nullptr)
                                                                  : list->AddTail(nullptr);
    return CKsRecordList::GetAt(position);
}

void removeChoice(CKsRecordList* list, int index)
{
    if (list && index >= 0 && index < list->GetCount())
        list->RemoveAtIndex(index);
}
}

void CFeltValgRec::DescribeFields(CKsDataExchange* pDX)
{
    CKsRecord::DescribeFields(pDX);
    SetInfoFlags(pDX, infoKeepsCalcState);
    AddBoolField(pDX, &m_bPrintSections, fieldPrintSections, KsField::hasDefault, 0, 0);
}

bool CKombValgRec::IsFileWithoutSpanChoices() const
{
    return GetDocument() && GetFileVersion() <= lastVersionWithoutSpanChoices;
}

void CKombValgRec::OnAttach(bool reading)
{
    CKsRecord::OnAttach(reading);
    // An undo step restores the span choices itself; only a new choice and an old file get them.
    const bool oldFile = reading && g_nOperationMode == ksModeReading && IsFileWithoutSpanChoices();
    if (reading && !oldFile)
        return;
    CKsRecordList* spans = KsModel::RootList(this, KsList::spans);
    // Filled up, never beyond: a file's records are attached more than once while it is read.
    while (m_pSpanChoices && spans && m_pSpanChoices->GetCount() < spans->GetCount())
        AddSpanChoice();
}

bool CKombValgRec::CheckVersion(int& loadFlags)
{
    if (!CKsRecord::CheckVersion(loadFlags))
        return false;
    if (IsFileWithoutSpanChoices())
        loadFlags |= loadWithoutSpanChoices;
    return true;
}

bool CKombValgRec::IsChildStored(CKsRecordList* list)
{
    if (list && list == m_pSpanChoices && IsFileWithoutSpanChoices())
        return false;
    return CKsRecord::IsChildStored(list);
}

void CKombValgRec::DescribeFields(CKsDataExchange* pDX)
{
    using namespace KsField;
    CKsRecord::DescribeFields(pDX);
    SetInfoFlags(pDX, infoKeepsCalcState);
    AddRecordField(pDX, &m_combination, fieldCombination, 0);
    AddBoolField(pDX, &m_bSummary, fieldSummary, hasDefault, 0, 0);
    AddBoolField(pDX, &m_bSectionCurves, fieldSectionCurves, hasDefault, 0, 0);
    AddBoolField(pDX, &m_bReactions, fieldReactions, hasDefault, 0, 0);
    AddBoolField(pDX, &m_bDeflections, fieldDeflections, hasDefault, 0, 0);
    AddBoolField(pDX, &m_bDeflectionCurves, fieldDeflectionCurves, hasDefault, 0, 0);
}

void CKombValgRec::CreateSubLists()
{
    CKsRecord::CreateSubLists();
    m_pSpanChoices = KsModel::MakeChildList(this, nullptr, KsList::list1213, true);
}

CKsRecord* CKombValgRec::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    if (list && list == m_pSpanChoices)
        return new CFeltValgRec;
    return CKsRecord::CreateListRecord(list, typeValue, fieldId);
}

CKsRecordList** CKombValgRec::GetListRef(int listId)
{
    return listId == KsList::list1213 ? &m_pSpanChoices : CKsRecord::GetListRef(listId);
}

int CKombValgRec::GetListId(CKsRecordList* list)
{
    return list && list == m_pSpanChoices ? KsList::list1213 : CKsRecord::GetListId(list);
}

CKsRecord* CKombValgRec::GetReferencedRecord(int id, int storedIndex)
{
    if (id == fieldCombination)
        return KsModel::RootListRecord(this, KsList::combinations, storedIndex);
    return CKsRecord::GetReferencedRecord(id, storedIndex);
}

void CKombValgRec::AddSpanChoice()
{
    insertChoice(m_pSpanChoices, -1);
}

void CKombValgRec::InsertSpanChoice(int index)
{
    if (CKsRecord* choice = insertChoice(m_pSpanChoices, index))
        choice->SetFieldBool(1, CFeltValgRec::fieldPrintSections);
}

void CKombValgRec::RemoveSpanChoice(int index)
{
    removeChoice(m_pSpanChoices, index);
}

void CStaBjeUtsRec::DescribeFields(CKsDataExchange* pDX)
{
    CKsRecord::DescribeFields(pDX);
    SetInfoFlags(pDX, infoKeepsCalcState);
}

void CStaBjeUtsRec::CreateSubLists()
{
    CKsRecord::CreateSubLists();
    m_pSpanChoices = KsModel::MakeChildList(this, nullptr, KsList::list1213, true);
    m_pCombinationChoices = KsModel::MakeChildList(this, nullptr, KsList::printCombinations, true);
}

CKsRecord* CStaBjeUtsRec::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    if (list && list == m_pSpanChoices)
        return new CFeltValgRec;
    if (list && list == m_pCombinationChoices)
        return new CKombValgRec;
    return CKsRecord::CreateListRecord(list, typeValue, fieldId);
}

CKsRecordList** CStaBjeUtsRec::GetListRef(int listId)
{
    switch (listId) {
    case KsList::list1213: return &m_pSpanChoices;
    case KsList::printCombinations: return &m_pCombinationChoices;
    default: return CKsRecord::GetListRef(listId);
    }
}

int CStaBjeUtsRec::GetListId(CKsRecordList* list)
{
    if (list && list == m_pSpanChoices)
        return KsList::list1213;
    if (list && list == m_pCombinationChoices)
        return KsList::printCombinations;
    return CKsRecord::GetListId(list);
}

CKombValgRec* CStaBjeUtsRec::GetCombinationChoice(int index)
{
    CKsRecordList* list = m_pCombinationChoices;
    return list && index >= 0 && index < list->GetCount() ? dynamic_cast<CKombValgRec*>(list->GetRecord(index))
                                                          : nullptr;
}

void CStaBjeUtsRec::AppendSpanChoice()
{
    insertChoice(m_pSpanChoices, -1);
    for (int i = 0; m_pCombinationChoices && i < m_pCombinationChoices->GetCount(); ++i)
        if (CKombValgRec* choice = GetCombinationChoice(i))
            choice->AddSpanChoice();
}

void CStaBjeUtsRec::InsertSpanChoice(int index)
{
    insertChoice(m_pSpanChoices, index);
    for (int i = 0; m_pCombinationChoices && i < m_pCombinationChoices->GetCount(); ++i)
        if (CKombValgRec* choice = GetCombinationChoice(i))
            choice->InsertSpanChoice(index);
}

void CStaBjeUtsRec::RemoveSpanChoice(int index)
{
    removeChoice(m_pSpanChoices, index);
    for (int i = 0; m_pCombinationChoices && i < m_pCombinationChoices->GetCount(); ++i)
        if (CKombValgRec* choice = GetCombinationChoice(i))
            choice->RemoveSpanChoice(index);
}

void CStaBjeUtsRec::AddCombinationChoice(CKsRecord* combination, int index)
{
    if (CKsRecord* choice = insertChoice(m_pCombinationChoices, index))
        choice->SetFieldRecord(combination, CKombValgRec::fieldCombination);
}

void CStaBjeUtsRec::RemoveCombinationChoice(CKsRecord* combination, int index)
{
    if (index >= 0) {
        removeChoice(m_pCombinationChoices, index);
        return;
    }
    for (int i = 0; combination && m_pCombinationChoices && i < m_pCombinationChoices->GetCount(); ++i)
        if (m_pCombinationChoices->GetRecord(i)->GetFieldRecord(CKombValgRec::fieldCombination) == combination) {
            m_pCombinationChoices->RemoveAtIndex(i);
            return;
        }
}
