/*
 * Represents a section at a position along a member and keeps its results in child lists: forces,
 * capacities, extremes, displacements and statics. CreateSubLists first gets an administrator from
 * the root, and most overrides then let it act, add or decide before or beside the base class.
 * Attaching creates the result records for the root's load cases and combinations, and the add,
 * remove and retype methods keep them in step afterwards. The accumulate, merge and reset methods
 * find a record by its load case or combination and leave the arithmetic to it.
 */
#include "KsTverrElem.h"

#include "AppAdministrator.h"
#include "KsCast.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "ResultRecords.h"
#include "StatikkObject.h"
#include "StavKsElem.h"
#include "TekKjoringRec.h"

KS_IMPLEMENT_SERIAL(CKsTverrElem, CKsElemData, 510)

CKsTverrElem::CKsTverrElem() = default;
CKsTverrElem::~CKsTverrElem() = default;

void CKsTverrElem::OnAttach(bool reading)
{
    // The kind field selects the class when a record is created, so a new section must hold its
    // own class's number. When reading, the stored value is kept.
    if (!reading)
        SetFieldInt(GetKindNumber(), fieldKind);
    if (m_pAdministrator)
        m_pAdministrator->OnAttach(this, reading);
    // A section that replaces another is left out, since OnReplaced hands it the old section's
    // result lists. A root without a load case list gets no result records either.
    if (!reading && !IsBeingReplaced() && KsModel::RootList(this, KsList::loadCases)) {
        // A section outside the user's model, such as a working copy, gets no load case or
        // combination records here, but still gets the extremes records below.
        if (KsModel::MayKeepResults(this, reading)) {
            if (CKsRecordList* loadCases = KsModel::RootList(this, KsList::loadCases))
                for (int i = 0; i < loadCases->GetCount(); ++i)
                    AddLoadCaseResults(loadCases->GetRecord(i), -1);
            if (CKsRecordList* combinations = KsModel::RootList(this, KsList::combinations))
                for (int i = 0; i < combinations->GetCount(); ++i)
                    AddCombinationResults(combinations->GetRecord(i), -1);
        }
        // Numbered here as well: without an administrator both records would be number 0 and
        // the serviceability extremes would merge into the ultimate ones.
        KsResultList::FillUpTo(m_pExtremes, 2, CTExtrBDSnittRec::fieldExtremesNumber);
        // The displacement extremes are filled up to one record, so they need no number to tell
        // them apart.
        KsResultList::FillUpTo(m_pDisplacementExtremes, 1);
    }
    CKsElemData::OnAttach(reading);
}

void CKsTverrElem::OnDetach(bool closing)
{
    // The administrator goes first, as in OnAttach, while the base class still has the section
    // attached.
    if (m_pAdministrator)
        m_pAdministrator->OnDetach(this, closing);
    CKsElemData::OnDetach(closing);
}

// The administrator completes a view the framework made or found.
CKsChangeView* CKsTverrElem::GetChangeView(int treeIndex, bool existingOnly)
{
    CKsChangeView* view = CKsElemData::GetChangeView(treeIndex, existingOnly);
    if (view && m_pAdministrator)
        m_pAdministrator->AdjustChangeView(this, view, treeIndex, existingOnly);
    return view;
}

bool CKsTverrElem::CheckVersion(int& loadFlags)
{
    // The base class check runs even with an administrator, which receives its answer and the load
    // flags it may have changed.
    const bool accepted = CKsElemData::CheckVersion(loadFlags);
    return KsModel::CheckVersionWith(m_pAdministrator.get(), this, accepted, loadFlags);
}

bool CKsTverrElem::IsFieldStored(int id)
{
    // Both must agree: a no from the administrator settles it, and a yes still leaves the decision
    // to the base class.
    return (!m_pAdministrator || m_pAdministrator->IsFieldStored(this, id)) && CKsElemData::IsFieldStored(id);
}

bool CKsTverrElem::IsChildStored(CKsRecordList* list)
{
    return (!m_pAdministrator || m_pAdministrator->IsChildStored(this, list)) && CKsElemData::IsChildStored(list);
}

// The tree kind is the index of the change view the node stands for.
CTovTreeNode* CKsTverrElem::CreateTreeNode(int treeKind)
{
    // The administrator gets only a view that already exists. The base class method is called
    // directly, so fetching the view here does not run AdjustChangeView on it. If the
    // administrator returns no node, the base class makes one.
    if (m_pAdministrator)
        if (CTovTreeNode* node =
                m_pAdministrator->CreateTreeNode(this, CKsElemData::GetChangeView(treeKind, true)))
            return node;
    return CKsElemData::CreateTreeNode(treeKind);
}

int CKsTverrElem::GetDataStatus(CKsChangeView* view)
{
    // With an administrator its status is final; the base class is asked only when there is none.
    return m_pAdministrator ? m_pAdministrator->GetDataStatus(this, view) : CKsElemData::GetDataStatus(view);
}

void CKsTverrElem::DescribeFields(CKsDataExchange* pDX)
{
    CKsElemData::DescribeFields(pDX);
    AddFloatField(pDX, &m_fPosition, fieldPosition, KsField::hasDefault, 0, "%.0f", 0.0f);  // mm
    AddBoolField(pDX, &m_bFromDivision, fieldFromDivision, KsField::hasDefault, 0, 0);
    AddIntField(pDX, &m_nKind, fieldKind, KsField::selectsClass);
    AddRecordField(pDX, &m_geometry, fieldGeometry, 0);
    // The administrator may describe further fields, after the section's own.
    if (m_pAdministrator)
        m_pAdministrator->DescribeFields(this, pDX);
}

void CKsTverrElem::CreateSubLists()
{
    CKsElemData::CreateSubLists();
    // Must come before the lists are made, because each MakeChildList call takes the
    // administrator. The section owns it from here on; without a matching root it stays null and
    // the defaults apply throughout.
    if (CTekKjoringRec* root = KsModel::TekRoot(this))
        m_pAdministrator.reset(root->GetAdministrator(KsList::sections));
    CAppAdministrator* admin = m_pAdministrator.get();
    m_pLoadCaseForces = KsModel::MakeChildList(this, admin, KsList::sectionLoadCase);
    m_pCombinationForces = KsModel::MakeChildList(this, admin, KsList::sectionCombination);
    m_pCapacity = KsModel::MakeChildList(this, admin, KsList::sectionCapacity, true);
    m_pSecondCheck = KsModel::MakeChildList(this, admin, KsList::sectionSecondCheck, true);
    m_pExtremes = KsModel::MakeChildList(this, admin, KsList::sectionExtremes);
    m_pDisplacements = KsModel::MakeChildList(this, admin, KsList::sectionDisplacement);
    m_pDisplacementExtremes = KsModel::MakeChildList(this, admin, KsList::sectionDisplacementExtremes);
    m_pStatics = KsModel::MakeChildList(this, admin, KsList::statics);
}

CKsRecord* CKsTverrElem::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    int id = GetListId(list);
    // Asked first, so the administrator can put its own record classes in place of the defaults
    // below.
    if (m_pAdministrator)
        if (CKsRecord* made = m_pAdministrator->CreateListRecord(id, typeValue, fieldId))
            return made;
    switch (id) {
    case KsList::sectionLoadCase: return new CTLastSnittRec;
    case KsList::sectionCombination: return new CTKombSnittRec;
    case KsList::sectionCapacity: return new CTKapSnittRec;
    case KsList::sectionSecondCheck: return new CTRisSnittRec;
    case KsList::sectionExtremes: return new CTExtrBDSnittRec;
    case KsList::sectionDisplacement:
    case KsList::sectionDisplacementExtremes: return new CGenForskyRec;
    // The statics list also ends here, so this method can make its records only through the
    // administrator.
    default: return nullptr;
    }
}

CKsRecordList** CKsTverrElem::GetListRef(int listId)
{
    // Gives the address of the list pointer, not the list, so that OnReplaced can exchange lists
    // between two sections.
    switch (listId) {
    case KsList::sectionLoadCase: return &m_pLoadCaseForces;
    case KsList::sectionCombination: return &m_pCombinationForces;
    case KsList::sectionCapacity: return &m_pCapacity;
    case KsList::sectionSecondCheck: return &m_pSecondCheck;
    case KsList::sectionExtremes: return &m_pExtremes;
    case KsList::sectionDisplacement: return &m_pDisplacements;
    case KsList::sectionDisplacementExtremes: return &m_pDisplacementExtremes;
    case KsList::statics: return &m_pStatics;
    default: return CKsElemData::GetListRef(listId);
    }
}

int CKsTverrElem::GetListId(CKsRecordList* list)
{
    // A new child list needs an entry here and a case in GetListRef; with only the latter, its
    // records could not be created, since CreateListRecord starts from this id.
    static const int ids[] = {KsList::sectionLoadCase, KsList::sectionCombination, KsList::sectionCapacity,
                              KsList::sectionSecondCheck, KsList::sectionExtremes, KsList::sectionDisplacement,
                              KsList::sectionDisplacementExtremes, KsList::statics};
    // Compares through GetListRef. The null test keeps a null argument from matching a list that
    // was not made.
    for (int id : ids)
        if (list && *GetListRef(id) == list)
            return id;
    return CKsElemData::GetListId(list);
}

CKsRecord* CKsTverrElem::GetReferencedRecord(int id, int storedIndex)
{
    if (id != fieldGeometry)
        return CKsElemData::GetReferencedRecord(id, storedIndex);
    // A section stored without a geometry gets the first one: index -1 gives record 0, index 3
    // gives record 3. The result is null if the root's list is too short.
    return KsModel::RootListRecord(this, KsList::geometries, storedIndex < 0 ? 0 : storedIndex);
}

bool CKsTverrElem::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    // The verdict has three outcomes: positive accepts the change, negative refuses it, and 0
    // leaves it open, which also accepts it.
    if (m_pAdministrator)
        if (int verdict = m_pAdministrator->OnFieldChanged(this, value, flags, destination, id))
            return verdict > 0;
    return true;
}

void CKsTverrElem::OnReplaced(CKsRecord* old)
{
    // The lists are swapped and not copied, so the existing result records move to the new section
    // and the old one is left with the new one's lists.
    CopyFieldsFrom(old, -1, true);
    // Lists 135 and 136 stay with the new section.
    for (int id : {KsList::sectionLoadCase, KsList::sectionCombination, KsList::sectionExtremes,
                   KsList::sectionDisplacement, KsList::sectionDisplacementExtremes, KsList::statics})
        SwapListWith(old, GetListRef(id));
}

CStavKsElem* CKsTverrElem::GetMember() const
{
    return KsCast<CStavKsElem*>(GetParentRecord());
}

void CKsTverrElem::AddLoadCaseResults(CKsRecord* loadCase, int index)
{
    KsResultList::Add(m_pLoadCaseForces, loadCase, index);
}

void CKsTverrElem::RemoveLoadCaseResults(CKsRecord* loadCase, int index)
{
    KsResultList::Remove(m_pLoadCaseForces, loadCase, index);
}

void CKsTverrElem::ClearLoadCaseResults()
{
    KsResultList::Clear(m_pLoadCaseForces);
}

void CKsTverrElem::AddCombinationResults(CKsRecord* combination, int index)
{
    int type = KsModel::CombinationType(combination);
    // A combination of type -2 is not calculated and gets no records at all.
    if (type == KsCalcType::notCalculated)
        return;
    KsResultList::Add(m_pCombinationForces, combination, index);
    // Displacements are kept for types 1 to 3 only. An ultimate combination of type 0 gets a force
    // record alone; a frequent one of type 2 gets both.
    if (KsCalcType::IsServiceability(type))
        KsResultList::Add(m_pDisplacements, combination, -1);
}

// Brings the records in line with the new type and touches only what differs. From 0 to 2 the
// force record stays and a displacement record is added; from 2 to -2 both go.
void CKsTverrElem::RetypeCombinationResults(CKsRecord* combination, int newType, int index)
{
    // The combination may be given by index alone and is then read from the force record at that
    // index. This must happen before that record can be removed.
    if (!combination && index >= 0 && m_pCombinationForces && index < m_pCombinationForces->GetCount())
        combination = m_pCombinationForces->GetRecord(index)->GetFieldRecord(CKsResultRefRec::fieldSource);
    if (!combination)
        return;
    // A combination that leaves or enters type -2 loses or gains its force record too; otherwise
    // a section would keep a record that no analysis fills, or miss one the analysis needs.
    bool hasForces = KsResultList::Find(m_pCombinationForces, combination) != nullptr;
    if (newType == KsCalcType::notCalculated && hasForces)
        KsResultList::Remove(m_pCombinationForces, combination, -1);
    else if (newType != KsCalcType::notCalculated && !hasForces)
        KsResultList::Add(m_pCombinationForces, combination, -1);
    // Looked up first so that a change between two serviceability types, such as 1 to 3, keeps the
    // record it has and adds no second one.
    bool hasDisplacement = KsResultList::Find(m_pDisplacements, combination) != nullptr;
    if (KsCalcType::IsServiceability(newType)) {
        if (!hasDisplacement)
            KsResultList::Add(m_pDisplacements, combination, -1);
    } else if (hasDisplacement) {
        KsResultList::Remove(m_pDisplacements, combination, -1);
    }
}

void CKsTverrElem::RemoveCombinationResults(CKsRecord* combination, int index)
{
    // A valid index wins over the combination passed in. The reference is read before the removal
    // below, since it goes with the force record and is still needed to find the displacement
    // record.
    if (index >= 0 && m_pCombinationForces && index < m_pCombinationForces->GetCount())
        combination = m_pCombinationForces->GetRecord(index)->GetFieldRecord(CKsResultRefRec::fieldSource);
    KsResultList::Remove(m_pCombinationForces, combination, index);
    // By reference whatever the type: a record left behind would refer to a deleted combination.
    KsResultList::Remove(m_pDisplacements, combination, -1);
}

void CKsTverrElem::ClearCombinationResults()
{
    // Both lists are filled from combinations, so they are cleared together; the extremes are left
    // alone.
    KsResultList::Clear(m_pCombinationForces);
    KsResultList::Clear(m_pDisplacements);
}

CTKombSnittRec* CKsTverrElem::CombinationRecord(CKsRecord* combination)
{
    // Null when the combination has no record here, for instance because it is of type -2. The
    // methods below turn that into false or no action.
    return dynamic_cast<CTKombSnittRec*>(KsResultList::Find(m_pCombinationForces, combination));
}

CTKombSnittRec* CKsTverrElem::ExtremesRecord(int number)
{
    if (!m_pExtremes)
        return nullptr;
    // Finds the record by its stored number, not its place in the list, so it depends on the
    // numbering given in OnAttach.
    KsPosition pos = m_pExtremes->FindByInt(CTExtrBDSnittRec::fieldExtremesNumber, number);
    return pos ? dynamic_cast<CTKombSnittRec*>(CKsRecordList::GetAt(pos)) : nullptr;
}

bool CKsTverrElem::AccumulateCombination(CKsRecord* target, CKsRecord* source, float factor, int extra)
{
    CTKombSnittRec* into = CombinationRecord(target);
    // False means there is no target record or that the record itself answered false. Only the
    // target is tested here; a source without a record is passed on as null.
    return into && into->AccumulateCombination(CombinationRecord(source), factor, extra);
}

bool CKsTverrElem::AccumulateLoadCase(CKsRecord* target, CKsRecord* loadCase, int kind, float factor, int extra)
{
    CTKombSnittRec* into = CombinationRecord(target);
    // The load case's forces come from a different list than the target, which is a combination
    // record.
    auto* from = dynamic_cast<CTLastSnittRec*>(KsResultList::Find(m_pLoadCaseForces, loadCase));
    return into && into->AccumulateLoadCase(from, kind, factor, extra);
}

bool CKsTverrElem::AccumulateCombinationEntry(CKsRecord* target, CKsRecord* source, CEnkKombKsRec* entry, int extra)
{
    CTKombSnittRec* into = CombinationRecord(target);
    return into && into->AccumulateCombinationEntry(CombinationRecord(source), entry, extra);
}

bool CKsTverrElem::AccumulateLoadCaseEntry(CKsRecord* target, CKsRecord* loadCase, CEnkKombKsRec* entry, int extra)
{
    CTKombSnittRec* into = CombinationRecord(target);
    auto* from = dynamic_cast<CTLastSnittRec*>(KsResultList::Find(m_pLoadCaseForces, loadCase));
    return into && into->AccumulateLoadCaseEntry(from, entry, extra);
}

bool CKsTverrElem::MergeIntoExtremes(int serviceability, CKsRecord* combination)
{
    // The argument serves as the number of the extremes record, 0 for ultimate and 1 for
    // serviceability, and is also passed on to the merge.
    auto* extremes = dynamic_cast<CTExtrBDSnittRec*>(ExtremesRecord(serviceability));
    CTKombSnittRec* record = CombinationRecord(combination);
    return extremes && record && extremes->MergeCombination(record, serviceability);
}

bool CKsTverrElem::ResetIfFlagged(CKsRecord* combination, int flag)
{
    CTKombSnittRec* record = CombinationRecord(combination);
    return record && record->ResetIfFlagged(flag);
}

bool CKsTverrElem::CombinationHook(CKsRecord* combination, int a, int b, int c)
{
    CTKombSnittRec* record = CombinationRecord(combination);
    return record && record->CombinationHook(a, b, c);
}

bool CKsTverrElem::AfterCombination(CKsRecord* combination)
{
    CTKombSnittRec* record = CombinationRecord(combination);
    return record && record->AfterCombination();
}

CStatikkTverr* CKsTverrElem::GetStatikkTverr()
{
    // Only the first record of the statics list is used; an empty or absent list gives null.
    return m_pStatics && m_pStatics->GetCount() > 0 ? KsCast<CStatikkTverr*>(m_pStatics->GetRecord(0))
                                                     : nullptr;
}

CTLastSnittRec* CKsTverrElem::FindLoadCaseForces(CKsRecord* loadCase, float& position)
{
    // Set before the search, so the caller gets the section's position even when the result is
    // null.
    position = GetPosition();
    return KsCast<CTLastSnittRec*>(KsResultList::Find(m_pLoadCaseForces, loadCase));
}

CTKombSnittRec* CKsTverrElem::FindSectionForces(CKsRecord* combination, int extremesIndex, float& position)
{
    position = GetPosition();
    // Index -1 asks for the combination's own record. Any other index is an extremes number, and
    // the combination is then ignored.
    return extremesIndex == -1 ? CombinationRecord(combination) : ExtremesRecord(extremesIndex);
}

CGenForskyRec* CKsTverrElem::FindCombinationDisplacement(CKsRecord* combination)
{
    return dynamic_cast<CGenForskyRec*>(KsResultList::Find(m_pDisplacements, combination));
}

// Gives this section's position and that of the next one in the list. With sections at 0, 500 and
// 1200, the middle one gives 500 and 1200.
void CKsTverrElem::GetSpan(float& position, float& next)
{
    position = GetPosition();
    CKsRecordList* list = GetOwnerList();
    int index = list ? list->IndexOf(this) : -1;
    // The last section leaves next unchanged, so the caller must give it a value beforehand.
    if (index >= 0 && index + 1 < list->GetCount())
        next = list->GetRecord(index + 1)->GetFieldFloat(fieldPosition);
}

void CKsTverrElem::ComputeFromEndForces(CKsRecord* loadCase, CKsEndKreftRec* endForces)
{
    // The member's end forces are turned into forces at this section's position. A section without
    // a record for the load case is skipped.
    if (auto* record = dynamic_cast<CTLastSnittRec*>(KsResultList::Find(m_pLoadCaseForces, loadCase)))
        record->ComputeFromEndForces(endForces, GetPosition());
}

void CKsTverrElem::ResetLoadCaseResult(CKsRecord* loadCase)
{
    if (auto* record = dynamic_cast<CTLastSnittRec*>(KsResultList::Find(m_pLoadCaseForces, loadCase)))
        record->ResetResult();
}

void CKsTverrElem::ResetCombinationResult(CKsRecord* combination, int extremesIndex)
{
    // Needed only as an output of FindSectionForces, which picks the combination or the extremes
    // record; the value is not used.
    float position = 0;
    if (CTKombSnittRec* record = FindSectionForces(combination, extremesIndex, position))
        record->ResetResult();
}
