/*
 * Keeps a node's result records in step with the document's load cases and combinations, and
 * passes sums and extremes on to those records. CreateSubLists first fetches the administrator and
 * then makes the lists; attaching a new node fills them. Results are looked up by their load case
 * or combination, while extremes are addressed by index. The support class repeats each list
 * operation on its own force lists after letting the node do its part, and it relies on virtual
 * calls from the base class to have its lists found and filled.
 */
#include "KnuteKsElem.h"

#include "AppAdministrator.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "ResultRecords.h"
#include "StavKsElem.h"
#include "TekKjoringRec.h"

KS_IMPLEMENT_SERIAL(CKnuteKsElem, CKsElemData, 510)
KS_IMPLEMENT_SERIAL(CKnuteOpplElem, CKnuteKsElem, 510)

namespace {
// Every load case and combination of the document gets its record.
void addAllResults(CKnuteKsElem* node)
{
    // The Add calls are virtual, so a support node gets its force records here along with the
    // displacement records. A root list that does not exist is skipped.
    if (CKsRecordList* loadCases = KsModel::RootList(node, KsList::loadCases))
        for (int i = 0; i < loadCases->GetCount(); ++i)
            node->AddLoadCaseResults(loadCases->GetRecord(i), -1);
    if (CKsRecordList* combinations = KsModel::RootList(node, KsList::combinations))
        for (int i = 0; i < combinations->GetCount(); ++i)
            node->AddCombinationResults(combinations->GetRecord(i), -1);
}
}

// Defined here and not in the header because the unique_ptr member needs the complete
// CAppAdministrator type to delete it, and the header only declares that class.
CKnuteKsElem::CKnuteKsElem() = default;
CKnuteKsElem::~CKnuteKsElem() = default;

void CKnuteKsElem::OnAttach(bool reading)
{
    // The administrator hears of the attachment first, so it already knows its element when the
    // records below are made.
    if (m_pAdministrator)
        m_pAdministrator->OnAttach(this, reading);
    // Only a new node is filled. One being read or replaced is left alone, and so is one whose
    // document has no load case list.
    if (!reading && !IsBeingReplaced() && KsModel::RootList(this, KsList::loadCases)) {
        // The qualified call fills the node's own extremes only, even for a support, whose
        // OnAttach has filled the support extremes before it comes here. Result records, unlike
        // extremes, also need the consent of MayKeepResults.
        CKnuteKsElem::FillExtremes();
        if (KsModel::MayKeepResults(this, reading))
            addAllResults(this);
    }
    CKsElemData::OnAttach(reading);
}

void CKnuteKsElem::OnDetach(bool closing)
{
    // The administrator is told before the base class detaches the node, the same order as in
    // OnAttach.
    if (m_pAdministrator)
        m_pAdministrator->OnDetach(this, closing);
    CKsElemData::OnDetach(closing);
}

// The administrator completes a view the framework made or found.
CKsChangeView* CKnuteKsElem::GetChangeView(int treeIndex, bool existingOnly)
{
    CKsChangeView* view = CKsElemData::GetChangeView(treeIndex, existingOnly);
    if (view && m_pAdministrator)
        m_pAdministrator->AdjustChangeView(this, view, treeIndex, existingOnly);
    return view;
}

bool CKnuteKsElem::CheckVersion(int& loadFlags)
{
    // The element's own check runs first because both its answer and the load flags it sets go
    // into the joined check.
    const bool accepted = CKsElemData::CheckVersion(loadFlags);
    return KsModel::CheckVersionWith(m_pAdministrator.get(), this, accepted, loadFlags);
}

bool CKnuteKsElem::IsFieldStored(int id)
{
    // Both must agree for the field to be stored. A refusal by the administrator settles it, and
    // the base class is then not asked.
    return (!m_pAdministrator || m_pAdministrator->IsFieldStored(this, id)) && CKsElemData::IsFieldStored(id);
}

bool CKnuteKsElem::IsChildStored(CKsRecordList* list)
{
    return (!m_pAdministrator || m_pAdministrator->IsChildStored(this, list)) && CKsElemData::IsChildStored(list);
}

// The tree kind is the index of the change view the node stands for.
CTovTreeNode* CKnuteKsElem::CreateTreeNode(int treeKind)
{
    // The view is fetched from the base class with existingOnly set, which also bypasses this
    // class's GetChangeView and so does not run AdjustChangeView again. Without a node from the
    // administrator the base class makes one.
    if (m_pAdministrator)
        if (CTovTreeNode* node =
                m_pAdministrator->CreateTreeNode(this, CKsElemData::GetChangeView(treeKind, true)))
            return node;
    return CKsElemData::CreateTreeNode(treeKind);
}

int CKnuteKsElem::GetDataStatus(CKsChangeView* view)
{
    return m_pAdministrator ? m_pAdministrator->GetDataStatus(this, view) : CKsElemData::GetDataStatus(view);
}

void CKnuteKsElem::DescribeFields(CKsDataExchange* pDX)
{
    CKsElemData::DescribeFields(pDX);
    AddFloatField(pDX, &m_fX, fieldX, KsField::hasDefault, 0, "%.0f", 0.0f);
    AddFloatField(pDX, &m_fY, fieldY, KsField::hasDefault, 0, "%.0f", 0.0f);
    AddFloatField(pDX, &m_fZ, fieldZ, KsField::hasDefault, 0, "%.0f", 0.0f);
    // The administrator's fields are described after the three coordinates, so its additions
    // follow the node's own fields.
    if (m_pAdministrator)
        m_pAdministrator->DescribeFields(this, pDX);
}

void CKnuteKsElem::CreateSubLists()
{
    CKsElemData::CreateSubLists();
    // The administrator has to be in place before the lists, since MakeChildList asks it first.
    // The unique_ptr takes ownership of what the root returns; the raw pointer below is only
    // borrowed for the calls.
    if (CTekKjoringRec* root = KsModel::TekRoot(this))
        m_pAdministrator.reset(root->GetAdministrator(KsList::nodes));
    CAppAdministrator* admin = m_pAdministrator.get();
    m_pLoadCase = KsModel::MakeChildList(this, admin, KsList::nodeLoadCase);
    m_pCombination = KsModel::MakeChildList(this, admin, KsList::nodeCombination);
    m_pExtremes = KsModel::MakeChildList(this, admin, KsList::nodeExtremes);
    m_pStatics = KsModel::MakeChildList(this, admin, KsList::statics);
}

CKsRecord* CKnuteKsElem::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    // GetListId is virtual, so a list of a support node is recognised here by its support id. That
    // is why this switch also holds the three support record classes.
    int id = GetListId(list);
    if (m_pAdministrator)
        if (CKsRecord* made = m_pAdministrator->CreateListRecord(id, typeValue, fieldId))
            return made;
    switch (id) {
    case KsList::nodeLoadCase: return new CKnutLForskyRec;
    case KsList::nodeCombination: return new CKnutKForskyRec;
    case KsList::nodeExtremes: return new CKnutExtForskyRec;
    case KsList::supportLoadCase: return new COpplLKreftRec;
    case KsList::supportCombination: return new COpplKKreftRec;
    case KsList::supportExtremes: return new COpplExtKreftRec;
    // The statics list has no case above, so its records can come only from the administrator.
    default: return nullptr;
    }
}

CKsRecordList** CKnuteKsElem::GetListRef(int listId)
{
    // Returns the address of the member and not the list itself: for a known id the result is
    // non-null even while the list is absent, and callers must test the pointer behind it as well.
    switch (listId) {
    case KsList::nodeLoadCase: return &m_pLoadCase;
    case KsList::nodeCombination: return &m_pCombination;
    case KsList::nodeExtremes: return &m_pExtremes;
    case KsList::statics: return &m_pStatics;
    default: return CKsElemData::GetListRef(listId);
    }
}

int CKnuteKsElem::GetListId(CKsRecordList* list)
{
    // The null test matters because an absent list is a null member: without it, a null argument
    // would match the first absent list and return its id. Each id in the loop has a case in
    // GetListRef, so there is an address to dereference.
    for (int id : {KsList::nodeLoadCase, KsList::nodeCombination, KsList::nodeExtremes, KsList::statics})
        if (list && *GetListRef(id) == list)
            return id;
    return CKsElemData::GetListId(list);
}

bool CKnuteKsElem::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    // A non-zero verdict ends the handling here: 1 accepts and -1 refuses, and in both cases the
    // member lengths below are not updated by this method. Only 0 lets the node go on.
    if (m_pAdministrator)
        if (int verdict = m_pAdministrator->OnFieldChanged(this, value, flags, destination, id))
            return verdict > 0;
    // Both flags are needed, so a coordinate set by code rather than from a view leaves the member
    // lengths as they are.
    bool userEdit = (flags & KsChange::checkAfter) && (flags & KsChange::fromView);
    if (userEdit && (id == fieldX || id == fieldY || id == fieldZ))
        if (CKsRecordList* members = KsModel::RootList(this, KsList::spans))
            for (int i = 0; i < members->GetCount(); ++i) {
                auto* member = dynamic_cast<CStavKsElem*>(members->GetRecord(i));
                // Only members that start or end in this node depend on its coordinates; the
                // others keep their length.
                if (member && (member->GetFieldRecord(CStavKsElem::fieldStartNode) == this ||
                               member->GetFieldRecord(CStavKsElem::fieldEndNode) == this))
                    member->UpdateLengthFromNodes();
            }
    return true;
}

// These six operations are virtual so that a support node can apply the same change to its force
// lists. Callers should go through them and not change one list alone, or the displacement and
// force records would no longer match.
void CKnuteKsElem::AddLoadCaseResults(CKsRecord* loadCase, int index) { KsResultList::Add(m_pLoadCase, loadCase, index); }
void CKnuteKsElem::RemoveLoadCaseResults(CKsRecord* loadCase, int index) { KsResultList::Remove(m_pLoadCase, loadCase, index); }
void CKnuteKsElem::ClearLoadCaseResults() { KsResultList::Clear(m_pLoadCase); }
void CKnuteKsElem::AddCombinationResults(CKsRecord* combination, int index) { KsResultList::Add(m_pCombination, combination, index); }
void CKnuteKsElem::RemoveCombinationResults(CKsRecord* combination, int index) { KsResultList::Remove(m_pCombination, combination, index); }
void CKnuteKsElem::ClearCombinationResults() { KsResultList::Clear(m_pCombination); }

bool CKnuteKsElem::MergeIntoExtremes(int serviceability, CKsRecord* combination)
{
    auto* record = dynamic_cast<CKnutKForskyRec*>(KsResultList::Find(m_pCombination, combination));
    // The serviceability value doubles as the index into the extremes: 0 and 1 reach the two
    // records made by FillExtremes, while 2 or -1 is out of range and gives false. A combination
    // without a record here also gives false, and nothing is merged.
    bool inRange = m_pExtremes && serviceability >= 0 && serviceability < m_pExtremes->GetCount();
    auto* extremes = inRange ? dynamic_cast<CKnutExtForskyRec*>(m_pExtremes->GetRecord(serviceability)) : nullptr;
    return record && extremes && extremes->MergeCombination(record, serviceability);
}

void CKnuteKsElem::FillExtremes() { KsResultList::FillUpTo(m_pExtremes, 2); }

void CKnuteKsElem::GetCoordinates(float& x, float& y, float& z)
{
    x = GetFieldFloat(fieldX), y = GetFieldFloat(fieldY), z = GetFieldFloat(fieldZ);
}

namespace {
// Finds the record made for the source and checks its class; a record of another class counts as
// not found and gives null.
template <class T>
T* recordOf(CKsRecordList* list, CKsRecord* source)
{
    return dynamic_cast<T*>(KsResultList::Find(list, source));
}

// Index -1: the source's record; else the record at the index.
template <class T>
T* recordOrAt(CKsRecordList* list, CKsRecord* source, int index)
{
    // Any index other than -1 ignores the source. In a list of two records, 1 gives the second,
    // while 2 and -2 give null.
    if (index == -1)
        return recordOf<T>(list, source);
    return list && index >= 0 && index < list->GetCount() ? dynamic_cast<T*>(list->GetRecord(index)) : nullptr;
}
}

void CKnuteKsElem::ResetLoadCaseResult(CKsRecord* loadCase)
{
    if (auto* record = recordOf<CKnutLForskyRec>(m_pLoadCase, loadCase))
        record->ResetResult();
}

void CKnuteKsElem::ResetCombinationResult(CKsRecord* combination, int extremesIndex)
{
    // The index picks the list as well as the record. An extremes record is reached only if its
    // class derives from the combination record class; otherwise the cast gives null and nothing
    // is reset.
    CKsRecordList* list = extremesIndex == -1 ? m_pCombination : m_pExtremes;
    if (auto* record = recordOrAt<CKnutKForskyRec>(list, combination, extremesIndex))
        record->ResetResult();
}

bool CKnuteKsElem::AccumulateCombination(CKsRecord* target, CKsRecord* source, float factor, int extra)
{
    // Without a target record the answer is false and the source is not looked up. A source
    // without a record of the expected class is passed on as null, and the target's record decides
    // the answer.
    auto* into = recordOf<CKnutKForskyRec>(m_pCombination, target);
    return into && into->AccumulateCombination(recordOf<CKnutKForskyRec>(m_pCombination, source), factor, extra);
}

bool CKnuteKsElem::AccumulateLoadCase(CKsRecord* target, CKsRecord* loadCase, int kind, float factor, int extra)
{
    // The target is taken from the combination list and the source from the load case list, so the
    // two lookups use different record classes.
    auto* into = recordOf<CKnutKForskyRec>(m_pCombination, target);
    return into && into->AccumulateLoadCase(recordOf<CKnutLForskyRec>(m_pLoadCase, loadCase), kind, factor, extra);
}

bool CKnuteKsElem::AccumulateCombinationEntry(CKsRecord* target, CKsRecord* source, CEnkKombKsRec* entry, int extra)
{
    // Works like AccumulateCombination, but the entry takes the place of the plain factor and is
    // handed to the record unchanged.
    auto* into = recordOf<CKnutKForskyRec>(m_pCombination, target);
    return into && into->AccumulateCombinationEntry(recordOf<CKnutKForskyRec>(m_pCombination, source), entry, extra);
}

bool CKnuteKsElem::AccumulateLoadCaseEntry(CKsRecord* target, CKsRecord* loadCase, CEnkKombKsRec* entry, int extra)
{
    auto* into = recordOf<CKnutKForskyRec>(m_pCombination, target);
    return into && into->AccumulateLoadCaseEntry(recordOf<CKnutLForskyRec>(m_pLoadCase, loadCase), entry, extra);
}

CKsRecord* CKnuteKsElem::FindLoadCaseSupportForces(CKsRecord* loadCase)
{
    // The lookup is virtual: a support node returns its own list here, while a plain node falls
    // through to the base class, whose null answer means that it has no support lists.
    CKsRecordList** list = GetListRef(KsList::supportLoadCase);
    return list ? KsResultList::Find(*list, loadCase) : nullptr;
}

CKsRecord* CKnuteKsElem::FindCombinationSupportForces(CKsRecord* combination)
{
    CKsRecordList** list = GetListRef(KsList::supportCombination);
    return list ? KsResultList::Find(*list, combination) : nullptr;
}

CKsRecord* CKnuteKsElem::FindLoadCaseDisplacement(CKsRecord* loadCase) { return KsResultList::Find(m_pLoadCase, loadCase); }
CKsRecord* CKnuteKsElem::FindCombinationDisplacement(CKsRecord* combination) { return KsResultList::Find(m_pCombination, combination); }

void CKnuteOpplElem::OnAttach(bool reading)
{
    // Uses the same conditions as the base method, which fills only the displacement extremes. The
    // base call then adds the load case and combination records of both kinds through the virtual
    // Add methods.
    if (!reading && !IsBeingReplaced() && KsModel::RootList(this, KsList::loadCases))
        KsResultList::FillUpTo(m_pSupportExtremes, 2);
    CKnuteKsElem::OnAttach(reading);
}

void CKnuteOpplElem::CreateSubLists()
{
    // Must come first, because the base method fetches the administrator that the next line
    // borrows. In the opposite order the support lists would be made without consulting it.
    CKnuteKsElem::CreateSubLists();
    CAppAdministrator* admin = m_pAdministrator.get();
    m_pSupportLoadCase = KsModel::MakeChildList(this, admin, KsList::supportLoadCase);
    m_pSupportCombination = KsModel::MakeChildList(this, admin, KsList::supportCombination);
    m_pSupportExtremes = KsModel::MakeChildList(this, admin, KsList::supportExtremes);
}

CKsRecord* CKnuteOpplElem::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    // Nothing is added here: the base method already knows the support ids and finds them through
    // the virtual GetListId.
    return CKnuteKsElem::CreateListRecord(list, typeValue, fieldId);
}

CKsRecordList** CKnuteOpplElem::GetListRef(int listId)
{
    switch (listId) {
    case KsList::supportLoadCase: return &m_pSupportLoadCase;
    case KsList::supportCombination: return &m_pSupportCombination;
    case KsList::supportExtremes: return &m_pSupportExtremes;
    default: return CKnuteKsElem::GetListRef(listId);
    }
}

int CKnuteOpplElem::GetListId(CKsRecordList* list)
{
    // The support lists are tried first, then the base class tries the node's four. A null list
    // matches neither group.
    for (int id : {KsList::supportLoadCase, KsList::supportCombination, KsList::supportExtremes})
        if (list && *GetListRef(id) == list)
            return id;
    return CKnuteKsElem::GetListId(list);
}

void CKnuteOpplElem::AddLoadCaseResults(CKsRecord* loadCase, int index)
{
    // The displacement record and the force record are added with the same load case and index,
    // which keeps the two lists parallel.
    CKnuteKsElem::AddLoadCaseResults(loadCase, index);
    KsResultList::Add(m_pSupportLoadCase, loadCase, index);
}

void CKnuteOpplElem::RemoveLoadCaseResults(CKsRecord* loadCase, int index)
{
    CKnuteKsElem::RemoveLoadCaseResults(loadCase, index);
    KsResultList::Remove(m_pSupportLoadCase, loadCase, index);
}

void CKnuteOpplElem::ClearLoadCaseResults()
{
    CKnuteKsElem::ClearLoadCaseResults();
    KsResultList::Clear(m_pSupportLoadCase);
}

void CKnuteOpplElem::AddCombinationResults(CKsRecord* combination, int index)
{
    CKnuteKsElem::AddCombinationResults(combination, index);
    KsResultList::Add(m_pSupportCombination, combination, index);
}

void CKnuteOpplElem::RemoveCombinationResults(CKsRecord* combination, int index)
{
    CKnuteKsElem::RemoveCombinationResults(combination, index);
    KsResultList::Remove(m_pSupportCombination, combination, index);
}

void CKnuteOpplElem::ClearCombinationResults()
{
    CKnuteKsElem::ClearCombinationResults();
    KsResultList::Clear(m_pSupportCombination);
}

bool CKnuteOpplElem::MergeIntoExtremes(int serviceability, CKsRecord* combination)
{
    bool node = CKnuteKsElem::MergeIntoExtremes(serviceability, combination);
    auto* record = dynamic_cast<COpplKKreftRec*>(KsResultList::Find(m_pSupportCombination, combination));
    bool inRange = m_pSupportExtremes && serviceability >= 0 && serviceability < m_pSupportExtremes->GetCount();
    auto* extremes = inRange ? dynamic_cast<COpplExtKreftRec*>(m_pSupportExtremes->GetRecord(serviceability)) : nullptr;
    // Here the node's result comes first, so when its merge fails the support forces are not
    // merged at all. When only the support part fails, the answer is false although the
    // displacements have already been merged.
    return node && record && extremes && extremes->MergeCombination(record, serviceability);
}

void CKnuteOpplElem::FillExtremes()
{
    KsResultList::FillUpTo(m_pSupportExtremes, 2);
    CKnuteKsElem::FillExtremes();
}

void CKnuteOpplElem::ResetCombinationResult(CKsRecord* combination, int extremesIndex)
{
    CKnuteKsElem::ResetCombinationResult(combination, extremesIndex);
    // The same index rule as for the displacements, so one call resets both records of the
    // combination, or both extremes records at that index.
    CKsRecordList* list = extremesIndex == -1 ? m_pSupportCombination : m_pSupportExtremes;
    if (auto* record = recordOrAt<COpplKKreftRec>(list, combination, extremesIndex))
        record->ResetResult();
}

void CKnuteOpplElem::ResetLoadCaseSupportForces(CKsRecord* loadCase)
{
    // ResetLoadCaseResult does not reach this record, so a caller that wants both cleared has to
    // make both calls.
    if (auto* record = recordOf<COpplLKreftRec>(m_pSupportLoadCase, loadCase))
        record->ResetResult();
}

bool CKnuteOpplElem::AccumulateCombination(CKsRecord* target, CKsRecord* source, float factor, int extra)
{
    bool node = CKnuteKsElem::AccumulateCombination(target, source, factor, extra);
    auto* into = recordOf<COpplKKreftRec>(m_pSupportCombination, target);
    // The node's result is tested last on purpose: the forces are added even if the displacements
    // failed, and the answer is true only when both succeeded. Moving it to the front would skip
    // the forces.
    return into && into->AccumulateCombination(recordOf<COpplKKreftRec>(m_pSupportCombination, source), factor, extra) &&
           node;
}

bool CKnuteOpplElem::AccumulateLoadCase(CKsRecord* target, CKsRecord* loadCase, int kind, float factor, int extra)
{
    bool node = CKnuteKsElem::AccumulateLoadCase(target, loadCase, kind, factor, extra);
    // Both sums go into records of the same target combination: the base call adds displacements
    // and this one adds support forces, with the same kind and factor.
    auto* into = recordOf<COpplKKreftRec>(m_pSupportCombination, target);
    return into &&
           into->AccumulateLoadCase(recordOf<COpplLKreftRec>(m_pSupportLoadCase, loadCase), kind, factor, extra) &&
           node;
}

bool CKnuteOpplElem::AccumulateCombinationEntry(CKsRecord* target, CKsRecord* source, CEnkKombKsRec* entry, int extra)
{
    // Stored before the support part runs, so a failure in the displacements still shows in the
    // answer without stopping the forces.
    bool node = CKnuteKsElem::AccumulateCombinationEntry(target, source, entry, extra);
    auto* into = recordOf<COpplKKreftRec>(m_pSupportCombination, target);
    return into &&
           into->AccumulateCombinationEntry(recordOf<COpplKKreftRec>(m_pSupportCombination, source), entry, extra) &&
           node;
}

bool CKnuteOpplElem::AccumulateLoadCaseEntry(CKsRecord* target, CKsRecord* loadCase, CEnkKombKsRec* entry, int extra)
{
    bool node = CKnuteKsElem::AccumulateLoadCaseEntry(target, loadCase, entry, extra);
    // A missing support record for the target gives false even when the base call has already
    // added the displacements; that part is not taken back.
    auto* into = recordOf<COpplKKreftRec>(m_pSupportCombination, target);
    return into && into->AccumulateLoadCaseEntry(recordOf<COpplLKreftRec>(m_pSupportLoadCase, loadCase), entry, extra) &&
           node;
}
