/*
 * Turns the entries of a load combination into their possible factors, counts the patterns these
 * make and starts their enumeration. The factor functions work on plain values, while the rest
 * changes record lists of the model. A span-wise entry is unfolded into variable entries, one per
 * loaded span, and is folded back with the start and count that the expansion reported, which also
 * cover what a failed expansion had finished.
 */
#include "LoadPatterns.h"

#include "EnkLastKsRec.h"
#include "KombKopiKBRec.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "LastKopiKBRec.h"
#include "StatBjelkKsRec.h"

#include <algorithm>
#include <cmath>

namespace {
// |a − b| < 2e-6 · max(|a|, |b|), or both 0.
bool NearlyEqual(double a, double b)
{
    if (a == b)
        return true;
    return std::fabs(a - b) < 2e-6 * std::max(std::fabs(a), std::fabs(b));
}
}

std::vector<double> FactorChoices(const PatternEntry& entry)
{
    // Factors 1.5 and −0.5 with ψ 1 give [1.5, −0.5, 0]; 1.5 and 0 with ψ 0.7 give [1.05, 0],
    // where b already is the 0; ψ 0 makes both products 0 and leaves one choice.
    const double a = entry.unfavourable * entry.psi;
    const double b = entry.favourable * entry.psi;
    std::vector<double> choices{a};
    if (!NearlyEqual(a, b)) {
        choices.push_back(b);
        if (a * b < 0.0)
            choices.push_back(0.0);
    }
    return choices;
}

bool IsReducedChoice(const PatternEntry& entry, double choice)
{
    const double b = entry.favourable * entry.psi;
    // A permanent entry whose two products are nearly equal has one choice, and that one counts as
    // reduced.
    return (entry.kind == PatternEntry::permanent && NearlyEqual(choice, b)) || std::fabs(choice) < 1e-19;
}

long long CountLoadPatterns(std::span<const PatternEntry> entries)
{
    long long count = 1;
    for (const PatternEntry& entry : entries) {
        const long long choices = static_cast<long long>(FactorChoices(entry).size());
        // A span-wise entry with 2 choices on 3 loaded spans multiplies the count by 8; with no
        // loaded span it leaves the count unchanged.
        const int repeats = entry.kind == PatternEntry::variableSpanwise ? std::max(entry.loadedSpans, 0) : 1;
        for (int i = 0; i < repeats; ++i)
            count *= choices;
    }
    return count;
}

PatternEntry ToPatternEntry(CEnkKombKsRec& entry)
{
    // loadedSpans stays at its default of 1, so a span-wise entry needs it set before
    // CountLoadPatterns.
    PatternEntry values;
    values.kind = entry.GetFieldInt(CEnkKombKsRec::fieldKind);
    values.unfavourable = entry.GetFieldFloat(CEnkKombKsRec::fieldGammaMax);
    values.favourable = entry.GetFieldFloat(CEnkKombKsRec::fieldGammaMin);
    values.psi = entry.GetFieldFloat(CEnkKombKsRec::fieldPsi);
    return values;
}

bool EnumerateLoadPatterns(CKombKopiKBRec* combination, LoadPatternRun& run)
{
    if (!combination || !run.loads)
        return false;
    run.loads->ClearLoads();
    CKsRecordList* own = combination->GetEntries();
    // Nothing of the copy's own list is pending: its entry is the load copy itself.
    const bool ok = combination->EnumerateEntries(run, 0, own ? own->GetCount() : 0, true);
    run.loads->ClearLoads();
    return ok;
}

namespace {
CLastKopiKBRec* NewLoadCopy(CKsRecordList* copies)
{
    return dynamic_cast<CLastKopiKBRec*>(CKsRecordList::GetAt(copies->AddTail(copies->CreateListRecord(-1, -1))));
}

// Copies the loads of the case that lie on the span into the copy; false when one cannot be made.
bool CopyLoadsOnSpan(CLastKsRec* loadCase, CKsRecord* span, CLastKopiKBRec* copy)
{
    CKsRecordList* sources = loadCase->GetLoads();
    CKsRecordList* targets = copy->GetLoads();
    if (!targets)
        return false;
    for (int i = 0; i < sources->GetCount(); ++i) {
        auto* load = dynamic_cast<CEnkLastKsRec*>(sources->GetRecord(i));
        if (!load || load->GetSpan() != span)
            continue;
        CKsRecord* made = targets->CreateListRecord(load->GetKind(), CEnkLastKsRec::fieldKind);
        if (!made)
            return false;
        targets->AddTail(made);
        made->CopyFieldsFrom(load, -1, false);
    }
    return true;
}
}

bool ExpandSpanwiseEntry(CStatBjelkKsRec* root, CKsRecordList* entries, CEnkKombKsRec* entry, int& first, int& count)
{
    first = entries ? entries->GetCount() : 0;
    count = 0;
    // An entry without loads succeeds with count 0, and this is decided before the lists are
    // checked.
    auto* loadCase = entry ? dynamic_cast<CLastKsRec*>(entry->GetFieldRecord(CEnkKombKsRec::fieldLoadCase)) : nullptr;
    if (!loadCase || !loadCase->GetLoads() || loadCase->GetLoads()->GetCount() == 0)
        return true;
    CKsRecordList* spans = root ? root->GetList(KsList::spans) : nullptr;
    CKsRecordList* copies = root ? root->GetList(KsList::loadCopies) : nullptr;
    if (!entries || !spans || !copies)
        return false;
    const PatternEntry values = ToPatternEntry(*entry);
    // One empty copy is held ready. With loads on the first and third of three spans, copy 1 goes
    // to the first, copy 2 stays empty over the second and takes the third, and copy 3 is made and
    // then removed; count is 2.
    CLastKopiKBRec* copy = NewLoadCopy(copies);
    bool ok = copy != nullptr;
    for (int i = 0; ok && i < spans->GetCount(); ++i) {
        ok = CopyLoadsOnSpan(loadCase, spans->GetRecord(i), copy);
        if (!ok || copy->GetLoads()->GetCount() == 0)
            continue;
        auto* span = dynamic_cast<CEnkKombKsRec*>(
            CKsRecordList::GetAt(entries->AddTail(entries->CreateListRecord(-1, -1))));
        if (!span) {
            ok = false;
            continue;
        }
        span->SetFieldRecord(copy, CEnkKombKsRec::fieldLoadCase);
        // The split by span is done, so the kind is plain variable. ψ is stored apart from the
        // factors, as in the source entry, so FactorChoices finds the same products.
        span->SetFieldInt(CEnkKombKsRec::kindVariable, CEnkKombKsRec::fieldKind);
        span->SetFieldFloat(static_cast<float>(values.unfavourable), CEnkKombKsRec::fieldGammaMax);
        span->SetFieldFloat(static_cast<float>(values.favourable), CEnkKombKsRec::fieldGammaMin);
        span->SetFieldFloat(static_cast<float>(values.psi), CEnkKombKsRec::fieldPsi);
        ++count;
        copy = NewLoadCopy(copies);
        ok = copy != nullptr;
    }
    // The last copy belongs to no entry: empty, or partly filled when a copy failed.
    if (copy)
        copies->RemoveAtIndex(copies->IndexOf(copy));
    return ok;
}

// Nested expansions must be undone innermost first, since removing an outer one shifts the indices
// an inner one reported.
bool RemoveExpandedEntries(CStatBjelkKsRec* root, CKsRecordList* entries, int first, int count)
{
    if (!entries || first < 0)
        return true;
    CKsRecordList* copies = root ? root->GetList(KsList::loadCopies) : nullptr;
    for (int i = 0; i < count && first < entries->GetCount(); ++i) {
        // Read before the entry goes, as the entry is what leads to its copy.
        CKsRecord* copy = entries->GetRecord(first)->GetFieldRecord(CEnkKombKsRec::fieldLoadCase);
        // Removal moves later entries down, so the next one to go is again at first.
        entries->RemoveAtIndex(first);
        const int at = copies && copy ? copies->IndexOf(copy) : -1;
        if (at >= 0)
            copies->RemoveAtIndex(at);
    }
    return true;
}
