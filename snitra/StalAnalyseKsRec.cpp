/*
 * Builds the record tree of a cross-section job and answers questions about it. CreateSubLists
 * must run first: it fills m_pLists in the order of ownLists, and GetListRef and GetListId
 * translate between list ids and those slots. CreateListRecord picks the record class from the
 * list's id, and the typed getters cast the first record of a list back to that class, giving null
 * when there is none. SetModelAndDefaults fills the empty lists and ties material, geometry and
 * member together. Before a calculation, Validate shows what Collect finds missing.
 */
#include "StalAnalyseKsRec.h"

#include "CapacityRecords.h"
#include "KsGlobals.h"
#include "KsMessages.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsStringTable.h"
#include "KsUserInterface.h"
#include "StaalMatAnalRec.h"
#include "StalAnalCheckRecords.h"
#include "StalAnalKonsentrertLast.h"
#include "StalAnalStavElem.h"
#include "StalGeomAnalRec.h"
#include "StalTverrsnitt.h"
#include "StanalBerRec.h"
#include "StanalFieldFormats.h"

KS_IMPLEMENT_SERIAL(CStalAnalyseKsRec, CStalBibKjorKsRec, 520)

namespace {
// The position here is the slot in m_pLists. GetGeometryList reads slot 3 directly, so a change of
// order or count must be carried through to the header and the loops over 5.
constexpr int ownLists[] = {CStalAnalyseKsRec::listCalcSettings, CStalAnalyseKsRec::listPrintSelection,
                            CStalAnalyseKsRec::listMaterial, CStalAnalyseKsRec::listGeometry,
                            CStalAnalyseKsRec::listMember};
constexpr int idStandardNorwegian = 27013;
constexpr int idStandardRecommended = 5206;
constexpr int idStandardSwedish = 5207;
constexpr int firstMemberType = 12;
constexpr int lastMemberType = 18;

// The slot of one of the five own lists, or -1 for an id that the base class has to answer.
int slotOf(int listId)
{
    for (int i = 0; i < 5; ++i)
        if (ownLists[i] == listId)
            return i;
    return -1;
}
}  // namespace

CStalAnalyseKsRec::CStalAnalyseKsRec() = default;

void CStalAnalyseKsRec::DescribeFields(CKsDataExchange* pDX)
{
    using namespace KsField;
    CStalBibKjorKsRec::DescribeFields(pDX);
    AddIntField(pDX, &m_nModelId, fieldModelId, hasDefault | selectsClass, 0, nullptr, 0);
    AddIntField(pDX, &m_nAnnex, fieldNationalAnnex, hasDefault, 0, nullptr, annexNorwegian);
}

void CStalAnalyseKsRec::CreateSubLists()
{
    CStalBibKjorKsRec::CreateSubLists();
    for (int i = 0; i < 5; ++i) {
        CKsRecordList* list = CreateList(ownLists[i]);
        list->SetOwned(true);
        // The slot keeps the very object that is attached as a child, because GetListId recognises
        // a list by its address.
        m_pLists[i] = list;
        AddChildList(list);
    }
}

CKsRecordList* CStalAnalyseKsRec::CreateList(int listId)
{
    switch (listId) {
    case listGeometry: return new CStalGeomAnalList;
    case KsList::sectionCapacity: return new CTKapStalAnalSnittList;
    // These ids get a plain list; only the geometry and the section capacity lists above have a
    // class of their own. Other ids are left to the base.
    case listCalcSettings:
    case listPrintSelection:
    case listMaterial:
    case listMember:
    case KsList::sections:
    case KsList::segments:
    case CStalStavKsElem::loadListId:
    case CStalKonsentrertLast::forceListId:
    case CStalStavKsElem::capacityListId:
    case CStaalKapSnittRec::resultListId:
    case CStaalKapStavRec::resultListId:
    case CStalKapTverrResult::stressPointListId: return new CKsRecordList;
    default: return CStalBibKjorKsRec::CreateList(listId);
    }
}

CAppAdministrator* CStalAnalyseKsRec::GetAdministrator(int listId)
{
    // Only the section list has an administrator, and each call makes a new one.
    return listId == KsList::sections ? new CAppAdmStanalTverr : nullptr;
}

CKsRecord* CStalAnalyseKsRec::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    // A negative type value means that no type was asked for, and the geometry and member lists
    // then use their default class.
    const bool untyped = typeValue < 0;
    switch (GetListId(list)) {
    case listCalcSettings: return new CStanalBerRec;
    case listPrintSelection: return new CStanalUtsRec;
    case listMaterial: return new CStaalMatAnalRec;
    case listGeometry:
        if (untyped)
            return KsNewStanalGeometry(CStalGeomAnalRec::code);
        // A code that KsNewStanalGeometry does not know gives null, and the request goes on to the
        // base class.
        if (fieldId == CTGeomKsRec::fieldKind)
            if (CStalGeomAnalRec* made = KsNewStanalGeometry(typeValue))
                return made;
        break;
    case listMember:
        // Every member kind from 12 to 18 becomes the same class: 15 in the kind field gives a
        // CStalAnalStavElem, while 19 goes to the base.
        if (untyped || (fieldId == CStavKsElem::fieldKind && typeValue >= firstMemberType && typeValue <= lastMemberType))
            return new CStalAnalStavElem;
        break;
    default: break;
    }
    return CStalBibKjorKsRec::CreateListRecord(list, typeValue, fieldId);
}

// Returns the address of the slot, not the list, so the result can be non-null while the slot is
// still empty.
CKsRecordList** CStalAnalyseKsRec::GetListRef(int listId)
{
    const int slot = slotOf(listId);
    return slot >= 0 ? &m_pLists[slot] : CStalBibKjorKsRec::GetListRef(listId);
}

int CStalAnalyseKsRec::GetListId(CKsRecordList* list)
{
    // A null list skips the loop; otherwise it would match a slot that has not been filled yet.
    for (int i = 0; list && i < 5; ++i)
        if (m_pLists[i] == list)
            return ownLists[i];
    return CStalBibKjorKsRec::GetListId(list);
}

// A user's change of the annex takes the material along (its set and partial factors).
bool CStalAnalyseKsRec::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    // The value is read as a 32-bit integer, the type of m_nAnnex. The material follows before the
    // base class handles the change, and the base's answer is returned either way.
    if (id == fieldNationalAnnex && (flags & KsChange::checkAfter) && value)
        if (auto* material = dynamic_cast<CStaalMatEuroRec*>(GetMaterialRecord()))
            material->SetNationalAnnex(*static_cast<std::int32_t*>(value), flags & ~KsChange::typeMask);
    return CStalBibKjorKsRec::OnFieldChanged(value, flags, destination, id);
}

void CStalAnalyseKsRec::AfterLoad(const std::string& path)
{
    CStalBibKjorKsRec::AfterLoad(path);
    // A member from a file before the concentrated loads gets its record.
    if (CStalAnalStavElem* member = GetMember())
        member->GetConcentratedLoads(true);
}

void CStalAnalyseKsRec::GetStandardName(std::string& out)
{
    // The Norwegian text also serves any annex value that the switch does not name.
    int id = idStandardNorwegian;
    switch (GetNationalAnnex()) {
    case annexRecommended: id = idStandardRecommended; break;
    case annexSwedish: id = idStandardSwedish; break;
    default: break;
    }
    const std::string text = KsStringTable::Load(id);
    // Only the text after the first line break is used: "A\nB" gives "B". A text without a break
    // is used whole.
    const auto lineBreak = text.find('\n');
    out = lineBreak == std::string::npos ? text : text.substr(lineBreak + 1);
}

void CStalAnalyseKsRec::SetupFieldFormats(CKsRecordInfo* info, CKsRecord*, int recordType)
{
    KsStanalSetupFieldFormats(info, recordType);
}

// Gives the list behind an id, or null when neither this class nor the base has a slot for it.
CKsRecordList* CStalAnalyseKsRec::FirstList(int listId)
{
    CKsRecordList** slot = GetListRef(listId);
    return slot ? *slot : nullptr;
}

// The first record stands for the whole list, since the job has one record of each kind. An empty
// or missing list gives null.
CKsRecord* CStalAnalyseKsRec::First(int listId)
{
    CKsRecordList* list = FirstList(listId);
    return list && list->GetCount() > 0 ? list->GetRecord(0) : nullptr;
}

CStaalMatKsRec* CStalAnalyseKsRec::GetMaterialRecord() { return dynamic_cast<CStaalMatKsRec*>(First(listMaterial)); }
// Reads the same record as GetMaterialRecord but asks for the narrower type, so it can be null
// where the other is not.
CStaalMatAnalRec* CStalAnalyseKsRec::GetAnalMaterial() { return dynamic_cast<CStaalMatAnalRec*>(First(listMaterial)); }
CStalGeomAnalRec* CStalAnalyseKsRec::GetGeometry() { return dynamic_cast<CStalGeomAnalRec*>(First(listGeometry)); }
CStalAnalStavElem* CStalAnalyseKsRec::GetMember() { return dynamic_cast<CStalAnalStavElem*>(First(listMember)); }
CStanalBerRec* CStalAnalyseKsRec::GetCalcSettings() { return dynamic_cast<CStanalBerRec*>(First(listCalcSettings)); }
CStanalUtsRec* CStalAnalyseKsRec::GetPrintSelection() { return dynamic_cast<CStanalUtsRec*>(First(listPrintSelection)); }

CStalAnalKonsentrertLast* CStalAnalyseKsRec::GetConcentratedLoads()
{
    CStalAnalStavElem* member = GetMember();
    // Called without make, so asking for the loads never adds a record; a member without one gives
    // null.
    return member ? member->GetConcentratedLoads() : nullptr;
}

CStalTverrsnitt* CStalAnalyseKsRec::GetSection()
{
    CStalAnalStavElem* member = GetMember();
    // Section 0 is the one section of the member, which SetModelAndDefaults inserts.
    return member ? dynamic_cast<CStalTverrsnitt*>(member->GetSection(0)) : nullptr;
}

// The sets of section forces hang on the section, whereas GetCapacityList reads the member's own
// list. Without a member or section the answer is null.
CKsRecordList* CStalAnalyseKsRec::GetSectionForceList()
{
    CStalTverrsnitt* section = GetSection();
    return section ? section->GetList(KsList::sectionCapacity) : nullptr;
}

CKsRecordList* CStalAnalyseKsRec::GetSectionResultList()
{
    CStalTverrsnitt* section = GetSection();
    return section ? section->GetList(CStalTverrsnitt::resultListId) : nullptr;
}

CKsRecordList* CStalAnalyseKsRec::GetCapacityList()
{
    CStalAnalStavElem* member = GetMember();
    return member ? member->GetCapacityList() : nullptr;
}

CKsRecordList* CStalAnalyseKsRec::GetMemberResultList()
{
    CStalAnalStavElem* member = GetMember();
    return member ? member->GetResultList() : nullptr;
}

// Without a material the answer is false.
bool CStalAnalyseKsRec::IsFireDesign()
{
    CStaalMatAnalRec* material = GetAnalMaterial();
    return material && material->IsFireDesign();
}

namespace {
// True as soon as one record's method is among those given. A missing or empty list gives false.
bool anyMethod(CKsRecordList* list, std::initializer_list<int> methods)
{
    for (int i = 0; list && i < list->GetCount(); ++i)
        for (int method : methods)
            if (list->GetRecord(i)->GetFieldInt(CStaalKapStavEuroRec::fieldMethod) == method)
                return true;
    return false;
}
}  // namespace

// A set with method 1 makes both answers true, a set with method 0 only the second. Without sets
// both are false.
bool CStalAnalyseKsRec::UsesInteractionAnnexA() { return anyMethod(GetCapacityList(), {1}); }
bool CStalAnalyseKsRec::UsesInteractionAnnexAOrNone() { return anyMethod(GetCapacityList(), {0, 1}); }

void CStalAnalyseKsRec::SetNationalAnnex(int annex, unsigned flags)
{
    ChangeFieldInt(annex, flags, nullptr, fieldNationalAnnex);
    // With flags 0 the checkAfter branch of OnFieldChanged does not apply, so the material is
    // brought along here. A change flagged checkAfter reaches it through OnFieldChanged.
    if (flags == 0)
        if (auto* material = dynamic_cast<CStaalMatEuroRec*>(GetMaterialRecord()))
            material->SetNationalAnnex(annex, 0);
}

// Can be called on a new or a filled job: empty lists get a record, existing geometry and member
// records are set to this program's type. The lists are used without a test for null, so
// CreateSubLists must have run.
void CStalAnalyseKsRec::SetModelAndDefaults(int modelId)
{
    ChangeFieldInt(modelId, 0, nullptr, fieldModelId);
    for (int id : {int(listCalcSettings), int(listPrintSelection)})
        if (FirstList(id)->GetCount() == 0)
            FirstList(id)->AddTail(nullptr);
    CKsRecordList* geometries = FirstList(listGeometry);
    if (geometries->GetCount() == 0)
        geometries->AddTail(nullptr);
    else
        geometries->GetRecord(0)->SetTypeField(CStalGeomAnalRec::code, CTGeomKsRec::fieldKind);
    if (FirstList(listMaterial)->GetCount() == 0)
        FirstList(listMaterial)->AddTail(nullptr);
    CKsRecordList* members = FirstList(listMember);
    if (members->GetCount() == 0)
        members->AddTail(nullptr);
    else
        members->GetRecord(0)->SetTypeField(CStalAnalStavElem::memberType, CStavKsElem::fieldKind);
    // Fetched only now that every list has its record and type; on a new job an earlier call would
    // have found nothing.
    CStalAnalStavElem* member = GetMember();
    CKsRecord* geometry = geometries->GetRecord(0);
    if (!member || !geometry)
        return;
    // The member refers to the job's material and geometry records, so both lists had to be filled
    // before this step.
    member->SetFieldRecord(GetMaterialRecord(), CStavKsElem::fieldMaterial);
    member->SetUniformGeometry(geometry, 1);
    // A section is inserted at position 0 only when there is none, so a second call does not add
    // another.
    if (member->GetSection(0) == nullptr)
        member->InsertSection(0.0f, geometry);
}

std::vector<int> CStalAnalyseKsRec::Collect(int channel)
{
    std::vector<int> ids;
    // The results channel stands apart: it looks only at the calculation state and returns before
    // the input is examined.
    if (channel == channelResults) {
        if (GetCalcState() == 0)
            ids.push_back(msgResultsInvalid);
        return ids;
    }
    if (channel == channelAll || channel == channelGeometry) {
        CStalGeomAnalRec* geometry = GetGeometry();
        // No geometry record is reported like a missing profile. A message of 0 means that nothing
        // is missing.
        const int missing = geometry ? geometry->GetMissingInputMessage() : msgNoProfile;
        if (missing)
            ids.push_back(missing);
    }
    if (channel == channelAll || channel == channelForces) {
        CKsRecordList* sets = GetSectionForceList();
        // One id answers for all sets: 1690 when there are none, else the highest that CheckSet
        // returns. Two sets answering 0 and 22153 give 22153, and 0 means that all are in order.
        int worst = sets && sets->GetCount() > 0 ? 0 : msgNoForces;
        for (int i = 0; sets && i < sets->GetCount(); ++i)
            if (auto* set = dynamic_cast<CStalAnalKapSnittRec*>(sets->GetRecord(i)))
                worst = std::max(worst, set->CheckSet());
        // A job of concentrated forces alone needs no sets; sets without their moment factors
        // are reported whatever else the job holds.
        CStalAnalKonsentrertLast* loads = GetConcentratedLoads();
        // With no sets but one concentrated force, worst is 1690 and forcesOnly is true: channel 0
        // then reports nothing, while channel 41 still reports 1690. With 22153 forcesOnly is
        // false, and both channels report it.
        const bool forcesOnly = worst == msgNoForces && loads && loads->CheckForcesPresent() == 0;
        if (worst && (channel == channelForces || !forcesOnly))
            ids.push_back(worst);
    }
    if (channel == channelAll)
        if (CStalAnalStavElem* member = GetMember()) {
            struct Length {
                int switchField, lengthField, message;
            };
            // Each row joins a check's switch, its length field and the message for a missing
            // length. Messages come out in the order of the rows.
            static constexpr Length lengths[] = {
                {CStalStavKsElem::fieldBucklingY, CStalStavKsElem::fieldLcrY, msgNoLengthY},
                {CStalStavKsElem::fieldBucklingZ, CStalStavKsElem::fieldLcrZ, msgNoLengthZ},
                {CStalStavKsElem::fieldLateralTorsional, CStalStavKsElem::fieldLLT, msgNoLengthLT},
                {CStalEuroStavKsElem::fieldTorsional, CStalEuroStavKsElem::fieldLT, msgNoLengthT},
            };
            for (const Length& l : lengths)
                if (member->GetFieldInt(l.switchField) && !(member->GetFieldFloat(l.lengthField) > 0))
                    ids.push_back(l.message);
        }
    return ids;
}

// True when Collect finds nothing. Only channel 0 shows a box; on the other channels the caller
// learns just the outcome and can get the ids from Collect.
bool CStalAnalyseKsRec::Validate(int channel)
{
    const std::vector<int> ids = Collect(channel);
    // Everything that stops the run is said at once, in one box: a row of boxes hides the
    // first reason behind the next.
    if (channel == channelAll && !ids.empty()) {
        std::string text;
        // The texts follow the order of Collect, one to a line, with no break before the first.
        for (int id : ids)
            text += (text.empty() ? "" : "\n") + KsStringTable::Load(id);
        KsMessageBox(text, KsMb::ok | KsMb::iconError);
    }
    return ids.empty();
}
