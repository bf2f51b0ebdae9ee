#include "LasterKBList.h"

#include "Administrators.h"
#include "ColumnLayouts.h"
#include "EgenLastKBRec.h"
#include "EnkLastKsRec.h"
#include "KombinasjonerKBList.h"
#include "KsDataObject.h"
#include "KsDocument.h"
#include "KsModelIds.h"
#include "KsStringTable.h"
#include "KsUndo.h"
#include "KsUserInterface.h"
#include "KsViewInterfaces.h"
#include "LastKBRec.h"
#include "StatBjelkKsRec.h"
#include "StavKsElem.h"
#include "SpanNames.h"
#include "StavAvsVariabRec.h"
#include "TekNasjonal.h"

#include <vector>

KS_IMPLEMENT_SERIAL(CLasterKBList, CKsRecordList, 510)

namespace {
// Why the self-weight cannot be computed: spans without a section (named after the text), no
// density.
constexpr int msgSelfWeightNeedsSections = 1897;
constexpr int msgSelfWeightNeedsDensity = 1899;

// A span whose self-weight cannot be computed for want of a section somewhere along it.
bool lacksSection(CStavKsElem* span)
{
    CKsRecordList* segments = span->GetList(KsList::segments);
    if (!segments || segments->GetCount() == 0 || !span->GetGeometryAt(0.0f, true))
        return true;
    for (int i = 0; i < segments->GetCount(); ++i)
        if (!segments->GetRecord(i)->GetFieldRecord(CStavAvsVariabRec::fieldGeometry))
            return true;
    return false;
}

const char* const selfWeightLeftOutText =
    "Beregnet egenvekt er ikke med i disse lastkombinasjonene:%s\n\n"
    "Legg den inn i hver av dem som permanent last (Lastkombinasjon, ny rad i kombinasjonen), "
    "eller lag kombinasjonene med Generer.";
}
KS_IMPLEMENT_SERIAL(CEnkLastKBList, CKsRecordList, 510)

CLastKBRec* CLasterKBList::GetLoadCase(int index)
{
    return index >= 0 && index < GetCount() ? dynamic_cast<CLastKBRec*>(GetRecord(index)) : nullptr;
}

bool CLasterKBList::CanRemoveRecord(CKsRecord* record)
{
    if (!CKsRecordList::CanRemoveRecord(record))
        return false;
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
    if (added && RecomputeSelfWeight()) {
        // The self-weight is a permanent load: a generation takes it as one, and the
        // combinations generated before it take it now, in the same undo step.
        added->ChangeFieldInt(TekLoadCategory::selfWeight, 0, nullptr, CLastKBRec::fieldCategory);
        std::vector<std::string> leftOut;
        CStatBjelkKsRec* root = AsStatBjelkKsRec(GetOwnerRecord());
        if (auto* combinations = dynamic_cast<CKombinasjonerKBList*>(root ? root->GetList(KsList::combinations) : nullptr))
            combinations->TakeIntoGenerated(added, leftOut);
        if (undo)
            undo->EndAction();
        if (!leftOut.empty())
            TellSelfWeightLeftOut(leftOut);
        return true;
    }
    const bool density = added && added->ReadMaterialDensity();
    {
        KsUndoCounterScope locked(undo, &CKsUndoList::m_nLockCount);
        RemoveSelfWeightCase();
    }
    if (undo)
        undo->AbortAction();
    // A command that does nothing says why: no density, or the spans that have no section.
    if (added) {
        CStatBjelkKsRec* root = AsStatBjelkKsRec(GetOwnerRecord());
        const std::string spans = KsSpanNames::Numbers(root ? root->GetList(KsList::spans) : nullptr, lacksSection);
        KsMessageBox(density ? KsSpanNames::Naming(KsStringTable::Load(msgSelfWeightNeedsSections), spans)
                             : KsStringTable::Load(msgSelfWeightNeedsDensity),
                     KsMb::ok | KsMb::iconInformation);
    }
    return false;
}

void CLasterKBList::TellSelfWeightLeftOut(const std::vector<std::string>& combinations)
{
    std::string names;
    for (const std::string& name : combinations)
        names += "\n" + name;
    std::string text = KsStringTable::Load(msgSelfWeightLeftOut);
    if (text.empty())
        text = selfWeightLeftOutText;
    // The names stand where the text has its %s.
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, names);
    else
        text += names;
    KsMessageBox(text, KsMb::ok | KsMb::iconInformation);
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
    bool ok = selfWeight->ReadMaterialDensity();
    CStatBjelkKsRec* root = AsStatBjelkKsRec(GetOwnerRecord());
    CKsRecordList* spans = root ? root->GetList(KsList::spans) : nullptr;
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
    for (int i = 0; i < GetCount(); ++i)
        if (CLastKBRec* loadCase = GetLoadCase(i))
            clipped = loadCase->ClipAtNormalForce(span, x, xEnd) || clipped;
    return clipped;
}

bool CLasterKBList::ReleaseSpan(CStavKsElem* span)
{
    bool asked = false, remove = false;
    for (int i = 0; i < GetCount(); ++i)
        if (CLastKBRec* loadCase = GetLoadCase(i); loadCase && !loadCase->ReleaseSpan(span, asked, remove))
            return false;
    return true;
}

KsDataObject* CLasterKBList::CreateClipboardData()
{
    KsArchive ar;
    ar.WriteInt32(GetCount());
    for (int i = 0; i < GetCount(); ++i)
        if (CLastKBRec* loadCase = GetLoadCase(i)) {
            ar.WriteInt32(loadCase->IsSelfWeightCase() ? 1 : 0);
            loadCase->WriteToArchive(ar);
        }
    return KsBeamClipboard::MakeDataObject(KsBeamClipboard::allLoadCases, ar);
}

void CLasterKBList::PasteCase(KsArchive& ar)
{
    const bool selfWeight = ar.ReadInt32() != 0;
    if (selfWeight && HasSelfWeightCase()) {
        // Only one computed self-weight case is kept up to date; a second would stay without
        // loads. The one there stays, the copied row is read over.
        CLastKBInfo row;
        row.SetLoadCase(nullptr);
        row.ReadRowsReplace(ar);
        return;
    }
    auto* loadCase = dynamic_cast<CLastKBRec*>(GetAt(AddTail(selfWeight ? new CEgenLastKBRec : nullptr)));
    if (!loadCase)
        ar.Fail(KsArchiveException::generic);
    loadCase->ReadFromArchive(ar);
    if (selfWeight)
        RecomputeSelfWeight();
}

namespace {
constexpr int idPasteAction = 27455;  // "Lim inn"

// Reads a pasted block inside an undo action, the caller's or, where a load kind may be refused,
// one of its own. A block cut short keeps the cases read before the fault; one with a load of a
// kind this program has none of leaves the load cases as they were.
template <class Read>
bool pasteWhole(CKsUndoList* undo, Read read)
{
    const bool own = undo && !undo->GetCurrentAction() &&
                     KsBeamProgram::IsOmitted(KsBeamProgram::Omitted::axialForce) &&
                     undo->BeginAction(idPasteAction);
    const int refused = CEnkLastKsRec::RefusedPastes();
    const bool ok = read();
    if (!ok && CEnkLastKsRec::RefusedPastes() != refused && undo && undo->GetCurrentAction() &&
        undo->GetState() == CKsUndoList::recording)
        undo->AbortAction();
    else if (own)
        undo->EndAction();
    return ok;
}
}

bool CLasterKBList::PasteFromHandle(const std::string& block)
{
    return pasteWhole(GetUndoList(), [&] {
        return KsBeamClipboard::ReadBlock(block, [this](KsArchive& ar) { PasteCase(ar); });
    });
}

void CLasterKBList::Paste(KsDataObject* data)
{
    if (!data)
        return;
    if (const std::string* all = data->GetData(KsBeamClipboard::Format(KsBeamClipboard::allLoadCases))) {
        // Each case is at least its flag and a row count.
        pasteWhole(GetUndoList(), [&] {
            return KsBeamClipboard::ReadListBlock(
                *all, 8, [this] { if (GetCount() > 0) RemoveRangeAt(0, GetCount()); },
                [this](KsArchive& ar) { PasteCase(ar); });
        });
        return;
    }
    if (const std::string* one = data->GetData(KsBeamClipboard::Format(KsBeamClipboard::oneLoadCase)))
        PasteFromHandle(*one);
}

// Tree and views ---------------------------------------------------------------------------------

CKsChangeView* CLasterKBList::GetChangeView(int index, bool existingOnly)
{
    const bool made = KsBeamViews::WillMake(this, index, existingOnly);
    CKsChangeView* view = CKsRecordList::GetChangeView(index, existingOnly);
    if (!made || !view)
        return view;
    KsBeamViews::SetupListView(view, "CLasterKBListView", KsBeamClipboard::Format(KsBeamClipboard::allLoadCases),
                               KsBeamClipboard::Format(KsBeamClipboard::oneLoadCase));
    return view;
}

CTovTreeNode* CLasterKBList::CreateTreeNode(int)
{
    return new CTovListNode;
}

int CLasterKBList::GetCalcState()
{
    return KsBeamViews::InputStatus(this, 32);
}
