/*
 * Ties spreadsheet columns to record fields for a single profile, a table holder or a whole table;
 * the clipboard writes and reads its rows through the same profile layouts. SetOwner picks a
 * default record from the library, and the bind methods then make a chosen record the main source.
 * The first successful bind sets the owner and the columns and marks this in m_bColumns; later
 * binds only change the source. A layout object therefore keeps its first owner and column map for
 * as long as it lives.
 */
#include "ProfileLayouts.h"

#include "KsRecordList.h"
#include "ProfileLibrary.h"
#include "ProfileLibraryRoot.h"
#include "ProfileRow.h"

#include <initializer_list>

KS_IMPLEMENT_DYNAMIC(CProLibProfilInfo, CKsSpreadInfo)
KS_IMPLEMENT_DYNAMIC(CStlProfilInfo_DobbL, CProLibProfilInfo)
KS_IMPLEMENT_DYNAMIC(KsProfileColumnLayout, CProLibProfilInfo)
KS_IMPLEMENT_DYNAMIC(CStlProfilInfo_I, KsProfileColumnLayout)
KS_IMPLEMENT_DYNAMIC(CStlProfilInfo_Usymm_I, CStlProfilInfo_I)
KS_IMPLEMENT_DYNAMIC(CStlProfilInfo_HATT, KsProfileColumnLayout)
KS_IMPLEMENT_DYNAMIC(CStlProfilInfo_GEN, KsProfileColumnLayout)
KS_IMPLEMENT_DYNAMIC(CStlProfilInfo_HUP, KsProfileColumnLayout)
KS_IMPLEMENT_DYNAMIC(CStlProfilInfo_L, KsProfileColumnLayout)
KS_IMPLEMENT_DYNAMIC(CStlProfilInfo_Ror, KsProfileColumnLayout)
KS_IMPLEMENT_DYNAMIC(CStlProfilInfo_T, KsProfileColumnLayout)
KS_IMPLEMENT_DYNAMIC(CStlProfilInfo_U, KsProfileColumnLayout)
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
                   // noGroup differs from -1 because the list layouts pass -1 on to the library as
                   // a group to look up, and skip the lookup for -2 alone.
                   groupHat = 6, groupGeneral = 7, noGroup = -2 };
// The numbers by which FindTable is asked for a standard table.
enum Kind : int { kindHEA = 0, kindTube = 5, kindColdHollow = 7, kindUNP = 9, kindEqualAngle = 13,
                  kindEqualTee = 15, kindMonoSymmetricI = 17, kindDoubleAngle = 18, kindHat = 19, kindGeneral = 20 };
}

CProLibProfilKjoringRec* AsStalProfilKjoringRec(KsObject* object)
{
    // Gives null for a null object or one of another class, and the callers take that as nothing
    // to bind.
    return dynamic_cast<CProLibProfilKjoringRec*>(object);
}

// Row layouts -------------------------------------------------------------------------------------

int CProLibProfilInfo::BindRecord(KsObject* owner, CKsRecord* profile)
{
    if (!profile)
        return 0;
    // The base version is named outright: the layouts' own SetOwner leads back here while
    // m_bColumns is still false, so calling that one would never end.
    if (!m_bColumns)
        CKsSpreadInfo::SetOwner(owner);
    SetMainSource(profile);
    // The columns are set once, after the first source is in place. Rebinding for row after row,
    // as the clipboard does, costs only the change of source.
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
    // n goes to the table unchecked here; if it returns no record, BindRecord answers 0.
    return BindRecord(root, table->GetRecord(n));
}

int CProLibProfilInfo::BindKindRow(KsObject* object, int kind, int n)
{
    CProLibProfilKjoringRec* library = AsStalProfilKjoringRec(object);
    if (!library)
        return 0;
    // A kind that the library lacks gives a null table, which BindTableRow turns into 0.
    return BindTableRow(library, library->FindTable(kind), n);
}

// The shapes' column layouts -------------------------------------------------------------------------

namespace {
using ColumnMap = std::vector<std::pair<int, int>>;

// Columns first..last on the fields of the same number.
void identity(ColumnMap& map, int first, int last)
{
    // Both ends are included: 0 to 4 gives five pairs.
    for (int i = first; i <= last; ++i)
        map.emplace_back(i, i);
}

// The first argument is the last column that keeps its own field number, not a count. mapOf(2,
// {{3, 4}}) puts columns 0, 1 and 2 on fields 0, 1 and 2, and column 3 on field 4.
ColumnMap mapOf(int identityUpTo, std::initializer_list<std::pair<int, int>> further)
{
    ColumnMap map;
    identity(map, 0, identityUpTo);
    map.insert(map.end(), further.begin(), further.end());
    return map;
}

ColumnMap usymmColumns()
{
    ColumnMap map;
    identity(map, 0, 24);
    return map;
}
}

void KsProfileColumnLayout::SetOwner(KsObject* root)
{
    CProLibProfilKjoringRec* library = AsStalProfilKjoringRec(root);
    if (!library)
        return;
    // The group's first profile is preferred, since it shows what the library really holds. A
    // negative group skips this and goes straight to the default kind.
    if (m_nGroup >= 0)
        if (CProLibProfil* first = library->GetFirstProfileOfGroup(m_nGroup)) {
            BindRecord(library, first);
            return;
        }
    // If the library has no table of this kind either, nothing is bound, and the columns wait for
    // the first BindRecord that gets a profile.
    BindKindRow(library, m_nDefaultKind, 0);
}

CStlProfilInfo_I::CStlProfilInfo_I() : KsProfileColumnLayout(groupI, kindHEA, mapOf(19, {})) {}

CStlProfilInfo_Usymm_I::CStlProfilInfo_Usymm_I() : CStlProfilInfo_I(-1, kindMonoSymmetricI, usymmColumns()) {}

CStlProfilInfo_HATT::CStlProfilInfo_HATT() : KsProfileColumnLayout(groupHat, kindHat, mapOf(24, {})) {}

// Field 3 is moved behind fields 4 to 7: columns 3 to 6 show fields 4 to 7, and column 7 shows
// field 3. From 8 on the numbers agree again.
CStlProfilInfo_GEN::CStlProfilInfo_GEN()
    : KsProfileColumnLayout(groupGeneral, kindGeneral,
                            mapOf(2, {{3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 3}, {8, 8}, {9, 9}, {10, 10}, {11, 11},
                                      {12, 12}, {13, 13}, {14, 14}, {15, 15}}))
{
}

// Field 17 is brought forward to column 5, which pushes fields 5 to 12 one column to the right.
// Field 13 takes the vacated column 17, so fields 0 to 18 each appear once.
CStlProfilInfo_HUP::CStlProfilInfo_HUP()
    : KsProfileColumnLayout(groupHollow, kindColdHollow,
                            mapOf(4, {{5, 17}, {6, 5}, {7, 6}, {8, 7}, {9, 8}, {10, 9}, {11, 10}, {12, 11}, {13, 12},
                                      {14, 14}, {15, 15}, {16, 16}, {17, 13}, {18, 18}}))
{
}

// The last field, 13, comes forward to column 5, and fields 5 to 12 follow in columns 6 to 13.
CStlProfilInfo_Ror::CStlProfilInfo_Ror()
    : KsProfileColumnLayout(groupTube, kindTube,
                            mapOf(4, {{5, 13}, {6, 5}, {7, 6}, {8, 7}, {9, 8}, {10, 9}, {11, 10}, {12, 11}, {13, 12}}))
{
}

// Fields 8 and 9 trade places, and the last four columns show fields 22, 21, 19 and 20. Each field
// from 0 to 22 still has exactly one column.
CStlProfilInfo_U::CStlProfilInfo_U()
    : KsProfileColumnLayout(groupChannel, kindUNP,
                            mapOf(7, {{8, 9}, {9, 8}, {10, 10}, {11, 11}, {12, 12}, {13, 13}, {14, 14}, {15, 15},
                                      {16, 16}, {17, 17}, {18, 18}, {19, 22}, {20, 21}, {21, 19}, {22, 20}}))
{
}

// From column 17 on the fields are reordered: 31 comes first, then 17 to 20, 25 and 26, 23 and 24,
// 27 to 30, and last 21 and 22. A pair left out or doubled here would drop or repeat a value in
// copied rows as well.
CStlProfilInfo_L::CStlProfilInfo_L()
    : KsProfileColumnLayout(groupAngle, kindEqualAngle,
                            mapOf(16, {{17, 31}, {18, 17}, {19, 18}, {20, 19}, {21, 20}, {22, 25}, {23, 26},
                                       {24, 23}, {25, 24}, {26, 27}, {27, 28}, {28, 29}, {29, 30}, {30, 21},
                                       {31, 22}}))
{
}

// Columns 14 to 16 run backwards through fields 21, 20 and 19; the rest take 14, 17, 18, 15 and
// 16.
CStlProfilInfo_T::CStlProfilInfo_T()
    : KsProfileColumnLayout(groupTee, kindEqualTee,
                            mapOf(13, {{14, 21}, {15, 20}, {16, 19}, {17, 14}, {18, 17}, {19, 18}, {20, 15},
                                       {21, 16}}))
{
}

// The case numbers must follow the shape numbers, because the clipboard passes in what
// ShapeOfTable returns. The caller owns the new layout. An unknown shape gives null, on which a
// copy yields no bytes and a paste is refused.
CProLibProfilInfo* KsNewProfileColumnLayout(int shape)
{
    switch (shape) {
    case 0: return new CStlProfilInfo_I;
    case 1: return new CStlProfilInfo_Usymm_I;
    case 2: return new CStlProfilInfo_Ror;
    case 3: return new CStlProfilInfo_HUP;
    case 4: return new CStlProfilInfo_U;
    case 5: return new CStlProfilInfo_L;
    case 6: return new CStlProfilInfo_DobbL;
    case 7: return new CStlProfilInfo_T;
    case 8: return new CStlProfilInfo_HATT;
    case 9: return new CStlProfilInfo_GEN;
    default: return nullptr;
    }
}

// Goes by kind alone, so an ordinary angle table is never taken for the default row.
void CStlProfilInfo_DobbL::SetOwner(KsObject* root)
{
    BindKindRow(root, kindDoubleAngle, 0);
}

std::vector<std::pair<int, int>> CStlProfilInfo_DobbL::GetColumnMap() const
{
    std::vector<std::pair<int, int>> map;
    for (int i = 0; i <= 14; ++i)
        map.emplace_back(i, i);
    // Not every field has a column: 15, 16, 18 to 20 and 27 to 30 are left out, so a copied
    // double-angle row doesn't carry them. Column 15, for example, shows field 31, and column 23
    // shows field 32.
    const int further[][2] = {{15, 31}, {16, 17}, {17, 25}, {18, 26}, {19, 23},
                              {20, 24}, {21, 21}, {22, 22}, {23, 32}};
    for (const auto& pair : further)
        map.emplace_back(pair[0], pair[1]);
    return map;
}

// The table holder ----------------------------------------------------------------------------------

void CStlProfilGruppeInfo::BindRecord(KsObject* root, CProLibProfilTabell* table)
{
    // The source is the table's holder, not the table, so columns 0 to 4 show the holder's own
    // fields. A table without a holder leaves the layout as it was.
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
    // With no table from the first lookup, the kindHEA table is used; if that is missing too,
    // BindRecord does nothing.
    BindRecord(root, table ? table : library->FindTable(kindHEA));
}

// The list layouts ----------------------------------------------------------------------------------

void KsProfileListLayout::BindRecord(KsObject* root, CProLibProfilTabell* table)
{
    if (!table)
        return;
    if (!m_bColumns)
        CKsSpreadInfo::SetOwner(root);
    // Here the table itself is the source, where the row layouts take a single profile.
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
    // FindDefaultTable is the step that a layout overrides to search in another order. It may
    // return null, which BindRecord ignores.
    if (CProLibProfilKjoringRec* library = AsStalProfilKjoringRec(root))
        BindRecord(root, FindDefaultTable(library));
}

CProLibProfilTabell* KsProfileListLayout::FindDefaultTable(CProLibProfilKjoringRec* library)
{
    // The group's first table comes before the default kind, so a library without the standard
    // table can still fill the list.
    CProLibProfilTabell* table = m_nGroup != noGroup ? library->GetFirstTableOfGroup(m_nGroup) : nullptr;
    return table ? table : library->FindTable(m_nDefaultKind);
}

// Must run before the first bind, as in a constructor: the map is read only once, and columns
// added later would not show.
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

// Fields 9 and 8 are swapped here just as in the channel's row layout.
CStlProfilListInfo_U::CStlProfilListInfo_U()
    : KsProfileListLayout(groupChannel, kindUNP, {{0, 0}, {1, 6}, {2, 7}, {3, 9}, {4, 8}})
{
}

CStlProfilListInfo_GEN::CStlProfilListInfo_GEN() : KsProfileListLayout(groupGeneral, kindGeneral, {{0, 0}}) {}

CStlProfilListInfo_DobbL::CStlProfilListInfo_DobbL() : KsProfileListLayout(noGroup, kindDoubleAngle, {{0, 0}}) {}

CProLibProfilTabell* CStlProfilListInfo_DobbL::FindDefaultTable(CProLibProfilKjoringRec* library)
{
    // Unlike the double-angle row layout, the list falls back on the first table of the angle
    // group when the library has no double-angle table.
    if (CProLibProfilTabell* table = library->FindTable(kindDoubleAngle))
        return table;
    return library->GetFirstTableOfGroup(groupAngle);
}
