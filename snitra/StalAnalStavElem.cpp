/*
 * Checks the single steel member of a cross-section job and the concentrated loads on its web.
 * RunCheck turns away geometries outside the accepted shapes, holds the material in its fire
 * settings for the length of the run and then calls the inherited DesignMember or CheckMember. The
 * overrides supply what differs here: which capacity records are checked, their moment factors and
 * their moment diagram. The factory methods create this program's own record types, and the
 * dynamic_casts in the other methods depend on that. m_nMethod holds the method of the latest run,
 * and UsesPlasticCheck answers from it.
 */
#include "StalAnalStavElem.h"

#include "KsColInfo.h"
#include "KsDocument.h"
#include "KsRecordInfo.h"
#include "KsGlobals.h"
#include "KsRecordList.h"
#include "MomentFactors.h"
#include "StaalMatAnalRec.h"
#include "StalAnalCheckRecords.h"
#include "StalAnalKonsentrertLast.h"
#include "StalGeomKsRec.h"
#include "StalTverrsnitt.h"
#include "StlProfil.h"
#include "StanalFieldFormats.h"
#include "TGeomKsRec.h"

#include <algorithm>

KS_IMPLEMENT_SERIAL(CStalAnalStavElem, CStalEuroStavKsElem, 510)

namespace {
// Geometry codes of the eight section shapes (I to general); 12 is a geometry without profile.
constexpr int firstShape = 13;
constexpr int lastShape = 20;

// The material leaves the fire state however the check ends: a cancel throws from any store.
class FireStateScope {
public:
    // A null material is accepted: constructor and destructor both test for it, and the scope then
    // does nothing.
    explicit FireStateScope(CStaalMatAnalRec* material) : m_material(material)
    {
        if (m_material)
            m_material->ApplyFireSettings();
    }
    ~FireStateScope()
    {
        if (m_material)
            m_material->ResetTemperature();
    }
    // A copy would reset the temperature when it died, while the first scope's run was still going
    // on.
    FireStateScope(const FireStateScope&) = delete;
    FireStateScope& operator=(const FireStateScope&) = delete;

private:
    // Not owned; the material must outlive the scope, because the destructor calls it.
    CStaalMatAnalRec* m_material;
};
}  // namespace

void CStalAnalStavElem::DescribeFields(CKsDataExchange* pDX)
{
    // The base describes its fields first, since the loops below format and redeclare fields that
    // must already exist.
    CStalEuroStavKsElem::DescribeFields(pDX);
    for (int type : {CStalStavKsElem::recordType, CStalEuroStavKsElem::recordType})
        KsStanalSetupFieldFormats(pDX->m_pRecordInfo, type);
    // The buckling and lateral-torsional checks start switched on; the validation asks for their
    // lengths.
    for (int id : {int(fieldBucklingZ), int(fieldBucklingY), int(fieldLateralTorsional), int(fieldTorsional)})
        if (CKsColInfo* col = pDX->m_pRecordInfo->RedeclareField(ksTypeBool, id, KsField::hasDefault, 0))
            col->SetBoolDefault(1);
}

void CStalAnalStavElem::OnAttach(bool reading)
{
    // Only a new member gets its load record here. A member being read takes its records from the
    // file, and the root record's AfterLoad adds one if the file brought none.
    if (!reading)
        GetConcentratedLoads(true);
    CStalEuroStavKsElem::OnAttach(reading);
}

CKsRecord* CStalAnalStavElem::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    // The test for null comes first: GetList may give null for a missing list, and a null argument
    // would then match it.
    if (list && list == GetList(loadListId))
        return new CStalAnalKonsentrertLast;
    if (list && list == GetList(capacityListId))
        return new CStalAnalKapStavRec;
    return CStalEuroStavKsElem::CreateListRecord(list, typeValue, fieldId);
}

// The same type that CreateListRecord makes for the capacity list; OnFieldChanged and
// GetLTMomentDiagram skip or reject records of another type.
CStaalKapStavRec* CStalAnalStavElem::NewCapacityRecord() { return new CStalAnalKapStavRec; }
CStalKapStavResult* CStalAnalStavElem::NewResult() { return new CStalAnalResStavRec; }

// k (field 5) drives C1-kc of every set whose diagram type is given.
bool CStalAnalStavElem::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    // If the base refuses the change, the sets keep their factors and the refusal is passed on.
    if (!CStalEuroStavKsElem::OnFieldChanged(value, flags, destination, id))
        return false;
    // Only a change flagged checkAfter recomputes the sets. The type bits are masked out of the
    // flags, so the records receive just the remaining options.
    if ((flags & KsChange::checkAfter) && id == fieldFactor3)
        if (CKsRecordList* factors = GetCapacityList())
            for (int i = 0; i < factors->GetCount(); ++i)
                if (auto* record = dynamic_cast<CStalAnalKapStavRec*>(factors->GetRecord(i)))
                    record->RecomputeCFactors(flags & ~KsChange::typeMask);
    return true;
}

// Accepts either kind of record: a member capacity record is returned itself, a section force
// record leads to it through its member capacity field. Null or another type gives null.
CStaalKapStavEuroRec* CStalAnalStavElem::FactorsOf(CKsRecord* set)
{
    if (auto* factors = dynamic_cast<CStaalKapStavEuroRec*>(set))
        return factors;
    auto* forces = dynamic_cast<CStaalKapSnittRec*>(set);
    return forces ? dynamic_cast<CStaalKapStavEuroRec*>(forces->GetFieldRecord(CStaalKapSnittRec::fieldMemberCapacity))
                  : nullptr;
}

namespace {
// The answer is -1 when the set leads to no factor record, which the five getters below pass on.
float fieldOf(CKsRecord* record, int id) { return record ? record->GetFieldFloat(id) : -1.0f; }
}

float CStalAnalStavElem::GetBetaMy(CKsRecord* set) { return fieldOf(FactorsOf(set), CStaalKapStavRec::fieldBetaMy); }
float CStalAnalStavElem::GetBetaMz(CKsRecord* set) { return fieldOf(FactorsOf(set), CStaalKapStavRec::fieldBetaMz); }
float CStalAnalStavElem::GetC1(CKsRecord* set) { return fieldOf(FactorsOf(set), CStaalKapStavRec::fieldC1); }
float CStalAnalStavElem::GetC2(CKsRecord* set) { return fieldOf(FactorsOf(set), CStaalKapStavRec::fieldC2); }
float CStalAnalStavElem::GetC3(CKsRecord* set) { return fieldOf(FactorsOf(set), CStaalKapStavRec::fieldC3); }

bool CStalAnalStavElem::GetLTMomentDiagram(CStaalKapStavRec* capacity, int axis, float lengthLT, LTDiagram& diagram)
{
    auto* factors = dynamic_cast<CStalAnalKapStavRec*>(capacity);
    const std::vector<CStalTverrsnitt*> sections = GetSteelSections();
    if (!factors || sections.empty() || !(lengthLT > 0))
        return false;
    const int type = factors->GetFieldInt(CStalAnalKapStavRec::fieldCType);
    const double psi = factors->GetFieldFloat(CStaalKapStavEuroRec::fieldPsiY);
    double m = 0, slope = 0;
    // A trial call at position 0 finds out whether the type has a diagram at all. On failure the
    // caller's diagram is left untouched.
    if (!KsMomentFactors::Diagram(type, psi, 0, m, slope))
        return false;
    float n = 0, my = 0, mz = 0;
    sections.front()->GetSectionForces(capacity, n, my, mz);
    // k is held between 0.5 and 1, which also keeps the division below away from zero. A length of
    // 6000 with k = 0.5 gives 6000 / 1000 / 0.5 = 12; a stored k of 0.3 gives the same.
    const double k = std::clamp(static_cast<double>(factors->GetLengthFactor()), 0.5, 1.0);
    // Type and psi are captured by value because the functions are called after this method has
    // returned.
    diagram.m = [type, psi](double xi) {
        double value = 0, d = 0;
        KsMomentFactors::Diagram(type, psi, xi, value, d);
        return value;
    };
    diagram.slope = [type, psi](double xi) {
        double value = 0, d = 0;
        KsMomentFactors::Diagram(type, psi, xi, value, d);
        return d;
    };
    // Positions run from 0 to 1 along the length: types 4 and 5 have a kink in the middle, type 6
    // one at each quarter point.
    if (type == 4 || type == 5)
        diagram.kinks = {0.5};
    else if (type == 6)
        diagram.kinks = {0.25, 0.75};
    diagram.length = lengthLT / 1000.0 / k;
    diagram.k = k;
    diagram.positive = (axis == CStlProfil::axisZ ? mz : my) >= 0;
    diagram.eitherSide = type == 5;
    return true;
}

// The sets carry no combination: every one is checked in the state the run put the material in,
// ultimate at 20 °C and fire at the fire temperature alike.
std::vector<CStaalKapStavRec*> CStalAnalStavElem::GetCheckedRecords(const KsMemberSelection& selection)
{
    std::vector<CStaalKapStavRec*> records;
    switch (selection.kind) {
    // A selection of one record gives that record alone, or an empty result when it is null.
    case KsMemberSelection::record:
        if (selection.capacityRecord)
            records.push_back(selection.capacityRecord);
        break;
    case KsMemberSelection::combination: return CStalEuroStavKsElem::GetCheckedRecords(selection);
    default:
        if (CKsRecordList* list = GetCapacityList())
            for (int i = 0; i < list->GetCount(); ++i)
                if (auto* capacity = dynamic_cast<CStaalKapStavRec*>(list->GetRecord(i)))
                    records.push_back(capacity);
    }
    return records;
}

CStaalMatAnalRec* CStalAnalStavElem::GetAnalMaterial() { return dynamic_cast<CStaalMatAnalRec*>(GetSteelMaterial()); }

int CStalAnalStavElem::RunCheck(int method, bool increaseSection)
{
    CStaalMatAnalRec* material = GetAnalMaterial();
    // Stored before the check starts, since IsPlasticMethod is asked during it; 1 means plastic.
    m_nMethod = method;
    CTovDocument* document = GetDocument();
    // Cleared ahead of the shape test, so that WarnOnce can show a warning again that an earlier
    // run has already shown.
    if (document)
        document->ClearShownWarnings();
    CStalGeomKsRec* geometry = GetGeometry();
    const int code = geometry ? geometry->GetFieldInt(CTGeomKsRec::fieldKind) : 0;
    // A missing geometry counts as code 0. Code 12 is refused, 13 and 20 are both accepted, but
    // only with a steel profile.
    if (!geometry || code < firstShape || code > lastShape || !geometry->GetSteelProfile()) {
        if (document)
            document->WarnOnce(warnShapeNotChecked, false, 0);
        return 0;
    }
    // Created after the refusal above, so a refused run leaves the material alone. It must stay a
    // named variable to last until the return.
    FireStateScope fire(material);
    bool done = false;
    if (increaseSection) {
        done = DesignMember();
    } else {
        // Design mode is state of the member, so it is set explicitly for a plain check instead of
        // relying on what an earlier call left.
        SetDesignMode(false);
        done = CheckMember();
    }
    return done ? 1 : 0;
}

bool CStalAnalStavElem::CanComputeConcentratedLoads()
{
    CStalGeomKsRec* geometry = GetGeometry();
    return geometry && geometry->IsISection();
}

bool CStalAnalStavElem::CheckConcentratedLoads(CKsRecord* record, int selector)
{
    CKsRecordList* loads = GetList(loadListId);
    for (int i = 0; loads && i < loads->GetCount(); ++i)
        if (auto* load = dynamic_cast<CStalAnalKonsentrertLast*>(loads->GetRecord(i)))
            if (!load->CheckForces(record, selector))
                return false;
    return true;
}

// Goes through every load record, unlike CheckConcentratedLoads, which stops at the first failure.
void CStalAnalStavElem::ClearConcentratedLoadResults()
{
    CKsRecordList* loads = GetList(loadListId);
    for (int i = 0; loads && i < loads->GetCount(); ++i)
        if (auto* load = dynamic_cast<CStalAnalKonsentrertLast*>(loads->GetRecord(i)))
            load->ClearResults();
}

CStalAnalKonsentrertLast* CStalAnalStavElem::GetConcentratedLoads(bool make)
{
    CKsRecordList* loads = GetList(loadListId);
    if (!loads)
        return nullptr;
    // Adding null leaves it to the list to make the record. A list that already holds one is not
    // extended, so repeated calls with make are harmless.
    if (loads->GetCount() == 0 && make)
        loads->AddTail(nullptr);
    return loads->GetCount() > 0 ? dynamic_cast<CStalAnalKonsentrertLast*>(loads->GetRecord(0)) : nullptr;
}
