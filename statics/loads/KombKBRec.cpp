#include "KombKBRec.h"
#include "StatBjelkKsRec.h"

#include "Administrators.h"
#include "ColumnLayouts.h"
#include "KombinasjonerKBList.h"
#include "KsDataObject.h"
#include "KsColInfo.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "StaBjeBerRec.h"
#include "KsRecordList.h"
#include "KsUserInterface.h"
#include "KsViewInterfaces.h"

#include <iterator>
#include <memory>

KS_IMPLEMENT_SERIAL(CKombKBRec, CKombKsRec, 510)

namespace {
const char* const removeEntriesText = "Denne lasten ingår i kombinasjoner. Skal de fjernes fra disse?";

// String 2609 + type, for the types -1 (and -2) to 3.
const char* const g_typeTexts[] = {
    "Beregnes ikke", "Brudd", "Karakteristisk (Bruksgrense)", "Ofte forekommende (Bruksgrense)",
    "Tilnærmet permanent (Bruksgrense)",
};
}

bool CKombKBRec::CheckVersion(int& loadFlags)
{
    if (!CKombKsRec::CheckVersion(loadFlags))
        return false;
    if (GetDocument() && GetFileVersion() < firstVersionWithGenerated)
        loadFlags |= KsLoad::fieldByField;
    return true;
}

bool CKombKBRec::IsFieldStored(int id)
{
    if (id == fieldGenerated && GetDocument() && GetFileVersion() < firstVersionWithGenerated)
        return false;
    return CKombKsRec::IsFieldStored(id);
}

void CKombKBRec::DescribeFields(CKsDataExchange* pDX)
{
    CKombKsRec::DescribeFields(pDX);
    RedefineStringField(pDX, fieldName, KsField::hasDefault, 0, "Navn på lastkombinasjon");
    AddBoolField(pDX, &m_bGenerated, fieldGenerated, KsField::hasDefault, 0, 0);
}

bool CKombKBRec::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    if (id == fieldName && value)
        if (CKsRecordList* list = GetOwnerList()) {
            const std::string& name = *static_cast<std::string*>(value);
            const bool typedBefore = (flags & KsChange::checkBefore) && (flags & KsChange::fromView);
            if (typedBefore && !list->IsNameUnique(this, fieldName, name))
                return false;
            if (flags & KsChange::checkAfter)
                list->IsNameUnique(this, fieldName, name);
        }
    return CKombKsRec::OnFieldChanged(value, flags, destination, id);
}

int CKombKBRec::Validate()
{
    return CKombKsRec::Validate() != 0 ? msgInvalidEntry : 0;
}

bool CKombKBRec::RemoveLoadCaseEntries(CKsRecord* loadCase, bool& asked, bool& remove)
{
    CKsRecordList* entries = GetEntries();
    for (int i = entries ? entries->GetCount() - 1 : -1; loadCase && i >= 0; --i) {
        if (entries->GetRecord(i)->GetFieldRecord(CEnkKombKsRec::fieldLoadCase) != loadCase)
            continue;
        if (!asked) {
            asked = true;
            const int answer = KsMessageBox(removeEntriesText, KsMb::yesNoCancel | KsMb::iconQuestion);
            if (answer == KsMb::idCancel)
                return false;
            remove = answer == KsMb::idYes;
        }
        if (remove)
            entries->RemoveAtIndex(i);
    }
    return true;
}

std::string CKombKBRec::GetTypeText(int type)
{
    if (KsBeamProgram* program = KsBeamProgram::Installed())
        if (const char* own = program->CombinationTypeText(type))
            return own;
    // The design programs' fire combination; a plain beam document never has one.
    if (type == KsCalcType::fire)
        return "Brann";
    if (type == KsCalcType::notCalculated)
        type = -1;
    const int index = type + 1;
    return index >= 0 && index < static_cast<int>(std::size(g_typeTexts)) ? g_typeTexts[index] : std::string();
}

CKombKBInfo* CKombKBRec::CreateLayout()
{
    return new CKombKBInfo;
}

void CKombKBRec::WriteToArchive(KsArchive& ar)
{
    std::unique_ptr<CKombKBInfo> layout(CreateLayout());
    layout->SetCombination(this, this);
    layout->WriteRows(ar);
    CEnkKombKBInfo entries;
    entries.SetCombination(this, true);
    entries.WriteRows(ar);
}

void CKombKBRec::ReadFromArchive(KsArchive& ar)
{
    std::unique_ptr<CKombKBInfo> layout(CreateLayout());
    layout->SetCombination(this, this);
    layout->ReadRowsOverwrite(ar);
    CEnkKombKBInfo entries;
    entries.SetCombination(this, true);
    entries.ReadRowsReplace(ar);
    Validate();
}

KsDataObject* CKombKBRec::CreateClipboardData()
{
    KsArchive ar;
    WriteToArchive(ar);
    return KsBeamClipboard::MakeDataObject(KsBeamClipboard::oneCombination, ar);
}

void CKombKBRec::Paste(KsDataObject* data)
{
    const std::string* bytes = data ? data->GetData(KsBeamClipboard::Format(KsBeamClipboard::oneCombination)) : nullptr;
    if (auto* list = dynamic_cast<CKombinasjonerKBList*>(GetOwnerList()); list && bytes)
        list->PasteRecord(*bytes);
}

// Tree and views ---------------------------------------------------------------------------------

CKsChangeView* CKombKBRec::GetChangeView(int index, bool existingOnly)
{
    const char* form = nullptr;
    switch (index) {
    case 0: form = "CKombKBAlfaView"; break;
    case 1:
    case 3: form = "CFeltKreftKBAlfaView"; break;
    case 4: form = "CFeltKreftHorKBAlfaView"; break;
    case 5: form = "CForskyFeltKBAlfaView"; break;
    case 6: form = "COpplKKreftKBAlfaView"; break;
    default: return nullptr;
    }
    const bool made = KsBeamViews::WillMake(this, index, existingOnly);
    CKsChangeView* view = CKombKsRec::GetChangeView(index, existingOnly);
    if (!made || !view)
        return view;
    if (index == 0) {
        KsBeamViews::Setup(view, form, 0, KsBeamViews::inputFrame, KsBeamViews::graphicFlags);
        view->AddClipboardFormat(KsBeamClipboard::Format(KsBeamClipboard::oneCombination));
    } else {
        KsBeamViews::Setup(view, form, index == 1 ? 2u : 0u, KsBeamViews::resultFrame, KsBeamViews::graphicFlags, 2);
    }
    return view;
}

bool CKombKBRec::CanCopy(CKsChangeView* view)
{
    return view && IndexOfChangeView(view) == 0;
}

bool CKombKBRec::CanCut(CKsChangeView* view)
{
    return view && IndexOfChangeView(view) == 0;
}

// The result nodes are the beam editor's; without it they are plain list nodes.
CTovTreeNode* CKombKBRec::CreateTreeNode(int treeKind)
{
    switch (treeKind) {
    case 0: return new CTovListItemNode;
    case 1: return KsNewTreeNode("CStatKombItemNode", KS_RUNTIME_CLASS(CTovListNode));
    case 3: return KsNewTreeNode("CTovFeltNode", KS_RUNTIME_CLASS(CTovListNode));
    case 4:
    case 5:
    case 6: return new CTovTreeNode;
    default: return nullptr;
    }
}

int CKombKBRec::GetDataStatus(CKsChangeView* view)
{
    const int state = KsBeamViews::CalcState(this);
    switch (view ? IndexOfChangeView(view) : -1) {
    case 0: return Validate() == 0 ? 1 : 0;
    case 1:
    case 3:
    case 4:
    case 6: return state & CStaBjeBerRec::staticsValid;
    case 5:
        return KsCalcType::IsServiceability(KsModel::CombinationType(this)) ? state & CStaBjeBerRec::displacementsValid
                                                                             : 0;
    default: return 0;
    }
}
