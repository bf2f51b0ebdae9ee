#include "LastKsRec.h"

#include "AppAdministrator.h"
#include "EnkLastKsRec.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "ResultRecords.h"
#include "StavKsElem.h"
#include "TekKjoringRec.h"

KS_IMPLEMENT_SERIAL(CLastKsRec, CKsRecord, 510)

void CLastKsRec::OnAttach(bool reading)
{
    if (!reading) {
        if (KsModel::MayKeepResults(this, reading))
            if (CTekKjoringRec* root = KsModel::TekRoot(this))
                root->AddLoadCaseResults(this, -1);
        SetFieldRecord(nullptr, fieldCombination);
        SetFieldRecord(nullptr, fieldSource);
    }
    CKsRecord::OnAttach(reading);
}

void CLastKsRec::OnDetach(bool closing)
{
    if (!closing && g_nOperationMode != ksModeUndoing && g_nOperationMode != ksModeClosing && !IsBeingReplaced() &&
        KsModel::IsInModel(this))
        if (CTekKjoringRec* root = KsModel::TekRoot(this))
            root->RemoveLoadCaseResults(this, -1);
    CKsRecord::OnDetach(closing);
}

void CLastKsRec::DescribeFields(CKsDataExchange* pDX)
{
    CKsRecord::DescribeFields(pDX);
    AddRecordField(pDX, &m_combination, fieldCombination, 0);
    AddRecordField(pDX, &m_source, fieldSource, 0);
    AddStringField(pDX, &m_name, fieldName, 0);
}

void CLastKsRec::CreateSubLists()
{
    CKsRecord::CreateSubLists();
    m_pLoads = KsModel::MakeChildList(this, nullptr, KsList::singleLoads, true);
    m_pSplit = KsModel::MakeChildList(this, nullptr, KsList::copyLoads, true);
    m_pNodeLoads = KsModel::MakeChildList(this, nullptr, nodeLoads, true);
}

CKsRecord* CLastKsRec::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    // Records of a given kind come from the continuous-beam load case.
    const bool anyKind = typeValue < 0;
    if (list && (list == m_pLoads || list == m_pSplit))
        return anyKind ? new CEnkLastKsRec : nullptr;
    if (list && list == m_pNodeLoads)
        return anyKind ? new CKnutLastKsRec : nullptr;
    return CKsRecord::CreateListRecord(list, typeValue, fieldId);
}

CKsRecordList** CLastKsRec::GetListRef(int listId)
{
    switch (listId) {
    case KsList::singleLoads: return &m_pLoads;
    case KsList::copyLoads: return &m_pSplit;
    case nodeLoads: return &m_pNodeLoads;
    default: return CKsRecord::GetListRef(listId);
    }
}

int CLastKsRec::GetListId(CKsRecordList* list)
{
    if (!list)
        return CKsRecord::GetListId(list);
    if (list == m_pLoads)
        return KsList::singleLoads;
    if (list == m_pSplit)
        return KsList::copyLoads;
    if (list == m_pNodeLoads)
        return nodeLoads;
    return CKsRecord::GetListId(list);
}

CKsRecord* CLastKsRec::GetReferencedRecord(int id, int storedIndex)
{
    if (id == fieldCombination)
        return KsModel::RootListRecord(this, KsList::combinations, storedIndex);
    if (id == fieldSource)
        return KsModel::RootListRecord(this, KsList::loadCases, storedIndex);
    return CKsRecord::GetReferencedRecord(id, storedIndex);
}

void CLastKsRec::InsertLoadSections(CStavKsElem*, float, CKsRecord*) {}

template <class Op>
void CLastKsRec::ForEachPlacedLoad(CEnkLastKsRec* load, Op op)
{
    auto* member = dynamic_cast<CStavKsElem*>(load->GetSpan());
    if (!member)
        return;
    const float length = member->GetFieldFloat(CStavKsElem::fieldLength);
    if (!m_pSplit || !load->Split(length, m_pSplit, true) || m_pSplit->GetCount() == 0) {
        op(load, member);
        return;
    }
    for (int i = 0; i < m_pSplit->GetCount(); ++i)
        if (auto* part = dynamic_cast<CEnkLastKsRec*>(m_pSplit->GetRecord(i)))
            if (auto* partMember = dynamic_cast<CStavKsElem*>(part->GetSpan()))
                op(part, partMember);
    m_pSplit->RemoveAll();
}

void CLastKsRec::ComputeEndForces()
{
    CTekKjoringRec* root = KsModel::TekRoot(this);
    if (root)
        root->ResetEndForces(this);
    for (int i = 0; m_pLoads && i < m_pLoads->GetCount(); ++i)
        if (auto* load = dynamic_cast<CEnkLastKsRec*>(m_pLoads->GetRecord(i)))
            ForEachPlacedLoad(load, [&](CEnkLastKsRec* placed, CStavKsElem* member) {
                float length = 0;
                int key = 0;
                CKsEndKreftRec* record = member->FindEndForces(this, length, key);
                placed->AddFixedEndForces(key, length, record);
            });
}

void CLastKsRec::ComputeSectionForces()
{
    if (CTekKjoringRec* root = KsModel::TekRoot(this)) {
        root->ResetLoadCaseResults(this);
        root->ComputeSectionsFromEndForces(this);
    }
    for (int i = 0; m_pLoads && i < m_pLoads->GetCount(); ++i)
        if (auto* load = dynamic_cast<CEnkLastKsRec*>(m_pLoads->GetRecord(i)))
            ForEachPlacedLoad(load, [&](CEnkLastKsRec* placed, CStavKsElem* member) {
                float length = 0;
                int key = 0;
                const int count = member->GetSectionInfo(length, key);
                for (int s = 0; s < count; ++s) {
                    float x = 0;
                    if (CTLastSnittRec* record = member->GetSectionLoadCaseResult(this, s, x))
                        placed->AddSectionForces(key, length, x, record);
                }
            });
}

int CLastKsRec::Validate()
{
    for (int i = 0; m_pLoads && i < m_pLoads->GetCount(); ++i)
        if (auto* load = dynamic_cast<CEnkLastKsRec*>(m_pLoads->GetRecord(i)))
            if (int message = load->Validate())
                return message;
    for (int i = 0; m_pNodeLoads && i < m_pNodeLoads->GetCount(); ++i)
        if (auto* load = dynamic_cast<CKnutLastKsRec*>(m_pNodeLoads->GetRecord(i)))
            if (int message = load->Validate())
                return message;
    return 0;
}

void CLastKsRec::ClearLoads()
{
    for (CKsRecordList* list : {m_pLoads, m_pSplit, m_pNodeLoads})
        if (list)
            list->RemoveAll();
}

CKsRecord* CLastKsRec::GetCombinationRef(int kind)
{
    return kind == 2 ? GetFieldRecord(fieldCombination) : nullptr;
}
