#include "DesignRun.h"

#include "CapacityRecords.h"
#include "CheckResults.h"
#include "DesignMembers.h"
#include "EuroStavKontroll.h"
#include "ForceResultRecords.h"
#include "KombKopiKBRec.h"
#include "KsCast.h"
#include "KsColInfo.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsMessages.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsStringTable.h"
#include "KsText.h"
#include "KsTverrElem.h"
#include "KsUserInterface.h"
#include "LastKopiKBRec.h"
#include "PatternSuperposition.h"
#include "StaBjeBerRec.h"
#include "StaalMatKsRec.h"
#include "StalTverrsnitt.h"
#include "StavAvsVariabRec.h"
#include "StavKopiKBElem.h"
#include "StalBjelkStavElem.h"
#include "StlProfil.h"
#include "StalEuroStavKsElem.h"
#include "StalGeomKsRec.h"
#include "StatBjelkKsRec.h"
#include "TverrsnittKopiKBElem.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {
constexpr int msgCalculating = 27456;
constexpr int msgCombinationProgress = 2580;
// A utilisation this close to 1 may be passed by a pattern that rounds differently: the chosen
// patterns do not settle it.
constexpr float nearLimit = 1.0f - 1e-4f;

// A member result near or past its limit: the largest section utilisation or a member
// utilisation of (6.61), (6.62) or lateral-torsional buckling that applies.
bool nearLimitIn(CStalKapStavResult* result)
{
    if (!result || !(result->GetFieldFloat(CStalKapStavResult::fieldMaxSectionUtilisation) < nearLimit))
        return true;
    if (!KsCast<CStalKapStavResultEuro*>(result))
        return false;
    using R = CStalKapStavResult;
    for (int id : {R::fieldMaxExpressionY, R::fieldMaxExpressionZ, R::fieldMaxExpressionLT}) {
        const float value = result->GetFieldFloat(id);
        if (value < 1e19f && !(value < nearLimit))
            return true;
    }
    return false;
}

// A section of the member whose shear utilisation passes half its resistance where the chosen
// patterns do not bound the values it gives, or is no number: along z, or along y where the
// profile is turned a quarter round.
//
// Above half the shear resistance, past the member's limit, the corners still bound the values
// where the section carries only M_y (or M_z) and its shear, and that shear stays below 0.995 of
// its resistance in every pattern (the shear utilisation is a largest value at a corner: the
// chosen patterns bound it). Without shear buckling the check takes f_y reduced by ρ = (2η − 1)²
// over the part of the section that carries the shear, share s of the modulus, so the value is
// max(|M|/(M_Rd (1 − sρ)), η). k(η) = 1 − s(2η − 1)² above η = 0.5, and 1 below, is concave and
// falls with η, and η = |V|/V_pl,Rd is convex in V: |M| ≤ c·M_Rd·k(η) bounds a convex set of
// (M, V), and so does the value's level set for every c. Its largest value over a box of the
// groups' numbers is therefore at a corner, as the moment's and the shear's own are. Below 0.995
// (s ≤ 1) k stays above 0.0199, and at any level c from 0.5 (only there does ρ enter) c·k passes
// the 0.005 below which the check takes M as none, so that cut keeps the sets convex; from 1 on
// the whole section's reduction fails and k reaches 0, where the failure value ties over whole
// regions of patterns: every pattern decides. An axial force, torsion or a second moment adds its
// own reduced part to the sum, which is not bounded so, and shear buckling takes EN 1993-1-5's
// interaction: every pattern decides there too.
bool highShearIn(CStalEuroStavKsElem* member, CKsRecord* combination)
{
    constexpr float half = 0.5f * (1 - 1e-4f), bounded = 0.995f;
    using E = CStalKapStavResultEuro;
    auto* memberResult = KsCast<E*>(member->FindResult(combination));
    const bool shearBuckling = !memberResult || memberResult->GetFieldInt(E::fieldShearBucklingZ) != 0 ||
                               memberResult->GetFieldInt(E::fieldShearBucklingY) != 0;
    for (CStalTverrsnitt* section : member->GetSteelSections()) {
        CStaalKapSnittRec* forces = section->FindCapacityRecord(combination);
        CStalKapTverrResult* result = forces ? forces->GetResult() : nullptr;
        if (!result)
            return true;
        const float uVz = result->GetFieldFloat(CStalKapTverrResult::fieldUVz);
        const float uVy = result->GetFieldFloat(CStalKapTverrResult::fieldUVy);
        if (uVz <= half && uVy <= half)
            continue;
        // The moment the shear reduces is the one about the other axis; the one about its own
        // axis would enter beside it.
        const bool alongZ = !(uVz <= half);
        const bool alone = result->GetFieldFloat(CStalKapTverrResult::fieldUN) == 0.0f &&
                           result->GetFieldFloat(CStalKapTverrResult::fieldUT) == 0.0f &&
                           result->GetFieldFloat(alongZ ? CStalKapTverrResult::fieldUMz : CStalKapTverrResult::fieldUMy) ==
                               0.0f &&
                           (alongZ ? uVy <= half : uVz <= half);
        if (shearBuckling || !alone || !((alongZ ? uVz : uVy) <= bounded))
            return true;
    }
    return false;
}

bool isDesigned(CKsRecord* combination)
{
    const int type = KsModel::CombinationType(combination);
    return type == KsCalcType::ultimate || type == KsCalcType::fire;
}
}  // namespace

// Settings -----------------------------------------------------------------------------------------

CStaBjeBerRec* KsBeamDesign::Settings()
{
    CKsRecordList* list = m_root ? m_root->GetList(KsList::calcSettings) : nullptr;
    return list && list->GetCount() > 0 ? KsCast<CStaBjeBerRec*>(list->GetRecord(0)) : nullptr;
}

int KsBeamDesign::SettingsInt(int field, int fallback)
{
    CStaBjeBerRec* settings = Settings();
    if (!settings)
        return fallback;
    const int type = settings->GetFieldType(field);
    return type == ksTypeBool || type == ksTypeInt ? settings->GetFieldInt(field) : fallback;
}

bool KsBeamDesign::HasDesignCombination()
{
    CKsRecordList* list = m_root ? m_root->GetList(KsList::combinations) : nullptr;
    for (int i = 0; list && i < list->GetCount(); ++i)
        if (isDesigned(list->GetRecord(i)))
            return true;
    return false;
}

std::vector<CStalEuroStavKsElem*> KsBeamDesign::Members()
{
    std::vector<CStalEuroStavKsElem*> members;
    CKsRecordList* list = m_root ? m_root->GetList(KsList::spans) : nullptr;
    for (int i = 0; list && i < list->GetCount(); ++i)
        if (auto* member = KsCast<CStalEuroStavKsElem*>(list->GetRecord(i)))
            members.push_back(member);
    return members;
}

CStaalMatKsRec* KsBeamDesign::Material()
{
    return m_root ? KsCast<CStaalMatKsRec*>(m_root->GetMaterialRecord()) : nullptr;
}

void KsBeamDesign::ResetMaterial()
{
    if (CStaalMatKsRec* material = Material())
        material->ResetTemperature();
}

// The calculation --------------------------------------------------------------------------------

namespace {
// The number (from 1) of the first span with a tapered segment; 0 without one.
int firstTaperedSpan(CKsRecordList* spans)
{
    for (int i = 0; spans && i < spans->GetCount(); ++i) {
        auto* span = KsCast<CStavKsElem*>(spans->GetRecord(i));
        CKsRecordList* segments = span ? span->GetList(KsList::segments) : nullptr;
        for (int k = 0; segments && k < segments->GetCount(); ++k)
            if (auto* segment = KsCast<CStavAvsVariabRec*>(segments->GetRecord(k)); segment && segment->IsTapered())
                return i + 1;
    }
    return 0;
}
}  // namespace

int KsBeamDesign::Run(CStaBjeBerRec* settings, const std::function<int()>& statics)
{
    if (!settings || !m_root)
        return statics();
    CTovDocument* document = settings->GetDocument();
    const int before = document ? document->GetCalcState() : 0;
    const bool possible = HasDesignCombination();
    if (document && document->AreWarningsEnabled())
        document->ClearShownWarnings();
    const bool steel = settings->GetFieldInt(fieldSteel) != 0;
    const bool staticsOn = settings->GetFieldInt(CStaBjeBerRec::fieldStatics) != 0;
    // Without the statics nothing is designed: the results kept are those of the last run.
    const bool designOn = steel && possible && staticsOn;
    m_bDesignRan = designOn;
    const int kept = possible && (before & designValid) ? designValid : 0;
    const bool secondOrder = settings->GetFieldInt(CStaBjeBerRec::fieldSecondOrder) != 0;
    const int planes = settings->GetFieldInt(CStaBjeBerRec::fieldPlanes);
    const bool curvature = settings->GetFieldInt(CStaBjeBerRec::fieldInitialCurvature) != 0;

    // However the run ends, a cancel in a fire combination included, the material is back at
    // 20 °C and out of fire, no combination is being designed, and the members' buckling switches
    // are those outside fire (as a run without statics finds them).
    struct Back {
        KsBeamDesign* design;
        ~Back()
        {
            design->ResetMaterial();
            {
                KsCancelChecksOff unasked;
                design->SetBucklingSwitches(nullptr);
            }
            design->m_pCurrent = nullptr;
            design->m_bDesignOn = false;
        }
    } back{this};

    // The statics of a tapered segment go along it, but its checks would take one end's profile
    // for every section: the design is refused, and the statics alone can still be run.
    if (designOn)
        if (const int span = firstTaperedSpan(m_root->GetList(KsList::spans))) {
            KsMessageBox(FormatMessageId(msgTaperedSpan, std::to_string(span)), KsMb::ok | KsMb::iconError);
            return 0;
        }

    // A run that stands keeps no design result of a combination that is no longer designed.
    auto stands = [this](int state) {
        DropUndesignedResults();
        return state;
    };
    // Where the line has several profiles, the larger-profile search is the line's, over passes
    // (StepLine); a line of one profile steps it within the pass, member by member.
    m_line = {};
    if (designOn && SettingsInt(fieldIncrease, 0) != 0) {
        for (CStalEuroStavKsElem* member : Members())
            for (CStalGeomKsRec* geometry : KsMemberDesign::SegmentGeometries(member))
                if (std::none_of(m_line.steps.begin(), m_line.steps.end(),
                                 [&](const LineRaise::Steps& s) { return s.geometry == geometry; }))
                    m_line.steps.push_back({geometry, {geometry->GetProfile()}});
        m_line.on = m_line.steps.size() > 1;
    }
    for (;;) {
        PrepareDesignRun(designOn, secondOrder, planes, curvature);
        const int bits = statics();
        if (bits == 0)
            return 0;
        if (!designOn) {
            // Stale statics refuse the design; with displacements on the beam layer said so.
            if (steel && possible && !(bits & CStaBjeBerRec::staticsValid) &&
                !settings->GetFieldInt(CStaBjeBerRec::fieldDisplacements))
                ShowMessageId(CStaBjeBerRec::msgInputChanged, KsMb::ok | KsMb::iconError);
            return stands(bits | kept);
        }
        if (!(bits & CStaBjeBerRec::staticsValid))
            return stands(bits);
        if (TakeSectionIncreased() || StepLine()) {
            // The next pass carries the changed profiles' weight.
            m_root->RecomputeSelfWeight();
            continue;
        }
        if (DesignCompleted())
            return stands(bits | designValid);
        ShowMessageId(msgSummaryFailed, KsMb::ok | KsMb::iconError);
        return stands(bits);
    }
}

namespace {
// The record's values but those of the fields kept (and its links) as one its list makes has them.
void resetAsMade(CKsRecord* record, std::initializer_list<int> kept)
{
    CKsRecordList* list = record ? record->GetOwnerList() : nullptr;
    std::unique_ptr<CKsRecord> made(list ? list->CreateListRecord(-1, -1) : nullptr);
    if (!made || made->GetRuntimeClass() != record->GetRuntimeClass())
        return;
    made->ApplyDefaults();
    for (int id : record->GetRecordInfo()->GetFieldIds()) {
        if (std::find(kept.begin(), kept.end(), id) != kept.end())
            continue;
        switch (record->GetFieldType(id)) {
        case ksTypeFloat:
            // Bit for bit: −0 is no value a record is made with.
            if (std::bit_cast<std::uint32_t>(record->GetFieldFloat(id)) !=
                std::bit_cast<std::uint32_t>(made->GetFieldFloat(id)))
                record->SetFieldFloat(made->GetFieldFloat(id), id);
            break;
        case ksTypeBool:
        case ksTypeInt:
        case ksTypeLong:
            if (record->GetFieldInt(id) != made->GetFieldInt(id))
                record->SetFieldInt(made->GetFieldInt(id), id);
            break;
        case ksTypeByte:
            if (record->GetFieldByte(id) != made->GetFieldByte(id))
                record->SetFieldByte(made->GetFieldByte(id), id);
            break;
        case ksTypeText:
            if (record->GetFieldString(id) != made->GetFieldString(id))
                record->SetFieldString(made->GetFieldString(id), id);
            break;
        default: break;
        }
    }
}
}  // namespace

void KsBeamDesign::DropUndesignedResults()
{
    // After the run's last step: nothing is stored after this that a cancel could take back.
    KsCancelChecksOff unasked;
    for (CStalEuroStavKsElem* member : Members()) {
        // A member keeps a capacity record for every combination, with what the user typed
        // there (C1, C2, C3, z_g); what the design formed goes back to the values of a record as
        // made where the combination is not designed.
        CKsRecordList* capacities = member->GetList(CStalStavKsElem::capacityListId);
        for (int i = 0; capacities && i < capacities->GetCount(); ++i) {
            auto* capacity = KsCast<CStaalKapStavRec*>(capacities->GetRecord(i));
            if (!capacity || isDesigned(capacity->GetFieldRecord(CStaalKapStavRec::fieldCombination)))
                continue;
            using C = CStaalKapStavRec;
            resetAsMade(capacity, {C::fieldCombination, C::fieldResult, C::fieldC1, C::fieldC2, C::fieldC3, C::fieldZg});
            if (CStalKapStavResult* result = capacity->GetResult())
                resetAsMade(result, {});
        }
        for (CStalTverrsnitt* section : member->GetSteelSections()) {
            CKsRecordList* records = section->GetList(KsList::sectionCapacity);
            for (int i = records ? records->GetCount() - 1 : -1; i >= 0; --i) {
                auto* record = KsCast<CStaalKapSnittRec*>(records->GetRecord(i));
                // The record takes its linked result with it.
                if (record && !isDesigned(record->GetFieldRecord(CStaalKapSnittRec::fieldCombination)))
                    records->RemoveAtIndex(i);
            }
        }
    }
}

void KsBeamDesign::PrepareDesignRun(bool designOn, bool secondOrder, int planes, bool curvature)
{
    m_pCurrent = nullptr;
    m_bSectionIncreased = false;
    m_line.fails = false;
    m_line.largest.clear();
    m_line.failing.clear();
    m_bDesignOn = designOn;
    m_bSecondOrder = secondOrder;
    m_bCurvature = curvature;
    m_nPlanes = planes;
    m_profileAnswers.reset();
    ResetMaterial();
    m_critical.Reset();
    m_axialRecords = {};
    m_torsionalRule.clear();
    m_ruleLengths.clear();
    m_longest.clear();
    m_bEnvelopeLengths = false;
    for (CStalEuroStavKsElem* member : Members()) {
        KsMemberDesign::PresetForRun(member, secondOrder, planes, curvature);
        m_torsionalRule.push_back(member->GetFieldFloat(CStalEuroStavKsElem::fieldLT));
        m_ruleLengths.push_back({member->GetFieldFloat(CStalStavKsElem::fieldLcrY),
                                 member->GetFieldFloat(CStalStavKsElem::fieldLcrZ)});
        m_longest.push_back({0.0f, 0.0f});
        for (CStalTverrsnitt* section : member->GetSteelSections())
            if (CStatikkStalTverrKB* statics = KsMemberDesign::StaticsOf(section))
                statics->Pattern() = {};
    }
}

// Hooks ------------------------------------------------------------------------------------------

void KsBeamDesign::BeginCombination(CKsRecord* combination)
{
    if (KsModel::CombinationType(combination) != KsCalcType::fire)
        return;
    CStaalMatKsRec* material = Material();
    if (!material)
        return;
    const bool hasTemperature = combination->GetFieldType(fieldFireTemperature) == ksTypeFloat;
    material->SetFireTemperature(hasTemperature ? combination->GetFieldFloat(fieldFireTemperature)
                                                : CStaalMatKsRec::roomTemperature);
}

void KsBeamDesign::EndCombination(CKsRecord* combination)
{
    if (KsModel::CombinationType(combination) == KsCalcType::fire)
        ResetMaterial();
}

bool KsBeamDesign::WantsLoadPatterns(CKombKopiKBRec* copy) const
{
    return m_bDesignOn && copy && isDesigned(copy->GetSource());
}

bool KsBeamDesign::BeginCombinationAnalysis(CKombKopiKBRec* copy)
{
    m_bEnvelopeLengths = false;
    m_profileAnswers.reset();
    ForgetChoice();
    m_stepped.clear();
    m_heldMessages.clear();
    m_heldWarnings.clear();
    m_bIncreasedAtStart = m_bSectionIncreased;
    if (!m_bDesignOn)
        return true;
    CKsRecord* combination = copy ? copy->GetSource() : nullptr;
    if (!isDesigned(combination)) {
        m_pCurrent = nullptr;
        return true;
    }
    m_pCurrent = combination;
    return BeginMemberDesign();
}

bool KsBeamDesign::EnvelopePattern(CLastKopiKBRec* loads)
{
    if (!m_bDesignOn || !m_pCurrent)
        return true;
    // A chosen pattern is checked for the members it was chosen for.
    if (!m_chosenMembers.empty()) {
        if (m_nextChosen >= m_chosenMembers.size())
            return false;
        m_pChosen = &m_chosenMembers[m_nextChosen++];
        if (m_bChosenNearLimit)
            return true;  // every pattern follows
    }
    // The statics counts the patterns of a combination from 1.
    char line[300];
    std::snprintf(line, sizeof line, KsStringTable::Load(msgCombinationProgress).c_str(),
                  m_pCurrent->GetFieldString(1).c_str(), m_root->GetPatternCounter());
    ShowCalcProgress(KsStringTable::Load(msgCalculating) + line);

    // The pattern's section forces, as the statics hands them to this hook, go to the check
    // sections the analysis sections stand for; the design reads nothing else of the pattern. A
    // chosen pattern is checked for its own members alone: only their sections' forces are
    // summed (the first and the last pattern are chosen for every member, so that the records
    // end as every pattern leaves them).
    std::vector<std::pair<CStatikkStalTverrKB*, CTLastKBSnittRec*>> wanted;
    std::unordered_set<const CKsRecord*> records;
    // Each check section takes the forces inside its member: at an element's first section where
    // a concentrated load stands, those a hair further in (KsMemberDesign::InsideSectionIndex).
    auto want = [&](CTverrsnittKopiKBElem* copy, CKsRecordList* sections, int s) {
        CStatikkStalTverrKB* statics = KsMemberDesign::StaticsOf(copy->GetSource());
        if (!statics)
            return true;
        const int inside = KsMemberDesign::InsideSectionIndex(sections, s);
        if (inside != s)
            copy = KsCast<CTverrsnittKopiKBElem*>(sections->GetRecord(inside));
        float position = 0;
        auto* forces = copy ? KsCast<CTLastKBSnittRec*>(copy->FindLoadCaseForces(loads, position)) : nullptr;
        if (!forces)
            return false;
        wanted.emplace_back(statics, forces);
        records.insert(forces);
        return true;
    };
    CKsRecordList* elements = m_root->GetList(KsList::elementCopies);
    if (m_pChosen) {
        // The sections of the beam's members are found once per chosen run: the analysis keeps
        // its section copies, and the load copy, for all the patterns of the run.
        PatternSections& found = m_patternSections;
        const int elementCount = elements ? elements->GetCount() : 0;
        if (m_nextChosen == 1 || found.loads != loads || found.elements != elements ||
            found.elementCount != elementCount) {
            const std::vector<CStalEuroStavKsElem*> members = Members();
            std::unordered_map<const CKsRecord*, std::size_t> memberIndex;
            for (std::size_t m = 0; m < members.size(); ++m)
                memberIndex[static_cast<const CKsRecord*>(members[m])] = m;
            found = {loads, elements, elementCount, std::vector<std::vector<SectionAt>>(members.size()), {}};
            for (int k = 0; k < elementCount; ++k) {
                auto* element = KsCast<CStavKsElem*>(elements->GetRecord(k));
                CKsRecordList* sections = element ? element->GetList(KsList::sections) : nullptr;
                for (int s = 0; sections && s < sections->GetCount(); ++s) {
                    auto* copy = KsCast<CTverrsnittKopiKBElem*>(sections->GetRecord(s));
                    if (!copy)
                        continue;
                    auto* source = KsCast<CKsTverrElem*>(copy->GetSource());
                    CStavKsElem* member = source ? source->GetMember() : nullptr;
                    const auto at = memberIndex.find(static_cast<const CKsRecord*>(member));
                    (at == memberIndex.end() ? found.ofNone : found.ofMember[at->second])
                        .push_back({copy, sections, s});
                }
            }
        }
        for (std::size_t m = 0; m < found.ofMember.size(); ++m)
            if (ChecksMember(m))
                for (const SectionAt& at : found.ofMember[m])
                    if (!want(at.copy, at.sections, at.index))
                        return false;
        for (const SectionAt& at : found.ofNone)
            if (!want(at.copy, at.sections, at.index))
                return false;
    } else {
        for (int k = 0; elements && k < elements->GetCount(); ++k) {
            auto* element = KsCast<CStavKsElem*>(elements->GetRecord(k));
            CKsRecordList* sections = element ? element->GetList(KsList::sections) : nullptr;
            for (int s = 0; sections && s < sections->GetCount(); ++s)
                if (auto* copy = KsCast<CTverrsnittKopiKBElem*>(sections->GetRecord(s));
                    copy && !want(copy, sections, s))
                    return false;
        }
    }
    const bool axialKnown = !m_bEnvelopeLengths && FindAxialRecords(loads);
    if (axialKnown && m_pChosen)
        for (const auto& ends : m_axialRecords.ends)
            records.insert(ends.begin(), ends.end());
    if (!m_root->FillPatternRecords(true, m_pChosen ? &records : nullptr))
        return false;
    // The members' buckling lengths from the line's critical loads under this pattern's axial
    // forces. Chosen patterns were chosen with the lengths of the first pattern of their set:
    // where this one's differ, every pattern decides.
    std::vector<double> axial;
    if (axialKnown && !m_bEnvelopeLengths && PatternAxialForces(loads, nullptr, nullptr, axial)) {
        bool changed = false;
        ApplyCriticalLoads(axial, changed);
        if (m_pChosen && changed) {
            m_bChosenNearLimit = true;
            return true;
        }
    }
    for (const auto& [statics, forces] : wanted) {
        const auto& v = forces->Values();
        using F = CTLastKBSnittRec;
        statics->Pattern() = {v[F::fieldMy - 1], v[F::fieldMz - 1], v[F::fieldVz - 1], v[F::fieldVy - 1],
                              v[F::fieldN - 1], true};
    }
    if (!StoreDesignForces())
        return false;
    if (!CheckSections(m_pCurrent, SettingsInt(fieldMethod, 0), SettingsInt(fieldIncrease, 0) != 0 && !m_line.on))
        return false;
    // A pass that will be repeated keeps no envelope, nor do chosen patterns that will be
    // checked again, with every pattern or with larger profiles.
    return m_bSectionIncreased || (m_pChosen && (m_bChosenNearLimit || m_bRoundStepped)) || EnvelopeMembers();
}

bool KsBeamDesign::EndCombinationAnalysis(CKsRecord* combination)
{
    m_profileAnswers.reset();
    ForgetChoice();
    m_stepped.clear();
    m_heldMessages.clear();
    m_heldWarnings.clear();
    if (!m_bDesignOn || !isDesigned(combination) || !m_pCurrent || m_bSectionIncreased) {
        SetBucklingSwitches(nullptr);
        return true;
    }
    const bool ended = EndMemberDesign();
    SetBucklingSwitches(nullptr);
    return ended;
}

void KsBeamDesign::SetBucklingSwitches(CKsRecord* combination)
{
    const bool fire = KsModel::CombinationType(combination) == KsCalcType::fire;
    const bool holdsBow = KsMemberDesign::AnalysisHoldsBow(m_bSecondOrder, m_bCurvature, fire);
    for (CStalEuroStavKsElem* member : Members())
        KsMemberDesign::SetBucklingSwitches(member, holdsBow, m_nPlanes);
}

// Loops ------------------------------------------------------------------------------------------

bool KsBeamDesign::BeginMemberDesign()
{
    // The members take the combination's buckling switches and the run's method before the
    // patterns are chosen: the choice forms the interaction factors as the check will, from the
    // plastic or elastic method.
    SetBucklingSwitches(m_pCurrent);
    const int method = SettingsInt(fieldMethod, 0);
    for (CStalEuroStavKsElem* member : Members()) {
        if (auto* choice = KsCast<CStalBjelkStavElem*>(member))
            choice->SetMethod(method);
        CStatikkStalStavKB* statics = KsMemberDesign::StaticsOf(member);
        if (!statics || !statics->BeginCombinationDesign(member))
            return false;
    }
    return true;
}

bool KsBeamDesign::StoreDesignForces()
{
    const int formula = SettingsInt(fieldFormula, KsMemberDesign::formulaAnnexB);
    const std::vector<CStalEuroStavKsElem*> members = Members();
    for (std::size_t m = 0; m < members.size(); ++m)
        if (ChecksMember(m) && !KsMemberDesign::StoreDesignForces(members[m], m_pCurrent, formula))
            return false;
    return true;
}

bool KsBeamDesign::CheckSections(CKsRecord* combination, int method, bool increase)
{
    const std::vector<CStalEuroStavKsElem*> members = Members();
    // Without the search for a larger profile every profile stays as it is: what the members ask
    // of their profiles is found once for the pattern, not once per member.
    std::optional<KsProfileLookupScope> lookups;
    if (!increase) {
        // Nor does any pattern of the combination change a profile.
        if (!m_profileAnswers)
            m_profileAnswers = std::make_shared<KsKeptProfileAnswers>();
        lookups.emplace(*m_profileAnswers);
    } else if (m_pChosen) {
        lookups.emplace();
    }
    for (std::size_t m = 0; m < members.size(); ++m) {
        if (!ChecksMember(m))
            continue;
        CStalEuroStavKsElem* member = members[m];
        if (auto* choice = KsCast<CStalBjelkStavElem*>(member))
            choice->SetMethod(method);
        bool increased = false;
        if (m_pChosen && increase) {
            // A member of one geometry that fails in a chosen pattern steps its profile there as
            // the member design does, until it holds in the pattern; the patterns are then chosen
            // anew for the larger profiles and checked again. Whatever else fails starts the
            // combination over with every pattern, and so does a member near its limit once a
            // round has stepped nothing.
            if (KsMemberDesign::ProbeForCombination(member, combination)) {
                m_bRoundNearLimit = m_bRoundNearLimit || !member->Holds() ||
                                    nearLimitIn(member->FindResult(combination)) ||
                                    !BearsOutTheChoice(m, member, combination);
                NoteAxialAlong(m, member, combination);
                NoteClassesBySign(m, member, combination);
                continue;
            }
            CStalGeomKsRec* own = KsMemberDesign::OneGeometryOf(member);
            // What the profiles are is looked up anew while they change.
            lookups.reset();
            const bool stepped = own && StepProfile(member, own, combination);
            lookups.emplace();
            if (!stepped) {
                m_bChosenNearLimit = true;
                return true;
            }
            continue;
        }
        if (m_line.on) {
            if (!KsMemberDesign::CheckWhileRaising(member, combination))
                return false;
            NoteLineCheck(member, combination);
        } else if (!KsMemberDesign::CheckForCombination(member, combination, increase, increased)) {
            return false;
        }
        if (m_pChosen && !m_bChosenNearLimit) {
            // Past its limit a section sheared beyond half its resistance takes the moment's
            // reduction, whose largest value need not lie at the chosen corners; below it every
            // value is a moment's or a shear's own, wherever the member fails.
            if (highShearIn(member, combination))
                m_highShear[m] = 1;
            NoteAxialAlong(m, member, combination);
            NoteClassesBySign(m, member, combination);
            // Near its limit where it holds: every pattern decides, unless the member fails in
            // another chosen pattern, where its largest values give the verdicts (settled once
            // the chosen patterns are merged).
            if (member->Holds() && nearLimitIn(member->FindResult(combination)))
                m_nearLimit[m] = 1;
            m_bChosenNearLimit = !BearsOutTheChoice(m, member, combination) ||
                                 (!member->Holds() && !PastLimitStands(m, member, combination)) ||
                                 (m_pastLimit[m] && m_highShear[m]);
        }
        if (increased)
            m_bSectionIncreased = true;
    }
    return true;
}

bool KsBeamDesign::EnvelopeMembers()
{
    const std::vector<CStalEuroStavKsElem*> members = Members();
    for (std::size_t m = 0; m < members.size(); ++m) {
        if (!ChecksMember(m))
            continue;
        CStalEuroStavKsElem* member = members[m];
        CStatikkStalStavKB* statics = KsMemberDesign::StaticsOf(member);
        if (!statics || !statics->MergePatternResult(member, m_pCurrent))
            return false;
    }
    return true;
}

bool KsBeamDesign::EndMemberDesign()
{
    for (CStalEuroStavKsElem* member : Members()) {
        CStatikkStalStavKB* statics = KsMemberDesign::StaticsOf(member);
        if (!statics || !statics->EndCombinationDesign(member, m_pCurrent))
            return false;
    }
    return true;
}

bool KsBeamDesign::TakeSectionIncreased()
{
    m_pCurrent = nullptr;
    const bool increased = m_bSectionIncreased;
    m_bSectionIncreased = false;
    return increased;
}

void KsBeamDesign::NoteLineCheck(CStalEuroStavKsElem* member, CKsRecord* combination)
{
    KsMemberDesign::NoteLargestUtilisations(member, combination, m_line.largest);
    if (member->Holds())
        return;
    m_line.fails = true;
    for (CStalGeomKsRec* geometry : KsMemberDesign::SectionGeometries(member))
        if (std::find(m_line.failing.begin(), m_line.failing.end(), geometry) == m_line.failing.end())
            m_line.failing.push_back(geometry);
}

namespace {
// The profile linked in place of the geometry's, and the views told, as a step of the search.
bool linkProfile(CStalGeomKsRec* geometry, CProLibProfil* profile)
{
    if (!geometry->SetProfile(profile))
        return false;
    if (CTovDocument* document = geometry->GetDocument())
        document->SendToAllViews(CStalGeomKsRec::hintGeometryChanged, 1, reinterpret_cast<std::intptr_t>(geometry));
    return true;
}
}  // namespace

bool KsBeamDesign::StepLine()
{
    if (!m_line.on)
        return false;
    // Every pass moves one profile by a row, up while the line fails and, once it holds, down
    // only where it still holds: the search ends. The limit only bounds it.
    constexpr int passLimit = 1000;
    if (++m_line.passes > passLimit)
        return false;
    auto largestOf = [this](CStalGeomKsRec* geometry) {
        auto entry = std::find_if(m_line.largest.begin(), m_line.largest.end(),
                                  [&](const auto& e) { return e.first == geometry; });
        return entry == m_line.largest.end() ? -1.0f : entry->second;
    };
    auto stepsOf = [this](CStalGeomKsRec* geometry) {
        return std::find_if(m_line.steps.begin(), m_line.steps.end(),
                            [&](const LineRaise::Steps& s) { return s.geometry == geometry; });
    };
    // A profile the run raised, a row lighter where that was not tried at these profiles: the
    // least utilised first, the likeliest to hold. Its steps keep the heavier row until the line
    // holds with the lighter.
    auto lighter = [&]() {
        std::vector<LineRaise::Steps*> raised;
        for (LineRaise::Steps& s : m_line.steps)
            if (s.profiles.size() > 1 &&
                std::find(m_line.tried.begin(), m_line.tried.end(), s.geometry) == m_line.tried.end())
                raised.push_back(&s);
        std::stable_sort(raised.begin(), raised.end(), [&](const LineRaise::Steps* a, const LineRaise::Steps* b) {
            return largestOf(a->geometry) < largestOf(b->geometry);
        });
        for (LineRaise::Steps* s : raised) {
            if (linkProfile(s->geometry, s->profiles[s->profiles.size() - 2])) {
                m_line.trial = s->geometry;
                return true;
            }
            m_line.tried.push_back(s->geometry);
        }
        return false;
    };
    if (!m_line.fails) {
        // The line holds: a lighter row tried now stands, and each profile may try again.
        if (CStalGeomKsRec* trial = std::exchange(m_line.trial, nullptr)) {
            stepsOf(trial)->profiles.pop_back();
            m_line.tried.clear();
        }
        return lighter();
    }
    if (CStalGeomKsRec* trial = std::exchange(m_line.trial, nullptr)) {
        // A row lighter, the line fails: back to the set that held, and the next profile a row
        // lighter or, where none is left, a pass of the set that held, whose results stand.
        if (!linkProfile(trial, stepsOf(trial)->profiles.back()))
            return false;
        m_line.tried.push_back(trial);
        lighter();
        return true;
    }
    // The line fails: the most utilised profile of a failing member that has a heavier row steps.
    std::vector<CStalGeomKsRec*> failing = m_line.failing;
    std::stable_sort(failing.begin(), failing.end(),
                     [&](CStalGeomKsRec* a, CStalGeomKsRec* b) { return largestOf(a) > largestOf(b); });
    for (CStalGeomKsRec* geometry : failing) {
        auto s = stepsOf(geometry);
        if (s == m_line.steps.end())
            continue;
        CProLibProfil* current = geometry->GetProfile();
        if (!geometry->SelectNextProfile())
            continue;
        CProLibProfil* next = geometry->GetProfile();
        if (std::find(s->profiles.begin(), s->profiles.end(), next) != s->profiles.end()) {
            linkProfile(geometry, current);
            continue;
        }
        s->profiles.push_back(next);
        return true;
    }
    if (CTovDocument* document = m_root->GetDocument())
        document->WarnOnce(CStalStavKsElem::warnNoProfileHolds, false, 0);
    return false;
}

bool KsBeamDesign::DesignCompleted()
{
    ShowLongestLengths();
    for (CStalEuroStavKsElem* member : Members()) {
        CStatikkStalStavKB* statics = KsMemberDesign::StaticsOf(member);
        if (!statics || !statics->BuildSummary(member))
            return false;
    }
    return true;
}

// The line's critical loads ------------------------------------------------------------------------

bool KsBeamDesign::FindAxialRecords(CLastKopiKBRec* loads)
{
    // The model is the run's analysis copies as they stand: made anew where they were.
    CKsRecordList* list = m_root ? m_root->GetList(KsList::elementCopies) : nullptr;
    const std::vector<CStavKopiKBElem*>& copies = m_critical.Model().elementCopies;
    if (!list || copies.empty() || static_cast<std::size_t>(list->GetCount()) != copies.size() ||
        list->GetRecord(0) != copies.front()) {
        m_axialRecords = {};
        if (!m_critical.Prepare(m_root))
            return false;
    }
    const std::size_t count = m_critical.Model().elementCopies.size();
    if (m_axialRecords.loads == loads && m_axialRecords.elements == count && m_axialRecords.ends.size() == count)
        return true;
    m_axialRecords = {loads, count, {}, {}};
    for (CStavKopiKBElem* element : m_critical.Model().elementCopies) {
        CKsRecordList* sections = element ? element->GetList(KsList::sections) : nullptr;
        const int last = sections ? sections->GetCount() - 1 : -1;
        if (last < 0)
            return false;
        // The element's forces inside it at either end (a load at its start is the neighbour's).
        std::array<CKsRecord*, 2> ends{};
        for (int i = 0; i < 2; ++i) {
            auto* copy = KsCast<CTverrsnittKopiKBElem*>(
                sections->GetRecord(i == 0 ? KsMemberDesign::InsideSectionIndex(sections, 0) : last));
            float position = 0;
            ends[static_cast<std::size_t>(i)] = copy ? KsCast<CTLastKBSnittRec*>(copy->FindLoadCaseForces(loads, position))
                                                     : nullptr;
            if (!ends[static_cast<std::size_t>(i)])
                return false;
        }
        m_axialRecords.ends.push_back(ends);
    }
    return true;
}

bool KsBeamDesign::AxialBases()
{
    if (m_axialRecords.bases.size() == m_axialRecords.ends.size())
        return true;
    m_axialRecords.bases.clear();
    for (const auto& ends : m_axialRecords.ends) {
        std::array<long, 2> bases{};
        for (std::size_t i = 0; i < 2; ++i) {
            bases[i] = m_root->SectionItemBase(ends[i]);
            if (bases[i] < 0) {
                m_axialRecords.bases.clear();
                return false;
            }
        }
        m_axialRecords.bases.push_back(bases);
    }
    return true;
}

bool KsBeamDesign::PatternAxialForces(CLastKopiKBRec* loads, const KsPatternSpace* space,
                                      const unsigned char* pattern, std::vector<double>& axial)
{
    if (!FindAxialRecords(loads) || (space && !AxialBases()))
        return false;
    constexpr std::size_t itemN = CTLastKBSnittRec::fieldN - 1;
    axial.assign(m_axialRecords.ends.size(), 0.0);
    for (std::size_t k = 0; k < axial.size(); ++k) {
        // The element's most compressive end, each end's force inside it.
        double most = 0.0;
        for (std::size_t i = 0; i < 2; ++i) {
            CKsRecord* record = m_axialRecords.ends[k][i];
            double n = 0.0;
            if (space) {
                n = space->Value(pattern, static_cast<std::size_t>(m_axialRecords.bases[k][i]) + itemN);
            } else {
                n = static_cast<CTLastKBSnittRec*>(record)->Values()[itemN];
            }
            most = i == 0 ? n : std::min(most, n);
        }
        axial[k] = most;
    }
    return true;
}

void KsBeamDesign::ApplyCriticalLoads(const std::vector<double>& axial, bool& changed, bool envelope)
{
    changed = false;
    const std::vector<CStalEuroStavKsElem*> members = Members();
    std::vector<CStavKsElem*> spans(members.begin(), members.end());
    std::vector<std::array<double, 2>> ncr;
    if (!m_critical.Analyse(spans, axial, ncr) || m_critical.Model().elements.empty())
        return;
    const double modulus = m_critical.Model().elements.front().modulus;
    for (std::size_t m = 0; m < members.size() && m < m_torsionalRule.size(); ++m) {
        CStalEuroStavKsElem* member = members[m];
        const float before[3] = {member->GetFieldFloat(CStalStavKsElem::fieldLcrY),
                                 member->GetFieldFloat(CStalStavKsElem::fieldLcrZ),
                                 member->GetFieldFloat(CStalEuroStavKsElem::fieldLT)};
        std::array<float, 2> lengths{};
        const std::array<float, 2> floor = envelope && m < m_ruleLengths.size() ? m_ruleLengths[m]
                                                                                 : std::array<float, 2>{0.0f, 0.0f};
        KsMemberDesign::TakeCriticalForces(member, ncr[m], modulus, m_torsionalRule[m], floor, lengths);
        for (std::size_t a = 0; a < 2; ++a)
            m_longest[m][a] = std::max(m_longest[m][a], lengths[a]);
        changed = changed || before[0] != member->GetFieldFloat(CStalStavKsElem::fieldLcrY) ||
                  before[1] != member->GetFieldFloat(CStalStavKsElem::fieldLcrZ) ||
                  before[2] != member->GetFieldFloat(CStalEuroStavKsElem::fieldLT);
    }
}

void KsBeamDesign::ShowLongestLengths()
{
    const std::vector<CStalEuroStavKsElem*> members = Members();
    for (std::size_t m = 0; m < members.size() && m < m_longest.size(); ++m) {
        CStalEuroStavKsElem* member = members[m];
        const int ids[2] = {CStalStavKsElem::fieldLcrY, CStalStavKsElem::fieldLcrZ};
        const int factors[2] = {CStavKsElem::fieldFactor1, CStavKsElem::fieldFactor2};
        for (std::size_t a = 0; a < 2; ++a)
            if (m_longest[m][a] > 0 && !KsMemberDesign::LengthIsTyped(member, ids[a], factors[a]) &&
                member->GetFieldFloat(ids[a]) != m_longest[m][a])
                member->SetFieldFloat(m_longest[m][a], ids[a]);
    }
    // Where a length passes twice the member's own, the run says where it comes from, once, in
    // the lines the report prints under each combination: per combination where they differ.
    std::vector<std::pair<CKsRecord*, std::vector<std::string>>> noted;
    CKsRecordList* combinations = m_root ? m_root->GetList(KsList::combinations) : nullptr;
    for (int i = 0; combinations && i < combinations->GetCount(); ++i) {
        CKsRecord* combination = combinations->GetRecord(i);
        if (!isDesigned(combination))
            continue;
        std::vector<std::string> lines = LongLengthNotes(m_root, combination);
        if (!lines.empty() && (noted.empty() || noted.back().second != lines))
            noted.emplace_back(combination, std::move(lines));
    }
    std::string text;
    for (const auto& [combination, lines] : noted) {
        if (noted.size() > 1)
            text += "\n" + combination->GetFieldString(1) + ":";
        for (const std::string& line : lines)
            text += "\n" + line;
    }
    if (!text.empty())
        KsMessageBox(KsFillPlaceholders(KsStringTable::Load(msgLongBucklingLength), {text}),
                     KsMb::ok | KsMb::iconInformation);
}

std::vector<std::string> KsBeamDesign::LongLengthNotes(CKsRecord* root, CKsRecord* combination)
{
    std::vector<std::string> lines;
    CKsRecordList* spans = root ? KsModel::RootList(root, KsList::spans) : nullptr;
    for (int i = 0; spans && i < spans->GetCount(); ++i) {
        auto* member = KsCast<CStalEuroStavKsElem*>(spans->GetRecord(i));
        CStalGeomKsRec* geometry = member ? member->GetGeometry() : nullptr;
        CStaalMatKsRec* material = member ? member->GetSteelMaterial() : nullptr;
        const float own = member ? member->GetFieldFloat(CStavKsElem::fieldLength) : 0.0f;
        if (!geometry || !material || !(own > 0))
            continue;
        // The member's largest compression in the combination, each section's inside the member:
        // a first section with another a hair further in (the subdivision brackets a load 0.3 mm
        // either side) holds the forces before a load that stands there.
        constexpr float bracket = 0.5f;   // mm
        const std::vector<CStalTverrsnitt*> sections = member->GetSteelSections();
        double compression = 0;
        for (std::size_t s = 0; s < sections.size(); ++s) {
            if (s == 0 && sections.size() > 1 &&
                sections[1]->GetPosition() - sections[0]->GetPosition() < bracket)
                continue;
            float position = 0;
            auto* extremes = KsCast<CTKombKBSnittRec*>(sections[s]->FindSectionForces(combination, -1, position));
            if (extremes)
                compression = std::max(compression, -static_cast<double>(extremes->Value(CTKombKBSnittRec::fieldNMin)));
        }
        if (!(compression > 0))
            continue;
        struct Axis {
            int length, factor, axis;
            bool aboutY;
        };
        for (const Axis& a : {Axis{CStalStavKsElem::fieldLcrY, CStavKsElem::fieldFactor1, CStlProfil::axisY, true},
                              Axis{CStalStavKsElem::fieldLcrZ, CStavKsElem::fieldFactor2, CStlProfil::axisZ, false}}) {
            const float length = member->GetFieldFloat(a.length);
            if (!(length > 2 * own) || KsMemberDesign::LengthIsTyped(member, a.length, a.factor))
                continue;
            // N_cr of the length as the check forms it for the member (its profile's EI at 20 °C,
            // as the line's critical loads are found), over N_Ed: the factor it was checked with.
            const double ncr = CEuroStavKontroll::GetCriticalForce(length, 1000.0 * material->GetElasticModulus(false),
                                                                   geometry->GetSecondMoment(a.axis, 3, nullptr));
            if (ncr > 0 && ncr < CEuroStavKontroll::largest)
                lines.push_back(LongLengthNote(i + 1, a.aboutY, length, ncr / compression).substr(1));
        }
    }
    return lines;
}

std::string KsBeamDesign::LongLengthNote(int span, bool aboutY, float length, double factor)
{
    // "felt 2 om z-aksen: 23588 mm, AlfaCr = 3,14", decimals with a comma.
    char text[120];
    std::snprintf(text, sizeof text, "\nfelt %i om %c-aksen: %.0f mm, AlfaCr = %.2f", span, aboutY ? 'y' : 'z',
                  static_cast<double>(length), factor);
    std::string note = text;
    std::replace(note.begin(), note.end(), '.', ',');
    return note;
}
