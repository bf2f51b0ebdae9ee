#include "KombStlBjRec.h"

#include "Administrators.h"
#include "DimKombItemNode.h"
#include "KsArchive.h"
#include "KsColInfo.h"
#include "KsDataObject.h"
#include "KsDocument.h"
#include "KsExceptions.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsUndo.h"
#include "KsViewInterfaces.h"
#include "StalBjelkStavElem.h"
#include "StatBjelkKsRec.h"
#include "VertraModel.h"

#include <memory>

KS_IMPLEMENT_SERIAL(CKombinDimensKBList, CKombinasjonerKBList, 510)
KS_IMPLEMENT_SERIAL(CKombStlBjRec, CKombKBRec, 510)
KS_IMPLEMENT_DYNAMIC(CKombStlBjInfo, CKombKBInfo)
KS_IMPLEMENT_DYNAMIC(CStalBjelkCFaktInfo, CKsSpreadInfo)

namespace {
constexpr int idPasteAction = 27455;  // "Lim inn"

bool isDesignRoot(CKsRecord* root)
{
    CStatBjelkKsRec* beam = AsStatBjelkKsRec(root);
    return beam && beam->GetModelId() == KsVertra::modelDesign;
}

KsDataObject* steelData(KsVertra::Format format, const KsArchive& ar)
{
    auto* data = new KsDataObject;
    data->SetData(KsVertra::FormatId(format), ar.GetBytes());
    return data;
}
}  // namespace

// List ---------------------------------------------------------------------------------------------

bool CKombinDimensKBList::IsDesignModel() { return isDesignRoot(GetOwnerRecord()); }

CTovTreeNode* CKombinDimensKBList::CreateTreeNode(int treeKind)
{
    return treeKind == 2 ? new CTovListNode : CKombinasjonerKBList::CreateTreeNode(treeKind);
}

CKsChangeView* CKombinDimensKBList::GetChangeView(int treeIndex, bool existingOnly)
{
    if (treeIndex == 2) {
        // The design results of the combinations: the list whose rows open each combination's
        // results, with the curves of the extremes.
        const bool made = KsBeamViews::WillMake(this, treeIndex, existingOnly);
        CKsChangeView* view = CKsRecordList::GetChangeView(treeIndex, existingOnly);
        if (view && made)
            KsBeamViews::Setup(view, "CKombDimensKBListView", 0, "CStalKBResultGrafFrame",
                               KsBeamViews::graphicFlags);
        return view;
    }
    CKsChangeView* view = CKombinasjonerKBList::GetChangeView(treeIndex, existingOnly);
    if (view && treeIndex == 0 && !existingOnly && IsDesignModel()) {
        for (KsVertra::Format format : {KsVertra::allCombinationsFormat, KsVertra::oneCombinationFormat}) {
            bool offered = false;
            for (int f : view->GetClipboardFormats())
                offered = offered || f == KsVertra::FormatId(format);
            if (!offered)
                view->AddClipboardFormat(KsVertra::FormatId(format));
        }
    }
    return view;
}

KsDataObject* CKombinDimensKBList::CreateClipboardData()
{
    if (!IsDesignModel())
        return CKombinasjonerKBList::CreateClipboardData();
    KsArchive ar;
    ar.WriteInt32(GetCount());
    for (int i = 0; i < GetCount(); ++i)
        if (auto* combination = dynamic_cast<CKombStlBjRec*>(GetRecord(i)))
            combination->WriteClipboardRecord(ar);
    return steelData(KsVertra::allCombinationsFormat, ar);
}

template <class Read>
bool CKombinDimensKBList::PasteInOneAction(const std::string& block, Read read)
{
    CKsUndoList* undo = m_pDocument ? m_pDocument->GetUndoList() : nullptr;
    try {
        // An exception leaving the scope rolls back every store and removal of the paste.
        KsUndoActionScope action(undo, idPasteAction);
        KsArchive ar(block, {});
        read(ar);
        if (ar.Remaining() != 0)
            ar.Fail(KsArchiveException::generic);
    } catch (const KsException&) {
        KsShowPasteReadError();
        return false;
    }
    return true;
}

bool CKombinDimensKBList::PasteOneFromHandle(const std::string& block)
{
    return PasteInOneAction(block, [this](KsArchive& ar) {
        auto* combination = dynamic_cast<CKombStlBjRec*>(GetAt(AddTail(nullptr)));
        if (!combination)
            ar.Fail(KsArchiveException::generic);
        combination->ReadClipboardRecord(ar);
    });
}

void CKombinDimensKBList::Paste(KsDataObject* data)
{
    if (!data)
        return;
    if (data->HasFormat(KsBeamClipboard::Format(KsBeamClipboard::allCombinations)) ||
        data->HasFormat(KsBeamClipboard::Format(KsBeamClipboard::oneCombination))) {
        CKombinasjonerKBList::Paste(data);
        return;
    }
    if (!IsDesignModel())
        return;
    if (const std::string* all = data->GetData(KsVertra::FormatId(KsVertra::allCombinationsFormat))) {
        PasteInOneAction(*all, [this](KsArchive& ar) {
            const int count = ar.ReadInt32();
            // Each combination is at least its row count and its entries' row count.
            if (count < 0 || static_cast<std::size_t>(count) > ar.Remaining() / 8)
                ar.Fail(KsArchiveException::endOfFile);
            if (GetCount() > 0)
                RemoveAll();
            for (int i = 0; i < count; ++i) {
                auto* combination = dynamic_cast<CKombStlBjRec*>(GetAt(AddTail(nullptr)));
                if (!combination)
                    ar.Fail(KsArchiveException::generic);
                combination->ReadClipboardRecord(ar);
            }
        });
        return;
    }
    if (const std::string* one = data->GetData(KsVertra::FormatId(KsVertra::oneCombinationFormat)))
        PasteOneFromHandle(*one);
}

// Combination ------------------------------------------------------------------------------------

void CKombStlBjRec::DescribeFields(CKsDataExchange* pDX)
{
    CKombKBRec::DescribeFields(pDX);
    using namespace KsField;
    AddFloatField(pDX, &m_fTemperature, fieldTemperature, hasDefault | fixedLower | fixedUpper | userLower | userUpper,
                  0, "%.0f", 20.0f, 20.0f, 1200.0f, 20.0f, 1200.0f);
}

bool CKombStlBjRec::CheckVersion(int& loadFlags)
{
    if (!CKombKBRec::CheckVersion(loadFlags))
        return false;
    if (GetDocument() && GetFileVersion() < temperatureVersion)
        loadFlags |= KsLoad::fieldByField;
    return true;
}

bool CKombStlBjRec::IsFieldStored(int id)
{
    if (id == fieldTemperature && GetDocument() && GetFileVersion() < temperatureVersion)
        return false;
    return CKombKBRec::IsFieldStored(id);
}

CKsChangeView* CKombStlBjRec::GetChangeView(int treeIndex, bool existingOnly)
{
    if (treeIndex == 0) {
        CKsChangeView* view = CKombKBRec::GetChangeView(treeIndex, existingOnly);
        if (view && !existingOnly) {
            KsBeamViews::Setup(view, "CKombStlBjAlfaView", 0, KsBeamViews::inputFrame, KsBeamViews::graphicFlags);
            const int format = KsVertra::FormatId(KsVertra::oneCombinationFormat);
            bool offered = false;
            for (int f : view->GetClipboardFormats())
                offered = offered || f == format;
            if (!offered)
                view->AddClipboardFormat(format);
        }
        return view;
    }
    static const char* const checkViews[] = {"CStalStavVippView",    "CStalStavStyrtKnekkView", "CStalStavFriKnekkView",
                                             "CStalStavTorKnekkView", "CStalStavInterView",      "CStalStavPlakneView"};
    if (treeIndex == 2 || (treeIndex >= 7 && treeIndex <= 12)) {
        if (treeIndex == 2 && !IsDesigned())
            return nullptr;
        const bool made = KsBeamViews::WillMake(this, treeIndex, existingOnly);
        // The beam layer knows none of these: the framework makes them.
        CKsChangeView* view = CKombKsRec::GetChangeView(treeIndex, existingOnly);
        if (view && made) {
            // The summary learns the combination from the tree's selection, as the check views do.
            if (treeIndex == 2)
                KsBeamViews::Setup(view, "CStalStavResView", 0, "CStalKBResultGrafFrame", KsBeamViews::graphicFlags, 2);
            else
                KsBeamViews::Setup(view, checkViews[treeIndex - 7], 0, "CStalKBResultGrafFrame",
                                   KsBeamViews::graphicFlags, 2);
        }
        return view;
    }
    return CKombKBRec::GetChangeView(treeIndex, existingOnly);
}

CTovTreeNode* CKombStlBjRec::CreateTreeNode(int treeKind)
{
    if (treeKind == 2)
        return new CDimKombItemNode;
    if (treeKind >= 7 && treeKind <= 12)
        return new CTovListItemNode;
    return CKombKBRec::CreateTreeNode(treeKind);
}

bool CKombStlBjRec::IsDesigned(int type) { return type == KsCalcType::ultimate || type == KsCalcType::fire; }

KsDataObject* CKombStlBjRec::CreateClipboardData()
{
    if (!IsDesigned())
        return CKombKBRec::CreateClipboardData();
    KsArchive ar;
    WriteClipboardRecord(ar);
    return steelData(KsVertra::oneCombinationFormat, ar);
}

void CKombStlBjRec::Paste(KsDataObject* data)
{
    if (!data)
        return;
    if (data->HasFormat(KsBeamClipboard::Format(KsBeamClipboard::oneCombination))) {
        CKombKBRec::Paste(data);
        return;
    }
    auto* list = dynamic_cast<CKombinDimensKBList*>(GetOwnerList());
    const std::string* one = data->GetData(KsVertra::FormatId(KsVertra::oneCombinationFormat));
    if (list && one && isDesignRoot(GetRoot()))
        list->PasteOneFromHandle(*one);
}

void CKombStlBjRec::WriteClipboardRecord(KsArchive& ar)
{
    CKombStlBjInfo layout;
    layout.Bind(this, this);
    layout.WriteRows(ar);
    CEnkKombKBInfo entries;
    entries.SetCombination(this, true);
    entries.WriteRows(ar);
    if (!IsDesigned())
        return;
    CStalBjelkCFaktInfo factors;
    factors.SetCombination(GetRoot(), this);
    factors.WriteRows(ar);
}

void CKombStlBjRec::ReadClipboardRecord(KsArchive& ar)
{
    CKombStlBjInfo layout;
    layout.Bind(this, this);
    layout.ReadRowsOverwrite(ar);
    CEnkKombKBInfo entries;
    entries.SetCombination(this, true);
    entries.ReadRowsReplace(ar);
    Validate();
    if (!IsDesigned())
        return;
    // Rows by their stored count; rows beyond this document's members are read and dropped.
    CStalBjelkCFaktInfo factors;
    factors.SetCombination(GetRoot(), this);
    factors.ReadRowsOverwrite(ar);
}

// Layouts ----------------------------------------------------------------------------------------

void CKombStlBjInfo::Bind(KsObject* owner, CKsRecord* combination)
{
    SetCombination(owner, combination);
    if (combination && !m_bTemperature) {
        SetColumn(2, CKombStlBjRec::fieldTemperature, -1, nullptr);
        m_bTemperature = true;
    }
}

void CStalBjelkCFaktInfo::SetCombination(CKsRecord* root, CKsRecord* combination)
{
    CStatBjelkKsRec* beam = AsStatBjelkKsRec(root);
    m_pCombination = combination;
    if (!beam)
        return;
    if (!m_bColumns) {
        SetOwner(root);
        for (int column = 0; column < columnCount; ++column)
            SetDerivedColumn(column, CStaalKapStavRec::fieldC1 + column, nullptr);
        m_bColumns = true;
    }
    SetMainSource(beam->GetList(KsList::spans));
}

CKsRecord* CStalBjelkCFaktInfo::GetSubRecord(int column, CKsRecord* rowRecord)
{
    (void)column;
    auto* member = dynamic_cast<CStalBjelkStavElem*>(rowRecord);
    return member ? member->GetCapacityRecord(m_pCombination) : nullptr;
}
