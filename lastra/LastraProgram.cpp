#include "LastraProgram.h"

#include "CapacityRecords.h"
#include "CheckResults.h"
#include "DesignMembers.h"
#include "DesignRules.h"
#include "DisplacementResultRecords.h"
#include "EnkLastKsRec.h"
#include "KsArchive.h"
#include "KsBeamApp.h"
#include "KsColInfo.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsStringTable.h"
#include "KsMessages.h"
#include "KsUndo.h"
#include "AppAdministrator.h"
#include "KsUserInterface.h"
#include "LastraDesignViews.h"
#include "StalGeomKsRec.h"
#include "KsRecordInfo.h"
#include "ResultRecords.h"
#include "StaalMatKsRec.h"
#include "StalTverrsnitt.h"
#include "StavKBList.h"
#include "StavKsElem.h"
#include "VertraModel.h"

#include <cmath>

// A class of this program over the shared class of the same name.
#define LASTRA_IMPLEMENT_OVER_SHARED(Class, schema)                                                     \
    KsObject* Class::CreateObject() { return new Class; }                                             \
    const KsRuntimeClass Class::class##Class{#Class, schema, true, &Class::CreateObject,              \
                                             &::Class::class##Class};                                 \
    const KsRuntimeClass* Class::GetRuntimeClass() const { return &class##Class; }                    \
    static const KsClassRegistration ksRegister##Class(&Class::class##Class, programId);

namespace lastra {

KS_IMPLEMENT_SERIAL_FOR_PROGRAM(CStalBjeBerRec, CStaBjeBerRec, CStalBjeBerRec::raisedSchema, programId)
LASTRA_IMPLEMENT_OVER_SHARED(CKombValgStalBjRec, 510)
LASTRA_IMPLEMENT_OVER_SHARED(CStalBjUtsRec, 510)
KS_IMPLEMENT_SERIAL_FOR_PROGRAM(CStatikkStalStavKB, CStatikkStavKB, 510, programId)
LASTRA_IMPLEMENT_OVER_SHARED(CStalBjelkStavElem, 510)
LASTRA_IMPLEMENT_OVER_SHARED(CStaalBjelkeKsRec, 520)
LASTRA_IMPLEMENT_OVER_SHARED(CKsStalbjelkDoc, 510)

namespace {
using KsDesignRules::Governs;
using R = CStalKapStavResult;

constexpr int elasticText = 22008;  // "Elastisk"

bool isDesigned(CKsRecord* combination)
{
    const int type = KsModel::CombinationType(combination);
    return type == KsCalcType::ultimate || type == KsCalcType::fire;
}

std::vector<CStalEuroStavKsElem*> membersOf(CStatBjelkKsRec* root)
{
    std::vector<CStalEuroStavKsElem*> members;
    CKsRecordList* list = root ? root->GetList(KsList::spans) : nullptr;
    for (int i = 0; list && i < list->GetCount(); ++i)
        if (auto* member = dynamic_cast<CStalEuroStavKsElem*>(list->GetRecord(i)))
            members.push_back(member);
    return members;
}

std::vector<CKsRecord*> designedCombinations(CStatBjelkKsRec* root)
{
    std::vector<CKsRecord*> out;
    CKsRecordList* list = root ? root->GetList(KsList::combinations) : nullptr;
    for (int i = 0; list && i < list->GetCount(); ++i)
        if (isDesigned(list->GetRecord(i)))
            out.push_back(list->GetRecord(i));
    return out;
}

void governField(CKsRecord* work, CKsRecord* cand, int id)
{
    if (Governs(cand->GetFieldFloat(id), work->GetFieldFloat(id)))
        work->SetFieldFloat(cand->GetFieldFloat(id), id);
}

void maxFloat(CKsRecord* work, CKsRecord* cand, int id)
{
    if (cand->GetFieldFloat(id) > work->GetFieldFloat(id))
        work->SetFieldFloat(cand->GetFieldFloat(id), id);
}

void maxInt(CKsRecord* work, CKsRecord* cand, int id)
{
    if (cand->GetFieldInt(id) > work->GetFieldInt(id))
        work->SetFieldInt(cand->GetFieldInt(id), id);
}

// Every value 0, text empty and no reference.
void emptyRecord(CKsRecord* r)
{
    for (int id : r->GetRecordInfo()->GetFieldIds()) {
        switch (r->GetFieldType(id)) {
        case ksTypeBool: r->SetFieldBool(0, id); break;
        case ksTypeInt: r->SetFieldInt(0, id); break;
        case ksTypeFloat: r->SetFieldFloat(0.0f, id); break;
        case ksTypeText: r->SetFieldString("", id); break;
        case ksTypeRecord: r->SetFieldRecord(nullptr, id); break;
        default: break;
        }
    }
}

// The section-force record of the combination in the section's list 134.
CTKombKBSnittRec* envelopeOf(CKsTverrElem* section, CKsRecord* combination)
{
    return dynamic_cast<CTKombKBSnittRec*>(
        KsResultList::Find(section->GetList(KsList::sectionCombination), combination));
}
}  // namespace

// Design forces ----------------------------------------------------------------------------------

DesignForces DesignForcesOf(int rotation, float f2, float f5, float f8, float f11)
{
    const float M = std::fabs(f5) > std::fabs(f2) ? f5 : f2;
    const float V = std::fabs(f11) > std::fabs(f8) ? f11 : f8;
    DesignForces d;
    switch (rotation) {
    case 1: d.mz = M, d.vy = -V, d.aboutZ = true; break;
    case 2: d.my = M, d.vz = -V; break;
    case 3: d.mz = -M, d.vy = V, d.aboutZ = true; break;
    default: d.my = -M, d.vz = V; break;
    }
    return d;
}

std::string StandardName(int annex)
{
    switch (annex) {
    case 0: return "Eurocode EN 1990 og EN 1993 uten nasjonale tillegg";
    case 1: return "Norsk Standard NS-EN1993 og NS-EN 1990 med nasjonale tillegg.";
    case 2: return "Svensk Standard SS-EN 1990 og SS-EN 1993 med svenske nasjonale tillegg NA:2007";
    default: return {};
    }
}

// Settings ---------------------------------------------------------------------------------------

void CStalBjeBerRec::DescribeFields(CKsDataExchange* pDX)
{
    CStaBjeBerRec::DescribeFields(pDX);
    using namespace KsField;
    AddBoolField(pDX, &m_bDesign, fieldDesign, hasDefault, 0, 0);
    AddIntField(pDX, &m_nMethod, fieldMethod, hasDefault, 0, "%i", methodElastic);
    AddBoolField(pDX, &m_bIncrease, fieldIncrease, hasDefault, 0, 0);
    AddStringField(pDX, &m_strRaised, fieldRaised, 0);
}

bool CStalBjeBerRec::CheckVersion(int& loadFlags)
{
    if (!CStaBjeBerRec::CheckVersion(loadFlags))
        return false;
    if (KsDisplacementFile::IsOlderForm(this, raisedSchema))
        loadFlags |= KsLoad::fieldByField;
    return true;
}

bool CStalBjeBerRec::IsFieldStored(int id)
{
    if (id == fieldRaised && KsDisplacementFile::IsOlderForm(this, raisedSchema))
        return false;
    return CStaBjeBerRec::IsFieldStored(id);
}

void CStalBjeBerRec::Serialize(KsArchive& ar)
{
    CStaBjeBerRec::Serialize(ar);
    // Once read, the record is written in this form, under this class's schema, note and all.
    if (ar.IsLoading())
        SetObjectSchema(raisedSchema);
}

int CStalBjeBerRec::Run()
{
    auto* root = dynamic_cast<CStaalBjelkeKsRec*>(GetRoot());
    if (!root)
        return CStaBjeBerRec::Run();
    CTovDocument* document = GetDocument();
    const int before = document ? document->GetCalcState() : 0;
    const bool possible = !designedCombinations(root).empty();
    if (document && document->AreWarningsEnabled())
        document->ClearShownWarnings();
    // However the run ends, a cancel in a fire combination included, the material is back at
    // 20 °C and out of fire.
    struct Back {
        CStaalBjelkeKsRec* root;
        ~Back()
        {
            if (CStaalMatKsRec* material = root->GetMaterialRecord())
                material->ResetTemperature();
        }
    } back{root};

    for (;;) {
        const int bits = CStaBjeBerRec::Run();
        if (bits == 0)
            return 0;
        if (!GetFieldInt(fieldDesign) || !possible)
            return bits | (possible && (before & designValid) ? designValid : 0);
        if (!(bits & staticsValid)) {
            // With displacements on, the analysis said so already.
            if (!GetFieldInt(fieldDisplacements))
                ShowMessageId(msgStaticsStale, KsMb::ok | KsMb::iconError);
            return bits;
        }
        bool increased = false;
        if (!root->PrepareSectionForces() ||
            !root->CheckSections(GetFieldInt(fieldMethod), GetFieldInt(fieldIncrease) != 0, increased)) {
            if (!g_bCalcCancelled)
                ShowMessageId(msgChecksFailed, KsMb::ok | KsMb::iconError);
            return bits;
        }
        if (increased) {
            // The next pass carries the larger profiles' weight.
            root->RecomputeSelfWeight();
            continue;
        }
        root->DesignCompleted();
        return bits | designValid;
    }
}

void CStalBjeBerInfo::SetOwner(KsObject* owner)
{
    CKsSpreadInfo::SetOwner(owner);
    auto* root = dynamic_cast<CStatBjelkKsRec*>(owner);
    CKsRecordList* list = root ? root->GetList(KsList::calcSettings) : nullptr;
    SetMainSource(list && list->GetCount() > 0 ? list->GetRecord(0) : nullptr);
    for (int column = colStatics; column <= colIncrease; ++column)
        SetColumn(column, column, -1, nullptr);
}

// Print choices ----------------------------------------------------------------------------------

void CKombValgStalBjRec::DescribeFields(CKsDataExchange* pDX)
{
    CKombValgRec::DescribeFields(pDX);
    AddBoolField(pDX, &m_b[0], fieldUtilisation, KsField::hasDefault, 0, 0);
    AddBoolField(pDX, &m_b[1], fieldCurves, KsField::hasDefault, 0, 0);
    AddBoolField(pDX, &m_b[2], fieldLateralTorsional, KsField::hasDefault, 0, 0);
    AddBoolField(pDX, &m_b[3], fieldPlateBuckling, KsField::hasDefault, 0, 1);
}

bool CKombValgStalBjRec::CheckVersion(int& loadFlags)
{
    if (!CKombValgRec::CheckVersion(loadFlags))
        return false;
    if (GetDocument() && GetFileVersion() > programVersion)
        return false;
    if (GetDocument() && GetFileVersion() < plateBucklingVersion)
        loadFlags |= KsLoad::fieldByField;
    return true;
}

bool CKombValgStalBjRec::IsFieldStored(int id)
{
    if (GetDocument() && id == fieldPlateBuckling && GetFileVersion() < plateBucklingVersion)
        return false;
    return CKombValgRec::IsFieldStored(id);
}

CKsRecord* CKombValgStalBjRec::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    if (list && list == GetSpanChoices())
        return new CFeltValgDimensRec;
    return CKombValgRec::CreateListRecord(list, typeValue, fieldId);
}

CKsRecord* CStalBjUtsRec::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    if (list && list == GetCombinationChoices())
        return new CKombValgStalBjRec;
    return ::CStalBjUtsRec::CreateListRecord(list, typeValue, fieldId);
}

// Member statics ---------------------------------------------------------------------------------

void CStatikkStalStavKB::CreateSubLists()
{
    CStatikkStavKB::CreateSubLists();
    if (!m_pDesign) {
        m_pDesign = KsModel::MakeChildList(this, nullptr, designListId, true);
        if (!m_pDesign) {
            m_pDesign = new CKsRecordList;
            m_pDesign->SetOwned(true);
            AddChildList(m_pDesign);
        }
    }
}

CKsRecord* CStatikkStalStavKB::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    if (list && list == m_pDesign)
        return new CStalStavDesignResult;
    return CStatikkStavKB::CreateListRecord(list, typeValue, fieldId);
}

CKsRecordList** CStatikkStalStavKB::GetListRef(int listId)
{
    return listId == designListId ? &m_pDesign : CStatikkStavKB::GetListRef(listId);
}

int CStatikkStalStavKB::GetListId(CKsRecordList* list)
{
    return list && list == m_pDesign ? designListId : CStatikkStavKB::GetListId(list);
}

void CStatikkStalStavKB::OnAttach(bool reading)
{
    CStatikkStavKB::OnAttach(reading);
    if (!reading && m_pDesign && m_pDesign->GetCount() == 0)
        m_pDesign->AddTail(nullptr);
}

CStalKapStavResultEuro* CStatikkStalStavKB::GetDesignResult()
{
    if (!m_pDesign)
        return nullptr;
    if (m_pDesign->GetCount() == 0)
        m_pDesign->AddTail(nullptr);
    return m_pDesign->GetCount() > 0 ? dynamic_cast<CStalKapStavResultEuro*>(m_pDesign->GetRecord(0)) : nullptr;
}

bool CStatikkStalStavKB::BuildSummary(CStalStavKsElem* member)
{
    CStalKapStavResultEuro* work = GetDesignResult();
    CKsRecordList* capacities = member ? member->GetList(CStalStavKsElem::capacityListId) : nullptr;
    if (!work || !capacities)
        return false;
    emptyRecord(work);
    work->SetFieldFloat(ksNotApplicable, R::fieldCriticalTemperature);
    const std::string elastic = KsStringTable::Load(elasticText);
    for (int i = 0; i < capacities->GetCount(); ++i) {
        auto* capacity = dynamic_cast<CStaalKapStavRec*>(capacities->GetRecord(i));
        CKsRecord* combination = capacity ? capacity->GetFieldRecord(CStaalKapStavRec::fieldCombination) : nullptr;
        CStalKapStavResult* cand = capacity ? capacity->GetResult() : nullptr;
        if (!cand || !isDesigned(combination))
            continue;
        // The summary names the combination whose lateral-torsional expression governs.
        if (Governs(cand->GetFieldFloat(R::fieldMaxExpressionLT), work->GetFieldFloat(R::fieldMaxExpressionLT)))
            work->SetFieldRecord(capacity, R::fieldCapacity);
        for (int id : {R::fieldMaxExpressionLT, R::fieldMaxSectionUtilisation})
            governField(work, cand, id);
        maxFloat(work, cand, R::fieldMaxComparisonStress);
        maxInt(work, cand, R::fieldMaxClass);
        maxInt(work, cand, R::fieldStatus);
        const std::string text = cand->GetFieldString(R::fieldMethodText);
        if (work->GetFieldString(R::fieldMethodText).empty() || text == elastic)
            work->SetFieldString(text, R::fieldMethodText);
        if (KsModel::CombinationType(combination) == KsCalcType::fire &&
            cand->GetFieldFloat(R::fieldCriticalTemperature) < work->GetFieldFloat(R::fieldCriticalTemperature))
            work->SetFieldFloat(cand->GetFieldFloat(R::fieldCriticalTemperature), R::fieldCriticalTemperature);
    }
    for (CStalTverrsnitt* section : member->GetSteelSections()) {
        CStatikkStalTverrKB* statics = KsMemberDesign::MakeStatics(section);
        CStalKapTverrResultEuro* summary = statics ? statics->GetDesignResult() : nullptr;
        CKsRecordList* forces = section->GetList(KsList::sectionCapacity);
        if (!summary || !forces)
            return false;
        emptyRecord(summary);
        for (int i = 0; i < forces->GetCount(); ++i) {
            auto* record = dynamic_cast<CStaalKapSnittRec*>(forces->GetRecord(i));
            CStalKapTverrResult* cand = record ? record->GetResult() : nullptr;
            if (!cand || !isDesigned(record->GetFieldRecord(CStaalKapSnittRec::fieldCombination)))
                continue;
            // The summary names the combination whose stress utilisation governs.
            if (cand->GetFieldFloat(9) > summary->GetFieldFloat(9))
                summary->SetFieldRecord(record, CStalKapTverrResult::fieldCapacity);
            for (int id : {19, 9, 20, 27})
                maxFloat(summary, cand, id);
            maxInt(summary, cand, 26);
        }
    }
    return true;
}

// Members ----------------------------------------------------------------------------------------

CKsRecord* CStalBjelkStavElem::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    if (GetListId(list) == KsList::statics)
        return new CStatikkStalStavKB;
    return ::CStalBjelkStavElem::CreateListRecord(list, typeValue, fieldId);
}

int CStalBjelkStavElem::GetStartRotation()
{
    CKsRecord* geometry = GetGeometryAt(0.0f, true);
    if (!geometry || geometry->GetFieldType(CProLibGeomKsRec::fieldOrientation) != ksTypeInt)
        return 0;
    return geometry->GetFieldInt(CProLibGeomKsRec::fieldOrientation);
}

float CStalBjelkStavElem::GetBetaMy(CKsRecord* combination)
{
    CStaalKapStavRec* capacity = FindCapacityRecord(combination);
    const int rotation = GetStartRotation();
    if (rotation == 1 || rotation == 3)
        return capacity ? capacity->GetFieldFloat(CStaalKapStavRec::fieldBetaMy) : ksNotApplicable;
    const float beta = KsMemberDesign::ComputeBetaM(this, combination, 2);
    if (capacity)
        capacity->SetFieldFloat(ksNotApplicable, CStaalKapStavRec::fieldBetaMz);
    return beta;
}

float CStalBjelkStavElem::GetBetaMz(CKsRecord* combination)
{
    CStaalKapStavRec* capacity = FindCapacityRecord(combination);
    const int rotation = GetStartRotation();
    if (rotation != 1 && rotation != 3)
        return capacity ? capacity->GetFieldFloat(CStaalKapStavRec::fieldBetaMz) : ksNotApplicable;
    const float beta = KsMemberDesign::ComputeBetaM(this, combination, 3);
    if (capacity)
        capacity->SetFieldFloat(ksNotApplicable, CStaalKapStavRec::fieldBetaMy);
    return beta;
}

// The beam-and-column program's formats that this program does not take: the section result's
// utilisations 17 and 18, the member result's curves 1 and 2, the interaction method and the
// factors C_m (788: 17, 20, 21) keep their classes' declarations.
bool AdjustFieldFormat(int recordType, int id, unsigned&)
{
    switch (recordType) {
    case 782: return id != 17 && id != 18;
    case 783: return id != 1 && id != 2;
    case 788: return id != 17 && id != 20 && id != 21;
    default: return true;
    }
}

// Run record -------------------------------------------------------------------------------------

CKsRecordList* CStaalBjelkeKsRec::CreateList(int listId)
{
    // The members are the beam layer's plain list; each member is still a steel member.
    if (listId == KsList::spans)
        return new CStavKBList;
    if (listId == KsList::nodes)
        return new CKnuteOpplStlBList;
    if (listId == KsList::combinations)
        return new CKombinDimensKBList;
    return ::CStaalBjelkeKsRec::CreateList(listId);
}

CKsRecord* CStaalBjelkeKsRec::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    switch (GetListId(list)) {
    case KsList::spans: return new CStalBjelkStavElem;
    case KsList::combinations: return new CKombStlBjRec;
    case KsList::calcSettings: return new CStalBjeBerRec;
    case KsList::printSelection: return new CStalBjUtsRec;
    default: return ::CStaalBjelkeKsRec::CreateListRecord(list, typeValue, fieldId);
    }
}

void CStaalBjelkeKsRec::GetStandardName(std::string& out) { out = StandardName(GetNationalAnnex()); }

CStaalBjelkeKsRec::RaisedNoteField CStaalBjelkeKsRec::GetRaisedNoteField()
{
    CKsRecordList* list = GetList(KsList::calcSettings);
    return {list && list->GetCount() > 0 ? dynamic_cast<CStalBjeBerRec*>(list->GetRecord(0)) : nullptr,
            CStalBjeBerRec::fieldRaised};
}

bool CStaalBjelkeKsRec::LastRunDesigned()
{
    // As the run decides it (CStalBjeBerRec::Run); the settings are not changed by it.
    const RaisedNoteField note = GetRaisedNoteField();
    return note.settings && note.settings->GetFieldInt(CStalBjeBerRec::fieldDesign) != 0 &&
           !designedCombinations(this).empty();
}

bool CStaalBjelkeKsRec::PrepareSectionForces()
{
    const std::vector<CKsRecord*> combinations = designedCombinations(this);
    for (CStalEuroStavKsElem* member : membersOf(this)) {
        auto* own = dynamic_cast<CStalBjelkStavElem*>(member);
        const int rotation = own ? own->GetStartRotation() : 0;
        for (CStalTverrsnitt* section : member->GetSteelSections()) {
            CKsRecordList* list = section->GetList(KsList::sectionCapacity);
            if (!list || !KsMemberDesign::MakeStatics(section))
                return false;
            while (list->GetCount() > 0)
                list->RemoveAtIndex(0);
            // A section takes the forces inside the member: on a load at its start node, those
            // a hair further in.
            CKsTverrElem* inside = section == member->GetSection(0) ? member->GetSection(member->InsideSectionIndex(0))
                                                                   : section;
            for (CKsRecord* combination : combinations) {
                CTKombKBSnittRec* envelope = inside ? envelopeOf(inside, combination) : nullptr;
                if (!envelope)
                    return false;
                using C = CTKombKBSnittRec;
                const DesignForces d =
                    DesignForcesOf(rotation, envelope->GetFieldFloat(C::fieldMaxMoment),
                                   envelope->GetFieldFloat(C::fieldMinMoment), envelope->GetFieldFloat(C::fieldMaxShear),
                                   envelope->GetFieldFloat(C::fieldMinShear));
                CStaalKapSnittRec* record = KsMemberDesign::AppendDesignForces(list);
                record->SetFieldRecord(combination, CStaalKapSnittRec::fieldCombination);
                record->SetFieldInt(0, 1);
                record->SetFieldRecord(member->FindCapacityRecord(combination), CStaalKapSnittRec::fieldMemberCapacity);
                if (d.aboutZ) {
                    record->SetFieldFloat(d.mz, CStaalKapSnittRec::fieldMz);
                    record->SetFieldFloat(d.vy, CStaalKapSnittRec::fieldVy);
                } else {
                    record->SetFieldFloat(d.my, CStaalKapSnittRec::fieldMy);
                    record->SetFieldFloat(d.vz, CStaalKapSnittRec::fieldVz);
                }
            }
        }
        for (CKsRecord* combination : combinations) {
            if (rotation == 1 || rotation == 3)
                member->GetBetaMz(combination);
            else
                member->GetBetaMy(combination);
        }
    }
    return true;
}

bool CStaalBjelkeKsRec::CheckSections(int method, bool increase, bool& increased)
{
    increased = false;
    CStaalMatKsRec* material = GetMaterialRecord();
    for (CKsRecord* combination : designedCombinations(this)) {
        const bool fire = KsModel::CombinationType(combination) == KsCalcType::fire;
        // Back at 20 °C however the combination's checks end.
        struct Back {
            CStaalMatKsRec* material;
            bool fire;
            ~Back()
            {
                if (fire && material)
                    material->ResetTemperature();
            }
        } back{material, fire};
        if (fire && material)
            material->SetFireTemperature(combination->GetFieldType(KsBeamDesign::fieldFireTemperature) == ksTypeFloat
                                             ? combination->GetFieldFloat(KsBeamDesign::fieldFireTemperature)
                                             : CStaalMatKsRec::roomTemperature);
        for (CStalEuroStavKsElem* member : membersOf(this)) {
            if (auto* own = dynamic_cast<::CStalBjelkStavElem*>(member))
                own->SetMethod(method);
            KsMemberDesign::PresetLateralTorsional(member);
            bool grew = false;
            if (!KsMemberDesign::CheckForCombination(member, combination, increase, grew))
                return false;
            increased = increased || grew;
        }
    }
    return true;
}

bool CStaalBjelkeKsRec::DesignCompleted()
{
    bool ok = true;
    for (CStalEuroStavKsElem* member : membersOf(this)) {
        auto* statics = dynamic_cast<CStatikkStalStavKB*>(member->GetStatikkStav());
        ok = statics && statics->BuildSummary(member) && ok;
    }
    return ok;
}

// Document ---------------------------------------------------------------------------------------

CKsStalbjelkDoc::CKsStalbjelkDoc() : ::CKsStalbjelkDoc(new CStaalBjelkeKsRec) {}

bool CKsStalbjelkDoc::OnNewDocument()
{
    KsBeamApp::Current().SetCurrentModel(KsVertra::modelDesign);
    return ::CKsStalbjelkDoc::OnNewDocument();
}

int CKsStalbjelkDoc::IsOwnModuleFile() { return m_nModuleId == KsProgramInfo::Running().moduleId ? 1 : 0; }

bool CKsStalbjelkDoc::OnOpenDocument(const std::string& path)
{
    if (!::CKsStalbjelkDoc::OnOpenDocument(path))
        return false;
    int changed = 0;
    CKsRecordList* cases = KsModel::RootList(GetRootRecord(), KsList::loadCases);
    for (int i = 0; cases && i < cases->GetCount(); ++i) {
        CKsRecordList** loads = cases->GetRecord(i)->GetListRef(KsList::singleLoads);
        for (int j = 0; loads && *loads && j < (*loads)->GetCount(); ++j)
            if (auto* load = dynamic_cast<CEnkLastKsRec*>((*loads)->GetRecord(j)); load && load->MakeVertical())
                ++changed;
    }
    if (changed > 0) {
        SetModifiedFlag(true);
        ShowMessageId(msgLoadsMadeVertical, KsMb::ok | KsMb::iconInformation);
    }
    return true;
}

int CKsStalbjelkDoc::RunCalculation()
{
    if (!IsInputComplete())
        return 0;
    GetUndoList()->ClearHistory();
    CKsRecordList* list = RootList(KsList::calcSettings);
    auto* settings = list && list->GetCount() > 0 ? dynamic_cast<CStaBjeBerRec*>(list->GetRecord(0)) : nullptr;
    if (!settings)
        return 0;
    // The run's answer is the whole state.
    ::CStaalBjelkeKsRec* root = GetStaalRoot();
    if (root)
        root->NoteProfilesAtRunStart();
    const int result = settings->Run();
    SetCalcState(result);
    if (root)
        root->NoteRaisedSections(result != 0);
    return result;
}

}  // namespace lastra
