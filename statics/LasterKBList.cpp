/*
 * Manages a beam's load cases and keeps the generated self-weight case in step with the spans. At
 * most one self-weight case is added; it is looked up afresh at every use, and the change handlers
 * return false when there is none. Adding and removing it run as undo actions. Calls that concern
 * every load case are passed on in a loop.
 */
#include "LasterKBList.h"

#include "EgenLastKBRec.h"
#include "KsDocument.h"
#include "KsModelIds.h"
#include "KsUndo.h"
#include "LastKBRec.h"
#include "StavKsElem.h"

KS_IMPLEMENT_SERIAL(CLasterKBList, CKsRecordList, 510)
KS_IMPLEMENT_SERIAL(CEnkLastKBList, CKsRecordList, 510)

CLastKBRec* CLasterKBList::GetLoadCase(int index)
{
    return index >= 0 && index < GetCount() ? dynamic_cast<CLastKBRec*>(GetRecord(index)) : nullptr;
}

bool CLasterKBList::CanRemoveRecord(CKsRecord* record)
{
    if (!CKsRecordList::CanRemoveRecord(record))
        return false;
    // The base class is asked first, so the root does not release a case that has to stay. Without
    // a root, the base class decides alone.
    CStatBjelkKsRec* root = AsStatBjelkKsRec(GetOwnerRecord());
    return !root || root->ReleaseLoadCase(record);
}

CEgenLastKBRec* CLasterKBList::FindSelfWeightCase()
{
    for (int i = 0; i < GetCount(); ++i)
        if (CLastKBRec* loadCase = GetLoadCase(i); loadCase && loadCase->IsSelfWeightCase())
            return dynamic_cast<CEgenLastKBRec*>(loadCase);
    return nullptr;
}

bool CLasterKBList::AddSelfWeightCase()
{
    if (HasSelfWeightCase())
        return false;
    CKsUndoList* undo = GetUndoList();
    if (undo)
        undo->BeginAction(idInsert);
    auto* added = dynamic_cast<CEgenLastKBRec*>(CKsRecordList::GetAt(AddTail(new CEgenLastKBRec)));
    if (added)
        added->ChangeFieldString(CEgenLastKBRec::nameText, 0, nullptr, CLastKsRec::fieldName);
    // The case must already be in the list, because RecomputeSelfWeight finds it there.
    if (added && RecomputeSelfWeight()) {
        if (undo)
            undo->EndAction();
        return true;
    }
    {
        // RemoveSelfWeightCase begins and ends an action of its own while the insert action is
        // still open, so the undo lock count is held during the call. The block ends before
        // AbortAction, which releases the count first.
        KsUndoCounterScope locked(undo, &CKsUndoList::m_nLockCount);
        RemoveSelfWeightCase();
    }
    if (undo)
        undo->AbortAction();
    return false;
}

bool CLasterKBList::RemoveSelfWeightCase()
{
    CEgenLastKBRec* selfWeight = FindSelfWeightCase();
    if (!selfWeight)
        return false;
    CKsUndoList* undo = GetUndoList();
    if (undo)
        undo->BeginAction(idDelete);
    if (CanRemoveRecord(selfWeight))
        RemoveAtIndex(IndexOf(selfWeight));
    if (undo)
        undo->EndAction();
    return true;
}

bool CLasterKBList::RecomputeSelfWeight()
{
    CEgenLastKBRec* selfWeight = FindSelfWeightCase();
    if (!selfWeight)
        return false;
    if (CKsRecordList* loads = selfWeight->GetLoads())
        loads->RemoveAll();
    // The density is read before any span is loaded, and the old loads are removed first so that
    // no span is loaded twice.
    bool ok = selfWeight->ReadMaterialDensity();
    CStatBjelkKsRec* root = AsStatBjelkKsRec(GetOwnerRecord());
    CKsRecordList* spans = root ? root->GetList(KsList::spans) : nullptr;
    // The call stands before && ok, so one failing span does not keep the later spans from getting
    // their load.
    for (int i = 0; spans && i < spans->GetCount(); ++i)
        ok = selfWeight->ApplyToSpan(dynamic_cast<CStavKsElem*>(spans->GetRecord(i)), true) && ok;
    return ok;
}

bool CLasterKBList::OnGeometryChanged(CKsRecord* geometry)
{
    CEgenLastKBRec* selfWeight = FindSelfWeightCase();
    return selfWeight && selfWeight->OnGeometryChanged(geometry);
}

bool CLasterKBList::OnSpanChanged(CStavKsElem* span)
{
    CEgenLastKBRec* selfWeight = FindSelfWeightCase();
    return selfWeight && selfWeight->RebuildSpan(span);
}

bool CLasterKBList::OnSpanListChanged(CStavKsElem* span, bool inserted)
{
    CEgenLastKBRec* selfWeight = FindSelfWeightCase();
    if (!selfWeight)
        return false;
    return inserted ? selfWeight->ApplyToSpan(span, true) : selfWeight->ApplyToSpan(span, false);
}

bool CLasterKBList::ClipAtNormalForce(CKsRecord* span, float x, float& xEnd)
{
    bool clipped = false;
    // Each case is called even after a hit, and xEnd is handed from one case to the next.
    for (int i = 0; i < GetCount(); ++i)
        if (CLastKBRec* loadCase = GetLoadCase(i))
            clipped = loadCase->ClipAtNormalForce(span, x, xEnd) || clipped;
    return clipped;
}

bool CLasterKBList::ReleaseSpan(CStavKsElem* span)
{
    // Both flags live outside the loop, so an answer obtained for one case can serve the following
    // ones. The first refusal stops the loop.
    bool asked = false, remove = false;
    for (int i = 0; i < GetCount(); ++i)
        if (CLastKBRec* loadCase = GetLoadCase(i); loadCase && !loadCase->ReleaseSpan(span, asked, remove))
            return false;
    return true;
}
