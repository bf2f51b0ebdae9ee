/*
 * Models one member between two nodes: its fields, the lists it owns, its division into sections
 * and the gathering of results from those sections. Subdivide makes the sections from the
 * segments' geometry, the division record and the load cases, and must have run before forces are
 * accumulated, since those calls loop over the sections present. SummarizeSpanForces then folds
 * the section records into one span record and looks for a lower moment between sections. An
 * administrator obtained from the root may step in ahead of the default handling, while stiffness,
 * displacements and end conditions are left to the statics object, when there is one.
 */
#include "StavKsElem.h"

#include "AppAdministrator.h"
#include "EnkLastKsRec.h"
#include "GenMatKsRec.h"
#include "KnuteKsElem.h"
#include "KsCast.h"
#include "KsGlobals.h"
#include "KSnittDelKBRec.h"
#include "KsLoadDiscontinuities.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsTverrElem.h"
#include "LastKBRec.h"
#include "ForceResultRecords.h"
#include "ResultRecords.h"
#include "StatikkObject.h"
#include "StaticsCompare.h"
#include "StavAvsnittRec.h"
#include "StavAvsVariabRec.h"
#include "TGeomKsRec.h"
#include "TekKjoringRec.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>

KS_IMPLEMENT_SERIAL(CStavKsElem, CKsElemData, 510)

namespace {
// CreateSubLists, GetListId and OnReplaced all run over this table and dereference what GetListRef
// returns. A new member list therefore needs an entry here and a case there; without the entry it
// is neither created nor carried over when the record is replaced.
const int g_memberLists[] = {KsList::sections, KsList::segments, KsList::stiffness, KsList::endForces,
                             KsList::spanForces, KsList::spanDisplacement, KsList::division, KsList::statics};
}

CStavKsElem::CStavKsElem() = default;
CStavKsElem::~CStavKsElem() = default;

void CStavKsElem::OnAttach(bool reading)
{
    // A new record takes the kind number of its own class, while one being read keeps the stored
    // value.
    if (!reading)
        SetFieldInt(GetKindNumber(), fieldKind);
    if (m_pAdministrator)
        m_pAdministrator->OnAttach(this, reading);
    // Left out during a replacement, because OnReplaced takes over the old record's lists with the
    // results in them.
    if (!reading && !IsBeingReplaced() && KsModel::RootList(this, KsList::loadCases)) {
        KsResultList::FillUpTo(m_pStiffness, 1);
        // The two envelope records must be in place before the combinations are added below, since
        // combination records are indexed from 2 onwards.
        if (m_pSpanForces && m_pSpanForces->GetCount() == 0)
            KsResultList::FillUpTo(m_pSpanForces, 2);
        if (KsModel::MayKeepResults(this, reading)) {
            if (CKsRecordList* loadCases = KsModel::RootList(this, KsList::loadCases))
                for (int i = 0; i < loadCases->GetCount(); ++i)
                    AddLoadCaseResults(loadCases->GetRecord(i), -1);
            if (CKsRecordList* combinations = KsModel::RootList(this, KsList::combinations))
                for (int i = 0; i < combinations->GetCount(); ++i)
                    AddCombinationResults(combinations->GetRecord(i), -1);
        }
        KsResultList::FillUpTo(m_pSpanDisplacement, 1);
    }
    CKsElemData::OnAttach(reading);
}

void CStavKsElem::OnDetach(bool closing)
{
    if (m_pAdministrator)
        m_pAdministrator->OnDetach(this, closing);
    CKsElemData::OnDetach(closing);
}

// The administrator completes a view the framework made or found.
CKsChangeView* CStavKsElem::GetChangeView(int treeIndex, bool existingOnly)
{
    CKsChangeView* view = CKsElemData::GetChangeView(treeIndex, existingOnly);
    if (view && m_pAdministrator)
        m_pAdministrator->AdjustChangeView(this, view, treeIndex, existingOnly);
    return view;
}

bool CStavKsElem::CheckVersion(int& loadFlags)
{
    const bool accepted = CKsElemData::CheckVersion(loadFlags);
    return KsModel::CheckVersionWith(m_pAdministrator.get(), this, accepted, loadFlags);
}

bool CStavKsElem::IsFieldStored(int id)
{
    // Both have to agree: the administrator can keep a field out of the file but cannot force one
    // in that the base class leaves out. Child lists follow the same rule.
    return (!m_pAdministrator || m_pAdministrator->IsFieldStored(this, id)) && CKsElemData::IsFieldStored(id);
}

bool CStavKsElem::IsChildStored(CKsRecordList* list)
{
    return (!m_pAdministrator || m_pAdministrator->IsChildStored(this, list)) && CKsElemData::IsChildStored(list);
}

// The tree kind is the index of the change view the node stands for.
CTovTreeNode* CStavKsElem::CreateTreeNode(int treeKind)
{
    if (m_pAdministrator)
        if (CTovTreeNode* node =
                m_pAdministrator->CreateTreeNode(this, CKsElemData::GetChangeView(treeKind, true)))
            return node;
    return CKsElemData::CreateTreeNode(treeKind);
}

int CStavKsElem::GetDataStatus(CKsChangeView* view)
{
    return m_pAdministrator ? m_pAdministrator->GetDataStatus(this, view) : CKsElemData::GetDataStatus(view);
}

void CStavKsElem::DescribeFields(CKsDataExchange* pDX)
{
    using namespace KsField;
    CKsElemData::DescribeFields(pDX);
    AddRecordField(pDX, &m_material, fieldMaterial, 0);
    // The kind selects the record's class, so changing it replaces the whole record; code holding
    // a pointer to this member must fetch it again afterwards.
    AddIntField(pDX, &m_nKind, fieldKind, selectsClass);
    AddFloatField(pDX, &m_fLength, fieldLength, hasDefault | fixedLower | userLower | userUpper, 0, "%.0f", 0.0f,
                  0.0f, 0.0f, 0.0f, 100000.0f);  // mm
    AddFloatField(pDX, &m_fFactor1, fieldFactor1, hasDefault, 0, "%.2f", 1.0f);
    AddFloatField(pDX, &m_fFactor2, fieldFactor2, hasDefault, 0, "%.2f", 1.0f);
    AddFloatField(pDX, &m_fFactor3, fieldFactor3, hasDefault, 0, "%.2f", 1.0f);
    AddRecordField(pDX, &m_startNode, fieldStartNode, 0);
    AddRecordField(pDX, &m_endNode, fieldEndNode, 0);
    if (m_pAdministrator)
        m_pAdministrator->DescribeFields(this, pDX);
}

void CStavKsElem::CreateSubLists()
{
    CKsElemData::CreateSubLists();
    // The administrator has to be in place before the loop, because it takes part in making each
    // list. Without such a root the lists are made with the administrator there is, possibly none.
    if (CTekKjoringRec* root = KsModel::TekRoot(this))
        m_pAdministrator.reset(root->GetAdministrator(KsList::spans));
    for (int id : g_memberLists)
        *GetListRef(id) = KsModel::MakeChildList(this, m_pAdministrator.get(), id);
}

CKsRecord* CStavKsElem::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    int id = GetListId(list);
    if (m_pAdministrator)
        if (CKsRecord* made = m_pAdministrator->CreateListRecord(id, typeValue, fieldId))
            return made;
    // These are the defaults for when the administrator makes nothing. The statics list has none,
    // so without an administrator's record the answer for it is null.
    switch (id) {
    case KsList::sections: return new CKsTverrElem;
    case KsList::segments: return new CStavAvsPrismRec;
    case KsList::division: return new CKSnittDelRec;
    case KsList::spanForces: return new CFeltKreftKsRec;
    case KsList::stiffness: return new CKsStivhetRec;
    case KsList::endForces: return new CKsEndKreftRec;
    case KsList::spanDisplacement: return new CGenForskyFeltRec;
    default: return nullptr;
    }
}

CKsRecordList** CStavKsElem::GetListRef(int listId)
{
    switch (listId) {
    case KsList::sections: return &m_pSections;
    case KsList::segments: return &m_pSegments;
    case KsList::division: return &m_pDivision;
    case KsList::spanForces: return &m_pSpanForces;
    case KsList::stiffness: return &m_pStiffness;
    case KsList::endForces: return &m_pEndForces;
    case KsList::spanDisplacement: return &m_pSpanDisplacement;
    case KsList::statics: return &m_pStatics;
    default: return CKsElemData::GetListRef(listId);
    }
}

int CStavKsElem::GetListId(CKsRecordList* list)
{
    // The list is tested for null because a member list that was not made is null as well and
    // would otherwise match.
    for (int id : g_memberLists)
        if (list && *GetListRef(id) == list)
            return id;
    return CKsElemData::GetListId(list);
}

CKsRecord* CStavKsElem::GetReferencedRecord(int id, int storedIndex)
{
    switch (id) {
    // A missing material index falls back to the first material of the root. Nodes get no such
    // default, since a wrong node would change the geometry of the member.
    case fieldMaterial: return KsModel::RootListRecord(this, KsList::materials, storedIndex < 0 ? 0 : storedIndex);
    case fieldStartNode:
    case fieldEndNode: return KsModel::RootListRecord(this, KsList::nodes, storedIndex);
    default: return CKsElemData::GetReferencedRecord(id, storedIndex);
    }
}

bool CStavKsElem::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    if (m_pAdministrator)
        if (int verdict = m_pAdministrator->OnFieldChanged(this, value, flags, destination, id))
            return verdict > 0;
    // The length follows the nodes only when a user has picked another node in a view and the new
    // value is already set. Code that sets the nodes itself must update the length itself.
    bool userEdit = (flags & KsChange::checkAfter) && (flags & KsChange::fromView);
    if (userEdit && (id == fieldStartNode || id == fieldEndNode))
        UpdateLengthFromNodes();
    return true;
}

// The lists are exchanged, not copied, so segments and results move to the new record while the
// old one is left with this record's lists.
void CStavKsElem::OnReplaced(CKsRecord* old)
{
    CopyFieldsFrom(old, -1, true);
    for (int id : g_memberLists)
        SwapListWith(old, GetListRef(id));
    // Sections are derived data made by Subdivide, so the old record's sections are dropped and
    // not carried over to a member of another kind.
    if (m_pSections)
        m_pSections->RemoveAll();
}

// Takes the end points from the statics object when there is one, otherwise from the two nodes.
// Differences of 3000, 4000 and 0 give a length of 5000. When an end point is missing, or the
// length comes out as zero or NaN, the stored length stays and the answer is false.
bool CStavKsElem::UpdateLengthFromEndPoints(int index)
{
    float x1, y1, z1, x2, y2, z2;
    bool found = false;
    if (CStatikkStav* statics = GetStatikkStav()) {
        found = statics->GetStartCoordinates(index, x1, y1, z1) && statics->GetEndCoordinates(index, x2, y2, z2);
    } else {
        auto* start = dynamic_cast<CKnuteKsElem*>(GetFieldRecord(fieldStartNode));
        auto* end = dynamic_cast<CKnuteKsElem*>(GetFieldRecord(fieldEndNode));
        if (start && end) {
            start->GetCoordinates(x1, y1, z1);
            end->GetCoordinates(x2, y2, z2);
            found = true;
        }
    }
    if (!found)
        return false;
    float dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
    float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!(length > 0))
        return false;
    ChangeFieldFloat(length, KsChange::checkAfter, nullptr, fieldLength);
    return true;
}

bool CStavKsElem::UpdateLengthFromNodes()
{
    auto* start = dynamic_cast<CKnuteKsElem*>(GetFieldRecord(fieldStartNode));
    auto* end = dynamic_cast<CKnuteKsElem*>(GetFieldRecord(fieldEndNode));
    // One node at both ends would give length 0, so the stored length is kept. Two different nodes
    // at the same point are not caught here and do store 0.
    if (!start || !end || start == end)
        return false;
    float x1, y1, z1, x2, y2, z2;
    start->GetCoordinates(x1, y1, z1);
    end->GetCoordinates(x2, y2, z2);
    // Single precision per difference, as the lengths were always computed.
    float dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
    float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    ChangeFieldFloat(length, KsChange::checkAfter, nullptr, fieldLength);
    return true;
}

// Places evenly spaced sections, then lets the division record and the load cases add theirs, and
// finally remembers inputs and result for the next run. The order matters: InsertSectionsAround,
// for one, does nothing while there are no sections to place a load between. Without a section
// list there is nothing to do and the answer is true.
bool CStavKsElem::Subdivide(float spacing)
{
    if (!m_pSections)
        return true;
    // Without a usable spacing, 0.7 times the characteristic size of the geometry at the start is
    // taken. If there is no such geometry either, the count stays at 21.
    if (!(spacing > 0))
        if (auto* geometry = dynamic_cast<CTGeomKsRec*>(GetGeometryAt(0, false)))
            spacing = 0.7f * geometry->GetCharacteristicSize();
    float length = GetFieldFloat(fieldLength);
    int n = 21;
    if (spacing > 0 && std::isfinite(length / spacing)) {
        // The count is limited to 3 to 21 while still a double, so that a huge quotient is not
        // converted to int. A length of 6000 with spacing 400 gives 16, and with spacing 1000 it
        // gives 7.
        double count = std::trunc(double(length) / spacing + 1.0);
        n = count < 3 ? 3 : count > 21 ? 21 : static_cast<int>(count);
    }
    // An odd count becomes the even number below it, so there are 2 to 20 intervals, always an
    // even number, and one section falls at mid-length. A count of 16 gives 16 intervals of 375 mm
    // for a length of 6000, and a count of 7 gives 6 of 1000 mm.
    int intervals = n % 2 == 0 ? n : n - 1;
    float step = length / intervals;
    // Every run subdivides: unchanged input keeps the sections it made last time.
    std::vector<double> inputs;
    const bool readable = SubdivisionInputs(spacing, step, inputs);
    if (readable && SubdivisionIsCurrent(inputs)) {
        // The statics object gets this call whether the sections were kept or made anew.
        if (CStatikkStav* statics = GetStatikkStav())
            statics->AfterSubdivide(this);
        return true;
    }
    // Cleared before the rebuild, so that if the inputs are not readable no stamps remain and the
    // next run subdivides again.
    m_subdivisionInputs.clear();
    m_subdivisionStamps.clear();
    m_pSections->RemoveAll();
    m_concentratedLoads.clear();
    // Counted, not stepped while x < L + step/2: a zero length must still end after m + 1 sections.
    for (int i = 0; i <= intervals; ++i) {
        // The last section takes the length itself, because step times intervals may miss it by a
        // rounding error. At a boundary between segments the section gets the geometry of the
        // right one.
        float x = i == intervals ? length : step * i;
        InsertSection(x, GetGeometryAt(x, true));
    }
    if (m_pDivision && m_pDivision->GetCount() > 0)
        if (auto* division = dynamic_cast<CKSnittDelRec*>(m_pDivision->GetRecord(0)))
            division->ApplyDivision(this);
    if (CKsRecordList* loadCases = KsModel::RootList(this, KsList::loadCases))
        for (int i = 0; i < loadCases->GetCount(); ++i)
            if (auto* loads = dynamic_cast<KsLoadDiscontinuities*>(loadCases->GetRecord(i)))
                loads->InsertLoadDiscontinuities(this, step / 7);
    if (readable) {
        m_subdivisionInputs = std::move(inputs);
        // Stamped last, when the division and the loads have added and moved their sections, so
        // that the stamps describe the finished list.
        for (int i = 0; i < m_pSections->GetCount(); ++i) {
            CKsRecord* section = m_pSections->GetRecord(i);
            m_subdivisionStamps.push_back({section, section->GetFieldFloat(CKsTverrElem::fieldPosition),
                                           section->GetFieldInt(CKsTverrElem::fieldFromDivision),
                                           section->GetFieldInt(CKsTverrElem::fieldKind),
                                           section->GetFieldRecord(CKsTverrElem::fieldGeometry)});
        }
    }
    if (CStatikkStav* statics = GetStatikkStav())
        statics->AfterSubdivide(this);
    return true;
}

// Lists in a fixed order the numbers that decide where sections go. Spacing 400, length 6000 and
// step 375, no division record and one load case with a point load at 2500 give 400, 6000, 375,
// -1, -1, 2500. False means that something here cannot be expressed as such numbers, and the
// sections are then always made anew.
bool CStavKsElem::SubdivisionInputs(float spacing, float step, std::vector<double>& inputs)
{
    inputs = {spacing, GetFieldFloat(fieldLength), step};
    if (m_pDivision && m_pDivision->GetCount() > 0) {
        auto* division = dynamic_cast<CKSnittDelKBRec*>(m_pDivision->GetRecord(0));
        // The exact class is required, since a derived one may divide by more than its mode.
        if (!division || typeid(*division) != typeid(CKSnittDelKBRec))
            return false;
        inputs.push_back(division->GetFieldInt(CKSnittDelKBRec::fieldMode));
    } else {
        inputs.push_back(-1);
    }
    CKsRecordList* loadCases = KsModel::RootList(this, KsList::loadCases);
    for (int i = 0; loadCases && i < loadCases->GetCount(); ++i) {
        CKsRecord* record = loadCases->GetRecord(i);
        if (!dynamic_cast<KsLoadDiscontinuities*>(record))
            continue;
        // Only the load case whose discontinuities are known here (CLastKBRec::InsertLoadSections).
        auto* loadCase = dynamic_cast<CLastKBRec*>(record);
        if (!loadCase)
            return false;
        inputs.push_back(-1.0);  // the load case's start
        CKsRecordList* loads = loadCase->GetLoads();
        for (int k = 0; loads && k < loads->GetCount(); ++k) {
            auto* load = dynamic_cast<CEnkLastKsRec*>(loads->GetRecord(k));
            if (!load || load->GetSpan() != this)
                continue;
            // Just these kinds add a position; a change to another kind of load does not by itself
            // make the member subdivide again.
            const int kind = load->GetKind();
            if (kind == CEnkLastKsRec::kindPoint || kind == CEnkLastKsRec::kindMoment ||
                kind == CEnkLastKsRec::kindAxial)
                inputs.push_back(load->GetX1());
        }
    }
    return true;
}

// Sections may be kept when the inputs are the same, each section still is the record that was
// stamped with the same values, and each holds the right number of result records. An empty
// section list is never current.
bool CStavKsElem::SubdivisionIsCurrent(const std::vector<double>& inputs)
{
    const int count = m_pSections->GetCount();
    // Compared as bits: a NaN input never matches and subdivides again.
    if (count == 0 || static_cast<std::size_t>(count) != m_subdivisionStamps.size() ||
        inputs.size() != m_subdivisionInputs.size() ||
        std::memcmp(inputs.data(), m_subdivisionInputs.data(), inputs.size() * sizeof(double)) != 0)
        return false;
    CKsRecordList* loadCases = KsModel::RootList(this, KsList::loadCases);
    CKsRecordList* combinations = KsModel::RootList(this, KsList::combinations);
    int calculated = 0;
    // A section should hold one record per load case and one per calculated combination. With 3
    // load cases and 5 combinations, 2 of them not calculated, both counts must be 3. A list that
    // is null counts as empty.
    for (int i = 0; combinations && i < combinations->GetCount(); ++i)
        calculated += KsModel::CombinationType(combinations->GetRecord(i)) != KsCalcType::notCalculated;
    for (int i = 0; i < count; ++i) {
        auto* section = dynamic_cast<CKsTverrElem*>(m_pSections->GetRecord(i));
        if (!section)
            return false;
        const float position = section->GetFieldFloat(CKsTverrElem::fieldPosition);
        CKsRecord* geometry = section->GetFieldRecord(CKsTverrElem::fieldGeometry);
        const SectionStamp stamp{section, position, section->GetFieldInt(CKsTverrElem::fieldFromDivision),
                                 section->GetFieldInt(CKsTverrElem::fieldKind), geometry};
        // The segments are not among the inputs, so a geometry that was exchanged or whose
        // boundary moved is noticed here, by asking the segments again at each section.
        if (!(stamp == m_subdivisionStamps[static_cast<std::size_t>(i)]) || geometry != GetGeometryAt(position, true))
            return false;
        CKsRecordList* loadCaseForces = section->GetList(KsList::sectionLoadCase);
        CKsRecordList* combinationForces = section->GetList(KsList::sectionCombination);
        if ((loadCaseForces ? loadCaseForces->GetCount() : 0) != (loadCases ? loadCases->GetCount() : 0) ||
            (combinationForces ? combinationForces->GetCount() : 0) != calculated)
            return false;
    }
    return true;
}

CKsTverrElem* CStavKsElem::InsertSection(float x, CKsRecord* geometry)
{
    if (!m_pSections)
        return nullptr;
    auto* section = dynamic_cast<CKsTverrElem*>(m_pSections->CreateListRecord(-1, -1));
    if (!section)
        return nullptr;
    // After the last section not beyond x: the sections are kept in position order and mostly
    // come in that order, so the search starts from the end.
    int index = m_pSections->GetCount();
    // Only sections strictly beyond x are passed, so a new section lands behind one at the same
    // position: inserting 500 into 0, 500, 1000 gives index 2.
    while (index > 0 && m_pSections->GetRecord(index - 1)->GetFieldFloat(CKsTverrElem::fieldPosition) > x)
        --index;
    m_pSections->InsertAtIndex(index, section);
    section->SetFieldFloat(x, CKsTverrElem::fieldPosition);
    section->SetFieldBool(1, CKsTverrElem::fieldFromDivision);
    section->ChangeFieldRecord(geometry ? geometry : GetGeometryAt(x, true), KsChange::checkAfter, nullptr,
                               CKsTverrElem::fieldGeometry);
    return section;
}

// Where two segments meet, both may answer for x. The first one found is used unless preferNext is
// set and the following segment also has a geometry there. Null means that no segment covers x.
CKsRecord* CStavKsElem::GetGeometryAt(float x, bool preferNext)
{
    if (!m_pSegments)
        return nullptr;
    int count = m_pSegments->GetCount();
    for (int i = 0; i < count; ++i) {
        auto* segment = dynamic_cast<CStavAvsnittRec*>(m_pSegments->GetRecord(i));
        CKsRecord* geometry = segment ? segment->GetGeometryAt(x) : nullptr;
        if (!geometry)
            continue;
        if (preferNext && i + 1 < count)
            if (auto* next = dynamic_cast<CStavAvsnittRec*>(m_pSegments->GetRecord(i + 1)))
                if (CKsRecord* nextGeometry = next->GetGeometryAt(x))
                    return nextGeometry;
        return geometry;
    }
    return nullptr;
}

CGenMatKsRec* CStavKsElem::GetMaterial()
{
    return KsCast<CGenMatKsRec*>(GetFieldRecord(fieldMaterial));
}

// Just the first record of the statics list counts. Null is a normal answer, which the methods
// below turn into 0 or false.
CStatikkStav* CStavKsElem::GetStatikkStav()
{
    return m_pStatics && m_pStatics->GetCount() > 0 ? KsCast<CStatikkStav*>(m_pStatics->GetRecord(0)) : nullptr;
}

// The operation is called before the earlier result is looked at, so one failing section does not
// keep the others from being processed. The answer is true when no section failed, which includes
// a member without sections.
template <class Op>
bool CStavKsElem::AllSections(Op op)
{
    bool all = true;
    if (m_pSections)
        for (int i = 0; i < m_pSections->GetCount(); ++i)
            if (auto* section = dynamic_cast<CKsTverrElem*>(m_pSections->GetRecord(i)))
                all = op(section) && all;
    return all;
}

void CStavKsElem::AddLoadCaseResults(CKsRecord* loadCase, int index)
{
    KsResultList::Add(m_pEndForces, loadCase, index);
    AllSections([&](CKsTverrElem* s) { s->AddLoadCaseResults(loadCase, -1); return true; });
}

void CStavKsElem::RemoveLoadCaseResults(CKsRecord* loadCase, int index)
{
    KsResultList::Remove(m_pEndForces, loadCase, index);
    AllSections([&](CKsTverrElem* s) { s->RemoveLoadCaseResults(loadCase, -1); return true; });
}

void CStavKsElem::ClearLoadCaseResults()
{
    KsResultList::Clear(m_pEndForces);
    AllSections([](CKsTverrElem* s) { s->ClearLoadCaseResults(); return true; });
}

void CStavKsElem::AddCombinationResults(CKsRecord* combination, int index)
{
    AllSections([&](CKsTverrElem* s) { s->AddCombinationResults(combination, -1); return true; });
    // Index counted after the two envelope records.
    KsResultList::Add(m_pSpanForces, combination, index < 0 ? -1 : index + 2);
}

void CStavKsElem::RetypeCombinationResults(CKsRecord* combination, int newType)
{
    AllSections([&](CKsTverrElem* s) { s->RetypeCombinationResults(combination, newType, -1); return true; });
}

void CStavKsElem::RemoveCombinationResults(CKsRecord* combination, int index)
{
    AllSections([&](CKsTverrElem* s) { s->RemoveCombinationResults(combination, -1); return true; });
    KsResultList::Remove(m_pSpanForces, combination, index < 0 ? -1 : index + 2);
}

void CStavKsElem::ClearCombinationResults()
{
    AllSections([](CKsTverrElem* s) { s->ClearCombinationResults(); return true; });
    // The two envelope records stay: the span summaries need them.
    while (m_pSpanForces && m_pSpanForces->GetCount() > 2)
        m_pSpanForces->RemoveAtIndex(2);
}

bool CStavKsElem::AccumulateCombination(CKsRecord* target, CKsRecord* source, float factor, int extra)
{
    return AllSections([&](CKsTverrElem* s) { return s->AccumulateCombination(target, source, factor, extra); });
}

bool CStavKsElem::AccumulateLoadCase(CKsRecord* target, CKsRecord* loadCase, int kind, float factor, int extra)
{
    return AllSections([&](CKsTverrElem* s) { return s->AccumulateLoadCase(target, loadCase, kind, factor, extra); });
}

bool CStavKsElem::AccumulateCombinationEntry(CKsRecord* target, CKsRecord* source, CEnkKombKsRec* entry, int extra)
{
    return AllSections([&](CKsTverrElem* s) { return s->AccumulateCombinationEntry(target, source, entry, extra); });
}

bool CStavKsElem::AccumulateLoadCaseEntry(CKsRecord* target, CKsRecord* loadCase, CEnkKombKsRec* entry, int extra)
{
    return AllSections([&](CKsTverrElem* s) { return s->AccumulateLoadCaseEntry(target, loadCase, entry, extra); });
}

bool CStavKsElem::MergeIntoExtremes(int serviceability, CKsRecord* combination)
{
    return AllSections([&](CKsTverrElem* s) { return s->MergeIntoExtremes(serviceability, combination); });
}

bool CStavKsElem::ResetIfFlagged(CKsRecord* combination, int flag)
{
    return AllSections([&](CKsTverrElem* s) { return s->ResetIfFlagged(combination, flag); });
}

bool CStavKsElem::CombinationHook(CKsRecord* combination, int a, int b, int c)
{
    return AllSections([&](CKsTverrElem* s) { return s->CombinationHook(combination, a, b, c); });
}

bool CStavKsElem::AfterCombination(CKsRecord* combination)
{
    return AllSections([&](CKsTverrElem* s) { return s->AfterCombination(combination); });
}

int CStavKsElem::StaticsResult(int a, int b)
{
    CStatikkStav* statics = GetStatikkStav();
    return statics ? statics->ResultHook(this, a, b) : 0;
}

bool CStavKsElem::ComputeDisplacements(CKsRecord* combination, bool all)
{
    CStatikkStav* statics = GetStatikkStav();
    return statics && statics->ComputeDisplacements(this, combination, all);
}

int CStavKsElem::ValidateMember()
{
    CStatikkStav* statics = GetStatikkStav();
    return statics ? statics->ValidateMember(this) : 0;
}

int CStavKsElem::CountReleases(int plane)
{
    CStatikkStav* statics = GetStatikkStav();
    return statics ? statics->CountReleases(this, plane) : 0;
}

bool CStavKsElem::UpdateStiffness(int flag)
{
    CStatikkStav* statics = GetStatikkStav();
    // The statics object receives null when the list holds no stiffness record of this class.
    auto* stiffness = m_pStiffness && m_pStiffness->GetCount() > 0
                          ? dynamic_cast<CKsStivhetRec*>(m_pStiffness->GetRecord(0))
                          : nullptr;
    return statics && statics->UpdateStiffness(this, stiffness, flag);
}

// The last argument is not used. A false answer does not mean that nothing changed: the surplus
// segments are already gone when the remaining one refuses the geometry.
bool CStavKsElem::SetUniformGeometry(CKsRecord* geometry, int)
{
    if (!m_pSegments)
        return false;
    // The first segment stays, so that a list that keeps its segments contiguous closes up to it.
    while (m_pSegments->GetCount() > 1)
        m_pSegments->RemoveAtIndex(m_pSegments->GetCount() - 1);
    if (m_pSegments->GetCount() == 0)
        m_pSegments->AddTail(nullptr);
    auto* segment = dynamic_cast<CStavAvsnittRec*>(m_pSegments->GetRecord(0));
    return segment && segment->SetGeometry(geometry);
}

CKsTverrElem* CStavKsElem::GetSection(int index)
{
    bool inRange = m_pSections && index >= 0 && index < m_pSections->GetCount();
    return inRange ? dynamic_cast<CKsTverrElem*>(m_pSections->GetRecord(index)) : nullptr;
}

// Brings the list into the order the index arithmetic relies on: two envelope records first, then
// the combinations. An empty list gets records 0 and 1, a list with one envelope record gets
// record 1, and a combination at i goes to i + 2. Records already there are kept.
void CStavKsElem::FillSpanForces()
{
    if (!m_pSpanForces)
        return;
    // The envelope records are the leading ones without a combination.
    int envelopes = 0;
    while (envelopes < 2 && envelopes < m_pSpanForces->GetCount()) {
        auto* record = dynamic_cast<CKsResultRefRec*>(m_pSpanForces->GetRecord(envelopes));
        // A record with a source belongs to a combination, so the leading envelope records end
        // here.
        if (!record || record->GetSource())
            break;
        ++envelopes;
    }
    for (; envelopes < 2; ++envelopes)
        KsResultList::Add(m_pSpanForces, nullptr, envelopes);
    if (CKsRecordList* combinations = KsModel::RootList(this, KsList::combinations))
        for (int i = 0; i < combinations->GetCount(); ++i)
            if (CKsRecord* combination = combinations->GetRecord(i);
                !KsResultList::Find(m_pSpanForces, combination))
                KsResultList::Add(m_pSpanForces, combination, i + 2);
}

// Index -1 selects the record of the given combination, while other values select a record by its
// place, 0 and 1 being the envelopes. The record is reset first, so a combination that is not
// calculated ends up with an empty summary and not with old values.
bool CStavKsElem::SummarizeSpanForces(CKsRecord* combination, int index)
{
    CKsRecord* found = nullptr;
    if (index == -1)
        found = KsResultList::Find(m_pSpanForces, combination);
    else if (m_pSpanForces && index >= 0 && index < m_pSpanForces->GetCount())
        found = m_pSpanForces->GetRecord(index);
    auto* spanForces = dynamic_cast<CFeltKreftKsRec*>(found);
    if (!spanForces)
        return false;
    bool all = spanForces->ResetResult();
    // A combination that is not calculated has no section records to hand over.
    if (combination && KsModel::CombinationType(combination) == KsCalcType::notCalculated)
        return all;
    // The span's forces are those inside it: a load on its start node is read past the node.
    const int first = InsideSectionIndex(0);
    const int count = (m_pSections ? m_pSections->GetCount() : 0) - first;
    // The count runs from 0 for the first section used, so AddSection sees no gap. With 17
    // sections and the first one skipped, i goes from 0 to 15 and reads sections 1 to 16.
    for (int i = 0; i < count; ++i) {
        CKsTverrElem* section = GetSection(first + i);
        float position = 0;
        CTKombSnittRec* record = section ? section->FindSectionForces(combination, index, position) : nullptr;
        // The earlier result comes last in the condition, so the sections after a failed one are
        // still added.
        all = record && spanForces->AddSection(record, i, count, position, index) && all;
    }
    // The search between sections starts from the least moment found at the sections, so it needs
    // all of them to have been added.
    if (all)
        FindSpanMomentBetweenSections(spanForces, combination, index);
    return all;
}

bool CStavKsElem::IsPastLoadOn(CKsTverrElem* first, CKsTverrElem* next)
{
    // A load on the start node gets one section 0.3 mm past it, while the end section stays at 0,
    // so their gap of 0.3 is inside the limit. The pair around a load further in is 0.6 mm apart
    // and is not mistaken for this case. Two sections at the same position have no gap and do not
    // count either.
    constexpr float bracket = 0.5f;  // mm
    if (!first || !next || first->GetMember() != next->GetMember())
        return false;
    const float gap = next->GetPosition() - first->GetPosition();
    return gap > 0 && gap < bracket;
}

// Only index 0 can change, and it becomes 1 when the second section lies just past a load on the
// start node; other indices come back as they are.
int CStavKsElem::InsideSectionIndex(int index)
{
    if (index != 0 || !m_pSections || m_pSections->GetCount() < 2)
        return index;
    return IsPastLoadOn(GetSection(0), GetSection(1)) ? 1 : index;
}

namespace {
// The least value inside (0, h) of the cubic through (0, m0) and (h, m1) with the slopes d0 and
// d1 there, where its slope is zero; false when it has none below both ends.
bool cubicMinimum(double h, double m0, double d0, double m1, double d1, double& at, double& value)
{
    // p(t) = a + b·t + c·t² + d·t³ on t = x / h.
    const double a = m0, b = h * d0, c = -3 * m0 - 2 * h * d0 + 3 * m1 - h * d1, d = 2 * m0 + h * d0 - 2 * m1 + h * d1;
    double roots[2];
    int n = 0;
    // Without a cubic term the formula below would divide by zero, so the zero of the linear slope
    // is used. Two sections 1000 mm apart with moments 0 and shears 5 and -5 kN give b = -5, c = 5
    // and d = 0, hence t = 0.5 and a moment of -1.25 kNm at 500 mm.
    if (std::fabs(d) < 1e-14 * (std::fabs(b) + std::fabs(c))) {
        if (c != 0)
            roots[n++] = -b / (2 * c);
    } else {
        // The slope is b + 2ct + 3dt², whose zeros need c² - 3bd not to be negative. One zero is a
        // maximum and the other a minimum; the comparison of values below sorts them out.
        const double disc = c * c - 3 * b * d;
        if (disc >= 0) {
            roots[n++] = (-c + std::sqrt(disc)) / (3 * d);
            roots[n++] = (-c - std::sqrt(disc)) / (3 * d);
        }
    }
    bool found = false;
    for (int k = 0; k < n; ++k) {
        const double t = roots[k];
        // The negation also drops NaN, which arises as 0 / 0 when b, c and d are all zero, that is
        // for a constant moment.
        if (!(t > 0 && t < 1))
            continue;
        const double p = a + t * (b + t * (c + t * d));
        if (p < std::min(m0, m1) && (!found || p < value)) {
            at = t * h;
            value = p;
            found = true;
        }
    }
    return found;
}
}

// Under a distributed load the largest sagging moment (the least stored one) lies where the
// shear is zero, mostly between two sections. The moment between two sections is the cubic of
// their moments and shears (slope −V), exact for a uniform or linear load of the pattern that
// governs both, also beside a concentrated load; the interval that holds one, whose moment has a
// kink or a step, is left to its sections.
void CStavKsElem::FindSpanMomentBetweenSections(CFeltKreftKsRec* spanForces, CKsRecord* combination, int index)
{
    auto* summary = dynamic_cast<CFeltKreftKBRec*>(spanForces);
    const int first = InsideSectionIndex(0);
    const int count = (m_pSections ? m_pSections->GetCount() : 0) - first;
    if (!summary)
        return;
    auto pointAt = [&](int i) {
        SectionMoment p;
        CKsTverrElem* section = GetSection(first + i);
        float position = 0;
        CTKombSnittRec* record = section ? section->FindSectionForces(combination, index, position) : nullptr;
        // The shear must belong to the same loads as the least moment, because it serves as the
        // slope of that moment's curve. So it is read from the accompanying values, which
        // combination and envelope records both hold, and not from an extreme shear of its own.
        CTilhLastKBSnittRec* accompanying = nullptr;
        if (auto* kb = dynamic_cast<CTKombKBSnittRec*>(record))
            accompanying = kb->GetAccompanying(CTKombKBSnittRec::fieldMyMin);
        else if (auto* extremes = dynamic_cast<CTExtrKBSnittRec*>(record))
            accompanying = extremes->GetAccompanying(CTKombKBSnittRec::fieldMyMin);
        if (!record || !accompanying)
            return p;
        p.x = position;
        p.m = record->GetFieldFloat(CTKombKBSnittRec::fieldMyMin);  // kNm
        p.v = accompanying->GetFieldFloat(CTLastKBSnittRec::fieldVz);  // kN
        p.valid = std::isfinite(p.m) && std::isfinite(p.v) && std::fabs(p.m) < 1e30 && std::fabs(p.v) < 1e30;
        return p;
    };
    // The values found at the sections are the starting point, and they are replaced only by a
    // moment that is strictly lower.
    double best = summary->GetFieldFloat(CFeltKreftKBRec::fieldSpanMoment);
    double bestAt = summary->GetFieldFloat(CFeltKreftKBRec::fieldMomentPosition);
    if (FindLeastMomentBetween(count, pointAt, best, bestAt)) {
        summary->SetFieldFloat(static_cast<float>(best), CFeltKreftKBRec::fieldSpanMoment);
        summary->SetFieldFloat(static_cast<float>(bestAt), CFeltKreftKBRec::fieldMomentPosition);
    }
}

// Takes best and bestAt as the values to beat and changes them only on an improvement. Each point
// is computed once, as the right end of one interval and then the left end of the next. Fewer than
// two points leave no interval to search.
bool CStavKsElem::FindLeastMomentBetween(int count, const std::function<SectionMoment(int)>& pointAt, double& best,
                                         double& bestAt)
{
    bool improved = false;
    SectionMoment left = count > 0 ? pointAt(0) : SectionMoment{};
    for (int i = 1; i < count; ++i) {
        const SectionMoment right = pointAt(i);
        const double h = right.x - left.x;
        // A concentrated load is bracketed by sections 0.3 mm either side of it: the interval
        // between them holds the kink or step, while those beside it are smooth up to their
        // sections, whose shears are taken on the interval's own side of the load.
        const bool kink = std::any_of(m_concentratedLoads.begin(), m_concentratedLoads.end(),
                                      [&](float a) { return a > left.x - 0.05 && a < right.x + 0.05; });
        double at = 0, value = 0;
        // dM/dx = −V; moments in kNm, positions in mm.
        if (left.valid && right.valid && h > 0 && !kink &&
            cubicMinimum(h, left.m, -left.v / 1000.0, right.m, -right.v / 1000.0, at, value) && value < best) {
            best = value;
            bestAt = left.x + at;
            improved = true;
        }
        // Done for an invalid point too, so that both intervals touching it are left out and none
        // is stretched across it.
        left = right;
    }
    return improved;
}

bool CStavKsElem::IsSmoothBetween(float a, float b)
{
    auto inside = [&](float x) { return x >= a && x <= b; };
    if (std::any_of(m_concentratedLoads.begin(), m_concentratedLoads.end(), inside))
        return false;
    const float length = GetFieldFloat(fieldLength);
    for (int i = 0; m_pSegments && i < m_pSegments->GetCount(); ++i)
        if (auto* segment = dynamic_cast<CStavAvsVariabRec*>(m_pSegments->GetRecord(i)))
            for (float x : {segment->GetX1(), segment->GetX2()})
                if (x > 0.5f && x < length - 0.5f && inside(x))
                    return false;
    return true;
}

// Relies on the position order: the first section at or beyond x is compared with the one before
// it. With sections at 0 and 500, x = 200 gives the first, while x = 250 is a tie and gives the
// second. Beyond the last section the last is returned, and without sections null.
CKsTverrElem* CStavKsElem::FindNearestSection(float x)
{
    CKsTverrElem* previous = nullptr;
    int count = m_pSections ? m_pSections->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        CKsTverrElem* section = GetSection(i);
        if (!section)
            continue;
        float position = section->GetPosition();
        if (position > x || IsNearlyEqual(position, x)) {
            if (previous && std::fabs(x - previous->GetPosition()) < std::fabs(position - x))
                return previous;
            return section;
        }
        previous = section;
    }
    return previous;
}

void CStavKsElem::InsertSectionsAround(float x, float tolerance, CKsRecord* geometry)
{
    int count = m_pSections ? m_pSections->GetCount() : 0;
    if (count == 0)
        return;
    // A load outside the member (or no number) gets no sections: validation refuses it.
    if (!(x >= m_pSections->GetRecord(0)->GetFieldFloat(CKsTverrElem::fieldPosition)) ||
        !(x <= m_pSections->GetRecord(count - 1)->GetFieldFloat(CKsTverrElem::fieldPosition)))
        return;
    // Recorded before the return below, so that the moment search knows of a load even when no
    // section has to be added for it.
    m_concentratedLoads.push_back(x);
    int previous = -1, next = count - 1;
    for (int i = 0; i < count; ++i) {
        if (m_pSections->GetRecord(i)->GetFieldFloat(CKsTverrElem::fieldPosition) > x) {
            next = i;
            break;
        }
        previous = i;
    }
    auto positionOf = [&](int i) { return m_pSections->GetRecord(i)->GetFieldFloat(CKsTverrElem::fieldPosition); };
    float p = previous >= 0 ? positionOf(previous) : -1000.0f;  // mm
    float q = positionOf(next);
    // The pair is already there, as for a second load at the same place; 0.4 leaves room for
    // rounding of the 0.3 offset. A load exactly on the last section also ends here, because
    // previous and next are then both that section.
    if (p >= x - 0.4f && q <= x + 0.4f)
        return;
    const float first = positionOf(0), last = positionOf(count - 1);
    // Sections only between the end sections: one outside the member would have no meaning.
    auto insert = [&](float at) {
        if (at > first && at < last)
            InsertSection(at, geometry);
    };
    // The end sections give the forces at the supports: they are never moved, a section is
    // added beside them instead.
    auto moveOrInsert = [&](int index, float at) {
        if (index == 0 || index == count - 1)
            insert(at);
        else
            m_pSections->GetRecord(index)->SetFieldFloat(at, CKsTverrElem::fieldPosition);
    };
    const float t = tolerance;
    // With interior sections at 375 and 750 and a tolerance of 50, a load at 560 is clear of both
    // and gets new sections at 559.7 and 560.3. At 400 the section at 375 is moved to 399.7 and
    // one is added at 400.3; at 730 the section at 750 is moved to 730.3 and one is added at
    // 729.7.
    if (x - t > p && q > x + t) {
        insert(x - 0.3f);
        insert(x + 0.3f);
    } else if (q <= x + t) {
        // Moved before the insertion, which would shift the index of this section.
        moveOrInsert(next, x + 0.3f);
        insert(x - 0.3f);
    } else {
        moveOrInsert(previous, x - 0.3f);
        insert(x + 0.3f);
    }
}

bool CStavKsElem::IsPrismatic()
{
    if (!m_pSegments || m_pSegments->GetCount() != 1)
        return false;
    auto* segment = dynamic_cast<CStavAvsnittRec*>(m_pSegments->GetRecord(0));
    return segment && segment->IsUniform();
}

// Packs both node numbers into one value: start 3 and end 4 give 3 + 256 · 4 = 1027. Start numbers
// from 0 to 255 keep the keys of different pairs apart. A missing node counts as 0.
int CStavKsElem::GetNodeKey()
{
    auto* start = dynamic_cast<CKnuteKsElem*>(GetFieldRecord(fieldStartNode));
    auto* end = dynamic_cast<CKnuteKsElem*>(GetFieldRecord(fieldEndNode));
    return (start ? start->GetNodeNumber() : 0) + 256 * (end ? end->GetNodeNumber() : 0);
}

int CStavKsElem::GetEndCount()
{
    CStatikkStav* statics = GetStatikkStav();
    return statics ? statics->GetEndCount() : 0;
}

// Length and node key are filled in even when there is no end-force record and the answer is null.
CKsEndKreftRec* CStavKsElem::FindEndForces(CKsRecord* loadCase, float& length, int& nodeKey)
{
    length = GetFieldFloat(fieldLength);
    nodeKey = GetNodeKey();
    return dynamic_cast<CKsEndKreftRec*>(KsResultList::Find(m_pEndForces, loadCase));
}

CKsMatrise* CStavKsElem::GetEndForceMatrix(CKsRecord* loadCase, int columns)
{
    auto* endForces = dynamic_cast<CKsEndKreftRec*>(KsResultList::Find(m_pEndForces, loadCase));
    return endForces ? endForces->GetMatrix(columns) : nullptr;
}

int CStavKsElem::GetSectionInfo(float& length, int& nodeKey)
{
    length = GetFieldFloat(fieldLength);
    nodeKey = GetNodeKey();
    return m_pSections ? m_pSections->GetCount() : 0;
}

CTLastSnittRec* CStavKsElem::GetSectionLoadCaseResult(CKsRecord* loadCase, int i, float& position)
{
    CKsTverrElem* section = GetSection(i);
    return section ? section->FindLoadCaseForces(loadCase, position) : nullptr;
}

void CStavKsElem::ComputeSectionsFromEndForces(CKsRecord* loadCase)
{
    auto* endForces = dynamic_cast<CKsEndKreftRec*>(KsResultList::Find(m_pEndForces, loadCase));
    // Every section is computed from the same end-force record, and null is passed on when the
    // load case has none.
    AllSections([&](CKsTverrElem* s) { s->ComputeFromEndForces(loadCase, endForces); return true; });
}

// Resets just the member's own end forces; the forces at the sections are reset by
// ResetLoadCaseResults, so clearing a load case takes both calls.
void CStavKsElem::ResetEndForces(CKsRecord* loadCase)
{
    if (auto* endForces = dynamic_cast<CKsEndKreftRec*>(KsResultList::Find(m_pEndForces, loadCase)))
        endForces->ResetResult();
}

void CStavKsElem::ResetLoadCaseResults(CKsRecord* loadCase)
{
    AllSections([&](CKsTverrElem* s) { s->ResetLoadCaseResult(loadCase); return true; });
}

// Reaches the sections only. The span's own summary record is reset by SummarizeSpanForces when it
// is next made.
void CStavKsElem::ResetCombinationResults(CKsRecord* combination, int extremesIndex)
{
    AllSections([&](CKsTverrElem* s) { s->ResetCombinationResult(combination, extremesIndex); return true; });
}
