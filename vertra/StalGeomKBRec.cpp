#include "StalGeomKBRec.h"

#include "ProfileRow.h"
#include "StlProfil.h"

KS_IMPLEMENT_SERIAL(CStalGeomKBRec, CStalGeomKsRec, 510)
KS_IMPLEMENT_SERIAL(CStalGeom_I_KBRec, CStalGeomKBRec, 510)

int CStalGeomKBRec::ApplyProfile(CProLibProfil* profile, unsigned flags, CKsDataDestination* destination)
{
    if (profile)
        CProLibGeomKsRec::ApplyProfile(profile, flags, destination);
    auto* steel = dynamic_cast<CStlProfil*>(profile ? profile : GetProfile());
    if (!steel)
        return 0;
    // At 90° and 270° the beam's y axis is the profile's z axis.
    const int rotation = GetFieldInt(fieldOrientation);
    const bool turned = rotation == 1 || rotation == 3;
    const int beamY = turned ? CStlProfil::axisZ : CStlProfil::axisY;
    const int beamZ = turned ? CStlProfil::axisY : CStlProfil::axisZ;
    // The profile holds metres, the geometry millimetres.
    ChangeFieldFloat(steel->GetArea(3, nullptr) * 1e6f, flags, destination, fieldArea);
    ChangeFieldFloat(steel->GetSecondMoment(beamZ, 3, nullptr) * 1e12f, flags, destination, fieldIz);
    ChangeFieldFloat(steel->GetSecondMoment(beamY, 3, nullptr) * 1e12f, flags, destination, fieldI);
    ChangeFieldFloat(steel->GetSectionModulus(beamZ, 3, nullptr) * 1e9f, flags, destination, fieldI + 1);
    ChangeFieldFloat(steel->GetSectionModulus(beamY, 3, nullptr) * 1e9f, flags, destination, fieldI + 2);
    return 1;
}
