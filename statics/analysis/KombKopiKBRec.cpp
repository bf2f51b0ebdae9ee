/*
 * Walks depth-first through the load patterns of a combination. CopyFrom must run first, since the
 * walk reads the source's entries through m_pSource. EnumerateEntries takes one entry per call,
 * adds its loads to the shared run.loads, recurses for the remaining entries and then takes the
 * loads off again, so a leaf sees the loads of one pattern. A false from any step ends the walk.
 */
#include "KombKopiKBRec.h"

#include "KsGlobals.h"
#include "KsRecordList.h"
#include "LastKopiKBRec.h"
#include "LoadPatterns.h"

KS_IMPLEMENT_SERIAL(CKombKopiKBRec, CKombKBRec, 510)

bool CKombKopiKBRec::CopyFrom(CKombKsRec* combination, CLastKopiKBRec* loads, int)
{
    // The source's entries are not copied; the enumeration reads them from here.
    m_pSource = combination;
    // Stored as it is: a typed store would give the analysis copies records of the copy, which
    // the run keeps in plain values instead.
    if (combination)
        SetFieldInt(combination->GetType(), fieldType);
    CKsRecordList* entries = GetEntries();
    if (!entries)
        return true;
    auto* own = dynamic_cast<CEnkKombKsRec*>(CKsRecordList::GetAt(entries->AddTail(entries->CreateListRecord(-1, -1))));
    if (own) {
        own->SetFieldRecord(loads, CEnkKombKsRec::fieldLoadCase);
        own->SetFieldInt(CEnkKombKsRec::kindPermanent, CEnkKombKsRec::fieldKind);
        own->SetFieldFloat(1.0f, CEnkKombKsRec::fieldGammaMax);
        own->SetFieldFloat(1.0f, CEnkKombKsRec::fieldGammaMin);
        own->SetFieldFloat(1.0f, CEnkKombKsRec::fieldPsi);
    }
    return true;
}

bool CKombKopiKBRec::EnumerateEntries(LoadPatternRun& run, int sourcePos, int ownPos, bool permanentOnly)
{
    CKsRecordList* own = GetEntries();
    CKsRecordList* source = m_pSource ? m_pSource->GetEntries() : nullptr;
    CKsRecord* next = nullptr;
    // Own entries go first, so per-span entries just expanded are used up before the next source
    // entry. Both positions are passed by value, so each branch continues from its own place.
    if (own && ownPos < own->GetCount())
        next = own->GetRecord(ownPos++);
    else if (source && sourcePos < source->GetCount())
        next = source->GetRecord(sourcePos++);
    else
        return !run.onPattern || run.onPattern(*this, *run.loads, permanentOnly);

    auto* entry = dynamic_cast<CEnkKombKsRec*>(next);
    if (!entry)
        return false;
    if (entry->GetFieldInt(CEnkKombKsRec::fieldKind) == CEnkKombKsRec::kindVariableBySpan) {
        // The span-wise entry adds no loads itself: the recursion starts at first and meets its
        // expanded entries as own entries.
        int first = 0, count = 0;
        const bool ok = ExpandSpanwiseEntry(run.root, own, entry, first, count) &&
                        EnumerateEntries(run, sourcePos, first, permanentOnly);
        // Removed even after a failure: the copy must look as before whatever the outcome.
        RemoveExpandedEntries(run.root, own, first, count);
        return ok;
    }

    const PatternEntry values = ToPatternEntry(*entry);
    auto* loadCase = dynamic_cast<CLastKBRec*>(entry->GetFieldRecord(CEnkKombKsRec::fieldLoadCase));
    // Factors 1.2 and 1.0 at ψ 1 give two choices; a following entry with 1.5 and 0 gives two
    // more, so the walk reaches four leaves.
    for (double choice : FactorChoices(values)) {
        int count = 0;
        bool axial = false;
        if (!run.loads->AddScaledLoads(run.root, loadCase, static_cast<float>(choice), count, axial))
            return false;
        // An axial load changes the second-order stiffness; the leaf clears the flag when it rebuilds.
        if (axial && run.secondOrder)
            run.rebuildBending = true;
        // One choice that is not reduced turns the flag off for all leaves below it.
        if (!EnumerateEntries(run, sourcePos, ownPos, permanentOnly && IsReducedChoice(values, choice)))
            return false;
        // Set again because a leaf below may have cleared it, and removing the axial load changes
        // the stiffness once more.
        if (axial && run.secondOrder)
            run.rebuildBending = true;
        // Deeper calls have already removed their loads, so the last count loads are those added
        // above.
        if (!run.loads->RemoveLastLoads(count))
            return false;
    }
    return true;
}
