/*
 * Implements the beam-and-column member of a steel design document, with its member list and its
 * capacity records. A change of length passes through OnFieldChanged to AdjustSegments, which
 * keeps a single segment as long as the member. ValidateInput refuses a member with missing
 * geometry and warns once, until a stored change allows the warning again. The capacity records
 * follow the combinations: they are added, removed and cleared together with the results of the
 * base class.
 */
#include "StalBjelkStavElem.h"

#include "DesignMembers.h"

#include "Administrators.h"
#include "KsClipboard.h"
#include "KsColInfo.h"
#include "KsCountrySettings.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsRecordInfo.h"
#include "KsStringTable.h"
#include "KsUserInterface.h"
#include "KsViewInterfaces.h"
#include "ResultRecords.h"
#include "StalBibKjorKsRec.h"
#include "StaalBjelkeKsRec.h"
#include "SpanNames.h"
#include "StalBjeBerRec.h"
#include "StavAvsVariabRec.h"
#include "VertraFieldFormats.h"
#include "VertraModel.h"

KS_IMPLEMENT_SERIAL(CStavStlBList, CStavKBList, 510)
KS_IMPLEMENT_SERIAL(CStalBjelkKapStavRec, CStaalKapStavEuroRec, 510)
KS_IMPLEMENT_SERIAL(CStalBjelkStavElem, CStalEuroStavKsElem, 510)

namespace {
constexpr const char* mainGeometryFormat = "TOVW RaraVaver Hovedgeometri";
}

// Members list ------------------------------------------------------------------------------------

CKsChangeView* CStavStlBList::GetChangeView(int treeIndex, bool existingOnly)
{
    CStatBjelkKsRec* root = AsStatBjelkKsRec(GetOwnerRecord());
    const bool design = root && root->GetModelId() != KsVertra::modelStatics;
    // Asked before the base call, since afterwards a newly made view can't be told from one that
    // existed. Only a new view is set up below.
    const bool made = design && treeIndex == 0 && KsBeamViews::WillMake(this, treeIndex, existingOnly);
    CKsChangeView* view = CStavKBList::GetChangeView(treeIndex, existingOnly);
    if (made && view) {
        KsBeamViews::Setup(view, "CKnuteOpplStlBAlfaView", 0, KsBeamViews::inputFrame, 0x8003F);
        view->AddClipboardFormat(KsClipboard::RegisterFormat(mainGeometryFormat));
    }
    return view;
}

// Capacity record ---------------------------------------------------------------------------------

void CStalBjelkKapStavRec::DescribeFields(CKsDataExchange* pDX)
{
    CStaalKapStavEuroRec::DescribeFields(pDX);
    // The program's declarations hold whether or not the record sits in a document yet.
    for (int type : {781, recordType})
        KsVertraSetupFieldFormats(pDX->m_pRecordInfo, type);
}

CKsChangeView* CStalBjelkKapStavRec::GetChangeView(int treeIndex, bool existingOnly)
{
    // As in the members list, this has to be known before the base call makes the view.
    const bool made = treeIndex == designTree && KsBeamViews::WillMake(this, treeIndex, existingOnly);
    CKsChangeView* view = CStaalKapStavEuroRec::GetChangeView(treeIndex, existingOnly);
    if (made && view)
        // The stress view learns the member and the combination from the tree's selection.
        KsBeamViews::Setup(view, "CStalTverrSpennView", 0, "CStalKBResultGrafFrame", KsBeamViews::graphicFlags, 2);
    return view;
}

CTovTreeNode* CStalBjelkKapStavRec::CreateTreeNode(int treeKind)
{
    // The capacity record shows up in the design tree only. Other tree kinds get no node.
    return treeKind == designTree ? new CTovListItemNode : nullptr;
}

// Member ------------------------------------------------------------------------------------------

void CStalBjelkStavElem::DescribeFields(CKsDataExchange* pDX)
{
    CStalEuroStavKsElem::DescribeFields(pDX);
    using namespace KsField;
    // There is no fixedUpper among the flags: 100000 is the user's upper limit only, while 0 is
    // both the fixed and the user's lower limit as well as the default.
    if (CKsColInfo* col = pDX->m_pRecordInfo->RedeclareField(ksTypeFloat, fieldLLT,
                                                               hasDefault | fixedLower | userLower | userUpper, 0)) {
        // The cast is valid because the field was redeclared as a float just above. Changing the
        // type there means changing it here.
        auto* num = static_cast<KsNumColInfo<float>*>(col);
        num->SetFormat("%.0f");
        num->m_Default = 0;
        num->m_FixLower = 0;
        num->m_UserLower = 0;
        num->m_UserUpper = 100000;
    }
}

CKsRecord* CStalBjelkStavElem::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    // The record type must match the list: GetCapacityRecord casts to CStalBjelkKapStavRec and
    // would return null for a record of another type.
    if (GetListId(list) == capacityListId)
        return new CStalBjelkKapStavRec;
    if (GetListId(list) == KsList::statics)
        return new CStatikkStalStavKB;
    return CStalEuroStavKsElem::CreateListRecord(list, typeValue, fieldId);
}

bool CStalBjelkStavElem::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    // Only a call with checkAfter counts as a stored change. Other calls neither reset the warning
    // nor touch the segments.
    const bool stored = flags & KsChange::checkAfter;
    if (stored && !(flags & keepWarningFlag))
        m_bGeometryWarned = 0;
    if (!CStalEuroStavKsElem::OnFieldChanged(value, flags, destination, id))
        return false;
    // Reached only when the base has accepted the change, so a refused length leaves the segment
    // as it was.
    if (stored && id == fieldLength)
        AdjustSegments();
    return true;
}

void CStalBjelkStavElem::FormatField(std::string& out, int id, unsigned formatFlags, int idOffset)
{
    CStalEuroStavKsElem::FormatField(out, id, formatFlags, idOffset);
    if (id != fieldLLT)
        return;
    // When the checked length differs from the entered one, the text shows the checked length. The
    // stored field is not changed.
    const float checked = GetCheckedLTLength();
    if (checked == GetFieldFloat(fieldLLT))
        return;
    std::string format;
    GetFieldFormat(format, id);
    KsCountry().FormatFloat(checked, out, format.empty() ? nullptr : format.c_str(), formatFlags & formatGroup, 2);
}

float CStalBjelkStavElem::GetCheckedLTLength() { return KsMemberDesign::CheckedLTLength(this); }

// The settings record decides between elastic and plastic. The member's own method is used only
// when the document has no such record.
double CStalBjelkStavElem::GetBowImperfection(int plane)
{
    auto* settings = dynamic_cast<CStalBjeBerRec*>(KsModel::RootListRecord(this, KsList::calcSettings, 0));
    const bool plastic = settings ? settings->GetMethod() == CStalBjeBerRec::methodPlastic : IsPlasticMethod();
    return BowImperfection(plane, plastic);
}

// A member without segments counts as missing its geometry, and so does one where a single segment
// among several has no record in field 0.
bool CStalBjelkStavElem::HasMissingGeometry()
{
    CKsRecordList* segments = GetList(KsList::segments);
    if (!segments || segments->GetCount() == 0)
        return true;
    for (int i = 0; i < segments->GetCount(); ++i)
        if (!segments->GetRecord(i)->GetFieldRecord(0))
            return true;
    return false;
}

bool CStalBjelkStavElem::ValidateInput(CKsChangeView* view)
{
    // With a view, the base alone judges the input. The geometry test below is for calls without
    // one.
    if (view)
        return CStalEuroStavKsElem::ValidateInput(view);
    if (!HasMissingGeometry())
        return true;
    // The flag silences the message only: later calls still return false until the geometry is
    // there.
    if (!m_bGeometryWarned) {
        m_bGeometryWarned = 1;
        CKsRecordList* spans = GetOwnerList();
        // The condition matches this member alone, so the message names just this span.
        KsMessageBox(KsSpanNames::Naming(KsStringTable::Load(msgMissingGeometry),
                                              KsSpanNames::Numbers(spans, [this](CStavKsElem* span) { return span == this; })));
    }
    return false;
}

void CStalBjelkStavElem::AdjustSegments()
{
    CKsRecordList* segments = GetList(KsList::segments);
    // With two or more segments there is no telling which should take up the change, so they are
    // left alone.
    if (!segments || segments->GetCount() != 1)
        return;
    auto* only = dynamic_cast<CStavAvsVariabRec*>(segments->GetRecord(0));
    if (!only)
        return;
    if (only->GetX1() != 0.0f)
        only->SetFieldFloat(0.0f, CStavAvsVariabRec::fieldX1);
    const float length = GetFieldFloat(fieldLength);
    // If the length goes from 5000 to 6000, a single segment from 0 to 5000 gets 6000 as its end.
    // Unlike the start, the end is changed with the checks before and after. An equal value is not
    // written again.
    if (only->GetX2() != length)
        only->ChangeFieldFloat(length, KsChange::checkBefore | KsChange::checkAfter, nullptr, CStavAvsVariabRec::fieldX2);
}

// The capacity list must get the same combination and index as the base's results.
// RemoveCombinationResults and ClearCombinationResults undo both parts in the same way.
void CStalBjelkStavElem::AddCombinationResults(CKsRecord* combination, int index)
{
    CStalEuroStavKsElem::AddCombinationResults(combination, index);
    KsResultList::Add(GetList(capacityListId), combination, index);
}

void CStalBjelkStavElem::RemoveCombinationResults(CKsRecord* combination, int index)
{
    CStalEuroStavKsElem::RemoveCombinationResults(combination, index);
    KsResultList::Remove(GetList(capacityListId), combination, index);
}

void CStalBjelkStavElem::ClearCombinationResults()
{
    CStalEuroStavKsElem::ClearCombinationResults();
    KsResultList::Clear(GetList(capacityListId));
}

// Null when the list has no record for the combination, so callers have to test the result.
CStalBjelkKapStavRec* CStalBjelkStavElem::GetCapacityRecord(CKsRecord* combination)
{
    return dynamic_cast<CStalBjelkKapStavRec*>(KsResultList::Find(GetList(capacityListId), combination));
}
