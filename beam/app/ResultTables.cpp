#include "ResultTables.h"

#include "DisplacementResultRecords.h"
#include "ForceResultRecords.h"
#include "KombKsRec.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsResultChoice.h"
#include "KsStringTable.h"
#include "StatBjelkKsRec.h"
#include "StavKsElem.h"

KS_IMPLEMENT_DYNAMIC(CKsResultKBInfo, CKsSpreadInfo)
KS_IMPLEMENT_DYNAMIC(CFeltKreftKBInfo, CKsResultKBInfo)
KS_IMPLEMENT_DYNAMIC(CForskyFeltKBInfo, CKsResultKBInfo)
KS_IMPLEMENT_DYNAMIC(CTKombKBSnittInfo, CKsResultKBInfo)
KS_IMPLEMENT_DYNAMIC(CTOpplKKreftKBInfo, CKsResultKBInfo)
KS_IMPLEMENT_SERIAL(CStatKombItemNode, CTovListNode, 1)

namespace {
CKsRecordList* listOf(CKsRecord* record, int listId)
{
    CKsRecordList** list = record ? record->GetListRef(listId) : nullptr;
    return list ? *list : nullptr;
}

const KsResultTableVariant* g_tableVariant = nullptr;

bool hasUltimate(CStatBjelkKsRec* root)
{
    return root && (root->HasUlsCombination() || root->HasFireCombination());
}

KsResultChoice envelopeChoice(int index)
{
    KsResultChoice choice;
    choice.index = index;
    choice.caption = KsStringTable::Load(index == 0 ? KsResultChoices::ulsCaption : KsResultChoices::slsCaption);
    return choice;
}
}

// Choices -----------------------------------------------------------------------------------------

KsResultChoice KsResultChoices::OfCombination(CKsRecord* combination)
{
    KsResultChoice choice;
    choice.combination = combination;
    choice.none = combination == nullptr;
    if (combination)
        choice.caption = combination->GetFieldString(CKombKsRec::fieldName);
    return choice;
}

KsResultChoice KsResultChoices::Envelope(CStatBjelkKsRec* root, bool noneWithout)
{
    if (hasUltimate(root))
        return envelopeChoice(KsCalcType::extremesUltimate);
    if (root && root->HasSlsCombination())
        return envelopeChoice(KsCalcType::extremesServiceability);
    KsResultChoice choice = envelopeChoice(KsCalcType::extremesUltimate);
    choice.none = noneWithout;
    return choice;
}

KsResultChoice KsResultChoices::Displacements()
{
    return envelopeChoice(KsCalcType::extremesServiceability);
}

KsResultChoice KsResultChoices::Reactions(CStatBjelkKsRec* root, int viewIndex, CKsRecord* combination)
{
    if (viewIndex == 6)
        return OfCombination(combination);
    const bool ultimate = hasUltimate(root);
    const bool serviceability = root && root->HasSlsCombination();
    if (viewIndex == 1)
        return envelopeChoice(ultimate ? KsCalcType::extremesUltimate : KsCalcType::extremesServiceability);
    const bool useServiceability = !ultimate || serviceability;
    return envelopeChoice(useServiceability ? KsCalcType::extremesServiceability : KsCalcType::extremesUltimate);
}

// Columns -----------------------------------------------------------------------------------------

const KsResultTableVariant* KsResultTableVariant::Current()
{
    return g_tableVariant;
}

void KsResultTableVariant::Set(const KsResultTableVariant* variant)
{
    g_tableVariant = variant;
}

const std::vector<KsResultColumn>& KsResultColumns::VerticalSummary()
{
    static const std::vector<KsResultColumn> columns = {
        {"x", "mm", "Avstand fra venstre opplegg til maksimalt feltmoment", 1},
        {"Mf", "kNm", "Maksimalt feltmoment", 2},
        {"Vv", "kN", "Maksimal skjærkraft i venstre ende av feltet", 4},
        {"Mv", "kNm", "Maksimalt moment i venstre ende av feltet", 3},
        {"Vh", "kN", "Maksimal skjærkraft i høyre ende av feltet", 6},
        {"Mh", "kNm", "Maksimalt moment i høyre ende av feltet", 5},
        {"Mmin i kant", "", "2 stjerner hvis minste moment ikke er i kant opplegg", 7},
    };
    return columns;
}

const std::vector<KsResultColumn>& KsResultColumns::HorizontalSummary()
{
    static const std::vector<KsResultColumn> columns = {
        {"N", "kN", "Maksimal normalkraft i feltet", 8},
        {"x", "mm", "Avstand fra venstre opplegg til maksimalt feltmoment", 9},
        {"Mz+", "kNm", "Maksimalt horisontalt moment", 10},
        {"x0", "mm", "Avstand fra venstre opplegg til minste moment", 11},
        {"Mz-", "kNm", "Minimalt horisontalt moment", 12},
        {"Vy+", "kN", "Maksimal horisontal skjærkraft", 14},
        {"Vy-", "kN", "Minimal horisontal skjærkraft", 13},
    };
    return columns;
}

const std::vector<KsResultColumn>& KsResultColumns::Displacements()
{
    if (g_tableVariant)
        return g_tableVariant->displacements;
    static const std::vector<KsResultColumn> columns = {
        {"fvg", "mm", "Vertikal forskyvning fra permanente laster", 0},
        {"fvmax", "mm", "Maksimal vertikal forskyvning", 1},
        {"fvmin", "mm", "Minimal vertikal forskyvning", 2},
        {"fhg", "mm", "Horisontal forskyvning fra permanente laster", 4},
        {"fhmax", "mm", "Maksimal horisontal forskyvning", 3},
        {"fhmin", "mm", "Minimal horisontal forskyvning", 5},
    };
    return columns;
}

const std::vector<KsResultColumn>& KsResultColumns::Reactions()
{
    if (g_tableVariant)
        return g_tableVariant->reactions;
    static const std::vector<KsResultColumn> columns = {
        {"Mv-", "kNm", "Minimalt vertikalt oppleggsmoment", 0},
        {"Mv+", "kNm", "Maksimalt vertikalt oppleggsmoment", 1},
        {"Nv+", "kN", "Maksimal vertikal oppleggskraft", 2},
        {"Nv-", "kN", "Minimal vertikal oppleggskraft", 3},
        {"Mh+", "kNm", "Maksimalt horisontalt oppleggsmoment", 4},
        {"Mh-", "kNm", "Minimalt horisontalt oppleggsmoment", 5},
        {"Nx+", "kN", "Maksimal oppleggskraft langs bjelken", 6},
        {"Nx-", "kN", "Minimal oppleggskraft langs bjelken", 7},
        {"Nh+", "kN", "Maksimal horisontal oppleggskraft", 9},
        {"Nh-", "kN", "Minimal horisontal oppleggskraft", 8},
    };
    return columns;
}

const std::vector<KsResultColumn>& KsResultColumns::SectionForces()
{
    if (g_tableVariant)
        return g_tableVariant->sectionForces;
    // The position has no unit.
    static const std::vector<KsResultColumn> columns = {
        {"x", "", "Avstand fra venstre opplegg til aktuelt snitt", 0},
        {"My+", "kNm", "Maksimalt vertikalt moment", 2},
        {"My-", "kNm", "Minimalt vertikalt moment", 1},
        {"Vz+", "kN", "Maksimal vertikal skjærkraft", 3},
        {"Vz-", "kN", "Minimal vertikal skjærkraft", 4},
        {"N+", "kN", "Maksimal normalkraft", 5},
        {"N-", "kN", "Minimal normalkraft", 6},
        {"Mz+", "kNm", "Maksimalt horisontalt moment", 7},
        {"Mz-", "kNm", "Minimalt horisontalt moment", 8},
        {"Vy+", "kN", "Maksimal horisontal skjærkraft", 10},
        {"Vy-", "kN", "Minimal horisontal skjærkraft", 9},
    };
    return columns;
}

// Layouts -----------------------------------------------------------------------------------------

void CKsResultKBInfo::SetChoice(const KsResultChoice& choice)
{
    m_Choice = choice;
}

CKsRecord* CKsResultKBInfo::GetResultRecord(int row)
{
    CKsRecord* rowRecord = m_pMainSource && row >= 0 && row < m_pMainSource->GetCount() ? m_pMainSource->GetRecord(row)
                                                                                        : nullptr;
    return GetSubRecord(-1, rowRecord);
}

CKsRecord* CKsResultKBInfo::GetSubRecord(int, CKsRecord* rowRecord)
{
    if (!rowRecord || m_Choice.none)
        return nullptr;
    if (m_Choice.combination)
        return KsChooseResultRecord(rowRecord, CombinationList(), KsRowRecord::byCombination, m_Choice.combination, -1);
    return KsChooseResultRecord(rowRecord, EnvelopeList(), KsRowRecord::byIndex, nullptr,
                                EnvelopePosition(m_Choice.index));
}

void CFeltKreftKBInfo::Bind(CKsRecord* root, const KsResultChoice& choice)
{
    SetChoice(choice);
    if (!m_bColumns) {
        SetOwner(root);
        SetMainSource(listOf(root, KsList::spans));
        SetColumn(0, CStavKsElem::fieldLength, -1, nullptr);
        for (int column = 1; column <= 14; ++column)
            SetDerivedColumn(column, column, nullptr);
        m_bColumns = true;
    }
}

int CFeltKreftKBInfo::CombinationList() const
{
    return KsList::spanForces;
}

int CFeltKreftKBInfo::EnvelopeList() const
{
    return KsList::spanForces;
}

void CForskyFeltKBInfo::Bind(CKsRecord* root, const KsResultChoice& choice)
{
    SetChoice(choice);
    if (!m_bColumns) {
        SetOwner(root);
        SetMainSource(listOf(root, KsList::spans));
        constexpr int fields[] = {2, 3, 1, 4, 5, 6};
        for (int column = 0; column < 6; ++column)
            SetDerivedColumn(column, fields[column], nullptr);
        m_bColumns = true;
    }
}

int CForskyFeltKBInfo::CombinationList() const
{
    return KsList::spanDisplacement;
}

int CForskyFeltKBInfo::EnvelopeList() const
{
    return KsList::spanDisplacement;
}

void CTKombKBSnittInfo::Bind(CKsRecord* span, const KsResultChoice& choice)
{
    SetChoice(choice);
    if (!m_bColumns) {
        SetOwner(span ? span->GetRoot() : nullptr);
        SetColumn(0, 0, -1, nullptr);
        if (g_tableVariant)
            for (std::size_t i = 0; i < g_tableVariant->sectionFields.size(); ++i)
                SetDerivedColumn(static_cast<int>(i) + 1, g_tableVariant->sectionFields[i], nullptr);
        else
            for (int column = 1; column <= 10; ++column)
                SetDerivedColumn(column, column + 1, nullptr);
        m_bColumns = true;
    }
    SetMainSource(listOf(span, KsList::sections));
}

int CTKombKBSnittInfo::CombinationList() const
{
    return KsList::sectionCombination;
}

int CTKombKBSnittInfo::EnvelopeList() const
{
    return KsList::sectionExtremes;
}

void CTOpplKKreftKBInfo::Bind(CKsRecord* root, const KsResultChoice& choice)
{
    SetChoice(choice);
    if (!m_bColumns) {
        SetOwner(root);
        SetMainSource(listOf(root, KsList::nodes));
        if (g_tableVariant)
            for (std::size_t i = 0; i < g_tableVariant->reactionFields.size(); ++i)
                SetDerivedColumn(static_cast<int>(i), g_tableVariant->reactionFields[i], nullptr);
        else
            for (int column = 0; column <= 9; ++column)
                SetDerivedColumn(column, column + 1, nullptr);
        m_bColumns = true;
    }
}

int CTOpplKKreftKBInfo::CombinationList() const
{
    return KsList::supportCombination;
}

int CTOpplKKreftKBInfo::EnvelopeList() const
{
    return KsList::supportExtremes;
}

CKsRecord* KsAccompanyingRecord(CKsRecord* resultRecord, int fieldId)
{
    if (auto* r = dynamic_cast<CTExtrKBSnittRec*>(resultRecord))
        return r->GetAccompanying(fieldId);
    if (auto* r = dynamic_cast<CTKombKBSnittRec*>(resultRecord))
        return r->GetAccompanying(fieldId);
    if (auto* r = dynamic_cast<COpplExtKreftKBRec*>(resultRecord))
        return r->GetAccompanying(fieldId);
    if (auto* r = dynamic_cast<COpplKKreftKBRec*>(resultRecord))
        return r->GetAccompanying(fieldId);
    return nullptr;
}

// Tree node ----------------------------------------------------------------------------------------

int CStatKombItemNode::InsertChildren(bool create)
{
    auto* combination = m_pSpreadInfo ? dynamic_cast<CKsRecord*>(m_pSpreadInfo->GetMainSource()) : nullptr;
    const int type = KsModel::CombinationType(combination);
    const bool calculated = (type >= KsCalcType::ultimate && type <= KsCalcType::quasiPermanent) ||
                            type == KsCalcType::fire;
    if (!calculated || !m_pTree)
        return 0;
    auto add = [&](const char* text, int viewIndex, int image) -> KsTreeItem {
        CKsChangeView* view = combination->GetChangeView(viewIndex, !create);
        if (!view)
            return 0;
        if (create && m_pChangeView)
            m_pChangeView->InsertChild(view, nullptr);
        return KsInsertTreeItem(m_pTree, text, image, image + 1, view, m_hItem, 0);
    };
    const bool onePlane = g_tableVariant && g_tableVariant->onePlane;
    const KsTreeItem vertical = add(onePlane ? "Snittkrefter" : "Snittkrefter vertikalt", 3, 43);
    if (auto* spans = vertical ? dynamic_cast<CTovListNode*>(m_pTree->GetItemNode(vertical)) : nullptr) {
        // One child per span, each showing the span's results for this combination (the node's
        // own record).
        if (!spans->GetSpreadInfo())
            spans->CreateSpreadInfo(m_pSpreadInfo->GetOwnerSource(), combination);
        spans->CreateListSpreadInfo(m_pSpreadInfo->GetOwnerSource(), KsModel::RootList(combination, KsList::spans));
        spans->SetListCaptionColumn(CStavKsElem::fieldLength, 0);
        spans->InsertChildItems(44, create, -1, 2);
    }
    if (!onePlane)
        add("Snittkrefter horisontalt", 4, 43);
    if (KsCalcType::IsServiceability(type))
        add("Forskyvning", 5, 46);
    add("Oppleggskrefter", 6, 49);
    return 1;
}
