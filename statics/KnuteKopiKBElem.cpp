/*
 * Sets up an analysis node either as a copy of an input support or as an intermediate node placed
 * relative to one.
 */
#include "KnuteKopiKBElem.h"

#include "YtreFriRec.h"

KS_IMPLEMENT_SERIAL(CKnuteKopiKBElem, CKnuteOpplKBElem, 510)

bool CKnuteKopiKBElem::InitFromSupport(CKnuteOpplKBElem* support)
{
    if (!support)
        return false;
    CopyFieldsFrom(support, -1, false);
    // The field copy brought the support's span along, so it is cleared afterwards.
    SetFieldRecord(nullptr, fieldRightSpan);
    CKBYtreFriRec* mine = GetFreedomRecord();
    CKBYtreFriRec* theirs = support->GetFreedomRecord();
    if (mine && theirs)
        mine->CopyFieldsFrom(theirs, -1, false);
    m_pSource = support;
    return true;
}

bool CKnuteKopiKBElem::InitIntermediate(CKnuteOpplKBElem* reference, float x)
{
    if (!reference)
        return false;
    m_pSource = nullptr;
    // A reference at 2000 with x = 500 puts the node at 2500.
    SetFieldFloat(reference->GetFieldFloat(fieldX) + x, fieldX);
    SetFieldInt(cantilever, fieldSupportType);
    // The raw store runs no hook: the freedoms must follow the type themselves.
    if (CKBYtreFriRec* freedoms = GetFreedomRecord())
        freedoms->SetFromSupportType(cantilever, 0);
    return true;
}
