#include "KombKsRec.h"

#include "AppAdministrator.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "LastKsRec.h"
#include "TekKjoringRec.h"

#include <optional>

KS_IMPLEMENT_SERIAL(CEnkKombKsRec, CKsRecord, 510)
KS_IMPLEMENT_SERIAL(CKombKsRec, CKsRecord, 510)

void CEnkKombKsRec::DescribeFields(CKsDataExchange* pDX)
{
    using namespace KsField;
    CKsRecord::DescribeFields(pDX);
    AddRecordField(pDX, &m_loadCase, fieldLoadCase, 0);
    AddFloatField(pDX, &m_fGammaMax, fieldGammaMax, hasDefault | userLower | userUpper, 0, "%.2f", 1.0f, 0.0f, 0.0f,
                  -3.0f, 3.0f);
    AddIntField(pDX, &m_nKind, fieldKind, hasDefault, 0, nullptr, kindPermanent);
    AddFloatField(pDX, &m_fGammaMin, fieldGammaMin, hasDefault | userLower | userUpper, 0, "%.2f", 1.0f, 0.0f, 0.0f,
                  -3.0f, 3.0f);
    AddFloatField(pDX, &m_fPsi, fieldPsi, hasDefault | userLower | userUpper, 0, "%.2f", 1.0f, 0.0f, 0.0f, -1.0f,
                  1.0f);
}

void CEnkKombKsRec::AfterDescribeFields(CKsRecordInfo* info)
{
    CKsRecord::AfterDescribeFields(info);
    if (CTekKjoringRec* root = KsModel::TekRoot(this))
        root->SetupFieldFormats(info, this, KsList::combinationEntries);
}

CKsRecord* CEnkKombKsRec::GetReferencedRecord(int id, int storedIndex)
{
    if (id == fieldLoadCase)
        return KsModel::RootListRecord(this, KsList::loadCases, storedIndex);
    return CKsRecord::GetReferencedRecord(id, storedIndex);
}

bool CEnkKombKsRec::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    // A pasted kind comes with the factors it was copied with, before or after it.
    if (id == fieldKind && (flags & KsChange::checkAfter) && !(flags & (KsChange::undoRedo | KsChange::pasted))) {
        switch (GetFieldInt(fieldKind)) {
        case kindPermanent:
            ChangeFieldFloat(1.0f, KsChange::checkAfter, destination, fieldPsi);
            ChangeFieldFloat(1.0f, KsChange::checkAfter, destination, fieldGammaMin);
            break;
        case kindVariable:
        case kindVariableBySpan:
            ChangeFieldFloat(0.0f, KsChange::checkAfter, destination, fieldGammaMin);
            break;
        default: break;
        }
    }
    return CKsRecord::OnFieldChanged(value, flags, destination, id);
}

int CEnkKombKsRec::Check()
{
    if (!GetFieldRecord(fieldLoadCase))
        return noLoadCase;
    return GetFieldFloat(fieldGammaMin) > GetFieldFloat(fieldGammaMax) ? smallestAboveLargest : valid;
}

CKsRecord* CEnkKombKsRec::GetEntry(float& largestFactor, int& kind)
{
    largestFactor = GetFieldFloat(fieldGammaMax);
    kind = GetFieldInt(fieldKind);
    return GetFieldRecord(fieldLoadCase);
}

void CKombKsRec::OnAttach(bool reading)
{
    if (KsModel::MayKeepResults(this, reading))
        if (CTekKjoringRec* root = KsModel::TekRoot(this)) {
            // A combination that holds no load case yet gets its empty result records beside the
            // others' results, which stay valid: they are no change the views or the calculation
            // state hear of.
            const bool empty = !m_pEntries || m_pEntries->GetCount() == 0;
            std::optional<KsNotifyChangesOff> quiet;
            if (empty)
                quiet.emplace();
            root->AddCombinationResults(this, -1);
        }
    CKsRecord::OnAttach(reading);
}

void CKombKsRec::OnDetach(bool closing)
{
    if (!closing && g_nOperationMode != ksModeUndoing && g_nOperationMode != ksModeClosing && !IsBeingReplaced() &&
        KsModel::IsInModel(this))
        if (CTekKjoringRec* root = KsModel::TekRoot(this))
            root->RemoveCombinationResults(this, -1);
    CKsRecord::OnDetach(closing);
}

void CKombKsRec::DescribeFields(CKsDataExchange* pDX)
{
    CKsRecord::DescribeFields(pDX);
    AddIntField(pDX, &m_nType, fieldType, KsField::hasDefault, 0, nullptr, KsCalcType::ultimate);
    AddStringField(pDX, &m_name, fieldName, 0);
}

void CKombKsRec::CreateSubLists()
{
    CKsRecord::CreateSubLists();
    m_pEntries = KsModel::MakeChildList(this, nullptr, KsList::combinationEntries, true);
}

CKsRecord* CKombKsRec::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    if (list && list == m_pEntries)
        return new CEnkKombKsRec;
    return CKsRecord::CreateListRecord(list, typeValue, fieldId);
}

CKsRecordList** CKombKsRec::GetListRef(int listId)
{
    return listId == KsList::combinationEntries ? &m_pEntries : CKsRecord::GetListRef(listId);
}

int CKombKsRec::GetListId(CKsRecordList* list)
{
    return list && list == m_pEntries ? KsList::combinationEntries : CKsRecord::GetListId(list);
}

bool CKombKsRec::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    // Typed or pasted: a pasted serviceability combination needs its displacement records as
    // much as a typed one.
    if (id == fieldType && (flags & (KsChange::fromView | KsChange::pasted))) {
        const int type = GetType();
        if (type != m_nReportedType) {
            if (CTekKjoringRec* root = KsModel::TekRoot(this))
                root->RetypeCombinationResults(this, type, -1);
            m_nReportedType = type;
        }
    }
    CKsRecord::OnFieldChanged(value, flags, destination, id);
    return true;
}

void CKombKsRec::ResetResults()
{
    if (CTekKjoringRec* root = KsModel::TekRoot(this))
        root->ResetCombinationResults(this, -1);
}

bool CKombKsRec::Apply(int extra)
{
    ResetResults();
    CTekKjoringRec* root = KsModel::TekRoot(this);
    for (int i = 0; root && m_pEntries && i < m_pEntries->GetCount(); ++i) {
        auto* entry = dynamic_cast<CEnkKombKsRec*>(m_pEntries->GetRecord(i));
        if (!entry)
            continue;
        float factor = 0;
        int kind = 0;
        CKsRecord* loadCase = entry->GetEntry(factor, kind);
        auto* asLoadCase = dynamic_cast<CLastKsRec*>(loadCase);
        CKsRecord* combination = asLoadCase ? asLoadCase->GetCombinationRef(kind) : nullptr;
        const bool ok = combination ? root->AccumulateCombination(this, combination, factor, extra)
                                    : root->AccumulateLoadCase(this, loadCase, kind, factor, extra);
        if (!ok)
            return false;
    }
    return true;
}

bool CKombKsRec::ApplyEntries(int extra)
{
    ResetResults();
    CTekKjoringRec* root = KsModel::TekRoot(this);
    for (int i = 0; root && m_pEntries && i < m_pEntries->GetCount(); ++i) {
        auto* entry = dynamic_cast<CEnkKombKsRec*>(m_pEntries->GetRecord(i));
        if (!entry)
            continue;
        float factor = 0;
        int kind = 0;
        CKsRecord* loadCase = entry->GetEntry(factor, kind);
        auto* asLoadCase = dynamic_cast<CLastKsRec*>(loadCase);
        CKsRecord* combination = asLoadCase ? asLoadCase->GetCombinationRef(kind) : nullptr;
        const bool ok = combination ? root->AccumulateCombinationEntry(this, combination, entry, extra)
                                    : root->AccumulateLoadCaseEntry(this, loadCase, entry, extra);
        if (!ok)
            return false;
    }
    return true;
}

int CKombKsRec::Validate()
{
    for (int i = 0; m_pEntries && i < m_pEntries->GetCount(); ++i)
        if (auto* entry = dynamic_cast<CEnkKombKsRec*>(m_pEntries->GetRecord(i)))
            if (int check = entry->Check())
                return check;
    return 0;
}
