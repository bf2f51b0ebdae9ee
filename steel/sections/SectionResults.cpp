#include "SectionResults.h"

#include "CheckResults.h"
#include "StlProfil.h"

bool KsHasResultField(CStalKapTverrResult* result, int field) { return result && result->GetFieldType(field) >= 0; }

void KsStoreResultFloat(CStalKapTverrResult* result, int field, float value)
{
    if (KsHasResultField(result, field))
        result->SetFieldFloat(value, field);
}

float KsReadResultFloat(CStalKapTverrResult* result, int field)
{
    return KsHasResultField(result, field) ? result->GetFieldFloat(field) : 0.0f;
}

void KsStoreEffectiveValues(CStalKapTverrResult* result, int loadType, float area, float iy, float iz, float shiftY,
                            float shiftZ)
{
    switch (loadType) {
    case 1:
        KsStoreResultFloat(result, CStalKapTverrResult::fieldArea, area);
        KsStoreResultFloat(result, CStalKapTverrResult::fieldShiftZ, shiftZ);
        KsStoreResultFloat(result, CStalKapTverrResult::fieldShiftY, shiftY);
        break;
    case 2:
        KsStoreResultFloat(result, CStalKapTverrResult::fieldIy, iy);
        KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldShift32, shiftZ);
        break;
    case 3:
        KsStoreResultFloat(result, CStalKapTverrResult::fieldIz, iz);
        KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldShift31, shiftY);
        break;
    default:
        break;
    }
}

double CStlProfilQuery::GetMaxThickness() { return m_profile->GetMaxThickness(); }
int CStlProfilQuery::GetProfileGroupType() { return m_profile->GetGroupType(); }
double CStlProfilQuery::GetHeightToWidthRatio() { return m_profile->GetHeightToWidthRatio(); }
bool CStlProfilQuery::IsRolled() { return m_profile->IsRolled(); }
