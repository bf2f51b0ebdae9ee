#include "KombinasjonerKBList.h"

#include "Administrators.h"
#include "ColumnLayouts.h"
#include "KombKBRec.h"
#include "KsDataObject.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsStringTable.h"
#include "KsUserInterface.h"
#include "KsViewInterfaces.h"
#include "LastKBRec.h"
#include "TekNasjonal.h"

#include <vector>

KS_IMPLEMENT_SERIAL(CKombinasjonerKBList, CKsRecordList, 510)

namespace {
bool g_checkedServiceabilityStores = false;
std::string g_frequentNameEnding = ".";

const char* const selfWeightDominantText =
    "Du har angitt egenvekt og dominerende på samme lasttilfelle. Bruk EN1990 som kveldslektyre i kveld.";
const std::string noDominantVariableText =
    "Ingen variabel last er satt som dominerende. Disse kombinasjonene etter 6.10b i EN 1990 er ikke laget:";
}

void CKombinasjonerKBList::OnListChanged(CKsRecord* record, bool inserted, unsigned flags,
                                         CKsDataDestination* destination)
{
    CKsRecordList** entries = inserted && record ? record->GetListRef(KsList::combinationEntries) : nullptr;
    if (!entries || (*entries && (*entries)->GetCount() > 0)) {
        CKsRecordList::OnListChanged(record, inserted, flags, destination);
        return;
    }
    if (g_bNotifyChanges && !IsDying() && m_pDocument)
        m_pDocument->SetModifiedFlag(true);
}

CKombKBRec* CKombinasjonerKBList::GetCombination(int index)
{
    return index >= 0 && index < GetCount() ? dynamic_cast<CKombKBRec*>(GetRecord(index)) : nullptr;
}

CKsRecordList* CKombinasjonerKBList::LoadCases()
{
    CKsRecord* root = GetOwnerRecord();
    return root ? *root->GetListRef(KsList::loadCases) : nullptr;
}

void CKombinasjonerKBList::RemoveGenerated(bool serviceability)
{
    for (int i = GetCount() - 1; i >= 0; --i) {
        CKombKBRec* combination = GetCombination(i);
        if (!combination || !combination->IsGenerated())
            continue;
        const int type = combination->GetType();
        const bool matches = serviceability ? KsCalcType::IsServiceability(type) : type == KsCalcType::ultimate;
        if (matches)
            RemoveAtIndex(i);
    }
}

void CKombinasjonerKBList::SetCheckedServiceabilityStores(bool checked)
{
    g_checkedServiceabilityStores = checked;
}

void CKombinasjonerKBList::SetFrequentNameEnding(const std::string& ending)
{
    g_frequentNameEnding = ending;
}

CKombKBRec* CKombinasjonerKBList::AppendGenerated(const std::string& name, int type, unsigned flags)
{
    auto* combination = dynamic_cast<CKombKBRec*>(CKsRecordList::GetAt(AddTail(nullptr)));
    if (!combination)
        return nullptr;
    // Unchecked, no retype of its results runs; the next analysis rebuilds them.
    combination->ChangeFieldString(name, flags, nullptr, CKombKsRec::fieldName);
    combination->ChangeFieldInt(type, flags, nullptr, CKombKsRec::fieldType);
    combination->ChangeFieldInt(1, flags, nullptr, CKombKBRec::fieldGenerated);
    return combination;
}

void CKombinasjonerKBList::AddEntries(CKombKBRec* combination, int type, CLastKBRec* dominant, unsigned flags)
{
    CKsRecordList* loadCases = LoadCases();
    for (int i = 0; combination && loadCases && i < loadCases->GetCount(); ++i)
        AddEntry(combination, type, dominant, dynamic_cast<CLastKBRec*>(loadCases->GetRecord(i)), flags);
}

bool CKombinasjonerKBList::AddEntry(CKombKBRec* combination, int type, CLastKBRec* dominant, CLastKBRec* loadCase,
                                    unsigned flags)
{
    CKsRecordList* entries = combination ? combination->GetEntries() : nullptr;
    float gammaMax = 0, gammaMin = 0, psi = 0;
    int kind = 0;
    if (!entries || !loadCase || !loadCase->GetCombinationEntry(type, dominant, gammaMax, gammaMin, psi, kind))
        return false;
    CKsRecord* entry = CKsRecordList::GetAt(entries->AddTail(nullptr));
    if (!entry)
        return false;
    // Unchecked, the kind's defaults do not overwrite the factors; checked, the kind goes
    // first so that the factors stored after it are the generator's.
    entry->ChangeFieldRecord(loadCase, flags, nullptr, CEnkKombKsRec::fieldLoadCase);
    if (flags)
        entry->ChangeFieldInt(kind, flags, nullptr, CEnkKombKsRec::fieldKind);
    entry->ChangeFieldFloat(gammaMax, flags, nullptr, CEnkKombKsRec::fieldGammaMax);
    entry->ChangeFieldFloat(gammaMin, flags, nullptr, CEnkKombKsRec::fieldGammaMin);
    entry->ChangeFieldFloat(psi, flags, nullptr, CEnkKombKsRec::fieldPsi);
    if (!flags)
        entry->ChangeFieldInt(kind, flags, nullptr, CEnkKombKsRec::fieldKind);
    return true;
}

CLastKBRec* CKombinasjonerKBList::GeneratedDominant(CKombKBRec* combination)
{
    if (!combination || combination->GetType() == KsCalcType::quasiPermanent)
        return nullptr;
    // The generator names a combination of a dominant case "<case> er dominerende", with
    // ". Karakteristisk" or ". Ofte forekommende" after it in the serviceability states.
    const std::string name = combination->GetName();
    CKsRecordList* loadCases = LoadCases();
    for (int i = 0; loadCases && i < loadCases->GetCount(); ++i) {
        auto* loadCase = dynamic_cast<CLastKBRec*>(loadCases->GetRecord(i));
        if (!loadCase || !loadCase->IsDominant() || loadCase->GetCategory() <= TekLoadCategory::selfWeight)
            continue;
        const std::string stem = loadCase->GetName() + " er dominerende";
        if (name.compare(0, stem.size(), stem) == 0 && (name.size() == stem.size() || name[stem.size()] == '.'))
            return loadCase;
    }
    return nullptr;
}

bool CKombinasjonerKBList::HasEntryOf(CKombKBRec* combination, CKsRecord* loadCase)
{
    CKsRecordList* entries = combination ? combination->GetEntries() : nullptr;
    for (int i = 0; entries && i < entries->GetCount(); ++i)
        if (entries->GetRecord(i)->GetFieldRecord(CEnkKombKsRec::fieldLoadCase) == loadCase)
            return true;
    return false;
}

int CKombinasjonerKBList::TakeIntoGenerated(CLastKBRec* loadCase, std::vector<std::string>& leftOut)
{
    int taken = 0;
    for (int i = 0; loadCase && i < GetCount(); ++i) {
        CKombKBRec* combination = GetCombination(i);
        if (!combination || HasEntryOf(combination, loadCase))
            continue;
        const int type = combination->GetType();
        if (type == KsCalcType::notCalculated)
            continue;
        const bool generatedType = type == KsCalcType::ultimate || KsCalcType::IsServiceability(type);
        if (!combination->IsGenerated() || !generatedType) {
            // The user's own combination: its factors are the user's, and so is the choice.
            leftOut.push_back(combination->GetName());
            continue;
        }
        // Where the generator cannot tell the dominant case (a renamed combination), 6.10a's
        // γ_G,sup is taken: ξ·γ_G,sup of 6.10b is never larger.
        const unsigned flags = KsCalcType::IsServiceability(type) && g_checkedServiceabilityStores
                                   ? KsChange::checkBefore | KsChange::checkAfter
                                   : 0u;
        if (AddEntry(combination, type, GeneratedDominant(combination), loadCase, flags))
            ++taken;
        else
            leftOut.push_back(combination->GetName());
    }
    return taken;
}

template <class Op>
int CKombinasjonerKBList::ForEachDominant(Op op)
{
    int handled = 0;
    CKsRecordList* loadCases = LoadCases();
    for (int i = 0; loadCases && i < loadCases->GetCount(); ++i) {
        auto* loadCase = dynamic_cast<CLastKBRec*>(loadCases->GetRecord(i));
        if (!loadCase || !loadCase->IsDominant())
            continue;
        if (loadCase->GetCategory() == TekLoadCategory::selfWeight) {
            const std::string text = KsStringTable::Load(msgSelfWeightDominant);
            KsMessageBox(text.empty() ? selfWeightDominantText : text, KsMb::ok);
            continue;
        }
        op(loadCase);
        ++handled;
    }
    return handled;
}

int CKombinasjonerKBList::GenerateUlsCombinations()
{
    RemoveGenerated(false);
    AddEntries(AppendGenerated("Ingen dominerende", KsCalcType::ultimate), KsCalcType::ultimate, nullptr);
    bool variableDominant = false;
    const int made = ForEachDominant([&](CLastKBRec* dominant) {
        AddEntries(AppendGenerated(dominant->GetName() + " er dominerende", KsCalcType::ultimate),
                   KsCalcType::ultimate, dominant);
        variableDominant = variableDominant || dominant->GetCategory() > TekLoadCategory::selfWeight;
    });
    if (!variableDominant)
        TellMissingDominant();
    return 1 + made;
}

// Without a dominant variable load "Ingen dominerende" (6.10a) alone may be less than 6.10b with
// a leading variable load: the user is told which of those were not made.
void CKombinasjonerKBList::TellMissingDominant()
{
    std::string missing;
    CKsRecordList* loadCases = LoadCases();
    for (int i = 0; loadCases && i < loadCases->GetCount(); ++i)
        if (auto* loadCase = dynamic_cast<CLastKBRec*>(loadCases->GetRecord(i));
            loadCase && loadCase->GetCategory() > TekLoadCategory::selfWeight)
            missing += "\n" + loadCase->GetName() + " er dominerende";
    if (missing.empty())
        return;
    const std::string text = KsStringTable::Load(msgNoDominantVariable);
    KsMessageBox((text.empty() ? noDominantVariableText : text) + missing, KsMb::ok);
}

int CKombinasjonerKBList::GenerateSlsCombinations()
{
    const unsigned flags = g_checkedServiceabilityStores ? KsChange::checkBefore | KsChange::checkAfter : 0u;
    RemoveGenerated(true);
    AddEntries(AppendGenerated("Tilnærmet permanent", KsCalcType::quasiPermanent, flags),
               KsCalcType::quasiPermanent, nullptr, flags);
    return 1 + 2 * ForEachDominant([&](CLastKBRec* dominant) {
        CKombKBRec* characteristic = AppendGenerated(dominant->GetName() + " er dominerende. Karakteristisk",
                                                     KsCalcType::characteristic, flags);
        CKombKBRec* frequent = AppendGenerated(dominant->GetName() + " er dominerende. Ofte forekommende" + g_frequentNameEnding,
                                               KsCalcType::frequent, flags);
        AddEntries(characteristic, KsCalcType::characteristic, dominant, flags);
        AddEntries(frequent, KsCalcType::frequent, dominant, flags);
    });
}

bool CKombinasjonerKBList::RemoveLoadCaseFromCombinations(CKsRecord* loadCase)
{
    bool asked = false, remove = false;
    for (int i = 0; i < GetCount(); ++i)
        if (CKombKBRec* combination = GetCombination(i);
            combination && !combination->RemoveLoadCaseEntries(loadCase, asked, remove))
            return false;
    return true;
}

template <class Pred>
int CKombinasjonerKBList::IndexAmong(CKsRecord* combination, Pred pred)
{
    int position = 0;
    for (int i = 0; i < GetCount(); ++i) {
        CKsRecord* other = GetRecord(i);
        const int type = other->GetFieldInt(CKombKsRec::fieldType);
        if (!pred(type))
            continue;
        if (other == combination)
            return position;
        ++position;
    }
    return -1;
}

int CKombinasjonerKBList::GetCalculatedIndex(CKsRecord* combination)
{
    return IndexAmong(combination, [](int type) { return type != KsCalcType::notCalculated; });
}

int CKombinasjonerKBList::GetUlsIndex(CKsRecord* combination)
{
    return IndexAmong(combination, [](int type) { return KsCalcType::ExtremesIndex(type) == 0; });
}

int CKombinasjonerKBList::GetSlsIndex(CKsRecord* combination)
{
    return IndexAmong(combination, [](int type) { return KsCalcType::IsServiceability(type); });
}

KsDataObject* CKombinasjonerKBList::CreateClipboardData()
{
    KsArchive ar;
    ar.WriteInt32(GetCount());
    for (int i = 0; i < GetCount(); ++i)
        if (CKombKBRec* combination = GetCombination(i))
            combination->WriteToArchive(ar);
    return KsBeamClipboard::MakeDataObject(KsBeamClipboard::allCombinations, ar);
}

bool CKombinasjonerKBList::PasteRecord(const std::string& block)
{
    return KsBeamClipboard::ReadBlock(block, [this](KsArchive& ar) {
        if (auto* combination = dynamic_cast<CKombKBRec*>(GetAt(AddTail(nullptr))))
            combination->ReadFromArchive(ar);
    });
}

void CKombinasjonerKBList::Paste(KsDataObject* data)
{
    if (!data)
        return;
    if (const std::string* all = data->GetData(KsBeamClipboard::Format(KsBeamClipboard::allCombinations))) {
        // Each combination is at least two row counts long.
        KsBeamClipboard::ReadListBlock(
            *all, 8, [this] { if (GetCount() > 0) RemoveAll(); },
            [this](KsArchive& ar) {
                if (auto* combination = dynamic_cast<CKombKBRec*>(GetAt(AddTail(nullptr))))
                    combination->ReadFromArchive(ar);
            });
        return;
    }
    if (const std::string* one = data->GetData(KsBeamClipboard::Format(KsBeamClipboard::oneCombination)))
        PasteRecord(*one);
}

// Tree and views ---------------------------------------------------------------------------------

CKsChangeView* CKombinasjonerKBList::GetChangeView(int index, bool existingOnly)
{
    if (index != 0 && index != 1)
        return nullptr;
    const bool made = KsBeamViews::WillMake(this, index, existingOnly);
    CKsChangeView* view = CKsRecordList::GetChangeView(index, existingOnly);
    if (!made || !view)
        return view;
    KsBeamViews::Setup(view, index == 0 ? "CKombinasjonerKBListView" : "CKombResultKBListView", 0,
                       KsBeamViews::inputFrame, KsBeamViews::graphicFlags);
    if (index == 0) {
        view->AddClipboardFormat(KsBeamClipboard::Format(KsBeamClipboard::allCombinations));
        view->AddClipboardFormat(KsBeamClipboard::Format(KsBeamClipboard::oneCombination));
    }
    return view;
}

bool CKombinasjonerKBList::CanCopy(CKsChangeView* view)
{
    return view && IndexOfChangeView(view) == 0;
}

CTovTreeNode* CKombinasjonerKBList::CreateTreeNode(int treeKind)
{
    return treeKind == 0 || treeKind == 1 ? new CTovListNode : nullptr;
}

int CKombinasjonerKBList::GetCalcState()
{
    return KsBeamViews::InputStatus(this, 38);
}
