/*
 * Fills the nodes of an analysis run from the input supports and carries combination results back
 * to them. InitFromSupport links a node to its support and InitIntermediate leaves it without one;
 * that link decides whether TransferCombinationResult has anywhere to write.
 */
#include "KnuteKopiKBElem.h"

#include "DisplacementResultRecords.h"
#include "KombKopiKBRec.h"
#include "KsModelIds.h"
#include "ResultRecords.h"
#include "YtreFriRec.h"

KS_IMPLEMENT_SERIAL(CKnuteKopiKBElem, CKnuteOpplKBElem, 510)

CKsRecord* CKnuteKopiKBElem::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    const int id = GetListId(list);
    if (id == KsList::nodeExtremes || id == KsList::supportExtremes)
        return nullptr;
    return CKnuteOpplKBElem::CreateListRecord(list, typeValue, fieldId);
}

bool CKnuteKopiKBElem::InitFromSupport(CKnuteOpplKBElem* support)
{
    if (!support)
        return false;
    CopyFieldsFrom(support, -1, false);
    // The field copy also brought the support's reference to a span of the input model; the node
    // must not keep it.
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
    // Without a source, the results of this node are not transferred to a support.
    m_pSource = nullptr;
    // A reference at 500 mm and x = 2000 put the node at 2500 mm.
    SetFieldFloat(reference->GetFieldFloat(fieldX) + x, fieldX);
    SetFieldInt(cantilever, fieldSupportType);
    // The raw store runs no hook: the freedoms must follow the type themselves.
    if (CKBYtreFriRec* freedoms = GetFreedomRecord())
        freedoms->SetFromSupportType(cantilever, 0);
    return true;
}

bool CKnuteKopiKBElem::TransferCombinationResult(CKsRecord* combination, const KsNodeDisplacementEnvelope& displacement,
                                                 const KsSupportForceEnvelope& supportForces)
{
    if (!m_pSource)
        return true;
    // Displacements are handed over for serviceability only, and before the forces: if that fails,
    // the support forces are left untouched.
    if (KsCalcType::IsServiceability(KsModel::CombinationType(combination))) {
        auto* to = dynamic_cast<CKnutKForskyKBRec*>(m_pSource->FindCombinationDisplacement(combination));
        if (!to || !to->TakeOverFrom(combination, displacement))
            return false;
    }
    // A record that is absent or of another class gives null, and the transfer answers false.
    auto* to = dynamic_cast<COpplKKreftKBRec*>(m_pSource->FindCombinationSupportForces(combination));
    return to && to->TakeOverFrom(combination, supportForces);
}
