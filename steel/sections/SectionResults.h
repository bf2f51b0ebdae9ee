#pragma once

// What every section shape does alike with its cross-section result record and the material's
// question about the section: fields a result kind lacks (the older results carry no Eurocode
// fields) are skipped on store and read as 0.

#include "StalGeomQuery.h"

#include "KsRecord.h"
#include "ResultRecords.h"

#include <cstdint>

class CStalKapTverrResult;
class CStlProfil;

// Stores a float (int or bool) field of a check's own record: straight into its member inside a
// KsQuietResultStores scope, where no one can see the store, else through the raw setter. A
// record without such a field is left as it is.
inline void KsStoreCheckFloat(CKsRecord* record, int field, float value)
{
    const CKsColInfo* column = record ? record->GetColInfo(field) : nullptr;
    if (!column || column->GetType() != ksTypeFloat)
        return;
    if (KsQuietResultStores::Active())
        *reinterpret_cast<float*>(reinterpret_cast<char*>(record) + column->GetMemberPos()) = value;
    else
        record->SetFieldFloat(value, field);
}
void KsStoreCheckInt(CKsRecord* record, int field, std::int32_t value);
// The flange-induced buckling verdicts of a classification (about the first and, where the result
// has the field, the second axis): straight into the members inside a KsQuietResultStores scope,
// else through the notifying setter, as a classification outside a run stores them.
void KsStoreFlangeBuckling(CStalKapTverrResult* result, std::int32_t first, std::int32_t second);

bool KsHasResultField(CStalKapTverrResult* result, int field);
void KsStoreResultFloat(CStalKapTverrResult* result, int field, float value);
float KsReadResultFloat(CStalKapTverrResult* result, int field);
// The effective class-4 values of one stress part: 1 (axial) area and both centroid shifts,
// 2 (bending about y) Iy and the z shift, 3 (about z) Iz and the y shift.
void KsStoreEffectiveValues(CStalKapTverrResult* result, int loadType, float area, float iy, float iz, float shiftY,
                            float shiftZ);

// The profile answers the material's questions (thickness, table group, rolled).
class CStlProfilQuery : public CStalGeomQuery {
public:
    explicit CStlProfilQuery(CStlProfil* profile) : m_profile(profile) {}
    double GetMaxThickness() override;
    int GetProfileGroupType() override;
    double GetHeightToWidthRatio() override;
    bool IsRolled() override;

private:
    CStlProfil* m_profile;
};
