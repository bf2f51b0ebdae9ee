/*
 * Keeps the list of profile copies that a root record hands in: one function finds or makes the
 * copy of a given profile, another removes the copies whose back-reference count is zero. The root
 * record layer calls the second before it writes, so a stored document carries only referenced
 * copies. No state is held here; the list and its document are the shared data.
 */
#include "StalBibKjorKsRec.h"

#include "KsDocument.h"
#include "KsRecordList.h"
#include "KsUndo.h"
#include "ProfileLibraryRoot.h"
#include "ProfileRow.h"

KS_IMPLEMENT_SERIAL(CProLibKjorKsRec, CTekKjoringRec, 520)
KS_IMPLEMENT_SERIAL(CStalBibKjorKsRec, CProLibKjorKsRec, 520)
KS_IMPLEMENT_SERIAL(CProLibBjelkKjorKsRec, CStatBjelkKsRec, 520)
KS_IMPLEMENT_SERIAL(CStalBibBjelkKjorKsRec, CProLibBjelkKjorKsRec, 520)

CProLibProfil* KsProfileCopies::FindOrAdd(CKsRecordList* copies, CProLibProfil* profile)
{
    if (!profile || !copies)
        return nullptr;
    for (int i = 0; i < copies->GetCount(); ++i)
        if (auto* copy = dynamic_cast<CProLibProfil*>(copies->GetRecord(i)); copy && copy->IsSameProfile(profile))
            return copy;
    // The profile's runtime class makes the object, so a row of a derived shape class gets a copy
    // of that same class.
    KsObject* object = profile->GetRuntimeClass()->CreateObject();
    auto* copy = dynamic_cast<CProLibProfil*>(object);
    if (!copy) {
        delete object;
        return nullptr;
    }
    copies->AddTail(copy);
    copy->CopyFrom(profile);
    return copy;
}

void KsProfileCopies::DropUnused(CKsRecord* root, CKsRecordList* copies)
{
    if (!copies)
        return;
    CTovDocument* document = root ? root->GetDocument() : nullptr;
    const int calcState = document ? document->GetCalcState() : 0;
    const bool modified = document && document->IsModified();
    // Backwards, because a removal shifts the later entries: dropping index 3 of 5 leaves 0 to 2,
    // still to visit, in place.
    for (int i = copies->GetCount() - 1; i >= 0; --i) {
        CKsRecord* copy = copies->GetRecord(i);
        if (!copy || copy->GetBackReferenceCount() > 0)
            continue;
        // A history that names the copy would bring it back after it is gone.
        if (CKsUndoItem::CountRefs(copy) > 0 && document && document->GetUndoList())
            document->GetUndoList()->ClearHistory();
        CKsUndoList* undo = document ? document->GetUndoList() : nullptr;
        // A count, not a switch, so a suspension already in force outlasts this one.
        if (undo)
            ++undo->m_nSuspendCount;
        copies->RemoveAtIndex(i);
        if (undo)
            --undo->m_nSuspendCount;
    }
    if (document) {
        if (document->GetCalcState() != calcState)
            document->SetCalcState(calcState);
        document->SetModifiedFlag(modified);
    }
}

CProLibProfil* KsProfileCopies::FindInOpenTables(CProLibProfil* profile)
{
    return KsOpenProfileLibraries::FindProfile(profile);
}

CKsRecord* KsProfileCopies::NewPlainProfile() { return new CProLibProfil; }
