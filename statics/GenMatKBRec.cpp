#include "GenMatKBRec.h"

#include "KsGlobals.h"
#include "StatBjelkKsRec.h"

KS_IMPLEMENT_SERIAL(CGenMatKBRec, CGenMatKsRec, 510)

// An undo restores the self-weight loads from its own items; only a new density is recomputed.
bool CGenMatKBRec::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    if (!CGenMatKsRec::OnFieldChanged(value, flags, destination, id))
        return false;
    if (id == fieldDensity && (flags & KsChange::checkAfter) && !(flags & KsChange::undoRedo) &&
        g_nOperationMode != ksModeUndoing)
        if (CStatBjelkKsRec* root = AsStatBjelkKsRec(GetRoot()))
            root->RecomputeSelfWeight();
    return true;
}
