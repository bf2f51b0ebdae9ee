#include "LoadTables.h"

#include "EnkLastKsRec.h"
#include "KsModelIds.h"
#include "KsSpreadControl.h"
#include "LastKBRec.h"
#include "StatBjelkKsRec.h"

#include <vector>

KS_IMPLEMENT_DYNAMIC(CKombGenererInfo, CKsSpreadInfo)
KS_IMPLEMENT_DYNAMIC(CPalitelighetInfo, CKsSpreadInfo)

const KsChoiceList& KsBeamChoices::LoadKinds()
{
    static const KsChoiceList kinds = {
        {0, "Jevn last"}, {1, "Punktlast"}, {2, "Momentlast"}, {3, "Trapeslast"}, {6, "Normalkraft"}};
    return kinds;
}

const KsChoiceList& KsBeamChoices::Directions()
{
    static const KsChoiceList directions = {{1, "X"}, {2, "Z"}, {3, "Y"}};
    return directions;
}

const KsChoiceList& KsBeamChoices::Categories()
{
    static const KsChoiceList categories = {
        {0, "Ikke med i generering"}, {1, "Egenvekt"}, {2, "A: Boliger"}, {3, "B: Kontorer"},
        {4, "C: Forsamlingslokaler"}, {5, "D: Butikker"}, {6, "E: Lager"}, {7, "F: Kjøretøy < 30 kN"},
        {8, "G: Kjøretøy < 160 kN"}, {9, "H: Tak"}, {10, "Snølaster"}, {11, "Vindlaster"}, {12, "Temperaturlaster"}};
    return categories;
}

const KsChoiceList& KsBeamChoices::NoYes()
{
    static const KsChoiceList noYes = {{0, "Nei"}, {1, "Ja"}};
    return noYes;
}

void CKombGenererInfo::SetOwner(KsObject* root)
{
    CKsSpreadInfo::SetOwner(root);
    SetMainSource(KsModel::RootList(dynamic_cast<CKsRecord*>(root), KsList::loadCases));
    SetColumn(0, CLastKsRec::fieldName, -1, nullptr);
    SetColumn(1, CLastKBRec::fieldCategory, -1, nullptr);
    SetColumn(2, CLastKBRec::fieldDominant, -1, nullptr);
}

void CKombGenererInfo::SetUpTable(CSpreadControl& table)
{
    table.SetOptions(table.GetOptions() & ~CSpreadControl::canAppend);
    table.SetColumnCount(3);
    table.SetColumnBinding(1, 0, 0);
    table.SetColumnBinding(2, 0, 1);
    table.SetColumnBinding(3, 0, 2);
    table.SetColumnChoiceMode(2, true);
    KsBeamChoices::Apply(table, 2, KsBeamChoices::Categories());
    table.SetColumnChoiceMode(3, true);
    KsBeamChoices::Apply(table, 3, KsBeamChoices::NoYes());
}

void CPalitelighetInfo::SetOwner(KsObject* root)
{
    CKsSpreadInfo::SetOwner(root);
    SetMainSource(dynamic_cast<CKsRecord*>(root));
    SetColumn(0, CStatBjelkKsRec::fieldSetting, -1, nullptr);
}

bool KsSingleLoadsHaveDirection()
{
    return !KsBeamProgram::IsOmitted(KsBeamProgram::Omitted::loadDirections);
}

void KsSetUpSingleLoadsTable(CSpreadControl& table)
{
    // Table columns: span, kind, direction, x1, q1/P/M, x2, q2.
    std::vector<int> prompts = {1120, 1124, 0, 1136, 1140, 1148, 1152};
    std::vector<int> infoColumns = {1, 0, 2, 3, 5, 4, 6};
    const bool direction = KsSingleLoadsHaveDirection();
    if (!direction) {
        prompts.erase(prompts.begin() + 2);
        infoColumns.erase(infoColumns.begin() + 2);
    }
    // The load of the active row is selected in the load figure too.
    table.SetOptions(table.GetOptions() | CSpreadControl::reportsActiveRecord);
    table.SetColumnCount(static_cast<int>(prompts.size()));
    for (std::size_t i = 0; i < prompts.size(); ++i)
        table.SetColumnBinding(static_cast<int>(i) + 1, prompts[i], infoColumns[i]);
    table.SetColumnChoiceMode(2, true);
    // Only the kinds the program takes: a kind it refuses would turn back without a word.
    KsChoiceList kinds;
    for (const auto& kind : KsBeamChoices::LoadKinds())
        if (CEnkLastKsRec::IsKindOffered(kind.first))
            kinds.push_back(kind);
    KsBeamChoices::Apply(table, 2, kinds);
    if (direction) {
        table.SetColumnChoiceMode(3, true);
        KsBeamChoices::Apply(table, 3, KsBeamChoices::Directions());
    }
}
