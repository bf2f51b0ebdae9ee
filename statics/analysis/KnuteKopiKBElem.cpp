#include "KnuteKopiKBElem.h"

#include "DisplacementResultRecords.h"
#include "KombKopiKBRec.h"
#include "KsModelIds.h"
#include "ResultRecords.h"
#include "YtreFriRec.h"

KS_IMPLEMENT_SERIAL(CKnuteKopiKBElem, CKnuteOpplKBElem, 510)

bool CKnuteKopiKBElem::InitFromSupport(CKnuteOpplKBElem* support)
{
    if (!support)
        return false;
    CopyFieldsFrom(support, -1, false);
    SetFieldRecord(nullptr, fieldRightSpan);
    CKBYtreFriRec* mine = GetFreedomRecord();
    CKBYtreFriRec* theirs = support->GetFreedomRecord();
    if (mine && theirs)
        mine->CopyFieldsFrom(theirs, -1, false);
    // A type stored without its hook (a file, a raw store) still gets its freedoms; a
    // user-defined support keeps the ones given.
    if (mine)
        mine->SetFromSupportType(support->GetSupportType(), 0);
    m_pSource = support;
    return true;
}

bool CKnuteKopiKBElem::InitIntermediate(CKnuteOpplKBElem* reference, float x)
{
    if (!reference)
        return false;
    m_pSource = nullptr;
    SetFieldFloat(reference->GetFieldFloat(fieldX) + x, fieldX);
    SetFieldInt(cantilever, fieldSupportType);
    // The raw store runs no hook: the freedoms must follow the type themselves.
    if (CKBYtreFriRec* freedoms = GetFreedomRecord())
        freedoms->SetFromSupportType(cantilever, 0);
    return true;
}

bool CKnuteKopiKBElem::TransferCombinationResult(CKsRecord* combination, CKombKopiKBRec* copy)
{
    if (!m_pSource)
        return true;
    if (KsCalcType::IsServiceability(KsModel::CombinationType(combination))) {
        CKsRecord* from = FindCombinationDisplacement(copy);
        CKsRecord* to = m_pSource->FindCombinationDisplacement(combination);
        if (!from || !to)
            return false;
        KsResultList::CopyValues(to, from);
        to->SetFieldRecord(combination, CKsResultRefRec::fieldSource);
    }
    auto* from = dynamic_cast<COpplKKreftKBRec*>(FindCombinationSupportForces(copy));
    auto* to = dynamic_cast<COpplKKreftKBRec*>(m_pSource->FindCombinationSupportForces(combination));
    return from && to && to->TakeOverFrom(combination, from);
}
