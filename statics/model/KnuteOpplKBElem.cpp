/*
 * Keeps a beam node's support type, its freedom record and its column references consistent while
 * the node is attached, loaded, edited and checked. Attaching tells the root about the node and
 * fills the freedom record from the support type. A later change of type goes through
 * OnFieldChanged, which can refuse it, drops the columns it has no use for and refills the
 * freedoms. GetFreedom and the moment shares read the type first, so a column or freedom counts
 * only where the type lets it.
 */
#include "KnuteOpplKBElem.h"

#include "DisplacementResultRecords.h"
#include "AppAdministrator.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsMessages.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "SoylOpplKsElem.h"
#include "StatBjelkKsRec.h"
#include "StavKsElem.h"
#include "YtreFriRec.h"

KS_IMPLEMENT_SERIAL(CKnuteOpplKBElem, CKnuteOpplElem, 510)

namespace {
// Flags of the structural bookkeeping run by attach and detach.
constexpr unsigned insertNodeFlags = 0x801000;
constexpr unsigned removeNodeFlags = 0x1001000;
constexpr unsigned freedomFlags = KsChange::checkBefore | KsChange::checkAfter;
constexpr unsigned okButton = 0;
}

// True only for a node in a live list under a live root that KsModel::MayKeepResults accepts.
// Closing, reading, undoing and replacing therefore leave the root's structure alone, as does a
// node outside the user's model.
bool CKnuteOpplKBElem::MayChangeStructure(bool closing) const
{
    CKsRecordList* list = GetOwnerList();
    CKsRecord* root = const_cast<CKnuteOpplKBElem*>(this)->GetRoot();
    if (closing || !list || list->IsDying() || !root || root->IsDying())
        return false;
    return KsModel::MayKeepResults(this, false);
}

bool CKnuteOpplKBElem::IsBeamProgramFile() const
{
    return KsModel::IsBeamProgramFile(this);
}

void CKnuteOpplKBElem::OnAttach(bool reading)
{
    // A file of the beam program has no freedoms: they follow the support type read.
    if (reading && g_nOperationMode == ksModeReading && IsBeamProgramFile())
        EnsureFreedomRecord(freedomFlags);
    // The freedom record is made even where the root may not be told of the node, for instance
    // while an undo step runs, because GetFreedomRecord expects it in each node that has the list.
    if (!reading) {
        CKsRecordList* nodes = GetOwnerList();
        // A list with a single node gets no InsertNode call.
        if (nodes && nodes->GetCount() > 1 && MayChangeStructure(false))
            if (CStatBjelkKsRec* root = AsStatBjelkKsRec(GetRoot()))
                root->InsertNode(this, insertNodeFlags, nullptr);
        EnsureFreedomRecord(freedomFlags);
    }
    CKnuteOpplElem::OnAttach(reading);
}

void CKnuteOpplKBElem::OnDetach(bool closing)
{
    // The root is told before the base class detaches the node, while the owner list can still be
    // reached. Unlike attaching, this has no lower limit on the node count.
    if (MayChangeStructure(closing))
        if (CStatBjelkKsRec* root = AsStatBjelkKsRec(GetRoot()))
            root->RemoveNode(this, removeNodeFlags, nullptr);
    CKnuteOpplElem::OnDetach(closing);
}

bool CKnuteOpplKBElem::CheckVersion(int& loadFlags)
{
    if (!CKnuteOpplElem::CheckVersion(loadFlags))
        return false;
    // Adds to the flags the base class has set; they must not be overwritten here.
    if (IsBeamProgramFile())
        loadFlags |= CStatBjelkKsRec::loadBeamProgramFile;
    return true;
}

bool CKnuteOpplKBElem::IsChildStored(CKsRecordList* list)
{
    // The freedom list counts as not stored in such a file, so it stays empty on reading and
    // OnAttach fills it. The null test matters because m_pFreedoms can be null itself and would
    // then match a null list.
    if (list && list == m_pFreedoms && IsBeamProgramFile())
        return false;
    return CKnuteOpplElem::IsChildStored(list);
}

// Safe to repeat: a record is added only to an empty list, so the list keeps its one record, and
// later calls just refill it. Without a freedom list nothing happens.
void CKnuteOpplKBElem::EnsureFreedomRecord(unsigned flags)
{
    if (m_pFreedoms && m_pFreedoms->GetCount() == 0)
        m_pFreedoms->AddTail(nullptr);
    if (CKBYtreFriRec* freedoms = GetFreedomRecord())
        freedoms->SetFromSupportType(GetSupportType(), flags);
}

void CKnuteOpplKBElem::DescribeFields(CKsDataExchange* pDX)
{
    using namespace KsField;
    CKnuteOpplElem::DescribeFields(pDX);
    AddBoolField(pDX, &m_bFlag3, fieldFlag3, hasDefault, 0, 1);
    AddBoolField(pDX, &m_bFlag4, fieldFlag4, hasDefault, 0, 0);
    AddFloatField(pDX, &m_fSpring, fieldSpring, hasDefault | fixedLower | userLower | userUpper, 0, "%.0f", 0.0f,
                  0.0f, 0.0f, 0.0f, 1e19f);
    // The offset may be negative, from -5000 to 5000, so it lacks the fixedLower flag that the
    // spring and the width carry.
    AddFloatField(pDX, &m_fOffset, fieldOffset, hasDefault | userLower | userUpper, 0, "%.0f", 0.0f, 0.0f, 0.0f,
                  -5000.0f, 5000.0f);
    AddFloatField(pDX, &m_fWidth, fieldWidth, hasDefault | fixedLower | userLower | userUpper, 0, "%.0f",
                  defaultWidth, 0.0f, 0.0f, 0.0f, 10000.0f);
    AddIntField(pDX, &m_nSupportType, fieldSupportType, hasDefault, 0, nullptr, pinned);
    AddRecordField(pDX, &m_rightSpan, fieldRightSpan, 0);
    AddRecordField(pDX, &m_columnAbove, fieldColumnAbove, 0);
    AddRecordField(pDX, &m_columnBelow, fieldColumnBelow, 0);
}

void CKnuteOpplKBElem::CreateSubLists()
{
    CKnuteOpplElem::CreateSubLists();
    // A program without user-defined supports has no freedoms: its supports are their kinds.
    if (!KsBeamProgram::IsOmitted(KsBeamProgram::Omitted::fixities))
        m_pFreedoms = KsModel::MakeChildList(this, nullptr, KsList::list161, true);
}

CKsRecord* CKnuteOpplKBElem::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    if (list && list == m_pFreedoms)
        return new CKBYtreFriRec;
    // Asked before the switch, so a record class supplied here takes the place of the ones below.
    if (CKsRecord* own = KsBeamProgram::ResultRecord(KsList::nodes, GetListId(list)))
        return own;
    switch (GetListId(list)) {
    case KsList::nodeLoadCase: return new CKnutLForskyKBRec;
    case KsList::nodeCombination: return new CKnutKForskyKBRec;
    case KsList::nodeExtremes: return new CKnutExtForskyKBRec;
    case KsList::supportLoadCase: return new COpplLKreftKBRec;
    case KsList::supportCombination: return new COpplKKreftKBRec;
    case KsList::supportExtremes: return new COpplExtKreftKBRec;
    default: return CKnuteOpplElem::CreateListRecord(list, typeValue, fieldId);
    }
}

CKsRecordList** CKnuteOpplKBElem::GetListRef(int listId)
{
    return listId == KsList::list161 ? &m_pFreedoms : CKnuteOpplElem::GetListRef(listId);
}

int CKnuteOpplKBElem::GetListId(CKsRecordList* list)
{
    // Without the null test a null list would be taken for list 161 wherever the node has no
    // freedom list.
    return list && list == m_pFreedoms ? KsList::list161 : CKnuteOpplElem::GetListId(list);
}

CKsRecord* CKnuteOpplKBElem::GetReferencedRecord(int id, int storedIndex)
{
    switch (id) {
    case fieldRightSpan: return KsModel::RootListRecord(this, KsList::spans, storedIndex);
    case fieldColumnAbove:
    // Both columns refer to the same root list, so one column geometry can stand above one node
    // and below another. A negative stored index gives null, meaning no column.
    case fieldColumnBelow: return KsModel::RootListRecord(this, KsList::columnGeometries, storedIndex);
    default: return CKnuteOpplElem::GetReferencedRecord(id, storedIndex);
    }
}

// Called around a store. The checkBefore phase can refuse a support type by returning false; the
// checkAfter phase adapts what depends on the type. Both phases then continue in the base class.
bool CKnuteOpplKBElem::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    const bool fromView = flags & KsChange::fromView;
    if (id == fieldSupportType && value) {
        const int type = *static_cast<std::int32_t*>(value);
        // Only a type entered in a view is refused or changes the width here; types stored by code
        // pass, and Validate reports them later.
        if ((flags & KsChange::checkBefore) && fromView) {
            if ((type == cantilever || type == fixed) && !IsEndNode()) {
                ShowMessageId(msgInnerCantileverOrFixed, okButton);
                return false;
            }
            if (type == cantilever) {
                ChangeFieldFloat(0.0f, 0, nullptr, fieldWidth);
                ChangeFieldFloat(0.0f, 0, nullptr, fieldOffset);
            } else if (GetSupportType() == cantilever) {
                // In this phase GetSupportType still gives the old type, so this branch catches a
                // node that stops being a cantilever. Going from cantilever to pinned takes the
                // width from 0 back to 300; the offset stays 0.
                ChangeFieldFloat(defaultWidth, 0, nullptr, fieldWidth);
            }
        }
        // Every stored type, not only a typed one: the analysis reads the freedoms and columns.
        if (flags & KsChange::checkAfter) {
            // Drops references the new type does not use: columnBelow keeps the column below and
            // loses the one above, pinned loses both, columnsBoth keeps both.
            if (type != columnsBoth) {
                if (type != columnBelow && GetFieldRecord(fieldColumnBelow)) {
                    SetFieldRecord(nullptr, fieldColumnBelow);
                    NotifyFieldStored(fieldColumnBelow);
                }
                if (type != columnAbove && GetFieldRecord(fieldColumnAbove)) {
                    SetFieldRecord(nullptr, fieldColumnAbove);
                    NotifyFieldStored(fieldColumnAbove);
                }
            }
            if (CKBYtreFriRec* freedoms = GetFreedomRecord())
                freedoms->SetFromSupportType(type, flags);
        }
    }
    // While the root itself moves the nodes, the new x is passed on without flags, so the base
    // class sees neither the before nor the after phase.
    if (id == fieldX && (flags & KsChange::checkAfter))
        if (CStatBjelkKsRec* root = AsStatBjelkKsRec(GetRoot()); root && root->IsUpdatingPositions())
            return CKnuteOpplElem::OnFieldChanged(value, 0, destination, id);
    return CKnuteOpplElem::OnFieldChanged(value, flags, destination, id);
}

// Returns the first error found, in the order support type, right span, columns.
int CKnuteOpplKBElem::Validate()
{
    const int type = GetSupportType();
    if ((type == cantilever || type == fixed) && !IsEndNode())
        return msgInnerCantileverOrFixed;
    CKsRecordList* nodes = GetOwnerList();
    // The last node has no span to its right. With four nodes, those at 0 to 2 need a right span
    // and the one at 3 does not; a node in no list needs one as well.
    const bool last = nodes && nodes->IndexOf(this) == nodes->GetCount() - 1;
    if (!GetFieldRecord(fieldRightSpan) && !last)
        return msgMissingRightSpan;
    const bool needsBelow = type == columnBelow || type == columnsBoth;
    const bool needsAbove = type == columnAbove || type == columnsBoth;
    if ((needsBelow && !GetFieldRecord(fieldColumnBelow)) || (needsAbove && !GetFieldRecord(fieldColumnAbove)))
        return msgMissingColumn;
    return 0;
}

int CKnuteOpplKBElem::GetFreedom(int i)
{
    // A support type of its own decides the freedoms, however the type was stored.
    std::array<int, CYtreFriRec::freedomCount> locked{};
    // LockedFreedoms fills the array from index 0 while the fields start at fieldFx, hence the
    // subtraction. When it answers false, as for a type that does not fix its own freedoms, the
    // stored record is read instead.
    if (i >= CYtreFriRec::fieldFx && i <= CYtreFriRec::fieldRy && KsSupport::LockedFreedoms(GetSupportType(), locked))
        return locked[static_cast<std::size_t>(i - CYtreFriRec::fieldFx)];
    CKBYtreFriRec* freedoms = GetFreedomRecord();
    return freedoms && i >= CYtreFriRec::fieldFx && i <= CYtreFriRec::fieldRy ? freedoms->GetFieldInt(i) : 0;
}

float CKnuteOpplKBElem::ColumnStiffness(int field)
{
    auto* column = dynamic_cast<CSoylOpplKsElem*>(GetFieldRecord(field));
    // A missing reference or a record of another class counts as no stiffness.
    return column ? column->GetRotationalStiffness() : 0.0f;
}

float CKnuteOpplKBElem::GetRotationalSpring()
{
    // The shares are required outputs and are dropped here; only the total is wanted.
    float shareS, shareB, shareA;
    return GetMomentShares(shareS, shareB, shareA);
}

float CKnuteOpplKBElem::GetMomentShares(float& springShare, float& belowShare, float& aboveShare)
{
    const int type = GetSupportType();
    // The spring counts for each support type, while a column counts only where the type includes
    // it, even if a reference is still set.
    const float s = m_fSpring;
    const float b = type == columnBelow || type == columnsBoth ? ColumnStiffness(fieldColumnBelow) : 0.0f;
    const float a = type == columnAbove || type == columnsBoth ? ColumnStiffness(fieldColumnAbove) : 0.0f;
    const float total = s + b + a;
    // With s = 100, b = 300 and a = 100 the total is 500 and the shares are 0.2, 0.6 and 0.2. The
    // test avoids a division by zero, and the fallback shares still add up to 1.
    if (total > 0) {
        springShare = s / total, belowShare = b / total, aboveShare = a / total;
    } else {
        springShare = 0, belowShare = 1, aboveShare = 0;
    }
    return total;
}

bool CKnuteOpplKBElem::IsEndNode()
{
    CKsRecordList* nodes = GetOwnerList();
    // A node in no list gets -1 and is no end node; a node alone in its list is both first and
    // last.
    const int index = nodes ? nodes->IndexOf(this) : -1;
    return index == 0 || (nodes && index == nodes->GetCount() - 1);
}

int CKnuteOpplKBElem::CheckInnerCantileverOrFixed(bool fix)
{
    const int type = GetSupportType();
    if (IsEndNode() || (type != cantilever && type != fixed))
        return 0;
    if (!fix)
        return 1;
    SetFieldInt(pinned, fieldSupportType);
    // The raw store runs no hook, yet the freedoms must follow the type.
    if (CKBYtreFriRec* freedoms = GetFreedomRecord())
        freedoms->SetFromSupportType(pinned, 0);
    return -1;
}

CKBYtreFriRec* CKnuteOpplKBElem::GetFreedomRecord()
{
    // The cast gives null for a record of another class, so callers need just one null test.
    return m_pFreedoms && m_pFreedoms->GetCount() > 0 ? dynamic_cast<CKBYtreFriRec*>(m_pFreedoms->GetRecord(0))
                                                      : nullptr;
}

CStavKsElem* CKnuteOpplKBElem::GetRightSpan()
{
    return dynamic_cast<CStavKsElem*>(GetFieldRecord(fieldRightSpan));
}
