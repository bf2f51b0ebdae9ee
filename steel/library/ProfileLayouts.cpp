#include "ProfileLayouts.h"

#include "KsRecordList.h"
#include "ProfileLibrary.h"
#include "ProfileLibraryRoot.h"

KS_IMPLEMENT_DYNAMIC(CProLibProfilInfo, CKsSpreadInfo)
KS_IMPLEMENT_DYNAMIC(CStlProfilInfo_DobbL, CProLibProfilInfo)
KS_IMPLEMENT_DYNAMIC(CStlProfilGruppeInfo, CKsSpreadInfo)
KS_IMPLEMENT_DYNAMIC(KsProfileListLayout, CKsSpreadInfo)
KS_IMPLEMENT_DYNAMIC(CStlProfilListInfo_I, KsProfileListLayout)
KS_IMPLEMENT_DYNAMIC(CStlProfilListInfo_Usymm_I, CStlProfilListInfo_I)
KS_IMPLEMENT_DYNAMIC(CStlProfilListInfo_HATT, KsProfileListLayout)
KS_IMPLEMENT_DYNAMIC(CStlProfilListInfo_HUP, KsProfileListLayout)
KS_IMPLEMENT_DYNAMIC(CStlProfilListInfo_L, KsProfileListLayout)
KS_IMPLEMENT_DYNAMIC(CStlProfilListInfo_Ror, KsProfileListLayout)
KS_IMPLEMENT_DYNAMIC(CStlProfilListInfo_T, KsProfileListLayout)
KS_IMPLEMENT_DYNAMIC(CStlProfilListInfo_U, KsProfileListLayout)
KS_IMPLEMENT_DYNAMIC(CStlProfilListInfo_GEN, KsProfileListLayout)
KS_IMPLEMENT_DYNAMIC(CStlProfilListInfo_DobbL, KsProfileListLayout)

namespace {
// The shape groups of the library tree and the standard tables a layout falls back on.
enum Group : int { groupI = 0, groupTube = 1, groupHollow = 2, groupChannel = 3, groupAngle = 4, groupTee = 5,
                   groupHat = 6, groupGeneral = 7, noGroup = -2 };
enum Kind : int { kindHEA = 0, kindTube = 5, kindColdHollow = 7, kindUNP = 9, kindEqualAngle = 13,
                  kindEqualTee = 15, kindMonoSymmetricI = 17, kindDoubleAngle = 18, kindHat = 19, kindGeneral = 20 };
}

CProLibProfilKjoringRec* AsStalProfilKjoringRec(KsObject* object)
{
    return dynamic_cast<CProLibProfilKjoringRec*>(object);
}

// Row layouts -------------------------------------------------------------------------------------

int CProLibProfilInfo::BindRecord(KsObject* owner, CKsRecord* profile)
{
    if (!profile)
        return 0;
    if (!m_bColumns)
        CKsSpreadInfo::SetOwner(owner);
    SetMainSource(profile);
    if (!m_bColumns) {
        for (const auto& [column, field] : GetColumnMap())
            SetColumn(column, field, -1, nullptr);
        m_bColumns = true;
    }
    return GetRowCount();
}

int CProLibProfilInfo::BindTableRow(KsObject* root, CProLibProfilTabell* table, int n)
{
    if (!table)
        return 0;
    return BindRecord(root, table->GetRecord(n));
}

int CProLibProfilInfo::BindKindRow(KsObject* object, int kind, int n)
{
    CProLibProfilKjoringRec* library = AsStalProfilKjoringRec(object);
    if (!library)
        return 0;
    return BindTableRow(library, library->FindTable(kind), n);
}

void CStlProfilInfo_DobbL::SetOwner(KsObject* root)
{
    BindKindRow(root, kindDoubleAngle, 0);
}

std::vector<std::pair<int, int>> CStlProfilInfo_DobbL::GetColumnMap() const
{
    std::vector<std::pair<int, int>> map;
    for (int i = 0; i <= 14; ++i)
        map.emplace_back(i, i);
    const int further[][2] = {{15, 31}, {16, 17}, {17, 25}, {18, 26}, {19, 23},
                              {20, 24}, {21, 21}, {22, 22}, {23, 32}};
    for (const auto& pair : further)
        map.emplace_back(pair[0], pair[1]);
    return map;
}

// The table holder ----------------------------------------------------------------------------------

void CStlProfilGruppeInfo::BindRecord(KsObject* root, CProLibProfilTabell* table)
{
    CProLibProfilTabellHolder* holder = table ? table->GetHolder() : nullptr;
    if (!holder)
        return;
    if (!m_bColumns)
        CKsSpreadInfo::SetOwner(root);
    SetMainSource(holder);
    if (!m_bColumns) {
        for (int i = 0; i <= 4; ++i)
            SetColumn(i, i, -1, nullptr);
        m_bColumns = true;
    }
}

void CStlProfilGruppeInfo::BindRecordAt(KsObject* root, int kind)
{
    if (CProLibProfilKjoringRec* library = AsStalProfilKjoringRec(root))
        BindRecord(root, library->FindTable(kind));
}

void CStlProfilGruppeInfo::SetOwner(KsObject* root)
{
    CProLibProfilKjoringRec* library = AsStalProfilKjoringRec(root);
    if (!library)
        return;
    CProLibProfilTabell* table = library->GetFirstTableOfGroup(-1);
    BindRecord(root, table ? table : library->FindTable(kindHEA));
}

// The list layouts ----------------------------------------------------------------------------------

void KsProfileListLayout::BindRecord(KsObject* root, CProLibProfilTabell* table)
{
    if (!table)
        return;
    if (!m_bColumns)
        CKsSpreadInfo::SetOwner(root);
    SetMainSource(table);
    if (!m_bColumns) {
        for (const auto& [column, field] : m_columnMap)
            SetColumn(column, field, -1, nullptr);
        m_bColumns = true;
    }
}

void KsProfileListLayout::BindKind(KsObject* root, int kind)
{
    if (CProLibProfilKjoringRec* library = AsStalProfilKjoringRec(root))
        BindRecord(root, library->FindTable(kind));
}

void KsProfileListLayout::SetOwner(KsObject* root)
{
    if (CProLibProfilKjoringRec* library = AsStalProfilKjoringRec(root))
        BindRecord(root, FindDefaultTable(library));
}

CProLibProfilTabell* KsProfileListLayout::FindDefaultTable(CProLibProfilKjoringRec* library)
{
    CProLibProfilTabell* table = m_nGroup != noGroup ? library->GetFirstTableOfGroup(m_nGroup) : nullptr;
    return table ? table : library->FindTable(m_nDefaultKind);
}

void KsProfileListLayout::AddColumns(std::vector<std::pair<int, int>> columns)
{
    m_columnMap.insert(m_columnMap.end(), columns.begin(), columns.end());
}

CStlProfilListInfo_I::CStlProfilListInfo_I()
    : KsProfileListLayout(groupI, kindHEA, {{0, 0}, {1, 7}, {2, 8}, {3, 9}, {4, 10}, {5, 11}})
{
}

CStlProfilListInfo_Usymm_I::CStlProfilListInfo_Usymm_I()
{
    m_nGroup = noGroup;
    m_nDefaultKind = kindMonoSymmetricI;
    AddColumns({{6, 20}, {7, 21}});
}

CProLibProfilTabell* CStlProfilListInfo_Usymm_I::FindDefaultTable(CProLibProfilKjoringRec* library)
{
    if (CProLibProfilTabell* table = library->FindTable(kindMonoSymmetricI))
        return table;
    if (CProLibProfilTabell* table = library->GetFirstTableOfGroup(groupI))
        return table;
    return library->FindTable(kindMonoSymmetricI);
}

CStlProfilListInfo_HATT::CStlProfilListInfo_HATT()
    : KsProfileListLayout(groupHat, kindHat, {{0, 0}, {1, 7}, {2, 8}, {3, 9}, {4, 10}, {5, 11}, {6, 12}, {7, 13}})
{
}

CStlProfilListInfo_HUP::CStlProfilListInfo_HUP()
    : KsProfileListLayout(groupHollow, kindColdHollow, {{0, 0}, {1, 6}, {2, 7}, {3, 8}})
{
}

CStlProfilListInfo_L::CStlProfilListInfo_L()
    : KsProfileListLayout(groupAngle, kindEqualAngle, {{0, 0}, {1, 6}, {2, 7}, {3, 8}})
{
}

CStlProfilListInfo_Ror::CStlProfilListInfo_Ror() : KsProfileListLayout(groupTube, kindTube, {{0, 0}, {1, 6}, {2, 7}})
{
}

CStlProfilListInfo_T::CStlProfilListInfo_T()
    : KsProfileListLayout(groupTee, kindEqualTee, {{0, 0}, {1, 6}, {2, 7}, {3, 8}, {4, 20}})
{
}

CStlProfilListInfo_U::CStlProfilListInfo_U()
    : KsProfileListLayout(groupChannel, kindUNP, {{0, 0}, {1, 6}, {2, 7}, {3, 9}, {4, 8}})
{
}

CStlProfilListInfo_GEN::CStlProfilListInfo_GEN() : KsProfileListLayout(groupGeneral, kindGeneral, {{0, 0}}) {}

CStlProfilListInfo_DobbL::CStlProfilListInfo_DobbL() : KsProfileListLayout(noGroup, kindDoubleAngle, {{0, 0}}) {}

CProLibProfilTabell* CStlProfilListInfo_DobbL::FindDefaultTable(CProLibProfilKjoringRec* library)
{
    if (CProLibProfilTabell* table = library->FindTable(kindDoubleAngle))
        return table;
    return library->GetFirstTableOfGroup(groupAngle);
}
