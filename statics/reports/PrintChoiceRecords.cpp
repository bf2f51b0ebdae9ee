#include "PrintChoiceRecords.h"

#include "AppAdministrator.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "ResultRecords.h"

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

namespace {
CStaBjeUtsRec::Generator* g_generator = nullptr;
}

void CStaBjeUtsRec::SetGenerator(Generator* generator)
{
    g_generator = generator;
}

CStaBjeUtsRec::Generator* CStaBjeUtsRec::GetGenerator()
{
    return g_generator;
}

void CStaBjeUtsRec::DescribeFields(CKsDataExchange* pDX)
{
    using namespace KsField;
    CKsRecord::DescribeFields(pDX);
    SetInfoFlags(pDX, infoKeepsCalcState);
    std::int32_t* flags[] = {
        &m_bMaterial, &m_bGeometry, &m_bGeometryFigure, &m_bLoads, &m_bLoadFigures, &m_bCombinations,
        &m_bCombinationFigures, &m_bSlsDisplacements, &m_bSlsDisplacementCurves, &m_bUlsSummary, &m_bSlsSummary,
        &m_bUnused11, nullptr, &m_bUnused13, &m_bSlsCurves, &m_bUlsCurves, &m_bUlsReactions, &m_bSlsReactions,
    };
    for (int id = 0; id < fieldCount; ++id) {
        if (id == fieldCombination) {
            AddRecordField(pDX, &m_combination, fieldCombination, 0);
            continue;
        }
        const bool on = id != fieldCombinationFigures && id != fieldUnused11;
        AddBoolField(pDX, flags[id], id, hasDefault, 0, on ? 1 : 0);
    }
}

CKsRecord* CStaBjeUtsRec::GetReferencedRecord(int id, int storedIndex)
{
    if (id == fieldCombination)
        return KsModel::RootListRecord(this, KsList::combinations, storedIndex);
    return CKsRecord::GetReferencedRecord(id, storedIndex);
}

bool CStaBjeUtsRec::IsFileWithoutCombinationChoices() const
{
    return GetDocument() && GetFileVersion() <= lastVersionWithoutCombinationChoices;
}

bool CStaBjeUtsRec::CheckVersion(int& loadFlags)
{
    if (!CKsRecord::CheckVersion(loadFlags))
        return false;
    if (IsFileWithoutCombinationChoices())
        loadFlags |= loadWithoutCombinationChoices;
    return true;
}

bool CStaBjeUtsRec::IsChildStored(CKsRecordList* list)
{
    if (list && list == m_pCombinationChoices && IsFileWithoutCombinationChoices())
        return false;
    return CKsRecord::IsChildStored(list);
}

void CStaBjeUtsRec::OnAttach(bool reading)
{
    CKsRecord::OnAttach(reading);
    // An old file stored no combination choices: each combination gets one. Filled up, never
    // twice: a file's records are attached more than once while it is read.
    if (!reading || g_nOperationMode != ksModeReading || !IsFileWithoutCombinationChoices())
        return;
    CKsRecordList* combinations = KsModel::RootList(this, KsList::combinations);
    for (int i = 0; combinations && m_pCombinationChoices && i < combinations->GetCount(); ++i)
        if (CKsRecord* combination = combinations->GetRecord(i); !FindCombinationChoice(combination))
            AddCombinationChoice(combination, -1);
}

CTovPrintFile* CStaBjeUtsRec::GenerateReport()
{
    return g_generator ? g_generator->GenerateReport(*this) : nullptr;
}

bool CStaBjeUtsRec::HasInputFigures()
{
    return GetFlag(fieldGeometryFigure) || GetFlag(fieldLoadFigures) || GetFlag(fieldCombinationFigures);
}

bool CStaBjeUtsRec::HasResultFigures()
{
    return GetFlag(fieldSlsDisplacementCurves) || GetFlag(fieldSlsCurves) || GetFlag(fieldUlsCurves);
}

bool CStaBjeUtsRec::IsCombinationSelected(int n)
{
    CKsRecord* combination = KsModel::RootListRecord(this, KsList::combinations, n);
    CKombValgRec* choice = combination ? FindCombinationChoice(combination) : nullptr;
    return choice && (choice->GetFieldInt(CKombValgRec::fieldSectionCurves) != 0 ||
                      choice->GetFieldInt(CKombValgRec::fieldDeflectionCurves) != 0);
}

void CStaBjeUtsRec::PrintResultFigures(CTovPrintFile& file, int combination)
{
    if (g_generator)
        g_generator->PrintResultFigures(*this, file, combination);
}

CKombValgRec* CStaBjeUtsRec::FindCombinationChoice(CKsRecord* combination)
{
    for (int i = 0; combination && m_pCombinationChoices && i < m_pCombinationChoices->GetCount(); ++i)
        if (m_pCombinationChoices->GetRecord(i)->GetFieldRecord(CKombValgRec::fieldCombination) == combination)
            return GetCombinationChoice(i);
    return nullptr;
}

void CStaBjeUtsRec::RemoveAllCombinationChoices()
{
    if (m_pCombinationChoices)
        while (m_pCombinationChoices->GetCount() > 0)
            m_pCombinationChoices->RemoveAtIndex(m_pCombinationChoices->GetCount() - 1);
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
    // A new span is chosen in the envelopes, not in the single combinations.
    if (CKsRecord* choice = insertChoice(m_pSpanChoices, -1))
        choice->SetFieldBool(1, CFeltValgRec::fieldPrintSections);
    for (int i = 0; m_pCombinationChoices && i < m_pCombinationChoices->GetCount(); ++i)
        if (CKombValgRec* choice = GetCombinationChoice(i))
            choice->AddSpanChoice();
}

void CStaBjeUtsRec::InsertSpanChoice(int index)
{
    if (CKsRecord* choice = insertChoice(m_pSpanChoices, index))
        choice->SetFieldBool(1, CFeltValgRec::fieldPrintSections);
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
    if (index < 0)
        index = KsResultList::OrderedIndex(m_pCombinationChoices, combination, CKombValgRec::fieldCombination);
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

// Bindings ---------------------------------------------------------------------------------------

void CStaBjeUtsInfo::SetOwner(KsObject* owner)
{
    CKsSpreadInfo::SetOwner(owner);
    auto* root = dynamic_cast<CKsRecord*>(owner);
    CKsRecordList* list = root ? KsModel::RootList(root, KsList::printSelection) : nullptr;
    auto* record = list && list->GetCount() > 0 ? dynamic_cast<CStaBjeUtsRec*>(list->GetRecord(0)) : nullptr;
    SetMainSource(record);
    RemoveAllColumns();
    if (!record)
        return;
    for (int column = 0; column < CStaBjeUtsRec::fieldCount; ++column)
        SetColumn(column, column, -1, nullptr);
    CKsRecordList* spans = record->GetSpanChoices();
    for (int j = 0; spans && j < spans->GetCount(); ++j)
        SetDerivedColumn(firstSpanColumn + j, CFeltValgRec::fieldPrintSections, spans->GetRecord(j));
}

void CStaBjeKombUtsInfo::SetOwner(KsObject* owner)
{
    CKsSpreadInfo::SetOwner(owner);
    auto* root = dynamic_cast<CKsRecord*>(owner);
    CKsRecordList* print = root ? KsModel::RootList(root, KsList::printSelection) : nullptr;
    auto* record = print && print->GetCount() > 0 ? dynamic_cast<CStaBjeUtsRec*>(print->GetRecord(0)) : nullptr;
    CKsRecordList* choices = record ? record->GetCombinationChoices() : nullptr;
    SetMainSource(choices);
    RemoveAllColumns();
    if (!choices)
        return;
    CKsRecordList* combinations = KsModel::RootList(root, KsList::combinations);
    SetColumn(0, CKombValgRec::fieldCombination, 1, combinations);
    SetColumn(1, CKombValgRec::fieldCombination, 0, combinations);
    for (int field = CKombValgRec::fieldSummary; field <= CKombValgRec::fieldDeflectionCurves; ++field)
        SetColumn(1 + field, field, -1, nullptr);
    CKsRecordList* spans = record->GetSpanChoices();
    for (int j = 0; spans && j < spans->GetCount(); ++j)
        SetDerivedColumn(firstSpanColumn + j, CFeltValgRec::fieldPrintSections, nullptr);
}

CKsRecord* CStaBjeKombUtsInfo::GetSubRecord(int column, CKsRecord* rowRecord)
{
    auto* choice = dynamic_cast<CKombValgRec*>(rowRecord);
    CKsRecordList* spans = choice ? choice->GetSpanChoices() : nullptr;
    const int j = column - firstSpanColumn;
    return spans && j >= 0 && j < spans->GetCount() ? spans->GetRecord(j) : nullptr;
}
