#include "StalStavKsElem.h"

#include "AppAdministrator.h"
#include "CapacityRecords.h"
#include "CheckResults.h"
#include "ConcentratedLoads.h"
#include "EuroStavKontroll.h"
#include "KsCast.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsStringTable.h"
#include "StaalMatKsRec.h"
#include "StalGeomKsRec.h"
#include "StalTverrsnitt.h"
#include "SteelNeighbours.h"
#include "StlProfil.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

KS_IMPLEMENT_SERIAL(CStalStavKsElem, CStavKsElem, 510)

namespace {
constexpr float zero = 1e-19f;
constexpr int ownLists[] = {CStalStavKsElem::capacityListId, CStalStavKsElem::resultListId,
                            CStalStavKsElem::loadListId};

bool isFireCombination(CKsRecord* combination)
{
    return KsModel::CombinationType(combination) == KsCalcType::fire;
}

// A record without a combination counts as ultimate, as in the section check.
bool isUltimate(CKsRecord* combination)
{
    return !combination || KsModel::CombinationType(combination) == KsCalcType::ultimate;
}

// Warnings off for the search of a larger profile (and the checks of the critical temperature
// inside it), back as they were however the search ends.
class WarningsOff {
public:
    explicit WarningsOff(CTovDocument* document)
        : m_document(document), m_wasEnabled(document && document->AreWarningsEnabled())
    {
        if (m_document)
            m_document->EnableWarnings(false);
    }
    ~WarningsOff()
    {
        if (m_document)
            m_document->EnableWarnings(m_wasEnabled);
    }
    WarningsOff(const WarningsOff&) = delete;
    WarningsOff& operator=(const WarningsOff&) = delete;

private:
    CTovDocument* m_document;
    bool m_wasEnabled;
};

// The temperature range of the reduction factors (EN 1993-1-2 Table 3.1), °C: k_y,θ is 0 at the
// top, where nothing holds; the search for θ_cr of a buckling member steps by 100 °C and then
// halves its step down to the tolerance.
constexpr double highestFireTemperature = 1200.0;
constexpr double fireTemperatureStep = 100.0;
constexpr double criticalTemperatureTolerance = 0.1;

// Links the geometry back to a profile it held and tells the views, as a step of the search does.
void relinkProfile(CStalGeomKsRec* geometry, CProLibProfil* profile)
{
    if (!geometry || !profile || !geometry->SetProfile(profile))
        return;
    if (CTovDocument* document = geometry->GetDocument())
        document->SendToAllViews(CStalGeomKsRec::hintGeometryChanged, 1, reinterpret_cast<std::intptr_t>(geometry));
}
}

// Records and lists --------------------------------------------------------------------------------

void CStalStavKsElem::DescribeFields(CKsDataExchange* pDX)
{
    using namespace KsField;
    CStavKsElem::DescribeFields(pDX);
    for (int i = 0; i < 3; ++i)
        AddBoolField(pDX, &m_bBuckling[i], fieldBucklingZ + i, hasDefault);
    for (int i = 0; i < 3; ++i)
        AddFloatField(pDX, &m_fLength[i], fieldLcrZ + i, hasDefault | fixedLower, 0, "%.0f", 0.0f, 0.0f);  // mm
    KsSetupSteelFieldFormats(pDX, this, recordType);
}

void CStalStavKsElem::CreateSubLists()
{
    CStavKsElem::CreateSubLists();
    for (int id : ownLists) {
        CKsRecordList*& list = *GetListRef(id);
        list = KsModel::MakeChildList(this, m_pAdministrator.get(), id);
        if (!list) {
            list = new CKsRecordList;
            list->SetOwned(true);
            AddChildList(list);
        }
    }
}

CKsRecord* CStalStavKsElem::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    const int id = GetListId(list);
    const bool own = id == KsList::sections || std::find(std::begin(ownLists), std::end(ownLists), id) != std::end(ownLists);
    if (!own)
        return CStavKsElem::CreateListRecord(list, typeValue, fieldId);
    if (m_pAdministrator)
        if (CKsRecord* made = m_pAdministrator->CreateListRecord(id, typeValue, fieldId))
            return made;
    switch (id) {
    case KsList::sections: return NewSection();
    case capacityListId: return NewCapacityRecord();
    case resultListId: return NewResult();
    default: return new CStalKonsentrertLast;
    }
}

CKsRecordList** CStalStavKsElem::GetListRef(int listId)
{
    switch (listId) {
    case capacityListId: return &m_pCapacities;
    case resultListId: return &m_pResults;
    case loadListId: return &m_pLoads;
    default: return CStavKsElem::GetListRef(listId);
    }
}

int CStalStavKsElem::GetListId(CKsRecordList* list)
{
    for (int id : ownLists)
        if (list && *GetListRef(id) == list)
            return id;
    return CStavKsElem::GetListId(list);
}

void CStalStavKsElem::OnReplaced(CKsRecord* old)
{
    CStavKsElem::OnReplaced(old);
    for (int id : ownLists)
        SwapListWith(old, GetListRef(id));
}

bool CStalStavKsElem::CheckVersion(int& loadFlags)
{
    if (!CStavKsElem::CheckVersion(loadFlags))
        return false;
    // Field by field also makes the reader ask IsChildStored, which skips the missing list.
    if (GetDocument() && GetFileVersion() < loadListVersion)
        loadFlags |= KsLoad::fieldByField;
    return true;
}

bool CStalStavKsElem::IsChildStored(CKsRecordList* list)
{
    if (list && list == m_pLoads && GetDocument() && GetFileVersion() < loadListVersion)
        return false;
    return CStavKsElem::IsChildStored(list);
}

CStalTverrsnitt* CStalStavKsElem::NewSection() { return new CStalTverrsnitt; }
CStaalKapStavRec* CStalStavKsElem::NewCapacityRecord() { return new CStaalKapStavRec; }
CStalKapStavResult* CStalStavKsElem::NewResult() { return new CStalKapStavResult; }

// A user edit of the length rescales the buckling lengths by their factors; a user edit of a
// buckling length sets its factor, relative to a positive member length.
bool CStalStavKsElem::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    if (!CStavKsElem::OnFieldChanged(value, flags, destination, id))
        return false;
    if (!(flags & KsChange::checkAfter) || m_bInFieldHook)
        return true;
    struct Pair {
        int lengthField, factorField;
    };
    static constexpr Pair pairs[] = {{fieldLcrZ, fieldFactor2}, {fieldLcrY, fieldFactor1}, {fieldLLT, fieldFactor3}};
    const unsigned dependent = flags & ~KsChange::typeMask;
    const float length = GetFieldFloat(fieldLength);
    m_bInFieldHook = true;
    if (id == fieldLength) {
        for (const Pair& pair : pairs)
            ChangeFieldFloat(length * GetFieldFloat(pair.factorField), dependent, nullptr, pair.lengthField);
    } else if (length > 0) {
        for (const Pair& pair : pairs)
            if (id == pair.lengthField)
                ChangeFieldFloat(TypedLengthFactor(GetFieldFloat(pair.lengthField), length), dependent, nullptr,
                                 pair.factorField);
    }
    m_bInFieldHook = false;
    return true;
}

float CStalStavKsElem::TypedLengthFactor(float typed, float memberLength)
{
    const float factor = typed / memberLength;
    return factor == 1.0f ? std::nextafter(1.0f, 2.0f) : factor;
}

// Design and check -------------------------------------------------------------------------------

bool CStalStavKsElem::DesignMember(const KsMemberSelection& selection)
{
    m_bDesignMode = true;
    m_bHolds = false;
    m_bProfileChanged = false;
    {
        WarningsOff quiet(GetDocument());
        // A table that offers a profile already tried (a row repeated further down) would never
        // end the search.
        std::vector<CProLibProfil*> tried;
        for (;;) {
            if (CheckMember(selection) && m_bHolds)
                break;
            CStalGeomKsRec* geometry = GetGeometry();
            CProLibProfil* current = geometry ? geometry->GetProfile() : nullptr;
            tried.push_back(current);
            if (!SelectNextProfile())
                break;
            geometry = GetGeometry();
            CProLibProfil* next = geometry ? geometry->GetProfile() : nullptr;
            if (std::find(tried.begin(), tried.end(), next) != tried.end()) {
                // The search ends as at the last row: the last profile reached stands, not an
                // earlier, smaller one.
                if (next != current)
                    relinkProfile(geometry, current);
                break;
            }
            m_bProfileChanged = true;
        }
    }
    const bool computed = CheckMember(selection);
    if (!computed || !m_bHolds)
        Warn(warnNoProfileHolds, false);
    return computed;
}

bool CStalStavKsElem::ProbeMember(const KsMemberSelection& selection)
{
    m_bDesignMode = true;
    m_bHolds = false;
    m_bProfileChanged = false;
    {
        WarningsOff quiet(GetDocument());
        if (!CheckMember(selection) || !m_bHolds)
            return false;
    }
    // As the design's last check of a profile that holds: once more with its warnings.
    return CheckMember(selection) && m_bHolds;
}

bool CStalStavKsElem::CheckMember(const KsMemberSelection& selection)
{
    const KsProfileLookupScope lookupsOnce;
    m_fFirstFailure = noFailure;
    CStaalMatKsRec* material = GetSteelMaterial();
    const std::vector<CStalTverrsnitt*> sections = GetSteelSections();
    const std::vector<CStaalKapStavRec*> records = GetCheckedRecords(selection);
    // A grade without a yield strength for the plate: its own message, and nothing is checked
    // (no strength of a thinner plate, no "capacity exceeded" from f_y = 0).
    CStalGeomKsRec* geometry = GetGeometry();
    if (material && geometry && !material->HasStrengthFor(geometry)) {
        material->WarnNoStrengthFor(geometry);
        ClearSectionResults(sections.begin(), sections.end(), records);
        MarkNotChecked(records);
        m_bHolds = false;
        return false;
    }
    const bool fire = material && material->IsFireActive();
    if (fire) {
        ComputeCriticalTemperature(selection);
        // Its runs at other temperatures leave no failing position to this check.
        m_fFirstFailure = noFailure;
    }
    bool computed = CheckShearBuckling(selection);

    m_bHolds = true;
    bool sectionsComputed = true;
    for (auto section = sections.begin(); section != sections.end(); ++section)
        if (!CheckSectionFor(*section, selection)) {
            // The failing section and those after it would otherwise keep an earlier run's results.
            ClearSectionResults(section, sections.end(), records);
            sectionsComputed = false;
            break;
        }
    if (!sectionsComputed) {
        MarkNotChecked(records);
        m_bHolds = false;
        computed = false;
    } else {
        for (CStaalKapStavRec* capacity : records) {
            CStalKapStavResult* result = capacity->GetResult();
            bool holds = false;
            const bool done = result && CheckMemberStability(capacity, result, holds);
            if (!done)
                computed = false;
            if (!done || !holds)
                m_bHolds = false;
            if (result && !fire)
                result->SetFieldFloat(ksNotApplicable, CStalKapStavResult::fieldCriticalTemperature);
        }
    }
    if (!m_bDesignMode && !m_bHolds)
        Warn(warnCapacityExceeded, false);
    return computed;
}

bool CStalStavKsElem::CheckSectionFor(CStalTverrsnitt* section, const KsMemberSelection& selection)
{
    switch (selection.kind) {
    case KsMemberSelection::combination: return section->CheckSection(selection.combinationRecord);
    case KsMemberSelection::record: return section->CheckSection(section->FindCapacityRecordFor(selection.capacityRecord));
    default: return section->CheckSection();
    }
}

void CStalStavKsElem::ClearSectionResults(std::vector<CStalTverrsnitt*>::const_iterator first,
                                          std::vector<CStalTverrsnitt*>::const_iterator last,
                                          const std::vector<CStaalKapStavRec*>& records)
{
    for (; first != last; ++first)
        for (CStaalKapStavRec* capacity : records)
            if (CStalKapTverrResult* result = (*first)->FindResultFor(capacity))
                result->ClearResults();
}

void CStalStavKsElem::MarkNotChecked(const std::vector<CStaalKapStavRec*>& records)
{
    for (CStaalKapStavRec* capacity : records)
        if (CStalKapStavResult* result = capacity->GetResult()) {
            result->SetFieldInt(0, CStalKapStavResult::fieldStatus);
            result->SetFieldFloat(ksNotApplicable, CStalKapStavResult::fieldCriticalTemperature);
        }
}

// EN 1993-1-2 4.2.4: μ0 from a run at 20 °C with the fire loads. (4.22) gives θ_cr only where no
// instability enters the check; where flexural, torsional or lateral-torsional buckling does, the
// buckling resistance falls faster than k_y,θ (λ̄_θ grows with √(k_y,θ/k_E,θ)) and θ_cr is the
// temperature at which the member's own fire check reaches 1.
bool CStalStavKsElem::ComputeCriticalTemperature(const KsMemberSelection& selection)
{
    CStaalMatKsRec* material = GetSteelMaterial();
    if (m_bInCriticalTemperature || !material)
        return false;
    const std::vector<CStaalKapStavRec*> records = GetCheckedRecords(selection);
    // A stability check that stores no μ0 leaves "not computed", never an old value.
    for (CStaalKapStavRec* capacity : records)
        if (CStalKapStavResult* result = capacity->GetResult())
            result->SetFieldFloat(ksNotApplicable, CStalKapStavResult::fieldCriticalTemperature);
    // The runs may throw (a cancel in any field store): the temperature and the flag are back
    // whatever happens, or every later fire check would run at 20 °C and store μ0.
    struct Restore {
        CStaalMatKsRec* material;
        double temperature;
        bool& running;
        ~Restore()
        {
            material->SetFireTemperature(temperature);
            running = false;
        }
    };
    Restore restore{material, material->GetTemperature(), m_bInCriticalTemperature};
    m_bInCriticalTemperature = true;
    m_bucklingAtRoomTemperature.clear();
    material->SetFireTemperature(CStaalMatKsRec::roomTemperature);
    CheckMember(selection);
    const std::vector<CStaalKapStavRec*> buckling = m_bucklingAtRoomTemperature;
    for (CStaalKapStavRec* capacity : records)
        if (CStalKapStavResult* result = capacity->GetResult()) {
            const float mu0 = result->GetFieldFloat(CStalKapStavResult::fieldCriticalTemperature);
            const bool class4 = result->GetFieldInt(CStalKapStavResult::fieldMaxClass) == 4;
            float theta = CriticalTemperature(mu0, class4);
            // A member that fails at 20 °C keeps "no temperature", as (4.22) gives it.
            if (theta < ksNotApplicable && std::find(buckling.begin(), buckling.end(), capacity) != buckling.end())
                theta = static_cast<float>(TemperatureAtFullUtilisation(
                    capacity, result, material,
                    class4 ? CEuroStavKontroll::class4CriticalTemperature : highestFireTemperature));
            result->SetFieldFloat(theta, CStalKapStavResult::fieldCriticalTemperature);
        }
    return true;
}

double CStalStavKsElem::TemperatureAtFullUtilisation(CStaalKapStavRec* capacity, CStalKapStavResult* result,
                                                     CStaalMatKsRec* material, double top)
{
    // These checks above θ_cr fail by design: no "capacity exceeded" or class-4 warning from them.
    WarningsOff quiet(GetDocument());
    // The first 100 °C step at which the check fails, so that the halving settles on the first
    // crossing. Nothing holds at the top of the table, which is never checked; a lower top (the
    // class-4 limit) is θ_cr when the check still holds there.
    double holding = CStaalMatKsRec::roomTemperature;
    double failing = top;
    for (double theta = fireTemperatureStep; theta < top; theta += fireTemperatureStep) {
        if (!HoldsAt(capacity, result, material, theta)) {
            failing = theta;
            break;
        }
        holding = theta;
    }
    if (failing == top && top < highestFireTemperature && HoldsAt(capacity, result, material, top))
        return top;
    while (failing - holding > criticalTemperatureTolerance) {
        const double middle = 0.5 * (holding + failing);
        (HoldsAt(capacity, result, material, middle) ? holding : failing) = middle;
    }
    return holding;
}

bool CStalStavKsElem::HoldsAt(CStaalKapStavRec* capacity, CStalKapStavResult* result, CStaalMatKsRec* material,
                              double theta)
{
    material->SetFireTemperature(theta);
    result->SetFieldFloat(ksNotApplicable, CStalKapStavResult::fieldCriticalTemperature);
    CheckMember(KsMemberSelection::Of(capacity));
    return result->GetFieldFloat(CStalKapStavResult::fieldCriticalTemperature) <= 1.0f;
}

void CStalStavKsElem::NoteCriticalUtilisation(CStaalKapStavRec* capacity, CStalKapStavResult* result, bool holds,
                                              double utilisation, bool buckles)
{
    if (!m_bInCriticalTemperature)
        return;
    result->SetFieldFloat(holds ? ToField(utilisation) : 2.0f, CStalKapStavResult::fieldCriticalTemperature);
    auto& buckling = m_bucklingAtRoomTemperature;
    if (buckles && std::find(buckling.begin(), buckling.end(), capacity) == buckling.end())
        buckling.push_back(capacity);
}

float CStalStavKsElem::CriticalTemperature(float utilisation, bool class4)
{
    const double theta = CEuroStavKontroll::GetCriticalTemperature(utilisation, class4);
    return std::isfinite(theta) && theta < ksNotApplicable ? static_cast<float>(theta) : ksNotApplicable;
}

bool CStalStavKsElem::CheckShearBuckling(const KsMemberSelection&) { return true; }

float CStalStavKsElem::ToField(double v)
{
    return std::isfinite(v) && std::fabs(v) < CEuroStavKontroll::largest ? static_cast<float>(v) : ksNotApplicable;
}

double CStalStavKsElem::Larger(double a, double b)
{
    // A value that is not a number is a check that failed: it counts as the failed utilisation,
    // so the maximum fails and shows as exceeded instead of dropping it.
    if (std::isnan(a))
        a = CStlProfil::failedUtilisation;
    if (std::isnan(b))
        b = CStlProfil::failedUtilisation;
    return b > a ? b : a;
}

int CStalStavKsElem::CheckMemberClass(CStaalKapStavRec* capacity, CStalKapStavResult* result,
                                      const std::vector<CStalTverrsnitt*>& sections, CStaalMatKsRec* material,
                                      double class4FireLimit)
{
    const bool fire = material->IsFireActive();
    const bool class4InFireAllowed = !fire || !(material->GetTemperature() > class4FireLimit);
    int sectionClass = 0, storedClass = 0;
    bool class4Computable = class4InFireAllowed;
    for (CStalTverrsnitt* section : sections) {
        const int cls = section->GetClassForCombination(capacity);
        sectionClass = std::max(sectionClass, cls);
        storedClass = std::max(storedClass, section->GetStoredClass(capacity));
        if (cls == 4 && !section->CanComputeClass4())
            class4Computable = false;
    }
    result->SetFieldInt(storedClass, CStalKapStavResult::fieldMaxClass);
    if (sectionClass < 1 || (sectionClass == 4 && !class4Computable)) {
        if (sectionClass == 4 && !class4InFireAllowed)
            CEuroStavKontroll::IsClass4Allowed(fire, material->GetTemperature(), class4FireLimit, GetDocument());
        // In fire the critical temperature's runs at other temperatures came first: none of their
        // utilisations may stand for this one.
        result->ClearValues();
        result->SetFieldInt(0, CStalKapStavResult::fieldStatus);
        return 0;
    }
    return sectionClass;
}

void CStalStavKsElem::StoreResultHead(CStalKapStavResult* result, double sectionUtilisation, double comparisonStress,
                                      int sectionClass)
{
    result->SetFieldFloat(ToField(sectionUtilisation), CStalKapStavResult::fieldMaxSectionUtilisation);
    result->SetFieldFloat(ToField(comparisonStress), CStalKapStavResult::fieldMaxComparisonStress);
    result->SetFieldString(KsStringTable::Load(sectionClass < 3 ? textPlastic : textElastic),
                           CStalKapStavResult::fieldMethodText);
}

void CStalStavKsElem::StoreResultGroup(CStalKapStavResult* result, bool applies,
                                       std::initializer_list<std::pair<int, double>> values,
                                       std::initializer_list<int> blanks)
{
    for (const auto& [id, v] : values)
        result->SetFieldFloat(applies ? ToField(v) : ksNotApplicable, id);
    if (!applies)
        for (int id : blanks)
            result->SetFieldFloat(ksNotApplicable, id);
}

// Buckling helpers ---------------------------------------------------------------------------------

int CStalStavKsElem::GetBucklingCurve(int axis)
{
    CStalGeomKsRec* geometry = GetGeometry();
    if (!geometry)
        return -1;
    CStaalMatKsRec* material = GetSteelMaterial();
    if (material && material->IsFireActive())
        return 3;
    // The grade, not the plate's thickness, chooses the column of Table 6.2.
    const double fy = material ? material->GetGradeYieldStrength(CStaalMatKsRec::upTo40) : 0.0;
    return geometry->GetBucklingCurve(axis, static_cast<float>(fy));
}

float CStalStavKsElem::GetBetaMy(CKsRecord*) { return -1; }
float CStalStavKsElem::GetBetaMz(CKsRecord*) { return -1; }
float CStalStavKsElem::GetC1(CKsRecord*) { return -1; }
float CStalStavKsElem::GetC2(CKsRecord*) { return -1; }
float CStalStavKsElem::GetC3(CKsRecord*) { return -1; }

float CStalStavKsElem::GetMomentFactorY(CStaalKapStavRec* capacity)
{
    CStaalMatKsRec* material = GetSteelMaterial();
    return capacity ? capacity->GetMomentFactorY(material && material->IsFireActive()) : 1.0f;
}

float CStalStavKsElem::GetMomentFactorZ(CStaalKapStavRec* capacity)
{
    CStaalMatKsRec* material = GetSteelMaterial();
    return capacity ? capacity->GetMomentFactorZ(material && material->IsFireActive()) : 1.0f;
}

// EN 1993-1-1 Table 6.1.
float CStalStavKsElem::GetImperfectionFactor(int curve)
{
    static constexpr float alpha[] = {0.13f, 0.21f, 0.34f, 0.49f, 0.76f};
    return curve >= 0 && curve < 5 ? alpha[curve] : 1.0f;
}

namespace {
// In fire above 50 °C the reduction factors are taken as 1/1.2 of their value.
constexpr float fireReduction = 0.8333333f;
constexpr double fireReductionTemperature = 50.0;

float reducedInFire(float chi, CStaalMatKsRec* material)
{
    if (material && material->IsFireActive() && material->GetTemperature() > fireReductionTemperature)
        chi *= fireReduction;
    return chi;
}
}

// χ of EN 1993-1-1 (6.49) with its plateau 0.2, and χ_LT with the older check's plateau 0.4 and
// β = 1: the formulas of the Eurocode check, with the older check's fire factor on top.
float CStalStavKsElem::GetReductionFactor(float slenderness, float alpha)
{
    return reducedInFire(static_cast<float>(CEuroStavKontroll::GetReductionFactor(slenderness, alpha, false)),
                         GetSteelMaterial());
}

float CStalStavKsElem::GetLTReductionFactor(float slenderness, float alpha)
{
    return reducedInFire(
        static_cast<float>(CEuroStavKontroll::GetLTReductionFactor(slenderness, alpha, 0.4, 1.0, false)),
        GetSteelMaterial());
}

float CStalStavKsElem::GetLTImperfectionFactor(CStalGeomKsRec* geometry, int& curve)
{
    if (!geometry) {
        curve = -1;
        return 1.0f;
    }
    curve = geometry->IsRolled() ? 1 : 3;
    return GetImperfectionFactor(curve);
}

// Profile and geometry ---------------------------------------------------------------------------

bool CStalStavKsElem::SelectNextProfile()
{
    CStalGeomKsRec* geometry = GetGeometry();
    return geometry && geometry->SelectNextProfile();
}

CStalGeomKsRec* CStalStavKsElem::GetGeometry()
{
    CKsTverrElem* first = GetSection(0);
    return first ? KsCast<CStalGeomKsRec*>(first->GetFieldRecord(CKsTverrElem::fieldGeometry)) : nullptr;
}

// Queries of the stability checks ----------------------------------------------------------------

CStaalKapStavRec* CStalStavKsElem::FindCapacityRecord(CKsRecord* combination)
{
    for (int i = 0; combination && m_pCapacities && i < m_pCapacities->GetCount(); ++i) {
        auto* capacity = KsCast<CStaalKapStavRec*>(m_pCapacities->GetRecord(i));
        if (capacity && capacity->GetFieldRecord(CStaalKapStavRec::fieldCombination) == combination)
            return capacity;
    }
    return nullptr;
}

CStalKapStavResult* CStalStavKsElem::FindResult(CKsRecord* combination)
{
    CStaalKapStavRec* capacity = FindCapacityRecord(combination);
    return capacity ? capacity->GetResult() : nullptr;
}

CStalStavKsElem::CompressionKept::CompressionKept(CStalStavKsElem& member, CStaalKapStavRec* capacity)
    : m_member(member), m_previous(member.m_pCompressionKeptFor), m_previousAnswer(member.m_bCompressionKept)
{
    const bool compressed = capacity && member.IsCompressedAnywhere(capacity);
    member.m_pCompressionKeptFor = capacity;
    member.m_bCompressionKept = compressed;
}

CStalStavKsElem::CompressionKept::~CompressionKept()
{
    m_member.m_pCompressionKeptFor = m_previous;
    m_member.m_bCompressionKept = m_previousAnswer;
}

bool CStalStavKsElem::IsCompressedAnywhere(CStaalKapStavRec* capacity)
{
    if (capacity && capacity == m_pCompressionKeptFor)
        return m_bCompressionKept;
    for (CStalTverrsnitt* section : GetSteelSections())
        if (section->IsCompressed(capacity))
            return true;
    return false;
}

bool CStalStavKsElem::IsFlexuralBucklingYApplicable(CStaalKapStavRec* capacity)
{
    return GetFieldInt(fieldBucklingY) && (!capacity || IsCompressedAnywhere(capacity));
}

bool CStalStavKsElem::IsFlexuralBucklingZApplicable(CStaalKapStavRec* capacity)
{
    return GetFieldInt(fieldBucklingZ) && (!capacity || IsCompressedAnywhere(capacity));
}

bool CStalStavKsElem::IsLateralTorsionalCheckNeeded(int& axis, CStaalKapStavRec* capacity)
{
    CStalGeomKsRec* geometry = GetGeometry();
    if (!GetFieldInt(fieldLateralTorsional) || !geometry || !geometry->GetStrongAxis(axis))
        return false;
    if (!capacity)
        return true;
    const bool aboutZ = axis == CStlProfil::axisZ;
    bool moment = false;
    float smallest = 0;   // N + M stress about the strong axis, MPa; compression below zero
    for (CStalTverrsnitt* section : GetSteelSections()) {
        moment = moment || (aboutZ ? section->HasMomentZ(capacity) : section->HasMomentY(capacity));
        const float stress = aboutZ ? section->GetMinStressZ(capacity) : section->GetMinStressY(capacity);
        if (stress < smallest)
            smallest = stress;
        // The answer cannot change once both hold: the other sections need not be read.
        if (moment && smallest < -zero)
            return true;
    }
    return moment && smallest < -zero;
}

float CStalStavKsElem::GetLTLength()
{
    int axis = 0;
    CStalGeomKsRec* geometry = GetGeometry();
    const bool setUp = GetFieldInt(fieldLateralTorsional) && geometry && geometry->GetStrongAxis(axis);
    return setUp ? GetCheckedLTLength() : 0.0f;
}

bool CStalStavKsElem::HasWebForShearBuckling()
{
    CStalGeomKsRec* geometry = GetGeometry();
    float area = 0, slenderness = 0, height = 0;
    return geometry && (geometry->GetWebForShearBuckling(area, slenderness, height, CStlProfil::axisY) ||
                        geometry->GetWebForShearBuckling(area, slenderness, height, CStlProfil::axisZ));
}

float CStalStavKsElem::GetCapacityC1(CKsRecord* combination)
{
    CStaalKapStavRec* capacity = FindCapacityRecord(combination);
    return capacity ? capacity->GetFieldFloat(CStaalKapStavRec::fieldC1) : -1.0f;
}

float CStalStavKsElem::GetCapacityC2(CKsRecord* combination)
{
    CStaalKapStavRec* capacity = FindCapacityRecord(combination);
    return capacity ? capacity->GetFieldFloat(CStaalKapStavRec::fieldC2) : -1.0f;
}

float CStalStavKsElem::GetCapacityC3(CKsRecord* combination)
{
    CStaalKapStavRec* capacity = FindCapacityRecord(combination);
    return capacity ? capacity->GetFieldFloat(CStaalKapStavRec::fieldC3) : -1.0f;
}

CStaalMatKsRec* CStalStavKsElem::GetSteelMaterial() { return KsCast<CStaalMatKsRec*>(GetMaterial()); }

std::vector<CStalTverrsnitt*> CStalStavKsElem::GetSteelSections()
{
    std::vector<CStalTverrsnitt*> sections;
    CKsRecordList* list = GetList(KsList::sections);
    if (!list)
        return sections;
    const unsigned long long check = KsProfileLookupScope::Check();
    const int count = list->GetCount();
    if (check && m_keptSections.check == check && m_keptSections.list == list && m_keptSections.count == count)
        return m_keptSections.sections;
    sections.reserve(static_cast<std::size_t>(count));
    for (KsPosition position = list->GetPosition(0); position;)
        if (auto* section = KsCast<CStalTverrsnitt*>(list->GetNext(position)))
            sections.push_back(section);
    if (check)
        m_keptSections = {check, list, count, sections};
    return sections;
}

std::vector<CStaalKapStavRec*> CStalStavKsElem::GetCheckedRecords(const KsMemberSelection& selection)
{
    CStaalMatKsRec* material = GetSteelMaterial();
    const bool fire = material && material->IsFireActive();
    std::vector<CStaalKapStavRec*> candidates;
    switch (selection.kind) {
    case KsMemberSelection::combination: candidates.push_back(FindCapacityRecord(selection.combinationRecord)); break;
    case KsMemberSelection::record: candidates.push_back(selection.capacityRecord); break;
    default:
        for (int i = 0; m_pCapacities && i < m_pCapacities->GetCount(); ++i)
            candidates.push_back(KsCast<CStaalKapStavRec*>(m_pCapacities->GetRecord(i)));
    }
    std::vector<CStaalKapStavRec*> records;
    for (CStaalKapStavRec* capacity : candidates) {
        if (!capacity)
            continue;
        CKsRecord* combination = capacity->GetFieldRecord(CStaalKapStavRec::fieldCombination);
        if (fire ? isFireCombination(combination) : isUltimate(combination))
            records.push_back(capacity);
    }
    return records;
}

void CStalStavKsElem::NoteFailureAt(float x)
{
    if (std::isfinite(x) && x < m_fFirstFailure)
        m_fFirstFailure = x;
}

void CStalStavKsElem::Warn(unsigned bit, bool error)
{
    if (CTovDocument* document = GetDocument())
        document->WarnOnce(bit, error, 0);
}
