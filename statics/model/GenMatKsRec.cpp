#include "GenMatKsRec.h"

#include "KsGlobals.h"
#include "StatBjelkKsRec.h"

KS_IMPLEMENT_SERIAL(CGenMatKsRec, CKsRecord, 510)

void CGenMatKsRec::DescribeFields(CKsDataExchange* pDX)
{
    using namespace KsField;
    CKsRecord::DescribeFields(pDX);
    AddStringField(pDX, &m_strName, fieldName, 0);
    AddFloatField(pDX, &m_fModulus, fieldModulus, hasDefault | fixedLower | userLower | userUpper, 0, "%.0f",
                  20000.0f, 0.1f, 0, 1.0f, 1e6f);
    AddFloatField(pDX, &m_fDensity, fieldDensity, hasDefault | fixedLower | userLower | userUpper, 0, "%.0f",
                  2500.0f, 0.0f, 0, 100.0f, 9000.0f);  // kg/m³
}

// Only the material the root reads the density from feeds the self-weight. An undo restores the
// self-weight loads from its own items, so only a new density is recomputed.
bool CGenMatKsRec::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    if (!CKsRecord::OnFieldChanged(value, flags, destination, id))
        return false;
    if (id != fieldDensity || !(flags & KsChange::checkAfter) || (flags & KsChange::undoRedo) ||
        g_nOperationMode == ksModeUndoing)
        return true;
    if (CStatBjelkKsRec* root = AsStatBjelkKsRec(GetRoot()); root && root->GetMaterialRecord() == this)
        root->RecomputeSelfWeight();
    return true;
}
