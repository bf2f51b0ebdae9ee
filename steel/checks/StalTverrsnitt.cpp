/*
 * Runs the cross-section check of a steel member and answers the member check's questions about
 * the outcome. Control goes from CheckSection to CheckRecord, which classifies the section, fills
 * the stress points and hands the resistance checks to the geometry; the answers are stored in a
 * result record. The queries then go from a member capacity record to the section's capacity
 * record and on to its result. Finds, the class and the design strength are kept under the number
 * from KsProfileLookupScope::Check, where 0 means that nothing is kept, so records and materials
 * must stay put while one number lasts.
 */
#include "StalTverrsnitt.h"

#include "AppAdministrator.h"
#include "CapacityRecords.h"
#include "CheckResults.h"
#include "KsCast.h"
#include "KsDocument.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "ResultRecords.h"
#include "StaalMatKsRec.h"
#include "StalGeomKsRec.h"
#include "SteelMemberChoice.h"
#include "StavKsElem.h"
#include "StlProfil.h"
#include "StlUProfil.h"
#include "StressPoints.h"

#include <cmath>

KS_IMPLEMENT_SERIAL(CStalTverrsnitt, CKsTverrElem, 510)
KS_IMPLEMENT_SERIAL(CStalEuroTverrsnitt, CStalTverrsnitt, 510)

namespace {
// Forces are compared with this threshold instead of exact zero when the code asks whether a load
// component is present.
constexpr float zero = 1e-19f;
// Stands in for a utilisation or factor ratio that cannot be formed, for example when γM0 is not
// above 0 or a stress is not finite.
constexpr float failed = CStlProfil::failedUtilisation;

// A missing record reads as a force of 0, so callers need no null test, but they cannot tell the
// two cases apart from the value alone.
float forceOf(CStaalKapSnittRec* record, int field) { return record ? record->GetFieldFloat(field) : 0.0f; }

// Only ultimate and fire combinations are checked; a record without a combination is too.
bool isChecked(CStaalKapSnittRec* record)
{
    // The record must not be null; the three CheckSection overloads rule that out before
    // CheckRecord gets here.
    CKsRecord* combination = record->GetFieldRecord(CStaalKapSnittRec::fieldCombination);
    if (!combination)
        return true;
    const int type = KsModel::CombinationType(combination);
    return type == KsCalcType::ultimate || type == KsCalcType::fire;
}

// A utilisation times a ratio of partial factors; "not applicable" stays, anything not finite fails.
float scaled(float u, float ratio)
{
    // Multiplying would shift the marker value, so everything from ksNotApplicable upwards is
    // returned untouched. A NaN fails this comparison, goes through the product and comes out as
    // failed.
    if (u >= ksNotApplicable)
        return u;
    const float v = u * ratio;
    return std::isfinite(v) ? v : failed;
}
}

void CStalTverrsnitt::CreateSubLists()
{
    CKsTverrElem::CreateSubLists();
    m_pResults = KsModel::MakeChildList(this, GetAdministrator(), resultListId);
    // When MakeChildList gives no list, the section makes one itself, marks it owned and attaches
    // it, so m_pResults is set in either case.
    if (!m_pResults) {
        m_pResults = new CKsRecordList;
        m_pResults->SetOwned(true);
        AddChildList(m_pResults);
    }
}

CKsRecord* CStalTverrsnitt::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    // A null list goes to the base class even while m_pResults is still null; the equality test
    // alone would take it for the result list.
    if (!list || list != m_pResults)
        return CKsTverrElem::CreateListRecord(list, typeValue, fieldId);
    // The administrator gets the first chance to make the record. Without one, or when it returns
    // null, the virtual NewResult decides the type, which is how the Eurocode section gets its own
    // results.
    if (CAppAdministrator* administrator = GetAdministrator())
        if (CKsRecord* made = administrator->CreateListRecord(resultListId, typeValue, fieldId))
            return made;
    return NewResult();
}

CKsRecordList** CStalTverrsnitt::GetListRef(int listId)
{
    // Hands out the address of the member itself, so a caller that writes through it replaces the
    // section's result list.
    return listId == resultListId ? &m_pResults : CKsTverrElem::GetListRef(listId);
}

int CStalTverrsnitt::GetListId(CKsRecordList* list)
{
    // The null test matters before CreateSubLists has run, when a null list would equal m_pResults
    // and be reported as the result list.
    return list && list == m_pResults ? resultListId : CKsTverrElem::GetListId(list);
}

// Returns a newly allocated record that belongs to no list yet, so the caller has to take it over.
CStalKapTverrResult* CStalTverrsnitt::NewResult() { return new CStalKapTverrResult; }
CStalKapTverrResult* CStalEuroTverrsnitt::NewResult() { return new CStalKapTverrResultEuro; }

// Check driver -------------------------------------------------------------------------------------

bool CStalTverrsnitt::CheckSection()
{
    CKsRecordList* records = GetList(KsList::sectionCapacity);
    bool computed = true;
    // CheckRecord stands to the left of && so that it runs for the remaining records after one has
    // failed; the other way round, the first failure would leave the later combinations unchecked.
    // A missing or empty list gives true.
    for (int i = 0; records && i < records->GetCount(); ++i)
        if (auto* record = KsCast<CStaalKapSnittRec*>(records->GetRecord(i)))
            computed = CheckRecord(record) && computed;
    return computed;
}

bool CStalTverrsnitt::CheckSection(CKsRecord* combination)
{
    // A combination without a capacity record gives false here, whereas the check of the whole
    // section has nothing to count against it.
    CStaalKapSnittRec* record = FindCapacityRecord(combination);
    return record && CheckRecord(record);
}

bool CStalTverrsnitt::CheckSection(CStaalKapSnittRec* record) { return record && CheckRecord(record); }

namespace {
// The design strength of one material for one geometry, which every section of a member asks in
// turn: kept for the check under way (KsProfileLookupScope::Check), inside which no material or
// profile changes. Not in fire, whose checks change the material's temperature inside one check.
struct KeptStrength {
    // Zero marks an empty entry, because a strength is only stored under a check number other than
    // 0.
    unsigned long long check = 0;
    const CStaalMatKsRec* material = nullptr;
    const CStalGeomKsRec* geometry = nullptr;
    // Stored only when above 0 and after HasStrengthFor has passed, so a hit lets CheckRecord skip
    // that question as well.
    float fd = 0;
};
// Each thread has its own entry, so checks running in parallel need no lock and cannot overwrite
// each other's strength.
thread_local KeptStrength keptStrength;
}  // namespace

bool CStalTverrsnitt::CheckRecord(CStaalKapSnittRec* record)
{
    // The class kept for this record is dropped before any early return. Otherwise
    // GetClassForCombination could answer with the class of a previous run after this one had
    // stopped short.
    if (m_keptClass.record == record)
        m_keptClass = KeptClass();
    if (!isChecked(record))
        return true;
    // The result record must already be in the list. It is not created here, so a capacity record
    // without one counts as not computed.
    CStalKapTverrResult* result = FindResult(record);
    CStalGeomKsRec* geometry = GetGeometry();
    if (!result || !geometry)
        return false;
    // No yield strength for the plate: the message of its own, and no check at all.
    CStaalMatKsRec* material = GetMaterial();
    const unsigned long long check = KsProfileLookupScope::Check();
    const bool keepsStrength = check && material && !material->IsFireActive();
    const bool strengthKept = keepsStrength && keptStrength.check == check && keptStrength.material == material &&
                              keptStrength.geometry == geometry;
    // A null material passes this test: classification and stress points are still attempted, and
    // the design strength of 0 then makes the last line return false.
    if (material && !strengthKept && !material->HasStrengthFor(geometry)) {
        material->WarnNoStrengthFor(geometry);
        // Clears the result so that values from a previous run are not read as the outcome of this
        // one.
        result->ClearResults();
        return false;
    }
    // Torsion that the profile cannot take is dropped from the load, which the member check reads
    // again; raw store, no notification.
    if (std::fabs(forceOf(record, CStaalKapSnittRec::fieldT)) > zero && !geometry->CanTakeTorsion()) {
        // The two torsion tests further down read the field again and so see the 0 stored here. A
        // T of 2 on a profile that cannot take it gives this warning but not the one on uniform
        // torsion.
        Warn(warnNoTorsion, false);
        record->SetFieldFloat(0, CStaalKapSnittRec::fieldT);
    }
    // A channel's shear centre lies behind its web: a load in the web's plane twists it
    // (EN 1993-1-1 6.2.7), which the check, taking the load at the shear centre, does not see.
    if (std::fabs(forceOf(record, CStaalKapSnittRec::fieldVz)) > zero &&
        std::fabs(forceOf(record, CStaalKapSnittRec::fieldT)) <= zero && KsCast<CStlProfil_U*>(geometry->GetSteelProfile()))
        Warn(warnLoadAtShearCentre, false);
    // A torque comes without its bimoment: the check sees the St Venant shear stress only, never
    // the warping stresses of EN 1993-1-1 6.2.7 (2)-(4).
    if (std::fabs(forceOf(record, CStaalKapSnittRec::fieldT)) > zero)
        Warn(warnUniformTorsion, false);
    // The stress points and the results below are the check's own records: where no one sees a
    // store (no undo, no notification), they take their values straight into their members; and
    // the check's reads of the points come from one walk along them.
    KsQuietResultStores quiet(this);
    // Both guards last until the function returns, so they cover classification, filling and the
    // resistance checks; they have to stand before the first fill.
    const KsStressPointScope pointWalk(result->GetStressPoints());
    // Classification reads the elastic stresses of the gross section.
    bool filled = geometry->FillStressPoints(record, result, 3);
    // Reclassification is forced because a stored class may come from other forces than the ones
    // whose stresses were just filled.
    const int sectionClass = GetSectionClassOf(record, result, geometry, material, true);
    // Stored before the class 4 branch can return, so the member check also gets the 4 of a
    // profile that cannot be computed, without a second round of warnings.
    if (check)
        m_keptClass = {check, record, sectionClass};
    if (sectionClass == 4) {
        if (!geometry->CanComputeClass4())
            return false;
        // The moments from the shift have to be formed before the points are filled again for
        // class 4, since that second fill replaces the gross-section stresses. The fill stands
        // left of && so that it runs even if the first one failed.
        geometry->FormBendingOfShiftedMoments(record, result, material);
        filled = geometry->FillStressPoints(record, result, 4) && filled;
    } else if (sectionClass == 1 || sectionClass == 2) {
        // Classes 1 and 2 only have their shear stresses filled again. Class 3 needs neither
        // branch, as the first fill was already made for class 3.
        filled = geometry->FillShearStressPoints(record, result, sectionClass) && filled;
    }
    // The three checks at the one design strength, found once: nothing in them changes the
    // material or the geometry.
    const float fd = strengthKept ? keptStrength.fd : GetDesignStrength(material, geometry);
    if (keepsStrength && !strengthKept && fd > 0)
        keptStrength = {check, material, geometry, fd};
    // The order of the conditions matters: an incomplete fill or an fd of 0 skips the resistance
    // checks altogether, and the record counts as not computed.
    return filled && fd > 0 && geometry->CheckResistances(record, result, fd, sectionClass);
}

int CStalTverrsnitt::GetSectionClass(CStaalKapSnittRec* record, bool reclassify)
{
    // Returns 0 without a geometry or a result, the same answer as for a section that cannot be
    // classified. A missing material does not stop it here.
    CStalGeomKsRec* geometry = GetGeometry();
    CStalKapTverrResult* result = FindResult(record);
    if (!geometry || !result)
        return 0;
    return GetSectionClassOf(record, result, geometry, GetMaterial(), reclassify);
}

int CStalTverrsnitt::GetSectionClassOf(CStaalKapSnittRec* record, CStalKapTverrResult* result,
                                       CStalGeomKsRec* geometry, CStaalMatKsRec* material, bool reclassify)
{
    int sectionClass = result->GetFieldInt(CStalKapTverrResult::fieldClass);
    // A stored value below 1 means no class yet, so it is classified even when the caller did not
    // ask for it.
    if (sectionClass < 1 || reclassify) {
        sectionClass = geometry->ClassifySection(result->GetStressPoints(), result, material);
        // The class is stored before the adjustments below, so the early returns leave the
        // geometry's own class in the result. A stored 0 makes the next call classify again.
        result->SetFieldInt(sectionClass, CStalKapTverrResult::fieldClass);
    }
    // A section that could not be classified is not checked, elastically or otherwise.
    if (sectionClass < 1)
        return 0;
    // The class is still returned as 4, not 0; CheckRecord asks CanComputeClass4 itself and stops
    // there.
    if (sectionClass == 4 && !geometry->CanComputeClass4()) {
        Warn(warnNoClass4, true);
        return 4;
    }
    // A member that does not offer the choice is treated as one that asks for an elastic check.
    auto* member = KsCast<KsSteelMemberChoice*>(GetMember());
    if (member && member->UsesPlasticCheck()) {
        // Plastic checking needs both a torsion of practically zero and the geometry's consent for
        // this load. If either is missing, the class falls through to the elastic rule below.
        if (std::fabs(forceOf(record, CStaalKapSnittRec::fieldT)) <= zero && geometry->AllowsPlasticCheck(record)) {
            if (sectionClass >= 3)
                Warn(warnElasticOnly, false);
            return sectionClass;
        }
        Warn(warnElasticTheory, false);
    }
    // An elastic check uses class 3 as its lowest: a class 1 section is returned and stored as 3,
    // while class 4 stays 4. Once 3 is stored, a call without reclassify cannot get back to 1, so
    // a changed choice of plastic checking needs a reclassification.
    if (sectionClass < 3) {
        sectionClass = 3;
        result->SetFieldInt(sectionClass, CStalKapTverrResult::fieldClass);
    }
    return sectionClass;
}

bool CStalTverrsnitt::CanComputeClass4()
{
    CStalGeomKsRec* geometry = GetGeometry();
    return geometry && geometry->CanComputeClass4();
}

bool CStalTverrsnitt::FillStressPoints(CStaalKapSnittRec* record, CStalKapTverrResult* result, int sectionClass)
{
    CStalGeomKsRec* geometry = GetGeometry();
    return geometry && geometry->FillStressPoints(record, result, sectionClass);
}

bool CStalTverrsnitt::FillShearStressPoints(CStaalKapSnittRec* record, CStalKapTverrResult* result,
                                            int sectionClass)
{
    CStalGeomKsRec* geometry = GetGeometry();
    return geometry && geometry->FillShearStressPoints(record, result, sectionClass);
}

bool CStalTverrsnitt::CheckSingleResistances(CStaalKapSnittRec* record, CStalKapTverrResult* result,
                                             int sectionClass)
{
    CStalGeomKsRec* geometry = GetGeometry();
    // These single checks form the strength anew at each call and do not use the kept one, which
    // only CheckRecord reads and writes.
    const float fd = GetDesignStrength();
    return geometry && fd > 0 && geometry->CheckSingleResistances(record, result, fd, sectionClass);
}

bool CStalTverrsnitt::CheckAxialBendingInteraction(CStaalKapSnittRec* record, CStalKapTverrResult* result,
                                                   int sectionClass)
{
    CStalGeomKsRec* geometry = GetGeometry();
    const float fd = GetDesignStrength();
    return geometry && fd > 0 && geometry->CheckAxialBendingInteraction(record, result, fd, sectionClass);
}

// The class is accepted to match the other checks, but the geometry's bending and shear
// interaction takes none.
bool CStalTverrsnitt::CheckBendingShearInteraction(CStaalKapSnittRec* record, CStalKapTverrResult* result, int)
{
    CStalGeomKsRec* geometry = GetGeometry();
    const float fd = GetDesignStrength();
    return geometry && fd > 0 && geometry->CheckBendingShearInteraction(record, result, fd);
}

// f_d = f_y/γM0 (MPa); in fire f_y·k_y,θ/γM,fi (EN 1993-1-2 4.2.3).
float CStalTverrsnitt::GetDesignStrength() { return GetDesignStrength(GetMaterial(), GetGeometry()); }

float CStalTverrsnitt::GetDesignStrength(CStaalMatKsRec* material, CStalGeomKsRec* geometry)
{
    if (!material)
        return 0;
    const bool fire = material->IsFireActive();
    const double gamma = material->GetMaterialFactor(fire, CStaalMatKsRec::factorM0);
    // The division comes before the test on gamma: a zero factor gives infinity or NaN, which the
    // next line turns into 0. With f_y = 355 and γ = 1.05 the result is about 338.1 MPa.
    const double fd = material->GetYieldStrength(geometry, fire) / gamma;
    return gamma > 0 && std::isfinite(fd) && fd > 0 ? static_cast<float>(fd) : 0.0f;
}

void CStalTverrsnitt::Warn(unsigned bit, bool error)
{
    // Without a document the warning is dropped silently, and the check goes on either way.
    if (CTovDocument* document = GetDocument())
        document->WarnOnce(bit, error, 0);
}

// Queries of the member check ---------------------------------------------------------------------

int CStalTverrsnitt::GetClassForCombination(CKsRecord* memberCapacity)
{
    CStaalKapSnittRec* record = FindCapacityRecordFor(memberCapacity);
    const unsigned long long check = KsProfileLookupScope::Check();
    // Only the record checked last is kept, so both the check number and the record must match.
    // For another combination the stored class is used through GetSectionClass, which may
    // classify, store and warn.
    if (record && check && m_keptClass.check == check && m_keptClass.record == record)
        return m_keptClass.sectionClass;
    return record ? GetSectionClass(record, false) : 0;
}

int CStalTverrsnitt::GetStoredClass(CKsRecord* memberCapacity)
{
    // Reads the field as it stands and never classifies, so 0 means either no result or no class
    // stored.
    CStalKapTverrResult* result = FindResultFor(memberCapacity);
    return result ? result->GetFieldInt(CStalKapTverrResult::fieldClass) : 0;
}

bool CStalTverrsnitt::GetUtilisations(CKsRecord* memberCapacity, float& uN, float& uMy, float& uMz, bool scale)
{
    CStalKapTverrResult* result = FindResultFor(memberCapacity);
    // On this return the outputs keep whatever the caller had in them. When only the material is
    // missing, they already hold the unscaled values although the answer is false.
    if (!result)
        return false;
    uN = result->GetFieldFloat(CStalKapTverrResult::fieldUN);
    uMy = result->GetFieldFloat(CStalKapTverrResult::fieldUMy);
    uMz = result->GetFieldFloat(CStalKapTverrResult::fieldUMz);
    if (!scale)
        return true;
    CStaalMatKsRec* material = GetMaterial();
    if (!material)
        return false;
    const bool fire = material->IsFireActive();
    const double gamma0 = material->GetMaterialFactor(fire, CStaalMatKsRec::factorM0);
    const double gamma1 = material->GetMaterialFactor(fire, CStaalMatKsRec::factorM1);
    // A utilisation of 0.8 with γM0 = 1.0 and γM1 = 1.1 becomes 0.8 × 1.1 = 0.88, because the
    // resistance falls as the factor grows.
    const float ratio = gamma0 > 0 ? static_cast<float>(gamma1 / gamma0) : failed;
    uN = scaled(uN, ratio);
    uMy = scaled(uMy, ratio);
    uMz = scaled(uMz, ratio);
    return true;
}

bool CStalTverrsnitt::GetResistances(CKsRecord* memberCapacity, float& nRd, float& myRd, float& mzRd, int factor)
{
    nRd = myRd = mzRd = 0;
    CStalKapTverrResult* result = FindResultFor(memberCapacity);
    CStalGeomKsRec* geometry = GetGeometry();
    CStaalMatKsRec* material = GetMaterial();
    if (!result || !geometry || !material)
        return false;
    const bool fire = material->IsFireActive();
    const double gamma = material->GetMaterialFactor(fire, factor);
    // Written as a negation so that a NaN factor is refused along with zero and negative ones.
    if (!(gamma > 0))
        return false;
    // m² or m³ × MPa × 1000 = kN or kNm.
    const double f = 1000 * material->GetYieldStrength(geometry, fire) / gamma;
    const int sectionClass = result->GetFieldInt(CStalKapTverrResult::fieldClass);
    // With f_y = 355 MPa and γ = 1.0, f is 355000, so an area of 0.005 m² gives 1775 kN and a
    // modulus of 0.0005 m³ gives 177.5 kNm.
    nRd = static_cast<float>(geometry->GetArea(sectionClass, result) * f);
    myRd = static_cast<float>(geometry->GetSectionModulus(CStlProfil::axisY, sectionClass, result) * f);
    mzRd = static_cast<float>(geometry->GetSectionModulus(CStlProfil::axisZ, sectionClass, result) * f);
    return true;
}

void CStalTverrsnitt::GetMemberValues(CKsRecord* memberCapacity, int factor, int axis, MaterialMemo& memo,
                                      MemberValues& v)
{
    // Everything starts from its default, and each early return below leaves the values not yet
    // reached at that default.
    v = MemberValues();
    CStaalKapSnittRec* record = FindCapacityRecordFor(memberCapacity);
    CStalKapTverrResult* result = FindResult(record);
    CStalGeomKsRec* geometry = GetGeometry();
    CStaalMatKsRec* material = GetMaterial();
    v.result = result;
    v.n = forceOf(record, CStaalKapSnittRec::fieldN);
    v.my = forceOf(record, CStaalKapSnittRec::fieldMy);
    v.mz = forceOf(record, CStaalKapSnittRec::fieldMz);
    v.vy = forceOf(record, CStaalKapSnittRec::fieldVy);
    v.vz = forceOf(record, CStaalKapSnittRec::fieldVz);
    // A section that is not in tension leaves its χ_LT as it is and has no use for the ratio.
    if (geometry && v.n >= zero)
        v.stressRatio = axis == CStlProfil::axisZ
                            ? geometry->GetCompressionRatioZ(result ? result->GetStressPoints() : nullptr)
                            : geometry->GetCompressionRatioY(result ? result->GetStressPoints() : nullptr);
    // The forces are already set at this point and stay valid for the caller even when there is no
    // result.
    if (!result)
        return;
    v.uN = result->GetFieldFloat(CStalKapTverrResult::fieldUN);
    v.uMy = result->GetFieldFloat(CStalKapTverrResult::fieldUMy);
    v.uMz = result->GetFieldFloat(CStalKapTverrResult::fieldUMz);
    if (!material)
        return;
    // The whole memo is reset, geometry included, so the strength below is formed again with the
    // new γ. Keeping the old geometry would leave a strength divided by the previous factor.
    if (material != memo.material || factor != memo.factor) {
        memo = MaterialMemo();
        memo.material = material;
        memo.factor = factor;
        // The fire state is read once and is not part of the memo's key, so a memo must not be
        // carried over to a check where it may have changed.
        memo.fire = material->IsFireActive();
        const double gamma0 = material->GetMaterialFactor(memo.fire, CStaalMatKsRec::factorM0);
        const double gamma1 = material->GetMaterialFactor(memo.fire, CStaalMatKsRec::factorM1);
        memo.ratio = gamma0 > 0 ? static_cast<float>(gamma1 / gamma0) : failed;
        memo.gamma = material->GetMaterialFactor(memo.fire, factor);
    }
    v.uN = scaled(v.uN, memo.ratio);
    v.uMy = scaled(v.uMy, memo.ratio);
    v.uMz = scaled(v.uMz, memo.ratio);
    // Here the utilisations are already scaled, but the resistances stay 0.
    if (!geometry || !(memo.gamma > 0))
        return;
    if (geometry != memo.geometry) {
        memo.geometry = geometry;
        // m² or m³ × MPa × 1000 = kN or kNm.
        memo.strength = 1000 * material->GetYieldStrength(geometry, memo.fire) / memo.gamma;
        memo.profile = geometry->GetSteelProfile();
        // The profile is asked directly further down, past the geometry, so the section's axes
        // have to be translated into the profile's own first.
        memo.axisY = geometry->MapAxis(CStlProfil::axisY);
        memo.axisZ = geometry->MapAxis(CStlProfil::axisZ);
    }
    const double f = memo.strength;
    const int sectionClass = result->GetFieldInt(CStalKapTverrResult::fieldClass);
    // As the geometry answers them: through its profile, 0 without one.
    CStlProfil* profile = memo.profile;
    const float area = profile ? profile->GetArea(sectionClass, result) : 0.0f;
    const float wy = profile ? profile->GetSectionModulus(memo.axisY, sectionClass, result) : 0.0f;
    const float wz = profile ? profile->GetSectionModulus(memo.axisZ, sectionClass, result) : 0.0f;
    v.nRd = static_cast<float>(area * f);
    v.myRd = static_cast<float>(wy * f);
    v.mzRd = static_cast<float>(wz * f);
    // The section check stores a component below its threshold (0.005 of a moment resistance) as 0;
    // in the member's interaction χ_LT divides it, so there it enters with its own value.
    auto own = [](float u, float force, float resistance) {
        // A moment of 1 kNm against a resistance of 400 kNm was stored as 0 and comes back as
        // 0.0025. Without a positive resistance the 0 stays, which avoids dividing by zero. The
        // resistance already holds the caller's factor, so this value is not scaled again.
        return u == 0 && force != 0 && resistance > 0 ? std::fabs(force) / resistance : u;
    };
    v.uN = own(v.uN, v.n, v.nRd);
    v.uMy = own(v.uMy, v.my, v.myRd);
    v.uMz = own(v.uMz, v.mz, v.mzRd);
}

bool CStalTverrsnitt::GetNormalStressUtilisation(CKsRecord* memberCapacity, int axis, float& utilisation)
{
    utilisation = 0;
    CStalKapTverrResult* result = FindResultFor(memberCapacity);
    const float fd = GetDesignStrength();
    if (!result || !(fd > 0))
        return false;
    CKsRecordList* points = result->GetStressPoints();
    // No stress points is reported as a failure, so the caller does not mistake the 0 for an
    // unstressed section.
    if (!points || points->GetCount() == 0)
        return false;
    const float sigma = axis == CStlProfil::axisZ ? GetMinCombinedStressZ(points) : GetMinCombinedStressY(points);
    // A stress that is not finite still returns true, with the failed utilisation as the value, so
    // it shows up as a failed check and not as a missing one.
    utilisation = std::isfinite(sigma) ? std::fabs(sigma) / fd : failed;
    return true;
}

bool CStalTverrsnitt::GetSectionForces(CKsRecord* memberCapacity, float& n, float& my, float& mz)
{
    CStaalKapSnittRec* record = FindCapacityRecordFor(memberCapacity);
    n = forceOf(record, CStaalKapSnittRec::fieldN);
    my = forceOf(record, CStaalKapSnittRec::fieldMy);
    mz = forceOf(record, CStaalKapSnittRec::fieldMz);
    // The forces are 0 when no record is found, so only the return value tells an unloaded section
    // from an unknown combination.
    return record != nullptr;
}

bool CStalTverrsnitt::GetShearForces(CKsRecord* memberCapacity, float& vy, float& vz)
{
    CStaalKapSnittRec* record = FindCapacityRecordFor(memberCapacity);
    vy = forceOf(record, CStaalKapSnittRec::fieldVy);
    vz = forceOf(record, CStaalKapSnittRec::fieldVz);
    return record != nullptr;
}

bool CStalTverrsnitt::IsCompressed(CKsRecord* memberCapacity)
{
    // Compression is negative. Without a record the force reads as 0 and the section counts as not
    // compressed.
    return forceOf(FindCapacityRecordFor(memberCapacity), CStaalKapSnittRec::fieldN) < -zero;
}

bool CStalTverrsnitt::HasMomentY(CKsRecord* memberCapacity)
{
    return std::fabs(forceOf(FindCapacityRecordFor(memberCapacity), CStaalKapSnittRec::fieldMy)) > zero;
}

bool CStalTverrsnitt::HasMomentZ(CKsRecord* memberCapacity)
{
    return std::fabs(forceOf(FindCapacityRecordFor(memberCapacity), CStaalKapSnittRec::fieldMz)) > zero;
}

namespace {
// A stress query of the geometry over the stress points of the section result; fallback without a
// geometry.
float queryStressPoints(CStalGeomKsRec* geometry, CStalKapTverrResult* result,
                        float (CStalGeomKsRec::*query)(CKsRecordList*), float fallback)
{
    if (!geometry)
        return fallback;
    // Without a result the geometry is still asked, with a null list, and its own answer is used;
    // the fallback covers a missing geometry only.
    return (geometry->*query)(result ? result->GetStressPoints() : nullptr);
}
}

float CStalTverrsnitt::GetMinStressY(CKsRecord* memberCapacity)
{
    return queryStressPoints(GetGeometry(), FindResultFor(memberCapacity), &CStalGeomKsRec::GetMinStressY, 0.0f);
}

float CStalTverrsnitt::GetMinStressZ(CKsRecord* memberCapacity)
{
    return queryStressPoints(GetGeometry(), FindResultFor(memberCapacity), &CStalGeomKsRec::GetMinStressZ, 0.0f);
}

float CStalTverrsnitt::GetMaxShearStressZ(CKsRecord* memberCapacity)
{
    return queryStressPoints(GetGeometry(), FindResultFor(memberCapacity), &CStalGeomKsRec::GetMaxShearStressZ, 0.0f);
}

float CStalTverrsnitt::GetStressRatioY(CKsRecord* memberCapacity)
{
    // The fallback is 1 and not 0 as for the stresses, matching the default stress ratio in
    // MemberValues.
    return queryStressPoints(GetGeometry(), FindResultFor(memberCapacity), &CStalGeomKsRec::GetCompressionRatioY, 1.0f);
}

float CStalTverrsnitt::GetStressRatioZ(CKsRecord* memberCapacity)
{
    return queryStressPoints(GetGeometry(), FindResultFor(memberCapacity), &CStalGeomKsRec::GetCompressionRatioZ, 1.0f);
}

// Finders ----------------------------------------------------------------------------------------

namespace {
// The section capacity record whose reference field holds key, or null.
CStaalKapSnittRec* findCapacityRecordBy(CKsRecordList* records, int field, CKsRecord* key)
{
    // A null key must be refused, since it would match the first record whose reference field is
    // empty.
    if (!key || !records)
        return nullptr;
    // One walk along the list, not a search by index per record.
    for (KsPosition position = records->GetPosition(0); position;) {
        // GetNext moves the position on, so it is called once per pass. Records of another type
        // are skipped, and the first match wins if several hold the same key.
        auto* record = KsCast<CStaalKapSnittRec*>(records->GetNext(position));
        if (record && record->GetFieldRecord(field) == key)
            return record;
    }
    return nullptr;
}
}

CStaalKapSnittRec* CStalTverrsnitt::FindCapacityRecord(CKsRecord* combination)
{
    return findCapacityRecordBy(GetList(KsList::sectionCapacity), CStaalKapSnittRec::fieldCombination, combination);
}

CStaalKapSnittRec* CStalTverrsnitt::FindCapacityRecordFor(CKsRecord* memberCapacity)
{
    const unsigned long long check = KsProfileLookupScope::Check();
    if (check && m_keptRecord.check == check && m_keptRecord.key == memberCapacity)
        return static_cast<CStaalKapSnittRec*>(m_keptRecord.found);
    CStaalKapSnittRec* record = findCapacityRecordBy(GetList(KsList::sectionCapacity),
                                                     CStaalKapSnittRec::fieldMemberCapacity, memberCapacity);
    // A search that found nothing is kept too, so a capacity record added while the same check
    // number lasts would not be seen for this key.
    if (check)
        m_keptRecord = {check, memberCapacity, record};
    return record;
}

CStalKapTverrResult* CStalTverrsnitt::FindResult(CStaalKapSnittRec* record)
{
    if (!record || !m_pResults)
        return nullptr;
    const unsigned long long check = KsProfileLookupScope::Check();
    // The cast back is sound because only pointers of this type are ever stored in m_keptResult.
    if (check && m_keptResult.check == check && m_keptResult.key == record)
        return static_cast<CStalKapTverrResult*>(m_keptResult.found);
    CStalKapTverrResult* found = nullptr;
    for (KsPosition position = m_pResults->GetPosition(0); position && !found;) {
        auto* result = KsCast<CStalKapTverrResult*>(m_pResults->GetNext(position));
        // The link is followed backwards: each result names its capacity record, and the walk
        // stops at the first one that names this record.
        if (result && result->GetFieldRecord(CStalKapTverrResult::fieldCapacity) == record)
            found = result;
    }
    if (check)
        m_keptResult = {check, record, found};
    return found;
}

CStalKapTverrResult* CStalTverrsnitt::FindResultFor(CKsRecord* memberCapacity)
{
    // A null from the first step passes through, as FindResult answers null for a null record.
    return FindResult(FindCapacityRecordFor(memberCapacity));
}

CStalGeomKsRec* CStalTverrsnitt::GetGeometry()
{
    return KsCast<CStalGeomKsRec*>(GetFieldRecord(fieldGeometry));
}

CStaalMatKsRec* CStalTverrsnitt::GetMaterial()
{
    // The material belongs to the member, not to the section, so a section without a member has
    // none and its design strength is 0.
    CStavKsElem* member = GetMember();
    return member ? KsCast<CStaalMatKsRec*>(member->GetMaterial()) : nullptr;
}
