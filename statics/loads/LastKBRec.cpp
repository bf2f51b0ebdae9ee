#include "LastKBRec.h"

#include "KombKsRec.h"

#include "Administrators.h"
#include "ColumnLayouts.h"
#include "EnkLastKsRec.h"
#include "JevnLastKBRec.h"
#include "KnuteKsElem.h"
#include "KsColInfo.h"
#include "KsDataObject.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsStringTable.h"
#include "KsUserInterface.h"
#include "KsViewInterfaces.h"
#include "LasterKBList.h"
#include "MomentLastKBRec.h"
#include "NormalLastKBRec.h"
#include "PunktLastKBRec.h"
#include "ResultRecords.h"
#include "StaticsCompare.h"
#include "StavKsElem.h"
#include "TekKjoringRec.h"
#include "TekNasjonal.h"
#include "TrapesLastKBRec.h"

KS_IMPLEMENT_SERIAL(CLastKBRec, CLastKsRec, 510)

namespace {
const char* const releaseSpanText = "Dette feltet har laster. Skal disse lastene slettes?";
constexpr int lastCategory = TekLoadCategory::temperature;

CEnkLastKsRec* MakeLoadOfKind(int kind)
{
    switch (kind) {
    case CEnkLastKsRec::kindPoint: return new CPunktLastKBRec;
    case CEnkLastKsRec::kindMoment: return new CMomentLastKBRec;
    case CEnkLastKsRec::kindTrapezoid: return new CTrapesLastKBRec;
    // Not made where the program has no axial force: a file or paste with one is refused.
    case CEnkLastKsRec::kindAxial: return CEnkLastKsRec::IsKindOffered(kind) ? new CNormalLastKBRec : nullptr;
    default: return new CJevnLastKBRec;  // 0, the unused 4 and 5, and any other
    }
}
}

bool CLastKBRec::CheckVersion(int& loadFlags)
{
    if (!CLastKsRec::CheckVersion(loadFlags))
        return false;
    if (GetDocument() && GetFileVersion() < firstVersionWithCategory)
        loadFlags |= KsLoad::fieldByField;
    return true;
}

bool CLastKBRec::IsFieldStored(int id)
{
    if (GetDocument()) {
        const int version = GetFileVersion();
        if (id == fieldKind && version < firstVersionWithKind)
            return false;
        if ((id == fieldCategory || id == fieldDominant) && version < firstVersionWithCategory)
            return false;
    }
    return CLastKsRec::IsFieldStored(id);
}

void CLastKBRec::DescribeFields(CKsDataExchange* pDX)
{
    using namespace KsField;
    CLastKsRec::DescribeFields(pDX);
    RedefineStringField(pDX, fieldName, hasDefault, 0, "Navn på lasttilfelle");
    AddIntField(pDX, &m_nKind, fieldKind, hasDefault, 0, nullptr, 0);
    AddIntField(pDX, &m_nCategory, fieldCategory, hasDefault | fixedLower | fixedUpper | userLower | userUpper, 0,
                nullptr, TekLoadCategory::notGenerated, 0, lastCategory, 0, lastCategory);
    AddBoolField(pDX, &m_bDominant, fieldDominant, hasDefault, 0, 0);
}

CKsRecord* CLastKBRec::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    if (list && (list == GetLoads() || list == GetSplitLoads()))
        return MakeLoadOfKind(typeValue);
    return CLastKsRec::CreateListRecord(list, typeValue, fieldId);
}

bool CLastKBRec::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    if (id == fieldName && value)
        if (CKsRecordList* list = GetOwnerList()) {
            const std::string& name = *static_cast<std::string*>(value);
            const bool typedBefore = (flags & KsChange::checkBefore) && (flags & KsChange::fromView);
            if (typedBefore && !list->IsNameUnique(this, fieldName, name))
                return false;
            // A name that arrives otherwise (pasted, generated) is reported but kept.
            if (flags & KsChange::checkAfter)
                list->IsNameUnique(this, fieldName, name);
        }
    return CLastKsRec::OnFieldChanged(value, flags, destination, id);
}

void CLastKBRec::InsertLoadSections(CStavKsElem* member, float tolerance, CKsRecord* geometry)
{
    CKsRecordList* loads = GetLoads();
    for (int i = 0; member && loads && i < loads->GetCount(); ++i) {
        auto* load = dynamic_cast<CEnkLastKsRec*>(loads->GetRecord(i));
        if (!load || load->GetSpan() != member)
            continue;
        const int kind = load->GetKind();
        if (kind == CEnkLastKsRec::kindPoint || kind == CEnkLastKsRec::kindMoment ||
            kind == CEnkLastKsRec::kindAxial)
            member->InsertSectionsAround(load->GetX1(), tolerance, geometry);
    }
}

CTekKjoringRec* CLastKBRec::GetFactorSource()
{
    return dynamic_cast<CTekKjoringRec*>(GetParentRecord());
}

bool CLastKBRec::GetCombinationEntry(int type, CLastKBRec* dominant, float& gammaMax, float& gammaMin, float& psi,
                                     int& entryKind)
{
    const int category = GetCategory();
    CTekKjoringRec* source = category != TekLoadCategory::notGenerated ? GetFactorSource() : nullptr;
    if (!source)
        return false;
    float sup = 0, inf = 0, factor = 0;
    if (!source->GetPartialFactors(type, category, dominant ? 1 : 0, sup, inf) ||
        !source->GetPsi(type, category, dominant == this ? 1 : 0, factor))
        return false;
    gammaMax = sup;
    gammaMin = inf;
    psi = factor;
    // Imposed loads of floors, categories A to G, take the most unfavourable arrangement span by
    // span (EN 1991-1-1 6.2.1 (1)P); roofs, snow, wind and temperature act as one.
    if (category == TekLoadCategory::selfWeight)
        entryKind = CEnkKombKsRec::kindPermanent;
    else if (category >= TekLoadCategory::domestic && category <= TekLoadCategory::mediumVehicles)
        entryKind = CEnkKombKsRec::kindVariableBySpan;
    else
        entryKind = CEnkKombKsRec::kindVariable;
    return true;
}

bool CLastKBRec::ClipAtNormalForce(CKsRecord* span, float x, float& xEnd)
{
    bool clipped = false;
    CKsRecordList* loads = GetLoads();
    for (int i = 0; loads && i < loads->GetCount(); ++i) {
        auto* load = dynamic_cast<CEnkLastKsRec*>(loads->GetRecord(i));
        if (!load || load->GetKind() != CEnkLastKsRec::kindAxial || load->GetSpan() != span)
            continue;
        const float p = load->GetX1();  // mm
        if (p > x && !IsNearlyEqual(p, x) && p < xEnd && !IsNearlyEqual(p, xEnd)) {
            xEnd = p;
            clipped = true;
        }
    }
    return clipped;
}

bool CLastKBRec::ReleaseSpan(CStavKsElem* span, bool& asked, bool& remove)
{
    CKsRecordList* loads = GetLoads();
    for (int i = loads ? loads->GetCount() - 1 : -1; span && i >= 0; --i) {
        if (loads->GetRecord(i)->GetFieldRecord(CEnkLastKsRec::fieldSpan) != span)
            continue;
        if (!asked) {
            asked = true;
            const std::string text = KsStringTable::Load(msgReleaseSpan);
            const int answer = KsMessageBox(text.empty() ? releaseSpanText : text,
                                            KsMb::yesNoCancel | KsMb::iconQuestion);
            if (answer == KsMb::idCancel)
                return false;
            remove = answer == KsMb::idYes;
        }
        if (remove)
            loads->RemoveAtIndex(i);
    }
    return true;
}

bool CLastKBRec::ComputeSupportForces()
{
    const bool copy = IsCalculationCopy();
    CKsRecordList* members = KsModel::RootList(this, copy ? KsList::elementCopies : KsList::spans);
    CKsRecordList* nodes = KsModel::RootList(this, copy ? KsList::nodeCopies : KsList::nodes);
    for (int j = 0; nodes && j < nodes->GetCount(); ++j)
        if (auto* node = dynamic_cast<CKnuteKsElem*>(nodes->GetRecord(j)))
            if (auto* record = dynamic_cast<COpplLKreftRec*>(node->FindLoadCaseSupportForces(this)))
                record->ResetResult();
    bool ok = true;
    for (int k = 0; members && k < members->GetCount(); ++k) {
        auto* member = dynamic_cast<CStavKsElem*>(members->GetRecord(k));
        CKsMatrise* table = member ? member->GetEndForceMatrix(this, CKsEndKreftRec::tableColumns) : nullptr;
        if (!table) {
            ok = false;
            continue;
        }
        for (int end = 0; end < 2; ++end) {
            auto* node = dynamic_cast<CKnuteKsElem*>(
                member->GetFieldRecord(end == 0 ? CStavKsElem::fieldStartNode : CStavKsElem::fieldEndNode));
            if (auto* record = node ? dynamic_cast<COpplLKreftRec*>(node->FindLoadCaseSupportForces(this)) : nullptr)
                ok = KsResultList::AddEndForceRow(record, *table, end) && ok;
        }
    }
    return ok;
}

void CLastKBRec::WriteToArchive(KsArchive& ar)
{
    CLastKBInfo row;
    row.SetLoadCase(this);
    row.WriteRows(ar);
    if (IsSelfWeightCase())
        return;
    CEnkLastKBInfo loads;
    loads.SetLoadCase(this);
    loads.WriteRows(ar);
}

void CLastKBRec::ReadFromArchive(KsArchive& ar)
{
    CLastKBInfo row;
    row.SetLoadCase(this);
    row.ReadRowsOverwrite(ar);
    if (IsSelfWeightCase())
        return;
    CEnkLastKBInfo loads;
    loads.SetLoadCase(this);
    loads.ReadRowsReplace(ar);
}

KsDataObject* CLastKBRec::CreateClipboardData()
{
    KsArchive ar;
    ar.WriteInt32(IsSelfWeightCase() ? 1 : 0);
    WriteToArchive(ar);
    return KsBeamClipboard::MakeDataObject(KsBeamClipboard::oneLoadCase, ar);
}

void CLastKBRec::Paste(KsDataObject* data)
{
    const std::string* bytes = data ? data->GetData(KsBeamClipboard::Format(KsBeamClipboard::oneLoadCase)) : nullptr;
    if (auto* list = dynamic_cast<CLasterKBList*>(GetOwnerList()); list && bytes)
        list->PasteFromHandle(*bytes);
}

// Tree and views ---------------------------------------------------------------------------------

CKsChangeView* CLastKBRec::GetChangeView(int index, bool existingOnly)
{
    const bool made = KsBeamViews::WillMake(this, index, existingOnly);
    CKsChangeView* view = CLastKsRec::GetChangeView(index, existingOnly);
    if (!made || !view)
        return view;
    auto* list = dynamic_cast<CLasterKBList*>(GetOwnerList());
    KsBeamViews::Setup(view, list ? list->GetLoadCaseViewClass() : "CLastKBAlfaView", 0, KsBeamViews::inputFrame,
                       0x4003F);
    view->AddClipboardFormat(KsBeamClipboard::Format(KsBeamClipboard::oneLoadCase));
    return view;
}

CTovTreeNode* CLastKBRec::CreateTreeNode(int)
{
    return new CTovListItemNode;
}

int CLastKBRec::GetCalcState()
{
    return Validate() == 0 ? 1 : 0;
}
