#include "SectionResults.h"

#include "CheckResults.h"
#include "ResultRecords.h"
#include "StlProfil.h"

namespace {
template <class T>
T& memberOf(CKsRecord* record, const CKsColInfo* column)
{
    return *reinterpret_cast<T*>(reinterpret_cast<char*>(record) + column->GetMemberPos());
}
}

void KsStoreCheckInt(CKsRecord* record, int field, std::int32_t value)
{
    const CKsColInfo* column = record ? record->GetColInfo(field) : nullptr;
    const int type = column ? column->GetType() : -1;
    if (type != ksTypeInt && type != ksTypeBool)
        return;
    if (KsQuietResultStores::Active())
        memberOf<std::int32_t>(record, column) = value;
    else if (type == ksTypeInt)
        record->SetFieldInt(value, field);
    else
        record->SetFieldBool(value, field);
}

bool KsHasResultField(CStalKapTverrResult* result, int field) { return result && result->GetFieldType(field) >= 0; }

void KsStoreFlangeBuckling(CStalKapTverrResult* result, std::int32_t first, std::int32_t second)
{
    if (!result)
        return;
    const bool both = KsHasResultField(result, CStalKapTverrResultEuro::fieldFlangeBuckling2);
    if (KsQuietResultStores::Active()) {
        KsStoreCheckInt(result, CStalKapTverrResult::fieldFlangeBuckling, first);
        if (both)
            KsStoreCheckInt(result, CStalKapTverrResultEuro::fieldFlangeBuckling2, second);
        return;
    }
    result->ChangeFieldInt(first, 0, nullptr, CStalKapTverrResult::fieldFlangeBuckling);
    if (both)
        result->ChangeFieldInt(second, 0, nullptr, CStalKapTverrResultEuro::fieldFlangeBuckling2);
}

// A field of the result that is not a float one keeps the raw setter's refusal.
void KsStoreResultFloat(CStalKapTverrResult* result, int field, float value)
{
    if (!KsHasResultField(result, field))
        return;
    if (result->GetFieldType(field) == ksTypeFloat)
        KsStoreCheckFloat(result, field, value);
    else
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
