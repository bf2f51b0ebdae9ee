#include "StalGeomKsRec.h"

#include "CapacityRecords.h"
#include "CheckResults.h"
#include "KsCast.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsRecordList.h"
#include "ProfileLibrary.h"
#include "SectionResults.h"
#include "StalBibKjorKsRec.h"
#include "SteelNeighbours.h"
#include "StlProfil.h"
#include "StressPoints.h"

#include <algorithm>
#include <cmath>

KS_IMPLEMENT_SERIAL(CProLibGeomKsRec, CTGeomKsRec, 510)
KS_IMPLEMENT_SERIAL(CStalGeomKsRec, CProLibGeomKsRec, 510)

namespace {
constexpr float zero = 1e-19f;
}

// Geometry with a profile ----------------------------------------------------------------------------

void CProLibGeomKsRec::DescribeFields(CKsDataExchange* pDX)
{
    CTGeomKsRec::DescribeFields(pDX);
    AddRecordField(pDX, &m_profile, fieldProfile, 0);
    AddIntField(pDX, &m_nOrientation, fieldOrientation, 0);
}

bool CProLibGeomKsRec::IsReadFromFileBefore(int version) const
{
    // Without a document nothing was read from an old file.
    return GetDocument() && GetFileVersion() < version;
}

bool CProLibGeomKsRec::CheckVersion(int& loadFlags)
{
    if (!CTGeomKsRec::CheckVersion(loadFlags))
        return false;
    if (IsReadFromFileBefore(firstVersionWithOrientation))
        loadFlags |= KsLoad::fieldByField;
    return true;
}

bool CProLibGeomKsRec::IsFieldStored(int id)
{
    if (id == fieldOrientation && IsReadFromFileBefore(firstVersionWithOrientation))
        return false;
    return CTGeomKsRec::IsFieldStored(id);
}

CKsRecord* CProLibGeomKsRec::GetReferencedRecord(int id, int storedIndex)
{
    if (id != fieldProfile)
        return CTGeomKsRec::GetReferencedRecord(id, storedIndex);
    CKsRecord* root = GetRoot();
    CKsRecordList** slot = root && storedIndex >= 0 ? root->GetListRef(KsProfileCopyRoot::copyListId) : nullptr;
    CKsRecordList* copies = slot ? *slot : nullptr;
    return copies && storedIndex < copies->GetCount() ? copies->GetRecord(storedIndex) : nullptr;
}

CProLibProfil* CProLibGeomKsRec::GetProfile()
{
    return KsCast<CProLibProfil*>(GetFieldRecord(fieldProfile));
}

bool CProLibGeomKsRec::SetProfile(CProLibProfil* row)
{
    KsProfileCopyRoot* copies = KsProfileCopyRootOf(this);
    CProLibProfil* copy = copies ? copies->FindOrAddProfile(row) : nullptr;
    if (!copy)
        return false;
    ChangeFieldRecord(copy, KsChange::checkAfter, nullptr, fieldProfile);
    return GetFieldRecord(fieldProfile) == copy;
}

int CProLibGeomKsRec::AfterNotify(CKsDataSource* source, unsigned flags, CKsDataDestination* destination,
                                  int fieldId, int row)
{
    if (fieldId == fieldProfile)
        if (CTovDocument* document = GetDocument())
            document->SendToAllViews(msgProfileLinked, reinterpret_cast<std::uintptr_t>(GetProfile()), 0);
    return CTGeomKsRec::AfterNotify(source, flags, destination, fieldId, row);
}

int CProLibGeomKsRec::ApplyProfile(CProLibProfil* profile, unsigned, CKsDataDestination* destination)
{
    if (profile)
        ChangeFieldString(profile->GetFieldString(CProLibProfil::fieldName), KsChange::checkAfter, destination,
                          fieldName);
    return 1;
}

bool CProLibGeomKsRec::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    // Only once the new value is stored: before it, the linked profile is still the old one.
    const bool stored = flags & KsChange::checkAfter;
    if (id == fieldProfile) {
        if (CProLibProfil* profile = GetProfile(); profile && stored)
            ApplyProfile(profile, flags, destination);
        return true;
    }
    if (id == fieldOrientation) {
        if (stored)
            ApplyProfile(nullptr, flags, destination);
        return true;
    }
    return CTGeomKsRec::OnFieldChanged(value, flags, destination, id);
}

// Steel geometry -------------------------------------------------------------------------------------

void CStalGeomKsRec::DescribeFields(CKsDataExchange* pDX)
{
    CProLibGeomKsRec::DescribeFields(pDX);
    AddBoolField(pDX, &m_bPrincipalAxes, fieldPrincipalAxes, 0);
}

bool CStalGeomKsRec::IsFieldStored(int id)
{
    if (id == fieldPrincipalAxes && IsReadFromFileBefore(firstVersionWithOrientation))
        return false;
    return CProLibGeomKsRec::IsFieldStored(id);
}

// One cast from the reference, not two through the library row: every profile question of a
// check passes here.
CStlProfil* CStalGeomKsRec::GetSteelProfile()
{
    // Inside one check the cast of the record linked is kept: a section check asks for the
    // profile at every step.
    const unsigned long long check = KsProfileLookupScope::Check();
    CKsRecord* linked = LinkedProfile();
    if (check && linked && m_keptProfile.check == check && m_keptProfile.linked == linked)
        return m_keptProfile.profile;
    CStlProfil* profile = KsCast<CStlProfil*>(GetFieldRecord(fieldProfile));
    if (check)
        m_keptProfile = {check, LinkedProfile(), profile};
    return profile;
}

int CStalGeomKsRec::MapAxis(int axis)
{
    CStlProfil* profile = GetSteelProfile();
    if (!profile || !AsksPrincipalAxes() || !profile->UsesPrincipalAxes())
        return axis;
    if (axis == CStlProfil::axisY)
        return CStlProfil::axisU;
    if (axis == CStlProfil::axisZ)
        return CStlProfil::axisV;
    return axis;
}

bool CStalGeomKsRec::IsISection()
{
    CStlProfil* profile = GetSteelProfile();
    return profile && profile->IsISection();
}

double CStalGeomKsRec::GetHeightToWidthRatio()
{
    CStlProfil* profile = GetSteelProfile();
    return profile ? profile->GetHeightToWidthRatio() : 0.0;
}

int CStalGeomKsRec::GetBucklingCurve(int axis, float fy)
{
    CStlProfil* profile = GetSteelProfile();
    return profile ? profile->GetBucklingCurve(MapAxis(axis), fy) : -1;
}

int CStalGeomKsRec::ClassifySection(CKsRecordList* points, CStalKapTverrResult* result, CStaalMatKsRec* material)
{
    CStlProfil* profile = GetSteelProfile();
    return profile ? profile->ClassifySection(points, result, material) : 0;
}

bool CStalGeomKsRec::AllowsPlasticCheck(CStaalKapSnittRec* load)
{
    CStlProfil* profile = GetSteelProfile();
    if (!profile || !load || !(std::fabs(load->GetFieldFloat(CStaalKapSnittRec::fieldT)) <= zero))
        return false;
    return profile->AllowsPlasticCheck(load);
}

bool CStalGeomKsRec::CanTakeTorsion()
{
    CStlProfil* profile = GetSteelProfile();
    return profile && profile->CanTakeTorsion();
}

double CStalGeomKsRec::GetMaxThickness()
{
    CStlProfil* profile = GetSteelProfile();
    return profile ? profile->GetMaxThickness() : 0.0;
}

float CStalGeomKsRec::GetRadiusOfGyration(int axis)
{
    CStlProfil* profile = GetSteelProfile();
    return profile ? profile->GetRadiusOfGyration(MapAxis(axis)) : 0.0f;
}

float CStalGeomKsRec::GetSectionModulus(int axis, int sectionClass, CStalKapTverrResult* result)
{
    CStlProfil* profile = GetSteelProfile();
    return profile ? profile->GetSectionModulus(MapAxis(axis), sectionClass, result) : 0.0f;
}

float CStalGeomKsRec::GetSecondMoment(int axis, int sectionClass, CStalKapTverrResult* result)
{
    CStlProfil* profile = GetSteelProfile();
    return profile ? profile->GetSecondMoment(MapAxis(axis), sectionClass, result) : 0.0f;
}

float CStalGeomKsRec::GetArea(int sectionClass, CStalKapTverrResult* result)
{
    CStlProfil* profile = GetSteelProfile();
    return profile ? profile->GetArea(sectionClass, result) : 0.0f;
}

bool CStalGeomKsRec::GetWebForShearBuckling(float& area, float& slenderness, float& height, int axis)
{
    CStlProfil* profile = GetSteelProfile();
    return profile && profile->GetWebForShearBuckling(area, slenderness, height, MapAxis(axis));
}

float CStalGeomKsRec::GetTorsionConstant()
{
    CStlProfil* profile = GetSteelProfile();
    return profile ? profile->GetTorsionConstant() : 0.0f;
}

float CStalGeomKsRec::GetWarpingConstant()
{
    CStlProfil* profile = GetSteelProfile();
    return profile ? profile->GetWarpingConstant() : 0.0f;
}

float CStalGeomKsRec::GetMonosymmetryDistance(int axis, bool sign)
{
    CStlProfil* profile = GetSteelProfile();
    return profile ? profile->GetMonosymmetryDistance(MapAxis(axis), sign) : 0.0f;
}

bool CStalGeomKsRec::GetStrongAxis(int& axis)
{
    CStlProfil* profile = GetSteelProfile();
    return profile && profile->GetStrongAxis(axis);
}

bool CStalGeomKsRec::CanComputeClass4()
{
    CStlProfil* profile = GetSteelProfile();
    return profile && profile->CanComputeClass4();
}

bool CStalGeomKsRec::UsesPrincipalAxes()
{
    CStlProfil* profile = GetSteelProfile();
    return profile && profile->UsesPrincipalAxes();
}

bool CStalGeomKsRec::FillStressPoints(CStaalKapSnittRec* load, CStalKapTverrResult* result, int sectionClass)
{
    CStlProfil* profile = GetSteelProfile();
    if (!profile || !result)
        return false;
    if (AsksPrincipalAxes())
        return profile->FillStressPointsPrincipal(load, result, result->GetStressPoints(), sectionClass);
    return profile->FillStressPoints(load, result, sectionClass);
}

bool CStalGeomKsRec::FormBendingOfShiftedMoments(CStaalKapSnittRec* load, CStalKapTverrResult* result,
                                                 CStaalMatKsRec* material)
{
    CStlProfil* profile = GetSteelProfile();
    // An angle checks about its principal axes by its own rules.
    if (!profile || !result || !load || profile->UsesPrincipalAxes())
        return false;
    using L = CStaalKapSnittRec;
    const float n = load->GetFieldFloat(L::fieldN);
    const float my = load->GetFieldFloat(L::fieldMy), mz = load->GetFieldFloat(L::fieldMz);
    const float shiftedY = my + n * KsReadResultFloat(result, CStalKapTverrResult::fieldShiftZ);
    const float shiftedZ = mz - n * KsReadResultFloat(result, CStalKapTverrResult::fieldShiftY);
    auto turned = [](float own, float shifted) { return std::fabs(shifted) > zero && !(own * shifted > 0); };
    const bool aboutY = turned(my, shiftedY), aboutZ = turned(mz, shiftedZ);
    if (!aboutY && !aboutZ)
        return false;
    CKsRecordList* points = result->GetStressPoints();
    // The effective section under the turned moment alone, about each axis on its own; a section
    // that this bending leaves below class 4 keeps its gross second moment.
    struct Formed {
        float secondMoment = 0, shift = 0;
    } formed[2];
    for (int axis : {0, 1}) {
        if (!(axis == 0 ? aboutY : aboutZ))
            continue;
        L bending;
        bending.SetFieldFloat(axis == 0 ? shiftedY : 0.0f, L::fieldMy);
        bending.SetFieldFloat(axis == 0 ? 0.0f : shiftedZ, L::fieldMz);
        FillStressPoints(&bending, result, 3);
        const bool effective = profile->ClassifySection(points, result, material) == 4;
        const int second = axis == 0 ? CStalKapTverrResult::fieldIy : CStalKapTverrResult::fieldIz;
        const int shift = axis == 0 ? CStalKapTverrResultEuro::fieldShift32 : CStalKapTverrResultEuro::fieldShift31;
        formed[axis].secondMoment = effective ? KsReadResultFloat(result, second)
                                              : profile->GetSecondMoment(axis == 0 ? CStlProfil::axisY
                                                                                   : CStlProfil::axisZ,
                                                                         3, nullptr);
        formed[axis].shift = effective ? KsReadResultFloat(result, shift) : 0.0f;
    }
    // The load's own stresses and classification again (its area and shifts under compression
    // among them), then the bending sections formed above.
    FillStressPoints(load, result, 3);
    profile->ClassifySection(points, result, material);
    if (aboutY) {
        KsStoreResultFloat(result, CStalKapTverrResult::fieldIy, formed[0].secondMoment);
        KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldShift32, formed[0].shift);
    }
    if (aboutZ) {
        KsStoreResultFloat(result, CStalKapTverrResult::fieldIz, formed[1].secondMoment);
        KsStoreResultFloat(result, CStalKapTverrResultEuro::fieldShift31, formed[1].shift);
    }
    return true;
}

bool CStalGeomKsRec::FillShearStressPoints(CStaalKapSnittRec* load, CStalKapTverrResult* result, int sectionClass)
{
    CStlProfil* profile = GetSteelProfile();
    if (!profile || !result)
        return false;
    if (AsksPrincipalAxes())
        return profile->FillShearStressPointsPrincipal(load, result, result->GetStressPoints(), sectionClass);
    return profile->FillShearStressPoints(load, result, sectionClass);
}

float CStalGeomKsRec::GetTorsionalBucklingForce(float e, float g, float length)
{
    CStlProfil* profile = GetSteelProfile();
    return profile ? profile->GetTorsionalBucklingForce(e, g, length) : 0.0f;
}

bool CStalGeomKsRec::CheckSingleResistances(CStaalKapSnittRec* load, CStalKapTverrResult* result, float fd,
                                            int sectionClass)
{
    CStlProfil* profile = GetSteelProfile();
    return profile && profile->CheckSingleResistances(load, result, fd, sectionClass);
}

bool CStalGeomKsRec::CheckAxialBendingInteraction(CStaalKapSnittRec* load, CStalKapTverrResult* result, float fd,
                                                  int sectionClass)
{
    CStlProfil* profile = GetSteelProfile();
    return profile && profile->CheckAxialBendingInteraction(load, result, fd, sectionClass);
}

bool CStalGeomKsRec::CheckBendingShearInteraction(CStaalKapSnittRec* load, CStalKapTverrResult* result, float fd)
{
    CStlProfil* profile = GetSteelProfile();
    return profile && profile->CheckBendingShearInteraction(load, result, fd);
}

bool CStalGeomKsRec::CheckResistances(CStaalKapSnittRec* load, CStalKapTverrResult* result, float fd, int sectionClass)
{
    CStlProfil* profile = GetSteelProfile();
    return profile && profile->CheckResistances(load, result, fd, sectionClass);
}

float CStalGeomKsRec::GetMinStressY(CKsRecordList* points)
{
    return GetSteelProfile() ? GetMinCombinedStressY(points) : 0.0f;
}

float CStalGeomKsRec::GetMinStressZ(CKsRecordList* points)
{
    return GetSteelProfile() ? GetMinCombinedStressZ(points) : 0.0f;
}

float CStalGeomKsRec::GetCompressionRatioY(CKsRecordList* points)
{
    return GetSteelProfile() ? std::min(GetStressRatioY(points), 1.0f) : 1.0f;
}

float CStalGeomKsRec::GetCompressionRatioZ(CKsRecordList* points)
{
    return GetSteelProfile() ? std::min(GetStressRatioZ(points), 1.0f) : 1.0f;
}

float CStalGeomKsRec::GetMaxShearStressZ(CKsRecordList* points)
{
    CStlProfil* profile = GetSteelProfile();
    return profile ? profile->GetMaxShearStressZ(points, profile->GetStressPointCount()) : 0.0f;
}

bool CStalGeomKsRec::IsRolled()
{
    CStlProfil* profile = GetSteelProfile();
    return profile && profile->IsRolled();
}

// The library row equal to the linked copy, in the open libraries; null without one.
static CStlProfil* libraryRowOf(CStlProfil* profile)
{
    KsProfileCopyRoot* copies = profile ? KsProfileCopyRootOf(profile) : nullptr;
    return copies ? KsCast<CStlProfil*>(KsLibraryRowOf(copies, profile)) : nullptr;
}

int CStalGeomKsRec::GetProfileGroupType()
{
    CStlProfil* row = libraryRowOf(GetSteelProfile());
    return row ? row->GetGroupType() : -1;
}

int CStalGeomKsRec::GetProfileTableKind()
{
    CStlProfil* row = libraryRowOf(GetSteelProfile());
    return row ? row->GetTableKind() : -1;
}

bool CStalGeomKsRec::SelectNextProfile()
{
    CProLibProfil* current = GetProfile();
    if (!current)
        return false;
    KsProfileCopyRoot* copies = KsProfileCopyRootOf(this);
    CProLibProfil* row = copies ? copies->FindProfileInTables(current) : nullptr;
    if (!row) {
        // Shown even while a design run has the warnings off: the search cannot go on.
        if (CTovDocument* document = GetDocument()) {
            struct Restore {
                CTovDocument* document;
                bool enabled;
                ~Restore() { document->EnableWarnings(enabled); }
            } restore{document, document->AreWarningsEnabled()};
            document->EnableWarnings(true);
            document->WarnOnce(warnNoTableToSearch, true, 0);
        }
        return false;
    }
    auto* table = KsCast<CProLibProfilTabell*>(row->GetOwnerList());
    CProLibProfil* next = table ? table->GetRowAfter(row) : nullptr;
    if (!next || !SetProfile(next))
        return false;
    if (CTovDocument* document = GetDocument())
        document->SendToAllViews(hintGeometryChanged, 1, reinterpret_cast<std::intptr_t>(this));
    return true;
}
